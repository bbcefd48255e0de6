// The record and filter bar hit tests.
#include "ui/grid/data/record_hit_tests.h"

#include "ui/grid/data/table_view_data.h"

namespace grid {

// Describes a hit record by view data, index and kind and looks the record up again at each read,
// so no record pointer is kept; copying from an unrelated hit test type leaves these fields as
// they were.
void TcxGridRecordHitTest::Assign(TcxCustomGridHitTest* source) {
    TcxCustomGridViewHitTest::Assign(source);
    if (auto* record = dynamic_cast<TcxGridRecordHitTest*>(source)) {
        ViewData = record->ViewData;
        RecordIndex = record->RecordIndex;
        RecordKind = record->RecordKind;
    }
}

TcxCustomGridRecord* TcxGridRecordHitTest::GridRecord() const {
    return ViewData ? ViewData->RecordOfKind(RecordKind, RecordIndex) : nullptr;
}

void TcxGridRecordHitTest::SetGridRecord(TcxCustomGridRecord* record) {
    ViewData = record ? record->ViewData() : nullptr;
    RecordIndex = record ? record->Index() : -1;
    // With a null record ViewData is null too, so the kind is asked of it only for a real record.
    RecordKind = record ? ViewData->KindOfRecord(record) : 0;
}

void TcxGridRecordCellHitTest::Assign(TcxCustomGridHitTest* source) {
    TcxGridRecordHitTest::Assign(source);
    if (auto* cell = dynamic_cast<TcxGridRecordCellHitTest*>(source)) Item = cell->Item;
}

}  // namespace grid
