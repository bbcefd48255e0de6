// One summary item's running result over a set of records: sums in wide
// types (128-bit integers for integers and currency, double for floats and
// dates), so that no sum overflows and texts never concatenate; minimum,
// maximum and the count beside them.
#pragma once

#include <cstdint>

#include "platform/rtl/variant.h"

namespace data {

enum class TcxSummaryKind;

class TcxSummaryAccumulator {
public:
    explicit TcxSummaryAccumulator(TcxSummaryKind kind) : kind_(kind) {}

    // One record's value; a Null counts unless `nullIgnore`.
    void Add(const platform::Variant& value, bool nullIgnore);
    // The same for a Sum, Count or Average item reading stored values in
    // place, without a variant per record.
    void AddNull(bool nullIgnore);
    void AddInteger(std::int64_t value) {
        ++count_;
        SumInteger(value);
    }
    void AddCurrency(std::int64_t units) {
        ++count_;
        SumCurrency(units);
    }
    void AddReal(double value) {
        ++count_;
        SumReal(value, false);
    }
    // Many stored values at once, as the per-value calls above would give
    // them: how many were values, how many Null, and the values' sum.
    void AddTotals(std::int64_t values, std::int64_t nulls, __int128 sum, bool currency, bool nullIgnore) {
        AddNulls(nulls, nullIgnore);
        if (values == 0) return;
        count_ += values;
        if (currency)
            SumCurrency(sum);
        else
            SumInteger(sum);
    }
    void AddRealTotals(std::int64_t values, std::int64_t nulls, double sum, bool nullIgnore) {
        AddNulls(nulls, nullIgnore);
        if (values == 0) return;
        count_ += values;
        SumReal(sum, false);
    }
    // The running result as a variant (Empty before the first value), for a
    // summary handler, and taking back what the handler left.
    platform::Variant Current() const;
    void Reseed(const platform::Variant& value);
    int Count() const { return static_cast<int>(count_); }
    void SetCount(int count) { count_ = count; }
    // The finished value of the item.
    platform::Variant Result() const;

private:
    enum class Category { Empty, Integer, Currency, Float, Date, NotNumber };
    void AddNumber(const platform::Variant& value);
    void AddNulls(std::int64_t nulls, bool nullIgnore);
    void SumInteger(__int128 value) {
        if (category_ == Category::Empty) category_ = Category::Integer;
        if (category_ == Category::Integer)
            wide_ += value;
        else if (category_ == Category::Currency)
            wide_ += value * 10000;
        else if (category_ != Category::NotNumber)
            real_ += static_cast<double>(value);
    }
    void SumCurrency(__int128 units);
    void SumReal(double value, bool date);
    platform::Variant SumValue() const;

    TcxSummaryKind kind_;
    Category category_ = Category::Empty;
    __int128 wide_ = 0;
    double real_ = 0;
    platform::Variant extreme_;
    std::int64_t count_ = 0;
};

}  // namespace data
