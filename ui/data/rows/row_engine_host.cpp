// The neutral answers of a row engine host.
#include "ui/data/rows/row_engine_host.h"

#include <cstring>

#include "ui/data/values/data_storage.h"

namespace data {

platform::Variant TcxRowEngineHost::GroupingValue(int, TcxCustomDataField*) { return platform::Variant::Null(); }
bool TcxRowEngineHost::HasIntegerOrder(TcxCustomDataField*) { return false; }
bool TcxRowEngineHost::IntegerKey(int, TcxCustomDataField*, std::int32_t&) { return false; }
void TcxRowEngineHost::PrefetchRecordValue(int, TcxCustomDataField*, int) {}
int TcxRowEngineHost::ConversionFlagFor(TcxCustomDataField*) { return -1; }
bool TcxRowEngineHost::FilterTestsActive() { return false; }
bool TcxRowEngineHost::AcceptRecord(int) { return true; }
TcxEditingPlace TcxRowEngineHost::EditingPlace() { return {}; }
TcxDataControllerOptions TcxRowEngineHost::Options() { return cxDefaultDataControllerOptions; }
bool TcxRowEngineHost::MultiSelect() { return false; }
int TcxRowEngineHost::ControllerFocusedRecord() { return -1; }
bool TcxRowEngineHost::CanFocusRecord(int) { return true; }
bool TcxRowEngineHost::LocateRunning() { return false; }
bool TcxRowEngineHost::NewItemRowFocused() { return false; }
bool TcxRowEngineHost::InNotification() { return false; }
bool TcxRowEngineHost::SelectionKeptOnCheck() { return false; }
void TcxRowEngineHost::PrepareRecalculation() {}
void TcxRowEngineHost::CalculateSummaries() {}
void TcxRowEngineHost::CheckBookmark() {}
void TcxRowEngineHost::FocusedRowChanging() {}
void TcxRowEngineHost::FocusedRowCollapsing() {}
void TcxRowEngineHost::GroupsRebuilding() {}
void TcxRowEngineHost::RowsMoved() {}
void TcxRowEngineHost::RowsChanged(int) {}

bool StoredIntegerOrder(const TcxValueDef* def) { return def && def->InlineOrder() == TcxInlineOrder::Int32; }

bool StoredIntegerKey(const TcxDataStorage& storage, const TcxValueDef* def, int record, std::int32_t& key) {
    const unsigned char* buffer = storage.RecordBuffer(record);
    if (!buffer || TcxValueDef::IsNullAt(buffer + def->ValueOffset())) return false;
    std::memcpy(&key, buffer + def->ValueOffset() + 1, sizeof key);
    return true;
}

void PrefetchStoredValue(const TcxDataStorage& storage, const TcxValueDef* def, int record, int stage) {
    if (!def || !def->HasSlot() || record < 0 || record >= storage.RecordCount()) return;
    const unsigned char* buffer = storage.RecordBuffer(record);
    if (!buffer) return;
    const unsigned char* value = buffer + def->ValueOffset();
    if (stage == 0) {
        __builtin_prefetch(value);
        return;
    }
    // A value held by reference: the block it points to. A plain value of
    // the same size gives some address; a prefetch of it does no harm.
    if (def->ValueSize() != cxReferenceSize || TcxValueDef::IsNullAt(value)) return;
    const void* block;
    std::memcpy(&block, value + 1, sizeof block);
    __builtin_prefetch(block);
}

}  // namespace data
