// The ExtraFlat, UltraFlat and Office11 tab painters.
#include "ui/controls/tabs/flat_tab_painters.h"

#include <algorithm>
#include <vector>

#include "platform/forms/bitmap.h"
#include "platform/forms/canvas.h"
#include "ui/controls/tabs/tab_control.h"
#include "ui/controls/tabs/tab_painter_routines.h"
#include "ui/foundation/graphics/bitmap_rotation.h"
#include "ui/foundation/graphics/canvas.h"
#include "ui/foundation/lookandfeel/look_and_feel.h"
#include "ui/foundation/painters/office11_painter.h"
#include "ui/foundation/painters/ultraflat_painter.h"
#include "ui/foundation/theme/color_math.h"
#include "ui/foundation/theme/office11_colors.h"
#include "ui/foundation/theme/office11_paint.h"
#include "ui/foundation/theme/theme_manager.h"

namespace controls {

using platform::TPoint;
using platform::TRect;

namespace {

// Lays out and paints flat tab strips in three styles, UltraFlat building on ExtraFlat and
// Office11 on UltraFlat by replacing colours, edges and fills. PaintParts draws the gap and page
// frame, then the navigator buttons, then the tabs row by row. Finished areas are cut out of the
// clip region, so a wide fill that follows reaches only what is still bare; moving a step changes
// which one wins. Margins are written as for tabs above the page and turned to the real side by
// TurnRectToTabSide.
TRect Shrunk(const TRect& r, const TRect& by) {
    return platform::Rect(r.Left + by.Left, r.Top + by.Top, r.Right - by.Right, r.Bottom - by.Bottom);
}

}  // namespace

// Looks the palette up again on each call and keeps nothing. The background, current and pressed
// pairs are the two ends of a gradient, blended half and half when gradients are off; the
// separator pair is two separate lines.
TcxPCOffice11Colors Office11TabColors() {
    using foundation::Office11Colors;
    TcxPCOffice11Colors c;
    c.background[0] = Office11Colors(2), c.background[1] = Office11Colors(0);
    c.current[0] = Office11Colors(21), c.current[1] = Office11Colors(1);
    c.pressed[0] = Office11Colors(44), c.pressed[1] = Office11Colors(45);
    c.border = Office11Colors(41);
    c.separator[0] = Office11Colors(18), c.separator[1] = Office11Colors(19);
    c.text = Office11Colors(51);
    c.disabledText = Office11Colors(52);
    return c;
}

// ---- ExtraFlat ----

const TcxPCPainterClass TcxPCExtraFlatPainter::kClass{
    [] { return 5; }, [] { return std::string("ExtraFlat"); }, [](foundation::TcxLookAndFeel*) { return false; },
    [](foundation::TcxLookAndFeel*) { return false; },
    [](TcxCustomTabControl* c) -> std::unique_ptr<TcxPCCustomPainter> { return std::make_unique<TcxPCExtraFlatPainter>(c); }};

// Side 0 is tabs above the page, 1 below, 2 left and 3 right. Values outside that range are
// clamped, so -1 gives tpTop and 7 gives tpRight.
TcxTabPosition TcxPCExtraFlatPainter::PlacementOf(int pageSide) {
    static const TcxTabPosition placements[4] = {tpTop, tpBottom, tpLeft, tpRight};
    return placements[std::clamp(pageSide, 0, 3)];
}

std::uint32_t TcxPCExtraFlatPainter::ControlColor() { return kClBtnFace; }

// An index of -1 asks for the width regardless of tab and skips the image test. Rotated tabs
// reserve the space even without an image of their own. A 16-pixel image with a border of 1 needs
// 16 + 2 + 4 = 22; without an image list width the part is 0.
int TcxPCExtraFlatPainter::ImagePartWidth(int vi) {
    const platform::TSize image = ImageSize();
    if (image.cx <= 0 || (vi != -1 && !TabHasImage(vi) && !Control()->Rotate())) return 0;
    return image.cx + 2 * Control()->ImageBorder() + 4;
}

int TcxPCExtraFlatPainter::MinTabWidth(TcxTab* tab) { return ImagePartWidth(tab->VisibleIndex()); }

// A TabWidth of 1 or more overrides all measuring. Otherwise an image part of 22 and a caption
// measured at 40 give 22 + 40 + 9 = 71, while an empty caption counts as 12.
int TcxPCExtraFlatPainter::TabWidthFor(TcxTab* tab) {
    if (Control()->TabWidth() >= 1) return Control()->TabWidth();
    const int caption = tab->Caption().empty() ? 12 : MeasureTabText(tab, tab->Caption()).cx + 9;
    return std::max(ImagePartWidth(tab->VisibleIndex()) + caption, MinTabWidth(tab));
}

int TcxPCExtraFlatPainter::TabHeightFor() {
    int h = std::max(BaseTabHeight(), MinTabHeight());
    const int imageHeight = ImageSize().cx > 0 ? ImageSize().cy : 0;
    // Evens out the difference between tab and image height so that the image can be centred
    // exactly: a height of 19 with an image of 16 becomes 20, leaving 2 on both sides.
    if (Control()->Rotate() && imageHeight > 0 && (h - imageHeight) % 2 != 0) ++h;
    // TabHeight counts the four pixels of the row's edges in this family.
    const int asked = Control()->TabHeight() - 4;
    // A request can only raise the height. TabHeight 26 asks for 22 and lifts a height of 19 to
    // 22; a request below MinTabHeight is ignored.
    if (asked >= MinTabHeight()) h = std::max(h, asked);
    return h;
}

TRect TcxPCExtraFlatPainter::TabEnlargement(int vi) {
    return VisibleTab(vi)->IsMainTab() ? platform::Rect(-1, -1, 1, 1) : TRect{};
}

// The close button keeps 3 pixels from its neighbours. The dialog button and an arrow button
// touch, while two arrow buttons are again 3 apart.
int TcxPCExtraFlatPainter::NavigatorButtonGap(TcxPCNavigatorButton kind, TcxPCNavigatorButton next) {
    if (kind == nbClose || next == nbClose) return 3;
    if ((kind == nbGoDialog) != (next == nbGoDialog)) return 0;
    return 3;
}

int TcxPCExtraFlatPainter::NavigatorEndOffset() { return RowsInsetFromFrame() ? FrameWidth() + 1 : 1; }

// With an active page the control's own colour shows; without one the area takes the button face.
std::uint32_t TcxPCExtraFlatPainter::ClientAreaDefaultColor() {
    return ParentInfo()->ParentActivePage() != nullptr ? Control()->Color() : ControlColor();
}

TRect TcxPCExtraFlatPainter::DisplayInsets() {
    TRect r = TcxPCStandardPainter::DisplayInsets();
    // Makes room for the two pixels that StripGapRect covers, so the two numbers have to change
    // together. AdjustDisplayInsets then takes one back when a frame is visible.
    if (!Control()->HideTabs() && Control()->RowCount() > 0) r.Top += 2;
    AdjustDisplayInsets(r);
    return r;
}

void TcxPCExtraFlatPainter::AdjustDisplayInsets(TRect& insets) {
    if (FrameVisible() && !Control()->HideTabs() && Control()->RowCount() > 0) --insets.Top;
}

TRect TcxPCExtraFlatPainter::TabStripExtension() {
    TRect r = TcxPCStandardPainter::TabStripExtension();
    if (ParentInfo()->HasOppositeRows()) r.Bottom += 3;
    return r;
}

TcxPCQuad TcxPCExtraFlatPainter::ImageInsets(int vi) {
    return VisibleTab(vi)->IsMainTab() ? TcxPCQuad{3, 0, 0, 0} : TcxPCQuad{2, 0, 0, 0};
}

// With images both kinds of tab end up with the same first inset, 6 + 1 for the main tab and 5 + 2
// for the others, so a caption keeps its inset when its tab becomes the main one.
TcxPCQuad TcxPCExtraFlatPainter::TextInsets(int vi) {
    TcxTab* tab = VisibleTab(vi);
    TcxPCQuad q = tab->IsMainTab() ? TcxPCQuad{6, 2, 3, 0} : TcxPCQuad{5, 2, 3, 0};
    if (KindIn(tab->DrawKind(), {5, 7, 10})) q.i1 = q.i3 = 0;
    if (ImageSize().cx > 0) q.i0 += tab->IsMainTab() ? 1 : 2;
    return q;
}

std::uint32_t TcxPCExtraFlatPainter::TabBackColor(int vi) {
    TcxTab* tab = VisibleTab(vi);
    if (tab->Highlighted()) return kClHighlight;
    const std::uint32_t color = TabColor(vi);
    if (color != kTabDefaultColor) return color;
    if (tab->IsMainTab()) return kClBtnFace;
    // The same choice as RowBackColor, so a tab without a colour of its own merges with its row.
    return Control()->TabsApart() ? Control()->Color() : LightButtonFaceColor();
}

TcxPCPair TcxPCExtraFlatPainter::TextMargins(int vi) {
    return VisibleTab(vi)->IsMainTab() ? TcxPCPair{3, 3} : TcxPCPair{2, 2};
}

// The first value is the space between tabs and the second the space between rows, before rotation
// exchanges them. TabSpacing 2 and RowInset 3 give {2, 6}, or {6, 2} when rotated.
TcxPCPair TcxPCExtraFlatPainter::RowMetrics() {
    TcxPCPair m{TabSpacing(), RowInset() + 3};
    if (Control()->Rotate()) std::swap(m.first, m.second);
    return m;
}

std::uint32_t TcxPCExtraFlatPainter::RowBackColor() {
    return Control()->TabsApart() ? Control()->Color() : LightButtonFaceColor();
}

// Works out where tabs may go: the control's rectangle less the margins, less the navigator's
// length at whichever end it sits.
void TcxPCExtraFlatPainter::PrepareFrameInfo(TcxPCNavigatorButtons buttons, TcxPCFrameInfo& info) {
    TcxCustomTabControl* c = Control();
    const TcxTabPosition pos = c->TabPosition();
    const bool vertical = IsVerticalPosition(pos);
    const int n = NavigatorAreaLength(buttons);
    TRect in = platform::Rect(6, 3, 6, 0);
    if (RowsInsetFromFrame()) in.Top += FrameWidth(), in.Bottom += FrameWidth();
    TRect tabs = Shrunk(platform::Rect(0, 0, c->Width(), c->Height()), TurnRectToTabSide(in, pos));
    const TcxPCNavigatorPosition np = c->NavigatorPosition();
    // The end of the strip is the bottom for vertical positions and the right for horizontal ones,
    // so the same navigator position is judged by a different half of its name.
    const bool atEnd = vertical ? (np == npLeftBottom || np == npRightBottom) : (np == npRightTop || np == npRightBottom);
    if (vertical)
        atEnd ? tabs.Bottom -= n : tabs.Top += n;
    else
        atEnd ? tabs.Right -= n : tabs.Left += n;
    // The 12 is the 6-pixel margin at both ends. A width of 300 with 40 for the navigator leaves
    // 300 - 40 - 12 = 248, the same length that tabsRect has from 6 to 254.
    info.stripLength = (vertical ? c->Height() : c->Width()) - n - 12;
    info.tabsRect = tabs;
    // The rows get one pixel more than the tabs on every side but the one facing the page, which
    // gives the main tab's enlargement room.
    const TRect grow = TurnRectToTabSide(platform::Rect(1, 1, 1, 0), pos);
    info.rowsRect = platform::Rect(tabs.Left - grow.Left, tabs.Top - grow.Top, tabs.Right + grow.Right,
                                   tabs.Bottom + grow.Bottom);
    info.nearRowsAdjustment = info.farRowsAdjustment = 0;
    if (pos == tpBottom || pos == tpRight)
        info.farRowsAdjustment = -1;
    else
        info.nearRowsAdjustment = 1;
    info.rowSpacing = RowMetrics().second - 1;
    ArrangeNavigatorButtons(buttons);
}

TRect TcxPCExtraFlatPainter::MainTabFocusBounds() {
    const int main = Control()->MainTab();
    if (main < 0) return {};
    // Indexed directly by the value of TabPosition, so the entries must follow the order of that
    // enumeration.
    static const TRect correction[4] = {{0, 0, -1, 1}, {1, -1, -1, -1}, {0, 0, 1, -1}, {-1, 1, -1, -1}};
    return AddCorrection(VisibleTab(main)->DisplayBounds(), correction[Control()->TabPosition()]);
}

TRect TcxPCExtraFlatPainter::StripGapRect() {
    if (Control()->HideTabs() || Control()->RowCount() == 0) return {};
    // The two pixels the display insets keep between the rows and the page:
    // outside the display rectangle, or nothing would paint them.
    const TRect d = DisplayRect();
    // The band lies on the tab side of the page. With tabs on top and a display rectangle that
    // starts at 30, it covers 28 to 30.
    switch (Control()->TabPosition()) {
        case tpTop: return platform::Rect(d.Left, d.Top - 2, d.Right, d.Top);
        case tpBottom: return platform::Rect(d.Left, d.Bottom, d.Right, d.Bottom + 2);
        case tpLeft: return platform::Rect(d.Left - 2, d.Top, d.Left, d.Bottom);
        default: return platform::Rect(d.Right, d.Top, d.Right + 2, d.Bottom);
    }
}

// Takes the main tab's colour so that the tab runs into the page without a visible seam.
std::uint32_t TcxPCExtraFlatPainter::StripBackColor() {
    const int main = Control()->MainTab();
    if (main < 0) return kClBtnFace;
    const std::uint32_t color = TabColor(main);
    return color == kTabDefaultColor ? kClBtnFace : color;
}

// The main tab's cell is its bounds without the edge line on three sides, left open towards the
// page. Other tabs, or any tab with wholeRow set, give the full thickness of the row: 3 pixels
// outwards and RowInset towards the page. A top tab at 10 to 30 with RowInset 3 yields 7 to 33.
// Along the row it still spans one tab, and callers that want the entire band stretch it.
TRect TcxPCExtraFlatPainter::TabCellRect(int vi, bool wholeRow) {
    TcxTab* tab = VisibleTab(vi);
    const TcxTabPosition placement = PlacementOf(tab->PageSide());
    if (tab->IsMainTab() && !wholeRow)
        return Shrunk(tab->DisplayBounds(), TurnRectToTabSide(platform::Rect(1, 1, 1, 0), placement));
    const TRect grow = TurnRectToTabSide(platform::Rect(0, 3, 0, RowInset()), placement);
    const TRect r = tab->NormalRect();
    return platform::Rect(r.Left - grow.Left, r.Top - grow.Top, r.Right + grow.Right, r.Bottom + grow.Bottom);
}

// An index of -1 stands for the row itself. Tabs other than the main one keep a one-pixel rim in
// the row's colour, so a tab with its own colour does not touch its neighbours.
void TcxPCExtraFlatPainter::FillTabCell(foundation::TcxCanvas* canvas, const TRect& rect, int vi) {
    TRect r = rect;
    if (vi != -1 && !VisibleTab(vi)->IsMainTab()) {
        canvas->FrameBorders(r, platform::ColorToRGB(RowBackColor()));
        platform::InflateRect(&r, -1, -1);
    }
    canvas->FillWithColor(r, vi == -1 ? RowBackColor() : TabBackColor(vi));
}

// Edges are numbered 0 left, 1 top, 2 right and 3 bottom. Three are drawn and the one facing the
// page stays open. Left and top edges take the outer colour, right and bottom ones the far colour,
// as if light came from the top left. Without a main tab the layout for tabs on top is used.
void TcxPCExtraFlatPainter::DrawMainTabEdgesIn(TRect& rect, std::uint32_t outer, std::uint32_t far) {
    foundation::TcxCanvas* canvas = Canvas();
    // DrawSideLines takes the drawn lines off rect, so the original corner has to be kept for the
    // single pixels set below.
    const TRect before = rect;
    const int main = Control()->MainTab();
    const int side = main >= 0 ? VisibleTab(main)->PageSide() : 0;
    const std::uint32_t colors[3] = {outer, side == 0 || side == 2 ? outer : far, far};
    switch (side) {
        case 0: {
            const int sides[3] = {0, 1, 2};
            DrawSideLines(canvas, rect, sides, colors, 3, false);
            break;
        }
        case 1: {
            const int sides[3] = {0, 3, 2};
            DrawSideLines(canvas, rect, sides, colors, 3, false);
            SetPixel(canvas, before.Left, before.Top, far);
            break;
        }
        case 2: {
            const int sides[3] = {1, 0, 3};
            DrawSideLines(canvas, rect, sides, colors, 3, false);
            break;
        }
        default: {
            const int sides[3] = {1, 2, 3};
            DrawSideLines(canvas, rect, sides, colors, 3, false);
            SetPixel(canvas, before.Left, before.Top, far);
            break;
        }
    }
}

void TcxPCExtraFlatPainter::DrawMainTabEdges(TRect& rect) { DrawMainTabEdgesIn(rect, kClWhite, kClBlack); }

void TcxPCExtraFlatPainter::DrawTabSeparator(const TRect& rect) {
    Canvas()->FillWithColor(rect, kClBtnShadow);
    // Keeps the separator from being painted over when DrawTabs fills the row behind it.
    Canvas()->CutClipRect(rect);
}

// Finds the row that touches the page. Without a main tab that is the last near row for top and
// left positions and the first far row for the others: with three rows of which one is near, row 0
// or row 1. The clamps keep the answer at 0 when there are no rows.
int TcxPCExtraFlatPainter::PageRow() {
    TcxCustomTabControl* c = Control();
    if (c->MainTab() >= 0) return VisibleTab(c->MainTab())->VisibleRow();
    const TcxTabPosition pos = c->TabPosition();
    if (pos == tpTop || pos == tpLeft) return std::max(c->NearRowCount() - 1, 0);
    return std::min(c->NearRowCount(), std::max(c->RowCount() - 1, 0));
}

// Near rows lie above or to the left of the page and so face it with their bottom or right edge;
// far rows face it with the top or left one.
int TcxPCExtraFlatPainter::PageEdgeSide(int row) {
    TcxCustomTabControl* c = Control();
    const bool near = row < c->NearRowCount();
    if (IsVerticalPosition(c->TabPosition())) return near ? 2 : 0;
    return near ? 3 : 1;
}

// Stacks lines on one side, starting at the page and moving into the row, with the light or dark
// line last. A RowInset below 3 drops lines from the end of that list, and a RowInset of 0 draws
// nothing.
void TcxPCExtraFlatPainter::DrawRowPageEdge(TRect& rowRect, int row) {
    const int side = PageEdgeSide(row);
    const int sides[3] = {side, side, side};
    const std::uint32_t last = side == 3 || side == 2 ? kClWhite : kClBlack;
    const std::uint32_t colors[3] = {kClBtnFace, kClBtnFace, last};
    DrawSideLines(Canvas(), rowRect, sides, colors, std::min(RowInset(), 3), false);
}

void TcxPCExtraFlatPainter::PaintParts() {
    DrawFrameAndClient();
    if (!Control()->HideTabs()) {
        DrawNavigatorButtons();
        DrawTabs();
    }
}

void TcxPCExtraFlatPainter::DrawFrameAndClient() {
    if (!Control()->HideTabs() && Control()->RowCount() > 0) {
        // Painted and cut out before the inherited drawing, so that the frame and the client fill
        // cannot cover the strip's colour.
        const TRect gap = StripGapRect();
        Canvas()->FillWithColor(gap, StripBackColor());
        Canvas()->CutClipRect(gap);
    }
    TcxPCStandardPainter::DrawFrameAndClient();
}

void TcxPCExtraFlatPainter::DrawFrame() {
    foundation::TcxCanvas* canvas = Canvas();
    TRect r = FrameAreaRect();
    // UltraFlat and its descendants use one shadow colour all round, which removes the raised look
    // ExtraFlat gets from its highlight.
    const std::uint32_t light = dynamic_cast<TcxPCUltraFlatPainter*>(this) ? kClBtnShadow : kClBtnHighlight;
    if (Control()->HideTabs() || Control()->RowCount() == 0) {
        canvas->DrawFrameRings(r, platform::ColorToRGB(light), platform::ColorToRGB(kClBtnShadow));
        return;
    }
    int sides[3];
    std::uint32_t colors[3];
    // With tabs showing, the frame has three sides; the side towards the tabs is left to the gap
    // and the page edge of the row. Right and bottom edges are in shadow, left and top ones in the
    // light colour.
    switch (Control()->TabPosition()) {
        case tpTop: sides[0] = 2, sides[1] = 3, sides[2] = 0, colors[0] = colors[1] = kClBtnShadow, colors[2] = light; break;
        case tpBottom: sides[0] = 2, sides[1] = 1, sides[2] = 0, colors[0] = kClBtnShadow, colors[1] = colors[2] = light; break;
        case tpLeft: sides[0] = 3, sides[1] = 2, sides[2] = 1, colors[0] = colors[1] = kClBtnShadow, colors[2] = light; break;
        default: sides[0] = 3, sides[1] = 0, sides[2] = 1, colors[0] = kClBtnShadow, colors[1] = colors[2] = light; break;
    }
    DrawSideLines(canvas, r, sides, colors, 3, false);
}

void TcxPCExtraFlatPainter::DrawTabs() {
    TcxCustomTabControl* c = Control();
    foundation::TcxCanvas* canvas = Canvas();
    int first, last;
    VisibleTabRangeOfLine(c, first, last);
    if (first < 0 || last < first) return;
    const bool vertical = VerticalTabs();
    // Tells whether the tabs of a row advance upwards or to the left, in which case the separator
    // belongs before the tab's rectangle instead of after it.
    const bool before = vertical ? (c->TabTextIsVertical() && !(c->Options() & pcoTopToBottomText))
                                 : (c->Rotate() && (c->Options() & pcoTopToBottomText));
    const TcxPCPair insets = SeparatorInsets();
    for (int row = 0; row < c->RowCount(); ++row) {
        std::vector<int> tabs;
        for (int vi = first; vi <= last; ++vi)
            if (VisibleTab(vi)->VisibleRow() == row) tabs.push_back(vi);
        if (tabs.empty()) continue;
        // The cuts made by this row's tabs and separators are dropped again at the pop, once the
        // row's background is in place.
        canvas->PushClipRegion();
        // Content records of the tabs whose after-draw notice waits for the
        // row background; an owner-drawn tab was notified at once.
        std::vector<std::pair<int, TcxPCContentLayout>> pending;
        for (std::size_t i = 0; i < tabs.size(); ++i) {
            const int vi = tabs[i];
            DrawTab(vi);
            // CurrentContent describes the tab drawn last, so it is copied now, before the next
            // DrawTab replaces it.
            if (!LastTabOwnerDrawn() && ExcludesContentOnly(vi)) pending.emplace_back(vi, CurrentContent());
            // No separator follows the last tab of a row, nor does one stand on either side of the
            // main tab, whose own edges mark it off.
            if (i + 1 >= tabs.size() || VisibleTab(vi)->IsMainTab() || VisibleTab(tabs[i + 1])->IsMainTab()) continue;
            const TRect r = VisibleTab(vi)->NormalRect();
            const int s = TabSpacing();
            TRect sep;
            if (vertical)
                sep = platform::Rect(r.Left + insets.first, before ? r.Top - s : r.Bottom, r.Right - insets.second,
                                     before ? r.Top : r.Bottom + s);
            else
                sep = platform::Rect(before ? r.Left - s : r.Right, r.Top + insets.first, before ? r.Left : r.Right + s,
                                     r.Bottom - insets.second);
            // The insets can use up a thin row entirely, and an empty rectangle is skipped.
            if (sep.Width() > 0 && sep.Height() > 0) DrawTabSeparator(sep);
        }
        // Any tab of the row gives its thickness; the length is then set to the whole control,
        // less a pixel at both ends when the rows sit inside the frame.
        TRect rowRect = TabCellRect(tabs.front(), true);
        if (vertical)
            rowRect.Top = 0, rowRect.Bottom = c->Height();
        else
            rowRect.Left = 0, rowRect.Right = c->Width();
        if (RowsInsetFromFrame()) {
            if (vertical)
                ++rowRect.Top, --rowRect.Bottom;
            else
                ++rowRect.Left, --rowRect.Right;
        }
        // DrawRowPageEdge shrinks rowRect, so the full band is kept for the cut at the end.
        const TRect whole = rowRect;
        DrawRowPageEdge(rowRect, row);
        FillTabCell(canvas, rowRect, -1);
        canvas->PopClipRegion();
        // Tabs whose background is the row's are complete only now.
        for (const auto& [vi, content] : pending) {
            // Puts the tab's own content record back before the notice, since the record of a
            // later tab is current by now.
            RestoreContent(vi, content);
            NotifyTabDrawn(vi);
        }
        // Done after the pop so that the cut outlasts this row and protects it from the rows that
        // follow.
        canvas->CutClipRect(whole);
    }
}

// The edges go first because they shrink the rectangle that is filled next. A tab for which
// ExcludesContentOnly holds is not filled here: its background arrives with the row's fill in
// DrawTabs.
void TcxPCExtraFlatPainter::DrawTabShape(TcxTab* tab, int vi) {
    TRect r = tab->DisplayBounds();
    if (tab->IsMainTab()) DrawMainTabEdges(r);
    if (!ExcludesContentOnly(vi)) FillTabCell(Canvas(), r, vi);
    if (tab->IsMainTab()) DrawTabFocus(vi, MainTabFocusBounds());
}

void TcxPCExtraFlatPainter::TabChanged(int vi, TcxPCTabChange change) {
    TcxTab* tab = VisibleTab(vi);
    if (Control()->TabTextIsVertical()) tab->FreeCachedCaption();
    // A tab that has just lost the main position needs only its cell repainted.
    if (change == tcMainTab && !tab->IsMainTab()) {
        InvalidateTabCell(vi);
        return;
    }
    InvalidateTab(vi);
    // The gap wears the main tab's colour, so it has to be repainted along with that tab.
    if (tab->IsMainTab()) InvalidateArea(StripGapRect());
}

TcxPCNavigatorButtonInfo TcxPCExtraFlatPainter::NavigatorButtonInfo(TcxPCNavigatorButton kind) {
    TcxPCNavigatorButtonInfo info = TcxPCStandardPainter::NavigatorButtonInfo(kind);
    // Read before enabled is overwritten. From here on only the glyph colour tells a disabled
    // button from an enabled one.
    const bool disabled = !info.enabled;
    info.enabled = true;
    info.smallGlyph = kind == nbClose;
    // Hollow glyphs mark a disabled button.
    if (disabled) info.glyphColor = LightButtonFaceColor();
    return info;
}

std::uint32_t TcxPCExtraFlatPainter::NavigatorButtonBackColor(TcxPCNavigatorButtonState state) {
    return state == nbsPressed || state == nbsHot ? kClBtnFace : RowBackColor();
}

std::uint32_t TcxPCExtraFlatPainter::NavigatorArrowColor(TcxPCNavigatorButtonState state) {
    if (!Control()->Enabled() || state == nbsDisabled) return kClBtnShadow;
    return state == nbsPressed ? kClBtnHighlight : kClBtnText;
}

// Only the dialog button's glyph moves when pressed, one pixel down from 4 to 5. For the others a
// vertical strip exchanges the two coordinates.
TPoint TcxPCExtraFlatPainter::NavigatorGlyphOffset(TcxPCNavigatorButton kind) {
    const bool vertical = VerticalTabs();
    switch (kind) {
        case nbGoDialog: return {3, Control()->NavigatorButtonState(kind) == nbsPressed ? 5 : 4};
        case nbClose: return vertical ? TPoint{3, 2} : TPoint{2, 3};
        case nbTopLeft: return vertical ? TPoint{2, 5} : TPoint{5, 2};
        default: return vertical ? TPoint{2, 3} : TPoint{3, 2};
    }
}

// The rectangle shrinks only when a frame is drawn, so an idle button keeps its full area for the
// background.
void TcxPCExtraFlatPainter::DrawNavigatorButtonFrame(TRect& rect, TcxPCNavigatorButtonState state) {
    if (state != nbsHot && state != nbsPressed) return;
    DrawFlat3DFrame(Canvas(), rect, state == nbsPressed);
    platform::InflateRect(&rect, -1, -1);
}

// ---- UltraFlat ----

const TcxPCPainterClass TcxPCUltraFlatPainter::kClass{
    [] { return 6; }, [] { return std::string("UltraFlat"); },
    [](foundation::TcxLookAndFeel* lf) {
        return TabPartPainter(lf) == foundation::TcxUltraFlatLookAndFeelPainter::Class();
    },
    [](foundation::TcxLookAndFeel*) { return false; },
    [](TcxCustomTabControl* c) -> std::unique_ptr<TcxPCCustomPainter> { return std::make_unique<TcxPCUltraFlatPainter>(c); }};

int TcxPCUltraFlatPainter::NavigatorButtonGap(TcxPCNavigatorButton kind, TcxPCNavigatorButton next) {
    return kind == nbClose || next == nbClose ? 3 : 1;
}

int TcxPCUltraFlatPainter::NavigatorButtonWidth(TcxPCNavigatorButton kind) {
    if (kind == nbGoDialog) return 11;
    return kind == nbClose ? 14 : 15;
}

// Starts from the standard info and bypasses ExtraFlat's version: enabled follows the control as a
// whole, and the glyph is filled in its outline colour instead of being left hollow.
TcxPCNavigatorButtonInfo TcxPCUltraFlatPainter::NavigatorButtonInfo(TcxPCNavigatorButton kind) {
    TcxPCNavigatorButtonInfo info = TcxPCStandardPainter::NavigatorButtonInfo(kind);
    info.enabled = Control()->Enabled();
    info.smallGlyph = kind == nbClose;
    info.glyphColor = info.outlineColor;
    return info;
}

std::uint32_t TcxPCUltraFlatPainter::NavigatorButtonBackColor(TcxPCNavigatorButtonState state) {
    if (state == nbsHot) return kClBtnFace;
    return state == nbsPressed ? kClBtnShadow : LightButtonFaceColor();
}

// Unlike in ExtraFlat, every state has a frame, so the rectangle always loses one pixel per side.
void TcxPCUltraFlatPainter::DrawNavigatorButtonFrame(TRect& rect, TcxPCNavigatorButtonState state) {
    const std::uint32_t color = state == nbsHot || state == nbsPressed ? kClBlack : kClBtnShadow;
    Canvas()->FrameBorders(rect, platform::ColorToRGB(color));
    platform::InflateRect(&rect, -1, -1);
}

void TcxPCUltraFlatPainter::DrawFrame() { TcxPCExtraFlatPainter::DrawFrame(); }

// The tab's bounds without its edge line on three sides; the side facing the page has no line and
// loses nothing.
TRect TcxPCUltraFlatPainter::MainTabFocusBounds() {
    const int main = Control()->MainTab();
    if (main < 0) return {};
    return Shrunk(VisibleTab(main)->DisplayBounds(),
                  TurnRectToTabSide(platform::Rect(1, 1, 1, 0), Control()->TabPosition()));
}

void TcxPCUltraFlatPainter::DrawMainTabEdges(TRect& rect) { DrawMainTabEdgesIn(rect, kClBlack, kClBlack); }

void TcxPCUltraFlatPainter::DrawRowPageEdge(TRect& rowRect, int row) {
    const int side = PageEdgeSide(row);
    const int sides[3] = {side, side, side};
    std::uint32_t colors[3] = {kClBtnFace, kClBtnFace, kClBlack};
    // The row at the page has its black line third, deepest in the row. In other rows it moves to
    // second place, one pixel nearer the page, and so is still drawn with a RowInset of 2.
    if (row != PageRow()) colors[1] = kClBlack, colors[2] = kClBtnFace;
    DrawSideLines(Canvas(), rowRect, sides, colors, std::min(RowInset(), 3), false);
}

// ---- Office11 ----

const TcxPCPainterClass TcxPCOffice11Painter::kClass{
    [] { return 8; }, [] { return std::string("Office11"); },
    [](foundation::TcxLookAndFeel* lf) {
        // A look and feel with a skin painter is turned down before the painter classes are
        // compared.
        return lf->SkinPainter() == nullptr &&
               TabPartPainter(lf) == foundation::TcxOffice11LookAndFeelPainter::Class();
    },
    [](foundation::TcxLookAndFeel*) { return false; },
    [](TcxCustomTabControl* c) -> std::unique_ptr<TcxPCCustomPainter> { return std::make_unique<TcxPCOffice11Painter>(c); }};

std::uint32_t TcxPCOffice11Painter::BorderColor() { return Office11TabColors().border; }

bool TcxPCOffice11Painter::Gradient() { return (Control()->Options() & pcoGradient) != 0; }

// The gradient's direction follows the orientation of the strip. Without the option the two
// colours are blended evenly into one flat fill, and an empty rectangle is ignored.
void TcxPCOffice11Painter::PaintCellGradient(platform::HDC dc, const TRect& rect, std::uint32_t first,
                                             std::uint32_t second) {
    if (rect.Width() <= 0 || rect.Height() <= 0) return;
    if (Gradient())
        foundation::PaintGradientRect(dc, rect, first, VerticalTabs(), second);
    else
        foundation::FillRectSolid(dc, rect, foundation::BlendColors(first, second, 50));
}

TRect TcxPCOffice11Painter::DisplayInsets() {
    TRect r = TcxPCUltraFlatPainter::DisplayInsets();
    // Reserves the pixel in which DrawFrameAndClient draws the line towards the opposite rows; a
    // visible frame makes it unnecessary.
    if (!FrameVisible() && ParentInfo()->HasOppositeRows()) ++r.Bottom;
    return r;
}

// May return kTabDefaultColor unresolved, unlike the ExtraFlat version. FillTabCell,
// ExcludesContentOnly and PaintTextBackground test for that value to choose the gradient, so it
// must not be replaced by a real colour here.
std::uint32_t TcxPCOffice11Painter::TabBackColor(int vi) {
    return VisibleTab(vi)->Highlighted() ? kClHighlight : TabColor(vi);
}

// True when the row's own gradient serves as the tab's background. DrawTabShape then skips its
// fill, and DrawTabs holds back the after-draw notice until the row is painted.
bool TcxPCOffice11Painter::ExcludesContentOnly(int vi) {
    // A highlighted tab has a background of its own as a coloured one has.
    return !VisibleTab(vi)->IsMainTab() && TabBackColor(vi) == kTabDefaultColor;
}

// A gradient over the client area stretches with it, so a change of size alters pixels everywhere
// and not just at the new edge. Both options are needed; either one alone gives a flat client
// area.
bool TcxPCOffice11Painter::RedrawsOnResize() {
    const TcxPCOptions both = pcoGradient | pcoGradientClientArea;
    return (Control()->Options() & both) == both;
}

// A negative inset lengthens the separator, so for bottom and right positions it starts 3 pixels
// in and runs one past the tab's far edge.
TcxPCPair TcxPCOffice11Painter::SeparatorInsets() {
    const TcxTabPosition p = Control()->TabPosition();
    return p == tpBottom || p == tpRight ? TcxPCPair{3, -1} : TcxPCPair{0, 2};
}

void TcxPCOffice11Painter::FillTabCell(foundation::TcxCanvas* canvas, const TRect& rect, int vi) {
    const TcxPCOffice11Colors colors = Office11TabColors();
    // The test for -1 comes first because TabBackColor needs a real tab. The main tab uses the
    // current pair, the row and all other tabs without a colour the background pair.
    if (vi == -1 || TabBackColor(vi) == kTabDefaultColor) {
        const std::uint32_t* pair = vi != -1 && VisibleTab(vi)->IsMainTab() ? colors.current : colors.background;
        PaintCellGradient(canvas->DCHandle(), rect, pair[0], pair[1]);
        return;
    }
    // A tab with its own colour keeps a line of the row's gradient on its outer side.
    TRect r = rect;
    const int side = VisibleTab(vi)->PageSide();
    // Matches the end of the row's gradient that meets this edge: the second colour for tabs above
    // or left of the page, the first for the others, or the even blend when gradients are off.
    const std::uint32_t line = !Gradient() ? foundation::BlendColors(colors.background[0], colors.background[1], 50)
                               : (side == 0 || side == 2) ? colors.background[1]
                                                          : colors.background[0];
    const int sides[1] = {side == 0 ? 3 : side == 1 ? 1 : side == 2 ? 2 : 0};
    DrawSideLines(canvas, r, sides, &line, 1, false);
    canvas->FillWithColor(r, TabBackColor(vi));
}

std::uint32_t TcxPCOffice11Painter::StripBackColor() {
    const int main = Control()->MainTab();
    if (main >= 0 && TabColor(main) != kTabDefaultColor) return TabColor(main);
    const TcxPCOffice11Colors colors = Office11TabColors();
    // Continues the main tab's fill into the gap. With a gradient that means the colour at the end
    // facing the page: the second one for top and left positions, the first for bottom and right.
    if (!Gradient()) return foundation::BlendColors(colors.current[0], colors.current[1], 50);
    const TcxTabPosition p = Control()->TabPosition();
    return p == tpBottom || p == tpRight ? colors.current[0] : colors.current[1];
}

TRect TcxPCOffice11Painter::StripGapRect() {
    if (Control()->HideTabs() || Control()->RowCount() == 0) return {};
    // Measured from the frame area, not from the display rectangle as in ExtraFlat.
    return BandOnTabSide(FrameAreaRect(), Control()->TabPosition(), 2);
}

void TcxPCOffice11Painter::DrawMainTabEdges(TRect& rect) { DrawMainTabEdgesIn(rect, BorderColor(), BorderColor()); }

// Draws a line and its shifted companion one pixel down and to the right. For a separator from 10
// to 12 across and 0 to 20 down, the first covers 10 to 11 and 0 to 19, the second 11 to 12 and 1
// to 20. Cutting the first out before filling the second keeps any overlap in the first colour.
void TcxPCOffice11Painter::DrawTabSeparator(const TRect& rect) {
    const TcxPCOffice11Colors colors = Office11TabColors();
    const TRect first = platform::Rect(rect.Left, rect.Top, rect.Right - 1, rect.Bottom - 1);
    Canvas()->FillWithColor(first, colors.separator[0]);
    Canvas()->CutClipRect(first);
    const TRect second = platform::Rect(first.Left + 1, first.Top + 1, first.Right + 1, first.Bottom + 1);
    Canvas()->FillWithColor(second, colors.separator[1]);
    Canvas()->CutClipRect(second);
}

void TcxPCOffice11Painter::DrawRowPageEdge(TRect& rowRect, int row) {
    const int sides[1] = {PageEdgeSide(row)};
    const std::uint32_t colors[1] = {BorderColor()};
    DrawSideLines(Canvas(), rowRect, sides, colors, 1, false);
}

// A page that does not follow its parent's colour decides the fill. Otherwise the gradient needs
// both options checked by RedrawsOnResize, and the fallback is the even blend.
void TcxPCOffice11Painter::FillClientArea() {
    platform::TWinControl* page = ParentInfo()->ParentActivePage();
    const TRect r = DisplayRect();
    if (page != nullptr && !page->ParentColor()) {
        Canvas()->FillWithColor(r, page->Color());
        return;
    }
    const TcxPCOffice11Colors colors = Office11TabColors();
    if (RedrawsOnResize())
        foundation::PaintGradientRect(Canvas()->DCHandle(), r, colors.background[0], VerticalTabs(),
                                      colors.background[1]);
    else
        Canvas()->FillWithColor(r, foundation::BlendColors(colors.background[0], colors.background[1], 50));
}

void TcxPCOffice11Painter::DrawFrameAndClient() {
    if (!FrameVisible() && ParentInfo()->HasOppositeRows()) {
        // The page's edge towards the rows opposite the tab position.
        const TRect d = DisplayRect();
        TRect line;
        // The line lies just outside the display rectangle, on the side away from the tabs, and is
        // cut out so that the client painting below leaves it alone.
        switch (Control()->TabPosition()) {
            case tpTop: line = platform::Rect(d.Left, d.Bottom, d.Right, d.Bottom + 1); break;
            case tpBottom: line = platform::Rect(d.Left, d.Top - 1, d.Right, d.Top); break;
            case tpLeft: line = platform::Rect(d.Right, d.Top, d.Right + 1, d.Bottom); break;
            default: line = platform::Rect(d.Left - 1, d.Top, d.Left, d.Bottom); break;
        }
        Canvas()->FillWithColor(line, BorderColor());
        Canvas()->CutClipRect(line);
    }
    TcxPCUltraFlatPainter::DrawFrameAndClient();
}

void TcxPCOffice11Painter::DrawFrame() {
    TRect r = DisplayRect();
    // The frame is a single line placed right around the display rectangle.
    platform::InflateRect(&r, 1, 1);
    Canvas()->FrameBorders(r, platform::ColorToRGB(BorderColor()));
}

// Gives the caption's bitmap the same stretch of gradient that the screen shows behind it, so the
// text has no visible box. The colour passed in is not used.
void TcxPCOffice11Painter::PaintTextBackground(platform::TBitmap* bitmap, const TRect& rect, std::uint32_t color) {
    (void)color;
    const int vi = ContentTab();
    // Image bitmaps and tabs with a colour of their own keep their fill.
    if (vi < 0 || vi >= Control()->VisibleTabList()->Count() || rect != CurrentContent().textRect ||
        TabBackColor(vi) != kTabDefaultColor)
        return;
    TRect cell = TabCellRect(vi, false);
    // Leaves out the strip towards the page that holds the row's edge, so that the gradient spans
    // the filled part only.
    const TRect inset = TurnRectToTabSide(platform::Rect(0, 0, 0, RowInset()), PlacementOf(VisibleTab(vi)->PageSide()));
    cell = Shrunk(cell, inset);
    // Moves the cell into bitmap coordinates. A cell top of 7 with a text top of 12 becomes -5, so
    // the bitmap starts 5 pixels into the gradient.
    platform::OffsetRect(&cell, -rect.Left, -rect.Top);
    const int orientation = TextOrientation();
    if (orientation == 0) {
        foundation::TcxCanvas target(bitmap->Canvas());
        FillTabCell(&target, cell, vi);
        return;
    }
    // Drawn as on the screen, then turned upright as the caption is.
    platform::TBitmap screen;
    screen.SetPixelFormat(platform::pf24bit);
    screen.SetSize(rect.Width(), rect.Height());
    foundation::TcxCanvas target(screen.Canvas());
    FillTabCell(&target, cell, vi);
    foundation::RotateBitmap(&screen, orientation == 1 ? 2 : 1, false);
    bitmap->Canvas()->Draw(0, 0, &screen);
}

std::uint32_t TcxPCOffice11Painter::NavigatorArrowColor(TcxPCNavigatorButtonState state) {
    const TcxPCOffice11Colors colors = Office11TabColors();
    return state == nbsDisabled ? colors.disabledText : colors.text;
}

// The frame is drawn in every state, with the disabled text colour if the button or the whole
// control is disabled.
void TcxPCOffice11Painter::DrawNavigatorButtonFrame(TRect& rect, TcxPCNavigatorButtonState state) {
    const bool disabled = !Control()->Enabled() || state == nbsDisabled;
    Canvas()->FrameBorders(rect, platform::ColorToRGB(disabled ? Office11TabColors().disabledText : BorderColor()));
    platform::InflateRect(&rect, -1, -1);
}

void TcxPCOffice11Painter::FillNavigatorButton(const TRect& rect, TcxPCNavigatorButtonState state) {
    // Returning here skips EndClippedDrawing as well, which is called only after a successful
    // begin.
    if (!BeginClippedDrawing(rect, false)) return;
    // The button shows its slice of the first row's band.
    TRect row = rect;
    // The gradient is laid over the whole band and clipped to the button, so its shading lines up
    // with the row beside it. Without visible tabs or rows there is no band, and the button's own
    // rectangle is used.
    if (Control()->VisibleTabList()->Count() > 0 && Control()->RowCount() > 0) {
        row = TabCellRect(0, true);
        if (VerticalTabs())
            row.Top = 0, row.Bottom = Control()->Height();
        else
            row.Left = 0, row.Right = Control()->Width();
    }
    const TcxPCOffice11Colors colors = Office11TabColors();
    if (state == nbsPressed)
        PaintCellGradient(Canvas()->DCHandle(), row, colors.pressed[0], colors.pressed[1]);
    else if (state == nbsHot)
        PaintCellGradient(Canvas()->DCHandle(), row, colors.current[0], colors.current[1]);
    else
        FillTabCell(Canvas(), row, -1);
    EndClippedDrawing();
}

}  // namespace controls
