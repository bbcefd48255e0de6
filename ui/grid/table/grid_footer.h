// The footer of the table view: the footer summaries under the columns
// they belong to, stacked in rows when a column has several, the cells'
// placement, texts and hit tests, and the footer's painters.
#pragma once

#include <vector>

#include "ui/grid/table/column_headers.h"

namespace data {
class TcxDataSummaryItem;
class TcxDataSummaryItems;
}  // namespace data

namespace grid {

class TcxGridFooterViewInfo;

class TcxGridFooterCellViewInfo : public platform::Derive<TcxGridFooterCellViewInfo, TcxGridColumnHeaderViewInfo> {
public:
    TcxGridFooterCellViewInfo(TcxGridFooterViewInfo* footer, TcxGridColumn* column,
                              data::TcxDataSummaryItem* summaryItem);
    TcxGridFooterViewInfo* Footer() const { return footer_; }
    data::TcxDataSummaryItem* SummaryItem() const { return summaryItem_; }

    bool CanPress() override { return false; }
    foundation::TcxBorders GetBorders() override { return foundation::cxBordersAll; }
    int GetBorderWidthFor() override;
    platform::TAlignment GetAlignmentHorz() override;
    foundation::TcxAlignmentVert GetAlignmentVert() override { return foundation::vaCenter; }
    // A text that fails to format shows nothing; the error is reported
    // once, after the paint.
    std::string GetText() override;
    void GetViewParams(foundation::TcxStyleParams& params) override;
    platform::TBitmap* GetBackgroundBitmap() override;
    bool HasCustomDraw() override;
    bool DoCustomDraw(foundation::TcxCanvas* canvas) override;
    TcxCustomGridHitTestClass GetHitTestClass() override;
    void InitHitTest(TcxCustomGridHitTest* hitTest) override;
    TcxGridCellPainterClass GetPainterClass() override;

protected:
    void CreateAreas() override {}

private:
    TcxGridFooterViewInfo* footer_;
    data::TcxDataSummaryItem* summaryItem_;
};

class TcxGridFooterViewInfo : public platform::Derive<TcxGridFooterViewInfo, TcxGridHeaderViewInfo> {
public:
    // A group footer is laid out by its row, not registered as a part.
    explicit TcxGridFooterViewInfo(TcxGridTableViewInfo* viewInfo, bool registered = true);
    // The summaries shown, one cell each, in this order.
    const std::vector<data::TcxDataSummaryItem*>& SummaryItems();
    int RowCount();
    bool IsMultiRow() { return RowCount() > 1; }

    // The collection the shown summaries come from.
    virtual data::TcxDataSummaryItems* GetSummaryItems();
    virtual void FilterSummaryItems(std::vector<data::TcxDataSummaryItem*>& items) { (void)items; }
    // The footer style and a cell's style; group footers take their row's.
    virtual void GetCellViewParams(TcxGridColumn* column, data::TcxDataSummaryItem* item,
                                   foundation::TcxStyleParams& params);
    virtual void CalculateItem(int index);
    virtual int CalculateRowCount();
    virtual void GetBordersBounds(platform::TRect& r);
    virtual void GetContentBounds(platform::TRect& r);
    virtual void GetSeparatorBounds(platform::TRect& r);
    virtual int GetSeparatorWidth();
    virtual bool HasSeparator() { return true; }
    virtual int GetItemRowIndex(int index);
    virtual bool IsItemVisible(int index);
    virtual bool IsMultiSummaries();
    virtual int GetItemMaxWidth(TcxGridColumn* column);
    virtual TcxCustomGridHitTestClass GetHitTestCellClass();
    virtual int FrameWidth();
    // The summary's text, or the error it raised.
    virtual std::string GetSummaryText(data::TcxDataSummaryItem* item);

    TcxGridColumnHeaderViewInfo* CreateItem(int index) override;
    TcxGridColumn* GetColumn(int index) override;
    int GetColumnCount() override;
    TcxGridColumnContainerKind GetKind() override { return ckFooter; }
    bool IsItemMultiLine() override;
    bool IsHeightAssigned() override { return false; }
    int CalculateItemHeight() override;
    bool DrawItemsFirst() override;
    void CalculateColumnWidths() override {}
    void CalculateInvisible() override;
    void CalculateVisible() override;

    TcxGridPartAlignment GetAlignment() override { return gpaBottom; }
    bool GetVisible() override;
    int CalculateHeight() override;
    int CalculateWidth() override;
    void GetViewParams(foundation::TcxStyleParams& params) override;
    platform::TBitmap* GetBackgroundBitmap() override;
    TcxCustomGridHitTestClass GetHitTestClass() override;
    TcxCustomGridHitTest* GetHitTest(const platform::TPoint& p) override;
    TcxGridCellPainterClass GetPainterClass() override;

protected:
    void CalculateItems() override;

private:
    std::vector<data::TcxDataSummaryItem*> summaryItems_;
    bool summaryItemsValid_ = false;
    int rowCount_ = 0;
};

class TcxGridFooterPainter : public platform::Derive<TcxGridFooterPainter, TcxGridColumnContainerPainter> {
public:
    using Derive::Derive;
    virtual void DrawSeparator();
    void DrawContent() override;
    void DrawBorders() override {}
};

class TcxGridFooterCellPainter : public platform::Derive<TcxGridFooterCellPainter, TcxGridColumnHeaderPainter> {
public:
    using Derive::Derive;
    void DrawContent() override;
};

}  // namespace grid
