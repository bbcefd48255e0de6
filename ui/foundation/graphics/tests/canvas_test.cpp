// The library's canvas on a memory bitmap, checked by its pixels: the
// colour sentinels, clip stacks with a moved origin, tiling, borders and
// edges, embossed text, the text-flag table and the state stacks; the
// showcase is written as a PNG and checked by its pixels too.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "platform/forms/color_names.h"
#include "platform/gdi/codecs.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/text.h"
#include "ui/foundation/graphics/bitmap32.h"
#include "ui/foundation/graphics/canvas.h"
#include "ui/foundation/graphics/screen_canvas.h"
#include "ui/foundation/graphics/tests/test_pictures.h"

namespace foundation {
namespace {

using namespace platform;

// Draws through the library's canvas onto small memory bitmaps and judges the outcome by single
// pixels, by the bounding box of what was drawn, and by the state left on the canvas. Most tests
// share a fixture that starts each one on a fresh white 80 x 60 bitmap, so nothing carries over
// between them. Pixels are read through the same DC that was drawn on, so a window origin or clip
// still in force affects the reading too. The lifetime and shared-canvas tests build their own
// objects, because they are about who owns, locks and restores what.
constexpr TColor Navy = static_cast<TColor>(RGB(0, 0, 128));

class CanvasTest : public ::testing::Test {
protected:
    // The canvas comes from the bitmap, so the fixture only borrows the pointer and does not
    // delete it. The white fill gives every test the same known background.
    CanvasTest() : bitmap(80, 60) {
        canvas = bitmap.cxCanvas();
        canvas->FillWithColor(bitmap.WholeRect(), clWhite);
    }
    // GetPixel takes logical coordinates and returns CLR_INVALID outside the clip, so a test that
    // moved the origin or narrowed the clip has to allow for that before reading.
    COLORREF At(int x, int y) { return GetPixel(canvas->DCHandle(), x, y); }
    // The box of the pixels that differ from `background`.
    TRect Ink(COLORREF background) {
        // An empty result is turned inside out, with Left at INT_MAX, so that a test can tell
        // "nothing drawn" from a real box and a Left < Right check fails on it.
        const TRect box = InkIn(bitmap.WholeRect(), background);
        return IsRectEmpty(&box) ? TRect{INT_MAX, INT_MAX, INT_MIN, INT_MIN} : box;
    }

