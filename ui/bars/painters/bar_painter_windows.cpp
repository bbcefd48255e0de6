// How the base painter draws bar windows: the borders around a bar's items
// in each docking state, the toolbar background and where it comes from,
// separators, the floating caption, the mark at the end of a bar, and the
// background, top strip and size grip of a bar styled as a status bar.
#include <algorithm>

#include "platform/forms/bitmap.h"
#include "platform/forms/canvas.h"
#include "platform/forms/graphics_objects.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/text.h"
#include "platform/user/paint.h"
#include "platform/user/system.h"
#include "ui/bars/controls/bar_control_host.h"
#include "ui/bars/core/bar.h"
#include "ui/bars/core/bar_drawing.h"
#include "ui/bars/core/bar_fonts.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/core/bar_options.h"
#include "ui/bars/painters/bar_painter.h"
#include "ui/bars/painters/paint_clip.h"
#include "ui/bars/painters/xp_painter.h"
#include "ui/foundation/theme/theme_binding.h"
#include "ui/foundation/theme/theme_manager.h"

namespace bars {

using platform::HBRUSH;
using platform::HDC;
using platform::TColor;
using platform::TPoint;
using platform::TRect;
using platform::TSize;

namespace {

// The part number SizeGripSize passes to the theme when it asks how large the grip is.
constexpr int spGripper = 3;

bool IsVerticalStyle(TdxBarDockingStyle style) { return style == dsLeft || style == dsRight; }

// The painter draws the status bar's themed parts when it draws its own
// backgrounds and the window's manager has themes.
bool UsesThemedStatusBar(TdxBarPainter* painter, IdxBarPaintWindow* window) {
    // The null test has to come before the window is asked for its manager. The background, the
    // grip and the grip's size all go by this one answer, so the room kept for the grip matches
    // the way it is drawn.
    if (!painter->HasOwnDockBackground() || window == nullptr) return false;
    TdxBarManager* manager = window->PaintManager();
    return manager && manager->IsThemeAvailable() && foundation::ThemeHandleOfPart(foundation::totStatus) != nullptr;
}

platform::TBitmap* ManagerBarBitmap(TdxBarManager* manager) {
    // A missing manager, a missing set of backgrounds and an empty bitmap all come back as
    // nullptr, so the caller has one case to test.
    platform::TBitmap* bitmap = manager && manager->Backgrounds() ? manager->Backgrounds()->Bar() : nullptr;
    return bitmap && !bitmap->Empty() ? bitmap : nullptr;
}

}  // namespace

bool IsStatusBarStyled(TdxBar* bar) {
    // All the conditions must hold, and no bar at all counts as no. BarBorderSizes and
    // PaintBarBackground both rely on this test, so changing it alters the layout and the painting
    // together.
    return bar && bar->BorderStyle() == bbsNone && bar->DockingStyle() == dsBottom && bar->WholeRow();
}

// ---- Borders ------------------------------------------------------------------

void TdxBarPainter::BarBorderSizes(TdxBar* bar, TdxBarDockingStyle style, bool sizeGrip, TRect& sizes) {
    // The cases are tried in order: floating, then a single border, then the rest, where a status
    // bar adds its own offsets. Without a bar there is no window either, and the questions put to
    // the window below get a default answer.
    IdxBarPaintWindow* window = bar ? BarControlHost(bar->Control())->PaintWindow() : nullptr;
    if (style == dsNone) {
        sizes = TRect{FrameWidthX(), FrameWidthY(), FrameWidthX(), FrameWidthY()};
        // A floating window without a caption has its frame and nothing more. When there is no
        // window yet, the caption is assumed and room is kept for it.
        if (window && !window->ShowsCaption()) return;
        sizes.Left += FloatingSideIndent();
        sizes.Right += FloatingSideIndent();
        sizes.Top += FloatingCaptionBandHeight(bar) + FloatingTopIndent();
        sizes.Bottom += FloatingBottomIndent();
        return;
    }
    // No bar is measured as if it had a single border.
    if (bar == nullptr || bar->BorderStyle() == bbsSingle) {
        // Fills in sizes from scratch, so it must come before the room for the grip is added.
        BarBorderWidths(bar, style, sizes);
        const bool grip = window == nullptr || window->ShowsGrip();
        const int lead = grip ? GripAreaSize(window) : GriplessIndent();
        // The grip sits at the start of the bar: the top when docked left or right, the left side
        // otherwise. A bar without a grip gets a plain indent in the same place.
        if (IsVerticalStyle(style)) sizes.Top += lead;
        else sizes.Left += lead;
        return;
    }
    // From here on a side stays at zero unless one of the cases below adds to it.
    sizes = TRect{};
    if (IsStatusBarStyled(bar)) {
        // The top side collects two amounts, the border strip and the content offset: 2 and 1
        // would give 3.
        sizes.Top += StatusBarTopBorderHeight(window);
        TRect offsets;
        StatusBarContentOffsets(offsets);
        sizes.Left += offsets.Left;
        sizes.Top += offsets.Top;
        sizes.Right += offsets.Right;
        sizes.Bottom += offsets.Bottom;
    }
    // Reached by docked bars without a single border. The width is the one PaintStatusBarSizeGrip
    // uses for its strip, so items laid out inside these sizes keep clear of the grip.
    if (sizeGrip) {
        TSize grip;
        SizeGripSize(window, grip);
        sizes.Right += grip.cx;
    }
}

// ---- Background -----------------------------------------------------------------

void TdxBarPainter::DrawDockBackgroundUnderBar(IdxBarPaintWindow* window, HDC dc, const TRect& rect,
                                               const TRect& originRect, HBRUSH brush, TColor color) {
    PaintDockBehindBar(window, dc, rect, originRect, brush, color);
}

void TdxBarPainter::PaintDockBehindBar(IdxBarPaintWindow* window, HDC dc, const TRect& rect, const TRect& originRect,
                                       HBRUSH brush, TColor color) {
    // A floating bar has no dock behind it, so nothing is drawn.
    if (window == nullptr || window->IsFloating()) return;
    const TPoint position = window->PositionInDock();
    TRect origin = originRect;
    // Only the origin moves; rect stays in the bar's own coordinates. For a bar at (40, 26) in its
    // dock, an origin at (0, 0) becomes (40, 26), which tells the dock's fill how far into the
    // dock this bar lies.
    platform::OffsetRect(&origin, position.X, position.Y);
    window->FillDockSiteBackground(dc, rect, origin, brush, color);
}

void TdxBarPainter::PaintBarBackground(IdxBarPaintWindow* window, HDC dc, const TRect& rect, const TRect& originRect,
                                       HBRUSH brush, TColor color) {
    // The first source that applies wins: the bar's own bitmap, the status bar style, the bar's
    // colour, and last the dock or the floating background. Moving a test changes which one shows
    // when a bar has several. The window must not be null here.
    TdxBar* bar = window->PaintBar();
    platform::TBitmap* own = bar ? bar->BackgroundBitmap() : nullptr;
    if (own && !own->Empty()) {
        FillRectOrBitmap(dc, rect, originRect, brush, color, own);
        return;
    }
    // A manager's bitmap for bars overrides the status bar look; the bar then goes on to the tests
    // below like any other.
    if (IsStatusBarStyled(bar) && ManagerBarBitmap(window->PaintManager()) == nullptr) {
        const TRect bounds = window->PaintWindowRect();
        // The window's bounds moved to start at (0, 0), since just the width and height of the
        // window matter for the frame.
        const TRect frame{0, 0, bounds.Width(), bounds.Height()};
        PaintStatusBarBackground(window, dc, rect, originRect, frame, brush, color);
        return;
    }
    // clDefault stands for a bar with no colour of its own. Any other value is painted without the
    // caller's brush and colour.
    if (bar && bar->Color() != platform::clDefault) {
        FillRectOrBitmap(dc, rect, originRect, nullptr, bar->Color(), nullptr);
        return;
    }
    if (!window->IsFloating()) DrawDockBackgroundUnderBar(window, dc, rect, originRect, brush, color);
    else FillBarBackground(window, dc, rect, originRect, brush, color);
}

// ---- Separators ---------------------------------------------------------------

void TdxBarPainter::PaintBarSeparator(IdxBarPaintWindow* window, HDC dc, const TRect& rect, HBRUSH brush,
                                      bool horizontal) {
    // Fills a margin on both sides of the line and draws the line between them. With a height of 8
    // and a margin of 3, the strips are 0 to 3 and 5 to 8, and the line gets 3 to 5.
    const int margin = BarSeparatorMargin(window);
    auto fill = [&](const TRect& strip) {
        if (strip.Width() <= 0 || strip.Height() <= 0) return;
        // The window may be null, and then the brush is used directly.
        if (window) window->FillBackground(dc, strip, brush, dxNoColor);
        else platform::FillRect(dc, &strip, brush);
    };
    TRect line = rect;
    if (horizontal) {
        fill(TRect{rect.Left, rect.Top, rect.Right, std::min(rect.Bottom, rect.Top + margin)});
        // The limits keep the strips inside a rect thinner than two margins. With a height of 4
        // and a margin of 3 they overlap as 0 to 3 and 1 to 4, the whole rect is covered, and the
        // line's box ends before it starts, so no line is drawn.
        fill(TRect{rect.Left, std::max(rect.Top, rect.Bottom - margin), rect.Right, rect.Bottom});
        line.Top += margin;
        line.Bottom -= margin;
        if (line.Bottom > line.Top) platform::DrawEdge(dc, &line, platform::EDGE_ETCHED, platform::BF_TOP);
    } else {
        fill(TRect{rect.Left, rect.Top, std::min(rect.Right, rect.Left + margin), rect.Bottom});
        fill(TRect{std::max(rect.Left, rect.Right - margin), rect.Top, rect.Right, rect.Bottom});
        line.Left += margin;
        line.Right -= margin;
        // One side of an etched edge is already a dark and a light line side by side, so BF_LEFT
        // alone makes the whole separator.
        if (line.Right > line.Left) platform::DrawEdge(dc, &line, platform::EDGE_ETCHED, platform::BF_LEFT);
    }
}

// ---- Floating caption -----------------------------------------------------------

// The text follows a customize button at the caption's left; one at the
// right end, where the mark of a floating bar sits, ends the text instead.
void TdxBarPainter::FloatingCaptionTextLeft(IdxBarPaintWindow* window, int& x, TRect& captionRect) {
    const TRect button = window->CustomizeButtonRect();
    // With x at 2 and a button from 0 to 14, the text starts at 17. Both x and captionRect belong
    // to the caller and are changed in place.
    if (button.Left <= x) x = button.Right + 3;
    else captionRect.Right = std::min(captionRect.Right, button.Left);
}

void TdxBarPainter::PaintCaptionButtonFace(IdxBarPaintWindow* window, HDC dc, const TRect& rect, int state) {
    // State 0 is the button at rest, which is just the caption's colour without a frame. State 1
    // takes the selected brush, and any other value the submenu brush.
    if (state == 0) {
        FillRectOrBitmap(dc, rect, rect, nullptr, FloatingCaptionColor(window, window->IsMainFormActive()), nullptr);
        return;
    }
    PaintHotFrame(dc, rect);
    TRect inside = rect;
    // The fill stays one pixel inside so that it does not cover the frame.
    platform::InflateRect(&inside, -1, -1);
    platform::FillRect(dc, &inside, state == 1 ? SelectedBrush(window) : SubMenuBrush(window));
}

void TdxBarPainter::PaintFloatingCaption(IdxBarPaintWindow* window, HDC dc, const TRect& captionRect, const TRect&,
                                         HBRUSH brush) {
    // This row lies directly below captionRect, not inside it, so the caller's drawing area must
    // reach one pixel further down.
    const TRect line{captionRect.Left, captionRect.Bottom, captionRect.Right, captionRect.Bottom + 1};
    platform::FillRect(dc, &line, brush);
    // Decides how the text is drawn as well: over a painted background it is transparent,
    // otherwise the text call itself fills the caption with its colour.
    const bool background = CaptionHasBackground();
    if (background) PaintCaptionBackground(window, dc, captionRect, brush);
    TRect caption = captionRect;
    if (window->ShowsCloseButton()) {
        // The close button's room is taken off before the text is drawn, so the opaque fill does
        // not wipe out the button.
        caption.Right -= SmallCaptionHeight();
        window->PaintCloseButton(dc);
    }
    // Other caption buttons can end the text earlier, but never later than the close button does.
    if (const TRect buttons = window->CaptionButtonsRect(); !platform::IsRectEmpty(&buttons))
        caption.Right = std::min(caption.Right, buttons.Left);
    int x = caption.Left + 2;
    if (window->ShowsCustomizeButton()) FloatingCaptionTextLeft(window, x, caption);
    if (caption.Width() > 0) {
        TdxBar* bar = window->PaintBar();
        TdxBarManager* manager = window->PaintManager();
        const std::string text = bar ? bar->Caption() : std::string();
        platform::TFont* font = bar && bar->Font() ? bar->Font() : window->WindowFont();
        // The font is made for this one call and deleted below, after the old one has been
        // selected back.
        platform::HFONT captionFont = BarCaptionFont(font, manager == nullptr || manager->UseSystemFont());
        platform::HGDIOBJ oldFont = platform::SelectObject(dc, captionFont);
        const platform::COLORREF oldText =
            platform::SetTextColor(dc, platform::ColorToRGB(CaptionTextColor(window)));
        const platform::COLORREF oldBack = platform::SetBkColor(
            dc, platform::ColorToRGB(FloatingCaptionColor(window, window->IsMainFormActive())));
        const int oldMode = platform::SetBkMode(dc, background ? platform::TRANSPARENT : platform::OPAQUE);
        TSize extent{0, 0};
        // The height is measured on fixed letters, so it does not depend on the caption, which may
        // be empty.
        platform::GetTextExtentPoint32(dc, "Wg", 2, &extent);
        // Centres the line: with a top of 4, a bottom of 22 and a height of 14, y is (26 - 14) / 2
        // = 6.
        const int y = (caption.Top + caption.Bottom - extent.cy) / 2;
        const platform::UINT options = platform::ETO_CLIPPED | (background ? 0u : platform::ETO_OPAQUE);
        platform::ExtTextOut(dc, x, y, options, &caption, text.data(), static_cast<int>(text.size()), nullptr);
        platform::SetBkMode(dc, oldMode);
        platform::SetBkColor(dc, oldBack);
        platform::SetTextColor(dc, oldText);
        platform::SelectObject(dc, oldFont);
        platform::DeleteObject(captionFont);
    }
    // Comes last because a button at the left lies inside the area the opaque text fills. It
    // stands outside the width test, so the button is painted even when no room is left for text.
    if (window->ShowsCustomizeButton()) window->PaintCustomizeButton(dc);
}

// ---- The mark -------------------------------------------------------------------

void TdxBarPainter::MarkRect(IdxBarPaintWindow* window, TRect& rect) {
    if (window->IsFloating()) {
        TRect caption;
        FloatingCaptionRect(window->PaintWindowRect(), caption);
        rect = caption;
        // On a floating bar the mark is a square as high as the caption, at its right end.
        rect.Left = rect.Right - rect.Height();
        if (window->ShowsCloseButton()) {
            TSize close;
            CloseButtonSize(close);
            // Moves past the close button and a gap of one pixel. In a caption 100 wide and 16
            // high with a close button 14 wide, the mark goes from 84 to 100 over to 69 to 85.
            platform::OffsetRect(&rect, -(close.cx + 1), 0);
        }
        // In a very narrow caption the square would begin left of it. The left side is held at the
        // caption's edge and the right side never falls below the left, so the mark becomes empty,
        // not inverted.
        rect.Left = std::max(rect.Left, caption.Left);
        rect.Right = std::max(rect.Right, rect.Left);
        return;
    }
    const TRect client = window->PaintClientRect();
    // On a docked bar the mark is a strip across the full thickness at the far end: the bottom of
    // a vertical bar, the right end of a horizontal one.
    const int size = window->StoredMarkSize();
    if (IsVerticalStyle(window->PaintDockingStyle()))
        rect = TRect{0, client.Height() - size, client.Width(), client.Height()};
    else
        rect = TRect{client.Width() - size, 0, client.Width(), client.Height()};
}

void TdxBarPainter::InvalidateMark(IdxBarPaintWindow* window) {
    // A docked bar's mark lies in the client area and can wait for the next paint. A floating
    // bar's mark is in the caption, so it is painted at once through a device context that covers
    // the whole window.
    if (!window->IsFloating()) {
        TRect rect;
        MarkRect(window, rect);
        window->InvalidatePaintRect(rect);
        return;
    }
    platform::HWND handle = window->PaintHandle();
    // Before the window has a handle there is nothing on the screen to refresh.
    if (handle == nullptr) return;
    HDC dc = platform::GetWindowDC(handle);
    if (dc == nullptr) return;
    window->PaintCustomizeButton(dc);
    platform::ReleaseDC(handle, dc);
}

void TdxBarPainter::PaintMark(IdxBarPaintWindow* window, platform::TCanvas* canvas, const TRect& rect, HBRUSH brush) {
    // When the window has painted a frame of its fade, that replaces the background; the glyphs
    // are drawn on top either way.
    if (!window->PaintMarkFadeFrame(canvas, rect)) PaintMarkBackground(window, canvas->Handle(), rect, brush);
    PaintMarkGlyphs(window, canvas->Handle(), rect);
}

void TdxBarPainter::PaintMarkGlyphs(IdxBarPaintWindow* window, HDC dc, const TRect& rect) {
    TdxPaintClip clip(dc, rect);
    // A floating bar is treated as horizontal whatever its docking style says.
    const bool vertical = !window->IsFloating() && IsVerticalStyle(window->PaintDockingStyle());
    if (ShowsQuickCustomizeMark()) {
        const TColor color = static_cast<TColor>(platform::GetSysColor(MarkGlyphSysColor(window)));
        if (vertical) {
            const int x = rect.Left + 5;
            const int y = rect.Top + 3;
            // The triangle points left on a vertical bar. For a mark at left 0 and top 100, its
            // corners are (5, 103), (5, 107) and the tip (3, 105).
            const TPoint points[3] = {{x, y}, {x, y + 4}, {x - 2, y + 2}};
            DrawFilledPolygon(dc, points, 2, color, color);
        } else {
            const int x = rect.Left + 3;
            // Here the triangle points down and is placed from the bottom edge: with a bottom of
            // 24 it spans y 17 to 19, or one pixel lower in a small mark.
            const int y = rect.Bottom - 7 + (IsSmallMark(window, rect) ? 1 : 0);
            const TPoint points[3] = {{x, y}, {x + 4, y}, {x + 2, y + 2}};
            DrawFilledPolygon(dc, points, 2, color, color);
        }
    }
    if (window->IsTruncated()) {
        const int start = vertical ? rect.Top : rect.Left;
        // Two chevrons, four pixels apart along the bar, show that some items do not fit.
        PaintMarkChevrons(window, dc, rect, start + 2);
        PaintMarkChevrons(window, dc, rect, start + 6);
    }
}

void TdxBarPainter::PaintMarkChevrons(IdxBarPaintWindow* window, HDC dc, const TRect& rect, int position) {
    platform::HPEN pen = platform::CreatePen(platform::PS_SOLID, 1, platform::GetSysColor(platform::COLOR_BTNTEXT));
    platform::HGDIOBJ oldPen = platform::SelectObject(dc, pen);
    if (!window->IsFloating() && IsVerticalStyle(window->PaintDockingStyle())) {
        // The chevron's place across a vertical bar is measured from the right side of the client
        // area, not from rect.
        const int w = window->PaintClientRect().Width();
        const int y = position;
        const TPoint first[3] = {{w - 8, y}, {w - 6, y + 2}, {w - 3, y - 1}};
        const TPoint second[3] = {{w - 8, y + 1}, {w - 6, y + 3}, {w - 3, y}};
        platform::Polyline(dc, first, 3);
        platform::Polyline(dc, second, 3);
    } else {
        const int x = position;
        const int y = rect.Top + (IsSmallMark(window, rect) ? 3 : 4);
        // Each chevron is the same line drawn twice, one pixel apart, to make it two pixels thick.
        // The last point lies one step too far on purpose, since Polyline leaves out its final
        // pixel: rows y to y + 4 are drawn, and the tip is in the middle row.
        const TPoint first[3] = {{x, y}, {x + 2, y + 2}, {x - 1, y + 5}};
        const TPoint second[3] = {{x + 1, y}, {x + 3, y + 2}, {x, y + 5}};
        platform::Polyline(dc, first, 3);
        platform::Polyline(dc, second, 3);
    }
    platform::SelectObject(dc, oldPen);
    platform::DeleteObject(pen);
}

// ---- Status-bar style -------------------------------------------------------------

void TdxBarPainter::PaintStatusBarBackground(IdxBarPaintWindow* window, HDC dc, const TRect& rect,
                                             const TRect& originRect, const TRect& frameRect, HBRUSH brush,
                                             TColor color) {
    // The themed path also needs the window's background cache; without it the bar gets the plain
    // fill below.
    if (window && window->BackgroundCache() && UsesThemedStatusBar(this, window)) {
        TRect source = rect;
        // Source is the same area counted from the frame's corner. With a frame at (2, 2), a rect
        // starting at (10, 4) has a source starting at (8, 2).
        platform::OffsetRect(&source, -frameRect.Left, -frameRect.Top);
        TdxBarXPPainter::PaintThemedStatusBarBackground(window, dc, color, brush, frameRect, rect, source);
        return;
    }
    FillRectOrBitmap(dc, rect, originRect, brush, color, nullptr);
}

void TdxBarPainter::PaintStatusBarTopBorder(IdxBarPaintWindow* window, HDC dc, const TRect& rect, HBRUSH brush) {
    TRect strip = rect;
    // The strip is cut to the rect, and a border height of zero paints nothing.
    strip.Bottom = std::min(rect.Bottom, rect.Top + StatusBarTopBorderHeight(window));
    if (strip.Height() > 0) window->FillBackground(dc, strip, brush, dxNoColor);
}

void TdxBarPainter::PaintStatusBarSizeGrip(IdxBarPaintWindow* window, HDC dc, const TRect& rect, HBRUSH brush) {
    TRect offsets;
    StatusBarContentOffsets(offsets);
    // The grip belongs in the corner of the content area, inside the same offsets that
    // BarBorderSizes adds around a status bar.
    const TRect content{rect.Left + offsets.Left, rect.Top + offsets.Top, rect.Right - offsets.Right,
                        rect.Bottom - offsets.Bottom};
    TSize grip;
    SizeGripSize(window, grip);
    // The background is filled over the full height of the content, not just behind the grip. With
    // content 200 by 22 and a grip 16 by 16, the strip is 184 to 200 by 0 to 22, and the grip sits
    // at its bottom, from 6 to 22.
    const TRect strip{std::max(content.Left, content.Right - grip.cx), content.Top, content.Right, content.Bottom};
    if (strip.Width() > 0 && strip.Height() > 0) window->FillBackground(dc, strip, brush, dxNoColor);
    const TRect gripRect{content.Right - grip.cx, content.Bottom - grip.cy, content.Right, content.Bottom};
    // The grip's rect is not cut to the content as the strip is, so on a bar smaller than the grip
    // the clip holds the drawing in.
    TdxPaintClip clip(dc, content);
    PaintSizeGrip(window, dc, gripRect, 0);
}

void TdxBarPainter::PaintSizeGrip(IdxBarPaintWindow* window, HDC dc, const TRect& rect, int state) {
    if (rect.Width() <= 0 || rect.Height() <= 0) return;
    // The same test as in SizeGripSize, so a themed grip is drawn into a rect of the themed size.
    if (UsesThemedStatusBar(this, window)) {
        TdxBarXPPainter::PaintThemedSizeGrip(window, dc, state, rect);
        return;
    }
    DrawTransparentSizeGrip(dc, rect);
}

void TdxBarPainter::SizeGripSize(IdxBarPaintWindow* window, TSize& size) {
    if (UsesThemedStatusBar(this, window)) {
        platform::SIZE part{0, 0};
        // A result of 0 means success. The size must be positive as well, or the bar would keep no
        // room for the grip; in either failing case the system's size is used.
        if (foundation::CallGetThemePartSize(foundation::ThemeHandleOfPart(foundation::totStatus), nullptr, spGripper,
                                             0, platform::TS_TRUE, &part) == 0 &&
            part.cx > 0 && part.cy > 0) {
            size = TSize{part.cx, part.cy};
            return;
        }
    }
    // Without a theme the grip is as large as the arrow button of a horizontal scroll bar.
    size = TSize{platform::GetSystemMetrics(platform::SM_CXHSCROLL), platform::GetSystemMetrics(platform::SM_CYHSCROLL)};
}

}  // namespace bars
