// The popup editor on the headless screen: a hidden bottom-aligned panel
// shown filling the popup and returned invisible to the bottom of its form,
// a form losing and regaining its border, the circular control refused,
// ClosePopupLater from an event of the hosted control, the control given
// back when the editor is freed, and a parent destroyed while the popup was
// open not returned to.
#include "ui/editors/popup_edit.h"

#include "platform/forms/panel.h"
#include "platform/forms/std_buttons.h"
#include "platform/forms/std_edit.h"
#include "platform/user/message_loop.h"
#include "platform/user/messages.h"
#include "platform/user/keys.h"
#include "platform/user/window.h"
#include "ui/editors/inner_text_edit.h"
#include "ui/editors/tests/drop_down_test_support.h"

namespace editors::testing {
namespace {

using namespace platform;

// Editors made with AddEdit report each close-up into one list. Comparing the whole list, as the
// tests do, shows the reason and also that the close-up came exactly once.
class PopupEditTest : public DropDownTest {
protected:
    // The control may be null, which gives an editor with nothing to show. The handler set here
    // fills the list of reasons; a test that assigns its own OnCloseUp replaces it and records
    // nothing.
    TcxPopupEdit* AddEdit(TControl* control) {
        auto* edit = new TcxPopupEdit(form);
        edit->SetParent(form);
        edit->SetBounds(10, 10, 160, 21);
        edit->Properties()->SetPopupControl(control);
        edit->Properties()->OnCloseUp = [this, edit](TObject*) { reasons.push_back(edit->CloseReason()); };
        return edit;
    }
    // Hidden and aligned to the bottom, the panel differs from its state in the popup in parent,
    // visibility and alignment, so a test can see each of them change and come back.
    TPanel* BottomPanel() {
        auto* panel = new TPanel(form);
        panel->SetParent(form);
        panel->SetBounds(0, 200, 400, 60);
        panel->SetAlign(alBottom);
        panel->SetVisible(false);
        return panel;
    }

