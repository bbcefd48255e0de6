// The program's message box: caption, icon and buttons by kind and set, the
// default and Escape buttons, the layout's width rules, what Ctrl+C copies,
// and a picture of every kind.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "app/message_dialog.h"
#include "app/tests/app_fixture.h"
#include "platform/forms/application.h"
#include "platform/forms/label.h"
#include "platform/forms/screen.h"
#include "platform/user/clipboard.h"
#include "platform/user/keys.h"
#include "platform/user/system.h"
#include "ui/controls/buttons/button.h"

namespace app_test {
namespace {

using namespace platform;

// Only the form's direct children are looked at, in Controls order; the cast drops the label and
// the image. The callers read that order as the row from left to right: the captions are compared
// in sequence, and the width test takes front() and back() as the two ends.
std::vector<controls::TcxButton*> ButtonsOf(TForm* form) {
    std::vector<controls::TcxButton*> buttons;
    for (int i = 0; i < form->ControlCount(); ++i)
        if (auto* button = dynamic_cast<controls::TcxButton*>(form->Controls(i))) buttons.push_back(button);
    return buttons;
}

class MessageBoxTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        StartWithFrame();
    }
};

TEST_F(MessageBoxTest, KindAndButtonsMakeCaptionIconRowAndTheKeysAnswers) {
    struct Case {
        TMsgDlgType kind;
        TMsgDlgButtons buttons;
        std::string caption;
        std::vector<std::string> captions;
        // These are component names, not captions, so "Yes" stands for the button shown as "&Да".
        // An empty name means that no button may carry the flag.
        std::string defaultButton, cancelButton;
        // mrNone means that the key has no button to answer it, and the loop below then does not
        // play that key.
        TModalResult onEnter, onEscape;
    };
    // Escape falls to Cancel where the set has one, to No in mbYesNo, and to a lone OK, which is
    // then default and cancel at once. Abort, Retry, Ignore has a default but nothing for Escape;
    // the last set has neither.
    const Case cases[] = {
        {mtConfirmation, mbYesNoCancel, "Подтверждение", {"&Да", "&Нет", "Отмена"}, "Yes", "Cancel", mrYes, mrCancel},
        {mtConfirmation, mbYesNo, "Подтверждение", {"&Да", "&Нет"}, "Yes", "No", mrYes, mrNo},
        {mtError, MsgDlgButton(mbOK), "Ошибка", {"OK"}, "OK", "OK", mrOk, mrOk},
        {mtInformation, MsgDlgButton(mbOK), "Информация", {"OK"}, "OK", "OK", mrOk, mrOk},
        {mtWarning, mbOKCancel | MsgDlgButton(mbHelp), "Предупреждение", {"OK", "Отмена", "&Помощь"}, "OK", "Cancel",
         mrOk, mrCancel},
        {mtCustom, mbAbortRetryIgnore, "Trevanto", {"&Abort", "&Retry", "&Ignore"}, "Retry", "", mrRetry, mrNone},
        {mtWarning, MsgDlgButton(mbAll) | MsgDlgButton(mbNoToAll) | MsgDlgButton(mbYesToAll), "Предупреждение",
         {"&All", "N&o to All", "Yes to &All"}, "", "", mrNone, mrNone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption + " " + std::to_string(c.buttons));
        std::unique_ptr<app::TMessageForm> form(app::CreateMessageDialog("Удалить маршрут?", c.kind, c.buttons));
        EXPECT_EQ(form->Caption(), c.caption);
        EXPECT_EQ(form->FindComponent("Image") != nullptr, c.kind != mtCustom);
        ASSERT_NE(form->Message, nullptr);
        EXPECT_EQ(form->Message->Caption(), "Удалить маршрут?");
        // The names are gathered in lists rather than kept as one value, so a second default or
        // cancel button fails the comparison too.
        std::vector<std::string> captions, defaults, cancels;
        for (controls::TcxButton* b : ButtonsOf(form.get())) {
            captions.push_back(b->Caption());
            EXPECT_FALSE(b->UseSystemPaint());
            if (b->Default()) defaults.push_back(b->Name());
            if (b->Cancel()) cancels.push_back(b->Name());
        }
        EXPECT_EQ(captions, c.captions);
        // An empty name has to become an empty list; a list holding one empty string would never
        // match a form without a default button.
        EXPECT_EQ(defaults, c.defaultButton.empty() ? std::vector<std::string>{} : std::vector{c.defaultButton});
        EXPECT_EQ(cancels, c.cancelButton.empty() ? std::vector<std::string>{} : std::vector{c.cancelButton});
        // The inspected form is freed before ShowMessageDlg makes another box with the same
        // caption for the keys to answer.
        form.reset();
        if (c.onEnter != mrNone) {
            TModalResult result = mrNone;
            Play({Keys(c.caption, {VK_RETURN})},
                 [&] { result = app::ShowMessageDlg("Удалить маршрут?", c.kind, c.buttons, 0); });
            EXPECT_EQ(result, c.onEnter);
        }
        if (c.onEscape != mrNone) {
            TModalResult result = mrNone;
            Play({Keys(c.caption, {VK_ESCAPE})},
                 [&] { result = app::ShowMessageDlg("Удалить маршрут?", c.kind, c.buttons, 0); });
            EXPECT_EQ(result, c.onEscape);
        }
    }
}

