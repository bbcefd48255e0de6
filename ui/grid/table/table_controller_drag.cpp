// The table controller while something is dragged: scrolling while the
// mouse is held near an edge, and, with the view as the target of a drag,
// scrolling at its first and last records, opening a collapsed record,
// highlighting and focusing the record under the mouse; the drag cursor and
// the drag text's image of the view as a source.
#include <memory>

#include "platform/forms/control.h"
#include "platform/forms/bitmap.h"
#include "platform/forms/color_names.h"
#include "ui/foundation/graphics/canvas.h"
#include "ui/foundation/graphics/style_params.h"
#include "ui/foundation/graphics/text_flags.h"
#include "ui/foundation/controls/timers.h"
#include "ui/grid/core/grid_control.h"
#include "ui/grid/data/grid_data_controller.h"
#include "ui/grid/data/record_hit_tests.h"
#include "ui/grid/data/table_view_data.h"
#include "ui/grid/table/custom_table_options.h"
#include "ui/grid/table/custom_table_styles.h"
#include "ui/grid/table/custom_table_view.h"
#include "ui/grid/table/table_controller.h"
#include "ui/grid/view/grid_site.h"
#include "ui/grid/view/hit_tests.h"
#include "ui/grid/view/view_info.h"

namespace grid {

using platform::TPoint;

namespace {

// Moves the view and marks records while the mouse button is held or a drag passes over. Two
// separate timers step the top record through CanScroll and DoScroll: SetScrollDirection runs one,
// SetDragScrollDirection the other. DragOver ties the target side together: it looks up the record
// under the mouse, then sets scrolling, opening, highlighting and focus from it, and EndDrag takes
// the first three back. On the source side StartDrag stores dragDropText_, which GetDragImagesSize
// measures and DrawDragImage paints with the same parameters, until EndDrag clears it.
constexpr unsigned kScrollInterval = 35;
// SetDragScrollDirection uses this directly and does not ask GetScrollTimerInterval, so a change
// of the interval there leaves drag scrolling at its own pace.
constexpr unsigned kDragScrollInterval = 20;

// Expands the record at a row when a drag rests on its expand button; the
// row is looked up again when the wait is over, so a record freed meanwhile
// is never touched.
class TcxGridDragOpenInfoExpand : public platform::Derive<TcxGridDragOpenInfoExpand, TcxCustomGridDragOpenInfo> {
public:
    TcxGridDragOpenInfoExpand(TcxCustomGridTableView* view, int row) : view_(view), row_(row) {}
    // Equal means the same view and the same row, on top of what the base compares. The cast gives
    // null for an info of another kind, and testing other before its fields keeps that null from
    // being read.
    bool Equals(TcxCustomGridDragOpenInfo* info) override {
        auto* other = dynamic_cast<TcxGridDragOpenInfoExpand*>(info);
        return TcxCustomGridDragOpenInfo::Equals(info) && other && other->view_ == view_ && other->row_ == row_;
    }
    void Run() override {
        TcxCustomGridTableViewData* data = view_->TableViewData();
        // The data may have shrunk during the wait: row 7 is dropped when only 5 rows are left. A
        // row that is still valid may hold another record by now, and it is that one which
        // expands.
        if (!data->IsRowIndexValid(row_)) return;
        if (TcxCustomGridRecord* record = data->Records(row_)) record->ExpandRow(false);
    }

private:
    // Not owned, and Run reads it without a check, so the view has to outlive this info.
    TcxCustomGridTableView* view_;
    int row_;
};

}  // namespace

// --- Scrolling while the mouse is held ---------------------------------------------------

unsigned TcxCustomGridTableController::GetScrollTimerInterval(TcxGridScrollDirection direction) {
    (void)direction;
    return kScrollInterval;
}

// Scrolling down is tried out: the next index goes through CheckTopRecordIndex, and if it comes
// back as the current top there is nowhere to go. With 100 rows of which the last 10 fit, top 89
// may go to 90, but from 90 the index 91 is cut back to 90 and the answer is false. Left and right
// get false here.
bool TcxCustomGridTableController::CanScroll(TcxGridScrollDirection direction) {
    if (direction == dirUp) return TopRecordIndex() > 0;
    if (direction != dirDown) return false;
    int next = TopRecordIndex() + 1;
    CheckTopRecordIndex(next);
    return next != TopRecordIndex();
}

void TcxCustomGridTableController::DoScroll(TcxGridScrollDirection direction) {
    if (direction == dirUp || direction == dirDown) ScrollLines(direction == dirDown, 1);
}

// Asking for the direction already set keeps the running timer; making a new one would start its
// wait afresh. Dropping the old timer before the test for dirNone is what stops the scrolling.
void TcxCustomGridTableController::SetScrollDirection(TcxGridScrollDirection direction) {
    if (direction == scrollDirection_) return;
    scrollDirection_ = direction;
    scrollTimer_.reset();
    if (direction == dirNone) return;
    scrollTimer_ = std::make_unique<foundation::TcxTimer>();
    scrollTimer_->SetInterval(GetScrollTimerInterval(direction));
    scrollTimer_->SetOnTimer(platform::TNotifyEvent(this, &TcxCustomGridTableController::ScrollTimerTick));
}

// The drag under way is told the mouse again: what lies under it moved.
void TcxCustomGridTableController::ScrollTimerTick(platform::TObject*) {
    if (!CanScroll(scrollDirection_)) return;
    TcxCustomGridTableView* view = GridView();
    // Scrolling reports the new top record to the view, and what answers that may destroy the view
    // and this controller with it. The link shows whether it did, and after a lost link no member
    // is touched.
    std::unique_ptr<TcxGridListenerLink> link(view->AddListenerLink());
    DoScroll(scrollDirection_);
    if (!link->LinkedView()) return;
    TcxGridSite* site = view->Site();
    if (!site || site->IsDragAndDropIdle() || !site->DragAndDropObject()) return;
    // The answer is dropped: the call is made so that the drag works out its target again from an
    // unmoved mouse.
    bool accepted = false;
    site->DragAndDrop(site->DragAndDropObject()->CurMousePos(), accepted);
}

// --- The view as the target of a drag ----------------------------------------------------

TcxCustomGridRecord* TcxCustomGridTableController::RecordAtPoint(int x, int y, int* hitCode) {
    TcxCustomGridViewInfo* viewInfo = GridView()->ViewInfo();
    TcxCustomGridHitTest* hit = viewInfo ? viewInfo->GetHitTest(x, y) : nullptr;
    // The code is reported even when no record is hit, with -1 for no hit test at all, so a caller
    // can tell other parts of the view apart.
    if (hitCode) *hitCode = hit ? hit->HitTestCode() : -1;
    // A cast of null gives null, so one test covers both no hit and a hit on something other than
    // a record.
    auto* recordHit = dynamic_cast<TcxGridRecordHitTest*>(hit);
    return recordHit ? recordHit->GridRecord() : nullptr;
}

// The first record shown scrolls back, the last one on.
TcxGridScrollDirection TcxCustomGridTableController::GetDragScrollDirection(int x, int y) {
    TcxCustomGridRecord* record = RecordAtPoint(x, y);
    if (!record) return dirNone;
    // Kind 0 is vertical scrolling. With 10 records shown from index 20, a drag over record 20
    // gives dirUp, over 29 dirDown, and over those between dirNone.
    const bool vertical = GetScrollDirectionKind() == 0;
    if (IsFirstVisibleRecord(record)) return vertical ? dirUp : dirLeft;
    if (IsLastVisibleRecord(record)) return vertical ? dirDown : dirRight;
    return dirNone;
}

void TcxCustomGridTableController::SetDragScrollDirection(TcxGridScrollDirection direction) {
    // DragOver comes here with every mouse move. The same direction with a live timer must change
    // nothing, or a steadily moving mouse would keep putting off the next step.
    if (direction == dragScrollDirection_ && (direction == dirNone || dragScrollTimer_)) return;
    dragScrollDirection_ = direction;
    dragScrollTimer_.reset();
    if (direction == dirNone) return;
    dragScrollTimer_ = std::make_unique<foundation::TcxTimer>();
    dragScrollTimer_->SetInterval(kDragScrollInterval);
    dragScrollTimer_->SetOnTimer(platform::TNotifyEvent(this, &TcxCustomGridTableController::DragScrollTimerTick));
}

void TcxCustomGridTableController::DragScrollTimerTick(platform::TObject*) {
    // The limit is asked at each tick, so at the end of the records the timer runs on without
    // effect until the direction changes.
    if (CanScroll(dragScrollDirection_)) DoScroll(dragScrollDirection_);
}

bool TcxCustomGridTableController::IsRecordDragHighlighted(TcxCustomGridRecord* record) {
    // The test for 0 or more keeps -1, the value for no highlight, from matching a record.
    return record && dragHighlightedRow_ >= 0 && RowOf(record) == dragHighlightedRow_;
}

// The row, not the record: records go with every data change.
void TcxCustomGridTableController::SetDragHighlightedRow(int row) {
    if (row == dragHighlightedRow_) return;
    TcxCustomGridTableView* view = GridView();
    // The field changes before the areas are invalidated, so a repaint asking
    // IsRecordDragHighlighted gets the new answer for both rows. Going from row 4 to row 9
    // invalidates both; a row without a record, such as -1, is passed over.
    const int old = std::exchange(dragHighlightedRow_, row);
    for (int changed : {old, row})
        if (TcxCustomGridRecord* record = RecordAtRow(changed)) view->InvalidateRecordArea(record, nullptr);
}

void TcxCustomGridTableController::DragOver(platform::TObject* source, int x, int y, platform::TDragState state,
                                            bool& accept) {
    TcxCustomGridTableView* view = GridView();
    std::unique_ptr<TcxGridListenerLink> link(view->AddListenerLink());
    TcxCustomGridController::DragOver(source, x, y, state, accept);
    if (!link->LinkedView()) return;
    TcxCustomGridTableOptionsBehavior* options = view->TableOptionsBehavior();
    const bool inside = state != platform::dsDragLeave;
    // Leaving the view or having the option off both pass dirNone, which stops a timer started by
    // an earlier move.
    SetDragScrollDirection(inside && options->DragScrolling() ? GetDragScrollDirection(x, y) : dirNone);
    TcxCustomGridRecord* record = inside ? RecordAtPoint(x, y) : nullptr;
    const int row = RowOf(record);
    if (options->DragOpening())
        if (TcxCustomGrid* grid = view->GridControl()) {
            TcxCustomGridViewInfo* viewInfo = inside ? view->ViewInfo() : nullptr;
            TcxCustomGridHitTest* hit = viewInfo ? viewInfo->GetHitTest(x, y) : nullptr;
            // Called on every move while the option is on, with null when the mouse is not on an
            // expand button, so the grid controller also hears that there is nothing to open.
            grid->GridController()->StartDragOpen(hit ? CreateDragOpenInfo(hit, x, y) : nullptr);
            if (!link->LinkedView()) return;
        }
    if (options->DragHighlighting()) SetDragHighlightedRow(row);
    // Focusing comes last because it can set off handlers, and nothing of the view is read after
    // it. With dfDragDrop the focus waits for DragDrop instead.
    if (options->DragFocusing() == dfDragOver && record && record->CanFocus()) FocusRecordIndex(row);
}

std::unique_ptr<TcxCustomGridDragOpenInfo> TcxCustomGridTableController::CreateDragOpenInfo(TcxCustomGridHitTest* hitTest,
                                                                                         int x, int y) {
    (void)x, (void)y;
    auto* recordHit = dynamic_cast<TcxGridRecordHitTest*>(hitTest);
    TcxCustomGridRecord* record = recordHit ? recordHit->GridRecord() : nullptr;
    // The record is tested first, so a null hitTest ends here before its code is asked.
    if (!record || hitTest->HitTestCode() != htExpandButton) return nullptr;
    return std::make_unique<TcxGridDragOpenInfoExpand>(GridView(), RowOf(record));
}

void TcxCustomGridTableController::DragDrop(platform::TObject* source, int x, int y) {
    TcxCustomGridController::DragDrop(source, x, y);
    if (GridView()->TableOptionsBehavior()->DragFocusing() != dfDragDrop) return;
    // The record is looked up after the base call, as handling the drop may have changed what lies
    // under the point.
    if (TcxCustomGridRecord* record = RecordAtPoint(x, y); record && record->CanFocus())
        FocusRecordIndex(RowOf(record));
}

void TcxCustomGridTableController::EndDrag(platform::TObject* target, int x, int y) {
    TcxCustomGridController::EndDrag(target, x, y);
    // Taken back without asking the options, so one switched off in the middle of a drag leaves no
    // highlight or timer behind.
    SetDragHighlightedRow(-1);
    if (TcxCustomGrid* grid = GridView()->GridControl()) grid->GridController()->StopDragOpen();
    SetDragScrollDirection(dirNone);
    dragDropText_.clear();
}

// --- The view as the source of a drag ----------------------------------------------------

void TcxCustomGridTableController::StartDrag(platform::TDragObject*& dragObject) {
    TcxCustomGridController::StartDrag(dragObject);
    if (TcxGridSite* site = GridView()->Site())
        site->SetDragCursor(SelectedRecordCount() < 2 ? GridDragCursor : GridMultiDragCursor);
    // The text is taken once, from the row focused at the start. Focus moved by the drag itself
    // does not change it.
    GetDragDropText(GridDataController()->FocusedRowIndex(), dragDropText_);
}

void TcxCustomGridTableController::GetDragDropText(int rowIndex, std::string& text) {
    text.clear();
    TcxCustomGridTableView* view = GridView();
    if (!view->TableOptionsBehavior()->DragDropText()) return;
    view->DoGetDragDropText(RecordAtRow(rowIndex), FocusedItem(), text);
}

// The focused cell's selected look.
void TcxCustomGridTableController::GetDragDropTextParams(foundation::TcxStyleParams& params) {
    GridView()->TableStyles()->GetSelectionParams(FocusedRecord(), FocusedItem(), params);
    // If the style brings no font, the site's is used. Without a site the font stays null, which
    // is why both users test it before assigning.
    if (!params.Font)
        if (TcxGridSite* site = GridView()->Site()) params.Font = site->Font();
}

namespace {

constexpr int kDragTextIndent = 25;
constexpr int kDragTextFrames = 3;
// Has to stay larger than kDragTextFrames: the frames step inwards one pixel at a time, so three
// of them within a margin of five leave two pixels before the text.
constexpr int kDragTextMargin = 5;

}  // namespace

TPoint TcxCustomGridTableController::GetDragImagesSize() {
    // No text means no image, which is also the result when the DragDropText option is off, as
    // GetDragDropText then leaves the text empty.
    if (dragDropText_.empty()) return {0, 0};
    foundation::TcxStyleParams params;
    GetDragDropTextParams(params);
    // The bitmap is there for its canvas alone, to measure the text with the font it will be drawn
    // in.
    platform::TBitmap bitmap;
    foundation::TcxCanvas canvas(bitmap.Canvas());
    if (params.Font) canvas.AssignFont(params.Font);
    const platform::TSize size = canvas.MeasureText(dragDropText_);
    // Must match the insets in DrawDragImage. A text of 80 by 16 gives 80 + 25 + 10 = 115 by 26;
    // drawing takes 25 off the left and 5 off each side, which leaves 80 by 16 again.
    return {size.cx + kDragTextIndent + 2 * kDragTextMargin, size.cy + 2 * kDragTextMargin};
}

// The text framed three times, clear of the cursor on its left: the image
// list takes the bottom left pixel's colour as see-through, so that strip
// gets a colour the text box has nowhere.
void TcxCustomGridTableController::DrawDragImage(foundation::TcxCanvas* canvas, const platform::TRect& rect) {
    foundation::TcxStyleParams params;
    GetDragDropTextParams(params);
    platform::TRect r = rect;
    r.Left += kDragTextIndent;
    platform::TColor clear = platform::clFuchsia;
    // Three candidates against two colours in use leave at least one free: a fuchsia box with lime
    // text gets aqua.
    for (platform::TColor candidate : {platform::clFuchsia, platform::clLime, platform::clAqua})
        if (candidate != params.Color && candidate != params.TextColor) {
            clear = candidate;
            break;
        }
    canvas->FillWithColor({rect.Left, rect.Top, r.Left, rect.Bottom}, clear);
    canvas->FillWithColor(r, params.Color);
    platform::TRect frame = r;
    for (int i = 0; i < kDragTextFrames; ++i) {
        canvas->FrameBorders(frame, params.TextColor);
        platform::InflateRect(&frame, -1, -1);
    }
    platform::InflateRect(&r, -kDragTextMargin, -kDragTextMargin);
    if (params.Font) canvas->AssignFont(params.Font);
    canvas->SetFontColor(params.TextColor);
    // With a clear brush the text is drawn over the box without painting a background of its own.
    canvas->CurrentBrush()->SetStyle(platform::bsClear);
    canvas->DrawTextInRect(dragDropText_, r, foundation::cxAlignLeft | foundation::cxAlignVCenter | foundation::cxSingleLine);
}

}  // namespace grid
