// Value definitions, their mirrors and their lists.
#include "ui/data/values/value_defs.h"

#include <algorithm>
#include <cstring>

#include "platform/rtl/streams.h"
#include "ui/data/values/data_storage.h"
#include "ui/data/values/variant_stream.h"

namespace data {

// Lays fields out as slots in a raw record buffer and moves values, texts and stream data in and
// out of them through each field's value type. A list walks its definitions in order, each slot
// starting where the previous one ended, and offsets are good only until the next layout. With a
// storage, a slot change follows a fixed order: settle a held layout, capture the old one, change,
// apply. The storage's ordinary list also keeps an internal list in step, with a mirror linked to
// each definition.
TcxValueDef::TcxValueDef(TcxValueDefs* owner, TcxValueTypeClass typeClass)
    : owner_(owner), typeClass_(typeClass), inlineOrder_(TcxInlineOrder::None) {}

// Does nothing once BeforeDestruction has cleared owner_.
TcxValueDef::~TcxValueDef() {
    if (owner_) owner_->RemoveDef(this);
}

// RemoveDef hands the definition to the storage's hooks, so it runs while virtual calls such as
// Stored still reach the derived class; in the base destructor a mirror would answer as a plain
// definition.
void TcxValueDef::BeforeDestruction() {
    if (owner_) owner_->RemoveDef(this);
    owner_ = nullptr;
}

platform::TObject* TcxValueDef::GetLink() const { return link_; }

// An unset flag costs the slot only in a storage that keeps stored values alone; without a list or
// a storage the answer is true.
bool TcxValueDef::Stored() const {
    const TcxDataStorage* storage = owner_ ? owner_->Storage() : nullptr;
    return isStored_ || !storage || !storage->OnlyStoredValues();
}

void TcxValueDef::SetLink(platform::TObject* link) { link_ = link; }

// Copies the answer of Stored, not the flag: a source with isStored_ false in a storage that keeps
// every value is copied as true.
void TcxValueDef::AssignDef(const TcxValueDef& source) {
    SetIsStored(source.Stored());
    SetKeepsText(source.keepsText_);
}

void TcxValueDef::ChangeLayout(bool& flag, bool value, bool needsResync) {
    if (flag == value) return;
    // A definition that is not in the list has no slot in the records, so its flag can change with
    // nothing to move.
    TcxDataStorage* storage = owner_ && owner_->IndexOf(this) >= 0 ? owner_->Storage() : nullptr;
    if (!storage) {
        flag = value;
        return;
    }
    storage->FlushLayout();
    // The snapshot must be taken while the flag still has its old value, because Layout reads the
    // flag to size the slot.
    const TcxDataStorage::LayoutSnapshot before = storage->CaptureLayout(owner_);
    flag = value;
    storage->ApplyLayout(owner_, before);
    owner_->DefChanged(this, needsResync);
}

void TcxValueDef::SetIsStored(bool value) { ChangeLayout(isStored_, value, false); }

void TcxValueDef::SetKeepsText(bool value) { ChangeLayout(keepsText_, value, true); }

// Layout does not read this flag, so no record moves; only the count of stream changes goes up.
void TcxValueDef::SetInStream(bool value) {
    if (inStream_ == value) return;
    inStream_ = value;
    if (owner_) ++owner_->streamChanges_;
}

// Places the slot at `offset` and moves `offset` past it. An Integer at 10 has its null byte at 10
// and its value at 11 to 14, so the next slot starts at 15, or cxTextSlotSize later with a kept
// text. A definition that is not stored takes no room. Values are therefore unaligned.
void TcxValueDef::Layout(int& offset) {
    if (owner_) ++owner_->streamChanges_;
    valueSize_ = typeClass_->StoredSize();
    valueOffset_ = offset;
    if (Stored()) {
        slotSize_ = 1 + valueSize_ + (keepsText_ ? cxTextSlotSize : 0);
        offset += slotSize_;
    } else {
        slotSize_ = 0;
    }
    const TcxDataStorage* storage = owner_ ? owner_->Storage() : nullptr;
    const bool ordinary = storage && owner_ == storage->ValueDefs();
    inlineOrder_ = ordinary && slotSize_ > 0 && typeClass_ == TcxIntegerValueType::Class() ? TcxInlineOrder::Int32
                                                                                          : TcxInlineOrder::None;
    // Laid out anew, the records may have lost the values.
    DropOrderColumn();
}

// Swapping with an empty vector gives the memory back, which clear() need not do; the count must
// follow, as readers go by it.
void TcxValueDef::DropOrderColumn() {
    std::vector<std::int32_t>().swap(orderColumn_);
    OrderColumnResized();
}

// A null byte of 0 means null, so a zeroed slot reads as null. When a value becomes null, the type
// first lets go of what the area owns, then the area is zeroed so that no stale handle or pointer
// is released twice.
void TcxValueDef::MarkNull(unsigned char* buffer, bool isNull) const {
    unsigned char* nullByte = buffer + valueOffset_;
    if (isNull && !IsNullAt(nullByte)) {
        typeClass_->ReleaseStored(nullByte + 1);
        std::memset(nullByte + 1, 0, static_cast<std::size_t>(valueSize_));
    }
    *nullByte = isNull ? 0 : 1;
}

void TcxValueDef::AssignValue(unsigned char* buffer, const platform::Variant& value) const {
    if (value.IsNull()) {
        MarkNull(buffer, true);
        return;
    }
    typeClass_->VariantToStored(buffer + valueOffset_ + 1, value);
    // Set last, so that a null slot stays null when the conversion throws.
    buffer[valueOffset_] = 1;
}

platform::Variant TcxValueDef::ValueOf(const unsigned char* buffer) const {
    platform::Variant value;
    ValueInto(buffer, value);
    return value;
}

void TcxValueDef::ValueInto(const unsigned char* buffer, platform::Variant& value) const {
    if (IsNullAt(buffer + valueOffset_))
        value = platform::Variant::Null();
    else
        typeClass_->StoredToVariantInto(buffer + valueOffset_ + 1, value);
}

// A kept text is used even when the value is null. TextInIs and TextInto choose in the same order,
// so the three must change together.
std::string TcxValueDef::TextIn(const unsigned char* buffer) const {
    if (HasTextSlot()) return typeClass_->TextOf(buffer + TextOffset());
    if (IsNullAt(buffer + valueOffset_)) return {};
    return typeClass_->StoredToText(buffer + valueOffset_ + 1);
}

bool TcxValueDef::TextInIs(const unsigned char* buffer, std::string_view text) const {
    if (HasTextSlot()) return typeClass_->TextIs(buffer + TextOffset(), text);
    if (IsNullAt(buffer + valueOffset_)) return text.empty();
    return typeClass_->StoredTextIs(buffer + valueOffset_ + 1, text);
}

bool TcxValueDef::TextInto(const unsigned char* buffer, std::string& text) const {
    if (HasTextSlot()) return typeClass_->TextInto(buffer + TextOffset(), text);
    if (!IsNullAt(buffer + valueOffset_)) return typeClass_->StoredTextInto(buffer + valueOffset_ + 1, text);
    const bool had = !text.empty();
    text.clear();
    return had;
}

void TcxValueDef::AssignText(unsigned char* buffer, const std::string& text) const {
    if (HasTextSlot()) typeClass_->StoreText(buffer + TextOffset(), text);
}

// Two nulls are equal and a null sorts before every value; the order column's INT32_MIN for a null
// relies on this rule.
int TcxValueDef::CompareIn(const unsigned char* a, const unsigned char* b) const {
    const bool aNull = IsNullAt(a + valueOffset_), bNull = IsNullAt(b + valueOffset_);
    if (aNull || bNull) return aNull == bNull ? 0 : (aNull ? -1 : 1);
    return typeClass_->CompareStored(a + valueOffset_ + 1, b + valueOffset_ + 1);
}

int TcxValueDef::CompareNullable(bool aIsNull, bool bIsNull, const void* a, const void* b) const {
    if (aIsNull || bIsNull) return aIsNull == bIsNull ? 0 : (aIsNull ? -1 : 1);
    return typeClass_->CompareRaw(a, b);
}

// Without a slot, valueOffset_ may point at the next definition's bytes, so nothing may be
// touched. The kept text is released apart from the value, since it can be there while the value
// is null.
void TcxValueDef::Release(unsigned char* buffer) const {
    if (!HasSlot()) return;
    if (!IsNullAt(buffer + valueOffset_)) MarkNull(buffer, true);
    if (HasTextSlot()) typeClass_->ReleaseText(buffer + TextOffset());
}

// The stream's byte has the opposite sense to the slot's: 1 means null, 0 means that a value
// follows.
void TcxValueDef::WriteTo(const unsigned char* buffer, platform::TStream& stream) const {
    if (IsNullAt(buffer + valueOffset_)) {
        cxWriteByte(stream, 1);
        return;
    }
    cxWriteByte(stream, 0);
    typeClass_->SaveStored(buffer + valueOffset_ + 1, stream);
}

void TcxValueDef::ReadFrom(unsigned char* buffer, platform::TStream& stream) const {
    if (cxReadByte(stream) != 0) {
        MarkNull(buffer, true);
        return;
    }
    typeClass_->LoadStored(buffer + valueOffset_ + 1, stream);
    buffer[valueOffset_] = 1;
}

// Writes nothing at all without a text slot, so the reader's layout must have the same text slots
// or the stream falls out of step.
void TcxValueDef::WriteTextTo(const unsigned char* buffer, platform::TStream& stream) const {
    if (HasTextSlot()) typeClass_->SaveText(buffer + TextOffset(), stream);
}

void TcxValueDef::ReadTextFrom(unsigned char* buffer, platform::TStream& stream) const {
    if (HasTextSlot()) typeClass_->LoadText(buffer + TextOffset(), stream);
}

// ---------------------------------------------------------------------------

platform::TObject* TcxInternalValueDef::GetLink() const {
    const TcxValueDef* mirrored = Mirrored();
    return mirrored ? mirrored->GetLink() : nullptr;
}

// Uses OwnLink because GetLink comes back here and would recurse.
TcxValueDef* TcxInternalValueDef::Mirrored() const { return dynamic_cast<TcxValueDef*>(OwnLink()); }

// ---------------------------------------------------------------------------

TcxValueDefs::TcxValueDefs(TcxDataStorage* storage) : storage_(storage) {
    if (storage_) storage_->BuildLayout(this);
}

TcxValueDefs::~TcxValueDefs() { ClearDefs(); }

void TcxValueDefs::DefChanged(TcxValueDef* def, bool needsResync) {
    if (storage_) storage_->DefChangedHook(def, needsResync);
}

TcxValueDef* TcxValueDefs::NewDef(TcxValueTypeClass typeClass) { return new TcxValueDef(this, typeClass); }

// The total includes the start: from 8, slots of 5 and 9 bytes give recordBytes_ 22.
void TcxValueDefs::Arrange(int startOffset) {
    recordStart_ = startOffset;
    int offset = startOffset;
    for (TcxValueDef* def : items_) def->Layout(offset);
    recordBytes_ = offset;
}

TcxValueDef* TcxValueDefs::AddDef(TcxValueTypeClass typeClass, bool stored, platform::TObject* link, bool keepsText) {
    // A held layout is laid out first: the new definition takes its slot
    // in records already laid out without the removed ones.
    if (storage_) storage_->FlushLayout();
    TcxValueDef* def = NewDef(typeClass);
    def->isStored_ = stored;
    def->link_ = link;
    def->keepsText_ = keepsText;
    // Gives the definition its sizes before it joins the list; offset 0 is provisional.
    int size = 0;
    def->Layout(size);
    if (!storage_) {
        items_.push_back(def);
        ++streamChanges_;
        Arrange(recordStart_);
        return def;
    }
    try {
        // The mirror is stored whatever `stored` says. The internal list is not the ordinary one,
        // so this call goes one level deep.
        if (this == storage_->ValueDefs()) storage_->InternalValueDefs()->AddDef(typeClass, true, def, keepsText);
        const TcxDataStorage::LayoutSnapshot before = storage_->CaptureLayout(this);
        items_.push_back(def);
        ++streamChanges_;
        storage_->ApplyLayout(this, before);
    } catch (...) {
        // Undoes a partial addition: a mirror never added is ignored, and freeing `def` takes it
        // out of items_ if it got there.
        if (this == storage_->ValueDefs()) storage_->InternalValueDefs()->RemoveByLink(def);
        platform::TObject::Free(def);
        throw;
    }
    return def;
}

void TcxValueDefs::RemoveDef(TcxValueDef* def) {
    const auto at = std::find(items_.begin(), items_.end(), def);
    if (at == items_.end()) return;
    if (!storage_ || storage_->Destroying()) {
        items_.erase(at);
        ++streamChanges_;
        Arrange(recordStart_);
        return;
    }
    if (this == storage_->ValueDefs()) storage_->InternalValueDefs()->RemoveByLink(def);
    // This hook needs the definition still listed, and DefRemoved needs it gone.
    storage_->DefRemoving(this, def);
    items_.erase(std::find(items_.begin(), items_.end(), def));
    ++streamChanges_;
    storage_->DefRemoved(this);
}

void TcxValueDefs::ClearDefs() {
    while (!items_.empty()) {
        TcxValueDef* last = items_.back();
        RemoveDef(last);
        last->owner_ = nullptr;
        platform::TObject::Free(last);
    }
}

// While the storage streams, Count and Items follow the streaming order but IndexOf keeps to list
// order, so its result is then no index for Items.
int TcxValueDefs::Count() const {
    if (storage_ && this == storage_->ValueDefs() && storage_->InStreamingOrder())
        return static_cast<int>(storage_->StreamingOrder()->size());
    return static_cast<int>(items_.size());
}

TcxValueDef* TcxValueDefs::Items(int index) const {
    if (storage_ && this == storage_->ValueDefs() && storage_->InStreamingOrder())
        return storage_->StreamingOrder()->at(static_cast<std::size_t>(index));
    return items_.at(static_cast<std::size_t>(index));
}

int TcxValueDefs::StoredCount() const {
    return static_cast<int>(std::count_if(items_.begin(), items_.end(), [](TcxValueDef* d) { return d->Stored(); }));
}

int TcxValueDefs::IndexOf(const TcxValueDef* def) const {
    const auto at = std::find(items_.begin(), items_.end(), def);
    return at == items_.end() ? -1 : static_cast<int>(at - items_.begin());
}

// ---------------------------------------------------------------------------

TcxValueDef* TcxInternalValueDefs::NewDef(TcxValueTypeClass typeClass) {
    return new TcxInternalValueDef(this, typeClass);
}

TcxValueDef* TcxInternalValueDefs::FindByLink(const TcxValueDef* def) const {
    const std::vector<TcxValueDef*>& items = List();
    for (auto it = items.rbegin(); it != items.rend(); ++it)
        if ((*it)->OwnLink() == def) return *it;
    return nullptr;
}

// Freeing the mirror also takes it out of this list, through its BeforeDestruction.
void TcxInternalValueDefs::RemoveByLink(const TcxValueDef* def) {
    if (TcxValueDef* mirror = FindByLink(def)) platform::TObject::Free(mirror);
}

// ---------------------------------------------------------------------------

std::string TcxValueDefReader::GetDisplayText(TcxValueDef*) { return {}; }
platform::Variant TcxValueDefReader::GetValue(TcxValueDef*) { return platform::Variant::Null(); }
bool TcxValueDefReader::IsInternal(TcxValueDef*) { return false; }

}  // namespace data
