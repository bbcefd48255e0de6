// Device contexts, saved states, origins, clipping and regions.
#include <gtest/gtest.h>

#include <cstdint>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "platform/gdi/surface.h"
#include "pixels.h"

using namespace platform;
using namespace gditest;

namespace {

// Exercises device contexts and regions by drawing on small canvases and comparing the pixels, or
// by asking for boxes, rectangles and result codes. RectsOf asks for the rectangle count first and
// then fills a vector of that size. Pixel reads go through the DC's own origins and clip, so tests
// that change these usually put them back before comparing. Surface DC tests draw into a vector
// that has to outlive the DC. The threaded tests check that a deleted handle is dead on every
// thread that used it.
std::vector<TRect> RectsOf(HRGN rgn) {
  std::vector<TRect> out(static_cast<std::size_t>(GetRegionRects(rgn, nullptr, 0)));
  GetRegionRects(rgn, out.data(), static_cast<int>(out.size()));
  return out;
}

}  // namespace

TEST(DeviceContext, FillRectExcludesRightAndBottomEdges) {
  Canvas c(6, 4);
  TRect r{1, 1, 4, 3};
  FillRect(c.dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  EXPECT_EQ(Table(c.dc, {0, 0, 6, 4}), Rows({"......", ".###..", ".###..", "......"}));
}

TEST(DeviceContext, FillRectTakesASystemColourIndexPlusOne) {
  Canvas c(2, 2);
  TRect r{0, 0, 1, 1};
  // A small integer takes the place of a brush handle; the plus one keeps colour index 0 distinct
  // from a null handle.
  FillRect(c.dc, &r, reinterpret_cast<HBRUSH>(static_cast<std::uintptr_t>(COLOR_BTNFACE + 1)));
  EXPECT_EQ(GetPixel(c.dc, 0, 0), GetSysColor(COLOR_BTNFACE));
}

// Fills in a row with one brush, then with a brush made after it was
// deleted: each fill takes the brush its handle names, and a deleted
// handle fills nothing, also on another thread.
TEST(DeviceContext, AFillTakesTheBrushItsHandleNamesUntilTheBrushIsDeleted) {
  Canvas c(4, 1);
  const TRect first{0, 0, 1, 1}, second{1, 0, 2, 1}, third{2, 0, 3, 1};
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  EXPECT_EQ(FillRect(c.dc, &first, red), 1);
  EXPECT_EQ(FillRect(c.dc, &second, red), 1);
  DeleteObject(red);
  HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
  // The blue brush may have taken over the storage red had, yet the old red handle must not paint
  // with it.
  EXPECT_EQ(FillRect(c.dc, &third, red), 0);
  EXPECT_EQ(FillRect(c.dc, &third, blue), 1);
  EXPECT_EQ(GetPixel(c.dc, 0, 0), RGB(255, 0, 0));
  EXPECT_EQ(GetPixel(c.dc, 1, 0), RGB(255, 0, 0));
  EXPECT_EQ(GetPixel(c.dc, 2, 0), RGB(0, 0, 255));
  const TRect last{3, 0, 4, 1};
  // This thread has just filled with blue, so anything it remembers about that brush must be
  // dropped when another thread deletes it. The join makes sure the deletion comes before the fill
  // below.
  std::thread other([&] { DeleteObject(blue); });
  other.join();
  EXPECT_EQ(FillRect(c.dc, &last, blue), 0);
  EXPECT_EQ(GetPixel(c.dc, 3, 0), RGB(255, 255, 255));
}

TEST(DeviceContext, OriginsTranslateLogicalCoordinates) {
  Canvas c(8, 8);
  SetViewportOrgEx(c.dc, 3, 2, nullptr);
  SetWindowOrgEx(c.dc, 1, 1, nullptr);
  // Device position is logical minus window origin plus viewport origin: 1 - 1 + 3 = 3 across and
  // 1 - 1 + 2 = 2 down, read back below with both origins at zero.
  SetPixel(c.dc, 1, 1, RGB(0, 0, 0));
  EXPECT_EQ(GetPixel(c.dc, 1, 1), RGB(0, 0, 0));
  SetViewportOrgEx(c.dc, 0, 0, nullptr);
  SetWindowOrgEx(c.dc, 0, 0, nullptr);
  EXPECT_EQ(GetPixel(c.dc, 3, 2), RGB(0, 0, 0));
}

TEST(DeviceContext, SaveAndRestoreNestAndCountBack) {
  Canvas c(4, 4);
  SetTextColor(c.dc, RGB(1, 1, 1));
  int first = SaveDC(c.dc);
  SetTextColor(c.dc, RGB(2, 2, 2));
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(9, 9, 9));
  HGDIOBJ oldPen = SelectObject(c.dc, pen);
  HRGN clip = CreateRectRgn(0, 0, 2, 2);
  SelectClipRgn(c.dc, clip);
  int second = SaveDC(c.dc);
  EXPECT_EQ(second, first + 1);
  SetTextColor(c.dc, RGB(3, 3, 3));
  // A negative argument counts back from the newest save, so -1 undoes only the second one and the
  // pen selected before it stays.
  EXPECT_TRUE(RestoreDC(c.dc, -1));
  EXPECT_EQ(GetTextColor(c.dc), RGB(2, 2, 2));
  EXPECT_EQ(GetCurrentObject(c.dc, OBJ_PEN), static_cast<HGDIOBJ>(pen));
  // A positive argument names a saved level. This brings back the colour, the pen and the absence
  // of a clip region from before the first save.
  EXPECT_TRUE(RestoreDC(c.dc, first));
  EXPECT_EQ(GetTextColor(c.dc), RGB(1, 1, 1));
  EXPECT_EQ(GetCurrentObject(c.dc, OBJ_PEN), oldPen);
  HRGN probe = CreateRectRgn(0, 0, 0, 0);
  // 0 means that the DC has no clip region, as opposed to an empty one.
  EXPECT_EQ(GetClipRgn(c.dc, probe), 0);
  EXPECT_FALSE(RestoreDC(c.dc, first));  // already gone
  // The restore has put the old pen back, so this one is no longer selected when it is deleted.
  DeleteObject(pen);
  DeleteObject(clip);
  DeleteObject(probe);
}

