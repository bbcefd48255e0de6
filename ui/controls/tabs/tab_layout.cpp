// The layout engine of the tab control: tab sizes, the navigator buttons
// shown, one scrolling line or balanced and stretched rows, and the rows'
// places on the near and far side of the page.
#include <algorithm>
#include <cstdint>

#include "ui/controls/tabs/pc_strings.h"
#include "ui/controls/tabs/row_balancing.h"
#include "platform/forms/canvas.h"
#include "ui/controls/tabs/tab_control.h"
#include "ui/foundation/graphics/canvas.h"

namespace controls {

using platform::TRect;

namespace {

// Clears the flag on every way out of the scope. CalculateTabNormalSizes can raise in the middle
// of a layout, and a layingOut_ left set would make each later RequestLayout return at once.
struct Guard {
    bool& flag;
    ~Guard() { flag = false; }
};

}  // namespace

// The painter gives its spacings for unrotated tabs: first lies between neighbours in a row,
// second between rows. Rotation swaps the two, here and in AcrossSpacing, so the layout reads the
// pair through these methods.
int TcxCustomTabControl::AlongSpacing() const {
    const TcxPCPair m = painter_->RowMetrics();
    return rotate_ ? m.second : m.first;
}

int TcxCustomTabControl::AcrossSpacing() const {
    const TcxPCPair m = painter_->RowMetrics();
    return rotate_ ? m.first : m.second;
}

// Requests made while loading, without a painter or from inside a running layout are dropped, not
// queued. The guard lasts to the end of the method, so a request caused by Realign, UpdateMainTab
// or UpdateHotTrack has no effect either.
void TcxCustomTabControl::RequestLayout() {
    if (HasState(platform::csLoading) || layingOut_ || !painter_) return;
    layingOut_ = true;
    Guard guard{layingOut_};
    const int savedMain = mainTab_;
    // An index past the visible tabs becomes -1 while the layout runs. The value from before is
    // compared with the count again afterwards and put back if it still names a visible tab.
    if (mainTab_ >= visibleTabs_->Count()) mainTab_ = -1;
    painter_->BeforeLayout();
    CalculateLayout();
    UpdateImageRotation();
    Realign();
    if (HandleAllocated()) Invalidate();
    mainTab_ = savedMain < visibleTabs_->Count() ? savedMain : -1;
    UpdateMainTab();
    UpdateHotTrack();
}

// Starts from a default record, so nothing of an earlier frame remains in a field the painter
// leaves unset. The strip length belongs to the buttons passed here; another set of buttons needs
// another call before tabs are placed.
void TcxCustomTabControl::PrepareFrame(TcxPCNavigatorButtons buttons) {
    shownButtons_ = buttons;
    frameInfo_ = TcxPCFrameInfo{};
    painter_->PrepareFrameInfo(buttons, frameInfo_);
}

// In multi-line mode no button is shown, not even the close button. With just pcoCloseButton and
// pcoGoDialog set, a line that fits gives nbClose alone, and one that does not gives all four
// buttons.
TcxPCNavigatorButtons TcxCustomTabControl::ButtonsFor(bool allFit) const {
    if (multiLine_) return 0;
    TcxPCNavigatorButtons b = 0;
    if (options_ & pcoCloseButton) b |= NavButton(nbClose);
    if (!allFit && !(options_ & pcoNoArrows)) b |= NavButton(nbTopLeft) | NavButton(nbBottomRight);
    if ((options_ & pcoGoDialog) && (!allFit || (options_ & pcoAlwaysShowGoDialogButton))) b |= NavButton(nbGoDialog);
    return b;
}

// Raises when there are no tabs; CalculateLayout returns before this call when none is visible.
// Hidden tabs get width 0, and the height is one value shared by all tabs.
void TcxCustomTabControl::CalculateTabNormalSizes() {
    if (tabs_->Count() == 0)
        RaisePCError("TcxCustomTabControl", "CalculateTabNormalSizes",
                     foundation::ResolveResString(scxPCTabCountEqualsZero));
    tabs_->tabHeight_ = painter_->TabHeightFor();
    for (TcxTab* tab : tabs_->tabs_) tab->normalWidth_ = tab->visible_ ? painter_->TabWidthFor(tab) : 0;
}

void TcxCustomTabControl::CalculateLayout() {
    if (!painter_) return;
    const TcxPCNavigatorButtons shownBefore = shownButtons_;
    // The work sits in the destructor so that it runs on each return path below, after
    // PrepareFrame has settled shownButtons_.
    struct DropHidden {
        TcxCustomTabControl* c;
        TcxPCNavigatorButtons before;
        // Buttons that are no longer shown lose their hot and pressed state.
        ~DropHidden() {
            // If close and both arrows were shown and close alone remains, gone holds the two
            // arrow bits. Without the reset an arrow could come back still marked hot or pressed.
            const auto gone = static_cast<TcxPCNavigatorButtons>(before & ~c->shownButtons_);
            for (int b = 0; b < 4; ++b)
                if (gone & NavButton(static_cast<TcxPCNavigatorButton>(b))) c->buttonStates_[b] = nbsNormal;
            c->pressedButtons_ &= c->shownButtons_;
        }
    } dropHidden{this, shownBefore};
    const int vc = visibleTabs_->Count();
    nearRowsRect_ = farRowsRect_ = TRect{};
    if (firstShown_ == -1 && vc > 0) firstShown_ = 0;
    // With no visible tabs this gives -1, which the line above turns into 0 once there are tabs
    // again.
    firstShown_ = std::min(firstShown_, vc - 1);
    lastShown_ = firstShown_;
    if (hotTab_ >= vc) hotTab_ = -1;
    if (mainTab_ >= vc) mainTab_ = -1;
    if (pressedTab_ >= vc) pressedTab_ = -1;
    rowCount_ = 0;
    // This index counts hidden tabs too, so its bound is tabs_ and not vc; an empty control gives
    // -1.
    tabIndex_ = std::min(tabIndex_, tabs_->Count() - 1);
    nearRowCount_ = 0;
    if (vc == 0) {
        PrepareFrame(0);
        return;
    }
    CalculateTabNormalSizes();
    // The order matters: DistributeRows sets row_, PlaceRows stretches the widths row by row,
    // rotated rows take their thickness from the widths, and ArrangeRows needs that thickness for
    // the positions. Without a strip length rowCount_ stays 0 and the row rectangles stay empty.
    if (multiLine_) {
        PrepareFrame(0);
        if (frameInfo_.stripLength > 0) {
            DistributeRows();
            PlaceRows();
            CalculateRowThickness();
            ArrangeRows();
        }
        return;
    }
    rowCount_ = 1;
    // For bottom and right tabs the count of 0 puts the single line on the far side.
    nearRowCount_ = (tabPosition_ == tpTop || tabPosition_ == tpLeft) ? 1 : 0;
    CalculateSingleLine();
    if (frameInfo_.stripLength > 0) {
        for (int i = firstShown_; i <= lastShown_; ++i) {
            TcxTab* tab = visibleTabs_->Tab(i);
            tab->row_ = tab->visibleRow_ = 0;
        }
        CalculateRowThickness();
        CalculateRowPositions();
    }
}

// Records its outcome in lastShown_ and allFit_. With a strip of 100 from 0, spacing 2 and tabs 40
// long, the tabs start at 0, 42 and 84; the third ends at 123, past the limit of 99, so allFit_
// becomes false.
void TcxCustomTabControl::PlaceLine(int first, int last, bool placeAll) {
    const bool vertical = IsVerticalPosition(tabPosition_);
    const int tabsStart = vertical ? frameInfo_.tabsRect.Top : frameInfo_.tabsRect.Left;
    const int strip = frameInfo_.stripLength;
    const int spacing = AlongSpacing();
    const bool reverse = IsReverseOrder();
    const int direction = reverse ? -1 : 1;
    std::int64_t position = reverse ? tabsStart + strip - 1 : tabsStart;
    const std::int64_t limit = tabsStart + strip - 1;
    auto passes = [&](std::int64_t p) { return reverse ? p < tabsStart : p > limit; };
    std::int64_t lastEnd = position;
    int placedLast = first - 1;
    for (int i = first; i <= last; ++i) {
        TcxTab* tab = visibleTabs_->Tab(i);
        lastShown_ = i;
        placedLast = i;
        const std::int64_t end = position + direction * (static_cast<std::int64_t>(tab->FullLength()) - 1);
        // The stored position is the lower edge in both directions. In reverse order a tab 40 long
        // that begins at pixel 99 ends at 60, and 60 is stored.
        const int along = static_cast<int>(std::min(position, end));
        if (vertical)
            tab->normalPosition_.Y = along;
        else
            tab->normalPosition_.X = along;
        lastEnd = end;
        std::int64_t next = end + direction * (static_cast<std::int64_t>(spacing) + 1);
        // A spacing more negative than the tab is long would put the next tab
        // behind this one: each tab starts at least a pixel further on.
        next = reverse ? std::min(next, position - 1) : std::max(next, position + 1);
        position = next;
        // Only a start outside the strip stops the line, so a tab cut off by the end of the strip
        // is still placed and becomes lastShown_.
        if (!placeAll && passes(position)) break;
    }
    // Tabs before first are not considered: a line scrolled to its end can set allFit_ while
    // earlier tabs are out of view.
    allFit_ = placedLast == visibleTabs_->Count() - 1 && !passes(lastEnd);
}

// Tries the line from tab 0 with the buttons of a line that fits. If that fails, the frame is
// prepared again, since the arrows can change the strip length, and the line is placed from the
// saved first tab. When everything fits, the scroll position stays 0.
void TcxCustomTabControl::CalculateSingleLine() {
    const int vc = visibleTabs_->Count();
    const int saved = firstShown_;
    firstShown_ = 0;
    PrepareFrame(ButtonsFor(true));
    PlaceLine(0, vc - 1, true);
    if (!allFit_) {
        firstShown_ = saved;
        PrepareFrame(ButtonsFor(false));
        PlaceLine(firstShown_, vc - 1, false);
        if (lastShown_ == vc - 1 && allFit_) {
            // Fills free room after the last tab by scrolling back. With a strip of 100, no
            // spacing, four tabs of 40 and firstShown_ 3, index 2 fits with 80 and index 1 fails
            // with 120, so the line is placed from 2 again to overwrite the failed try.
            while (firstShown_ > 0) {
                --firstShown_;
                PlaceLine(firstShown_, vc - 1, false);
                if (!(allFit_ && lastShown_ == vc - 1)) {
                    ++firstShown_;
                    PlaceLine(firstShown_, vc - 1, false);
                    break;
                }
            }
        }
    }
    UpdateNavigatorButtons();
}

// A tab at least as long as the strip gets a row of its own, and each run of shorter tabs between
// such tabs is balanced by itself. With a strip of 100, lengths 40, 150 and 40 give rows 0, 1 and
// 2.
void TcxCustomTabControl::DistributeRows() {
    const int vc = visibleTabs_->Count();
    const int L = frameInfo_.stripLength;
    const int g = AlongSpacing();
    int rows = 1, inRow = 0, runStart = 0;
    std::int64_t used = 0;
    // Tab indexes are passed relative to from, and rows relative to the first row of the run.
    // Later tabs are numbered from the count made before balancing, so BalanceRows has to keep the
    // number of rows.
    auto balance = [&](int from, int to) {
        if (from > to || (rotate_ && raggedRight_)) return;
        const int firstRow = visibleTabs_->Tab(from)->row_;
        if (visibleTabs_->Tab(to)->row_ == firstRow) return;
        std::vector<int> lengths;
        std::vector<TcxPCLineBounds> bounds;
        for (int i = from; i <= to; ++i) {
            TcxTab* tab = visibleTabs_->Tab(i);
            lengths.push_back(tab->FullLength());
            const int r = tab->row_ - firstRow;
            if (r >= static_cast<int>(bounds.size())) bounds.push_back({i - from, i - from});
            bounds[r].last = i - from;
        }
        BalanceRows(lengths, g, L, bounds);
        for (std::size_t r = 0; r < bounds.size(); ++r)
            for (int i = bounds[r].first; i <= bounds[r].last; ++i)
                visibleTabs_->Tab(from + i)->row_ = firstRow + static_cast<int>(r);
    };
    for (int i = 0; i < vc; ++i) {
        TcxTab* tab = visibleTabs_->Tab(i);
        const int len = tab->FullLength();
        if (len < L) {
            // The sum already holds the gap after the last tab. With a strip of 100 and spacing 2,
            // two tabs of 40 give 84, and a third would reach 124, so it opens a row.
            if (inRow > 0 && used + len > L) {
                ++rows;
                used = len + g;
                inRow = 1;
            } else {
                used += len + g;
                ++inRow;
            }
            tab->row_ = rows - 1;
            continue;
        }
        if (inRow > 0) {
            ++rows;
            used = 0;
            inRow = 0;
        }
        balance(runStart, i - 1);
        // The tab is narrowed to the strip only if the painter's minimum width is below it;
        // otherwise it keeps its width.
        if (!rotate_ && painter_->MinTabWidth(tab) < L) tab->normalWidth_ = L;
        tab->row_ = rows - 1;
        // A row is opened behind the long tab only if another tab follows, or rowCount_ would
        // include an empty last row.
        if (i < vc - 1) ++rows;
        runStart = i + 1;
    }
    balance(runStart, vc - 1);
    rowCount_ = rows;
}

// Widths are stretched to fill the strip only with two or more rows, unrotated and not ragged; a
// lone row keeps its natural widths.
void TcxCustomTabControl::PlaceRows() {
    const int vc = visibleTabs_->Count();
    const bool vertical = IsVerticalPosition(tabPosition_);
    if (rowCount_ < 2) {
        PlaceLine(0, vc - 1, true);
    } else {
        const int L = frameInfo_.stripLength;
        const int g = AlongSpacing();
        int first = 0;
        while (first < vc) {
            int last = first;
            while (last + 1 < vc && visibleTabs_->Tab(last + 1)->row_ == visibleTabs_->Tab(first)->row_) ++last;
            if (!rotate_ && !raggedRight_) {
                std::int64_t sum = 0;
                for (int i = first; i <= last; ++i) sum += visibleTabs_->Tab(i)->normalWidth_;
                const int n = last - first + 1;
                // With a strip of 100, spacing 2 and widths 30 and 60, 8 pixels are free. The
                // first tab gets 30 * 8 / 90 = 2 and the last the remaining 6, so 32 + 2 + 66
                // fills the strip despite the rounding.
                const std::int64_t free = L - (sum + static_cast<std::int64_t>(g) * (n - 1));
                if (free > 0) {
                    std::int64_t given = 0;
                    for (int i = first; i < last; ++i) {
                        TcxTab* tab = visibleTabs_->Tab(i);
                        // A zero sum (a style whose widths are data) shares evenly.
                        const std::int64_t share = sum > 0 ? tab->normalWidth_ * free / sum : free / n;
                        tab->normalWidth_ += static_cast<int>(share);
                        given += share;
                    }
                    visibleTabs_->Tab(last)->normalWidth_ += static_cast<int>(free - given);
                }
            }
            PlaceLine(first, last, true);
            first = last + 1;
        }
    }
    // A scroll position from single-line mode must not survive here, as rows show every visible
    // tab.
    firstShown_ = 0;
    lastShown_ = vc - 1;
    (void)vertical;
}

void TcxCustomTabControl::CalculateRowThickness() {
    if (!rotate_) {
        rowThickness_ = tabs_->tabHeight_;
        return;
    }
    const int vc = visibleTabs_->Count();
    int from = 0, to = vc - 1;
    // A single line without the fixed-width option measures just the tabs in view, so the
    // thickness can change as the line scrolls.
    if (!(options_ & pcoFixedTabWidthWhenRotated) && !multiLine_) {
        from = std::max(firstShown_, 0);
        to = lastShown_;
    }
    TcxTab* widest = nullptr;
    for (int i = from; i <= to && i < vc; ++i) {
        TcxTab* tab = visibleTabs_->Tab(i);
        if (widest == nullptr || tab->normalWidth_ > widest->normalWidth_) widest = tab;
    }
    if (widest == nullptr) {
        rowThickness_ = widestRotatedCaption_ = 0;
        return;
    }
    rowThickness_ = widest->normalWidth_;
    Canvas()->AssignFont(Font());
    widestRotatedCaption_ = Canvas()->Canvas()->TextExtent(widest->Caption()).cx;
    // With a widest tab of 120 and a minimum of 30, a limit of 80 gives 80, while a limit of 20 is
    // ignored. A limit of 0 means none.
    if (maxRotatedTabWidth_ > 0 && maxRotatedTabWidth_ >= painter_->MinTabWidth(widest) &&
        maxRotatedTabWidth_ < rowThickness_)
        rowThickness_ = maxRotatedTabWidth_;
}

// Works as if the tabs were at the top or left, where the highest visibleRow_ lies next to the
// page, and mirrors the result for bottom and right at the end.
void TcxCustomTabControl::ArrangeRows() {
    const int vc = visibleTabs_->Count();
    const bool t2b = (options_ & pcoTopToBottomText) != 0;
    bool fromFar;
    if (IsVerticalPosition(tabPosition_))
        fromFar = (!rotate_ && t2b) != (tabPosition_ == tpRight);
    else
        fromFar = (rotate_ && !t2b) != (tabPosition_ == tpBottom);
    for (int i = 0; i < vc; ++i) {
        TcxTab* tab = visibleTabs_->Tab(i);
        tab->visibleRow_ = fromFar ? rowCount_ - tab->row_ - 1 : tab->row_;
    }
    nearRowCount_ = rowCount_;
    if (mainTab_ >= 0 && mainTab_ < vc) {
        const int mainRow = visibleTabs_->Tab(mainTab_)->visibleRow_;
        // Rows up to the main tab's row stay on the tab side and the others move across the page.
        // With three rows and the main tab in row 0, one stays and two move.
        if (scrollOpposite_) {
            nearRowCount_ = mainRow + 1;
        } else if (painter_->SelectedRowToFront()) {
            // Rotates the rows so that the main row becomes the last one, next to the page. With
            // three rows and main row 0, rows 0, 1, 2 become 2, 0, 1.
            for (int i = 0; i < vc; ++i) {
                TcxTab* tab = visibleTabs_->Tab(i);
                tab->visibleRow_ = (tab->visibleRow_ + rowCount_ - mainRow - 1) % rowCount_;
            }
        }
    }
    if (tabPosition_ == tpBottom || tabPosition_ == tpRight) {
        for (int i = 0; i < vc; ++i) {
            TcxTab* tab = visibleTabs_->Tab(i);
            tab->visibleRow_ = rowCount_ - tab->visibleRow_ - 1;
        }
        nearRowCount_ = rowCount_ - nearRowCount_;
    }
    CalculateRowPositions();
}

// Near rows are counted from the start of tabsRect and far rows back from its end. With 0 to 100,
// thickness 20, spacing 2 and one near row of three, the rows start at 0, 58 and 80.
void TcxCustomTabControl::CalculateRowPositions() {
    const bool vertical = IsVerticalPosition(tabPosition_);
    const TRect& tr = frameInfo_.tabsRect;
    const TRect& rr = frameInfo_.rowsRect;
    const int tabsStart = vertical ? tr.Left : tr.Top, tabsEnd = vertical ? tr.Right : tr.Bottom;
    const int rowsStart = vertical ? rr.Left : rr.Top, rowsEnd = vertical ? rr.Right : rr.Bottom;
    const int thick = rowThickness_, rs = AcrossSpacing(), rows = rowCount_;
    const int vc = visibleTabs_->Count();
    for (int i = 0; i < vc; ++i) {
        TcxTab* tab = visibleTabs_->Tab(i);
        const int vr = tab->visibleRow_;
        const int across = vr < nearRowCount_ ? tabsStart + vr * (thick + rs)
                                              : tabsEnd - (rows - vr) * thick - (rows - vr - 1) * rs;
        if (vertical)
            tab->normalPosition_.X = across;
        else
            tab->normalPosition_.Y = across;
    }
    const int farRows = rows - nearRowCount_;
    int nearEnd = std::min(rowsEnd, tabsStart + nearRowCount_ * (thick + rs) - rs + frameInfo_.nearRowsAdjustment);
    int farStart = std::max(rowsStart, tabsEnd + rs + frameInfo_.farRowsAdjustment - farRows * (thick + rs));
    // When the two bands come too close, the one opposite the tab position gives way, so the band
    // holding the main row keeps its size.
    if (nearRowCount_ > 0 && farRows > 0) {
        if (tabPosition_ == tpBottom || tabPosition_ == tpRight)
            nearEnd = std::min(nearEnd, farStart - frameInfo_.rowSpacing);
        else
            farStart = std::max(farStart, nearEnd + frameInfo_.rowSpacing);
    }
    const int alongStart = vertical ? rr.Top : rr.Left, alongEnd = vertical ? rr.Bottom : rr.Right;
    auto band = [&](int a0, int a1) {
        return vertical ? platform::Rect(a0, alongStart, a1, alongEnd) : platform::Rect(alongStart, a0, alongEnd, a1);
    };
    nearRowsRect_ = nearRowCount_ > 0 ? band(rowsStart, nearEnd) : TRect{};
    farRowsRect_ = farRows > 0 ? band(farStart, rowsEnd) : TRect{};
}

// Changes firstShown_ only and places nothing, so the new position takes effect with the next
// layout.
void TcxCustomTabControl::MakeTabShown(int visibleIndex) {
    if (multiLine_ || visibleIndex < 0) return;
    if (visibleIndex < firstShown_) {
        firstShown_ = visibleIndex;
        return;
    }
    // The last shown tab may be cut off, so it counts as fully in view only when allFit_ is set.
    if ((visibleIndex == lastShown_ && allFit_) || visibleIndex < lastShown_) return;
    PrepareFrame(shownButtons_);
    const int L = frameInfo_.stripLength;
    if (L < 1) {
        firstShown_ = visibleIndex;
        return;
    }
    const int g = AlongSpacing();
    int first = visibleIndex;
    std::int64_t acc = visibleTabs_->Tab(first)->FullLength();
    // Walks back from the wanted tab while the sum fits, leaving it last in view. With a strip of
    // 100, no spacing and tabs of 40, index 5 gives 4, as a third tab would need 120. A wanted tab
    // longer than the strip becomes the first itself.
    while (first > 0 && acc + g < L) {
        --first;
        acc += g + visibleTabs_->Tab(first)->FullLength();
        if (acc > L) {
            ++first;
            break;
        }
    }
    firstShown_ = first;
}

}  // namespace controls
