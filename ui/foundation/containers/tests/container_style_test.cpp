// Container styles: defaults by state and look-and-feel, the lookup through
// the controller chain, values kept by the normal style, refused controller
// loops, a controller that goes away, font synchronisation, direct access,
// change notification, the stored font flag and pixels-per-inch scaling.
#include <gtest/gtest.h>

#include <memory>

#include "platform/forms/form.h"
#include "platform/forms/panel.h"
#include "platform/rtl/filer.h"
#include "platform/rtl/streams.h"
#include "ui/foundation/containers/container_style.h"
#include "ui/foundation/containers/tests/container_test_support.h"
#include "ui/foundation/graphics/graphics_helpers.h"

namespace foundation {
namespace {

using namespace platform;

// A panel standing in for a container: it owns four styles.
class THostPanel : public TCustomControl, public IcxStyleContainer {
public:
    // The style set gets a factory function and makes its styles through it; Style() then picks
    // one by state.
    explicit THostPanel(TComponent* owner) : TCustomControl(owner) {
        styles = std::make_unique<TcxContainerStyles>(this, &NewContainerStyle<TcxContainerStyle>);
    }
    TControl* StyleHostControl() override { return this; }
    bool DefaultParentColor() override { return defaultParentColor; }
    bool IsEmbedded() override { return false; }
    bool IsStylePropertyAssigned(const std::string&, bool) override { return true; }
    TcxContainerStyle* Style(TcxContainerStateItem state = cxStyleNormal) { return styles->StyleOfState(state); }

