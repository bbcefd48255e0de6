// Editor styles: the six added values resolved from the style, the style
// controller's style of the same state, the parent style and the class
// default; values kept by the normal style; Assign; the default controller;
// every editor kind holding styles of its own kind from construction on.
#include "ui/editors/edit_style.h"

#include <memory>

#include "platform/forms/application.h"
#include "platform/forms/form.h"
#include "ui/editors/button_edit.h"
#include "ui/editors/check_box.h"
#include "ui/editors/label.h"
#include "ui/editors/label_properties.h"
#include "ui/editors/mask_edit.h"
#include "ui/editors/tests/editors_test_support.h"
#include "ui/editors/text_edit.h"

namespace editors::testing {
namespace {

using namespace platform;
using foundation::TcxContainerStyles;

// The fixture holds one container style set whose factory makes TcxEditStyle objects, and the
// three accessors rely on that when they downcast with static_cast. The change handler bound in
// SetUp counts notifications in `changes`, so tests of setters and of Assign can check how often
// the set reported a change as well as which values it ended with.
class EditStyleTest : public EditorsTest {
protected:
    void SetUp() override {
        EditorsTest::SetUp();
        styles = std::make_unique<TcxContainerStyles>(nullptr, &foundation::NewContainerStyle<TcxEditStyle>);
        styles->BindChangeHandler([this](TObject*) { ++changes; });
    }
    void TearDown() override {
        styles.reset();
        EditorsTest::TearDown();
    }
    TcxEditStyle* normal() { return static_cast<TcxEditStyle*>(styles->NormalStyle()); }
    TcxEditStyle* focused() { return static_cast<TcxEditStyle*>(styles->FocusedStyle()); }
    TcxEditStyle* hot() { return static_cast<TcxEditStyle*>(styles->HotStyle()); }

