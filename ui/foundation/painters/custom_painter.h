// The look-and-feel painter interface: every look-dependent drawing and
// metric of the library, in declaration order, with the base answers. A
// painter is stateless; each painter class has one instance, and a painter
// value is a pointer to it (TcxLookAndFeelPainterClass).
#pragma once

#include <string>
#include <vector>

#include "platform/base/datetime.h"
#include "platform/rtl/object.h"
#include "ui/foundation/painters/painter_types.h"

namespace platform {
// Forward declarations are enough here because these types appear only as pointers. Code that
// calls into them has to include their own headers.
class TBitmap;
class TControl;
class TCustomImageList;
class TFont;
}  // namespace platform

namespace foundation {

// Taken by const reference in this header, so its layout is not needed here.
struct TcxStyleParams;

// Declared ahead of the class because the alias below names it and is in turn the return type of
// `Class`.
class TcxCustomLookAndFeelPainter;
using TcxLookAndFeelPainterClass = const TcxCustomLookAndFeelPainter*;

// No method is pure, so a derived painter overrides just what differs and inherits the rest. The
// methods are const because one instance serves many callers: keep anything that belongs to a
// single paint call in parameters or locals, not in members. Mark overrides with `override`, or a
// slightly different parameter list silently hides the base method.
class TcxCustomLookAndFeelPainter : public platform::Derive<TcxCustomLookAndFeelPainter, platform::TObject> {
public:
    using TFont = platform::TFont;
    using TBitmap = platform::TBitmap;

    // Static, and so resolved by the type named in the call and not by the painter a pointer
    // refers to. A derived painter needs its own `Class` that returns its own instance.
    static TcxLookAndFeelPainterClass Class();

    // General.
    virtual TColor HotTextColor() const;
    // `PaintGroupByBox` and `PaintFilterPanel` take this same argument list, so a painter can
    // route the three through one routine.
    virtual void PaintBackground(TcxCanvas* canvas, const TRect& rect, bool transparent, TColor color,
                                 TBitmap* bitmap) const;
    // The caller supplies the arrow colour and there is no state parameter, so a disabled or hot
    // look must already be in `color`.
    virtual void PaintSmallDropDownArrow(TcxCanvas* canvas, const TRect& rect, TColor color) const;
    // `bounds` is the whole cell and `textBounds` the area for its text, so padding is settled by
    // the caller. Defaults such as the null `onDrawBackground` are taken from the static type of
    // the call; an override that declares other defaults would behave differently depending on the
    // pointer it is called through.
    virtual void PaintCellContent(TcxCanvas* canvas, const TRect& bounds, const TRect& textBounds,
                                  TcxButtonState state, TcxAlignmentHorz alignHorz, TcxAlignmentVert alignVert,
                                  bool multiLine, bool endEllipsis, const std::string& text, TFont* font,
                                  TColor textColor, TColor bkColor,
                                  const TcxDrawBackgroundEvent& onDrawBackground = nullptr,
                                  bool isFooter = false) const;
    // `sides` selects which edges get the frame; the width is not passed and has to agree with
    // `FooterFrameWidth`.
    virtual void PaintFooterFrame(TcxCanvas* canvas, const TRect& rect, TcxBorders sides) const;
    // The arrow's place is decided before the call; `LayoutStepButton` fills in such a rectangle.
    virtual void PaintStepButtonFace(TcxCanvas* canvas, const TRect& rect, const TRect& arrowRect, bool isNext,
                                     TcxButtonState state) const;
    // This and `FooterCellTextRect` work on the rectangle alone, without a canvas, so a view can
    // use them while it calculates its layout.
    virtual TRect FooterCellInnerRect(const TRect& rect) const;
    virtual TRect FooterCellTextRect(const TRect& rect) const;
    // `width` is the thickness of the stripe and `verticalLine` its direction. The result is a new
    // rectangle; `rect` is not changed.
    virtual TRect CenteredStripe(const TRect& rect, int width, bool verticalLine) const;
    // Lets a caller tell kinds of painter apart by value instead of comparing instance pointers.
    virtual TcxPainterStyle PainterStyle() const;
    virtual bool IsSmoothStyle() const;