    // Switched by the tests: with true, an unassigned colour falls back to clBtnFace instead of
    // clWindow.
    bool defaultParentColor = false;
    std::unique_ptr<TcxContainerStyles> styles;
};

class ContainerStyleTest : public testing::ContainerUnitsTest {
protected:
    void SetUp() override {
        ContainerUnitsTest::SetUp();
        form = new TForm(Application);
        // Teal is none of the default style colours, so a style that reports it must have taken it
        // from the parent.
        form->SetColor(clTeal);
    }
    void TearDown() override {
        // The form owns the hosts and most controllers of these tests, so they go with it, before
        // the base fixture is torn down.
        delete form;
        ContainerUnitsTest::TearDown();
    }
    THostPanel* NewHost() {
        auto* host = new THostPanel(form);
        host->SetParent(form);
        return host;
    }
    TForm* form = nullptr;
};

// Checks what each state reports when it has no value of its own: first colours, then borders
// derived from the normal one, then the defaults with nothing assigned at all.
TEST_F(ContainerStyleTest, StateDefaults) {
    THostPanel* host = NewHost();
    TcxContainerStyle* normal = host->Style();
    TcxContainerStyle* focused = host->Style(cxStyleFocused);
    TcxContainerStyle* disabled = host->Style(cxStyleDisabled);
    TcxContainerStyle* hot = host->Style(cxStyleHot);
    normal->SetColor(clYellow);
    normal->SetTextColor(clMaroon);
    normal->SetBorderColor(clNavy);
    // Nothing assigned: the focused style paints with the normal colours.
    EXPECT_EQ(focused->GetColor(), clYellow);
    EXPECT_EQ(focused->GetTextColor(), clMaroon);
    EXPECT_EQ(focused->GetBorderColor(), clNavy);
    // The disabled style keeps its own defaults.
    EXPECT_EQ(disabled->GetTextColor(), clBtnShadow);
    EXPECT_EQ(disabled->GetBorderColor(), clBtnShadow);
    EXPECT_EQ(disabled->GetColor(), clBtnFace);

    // With hot tracking on, the focused and hot borders go one step up from the normal one: none
    // to flat, flat to 3D, single to thick, while ultra-flat stays. The disabled border equals the
    // normal one, and so do the others once hot tracking is off.
    struct Case {
        TcxContainerBorderStyle normal;
        bool hotTrack;
        TcxContainerBorderStyle focused, disabled;
    } cases[] = {
        {cbsFlat, true, cbs3D, cbsFlat},   {cbsNone, true, cbsFlat, cbsNone},
        {cbsSingle, true, cbsThick, cbsSingle}, {cbsUltraFlat, true, cbsUltraFlat, cbsUltraFlat},
        {cbsFlat, false, cbsFlat, cbsFlat},
    };
    for (const Case& c : cases) {
        normal->SetBorderStyle(c.normal);
        normal->SetHotTrack(c.hotTrack);
        EXPECT_EQ(focused->GetBorderStyle(), c.focused) << c.normal << c.hotTrack;
        EXPECT_EQ(hot->GetBorderStyle(), c.focused) << c.normal << c.hotTrack;
        EXPECT_EQ(disabled->GetBorderStyle(), c.disabled) << c.normal << c.hotTrack;
    }

    // The normal border follows the look-and-feel kind while unassigned.
    normal->SetAssignedValues(0);
    const std::pair<TcxLookAndFeelKind, TcxContainerBorderStyle> kinds[] = {
        {lfFlat, cbsFlat}, {lfStandard, cbs3D}, {lfUltraFlat, cbsUltraFlat}, {lfOffice11, cbsOffice11}};
    for (auto [kind, border] : kinds) {
        normal->GetLookAndFeel()->SetKind(kind);
        EXPECT_EQ(normal->GetBorderStyle(), border) << kind;
    }
    // The yellow set at the start went with the assigned values, so the default window colour
    // shows again.
    EXPECT_EQ(normal->GetColor(), clWindow);
    host->defaultParentColor = true;
    EXPECT_EQ(normal->GetColor(), clBtnFace);
    EXPECT_EQ(disabled->GetColor(), clBtnFace);
    EXPECT_EQ(normal->GetEdges(), cxBordersAll);
    // The last row of the table turned hot tracking off; with nothing assigned it reads as its
    // default, on.
    EXPECT_TRUE(normal->GetHotTrack());
    EXPECT_FALSE(normal->GetShadow());
    EXPECT_TRUE(normal->GetTransparentBorder());
}

// Edges, shadow, font, look-and-feel and controller are shared by the states. Setting one through
// the hot style must land in the normal style and leave the hot style's own assigned bits at zero.
TEST_F(ContainerStyleTest, NormalStyleKeepsTheSharedValues) {
    THostPanel* host = NewHost();
    TcxContainerStyle* hot = host->Style(cxStyleHot);
    hot->SetEdges(bLeft | bTop);
    hot->SetShadow(true);
    EXPECT_EQ(host->Style()->GetEdges(), bLeft | bTop);
    EXPECT_TRUE(host->Style()->GetShadow());
    EXPECT_EQ(hot->AssignedValues(), 0u);
    EXPECT_EQ(host->Style()->AssignedValues(), StyleValueBit(csvEdges) | StyleValueBit(csvShadow));
    EXPECT_EQ(hot->GetFont(), host->Style()->GetFont());
    EXPECT_EQ(hot->GetLookAndFeel(), host->Style()->GetLookAndFeel());
    // A shared property is hidden on a state other than normal, whatever the case of the name; a
    // state's own property and an unknown name are shown.
    EXPECT_FALSE(hot->IsExtendedPropertyShown("Edges"));
    EXPECT_FALSE(hot->IsExtendedPropertyShown("stylecontroller"));
    EXPECT_TRUE(hot->IsExtendedPropertyShown("BorderColor"));
    EXPECT_TRUE(hot->IsExtendedPropertyShown("Anything"));
    // The name is matched without regard to case, and an unknown one gives -1.
    EXPECT_EQ(hot->FindStyleValue("transparentborder"), csvTransparentBorder);
    EXPECT_EQ(hot->FindStyleValue("Width"), -1);
}

TEST_F(ContainerStyleTest, ControllerValuesUntilTheStyleHasItsOwn) {
    auto* controller = new TcxStyleController(form);
    auto* outer = new TcxStyleController(form);
    THostPanel* host = NewHost();
    TcxContainerStyle* normal = host->Style();
    EXPECT_EQ(normal->GetStyleController(), nullptr);
    normal->SetStyleController(controller);
    EXPECT_EQ(normal->GetStyleController(), controller);
    // The controller was set on the normal style, yet the focused one reports it too.
    EXPECT_EQ(host->Style(cxStyleFocused)->GetStyleController(), controller);

    controller->Style()->SetColor(clLime);
    EXPECT_EQ(normal->GetColor(), clLime);
    // ValueAssigned also counts a value that comes from the controller, though the style itself
    // has not set a colour yet.
    EXPECT_TRUE(normal->ValueAssigned(csvColor));
    // A chain: the controller follows another one for what it lacks.
    controller->Style()->SetStyleController(outer);
    // The lookup keeps to the same state along the chain: the host's disabled style asks the
    // controller's disabled style, which has no text colour and asks the outer one's.
    outer->Styles()->DisabledStyle()->SetTextColor(clPurple);
    EXPECT_EQ(host->Style(cxStyleDisabled)->GetTextColor(), clPurple);
    // The style's own colour now wins over the controller's lime.
    normal->SetColor(clAqua);
    EXPECT_EQ(normal->GetColor(), clAqua);
    EXPECT_EQ(normal->EffectiveColor(), clAqua);

    // A controller's look-and-feel is what its styles' look-and-feel follows.
    EXPECT_EQ(normal->GetLookAndFeel()->Master(), controller->Style()->GetLookAndFeel());
}

// A controller may not follow itself, directly or through another. A refused call leaves the
// earlier setting as it was: a keeps following b, and b follows none.
TEST_F(ContainerStyleTest, ControllerLoopsAreRefused) {
    auto* a = new TcxStyleController(form);
    auto* b = new TcxStyleController(form);
    a->Style()->SetStyleController(a);
    EXPECT_EQ(a->Style()->GetStyleController(), nullptr);
    a->Style()->SetStyleController(b);
    b->Style()->SetStyleController(a);
    EXPECT_EQ(a->Style()->GetStyleController(), b);
    EXPECT_EQ(b->Style()->GetStyleController(), nullptr);
    // Reports the controller that this controller's own style follows.
    EXPECT_EQ(a->FakeStyleController(), b);
}

TEST_F(ContainerStyleTest, DestroyingAControllerReturnsItsStylesToTheDefault) {
    auto* defaults = new TcxStyleController(form);
    // Styles with no controller of their own follow this global one.
    DefaultStyleControllerInstance = defaults;
    defaults->Style()->SetColor(clSilver);
    THostPanel* first = NewHost();
    THostPanel* second = NewHost();
    first->Style()->SetStyleController(nullptr);
    // The default controller is active without counting as chosen, so ActiveStyleController
    // reports it while GetStyleController stays null.
    EXPECT_EQ(first->Style()->ActiveStyleController(), defaults);
    EXPECT_EQ(first->Style()->GetStyleController(), nullptr);
    auto* controller = new TcxStyleController(form);
    first->Style()->SetStyleController(controller);
    second->Style()->SetStyleController(controller);
    controller->Style()->SetColor(clOlive);
    EXPECT_EQ(first->Style()->GetColor(), clOlive);
    delete controller;
    // Two hosts followed the deleted controller, which shows that every follower is released and
    // not just the first.
    for (THostPanel* host : {first, second}) {
        EXPECT_EQ(host->Style()->ActiveStyleController(), defaults);
        EXPECT_EQ(host->Style()->GetStyleController(), nullptr);
        EXPECT_EQ(host->Style()->GetColor(), clSilver);
        EXPECT_EQ(host->Style()->GetLookAndFeel()->Master(), defaults->Style()->GetLookAndFeel());
    }
    // The default controller going away leaves its styles on their own,
    // following the root look-and-feel.
    delete defaults;
    // The default controller clears the global pointer itself when it is destroyed, so no later
    // style can pick up a dead one.
    EXPECT_EQ(DefaultStyleControllerInstance, nullptr);
    EXPECT_EQ(first->Style()->ActiveStyleController(), nullptr);
    EXPECT_EQ(first->Style()->GetLookAndFeel()->MasterOrRoot(), RootLookAndFeelInstance());
    EXPECT_EQ(first->Style()->GetColor(), clWindow);
}

TEST_F(ContainerStyleTest, FontSynchronisation) {
    THostPanel* host = NewHost();
    TcxContainerStyle* normal = host->Style();
    auto* controller = new TcxStyleController(form);
    controller->Style()->GetFont()->SetName("Arial");
    controller->Style()->GetFont()->SetHeight(-20);
    normal->SetStyleController(controller);
    EXPECT_EQ(normal->GetFont()->Name(), "Arial");
    // The controller's font is copied into the style without marking it as the style's own, so a
    // later change of controller can still replace it.
    EXPECT_FALSE(normal->AssignedValues() & StyleValueBit(csvFont));
    EXPECT_TRUE(normal->ValueAssigned(csvFont));

    // No controller font, ParentFont off: the platform's default font.
    normal->SetStyleController(nullptr);
    host->SetParentFont(false);
    // Editing the font in place is enough to mark it as assigned; SetFont is not needed.
    normal->GetFont()->SetName("Courier New");
    EXPECT_TRUE(normal->AssignedValues() & StyleValueBit(csvFont));
    normal->SetAssignedValues(0);
    // A freshly made font carries the platform's defaults, which serve here as the expected
    // values.
    TFont defaults;
    EXPECT_EQ(normal->GetFont()->Name(), defaults.Name());
    EXPECT_EQ(normal->GetFont()->Height(), defaults.Height());
    EXPECT_EQ(normal->AssignedValues(), 0u);

    normal->SetTextColor(clRed);
    normal->SetTextStyle(fsBold);
    // The effective font is the style's font with the text colour and text style laid over it; the
    // font itself stays plain, as the last check shows.
    TFont* effective = normal->EffectiveFont();
    EXPECT_EQ(effective->Color(), clRed);
    EXPECT_EQ(effective->Style(), TFontStyles(fsBold));
    EXPECT_EQ(normal->GetFont()->Style(), 0u);
}

// Follows one counter. The first red gives 1 and the repeated red adds nothing; two changes under
// two locks give a single call after the second unlock, making 2.
TEST_F(ContainerStyleTest, ChangesAreToldOnceAfterTheLastUnlock) {
    THostPanel* host = NewHost();
    int told = 0;
    host->styles->BindChangeHandler([&](TObject*) { ++told; });
    TcxContainerStyle* normal = host->Style();
    normal->SetColor(clRed);
    EXPECT_EQ(told, 1);
    normal->SetColor(clRed);
    EXPECT_EQ(told, 1);
    normal->LockUpdate();
    normal->LockUpdate();
    normal->SetBorderColor(clBlue);
    normal->SetBorderStyle(cbsSingle);
    normal->UnlockUpdate();
    EXPECT_EQ(told, 1);
    normal->UnlockUpdate();
    EXPECT_EQ(told, 2);
    // One unlock too many must not upset the lock count: the shadow set next is told at once,
    // making 3.
    normal->UnlockUpdate();
    normal->SetShadow(true);
    EXPECT_EQ(told, 3);
    // A change of the look-and-feel reaches the same handler, making 4.
    normal->GetLookAndFeel()->SetKind(lfFlat);
    EXPECT_EQ(told, 4);
}

TEST_F(ContainerStyleTest, DirectAccessStyle) {
    // Declared before the style, which keeps a pointer to this very font, so that the font is
    // destroyed after it.
    TFont font;
    font.SetName("Tahoma");
    // The second argument makes this a direct style: it has no owner or container, and holds plain
    // values with no lookup behind them.
    TcxContainerStyle style(nullptr, true, nullptr, cxStyleNormal);
    int told = 0;
    style.OnChanged = [&](TObject*) { ++told; };
    style.SetFont(&font);
    style.SetColor(clInfoBk);
    EXPECT_EQ(style.GetFont(), &font);
    // The ten lowest bits, 1023: a direct style reports each of its values as assigned.
    EXPECT_EQ(style.AssignedValues(), (1u << 10) - 1);
    // Nothing has set these, so they read as plain initial values; a container style would work
    // out a default for its state.
    EXPECT_EQ(style.GetBorderColor(), clDefault);
    EXPECT_EQ(style.GetEdges(), 0u);
    EXPECT_FALSE(style.GetShadow());
    EXPECT_TRUE(style.GetTransparentBorder());
    EXPECT_EQ(style.GetColor(), clInfoBk);
    // A direct style stays silent, even with a handler bound and two values set.
    EXPECT_EQ(told, 0);

    // A container style takes a direct style's effective font and colours.
    THostPanel* host = NewHost();
    style.SetTextColor(clGreen);
    // The text colour travels as part of the effective font, which is why the host's font turns
    // green below.
    host->Style()->Assign(&style);
    EXPECT_EQ(host->Style()->GetFont()->Name(), "Tahoma");
    EXPECT_EQ(host->Style()->GetFont()->Color(), clGreen);
    EXPECT_EQ(host->Style()->GetColor(), clInfoBk);
}

TEST_F(ContainerStyleTest, PixelsPerInchScalesAssignedFonts) {
    auto* controller = new TcxStyleController(form);
    controller->Style()->GetFont()->SetHeight(-16);
    int screen = ScreenPixelsPerInch().Y;
    // At the screen's own density the factor is 1, so the height is unchanged.
    EXPECT_EQ(controller->ScaleFontHeight(-16), -16);
    int told = 0;
    controller->OnStyleChanged = [&](TObject*) { ++told; };
    // Font heights are scaled from the controller's density to the screen's: on a screen of 96, a
    // controller at 192 gives -16 * 96 / 192 = -8.
    controller->SetPixelsPerInch(screen * 2);
    EXPECT_EQ(controller->Style()->GetFont()->Height(), -8);
    // The number of notifications is left open; at least one must come.
    EXPECT_GE(told, 1);
    controller->SetPixelsPerInch(screen);
    // Going back to the screen's density does not restore -16: the factor is now 1 and applies to
    // the current height of -8.
    EXPECT_EQ(controller->Style()->GetFont()->Height(), -8);
}

// An assigned font equal to the default still reads back as assigned; an
// unassigned one writes nothing.
TEST_F(ContainerStyleTest, AnAssignedFontIsStoredAsAssigned) {
    THostPanel* host = NewHost();
    TMemoryStream empty;
    {
        // The inner block destroys the writer before the stream's size is read, so nothing is left
        // waiting in it.
        TWriter writer(empty);
        writer.WriteProperties(host->Style());
    }
    // With no property to store, one byte is all that is written: the end of the property list.
    EXPECT_EQ(empty.Size(), 1);

    // Assigning the style its own font changes no visible value, yet sets the font bit, and that
    // bit is what must survive the stream.
    host->Style()->SetFont(host->Style()->GetFont());
    ASSERT_TRUE(host->Style()->AssignedValues() & StyleValueBit(csvFont));
    TMemoryStream stream;
    {
        TWriter writer(stream);
        writer.WriteProperties(host->Style());
    }
    EXPECT_GT(stream.Size(), 1);
    // Writing left the position at the end; reading has to start from the beginning.
    stream.SetPosition(0);
    THostPanel* other = NewHost();
    EXPECT_EQ(other->Style()->AssignedValues(), 0u);
    {
        TReader reader(stream);
        reader.ReadProperties(other->Style());
    }
    // Equality, not a bit test: reading must mark the font and no other value.
    EXPECT_EQ(other->Style()->AssignedValues(), StyleValueBit(csvFont));

    // A controller stores the screen's pixels per inch.
    auto* controller = new TcxStyleController(form);
    TMemoryStream ppi;
    {
        TWriter writer(ppi);
        writer.WriteProperties(controller);
    }
    ppi.SetPosition(0);
    auto* read = new TcxStyleController(form);
    {
        TReader reader(ppi);
        reader.ReadProperties(read);
    }
    EXPECT_EQ(read->PixelsPerInch(), ScreenPixelsPerInch().Y);
}

TEST_F(ContainerStyleTest, ParentColorAndResetToDefaults) {
    THostPanel* host = NewHost();
    host->SetParentColor(true);
    // While ParentColor is on, the form's teal shows through the style.
    EXPECT_EQ(host->Style()->GetColor(), clTeal);
    host->Style()->SetColor(clRed);
    // The red is stored but does not show in GetColor while the parent's colour is in use;
    // EffectiveColor returns it all the same.
    EXPECT_EQ(host->Style()->GetColor(), clTeal);
    EXPECT_EQ(host->Style()->EffectiveColor(), clRed);
    host->defaultParentColor = true;
    // Turned off first, so that the reset has something to bring back.
    host->SetParentFont(false);
    host->Style()->ResetToDefaults();
    EXPECT_EQ(host->Style()->AssignedValues(), 0u);
    EXPECT_TRUE(host->ParentColor());
    EXPECT_TRUE(host->ParentFont());
}

// A control that makes its style before it becomes a container, and asks
// for the style's container then.
class TLateContainerBase : public TCustomControl {
public:
    explicit TLateContainerBase(TComponent* owner) : TCustomControl(owner) {
        style = std::make_unique<TcxContainerStyle>(this, false, nullptr, cxStyleNormal);
        // While this constructor runs, the object is not yet a TLateContainer, so its container
        // interface cannot be found and the result is null.
        containerWhileMade = style->Container();
    }
    std::unique_ptr<TcxContainerStyle> style;
    IcxStyleContainer* containerWhileMade = nullptr;
};

class TLateContainer : public TLateContainerBase, public IcxStyleContainer {
public:
    using TLateContainerBase::TLateContainerBase;
    TControl* StyleHostControl() override { return this; }
    bool DefaultParentColor() override { return false; }
    bool IsEmbedded() override { return false; }
    bool IsStylePropertyAssigned(const std::string&, bool) override { return true; }
};

TEST_F(ContainerStyleTest, TheContainerIsFoundAgainWhenItsOwnerHasBecomeOne) {
    auto* late = new TLateContainer(form);
    EXPECT_EQ(late->containerWhileMade, nullptr);
    // The failed first lookup must not be remembered: asked again after construction, the style
    // finds the interface. The cast is needed because the interface is a second base of the
    // control.
    EXPECT_EQ(late->style->Container(), static_cast<IcxStyleContainer*>(late));
    // A container without a parent colour of its own defaults to the
    // window's colour; a style without one, to the face colour.
    EXPECT_EQ(late->style->GetColor(), clWindow);
}

}  // namespace
}  // namespace foundation
