// What the row engine asks of its data controller: the record count, the
// comparison of two records on a field, grouping values, the filter tests,
// the editing place, options and focus permission; and where it reports.
// Every answer has a neutral default but the record count and the
// comparison, so a small controller can drive the engine.
#pragma once

#include "platform/rtl/variant.h"
#include "ui/data/rows/data_options.h"

namespace data {

class TcxCustomDataField;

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
    // The value groups are remembered by across rebuilds.
    virtual platform::Variant GroupingValue(int record, TcxCustomDataField* field);
    // -1 none, 1 values converted for comparing, 2 compared by display text.
    virtual int ConversionFlagFor(TcxCustomDataField* field);

    // Whether any filter test takes part, and the tests in their order (the
    // filter event, the incremental filter, the criteria).
    virtual bool FilterTestsActive();
    virtual bool AcceptRecord(int record);

    virtual TcxEditingPlace EditingPlace();
    virtual TcxDataControllerOptions Options();
    virtual bool MultiSelect();
    // The controller's own idea of its focused record.
    virtual int ControllerFocusedRecord();
    virtual bool CanFocusRecord(int record);
    virtual bool LocateRunning();
    virtual bool NewItemRowFocused();
    virtual bool InNotification();

    virtual void PrepareRecalculation();
    virtual void CalculateSummaries();
    virtual void CheckBookmark();
    virtual void FocusedRowChanging();
    virtual void FocusedRowCollapsing();
    virtual void GroupsRebuilding();
    virtual void RowsMoved();
    // One notice per pass; `changes` holds TcxRowEngineChange bits.
    virtual void RowsChanged(int changes);
};

}  // namespace data
