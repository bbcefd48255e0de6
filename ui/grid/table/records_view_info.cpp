// The records area's list of laid-out records and one record's layout,
// clicks and painting.
#include "ui/grid/table/records_view_info.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <utility>

#include "platform/gdi/gdi.h"
#include "ui/foundation/graphics/canvas.h"
#include "ui/foundation/painters/custom_painter.h"
#include "ui/grid/core/class_cast.h"
#include "ui/grid/core/finally.h"
#include "ui/grid/core/grid_control.h"
#include "ui/grid/data/grid_data_controller.h"
#include "ui/grid/data/record_hit_tests.h"
#include "ui/grid/table/custom_table_options.h"
#include "ui/grid/table/custom_table_view.h"
#include "ui/grid/table/data_cell_view_info.h"
#include "ui/grid/table/table_controller.h"
#include "ui/grid/view/grid_site.h"

namespace grid {

using platform::TPoint;
using platform::TRect;

// --- Records -----------------------------------------------------------------------------

TcxCustomGridRecordsViewInfo::TcxCustomGridRecordsViewInfo(TcxCustomGridTableViewInfo* viewInfo)
    : gridViewInfo_(viewInfo) {}

// The entries are held by raw pointers, so the laid-out, kept and spare ones must all be deleted
// here.
TcxCustomGridRecordsViewInfo::~TcxCustomGridRecordsViewInfo() { ClearItems(); }

TcxCustomGridTableView* TcxCustomGridRecordsViewInfo::GridView() const { return gridViewInfo_->TableView(); }

TcxCustomGridTableViewData* TcxCustomGridRecordsViewInfo::ViewData() const { return GridView()->TableViewData(); }

// Stands in for a kept entry in its record meanwhile: nothing finds an
// entry not laid out yet, and a record freed meanwhile leaves it unlinked.
class TcxCustomGridRecordsViewInfo::KeptItem : public TcxGridRecordLink {
public:
    // The base link gets no record: KeepItems hooks this object into the record itself with
    // SetViewInfo.
    explicit KeptItem(TcxCustomGridRecordViewInfo* item) : TcxGridRecordLink(nullptr), Item(item) {}
    ~KeptItem() override { delete Item; }
    TcxCustomGridRecordViewInfo* Item;
};

void TcxCustomGridRecordsViewInfo::ClearItems() {
    FreeKeptItems();
    FreeSpareItems();
    std::vector<TcxCustomGridRecordViewInfo*> items;
    // The member list is emptied before the first delete, so code that runs during a delete finds
    // no half-freed entries in it.
    items.swap(items_);
    for (TcxCustomGridRecordViewInfo* item : items) delete item;
    // The remembered cell may belong to one of the deleted entries, so it goes with them.
    incSearchingCell_ = nullptr;
    incSearchingCellFound_ = false;
}

// Moves the entries that can be used again into kept_ and deletes the others, leaving items_ empty
// for the new layout. Leftovers of an earlier calculation are freed first, so kept_ holds the
// entries of one layout.
void TcxCustomGridRecordsViewInfo::KeepItems() {
    FreeKeptItems();
    std::vector<TcxCustomGridRecordViewInfo*> items;
    items.swap(items_);
    incSearchingCell_ = nullptr;
    incSearchingCellFound_ = false;
    for (TcxCustomGridRecordViewInfo* item : items) {
        TcxCustomGridRecord* record = item ? item->GridRecord() : nullptr;
        // PrepareToBeLaidOutAgain stands last because it wipes the entry's layout; the cheaper
        // tests decide first. An entry its record no longer links to is not kept, since
        // TakeKeptItem finds entries through that link.
        if (!record || record->ViewInfo() != item || !item->CanBeLaidOutAgain() || !item->PrepareToBeLaidOutAgain()) {
            delete item;
            continue;
        }
        kept_.push_back(std::make_unique<KeptItem>(item));
        record->SetViewInfo(kept_.back().get());
    }
}

TcxCustomGridRecordViewInfo* TcxCustomGridRecordsViewInfo::TakeKeptItem(TcxCustomGridRecord* record,
                                                                       TcxGridRecordViewInfoClass cls) {
    TcxGridRecordLink* link = record->ViewInfo();
    auto it = std::find_if(kept_.begin(), kept_.end(), [link](const auto& kept) { return kept.get() == link; });
    if (it == kept_.end()) return nullptr;
    TcxCustomGridRecordViewInfo* item = std::exchange((*it)->Item, nullptr);
    kept_.erase(it);
    record->SetViewInfo(item);
    if (item->madeBy_ == cls) {
        item->ReturnToLayout();
        return item;
    }
    delete item;
    return nullptr;
}

void TcxCustomGridRecordsViewInfo::FreeKeptItems() {
    std::vector<std::unique_ptr<KeptItem>> kept;
    kept.swap(kept_);
}

// Unlinked at once: until it takes another record, nothing finds it as
// the layout of the record it showed.
void TcxCustomGridRecordsViewInfo::AddSpareItem(TcxCustomGridRecordViewInfo* item) {
    // List slots can be null, so callers pass them on without a test.
    if (!item) return;
    TcxCustomGridRecord* record = item->GridRecord();
    if (record && record->ViewInfo() == item) record->SetViewInfo(nullptr);
    // The index is stored for the parity match in TakeSpareItem; -1 marks a spare whose record is
    // gone.
    spare_.push_back({item, record ? record->Index() : -1});
}

// The spare is linked to its new record before it is made ready, so that
// its cells check their properties against that record's. A record that
// already has a link keeps it, as it would with a new entry.
TcxCustomGridRecordViewInfo* TcxCustomGridRecordsViewInfo::TakeSpareItem(TcxCustomGridRecord* record,
                                                                        TcxGridRecordViewInfoClass cls) {
    if (record->ViewInfo()) return nullptr;
    const auto fits = [cls](const SpareItem& spare) {
        return spare.item->madeBy_ == cls && spare.item->CanBeLaidOutAgain();
    };
    // A spare that showed a record of the same parity is preferred: for record 7 one that showed
    // record 5 comes before one that showed record 4. Index -1 must be ruled out in the search,
    // because -1 & 1 is 1 and would pass as odd.
    const int parity = record->Index() & 1;
    auto it = std::find_if(spare_.begin(), spare_.end(), [&](const SpareItem& spare) {
        return spare.recordIndex >= 0 && (spare.recordIndex & 1) == parity && fits(spare);
    });
    // With no match in parity, any spare made by the same class will do, also one with index -1.
    if (it == spare_.end()) it = std::find_if(spare_.begin(), spare_.end(), fits);
    if (it == spare_.end()) return nullptr;
    TcxCustomGridRecordViewInfo* item = it->item;
    // Taken off the list before it is prepared, so a spare deleted below leaves no dangling
    // pointer for FreeSpareItems.
    spare_.erase(it);
    record->SetViewInfo(item);
    if (!item->PrepareToBeLaidOutAgain()) {
        delete item;
        return nullptr;
    }
    item->ReturnToLayout();
    return item;
}

void TcxCustomGridRecordsViewInfo::FreeSpareItems() {
    std::vector<SpareItem> spare;
    spare.swap(spare_);
    for (const SpareItem& entry : spare) delete entry.item;
}

// Entries are made on demand and strictly in order. With 3 entries, 0 to 2 return what exists, 3
// makes the next one if MaxCount is above 3, and 4 gives null. A record without a layout class
// still takes a slot, holding null, so list positions keep matching record indexes.
TcxCustomGridRecordViewInfo* TcxCustomGridRecordsViewInfo::Items(int index) {
    if (index < 0) return nullptr;
    if (index < Count()) return items_[static_cast<std::size_t>(index)];
    if (index > Count() || index >= MaxCount()) return nullptr;
    items_.push_back(CreateRecordViewInfo(index));
    return items_.back();
}

int TcxCustomGridRecordsViewInfo::GetRecordIndex(int listIndex) {
    const int first = gridViewInfo_->FirstRecordIndex();
    // With first record 10, list index 2 is record 12 when laying out downwards and record 8 when
    // laying out upwards.
    return gridViewInfo_->CalculateDown ? first + listIndex : first - listIndex;
}

// The inverse of GetRecordIndex, limited to what is in the list. With first record 10 laid out
// downwards, record 9 gives -1 and so does a record past the last entry.
int TcxCustomGridRecordsViewInfo::GetListIndex(int recordIndex) {
    const int first = gridViewInfo_->FirstRecordIndex();
    const int index = gridViewInfo_->CalculateDown ? recordIndex - first : first - recordIndex;
    return index >= 0 && index < Count() ? index : -1;
}

int TcxCustomGridRecordsViewInfo::MaxCount() {
    const int first = gridViewInfo_->FirstRecordIndex();
    const int records = ViewData()->RecordCount();
    if (first == -1 || records == 0) return 0;
    // With 100 records and first record 90, ten fit downwards (90 to 99) and 91 upwards (90 to 0).
    // A first record beyond the end, such as 5 of 3, would give -2 and is raised to 0.
    return std::max(gridViewInfo_->CalculateDown ? records - first : first + 1, 0);
}

// The record's own kept entry is tried first, then a spare from another record, and a new one is
// made last. Null comes back for a missing record, for one without a layout class, or when the
// class makes nothing.
TcxCustomGridRecordViewInfo* TcxCustomGridRecordsViewInfo::CreateRecordViewInfo(int listIndex) {
    TcxCustomGridRecord* record = ViewData()->Records(GetRecordIndex(listIndex));
    if (!record) return nullptr;
    TcxGridRecordViewInfoClass cls = GetRecordViewInfoClass(record);
    if (!cls) return nullptr;
    if (!kept_.empty())
        if (TcxCustomGridRecordViewInfo* kept = TakeKeptItem(record, cls)) return kept;
    if (!spare_.empty())
        if (TcxCustomGridRecordViewInfo* spare = TakeSpareItem(record, cls)) return spare;
    TcxCustomGridRecordViewInfo* item = cls(this, record);
    // Noted so that a later reuse can tell whether the entry still suits the class a record asks
    // for.
    if (item) item->madeBy_ = cls;
    return item;
}

TcxGridRecordViewInfoClass TcxCustomGridRecordsViewInfo::GetRecordViewInfoClass(TcxCustomGridRecord* record) {
    return record->GetViewInfoClass();
}

void TcxCustomGridRecordsViewInfo::CalculateItem(int listIndex) {
    if (TcxCustomGridRecordViewInfo* item = ExistingItem(listIndex))
        item->CalculateAt(GetItemLeft(listIndex), GetItemTop(listIndex));
}

// Drops the entry at the end of the list, and with it the remembered search cell, which may have
// been one of its cells.
void TcxCustomGridRecordsViewInfo::RemoveLastItem() {
    if (items_.empty()) return;
    TcxCustomGridRecordViewInfo* item = items_.back();
    items_.pop_back();
    delete item;
    incSearchingCell_ = nullptr;
    incSearchingCellFound_ = false;
}

void TcxCustomGridRecordsViewInfo::BeforeCalculate() {
    paintArea_.reset();
    // After this the list is empty, and Items fills it again, taking back kept entries where it
    // can.
    KeepItems();
    ItemsOffset = 0;
    contentBackgroundBitmap_ = GetContentBackgroundBitmap();
    // PrepareEditing here and FinishEditing in AfterCalculate stand under the same condition, so
    // the controller gets them as a pair around a calculation; a view info for internal use leaves
    // the editor alone.
    if (!gridViewInfo_->IsInternalUse())
        if (IcxGridRecordsController* controller = gridViewInfo_->RecordsController()) controller->PrepareEditing();
}

void TcxCustomGridRecordsViewInfo::AfterCalculate() {
    if (!gridViewInfo_->IsInternalUse())
        if (IcxGridRecordsController* controller = gridViewInfo_->RecordsController()) controller->FinishEditing();
}

void TcxCustomGridRecordsViewInfo::RecordRecalculated() {
    gridViewInfo_->UpdateMousePos();
    incSearchingCellFound_ = false;
    incSearchingCell_ = nullptr;
}

// Both remembered values describe the layout before the move: the records area read for painting
// and the cell of the incremental search.
void TcxCustomGridRecordsViewInfo::BeforeOffset() {
    paintArea_.reset();
    incSearchingCellFound_ = false;
    incSearchingCell_ = nullptr;
}

void TcxCustomGridRecordsViewInfo::CalculateBounds() {
    GetBounds(Bounds);
    ContentBounds = Bounds;
}

void TcxCustomGridRecordsViewInfo::GetBounds(TRect& r) { gridViewInfo_->GetRecordsAreaBounds(r); }

void TcxCustomGridRecordsViewInfo::Calculate() {
    // OffsetRecords compares this counter to notice a full calculation started from within its own
    // loop.
    ++calculations_;
    BeforeCalculate();
    CalculateBounds();
    // Kept entries that no record has taken back by now are deleted, before the controller
    // finishes its editing step.
    FreeKeptItems();
    AfterCalculate();
}

// Goes from the focused row to its record, to the record's layout and to the cell of the searched
// item. Null comes back when there is no search, no focused record, or the record is not laid out.
TcxGridTableDataCellViewInfo* TcxCustomGridRecordsViewInfo::FindIncSearchingCell() {
    IcxGridRecordsController* controller = gridViewInfo_->RecordsController();
    if (!controller || !controller->IsIncSearching()) return nullptr;
    TcxCustomGridRecord* focused = ViewData()->Records(GridView()->GridDataController()->FocusedRowIndex());
    TcxCustomGridRecordViewInfo* record = focused ? focused->RecordViewInfo() : nullptr;
    return record ? record->GetCellViewInfoOfColumn(controller->IncSearchingItem()) : nullptr;
}

// Not found is not kept: the focused record may be laid out later in the
// same calculation.
TcxGridTableDataCellViewInfo* TcxCustomGridRecordsViewInfo::IncSearchingCell() {
    if (!incSearchingCellFound_) {
        incSearchingCell_ = FindIncSearchingCell();
        incSearchingCellFound_ = incSearchingCell_ != nullptr;
    }
    return incSearchingCell_;
}

void TcxCustomGridRecordsViewInfo::ResetVisibleCount() { VisibleCount = Count(); }

void TcxCustomGridRecordsViewInfo::GetCellClipBounds(TcxCustomGridCellViewInfo* cell, TRect& r) {
    (void)cell;
    // During Paint the area read at its start is used; at other times it is asked for afresh.
    if (paintArea_)
        r = *paintArea_;
    else
        gridViewInfo_->GetRecordsAreaBounds(r);
}

bool TcxCustomGridRecordsViewInfo::IsCellAutoHeight() {
    // A handler for cell heights can make rows differ in height, so it counts as automatic height
    // even with the option off.
    return GridView()->ItemSettings().CellAutoHeight || static_cast<bool>(gridViewInfo_->Events().OnGetCellHeight);
}

void TcxCustomGridRecordsViewInfo::VisibilityChanged(bool visible) {
    for (TcxCustomGridRecordViewInfo* item : items_)
        if (item) item->VisibilityChanged(visible);
}

TcxCustomGridRecordsPainter* TcxCustomGridRecordsViewInfo::CreatePainter(foundation::TcxCanvas* canvas) {
    return new TcxCustomGridRecordsPainter(canvas, this);
}

// Every cell's grid lines are clipped to the records area: it is read once
// for the paint, as nothing lays the records out meanwhile (a layout or an
// offset started anyway reads it afresh).
void TcxCustomGridRecordsViewInfo::Paint(foundation::TcxCanvas* canvas) {
    // CreatePainter returns a new object that the caller owns.
    std::unique_ptr<TcxCustomGridRecordsPainter> painter(CreatePainter(canvas));
    TRect area;
    gridViewInfo_->GetRecordsAreaBounds(area);
    paintArea_ = area;
    // Resets the area on an exception too, so no later query clips to a stale rectangle.
    Finally drop{[this] { paintArea_.reset(); }};
    painter->Paint();
}

bool TcxCustomGridRecordsViewInfo::CanOffsetRecords(int recordCount) {
    // With 10 entries, offsets from -9 to 9 are moved, while 10 or -10 leads to a full
    // calculation.
    return Count() > 0 && std::abs(recordCount) < Count();
}

TcxCustomGridHitTest* TcxCustomGridRecordsViewInfo::GetHitTest(const TPoint& p) {
    // Entries not calculated yet have no valid bounds and are passed over; the first entry that
    // answers wins.
    for (TcxCustomGridRecordViewInfo* item : items_)
        if (item && item->IsCalculated)
            if (TcxCustomGridHitTest* hitTest = item->GetHitTest(p)) return hitTest;
    return nullptr;
}

TcxCustomGridRecordViewInfo* TcxCustomGridRecordsViewInfo::GetRecordViewInfo(TcxCustomGridRecord* record) {
    if (!record) return nullptr;
    return ExistingItem(GetListIndex(record->Index()));
}

// Scrolling by whole records: what stays in view keeps its objects and
// moves; the records scrolled in are laid out in the objects of those
// scrolled out, or made. Scrolling up, only the records pushed out below
// go (near the end of the list the last ones may stay in view). Offsetting
// by as many records as are shown, or more, lays the records out anew:
// there is nothing to keep.
void TcxCustomGridRecordsViewInfo::OffsetRecords(int recordCount) {
    paintArea_.reset();
    ItemsOffset = 0;
    if (recordCount == 0) return;
    if (!CanOffsetRecords(recordCount)) {
        Calculate();
        return;
    }
    const int count = Count();
    const int n = std::abs(recordCount);
    // Scrolling down by 3 with 10 entries, the first 3 leave and 7 are kept. Scrolling up by 3, if
    // 2 are pushed out below, 8 are kept and the list grows to 11. The clamp holds the count
    // within 0 to n, which is below Count, so at least one entry is kept.
    const int leaving = recordCount > 0 ? n : std::clamp(CountItemsPushedOutBelow(n), 0, n);
    const int keep = count - leaving;
    const auto at = [this](int i) -> TcxCustomGridRecordViewInfo*& { return items_[static_cast<std::size_t>(i)]; };
    // Scrolling down, the distance is taken while the leaving entries are still in their slots;
    // scrolling up, it has to wait until the new entries are laid out.
    if (recordCount > 0) ItemsOffset = GetItemsPixelOffset(recordCount);
    const int freeFrom = recordCount > 0 ? 0 : keep;
    // The slot is set to null as the entry moves to the spares, so each entry has one owner.
    for (int i = freeFrom; i < freeFrom + leaving; ++i) AddSpareItem(std::exchange(at(i), nullptr));
    if (recordCount > 0) {
        // With 10 entries and n of 3, entries 3 to 9 move to slots 0 to 6; slots 7 to 9 still hold
        // copies of their old pointers.
        std::move(items_.begin() + n, items_.end(), items_.begin());
    } else {
        items_.resize(static_cast<std::size_t>(keep));
        // Keeping 8 and putting 3 empty slots in front makes 11; the entries kept are now in slots
        // 3 to 10.
        items_.insert(items_.begin(), static_cast<std::size_t>(n), nullptr);
    }
    const int vacatedFrom = recordCount > 0 ? keep : 0;
    // After a scroll down this clears the copies left at the end; otherwise an entry would stand
    // in two slots and be deleted twice.
    for (int i = vacatedFrom; i < vacatedFrom + n; ++i) at(i) = nullptr;
    // The kept entries get their new places before the rows below them are laid out.
    if (recordCount > 0)
        for (int i = 0; i < keep; ++i)
            if (at(i)) OffsetItem(i, ItemsOffset);
    const int maxCount = MaxCount();
    // Near the end of the list fewer records may remain than there are slots: with first record 95
    // of 100 laid out downwards, 10 slots are cut to 5. Entries cut off here become spares as
    // well.
    while (Count() > maxCount) {
        AddSpareItem(items_.back());
        items_.pop_back();
    }
    // Laying out a row can run handlers, so the count is noted here to detect a Calculate that
    // replaced items_ meanwhile.
    const unsigned calculations = calculations_;
    for (int i = vacatedFrom; i < vacatedFrom + n && i < Count(); ++i) {
        // CreateRecordViewInfo may give null; CalculateItem then skips the slot.
        at(i) = CreateRecordViewInfo(i);
        CalculateItem(i);
        // A handler the row ran had the records laid out anew: that layout
        // holds the rows now, and the offset ends with it.
        if (calculations_ != calculations) {
            FreeSpareItems();
            return;
        }
    }
    // Spares no new row has taken are deleted here; they do not last beyond one offset.
    FreeSpareItems();
    if (recordCount < 0) {
        ItemsOffset = GetItemsPixelOffset(recordCount);
        // Slots 0 to n - 1 hold the rows just laid out, so the entries kept start at n and alone
        // have to move.
        for (int i = n; i < Count(); ++i)
            if (at(i)) OffsetItem(i, ItemsOffset);
    }
    ResetVisibleCount();
    // Catches entries that are in the list but have no valid layout after the steps above.
    for (int i = 0; i < Count(); ++i)
        if (at(i) && !at(i)->IsCalculated) CalculateItem(i);
}

// Shifts the area's own rectangles; the entries are not touched here.
void TcxCustomGridRecordsViewInfo::OffsetByPixels(int dx, int dy) {
    paintArea_.reset();
    platform::OffsetRect(&Bounds, dx, dy);
    platform::OffsetRect(&ContentBounds, dx, dy);
}

void TcxCustomGridRecordsViewInfo::PlaceCells() {
    for (TcxCustomGridRecordViewInfo* item : items_)
        if (item) item->PlaceCells();
    // Spares are included because they may still take a record and come back into the list.
    for (const SpareItem& spare : spare_) spare.item->PlaceCells();
}

void TcxCustomGridRecordsViewInfo::AddCellUnderProcessing(TcxGridTableCellViewInfo* cell) {
    // A cell may be entered more than once. Added twice, it stays under processing until it has
    // been removed twice, as RemoveCellUnderProcessing erases one entry at a time.
    cellsUnderProcessing_.push_back(cell);
}

void TcxCustomGridRecordsViewInfo::RemoveCellUnderProcessing(TcxGridTableCellViewInfo* cell) {
    auto it = std::find(cellsUnderProcessing_.begin(), cellsUnderProcessing_.end(), cell);
    if (it != cellsUnderProcessing_.end()) cellsUnderProcessing_.erase(it);
}

// Erases all entries of the cell, unlike RemoveCellUnderProcessing, so no pointer to it stays
// behind however deep the processing was nested.
void TcxCustomGridRecordsViewInfo::ForgetCell(TcxGridTableCellViewInfo* cell) { std::erase(cellsUnderProcessing_, cell); }

bool TcxCustomGridRecordsViewInfo::IsCellUnderProcessing(TcxGridTableCellViewInfo* cell) const {
    return std::find(cellsUnderProcessing_.begin(), cellsUnderProcessing_.end(), cell) != cellsUnderProcessing_.end();
}

// --- Record ------------------------------------------------------------------------------

TcxCustomGridRecordViewInfo::TcxCustomGridRecordViewInfo(TcxCustomGridRecordsViewInfo* recordsViewInfo,
                                                         TcxCustomGridRecord* record)
    : Derive(recordsViewInfo->GridViewInfo()), TcxGridRecordLink(record), recordsViewInfo_(recordsViewInfo) {}

TcxCustomGridRecordViewInfo::~TcxCustomGridRecordViewInfo() = default;

int TcxCustomGridRecordViewInfo::Index() const {
    // A linear search by identity; an entry that is kept or spare is not in the list and gets -1.
    for (int i = 0; i < recordsViewInfo_->Count(); ++i)
        if (recordsViewInfo_->ExistingItem(i) == this) return i;
    return -1;
}

bool TcxCustomGridRecordViewInfo::Visible() const {
    const int index = Index();
    // With VisibleCount 8, entries 0 to 7 are visible; an entry outside the list has index -1 and
    // is not.
    return index >= 0 && index < recordsViewInfo_->VisibleCount;
}

bool TcxCustomGridRecordViewInfo::IsFullyVisible() { return Visible(); }

bool TcxCustomGridRecordViewInfo::Expanded() {
    // Read from the record once and then held until the next calculation or recalculation, so a
    // change in the record shows only after that.
    if (!expandedComputed_) {
        expanded_ = GridRecord() && GridRecord()->ExpandedState();
        expandedComputed_ = true;
    }
    return expanded_;
}

bool TcxCustomGridRecordViewInfo::Selected() {
    // Held in the same way as the expanded state, but TakeParamsAgain drops it too.
    if (!selectedComputed_) {
        selected_ = IsSelectedNow();
        selectedComputed_ = true;
    }
    return selected_;
}

bool TcxCustomGridRecordViewInfo::IsSelectedNow() {
    TcxCustomGridRecord* record = GridRecord();
    TcxCustomGridTableView* view = recordsViewInfo_->GridView();
    // The record something is dragged over shows selected.
    if (auto* controller = ClassCast<TcxCustomGridTableController>(view->Controller());
        controller && controller->IsRecordDragHighlighted(record))
        return true;
    return view->IsRecordDrawnSelected(record);
}

bool TcxCustomGridRecordViewInfo::CanBeExpanded() { return GridRecord() && GridRecord()->CanExpand(); }

bool TcxCustomGridRecordViewInfo::HasCellBackgroundBitmap(TcxCustomGridCellViewInfo* cell) {
    (void)cell;
    return recordsViewInfo_->ContentBackgroundBitmap() != nullptr;
}

bool TcxCustomGridRecordViewInfo::GetHideFocusRectOnExit() {
    return recordsViewInfo_->GridViewInfo()->OptionsSelection()->HideFocusRectOnExit();
}

bool TcxCustomGridRecordViewInfo::DrawsRecordFocusRect() {
    TcxCustomGridTableView* view = recordsViewInfo_->GridView();
    // The record has no focus rectangle of its own in one case: cells can be selected and
    // InvertSelect is off.
    return !(view->ItemSettings().CellSelect && !recordsViewInfo_->GridViewInfo()->OptionsSelection()->InvertSelect());
}

bool TcxCustomGridRecordViewInfo::AcceptsMouseDown(TcxCustomGridHitTest* hitTest) {
    auto* recordHitTest = dynamic_cast<TcxGridRecordHitTest*>(hitTest);
    // A hit that cannot focus a record is refused before the controller is asked; without a
    // controller the hit is accepted.
    if (!recordHitTest || !recordHitTest->CanFocusRecord()) return false;
    TcxCustomGridController* controller = recordsViewInfo_->GridViewInfo()->Controller();
    return !controller || controller->AcceptsHitTest(hitTest);
}

void TcxCustomGridRecordViewInfo::GetCellBounds(TcxCustomGridTableItem* item, TRect& r) {
    if (item)
        GetItemCellBounds(item, r);
    else
        r = CellBounds;
}

TcxCustomGridTableViewInfoCacheItem* TcxCustomGridRecordViewInfo::CacheItem() {
    TcxCustomGridRecord* record = GridRecord();
    TcxCustomGridViewInfoCache* cache = recordsViewInfo_->GridView()->ViewInfoCache();
    // The cache goes by record index, so a record with index -1 or beyond the cache has no item,
    // and callers must take null.
    if (!record || !cache || record->Index() < 0 || record->Index() >= cache->Count()) return nullptr;
    return ClassCast<TcxCustomGridTableViewInfoCacheItem>(cache->Items(record->Index()));
}

int TcxCustomGridRecordViewInfo::GetHeight() {
    TcxCustomGridTableViewInfoCacheItem* item = CacheItem();
    // A height in the cache spares the measuring, even for an entry made anew for the same record.
    // Without a cache item the height is worked out on each call.
    if (item && item->IsHeightAssigned) return item->Height;
    const int height = CalculateRecordHeight();
    if (item) item->SetHeight(height);
    return height;
}

void TcxCustomGridRecordViewInfo::BeforeRecalculation() {
    Derive::BeforeRecalculation();
    selectedComputed_ = false;
    expandedComputed_ = false;
}

void TcxCustomGridRecordViewInfo::CalculateAt(int left, int top) {
    selectedComputed_ = false;
    expandedComputed_ = false;
    Calculate(left, top, CalculateWidth(), GetHeight());
    // Cleared first, because a record that can no longer expand skips the next step and would keep
    // its old button rectangle.
    ExpandButtonBounds = {};
    if (HasExpandButton() && CanBeExpanded()) CalculateExpandButtonBounds(ExpandButtonBounds);
}

void TcxCustomGridRecordViewInfo::Recalculate() {
    // Forgotten before anything is recalculated, as the remembered cell may be one of this
    // record's own.
    recordsViewInfo_->ForgetIncSearchingCell();
    BeforeRecalculation();
    // The record is laid out again at its present corner; neighbouring records are not moved if
    // its height changes.
    CalculateAt(CellBounds.Left, CellBounds.Top);
    recordsViewInfo_->RecordRecalculated();
}

void TcxCustomGridRecordViewInfo::TakeParamsAgain() {
    selectedComputed_ = false;
    // Calls the base version on purpose: this class's own override would also drop the expanded
    // state, and the bounds are to stay as they are.
    Derive::BeforeRecalculation();
    CalculateParams();
    BoundsCalculated();
}

bool TcxCustomGridRecordViewInfo::PrepareToBeLaidOutAgain() {
    // An entry still in use by the mouse or being destroyed is refused, and the callers in the
    // records list then delete it.
    if (!IsIdleCell(this)) return false;
    ForgetCellLayout(this);
    ExpandButtonBounds = {};
    BeforeRecalculation();
    return true;
}

void TcxCustomGridRecordViewInfo::Offset(int dx, int dy) {
    Derive::Offset(dx, dy);
    // An empty rectangle means no button, so it is left at zero.
    if (!platform::IsRectEmpty(&ExpandButtonBounds)) platform::OffsetRect(&ExpandButtonBounds, dx, dy);
}

TcxCustomGridHitTestClass TcxCustomGridRecordViewInfo::GetHitTestClass() { return &TcxGridRecordHitTest::StaticClass(); }

void TcxCustomGridRecordViewInfo::InitHitTest(TcxCustomGridHitTest* hitTest) {
    Derive::InitHitTest(hitTest);
    if (auto* recordHitTest = dynamic_cast<TcxGridRecordHitTest*>(hitTest)) recordHitTest->SetGridRecord(GridRecord());
}

TcxCustomGridHitTest* TcxCustomGridRecordViewInfo::GetHitTest(const TPoint& p) {
    // The button is tested before the record's own area, so a point on it gives the expand
    // button's hit and not the plain record's. It carries the record as well, through InitHitTest.
    if (HasExpandButton() && CanBeExpanded() && platform::PtInRect(&ExpandButtonBounds, p)) {
        TcxCustomGridHitTest* hitTest = grid::GetHitTest<TcxGridExpandButtonHitTest>(p);
        InitHitTest(hitTest);
        return hitTest;
    }
    return Derive::GetHitTest(p);
}

bool TcxCustomGridRecordViewInfo::MouseDown(TcxCustomGridHitTest* hitTest, platform::TMouseButton button,
                                            platform::TShiftState shift) {
    bool handled = Derive::MouseDown(hitTest, button, shift);
    if (!handled && button == platform::mbLeft && hitTest && hitTest->HitTestCode() == htExpandButton) {
        // Nothing of this entry is used after the toggle, which may lead to a new layout; a press
        // on the button also does not go on to focus the record.
        if (TcxCustomGridRecord* record = GridRecord()) record->ToggleExpanded();
        return true;
    }
    // Left and right presses can focus the record, the middle button does not.
    if (!handled && button != platform::mbMiddle && AcceptsMouseDown(hitTest))
        handled = FocusRecordOnMouseDown(shift);
    return handled;
}

// The focus change may run handlers that free the view: the press counts
// only when the view is still there.
bool TcxCustomGridRecordViewInfo::FocusRecordOnMouseDown(platform::TShiftState shift) {
    // The second press of a double click counts as handled without focusing again.
    if (shift & platform::ssDouble) return true;
    TcxCustomGridRecord* record = GridRecord();
    if (!record) return false;
    TcxCustomGridTableViewInfo* viewInfo = recordsViewInfo_->GridViewInfo();
    // Taken before the focus changes; afterwards the link alone is consulted, since this entry and
    // the view info may be gone.
    std::unique_ptr<TcxGridListenerLink> link(viewInfo->OwnerView()->AddListenerLink());
    if (IcxGridRecordsController* controller = viewInfo->RecordsController())
        controller->FocusRecordByMouse(record, shift);
    else
        record->SetFocused(true);
    return link->LinkedView() != nullptr;
}

TcxGridCellPainterClass TcxCustomGridRecordViewInfo::GetPainterClass() {
    return &CreateCellPainter<TcxCustomGridRecordPainter>;
}

// A cell can be reused only when it is in the normal state, no hit test is linked to it and it
// does not hold the mouse, so nothing still refers to its old role.
bool IsIdleCell(TcxCustomGridCellViewInfo* cell) {
    return !cell->IsDestroying() && cell->CellState() == gcsNormal && !cell->LinkedHitTest() &&
           !cell->HasMouseCapture();
}

void ForgetCellLayout(TcxCustomGridCellViewInfo* cell) {
    cell->CellBounds = {};
    cell->IsCalculated = false;
    // The qualified calls run the base class's versions and bypass overrides, so only the state
    // common to cells is reset here; a derived cell resets its own part itself.
    cell->TcxCustomGridCellViewInfo::BeforeRecalculation();
    cell->TcxCustomGridCellViewInfo::BoundsCalculated();
}

// --- Painters ----------------------------------------------------------------------------

// A record wholly outside what is to be painted (a scroll by a row paints
// the rows it brings in and the rows the focus moved between) is passed
// over before a painter is made for it, as its painter would pass it over.
// A step of the focus repaints a row or two of a page: a row off the clip's
// box is passed over without asking the clip region. A painted record may
// change the clip, so the box is taken again after each.
void TcxCustomGridRecordsPainter::Paint() {
    const auto clipBox = [&] {
        TRect box{};
        platform::GetClipBox(canvas_->DCHandle(), &box);
        return box;
    };
    TRect box = clipBox();
    TRect r;
    for (int i = 0; i < viewInfo_->Count(); ++i)
        if (TcxCustomGridRecordViewInfo* item = viewInfo_->ExistingItem(i); item && item->IsCalculated) {
            item->GetPaintBounds(r);
            // Right and bottom edges do not belong to a rectangle: a row whose Top is 100 is
            // skipped when the box's Bottom is 100.
            if (r.Left >= box.Right || box.Left >= r.Right || r.Top >= box.Bottom || box.Top >= r.Bottom) continue;
            // The clip region can have holes inside its box, so a row that meets the box may still
            // have nothing to paint.
            if (!canvas_->IsRectVisible(r)) continue;
            item->PaintInSight(canvas_);
            box = clipBox();
        }
}

TcxCustomGridRecordViewInfo* TcxCustomGridRecordPainter::RecordViewInfo() const {
    return static_cast<TcxCustomGridRecordViewInfo*>(PaintedCell());
}

void TcxCustomGridRecordPainter::BeforePainting() {
    RecordViewInfo()->BeforePaintHook();
    // The button is drawn here or in DrawFocusRect, by opposite tests of the same setting, so it
    // is painted once.
    if (RecordViewInfo()->CanBeExpanded() && DrawExpandButtonBeforeContent()) DrawExpandButton();
}

void TcxCustomGridRecordPainter::DrawBackground() {
    TcxCustomGridRecordViewInfo* record = RecordViewInfo();
    if (!record->HasBackgroundBitmap()) return;
    TRect r;
    record->GetBackgroundBounds(r);
    DrawBackgroundBitmap(PaintCanvas(), r);
}

void TcxCustomGridRecordPainter::DrawExpandButton() {
    TcxCustomGridRecordViewInfo* record = RecordViewInfo();
    foundation::TcxCanvas* canvas = PaintCanvas();
    canvas->PushClipRegion();
    // A local guard restores the clip region even if painting the button throws.
    struct Pop {
        foundation::TcxCanvas* canvas;
        ~Pop() { canvas->PopClipRegion(); }
    } pop{canvas};
    record->GridView()->ViewInfo()->LookAndFeelPainter()->PaintExpandBox(canvas, record->ExpandButtonBounds,
                                                                          record->Expanded(), foundation::clcxDefault);
}

void TcxCustomGridRecordPainter::DrawRecordFocusRect() {
    TcxCustomGridRecordViewInfo* record = RecordViewInfo();
    TcxCustomGridRecord* gridRecord = record->GridRecord();
    // Three conditions must hold before the view option is read: a record, its focus, and a layout
    // that draws the rectangle around the whole record.
    if (!gridRecord || !gridRecord->Focused() || !record->DrawsRecordFocusRect()) return;
    TcxCustomGridTableViewInfo* viewInfo = record->RecordsViewInfo()->GridViewInfo();
    if (!viewInfo->OptionsView()->FocusRect()) return;
    TRect r;
    record->GetFocusRectBounds(r);
    record->GridView()->Painter()->DrawFocusRect(r, record->GetHideFocusRectOnExit());
}

void TcxCustomGridRecordPainter::DrawFocusRect() {
    TcxCustomGridRecordViewInfo* record = RecordViewInfo();
    DrawRecordFocusRect();
    // Comes after the content and the record's focus rectangle, so the button lies on top of both.
    if (record->CanBeExpanded() && !DrawExpandButtonBeforeContent()) DrawExpandButton();
    // Takes the record's bounds out of what the view fills as background, after the record's own
    // drawing above is done.
    record->GridView()->Painter()->ExcludeFromBackground(record->CellBounds);
    Derive::DrawFocusRect();
}

}  // namespace grid