TEST(DeviceContext, ClipRegionIsDeviceCoordinatesAndClipRectsAreLogical) {
  Canvas c(6, 6);
  SetViewportOrgEx(c.dc, 1, 0, nullptr);
  HRGN rgn = CreateRectRgn(0, 0, 3, 6);
  SelectClipRgn(c.dc, rgn);  // device columns 0..2
  ExcludeClipRect(c.dc, 0, 0, 1, 6);  // logical column 0 = device column 1
  // Logical -1 to 5 is device 0 to 6, the full canvas width, so only the clip limits the fill:
  // columns 0 to 2 without column 1.
  TRect all{-1, 0, 5, 6};
  FillRect(c.dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  SetViewportOrgEx(c.dc, 0, 0, nullptr);
  SelectClipRgn(c.dc, nullptr);
  EXPECT_EQ(Table(c.dc, {0, 0, 6, 1}), Rows({"#.#..."}));
  TRect box;
  // The DC works on its own copy: had the ExcludeClipRect above altered rgn, column 1 would be
  // missing and the box below would start at 2, not 1.
  SelectClipRgn(c.dc, rgn);
  IntersectClipRect(c.dc, 1, 1, 10, 10);
  EXPECT_EQ(GetClipBox(c.dc, &box), SIMPLEREGION);
  EXPECT_EQ(box, (TRect{1, 1, 3, 6}));
  TRect out{4, 0, 6, 6}, in{2, 2, 4, 4};
  EXPECT_FALSE(RectVisible(c.dc, &out));
  EXPECT_TRUE(RectVisible(c.dc, &in));
  // Column 4 is on the canvas but outside the clip, and a pixel there cannot be read.
  EXPECT_EQ(GetPixel(c.dc, 4, 4), CLR_INVALID);
  DeleteObject(rgn);
}

// A rectangle cut from a rectangular clip, from an end across it, through
// it, at a corner, over all of it or beside it: what is left is the clip
// without the rectangle, pixel for pixel, and cutting goes on from there.
TEST(DeviceContext, RectanglesCutFromARectangularClipLeaveTheRest) {
  const TRect clip{2, 1, 9, 7};
  const struct {
    const char* what;
    TRect cut;
  } cases[] = {
      {"left end across", {0, 0, 4, 8}},       {"right end across", {6, 1, 9, 7}},
      {"top end across", {2, 0, 9, 3}},        {"bottom end across", {1, 5, 10, 9}},
      {"through the middle", {4, 0, 6, 8}},    {"a hole", {4, 3, 6, 5}},
      {"a corner", {0, 0, 4, 3}},              {"all of it", {2, 1, 9, 7}},
      {"beside it", {9, 1, 12, 7}},            {"nothing", {5, 5, 5, 6}},
  };
  // The second cut meets whatever the first one left, be it a rectangle, several pieces or
  // nothing, and runs past the clip's bottom edge.
  const TRect second{5, 2, 7, 8};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Canvas dc(11, 9);
    IntersectClipRect(dc.dc, clip.Left, clip.Top, clip.Right, clip.Bottom);
    ExcludeClipRect(dc.dc, c.cut.Left, c.cut.Top, c.cut.Right, c.cut.Bottom);
    ExcludeClipRect(dc.dc, second.Left, second.Top, second.Right, second.Bottom);
    // Every pixel of the canvas is asked, also those outside the clip, so a cut that enlarges the
    // clip fails too.
    for (int y = 0; y < 9; ++y)
      for (int x = 0; x < 11; ++x) {
        const auto in = [x, y](const TRect& r) { return x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom; };
        EXPECT_EQ(PtVisible(dc.dc, x, y), in(clip) && !in(c.cut) && !in(second)) << x << "," << y;
      }
  }
}

