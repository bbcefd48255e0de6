// The table-like view base: items, their IDs and lists, the assignment
// bracket, the option objects, and the data side's reports.
#include "ui/grid/table/custom_table_view.h"

#include <algorithm>

#include "platform/rtl/exceptions.h"
#include "platform/rtl/filer.h"
#include "ui/controls/lists/navigator_view_info.h"
#include "ui/data/controller/controller_groups.h"
#include "ui/data/controller/controller_update.h"
#include "ui/data/controller/data_summary.h"
#include "ui/data/controller/summary_groups.h"
#include "ui/data/controller/update_notices.h"
#include "ui/editors/edit_control.h"
#include "ui/foundation/core/class_utils.h"
#include "ui/grid/core/class_cast.h"
#include "ui/grid/core/finally.h"
#include "ui/grid/core/grid_control.h"
#include "ui/grid/core/grid_level.h"
#include "ui/grid/data/grid_data_changes.h"
#include "ui/grid/data/grid_data_controller.h"
#include "ui/grid/data/table_view_data.h"
#include "ui/grid/table/custom_table_options.h"
#include "ui/grid/table/custom_table_styles.h"
#include "ui/grid/table/editing_controller.h"
#include "ui/grid/table/records_view_info.h"
#include "ui/grid/table/table_controller.h"
#include "ui/grid/table/table_item.h"
#include "ui/grid/table/table_view_info.h"
#include "ui/grid/table/view_filtering.h"