    std::unique_ptr<TcxContainerStyles> styles;
    int changes = 0;
};

// Nothing is assigned here, so the getters read through to the class defaults. The name lookup
// ignores case, as the lower-case "gradientdirection" shows, and it covers inherited names too:
// "BorderStyle" gives the container style's own index.
TEST_F(EditStyleTest, ClassDefaultsAndNames) {
    EXPECT_EQ(focused()->ButtonStyle(), btsDefault);
    EXPECT_EQ(focused()->ButtonTransparency(), ebtNone);
    EXPECT_EQ(focused()->GradientDirection(), foundation::dirDown);
    EXPECT_EQ(focused()->PopupBorderStyle(), epbsDefault);
    EXPECT_FALSE(focused()->Gradient());
    EXPECT_TRUE(focused()->PopupCloseButton());
    EXPECT_EQ(normal()->StyleValueCount(), 16);
    EXPECT_EQ(normal()->FindStyleValue("gradientdirection"), evsGradientDirection);
    EXPECT_EQ(normal()->FindStyleValue("BorderStyle"), foundation::csvBorderStyle);
}

// Button transparency and gradient direction have one value for the whole set. A setter called on
// the hot or focused style stores into the normal style, and a getter on another state reads it
// back from there.
TEST_F(EditStyleTest, ValuesOfTheNormalStyleAreSetThroughAnyStateStyle) {
    hot()->SetButtonTransparency(ebtHideUnselected);
    EXPECT_EQ(normal()->ButtonTransparency(), ebtHideUnselected);
    // Bit 0x0800 of the assigned mask records that button transparency was set. It must appear on
    // the normal style, which keeps the value, and stay clear on the hot style that the call was
    // made through.
    EXPECT_EQ(normal()->AssignedValues() & 0x0800u, 0x0800u);
    EXPECT_EQ(hot()->AssignedValues() & 0x0800u, 0u);
    EXPECT_EQ(focused()->ButtonTransparency(), ebtHideUnselected);

    focused()->SetGradientDirection(foundation::dirLeft);
    EXPECT_EQ(normal()->GradientDirection(), foundation::dirLeft);
}

// Button style, unlike transparency, is stored on the state it was set on. Hot has no value of its
// own and so reads btsFlat from normal, while focused keeps btsUltraFlat without changing normal.
TEST_F(EditStyleTest, ButtonStyleIsKeptPerStateAndFallsBackToTheNormalStyle) {
    normal()->SetButtonStyle(btsFlat);
    focused()->SetButtonStyle(btsUltraFlat);
    EXPECT_EQ(hot()->ButtonStyle(), btsFlat);
    EXPECT_EQ(focused()->ButtonStyle(), btsUltraFlat);
    EXPECT_EQ(normal()->ButtonStyle(), btsFlat);
}

TEST_F(EditStyleTest, AControllersStateStyleAppliesToAnEditorWhoseStylesAssignNothing) {
    TcxEditStyleController controller(nullptr);
    normal()->SetStyleController(&controller);
    // The value sits on the controller's focused style, so the focused style picks up btsOffice11
    // while normal still resolves to btsDefault. Once focused gets its own bts3D, that value wins
    // over the controller's.
    controller.StyleFocused()->SetButtonStyle(btsOffice11);
    EXPECT_EQ(focused()->ButtonStyle(), btsOffice11);
    EXPECT_EQ(normal()->ButtonStyle(), btsDefault);

    focused()->SetButtonStyle(bts3D);
    EXPECT_EQ(focused()->ButtonStyle(), bts3D) << "the style's own value comes first";
}

TEST_F(EditStyleTest, TheDefaultControllerServesAStyleWithoutOne) {
    ASSERT_NE(cxDefaultEditStyleController(), nullptr);
    // ActiveStyleController reports the controller that takes effect, here the default one, while
    // GetStyleController reports only an explicitly set one and so returns null.
    EXPECT_EQ(normal()->ActiveStyleController(), cxDefaultEditStyleController());
    EXPECT_EQ(normal()->GetStyleController(), nullptr);
    cxDefaultEditStyleController()->Style()->SetButtonStyle(btsHotFlat);
    EXPECT_EQ(normal()->ButtonStyle(), btsHotFlat);
    EXPECT_EQ(hot()->ButtonStyle(), btsHotFlat);
    // The default controller is not owned by this fixture, so its button style is put back to
    // btsDefault rather than left at btsHotFlat for other styles that fall back to it.
    cxDefaultEditStyleController()->Style()->SetButtonStyle(btsDefault);
}

TEST_F(EditStyleTest, ADirectAccessStyleTakesNoControllerAndKeepsItsOwnValues) {
    TcxEditStyle direct(nullptr, true, nullptr, foundation::cxStyleNormal);
    EXPECT_EQ(direct.ActiveStyleController(), nullptr);
    EXPECT_EQ(direct.ButtonStyle(), btsDefault);
    direct.SetButtonStyle(btsSimple);
    EXPECT_EQ(direct.ButtonStyle(), btsSimple);
}

TEST_F(EditStyleTest, SettersNotifyOnlyRealChanges) {
    // Four calls make two notifications. The first SetButtonStyle changes the value and its repeat
    // does not; the same holds for SetGradient, although it is called on the hot style.
    changes = 0;
    normal()->SetButtonStyle(btsFlat);
    normal()->SetButtonStyle(btsFlat);
    hot()->SetGradient(true);
    hot()->SetGradient(true);
    EXPECT_EQ(changes, 2);
}

TEST_F(EditStyleTest, AssignCopiesTheAddedValuesInOneChange) {
    TcxContainerStyles source(nullptr, &foundation::NewContainerStyle<TcxEditStyle>);
    auto* from = static_cast<TcxEditStyle*>(source.NormalStyle());
    from->SetButtonStyle(btsOffice11);
    from->SetButtonTransparency(ebtAlways);
    from->SetPopupBorderStyle(epbsFlat);
    from->SetGradientButtons(true);
    from->SetPopupCloseButton(false);
    from->SetColor(clRed);
    // The source set has no handler bound to this counter, so its own setters do not count. After
    // the reset, Assign copies five added values and the colour, yet must report them together as
    // a single change.
    changes = 0;
    normal()->Assign(from);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(normal()->ButtonStyle(), btsOffice11);
    EXPECT_EQ(normal()->ButtonTransparency(), ebtAlways);
    EXPECT_EQ(normal()->PopupBorderStyle(), epbsFlat);
    EXPECT_TRUE(normal()->GradientButtons());
    EXPECT_FALSE(normal()->PopupCloseButton());
    EXPECT_EQ(normal()->GetColor(), clRed);
}

// Each state style of an editor is of its kind's class, and a value set on
// the styles after construction stays (the styles are not made anew later).
TEST_F(EditStyleTest, EveryEditorKindHoldsStylesOfItsKind) {
    StartControlUnits();
    auto* form = new TForm(Application);
    struct Case {
        const char* name;
        TcxCustomEdit* edit;
        bool (*isOfKind)(foundation::TcxContainerStyle*);
    };
    // The dynamic_cast also accepts classes derived from TcxEditStyle. The check box and the label
    // therefore test for their own style classes, which a plain TcxEditStyle would fail.
    const auto editStyle = [](foundation::TcxContainerStyle* s) { return dynamic_cast<TcxEditStyle*>(s) != nullptr; };
    const Case cases[] = {
        {"text edit", new TcxTextEdit(form), editStyle},
        {"mask edit", new TcxMaskEdit(form), editStyle},
        {"button edit", new TcxButtonEdit(form), editStyle},
        {"check box", new TcxCheckBox(form),
         [](foundation::TcxContainerStyle* s) { return dynamic_cast<TcxCheckBoxStyle*>(s) != nullptr; }},
        {"label", new TcxLabel(form),
         [](foundation::TcxContainerStyle* s) { return dynamic_cast<TcxLabelEditStyle*>(s) != nullptr; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(c.isOfKind(c.edit->GetStyle()));
        EXPECT_TRUE(c.isOfKind(c.edit->GetStyleFocused()));
        EXPECT_TRUE(c.isOfKind(c.edit->GetStyleDisabled()));
        EXPECT_TRUE(c.isOfKind(c.edit->GetStyleHot()));
        // The colour is set before the editor gets a parent. If SetParent led to the styles being
        // created again, yellow would be lost and the check after it would fail.
        c.edit->GetStyle()->SetColor(clYellow);
        c.edit->SetParent(form);
        EXPECT_EQ(c.edit->GetStyle()->GetColor(), clYellow);
    }
    // The loop uses EXPECT checks, which do not leave the function, so this delete is reached even
    // after a failed case.
    delete form;
}

}  // namespace
}  // namespace editors::testing
