// The quick customization popups.
#include "ui/grid/table/customization_popup.h"

#include <algorithm>
#include <vector>

#include "platform/user/keys.h"
#include "platform/user/system.h"
#include "ui/controls/lists/check_list_box.h"
#include "ui/controls/lists/inner_check_list_box.h"
#include "ui/foundation/containers/container_style.h"
#include "ui/foundation/controls/control_utils.h"
#include "ui/foundation/controls/drag_images.h"
#include "ui/foundation/controls/timers.h"
#include "ui/foundation/lookandfeel/look_and_feel.h"
#include "ui/grid/core/grid_control.h"
#include "ui/grid/table/custom_table_options.h"
#include "ui/grid/table/custom_table_view.h"
#include "ui/grid/table/grid_column.h"
#include "ui/grid/table/table_item.h"
#include "ui/grid/table/table_view.h"
#include "ui/grid/view/design_selector.h"
#include "ui/grid/view/grid_controller.h"
#include "ui/grid/view/grid_site.h"

namespace grid {

using platform::TPoint;
using platform::TRect;

namespace {

// How near a side of a list in columns a dragged entry scrolls it.
constexpr int kScrollZone = 15;
// The timer's interval in milliseconds, so a held drag scrolls the list about two and a half times
// a second.
constexpr unsigned kScrollInterval = 400;

}  // namespace

// --- The popup ---------------------------------------------------------------------------

TcxCustomGridCustomizationPopup::TcxCustomGridCustomizationPopup(TcxCustomGridView* view) : Derive(view) {
    CreateControls();
}

// The timer goes first, so no tick can reach the handler while the rest of the popup is being
// taken down.
TcxCustomGridCustomizationPopup::~TcxCustomGridCustomizationPopup() { scrollingTimer_.reset(); }

// Builds the list once, from the constructor. The entries are not filled here but at each Popup,
// and the inner list's events are routed to this object, which must therefore outlive the list's
// use of them.
void TcxCustomGridCustomizationPopup::CreateControls() {
    checkListBox_ = new controls::TcxCheckListBox(this);
    // One state per entry: no limit on how many a view has.
    checkListBox_->SetEditValueFormat(editors::cvfStatesString);
    // The list follows the grid's look and feel through a master link, so later changes in the
    // grid reach it as well.
    if (TcxCustomGrid* grid = GridView()->GridControl())
        checkListBox_->GetStyle()->GetLookAndFeel()->ChangeMaster(grid->LookAndFeel());
    // Borders are removed in all four states, as the popup draws its own frame and one left in a
    // single state would appear on focus or hover.
    for (foundation::TcxContainerStyle* style : {checkListBox_->GetStyle(), checkListBox_->GetStyleFocused(),
                                                 checkListBox_->GetStyleHot(), checkListBox_->GetStyleDisabled()})
        style->SetBorderStyle(foundation::cbsNone);
    checkListBox_->GetStyle()->SetHotTrack(false);
    checkListBox_->GetStyle()->SetTransparentBorder(false);
    checkListBox_->SetParentFont(true);
    checkListBox_->SetParent(this);
    controls::TcxCustomInnerCheckListBox* inner = checkListBox_->InnerCheckListBox();
    inner->OnClickCheck = controls::TcxClickCheckEvent(this, &TcxCustomGridCustomizationPopup::ListClickCheck);
    inner->OnKeyDown = platform::TKeyEvent(this, &TcxCustomGridCustomizationPopup::ListKeyDown);
    inner->OnClick = platform::TNotifyEvent(this, &TcxCustomGridCustomizationPopup::ListClick);
    inner->OnMouseDown = platform::TMouseEvent(this, &TcxCustomGridCustomizationPopup::ListMouseDown);
    inner->OnMouseMove = platform::TMouseMoveEvent(this, &TcxCustomGridCustomizationPopup::ListMouseMove);
    inner->OnMouseUp = platform::TMouseEvent(this, &TcxCustomGridCustomizationPopup::ListMouseUp);
}

// The order matters: fonts are set before the entries are filled and measured, and AdjustSize
// needs both the entries and the owner's bounds. Only then is the popup opened.
void TcxCustomGridCustomizationPopup::Popup() {
    SetFrameStyle(foundation::pfsSingle);
    if (TcxCustomGrid* grid = GridView()->GridControl()) Font()->Assign(grid->Font());
    TRect r;
    GetOwnerBounds(r);
    SetOwnerBounds(r);
    checkListBox_->Font()->Assign(Font());
    FillItems();
    AdjustSize(false);
    OpenPopup();
}

// A popup can close in the middle of a drag, so the drag is ended first, which stops the timer and
// hides the arrows. The entries are dropped too, so the list keeps no pointers to view objects
// while closed; Popup fills it afresh.
void TcxCustomGridCustomizationPopup::DoPopupClosed() {
    EndDrag();
    checkListBox_->Items()->Clear();
    checkListBox_->SetColumns(0);
    TcxCustomGridPopup::DoPopupClosed();
    TcxCustomGridView* view = GridView();
    // Focus goes back to the view, but not to one that is being destroyed.
    if (TcxCustomGrid* grid = view->GridControl(); grid && !view->IsDestroying()) grid->SetFocusedView(view);
}

int TcxCustomGridCustomizationPopup::RowHeight() {
    return checkListBox_->InnerCheckListBox()->CalcItemHeight();
}

int TcxCustomGridCustomizationPopup::GetColumnWidth() { return checkListBox_->WidthToFitItems() + 10; }

// Rows are rounded up: every entry gets a place. A popup taller than the
// work area takes one more column at a time; one then too wide keeps the
// columns that fit.
void TcxCustomGridCustomizationPopup::AdjustSize(bool showAll) {
    const int count = checkListBox_->ItemCount();
    // At least 1, so the heights computed below never collapse on a list that reports no row
    // height.
    const int rowHeight = std::max(RowHeight(), 1);
    const int scrollBarWidth = platform::GetSystemMetrics(platform::SM_CXVSCROLL);
    TRect owner;
    GetOwnerBounds(owner);
    TcxGridSite* site = GridView()->Site();
    // The work area is that of the monitor under the owner's top left corner, which needs a window
    // handle to convert; without one the screen origin is used.
    const TPoint at = site && site->HandleAllocated() ? site->ClientToScreen(owner.TopLeft()) : TPoint{0, 0};
    const TRect area = foundation::MonitorAreaAtPoint(at);
    const int frame = VertBorderWidth();
    int columns = 1;
    int rows = count;
    if (!showAll) {
        const int maxCount = GetMaxDropDownCount();
        // Zero means no limit. With a limit of 10 and 30 entries, 10 rows are shown and the rest
        // is reached by scrolling.
        if (maxCount != 0 && maxCount <= count) rows = maxCount;
    }
    // With 50 entries of 20 pixels, a frame of 2 and an area of 1000, one column needs 1002 and is
    // too tall; two columns give (50 + 1) / 2 = 25 rows and 502 pixels, which fits. The test
    // against count ends the loop even when a single row is too tall.
    while (columns < count && rows * rowHeight + frame > area.Height()) {
        ++columns;
        rows = (count + columns - 1) / columns;
    }
    int width;
    if (columns == 1) {
        width = checkListBox_->WidthToFitItems();
        // Room for the vertical scroll bar is added only when some entries stay out of view, so
        // that it doesn't cover the texts.
        if (rows < count) width += scrollBarWidth;
    } else {
        const int columnWidth = GetColumnWidth();
        // An area 1000 wide with a frame of 2 and columns of 120 holds 998 / 120 = 8 columns. At
        // least one is kept, however narrow the area.
        const int fitting = std::max(1, (area.Width() - HorzBorderWidth()) / std::max(columnWidth, 1));
        columns = std::min(columns, fitting);
        width = columnWidth * columns;
    }
    // An empty list gets height 0; a list with entries gets at least one row.
    int height = std::max(rows, count == 0 ? 0 : 1) * rowHeight;
    if (showAll) height = checkListBox_->ClientHeight() + platform::GetSystemMetrics(platform::SM_CYHSCROLL);
    // Zero, not 1, is what puts the list in its plain single-column mode.
    checkListBox_->SetColumns(columns > 1 ? columns : 0);
    checkListBox_->SetBounds(0, 0, width, height);
}

// The change is made to the object behind the entry through the virtual SetObjectChecked, so each
// derived popup decides what a check means. Indexes outside the list are ignored.
void TcxCustomGridCustomizationPopup::SetItemChecked(int index, bool checked) {
    if (index < 0 || index >= checkListBox_->ItemCount()) return;
    SetObjectChecked(checkListBox_->Items()->Items(index)->ItemObject(), checked);
}

void TcxCustomGridCustomizationPopup::ListClickCheck(platform::TObject*, int index, foundation::TcxCheckBoxState,
                                                     foundation::TcxCheckBoxState newState) {
    SetItemChecked(index, newState == foundation::cbsChecked);
}

void TcxCustomGridCustomizationPopup::ListClick(platform::TObject*) {
    TcxCustomGrid* grid = GridView()->GridControl();
    // Outside design mode a click has no effect here.
    if (!grid || !grid->IsDesigning()) return;
    std::vector<platform::TObject*> objects;
    controls::TcxCheckListBoxItems* items = checkListBox_->Items();
    for (int i = 0; i < items->Count(); ++i)
        if (items->Items(i)->Checked()) objects.push_back(items->Items(i)->ItemObject());
    GridView()->Controller()->DesignController()->SelectObjects(objects);
}

void TcxCustomGridCustomizationPopup::ListKeyDown(platform::TObject*, std::uint16_t& key, platform::TShiftState) {
    if (key != platform::VK_ESCAPE) return;
    // Clearing the key marks it as handled, so Escape is not processed further. The first Escape
    // during a drag cancels just the drag; the popup closes on the next one.
    key = 0;
    if (dragging_)
        EndDrag();
    else
        ClosePopup();
}

// --- Reordering by dragging entries ------------------------------------------------------

void TcxCustomGridCustomizationPopup::ListMouseDown(platform::TObject*, platform::TMouseButton button,
                                                    platform::TShiftState, int x, int y) {
    // Reset before any early return, so a press that can't start a drag leaves no index from an
    // earlier press for ListMouseMove to use.
    pressedIndex_ = -1;
    if (button != platform::mbLeft || !IsReorderingAllowed()) return;
    controls::TcxCustomInnerCheckListBox* inner = checkListBox_->InnerCheckListBox();
    // A press on a check toggles it; a drag starts only over an entry.
    if (inner->CheckAt({x, y}) >= 0) return;
    pressedIndex_ = inner->ItemAtPos({x, y}, true);
    pressPoint_ = {x, y};
    // The list's selection follows the mouse while it is held: the entries
    // dragged are those selected under the press.
    draggedObjects_.clear();
    // Collected in list order, which is the order DropAt puts them down in. The pressed entry is
    // always included; others join only in a multiselect list.
    for (int i = 0; i < checkListBox_->ItemCount(); ++i)
        if (i == pressedIndex_ || (inner->MultiSelect() && inner->Selected(i)))
            draggedObjects_.push_back(checkListBox_->Items()->Items(i)->ItemObject());
}

void TcxCustomGridCustomizationPopup::ListMouseMove(platform::TObject*, platform::TShiftState shift, int x, int y) {
    if (!dragging_) {
        // A drag needs a valid press, the left button still held, and a move beyond the drag
        // threshold, so a slightly shaky click stays a click.
        if (pressedIndex_ < 0 || !(shift & platform::ssLeft) || foundation::IsWithinDragThreshold(pressPoint_, x, y))
            return;
        dragging_ = true;
        // No place is chosen yet; the DragOver below, run for this same move, sets the first one.
        dropIndex_ = -1;
    }
    // Kept for the scrolling timer, which has to work out the drop place again while the mouse
    // stands still.
    lastDragPoint_ = {x, y};
    DragOver(lastDragPoint_);
}

void TcxCustomGridCustomizationPopup::ListMouseUp(platform::TObject*, platform::TMouseButton button,
                                                  platform::TShiftState, int, int) {
    pressedIndex_ = -1;
    if (!dragging_ || button != platform::mbLeft) return;
    // Saved before EndDrag, which resets dropIndex_ to -1. EndDrag leaves draggedObjects_ alone,
    // so DropAt can still read it.
    const int index = dropIndex_;
    EndDrag();
    if (index >= 0) DropAt(index);
    draggedObjects_.clear();
}

// Returns a place between entries, from 0 to count, or -1 where nothing can be dropped. So count
// is a valid answer and means after the last entry.
int TcxCustomGridCustomizationPopup::DropIndexAt(const TPoint& p) {
    controls::TcxCustomInnerCheckListBox* inner = checkListBox_->InnerCheckListBox();
    const int count = checkListBox_->ItemCount();
    const TRect client = inner->ClientRect();
    if (count == 0 || !platform::PtInRect(&client, p)) return -1;
    const int index = inner->ItemAtPos(p, true);
    if (index >= 0) {
        const TRect r = inner->ItemRect(index);
        // The halves of an entry mean before and after it: for entry 2 spanning 40 to 60, a Y of
        // 49 gives 2 and a Y of 50 gives 3.
        return p.Y >= (r.Top + r.Bottom) / 2 ? index + 1 : index;
    }
    TRect last = inner->ItemRect(count - 1);
    // The last entry's rectangle is stretched to the bottom of the list, so the empty space under
    // it also counts as the place after the end. Empty space elsewhere gives -1.
    last.Bottom = inner->ClientHeight();
    return platform::PtInRect(&last, p) ? count : -1;
}

void TcxCustomGridCustomizationPopup::DragOver(const TPoint& p) {
    SetDropIndex(DropIndexAt(p));
    TcxGridPopupScrollDirection direction = psdNone;
    // Only a list in several columns scrolls sideways, so a single column never scrolls from here.
    if (checkListBox_->Columns() > 1) {
        if (p.X < kScrollZone)
            direction = psdBackward;
        else if (p.X >= checkListBox_->InnerCheckListBox()->ClientWidth() - kScrollZone)
            direction = psdForward;
    }
    if (direction == psdNone)
        StopScrolling();
    else if (direction != scrollingDirection_)
        StartScrolling(direction);
}

void TcxCustomGridCustomizationPopup::SetDropIndex(int index) {
    // Repeated moves over the same place end here, which spares redrawing the arrows.
    if (index == dropIndex_) return;
    dropIndex_ = index;
    ShowDropMarks();
}

// Two arrows on the top edge of the entry at the drop place, inside its
// ends, pointing at each other.
void TcxCustomGridCustomizationPopup::ShowDropMarks() {
    // A negative index hides the arrows but keeps them for the next drag.
    if (dropIndex_ < 0) {
        for (auto& mark : dropMarks_)
            if (mark) mark->SetDragImageVisible(false);
        return;
    }
    controls::TcxCustomInnerCheckListBox* inner = checkListBox_->InnerCheckListBox();
    const int count = checkListBox_->ItemCount();
    // The place after the last entry has no rectangle of its own, so the last entry's is taken and
    // moved down by its height: its top edge then lies on the last entry's bottom.
    TRect entry = inner->ItemRect(std::min(dropIndex_, count - 1));
    if (dropIndex_ == count) platform::OffsetRect(&entry, 0, entry.Height());
    const foundation::TcxArrowPlace places[2] = {foundation::TcxArrowPlace::apLeft,
                                                 foundation::TcxArrowPlace::apRight};
    for (int i = 0; i < 2; ++i) {
        // The arrows are created at the first drag that needs them and reused from then on.
        if (!dropMarks_[i]) dropMarks_[i] = std::make_unique<foundation::TcxDragAndDropArrow>(false);
        TRect target = entry;
        // The arrow's own width and one pixel inward.
        if (i == 0)
            target.Left += 10;
        else
            target.Right -= 10;
        dropMarks_[i]->Init(inner, target, places[i], TRect{});
        dropMarks_[i]->SetDragImageVisible(true);
    }
}

// Shared by drop, Escape and closing, and harmless when no drag is running. It stops the timer
// before the drop place is cleared, so no later tick can bring the arrows back.
void TcxCustomGridCustomizationPopup::EndDrag() {
    StopScrolling();
    dragging_ = false;
    pressedIndex_ = -1;
    SetDropIndex(-1);
}

void TcxCustomGridCustomizationPopup::StartScrolling(TcxGridPopupScrollDirection direction) {
    scrollingDirection_ = direction;
    // Created on first use; later drags only enable it again.
    if (!scrollingTimer_) {
        scrollingTimer_ = std::make_unique<foundation::TcxTimer>();
        scrollingTimer_->SetInterval(kScrollInterval);
        scrollingTimer_->SetOnTimer(
            platform::TNotifyEvent(this, &TcxCustomGridCustomizationPopup::ScrollingTimerTick));
    }
    scrollingTimer_->SetEnabled(true);
}

void TcxCustomGridCustomizationPopup::StopScrolling() {
    // The direction must be reset as well as the timer, or DragOver would take the next entry into
    // the same zone for one already scrolling.
    scrollingDirection_ = psdNone;
    if (scrollingTimer_) scrollingTimer_->SetEnabled(false);
}

// Backward one entry; forward until the top entry really changes (a list in
// columns moves a column at a time) or the end is reached.
void TcxCustomGridCustomizationPopup::ScrollingTimerTick(platform::TObject*) {
    controls::TcxCustomInnerCheckListBox* inner = checkListBox_->InnerCheckListBox();
    const int top = inner->TopIndex();
    if (scrollingDirection_ == psdBackward) {
        inner->SetTopIndex(std::max(top - 1, 0));
    } else if (scrollingDirection_ == psdForward) {
        // If the list keeps entry 0 on top until a whole column of 10 can move, setting 1 to 9
        // changes nothing and setting 10 ends the loop. Where nothing moves at all, the entry
        // count ends it.
        for (int next = top + 1; next < checkListBox_->ItemCount() && inner->TopIndex() == top; ++next)
            inner->SetTopIndex(next);
    }
    // The entries have moved under a resting mouse, so the drop place is worked out again from the
    // last point. This may also stop the scrolling.
    if (dragging_) DragOver(lastDragPoint_);
}

void TcxCustomGridCustomizationPopup::DropAt(int index) {
    controls::TcxCheckListBoxItems* items = checkListBox_->Items();
    const int count = items->Count();
    if (index < 0 || index > count) return;
    // The list is copied and the field cleared at once, so nothing is left over for a later drop
    // whichever way this method ends.
    std::vector<platform::TObject*> moved = draggedObjects_;
    draggedObjects_.clear();
    controls::TcxCustomInnerCheckListBox* inner = checkListBox_->InnerCheckListBox();
    // With no dragged objects recorded, the entries selected in the list are moved instead.
    if (moved.empty())
        for (int i = 0; i < count; ++i)
            if (inner->Selected(i)) moved.push_back(items->Items(i)->ItemObject());
    if (moved.empty()) return;
    // A place in the list is not a position in the view, because entries can be left out of the
    // list. With view items A, H, B, C and H not listed, place 1 is B, whose position is 2; place
    // 3, the end, is C's position 3 plus 1, so 4.
    int target = index < count ? GetObjectPosition(items->Items(index)->ItemObject())
                               : GetObjectPosition(items->Items(count - 1)->ItemObject()) + 1;
    // The moves are grouped into one update, and the catch block ends it too: an exception between
    // the two calls would otherwise leave the view locked.
    BeginObjectsUpdate();
    try {
        for (platform::TObject* object : moved) {
            // The position is read back below rather than counted up, because taking an object
            // from before the target shifts the others down by one.
            SetObjectPosition(object, target);
            // The next one goes right after this one.
            target = GetObjectPosition(object) + 1;
        }
    } catch (...) {
        EndObjectsUpdate();
        throw;
    }
    EndObjectsUpdate();
    // The list is rebuilt from the view to show the new order. That loses the selection, so it is
    // restored by object, as the old indexes no longer fit.
    FillItems();
    for (int i = 0; i < items->Count(); ++i)
        inner->SetSelected(i, std::find(moved.begin(), moved.end(), items->Items(i)->ItemObject()) != moved.end());
}

// --- The items popup ---------------------------------------------------------------------

TcxCustomGridTableView* TcxCustomGridItemsCustomizationPopup::TableView() const {
    return static_cast<TcxCustomGridTableView*>(GridView());
}

void TcxCustomGridItemsCustomizationPopup::FillItems() {
    controls::TcxCheckListBoxItems* items = CheckListBox()->Items();
    // Ended on the exception path as well, so the list is not left with its updates suspended.
    items->BeginUpdate();
    try {
        items->Clear();
        TcxCustomGridTableView* view = TableView();
        for (int i = 0; i < view->ItemCount(); ++i) {
            TcxCustomGridTableItem* item = view->Items(i);
            // Items left out here make list indexes differ from item indexes, so other methods go
            // through the entry's object and never through its index.
            if (!item->VisibleForCustomization()) continue;
            controls::TcxCheckListBoxItem* entry = items->Add();
            entry->SetText(item->AlternateCaptionOrCaption());
            entry->SetItemObject(item);
            entry->SetChecked(item->Visible());
        }
    } catch (...) {
        items->EndUpdate();
        throw;
    }
    items->EndUpdate();
}

int TcxCustomGridItemsCustomizationPopup::GetMaxDropDownCount() {
    return TableView()->TableOptionsCustomize()->ItemsQuickCustomizationMaxDropDownCount();
}

bool TcxCustomGridItemsCustomizationPopup::IsReorderingAllowed() {
    return TableView()->TableOptionsCustomize()->SupportsItemsQuickCustomizationReordering();
}

void TcxCustomGridItemsCustomizationPopup::SetObjectChecked(platform::TObject* object, bool checked) {
    auto* item = dynamic_cast<TcxCustomGridTableItem*>(object);
    if (!item) return;
    item->SetVisible(checked);
    // The site is repainted at once, so the change shows behind the popup while it is still open.
    if (TcxGridSite* site = GridView()->Site()) site->Update();
}

int TcxCustomGridItemsCustomizationPopup::GetObjectPosition(platform::TObject* object) {
    auto* item = dynamic_cast<TcxCustomGridTableItem*>(object);
    // -1 marks an object that is not a table item.
    return item ? item->Index() : -1;
}

void TcxCustomGridItemsCustomizationPopup::SetObjectPosition(platform::TObject* object, int position) {
    auto* item = dynamic_cast<TcxCustomGridTableItem*>(object);
    if (!item) return;
    // The position is counted with the item still in its old place. Moving item 0 to before item 3
    // gives index 2, since the items between shift down once it is taken out; an item moved
    // backward needs no correction.
    if (item->Index() < position) --position;
    // The clamp keeps the index within the view's items, whatever position was asked for.
    TableView()->ChangeItemIndex(item, std::clamp(position, 0, TableView()->ItemCount() - 1));
}

// Must be paired with EndObjectsUpdate, as DropAt does.
void TcxCustomGridItemsCustomizationPopup::BeginObjectsUpdate() { TableView()->LockUpdates(); }

void TcxCustomGridItemsCustomizationPopup::EndObjectsUpdate() { TableView()->UnlockUpdates(); }

// --- The columns popup -------------------------------------------------------------------

void TcxGridColumnsCustomizationPopup::SetObjectChecked(platform::TObject* object, bool checked) {
    // The base call changes the visibility first, so the table view is told about a column that is
    // already in its new state.
    TcxCustomGridItemsCustomizationPopup::SetObjectChecked(object, checked);
    if (auto* column = dynamic_cast<TcxGridColumn*>(object)) column->TableView()->DoColumnPosChanged(column);
}

void TcxGridColumnsCustomizationPopup::SetObjectPosition(platform::TObject* object, int position) {
    // Read before the move, as it is the only way to tell afterwards whether the column really
    // changed place. A drop onto its own place sends no notice.
    const int old = GetObjectPosition(object);
    TcxCustomGridItemsCustomizationPopup::SetObjectPosition(object, position);
    if (auto* column = dynamic_cast<TcxGridColumn*>(object); column && column->Index() != old)
        column->TableView()->DoColumnPosChanged(column);
}

}  // namespace grid
