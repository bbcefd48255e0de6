// Variant storage, conversions, ordering and arithmetic.
#include "platform/rtl/variant.h"

#include <cmath>
#include <cstring>
#include <limits>

#include "platform/base/codepage.h"
#include "platform/rtl/datetext.h"
#include "platform/rtl/decimal.h"
#include "platform/rtl/numformat.h"
#include "platform/rtl/numtext.h"
#include "platform/rtl/textcase.h"

namespace platform {

namespace {

bool IsIntegerKind(TVarType t) {
    switch (t) {
    case varSmallint: case varInteger: case varShortInt: case varByte: case varWord: case varLongWord:
    case varInt64: case varBoolean:
        return true;
    default:
        return false;
    }
}

TVarType IntegerKindFor(std::int64_t v) {
    return v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max() ? varInteger : varInt64;
}

// Stores the raw bytes of the structure in a string, so a time stamp needs no member of its own.
// The result is not text and must be read back only by UnpackStamp.
std::string PackStamp(const TSQLTimeStamp& t) {
    std::string s(sizeof t, '\0');
    std::memcpy(s.data(), &t, sizeof t);
    return s;
}

TSQLTimeStamp UnpackStamp(const std::string& s) {
    TSQLTimeStamp t;
    // A string of any other length is ignored and t stays as it was constructed.
    if (s.size() == sizeof t) std::memcpy(&t, s.data(), sizeof t);
    return t;
}

TDateTime StampToDate(const TSQLTimeStamp& t) {
    TDateTime date = 0, time = 0;
    if (!TryEncodeDate(t.Year, t.Month, t.Day, date)) throw EVariantTypeCastError("Invalid SQL time stamp");
    if (!TryEncodeTime(t.Hour, t.Minute, t.Second, static_cast<int>(t.Fractions % 1000), time))
        throw EVariantTypeCastError("Invalid SQL time stamp");
    // Before day zero the time of day still counts away from zero: day -2 at 06:00 is -2.25, not
    // -1.75.
    return date >= 0 ? date + time : date - time;
}

// The float parser only checks the syntax; its value is dropped, because a double could not hold
// all the digits. The digits are then collected one by one, and whatever is not a sign, point or
// digit is refused here even if the parser took it. `out` is written only on success.
bool BcdToDecimal(const std::string& text, DecimalNumber& out) {
    TFormatSettings dot = DefaultFormatSettings();
    dot.DecimalSeparator = '.';
    double unused;
    if (!TryStrToFloat(text, unused, dot)) return false;
    std::size_t i = 0;
    DecimalNumber d;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) d.negative = text[i++] == '-';
    int intCount = 0;
    bool point = false;
    for (; i < text.size(); ++i) {
        if (text[i] == '.') {
            point = true;
        } else if (text[i] >= '0' && text[i] <= '9') {
            d.digits += text[i];
            if (!point) ++intCount;
        } else {
            return false;
        }
    }
    // The exponent is the number of digits before the point: "12.5" gives the digits 125 and
    // exponent 2, that is 0.125 * 10^2.
    d.exponent = intCount;
    d.Normalize();
    out = d;
    return true;
}

// The numeric value used for ordering and arithmetic.
long double NumericValue(const Variant& v) {
    switch (v.VarType()) {
    case varCurrency: return static_cast<long double>(v.ToCurrency()) / CurrencyScale;
    case varSingle: case varDouble: case varDate: case varFMTBcd: case varSQLTimeStamp:
        return static_cast<long double>(v.ToDouble());
    // Integers do not pass through a double, which would round those beyond 53 bits.
    default: return static_cast<long double>(v.ToInt64());
    }
}

int Sign(long double a, long double b) { return a < b ? -1 : (a > b ? 1 : 0); }

// The order of the enumerators is the order of the kinds in VarCompare, which compares them
// directly; moving one changes how mixed values sort.
enum class Group { Empty, Null, Number, Text, Array };

// Arrays are tested first because VarType reports them with a flag combined into the kind.
// Booleans, dates, BCD values and time stamps all count as numbers here.
Group GroupOf(const Variant& v) {
    if (v.IsArray()) return Group::Array;
    switch (v.VarType()) {
    case varEmpty: return Group::Empty;
    case varNull: return Group::Null;
    case varString: case varOleStr: return Group::Text;
    default: return Group::Number;
    }
}

}  // namespace

