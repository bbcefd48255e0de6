// The native-theme painter: draws with the visual styles of the installed
// theme, one class, part and state per operation; where the class does not
// open it draws as the standard painter or the base does. Radio buttons,
// their extent, the size-grip extent, close boxes and the navigator
// background have no such fallback: they draw nothing (or answer a zero
// size) when their class does not open.
#pragma once

#include "platform/user/theme.h"
#include "ui/foundation/painters/standard_painter.h"

namespace foundation {

// The class declares no fields and its instance methods are const, so a drawing call leaves
// nothing behind in the painter for a later one: canvas, rectangle, state and colours arrive as
// arguments on every call. Except for Class and PaintThemeText, the methods are marked override,
// so a signature changed in the base stops compiling here instead of quietly becoming a separate
// method. Default arguments are not covered by that check. C++ takes them from the static type of
// the caller's pointer, so a call through a base pointer uses the base's defaults, and the two
// sets have to be kept equal.
class TcxWinXPLookAndFeelPainter
    : public platform::Derive<TcxWinXPLookAndFeelPainter, TcxStandardLookAndFeelPainter> {
public:
    // Static, so the painter class can be named without an instance; what comes back is a class
    // reference, not a painter object.
    static TcxLookAndFeelPainterClass Class();

    // Two rectangles of the same type follow each other, the button first and its arrow second;
    // the compiler accepts them swapped.
    void PaintStepButtonFace(TcxCanvas* canvas, const TRect& rect, const TRect& arrowRect, bool isNext,
                             TcxButtonState state) const override;
    TcxPainterStyle PainterStyle() const override;
    bool IsSmoothStyle() const override;
    TColor ContainerBorderColor() const override;
    TColor SchedulerContentColor() const override;
    void PaintArrowButton(TcxCanvas* canvas, const TRect& rect, TcxButtonState state, TcxArrowPointing pointing,
                          bool fullButton) const override;
    void PaintButtonFace(TcxCanvas* canvas, const TRect& rect, TcxButtonState state) const override;
    int FrameWidth() const override;
    void PaintFrame(TcxCanvas* canvas, const TRect& rect) const override;
    void PaintSeparator(TcxCanvas* canvas, const TRect& rect, bool verticalLine) const override;
    // The result depends on the button's place in its group as well as on rect, so count and index
    // must describe the same group that is passed to ButtonGroupFrameWidths.
    TRect GroupButtonDisplayRect(const TRect& rect, int buttonCount, int buttonIndex) const override;
    int ButtonFrameWidth(TcxButtonState state) const override;
    TColor ButtonFaceColor(TcxButtonState state) const override;
    TRect ButtonFocusBounds(TcxCanvas* canvas, const TRect& rect) const override;
    // Gives four values in a TRect for one button of a group, where ButtonFrameWidth gives a
    // single number chosen by state. The result is not a position on the canvas.
    TRect ButtonGroupFrameWidths(int buttonCount, int buttonIndex) const override;
    TColor ButtonGlyphColor(TcxButtonState state, TColor defaultColor) const override;
    int ButtonContentOffset() const override;
    int ButtonPressedShift() const override;
    // The optional arguments are positional: to ask for word wrap a caller must also spell out
    // withFrame and both colours, for example true, clcxDefault, clcxDefault, true.
    void PaintButton(TcxCanvas* canvas, const TRect& rect, const std::string& caption, TcxButtonState state,
                     bool withFrame = true, TColor color = clcxDefault, TColor textColor = clcxDefault,
                     bool wordWrap = false, int buttonKind = 0) const override;
    // No button state is passed, so hot or pressed looks cannot be requested here;
    // PaintGroupExpandButton is the variant that takes a state.
    void PaintExpandBox(TcxCanvas* canvas, const TRect& rect, bool expanded, TColor color) const override;
    bool ExpandBoxFirst() const override;
    void PaintGroupExpandButton(TcxCanvas* canvas, const TRect& rect, bool expanded,
                                TcxButtonState state) const override;
    // Unlike PaintExpandBox this takes two colours, the frame's before the other one. Both are
    // TColor, so their order is not checked.
    void PaintSmallExpandBox(TcxCanvas* canvas, const TRect& rect, bool expanded, TColor frameColor,
                             TColor color) const override;
    int ExpandBoxExtent() const override;
    int GroupExpandButtonExtent() const override;
    bool ButtonHotTracks() const override;
    // Rectangle and point must be in the same coordinate space. There is no canvas argument
    // through which an origin could be taken into account.
    bool PointInGroupExpandButton(const TRect& rect, const TPoint& point) const override;
    int SmallExpandBoxExtent() const override;
    int CheckFrameWidth() const override;
    TSize CheckSize() const override;
    // Mark and frame are separate operations. Whether the box is checked is known only to this
    // one, since PaintCheckFrame receives just the button state.
    void PaintCheckMark(TcxCanvas* canvas, const TRect& rect, TcxButtonState state, bool checked,
                        TColor markColor) const override;
    void PaintCheckFrame(TcxCanvas* canvas, const TRect& rect, TcxButtonState state) const override;
    // Takes a position but no size, so a caller cannot scale the button and has to reserve room
    // from RadioButtonExtent.
    void PaintRadioButton(TcxCanvas* canvas, int x, int y, TcxButtonState state, bool checked, bool emphasised,
                          TColor bkColor, bool emphasisedWhenEnabled = false) const override;
    // Layout code must cope with a zero size here, which is the answer when the theme class does
    // not open.
    TSize RadioButtonExtent() const override;
    // Both neighbours and sides are TcxBorders and stand next to each other, so a swapped pair
    // compiles. To set isLast or isGroupByBox a caller must also give onDrawBackground, if only as
    // nullptr.
    void PaintHeader(TcxCanvas* canvas, const TRect& bounds, const TRect& textBounds, TcxBorders neighbours,
                     TcxBorders sides, TcxButtonState state, TcxAlignmentHorz alignHorz, TcxAlignmentVert alignVert,
                     bool multiLine, bool endEllipsis, const std::string& text, TFont* font, TColor textColor,
                     TColor bkColor, const TcxDrawBackgroundEvent& onDrawBackground = nullptr, bool isLast = false,
                     bool isGroupByBox = false) const override;
    void PaintHeaderPressed(TcxCanvas* canvas, const TRect& rect) const override;
    // Here sides comes after the state, and there is neither a neighbours set nor a background
    // callback, so an argument list written for PaintHeader does not carry over.
    void PaintHeaderSection(TcxCanvas* canvas, const TRect& bounds, const TRect& textBounds, TcxButtonState state,
                            TcxBorders sides, int sortOrder, TcxAlignmentHorz alignHorz, TcxAlignmentVert alignVert,
                            bool multiLine, bool endEllipsis, const std::string& text, TFont* font,
                            TColor textColor, TColor bkColor) const override;
    // The direction is a bool, while PaintHeaderSection takes an int sortOrder. Passing that int
    // straight in would convert every non-zero value to true, so 1 and 2 would look the same;
    // compare it first.
    void PaintSortMark(TcxCanvas* canvas, const TRect& rect, bool ascending) const override;
    int HeaderFrameWidth() const override;
    int HeaderSectionFrameWidth(TcxButtonState state) const override;
    TRect HeaderSectionInnerBounds(const TRect& bounds, TcxButtonState state) const override;
    bool HeaderHotTracks() const override;
    // The extent is carried in a TPoint, as with the two filter box sizes, while CheckSize uses
    // TSize. An override must keep the base's return type, so this cannot be changed here alone.
    TPoint SortMarkExtent() const override;
    void PaintLayoutViewCaption(TcxCanvas* canvas, const TRect& rect, bool expanded,
                                TcxButtonState state) const override;
    int FooterFrameWidth() const override;
    int FooterCellFrameWidth() const override;
    int FooterCellSpacing() const override;
    bool FooterCellsFirst() const override;
    void PaintFooterCell(TcxCanvas* canvas, const TRect& bounds, TcxAlignmentHorz alignHorz,
                         TcxAlignmentVert alignVert, bool multiLine, const std::string& text, TFont* font,
                         TColor textColor, TColor bkColor,
                         const TcxDrawBackgroundEvent& onDrawBackground = nullptr) const override;
    void FooterOutline(TcxCanvas* canvas, const TRect& rect) const override;
    void PaintFilterCloseBox(TcxCanvas* canvas, const TRect& rect, TcxButtonState state) const override;
    void PaintFilterDropDownBox(TcxCanvas* canvas, const TRect& rect, TcxButtonState state,
                                bool filterActive) const override;
    TPoint FilterActivateBoxSize() const override;
    TPoint FilterCloseBoxSize() const override;
    void PaintTab(TcxCanvas* canvas, const TRect& rect, TcxBorders sides, const std::string& text,
                  TcxButtonState state, bool vertical, TFont* font, TColor textColor, TColor bkColor,
                  bool showPrefix = false) const override;
    // The parameters side and sides differ by one letter and share a type. Keep their order when
    // forwarding, because the compiler cannot tell them apart.
    void PaintTabFrame(TcxCanvas* canvas, const TRect& rect, TcxBorders side, TcxBorders sides,
                       bool vertical) const override;
    void PaintTabsBase(TcxCanvas* canvas, const TRect& rect, TcxBorders sides, bool vertical) const override;
    // The answer is given per orientation, as with TabsHotTrack and TabFrameWidth, so a result
    // obtained for horizontal tabs should not be reused for vertical ones.
    bool PaintsTabs(bool vertical) const override;
    bool TabsHotTrack(bool vertical) const override;
    int TabFrameWidth(bool vertical) const override;
    void PaintIndicatorCell(TcxCanvas* canvas, const TRect& rect, int kind, TColor bkColor,
                            const TcxDrawBackgroundEvent& onDrawBackground = nullptr) const override;
    // The flag has the opposite sense to the one in PaintScrollBarPart. For a horizontal bar pass
    // false here and true there.
    int ThumbMinimum(bool vertical) const override;
    // Draws the one part named by the argument, so a whole scroll bar takes several calls, each
    // with its own rectangle and state.
    void PaintScrollBarPart(TcxCanvas* canvas, bool horizontal, const TRect& rect, TcxScrollBarPaintPart part,
                            TcxButtonState state) const override;
    void PaintSizeGripGlyph(TcxCanvas* canvas, const TRect& rect) const override;
    // Can be a zero size, so callers should not divide by it or assume that a grip takes up room.
    TSize SizeGripExtent() const override;
    // The condition comes as three separate flags instead of a TcxButtonState, so combinations
    // such as hot and disabled together can be passed and the implementation has to settle which
    // one wins.
    void PaintCloseBox(TcxCanvas* canvas, const TRect& rect, bool hot, bool pressed, bool disabled,
                       TColor frameColor, bool ignored = false) const override;
    // The two border sets are split up here: neighbours stands before the view parameters and
    // sides comes last, unlike PaintHeader, where they are adjacent.
    void PaintMonthCaption(TcxCanvas* canvas, const TRect& rect, const std::string& text, TcxBorders neighbours,
                           const TcxStyleParams& viewParams, int arrows, TcxBorders sides) const override;
    void PaintProgressStrip(TcxCanvas* canvas, const TRect& rect, const TRect& chunkRect,
                            const TcxStyleParams& viewParams, bool transparent) const override;
    // Takes no arguments, so the insets cannot vary with the size of a particular strip.
    TRect ProgressStripInsets() const override;
    void PaintStepNavigatorButton(TcxCanvas* canvas, const TRect& rect, TcxButtonState state) const override;
    void PaintSplitterFrame(TcxCanvas* canvas, const TRect& rect, const TcxStyleParams& viewParams,
                            bool horizontal) const override;
    // Unlike the other paint operations this one returns a rectangle, and it does so even when
    // nothing is drawn, so the fallback path needs a defined result too.
    TRect PaintNavigatorBackground(TcxCanvas* canvas, const TRect& rect) const override;
    void PaintGroupBoxFrame(TcxCanvas* canvas, const TRect& rect, TcxBorders sides, int captionPosition,
                            bool enabled) const override;
    TColor GroupBoxTextColor(bool enabled) const override;
    void PaintGroupBoxBackground(TcxCanvas* canvas, platform::TControl* control, const TRect& rect, TColor color1,
                                 TColor color2, bool withBorder) const override;
    TRect TrackBarThumbRect(TcxCanvas* canvas, const TRect& rect, bool horizontal, int ticks) const override;
    // `value1` tells the orientation: non-zero for a horizontal track.
    void PaintTrackBarTrack(TcxCanvas* canvas, const TRect& rect, int value1, int value2, int value3, int value4,
                            TColor color, const TRect& selection = TRect{}) const override;
    // Orientation is a bool here but the int value1 in PaintTrackBarTrack. Passing the same bool
    // to both works, since true converts to 1, which is non-zero and so means horizontal.
    void PaintTrackBarThumb(TcxCanvas* canvas, const TRect& rect, TcxButtonState state, bool horizontal, int shape,
                            TColor color) const override;
    void PaintSplitter(TcxCanvas* canvas, const TRect& rect, bool highlighted, bool hot,
                       bool horizontal) const override;

    // The text in the theme's part and state: the font and colour are set
    // first, and a multi-line text is aligned vertically by the canvas.
    virtual void PaintThemeText(TcxCanvas* canvas, platform::HTHEME theme, int part, int state, const TRect& rect,
                                const std::string& text, TFont* font, TColor textColor, TcxAlignmentHorz alignHorz,
                                TcxAlignmentVert alignVert, bool multiLine, bool endEllipsis,
                                bool showPrefix = false) const;
};

}  // namespace foundation
