// An item's filter drop-down entries and applying them.
#include "ui/grid/data/grid_filter_value_list.h"

#include <cmath>
#include <set>
#include <tuple>
#include <vector>

#include "ui/data/filter/filter_criteria.h"
#include "ui/data/filter/filter_operator_codes.h"
#include "ui/data/filter/filter_texts.h"
#include "ui/data/values/value_types.h"
#include "ui/foundation/core/resource_strings.h"
#include "ui/grid/core/grid_strings.h"
#include "ui/grid/data/date_ranges.h"
#include "ui/grid/data/filter_mru_values.h"
#include "ui/grid/data/grid_data_controller.h"
#include "ui/grid/data/grid_item_data_binding.h"
#include "ui/grid/table/table_item.h"

namespace grid {

using data::TcxFilterValueEntryKind;
using platform::Variant;

namespace {

// One row of the relative period table. An item's set of date filters decides which rows are
// offered, the operator code becomes the entry's integer value, and the caption is resolved only
// when the entry is added.
struct PeriodEntry {
    TcxGridDateTimeFilter filter;
    data::TcxFilterOperatorCode code;
    const foundation::TResString* text;
};

// The relative periods by filter member, in the order they are offered.
const PeriodEntry kPeriodEntries[] = {
    {dtfRelativeDays, data::foYesterday, &scxGridYesterday},
    {dtfRelativeDays, data::foToday, &scxGridToday},
    {dtfRelativeDays, data::foTomorrow, &scxGridTomorrow},
    {dtfRelativeDayPeriods, data::foLast30Days, &scxGridLast30Days},
    {dtfRelativeDayPeriods, data::foLast14Days, &scxGridLast14Days},
    {dtfRelativeDayPeriods, data::foLast7Days, &scxGridLast7Days},
    {dtfRelativeDayPeriods, data::foNext7Days, &scxGridNext7Days},
    {dtfRelativeDayPeriods, data::foNext14Days, &scxGridNext14Days},
    {dtfRelativeDayPeriods, data::foNext30Days, &scxGridNext30Days},
    {dtfRelativeWeeks, data::foLastTwoWeeks, &scxGridLastTwoWeeks},
    {dtfRelativeWeeks, data::foLastWeek, &scxGridLastWeek},
    {dtfRelativeWeeks, data::foThisWeek, &scxGridThisWeek},
    {dtfRelativeWeeks, data::foNextWeek, &scxGridNextWeek},
    {dtfRelativeWeeks, data::foNextTwoWeeks, &scxGridNextTwoWeeks},
    {dtfRelativeMonths, data::foLastMonth, &scxGridLastMonth},
    {dtfRelativeMonths, data::foThisMonth, &scxGridThisMonth},
    {dtfRelativeMonths, data::foNextMonth, &scxGridNextMonth},
    {dtfRelativeYears, data::foLastYear, &scxGridLastYear},
    {dtfRelativeYears, data::foThisYear, &scxGridThisYear},
    {dtfRelativeYears, data::foNextYear, &scxGridNextYear},
    {dtfPastFuture, data::foInPast, &scxGridPast},
    {dtfPastFuture, data::foInFuture, &scxGridFuture},
};

// A period's filter value as a key: one date, or the two bounds.
using BoundsKey = std::tuple<bool, double, double>;

// Turns a filter value into a key that can be compared: a two-element array gives {true, low,
// high} and a single value gives {false, value, 0.0}, so the flag keeps a lone date from equalling
// a pair. When the result is false, the key is left unchanged.
bool ToBoundsKey(const Variant& bounds, BoundsKey& key) {
    try {
        if (bounds.IsArray()) {
            // A difference of 1 means exactly two elements whatever the low bound: 0..1 and 1..2
            // pass, 0..2 is refused.
            if (bounds.ArrayHighBound() - bounds.ArrayLowBound() != 1) return false;
            key = {true, bounds.Element(bounds.ArrayLowBound()).ToDouble(),
                   bounds.Element(bounds.ArrayHighBound()).ToDouble()};
            return true;
        }
        // Integers are the operator codes of relative periods. Without this test they would
        // convert to a double and pass for a date.
        if (bounds.IsNull() || platform::VarIsEmpty(bounds) || bounds.VarType() == platform::varInteger) return false;
        key = {false, bounds.ToDouble(), 0.0};
        return true;
    } catch (...) {
        // A value that cannot be read as a number simply has no bounds, so one odd value does not
        // stop the list from loading.
        return false;
    }
}

// Two values that give no key are not the same, even if both are null. The doubles are compared
// exactly, so the bounds must come from the same calculation.
bool SameBounds(const Variant& a, const Variant& b) {
    BoundsKey x, y;
    return ToBoundsKey(a, x) && ToBoundsKey(b, y) && x == y;
}

bool IsDateItem(TcxCustomGridTableItem& item) {
    return data::cxIsDateValueType(item.DataBinding()->ValueTypeClass());
}

}  // namespace

// Relies on the period operators being contiguous in the enumeration. A new period code must lie
// between these two, or its entry can be neither found for a condition nor applied.
bool TcxGridFilterValueList::IsDateRangeOperator(int operatorKind) const {
    return operatorKind >= data::foYesterday && operatorKind <= data::foInFuture;
}

// The order matters: the date ranges are worked out from the value entries, so the values have to
// be loaded first. An item that holds no dates stops after them.
void TcxGridFilterValueList::LoadForItem(TcxCustomGridTableItem& item, bool sortByDisplayText,
                                         bool filteredValuesOnly) {
    LoadValues(item.Index(), sortByDisplayText, filteredValuesOnly);
    if (!IsDateItem(item)) return;
    const TcxGridDateTimeFilters filters = item.DateTimeFilters();
    // The mask holds the bits below dtfMonths. When none of them is set, the call is skipped,
    // which also keeps its separator out of the list.
    if (filters & (DateTimeFilterBit(dtfMonths) - 1)) AddDateTimeFilterEntries(item);
    if (item.HasFilteringDateRanges(false)) AddFilteringDateRanges(item);
}

// One filter bit can bring several entries: dtfRelativeDays alone adds yesterday, today and
// tomorrow. The integer type of their values is what tells them from entries holding date bounds.
void TcxGridFilterValueList::AddDateTimeFilterEntries(TcxCustomGridTableItem& item) {
    const TcxGridDateTimeFilters filters = item.DateTimeFilters();
    for (const PeriodEntry& entry : kPeriodEntries)
        if (filters & DateTimeFilterBit(entry.filter))
            Add(TcxFilterValueEntryKind::fviSpecial, Variant(static_cast<int>(entry.code)), false,
                foundation::ResolveResString(*entry.text));
    Add(TcxFilterValueEntryKind::fviMRUSeparator, Variant::Null(), false, {});
}

// Each range scans the list again, including the entries that earlier ranges inserted, so bounds
// shared by two ranges are offered once, by the earlier range.
void TcxGridFilterValueList::AddFilteringDateRanges(TcxCustomGridTableItem& item) {
    TcxGridDateRanges& ranges = item.InitFilteringDateRanges();
    const bool ignoreTime = item.IgnoresTimeForFiltering();
    for (int i = 0; i < ranges.Count(); ++i) AddDateRangeEntries(*ranges.Items(i), ignoreTime);
}

// One pass over the values with the bounds already offered in a set,
// instead of comparing each value with every period entry made so far.
void TcxGridFilterValueList::AddDateRangeEntries(TcxCustomGridDateRange& range, bool ignoreTime) {
    // Keys of the bounds already in the list, and of those added during this pass. Relative
    // periods never enter it, because ToBoundsKey refuses integers.
    std::set<BoundsKey> offered;
    std::vector<double> dates;
    for (int i = 0; i < EntryTotal(); ++i) {
        const data::TcxFilterValueItem& entry = ValueEntry(i);
        BoundsKey key;
        if (entry.Kind == TcxFilterValueEntryKind::fviSpecial && ToBoundsKey(entry.Value, key)) offered.insert(key);
        if (entry.Kind != TcxFilterValueEntryKind::fviValue || entry.Value.IsNull()) continue;
        try {
            const double date = entry.Value.ToDate();
            // A NaN compares false with everything and would break the ordering the set depends
            // on.
            if (std::isfinite(date)) dates.push_back(date);
        } catch (...) {
        }
    }
    std::vector<data::TcxFilterValueItem> added;
    // The period of the date before, when the range has periods: a date
    // inside it needs no entry.
    bool inPeriod = false;
    // Filled by GetFilterPeriod and meaningful only while inPeriod is true.
    platform::TDateTime first = 0, last = 0;
    for (double date : dates) {
        // Both ends count as inside. With a period of 100 to 106, the dates 102 and 106 are
        // skipped and 108 is looked up. Dates in no order still give one entry per period, since
        // the set refuses repeats.
        if (inPeriod && date >= first && date <= last) continue;
        // Skipping a date here leaves the last period in force, which is still right for the dates
        // that follow.
        if (!TcxGridDateRanges::CanHandleDate(date) || !range.IncludesDate(date)) continue;
        BoundsKey key;
        // Stored before the duplicate test, so later dates in an already offered period also take
        // the short way out above.
        inPeriod = range.GetFilterPeriod(ignoreTime, date, first, last);
        if (inPeriod) {
            key = {true, first, last};
            if (!offered.insert(key).second) continue;
        }
        const Variant bounds = range.GetFilterBounds(ignoreTime, date);
        // Without a period, the key has to come from the bounds themselves, and bounds that give
        // no key are dropped.
        if (!inPeriod && (!ToBoundsKey(bounds, key) || !offered.insert(key).second)) continue;
        added.push_back({TcxFilterValueEntryKind::fviSpecial, bounds, range.GetDisplayText(date)});
    }
    // Inserted only after the walk, in one step, so the indexes used while reading the entries
    // stay valid.
    InsertBeforeValues(std::move(added));
}

// Looks for a special entry first and returns the first match. Other conditions, and null, are
// left to the base class.
int TcxGridFilterValueList::EntryOfCondition(data::TcxFilterCriteriaItem* condition) const {
    if (condition) {
        const int code = condition->OperatorCode();
        for (int i = 0; i < EntryTotal(); ++i) {
            const data::TcxFilterValueItem& entry = ValueEntry(i);
            if (entry.Kind != TcxFilterValueEntryKind::fviSpecial) continue;
            // The type test keeps an entry that holds bounds from being read as an operator code.
            if (IsDateRangeOperator(code) && entry.Value.VarType() == platform::varInteger &&
                entry.Value.ToInteger() == code)
                return i;
            // ApplyFilterValue stores the entry's own bounds as the condition's value, so the
            // entry that was picked is found again here.
            if (code == data::foBetween && SameBounds(entry.Value, condition->ConditionValue())) return i;
        }
    }
    return TcxDataFilterValueList::EntryOfCondition(condition);
}

void TcxGridFilterValueList::ApplyFilterValue(TcxCustomGridTableItem& item, int entryIndex,
                                              data::TcxFilterCriteriaItemList* parentList, bool replaceExisting,
                                              bool addToMRU) {
    if (entryIndex < 0 || entryIndex >= EntryTotal()) return;
    // A copy, so the value and caption stay usable even if code reached through the item reloads
    // the list.
    const data::TcxFilterValueItem entry = ValueEntry(entryIndex);
    TcxGridItemDataBinding& binding = *item.DataBinding();
    data::TcxDataFilterCriteria& filter = binding.Filter();
    if (!parentList) parentList = filter.TopGroup();
    filter.LockChanges();
    // Releases the lock on every return below and when a call throws.
    struct Unlock {
        data::TcxDataFilterCriteria& filter;
        ~Unlock() { filter.UnlockChanges(); }
    } unlock{filter};
    const std::string blank = foundation::ResolveResString(data::cxSFilterBlankCaption);
    switch (entry.Kind) {
        case TcxFilterValueEntryKind::fviAll:
            // Clears the item's conditions whatever replaceExisting says, and returns without
            // touching the filter's active state.
            binding.SetFiltered(false);
            return;
        case TcxFilterValueEntryKind::fviCustom:
            item.DoCustomizeFilter();
            return;
        case TcxFilterValueEntryKind::fviBlanks:
            // The blank caption is passed explicitly because AddFilterCondition makes no text from
            // a null value.
            binding.AddFilterCondition(parentList, data::foEqual, Variant::Null(), blank, replaceExisting);
            break;
        case TcxFilterValueEntryKind::fviNonBlanks:
            binding.AddFilterCondition(parentList, data::foNotEqual, Variant::Null(), blank, replaceExisting);
            break;
        case TcxFilterValueEntryKind::fviUser:
            // The item does this filtering itself; the parent group and replaceExisting play no
            // part.
            item.DoUserFiltering(entry.Value, entry.Caption);
            break;
        case TcxFilterValueEntryKind::fviValue:
        case TcxFilterValueEntryKind::fviMRU:
            binding.AddFilterCondition(parentList, data::foEqual, entry.Value, entry.Caption, replaceExisting);
            if (addToMRU) binding.FilterMRUValueItems().AddValue(entry.Value, entry.Caption);
            break;
        case TcxFilterValueEntryKind::fviSpecial:
            if (entry.Value.IsArray()) {
                const Variant first = entry.Value.Element(entry.Value.ArrayLowBound());
                const Variant last = entry.Value.Element(entry.Value.ArrayHighBound());
                // Bounds shown as A and B give the text "A;B". AddFilterCondition derives no text
                // from an array, so it is built here.
                const std::string text = item.ValueDisplayText(first) + ";" + item.ValueDisplayText(last);
                binding.AddFilterCondition(parentList, data::foBetween, entry.Value, text, replaceExisting);
            } else if (entry.Value.VarType() == platform::varInteger && IsDateRangeOperator(entry.Value.ToInteger())) {
                // The period code itself becomes the operator, so the condition needs no value.
                binding.AddFilterCondition(parentList, entry.Value.ToInteger(), Variant::Null(), {}, replaceExisting);
            } else {
                return;
            }
            break;
        default:
            return;
    }
    // Reached only by the cases that break. It runs while the lock is still held, so activation
    // belongs to the same update as the new condition.
    filter.SetActive(true);
}

}  // namespace grid