// ---------------------------------------------------------------------------

Variant::Variant(bool v) : type_(varBoolean), i_(v ? -1 : 0) {}
Variant::Variant(signed char v) : type_(varShortInt), i_(v) {}
Variant::Variant(unsigned char v) : type_(varByte), i_(v) {}
Variant::Variant(short v) : type_(varSmallint), i_(v) {}
Variant::Variant(unsigned short v) : type_(varWord), i_(v) {}
Variant::Variant(int v) : type_(varInteger), i_(v) {}
Variant::Variant(unsigned int v) : type_(varLongWord), i_(v) {}
Variant::Variant(long v) : type_(varInt64), i_(v) {}
Variant::Variant(long long v) : type_(varInt64), i_(v) {}
Variant::Variant(unsigned long v) : type_(varInt64), i_(static_cast<std::int64_t>(v)) {}
Variant::Variant(unsigned long long v) : type_(varInt64), i_(static_cast<std::int64_t>(v)) {}
Variant::Variant(float v) : type_(varSingle), d_(v) {}
Variant::Variant(double v) : type_(varDouble), d_(v) {}
// A null pointer gives an empty string, not a Null variant.
Variant::Variant(const char* v) : type_(varString), s_(v ? v : "") {}
Variant::Variant(std::string v) : type_(varString), s_(std::move(v)) {}
Variant::Variant(std::u16string v) : type_(varOleStr), w_(std::move(v)) {}

// Most variants are numbers: their empty strings are left unconstructed from
// the other's, which costs a numeric cell's text a good part of its time.
Variant::Variant(const Variant& other) : type_(other.type_), i_(other.i_), d_(other.d_) {
    if (!other.s_.empty()) s_ = other.s_;
    if (!other.w_.empty()) w_ = other.w_;
    // Arrays are copied in depth, so the copy shares no elements with the original.
    if (other.a_) a_ = std::make_unique<ArrayData>(*other.a_);
}

Variant::Variant(Variant&& other) noexcept = default;

Variant& Variant::operator=(const Variant& other) {
    if (this != &other) {
        // The copy is finished before the old content goes. A failed allocation then leaves the
        // target unchanged, and an array can be assigned one of its own elements.
        Variant copy(other);
        *this = std::move(copy);
    }
    return *this;
}

Variant& Variant::operator=(Variant&& other) noexcept = default;

void Variant::SetString(std::string_view text) {
    if (type_ != varString) {
        *this = Variant(std::string(text));
        return;
    }
    // Assigning in place lets a variant that is already a string reuse its buffer.
    s_.assign(text);
}
Variant::~Variant() = default;

Variant Variant::Null() {
    Variant v;
    v.type_ = varNull;
    return v;
}

Variant Variant::FromCurrency(Currency value) {
    Variant v;
    v.type_ = varCurrency;
    v.i_ = value;
    return v;
}

Variant Variant::FromDate(TDateTime value) {
    Variant v;
    v.type_ = varDate;
    v.d_ = value;
    return v;
}

Variant Variant::FromSQLTimeStamp(const TSQLTimeStamp& value) {
    Variant v;
    v.type_ = varSQLTimeStamp;
    v.s_ = PackStamp(value);
    return v;
}

Variant Variant::FromBcdText(const std::string& text) {
    DecimalNumber d;
    // Parsed only to validate. The text itself is kept as given, so the later conversions may rely
    // on it being well formed with '.' as the separator.
    if (!BcdToDecimal(text, d)) throw EVariantTypeCastError("'" + text + "' is not a valid BCD value");
    Variant v;
    v.type_ = varFMTBcd;
    v.s_ = text;
    return v;
}