    // Default colours.
    virtual TColor ContentColor() const;
    // Separate from `ContentColor`, so a view with alternating rows asks for the even and odd
    // colours and a plain view for the single one.
    virtual TColor ContentEvenColor() const;
    virtual TColor ContentOddColor() const;
    virtual TColor ContentTextColor() const;
    virtual TColor EditorBackgroundColor(bool flag) const;
    // Kept under its own name beside the bool form. An int passed to `EditorBackgroundColor` still
    // compiles and any non-zero kind arrives there as `true`, so check which of the two a call
    // means.
    virtual TColor EditorBackgroundColorOfKind(int kind) const;
    virtual TColor EditorTextColor(bool flag) const;
    // The same distinction as for the editor backgrounds: this one takes a kind, `EditorTextColor`
    // a flag.
    virtual TColor EditorTextColorOfKind(int kind) const;
    virtual TColor FilterPanelColor() const;
    virtual TColor FilterPanelTextColor() const;
    virtual TColor FixedLineColor() const;
    // Many of these colours come in pairs of a background and a text colour. A painter that
    // overrides one of a pair combines its own colour with the base answer for the other, which
    // can leave text hard to read, so change both together.
    virtual TColor PanelColor() const;
    virtual TColor PanelTextColor() const;
    virtual TColor BackgroundColor() const;
    virtual TColor GridLineColor() const;
    virtual TColor GroupByBoxColor() const;
    virtual TColor GroupByBoxTextColor() const;
    virtual TColor GroupRowColor() const;
    virtual TColor GroupRowTextColor() const;
    virtual TColor HeaderBackgroundColor() const;
    virtual TColor HeaderBackgroundTextColor() const;
    virtual TColor HeaderColor() const;
    virtual TColor HeaderTextColor() const;
    virtual TColor HyperLinkTextColor() const;
    virtual TColor SecondaryPanelColor() const;
    virtual TColor SecondaryPanelTextColor() const;
    virtual TColor LinkTextColor() const;
    // Distinct from `FixedLineColor` and `GridLineColor`; overriding one of the three does not
    // affect the other two unless their implementations call each other.
    virtual TColor GridFixedLineColor() const;
    virtual TColor FormContentColor() const;
    virtual TColor BandBorderColor() const;
    virtual TColor CategoryColor() const;
    virtual TColor CategoryTextColor() const;
    virtual TColor RowHeaderColor() const;
    virtual TColor RowHeaderTextColor() const;
    virtual TColor VGridLineColor() const;
    virtual TColor EditorBackgroundOrContentColor() const;
    virtual TColor FaceColor() const;
    // Hotness is a parameter here, so a caller asks again whenever the mouse enters or leaves.
    virtual TColor FaceTextColor(bool hot) const;
    virtual TColor CalendarHolidayTextColor() const;
    virtual TColor CalendarInactiveDayTextColor() const;
    // Belongs with `CalendarSelectedDayTextColor`; the two are seen on top of each other in a
    // selected day.
    virtual TColor CalendarSelectedDayColor() const;
    virtual TColor CalendarSelectedDayTextColor() const;
    virtual TColor CalendarSeparatorColor() const;
    virtual TColor CalendarDayColor() const;
    virtual TColor CalendarDayTextColor() const;
    virtual TColor CalendarTodayFrameColor() const;
    virtual TColor CalendarTodayTextColor() const;
    virtual TColor CalendarContentColor() const;
    virtual TColor CalendarContentTextColor() const;
    virtual TColor CalendarHeaderColor() const;
    virtual TColor CalendarHeaderTextColor() const;
    virtual TColor ContainerBorderColor() const;
    virtual TColor SchedulerBackgroundColor() const;
    virtual TColor SchedulerNavigatorColor() const;
    virtual TColor TimeRulerColor() const;
    virtual TColor TimeRulerTextColor() const;
    virtual TColor SchedulerContentColor() const;
    virtual TColor EventSelectionTextColor() const;
    virtual TColor EventTextColor() const;
    virtual TColor SelectionColor() const;
    virtual TColor SelectionTextColor() const;
    virtual TColor CardSeparatorColor() const;
    // The reserved colours are numbered 1 to 17 in declaration order, with named colours in
    // between and number 17 at the end of the class. Adding, removing or moving a virtual method
    // shifts the later entries of the method table on common compilers, so code built against the
    // old header must be rebuilt.
    virtual TColor ReservedColor1() const;
    virtual TColor ReservedColor2() const;
    virtual TColor ReservedColor3() const;
    virtual TColor ReservedColor4() const;
    virtual TColor TimeGridHeaderTextColor() const;
    virtual TColor SchedulerHeaderTextColor() const;
    virtual TColor ReservedColor5() const;
    virtual TColor TimeGridTextColor() const;
    virtual TColor ReservedColor6() const;
    virtual TColor ReservedColor7() const;
    virtual TColor ReservedColor8() const;
    virtual TColor ReservedColor9() const;
    virtual TColor ReservedColor10() const;
    virtual TColor ReservedColor11() const;
    virtual TColor ReservedColor12() const;
    virtual TColor ReservedColor13() const;
    virtual TColor ReservedColor14() const;
    virtual TColor ReservedColor15() const;
    virtual TColor ReservedColor16() const;

    // Arrows.
    virtual void PaintArrow(TcxCanvas* canvas, const TRect& rect, TcxArrowPointing pointing, TColor color) const;
    // Carries a state where `PaintArrow` carries a colour, so the painter has to derive the
    // arrow's colour itself.
    virtual void PaintArrowButton(TcxCanvas* canvas, const TRect& rect, TcxButtonState state,
                                  TcxArrowPointing pointing, bool fullButton) const;
    virtual void PaintButtonFace(TcxCanvas* canvas, const TRect& rect, TcxButtonState state) const;
    // No colour and no `fullButton` flag: the look follows from the state and the direction alone.
    virtual void PaintScrollArrow(TcxCanvas* canvas, const TRect& rect, TcxButtonState state,
                                  TcxArrowPointing pointing) const;

