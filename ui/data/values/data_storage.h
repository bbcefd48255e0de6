// The record storage of an unbound data controller: one buffer per record,
// laid out by the value definitions; internal records (indexes -1, -2, ...)
// laid out by the mirrors of the definitions; record IDs; the record
// stream ("DXAFMT", a buffer flag, the ID, then every streamed field).
//
// Record buffer: byte 0 holds flags (bit 0 marks an internal record in
// use); bytes 1-4 the record ID when IDs are kept; then one slot per stored
// definition. A missing buffer counts as null everywhere. Every layout
// change (a definition added or removed, stored or keeping its text
// changed, IDs switched) moves each buffer's values to the new layout;
// removals while the layout is held move them once for the whole batch.
//
// An Integer field that records have been compared on keeps its values in
// an order column beside the buffers as well, so that a sort's comparison
// reads two entries of one array rather than two buffers.
#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/rtl/event.h"
#include "platform/rtl/object.h"
#include "platform/rtl/variant.h"
#include "ui/data/values/record_pool.h"
#include "ui/data/values/value_defs.h"

namespace platform {
class TStream;
}

namespace data {

class TcxBufferedReadStream;
class TcxRecordColumns;

using TcxValueDefCompare = std::function<int(TcxValueDef* a, TcxValueDef* b)>;
using TcxFillRecordCallback = std::function<void(platform::TObject* controller, TcxValueDef* def, int recordIndex,
                                                 TcxValueDefReader* reader, void* extra)>;

class TcxDataStorage : public platform::Derive<TcxDataStorage, platform::TObject> {
public:
    TcxDataStorage();
    ~TcxDataStorage() override;

    virtual void BuildLayout(TcxValueDefs* defs);
    virtual void DefChangedHook(TcxValueDef* def, bool needsResync);
    virtual TcxValueDefs* DefsForRecord(int recordIndex) const;

    TcxValueDefs* ValueDefs() const { return defs_.get(); }
    TcxInternalValueDefs* InternalValueDefs() const { return internalDefs_.get(); }
    int FirstValueOffset() const { return keepRecordIds_ ? 5 : 1; }
    std::int32_t NextRecordId() const { return nextRecordId_; }

    int RecordCount() const { return static_cast<int>(records_.buffers.size()); }
    // Moves on with every change of what the records read: a value or a text
    // stored or loaded, a record added, removed or released, the layout.
    // While it stays, every record reads as it did. (An ID given or read is
    // no change: no value or text reads it.)
    unsigned long long ContentChanges() const { return contentChanges_; }
    // A negative count counts as 0; records are added or removed at the end.
    void SetRecordCount(int count);
    int InternalRecordCount() const { return static_cast<int>(internal_.buffers.size()); }
    int AppendStoredRecord();
    void InsertStoredRecord(int index);
    // A negative index releases that internal record's buffer.
    void DeleteStoredRecord(int index);
    int TakeInternalRecord();
    void DropInternalRecords();
    void DropRecords(bool emptyList);
    void ClearAll(bool keepInternal);
    bool HasBuffer(int recordIndex) const;

    platform::Variant FetchValue(int recordIndex, TcxValueDef* def) const;
    // FetchValue into a variant that keeps its buffers across records.
    void FetchValueInto(int recordIndex, TcxValueDef* def, platform::Variant& value) const;
    void StoreValue(int recordIndex, TcxValueDef* def, const platform::Variant& value);
    std::string FetchText(int recordIndex, TcxValueDef* def) const;
    // FetchText(recordIndex, def) == text, without making the text where
    // the value's type can compare it in place.
    bool TextIs(int recordIndex, TcxValueDef* def, std::string_view text) const;
    // `text` made FetchText(recordIndex, def) in the room it has; false
    // when it was that text already.
    bool FetchTextInto(int recordIndex, TcxValueDef* def, std::string& text) const;
    void StoreDisplayText(int recordIndex, TcxValueDef* def, const std::string& text);
    // The object of an Object field; null when none.
    platform::TObject* FetchObject(int recordIndex, TcxValueDef* def) const;
    // The record owns `object`; null makes the field null.
    void StoreObject(int recordIndex, TcxValueDef* def, std::unique_ptr<platform::TObject> object);
    // For an internal record, the mirror of an ordinary definition (null
    // when it has none).
    TcxValueDef* MapDefForRecord(int recordIndex, TcxValueDef* def) const;
    // Inline for the sorting case, two ordinary records and an integer
    // field: a sort calls it for every pair it looks at. The first such
    // comparison gathers the field's order column, which the storage then
    // keeps up to date.
    int CompareRecordValues(int a, int b, TcxValueDef* def) const {
        const std::uint32_t count = def->OrderCount();
        if (static_cast<std::uint32_t>(a) < count && static_cast<std::uint32_t>(b) < count) {
            const std::int32_t* column = def->OrderValues();
            const std::int32_t x = column[static_cast<std::uint32_t>(a)], y = column[static_cast<std::uint32_t>(b)];
            if (x != INT32_MIN || y != INT32_MIN) return x < y ? -1 : (x > y ? 1 : 0);
        }
        return CompareValuesOf(a, b, def);
    }
    // True when null; otherwise `reference` is the value resolved for
    // CompareRaw and RawToVariant.
    bool CompareInfo(int recordIndex, TcxValueDef* def, const void*& reference) const;