// Bounds are inclusive: Array(1, 3) has three elements. A high bound one below the low one makes
// an empty array, which ArrayOf needs for an empty list; anything lower is an error.
Variant Variant::Array(int low, int high) {
    if (high < low - 1) throw EVariantError("Invalid variant array bounds");
    Variant v;
    v.type_ = varArray;
    v.a_ = std::make_unique<ArrayData>();
    v.a_->low = low;
    v.a_->items.resize(static_cast<std::size_t>(high - low + 1));
    return v;
}

Variant Variant::ArrayOf(std::initializer_list<Variant> items) {
    Variant v = Array(0, static_cast<int>(items.size()) - 1);
    std::size_t i = 0;
    for (const Variant& item : items) v.a_->items[i++] = item;
    return v;
}

// type_ holds varArray alone; callers see it combined with the element kind, so a test against
// plain varArray does not match this result.
TVarType Variant::VarType() const { return type_ == varArray ? static_cast<TVarType>(varArray | varVariant) : type_; }

// Dates and SQL time stamps are not numeric by this test, although VarCompare ranks them among the
// numbers.
bool Variant::IsNumeric() const { return IsIntegerKind(type_) || IsFloat() || type_ == varCurrency || type_ == varFMTBcd; }
bool Variant::IsOrdinal() const { return IsIntegerKind(type_); }
bool Variant::IsFloat() const { return type_ == varSingle || type_ == varDouble; }

int Variant::ArrayLowBound() const {
    if (!a_) throw EVariantError("Variant is not an array");
    return a_->low;
}

int Variant::ArrayHighBound() const {
    if (!a_) throw EVariantError("Variant is not an array");
    // For an empty array this is one below the low bound, so a loop from low to high runs zero
    // times.
    return a_->low + static_cast<int>(a_->items.size()) - 1;
}

const Variant& Variant::Element(int index) const {
    if (!a_ || index < a_->low || index > ArrayHighBound()) throw EVariantError("Variant or safe array index out of bounds");
    // The index counts from the array's own low bound: with a low bound of 1, index 3 is slot 2.
    return a_->items[static_cast<std::size_t>(index - a_->low)];
}

void Variant::SetElement(int index, const Variant& value) {
    if (!a_ || index < a_->low || index > ArrayHighBound()) throw EVariantError("Variant or safe array index out of bounds");
    a_->items[static_cast<std::size_t>(index - a_->low)] = value;
}

// Always throws. The conversion cases that end in a call to it therefore need no break and never
// reach the case below.
void Variant::CastError(TVarType to) const {
    throw EVariantTypeCastError("Could not convert variant of type (" + VarTypeAsText(VarType()) + ") into type (" +
                                VarTypeAsText(to) + ")");
}

std::int64_t Variant::ToInt64() const {
    switch (type_) {
    case varEmpty: return 0;
    case varCurrency: {
        const Currency whole = i_ / CurrencyScale, rest = i_ % CurrencyScale;
        // Half to even, as the platform's variant conversion rounds.
        if (rest > CurrencyScale / 2 || (rest == CurrencyScale / 2 && (whole & 1))) return whole + 1;
        // The remainder has the sign of the amount, so negative values need their own test. At a
        // scale of 10000, 25000 units (2.5) has an even whole part and gives 2, while 35000 gives
        // 4 and -35000 gives -4.
        if (rest < -CurrencyScale / 2 || (rest == -CurrencyScale / 2 && (whole & 1))) return whole - 1;
        return whole;
    }
    case varSingle: case varDouble: case varDate: case varFMTBcd: case varSQLTimeStamp: {
        // nearbyint follows the current rounding mode, by default half to even, which matches the
        // currency case above.
        const double r = std::nearbyint(ToDouble());
        // Written as a negated range so that NaN, which fails every comparison, is refused too.
        // The upper bound is 2^63 itself, exclusive, as the largest 64-bit integer has no exact
        // double.
        if (!(r >= -9223372036854775808.0 && r < 9223372036854775808.0)) throw EVariantOverflowError("Arithmetic overflow");
        return static_cast<std::int64_t>(r);
    }
    case varString: case varOleStr: {
        const std::string text = ToString();
        std::int64_t v;
        // Integer text is tried first, because going through a double would lose digits of large
        // values.
        if (TryStrToInt64(text, v)) return v;
        double f;
        if (!TryStrToFloat(text, f)) CastError(varInt64);
        // Wrapped in a Variant to reuse the rounding and range check of the floating case: text
        // that reads as 2.5 gives 2.
        return Variant(f).ToInt64();
    }
    case varNull: case varArray: CastError(varInt64);
    default: return i_;
    }
}