    std::vector<int> reasons;
};

// While open, the popup borrows the panel: parent, visibility, alignment and bounds are all
// replaced, and closing has to put back every one of them.
TEST_F(PopupEditTest, AHiddenBottomPanelFillsThePopupAndReturnsInvisible) {
    TPanel* panel = BottomPanel();
    panel->SetCaption("Итоги смены");
    auto* button = new TButton(panel);
    button->SetParent(panel);
    button->SetBounds(8, 8, 75, 25);
    button->SetCaption("Закрыть");
    // Taken before the popup opens, since opening overwrites the bounds with those of the content
    // area.
    const TRect before = panel->BoundsRect();
    TcxPopupEdit* edit = AddEdit(panel);
    edit->Properties()->SetPopupSysPanelStyle(true);
    Focus(edit);
    Press(VK_F4);
    ASSERT_TRUE(edit->DroppedDown());
    EXPECT_EQ(panel->Parent(), edit->PopupWindow());
    EXPECT_TRUE(panel->Visible());
    EXPECT_EQ(panel->Align(), alClient);
    const TRect content = edit->PopupWindow()->ContentRect();
    EXPECT_EQ(panel->BoundsRect(), content);
    EXPECT_TRUE(screen->SaveScreenshot(std::string(EDITORS_TEST_OUTPUT_DIR) + "/popup_edit_open.png"));
    Press(VK_ESCAPE);
    EXPECT_FALSE(edit->DroppedDown());
    EXPECT_EQ(panel->Parent(), form);
    EXPECT_FALSE(panel->Visible());
    EXPECT_EQ(panel->Align(), alBottom);
    EXPECT_EQ(panel->BoundsRect(), before);
    EXPECT_EQ(reasons, std::vector<int>{crCancelled});
}

// The form had no parent before, so after closing it has none again; it does not stay with the
// popup or go to the main form. Closing is done from code here instead of by a key.
TEST_F(PopupEditTest, AFormLosesItsBorderWhileShownAndGetsItBack) {
    auto* hosted = new TForm(form);
    hosted->SetBounds(0, 0, 200, 120);
    hosted->SetBorderStyle(bsSizeable);
    TcxPopupEdit* edit = AddEdit(hosted);
    Focus(edit);
    Press(VK_F4);
    ASSERT_TRUE(edit->DroppedDown());
    EXPECT_EQ(hosted->BorderStyle(), bsNone);
    edit->SetDroppedDown(false);
    EXPECT_EQ(hosted->BorderStyle(), bsSizeable);
    EXPECT_EQ(hosted->Parent(), nullptr);
}

// The editor sits inside the very panel it is told to show. Moving that panel into the editor's
// popup would make it contain itself, so DropDown raises before it changes any parent.
TEST_F(PopupEditTest, ACircularControlIsRefusedAndNothingIsReparented) {
    auto* host = new TPanel(form);
    host->SetParent(form);
    host->SetBounds(0, 0, 300, 100);
    auto* edit = new TcxPopupEdit(form);
    edit->SetParent(host);
    edit->SetBounds(10, 10, 160, 21);
    edit->Properties()->SetPopupControl(host);
    Focus(edit);
    EXPECT_THROW(edit->DropDown(), EcxEditError);
    // Pending messages are handled before the checks, so that an opening merely put off would be
    // noticed too.
    Run();
    EXPECT_FALSE(edit->DroppedDown());
    EXPECT_EQ(host->Parent(), form);
    EXPECT_FALSE(edit->PopupInitialized());
}

// An editor without a control ignores the key quietly; this is not an error like the circular case
// above.
TEST_F(PopupEditTest, WithoutAControlNothingOpens) {
    TcxPopupEdit* edit = AddEdit(nullptr);
    Focus(edit);
    Press(VK_F4);
    EXPECT_FALSE(edit->DroppedDown());
}

TEST_F(PopupEditTest, ClosePopupLaterClosesAfterTheEventReturnsWithItsReason) {
    TPanel* panel = BottomPanel();
    auto* ok = new TButton(panel);
    ok->SetParent(panel);
    ok->SetBounds(5, 5, 60, 24);
    TcxPopupEdit* edit = AddEdit(panel);
    bool openInEvent = false;
    // The popup is still open when the handler reads its state, because the request is only noted.
    // Closing at once would move the panel, and the button with it, to another parent while that
    // button's click is still being handled.
    ok->OnClick = [&](TObject*) {
        edit->ClosePopupLater(crAccepted);
        openInEvent = edit->DroppedDown();
    };
    Focus(edit);
    Press(VK_F4);
    ASSERT_TRUE(edit->DroppedDown());
    ClickAt(ok, {10, 10});
    EXPECT_TRUE(openInEvent);
    EXPECT_FALSE(edit->DroppedDown());
    EXPECT_EQ(reasons, std::vector<int>{crAccepted});
}

// Deleting the editor counts as closing as far as the control is concerned: the panel goes back to
// its parent and is hidden again, although no key or call closed the popup first.
TEST_F(PopupEditTest, FreeingTheEditorWhileOpenGivesTheControlBack) {
    TPanel* panel = BottomPanel();
    TcxPopupEdit* edit = AddEdit(panel);
    Focus(edit);
    Press(VK_F4);
    ASSERT_TRUE(edit->DroppedDown());
    delete edit;
    EXPECT_EQ(panel->Parent(), form);
    EXPECT_FALSE(panel->Visible());
}

// The editor remembers the parent to return the panel to, so it must learn when that parent is
// destroyed, or closing would use a dangling pointer. The panel ends up without a parent and
// invisible.
TEST_F(PopupEditTest, AParentDestroyedWhileOpenIsNotReturnedTo) {
    auto* holder = new TPanel(form);
    holder->SetParent(form);
    holder->SetBounds(0, 150, 300, 100);
    auto* panel = new TPanel(form);
    panel->SetParent(holder);
    panel->SetBounds(0, 0, 200, 80);
    TcxPopupEdit* edit = AddEdit(panel);
    Focus(edit);
    Press(VK_F4);
    ASSERT_TRUE(edit->DroppedDown());
    // The panel is in the popup at this moment, so it outlives its former parent.
    delete holder;
    Press(VK_ESCAPE);
    EXPECT_FALSE(edit->DroppedDown());
    EXPECT_EQ(panel->Parent(), nullptr);
    EXPECT_FALSE(panel->Visible());
}

// A popup that takes the focus gets the key that activated the editor in
// place; with ImmediateDropDown off the key goes to the editor instead.
TEST_F(PopupEditTest, AnActivationKeyGoesToThePopupThatTakesTheFocus) {
    for (bool immediate : {true, false}) {
        SCOPED_TRACE(immediate ? "immediate drop-down" : "no immediate drop-down");
        auto* panel = BottomPanel();
        auto* field = new TEdit(panel);
        field->SetParent(panel);
        field->SetBounds(4, 4, 100, 21);
        auto* edit = new TcxPopupEdit(form, true);
        edit->SetParent(form);
        edit->SetBounds(10, 10, 160, 21);
        // The popup control is the field itself, not the panel it sits on, so the field is what
        // gets moved and focused.
        edit->Properties()->SetPopupControl(field);
        edit->Properties()->SetImmediateDropDown(immediate);
        edit->Properties()->SetImmediatePopup(false);
        form->Show();
        Run();
        // With the immediate drop-down a digit is not an activation key of the editor itself, but
        // Enter is one either way. ActivateByKey('7') then opens the popup and the field gets "7"
        // while the editor stays empty; without it nothing opens and the editor shows "7".
        EXPECT_EQ(edit->IsActivationKey(u'7'), !immediate);
        EXPECT_TRUE(edit->IsActivationKey(VK_RETURN));
        edit->ActivateByKey(u'7');
        Run();
        EXPECT_EQ(edit->DroppedDown(), immediate);
        EXPECT_EQ(field->Text(), immediate ? "7" : "");
        EXPECT_EQ(edit->DisplayText(), immediate ? "" : "7");
        if (edit->DroppedDown()) Press(VK_ESCAPE);
        // The editor goes first, so the field is back on its panel before the panel is deleted.
        delete edit;
        delete panel;
    }
}

// A press on the drop-down button closes the popup without opening it
// again; the next press opens it, also when the close-up hid the editor
// (the press was then swallowed). The owner-click mark tells only about
// the press that closed the last showing.
TEST_F(PopupEditTest, AfterAClosingPressOnTheButtonTheNextPressOpens) {
    struct Case {
        const char* name;
        bool hideOnCloseUp;
    } cases[] = {{"the editor stays", false}, {"the close-up hides the editor", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TcxPopupEdit* edit = AddEdit(BottomPanel());
        Focus(edit);
        const TRect button = edit->DropDownButtonRect();
        const TPoint center{(button.Left + button.Right) / 2, (button.Top + button.Bottom) / 2};
        ClickAt(edit, center);
        ASSERT_TRUE(edit->DroppedDown());
        EXPECT_FALSE(edit->PopupWindow()->OwnerClicked());
        // This replaces the recording handler of AddEdit. It has to be taken off again before the
        // last Escape, or the editor would be hidden by that close-up too.
        if (c.hideOnCloseUp) edit->Properties()->OnCloseUp = [edit](TObject*) { edit->SetVisible(false); };
        // The button is pressed three times at the same point: open, close, open. The mark is
        // false after opening, true after this closing press, false again after reopening, and
        // stays false when Escape closes the popup.
        ClickAt(edit, center);
        EXPECT_FALSE(edit->DroppedDown());
        EXPECT_TRUE(edit->PopupWindow()->OwnerClicked());
        edit->Properties()->OnCloseUp = nullptr;
        edit->SetVisible(true);
        // Showing the editor again is followed by handling the pending messages, so the next press
        // meets a settled window.
        Run();
        ClickAt(edit, center);
        EXPECT_TRUE(edit->DroppedDown()) << "the next press opens";
        EXPECT_FALSE(edit->PopupWindow()->OwnerClicked());
        Press(VK_ESCAPE);
        EXPECT_FALSE(edit->DroppedDown());
        EXPECT_FALSE(edit->PopupWindow()->OwnerClicked()) << "closed by a key";
        delete edit;
    }
}

// No hint over the editor or its text while the popup covers the form.
TEST_F(PopupEditTest, NoHintWhileThePopupIsOpen) {
    TcxPopupEdit* edit = AddEdit(BottomPanel());
    Focus(edit);
    TControl* inner = edit->InnerTextEditControl();
    ASSERT_NE(inner, nullptr);
    // A result of 0 lets the hint be shown and any other value suppresses it. The inner text
    // control is asked as well, because the mouse may rest on it instead of the editor around it.
    EXPECT_EQ(edit->Perform(CM_HINTSHOW, 0, 0), 0);
    EXPECT_EQ(inner->Perform(CM_HINTSHOW, 0, 0), 0);
    Press(VK_F4);
    ASSERT_TRUE(edit->DroppedDown());
    EXPECT_NE(edit->Perform(CM_HINTSHOW, 0, 0), 0);
    EXPECT_NE(inner->Perform(CM_HINTSHOW, 0, 0), 0);
    Press(VK_ESCAPE);
    EXPECT_EQ(edit->Perform(CM_HINTSHOW, 0, 0), 0);
}

}  // namespace
}  // namespace editors::testing
