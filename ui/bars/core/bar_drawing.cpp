// The drawing primitives of bar items.
#include "ui/bars/core/bar_drawing.h"

#include <algorithm>
#include <cstdlib>

#include "platform/base/colors.h"
#include "platform/forms/bitmap.h"
#include "platform/forms/canvas.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/gdi.h"
#include "platform/user/paint.h"
#include "ui/bars/core/bar_colors.h"
#include "ui/bars/core/bar_seams.h"
#include "ui/foundation/graphics/alpha_drawing.h"
#include "ui/foundation/graphics/glyph_drawing.h"
#include "ui/foundation/theme/color_math.h"
#include "ui/foundation/theme/theme_binding.h"
#include "ui/foundation/theme/theme_manager.h"

namespace bars {

using platform::COLORREF;
using platform::HDC;
using platform::TPoint;
using platform::TRect;

namespace {

// Draws the small parts of bar items onto a device context with GDI calls, and passes glyphs,
// hatching and themed parts to the foundation functions. Helpers that create pens, brushes or
// bitmaps put the old object back before deleting their own. A saved clip region has to go back
// through the restore function, which also frees it. Two values outlive a call: the dithered brush
// and the screen colour depth. Each changes only when its own refresh function runs, and the
// choice of an item glyph's draw mode reads the depth.
COLORREF SysColor(int index) { return platform::GetSysColor(index); }

void Line(HDC dc, int x1, int y1, int x2, int y2) {
    platform::MoveToEx(dc, x1, y1, nullptr);
    platform::LineTo(dc, x2, y2);
}

// A memory DC with a bitmap of the given size selected, freed with it.
class MemoryBitmap {
public:
    // The bitmap is made compatible with the reference DC, because a fresh memory DC holds a
    // monochrome bitmap and would yield another one. Sizes are raised to at least 1 so that an
    // empty rectangle still gets a usable bitmap.
    MemoryBitmap(HDC reference, int width, int height)
        : dc_(platform::CreateCompatibleDC(reference)),
          bitmap_(platform::CreateCompatibleBitmap(reference, std::max(width, 1), std::max(height, 1))),
          old_(platform::SelectObject(dc_, bitmap_)) {}
    ~MemoryBitmap() {
        // A bitmap cannot be deleted while it is selected, so the old one goes back first.
        platform::SelectObject(dc_, old_);
        platform::DeleteObject(bitmap_);
        platform::DeleteDC(dc_);
    }
    // A copy would free the same handles twice.
    MemoryBitmap(const MemoryBitmap&) = delete;
    MemoryBitmap& operator=(const MemoryBitmap&) = delete;
    HDC dc() const { return dc_; }

private:
    // The constructor initializes the members in this order and selects the bitmap last, so dc_
    // and bitmap_ must stay declared before old_.
    HDC dc_;
    platform::HBITMAP bitmap_;
    platform::HGDIOBJ old_;
};

// Returns a reference, so rebuilding and freeing assign the shared handle through it; it is null
// until the first rebuild.
platform::HBRUSH& DitheredBrushHandle() {
    static platform::HBRUSH brush = nullptr;
    return brush;
}

int& ColorDepth() {
    // Stands at 32 until UpdateScreenColorDepth measures the screen.
    static int depth = 32;
    return depth;
}

}  // namespace

// ---- Arrows -------------------------------------------------------------

void DrawDropArrow(HDC dc, const TRect& rect, bool down, int size, bool selected, bool enabled, bool noEmboss,
                   platform::TColor color) {
    COLORREF rgb;
    // Only the state colour looks at enabled and selected here; an explicit colour is used
    // whatever the state, though a disabled arrow can still get its highlight below.
    if (color == dxBarArrowStateColor) {
        if (!enabled) rgb = SysColor(platform::COLOR_BTNSHADOW);
        else if (!selected) rgb = SysColor(platform::COLOR_BTNTEXT);
        else rgb = SysColor(foundation::IsButtonFaceWhite() ? platform::COLOR_BTNFACE : platform::COLOR_HIGHLIGHTTEXT);
    } else {
        rgb = platform::ColorToRGB(color);
    }
    int x, y;
    TPoint points[3];
    if (down) {
        // The base spans 2 * size - 1 pixels and the height is size. With a 16 x 16 rectangle at
        // the origin and size 4, x is 4 and y is 6, which gives the points (4,6), (10,6) and
        // (7,9).
        x = (rect.Left + rect.Right - 2 * size + 1) / 2;
        y = (rect.Top + rect.Bottom - size) / 2;
        points[0] = {x, y};
        points[1] = {x + 2 * size - 2, y};
        points[2] = {x + size - 1, y + size - 1};
    } else {
        x = (rect.Left + rect.Right - size) / 2;
        y = (rect.Top + rect.Bottom - 2 * size + 1) / 2;
        points[0] = {x, y};
        points[1] = {x, y + 2 * size - 2};
        points[2] = {x + size - 1, y + size - 1};
    }
    // The 2 is the index of the last point, not the number of points.
    DrawFilledPolygon(dc, points, 2, static_cast<platform::TColor>(rgb), static_cast<platform::TColor>(rgb));
    if (enabled || noEmboss) return;
    platform::HPEN pen = platform::CreatePen(platform::PS_SOLID, 1, SysColor(platform::COLOR_BTNHIGHLIGHT));
    platform::HGDIOBJ oldPen = platform::SelectObject(dc, pen);
    if (down) {
        // LineTo leaves out its end point, so the ends lie one step past the last pixel wanted.
        // The two lines run side by side just outside the lower right slope: for x 4, y 6 and size
        // 4 they start at (8,9) and (8,10).
        Line(dc, x + size, y + size - 1, x + 2 * size - 1, y);
        Line(dc, x + size, y + size, x + 2 * size, y);
    } else {
        Line(dc, x + size - 1, y + size, x, y + 2 * size - 1);
        Line(dc, x + size, y + size, x, y + 2 * size);
    }
    platform::SelectObject(dc, oldPen);
    platform::DeleteObject(pen);
}

int DropArrowSize(const TRect& rect, bool down) {
    const int extent = down ? rect.Width() - 8 : rect.Height() - 6;
    // An odd extent is filled exactly by the arrow's base: a width of 17 gives extent 9 and size
    // 5, and the base is 2 * 5 - 1 = 9 pixels. An even extent of 10 gives size 4 and a base of 7.
    // Tiny or negative extents end up at 3.
    const int size = (extent - 1) / 2 + (extent % 2 != 0 ? 1 : 0);
    return std::max(3, size);
}

void DrawDropArrowSized(HDC dc, const TRect& rect, int orientation, bool selected, bool enabled, bool noEmboss,
                        platform::TColor color) {
    // Every orientation other than 1 points right.
    const bool down = orientation == 1;
    DrawDropArrow(dc, rect, down, DropArrowSize(rect, down), selected, enabled, noEmboss, color);
}

// ---- Frames and fills ---------------------------------------------------

void FrameWithHighlight(HDC dc, const TRect& rect) {
    platform::FrameRect(dc, &rect, platform::GetSysColorBrush(platform::COLOR_HIGHLIGHT));
}

void DoubleFrameRect(HDC dc, const TRect& rect, int systemColor) {
    // System colour brushes belong to the system, so this one is not deleted.
    platform::HBRUSH brush = platform::GetSysColorBrush(systemColor);
    platform::FrameRect(dc, &rect, brush);
    const TRect inner{rect.Left + 1, rect.Top + 1, rect.Right - 1, rect.Bottom - 1};
    platform::FrameRect(dc, &inner, brush);
}

void DottedFocusRect(HDC dc, const TRect& rect) {
    const COLORREF color = SysColor(platform::COLOR_BTNTEXT);
    for (int shrink = 0; shrink < 2; ++shrink) {
        // The second pass runs one pixel further in; a rectangle too small for it is skipped by
        // the size check.
        const TRect r{rect.Left + shrink, rect.Top + shrink, rect.Right - shrink, rect.Bottom - shrink};
        if (r.Width() <= 0 || r.Height() <= 0) continue;
        // The parity test uses the DC's coordinates rather than offsets from the corner, so the
        // dots of both frames and of all four sides fall on one checkerboard. Left at 3 and top at
        // 5 sum to 8, so that corner is drawn, while its right neighbour is not.
        for (int x = r.Left; x < r.Right; ++x)
            for (int y : {r.Top, r.Bottom - 1})
                if ((x + y) % 2 == 0) platform::SetPixel(dc, x, y, color);
        for (int y = r.Top; y < r.Bottom; ++y)
            for (int x : {r.Left, r.Right - 1})
                if ((x + y) % 2 == 0) platform::SetPixel(dc, x, y, color);
    }
}

void DrawFilledPolygon(HDC dc, const TPoint* points, int lastIndex, platform::TColor penColor,
                       platform::TColor fillColor) {
    platform::HPEN pen = platform::CreatePen(platform::PS_SOLID, 1, platform::ColorToRGB(penColor));
    platform::HBRUSH brush = platform::CreateSolidBrush(platform::ColorToRGB(fillColor));
    platform::HGDIOBJ oldPen = platform::SelectObject(dc, pen);
    platform::HGDIOBJ oldBrush = platform::SelectObject(dc, brush);
    // The caller passes the last valid index, hence the + 1 for the count that GDI expects.
    platform::Polygon(dc, points, lastIndex + 1);
    platform::SelectObject(dc, oldBrush);
    platform::SelectObject(dc, oldPen);
    platform::DeleteObject(brush);
    platform::DeleteObject(pen);
}

namespace {

// The cell index containing coordinate v for cells of size n from 0.
int CellOf(int v, int n) { return v >= 0 ? v / n : -((-v + n - 1) / n); }

}  // namespace

void FillRectOrBitmap(HDC dc, const TRect& rect, const TRect& origin, platform::HBRUSH brush, platform::TColor color,
                      platform::TBitmap* bitmap) {
    // Without a usable bitmap the brush wins over the colour. The brush stays the caller's; only
    // the solid one made here is deleted.
    if (!bitmap || bitmap->Empty()) {
        if (brush) {
            platform::FillRect(dc, &rect, brush);
            return;
        }
        platform::HBRUSH solid = platform::CreateSolidBrush(platform::ColorToRGB(color));
        platform::FillRect(dc, &rect, solid);
        platform::DeleteObject(solid);
        return;
    }
    const int w = bitmap->Width();
    const int h = bitmap->Height();
    if (w <= 0 || h <= 0 || origin.Width() <= 0 || origin.Height() <= 0) return;
    // Whole tiles are drawn and may stick out past the rectangle, so the clip cuts them and is put
    // back afterwards.
    TdxSavedClip saved = SaveClipRegion(dc);
    IntersectClipWithRect(dc, rect);
    HDC source = bitmap->Canvas()->Handle();
    // The tile grid starts at 0 in origin's coordinates, which keeps the pattern continuous
    // between neighbouring areas. With 8-pixel tiles, origin from 10 to 30 and rect.Left 2,
    // columns 1 to 3 are drawn with dx -8, so at 0, 8 and 16. The number of tiles follows origin's
    // size, not that of rect.
    const int dx = rect.Left - origin.Left;
    const int dy = rect.Top - origin.Top;
    for (int row = CellOf(origin.Top, h); row <= CellOf(origin.Bottom - 1, h); ++row)
        for (int column = CellOf(origin.Left, w); column <= CellOf(origin.Right - 1, w); ++column)
            platform::BitBlt(dc, column * w + dx, row * h + dy, w, h, source, 0, 0, platform::SRCCOPY);
    RestoreClipRegion(dc, saved);
}

void DrawGlyphNormalOrDisabled(HDC dc, const TRect& rect, platform::TBitmap* glyph, bool enabled) {
    // Index -1 and a null image list leave the bitmap as the only image source.
    foundation::DrawGlyphBuffered(dc, rect, rect, true, platform::clNone, nullptr, false,
                                  enabled ? foundation::idmNormal : foundation::idmDisabled, -1, nullptr, glyph);
}

void FadeRect(HDC dc, const TRect& rect) {
    foundation::DrawHatched(dc, rect, platform::clBlack, platform::clBtnFace, 20, 170, 2);
}

// ---- Grips and close buttons ------------------------------------------------

void DrawTransparentSizeGrip(HDC dc, const TRect& rect) {
    const int w = rect.Width();
    const int h = rect.Height();
    if (w <= 0 || h <= 0) return;
    MemoryBitmap grip(dc, w, h);
    TRect local{0, 0, w, h};
    // The face colour serves as the transparency key: the memory bitmap is filled with it, the
    // grip is drawn on top, and only pixels that differ from it reach the target.
    const COLORREF face = SysColor(platform::COLOR_BTNFACE);
    platform::HBRUSH faceBrush = platform::CreateSolidBrush(face);
    platform::FillRect(grip.dc(), &local, faceBrush);
    platform::DeleteObject(faceBrush);
    platform::DrawFrameControl(grip.dc(), &local, platform::DFC_SCROLL, platform::DFCS_SCROLLSIZEGRIP);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const COLORREF pixel = platform::GetPixel(grip.dc(), x, y);
            if (pixel != face) platform::SetPixel(dc, rect.Left + x, rect.Top + y, pixel);
        }
}

