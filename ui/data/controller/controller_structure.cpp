// The data controller's structure: item IDs, assignment from another
// controller, rebuilding the fields and reloading the data, bulk loads,
// updates that keep expanded details and selection, listener links, and
// the filter criteria with the extra filters made on request.
#include "ui/data/controller/controller_update.h"
#include "ui/data/controller/data_controller.h"
#include "ui/data/controller/data_summary.h"
#include "ui/data/rows/row_engine.h"
#include "ui/data/values/data_storage.h"

namespace data {

// With this base answer of -1 for each item, FindItemByID(-1) gives the first item and any other
// ID gives null; a controller that needs lookup by ID must supply its own numbering.
int TcxCustomDataController::GetItemID(platform::TObject*) const { return -1; }

// A linear search over the visible items, so with duplicate IDs the one at the lowest index wins.
platform::TObject* TcxCustomDataController::FindItemByID(int id) const {
    for (int i = 0; i < ItemCount(); ++i)
        if (platform::TObject* item = GetItem(i); GetItemID(item) == id) return item;
    return nullptr;
}

// Assigning a controller to itself returns at once. The update bracket closes after the last
// handler is copied, so the EndUpdate of this scope already meets the complete new set of
// handlers.
void TcxCustomDataController::Assign(TcxCustomDataController& source) {
    if (&source == this) return;
    TcxScopedUpdate<TcxCustomDataController> update(*this);
    SetOptions(source.options_);
    filter_->Assign(source.filter_.get());
    summary_->Assign(*source.summary_);
    OnBeforeCancel = source.OnBeforeCancel;
    OnAfterCancel = source.OnAfterCancel;
    OnBeforeDelete = source.OnBeforeDelete;
    OnAfterDelete = source.OnAfterDelete;
    OnBeforeInsert = source.OnBeforeInsert;
    OnAfterInsert = source.OnAfterInsert;
    OnBeforePost = source.OnBeforePost;
    OnAfterPost = source.OnAfterPost;
    OnFilterRecord = source.OnFilterRecord;
    // A new record filter decides anew which records show.
    Refresh();
    OnNewRecord = source.OnNewRecord;
    OnCompare = source.OnCompare;
    OnDataChanged = source.OnDataChanged;
    OnDetailCollapsing = source.OnDetailCollapsing;
    OnDetailCollapsed = source.OnDetailCollapsed;
    OnDetailExpanding = source.OnDetailExpanding;
    OnDetailExpanded = source.OnDetailExpanded;
    OnGroupingChanged = source.OnGroupingChanged;
    OnRecordChanged = source.OnRecordChanged;
    OnSortingChanged = source.OnSortingChanged;
}

// Structure and reloading. Every controller of this system keeps its
// records in its own storage, with no data source to read them from.

void TcxCustomDataController::RecreateStructure() {
    // Editing ends and the bookmark is dropped before the storage settings change.
    // structureRecreated_ must be set before UpdateItems, which returns without doing anything
    // while that flag is false.
    TcxScopedUpdate<TcxCustomDataController> update(*this);
    if (provider_->Editing()) provider_->EndEditingState();
    DropBookmark();
    CheckSelectionAndBookmark(-1);
    storage_->SetOnlyStoredValues(false);
    storage_->SetKeepRecordIds(UseRecordIDs());
    structureRecreated_ = true;
    UpdateItems(false);
}

// Rebuilds and reloads once after RecreateStructure has set structureRecreated_. A nested call
// returns at once. A call during a recalculation is put off by setting structureChanged_, which
// the next call that gets through reads as a request to rebuild the fields.
void TcxCustomDataController::UpdateItems(bool structureChanged) {
    if (updatingItems_) return;
    if (engine_->InRecalculation()) {
        structureChanged_ = true;
        return;
    }
    if (!structureRecreated_) return;
    // The guard lives outside the inner block, so it is still set while the update's EndUpdate
    // runs, and an UpdateItems call made from there returns early.
    TcxScopedFlag guard(updatingItems_);
    {
        TcxScopedUpdate<TcxCustomDataController> update(*this);
        // The argument and the remembered flag differ. UpdateItems(true) with structureChanged_
        // false does both FieldRebuild and ReloadData; with structureChanged_ true the fields are
        // rebuilt and ReloadData is skipped.
        if (structureChanged || structureChanged_) FieldRebuild();
        if (!structureChanged_) ReloadData();
        engine_->DataChanged();
    }
    // Both flags are cleared after the update has ended. An exception thrown above leaves them
    // set, so a later call still finds the work to be done.
    structureChanged_ = false;
    structureRecreated_ = false;
}

void TcxCustomDataController::FieldRebuild() {
    if (fields_->FieldDestroyed()) return;
    // The fields keep their definitions in the storage, which needs no
    // rebuild; a layout change tells the views.
    engine_->LayoutChanged();
}

void TcxCustomDataController::ReloadData() {
    // Nothing would load the records back: the storage keeps them.
    TcxScopedUpdate<TcxCustomDataController> update(*this);
    {
        // inLoadStorage_ covers the selection and bookmark check alone; it is false again before
        // the engine and the listeners hear of the change.
        TcxScopedFlag loading(inLoadStorage_);
        CheckSelectionAndBookmark(-1);
    }
    engine_->DataChanged();
    DataChanged(4, -1, -1);
    // A controller with a master relation and a master record other than -1 is the detail of one
    // record. The mark is added before the update closes at the end of this method.
    if (masterRelation_ && masterRecord_ != -1) changes_ |= dccDetailReloaded;
}

// Must be paired with EndLoad, since the provider lock, the update and the storage's loading state
// all stay open between the two calls.
void TcxCustomDataController::BeginLoad() {
    provider_->LockDataChanged();
    BeginUpdate();
    storage_->LoadStarting();
}

// The storage finishes first and the provider is unlocked next. EndUpdate comes last, so that the
// engine's DataChanged still falls inside the update opened by BeginLoad.
void TcxCustomDataController::EndLoad() {
    storage_->LoadFinished();
    provider_->UnlockDataChanged();
    engine_->DataChanged();
    EndUpdate();
}

// The record is appended at the end first, which also reports it through DataChanged, and its
// values are then read into the index that AppendRecord returned.
void TcxCustomDataController::AppendFromReader(TcxValueDefReader& reader) {
    storage_->FillRecord(AppendRecord(), reader);
}

// Calls nest by counting: after two begins, the first end lowers the count from 2 to 1 and does
// nothing more, and the second restores the state. The update is opened and the state saved by the
// outermost begin alone.
void TcxCustomDataController::BeginStateKeepingUpdate() {
    if (savedStateLock_++ > 0) return;
    BeginUpdate();
    if (KeysSupported() && !creatingLinkObject_ && !OwnerDestroying()) {
        savedState_ = std::make_unique<TcxSaveObject>();
        savedState_->Save(this);
    }
}

// An end without a begin is ignored, which keeps the count from going below zero.
void TcxCustomDataController::EndStateKeepingUpdate() {
    if (savedStateLock_ == 0 || --savedStateLock_ > 0) return;
    // Ends the update the first begin opened, also when the restore fails.
    struct EndAtExit {
        TcxCustomDataController& c;
        // EndUpdate may throw, hence noexcept(false). As this object is declared before the saved
        // state, it is destroyed after it, so the update ends last.
        ~EndAtExit() noexcept(false) { c.EndUpdate(); }
    } end{*this};
    // Moving the state out leaves savedState_ empty before Restore runs, so a new outermost begin
    // made during the restore can store its own state.
    std::unique_ptr<TcxSaveObject> saved = std::move(savedState_);
    if (saved && KeysSupported())
        saved->Restore(this);
    else
        CheckSelectionAndBookmark(-1);
}

// The field list is empty, for which KeyValueOfRecord answers Null, so this form gives records no
// key.
platform::Variant TcxCustomDataController::RecordKey(int record) { return KeyValueOfRecord(record, {}); }

// The detail must be of this controller's own class or a descendant of it; otherwise null is
// returned, as for a record without a detail.
TcxKeysHost* TcxCustomDataController::CompatibleDetail(int record, int relation) {
    if (!HasDetail(record, relation)) return nullptr;
    TcxCustomDataController* detail = DetailController(record, relation);
    return detail && detail->InheritsFrom(ClassType()) ? detail : nullptr;
}

// Listener links.

std::shared_ptr<TcxDataListenerLink> TcxCustomDataController::AddListenerLink() {
    // The link is shared with the caller and may outlive the controller. The destructor sets Ref
    // to null, which is how a holder learns that the controller is gone.
    auto link = std::make_shared<TcxDataListenerLink>();
    link->Ref = this;
    listenerLinks_.push_back(link);
    return link;
}

// Takes the link off the list but leaves its Ref as it was. A link that is not in the list changes
// nothing.
void TcxCustomDataController::RemoveListenerLink(const std::shared_ptr<TcxDataListenerLink>& link) {
    std::erase(listenerLinks_, link);
}

// Filtering.

void TcxCustomDataController::SetFilter(TcxDataFilterCriteria& source) { filter_->Assign(&source); }

// The new criteria joins extraFilters_, so FieldGone also removes its conditions on a field that
// goes away. LeaveExtraFilters takes it off the list.
TcxDataFilterCriteria* TcxCustomDataController::CreateFilter() {
    TcxDataFilterCriteria* criteria = CreateFilterCriteria();
    extraFilters_.Add(criteria);
    return criteria;
}

platform::Variant TcxCustomDataController::FilterRecordValue(int record, TcxCustomDataField* field) {
    platform::Variant value;
    FilterRecordValueInto(record, field, value);
    return value;
}

// Writes into the caller's variant, so one variant can serve a whole run of records. A field
// without a value source overwrites it with Null, so no value of the previous record is left
// behind.
void TcxCustomDataController::FilterRecordValueInto(int record, TcxCustomDataField* field, platform::Variant& value) {
    if (field->HasValueSource())
        storage_->FetchValueInto(record, field->StorageDef(), value);
    else
        value = platform::Variant::Null();
}

// False means that no column was supplied, either because the field has no value source or because
// StoredFilterColumn declined.
bool TcxCustomDataController::FilterColumn(TcxCustomDataField* field, TcxFilterColumn& column) {
    return field->HasValueSource() && StoredFilterColumn(*storage_, field->StorageDef(), column);
}

std::string TcxCustomDataController::FilterDisplayText(int record, TcxCustomDataField* field) {
    return field->HasValueSource() ? storage_->FetchText(record, field->StorageDef()) : std::string();
}

// Returns the address of the engine's own list, not a copy, so the contents can change with the
// next recalculation.
const std::vector<int>* TcxCustomDataController::FilteredRecords() { return &engine_->VisibleRecords(); }

void TcxCustomDataController::FilterChanged() {
    // The destructor sets destroying_ before it resets the filter, so a change reported during
    // teardown stops here.
    if (destroying_) return;
    TcxScopedLink<TcxCustomDataController> link(*this);
    // Posting runs handlers that may destroy the controller, so the link is tested before any
    // member is used again.
    PostPendingEdit();
    if (!link.Alive()) return;
    // The request has to be made before Refresh, so that it is already in place when the engine
    // filters again.
    engine_->RequestFocusCheckAfterFiltering();
    Refresh();
}

bool TcxCustomDataController::IsExtraFilter(TcxDataFilterCriteria* criteria) {
    for (int i = 0; i < extraFilters_.Count(); ++i)
        if (extraFilters_.Items(i) == criteria) return true;
    return false;
}

void TcxCustomDataController::LeaveExtraFilters(TcxDataFilterCriteria* criteria) { extraFilters_.Remove(criteria); }

}  // namespace data
