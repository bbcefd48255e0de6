// The mask editor on the headless screen: typed keys, Backspace and paste
// under the standard and regular-expression kinds, the kind switch, the
// mask checked when set, validation, display of masked values, and a
// picture of mask editors empty, partly filled and holding refused text.
#include "ui/editors/mask_edit.h"

#include "platform/forms/application.h"
#include "platform/forms/form.h"
#include "platform/forms/std_edit.h"
#include "platform/rtl/formatsettings.h"
#include "platform/user/clipboard.h"
#include "platform/user/input.h"
#include "platform/user/keys.h"
#include "platform/user/message_loop.h"
#include "platform/user/paint.h"
#include "ui/editors/edit_properties_parts.h"
#include "ui/data/values/value_types.h"
#include "ui/editors/mask_edit_error.h"
#include "ui/editors/filter_operators.h"
#include "ui/editors/mask_edit_filter_helper.h"
#include "ui/editors/mask_strings.h"
#include "ui/editors/tests/editors_test_support.h"

namespace editors::testing {
namespace {

using namespace platform;

// Base of the tests that drive the real control: a form on the headless screen holds the editors,
// keys go in through the screen, and the message queue is run after each batch so that the
// expectations see the finished state.
class MaskEditTest : public EditorsTest {
protected:
    void SetUp() override {
        EditorsTest::SetUp();
        StartControlUnits();
        // Typed text is turned into key presses, so the layout is fixed rather than taken from the
        // machine.
        SetKeyboardLayout(KeyboardLayout::UsEnglish);
        form = new TForm(Application);
        form->SetBounds(20, 20, 300, 260);
        sink = new TEdit(form);
        sink->SetParent(form);
        sink->SetBounds(10, 160, 80, 22);
    }
    void TearDown() override {
        // The form goes before the base fixture tears down, the reverse of the order in SetUp.
        delete form;
        EditorsTest::TearDown();
    }
    // The kind is set before the mask, because the mask is checked against the current kind and a
    // switch of kind can clear it. Successive editors are stacked 30 pixels apart: the first at
    // top 10, the second at 40.
    TcxMaskEdit* Add(TcxEditMaskKind kind, const std::string& mask) {
        auto* edit = new TcxMaskEdit(form);
        edit->SetParent(form);
        edit->SetBounds(10, 10 + 30 * count++, 160, 21);
        edit->Properties()->SetMaskKind(kind);
        edit->Properties()->SetEditMask(mask);
        return edit;
    }
    void Focus(TWinControl* control) {
        form->Show();
        control->SetFocus();
        HeadlessBackend::ProcessMessages();
    }
    void Type(const std::string& text) {
        // A failed ASSERT here ends this helper and not the calling test, which runs on with the
        // failure recorded.
        ASSERT_TRUE(screen->TypeText(text));
        HeadlessBackend::ProcessMessages();
    }
    void Press(UINT vk, int times = 1) {
        for (int i = 0; i < times; ++i) screen->PressKey(vk);
        HeadlessBackend::ProcessMessages();
    }

