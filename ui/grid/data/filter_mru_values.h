// The values an item was last filtered by, newest first, which its filter
// drop-down offers above the other entries.
#pragma once

#include <string>

#include "platform/rtl/variant.h"
#include "ui/foundation/core/mru_items.h"

namespace data {
class TcxFilterValueList;
}

namespace grid {

class TcxGridFilterMRUValueItem : public platform::Derive<TcxGridFilterMRUValueItem, foundation::TcxMRUItem> {
public:
    TcxGridFilterMRUValueItem(platform::Variant value, std::string displayText)
        : Value(std::move(value)), DisplayText(std::move(displayText)) {}
    // Equal values; values that cannot be compared (a text and a date) are
    // not equal.
    bool Equals(const foundation::TcxMRUItem* item) const override;

    platform::Variant Value;
    std::string DisplayText;
};

class TcxGridFilterMRUValueItems : public foundation::TcxMRUItems {
public:
    void AddValue(const platform::Variant& value, const std::string& displayText);
    // Every item, newest first, as a recent entry of the list.
    void AddToValueList(data::TcxFilterValueList& list) const;
};

}  // namespace grid
