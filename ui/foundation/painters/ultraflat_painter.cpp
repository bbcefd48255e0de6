// The ultra-flat painter.
#include "ui/foundation/painters/ultraflat_painter.h"

#include "platform/forms/color_names.h"
#include "ui/foundation/core/rect_routines.h"
#include "ui/foundation/graphics/graphics_helpers.h"
#include "ui/foundation/painters/painter_drawing.h"
#include "ui/foundation/painters/painter_figures.h"
#include "ui/foundation/painters/standard_painter.h"

namespace foundation {

using namespace platform;

using Painter = TcxUltraFlatLookAndFeelPainter;

// Draws the parts of controls as flat fills and plain frames, mostly in system colours. The
// painter keeps no state: small const queries give sizes and colours, and the drawing methods
// combine them with shared helpers. The button state acts mainly through ButtonFaceColor and
// ButtonGlyphColor, which have to be used together to keep a glyph readable on its face. Several
// frames take their colour from the virtual UltraFlat colour methods, so an override of one of
// those reaches the places that call it. One static instance, made on the first call, serves every
// caller and is not theirs to free.
TcxLookAndFeelPainterClass Painter::Class() {
    static const TcxUltraFlatLookAndFeelPainter instance;
    return &instance;
}

void Painter::PaintFooterFrame(TcxCanvas* canvas, const TRect& rect, TcxBorders sides) const {
    const TColor color = FooterSeparatorColor();
    // clNone stands for no separator, in which case nothing is drawn.
    if (color != clNone) canvas->FrameBorders(rect, color, false, sides, FooterSeparatorWidth());
}

void Painter::PaintStepButtonFace(TcxCanvas* canvas, const TRect& rect, const TRect& arrowRect, bool isNext,
                                  TcxButtonState state) const {
    // The face follows the state as a button's does: the pressed glyph is
    // drawn in the highlight text colour, which needs the pressed face.
    FillRectColor(canvas, rect, ButtonFaceColor(state));
    const TColor frame = state == cxbsHot ? UltraFlatFrameColor() : UltraFlatDarkFrameColor();
    // The side left open is the right one for a next button and the left one for a previous
    // button. Both ring colours are the same, which keeps the frame flat.
    RingRect(canvas, rect, frame, frame, isNext ? bLeft | bTop | bBottom : bTop | bRight | bBottom);
    PaintStepButtonArrow(canvas, arrowRect, isNext, ButtonGlyphColor(state, clcxDefault));
}

TcxPainterStyle Painter::PainterStyle() const { return psUltraFlat; }
TColor Painter::ContainerBorderColor() const { return clBtnShadow; }
int Painter::FrameWidth() const { return 1; }
void Painter::PaintFrame(TcxCanvas* canvas, const TRect& rect) const { FrameRect(canvas, rect, clBtnShadow); }

void Painter::PaintSeparator(TcxCanvas* canvas, const TRect& rect, bool verticalLine) const {
    FillRectColor(canvas, CenteredStripe(rect, 1, verticalLine), clBtnShadow);
}

// The 2 matches the two nested frames that PaintButtonFrame draws for the default state; the other
// states get one.
int Painter::ButtonFrameWidth(TcxButtonState state) const { return state == cxbsDefault ? 2 : 1; }

// Default, normal and disabled share the plain button face; only hot and pressed are tinted.
TColor Painter::ButtonFaceColor(TcxButtonState state) const {
    if (state == cxbsHot) return static_cast<TColor>(SystemLightColor2());
    if (state == cxbsPressed) return static_cast<TColor>(SystemLightColor1());
    return clBtnFace;
}

TRect Painter::ButtonFocusBounds(TcxCanvas*, const TRect& rect) const {
    const TRect result = ShrinkRect(rect, 3);
    // A rectangle too small for the inset is returned whole, so the caller does not get an empty
    // focus area.
    return RectHasNoArea(result) ? rect : result;
}

// Gives the outer ends one pixel more, to match the inset PaintGroupedButton makes there and along
// top and bottom. With three buttons, index 0 gets left 2 and right 1, index 1 gets 1 and 1, index
// 2 gets 1 and 2; top and bottom stay 2.
TRect Painter::ButtonGroupFrameWidths(int buttonCount, int buttonIndex) const {
    TRect widths{1, 2, 1, 2};
    if (buttonIndex == 0) widths.Left = 2;
    else if (buttonIndex == buttonCount - 1) widths.Right = 2;
    return widths;
}

int Painter::ButtonContentOffset() const { return 2; }
// Zero keeps the content in place when pressed; the state shows in the colours instead.
int Painter::ButtonPressedShift() const { return 0; }

// Only the pressed state is decided here, where the given default colour is ignored; the inherited
// method settles the rest.
TColor Painter::ButtonGlyphColor(TcxButtonState state, TColor defaultColor) const {
    if (state == cxbsPressed) return clHighlightText;
    return TcxCustomLookAndFeelPainter::ButtonGlyphColor(state, defaultColor);
}

// Reports normal for every state, so a glyph does not change its form with the button;
// ButtonGlyphColor and the face carry the state.
TcxButtonState Painter::ButtonGlyphState(TcxButtonState) const { return cxbsNormal; }

// Paints one button inside the frame of its group. For a hot middle button in (0,0,60,20) the area
// is (0,1,60,19): highlight stripes fill x 0 to 1 and 59 to 60, and the face fills x 1 to 59.
void Painter::PaintGroupedButton(TcxCanvas* canvas, const TRect& rect, TcxButtonState state, int buttonCount,
                                 int buttonIndex, TColor frameColor) const {
    const bool first = buttonIndex == 0, last = buttonIndex == buttonCount - 1;
    TRect r = rect;
    // Top and bottom rows, and the outer column at either end, are left to the frame of the group.
    // A single button is both first and last and gives up both columns.
    ++r.Top;
    --r.Bottom;
    if (first) ++r.Left;
    if (last) --r.Right;
    // These two states get a complete frame in the caller's colour, and the face then fills only
    // what lies inside it.
    if (state == cxbsNormal || state == cxbsDisabled) {
        FrameRect(canvas, r, frameColor);
        r = ShrinkRect(r);
    } else {
        // Hot, pressed and default mark only the edges shared with a neighbour. Each stripe is cut
        // off the rectangle, so the face fill below does not cover it.
        if (!first) {
            FillRectColor(canvas, TRect{r.Left, r.Top, r.Left + 1, r.Bottom}, UltraFlatHighlightColor());
            ++r.Left;
        }
        if (!last) {
            FillRectColor(canvas, TRect{r.Right - 1, r.Top, r.Right, r.Bottom}, UltraFlatHighlightColor());
            --r.Right;
        }
    }
    FillRectColor(canvas, r, ButtonFaceColor(state));
}

void Painter::PaintButtonFrame(TcxCanvas* canvas, const TRect& rect, TcxButtonState state) const {
    switch (state) {
        case cxbsDefault:
            // Two nested rings make the two-pixel frame that ButtonFrameWidth reports for this
            // state.
            FrameRect(canvas, rect, clWindowFrame);
            FrameRect(canvas, ShrinkRect(rect), clWindowFrame);
            break;
        case cxbsNormal: FrameRect(canvas, rect, clBtnText); break;
        case cxbsDisabled: FrameRect(canvas, rect, clBtnShadow); break;
        // Hot and pressed end up here.
        default: FrameRect(canvas, rect, clHighlight); break;
    }
}

void Painter::PaintButtonGroupFrame(TcxCanvas* canvas, const TRect& rect, bool firstFlag, bool secondFlag) const {
    // firstFlag outranks secondFlag; with neither set the frame falls back to the shadow colour.
    FrameRect(canvas, rect, firstFlag ? clBtnText : secondFlag ? UltraFlatHighlightColor() : clBtnShadow);
}

void Painter::PaintExpandBox(TcxCanvas* canvas, const TRect& rect, bool expanded, TColor color) const {
    FrameRect(canvas, rect, clBtnShadow);
    // clcxDefault means that the caller has no colour of its own, and the button face is used.
    FillRectColor(canvas, ShrinkRect(rect), color == clcxDefault ? clBtnFace : color);
    PaintExpandCross(canvas, rect, expanded, clBtnText);
    // Has to come last: once the box is out of the clip region, later painting on this canvas
    // leaves it alone, and so would the steps above.
    ExcludeFromClip(canvas, rect);
}

// An odd extent leaves one middle row and column, 5 + 1 + 5 pixels.
int Painter::ExpandBoxExtent() const { return 11; }
bool Painter::ButtonHotTracks() const { return true; }

void Painter::PaintCheckFrame(TcxCanvas* canvas, const TRect& rect, TcxButtonState state) const {
    FrameRect(canvas, rect, clBtnText);
    // The inner ring takes the face colour, so only the outer pixel stands out as a frame.
    FrameRect(canvas, ShrinkRect(rect), CheckFaceColor(state));
}

void Painter::PaintHeaderBasic(TcxCanvas* canvas, const TRect& bounds, const TRect& textBounds,
                               TcxBorders neighbours, TcxBorders sides, TcxButtonState state,
                               TcxAlignmentHorz alignHorz, TcxAlignmentVert alignVert, bool multiLine,
                               bool endEllipsis, const std::string& text, TFont* font, TColor textColor,
                               TColor bkColor, const TcxDrawBackgroundEvent& onDrawBackground) const {
    // The content gets the full bounds and goes first; the frame, set in from those bounds, is
    // then drawn over it. In the other order a background fill could cover the frame.
    PaintCellContent(canvas, bounds, ShrinkRect(textBounds), state, alignHorz, alignVert, multiLine, endEllipsis,
                     text, font, textColor, bkColor, onDrawBackground);
    PaintHeaderFrame(canvas, ShrinkRect(bounds), neighbours, sides);
}

void Painter::PaintHeaderFrame(TcxCanvas* canvas, const TRect& rect, TcxBorders, TcxBorders sides) const {
    // Right and bottom are drawn whatever the caller asks; left and top only on request. With
    // sides bTop the result is top, right and bottom.
    FrameRect(canvas, rect, clBtnText, (sides & (bLeft | bTop)) | bRight | bBottom);
}

void Painter::PaintHeaderSectionFrame(TcxCanvas* canvas, const TRect& rect, TcxBorders sides,
                                      TcxButtonState state) const {
    const TColor color = state == cxbsDisabled ? clBtnShadow : clBlack;
    // Unlike PaintHeaderFrame this draws exactly the sides given.
    RingRect(canvas, rect, color, color, sides);
}

void Painter::PaintHeaderSectionContent(TcxCanvas* canvas, const TRect& bounds, const TRect& textBounds,
                                        TcxButtonState state, TcxAlignmentHorz alignHorz, TcxAlignmentVert alignVert,
                                        bool multiLine, bool endEllipsis, const std::string& text, TFont* font,
                                        TColor textColor, TColor bkColor) const {
    // Relies on the declared order of TcxButtonState: states placed after cxbsNormal replace the
    // caller's background with the button face, the others keep it.
    if (state > cxbsNormal) bkColor = ButtonFaceColor(state);
    FillRectColor(canvas, bounds, bkColor);
    PaintHeaderSectionText(canvas, textBounds, state, alignHorz, alignVert, multiLine, endEllipsis, text, font,
                           textColor);
}

void Painter::PaintSortMark(TcxCanvas* canvas, const TRect& rect, bool ascending) const {
    // The same colour is passed for both edges, so the triangle has no light or dark side.
    PaintSortTriangle(canvas, rect, ascending, clBtnShadow, clBtnShadow, SortMarkExtent());
}

// Drops the left or top side where a header adjoins, because PaintHeaderFrame gives that neighbour
// its right and bottom line anyway; two lines would double the edge. Neighbours to the right or
// below change nothing.
TcxBorders Painter::HeaderSidesFor(TcxBorders neighbours) const {
    TcxBorders sides = cxBordersAll;
    if (neighbours & bLeft) sides &= ~bLeft;
    if (neighbours & bTop) sides &= ~bTop;
    return sides;
}

int Painter::HeaderFrameWidth() const { return 1; }
TPoint Painter::SortMarkExtent() const { return TPoint{7, 8}; }
TcxBorders Painter::LayoutViewSides() const { return bRight | bBottom; }
int Painter::FooterFrameWidth() const { return 1; }
int Painter::FooterCellFrameWidth() const { return 1; }
int Painter::FooterCellSpacing() const { return 2; }

void Painter::FooterOutline(TcxCanvas* canvas, const TRect& rect) const {
    // Going through PaintFooterFrame keeps its rule that clNone draws no line.
    PaintFooterFrame(canvas, rect, bRight | bBottom);
}

void Painter::PaintFooterCellFrame(TcxCanvas* canvas, const TRect& rect) const {
    FrameRect(canvas, rect, FooterSeparatorColor());
}

void Painter::PaintFilterDropDownBox(TcxCanvas* canvas, const TRect& rect, TcxButtonState state,
                                     bool filterActive) const {
    FrameRect(canvas, rect, UltraFlatBorderColor(state));
    const TRect inner = ShrinkRect(rect);
    FillRectColor(canvas, inner, ButtonFaceColor(state));
    // An active filter turns the arrow blue in any state; otherwise the glyph colour follows the
    // state and so fits the face just filled.
    PaintSmallDropDownArrow(canvas, inner,
                            filterActive ? static_cast<TColor>(RGB(0, 0, 255)) : ButtonGlyphColor(state, clcxDefault));
}

TPoint Painter::FilterCloseBoxSize() const {
    const TPoint size = TcxCustomLookAndFeelPainter::FilterCloseBoxSize();
    // One pixel taller than the inherited size, with the width unchanged.
    return TPoint{size.X, size.Y + 1};
}

// Draws one side of a tab as a filled band, dark on the far side: the bottom for vertical tabs,
// the right for horizontal ones.
void Painter::PaintTabFrame(TcxCanvas* canvas, const TRect& rect, TcxBorders side, TcxBorders, bool vertical) const {
    TRect band = rect;
    const bool dark = vertical ? side == bBottom : side == bRight;
    // The right band of a horizontal tab stops one frame width short, so a rectangle with Bottom
    // 20 is filled down to 19.
    if (!vertical && side == bRight) band.Bottom -= TabFrameWidth(vertical);
    FillRectColor(canvas, band, dark ? UltraFlatDarkFrameColor() : UltraFlatFrameColor());
}

void Painter::PaintTabsBase(TcxCanvas* canvas, const TRect& rect, TcxBorders sides, bool vertical) const {
    canvas->DrawFrameRings(rect, UltraFlatFrameColor(), UltraFlatFrameColor(), sides, TabFrameWidth(vertical));
}

int Painter::TabFrameWidth(bool) const { return 1; }

void Painter::PaintScrollBarPart(TcxCanvas* canvas, bool horizontal, const TRect& rect, TcxScrollBarPaintPart part,
                                 TcxButtonState state) const {
    // A disabled scroll bar shows no thumb, and an empty rectangle or sppNone needs no drawing.
    if (RectHasNoArea(rect) || part == sppNone || (part == sppThumb && state == cxbsDisabled)) return;
    if (part == sppPageUp || part == sppPageDown) {
        PaintScrollTrack(canvas, rect, state == cxbsPressed);
        return;
    }
    PaintButton(canvas, rect, "", state);
    // The arrow goes over the button face drawn just before. What is left apart from the thumb are
    // the arrow buttons.
    if (part != sppThumb) PaintScrollArrow(canvas, rect, state, ScrollBarArrowPointing(horizontal, part));
}

void Painter::PaintStepNavigatorButton(TcxCanvas* canvas, const TRect& rect, TcxButtonState state) const {
    PaintButton(canvas, rect, "", state, state == cxbsHot || state == cxbsPressed);
}

void Painter::PaintSplitterFrame(TcxCanvas* canvas, const TRect& rect, const TcxStyleParams& viewParams,
                                 bool horizontal) const {
    const TColor border = ContainerBorderColor();
    // PaintSplitterBands draws the border lines and returns the area between them, which is then
    // filled from the view parameters.
    FillFromViewParams(canvas, PaintSplitterBands(canvas, rect, horizontal, border, border), viewParams);
}

// The caption position is ignored, so the frame is the same wherever the caption stands.
void Painter::PaintGroupBoxFrame(TcxCanvas* canvas, const TRect& rect, TcxBorders sides, int, bool enabled) const {
    FrameRect(canvas, rect, enabled ? clHighlight : clBtnShadow, sides);
}

void Painter::PaintTrackBarTrackFrame(TcxCanvas* canvas, const TRect& rect) const {
    FrameRect(canvas, rect, clWindowText);
}

// Light and dark edge get one colour and the third edge is not drawn, which leaves a flat outline
// instead of a raised thumb.
void Painter::PaintTrackBarThumbEdges(TcxCanvas* canvas, const std::vector<TPoint>& lightEdge,
                                      const std::vector<TPoint>& darkEdge, const std::vector<TPoint>&) const {
    PaintPolyline(canvas, lightEdge, clWindowText);
    PaintPolyline(canvas, darkEdge, clWindowText);
}

void Painter::PaintTrackBarThumbFrame(TcxCanvas* canvas, const TRect& rect) const {
    FrameRect(canvas, rect, clWindowText);
}

TColor Painter::SplitterOuterColor(bool highlighted) const { return highlighted ? clHighlight : clBtnShadow; }

// The same 17 by 1 strip, turned with the splitter.
TSize Painter::SplitterExtent(bool horizontal) const { return horizontal ? TSize{17, 1} : TSize{1, 17}; }

void Painter::PaintPrintPreviewBackground(TcxCanvas* canvas, const TRect& rect) const {
    // clBtnShadow names a system colour, so it has to be resolved before its channels can be read.
    const COLORREF shadow = ColorToRGB(clBtnShadow);
    // Moves a channel a third of the way to white: 160 becomes 160 + 95 / 3 = 191. 255 stays 255,
    // so the result needs no clamping.
    auto lift = [](int c) { return c + (255 - c) / 3; };
    FillRectColor(canvas, rect,
                  static_cast<TColor>(RGB(lift(GetRValue(shadow)), lift(GetGValue(shadow)), lift(GetBValue(shadow)))));
}

// Two shades only: the normal state gets the shadow colour, every other state the selection
// colour.
TColor Painter::UltraFlatBorderColor(TcxButtonState state) const {
    return state == cxbsNormal ? clBtnShadow : clHighlight;
}
// Also the colour of the tab base and of a hot step button, so an override changes those together.
TColor Painter::UltraFlatFrameColor() const { return clBtnShadow; }
TColor Painter::UltraFlatDarkFrameColor() const { return clBtnText; }
TColor Painter::UltraFlatHighlightColor() const { return clHighlight; }

}  // namespace foundation
