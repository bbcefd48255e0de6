// Filter value lists.
#include "ui/data/rows/filter_value_list.h"

#include <iterator>

#include "platform/rtl/textcase.h"
#include "ui/data/filter/filter_criteria.h"
#include "ui/data/values/variants.h"

namespace data {

// With criteria, both values are normalized before they are compared, while the captions are
// passed on as they are; without criteria the values are compared as given.
int TcxFilterValueList::ComparePair(const platform::Variant& a, const std::string& aCaption, const platform::Variant& b,
                                    const std::string& bCaption) const {
    if (!criteria_) return CompareNormalized(a, aCaption, b, bCaption);
    platform::Variant x, y;
    criteria_->NormalizeValue(a, x);
    criteria_->NormalizeValue(b, y);
    return CompareNormalized(x, aCaption, y, bCaption);
}

int TcxFilterValueList::CompareNormalized(const platform::Variant& a, const std::string& aCaption,
                                          const platform::Variant& b, const std::string& bCaption) const {
    // Captions decide first and values only break ties, so two different values with the same
    // caption still count as two entries. Under case-insensitive criteria "abc" and "ABC" tie as
    // well.
    if (sortByCaption_) {
        int result;
        if (criteria_ && (criteria_->Options() & fcoCaseInsensitive))
            result = platform::AnsiCompareStr(platform::AnsiUpperCase(aCaption), platform::AnsiUpperCase(bCaption));
        else
            result = platform::AnsiCompareStr(aCaption, bCaption);
        if (result != 0) return result;
    }
    return cxVarCompare(a, b);
}

// The sign is that of the entry against the value: negative means the entry sorts before it, which
// is what the binary search in Find steers by.
int TcxFilterValueList::CompareEntry(int position, const platform::Variant& value, const std::string& caption) const {
    const TcxFilterValueItem& entry = ValueEntry(position);
    return ComparePair(entry.Value, entry.Caption, value, caption);
}

// Counts the unbroken run of recent entries and separators at the front, the separator included:
// two recent values and their separator give 3.
int TcxFilterValueList::RecentCount() const {
    int count = 0;
    while (count < EntryTotal() && (entries_[static_cast<std::size_t>(count)].Kind == TcxFilterValueEntryKind::fviMRU ||
                                    entries_[static_cast<std::size_t>(count)].Kind == TcxFilterValueEntryKind::fviMRUSeparator))
        ++count;
    return count;
}

int TcxFilterValueList::FirstValueEntryIndex() const { return FindKind(TcxFilterValueEntryKind::fviValue); }

int TcxFilterValueList::FindKind(TcxFilterValueEntryKind kind) const {
    for (int i = 0; i < EntryTotal(); ++i)
        if (entries_[static_cast<std::size_t>(i)].Kind == kind) return i;
    return -1;
}

int TcxFilterValueList::FindEntry(TcxFilterValueEntryKind kind, const platform::Variant& value) const {
    for (int i = 0; i < EntryTotal(); ++i) {
        const auto& entry = entries_[static_cast<std::size_t>(i)];
        // A Null value skips the comparison, so the first entry of the kind is the answer.
        if (entry.Kind == kind && (value.IsNull() || cxVarEquals(entry.Value, value))) return i;
    }
    return -1;
}

void TcxFilterValueList::Add(TcxFilterValueEntryKind kind, const platform::Variant& value, bool unsorted,
                             const std::string& caption) {
    const TcxFilterValueItem item{kind, value, caption};
    switch (kind) {
        case TcxFilterValueEntryKind::fviMRU: {
            int separator = -1;
            for (int i = 0; i < RecentCount(); ++i)
                if (entries_[static_cast<std::size_t>(i)].Kind == TcxFilterValueEntryKind::fviMRUSeparator) separator = i;
            if (separator < 0) {
                // The first recent value brings the separator with it, placed at the very front so
                // that the recent run precedes everything else.
                entries_.insert(entries_.begin(), {TcxFilterValueEntryKind::fviMRUSeparator, platform::Variant::Null(), {}});
                separator = 0;
            }
            // Inserting at the separator puts the new value last among the recent ones: adding A
            // and then B gives A, B, separator.
            entries_.insert(entries_.begin() + separator, item);
            return;
        }
        case TcxFilterValueEntryKind::fviValue: {
            // Unsorted values are appended with neither the duplicate check nor the limit applied;
            // the flag tells Find that its binary search alone may miss an entry.
            if (unsorted) {
                entries_.push_back(item);
                hasUnsortedEntries_ = true;
                return;
            }
            // A limit of 0 means no limit. The limit is held against all entries, not just values:
            // with a limit of 5 and two special entries listed, three values fit and later ones
            // are dropped silently.
            const int limit = criteria_ ? criteria_->MaxValueListCount() : 0;
            if (limit != 0 && EntryTotal() >= limit) return;
            int position;
            // Find also answers true for a value among the recent entries, so such a value is not
            // added a second time here.
            if (!Find(value, caption, position)) entries_.insert(entries_.begin() + position, item);
            return;
        }
        default: {
            // Special entries go just before the first value, or at the end when there is none, so
            // they keep the order they were added in and the values stay one run at the back.
            const int first = FirstValueEntryIndex();
            entries_.insert(first < 0 ? entries_.end() : entries_.begin() + first, item);
            return;
        }
    }
}

bool TcxFilterValueList::Find(const platform::Variant& value, const std::string& caption, int& position) const {
    // Recent values stand in the order they were added, not sorted, so they are searched one by
    // one, and a match there wins over a value entry.
    const int recent = RecentCount();
    for (int i = 0; i < recent; ++i)
        if (entries_[static_cast<std::size_t>(i)].Kind == TcxFilterValueEntryKind::fviMRU && CompareEntry(i, value, caption) == 0) {
            position = i;
            return true;
        }
    int low = FirstValueEntryIndex();
    // Without values the search range is empty, and the insertion position becomes the end of the
    // list.
    if (low < 0) low = EntryTotal();
    const int firstValue = low;
    int high = EntryTotal() - 1;
    bool found = false;
    // Looking for 25 in 10, 20, 30 at positions 1 to 3: the middle 20 is smaller, so low becomes
    // 3; then 30 is larger, so high becomes 2 and the answer is position 3, just before 30.
    while (low <= high) {
        const int middle = (low + high) / 2;
        const int result = CompareEntry(middle, value, caption);
        if (result < 0) {
            low = middle + 1;
        } else {
            // An equal entry does not stop the search: it goes on to the left, so that low ends at
            // the first of several equal entries.
            if (result == 0) found = true;
            high = middle - 1;
        }
    }
    position = low;
    // Appended values can break the sorted order, so a miss is confirmed by scanning all values.
    // If that finds nothing too, the position from the binary search stands.
    if (!found && hasUnsortedEntries_)
        for (int i = firstValue; i < EntryTotal(); ++i)
            if (CompareEntry(i, value, caption) == 0) {
                position = i;
                return true;
            }
    return found;
}

int TcxFilterValueList::EntryOfCondition(TcxFilterCriteriaItem* condition) const {
    if (!condition) return FindKind(TcxFilterValueEntryKind::fviAll);
    const TcxFilterOperatorCode code = condition->OperatorCode();
    if (code == foEqual || code == foNotEqual) {
        // What counts as null is the condition's own decision; equal to null is the blanks entry
        // and not equal to null the non-blanks one.
        if (condition->CountsAsNull(condition->ConditionValue()))
            return FindKind(code == foEqual ? TcxFilterValueEntryKind::fviBlanks : TcxFilterValueEntryKind::fviNonBlanks);
        int position;
        // Find may answer with a recent entry, so its position is taken only when a value entry
        // stands there. Everything left over, such as "not equal to 5", falls through to the
        // custom entry, or -1 when the list has none.
        if (code == foEqual && Find(condition->ConditionValue(), condition->ValueCaption(), position) &&
            entries_[static_cast<std::size_t>(position)].Kind == TcxFilterValueEntryKind::fviValue)
            return position;
    }
    return FindKind(TcxFilterValueEntryKind::fviCustom);
}

void TcxFilterValueList::DeleteAll() {
    entries_.clear();
    // An empty list is in order again, so Find can do without its scan until the next unsorted
    // value.
    hasUnsortedEntries_ = false;
}

void TcxFilterValueList::DeleteEntry(int position) {
    // A position outside the list is ignored; after a deletion the positions behind it drop by
    // one.
    if (position >= 0 && position < EntryTotal()) entries_.erase(entries_.begin() + position);
}

void TcxFilterValueList::InsertBeforeValues(std::vector<TcxFilterValueItem>&& entries) {
    const int first = FirstValueEntryIndex();
    entries_.insert(first < 0 ? entries_.end() : entries_.begin() + first, std::make_move_iterator(entries.begin()),
                    std::make_move_iterator(entries.end()));
}

}  // namespace data