void DrawThemeCloseButton(HDC dc, TRect& rect, bool hot, bool pressed, int positionKind) {
    // Pressed takes precedence over hot.
    const int state = pressed ? 3 : hot ? 2 : 1;
    const platform::TSize part = SmallCloseButtonSize();
    // The gap that centres the button vertically also serves as its distance from the side edge.
    // In a rectangle 100 wide and 20 high, a 12 x 12 part gets offset 4 and, at the right, spans
    // 84 to 96. A part as tall as the rectangle or taller gets offset 0.
    const int offset = part.cy < rect.Height() ? (rect.Height() - part.cy) / 2 : 0;
    TRect button;
    if (positionKind == 1 || positionKind == 3) {
        button.Left = rect.Left + offset;
        button.Right = button.Left + part.cx;
    } else {
        button.Right = rect.Right - offset;
        button.Left = button.Right - part.cx;
    }
    button.Top = rect.Top + offset;
    button.Bottom = button.Top + part.cy;
    // Hands the button's actual bounds back to the caller, replacing the area passed in.
    rect = button;
    platform::FillRect(dc, &rect, platform::GetSysColorBrush(platform::COLOR_BTNFACE));
    if (const foundation::HTHEME theme = foundation::ThemeHandleOfPart(foundation::totWindow))
        foundation::CallDrawThemeBackground(theme, dc, dxWP_SMALLCLOSEBUTTON, state, rect);
}

