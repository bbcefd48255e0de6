// The ultra-flat painter (kind lfUltraFlat): single-colour one-pixel
// frames, hot and pressed parts in the light mixes of the selection colour.
// It appends four colour operations to the painter interface.
#pragma once

#include "ui/foundation/painters/custom_painter.h"

namespace foundation {

// Answers the painter interface with sizes, colours and drawing for a flat look. The class has no
// fields and its methods are const, so one instance can serve many controls and what is drawn
// depends on the arguments and the current system colours. The metrics and the drawing methods
// belong together: a changed width has to be matched in the method that draws the frame. The
// UltraFlat colour methods at the end are virtual, so a derived look can recolour the frames
// without repeating the drawing.
class TcxUltraFlatLookAndFeelPainter
    : public platform::Derive<TcxUltraFlatLookAndFeelPainter, TcxCustomLookAndFeelPainter> {
public:
    // Returns the shared instance, which lives until the program ends; callers compare or use the
    // pointer and do not free it.
    static TcxLookAndFeelPainterClass Class();

    void PaintFooterFrame(TcxCanvas* canvas, const TRect& rect, TcxBorders sides) const override;
    // The caller supplies the arrow's rectangle separately; only the face and frame use rect.
    void PaintStepButtonFace(TcxCanvas* canvas, const TRect& rect, const TRect& arrowRect, bool isNext,
                             TcxButtonState state) const override;
    TcxPainterStyle PainterStyle() const override;
    TColor ContainerBorderColor() const override;
    int FrameWidth() const override;
    void PaintFrame(TcxCanvas* canvas, const TRect& rect) const override;
    void PaintSeparator(TcxCanvas* canvas, const TRect& rect, bool verticalLine) const override;
    // Depends on the state, so a layout made for a normal button has one pixel less per side than
    // one for a default button.
    int ButtonFrameWidth(TcxButtonState state) const override;
    // The common source of the face for buttons, step buttons, filter boxes and header sections.
    TColor ButtonFaceColor(TcxButtonState state) const override;
    TRect ButtonFocusBounds(TcxCanvas* canvas, const TRect& rect) const override;
    // Indexes start at 0, and the last button is buttonCount - 1. The result holds widths per
    // side, not a rectangle on the canvas.
    TRect ButtonGroupFrameWidths(int buttonCount, int buttonIndex) const override;
    int ButtonContentOffset() const override;
    int ButtonPressedShift() const override;
    // defaultColor is passed on for states without a colour of their own; clcxDefault asks for the
    // look's choice.
    TColor ButtonGlyphColor(TcxButtonState state, TColor defaultColor) const override;
    TcxButtonState ButtonGlyphState(TcxButtonState state) const override;
    // frameColor counts only in the normal and disabled states; the others use the highlight
    // colour between buttons.
    void PaintGroupedButton(TcxCanvas* canvas, const TRect& rect, TcxButtonState state, int buttonCount,
                            int buttonIndex, TColor frameColor) const override;
    void PaintButtonFrame(TcxCanvas* canvas, const TRect& rect, TcxButtonState state) const override;
    void PaintButtonGroupFrame(TcxCanvas* canvas, const TRect& rect, bool firstFlag, bool secondFlag) const override;
    // Takes the box out of the canvas's clip region as a side effect, so the caller can paint
    // around it afterwards.
    void PaintExpandBox(TcxCanvas* canvas, const TRect& rect, bool expanded, TColor color) const override;
    int ExpandBoxExtent() const override;
    bool ButtonHotTracks() const override;
    void PaintCheckFrame(TcxCanvas* canvas, const TRect& rect, TcxButtonState state) const override;
    // A default argument is taken from the static type of the call, so the nullptr here holds for
    // calls made through this class and should stay equal to that of the base.
    void PaintHeaderBasic(TcxCanvas* canvas, const TRect& bounds, const TRect& textBounds, TcxBorders neighbours,
                          TcxBorders sides, TcxButtonState state, TcxAlignmentHorz alignHorz,
                          TcxAlignmentVert alignVert, bool multiLine, bool endEllipsis, const std::string& text,
                          TFont* font, TColor textColor, TColor bkColor,
                          const TcxDrawBackgroundEvent& onDrawBackground = nullptr) const override;
    // neighbours is not used here; HeaderSidesFor is what turns it into sides.
    void PaintHeaderFrame(TcxCanvas* canvas, const TRect& rect, TcxBorders neighbours,
                          TcxBorders sides) const override;
    void PaintHeaderSectionFrame(TcxCanvas* canvas, const TRect& rect, TcxBorders sides,
                                 TcxButtonState state) const override;
    // bkColor holds only for states that do not bring their own face colour.
    void PaintHeaderSectionContent(TcxCanvas* canvas, const TRect& bounds, const TRect& textBounds,
                                   TcxButtonState state, TcxAlignmentHorz alignHorz, TcxAlignmentVert alignVert,
                                   bool multiLine, bool endEllipsis, const std::string& text, TFont* font,
                                   TColor textColor, TColor bkColor) const override;
    void PaintSortMark(TcxCanvas* canvas, const TRect& rect, bool ascending) const override;
    TcxBorders HeaderSidesFor(TcxBorders neighbours) const override;
    int HeaderFrameWidth() const override;
    // X is the width and Y the height of the box handed to the triangle drawing.
    TPoint SortMarkExtent() const override;
    TcxBorders LayoutViewSides() const override;
    int FooterFrameWidth() const override;
    int FooterCellFrameWidth() const override;
    int FooterCellSpacing() const override;
    // Draws two sides only, right and bottom, in the footer separator colour.
    void FooterOutline(TcxCanvas* canvas, const TRect& rect) const override;
    void PaintFooterCellFrame(TcxCanvas* canvas, const TRect& rect) const override;
    // The frame comes from UltraFlatBorderColor, the fill from ButtonFaceColor, so both change
    // with the state.
    void PaintFilterDropDownBox(TcxCanvas* canvas, const TRect& rect, TcxButtonState state,
                                bool filterActive) const override;
    TPoint FilterCloseBoxSize() const override;
    // side selects the one band to draw; the sides argument has no effect in this look.
    void PaintTabFrame(TcxCanvas* canvas, const TRect& rect, TcxBorders side, TcxBorders sides,
                       bool vertical) const override;
    void PaintTabsBase(TcxCanvas* canvas, const TRect& rect, TcxBorders sides, bool vertical) const override;
    // Same width for both directions. PaintTabFrame and PaintTabsBase both ask for it, so a new
    // width has to suit each.
    int TabFrameWidth(bool vertical) const override;
    // Draws one part per call; page areas become track, other parts become buttons.
    void PaintScrollBarPart(TcxCanvas* canvas, bool horizontal, const TRect& rect, TcxScrollBarPaintPart part,
                            TcxButtonState state) const override;
    void PaintStepNavigatorButton(TcxCanvas* canvas, const TRect& rect, TcxButtonState state) const override;
    void PaintSplitterFrame(TcxCanvas* canvas, const TRect& rect, const TcxStyleParams& viewParams,
                            bool horizontal) const override;
    // captionPosition has no effect; enabled only picks the frame colour.
    void PaintGroupBoxFrame(TcxCanvas* canvas, const TRect& rect, TcxBorders sides, int captionPosition,
                            bool enabled) const override;
    void PaintTrackBarTrackFrame(TcxCanvas* canvas, const TRect& rect) const override;
    // darkerEdge is accepted for the interface and not drawn.
    void PaintTrackBarThumbEdges(TcxCanvas* canvas, const std::vector<TPoint>& lightEdge,
                                 const std::vector<TPoint>& darkEdge,
                                 const std::vector<TPoint>& darkerEdge) const override;
    void PaintTrackBarThumbFrame(TcxCanvas* canvas, const TRect& rect) const override;
    TColor SplitterOuterColor(bool highlighted) const override;
    TSize SplitterExtent(bool horizontal) const override;
    void PaintPrintPreviewBackground(TcxCanvas* canvas, const TRect& rect) const override;

    // Used for the filter drop-down box in this class.
    virtual TColor UltraFlatBorderColor(TcxButtonState state) const;
    virtual TColor UltraFlatFrameColor() const;
    // Used where a frame needs more contrast: the far side of tabs and step buttons that are not
    // hot.
    virtual TColor UltraFlatDarkFrameColor() const;
    // Marks shared edges in a button group and one case of the group's own frame.
    virtual TColor UltraFlatHighlightColor() const;
};

}  // namespace foundation
