// The native-theme painter.
#include "ui/foundation/painters/native_painter.h"

#include <algorithm>
#include <memory>

#include "platform/forms/bitmap.h"
#include "platform/forms/color_names.h"
#include "platform/forms/wincontrol.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/text.h"
#include "ui/foundation/core/rect_routines.h"
#include "ui/foundation/graphics/bitmap32.h"
#include "ui/foundation/graphics/bitmap_rotation.h"
#include "ui/foundation/graphics/parent_background.h"
#include "ui/foundation/painters/flat_painter.h"
#include "ui/foundation/painters/painter_drawing.h"
#include "ui/foundation/painters/painter_figures.h"
#include "ui/foundation/painters/ultraflat_painter.h"
#include "ui/foundation/theme/office11_colors.h"
#include "ui/foundation/theme/theme_binding.h"
#include "ui/foundation/theme/theme_manager.h"

namespace foundation {

using namespace platform;

using Painter = TcxWinXPLookAndFeelPainter;
using Base = TcxCustomLookAndFeelPainter;

namespace {

// Paints controls with the visual styles of Windows. A typical method asks for the theme handle of
// a control class, turns the button state into that class's own state number and draws the part;
// with a null handle it usually falls back to an inherited painter. The handle is fetched anew on
// each call, so a painter holds no theme state and follows a theme switch. Size, inset and colour
// methods query the same theme data, with fixed or inherited values when the query fails. Tab
// parts that must lie sideways are drawn upright off screen and turned.
constexpr int TMT_BORDERCOLOR = 3801;
constexpr int TMT_TEXTCOLOR = 3803;
constexpr int TMT_FILLCOLOR = 204;
// Probe rectangle for ContentInsets. With sides of 100, the right and bottom insets are simply 100
// minus the content edge.
const TRect Hundred{0, 0, 100, 100};

// A null result means the class has no theme at the moment, and callers test for it before
// drawing.
HTHEME Theme(TdxThemedObjectType part) { return ThemeHandleOfPart(part); }

// The optional clip limits what is drawn without moving or scaling the part, which PaintTab and
// PaintTabsBase use to hide edges that lie outside it.
bool Draw(TcxCanvas* canvas, HTHEME theme, int part, int state, const TRect& rect, const TRect* clip = nullptr) {
    return CallDrawThemeBackgroundClipped(theme, CanvasDC(canvas), part, state, rect, clip) == S_OK;
}

// Index: default, normal, hot, pressed, disabled.
int Mapped(const int (&map)[5], TcxButtonState state) { return map[state]; }
// The state is used directly as an array index, so these maps rely on the enum running from 0 to 4
// in the order given above. Pressed, index 3, gives 3 here, and default, index 0, gives 5.
int PushButtonState(TcxButtonState state) { return Mapped({5, 1, 2, 3, 4}, state); }
// Unchecked states take 1 to 4 and checked ones 5 to 8. Hot and checked, for example, is 2 + 4 =
// 6. Check boxes and radio buttons share this numbering.
int CheckState(bool checked, TcxButtonState state) { return Mapped({1, 1, 2, 3, 4}, state) + (checked ? 4 : 0); }
int ScrollArrowState(TcxArrowPointing pointing, TcxButtonState state) {
    // Each direction owns a block of four states, so the order of the TcxArrowPointing values
    // matters. A direction with value 2 that is pressed gives 2 * 4 + 3 = 11.
    return pointing * 4 + Mapped({1, 1, 2, 3, 4}, state);
}
// Disabled maps to 1 like normal, so PaintHeader's test for state 1 is also true for a disabled or
// default header.
int HeaderState(TcxButtonState state) { return Mapped({1, 1, 2, 3, 1}, state); }
int PlainState(TcxButtonState state) { return Mapped({1, 1, 2, 3, 4}, state); }
int ToolbarState(TcxButtonState state) { return Mapped({2, 2, 5, 3, 4}, state); }
// State 4 is the focused thumb in the track bar class, which is why disabled is 5 here and not 4
// as for buttons.
int TrackThumbState(TcxButtonState state) { return Mapped({2, 1, 2, 3, 5}, state); }
int ScrollThumbState(TcxButtonState state) { return Mapped({1, 1, 2, 3, 4}, state); }
int GroupExpanderState(TcxButtonState state) { return Mapped({1, 1, 2, 3, 1}, state); }

bool PartSize(HTHEME theme, int part, int state, THEMESIZE kind, SIZE& size) {
    // Cleared first, because callers pass an uninitialised SIZE and TrueSize returns it without
    // looking at the result.
    size = {};
    return theme && CallGetThemePartSize(theme, nullptr, part, state, kind, &size) == S_OK;
}

// Gives 0 by 0 when there is no theme or the query fails.
TSize TrueSize(TdxThemedObjectType cls, int part, int state) {
    SIZE size;
    PartSize(Theme(cls), part, state, TS_TRUE, size);
    return size;
}

// The content rectangle's insets in (0, 0, 100, 100).
bool ContentInsets(HTHEME theme, int part, int state, TRect& insets) {
    RECT content{};
    if (!theme || CallGetThemeBackgroundContentRect(theme, nullptr, part, state, Hundred, &content) != S_OK)
        return false;
    // The rectangle is used as four widths and not as a position. Content of (3, 3, 97, 96)
    // becomes insets of 3, 3, 3 and 4. On failure the caller's value is left as it was.
    insets = {content.Left, content.Top, 100 - content.Right, 100 - content.Bottom};
    return true;
}

bool ThemeColor(TdxThemedObjectType cls, int part, int state, int property, TColor& color) {
    HTHEME theme = Theme(cls);
    COLORREF value = 0;
    // On failure color is not written. Callers hand in an uninitialised variable and may read it
    // only after a true result.
    if (!theme || CallGetThemeColor(theme, part, state, property, &value) != S_OK) return false;
    color = static_cast<TColor>(value);
    return true;
}

// Turns the canvas area into an off-screen bitmap, lets `draw` paint the
// turned picture and turns it back in place.
template <class F>
void DrawTurned(TcxCanvas* canvas, const TRect& rect, int turn, int turnBack, F draw) {
    const int w = rect.Right - rect.Left, h = rect.Bottom - rect.Top;
    // An empty area would make a bitmap without pixels, so nothing is drawn and the callback is
    // not called.
    if (w <= 0 || h <= 0) return;
    TcxBitmap32 bitmap(w, h);
    // The present canvas content is copied in first, so that where the theme part is transparent
    // the old background shows through and survives the copy back.
    BitBlt(bitmap.Canvas()->Handle(), 0, 0, w, h, CanvasDC(canvas), rect.Left, rect.Top, SRCCOPY);
    RotateBitmap(&bitmap, turn, false);
    // Width and Height are read after the turn, when they have changed places: an area 20 wide and
    // 80 high is handed to the callback as 80 by 20.
    draw(bitmap.cxCanvas(), TRect{0, 0, bitmap.Width(), bitmap.Height()});
    // turnBack has to undo turn exactly, or the picture would no longer fit the w by h area copied
    // below. Callers pass 1 and 2, in either order.
    RotateBitmap(&bitmap, turnBack, false);
    BitBlt(CanvasDC(canvas), rect.Left, rect.Top, w, h, bitmap.Canvas()->Handle(), 0, 0, SRCCOPY);
}

}  // namespace

TcxLookAndFeelPainterClass Painter::Class() {
    static const TcxWinXPLookAndFeelPainter instance;
    return &instance;
}

void Painter::PaintStepButtonFace(TcxCanvas* canvas, const TRect& rect, const TRect& arrowRect, bool isNext,
                                  TcxButtonState state) const {
    HTHEME theme = Theme(totTab);
    if (!theme) return Base::PaintStepButtonFace(canvas, rect, arrowRect, isNext, state);
    // The button is a themed tab lying on its side. The two directions use opposite turns, so the
    // next and previous buttons mirror each other.
    DrawTurned(canvas, rect, isNext ? 2 : 1, isNext ? 1 : 2,
               [&](TcxCanvas* c, const TRect& r) { Draw(c, theme, 1, PlainState(state), r); });
    // The arrow goes straight onto the canvas after the turned picture is back, because inside the
    // callback it would be turned too and the copy back would cover an earlier one.
    PaintStepButtonArrow(canvas, arrowRect, isNext, ButtonGlyphColor(state, clcxDefault));
}

TcxPainterStyle Painter::PainterStyle() const { return psNative; }
bool Painter::IsSmoothStyle() const { return AreVisualStylesAvailable(); }

TColor Painter::ContainerBorderColor() const {
    TColor color;
    // The condition fills color before the middle operand reads it, so the uninitialised variable
    // is not used when the query fails.
    return ThemeColor(totComboBox, 1, 1, TMT_BORDERCOLOR, color) ? color : Base::ContainerBorderColor();
}

TColor Painter::SchedulerContentColor() const { return static_cast<TColor>(RGB(255, 255, 213)); }

void Painter::PaintArrowButton(TcxCanvas* canvas, const TRect& rect, TcxButtonState state,
                               TcxArrowPointing pointing, bool fullButton) const {
    HTHEME theme = Theme(totScrollBar);
    if (!theme) return Base::PaintArrowButton(canvas, rect, state, pointing, fullButton);
    // The theme part holds both the button and its arrow, so fullButton matters only to the
    // fallback.
    Draw(canvas, theme, 1, ScrollArrowState(pointing, state), rect);
}

void Painter::PaintButtonFace(TcxCanvas* canvas, const TRect& rect, TcxButtonState state) const {
    HTHEME theme = Theme(totButton);
    if (!theme) return Base::PaintButtonFace(canvas, rect, state);
    Draw(canvas, theme, 1, PushButtonState(state), rect);
}

// Depends on the same list view theme that PaintFrame tests, so the width reported and the frame
// drawn switch together.
int Painter::FrameWidth() const { return Theme(totListView) ? 1 : 2; }

void Painter::PaintFrame(TcxCanvas* canvas, const TRect& rect) const {
    HTHEME theme = Theme(totListView);
    if (!theme) return Derive::PaintFrame(canvas, rect);
    const HDC dc = CanvasDC(canvas);
    const int saved = SaveDC(dc);
    const TRect inner = ShrinkRect(rect);
    // The theme part would fill its whole rectangle. Cutting the inside out of the clip region
    // leaves a border one pixel wide and keeps the content already painted there.
    ExcludeClipRect(dc, inner.Left, inner.Top, inner.Right, inner.Bottom);
    Draw(canvas, theme, 5, 0, rect);
    // Restoring the saved state brings back the old clip region. Without it, later drawing inside
    // the frame would vanish.
    RestoreDC(dc, saved);
}

void Painter::PaintSeparator(TcxCanvas* canvas, const TRect& rect, bool verticalLine) const {
    HTHEME theme = Theme(totToolBar);
    if (!theme) return Derive::PaintSeparator(canvas, rect, verticalLine);
    Draw(canvas, theme, verticalLine ? 5 : 6, 1, rect);
}

TRect Painter::GroupButtonDisplayRect(const TRect& rect, int buttonCount, int buttonIndex) const {
    TRect result = Base::GroupButtonDisplayRect(rect, buttonCount, buttonIndex);
    HTHEME theme = Theme(totButton);
    // A negative shrink grows the rect by one pixel on every side, so the see-through rim of the
    // themed button falls outside its slot in the group. ButtonGroupFrameWidths makes up for the
    // same pixel.
    if (theme && CallIsThemeBackgroundPartiallyTransparent(theme, 1, 1)) result = ShrinkRect(result, -1);
    return result;
}

int Painter::ButtonFrameWidth(TcxButtonState state) const {
    TRect insets;
    // The left inset stands for all four sides.
    if (ContentInsets(Theme(totButton), 1, PushButtonState(state), insets)) return insets.Left;
    return Derive::ButtonFrameWidth(cxbsNormal);
}

TColor Painter::ButtonFaceColor(TcxButtonState state) const {
    TColor color;
    return ThemeColor(totButton, 1, PushButtonState(state), TMT_FILLCOLOR, color) ? color
                                                                                 : Base::ButtonFaceColor(state);
}

TRect Painter::ButtonFocusBounds(TcxCanvas* canvas, const TRect& rect) const {
    HTHEME theme = Theme(totButton);
    RECT content{};
    // Asks about the real rect and not the 100 by 100 probe, since the result is used as a
    // position. State 1 is used whatever the button's state is.
    if (!theme || CallGetThemeBackgroundContentRect(theme, CanvasDC(canvas), 1, 1, rect, &content) != S_OK)
        return Base::ButtonFocusBounds(canvas, rect);
    return content;
}

TRect Painter::ButtonGroupFrameWidths(int buttonCount, int buttonIndex) const {
    HTHEME theme = Theme(totButton);
    TRect insets;
    if (!ContentInsets(theme, 1, 1, insets)) return Base::ButtonGroupFrameWidths(buttonCount, buttonIndex);
    // Shifting by -1 lowers all four widths by one: (3, 3, 3, 3) becomes (2, 2, 2, 2). The button
    // is drawn one pixel larger on each side, so its content still begins at the right place
    // inside the original slot.
    if (CallIsThemeBackgroundPartiallyTransparent(theme, 1, 1)) insets = OffsetRectBy(insets, -1, -1);
    return insets;
}

TColor Painter::ButtonGlyphColor(TcxButtonState state, TColor defaultColor) const {
    TColor color;
    // Glyphs take the theme's push button text colour, and defaultColor counts only when the theme
    // has none to give.
    return ThemeColor(totButton, 1, PushButtonState(state), TMT_TEXTCOLOR, color)
               ? color
               : Base::ButtonGlyphColor(state, defaultColor);
}

int Painter::ButtonContentOffset() const { return 2; }
int Painter::ButtonPressedShift() const { return 0; }

void Painter::PaintButton(TcxCanvas* canvas, const TRect& rect, const std::string& caption, TcxButtonState state,
                          bool withFrame, TColor color, TColor textColor, bool wordWrap, int buttonKind) const {
    HTHEME theme = Theme(buttonKind == 1 ? totToolBar : totButton);
    if (!theme)
        return Base::PaintButton(canvas, rect, caption, state, withFrame, color, textColor, wordWrap, buttonKind);
    const int themeState = PushButtonState(state);
    Draw(canvas, theme, 1, themeState, rect);
    // The text must follow the background, which would cover it. With a theme it is one centred
    // line, and the frame flag, colours and word wrap are used by the fallback alone.
    CallDrawThemeTextAnsi(theme, CanvasDC(canvas), 1, themeState, caption, DT_CENTER | DT_VCENTER | DT_SINGLELINE, 0,
                          rect);
}

void Painter::PaintExpandBox(TcxCanvas* canvas, const TRect& rect, bool expanded, TColor color) const {
    HTHEME theme = Theme(totTreeView);
    if (!theme) return Derive::PaintExpandBox(canvas, rect, expanded, color);
    Draw(canvas, theme, 2, expanded ? 2 : 1, rect);
    // Protects the finished box from a background painted later, so it has to come after the
    // drawing.
    ExcludeFromClip(canvas, rect);
}

bool Painter::ExpandBoxFirst() const { return false; }

void Painter::PaintGroupExpandButton(TcxCanvas* canvas, const TRect& rect, bool expanded,
                                     TcxButtonState state) const {
    HTHEME theme = Theme(totExplorerBar);
    if (!theme) return Derive::PaintGroupExpandButton(canvas, rect, expanded, state);
    // The open and closed group buttons are separate theme parts, not two states of one part as in
    // the tree view box.
    Draw(canvas, theme, expanded ? 6 : 7, GroupExpanderState(state), rect);
}

void Painter::PaintSmallExpandBox(TcxCanvas* canvas, const TRect& rect, bool expanded, TColor frameColor,
                                  TColor color) const {
    // Tests the same theme as SmallExpandBoxExtent. With a theme the small box is the ordinary one
    // at its ordinary size, and frameColor is not used.
    if (Theme(totTreeView))
        PaintExpandBox(canvas, rect, expanded, color);
    else
        Base::PaintSmallExpandBox(canvas, rect, expanded, frameColor, color);
}

int Painter::ExpandBoxExtent() const {
    SIZE size;
    // The part's width serves as the extent in both directions, with 12 when the theme gives no
    // size.
    return PartSize(Theme(totTreeView), 2, 2, TS_TRUE, size) ? size.cx : 12;
}

int Painter::GroupExpandButtonExtent() const {
    SIZE size;
    return PartSize(Theme(totExplorerBar), 7, 1, TS_TRUE, size) ? size.cx : 15;
}

bool Painter::ButtonHotTracks() const { return true; }

bool Painter::PointInGroupExpandButton(const TRect& rect, const TPoint& point) const {
    HTHEME theme = Theme(totExplorerBar);
    if (!theme) return Base::PointInGroupExpandButton(rect, point);
    HRGN region = nullptr;
    // The region follows the outline of the theme part, so for a round button a point in a corner
    // of rect is outside. A failed query or a null region counts as outside.
    if (CallGetThemeBackgroundRegion(theme, nullptr, 7, 2, rect, &region) != S_OK || !region) return false;
    const bool inside = PtInRegion(region, point.X, point.Y);
    // The region handle belongs to the caller of the theme function and would leak a GDI object
    // for each hit test if it were not deleted.
    DeleteObject(region);
    return inside;
}

int Painter::SmallExpandBoxExtent() const { return Theme(totTreeView) ? ExpandBoxExtent() : 9; }

// With a theme the check picture contains its own frame, so no frame width is added,
// PaintCheckFrame draws nothing and PaintCheckMark draws box and mark together. These three must
// change together.
int Painter::CheckFrameWidth() const { return Theme(totButton) ? 0 : 2; }

TSize Painter::CheckSize() const {
    SIZE size;
    // State 5 is what CheckState gives for a checked box in the normal state: 1 + 4.
    return PartSize(Theme(totButton), 3, 5, TS_TRUE, size) ? size : Base::CheckSize();
}

void Painter::PaintCheckMark(TcxCanvas* canvas, const TRect& rect, TcxButtonState state, bool checked,
                             TColor markColor) const {
    HTHEME theme = Theme(totButton);
    if (!theme) return Base::PaintCheckMark(canvas, rect, state, checked, markColor);
    Draw(canvas, theme, 3, CheckState(checked, state), rect);
}

void Painter::PaintCheckFrame(TcxCanvas* canvas, const TRect& rect, TcxButtonState state) const {
    if (!Theme(totButton)) Derive::PaintCheckFrame(canvas, rect, state);
}

void Painter::PaintRadioButton(TcxCanvas* canvas, int x, int y, TcxButtonState state, bool checked, bool, TColor,
                               bool) const {
    HTHEME theme = Theme(totButton);
    if (!theme) return;
    const TSize size = RadioButtonExtent();
    // x and y are the top left corner, and the button takes the theme's natural size and is not
    // stretched to a rectangle.
    Draw(canvas, theme, 2, CheckState(checked, state), TRect{x, y, x + size.cx, y + size.cy});
}

TSize Painter::RadioButtonExtent() const { return TrueSize(totButton, 2, 1); }

void Painter::PaintHeader(TcxCanvas* canvas, const TRect& bounds, const TRect& textBounds, TcxBorders neighbours,
                          TcxBorders sides, TcxButtonState state, TcxAlignmentHorz alignHorz,
                          TcxAlignmentVert alignVert, bool multiLine, bool endEllipsis, const std::string& text,
                          TFont* font, TColor textColor, TColor bkColor,
                          const TcxDrawBackgroundEvent& onDrawBackground, bool isLast, bool isGroupByBox) const {
    HTHEME theme = Theme(totHeader);
    if (!theme)
        return Derive::PaintHeader(canvas, bounds, textBounds, neighbours, sides, state, alignHorz, alignVert,
                                   multiLine, endEllipsis, text, font, textColor, bkColor, onDrawBackground, isLast,
                                   isGroupByBox);
    const int themeState = HeaderState(state);
    const TOffice11Scheme scheme = Office11ThemeScheme();
    // Part 3 is the header's right end item. It is used for the last header in a state that maps
    // to 1 and under two of the colour schemes; a hot or pressed last header goes back to part 1.
    const int part =
        isLast && themeState == 1 && (scheme == schNormalColor || scheme == schHomestead) ? 3 : 1;
    Draw(canvas, theme, part, themeState, bounds);
    // The text moves one pixel right and down while pressed. This moves the text alone, since the
    // background uses bounds.
    const TRect textRect = state == cxbsPressed ? OffsetRectBy(textBounds, 1, 1) : textBounds;
    PaintThemeText(canvas, theme, part, themeState, textRect, text, font, textColor, alignHorz, alignVert, multiLine,
                   endEllipsis);
}

void Painter::PaintHeaderPressed(TcxCanvas*, const TRect&) const {}

void Painter::PaintHeaderSection(TcxCanvas* canvas, const TRect& bounds, const TRect& textBounds,
                                 TcxButtonState state, TcxBorders sides, int, TcxAlignmentHorz alignHorz,
                                 TcxAlignmentVert alignVert, bool multiLine, bool endEllipsis,
                                 const std::string& text, TFont* font, TColor textColor, TColor bkColor) const {
    // Lays an opaque ground first, so transparent spots of the header part do not show what was
    // there before.
    FillRectColor(canvas, bounds, clBtnFace);
    PaintHeader(canvas, bounds, textBounds, 0, sides, state, alignHorz, alignVert, multiLine, endEllipsis, text, font,
                textColor, bkColor);
}

void Painter::PaintSortMark(TcxCanvas* canvas, const TRect& rect, bool ascending) const {
    // Drawing and SortMarkExtent both go to the ultra flat painter, so the mark and the space
    // reserved for it match. Redirect both or neither.
    TcxUltraFlatLookAndFeelPainter::Class()->PaintSortMark(canvas, rect, ascending);
}

int Painter::HeaderFrameWidth() const {
    TRect insets;
    if (!ContentInsets(Theme(totHeader), 1, 1, insets)) return 1;
    // Averages the left and top insets with integer division and never returns less than 1: insets
    // 3 and 4 give 3, while 1 and 0 give 0, raised to 1.
    return std::max((insets.Left + insets.Top) / 2, 1);
}

int Painter::HeaderSectionFrameWidth(TcxButtonState) const { return HeaderFrameWidth(); }

TRect Painter::HeaderSectionInnerBounds(const TRect& bounds, TcxButtonState state) const {
    if (!Theme(totHeader)) return Base::HeaderSectionInnerBounds(bounds, state);
    return ShrinkRect(bounds, HeaderFrameWidth());
}

bool Painter::HeaderHotTracks() const { return true; }

TPoint Painter::SortMarkExtent() const { return TcxUltraFlatLookAndFeelPainter::Class()->SortMarkExtent(); }

void Painter::PaintLayoutViewCaption(TcxCanvas* canvas, const TRect& rect, bool, TcxButtonState state) const {
    PaintLayoutViewFrame(canvas, rect, state, cxBordersAll);
    // The tab is drawn over the frame and carries no caption. The null font does no harm, because
    // PaintThemeText leaves at once when the text is empty.
    PaintTab(canvas, rect, cxBordersAll, std::string(), state, false, nullptr, clcxDefault, clcxDefault);
}

int Painter::FooterFrameWidth() const { return 1; }

int Painter::FooterCellFrameWidth() const {
    TRect insets;
    // Reads the same track bar part and state that PaintFooterCell draws as the cell background,
    // so the width fits that picture.
    return ContentInsets(Theme(totTrackBar), 1, 1, insets) ? insets.Left : 1;
}

int Painter::FooterCellSpacing() const { return 1; }
bool Painter::FooterCellsFirst() const { return false; }

void Painter::PaintFooterCell(TcxCanvas* canvas, const TRect& bounds, TcxAlignmentHorz alignHorz,
                              TcxAlignmentVert alignVert, bool multiLine, const std::string& text, TFont* font,
                              TColor textColor, TColor bkColor, const TcxDrawBackgroundEvent& onDrawBackground) const {
    HTHEME theme = Theme(totTrackBar);
    if (!theme)
        return Base::PaintFooterCell(canvas, bounds, alignHorz, alignVert, multiLine, text, font, textColor, bkColor,
                                     onDrawBackground);
    Draw(canvas, theme, 1, 1, bounds);
    PaintThemeText(canvas, theme, 1, 1, FooterCellTextRect(bounds), text, font, textColor, alignHorz, alignVert,
                   multiLine, false);
}

void Painter::FooterOutline(TcxCanvas* canvas, const TRect& rect) const {
    HTHEME theme = Theme(totEdit);
    if (!theme) return Derive::FooterOutline(canvas, rect);
    // Draws a raised inner edge on all four sides. The last argument is null because the area
    // inside the edge is not needed.
    CallDrawThemeEdge(theme, CanvasDC(canvas), 0, 0, rect, BDR_RAISEDINNER, BF_RECT, nullptr);
}

void Painter::PaintFilterCloseBox(TcxCanvas* canvas, const TRect& rect, TcxButtonState state) const {
    HTHEME theme = Theme(totWindow);
    if (!theme) return Base::PaintFilterCloseBox(canvas, rect, state);
    Draw(canvas, theme, 19, PlainState(state), rect);
}

void Painter::PaintFilterDropDownBox(TcxCanvas* canvas, const TRect& rect, TcxButtonState state,
                                     bool filterActive) const {
    HTHEME theme = Theme(totComboBox);
    if (!theme) return Derive::PaintFilterDropDownBox(canvas, rect, state, filterActive);
    Draw(canvas, theme, 1, PlainState(state), rect);
}

TPoint Painter::FilterActivateBoxSize() const {
    SIZE size;
    // Uses the check box part and state that CheckSize uses, so the activate box is as large as a
    // themed check box.
    return PartSize(Theme(totButton), 3, 5, TS_TRUE, size) ? TPoint{size.cx, size.cy} : TPoint{13, 13};
}

TPoint Painter::FilterCloseBoxSize() const {
    SIZE size;
    // Four pixels are added to the button's natural size in each direction, so a 12 by 12 button
    // asks for 16 by 16.
    return PartSize(Theme(totWindow), 19, 1, TS_TRUE, size) ? TPoint{size.cx + 4, size.cy + 4} : TPoint{16, 14};
}

// Vertical tabs are drawn upright into an off-screen picture that is turned
// into place, so that the theme's tab and its text read along the side.
void Painter::PaintTab(TcxCanvas* canvas, const TRect& rect, TcxBorders sides, const std::string& text,
                       TcxButtonState state, bool vertical, TFont* font, TColor textColor, TColor,
                       bool showPrefix) const {
    HTHEME theme = Theme(totTab);
    // Nothing is drawn without a tab theme. PaintsTabs returns false in that case, which tells
    // callers that this painter does not draw the tabs itself.
    if (!theme) return;
    const bool selected = state == cxbsPressed;
    const int themeState = PlainState(state);
    // Upright, the ends of a vertical tab are its top and bottom.
    const bool openStart = vertical ? !(sides & bTop) : !(sides & bLeft);
    const bool openEnd = vertical ? !(sides & bBottom) : !(sides & bRight);
    auto paint = [&](TcxCanvas* c, const TRect& tab) {
        TRect background = tab;
        // On an open side the background is widened by two pixels while the clip stays at the tab,
        // so the theme's edge there is cut off. A tab from 10 to 60 open at both ends is drawn
        // from 8 to 62 and shows 10 to 60.
        if (openStart) background.Left -= 2;
        if (openEnd) background.Right += 2;
        TRect clip = tab;
        // A selected tab reaches one row below the clip, which hides its bottom edge and lets it
        // run into the pane. Other tabs give up their last row, so what is already there stays
        // visible.
        if (selected)
            ++background.Bottom;
        else
            --clip.Bottom;
        Draw(c, theme, 1, themeState, background, &clip);
        TRect textRect = tab;
        if (selected) textRect = OffsetRectBy(textRect, 0, -2);
        PaintThemeText(c, theme, 1, themeState, textRect, text, font, textColor, taCenter, vaCenter, false, false,
                       showPrefix);
    };
    // The lambda works in the coordinates it is given, so the same code serves both cases. In the
    // turned case those start at 0, 0 of the bitmap.
    if (vertical)
        DrawTurned(canvas, rect, 2, 1, paint);
    else
        paint(canvas, rect);
}

void Painter::PaintTabFrame(TcxCanvas* canvas, const TRect& rect, TcxBorders side, TcxBorders sides,
                            bool vertical) const {
    // With a theme PaintTab has already drawn the frame as part of the tab, so there is nothing to
    // add here.
    if (!Theme(totTab)) Derive::PaintTabFrame(canvas, rect, side, sides, vertical);
}

// The tabs stand on the side the base line leaves open.
void Painter::PaintTabsBase(TcxCanvas* canvas, const TRect& rect, TcxBorders sides, bool vertical) const {
    HTHEME theme = Theme(totTab);
    if (!theme) return Derive::PaintTabsBase(canvas, rect, sides, vertical);
    // Starts at zero because ContentInsets leaves it alone on failure. The pane is then just not
    // moved out by a border width.
    TRect border{};
    ContentInsets(theme, 9, 0, border);
    TRect pane = rect;
    if (vertical) {
        // Moves the pane's edges out of the visible strip. With rect from 20 to 24 and a left
        // border of 2, the pane runs from 18 to 34, so its left border ends where the strip begins
        // and its right edge lies ten pixels beyond it.
        if (!(sides & bLeft)) {
            pane.Left -= border.Left;
            pane.Right += 10;
        } else {
            pane.Right += border.Right;
            pane.Left -= 10;
        }
    } else if (!(sides & bTop)) {
        pane.Top -= border.Top;
        pane.Bottom += 10;
    } else {
        pane.Bottom += border.Bottom;
        pane.Top -= 10;
    }
    // The original rect is the clip, so the enlarged pane does not paint over its surroundings.
    Draw(canvas, theme, 9, 0, pane, &rect);
}

bool Painter::PaintsTabs(bool) const { return Theme(totTab) != nullptr; }
bool Painter::TabsHotTrack(bool) const { return Theme(totTab) != nullptr; }
int Painter::TabFrameWidth(bool) const { return 1; }

void Painter::PaintIndicatorCell(TcxCanvas* canvas, const TRect& rect, int kind, TColor bkColor,
                                 const TcxDrawBackgroundEvent& onDrawBackground) const {
    // Runs on the flat painter's instance, so painter methods called from there are the flat ones
    // and not the themed ones of this class.
    TcxFlatLookAndFeelPainter::Class()->PaintIndicatorCell(canvas, rect, kind, bkColor, onDrawBackground);
}

int Painter::ThumbMinimum(bool vertical) const {
    HTHEME theme = Theme(totScrollBar);
    const int part = vertical ? 8 : 9;
    SIZE minimum, full;
    if (!PartSize(theme, part, 1, TS_MIN, minimum)) return 8;
    const int minLength = vertical ? minimum.cy : minimum.cx;
    if (!PartSize(theme, part, 1, TS_TRUE, full)) return std::max(8, minLength);
    // The thumb gets at least the theme's minimum, its natural length plus four pixels, and 8,
    // whichever is largest. A minimum of 6 and a natural length of 12 give 16.
    return std::max(8, std::max(minLength, (vertical ? full.cy : full.cx) + 4));
}

void Painter::PaintScrollBarPart(TcxCanvas* canvas, bool horizontal, const TRect& rect, TcxScrollBarPaintPart part,
                                 TcxButtonState state) const {
    if (RectHasNoArea(rect)) return;
    HTHEME theme = Theme(totScrollBar);
    if (!theme) return Derive::PaintScrollBarPart(canvas, horizontal, rect, part, state);
    const int themeState = ScrollThumbState(state);
    switch (part) {
        case sppLineUp:
        case sppLineDown:
            PaintArrowButton(canvas, rect, state, ScrollBarArrowPointing(horizontal, part), true);
            break;
        case sppThumb: {
            const int thumbPart = horizontal ? 2 : 3;
            Draw(canvas, theme, thumbPart, themeState, rect);
            SIZE size;
            const bool known = PartSize(theme, thumbPart, themeState, TS_TRUE, size);
            // The gripper is drawn only if the thumb is longer than its natural thickness. A
            // horizontal thumb of thickness 17 needs a length of at least 18; at 17 it stays
            // plain. If the size is unknown the gripper is drawn anyway.
            if (!known || (horizontal && size.cy < rect.Right - rect.Left) ||
                (!horizontal && size.cx < rect.Bottom - rect.Top))
                Draw(canvas, theme, horizontal ? 8 : 9, themeState, rect);
            break;
        }
        case sppPageUp: Draw(canvas, theme, horizontal ? 4 : 6, themeState, rect); break;
        case sppPageDown: Draw(canvas, theme, horizontal ? 5 : 7, themeState, rect); break;
        default: break;
    }
}

void Painter::PaintSizeGripGlyph(TcxCanvas* canvas, const TRect& rect) const {
    HTHEME theme = Theme(totScrollBar);
    if (!theme) return Base::PaintSizeGripGlyph(canvas, rect);
    Draw(canvas, theme, 10, 1, rect);
}

TSize Painter::SizeGripExtent() const { return TrueSize(totWindow, 19, 1); }

void Painter::PaintCloseBox(TcxCanvas* canvas, const TRect& rect, bool hot, bool pressed, bool, TColor frameColor,
                            bool) const {
    HTHEME theme = Theme(totWindow);
    if (!theme) return;
    // Fills behind the button first, so transparent corners of the theme part show the frame
    // colour.
    FillRectColor(canvas, rect, frameColor);
    // Pressed wins over hot when both are set.
    Draw(canvas, theme, 19, pressed ? 3 : hot ? 2 : 1, rect);
}

void Painter::PaintMonthCaption(TcxCanvas* canvas, const TRect& rect, const std::string& text, TcxBorders neighbours,
                                const TcxStyleParams& viewParams, int arrows, TcxBorders) const {
    // The caption is an ordinary header with borders on all sides, whatever the last argument
    // says. The arrows come after it because the header background would cover them.
    PaintHeader(canvas, rect, rect, neighbours, cxBordersAll, cxbsNormal, taCenter, vaCenter, false, false, text,
                viewParams.Font, viewParams.TextColor, viewParams.Color);
    PaintMonthArrows(canvas, rect, 0, arrows);
}

void Painter::PaintProgressStrip(TcxCanvas* canvas, const TRect& rect, const TRect& chunkRect,
                                 const TcxStyleParams& viewParams, bool transparent) const {
    HTHEME theme = Theme(totProgress);
    if (!theme) return Base::PaintProgressStrip(canvas, rect, chunkRect, viewParams, transparent);
    Draw(canvas, theme, 1, 0, rect);
    // The filled chunk goes over the bar, so the order matters. The caller computes chunkRect, and
    // no position is worked out here.
    Draw(canvas, theme, 3, 0, chunkRect);
}

TRect Painter::ProgressStripInsets() const { return TRect{3, 3, 3, 3}; }

void Painter::PaintStepNavigatorButton(TcxCanvas* canvas, const TRect& rect, TcxButtonState state) const {
    HTHEME theme = Theme(totToolBar);
    if (!theme) return Base::PaintStepNavigatorButton(canvas, rect, state);
    Draw(canvas, theme, 1, ToolbarState(state), rect);
}

void Painter::PaintSplitterFrame(TcxCanvas* canvas, const TRect& rect, const TcxStyleParams& viewParams,
                                 bool horizontal) const {
    TColor border;
    // Both themes must answer before the themed bands are drawn. The short circuit means border
    // has been set whenever the line below is reached.
    if (!Theme(totListView) || !ThemeColor(totComboBox, 1, 1, TMT_BORDERCOLOR, border))
        return Derive::PaintSplitterFrame(canvas, rect, viewParams, horizontal);
    FillFromViewParams(canvas, PaintSplitterBands(canvas, rect, horizontal, border, border), viewParams);
}

TRect Painter::PaintNavigatorBackground(TcxCanvas* canvas, const TRect& rect) const {
    if (HTHEME theme = Theme(totHeader)) Draw(canvas, theme, 2, 1, rect);
    // Hands back the whole rect, with or without a theme, unlike the flat painter, which keeps its
    // bottom row.
    return rect;
}

void Painter::PaintGroupBoxFrame(TcxCanvas* canvas, const TRect& rect, TcxBorders sides, int captionPosition,
                                 bool enabled) const {
    HTHEME theme = Theme(totButton);
    if (!theme) return Derive::PaintGroupBoxFrame(canvas, rect, sides, captionPosition, enabled);
    Draw(canvas, theme, 4, enabled ? 1 : 2, rect);
}

TColor Painter::GroupBoxTextColor(bool enabled) const {
    TColor color;
    return ThemeColor(totButton, 4, enabled ? 1 : 2, TMT_TEXTCOLOR, color) ? color : Base::GroupBoxTextColor(enabled);
}

void Painter::PaintGroupBoxBackground(TcxCanvas* canvas, TControl* control, const TRect& rect, TColor color1,
                                      TColor, bool) const {
    // The default colour stands for no colour of its own, so the parent's background is shown. The
    // cast gives null for a control that is not a TWinControl, and DrawThemedParentBackground
    // receives that null.
    if (color1 == clcxDefault)
        DrawThemedParentBackground(dynamic_cast<TWinControl*>(control), canvas, rect);
    else
        FillRectColor(canvas, rect, color1);
}

namespace {
// Chooses the thumb's theme part by shape: 0 and 1 have parts of their own, and any other value
// takes the third pair. TrackBarThumbRect and PaintTrackBarThumb both use it, so they need the
// same shape value for the measured size to fit the drawn picture.
int ThumbPart(bool horizontal, int shape) {
    switch (shape) {
        case 0: return horizontal ? 5 : 7;
        case 1: return horizontal ? 4 : 8;
        default: return horizontal ? 3 : 6;
    }
}
}  // namespace

TRect Painter::TrackBarThumbRect(TcxCanvas* canvas, const TRect& rect, bool horizontal, int ticks) const {
    SIZE size;
    if (!PartSize(Theme(totTrackBar), ThumbPart(horizontal, ticks), 1, TS_TRUE, size))
        return Base::TrackBarThumbRect(canvas, rect, horizontal, ticks);
    // The thumb keeps its natural size in the middle of rect: an 11 by 21 part in a 31 by 31 area
    // starts at 10, 5.
    return CenterRect(rect, size.cx, size.cy);
}

void Painter::PaintTrackBarTrack(TcxCanvas* canvas, const TRect& rect, int value1, int value2, int value3, int value4,
                                 TColor color, const TRect& selection) const {
    HTHEME theme = Theme(totTrackBar);
    if (!theme) return Base::PaintTrackBarTrack(canvas, rect, value1, value2, value3, value4, color, selection);
    // A nonzero value1 selects the first track part and zero the second. The other values, the
    // colour and the selection affect the fallback only.
    Draw(canvas, theme, value1 != 0 ? 1 : 2, 1, rect);
}

void Painter::PaintTrackBarThumb(TcxCanvas* canvas, const TRect& rect, TcxButtonState state, bool horizontal,
                                 int shape, TColor color) const {
    HTHEME theme = Theme(totTrackBar);
    if (!theme) return Base::PaintTrackBarThumb(canvas, rect, state, horizontal, shape, color);
    Draw(canvas, theme, ThumbPart(horizontal, shape), TrackThumbState(state), rect);
}

// Deliberately empty, so a call leaves the canvas as it was.
void Painter::PaintSplitter(TcxCanvas*, const TRect&, bool, bool, bool) const {}

void Painter::PaintThemeText(TcxCanvas* canvas, HTHEME theme, int part, int state, const TRect& rect,
                             const std::string& text, TFont* font, TColor textColor, TcxAlignmentHorz alignHorz,
                             TcxAlignmentVert alignVert, bool multiLine, bool endEllipsis, bool showPrefix) const {
    if (text.empty()) return;
    // The font and colour set here stay on the canvas afterwards. A null font or the default
    // colour leaves the canvas's present setting in place.
    if (font) canvas->AssignFont(font);
    if (textColor != clcxDefault) canvas->SetFontColor(textColor);
    DWORD flags = DT_EDITCONTROL;
    flags |= alignHorz == taRightJustify ? DT_RIGHT : alignHorz == taCenter ? DT_CENTER : DT_LEFT;
    // DrawText honours centred and bottom alignment only together with DT_SINGLELINE, so for
    // wrapped text these flags alone do not place the block.
    flags |= alignVert == vaBottom ? DT_BOTTOM : alignVert == vaCenter ? DT_VCENTER : DT_TOP;
    flags |= multiLine ? DT_WORDBREAK : DT_SINGLELINE;
    if (endEllipsis) flags |= DT_END_ELLIPSIS;
    // Without this flag an ampersand in the text would be taken as a mnemonic mark and not be
    // shown as itself.
    if (!showPrefix) flags |= DT_NOPREFIX;
    TRect textRect = rect;
    // Works on a copy of rect, using flags built for the canvas and not the DT flags above, so the
    // measuring and drawing calls must be given the same alignment and ellipsis settings.
    if (multiLine) canvas->MeasureTextRect(text, textRect, TextFlagsFor(alignHorz, alignVert, true, endEllipsis));
    CallDrawThemeTextAnsi(theme, CanvasDC(canvas), part, state, text, flags, 0, textRect);
}

}  // namespace foundation