void DrawThemeSizeGrip(HDC dc, TRect& rect, int corner) {
    const platform::TSize size = SizeBoxSize();
    TRect cell;
    // The cell keeps the rectangle's edges at the chosen corner and takes its size from the size
    // box, one pixel wider.
    if (corner == 1 || corner == 3) {
        cell.Right = rect.Right;
        cell.Left = rect.Right - size.cx - 1;
    } else {
        cell.Left = rect.Left;
        cell.Right = rect.Left + size.cx + 1;
    }
    if (corner == 2 || corner == 3) {
        cell.Bottom = rect.Bottom;
        cell.Top = rect.Bottom - size.cy;
    } else {
        cell.Top = rect.Top;
        cell.Bottom = rect.Top + size.cy;
    }
    rect = cell;
    platform::FillRect(dc, &rect, platform::GetSysColorBrush(platform::COLOR_BTNFACE));
    // The grip is two pixels smaller than the cell each way. It is placed flush with the chosen
    // corner, so the spare pixels lie on the inner sides.
    const int w = cell.Width() - 2;
    const int h = cell.Height() - 2;
    if (w <= 0 || h <= 0) return;
    MemoryBitmap grip(dc, w, h);
    const TRect local{0, 0, w, h};
    // The bitmap starts with undefined content, and every pixel is copied later, so it needs a
    // background even when no theme is available.
    platform::FillRect(grip.dc(), &local, platform::GetSysColorBrush(platform::COLOR_BTNFACE));
    if (const foundation::HTHEME theme = foundation::ThemeHandleOfPart(foundation::totScrollBar))
        foundation::CallDrawThemeBackground(theme, grip.dc(), dxSBP_SIZEBOX, 1, local);
    // The part points to the bottom-right; mirror it into the other corners.
    const bool flipX = corner == 0 || corner == 2;
    const bool flipY = corner == 0 || corner == 1;
    const int left = flipX ? cell.Left : cell.Right - w;
    const int top = flipY ? cell.Top : cell.Bottom - h;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const COLORREF pixel = platform::GetPixel(grip.dc(), flipX ? w - 1 - x : x, flipY ? h - 1 - y : y);
            platform::SetPixel(dc, left + x, top + y, pixel);
        }
}