int Variant::ToInteger() const {
    const std::int64_t v = ToInt64();
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
        throw EVariantOverflowError("Arithmetic overflow");
    return static_cast<int>(v);
}

double Variant::ToDouble() const {
    switch (type_) {
    case varEmpty: return 0;
    case varSingle: case varDouble: case varDate: return d_;
    case varCurrency: return CurrToFloat(i_);
    case varFMTBcd: {
        TFormatSettings dot = DefaultFormatSettings();
        // Stored BCD text uses '.' whatever separator the current settings have.
        dot.DecimalSeparator = '.';
        return StrToFloat(s_, dot);
    }
    case varSQLTimeStamp: return StampToDate(UnpackStamp(s_));
    case varString: case varOleStr: {
        const std::string text = ToString();
        double f;
        if (TryStrToFloat(text, f)) return f;
        // The reverse of the order in ToInt64: the integer parser is only a second chance for text
        // the float parser refuses.
        std::int64_t i;
        if (TryStrToInt64(text, i)) return static_cast<double>(i);
        CastError(varDouble);
    }
    case varNull: case varArray: CastError(varDouble);
    default: return static_cast<double>(i_);
    }
}

Currency Variant::ToCurrency() const {
    switch (type_) {
    case varCurrency: return i_;
    case varFMTBcd: {
        TFormatSettings dot = DefaultFormatSettings();
        dot.DecimalSeparator = '.';
        Currency c;
        // The syntax was checked when the value was made, so a failure here is reported as a range
        // error.
        if (!TryStrToCurr(s_, c, dot)) throw EVariantOverflowError("Arithmetic overflow");
        return c;
    }
    case varString: case varOleStr: {
        Currency c;
        if (TryStrToCurr(ToString(), c)) return c;
        break;
    }
    case varNull: case varArray: CastError(varCurrency);
    default:
        if (IsIntegerKind(type_) || type_ == varEmpty) {
            // The limits are divided by the scale rather than the value multiplied, so the test
            // itself cannot overflow.
            if (i_ > std::numeric_limits<std::int64_t>::max() / CurrencyScale || i_ < std::numeric_limits<std::int64_t>::min() / CurrencyScale)
                throw EVariantOverflowError("Arithmetic overflow");
            return i_ * CurrencyScale;
        }
        break;
    }
    Currency c;
    if (!TryFloatToCurr(ToDouble(), c)) throw EVariantOverflowError("Arithmetic overflow");
    return c;
}

TDateTime Variant::ToDate() const {
    switch (type_) {
    case varString: case varOleStr: {
        TDateTime d;
        if (TryStrToDateTime(ToString(), d)) return d;
        CastError(varDate);
    }
    case varNull: case varArray: CastError(varDate);
    // Any other kind is taken as a day count, so the number 1.5 is day 1 at noon.
    default: return ToDouble();
    }
}

bool Variant::ToBoolean() const {
    switch (type_) {
    case varString: case varOleStr: {
        bool b;
        if (TryStrToBool(Trim(ToString()), b)) return b;
        CastError(varBoolean);
    }
    case varNull: case varArray: CastError(varBoolean);
    case varCurrency: return i_ != 0;
    // Floating values are compared with zero unrounded: 0.4 is true, although ToInt64 would make
    // it 0.
    default: return IsIntegerKind(type_) || type_ == varEmpty ? i_ != 0 : ToDouble() != 0;
    }
}