    // Frames and buttons.
    virtual int FrameWidth() const;
    // Takes no width. Callers that reserve room for the frame rely on `FrameWidth`, so an override
    // that draws a thicker frame has to change that answer too.
    virtual void PaintFrame(TcxCanvas* canvas, const TRect& rect) const;
    virtual void PaintSeparator(TcxCanvas* canvas, const TRect& rect, bool verticalLine) const;
    // Count and index together let the painter recognise the first, the last and a single button
    // of a group, which may need a different rectangle from the ones in between.
    virtual TRect GroupButtonDisplayRect(const TRect& rect, int buttonCount, int buttonIndex) const;
    // The width may differ by state, so a content rectangle worked out for the normal state must
    // not be reused for a pressed or hot button.
    virtual int ButtonFrameWidth(TcxButtonState state) const;
    virtual TColor ButtonFaceColor(TcxButtonState state) const;
    // Needs a canvas although it returns only a rectangle, so it cannot be asked where no canvas
    // is at hand.
    virtual TRect ButtonFocusBounds(TcxCanvas* canvas, const TRect& rect) const;
    // The rectangle is not a place on the screen: its four fields hold the frame widths of the
    // four sides.
    virtual TRect ButtonGroupFrameWidths(int buttonCount, int buttonIndex) const;
    virtual int ButtonContentOffset() const;
    virtual int ButtonPressedShift() const;
    // `defaultColor` is the caller's own choice, which a painter without a special glyph colour
    // can hand straight back.
    virtual TColor ButtonGlyphColor(TcxButtonState state, TColor defaultColor) const;
    // Maps the button's state to the one its glyph is drawn in, so the two need not be the same.
    virtual TcxButtonState ButtonGlyphState(TcxButtonState state) const;
    // `clcxDefault` asks for the painter's own colours, so an override has to resolve it before
    // drawing. The defaults are positional: a caller that wants `wordWrap` must also spell out
    // `withFrame` and both colours.
    virtual void PaintButton(TcxCanvas* canvas, const TRect& rect, const std::string& caption,
                             TcxButtonState state, bool withFrame = true, TColor color = clcxDefault,
                             TColor textColor = clcxDefault, bool wordWrap = false, int buttonKind = 0) const;
    virtual void PaintGroupedButton(TcxCanvas* canvas, const TRect& rect, TcxButtonState state, int buttonCount,
                                    int buttonIndex, TColor frameColor) const;
    virtual void PaintButtonFrame(TcxCanvas* canvas, const TRect& rect, TcxButtonState state) const;
    // The two flags have the same type, so swapped arguments compile without a warning.
    virtual void PaintButtonGroupFrame(TcxCanvas* canvas, const TRect& rect, bool firstFlag, bool secondFlag) const;
    virtual void PaintExpandBox(TcxCanvas* canvas, const TRect& rect, bool expanded, TColor color) const;
    // The state comes before `expanded` here, while `PaintGroupExpandButton` takes them the other
    // way round.
    virtual void PaintExpandChevronButton(TcxCanvas* canvas, const TRect& rect, TcxButtonState state, bool expanded,
                                          TcxArrowPointing pointing) const;
    virtual bool ExpandBoxFirst() const;
    virtual void PaintGroupExpandButton(TcxCanvas* canvas, const TRect& rect, bool expanded,
                                        TcxButtonState state) const;
    // Takes two colours, frame first and then the box; `PaintExpandBox` takes a single one.
    virtual void PaintSmallExpandBox(TcxCanvas* canvas, const TRect& rect, bool expanded, TColor frameColor,
                                     TColor color) const;
    // One number serves as both width and height, so the box is square.
    virtual int ExpandBoxExtent() const;
    virtual int GroupExpandButtonExtent() const;
    virtual bool ButtonHotTracks() const;
    // The hit test has to match what `PaintGroupExpandButton` draws for the same `rect`; an
    // override that changes the button's shape should change this answer as well.
    virtual bool PointInGroupExpandButton(const TRect& rect, const TPoint& point) const;
    virtual int SmallExpandBoxExtent() const;
    // An expand box of a view turned on its side; a plus or minus box looks
    // the same either way: the expand box.
    virtual void PaintRotatedExpandButton(TcxCanvas* canvas, const TRect& rect, bool expanded, TColor color) const;

    // Check boxes and radio buttons.
    virtual int CheckFrameWidth() const;
    virtual TColor CheckFaceColor(TcxButtonState state) const;
    virtual TSize CheckSize() const;
    // Draws the mark alone in the given colour; the frame around it has its own method,
    // `PaintCheckFrame`.
    virtual void PaintCheckMark(TcxCanvas* canvas, const TRect& rect, TcxButtonState state, bool checked,
                                TColor markColor) const;
    virtual void PaintCheckFrame(TcxCanvas* canvas, const TRect& rect, TcxButtonState state) const;
    // A bool has room for two states only. `PaintCheckBox` takes a `TcxCheckBoxState` and is the
    // one to call for a box that may be in another.
    virtual void PaintCheckBoxByFlag(TcxCanvas* canvas, const TRect& rect, TcxButtonState state, bool checked) const;
    virtual void PaintCheckBox(TcxCanvas* canvas, const TRect& rect, TcxButtonState state,
                               TcxCheckBoxState checkState) const;
    // Positioned by a point and not by a rectangle, so the painter decides the size; callers
    // reserve space with `RadioButtonExtent`. `bkColor` stands between the flags, which makes the
    // order of arguments easy to get wrong.
    virtual void PaintRadioButton(TcxCanvas* canvas, int x, int y, TcxButtonState state, bool checked,
                                  bool emphasised, TColor bkColor, bool emphasisedWhenEnabled = false) const;
    virtual TSize RadioButtonExtent() const;
    // Two colours are needed because the line is drawn as a shadow with a highlight beside it;
    // `LabelLineHeight` gives the space for it.
    virtual void PaintLabelLine(TcxCanvas* canvas, const TRect& rect, TColor shadowColor, TColor highlightColor,
                                bool vertical) const;
    virtual int LabelLineHeight() const;

