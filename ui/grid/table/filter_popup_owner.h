// What an item's filter popup asks of the cell it opens from: the item.
#pragma once

namespace grid {

class TcxCustomGridTableItem;

class IcxGridItemFilterPopupOwner {
public:
    virtual TcxCustomGridTableItem* FilterPopupItem() = 0;

protected:
    ~IcxGridItemFilterPopupOwner() = default;
};

}  // namespace grid
