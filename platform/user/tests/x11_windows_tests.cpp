// A list box, an MDI frame, a popup menu and the open-file dialog on a real X
// server (a private Xvfb): each reaches the screen, which is saved as a PNG.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/user/backend.h"
#include "platform/user/file_dialog.h"
#include "platform/user/input.h"
#include "platform/user/listbox.h"
#include "platform/user/mdi_client.h"
#include "platform/user/menu.h"
#include "platform/user/message_loop.h"
#include "platform/user/window.h"
#include "platform/backend/tests/x11_screen.h"

namespace platform::testing {
namespace {

// Puts real windows on an X server and checks what the screen holds. The list box and the MDI
// frame are polled by pixel colour through RunUntil, while the menu and the file dialog block in
// their own modal loops, so ModalShot's timer takes the picture from inside them. System colours
// are converted first, because a COLORREF keeps red in its low byte and a grabbed pixel is
// 0xRRGGBB: pure red 0x0000FF becomes 0xFF0000. Each test checks the screen before it creates a
// window and destroys its windows at the end.
std::uint32_t Rgb(COLORREF c) {
  return (static_cast<std::uint32_t>(GetRValue(c)) << 16) | (GetGValue(c) << 8) | GetBValue(c);
}

// The visible top-level window of the class, if there is one.
HWND ShownTopWindow(const char* className) {
  HWND tops[64];
  int n = GetTopLevelWindows(tops, 64);
  for (int i = 0; i < n; ++i)
    if (GetClassName(tops[i]) == className && IsWindowVisible(tops[i])) return tops[i];
  // Null tells the ModalShot timer that the window has not come up yet.
  return nullptr;
}

// Grabs the screen from a timer while a modal loop runs: once the window of
// the class has shown for a few ticks (or after five seconds), the screen
// is kept and the window is told to go.
struct ModalShot {
  // The state is static because a TIMERPROC is a plain function pointer, so the timer's lambda can
  // capture nothing. One shot can run at a time, and Start resets the fields for it.
  static inline X11Screen* screen = nullptr;
  static inline const char* className = nullptr;
  static inline UINT closeMessage = WM_CLOSE;
  // Counts from Start, not from the moment the window appears.
  static inline int ticks = 0;
  static inline bool seen = false;
  // Being non-empty also marks the shot as taken.
  static inline std::vector<std::uint32_t> pixels;

  static std::uintptr_t Start(X11Screen& s, const char* cls, UINT close) {
    screen = &s;
    className = cls;
    closeMessage = close;
    ticks = 0;
    seen = false;
    pixels.clear();
    // A timer without a window is fired by whichever message loop is running, so it still ticks
    // inside a modal call. The caller kills it by the returned id once that call is back.
    return SetTimer(nullptr, 0, 50, [](HWND, UINT, std::uintptr_t, DWORD) {
      HWND shown = ShownTopWindow(className);
      ++ticks;
      // Without a window the wait lasts until tick 100, 100 x 50 ms = 5 s; then the screen is
      // taken as it is and seen stays false.
      if (!pixels.empty() || (!shown && ticks < 100)) return;
      // A window that is up at the first tick waits until the sixth, about 300 ms after Start,
      // which leaves it time to paint.
      if (shown && ticks < 6) return;
      seen = shown != nullptr;
      screen->Backend().Sync();
      pixels = screen->Grab();
      // Posted rather than sent, so the modal loop ends after this callback has returned.
      if (shown) PostMessage(shown, closeMessage, 0, 0);
    });
  }
};

TEST(X11Windows, AListBoxWithASelectionShows) {
  X11Screen screen;
  if (screen.Skip()) GTEST_SKIP() << screen.Problem();
  ASSERT_TRUE(screen.Ready()) << screen.Problem();
  HWND frame = CreateWindowEx(0, "STATIC", "Остановки", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 20, 20, 300, 220, nullptr);
  HWND list = CreateWindowEx(WS_EX_CLIENTEDGE, "LISTBOX", "", WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_NOTIFY, 10,
                             10, 260, 150, frame, 1);
  for (const char* stop : {"Автовокзал", "Центральная площадь", "Улица Ленина", "Рынок", "Больница", "Школа №5",
                           "Парк", "Завод", "Микрорайон", "Конечная"})
    SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(stop));
  // Without LBS_SORT the strings keep the order they were added in, so index 2 is the third stop.
  SendMessage(list, LB_SETCURSEL, 2);
  RECT item;
  SendMessage(list, LB_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&item));
  // Near the right end and one pixel below the top the row has no letters, so the pixel is plain
  // highlight.
  POINT at{item.Right - 4, item.Top + 1};
  ClientToScreen(list, &at);
  std::uint32_t highlight = Rgb(GetSysColor(COLOR_HIGHLIGHT));
  EXPECT_TRUE(screen.RunUntil([&] { return screen.PixelAt(at.X, at.Y) == highlight; }));
  EXPECT_TRUE(X11Screen::Save(screen.Grab(), std::string(X11_PNG_DIR) + "/x11_listbox.png"));
  DestroyWindow(frame);
}

// Null while the frame is being created, though FrameProc already passes it on for the frame's
// first messages.
HWND theClient;

LRESULT FrameProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return DefFrameProc(hwnd, theClient, msg, wParam, lParam);
}