    // Headers and sort marks.
    virtual void PaintHeader(TcxCanvas* canvas, const TRect& bounds, const TRect& textBounds, TcxBorders neighbours,
                             TcxBorders sides, TcxButtonState state, TcxAlignmentHorz alignHorz,
                             TcxAlignmentVert alignVert, bool multiLine, bool endEllipsis, const std::string& text,
                             TFont* font, TColor textColor, TColor bkColor,
                             const TcxDrawBackgroundEvent& onDrawBackground = nullptr, bool isLast = false,
                             bool isGroupByBox = false) const;
    // The parameters of `PaintHeader` without the trailing `isLast` and `isGroupByBox`, so a
    // painter that treats those cases specially has to do it in `PaintHeader`.
    virtual void PaintHeaderBasic(TcxCanvas* canvas, const TRect& bounds, const TRect& textBounds,
                                  TcxBorders neighbours, TcxBorders sides, TcxButtonState state,
                                  TcxAlignmentHorz alignHorz, TcxAlignmentVert alignVert, bool multiLine,
                                  bool endEllipsis, const std::string& text, TFont* font, TColor textColor,
                                  TColor bkColor, const TcxDrawBackgroundEvent& onDrawBackground = nullptr) const;
    // `neighbours` and `sides` share a type, so swapping them compiles. The order, neighbours
    // first, is the same in `PaintHeader`, `PaintHeaderBasic` and `HeaderOuterBounds`.
    virtual void PaintHeaderFrame(TcxCanvas* canvas, const TRect& rect, TcxBorders neighbours,
                                  TcxBorders sides) const;
    virtual void PaintHeaderPressed(TcxCanvas* canvas, const TRect& rect) const;
    // Unlike `PaintHeader`, a section knows nothing of neighbours and offers no background
    // callback, but it takes the sort order as a number.
    virtual void PaintHeaderSection(TcxCanvas* canvas, const TRect& bounds, const TRect& textBounds,
                                    TcxButtonState state, TcxBorders sides, int sortOrder, TcxAlignmentHorz alignHorz,
                                    TcxAlignmentVert alignVert, bool multiLine, bool endEllipsis,
                                    const std::string& text, TFont* font, TColor textColor, TColor bkColor) const;
    virtual void PaintHeaderSectionFrame(TcxCanvas* canvas, const TRect& rect, TcxBorders sides,
                                         TcxButtonState state) const;
    // Receives neither sides nor sort order, so the frame and the sort mark have to be drawn by
    // others.
    virtual void PaintHeaderSectionContent(TcxCanvas* canvas, const TRect& bounds, const TRect& textBounds,
                                           TcxButtonState state, TcxAlignmentHorz alignHorz,
                                           TcxAlignmentVert alignVert, bool multiLine, bool endEllipsis,
                                           const std::string& text, TFont* font, TColor textColor,
                                           TColor bkColor) const;
    // The narrowest of the section methods: it gets no background colour and no outer bounds, so
    // the background must be on the canvas before it is called.
    virtual void PaintHeaderSectionText(TcxCanvas* canvas, const TRect& textBounds, TcxButtonState state,
                                        TcxAlignmentHorz alignHorz, TcxAlignmentVert alignVert, bool multiLine,
                                        bool endEllipsis, const std::string& text, TFont* font,
                                        TColor textColor) const;
    // `color` is passed separately from `viewParams`, so a separator can differ from the view's
    // own colours.
    virtual void PaintHeaderSeparator(TcxCanvas* canvas, const TRect& bounds, int indent, TColor color,
                                      const TcxStyleParams& viewParams) const;
    // Takes a direction only. Callers that hold a numeric sort order have to settle the unsorted
    // case themselves and skip the call.
    virtual void PaintSortMark(TcxCanvas* canvas, const TRect& rect, bool ascending) const;
    // Turns the set of neighbours into the set of sides to draw, which can then be passed on as
    // `sides` to the frame and bounds methods.
    virtual TcxBorders HeaderSidesFor(TcxBorders neighbours) const;
    virtual int HeaderFrameWidth() const;
    virtual TRect HeaderOuterBounds(const TRect& bounds, TcxBorders neighbours, TcxBorders sides) const;
    // Needs only the sides, whereas `HeaderOuterBounds` also asks for the neighbours. Pass both
    // the same `sides` as the painting call, or the content will not fit the frame.
    virtual TRect HeaderInnerBounds(const TRect& bounds, TcxBorders sides) const;
    // A question of order that a caller must ask before it starts drawing, since where areas
    // overlap the part drawn last stays on top.
    virtual bool HeaderCellsFirst() const;
    // Works from a font height alone, so the caller measures the font first; `HeaderWidthFor` does
    // need a canvas because a text's width depends on its characters.
    virtual int HeaderHeightFor(int fontHeight) const;
    // Depends on the state, as do the text and inner bounds below, so all three must be asked with
    // the state that is then painted.
    virtual int HeaderSectionFrameWidth(TcxButtonState state) const;
    virtual TRect HeaderSectionTextBounds(const TRect& bounds, TcxButtonState state) const;
    virtual TRect HeaderSectionInnerBounds(const TRect& bounds, TcxButtonState state) const;
    virtual int HeaderWidthFor(TcxCanvas* canvas, TcxBorders sides, const std::string& text, TFont* font) const;
    virtual bool HeaderHotTracks() const;
    // The strip behind and beyond the headers, drawn as a plain header
    // without text.
    virtual void PaintHeaderAreaBackground(TcxCanvas* canvas, const TRect& rect) const;
    // Whether a header covers every pixel of its rectangle.
    virtual bool IsHeaderOpaque() const;
    // Whether the painter's backgrounds cover every pixel, so that nothing
    // behind a control needs painting first.
    virtual bool PaintsOpaqueBackgrounds() const;
    // A size returned as a `TPoint`, with the width in x and the height in y. It is a different
    // type from the `TSize` used by other extents, so the two do not mix freely. The area depends
    // on the sort order, while `SortMarkExtent` takes none.
    virtual TPoint SortMarkAreaSize(int sortOrder) const;
    virtual TPoint SortMarkExtent() const;