TEST_F(MessageBoxTest, LongTextWrapsAtHalfTheScreenAndOneWordIsAsWideAsTheButtons) {
    std::string words;
    // Sixty short words with spaces between them, so the text can wrap at word ends.
    for (int i = 0; i < 60; ++i) words += "маршрут ";
    std::unique_ptr<app::TMessageForm> wide(app::CreateMessageDialog(words, mtError, MsgDlgButton(mbOK)));
    EXPECT_LE(wide->Message->Width(), GetSystemMetrics(SM_CXSCREEN) / 2);
    // Wrapping at words leaves a line somewhat short of the limit, hence the slack of 60 pixels
    // below half the screen.
    EXPECT_GT(wide->Message->Width(), GetSystemMetrics(SM_CXSCREEN) / 2 - 60);
    EXPECT_GT(wide->Message->Height(), 3 * wide->Message->Canvas()->TextHeight("Яg"));
    EXPECT_LE(wide->Message->Left() + wide->Message->Width(), wide->ClientWidth());

    // No icon: the row of three buttons and the margins make the width.
    std::unique_ptr<app::TMessageForm> narrow(app::CreateMessageDialog("Да", mtCustom, mbYesNoCancel));
    const std::vector<controls::TcxButton*> buttons = ButtonsOf(narrow.get());
    // front(), back() and the indexes below need all three buttons, so the test stops here without
    // them.
    ASSERT_EQ(buttons.size(), 3u);
    const int margin = buttons.front()->Left();
    // The left margin is taken off the right edge of the last button. With buttons 75 wide at 10,
    // 90 and 170, the row is 170 + 75 - 10 = 235 and the client width 235 + 2 * 10 = 255.
    const int row = buttons.back()->Left() + buttons.back()->Width() - margin;
    EXPECT_EQ(narrow->ClientWidth(), row + 2 * margin);
    // "&Да" and "Отмена" differ in length, yet their buttons share one width.
    EXPECT_EQ(buttons[0]->Width(), buttons[2]->Width());
}

// A file name longer than a line, as a failed save names it, is broken
// between characters: the box and its button stay on the screen and the
// message is whole.
TEST_F(MessageBoxTest, AFileNameLongerThanALineIsBrokenAndTheButtonStaysOnTheScreen) {
    // The middle line is 309 characters without a space, so wrapping at words alone cannot shorten
    // it.
    const std::string text = "Не могу сохранить файл\n/tmp/" + std::string(300, 'z') + ".mrc\nслишком длинное имя";
    // Both start empty and are filled while the box is open, to be checked after Play.
    TRect box{}, button{};
    std::string shown;
    Play({[&] {
              if (ActiveCaption() != "Ошибка") return false;
              auto* form = dynamic_cast<app::TMessageForm*>(Screen->ActiveForm());
              if (!form) return false;
              box = form->BoundsRect();
              const std::vector<controls::TcxButton*> buttons = ButtonsOf(form);
              if (buttons.size() == 1) {
                  // Left and Top are relative to the parent; the button's own corner is converted
                  // so that its edges can be compared with the screen's.
                  const TPoint at = buttons[0]->ClientToScreen({0, 0});
                  button = Bounds(at.X, at.Y, buttons[0]->Width(), buttons[0]->Height());
              }
              shown = form->Message->Caption();
              Screenshot("message_box_long_name.png");
              return true;
          },
          Keys("Ошибка", {VK_RETURN})},
         [&] { app::ShowError(text); });
    EXPECT_LE(box.Width(), GetSystemMetrics(SM_CXSCREEN) / 2 + 100);
    EXPECT_GE(button.Left, 0);
    EXPECT_LE(button.Right, GetSystemMetrics(SM_CXSCREEN));
    // An unfilled rectangle would pass the two edge checks above; this one fails if the step did
    // not find exactly one button.
    EXPECT_GT(button.Width(), 0);
    // The breaks belong to the drawing only: the caption keeps the text with just its own two
    // newlines.
    EXPECT_EQ(shown, text);
}

TEST_F(MessageBoxTest, CtrlCCopiesCaptionMessageAndButtons) {
    Play({[this] {
              if (ActiveCaption() != "Ошибка") return false;
              // Control is held around the C and released before the next step presses Enter.
              screen->KeyDown(VK_CONTROL);
              screen->PressKey('C');
              screen->KeyUp(VK_CONTROL);
              return true;
          },
          Keys("Ошибка", {VK_RETURN})},
         [] { app::ShowError("Не могу открыть файл"); });
    std::string text;
    ASSERT_TRUE(GetClipboardText(&text));
    const std::string divider = "---------------------------\r\n";
    // Line ends are brought to CR LF before comparing. The divider stands four times, around and
    // between the three parts, and the button caption is followed by three spaces.
    EXPECT_EQ(ClipboardTextToCrLf(text), divider + "Ошибка\r\n" + divider + "Не могу открыть файл\r\n" + divider +
                                             "OK   \r\n" + divider);
    EXPECT_GE(screen->beeps(), 1);
}

TEST_F(MessageBoxTest, PicturesOfEveryKind) {
    struct Case {
        TMsgDlgType kind;
        TMsgDlgButtons buttons;
        const char* caption;
        const char* png;
    };
    const Case cases[] = {
        {mtError, MsgDlgButton(mbOK), "Ошибка", "box_error.png"},
        {mtInformation, MsgDlgButton(mbOK), "Информация", "box_information.png"},
        {mtConfirmation, mbYesNoCancel, "Подтверждение", "box_confirmation.png"},
        {mtWarning, mbYesNo, "Предупреждение", "box_warning.png"},
        {mtCustom, MsgDlgButton(mbOK), "Trevanto", "box_custom.png"},
    };
    // Escape closes each box, so every set listed needs a button that answers it;
    // mbAbortRetryIgnore, for one, has none.
    for (const Case& c : cases)
        Play({Shot(c.caption, c.png), Keys(c.caption, {VK_ESCAPE})}, [&] {
            app::ShowMessageDlg("Маршрут был изменен. Сохранить маршрут?", c.kind, c.buttons, 0);
        });
}

}  // namespace
}  // namespace app_test
