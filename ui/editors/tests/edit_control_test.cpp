// The editor control on the headless screen: validation on Enter, Escape
// restoring the value on entry, values set from OnEditing, the in-place
// activation by key, and an invalid value of a hidden in-place editor that
// keeps failing instead of passing unchecked the second time.
#include "ui/editors/edit_control.h"

#include "platform/forms/application.h"
#include "platform/forms/form.h"
#include "platform/forms/std_edit.h"
#include "platform/rtl/exceptions.h"
#include "platform/user/message_loop.h"
#include "platform/user/messages.h"
#include "ui/editors/edit_properties.h"
#include "ui/editors/tests/editors_test_support.h"

namespace editors::testing {
namespace {

using namespace platform;

// Checks value entry, validation and activation of the base editor control through a small editor
// whose text is simply its value's text. Its properties allow validation and let a test choose
// whether Escape may reset the value, and the test editor opens up the protected key handlers so
// that tests can call them directly. A typical test enters a value with UserEditValue, triggers
// validation by Enter, by posting or by deactivation, and then looks at the exception, the text
// and the modified flags. Editors are owned by the form and are freed with it unless a test
// deletes them earlier.
class TCheckedProperties : public TcxCustomEditProperties {
public:
    using TcxCustomEditProperties::TcxCustomEditProperties;
    bool CanValidate() override { return true; }
    bool CanResetEditValue() override { return resettable; }
    bool resettable = false;
};

// An editor whose display text is its value's text.
class TTestEdit : public TcxCustomEdit {
public:
    TTestEdit(TComponent* owner, bool inplace) : TcxCustomEdit(owner, inplace), checked(this) {
        // Without this handler, changes that a test makes to the settings are not passed on to the
        // editor and cannot disturb the value under test.
        checked.OnPropertiesChanged = nullptr;
    }
    // The properties are a member of the editor, so the const method needs the cast to return them
    // as modifiable.
    TcxCustomEditProperties* ActiveProperties() const override { return const_cast<TCheckedProperties*>(&checked); }
    void Press(std::uint16_t key) { KeyDown(key, 0); }
    char16_t Type(char16_t ch) {
        // KeyPress takes the character by reference and sets it to 0 when it swallows the key, so
        // the returned value tells whether the character got through.
        KeyPress(ch);
        return ch;
    }

    TCheckedProperties checked;
    std::string text;
    int selectAll = 0;

protected:
    std::string GetCurrentDisplayText() override { return text; }
    // A Null value shows as an empty text; other values show as their string form.
    void UpdateDisplay() override { text = EditValue().IsNull() ? std::string() : EditValue().ToString(); }
    // Counts the calls in place of selecting, because this editor has no inner text control.
    void SelectAllText() override { ++selectAll; }
};

class EditControlTest : public EditorsTest {
protected:
    void SetUp() override {
        EditorsTest::SetUp();
        StartControlUnits();
        form = new TForm(Application);
        form->SetBounds(20, 20, 300, 120);
        sink = new TEdit(form);
        sink->SetParent(form);
        sink->SetBounds(10, 60, 80, 22);
    }
    void TearDown() override {
        delete form;
        EditorsTest::TearDown();
    }
    TTestEdit* AddEdit(bool inplace = false) {
        auto* edit = new TTestEdit(form, inplace);
        edit->SetParent(form);
        edit->SetBounds(10, 10, 120, 22);
        return edit;
    }
    void ShowAndFocus(TWinControl* control) {
        form->Show();
        control->SetFocus();
        Application->ProcessMessages();
    }
    // Every OnValidate call refuses the value and keeps the text.
    static void Refuse(TTestEdit* edit, int* calls) {
        // The handler keeps the pointer to the counter, so the counter must stay alive for as long
        // as the editor may validate.
        edit->checked.OnValidate = [calls](TObject*, Variant&, std::string&, bool& error) {
            ++*calls;
            error = true;
        };
    }