    // Grid parts and layout-view records.
    virtual void PaintGroupByBox(TcxCanvas* canvas, const TRect& rect, bool transparent, TColor color,
                                 TBitmap* bitmap) const;
    // The flag distinguishes rows with data from those without; the separator and text colours
    // that follow make no such distinction.
    virtual TColor Office11GroupRowColor(bool hasData) const;
    virtual TColor Office11GroupRowSeparatorColor() const;
    virtual TColor Office11GroupRowTextColor() const;
    // Asked by a caller to learn whether something has to be painted behind the box.
    virtual bool GroupByBoxTransparent() const;
    virtual TColor PartShadowColor() const;
    virtual TColor PartShadowTextColor() const;
    virtual void PaintLayoutViewItem(TcxCanvas* canvas, const TRect& rect, TcxButtonState state,
                                     TcxBorders sides) const;
    // Here `expanded` precedes the state, while `PaintLayoutViewExpandButton` takes the state
    // first.
    virtual void PaintLayoutViewCaption(TcxCanvas* canvas, const TRect& rect, bool expanded,
                                        TcxButtonState state) const;
    virtual void PaintLayoutViewFrame(TcxCanvas* canvas, const TRect& rect, TcxButtonState state,
                                      TcxBorders sides) const;
    // Takes both the expanded flag and the sides, so a collapsed record can be drawn differently
    // from an open one.
    virtual void PaintLayoutViewContent(TcxCanvas* canvas, const TRect& rect, bool expanded, TcxButtonState state,
                                        TcxBorders sides) const;
    virtual void PaintLayoutViewExpandButton(TcxCanvas* canvas, const TRect& rect, TcxButtonState state,
                                             bool expanded) const;
    // Reserve the text area with the same `kind` that is used for the contents, since both methods
    // cut their part out of the rectangle they are given.
    virtual TRect LayoutViewCaptionTextBounds(int kind, const TRect& rect) const;
    virtual TRect LayoutViewContentBounds(int kind, const TRect& rect) const;
    // Supplies a set of borders of the kind that the item, frame and content methods take as
    // `sides`.
    virtual TcxBorders LayoutViewSides() const;
    // Positions 0 top, 1 bottom, 2 left, 3 right; states 0 and 1 normal,
    // 2 and 3 selected.
    virtual void PaintLayoutViewRecordCaption(TcxCanvas* canvas, const TRect& rect, int state, int position) const;
    // Positions as the caption's, 4 a record without caption.
    virtual void PaintLayoutViewRecord(TcxCanvas* canvas, const TRect& rect, int position) const;
    // Kinds 0 group, 1 group without borders, 2 tabbed group, 3 root group,
    // 4 root group without borders, 5 item.
    virtual TRect LayoutViewPadding(int kind) const;
    // Uses the same kinds as the padding. As there, the rectangle holds four amounts, one for each
    // side, and is not an area.
    virtual TRect LayoutViewSpacing(int kind) const;

    // Footer.
    virtual TColor FooterColor() const;
    // The footer's own frame, the frame of a cell and the spacing of cells are three separate
    // amounts, so a layout that uses one in place of another goes wrong as soon as a painter gives
    // them different values.
    virtual int FooterFrameWidth() const;
    virtual int FooterCellFrameWidth() const;
    virtual int FooterCellSpacing() const;
    virtual bool FooterCellsFirst() const;
    virtual TColor FooterSeparatorColor() const;
    // Has to agree with what `PaintFooterSeparator` fills, because the caller works out that
    // method's `rect` beforehand.
    virtual int FooterSeparatorWidth() const;
    // There is no separate text rectangle and no ellipsis flag as in the headers; the place of the
    // text has to come from `bounds`, as in `FooterCellTextRect`.
    virtual void PaintFooterCell(TcxCanvas* canvas, const TRect& bounds, TcxAlignmentHorz alignHorz,
                                 TcxAlignmentVert alignVert, bool multiLine, const std::string& text, TFont* font,
                                 TColor textColor, TColor bkColor,
                                 const TcxDrawBackgroundEvent& onDrawBackground = nullptr) const;
    // The parameter list is identical to that of `PaintFooterCell`, so the compiler will not
    // notice if one is called or overridden in place of the other.
    virtual void PaintFooterCellContent(TcxCanvas* canvas, const TRect& bounds, TcxAlignmentHorz alignHorz,
                                        TcxAlignmentVert alignVert, bool multiLine, const std::string& text,
                                        TFont* font, TColor textColor, TColor bkColor,
                                        const TcxDrawBackgroundEvent& onDrawBackground = nullptr) const;
    // Returns nothing, so its result can only be what it does to the canvas, despite a name that
    // reads like a query.
    virtual void FooterOutline(TcxCanvas* canvas, const TRect& rect) const;
    virtual void PaintFooterCellFrame(TcxCanvas* canvas, const TRect& rect) const;
    virtual void PaintFooterBackground(TcxCanvas* canvas, const TRect& rect, const TcxStyleParams& viewParams) const;
    virtual void PaintFooterSeparator(TcxCanvas* canvas, const TRect& rect) const;