TEST(X11Windows, AnMdiFrameWithCascadedChildrenShows) {
  X11Screen screen;
  if (screen.Skip()) GTEST_SKIP() << screen.Problem();
  ASSERT_TRUE(screen.Ready()) << screen.Problem();
  WNDCLASS wc;
  wc.lpfnWndProc = &FrameProc;
  wc.lpszClassName = "X11MdiFrame";
  RegisterClass(wc);
  wc.lpfnWndProc = &DefMDIChildProc;
  // A system colour stands for a brush as its index plus one, so that index 0 is not taken for a
  // null brush.
  wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<std::uintptr_t>(COLOR_WINDOW + 1));
  wc.lpszClassName = "X11MdiDoc";
  RegisterClass(wc);
  HWND frame = CreateWindowEx(0, "X11MdiFrame", "Маршруты", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 10, 10, 560,
                              400, nullptr);
  CLIENTCREATESTRUCT ccs;
  RECT fc;
  GetClientRect(frame, &fc);
  theClient = CreateWindowEx(WS_EX_CLIENTEDGE, "MDICLIENT", "", WS_CHILD | WS_CLIPCHILDREN | WS_VISIBLE, 0, 0,
                             fc.Right, fc.Bottom, frame, 1, nullptr, &ccs);
  ShowWindow(frame, SW_SHOW);
  HWND last = nullptr;
  for (const char* title : {"Маршрут 1", "Маршрут 2", "Маршрут 3"})
    last = CreateMDIWindow("X11MdiDoc", title, WS_VISIBLE | WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT, 300,
                           200, theClient, nullptr, 0);
  SendMessage(theClient, WM_MDICASCADE, 0, 0);
  // The caption check below needs the last child to be the active one after the cascade.
  ASSERT_EQ(reinterpret_cast<HWND>(SendMessage(theClient, WM_MDIGETACTIVE, 0, 0)), last);
  // The active child's caption shows in the active caption colour.
  RECT r;
  GetWindowRect(last, &r);
  std::uint32_t caption = Rgb(GetSysColor(COLOR_ACTIVECAPTION));
  EXPECT_TRUE(screen.RunUntil([&] { return screen.PixelAt(r.Left + 6, r.Top + 6) == caption; }));
  EXPECT_TRUE(X11Screen::Save(screen.Grab(), std::string(X11_PNG_DIR) + "/x11_mdi.png"));
  DestroyWindow(frame);
  theClient = nullptr;
  // A class can be unregistered only when its last window is gone, hence after DestroyWindow.
  UnregisterClass("X11MdiDoc");
  UnregisterClass("X11MdiFrame");
}

TEST(X11Windows, APopupMenuShowsWhileItIsTracked) {
  X11Screen screen;
  if (screen.Skip()) GTEST_SKIP() << screen.Problem();
  ASSERT_TRUE(screen.Ready()) << screen.Problem();
  HWND owner = CreateWindowEx(0, "STATIC", "Правка", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 20, 20, 400, 300, nullptr);
  // The server hands out the focus in its own time, so the menu waits for the owner to be active.
  ASSERT_TRUE(screen.RunUntil([&] { return GetActiveWindow() == owner; }));
  HMENU menu = CreatePopupMenu();
  AppendMenu(menu, MF_STRING, 1, "&Открыть...\tCtrl+O");
  AppendMenu(menu, MF_STRING | MF_CHECKED, 2, "&Сохранить");
  AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
  AppendMenu(menu, MF_STRING | MF_GRAYED, 3, "&Удалить");
  // Started before the call below, which does not return until the menu is dismissed.
  std::uintptr_t timer = ModalShot::Start(screen, "#32768", WM_CANCELMODE);
  // With TPM_RETURNCMD the result is the chosen command; 0 means that none was chosen.
  EXPECT_EQ(TrackPopupMenu(menu, TPM_RETURNCMD, 60, 60, 0, owner, nullptr), 0);
  KillTimer(nullptr, timer);
  EXPECT_TRUE(ModalShot::seen);
  EXPECT_TRUE(X11Screen::Save(ModalShot::pixels, std::string(X11_PNG_DIR) + "/x11_menu.png"));
  DestroyMenu(menu);
  DestroyWindow(owner);
}

TEST(X11Windows, TheOpenDialogShowsAFolder) {
  X11Screen screen;
  if (screen.Skip()) GTEST_SKIP() << screen.Problem();
  ASSERT_TRUE(screen.Ready()) << screen.Problem();
  std::filesystem::path folder = std::filesystem::path(X11_PNG_DIR) / "x11_dialog_folder";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder / "Архив");
  for (const char* name : {"Маршрут 12.mrs", "Маршрут 7.mrs", "Пригород.mrs"}) std::ofstream(folder / name) << "x";
  HWND owner = CreateWindowEx(0, "STATIC", "Маршруты", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 600, 460, nullptr);
  char file[260] = "";
  std::string dir = folder.string();
  OPENFILENAME ofn;
  ofn.hwndOwner = owner;
  // Pairs of description and pattern, each ending in a NUL; the literal's own terminator adds the
  // empty string that ends the list.
  ofn.lpstrFilter = "Маршруты (*.mrs)\0*.mrs\0Все файлы (*.*)\0*.*\0";
  ofn.lpstrFile = file;
  ofn.nMaxFile = sizeof file;
  ofn.lpstrInitialDir = dir.c_str();
  ofn.lpstrTitle = "Открыть маршрут";
  std::uintptr_t timer = ModalShot::Start(screen, "FileDialogWindow", WM_CLOSE);
  EXPECT_FALSE(GetOpenFileName(&ofn));
  KillTimer(nullptr, timer);
  EXPECT_TRUE(ModalShot::seen);
  EXPECT_TRUE(X11Screen::Save(ModalShot::pixels, std::string(X11_PNG_DIR) + "/x11_file_dialog.png"));
  DestroyWindow(owner);
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace platform::testing