    TForm* form = nullptr;
    TEdit* sink = nullptr;
};

TEST_F(EditControlTest, EnterWithAFailingValidationRaisesKeepsTheFocusAndSelectsTheText) {
    TTestEdit* edit = AddEdit();
    edit->checked.SetValidateOnEnter(true);
    int calls = 0;
    ShowAndFocus(sink);
    edit->SetFocus();
    edit->UserEditValue(Variant(std::string("12x")));
    ASSERT_TRUE(edit->EditModified());
    // The first value is left behind without a refusing handler, so the focus can move away and
    // come back freely. The refusal is installed after that, which leaves Enter as the one trigger
    // of the failing validation.
    sink->SetFocus();
    edit->SetFocus();
    Refuse(edit, &calls);
    edit->UserEditValue(Variant(std::string("12y")));
    // Gaining the focus may already have selected the text, so the count starts again just before
    // Enter.
    edit->selectAll = 0;
    try {
        edit->Press(13);
        FAIL() << "no validation error";
    } catch (const EcxEditValidationError& e) {
        EXPECT_STREQ(e.what(), "Invalid input value. Use escape key to abandon changes");
    }
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(edit->Focused());
    EXPECT_GT(edit->selectAll, 0);
    EXPECT_EQ(edit->text, "12y");
    // A refused value must not count as validated, or a later attempt would let it pass.
    EXPECT_FALSE(edit->Validated());
}

TEST_F(EditControlTest, AnEmptyErrorTextGivesTheSilentAbort) {
    TTestEdit* edit = AddEdit();
    edit->checked.OnValidate = [](TObject*, Variant&, std::string& text, bool& error) {
        error = true;
        // The text parameter holds the error message. Emptied, it leaves nothing to show, so the
        // error becomes EAbort, the exception that is raised without a message.
        text.clear();
    };
    ShowAndFocus(edit);
    edit->UserEditValue(Variant(std::string("x")));
    EXPECT_THROW(edit->ValidateAndPost(true), EAbort);
    // The argument decides how a failure is reported: true raises an exception, false just returns
    // false.
    EXPECT_FALSE(edit->ValidateAndPost(false));
}

TEST_F(EditControlTest, EscapeRestoresTheValueOnEntryOnlyWhenResettableAndIsSwallowed) {
    for (bool resettable : {true, false}) {
        SCOPED_TRACE(resettable ? "resettable" : "not resettable");
        TTestEdit* edit = AddEdit();
        edit->checked.resettable = resettable;
        // Set before the editor gets the focus, this becomes the value on entry to which Escape
        // returns.
        edit->SetEditValue(Variant(std::string("start")));
        ShowAndFocus(edit);
        edit->UserEditValue(Variant(std::string("typed")));
        edit->Press(27);
        EXPECT_EQ(edit->EditValue().ToString(), resettable ? "start" : "typed");
        // After a restore the character that follows the key press comes back as 0. When nothing
        // was restored it passes through, so a host can still act on Escape.
        EXPECT_EQ(edit->Type(27) == 0, resettable) << "the Escape character is swallowed after a restore";
        // Removes the editor before the next round, which adds another one at the same place on
        // the form.
        delete edit;
    }
}

TEST_F(EditControlTest, AnEditValueSetInOnEditingIsIgnored) {
    TTestEdit* edit = AddEdit();
    int editing = 0;
    edit->OnEditing = [&](TObject*, bool& canEdit) {
        ++editing;
        // This runs in the middle of UserEditValue. Were 99 accepted here, it would compete with
        // the value being entered, so the control ignores it and "typed" is what remains.
        edit->SetEditValue(Variant(99));
        canEdit = true;
    };
    edit->UserEditValue(Variant(std::string("typed")));
    EXPECT_GE(editing, 1);
    EXPECT_EQ(edit->EditValue().ToString(), "typed");
    EXPECT_TRUE(edit->EditModified());

    // With the handler now refusing, the new value is dropped and "typed" from the accepted edit
    // stays.
    edit->OnEditing = [](TObject*, bool& canEdit) { canEdit = false; };
    edit->SetModifiedFlag(false);
    edit->UserEditValue(Variant(std::string("refused")));
    EXPECT_EQ(edit->EditValue().ToString(), "typed");
}

TEST_F(EditControlTest, ActivationByKeyPostsTheCharacter) {
    TTestEdit* edit = AddEdit(true);
    edit->SetVisible(false);
    form->Show();
    Application->ProcessMessages();
    // The character is posted to the editor and not handled within the call, which is why the
    // editor is visible but still unmodified on return.
    edit->ActivateByKey(u'a');
    EXPECT_TRUE(edit->Visible());
    EXPECT_FALSE(edit->Modified());
    MSG msg;
    // The queue is read directly, without running the message loop, because the loop would
    // dispatch the message and leave nothing to find.
    ASSERT_TRUE(PeekMessage(&msg, edit->Handle(), WM_CHAR, WM_CHAR, PM_REMOVE));
    EXPECT_EQ(msg.wParam, static_cast<WPARAM>(u'a'));
}

// The host validates a hidden in-place editor that cannot take the focus:
// the invalid entry must fail each time, never pass the second time.
TEST_F(EditControlTest, AHiddenInplaceEditorKeepsFailingValidation) {
    TTestEdit* edit = AddEdit(true);
    edit->SetVisible(false);
    int calls = 0;
    Refuse(edit, &calls);
    edit->UserEditValue(Variant(std::string("bad")));
    // The case depends on this: a hidden editor cannot take the focus back after a failure, so the
    // failure has to be remembered without the help of the focus.
    ASSERT_FALSE(edit->CanFocus());
    EXPECT_THROW(edit->DeactivateInPlace(), EcxEditValidationError);
    EXPECT_THROW(edit->DeactivateInPlace(), EcxEditValidationError);
    EXPECT_FALSE(edit->ValidateAndPost(false));
    // Two deactivations and one silent post give three calls, which shows that each attempt
    // validates again and does not rely on the earlier result.
    EXPECT_EQ(calls, 3);
    EXPECT_FALSE(edit->Validated());
    EXPECT_TRUE(edit->EditModified());
}

}  // namespace
}  // namespace editors::testing
