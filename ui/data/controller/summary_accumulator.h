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
    platform::Variant SumValue() const;

    TcxSummaryKind kind_;
    Category category_ = Category::Empty;
    __int128 wide_ = 0;
    double real_ = 0;
    platform::Variant extreme_;
    std::int64_t count_ = 0;
};

}  // namespace data
