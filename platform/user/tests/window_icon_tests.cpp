// Window icons: what WM_SETICON keeps and WM_GETICON answers, the caption
// showing the window's own icon before the class icon, and icon copies at
// another size.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/user/cursor.h"
#include "platform/user/message_loop.h"
#include "platform/user/paint.h"
#include "platform/user/styles.h"
#include "platform/user/tests/test_support.h"
#include "platform/user/window.h"
#include "platform/user/window_icon.h"

namespace platform::testing {
namespace {

// Tests icons attached to windows by message, their display in the caption, and resized copies.
// Solid makes icons of one colour, so a single pixel tells which icon is shown, and the fixture
// holds those handles until TearDown destroys them; a test must not destroy them itself. Set and
// Ask wrap the two messages. The caption test calls Pump after each change before it reads a
// pixel, and the copy test owns and destroys its handles directly.
class WindowIconTest : public WindowTest {
 protected:
  void TearDown() override {
    for (HICON icon : made_) DestroyIcon(icon);
    // The base clean-up must still run, since it destroys the windows and resets the state shared
    // between tests.
    WindowTest::TearDown();
  }
  HICON Solid(std::uint32_t pixel, int size = 32) {
    // The pixel is 0xAARRGGBB, so a top byte of FF makes the icon opaque. The size is widened
    // before multiplying.
    const std::vector<std::uint32_t> pixels(static_cast<std::size_t>(size) * size, pixel);
    made_.push_back(CreateCursorFromPixels(0, 0, size, size, pixels.data()));
    return made_.back();
  }
  static HICON Ask(HWND hwnd, WPARAM which) { return reinterpret_cast<HICON>(SendMessage(hwnd, WM_GETICON, which)); }
  static HICON Set(HWND hwnd, WPARAM which, HICON icon) {
    return reinterpret_cast<HICON>(SendMessage(hwnd, WM_SETICON, which, reinterpret_cast<LPARAM>(icon)));
  }

