// The Tabs and Flat tab painters.
#include "ui/controls/tabs/tabs_painter.h"

#include <algorithm>

#include "platform/forms/bitmap.h"
#include "platform/forms/canvas.h"
#include "platform/gdi/text.h"
#include "ui/controls/tabs/tab_control.h"
#include "ui/controls/tabs/tab_painter_routines.h"
#include "ui/foundation/graphics/bitmap_rotation.h"
#include "ui/foundation/graphics/canvas.h"
#include "ui/foundation/graphics/parent_background.h"
#include "ui/foundation/graphics/text_drawing.h"
#include "ui/foundation/lookandfeel/look_and_feel.h"
#include "ui/foundation/painters/flat_painter.h"
#include "ui/foundation/painters/native_painter.h"
#include "ui/foundation/painters/standard_painter.h"
#include "ui/foundation/theme/theme_manager.h"

namespace controls {

using platform::TPoint;
using platform::TRect;

// ---- Tabs ----

const TcxPCPainterClass TcxPCTabsPainter::kClass{
    [] { return 1; }, [] { return std::string("Tabs"); },
    [](foundation::TcxLookAndFeel* lf) {
        // Accepts the look and feel whose part painter is the standard or the WinXP one. The Flat
        // painter below tests for its own painter class in the same way.
        const auto p = TabPartPainter(lf);
        return p == foundation::TcxStandardLookAndFeelPainter::Class() ||
               p == foundation::TcxWinXPLookAndFeelPainter::Class();
    },
    [](foundation::TcxLookAndFeel* lf) { return lf->NativeStyle(); },
    [](TcxCustomTabControl* c) -> std::unique_ptr<TcxPCCustomPainter> { return std::make_unique<TcxPCTabsPainter>(c); }};

// Worked out anew at each call, so a change of theme or of the look and feel counts at once. The
// destroying test comes first: during destruction the look and feel is no longer asked.
bool TcxPCTabsPainter::UsesNativeTheme() {
    TcxCustomTabControl* c = Control();
    return !c->HasState(platform::csDestroying) && c->LookAndFeel()->NativeStyle() &&
           foundation::AreVisualStylesAvailable() && foundation::ThemeHandleOfPart(foundation::totTab) != 0;
}

// The main tab grows by 2 pixels on three sides and by 1 towards the page; other tabs keep their
// size. The table is indexed by PageSide(), so its order must follow 0 above, 1 below, 2 left, 3
// right. For a tab above the page, edges (10, 2, 60, 20) with these offsets added become (8, 0,
// 62, 21).
TRect TcxPCTabsPainter::TabEnlargement(int vi) {
    TcxTab* tab = VisibleTab(vi);
    if (!tab->IsMainTab()) return {};
    static const TRect table[4] = {{-2, -2, 2, 1}, {-2, -1, 2, 2}, {-2, -2, 1, 2}, {-1, -2, 2, 2}};
    return table[tab->PageSide()];
}

TRect TcxPCTabsPainter::DisplayInsets() {
    TRect r = TcxPCStandardPainter::DisplayInsets();
    // With a theme, 2 pixels of the inherited inset on each side give way to the theme's own
    // margin: an inset of 4 and a margin of 3 make 4 - 2 + 3 = 5.
    if (UsesNativeTheme()) {
        const TRect m = NativeFrameMargins();
        r = platform::Rect(r.Left - 2 + m.Left, r.Top - 2 + m.Top, r.Right - 2 + m.Right, r.Bottom - 2 + m.Bottom);
    } else if (Control()->TabsApart()) {
        // Without a theme, tabs set apart get their top inset corrected by the difference between
        // 3 and the frame width: a width of 2 adds 1 pixel.
        r.Top += 3 - FrameWidth();
    }
    return r;
}

TRect TcxPCTabsPainter::TabStripExtension() {
    TRect r = TcxPCStandardPainter::TabStripExtension();
    // With at least one row of tabs the strip reaches one pixel further at its top edge; without
    // rows the inherited value stands.
    if (Control()->RowCount() > 0) --r.Top;
    return r;
}

TcxPCQuad TcxPCTabsPainter::ImageInsets(int vi) {
    TcxPCQuad q = TcxPCStandardPainter::ImageInsets(vi);
    // The same three draw kinds get the same extra pixel in TextInsets, so that image and text
    // stay in step. Change both together.
    if (KindIn(VisibleTab(vi)->DrawKind(), {5, 7, 10})) ++q.i3;
    return q;
}

// Non-zero only for the main tab of a rotated control. The two values add up to 3 in either case;
// the draw kind decides which end gets the 2.
TcxPCPair TcxPCTabsPainter::ImageOnlyInsets(int vi) {
    if (Control()->Rotate() && VisibleTab(vi)->IsMainTab())
        return KindIn(VisibleTab(vi)->DrawKind(), {3, 6, 11}) ? TcxPCPair{2, 1} : TcxPCPair{1, 2};
    return {};
}

TcxPCQuad TcxPCTabsPainter::TextInsets(int vi) {
    TcxPCQuad q = TcxPCStandardPainter::TextInsets(vi);
    if (KindIn(VisibleTab(vi)->DrawKind(), {5, 7, 10})) ++q.i3;
    // A main tab without an image, seen by an image width of 0 or less, starts its text 2 pixels
    // further in.
    if (VisibleTab(vi)->IsMainTab() && ImageSize().cx <= 0) q.i0 += 2;
    return q;
}

// Raised tabs get wider margins than the 3 and 3 of the others. The swap below matters only for a
// raised tab in a rotated control, where {4, 5} becomes {5, 4}; the other pairs are equal on both
// ends.
TcxPCPair TcxPCTabsPainter::TextMargins(int vi) {
    TcxPCPair m = IsTabRaised(vi) ? (Control()->Rotate() ? TcxPCPair{4, 5} : TcxPCPair{5, 5}) : TcxPCPair{3, 3};
    if (KindIn(VisibleTab(vi)->DrawKind(), {3, 6, 11})) std::swap(m.first, m.second);
    return m;
}

// Highlighting wins over the tab's own colour. kTabDefaultColor is a marker for "no colour set"
// and must be replaced before anything is painted with it.
std::uint32_t TcxPCTabsPainter::TabBackColor(int vi) {
    if (VisibleTab(vi)->Highlighted()) return kClHighlight;
    const std::uint32_t color = TabColor(vi);
    return color == kTabDefaultColor ? kClBtnFace : color;
}

// The main tab's region takes in one more pixel towards the page, because DrawClassicTab paints
// the joint with the page just outside the tab's bounds. An empty rectangle isn't grown, or a
// hidden tab would get a region with an area. The region is created with new at each call and not
// kept here.
foundation::TcxRegion* TcxPCTabsPainter::TabRegion(int vi) {
    TcxTab* tab = VisibleTab(vi);
    TRect r = tab->VisibleBounds();
    if (tab->IsMainTab() && r.Width() > 0 && r.Height() > 0) r = GrowTowardsPage(r, tab->PageSide(), 1);
    return new foundation::TcxRegion(r);
}

// The main tab sets the clip to its own region, as it reaches beyond its cell and over the page
// edge; the other tabs just narrow the clip in force.
foundation::TcxRegionOperation TcxPCTabsPainter::TabClipOperation(int vi) {
    return VisibleTab(vi)->IsMainTab() ? foundation::roSet : foundation::roIntersect;
}

void TcxPCTabsPainter::InvalidateTab(int vi) {
    TcxTab* tab = VisibleTab(vi);
    const TRect r = tab->VisibleBounds();
    // Grown by the same pixel as in TabRegion, but for any tab, main or not, so that the joint
    // with the page is repainted along with the tab.
    if (r.Width() > 0 && r.Height() > 0) InvalidateArea(GrowTowardsPage(r, tab->PageSide(), 1));
}

// Picks the theme part by the tab's place in its row: 0 first, 1 middle, 2 last. The place indexes
// one of two tables, so a main tab that starts its row gets part 6, while a normal tab there gets
// part 2.
TcxPCPair TcxPCTabsPainter::NativeTabPartAndState(int vi) {
    TcxCustomTabControl* c = Control();
    TcxTab* tab = VisibleTab(vi);
    int first, last;
    RowRange(vi, first, last);
    int position;
    // Tabs set apart have no neighbours to join, so each is drawn as a middle tab.
    if (c->TabsApart()) {
        position = 1;
    } else if (!c->MultiLine() || c->RaggedRight()) {
        int lineFirst, lineLast;
        VisibleTabRangeOfLine(c, lineFirst, lineLast);
        // Here rows may end short of the edge, so only the final tab of the whole visible list
        // counts as last: with 5 visible tabs that is index 4. The first test wins, so a tab alone
        // in its row is 0.
        position = vi == first ? 0 : (vi == c->VisibleTabList()->Count() - 1 ? 2 : 1);
        // A main tab in last place falls back to the middle form, part 5 instead of 7.
        if (tab->IsMainTab() && position == 2) position = 1;
    } else {
        // Rows that fill the whole width have a true last tab. The last test comes first here, so
        // a tab alone in its row gets 2, unlike in the branch above.
        position = vi == last ? 2 : (vi == first ? 0 : 1);
    }
    static const int normal[3] = {2, 1, 3}, current[3] = {6, 5, 7};
    return {tab->IsMainTab() ? current[position] : normal[position], NativeTabState(vi)};
}

// Fills in two rectangles: the rows' area and, 2 pixels further in, the tabs' area. Those 2 pixels
// give the main tab room for its growth in TabEnlargement. Insets across the strip are written as
// for tabs on top and turned to the real side; those along the strip are found separately.
void TcxPCTabsPainter::PrepareFrameInfo(TcxPCNavigatorButtons buttons, TcxPCFrameInfo& info) {
    TcxCustomTabControl* c = Control();
    const TcxTabPosition pos = c->TabPosition();
    const bool vertical = IsVerticalPosition(pos);
    const int n = NavigatorAreaLength(buttons);
    const TRect m = c->TabsApart() ? ApartTabsMargins() : TRect{};
    const int size = vertical ? c->Height() : c->Width();
    // Across the strip: the tab side's insets.
    const TRect tabsAcross = TurnRectToTabSide(platform::Rect(0, m.Top + 2, 0, 0), pos);
    const TRect rowsAcross = TurnRectToTabSide(platform::Rect(0, m.Top, 0, 0), pos);
    int rowsStart, rowsEnd, startInset, endInset;
    const TcxPCNavigatorPosition np = c->NavigatorPosition();
    // Without buttons, or with several lines, both ends have the same inset. For a width of 200
    // and no margins the rows run from 0 to 200, the tabs from 2 to 198, and the strip length is
    // 196.
    if (c->MultiLine() || buttons == 0) {
        rowsStart = m.Left, rowsEnd = size - m.Left;
        startInset = endInset = m.Left + 2;
    } else {
        // The buttons take n pixels from one end of the strip. For a width of 200, n = 40 at the
        // end and no margins, the rows run from 0 to 160, the insets are 2 and 42, and the strip
        // length is 156.
        const bool atEnd = vertical ? (np == npLeftBottom || np == npRightBottom) : (np == npRightTop || np == npRightBottom);
        if (atEnd)
            rowsStart = m.Left, rowsEnd = size - n;
        else
            rowsStart = n, rowsEnd = size - m.Left;
        startInset = rowsStart + 2;
        endInset = size - rowsEnd + 2;
    }
    TRect rows = platform::Rect(rowsAcross.Left, rowsAcross.Top, c->Width() - rowsAcross.Right,
                                c->Height() - rowsAcross.Bottom);
    TRect tabs = platform::Rect(tabsAcross.Left, tabsAcross.Top, c->Width() - tabsAcross.Right,
                                c->Height() - tabsAcross.Bottom);
    // The rectangles above hold the right values across the strip only; the two edges along it are
    // overwritten here.
    if (vertical) {
        rows.Top = rowsStart, rows.Bottom = rowsEnd;
        tabs.Top = startInset, tabs.Bottom = size - endInset;
    } else {
        rows.Left = rowsStart, rows.Right = rowsEnd;
        tabs.Left = startInset, tabs.Right = size - endInset;
    }
    info.rowsRect = rows;
    info.tabsRect = tabs;
    info.stripLength = size - startInset - endInset;
    info.nearRowsAdjustment = info.farRowsAdjustment = 0;
    // Exactly one of the two adjustments is set: +1 on the near side for tabs at the top or left,
    // -1 on the far side otherwise.
    if (pos == tpTop || pos == tpLeft)
        info.nearRowsAdjustment = 1;
    else
        info.farRowsAdjustment = -1;
    info.rowSpacing = 0;
    ArrangeNavigatorButtons(buttons);
}

int TcxPCTabsPainter::NavigatorEdgeOffset() { return Control()->TabsApart() ? 2 : 0; }
int TcxPCTabsPainter::NavigatorEndOffset() { return Control()->TabsApart() ? 2 : 0; }
// With tabs apart the minimum leaves 3 pixels beside the frame itself: a frame width of 2 gives 5.
int TcxPCTabsPainter::MinFrameSize() {
    return Control()->TabsApart() ? FrameWidth() + 3 : TcxPCStandardPainter::MinFrameSize();
}
int TcxPCTabsPainter::BaseTabHeight() { return TcxPCStandardPainter::BaseTabHeight() - (Control()->Rotate() ? 2 : 3); }
int TcxPCTabsPainter::NavigatorButtonThickness() { return UsesNativeTheme() ? 17 : 20; }

// Under a theme only the dialog button asks the theme for its width. A missing theme, a failed
// query (negative result) or a width of 0 or less falls back to 17, the width of the other themed
// buttons.
int TcxPCTabsPainter::NavigatorButtonWidth(TcxPCNavigatorButton kind) {
    if (!UsesNativeTheme()) return TcxPCStandardPainter::NavigatorButtonWidth(kind);
    if (kind != nbGoDialog) return 17;
    platform::SIZE size{};
    platform::HTHEME spin = foundation::ThemeHandleOfPart(foundation::totSpin);
    if (spin == 0 || foundation::CallGetThemePartSize(spin, nullptr, 2, 1, platform::TS_TRUE, &size) < 0 || size.cx <= 0)
        return 17;
    return size.cx;
}

TPoint TcxPCTabsPainter::NavigatorGlyphOffset(TcxPCNavigatorButton kind) {
    return FixedGlyphOffset(VerticalTabs(), kind, Control()->NavigatorButtonState(kind) == nbsPressed);
}

// Offsets are fixed for each button and direction, and a pressed button moves its glyph by one
// pixel right and down: the horizontal nbTopLeft goes from (6, 5) to (7, 6).
TPoint TcxPCTabsPainter::FixedGlyphOffset(bool vertical, TcxPCNavigatorButton kind, bool pressed) {
    TPoint p;
    switch (kind) {
        case nbTopLeft: p = vertical ? TPoint{5, 7} : TPoint{6, 5}; break;
        case nbBottomRight: p = vertical ? TPoint{5, 7} : TPoint{8, 5}; break;
        case nbGoDialog: p = vertical ? TPoint{6, 4} : TPoint{2, 8}; break;
        default: p = {5, 5}; break;
    }
    if (pressed) ++p.X, ++p.Y;
    return p;
}

void TcxPCTabsPainter::DrawNavigatorButton(TcxPCNavigatorButton kind, const TRect& rect) {
    if (!UsesNativeTheme()) {
        TcxPCStandardPainter::DrawNavigatorButton(kind, rect);
        return;
    }
    // Translates the button state into the theme's state number. The table is indexed by the
    // enum's value, so the two orders must be kept in step, and a fifth state would need a fifth
    // entry.
    static const int states[4] = {1, 3, 2, 4};
    const int state = states[Control()->NavigatorButtonState(kind)];
    platform::HTHEME theme;
    int part;
    // The close button comes from the window theme, the rest from the spin theme. Arrow parts
    // depend on the direction of the strip; the dialog button uses part 2, the same part whose
    // width NavigatorButtonWidth asks for.
    if (kind == nbClose) {
        theme = foundation::ThemeHandleOfPart(foundation::totWindow);
        part = 19;
    } else {
        theme = foundation::ThemeHandleOfPart(foundation::totSpin);
        if (kind == nbGoDialog)
            part = 2;
        else if (kind == nbTopLeft)
            part = VerticalTabs() ? 1 : 4;
        else
            part = VerticalTabs() ? 2 : 3;
    }
    // The ground must be painted before the part, since a partly transparent part lets it show
    // through. Without a theme the fill with the control's colour is all that gets drawn.
    if (Control()->ParentBackground() && theme != 0 &&
        foundation::CallIsThemeBackgroundPartiallyTransparent(theme, part, state))
        foundation::DrawThemedParentBackground(Control(), Canvas(), rect);
    else
        Canvas()->FillWithColor(rect, Control()->Color());
    if (theme != 0) foundation::CallDrawThemeBackground(theme, Canvas()->DCHandle(), part, state, rect);
}

void TcxPCTabsPainter::DrawFrameAndClient() {
    if (UsesNativeTheme())
        DrawNativeFrame(Canvas());
    else
        TcxPCStandardPainter::DrawFrameAndClient();
}

void TcxPCTabsPainter::DrawFrame() {
    TcxPCStandardPainter::DrawFrame();
    if (Control()->TabsApart()) {
        // Fills the inside of the frame after the inherited drawing. The rectangle is shrunk by
        // the frame width on each side, so the border just drawn isn't covered.
        TRect r = FrameAreaRect();
        platform::InflateRect(&r, -FrameWidth(), -FrameWidth());
        Canvas()->FillWithColor(r, kClBtnFace);
    }
}

void TcxPCTabsPainter::DrawTabs() {
    const int main = Control()->MainTab();
    // The main tab index may be negative when no tab is selected, so it is checked against the
    // list before use. The main tab is drawn first and skipped in the loop, which keeps it from
    // being drawn twice.
    if (main >= 0 && main < Control()->VisibleTabList()->Count()) {
        const TRect r = VisibleTab(main)->VisibleBounds();
        if (r.Width() > 0 && r.Height() > 0) DrawTab(main);
    }
    int first, last;
    VisibleTabRangeOfLine(Control(), first, last);
    // A negative first index is raised to 0; if the last one is negative as well, the loop draws
    // nothing.
    for (int vi = std::max(first, 0); vi <= last; ++vi)
        if (vi != main) DrawTab(vi);
}

void TcxPCTabsPainter::TabChanged(int vi, TcxPCTabChange change) {
    // This is the tab that has just stopped being the main one. Its cached vertical caption was
    // drawn for the old look and must be dropped, or it would be used again; then the tab's cell
    // is repainted. Other changes go the inherited way.
    if (change == tcMainTab && !VisibleTab(vi)->IsMainTab()) {
        if (Control()->TabTextIsVertical()) VisibleTab(vi)->FreeCachedCaption();
        InvalidateTabCell(vi);
    } else {
        TcxPCStandardPainter::TabChanged(vi, change);
    }
}

TRect TcxPCTabsPainter::TabFocusBounds(const TRect& bounds) {
    return platform::Rect(bounds.Left + 2, bounds.Top + 2, bounds.Right - 2, bounds.Bottom - 2);
}

void TcxPCTabsPainter::DrawNativeTab(platform::HDC dc, int vi, const TRect& rect) {
    const TcxPCPair ps = NativeTabPartAndState(vi);
    platform::HTHEME theme = foundation::ThemeHandleOfPart(foundation::totTab);
    if (theme != 0) foundation::CallDrawThemeBackground(theme, dc, ps.first, ps.second, rect);
}

// Lays the ground under a themed tab and so must run before DrawNativeTab. Either the parent's
// background shows through, or the bitmap is filled with the control's colour, turned from a
// system colour into RGB first.
void TcxPCTabsPainter::FillTabBitmap(platform::TBitmap* bitmap, const TRect& rect, TcxTab* tab) {
    (void)tab;
    if (UsesNativeTheme() && Control()->ParentBackground())
        foundation::PaintParentBackgroundOnCanvas(Control(), bitmap->Canvas(), rect, false);
    else {
        bitmap->Canvas()->Brush()->SetStyle(platform::bsSolid);
        bitmap->Canvas()->Brush()->SetColor(platform::ColorToRGB(ControlColor()));
        bitmap->Canvas()->FillRect(platform::Rect(0, 0, bitmap->Width(), bitmap->Height()));
    }
}

// First half of themed drawing. It creates nativeBitmap_ and sends the tab's content there;
// DrawNativeShape later turns the bitmap back, copies it to the control and frees it. The two must
// run in this order, with image and text drawn in between.
void TcxPCTabsPainter::DrawNativeTabBackground(TcxTab* tab, int vi) {
    // The theme draws a tab above its page: drawn so, turned to the row's
    // side, then turned so that the caption reads across the bitmap.
    const int side = tab->PageSide();
    TRect d = tab->DisplayBounds();
    if (tab->IsMainTab()) {
        // The main tab is one pixel longer towards the page. The result is kept in nativeDest_,
        // because DrawNativeShape has to copy the bitmap to the same enlarged place.
        static const TRect correction[4] = {{0, 0, 0, 1}, {0, -1, 0, 0}, {0, 0, 1, 0}, {-1, 0, 0, 0}};
        d = AddCorrection(d, correction[side]);
    }
    nativeDest_ = d;
    const bool across = side >= 2;
    // Length runs along the page's edge and thickness away from it, so a tab 20 wide and 80 high
    // on the left is drawn as 80 by 20 and then turned. A size of 0 is raised to 1 for the bitmap.
    const int len = across ? d.Height() : d.Width(), thick = across ? d.Width() : d.Height();
    nativeBitmap_ = std::make_unique<platform::TBitmap>();
    nativeBitmap_->SetPixelFormat(platform::pf32bit);
    nativeBitmap_->SetSize(std::max(len, 1), std::max(thick, 1));
    FillTabBitmap(nativeBitmap_.get(), platform::Rect(0, 0, len, thick), tab);
    DrawNativeTab(nativeBitmap_->Canvas()->Handle(), vi, platform::Rect(0, 0, len, thick));
    // Turns the empty tab shape to its side before any content is drawn, so that the caption isn't
    // turned or flipped with it. Side 0 is already as the theme draws it.
    switch (side) {
        case 1: foundation::RotateBitmap(nativeBitmap_.get(), 0, true); break;
        case 2: foundation::RotateBitmap(nativeBitmap_.get(), 1, true); break;
        case 3: foundation::RotateBitmap(nativeBitmap_.get(), 2, false); break;
        default: break;
    }
    // Vertical text is drawn reading across, so the bitmap is turned once more. DrawNativeShape
    // makes the opposite turn: the values 1 and 2 change places there, and the two lines must be
    // changed together.
    if (Control()->TabTextIsVertical())
        foundation::RotateBitmap(nativeBitmap_.get(), (Control()->Options() & pcoTopToBottomText) ? 1 : 2, false);
    SetContentTarget(nativeBitmap_->Canvas());
}

void TcxPCTabsPainter::DrawTabText(foundation::TcxCanvas* canvas, const std::string& text, int vi, const TRect& rect) {
    platform::HTHEME theme = UsesNativeTheme() ? foundation::ThemeHandleOfPart(foundation::totTab) : 0;
    // The theme draws the text of enabled tabs only. A disabled tab, a missing theme or a failed
    // call (negative result) ends in the inherited text drawing below.
    if (theme != 0 && VisibleTab(vi)->RealEnabled()) {
        const TcxPCPair ps = NativeTabPartAndState(vi);
        canvas->Canvas()->TextExtent(text);
        if (foundation::CallDrawThemeTextAnsi(theme, canvas->DCHandle(), ps.first, ps.second, text,
                                              platform::DT_SINGLELINE | platform::DT_END_ELLIPSIS, 0, rect) >= 0)
            return;
    }
    TcxPCStandardPainter::DrawTabText(canvas, text, vi, rect);
}

void TcxPCTabsPainter::DrawNativeShape(TcxTab* tab, int vi) {
    // The content target is reset first, even when there is no bitmap, because it points to the
    // canvas of the bitmap that is freed below.
    SetContentTarget(nullptr);
    if (!nativeBitmap_) return;
    if (Control()->TabTextIsVertical())
        foundation::RotateBitmap(nativeBitmap_.get(), (Control()->Options() & pcoTopToBottomText) ? 2 : 1, false);
    TRect dest = tab->DisplayBounds();
    if (tab->IsMainTab()) dest = nativeDest_;
    Canvas()->Canvas()->Draw(dest.Left, dest.Top, nativeBitmap_.get());
    nativeBitmap_.reset();
    // The focus is drawn after the copy, or the bitmap would cover it.
    DrawTabFocus(vi, TabFocusBounds(dest));
}

void TcxPCTabsPainter::DrawTabShape(TcxTab* tab, int vi) {
    if (UsesNativeTheme()) {
        DrawNativeShape(tab, vi);
        return;
    }
    const int side = tab->PageSide();
    const TRect d = tab->DisplayBounds();
    // The two-pixel border is left free for the edges, except towards the page, where the fill
    // runs to the end. A tab (0, 0, 50, 20) above the page is filled in (2, 2, 48, 20), and the
    // focus of a main tab stops one pixel earlier, at 19.
    TRect r = platform::Rect(d.Left + 2, d.Top + 2, d.Right - 2, d.Bottom - 2);
    r = GrowTowardsPage(r, side, 2);
    Canvas()->FillWithColor(r, TabBackColor(vi));
    if (tab->IsMainTab()) DrawTabFocus(vi, GrowTowardsPage(r, side, -1));
    DrawClassicTab(vi);
}

// Gives the colours that show behind the tab's two cut corners. The outermost row has the
// control's background behind it; other rows get the button face. An unrotated main tab in such a
// row takes the control's colour at the end where it is first or last: first but not last gives
// {control colour, button face}.
std::pair<std::uint32_t, std::uint32_t> TcxPCTabsPainter::TabEdgeColors(int vi) {
    TcxTab* tab = VisibleTab(vi);
    const std::uint32_t color = Control()->Color();
    if (IsOutermostRow(tab)) return {color, color};
    std::pair<std::uint32_t, std::uint32_t> result{kClBtnFace, kClBtnFace};
    if (tab->IsMainTab() && !Control()->Rotate()) {
        int first, last;
        RowRange(vi, first, last);
        if (vi == first) result.first = color;
        if (vi == last) result.second = color;
    }
    return result;
}

// Rounds the two corners away from the page by overpainting three pixels at each, so it must run
// after the edges are drawn. For a tab (0, 0, 50, 20) above the page these are (0, 1), (0, 0), (1,
// 0) and (48, 0), (49, 0), (49, 1).
void TcxPCTabsPainter::DrawTabEdgeCorners(int vi) {
    TcxTab* tab = VisibleTab(vi);
    const TRect d = tab->DisplayBounds();
    const int L = d.Left, T = d.Top, R = d.Right, B = d.Bottom;
    const auto colors = TabEdgeColors(vi);
    foundation::TcxCanvas* canvas = Canvas();
    auto three = [&](std::uint32_t color, TPoint a, TPoint b, TPoint c) {
        SetPixel(canvas, a.X, a.Y, color);
        SetPixel(canvas, b.X, b.Y, color);
        SetPixel(canvas, c.X, c.Y, color);
    };
    switch (tab->PageSide()) {
        case 0:
            three(colors.first, {L, T + 1}, {L, T}, {L + 1, T});
            three(colors.second, {R - 2, T}, {R - 1, T}, {R - 1, T + 1});
            break;
        case 1:
            three(colors.first, {L, B - 2}, {L, B - 1}, {L + 1, B - 1});
            three(colors.second, {R - 2, B - 1}, {R - 1, B - 1}, {R - 1, B - 2});
            break;
        case 2:
            three(colors.first, {L, T + 1}, {L, T}, {L + 1, T});
            three(colors.second, {L, B - 2}, {L, B - 1}, {L + 1, B - 1});
            break;
        default:
            three(colors.first, {R - 2, T}, {R - 1, T}, {R - 1, T + 1});
            three(colors.second, {R - 2, B - 1}, {R - 1, B - 1}, {R - 1, B - 2});
            break;
    }
}

// Passes one less than the number of points, so two points give 1; the list must not be empty. The
// points live only for the duration of the call.
void TcxPCTabsPainter::Line(std::initializer_list<TPoint> points, std::uint32_t color) {
    DrawPolylineWithEnd(points.begin(), static_cast<int>(points.size()) - 1, nullptr, color);
}

// Draws a bevel two pixels thick that is open towards the page. Light falls from the top left on
// every side, so left and top edges are light and right and bottom ones dark. A main tab also
// paints the line of pixels next to its bounds, over the page's edge, to merge with the page.
void TcxPCTabsPainter::DrawClassicTab(int vi) {
    TcxTab* tab = VisibleTab(vi);
    const TRect d = tab->DisplayBounds();
    const int L = d.Left, T = d.Top, R = d.Right, B = d.Bottom;
    const bool main = tab->IsMainTab();
    // The colour of the joint with the page: tabs set apart meet the button face that DrawFrame
    // fills in, others run on in their own colour.
    const std::uint32_t C = Control()->TabsApart() ? kClBtnFace : TabBackColor(vi);
    const int W = Control()->Width(), H = Control()->Height();
    switch (tab->PageSide()) {
        case 0:
            Line({{L, B - 1}, {L, T + 2}, {L + 2, T}, {R - 3, T}}, kClBtnHighlight);
            Line({{L + 1, B - 1}, {L + 1, T + 2}, {L + 2, T + 1}, {R - 3, T + 1}}, kCl3DLight);
            Line({{R - 1, B - 1}, {R - 1, T + 2}, {R - 2, T + 1}}, kCl3DDkShadow);
            Line({{R - 2, B - 1}, {R - 2, T + 2}}, kClBtnShadow);
            if (main) {
                // A tab flush with the control's left edge carries its two light edge lines on
                // into the page's border, rather than closing them with the joint. The right end
                // below does the same with the dark lines when R equals the control's width.
                if (L == 0) {
                    SetPixel(Canvas(), 0, B, kClBtnHighlight);
                    SetPixel(Canvas(), 1, B, kCl3DLight);
                } else {
                    Line({{L, B}, {L + 1, B}}, kCl3DLight);
                }
                if (R == W) {
                    Line({{L + 2, B}, {R - 3, B}}, C);
                    SetPixel(Canvas(), R - 2, B, kClBtnShadow);
                    SetPixel(Canvas(), R - 1, B, kCl3DDkShadow);
                } else {
                    Line({{L + 2, B}, {R - 1, B}}, C);
                }
            }
            break;
        case 1:
            Line({{L, T}, {L, B - 3}, {L + 1, B - 2}}, kClBtnHighlight);
            Line({{L + 1, T}, {L + 1, B - 3}}, kCl3DLight);
            Line({{L + 2, B - 1}, {R - 3, B - 1}, {R - 1, B - 3}, {R - 1, T}}, kCl3DDkShadow);
            Line({{L + 2, B - 2}, {R - 3, B - 2}, {R - 2, B - 3}, {R - 2, T}}, kClBtnShadow);
            if (main) {
                // The joint starts at the tab's left edge, or 2 pixels later when the light edge
                // lines already take up pixels 0 and 1.
                int start = L;
                if (L == 0) {
                    SetPixel(Canvas(), 0, T - 1, kClBtnHighlight);
                    SetPixel(Canvas(), 1, T - 1, kCl3DLight);
                    start = L + 2;
                }
                Line({{start, T - 1}, {R - 3, T - 1}}, C);
                if (R == W) {
                    SetPixel(Canvas(), R - 2, T - 1, kClBtnShadow);
                    SetPixel(Canvas(), R - 1, T - 1, kCl3DDkShadow);
                } else {
                    Line({{R - 2, T - 1}, {R - 1, T - 1}}, kClBtnShadow);
                }
            }
            break;
        case 2:
            Line({{L, B - 3}, {L, T + 2}, {L + 2, T}, {R - 1, T}}, kClBtnHighlight);
            Line({{L + 1, B - 3}, {L + 1, T + 2}, {L + 2, T + 1}, {R - 1, T + 1}}, kCl3DLight);
            Line({{L + 2, B - 2}, {L + 3, B - 1}, {R - 1, B - 1}}, kCl3DDkShadow);
            Line({{L + 1, B - 2}, {L + 2, B - 1}, {L + 3, B - 2}, {R - 1, B - 2}}, kClBtnShadow);
            if (main) {
                // For a tab left of the page the joint is the column at R, and the control's top
                // and bottom take the part of its left and right edges.
                if (T == 0) {
                    SetPixel(Canvas(), R, 0, kClBtnHighlight);
                    SetPixel(Canvas(), R, 1, kCl3DLight);
                } else {
                    Line({{R, T}, {R, T + 1}}, kCl3DLight);
                }
                if (B == H) {
                    Line({{R, T + 2}, {R, B - 3}}, C);
                    SetPixel(Canvas(), R, B - 2, kClBtnShadow);
                    SetPixel(Canvas(), R, B - 1, kCl3DDkShadow);
                } else {
                    Line({{R, T + 2}, {R, B - 1}}, C);
                }
            }
            break;
        default:
            Line({{L, T}, {R - 3, T}, {R - 2, T + 1}}, kClBtnHighlight);
            Line({{L, T + 1}, {R - 3, T + 1}}, kCl3DLight);
            Line({{L, B - 1}, {R - 3, B - 1}, {R - 1, B - 3}, {R - 1, T + 2}}, kCl3DDkShadow);
            Line({{L, B - 2}, {R - 3, B - 2}, {R - 2, B - 3}, {R - 2, T + 2}}, kClBtnShadow);
            if (main) {
                // Here the joint is the column at L - 1; as with tabs below the page, it starts 2
                // pixels later if the tab touches the control's edge.
                int start = T;
                if (T == 0) {
                    SetPixel(Canvas(), L - 1, 0, kClBtnHighlight);
                    SetPixel(Canvas(), L - 1, 1, kCl3DLight);
                    start = T + 2;
                }
                Line({{L - 1, start}, {L - 1, B - 3}}, C);
                if (B == H) {
                    SetPixel(Canvas(), L - 1, B - 2, kClBtnShadow);
                    SetPixel(Canvas(), L - 1, B - 1, kCl3DDkShadow);
                } else {
                    Line({{L - 1, B - 2}, {L - 1, B - 1}}, kClBtnShadow);
                }
            }
            break;
    }
    DrawTabEdgeCorners(vi);
}

void TcxPCTabsPainter::DrawNativeFrame(foundation::TcxCanvas* canvas) {
    TRect r = FrameAreaRect();
    if (r.Width() <= 0 || r.Height() <= 0) return;
    const TRect m = NativeFrameMargins();
    // The frame is never made smaller than its margins together: margins of 4 and 4 widen a
    // rectangle of width 5 to 8.
    r.Right = std::max(r.Right, r.Left + m.Left + m.Right);
    r.Bottom = std::max(r.Bottom, r.Top + m.Top + m.Bottom);
    platform::HTHEME theme = foundation::ThemeHandleOfPart(foundation::totTab);
    // The canvas may be another than the control's own. Then the parent's background isn't
    // painted, and the clip of that canvas stays as it was.
    const bool onControl = canvas == Canvas();
    if (onControl && Control()->ParentBackground() && theme != 0 &&
        foundation::CallIsThemeBackgroundPartiallyTransparent(theme, 9, 0))
        foundation::PaintParentBackground(Control(), canvas, r, false);
    else
        canvas->FillWithColor(r, Control()->Color());
    if (theme != 0) foundation::CallDrawThemeBackground(theme, canvas->DCHandle(), 9, 0, r);
    // Takes the finished frame out of the clip, so that later drawing under this clip leaves it
    // alone.
    if (onControl) canvas->CutClipRect(r);
}

// Draws the pane as seen from a canvas whose origin lies at the given offset. The area is first
// grown by 2 pixels on each side: with an offset of 10, a left edge at 0 becomes -2 and then -12.
// Without a theme nothing is drawn.
void TcxPCTabsPainter::DrawNativePane(platform::HDC dc, const TPoint& offset) {
    platform::HTHEME theme = foundation::ThemeHandleOfPart(foundation::totTab);
    if (theme == 0) return;
    TRect r = FrameAreaRect();
    platform::InflateRect(&r, 2, 2);
    platform::OffsetRect(&r, -offset.X, -offset.Y);
    foundation::CallDrawThemeBackground(theme, dc, 9, 0, r);
}

// ---- Flat ----

const TcxPCPainterClass TcxPCFlatPainter::kClass{
    [] { return 7; }, [] { return std::string("Flat"); },
    [](foundation::TcxLookAndFeel* lf) { return TabPartPainter(lf) == foundation::TcxFlatLookAndFeelPainter::Class(); },
    [](foundation::TcxLookAndFeel*) { return false; },
    [](TcxCustomTabControl* c) -> std::unique_ptr<TcxPCCustomPainter> { return std::make_unique<TcxPCFlatPainter>(c); }};

// No extra pixel towards the page, unlike the base painter: the flat DrawClassicTab has no joint
// for the main tab and stays within the bounds.
foundation::TcxRegion* TcxPCFlatPainter::TabRegion(int vi) {
    return new foundation::TcxRegion(VisibleTab(vi)->VisibleBounds());
}

TPoint TcxPCFlatPainter::NavigatorGlyphOffset(TcxPCNavigatorButton kind) {
    TPoint p = TcxPCTabsPainter::NavigatorGlyphOffset(kind);
    // One pixel less than the base offset both ways, including the shift for a pressed button: the
    // horizontal nbTopLeft is at (5, 4), and at (6, 5) when pressed.
    return {p.X - 1, p.Y - 1};
}

// Pressing swaps the light and the dark colour, so the button looks sunken. The rectangle is
// shrunk in place by the one-pixel frame, and the caller goes on with the inside.
void TcxPCFlatPainter::DrawNavigatorButtonFrame(TRect& rect, TcxPCNavigatorButtonState state) {
    const bool pressed = state == nbsPressed;
    Canvas()->DrawFrameRings(rect, platform::ColorToRGB(pressed ? kClBtnShadow : kClBtnHighlight),
                             platform::ColorToRGB(pressed ? kClBtnHighlight : kClBtnShadow));
    platform::InflateRect(&rect, -1, -1);
}

void TcxPCFlatPainter::DrawFrameBorder(const TRect& rect) {
    Canvas()->DrawFrameRings(rect, platform::ColorToRGB(kClBtnHighlight), platform::ColorToRGB(kClBtnShadow));
}

// Replaces the base bevel with a thinner one: one outer line in highlight and shadow, and an inner
// line in a softer shade. Main tabs are drawn like the others.
void TcxPCFlatPainter::DrawClassicTab(int vi) {
    TcxTab* tab = VisibleTab(vi);
    const TRect d = tab->DisplayBounds();
    const int L = d.Left, T = d.Top, R = d.Right, B = d.Bottom;
    // The inner shade is derived from the tab's own colour, so a coloured or highlighted tab gets
    // a matching edge. For tabs below or right of the page the inner line on the dark sides is the
    // button face instead.
    const std::uint32_t K = ChangeBrightness(TabBackColor(vi), 85);
    switch (tab->PageSide()) {
        case 0:
            Line({{L, B - 1}, {L, T + 2}, {L + 2, T}, {R - 3, T}, {R - 2, T + 1}}, kClBtnHighlight);
            Line({{R - 1, T + 2}, {R - 1, B - 1}}, kClBtnShadow);
            Line({{L + 1, B - 1}, {L + 1, T + 2}, {L + 2, T + 1}, {R - 3, T + 1}, {R - 2, T + 2}, {R - 2, B - 1}}, K);
            break;
        case 1:
            Line({{L, T}, {L, B - 3}, {L + 1, B - 2}}, kClBtnHighlight);
            Line({{L + 2, B - 1}, {R - 3, B - 1}, {R - 1, B - 3}, {R - 1, T}}, kClBtnShadow);
            Line({{L + 1, T}, {L + 1, B - 3}}, K);
            Line({{L + 2, B - 2}, {R - 3, B - 2}, {R - 2, B - 3}, {R - 2, T}}, kClBtnFace);
            break;
        case 2:
            Line({{R - 1, B - 1}, {L + 2, B - 1}}, kClBtnShadow);
            Line({{L + 1, B - 2}, {L, B - 3}, {L, T + 2}, {L + 2, T}, {R - 1, T}}, kClBtnHighlight);
            Line({{R - 1, B - 2}, {L + 2, B - 2}, {L + 1, B - 3}, {L + 1, T + 2}, {L + 2, T + 1}, {R - 1, T + 1}}, K);
            break;
        default:
            Line({{L, T}, {R - 3, T}, {R - 2, T + 1}}, kClBtnHighlight);
            Line({{R - 1, T + 2}, {R - 1, B - 3}, {R - 3, B - 1}, {L, B - 1}}, kClBtnShadow);
            Line({{L, T + 1}, {R - 3, T + 1}}, K);
            Line({{R - 2, T + 2}, {R - 2, B - 3}, {R - 3, B - 2}, {L, B - 2}}, kClBtnFace);
            break;
    }
    // The inherited corner drawing fits here too, as the outer line cuts its corners at the same
    // pixels. It must stay last, since some lines above touch the corners.
    DrawTabEdgeCorners(vi);
}

}  // namespace controls
