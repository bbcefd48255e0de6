// The editors' non-drawing helpers: mouse buttons and shift states, variant
// tests, the owner component, the look an editor's buttons imply, and the
// messages sent to an editor.
#include "ui/editors/edit_utils.h"

#include <memory>
#include <vector>

#include "platform/forms/application.h"
#include "platform/forms/form.h"
#include "platform/user/messages.h"
#include "ui/editors/edit_buttons.h"
#include "ui/editors/edit_control.h"
#include "ui/editors/edit_properties.h"
#include "ui/editors/edit_style.h"
#include "ui/editors/tests/editors_test_support.h"
#include "ui/foundation/lookandfeel/look_and_feel.h"

namespace editors::testing {
namespace {

using namespace platform;

// The index order is none, left, right, middle for 0 to 3. An index outside that range, such as 4
// or -1, gives an empty shift state instead of reading past a table.
TEST(EditUtils, MouseButtonsAndShiftFlags) {
    EXPECT_EQ(cxMouseButtonToShift(mbLeft), TShiftState(ssLeft));
    EXPECT_EQ(cxMouseButtonToShift(mbRight), TShiftState(ssRight));
    EXPECT_EQ(cxMouseButtonToShift(mbMiddle), TShiftState(ssMiddle));
    const TShiftState flags[] = {0, ssLeft, ssRight, ssMiddle};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(cxShiftFlagOfIndex(i), flags[i]) << i;
    EXPECT_EQ(cxShiftFlagOfIndex(4), 0u);
    EXPECT_EQ(cxShiftFlagOfIndex(-1), 0u);
}

// A variant holding an empty string still holds a value, so it counts as neither null nor empty.
// Equality needs the type to match first: integer 3 and floating 3.0 differ although they are
// numerically equal.
TEST(EditUtils, VariantTests) {
    EXPECT_TRUE(cxIsNullOrEmpty(Variant()));
    EXPECT_TRUE(cxIsNullOrEmpty(Variant::Null()));
    EXPECT_FALSE(cxIsNullOrEmpty(Variant(std::string())));
    EXPECT_TRUE(cxVarSameTypeAndValue(Variant(3), Variant(3)));
    EXPECT_FALSE(cxVarSameTypeAndValue(Variant(3), Variant(3.0))) << "another type";
    EXPECT_FALSE(cxVarSameTypeAndValue(Variant(3), Variant(4)));
}

// The button collection is not a component itself, so the search moves up to the component it was
// created with. Properties created without an owner end the chain, and the result is null.
TEST(EditUtils, OwnerComponentIsTheFirstComponentUpTheChain) {
    TComponent owner(nullptr);
    TcxEditButtons buttons(&owner);
    EXPECT_EQ(cxOwnerComponentOf(&buttons), &owner);
    TcxCustomEditProperties loose(nullptr);
    EXPECT_EQ(cxOwnerComponentOf(&loose), nullptr);
}

// The form is created after the control units are started and deleted before the base tear-down.
// Editors declared as locals in a test are destroyed when its body ends, so they are gone before
// TearDown deletes the form they were given as owner.
class EditUtilsTest : public EditorsTest {
protected:
    void SetUp() override {
        EditorsTest::SetUp();
        StartControlUnits();
        form = new TForm(Application);
    }
    void TearDown() override {
        delete form;
        EditorsTest::TearDown();
    }
    TForm* form = nullptr;
};

// An editor whose styles are editor styles.
class TStyledCustomEdit : public TcxCustomEdit {
public:
    // While the base constructor runs, a virtual call does not reach the StyleClass override
    // below. Creating the styles again in this body, where it does, gives the editor TcxEditStyle
    // objects; the tests' casts to an editor style depend on that.
    explicit TStyledCustomEdit(TComponent* owner, bool inplace = false) : TcxCustomEdit(owner, inplace) { RecreateStyles(); }
    foundation::TcxContainerStyleClass StyleClass() override { return &foundation::NewContainerStyle<TcxEditStyle>; }
};

// Without a button the result is lfStandard. With one it follows the button style, where
// btsHotFlat shares lfFlat. An in-place editor takes the kind from its style's look and feel
// instead, and needs no button for that.
TEST_F(EditUtilsTest, TheLookAnEditorsButtonsImply) {
    TStyledCustomEdit edit(form);
    auto* style = static_cast<TcxCustomEditStyle*>(edit.GetStyle());
    EXPECT_EQ(cxEditLookAndFeelKind(&edit), foundation::lfStandard) << "no button";
    edit.Properties()->Buttons()->NewButton();
    style->SetButtonStyle(btsUltraFlat);
    EXPECT_EQ(cxEditLookAndFeelKind(&edit), foundation::lfUltraFlat);
    style->SetButtonStyle(btsHotFlat);
    EXPECT_EQ(cxEditLookAndFeelKind(&edit), foundation::lfFlat);

    TStyledCustomEdit inplace(form, true);
    inplace.GetStyle()->GetLookAndFeel()->SetKind(foundation::lfOffice11);
    EXPECT_EQ(cxEditLookAndFeelKind(&inplace), foundation::lfOffice11) << "in place: the style's look";
}

// The correction is 1 only when both conditions hold: the properties have a button and the flag is
// true. Taking away either one gives 0.
TEST_F(EditUtilsTest, InnerEditHeightCorrection) {
    TcxCustomEditProperties p(nullptr);
    EXPECT_EQ(cxNativeInnerEditHeightCorrection(&p, true), 0);
    p.Buttons()->NewButton();
    EXPECT_EQ(cxNativeInnerEditHeightCorrection(&p, true), 1);
    EXPECT_EQ(cxNativeInnerEditHeightCorrection(&p, false), 0);
}

// Records the key and mouse messages it receives.
class TRecordingEdit : public TcxCustomEdit {
public:
    using TcxCustomEdit::TcxCustomEdit;
    // Key, character and mouse-move messages are copied into `seen` and go no further. Everything
    // else must still reach the base class, because the editor needs its other messages handled to
    // work as a control.
    void WndProc(TMessage& message) override {
        // Kept from the editor: only what arrives matters here.
        if (message.Msg == WM_CHAR || message.Msg == WM_KEYDOWN || message.Msg == WM_MOUSEMOVE)
            seen.push_back(message);
        else
            TcxCustomEdit::WndProc(message);
    }
    std::vector<TMessage> seen;
};

TEST_F(EditUtilsTest, MessagesReachTheEditorAsTypedOrClicked) {
    TRecordingEdit edit(form);
    cxSendKeyDown(&edit, 40);
    cxSendChar(&edit, u'ж');
    // The shift set has to arrive as mouse key flags, ssLeft with ssShift becoming MK_LBUTTON with
    // MK_SHIFT. The point is packed with x in the low word and y in the high word, so {7, 9}
    // becomes 0x00090007.
    cxSendMouseMessage(&edit, WM_MOUSEMOVE, ssLeft | ssShift, {7, 9});
    // This is an ASSERT because the checks below index `seen` directly, and a missing message
    // would make them read outside the vector.
    ASSERT_EQ(edit.seen.size(), 3u);
    EXPECT_EQ(edit.seen[0].Msg, unsigned(WM_KEYDOWN));
    EXPECT_EQ(edit.seen[0].WParam, 40u);
    EXPECT_EQ(edit.seen[1].Msg, unsigned(WM_CHAR));
    EXPECT_EQ(edit.seen[1].WParam, WPARAM(u'ж'));
    EXPECT_EQ(edit.seen[2].WParam, WPARAM(MK_LBUTTON | MK_SHIFT));
    EXPECT_EQ(edit.seen[2].LParam, MAKELPARAM(7, 9));
}

}  // namespace
}  // namespace editors::testing