    // Built before SetUp and released after TearDown, so the default separators hold for the whole
    // test; they are why 00/00/0000 shows dots.
    TFormatSettingsGuard settings{DefaultFormatSettings()};
    TForm* form = nullptr;
    TEdit* sink = nullptr;
    int count = 0;
};

TEST_F(MaskEditTest, RegularExpressionKeys) {
    TcxMaskEdit* edit = Add(emkRegExpr, "\\d{1,2}");
    Focus(edit);
    Type("123");
    EXPECT_EQ(edit->DisplayText(), "12");
    Press(VK_BACK, 2);
    EXPECT_EQ(edit->DisplayText(), "");
    Type("7a");
    EXPECT_EQ(edit->DisplayText(), "7");

    TcxMaskEdit* one = Add(emkRegExpr, "[1-8]{1}");
    // Set here because the test counts beeps on this editor.
    one->Properties()->SetBeepOnError(true);
    Focus(one);
    // The screen's counter is not reset for this editor, so the test compares against its value
    // before the refused key.
    const int beeps = screen->beeps();
    Type("9");
    EXPECT_EQ(one->DisplayText(), "");
    EXPECT_EQ(screen->beeps(), beeps + 1);
    Type("56");
    EXPECT_EQ(one->DisplayText(), "5");
}

TEST_F(MaskEditTest, StandardMaskStepsOverSeparators) {
    TcxMaskEdit* edit = Add(emkStandard, "00/00/0000");
    Focus(edit);
    // Puts the caret on the first position, so the digits start there whatever selection the focus
    // change left.
    edit->SetSelection(0, 0);
    HeadlessBackend::ProcessMessages();
    EXPECT_EQ(edit->DisplayText(), "__.__.____");
    Type("01");
    EXPECT_EQ(edit->DisplayText(), "01.__.____");
    EXPECT_EQ(edit->SelStart(), 3);
    Type("02");
    // The caret is at 6 after 02, past the second separator; Backspace crosses back over it and
    // blanks the 2 at position 4.
    Press(VK_BACK);
    EXPECT_EQ(edit->DisplayText(), "01.0_.____");
    EXPECT_EQ(edit->SelStart(), 4);
}

// The dash appears without being typed, and one Backspace takes both it and the 2.
TEST_F(MaskEditTest, ExtendedKindInsertsForcedCharacters) {
    TcxMaskEdit* edit = Add(emkRegExprEx, "\\d\\d-\\d\\d");
    Focus(edit);
    Type("12");
    EXPECT_EQ(edit->DisplayText(), "12-");
    Press(VK_BACK);
    EXPECT_EQ(edit->DisplayText(), "1");
}

TEST_F(MaskEditTest, PasteIsLaidIntoTheMask) {
    TcxMaskEdit* edit = Add(emkStandard, "00-00");
    Focus(edit);
    edit->SetSelection(0, 0);
    // The clipboard has to be open while it is emptied and filled, and closed again before the
    // editor opens it to paste.
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    SetClipboardText("1234567890");
    CloseClipboard();
    edit->ClipboardPaste();
    HeadlessBackend::ProcessMessages();
    EXPECT_EQ(edit->DisplayText(), "12-34");
}

// Leaving the standard kind drops the mask, since its syntax means nothing to a regular
// expression. The two regular-expression kinds share a syntax, so \d+ survives the switch between
// them. A refused mask leaves the previous one in place.
TEST_F(MaskEditTest, KindSwitchClearsTheMaskAndInvalidMasksAreRefused) {
    TcxMaskEdit* edit = Add(emkStandard, "00-00");
    edit->Properties()->SetMaskKind(emkRegExpr);
    EXPECT_EQ(edit->Properties()->EditMask(), "");
    EXPECT_THROW(edit->Properties()->SetEditMask("a**"), EcxMaskEditError);
    EXPECT_EQ(edit->Properties()->EditMask(), "");
    edit->Properties()->SetEditMask("\\d+");
    EXPECT_EQ(edit->Properties()->EditMask(), "\\d+");
    edit->Properties()->SetMaskKind(emkRegExprEx);
    EXPECT_EQ(edit->Properties()->EditMask(), "\\d+");
    edit->Properties()->SetMaskKind(emkStandard);
    // The last field makes 0 the blank, which a digit position would also take as input, so the
    // mask is refused.
    EXPECT_THROW(edit->Properties()->SetEditMask("00;1;0"), EcxMaskEditError);
}

// What an activation by key finds while the editor activates: whether the
// inner window's messages were rerouted, and whether its painting was held.
class TActivationProbe : public TcxMaskEdit {
public:
    using TcxMaskEdit::TcxMaskEdit;
    // The checks run before the inherited call, to catch the state the key activation has set up
    // by then.
    void ActivateInPlace() override {
        TWinControl* inner = InnerEdit()->InnerControlOf();
        hooked = !(inner->WindowProc == ownProc);
        // If painting is held, the forced update cannot clear the invalid area and GetUpdateRect
        // still reports one; had the window painted, the area would be empty.
        InvalidateRect(inner->Handle(), nullptr, false);
        UpdateWindow(inner->Handle());
        held = GetUpdateRect(inner->Handle(), nullptr, false);
        TcxMaskEdit::ActivateInPlace();
    }
    // The test stores the inner window's procedure here before activating; comparing against it
    // shows whether messages are rerouted.
    TWndMethod ownProc;
    bool hooked = false;
    bool held = false;
};

TEST_F(MaskEditTest, ActivationByKeyHoldsTheInnerWindowsPaintingAndHooksItOnlyUnmasked) {
    struct Case {
        const char* mask;
        bool hooked;
    };
    // The masked editor must keep its own window procedure during activation, while the one with
    // an empty mask has it rerouted.
    for (const Case c : {Case{"\\d+", false}, Case{"", true}}) {
        SCOPED_TRACE(c.mask);
        auto* edit = new TActivationProbe(form);
        edit->SetParent(form);
        edit->SetBounds(10, 10, 160, 21);
        edit->Properties()->SetMaskKind(emkRegExpr);
        edit->Properties()->SetEditMask(c.mask);
        form->Show();
        HeadlessBackend::ProcessMessages();
        TWinControl* inner = edit->InnerEdit()->InnerControlOf();
        // Taken once the queue is empty and before the activation, so it is the procedure in
        // normal use.
        edit->ownProc = inner->WindowProc;
        edit->ActivateByKey(u'5');
        EXPECT_EQ(edit->hooked, c.hooked);
        EXPECT_TRUE(edit->held);
        // Any rerouting has to be undone by the time ActivateByKey returns, in both cases.
        EXPECT_TRUE(inner->WindowProc == edit->ownProc);
        // With the hold released, the queued paint runs and leaves no invalid area.
        HeadlessBackend::ProcessMessages();
        EXPECT_FALSE(GetUpdateRect(inner->Handle(), nullptr, false)) << "painted again once activated";
        delete edit;
    }
}

// A data binding's default mask that cannot be used shows the plain value
// instead of raising out of a cell's painting.
class TBadMaskProvider : public TcxCustomEditDefaultValuesProvider {
public:
    // The blank 0 is also a digit the positions take, so a mask with it is refused.
    std::string DefaultEditMask() override { return "00;1;0"; }
};

TEST_F(MaskEditTest, DisplayOfMaskedValuesNeverRaises) {
    TcxMaskEditProperties properties(nullptr);
    properties.SetEditMask("(999) 000-0000;0;_");
    Variant text;
    // Without the blanks-and-literals setting the value is shown as it is. With it, the ten digits
    // are laid out as (123) 456-7890, and a short value such as 12 leaves blanks in the open
    // positions.
    properties.EditToDisplayValue(Variant(std::string("1234567890")), text, false);
    EXPECT_EQ(text.ToString(), "1234567890");
    properties.SetAlwaysShowBlanksAndLiterals(true);
    properties.EditToDisplayValue(Variant(std::string("1234567890")), text, false);
    EXPECT_EQ(text.ToString(), "(123) 456-7890");
    properties.EditToDisplayValue(Variant(std::string("12")), text, true);
    EXPECT_EQ(text.ToString(), "(12_) ___-____");
    properties.SetMaskKind(emkRegExpr);
    properties.SetEditMask("\\d+");
    // Text that does not match the regular expression is shown unchanged instead of being cut down
    // to 12.
    properties.EditToDisplayValue(Variant(std::string("12ab")), text, false);
    EXPECT_EQ(text.ToString(), "12ab");

    TcxMaskEditProperties bound(nullptr);
    TBadMaskProvider provider;
    bound.SetDefaultValuesProvider(&provider);
    EXPECT_NO_THROW(bound.EditToDisplayValue(Variant(std::string("0012")), text, false));
    EXPECT_EQ(text.ToString(), "0012");
    // The provider is declared after the properties and so is destroyed first; detaching it keeps
    // the properties from holding a pointer to a dead object.
    bound.SetDefaultValuesProvider(nullptr);
}

TEST_F(MaskEditTest, RegisteredWithItsFilterHelper) {
    const int product = foundation::ResourceStringsRepository()->FindProduct(cxMaskEditProductKey);
    // Stops the test before a negative index is used for the lookup below.
    ASSERT_GE(product, 0);
    foundation::TdxProductResourceStrings* texts = foundation::ResourceStringsRepository()->Products(product);
    bool found = false;
    for (int i = 0; i < texts->NameCount(); ++i) found = found || texts->Names(i) == "scxRegExprTooComplex";
    EXPECT_TRUE(found);
    const int index = EditPropertiesRegistry()->IndexOf(TcxMaskEditProperties::StaticClass());
    ASSERT_GE(index, 0);
    EXPECT_EQ(EditPropertiesRegistry()->DescriptionAt(index), "MaskEdit");
    EXPECT_EQ(FilterEditHelperRegistry()->HelperClassFor(TcxMaskEditProperties::StaticClass()),
              TcxFilterMaskEditHelper::Class());

    TcxMaskEditProperties source(nullptr);
    source.SetMaskKind(emkRegExpr);
    source.SetEditMask("\\d+");
    data::TcxStringValueType text;
    // With a regular-expression mask Like is not offered but the list operator is; the properties
    // without a mask at the end of the test do offer Like.
    const TcxFilterControlOperators offered =
        TcxFilterMaskEditHelper::Class()->GetOfferedOperators(&source, &text, true);
    EXPECT_FALSE(offered & FilterOperatorBit(fcoLike));
    EXPECT_TRUE(offered & FilterOperatorBit(fcoInList));
    TcxMaskEditProperties value(nullptr);
    // The filter's value editor takes over the mask but turns the plain regular-expression kind
    // into the extended one, and has AutoSelect off.
    TcxFilterMaskEditHelper::Class()->PrepareValueProperties(&value, &source, false);
    EXPECT_EQ(value.MaskKind(), emkRegExprEx);
    EXPECT_EQ(value.EditMask(), "\\d+");
    EXPECT_FALSE(value.AutoSelect());
    TcxMaskEditProperties plain(nullptr);
    EXPECT_TRUE(TcxFilterMaskEditHelper::Class()->GetOfferedOperators(&plain, &text, false) &
                FilterOperatorBit(fcoLike));
}

// Window text messages speak the value under the mask, not the literals
// the editor shows around it.
TEST_F(MaskEditTest, WindowTextIsTheMaskedValue) {
    TcxMaskEdit* edit = Add(emkStandard, "(999) 000-0000;0;_");
    edit->Properties()->SetAlwaysShowBlanksAndLiterals(true);
    // The plain digits go in and the editor displays them inside the literals.
    ASSERT_TRUE(SendMessage(edit->Handle(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>("9123456789")));
    EXPECT_EQ(edit->DisplayText(), "(912) 345-6789");
    char buffer[32] = {};
    // The result counts characters without the terminating zero: the ten digits, not the fourteen
    // characters on display.
    EXPECT_EQ(SendMessage(edit->Handle(), WM_GETTEXT, sizeof buffer, reinterpret_cast<LPARAM>(buffer)), 10);
    EXPECT_STREQ(buffer, "9123456789");
    EXPECT_EQ(SendMessage(edit->Handle(), WM_GETTEXTLENGTH, 0, 0), 10);

    // With no mask there is nothing to strip, so brackets and space come back as part of the text,
    // five characters in all.
    TcxMaskEdit* plain = Add(emkStandard, "");
    ASSERT_TRUE(SendMessage(plain->Handle(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>("(1) 2")));
    EXPECT_EQ(SendMessage(plain->Handle(), WM_GETTEXT, sizeof buffer, reinterpret_cast<LPARAM>(buffer)), 5);
    EXPECT_STREQ(buffer, "(1) 2");
}

TEST_F(MaskEditTest, UpperCaseForcesCaseInsensitive) {
    TcxMaskEditProperties properties(nullptr);
    properties.SetCaseInsensitive(false);
    EXPECT_FALSE(properties.CaseInsensitive());
    // Upper case switches case-insensitivity on and keeps it on: setting it to false afterwards
    // has no effect.
    properties.SetCharCase(ecUpperCase);
    EXPECT_TRUE(properties.CaseInsensitive());
    properties.SetCaseInsensitive(false);
    EXPECT_TRUE(properties.CaseInsensitive());
}

TEST_F(MaskEditTest, PictureOfMaskEditors) {
    TcxMaskEdit* empty = Add(emkStandard, "(999) 000-0000;1;_");
    TcxMaskEdit* partly = Add(emkStandard, "00/00/0000");
    TcxMaskEdit* phone = Add(emkRegExprEx, "'+7('\\d\\d\\d')'\\d\\d\\d-\\d\\d-\\d\\d");
    TcxMaskEdit* refused = Add(emkRegExpr, "\\d{1,2}");
    // A value the pattern refuses is still displayed when set from code, and the picture has to
    // show it.
    refused->SetEditValue(Variant(std::string("abc")));
    phone->SetEditValue(Variant(std::string("+7(912)")));
    (void)empty;
    Focus(partly);
    partly->SetSelection(0, 0);
    // Typed digits fill day and month and step over the separator, while the year stays blank:
    // 12.03.____.
    Type("1203");
    HeadlessBackend::ProcessMessages();
    // Painted afresh before the picture is taken, so that it shows the text just typed.
    form->Repaint();
    HeadlessBackend::ProcessMessages();
    ASSERT_TRUE(screen->SaveWindowScreenshot(form->Handle(), std::string(EDITORS_TEST_OUTPUT_DIR) + "/mask_edit_form.png"));
    EXPECT_EQ(partly->DisplayText(), "12.03.____");
    EXPECT_EQ(phone->DisplayText(), "+7(912)");
    EXPECT_EQ(refused->DisplayText(), "abc");
}

}  // namespace
}  // namespace editors::testing
