// Moving items by dragging, and the column header's moving object.
#include "ui/grid/table/column_moving.h"

#include "platform/forms/form.h"
#include "ui/grid/core/grid_control.h"
#include "ui/grid/table/column_headers.h"
#include "ui/grid/table/grid_column.h"
#include "ui/grid/table/grid_table_view_info.h"
#include "ui/grid/table/group_by_box.h"
#include "ui/grid/table/table_controller.h"
#include "ui/grid/table/table_customization.h"
#include "ui/grid/table/table_hit_tests.h"
#include "ui/grid/table/table_options.h"
#include "ui/grid/table/table_view.h"
#include "ui/grid/view/customization_form.h"
#include "ui/grid/view/grid_site.h"

namespace grid {

using platform::TPoint;
using platform::TRect;

// --- Moving an item ----------------------------------------------------------------------

TcxCustomGridTableItemMovingObject::TcxCustomGridTableItemMovingObject(foundation::TcxControl* control)
    : Derive(control) {}

TcxCustomGridTableItemMovingObject::~TcxCustomGridTableItemMovingObject() = default;

// The cast is unchecked: this object may serve only views whose controller is a table controller.
TcxCustomGridTableController* TcxCustomGridTableItemMovingObject::TableController() const {
    return static_cast<TcxCustomGridTableController*>(Controller());
}

// The point comes in the site's client coordinates and the form's bounds are on the screen, so the
// point is converted before they are compared. A form that exists but is hidden does not count.
bool TcxCustomGridTableItemMovingObject::IsOverCustomizationForm(const TPoint& p) {
    TcxCustomGridCustomizationForm* form = Controller()->CustomizationForm();
    if (!form || !form->Visible()) return false;
    const TPoint screen = Site()->ClientToScreen(p);
    const TRect bounds = form->BoundsRect();
    return platform::PtInRect(&bounds, screen);
}

// Knows only the customization form and has no zones of its own. The column's override calls this
// first and looks for a zone only when it yields ickNone.
void TcxCustomGridTableItemMovingObject::CalculateDestination(const TPoint& p, int& kind,
                                                              std::unique_ptr<TcxGridItemContainerZone>& zone) {
    kind = IsOverCustomizationForm(p) ? ickCustomizationForm : ickNone;
    zone.reset();
}

// A drop on the form means removal, so it needs CanRemove. An item that was dragged out of the
// form is exempt, since putting it back removes nothing.
void TcxCustomGridTableItemMovingObject::CheckDestinationKind(int& kind) {
    if (kind == ickCustomizationForm && !IsFromCustomizationForm() && !CanRemove()) kind = ickNone;
}

void TcxCustomGridTableItemMovingObject::BeginDragAndDrop() {
    if (auto* form = dynamic_cast<TcxCustomGridTableCustomizationForm*>(Controller()->CustomizationForm()))
        form->ActivatePage(form->ItemsPage());
    // ColumnAlive compares the column with this moving item, so without it every column
    // destination would be refused.
    TableController()->SetMovingItem(static_cast<TcxCustomGridTableItem*>(MovedItem()));
    TcxCustomGridMovingObject::BeginDragAndDrop();
}

// An equal zone found again changes nothing on the screen.
void TcxCustomGridTableItemMovingObject::DragAndDrop(const TPoint& p, bool& accepted) {
    int kind = ickNone;
    std::unique_ptr<TcxGridItemContainerZone> zone;
    CalculateDestination(p, kind, zone);
    bool changed = false;
    // With no zone held, only a found zone is a change; with one held, IsEqual decides, also when
    // the new pointer is null. An equal new zone is dropped and the held one stays.
    if (!(zone_ ? zone_->IsEqual(zone.get()) : !zone)) {
        zone_ = std::move(zone);
        changed = true;
    }
    // The check comes after the zone is stored, because the column's override judges the position
    // by DestinationZone(). Checking earlier would judge the new point by the previous zone.
    CheckDestinationKind(kind);
    changed = changed || kind != destinationKind_;
    destinationKind_ = kind;
    if (changed) SetDirty(true);
    // The caller's value is overwritten: a move is accepted exactly when a kind is left after the
    // check.
    accepted = kind != ickNone;
    TcxCustomGridMovingObject::DragAndDrop(p, accepted);
    TableController()->CheckScrollingByMouse(p);
}

// The moving item is cleared last. After this call ColumnAlive is false, so an override that needs
// it, or CanRemove, must ask beforehand.
void TcxCustomGridTableItemMovingObject::EndDragAndDrop(bool accepted) {
    TableController()->SetScrollDirection(dirNone);
    TcxCustomGridMovingObject::EndDragAndDrop(accepted);
    TableController()->SetMovingItem(nullptr);
}

// --- Moving a column header --------------------------------------------------------------

TcxGridTableView* TcxGridColumnHeaderMovingObject::TableView() const {
    return static_cast<TcxGridTableView*>(GridView());
}

TcxGridTableViewInfo* TcxGridColumnHeaderMovingObject::TableViewInfo() const {
    return static_cast<TcxGridTableViewInfo*>(ViewInfo());
}

// A hit test that is no column header leaves the column null with ickHeader as its source.
// ColumnAlive then fails, and CheckDestinationKind turns each destination into ickNone.
void TcxGridColumnHeaderMovingObject::Init(const TPoint& sourcePoint, TcxCustomGridHitTest* hitTest) {
    TcxCustomGridTableItemMovingObject::Init(sourcePoint, hitTest);
    auto* header = dynamic_cast<TcxGridColumnHeaderHitTest*>(hitTest);
    column_ = header ? dynamic_cast<TcxGridColumn*>(header->Column) : nullptr;
    SetMovedItem(column_);
    const int container = header ? header->ColumnContainerKind : ckNone;
    sourceKind_ = container == ckGroupByBox          ? ickGroupByBox
                  : container == ckCustomizationForm ? ickCustomizationForm
                                                     : ickHeader;
}

// The params serve as the hit test, so the source kind is taken from its container kind as in any
// other drag. Params of another class skip Init.
void TcxGridColumnHeaderMovingObject::InitFromCustomizationForm(const TPoint& sourcePoint, platform::TObject* params) {
    TcxCustomGridTableItemMovingObject::InitFromCustomizationForm(sourcePoint, params);
    if (auto* hitTest = dynamic_cast<TcxGridColumnHeaderHitTest*>(params)) Init(sourcePoint, hitTest);
}

platform::TWinControl* TcxGridColumnHeaderMovingObject::GetCustomizationListBox() {
    auto* form = dynamic_cast<TcxCustomGridTableCustomizationForm*>(Controller()->CustomizationForm());
    return form ? form->ItemsListBox() : nullptr;
}

// Empty when there is no list, no column, or the list does not hold the column. An index of 0 or
// more implies a list, so the last line needs no null test.
TRect TcxGridColumnHeaderMovingObject::ListBoxItemBounds() {
    auto* list = dynamic_cast<TcxCustomGridTableItemsListBox*>(GetCustomizationListBox());
    const int index = list && column_ ? list->IndexOfItem(column_) : -1;
    return index < 0 ? TRect{} : list->ItemRect(index);
}

void TcxGridColumnHeaderMovingObject::PaintListBoxItem(foundation::TcxCanvas* canvas, const TRect& r,
                                                       platform::TObject* item) {
    auto* list = dynamic_cast<TcxGridTableItemsListBox*>(GetCustomizationListBox());
    auto* column = dynamic_cast<TcxCustomGridTableItem*>(item);
    if (list && column) list->PaintHeaderItem(canvas, r, column->AlternateCaptionOrCaption(), false);
}

// The controller forgets the moving item when it leaves the view.
bool TcxGridColumnHeaderMovingObject::ColumnAlive() {
    // Only pointers are compared, so the question can be asked even after the column is freed. Ask
    // it before any use of column_ that may follow a change in the view.
    return column_ && TableController()->MovingItem() == column_;
}

void TcxGridColumnHeaderMovingObject::CalculateDestination(const TPoint& p, int& kind,
                                                           std::unique_ptr<TcxGridItemContainerZone>& zone) {
    TcxCustomGridTableItemMovingObject::CalculateDestination(p, kind, zone);
    // Keeps the place under the point as it was before CheckDestinationKind may turn it into
    // ickNone. IsPositionChanged and CanRemove need to know where the point really is.
    firstDestinationKind_ = kind;
    if (kind != ickNone || !ColumnAlive()) return;
    TcxGridTableViewInfo* viewInfo = TableViewInfo();
    // The box is asked first. The header's zones reach above its band, so a point that both would
    // take goes to the box. When the box gives null, zone is free for the header's answer.
    if (TcxGridGroupByBoxViewInfo* box = viewInfo->GroupByBoxViewInfo(); box && (zone = box->GetZone(p))) {
        kind = ickGroupByBox;
    } else if (TcxGridHeaderViewInfo* header = viewInfo->HeaderViewInfo(); header && (zone = header->GetZone(p))) {
        kind = ickHeader;
    }
    firstDestinationKind_ = kind;
}

void TcxGridColumnHeaderMovingObject::CheckDestinationKind(int& kind) {
    TcxCustomGridTableItemMovingObject::CheckDestinationKind(kind);
    if (!ColumnAlive()) {
        kind = ickNone;
        return;
    }
    if (kind == ickGroupByBox && !column_->IsGroupable()) kind = ickNone;
    // Only the checked kind becomes ickNone here; firstDestinationKind_ still names the container.
    // That is how CanRemove tells a drop on the column's own place from one off every container.
    if ((kind == ickHeader || kind == ickGroupByBox) && !IsPositionChanged()) kind = ickNone;
}

// A drop on the column's own place, or just after it, changes nothing; a
// hidden column goes into the header and an ungrouped one into the box
// wherever it is dropped.
bool TcxGridColumnHeaderMovingObject::IsPositionChanged() {
    const int index = DestinationZone() ? DestinationZone()->ItemIndex : -1;
    if (firstDestinationKind_ == ickHeader) {
        if (sourceKind_ != ickHeader || !column_->Visible()) return true;
        const int visibleIndex = column_->VisibleIndex();
        // Zones lie before items: for visible index 2, zone 2 is before the column itself and zone
        // 3 before its right neighbour, and both leave it in place. Zones 1 and 4 move it.
        return index != visibleIndex && index != visibleIndex + 1;
    }
    if (firstDestinationKind_ == ickGroupByBox) {
        const int groupIndex = column_->GroupIndex();
        // The same rule among the groups: a column at group index 1 stays put for zones 1 and 2. A
        // negative index means the column is not grouped, so any zone is a change.
        return groupIndex < 0 || (index != groupIndex && index != groupIndex + 1);
    }
    return true;
}

// The customization form can accept a drop too, but it has no zone to point at, so it does not
// count here.
bool TcxGridColumnHeaderMovingObject::HasDestination() {
    return DestinationKind() == ickHeader || DestinationKind() == ickGroupByBox;
}

bool TcxGridColumnHeaderMovingObject::CanRemove() {
    if (!ColumnAlive() || !column_->VisibleForCustomization()) return false;
    // Over the header or the box the column is being placed or left where it is, never removed,
    // even if the checked kind is ickNone.
    if (firstDestinationKind_ != ickNone && firstDestinationKind_ != ickCustomizationForm) return false;
    // Leaving the box means ungrouping, so the column need not be hideable.
    if (sourceKind_ == ickGroupByBox) return column_->IsGroupable();
    const bool formOpen = Controller()->CustomizationForm() != nullptr;
    // Any existing customization form will do, shown or not; without one, the view's option must
    // allow hiding columns.
    return column_->IsHideable() && (formOpen || TableView()->OptionsCustomize()->ColumnHiding());
}

// A column from the customization form is looked for in the header as well; the result is null
// when no cell there stands for it.
TcxCustomGridCellViewInfo* TcxGridColumnHeaderMovingObject::GetMovedItemCell() {
    if (!column_) return nullptr;
    TcxGridTableViewInfo* viewInfo = TableViewInfo();
    TcxGridColumnContainerViewInfo* container =
        sourceKind_ == ickGroupByBox ? static_cast<TcxGridColumnContainerViewInfo*>(viewInfo->GroupByBoxViewInfo())
                                     : viewInfo->HeaderViewInfo();
    if (!container) return nullptr;
    for (int i = 0; i < container->Count(); ++i)
        if (container->Items(i)->Column() == column_) return container->Items(i);
    return nullptr;
}

// Yields a rectangle of no width at the edge where the column would go in. With three headers,
// index 1 gives the left edge of the second and index 3 the right edge of the third. An empty
// header gives its whole bounds.
void TcxGridColumnHeaderMovingObject::GetHeaderArrowBounds(TRect& r) {
    TcxGridHeaderViewInfo* header = TableViewInfo()->HeaderViewInfo();
    const int count = header->Count();
    const int index = DestinationZone() ? DestinationZone()->ItemIndex : 0;
    if (count == 0) {
        r = header->CellBounds;
    } else if (index < count) {
        r = header->Items(index)->CellBounds;
        r.Right = r.Left;
    } else {
        r = header->Items(count - 1)->CellBounds;
        r.Left = r.Right;
    }
}

void TcxGridColumnHeaderMovingObject::GetGroupByBoxArrowBounds(TRect& r) {
    TcxGridGroupByBoxViewInfo* box = TableViewInfo()->GroupByBoxViewInfo();
    const int count = box->Count();
    const int index = DestinationZone() ? DestinationZone()->ItemIndex : 0;
    // An empty box has no item to point at, so the mark stands 6 in from its left edge and 8 in
    // from top and bottom: a box from 0 to 40 high gives 8 to 32.
    if (count == 0) {
        r = box->CellBounds;
        r.Left += 6;
        r.Top += 8;
        r.Bottom -= 8;
        r.Right = r.Left;
    } else if (index < count) {
        r = box->Items(index)->CellBounds;
        r.Left -= 2;
        // From the second item on, the mark is raised by about a quarter of the item height,
        // halved twice in integers: a height of 21 gives 10, then 5.
        if (index > 0) platform::OffsetRect(&r, 0, -(box->ItemHeight() / 2) / 2);
        r.Right = r.Left;
    } else {
        r = box->Items(count - 1)->CellBounds;
        r.Left = r.Right + 2;
        r.Right = r.Left;
    }
}

// Every arrow kind gets the same rectangle; only the destination decides which container is
// measured.
void TcxGridColumnHeaderMovingObject::GetArrowPlace(foundation::TcxArrowPlace kind, TRect& r) {
    (void)kind;
    if (DestinationKind() == ickGroupByBox)
        GetGroupByBoxArrowBounds(r);
    else
        GetHeaderArrowBounds(r);
}

// The zone counts visible columns while ChangeItemIndex counts all of them, so the index is
// translated through the column that stands at the zone.
void TcxGridColumnHeaderMovingObject::DropIntoHeader(int zoneIndex) {
    TcxGridTableView* view = TableView();
    int index;
    if (zoneIndex >= view->VisibleColumnTotal()) {
        // Past the last visible column the moved one goes to the very end, behind any hidden
        // columns there.
        index = view->ColumnTotal() - 1;
    } else {
        index = view->VisibleColumnAt(zoneIndex)->Index();
        // Taking the column out shifts those after it down by one. With A, hidden B, C, D,
        // dropping A before D is zone 2; D has index 3, so A gets 2 and the order becomes B, C, A,
        // D.
        if (column_->Index() < index) --index;
    }
    view->ChangeItemIndex(column_, index);
    // A column that came from the box leaves its group on entering the header, unless it is not
    // groupable; it is shown either way.
    if (sourceKind_ == ickGroupByBox && column_->IsGroupable()) column_->SetGroupIndex(-1);
    column_->SetVisible(true);
}

void TcxGridColumnHeaderMovingObject::EndDragAndDrop(bool accepted) {
    // Kind, zone, liveness and the removal decision are all taken before the base call, which
    // clears the moving item and would make ColumnAlive and CanRemove false.
    const int kind = DestinationKind();
    const int zoneIndex = DestinationZone() ? DestinationZone()->ItemIndex : -1;
    const bool alive = ColumnAlive();
    // Dropped off every container (or on the customization form): removing,
    // when the column may go. A drop on its own place is none of these.
    const bool removing = accepted && (kind == ickCustomizationForm || (kind == ickNone && CanRemove()));
    TcxCustomGridTableItemMovingObject::EndDragAndDrop(accepted);
    // The column may no longer exist, so nothing below may touch it.
    if (!alive) return;
    TcxGridColumn* column = column_;
    const int oldIndex = column->Index();
    const int oldGroupIndex = column->GroupIndex();
    const bool oldVisible = column->Visible();
    const bool formOpen = Controller()->CustomizationForm() != nullptr;
    TcxGridTableView* view = TableView();
    {
        TcxCustomGrid* grid = view->GridControl();
        if (grid) grid->BeginUpdate();
        // Ends the update on every way out of the block, exceptions included, and before the
        // checks that follow it.
        struct End {
            TcxCustomGrid* grid;
            ~End() {
                if (grid) grid->EndUpdate();
            }
        } end{grid};
        if (accepted && kind == ickHeader) {
            DropIntoHeader(zoneIndex);
        } else if (accepted && kind == ickGroupByBox) {
            int index = zoneIndex;
            // Zones are counted with the column still in its place: moving group 0 to zone 2 gives
            // index 1. An ungrouped column takes the zone's index as it is.
            if (oldGroupIndex >= 0 && oldGroupIndex < index) --index;
            column->ChangeGroupIndexByUser(index, true);
        } else if (removing) {
            // A column that came from the customization form matches neither branch, so removing
            // it changes nothing.
            if (sourceKind_ == ickHeader) {
                if (column->IsHideable()) column->SetVisible(false);
            } else if (sourceKind_ == ickGroupByBox) {
                const bool hidingAllowed = view->OptionsCustomize()->ColumnHiding() && column->IsHideable();
                // An ungrouped column is shown again only when it was not dropped on the form,
                // hiding is not allowed for it, and no form is open from which it could be fetched
                // back.
                const bool show = !(kind == ickCustomizationForm || hidingAllowed || formOpen);
                column->ChangeGroupIndexByUser(-1, show);
            }
        }
    }
    // The column may have left the view during the update, so it is looked up by pointer before it
    // is used again.
    if (view->IndexOfItem(column) < 0) return;
    const bool groupChanged = column->GroupIndex() != oldGroupIndex;
    if (groupChanged) TableController()->MakeFocusedRecordVisible();
    // Compared with the state before the drop, so one that ends where it began reports no change.
    if (groupChanged || column->Index() != oldIndex || column->Visible() != oldVisible)
        view->DoColumnPosChanged(column);
}

namespace {

std::unique_ptr<foundation::TcxDragAndDropObject> NewColumnHeaderMovingObject(foundation::TcxControl* control) {
    return std::make_unique<TcxGridColumnHeaderMovingObject>(control);
}

}  // namespace

// Stores the factory in the shared table of drag object classes; until this runs, that entry does
// not lead to the class above.
void RegisterColumnMovingObject() { GridTableDragObjectClasses().ColumnMoving = &NewColumnHeaderMovingObject; }

}  // namespace grid