// Null and arrays have no text and raise a cast error; VarToStrDef is the form that accepts Null.
// Numbers and dates are written by the current format settings, so the result is for display and
// not a fixed exchange format.
std::string Variant::ToString() const {
    switch (type_) {
    case varEmpty: return {};
    case varString: return s_;
    case varOleStr: return Utf16ToUtf8(w_);
    case varBoolean: return BoolToStr(i_ != 0, true);
    case varSingle: return FloatToStr(static_cast<double>(static_cast<float>(d_)));
    case varDouble: return FloatToStr(d_);
    case varCurrency: return CurrToStr(i_);
    case varDate: return DateTimeToStr(d_);
    case varFMTBcd: {
        DecimalNumber d;
        // Rebuilt from the digits instead of returning s_: this puts in the current decimal
        // separator, adds a 0 before a bare fraction and drops the sign of a negative zero.
        BcdToDecimal(s_, d);
        std::string intDigits = d.IntegerDigits(), frac = d.FractionDigits();
        if (intDigits.empty()) intDigits = "0";
        std::string out = (d.negative && !d.IsZero() ? "-" : "") + intDigits;
        if (!frac.empty()) out += FormatSettings().DecimalSeparator + frac;
        return out;
    }
    case varSQLTimeStamp: return DateTimeToStr(StampToDate(UnpackStamp(s_)));
    case varNull: case varArray: CastError(varString);
    default: return IntToStr(i_);
    }
}

// Wide text is returned directly, without a round trip through UTF-8.
std::u16string Variant::ToWideString() const { return type_ == varOleStr ? w_ : Utf8ToUtf16(ToString()); }

TSQLTimeStamp Variant::ToSQLTimeStamp() const {
    if (type_ == varSQLTimeStamp) return UnpackStamp(s_);
    // Every other kind goes through a date, so date text and day counts are accepted, and Null or
    // an array raises the cast error there.
    const TDateTime v = ToDate();
    TSQLTimeStamp t;
    int y, m, d, h, n, s, ms;
    DecodeDate(v, y, m, d);
    DecodeTime(v, h, n, s, ms);
    t.Year = static_cast<std::int16_t>(y);
    t.Month = static_cast<std::uint16_t>(m);
    t.Day = static_cast<std::uint16_t>(d);
    t.Hour = static_cast<std::uint16_t>(h);
    t.Minute = static_cast<std::uint16_t>(n);
    t.Second = static_cast<std::uint16_t>(s);
    // Fractions holds milliseconds, the unit in which StampToDate reads it back.
    t.Fractions = static_cast<std::uint32_t>(ms);
    return t;
}

