// The neutral answers of a row engine host.
#include "ui/data/rows/row_engine_host.h"

#include <cstring>

#include "platform/rtl/textcase.h"
#include "ui/data/values/data_storage.h"
#include "ui/data/values/value_types.h"

namespace data {

// Gives a controller that overrides little a working set of answers, and supplies helpers for
// hosts that keep their fields in record storage. With these defaults the key queries decline,
// filtering lets every record through and the notices do nothing. The storage helpers work in
// pairs: a host first asks StoredIntegerOrder or StoredByteOrder about a definition, and on true
// reads keys with the matching key function, which does not check the definition again.
platform::Variant TcxRowEngineHost::GroupingValue(int, TcxCustomDataField*) { return platform::Variant::Null(); }
bool TcxRowEngineHost::HasIntegerOrder(TcxCustomDataField*) { return false; }
bool TcxRowEngineHost::IntegerKey(int, TcxCustomDataField*, std::int32_t&) { return false; }
bool TcxRowEngineHost::HasByteOrder(TcxCustomDataField*) { return false; }
bool TcxRowEngineHost::ByteKey(int, TcxCustomDataField*, std::string&) { return false; }
void TcxRowEngineHost::PrefetchRecordValue(int, TcxCustomDataField*, int) {}
int TcxRowEngineHost::ConversionFlagFor(TcxCustomDataField*) { return -1; }
bool TcxRowEngineHost::FilterTestsActive() { return false; }
bool TcxRowEngineHost::AcceptRecord(int) { return true; }
void TcxRowEngineHost::BeginAcceptRecords() {}
void TcxRowEngineHost::EndAcceptRecords() {}
bool TcxRowEngineHost::BufferedMode() { return false; }
bool TcxRowEngineHost::BufferedModeStructureChanged() { return false; }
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
void TcxRowEngineHost::SortGroupsBySummary() {}
void TcxRowEngineHost::CheckBookmark() {}
void TcxRowEngineHost::FocusedRowChanging() {}
void TcxRowEngineHost::FocusedRowCollapsing() {}
void TcxRowEngineHost::GroupsRebuilding() {}
void TcxRowEngineHost::RowsMoved() {}
void TcxRowEngineHost::RowsChanged(int) {}

bool StoredIntegerOrder(const TcxValueDef* def) { return def && def->InlineOrder() == TcxInlineOrder::Int32; }

// `def` is dereferenced unchecked, so call this only for a definition that passed
// StoredIntegerOrder.
bool StoredIntegerKey(const TcxDataStorage& storage, const TcxValueDef* def, int record, std::int32_t& key) {
    const unsigned char* buffer = storage.RecordBuffer(record);
    // A record without a buffer is answered like a null, and `key` keeps its old content.
    if (!buffer || TcxValueDef::IsNullAt(buffer + def->ValueOffset())) return false;
    // The integer starts one byte past the value offset: with an offset of 8 it fills bytes 9 to
    // 12. Such an address need not be aligned, hence the copy instead of a cast.
    std::memcpy(&key, buffer + def->ValueOffset() + 1, sizeof key);
    return true;
}

// Wide strings are refused here, although PrefetchStoredValue serves both kinds of text.
bool StoredByteOrder(const TcxValueDef* def) {
    return def && def->HasSlot() && def->TypeClass() == TcxStringValueType::Class();
}

bool StoredByteKey(const TcxDataStorage& storage, TcxValueDef* def, int record, std::string& key) {
    const void* reference = nullptr;
    // A true result is taken as null, and `key` is returned as it came in.
    if (storage.CompareInfo(record, def, reference)) return false;
    key += TcxStringValueType::TextOfReference(reference);
    return true;
}

// Appends to what `key` already holds: "aB" after "x" gives "xaB" for Bytes and "xAB" for
// AsciiUpperCase. An empty text still returns true, which keeps it apart from null.
bool TextValueKey(const platform::Variant& value, TcxTextKeyOrder order, std::string& key) {
    if (value.IsNull()) return false;
    const std::string text = value.ToString();
    switch (order) {
    case TcxTextKeyOrder::Bytes: key += text; break;
    case TcxTextKeyOrder::AsciiUpperCase: key += platform::UpperCase(text); break;
    case TcxTextKeyOrder::Caseless: key += platform::AnsiTextSortKey(text); break;
    }
    return true;
}

void PrefetchStoredValue(const TcxDataStorage& storage, const TcxValueDef* def, int record, int stage) {
    // Negative indexes, the internal records, are skipped here too.
    if (!def || !def->HasSlot() || record < 0 || record >= storage.RecordCount()) return;
    const unsigned char* buffer = storage.RecordBuffer(record);
    if (!buffer) return;
    const unsigned char* value = buffer + def->ValueOffset();
    if (stage == 0) {
        __builtin_prefetch(value);
        return;
    }
    // A text value: the block it refers to.
    const TcxValueTypeClass type = def->TypeClass();
    // This stage reads the value itself, so it gains only if stage 0 has had time to bring that
    // memory in.
    if ((type != TcxStringValueType::Class() && type != TcxWideStringValueType::Class()) ||
        TcxValueDef::IsNullAt(value))
        return;
    __builtin_prefetch(cxTextBlockIn(value + 1));
}

}  // namespace data