    // In-place reading of an ordinary definition's values for bulk work:
    // the buffers of the ordinary records (null for a record without one)
    // and the offset of the definition's null byte, the value following
    // it. False for a definition without a slot or of the internal records.
    bool ColumnView(const TcxValueDef* def, const std::vector<unsigned char*>*& buffers, int& offset) const {
        if (!def || !def->HasSlot() || def->Owner() != defs_.get()) return false;
        buffers = &records_.buffers;
        offset = def->ValueOffset();
        return true;
    }

    // 0, and nothing written, unless the storage keeps record IDs.
    std::int32_t RecordIdOf(int recordIndex);
    void AssignRecordId(int recordIndex, std::int32_t id);

    bool OnlyStoredValues() const { return onlyStoredValues_; }
    void SetOnlyStoredValues(bool value);
    bool KeepRecordIds() const { return keepRecordIds_; }
    void SetKeepRecordIds(bool value);

    void EnterStreamingOrder(const TcxValueDefCompare& compare);
    void LeaveStreamingOrder();
    bool InStreamingOrder() const { return streamingOrder_ != nullptr; }
    const std::vector<TcxValueDef*>* StreamingOrder() const { return streamingOrder_.get(); }
    virtual void LoadStarting() {}
    virtual void LoadFinished() {}

    void FillRecord(int recordIndex, TcxValueDefReader& reader);
    void FillRecordVia(int recordIndex, void* extra, const TcxFillRecordCallback& callback,
                       platform::TObject* controller, TcxValueDefReader* reader);

    void SaveRecord(int recordIndex, platform::TStream& stream);
    // Records 0 to count - 1, as SaveRecord writes each in turn.
    void SaveRecords(platform::TStream& stream, int count);
    // Reads the whole record before it replaces the old one: a damaged
    // stream raises a stream error and leaves the record as it was. IDs
    // below 1 or of 2^31-1 are refused ("Invalid stream format").
    void LoadRecord(int recordIndex, platform::TStream& stream);
    // Reads `count` records into buffers of their own and only when every
    // one was read puts them in place of the records (as LoadRecord does
    // for each); records beyond `count` go. A damaged stream raises and
    // leaves every record as it was.
    void LoadRecords(platform::TStream& stream, int count);

    // Raised when the internal records have been cleared.
    platform::TNotifyEvent OnClearInternalRecords;

    // The buffer of a record, or null; for tests and the controller stream.
    const unsigned char* RecordBuffer(int recordIndex) const;

    // A definition's layout as it was, for moving values to a new one.
    // The type and size are kept: a definition removed while the layout
    // is held is gone by the time the records are moved.
    struct SlotLayout {
        const TcxValueDef* def;
        TcxValueTypeClass type;
        int size;
        int offset;
        bool stored;
        bool text;
    };
    struct LayoutSnapshot {
        int start = 0;
        std::vector<SlotLayout> slots;
    };
    LayoutSnapshot CaptureLayout(const TcxValueDefs* defs) const;
    // Lays `defs` out again and moves every buffer of its list from the
    // captured layout; values of definitions no longer in the list, or no
    // longer stored, are released.
    void ApplyLayout(TcxValueDefs* defs, const LayoutSnapshot& before);
    bool Destroying() const { return destroying_; }

