// The skinned look-and-feel painters: the painter of any registered skin,
// which reaches its lookup table through the painter registry, and the
// painter of the built-in skin. Every operation draws or answers from the
// table and falls back to the Office 11 painter where the skin has nothing.
#pragma once

#include <string>

#include "ui/foundation/painters/office11_painter.h"

namespace skins {

// Declares two painters that answer the look-and-feel interface from a skin's lookup table. The
// first finds its table through the virtual SkinInfo, and the second replaces that one step and
// its unit name while inheriting the rest. Callers obtain the shared constant instance from Class
// and call its virtual operations; the colour queries read the table and turn to the inherited
// painter for what the skin lacks. The table type appears here only behind a pointer, so this
// forward declaration is enough.
class TdxSkinLookAndFeelPainterInfo;

// Declares no data members, and its operations are const, so one shared instance can serve many
// controls. Anything that varies with the skin belongs in the table that SkinInfo returns, not in
// a field here.
class TdxSkinLookAndFeelPainter
    : public platform::Derive<TdxSkinLookAndFeelPainter, foundation::TcxOffice11LookAndFeelPainter> {
public:
    using TColor = platform::TColor;
    using TRect = platform::TRect;
    using TSize = platform::TSize;
    using TPoint = platform::TPoint;
    using TcxCanvas = foundation::TcxCanvas;
    using TcxButtonState = foundation::TcxButtonState;
    using TcxBorders = foundation::TcxBorders;
    using TcxAlignmentHorz = foundation::TcxAlignmentHorz;
    using TcxAlignmentVert = foundation::TcxAlignmentVert;
    using TcxDrawBackgroundEvent = foundation::TcxDrawBackgroundEvent;
    using TcxStyleParams = foundation::TcxStyleParams;

    // Static, so it is chosen by the class named in the call, not by the object: call it on the
    // painter class whose instance is wanted.
    static foundation::TcxLookAndFeelPainterClass Class();

    // The lookup table registered for this painter class; null when the
    // class is not registered.
    virtual TdxSkinLookAndFeelPainterInfo* SkinInfo() const;
    // Introduced here rather than inherited as an override; the built-in skin's painter returns a
    // different fixed name.
    virtual std::string UnitName() const { return "dxSkinsLookAndFeelPainter"; }

    // Colours.
    TColor ContentColor() const override;
    // Without an assigned entry this goes to the inherited even colour; it does not try the skin's
    // plain content colour itself.
    TColor ContentEvenColor() const override;
    TColor ContentOddColor() const override;
    // Independent of the background entries, so a skin that sets a dark content background should
    // set this too, or the text colour comes from the inherited painter.
    TColor ContentTextColor() const override;
    // Kinds: 0 normal, 1 disabled, 2 inactive, 3 read-only.
    TColor EditorBackgroundColorOfKind(int kind) const override;
    // Resolved separately from the background of the same kind. An inactive editor (2) can have
    // its own background and still borrow the normal editor's text colour.
    TColor EditorTextColorOfKind(int kind) const override;
    // Reads the same table entry as ContentColor, so changing that entry moves both; they differ
    // only in the inherited colour used when it is unassigned.
    TColor BackgroundColor() const override;
    TColor HyperLinkTextColor() const override;
    // Forwards to HyperLinkTextColor through a virtual call, so a subclass that overrides that one
    // changes both.
    TColor LinkTextColor() const override;
    // Comes from the form content element, not from a colour entry. An element whose colour is
    // clDefault counts as having none, and the inherited colour is used.
    TColor FormContentColor() const override;
    // An existing entry wins even if its value is not an assigned colour, and the same holds for
    // the selection text. A table meant to leave selection to the inherited painter must leave the
    // entry null.
    TColor SelectionColor() const override;
    TColor SelectionTextColor() const override;
    // The flag picks between two table entries and is also passed on to the inherited painter, so
    // the fallback matches the requested state.
    TColor ContainerFrameColor(bool highlighted) const override;
    TColor LayoutControlColor() const override;
    // Valid kinds are 0 to 27, one table entry for each. Another value, or a kind with no assigned
    // colour, is handed to the inherited painter unchanged.
    TColor CalculatorButtonTextColor(int buttonKind) const override;
    // The calculator's background.
    TColor ReservedColor17() const override;
    // With a skinned button present, the result is the skin's and `defaultColor` is ignored. It
    // takes effect only through the inherited painter, when the table or the button element is
    // absent.
    TColor ButtonGlyphColor(TcxButtonState state, TColor defaultColor) const override;
    // Takes the text colour of the editor button element, not of the common button, so the two can
    // be skinned apart.
    TColor EditButtonFontColor() const override;
    // Filled and empty parts of the bar have separate entries, so text crossing the edge of the
    // chunk can be drawn in two colours. A missing one falls back on its own, without borrowing
    // the other.
    TColor ProgressTextColorFor(bool overChunk) const override;

    // Borders, window content, buttons.
    void PaintFrame(TcxCanvas* canvas, const TRect& rect) const override;
    void PaintWindowBackground(TcxCanvas* canvas, const TRect& rect) const override;
    void PaintLayoutControlBackground(TcxCanvas* canvas, const TRect& rect) const override;
    int ButtonFrameWidth(TcxButtonState state) const override;
    // Default arguments of a virtual method are taken from the static type at the call, not from
    // the object. Keep these equal to the base class's defaults, or the same button would be drawn
    // differently through a base pointer.
    void PaintButton(TcxCanvas* canvas, const TRect& rect, const std::string& caption, TcxButtonState state,
                     bool withFrame = true, TColor color = foundation::clcxDefault,
                     TColor textColor = foundation::clcxDefault, bool wordWrap = false,
                     int buttonKind = 0) const override;
    TRect ButtonGroupFrameWidths(int buttonCount, int buttonIndex) const override;
    void PaintGroupedButton(TcxCanvas* canvas, const TRect& rect, TcxButtonState state, int buttonCount,
                            int buttonIndex, TColor frameColor) const override;
    void PaintButtonGroupFrame(TcxCanvas* canvas, const TRect& rect, bool firstFlag, bool secondFlag) const override;
    void PaintNavigatorGlyph(TcxCanvas* canvas, platform::TCustomImageList* images, int imageIndex,
                             const TRect& rect, bool enabled, bool userGlyphs) const override;
    TSize NavigatorGlyphExtent() const override;
    // Kinds: 0 close, 1 drop-down, 2 plain, 3 ellipsis, 4 to 7 spin up, down,
    // left, right; position 0 is the editor's left side.
    void PaintEditButton(TcxCanvas* canvas, const TRect& rect, int buttonKind, TcxButtonState state,
                         int position) const override;
    TSize EditButtonExtent() const override;
    int EditButtonContentOffset() const override;

    // Check boxes, radio buttons, expand boxes.
    void PaintCheckBox(TcxCanvas* canvas, const TRect& rect, TcxButtonState state,
                       foundation::TcxCheckBoxState checkState) const override;
    TSize CheckSize() const override;
    void PaintRadioButton(TcxCanvas* canvas, int x, int y, TcxButtonState state, bool checked, bool emphasised,
                          TColor bkColor, bool emphasisedWhenEnabled = false) const override;
    TSize RadioButtonExtent() const override;
    void PaintExpandBox(TcxCanvas* canvas, const TRect& rect, bool expanded, TColor color) const override;
    void PaintSmallExpandBox(TcxCanvas* canvas, const TRect& rect, bool expanded, TColor frameColor,
                             TColor color) const override;
    int ExpandBoxExtent() const override;

    // Scroll bars, size grip, splitters, lines.
    void PaintScrollBarPart(TcxCanvas* canvas, bool horizontal, const TRect& rect, foundation::TcxScrollBarPaintPart part,
                            TcxButtonState state) const override;
    void PaintScrollBarBackground(TcxCanvas* canvas, const TRect& rect, bool horizontal) const override;
    int ThumbMinimum(bool vertical) const override;
    TSize SizeGripExtent() const override;
    // The default corner is likewise fixed by the type the caller uses, so it has to agree with
    // the base declaration.
    void PaintSizeGrip(TcxCanvas* canvas, const TRect& rect, TColor bkColor, int corner = 0) const override;
    void PaintSplitter(TcxCanvas* canvas, const TRect& rect, bool highlighted, bool hot,
                       bool horizontal) const override;
    TSize SplitterExtent(bool horizontal) const override;
    void PaintLabelLine(TcxCanvas* canvas, const TRect& rect, TColor shadowColor, TColor highlightColor,
                        bool vertical) const override;
    int LabelLineHeight() const override;
    void PaintSeparator(TcxCanvas* canvas, const TRect& rect, bool verticalLine) const override;

    // Progress and track bars.
    void PaintProgressFrame(TcxCanvas* canvas, const TRect& rect, bool vertical) const override;
    void PaintProgressChunk(TcxCanvas* canvas, const TRect& rect, bool vertical) const override;
    TRect ProgressFrameWidths(bool vertical) const override;
    void PaintProgressStrip(TcxCanvas* canvas, const TRect& rect, const TRect& chunkRect,
                            const TcxStyleParams& viewParams, bool transparent) const override;
    // value1: the track (0 vertical, 1 horizontal); value2: 1 for the track's
    // first image, 0 for its third; value3 non-zero: the selected range is
    // drawn with the image after; value4 is not used.
    void PaintTrackBarTrack(TcxCanvas* canvas, const TRect& rect, int value1, int value2, int value3, int value4,
                            TColor color, const TRect& selection = TRect{}) const override;
    void PaintTrackBarThumb(TcxCanvas* canvas, const TRect& rect, TcxButtonState state, bool horizontal, int shape,
                            TColor color) const override;
    TSize TrackBarThumbExtent(bool horizontal) const override;
    int TrackBarTrackWidth() const override;

    // Headers.
    TColor HeaderColor() const override;
    // Returns the header element's text colour without testing whether it is assigned; the
    // inherited colour is used only when the element or the table is absent.
    TColor HeaderTextColor() const override;
    // Comes from a colour entry rather than from the header element, so a skin may supply it even
    // when it has no header element.
    TColor HeaderBackgroundColor() const override;
    TColor HeaderBackgroundTextColor() const override;
    // The special header ("HeaderSpecial") is the group-by box's.
    void PaintHeader(TcxCanvas* canvas, const TRect& bounds, const TRect& textBounds, TcxBorders neighbours,
                     TcxBorders sides, TcxButtonState state, TcxAlignmentHorz alignHorz, TcxAlignmentVert alignVert,
                     bool multiLine, bool endEllipsis, const std::string& text, TFont* font, TColor textColor,
                     TColor bkColor, const TcxDrawBackgroundEvent& onDrawBackground = nullptr, bool isLast = false,
                     bool isGroupByBox = false) const override;
    // Takes neither the last-header nor the group-by-box flag that PaintHeader has. The default
    // callback is a temporary that lives only for the call, so an implementation must not keep a
    // reference to it.
    void PaintHeaderBasic(TcxCanvas* canvas, const TRect& bounds, const TRect& textBounds, TcxBorders neighbours,
                          TcxBorders sides, TcxButtonState state, TcxAlignmentHorz alignHorz,
                          TcxAlignmentVert alignVert, bool multiLine, bool endEllipsis, const std::string& text,
                          TFont* font, TColor textColor, TColor bkColor,
                          const TcxDrawBackgroundEvent& onDrawBackground = nullptr) const override;
    TcxBorders HeaderSidesFor(TcxBorders neighbours) const override;
    void PaintHeaderAreaBackground(TcxCanvas* canvas, const TRect& rect) const override;
    bool IsHeaderOpaque() const override;
    // A fixed answer that does not consult the table, so it also holds while the painter has no
    // skin and its colours come from the inherited painter.
    bool PaintsOpaqueBackgrounds() const override { return false; }
    void PaintHeaderSeparator(TcxCanvas* canvas, const TRect& bounds, int indent, TColor color,
                              const TcxStyleParams& viewParams) const override;

    // Grid colours and parts.
    TColor GridLineColor() const override;
    // Reads the same element as GridFixedLineColor. The two can differ only when that element or
    // the table is absent, as each then calls its own inherited version.
    TColor FixedLineColor() const override;
    TColor GridFixedLineColor() const override;
    TColor FilterPanelTextColor() const override;
    // Uses the group panel element's text colour as it stands, whereas PartShadowTextColor takes
    // the same value only if it is assigned.
    TColor GroupByBoxTextColor() const override;
    // Derived from the group panel element's own colour, so it follows the group-by box's skin
    // rather than an entry of its own.
    TColor PartShadowColor() const override;
    TColor PartShadowTextColor() const override;
    // Reads the group row element, while Office11GroupRowColor reads a separate colour entry; a
    // skin that restyles group rows has to set both to keep them alike.
    TColor GroupRowColor() const override;
    TColor GroupRowTextColor() const override;
    // The skin has one colour for both cases, so `hasData` makes a difference only when the entry
    // is missing and the inherited painter answers.
    TColor Office11GroupRowColor(bool hasData) const override;
    TColor Office11GroupRowSeparatorColor() const override;
    TColor Office11GroupRowTextColor() const override;
    TColor CardSeparatorColor() const override;
    // The category and row header colours belong to the vertical grid's part of the table and are
    // unaffected by changes to the ordinary grid's elements.
    TColor CategoryColor() const override;
    TColor CategoryTextColor() const override;
    TColor RowHeaderColor() const override;
    TColor RowHeaderTextColor() const override;
    // Has its own element in the vertical grid's part of the table, so it does not follow
    // GridLineColor.
    TColor VGridLineColor() const override;
    TColor BandBorderColor() const override;

    // Footer.
    TColor FooterSeparatorColor() const override;
    void PaintFooterFrame(TcxCanvas* canvas, const TRect& rect, TcxBorders sides) const override;
    void FooterOutline(TcxCanvas* canvas, const TRect& rect) const override;
    void PaintFooterBackground(TcxCanvas* canvas, const TRect& rect, const TcxStyleParams& viewParams) const override;
    void PaintFooterCell(TcxCanvas* canvas, const TRect& bounds, TcxAlignmentHorz alignHorz,
                         TcxAlignmentVert alignVert, bool multiLine, const std::string& text, TFont* font,
                         TColor textColor, TColor bkColor,
                         const TcxDrawBackgroundEvent& onDrawBackground = nullptr) const override;
    void PaintFooterCellFrame(TcxCanvas* canvas, const TRect& rect) const override;
    int FooterCellFrameWidth() const override;
    bool FooterCellsFirst() const override;

    // Group-by box, filter panel, indicator.
    void PaintGroupByBox(TcxCanvas* canvas, const TRect& rect, bool transparent, TColor color,
                         TBitmap* bitmap) const override;
    void PaintFilterPanel(TcxCanvas* canvas, const TRect& rect, bool transparent, TColor color,
                          TBitmap* bitmap) const override;
    void PaintFilterDropDownBox(TcxCanvas* canvas, const TRect& rect, TcxButtonState state,
                                bool filterActive) const override;
    void PaintFilterCloseBox(TcxCanvas* canvas, const TRect& rect, TcxButtonState state) const override;
    TPoint FilterCloseBoxSize() const override;
    void PaintIndicatorGlyph(TcxCanvas* canvas, const TRect& rect, int kind) const override;
    void PaintIndicatorCustomizeMark(TcxCanvas* canvas, const TRect& rect, TColor color) const override;
    void PaintIndicatorCell(TcxCanvas* canvas, const TRect& rect, int kind, TColor bkColor,
                            const TcxDrawBackgroundEvent& onDrawBackground = nullptr) const override;
    void PaintIndicatorCellEx(TcxCanvas* canvas, const TRect& rect, int kind, TColor bkColor,
                              const TcxDrawBackgroundEvent& onDrawBackground = nullptr) const override;

    // Layout view.
    void PaintLayoutViewItem(TcxCanvas* canvas, const TRect& rect, TcxButtonState state,
                             TcxBorders sides) const override;
    void PaintLayoutViewExpandButton(TcxCanvas* canvas, const TRect& rect, TcxButtonState state,
                                     bool expanded) const override;
    void PaintLayoutViewRecordCaption(TcxCanvas* canvas, const TRect& rect, int state, int position) const override;
    void PaintLayoutViewRecord(TcxCanvas* canvas, const TRect& rect, int position) const override;
    TRect LayoutViewPadding(int kind) const override;
    TRect LayoutViewSpacing(int kind) const override;

    // Group boxes and panels; caption positions 0 top, 1 bottom, 2 left,
    // 3 right, 4 none.
    void PaintGroupBoxContent(TcxCanvas* canvas, const TRect& rect, TcxBorders sides,
                              int captionPosition) const override;
    void PaintGroupBoxFrame(TcxCanvas* canvas, const TRect& rect, TcxBorders sides, int captionPosition,
                            bool enabled) const override;
    void PaintGroupBoxCaption(TcxCanvas* canvas, const TRect& rect, int captionPosition) const override;
    void PaintGroupBoxClient(TcxCanvas* canvas, const TRect& rect) const override;
    void PaintPanelBorders(TcxCanvas* canvas, const TRect& rect) const override;
    void PaintPanelBackground(TcxCanvas* canvas, const TRect& rect, bool withBorders) const override;
    // The skin's panel, as `PaintPanelBackground`; the colours are not used.
    void PaintGroupBoxBackground(TcxCanvas* canvas, platform::TControl* control, const TRect& rect, TColor color1,
                                 TColor color2, bool withBorder) const override;
    // Turned a quarter counter-clockwise pointing left, clockwise pointing
    // right.
    void PaintGroupBoxExpandButton(TcxCanvas* canvas, const TRect& rect, TcxButtonState state, bool expanded,
                                   foundation::TcxArrowPointing pointing) const override;
    TRect GroupBoxFrameWidths(bool hasCaption, int captionPosition) const override;
    TColor GroupBoxTextColor(bool enabled) const override;
    // Without a caption (position 4), the group box's text colour.
    TColor GroupBoxCaptionTextColor(bool enabled, int captionPosition) const override;
    bool IsGroupBoxTransparent(bool caption, int captionPosition) const override;

    // Calendar and clock.
    TColor CalendarDayColor() const override;
    // The calendar text colours are looked up one by one and need an assigned entry. A missing
    // holiday or inactive colour goes to the inherited painter, not to this day colour.
    TColor CalendarDayTextColor() const override;
    TColor CalendarHolidayTextColor() const override;
    TColor CalendarInactiveDayTextColor() const override;
    // Fetched separately from the selected day's text colour. A skin that assigns only one of the
    // pair gets the other from the inherited painter, so set both to be sure of contrast.
    TColor CalendarSelectedDayColor() const override;
    TColor CalendarSelectedDayTextColor() const override;
    TColor CalendarSeparatorColor() const override;
    TColor CalendarTodayFrameColor() const override;
    TColor CalendarTodayTextColor() const override;
    void PaintMonthCaption(TcxCanvas* canvas, const TRect& rect, const std::string& text, TcxBorders neighbours,
                           const TcxStyleParams& viewParams, int arrows, TcxBorders sides) const override;
    void PaintClock(TcxCanvas* canvas, const TRect& rect, platform::TDateTime time, TColor bkColor) const override;

    // Scheduler.
    TColor SchedulerContentColor() const override;
    // Shares its entry with SchedulerContentColor and ContentColor. The scheduler pair accepts the
    // entry as soon as it exists, while ContentColor also requires it to be assigned.
    TColor SchedulerBackgroundColor() const override;
    // The scheduler's border.
    TColor ContainerBorderColor() const override;
    // Has an entry of its own in the scheduler's part of the table; any existing entry is
    // accepted, whatever its value.
    TColor SchedulerNavigatorColor() const override;
    // Needs both a ruler element and an assigned colour on it. The ruler's text colour is tested
    // separately, so one may come from the skin and the other from the inherited painter.
    TColor TimeRulerColor() const override;
    TColor TimeRulerTextColor() const override;
    // Taken from the appointment element without testing the value, so the skin's appointment has
    // to carry a readable text colour.
    TColor EventTextColor() const override;
    // Forwards to EventTextColor, so selecting an event does not change its text colour. A skin
    // that needs a distinct one has no entry to set for it here.
    TColor EventSelectionTextColor() const override;
    // The header element's text colour is used only when assigned; an element without one leaves
    // the choice to the inherited painter.
    TColor TimeGridHeaderTextColor() const override;
    void PaintStepNavigatorButton(TcxCanvas* canvas, const TRect& rect, TcxButtonState state) const override;
    void PaintStepButtonFace(TcxCanvas* canvas, const TRect& rect, const TRect& arrowRect, bool isNext,
                             TcxButtonState state) const override;
    // Reports through its three reference parameters and returns nothing, so the caller has to
    // supply a variable for each.
    void StepButtonMetrics(bool isNext, TRect& frameWidths, bool& hasText, TSize& arrowSize) const override;
    TColor StepButtonTextColor(bool isNext, TcxButtonState state, TColor defaultColor) const override;
    // The bounds are input only; the places for text and arrow come back through the last two
    // parameters.
    void LayoutStepButton(bool isNext, bool hasText, int minHeight, int maxHeight, const TRect& bounds,
                          TRect& textRect, TRect& arrowRect) const override;
    TRect ProgressStripInsets() const override;

    // Print preview.
    void PaintPrintPreviewBackground(TcxCanvas* canvas, const TRect& rect) const override;
    // Frame kind 0 is a page drawn normal, any other a page drawn active.
    void PaintPrintPage(TcxCanvas* canvas, const TRect& rect, const TRect& contentRect, int frameKind,
                        bool selected) const override;
    TRect PrintPageIndents() const override;
};

// Changes where the table comes from and nothing about how it is used. A new operation added to
// the base class works here as well, provided it reaches the table through SkinInfo and not
// through the registry.
class TdxSkinsUserSkinPainter : public platform::Derive<TdxSkinsUserSkinPainter, TdxSkinLookAndFeelPainter> {
public:
    // Hides the base class's static method of the same name, so calling it on this class yields
    // this painter's own instance.
    static foundation::TcxLookAndFeelPainterClass Class();

    // The built-in skin's table, without a registry search.
    TdxSkinLookAndFeelPainterInfo* SkinInfo() const override;
    // Replaces the base name, so code that asks through a base pointer can tell the built-in
    // skin's painter from that of a registered skin.
    std::string UnitName() const override { return "dxSkinsDefaultPainters"; }
};

}  // namespace skins
