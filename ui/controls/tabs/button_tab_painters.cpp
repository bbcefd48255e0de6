// The Buttons and FlatButtons tab painters.
#include "ui/controls/tabs/button_tab_painters.h"

#include "ui/controls/tabs/tab_control.h"
#include "ui/controls/tabs/tab_painter_routines.h"
#include "ui/controls/tabs/tabs_painter.h"
#include "ui/foundation/graphics/canvas.h"

namespace controls {

using platform::TRect;

namespace {

// Paints tabs that look like buttons in two styles over a shared base that supplies colours,
// margins and navigator offsets. For each tab, DrawTabShape picks a frame from the tab's state,
// fills what lies inside it with TabBackColor, then hands a slightly larger rectangle to
// DrawTabFocus. The flat style also extends DrawTab with an etched separator in the space after
// the tab, and takes that space out of the clip region so that later painting leaves it alone.
// Neither style claims a look and feel, hence the shared predicate that returns false for both
// class records.
bool NoLookAndFeel(foundation::TcxLookAndFeel*) { return false; }

}  // namespace

// ---- Shared ----

TRect TcxPCButtonedPainter::TabStripExtension() {
    // Two more pixels at the top, added only when there are rows to set off.
    TRect r = TcxPCStandardPainter::TabStripExtension();
    if (Control()->RowCount() > 0) r.Top += 2;
    return r;
}

// The order sets the priority: highlighting beats the tab's own colour, which beats the default.
// The main tab's lighter default is reached only when TabColor returns kTabDefaultColor.
std::uint32_t TcxPCButtonedPainter::TabBackColor(int vi) {
    TcxTab* tab = VisibleTab(vi);
    if (tab->Highlighted()) return kClHighlight;
    const std::uint32_t color = TabColor(vi);
    if (color != kTabDefaultColor) return color;
    return tab->IsMainTab() ? kClBtnHighlight : kClBtnFace;
}

TcxPCPair TcxPCButtonedPainter::TextMargins(int vi) {
    (void)vi;
    return HasImages() ? TcxPCPair{3, 4} : TcxPCPair{4, 4};
}

// Focus rules out the raised state here, even for a selected or main tab; the Buttons style
// overrides this and counts focus as one more reason for it.
bool TcxPCButtonedPainter::IsTabRaised(int vi) {
    TcxTab* tab = VisibleTab(vi);
    return !tab->IsFocused() && (tab->IsPressed() || tab->Selected() || tab->IsMainTab());
}

int TcxPCButtonedPainter::NavigatorEdgeOffset() { return Control()->TabsApart() ? 2 : 0; }
int TcxPCButtonedPainter::NavigatorEndOffset() { return Control()->TabsApart() ? 2 : 0; }

platform::TPoint TcxPCButtonedPainter::NavigatorGlyphOffset(TcxPCNavigatorButton kind) {
    return TcxPCTabsPainter::FixedGlyphOffset(VerticalTabs(), kind,
                                              Control()->NavigatorButtonState(kind) == nbsPressed);
}

// ---- Buttons ----

const TcxPCPainterClass TcxPCButtonsPainter::kClass{
    [] { return 2; }, [] { return std::string("Buttons"); }, &NoLookAndFeel, &NoLookAndFeel,
    [](TcxCustomTabControl* c) -> std::unique_ptr<TcxPCCustomPainter> { return std::make_unique<TcxPCButtonsPainter>(c); }};

bool TcxPCButtonsPainter::IsTabRaised(int vi) {
    TcxTab* tab = VisibleTab(vi);
    return tab->IsFocused() || tab->IsPressed() || tab->Selected() || tab->IsMainTab();
}

// Two one-pixel rings use up two pixels on each side, and the two branches pass the same colour
// pairs in swapped order. The fill starts inside both rings. Growing back by one puts the focus
// rectangle on the inner ring: for bounds 0 to 20 the fill covers 2 to 18 and the focus gets 1 to
// 19.
void TcxPCButtonsPainter::DrawTabShape(TcxTab* tab, int vi) {
    foundation::TcxCanvas* canvas = Canvas();
    TRect r = tab->DisplayBounds();
    const TRect inner = platform::Rect(r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1);
    if (IsTabRaised(vi)) {
        canvas->DrawFrameRings(r, platform::ColorToRGB(kCl3DDkShadow), platform::ColorToRGB(kClBtnHighlight));
        canvas->DrawFrameRings(inner, platform::ColorToRGB(kClBtnShadow), platform::ColorToRGB(kCl3DLight));
    } else {
        canvas->DrawFrameRings(r, platform::ColorToRGB(kClBtnHighlight), platform::ColorToRGB(kCl3DDkShadow));
        canvas->DrawFrameRings(inner, platform::ColorToRGB(kCl3DLight), platform::ColorToRGB(kClBtnShadow));
    }
    platform::InflateRect(&r, -2, -2);
    canvas->FillWithColor(r, TabBackColor(vi));
    platform::InflateRect(&r, 1, 1);
    DrawTabFocus(vi, r);
}

// ---- FlatButtons ----

const TcxPCPainterClass TcxPCFlatButtonsPainter::kClass{
    [] { return 3; }, [] { return std::string("FlatButtons"); }, &NoLookAndFeel, &NoLookAndFeel,
    [](TcxCustomTabControl* c) -> std::unique_ptr<TcxPCCustomPainter> {
        return std::make_unique<TcxPCFlatButtonsPainter>(c);
    }};

void TcxPCFlatButtonsPainter::DrawTabShape(TcxTab* tab, int vi) {
    foundation::TcxCanvas* canvas = Canvas();
    TRect r = tab->DisplayBounds();
    // Focus is tested first, so a focused tab gets the thin hot-track frame even when it is
    // selected. A tab in neither branch has no frame and is filled to its full bounds.
    if (!tab->IsFocused() && (tab->IsPressed() || tab->Selected() || tab->IsMainTab())) {
        Draw3DFrame(canvas, r, true);
        platform::InflateRect(&r, -2, -2);
    } else if (tab->IsHotTrack() || tab->IsFocused()) {
        // The highlight lines stop one pixel short of the far corners, which leaves the
        // bottom-left and top-right pixels to the shadow lines.
        DrawLine(canvas, r.Left, r.Bottom - 2, r.Left, r.Top, kClBtnHighlight);
        DrawLine(canvas, r.Left, r.Top, r.Right - 2, r.Top, kClBtnHighlight);
        DrawLine(canvas, r.Left, r.Bottom - 1, r.Right - 1, r.Bottom - 1, kClBtnShadow);
        DrawLine(canvas, r.Right - 1, r.Bottom - 1, r.Right - 1, r.Top, kClBtnShadow);
        platform::InflateRect(&r, -1, -1);
    }
    canvas->FillWithColor(r, TabBackColor(vi));
    platform::InflateRect(&r, 1, 1);
    DrawTabFocus(vi, r);
}

// Without rotation the neighbour is the next visible tab, which must lie in the same row. With
// rotation the separator stands between rows, so the last row has none, and an earlier row needs a
// tab in the following row that starts at the same coordinate.
bool TcxPCFlatButtonsPainter::HasSeparatorAfter(int vi) {
    TcxCustomTabControl* c = Control();
    TcxVisibleTabList* list = c->VisibleTabList();
    TcxTab* tab = list->Tab(vi);
    if (!c->Rotate()) {
        int first, last;
        VisibleTabRangeOfLine(c, first, last);
        return vi < last && vi + 1 < list->Count() && list->Tab(vi + 1)->VisibleRow() == tab->VisibleRow();
    }
    if (c->RowCount() <= 1 || tab->VisibleRow() >= c->RowCount() - 1) return false;
    const bool vertical = VerticalTabs();
    const int start = vertical ? tab->DisplayBounds().Top : tab->DisplayBounds().Left;
    for (int i = 0; i < list->Count(); ++i) {
        TcxTab* other = list->Tab(i);
        if (other->VisibleRow() != tab->VisibleRow() + 1) continue;
        if ((vertical ? other->DisplayBounds().Top : other->DisplayBounds().Left) == start) return true;
    }
    return false;
}

void TcxPCFlatButtonsPainter::DrawTab(int vi) {
    // The tab comes first, since DrawSeparator ends by cutting its area out of the clip.
    TcxPCButtonedPainter::DrawTab(vi);
    if (HasSeparatorAfter(vi)) DrawSeparator(vi);
}

void TcxPCFlatButtonsPainter::DrawSeparator(int vi) {
    TcxCustomTabControl* c = Control();
    foundation::TcxCanvas* canvas = Canvas();
    const int a = RowMetrics().first;
    // Centres the two-pixel line in the space between tabs: a space of 6 gives 2, so the line
    // takes pixels 2 and 3 with two left on both sides.
    const int gap = (a - 2) / 2;
    const TRect R = VisibleTab(vi)->DisplayBounds();
    const bool topToBottom = (c->Options() & pcoTopToBottomText) != 0;
    TRect area, line;
    if (c->TabTextIsVertical()) {
        // Picks the side of the tab on which its successor lies, which depends on the direction
        // the text runs.
        const bool above = VerticalTabs() && !topToBottom;
        area = above ? platform::Rect(R.Left, R.Top - a, R.Right, R.Top) : platform::Rect(R.Left, R.Bottom, R.Right, R.Bottom + a);
        if (!BeginClippedDrawing(area, true)) return;
        const int y = area.Top + gap;
        DrawLine(canvas, R.Left + 1, y, R.Right - 2, y, kClBtnShadow);
        DrawLine(canvas, R.Left + 1, y + 1, R.Right - 2, y + 1, kClBtnHighlight);
        line = platform::Rect(R.Left + 1, y, R.Right - 1, y + 2);
    } else {
        const bool left = !VerticalTabs() && c->Rotate() && topToBottom;
        area = left ? platform::Rect(R.Left - a, R.Top, R.Left, R.Bottom) : platform::Rect(R.Right, R.Top, R.Right + a, R.Bottom);
        if (!BeginClippedDrawing(area, true)) return;
        const int x = area.Left + gap;
        DrawLine(canvas, x, R.Top + 1, x, R.Bottom - 2, kClBtnShadow);
        DrawLine(canvas, x + 1, R.Top + 1, x + 1, R.Bottom - 2, kClBtnHighlight);
        line = platform::Rect(x, R.Top + 1, x + 2, R.Bottom - 1);
    }
    canvas->PushClipRegion();
    // The line is already drawn, so it is cut out before the background fill, which would
    // otherwise erase it. The push and pop keep this cut local to the fill.
    canvas->CutClipRect(line);
    canvas->FillWithColor(area, c->Color());
    canvas->PopClipRegion();
    EndClippedDrawing();
    canvas->CutClipRect(area);
}

}  // namespace controls
