// Buttons, statics and a message box on a real X server (a private Xvfb):
// they reach the screen, which is saved as a PNG.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/user/button.h"
#include "platform/user/input.h"
#include "platform/user/message_box.h"
#include "platform/user/message_loop.h"
#include "platform/user/static_control.h"
#include "platform/backend/tests/x11_screen.h"

namespace platform::testing {
namespace {

constexpr int kWidth = X11Screen::kWidth, kHeight = X11Screen::kHeight;

TEST(X11Controls, ButtonsAndAMessageBoxShowOnTheScreen) {
  X11Screen screen;
  if (screen.Skip()) GTEST_SKIP() << screen.Problem();
  ASSERT_TRUE(screen.Ready()) << screen.Problem();

  HWND frame = CreateWindowEx(0, "STATIC", "", WS_POPUP | WS_VISIBLE, 20, 20, 300, 120, nullptr);
  CreateWindowEx(0, "BUTTON", "&Кнопка", WS_CHILD | WS_VISIBLE | BS_DEFPUSHBUTTON, 10, 10, 100, 25, frame, 1);
  HWND check = CreateWindowEx(0, "BUTTON", "&Флажок", WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX, 10, 45, 150, 20,
                              frame, 2);
  SendMessage(check, BM_SETCHECK, BST_CHECKED);
  CreateWindowEx(0, "STATIC", "Надпись", WS_CHILD | WS_VISIBLE | SS_LEFT, 10, 75, 150, 20, frame, 3);

  // The box waits for input: a timer looks at the screen until the box's
  // face shows, saves it and closes the box.
  static X11Screen* shown;
  static bool seen;
  static int ticks;
  static std::vector<std::uint32_t> shot;
  shown = &screen;
  seen = false;
  ticks = 0;
  std::uintptr_t timer = SetTimer(nullptr, 0, 50, [](HWND, UINT, std::uintptr_t, DWORD) {
    HWND box = GetActiveWindow();
    if (!box || GetClassName(box) != "MessageBoxWindow") return;
    if (++ticks < 4) return;
    RECT r;
    GetWindowRect(GetDlgItem(box, IDOK), &r);
    std::vector<std::uint32_t> pixels = shown->Grab();
    COLORREF face = GetSysColor(COLOR_BTNFACE);
    std::uint32_t want = 0xFF000000u | (GetRValue(face) << 16) | (GetGValue(face) << 8) | GetBValue(face);
    bool faceShows = !pixels.empty() && r.Top + 5 < kHeight && r.Left + 5 < kWidth &&
                     pixels[static_cast<std::size_t>((r.Top + 5) * kWidth + r.Left + 5)] == want;
    if (faceShows || ticks > 100) {
      seen = faceShows;
      shot = pixels;
      PostMessage(box, WM_CLOSE, 0, 0);
    }
  });
  EXPECT_EQ(MessageBox(frame, "Не могу открыть файл", "Ошибка", MB_OK | MB_ICONERROR), IDOK);
  KillTimer(nullptr, timer);
  EXPECT_TRUE(seen);
  ASSERT_EQ(shot.size(), static_cast<std::size_t>(kWidth * kHeight));
  EXPECT_TRUE(X11Screen::Save(shot, std::string(X11_PNG_DIR) + "/x11_controls.png"));
  DestroyWindow(frame);
}

}  // namespace
}  // namespace platform::testing