    // Filter panel.
    virtual void PaintFilterActivateBox(TcxCanvas* canvas, const TRect& rect, TcxButtonState state,
                                        bool checked) const;
    virtual void PaintFilterCloseBox(TcxCanvas* canvas, const TRect& rect, TcxButtonState state) const;
    // `filterActive` is independent of the state: a box may be hot or pressed with or without a
    // filter in force, and both have to stay visible.
    virtual void PaintFilterDropDownBox(TcxCanvas* canvas, const TRect& rect, TcxButtonState state,
                                        bool filterActive) const;
    virtual void PaintFilterPanel(TcxCanvas* canvas, const TRect& rect, bool transparent, TColor color,
                                  TBitmap* bitmap) const;
    // The three box sizes are `TPoint` values, width in x and height in y. They must match what
    // the corresponding paint methods draw, since callers place the boxes with them.
    virtual TPoint FilterActivateBoxSize() const;
    virtual TPoint FilterCloseBoxSize() const;
    virtual TPoint FilterDropDownBoxSize() const;
    virtual void PaintWindowBackground(TcxCanvas* canvas, const TRect& rect) const;
    virtual int PopupFrameKind() const;

    // Tabs.
    virtual void PaintTab(TcxCanvas* canvas, const TRect& rect, TcxBorders sides, const std::string& text,
                          TcxButtonState state, bool vertical, TFont* font, TColor textColor, TColor bkColor,
                          bool showPrefix = false) const;
    // `side` and `sides` are two different sets of the same type, told apart only by their
    // position in the call.
    virtual void PaintTabFrame(TcxCanvas* canvas, const TRect& rect, TcxBorders side, TcxBorders sides,
                               bool vertical) const;
    virtual void PaintTabsBase(TcxCanvas* canvas, const TRect& rect, TcxBorders sides, bool vertical) const;
    // Asked separately for vertical and horizontal tabs, so a painter may answer differently for
    // the two directions.
    virtual bool PaintsTabs(bool vertical) const;
    virtual bool TabsHotTrack(bool vertical) const;
    // The width is also asked by direction; use the same `vertical` value as in the painting call.
    virtual int TabFrameWidth(bool vertical) const;

    // Indicator.
    virtual void PaintIndicatorCustomizeMark(TcxCanvas* canvas, const TRect& rect, TColor color) const;
    // The kind is a plain int, so an override should have a branch for values it does not know.
    virtual void PaintIndicatorGlyph(TcxCanvas* canvas, const TRect& rect, int kind) const;
    virtual void PaintIndicatorCell(TcxCanvas* canvas, const TRect& rect, int kind, TColor bkColor,
                                    const TcxDrawBackgroundEvent& onDrawBackground = nullptr) const;
    // Has the same parameters as `PaintIndicatorCell`. They are two separate virtual methods, so a
    // painter that overrides one still has the inherited behaviour in the other.
    virtual void PaintIndicatorCellEx(TcxCanvas* canvas, const TRect& rect, int kind, TColor bkColor,
                                      const TcxDrawBackgroundEvent& onDrawBackground = nullptr) const;
    virtual bool IndicatorCellsFirst() const;

    // Scroll bars and size grip.
    virtual int ThumbMinimum(bool vertical) const;
    // The flag here means horizontal, whereas `ThumbMinimum` takes `vertical`. Code that works
    // with one variable for both has to negate it: `ThumbMinimum(!horizontal)`.
    virtual void PaintScrollBarBackground(TcxCanvas* canvas, const TRect& rect, bool horizontal) const;
    // `horizontal` comes before the rectangle here and after it in `PaintScrollBarBackground`.
    virtual void PaintScrollBarPart(TcxCanvas* canvas, bool horizontal, const TRect& rect,
                                    TcxScrollBarPaintPart part, TcxButtonState state) const;
    // Width and height come back in one value, so there is no direction parameter and the caller
    // picks the part it needs.
    virtual TSize ScrollBarExtent() const;
    virtual void PaintSizeGripGlyph(TcxCanvas* canvas, const TRect& rect) const;
    // `corner` is a number with 0 as its default; a caller that leaves it out gets that corner
    // whatever the layout of the window.
    virtual void PaintSizeGrip(TcxCanvas* canvas, const TRect& rect, TColor bkColor, int corner = 0) const;
    virtual TSize SizeGripExtent() const;

