// Message box tests: the answer for each set of buttons and each key or
// click, the owner disabled while the box is open and active again after,
// the box ending with its owner or on WM_QUIT, accelerators typed on the
// Russian layout, wrapping, placement and the pictures of two boxes.
#include <functional>
#include <string>

#include "platform/user/button.h"
#include "platform/user/keys.h"
#include "platform/user/message_box.h"
#include "platform/user/system.h"
#include "platform/user/tests/test_support.h"
#include "platform/user/ui_text.h"

namespace platform::testing {
namespace {

// One thing the user does while the box waits; the box is passed in.
using Step = std::function<void(HeadlessBackend&, HWND)>;

Step Key(UINT vk) {
  return [vk](HeadlessBackend& s, HWND) { s.PressKey(vk); };
}
Step WithKey(UINT modifier, UINT vk) {
  return [modifier, vk](HeadlessBackend& s, HWND) {
    s.KeyDown(modifier);
    s.PressKey(vk);
    s.KeyUp(modifier);
  };
}
Step Type(const char* utf8) {
  return [utf8](HeadlessBackend& s, HWND) { EXPECT_TRUE(s.TypeText(utf8)); };
}
Step AltType(const char* utf8) {
  return [utf8](HeadlessBackend& s, HWND) {
    s.KeyDown(VK_MENU);
    EXPECT_TRUE(s.TypeText(utf8));
    s.KeyUp(VK_MENU);
  };
}
Step ClickOn(int id) {
  return [id](HeadlessBackend& s, HWND box) {
    RECT r;
    GetWindowRect(GetDlgItem(box, id), &r);
    s.Click((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
  };
}

std::string PngPath(const char* name) { return std::string(BUTTON_PNG_DIR) + "/" + name + ".png"; }

class MessageBoxTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    owner = Make("O", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 80, 500, 400);
    screen->ActivateApplication(owner);
    Pump();
  }

  // Shows a box and plays the steps, one each time the box waits for input;
  // a box still open after the last step is ended by WM_QUIT.
  int Run(UINT type, std::vector<Step> steps, const char* text = "Текст",
          std::function<void(HWND)> whileOpen = nullptr) {
    std::size_t next = 0;
    box = nullptr;
    screen->SetIdleHandler([&] {
      if (!box) {
        box = GetActiveWindow();
        ownerEnabledWhileOpen = IsWindowEnabled(owner);
        if (whileOpen) whileOpen(box);
      }
      if (next < steps.size()) {
        steps[next++](*screen, box);
      } else {
        leftOpen = true;
        PostQuitMessage(99);
      }
      return true;
    });
    int result = MessageBox(owner, text, "Заголовок", type);
    screen->SetIdleHandler(nullptr);
    MSG msg;
    quitAfter = PeekMessage(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) ? static_cast<int>(msg.wParam) : -1;
    // Key releases still queued belong to this box's keys.
    Pump();
    return result;
  }

  HWND owner = nullptr;
  HWND box = nullptr;
  bool ownerEnabledWhileOpen = true;
  bool leftOpen = false;
  int quitAfter = -1;
};

TEST_F(MessageBoxTest, EachKeyOrClickGivesTheAnswerOfItsButton) {
  struct Case {
    const char* name;
    UINT type;
    std::vector<Step> steps;
    int answer;
  };
  std::vector<Case> cases = {
      {"OK by Enter", MB_OK, {Key(VK_RETURN)}, IDOK},
      {"OK by Escape", MB_OK, {Key(VK_ESCAPE)}, IDOK},
      {"OK/Cancel by Enter", MB_OKCANCEL, {Key(VK_RETURN)}, IDOK},
      {"OK/Cancel by Escape", MB_OKCANCEL, {Key(VK_ESCAPE)}, IDCANCEL},
      {"second default", MB_OKCANCEL | MB_DEFBUTTON2, {Key(VK_RETURN)}, IDCANCEL},
      {"Tab then Enter", MB_OKCANCEL, {Key(VK_TAB), Key(VK_RETURN)}, IDCANCEL},
      {"Tab goes round", MB_OKCANCEL, {Key(VK_TAB), Key(VK_TAB), Key(VK_RETURN)}, IDOK},
      {"Right arrow", MB_OKCANCEL, {Key(VK_RIGHT), Key(VK_RETURN)}, IDCANCEL},
      {"Yes by Enter", MB_YESNO, {Key(VK_RETURN)}, IDYES},
      {"No by default", MB_YESNO | MB_DEFBUTTON2, {Key(VK_RETURN)}, IDNO},
      {"Escape ignored without Cancel", MB_YESNO, {Key(VK_ESCAPE), Key(VK_RETURN)}, IDYES},
      {"Shift+Tab", MB_YESNO, {WithKey(VK_SHIFT, VK_TAB), Key(VK_RETURN)}, IDNO},
      {"Left arrow goes round", MB_YESNO, {Key(VK_LEFT), Key(VK_SPACE)}, IDNO},
      {"Space on the focused button", MB_YESNO, {Key(VK_TAB), Key(VK_SPACE)}, IDNO},
      {"Yes/No/Cancel by Escape", MB_YESNOCANCEL, {Key(VK_ESCAPE)}, IDCANCEL},
      {"click", MB_YESNO, {ClickOn(IDNO)}, IDNO},
      {"close box without Cancel", MB_YESNO,
       {[](HeadlessBackend&, HWND b) { PostMessage(b, WM_SYSCOMMAND, SC_CLOSE, 0); }, Key(VK_RETURN)},
       IDYES},
      {"close box with Cancel", MB_OKCANCEL,
       {[](HeadlessBackend&, HWND b) { PostMessage(b, WM_SYSCOMMAND, SC_CLOSE, 0); }}, IDCANCEL},
      {"retry", MB_RETRYCANCEL, {Key(VK_RETURN)}, IDRETRY},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    leftOpen = false;
    EXPECT_EQ(Run(c.type, c.steps), c.answer);
    EXPECT_FALSE(leftOpen);
  }
}

TEST_F(MessageBoxTest, AcceleratorsMatchTheCaptionsThroughTheRussianLayout) {
  SetUiLanguage(UiLanguage::Russian);  // "&Да" and "&Нет"
  struct Case {
    const char* name;
    KeyboardLayout layout;
    std::vector<Step> steps;
    int answer;
  };
  std::vector<Case> cases = {
      {"д", KeyboardLayout::Russian, {Type("д")}, IDYES},
      {"Н", KeyboardLayout::Russian, {Type("Н")}, IDNO},
      {"Alt+н", KeyboardLayout::Russian, {AltType("н")}, IDNO},
      {"Latin l is no mnemonic", KeyboardLayout::UsEnglish, {Type("l"), Key(VK_TAB), Key(VK_RETURN)}, IDNO},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetKeyboardLayout(c.layout);
    leftOpen = false;
    EXPECT_EQ(Run(MB_YESNO | MB_ICONQUESTION, c.steps), c.answer);
    EXPECT_FALSE(leftOpen);
  }
}

TEST_F(MessageBoxTest, ButtonsSpeakTheChosenLanguage) {
  struct Case {
    UiLanguage language;
    UINT type;
    std::vector<std::string> captions;
  };
  const UiLanguage en = UiLanguage::English, ru = UiLanguage::Russian;
  const Case cases[] = {
      {en, MB_YESNOCANCEL, {"&Yes", "&No", "Cancel"}},
      {en, MB_OKCANCEL, {"OK", "Cancel"}},
      {en, MB_RETRYCANCEL, {"&Retry", "Cancel"}},
      {ru, MB_YESNOCANCEL, {"&Да", "&Нет", "Отмена"}},
      {ru, MB_OKCANCEL, {"OK", "Отмена"}},
      {ru, MB_RETRYCANCEL, {"&Повтор", "Отмена"}},
  };
  for (const Case& c : cases) {
    SetUiLanguage(c.language);
    std::vector<std::string> shown;
    Run(c.type, {Key(VK_ESCAPE)}, "Текст", [&](HWND b) {
      for (HWND child = GetWindow(b, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if (GetClassName(child) == "BUTTON") shown.push_back(GetWindowText(child));
    });
    EXPECT_EQ(shown, c.captions) << static_cast<int>(c.language) << " " << c.type;
  }
}

TEST_F(MessageBoxTest, OwnerIsDisabledWhileOpenAndActiveAgainAfter) {
  int beeps = screen->beeps();
  RECT boxRect{};
  HWND boxOwner = nullptr;
  EXPECT_EQ(Run(MB_OK | MB_ICONERROR, {Key(VK_RETURN)}, "Ошибка",
                [&](HWND b) {
                  GetWindowRect(b, &boxRect);
                  boxOwner = GetWindow(b, GW_OWNER);
                }),
            IDOK);
  EXPECT_FALSE(ownerEnabledWhileOpen);
  EXPECT_EQ(boxOwner, owner);
  EXPECT_FALSE(IsWindow(box));
  EXPECT_TRUE(IsWindowEnabled(owner));
  EXPECT_EQ(GetActiveWindow(), owner);
  EXPECT_EQ(screen->beeps(), beeps + 1);
  // The box was centred on its owner.
  RECT ownerRect;
  GetWindowRect(owner, &ownerRect);
  EXPECT_NEAR(boxRect.Left + boxRect.Right, ownerRect.Left + ownerRect.Right, 1);
  EXPECT_NEAR(boxRect.Top + boxRect.Bottom, ownerRect.Top + ownerRect.Bottom, 1);
  // An owner disabled before (by an outer modal window) stays so, and a
  // hidden owner leaves the box in the middle of the screen.
  EnableWindow(owner, false);
  ShowWindow(owner, SW_HIDE);
  EXPECT_EQ(Run(MB_OK, {Key(VK_RETURN)}, "Текст", [&](HWND b) { GetWindowRect(b, &boxRect); }), IDOK);
  EXPECT_FALSE(IsWindowEnabled(owner));
  EXPECT_NEAR(boxRect.Left + boxRect.Right, GetSystemMetrics(SM_CXSCREEN), 1);
}

TEST_F(MessageBoxTest, BoxEndsWithoutAnswerWhenItsOwnerDiesOrTheProgramQuits) {
  EXPECT_EQ(Run(MB_YESNO, {[this](HeadlessBackend&, HWND) { DestroyWindow(owner); }}), 0);
  EXPECT_FALSE(leftOpen);
  EXPECT_FALSE(IsWindow(box));
  // WM_QUIT ends the box and is posted again for the caller's loop.
  owner = Make("O2", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 80, 500, 400);
  EXPECT_EQ(Run(MB_OKCANCEL, {[](HeadlessBackend&, HWND) { PostQuitMessage(5); }}), 0);
  EXPECT_EQ(quitAfter, 5);
  EXPECT_FALSE(IsWindow(box));
  EXPECT_TRUE(IsWindowEnabled(owner));
  EXPECT_EQ(MessageBox(reinterpret_cast<HWND>(std::uintptr_t{0x1234}), "x", "y", MB_OK), 0);
}

TEST_F(MessageBoxTest, LongTextWrapsWithinHalfTheScreenAndPicturesShowTheBoxes) {
  const char* longText =
      "Маршрут был изменён. Все несохранённые изменения будут потеряны, если закрыть окно "
      "без сохранения. Сохранить изменения перед закрытием?";
  RECT boxRect{}, textRect{};
  int answer = Run(MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2, {Key(VK_RETURN)}, longText, [&](HWND b) {
    GetWindowRect(b, &boxRect);
    GetClientRect(GetDlgItem(b, 0xFFFF), &textRect);
    EXPECT_TRUE(screen->SaveWindowScreenshot(b, PngPath("message_box_exclamation")));
  });
  EXPECT_EQ(answer, IDNO);
  EXPECT_LE(boxRect.Width(), GetSystemMetrics(SM_CXSCREEN) / 2 + 100);
  // The text wraps: its rows take more than one line of the message font.
  NONCLIENTMETRICS metrics{};
  SystemParametersInfo(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
  EXPECT_GT(textRect.Height(), -metrics.lfMessageFont.lfHeight * 3 / 2);
  EXPECT_EQ(Run(MB_OK | MB_ICONERROR, {Key(VK_RETURN)}, "Не могу открыть файл", [&](HWND b) {
              EXPECT_TRUE(screen->SaveWindowScreenshot(b, PngPath("message_box_error")));
            }),
            IDOK);
  EXPECT_EQ(Run(MB_OKCANCEL | MB_ICONINFORMATION, {Key(VK_RETURN)}, "Маршруты успешно удалены",
                [&](HWND b) { EXPECT_TRUE(screen->SaveWindowScreenshot(b, PngPath("message_box_information"))); }),
            IDOK);
  EXPECT_EQ(Run(MB_YESNOCANCEL | MB_ICONQUESTION, {Key(VK_RETURN)}, "Сохранить маршрут?",
                [&](HWND b) { EXPECT_TRUE(screen->SaveWindowScreenshot(b, PngPath("message_box_question"))); }),
            IDYES);
}

// A file name longer than a line, as a file dialog names a file it cannot
// find, is broken between characters: the box and its button stay on the
// screen, and the name is shown whole.
TEST_F(MessageBoxTest, AWordLongerThanALineIsBrokenAndTheButtonStaysOnTheScreen) {
  const std::string name = std::string(400, 'y') + ".mrc";
  const std::string text = name + "\nФайл не найден. Проверьте правильность имени файла.";
  RECT boxRect{}, buttonRect{}, textRect{};
  std::string shown;
  EXPECT_EQ(Run(MB_OK | MB_ICONWARNING, {Key(VK_RETURN)}, text.c_str(),
                [&](HWND b) {
                  GetWindowRect(b, &boxRect);
                  GetWindowRect(GetDlgItem(b, IDOK), &buttonRect);
                  GetClientRect(GetDlgItem(b, 0xFFFF), &textRect);
                  shown = GetWindowText(GetDlgItem(b, 0xFFFF));
                  EXPECT_TRUE(screen->SaveWindowScreenshot(b, PngPath("message_box_long_name")));
                }),
            IDOK);
  EXPECT_LE(boxRect.Width(), GetSystemMetrics(SM_CXSCREEN) / 2 + 100);
  EXPECT_GE(buttonRect.Left, 0);
  EXPECT_LE(buttonRect.Right, GetSystemMetrics(SM_CXSCREEN));
  EXPECT_EQ(shown, text);
  // The name takes several lines of the message font.
  NONCLIENTMETRICS metrics{};
  SystemParametersInfo(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
  EXPECT_GT(textRect.Height(), -metrics.lfMessageFont.lfHeight * 4);
}

}  // namespace
}  // namespace platform::testing
