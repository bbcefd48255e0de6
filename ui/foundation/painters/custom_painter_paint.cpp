// The base painter's drawings of general parts, arrows, buttons, check
// boxes, headers, grid parts, footers, the filter panel and the indicator.
#include "platform/base/intmath.h"
#include "platform/forms/color_names.h"
#include "ui/foundation/core/rect_routines.h"
#include "ui/foundation/painters/custom_painter.h"
#include "ui/foundation/painters/painter_drawing.h"
#include "ui/foundation/painters/painter_figures.h"
#include "ui/foundation/painters/painter_resources.h"
#include "ui/foundation/painters/radio_images.h"
#include "platform/forms/image_list.h"

namespace foundation {

using namespace platform;

using Painter = TcxCustomLookAndFeelPainter;

// General.
void Painter::PaintBackground(TcxCanvas* canvas, const TRect& rect, bool transparent, TColor color,
                              TBitmap* bitmap) const {
    // An opaque background uses color and leaves the bitmap alone; a transparent one tiles the
    // bitmap and ignores color.
    if (!transparent) FillRectColor(canvas, rect, color);
    else TileBitmap(canvas, rect, bitmap);
}

// Draws a filled triangle pointing down, about half as wide as the rectangle and centred in it. In
// a rectangle 16 wide starting at 0, w is 8 and becomes 9, h is 5, and x0 is (16 - 9) / 2 = 3, so
// the base runs from 3 to 11 and the tip sits at 7.
void Painter::PaintSmallDropDownArrow(TcxCanvas* canvas, const TRect& rect, TColor color) const {
    int w = (rect.Right - rect.Left) / 2;
    // The width has to be odd so that the tip has a middle column of its own; with an even width
    // the triangle would lean to one side.
    if (w % 2 == 0) ++w;
    const int h = w / 2 + 1;
    const int x0 = (rect.Left + rect.Right - w) / 2, y0 = MulDiv(rect.Top + rect.Bottom - h, 1, 2);
    PaintPolygon(canvas, {TPoint{x0, y0}, TPoint{x0 + w - 1, y0}, TPoint{x0 + w / 2, y0 + h - 1}}, color);
}

// Paints the background over bounds and then the text within textBounds. The two rectangles are
// independent, so the caller decides how far the text stays off the edges. The button state and
// the last flag have no effect here.
void Painter::PaintCellContent(TcxCanvas* canvas, const TRect& bounds, const TRect& textBounds, TcxButtonState,
                               TcxAlignmentHorz alignHorz, TcxAlignmentVert alignVert, bool multiLine,
                               bool endEllipsis, const std::string& text, TFont* font, TColor textColor,
                               TColor bkColor, const TcxDrawBackgroundEvent& onDrawBackground, bool) const {
    // The callback comes first, and returning true means it has painted the background itself.
    // With no callback, or one that returns false, the cell is filled with bkColor, so the text is
    // not left on stale pixels.
    if (!onDrawBackground || !onDrawBackground(canvas, bounds)) FillRectColor(canvas, bounds, bkColor);
    if (!text.empty())
        PaintText(canvas, text, textBounds, TextFlagsFor(alignHorz, alignVert, multiLine, endEllipsis), true, font,
                  textColor);
}

// Splits the rectangle into a separator band along the top, FooterSeparatorWidth() high, and the
// outline of all that lies below it. The borders passed in do not matter here.
void Painter::PaintFooterFrame(TcxCanvas* canvas, const TRect& rect, TcxBorders) const {
    const TRect band{rect.Left, rect.Top, rect.Right, rect.Top + FooterSeparatorWidth()};
    PaintFooterSeparator(canvas, band);
    FooterOutline(canvas, TRect{rect.Left, band.Bottom, rect.Right, rect.Bottom});
}

// Paints the face, two nested rings and the arrow, in that order, since each step draws over the
// one before.
void Painter::PaintStepButtonFace(TcxCanvas* canvas, const TRect& rect, const TRect& arrowRect, bool isNext,
                                  TcxButtonState state) const {
    // One vertical side stays open: the right one for a next button, the left one otherwise.
    const TcxBorders sides = isNext ? bLeft | bTop | bBottom : bTop | bRight | bBottom;
    FillRectColor(canvas, rect, clBtnFace);
    RingRect(canvas, rect, clBtnShadow, clBtnShadow, sides);
    // The second ring moves in by a pixel at the top, the bottom and the closed side, but not at
    // the open side, where both rings must run to the edge. For a next button of {0, 0, 20, 30} it
    // is {1, 1, 20, 29}.
    TRect inner = InflateRectBy(rect, 0, -1);
    if (isNext) ++inner.Left;
    else --inner.Right;
    // The pressed look leads with the shadow colour and the other states with the highlight, which
    // turns the relief from raised to sunken.
    if (state == cxbsPressed) RingRect(canvas, inner, clBtnShadow, clBtnHighlight, sides);
    else RingRect(canvas, inner, clBtnHighlight, clBtnFace, sides);
    PaintStepButtonArrow(canvas, arrowRect, isNext, ButtonGlyphColor(state, clcxDefault));
}

// Arrows.
void Painter::PaintArrow(TcxCanvas* canvas, const TRect& rect, TcxArrowPointing pointing, TColor color) const {
    // The corner points are copied into a vector because PaintPolygon takes a list of any length,
    // while the triangle comes from ArrowTriangle as its own container.
    const auto points = ArrowTriangle(rect, 0, true, pointing);
    PaintPolygon(canvas, {points.begin(), points.end()}, color);
}

// A full button gets face and frame through PaintButtonFace; otherwise the rectangle is just
// filled with the face colour of the state, with no frame.
void Painter::PaintArrowButton(TcxCanvas* canvas, const TRect& rect, TcxButtonState state,
                               TcxArrowPointing pointing, bool fullButton) const {
    if (fullButton) PaintButtonFace(canvas, rect, state);
    else FillRectColor(canvas, rect, ButtonFaceColor(state));
    // The arrow keeps its place when the button is pressed, unlike the one in PaintScrollArrow;
    // the state shows in the colours.
    const auto points = ArrowTriangle(rect, 0, false, pointing);
    PaintPolygon(canvas, {points.begin(), points.end()}, ButtonGlyphColor(state, clcxDefault));
}

// The fill covers the whole rectangle, frame area included, so the frame has to be painted after
// it.
void Painter::PaintButtonFace(TcxCanvas* canvas, const TRect& rect, TcxButtonState state) const {
    FillRectColor(canvas, rect, ButtonFaceColor(state));
    PaintButtonFrame(canvas, rect, state);
}

// Draws the arrow alone and expects the button under it to be painted already.
void Painter::PaintScrollArrow(TcxCanvas* canvas, const TRect& rect, TcxButtonState state,
                               TcxArrowPointing pointing) const {
    TRect r = rect;
    // A pressed arrow moves right and down by the same shift that PaintButton gives its caption,
    // so arrows and captions move alike.
    if (state == cxbsPressed) r = OffsetRectBy(r, ButtonPressedShift(), ButtonPressedShift());
    const auto points = ArrowTriangle(r, 0, true, pointing);
    std::vector<TPoint> triangle(points.begin(), points.end());
    // A disabled arrow looks engraved: a highlight copy one pixel to the right and below goes down
    // first, and the shadow-coloured arrow covers all of it but a thin edge. In the other order
    // the highlight would hide the arrow.
    if (state == cxbsDisabled) {
        std::vector<TPoint> shadow = triangle;
        for (TPoint& p : shadow) p = TPoint{p.X + 1, p.Y + 1};
        PaintPolygon(canvas, shadow, clBtnHighlight);
        PaintPolygon(canvas, triangle, clBtnShadow);
    } else {
        PaintPolygon(canvas, triangle, ButtonGlyphColor(state, clcxDefault));
    }
}

// Frames and buttons.
void Painter::PaintFrame(TcxCanvas*, const TRect&) const {}
// Draws nothing in the base look.
void Painter::PaintSeparator(TcxCanvas*, const TRect&, bool) const {}

// Paints the frame if asked for, then the face, then the caption. Passing clcxDefault for a colour
// picks the one that belongs to the state; an explicit colour is used as it is in every state.
void Painter::PaintButton(TcxCanvas* canvas, const TRect& rect, const std::string& caption, TcxButtonState state,
                          bool withFrame, TColor color, TColor textColor, bool wordWrap, int) const {
    TRect r = rect;
    if (withFrame) {
        PaintButtonFrame(canvas, r, state);
        // The face must not cover the frame just painted. Without a frame the fill takes the whole
        // rectangle.
        r = ShrinkRect(r, ButtonFrameWidth(state));
    }
    if (color == clcxDefault) color = ButtonFaceColor(state);
    FillRectColor(canvas, r, color);
    if (textColor == clcxDefault) textColor = ButtonGlyphColor(state, clcxDefault);
    // The fill is done, so from here on r is just the caption's rectangle and changing it leaves
    // the face as it is. An odd height loses its bottom row, so 21 becomes 20.
    if ((r.Bottom - r.Top) % 2 != 0) --r.Bottom;
    // A low button gets one more row at the top to raise the centred caption a little. A height of
    // 17 has just become 16 and ends as 17 again, but one row higher.
    if (r.Bottom - r.Top < 18) --r.Top;
    // The caption alone moves when pressed; the face and the frame stay where they are.
    if (state == cxbsPressed) r = OffsetRectBy(r, ButtonPressedShift(), ButtonPressedShift());
    // A disabled button passes false for the enabled argument, and the text colour is still handed
    // over with it.
    if (!caption.empty())
        PaintText(canvas, caption, r, 0x224 | (wordWrap ? cxWordBreak : cxSingleLine), state != cxbsDisabled,
                  nullptr, textColor);
}

// The base look does not join grouped buttons together: each is an ordinary button without
// caption, and the numbers and the colour passed in are ignored.
void Painter::PaintGroupedButton(TcxCanvas* canvas, const TRect& rect, TcxButtonState state, int, int,
                                 TColor) const {
    PaintButton(canvas, rect, "", state);
}

// The base look draws no frame, yet PaintButton and PaintFilterCloseBox still keep
// ButtonFrameWidth() free for it, so the width and the drawing have to be changed together.
void Painter::PaintButtonFrame(TcxCanvas*, const TRect&, TcxButtonState) const {}
void Painter::PaintButtonGroupFrame(TcxCanvas*, const TRect&, bool, bool) const {}
// Draws nothing here, and so PaintRotatedExpandButton, which hands its work to this method, has no
// mark of its own either.
void Painter::PaintExpandBox(TcxCanvas*, const TRect&, bool, TColor) const {}

// The chevron goes on top of a captionless button and takes its colour from the same state, so the
// two match.
void Painter::PaintGroupExpandButton(TcxCanvas* canvas, const TRect& rect, bool expanded,
                                     TcxButtonState state) const {
    PaintButton(canvas, rect, "", state);
    PaintGroupChevron(canvas, rect, expanded, ButtonGlyphColor(state, clcxDefault));
}

// Paints the frame, the optional fill and then the expand mark, which has to come last because the
// fill would cover it.
void Painter::PaintSmallExpandBox(TcxCanvas* canvas, const TRect& rect, bool expanded, TColor frameColor,
                                  TColor color) const {
    FrameRect(canvas, rect, frameColor);
    // clcxDefault means no fill: the inside keeps what was painted there before.
    if (color != clcxDefault) FillRectColor(canvas, ShrinkRect(rect), color);
    // The mark is given the outer rectangle, not the shrunken one, so it is placed by the full
    // size of the box.
    PaintExpandCross(canvas, rect, expanded, clBtnText);
}

// Check boxes and radio buttons.
void Painter::PaintCheckMark(TcxCanvas* canvas, const TRect& rect, TcxButtonState state, bool checked,
                             TColor markColor) const {
    // The face is filled under a solid brush alone. With any other brush style the background
    // shows through and the mark is drawn straight on it.
    if (BrushIsSolid(canvas)) FillRectColor(canvas, rect, CheckFaceColor(state));
    if (!checked) return;
    // The tick is sized from the rectangle. For {0, 0, 11, 11}, w is 9, h is 7 and cx is 4; the
    // first line then runs from (1, 4) down to (4, 7) and up to (10, 0).
    const int w = rect.Right - rect.Left - 2, h = rect.Bottom - rect.Top - 4;
    const int cx = (rect.Left + rect.Right) / 2 - 1;
    // Three copies of the same line, each a pixel lower, make the stroke three pixels thick. In
    // the 11 by 11 example the lowest point goes from 7 to 9.
    for (int offset = 0; offset < 3; ++offset) {
        const int y = (rect.Top + rect.Bottom + h) / 2 - 2 + offset;
        PaintPolyline(canvas, {TPoint{cx - w / 2 + 1, y - h / 2}, TPoint{cx, y}, TPoint{cx + w / 2 + 2, y - h}},
                      markColor);
    }
}

// No frame in the base look; PaintCheckBox still leaves CheckFrameWidth() free around the mark.
void Painter::PaintCheckFrame(TcxCanvas*, const TRect&, TcxButtonState) const {}

// Turns the flag into one of two states, so the grayed state cannot be reached through this
// method.
void Painter::PaintCheckBoxByFlag(TcxCanvas* canvas, const TRect& rect, TcxButtonState state, bool checked) const {
    PaintCheckBox(canvas, rect, state, checked ? cbsChecked : cbsUnchecked);
}

// The frame goes first, and the mark is kept inside it by shrinking the rectangle by
// CheckFrameWidth().
void Painter::PaintCheckBox(TcxCanvas* canvas, const TRect& rect, TcxButtonState state,
                            TcxCheckBoxState checkState) const {
    PaintCheckFrame(canvas, rect, state);
    const TColor mark = state == cxbsDisabled || checkState == cbsGrayed ? clGrayText : clBtnText;
    PaintCheckMark(canvas, ShrinkRect(rect, CheckFrameWidth()), state, checkState == cbsChecked, mark);
}

// The line is two opposite sides of the rectangle, left and right when vertical, top and bottom
// otherwise. In a rectangle two pixels thick the sides touch and read as one groove. clcxDefault
// selects the standard shadow or highlight colour.
void Painter::PaintLabelLine(TcxCanvas* canvas, const TRect& rect, TColor shadowColor, TColor highlightColor,
                             bool vertical) const {
    if (shadowColor == clcxDefault) shadowColor = clBtnShadow;
    if (highlightColor == clcxDefault) highlightColor = clBtnHighlight;
    RingRect(canvas, rect, shadowColor, highlightColor, vertical ? bLeft | bRight : bTop | bBottom);
}

// Headers and sort marks.
void Painter::PaintHeader(TcxCanvas* canvas, const TRect& bounds, const TRect& textBounds, TcxBorders neighbours,
                          TcxBorders sides, TcxButtonState state, TcxAlignmentHorz alignHorz,
                          TcxAlignmentVert alignVert, bool multiLine, bool endEllipsis, const std::string& text,
                          TFont* font, TColor textColor, TColor bkColor,
                          const TcxDrawBackgroundEvent& onDrawBackground, bool, bool) const {
    // The frame depends on the neighbours and the sides, while the content is limited to what
    // HeaderInnerBounds leaves for these sides, so the fill does not run over the frame. The text
    // rectangle is passed on unchanged.
    PaintHeaderFrame(canvas, bounds, neighbours, sides);
    PaintCellContent(canvas, HeaderInnerBounds(bounds, sides), textBounds, state, alignHorz, alignVert, multiLine,
                     endEllipsis, text, font, textColor, bkColor, onDrawBackground);
}

// The same header with both trailing flags off, for callers that have no use for them.
void Painter::PaintHeaderBasic(TcxCanvas* canvas, const TRect& bounds, const TRect& textBounds,
                               TcxBorders neighbours, TcxBorders sides, TcxButtonState state,
                               TcxAlignmentHorz alignHorz, TcxAlignmentVert alignVert, bool multiLine,
                               bool endEllipsis, const std::string& text, TFont* font, TColor textColor,
                               TColor bkColor, const TcxDrawBackgroundEvent& onDrawBackground) const {
    PaintHeader(canvas, bounds, textBounds, neighbours, sides, state, alignHorz, alignVert, multiLine, endEllipsis,
                text, font, textColor, bkColor, onDrawBackground, false, false);
}

// No frame here, so a header in the base look is its content alone.
void Painter::PaintHeaderFrame(TcxCanvas*, const TRect&, TcxBorders, TcxBorders) const {}

// Works on the pixels already there, so the header must be painted before this is called.
void Painter::PaintHeaderPressed(TcxCanvas* canvas, const TRect& rect) const { InvertArea(canvas, rect); }

// The sides matter to the frame alone; the inner bounds are worked out from the state, so the
// filled area may differ between states. The integer is ignored.
void Painter::PaintHeaderSection(TcxCanvas* canvas, const TRect& bounds, const TRect& textBounds,
                                 TcxButtonState state, TcxBorders sides, int, TcxAlignmentHorz alignHorz,
                                 TcxAlignmentVert alignVert, bool multiLine, bool endEllipsis,
                                 const std::string& text, TFont* font, TColor textColor, TColor bkColor) const {
    PaintHeaderSectionFrame(canvas, bounds, sides, state);
    PaintHeaderSectionContent(canvas, HeaderSectionInnerBounds(bounds, state), textBounds, state, alignHorz,
                              alignVert, multiLine, endEllipsis, text, font, textColor, bkColor);
}

void Painter::PaintHeaderSectionFrame(TcxCanvas*, const TRect&, TcxBorders, TcxButtonState) const {}

// Fills the bounds without asking a background callback, which sets sections apart from
// PaintCellContent, and leaves the text to a method of its own.
void Painter::PaintHeaderSectionContent(TcxCanvas* canvas, const TRect& bounds, const TRect& textBounds,
                                        TcxButtonState state, TcxAlignmentHorz alignHorz, TcxAlignmentVert alignVert,
                                        bool multiLine, bool endEllipsis, const std::string& text, TFont* font,
                                        TColor textColor, TColor bkColor) const {
    FillRectColor(canvas, bounds, bkColor);
    PaintHeaderSectionText(canvas, textBounds, state, alignHorz, alignVert, multiLine, endEllipsis, text, font,
                           textColor);
}

void Painter::PaintHeaderSectionText(TcxCanvas* canvas, const TRect& textBounds, TcxButtonState state,
                                     TcxAlignmentHorz alignHorz, TcxAlignmentVert alignVert, bool multiLine,
                                     bool endEllipsis, const std::string& text, TFont* font,
                                     TColor textColor) const {
    const unsigned flags = TextFlagsFor(alignHorz, alignVert, multiLine, endEllipsis);
    // Disabled text is engraved in the same way as the disabled scroll arrow: the highlight copy
    // one pixel down and right first, the shadow copy over it. The caller's textColor is not used
    // in this case.
    if (state == cxbsDisabled) {
        PaintText(canvas, text, OffsetRectBy(textBounds, 1, 1), flags, true, font, clBtnHighlight);
        PaintText(canvas, text, textBounds, flags, true, font, clBtnShadow);
    } else {
        PaintText(canvas, text, textBounds, flags, true, font, textColor);
    }
}

// Divides the strip into two ends, indent wide and painted from the view parameters, and a middle
// in color. With bounds from 0 to 100 and an indent of 4 the pieces are 0 to 4, 96 to 100 and 4 to
// 96. The indent must stay below half the width, or the ends overlap and no middle is left.
void Painter::PaintHeaderSeparator(TcxCanvas* canvas, const TRect& bounds, int indent, TColor color,
                                   const TcxStyleParams& viewParams) const {
    FillFromViewParams(canvas, TRect{bounds.Left, bounds.Top, bounds.Left + indent, bounds.Bottom}, viewParams);
    FillFromViewParams(canvas, TRect{bounds.Right - indent, bounds.Top, bounds.Right, bounds.Bottom}, viewParams);
    FillRectColor(canvas, TRect{bounds.Left + indent, bounds.Top, bounds.Right - indent, bounds.Bottom}, color);
}

// Draws nothing in the base look.
void Painter::PaintSortMark(TcxCanvas*, const TRect&, bool) const {}

int Painter::HeaderWidthFor(TcxCanvas* canvas, TcxBorders sides, const std::string& text, TFont* font) const {
    int width = TextWidth(canvas, text, font) + 4;
    if (sides & bLeft) width += HeaderFrameWidth();
    if (sides & bRight) width -= HeaderFrameWidth();
    return width;
}

// Grid parts and layout-view records.
void Painter::PaintGroupByBox(TcxCanvas* canvas, const TRect& rect, bool transparent, TColor color,
                              TBitmap* bitmap) const {
    PaintBackground(canvas, rect, transparent, color, bitmap);
}

// An item answers to the pressed state and not to the hot one, while captions and frames below
// answer to the hot one.
void Painter::PaintLayoutViewItem(TcxCanvas* canvas, const TRect& rect, TcxButtonState state, TcxBorders) const {
    FillRectColor(canvas, rect, state == cxbsPressed ? SelectionColor() : PanelColor());
}

// The frame takes the outermost pixels and the fill starts one pixel in, so the order of the two
// does not matter.
void Painter::PaintLayoutViewCaption(TcxCanvas* canvas, const TRect& rect, bool, TcxButtonState state) const {
    PaintLayoutViewFrame(canvas, rect, state, cxBordersAll);
    FillRectColor(canvas, ShrinkRect(rect), state == cxbsHot ? SelectionColor() : PanelColor());
}

void Painter::PaintLayoutViewFrame(TcxCanvas* canvas, const TRect& rect, TcxButtonState state,
                                   TcxBorders sides) const {
    // A hot frame takes the same colour as a hot caption's fill, so caption and frame light up
    // together.
    FrameRect(canvas, rect, state == cxbsHot ? SelectionColor() : clBtnShadow, sides);
}

void Painter::PaintLayoutViewContent(TcxCanvas* canvas, const TRect& rect, bool, TcxButtonState state,
                                     TcxBorders sides) const {
    PaintLayoutViewFrame(canvas, rect, state, sides);
    // Room is left just at the sides that have a frame; at a side without one the fill runs to the
    // edge and leaves no gap.
    FillRectColor(canvas, ShrinkSides(rect, sides), PanelColor());
}

void Painter::PaintLayoutViewExpandButton(TcxCanvas*, const TRect&, TcxButtonState, bool) const {}

// The integer state is reduced to two looks: 2 and above are painted hot, anything lower normal.
void Painter::PaintLayoutViewRecordCaption(TcxCanvas* canvas, const TRect& rect, int state, int) const {
    PaintLayoutViewCaption(canvas, rect, true, state >= 2 ? cxbsHot : cxbsNormal);
}

// A record is framed on all four sides in the normal colour, whatever number is passed.
void Painter::PaintLayoutViewRecord(TcxCanvas* canvas, const TRect& rect, int) const {
    PaintLayoutViewFrame(canvas, rect, cxbsNormal, cxBordersAll);
}

void Painter::PaintRotatedExpandButton(TcxCanvas* canvas, const TRect& rect, bool expanded, TColor color) const {
    PaintExpandBox(canvas, rect, expanded, color);
}

// An empty header with no neighbours serves as the background. As the text is empty,
// PaintCellContent draws none, and the missing font and the clcxNone text colour are not used.
void Painter::PaintHeaderAreaBackground(TcxCanvas* canvas, const TRect& rect) const {
    PaintHeader(canvas, rect, rect, 0, HeaderSidesFor(0), cxbsNormal, taLeftJustify, vaTop, false, false, "",
                nullptr, clcxNone, clcxDefault);
}

// Footer.
void Painter::PaintFooterCell(TcxCanvas* canvas, const TRect& bounds, TcxAlignmentHorz alignHorz,
                              TcxAlignmentVert alignVert, bool multiLine, const std::string& text, TFont* font,
                              TColor textColor, TColor bkColor, const TcxDrawBackgroundEvent& onDrawBackground) const {
    // The frame gets the full bounds, and so does the content, which works out its own inner
    // rectangle from them.
    PaintFooterCellFrame(canvas, bounds);
    PaintFooterCellContent(canvas, bounds, alignHorz, alignVert, multiLine, text, font, textColor, bkColor,
                           onDrawBackground);
}

// Expects the outer bounds of the cell: both the area to fill and the text area are derived here.
// Passing bounds already reduced would take the margins off twice. Footer texts are not shortened
// with an ellipsis.
void Painter::PaintFooterCellContent(TcxCanvas* canvas, const TRect& bounds, TcxAlignmentHorz alignHorz,
                                     TcxAlignmentVert alignVert, bool multiLine, const std::string& text, TFont* font,
                                     TColor textColor, TColor bkColor,
                                     const TcxDrawBackgroundEvent& onDrawBackground) const {
    PaintCellContent(canvas, FooterCellInnerRect(bounds), FooterCellTextRect(bounds), cxbsNormal, alignHorz,
                     alignVert, multiLine, false, text, font, textColor, bkColor, onDrawBackground, true);
}

// Neither the outline nor the cell frame is drawn in the base look, so PaintFooterFrame shows its
// separator band alone.
void Painter::FooterOutline(TcxCanvas*, const TRect&) const {}
void Painter::PaintFooterCellFrame(TcxCanvas*, const TRect&) const {}

void Painter::PaintFooterBackground(TcxCanvas* canvas, const TRect& rect, const TcxStyleParams& viewParams) const {
    // An empty rectangle is left out before the view parameters are looked at.
    if (!RectHasNoArea(rect)) FillFromViewParams(canvas, rect, viewParams);
}

void Painter::PaintFooterSeparator(TcxCanvas* canvas, const TRect& rect) const {
    FillRectColor(canvas, rect, FooterSeparatorColor());
}

// Filter panel.
void Painter::PaintFilterActivateBox(TcxCanvas* canvas, const TRect& rect, TcxButtonState state,
                                     bool checked) const {
    PaintCheckBoxByFlag(canvas, rect, state, checked);
}

void Painter::PaintFilterCloseBox(TcxCanvas* canvas, const TRect& rect, TcxButtonState state) const {
    PaintButtonFrame(canvas, rect, state);
    // The frame width of the normal state is used for all states, so the inside and the cross
    // centred in it do not change size while the button is pressed.
    const TRect inner = ShrinkRect(rect, ButtonFrameWidth(cxbsNormal));
    FillRectColor(canvas, inner, ButtonFaceColor(state));
    // The cross takes half the width of the box, rounded down to an odd number so that its strokes
    // meet in one middle pixel: 16 gives 8 and then 7, while 18 gives 9 and stays.
    int size = FilterCloseBoxSize().X / 2;
    if (size % 2 == 0) --size;
    // Whether the cross is drawn pressed follows ButtonGlyphState and not the raw state, so a look
    // can show the glyph differently from the face.
    PaintCloseCross(canvas, inner, size, ButtonGlyphState(state) == cxbsPressed,
                    ButtonGlyphColor(state, clcxDefault));
}

// Draws nothing in the base look.
void Painter::PaintFilterDropDownBox(TcxCanvas*, const TRect&, TcxButtonState, bool) const {}

void Painter::PaintFilterPanel(TcxCanvas* canvas, const TRect& rect, bool transparent, TColor color,
                               TBitmap* bitmap) const {
    PaintBackground(canvas, rect, transparent, color, bitmap);
}

void Painter::PaintWindowBackground(TcxCanvas* canvas, const TRect& rect) const {
    FillRectColor(canvas, rect, clBtnFace);
}

// Tabs.
void Painter::PaintTab(TcxCanvas*, const TRect&, TcxBorders, const std::string&, TcxButtonState, bool, TFont*,
                       TColor, TColor, bool) const {}
// Tabs are left blank by the base look: the tab, its frame and the base line are all empty.
void Painter::PaintTabFrame(TcxCanvas*, const TRect&, TcxBorders, TcxBorders, bool) const {}
void Painter::PaintTabsBase(TcxCanvas*, const TRect&, TcxBorders, bool) const {}

// Indicator.
void Painter::PaintIndicatorCustomizeMark(TcxCanvas* canvas, const TRect& rect, TColor color) const {
    const int width = rect.Right - rect.Left;
    // Five lines with a free row between them take nine rows, hence the 9 when centring. In a
    // rectangle 20 high they lie at 5, 7, 9, 11 and 13.
    for (int i = 0; i < 5; ++i) {
        const int y = (rect.Top + rect.Bottom - 9) / 2 + 2 * i;
        // The line runs from 5 to width - 3, so 5 to 13 in a cell 16 wide. The cell has to be
        // wider than 8 pixels for a line to remain.
        FillRectColor(canvas, TRect{rect.Left + 5, y, rect.Left + 3 + (width - 6), y + 1}, color);
        // The first, third and fifth lines have a dot in front, one free pixel before the line
        // starts.
        if (i % 2 == 0) PaintPixel(canvas, rect.Left + 3, y, color);
    }
}

// The kinds 1 to 6 stand for the images 0 to 5. Any other kind draws nothing, and neither does a
// missing list or one too short for the kind, so callers can pass the kind on without a check.
void Painter::PaintIndicatorGlyph(TcxCanvas* canvas, const TRect& rect, int kind) const {
    TCustomImageList* images = IndicatorImages();
    if (kind < 1 || kind > 6 || !images || kind > images->Count()) return;
    // The image is centred by its own size, not scaled.
    DrawListImage(canvas, images, kind - 1, (rect.Left + rect.Right - images->Width()) / 2,
                  (rect.Top + rect.Bottom - images->Height()) / 2);
}

// An empty header makes the background and the glyph goes over it. The sides are worked out as for
// a header with neighbours above and below, so that cells stacked in a column join up.
void Painter::PaintIndicatorCell(TcxCanvas* canvas, const TRect& rect, int kind, TColor bkColor,
                                 const TcxDrawBackgroundEvent& onDrawBackground) const {
    PaintHeader(canvas, rect, rect, 0, HeaderSidesFor(bTop | bBottom), cxbsNormal, taLeftJustify, vaTop, false,
                false, "", nullptr, clcxNone, bkColor, onDrawBackground);
    PaintIndicatorGlyph(canvas, rect, kind);
}

// Differs from PaintIndicatorCell in having all four borders, whatever lies next to it, and in
// going through PaintHeaderBasic.
void Painter::PaintIndicatorCellEx(TcxCanvas* canvas, const TRect& rect, int kind, TColor bkColor,
                                   const TcxDrawBackgroundEvent& onDrawBackground) const {
    PaintHeaderBasic(canvas, rect, rect, 0, cxBordersAll, cxbsNormal, taLeftJustify, vaTop, false, false, "",
                     nullptr, clcxNone, bkColor, onDrawBackground);
    PaintIndicatorGlyph(canvas, rect, kind);
}

}  // namespace foundation
