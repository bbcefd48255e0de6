// The message dialog: its caption, icon and buttons by kind and button set,
// the layout of its row, and answers by mouse and keyboard when shown.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/forms/image_control.h"
#include "platform/forms/label.h"
#include "platform/forms/message_dialog.h"
#include "platform/forms/std_buttons.h"
#include "platform/forms/tests/forms_test_support.h"
#include "platform/user/input.h"
#include "platform/user/keys.h"
#include "platform/user/system.h"

namespace platform::testing {
namespace {

using MessageDialogTest = FormsTest;

// Checks message dialogs in two ways: built but not shown, to read their controls and layout, and
// shown modally, to see which result an answer gives. ButtonsOf gathers the buttons in the order
// of the form's controls, and the layout checks take that order as left to right. For a shown
// dialog, Show installs the answer in the idle handler first, because MessageDlg does not return
// until the dialog has been answered.
std::vector<TButton*> ButtonsOf(TForm* form) {
    std::vector<TButton*> buttons;
    for (int i = 0; i < form->ControlCount(); ++i) {
        if (auto* button = dynamic_cast<TButton*>(form->Controls(i))) buttons.push_back(button);
    }
    return buttons;
}

TEST_F(MessageDialogTest, KindAndButtonSetMakeTheCaptionIconAndRow) {
    // A custom dialog has no caption of its own and takes the application's title, so the title is
    // set before any dialog is built.
    Application->SetTitle("Routes");
    struct Case {
        TMsgDlgType type;
        TMsgDlgButtons buttons;
        std::string caption;
        std::vector<std::string> names;
        std::vector<TModalResult> results;
        std::string defaultButton, cancelButton;
    };
    // The row has a fixed order that does not follow the order of the flags: YesToAll, All,
    // NoToAll comes out as All, NoToAll, YesToAll. A lone OK is both default and cancel button, No
    // cancels when there is no Cancel, and an empty set still gets OK. An empty name in the last
    // two fields means that no button has that role.
    const Case cases[] = {
        {mtWarning, mbYesNoCancel, "Warning", {"Yes", "No", "Cancel"}, {mrYes, mrNo, mrCancel}, "Yes", "Cancel"},
        {mtError, MsgDlgButton(mbOK), "Error", {"OK"}, {mrOk}, "OK", "OK"},
        {mtInformation, mbOKCancel | MsgDlgButton(mbHelp), "Information", {"OK", "Cancel", "Help"},
         {mrOk, mrCancel, mrNone}, "OK", "Cancel"},
        {mtConfirmation, mbYesNo, "Confirmation", {"Yes", "No"}, {mrYes, mrNo}, "Yes", "No"},
        {mtCustom, mbAbortRetryIgnore, "Routes", {"Abort", "Retry", "Ignore"}, {mrAbort, mrRetry, mrIgnore}, "Retry", ""},
        {mtWarning, MsgDlgButton(mbYesToAll) | MsgDlgButton(mbAll) | MsgDlgButton(mbNoToAll), "Warning",
         {"All", "NoToAll", "YesToAll"}, {mrAll, mrNoToAll, mrYesToAll}, "", ""},
        {mtWarning, 0, "Warning", {"OK"}, {mrOk}, "OK", "OK"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        // The caller owns the dialog that CreateMessageDialog returns, so it is freed at the end
        // of each pass.
        std::unique_ptr<TMessageForm> form(CreateMessageDialog("Save the changes?", c.type, c.buttons));
        EXPECT_EQ(form->Caption(), c.caption);
        EXPECT_EQ(form->BorderStyle(), bsDialog);
        EXPECT_EQ(form->FindComponent("Image") != nullptr, c.type != mtCustom);
        auto* message = dynamic_cast<TLabel*>(form->FindComponent("Message"));
        ASSERT_NE(message, nullptr);
        EXPECT_EQ(message->Caption(), "Save the changes?");
        std::vector<std::string> names, defaults, cancels;
        std::vector<TModalResult> results;
        const std::vector<TButton*> buttons = ButtonsOf(form.get());
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            TButton* b = buttons[i];
            names.push_back(b->Name());
            results.push_back(b->ModalResult());
            // Names are gathered in lists so that two default or two cancel buttons would fail the
            // comparison.
            if (b->Default()) defaults.push_back(b->Name());
            if (b->Cancel()) cancels.push_back(b->Name());
            // One row below the message, left to right, inside the dialog.
            EXPECT_GE(b->Top(), message->Top() + message->Height());
            EXPECT_LE(b->Top() + b->Height(), form->ClientHeight());
            EXPECT_EQ(b->Top(), buttons[0]->Top());
            if (i > 0) {
                EXPECT_GT(b->Left(), buttons[i - 1]->Left() + buttons[i - 1]->Width());
            }
        }
        EXPECT_EQ(names, c.names);
        EXPECT_EQ(results, c.results);
        EXPECT_EQ(defaults, c.defaultButton.empty() ? std::vector<std::string>{} : std::vector{c.defaultButton});
        EXPECT_EQ(cancels, c.cancelButton.empty() ? std::vector<std::string>{} : std::vector{c.cancelButton});
        // The row is centred.
        const int leftGap = buttons.front()->Left();
        const int rightGap = form->ClientWidth() - buttons.back()->Left() - buttons.back()->Width();
        // A difference of one pixel comes from halving an odd remainder: 101 spare pixels split
        // into 50 and 51.
        EXPECT_LE(std::abs(leftGap - rightGap), 1);
    }
}

TEST_F(MessageDialogTest, ALongMessageWrapsAtHalfTheScreen) {
    std::string words;
    // Sixty words of five characters, with the space, make 300 characters, meant to be too long
    // for one line at the permitted width.
    for (int i = 0; i < 60; ++i) words += "word ";
    std::unique_ptr<TMessageForm> form(CreateMessageDialog(words, mtInformation, MsgDlgButton(mbOK)));
    auto* message = dynamic_cast<TLabel*>(form->FindComponent("Message"));
    ASSERT_NE(message, nullptr);
    EXPECT_LE(message->Width(), GetSystemMetrics(SM_CXSCREEN) / 2);
    // "Qg" measures the height of one line, so passing this takes more than two lines of text.
    EXPECT_GT(message->Height(), 2 * message->Canvas()->TextHeight("Qg"));
    EXPECT_LE(message->Left() + message->Width(), form->ClientWidth());
}

// Adds a way to answer a modal dialog from inside its own wait, and keeps the place where the
// dialog stood.
class ShownDialogTest : public MessageDialogTest {
protected:
    // Runs `answer` once the dialog waits for input, with the dialog shown.
    TModalResult Show(TMsgDlgButtons buttons, std::function<void(TForm*)> answer) {
        // The handler can be called many times while one dialog is open, so this shared flag
        // limits the answer to a single run.
        auto done = std::make_shared<bool>(false);
        screen->SetIdleHandler([this, answer, done] {
            TForm* dialog = Screen->ActiveForm();
            if (!*done && dialog && dialog->Visible()) {
                *done = true;
                // The bounds are copied while the dialog is open, since the caller checks them
                // after MessageDlg has returned.
                shownAt = dialog->BoundsRect();
                answer(dialog);
            }
            return true;
        });
        const TModalResult result = MessageDlg("Delete the route?", mtConfirmation, buttons, 7);
        // The handler holds this fixture and the answer, so it is removed before either can go out
        // of use.
        screen->SetIdleHandler(nullptr);
        return result;
    }
    TRect shownAt;
};

TEST_F(ShownDialogTest, TheButtonsAndKeysAnswer) {
    struct Case {
        const char* name;
        TMsgDlgButtons buttons;
        std::function<void(TForm*)> answer;
        TModalResult expected;
    };
    auto click = [this](const char* name) {
        // The inner lambda copies the name and this, because it runs after the outer one has
        // returned.
        return [this, name](TForm* dialog) {
            auto* button = static_cast<TButton*>(dialog->FindComponent(name));
            const TPoint p = button->ClientToScreen({5, 5});
            screen->Click(p.X, p.Y);
        };
    };
    auto key = [this](std::uint16_t vk) { return [this, vk](TForm*) { screen->PressKey(vk); }; };
    // Enter presses the default button and Escape the cancel button, which is No when the set has
    // no Cancel.
    const Case cases[] = {
        {"click No", mbYesNoCancel, click("No"), mrNo},
        {"Enter", mbYesNoCancel, key(VK_RETURN), mrYes},
        {"Escape to Cancel", mbYesNoCancel, key(VK_ESCAPE), mrCancel},
        {"Escape to No", mbYesNo, key(VK_ESCAPE), mrNo},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Show(c.buttons, c.answer), c.expected);
        // In the middle of the screen.
        EXPECT_LE(std::abs(shownAt.Left + shownAt.Right - GetSystemMetrics(SM_CXSCREEN)), 1);
        EXPECT_LE(std::abs(shownAt.Top + shownAt.Bottom - GetSystemMetrics(SM_CYSCREEN)), 1);
    }
}

TEST_F(ShownDialogTest, APictureOfTheDialog) {
    auto answer = [this](TForm* dialog) {
        // Waiting messages and painting are finished first, so that the picture shows the complete
        // dialog. Escape then ends it with the Cancel result.
        Pump();
        dialog->Update();
        screen->SaveScreenshot(OutputPath("message_dialog.png"));
        screen->PressKey(VK_ESCAPE);
    };
    EXPECT_EQ(Show(mbYesNoCancel, answer), mrCancel);
}

}  // namespace
}  // namespace platform::testing