Variant Variant::AsType(TVarType type) const {
    // A value already of the wanted kind is returned before any conversion, so it is neither
    // rounded nor parsed again.
    if ((type & varTypeMask) == (type_ & varTypeMask) && type != varArray) return *this;
    // Shared by the sized integer kinds: rounds through ToInt64, then checks the range of the
    // target. The check sees the rounded value, so 255.5 becomes 256 and does not fit a Byte. The
    // kind is set directly to keep the exact width asked for.
    auto ranged = [&](std::int64_t lo, std::int64_t hi, TVarType kind) {
        const std::int64_t v = ToInt64();
        if (v < lo || v > hi) throw EVariantOverflowError("Arithmetic overflow");
        Variant r;
        r.type_ = kind;
        r.i_ = v;
        return r;
    };
    switch (type) {
    case varEmpty: return Variant();
    case varNull: return Null();
    case varSmallint: return ranged(-32768, 32767, varSmallint);
    case varInteger: return ranged(std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), varInteger);
    case varShortInt: return ranged(-128, 127, varShortInt);
    case varByte: return ranged(0, 255, varByte);
    case varWord: return ranged(0, 65535, varWord);
    case varLongWord: return ranged(0, 4294967295LL, varLongWord);
    case varInt64: return Variant(static_cast<long long>(ToInt64()));
    case varSingle: return Variant(static_cast<float>(ToDouble()));
    case varDouble: return Variant(ToDouble());
    case varCurrency: return FromCurrency(ToCurrency());
    case varDate: return FromDate(ToDate());
    case varBoolean: return Variant(ToBoolean());
    case varString: return Variant(ToString());
    case varOleStr: return Variant(ToWideString());
    case varSQLTimeStamp: return FromSQLTimeStamp(ToSQLTimeStamp());
    case varFMTBcd: {
        if (type_ == varNull || type_ == varArray) CastError(type);
        // Integers take the currency route because a double cannot hold all 64 bits. The integer 7
        // is first read as 0.0007, and raising the exponent by 4 below makes it 7 again.
        DecimalNumber d = type_ == varCurrency ? DecimalFromCurrency(i_)
                          : IsIntegerKind(type_) ? DecimalFromCurrency(ToInt64())
                                                 : DecimalFromDouble(ToDouble());
        // An integer read as currency units is 10^4 too small; scaled by its
        // exponent, as multiplying would overflow beyond the currency range.
        if (IsIntegerKind(type_) && !d.IsZero()) d.exponent += 4;
        std::string intDigits = d.IntegerDigits(), frac = d.FractionDigits();
        if (intDigits.empty()) intDigits = "0";
        // Always '.', never the current separator, because FromBcdText accepts only that.
        std::string text = (d.negative && !d.IsZero() ? "-" : "") + intDigits + (frac.empty() ? "" : "." + frac);
        return FromBcdText(text);
    }
    case varVariant: return *this;
    default: CastError(type);
    }
}

// ---------------------------------------------------------------------------

std::string VarTypeAsText(TVarType type) {
    // The flag is stripped and the rest named by a second call, so arrays made here read "Array of
    // Variant".
    if (type & varArray) return "Array of " + VarTypeAsText(type & varTypeMask);
    switch (type) {
    case varEmpty: return "Empty";
    case varNull: return "Null";
    case varSmallint: return "Smallint";
    case varInteger: return "Integer";
    case varSingle: return "Single";
    case varDouble: return "Double";
    case varCurrency: return "Currency";
    case varDate: return "Date";
    case varOleStr: return "OleStr";
    case varBoolean: return "Boolean";
    case varVariant: return "Variant";
    case varShortInt: return "ShortInt";
    case varByte: return "Byte";
    case varWord: return "Word";
    case varLongWord: return "LongWord";
    case varInt64: return "Int64";
    case varString: return "String";
    case varFMTBcd: return "FMTBcd";
    case varSQLTimeStamp: return "SQLTimeStamp";
    default: return "Unknown";
    }
}