TEST(DeviceContext, SurfaceDCDrawsIntoCallerMemoryWithOriginAndVisibleRegion) {
  std::vector<std::uint32_t> px(8 * 4, 0x00FFFFFF);
  SurfaceDesc d{reinterpret_cast<std::uint8_t*>(px.data()), 8, 4, 8 * 4};
  HDC dc = CreateSurfaceDC(d);
  ASSERT_NE(dc, nullptr);
  EXPECT_EQ(GetDeviceCaps(dc, BITSPIXEL), 32);
  // A surface DC always draws into the caller's memory, so selecting a bitmap must fail.
  EXPECT_EQ(SelectObject(dc, CreateCompatibleBitmap(dc, 2, 2)), nullptr);
  SetDCOrigin(dc, 2, 1);
  // In surface coordinates: columns 2 to 5, rows 1 and 2. The DC origin does not move it.
  HRGN vis = CreateRectRgn(2, 1, 6, 3);
  SetDCVisibleRegion(dc, vis);
  HRGN clip = CreateRectRgn(1, 0, 10, 10);  // relative to the DC origin
  // With the origin at (2, 1) the clip starts at surface (3, 1). Cut by the visible region it
  // leaves columns 3 to 5 of rows 1 and 2, the only pixels the fill may blacken.
  SelectClipRgn(dc, clip);
  TRect r{0, 0, 100, 100};
  FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  // Masks off the alpha byte so that only colour is compared.
  auto at = [&](int x, int y) { return px[static_cast<std::size_t>(y) * 8 + x] & 0xFFFFFF; };
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 8; ++x)
      EXPECT_EQ(at(x, y), (x >= 3 && x < 6 && y >= 1 && y < 3) ? 0u : 0xFFFFFFu) << x << "," << y;
  TPoint org;
  GetDCOrgEx(dc, &org);
  EXPECT_EQ(org, (TPoint{2, 1}));
  EXPECT_EQ(GetPixel(dc, 1, 0), RGB(0, 0, 0));  // surface (3, 1)
  ResetDCState(dc);
  // The reset dropped the clip region; clip serves here only as the region to receive a copy.
  EXPECT_EQ(GetClipRgn(dc, clip), 0);
  DeleteObject(vis);
  DeleteObject(clip);
  DeleteDC(dc);
}

