// The flat painter.
#include "ui/foundation/painters/flat_painter.h"

#include "platform/forms/color_names.h"
#include "ui/foundation/core/rect_routines.h"
#include "ui/foundation/painters/painter_drawing.h"
#include "ui/foundation/painters/painter_figures.h"
#include "ui/foundation/painters/standard_painter.h"

namespace foundation {

using namespace platform;

using Painter = TcxFlatLookAndFeelPainter;

namespace {
// Draws the parts of controls, such as frames, buttons, headers, scroll bars and track bars, in a
// look whose depth comes from a pair of colours, highlight and shadow, handed to RingRect. Raised
// parts pass the highlight first and sunken or pressed parts pass the shadow first. Separators,
// header frames, filter boxes and tab parts are handed to the shared standard painter. The painter
// keeps no state between calls, and its width and extent methods must agree with what the paint
// methods really draw.
TcxLookAndFeelPainterClass Standard() { return TcxStandardLookAndFeelPainter::Class(); }
}  // namespace

// The painter is a function-local static, built on the first call and shared by every caller. The
// returned pointer stays valid until the program shuts down and must not be deleted.
TcxLookAndFeelPainterClass Painter::Class() {
    static const TcxFlatLookAndFeelPainter instance;
    return &instance;
}

TcxPainterStyle Painter::PainterStyle() const { return psFlat; }
int Painter::FrameWidth() const { return 1; }

void Painter::PaintFrame(TcxCanvas* canvas, const TRect& rect) const {
    RingRect(canvas, rect, clBtnShadow, clBtnHighlight);
}

void Painter::PaintSeparator(TcxCanvas* canvas, const TRect& rect, bool verticalLine) const {
    // The standard painter is a separate instance, not the parent class, so painter methods it
    // calls in turn are its own and not the overrides here.
    Standard()->PaintSeparator(canvas, rect, verticalLine);
}

// A default button needs 2 because PaintButtonFrame puts a black frame around the usual ring.
// Content laid out with 1 in that state would cover the inner ring.
int Painter::ButtonFrameWidth(TcxButtonState state) const { return state == cxbsDefault ? 2 : 1; }
int Painter::ButtonContentOffset() const { return 1; }
int Painter::ButtonPressedShift() const { return 1; }

void Painter::PaintButtonFrame(TcxCanvas* canvas, const TRect& rect, TcxButtonState state) const {
    if (state == cxbsPressed) {
        RingRect(canvas, rect, clBtnShadow, clBtnHighlight);
    } else if (state == cxbsDefault) {
        FrameRect(canvas, rect, clBlack);
        // The raised ring moves one pixel in, since the black frame already takes the outermost
        // pixels.
        RingRect(canvas, ShrinkRect(rect), clBtnHighlight, clBtnShadow);
    } else {
        RingRect(canvas, rect, clBtnHighlight, clBtnShadow);
    }
}

void Painter::PaintExpandBox(TcxCanvas* canvas, const TRect& rect, bool expanded, TColor color) const {
    PaintButton(canvas, rect, "", cxbsNormal, true, color);
    PaintExpandCross(canvas, ShrinkRect(rect), expanded, clBtnText);
    // This must stay last. Once the box is out of the clip region, a row background painted
    // afterwards cannot cover it, but neither could the cross be drawn any more.
    ExcludeFromClip(canvas, rect);
}

int Painter::ExpandBoxExtent() const { return 11; }
bool Painter::ButtonHotTracks() const { return false; }

void Painter::PaintCheckFrame(TcxCanvas* canvas, const TRect& rect, TcxButtonState state) const {
    RingRect(canvas, rect, clBtnShadow, clBtnHighlight);
    // The second frame takes the colour of the check face, so what shows as an edge is the outer
    // ring alone, and this inner line changes with the state.
    FrameRect(canvas, ShrinkRect(rect), CheckFaceColor(state));
}

void Painter::PaintHeaderFrame(TcxCanvas* canvas, const TRect& rect, TcxBorders neighbours, TcxBorders sides) const {
    Standard()->PaintHeaderFrame(canvas, rect, neighbours, sides);
}

void Painter::PaintHeaderSectionFrame(TcxCanvas* canvas, const TRect& rect, TcxBorders sides,
                                      TcxButtonState state) const {
    if (state == cxbsPressed) RingRect(canvas, rect, clBtnShadow, clBtnHighlight, sides);
    else RingRect(canvas, rect, clBtnHighlight, clBtnShadow, sides);
}

void Painter::PaintSortMark(TcxCanvas* canvas, const TRect& rect, bool ascending) const {
    // The triangle is given the same extent, 8 by 7, that layout code gets from SortMarkExtent, so
    // the space kept for the mark and its size agree.
    PaintSortTriangle(canvas, rect, ascending, clBtnHighlight, clBtnShadow, SortMarkExtent());
}

int Painter::HeaderFrameWidth() const { return 1; }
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
    Standard()->PaintFilterDropDownBox(canvas, rect, state, filterActive);
}

