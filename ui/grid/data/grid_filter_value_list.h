// The entries of an item's filter drop-down: the data controller's special
// entries and values, date periods relative to today, the months and years
// that hold values; and turning a picked entry into the item's condition.
#pragma once

#include <string>

#include "ui/data/rows/data_filter_criteria.h"

namespace data {
class TcxFilterCriteriaItemList;
}

namespace grid {

class TcxCustomGridDateRange;
class TcxCustomGridTableItem;

class TcxGridFilterValueList : public data::TcxDataFilterValueList {
public:
    using TcxDataFilterValueList::TcxDataFilterValueList;

    // One entry for each value's period of the range that no entry shows
    // yet, each just before the values.
    virtual void AddDateRangeEntries(TcxCustomGridDateRange& range, bool ignoreTime);
    virtual void AddFilteringDateRanges(TcxCustomGridTableItem& item);
    // The item's periods relative to today, then a separator.
    virtual void AddDateTimeFilterEntries(TcxCustomGridTableItem& item);
    virtual bool IsDateRangeOperator(int operatorKind) const;
    virtual void LoadForItem(TcxCustomGridTableItem& item, bool sortByDisplayText, bool filteredValuesOnly);
    // A period's condition shows its period's entry.
    int EntryOfCondition(data::TcxFilterCriteriaItem* condition) const override;

    // Makes the entry the item's condition in `parentList` (the filter's
    // root when null), inside one update of the filter.
    void ApplyFilterValue(TcxCustomGridTableItem& item, int entryIndex, data::TcxFilterCriteriaItemList* parentList,
                          bool replaceExisting, bool addToMRU);
};

}  // namespace grid