int VarCompare(const Variant& a, const Variant& b) {
    const Group ga = GroupOf(a), gb = GroupOf(b);
    // Kinds rank before values and nothing is converted between them: the number 9 sorts before
    // the text "1".
    if (ga != gb) return ga < gb ? -1 : 1;
    switch (ga) {
    case Group::Empty:
    case Group::Null: return 0;
    case Group::Text: {
        const int r = AnsiCompareStr(a.ToString(), b.ToString());
        return r < 0 ? -1 : (r > 0 ? 1 : 0);
    }
    case Group::Array: {
        // Only the lengths count, not the bounds: a shorter array sorts first, and arrays over
        // 0..1 and 1..2 with equal elements are equal. Two empty arrays give -1 for both lengths,
        // skip the loop and compare equal.
        const int ha = a.ArrayHighBound() - a.ArrayLowBound(), hb = b.ArrayHighBound() - b.ArrayLowBound();
        if (ha != hb) return ha < hb ? -1 : 1;
        for (int i = 0; i <= ha; ++i) {
            const int r = VarCompare(a.Element(a.ArrayLowBound() + i), b.Element(b.ArrayLowBound() + i));
            if (r != 0) return r;
        }
        return 0;
    }
    case Group::Number: break;
    }
    const TVarType ta = a.type_, tb = b.type_;
    // Integers and currency never touch floating point here, so large neighbouring values stay
    // distinct. Booleans are compared by their stored number; true is -1 and therefore sorts
    // before false.
    if ((IsIntegerKind(ta) || ta == varCurrency) && (IsIntegerKind(tb) || tb == varCurrency)) {
        if (ta == varCurrency || tb == varCurrency) {
            // Exact: compare currency units, integers widened without loss.
            const __int128 x = ta == varCurrency ? a.i_ : static_cast<__int128>(a.i_) * CurrencyScale;
            const __int128 y = tb == varCurrency ? b.i_ : static_cast<__int128>(b.i_) * CurrencyScale;
            return x < y ? -1 : (x > y ? 1 : 0);
        }
        return a.i_ < b.i_ ? -1 : (a.i_ > b.i_ ? 1 : 0);
    }
    const long double x = NumericValue(a), y = NumericValue(b);
    const bool nx = std::isnan(x), ny = std::isnan(y);
    // NaN equals NaN and comes after every other number. Plain comparisons would make it equal to
    // everything, and a sort needs a consistent order.
    if (nx || ny) return nx == ny ? 0 : (nx ? 1 : -1);
    return Sign(x, y);
}

// ---------------------------------------------------------------------------