namespace grid {

namespace {

// The index and the count both go into the message: item 5 of a list of three gives "Item index
// out of bounds (5, count 3)". It does not return, so callers can go straight on to use the index
// after the test.
[[noreturn]] void RangeError(const char* what, int index, int count) {
    throw platform::EListError(std::string(what) + " index out of bounds (" + std::to_string(index) + ", count " +
                               std::to_string(count) + ")");
}

template <class T>
T* CheckedAt(const std::vector<T*>& list, int index, const char* what) {
    // A negative index must be refused before the cast to size_t below, which would turn it into a
    // huge position.
    if (index < 0 || index >= static_cast<int>(list.size())) RangeError(what, index, static_cast<int>(list.size()));
    return list[static_cast<std::size_t>(index)];
}

// An update lock of the view released also when an exception passes.
class ViewLock {
public:
    // The view has to outlive the lock, since the destructor calls back into it.
    explicit ViewLock(TcxCustomGridView* view) : view_(view) { view_->LockUpdates(); }
    ~ViewLock() { view_->UnlockUpdates(); }
    // A copy would release the view twice for a single lock.
    ViewLock(const ViewLock&) = delete;
    ViewLock& operator=(const ViewLock&) = delete;

private:
    TcxCustomGridView* view_;
};

}  // namespace

// The order matters: the edit is cancelled while the items and the controller still exist, the
// items leave before the base class runs its part, and the navigator buttons go last.
void TcxCustomGridTableView::BeforeDestruction() {
    CancelItemEditing();
    // The items leave a view that is going: nothing of it is synchronized
    // into its pattern or clones. A detail clone's items belong to no form:
    // they go with the clone.
    Destroying();
    // Going from the back leaves the indexes of the remaining items as they are. RemoveItem takes
    // the item out of items_, which is what ends the loop, but does not free it, so its owner can
    // still be asked for afterwards.
    auto removeItems = [this] {
        while (!items_.empty()) {
            TcxCustomGridTableItem* item = items_.back();
            RemoveItem(item);
            if (IsLinked() && !item->Owner()) platform::TObject::Free(item);
        }
    };
    if (data::TcxCustomDataController* controller = DataController()) {
        // One update for all the items: the records are laid out once.
        data::TcxScopedUpdate<data::TcxCustomDataController> update(*controller);
        removeItems();
    }
    // Does nothing when the pass under the controller's update has emptied the list; it serves a
    // view that has no data controller.
    removeItems();
    TcxCustomGridView::BeforeDestruction();
    navigatorButtons_.reset();
}

// --- Item lists --------------------------------------------------------------------------

TcxCustomGridTableItem* TcxCustomGridTableView::Items(int index) const { return CheckedAt(items_, index, "Item"); }

// The index counts shown items only, in the order RefreshVisibleItems left them, so it differs
// from the index Items takes as soon as an item is hidden.
TcxCustomGridTableItem* TcxCustomGridTableView::VisibleItems(int index) const {
    return CheckedAt(visibleItems_, index, "Visible item");
}

// The list is rebuilt here if it is stale, so an index obtained before an item was added or
// removed may name another item or be out of range.
TcxCustomGridTableItem* TcxCustomGridTableView::FilterableItemAt(int index) const {
    return CheckedAt(FilterableItems(), index, "Filterable item");
}

// A view without a data controller reports zero, which makes GroupedItemAt refuse whatever index
// it gets before it reaches the controller.
int TcxCustomGridTableView::GroupedItemTotal() {
    TcxGridDataController* controller = GridDataController();
    return controller ? controller->Groups().GroupingItemTotal() : 0;
}

TcxCustomGridTableItem* TcxCustomGridTableView::GroupedItemAt(int index) {
    const int count = GroupedItemTotal();
    if (index < 0 || index >= count) RangeError("Grouped item", index, count);
    // The controller answers with a field index, which is used as an item index. That holds only
    // while its field list and items_ keep the same order, and ChangeItemIndex moves both for this
    // reason.
    return Items(GridDataController()->Groups().GroupingItemAt(index));
}

int TcxCustomGridTableView::SortedItemTotal() {
    TcxGridDataController* controller = GridDataController();
    return controller ? controller->SortingItemCount() : 0;
}

TcxCustomGridTableItem* TcxCustomGridTableView::SortedItemAt(int index) {
    const int count = SortedItemTotal();
    if (index < 0 || index >= count) RangeError("Sorted item", index, count);
    // Relies on the same match of field and item order as GroupedItemAt.
    return Items(GridDataController()->SortingItemAt(index));
}

// Compares pointers without reading the item, so null or an item of another view simply gives -1.
// Other methods use this as their membership test.
int TcxCustomGridTableView::IndexOfItem(const TcxCustomGridTableItem* item) const {
    auto found = std::find(items_.begin(), items_.end(), item);
    return found == items_.end() ? -1 : static_cast<int>(found - items_.begin());
}

// An ID stays with its item when the order changes, unlike the index, so AssignSettings uses it to
// pair the items of two views.
TcxCustomGridTableItem* TcxCustomGridTableView::FindItemByID(int id) const {
    for (TcxCustomGridTableItem* item : items_)
        if (item->ID() == id) return item;
    return nullptr;
}

TcxCustomGridTableItem* TcxCustomGridTableView::FindItemByName(const std::string& name) const {
    for (TcxCustomGridTableItem* item : items_)
        if (item->Name() == name) return item;
    return nullptr;
}

void TcxCustomGridTableView::GetVisibleItemsList(std::vector<TcxCustomGridTableItem*>& list) {
    // The caller gets a copy and may show or hide items while walking it.
    list = visibleItems_;
}

// --- Adding, removing, moving ------------------------------------------------------------

TcxCustomGridTableItem* TcxCustomGridTableView::AddItem() {
    TcxCustomGridTableItem* item = CreateItem();
    // CreateItem may yield nothing; the caller then gets null and the view is unchanged.
    if (!item) return nullptr;
    AddItem(item);
    return item;
}

void TcxCustomGridTableView::AddItem(TcxCustomGridTableItem* item) {
    // Adding null or an item that is already here is silently ignored, so an item is in the list
    // at most once.
    if (!item || IndexOfItem(item) >= 0) return;
    items_.push_back(item);
    RefreshItemIndexes();
    // The ID comes from a running counter and not from the position: with nextID_ at 3 the item
    // gets 3 and the next one 4. Index and ID are both set before the data controller sees the
    // item.
    item->SetID(nextID_++);
    try {
        GridDataController()->AddItem(item);
    } catch (...) {
        // When the controller refuses the item, the list, the index and the counter go back to
        // what they were and the exception travels on. The item is not freed here.
        items_.pop_back();
        item->SetIndexInView(-1);
        --nextID_;
        throw;
    }
    // The link to the view is made only after the controller has accepted the item, so the
    // rollback above has no link to undo.
    item->SetGridView(this);
    item->SetVisible(true);
    RefreshFilterableItems();
}

// Clears what the view, its controllers and its filters hold of the item, then unlinks it. The
// item is not freed here, and an item that is not in the list is ignored, so a second call does no
// harm.
void TcxCustomGridTableView::RemoveItem(TcxCustomGridTableItem* item) {
    if (IndexOfItem(item) < 0) return;
    // The laid-out cells of the item go before it does.
    if (auto* viewInfo = dynamic_cast<TcxCustomGridTableViewInfo*>(ViewInfo())) viewInfo->ItemRemoving(item);
    // The edit of a leaving item ends first: nothing is validated or
    // posted into a field that is going.
    if (editingItem_ == item) CancelItemEditing();
    if (TcxCustomGridTableController* controller = TableController()) controller->ItemRemoved(item);
    {
        ViewLock lock(this);
        if (TableOptionsBehavior() && TableOptionsBehavior()->IncSearchItem() == item)
            TableOptionsBehavior()->SetIncSearchItem(nullptr);
        // The item is hidden while it is still in items_. The fields that may still name it are
        // then cleared directly, without a focus notice.
        item->SetVisible(false);
        if (focusedItem_ == item) focusedItem_ = nullptr;
        if (itemBeingSized_ == item) itemBeingSized_ = nullptr;
        // The pending group and sort lists must lose the item too, or EndAssigningItems would call
        // a method on one that has left.
        std::erase(assigningGroupedItems_, item);
        std::erase(assigningSortedItems_, item);
        std::erase(items_, item);
        item->SetIndexInView(-1);
        RefreshItemIndexes();
        if (TcxGridDataController* controller = GridDataController()) {
            // Filter conditions that refer to the item are removed before the controller drops the
            // item itself.
            controller->Filter().RemoveItemsOfLink(item);
            controller->ExtraFilters().RemoveItemsOfLinkAll(item);
            controller->RemoveItem(item);
        }
    }
    item->SetGridView(nullptr);
    ItemRemoved(item);
    if (restoring_) restoring_->Forget(item);
    // An ID is given back only if it was the last one handed out. With nextID_ at 5, removing ID 4
    // makes the counter 4, while removing ID 2 leaves it at 5; stepping back there would give the
    // next item the 4 that another still has.
    if (item->ID() == nextID_ - 1) --nextID_;
    // Both lists are brought up to date only now, when items_ no longer holds the item.
    RefreshVisibleItems();
    RefreshFilterableItems();
    // A view being destroyed passes nothing on to its pattern or clones.
    if (!IsDestroying()) Synchronize();
}

void TcxCustomGridTableView::RemoveAllItems() {
    // The lock spans all the deletions. The loop ends only because deleting an item also takes it
    // out of items_.
    ViewLock lock(this);
    while (!items_.empty()) delete items_.back();
    // With no items left, numbering can start over without two of them sharing an ID.
    nextID_ = 0;
}

// The index is the place the item has after the move. With A B C D, moving A to 2 first leaves B C
// D and then gives B C A D.
void TcxCustomGridTableView::ChangeItemIndex(TcxCustomGridTableItem* item, int index) {
    const int current = IndexOfItem(item);
    if (current < 0) return;
    // An index out of range goes to the nearest end. The item was found, so the count is at least
    // 1 and the bounds are valid.
    index = std::clamp(index, 0, ItemCount() - 1);
    if (index == current) return;
    items_.erase(items_.begin() + current);
    items_.insert(items_.begin() + index, item);
    RefreshItemIndexes();
    // The field makes the same move as the item, which keeps field indexes usable as item indexes.
    if (TcxGridDataController* controller = GridDataController()) controller->FieldList().MoveField(current, index);
    // Moving a hidden item does not change the order of the shown ones, so their list can stay.
    if (item->VisibleIndex() >= 0) RefreshVisibleItems();
    Changed(vcSize);
}

void TcxCustomGridTableView::RestoreDefaults() {
    ViewLock lock(this);
    // A copy is walked, so that a reset which changes items_ cannot invalidate the loop.
    for (TcxCustomGridTableItem* item : std::vector<TcxCustomGridTableItem*>(items_)) item->ResetAssignedFlags();
}

// Opens the other view to editing and points each of its items at the one in the same position
// here. AssignItemsFromLinked later follows these links to bring the settings back.
void TcxCustomGridTableView::LinkItemsTo(TcxCustomGridTableView* other) {
    if (!other || other == this) return;
    TcxCustomGridTableOptionsData* data = other->TableOptionsData();
    data->SetAppending(true);
    data->SetDeleting(true);
    data->SetEditing(true);
    data->SetInserting(true);
    other->TableOptionsSelection()->SetCellSelect(true);
    other->TableOptionsView()->SetNavigator(true);
    // Views of unequal length are paired as far as the shorter one goes: with five items here and
    // three there, three links are made.
    const int count = std::min(ItemCount(), other->ItemCount());
    for (int i = 0; i < count; ++i) other->Items(i)->LinkedItem = Items(i);
}

// An item the other view links to one that has left this view is passed
// over.
void TcxCustomGridTableView::AssignItemsFromLinked(TcxCustomGridTableView* other) {
    if (!other || other == this) return;
    ViewLock lock(this);
    BeginAssigningItems();
    // Declared after the lock, so it runs first: the collected group and sort indexes are applied
    // while the view is still locked, also when an Assign throws.
    Finally end{[this] { EndAssigningItems(); }};
    for (int i = 0; i < other->ItemCount(); ++i) {
        TcxCustomGridTableItem* from = other->Items(i);
        TcxCustomGridTableItem* own = from->LinkedItem;
        if (!own || IndexOfItem(own) < 0) continue;
        // The item keeps its own tag, whatever Assign takes over from the other one.
        const int tag = own->Tag();
        own->Assign(from);
        own->SetTag(tag);
        ChangeItemIndex(own, from->Index());
    }
}

void TcxCustomGridTableView::SetName(const std::string& name) {
    // The old name has to be read before the base class replaces it, as the items are renamed by
    // it.
    const std::string oldName = Name();
    TcxCustomGridView::SetName(name);
    // A first name, an unchanged name or a view without an owner leaves the items alone. The test
    // reads Name() again and so compares with the name that was really set.
    if (oldName.empty() || oldName == Name() || !Owner()) return;
    // Only items with the same owner as the view take part; others keep their names.
    std::vector<platform::TComponent*> renamed;
    for (TcxCustomGridTableItem* item : items_)
        if (item->Owner() == Owner()) renamed.push_back(item);
    foundation::RenameOwnedComponents(this, Owner(), Name(), [&renamed](int index) { return renamed[index]; },
                                      static_cast<int>(renamed.size()), oldName);
}

// Items follow the base class's children in list order, and only those owned by the root are
// reported. A copy is walked in case the callback changes the list.
void TcxCustomGridTableView::GetChildren(const std::function<void(platform::TComponent*)>& proc,
                                         platform::TComponent* root) {
    TcxCustomGridView::GetChildren(proc, root);
    for (TcxCustomGridTableItem* item : std::vector<TcxCustomGridTableItem*>(items_))
        if (item->Owner() == root) proc(item);
}

void TcxCustomGridTableView::SetChildOrder(platform::TComponent* child, int order) {
    TcxCustomGridView::SetChildOrder(child, order);
    // A child that is not an item of this view is left to the base class alone. ChangeItemIndex
    // brings an order beyond the end into range.
    if (auto* item = dynamic_cast<TcxCustomGridTableItem*>(child); item && IndexOfItem(item) >= 0)
        ChangeItemIndex(item, order);
}

// Has to follow each insertion, removal or move in items_, since the items store their own index.
void TcxCustomGridTableView::RefreshItemIndexes() {
    for (int i = 0; i < ItemCount(); ++i) items_[static_cast<std::size_t>(i)]->SetIndexInView(i);
}

// Hidden items get -1, so a visible index of 0 or more is the sign used elsewhere that an item was
// shown at the last refresh.
void TcxCustomGridTableView::RefreshVisibleItems() {
    visibleItems_.clear();
    for (TcxCustomGridTableItem* item : items_)
        if (item->IsVisibleNow())
            visibleItems_.push_back(item);
        else
            item->SetVisibleIndex(-1);
    // Descendants can order the list here, so the numbering must come after. If the order is kept,
    // A, hidden B and C end up with 0, -1 and 1.
    OrderVisibleItems(visibleItems_);
    for (int i = 0; i < VisibleItemCount(); ++i) visibleItems_[static_cast<std::size_t>(i)]->SetVisibleIndex(i);
}

void TcxCustomGridTableView::RefreshFilterableItems() {
    // Only a mark is set, so adding many items in a row costs one rebuild, at the next call of
    // FilterableItems.
    if (!IsDestroying()) filterableItemsStale_ = true;
}

// The reference is to the cached list, whose contents change at the next rebuild; a caller that
// keeps it across item changes needs a copy.
const std::vector<TcxCustomGridTableItem*>& TcxCustomGridTableView::FilterableItems() const {
    if (!filterableItemsStale_) return filterableItems_;
    filterableItemsStale_ = false;
    filterableItems_.clear();
    for (TcxCustomGridTableItem* item : items_)
        if (item->IsFilterable()) filterableItems_.push_back(item);
    return filterableItems_;
}

// The visible list still holds what was visible before the change.
void TcxCustomGridTableView::ItemVisibilityChanged(TcxCustomGridTableItem*) {
    // All differences are collected before any is handled: the first call below refreshes the
    // visible indexes of all items and would wipe out the signs of the others. The item passed in
    // is not used, as one change may show or hide several.
    std::vector<std::pair<TcxCustomGridTableItem*, bool>> changed;
    for (TcxCustomGridTableItem* item : items_) {
        const bool now = item->IsVisibleNow();
        if (now != (item->VisibleIndex() >= 0)) changed.emplace_back(item, now);
    }
    if (changed.empty()) return;
    ViewLock lock(this);
    for (auto [item, now] : changed) ItemVisibilityChanged(item, now);
}

void TcxCustomGridTableView::ItemVisibilityChanged(TcxCustomGridTableItem* item, bool value) {
    if (value) {
        RefreshVisibleItems();
        item->Changed(vcSize);
        // An item that appears takes the focus only if no item has it.
        if (!focusedItem_ && item->IsFocusable()) SetFocusedItem(item);
        return;
    }
    if (TableOptionsBehavior() && TableOptionsBehavior()->IncSearchItem() == item) CancelIncSearch();
    // Must be read before the refresh, which sets the hidden item's visible index to -1.
    const int wasAt = item->VisibleIndex();
    RefreshVisibleItems();
    item->Changed(vcSize);
    // The focus goes to the item that moved into the gap. With A B C and B hidden, the search
    // starts at 1 and finds C; with C hidden it starts at 2, wraps to 0 and finds A.
    if (focusedItem_ == item) FocusVisibleItemFrom(std::max(wasAt, 0));
}

// The first focusable visible item from the position on, wrapping.
void TcxCustomGridTableView::FocusVisibleItemFrom(int visibleIndex) {
    // With no visible items the loop does not run, so the remainder is not taken by zero and the
    // focus is cleared.
    const int count = VisibleItemCount();
    for (int step = 0; step < count; ++step) {
        TcxCustomGridTableItem* next = visibleItems_[static_cast<std::size_t>((visibleIndex + step) % count)];
        if (next->IsFocusable()) {
            SetFocusedItem(next);
            return;
        }
    }
    SetFocusedItem(nullptr);
}

void TcxCustomGridTableView::FocusLeadingItem() { FocusVisibleItemFrom(0); }

void TcxCustomGridTableView::ItemCaptionChanged(TcxCustomGridTableItem* item) {
    // A caption takes up room in a shown item, in a grouped one or in the text of the filter;
    // otherwise a repaint is enough. Null stands for an unknown item and is treated as affecting
    // the size.
    const bool sizeMatters =
        !item || item->VisibleIndex() >= 0 || item->GroupIndex() >= 0 ||
        (GridDataController() && GridDataController()->Filter().FindConditionOfLink(item) != nullptr);
    Changed(sizeMatters ? vcSize : vcRepaint);
}

// --- Assignment bracket ------------------------------------------------------------------

void TcxCustomGridTableView::BeginAssigningItems() {
    // Clearing here keeps leftovers of an earlier bracket from being applied by this one.
    assigningGroupedItems_.clear();
    assigningSortedItems_.clear();
    isAssigningItems_ = true;
}

namespace {

void PlaceAt(std::vector<TcxCustomGridTableItem*>& list, TcxCustomGridTableItem* item, int index) {
    // The item's earlier place goes first, so it stands in the list once; a negative index then
    // just withdraws it.
    std::erase(list, item);
    if (index < 0) return;
    // Growing the list leaves null holes: index 2 in an empty list gives null, null, item. Items
    // that come later can fill them.
    if (static_cast<std::size_t>(index) >= list.size()) list.resize(static_cast<std::size_t>(index) + 1);
    list[static_cast<std::size_t>(index)] = item;
}

}  // namespace

// Items are assigned one by one in item order, so the one for group index 1 may come before the
// one for 0. The wishes are collected until EndAssigningItems can apply them from the first
// position on.
void TcxCustomGridTableView::AssignGroupIndexLater(TcxCustomGridTableItem* item, int index) {
    PlaceAt(assigningGroupedItems_, item, index);
}

void TcxCustomGridTableView::AssignSortIndexLater(TcxCustomGridTableItem* item, int index) {
    PlaceAt(assigningSortedItems_, item, index);
}

void TcxCustomGridTableView::EndAssigningItems() {
    isAssigningItems_ = false;
    isAfterAssigningItems_ = true;
    std::vector<TcxCustomGridTableItem*> grouped;
    std::vector<TcxCustomGridTableItem*> sorted;
    // The lists move into locals before any index changes, so the members are already empty if a
    // call below opens another bracket.
    grouped.swap(assigningGroupedItems_);
    sorted.swap(assigningSortedItems_);
    // Resets the flag on leaving, also when one of the index changes throws.
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{isAfterAssigningItems_};
    // Holes are skipped and the positions close up: A, null, C gives A position 0 and C position
    // 1. Grouping is applied in full before sorting.
    int position = 0;
    for (TcxCustomGridTableItem* item : grouped)
        if (item) item->ChangeGroupIndex(position++);
    position = 0;
    for (TcxCustomGridTableItem* item : sorted)
        if (item) item->ChangeSortIndex(position++);
}

// --- Parts and options -------------------------------------------------------------------

TcxGridDataController* TcxCustomGridTableView::GridDataController() {
    // An unchecked cast: what GetDataControllerClass makes has to be a TcxGridDataController or a
    // descendant. Null stays null, and most callers test for it.
    return static_cast<TcxGridDataController*>(DataController());
}

TcxCustomGridTableViewData* TcxCustomGridTableView::TableViewData() {
    // The same bargain with GetViewDataClass.
    return static_cast<TcxCustomGridTableViewData*>(ViewData());
}

TcxCustomGridTableOptionsBehavior* TcxCustomGridTableView::TableOptionsBehavior() {
    return ClassCast<TcxCustomGridTableOptionsBehavior>(OptionsBehavior());
}
TcxCustomGridTableOptionsData* TcxCustomGridTableView::TableOptionsData() {
    return ClassCast<TcxCustomGridTableOptionsData>(OptionsData());
}
TcxCustomGridTableOptionsSelection* TcxCustomGridTableView::TableOptionsSelection() {
    return ClassCast<TcxCustomGridTableOptionsSelection>(OptionsSelection());
}
// A table view makes its view options and styles of the table kinds
// (`GetOptionsViewClass`, `GetStylesClass`), and every cell of a layout
// asks for them several times: no cast along the class chain.
TcxCustomGridTableOptionsView* TcxCustomGridTableView::TableOptionsView() {
    return static_cast<TcxCustomGridTableOptionsView*>(OptionsView());
}
TcxCustomGridTableViewStyles* TcxCustomGridTableView::TableStyles() {
    return static_cast<TcxCustomGridTableViewStyles*>(Styles());
}

void TcxCustomGridTableView::SetNavigatorButtons(controls::TcxNavigatorControlButtons* value) {
    // The view keeps its own object and only takes over the values, so the caller still owns the
    // one passed in. Null is ignored.
    if (navigatorButtons_ && value) navigatorButtons_->Assign(value);
}

void TcxCustomGridTableView::CreateOptions() {
    TcxCustomGridView::CreateOptions();
    // The Create functions return a new object that the view owns from here on.
    dateTimeHandling_.reset(CreateDateTimeHandling());
    filterBox_ = std::make_unique<TcxGridFilterBox>(this);
    filtering_.reset(CreateFiltering());
    optionsCustomize_.reset(CreateOptionsCustomize());
}

// The reverse of the order of creation, with the base class's options last.
void TcxCustomGridTableView::DestroyOptions() {
    optionsCustomize_.reset();
    filtering_.reset();
    filterBox_.reset();
    dateTimeHandling_.reset();
    TcxCustomGridView::DestroyOptions();
}

TcxCustomGridTableDateTimeHandling* TcxCustomGridTableView::CreateDateTimeHandling() {
    return new TcxCustomGridTableDateTimeHandling(this);
}

TcxCustomGridTableFiltering* TcxCustomGridTableView::CreateFiltering() { return new TcxCustomGridTableFiltering(this); }

// The remembered filters are the data controller's criteria: they go first.
void TcxCustomGridTableView::DestroyHandlers() {
    // The options may not exist at this moment, hence the test.
    if (filtering_) filtering_->MRUItems()->RemoveAll();
    TcxCustomGridView::DestroyHandlers();
}

void TcxCustomGridTableView::ItemRemoved(TcxCustomGridTableItem*) {
    // Without the item's conditions a remembered filter may have nothing left in it, and such ones
    // are dropped.
    if (filtering_) filtering_->DeleteEmptyMRUFilters();
}

void TcxCustomGridTableView::SetFilterBox(TcxGridFilterBox* value) {
    if (value) filterBox_->Assign(value);
}

void TcxCustomGridTableView::FilterChanged() {
    if (filtering_) filtering_->FilterChanged();
}

TcxCustomGridTableOptionsCustomize* TcxCustomGridTableView::CreateOptionsCustomize() {
    return new TcxCustomGridTableOptionsCustomize(this);
}

void TcxCustomGridTableView::CreateHandlers() {
    TcxCustomGridView::CreateHandlers();
    navigatorButtons_ = std::make_unique<controls::TcxNavigatorControlButtons>(NavigatorOwner());
    // The callback holds a plain pointer to the view, so the buttons must not outlive it;
    // BeforeDestruction resets them.
    navigatorButtons_->OnGetNavigator = [this]() -> controls::IcxNavigator* { return this; };
    navigatorButtons_->SetConfirmDelete(false);
    // The multi-selection setting is kept in the view, so a newly made controller has to be told
    // of it.
    if (TcxGridDataController* controller = GridDataController()) controller->SetMultiSelect(itemSettings_.MultiSelect);
}

// Items are paired by ID, missing ones are created and surplus ones deleted. A source that is not
// a table view gives only the base class's settings.
void TcxCustomGridTableView::AssignSettings(TcxCustomGridView* source) {
    auto* other = dynamic_cast<TcxCustomGridTableView*>(source);
    if (other) {
        ViewLock lock(this);
        BeginAssigningItems();
        try {
            for (int i = 0; i < other->ItemCount(); ++i) {
                TcxCustomGridTableItem* from = other->Items(i);
                TcxCustomGridTableItem* own = FindItemByID(from->ID());
                if (!own) {
                    own = CreateItem();
                    if (!own) continue;
                    AddItem(own);
                    // AddItem gave the new item an ID of this view; the source's replaces it, so
                    // that the next assignment finds the item instead of creating another.
                    own->SetID(from->ID());
                }
                // Positions before i are already filled if no item was skipped, so this shifts
                // only items behind it. The surplus therefore gathers at the back, where the loop
                // below deletes it.
                ChangeItemIndex(own, i);
                own->Assign(from);
            }
            while (ItemCount() > other->ItemCount()) delete items_.back();
        } catch (...) {
            EndAssigningItems();
            throw;
        }
        // Closed only after the surplus items are gone, so that the collected group and sort
        // indexes name remaining items only.
        EndAssigningItems();
        // The items now bear the source's IDs, so the counter must follow it, or a new item could
        // repeat one.
        nextID_ = other->nextID_;
        dateTimeHandling_->Assign(other->dateTimeHandling_.get());
        filterBox_->Assign(other->filterBox_.get());
        filtering_->Assign(other->filtering_.get());
        optionsCustomize_->Assign(other->optionsCustomize_.get());
        navigatorButtons_->Assign(other->navigatorButtons_.get());
        OnCanFocusRecord = other->OnCanFocusRecord;
        OnCanSelectRecord = other->OnCanSelectRecord;
        OnFocusedRecordChanged = other->OnFocusedRecordChanged;
        OnInitFilteringDateRanges = other->OnInitFilteringDateRanges;
        OnInitGroupingDateRanges = other->OnInitGroupingDateRanges;
        OnEditing = other->OnEditing;
        OnEditChanged = other->OnEditChanged;
        OnEditValueChanged = other->OnEditValueChanged;
        OnInitEdit = other->OnInitEdit;
        OnInitEditValue = other->OnInitEditValue;
        OnEditKeyDown = other->OnEditKeyDown;
        OnEditKeyUp = other->OnEditKeyUp;
        OnEditKeyPress = other->OnEditKeyPress;
        OnFocusedItemChanged = other->OnFocusedItemChanged;
        OnFilterCustomization = other->OnFilterCustomization;
        OnFilterDialogShow = other->OnFilterDialogShow;
        OnFilterControlDialogShow = other->OnFilterControlDialogShow;
        OnGetDragDropText = other->OnGetDragDropText;
        OnSelectionChanged = other->OnSelectionChanged;
        OnTopRecordIndexChanged = other->OnTopRecordIndexChanged;
    }
    // Runs for every kind of source, after the items are in place and the lock above has been
    // released.
    TcxCustomGridView::AssignSettings(source);
}

TcxGridDataControllerClass TcxCustomGridTableView::GetDataControllerClass() {
    // GridDataController casts to this class without a check, so an override has to return it or a
    // descendant.
    return [](TcxCustomGridView* view) -> data::TcxCustomDataController* { return new TcxGridDataController(view); };
}

TcxGridViewDataClass TcxCustomGridTableView::GetViewDataClass() {
    return &CreateViewHandler<TcxCustomGridViewData, TcxCustomGridTableViewData>;
}

TcxGridBackgroundBitmapsClass TcxCustomGridTableView::GetBackgroundBitmapsClass() {
    return &CreateViewHandler<TcxCustomGridBackgroundBitmaps, TcxCustomGridTableBackgroundBitmaps>;
}
TcxGridOptionsBehaviorClass TcxCustomGridTableView::GetOptionsBehaviorClass() {
    return &CreateViewHandler<TcxCustomGridOptionsBehavior, TcxCustomGridTableOptionsBehavior>;
}
TcxGridOptionsDataClass TcxCustomGridTableView::GetOptionsDataClass() {
    return &CreateViewHandler<TcxCustomGridOptionsData, TcxCustomGridTableOptionsData>;
}
TcxGridOptionsSelectionClass TcxCustomGridTableView::GetOptionsSelectionClass() {
    return &CreateViewHandler<TcxCustomGridOptionsSelection, TcxCustomGridTableOptionsSelection>;
}
TcxGridOptionsViewClass TcxCustomGridTableView::GetOptionsViewClass() {
    return &CreateViewHandler<TcxCustomGridOptionsView, TcxCustomGridTableOptionsView>;
}
TcxGridViewStylesClass TcxCustomGridTableView::GetStylesClass() {
    return &CreateViewHandler<TcxCustomGridViewStyles, TcxCustomGridTableViewStyles>;
}

std::unique_ptr<data::TcxDataSummaryItem> TcxCustomGridTableView::CreateSummaryItem(data::TcxDataSummaryItems*) {
    // A plain table view makes no summary items; the collection passed in is not used.
    return nullptr;
}

std::unique_ptr<data::TcxDataSummaryGroupItemLink> TcxCustomGridTableView::CreateSummaryGroupItemLink(
    data::TcxDataSummaryGroup*) {
    return nullptr;
}

// --- Focus and editing -------------------------------------------------------------------

TcxCustomGridTableController* TcxCustomGridTableView::TableController() {
    // The view can be without a controller, so the callers here test the result for null.
    return ClassCast<TcxCustomGridTableController>(Controller());
}

void TcxCustomGridTableView::SetFocusedItem(TcxCustomGridTableItem* item) {
    // With a controller the focus is its decision, and the lines below are the fallback for a view
    // without one.
    if (TcxCustomGridTableController* controller = TableController()) {
        controller->SetFocusedItem(item);
        return;
    }
    // Setting the same item again raises no second notice.
    if (focusedItem_ == item) return;
    TcxCustomGridTableItem* previous = focusedItem_;
    focusedItem_ = item;
    Changed(vcRepaint);
    DoFocusedItemChanged(previous, item);
}

void TcxCustomGridTableView::SetEditingItem(TcxCustomGridTableItem* item) {
    if (TcxCustomGridTableController* controller = TableController()) {
        controller->EditingController()->SetEditingItem(item);
        return;
    }
    // Asking for an item that cannot be edited ends the editing instead of starting it.
    if (item && !item->IsEditable()) item = nullptr;
    editingItem_ = item;
}

void TcxCustomGridTableView::CancelItemEditing() {
    if (TcxCustomGridTableController* controller = TableController()) controller->EditingController()->CancelEdit();
    // Cleared in either case, so no item counts as edited afterwards even without a controller.
    editingItem_ = nullptr;
}

bool TcxCustomGridTableView::StartItemEditing(int index) {
    TcxCustomGridTableItem* item = Items(index);
    item->SetItemEditing(true);
    // The start can be refused, so the answer is read from what is really being edited. An index
    // out of range throws in Items.
    return editingItem_ == item;
}

int TcxCustomGridTableView::FirstDetailLevelPosition() {
    TcxGridLevel* level = Level();
    if (!level || level->Count() == 0) return -1;
    // While the grid is destroyed its levels are not asked, and the answer is the same -1 as for a
    // view without detail levels.
    if (TcxCustomGrid* grid = GridControl(); grid && grid->IsDestroying()) return -1;
    return level->VisibleIndexOf(level->Items(0));
}

void TcxCustomGridTableView::UpdateEditorValue() {
    if (TcxCustomGridTableController* controller = TableController()) controller->EditingController()->UpdateValue();
}

int TcxCustomGridTableView::TopRecordIndex() {
    TcxCustomGridTableController* controller = TableController();
    return controller ? controller->TopRecordIndex() : 0;
}

int TcxCustomGridTableView::PageRecordCount() {
    TcxCustomGridTableController* controller = TableController();
    // A page counts as at least one record, even if none is laid out, so a step by pages still
    // moves.
    return controller ? std::max(controller->VisibleRecordCount(), 1) : 1;
}

bool TcxCustomGridTableView::IsItemWidthKept(const TcxCustomGridTableItem* item) {
    if (!itemBeingSized_) return false;
    TcxCustomGridTableController* controller = TableController();
    // The controller may keep more widths than that of the item being sized; without one, only
    // that item's is kept.
    return controller ? controller->IsItemWidthKept(item) : itemBeingSized_ == item;
}

void TcxCustomGridTableView::MakeFocusedRecordVisible() {
    if (TcxCustomGridTableController* controller = TableController()) controller->MakeFocusedRecordVisible();
}

void TcxCustomGridTableView::CancelIncSearch() {
    if (TcxGridDataController* controller = GridDataController()) controller->CancelSearch();
}

// During an edit the view itself is no tab stop.
bool TcxCustomGridTableView::GetTabStop() { return TcxCustomGridView::GetTabStop() && !editingItem_; }

bool TcxCustomGridTableView::IsControlFocused() {
    if (TcxCustomGridView::IsControlFocused()) return true;
    TcxCustomGridTableController* controller = TableController();
    if (!controller) return false;
    // An editor or a popup takes the keyboard focus away from the view's own control, but the view
    // still counts as focused. The editor is asked for only while an item is being edited.
    editors::TcxCustomEdit* edit = editingItem_ ? controller->EditingController()->Edit() : nullptr;
    return (edit && edit->Focused()) || controller->ShowsPopup();
}

// --- Data side ---------------------------------------------------------------------------

void TcxCustomGridTableView::DataChanged() {
    if (TcxCustomGridTableViewData* viewData = TableViewData())
        viewData->RecordCountChanged(GridDataController()->RowTotal());
    // The base version is called directly: the record count has just been set, and the dispatch in
    // this class would post another data change.
    TcxCustomGridView::DataControllerChanged(data::TcxDataChangedInfo(4, -1, -1));
    RefreshEditValue();
}

void TcxCustomGridTableView::DetailVisibleCountChanged(TcxGridLevel* level, int oldCount, int newCount) {
    // Levels also change while a form loads or the grid goes; no record layout is worth refreshing
    // then.
    if (IsDestroying() || IsLoading() || (GridControl() && GridControl()->HasState(platform::csDestroying))) return;
    // A pattern only passes the news to its clones, each under its own lock.
    if (IsPattern()) {
        for (int i = 0; i < ClonesCount(); ++i) {
            TcxCustomGridView* clone = Clones(i);
            clone->LockUpdates();
            Finally unlock{[clone] { clone->UnlockUpdates(); }};
            clone->DetailVisibleCountChanged(level, oldCount, newCount);
        }
    } else if (oldCount == 0 || newCount == 0) {
        // Only the step from or to zero matters: 0 to 2 or 1 to 0 refreshes the records, 2 to 3
        // does not.
        DataChanged();
    }
}

bool TcxCustomGridTableView::IsDetailVisible(TcxCustomGridView* detail) {
    TcxCustomGridTableViewData* viewData = TableViewData();
    // Without a detail the row is -1, which the validity test has to turn down before the record
    // is fetched.
    const int row = detail ? detail->MasterRecordIndex() : -1;
    if (!viewData || !viewData->IsRowIndexValid(row)) return false;
    TcxCustomGridRecord* record = viewData->Records(row);
    TcxCustomGridRecordViewInfo* viewInfo = record ? record->RecordViewInfo() : nullptr;
    // A record without view info is not laid out, so its detail cannot be showing.
    return viewInfo && viewInfo->IsDetailVisible(detail);
}

void TcxCustomGridTableView::DetailDataChanged(TcxCustomGridView* detail) {
    const int row = detail ? detail->MasterRecordIndex() : -1;
    TcxCustomGridViewInfoCache* cache = ViewInfoCache();
    // The master row is used as an index into the cache, so it is checked against the cache's
    // count; a detail without a master record changes nothing.
    if (!cache || row < 0 || row >= cache->Count()) return;
    // Only the master record's cached values are dropped; the other records keep theirs through
    // the new layout.
    cache->Items(row)->UnassignValues(false);
    SizeChanged();
}

// The record's rectangle, or its item's cell, as its view info reports it
// (merged cells reach over the rows they span).
void TcxCustomGridTableView::InvalidateRecordArea(TcxCustomGridRecord* record, TcxCustomGridTableItem* item) {
    TcxCustomGridRecordViewInfo* viewInfo = record ? record->RecordViewInfo() : nullptr;
    // A record that is not laid out has nothing on the screen to repaint.
    if (!viewInfo) return;
    platform::TRect r;
    viewInfo->GetCellBounds(item, r);
    // An empty rectangle is not reported.
    if (r.Right > r.Left && r.Bottom > r.Top) ViewChanged(r);
}

// The grid's own notifier is gone while the grid is destroyed.
void TcxCustomGridTableView::UpdateNavigators() {
    if (auto* viewInfo = dynamic_cast<TcxCustomGridTableViewInfo*>(ViewInfo())) viewInfo->RefreshNavigatorButtons();
    // The view's own navigators are told in any case, those of the grid only while this view is
    // the focused one, since they follow the focused view.
    navigatorNotifier_->NotifyAll();
    if (TcxCustomGrid* grid = GridControl())
        if (controls::TcxNavigatorControlNotifier* notifier = grid->NavigatorNotifier();
            notifier && grid->FocusedView() == this)
            notifier->NotifyAll();
}

// Without multi-selection the selection is the focused record, which the
// focus change repaints once however often it moved in a lock.
void TcxCustomGridTableView::SelectionChanged(const std::vector<int>& rows) {
    TcxCustomGridTableViewData* viewData = TableViewData();
    // An empty list does not say which rows changed, so the whole view is laid out again.
    // Otherwise only the named rows repaint, and indexes that are no longer valid are passed over.
    if (itemSettings_.MultiSelect) {
        if (rows.empty() || !viewData)
            LayoutChanged(true);
        else
            for (int row : rows)
                if (TcxCustomGridRecord* record = viewData->IsRowIndexValid(row) ? viewData->Records(row) : nullptr)
                    record->Invalidate();
    }
    if (!IsLoading()) DoSelectionChanged();
}

// Data changes run at once; records dropped while the view takes no
// changes are dropped all the same. The notice kinds are unrelated
// classes, so at most one test holds: the ones every key press sends, the
// focus and the selection, are tested first.
void TcxCustomGridTableView::DataControllerChanged(const data::TcxUpdateControlInfo& info) {
    // Notices still arrive while the items are taken away; a view in destruction no longer reacts.
    if (IsDestroying()) return;
    if (auto* focus = data::NoticeAs<data::TcxFocusedRecordChangedInfo>(info)) {
        // The controller hears of the new focus at once, whereas the change posted below may wait
        // for a lock.
        if (TcxCustomGridTableController* controller = TableController())
            controller->FocusedRecordChanged(focus->PrevFocusedRowIndex, focus->FocusedRowIndex);
        PostChange(std::make_unique<TcxGridFocusedRecordChange>(this, focus->PrevFocusedRowIndex,
                                                                focus->FocusedRowIndex, focus->PrevFocusedRecordIndex,
                                                                focus->FocusedRecordIndex,
                                                                focus->NewItemRowFocusingChanged));
    } else if (auto* selection = data::NoticeAs<data::TcxSelectionChangedInfo>(info)) {
        SelectionChanged(selection->RowIndexes);
    } else if (data::NoticeAs<data::TcxGroupingChangingInfo>(info)) {
        // Here the grouping is only about to change, so the ranges are renewed and the navigators
        // are left alone.
        for (TcxCustomGridTableItem* item : items_) item->RefreshGroupingRanges();
        return;
    } else if (data::NoticeAs<data::TcxDataChangedInfo>(info)) {
        // A change that was not accepted will not update the records later, so their count is set
        // here directly.
        if (!PostChange(std::make_unique<TcxGridDataChange>(this)))
            if (TcxCustomGridTableViewData* viewData = TableViewData())
                viewData->RecordCountChanged(GridDataController()->RowTotal());
        RefreshEditValue();
    } else if (auto* record = data::NoticeAs<data::TcxUpdateRecordInfo>(info)) {
        RecordChanged(record->RecordIndex);
    } else if (data::NoticeAs<data::TcxLayoutChangedInfo>(info)) {
        // The records are renewed before the layout that uses them.
        if (TcxCustomGridTableViewData* viewData = TableViewData()) viewData->RefreshRecords();
        LayoutChanged(true);
        RefreshEditValue();
    } else if (data::NoticeAs<data::TcxSearchChangedInfo>(info)) {
        SearchChanged();
    } else {
        TcxCustomGridView::DataControllerChanged(info);
    }
    // Reached by each notice kind except the grouping one, which returns above.
    UpdateNavigators();
}

// A record whose height follows its data is measured again; another
// repaints, or the view lays out again when no record shows that one.
void TcxCustomGridTableView::RecordChanged(int recordIndex) {
    TcxCustomGridTableViewData* viewData = TableViewData();
    // Comes first, so that the record being edited is current before it is measured or drawn.
    if (viewData) viewData->RefreshEditingRecord();
    if (IsRecordHeightDataDependent())
        SizeChanged();
    else if (TcxCustomGridRecord* changed = viewData ? viewData->RecordOfDataRecordIndex(recordIndex) : nullptr)
        changed->Invalidate();
    else
        LayoutChanged(true);
    // The open editor may show a value of this record, whichever way the view was refreshed.
    RefreshEditValue();
}

void TcxCustomGridTableView::RefreshEditValue() {
    if (TcxCustomGridTableController* controller = TableController())
        controller->EditingController()->RefreshEditValue();
}

void TcxCustomGridTableView::DefineProperties(platform::TFiler* filer) {
    TcxCustomGridView::DefineProperties(filer);
    // The ancestor is the counterpart in an inherited form. If it is missing or no table view, the
    // controller gets null and has nothing to compare with.
    auto* ancestor = dynamic_cast<TcxCustomGridTableView*>(filer->Ancestor());
    if (TcxGridDataController* controller = GridDataController())
        controller->DefineProperties(filer, ancestor ? ancestor->GridDataController() : nullptr);
}

void TcxCustomGridTableView::Loaded() {
    TcxCustomGridView::Loaded();
    // The controller finishes its loading after the base class has finished its own.
    if (TcxGridDataController* controller = GridDataController()) controller->LoadedFromForm();
}

}  // namespace grid