// A clip change answers the complexity of what is left to draw on: the clip
// cut by the surface and by the DC's visible part.
TEST(DeviceContext, ClipChangesAnswerWhatIsLeftWithinTheVisiblePart) {
  struct Case {
    const char* what;
    std::vector<TRect> visible;  // surface coordinates; none: no visible region
    TRect intersect, exclude;    // logical, the DC origin at (2, 1)
    int afterIntersect, afterExclude;
  };
  // The second case shows the rule. Logical columns 2 to 5 are surface columns 4 to 7, of which 4
  // and 5 are visible. Excluding logical 2 and 3 removes just those two, so the answer is
  // NULLREGION although the clip region itself still holds columns 6 and 7. The fourth case does
  // the same with the surface's edge at column 8 in place of a visible region.
  const Case cases[] = {
      {"inside one visible rectangle, split", {{2, 1, 6, 3}}, {0, 0, 3, 2}, {1, 0, 2, 2}, SIMPLEREGION, COMPLEXREGION},
      {"what is left lies beyond the visible part", {{2, 1, 6, 3}}, {2, 0, 6, 2}, {2, 0, 4, 2}, SIMPLEREGION,
       NULLREGION},
      {"across two visible rectangles", {{2, 1, 4, 3}, {5, 1, 6, 3}}, {0, 0, 4, 2}, {0, 0, 1, 1}, COMPLEXREGION,
       COMPLEXREGION},
      {"what is left lies beyond the surface", {}, {4, 0, 9, 9}, {4, 0, 6, 9}, SIMPLEREGION, NULLREGION},
      {"no visible region", {}, {0, 0, 2, 2}, {0, 0, 2, 2}, SIMPLEREGION, NULLREGION},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::uint32_t> px(8 * 4, 0x00FFFFFF);
    HDC dc = CreateSurfaceDC({reinterpret_cast<std::uint8_t*>(px.data()), 8, 4, 8 * 4});
    SetDCOrigin(dc, 2, 1);
    if (!c.visible.empty()) {
      // Starts empty so that the rectangles can be added one by one.
      HRGN vis = CreateRectRgn(0, 0, 0, 0);
      for (const TRect& r : c.visible) {
        HRGN part = CreateRectRgn(r.Left, r.Top, r.Right, r.Bottom);
        CombineRgn(vis, vis, part, RGN_OR);
        DeleteObject(part);
      }
      SetDCVisibleRegion(dc, vis);
      // The DC took a copy, so the region can go before the clip calls below.
      DeleteObject(vis);
    }
    EXPECT_EQ(IntersectClipRect(dc, c.intersect.Left, c.intersect.Top, c.intersect.Right, c.intersect.Bottom),
              c.afterIntersect);
    const int answer = ExcludeClipRect(dc, c.exclude.Left, c.exclude.Top, c.exclude.Right, c.exclude.Bottom);
    EXPECT_EQ(answer, c.afterExclude);
    TRect box;
    // GetClipBox must agree with the answer of the last clip change.
    EXPECT_EQ(GetClipBox(dc, &box), answer);
    DeleteDC(dc);
  }
}

// Drawing calls find their DC quickly; a deleted one is gone at once, also
// for a thread that used it just before.
TEST(DeviceContext, ADeletedDCIsGoneForEveryThreadThatUsedIt) {
  HDC kept = CreateCompatibleDC(nullptr);
  HDC doomed = CreateCompatibleDC(nullptr);
  // SaveDC serves as the probe: it returns the new depth of saved states, here 1, then 2 and 3 as
  // the two threads take turns, and 0 once the DC is gone.
  EXPECT_EQ(SaveDC(doomed), 1);
  std::promise<void> used, deleted;
  std::future<void> deletedSignal = deleted.get_future();
  // Starts at -1 so that a 0 at the end can only have come from the SaveDC call.
  int otherBefore = 0, otherAfter = -1;
  std::thread other([&] {
    otherBefore = SaveDC(doomed);
    used.set_value();
    deletedSignal.wait();
    otherAfter = SaveDC(doomed);
  });
  // Waits until the other thread has used the DC, so that both threads have looked it up before it
  // is deleted.
  used.get_future().wait();
  // Making and deleting an unrelated object must not disturb the lookup of a DC that is still
  // alive.
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(1, 2, 3));
  DeleteObject(pen);
  EXPECT_EQ(SaveDC(doomed), 3);
  EXPECT_TRUE(DeleteDC(doomed));
  // Signalled only after DeleteDC returned, so the other thread's second SaveDC surely comes
  // later.
  deleted.set_value();
  other.join();
  EXPECT_EQ(otherBefore, 2);
  EXPECT_EQ(otherAfter, 0);
  EXPECT_EQ(SaveDC(doomed), 0);
  EXPECT_FALSE(RestoreDC(doomed, 1));
  // The surviving DC counts its own saves, so this is its first.
  EXPECT_EQ(SaveDC(kept), 1);
  EXPECT_FALSE(DeleteDC(doomed));
  DeleteDC(kept);
}

