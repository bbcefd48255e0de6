// How the base painter draws submenus: the metrics a submenu takes from it,
// the outer and client borders with the detach caption, the lines between
// groups, the scroll buttons of a submenu taller than its space and the
// expand button of a menu that hides its rarely used items.
#include <algorithm>

#include "platform/forms/bitmap.h"
#include "platform/forms/canvas.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/gdi.h"
#include "platform/user/system.h"
#include "ui/bars/core/bar_drawing.h"
#include "ui/bars/painters/bar_painter.h"
#include "ui/bars/painters/paint_clip.h"
#include "ui/foundation/core/rect_routines.h"
#include "ui/foundation/painters/painter_figures.h"
#include "ui/foundation/theme/color_math.h"

namespace bars {

using platform::HBRUSH;
using platform::HDC;
using platform::TColor;
using platform::TPoint;
using platform::TRect;
using foundation::RectHasNoArea;

namespace {

// Looks the colour up at the time of the call, so a change of the system colours shows at the next
// paint.
TColor SysColorValue(int index) { return static_cast<TColor>(platform::GetSysColor(index)); }

}  // namespace

// ---- Metrics --------------------------------------------------------------------

void TdxBarPainter::CalcSubMenuMetrics(platform::TCanvas* canvas, int textSize, int& menuArrowWidth, int& markSize) {
    // The mark size starts as the height of a line of text plus one pixel. PaintExpandChevrons
    // later derives its chevron size from the stored mark size with the same ArrowSizeForHeight,
    // so the parity settled here carries over to the drawing.
    menuArrowWidth = ArrowWidthForTextSize(textSize);
    markSize = canvas->TextHeight("0") + 1;
    const int chevron = ArrowSizeForHeight(markSize);
    // An even chevron size keeps the two chevrons of the expand button
    // symmetric.
    if (chevron % 2 != 0) markSize = (chevron - 1) * 2 + 6;
}

// ---- Groups and separators ----------------------------------------------------------

void TdxBarPainter::MenuSeparatorRect(IdxBarPaintWindow* subMenu, IdxBarPaintItem* item, const TRect& itemRect,
                                      TRect& rect) {
    // The separator fills the gap right above the item. An item that opens the band of rarely used
    // items leaves one more row free above itself: with its top at 100 and a gap of 10, the
    // rectangle is 89 to 99 instead of 90 to 100.
    int bottom = itemRect.Top;
    if (item->ChangesRecentGroup() && item->IsNonRecent()) --bottom;
    rect = TRect{itemRect.Left, bottom - SubMenuGroupGap(subMenu), itemRect.Right, bottom};
}

void TdxBarPainter::PaintMenuSeparator(IdxBarPaintWindow* subMenu, IdxBarPaintItem* item, platform::TCanvas* canvas,
                                       const TRect& rect) {
    // True only when the item lies inside the band and does not open it, so that the rows on both
    // sides of the line belong to the band.
    const bool inBand = item->IsNonRecent() && !item->ChangesRecentGroup();
    TRect strip = rect;
    HBRUSH brush = subMenu->BackgroundBrush();
    if (inBand) {
        // Between two rows of the band the line stands on the band's brush.
        brush = subMenu->LightBrush();
        // The strip is widened so that the band's brush reaches past the item on the right, and on
        // the left too when no side strip lies there.
        strip.Right += 2;
        if (subMenu->SideStripWidth() == 0) strip.Left -= 1;
    }
    HDC dc = canvas->Handle();
    if (!RectHasNoArea(strip)) FillItemBackground(item, dc, strip, brush, inBand);
    const int indent = SubMenuBeginGroupIndent();
    // Four pixels stay free above and below, so a gap of 10 leaves a line area 2 high, and a gap
    // of 8 or less draws no line at all.
    TRect line{strip.Left + indent, strip.Top + 4, strip.Right - indent, strip.Bottom - 4};
    if (!RectHasNoArea(line)) PaintSubMenuSeparator(canvas, line);
}

// ---- Background and borders -----------------------------------------------------------

void TdxBarPainter::FillSubMenuBackground(IdxBarPaintWindow* subMenu, platform::TCanvas* canvas, const TRect& rect,
                                          HBRUSH brush, TColor color) {
    // Without a submenu, or with an empty bitmap, the fill falls back to the brush and colour.
    platform::TBitmap* bitmap = subMenu ? subMenu->BackgroundBitmap() : nullptr;
    if (bitmap && bitmap->Empty()) bitmap = nullptr;
    FillRectOrBitmap(canvas->Handle(), rect, rect, brush, color, bitmap);
}

void TdxBarPainter::PaintSubMenuBorder(IdxBarPaintWindow* subMenu, HDC dc, const TRect& rect) {
    if (RectHasNoArea(rect)) return;
    // System colour brushes belong to the system, so none of them is deleted here.
    HBRUSH face = platform::GetSysColorBrush(platform::COLOR_BTNFACE);
    // The left and top strips stop short of the corners that the right and bottom edges draw, so
    // no pixel is painted twice.
    const TRect left{rect.Left, rect.Top, rect.Left + 1, rect.Bottom - 1};
    const TRect top{rect.Left + 1, rect.Top, rect.Right - 1, rect.Top + 1};
    platform::FillRect(dc, &left, face);
    platform::FillRect(dc, &top, face);
    TRect edge = rect;
    platform::DrawEdge(dc, &edge, platform::BDR_RAISEDOUTER, platform::BF_RIGHT | platform::BF_BOTTOM);
    if (!subMenu->HasDetachCaption()) return;
    // With a detach caption a second edge follows one pixel further in. It has no bottom side, so
    // the caption stays open towards the items below it.
    TRect band = rect;
    platform::InflateRect(&band, -1, -1);
    platform::DrawEdge(dc, &band, platform::BDR_RAISEDINNER, platform::BF_LEFT | platform::BF_TOP | platform::BF_RIGHT);
    platform::InflateRect(&band, -1, -1);
    band.Bottom = band.Top + subMenu->DetachCaptionSize() - 1;
    if (RectHasNoArea(band)) return;
    platform::FrameRect(dc, &band, face);
    // Here band takes on a new meaning: it was the frame around the caption and now becomes the
    // caption's own rectangle, which may be empty.
    SubMenuDetachCaptionRect(subMenu, band);
    if (!RectHasNoArea(band)) PaintDetachCaption(subMenu, dc, band);
}

void TdxBarPainter::PaintDetachCaption(IdxBarPaintWindow* subMenu, HDC dc, const TRect& rect) {
    const int color = subMenu->DetachCaptionHot() ? platform::COLOR_ACTIVECAPTION : platform::COLOR_INACTIVECAPTION;
    platform::FillRect(dc, &rect, platform::GetSysColorBrush(color));
}

void TdxBarPainter::PaintSubMenuClientBorder(IdxBarPaintWindow* subMenu, HDC dc, const TRect& rect, HBRUSH brush) {
    TRect frame = rect;
    // Below a detach caption the frame begins two pixels higher, which is why the check for an
    // empty rectangle comes only after this change.
    if (subMenu->HasDetachCaption()) frame.Top -= 2;
    if (RectHasNoArea(frame)) return;
    platform::DrawEdge(dc, &frame, platform::BDR_RAISEDINNER, platform::BF_RECT);
    platform::InflateRect(&frame, -1, -1);
    if (!RectHasNoArea(frame)) platform::FrameRect(dc, &frame, brush);
}

void TdxBarPainter::PaintExtraPaneBackground(TdxBarExtraPaneControl*, platform::TCanvas* canvas, const TRect& rect,
                                             HBRUSH brush, TColor color) {
    FillRectOrBitmap(canvas->Handle(), rect, rect, brush, color, nullptr);
}

// ---- Scroll buttons ---------------------------------------------------------------------

void TdxBarPainter::SubMenuScrollButtonRect(IdxBarPaintWindow* subMenu, bool bottom, TRect& rect) {
    // Starts from the whole items area and cuts it from one end. With items from 0 to 100 and a
    // height of 12, the bottom button is 88 to 100; a height above 100 gives the whole area
    // instead of reaching outside it.
    rect = subMenu->ItemsRect();
    const int height = SubMenuScrollButtonHeight(subMenu);
    if (bottom) rect.Top = std::max(rect.Top, rect.Bottom - height);
    else rect.Bottom = std::min(rect.Bottom, rect.Top + height);
}

void TdxBarPainter::PaintSubMenuScrollButton(IdxBarPaintWindow* subMenu, platform::TCanvas* canvas, bool bottom) {
    TRect rect;
    SubMenuScrollButtonRect(subMenu, bottom, rect);
    // The order matters, as the painting goes from front to back. The arrow takes its triangle out
    // of the clip region and the separator its line, so the later fills go around them. The clip
    // stays reduced after the call. The frame step takes the flag the other way round.
    PaintScrollArrow(subMenu, canvas, rect, SysColorValue(platform::COLOR_BTNTEXT),
                     bottom ? foundation::apDown : foundation::apUp);
    PaintScrollButtonFrame(subMenu, canvas, !bottom);
    PaintScrollButtonSeparator(subMenu, canvas, bottom);
    PaintScrollButtonNeighbour(subMenu, canvas, bottom);
}

void TdxBarPainter::PaintScrollArrow(IdxBarPaintWindow* window, platform::TCanvas* canvas, const TRect& rect,
                                     TColor color, int direction) {
    const int size = ScrollArrowSize(window->TextSize());
    if (size < 1 || RectHasNoArea(rect)) return;
    const auto pointing = static_cast<foundation::TcxArrowPointing>(direction);
    auto corners = foundation::ArrowTriangle(rect, size, false, pointing);
    // The triangle stays symmetric on the axis where the rectangle and the
    // arrow do not share their parity.
    const int dx = (rect.Width() + size) % 2 != 0 ? 1 : 0;
    // If rectangle and arrow differ in parity, the corners move by one pixel: a height of 21 with
    // size 4 gives 25, which is odd, so dy is 1.
    const int dy = (rect.Height() + size) % 2 != 0 ? 1 : 0;
    TPoint points[3];
    // Right and Bottom are exclusive, hence the + 1 below. The box starts from a corner without
    // its shift and may be a pixel too large, but the clip trims the fill to the triangle.
    TRect bounds{corners[0].X, corners[0].Y, corners[0].X, corners[0].Y};
    for (int i = 0; i < 3; ++i) {
        points[i] = TPoint{corners[static_cast<std::size_t>(i)].X + dx, corners[static_cast<std::size_t>(i)].Y + dy};
        bounds.Left = std::min<int>(bounds.Left, points[i].X);
        bounds.Top = std::min<int>(bounds.Top, points[i].Y);
        bounds.Right = std::max<int>(bounds.Right, points[i].X + 1);
        bounds.Bottom = std::max<int>(bounds.Bottom, points[i].Y + 1);
    }
    HDC dc = canvas->Handle();
    TdxSavedClip saved = SaveClipRegion(dc);
    platform::HRGN triangle = platform::CreatePolygonRgn(points, 3, platform::WINDING);
    // The fill is limited to the triangle by the clip region. The old clip must be back before the
    // triangle is subtracted from it, and the region can be deleted only after this second use.
    platform::ExtSelectClipRgn(dc, triangle, platform::RGN_AND);
    FillColorRect(canvas, bounds, color);
    RestoreClipRegion(dc, saved);
    platform::ExtSelectClipRgn(dc, triangle, platform::RGN_DIFF);
    platform::DeleteObject(triangle);
}

void TdxBarPainter::PaintScrollButtonNeighbour(IdxBarPaintWindow* subMenu, platform::TCanvas* canvas, bool bottom) {
    TRect rect;
    IdxBarPaintItem* item = subMenu->EdgeVisibleItem(bottom, rect);
    if (item == nullptr || RectHasNoArea(rect)) return;
    // Fills the item at the edge with the plain menu background. What the arrow and the separator
    // excluded from the clip is left untouched.
    FillItemBackground(item, canvas->Handle(), rect, subMenu->BackgroundBrush(), false);
}

void TdxBarPainter::PaintScrollButtonSeparator(IdxBarPaintWindow* subMenu, platform::TCanvas* canvas, bool bottom) {
    if (!bottom) return;
    TRect rect;
    IdxBarPaintItem* item = subMenu->EdgeVisibleItem(true, rect);
    // A line is drawn only where the visible edge falls on a change between normal and rarely used
    // items: dark when the band begins there, light when it ends.
    if (item == nullptr || !item->ChangesRecentGroup()) return;
    const TRect line{rect.Left - 1, rect.Top, rect.Right + 1, rect.Top + 1};
    HDC dc = canvas->Handle();
    const int color = item->IsNonRecent() ? platform::COLOR_BTNSHADOW : platform::COLOR_BTNHIGHLIGHT;
    subMenu->FillBackground(dc, line, platform::GetSysColorBrush(color), dxNoColor);
    // Keeps the line out of the fill that PaintScrollButtonNeighbour does next over the same item.
    platform::ExcludeClipRect(dc, line.Left, line.Top, line.Right, line.Bottom);
}

// ---- The expand button ------------------------------------------------------------------

void TdxBarPainter::PaintExpandButton(IdxBarPaintWindow* subMenu, const TRect& rect, bool hot) {
    platform::TCanvas* target = subMenu->PaintCanvas();
    if (target == nullptr || RectHasNoArea(rect)) return;
    // Drawn off-screen so that the button never flickers while it changes.
    platform::TBitmap buffer;
    buffer.SetPixelFormat(platform::pf32bit);
    buffer.SetSize(rect.Width(), rect.Height());
    HDC dc = buffer.Canvas()->Handle();
    TPoint oldOrigin{};
    // Moves the origin so that the buffer can be painted in the submenu's coordinates: for a
    // button at 10, 200 that point lands on the buffer's pixel 0, 0.
    platform::SetWindowOrgEx(dc, rect.Left, rect.Top, &oldOrigin);
    subMenu->FillBackground(dc, rect, SubMenuBackBrush(subMenu), dxNoColor);
    if (hot) PaintExpandButtonFrame(subMenu, dc, rect);
    PaintExpandChevrons(subMenu, dc, rect, hot);
    HDC targetDC = target->Handle();
    // The source position is rect.Left, rect.Top because the shifted origin is still in force, so
    // it may be reset only after the copy.
    platform::BitBlt(targetDC, rect.Left, rect.Top, rect.Width(), rect.Height(), dc, rect.Left, rect.Top,
                     platform::SRCCOPY);
    platform::SetWindowOrgEx(dc, oldOrigin.X, oldOrigin.Y, nullptr);
    // Takes the button out of the target's clip, so that a background painted later does not cover
    // it.
    platform::ExcludeClipRect(targetDC, rect.Left, rect.Top, rect.Right, rect.Bottom);
}

void TdxBarPainter::PaintExpandButtonFrame(IdxBarPaintWindow* subMenu, HDC dc, const TRect& rect) {
    TRect frame = rect;
    platform::DrawEdge(dc, &frame, platform::BDR_RAISEDINNER, platform::BF_RECT);
    platform::InflateRect(&frame, -1, -1);
    // No item belongs to the expand button, so a null item is passed for the fill inside the edge.
    if (!RectHasNoArea(frame)) FillItemBackground(nullptr, dc, frame, subMenu->LightBrush(), true);
}

void TdxBarPainter::PaintExpandChevrons(IdxBarPaintWindow* subMenu, HDC dc, const TRect& rect, bool hot) {
    const int markSize = subMenu->StoredMarkSize();
    const int n = ArrowSizeForHeight(markSize);
    if (n < 1) return;
    // Keeps the chevrons inside the button even when the stored mark size is larger than the
    // rectangle.
    TdxPaintClip clip(dc, rect);
    const bool light = hot && IsFlatStyle() && foundation::IsButtonFaceWhite();
    platform::HPEN pen = platform::CreatePen(
        platform::PS_SOLID, 1, platform::GetSysColor(light ? platform::COLOR_BTNFACE : platform::COLOR_BTNTEXT));
    platform::HGDIOBJ oldPen = platform::SelectObject(dc, pen);
    const int x0 = (rect.Left + rect.Right - n - 1) / 2;
    // The two chevrons together are 2 * n high and are centred in the mark: with markSize 14 and n
    // = 4 they start 3 pixels below the top.
    const int first = rect.Top + (markSize - 2 * n) / 2;
    const int half = n / 2;
    for (int i = 0; i < n; ++i) {
        // Each chevron is made of n / 2 lines, and the second half skips a further n / 2 rows. For
        // n = 4 the lines start at 0 and 1, then at 4 and 5.
        const int y = first + i + (i >= half ? half : 0);
        // Polyline does not draw its last point, so the right arm aims one pixel further and ends
        // at x0 + n, level with the left one. With an even n both arms run at 45 degrees.
        const TPoint row[3] = {{x0, y}, {x0 + half, y + half}, {x0 + n + 1, y - 1}};
        platform::Polyline(dc, row, 3);
    }
    platform::SelectObject(dc, oldPen);
    platform::DeleteObject(pen);
}

}  // namespace bars
