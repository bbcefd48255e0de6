// The table controller's top record and mouse: checking and setting the top
// record index, counting the records that fit, making a record visible,
// page-wise focusing and scrolling, what the records area asks of the
// controller, selection by mouse and pull focusing.
#include <algorithm>
#include <cstdint>

#include "platform/user/keys.h"
#include "ui/foundation/controls/timers.h"
#include "ui/grid/core/class_cast.h"
#include "ui/grid/core/grid_control.h"
#include "ui/grid/data/grid_data_controller.h"
#include "ui/grid/data/record_hit_tests.h"
#include "ui/grid/data/table_view_data.h"
#include "ui/grid/table/custom_table_options.h"
#include "ui/grid/table/custom_table_view.h"
#include "ui/grid/table/editing_controller.h"
#include "ui/grid/table/records_view_info.h"
#include "ui/grid/table/table_controller.h"
#include "ui/grid/table/table_item.h"
#include "ui/grid/table/table_view_info.h"
#include "ui/grid/view/grid_site.h"

namespace grid {

using platform::TShiftState;

namespace {

// Keeps the top record index within range and turns scroll bars, paging, focusing and the mouse
// into changes of it. SetTopRecordIndex limits a value through CheckTopRecordIndex, which relies
// on GetVisibleRecordCount to measure how many records fit, and then shifts the content and
// reports the change. Bar, line and page scrolling is offered to the data controller first. A
// mouse press changes the selection at once or leaves the row in unselectingRow_ for the release,
// and may start pull focusing, which goes on by mouse moves and a timer until EndPullFocusing. The
// editing controller, where there is one, is told before and after layout and offsets.
constexpr unsigned kPullScrollInterval = 50;

// Asked several times per key press as the rows that fit are counted: no
// type search.
TcxCustomGridTableViewInfo* TableViewInfoOf(TcxCustomGridTableView* view) {
    return ClassCast<TcxCustomGridTableViewInfo>(view->ViewInfo());
}

}  // namespace

// --- Top record --------------------------------------------------------------------------

void TcxCustomGridTableController::SetTopRecordIndex(int value) {
    CheckTopRecordIndex(value);
    SetTopRecordIndexUnchecked(value);
}

void TcxCustomGridTableController::SetTopRecordIndexUnchecked(int value) {
    // An unchanged index ends here, so nothing is redrawn or reported for it; -1 is not taken as
    // an index.
    if (value == topRecordIndex_ || value == -1) return;
    const int previous = topRecordIndex_;
    topRecordIndex_ = value;
    TcxCustomGridTableView* view = GridView();
    // The field already holds the new top, so whatever asks during the offset gets the new value.
    // The distance is signed: from 10 to 13 is 3, from 13 to 10 is -3.
    view->OffsetContent(value - previous, 0, 0);
    if (TcxGridSite* site = view->Site()) site->UpdateScrollBars();
    view->DoTopRecordIndexChanged();
}

// Sets the field and reports the change, but unlike SetTopRecordIndexUnchecked neither offsets the
// content nor updates the scroll bars. Bringing the layout into line is left to the caller.
void TcxCustomGridTableController::ShowFromFirstRecord() {
    if (topRecordIndex_ <= 0) return;
    topRecordIndex_ = 0;
    GridView()->DoTopRecordIndexChanged();
}

// 64-bit arithmetic: row counts near the int limit do not wrap.
void TcxCustomGridTableController::CheckTopRecordIndex(int& index) {
    // Measuring records can ask for the top record again and so lead back here. The inner call
    // leaves its index as it is; without the flag the two could call each other without end. Reset
    // lowers the flag on every way out, an exception included.
    if (checkingTopRecordIndex_) return;
    checkingTopRecordIndex_ = true;
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{checkingTopRecordIndex_};
    const int rows = GridView()->TableViewData()->RecordCount();
    if (index < 0) index = 0;
    // With no rows this gives 0, not -1.
    if (index > rows - 1) index = std::max(rows - 1, 0);
    // The first record is a valid top however few records fit, so nothing has to be measured for
    // it.
    if (index <= 0) return;
    // The current top may stay if the records from it down reach the last row, even when it lies
    // past the computed maximum. With 100 rows, top 95 and 5 records fitting below, 95 + 5 reaches
    // 100 and the view does not jump back.
    if (index == topRecordIndex_ &&
        static_cast<std::int64_t>(index) + GetVisibleRecordCount(index, true) >= rows)
        return;
    // A step down never moves up: a top past the last one (reached by an
    // extra scroll step) stays.
    const int maxTop = GetMaxTopRecordIndex();
    // With a maximum of 90: a jump from 50 to 95 ends at 90, a step from 92 to 93 stays at 92, and
    // a step back from 95 to 93 goes to 90.
    if (index > maxTop) index = index > topRecordIndex_ ? std::max(maxTop, topRecordIndex_) : maxTop;
}

int TcxCustomGridTableController::GetMaxTopRecordIndex() {
    const int rows = GridView()->TableViewData()->RecordCount();
    if (rows == 0) return 0;
    // Counts upwards from the last row: if the last 10 of 100 rows fit, the top can go to 90. When
    // nothing can be measured the count is 0, and the clamp turns 100 into 99, still a valid row.
    const std::int64_t top = static_cast<std::int64_t>(rows) - GetVisibleRecordCount(rows - 1, false);
    return static_cast<int>(std::clamp<std::int64_t>(top, 0, rows - 1));
}

// Records that fit in the records area from the row on: the view info's
// fixed page when it has one, else the heights the records count with (an
// expanded master row with its details at full height) as laid out or
// cached (a record never laid out counts as high as the first laid-out
// one).
int TcxCustomGridTableController::GetVisibleRecordCount(int fromRowIndex, bool calculateDown) {
    // The result is 0 only when there is nothing to count with: no layout, no height, no rows, or
    // a row outside the data. In all other cases it is at least 1, even for a record taller than
    // the area, so paging can still advance.
    TcxCustomGridTableView* view = GridView();
    TcxCustomGridTableViewInfo* viewInfo = TableViewInfoOf(view);
    TcxCustomGridTableViewData* viewData = view->TableViewData();
    if (!viewInfo || !viewInfo->RecordsViewInfo() || !viewData) return 0;
    TcxCustomGridRecordsViewInfo* records = viewInfo->RecordsViewInfo();
    // The rows go under the filter row and the new-item row.
    const int areaHeight = records->ContentBounds.Height();
    const int rows = viewData->RecordCount();
    if (areaHeight <= 0 || rows == 0 || fromRowIndex < 0 || fromRowIndex >= rows) return 0;
    // The rows there are in the direction asked, the start included: from row 90 of 100 that is 10
    // down and 91 up.
    const int available = calculateDown ? rows - fromRowIndex : fromRowIndex + 1;
    // Rows of one height fill the page the view info counts, cut at the
    // first row; the last row may be taller (the grid line closing the rows
    // can go under it alone), so a page that takes it in is measured.
    if (view->HasEqualRecordHeights())
        if (const int page = viewInfo->GetPageRecordCount(); page != -1) {
            // With 100 rows and a page of 10, counting down from 89 leaves 11 rows and returns the
            // page, while from 90 the 10 left take in the last row and are measured. Counting up
            // from row 4 the page is cut to 5.
            const bool takesTheLastRow = calculateDown ? page >= available : fromRowIndex == rows - 1;
            if (!takesTheLastRow) return std::clamp(page, 1, available);
        }
    // The first laid-out record with a height above zero stands for those whose height is not
    // known.
    int typical = 0;
    for (int i = 0; i < records->Count() && typical <= 0; ++i)
        if (TcxCustomGridRecordViewInfo* item = records->ExistingItem(i)) typical = item->Height();
    // Nothing is laid out yet, so there is no height to divide the area by; one record is assumed.
    if (typical <= 0) return 1;
    TcxCustomGridViewInfoCache* cache = view->ViewInfoCache();
    // The list index of each row walked follows from the first one's: the
    // list runs with the rows when laid out down, against them when up.
    const int step = calculateDown ? 1 : -1;
    const int listStep = viewInfo->CalculateDown ? step : -step;
    // If the list runs down from row 20, row 23 has list index 3; if it runs up from row 20, row
    // 17 has it.
    int listIndex = viewInfo->CalculateDown ? fromRowIndex - viewInfo->FirstRecordIndex()
                                            : viewInfo->FirstRecordIndex() - fromRowIndex;
    int used = 0, count = 0;
    for (int row = fromRowIndex; count < available; row += step, listIndex += listStep) {
        int height = typical;
        // The laid-out row at the record's place is the usual answer, found
        // without asking the record's link what it is. Nothing is made: a
        // record not made has no layout, and a cache item not made no height,
        // and the rows counted from the last one up would otherwise make and
        // keep records and items that each step then reads again.
        TcxCustomGridRecordViewInfo* laidOut = records->ExistingItem(listIndex);
        // The item at the computed place is trusted only if the made record links to that very
        // item. Otherwise the record's own layout is taken, and a row without a made record falls
        // through to the cache or the typical height.
        if (TcxCustomGridRecord* made = viewData->MadeRecord(row); !made || made->ViewInfo() != laidOut)
            laidOut = made ? made->RecordViewInfo() : nullptr;
        if (laidOut)
            height = laidOut->GetVisibleCountHeight(count == 0, calculateDown);
        else if (cache)
            if (auto* item = ClassCast<TcxCustomGridTableViewInfoCacheItem>(cache->MadeItem(row));
                item && item->IsHeightAssigned)
                height = item->VisibleCountHeight(count == 0, calculateDown);
        // Only records that fit whole are counted: in an area of 100, heights of 40, 40 and 40
        // give 2, as the third would need 120.
        if (used + height > areaHeight) break;
        used += height;
        ++count;
    }
    return std::max(count, 1);
}

int TcxCustomGridTableController::GetScrollBarPos() {
    const int pos = GridDataController()->GetScrollBarPos();
    // The data controller answers -1 when it has no position of its own; the top record then
    // serves as the position.
    return pos != -1 ? pos : topRecordIndex_;
}

int TcxCustomGridTableController::GetScrollBarRecordCount() {
    // As with the position, -1 leaves the count to the view's own records.
    const int count = GridDataController()->GetScrollBarRecordCount();
    return count != -1 ? count : GridView()->TableViewData()->RecordCount();
}

void TcxCustomGridTableController::SetScrollBarPos(int value) {
    // A false answer means the data controller did not take the move, so the view scrolls itself.
    if (!GridDataController()->SetScrollBarPos(value)) SetTopRecordIndex(value);
}

// An empty view has no range: the bar hides at position 0. The passes of
// one planning of the bars try visibilities only; the records, their
// layout and the top record stay as they were, so the first pass's
// parameters serve the others.
void TcxCustomGridTableController::InitScrollBarsParameters() {
    TcxGridSite* site = GridView()->Site();
    if (!site) return;
    const std::uint64_t planning = site->ScrollBarsPlanning();
    // A planning number of 0 stands for no planning under way and forces a fresh calculation, even
    // if 0 was the number stored last.
    if (planning == 0 || planning != verticalBarPlanning_) {
        const int count = GetScrollBarRecordCount();
        verticalBar_ = {count, count > 0 ? std::max(VisibleRecordCount(), 1) : 1, count > 0 ? GetScrollBarPos() : 0};
        verticalBarPlanning_ = planning;
    }
    // Positions run from 0 to count - 1, so 100 records give a maximum of 99. No records give a
    // maximum of 0 with a page of 1.
    site->ApplyScrollBarParams(foundation::sbVertical, 0, std::max(verticalBar_.count - 1, 0), 1, verticalBar_.page,
                               verticalBar_.position, true, true);
}

void TcxCustomGridTableController::Scroll(foundation::TScrollBarKind kind, foundation::TScrollCode code,
                                          int& position) {
    if (kind != foundation::sbVertical) return;
    switch (code) {
        case foundation::scLineUp:
        case foundation::scLineDown: ScrollLines(code == foundation::scLineDown, 1); break;
        case foundation::scPageUp:
        case foundation::scPageDown: ScrollPage(code == foundation::scPageDown); break;
        case foundation::scTrack:
        case foundation::scPosition: SetScrollBarPos(position); break;
        case foundation::scTop: SetTopRecordIndex(0); break;
        case foundation::scBottom: SetTopRecordIndex(GetMaxTopRecordIndex()); break;
        default: break;
    }
    // The caller gets back the position reached, not the one asked for: tracking to 97 where the
    // top can go no further than 90 returns 90.
    position = GetScrollBarPos();
}

void TcxCustomGridTableController::ScrollLines(bool down, int count) {
    // Scrolling must not append a record at the end of the data. Reset raises the flag again on
    // every way out, the early return included.
    appendingAllowed_ = false;
    struct Reset {
        bool& flag;
        ~Reset() { flag = true; }
    } reset{appendingAllowed_};
    if (GridDataController()->ScrollLines(down)) return;
    // The sum is made in 64 bits and cut to the int range before it is passed on;
    // SetTopRecordIndex then applies the real limit.
    const std::int64_t top = static_cast<std::int64_t>(topRecordIndex_) + (down ? count : -count);
    SetTopRecordIndex(static_cast<int>(std::clamp<std::int64_t>(top, 0, INT32_MAX)));
}

void TcxCustomGridTableController::ScrollPage(bool down) {
    if (GridDataController()->ScrollPages(down)) return;
    if (down)
        ScrollPageDown();
    else
        ScrollPageUp();
}

void TcxCustomGridTableController::ScrollPageDown() {
    // The first record not yet shown becomes the top: 20 with 10 visible goes to 30. At least one
    // record is moved, even if nothing could be counted.
    const std::int64_t top = static_cast<std::int64_t>(topRecordIndex_) + std::max(VisibleRecordCount(), 1);
    SetTopRecordIndex(static_cast<int>(std::min<std::int64_t>(top, INT32_MAX)));
}

void TcxCustomGridTableController::ScrollPageUp() {
    // Heights may differ above and below the top, so the page is measured upwards from the record
    // just above it. With top 20 and 3 tall records fitting there, the new top is 17 and record 19
    // ends the page.
    const int fit = topRecordIndex_ > 0 ? GetVisibleRecordCount(topRecordIndex_ - 1, false) : 1;
    SetTopRecordIndex(std::max(topRecordIndex_ - std::max(fit, 1), 0));
}

bool TcxCustomGridTableController::IsFirstVisibleRecord(TcxCustomGridRecord* record) {
    return record && record->Index() == topRecordIndex_;
}

bool TcxCustomGridTableController::IsLastVisibleRecord(TcxCustomGridRecord* record) {
    // With top 20 and 10 records visible this is index 29.
    return record && record->Index() == topRecordIndex_ + VisibleRecordCount() - 1;
}

void TcxCustomGridTableController::FocusPageDown(bool syncSelection) {
    // The focus may have been scrolled out of sight; it is brought back first, so that the test
    // for the last record looks at the page the focus is on.
    MakeFocusedRecordVisible();
    // The page turns only if the focus is already on its last record. With 20 to 29 shown, focus
    // on 24 goes to 29, and the next call scrolls to 30 and focuses 39.
    if (IsLastVisibleRecord(GetFocusedRecord())) ScrollPage(true);
    const int row = topRecordIndex_ + std::max(VisibleRecordCount(), 1) - 1;
    FocusRecordIndex(std::min(row, GridView()->TableViewData()->RecordCount() - 1));
    // The selection follows only if the focus did arrive at the row, so a refused move leaves it
    // alone.
    if (syncSelection && FocusedRowPosition() == row && IsMultiSelectActive()) SelectFocusedRecordOnly();
}

void TcxCustomGridTableController::FocusPageUp(bool syncSelection) {
    MakeFocusedRecordVisible();
    // Mirrors FocusPageDown: the first call goes to the top record shown, the next one turns the
    // page and focuses its new top.
    if (IsFirstVisibleRecord(GetFocusedRecord())) ScrollPage(false);
    const int row = topRecordIndex_;
    FocusRecordIndex(row);
    if (syncSelection && FocusedRowPosition() == row && IsMultiSelectActive()) SelectFocusedRecordOnly();
}

// A record made visible in a detail brings its master record into view.
void TcxCustomGridTableController::MakeRecordVisible(TcxCustomGridRecord* record) {
    TcxCustomGridTableView* view = GridView();
    if (!record || !view->GridControl()) return;
    // The row is kept in place of the record, which may not outlast the scrolling below.
    const int row = record->Index();
    // The returns inside end only the search for a top record; the master record is brought into
    // view in every case.
    [this, row] {
        if (row < topRecordIndex_) {
            SetTopRecordIndex(row);
            return;
        }
        int visible = VisibleRecordCount();
        // Without a measured page the last visible row is unknown, so a row below the top simply
        // becomes the top.
        if (visible == 0) {
            if (topRecordIndex_ < row) SetTopRecordIndex(row);
            return;
        }
        // Records brought in by a scroll may turn out taller than they were counted, which can
        // leave the row below the edge again. The page is therefore measured anew after each move.
        for (;;) {
            const std::int64_t last = static_cast<std::int64_t>(topRecordIndex_) + visible - 1;
            if (row <= last) break;
            const int before = topRecordIndex_;
            // The records ending at the row are counted upwards: row 40 with 10 fitting gives top
            // 31, so that 40 is the last one shown.
            const int top = static_cast<int>(
                std::max<std::int64_t>(static_cast<std::int64_t>(row) - GetVisibleRecordCount(row, false) + 1, 0));
            SetTopRecordIndex(top);
            // If the limit kept the top where it was, another round would change nothing and the
            // loop would not end.
            if (topRecordIndex_ == before) break;
            visible = VisibleRecordCount();
        }
    }();
    view->MakeMasterRecordVisible();
}

// --- The records area --------------------------------------------------------------------

void TcxCustomGridTableController::BeforeViewInfoCalculate() {
    if (editingController_) editingController_->BeforeViewInfoCalculate();
}

void TcxCustomGridTableController::PrepareEditing() { BeforeViewInfoCalculate(); }

void TcxCustomGridTableController::FinishEditing() {
    if (editingController_) editingController_->PlaceEdit();
}

void TcxCustomGridTableController::AfterViewInfoCalculate() {
    int top = topRecordIndex_;
    CheckTopRecordIndex(top);
    // The field is set directly: the layout has just been calculated, and SetTopRecordIndex would
    // offset that content and report a change in the middle of it.
    if (top != topRecordIndex_) topRecordIndex_ = top;
    if (editingController_) editingController_->AfterViewInfoCalculate();
}

void TcxCustomGridTableController::BeforeOffset() {
    if (editingController_) editingController_->BeforeViewInfoCalculate();
}

void TcxCustomGridTableController::AfterOffset() {
    if (!editingController_) return;
    // Completes what BeforeOffset began: the editor is put at its cell's new place before the
    // editing controller is told that the move is over.
    editingController_->PlaceEdit();
    editingController_->AfterViewInfoCalculate();
}

void TcxCustomGridTableController::AfterPaint() {
    TcxCustomGridController::AfterPaint();
    if (editingController_) editingController_->UpdateEditIfNeeded();
}

void TcxCustomGridTableController::EditorUpdateNotPending() {
    if (editingController_) editingController_->EditUpdateNotNeeded();
}

void TcxCustomGridTableController::PlaceEditor() {
    if (editingController_) editingController_->PlaceEdit();
}

bool TcxCustomGridTableController::IsErrorOnEditExit() {
    return editingController_ && editingController_->IsErrorOnEditExit();
}

void TcxCustomGridTableController::ShowEdit() { EditingController()->ShowEditOfItem(nullptr); }

void TcxCustomGridTableController::ShowEditByMouse(TShiftState shift, const platform::TPoint& p) {
    EditingController()->ShowEditByMouse(FocusedItem(), shift, p.X, p.Y);
}

void TcxCustomGridTableController::StartDelayedEditing(TcxCustomGridTableItem* item) {
    EditingController()->StartEditShowingTimer(item);
}

void TcxCustomGridTableController::FocusRecordByMouse(TcxCustomGridRecord* record, TShiftState shift) {
    (void)shift;
    FocusRecordIndex(RowOf(record));
}

// --- Mouse -------------------------------------------------------------------------------

bool TcxCustomGridTableController::CanFocusOnClick(int x, int y) {
    if (!TcxCustomGridController::CanFocusOnClick(x, y)) return false;
    // A value that does not validate keeps the editor and refuses the click.
    TcxGridEditingController* editing = editingController_.get();
    // With AlwaysShowEditor, or with no edit under way, there is nothing to close and the click is
    // free.
    if (!editing || !editing->IsEditing() || GridView()->TableOptionsBehavior()->AlwaysShowEditor()) return true;
    TcxGridSite* site = GridView()->Site();
    if (!site || !site->Focused()) return true;
    try {
        // A refused value shows itself as EAbort, which is turned into a refused click here. Other
        // exceptions pass on to the caller.
        editing->HideEdit(true);
    } catch (const platform::EAbort&) {
        return false;
    }
    return true;
}

bool TcxCustomGridTableController::CanPostponeRecordSelection(platform::TMouseButton button, TShiftState shift) {
    // False makes SelectOnMouseDown act at once. That holds for a left press during editing and
    // for a double click without the right button.
    if (button == platform::mbLeft && IsEditing()) return false;
    if ((shift & platform::ssDouble) && !(shift & platform::ssRight)) return false;
    return true;
}

void TcxCustomGridTableController::SelectOnMouseDown(TcxCustomGridRecord* record, platform::TMouseButton button,
                                                     TShiftState shift) {
    TcxGridDataController* data = GridDataController();
    const int row = record->Index();
    // The shift state also carries mouse button bits. Masking them off lets a plain press compare
    // equal to 0.
    const TShiftState keys = shift & (platform::ssShift | platform::ssCtrl | platform::ssAlt);
    // Shift keeps the old anchor: a click on row 3 sets it, and a press with Shift on row 7 then
    // selects from 3.
    if (keys == 0 || keys == platform::ssCtrl) data->SetSelectionAnchor(row);
    if (keys == platform::ssCtrl && CanToggleWithCtrlClick()) {
        // Ctrl on a selected row waits for the release, so the row is still selected if the press
        // turns into a drag; on an unselected row the change is made at once.
        if (data->IsRowSelected(row) && CanPostponeRecordSelection(button, shift))
            unselectingRow_ = row;
        else
            data->ChangeRowSelection(row, !data->IsRowSelected(row));
    } else if ((keys & platform::ssShift) && !(keys & platform::ssAlt)) {
        SelectRangeFromAnchor(!(keys & platform::ssCtrl) || !CanSelectRangeWithCtrl());
    } else if (data->IsRowSelected(row) && CanPostponeRecordSelection(button, shift)) {
        // A plain press on one of several selected rows keeps them all for now. SelectOnMouseUp
        // reduces the selection to this row if the button is released on it without a drag taking
        // over.
        unselectingRow_ = row;
    } else {
        SelectFocusedRecordOnly();
    }
}

void TcxCustomGridTableController::SelectOnMouseUp(platform::TMouseButton button, TShiftState shift) {
    const int row = unselectingRow_;
    // Cleared before any test, so the row is used for one release at most, whichever button that
    // was.
    unselectingRow_ = -1;
    if (row < 0 || button != platform::mbLeft) return;
    TcxGridDataController* data = GridDataController();
    // Rows may have gone between press and release.
    if (row >= data->RowTotal()) return;
    // The Ctrl state at the release decides, not the one at the press. Without Ctrl, the row must
    // still be the focused one to become the only selection.
    if (shift & platform::ssCtrl) {
        data->ChangeRowSelection(row, !data->IsRowSelected(row));
    } else if (data->FocusedRowIndex() == row) {
        SelectFocusedRecordOnly();
    }
}

void TcxCustomGridTableController::MouseDown(platform::TMouseButton button, TShiftState shift, int x, int y) {
    TcxCustomGridTableView* view = GridView();
    // An editor due from an earlier click must not open during this press. The row left for a
    // release is dropped below for the same reason.
    if (editingController_) editingController_->StopEditShowingTimer();
    editOnMouseUp_ = false;
    unselectingRow_ = -1;
    std::unique_ptr<TcxGridListenerLink> link(view->AddListenerLink());
    // Lives to the end of the method, so it spans both the base call, which may move the focus,
    // and the selection made after it.
    AnchorKeeper keeper(this, (shift & platform::ssShift) != 0);
    TcxCustomGridController::MouseDown(button, shift, x, y);
    if (!link->LinkedView()) return;
    TcxCustomGridTableViewInfo* viewInfo = TableViewInfoOf(view);
    if (!viewInfo) return;
    // Asked after the base call, as focusing may have scrolled or laid out the view anew.
    auto* hit = dynamic_cast<TcxGridRecordHitTest*>(viewInfo->GetHitTest({x, y}));
    TcxCustomGridRecord* record = hit ? hit->GridRecord() : nullptr;
    if (!record) return;
    // If the record under the mouse did not get the focus, the selection stays as it was.
    if (MultiSelect() && record == GetFocusedRecord()) SelectOnMouseDown(record, button, shift);
    // Only a single left press starts pulling, and only in manual drag mode; in automatic mode the
    // same movement belongs to a drag.
    if (button == platform::mbLeft && !(shift & platform::ssDouble) && IsPullFocusingEnabled() &&
        view->DragMode() == platform::dmManual) {
        pullFocusing_ = true;
        pullLastPos_ = {x, y};
        pullLastRow_ = record->Index();
        pullLastItem_ = FocusedItem();
    }
}

void TcxCustomGridTableController::MouseMove(TShiftState shift, int x, int y) {
    TcxCustomGridController::MouseMove(shift, x, y);
    if (!pullFocusing_ || !(shift & platform::ssLeft)) return;
    // A move reported without a change of place must not move the focus, for instance after the
    // records scrolled beneath a still mouse.
    if (pullLastPos_.X == x && pullLastPos_.Y == y) return;
    pullLastPos_ = {x, y};
    TcxCustomGridTableView* view = GridView();
    TcxCustomGridTableViewInfo* viewInfo = TableViewInfoOf(view);
    if (!viewInfo) return;
    TcxGridScrollDirection direction = dirNone;
    GetPullFocusingScrollDirection(x, y, direction);
    if (direction != dirNone) {
        // The timer is made anew only for a new direction, so moving about outside the area does
        // not put off its ticks.
        if (direction != pullDirection_) {
            pullDirection_ = direction;
            pullScrollTimer_ = std::make_unique<foundation::TcxTimer>();
            pullScrollTimer_->SetInterval(kPullScrollInterval);
            pullScrollTimer_->SetOnTimer(
                platform::TNotifyEvent(this, &TcxCustomGridTableController::PullScrollTimerTick));
        }
        // Outside the area the timer alone moves the focus; inside, the code below stops it and
        // follows the mouse.
        return;
    }
    pullDirection_ = dirNone;
    pullScrollTimer_.reset();
    auto* hit = dynamic_cast<TcxGridRecordHitTest*>(viewInfo->GetHitTest({x, y}));
    TcxCustomGridRecord* record = hit ? hit->GridRecord() : nullptr;
    // A gap between records or one that takes no focus leaves the focus where it is.
    if (!record || !record->CanFocus()) return;
    auto* cellHit = dynamic_cast<TcxGridRecordCellHitTest*>(hit);
    PullFocusTo(record, cellHit ? cellHit->Item : nullptr);
}

void TcxCustomGridTableController::PullFocusTo(TcxCustomGridRecord* record, TcxCustomGridTableItem* item) {
    TcxCustomGridTableView* view = GridView();
    std::unique_ptr<TcxGridListenerLink> link(view->AddListenerLink());
    AnchorKeeper keeper(this);
    // Read before focusing, after which the record may be gone. Focusing the record and focusing
    // the item can both set off handlers, hence a test of the link after each.
    const int row = record->Index();
    FocusRecordIndex(row);
    if (!link->LinkedView()) return;
    if (item) SetFocusedItem(item);
    if (!link->LinkedView()) return;
    // The range is selected anew only when row or item changed, so moving within one cell costs
    // nothing.
    if (MultiSelect() && (FocusedRowPosition() != pullLastRow_ || FocusedItem() != pullLastItem_))
        SelectRangeFromAnchor(true);
    // The focus actually reached is stored, which differs from the row asked for if the move was
    // refused.
    pullLastRow_ = FocusedRowPosition();
    pullLastItem_ = FocusedItem();
    if (TcxGridSite* site = view->Site()) site->Update();
}

void TcxCustomGridTableController::GetPullFocusingScrollDirection(int x, int y, TcxGridScrollDirection& direction) {
    (void)x;
    direction = dirNone;
    TcxCustomGridTableViewInfo* viewInfo = TableViewInfoOf(GridView());
    if (!viewInfo || !viewInfo->RecordsViewInfo()) return;
    const platform::TRect& area = viewInfo->RecordsViewInfo()->Bounds;
    if (GetScrollDirectionKind() == 0) {
        // The bottom edge is already outside: for an area from 40 to 240, y of 39 gives dirUp, 239
        // gives none and 240 gives dirDown.
        if (y < area.Top) direction = dirUp;
        else if (y >= area.Bottom) direction = dirDown;
    } else {
        if (x < area.Left) direction = dirLeft;
        else if (x >= area.Right) direction = dirRight;
    }
}

// Each tick moves the focus one record past the edge of what is shown,
// never appending.
void TcxCustomGridTableController::PullFocusingScroll(TcxGridScrollDirection direction) {
    const bool down = direction == dirDown || direction == dirRight;
    appendingAllowed_ = false;
    struct Reset {
        bool& flag;
        ~Reset() { flag = true; }
    } reset{appendingAllowed_};
    TcxCustomGridTableView* view = GridView();
    std::unique_ptr<TcxGridListenerLink> link(view->AddListenerLink());
    AnchorKeeper keeper(this);
    // With 20 to 29 shown this is 29 on the way down and 20 on the way up. The focus goes to the
    // edge first, so that FocusNextRecord steps to the record just beyond it, wherever the focus
    // was.
    const int edge = down ? topRecordIndex_ + std::max(VisibleRecordCount(), 1) - 1 : topRecordIndex_;
    FocusRecordIndex(std::min(edge, view->TableViewData()->RecordCount() - 1));
    if (!link->LinkedView()) return;
    FocusNextRecord(FocusedRowPosition(), down, false, false, false);
    if (!link->LinkedView()) return;
    if (MultiSelect()) SelectRangeFromAnchor(true);
    pullLastRow_ = FocusedRowPosition();
    if (TcxGridSite* site = view->Site()) site->Update();
}

void TcxCustomGridTableController::PullScrollTimerTick(platform::TObject*) {
    if (pullDirection_ != dirNone) PullFocusingScroll(pullDirection_);
}

bool TcxCustomGridTableController::IsPullFocusingEnabled() {
    return GridView()->TableOptionsBehavior()->PullFocusing();
}

void TcxCustomGridTableController::EndPullFocusing() {
    pullFocusing_ = false;
    pullDirection_ = dirNone;
    pullScrollTimer_.reset();
}

void TcxCustomGridTableController::MouseUp(platform::TMouseButton button, TShiftState shift, int x, int y) {
    // Pulling ends before the base call, because that call may destroy the view, and the method
    // then returns without touching a member.
    EndPullFocusing();
    TcxCustomGridTableView* view = GridView();
    std::unique_ptr<TcxGridListenerLink> link(view->AddListenerLink());
    TcxCustomGridController::MouseUp(button, shift, x, y);
    if (!link->LinkedView()) return;
    SelectOnMouseUp(button, shift);
}

void TcxCustomGridTableController::StopInteractions() {
    // The pull timer and the editor's timer are stopped first, so neither can fire while popups
    // close and the base winds up.
    EndPullFocusing();
    if (editingController_) editingController_->StopEditShowingTimer();
    ClosePopups();
    TcxCustomGridController::StopInteractions();
}

}  // namespace grid