// Threads that make, read and delete objects at once each find their own
// objects whole and none of the others' deleted ones.
TEST(DeviceContext, ObjectsMadeAndDeletedOnManyThreadsAtOnceStayTheirOwn) {
  constexpr int kThreads = 4, kRounds = 3000;
  // Sized before the threads start, and each thread writes only its own element, so no lock is
  // needed.
  std::vector<int> wrong(kThreads, 0);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([t, &wrong] {
      HDC dc = CreateCompatibleDC(nullptr);
      for (int i = 0; i < kRounds; ++i) {
        // The colour carries the thread in red and the round in green and blue, round 300 giving
        // 44 and 1. An object mixed up with another thread's or another round's therefore shows a
        // wrong colour.
        const COLORREF color = RGB(t, i & 0xFF, (i >> 8) & 0xFF);
        HBRUSH brush = CreateSolidBrush(color);
        HPEN pen = CreatePen(PS_SOLID, 1, color);
        LOGBRUSH lb{};
        if (GetObject(brush, sizeof lb, &lb) != sizeof lb || lb.lbColor != color) ++wrong[t];
        if (SelectObject(dc, pen) == nullptr || GetCurrentObject(dc, OBJ_PEN) != pen) ++wrong[t];
        // Takes the pen out of the DC before it is deleted.
        SelectObject(dc, GetStockObject(BLACK_PEN));
        DeleteObject(pen);
        DeleteObject(brush);
        // Both handles must be dead at once, even if another thread has already made new objects
        // in the freed places.
        if (GetObjectType(brush) != 0 || GetObjectType(pen) != 0) ++wrong[t];
      }
      DeleteDC(dc);
    });
  // The counts are read only after all threads have ended.
  for (std::thread& th : threads) th.join();
  for (int t = 0; t < kThreads; ++t) EXPECT_EQ(wrong[t], 0) << "thread " << t;
}

TEST(DeviceContext, NewMemoryDCHoldsAMonochromeBitmap) {
  HDC dc = CreateCompatibleDC(nullptr);
  EXPECT_EQ(GetDeviceCaps(dc, BITSPIXEL), 1);
  // The bitmap follows the depth of the DC, which is 1 until a deeper bitmap is selected. A null
  // DC, used below, stands for the screen and gives 32 bits.
  HBITMAP compat = CreateCompatibleBitmap(dc, 4, 4);
  BITMAP bm;
  GetObject(compat, sizeof bm, &bm);
  EXPECT_EQ(bm.bmBitsPixel, 1);
  HBITMAP screen = CreateCompatibleBitmap(nullptr, 4, 4);
  GetObject(screen, sizeof bm, &bm);
  EXPECT_EQ(bm.bmBitsPixel, 32);
  HGDIOBJ old = SelectObject(dc, screen);
  // A refused deletion must leave the bitmap usable: it can still be deleted once the old one is
  // selected again.
  EXPECT_FALSE(DeleteObject(screen));  // still selected
  SelectObject(dc, old);
  EXPECT_TRUE(DeleteObject(screen));
  EXPECT_FALSE(DeleteObject(screen));  // stale handle
  DeleteObject(compat);
  DeleteDC(dc);
}

