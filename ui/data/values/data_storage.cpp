// The record storage.
#include "ui/data/values/data_storage.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <new>

#include "platform/rtl/exceptions.h"
#include "platform/rtl/streams.h"
#include "ui/data/values/buffered_stream.h"
#include "ui/data/values/data_strings.h"
#include "ui/data/values/record_columns.h"
#include "ui/data/values/variant_stream.h"
#include "ui/foundation/core/dx_stream.h"

namespace data {

namespace {

// Keeps records as raw byte buffers whose slots are placed by value definitions, and reads,
// writes, compares, streams and re-lays them. Indexes from 0 up name ordinary records and negative
// ones internal records, each kind with its own definitions, buffer list and pool. Storing a value
// maps the definition to the record's kind, makes the buffer on demand and then refreshes a
// gathered sort column. When definitions are removed, a snapshot of the old layout guides the move
// of the records, at once or when the last hold is released. Loading reads into new buffers before
// it touches the old ones.
constexpr unsigned char InUseFlag = 1;
// Byte 0 of a buffer holds the flags. With IDs kept, bytes 1 to 4 hold the record ID and the first
// slot starts at 5. A slot is a null byte, 0 for null, then the value, then the text if it has
// one.
constexpr int IdOffset = 1;

std::int32_t IdIn(const unsigned char* buffer) {
    std::int32_t id;
    std::memcpy(&id, buffer + IdOffset, sizeof id);
    return id;
}

void SetIdIn(unsigned char* buffer, std::int32_t id) { std::memcpy(buffer + IdOffset, &id, sizeof id); }

[[noreturn]] void RaiseRecordIndexError() {
    throw platform::EListError(foundation::ResolveResString(cxSDataRecordIndexError));
}

[[noreturn]] void RaiseInvalidFormat() {
    throw platform::EReadError(foundation::ResolveResString(cxSDataInvalidStreamFormat));
}

}  // namespace

// The slots of a record list whose values or texts refer to separately
// allocated data, found once to release many buffers.
class TcxDataStorage::ReferringSlots {
public:
    // With the slots of definitions removed while the layout is held, which
    // the records keep until they are laid out.
    ReferringSlots(const TcxValueDefs* defs, const std::vector<SlotLayout>& removed) {
        for (const TcxValueDef* def : defs->List()) {
            if (!def->HasSlot()) continue;
            const bool value = !cxValueKeptInPlace(def->TypeClass());
            if (value || def->HasTextSlot())
                slots_.push_back({def->TypeClass(), def->ValueOffset(), value, def->HasTextSlot() ? def->TextOffset() : 0});
        }
        // Removed slots have no definition left to ask, so the text place is worked out from the
        // recorded numbers: offset 5 and size 8 put the null byte at 5, the value at 6 to 13 and
        // the text at 14.
        for (const SlotLayout& slot : removed)
            slots_.push_back({slot.type, slot.offset, !cxValueKeptInPlace(slot.type),
                              slot.text ? slot.offset + 1 + slot.size : 0});
    }
    // Does not mark the slots null itself, so a buffer has to be given up after one call; a second
    // call could free the same data again.
    void Release(unsigned char* buffer) const {
        for (const Slot& slot : slots_) {
            if (slot.value && buffer[slot.offset]) slot.type->ReleaseStored(buffer + slot.offset + 1);
            if (slot.textOffset) slot.type->ReleaseText(buffer + slot.textOffset);
        }
    }

private:
    struct Slot {
        TcxValueTypeClass type;
        int offset;
        bool value;
        // 0 means no text: offset 0 is the flag byte, so no slot can lie there.
        int textOffset;
    };
    std::vector<Slot> slots_;
};

namespace {

// An Int32-order value as its order column holds it.
std::int32_t OrderValueOf(const unsigned char* buffer, int offset) {
    // A missing buffer or a null value becomes the lowest Int32, so null sorts before larger
    // values, as the comparison of whole slots also orders it.
    if (!buffer || TcxValueDef::IsNullAt(buffer + offset)) return INT32_MIN;
    std::int32_t value;
    std::memcpy(&value, buffer + offset + 1, sizeof value);
    return value;
}

// IDs start at 1, and the counter must be able to pass the last one.
void CheckLoadedId(std::int32_t id) {
    if (id < 1 || id == INT_MAX) RaiseInvalidFormat();
}

}  // namespace

TcxDataStorage::TcxDataStorage() {
    internalDefs_ = std::make_unique<TcxInternalValueDefs>(this);
    defs_ = std::make_unique<TcxValueDefs>(this);
    internal_.pool = TcxRecordPool(static_cast<std::size_t>(internalDefs_->RecordBytes()));
    records_.pool = TcxRecordPool(static_cast<std::size_t>(defs_->RecordBytes()));
}

TcxDataStorage::~TcxDataStorage() {
    // A layout still held back is applied first, and both lists are released while the definitions
    // are alive, since these tell which slots refer to outside data.
    FlushLayout();
    for (unsigned char*& buffer : internal_.buffers) ReleaseBuffer(internal_, internalDefs_.get(), buffer);
    for (unsigned char*& buffer : records_.buffers) ReleaseBuffer(records_, defs_.get(), buffer);
    destroying_ = true;
    defs_.reset();
    internalDefs_.reset();
}

void TcxDataStorage::BuildLayout(TcxValueDefs* defs) {
    // Several methods raise this count before their checks, so a higher count means that content
    // may have changed, not that it did.
    ++contentChanges_;
    defs->Arrange(FirstValueOffset());
}

void TcxDataStorage::DefChangedHook(TcxValueDef*, bool) {}

TcxValueDefs* TcxDataStorage::DefsForRecord(int recordIndex) const {
    return recordIndex < 0 ? static_cast<TcxValueDefs*>(internalDefs_.get()) : defs_.get();
}

TcxDataStorage::RecordList& TcxDataStorage::ListOf(const TcxValueDefs* defs) {
    return defs == internalDefs_.get() ? internal_ : records_;
}

void TcxDataStorage::CheckIndex(int recordIndex) const {
    // Negating as long long keeps the lowest int from overflowing. With two internal records -2
    // passes, since 2 is not above 2, and -3 raises the index error; so does an ordinary index
    // equal to the record count.
    if (recordIndex >= 0 ? recordIndex >= RecordCount() : -static_cast<long long>(recordIndex) > InternalRecordCount())
        RaiseRecordIndexError();
}

unsigned char* TcxDataStorage::BufferAt(int recordIndex) const {
    CheckIndex(recordIndex);
    return recordIndex < 0 ? internal_.buffers[static_cast<std::size_t>(-recordIndex - 1)]
                           : records_.buffers[static_cast<std::size_t>(recordIndex)];
}

unsigned char*& TcxDataStorage::BufferRef(int recordIndex) {
    CheckIndex(recordIndex);
    return recordIndex < 0 ? internal_.buffers[static_cast<std::size_t>(-recordIndex - 1)]
                           : records_.buffers[static_cast<std::size_t>(recordIndex)];
}

unsigned char* TcxDataStorage::EnsureBuffer(int recordIndex) {
    unsigned char*& buffer = BufferRef(recordIndex);
    if (!buffer) {
        RecordList& list = recordIndex < 0 ? internal_ : records_;
        // The list gets the buffer only once its ID is written. If GiveId fails, the fresh buffer
        // returns to the pool and the record stays as it was, without a buffer.
        unsigned char* fresh = list.pool.Allocate();
        // An ordinary record never goes without its ID.
        if (recordIndex >= 0 && keepRecordIds_) {
            try {
                GiveId(fresh);
            } catch (...) {
                list.pool.Free(fresh);
                throw;
            }
        }
        buffer = fresh;
    }
    return buffer;
}

bool TcxDataStorage::HasBuffer(int recordIndex) const { return BufferAt(recordIndex) != nullptr; }

const unsigned char* TcxDataStorage::RecordBuffer(int recordIndex) const { return BufferAt(recordIndex); }

void TcxDataStorage::ReleaseBuffer(RecordList& list, TcxValueDefs* defs, unsigned char*& buffer) {
    if (!buffer) return;
    // The buffer goes back to the pool: only what its values refer to is
    // freed.
    ReleaseValues(defs, buffer);
    list.pool.Free(buffer);
    buffer = nullptr;
}

const TcxDataStorage::ReferringSlots& TcxDataStorage::RecordReferringSlots() {
    const unsigned long long changes = defs_->StreamChanges();
    // The slot list is rebuilt when the definitions' change count differs. Code that alters
    // removedSlots_ has to reset referringSlots_ itself, because that change need not show in the
    // count.
    if (!referringSlots_ || referringSlotsChanges_ != changes) {
        referringSlots_ = std::make_unique<ReferringSlots>(defs_.get(), removedSlots_);
        referringSlotsChanges_ = changes;
    }
    return *referringSlots_;
}

void TcxDataStorage::ReleaseValues(const TcxValueDefs* defs, unsigned char* buffer) {
    // Ordinary records go through the cached slot list, which also covers definitions removed
    // while the layout is held. Internal records are walked definition by definition; slots
    // removed during a hold were already released in DefRemoving.
    if (defs == defs_.get()) {
        RecordReferringSlots().Release(buffer);
        return;
    }
    for (const TcxValueDef* def : defs->List()) {
        if (!def->HasSlot()) continue;
        unsigned char* slot = buffer + def->ValueOffset();
        if (*slot) def->TypeClass()->ReleaseStored(slot + 1);
        if (def->HasTextSlot()) def->TypeClass()->ReleaseText(buffer + def->TextOffset());
    }
}

void TcxDataStorage::GiveId(unsigned char* buffer) {
    // The counter holds the next ID to give. INT_MAX itself is never given: 2147483646 is the last
    // one, after which the counter stands at INT_MAX and a further call raises.
    if (nextRecordId_ == INT_MAX) RaiseRecordIndexError();
    SetIdIn(buffer, nextRecordId_++);
}

// ---------------------------------------------------------------------------

void TcxDataStorage::SetRecordCount(int count) {
    ++contentChanges_;
    if (count < 0) count = 0;
    // The list takes the records it grows by at once: grown one by one,
    // its capacity would double past them.
    if (count > RecordCount()) records_.buffers.reserve(static_cast<std::size_t>(count));
    while (RecordCount() < count) AppendStoredRecord();
    while (RecordCount() > count) DeleteStoredRecord(RecordCount() - 1);
}

int TcxDataStorage::AppendStoredRecord() {
    InsertStoredRecord(RecordCount());
    return RecordCount() - 1;
}

void TcxDataStorage::InsertStoredRecord(int index) {
    ++contentChanges_;
    if (index < 0 || index > RecordCount()) RaiseRecordIndexError();
    unsigned char* buffer = nullptr;
    // Without IDs a new record is just a null pointer in the list, and its buffer is made when
    // something is first stored. With IDs the buffer is needed at once to hold the ID.
    if (keepRecordIds_) {
        buffer = records_.pool.Allocate();
        try {
            GiveId(buffer);
        } catch (...) {
            records_.pool.Free(buffer);
            throw;
        }
    }
    records_.buffers.insert(records_.buffers.begin() + index, buffer);
    InsertOrderEntries(index);
}

void TcxDataStorage::DeleteStoredRecord(int index) {
    ++contentChanges_;
    if (index < 0) {
        // An internal record keeps its place in the list with a null buffer, so the indexes of the
        // others stay valid. TakeInternalRecord finds the gap and uses it again.
        ReleaseBuffer(internal_, internalDefs_.get(), BufferRef(index));
        return;
    }
    ReleaseBuffer(records_, defs_.get(), BufferRef(index));
    records_.buffers.erase(records_.buffers.begin() + index);
    EraseOrderEntries(index);
    if (records_.buffers.empty()) nextRecordId_ = 1;
}

int TcxDataStorage::TakeInternalRecord() {
    ++contentChanges_;
    // The first place that is empty or not flagged as in use is taken. With places 0 and 1 in use
    // and 2 empty, the search stops at 2 and the index returned is -3.
    std::size_t at = 0;
    while (at < internal_.buffers.size() && internal_.buffers[at] && (internal_.buffers[at][0] & InUseFlag)) ++at;
    if (at == internal_.buffers.size()) internal_.buffers.push_back(nullptr);
    const int index = -static_cast<int>(at) - 1;
    EnsureBuffer(index)[0] |= InUseFlag;
    return index;
}

void TcxDataStorage::DropInternalRecords() {
    ++contentChanges_;
    for (unsigned char*& buffer : internal_.buffers) ReleaseBuffer(internal_, internalDefs_.get(), buffer);
    internal_.buffers.clear();
    internal_.pool = TcxRecordPool(static_cast<std::size_t>(internalDefs_->RecordBytes()));
    if (OnClearInternalRecords) OnClearInternalRecords(this);
}

void TcxDataStorage::DropRecords(bool emptyList) {
    ++contentChanges_;
    DropOrderColumns();
    for (unsigned char*& buffer : records_.buffers) ReleaseBuffer(records_, defs_.get(), buffer);
    // With emptyList false the records stay but lose their values. If IDs are kept each gets a new
    // buffer and a new ID, and the counter runs on: three records numbered 1 to 3, with the
    // counter at 4, become 4 to 6.
    if (emptyList) records_.buffers.clear();
    records_.pool = TcxRecordPool(static_cast<std::size_t>(defs_->RecordBytes()));
    if (records_.buffers.empty()) nextRecordId_ = 1;
    if (keepRecordIds_)
        for (std::size_t i = 0; i < records_.buffers.size(); ++i) EnsureBuffer(static_cast<int>(i));
}

void TcxDataStorage::ClearAll(bool keepInternal) {
    if (!keepInternal) DropInternalRecords();
    DropRecords(true);
}

// ---------------------------------------------------------------------------

TcxValueDef* TcxDataStorage::MapDefForRecord(int recordIndex, TcxValueDef* def) const {
    if (!def) return nullptr;
    // A caller may pass an ordinary definition for an internal record; the internal definition
    // linked to it then describes the slot. If FindByLink gives null, the callers treat it as no
    // value.
    if (recordIndex >= 0 || def->Owner() == internalDefs_.get()) return def;
    return internalDefs_->FindByLink(def);
}

platform::Variant TcxDataStorage::FetchValue(int recordIndex, TcxValueDef* def) const {
    platform::Variant value;
    FetchValueInto(recordIndex, def, value);
    return value;
}

void TcxDataStorage::FetchValueInto(int recordIndex, TcxValueDef* def, platform::Variant& value) const {
    const unsigned char* buffer = BufferAt(recordIndex);
    TcxValueDef* mapped = MapDefForRecord(recordIndex, def);
    if (!buffer || !mapped || !mapped->HasSlot())
        value = platform::Variant::Null();
    else
        mapped->ValueInto(buffer, value);
}

void TcxDataStorage::StoreValue(int recordIndex, TcxValueDef* def, const platform::Variant& value) {
    ++contentChanges_;
    TcxValueDef* mapped = MapDefForRecord(recordIndex, def);
    // This check comes before EnsureBuffer, so a store that has no slot to go to does not allocate
    // a buffer for the record.
    if (!mapped || !mapped->HasSlot()) return;
    mapped->AssignValue(EnsureBuffer(recordIndex), value);
    // A gathered sort column holds a copy of the value, and it would order by the old one if it
    // were not refreshed here.
    RefreshOrderEntry(recordIndex, mapped);
}

std::string TcxDataStorage::FetchText(int recordIndex, TcxValueDef* def) const {
    const unsigned char* buffer = BufferAt(recordIndex);
    TcxValueDef* mapped = MapDefForRecord(recordIndex, def);
    if (!buffer || !mapped || !mapped->HasSlot()) return {};
    return mapped->TextIn(buffer);
}

bool TcxDataStorage::TextIs(int recordIndex, TcxValueDef* def, std::string_view text) const {
    const unsigned char* buffer = BufferAt(recordIndex);
    // An ordinary record reads its definition itself.
    TcxValueDef* mapped = recordIndex >= 0 ? def : MapDefForRecord(recordIndex, def);
    if (!buffer || !mapped || !mapped->HasSlot()) return text.empty();
    return mapped->TextInIs(buffer, text);
}

bool TcxDataStorage::FetchTextInto(int recordIndex, TcxValueDef* def, std::string& text) const {
    const unsigned char* buffer = BufferAt(recordIndex);
    TcxValueDef* mapped = MapDefForRecord(recordIndex, def);
    if (buffer && mapped && mapped->HasSlot()) return mapped->TextInto(buffer, text);
    const bool had = !text.empty();
    text.clear();
    return had;
}

void TcxDataStorage::StoreDisplayText(int recordIndex, TcxValueDef* def, const std::string& text) {
    ++contentChanges_;
    TcxValueDef* mapped = MapDefForRecord(recordIndex, def);
    if (!mapped || !mapped->HasTextSlot()) return;
    mapped->AssignText(EnsureBuffer(recordIndex), text);
}

platform::TObject* TcxDataStorage::FetchObject(int recordIndex, TcxValueDef* def) const {
    const unsigned char* buffer = BufferAt(recordIndex);
    TcxValueDef* mapped = MapDefForRecord(recordIndex, def);
    if (!buffer || !mapped || !mapped->HasSlot() || !dynamic_cast<const TcxObjectValueType*>(mapped->TypeClass()) ||
        TcxValueDef::IsNullAt(buffer + mapped->ValueOffset()))
        return nullptr;
    return TcxObjectValueType::ObjectOf(buffer + mapped->ValueOffset() + 1);
}

void TcxDataStorage::StoreObject(int recordIndex, TcxValueDef* def, std::unique_ptr<platform::TObject> object) {
    ++contentChanges_;
    TcxValueDef* mapped = MapDefForRecord(recordIndex, def);
    // The object is taken by value, so returning or throwing here destroys it; the caller has
    // already given up ownership.
    if (!mapped || !mapped->HasSlot()) return;
    if (!dynamic_cast<const TcxObjectValueType*>(mapped->TypeClass()))
        throw platform::EInvalidCast("Invalid class typecast");
    unsigned char* buffer = EnsureBuffer(recordIndex);
    if (!object) {
        mapped->MarkNull(buffer, true);
        return;
    }
    TcxObjectValueType::SetObject(buffer + mapped->ValueOffset() + 1, std::move(object));
    buffer[mapped->ValueOffset()] = 1;
}

int TcxDataStorage::CompareValuesOf(int a, int b, TcxValueDef* def) const {
    const std::size_t count = records_.buffers.size();
    // The casts turn a negative index into a huge number, so one comparison rejects internal
    // records and indexes past the end. Both then take the general path at the end, where BufferAt
    // maps or refuses them.
    const bool ordinary =
        static_cast<std::size_t>(a) < count && static_cast<std::size_t>(b) < count && def->Owner() == defs_.get();
    if (ordinary && def->InlineOrder() == TcxInlineOrder::Int32 && def->OrderCount() == 0) {
        // A sort compares each record many times: its values are gathered
        // once, then every comparison reads them from one array.
        std::vector<std::int32_t>& column = def->orderColumn_;
        column.resize(count);
        const int offset = def->ValueOffset();
        for (std::size_t i = 0; i < count; ++i) column[i] = OrderValueOf(records_.buffers[i], offset);
        // OrderCount decides above whether a column is still missing, so the definition is told of
        // the new size before the comparison is started again.
        def->OrderColumnResized();
        return CompareRecordValues(a, b, def);
    }
    if (ordinary && def->SlotSize() > 0) {
        const unsigned char* x = records_.buffers[static_cast<std::size_t>(a)];
        const unsigned char* y = records_.buffers[static_cast<std::size_t>(b)];
        const int offset = def->ValueOffset();
        // Null sorts before any value and equals null: null against 7 gives -1, 7 against null
        // gives 1, two nulls give 0.
        const bool nullX = !x || x[offset] == 0, nullY = !y || y[offset] == 0;
        if (nullX || nullY) return nullX == nullY ? 0 : (nullX ? -1 : 1);
        return def->TypeClass()->CompareStored(x + offset + 1, y + offset + 1);
    }
    const unsigned char* bufferA = BufferAt(a);
    const unsigned char* bufferB = BufferAt(b);
    // The two records may be of different kinds, so each side uses its own definition and offset.
    // A missing buffer, definition or slot counts as null.
    const TcxValueDef* defA = MapDefForRecord(a, def);
    const TcxValueDef* defB = MapDefForRecord(b, def);
    const bool nullA = !bufferA || !defA || !defA->HasSlot() || TcxValueDef::IsNullAt(bufferA + defA->ValueOffset());
    const bool nullB = !bufferB || !defB || !defB->HasSlot() || TcxValueDef::IsNullAt(bufferB + defB->ValueOffset());
    if (nullA || nullB) return nullA == nullB ? 0 : (nullA ? -1 : 1);
    return def->TypeClass()->CompareStored(bufferA + defA->ValueOffset() + 1, bufferB + defB->ValueOffset() + 1);
}

bool TcxDataStorage::CompareInfo(int recordIndex, TcxValueDef* def, const void*& reference) const {
    reference = nullptr;
    const unsigned char* buffer = BufferAt(recordIndex);
    const TcxValueDef* mapped = MapDefForRecord(recordIndex, def);
    if (!buffer || !mapped || !mapped->HasSlot() || TcxValueDef::IsNullAt(buffer + mapped->ValueOffset())) return true;
    reference = mapped->TypeClass()->ResolveRaw(buffer + mapped->ValueOffset() + 1);
    return false;
}

void TcxDataStorage::InsertOrderEntries(int recordIndex) {
    for (TcxValueDef* def : defs_->List()) {
        if (def->orderColumn_.empty()) continue;
        // The record is in the list by now: a column that cannot follow it
        // goes, to be gathered again by the next sort.
        try {
            // A new record has no values yet, hence the entry for null, placed at the record's own
            // index. Inserting at 1 into a column of 5 and 9 gives 5, INT32_MIN, 9.
            def->orderColumn_.insert(def->orderColumn_.begin() + recordIndex, INT32_MIN);
            def->OrderColumnResized();
        } catch (const std::bad_alloc&) {
            def->DropOrderColumn();
        }
    }
}

void TcxDataStorage::EraseOrderEntries(int recordIndex) {
    for (TcxValueDef* def : defs_->List()) {
        if (def->orderColumn_.empty()) continue;
        def->orderColumn_.erase(def->orderColumn_.begin() + recordIndex);
        def->OrderColumnResized();
    }
}

void TcxDataStorage::RefreshOrderEntries(int recordIndex) {
    for (TcxValueDef* def : defs_->List())
        if (!def->orderColumn_.empty()) RefreshOrderEntry(recordIndex, def);
}

void TcxDataStorage::RefreshOrderEntry(int recordIndex, TcxValueDef* def) {
    if (recordIndex < 0 || def->orderColumn_.empty()) return;
    def->orderColumn_[static_cast<std::size_t>(recordIndex)] =
        OrderValueOf(records_.buffers[static_cast<std::size_t>(recordIndex)], def->ValueOffset());
}

void TcxDataStorage::DropOrderColumns() {
    for (TcxValueDef* def : defs_->List()) def->DropOrderColumn();
}

std::int32_t TcxDataStorage::RecordIdOf(int recordIndex) {
    if (!keepRecordIds_) return 0;
    return IdIn(EnsureBuffer(recordIndex));
}

void TcxDataStorage::AssignRecordId(int recordIndex, std::int32_t id) {
    if (keepRecordIds_) SetIdIn(EnsureBuffer(recordIndex), id);
}

// ---------------------------------------------------------------------------

void TcxDataStorage::SetOnlyStoredValues(bool value) {
    ++contentChanges_;
    if (onlyStoredValues_ == value) return;
    // The order matters. A held layout is applied first; the ordinary values are released while
    // the old offsets still hold; the internal layout is captured before the flag is set. Internal
    // records are then moved to the new layout, whereas ordinary records keep their number but
    // lose their values.
    FlushLayout();
    for (unsigned char*& buffer : records_.buffers) ReleaseBuffer(records_, defs_.get(), buffer);
    const LayoutSnapshot internalBefore = CaptureLayout(internalDefs_.get());
    onlyStoredValues_ = value;
    ApplyLayout(internalDefs_.get(), internalBefore);
    BuildLayout(defs_.get());
    DropRecords(false);
}

void TcxDataStorage::SetKeepRecordIds(bool value) {
    ++contentChanges_;
    if (keepRecordIds_ == value) return;
    // IDs take the four bytes after the flags, so switching them moves the slots. When they are
    // switched on, DropRecords gives each remaining ordinary record a new buffer with an ID.
    FlushLayout();
    for (unsigned char*& buffer : records_.buffers) ReleaseBuffer(records_, defs_.get(), buffer);
    const LayoutSnapshot internalBefore = CaptureLayout(internalDefs_.get());
    keepRecordIds_ = value;
    ApplyLayout(internalDefs_.get(), internalBefore);
    BuildLayout(defs_.get());
    DropRecords(false);
}

TcxDataStorage::LayoutSnapshot TcxDataStorage::CaptureLayout(const TcxValueDefs* defs) const {
    LayoutSnapshot snapshot;
    snapshot.start = defs->RecordStart();
    snapshot.slots.reserve(defs->List().size());
    for (const TcxValueDef* def : defs->List()) {
        const bool stored = def->SlotSize() > 0;
        // The numbers are copied because the definition may be gone when the snapshot is used. A
        // slot has a text when it is larger than null byte plus value: a value of 4 bytes in a
        // slot of 5 has none, a bigger slot has one.
        snapshot.slots.push_back({def, def->TypeClass(), def->ValueSize(), def->ValueOffset(), stored,
                                  stored && def->SlotSize() > 1 + def->ValueSize()});
    }
    return snapshot;
}

void TcxDataStorage::ApplyLayout(TcxValueDefs* defs, const LayoutSnapshot& before) {
    ++contentChanges_;
    BuildLayout(defs);
    if (streamingOrder_ && defs == defs_.get()) {
        std::erase_if(*streamingOrder_, [&](TcxValueDef* d) { return defs->IndexOf(d) < 0; });
        ++orderChanges_;
    }
    RecordList& list = ListOf(defs);
    // The removed slots are released below with the others that go.
    if (defs == defs_.get() && !removedSlots_.empty()) {
        // From here on the snapshot alone accounts for the removed slots. Left in removedSlots_,
        // they would be released again at old offsets in records that no longer have them.
        removedSlots_.clear();
        referringSlots_.reset();
    }
    // A view builds its columns before it gains rows: with no record to
    // move, working out where each slot goes would be quadratic for nothing.
    if (std::none_of(list.buffers.begin(), list.buffers.end(), [](const unsigned char* b) { return b; })) {
        list.pool = TcxRecordPool(static_cast<std::size_t>(defs->RecordBytes()));
        return;
    }
    // Where each old slot goes, found once for all the records.
    struct Move {
        const SlotLayout* slot;
        int value = -1;  // the new offset of the null byte, -1 when the value goes
        int text = -1;   // the new offset of the text, -1 when the text goes
    };
    std::vector<Move> moves;
    moves.reserve(before.slots.size());
    for (const SlotLayout& slot : before.slots) {
        if (!slot.stored) continue;
        Move move{&slot};
        const auto& list = defs->List();
        // The snapshot's definition may have been destroyed, so its pointer is only compared until
        // the list shows it is still there. A slot that is not found keeps -1 for value and text
        // and is released below.
        if (std::find(list.begin(), list.end(), slot.def) != list.end() && slot.def->SlotSize() > 0) {
            move.value = slot.def->ValueOffset();
            if (slot.def->HasTextSlot()) move.text = slot.def->TextOffset();
        }
        moves.push_back(move);
    }
    TcxRecordPool pool(static_cast<std::size_t>(defs->RecordBytes()));
    // A record start of 5 means one flag byte and a four-byte ID. The ID can be carried over only
    // if both layouts have one.
    const bool idsBefore = before.start == 5, idsAfter = defs->RecordStart() == 5;
    for (unsigned char*& buffer : list.buffers) {
        if (!buffer) continue;
        unsigned char* moved = pool.Allocate();
        moved[0] = buffer[0];
        if (idsBefore && idsAfter) std::memcpy(moved + IdOffset, buffer + IdOffset, 4);
        for (const Move& move : moves) {
            const SlotLayout& slot = *move.slot;
            unsigned char* old = buffer + slot.offset;
            // A surviving slot is copied as raw bytes, null byte included: size 4 copies 5 bytes.
            // Whatever the value refers to now belongs to the new buffer, so only a dropped value
            // is released.
            if (move.value >= 0)
                std::memcpy(moved + move.value, old, static_cast<std::size_t>(1 + slot.size));
            else if (!TcxValueDef::IsNullAt(old))
                slot.type->ReleaseStored(old + 1);
            if (!slot.text) continue;
            if (move.text >= 0)
                std::memcpy(moved + move.text, old + 1 + slot.size, cxTextSlotSize);
            else
                slot.type->ReleaseText(old + 1 + slot.size);
        }
        // The old buffer is not freed singly; it goes with the old pool, which is replaced after
        // the loop.
        buffer = moved;
    }
    list.pool = std::move(pool);
}

void TcxDataStorage::DefRemoving(TcxValueDefs* defs, TcxValueDef* def) {
    ++contentChanges_;
    std::unique_ptr<LayoutSnapshot>& pending = PendingOf(defs);
    // Only the first removal takes a snapshot. It describes the records as they are really laid
    // out, and one taken later would lack the definitions already removed, so their slots could
    // not be released.
    if (!pending) pending = std::make_unique<LayoutSnapshot>(CaptureLayout(defs));
    if (streamingOrder_ && defs == defs_.get()) {
        std::erase(*streamingOrder_, def);
        ++orderChanges_;
    }
    def->DropOrderColumn();
    if (!LayoutHeld() || !def->HasSlot()) return;
    // The slot stays in the records until they are laid out. A value kept
    // in place leaves nothing behind. What an ordinary record's slot refers
    // to is released with the record's other values, by the layout for the
    // records kept and by their release for records that go before it:
    // the fields of a closing view go without a pass over the records each.
    const bool refers = !cxValueKeptInPlace(def->TypeClass()) || def->HasTextSlot();
    if (!refers) return;
    if (defs == defs_.get()) {
        removedSlots_.push_back(
            {nullptr, def->TypeClass(), def->ValueSize(), def->ValueOffset(), true, def->HasTextSlot()});
        referringSlots_.reset();
        return;
    }
    // Internal records are released at once rather than noted in removedSlots_. The later layout
    // still visits the slot through the snapshot, so Release has to leave it null and without
    // text.
    for (unsigned char* buffer : ListOf(defs).buffers)
        if (buffer) def->Release(buffer);
}

void TcxDataStorage::DefRemoved(TcxValueDefs* defs) {
    // While the layout is held the snapshot stays pending, so many removals cost one move of the
    // records, done by FlushLayout.
    if (LayoutHeld()) return;
    std::unique_ptr<LayoutSnapshot> before = std::move(PendingOf(defs));
    if (before) ApplyLayout(defs, *before);
}

void TcxDataStorage::ReleaseLayout() {
    if (layoutHolds_ > 0 && --layoutHolds_ == 0) FlushLayout();
}

void TcxDataStorage::FlushLayout() {
    // Moving the snapshot out leaves none pending, so a second call does nothing until another
    // definition is removed.
    if (std::unique_ptr<LayoutSnapshot> before = std::move(pendingInternalLayout_))
        ApplyLayout(internalDefs_.get(), *before);
    if (std::unique_ptr<LayoutSnapshot> before = std::move(pendingLayout_)) ApplyLayout(defs_.get(), *before);
}

// ---------------------------------------------------------------------------

void TcxDataStorage::EnterStreamingOrder(const TcxValueDefCompare& compare) {
    // The order is built aside and takes effect only when sorted, so a comparison that throws
    // leaves the former order in place. The stable sort keeps definitions that compare equal in
    // list order.
    auto order = std::make_unique<std::vector<TcxValueDef*>>(defs_->List());
    std::stable_sort(order->begin(), order->end(), [&](TcxValueDef* a, TcxValueDef* b) { return compare(a, b) < 0; });
    streamingOrder_ = std::move(order);
    // StreamColumns caches its columns by this count and would go on using the former order
    // without the increase.
    ++orderChanges_;
}

void TcxDataStorage::LeaveStreamingOrder() {
    streamingOrder_.reset();
    ++orderChanges_;
}

void TcxDataStorage::FillRecord(int recordIndex, TcxValueDefReader& reader) {
    ++contentChanges_;
    // The buffer pointer is kept over all calls of the reader, so the reader must not delete this
    // record or change the definitions meanwhile.
    unsigned char* buffer = EnsureBuffer(recordIndex);
    for (TcxValueDef* def : DefsForRecord(recordIndex)->List()) {
        if (reader.IsInternal(def) || !def->HasSlot()) continue;
        def->AssignValue(buffer, reader.GetValue(def));
        if (def->HasTextSlot()) def->AssignText(buffer, reader.GetDisplayText(def));
    }
    // AssignValue writes straight into the buffer, past StoreValue, so the sort columns are
    // brought up to date here.
    RefreshOrderEntries(recordIndex);
}

void TcxDataStorage::FillRecordVia(int recordIndex, void* extra, const TcxFillRecordCallback& callback,
                                   platform::TObject* controller, TcxValueDefReader* reader) {
    ++contentChanges_;
    CheckIndex(recordIndex);
    for (TcxValueDef* def : DefsForRecord(recordIndex)->List()) callback(controller, def, recordIndex, reader, extra);
}

// ---------------------------------------------------------------------------

const std::vector<TcxValueDef*>& TcxDataStorage::StreamedDefs(int recordIndex) const {
    if (recordIndex < 0) return internalDefs_->List();
    return streamingOrder_ ? *streamingOrder_ : defs_->List();
}

const TcxRecordColumns& TcxDataStorage::StreamColumns() {
    // Both counts only grow: their sum changes with either.
    const unsigned long long changes = defs_->StreamChanges() + orderChanges_;
    if (!streamColumns_ || streamColumnsChanges_ != changes) {
        streamColumns_ = std::make_unique<TcxRecordColumns>(StreamedDefs(0));
        streamColumnsChanges_ = changes;
    }
    return *streamColumns_;
}

bool TcxDataStorage::EverySlotStreamed() {
    // Adding 1 keeps the stamp above 0, which leaves 0 free to mean that nothing was worked out
    // yet.
    const unsigned long long changes = defs_->StreamChanges() + 1;
    if (everySlotStreamedChanges_ != changes) {
        everySlotStreamed_ = std::all_of(defs_->List().begin(), defs_->List().end(),
                                         [](const TcxValueDef* def) { return def->InStream() || !def->HasSlot(); });
        everySlotStreamedChanges_ = changes;
    }
    return everySlotStreamed_;
}

const TcxDataStorage::StreamClass& TcxDataStorage::ClassOf(const platform::TStream& stream) {
    const platform::TClassInfo& type = stream.ClassType();
    if (lastStreamClass_.type != &type)
        lastStreamClass_ = {&type, type.InheritsFrom(platform::TCustomMemoryStream::StaticClass()),
                            type.InheritsFrom(foundation::TdxStream::StaticClass())};
    return lastStreamClass_;
}

void TcxDataStorage::SaveRecord(int recordIndex, platform::TStream& stream) {
    const unsigned char* buffer = BufferAt(recordIndex);
    // An ordinary record is gathered and reaches the stream in one write,
    // unless its texts go as UTF-16 field by field.
    if (recordIndex >= 0 && buffer &&
        !(ClassOf(stream).dxStream && static_cast<foundation::TdxStream&>(stream).UnicodeContent())) {
        unsigned char block[256];
        TcxBufferedWriteStream out(stream, block, sizeof block);
        // A streamed record is the marker, a byte that is 0 for a record with data and 1 for an
        // empty one, the ID if kept, then the fields. SaveRecords writes the same form, and
        // ReadMarked reads back what follows the marker.
        out.Put(foundation::AnsiFormatMarker, sizeof foundation::AnsiFormatMarker);
        out.PutValue<std::uint8_t>(0);
        if (keepRecordIds_) out.PutValue<std::int32_t>(IdIn(buffer));
        StreamColumns().Write(buffer, out);
        out.Flush();
        return;
    }
    // The marker says single-byte strings, which is what a plain stream
    // gives the value types.
    foundation::WriteAnsiFormatMarker(stream);
    if (!buffer) {
        cxWriteByte(stream, 1);
        return;
    }
    cxWriteByte(stream, 0);
    if (keepRecordIds_) cxWriteInteger(stream, IdIn(buffer));
    for (const TcxValueDef* def : StreamedDefs(recordIndex)) {
        if (!def->InStream() || !def->HasSlot()) continue;
        def->WriteTo(buffer, stream);
        def->WriteTextTo(buffer, stream);
    }
}

void TcxDataStorage::SaveRecords(platform::TStream& stream, int count) {
    // Checking the last index covers all the smaller ones, so the loops below index the list
    // directly. A count of 0 or less writes no record.
    if (count > 0) CheckIndex(count - 1);
    const TcxRecordColumns columns(StreamedDefs(0));
    // A memory stream gets room for the whole table at once rather than
    // growing (and copying) block by block, and the room is not filled
    // before the records are written into it.
    if (stream.InheritsFrom(platform::TMemoryStream::StaticClass()) && columns.Measurable()) {
        // Each record takes the marker and one mark byte; a record with data adds 4 for a kept ID
        // and the size of its fields. With an ID and 20 bytes of fields that is head plus 24,
        // while an empty record is head alone.
        constexpr std::int64_t head = sizeof foundation::AnsiFormatMarker + 1;
        std::int64_t end = stream.Position();
        for (int i = 0; i < count; ++i) {
            const unsigned char* buffer = records_.buffers[static_cast<std::size_t>(i)];
            end += head;
            if (buffer) end += (keepRecordIds_ ? 4 : 0) + columns.SizeOf(buffer);
        }
        static_cast<platform::TMemoryStream&>(stream).Reserve(end);
    }
    // A record is a few bytes per value: they reach the stream in blocks.
    TcxBufferedWriteStream out(stream);
    for (int i = 0; i < count; ++i) {
        const unsigned char* buffer = records_.buffers[static_cast<std::size_t>(i)];
        out.Put(foundation::AnsiFormatMarker, sizeof foundation::AnsiFormatMarker);
        if (!buffer) {
            out.PutValue<std::uint8_t>(1);
            continue;
        }
        out.PutValue<std::uint8_t>(0);
        if (keepRecordIds_) out.PutValue<std::int32_t>(IdIn(buffer));
        columns.Write(buffer, out);
    }
    out.Flush();
}

template <class ReadByte, class ReadInteger, class ReadFields>
unsigned char* TcxDataStorage::ReadMarked(const TcxValueDefs* defs, TcxRecordPool& pool, std::int32_t& id,
                                          ReadByte readByte, ReadInteger readInteger, ReadFields readFields) {
    // The slow and the fast reader share this and differ only in the three functions given. The
    // mark must be 0 or 1; 1 returns nullptr for a record without data, and a larger number raises
    // the format error.
    const std::uint8_t mark = readByte();
    if (mark > 1) RaiseInvalidFormat();
    id = 0;
    if (mark == 1) return nullptr;
    unsigned char* loaded = pool.Allocate();
    try {
        if (keepRecordIds_) {
            id = readInteger();
            CheckLoadedId(id);
            SetIdIn(loaded, id);
        }
        readFields(loaded);
    } catch (...) {
        // A failure may come half way through the fields. The values read so far are released and
        // the buffer goes back, which works because slots not yet reached are still null in a
        // fresh buffer.
        ReleaseValues(defs, loaded);
        pool.Free(loaded);
        throw;
    }
    return loaded;
}

unsigned char* TcxDataStorage::ReadRecordBuffer(int recordIndex, platform::TStream& stream, TcxRecordPool& pool,
                                                std::int32_t& id) {
    foundation::TdxStream unicode(&stream);
    // Only Unicode content needs the wrapper: for the rest the stream
    // itself reads faster.
    platform::TStream& wrapper = unicode.UnicodeContent() ? static_cast<platform::TStream&>(unicode) : stream;
    return ReadMarked(
        DefsForRecord(recordIndex), pool, id, [&] { return cxReadByte(wrapper); },
        [&] { return cxReadInteger(wrapper); },
        [&](unsigned char* loaded) {
            // The loop mirrors the one in SaveRecord: same order, same skipped slots, text after
            // value. A different order on either side would read one field's bytes as another's.
            for (const TcxValueDef* def : StreamedDefs(recordIndex)) {
                if (!def->InStream() || !def->HasSlot()) continue;
                def->ReadFrom(loaded, wrapper);
                def->ReadTextFrom(loaded, wrapper);
            }
        });
}

unsigned char* TcxDataStorage::ReadRecordFast(const TcxRecordColumns& columns, TcxBufferedReadStream& in,
                                              TcxRecordPool& pool, std::int32_t& id) {
    constexpr std::size_t markerSize = sizeof foundation::AnsiFormatMarker;
    // With fewer bytes left than a marker takes, or with no marker, nothing is skipped and reading
    // starts at the mark byte. A Unicode marker is only peeked at, because ReadRecordBuffer wraps
    // the same reader and has to see it.
    if (in.Ensure(markerSize)) {
        if (std::memcmp(in.Peek(), foundation::AnsiFormatMarker, markerSize) == 0)
            in.Skip(markerSize);
        else if (std::memcmp(in.Peek(), foundation::UnicodeFormatMarker, markerSize) == 0)
            return ReadRecordBuffer(0, in, pool, id);
    }
    return ReadMarked(
        defs_.get(), pool, id, [&] { return in.TakeValue<std::uint8_t>(); },
        [&] { return in.TakeValue<std::int32_t>(); }, [&](unsigned char* loaded) { columns.Read(loaded, in); });
}

void TcxDataStorage::PlaceLoaded(int recordIndex, unsigned char* loaded, std::int32_t id) {
    ++contentChanges_;
    RecordList& list = recordIndex < 0 ? internal_ : records_;
    TcxValueDefs* defs = DefsForRecord(recordIndex);
    unsigned char*& buffer = BufferRef(recordIndex);
    if (!loaded) {
        ReleaseBuffer(list, defs, buffer);
        RefreshOrderEntries(recordIndex);
        return;
    }
    if (buffer) {
        loaded[0] = buffer[0];
        // Fields the stream does not carry keep their values.
        if (defs != defs_.get() || !EverySlotStreamed()) {
            for (const TcxValueDef* def : defs->List()) {
                if (def->InStream() || !def->HasSlot()) continue;
                std::memcpy(loaded + def->ValueOffset(), buffer + def->ValueOffset(),
                            static_cast<std::size_t>(def->SlotSize()));
                // Zeroing the old slot hands its data over: ReleaseBuffer below then finds a null
                // slot and does not free what the new buffer now refers to.
                std::memset(buffer + def->ValueOffset(), 0, static_cast<std::size_t>(def->SlotSize()));
            }
        }
        ReleaseBuffer(list, defs, buffer);
    }
    buffer = loaded;
    RefreshOrderEntries(recordIndex);
    // The counter must stay above a loaded ID, or a new record could get one already in use:
    // loading ID 12 with the counter at 5 sets it to 13.
    if (keepRecordIds_ && id >= nextRecordId_) nextRecordId_ = id + 1;
}

void TcxDataStorage::LoadRecord(int recordIndex, platform::TStream& stream) {
    // The new buffer is read in full before PlaceLoaded touches the old one, so a failed read
    // leaves the record as it was.
    CheckIndex(recordIndex);
    std::int32_t id = 0;
    unsigned char* loaded;
    // Over memory a reader reads nothing ahead, and an ordinary record is
    // read through the resolved columns.
    if (recordIndex >= 0 && ClassOf(stream).inMemory) {
        TcxBufferedReadStream in(static_cast<platform::TCustomMemoryStream&>(stream));
        loaded = ReadRecordFast(StreamColumns(), in, records_.pool, id);
        in.Release();
    } else {
        loaded = ReadRecordBuffer(recordIndex, stream, recordIndex < 0 ? internal_.pool : records_.pool, id);
    }
    PlaceLoaded(recordIndex, loaded, id);
}

void TcxDataStorage::LoadRecords(platform::TStream& stream, int count) {
    ++contentChanges_;
    // The loaded records replace the whole list, so count becomes the record count; a negative one
    // counts as 0.
    count = std::max(count, 0);
    const TcxRecordColumns columns(StreamedDefs(0));
    const ReferringSlots referring(defs_.get(), removedSlots_);
    // The records are read into a pool of their own, which replaces the
    // storage's once every one was read.
    TcxRecordPool pool(static_cast<std::size_t>(defs_->RecordBytes()));
    std::vector<unsigned char*> loaded;
    loaded.reserve(static_cast<std::size_t>(count));
    std::int32_t lastId = 0;
    TcxBufferedReadStream buffered(stream);
    try {
        for (int i = 0; i < count; ++i) {
            std::int32_t id = 0;
            // The list was reserved for count entries, so push_back does not have to allocate and
            // cannot lose a buffer just read.
            loaded.push_back(ReadRecordFast(columns, buffered, pool, id));
            lastId = std::max(lastId, id);
        }
        buffered.Release();
    } catch (...) {
        // The storage still has its old records here. Only what the new buffers refer to needs
        // releasing; their memory goes with the local pool.
        for (unsigned char* buffer : loaded)
            if (buffer) referring.Release(buffer);
        throw;
    }

    // Fields the stream does not carry keep their values, and every record
    // its flags; the rest of the old records goes.
    std::vector<const TcxValueDef*> kept;
    for (const TcxValueDef* def : defs_->List())
        if (!def->InStream() && def->HasSlot()) kept.push_back(def);
    for (std::size_t i = 0; i < records_.buffers.size(); ++i) {
        unsigned char* old = records_.buffers[i];
        if (!old) continue;
        unsigned char* fresh = i < loaded.size() ? loaded[i] : nullptr;
        if (fresh) {
            // A fresh buffer's flags are 0: it is written only when the old
            // record had any (saving a cache miss per record).
            if (old[0]) fresh[0] = old[0];
            for (const TcxValueDef* def : kept) {
                const auto at = static_cast<std::size_t>(def->ValueOffset());
                const auto size = static_cast<std::size_t>(def->SlotSize());
                std::memcpy(fresh + at, old + at, size);
                std::memset(old + at, 0, size);
            }
        }
        referring.Release(old);
    }
    if (loaded.empty() && !records_.buffers.empty()) nextRecordId_ = 1;
    // The columns hold values of the old records at the old count, so they go before the list is
    // replaced.
    DropOrderColumns();
    records_.buffers = std::move(loaded);
    records_.pool = std::move(pool);
    // lastId is the highest ID read, not the last one: IDs 7, 3 and 5 with the counter at 4 set it
    // to 8.
    if (keepRecordIds_ && lastId >= nextRecordId_) nextRecordId_ = lastId + 1;
}

}  // namespace data
