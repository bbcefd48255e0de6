// What the row engine asks of its data controller: the record count, the
// comparison of two records on a field, grouping values, the filter tests,
// the editing place, options and focus permission; and where it reports.
// Every answer has a neutral default but the record count and the
// comparison, so a small controller can drive the engine.
#pragma once

#include <cstdint>
#include <string>

#include "platform/rtl/variant.h"
#include "ui/data/rows/data_options.h"

namespace data {

class TcxCustomDataField;
class TcxDataStorage;
class TcxValueDef;

// The record the provider is editing and its neighbours, which keep it in
// its visual place while the list is re-sorted; `SavedCopy` is the internal
// record holding its values from before the edit (0 when none).
struct TcxEditingPlace {
    int EditingRecord = NoEditingRecord;
    int PrecedingRecord = NoEditingRecord;
    int FollowingRecord = NoEditingRecord;
    int SavedCopy = 0;
};

// Bits of the change notice the engine sends at the end of a pass.
enum TcxRowEngineChange : int {
    rcRowsRecomputed = 0x0001,
    rcDataChanged = 0x0002,
    rcFocusChanged = 0x0004,
    rcSelectionChanged = 0x0008,
    rcSummaryChanged = 0x0020,
    rcSortingChanged = 0x0080,
    rcGroupingChanged = 0x0100,
};

class TcxRowEngineHost {
public:
    virtual ~TcxRowEngineHost() = default;

    virtual int RecordCount() = 0;
    // Negative, 0 or positive in ascending order; `grouping` when groups are
    // being formed. Negative record indexes are internal records.
    virtual int CompareRecordsOnField(int a, int b, TcxCustomDataField* field, bool grouping) = 0;
    // True when CompareRecordsOnField orders the field exactly as the keys
    // IntegerKey gives (null first), in both modes: the engine then sorts
    // and groups on keys read once per record.
    virtual bool HasIntegerOrder(TcxCustomDataField* field);
    // False for null.
    virtual bool IntegerKey(int record, TcxCustomDataField* field, std::int32_t& key);
    // True when CompareRecordsOnField orders the field exactly as the keys
    // ByteKey appends compare (null first, then unsigned bytes, a key that
    // is a prefix of another first), in both modes: the engine then sorts
    // on the keys, and groups on them when it grouped on the field first.
    virtual bool HasByteOrder(TcxCustomDataField* field);
    // Appends the record's key to `key`; false, appending nothing, for null.
    virtual bool ByteKey(int record, TcxCustomDataField* field, std::string& key);
    // A hint only: reads ahead what CompareRecordsOnField will read of the
    // record's value, stage 0 the record, stage 1 what the value refers to
    // (stage 1 runs some time after stage 0 for the same record).
    virtual void PrefetchRecordValue(int record, TcxCustomDataField* field, int stage);
    // The value groups are remembered by across rebuilds.
    virtual platform::Variant GroupingValue(int record, TcxCustomDataField* field);
    // -1 none, 1 values converted for comparing, 2 compared by display text.
    virtual int ConversionFlagFor(TcxCustomDataField* field);

    // Whether any filter test takes part, and the tests in their order (the
    // filter event, the incremental filter, the criteria).
    virtual bool FilterTestsActive();
    virtual bool AcceptRecord(int record);
    // Around the AcceptRecord calls of one filtering pass, which changes
    // no record.
    virtual void BeginAcceptRecords();
    virtual void EndAcceptRecords();

    // The controller's buffered mode, in which only a window of the data
    // is present and its provider orders it: the engine does not sort.
    virtual bool BufferedMode();
    // Buffered mode with a structure change not yet loaded: a data change
    // then leaves the summaries alone.
    virtual bool BufferedModeStructureChanged();

    virtual TcxEditingPlace EditingPlace();
    virtual TcxDataControllerOptions Options();
    virtual bool MultiSelect();
    // The controller's own idea of its focused record.
    virtual int ControllerFocusedRecord();
    virtual bool CanFocusRecord(int record);
    virtual bool LocateRunning();
    virtual bool NewItemRowFocused();
    virtual bool InNotification();
    // The selection is left as it is by CheckSelectionRecords: while the
    // controller deletes a selection, or when record keys restore it.
    virtual bool SelectionKeptOnCheck();

    virtual void PrepareRecalculation();
    virtual void CalculateSummaries();
    // Runs after the summaries of a grouped list: the host may reorder
    // sibling groups by their summary values (ReorderGroups).
    virtual void SortGroupsBySummary();
    virtual void CheckBookmark();
    virtual void FocusedRowChanging();
    virtual void FocusedRowCollapsing();
    virtual void GroupsRebuilding();
    virtual void RowsMoved();
    // One notice per pass; `changes` holds TcxRowEngineChange bits.
    virtual void RowsChanged(int changes);
};

// For hosts comparing a field by its storage: whether the definition orders
// its values as plain 32-bit integers, and the integer of a record (false
// for null).
bool StoredIntegerOrder(const TcxValueDef* def);
bool StoredIntegerKey(const TcxDataStorage& storage, const TcxValueDef* def, int record, std::int32_t& key);
// For hosts comparing a single-byte text field by its storage: whether
// the definition holds such text, and the key of a record (its bytes;
// false for null).
bool StoredByteOrder(const TcxValueDef* def);
bool StoredByteKey(const TcxDataStorage& storage, TcxValueDef* def, int record, std::string& key);
// How a host compares two text values: their bytes, their bytes after
// ASCII letters are upper-cased, or the locale's caseless collation.
enum class TcxTextKeyOrder { Bytes, AsciiUpperCase, Caseless };
// The key of a text value for that order; false for null.
bool TextValueKey(const platform::Variant& value, TcxTextKeyOrder order, std::string& key);
// PrefetchRecordValue for a field compared by its storage.
void PrefetchStoredValue(const TcxDataStorage& storage, const TcxValueDef* def, int record, int stage);

}  // namespace data