    // The box of the pixels inside `area` that differ from `background`.
    TRect InkIn(const TRect& area, COLORREF background) {
        // Starts inside out so that the first differing pixel sets all four sides. Right and
        // Bottom are exclusive: a lone pixel at (12, 15) gives {12, 15, 13, 16}.
        TRect box{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
        for (int y = area.Top; y < area.Bottom; ++y)
            for (int x = area.Left; x < area.Right; ++x)
                if (At(x, y) != background) box = {std::min(box.Left, x), std::min(box.Top, y),
                                                   std::max(box.Right, x + 1), std::max(box.Bottom, y + 1)};
        return box.Left == INT_MAX ? TRect{} : box;
    }
    // Looks for an exact match, so blended shades of the colour do not count; the right and bottom
    // sides of the area are exclusive.
    bool HasColour(const TRect& area, COLORREF colour) {
        for (int y = area.Top; y < area.Bottom; ++y)
            for (int x = area.Left; x < area.Right; ++x)
                if (At(x, y) == colour) return true;
        return false;
    }

    TcxBitmap32 bitmap;
    TcxCanvas* canvas;
};

TEST_F(CanvasTest, NoColourDrawsNothingAndKeepsTheBrush) {
    // The brush colour is set first so that a fill with clNone can be seen to leave both the
    // pixels and the brush as they were.
    canvas->SetBrushColor(Navy);
    canvas->FillWithColor({0, 0, 10, 10}, clNone);
    EXPECT_EQ(At(5, 5), RGB(255, 255, 255));
    EXPECT_EQ(canvas->BrushColor(), Navy);
    // clDefault paints with the brush the canvas already has, here Navy, whereas a real colour
    // such as clRed below replaces the brush colour and stays there.
    canvas->FillWithColor({0, 0, 10, 10}, clDefault);
    EXPECT_EQ(At(5, 5), RGB(0, 0, 128));
    canvas->FillWithColor({0, 0, 10, 10}, clRed);
    EXPECT_EQ(At(5, 5), RGB(255, 0, 0));
    EXPECT_EQ(canvas->BrushColor(), clRed);
}

TEST_F(CanvasTest, WithoutAClipTheClipRegionIsTheLargeRectangle) {
    EXPECT_EQ(canvas->CopyClipRegion(false)->BoundsRect(), (TRect{0, 0, 30000, 30000}));
    canvas->SetWindowOrg({5, 7});
    // With true the region comes back in logical coordinates, shifted by the window origin: 0 + 5
    // and 0 + 7 at the top left, 30000 + 5 and 30000 + 7 at the bottom right. The DC origin is the
    // same offset negated.
    EXPECT_EQ(canvas->CopyClipRegion(true)->BoundsRect(), (TRect{5, 7, 30005, 30007}));
    EXPECT_EQ(canvas->DCOrigin(), (TPoint{-5, -7}));
}

// The clip in device coordinates.
std::unique_ptr<TcxRegion> DeviceClip(TcxCanvas* canvas) { return canvas->CopyClipRegion(false); }

TEST_F(CanvasTest, PoppingRestoresTheExactClipWithTheOriginMoved) {
    TcxRegion start(TRect{2, 3, 50, 40});
    start.CombineWith(new TcxRegion(TRect{60, 0, 70, 10}), roAdd, true);
    // SelectClipRgn works in device coordinates and copies the region, so `start` stays unchanged
    // as the reference for the comparisons below. Its two separate rectangles would expose a
    // restore that kept only the bounding box.
    SelectClipRgn(canvas->DCHandle(), start.Handle());
    canvas->SetWindowOrg({-4, -6});

    canvas->PushClipRegion();
    // The clip is narrowed under one origin and cut under another, so restoring it must not depend
    // on the origin in force when each change was made.
    canvas->MoveWindowOrigin({10, 10});
    canvas->NarrowClipRect({0, 0, 8, 8});
    canvas->MoveWindowOrigin({-10, -10});
    canvas->CutClipRect({20, 20, 30, 30});
    // The clip has to differ here, or the equality after the pop would prove nothing.
    EXPECT_FALSE(DeviceClip(canvas)->IsEqual(&start));
    canvas->PopClipRegion();
    EXPECT_TRUE(DeviceClip(canvas)->IsEqual(&start));
    EXPECT_EQ(canvas->ClipStackDepth(), 0);
    canvas->PopClipRegion();  // nothing pushed: nothing happens
    EXPECT_TRUE(DeviceClip(canvas)->IsEqual(&start));
}

TEST_F(CanvasTest, ClipOperationsCombineWithTheCurrentClip) {
    // Along x the clip goes from 0..40 to 20..40 after the intersection, then to 20..25 and 30..40
    // after the subtraction. The black fill may therefore reach x = 22 and 35 but not 10, 27 or
    // 45.
    canvas->ApplyClipRegion(new TcxRegion(TRect{0, 0, 40, 40}), roSet);
    canvas->ApplyClipRegion(new TcxRegion(TRect{20, 0, 60, 40}), roIntersect);
    canvas->ApplyClipRegion(new TcxRegion(TRect{25, 0, 30, 40}), roSubtract);
    canvas->FillWithColor(bitmap.WholeRect(), clBlack);
    SelectClipRgn(canvas->DCHandle(), nullptr);  // GetPixel reads inside the clip only
    EXPECT_EQ(At(10, 10), RGB(255, 255, 255));
    EXPECT_EQ(At(22, 10), RGB(0, 0, 0));
    EXPECT_EQ(At(27, 10), RGB(255, 255, 255));
    EXPECT_EQ(At(35, 10), RGB(0, 0, 0));
    EXPECT_EQ(At(45, 10), RGB(255, 255, 255));
    TcxRegion kept(TRect{0, 0, 5, 5});
    // The final false leaves the region with the caller; `kept` lives on the stack and is read
    // again right after.
    canvas->ApplyClipRegion(&kept, roSet, true, false);
    EXPECT_EQ(kept.BoundsRect(), (TRect{0, 0, 5, 5}));
}

TEST_F(CanvasTest, TilesSitOnTheBitmapsGrid) {
    TcxBitmap32 tile(16, 16);
    TRGBColors pixels(256);
    // Red encodes the tile column and green the tile row, so each of the 256 pixels is unique and
    // any shift shows. The index uses 15 - y because the rows are stored bottom-up.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) pixels[(15 - y) * 16 + x] = 0xFF000000u | (x * 16) << 16 | (y * 16) << 8 | 0x40;
    tile.SetPixels(pixels);
    for (TPoint origin : {TPoint{0, 0}, TPoint{3, -5}}) {
        canvas->SetWindowOrg(origin);
        // The fill reaches past the bitmap on all sides, so it wipes the previous round's tiles
        // whichever origin is set.
        canvas->FillWithColor({-20, -20, 100, 100}, clWhite);
        canvas->FillRectOrTile({10, 10, 40, 40}, &tile);
        // The scan runs five pixels beyond the tiled rectangle on each side to catch tiles that
        // spill over its edges.
        for (int y = 5; y < 45; ++y)
            for (int x = 5; x < 45; ++x) {
                const bool inside = x >= 10 && x < 40 && y >= 10 && y < 40;
                // The tile phase is counted from logical (0, 0), not from the corner of the
                // rectangle: the first painted column, x = 10, shows tile column 10, and column 0
                // comes at x = 16.
                const COLORREF expected = inside ? RGB((x % 16) * 16, (y % 16) * 16, 0x40) : RGB(255, 255, 255);
                ASSERT_EQ(GetPixel(canvas->DCHandle(), x, y), expected) << x << "," << y << " origin " << origin.X;
            }
    }
}

TEST_F(CanvasTest, FillingWithExcludeTakesTheRectangleOutOfTheClip) {
    canvas->SetBrushColor(Navy);
    // Without a bitmap the rectangle is filled with the current brush. The true then removes it
    // from the clip, so the red fill over the whole bitmap cannot touch it.
    canvas->FillRectOrTile({0, 0, 10, 10}, nullptr, true);
    canvas->FillWithColor(bitmap.WholeRect(), clRed);
    SelectClipRgn(canvas->DCHandle(), nullptr);  // GetPixel reads inside the clip only
    EXPECT_EQ(At(5, 5), RGB(0, 0, 128));
    EXPECT_EQ(At(15, 5), RGB(255, 0, 0));
    // The rectangle has no width, so nothing is painted or excluded and the blue fill still
    // reaches (20, 25).
    canvas->FillRectOrTile({20, 20, 20, 30}, nullptr, true);  // empty: nothing
    canvas->FillWithColor(bitmap.WholeRect(), clBlue);
    EXPECT_EQ(At(20, 25), RGB(0, 0, 255));
}

TEST_F(CanvasTest, BordersAreBandsOfTheirWidthOnTheChosenSides) {
    // With a width of 3 the left band covers columns 10 to 12 and the bottom band rows 27 to 29.
    // The points checked lie just inside and just outside each band, then on the two sides that
    // were not asked for.
    canvas->FrameBorders({10, 10, 30, 30}, clBlack, false, bLeft | bBottom, 3);
    EXPECT_EQ(At(12, 15), RGB(0, 0, 0));
    EXPECT_EQ(At(13, 15), RGB(255, 255, 255));
    EXPECT_EQ(At(20, 27), RGB(0, 0, 0));
    EXPECT_EQ(At(20, 26), RGB(255, 255, 255));
    EXPECT_EQ(At(29, 15), RGB(255, 255, 255));
    EXPECT_EQ(At(20, 10), RGB(255, 255, 255));
    // A band never passes the opposite edge.
    canvas->FrameBorders({40, 10, 42, 30}, clRed, false, bRight, 5);
    // A right band of width 5 would start at 42 - 5 = 37, but it is held at the left side, 40, so
    // column 39 stays white.
    EXPECT_EQ(At(40, 20), RGB(255, 0, 0));
    EXPECT_EQ(At(39, 20), RGB(255, 255, 255));
}

TEST_F(CanvasTest, EdgesUseTheSystemColoursOfTheirKind) {
    // One kind of edge with the system colour indexes expected on its lit and shaded sides.
    struct Case {
        bool sunken, outer;
        int leftTop, rightBottom;
    };
    const Case cases[] = {{false, false, COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW},
                          {true, false, COLOR_3DDKSHADOW, COLOR_3DLIGHT},
                          {false, true, COLOR_3DLIGHT, COLOR_3DDKSHADOW},
                          {true, true, COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT}};
    for (const Case& c : cases) {
        // Repainted for each case so that no edge from the case before is left to be read.
        canvas->FillWithColor(bitmap.WholeRect(), Navy);
        canvas->Draw3DEdge({10, 10, 20, 20}, c.sunken, cxBordersAll, c.outer);
        // The points lie in the middle of the sides, away from the corners where two colours meet.
        // The rectangle ends at 20 exclusive, so its last column and row are 19.
        EXPECT_EQ(At(10, 15), GetSysColor(c.leftTop));
        EXPECT_EQ(At(15, 10), GetSysColor(c.leftTop));
        EXPECT_EQ(At(19, 15), GetSysColor(c.rightBottom));
        EXPECT_EQ(At(15, 19), GetSysColor(c.rightBottom));
        EXPECT_EQ(At(15, 15), RGB(0, 0, 128));
    }
}

TEST_F(CanvasTest, InvertingTwiceGivesThePictureBack) {
    canvas->FillWithColor({0, 0, 10, 10}, Navy);
    canvas->InvertRect({5, 5, 15, 15});
    // Each channel becomes 255 minus itself, so Navy (0, 0, 128) turns into (255, 255, 127), and
    // the white at (12, 12) turns black.
    EXPECT_EQ(At(7, 7), RGB(255, 255, 127));
    EXPECT_EQ(At(12, 12), RGB(0, 0, 0));
    EXPECT_EQ(canvas->CopyMode(), SRCCOPY);
    canvas->InvertRect({5, 5, 15, 15});
    EXPECT_EQ(At(7, 7), RGB(0, 0, 128));
}

TEST_F(CanvasTest, DisabledRightAlignedTextIsEmbossedOnePixelOver) {
    const TRect rect{0, 0, 70, 30};
    const unsigned flags = cxAlignRight | cxSingleLine;
    canvas->SetFontColor(clBlack);
    // The enabled text comes first and serves as the reference position for both disabled drawings
    // below.
    canvas->DrawTextInRect("Ab", rect, flags, true);
    const TRect enabled = Ink(RGB(255, 255, 255));
    ASSERT_LT(enabled.Left, enabled.Right);

    canvas->FillWithColor(bitmap.WholeRect(), clWhite);
    canvas->DrawTextInRect("Ab", rect, flags, false);
    // The white highlight copy does not show on white: the shadow copy
    // starts one pixel further left than the enabled text.
    const TRect shadow = Ink(RGB(255, 255, 255));
    EXPECT_EQ(shadow.Left, enabled.Left - 1);
    EXPECT_EQ(shadow.Top, enabled.Top);
    // Embossing needs other colours on the way; the font colour and the brush style must be back
    // to what they were afterwards.
    EXPECT_EQ(canvas->FontColor(), clBlack);
    EXPECT_EQ(canvas->CurrentBrush()->Style(), bsSolid);

    canvas->FillWithColor(bitmap.WholeRect(), clBlack);
    canvas->DrawTextInRect("Ab", rect, flags, false);
    // On black both show: the highlight copy one pixel right and down.
    const TRect both = Ink(RGB(0, 0, 0));
    // Measured from the enabled text, the shadow sits one pixel to the left and the highlight one
    // pixel down. The joint box therefore grows by one at the left and at the bottom, while its
    // right side stays.
    EXPECT_EQ(both.Left, enabled.Left - 1);
    EXPECT_EQ(both.Right, enabled.Right);
    EXPECT_EQ(both.Bottom, enabled.Bottom + 1);
}

TEST_F(CanvasTest, SingleLineTextIsAlignedInItsRectangle) {
    const TSize size = canvas->MeasureText("Mm");
    ASSERT_GT(size.cx, 0);
    canvas->SetFontColor(clBlack);
    canvas->DrawTextInRect("Mm", {0, 0, 80, 60}, cxAlignHCenter | cxAlignVCenter | cxSingleLine);
    const TRect centred = Ink(RGB(255, 255, 255));
    // MeasureTextRect rewrites the rectangle it is given into the box of the text, so it starts
    // out as the same area that was drawn into.
    TRect measured{0, 0, 80, 60};
    canvas->MeasureTextRect("Mm", measured, cxAlignHCenter | cxAlignVCenter | cxSingleLine);
    // The spare room is split evenly: a text 20 wide in 80 would start at (80 - 20) / 2 = 30. The
    // ink is only required to lie within the box, since glyphs need not fill their cells.
    EXPECT_EQ(measured.Left, (80 - size.cx) / 2);
    EXPECT_EQ(measured.Top, (60 - size.cy) / 2);
    EXPECT_GE(centred.Left, measured.Left);
    EXPECT_LE(centred.Right, measured.Right);
    EXPECT_GE(centred.Top, measured.Top);
    EXPECT_LE(centred.Bottom, measured.Bottom);
    canvas->FillWithColor(bitmap.WholeRect(), clWhite);
    canvas->DrawTextInRect("", {0, 0, 80, 60}, cxSingleLine);
    // Empty text leaves the bitmap untouched, which Ink reports as INT_MAX.
    EXPECT_EQ(Ink(RGB(255, 255, 255)).Left, INT_MAX);
}

TEST_F(CanvasTest, WrappedTextAlignedToTheBottomEndsAtTheBottom) {
    canvas->SetFontColor(clBlack);
    const TRect rect{0, 0, 50, 60};
    // DrawText honours bottom alignment for single lines only, so wrapped text reaches the bottom
    // only if the height of the whole block is taken into account.
    canvas->DrawTextInRect("one two three", rect, cxWordBreak | cxAlignBottom);
    const TRect ink = Ink(RGB(255, 255, 255));
    EXPECT_GT(ink.Top, 20);
    EXPECT_LE(ink.Bottom, 60);
    EXPECT_GE(ink.Bottom, 55);
}

TEST_F(CanvasTest, TextThatDoesNotFitIsClipped) {
    canvas->SetFontColor(clBlack);
    // The text is far wider than the ten pixels it gets, and cxDontClip is not given, so the ink
    // has to stop at the sides of the rectangle.
    canvas->DrawTextInRect("WWWWWWWW", {10, 10, 20, 30}, cxSingleLine);
    const TRect ink = Ink(RGB(255, 255, 255));
    EXPECT_GE(ink.Left, 10);
    EXPECT_LE(ink.Right, 20);
}

// Pairs a combination of the library's text flags with the exact DrawText format expected for it.
struct FlagCase {
    const char* name;
    unsigned flags;
    UINT format;
};

class TextFlags : public ::testing::TestWithParam<FlagCase> {};

TEST_P(TextFlags, MapToDrawTextFormats) { EXPECT_EQ(CanvasTextFlagsToPlatform(GetParam().flags), GetParam().format); }

// DT_NOPREFIX is part of each format unless cxShowPrefix is given, and left and top add no bits.
// Word breaking brings DT_EDITCONTROL with it unless cxDontBreakChars is set, and
// DT_NOFULLWIDTHCHARBREAK appears only when that flag and cxNoFullWidthCharBreak are both there.
INSTANTIATE_TEST_SUITE_P(
    Table, TextFlags,
    ::testing::Values(FlagCase{"LeftTop", cxAlignLeft | cxAlignTop, DT_NOPREFIX},
                      FlagCase{"Right", cxAlignRight, DT_RIGHT | DT_NOPREFIX},
                      FlagCase{"Centre", cxAlignHCenter, DT_CENTER | DT_NOPREFIX},
                      FlagCase{"Bottom", cxAlignBottom, DT_BOTTOM | DT_NOPREFIX},
                      FlagCase{"VCentre", cxAlignVCenter, DT_VCENTER | DT_NOPREFIX},
                      FlagCase{"SingleLine", cxSingleLine, DT_SINGLELINE | DT_NOPREFIX},
                      FlagCase{"NoClip", cxDontClip, DT_NOCLIP | DT_NOPREFIX},
                      FlagCase{"Tabs", cxExpandTabs, DT_EXPANDTABS | DT_NOPREFIX},
                      FlagCase{"ShowPrefix", cxShowPrefix, 0},
                      FlagCase{"WordBreak", cxWordBreak, DT_WORDBREAK | DT_EDITCONTROL | DT_NOPREFIX},
                      FlagCase{"WordBreakNoEditRules", cxWordBreak | cxDontBreakChars, DT_WORDBREAK | DT_NOPREFIX},
                      FlagCase{"NoFullWidthBreak", cxWordBreak | cxDontBreakChars | cxNoFullWidthCharBreak,
                               DT_WORDBREAK | DT_NOFULLWIDTHCHARBREAK | DT_NOPREFIX},
                      FlagCase{"NoFullWidthNeedsBoth", cxWordBreak | cxNoFullWidthCharBreak,
                               DT_WORDBREAK | DT_EDITCONTROL | DT_NOPREFIX},
                      FlagCase{"EndEllipsis", cxShowEndEllipsis, DT_END_ELLIPSIS | DT_NOPREFIX},
                      FlagCase{"CalcRect", cxDontPrint, DT_CALCRECT | DT_NOPREFIX},
                      FlagCase{"PathEllipsis", cxShowPathEllipsis, DT_PATH_ELLIPSIS | DT_NOPREFIX}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CanvasTest, StatesComeBackInReverseOrder) {
    canvas->CurrentFont()->SetColor(clRed);
    canvas->SetBrushColor(Navy);
    canvas->CurrentPen()->SetWidth(3);
    // Saves font, brush, pen, origin and clip together and locks the platform canvas, so
    // everything changed below must be undone by the single PopState.
    canvas->PushState();
    canvas->SetWindowOrg({9, 9});
    canvas->CurrentFont()->SetColor(clBlue);
    canvas->SetBrushColor(clGreen);
    canvas->CurrentPen()->SetWidth(1);
    canvas->NarrowClipRect({0, 0, 3, 3});
    EXPECT_EQ(canvas->StateStackDepth(), 1);
    EXPECT_EQ(canvas->Canvas()->LockCount(), 1);
    canvas->PopState();
    EXPECT_EQ(canvas->CurrentFont()->Color(), clRed);
    EXPECT_EQ(canvas->BrushColor(), Navy);
    EXPECT_EQ(canvas->CurrentPen()->Width(), 3);
    EXPECT_EQ(canvas->WindowOrg(), (TPoint{0, 0}));
    EXPECT_EQ(canvas->CopyClipRegion(false)->BoundsRect(), (TRect{0, 0, 30000, 30000}));
    EXPECT_EQ(canvas->Canvas()->LockCount(), 0);
    // Popping with nothing pushed must do nothing; in particular the lock count must not drop
    // below 0.
    canvas->PopState();
    canvas->PopDC();
    EXPECT_EQ(canvas->Canvas()->LockCount(), 0);
}

TEST_F(CanvasTest, TakingTheToolsFromTheDCKeepsTheCanvasOwnAndTakesOthers) {
    TFont* font = canvas->CurrentFont();
    font->SetName("DejaVu Sans");
    font->SetHeight(-13);
    font->SetStyle(fsBold);
    font->SetColor(clWindowText);
    canvas->CurrentBrush()->SetStyle(bsClear);
    // The DC knows only resolved colours, yet clWindowText must survive: a tool that still matches
    // what is selected keeps its own settings, including the symbolic colour and the clear brush.
    canvas->TakeObjectsFromDC();
    EXPECT_EQ(font->Name(), "DejaVu Sans");
    EXPECT_EQ(font->Height(), -13);
    EXPECT_EQ(font->Style(), fsBold);
    EXPECT_EQ(font->Color(), clWindowText);
    EXPECT_EQ(canvas->CurrentBrush()->Style(), bsClear);
    // A text colour set on the DC behind the canvas's back is taken.
    SetTextColor(canvas->DCHandle(), RGB(1, 2, 3));
    canvas->TakeObjectsFromDC();
    EXPECT_EQ(font->Color(), static_cast<TColor>(RGB(1, 2, 3)));

    // Selected behind the canvas's back.
    LOGFONT lf{};
    // All other fields stay zero, so the font has no bold or italic, and the bold style set
    // earlier must be gone once this font is taken.
    lf.lfHeight = -20;
    std::strcpy(lf.lfFaceName, "DejaVu Serif");
    HFONT otherFont = CreateFontIndirect(&lf);
    HBRUSH green = CreateSolidBrush(RGB(0, 128, 0));
    HDC dc = canvas->DCHandle();
    SelectObject(dc, otherFont);
    SelectObject(dc, green);
    canvas->TakeObjectsFromDC();
    EXPECT_EQ(font->Name(), "DejaVu Serif");
    EXPECT_EQ(font->Height(), -20);
    EXPECT_EQ(font->Style(), 0u);
    EXPECT_EQ(canvas->BrushColor(), static_cast<TColor>(RGB(0, 128, 0)));
    EXPECT_EQ(canvas->CurrentBrush()->Style(), bsSolid);
    // A font or brush must not be deleted while it is selected into a DC, so the handle is asked
    // for again before the two are freed.
    canvas->DCHandle();
    DeleteObject(otherFont);
    DeleteObject(green);

    // A name longer than a logical font holds comes back cut, as it does
    // from any font.
    const std::string longName(40, 'x');
    // LF_FACESIZE counts the terminating null, so 31 of the 40 characters are left.
    font->SetName(longName);
    canvas->TakeObjectsFromDC();
    EXPECT_EQ(font->Name(), longName.substr(0, LF_FACESIZE - 1));
}

TEST(CanvasLifetime, DestroyingACanvasWithPushedStatesUnlocksThePlatformCanvas) {
    TcxBitmap32 bitmap(10, 10);
    auto canvas = std::make_unique<TcxCanvas>(bitmap.Canvas());
    // Both pushes are deliberately left open, so that the destructor has to undo them.
    canvas->PushDC();
    canvas->PushState();
    canvas->SetWindowOrg({4, 4});
    canvas.reset();
    EXPECT_EQ(bitmap.Canvas()->LockCount(), 0);
    bool lockedElsewhere = false;
    // Locks belong to threads, so trying from a second thread shows that the canvas is truly free;
    // a thread that still held the lock could simply enter it again.
    std::thread other([&] {
        lockedElsewhere = bitmap.Canvas()->TryLock();
        if (lockedElsewhere) bitmap.Canvas()->Unlock();
    });
    other.join();
    EXPECT_TRUE(lockedElsewhere);
    TPoint origin;
    GetWindowOrgEx(bitmap.Canvas()->Handle(), &origin);
    EXPECT_EQ(origin, (TPoint{0, 0}));
}

TEST(CanvasLifetime, ABitmapResizedWhileItsDCIsPushedKeepsDrawing) {
    TcxBitmap32 bitmap(10, 10);
    TcxCanvas* canvas = bitmap.cxCanvas();
    canvas->PushDC();
    bitmap.SetSize(20, 20);  // the bitmap's DC is made anew
    // The DC that was pushed no longer exists by now, but the pop must still release the lock it
    // took. The fill then reaches (15, 15), which lies outside the old 10 x 10 area.
    canvas->PopDC();
    EXPECT_EQ(bitmap.Canvas()->LockCount(), 0);
    canvas->FillWithColor({0, 0, 20, 20}, clRed);
    EXPECT_EQ(GetPixel(canvas->DCHandle(), 15, 15), RGB(255, 0, 0));
}

TEST(PaintCanvas, BindsToADCAndGivesTheFormerBindingBack) {
    TcxBitmap32 first(10, 10), second(10, 10);
    TcxPaintCanvas paint;
    paint.PushCanvas(first.Canvas());
    EXPECT_EQ(paint.Canvas(), first.Canvas());
    HDC dc = second.Canvas()->Handle();
    // Sets a known origin on the DC so that its return after the pop can be checked.
    SetWindowOrgEx(dc, 0, 0, nullptr);
    paint.PushDC(dc);
    EXPECT_EQ(paint.DCHandle(), dc);
    paint.SetWindowOrg({2, 2});
    // With the origin at (2, 2) this logical rectangle covers device columns and rows -2 to 0, so
    // only the device pixel (0, 0) is painted. It is read back below, once the origin is (0, 0)
    // again.
    paint.FillWithColor({0, 0, 3, 3}, clRed);
    EXPECT_EQ(paint.PushCount(), 2);
    paint.PopCanvas();
    TPoint origin;
    GetWindowOrgEx(dc, &origin);
    EXPECT_EQ(origin, (TPoint{0, 0}));
    EXPECT_EQ(GetPixel(dc, 0, 0), RGB(255, 0, 0));
    EXPECT_EQ(paint.Canvas(), first.Canvas());
    paint.PopCanvas();
    // One pop more than there were pushes; the count stays at 0 and the first canvas is unlocked
    // only once.
    paint.PopCanvas();
    EXPECT_EQ(paint.PushCount(), 0);
    EXPECT_EQ(first.Canvas()->LockCount(), 0);
}

TEST(SharedCanvases, AreMadeOnceAndNotAfterShutDown) {
    TcxScreenCanvas* screen = SharedScreenCanvas();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(SharedScreenCanvas(), screen);
    EXPECT_GT(screen->WidthOfText("Text"), 0);
    screen->ReleaseDC();
    EXPECT_NE(SharedPaintCanvas(), nullptr);
    // From here on `screen` points to a destroyed object and must not be used.
    FreeSharedCanvases();
    EXPECT_EQ(SharedScreenCanvas(), nullptr);
    EXPECT_EQ(SharedPaintCanvas(), nullptr);
    // The shut-down state is shared by the whole process, so creation is allowed again for
    // whatever runs after this test.
    AllowSharedCanvases();
    EXPECT_NE(SharedScreenCanvas(), nullptr);
}

TEST_F(CanvasTest, PathsBecomeRegions) {
    // Logical (0, 0) now lies at device (10, 10). A region left in device coordinates would start
    // at 10, so the Left of 0 checked below shows that it was converted back.
    canvas->SetWindowOrg({-10, -10});
    canvas->BeginPath();
    canvas->DrawPolyline({{0, 0}, {20, 0}, {0, 20}});
    canvas->EndPath();
    std::unique_ptr<TcxRegion> region = canvas->PathRegion(true);
    // The long side of the triangle runs along x + y = 20: (3, 3) adds up to 6 and is inside, (15,
    // 15) adds up to 30 and is outside.
    EXPECT_TRUE(region->ContainsXY(3, 3));
    EXPECT_FALSE(region->ContainsXY(15, 15));
    EXPECT_EQ(region->BoundsRect().Left, 0);
}

TEST_F(CanvasTest, Showcase) {
    canvas->FillWithColor(bitmap.WholeRect(), SystemColor(COLOR_BTNFACE));
    // The outer edge takes rows 2 and 57 and columns 2 and 77; the inner one, a pixel further in,
    // takes rows 3 and 56 and columns 3 and 76.
    canvas->Draw3DEdge({2, 2, 78, 58}, false, cxBordersAll, true);
    canvas->Draw3DEdge({3, 3, 77, 57}, false, cxBordersAll, false);
    TcxBitmap32 tile(8, 8);
    TRGBColors pixels(64);
    for (int i = 0; i < 64; ++i) pixels[i] = ((i / 8 + i % 8) & 1) ? 0xFFFFFFFF : 0xFF4060C0;
    tile.SetPixels(pixels);
    canvas->FillRectOrTile({6, 6, 34, 26}, &tile);
    canvas->FrameBorders({6, 6, 34, 26}, clBlack, false, cxBordersAll, 1);
    canvas->SetFontColor(clBlack);
    canvas->DrawTextInRect("Да", {38, 6, 74, 26}, cxSingleLine | cxAlignHCenter | cxAlignVCenter, true);
    canvas->DrawTextInRect("Нет", {6, 30, 74, 52}, cxSingleLine | cxAlignRight | cxAlignVCenter, false);
    canvas->DrawFocusFrame({6, 30, 74, 52});
    EXPECT_TRUE(testing::SaveEnlargedPNG(canvas->DCHandle(), 80, 60, 5, "canvas_showcase.png"));

    // Resolves a system colour to the plain RGB value that GetPixel returns, so the two can be
    // compared.
    auto sys = [](int index) { return ColorToRGB(SystemColor(index)); };
    const COLORREF face = sys(COLOR_BTNFACE);
    // The raised edge: light outside and highlight inside at the top and
    // left, dark shadow outside and shadow inside at the bottom and right
    // (a point on each of the two sides that colour takes).
    EXPECT_EQ(At(1, 30), face);
    // `top` is a point on a horizontal side and `left` one on a vertical side; for the two shadow
    // colours these are the bottom and the right.
    struct Edge {
        TPoint top, left;
        int colour;
    };
    for (const Edge& e : {Edge{{40, 2}, {2, 30}, COLOR_3DLIGHT}, Edge{{40, 3}, {3, 30}, COLOR_BTNHIGHLIGHT},
                          Edge{{40, 57}, {77, 30}, COLOR_3DDKSHADOW}, Edge{{40, 56}, {76, 30}, COLOR_BTNSHADOW}}) {
        EXPECT_EQ(At(e.top.X, e.top.Y), sys(e.colour)) << e.colour;
        EXPECT_EQ(At(e.left.X, e.left.Y), sys(e.colour)) << e.colour;
    }
    // The checked tile inside its black frame.
    for (const TPoint p : {TPoint{20, 6}, TPoint{6, 15}, TPoint{33, 15}, TPoint{20, 25}}) {
        EXPECT_EQ(At(p.X, p.Y), RGB(0, 0, 0)) << p.X << "," << p.Y;
    }
    // The tile's grid starts at (0, 0), so (8, 8) shows its top-left pixel. Bottom-up that is
    // index 56, where 7 + 0 is odd and gives white; its right neighbour has 7 + 1, even, and gives
    // the blue.
    EXPECT_EQ(At(8, 8), RGB(255, 255, 255));
    EXPECT_EQ(At(9, 8), RGB(0x40, 0x60, 0xC0));
    EXPECT_EQ(At(9, 9), RGB(255, 255, 255));
    // Black "Да" in the middle of its box; "Нет" embossed (highlight and
    // shadow, no black) at the right of its own; the dotted focus frame
    // around the second box.
    const TRect yes = InkIn({38, 6, 74, 26}, face);
    ASSERT_FALSE(IsRectEmpty(&yes));
    // Compares sums of opposite sides, which are twice the centre, so a difference of 2 allows the
    // text to sit one pixel off the middle.
    EXPECT_LE(std::abs((yes.Left + yes.Right) - (38 + 74)), 2);
    EXPECT_LE(std::abs((yes.Top + yes.Bottom) - (6 + 26)), 3);
    EXPECT_TRUE(HasColour({38, 6, 74, 26}, RGB(0, 0, 0)));
    // One pixel smaller than the box on each side, so the focus frame is not counted as text.
    const TRect no = InkIn({7, 31, 73, 51}, face);
    ASSERT_FALSE(IsRectEmpty(&no));
    EXPECT_GE(no.Right, 70);
    EXPECT_GE(no.Left, 30);
    EXPECT_TRUE(HasColour({7, 31, 73, 51}, sys(COLOR_BTNHIGHLIGHT)));
    EXPECT_TRUE(HasColour({7, 31, 73, 51}, sys(COLOR_BTNSHADOW)));
    EXPECT_FALSE(HasColour({7, 31, 73, 51}, RGB(0, 0, 0)));
    int dots = 0;
    // Counts the dots on the top row of the focus frame. Every other one of the 64 pixels gives
    // 32, and the limits leave four either way.
    for (int x = 8; x < 72; ++x) dots += At(x, 30) != face;
    EXPECT_GE(dots, 28);
    EXPECT_LE(dots, 36);
    EXPECT_NE(At(8, 30), At(9, 30));
}

}  // namespace
}  // namespace foundation
