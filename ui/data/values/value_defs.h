// Value definitions: one per field of a record storage, each with its value
// type, laid out as a slot of the record buffer (a null byte, the value
// area and, when the field keeps its display text, a text slot); the
// mirrors that lay out the internal records; the lists of both; and the
// reader a storage fills a record from.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/rtl/object.h"
#include "platform/rtl/variant.h"
#include "ui/data/values/value_types.h"

namespace platform {
class TStream;
}

namespace data {

class TcxDataStorage;
class TcxValueDefs;

// How record comparisons order a definition's values without a call: as
// plain 32-bit integers for a stored Integer field of the ordinary records
// (set by Layout).
enum class TcxInlineOrder : unsigned char { None, Int32 };

class TcxValueDef : public platform::Derive<TcxValueDef, platform::TObject> {
public:
    TcxValueDef(TcxValueDefs* owner, TcxValueTypeClass typeClass);
    ~TcxValueDef() override;
    // Leaves the owner (whose records lose the slot) while still whole.
    void BeforeDestruction() override;

    virtual platform::TObject* GetLink() const;
    // The link as set, without the mirror's redirection.
    platform::TObject* OwnLink() const { return link_; }
    // Has a slot: IsStored, or the storage keeps every value.
    virtual bool Stored() const;
    virtual void SetLink(platform::TObject* link);
    // Copies the stored test's result and the kept-text setting.
    virtual void AssignDef(const TcxValueDef& source);

    bool KeepsTextSlot() const { return Stored() && keepsText_; }
    TcxValueDefs* Owner() const { return owner_; }
    TcxValueTypeClass TypeClass() const { return typeClass_; }
    bool IsStored() const { return isStored_; }
    // Changes the layout of every record; values are kept.
    void SetIsStored(bool value);
    bool KeepsText() const { return keepsText_; }
    void SetKeepsText(bool value);
    bool InStream() const { return inStream_; }
    void SetInStream(bool value);
    int ValueOffset() const { return valueOffset_; }
    int ValueSize() const { return valueSize_; }
    int SlotSize() const { return slotSize_; }
    int TextOffset() const { return valueOffset_ + 1 + valueSize_; }
    // Whether the current layout gives the definition a slot, and a text
    // slot in it (what Stored and KeepsTextSlot answered when it was laid
    // out).
    bool HasSlot() const { return slotSize_ > 0; }
    bool HasTextSlot() const { return slotSize_ > 1 + valueSize_; }
    // Its text is what the records hold, as they hold it: a kept text or a
    // string. A text made from a number or a date follows the format
    // settings besides.
    bool TextHeldAsIs() const { return HasTextSlot() || typeClass_->IsTextType(); }

