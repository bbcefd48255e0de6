// The base painter's answers that draw nothing: default colours, frame and
// part sizes, flags and the rectangles derived from them.
#include <algorithm>

#include "platform/forms/color_names.h"
#include "platform/user/system.h"
#include "ui/foundation/core/platform_flags.h"
#include "ui/foundation/core/rect_routines.h"
#include "ui/foundation/painters/custom_painter.h"
#include "ui/foundation/painters/painter_drawing.h"
#include "ui/foundation/painters/painter_resources.h"
#include "ui/foundation/painters/radio_images.h"
#include "ui/foundation/theme/office11_colors.h"

namespace foundation {

using namespace platform;

namespace {

// RGB packs red into the lowest byte and blue into the third, so Rgb(0, 102, 204) becomes
// 0x00CC6600. The cast only changes the type, and constexpr lets literal colours be worked out at
// compile time.
constexpr TColor Rgb(int r, int g, int b) { return static_cast<TColor>(RGB(r, g, b)); }

}  // namespace

// Hands out one shared const painter, built on the first call and kept until the program ends.
// Callers get a plain pointer to it and must not delete it; equal pointers from this method mean
// the same painter.
TcxLookAndFeelPainterClass TcxCustomLookAndFeelPainter::Class() {
    static const TcxCustomLookAndFeelPainter instance;
    return &instance;
}

// General.
TColor TcxCustomLookAndFeelPainter::HotTextColor() const {
    // The fixed blue is used only when the platform flag is set; otherwise the answer is a system
    // colour that follows the user's scheme. FaceTextColor picks this up for its hot state.
    return PlatformFlags().Platform6Up ? Rgb(0, 102, 204) : clHighlightText;
}
// Negative amounts to InflateRectBy pull the edges inwards, so the cell's frame is taken off each
// side. With the FooterCellFrameWidth given below, which is 0, the rectangle comes back unchanged.
TRect TcxCustomLookAndFeelPainter::FooterCellInnerRect(const TRect& rect) const {
    const int width = FooterCellFrameWidth();
    return InflateRectBy(rect, -width, -width);
}
// Starts from the inner rectangle, so the text margin of 2 adds to the frame width. A cell of 100
// by 20 with frame width 0 leaves 96 by 16 for text.
TRect TcxCustomLookAndFeelPainter::FooterCellTextRect(const TRect& rect) const {
    return InflateRectBy(FooterCellInnerRect(rect), -2, -2);
}
// Centres a stripe of the given width across one axis and keeps the full extent of rect along the
// other. For Left 10, Right 21 and width 3 the middle is 31 / 2 = 15, less 3 / 2 = 1, so the
// stripe runs from 14 to 17. A width larger than rect is not clipped and sticks out on both sides.
TRect TcxCustomLookAndFeelPainter::CenteredStripe(const TRect& rect, int width, bool verticalLine) const {
    TRect result = rect;
    if (verticalLine) {
        result.Left = (rect.Left + rect.Right) / 2 - width / 2;
        // Measured from the new Left, not from the centre, so the halves lost in the integer
        // divisions can shift the stripe by a pixel but never change its width.
        result.Right = result.Left + width;
    } else {
        result.Top = (rect.Top + rect.Bottom) / 2 - width / 2;
        result.Bottom = result.Top + width;
    }
    return result;
}
TcxPainterStyle TcxCustomLookAndFeelPainter::PainterStyle() const { return psStandard; }
bool TcxCustomLookAndFeelPainter::IsSmoothStyle() const { return false; }

// Default colours.
TColor TcxCustomLookAndFeelPainter::ContentColor() const { return clWindow; }
// Even and odd rows both defer to ContentColor, so rows show no banding unless one of these two
// answers is changed.
TColor TcxCustomLookAndFeelPainter::ContentEvenColor() const { return ContentColor(); }
TColor TcxCustomLookAndFeelPainter::ContentOddColor() const { return ContentColor(); }
TColor TcxCustomLookAndFeelPainter::ContentTextColor() const { return clWindowText; }
// The flag is turned into kind 1 or 0 and passed on, so both forms of the question share one
// answer. EditorTextColor works the same way.
TColor TcxCustomLookAndFeelPainter::EditorBackgroundColor(bool flag) const {
    return EditorBackgroundColorOfKind(flag ? 1 : 0);
}
// clcxDefault is a marker for "no colour of its own", not something to paint with.
// EditorBackgroundOrContentColor shows how it is resolved.
TColor TcxCustomLookAndFeelPainter::EditorBackgroundColorOfKind(int) const { return clcxDefault; }
TColor TcxCustomLookAndFeelPainter::EditorTextColor(bool flag) const { return EditorTextColorOfKind(flag ? 1 : 0); }
TColor TcxCustomLookAndFeelPainter::EditorTextColorOfKind(int) const { return clcxDefault; }
TColor TcxCustomLookAndFeelPainter::FilterPanelColor() const { return clBtnShadow; }
TColor TcxCustomLookAndFeelPainter::FilterPanelTextColor() const { return clBtnHighlight; }
TColor TcxCustomLookAndFeelPainter::FixedLineColor() const { return clBtnText; }
TColor TcxCustomLookAndFeelPainter::PanelColor() const { return clBtnFace; }
TColor TcxCustomLookAndFeelPainter::PanelTextColor() const { return clBtnText; }
TColor TcxCustomLookAndFeelPainter::BackgroundColor() const { return clBtnFace; }
TColor TcxCustomLookAndFeelPainter::GridLineColor() const { return clBtnShadow; }
TColor TcxCustomLookAndFeelPainter::GroupByBoxColor() const { return clBtnShadow; }
TColor TcxCustomLookAndFeelPainter::GroupByBoxTextColor() const { return clBtnFace; }
TColor TcxCustomLookAndFeelPainter::GroupRowColor() const { return clBtnFace; }
TColor TcxCustomLookAndFeelPainter::GroupRowTextColor() const { return clBtnText; }
TColor TcxCustomLookAndFeelPainter::HeaderBackgroundColor() const { return clBtnShadow; }
TColor TcxCustomLookAndFeelPainter::HeaderBackgroundTextColor() const { return clBtnFace; }
TColor TcxCustomLookAndFeelPainter::HeaderColor() const { return clBtnFace; }
TColor TcxCustomLookAndFeelPainter::HeaderTextColor() const { return clBtnText; }
TColor TcxCustomLookAndFeelPainter::HyperLinkTextColor() const { return Rgb(0, 0, 255); }
TColor TcxCustomLookAndFeelPainter::SecondaryPanelColor() const { return clBtnFace; }
TColor TcxCustomLookAndFeelPainter::SecondaryPanelTextColor() const { return clBtnText; }
TColor TcxCustomLookAndFeelPainter::LinkTextColor() const { return Rgb(0, 0, 255); }
// Follows GridLineColor, not FixedLineColor, so it gives clBtnShadow where FixedLineColor gives
// clBtnText.
TColor TcxCustomLookAndFeelPainter::GridFixedLineColor() const { return GridLineColor(); }
TColor TcxCustomLookAndFeelPainter::FormContentColor() const { return clBtnFace; }
// Tied to the vertical grid's line colour, which is plain black here, and not to GridLineColor.
TColor TcxCustomLookAndFeelPainter::BandBorderColor() const { return VGridLineColor(); }
TColor TcxCustomLookAndFeelPainter::CategoryColor() const { return HeaderColor(); }
// Unlike RowHeaderTextColor, which takes the header's text colour, this returns the clcxDefault
// marker, so the caller has to choose the real colour.
TColor TcxCustomLookAndFeelPainter::CategoryTextColor() const { return clcxDefault; }
TColor TcxCustomLookAndFeelPainter::RowHeaderColor() const { return HeaderColor(); }
TColor TcxCustomLookAndFeelPainter::RowHeaderTextColor() const { return HeaderTextColor(); }
TColor TcxCustomLookAndFeelPainter::VGridLineColor() const { return Rgb(0, 0, 0); }
// Gives a colour that can be painted: the marker clcxDefault is replaced by ContentColor. As
// EditorBackgroundColorOfKind returns the marker for each kind here, the result is clWindow until
// that answer changes.
TColor TcxCustomLookAndFeelPainter::EditorBackgroundOrContentColor() const {
    const TColor color = EditorBackgroundColor(false);
    return color == clcxDefault ? ContentColor() : color;
}
TColor TcxCustomLookAndFeelPainter::FaceColor() const { return clBtnFace; }
// Text that is not hot uses the header's text colour, so a change to HeaderTextColor also changes
// text on faces.
TColor TcxCustomLookAndFeelPainter::FaceTextColor(bool hot) const { return hot ? HotTextColor() : HeaderTextColor(); }
TColor TcxCustomLookAndFeelPainter::CalendarHolidayTextColor() const { return Rgb(255, 0, 0); }
TColor TcxCustomLookAndFeelPainter::CalendarInactiveDayTextColor() const { return clGrayText; }
TColor TcxCustomLookAndFeelPainter::CalendarSelectedDayColor() const { return clHighlight; }
TColor TcxCustomLookAndFeelPainter::CalendarSelectedDayTextColor() const { return clHighlightText; }
TColor TcxCustomLookAndFeelPainter::CalendarSeparatorColor() const { return clBtnShadow; }
TColor TcxCustomLookAndFeelPainter::CalendarDayColor() const { return clWindow; }
TColor TcxCustomLookAndFeelPainter::CalendarDayTextColor() const { return clWindowText; }
TColor TcxCustomLookAndFeelPainter::CalendarTodayFrameColor() const { return Rgb(128, 0, 0); }
TColor TcxCustomLookAndFeelPainter::CalendarTodayTextColor() const { return Rgb(0, 0, 128); }
TColor TcxCustomLookAndFeelPainter::CalendarContentColor() const { return clWindow; }
TColor TcxCustomLookAndFeelPainter::CalendarContentTextColor() const { return clWindowText; }
// The calendar header takes both its colours from the grid header, so the pair stays readable
// together when the header colours change.
TColor TcxCustomLookAndFeelPainter::CalendarHeaderColor() const { return HeaderColor(); }
TColor TcxCustomLookAndFeelPainter::CalendarHeaderTextColor() const { return HeaderTextColor(); }
TColor TcxCustomLookAndFeelPainter::ContainerBorderColor() const { return Rgb(161, 157, 157); }
TColor TcxCustomLookAndFeelPainter::SchedulerBackgroundColor() const { return clBtnFace; }
TColor TcxCustomLookAndFeelPainter::SchedulerNavigatorColor() const { return clBtnFace; }
TColor TcxCustomLookAndFeelPainter::TimeRulerColor() const { return HeaderColor(); }
TColor TcxCustomLookAndFeelPainter::TimeRulerTextColor() const { return HeaderTextColor(); }
TColor TcxCustomLookAndFeelPainter::SchedulerContentColor() const { return Rgb(255, 255, 213); }
// Selected events share the general selection text colour, while EventTextColor below is set on
// its own.
TColor TcxCustomLookAndFeelPainter::EventSelectionTextColor() const { return SelectionTextColor(); }
TColor TcxCustomLookAndFeelPainter::EventTextColor() const { return clWindowText; }
TColor TcxCustomLookAndFeelPainter::SelectionColor() const { return clHighlight; }
TColor TcxCustomLookAndFeelPainter::SelectionTextColor() const { return clHighlightText; }
TColor TcxCustomLookAndFeelPainter::CardSeparatorColor() const { return clBtnFace; }
TColor TcxCustomLookAndFeelPainter::ReservedColor1() const { return clBtnFace; }
TColor TcxCustomLookAndFeelPainter::ReservedColor2() const { return clBtnText; }
TColor TcxCustomLookAndFeelPainter::ReservedColor3() const { return clBtnFace; }
TColor TcxCustomLookAndFeelPainter::ReservedColor4() const { return Rgb(255, 255, 255); }
TColor TcxCustomLookAndFeelPainter::TimeGridHeaderTextColor() const { return Rgb(0, 0, 0); }
TColor TcxCustomLookAndFeelPainter::SchedulerHeaderTextColor() const { return TimeGridHeaderTextColor(); }
TColor TcxCustomLookAndFeelPainter::ReservedColor5() const { return clBtnFace; }
TColor TcxCustomLookAndFeelPainter::TimeGridTextColor() const { return clBtnText; }
TColor TcxCustomLookAndFeelPainter::ReservedColor6() const { return Rgb(255, 255, 255); }
TColor TcxCustomLookAndFeelPainter::ReservedColor7() const { return Rgb(0, 0, 0); }
TColor TcxCustomLookAndFeelPainter::ReservedColor8() const { return Rgb(0, 0, 0); }
TColor TcxCustomLookAndFeelPainter::ReservedColor9() const { return Rgb(0, 0, 0); }
TColor TcxCustomLookAndFeelPainter::ReservedColor10() const { return Rgb(207, 207, 207); }
TColor TcxCustomLookAndFeelPainter::ReservedColor11() const { return Rgb(255, 255, 255); }
TColor TcxCustomLookAndFeelPainter::ReservedColor12() const { return clBtnShadow; }
TColor TcxCustomLookAndFeelPainter::ReservedColor13() const { return Rgb(166, 202, 240); }
TColor TcxCustomLookAndFeelPainter::ReservedColor14() const { return Rgb(0, 0, 128); }
TColor TcxCustomLookAndFeelPainter::ReservedColor15() const { return clBtnShadow; }
TColor TcxCustomLookAndFeelPainter::ReservedColor16() const { return clBtnShadow; }

// Frames and buttons.
int TcxCustomLookAndFeelPainter::FrameWidth() const { return 0; }
TRect TcxCustomLookAndFeelPainter::GroupButtonDisplayRect(const TRect& rect, int, int) const { return rect; }
int TcxCustomLookAndFeelPainter::ButtonFrameWidth(TcxButtonState) const { return 0; }
TColor TcxCustomLookAndFeelPainter::ButtonFaceColor(TcxButtonState) const { return clBtnFace; }
// Pulls the focus rectangle 4 pixels in from each side. A button 20 by 8 would be left with a
// height of 0, so for such small buttons the whole rect is returned and the focus mark still has
// an area.
TRect TcxCustomLookAndFeelPainter::ButtonFocusBounds(TcxCanvas*, const TRect& rect) const {
    const TRect result = InflateRectBy(rect, -4, -4);
    return RectHasNoArea(result) ? rect : result;
}
// The TRect carries four side widths, not a position. The normal state is asked for on purpose of
// a steady layout: the group's frame does not depend on the state of any one button.
TRect TcxCustomLookAndFeelPainter::ButtonGroupFrameWidths(int, int) const {
    const int width = ButtonFrameWidth(cxbsNormal);
    return TRect{width, width, width, width};
}
int TcxCustomLookAndFeelPainter::ButtonContentOffset() const { return 0; }
int TcxCustomLookAndFeelPainter::ButtonPressedShift() const { return 0; }
// The order of the tests matters: a disabled button gets clBtnShadow even when the caller passes a
// colour of its own. Otherwise that colour is used, and clcxDefault stands for clBtnText.
TColor TcxCustomLookAndFeelPainter::ButtonGlyphColor(TcxButtonState state, TColor defaultColor) const {
    if (state == cxbsDisabled) return clBtnShadow;
    return defaultColor == clcxDefault ? clBtnText : defaultColor;
}
TcxButtonState TcxCustomLookAndFeelPainter::ButtonGlyphState(TcxButtonState state) const { return state; }
bool TcxCustomLookAndFeelPainter::ExpandBoxFirst() const { return true; }
int TcxCustomLookAndFeelPainter::ExpandBoxExtent() const { return 0; }
int TcxCustomLookAndFeelPainter::GroupExpandButtonExtent() const { return 15; }
bool TcxCustomLookAndFeelPainter::ButtonHotTracks() const { return false; }
// The whole rectangle counts as the button, with no margin or shape taken into account.
// PointInRect alone decides how points on the edges are treated.
bool TcxCustomLookAndFeelPainter::PointInGroupExpandButton(const TRect& rect, const TPoint& point) const {
    return PointInRect(rect, point);
}
int TcxCustomLookAndFeelPainter::SmallExpandBoxExtent() const { return 9; }

// Check boxes and radio buttons.
int TcxCustomLookAndFeelPainter::CheckFrameWidth() const { return 2; }
// Pressed and disabled boxes take the button face colour, so they look different from the
// window-coloured field of the other states.
TColor TcxCustomLookAndFeelPainter::CheckFaceColor(TcxButtonState state) const {
    return state == cxbsPressed || state == cxbsDisabled ? clBtnFace : clWindow;
}
TSize TcxCustomLookAndFeelPainter::CheckSize() const { return CheckBoxSize(); }
// The size comes from the image list itself, so replacing the images changes the layout too. The
// list must exist at this point, as the pointer is used without a test.
TSize TcxCustomLookAndFeelPainter::RadioButtonExtent() const { return RadioButtonImages()->ImageSize(); }
int TcxCustomLookAndFeelPainter::LabelLineHeight() const { return 2; }

// Headers and sort marks.
TcxBorders TcxCustomLookAndFeelPainter::HeaderSidesFor(TcxBorders) const { return cxBordersAll; }
int TcxCustomLookAndFeelPainter::HeaderFrameWidth() const { return 0; }
// Moves out the requested sides that HeaderSidesFor does not claim; the negative width turns
// shrinking into growing. If sides held left and top and only left were claimed, top alone would
// move. Here all sides are claimed, so the mask is empty and bounds is returned as it came.
TRect TcxCustomLookAndFeelPainter::HeaderOuterBounds(const TRect& bounds, TcxBorders neighbours,
                                                     TcxBorders sides) const {
    return ShrinkSides(bounds, sides & ~HeaderSidesFor(neighbours), -HeaderFrameWidth());
}
// The counterpart of HeaderOuterBounds: takes the frame width off the given sides only, and leaves
// a side without a border where it is.
TRect TcxCustomLookAndFeelPainter::HeaderInnerBounds(const TRect& bounds, TcxBorders sides) const {
    return ShrinkSides(bounds, sides, HeaderFrameWidth());
}
bool TcxCustomLookAndFeelPainter::HeaderCellsFirst() const { return true; }
// Adds the frame and a margin of 2 above and below the text. A font height of 13 gives 13 + 2 * (0
// + 2) = 17; a frame width of 2 would make it 21.
int TcxCustomLookAndFeelPainter::HeaderHeightFor(int fontHeight) const {
    return fontHeight + 2 * (HeaderFrameWidth() + 2);
}
int TcxCustomLookAndFeelPainter::HeaderSectionFrameWidth(TcxButtonState) const { return 1; }
// A pressed section moves its text one pixel right and down without resizing it, which makes the
// section look pushed in. The frame is not subtracted here; HeaderSectionInnerBounds does that.
TRect TcxCustomLookAndFeelPainter::HeaderSectionTextBounds(const TRect& bounds, TcxButtonState state) const {
    return state == cxbsPressed ? OffsetRectBy(bounds, 1, 1) : bounds;
}
// Takes the state's frame width off all four sides, so with a width of 1 a section of 60 by 20
// keeps 58 by 18 inside.
TRect TcxCustomLookAndFeelPainter::HeaderSectionInnerBounds(const TRect& bounds, TcxButtonState state) const {
    const int width = HeaderSectionFrameWidth(state);
    return InflateRectBy(bounds, -width, -width);
}
bool TcxCustomLookAndFeelPainter::HeaderHotTracks() const { return false; }
bool TcxCustomLookAndFeelPainter::IsHeaderOpaque() const { return true; }
bool TcxCustomLookAndFeelPainter::PaintsOpaqueBackgrounds() const { return true; }
// X is a fixed width to reserve, while Y follows the mark's own height. With the empty mark below,
// the result is 16 by 0.
TPoint TcxCustomLookAndFeelPainter::SortMarkAreaSize(int) const { return TPoint{16, SortMarkExtent().Y}; }
TPoint TcxCustomLookAndFeelPainter::SortMarkExtent() const { return TPoint{0, 0}; }

// Grid parts and layout-view records.
TColor TcxCustomLookAndFeelPainter::Office11GroupRowColor(bool hasData) const {
    return hasData ? clWindow : static_cast<TColor>(Office11Colors(Office11GroupRowEntry));
}
TColor TcxCustomLookAndFeelPainter::Office11GroupRowSeparatorColor() const {
    return static_cast<TColor>(Office11Colors(Office11GroupRowSeparatorEntry));
}
TColor TcxCustomLookAndFeelPainter::Office11GroupRowTextColor() const {
    return static_cast<TColor>(Office11Colors(Office11GroupRowTextEntry));
}
// Bound to HeaderCellsFirst, so changing the order in which header cells are painted also changes
// whether the box is transparent.
bool TcxCustomLookAndFeelPainter::GroupByBoxTransparent() const { return HeaderCellsFirst(); }
// Both shadow colours are borrowed from the header background, which keeps the background and its
// text a matching pair.
TColor TcxCustomLookAndFeelPainter::PartShadowColor() const { return HeaderBackgroundColor(); }
TColor TcxCustomLookAndFeelPainter::PartShadowTextColor() const { return HeaderBackgroundTextColor(); }
// The incoming rectangle is not used: the answer is an empty rectangle, not the full bounds, so no
// room is given to a caption. LayoutViewContentBounds does the same for the content.
TRect TcxCustomLookAndFeelPainter::LayoutViewCaptionTextBounds(int, const TRect&) const { return TRect{}; }
TRect TcxCustomLookAndFeelPainter::LayoutViewContentBounds(int, const TRect&) const { return TRect{}; }
TcxBorders TcxCustomLookAndFeelPainter::LayoutViewSides() const { return cxBordersAll; }
// As with the other frame answers, the TRect holds an amount for each side, here nothing on any of
// them.
TRect TcxCustomLookAndFeelPainter::LayoutViewPadding(int) const { return {}; }
TRect TcxCustomLookAndFeelPainter::LayoutViewSpacing(int) const { return {}; }

// Footer.
TColor TcxCustomLookAndFeelPainter::FooterColor() const { return HeaderColor(); }
int TcxCustomLookAndFeelPainter::FooterFrameWidth() const { return 0; }
// FooterCellInnerRect and, through it, FooterCellTextRect subtract this width, so raising it also
// shrinks the room for footer text.
int TcxCustomLookAndFeelPainter::FooterCellFrameWidth() const { return 0; }
int TcxCustomLookAndFeelPainter::FooterCellSpacing() const { return 0; }
bool TcxCustomLookAndFeelPainter::FooterCellsFirst() const { return true; }
TColor TcxCustomLookAndFeelPainter::FooterSeparatorColor() const { return clBtnShadow; }
int TcxCustomLookAndFeelPainter::FooterSeparatorWidth() const { return 1; }

// Filter panel.
TPoint TcxCustomLookAndFeelPainter::FilterActivateBoxSize() const { return TPoint{13, 13}; }
TPoint TcxCustomLookAndFeelPainter::FilterCloseBoxSize() const { return TPoint{16, 14}; }
// Only the width is given. Y is 0, so the height of the drop-down box cannot be taken from this
// value.
TPoint TcxCustomLookAndFeelPainter::FilterDropDownBoxSize() const { return TPoint{15, 0}; }
int TcxCustomLookAndFeelPainter::PopupFrameKind() const { return 1; }

// Tabs.
bool TcxCustomLookAndFeelPainter::PaintsTabs(bool) const { return false; }
bool TcxCustomLookAndFeelPainter::TabsHotTrack(bool) const { return false; }
int TcxCustomLookAndFeelPainter::TabFrameWidth(bool) const { return 0; }

// Indicator.
bool TcxCustomLookAndFeelPainter::IndicatorCellsFirst() const { return true; }

// Scroll bars and size grip.
int TcxCustomLookAndFeelPainter::ThumbMinimum(bool) const { return 8; }
// The two numbers belong to different bars: the width of a vertical one and the height of a
// horizontal one. They are read from the system on each call, so nothing cached here can go stale
// when the user changes the settings.
TSize TcxCustomLookAndFeelPainter::ScrollBarExtent() const {
    return TSize{GetSystemMetrics(SM_CXVSCROLL), GetSystemMetrics(SM_CYHSCROLL)};
}
TSize TcxCustomLookAndFeelPainter::SizeGripExtent() const {
    // The smaller measure wins, so the square grip stays at least 3 pixels below the height of a
    // horizontal scroll bar. With metrics of 36 and 17 the side is min(36, 14) = 14.
    const int side = std::min(GetSystemMetrics(SM_CXSIZE), GetSystemMetrics(SM_CYHSCROLL) - 3);
    return TSize{side, side};
}

// Calendars, step buttons and progress strips.
TRect TcxCustomLookAndFeelPainter::ProgressStripInsets() const { return TRect{2, 2, 2, 2}; }
// Leaves the choice to ButtonGlyphColor, so the text matches the glyph: clBtnShadow when disabled,
// else the caller's colour or clBtnText.
TColor TcxCustomLookAndFeelPainter::StepButtonTextColor(bool, TcxButtonState state, TColor defaultColor) const {
    return ButtonGlyphColor(state, defaultColor);
}
// Fills all three output arguments whatever they held before, so the caller need not set them up
// first.
void TcxCustomLookAndFeelPainter::StepButtonMetrics(bool isNext, TRect& frameWidths, bool& hasText,
                                                    TSize& arrowSize) const {
    // Widths run left, top, right, bottom. The next button has 2 on its left and none on its
    // right, and the other button is its mirror image; both keep 6 above and below.
    frameWidths = isNext ? TRect{2, 6, 0, 6} : TRect{0, 6, 2, 6};
    hasText = true;
    arrowSize = TSize{7, 7};
}
int TcxCustomLookAndFeelPainter::ToolBoxFrameWidth() const { return 1; }

// Editor buttons, container, navigator, progress bar.
int TcxCustomLookAndFeelPainter::EditButtonContentOffset() const { return 0; }
TSize TcxCustomLookAndFeelPainter::EditButtonExtent() const { return TSize{0, 0}; }
TColor TcxCustomLookAndFeelPainter::EditButtonFontColor() const { return clcxDefault; }
TColor TcxCustomLookAndFeelPainter::ContainerFrameColor(bool) const { return clcxDefault; }
TSize TcxCustomLookAndFeelPainter::NavigatorGlyphExtent() const { return TSize{0, 0}; }
TRect TcxCustomLookAndFeelPainter::ProgressFrameWidths(bool) const { return TRect{}; }
// Asks for the colour away from the filled part, so it yields clWindowText.
TColor TcxCustomLookAndFeelPainter::ProgressTextColor() const { return ProgressTextColorFor(false); }
TColor TcxCustomLookAndFeelPainter::ProgressTextColorFor(bool overChunk) const {
    // Over the chunk there is no fixed colour, only the clcxDefault marker, which the caller must
    // resolve before painting.
    return overChunk ? clcxDefault : clWindowText;
}

// Group boxes and panels.
TRect TcxCustomLookAndFeelPainter::GroupBoxFrameWidths(bool, int) const { return TRect{}; }
TColor TcxCustomLookAndFeelPainter::GroupBoxTextColor(bool enabled) const {
    return enabled ? clWindowText : clBtnShadow;
}
int TcxCustomLookAndFeelPainter::GroupBoxCaptionTail(int) const { return 0; }
TRect TcxCustomLookAndFeelPainter::PanelFrameWidths() const { return TRect{}; }
// The second argument has no effect: the caption uses the box's own text colour, including
// clBtnShadow when disabled.
TColor TcxCustomLookAndFeelPainter::GroupBoxCaptionTextColor(bool enabled, int) const {
    return GroupBoxTextColor(enabled);
}
bool TcxCustomLookAndFeelPainter::IsGroupBoxTransparent(bool, int) const { return false; }

// Track bars, splitters, layout control and printing.
TRect TcxCustomLookAndFeelPainter::TrackBarThumbRect(TcxCanvas*, const TRect& rect, bool, int) const {
    // Drops the last column and row: a rectangle from 0, 0 to 11, 21 becomes 0, 0 to 10, 20. The
    // orientation and the last argument play no part.
    return TRect{rect.Left, rect.Top, rect.Right - 1, rect.Bottom - 1};
}
TSize TcxCustomLookAndFeelPainter::TrackBarThumbExtent(bool) const { return TSize{0, 0}; }
TColor TcxCustomLookAndFeelPainter::TrackBarTicksColor() const { return clcxDefault; }
int TcxCustomLookAndFeelPainter::TrackBarTrackWidth() const { return 0; }
TColor TcxCustomLookAndFeelPainter::SplitterInnerColor(bool) const { return Rgb(255, 255, 255); }
TColor TcxCustomLookAndFeelPainter::SplitterOuterColor(bool) const { return clBtnShadow; }
TSize TcxCustomLookAndFeelPainter::SplitterExtent(bool horizontal) const {
    // The splitter is 17 long and 2 thick, and the two numbers swap places with the direction.
    return horizontal ? TSize{17, 2} : TSize{2, 17};
}
TColor TcxCustomLookAndFeelPainter::LayoutControlColor() const { return clBtnFace; }
// Indents in the order left, top, right, bottom, so the right and bottom sides get 4 and the other
// two get 2.
TRect TcxCustomLookAndFeelPainter::PrintPageIndents() const { return TRect{2, 2, 4, 4}; }
TColor TcxCustomLookAndFeelPainter::CalculatorButtonTextColor(int buttonKind) const {
    // Kinds up to and including 2 are dark red and the rest bright red, so kind 2 gives 128, 0, 0
    // and kind 3 gives 255, 0, 0. Renumbering the kinds would move this border.
    return buttonKind <= 2 ? Rgb(128, 0, 0) : Rgb(255, 0, 0);
}
TColor TcxCustomLookAndFeelPainter::ReservedColor17() const { return clBtnFace; }

}  // namespace foundation