// ---- Item glyphs ----------------------------------------------------------

int ItemGlyphDrawMode(std::uint8_t states) {
    // Flags count from 1, so flag n is bit n - 1.
    const auto s = [states](int n) { return (states & (1u << (n - 1))) != 0; };
    // The tests run in order and the first match decides. From the fourth line on, flag 1 is set
    // and flag 2 is clear. States 0x05 (flags 1 and 3) gives 4 on a screen deeper than 8 bits and
    // 0 otherwise; 0x4D (flags 1, 3, 4 and 7) gives 5.
    if (!s(1) && !s(8)) return 1;
    if (!s(1)) return 2;
    if (s(2)) return 3;
    if (!s(3)) return 0;
    if (!s(4) && !s(5) && ScreenColorDepth() > 8) return 4;
    if (s(7) && s(4) && !s(6)) return 5;
    return 0;
}

void DrawItemGlyph(TdxBarItemControl* control, HDC dc, platform::HBRUSH background, const TdxItemGlyph& glyph) {
    platform::TColor bkColor = glyph.ImageListBkColor;
    // A glyph bitmap overrides the background colour meant for the image list.
    if (glyph.Glyph) bkColor = platform::clNone;
    const int mode = ItemGlyphDrawMode(glyph.States);
    // Mode 5 and glyphs without a control bypass the cache. A true result ends the call; otherwise
    // the glyph is drawn directly below.
    if (control && mode != 5 &&
        BarSeams().DrawCachedItemGlyph(control, dc, background, glyph, mode, bkColor))
        return;
    foundation::DrawGlyphBuffered(dc, glyph.GlyphRect, glyph.DestRect, glyph.LeftBottomPixelTransparent, bkColor,
                                  background, glyph.Smooth, static_cast<foundation::TcxImageDrawMode>(mode),
                                  glyph.ImageIndex, glyph.Images, glyph.Glyph);
}

