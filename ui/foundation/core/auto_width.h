// Proportional distribution of an available width over items with desired
// and minimum widths (automatic column widths).
#pragma once

#include <memory>
#include <vector>

namespace foundation {

class TcxAutoWidthItem {
public:
    int MinimumWidth = 0;
    int DesiredWidth = 0;
    bool IsFixed = false;
    // -1 until distributed.
    int ResultWidth = -1;
};

class TcxAutoWidthObject {
public:
    explicit TcxAutoWidthObject(int capacity = 0);

    int AvailableSpace = 0;
    TcxAutoWidthItem* NewItem();
    TcxAutoWidthItem* ItemAt(int index) const { return items_.at(index).get(); }
    int Count() const { return static_cast<int>(items_.size()); }
    int TotalItemWidth() const;
    void Clear();
    // Fixed items keep their desired width; items whose share would not
    // reach their minimum get the minimum and leave; the rest share what is
    // left in proportion to their desired widths. Items that nothing is
    // shared to (their desired widths add up to 0) get their minimum.
    void Distribute();

private:
    std::vector<std::unique_ptr<TcxAutoWidthItem>> items_;
};

}  // namespace foundation
