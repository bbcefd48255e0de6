// Value types: how one kind of field value lives in a record buffer (its
// size, its variant and text, its order, its stream form). A type is a
// stateless class with one instance, referred to by a pointer to that
// instance (TcxValueTypeClass); fourteen concrete types and the registry
// that finds them by name.
//
// A value area is the bytes of one field in a record buffer; it is not
// aligned, so every access copies. A String or WideString area and a text
// slot (the display text kept beside a value) hold the 32-bit handle of a
// text block (text_blocks.h); Variant and Object areas hold a pointer. 0
// means absent.
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/rtl/object.h"
#include "platform/rtl/variant.h"
#include "ui/data/values/text_blocks.h"

namespace platform {
class TStream;
}

namespace data {

class TcxBufferedReadStream;
class TcxBufferedWriteStream;
class TcxValueType;
using TcxValueTypeClass = const TcxValueType*;

inline constexpr int cxReferenceSize = sizeof(void*);
inline constexpr int cxTextReferenceSize = sizeof(TcxTextHandle);
inline constexpr int cxTextSlotSize = sizeof(TcxTextHandle);
// A text block's count byte that says a 32-bit count follows.
inline constexpr unsigned char cxLongTextMark = 255;

// The text block a String or WideString area or a text slot refers to;
// null when absent.
inline const void* cxTextBlockIn(const void* area) {
    TcxTextHandle handle;
    std::memcpy(&handle, area, sizeof handle);
    return cxTextBlockAt(handle);
}

class TcxValueType : public platform::Derive<TcxValueType, platform::TObject> {
public:
    // By default CompareRaw of the resolved references.
    virtual int CompareStored(const void* a, const void* b) const;
    virtual void ReleaseStored(void* area) const;
    virtual void ReleaseText(void* slot) const;
    virtual int StoredSize() const;
    virtual platform::Variant StoredToVariant(const void* area) const;
    // StoredToVariant into a variant that may keep its buffers.
    virtual void StoredToVariantInto(const void* area, platform::Variant& value) const;
    // The variant's text; empty when it has none.
    virtual std::string StoredToText(const void* area) const;
    virtual std::string TextOf(const void* slot) const;
    // StoredToText(area) == text and TextOf(slot) == text, answered in
    // place where the type can: a type that overrides one of the pair
    // overrides its question too.
    virtual bool StoredTextIs(const void* area, std::string_view text) const;
    virtual bool TextIs(const void* slot, std::string_view text) const;
    // `text` made StoredToText(area) and TextOf(slot), written into the room
    // it has where the type can; false when it was that text already.
    virtual bool StoredTextInto(const void* area, std::string& text) const;
    virtual bool TextInto(const void* slot, std::string& text) const;
    // By default one value in the variant stream form, stored by
    // VariantToStored; a value the type cannot hold raises EReadError.
    virtual void LoadStored(void* area, platform::TStream& stream) const;
    // UTF-16 on a stream whose content is Unicode, else single-byte.
    virtual void LoadText(void* slot, platform::TStream& stream) const;
    virtual void VariantToStored(void* area, const platform::Variant& value) const;
    virtual void StoreText(void* slot, const std::string& text) const;
    virtual void SaveStored(const void* area, platform::TStream& stream) const;
    virtual void SaveText(const void* slot, platform::TStream& stream) const;
    // The class name without its leading "Tcx" and its first "ValueType".
    virtual std::string TypeName() const;
    // Takes references that ResolveRaw gave; by default cxVarCompare of
    // their variants.
    virtual int CompareRaw(const void* a, const void* b) const;
    virtual platform::Variant RawToVariant(const void* reference) const;
    // varVariant admits any variant.
    virtual platform::TVarType VariantTypeOf() const;
    // True for null and for a variant converted in place to VariantTypeOf;
    // false, leaving it as it was, when it cannot be converted.
    virtual bool AcceptVariant(platform::Variant& value) const;
    virtual bool IsTextType() const;
    virtual const void* ResolveRaw(const void* reference) const;
};

// Absent values first, then the byte order of the texts. A value's block,
// as a kept text's, holds its byte count in one byte when below
// cxLongTextMark, else that mark and the 32-bit count; then the bytes.
class TcxStringValueType : public platform::Derive<TcxStringValueType, TcxValueType> {
public:
    static TcxValueTypeClass Class();
    // The bytes of a value from its resolved reference (ResolveRaw), in
    // place: valid while the value is unchanged. Inline: filtering and
    // sorting read every record's text through it.
    static std::string_view TextOfReference(const void* reference) {
        if (!reference) return {};
        const auto* block = static_cast<const unsigned char*>(reference);
        if (block[0] != cxLongTextMark) return {reinterpret_cast<const char*>(block) + 1, block[0]};
        std::uint32_t size;
        std::memcpy(&size, block + 1, sizeof size);
        return {reinterpret_cast<const char*>(block) + 5, size};
    }
    int CompareRaw(const void* a, const void* b) const override;
    void ReleaseStored(void* area) const override;
    int StoredSize() const override;
    platform::Variant StoredToVariant(const void* area) const override;
    void StoredToVariantInto(const void* area, platform::Variant& value) const override;
    // The bytes themselves, without a variant between.
    std::string StoredToText(const void* area) const override;
    bool StoredTextIs(const void* area, std::string_view text) const override;
    bool StoredTextInto(const void* area, std::string& text) const override;
    void LoadStored(void* area, platform::TStream& stream) const override;
    void VariantToStored(void* area, const platform::Variant& value) const override;
    void SaveStored(const void* area, platform::TStream& stream) const override;
    platform::TVarType VariantTypeOf() const override;
    bool IsTextType() const override;
    const void* ResolveRaw(const void* reference) const override;
    platform::Variant RawToVariant(const void* reference) const override;
};

// A block of a 32-bit unit count and the UTF-16 units; empty is absent.
class TcxWideStringValueType : public platform::Derive<TcxWideStringValueType, TcxStringValueType> {
public:
    static TcxValueTypeClass Class();
    int CompareRaw(const void* a, const void* b) const override;
    void ReleaseStored(void* area) const override;
    platform::Variant StoredToVariant(const void* area) const override;
    void StoredToVariantInto(const void* area, platform::Variant& value) const override;
    // Its units are made into the text first, through the variant.
    std::string StoredToText(const void* area) const override;
    bool StoredTextIs(const void* area, std::string_view text) const override;
    bool StoredTextInto(const void* area, std::string& text) const override;
    void LoadStored(void* area, platform::TStream& stream) const override;
    void VariantToStored(void* area, const platform::Variant& value) const override;
    void SaveStored(const void* area, platform::TStream& stream) const override;
    platform::TVarType VariantTypeOf() const override;
    platform::Variant RawToVariant(const void* reference) const override;
};

// The fixed-size types below keep the value itself in the area,
// little-endian, which is also their stream form (but for Float, whose
// stream form is 80 bits).
class TcxSmallintValueType : public platform::Derive<TcxSmallintValueType, TcxValueType> {
public:
    static TcxValueTypeClass Class();
    void LoadStored(void* area, platform::TStream& stream) const override;
    void SaveStored(const void* area, platform::TStream& stream) const override;
    int CompareRaw(const void* a, const void* b) const override;
    int StoredSize() const override;
    platform::Variant StoredToVariant(const void* area) const override;
    void VariantToStored(void* area, const platform::Variant& value) const override;
    platform::TVarType VariantTypeOf() const override;
};

class TcxIntegerValueType : public platform::Derive<TcxIntegerValueType, TcxValueType> {
public:
    static TcxValueTypeClass Class();
    void LoadStored(void* area, platform::TStream& stream) const override;
    void SaveStored(const void* area, platform::TStream& stream) const override;
    int CompareStored(const void* a, const void* b) const override;
    int CompareRaw(const void* a, const void* b) const override;
    int StoredSize() const override;
    platform::Variant StoredToVariant(const void* area) const override;
    // The digits written and compared in place, as the variant's text.
    std::string StoredToText(const void* area) const override;
    bool StoredTextIs(const void* area, std::string_view text) const override;
    bool StoredTextInto(const void* area, std::string& text) const override;
    void VariantToStored(void* area, const platform::Variant& value) const override;
    platform::TVarType VariantTypeOf() const override;
};

class TcxWordValueType : public platform::Derive<TcxWordValueType, TcxValueType> {
public:
    static TcxValueTypeClass Class();
    void LoadStored(void* area, platform::TStream& stream) const override;
    void SaveStored(const void* area, platform::TStream& stream) const override;
    int CompareRaw(const void* a, const void* b) const override;
    int StoredSize() const override;
    platform::Variant StoredToVariant(const void* area) const override;
    void VariantToStored(void* area, const platform::Variant& value) const override;
    platform::TVarType VariantTypeOf() const override;
};

class TcxBooleanValueType : public platform::Derive<TcxBooleanValueType, TcxValueType> {
public:
    static TcxValueTypeClass Class();
    void LoadStored(void* area, platform::TStream& stream) const override;
    void SaveStored(const void* area, platform::TStream& stream) const override;
    int CompareRaw(const void* a, const void* b) const override;
    int StoredSize() const override;
    platform::Variant StoredToVariant(const void* area) const override;
    std::string StoredToText(const void* area) const override;
    void VariantToStored(void* area, const platform::Variant& value) const override;
    platform::TVarType VariantTypeOf() const override;
};

// A double in the area, 80 bits in a stream; NaN after every number.
class TcxFloatValueType : public platform::Derive<TcxFloatValueType, TcxValueType> {
public:
    static TcxValueTypeClass Class();
    int CompareRaw(const void* a, const void* b) const override;
    int StoredSize() const override;
    platform::Variant StoredToVariant(const void* area) const override;
    // The double's text, as its variant gives it.
    std::string StoredToText(const void* area) const override;
    void LoadStored(void* area, platform::TStream& stream) const override;
    void VariantToStored(void* area, const platform::Variant& value) const override;
    void SaveStored(const void* area, platform::TStream& stream) const override;
    platform::TVarType VariantTypeOf() const override;
};

class TcxCurrencyValueType : public platform::Derive<TcxCurrencyValueType, TcxValueType> {
public:
    static TcxValueTypeClass Class();
    void LoadStored(void* area, platform::TStream& stream) const override;
    void SaveStored(const void* area, platform::TStream& stream) const override;
    int CompareRaw(const void* a, const void* b) const override;
    int StoredSize() const override;
    platform::Variant StoredToVariant(const void* area) const override;
    void VariantToStored(void* area, const platform::Variant& value) const override;
    platform::TVarType VariantTypeOf() const override;
};

class TcxDateTimeValueType : public platform::Derive<TcxDateTimeValueType, TcxValueType> {
public:
    static TcxValueTypeClass Class();
    void LoadStored(void* area, platform::TStream& stream) const override;
    void SaveStored(const void* area, platform::TStream& stream) const override;
    int CompareRaw(const void* a, const void* b) const override;
    int StoredSize() const override;
    platform::Variant StoredToVariant(const void* area) const override;
    std::string StoredToText(const void* area) const override;
    void VariantToStored(void* area, const platform::Variant& value) const override;
    platform::TVarType VariantTypeOf() const override;
};

class TcxLargeIntValueType : public platform::Derive<TcxLargeIntValueType, TcxValueType> {
public:
    static TcxValueTypeClass Class();
    void LoadStored(void* area, platform::TStream& stream) const override;
    void SaveStored(const void* area, platform::TStream& stream) const override;
    int CompareRaw(const void* a, const void* b) const override;
    int StoredSize() const override;
    platform::Variant StoredToVariant(const void* area) const override;
    void VariantToStored(void* area, const platform::Variant& value) const override;
    platform::TVarType VariantTypeOf() const override;
};

// The 34-byte decimal; streamed as text with "." (read with "." or the
// locale's separator).
class TcxFMTBcdValueType : public platform::Derive<TcxFMTBcdValueType, TcxValueType> {
public:
    static TcxValueTypeClass Class();
    int CompareRaw(const void* a, const void* b) const override;
    int StoredSize() const override;
    platform::Variant StoredToVariant(const void* area) const override;
    std::string StoredToText(const void* area) const override;
    void VariantToStored(void* area, const platform::Variant& value) const override;
    platform::TVarType VariantTypeOf() const override;
};

// The 16-byte SQL time stamp; its variant and stream form are a date.
class TcxSQLTimeStampValueType : public platform::Derive<TcxSQLTimeStampValueType, TcxValueType> {
public:
    static TcxValueTypeClass Class();
    int CompareRaw(const void* a, const void* b) const override;
    int StoredSize() const override;
    platform::Variant StoredToVariant(const void* area) const override;
    void VariantToStored(void* area, const platform::Variant& value) const override;
    platform::TVarType VariantTypeOf() const override;
};

// A reference to a separately allocated variant.
class TcxVariantValueType : public platform::Derive<TcxVariantValueType, TcxValueType> {
public:
    static TcxValueTypeClass Class();
    int CompareRaw(const void* a, const void* b) const override;
    void ReleaseStored(void* area) const override;
    int StoredSize() const override;
    platform::Variant StoredToVariant(const void* area) const override;
    void VariantToStored(void* area, const platform::Variant& value) const override;
    const void* ResolveRaw(const void* reference) const override;
    platform::Variant RawToVariant(const void* reference) const override;
};

// An object the record owns, set only through SetObject; a variant cannot
// name one. Its variant is its address, it orders by address, and it has
// no stream form.
class TcxObjectValueType : public platform::Derive<TcxObjectValueType, TcxIntegerValueType> {
public:
    static TcxValueTypeClass Class();
    int CompareStored(const void* a, const void* b) const override;
    int CompareRaw(const void* a, const void* b) const override;
    void ReleaseStored(void* area) const override;
    int StoredSize() const override;
    platform::Variant StoredToVariant(const void* area) const override;
    // The address's text, through the variant, not an integer's.
    std::string StoredToText(const void* area) const override;
    bool StoredTextIs(const void* area, std::string_view text) const override;
    bool StoredTextInto(const void* area, std::string& text) const override;
    void LoadStored(void* area, platform::TStream& stream) const override;
    void VariantToStored(void* area, const platform::Variant& value) const override;
    void SaveStored(const void* area, platform::TStream& stream) const override;
    platform::TVarType VariantTypeOf() const override;

