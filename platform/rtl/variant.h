// Variants: the platform's tagged value (empty, null, integers of several
// widths, floats, currency, date, Boolean, UTF-8 and UTF-16 strings,
// one-dimensional arrays of variants, binary-coded decimals and SQL time
// stamps) with its conversions, a total order and arithmetic.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/currency.h"
#include "platform/base/datetime.h"
#include "platform/rtl/exceptions.h"

namespace platform {

using TVarType = std::uint16_t;
enum : TVarType {
    varEmpty = 0x0000,
    varNull = 0x0001,
    varSmallint = 0x0002,
    varInteger = 0x0003,
    varSingle = 0x0004,
    varDouble = 0x0005,
    varCurrency = 0x0006,
    varDate = 0x0007,
    varOleStr = 0x0008,
    varBoolean = 0x000B,
    varVariant = 0x000C,
    varShortInt = 0x0010,
    varByte = 0x0011,
    varWord = 0x0012,
    varLongWord = 0x0013,
    varInt64 = 0x0014,
    varString = 0x0100,
    varFMTBcd = 0x0110,
    varSQLTimeStamp = 0x0111,
    varTypeMask = 0x0FFF,
    varArray = 0x2000,
};

// The SQL time stamp of the data layer (16 bytes).
struct TSQLTimeStamp {
    std::int16_t Year = 0;
    std::uint16_t Month = 0, Day = 0, Hour = 0, Minute = 0, Second = 0;
    std::uint32_t Fractions = 0;  // milliseconds
};

class EVariantTypeCastError : public EVariantError {
public:
    using EVariantError::EVariantError;
};
class EVariantOverflowError : public EVariantError {
public:
    using EVariantError::EVariantError;
};

class Variant {
public:
    Variant() = default;
    Variant(bool v);
    Variant(signed char v);
    Variant(unsigned char v);
    Variant(short v);
    Variant(unsigned short v);
    Variant(int v);
    Variant(unsigned int v);
    Variant(long v);
    Variant(long long v);
    // Held as Int64 (the platform has no unsigned 64-bit kind).
    Variant(unsigned long v);
    Variant(unsigned long long v);
    Variant(float v);
    Variant(double v);
    Variant(const char* v);
    Variant(std::string v);
    Variant(std::u16string v);
    Variant(const char16_t* v) : Variant(std::u16string(v)) {}
    // Any other pointer would quietly become a Boolean.
    Variant(const void*) = delete;
    Variant(const Variant& other);
    Variant(Variant&& other) noexcept;
    Variant& operator=(const Variant& other);
    Variant& operator=(Variant&& other) noexcept;
    ~Variant();

    static Variant Null();
    static Variant FromCurrency(Currency value);
    static Variant FromDate(TDateTime value);
    static Variant FromSQLTimeStamp(const TSQLTimeStamp& value);
    // A decimal number written with "." ("-123.4500"); EVariantTypeCastError
    // when the text is not one.
    static Variant FromBcdText(const std::string& text);
    // A one-dimensional array low..high of empty variants.
    static Variant Array(int low, int high);
    static Variant ArrayOf(std::initializer_list<Variant> items);

    TVarType VarType() const;
    bool IsEmpty() const { return type_ == varEmpty; }
    bool IsNull() const { return type_ == varNull; }
    bool IsArray() const { return type_ == varArray; }
    // Integers, floats, currency, Boolean and binary-coded decimals.
    bool IsNumeric() const;
    bool IsOrdinal() const;
    bool IsFloat() const;
    bool IsStr() const { return type_ == varString || type_ == varOleStr; }
    // The bytes of a narrow string variant, read without a copy; null for
    // other kinds, wide strings included (they keep UTF-16: use ToString).
    const std::string* StringData() const { return type_ == varString ? &s_ : nullptr; }
    std::string* MutableStringData() { return type_ == varString ? &s_ : nullptr; }
    // Makes this the narrow string `text`, keeping its own buffer when it
    // already holds one: loops that read a text per record allocate nothing.
    void SetString(std::string_view text);

    // Arrays. Raise EVariantError for a non-array or an index out of bounds.
    int ArrayLowBound() const;
    int ArrayHighBound() const;
    int ArrayDimCount() const { return IsArray() ? 1 : 0; }
    const Variant& Element(int index) const;
    void SetElement(int index, const Variant& value);

    // Conversions by the platform's rules; a failure raises
    // EVariantTypeCastError ("Could not convert variant of type (X) into
    // type (Y)"), a value out of range EVariantOverflowError.
    int ToInteger() const;
    std::int64_t ToInt64() const;
    double ToDouble() const;
    Currency ToCurrency() const;
    TDateTime ToDate() const;
    bool ToBoolean() const;
    std::string ToString() const;
    std::u16string ToWideString() const;
    TSQLTimeStamp ToSQLTimeStamp() const;
    // The value converted to another kind (VarAsType).
    Variant AsType(TVarType type) const;

private:
    struct ArrayData {
        int low = 0;
        std::vector<Variant> items;
    };
    TVarType type_ = varEmpty;
    std::int64_t i_ = 0;
    double d_ = 0;
    std::string s_;  // UTF-8 text, decimal text, or a packed time stamp
    std::u16string w_;
    std::unique_ptr<ArrayData> a_;

    friend int VarCompare(const Variant& a, const Variant& b);
    [[noreturn]] void CastError(TVarType to) const;
};

// "Empty", "Null", "Smallint", "Integer", ... "String", "Array of ...".
std::string VarTypeAsText(TVarType type);

// A total order: empty < null < numbers (integers, floats, currency, dates,
// Booleans as -1/0, decimals and time stamps, compared by value; NaN after
// every number) < strings (locale order, case deciding last) < arrays (by
// high bound, then element by element). Values of different kinds compare
// equal only when both are numbers of equal value. -1, 0 or 1.
int VarCompare(const Variant& a, const Variant& b);
inline bool operator==(const Variant& a, const Variant& b) { return VarCompare(a, b) == 0; }
inline bool operator!=(const Variant& a, const Variant& b) { return VarCompare(a, b) != 0; }
inline bool operator<(const Variant& a, const Variant& b) { return VarCompare(a, b) < 0; }
inline bool operator>(const Variant& a, const Variant& b) { return VarCompare(a, b) > 0; }
inline bool operator<=(const Variant& a, const Variant& b) { return VarCompare(a, b) <= 0; }
inline bool operator>=(const Variant& a, const Variant& b) { return VarCompare(a, b) >= 0; }

// Arithmetic: null with anything gives null, empty counts as 0 (or "" in a
// string sum); two strings add by concatenation; a string with a number is
// read as a number. Integers stay integers (Int64 when the result leaves
// the 32-bit range, Double when it leaves the 64-bit one); currency stays
// currency with integers (also when divided); a date plus or minus a number
// stays a date; anything with a float is a Double; "/" is real division
// except for currency by an integer.
Variant operator+(const Variant& a, const Variant& b);
Variant operator-(const Variant& a, const Variant& b);
Variant operator*(const Variant& a, const Variant& b);
Variant operator/(const Variant& a, const Variant& b);
Variant operator-(const Variant& a);

// Text of a variant; null gives "" (or the default).
std::string VarToStr(const Variant& v);
std::string VarToStrDef(const Variant& v, const std::string& defaultValue);
bool VarIsNull(const Variant& v);
bool VarIsEmpty(const Variant& v);
// Null or empty.
bool VarIsClear(const Variant& v);

}  // namespace platform
