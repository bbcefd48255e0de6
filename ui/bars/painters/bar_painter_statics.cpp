// How the base painter draws items that only show something: static items
// with their border kinds, separator items with or without a caption,
// progress items, header bands, the push buttons of a calendar item, and
// where a hint goes.
#include <algorithm>

#include "platform/base/intmath.h"
#include "platform/forms/canvas.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/text.h"
#include "ui/bars/core/bar_drawing.h"
#include "ui/bars/hints/hint_view_info.h"
#include "ui/bars/painters/bar_painter.h"
#include "ui/bars/painters/item_draw_params.h"
#include "ui/bars/painters/paint_clip.h"
#include "ui/bars/painters/painter_glyphs.h"
#include "ui/foundation/core/rect_routines.h"

namespace bars {

using platform::HBRUSH;
using platform::HDC;
using platform::TColor;
using platform::TPoint;
using platform::TRect;
using foundation::RectHasNoArea;

namespace {

// Any value other than saRight and saCenter, saLeft included, is drawn left-aligned.
int TextAlignmentOf(TdxBarStaticAlignment alignment) {
    switch (alignment) {
        case saRight: return taRightText;
        case saCenter: return taCenterText;
        default: return taLeftText;
    }
}

// A one-pixel stroke through the points in a system colour, its pen made
// and deleted for the stroke.
void Stroke(HDC dc, int systemColor, std::initializer_list<TPoint> points) {
    platform::HPEN pen = platform::CreatePen(platform::PS_SOLID, 1, platform::GetSysColor(systemColor));
    platform::HGDIOBJ old = platform::SelectObject(dc, pen);
    // The list must hold at least one point, because the first is read without a test.
    auto it = points.begin();
    platform::MoveToEx(dc, it->X, it->Y, nullptr);
    // LineTo leaves out the end point of a line, so a caller who wants the last pixel drawn passes
    // a point one step beyond it.
    for (++it; it != points.end(); ++it) platform::LineTo(dc, it->X, it->Y);
    // The old pen goes back first, since GDI does not delete a pen that is still selected into a
    // device context.
    platform::SelectObject(dc, old);
    platform::DeleteObject(pen);
}

}  // namespace

// ---- Static items ---------------------------------------------------------------------

void TdxBarPainter::PaintStaticItem(TdxBarStaticLikeControlDrawParams* params, const TRect& rect) {
    // Draws in layers: the item's own background if it has one, then the icon, then the caption
    // beside it. The space the icon takes is worked out once for the glyph and again as the text's
    // indent, so a change to one has to be matched in the other.
    IdxBarPaintItem* item = params->ItemControl();
    IdxBarPaintWindow* window = item->PaintWindow();
    HDC dc = params->Canvas->Handle();
    if (RectHasNoArea(rect)) return;
    if (StaticHasOwnBrush(params)) PaintStaticBackground(params, rect);
    const bool vertical = params->PaintType == ptVertical;
    const bool centred = params->Alignment == saCenter;
    if (params->ShowsIcon()) {
        TRect glyph = rect;
        if (params->InMenu()) {
            // A centred icon with no text keeps the whole item as its box and so ends up in the
            // middle. Other menu icons go to the menu's icon column.
            if (!(centred && !params->ShowsText())) MenuItemIconRect(rect, window->StoredIconAreaSize(), glyph);
        } else if (params->ShowsText()) {
            // On a bar the glyph area lies at the start of the item, which is the top when the bar
            // is vertical. With no text this branch is skipped and the icon is centred in the
            // whole item.
            if (vertical) glyph.Bottom = glyph.Top + params->GlyphAreaSize.cy;
            else glyph.Right = glyph.Left + params->GlyphAreaSize.cx;
        }
        if (!RectHasNoArea(glyph)) PaintCentredGlyph(this, item, dc, glyph, params->PaintType, params->ViewSize());
    }
    if (!params->ShowsText()) return;
    int indent = 0;
    // Text without an icon starts a quarter of the text size in, so a size of 20 gives 5 pixels.
    // Centred text gets no such margin, as it would push the text off centre.
    if (!params->ShowsIcon()) indent = centred ? 0 : window->TextSize() / 4;
    else if (params->InMenu()) indent = params->Alignment == saLeft ? MenuItemTextIndent(params) : 0;
    else indent = (vertical ? params->GlyphAreaSize.cy : params->GlyphAreaSize.cx) + 2;
    TRect text = rect;
    // Right-aligned text does not use the indent. It gives up two pixels at the far end instead,
    // which is the bottom of a vertical item.
    if (params->Alignment == saRight) {
        if (vertical) text.Bottom -= 2;
        else text.Right -= 2;
    } else if (vertical) {
        text.Top += indent;
    } else {
        text.Left += indent;
    }
    // The indent can use up a narrow item, and then the caption is left out while the icon stays.
    if (RectHasNoArea(text)) return;
    TdxBarTextState state;
    state.Alignment = TextAlignmentOf(params->Alignment);
    state.Enabled = params->Enabled;
    state.Vertical = vertical;
    state.Clip = true;
    DrawItemText(item, dc, params->Caption, text, state, platform::DT_SINGLELINE);
}

void TdxBarPainter::PaintStaticFrame(TdxBarStaticLikeControlDrawParams* params, TRect& rect, int leading,
                                     int trailing) {
    // Works from the outside in: each step paints its part and shrinks rect, and the item's
    // content gets what remains. With a width of 100, a leading 10 and a trailing 5, the frame is
    // drawn from 10 to 95. The caller's rect is changed too and comes back as the content area.
    IdxBarPaintItem* item = params->ItemControl();
    IdxBarPaintWindow* window = item->PaintWindow();
    HDC dc = params->Canvas->Handle();
    const bool vertical = params->PaintType == ptVertical;
    auto fill = [&](const TRect& strip) {
        if (!RectHasNoArea(strip)) window->FillBackground(dc, strip, window->BackgroundBrush(), dxNoColor);
    };
    if (leading > 0) {
        // The cut never exceeds what is left of the item. A leading 30 on an item 20 wide takes
        // 20, and the trailing cut then comes to 0 instead of turning the rect inside out.
        const int cut = std::min(leading, vertical ? rect.Height() : rect.Width());
        if (vertical) {
            fill(TRect{rect.Left, rect.Top, rect.Right, rect.Top + cut});
            rect.Top += cut;
        } else {
            fill(TRect{rect.Left, rect.Top, rect.Left + cut, rect.Bottom});
            rect.Left += cut;
        }
    }
    if (trailing > 0) {
        const int cut = std::min(trailing, vertical ? rect.Height() : rect.Width());
        if (vertical) {
            fill(TRect{rect.Left, rect.Bottom - cut, rect.Right, rect.Bottom});
            rect.Bottom -= cut;
        } else {
            fill(TRect{rect.Right - cut, rect.Top, rect.Right, rect.Bottom});
            rect.Right -= cut;
        }
    }
    // The frame has to come before the content, because this call moves rect inside the border
    // just drawn.
    PaintControlFrame(params, rect);
    item->PaintOwnContent(params->Canvas, rect);
}

void TdxBarPainter::PaintControlFrame(TdxBarStaticLikeControlDrawParams* params, TRect& rect) {
    // On return rect is the area inside the border. With sbNone or an empty rect it is left as it
    // was.
    const int kind = params->BorderKind;
    if (kind == sbNone || RectHasNoArea(rect)) return;
    HDC dc = params->Canvas->Handle();
    if (kind == sbDouble) {
        // A raised ring with a sunken ring just inside it, one pixel each, so an item 20 pixels
        // wide has 16 left for its content.
        platform::DrawEdge(dc, &rect, platform::BDR_RAISEDINNER, platform::BF_RECT);
        platform::InflateRect(&rect, -1, -1);
        if (!RectHasNoArea(rect)) platform::DrawEdge(dc, &rect, platform::BDR_SUNKENOUTER, platform::BF_RECT);
        platform::InflateRect(&rect, -1, -1);
        return;
    }
    // Every kind that is not lowered or raised at this point is drawn etched.
    const platform::UINT edge = kind == sbLowered  ? platform::BDR_SUNKENOUTER
                                : kind == sbRaised ? platform::BDR_RAISEDINNER
                                                   : platform::EDGE_ETCHED;
    platform::DrawEdge(dc, &rect, edge, platform::BF_RECT);
    TRect widths;
    // DrawEdge leaves the rect alone unless BF_ADJUST is passed, so the border's widths are asked
    // for and taken off by hand.
    FrameWidthsOfKind(params->ItemControl()->PaintWindow(), kind, widths);
    rect = TRect{rect.Left + widths.Left, rect.Top + widths.Top, rect.Right - widths.Right,
                 rect.Bottom - widths.Bottom};
}

// ---- Separator items ----------------------------------------------------------------

void TdxBarPainter::PaintSeparatorItem(TdxBarSeparatorControlDrawParams* params, const TRect& rect) {
    IdxBarPaintItem* item = params->ItemControl();
    IdxBarPaintWindow* window = item->PaintWindow();
    if (RectHasNoArea(rect)) return;
    if (params->ShowsText()) {
        // The caption goes first and gets the whole rect; the lines are then drawn over its top
        // and bottom edges.
        PaintSeparatorCaption(params, rect);
        const int height = std::min(CaptionedSeparatorLineHeight(), rect.Height());
        // The first item shown has no line above it, as there is nothing there to separate it
        // from. The height was held to the item's own, so neither line runs outside it.
        if (!params->FirstShown) PaintSeparatorLine(params->Canvas, TRect{rect.Left, rect.Top, rect.Right, rect.Top + height});
        PaintSeparatorLine(params->Canvas, TRect{rect.Left, rect.Bottom - height, rect.Right, rect.Bottom});
    } else if (params->InMenu()) {
        PaintMenuSeparator(window, item, params->Canvas, rect);
    } else {
        // Passing false for horizontal gives an upright line with a margin to its left and right.
        PaintBarSeparator(window, params->Canvas->Handle(), rect, window->BackgroundBrush(), false);
    }
}

// ---- Progress items -----------------------------------------------------------------

void TdxBarPainter::PaintProgressBar(TdxBarStaticLikeControlDrawParams* params, const TRect& barRect, TColor color) {
    // A look may keep the blocks inside the frame it draws.
    TRect rect = barRect;
    // Has to run before the length is measured, since it may shrink rect to the inside of a frame.
    PaintProgressBackground(params, rect);
    const bool vertical = params->PaintType == ptVertical;
    const int length = vertical ? rect.Height() : rect.Width();
    // A position out of range fills no more than the item, and a range of
    // nothing fills nothing.
    int filled = 0;
    // The test also keeps a zero range away from the division below.
    if (params->Max > params->Min && length > 0) {
        const int position = std::clamp(params->Position, params->Min, params->Max);
        // For a length of 200, a range of 0 to 50 and a position of 20, this gives 200 * 20 / 50 =
        // 80 pixels.
        filled = platform::MulDiv(length, position - params->Min, params->Max - params->Min);
        filled = std::clamp(filled, 0, length);
    }
    if (filled <= 0) return;
    TRect part = rect;
    // A vertical bar fills from the top down.
    if (vertical) part.Bottom = part.Top + filled;
    else part.Right = part.Left + filled;
    // The one brush serves the whole filled part and is deleted here, so the two paint methods
    // must neither delete it nor keep it.
    HBRUSH brush = platform::CreateSolidBrush(platform::ColorToRGB(color));
    if (params->Smooth) PaintProgressSolid(params, part, brush);
    else PaintProgressBlocks(params, part, brush);
    platform::DeleteObject(brush);
}

void TdxBarPainter::PaintProgressBlocks(TdxBarStaticLikeControlDrawParams* params, const TRect& rect, HBRUSH brush) {
    const bool vertical = params->PaintType == ptVertical;
    const int thickness = vertical ? rect.Width() : rect.Height();
    // A block is two thirds as long as the bar is thick, followed by a gap of two pixels. A
    // thickness of 18 gives blocks of 12, so a filled part of 30 holds 0 to 12, 14 to 26 and a
    // last piece from 28 to 30. The minimum of 1 keeps a very thin bar from getting blocks without
    // length.
    const int block = std::max(1, platform::MulDiv(thickness, 2, 3));
    const int start = vertical ? rect.Top : rect.Left;
    const int end = vertical ? rect.Bottom : rect.Right;
    for (int at = start; at < end; at += block + 2) {
        // The last block is cut at the end of the filled part, so the bar's end shows the exact
        // position.
        const int stop = std::min(at + block, end);
        const TRect piece = vertical ? TRect{rect.Left, at, rect.Right, stop} : TRect{at, rect.Top, stop, rect.Bottom};
        PaintProgressBlock(params, piece, brush);
    }
}

// ---- Header items ----------------------------------------------------------------------

void TdxBarPainter::PaintHeader(TdxBarButtonLikeControlDrawParams* params, const TRect& rect) {
    if (RectHasNoArea(rect)) return;
    PaintHeaderBackground(params, rect);
    // The text stops one pixel short of the bottom, because PaintHeaderBackground gives that row
    // to the window's background and not to the band.
    TRect text{rect.Left + HeaderTextIndent(), rect.Top, rect.Right, rect.Bottom - 1};
    if (!RectHasNoArea(text)) {
        TdxBarTextState state;
        state.Alignment = taLeftText;
        // The caption is drawn as enabled even when the item is not; a disabled header is told
        // apart by its missing arrow.
        state.Enabled = true;
        state.SelectedText = true;
        state.Clip = true;
        state.FlatText = HeaderSelected(params);
        DrawItemText(params->ItemControl(), params->Canvas->Handle(), params->Caption, text, state,
                     platform::DT_SINGLELINE);
    }
    if (params->Enabled) PaintHeaderArrow(params, params->Expanded ? adDown : adRight, rect);
}

void TdxBarPainter::PaintHeaderBackground(TdxBarButtonLikeControlDrawParams* params, const TRect& rect) {
    IdxBarPaintItem* item = params->ItemControl();
    IdxBarPaintWindow* window = item->PaintWindow();
    HDC dc = params->Canvas->Handle();
    // The bottom row takes the window's background, which leaves a gap between this header and
    // whatever follows it.
    const TRect bottom{rect.Left, rect.Bottom - 1, rect.Right, rect.Bottom};
    platform::FillRect(dc, &bottom, window->BackgroundBrush());
    const TRect band{rect.Left, rect.Top, rect.Right, rect.Bottom - 1};
    if (RectHasNoArea(band)) return;
    const bool selected = HeaderSelected(params);
    FillItemBackground(item, dc, band, selected ? SelectedBrush(window) : HeaderBrush(), true);
    // Drawn after the fill, which covers the same band and would otherwise paint over the frame.
    if (selected) PaintHotFrame(dc, band);
}

void TdxBarPainter::PaintHeaderArrow(TdxBarButtonLikeControlDrawParams* params, int direction, const TRect& rect) {
    TRect arrow = rect;
    arrow.Left = rect.Right - params->DropDownArrowWidth;
    // A right arrow gets a narrower box than a down arrow. With a right edge of 100, an arrow
    // width of 16 and a height of 4, the box is 84 to 100 for down and 88 to 100 for right.
    if (direction == adRight) arrow.Left += params->MenuArrowHeight;
    if (RectHasNoArea(arrow) || params->MenuArrowHeight < 1) return;
    TRect visible;
    // On a header narrower than the arrow's box, the box sticks out to the left. The arrow is
    // still placed by its full box, and the clip cuts off what lies outside the header.
    if (!platform::IntersectRect(&visible, &arrow, &rect)) return;
    TdxPaintClip clip(params->Canvas->Handle(), visible);
    PaintLargeArrow(params->Canvas->Handle(), arrow, direction, params->MenuArrowHeight,
                    TdxBarArrowState{true, HeaderArrowHighlighted(params), IsFlatStyle()}, ArrowColor(params));
}

// ---- Calendar push buttons -----------------------------------------------------------------

void TdxBarPainter::PaintCalendarButton(TdxBarItem*, HDC dc, const TRect& rect, const std::string& text,
                                        bool pushed) {
    if (RectHasNoArea(rect)) return;
    // Needed for the strokes too, as the first one is aimed at a point one row above the button.
    TdxPaintClip clip(dc, rect);
    if (pushed) {
        TRect face = rect;
        platform::DrawFrameControl(dc, &face, platform::DFC_BUTTON, platform::DFCS_BUTTONPUSH | platform::DFCS_PUSHED);
    } else {
        const int l = rect.Left;
        const int t = rect.Top;
        const int r = rect.Right;
        const int b = rect.Bottom;
        // The order matters, because the strokes meet at the corners. The outer ring is text
        // colour at the bottom and right and face colour at the top and left; the inner ring is
        // shadow and highlight in the same places. The end point t - 1 makes the line reach row t,
        // since LineTo omits its last pixel.
        Stroke(dc, platform::COLOR_BTNTEXT, {{l, b - 1}, {r - 1, b - 1}, {r - 1, t - 1}});
        Stroke(dc, platform::COLOR_BTNFACE, {{r - 2, t}, {l, t}, {l, b - 1}});
        Stroke(dc, platform::COLOR_BTNSHADOW, {{l + 1, b - 2}, {r - 2, b - 2}, {r - 2, t}});
        Stroke(dc, platform::COLOR_BTNHIGHLIGHT, {{l + 1, b - 3}, {l + 1, t + 1}, {r - 2, t + 1}});
        // The shadow stroke left its colour on this pixel, the inner ring's top right corner, and
        // the highlight stops just before it.
        platform::SetPixel(dc, r - 2, t + 1, platform::GetSysColor(platform::COLOR_BTNFACE));
    }
    TRect inside = rect;
    platform::InflateRect(&inside, -2, -2);
    // The strokes leave the middle of a raised button unfilled, so the text is drawn opaque to
    // fill it. On a pushed button the text moves one pixel right and down.
    if (!RectHasNoArea(inside)) PaintCalendarButtonText(dc, inside, pushed ? 1 : 0, text, true);
}

void TdxBarPainter::PaintCalendarButtonText(HDC dc, const TRect& rect, int shift, const std::string& text,
                                            bool opaque) {
    // The device context belongs to the caller, so both colours and the background mode are saved
    // here and put back at the end.
    const platform::COLORREF oldText = platform::SetTextColor(dc, platform::GetSysColor(platform::COLOR_BTNTEXT));
    const platform::COLORREF oldBack = platform::SetBkColor(dc, platform::GetSysColor(platform::COLOR_BTNFACE));
    const int oldMode = platform::SetBkMode(dc, opaque ? platform::OPAQUE : platform::TRANSPARENT);
    platform::TSize extent{0, 0};
    platform::GetTextExtentPoint32(dc, text.data(), static_cast<int>(text.size()), &extent);
    // Text 24 wide in a rect 40 wide starts 8 pixels in, plus the shift. Text wider than the rect
    // starts to the left of it and is clipped at both sides.
    const int x = rect.Left + (rect.Width() - extent.cx) / 2 + shift;
    const int y = rect.Top + (rect.Height() - extent.cy) / 2 + shift;
    // ETO_OPAQUE fills the whole rect with the background colour, not just the cells behind the
    // letters.
    const platform::UINT options = platform::ETO_CLIPPED | (opaque ? platform::ETO_OPAQUE : 0u);
    platform::ExtTextOut(dc, x, y, options, &rect, text.data(), static_cast<int>(text.size()), nullptr);
    platform::SetBkMode(dc, oldMode);
    platform::SetBkColor(dc, oldBack);
    platform::SetTextColor(dc, oldText);
}

// ---- Hints -------------------------------------------------------------------------------

void TdxBarPainter::HintPosition(IdxBarPaintWindow* window, const TRect& rect, const TPoint& point, int height,
                                 TPoint& result) {
    result = point;
    // Without a window to ask, the hint goes at the point itself.
    if (window == nullptr) return;
    const TPoint topLeft = window->PaintClientToScreen(TPoint{rect.Left, rect.Top});
    // Just the top left corner is converted; the size is carried over. An 80 by 20 item whose
    // corner lands at (210, 105) on the screen becomes 210 to 290 by 105 to 125. The point itself
    // is handed on unconverted.
    const TRect screen{topLeft.X, topLeft.Y, topLeft.X + rect.Width(), topLeft.Y + rect.Height()};
    result = window->HintPositionFor(result, screen, height);
}

TdxBarCustomHintViewInfo* TdxBarPainter::CreateHintViewInfo(TdxBarManager* manager, const std::string& hint,
                                                            const std::string& shortCut, platform::TComponent*) {
    // Each call allocates a new object, and the painter keeps no pointer to it.
    return new TdxBarHintViewInfo(manager, hint, shortCut);
}

}  // namespace bars
