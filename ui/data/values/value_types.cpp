// The value types and their registry.
#include "ui/data/values/value_types.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string_view>

#include "platform/base/codepage.h"
#include "platform/rtl/bcd.h"
#include "platform/rtl/numtext.h"
#include "platform/rtl/streams.h"
#include "ui/data/values/buffered_stream.h"
#include "ui/data/values/data_strings.h"
#include "ui/data/values/data_utils.h"
#include "ui/data/values/text_blocks.h"
#include "ui/data/values/variant_stream.h"
#include "ui/data/values/variants.h"
#include "ui/foundation/core/dx_stream.h"

namespace data {

using platform::Variant;

namespace {

// Gives each kind of value its own way to lie in an unaligned area of a record: numbers and dates
// in place, texts as a 4-byte handle to a counted block, variants and objects as an owned pointer.
// The stored functions start from the area, the raw ones from what ResolveRaw makes of it. A type
// is one shared instance, told apart by its address. Assigning drops what the area held before, so
// an area must start out zeroed. The registry finds types by name, and the functions at the end
// move blocks through buffered streams.
template <class T>
T Load(const void* area) {
    T value;
    std::memcpy(&value, area, sizeof value);
    return value;
}

// Copies bytes instead of writing through a cast pointer: an area follows a one-byte null marker
// and can start at an odd address.
template <class T>
void Store(void* area, T value) {
    std::memcpy(area, &value, sizeof value);
}

void* PointerAt(const void* area) { return Load<void*>(area); }
void SetPointer(void* area, void* pointer) { Store<void*>(area, pointer); }

TcxTextHandle HandleAt(const void* area) { return Load<TcxTextHandle>(area); }
void SetHandle(void* area, TcxTextHandle handle) { Store<TcxTextHandle>(area, handle); }
// Null for handle 0. The pointer is good only until the block is freed, which any new assignment
// to the area does.
const void* BlockAt(const void* area) { return cxTextBlockAt(HandleAt(area)); }

// Text blocks (see TextOfReference): the bytes of a text of `size` bytes
// in a new block, after its count.
unsigned char* NewTextBlock(std::size_t size, TcxTextHandle& handle) {
    // The count takes one byte below cxLongTextMark, and otherwise the mark and 32 bits. A text of
    // 5 bytes takes a block of 6 with the text at block + 1; an empty text still takes a block of
    // one byte. DropTextBlock works out the size by the same test, so the two must change
    // together.
    const bool shortText = size < cxLongTextMark;
    unsigned char* block;
    handle = cxAllocateTextBlock((shortText ? 1 : 5) + size, block);
    if (shortText) {
        block[0] = static_cast<unsigned char>(size);
        return block + 1;
    }
    block[0] = cxLongTextMark;
    Store<std::uint32_t>(block + 1, static_cast<std::uint32_t>(size));
    return block + 5;
}

TcxTextHandle NewTextBlock(std::string_view text) {
    TcxTextHandle handle;
    unsigned char* bytes = NewTextBlock(text.size(), handle);
    if (!text.empty()) std::memcpy(bytes, text.data(), text.size());
    return handle;
}

std::string_view TextOfBlock(const void* block) { return TcxStringValueType::TextOfReference(block); }

void DropTextBlock(TcxTextHandle handle) {
    if (!handle) return;
    // The block's own count is the only record of its size, so it is read back before the block
    // goes: 5 bytes of text give back 6.
    const std::size_t size = TextOfBlock(cxTextBlockAt(handle)).size();
    cxFreeTextBlock(handle, (size < cxLongTextMark ? 1 : 5) + size);
}

// A UTF-16 block: a 32-bit unit count, then the units.
unsigned char* NewWideBlock(std::size_t count, TcxTextHandle& handle) {
    unsigned char* block;
    // Three units take 4 + 2 * 3 = 10 bytes; DropWideBlock gives back the same sum.
    handle = cxAllocateTextBlock(4 + 2 * count, block);
    Store<std::uint32_t>(block, static_cast<std::uint32_t>(count));
    return block + 4;
}

TcxTextHandle NewWideBlock(const std::u16string& text) {
    TcxTextHandle handle;
    std::memcpy(NewWideBlock(text.size(), handle), text.data(), 2 * text.size());
    return handle;
}

std::u16string WideOfBlock(const void* block) {
    if (!block) return {};
    // The units are copied out because the block has no alignment and cannot be read in place as
    // char16_t.
    std::u16string text(Load<std::uint32_t>(block), u'\0');
    std::memcpy(text.data(), static_cast<const char*>(block) + 4, 2 * text.size());
    return text;
}

void DropWideBlock(TcxTextHandle handle) {
    if (handle) cxFreeTextBlock(handle, 4 + 2 * std::size_t{Load<std::uint32_t>(cxTextBlockAt(handle))});
}

// Zeroing the handle makes a second release do nothing and lets the area be assigned again.
void FreeTextBlock(void* area) {
    DropTextBlock(HandleAt(area));
    SetHandle(area, 0);
}

// Asked for every string in a record stream: the class chain is cheaper
// to walk than a cast through the hierarchy.
bool UnicodeStream(platform::TStream& stream) {
    // The class test must come first, as the static_cast is valid only after it. A stream of
    // another class counts as single-byte.
    return stream.InheritsFrom(foundation::TdxStream::StaticClass()) &&
           static_cast<foundation::TdxStream&>(stream).UnicodeContent();
}

// Compares instead of subtracting, which could overflow for 32-bit and 64-bit values.
template <class T>
int Order(T a, T b) {
    return a < b ? -1 : (a > b ? 1 : 0);
}

// A NaN compares false with every number, so plain Order would call it equal to all of them and
// break sorting. Here NaNs are equal to one another and come after every number: (NaN, 1.0) gives
// 1 and (1.0, NaN) gives -1.
int FloatOrder(double a, double b) {
    const bool na = std::isnan(a), nb = std::isnan(b);
    if (na || nb) return na == nb ? 0 : (na ? 1 : -1);
    return Order(a, b);
}

// Reads into a local first, so the area keeps its old bytes when ReadBuffer throws.
template <class T>
void LoadRaw(void* area, platform::TStream& stream) {
    unsigned char bytes[sizeof(T)];
    stream.ReadBuffer(bytes, sizeof bytes);
    std::memcpy(area, bytes, sizeof bytes);
}

// Writes the area's bytes as they lie, in the machine's byte order; LoadRaw of the same type takes
// them back.
template <class T>
void SaveRaw(const void* area, platform::TStream& stream) {
    stream.WriteBuffer(area, sizeof(T));
}

// Tries a decimal point without thousand separators first, so that 1.5 reads the same under any
// format settings. Only a text that fails this way is tried with the current settings, where a
// decimal comma may be right.
bool ParseDecimal(const std::string& text, platform::TBcd& out) {
    platform::TFormatSettings dot = platform::DefaultFormatSettings();
    dot.DecimalSeparator = '.';
    dot.ThousandSeparator.clear();
    return platform::TryStrToBcd(text, out, dot) || platform::TryStrToBcd(text, out);
}

}  // namespace

// ---------------------------------------------------------------------------

int TcxValueType::CompareStored(const void* a, const void* b) const { return CompareRaw(ResolveRaw(a), ResolveRaw(b)); }
void TcxValueType::ReleaseStored(void*) const {}
void TcxValueType::ReleaseText(void* slot) const { FreeTextBlock(slot); }
int TcxValueType::StoredSize() const { return 0; }
Variant TcxValueType::StoredToVariant(const void*) const { return Variant::Null(); }
void TcxValueType::StoredToVariantInto(const void* area, Variant& value) const { value = StoredToVariant(area); }

std::string TcxValueType::StoredToText(const void* area) const {
    // A value with no text form shows as empty instead of failing the caller. Other exceptions
    // still pass through.
    try {
        return platform::VarToStr(StoredToVariant(area));
    } catch (const platform::EVariantError&) {
        return {};
    }
}

std::string TcxValueType::TextOf(const void* slot) const { return std::string(TextOfBlock(BlockAt(slot))); }

bool TcxValueType::StoredTextIs(const void* area, std::string_view text) const { return StoredToText(area) == text; }

bool TcxValueType::TextIs(const void* slot, std::string_view text) const { return TextOfBlock(BlockAt(slot)) == text; }

namespace {

// Leaves an equal text alone and otherwise assigns into the room the string already has. The
// result is what StoredTextInto and TextInto report: true when the text changed.
bool AssignChanged(std::string& text, std::string_view now) {
    if (text == now) return false;
    text.assign(now);
    return true;
}

}  // namespace

bool TcxValueType::StoredTextInto(const void* area, std::string& text) const {
    // The temporary string lives until the call returns, so the view made from it stays valid for
    // the comparison and the copy.
    return AssignChanged(text, StoredToText(area));
}

bool TcxValueType::TextInto(const void* slot, std::string& text) const {
    return AssignChanged(text, TextOfBlock(BlockAt(slot)));
}

void TcxValueType::LoadStored(void* area, platform::TStream& stream) const {
    // Takes back what SaveStored writes with cxWriteVariant; a type that overrides one of the two
    // has to override the other to match.
    const Variant value = cxReadVariant(stream);
    // A value the type cannot hold is a damaged stream.
    try {
        VariantToStored(area, value);
    } catch (const platform::EVariantError&) {
        RaiseReadError();
    } catch (const platform::EConvertError&) {
        RaiseReadError();
    }
}

void TcxValueType::LoadText(void* slot, platform::TStream& stream) const {
    if (UnicodeStream(stream)) {
        // The stream holds UTF-16 here while the block keeps UTF-8.
        StoreText(slot, platform::Utf16ToUtf8(cxReadWideString(stream)));
        return;
    }
    // Single-byte text goes from the stream straight into its block.
    const std::int32_t length = cxReadInteger(stream);
    // A damaged count is refused before memory is asked for: a negative one would become huge as a
    // size_t, and one past the end would reserve room for bytes that cannot come.
    if (length < 0 || length > cxBytesLeft(stream)) RaiseReadError();
    TcxTextHandle handle;
    unsigned char* bytes = NewTextBlock(static_cast<std::size_t>(length), handle);
    try {
        stream.ReadBuffer(bytes, length);
    } catch (...) {
        // NewTextBlock has already written the count, so the half-filled block can be given back
        // by its size. The slot still refers to its old text.
        DropTextBlock(handle);
        throw;
    }
    // The old block goes only once the new one is complete.
    DropTextBlock(HandleAt(slot));
    SetHandle(slot, handle);
}

void TcxValueType::VariantToStored(void*, const Variant&) const {}

void TcxValueType::StoreText(void* slot, const std::string& text) const {
    // The new block is made before the old one is dropped, so a failed allocation leaves the slot
    // with its old text.
    const TcxTextHandle handle = NewTextBlock(text);
    DropTextBlock(HandleAt(slot));
    SetHandle(slot, handle);
}

void TcxValueType::SaveStored(const void* area, platform::TStream& stream) const {
    cxWriteVariant(stream, StoredToVariant(area));
}

void TcxValueType::SaveText(const void* slot, platform::TStream& stream) const {
    const std::string_view text = TextOfBlock(BlockAt(slot));
    if (UnicodeStream(stream)) {
        cxWriteWideString(stream, platform::Utf8ToUtf16(text));
        return;
    }
    // The single-byte form, its 32-bit count and the bytes, reaches the
    // stream in one write when short.
    unsigned char form[4 + cxLongTextMark];
    if (text.size() < cxLongTextMark) {
        // A text of 3 bytes goes out as 7: the count in four bytes, then the text. This must stay
        // the form that LoadText reads with cxReadInteger.
        Store<std::uint32_t>(form, static_cast<std::uint32_t>(text.size()));
        if (!text.empty()) std::memcpy(form + 4, text.data(), text.size());
        stream.WriteBuffer(form, 4 + static_cast<std::int64_t>(text.size()));
        return;
    }
    cxWriteInteger(stream, static_cast<std::int32_t>(text.size()));
    stream.WriteBuffer(text.data(), static_cast<std::int64_t>(text.size()));
}

// Drops the prefix and the first ValueType: TcxWideStringValueType gives WideString,
// TcxFMTBcdValueType gives FMTBcd. FindByName matches this result, so renaming a class changes the
// name it is found by.
std::string TcxValueType::TypeName() const {
    std::string name = ClassName();
    if (name.compare(0, 3, "Tcx") == 0) name.erase(0, 3);
    const std::size_t at = name.find("ValueType");
    if (at != std::string::npos) name.erase(at, 9);
    return name;
}

// The general way makes two variants for each comparison; types that can compare what they hold
// override it.
int TcxValueType::CompareRaw(const void* a, const void* b) const { return cxVarCompare(RawToVariant(a), RawToVariant(b)); }
Variant TcxValueType::RawToVariant(const void* reference) const { return StoredToVariant(reference); }
platform::TVarType TcxValueType::VariantTypeOf() const { return platform::varVariant; }

// Converts `value` in place to the type's own variant type. Null passes as it is, and so does
// anything for a type that takes any variant. On false `value` is unchanged, since the assignment
// is reached only after the conversion succeeds.
bool TcxValueType::AcceptVariant(Variant& value) const {
    if (value.IsNull() || VariantTypeOf() == platform::varVariant) return true;
    try {
        value = value.AsType(VariantTypeOf());
        return true;
    } catch (const platform::EVariantError&) {
        return false;
    } catch (const platform::EConvertError&) {
        return false;
    }
}

bool TcxValueType::IsTextType() const { return false; }
// By default the area itself is the raw reference; types that keep a handle or a pointer in it
// override this to follow it.
const void* TcxValueType::ResolveRaw(const void* reference) const { return reference; }

// ---------------------------------------------------------------------------

TcxValueTypeClass TcxStringValueType::Class() {
    // Made on first use. Types are told apart by comparing this address, so there must be no
    // second instance.
    static const TcxStringValueType instance;
    return &instance;
}

// Takes blocks, not areas. An absent text sorts before every present one, even an empty one,
// although StoredTextIs treats absent and empty as equal. Present texts are ordered by byte value,
// with no regard to case or language.
int TcxStringValueType::CompareRaw(const void* a, const void* b) const {
    if (!a || !b) return a ? 1 : (b ? -1 : 0);
    const int r = TextOfBlock(a).compare(TextOfBlock(b));
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

void TcxStringValueType::ReleaseStored(void* area) const { FreeTextBlock(area); }
int TcxStringValueType::StoredSize() const { return cxTextReferenceSize; }
Variant TcxStringValueType::StoredToVariant(const void* area) const { return RawToVariant(BlockAt(area)); }

void TcxStringValueType::StoredToVariantInto(const void* area, Variant& value) const {
    if (const void* reference = BlockAt(area))
        value.SetString(TextOfBlock(reference));
    else
        value = Variant::Null();
}

std::string TcxStringValueType::StoredToText(const void* area) const { return std::string(TextOfBlock(BlockAt(area))); }

// An absent text reads as the empty one, as its null variant does.
bool TcxStringValueType::StoredTextIs(const void* area, std::string_view text) const {
    return TextOfBlock(BlockAt(area)) == text;
}

bool TcxStringValueType::StoredTextInto(const void* area, std::string& text) const {
    return AssignChanged(text, TextOfBlock(BlockAt(area)));
}

Variant TcxStringValueType::RawToVariant(const void* reference) const {
    // No block is Null, while a block with count 0 is an empty string.
    if (!reference) return Variant::Null();
    return Variant(std::string(TextOfBlock(reference)));
}

// String values use the same block and the same stream form as kept display texts, so the text
// functions serve both. A change to either form changes both.
void TcxStringValueType::LoadStored(void* area, platform::TStream& stream) const { LoadText(area, stream); }
void TcxStringValueType::VariantToStored(void* area, const Variant& value) const { StoreText(area, value.ToString()); }
void TcxStringValueType::SaveStored(const void* area, platform::TStream& stream) const { SaveText(area, stream); }
platform::TVarType TcxStringValueType::VariantTypeOf() const { return platform::varString; }
bool TcxStringValueType::IsTextType() const { return true; }
// The area holds a handle; CompareRaw and RawToVariant want the block behind it, or null.
const void* TcxStringValueType::ResolveRaw(const void* reference) const { return BlockAt(reference); }
// ---------------------------------------------------------------------------

TcxValueTypeClass TcxWideStringValueType::Class() {
    static const TcxWideStringValueType instance;
    return &instance;
}

// Works on copies and takes no block as the empty text, so the two are equal here, unlike in the
// string type. The order is by UTF-16 unit, not by character: one above U+FFFF starts with a unit
// from D800 on and so sorts before U+E000.
int TcxWideStringValueType::CompareRaw(const void* a, const void* b) const {
    const int r = WideOfBlock(a).compare(WideOfBlock(b));
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

void TcxWideStringValueType::ReleaseStored(void* area) const {
    // The count here is 32 bits of units, so the block must be dropped as a wide one;
    // DropTextBlock would work out a wrong size.
    DropWideBlock(HandleAt(area));
    SetHandle(area, 0);
}
Variant TcxWideStringValueType::StoredToVariant(const void* area) const { return RawToVariant(BlockAt(area)); }
void TcxWideStringValueType::StoredToVariantInto(const void* area, Variant& value) const {
    value = StoredToVariant(area);
}

// This and the next two go the general way through a variant, because code that views a block as
// UTF-8 text would misread the unit count and the UTF-16 behind it.
std::string TcxWideStringValueType::StoredToText(const void* area) const { return TcxValueType::StoredToText(area); }

bool TcxWideStringValueType::StoredTextIs(const void* area, std::string_view text) const {
    return TcxValueType::StoredTextIs(area, text);
}
bool TcxWideStringValueType::StoredTextInto(const void* area, std::string& text) const {
    return TcxValueType::StoredTextInto(area, text);
}

Variant TcxWideStringValueType::RawToVariant(const void* reference) const {
    // A count of 0 reads as Null too, the same as no block.
    if (!reference || Load<std::uint32_t>(reference) == 0) return Variant::Null();
    return Variant(WideOfBlock(reference));
}

void TcxWideStringValueType::LoadStored(void* area, platform::TStream& stream) const {
    VariantToStored(area, Variant(cxReadWideString(stream)));
}

void TcxWideStringValueType::VariantToStored(void* area, const Variant& value) const {
    const std::u16string text = value.ToWideString();
    // An empty text is kept as handle 0, where the string type makes a one-byte block, so it comes
    // back as Null and not as an empty string.
    const TcxTextHandle handle = text.empty() ? 0 : NewWideBlock(text);
    // Dropped only after the new block exists, so that a failed conversion or allocation leaves
    // the old text in place.
    DropWideBlock(HandleAt(area));
    SetHandle(area, handle);
}

void TcxWideStringValueType::SaveStored(const void* area, platform::TStream& stream) const {
    // An absent text is written as an empty one, and reading that gives handle 0 again.
    cxWriteWideString(stream, WideOfBlock(BlockAt(area)));
}

platform::TVarType TcxWideStringValueType::VariantTypeOf() const { return platform::varOleStr; }

// ---------------------------------------------------------------------------

TcxValueTypeClass TcxSmallintValueType::Class() {
    static const TcxSmallintValueType instance;
    return &instance;
}
void TcxSmallintValueType::LoadStored(void* area, platform::TStream& stream) const { LoadRaw<std::int16_t>(area, stream); }
void TcxSmallintValueType::SaveStored(const void* area, platform::TStream& stream) const { SaveRaw<std::int16_t>(area, stream); }
int TcxSmallintValueType::CompareRaw(const void* a, const void* b) const {
    // Both sides widen to int, so the difference cannot overflow: -32768 - 32767 is -65535.
    // Callers may rely on the sign only, not on -1 or 1.
    return Load<std::int16_t>(a) - Load<std::int16_t>(b);
}
int TcxSmallintValueType::StoredSize() const { return 2; }
Variant TcxSmallintValueType::StoredToVariant(const void* area) const { return Variant(static_cast<short>(Load<std::int16_t>(area))); }
void TcxSmallintValueType::VariantToStored(void* area, const Variant& value) const {
    Store<std::int16_t>(area, static_cast<std::int16_t>(value.ToInt64()));
}
platform::TVarType TcxSmallintValueType::VariantTypeOf() const { return platform::varSmallint; }

// ---------------------------------------------------------------------------

TcxValueTypeClass TcxIntegerValueType::Class() {
    static const TcxIntegerValueType instance;
    return &instance;
}
void TcxIntegerValueType::LoadStored(void* area, platform::TStream& stream) const { LoadRaw<std::int32_t>(area, stream); }
void TcxIntegerValueType::SaveStored(const void* area, platform::TStream& stream) const { SaveRaw<std::int32_t>(area, stream); }
// Gives what the base's path through ResolveRaw and CompareRaw would, without the two extra
// virtual steps. It must stay plain signed order, because TcxInlineOrder::Int32 lets record
// comparisons order the same values without calling it.
int TcxIntegerValueType::CompareStored(const void* a, const void* b) const {
    return Order(Load<std::int32_t>(a), Load<std::int32_t>(b));
}
int TcxIntegerValueType::CompareRaw(const void* a, const void* b) const {
    return Order(Load<std::int32_t>(a), Load<std::int32_t>(b));
}
int TcxIntegerValueType::StoredSize() const { return 4; }
Variant TcxIntegerValueType::StoredToVariant(const void* area) const { return Variant(static_cast<int>(Load<std::int32_t>(area))); }
void TcxIntegerValueType::VariantToStored(void* area, const Variant& value) const {
    Store<std::int32_t>(area, static_cast<std::int32_t>(value.ToInt64()));
}
std::string TcxIntegerValueType::StoredToText(const void* area) const { return platform::IntToStr(Load<std::int32_t>(area)); }
bool TcxIntegerValueType::StoredTextIs(const void* area, std::string_view text) const {
    // The longest value, -2147483648, has 11 characters, so to_chars always has room. It writes no
    // terminator, hence the length taken from the returned end.
    char digits[12];
    const auto end = std::to_chars(digits, digits + sizeof digits, Load<std::int32_t>(area)).ptr;
    return text == std::string_view(digits, static_cast<std::size_t>(end - digits));
}
// Formats on the stack, so no string is made when the text has not changed. The digits must match
// what StoredToText gives, since callers treat the two as one text.
bool TcxIntegerValueType::StoredTextInto(const void* area, std::string& text) const {
    char digits[12];
    const auto end = std::to_chars(digits, digits + sizeof digits, Load<std::int32_t>(area)).ptr;
    return AssignChanged(text, std::string_view(digits, static_cast<std::size_t>(end - digits)));
}
platform::TVarType TcxIntegerValueType::VariantTypeOf() const { return platform::varInteger; }

// ---------------------------------------------------------------------------

TcxValueTypeClass TcxWordValueType::Class() {
    static const TcxWordValueType instance;
    return &instance;
}
void TcxWordValueType::LoadStored(void* area, platform::TStream& stream) const { LoadRaw<std::uint16_t>(area, stream); }
void TcxWordValueType::SaveStored(const void* area, platform::TStream& stream) const { SaveRaw<std::uint16_t>(area, stream); }
int TcxWordValueType::CompareRaw(const void* a, const void* b) const {
    // Widened to int as for Smallint: 0 - 65535 is -65535, with no wrap-around.
    return Load<std::uint16_t>(a) - Load<std::uint16_t>(b);
}
int TcxWordValueType::StoredSize() const { return 2; }
Variant TcxWordValueType::StoredToVariant(const void* area) const {
    return Variant(static_cast<unsigned short>(Load<std::uint16_t>(area)));
}
void TcxWordValueType::VariantToStored(void* area, const Variant& value) const {
    Store<std::uint16_t>(area, static_cast<std::uint16_t>(value.ToInt64()));
}
platform::TVarType TcxWordValueType::VariantTypeOf() const { return platform::varWord; }

// ---------------------------------------------------------------------------

TcxValueTypeClass TcxBooleanValueType::Class() {
    static const TcxBooleanValueType instance;
    return &instance;
}
void TcxBooleanValueType::LoadStored(void* area, platform::TStream& stream) const {
    // Any non-zero byte is true; the area keeps 0 or 1.
    Store<std::uint8_t>(area, cxReadByte(stream) != 0);
}
void TcxBooleanValueType::SaveStored(const void* area, platform::TStream& stream) const { SaveRaw<std::uint8_t>(area, stream); }
int TcxBooleanValueType::CompareRaw(const void* a, const void* b) const {
    // The area holds 0 or 1, so false sorts before true: 0 - 1 is -1.
    return Load<std::uint8_t>(a) - Load<std::uint8_t>(b);
}
int TcxBooleanValueType::StoredSize() const { return 1; }
Variant TcxBooleanValueType::StoredToVariant(const void* area) const { return Variant(Load<std::uint8_t>(area) != 0); }
std::string TcxBooleanValueType::StoredToText(const void* area) const {
    return platform::BoolToStr(Load<std::uint8_t>(area) != 0, true);
}
void TcxBooleanValueType::VariantToStored(void* area, const Variant& value) const {
    Store<std::uint8_t>(area, value.ToBoolean() ? 1 : 0);
}
platform::TVarType TcxBooleanValueType::VariantTypeOf() const { return platform::varBoolean; }

// ---------------------------------------------------------------------------

TcxValueTypeClass TcxFloatValueType::Class() {
    static const TcxFloatValueType instance;
    return &instance;
}
int TcxFloatValueType::CompareRaw(const void* a, const void* b) const {
    // FloatOrder gives a NaN a fixed place after the numbers, which sorting needs.
    return FloatOrder(Load<double>(a), Load<double>(b));
}
int TcxFloatValueType::StoredSize() const { return 8; }
Variant TcxFloatValueType::StoredToVariant(const void* area) const { return Variant(Load<double>(area)); }
std::string TcxFloatValueType::StoredToText(const void* area) const { return platform::FloatToStr(Load<double>(area)); }
// The stream form is the one cxWriteExtended produces, not the 8 bytes of the area, so this and
// SaveStored must change together. The date type, also a double, does write its raw bytes.
void TcxFloatValueType::LoadStored(void* area, platform::TStream& stream) const {
    Store<double>(area, cxReadExtended(stream));
}
void TcxFloatValueType::VariantToStored(void* area, const Variant& value) const { Store<double>(area, value.ToDouble()); }
void TcxFloatValueType::SaveStored(const void* area, platform::TStream& stream) const {
    cxWriteExtended(stream, Load<double>(area));
}
platform::TVarType TcxFloatValueType::VariantTypeOf() const { return platform::varDouble; }

// ---------------------------------------------------------------------------

TcxValueTypeClass TcxCurrencyValueType::Class() {
    static const TcxCurrencyValueType instance;
    return &instance;
}
void TcxCurrencyValueType::LoadStored(void* area, platform::TStream& stream) const { LoadRaw<std::int64_t>(area, stream); }
void TcxCurrencyValueType::SaveStored(const void* area, platform::TStream& stream) const { SaveRaw<std::int64_t>(area, stream); }
// The area holds the scaled 64-bit integer of a currency value, in ten-thousandths: 1.5 is 15000.
// All values share the scale, so integer order is value order.
int TcxCurrencyValueType::CompareRaw(const void* a, const void* b) const {
    return Order(Load<std::int64_t>(a), Load<std::int64_t>(b));
}
int TcxCurrencyValueType::StoredSize() const { return 8; }
Variant TcxCurrencyValueType::StoredToVariant(const void* area) const { return Variant::FromCurrency(Load<std::int64_t>(area)); }
void TcxCurrencyValueType::VariantToStored(void* area, const Variant& value) const {
    Store<std::int64_t>(area, value.ToCurrency());
}
platform::TVarType TcxCurrencyValueType::VariantTypeOf() const { return platform::varCurrency; }

// ---------------------------------------------------------------------------

TcxValueTypeClass TcxDateTimeValueType::Class() {
    static const TcxDateTimeValueType instance;
    return &instance;
}
void TcxDateTimeValueType::LoadStored(void* area, platform::TStream& stream) const { LoadRaw<double>(area, stream); }
void TcxDateTimeValueType::SaveStored(const void* area, platform::TStream& stream) const { SaveRaw<double>(area, stream); }
int TcxDateTimeValueType::CompareRaw(const void* a, const void* b) const {
    return FloatOrder(Load<double>(a), Load<double>(b));
}
int TcxDateTimeValueType::StoredSize() const { return 8; }
Variant TcxDateTimeValueType::StoredToVariant(const void* area) const { return Variant::FromDate(Load<double>(area)); }
std::string TcxDateTimeValueType::StoredToText(const void* area) const {
    const double value = Load<double>(area);
    // A number outside the date range has no date text, so it is shown as a plain number and the
    // date conversion is not tried.
    if (!cxDateTimeInRange(value)) return platform::FloatToStr(value);
    return StoredToVariant(area).ToString();
}
void TcxDateTimeValueType::VariantToStored(void* area, const Variant& value) const { Store<double>(area, value.ToDate()); }
platform::TVarType TcxDateTimeValueType::VariantTypeOf() const { return platform::varDate; }

// ---------------------------------------------------------------------------

TcxValueTypeClass TcxLargeIntValueType::Class() {
    static const TcxLargeIntValueType instance;
    return &instance;
}
void TcxLargeIntValueType::LoadStored(void* area, platform::TStream& stream) const { LoadRaw<std::int64_t>(area, stream); }
void TcxLargeIntValueType::SaveStored(const void* area, platform::TStream& stream) const { SaveRaw<std::int64_t>(area, stream); }
int TcxLargeIntValueType::CompareRaw(const void* a, const void* b) const {
    return Order(Load<std::int64_t>(a), Load<std::int64_t>(b));
}
int TcxLargeIntValueType::StoredSize() const { return 8; }
Variant TcxLargeIntValueType::StoredToVariant(const void* area) const {
    return Variant(static_cast<long long>(Load<std::int64_t>(area)));
}
void TcxLargeIntValueType::VariantToStored(void* area, const Variant& value) const {
    Store<std::int64_t>(area, value.ToInt64());
}
platform::TVarType TcxLargeIntValueType::VariantTypeOf() const { return platform::varInt64; }

// ---------------------------------------------------------------------------

TcxValueTypeClass TcxFMTBcdValueType::Class() {
    static const TcxFMTBcdValueType instance;
    return &instance;
}
int TcxFMTBcdValueType::CompareRaw(const void* a, const void* b) const {
    // Both values are copied out of their areas first, as a TBcd there may be unaligned.
    return platform::BcdCompare(Load<platform::TBcd>(a), Load<platform::TBcd>(b));
}
int TcxFMTBcdValueType::StoredSize() const { return sizeof(platform::TBcd); }
Variant TcxFMTBcdValueType::StoredToVariant(const void* area) const {
    return platform::VarFMTBcdCreate(Load<platform::TBcd>(area));
}
std::string TcxFMTBcdValueType::StoredToText(const void* area) const {
    return platform::BcdToStr(Load<platform::TBcd>(area));
}
void TcxFMTBcdValueType::VariantToStored(void* area, const Variant& value) const {
    // Filled as a local and stored at the end, so a value that does not convert leaves the area as
    // it was. Strings go through ParseDecimal, which accepts a decimal point under any format
    // settings.
    platform::TBcd bcd;
    if (value.IsStr()) {
        if (!ParseDecimal(value.ToString(), bcd))
            throw platform::EVariantTypeCastError("'" + value.ToString() + "' is not a valid BCD value");
    } else {
        bcd = platform::VarToBcd(value);
    }
    Store(area, bcd);
}
platform::TVarType TcxFMTBcdValueType::VariantTypeOf() const { return platform::varFMTBcd; }

// ---------------------------------------------------------------------------

TcxValueTypeClass TcxSQLTimeStampValueType::Class() {
    static const TcxSQLTimeStampValueType instance;
    return &instance;
}
// Goes from the largest unit to the smallest, and the first field that differs decides: for 31
// January against 1 February of one year the months differ, 1 < 2, so the result is -1 and the
// days are not looked at.
int TcxSQLTimeStampValueType::CompareRaw(const void* a, const void* b) const {
    const auto x = Load<platform::TSQLTimeStamp>(a), y = Load<platform::TSQLTimeStamp>(b);
    if (x.Year != y.Year) return Order(x.Year, y.Year);
    if (x.Month != y.Month) return Order(x.Month, y.Month);
    if (x.Day != y.Day) return Order(x.Day, y.Day);
    if (x.Hour != y.Hour) return Order(x.Hour, y.Hour);
    if (x.Minute != y.Minute) return Order(x.Minute, y.Minute);
    if (x.Second != y.Second) return Order(x.Second, y.Second);
    return Order(x.Fractions, y.Fractions);
}
int TcxSQLTimeStampValueType::StoredSize() const { return sizeof(platform::TSQLTimeStamp); }
Variant TcxSQLTimeStampValueType::StoredToVariant(const void* area) const {
    const Variant stamp = Variant::FromSQLTimeStamp(Load<platform::TSQLTimeStamp>(area));
    // Given out as a date where the stamp converts to one, and as the stamp itself otherwise, so
    // callers must be ready for either variant type.
    try {
        return Variant::FromDate(stamp.ToDate());
    } catch (const platform::EVariantError&) {
        return stamp;
    }
}
void TcxSQLTimeStampValueType::VariantToStored(void* area, const Variant& value) const {
    // The type is tested first, so a value that is already a stamp skips the range check. Others
    // must lie in the date range, and a refused one throws before the area is written.
    if (value.VarType() != platform::varSQLTimeStamp && !cxDateTimeInRange(value.ToDate()))
        throw platform::EVariantOverflowError("Arithmetic overflow");
    Store(area, value.ToSQLTimeStamp());
}
platform::TVarType TcxSQLTimeStampValueType::VariantTypeOf() const { return platform::varSQLTimeStamp; }

// ---------------------------------------------------------------------------

TcxValueTypeClass TcxVariantValueType::Class() {
    static const TcxVariantValueType instance;
    return &instance;
}
int TcxVariantValueType::CompareRaw(const void* a, const void* b) const {
    // An area without a variant sorts before one that has any; cxVarCompare only sees two present
    // values.
    if (!a || !b) return a ? 1 : (b ? -1 : 0);
    return cxVarCompare(*static_cast<const Variant*>(a), *static_cast<const Variant*>(b));
}
void TcxVariantValueType::ReleaseStored(void* area) const {
    // The area owns the variant. The pointer must be cleared along with it, because
    // VariantToStored writes into whatever it still finds there.
    delete static_cast<Variant*>(PointerAt(area));
    SetPointer(area, nullptr);
}
int TcxVariantValueType::StoredSize() const { return cxReferenceSize; }
Variant TcxVariantValueType::StoredToVariant(const void* area) const { return RawToVariant(PointerAt(area)); }
Variant TcxVariantValueType::RawToVariant(const void* reference) const {
    return reference ? *static_cast<const Variant*>(reference) : Variant::Null();
}
void TcxVariantValueType::VariantToStored(void* area, const Variant& value) const {
    // Assigns into the variant already held and so saves an allocation. A zeroed area reads as a
    // null pointer, and the first assignment then makes the variant.
    if (auto* held = static_cast<Variant*>(PointerAt(area))) {
        *held = value;
    } else {
        SetPointer(area, new Variant(value));
    }
}
// CompareRaw and RawToVariant expect the Variant itself, so the owned pointer is followed here and
// may be null.
const void* TcxVariantValueType::ResolveRaw(const void* reference) const { return PointerAt(reference); }

// ---------------------------------------------------------------------------

TcxValueTypeClass TcxObjectValueType::Class() {
    static const TcxObjectValueType instance;
    return &instance;
}
// Leaves out ResolveRaw because CompareRaw takes the areas here and reads the pointers itself. The
// order is that of addresses: it tells the same object from another but can differ between runs.
int TcxObjectValueType::CompareStored(const void* a, const void* b) const { return CompareRaw(a, b); }
int TcxObjectValueType::CompareRaw(const void* a, const void* b) const {
    return Order(reinterpret_cast<std::uintptr_t>(PointerAt(a)), reinterpret_cast<std::uintptr_t>(PointerAt(b)));
}
void TcxObjectValueType::ReleaseStored(void* area) const { SetObject(area, nullptr); }
int TcxObjectValueType::StoredSize() const { return cxReferenceSize; }
Variant TcxObjectValueType::StoredToVariant(const void* area) const {
    void* object = PointerAt(area);
    if (!object) return Variant::Null();
    // The variant carries the address as a number and does not keep the object alive.
    return Variant(static_cast<long long>(reinterpret_cast<std::intptr_t>(object)));
}
// An object has no stream form and no conversion from a variant: loading takes no bytes, saving
// writes none, and the two must stay matched. SetObject is what puts an object in an area.
void TcxObjectValueType::LoadStored(void*, platform::TStream&) const {}
void TcxObjectValueType::VariantToStored(void*, const Variant&) const {}
void TcxObjectValueType::SaveStored(const void*, platform::TStream&) const {}
std::string TcxObjectValueType::StoredToText(const void* area) const { return TcxValueType::StoredToText(area); }
bool TcxObjectValueType::StoredTextIs(const void* area, std::string_view text) const {
    return TcxValueType::StoredTextIs(area, text);
}
bool TcxObjectValueType::StoredTextInto(const void* area, std::string& text) const {
    return TcxValueType::StoredTextInto(area, text);
}
platform::TVarType TcxObjectValueType::VariantTypeOf() const { return platform::varInt64; }

// The area keeps ownership; the caller gets a pointer that is good until SetObject or
// ReleaseStored runs on the area.
platform::TObject* TcxObjectValueType::ObjectOf(const void* area) { return static_cast<platform::TObject*>(PointerAt(area)); }

void TcxObjectValueType::SetObject(void* area, std::unique_ptr<platform::TObject> object) {
    platform::TObject* old = ObjectOf(area);
    // The new pointer is in place before the old object is freed, so code run by its destruction
    // that looks at the area does not find a dying object.
    SetPointer(area, object.release());
    platform::TObject::Free(old);
}

// ---------------------------------------------------------------------------

void TcxValueTypeClassList::Register(TcxValueTypeClass type) {
    // A type already listed is ignored, so RegisterValueTypes may run more than once.
    if (std::find(items_.begin(), items_.end(), type) == items_.end()) items_.push_back(type);
}

void TcxValueTypeClassList::Unregister(TcxValueTypeClass type) {
    // Takes no harm from a type that is not listed: nothing matches and the erased range is empty.
    items_.erase(std::remove(items_.begin(), items_.end(), type), items_.end());
}

// Walks the list in order of registration and builds each type's name anew. The match is exact,
// case included, and null means that no type has the name.
TcxValueTypeClass TcxValueTypeClassList::FindByName(const std::string& name) const {
    for (TcxValueTypeClass type : items_)
        if (type->TypeName() == name) return type;
    return nullptr;
}

namespace {

std::unique_ptr<TcxValueTypeClassList>& ClassList() {
    // A function's static is made on first use, so registration can run from another file's static
    // initialisation whatever the order.
    static std::unique_ptr<TcxValueTypeClassList> list;
    return list;
}

const TcxValueTypeClass* AllTypes(std::size_t& count) {
    // The order here is the order of registration, and UnregisterValueTypes goes through it
    // backwards.
    static const TcxValueTypeClass types[] = {
        TcxStringValueType::Class(),   TcxWideStringValueType::Class(),   TcxSmallintValueType::Class(),
        TcxIntegerValueType::Class(),  TcxWordValueType::Class(),         TcxBooleanValueType::Class(),
        TcxFloatValueType::Class(),    TcxCurrencyValueType::Class(),     TcxDateTimeValueType::Class(),
        TcxLargeIntValueType::Class(), TcxFMTBcdValueType::Class(),       TcxSQLTimeStampValueType::Class(),
        TcxVariantValueType::Class(),  TcxObjectValueType::Class(),
    };
    count = std::size(types);
    return types;
}

}  // namespace

// Makes the list when there is none, also after UnregisterValueTypes has dropped it. The pointer
// is good until that call.
TcxValueTypeClassList* cxValueTypeClasses() {
    if (!ClassList()) ClassList() = std::make_unique<TcxValueTypeClassList>();
    return ClassList().get();
}

void RegisterValueTypes() {
    std::size_t count = 0;
    const TcxValueTypeClass* types = AllTypes(count);
    for (std::size_t i = 0; i < count; ++i) cxValueTypeClasses()->Register(types[i]);
}

void UnregisterValueTypes() {
    std::size_t count = 0;
    const TcxValueTypeClass* types = AllTypes(count);
    // The test comes before the decrement because i is unsigned and could never fall below 0. With
    // 14 types the body sees 13 down to 0.
    for (std::size_t i = count; i-- > 0;) cxValueTypeClasses()->Unregister(types[i]);
    // Drops the whole list, with any type registered from elsewhere; the types themselves are
    // static and stay.
    ClassList().reset();
}

bool cxIsDateValueType(TcxValueTypeClass type) {
    return type == TcxDateTimeValueType::Class() || type == TcxSQLTimeStampValueType::Class();
}

// True for the types whose area holds the whole value and owns nothing outside it. Strings,
// variants and objects keep a handle or a pointer, so a copy of their bytes would leave two areas
// owning one thing. A new fixed-size type has to be added here to count.
bool cxValueKeptInPlace(TcxValueTypeClass type) {
    return type == TcxSmallintValueType::Class() || type == TcxIntegerValueType::Class() ||
           type == TcxWordValueType::Class() || type == TcxBooleanValueType::Class() ||
           type == TcxFloatValueType::Class() || type == TcxCurrencyValueType::Class() ||
           type == TcxDateTimeValueType::Class() || type == TcxLargeIntValueType::Class() ||
           type == TcxFMTBcdValueType::Class() || type == TcxSQLTimeStampValueType::Class();
}

// ---------------------------------------------------------------------------

namespace {

// A block read straight from the stream: its count, then `unit` bytes per
// counted item. An empty UTF-16 block is no block.
void LoadBlock(void* area, TcxBufferedReadStream& in, std::size_t unit) {
    // The area must hold no block on entry: the handle is written over at the end without dropping
    // an old one.
    const auto count = in.TakeValue<std::int32_t>();
    // The product is taken in 64 bits: 2000000000 units of 2 bytes would overflow 32 bits and
    // could pass the test.
    if (count < 0 || static_cast<std::int64_t>(count) * static_cast<std::int64_t>(unit) > in.BytesLeft())
        RaiseReadError();
    // The area is left as it is, so its handle has to be 0 already. An empty single-byte text goes
    // on and gets its one-byte block.
    if (count == 0 && unit == 2) return;
    const std::size_t bytes = static_cast<std::size_t>(count) * unit;
    TcxTextHandle handle;
    // The text form goes through NewTextBlock, which writes its own one-byte or five-byte count;
    // the stream's 32-bit count is not copied.
    unsigned char* into = unit == 1 ? NewTextBlock(bytes, handle) : NewWideBlock(bytes / 2, handle);
    try {
        in.Take(into, bytes);
    } catch (...) {
        // Each kind works out its size from a different count, so the block must be dropped by the
        // function that matches the one that made it.
        if (unit == 1)
            DropTextBlock(handle);
        else
            DropWideBlock(handle);
        throw;
    }
    SetHandle(area, handle);
}

}  // namespace

void cxSaveTextBlock(const void* area, TcxBufferedWriteStream& out) {
    const std::string_view text = TextOfBlock(BlockAt(area));
    // The count is 32 bits here even for a text whose block uses one byte: 5 bytes of text take 6
    // in memory and 9 in the stream.
    out.PutValue<std::int32_t>(static_cast<std::int32_t>(text.size()));
    if (!text.empty()) out.Put(text.data(), text.size());
}

void cxLoadTextBlock(void* area, TcxBufferedReadStream& in) { LoadBlock(area, in, 1); }

void cxSaveWideBlock(const void* area, TcxBufferedWriteStream& out) {
    const void* block = BlockAt(area);
    // A wide block already has the stream's form, a 32-bit count and then the units, so it goes
    // out as it lies: 3 units as 10 bytes. No block is written as count 0, which LoadBlock turns
    // back into no block.
    if (block)
        out.Put(block, 4 + 2 * std::size_t{Load<std::uint32_t>(block)});
    else
        out.PutValue<std::int32_t>(0);
}

void cxLoadWideBlock(void* area, TcxBufferedReadStream& in) { LoadBlock(area, in, 2); }

}  // namespace data