    // While the layout is held (nested), removing a definition only frees
    // its values: the records keep their layout, and the other
    // definitions their places, until the last release lays them out once
    // for the whole batch. Adding a definition or changing a slot lays out
    // at once. The data controller holds the layout for its updates.
    void HoldLayout() { ++layoutHolds_; }
    void ReleaseLayout();
    bool LayoutHeld() const { return layoutHolds_ > 0; }
    // Lays out the records now if removals are waiting for it.
    void FlushLayout();
    // Called by a definition list around taking `def` out of its list.
    void DefRemoving(TcxValueDefs* defs, TcxValueDef* def);
    void DefRemoved(TcxValueDefs* defs);

private:
    struct RecordList {
        std::vector<unsigned char*> buffers;
        TcxRecordPool pool;
    };
    RecordList& ListOf(const TcxValueDefs* defs);
    unsigned char* BufferAt(int recordIndex) const;
    unsigned char*& BufferRef(int recordIndex);
    unsigned char* EnsureBuffer(int recordIndex);
    void ReleaseBuffer(RecordList& list, TcxValueDefs* defs, unsigned char*& buffer);
    // Frees what the buffer's values and texts refer to.
    void ReleaseValues(const TcxValueDefs* defs, unsigned char* buffer);
    class ReferringSlots;
    // The ordinary records' slots that refer to other memory, found again
    // only when the fields change.
    const ReferringSlots& RecordReferringSlots();
    void GiveId(unsigned char* buffer);
    void CheckIndex(int recordIndex) const;
    // A record read from a stream: null for a nil record.
    unsigned char* ReadRecordBuffer(int recordIndex, platform::TStream& stream, TcxRecordPool& pool, std::int32_t& id);
    // The record mark, then for a record with a buffer its ID and its
    // fields (`readFields`) into a buffer of `pool`, released again when
    // reading fails; null for a nil record.
    template <class ReadByte, class ReadInteger, class ReadFields>
    unsigned char* ReadMarked(const TcxValueDefs* defs, TcxRecordPool& pool, std::int32_t& id, ReadByte readByte,
                              ReadInteger readInteger, ReadFields readFields);
    // An ordinary record read through the resolved columns into a buffer
    // of `pool`; a Unicode record goes through ReadRecordBuffer.
    unsigned char* ReadRecordFast(const TcxRecordColumns& columns, TcxBufferedReadStream& in, TcxRecordPool& pool,
                                  std::int32_t& id);
    // Puts a record read from a stream in place of the record's buffer.
    void PlaceLoaded(int recordIndex, unsigned char* loaded, std::int32_t id);
    // The definitions of a record in stream order.
    const std::vector<TcxValueDef*>& StreamedDefs(int recordIndex) const;
    // The ordinary records' stream columns, resolved again only when the
    // streamed definitions have changed since the last record.
    const TcxRecordColumns& StreamColumns();
    // Whether every ordinary field with a slot is in the stream, found
    // again only when the fields change.
    bool EverySlotStreamed();
    // What a record stream's class says of it, asked for every record and
    // kept for the class of the last stream.
    struct StreamClass {
        const platform::TClassInfo* type = nullptr;
        bool inMemory = false;
        // A TdxStream, which may carry Unicode content.
        bool dxStream = false;
    };
    const StreamClass& ClassOf(const platform::TStream& stream);
    // CompareRecordValues for every other case.
    int CompareValuesOf(int a, int b, TcxValueDef* def) const;
    // The order columns of the ordinary definitions follow their records:
    // a record inserted (null) or deleted, a record's values changed, every
    // column dropped when all the records change at once.
    void InsertOrderEntries(int recordIndex);
    void EraseOrderEntries(int recordIndex);
    void RefreshOrderEntries(int recordIndex);
    void RefreshOrderEntry(int recordIndex, TcxValueDef* def);
    void DropOrderColumns();

    std::int32_t nextRecordId_ = 1;
    unsigned long long contentChanges_ = 0;
    std::unique_ptr<TcxInternalValueDefs> internalDefs_;
    std::unique_ptr<TcxValueDefs> defs_;
    RecordList internal_;
    RecordList records_;
    bool destroying_ = false;
    std::unique_ptr<std::vector<TcxValueDef*>> streamingOrder_;
    // Counts the changes of the streaming order.
    unsigned long long orderChanges_ = 0;
    std::unique_ptr<TcxRecordColumns> streamColumns_;
    // The definitions' and the order's changes streamColumns_ was resolved
    // at.
    unsigned long long streamColumnsChanges_ = 0;
    std::unique_ptr<ReferringSlots> referringSlots_;
    unsigned long long referringSlotsChanges_ = 0;
    bool everySlotStreamed_ = false;
    // One more than the changes everySlotStreamed_ was found at; 0 before.
    unsigned long long everySlotStreamedChanges_ = 0;
    StreamClass lastStreamClass_;
    bool onlyStoredValues_ = false;
    bool keepRecordIds_ = false;
    int layoutHolds_ = 0;
    // The layout before the first removal not yet laid out, per list.
    std::unique_ptr<LayoutSnapshot> pendingLayout_;
    std::unique_ptr<LayoutSnapshot> pendingInternalLayout_;
    // The slots of ordinary definitions removed since then that refer to
    // other memory: the records still hold them.
    std::vector<SlotLayout> removedSlots_;
    std::unique_ptr<LayoutSnapshot>& PendingOf(const TcxValueDefs* defs) {
        return defs == internalDefs_.get() ? pendingInternalLayout_ : pendingLayout_;
    }
};

}  // namespace data
