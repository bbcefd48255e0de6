// The running result of one summary item.
#include "ui/data/controller/summary_accumulator.h"

#include <string>

#include "ui/data/controller/data_summary.h"
#include "ui/data/values/variants.h"

namespace data {

using platform::Variant;

namespace {

// Accumulates one summary item value by value and turns the running state into a Variant. Sums and
// averages keep a category: integers and currency add up exactly in the 128-bit wide_, currency as
// ten-thousandths, while floats and dates add up in real_. A value of another category converts
// the sum so far before it is added. Minimum and maximum keep only extreme_, and count_ grows with
// each counted value. Current and Reseed take out and put back the running value between
// additions, and Result gives the final one.
constexpr __int128 CurrencyScale = 10000;

std::string WideText(__int128 value) {
    const bool negative = value < 0;
    // Adding 1 before negating keeps the smallest 128-bit value from overflowing, since its
    // positive counterpart does not fit the signed type.
    unsigned __int128 magnitude = negative ? static_cast<unsigned __int128>(-(value + 1)) + 1 : static_cast<unsigned __int128>(value);
    std::string digits;
    do {
        digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(magnitude % 10)));
        magnitude /= 10;
    } while (magnitude != 0);
    return negative ? "-" + digits : digits;
}

bool FitsInt64(__int128 value) { return value >= INT64_MIN && value <= INT64_MAX; }

}  // namespace

void TcxSummaryAccumulator::SumCurrency(__int128 units) {
    if (category_ == Category::Empty) category_ = Category::Currency;
    if (category_ == Category::Integer) {
        // An integer sum is rescaled before currency joins it: 3 becomes 30000, and adding 1.5
        // (15000 units) gives 45000, which is 4.5.
        wide_ *= CurrencyScale;
        category_ = Category::Currency;
    }
    if (category_ == Category::Currency)
        wide_ += units;
    else if (category_ != Category::NotNumber)
        real_ += static_cast<double>(units) / 10000.0;
}

void TcxSummaryAccumulator::SumReal(double value, bool date) {
    if (category_ == Category::NotNumber) return;
    // The exact sum so far moves into real_ while category_ still tells which scale wide_ has.
    if (category_ == Category::Integer) real_ = static_cast<double>(wide_);
    if (category_ == Category::Currency) real_ = static_cast<double>(wide_) / 10000.0;
    // The sum is a date only if its first value was one; plain numbers added later leave it a
    // date, but a date joining a numeric sum gives a float.
    if (date && (category_ == Category::Empty || category_ == Category::Date))
        category_ = Category::Date;
    else if (category_ != Category::Date)
        category_ = Category::Float;
    real_ += value;
}

void TcxSummaryAccumulator::AddNumber(const Variant& value) {
    switch (value.VarType()) {
        case platform::varSmallint:
        case platform::varInteger:
        case platform::varShortInt:
        case platform::varByte:
        case platform::varWord:
        case platform::varLongWord:
        case platform::varInt64:
        case platform::varBoolean:
            SumInteger(value.ToInt64());
            return;
        case platform::varCurrency:
            SumCurrency(value.ToCurrency());
            return;
        case platform::varSingle:
        case platform::varDouble:
        case platform::varFMTBcd:
            SumReal(value.ToDouble(), false);
            return;
        case platform::varDate:
            SumReal(value.ToDouble(), true);
            return;
        default:
            // From here SumCurrency and SumReal add nothing more, and both the sum and the average
            // come out as Null.
            category_ = Category::NotNumber;
    }
}

void TcxSummaryAccumulator::AddNull(bool nullIgnore) { AddNulls(1, nullIgnore); }

// Ignored Nulls leave no trace, while counted ones raise count_ and so lower an average: 6 and
// Null average 3 when counted, 6 when ignored. Minimum and maximum keep their extreme either way.
void TcxSummaryAccumulator::AddNulls(std::int64_t nulls, bool nullIgnore) {
    if (nullIgnore || nulls == 0) return;
    count_ += nulls;
    // A first Null counts as 0.
    if ((kind_ == TcxSummaryKind::skSum || kind_ == TcxSummaryKind::skAverage) && category_ == Category::Empty)
        category_ = Category::Integer;
}

