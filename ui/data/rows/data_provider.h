// The editing side of a data controller: the edit / insert / post / cancel
// / delete protocol on its record storage, with a saved copy of the record
// being edited and the neighbours that keep it in its visual place while
// the rows are re-sorted. No external data source exists in this system:
// every controller keeps its records in storage.
#pragma once

#include <memory>
#include <vector>

#include "platform/rtl/variant.h"
#include "ui/data/rows/row_engine_host.h"

namespace data {

class TcxCustomDataControllerInfo;
class TcxCustomDataField;
class TcxDataStorage;

// The controller's events around the protocol.
enum class TcxProviderEvent {
    BeforeInsert,
    NewRecord,
    AfterInsert,
    BeforePost,
    AfterPost,
    BeforeDelete,
    AfterDelete,
    BeforeCancel,
    AfterCancel,
};

// What the provider asks of its controller.
class TcxDataProviderHost {
public:
    virtual ~TcxDataProviderHost() = default;
    virtual TcxDataStorage* ProviderStorage() = 0;
    virtual TcxCustomDataControllerInfo* ProviderRows() = 0;
    virtual void BeginProviderUpdate();
    virtual void EndProviderUpdate();
    // The new-item row: used for editing, focused, and its internal record.
    virtual bool NewItemRowForEditing();
    virtual bool NewItemRowFocused();
    virtual int NewItemRecord();
    virtual void FocusRecord(int record);
    // Gives the row the focus even where the focus could not move.
    virtual void FocusRowForced(int row);
    virtual void StoreValue(int record, TcxCustomDataField* field, const platform::Variant& value);
    // An open editor writes its value into the record.
    virtual void TakeEditorValues();
    virtual void ProviderEvent(TcxProviderEvent event, int record);
    virtual void EditingStateChanged();
    // kind: 0 one value, 1 one record, 2 records added, 3 deleted, 4 all.
    virtual void ProviderDataChanged(int kind, int item, int record);
    // A table record left the storage; the records after it moved up.
    virtual void RecordRemoved(int record);
    virtual TcxDataControllerOptions ProviderOptions();
    virtual bool MultiSelect();
};

class TcxCustomDataProvider {
public:
    explicit TcxCustomDataProvider(TcxDataProviderHost* host);
    // Drops the saved copy.
    virtual ~TcxCustomDataProvider();

    // Buffered mode: only a window of the data is present and the provider
    // moves through it. This system's provider keeps every record.
    virtual bool BufferedMode() const { return false; }

    bool ChangePending() const { return changePending_; }
    bool Editing() const { return editingRecord_ != NoEditingRecord; }
    bool Inserting() const { return Editing() && isInserting_; }
    bool IsModified() const { return isModified_; }
    int EditingRecord() const { return editingRecord_; }
    int PrecedingRecord() const { return precedingRecord_; }
    int FollowingRecord() const { return followingRecord_; }
    // The table record a post through the new-item row appended, -1 when
    // none; kept until the controller's post has ended.
    int InsertedRecord() const { return insertedRecord_; }
    void ResetInsertedRecord() { insertedRecord_ = -1; }
    int SavedCopy() const { return savedCopy_; }
    // For the row engine's sort and grouping.
    TcxEditingPlace EditingPlace() const { return {editingRecord_, precedingRecord_, followingRecord_, savedCopy_}; }

    void BeginEdit();
    void BeginInsert(bool append);
    void Append() { BeginInsert(true); }
    void Insert() { BeginInsert(false); }
    void PostEditing(bool force);
    void CancelEditing();
    void EndEditingState();
    // A text value that is empty is stored as Null.
    void SetEditValue(int record, TcxCustomDataField* field, int kind, const platform::Variant& value);
    void StartChange(int record);
    // Raises EcxInvalidDataControllerOperation for NoEditingRecord.
    platform::Variant RecordValueChecked(int record, TcxCustomDataField* field) const;

    // A table record was inserted at `index` by other means than an
    // insertion of the provider's own: the records being edited and placed
    // by keep to theirs.
    void RecordInserted(int index);

    void DeleteFocused();
    // Records in any order; deleted one at a time from the highest index,
    // each between its before- and after-delete events.
    void DeleteRecords(std::vector<int> records, bool selectionDelete = false);
    void DeleteSelected();
    // The record to focus after a delete, kept until cleared; none in
    // buffered mode.
    int NearestRecord() const { return nearestRecord_; }
    void FindNearestRecord();
    void ClearNearestRecord() { nearestRecord_ = -1; }

    void SetChangePending() { changePending_ = true; }
    void ClearChangePending() { changePending_ = false; }
    void SetModified() { isModified_ = true; }
    void ClearModified() { isModified_ = false; }
    void LockDataChanged() { ++lockCount_; }
    void UnlockDataChanged() { --lockCount_; }

private:
    void CreateSavedCopy(int record);
    void DropSavedCopy();
    void CopyRecord(int from, int to);
    void AssignNewRecordValues(int record, int placedAt);
    // Raises a controller event; false when its handler destroyed the
    // controller, and with it this provider: nothing may be touched then.
    bool Raise(TcxProviderEvent event, int record);

    TcxDataProviderHost* host_;
    bool changePending_ = false;
    int editingRecord_ = NoEditingRecord;
    int precedingRecord_ = NoEditingRecord;
    int followingRecord_ = NoEditingRecord;
    int insertedRecord_ = -1;
    int lockCount_ = 0;
    bool isModified_ = false;
    int savedCopy_ = 0;
    bool isInserting_ = false;
    int nearestRecord_ = -1;
    // Cleared on destruction; held across handlers that may destroy us.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace data