    // Calendars, step buttons and progress strips.
    virtual void PaintCloseBox(TcxCanvas* canvas, const TRect& rect, bool hot, bool pressed, bool disabled,
                               TColor frameColor, bool ignored = false) const;
    // Fills the last two parameters by reference; everything before them is input. The results go
    // into `PaintStepButton` as its text and arrow rectangles, so layout must run before painting
    // and again whenever `bounds` or the text changes.
    virtual void LayoutStepButton(bool isNext, bool hasText, int minHeight, int maxHeight, const TRect& bounds,
                                  TRect& textRect, TRect& arrowRect) const;
    // `arrows`: 1 left, 2 right, 3 both.
    virtual void PaintMonthCaption(TcxCanvas* canvas, const TRect& rect, const std::string& text,
                                   TcxBorders neighbours, const TcxStyleParams& viewParams, int arrows,
                                   TcxBorders sides) const;
    virtual void PaintCalendarFrame(TcxCanvas* canvas, const TRect& rect) const;
    // `rect` is the whole strip and `chunkRect` the part to show as filled, already calculated by
    // the caller.
    virtual void PaintProgressStrip(TcxCanvas* canvas, const TRect& rect, const TRect& chunkRect,
                                    const TcxStyleParams& viewParams, bool transparent) const;
    // Does not lay anything out: both inner rectangles must be ready, and they should come from a
    // layout made for the same `isNext` and the same `bounds`.
    virtual void PaintStepButton(TcxCanvas* canvas, const TRect& bounds, bool isNext, TcxButtonState state,
                                 const std::string& text, const TRect& textBounds, const TRect& arrowRect) const;
    virtual void PaintStepButtonArrow(TcxCanvas* canvas, const TRect& rect, bool isNext, TColor color) const;
    virtual void PaintStepNavigatorButton(TcxCanvas* canvas, const TRect& rect, TcxButtonState state) const;
    virtual void PaintSplitterFrame(TcxCanvas* canvas, const TRect& rect, const TcxStyleParams& viewParams,
                                    bool horizontal) const;
    // Amounts to take off each side, not a rectangle on the canvas.
    virtual TRect ProgressStripInsets() const;
    // Receives the caller's colour as `defaultColor`, so a painter with no opinion can return it
    // unchanged.
    virtual TColor StepButtonTextColor(bool isNext, TcxButtonState state, TColor defaultColor) const;
    // Frame widths (left, top, right, bottom), whether a text shows, and the
    // arrow size.
    virtual void StepButtonMetrics(bool isNext, TRect& frameWidths, bool& hasText, TSize& arrowSize) const;
    virtual int ToolBoxFrameWidth() const;
    // Receives the complete date and time value; the clock itself needs only its time part.
    virtual void PaintClock(TcxCanvas* canvas, const TRect& rect, platform::TDateTime time, TColor bkColor) const;

    // Editor buttons, container, navigator, progress bar.
    virtual void PaintEditButton(TcxCanvas* canvas, const TRect& rect, int buttonKind, TcxButtonState state,
                                 int position) const;
    // To be kept in step with `EditButtonExtent` and `PaintEditButton`: all three describe the
    // same button, and a caller combines them to place its content.
    virtual int EditButtonContentOffset() const;
    virtual TSize EditButtonExtent() const;
    virtual TColor EditButtonFontColor() const;
    virtual TColor ContainerFrameColor(bool highlighted) const;
    // Draws and also answers with a rectangle. The caller should go on with the returned one,
    // since the painter may have used part of `rect` for itself.
    virtual TRect PaintNavigatorBackground(TcxCanvas* canvas, const TRect& rect) const;
    // `imageIndex` refers to the list passed in `images`; `userGlyphs` tells the painter whether
    // that list was supplied by the user, in which case it must not put its own glyphs in their
    // place.
    virtual void PaintNavigatorGlyph(TcxCanvas* canvas, platform::TCustomImageList* images, int imageIndex,
                                     const TRect& rect, bool enabled, bool userGlyphs) const;
    virtual TSize NavigatorGlyphExtent() const;
    virtual void PaintProgressFrame(TcxCanvas* canvas, const TRect& rect, bool vertical) const;
    virtual void PaintProgressChunk(TcxCanvas* canvas, const TRect& rect, bool vertical) const;
    // A text can lie partly over the filled chunk. With a horizontal bar whose chunk ends at x =
    // 50 and a text from 40 to 60, the part from 40 to 50 is over the chunk and the rest is not.
    // Unless `singleColor` is set, the two parts may need different colours, which is why both
    // rectangles are passed.
    virtual void PaintProgressText(TcxCanvas* canvas, bool vertical, bool singleColor, const std::string& text,
                                   const TRect& textRect, const TRect& barRect, const TRect& chunkRect,
                                   TColor textColor) const;
    // Four side widths for the given direction, to be subtracted from the bar before the chunk is
    // calculated.
    virtual TRect ProgressFrameWidths(bool vertical) const;
    virtual TColor ProgressTextColor() const;
    // Answers for one of the two parts of the text, over the chunk or beside it;
    // `ProgressTextColor` makes no distinction.
    virtual TColor ProgressTextColorFor(bool overChunk) const;

