// The table view's summary items and summary group item links: the data
// controller's summaries, each naming the column it belongs to.
#pragma once

#include <string>

#include "ui/data/controller/data_summary.h"
#include "ui/data/controller/summary_groups.h"

namespace grid {

class TcxGridColumn;
class TcxGridTableView;

// What the grid's customization lists ask of a summary item.
class IcxGridSummaryItem {
public:
    virtual std::string GetDisplayText() = 0;
    virtual bool GetVisibleForCustomization() = 0;

protected:
    ~IcxGridSummaryItem() = default;
};

class TcxGridTableSummaryItem : public data::TcxDataSummaryItem, public IcxGridSummaryItem {
public:
    using TcxDataSummaryItem::TcxDataSummaryItem;
    std::string GetDisplayText() override { return displayText_; }
    bool GetVisibleForCustomization() override { return visibleForCustomization_; }
    // The view of the data controller owning the item.
    TcxGridTableView* GridView() const;
    TcxGridColumn* Column() const;
    // Links the item to the column's field (none: unlinked).
    void SetColumn(TcxGridColumn* value);
    const std::string& DisplayText() const { return displayText_; }
    void SetDisplayText(const std::string& value);
    bool VisibleForCustomization() const { return visibleForCustomization_; }
    void SetVisibleForCustomization(bool value);
    // Ignored while the groups are sorted by a summary of another field.
    void SetSorted(bool value);
    void Assign(const TcxGridTableSummaryItem& source);

private:
    std::string displayText_;
    bool visibleForCustomization_ = true;
};

class TcxGridTableSummaryGroupItemLink : public data::TcxDataSummaryGroupItemLink {
public:
    TcxGridTableSummaryGroupItemLink(data::TcxDataSummaryGroup* group, TcxGridTableView* view)
        : TcxDataSummaryGroupItemLink(group), view_(view) {}
    TcxGridTableView* GridView() const { return view_; }
    // The column whose grouping activates the group.
    TcxGridColumn* Column() const;
    void SetColumn(TcxGridColumn* value);

private:
    TcxGridTableView* view_;
};

}  // namespace grid
