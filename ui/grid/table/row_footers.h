// The group footers under a row: one footer for each group that the row
// closes, its summary cells under their columns, stacked from the
// innermost group outwards.
#pragma once

#include <memory>
#include <vector>

#include "ui/grid/table/grid_footer.h"

namespace grid {

class TcxCustomGridRowViewInfo;
class TcxGridRowFootersViewInfo;

// One group footer: the summaries of one group level, indented to the
// group's level.
class TcxGridRowFooterViewInfo : public platform::Derive<TcxGridRowFooterViewInfo, TcxGridFooterViewInfo> {
public:
    // Level 0 is the innermost group of the row.
    TcxGridRowFooterViewInfo(TcxGridRowFootersViewInfo* container, int level);
    TcxGridRowFootersViewInfo* Container() const { return container_; }
    TcxCustomGridRowViewInfo* RowViewInfo() const;
    int Level() const { return level_; }
    // The level of the group whose summaries show.
    int GroupLevel();
    virtual int GetIndent();

    data::TcxDataSummaryItems* GetSummaryItems() override;
    void GetCellViewParams(TcxGridColumn* column, data::TcxDataSummaryItem* item,
                           foundation::TcxStyleParams& params) override;
    std::string GetSummaryText(data::TcxDataSummaryItem* item) override;
    bool IsMultiSummaries() override;
    bool HasSeparator() override { return false; }
    TcxCustomGridHitTestClass GetHitTestCellClass() override;
    void CalculateItem(int index) override;
    bool GetVisible() override { return true; }
    int CalculateWidth() override;
    void GetViewParams(foundation::TcxStyleParams& params) override;
    TcxCustomGridHitTestClass GetHitTestClass() override;

private:
    TcxGridRowFootersViewInfo* container_;
    int level_;
};

class TcxGridRowFootersViewInfo : public platform::Derive<TcxGridRowFootersViewInfo, platform::TObject> {
public:
    explicit TcxGridRowFootersViewInfo(TcxCustomGridRowViewInfo* row);
    ~TcxGridRowFootersViewInfo() override;
    TcxCustomGridRowViewInfo* Row() const { return row_; }
    int Count() const { return static_cast<int>(footers_.size()); }
    TcxGridRowFooterViewInfo* Items(int index) const { return footers_.at(static_cast<std::size_t>(index)).get(); }
    // The footer of a level, or none.
    TcxGridRowFooterViewInfo* FooterOfLevel(int level) const;
    int Height();

    virtual void Recalculate();
    virtual void Calculate(int left, int top);
    virtual int CalculateHeight();
    virtual TcxCustomGridHitTest* GetHitTest(const platform::TPoint& p);
    virtual void Offset(int dx, int dy);
    void Paint(foundation::TcxCanvas* canvas);

private:
    TcxCustomGridRowViewInfo* row_;
    std::vector<std::unique_ptr<TcxGridRowFooterViewInfo>> footers_;
    int height_ = -1;
};

}  // namespace grid