    // Group boxes and panels.
    virtual void PaintGroupBoxClient(TcxCanvas* canvas, const TRect& rect) const;
    // The position is an int that runs through the group box methods. Use one value for frame,
    // caption and content, or their edges will not meet.
    virtual void PaintGroupBoxCaption(TcxCanvas* canvas, const TRect& rect, int captionPosition) const;
    virtual void PaintGroupBoxContent(TcxCanvas* canvas, const TRect& rect, TcxBorders sides,
                                      int captionPosition) const;
    virtual void PaintGroupBoxExpandButton(TcxCanvas* canvas, const TRect& rect, TcxButtonState state, bool expanded,
                                           TcxArrowPointing pointing) const;
    // Knows whether the box is enabled, which the caption and content methods are not told.
    virtual void PaintGroupBoxFrame(TcxCanvas* canvas, const TRect& rect, TcxBorders sides, int captionPosition,
                                    bool enabled) const;
    // Gives widths per side, because the side that carries the caption can need more room than the
    // other three.
    virtual TRect GroupBoxFrameWidths(bool hasCaption, int captionPosition) const;
    virtual TColor GroupBoxTextColor(bool enabled) const;
    virtual int GroupBoxCaptionTail(int captionPosition) const;
    // `withBorder`: a skin paints the box's border band with its background.
    virtual void PaintGroupBoxBackground(TcxCanvas* canvas, platform::TControl* control, const TRect& rect,
                                         TColor color1, TColor color2, bool withBorder) const;
    virtual void PaintPanelBorders(TcxCanvas* canvas, const TRect& rect) const;
    // Same parameters as `PaintGroupBoxCaption`; the name alone decides which one runs.
    virtual void PaintGroupBoxCaptionEx(TcxCanvas* canvas, const TRect& rect, int captionPosition) const;
    // With `withBorders` the caller leaves the borders to this call as well; otherwise
    // `PaintPanelBorders` draws them separately.
    virtual void PaintPanelBackground(TcxCanvas* canvas, const TRect& rect, bool withBorders) const;
    virtual TRect PanelFrameWidths() const;
    // Depends on the position too, unlike `GroupBoxTextColor`, so the caption can have a colour of
    // its own.
    virtual TColor GroupBoxCaptionTextColor(bool enabled, int captionPosition) const;
    // Whether the caption (or, without `caption`, the frame) of a group box
    // with its caption at the position lets what is behind it show.
    virtual bool IsGroupBoxTransparent(bool caption, int captionPosition) const;

    // Track bars, splitters, layout control and printing.
    virtual TRect TrackBarThumbRect(TcxCanvas* canvas, const TRect& rect, bool horizontal, int ticks) const;
    // `value3` non-zero: the track has a selected range, `selection`.
    virtual void PaintTrackBarTrack(TcxCanvas* canvas, const TRect& rect, int value1, int value2, int value3,
                                    int value4, TColor color, const TRect& selection = TRect{}) const;
    virtual void PaintTrackBarTrackFrame(TcxCanvas* canvas, const TRect& rect) const;
    // `rect` is the thumb itself, as worked out by `TrackBarThumbRect`, not the whole track bar.
    // `shape` is a plain number.
    virtual void PaintTrackBarThumb(TcxCanvas* canvas, const TRect& rect, TcxButtonState state, bool horizontal,
                                    int shape, TColor color) const;
    // Receives the three edges as lists of points, so thumbs of different shapes can share the one
    // method. Each list may have a different length, and an empty one has nothing to draw.
    virtual void PaintTrackBarThumbEdges(TcxCanvas* canvas, const std::vector<TPoint>& lightEdge,
                                         const std::vector<TPoint>& darkEdge,
                                         const std::vector<TPoint>& darkerEdge) const;
    virtual void PaintTrackBarThumbFrame(TcxCanvas* canvas, const TRect& rect) const;
    // The extent is asked by direction because width and height change places when the bar is
    // turned.
    virtual TSize TrackBarThumbExtent(bool horizontal) const;
    virtual TColor TrackBarTicksColor() const;
    virtual int TrackBarTrackWidth() const;
    virtual TColor SplitterInnerColor(bool highlighted) const;
    virtual TColor SplitterOuterColor(bool highlighted) const;
    // The three trailing flags are all bool, so their order has to be watched: highlighted, hot,
    // horizontal. The two colour methods above know only the first of them.
    virtual void PaintSplitter(TcxCanvas* canvas, const TRect& rect, bool highlighted, bool hot,
                               bool horizontal) const;
    virtual TSize SplitterExtent(bool horizontal) const;
    // A single colour for callers that fill the background themselves;
    // `PaintLayoutControlBackground` lets the painter draw it instead.
    virtual TColor LayoutControlColor() const;
    virtual void PaintLayoutControlBackground(TcxCanvas* canvas, const TRect& rect) const;
    // Four margins around the page, which a caller needs to get from a page's size to the space it
    // takes up in the preview.
    virtual TRect PrintPageIndents() const;
    virtual void PaintPrintPreviewBackground(TcxCanvas* canvas, const TRect& rect) const;
    // `rect` covers the page with its frame and `contentRect` the area of the printed content, so
    // the painter does not have to derive one from the other.
    virtual void PaintPrintPage(TcxCanvas* canvas, const TRect& rect, const TRect& contentRect, int frameKind,
                                bool selected) const;
    virtual TColor CalculatorButtonTextColor(int buttonKind) const;
    virtual TColor ReservedColor17() const;
};

}  // namespace foundation
