// The variant stream form and the fixed-width helpers.
#include "ui/data/values/variant_stream.h"

#include <bit>
#include <climits>
#include <cstring>

#include "platform/base/extended.h"
#include "platform/rtl/bcd.h"
#include "platform/rtl/streams.h"
#include "platform/rtl/variant.h"
#include "ui/data/values/data_strings.h"

namespace data {

using platform::TStream;
using platform::Variant;

// Turns variants into a code byte plus payload and back, and does the same for plain numbers and
// counted strings. Writing runs from cxWriteVariant, which recurses through arrays, to
// WriteScalar, which picks the code; reading runs through ReadValue, which switches on that code
// and recurses for lists. Both directions rest on Get and Put, which copy host bytes unchanged,
// hence this assertion. The only state they share is the stream position, so values must be read
// in the order and widths in which they were written.
static_assert(std::endian::native == std::endian::little, "stream forms are written as the host holds them");

namespace {

// Fills the value byte for byte, so T must be a plain type of fixed size.
template <class T>
T Get(TStream& stream) {
    T value;
    stream.ReadBuffer(&value, sizeof value);
    return value;
}

// T alone decides how many bytes go out, so callers name it wherever the argument's own type could
// differ from the stream's width.
template <class T>
void Put(TStream& stream, T value) {
    stream.WriteBuffer(&value, sizeof value);
}

// A count of `unitSize`-byte units that must fit in what is left.
std::int32_t CheckedCount(TStream& stream, std::int64_t count, std::int64_t unitSize) {
    // The INT_MAX test comes before the multiplication, which therefore cannot overflow for units
    // of 1 or 2 bytes. Three UTF-16 units with 5 bytes left need 6 and are refused; with 6 left
    // they pass.
    if (count < 0 || count > INT_MAX || count * unitSize > cxBytesLeft(stream)) RaiseReadError();
    return static_cast<std::int32_t>(count);
}

std::string GetBytes(TStream& stream, std::int64_t count) {
    std::string text(static_cast<std::size_t>(CheckedCount(stream, count, 1)), '\0');
    stream.ReadBuffer(text.data(), static_cast<std::int64_t>(text.size()));
    return text;
}

// The count is in 16-bit units, so twice as many bytes are read, and a surrogate pair counts as
// two.
std::u16string GetUnits(TStream& stream, std::int64_t count) {
    std::u16string text(static_cast<std::size_t>(CheckedCount(stream, count, 2)), u'\0');
    stream.ReadBuffer(text.data(), static_cast<std::int64_t>(text.size()) * 2);
    return text;
}

// Lengths are stored as signed 32-bit numbers; a larger size would wrap and be misread, so it
// raises before the count is written.
std::int32_t LengthOf(std::size_t size) {
    if (size > INT_MAX) RaiseWriteError();
    return static_cast<std::int32_t>(size);
}

// Picks the narrowest signed width that holds the value, so the variant's original integer type is
// not kept: a word of 200 goes out as vcInt16 and reads back as a short. List counts use this form
// too, so ReadValue must accept all four codes there.
void WriteIntegerForm(TStream& stream, std::int64_t v) {
    if (v >= -128 && v <= 127) {
        Put<std::uint8_t>(stream, vcInt8);
        Put<std::int8_t>(stream, static_cast<std::int8_t>(v));
    } else if (v >= -32768 && v <= 32767) {
        Put<std::uint8_t>(stream, vcInt16);
        Put<std::int16_t>(stream, static_cast<std::int16_t>(v));
    } else if (v >= INT_MIN && v <= INT_MAX) {
        Put<std::uint8_t>(stream, vcInt32);
        Put<std::int32_t>(stream, static_cast<std::int32_t>(v));
    } else {
        Put<std::uint8_t>(stream, vcInt64);
        Put<std::int64_t>(stream, v);
    }
}

void WriteStringForm(TStream& stream, const std::string& text) {
    // 255 is the largest length one byte can hold; a text of 256 bytes takes vcLString and a
    // four-byte length.
    if (text.size() <= 255) {
        Put<std::uint8_t>(stream, vcString);
        Put<std::uint8_t>(stream, static_cast<std::uint8_t>(text.size()));
    } else {
        Put<std::uint8_t>(stream, vcLString);
        Put<std::int32_t>(stream, LengthOf(text.size()));
    }
    stream.WriteBuffer(text.data(), static_cast<std::int64_t>(text.size()));
}

// Changes the separator only in a local copy of the settings. The result is stored as a string, so
// a decimal reads back as text.
std::string DecimalText(const Variant& value) {
    platform::TFormatSettings dot = platform::DefaultFormatSettings();
    dot.DecimalSeparator = '.';
    return platform::BcdToStr(platform::VarToBcd(value), dot);
}

void WriteScalar(TStream& stream, const Variant& value) {
    switch (value.VarType()) {
    case platform::varEmpty: Put<std::uint8_t>(stream, vcEmpty); return;
    case platform::varNull: Put<std::uint8_t>(stream, vcNull); return;
    case platform::varShortInt: case platform::varSmallint: case platform::varInteger: case platform::varInt64:
    case platform::varByte: case platform::varWord: case platform::varLongWord:
        // Going through 64 bits keeps large unsigned values: a long word of 3000000000 exceeds
        // INT_MAX and is written as vcInt64.
        WriteIntegerForm(stream, value.ToInt64());
        return;
    case platform::varSingle:
        Put<std::uint8_t>(stream, vcSingle);
        Put<float>(stream, static_cast<float>(value.ToDouble()));
        return;
    case platform::varDouble:
        Put<std::uint8_t>(stream, vcExtended);
        // The 80-bit form holds any double exactly, so widening loses nothing.
        cxWriteExtended(stream, value.ToDouble());
        return;
    case platform::varCurrency:
        Put<std::uint8_t>(stream, vcCurrency);
        // The raw 64-bit integer is stored, so no floating-point rounding takes place.
        Put<std::int64_t>(stream, value.ToCurrency());
        return;
    case platform::varDate:
        Put<std::uint8_t>(stream, vcDate);
        Put<double>(stream, value.ToDate());
        return;
    case platform::varOleStr:
        Put<std::uint8_t>(stream, vcWString);
        cxWriteWideString(stream, value.ToWideString());
        return;
    case platform::varBoolean: Put<std::uint8_t>(stream, value.ToBoolean() ? vcTrue : vcFalse); return;
    case platform::varString: WriteStringForm(stream, value.ToString()); return;
    default: break;
    }
    double date = 0;
    std::string text;
    // Types without a case of their own are converted before the first byte is written. A failed
    // conversion thus leaves no code without its payload in the stream, and the caller sees a
    // write error instead of the conversion's exception.
    try {
        if (value.VarType() == platform::varSQLTimeStamp) {
            date = value.ToDate();
        } else if (value.VarType() == platform::varFMTBcd) {
            text = DecimalText(value);
        } else {
            text = value.ToString();
        }
    } catch (const platform::Exception&) {
        RaiseWriteError();
    }
    if (value.VarType() == platform::varSQLTimeStamp) {
        // Time stamps share the date code and so read back as plain dates.
        Put<std::uint8_t>(stream, vcDate);
        Put<double>(stream, date);
    } else {
        WriteStringForm(stream, text);
    }
}

Variant ReadValue(TStream& stream, int depth) {
    const std::uint8_t code = Get<std::uint8_t>(stream);
    switch (code) {
    case vcNull: return Variant::Null();
    case vcList: {
        // The outermost list has depth 0, so 64 nested lists are read and the 65th is refused,
        // which bounds the recursion.
        if (depth >= cxMaxVariantNesting) RaiseReadError();
        std::int64_t count = 0;
        switch (Get<std::uint8_t>(stream)) {
        case vcInt8: count = Get<std::int8_t>(stream); break;
        case vcInt16: count = Get<std::int16_t>(stream); break;
        case vcInt32: count = Get<std::int32_t>(stream); break;
        case vcInt64: count = Get<std::int64_t>(stream); break;
        default: RaiseReadError();
        }
        // Every element takes at least its code byte.
        const std::int32_t n = CheckedCount(stream, count, 1);
        // The lower bound is not stored: an array with bounds 5 to 7 comes back as 0 to 2. An
        // empty list gives bounds 0 to -1 and skips the loop.
        Variant array = Variant::Array(0, n - 1);
        for (std::int32_t i = 0; i < n; ++i) array.SetElement(i, ReadValue(stream, depth + 1));
        return array;
    }
    case vcInt8: return Variant(static_cast<signed char>(Get<std::int8_t>(stream)));
    case vcInt16: return Variant(static_cast<short>(Get<std::int16_t>(stream)));
    case vcInt32: return Variant(static_cast<int>(Get<std::int32_t>(stream)));
    case vcExtended: return Variant(cxReadExtended(stream));
    case vcString: return Variant(GetBytes(stream, Get<std::uint8_t>(stream)));
    case vcFalse: return Variant(false);
    case vcTrue: return Variant(true);
    // A negative length reaches CheckedCount as a negative count and is refused there.
    case vcLString: return Variant(GetBytes(stream, Get<std::int32_t>(stream)));
    case vcEmpty: return Variant();
    case vcSingle: return Variant(Get<float>(stream));
    case vcCurrency: return Variant::FromCurrency(Get<std::int64_t>(stream));
    case vcDate: return Variant::FromDate(Get<double>(stream));
    case vcWString: return Variant(cxReadWideString(stream));
    case vcInt64: return Variant(static_cast<long long>(Get<std::int64_t>(stream)));
    default: RaiseReadError();
    }
}

}  // namespace

// An array becomes the list code, its count in integer form, then each element in full. The
// integers 1 and 300 give the bytes 1, 2, 2, 2, 1, 3, 44, 1: list, count 2 as vcInt8, 1 as vcInt8,
// 300 as vcInt16.
void cxWriteVariant(TStream& stream, const Variant& value) {
    if (!value.IsArray()) {
        WriteScalar(stream, value);
        return;
    }
    const int low = value.ArrayLowBound(), high = value.ArrayHighBound();
    Put<std::uint8_t>(stream, vcList);
    // Widening before the subtraction keeps extreme bounds from overflowing an int.
    WriteIntegerForm(stream, std::int64_t{high} - low + 1);
    for (int i = low; i <= high; ++i) cxWriteVariant(stream, value.Element(i));
}

Variant cxReadVariant(TStream& stream) { return ReadValue(stream, 0); }

std::int64_t cxBytesLeft(TStream& stream) {
    const std::int64_t left = stream.Size() - stream.Position();
    // Without the floor at 0, a position past the end would make CheckedCount refuse even an empty
    // string.
    return left > 0 ? left : 0;
}

std::uint8_t cxReadByte(TStream& stream) { return Get<std::uint8_t>(stream); }
void cxWriteByte(TStream& stream, std::uint8_t value) { Put(stream, value); }
std::int16_t cxReadSmallInt(TStream& stream) { return Get<std::int16_t>(stream); }
void cxWriteSmallInt(TStream& stream, std::int16_t value) { Put(stream, value); }
std::uint16_t cxReadWord(TStream& stream) { return Get<std::uint16_t>(stream); }
void cxWriteWord(TStream& stream, std::uint16_t value) { Put(stream, value); }
std::int32_t cxReadInteger(TStream& stream) { return Get<std::int32_t>(stream); }
void cxWriteInteger(TStream& stream, std::int32_t value) { Put(stream, value); }
std::int64_t cxReadInt64(TStream& stream) { return Get<std::int64_t>(stream); }
void cxWriteInt64(TStream& stream, std::int64_t value) { Put(stream, value); }
platform::Currency cxReadCurrency(TStream& stream) { return Get<std::int64_t>(stream); }
void cxWriteCurrency(TStream& stream, platform::Currency value) { Put<std::int64_t>(stream, value); }
platform::TDateTime cxReadDateTime(TStream& stream) { return Get<double>(stream); }
void cxWriteDateTime(TStream& stream, platform::TDateTime value) { Put<double>(stream, value); }

double cxReadExtended(TStream& stream) {
    // A byte buffer is used because the size of long double differs between compilers.
    unsigned char bytes[platform::ExtendedSize];
    stream.ReadBuffer(bytes, sizeof bytes);
    return platform::ExtendedToDouble(bytes);
}

void cxWriteExtended(TStream& stream, double value) {
    unsigned char bytes[platform::ExtendedSize];
    platform::DoubleToExtended(value, bytes);
    stream.WriteBuffer(bytes, sizeof bytes);
}

// The count is always 32 bits with no code byte before it, so this form cannot be exchanged with
// the string forms inside a variant.
std::string cxReadAnsiString(TStream& stream) { return GetBytes(stream, Get<std::int32_t>(stream)); }

void cxWriteAnsiString(TStream& stream, const std::string& value) {
    Put<std::int32_t>(stream, LengthOf(value.size()));
    stream.WriteBuffer(value.data(), static_cast<std::int64_t>(value.size()));
}

std::u16string cxReadWideString(TStream& stream) { return GetUnits(stream, Get<std::int32_t>(stream)); }

// This is also the payload of vcWString, so changing it changes the variant form.
void cxWriteWideString(TStream& stream, const std::u16string& value) {
    Put<std::int32_t>(stream, LengthOf(value.size()));
    stream.WriteBuffer(value.data(), static_cast<std::int64_t>(value.size()) * 2);
}

}  // namespace data
