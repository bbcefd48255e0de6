// The recent filter values of an item.
#include "ui/grid/data/filter_mru_values.h"

#include "platform/rtl/exceptions.h"
#include "ui/data/rows/filter_value_list.h"
#include "ui/data/values/variants.h"

namespace grid {

// Only the values are compared, so the same value added under two display texts counts as one
// item. A null item or one of another class fails the cast and is unequal.
bool TcxGridFilterMRUValueItem::Equals(const foundation::TcxMRUItem* item) const {
    const auto* other = dynamic_cast<const TcxGridFilterMRUValueItem*>(item);
    if (!other) return false;
    try {
        return data::cxVarCompare(Value, other->Value) == 0;
    } catch (const platform::Exception&) {
        return false;
    }
}

void TcxGridFilterMRUValueItems::AddValue(const platform::Variant& value, const std::string& displayText) {
    AddOrPromote(new TcxGridFilterMRUValueItem(value, displayText));
}

void TcxGridFilterMRUValueItems::AddToValueList(data::TcxFilterValueList& list) const {
    for (int i = 0; i < ItemCount(); ++i) {
        // The unchecked cast relies on the list holding nothing but TcxGridFilterMRUValueItem
        // objects, which is what AddValue puts in.
        const auto* item = static_cast<const TcxGridFilterMRUValueItem*>(ItemAt(i));
        list.Add(data::TcxFilterValueEntryKind::fviMRU, item->Value, false, item->DisplayText);
    }
}

}  // namespace grid