    static platform::TObject* ObjectOf(const void* area);
    // Frees the object the area held.
    static void SetObject(void* area, std::unique_ptr<platform::TObject> object);
};

// The registry of value type classes, by name.
class TcxValueTypeClassList {
public:
    // Adds a class not yet listed.
    void Register(TcxValueTypeClass type);
    void Unregister(TcxValueTypeClass type);
    // The first class whose TypeName equals `name` exactly, or null.
    TcxValueTypeClass FindByName(const std::string& name) const;
    int Count() const { return static_cast<int>(items_.size()); }
    TcxValueTypeClass Items(int index) const { return items_.at(static_cast<std::size_t>(index)); }

private:
    std::vector<TcxValueTypeClass> items_;
};

// The one list, created on first use.
TcxValueTypeClassList* cxValueTypeClasses();
// The fourteen types in their order; and their removal with the list.
void RegisterValueTypes();
void UnregisterValueTypes();

bool cxIsDateValueType(TcxValueTypeClass type);
// True for the fixed-size types whose values refer to nothing, so that
// releasing one does nothing (the exact classes, not their descendants).
bool cxValueKeptInPlace(TcxValueTypeClass type);

// The blocks a String value or a text slot (single-byte text) and a
// WideString value (UTF-16 units) refer to, moved between an area and a
// single-byte record stream in their stream form: a 32-bit count, then the
// bytes or units. Loading fills an empty area; for a count the stream
// cannot hold it raises EReadError "Stream read error" and leaves the area
// empty.
void cxSaveTextBlock(const void* area, TcxBufferedWriteStream& out);
void cxLoadTextBlock(void* area, TcxBufferedReadStream& in);
void cxSaveWideBlock(const void* area, TcxBufferedWriteStream& out);
void cxLoadWideBlock(void* area, TcxBufferedReadStream& in);

}  // namespace data