TEST(Regions, EveryCombineMode) {
  HRGN a = CreateRectRgn(0, 0, 4, 4);
  HRGN b = CreateRectRgn(2, 2, 6, 6);
  HRGN d = CreateRectRgn(0, 0, 0, 0);
  // The rectangles are compared in order: bands from top to bottom and, within a band, from left
  // to right. OR gives three bands because the covered columns change at rows 2 and 4.
  struct Case {
    int mode;
    int result;
    std::vector<TRect> rects;
  } cases[] = {
      {RGN_AND, SIMPLEREGION, {{2, 2, 4, 4}}},
      {RGN_OR, COMPLEXREGION, {{0, 0, 4, 2}, {0, 2, 6, 4}, {2, 4, 6, 6}}},
      {RGN_XOR, COMPLEXREGION, {{0, 0, 4, 2}, {0, 2, 2, 4}, {4, 2, 6, 4}, {2, 4, 6, 6}}},
      {RGN_DIFF, COMPLEXREGION, {{0, 0, 4, 2}, {0, 2, 2, 4}}},
      {RGN_COPY, SIMPLEREGION, {{0, 0, 4, 4}}},
  };
  for (const Case& c : cases) {
    // The target d is reused, so each call must replace what the previous mode left in it.
    EXPECT_EQ(CombineRgn(d, a, b, c.mode), c.result) << c.mode;
    EXPECT_EQ(RectsOf(d), c.rects) << c.mode;
  }
  HRGN far = CreateRectRgn(10, 10, 12, 12);
  EXPECT_EQ(CombineRgn(d, a, far, RGN_AND), NULLREGION);
  EXPECT_EQ(CombineRgn(d, a, nullptr, RGN_OR), ERROR);
  DeleteObject(a);
  DeleteObject(b);
  DeleteObject(d);
  DeleteObject(far);
}

TEST(Regions, QueriesAndOffset) {
  HRGN r = CreateRectRgn(5, 5, 1, 1);  // corners in any order
  TRect box;
  EXPECT_EQ(GetRgnBox(r, &box), SIMPLEREGION);
  EXPECT_EQ(box, (TRect{1, 1, 5, 5}));
  EXPECT_TRUE(PtInRegion(r, 1, 1));
  EXPECT_FALSE(PtInRegion(r, 5, 4));
  // (1, 1, 5, 5) moved by (-1, 2) becomes (0, 3, 4, 7).
  EXPECT_EQ(OffsetRgn(r, -1, 2), SIMPLEREGION);
  GetRgnBox(r, &box);
  EXPECT_EQ(box, (TRect{0, 3, 4, 7}));
  HRGN same = CreateRectRgn(0, 3, 4, 7);
  EXPECT_TRUE(EqualRgn(r, same));
  HRGN empty = CreateRectRgn(3, 3, 3, 9);
  EXPECT_EQ(GetRgnBox(empty, &box), NULLREGION);
  // An empty region reports an all-zero box, not the corners it was made from.
  EXPECT_EQ(box, TRect{});
  DeleteObject(r);
  DeleteObject(same);
  DeleteObject(empty);
}

TEST(Regions, PolygonFillRulesDiffer) {
  // A pentagram: its centre is inside with WINDING and outside with ALTERNATE.
  TPoint star[] = {{10, 0}, {16, 19}, {0, 7}, {20, 7}, {4, 19}};
  HRGN alt = CreatePolygonRgn(star, 5, ALTERNATE);
  HRGN wind = CreatePolygonRgn(star, 5, WINDING);
  // The outline winds twice round the centre: an even number of crossings, so ALTERNATE leaves it
  // out, but a nonzero winding, so WINDING keeps it. The point (10, 3) in the top tip is enclosed
  // once.
  EXPECT_FALSE(PtInRegion(alt, 10, 10));
  EXPECT_TRUE(PtInRegion(wind, 10, 10));
  EXPECT_TRUE(PtInRegion(alt, 10, 3));
  DeleteObject(alt);
  DeleteObject(wind);
}

TEST(Regions, PolygonExcludesRightAndBottomEdges) {
  TPoint square[] = {{0, 0}, {4, 0}, {4, 3}, {0, 3}};
  HRGN r = CreatePolygonRgn(square, 4, ALTERNATE);
  // One rectangle is expected, so equal scan lines must be merged into a single band.
  EXPECT_EQ(RectsOf(r), std::vector<TRect>{(TRect{0, 0, 4, 3})});
  DeleteObject(r);
}

