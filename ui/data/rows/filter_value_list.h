// The value lists filter user interfaces offer: recent values, one
// separator, the special entries ((All), (Custom...), (Blanks),
// (NonBlanks)) and the distinct values in sorted order; and the data
// controller's list, filled from its records.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "platform/rtl/variant.h"

namespace data {

class TcxFilterCriteria;
class TcxFilterCriteriaItem;
class TcxDataFilterCriteria;

enum class TcxFilterValueEntryKind : unsigned char {
    fviAll = 0,
    fviCustom = 1,
    fviBlanks = 2,
    fviNonBlanks = 3,
    fviUser = 4,
    fviValue = 5,
    fviMRU = 6,
    fviMRUSeparator = 7,
    // A period of dates (a view's own entries): an operator code or bounds.
    fviSpecial = 8,
};

struct TcxFilterValueItem {
    TcxFilterValueEntryKind Kind;
    platform::Variant Value;
    std::string Caption;
};

class TcxFilterValueList {
public:
    explicit TcxFilterValueList(TcxFilterCriteria* criteria) : criteria_(criteria) {}
    virtual ~TcxFilterValueList() = default;

    // The entry at `position` against the value (and caption when sorting by
    // captions): negative, 0 or positive.
    virtual int CompareEntry(int position, const platform::Variant& value, const std::string& caption) const;
    virtual void Add(TcxFilterValueEntryKind kind, const platform::Variant& value, bool unsorted, const std::string& caption);
    virtual void DeleteAll();
    // Whether an equal entry exists, and its position or the insertion
    // position.
    virtual bool Find(const platform::Variant& value, const std::string& caption, int& position) const;
    // Null: the (All) entry.
    virtual int EntryOfCondition(TcxFilterCriteriaItem* condition) const;

    int EntryTotal() const { return static_cast<int>(entries_.size()); }
    const TcxFilterValueItem& ValueEntry(int position) const { return entries_.at(static_cast<std::size_t>(position)); }
    int FindKind(TcxFilterValueEntryKind kind) const;
    // Any value of the kind matches a Null value.
    int FindEntry(TcxFilterValueEntryKind kind, const platform::Variant& value) const;
    int FirstValueEntryIndex() const;
    void DeleteEntry(int position);
    bool HasUnsortedEntries() const { return hasUnsortedEntries_; }
    bool SortByCaption() const { return sortByCaption_; }
    void SetSortByCaption(bool value) { sortByCaption_ = value; }
    TcxFilterCriteria* Criteria() const { return criteria_; }

protected:
    // Room for `count` more entries.
    void ReserveEntries(std::size_t count) { entries_.reserve(entries_.size() + count); }
    // A value already known to be distinct and after every value listed,
    // appended.
    void AppendSortedValue(platform::Variant&& value, std::string&& caption) {
        entries_.push_back({TcxFilterValueEntryKind::fviValue, std::move(value), std::move(caption)});
    }
    // Entries of kinds other than values and recent values, in order, just
    // before the first value entry: what adding each would give, in one
    // move of the values.
    void InsertBeforeValues(std::vector<TcxFilterValueItem>&& entries);
    // Compares two (value, caption) pairs as CompareEntry does; the
    // normalized form takes values the criteria have normalized already.
    int ComparePair(const platform::Variant& a, const std::string& aCaption, const platform::Variant& b,
                    const std::string& bCaption) const;
    int CompareNormalized(const platform::Variant& a, const std::string& aCaption, const platform::Variant& b,
                          const std::string& bCaption) const;

private:
    int RecentCount() const;
    TcxFilterCriteria* criteria_;
    std::vector<TcxFilterValueItem> entries_;
    bool hasUnsortedEntries_ = false;
    bool sortByCaption_ = false;
};

}  // namespace data
