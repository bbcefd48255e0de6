// The data controller: the non-visual heart of a data-bound view. It owns
// the record storage, one field per view item, the editing provider and
// the row engine, answers the engine's and the provider's questions, keeps
// focus, selection, bookmark and the new-item row, and reports every change
// to its view as notices sent when the last update lock is released.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/rtl/object.h"
#include "platform/rtl/variant.h"
#include "ui/data/controller/update_notices.h"
#include "ui/data/rows/data_fields.h"
#include "ui/data/rows/data_filter_criteria.h"
#include "ui/data/rows/data_provider.h"
#include "ui/data/rows/data_relations.h"
#include "ui/data/rows/record_keys.h"
#include "ui/data/rows/row_engine_host.h"
#include "ui/data/values/value_defs.h"

namespace platform {
class TBasicAction;
class TStream;
}

namespace data {

class TcxCustomDataControllerInfo;
class TcxDataControllerGroups;
class TcxDataStorage;
class TcxDataSummary;
class TcxValueDefReader;
class TcxDataSummaryGroup;
class TcxDataSummaryGroupItemLink;
class TcxDataSummaryItem;
class TcxDataSummaryItems;
class TcxSortingBySummaryEngine;
struct TcxRowDescription;

enum class TcxDataSortOrder : unsigned char;
class TcxCustomDataController;
template <typename Controller>
class TcxEngineWork;

// A weak reference to a controller: the controller clears it when it is
// destroyed, so that whoever holds it across a call that may destroy the
// controller can tell afterwards.
class TcxDataListenerLink {
public:
    TcxCustomDataController* Ref = nullptr;
};

// Bits of EditState.
enum TcxDataControllerEditState : int {
    dceInsert = 1,
    dceEdit = 2,
    dceChanging = 4,
    dceModified = 8,
};

class TcxCustomDataController : public platform::Derive<TcxCustomDataController, platform::TObject>,
                                public TcxDataFieldsHost,
                                public TcxRowEngineHost,
                                public TcxDataProviderHost,
                                public TcxRelationsHost,
                                public TcxDataFilterHost,
                                public TcxKeysHost {
public:
    using NotifyEvent = std::function<void(TcxCustomDataController*)>;
    using RecordEvent = std::function<void(TcxCustomDataController*, int record)>;
    using AllowEvent = std::function<void(TcxCustomDataController*, int record, bool& allow)>;
    using RecordChangedEvent = std::function<void(TcxCustomDataController*, int record, int item)>;
    using CompareEvent = std::function<void(TcxCustomDataController*, int record1, int record2, int item,
                                            const platform::Variant& v1, const platform::Variant& v2, int& compare)>;

    TcxCustomDataController();
    ~TcxCustomDataController() override;

    // Class factories: descendants choose the classes of the parts made
    // after construction (the parts made by the constructor are the base
    // classes, which a constructor cannot ask a descendant for).
    virtual TcxCustomDataField* CreateField(TcxCustomDataFieldList* list);
    virtual TcxDataFilterCriteria* CreateFilterCriteria();
    virtual std::unique_ptr<TcxDataSummaryItem> CreateSummaryItem(TcxDataSummaryItems* owner);
    virtual std::unique_ptr<TcxDataSummaryGroupItemLink> CreateSummaryGroupItemLink(TcxDataSummaryGroup* group);

    // Items: one field per item, in item order.
    virtual platform::TObject* GetItem(int index) const = 0;
    int ItemCount() const;
    void AddItem(platform::TObject* item);
    void RemoveItem(platform::TObject* item);
    TcxCustomDataField* AddInternalField();
    TcxCustomDataField* FieldOfItem(int item) const;
    TcxCustomDataFieldList& FieldList() { return *fields_; }
    int ItemIndexOfField(const TcxCustomDataField* field) const;
    void SetItemValueTypeClass(int item, TcxValueTypeClass type);
    void SetItemTextStored(int item, bool value);
    // After an item's field took another value type class; nothing here.
    virtual void ItemValueTypeClassChanged(int item);
    // An item's editor changed (-1: every item's): the rows are refreshed
    // when they depend on it (every item, or a sorted or grouped one);
    // answers whether they were.
    bool ItemPropertiesChanged(int item);
    // Asks the view to start editing the item in the focused record;
    // whether it does. False here: the base has no view.
    virtual bool StartEditingItem(int item);
    virtual std::string GetItemName(platform::TObject* item) const;
    platform::TObject* FindItemByName(const std::string& name) const;
    // -1 in the base: items have no IDs.
    virtual int GetItemID(platform::TObject* item) const;
    platform::TObject* FindItemByID(int id) const;

    // From another controller: options, filter, summaries and handlers.
    void Assign(TcxCustomDataController& source);

    // Structure and reloading.
    void RecreateStructure();
    void ReloadData();
    void UpdateItems(bool structureChanged);
    // A bulk load: records appended from readers between the two.
    void BeginLoad();
    void EndLoad();
    void AppendFromReader(TcxValueDefReader& reader);
    // Work that may rebuild records keeps expanded details and selection.
    void BeginStateKeepingUpdate();
    void EndStateKeepingUpdate();

    std::shared_ptr<TcxDataListenerLink> AddListenerLink();
    void RemoveListenerLink(const std::shared_ptr<TcxDataListenerLink>& link);

    // Filtering: the controller's own criteria and further ones that are
    // told when a field goes away.
    TcxDataFilterCriteria& Filter() { return *filter_; }
    void SetFilter(TcxDataFilterCriteria& source);
    TcxDataFilterCriteria* CreateFilter();
    TcxDataFilterList& ExtraFilters() { return extraFilters_; }

    // Records and values.
    int RecordCount() override;
    void SetRecordCount(int count);
    int AppendRecord();
    int InsertRecordAt(int index);
    void RemoveRecord(int index);
    platform::Variant GetValue(int record, int item);
    void SetValue(int record, int item, const platform::Variant& value);
    // The text shown for a value: the stored text here; a view gives its
    // own (its editors' texts) and answers DisplayTextOverridden for the
    // item. Locating, searching, the incremental filter and the rows'
    // texts read it; for items not overridden they read stored texts in
    // place.
    virtual std::string GetDisplayText(int record, int item);
    virtual bool DisplayTextOverridden(int item);
    std::string StoredDisplayText(int record, int item);
    // StoredDisplayText(record, item) == text, compared in place where the
    // value's type can; checks and raises as StoredDisplayText does.
    bool StoredDisplayTextIs(int record, int item, std::string_view text);
    // Where StoredDisplayText(record, item) reads from now: while
    // StoredTextUnchanged holds for a mark taken with a text, it reads that
    // text still. Internal records and texts that follow the format
    // settings take an empty mark, which never holds. Checks and raises as
    // StoredDisplayText does.
    TcxStoredTextMark MarkStoredText(int record, int item);
    // StoredDisplayText and MarkStoredText at once, checking once.
    std::string StoredDisplayText(int record, int item, TcxStoredTextMark& mark);
    // The same into `text`, written into the room it has; false when it
    // was that text already.
    bool StoredDisplayTextInto(int record, int item, std::string& text, TcxStoredTextMark& mark);
    // Nothing the text of `record` and `item` is read from has changed since
    // `mark` was taken for them; checks the item as StoredDisplayText does
    // (the record was checked when the mark was taken).
    bool StoredTextUnchanged(const TcxStoredTextMark& mark, int record, int item) const;
    void SetDisplayText(int record, int item, const std::string& text);
    std::vector<platform::Variant> GetGroupingValues(int record);
    void CopyRecord(int source, int destination);
    // The storage's record ID when IDs are kept, else Null.
    platform::Variant GetRecordID(int record);
    // No field: Null; one: its value; several: an array of their values.
    platform::Variant KeyValueOfRecord(int record, const std::vector<TcxCustomDataField*>& fields);
    void Refresh();
    void CheckItemIndex(int item) const;
    void CheckRecordIndex(int record);
    TcxDataStorage& Storage() { return *storage_; }
    TcxCustomDataProvider& Provider() { return *provider_; }
    TcxCustomDataControllerInfo& Rows() { return *engine_; }

    TcxDataControllerOptions GetOptions() const { return options_; }
    void SetOptions(TcxDataControllerOptions options);

    // Sorting.
    int CompareRecords(int record1, int record2, TcxCustomDataField* field);
    TcxDataSortOrder ItemSortOrder(int item);
    int ItemSortIndex(int item);
    int SortingItemCount();
    int SortingItemAt(int index);
    void ChangeSortingOrder(int item, TcxDataSortOrder order);
    void ResetSortingFields();
    // Moves a sorted item in the sorting list; an item only grouped joins
    // the list with its grouping order.
    void ChangeSortIndex(int item, int index);
    int SortingBySummaryItem() const { return sortingBySummaryField_ ? ItemIndexOfField(sortingBySummaryField_) : -1; }
    void SetSortingBySummaryItem(int item);

    // Change notices.
    virtual void BeginUpdate();
    virtual void EndUpdate();
    bool IsUpdating() const;
    void Change(int flags);
    void CheckChanges();
    void DataChanged(int kind, int item, int record);
    void Loaded();
    // The view's receiver of notices.
    std::function<void(const TcxUpdateControlInfo&)> UpdateControl;

    // Rows and focus.
    int RowTotal();
    int RowOfRecord(int record, bool expand);
    int FocusedRowIndex();
    int FocusedRecordIndex();
    bool ChangeFocusedRowIndex(int row);
    bool FocusRecordAt(int record);
    void FocusFirstRowIfNone();
    void GotoFirst();
    void GotoLast();
    bool AtFirstRow();
    bool AtLastRow();
    platform::Variant ResolveRowValue(int row, int item);
    std::string ResolveRowItem(int row, int item);
    TcxRowDescription RowDescription(int row);
    // Calls `callback` for each selected row in selection order, or for
    // every row; answers the last result (false when not called).
    bool ForEachRow(bool selectedOnly, const std::function<bool(int row, const TcxRowDescription&)>& callback);
    // Focuses the index-th selected row; true when it became focused.
    bool FocusSelectedRow(int index);

    // New-item row.
    bool NewItemRowInUse();
    bool IsNewItemRowFocused() const { return newItemRowFocused_; }
    void SetNewItemRowFocused(bool value);
    bool UseNewItemRowForEditing() const { return useNewItemRowForEditing_; }
    void SetUseNewItemRowForEditing(bool value);
    int NewItemRecordIndex();
    int EditingRecordIndex();

    // Selection.
    bool IsMultiSelect() const { return multiSelect_; }
    void SetMultiSelect(bool value);
    bool FocusedSelected() const { return focusedSelected_; }
    void SetFocusedSelected(bool value);
    int SelectedRowCount();
    int SelectedRowIndex(int index);
    bool IsRowSelected(int row);
    // Whether a row may join the selection; every row here.
    virtual bool CanSelectRow(int row);
    void ChangeRowSelection(int row, bool selected);
    void ClearSelection();
    void SelectRange(int a, int b);
    void SelectAll();
    int SelectionAnchor();
    bool HasSelectionAnchor();
    void SetSelectionAnchor(int row);
    void SelectFromAnchor(int row, bool keep);
    void SyncSelectionToFocus();
    void SelectOnlyFocusedRow();

    // Bookmark.
    bool HasBookmark() const { return bookmarkRecord_ != -1; }
    void SaveBookmark();
    void DropBookmark();
    bool GotoBookmark();
    bool IsBookmarkRow(int row);
    void CheckBookmarkOf(int record);
    void CheckSelectionAndBookmark(int record);

    TcxDataControllerGroups& Groups() { return *groups_; }

    // Editing.
    int AllowedOperations();
    int EditState();
    bool IsEditing();
    void Append();
    void Insert();
    void Edit();
    void Post(bool force = false);
    void Cancel();
    void PostEditingData();
    void PostPendingEdit();
    bool EditItem(int item);
    platform::Variant GetEditValue(int item);
    bool SetEditValue(int item, const platform::Variant& value, int source = 0);
    bool IsImmediatePost() const { return (options_ & dcoImmediatePost) != 0; }
    int EditingRecordIndexResolved();
    void DeleteFocused();
    void DeleteSelection();
    int NearestRecordIndex() const { return nearestRecord_; }

    // Bracket the reading of a locate object's key values; the end runs
    // also when the read fails. Nothing in the base.
    virtual void BeginLocateRead() {}
    virtual void EndLocateRead() {}

    // Summaries.
    TcxDataSummary& Summary() { return *summary_; }

    // Master-detail. A pattern controller is registered with a relation of
    // its master (master record -1); a clone shows one master record.
    TcxCustomDataRelationList& Relations();
    TcxCustomDataRelation* MasterRelation() const { return masterRelation_; }
    int MasterRecordIndex() const { return masterRecord_; }
    bool IsDetail() const { return masterRelation_ != nullptr; }
    TcxCustomDataController* MasterController() const;
    // Follows the masters up to the one without a master.
    TcxCustomDataController* RootController();
    // Self without a master relation; else the pattern registered with it.
    TcxCustomDataController* PatternController();
    // 0 none, 1 pattern, 2 clone.
    int DetailMode() const;
    bool IsPattern() const { return DetailMode() == 1; }
    // A change of the pattern answer rebuilds the structure.
    void SetIsPattern(bool value);
    void ApplyRelationChange(TcxCustomDataRelation* relation, bool isPattern);
    void SetMasterRelation(TcxCustomDataRelation* relation, int masterRecord);
    // The objects holding a record's detail view; the base makes none.
    virtual std::unique_ptr<platform::TObject> CreateDetailLinkObject(TcxCustomDataRelation* relation, int record);
    virtual TcxCustomDataController* DetailControllerOf(platform::TObject* linkObject);
    // The clone bound to one of this controller's records while its link
    // object is being made; null otherwise.
    TcxCustomDataController* DetailBeingCreated() const { return detailBeingCreated_; }
    // Run before a detail is expanded, collapsed or switched, and in every
    // existing detail before its master's focused row changes: a detail
    // finishes its own work there. Nothing in the base.
    virtual void BeforeDetailChange() {}
    // Actions aimed at the records of the view the user works in reach its
    // controller here; a controller of plain records handles none.
    virtual bool ExecuteAction(platform::TBasicAction* action) {
        (void)action;
        return false;
    }
    virtual bool UpdateAction(platform::TBasicAction* action) {
        (void)action;
        return false;
    }
    // A record's details were collapsed (before OnDetailCollapsed).
    virtual void DetailCollapsed(int record) { (void)record; }
    platform::TObject* DetailLinkObject(int record, int relationIndex);
    TcxCustomDataController* DetailController(int record, int relationIndex);
    bool HasDetail(int record, int relationIndex);
    // Whether the record's detail controller of the relation has records.
    bool HasDetailChildren(int record, int relationIndex);
    // The detail of the record's active relation focuses its first row.
    void FocusDetails(int record);
    // Drops every detail link of the relation of `relationItem`, here or in
    // the detail controller that has that relation.
    void ResetDetailsOfItem(platform::TObject* relationItem);
    // Frees the link objects of every record's details, as a descendant
    // whose link objects need it whole does before it goes.
    void ClearDetailLinks();
    int ActiveRelationIndex(int record);
    void SetActiveRelation(int record, int index);
    bool IsDetailExpanded(int record);
    bool SetDetailExpanded(int record, bool expanded);
    // A detail is being expanded or collapsed here, or all are collapsing.
    bool IsDetailExpanding() const { return detailExpanding_; }
    void CollapseAllDetails();
    // Every detail of the relation loses its master relation.
    void DropDetailsOfRelation(TcxCustomDataRelation* relation);
    AllowEvent OnDetailExpanding, OnDetailCollapsing;
    RecordEvent OnDetailExpanded, OnDetailCollapsed;

    // TcxRelationsHost.
    TcxCustomDataFieldList* RelationFields() override { return fields_.get(); }
    TcxDataStorage* RelationStorage() override { return storage_.get(); }
    void CheckRelationRecord(int record) override { CheckRecordIndex(record); }
    void BeginRelationUpdate() override { BeginUpdate(); }
    void EndRelationUpdate() override { EndUpdate(); }
    // A clone's details follow its pattern's relations.
    TcxCustomDataRelationList* PatternRelations() override;
    void DetachDetail(TcxCustomDataRelation* relation) override;

    // Incremental search and locate.
    bool Locate(int item, const std::string& text);
    bool LocateNext(bool forward);
    void CancelSearch();
    bool IsSearching() const { return searching_; }
    const std::string& SearchText() const { return searchText_; }
    int SearchItem() const;
    // Only records whose text of the item starts with `text` stay; answers
    // the first of them, -1 when none.
    int SetIncrementalFilter(int item, const std::string& text);
    void ResetIncrementalFilter();
    bool IsIncrementalFilter() const { return filterField_ != nullptr && !filterText_.empty(); }
    const std::string& IncrementalFilterText() const { return filterText_; }
    // The first position from `from` towards `to` (-1: the end in that
    // direction) whose text of the item starts with `text`, or -1.
    int SearchRange(int item, int from, int to, bool forward, const std::string& text);
    // From position `start` of the filtered records towards the end in the
    // direction, then (with `wrap`) the rest: the first record whose text
    // of the item equals or (`partial`) starts with `text`; -1 when none.
    int FindRecordByText(int start, int item, bool forward, bool wrap, bool partial, const std::string& text);

    // Stream of every record.
    void SaveToStream(platform::TStream& stream);
    void LoadFromStream(platform::TStream& stream);

    NotifyEvent OnAfterCancel, OnAfterDelete, OnAfterInsert, OnAfterPost;
    NotifyEvent OnBeforeCancel, OnBeforeInsert, OnBeforePost;
    RecordEvent OnBeforeDelete, OnNewRecord;
    AllowEvent OnFilterRecord;
    CompareEvent OnCompare;
    NotifyEvent OnDataChanged, OnGroupingChanged, OnSortingChanged;
    RecordChangedEvent OnRecordChanged;

    // Owner state; a view overrides them.
    virtual bool OwnerLoading() const { return false; }
    virtual bool OwnerDestroying() const { return false; }
    // Record IDs and keys come with a data source; none in the base.
    virtual bool UseRecordIDs() const { return false; }
    bool KeysSupported() override { return false; }

    // TcxDataFilterHost.
    TcxCustomDataFieldList* FilterFields() override { return fields_.get(); }
    int FilterRecordCount() override { return RecordCount(); }
    platform::Variant FilterRecordValue(int record, TcxCustomDataField* field) override;
    void FilterRecordValueInto(int record, TcxCustomDataField* field, platform::Variant& value) override;
    // Plain integer and string fields of the storage (values a grid's date
    // ranges never change).
    bool FilterColumn(TcxCustomDataField* field, TcxFilterColumn& column) override;
    std::string FilterDisplayText(int record, TcxCustomDataField* field) override;
    const std::vector<int>* FilteredRecords() override;
    bool FilterOwnerLoading() override { return OwnerLoading(); }
    bool FilterOwnerDestroying() override { return OwnerDestroying(); }
    void FilterChanged() override;
    bool IsExtraFilter(TcxDataFilterCriteria* criteria) override;
    void LeaveExtraFilters(TcxDataFilterCriteria* criteria) override;
    int FilterLinkIdentifier(platform::TObject* owner) override { return GetItemID(owner); }
    std::string FilterLinkName(platform::TObject* owner) override { return GetItemName(owner); }

    // TcxKeysHost.
    int KeyRecordCount() override { return RecordCount(); }
    platform::Variant RecordKey(int record) override;
    TcxCustomDataControllerInfo* KeyRows() override { return engine_.get(); }
    bool CreatingLinkObject() override { return creatingLinkObject_; }
    bool DetailExpanded(int record) override { return IsDetailExpanded(record); }
    void ExpandDetail(int record) override { SetDetailExpanded(record, true); }
    int ActiveRelationOf(int record) override { return ActiveRelationIndex(record); }
    TcxKeysHost* CompatibleDetail(int record, int relation) override;

    // TcxDataFieldsHost.
    TcxDataStorage* FieldStorage() override { return storage_.get(); }
    void FieldGone(TcxCustomDataField* field) override;

    // TcxRowEngineHost.
    int CompareRecordsOnField(int a, int b, TcxCustomDataField* field, bool grouping) override;
    bool HasIntegerOrder(TcxCustomDataField* field) override;
    bool IntegerKey(int record, TcxCustomDataField* field, std::int32_t& key) override;
    bool HasByteOrder(TcxCustomDataField* field) override;
    bool ByteKey(int record, TcxCustomDataField* field, std::string& key) override;
    void PrefetchRecordValue(int record, TcxCustomDataField* field, int stage) override;
    platform::Variant GroupingValue(int record, TcxCustomDataField* field) override;
    bool FilterTestsActive() override;
    bool AcceptRecord(int record) override;
    void BeginAcceptRecords() override;
    void EndAcceptRecords() override;
    TcxEditingPlace EditingPlace() override;
    TcxDataControllerOptions Options() override { return options_; }
    bool MultiSelect() override { return multiSelect_; }
    int ControllerFocusedRecord() override;
    bool NewItemRowFocused() override { return newItemRowFocused_; }
    // A record other than the one being edited is about to be focused: the
    // edit is posted first.
    bool CanFocusRecord(int record) override;
    bool InNotification() override { return inNotifyControl_; }
    bool SelectionKeptOnCheck() override { return inDeleteSelection_; }
    void PrepareRecalculation() override;
    void CalculateSummaries() override;
    // The engine that orders the groups of a level sorted by a summary
    // item; none in the base, whose groups keep their grouping order.
    virtual std::unique_ptr<TcxSortingBySummaryEngine> CreateSortingBySummaryEngine();
    void SortGroupsBySummary() override;
    void CheckBookmark() override { CheckBookmarkOf(-1); }
    void FocusedRowChanging() override;
    void RowsChanged(int changes) override;

    // TcxDataProviderHost.
    TcxDataStorage* ProviderStorage() override { return storage_.get(); }
    TcxCustomDataControllerInfo* ProviderRows() override { return engine_.get(); }
    void BeginProviderUpdate() override { BeginUpdate(); }
    void EndProviderUpdate() override { EndUpdate(); }
    bool NewItemRowForEditing() override { return useNewItemRowForEditing_; }
    int NewItemRecord() override { return NewItemRecordIndex(); }
    void FocusRecord(int record) override { FocusRecordAt(record); }
    void FocusRowForced(int row) override;
    void ProviderEvent(TcxProviderEvent event, int record) override;
    void EditingStateChanged() override;
    void ProviderDataChanged(int kind, int item, int record) override;
    void RecordRemoved(int record) override { RecordsMoved(record, -1); }
    TcxDataControllerOptions ProviderOptions() override { return options_; }

protected:
    void ClearFields();

private:
    friend class TcxDataControllerGroups;
    template <typename Controller>
    friend class TcxEngineWork;
    void HoldNotices() { ++heldNotices_; }
    void ReleaseNotices(bool send);
    void DispatchChanges(int flags);
    // Each answers whether the controller still exists: a handler may have
    // destroyed it, and then nothing may be touched.
    bool SendDataChanged(const TcxDataListenerLink& alive);
    bool FireDataChangedEvents(int kind, int item, int record, const TcxDataListenerLink& alive);
    bool SendFocusNotices(const TcxDataListenerLink& alive);
    bool SendSelectionNotice(const TcxDataListenerLink& alive);
    bool NotifyControl(const TcxUpdateControlInfo& info, const TcxDataListenerLink& alive);
    // The record to focus after a deletion, and focusing it.
    void FindNearestRecord();
    void FocusNearestRecord();
    bool IsRealRecord(int record);
    TcxCustomDataField* CheckedField(int item) const;
    // The storage definition a stored text is read from, after checking
    // the item and the record; null for a field without a value source.
    TcxValueDef* StoredTextDef(int record, int item);
    // False when focusing destroyed the controller.
    bool FocusPosition(int position);
    int ResolveRowItemIndex(int row, int item, int& record);
    platform::TObject* LookupLinkObject(int record, int relationIndex);
    // The clones of records from `from` on show records moved by `delta`.
    void ShiftDetailMasters(int from, int delta);
    // A record index kept on its record while handlers run that may insert
    // or remove records: -1 once the record is removed.
    class TrackedRecord;
    // Frees the link objects of every record's details; whether any went.
    bool DropDetailLinks();
    // The records whose details may hold link objects, ascending; those
    // whose links are gone are dropped from the list on the way.
    std::vector<int> LinkedRecords();
    // Calls `action` with every existing detail controller of every record
    // that is still there when its turn comes; false when an action
    // destroyed this controller.
    bool ForEachDetail(const std::function<void(TcxCustomDataController&)>& action);
    // A record was inserted (delta 1) or removed (-1) at `index`: the
    // bookmark and the clones keep pointing at their own records.
    void RecordsMoved(int index, int delta);
    // The stored, non-internal definitions, marked as streamed.
    int MarkStreamedDefs();

    void FieldRebuild();
    // Selects the row unless CanSelectRow refuses it.
    void SelectRowIfAllowed(int row);

    bool destroying_ = false;
    TcxDataFilterList extraFilters_;
    std::vector<std::shared_ptr<TcxDataListenerLink>> listenerLinks_;
    std::unique_ptr<TcxSaveObject> savedState_;
    int savedStateLock_ = 0;
    bool updatingItems_ = false;
    bool structureChanged_ = false;
    bool structureRecreated_ = false;
    bool inLoadStorage_ = false;
    TcxDataControllerOptions options_ = cxDefaultDataControllerOptions;
    std::unique_ptr<TcxDataStorage> storage_;
    std::unique_ptr<TcxCustomDataFieldList> fields_;
    std::unique_ptr<TcxCustomDataProvider> provider_;
    std::unique_ptr<TcxCustomDataControllerInfo> engine_;
    std::unique_ptr<TcxDataControllerGroups> groups_;
    std::unique_ptr<TcxDataSummary> summary_;
    std::unique_ptr<TcxDataFilterCriteria> filter_;
    std::unique_ptr<TcxCustomDataRelationList> relations_;
    TcxCustomDataRelation* masterRelation_ = nullptr;
    int masterRecord_ = -1;
    TcxCustomDataController* detailBeingCreated_ = nullptr;
    bool creatingLinkObject_ = false;
    bool recreatingLinkObject_ = false;
    bool isPattern_ = false;
    bool detailExpanding_ = false;
    // Every record that got a link object, ascending, kept on its record as
    // records come and go; a few may have lost their links since.
    std::vector<int> linkedRecords_;
    std::vector<int*> trackedRecords_;

    int lockCount_ = 0;
    int heldNotices_ = 0;
    int changes_ = 0;
    // The engine's new-item row focusing change, read when it reported.
    bool newItemRowFocusingChanged_ = false;
    bool inCancel_ = false;
    int pendingKind_ = 4;
    int pendingItem_ = -1;
    int pendingRecord_ = -1;
    bool dataChangedPending_ = false;
    bool inNotifyControl_ = false;
    bool inSortingChangedEvent_ = false;
    bool inDeleteSelection_ = false;
    bool focusedSelected_ = true;
    bool multiSelect_ = false;
    bool newItemRowFocused_ = false;
    bool useNewItemRowForEditing_ = false;
    int newItemRecord_ = 0;
    int bookmarkRecord_ = -1;
    int nearestRecord_ = -1;
    int previousSelectedCount_ = 0;
    int previousSelectedRow_ = -1;
    int reportedRow_ = -1;
    int reportedRecord_ = -1;
    TcxCustomDataField* searchField_ = nullptr;
    bool searching_ = false;
    // The criteria were told of a filtering pass under way.
    bool evaluationPass_ = false;
    TcxCustomDataField* filterField_ = nullptr;
    TcxCustomDataField* sortingBySummaryField_ = nullptr;
    std::string filterText_;
    std::string filterPattern_;
    // The record the search last focused: moving elsewhere ends the search.
    int searchRecord_ = -1;
    std::string searchText_;
};

// The unbound controller: its items are objects the view hands in.
class TcxDataController : public platform::Derive<TcxDataController, TcxCustomDataController> {
public:
    TcxDataController() = default;
    ~TcxDataController() override;
    platform::TObject* GetItem(int index) const override;
};

}  // namespace data