void Painter::PaintTabFrame(TcxCanvas* canvas, const TRect& rect, TcxBorders side, TcxBorders sides,
                            bool vertical) const {
    Standard()->PaintTabFrame(canvas, rect, side, sides, vertical);
}

void Painter::PaintTabsBase(TcxCanvas* canvas, const TRect& rect, TcxBorders sides, bool vertical) const {
    Standard()->PaintTabsBase(canvas, rect, sides, vertical);
}

int Painter::TabFrameWidth(bool) const { return 1; }

void Painter::PaintScrollBarPart(TcxCanvas* canvas, bool horizontal, const TRect& rect, TcxScrollBarPaintPart part,
                                 TcxButtonState state) const {
    // A disabled scroll bar shows no thumb, while its arrow buttons are still drawn in the
    // disabled state.
    if (RectHasNoArea(rect) || part == sppNone || (part == sppThumb && state == cxbsDisabled)) return;
    // Hot is folded into normal, in line with ButtonHotTracks returning false. The parameter is a
    // local copy, so the caller's state is untouched.
    if (state == cxbsHot) state = cxbsNormal;
    if (part == sppPageUp || part == sppPageDown) {
        PaintScrollTrack(canvas, rect, state == cxbsPressed);
        return;
    }
    PaintButton(canvas, rect, "", state);
    if (part != sppThumb)
        PaintScrollArrow(canvas, ShrinkRect(rect, ButtonFrameWidth(cxbsNormal)), state,
                         ScrollBarArrowPointing(horizontal, part));
}

void Painter::PaintSplitterFrame(TcxCanvas* canvas, const TRect& rect, const TcxStyleParams& viewParams,
                                 bool horizontal) const {
    // PaintSplitterBands runs first, as an argument, and returns the rectangle that
    // FillFromViewParams then fills.
    FillFromViewParams(canvas, PaintSplitterBands(canvas, rect, horizontal, clBtnHighlight, clBtnShadow), viewParams);
}

TRect Painter::PaintNavigatorBackground(TcxCanvas* canvas, const TRect& rect) const {
    FillRectColor(canvas, rect, FaceColor());
    // The bottom pixel row is repainted as a separating line and left out of the result. For a
    // rect from 0 to 22 the line is row 21 and the returned Bottom is 21, so buttons placed in the
    // result do not cover it.
    FillRectColor(canvas, TRect{rect.Left, rect.Bottom - 1, rect.Right, rect.Bottom}, clBtnFace);
    return TRect{rect.Left, rect.Top, rect.Right, rect.Bottom - 1};
}

void Painter::PaintGroupBoxFrame(TcxCanvas* canvas, const TRect& rect, TcxBorders sides, int, bool) const {
    FrameRect(canvas, rect, clBtnShadow, sides);
    // A shadow line with a highlight line just inside it gives an etched groove. The caption
    // position and the enabled flag do not change it.
    FrameRect(canvas, ShrinkRect(rect), clBtnHighlight, sides);
}

void Painter::PaintTrackBarTrackFrame(TcxCanvas* canvas, const TRect& rect) const {
    RingRect(canvas, rect, clBtnShadow, clBtnHighlight);
    RingRect(canvas, ShrinkRect(rect), clBtnFace, clBtnFace);
}

void Painter::PaintTrackBarThumbEdges(TcxCanvas* canvas, const std::vector<TPoint>& lightEdge,
                                      const std::vector<TPoint>& darkEdge, const std::vector<TPoint>&) const {
    PaintPolyline(canvas, lightEdge, clBtnHighlight);
    // The third, darker edge is ignored, so a thumb has one light and one dark line.
    PaintPolyline(canvas, darkEdge, clBtnShadow);
}

void Painter::PaintTrackBarThumbFrame(TcxCanvas* canvas, const TRect& rect) const {
    RingRect(canvas, rect, clBtnHighlight, clBtnShadow);
}

TColor Painter::SplitterOuterColor(bool highlighted) const { return highlighted ? cl3DDkShadow : clBtnShadow; }

}  // namespace foundation