 private:
  std::vector<HICON> made_;
};

TEST_F(WindowIconTest, EachWindowKeepsItsSmallAndBigIconsAndSettingOneAnswersThePreviousOne) {
  HWND first = Make("F", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 300, 200);
  HWND second = Make("S", WS_OVERLAPPEDWINDOW, 40, 40, 300, 200);
  HICON a = Solid(0xFFFF0000u), b = Solid(0xFF00FF00u), c = Solid(0xFF0000FFu);
  // Each step: the message to `first`, what it answers, then what
  // ICON_SMALL, ICON_BIG and ICON_SMALL2 answer afterwards.
  struct Step {
    UINT msg;
    WPARAM which;
    HICON icon;
    HICON answer;
    HICON small;
    HICON big;
    HICON small2;
  };
  // The rows form one sequence, each starting from the state the previous one left, so their order
  // matters. ICON_SMALL2 answers the small icon if there is one, otherwise the big: a after the
  // second row, b after the third. The unknown kind 7 stores nothing and answers null.
  const Step steps[] = {
      {WM_GETICON, ICON_SMALL, nullptr, nullptr, nullptr, nullptr, nullptr},
      {WM_SETICON, ICON_BIG, a, nullptr, nullptr, a, a},
      {WM_SETICON, ICON_SMALL, b, nullptr, b, a, b},
      {WM_SETICON, ICON_SMALL, c, b, c, a, c},
      {WM_SETICON, ICON_BIG, nullptr, a, c, nullptr, c},
      {WM_SETICON, 7, a, nullptr, c, nullptr, c},
      {WM_GETICON, 7, nullptr, nullptr, c, nullptr, c},
      {WM_SETICON, ICON_SMALL, nullptr, c, nullptr, nullptr, nullptr},
  };
  for (const Step& step : steps) {
    const auto answer = reinterpret_cast<HICON>(
        SendMessage(first, step.msg, step.which, reinterpret_cast<LPARAM>(step.icon)));
    const auto at = "message " + std::to_string(step.msg) + " with " + std::to_string(step.which);
    EXPECT_EQ(answer, step.answer) << at;
    EXPECT_EQ(Ask(first, ICON_SMALL), step.small) << at;
    EXPECT_EQ(Ask(first, ICON_BIG), step.big) << at;
    EXPECT_EQ(Ask(first, ICON_SMALL2), step.small2) << at;
    // The second window is asked after each step to show that nothing set on the first leaks into
    // it.
    EXPECT_EQ(Ask(second, ICON_SMALL2), nullptr) << "another window keeps its own, " << at;
  }
  Set(second, ICON_BIG, b);
  EXPECT_EQ(Ask(second, ICON_BIG), b);
  EXPECT_EQ(Ask(first, ICON_BIG), nullptr);
}

TEST_F(WindowIconTest, TheCaptionShowsTheWindowsSmallIconElseItsBigOne) {
  HWND w = Make("F", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 20, 20, 300, 120);
  Pump();
  // A window DC starts at the corner of the whole window, frame included, so this point lies in
  // the caption where the icon is drawn.
  auto iconPixel = [w] {
    HDC dc = GetWindowDC(w);
    const COLORREF colour = GetPixel(dc, 13, 12);
    ReleaseDC(w, dc);
    return colour;
  };
  Set(w, ICON_BIG, Solid(0xFFC00000u));
  Pump();
  // Icon pixels hold red in the high colour byte but a COLORREF holds it in the low one, so the
  // expected value is built with RGB.
  EXPECT_EQ(iconPixel(), RGB(0xC0, 0, 0));
  Set(w, ICON_SMALL, Solid(0xFF0000C0u, 16));
  Pump();
  EXPECT_EQ(iconPixel(), RGB(0, 0, 0xC0));
  EXPECT_TRUE(screen->SaveWindowScreenshot(w, std::string(USER_PNG_DIR) + "/frame_window_icon.png"));
  // Removing the small icon brings back the big one, which the window has kept all along.
  Set(w, ICON_SMALL, nullptr);
  Pump();
  EXPECT_EQ(iconPixel(), RGB(0xC0, 0, 0));
}

TEST_F(WindowIconTest, ACopyAveragesThePixelsEachOfItsPixelsCovers) {
  // Two by two: opaque red, opaque blue, half-transparent green, clear.
  const std::vector<std::uint32_t> pixels{0xFFFF0000u, 0xFF0000FFu, 0x8000FF00u, 0x00000000u};
  HICON source = CreateCursorFromPixels(0, 0, 2, 2, pixels.data());
  struct Case {
    int cx, cy;
    std::vector<std::uint32_t> expected;
  };
  // Colours are weighted by alpha. For 1 x 1 the alpha is (255+255+128+0)/4 = 159.5, rounded to
  // A0; red and blue are each 255*255/638 = 102 (66), and green is 128*255/638 = 51 (33). The
  // clear pixel lowers the alpha without darkening the colour. A size of 0 keeps the source's own,
  // and 4 x 2 repeats each pixel across.
  const Case cases[] = {
      {0, 0, pixels},
      {1, 1, {0xA0663366u}},
      {1, 2, {0xFF800080u, 0x4000FF00u}},
      {4, 2, {0xFFFF0000u, 0xFFFF0000u, 0xFF0000FFu, 0xFF0000FFu, 0x8000FF00u, 0x8000FF00u, 0, 0}},
  };
  for (const Case& c : cases) {
    HICON copy = CopyIconImage(source, c.cx, c.cy);
    ASSERT_NE(copy, nullptr) << c.cx << "x" << c.cy;
    // Even a copy of the same size is a separate handle, so the caller must destroy both it and
    // the source.
    EXPECT_NE(copy, source);
    CursorImage image;
    ASSERT_TRUE(GetCursorImage(copy, image));
    EXPECT_EQ(image.pixels, c.expected) << c.cx << "x" << c.cy;
    DestroyIcon(copy);
  }
  // A null handle and a cursor are both refused with null.
  EXPECT_EQ(CopyIconImage(nullptr, 16, 16), nullptr);
  EXPECT_EQ(CopyIconImage(LoadCursor(nullptr, IDC_ARROW), 16, 16), nullptr);
  DestroyIcon(source);
}

}  // namespace
}  // namespace platform::testing
