// The flat look: its brushes, frames, the menu icon column, the docked and
// floating frames, the caption and MDI buttons, and the shared instance.
#include "ui/bars/painters/flat_painter.h"

#include <algorithm>
#include <memory>

#include "platform/forms/bitmap.h"
#include "platform/forms/canvas.h"
#include "platform/forms/graphics_objects.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/gdi.h"
#include "ui/bars/core/bar.h"
#include "ui/bars/core/bar_drawing.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/core/bar_painter_classes.h"
#include "ui/bars/painters/drop_down_frame.h"
#include "ui/bars/painters/item_draw_params.h"
#include "ui/bars/painters/paint_clip.h"
#include "ui/foundation/core/rect_routines.h"
#include "ui/foundation/graphics/glyph_drawing.h"
#include "ui/foundation/theme/color_math.h"

namespace bars {

using foundation::RectHasNoArea;
using platform::HBRUSH;
using platform::HDC;
using platform::TColor;
using platform::TPoint;
using platform::TRect;

namespace {

// The manager's flat brushes.
enum : int { fbBorder = 0, fbToolbar = 1, fbDown = 2, fbDownSelected = 3, fbSelected = 4 };

// System colour brushes belong to the system, so callers must not delete what they get here.
HBRUSH SysBrush(int index) { return platform::GetSysColorBrush(index); }
TColor SysColor(int index) { return static_cast<TColor>(platform::GetSysColor(index)); }

// Falls back to the button-face brush when there is no manager or the manager has no such brush,
// so callers get a brush to paint with in either case.
HBRUSH FlatBrushOf(TdxBarManager* manager, int index) {
    HBRUSH brush = manager ? manager->FlatBrush(index) : nullptr;
    return brush ? brush : SysBrush(platform::COLOR_BTNFACE);
}

// Draws only the one-pixel outline and leaves the inside alone. An empty rectangle or a null brush
// paints nothing, which lets callers pass either without a check.
void Frame(HDC dc, const TRect& rect, HBRUSH brush) {
    if (!RectHasNoArea(rect) && brush) platform::FrameRect(dc, &rect, brush);
}

// The right and bottom edges are exclusive, so a strip from x to x + 1 is one pixel wide. As in
// Frame, an empty rectangle or a null brush is skipped.
void Fill(HDC dc, const TRect& rect, HBRUSH brush) {
    if (!RectHasNoArea(rect) && brush) platform::FillRect(dc, &rect, brush);
}

// Works on a copy. A rectangle at most twice the inset wide or high comes back empty or inverted,
// so callers test the result with RectHasNoArea or hand it to Frame or Fill, which do.
TRect Inset(TRect rect, int by) {
    platform::InflateRect(&rect, -by, -by);
    return rect;
}

bool HighContrast() { return foundation::IsBlackButtonFace() || foundation::IsHighContrastColoredText(); }

// A one-pixel pen line through the points.
void PenLine(HDC dc, TColor color, std::initializer_list<TPoint> points) {
    // The old pen is selected back before the new one is deleted, as a pen still selected into a
    // DC must not be deleted. Polyline leaves out the very last point, so a stroke that has to
    // include its end pixel needs one point more.
    platform::HPEN pen = platform::CreatePen(platform::PS_SOLID, 1, platform::ColorToRGB(color));
    platform::HGDIOBJ old = platform::SelectObject(dc, pen);
    platform::Polyline(dc, points.begin(), static_cast<int>(points.size()));
    platform::SelectObject(dc, old);
    platform::DeleteObject(pen);
}

bool IsVerticalStyle(TdxBarDockingStyle style) { return style == dsLeft || style == dsRight; }

// The direction value for an upward spin arrow. PaintSpinButton passes 1 for the other button, and
// PaintSpinArrow draws every value but this one pointing down.
constexpr int sdUp = 3;

}  // namespace

// ---- Frames, glyphs and check marks -------------------------------------------------------

void TdxBarFlatPainter::PaintGlyphFrame(IdxBarPaintItem* item, HDC dc, HBRUSH brush, bool needsBorder,
                                        const TRect& rect, int paintType, bool glyphEmpty, TdxBarGlyphStates states,
                                        bool) {
    if (RectHasNoArea(rect)) return;
    const bool down = (states & gsDown) != 0;
    const bool selected = (states & gsSelected) != 0;
    // The states are tried in order of strength: dropped down wins over down, and down over a
    // plain border. A selected glyph gets the hot frame only outside menus; in a menu it falls
    // through to the border case.
    if (states & gsDroppedDown) {
        // No popup is passed, so PaintAttachedFrame draws a closed frame without a gap towards a
        // popup.
        PaintAttachedFrame(item->PaintWindow(), dc, nullptr, item, rect);
    } else if (down || (selected && paintType != ptMenu)) {
        PaintHotFrame(dc, rect);
    } else if (needsBorder) {
        // Selected can only be true here for a menu glyph, as the branch before took the others.
        const bool own = selected || (states & gsPressed) || item->IsNonRecent() ||
                         GlyphNeedsBackground(item, glyphEmpty, states);
        FrameItemBackground(item, dc, rect, brush, own);
    }
}

void TdxBarFlatPainter::PaintCheckGlyph(IdxBarPaintItem* item, HDC dc, int x, int y, int scale) {
    // A scale below 1 counts as 1, which keeps at least two strokes in the loop.
    const int s = std::max(scale, 1);
    // Without an item the mark is drawn as enabled.
    const bool enabled = item == nullptr || item->IsEnabled();
    TColor color = SysColor(platform::COLOR_BTNSHADOW);
    if (enabled) {
        const bool white = foundation::IsButtonFaceWhite() || foundation::IsHighContrastColoredText();
        color = white ? platform::clWhite : platform::clBlack;
    }
    // The mark is built from 2 * s copies of one bent line, each a pixel lower than the last. With
    // s = 1 the first runs from (x + 1, y + 2) over (x + 3, y + 4) to (x + 8, y - 1) and the
    // second lies one lower. A disabled mark starts at r = 1, so it sits one pixel lower as a
    // whole.
    for (int r = enabled ? 0 : 1, last = r + 2 * s; r < last; ++r)
        PenLine(dc, color, {{x + s, y + r + 2 * s}, {x + 3 * s, y + r + 4 * s}, {x + 8 * s, y + r - s}});
}

// The common frame for hot, selected and held parts. It touches only the outline, so callers fill
// the inside themselves, before or after.
void TdxBarFlatPainter::PaintHotFrame(HDC dc, const TRect& rect) {
    if (RectHasNoArea(rect)) return;
    if (HighContrast()) Frame(dc, rect, SysBrush(platform::COLOR_HIGHLIGHTTEXT));
    else FrameWithHighlight(dc, rect);
}

// ---- Floating caption and mark ------------------------------------------------------------

TColor TdxBarFlatPainter::FloatingCaptionColor(IdxBarPaintWindow* window, bool) {
    // The flag from the caller is dropped and the base always gets false, so the caption colour
    // does not change with it.
    return TdxBarPainter::FloatingCaptionColor(window, false);
}

TColor TdxBarFlatPainter::CaptionGlyphColor(IdxBarPaintWindow* window, int state) {
    // Any state but 0 takes the button text colour; only the idle state asks the base painter.
    return state != 0 ? SysColor(platform::COLOR_BTNTEXT) : TdxBarPainter::CaptionGlyphColor(window, state);
}

void TdxBarFlatPainter::PaintMarkBackground(IdxBarPaintWindow* window, HDC dc, const TRect& rect, HBRUSH brush) {
    if (RectHasNoArea(rect)) return;
    const int state = window->MarkState();
    // PaintDroppedButton paints both the frame and the inside, so nothing further may be painted
    // for this state.
    if (state == 2) {
        PaintDroppedButton(window, dc, nullptr, rect);
        return;
    }
    if (state != 0) PaintHotFrame(dc, rect);
    else if (brush) Frame(dc, rect, brush);
    const TRect inside = Inset(rect, 1);
    if (RectHasNoArea(inside)) return;
    // In state 0 without a brush no frame was drawn above, so the background has to cover the
    // whole rectangle; filling just the inside would leave a ring of old pixels. In the other
    // cases the frame is kept and only the inside is filled.
    if (state == 1) Fill(dc, inside, window->SelectionBrush());
    else window->FillBackground(dc, state == 0 && !brush ? rect : inside, brush, dxNoColor);
}

void TdxBarFlatPainter::FloatingCaptionTextLeft(IdxBarPaintWindow*, int& x, TRect&) { x += 2; }

int TdxBarFlatPainter::MarkGlyphSysColor(IdxBarPaintWindow* window) {
    // State 1 is the one PaintMarkBackground fills with the selection brush. On a white button
    // face the glyph then takes the face colour so that it differs from that fill.
    if (foundation::IsButtonFaceWhite() && window->MarkState() == 1) return platform::COLOR_BTNFACE;
    return TdxBarPainter::MarkGlyphSysColor(window);
}

// ---- Submenu buttons and spin arrows --------------------------------------------------

void TdxBarFlatPainter::PaintScrollButtonSeparator(IdxBarPaintWindow*, platform::TCanvas*, bool) {}

void TdxBarFlatPainter::PaintExpandButtonFrame(IdxBarPaintWindow* subMenu, HDC dc, const TRect& rect) {
    PaintHotFrame(dc, rect);
    const TRect inside = Inset(rect, 1);
    if (RectHasNoArea(inside)) return;
    TRect last;
    // When the submenu has a visible item at that edge, the fill goes through that item's
    // background routine; otherwise the selection brush is used directly.
    if (IdxBarPaintItem* item = subMenu->EdgeVisibleItem(true, last))
        FillItemBackground(item, dc, inside, subMenu->SelectionBrush(), true);
    else
        Fill(dc, inside, subMenu->SelectionBrush());
}

void TdxBarFlatPainter::PaintSpinArrow(TdxBarEditLikeControlDrawParams* params, const TPoint& point, int direction) {
    const int w = params->SpinArrow.cx;
    if (w < 1) return;
    TColor color = SysColor(platform::COLOR_BTNTEXT);
    // Disabled is tested first, so a disabled arrow stays in the shadow colour even while the
    // control is selected.
    if (!params->Enabled) color = SysColor(platform::COLOR_BTNSHADOW);
    else if (foundation::IsButtonFaceWhite() && params->DrawSelected) color = SysColor(platform::COLOR_BTNFACE);
    // The point is the left end of the arrow's base and the tip lies half a width away. With w = 5
    // the base runs from x to x + 4 and the tip is at x + 2, two pixels above the base for sdUp
    // and two below it otherwise.
    const int lift = direction == sdUp ? -(w / 2) : w / 2;
    const TPoint points[3] = {{point.X, point.Y}, {point.X + w - 1, point.Y}, {point.X + w / 2, point.Y + lift}};
    DrawFilledPolygon(params->Canvas->Handle(), points, 2, color, color);
}

// The text area reaches one pixel further right than in the base layout.
void TdxBarFlatPainter::CalcItemPartRects(TdxBarEditLikeControlDrawParams* params, std::vector<TRect>& layout,
                                          const TRect& rect) {
    TdxBarPainter::CalcItemPartRects(params, layout, rect);
    // Only the first part is widened, and a layout the base leaves empty stays empty.
    if (!layout.empty()) ++layout[0].Right;
}

int TdxBarFlatPainter::SubMenuPopupOffset(IdxBarPaintWindow*) { return 1; }

int TdxBarFlatPainter::HalfFontHeight(IdxBarPaintItem* item) {
    TdxBar* bar = item->PaintWindow() ? item->PaintWindow()->PaintBar() : nullptr;
    // The fixed value holds only for items on the main menu's own toolbar window. Items without a
    // window or bar, and those in other kinds of window, use the base value.
    if (bar && bar->IsMainMenu() && item->PaintWindow()->WindowKind() == wkToolbar) return 8;
    return TdxBarPainter::HalfFontHeight(item);
}

// A menu row: a one-pixel ring, the icon column in the flat toolbar colour
// and the text part in the window's (or, selected, the selection brush).
void TdxBarFlatPainter::PaintMenuItemBackground(TdxBarButtonLikeControlDrawParams* params, const TRect& rect) {
    IdxBarPaintItem* item = params->ItemControl();
    IdxBarPaintWindow* window = item->PaintWindow();
    HDC dc = params->Canvas->Handle();
    if (RectHasNoArea(rect)) return;
    // The ring and the fills below are split at the icon column, so a row that is not selected
    // continues the column's colour without a break from one row to the next.
    const int iconArea = window->StoredIconAreaSize();
    const bool selected = params->DrawSelected;
    const bool own = selected || item->IsNonRecent();
    HBRUSH toolbar = FlatBrushOf(item->PaintManager(), fbToolbar);
    HBRUSH background = window->BackgroundBrush();
    // The ring changes colour one pixel past the icon area, but never beyond the row. For a row
    // from 0 to 200 and an icon area of 24, the toolbar part is 0 to 25 and the background part 25
    // to 200.
    const int b = std::min(rect.Right, rect.Left + iconArea + 1);
    if (selected) {
        PaintHotFrame(dc, rect);
    } else {
        // Draws one half of the ring: top and bottom lines and, where asked, an outer side. The
        // two calls leave out the sides where they meet, as a line there would cut through the
        // row.
        const auto ring = [&](int left, int right, HBRUSH brush, bool leftEdge, bool rightEdge) {
            if (right <= left) return;
            FillItemBackground(item, dc, TRect{left, rect.Top, right, rect.Top + 1}, brush, own);
            FillItemBackground(item, dc, TRect{left, rect.Bottom - 1, right, rect.Bottom}, brush, own);
            if (leftEdge) FillItemBackground(item, dc, TRect{left, rect.Top, left + 1, rect.Bottom}, brush, own);
            if (rightEdge) FillItemBackground(item, dc, TRect{right - 1, rect.Top, right, rect.Bottom}, brush, own);
        };
        ring(rect.Left, b, toolbar, true, false);
        ring(b, rect.Right, background, false, true);
    }
    const TRect r = Inset(rect, 1);
    if (RectHasNoArea(r)) return;
    TRect icon;
    // Takes the full row, not r, because this class's MenuItemIconRect already takes off the
    // one-pixel ring itself.
    MenuItemIconRect(rect, iconArea, icon);
    HBRUSH selectedBrush = ItemBrush(params);
    HBRUSH column = selected ? selectedBrush : toolbar;
    // The column is filled as strips round the icon rectangle, whose own area is not painted here.
    // It reaches two pixels past the icon's right edge, and the text part starts at that same x,
    // so the two must change together.
    FillItemBackground(item, dc, TRect{r.Left, r.Top, std::min(r.Right, icon.Right + 2), icon.Top}, column, true);
    FillItemBackground(item, dc, TRect{r.Left, icon.Bottom, std::min(r.Right, icon.Right + 2), r.Bottom}, column,
                       true);
    FillItemBackground(item, dc, TRect{icon.Right, icon.Top, std::min(r.Right, icon.Right + 2), icon.Bottom}, column,
                       true);
    if (!selected && icon.Left > r.Left)
        FillItemBackground(item, dc, TRect{r.Left, icon.Top, icon.Left, icon.Bottom}, column, true);
    const TRect text{std::min(r.Right, icon.Right + 2), r.Top, r.Right, r.Bottom};
    if (!RectHasNoArea(text))
        FillItemBackground(item, dc, text, selected ? selectedBrush : ItemBrush(params), own);
}

void TdxBarFlatPainter::PaintLowered(HDC dc, TRect& rect) {
    // The rectangle handed back is smaller by the one pixel that LoweredBorderWidth reports, so
    // both have to stay in step.
    Frame(dc, rect, SysBrush(platform::COLOR_BTNSHADOW));
    platform::InflateRect(&rect, -1, -1);
}

void TdxBarFlatPainter::PaintComboButtonBackground(IdxBarPaintItem* item, HDC dc, const TRect& rect, bool,
                                                   bool selected, bool pressed) {
    if (RectHasNoArea(rect)) return;
    IdxBarPaintWindow* window = item->PaintWindow();
    // Unselected, the frame and the inside share the window's background, so the button shows no
    // outline. The pressed flag counts only while the button is selected.
    HBRUSH filler = window->BackgroundBrush();
    if (selected) {
        PaintHotFrame(dc, rect);
        filler = pressed ? window->ItemBrush() : window->SelectionBrush();
    } else {
        Frame(dc, rect, filler);
    }
    Fill(dc, Inset(rect, 1), filler);
}

// ---- Glyph brushes and flags ------------------------------------------------------------------

HBRUSH TdxBarFlatPainter::GlyphBrush(IdxBarPaintItem* item, TdxBarGlyphStates states) {
    IdxBarPaintWindow* window = item->PaintWindow();
    const bool down = (states & gsDown) != 0;
    // Pressed is tested before selected and selected before down. Down on its own gives the dock
    // brush, while down together with either of the others gives the window's item brush. Only a
    // glyph in none of these states depends on the kind of window.
    if (states & gsPressed) return down ? window->ItemBrush() : BarWindowOwnerBrush(item->PaintManager());
    if (states & gsSelected) return down ? window->ItemBrush() : window->SelectionBrush();
    if (down) return window->DockBrush();
    if (window->WindowKind() == wkSubMenu) return GlyphAreaBrush(item);
    return TdxBarPainter::GlyphBrush(item, states);
}

bool TdxBarFlatPainter::GlyphFlatFlag() { return true; }
bool TdxBarFlatPainter::IsFlatStyle() { return true; }

bool TdxBarFlatPainter::GlyphNeedsBackground(IdxBarPaintItem* item, bool glyphEmpty, TdxBarGlyphStates states) {
    if (TdxBarPainter::GlyphNeedsBackground(item, glyphEmpty, states)) return true;
    // Adds to the base rule: a glyph that is there also needs its background when it is selected,
    // down or pressed. An empty glyph is left to the base rule alone.
    return !glyphEmpty && (states & (gsSelected | gsDown | gsPressed)) != 0;
}

bool TdxBarFlatPainter::GlyphDrawModeFlag() { return true; }
int TdxBarFlatPainter::LoweredBorderWidth(IdxBarPaintItem*) { return 1; }

int TdxBarFlatPainter::MenuItemIndent(IdxBarPaintItem* item) {
    IdxBarPaintWindow* window = item->PaintWindow();
    // Also copes with an item that has no window, which gets no indent.
    return window && window->WindowKind() == wkSubMenu ? window->TextSize() + 3 : 0;
}

// ---- Bar windows --------------------------------------------------------------------------

int TdxBarFlatPainter::GripGap() { return 1; }
// Must match PaintDockedBarBorder, which insets the bar by 2, leaves GripGap and then draws
// GripSize pixels. For a grip size of 3 both give 6, so the first item starts right behind the
// grip.
int TdxBarFlatPainter::GripAreaSize(IdxBarPaintWindow* window) { return GripSize(window) + GripGap() + 2; }
int TdxBarFlatPainter::ButtonArrowWidth(TdxBarManager* manager) { return TdxBarPainter::ButtonArrowWidth(manager) - 1; }

int TdxBarFlatPainter::LargeButtonArrowWidth(TdxBarManager* manager) {
    return TdxBarPainter::LargeButtonArrowWidth(manager) - 1;
}

int TdxBarFlatPainter::SubMenuBeginGroupIndent() { return 8; }
int TdxBarFlatPainter::BarExtraIndent(IdxBarPaintWindow*) { return 1; }

HBRUSH TdxBarFlatPainter::BarBrush(IdxBarPaintWindow* window) {
    // A null window is allowed and ends in the button-face brush through FlatBrushOf.
    return FlatBrushOf(window ? window->PaintManager() : nullptr, fbToolbar);
}

// Menu bars and status bars keep the plain button face.
HBRUSH TdxBarFlatPainter::BarBrushOf(IdxBarPaintWindow* window, int state) {
    TdxBar* bar = window ? window->PaintBar() : nullptr;
    // The window kind is checked as well, so another kind of window opened for the same bar still
    // takes the base brush.
    if (bar && window->WindowKind() == wkToolbar && (bar->IsMainMenu() || bar->IsBottomFullRowBar()))
        return SysBrush(platform::COLOR_BTNFACE);
    return TdxBarPainter::BarBrushOf(window, state);
}

HBRUSH TdxBarFlatPainter::CheckedBrush(IdxBarPaintWindow* window) {
    return FlatBrushOf(window ? window->PaintManager() : nullptr, fbDown);
}

HBRUSH TdxBarFlatPainter::SubMenuBrush(IdxBarPaintWindow* window) {
    return FlatBrushOf(window ? window->PaintManager() : nullptr, fbDownSelected);
}

HBRUSH TdxBarFlatPainter::SelectedBrush(IdxBarPaintWindow* window) {
    return FlatBrushOf(window ? window->PaintManager() : nullptr, fbSelected);
}

// Derived from the separator size: (5 - 1) / 2 = 2 pixels on each side of a one-pixel line. An
// even size would no longer put the line in the middle.
int TdxBarFlatPainter::BarSeparatorMargin(IdxBarPaintWindow*) { return (BarSeparatorSize() - 1) / 2; }
int TdxBarFlatPainter::BarSeparatorSize() { return 5; }

void TdxBarFlatPainter::PaintBarSeparator(IdxBarPaintWindow* window, HDC dc, const TRect& rect, HBRUSH brush,
                                          bool horizontal) {
    if (RectHasNoArea(rect)) return;
    const int margin = BarSeparatorMargin(window);
    // With a window the background is painted by the window itself, without one by a plain fill.
    // Empty strips are dropped, which the calls below rely on.
    const auto fill = [&](const TRect& strip) {
        if (RectHasNoArea(strip)) return;
        if (window) window->FillBackground(dc, strip, brush, dxNoColor);
        else Fill(dc, strip, brush);
    };
    HBRUSH line = SysBrush(platform::COLOR_BTNSHADOW);
    if (horizontal) {
        // For a rectangle from 10 to 15 the margins cover 10 to 12 and 13 to 15, and the line is
        // at 12. In a higher one, say 10 to 19, the line stays at 12 and the extra fill covers 13
        // to 17, so no row is left unpainted.
        fill(TRect{rect.Left, rect.Top, rect.Right, std::min(rect.Bottom, rect.Top + margin)});
        fill(TRect{rect.Left, std::max(rect.Top, rect.Bottom - margin), rect.Right, rect.Bottom});
        const int top = rect.Top + margin;
        // A rectangle no higher than both margins together has no room for the line and gets
        // background only.
        if (top < rect.Bottom - margin) {
            fill(TRect{rect.Left, top + 1, rect.Right, rect.Bottom - margin});
            Fill(dc, TRect{rect.Left, top, rect.Right, top + 1}, line);
        }
    } else {
        // The same steps turned by a quarter: margins left and right, the line in a column.
        fill(TRect{rect.Left, rect.Top, std::min(rect.Right, rect.Left + margin), rect.Bottom});
        fill(TRect{std::max(rect.Left, rect.Right - margin), rect.Top, rect.Right, rect.Bottom});
        const int left = rect.Left + margin;
        if (left < rect.Right - margin) {
            fill(TRect{left + 1, rect.Top, rect.Right - margin, rect.Bottom});
            Fill(dc, TRect{left, rect.Top, left + 1, rect.Bottom}, line);
        }
    }
}

void TdxBarFlatPainter::PaintCloseButton(IdxBarPaintWindow* window, HDC dc, const TRect& rect) {
    if (RectHasNoArea(rect)) return;
    const int state = window->CloseButtonState();
    PaintCaptionButtonFace(window, dc, rect, state);
    TRect x = rect;
    // The cross gets an even width, and its height is set to that width. In a 14 by 14 button it
    // spans x from 3 to 11 and y from 4 to 12; in one 13 wide the inset width of 7 is cut to 6.
    platform::InflateRect(&x, -3, -4);
    if (x.Width() % 2 != 0) --x.Right;
    x.Bottom = x.Top + x.Width();
    // Too narrow for a cross; the button face painted above stays as it is.
    if (x.Width() < 2) return;
    const TColor color = CaptionGlyphColor(window, state);
    // Each diagonal is drawn twice, the second time one pixel to the right, which makes the
    // strokes two pixels wide.
    for (int shift = 0; shift < 2; ++shift) {
        // The third point lies one step past the corner, because Polyline does not draw its last
        // point; without it the corner pixel would be missing.
        PenLine(dc, color, {{x.Left + shift, x.Top}, {x.Right - 1 + shift, x.Bottom - 1}, {x.Right + shift, x.Bottom}});
        PenLine(dc, color, {{x.Left + shift, x.Bottom - 1}, {x.Right - 1 + shift, x.Top}, {x.Right + shift, x.Top - 1}});
    }
}

// A button-face frame with rounded corners, and the grip of rows (or
// columns) alternately in the button shadow and the bar's brush.
void TdxBarFlatPainter::PaintDockedBarBorder(IdxBarPaintWindow* window, HDC dc, const TRect& rect, HBRUSH brush) {
    if (RectHasNoArea(rect)) return;
    const platform::COLORREF face = platform::GetSysColor(platform::COLOR_BTNFACE);
    Frame(dc, rect, SysBrush(platform::COLOR_BTNFACE));
    // The four pixels sit diagonally inside the corners of the frame. In a bar of two pixels or
    // less they would fall on the frame or outside the bar.
    if (rect.Width() > 2 && rect.Height() > 2) {
        platform::SetPixel(dc, rect.Left + 1, rect.Top + 1, face);
        platform::SetPixel(dc, rect.Right - 2, rect.Top + 1, face);
        platform::SetPixel(dc, rect.Left + 1, rect.Bottom - 2, face);
        platform::SetPixel(dc, rect.Right - 2, rect.Bottom - 2, face);
    }
    // Only a bar that can be moved shows a grip.
    if (!window->CanBeMoved()) return;
    const TRect inner = Inset(rect, 2);
    const int size = GripSize(window);
    const bool vertical = IsVerticalStyle(window->PaintDockingStyle());
    // A bar docked left or right carries the grip across its top, other bars at their left end.
    // For a horizontal bar of 200 by 26 and a grip size of 3, the grip covers x from 3 to 6 and y
    // from 5 to 21.
    TRect grip = vertical ? TRect{inner.Left + 3, inner.Top + GripGap(), inner.Right - 3, inner.Top + GripGap() + size}
                          : TRect{inner.Left + GripGap(), inner.Top + 3, inner.Left + GripGap() + size, inner.Bottom - 3};
    if (RectHasNoArea(grip)) return;
    HBRUSH shadow = SysBrush(platform::COLOR_BTNSHADOW);
    // The stripes run along the bar's docking direction: columns for a vertical bar, rows
    // otherwise. The first is a shadow stripe, and with a null brush the stripes between are left
    // as they were.
    if (vertical) {
        for (int x = grip.Left; x < grip.Right; ++x)
            Fill(dc, TRect{x, grip.Top, x + 1, grip.Bottom}, (x - grip.Left) % 2 == 0 ? shadow : brush);
    } else {
        for (int y = grip.Top; y < grip.Bottom; ++y)
            Fill(dc, TRect{grip.Left, y, grip.Right, y + 1}, (y - grip.Top) % 2 == 0 ? shadow : brush);
    }
}

void TdxBarFlatPainter::PaintFloatingBorder(IdxBarPaintWindow* window, HDC dc, const TRect& windowRect,
                                            const TRect& rect, bool) {
    TRect frame = windowRect;
    if (RectHasNoArea(frame)) return;
    // The border is built from the outside in: one ring in the flat border brush, one in the
    // button highlight, then background rings up to the inner rectangle.
    Frame(dc, frame, FlatBrushOf(window->PaintManager(), fbBorder));
    frame = Inset(frame, 1);
    Frame(dc, frame, SysBrush(platform::COLOR_BTNHIGHLIGHT));
    HBRUSH brush = window->BackgroundBrush();
    // Stops as soon as either the left or the top edge reaches the inner rectangle, so no ring is
    // drawn over it. With an inner rectangle starting at 4, 4 the rings lie at 0, 1, 2 and 3, the
    // last two in the background brush.
    for (frame = Inset(frame, 1); !RectHasNoArea(frame) && frame.Left < rect.Left && frame.Top < rect.Top;
         frame = Inset(frame, 1))
        Frame(dc, frame, brush);
}

void TdxBarFlatPainter::PaintCaptionCustomizeButton(IdxBarPaintWindow* window, HDC dc, const TRect& rect) {
    if (RectHasNoArea(rect)) return;
    // The face is always painted in state 0; this button does not ask the window for a state.
    PaintCaptionButtonFace(window, dc, rect, 0);
    PaintCaptionDropArrow(window, dc, rect);
}

// The caption glyph without its own frame, over the state's fill.
void TdxBarFlatPainter::PaintMDIButton(IdxBarPaintWindow* window, int button, int state, HDC dc, const TRect& rect) {
    if (RectHasNoArea(rect)) return;
    const TRect inside = Inset(rect, 1);
    // States 2 to 4 get a hot frame round their own fill: selection, dock and item brush in that
    // order. The other states show the plain window background over the whole rectangle, frame
    // included.
    if (state >= 2 && state <= 4) {
        HBRUSH fill = state == 2 ? window->SelectionBrush() : state == 3 ? window->DockBrush() : window->ItemBrush();
        Fill(dc, inside, fill);
        PaintHotFrame(dc, rect);
    } else {
        window->FillBackground(dc, rect, nullptr, dxNoColor);
    }
    if (RectHasNoArea(inside)) return;
    // Button 0 is minimize and 1 is restore; any other number is drawn as close.
    platform::UINT glyph = button == 0   ? platform::DFCS_CAPTIONMIN
                           : button == 1 ? platform::DFCS_CAPTIONRESTORE
                                         : platform::DFCS_CAPTIONCLOSE;
    glyph |= platform::DFCS_FLAT;
    if (state == 1) glyph |= platform::DFCS_INACTIVE;
    // The system glyph is drawn into a bitmap first and then put on the button, so the fill
    // painted above is not simply overdrawn by the control. The check for an empty inside must
    // come before this, as the bitmap takes its size from it.
    platform::TBitmap picture;
    picture.SetSize(inside.Width(), inside.Height());
    // One pixel larger than the bitmap on each side, so the control's own edge falls outside and
    // is cut off.
    TRect face{-1, -1, inside.Width() + 1, inside.Height() + 1};
    platform::DrawFrameControl(picture.Canvas()->Handle(), &face, platform::DFC_CAPTION, glyph);
    foundation::DrawGlyphBuffered(dc, inside, inside, true, platform::clBtnFace, nullptr, false, foundation::idmNormal,
                                  -1, nullptr, &picture);
}

HBRUSH TdxBarFlatPainter::BarBrushEx(IdxBarPaintWindow*, int) { return SysBrush(platform::COLOR_WINDOW); }

// ---- Quick customization rows -----------------------------------------------------------------

int TdxBarFlatPainter::SquareRect(IdxBarPaintItem* row, HDC dc, TRect& rect, int& right, bool flag) {
    // The base runs first because it may change the rectangle, and the frame has to go round the
    // result. The rectangle is shrunk by one pixel even when the flag suppresses the frame, so the
    // content keeps the same place either way.
    const int result = TdxBarPainter::SquareRect(row, dc, rect, right, flag);
    if (!flag) FrameItemBackground(row, dc, rect, nullptr, false);
    platform::InflateRect(&rect, -1, -1);
    return result;
}

void TdxBarFlatPainter::PaintQuickCustomizeCheckFrame(IdxBarPaintItem* row, HDC dc, const TRect& rect,
                                                      const TRect& checkRect, bool flag) {
    if (!flag) return;
    PaintHotFrame(dc, checkRect);
    // Besides the frame round the check, the two pixels to the right of the row's rectangle are
    // filled in the selection colour. They lie outside the rectangle passed in.
    Fill(dc, TRect{rect.Right, rect.Top, rect.Right + 2, rect.Bottom}, row->PaintWindow()->SelectionBrush());
}

bool TdxBarFlatPainter::QuickCustomizeFloatingLayout() { return true; }

// ---- Item brushes, sizes and arrow parts ------------------------------------------------------

HBRUSH TdxBarFlatPainter::ItemBrush(TdxBarItemControlDrawParams* params) {
    if (!params->DrawSelected) return TdxBarPainter::ItemBrush(params);
    IdxBarPaintWindow* window = params->ItemControl()->PaintWindow();
    // Selected items usually take the selection brush. A dropped-down item, or any selected one on
    // a white button face, takes the window's item brush; ComboArrowColor tests the same condition
    // to choose a matching arrow.
    return params->DroppedDown || foundation::IsButtonFaceWhite() ? window->ItemBrush() : window->SelectionBrush();
}

void TdxBarFlatPainter::AdjustItemHeight(int& height) { height += 2; }
void TdxBarFlatPainter::AdjustItemWidth(int& width) { width += 9; }

void TdxBarFlatPainter::PaintArrowPartBackground(TdxBarButtonLikeControlDrawParams* params, const TRect& rect,
                                                 HBRUSH brush) {
    TdxBarPainter::PaintArrowPartBackground(params, rect, brush);
    // A button dropped down outside a menu gets no frame round its arrow part here, only the base
    // background.
    if (params->DroppedDown && !params->InMenu()) return;
    PaintArrowPartFrame(params->ItemControl(), params->Canvas->Handle(), params->Down, params->DrawSelected,
                        params->PaintType, brush, rect);
}

TColor TdxBarFlatPainter::ComboArrowColor(TdxBarEditLikeControlDrawParams* params) {
    // Must use the same test as ItemBrush for selected items, so that the highlight text colour
    // meets the brush it is meant for.
    if (params->DrawSelected && (params->DroppedDown || foundation::IsButtonFaceWhite())) return platform::clHighlightText;
    if (!params->DrawSelected && !params->Enabled) return platform::clBtnShadow;
    return TdxBarPainter::ComboArrowColor(params);
}

HBRUSH TdxBarFlatPainter::ComboButtonBrush(TdxBarEditLikeControlDrawParams* params) {
    if (params->InMenu() && !params->DrawSelected) return params->ItemControl()->PaintWindow()->BackgroundBrush();
    return TdxBarPainter::ComboButtonBrush(params);
}

void TdxBarFlatPainter::PaintComboButtonFace(TdxBarEditLikeControlDrawParams* params, TRect& rect, HBRUSH brush) {
    if (RectHasNoArea(rect)) return;
    HDC dc = params->Canvas->Handle();
    TRect r = rect;
    if (params->DrawSelected) {
        // The hot frame goes round the button, not inside it. For a button from 100 to 112 the
        // frame spans 99 to 113 and the fill covers all of 100 to 112.
        platform::InflateRect(&r, 1, 1);
        PaintHotFrame(dc, r);
    } else {
        // Unselected, the frame lies within the rectangle and the fill covers 101 to 111 of the
        // same button. The extra column at 99 repaints the pixels that a hot frame would have
        // used, so none of it remains after the selection leaves.
        HBRUSH frame = params->Enabled ? ItemBrush(params) : params->ItemControl()->PaintWindow()->BackgroundBrush();
        Frame(dc, r, frame);
        Fill(dc, TRect{r.Left - 1, r.Top, r.Left, r.Bottom}, frame);
    }
    Fill(dc, Inset(r, 1), brush);
}

// ---- Submenus ---------------------------------------------------------------------------------

int TdxBarFlatPainter::SubMenuArrowIndent() { return 1; }
int TdxBarFlatPainter::SubMenuGroupGap(IdxBarPaintWindow*) { return 5; }

void TdxBarFlatPainter::CalcSubMenuMetrics(platform::TCanvas* canvas, int textSize, int& menuArrowWidth,
                                           int& markSize) {
    TdxBarPainter::CalcSubMenuMetrics(canvas, textSize, menuArrowWidth, markSize);
    // The base values must be there first. A mark size of 12 gives an arrow of (10 - 4) / 2 = 3,
    // which is odd, so the size becomes 2 * 3 + 4 = 10; a size of 14 gives 4 and stays.
    // ArrowSizeForHeight rounds larger arrows to even, so this affects only arrows below 5.
    const int arrow = ArrowSizeForHeight(markSize - 2);
    if (arrow % 2 != 0) markSize = 2 * arrow + 4;
}

int TdxBarFlatPainter::DetachCaptionHeight(IdxBarPaintWindow* subMenu) { return subMenu->DetachCaptionSize() + 1; }

int TdxBarFlatPainter::ArrowSizeForHeight(int height) {
    int h = (height - 4) / 2;
    // From 5 up the size is rounded down to even: a height of 14 gives 5 and then 4, while a
    // height of 10 keeps its 3.
    if (h >= 5) h -= h % 2;
    return h;
}

int TdxBarFlatPainter::BaseTextSize() { return 20; }

void TdxBarFlatPainter::MenuItemIconRect(const TRect& itemRect, int iconAreaSize, TRect& rect) {
    // The row loses the one-pixel ring on each side, so the icon area has to give up two pixels to
    // match. Callers pass the full row.
    TdxBarPainter::MenuItemIconRect(Inset(itemRect, 1), iconAreaSize - 2, rect);
}

void TdxBarFlatPainter::MenuItemTextRect(TdxBarItemControlDrawParams* params, const TRect& itemRect, TRect& rect) {
    // Leaves out the ring at the top, right and bottom. The left side is kept, since the text's
    // left edge is worked out from the icon column.
    const TRect less{itemRect.Left, itemRect.Top + 1, itemRect.Right - 1, itemRect.Bottom - 1};
    TdxBarPainter::MenuItemTextRect(params, less, rect);
}

int TdxBarFlatPainter::MenuItemTextIndent(TdxBarItemControlDrawParams* params) {
    return TdxBarPainter::MenuItemTextIndent(params) + 6;
}

void TdxBarFlatPainter::MenuSeparatorRect(IdxBarPaintWindow* subMenu, IdxBarPaintItem*, const TRect& itemRect,
                                          TRect& rect) {
    // The separator lies in the gap above the item, not in the item's own rectangle. With a gap of
    // 5, an item starting at 40 has its separator from 35 to 40.
    rect = TRect{itemRect.Left, itemRect.Top - SubMenuGroupGap(subMenu), itemRect.Right, itemRect.Top};
}

void TdxBarFlatPainter::SubMenuDetachCaptionRect(IdxBarPaintWindow*, TRect& rect) { rect = Inset(rect, 2); }

void TdxBarFlatPainter::PaintSubMenuBorder(IdxBarPaintWindow* subMenu, HDC dc, const TRect& rect) {
    if (RectHasNoArea(rect)) return;
    Frame(dc, rect, FlatBrushOf(subMenu->PaintManager(), fbBorder));
    if (!subMenu->HasDetachCaption()) return;
    const TRect inner = Inset(rect, 1);
    // Uses the same height the layout reports for the detach caption, so the lines beside the
    // caption end where its area does.
    const int height = DetachCaptionHeight(subMenu);
    HBRUSH window = SysBrush(platform::COLOR_WINDOW);
    Fill(dc, TRect{inner.Left, inner.Top, inner.Right, inner.Top + 1}, window);
    Fill(dc, TRect{inner.Left, inner.Top, inner.Left + 1, inner.Top + height}, window);
    Fill(dc, TRect{inner.Right - 1, inner.Top, inner.Right, inner.Top + height}, window);
    // SubMenuDetachCaptionRect takes 2 pixels off each side. With a caption height of 10 and the
    // inner top at 1, the rectangle goes in as 1 to 12 and the band is painted from 3 to 10.
    TRect caption{inner.Left, inner.Top, inner.Right, inner.Top + height + 1};
    SubMenuDetachCaptionRect(subMenu, caption);
    PaintDetachCaption(subMenu, dc, caption);
}

void TdxBarFlatPainter::PaintSubMenuClientBorder(IdxBarPaintWindow* subMenu, HDC dc, const TRect& rect, HBRUSH brush) {
    if (RectHasNoArea(rect)) return;
    Frame(dc, rect, subMenu->BackgroundBrush());
    // After the background ring, one column just inside the left edge is filled with the caller's
    // brush. It leaves out the top and bottom rows, which belong to the ring.
    Fill(dc, TRect{rect.Left + 1, rect.Top + 1, rect.Left + 2, rect.Bottom - 1}, brush);
}

// The detach caption: a band with a grip of rows 33 pixels wide.
void TdxBarFlatPainter::PaintDetachCaption(IdxBarPaintWindow* subMenu, HDC dc, const TRect& rect) {
    if (RectHasNoArea(rect)) return;
    const bool selected = subMenu->DetachCaptionHot();
    if (selected) {
        PaintHotFrame(dc, rect);
        Fill(dc, Inset(rect, 1), subMenu->SelectionBrush());
    } else {
        Fill(dc, rect, FlatBrushOf(subMenu->PaintManager(), fbToolbar));
    }
    // The grip is centred and shrinks with a narrow caption. In a band 100 wide it starts 33
    // pixels from the left.
    const int width = std::min(33, rect.Width());
    const int left = rect.Left + (rect.Width() - width) / 2;
    HBRUSH ink = SysBrush(selected ? platform::COLOR_BTNTEXT : platform::COLOR_BTNSHADOW);
    // Every second row is inked, beginning one below the top, so the first and last rows of the
    // band stay free of the grip.
    for (int y = rect.Top + 1; y < rect.Bottom - 1; ++y)
        if ((y - rect.Top - 1) % 2 == 0) Fill(dc, TRect{left, y, left + width, y + 1}, ink);
}

void TdxBarFlatPainter::PaintMenuSeparator(IdxBarPaintWindow* subMenu, IdxBarPaintItem* item,
                                           platform::TCanvas* canvas, const TRect& rect) {
    if (RectHasNoArea(rect)) return;
    HDC dc = canvas->Handle();
    // The icon column's colour continues through the gap between two items, limited to the
    // rectangle's right edge in a narrow menu.
    const int column = std::min(rect.Right, rect.Left + subMenu->StoredIconAreaSize());
    Fill(dc, TRect{rect.Left, rect.Top, column, rect.Bottom}, FlatBrushOf(subMenu->PaintManager(), fbToolbar));
    // The gap above a non-recent item takes the brush for that kind of item, so its band is not
    // broken by the separator.
    HBRUSH rest = item && item->IsNonRecent() ? SubMenuBackBrush(subMenu) : subMenu->BackgroundBrush();
    Fill(dc, TRect{column, rect.Top, rect.Right, rect.Bottom}, rest);
    const int middle = (rect.Top + rect.Bottom) / 2;
    // The line starts 8 pixels past the icon column. In a gap from 35 to 40 it lies at 37.
    PaintSubMenuSeparator(canvas, TRect{column + SubMenuBeginGroupIndent(), middle, rect.Right + 1, middle + 1});
}

void TdxBarFlatPainter::PaintSubMenuSeparator(platform::TCanvas* canvas, const TRect& rect) {
    if (RectHasNoArea(rect)) return;
    // This brush is created here and so must be deleted here, unlike the system brushes used
    // elsewhere. The early return above comes before it exists.
    HBRUSH brush = platform::CreateSolidBrush(platform::ColorToRGB(SeparatorLineColor(canvas, rect)));
    Fill(canvas->Handle(), TRect{rect.Left, rect.Top, rect.Right, rect.Top + 1}, brush);
    platform::DeleteObject(brush);
}

int TdxBarFlatPainter::SubMenuTextSize(platform::TCanvas* canvas) { return TdxBarPainter::SubMenuTextSize(canvas) + 1; }
HBRUSH TdxBarFlatPainter::SubMenuBackBrush(IdxBarPaintWindow*) { return SysBrush(platform::COLOR_WINDOW); }

void TdxBarFlatPainter::PaintComboItem(TdxBarItem* combo, platform::TCanvas* canvas, int index, const TRect& rect,
                                       bool shifted) {
    // The whole row is cleared with the canvas's current brush, so the caller has to set that
    // brush, and the font, before the call.
    platform::FillRect(canvas->Handle(), &rect, canvas->Brush()->Handle());
    const std::string text = ComboItemText(combo, index);
    if (!text.empty()) canvas->TextOut(rect.Left + 2, rect.Top + (shifted ? 2 : 0), text);
}

// ---- Edit-like items ----------------------------------------------------------------------------

void TdxBarFlatPainter::EditBorderWidths(int, TRect& widths) { widths = TRect{1, 1, 1, 1}; }

void TdxBarFlatPainter::PaintEditFrame(TdxBarEditLikeControlDrawParams* params, TRect& rect) {
    if (RectHasNoArea(rect)) return;
    IdxBarPaintItem* item = params->ItemControl();
    HDC dc = params->Canvas->Handle();
    const bool band = EditInNonRecentBand(params);
    HBRUSH background = item->PaintWindow()->BackgroundBrush();
    // The first match decides: hot frame when selected, plain background in a menu, item
    // background for an enabled edit or a non-recent menu row, and a shadow frame for a disabled
    // edit on a bar. Selected edits never reach the later cases, so band there means a non-recent
    // row.
    if (params->DrawSelected) PaintHotFrame(dc, rect);
    else if (params->InMenu() && !band) Frame(dc, rect, background);
    else if (params->Enabled || band) FrameItemBackground(item, dc, rect, background, band && item->IsNonRecent());
    else Frame(dc, rect, SysBrush(platform::COLOR_BTNSHADOW));
    // Hands the caller the area inside the frame, one pixel in on each side as in
    // EditBorderWidths. An empty rectangle returns earlier and is not shrunk.
    platform::InflateRect(&rect, -1, -1);
}

void TdxBarFlatPainter::PaintEditSelection(TdxBarEditLikeControlDrawParams* params, const TRect& rect) {
    TdxBarPainter::PaintEditSelection(params, rect);
    if (RectHasNoArea(rect)) return;
    HDC dc = params->Canvas->Handle();
    // The four one-pixel edges are taken out of the clip region, so whatever is painted next on
    // this DC cannot cover them. The cuts stay in force after the return, and this has to follow
    // the base painting, which would otherwise be clipped too.
    platform::ExcludeClipRect(dc, rect.Left, rect.Top, rect.Right, rect.Top + 1);
    platform::ExcludeClipRect(dc, rect.Left, rect.Bottom - 1, rect.Right, rect.Bottom);
    platform::ExcludeClipRect(dc, rect.Left, rect.Top, rect.Left + 1, rect.Bottom);
    platform::ExcludeClipRect(dc, rect.Right - 1, rect.Top, rect.Right, rect.Bottom);
}

bool TdxBarFlatPainter::EditInNonRecentBand(TdxBarEditLikeControlDrawParams* params) {
    // A selected edit in a menu counts as well, whether its item is recent or not.
    return params->InMenu() && (params->DrawSelected || params->ItemControl()->IsNonRecent());
}

// A menu edit's caption starts where the menu's texts do, past the icon
// column its glyph indents already cover.
int TdxBarFlatPainter::EditMenuCaptionIndent(TdxBarItemControlDrawParams* params) {
    return MenuItemTextIndent(params) - params->ItemControl()->PaintWindow()->StoredIconAreaSize();
}

int TdxBarFlatPainter::EditPlainCaptionIndent(TdxBarEditLikeControlDrawParams*) { return 6; }
int TdxBarFlatPainter::EditCaptionGap() { return 5; }
void TdxBarFlatPainter::EditMenuGlyphIndents(TdxBarEditLikeControlDrawParams*, TRect& indents) { indents = TRect{7, 0, 0, 0}; }

HBRUSH TdxBarFlatPainter::EditCaptionBrush(TdxBarItemControlDrawParams* params) {
    IdxBarPaintWindow* window = params->ItemControl()->PaintWindow();
    return params->InMenu() && params->DrawSelected ? window->SelectionBrush() : window->BackgroundBrush();
}

int TdxBarFlatPainter::EditGlyphValue(IdxBarPaintItem* item) {
    IdxBarPaintWindow* window = item->PaintWindow();
    return window && window->WindowKind() == wkSubMenu && item->IsHighlighted() ? 1 : 0;
}

void TdxBarFlatPainter::PaintDropDownSysPanel(platform::HWND window, bool drawPanel, int corner, bool closeHot,
                                              bool closeDown, TRect& gripRect, TRect& closeButtonRect) {
    // PaintDropDownFrame takes the close button's rectangle before the grip's, the reverse of this
    // method's order. Both are of the same type, so a mix-up would compile. The mask keeps the
    // corner number between 0 and 3.
    PaintDropDownFrame(window, drawPanel, true, closeHot, closeDown, closeButtonRect, gripRect,
                       static_cast<foundation::TcxDropDownGripCorner>(corner & 3));
}

bool TdxBarFlatPainter::IsCalendarFlat() { return true; }

void TdxBarFlatPainter::PaintCalendarButton(TdxBarItem*, HDC dc, const TRect& rect, const std::string& text, bool) {
    if (RectHasNoArea(rect)) return;
    Frame(dc, rect, SysBrush(platform::COLOR_BTNSHADOW));
    const TRect inner = Inset(rect, 1);
    // Two frames, shadow outside and button face inside, leave the text a rectangle two pixels in.
    // A button too small for that shows frames only.
    Frame(dc, inner, SysBrush(platform::COLOR_BTNFACE));
    const TRect inside = Inset(inner, 1);
    if (!RectHasNoArea(inside)) PaintCalendarButtonText(dc, inside, 0, text, true);
}

void TdxBarFlatPainter::PaintSpinButton(TdxBarEditLikeControlDrawParams* params, const TRect& rect, int button) {
    if (RectHasNoArea(rect)) return;
    // The background goes first, as the arrow is drawn on top of it. Only the half whose number
    // equals PressedPart is shown pressed, so the two arrows of one control can differ.
    PaintComboButtonBackground(params->ItemControl(), params->Canvas->Handle(), rect, params->Enabled,
                               params->DrawSelected, params->PressedPart == button);
    const int direction = button == sbUp ? sdUp : 1;
    TPoint point;
    SpinArrowPosition(params, rect, direction, point);
    PaintSpinArrow(params, point, direction);
}

bool TdxBarFlatPainter::HeaderSelected(TdxBarItemControlDrawParams* params) {
    return TdxBarPainter::HeaderSelected(params) && UsesFlatSelection();
}

bool TdxBarFlatPainter::HeaderArrowHighlighted(TdxBarItemControlDrawParams* params) {
    // Without parameters the arrow counts as highlighted. A selected header does so only on a
    // white button face.
    return params == nullptr || !params->DrawSelected || foundation::IsButtonFaceWhite();
}

void TdxBarFlatPainter::PaintControlFrame(TdxBarStaticLikeControlDrawParams* params, TRect& rect) {
    if (params->BorderKind == sbNone || RectHasNoArea(rect)) return;
    TRect widths;
    FrameWidthsOfKind(params->ItemControl()->PaintWindow(), params->BorderKind, widths);
    // The widths are kept per side, so a frame may be thicker on one side or missing there.
    const TRect inside{rect.Left + widths.Left, rect.Top + widths.Top, rect.Right - widths.Right,
                       rect.Bottom - widths.Bottom};
    HDC dc = params->Canvas->Handle();
    {
        // The inside is cut out of the clip and the whole rectangle filled, which paints just the
        // frame. The saved clip must come back before the next step, or the inside would stay
        // closed to the control's content.
        TdxSavedClip saved = SaveClipRegion(dc);
        platform::ExcludeClipRect(dc, inside.Left, inside.Top, inside.Right, inside.Bottom);
        Fill(dc, rect, ControlFrameBrush(params->ItemControl(), params->BorderKind));
        RestoreClipRegion(dc, saved);
    }
    // Now the frame itself is excluded, side by side, so the content painted later cannot cover
    // it. These cuts remain after the return, and the caller gets the inside as its new rectangle.
    platform::ExcludeClipRect(dc, rect.Left, rect.Top, rect.Right, inside.Top);
    platform::ExcludeClipRect(dc, rect.Left, inside.Bottom, rect.Right, rect.Bottom);
    platform::ExcludeClipRect(dc, rect.Left, inside.Top, inside.Left, inside.Bottom);
    platform::ExcludeClipRect(dc, inside.Right, inside.Top, rect.Right, inside.Bottom);
    rect = inside;
}

// ---- Operations of the flat look ------------------------------------------------------------------

void TdxBarFlatPainter::PaintArrowPartFrame(IdxBarPaintItem* item, HDC dc, bool down, bool selected, int paintType,
                                            HBRUSH, const TRect& rect) {
    if (RectHasNoArea(rect)) return;
    const bool menu = paintType == ptMenu;
    // Outside menus the frame vanishes into the background unless the part is selected or down. In
    // a menu the down flag plays no part: a selected row gets the hot frame, any other a shadow
    // line.
    if (!selected && !menu && !down) Frame(dc, rect, item->PaintWindow()->BackgroundBrush());
    else if (!menu || selected) PaintHotFrame(dc, rect);
    else Frame(dc, rect, SysBrush(platform::COLOR_BTNSHADOW));
}

HBRUSH TdxBarFlatPainter::GlyphAreaBrush(IdxBarPaintItem* item) { return FlatBrushOf(item->PaintManager(), fbToolbar); }
HBRUSH TdxBarFlatPainter::ControlFrameBrush(IdxBarPaintItem*, int) { return SysBrush(platform::COLOR_BTNSHADOW); }

void TdxBarFlatPainter::PaintDroppedButton(IdxBarPaintWindow* window, HDC dc, IdxBarPaintWindow* popup,
                                           const TRect& rect) {
    PaintAttachedFrame(window, dc, popup, nullptr, rect);
    // The same brush that FillOwnerLink uses for the strip towards the popup, so button and popup
    // look like one area. The fill leaves the frame's own pixel row alone.
    Fill(dc, Inset(rect, 1), BarWindowOwnerBrush(window->PaintManager()));
}

// The strip of the popup's edge that touches the button is filled with the
// popup's owner brush and kept out of the button's frame, so the two
// frames run into each other.
void TdxBarFlatPainter::PaintAttachedFrame(IdxBarPaintWindow* window, HDC dc, IdxBarPaintWindow* popup,
                                           IdxBarPaintItem* item, const TRect& rect) {
    TdxSavedClip saved = SaveClipRegion(dc);
    // Without a popup, or while either window has no handle, there is nothing to join and a closed
    // frame is drawn.
    if (popup && popup->PaintHandle() && window->PaintHandle()) {
        // The button and the popup belong to different windows, so both are compared in screen
        // coordinates and the strip is moved back to the button's window before painting.
        const TPoint origin = window->PaintClientToScreen(TPoint{0, 0});
        const TPoint popupTopLeft = popup->PaintClientToScreen(TPoint{0, 0});
        const TRect popupWindow = popup->PaintWindowRect();
        TRect screenPopup = popupWindow;
        platform::OffsetRect(&screenPopup, popupTopLeft.X, popupTopLeft.Y);
        TRect button = rect;
        platform::OffsetRect(&button, origin.X, origin.Y);
        // The strip covers the width both share, less one pixel at each end so that the side lines
        // still meet the corners. A button from 100 to 150 over a popup from 100 to 300 gives 101
        // to 149.
        TRect link{std::max(button.Left, screenPopup.Left) + 1, 0, std::min(button.Right, screenPopup.Right) - 1, 0};
        // A popup below the button is joined along the row just above it: with the button's bottom
        // and the popup's top at 42, that is row 41, the button's last. Otherwise the popup is
        // taken to be above, and the row just under its bottom is used.
        if (screenPopup.Top >= button.Bottom - 1) link.Top = screenPopup.Top - 1;
        else link.Top = screenPopup.Bottom;
        link.Bottom = link.Top + 1;
        platform::OffsetRect(&link, -origin.X, -origin.Y);
        // When the two do not overlap sideways the strip has no area, and the frame stays closed.
        if (!RectHasNoArea(link)) {
            FillOwnerLink(popup, dc, item, link, rect);
            // Has to come before the frame is drawn, since this is what keeps the gap open. The
            // clip saved at the start is put back afterwards, so the caller's later painting can
            // reach the strip again.
            platform::ExcludeClipRect(dc, link.Left, link.Top, link.Right, link.Bottom);
        }
    }
    FrameAttachedButton(window, dc, rect);
    RestoreClipRegion(dc, saved);
}

void TdxBarFlatPainter::FrameAttachedButton(IdxBarPaintWindow* window, HDC dc, const TRect& rect) {
    Frame(dc, rect, FlatBrushOf(window->PaintManager(), fbBorder));
}

void TdxBarFlatPainter::FillOwnerLink(IdxBarPaintWindow* popup, HDC dc, IdxBarPaintItem*, const TRect& linkRect,
                                      const TRect&) {
    Fill(dc, linkRect, BarWindowOwnerBrush(popup->PaintManager()));
}

TColor TdxBarFlatPainter::SeparatorLineColor(platform::TCanvas*, const TRect&) { return SysColor(platform::COLOR_BTNSHADOW); }

// ---- The shared instance and registration ---------------------------------------------------------

namespace {

// Returns the slot itself, not the painter, so the functions below can fill it on first use and
// empty it again.
std::unique_ptr<TdxBarFlatPainter>& SharedFlat() {
    static std::unique_ptr<TdxBarFlatPainter> painter;
    return painter;
}

}  // namespace

// The instance stays owned by the slot, so callers must not delete it. Their pointer is good until
// FreeSharedFlatBarPainter; a call after that creates a new painter.
TdxBarFlatPainter* SharedFlatBarPainter() {
    if (!SharedFlat()) SharedFlat() = std::make_unique<TdxBarFlatPainter>();
    return SharedFlat().get();
}

void FreeSharedFlatBarPainter() { SharedFlat().reset(); }

void RegisterFlatPainter() { RegisterBarPainterClass(brsFlat, BarPainterClassOf<TdxBarFlatPainter>()); }

// The class is taken off the register before the shared painter is destroyed. Pointers from
// SharedFlatBarPainter must not be used after this.
void UnregisterFlatPainter() {
    UnregisterBarPainterClass(brsFlat);
    FreeSharedFlatBarPainter();
}

}  // namespace bars