TEST(Regions, EllipseAndRoundRectScanConversion) {
  // The region leaves out the last column and row of its box, so a box of 9 fills exactly the 8 by
  // 8 canvas.
  HRGN e = CreateEllipticRgn(0, 0, 9, 9);
  Canvas c(8, 8);
  FillRgn(c.dc, e, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  EXPECT_EQ(Table(c.dc, {0, 0, 8, 8}), Rows({"..####..",
                                              ".######.",
                                              "########",
                                              "########",
                                              "########",
                                              "########",
                                              ".######.",
                                              "..####.."}));
  // Covers 8 by 6 pixels for the same reason, and a corner ellipse of 4 by 4 takes one pixel off
  // each corner.
  HRGN rr = CreateRoundRectRgn(0, 0, 9, 7, 4, 4);
  Canvas d(8, 6);
  FillRgn(d.dc, rr, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  EXPECT_EQ(Table(d.dc, {0, 0, 8, 6}), Rows({".######.",
                                              "########",
                                              "########",
                                              "########",
                                              "########",
                                              ".######."}));
  DeleteObject(e);
  DeleteObject(rr);
}

// FillRgn draws the region where the DC's origins put it and only inside
// the clip, whether the clip is one rectangle (filled in place) or several.
TEST(Regions, FillRgnFollowsOriginsAndClip) {
  // vx and vy are the viewport origin, wx and wy the window origin. In the third case the shape's
  // left column 1 lands on 1 - 1 + 2 = 2 and its top row 1 on 1 - 0 + 1 = 2.
  struct Case {
    int vx, vy, wx, wy;
    std::vector<TRect> clip;  // empty: no clip region
    std::vector<std::string> rows;
  } cases[] = {
      {0, 0, 0, 0, {}, {"......", ".###..", ".#.#..", ".###..", "......"}},
      {2, 1, 0, 0, {}, {"......", "......", "...###", "...#.#", "...###"}},
      {2, 1, 1, 0, {}, {"......", "......", "..###.", "..#.#.", "..###."}},
      {0, 0, 0, 0, {{0, 0, 3, 5}}, {"......", ".##...", ".#....", ".##...", "......"}},
      {0, 0, 0, 0, {{0, 0, 2, 5}, {3, 0, 6, 2}}, {"......", ".#.#..", ".#....", ".#....", "......"}},
      {-3, 0, 0, 0, {}, {"......", "#.....", "#.....", "#.....", "......"}},
      {0, 0, 0, 0, {{5, 4, 6, 5}}, {"......", "......", "......", "......", "......"}},
  };
  TPoint ring[] = {{1, 1}, {4, 1}, {4, 4}, {1, 4}};
  HRGN shape = CreatePolygonRgn(ring, 4, ALTERNATE);
  HRGN hole = CreateRectRgn(2, 2, 3, 3);
  // The shape is a 3 by 3 square from (1, 1) without its centre pixel, so a fill of the bounding
  // box instead of the region would show.
  CombineRgn(shape, shape, hole, RGN_DIFF);
  for (const Case& k : cases) {
    Canvas c(6, 5);
    if (!k.clip.empty()) {
      HRGN clip = CreateRectRgn(0, 0, 0, 0);
      for (const TRect& r : k.clip) {
        HRGN part = CreateRectRgnIndirect(&r);
        CombineRgn(clip, clip, part, RGN_OR);
        DeleteObject(part);
      }
      // The clip region is in device coordinates, so the origins set afterwards move the shape but
      // not the clip.
      SelectClipRgn(c.dc, clip);
      DeleteObject(clip);
    }
    SetViewportOrgEx(c.dc, k.vx, k.vy, nullptr);
    SetWindowOrgEx(c.dc, k.wx, k.wy, nullptr);
    FillRgn(c.dc, shape, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    // Origins and clip are cleared so that the whole canvas is read in device coordinates.
    SetViewportOrgEx(c.dc, 0, 0, nullptr);
    SetWindowOrgEx(c.dc, 0, 0, nullptr);
    SelectClipRgn(c.dc, nullptr);
    EXPECT_EQ(Table(c.dc, {0, 0, 6, 5}), k.rows) << k.vx << "," << k.vy << " clip " << k.clip.size();
  }
  DeleteObject(hole);
  DeleteObject(shape);
}

// Elliptic and rounded regions end one pixel before the right and bottom
// edges the drawn shapes reach, so a region made one pixel in from the top
// left of a drawn outline sits inside it with a one-pixel margin all round.
TEST(Regions, EllipticAndRoundRegionsLeaveOutTheLastColumnAndRow) {
  // The box is the one asked for, less its last column and row, whichever corner comes first. The
  // last case is one pixel wide, so nothing is left and its box is all zero.
  struct Case {
    HRGN rgn;
    TRect box;
  } cases[] = {
      {CreateEllipticRgn(0, 0, 8, 8), {0, 0, 7, 7}},
      {CreateEllipticRgn(8, 6, 0, 0), {0, 0, 7, 5}},
      {CreateRoundRectRgn(0, 0, 8, 6, 4, 4), {0, 0, 7, 5}},
      {CreateRoundRectRgn(1, 1, 6, 5, 1, 1), {1, 1, 5, 4}},
      {CreateRoundRectRgn(2, 2, 3, 9, 4, 4), {0, 0, 0, 0}},
  };
  for (const Case& k : cases) {
    TRect box;
    GetRgnBox(k.rgn, &box);
    EXPECT_EQ(box, k.box) << box.Left << "," << box.Top << "," << box.Right << "," << box.Bottom;
    // The regions were made in the table itself, so each is deleted as its case ends.
    DeleteObject(k.rgn);
  }
  Canvas c(8, 6);
  RoundRect(c.dc, 0, 0, 8, 6, 4, 4);
  // Same right and bottom as the drawn shape but starting at (1, 1): it covers columns 1 to 6 and
  // rows 1 to 4, while the outline runs along columns 0 and 7 and rows 0 and 5.
  HRGN inner = CreateRoundRectRgn(1, 1, 8, 6, 2, 2);
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  FillRgn(c.dc, inner, red);
  EXPECT_EQ(Table(c.dc, {0, 0, 8, 6}, {{RGB(255, 0, 0), 'r'}}), Rows({".######.",
                                                                      "#rrrrrr#",
                                                                      "#rrrrrr#",
                                                                      "#rrrrrr#",
                                                                      "#rrrrrr#",
                                                                      ".######."}));
  DeleteObject(red);
  DeleteObject(inner);
}

// A region moved beyond the coordinate range is left empty, never with
// coordinates wrapped around, and still combines normally.
TEST(Regions, OffsetFarAwayKeepsTheRegionValid) {
  // In each case an edge leaves the 32-bit range: the first moves the right edge to 4000000000,
  // the second the left edge to -2147483650 and the third the bottom edge to 2147483650.
  struct Case {
    TRect rect;
    int dx, dy;
  } cases[] = {
      {{-2000000000, -10, 2000000000, 10}, 2000000000, 0},
      {{-10, -10, 10, 10}, -2147483640, 0},
      {{-10, -10, 10, 10}, 0, 2147483640},
  };
  for (const Case& k : cases) {
    HRGN r = CreateRectRgnIndirect(&k.rect);
    EXPECT_EQ(OffsetRgn(r, k.dx, k.dy), NULLREGION) << k.dx << "," << k.dy;
    TRect box;
    EXPECT_EQ(GetRgnBox(r, &box), NULLREGION);
    EXPECT_EQ(box, TRect{});
    HRGN small = CreateRectRgn(1, 2, 3, 4);
    CombineRgn(r, r, small, RGN_OR);
    GetRgnBox(r, &box);
    // Exactly the small rectangle, so nothing of the region moved away has stayed behind.
    EXPECT_EQ(box, (TRect{1, 2, 3, 4}));
    DeleteObject(small);
    DeleteObject(r);
  }
  HRGN r = CreateRectRgn(0, 0, 100, 10);
  // Coordinates stop at 1 << 28. The right edge would land 50 beyond that, so the region is cut
  // there and keeps 50 of its 100 columns.
  OffsetRgn(r, (1 << 28) - 50, 0);
  TRect box;
  GetRgnBox(r, &box);
  EXPECT_EQ(box, (TRect{(1 << 28) - 50, 0, (1 << 28), 10}));
  DeleteObject(r);
}

TEST(Regions, FrameRgnPaintsTheInnerBorder) {
  Canvas c(6, 5);
  HRGN r = CreateRectRgn(1, 1, 6, 5);
  // The frame lies inside the region, 2 wide at the sides and 1 high at top and bottom. Of columns
  // 1 to 5 and rows 1 to 4 only column 3 in rows 2 and 3 stays unpainted.
  FrameRgn(c.dc, r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)), 2, 1);
  EXPECT_EQ(Table(c.dc, {0, 0, 6, 5}), Rows({"......", ".#####", ".##.##", ".##.##", ".#####"}));
  DeleteObject(r);
}
