// One walk of a summary collection over records: the items' running
// results, with the Sum, Count and Average items of integer, currency and
// float values read in place from the storage's record buffers, once per
// stored column however many items read it, and totalled per column.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/rtl/variant.h"
#include "ui/data/controller/summary_accumulator.h"

namespace data {

class TcxDataStorage;
class TcxDataSummaryItem;
class TcxDataSummaryItems;
class TcxValueDef;

// What a column's values came to over some records.
struct TcxColumnTotals {
    std::int64_t Values = 0;
    std::int64_t Nulls = 0;
    __int128 Wide = 0;
    double Real = 0;
    void Merge(const TcxColumnTotals& other) {
        Values += other.Values;
        Nulls += other.Nulls;
        Wide += other.Wide;
        Real += other.Real;
    }
};

// A stored column read in place.
struct TcxSummaryColumn {
    enum class Kind { Int32, Int64, Currency, Double };
    TcxValueDef* Def;
    Kind Raw;
    const std::vector<unsigned char*>* Buffers;
    int Offset;
    // Sums of integers and currency do not depend on the order of the
    // records; sums of doubles do.
    bool OrderFree() const { return Raw != Kind::Double; }
    void Add(TcxColumnTotals& totals, int record) const;
    // Every ordinary record, in storage order.
    void AddAll(TcxColumnTotals& totals) const;
    // Every ordinary record, in storage order, into the totals of its mark,
    // `totals[mark]`: a mark for every record and an entry for every mark,
    // the records no group counts marked 0; `marked[mark]` records carry
    // the mark.
    template <typename Mark>
    void AddMarked(const std::vector<Mark>& marks, const std::vector<std::int64_t>& marked,
                   std::vector<TcxColumnTotals>& totals) const;
};

class TcxSummaryWalk {
public:
    // Fresh running results for the items of a collection.
    TcxSummaryWalk(TcxDataSummaryItems* items, TcxDataStorage& storage, bool nullIgnore);
    TcxDataSummaryItems* Items() const { return items_; }
    const std::vector<TcxSummaryColumn>& Columns() const { return columns_; }
    // Whether some item needs each record's value as a variant.
    bool HasRecordItems() const { return hasRecordItems_; }
    void Reset();
    // The records of positions first..last (those marked in `counted`,
    // when given): every record item, and the columns marked in `walked`
    // into `totals`.
    void WalkRange(const std::vector<int>& records, int first, int last, const std::vector<bool>* counted,
                   const std::vector<char>& walked, std::vector<TcxColumnTotals>& totals);
    // The finished values, one per item, the columns' totals given.
    std::vector<platform::Variant> Finish(const std::vector<TcxColumnTotals>& totals);

private:
    struct Plan {
        TcxDataSummaryItem* item;
        TcxValueDef* def;
        int column;
        TcxSummaryAccumulator accumulator;
    };
    TcxDataSummaryItems* items_;
    TcxDataStorage& storage_;
    bool nullIgnore_;
    bool hasRecordItems_ = false;
    std::vector<Plan> plans_;
    std::vector<TcxSummaryColumn> columns_;
    // WalkRange's columns, kept between the groups of a calculation.
    std::vector<const TcxSummaryColumn*> walkedColumns_;
    std::vector<TcxColumnTotals*> walkedTotals_;
};

}  // namespace data