void TcxSummaryAccumulator::Add(const Variant& value, bool nullIgnore) {
    const bool isNull = value.IsNull() || value.IsEmpty();
    if (isNull) {
        AddNull(nullIgnore);
        return;
    }
    ++count_;
    switch (kind_) {
        case TcxSummaryKind::skSum:
        case TcxSummaryKind::skAverage:
            AddNumber(value);
            break;
        case TcxSummaryKind::skMin:
            if ((extreme_.IsEmpty() || cxVarCompare(value, extreme_) < 0)) extreme_ = value;
            break;
        case TcxSummaryKind::skMax:
            if ((extreme_.IsEmpty() || cxVarCompare(value, extreme_) > 0)) extreme_ = value;
            break;
        default:
            break;
    }
}

Variant TcxSummaryAccumulator::SumValue() const {
    switch (category_) {
        case Category::Integer:
            // The narrowest type that holds the sum is chosen: 2147483647 stays an int, 2147483648
            // becomes a 64-bit integer, and beyond that range a double loses exactness.
            if (wide_ >= INT32_MIN && wide_ <= INT32_MAX) return Variant(static_cast<int>(wide_));
            if (FitsInt64(wide_)) return Variant(static_cast<long long>(wide_));
            return Variant(static_cast<double>(wide_));
        case Category::Currency: {
            if (FitsInt64(wide_)) return Variant::FromCurrency(static_cast<platform::Currency>(wide_));
            // Beyond the currency range: the exact decimal.
            std::string text = WideText(wide_ < 0 ? -wide_ : wide_);
            while (text.size() < 5) text.insert(text.begin(), '0');
            // The last four digits are the fraction, so 92233720368547758080 units read
            // 9223372036854775.8080.
            text.insert(text.size() - 4, ".");
            return Variant::FromBcdText((wide_ < 0 ? "-" : "") + text);
        }
        case Category::Float:
            return Variant(real_);
        case Category::Date:
            return Variant::FromDate(real_);
        default:
            return Variant::Null();
    }
}

// Unlike Result, this returns an empty Variant while nothing has been added, which Reseed can tell
// from Null. For an average it is the running sum, not the mean.
Variant TcxSummaryAccumulator::Current() const {
    switch (kind_) {
        case TcxSummaryKind::skSum:
        case TcxSummaryKind::skAverage:
            return category_ == Category::Empty ? Variant() : SumValue();
        case TcxSummaryKind::skMin:
        case TcxSummaryKind::skMax:
            return extreme_;
        default:
            return Variant();
    }
}

// Replaces the running value but leaves count_ alone, so a later average still divides by the
// values counted so far. Null restarts a sum as integer 0, and for a minimum or maximum it clears
// the extreme so that the next value takes its place.
void TcxSummaryAccumulator::Reseed(const Variant& value) {
    if (kind_ == TcxSummaryKind::skMin || kind_ == TcxSummaryKind::skMax) {
        extreme_ = value.IsNull() ? Variant() : value;
        return;
    }
    if (kind_ != TcxSummaryKind::skSum && kind_ != TcxSummaryKind::skAverage) return;
    category_ = Category::Empty;
    wide_ = 0;
    real_ = 0;
    if (value.IsEmpty()) return;
    if (value.IsNull())
        category_ = Category::Integer;
    else
        AddNumber(value);
}

Variant TcxSummaryAccumulator::Result() const {
    switch (kind_) {
        case TcxSummaryKind::skCount:
            return Variant(static_cast<int>(count_));
        case TcxSummaryKind::skSum:
            return SumValue();
        case TcxSummaryKind::skMin:
        case TcxSummaryKind::skMax:
            return extreme_.IsEmpty() ? Variant::Null() : extreme_;
        case TcxSummaryKind::skAverage: {
            // No counted record: no average, whatever a handler left.
            if (count_ == 0 || category_ == Category::Empty || category_ == Category::NotNumber) return Variant::Null();
            double sum = real_;
            if (category_ == Category::Integer) sum = static_cast<double>(wide_);
            // Currency units are scaled back before dividing: 150000 units over 2 values give 15.0
            // / 2 = 7.5, returned as a double.
            if (category_ == Category::Currency) sum = static_cast<double>(wide_) / 10000.0;
            const double average = sum / static_cast<double>(count_);
            return category_ == Category::Date ? Variant::FromDate(average) : Variant(average);
        }
        default:
            return Variant::Null();
    }
}

}  // namespace data
