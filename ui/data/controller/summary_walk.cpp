// One walk of a summary collection over records.
#include "ui/data/controller/summary_walk.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

#include "ui/data/controller/data_summary.h"
#include "ui/data/rows/data_fields.h"
#include "ui/data/values/data_storage.h"
#include "ui/data/values/value_types.h"

namespace data {

using platform::Variant;

namespace {

// Computes the results of summary items over records in two ways. Sum, Count and Average items
// over integer, currency or float fields are served from columns, read straight from the record
// buffers into totals that the caller holds; the other calculated items get a variant for each
// record, through the summary handler if there is one. The constructor sorts the items into these
// two kinds, WalkRange or the column methods gather the figures, and Finish folds the totals into
// the accumulators and returns one value per item. Reset has to precede a new round, since the
// accumulators keep what they were given.
template <typename T>
T ReadRaw(const unsigned char* raw) {
    T value;
    std::memcpy(&value, raw, sizeof value);
    return value;
}

// Matches the exact value type class. For another type it returns false and leaves `kind` as it
// was, and the constructor then treats the item as one that needs every record's value.
bool ColumnKindOf(TcxValueTypeClass type, TcxSummaryColumn::Kind& kind) {
    if (type == TcxIntegerValueType::Class())
        kind = TcxSummaryColumn::Kind::Int32;
    else if (type == TcxLargeIntValueType::Class())
        kind = TcxSummaryColumn::Kind::Int64;
    else if (type == TcxCurrencyValueType::Class())
        kind = TcxSummaryColumn::Kind::Currency;
    else if (type == TcxFloatValueType::Class())
        kind = TcxSummaryColumn::Kind::Double;
    else
        return false;
    return true;
}

template <typename T, typename Sum>
void AddAllOf(const std::vector<unsigned char*>& buffers, int offset, TcxColumnTotals& totals, Sum& sum) {
    std::int64_t values = 0;
    std::int64_t nulls = 0;
    // Starts from the sum so far, not from zero: doubles are then added in the same sequence as by
    // one Add per record, and rounding comes out the same.
    Sum local = sum;
    for (const unsigned char* buffer : buffers) {
        // A record without a buffer is Null, and so is one whose byte at `offset` is zero. The
        // value itself starts one byte later, so it may be unaligned, which is why ReadRaw copies
        // it out with memcpy.
        if (!buffer || !buffer[offset]) {
            ++nulls;
            continue;
        }
        ++values;
        local += ReadRaw<T>(buffer + offset + 1);
    }
    sum = local;
    totals.Values += values;
    totals.Nulls += nulls;
}

// The running totals sit in a compact array of their own: the records of
// the groups interleave in storage order, so every record updates another
// group's entry. One store per record keeps many records in flight: a value
// goes into the sum (64 bits, with a count of the carries past them), a
// Null into the count of Nulls, and the values are the marked records less
// the Nulls.
template <typename T, typename Mark>
void AddMarkedOf(const std::vector<unsigned char*>& buffers, int offset, const std::vector<Mark>& marks,
                 const std::vector<std::int64_t>& marked, std::vector<TcxColumnTotals>& totals) {
    constexpr bool Real = std::is_same_v<T, double>;
    struct Running {
        std::conditional_t<Real, double, std::int64_t> sum = 0;
        std::int64_t nulls = 0;
        std::int64_t carries = 0;
    };
    std::vector<Running> running(totals.size());
    const unsigned char* const* buffer = buffers.data();
    const Mark* mark = marks.data();
    for (std::size_t record = 0; record < marks.size(); ++record) {
        // The mark is used as an index without a check, so every mark must be below
        // `totals.size()`, and there must be a buffer entry for every mark.
        Running& into = running[mark[record]];
        const unsigned char* values = buffer[record];
        if (!values || !values[offset]) {
            ++into.nulls;
            continue;
        }
        if constexpr (Real) {
            into.sum += ReadRaw<double>(values + offset + 1);
        } else {
            const std::int64_t value = ReadRaw<T>(values + offset + 1);
            // On overflow the builtin stores the wrapped 64-bit sum. Overflow needs both operands
            // of the same sign, so the sign of `value` tells the direction. With a sum of 2^63 -
            // 1, adding 1 leaves -2^63 and one carry; the carry is worth 2^64 below, and 2^64 -
            // 2^63 gives the true 2^63.
            if (__builtin_add_overflow(into.sum, value, &into.sum)) into.carries += value < 0 ? -1 : 1;
        }
    }
    for (std::size_t m = 0; m < totals.size(); ++m) {
        // The loop counted only Nulls, so the values are what remains: 5 records with the mark, 2
        // of them Null, add 3 values. A wrong `marked` count would therefore give a wrong value
        // count without any error.
        totals[m].Values += marked[m] - running[m].nulls;
        totals[m].Nulls += running[m].nulls;
        if constexpr (Real)
            totals[m].Real += running[m].sum;
        else
            totals[m].Wide += static_cast<__int128>(running[m].carries) * (static_cast<__int128>(1) << 64) + running[m].sum;
    }
}

}  // namespace

template <typename Mark>
void TcxSummaryColumn::AddMarked(const std::vector<Mark>& marks, const std::vector<std::int64_t>& marked,
                                 std::vector<TcxColumnTotals>& totals) const {
    switch (Raw) {
        case Kind::Int32: AddMarkedOf<std::int32_t>(*Buffers, Offset, marks, marked, totals); break;
        // Currency is stored as a 64-bit integer count of units and is summed like one; Finish
        // passes on which of the two it was.
        case Kind::Int64:
        case Kind::Currency: AddMarkedOf<std::int64_t>(*Buffers, Offset, marks, marked, totals); break;
        case Kind::Double: AddMarkedOf<double>(*Buffers, Offset, marks, marked, totals); break;
    }
}

// The template's body is visible only in this file, so each mark width used elsewhere needs an
// instantiation here, or the program does not link.
template void TcxSummaryColumn::AddMarked(const std::vector<std::uint8_t>&, const std::vector<std::int64_t>&,
                                          std::vector<TcxColumnTotals>&) const;
template void TcxSummaryColumn::AddMarked(const std::vector<std::uint16_t>&, const std::vector<std::int64_t>&,
                                          std::vector<TcxColumnTotals>&) const;
template void TcxSummaryColumn::AddMarked(const std::vector<std::uint32_t>&, const std::vector<std::int64_t>&,
                                          std::vector<TcxColumnTotals>&) const;

void TcxSummaryColumn::AddAll(TcxColumnTotals& totals) const {
    switch (Raw) {
        case Kind::Int32: AddAllOf<std::int32_t>(*Buffers, Offset, totals, totals.Wide); break;
        case Kind::Int64:
        case Kind::Currency: AddAllOf<std::int64_t>(*Buffers, Offset, totals, totals.Wide); break;
        case Kind::Double: AddAllOf<double>(*Buffers, Offset, totals, totals.Real); break;
    }
}

// Follows the same Null rule as the bulk methods, but for one record, so WalkRange can take
// records in any order and leave some out.
void TcxSummaryColumn::Add(TcxColumnTotals& totals, int record) const {
    const unsigned char* buffer = (*Buffers)[static_cast<std::size_t>(record)];
    if (!buffer || !buffer[Offset]) {
        ++totals.Nulls;
        return;
    }
    ++totals.Values;
    const unsigned char* raw = buffer + Offset + 1;
    switch (Raw) {
        case Kind::Int32: totals.Wide += ReadRaw<std::int32_t>(raw); break;
        case Kind::Int64:
        case Kind::Currency: totals.Wide += ReadRaw<std::int64_t>(raw); break;
        case Kind::Double: totals.Real += ReadRaw<double>(raw); break;
    }
}

TcxSummaryWalk::TcxSummaryWalk(TcxDataSummaryItems* items, TcxDataStorage& storage, bool nullIgnore)
    : items_(items), storage_(storage), nullIgnore_(nullIgnore) {
    // Without a collection there are no plans and no columns, and Finish returns an empty list.
    if (!items) return;
    plans_.reserve(static_cast<std::size_t>(items->Count()));
    for (int i = 0; i < items->Count(); ++i) {
        TcxDataSummaryItem* item = items->SummaryItemAt(i);
        TcxCustomDataField* field = item->Field();
        // An item that is calculated but has no field or value source gets no `def`; WalkRange
        // then feeds it a Null for every record.
        const bool hasValue = item->IsCalculated() && field && field->HasValueSource();
        TcxValueDef* def = hasValue ? field->StorageDef() : nullptr;
        const TcxSummaryKind kind = item->Kind();
        int column = -1;
        TcxSummaryColumn found{def, TcxSummaryColumn::Kind::Int32, nullptr, 0};
        // A summary handler sees every record's value: no column then.
        if (def && !items->OnSummary &&
            (kind == TcxSummaryKind::skSum || kind == TcxSummaryKind::skCount || kind == TcxSummaryKind::skAverage) &&
            ColumnKindOf(field->FieldValueType(), found.Raw) && storage.ColumnView(def, found.Buffers, found.Offset)) {
            // Items on the same stored field share one column: a Sum and an Average of one field
            // read it once, and both plans hold the same index.
            for (std::size_t c = 0; c < columns_.size() && column < 0; ++c)
                if (columns_[c].Def == def) column = static_cast<int>(c);
            if (column < 0) {
                column = static_cast<int>(columns_.size());
                columns_.push_back(found);
            }
        }
        if (column < 0 && item->IsCalculated()) hasRecordItems_ = true;
        // Uncalculated items get a plan too, so that plan i, and value i from Finish, belongs to
        // item i.
        plans_.push_back({item, def, column, TcxSummaryAccumulator(kind)});
    }
}

void TcxSummaryWalk::Reset() {
    // Keeps the plans and columns and renews only the accumulators. The column totals belong to
    // the caller, who has to clear them separately.
    for (Plan& plan : plans_) plan.accumulator = TcxSummaryAccumulator(plan.item->Kind());
}

// Both ends are included, and a `first` beyond `last` walks nothing. `walked` and `totals` need an
// entry for every column, as both are indexed by column.
void TcxSummaryWalk::WalkRange(const std::vector<int>& records, int first, int last, const std::vector<bool>* counted,
                               const std::vector<char>& walked, std::vector<TcxColumnTotals>& totals) {
    std::vector<const TcxSummaryColumn*>& columns = walkedColumns_;
    std::vector<TcxColumnTotals*>& into = walkedTotals_;
    columns.clear();
    into.clear();
    for (std::size_t c = 0; c < columns_.size(); ++c)
        if (walked[c]) {
            columns.push_back(&columns_[c]);
            into.push_back(&totals[c]);
        }
    for (int position = first; position <= last; ++position) {
        // `counted` is indexed by the position in `records`, not by the record number.
        if (counted && !(*counted)[static_cast<std::size_t>(position)]) continue;
        const int record = records[static_cast<std::size_t>(position)];
        for (std::size_t c = 0; c < columns.size(); ++c) columns[c]->Add(*into[c], record);
        if (!hasRecordItems_) continue;
        for (Plan& plan : plans_) {
            if (plan.column >= 0 || !plan.item->IsCalculated()) continue;
            const Variant value = plan.def ? storage_.FetchValue(record, plan.def) : Variant::Null();
            const TcxSummaryKind kind = plan.item->Kind();
            if (items_->OnSummary) {
                // The handler sees the result and count as they stood before this record, and may
                // change the value, the result and the count.
                TcxSummaryEventOutArguments out{value, plan.accumulator.Current(), plan.accumulator.Count(), false};
                items_->OnSummary(items_, {record, plan.item}, out);
                // What the handler left is taken back before the value is added, so the addition
                // builds on the handler's result and count.
                plan.accumulator.Reseed(out.SummaryValue);
                plan.accumulator.SetCount(out.Count);
                // With `Done` set, or for an item of kind skNone, the handler's own result stands
                // and the value is not added on top.
                if (out.Done || kind == TcxSummaryKind::skNone) continue;
                plan.accumulator.Add(out.Value, nullIgnore_);
            } else if (kind != TcxSummaryKind::skNone) {
                plan.accumulator.Add(value, nullIgnore_);
            }
        }
    }
}

std::vector<Variant> TcxSummaryWalk::Finish(const std::vector<TcxColumnTotals>& totals) {
    std::vector<Variant> values;
    values.reserve(plans_.size());
    for (Plan& plan : plans_) {
        if (plan.column >= 0) {
            // Items sharing a column each take the same totals. They are added to the accumulator,
            // so a second Finish without a Reset between would count them twice.
            const TcxColumnTotals& t = totals[static_cast<std::size_t>(plan.column)];
            const TcxSummaryColumn::Kind raw = columns_[static_cast<std::size_t>(plan.column)].Raw;
            if (raw == TcxSummaryColumn::Kind::Double)
                plan.accumulator.AddRealTotals(t.Values, t.Nulls, t.Real, nullIgnore_);
            else
                plan.accumulator.AddTotals(t.Values, t.Nulls, t.Wide, raw == TcxSummaryColumn::Kind::Currency, nullIgnore_);
        }
        // An uncalculated item still fills its place with Null, keeping the values aligned with
        // the items.
        values.push_back(plan.item->IsCalculated() ? plan.accumulator.Result() : Variant::Null());
    }
    return values;
}

}  // namespace data
