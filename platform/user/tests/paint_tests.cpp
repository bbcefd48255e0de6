// Painting tests: update regions and the paint/erase sequence, pixels in
// the top-level store, clip-children, window regions, scrolling, redraw
// switching, printing a window, the caret and layered windows.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/gdi/text.h"
#include "platform/user/caret.h"
#include "platform/user/paint.h"
#include "platform/user/tests/test_support.h"

namespace platform::testing {
namespace {

using Strings = std::vector<std::string>;

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kGreen = RGB(0, 255, 0);

class PaintTest : public WindowTest {
 protected:
  // The window paints its whole client area in one colour.
  void PaintsIn(HWND hwnd, COLORREF color) {
    SetHandler(hwnd, [color](HWND h, UINT m, WPARAM, LPARAM, LRESULT&) {
      if (m != WM_PAINT) return false;
      PAINTSTRUCT ps;
      BeginPaint(h, &ps);
      RECT r;
      GetClientRect(h, &r);
      HBRUSH b = CreateSolidBrush(color);
      FillRect(ps.hdc, &r, b);
      DeleteObject(b);
      EndPaint(h, &ps);
      return true;
    });
  }
  // Paints with `paint` and leaves the background alone: what the paint
  // does not reach shows what the store holds.
  void PaintsWithoutErasing(HWND hwnd, std::function<void(HDC)> paint) {
    SetHandler(hwnd, [paint = std::move(paint)](HWND h, UINT m, WPARAM, LPARAM, LRESULT& result) {
      if (m == WM_ERASEBKGND) {
        result = 1;
        return true;
      }
      if (m != WM_PAINT) return false;
      PAINTSTRUCT ps;
      BeginPaint(h, &ps);
      paint(ps.hdc);
      EndPaint(h, &ps);
      return true;
    });
  }
  struct Siblings {
    HWND frame, below, above;
  };
  // A red frame with a green child and a blue one raised over part of it,
  // painted.
  Siblings OverlappingSiblings(DWORD frameStyle) {
    Siblings s;
    s.frame = Make("F", frameStyle, 0, 0, 200, 100);
    s.below = Make("B", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 10, 10, 50, 50, s.frame);
    s.above = Make("A", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 30, 30, 50, 50, s.frame);
    SetWindowPos(s.above, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    PaintsIn(s.frame, kRed);
    PaintsIn(s.below, kGreen);
    PaintsIn(s.above, kBlue);
    Pump();
    return s;
  }
  // A pixel of the composed screen.
  COLORREF Screen(int x, int y) {
    std::uint32_t p = screen->ScreenPixel(x, y);
    return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
  }
  // A pixel of a window's client area, read back through a window DC.
  COLORREF Pixel(HWND hwnd, int x, int y) {
    HDC dc = GetDC(hwnd);
    COLORREF c = GetPixel(dc, x, y);
    ReleaseDC(hwnd, dc);
    return c;
  }
};

TEST_F(PaintTest, ShowingPaintsParentsBeforeChildrenWithFrameAndEraseInBeginPaint) {
  HWND frame = Make("F", WS_POPUP | WS_BORDER, 10, 10, 200, 100);
  Make("C", WS_CHILD | WS_VISIBLE | WS_BORDER, 10, 10, 50, 50, frame);
  ShowWindow(frame, SW_SHOWNA);
  ClearLog();
  Pump();
  EXPECT_EQ(Log({WM_PAINT, WM_NCPAINT, WM_ERASEBKGND}),
            (Strings{"F:PAINT", "F:NCPAINT", "F:ERASEBKGND", "C:PAINT", "C:NCPAINT", "C:ERASEBKGND"}));
  // A later invalidation without erasing paints only.
  RECT part{0, 0, 5, 5};
  InvalidateRect(frame, &part, false);
  RECT box;
  ASSERT_TRUE(GetUpdateRect(frame, &box, false));
  EXPECT_TRUE(EqualRect(&box, &part));
  ClearLog();
  Pump();
  EXPECT_EQ(Log({WM_PAINT, WM_NCPAINT, WM_ERASEBKGND}), (Strings{"F:PAINT"}));
  EXPECT_FALSE(GetUpdateRect(frame, &box, false));
}

TEST_F(PaintTest, HiddenWindowsCollectNoUpdateAndValidateRemovesIt) {
  HWND frame = Make("F", WS_POPUP, 0, 0, 100, 100);
  InvalidateRect(frame, nullptr, true);
  EXPECT_FALSE(GetUpdateRect(frame, nullptr, false));
  ShowWindow(frame, SW_SHOWNA);
  EXPECT_TRUE(GetUpdateRect(frame, nullptr, false));
  ValidateRect(frame, nullptr);
  EXPECT_FALSE(GetUpdateRect(frame, nullptr, false));
  ClearLog();
  Pump();
  EXPECT_EQ(Log({WM_PAINT}), Strings{});
}

// Parts of a window without children, in client coordinates of a bordered
// window: parts join the update region as they are (not as their bounding
// box), a part beyond the client is cut to it, and a part that lies inside
// what waits already still asks for erasing.
TEST_F(PaintTest, InvalidatedPartsJoinTheUpdateRegionAndAskForErasingEvenWhereItWaitsAlready) {
  HWND frame = Make("F", WS_POPUP | WS_BORDER | WS_VISIBLE, 10, 10, 200, 100);
  Pump();
  RECT client;
  GetClientRect(frame, &client);
  const RECT first{10, 10, 50, 50}, apart{60, 10, 90, 30}, beyond{150, 50, 400, 400}, inside{20, 20, 40, 40};
  InvalidateRect(frame, &first, false);
  InvalidateRect(frame, &apart, false);
  InvalidateRect(frame, &beyond, false);
  HRGN update = CreateRectRgn(0, 0, 0, 0);
  ASSERT_NE(GetUpdateRgn(frame, update, false), NULLREGION);
  struct Probe {
    int x, y;
    bool waits;
  };
  for (const Probe& p : {Probe{10, 10, true}, {49, 49, true}, {60, 10, true}, {89, 29, true}, {55, 20, false},
                         {70, 40, false}, {150, 50, true}, {client.Right - 1, client.Bottom - 1, true}})
    EXPECT_EQ(PtInRegion(update, p.x, p.y), p.waits) << p.x << "," << p.y;
  RECT box;
  GetRgnBox(update, &box);
  EXPECT_EQ(box.Right, client.Right);
  EXPECT_EQ(box.Bottom, client.Bottom);
  DeleteObject(update);
  ClearLog();
  Pump();
  EXPECT_EQ(Log({WM_PAINT, WM_ERASEBKGND}), (Strings{"F:PAINT"}));
  InvalidateRect(frame, &first, false);
  InvalidateRect(frame, &inside, true);
  ASSERT_TRUE(GetUpdateRect(frame, &box, false));
  EXPECT_TRUE(EqualRect(&box, &first));
  ClearLog();
  Pump();
  EXPECT_EQ(Log({WM_PAINT, WM_ERASEBKGND}), (Strings{"F:PAINT", "F:ERASEBKGND"}));
}

TEST_F(PaintTest, TheClassBrushErasesAndPixelsReachTheScreen) {
  WNDCLASS wc;
  wc.lpfnWndProc = &WindowTest::CALLBACK_Proc;
  wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<std::uintptr_t>(COLOR_WINDOW + 1));
  wc.lpszClassName = "WhiteBackground";
  RegisterClass(wc);
  HWND w = CreateWindowEx(0, "WhiteBackground", "", WS_POPUP | WS_VISIBLE, 30, 40, 60, 50, nullptr);
  Pump();
  EXPECT_EQ(Pixel(w, 5, 5), GetSysColor(COLOR_WINDOW));
  EXPECT_EQ(screen->ScreenPixel(35, 45), 0xFFFFFFFFu);
  EXPECT_GT(screen->presents(), 0);
}

TEST_F(PaintTest, ClipChildrenKeepsTheParentOffItsChildren) {
  HWND frame = Make("F", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 200, 100);
  HWND child = Make("C", WS_CHILD | WS_VISIBLE, 10, 10, 50, 50, frame);
  PaintsIn(frame, kRed);
  PaintsIn(child, kBlue);
  Pump();
  EXPECT_EQ(Screen(5, 5), kRed);
  EXPECT_EQ(Screen(20, 20), kBlue);
  // The parent repaints alone and leaves the child's pixels alone.
  ClearLog();
  InvalidateRect(frame, nullptr, true);
  Pump();
  EXPECT_EQ(Log({WM_PAINT}), (Strings{"F:PAINT"}));
  EXPECT_EQ(Screen(20, 20), kBlue);
  // Without the style the parent's invalidation reaches the child too.
  SetWindowLongPtr(frame, GWL_STYLE, GetWindowLongPtr(frame, GWL_STYLE) & ~static_cast<LPARAM>(WS_CLIPCHILDREN));
  ClearLog();
  InvalidateRect(frame, nullptr, true);
  Pump();
  EXPECT_EQ(Log({WM_PAINT}), (Strings{"F:PAINT", "C:PAINT"}));
  EXPECT_EQ(Screen(20, 20), kBlue);
}

TEST_F(PaintTest, OverlappingSiblingsClipWithClipSiblings) {
  const Siblings s = OverlappingSiblings(WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN);
  InvalidateRect(s.below, nullptr, true);
  Pump();
  EXPECT_EQ(Screen(40, 40), kBlue) << "the lower sibling does not paint over the upper one";
  EXPECT_EQ(Screen(15, 15), kGreen);
}

// A client is hidden exactly when a DC of it clips everything away: under
// a window raised over its parent or outside its parent; a window partly
// covered, or uncovered again, shows.
TEST_F(PaintTest, AClientIsHiddenExactlyWhenItsDCClipsEverything) {
  const HWND frame = Make("F", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 200, 100);
  const HWND box = Make("B", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 10, 10, 120, 80, frame);
  const HWND inner = Make("I", WS_CHILD | WS_VISIBLE, 0, 0, 100, 60, box);
  const HWND cover = Make("C", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 0, 0, 200, 100, frame);
  SetWindowPos(cover, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  Pump();
  const auto clippedAway = [](HWND h) {
    HDC dc = GetDCEx(h, nullptr, 0);
    RECT box{};
    const int kind = GetClipBox(dc, &box);
    ReleaseDC(h, dc);
    return kind == NULLREGION;
  };
  struct Step {
    const char* what;
    std::function<void()> arrange;
    HWND window;
    bool hidden;
  } steps[] = {
      {"under the raised sibling of its parent", [] {}, inner, true},
      {"the covering window moved half away",
       [&] { SetWindowPos(cover, nullptr, 60, 0, 140, 100, SWP_NOZORDER); }, inner, false},
      {"the covering window hidden", [&] { ShowWindow(cover, SW_HIDE); }, inner, false},
      {"moved out of its parent's client", [&] { SetWindowPos(inner, nullptr, 130, 0, 100, 60, SWP_NOZORDER); },
       inner, true},
      {"back in its parent", [&] { SetWindowPos(inner, nullptr, 0, 0, 100, 60, SWP_NOZORDER); }, inner, false},
      {"its parent covered again by the window shown",
       [&] {
         SetWindowPos(cover, nullptr, 0, 0, 200, 100, SWP_NOZORDER);
         ShowWindow(cover, SW_SHOW);
       },
       inner, true},
      {"no window", [] {}, nullptr, true},
  };
  for (const Step& step : steps) {
    step.arrange();
    Pump();
    EXPECT_EQ(IsClientHidden(step.window), step.hidden) << step.what;
    if (step.window) {
      EXPECT_EQ(IsClientHidden(step.window), clippedAway(step.window)) << step.what;
    }
  }
}

// Restacking a child where it already stands uncovers nothing: neither it
// nor its parent is painted again. Raising a lower sibling over it is.
TEST_F(PaintTest, AChildRestackedWhereItStandsIsNotPaintedAgain) {
  const Siblings s = OverlappingSiblings(WS_POPUP | WS_VISIBLE);
  SetWindowPos(s.above, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  EXPECT_FALSE(GetUpdateRect(s.above, nullptr, false));
  EXPECT_FALSE(GetUpdateRect(s.frame, nullptr, false));
  SetWindowPos(s.below, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  EXPECT_TRUE(GetUpdateRect(s.below, nullptr, false));
  Pump();
  EXPECT_EQ(Screen(40, 40), kGreen) << "the raised sibling shows over the other";
  EXPECT_EQ(Screen(70, 70), kBlue);
}

TEST_F(PaintTest, AChildWindowRegionShapesPaintingAndHitTesting) {
  HWND frame = Make("F", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 200, 100);
  HWND child = Make("C", WS_CHILD | WS_VISIBLE, 10, 10, 40, 40, frame);
  PaintsIn(frame, kRed);
  PaintsIn(child, kBlue);
  // Only the left half of the child remains.
  SetWindowRgn(child, CreateRectRgn(0, 0, 20, 40), true);
  Pump();
  EXPECT_EQ(Screen(15, 15), kBlue);
  EXPECT_EQ(Screen(45, 15), kRed);
  EXPECT_EQ(WindowFromPoint(POINT{15, 15}), child);
  EXPECT_EQ(WindowFromPoint(POINT{45, 15}), frame);
  HRGN copy = CreateRectRgn(0, 0, 0, 0);
  EXPECT_EQ(GetWindowRgn(child, copy), SIMPLEREGION);
  RECT box;
  GetRgnBox(copy, &box);
  EXPECT_EQ(box.Right, 20);
  DeleteObject(copy);
}

TEST_F(PaintTest, ScrollingMovesPixelsAndInvalidatesTheUncoveredStrip) {
  HWND w = Make("W", WS_POPUP | WS_VISIBLE, 0, 0, 100, 50);
  SetHandler(w, [](HWND h, UINT m, WPARAM, LPARAM, LRESULT&) {
    if (m != WM_PAINT) return false;
    PAINTSTRUCT ps;
    BeginPaint(h, &ps);
    HBRUSH red = CreateSolidBrush(kRed), green = CreateSolidBrush(kGreen);
    RECT left{0, 0, 50, 50}, right{50, 0, 100, 50};
    FillRect(ps.hdc, &left, red);
    FillRect(ps.hdc, &right, green);
    DeleteObject(red);
    DeleteObject(green);
    EndPaint(h, &ps);
    return true;
  });
  Pump();
  RECT updated;
  HRGN rgn = CreateRectRgn(0, 0, 0, 0);
  EXPECT_EQ(ScrollWindowEx(w, -10, 0, nullptr, nullptr, rgn, &updated, SW_INVALIDATE), SIMPLEREGION);
  EXPECT_EQ(Pixel(w, 39, 10), kRed);
  EXPECT_EQ(Pixel(w, 40, 10), kGreen);
  EXPECT_EQ(updated.Left, 90);
  EXPECT_EQ(updated.Right, 100);
  RECT box;
  ASSERT_TRUE(GetUpdateRect(w, &box, false));
  EXPECT_TRUE(EqualRect(&box, &updated));
  DeleteObject(rgn);
}

// Every pixel that scrolling keeps is the one that stood dx, dy away, for
// moves in every direction, with a child cutting the visible area into
// several rectangles and without.
TEST_F(PaintTest, ScrolledPixelsAreTheOnesThatStoodWhereTheyCameFrom) {
  constexpr int W = 60, H = 40;
  auto colour = [](int x, int y) { return RGB(x * 4, y * 6, (x * 7 + y * 3) & 0xFF); };
  struct Case {
    int dx, dy;
    bool child;
  };
  for (const Case c : {Case{-7, 0, false}, Case{7, 0, false}, Case{0, -5, false}, Case{0, 5, false},
                       Case{3, -4, false}, Case{-3, 4, false}, Case{-6, -2, true}, Case{5, 3, true}}) {
    HWND w = Make("W", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, W, H);
    SetHandler(w, [&](HWND h, UINT m, WPARAM, LPARAM, LRESULT&) {
      if (m != WM_PAINT) return false;
      PAINTSTRUCT ps;
      BeginPaint(h, &ps);
      for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) SetPixel(ps.hdc, x, y, colour(x, y));
      EndPaint(h, &ps);
      return true;
    });
    RECT hole{20, 15, 30, 25};
    if (c.child) Make("C", WS_CHILD | WS_VISIBLE, hole.Left, hole.Top, 10, 10, w);
    Pump();
    ScrollWindowEx(w, c.dx, c.dy, nullptr, nullptr, nullptr, nullptr, 0);
    int wrong = 0;
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x) {
        const int sx = x - c.dx, sy = y - c.dy;
        const POINT at{x, y}, from{sx, sy};
        if (sx < 0 || sy < 0 || sx >= W || sy >= H) continue;
        if (c.child && (PtInRect(&hole, at) || PtInRect(&hole, from))) continue;
        wrong += Pixel(w, x, y) != colour(sx, sy);
      }
    EXPECT_EQ(wrong, 0) << c.dx << "," << c.dy << (c.child ? " beside a child" : "");
    DestroyWindow(w);
  }
}

TEST_F(PaintTest, SetRedrawOffHoldsPaintingBackForTheWholeSubtree) {
  HWND w = Make("W", WS_POPUP | WS_VISIBLE, 0, 0, 100, 50);
  Make("C", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, w);
  Pump();
  SendMessage(w, WM_SETREDRAW, 0, 0);
  InvalidateRect(w, nullptr, true);
  ClearLog();
  Pump();
  UpdateWindow(w);
  EXPECT_EQ(Log({WM_PAINT}), Strings{}) << "not even when asked to paint at once";
  SendMessage(w, WM_SETREDRAW, 1, 0);
  Pump();
  EXPECT_EQ(Log({WM_PAINT}), (Strings{"W:PAINT", "C:PAINT"}));
}

// A hidden window keeps what it had to paint; shown again by a way that
// invalidates nothing, it is painted all the same, also after the queue
// found nothing to paint while it was hidden.
TEST_F(PaintTest, AWindowShownWithoutRedrawingPaintsWhatItHadPending) {
  const struct {
    const char* name;
    void (*hide)(HWND);
    void (*show)(HWND);
  } cases[] = {
      {"positions",
       [](HWND c) { SetWindowPos(c, nullptr, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOREDRAW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER); },
       [](HWND c) { SetWindowPos(c, nullptr, 0, 0, 0, 0, SWP_SHOWWINDOW | SWP_NOREDRAW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER); }},
      {"style",
       [](HWND c) { SetWindowLongPtr(c, GWL_STYLE, GetWindowLongPtr(c, GWL_STYLE) & ~LPARAM{WS_VISIBLE}); },
       [](HWND c) { SetWindowLongPtr(c, GWL_STYLE, GetWindowLongPtr(c, GWL_STYLE) | WS_VISIBLE); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    HWND w = Make("W", WS_POPUP | WS_VISIBLE, 0, 0, 100, 50);
    HWND child = Make("C", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, w);
    Pump();
    InvalidateRect(child, nullptr, true);
    c.hide(child);
    ClearLog();
    Pump();
    EXPECT_EQ(Log({WM_PAINT}), Strings{});
    c.show(child);
    Pump();
    EXPECT_EQ(Log({WM_PAINT}), Strings{"C:PAINT"});
    DestroyWindow(w);
  }
}

TEST_F(PaintTest, PrintingAWindowDrawsItsClientAndChildrenIntoAnyDC) {
  HWND frame = Make("F", WS_POPUP, 0, 0, 60, 40);
  HWND child = Make("C", WS_CHILD | WS_VISIBLE, 30, 0, 30, 40, frame);
  auto printer = [](COLORREF color) {
    return [color](HWND h, UINT m, WPARAM wp, LPARAM, LRESULT&) {
      if (m != WM_PRINTCLIENT) return false;
      RECT r;
      GetClientRect(h, &r);
      HBRUSH b = CreateSolidBrush(color);
      FillRect(reinterpret_cast<HDC>(wp), &r, b);
      DeleteObject(b);
      return true;
    };
  };
  SetHandler(frame, printer(kRed));
  SetHandler(child, printer(kBlue));
  HDC mem = CreateCompatibleDC(nullptr);
  HBITMAP bmp = CreateCompatibleBitmap(nullptr, 60, 40);
  HGDIOBJ old = SelectObject(mem, bmp);
  SendMessage(frame, WM_PRINT, reinterpret_cast<WPARAM>(mem), PRF_CLIENT | PRF_CHILDREN);
  EXPECT_EQ(GetPixel(mem, 10, 10), kRed);
  EXPECT_EQ(GetPixel(mem, 40, 10), kBlue);
  SelectObject(mem, old);
  DeleteObject(bmp);
  DeleteDC(mem);
}

TEST_F(PaintTest, TheCaretBlinksWithTheVirtualClockAndHidesWhileHidden) {
  HWND w = Make("W", WS_POPUP | WS_VISIBLE, 0, 0, 100, 50);
  PaintsIn(w, RGB(255, 255, 255));
  Pump();
  ASSERT_TRUE(CreateCaret(w, nullptr, 2, 16));
  SetCaretPos(10, 5);
  EXPECT_FALSE(IsCaretDrawn()) << "a new caret starts hidden";
  ShowCaret(w);
  EXPECT_TRUE(IsCaretDrawn());
  EXPECT_EQ(Pixel(w, 10, 5), RGB(0, 0, 0));
  screen->Advance(GetCaretBlinkTime());
  Pump();
  EXPECT_FALSE(IsCaretDrawn());
  EXPECT_EQ(Pixel(w, 10, 5), RGB(255, 255, 255));
  screen->Advance(GetCaretBlinkTime());
  Pump();
  EXPECT_TRUE(IsCaretDrawn());
  HideCaret(w);
  EXPECT_FALSE(IsCaretDrawn());
  screen->Advance(5 * GetCaretBlinkTime());
  Pump();
  EXPECT_FALSE(IsCaretDrawn());
  EXPECT_EQ(Pixel(w, 10, 5), RGB(255, 255, 255));
  // A repaint under a shown caret keeps it intact.
  ShowCaret(w);
  InvalidateRect(w, nullptr, true);
  Pump();
  EXPECT_TRUE(IsCaretDrawn());
  EXPECT_EQ(Pixel(w, 10, 5), RGB(0, 0, 0));
  DestroyCaret();
}

TEST_F(PaintTest, PerPixelLayeredWindowsBlendTheirOwnPicture) {
  HWND under = Make("U", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50);
  PaintsIn(under, kRed);
  Pump();
  HWND shadow = Make("S", WS_POPUP, 0, 0, 50, 50, nullptr, WS_EX_LAYERED | WS_EX_TRANSPARENT);
  BITMAPINFO bmi{};
  bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  bmi.bmiHeader.biWidth = 50;
  bmi.bmiHeader.biHeight = -50;
  bmi.bmiHeader.biPlanes = 1;
  bmi.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HBITMAP dib = CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &bits, nullptr, 0);
  // Half-transparent black, premultiplied.
  std::fill(static_cast<std::uint32_t*>(bits), static_cast<std::uint32_t*>(bits) + 2500, 0x80000000u);
  HDC src = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(src, dib);
  BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
  POINT origin{0, 0};
  SIZE size{50, 50};
  ASSERT_TRUE(UpdateLayeredWindow(shadow, nullptr, &origin, &size, src, &origin, 0, &blend, ULW_ALPHA));
  ShowWindow(shadow, SW_SHOWNA);
  Pump();
  std::uint32_t px = screen->ScreenPixel(10, 10);
  EXPECT_NEAR(static_cast<int>((px >> 16) & 0xFF), 127, 2);
  EXPECT_EQ(px & 0xFFFF, 0u);
  EXPECT_EQ(WindowFromPoint(POINT{10, 10}), under) << "a transparent layered window lets the mouse through";
  SelectObject(src, old);
  DeleteObject(dib);
  DeleteDC(src);
}

TEST_F(PaintTest, AnInvalidationMadeWhilePaintingIsPaintedNext) {
  HWND frame = Make("F", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
  Pump();
  int paints = 0;
  // The first paint finds its picture out of date and asks for another.
  SetHandler(frame, [&](HWND h, UINT m, WPARAM, LPARAM, LRESULT&) {
    if (m != WM_PAINT) return false;
    PAINTSTRUCT ps;
    BeginPaint(h, &ps);
    EndPaint(h, &ps);
    if (++paints == 1) InvalidateRect(h, nullptr, false);
    return true;
  });
  InvalidateRect(frame, nullptr, false);
  Pump();
  EXPECT_EQ(paints, 2);
  paints = 0;
  InvalidateRect(frame, nullptr, false);
  RedrawWindow(frame, nullptr, RDW_UPDATENOW);
  EXPECT_EQ(paints, 1);
  RECT box;
  EXPECT_TRUE(GetUpdateRect(frame, &box, false)) << "the second request waits for the loop";
  Pump();
  EXPECT_EQ(paints, 2);
}

TEST_F(PaintTest, UpdateWindowPaintsTheChildrenToo) {
  HWND frame = Make("F", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
  HWND child = Make("C", WS_CHILD | WS_VISIBLE, 10, 10, 20, 20, frame);
  Pump();
  InvalidateRect(frame, nullptr, true);
  ClearLog();
  UpdateWindow(frame);
  EXPECT_EQ(Log({WM_PAINT}), (Strings{"F:PAINT", "C:PAINT"}));
  // A child alone waiting for paint is painted as well.
  InvalidateRect(child, nullptr, true);
  ClearLog();
  UpdateWindow(frame);
  EXPECT_EQ(Log({WM_PAINT}), (Strings{"C:PAINT"}));
  ClearLog();
  Pump();
  EXPECT_TRUE(Log({WM_PAINT}).empty());
}

// A new store is filled once, by its memory's allocation: what no drawing
// reached must read as black, whatever the memory held before (a destroyed
// window's red pixels, most likely), when a glyph blends over it, when it is
// read back or scrolled into view, and in the part a growing window adds.
// So for a small store, which the heap gives, and for one of a large
// window, which is mapped on its own.
TEST_F(PaintTest, PixelsNoDrawingReachedReadAsBlackWhateverTheStoreHeldBefore) {
  for (const SIZE size : {SIZE{200, 100}, SIZE{900, 700}}) {
    SCOPED_TRACE(std::to_string(size.cx) + "x" + std::to_string(size.cy));
    HWND old = Make("O", WS_POPUP | WS_VISIBLE, 0, 0, size.cx, size.cy);
    PaintsIn(old, kRed);
    Pump();
    DestroyWindow(old);
    HWND w = Make("W", WS_POPUP | WS_VISIBLE, 0, 0, size.cx, size.cy);
    PaintsWithoutErasing(w, [&size](HDC dc) {
      RECT left{0, 0, 100, size.cy};
      HBRUSH b = CreateSolidBrush(kBlue);
      FillRect(dc, &left, b);
      DeleteObject(b);
      SetBkMode(dc, TRANSPARENT);
      SetTextColor(dc, kGreen);
      TextOut(dc, 120, 10, "Wg", 2);
    });
    InvalidateRect(w, nullptr, true);
    Pump();
    EXPECT_EQ(Screen(50, 50), kBlue);
    EXPECT_EQ(Screen(150, 80), RGB(0, 0, 0));
    EXPECT_EQ(Pixel(w, size.cx - 10, 5), RGB(0, 0, 0));
    EXPECT_EQ(Pixel(w, size.cx - 1, size.cy - 1), RGB(0, 0, 0));
    // The glyphs blend their green over black only.
    const std::vector<std::uint32_t> shown = screen->ComposeScreen();
    int inked = 0;
    for (int y = 10; y < 40; ++y)
      for (int x = 120; x < 160; ++x) {
        const std::uint32_t c = shown[static_cast<std::size_t>(y) * screen->width() + x] & 0xFFFFFF;
        EXPECT_EQ(c & 0xFF00FF, 0u) << x << "," << y;
        if (c) ++inked;
      }
    EXPECT_GT(inked, 0);
    // The unpainted right part scrolled over the painted left.
    ScrollWindowEx(w, -100, 0, nullptr, nullptr, nullptr, nullptr, 0);
    ValidateRect(w, nullptr);
    EXPECT_EQ(Screen(50, 80), RGB(0, 0, 0));
    SetWindowPos(w, nullptr, 0, 0, size.cx + 100, size.cy + 50, SWP_NOMOVE | SWP_NOZORDER);
    Pump();
    EXPECT_EQ(Screen(50, 50), kBlue);
    EXPECT_EQ(Screen(size.cx + 50, size.cy + 20), RGB(0, 0, 0));
    EXPECT_EQ(Screen(150, size.cy + 20), RGB(0, 0, 0));
    DestroyWindow(w);
  }
}

// A window that shrinks and grows again, step by step as a popup is sized:
// each step keeps the pixels of the part that stays in both sizes where
// they were, and what the window gains reads as black, not as the pixels
// its store held there before (the window paints only its first paint).
TEST_F(PaintTest, AStoreThatShrinksAndGrowsAgainKeepsWhatStaysAndShowsBlackWhereItGrew) {
  HWND w = Make("W", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100);
  int paints = 0;
  PaintsWithoutErasing(w, [&paints](HDC dc) {
    if (++paints > 1) return;
    // Blue columns left of 100, red right of it; a green row band below 50.
    const RECT bands[] = {{0, 0, 100, 50}, {100, 0, 200, 50}, {0, 50, 200, 100}};
    const COLORREF colors[] = {kBlue, kRed, kGreen};
    for (int i = 0; i < 3; ++i) {
      HBRUSH b = CreateSolidBrush(colors[i]);
      FillRect(dc, &bands[i], b);
      DeleteObject(b);
    }
  });
  InvalidateRect(w, nullptr, true);
  Pump();
  ASSERT_EQ(paints, 1);
  struct Step {
    int width, height;
    std::vector<std::pair<POINT, COLORREF>> expected;
  };
  const COLORREF kBlack = RGB(0, 0, 0);
  const Step steps[] = {
      {150, 70, {{{50, 20}, kBlue}, {{120, 20}, kRed}, {{140, 60}, kGreen}}},
      // Wider and shorter: rows move apart; the new columns are black.
      {260, 40, {{{50, 20}, kBlue}, {{120, 20}, kRed}, {{149, 39}, kRed}, {{150, 20}, kBlack}, {{250, 5}, kBlack}}},
      // Narrower and taller than before: rows move together; the new rows are black.
      {120, 90, {{{50, 20}, kBlue}, {{110, 39}, kRed}, {{50, 40}, kBlack}, {{119, 89}, kBlack}}},
      // Back to the first size: only what every step kept shows.
      {200, 100, {{{99, 0}, kBlue}, {{119, 39}, kRed}, {{120, 20}, kBlack}, {{150, 60}, kBlack}, {{50, 80}, kBlack}}},
  };
  for (const Step& step : steps) {
    SetWindowPos(w, nullptr, 0, 0, step.width, step.height, SWP_NOMOVE | SWP_NOZORDER);
    Pump();
    for (const auto& [point, color] : step.expected)
      EXPECT_EQ(Pixel(w, point.X, point.Y), color) << step.width << "x" << step.height << " at " << point.X << ","
                                                    << point.Y;
  }
}
}  // namespace
}  // namespace platform::testing