    void Layout(int& offset);
    static bool IsNullAt(const unsigned char* nullByte) { return *nullByte == 0; }
    void MarkNull(unsigned char* buffer, bool isNull) const;
    // The value is converted before the slot changes: a failed conversion
    // leaves the old value.
    void AssignValue(unsigned char* buffer, const platform::Variant& value) const;
    platform::Variant ValueOf(const unsigned char* buffer) const;
    void ValueInto(const unsigned char* buffer, platform::Variant& value) const;
    std::string TextIn(const unsigned char* buffer) const;
    // TextIn(buffer) == text, compared in place where the type can.
    bool TextInIs(const unsigned char* buffer, std::string_view text) const;
    // `text` made TextIn(buffer) in the room it has; false when it was so.
    bool TextInto(const unsigned char* buffer, std::string& text) const;
    void AssignText(unsigned char* buffer, const std::string& text) const;
    int CompareIn(const unsigned char* a, const unsigned char* b) const;
    int CompareNullable(bool aIsNull, bool bIsNull, const void* a, const void* b) const;
    void Release(unsigned char* buffer) const;
    void WriteTo(const unsigned char* buffer, platform::TStream& stream) const;
    void ReadFrom(unsigned char* buffer, platform::TStream& stream) const;
    void WriteTextTo(const unsigned char* buffer, platform::TStream& stream) const;
    void ReadTextFrom(unsigned char* buffer, platform::TStream& stream) const;
    bool NeedsConversion() const { return typeClass_->IsTextType(); }
    TcxInlineOrder InlineOrder() const { return inlineOrder_; }
    // An Int32-order definition's values in the ordinary records' order,
    // kept by the storage once its records have been compared on the
    // definition, so that a comparison reads two entries of one array. A
    // null (or a record without a buffer) is held as INT32_MIN, which sorts
    // first as a null does: only two INT32_MIN entries need the records to
    // tell them apart. OrderCount() is 0 while the column is not kept; laying
    // the definition out drops it.
    const std::int32_t* OrderValues() const { return orderColumn_.data(); }
    std::uint32_t OrderCount() const { return orderCount_; }

private:
    friend class TcxValueDefs;
    friend class TcxDataStorage;
    // Sets a flag that decides the slot, moving the records to the new
    // layout.
    void ChangeLayout(bool& flag, bool value, bool needsResync);
    TcxValueDefs* owner_;
    TcxValueTypeClass typeClass_;
    TcxInlineOrder inlineOrder_;
    platform::TObject* link_ = nullptr;
    bool isStored_ = true;
    bool keepsText_ = false;
    bool inStream_ = true;
    int valueOffset_ = 0;
    int valueSize_ = 0;
    int slotSize_ = 0;
    std::vector<std::int32_t> orderColumn_;
    std::uint32_t orderCount_ = 0;
    void OrderColumnResized() { orderCount_ = static_cast<std::uint32_t>(orderColumn_.size()); }
    void DropOrderColumn();
};

// A record's text of a definition as the storage held it at one time (its
// count of changes): the same mark later means the same text. An empty one
// (no definition) stands for a text that must be read again.
struct TcxStoredTextMark {
    const TcxValueDef* def = nullptr;
    unsigned long long changes = 0;
    int record = -1;
};

// The mirror of an ordinary definition in the internal records' layout.
class TcxInternalValueDef : public platform::Derive<TcxInternalValueDef, TcxValueDef> {
public:
    using Derive::Derive;
    // The ordinary definition's link.
    platform::TObject* GetLink() const override;
    bool Stored() const override { return true; }
    TcxValueDef* Mirrored() const;
};

class TcxValueDefs : public platform::Derive<TcxValueDefs, platform::TObject> {
public:
    explicit TcxValueDefs(TcxDataStorage* storage);
    ~TcxValueDefs() override;

    virtual void DefChanged(TcxValueDef* def, bool needsResync);
    virtual TcxValueDef* NewDef(TcxValueTypeClass typeClass);
    virtual void Arrange(int startOffset);

    TcxValueDef* AddDef(TcxValueTypeClass typeClass, bool stored, platform::TObject* link, bool keepsText);
    // Takes the definition out (the records lose its slot); the caller
    // frees it.
    void RemoveDef(TcxValueDef* def);
    // Frees the definitions from the last to the first.
    void ClearDefs();
    int Count() const;
    // In the storage's streaming order while it has one.
    TcxValueDef* Items(int index) const;
    int StoredCount() const;
    int IndexOf(const TcxValueDef* def) const;
    TcxDataStorage* Storage() const { return storage_; }
    int RecordStart() const { return recordStart_; }
    int RecordBytes() const { return recordBytes_; }
    // The definitions in list order.
    const std::vector<TcxValueDef*>& List() const { return items_; }
    // Counts the changes to what a record stream of the list holds:
    // definitions added, removed, laid out, taken in or out of the stream.
    unsigned long long StreamChanges() const { return streamChanges_; }

private:
    friend class TcxValueDef;
    TcxDataStorage* storage_;
    std::vector<TcxValueDef*> items_;
    unsigned long long streamChanges_ = 0;
    int recordStart_ = 0;
    int recordBytes_ = 0;
};

class TcxInternalValueDefs : public platform::Derive<TcxInternalValueDefs, TcxValueDefs> {
public:
    using Derive::Derive;
    TcxValueDef* NewDef(TcxValueTypeClass typeClass) override;
    // The mirror of `def` (searching from the last), or null.
    TcxValueDef* FindByLink(const TcxValueDef* def) const;
    void RemoveByLink(const TcxValueDef* def);
};

// Where FillRecord takes a record's values from.
class TcxValueDefReader : public platform::Derive<TcxValueDefReader, platform::TObject> {
public:
    virtual std::string GetDisplayText(TcxValueDef* def);
    virtual platform::Variant GetValue(TcxValueDef* def);
    virtual bool IsInternal(TcxValueDef* def);
};

}  // namespace data
