// The standard painter.
#include "ui/foundation/painters/standard_painter.h"

#include "platform/forms/color_names.h"
#include "platform/gdi/drawing.h"
#include "ui/foundation/core/rect_routines.h"
#include "ui/foundation/painters/flat_painter.h"
#include "ui/foundation/painters/painter_drawing.h"
#include "ui/foundation/painters/painter_figures.h"
#include "ui/foundation/painters/painter_resources.h"

namespace foundation {

using namespace platform;

using Painter = TcxStandardLookAndFeelPainter;

// Paints the classic raised and sunken look from system colours, mostly by nesting one-pixel
// rings: highlight on the upper left raises a part, shadow there sinks it. Class hands out one
// static instance, and the class adds no fields, so a paint call depends on its arguments and the
// system colours. The width methods report how many pixels the matching paint method uses for its
// edge, so a ring added or removed in one has to be matched in the other.
TcxLookAndFeelPainterClass Painter::Class() {
    static const TcxStandardLookAndFeelPainter instance;
    return &instance;
}

void PaintScrollTrack(TcxCanvas* canvas, const TRect& rect, bool pressed) {
    TileBitmap(canvas, rect, ScrollTrackPattern(pressed));
}

TcxPainterStyle Painter::PainterStyle() const { return psStandard; }
TColor Painter::SchedulerContentColor() const { return clWindow; }
int Painter::FrameWidth() const { return 2; }

// Two nested rings with the dark colours on the upper left make a sunken edge, and they account
// for the 2 that FrameWidth returns.
void Painter::PaintFrame(TcxCanvas* canvas, const TRect& rect) const {
    RingRect(canvas, rect, clBtnShadow, clBtnHighlight);
    RingRect(canvas, ShrinkRect(rect), cl3DDkShadow, cl3DLight);
}

void Painter::PaintSeparator(TcxCanvas* canvas, const TRect& rect, bool verticalLine) const {
    TRect stripe = CenteredStripe(rect, FrameWidth(), verticalLine);
    // Giving up the last column and row makes room for the highlight copy shifted by one. A
    // vertical stripe from 10 to 12 becomes a shadow in column 10 and a highlight in column 11.
    --stripe.Right;
    --stripe.Bottom;
    FillRectColor(canvas, stripe, clBtnShadow);
    FillRectColor(canvas, OffsetRectBy(stripe, 1, 1), clBtnHighlight);
}

// The default button has a black outline around the two ordinary rings, hence 3.
int Painter::ButtonFrameWidth(TcxButtonState state) const { return state == cxbsDefault ? 3 : 2; }
int Painter::ButtonContentOffset() const { return 1; }
int Painter::ButtonPressedShift() const { return 1; }

void Painter::PaintButtonFrame(TcxCanvas* canvas, const TRect& rect, TcxButtonState state) const {
    TRect r = rect;
    // A pressed button loses its light edges: a black outline and one flat shadow ring, still two
    // pixels in all.
    if (state == cxbsPressed) {
        FrameRect(canvas, r, clBlack);
        RingRect(canvas, ShrinkRect(r), clBtnShadow, clBtnShadow);
        return;
    }
    // The outline takes the outermost pixel, so both raised rings move in by one.
    if (state == cxbsDefault) {
        FrameRect(canvas, r, clBlack);
        r = ShrinkRect(r);
    }
    RingRect(canvas, r, clBtnHighlight, cl3DDkShadow);
    RingRect(canvas, ShrinkRect(r), cl3DLight, clBtnShadow);
}

void Painter::PaintExpandBox(TcxCanvas* canvas, const TRect& rect, bool expanded, TColor color) const {
    RingRect(canvas, rect, clBtnHighlight, cl3DDkShadow);
    TRect inner = ShrinkRect(rect);
    // Only the right and bottom of the inner ring are drawn, and the fill then stops short of
    // them. For a box from 0 to 12 the outer ring lies at 0 and 11, the shadow at 10, and the fill
    // covers 1 to 9.
    RingRect(canvas, inner, clBtnShadow, clBtnShadow, bRight | bBottom);
    --inner.Right;
    --inner.Bottom;
    FillRectColor(canvas, inner, color == clcxDefault ? clBtnFace : color);
    PaintExpandCross(canvas, rect, expanded, clBtnText);
    // Clipping the finished box out keeps later drawing on this canvas from painting over it.
    ExcludeFromClip(canvas, rect);
}

void Painter::PaintGroupExpandButton(TcxCanvas* canvas, const TRect& rect, bool expanded,
                                     TcxButtonState state) const {
    TcxFlatLookAndFeelPainter::Class()->PaintGroupExpandButton(canvas, rect, expanded, state);
}

int Painter::ExpandBoxExtent() const { return 12; }
bool Painter::ButtonHotTracks() const { return false; }

// Sunken like PaintFrame, but with the darkest colour outermost; the state does not change the
// frame.
void Painter::PaintCheckFrame(TcxCanvas* canvas, const TRect& rect, TcxButtonState) const {
    RingRect(canvas, rect, cl3DDkShadow, cl3DLight);
    RingRect(canvas, ShrinkRect(rect), clBtnShadow, clBtnHighlight);
}

void Painter::PaintHeaderFrame(TcxCanvas* canvas, const TRect& rect, TcxBorders neighbours, TcxBorders) const {
    RingRect(canvas, rect, clBtnHighlight, clBtnShadow);
    // Towards a neighbour the dividing line is broken near its ends by face-coloured pixels.
    // Bottom is exclusive, so for rows 0 to 20 they fall on rows 1 and 18.
    if (neighbours & bLeft) {
        PaintPixel(canvas, rect.Left, rect.Top + 1, clBtnFace);
        PaintPixel(canvas, rect.Left, rect.Bottom - 2, clBtnFace);
    }
    if (neighbours & bRight) {
        // The corner pixel takes the highlight so that the top line runs on into the neighbour on
        // the right.
        PaintPixel(canvas, rect.Right - 1, rect.Top, clBtnHighlight);
        PaintPixel(canvas, rect.Right - 1, rect.Top + 1, clBtnFace);
        PaintPixel(canvas, rect.Right - 1, rect.Bottom - 2, clBtnFace);
    }
}

void Painter::PaintHeaderSectionFrame(TcxCanvas* canvas, const TRect& rect, TcxBorders sides,
                                      TcxButtonState state) const {
    // One flat ring when pressed and two raised ones otherwise, which is what
    // HeaderSectionFrameWidth reports.
    if (state == cxbsPressed) {
        RingRect(canvas, rect, clBtnShadow, clBtnShadow, sides);
        return;
    }
    RingRect(canvas, rect, clBtnHighlight, cl3DDkShadow, sides);
    RingRect(canvas, ShrinkRect(rect), cl3DLight, clBtnShadow, sides);
}

void Painter::PaintSortMark(TcxCanvas* canvas, const TRect& rect, bool ascending) const {
    PaintSortTriangle(canvas, rect, ascending, clBtnHighlight, clBtnShadow, SortMarkExtent());
}

int Painter::HeaderFrameWidth() const { return 1; }
int Painter::HeaderSectionFrameWidth(TcxButtonState state) const { return state == cxbsPressed ? 1 : 2; }
TPoint Painter::SortMarkExtent() const { return TPoint{8, 7}; }
int Painter::FooterFrameWidth() const { return 1; }
int Painter::FooterCellFrameWidth() const { return 1; }
int Painter::FooterCellSpacing() const { return 1; }

void Painter::FooterOutline(TcxCanvas* canvas, const TRect& rect) const {
    RingRect(canvas, rect, clBtnHighlight, clBtnShadow);
}

void Painter::PaintFooterCellFrame(TcxCanvas* canvas, const TRect& rect) const {
    RingRect(canvas, rect, clBtnShadow, clBtnHighlight);
}

void Painter::PaintFilterDropDownBox(TcxCanvas* canvas, const TRect& rect, TcxButtonState state,
                                     bool filterActive) const {
    // Pressing swaps the two ring colours, so the box sinks without changing size; an active
    // filter shows only in the blue arrow.
    if (state == cxbsPressed) RingRect(canvas, rect, clBtnShadow, clBtnHighlight);
    else RingRect(canvas, rect, clBtnHighlight, clBtnShadow);
    const TRect inner = ShrinkRect(rect);
    FillRectColor(canvas, inner, clBtnFace);
    PaintSmallDropDownArrow(canvas, inner, filterActive ? static_cast<TColor>(RGB(0, 0, 255)) : clBtnText);
}

void Painter::PaintTabFrame(TcxCanvas* canvas, const TRect& rect, TcxBorders side, TcxBorders sides,
                            bool vertical) const {
    // Only one side is shaded: the bottom for vertical tabs, the right for horizontal ones. The
    // others take the highlight.
    const bool shadow = vertical ? side == bBottom : side == bRight;
    const TColor color = shadow ? clBtnShadow : clBtnHighlight;
    TRect band = rect;
    if (vertical) {
        if (side == bLeft) {
            // An end that meets another border gives up two pixels, a free end one. With both
            // borders on rows 0 to 20 the line covers rows 2 to 17, and the pixels at rows 1 and
            // 18, one column in, round the corners.
            band.Top += sides & bTop ? 2 : 1;
            band.Bottom -= sides & bBottom ? 2 : 1;
            FillRectColor(canvas, band, color);
            PaintPixel(canvas, band.Left + 1, band.Top - 1, clBtnHighlight);
            PaintPixel(canvas, band.Left + 1, band.Bottom, clBtnHighlight);
            return;
        }
        if ((side == bTop || side == bBottom) && (sides & bLeft)) ++band.Left;
    } else {
        if (side == bLeft || side == bRight) {
            // The top end leaves two rows free because the top side puts its corner pixel on the
            // second row.
            if (sides & bTop) band.Top += 2;
            if (sides & bBottom) band.Bottom -= 1;
        } else if (side == bTop) {
            // For columns 0 to 50 the line covers 1 to 48, and the corner pixels sit one row lower
            // in columns 0 and 49.
            ++band.Left;
            --band.Right;
            FillRectColor(canvas, band, color);
            PaintPixel(canvas, band.Left - 1, band.Top + 1, clBtnHighlight);
            PaintPixel(canvas, band.Right, band.Top + 1, clBtnHighlight);
            return;
        }
    }
    FillRectColor(canvas, band, color);
}

void Painter::PaintTabsBase(TcxCanvas* canvas, const TRect& rect, TcxBorders sides, bool) const {
    RingRect(canvas, rect, clBtnHighlight, clBtnShadow, sides);
}

int Painter::TabFrameWidth(bool) const { return 1; }

void Painter::PaintScrollBarPart(TcxCanvas* canvas, bool horizontal, const TRect& rect, TcxScrollBarPaintPart part,
                                 TcxButtonState state) const {
    // A disabled scroll bar shows no thumb, so that part is left unpainted.
    if (RectHasNoArea(rect) || part == sppNone || (part == sppThumb && state == cxbsDisabled)) return;
    // This look has no hot tracking, so a hot part is painted as a normal one.
    if (state == cxbsHot) state = cxbsNormal;
    const bool lineButton = part == sppLineUp || part == sppLineDown;
    // The page areas are bare track pattern and return before any ring is drawn.
    if (part == sppPageUp || part == sppPageDown) {
        PaintScrollTrack(canvas, rect, state == cxbsPressed);
        return;
    }
    const bool pressedButton = lineButton && state == cxbsPressed;
    if (lineButton) {
        static constexpr UINT Arrows[] = {DFCS_SCROLLUP, DFCS_SCROLLDOWN, DFCS_SCROLLLEFT, DFCS_SCROLLRIGHT};
        UINT flags = Arrows[ScrollBarArrowPointing(horizontal, part)];
        if (state == cxbsDisabled) flags |= DFCS_INACTIVE;
        if (state == cxbsPressed) flags |= DFCS_FLAT;
        // Only the control image moves by a pixel when pressed; the rings below stay on the
        // original rectangle.
        TRect r = pressedButton ? OffsetRectBy(rect, 1, 1) : rect;
        DrawFrameControl(CanvasDC(canvas), &r, DFC_SCROLL, flags);
    }
    // The rings come after DrawFrameControl so that they cover the edge it drew.
    if (pressedButton) {
        RingRect(canvas, rect, clBtnShadow, clBtnShadow);
        RingRect(canvas, ShrinkRect(rect), clBtnFace, clBtnFace);
    } else {
        RingRect(canvas, rect, clBtnFace, cl3DDkShadow);
        RingRect(canvas, ShrinkRect(rect), clBtnHighlight, clBtnShadow);
    }
    // Line buttons already have their face from DrawFrameControl; the thumb has only rings so far
    // and needs its inside filled.
    if (part == sppThumb) FillRectColor(canvas, ShrinkRect(rect, ButtonFrameWidth(cxbsNormal)), clBtnFace);
}

void Painter::PaintMonthCaption(TcxCanvas* canvas, const TRect& rect, const std::string& text, TcxBorders neighbours,
                                const TcxStyleParams& viewParams, int arrows, TcxBorders) const {
    // A side shared with a neighbouring caption gets no black line, and the content is shrunk only
    // by the sides that remain.
    TcxBorders sides = cxBordersAll;
    if (neighbours & bRight) sides &= ~bRight;
    if (neighbours & bLeft) sides &= ~bLeft;
    FrameRect(canvas, rect, clBlack, sides);
    const TRect content = ShrinkSides(rect, sides);
    PaintHeader(canvas, content, content, neighbours, cxBordersAll, cxbsNormal, taCenter, vaCenter, false, false,
                text, viewParams.Font, viewParams.TextColor, viewParams.Color);
    PaintMonthArrows(canvas, rect, FrameWidth(), arrows);
}

void Painter::PaintSplitterFrame(TcxCanvas* canvas, const TRect& rect, const TcxStyleParams& viewParams,
                                 bool horizontal) const {
    // Each PaintSplitterBands call returns the area left between its bands, so the second pair
    // nests inside the first and the view's fill takes the rest.
    const TRect inner = PaintSplitterBands(canvas, rect, horizontal, clBtnFace, cl3DDkShadow);
    FillFromViewParams(canvas, PaintSplitterBands(canvas, inner, horizontal, clBtnHighlight, clBtnShadow), viewParams);
}

void Painter::PaintGroupBoxFrame(TcxCanvas* canvas, const TRect& rect, TcxBorders sides, int, bool) const {
    // The etched line needs a spare pixel on the right and bottom for the shifted highlight. For a
    // width of 100 the shadow lies in columns 0 and 98, the highlight in 1 and 99.
    const TRect r{rect.Left, rect.Top, rect.Right - 1, rect.Bottom - 1};
    FrameRect(canvas, r, clBtnShadow, sides);
    FrameRect(canvas, OffsetRectBy(r, 1, 1), clBtnHighlight, sides);
}

void Painter::PaintTrackBarTrackFrame(TcxCanvas* canvas, const TRect& rect) const {
    RingRect(canvas, rect, clBtnShadow, clBtnHighlight);
    RingRect(canvas, ShrinkRect(rect), cl3DDkShadow, cl3DLight);
}

void Painter::PaintTrackBarThumbEdges(TcxCanvas* canvas, const std::vector<TPoint>& lightEdge,
                                      const std::vector<TPoint>& darkEdge,
                                      const std::vector<TPoint>& darkerEdge) const {
    // The order matters where the lines meet: cl3DDkShadow is drawn last and wins the shared
    // pixels.
    PaintPolyline(canvas, lightEdge, clBtnHighlight);
    PaintPolyline(canvas, darkerEdge, clBtnShadow);
    PaintPolyline(canvas, darkEdge, cl3DDkShadow);
}

// The same two raised rings as a normal button.
void Painter::PaintTrackBarThumbFrame(TcxCanvas* canvas, const TRect& rect) const {
    RingRect(canvas, rect, clBtnHighlight, cl3DDkShadow);
    RingRect(canvas, ShrinkRect(rect), cl3DLight, clBtnShadow);
}

}  // namespace foundation