namespace {

enum class Op { Add, Sub, Mul, Div };

bool IsCurrencyLike(TVarType t) { return t == varCurrency || t == varFMTBcd; }

// Prepares an operand after Null and arrays have been dealt with. Text always becomes a Double,
// even when it holds a whole number, which sends the operation down the floating path; Empty
// counts as the integer 0.
Variant Numeric(const Variant& v) {
    // A string in arithmetic is read as a number.
    if (v.IsStr()) return Variant(v.ToDouble());
    if (v.IsEmpty()) return Variant(0);
    return v;
}

// Picks the narrowest of Integer, Int64 and Double that holds an integer result: 2147483647 + 1
// becomes an Int64, and a product beyond 64 bits becomes a Double instead of failing.
Variant FromWide(__int128 value) {
    if (value >= std::numeric_limits<std::int64_t>::min() && value <= std::numeric_limits<std::int64_t>::max()) {
        const auto v = static_cast<std::int64_t>(value);
        return IntegerKindFor(v) == varInteger ? Variant(static_cast<int>(v)) : Variant(static_cast<long long>(v));
    }
    return Variant(static_cast<double>(value));
}

Variant Arithmetic(const Variant& left, const Variant& right, Op op) {
    // Must come first: Null wins over any other operand, even an array, and the conversions below
    // would throw on it.
    if (left.IsNull() || right.IsNull()) return Variant::Null();
    if (left.IsArray() || right.IsArray()) throw EVariantTypeCastError("Invalid variant operation");
    // Text is joined only when neither side is a number: "1" + "2" is "12", but "1" + 2 is 3. Two
    // Empty operands are not text and add up to the integer 0.
    if (op == Op::Add && (left.IsStr() || left.IsEmpty()) && (right.IsStr() || right.IsEmpty()) &&
        (left.IsStr() || right.IsStr()))
        return Variant(left.ToString() + right.ToString());
    const Variant a = Numeric(left), b = Numeric(right);
    const TVarType ta = a.VarType(), tb = b.VarType();
    // Sums and differences with a date stay dates, including one date minus another; products and
    // quotients are plain numbers.
    const bool dateResult = (ta == varDate || tb == varDate) && (op == Op::Add || op == Op::Sub);
    // Division is left out so that 7 / 2 gives 3.5 on the floating path. 128 bits hold any product
    // of two 64-bit values.
    if (IsIntegerKind(ta) && IsIntegerKind(tb) && op != Op::Div) {
        const __int128 x = a.ToInt64(), y = b.ToInt64();
        return FromWide(op == Op::Add ? x + y : op == Op::Sub ? x - y : x * y);
    }
    const bool currencyA = IsCurrencyLike(ta), currencyB = IsCurrencyLike(tb);
    // Taken when one side is currency or BCD and the other is one of these or an integer; a
    // floating or date operand goes to the double path. The result is Currency even for two BCD
    // values, so it keeps four decimals.
    if ((currencyA || currencyB) && (currencyA || IsIntegerKind(ta)) && (currencyB || IsIntegerKind(tb))) {
        const __int128 x = a.ToCurrency(), y = b.ToCurrency();
        __int128 r = 0;
        switch (op) {
        case Op::Add: r = x + y; break;
        case Op::Sub: r = x - y; break;
        case Op::Mul: {
            const __int128 p = x * y;
            // The product carries the scale twice, so one is divided out, rounding half away from
            // zero: 0.0001 * 0.5 is 1 * 5000, plus 5000, over 10000, which gives 1 unit.
            r = (p >= 0 ? p + CurrencyScale / 2 : p - CurrencyScale / 2) / CurrencyScale;
            break;
        }
        case Op::Div: {
            if (y == 0) throw EVariantError("Division by zero");
            // Scaled before dividing to keep the four decimals: 2 / 3 is 20000 * 10000 / 30000 =
            // 6666 with rest 20000. Twice the rest reaches the divisor, so the result is 6667
            // units. The rounding direction comes from the signs of p and y because the quotient
            // itself may be 0.
            const __int128 p = x * CurrencyScale;
            r = p / y;
            const __int128 rest = p % y;
            // Half away from zero.
            if (2 * (rest < 0 ? -rest : rest) >= (y < 0 ? -y : y)) r += (p < 0) == (y < 0) ? 1 : -1;
            break;
        }
        }
        // Checked on the wide value, before the cast could cut it; unlike integers, currency does
        // not widen to a Double.
        if (r > std::numeric_limits<std::int64_t>::max() || r < std::numeric_limits<std::int64_t>::min())
            throw EVariantOverflowError("Arithmetic overflow");
        return Variant::FromCurrency(static_cast<Currency>(r));
    }
    const double x = a.ToDouble(), y = b.ToDouble();
    double r = 0;
    switch (op) {
    case Op::Add: r = x + y; break;
    case Op::Sub: r = x - y; break;
    case Op::Mul: r = x * y; break;
    case Op::Div: r = x / y; break;
    }
    return dateResult ? Variant::FromDate(r) : Variant(r);
}

}  // namespace

Variant operator+(const Variant& a, const Variant& b) { return Arithmetic(a, b, Op::Add); }
Variant operator-(const Variant& a, const Variant& b) { return Arithmetic(a, b, Op::Sub); }
Variant operator*(const Variant& a, const Variant& b) { return Arithmetic(a, b, Op::Mul); }
Variant operator/(const Variant& a, const Variant& b) { return Arithmetic(a, b, Op::Div); }
// Subtracting from the integer 0 keeps the rules of Arithmetic: dates stay dates, text becomes a
// Double, Null stays Null, and true, stored as -1, becomes the integer 1.
Variant operator-(const Variant& a) { return Arithmetic(Variant(0), a, Op::Sub); }

std::string VarToStr(const Variant& v) { return VarToStrDef(v, ""); }
std::string VarToStrDef(const Variant& v, const std::string& defaultValue) {
    // Only Null takes the default; Empty gives an empty string, and an array still raises the cast
    // error.
    return v.IsNull() ? defaultValue : v.ToString();
}
bool VarIsNull(const Variant& v) { return v.IsNull(); }
bool VarIsEmpty(const Variant& v) { return v.IsEmpty(); }
bool VarIsClear(const Variant& v) { return v.IsNull() || v.IsEmpty(); }

}  // namespace platform