// The caller owns the returned bitmap.
platform::TBitmap* CreateNotifyingBitmap(const platform::TNotifyEvent& onChange) {
    auto* bitmap = new platform::TBitmap();
    bitmap->OnChange = onChange;
    return bitmap;
}

// ---- Clip regions ------------------------------------------------------------

TdxSavedClip SaveClipRegion(HDC dc) {
    TdxSavedClip saved;
    // GetClipRgn copies into an existing region, so an empty one is created first. It returns 1
    // only when the DC has a clip region.
    saved.Region = platform::CreateRectRgn(0, 0, 0, 0);
    saved.Existed = platform::GetClipRgn(dc, saved.Region) == 1;
    return saved;
}

void RestoreClipRegion(HDC dc, TdxSavedClip& saved) {
    // Selecting null removes clipping, which restores a DC that had none. GDI copies the region it
    // is given, so the saved one can be deleted straight after.
    platform::SelectClipRgn(dc, saved.Existed ? saved.Region : nullptr);
    if (saved.Region) platform::DeleteObject(saved.Region);
    saved.Region = nullptr;
}

void IntersectClipWithRect(HDC dc, const TRect& rect) {
    platform::IntersectClipRect(dc, rect.Left, rect.Top, rect.Right, rect.Bottom);
}

// Narrows the canvas's current clip and does not save it; a caller that needs the old clip has to
// save it beforehand.
void ClipToFrameBand(platform::TCanvas* canvas, const TRect& frame, const TRect& content) {
    if (!canvas) return;
    HDC dc = canvas->Handle();
    platform::HRGN band = platform::CreateRectRgnIndirect(&frame);
    platform::HRGN inner = platform::CreateRectRgnIndirect(&content);
    platform::CombineRgn(band, band, inner, platform::RGN_DIFF);
    platform::ExtSelectClipRgn(dc, band, platform::RGN_AND);
    platform::DeleteObject(inner);
    platform::DeleteObject(band);
}

// ---- Process-wide drawing state --------------------------------------------

void RebuildDitheredBrush() {
    FreeDitheredBrush();
    HDC screen = platform::GetDC(nullptr);
    // The bitmap comes from the screen DC and not from this memory DC, which would make it
    // monochrome.
    HDC dc = platform::CreateCompatibleDC(screen);
    platform::HBITMAP bitmap = platform::CreateCompatibleBitmap(screen, 8, 8);
    platform::HGDIOBJ old = platform::SelectObject(dc, bitmap);
    const COLORREF face = SysColor(platform::COLOR_BTNFACE);
    const COLORREF highlight = SysColor(platform::COLOR_BTNHIGHLIGHT);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) platform::SetPixel(dc, x, y, (x % 2) == (y % 2) ? face : highlight);
    // The bitmap must be out of the DC before a brush is made from it. The pattern brush keeps its
    // own copy, so the bitmap is deleted at the end.
    platform::SelectObject(dc, old);
    platform::DeleteDC(dc);
    platform::ReleaseDC(nullptr, screen);
    DitheredBrushHandle() = platform::CreatePatternBrush(bitmap);
    platform::DeleteObject(bitmap);
}

void FreeDitheredBrush() {
    if (DitheredBrushHandle()) platform::DeleteObject(DitheredBrushHandle());
    DitheredBrushHandle() = nullptr;
}

// Null before the first rebuild and after freeing. A rebuild deletes the old handle, so fetch it
// for each use instead of storing it.
platform::HBRUSH DitheredBrush() { return DitheredBrushHandle(); }

void UpdateScreenColorDepth() {
    HDC screen = platform::GetDC(nullptr);
    // Planes count too: 4 planes of 1 bit make a depth of 4.
    ColorDepth() = platform::GetDeviceCaps(screen, platform::BITSPIXEL) * platform::GetDeviceCaps(screen, platform::PLANES);
    platform::ReleaseDC(nullptr, screen);
}

int ScreenColorDepth() { return ColorDepth(); }

}  // namespace bars
