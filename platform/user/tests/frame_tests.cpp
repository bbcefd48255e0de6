// The classic window frame: the caption's gradient, bold title, small icon
// and boxes, read back pixel by pixel and saved as PNG screenshots (in the
// test's working directory), and the caption boxes' tracking.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/gdi/text.h"
#include "platform/user/cursor.h"
#include "platform/user/paint.h"
#include "platform/user/system.h"
#include "platform/user/tests/test_support.h"

namespace platform::testing {
namespace {

using Strings = std::vector<std::string>;

class FrameTest : public WindowTest {
 protected:
  // Windows of a recording class that erases in the window colour, so the
  // screenshots show a plain client area.
  void SetUp() override {
    WindowTest::SetUp();
    WNDCLASS wc;
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = &WindowTest::CALLBACK_Proc;
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<std::uintptr_t>(COLOR_WINDOW + 1));
    wc.lpszClassName = "FrameRecorder";
    RegisterClass(wc);
  }
  void TearDown() override {
    SetSystemParameter(SPI_GETGRADIENTCAPTIONS, 1);
    screen->SetIdleHandler(nullptr);
    WindowTest::TearDown();
  }
  // A pixel of the window, in window coordinates.
  static COLORREF At(HWND hwnd, int x, int y) {
    HDC dc = GetWindowDC(hwnd);
    COLORREF c = GetPixel(dc, x, y);
    ReleaseDC(hwnd, dc);
    return c;
  }
  // The smallest rectangle holding every pixel of one colour inside `area`.
  static RECT InkBox(HWND hwnd, const RECT& area, COLORREF ink) {
    HDC dc = GetWindowDC(hwnd);
    RECT box{area.Right, area.Bottom, area.Left, area.Top};
    for (int y = area.Top; y < area.Bottom; ++y)
      for (int x = area.Left; x < area.Right; ++x)
        if (GetPixel(dc, x, y) == ink) {
          box.Left = std::min(box.Left, x);
          box.Top = std::min(box.Top, y);
          box.Right = std::max(box.Right, x + 1);
          box.Bottom = std::max(box.Bottom, y + 1);
        }
    ReleaseDC(hwnd, dc);
    return box;
  }
  // The width of the fully inked columns of a text in the caption's face and
  // size, drawn in white on black.
  static int InkWidth(int weight, const char* text) {
    HDC screenDC = GetDC(nullptr);
    HDC mem = CreateCompatibleDC(screenDC);
    HBITMAP bmp = CreateCompatibleBitmap(screenDC, 240, 18);
    ReleaseDC(nullptr, screenDC);
    HGDIOBJ oldBitmap = SelectObject(mem, bmp);
    HFONT font = CreateFont(-11, 0, 0, 0, weight, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Tahoma");
    HGDIOBJ oldFont = SelectObject(mem, font);
    RECT all{0, 0, 240, 18};
    FillRect(mem, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    SetBkMode(mem, TRANSPARENT);
    SetTextColor(mem, RGB(255, 255, 255));
    TextOut(mem, 2, 2, text, static_cast<int>(std::strlen(text)));
    int left = 240, right = 0;
    for (int y = 0; y < 18; ++y)
      for (int x = 0; x < 240; ++x)
        if (GetPixel(mem, x, y) == RGB(255, 255, 255)) {
          left = std::min(left, x);
          right = std::max(right, x + 1);
        }
    SelectObject(mem, oldFont);
    SelectObject(mem, oldBitmap);
    DeleteObject(font);
    DeleteObject(bmp);
    DeleteDC(mem);
    return right - left;
  }
  static int CountInk(HWND hwnd, const RECT& area, COLORREF ink) {
    HDC dc = GetWindowDC(hwnd);
    int n = 0;
    for (int y = area.Top; y < area.Bottom; ++y)
      for (int x = area.Left; x < area.Right; ++x) n += GetPixel(dc, x, y) == ink;
    ReleaseDC(hwnd, dc);
    return n;
  }
  void Save(HWND hwnd, const std::string& name) {
    EXPECT_TRUE(screen->SaveWindowScreenshot(hwnd, std::string(USER_PNG_DIR) + "/frame_" + name + ".png"));
  }
};

constexpr COLORREF kBlack = RGB(0, 0, 0);

// A sizeable overlapped window 300 x 120 at (20, 20): frame 4, caption rows
// 4..21 with its line at 22; boxes 16 x 14 from row 6: close at x 278,
// maximise at 260, minimise at 244; the icon at (6, 5).
HWND MakeOverlapped(const std::string& title) {
  return CreateWindowEx(0, "FrameRecorder", title, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 20, 20, 300, 120, nullptr);
}

TEST_F(FrameTest, AnActiveCaptionIsAGradientWithIconBoldTitleAndThreeBoxes) {
  HWND w = MakeOverlapped("Маршруты");
  Pump();
  ASSERT_EQ(GetActiveWindow(), w);
  Save(w, "active");
  // The top row of the caption runs from the active colour to its gradient
  // partner.
  EXPECT_EQ(At(w, 4, 4), GetSysColor(COLOR_ACTIVECAPTION));
  COLORREF middle = At(w, 150, 4), right = At(w, 295, 4);
  EXPECT_GT(GetBValue(middle), GetBValue(GetSysColor(COLOR_ACTIVECAPTION)));
  EXPECT_LT(GetBValue(middle), GetBValue(right));
  EXPECT_NEAR(GetBValue(right), GetBValue(GetSysColor(COLOR_GRADIENTACTIVECAPTION)), 2);
  EXPECT_EQ(At(w, 150, 22), GetSysColor(COLOR_BTNFACE)) << "the line under the caption";
  // The boxes: close cross, maximise box with its thick top, minimise bar.
  struct Box {
    RECT box;
    RECT ink;
  };
  const Box boxes[] = {
      {{278, 6, 294, 20}, {282, 9, 290, 16}},
      {{260, 6, 276, 20}, {263, 8, 272, 17}},
      {{244, 6, 260, 20}, {248, 15, 254, 17}},
  };
  for (const Box& b : boxes) {
    EXPECT_EQ(InkBox(w, b.box, kBlack), b.ink) << b.box.Left;
    EXPECT_EQ(At(w, b.box.Left, b.box.Top), GetSysColor(COLOR_BTNHIGHLIGHT)) << "raised " << b.box.Left;
    EXPECT_EQ(At(w, b.box.Right - 1, b.box.Bottom - 1), GetSysColor(COLOR_3DDKSHADOW)) << b.box.Left;
  }
  EXPECT_EQ(At(w, 263, 9), kBlack) << "the maximise box's top is two pixels thick";
  EXPECT_EQ(At(w, 264, 10), GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(At(w, 283, 9), kBlack) << "the close cross has two-pixel strokes";
  EXPECT_EQ(At(w, 284, 9), GetSysColor(COLOR_BTNFACE));
  // The default small icon: a little window in a black outline.
  EXPECT_EQ(InkBox(w, RECT{4, 4, 40, 22}, kBlack), (RECT{7, 7, 21, 19}));
  // The title is bold: its fully inked columns span what the bold weight's
  // do, wider than the regular weight's.
  RECT ink = InkBox(w, RECT{22, 4, 240, 22}, GetSysColor(COLOR_CAPTIONTEXT));
  const int regular = InkWidth(FW_NORMAL, "Маршруты"), bold = InkWidth(FW_BOLD, "Маршруты");
  EXPECT_GT(bold, regular);
  EXPECT_EQ(ink.Right - ink.Left, bold) << regular;
}

// Shown, a window becomes active while its frame still waits for its first
// paint: the frame is drawn there once, already in the active colours, not
// once more when the activation comes.
TEST_F(FrameTest, AShownWindowDrawsItsActiveFrameOnce) {
  const int before = screen->presents();
  HWND w = MakeOverlapped("Маршруты");
  Pump();
  ASSERT_EQ(GetActiveWindow(), w);
  EXPECT_EQ(At(w, 4, 4), GetSysColor(COLOR_ACTIVECAPTION));
  // The frame, the erased client area and its paint.
  EXPECT_EQ(screen->presents() - before, 3);
}

TEST_F(FrameTest, TheClassIconIsTheSmallIcon) {
  std::vector<std::uint32_t> pixels(32 * 32, 0xFF00C000u);
  for (int i = 0; i < 32; ++i) pixels[static_cast<std::size_t>(i * 32 + i)] = 0;  // a transparent diagonal
  HCURSOR icon = CreateCursorFromPixels(0, 0, 32, 32, pixels.data());
  WNDCLASS wc;
  wc.lpfnWndProc = &WindowTest::CALLBACK_Proc;
  wc.hIcon = icon;
  wc.lpszClassName = "FrameWithIcon";
  RegisterClass(wc);
  HWND w = CreateWindowEx(0, "FrameWithIcon", "Icon", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 20, 20, 300, 120, nullptr);
  Pump();
  // Scaled from 32 to 16 pixels at (6, 5).
  EXPECT_EQ(InkBox(w, RECT{4, 4, 40, 22}, RGB(0, 0xC0, 0)), (RECT{6, 5, 22, 21}));
  EXPECT_NE(At(w, 10, 9), RGB(0, 0xC0, 0)) << "the transparent diagonal shows the caption";
  EXPECT_EQ(At(w, 11, 9), RGB(0, 0xC0, 0));
  DestroyWindow(w);
  UnregisterClass("FrameWithIcon");
  DestroyCursor(icon);
}

TEST_F(FrameTest, AnInactiveCaptionUsesTheInactiveColoursAndTheSettingTurnsTheGradientOff) {
  HWND w = MakeOverlapped("Inactive");
  HWND other =
      CreateWindowEx(0, "FrameRecorder", "Other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 400, 300, 200, 100, nullptr);
  Pump();
  ASSERT_EQ(GetActiveWindow(), other);
  Save(w, "inactive");
  EXPECT_EQ(At(w, 4, 4), GetSysColor(COLOR_INACTIVECAPTION));
  EXPECT_NEAR(GetRValue(At(w, 295, 4)), GetRValue(GetSysColor(COLOR_GRADIENTINACTIVECAPTION)), 2);
  EXPECT_GT(CountInk(w, RECT{24, 4, 240, 22}, GetSysColor(COLOR_INACTIVECAPTIONTEXT)), 20);
  SetSystemParameter(SPI_GETGRADIENTCAPTIONS, 0);
  RedrawWindow(w, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
  EXPECT_EQ(At(w, 295, 4), GetSysColor(COLOR_INACTIVECAPTION)) << "a flat caption";
}

TEST_F(FrameTest, AMaximisedWindowShowsTheRestoreGlyph) {
  HWND w = MakeOverlapped("Maximised");
  ShowWindow(w, SW_SHOWMAXIMIZED);
  Pump();
  Save(w, "maximised");
  RECT wr;
  GetWindowRect(w, &wr);
  int width = wr.Right - wr.Left;
  // Maximise box: 4 + 2 + 16 + 2 + 16 from the right edge.
  RECT box{width - 40, 6, width - 24, 20};
  EXPECT_EQ(InkBox(w, box, kBlack), (RECT{box.Left + 3, 8, box.Left + 12, 17}));
  // Two overlapping boxes: the back one's top at the upper right, the
  // front one hollow at the lower left.
  EXPECT_EQ(At(w, box.Left + 11, 8), kBlack);
  EXPECT_EQ(At(w, box.Left + 3, 8), GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(At(w, box.Left + 3, 11), kBlack);
  EXPECT_EQ(At(w, box.Left + 5, 14), GetSysColor(COLOR_BTNFACE));
}

TEST_F(FrameTest, AMaximisedWindowLeavesItsSizingFrameJustOutsideTheWorkArea) {
  HWND w = MakeOverlapped("Maximised");
  ShowWindow(w, SW_SHOWMAXIMIZED);
  Pump();
  RECT work, wr;
  SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
  GetWindowRect(w, &wr);
  const int frame = GetSystemMetrics(SM_CXSIZEFRAME);
  EXPECT_EQ(wr, (RECT{work.Left - frame, work.Top - frame, work.Right + frame, work.Bottom + frame}));
  // The work area's first row is the caption's, its first column the
  // caption's or the client's: no frame shows.
  EXPECT_EQ(At(w, frame, frame), GetSysColor(COLOR_ACTIVECAPTION));
  POINT origin{0, 0};
  ClientToScreen(w, &origin);
  EXPECT_EQ(origin.X, work.Left);
  ShowWindow(w, SW_RESTORE);
  Pump();
  GetWindowRect(w, &wr);
  EXPECT_GT(wr.Left, work.Left) << "restored where it was";
}

TEST_F(FrameTest, AToolWindowHasASmallCaptionWithOnlyTheCloseBox) {
  HWND w = CreateWindowEx(WS_EX_TOOLWINDOW, "FrameRecorder", "Tool",
                          WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, 20, 20, 160, 80, nullptr);
  Pump();
  Save(w, "tool");
  // A fixed frame of 3, a caption of 14 rows and its line; one close box
  // 10 x 10 at (145, 5) with a one-pixel cross 6 x 5.
  POINT origin{0, 0};
  ClientToScreen(w, &origin);
  EXPECT_EQ(origin.Y - 20, 3 + 14 + 1);
  EXPECT_EQ(At(w, 3, 3), GetSysColor(COLOR_ACTIVECAPTION));
  EXPECT_EQ(InkBox(w, RECT{3, 3, 157, 17}, kBlack), (RECT{147, 7, 153, 12}));
  EXPECT_EQ(At(w, 147, 7), kBlack);
  EXPECT_EQ(At(w, 148, 7), GetSysColor(COLOR_BTNFACE)) << "strokes one pixel wide";
}

TEST_F(FrameTest, AHeldBoxShowsPushedOnlyWhileTheMouseIsOnIt) {
  HWND w = MakeOverlapped("Pressed");
  Pump();
  RECT close{278, 6, 294, 20};
  std::vector<RECT> seen;
  int step = 0;
  screen->SetIdleHandler([&] {
    seen.push_back(InkBox(w, close, kBlack));
    if (step == 0) {
      Save(w, "pressed");
      EXPECT_EQ(At(w, close.Left, close.Top), GetSysColor(COLOR_BTNSHADOW)) << "sunken";
      EXPECT_EQ(At(w, close.Left + 1, close.Top + 1), GetSysColor(COLOR_3DDKSHADOW));
      screen->MoveMouse(20 + 150, 20 + 60);
    } else if (step == 1) {
      screen->MoveMouse(20 + 285, 20 + 12);
    } else {
      screen->MouseUp(20 + 150, 20 + 60);
    }
    ++step;
    return true;
  });
  screen->MouseDown(20 + 285, 20 + 12);
  Pump();
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0], (RECT{283, 10, 291, 17})) << "pushed: the glyph moves one pixel";
  EXPECT_EQ(seen[1], (RECT{282, 9, 290, 16})) << "off the box: raised";
  EXPECT_EQ(seen[2], (RECT{283, 10, 291, 17})) << "back on it: pushed";
  EXPECT_TRUE(IsWindow(w)) << "released off the box";
  EXPECT_EQ(InkBox(w, close, kBlack), (RECT{282, 9, 290, 16}));
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(FrameTest, ABoxWhoseCaptureIsTakenAwayLetsGoWithoutActing) {
  HWND w = MakeOverlapped("Capture");
  Pump();
  int waits = 0;
  screen->SetIdleHandler([&] {
    if (waits++ == 0) ReleaseCapture();
    else screen->MouseUp(20 + 285, 20 + 12);
    return true;
  });
  screen->MouseDown(20 + 285, 20 + 12);
  Pump();
  EXPECT_EQ(waits, 1) << "the hold ends with the capture";
  screen->SetIdleHandler(nullptr);
  Pump();
  EXPECT_TRUE(IsWindow(w));
  EXPECT_EQ(InkBox(w, RECT{278, 6, 294, 20}, kBlack), (RECT{282, 9, 290, 16})) << "raised again";
}

TEST_F(FrameTest, ABoxActsOnlyWhenPressedAndReleasedOnIt) {
  struct Case {
    const char* what;
    POINT down, up;
    bool closes;
  };
  const Case cases[] = {
      {"press in the client area, release on the close box", {150, 60}, {285, 12}, false},
      {"press on the caption, release on the close box", {150, 12}, {285, 12}, false},
      {"press on the maximise box, release on the close box", {267, 12}, {285, 12}, false},
      {"press on the close box, release off it", {285, 12}, {150, 12}, false},
      {"press and release on the close box", {285, 12}, {286, 14}, true},
  };
  for (const Case& c : cases) {
    HWND w = MakeOverlapped("Track");
    Pump();
    screen->Advance(1000);
    screen->MouseDown(20 + c.down.X, 20 + c.down.Y);
    screen->MoveMouse(20 + (c.down.X + c.up.X) / 2, 20 + (c.down.Y + c.up.Y) / 2);
    screen->MouseUp(20 + c.up.X, 20 + c.up.Y);
    Pump();
    EXPECT_EQ(!IsWindow(w), c.closes) << c.what;
    EXPECT_FALSE(IsZoomed(w)) << c.what;
    DestroyWindow(w);
    ReleaseCapture();
  }
}

TEST_F(FrameTest, TheMinimiseAndMaximiseBoxesSendTheirCommands) {
  HWND w = MakeOverlapped("Boxes");
  std::vector<WPARAM> commands;
  SetHandler(w, [&](HWND, UINT m, WPARAM wp, LPARAM, LRESULT&) {
    if (m == WM_SYSCOMMAND) commands.push_back(wp & 0xFFF0);
    return false;
  });
  Pump();
  screen->Click(20 + 267, 20 + 12);
  Pump();
  ASSERT_TRUE(IsZoomed(w));
  RECT wr;
  GetWindowRect(w, &wr);
  screen->Advance(1000);
  screen->Click(wr.Right - 4 - 2 - 16 - 2 - 8, wr.Top + 12);
  Pump();
  EXPECT_FALSE(IsZoomed(w));
  screen->Advance(1000);
  screen->Click(20 + 251, 20 + 12);
  Pump();
  EXPECT_TRUE(IsIconic(w));
  ShowWindow(w, SW_RESTORE);
  // Two quick clicks on a box that stays in place: a press on the close box
  // released off it, then a click on it, the second press being a double
  // click's.
  screen->Advance(1000);
  screen->MouseDown(20 + 285, 20 + 12);
  screen->MouseUp(20 + 150, 20 + 12);
  screen->Click(20 + 285, 20 + 12);
  Pump();
  EXPECT_FALSE(IsWindow(w)) << "the second click acts";
  EXPECT_EQ(commands, (std::vector<WPARAM>{SC_MAXIMIZE, SC_RESTORE, SC_MINIMIZE, SC_CLOSE}));
}

TEST_F(FrameTest, AMissingBoxOfThePairIsShownDisabledAndDoesNothing) {
  HWND w = CreateWindowEx(0, "FrameRecorder", "Only max", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MAXIMIZEBOX |
                          WS_THICKFRAME | WS_VISIBLE, 20, 20, 300, 120, nullptr);
  Pump();
  RECT minimize{244, 6, 260, 20};
  EXPECT_EQ(InkBox(w, minimize, kBlack).Right, minimize.Left) << "no black glyph";
  EXPECT_EQ(CountInk(w, RECT{248, 15, 254, 17}, GetSysColor(COLOR_BTNSHADOW)), 12) << "an embossed bar";
  EXPECT_EQ(At(w, 254, 17), GetSysColor(COLOR_BTNHIGHLIGHT));
  screen->Click(20 + 251, 20 + 12);
  Pump();
  EXPECT_FALSE(IsIconic(w));
}

}  // namespace
}  // namespace platform::testing
