// The Office 11 painter (kind lfOffice11): the ultra-flat geometry in the
// colours of the Office 11 palette, gradient header faces with a hot
// underline, orange hot and pressed buttons and bitmap expand boxes. Where
// visual styles are available it borrows the native painter's scroll bars,
// group-box frames and step-navigator buttons.
#pragma once

#include "ui/foundation/painters/ultraflat_painter.h"

namespace foundation {

// Replaces the colours and many of the paint steps of the ultra-flat painter, and inherits the
// rest from it. Callers get the shared instance from Class() and pass canvas, rectangles and state
// with each call, as the class declares no data members. The paint methods ask the colour methods
// for their tones, so a descendant can recolour several parts by overriding one getter. The four
// virtual methods at the end are added by this class and supply the face and edge tones used for
// cells, headers and sort marks.
class TcxOffice11LookAndFeelPainter
    : public platform::Derive<TcxOffice11LookAndFeelPainter, TcxUltraFlatLookAndFeelPainter> {
public:
    // Returns the same pointer on each call. It refers to a static object, so callers must not
    // delete it.
    static TcxLookAndFeelPainterClass Class();

    TColor HotTextColor() const override;
    // The background colour argument is not used; the custom draw, when it
    // answers true, leaves the background alone.
    void PaintCellContent(TcxCanvas* canvas, const TRect& bounds, const TRect& textBounds, TcxButtonState state,
                          TcxAlignmentHorz alignHorz, TcxAlignmentVert alignVert, bool multiLine, bool endEllipsis,
                          const std::string& text, TFont* font, TColor textColor, TColor bkColor,
                          const TcxDrawBackgroundEvent& onDrawBackground = nullptr,
                          bool isFooter = false) const override;
    // The rect is filled completely, and arrowRect only places the arrow on top of it. isNext
    // picks both the arrow's direction and the side left without a border.
    void PaintStepButtonFace(TcxCanvas* canvas, const TRect& rect, const TRect& arrowRect, bool isNext,
                             TcxButtonState state) const override;
    TcxPainterStyle PainterStyle() const override;
    bool IsSmoothStyle() const override;
    TColor FilterPanelColor() const override;
    TColor FilterPanelTextColor() const override;
    TColor PanelColor() const override;
    // Takes the header text colour, so the two change together.
    TColor PanelTextColor() const override;
    TColor GroupByBoxColor() const override;
    TColor GroupByBoxTextColor() const override;
    TColor GroupRowColor() const override;
    TColor HeaderBackgroundColor() const override;
    TColor HeaderColor() const override;
    TColor FaceColor() const override;
    TColor CalendarSelectedDayColor() const override;
    TColor CalendarSelectedDayTextColor() const override;
    TColor ContainerBorderColor() const override;
    TColor SchedulerBackgroundColor() const override;
    TColor ReservedColor1() const override;
    // Returns ReservedColor1, so overriding that one changes both.
    TColor ReservedColor3() const override;
    TColor ReservedColor5() const override;
    // Returns SchedulerBackgroundColor and follows any override of it.
    TColor ReservedColor6() const override;
    void PaintFrame(TcxCanvas* canvas, const TRect& rect) const override;
    void PaintSeparator(TcxCanvas* canvas, const TRect& rect, bool verticalLine) const override;
    TColor ButtonFaceColor(TcxButtonState state) const override;
    // The default colour is ignored; the result depends on the state and on whether an Office 11
    // scheme is active.
    TColor ButtonGlyphColor(TcxButtonState state, TColor defaultColor) const override;
    void PaintButtonFrame(TcxCanvas* canvas, const TRect& rect, TcxButtonState state) const override;
    // The rect gives the position and the two corners to sample; the bitmap is drawn at its top
    // left and not fitted to the rect. What lies behind the box must already be painted, because
    // its pixels are blended into the corners. The colour is not used.
    void PaintExpandBox(TcxCanvas* canvas, const TRect& rect, bool expanded, TColor color) const override;
    bool ExpandBoxFirst() const override;
    void PaintSmallExpandBox(TcxCanvas* canvas, const TRect& rect, bool expanded, TColor frameColor,
                             TColor color) const override;
    // Must agree with the size of the expand bitmaps, whose last row and column are addressed as
    // 10.
    int ExpandBoxExtent() const override;
    int SmallExpandBoxExtent() const override;
    TColor CheckFaceColor(TcxButtonState state) const override;
    // The custom draw is never passed on, and the header is never the last.
    void PaintHeader(TcxCanvas* canvas, const TRect& bounds, const TRect& textBounds, TcxBorders neighbours,
                     TcxBorders sides, TcxButtonState state, TcxAlignmentHorz alignHorz, TcxAlignmentVert alignVert,
                     bool multiLine, bool endEllipsis, const std::string& text, TFont* font, TColor textColor,
                     TColor bkColor, const TcxDrawBackgroundEvent& onDrawBackground = nullptr, bool isLast = false,
                     bool isGroupByBox = false) const override;
    // A neighbour flag only has an effect when the same side is also in sides: neighbours bLeft
    // without sides bLeft draws nothing on the left.
    void PaintHeaderFrame(TcxCanvas* canvas, const TRect& rect, TcxBorders neighbours,
                          TcxBorders sides) const override;
    // The sort order has no effect here; a caller that wants a mark has to call PaintSortMark.
    void PaintHeaderSection(TcxCanvas* canvas, const TRect& bounds, const TRect& textBounds, TcxButtonState state,
                            TcxBorders sides, int sortOrder, TcxAlignmentHorz alignHorz, TcxAlignmentVert alignVert,
                            bool multiLine, bool endEllipsis, const std::string& text, TFont* font,
                            TColor textColor, TColor bkColor) const override;
    // Deliberately draws nothing, which keeps the inherited pressed effect from being applied to a
    // header that already shows its pressed face.
    void PaintHeaderPressed(TcxCanvas* canvas, const TRect& rect) const override;
    void PaintSortMark(TcxCanvas* canvas, const TRect& rect, bool ascending) const override;
    TcxBorders HeaderSidesFor(TcxBorders neighbours) const override;
    int HeaderFrameWidth() const override;
    bool HeaderHotTracks() const override;
    // Paints frame and face but no caption text; that is left to the caller.
    void PaintLayoutViewCaption(TcxCanvas* canvas, const TRect& rect, bool expanded,
                                TcxButtonState state) const override;
    TColor FooterSeparatorColor() const override;
    void PaintScrollBarPart(TcxCanvas* canvas, bool horizontal, const TRect& rect, TcxScrollBarPaintPart part,
                            TcxButtonState state) const override;
    void PaintSizeGripGlyph(TcxCanvas* canvas, const TRect& rect) const override;
    void PaintMonthCaption(TcxCanvas* canvas, const TRect& rect, const std::string& text, TcxBorders neighbours,
                           const TcxStyleParams& viewParams, int arrows, TcxBorders sides) const override;
    void PaintCalendarFrame(TcxCanvas* canvas, const TRect& rect) const override;
    void PaintStepNavigatorButton(TcxCanvas* canvas, const TRect& rect, TcxButtonState state) const override;
    // Returns the area left for the buttons, which is the whole rect, since no border is drawn.
    TRect PaintNavigatorBackground(TcxCanvas* canvas, const TRect& rect) const override;
    void PaintGroupBoxFrame(TcxCanvas* canvas, const TRect& rect, TcxBorders sides, int captionPosition,
                            bool enabled) const override;
    // Comes from the native painter when the themed button part is available, otherwise from the
    // base painter.
    TColor GroupBoxTextColor(bool enabled) const override;
    // withBorder is ignored. Passing clcxDefault as color1 asks for the parent's background, and
    // passing it as color2 asks for a flat fill with color1.
    void PaintGroupBoxBackground(TcxCanvas* canvas, platform::TControl* control, const TRect& rect, TColor color1,
                                 TColor color2, bool withBorder) const override;
    void PaintTrackBarTrackFrame(TcxCanvas* canvas, const TRect& rect) const override;
    // darkerEdge is accepted to match the inherited signature but not drawn.
    void PaintTrackBarThumbEdges(TcxCanvas* canvas, const std::vector<TPoint>& lightEdge,
                                 const std::vector<TPoint>& darkEdge,
                                 const std::vector<TPoint>& darkerEdge) const override;
    void PaintTrackBarThumbFrame(TcxCanvas* canvas, const TRect& rect) const override;
    // The same in both cases; highlighting a splitter only changes SplitterOuterColor.
    TColor SplitterInnerColor(bool highlighted) const override;
    TColor SplitterOuterColor(bool highlighted) const override;
    TSize SplitterExtent(bool horizontal) const override;
    void PaintLayoutControlBackground(TcxCanvas* canvas, const TRect& rect) const override;
    TColor UltraFlatBorderColor(TcxButtonState state) const override;
    TColor UltraFlatFrameColor() const override;
    TColor UltraFlatDarkFrameColor() const override;
    TColor UltraFlatHighlightColor() const override;

    // The dark end of the face gradient, also the top colour of a pressed cell.
    virtual TColor Office11FaceDarkColor() const;
    // Besides header edges and sort marks, this is the footer separator and the normal ultra-flat
    // border, so an override reaches those too.
    virtual TColor Office11EdgeDarkColor() const;
    virtual TColor Office11EdgeLightColor() const;
    // The face of normal cells and the result of HeaderColor.
    virtual TColor Office11FaceColor() const;
};

}  // namespace foundation
