// The layout of the table view: the group-by box, filter bar, header and
// footer stacked around the rows, the indicator column at the left, the
// data width and the group level indents, the grid-line borders of the
// cells, the heights a details site or a row count asks for, and the
// rectangles moved when the view scrolls.
#pragma once

#include <exception>
#include <memory>
#include <vector>

#include "ui/foundation/graphics/canvas.h"
#include "ui/grid/table/table_view_info.h"

namespace controls {
class TcxNavigatorViewInfo;
}

namespace grid {

class TcxGridColumn;
class TcxGridFilterViewInfo;
class TcxGridFooterViewInfo;
class TcxNavigatorSiteViewInfo;
class TcxGridGroupByBoxViewInfo;
class TcxGridHeaderViewInfo;
class TcxGridIndicatorViewInfo;
class TcxGridRowsViewInfo;
class TcxGridTableOptionsView;
class TcxGridTableView;

class TcxGridTableViewInfo : public platform::Derive<TcxGridTableViewInfo, TcxCustomGridTableViewInfo> {
public:
    explicit TcxGridTableViewInfo(TcxCustomGridView* view);
    ~TcxGridTableViewInfo() override;

    TcxGridTableView* GridTableView() const;
    TcxGridTableOptionsView* GridOptionsView() const;
    TcxGridGroupByBoxViewInfo* GroupByBoxViewInfo() const { return groupByBox_; }
    TcxGridHeaderViewInfo* HeaderViewInfo() const { return header_; }
    TcxGridFilterViewInfo* FilterViewInfo() const { return filter_; }
    TcxGridFooterViewInfo* FooterViewInfo() const { return footer_; }
    TcxGridIndicatorViewInfo* IndicatorViewInfo() const { return indicator_.get(); }
    TcxGridRowsViewInfo* RowsViewInfo() const;
    TcxNavigatorSiteViewInfo* NavigatorSiteViewInfo() const { return navigatorSite_.get(); }
    // The navigator's buttons, made when first shown.
    controls::TcxNavigatorViewInfo* Navigator();

    // The width of the data, computed on first use in a calculation.
    int DataWidth();
    int ExpandButtonIndent = 3;
    int LevelIndent = 0;
    // The header scrolls with the controller's left position.
    int LeftPos();
    int IndicatorWidth();
    // The rows' data row height; 0 before the first calculation.
    int DataRowHeight();

    virtual int CalculateDataWidth();
    // The header and footer of each calculation; views that lay their
    // columns out otherwise give their own.
    virtual TcxGridHeaderViewInfo* CreateHeaderViewInfo();
    virtual TcxGridFooterViewInfo* CreateFooterViewInfo();
    virtual TcxGridIndicatorViewInfo* CreateIndicatorViewInfo();
    virtual void CalculateExpandButtonParams();
    virtual int GetLevelIndentWidth() { return GetVisibleLevelCount() * LevelIndent; }
    virtual int GetGridLineWidth() { return 1; }
    virtual platform::TColor GetGridLineColor();
    virtual int GetVisibleLevelCount();
    virtual bool IsSingleRowLayout() { return true; }
    virtual bool SupportsGroupSummaryLayout() { return true; }
    virtual bool SupportsMultiSummaries() { return true; }
    // The sides of a data cell that carry grid lines.
    virtual foundation::TcxBorders GetCellBorders(bool isRightmost);
    virtual int GetCellHeight(int columnIndex, int rowHeight) { (void)columnIndex; return rowHeight; }
    virtual int GetCellTopOffset(int columnIndex, int rowHeight) { (void)columnIndex, (void)rowHeight; return 0; }
    // What moves (scrollRect) and what is painted afresh (updateRect) when
    // the content moves by `delta` pixels.
    virtual void GetVerticalScrollRects(int delta, platform::TRect& scrollRect, platform::TRect& updateRect);
    virtual void GetHorizontalScrollRects(int delta, platform::TRect& scrollRect, platform::TRect& updateRect);
    // The deepest group level shares its indent with the data rows in the
    // Office 11 style.
    virtual int GetVisualLevel(int level);

    // The records area widened to the header and the footer; and to the
    // indicator, below the special rows.
    platform::TRect HorizontalScrollArea();
    platform::TRect VerticalScrollArea();
    // The height the view wants in a details site and whether all of it
    // fits; the width it wants.
    void CalculateHeight(const platform::TPoint& maxSize, int& height, bool& fullyVisible);
    // As laid out: every record from the first shown is shown, and the
    // controller finds none of them cut.
    bool IsAllDataVisible();
    void CalculateWidth(int maxWidth, int& width);
    // Measured off screen, at most as high as the grid.
    int ContentHeight(int clientWidth, bool& fullyVisible) override;
    int ContentWidth(int clientHeight) override;
    int GetNonRecordsAreaHeight(bool withExtras);
    int GetHeightForRowCount(int rowCount);
    int GetRowCountHeight(int height, int additionalRowCount);
    // How many records fit, guessed before a calculation; 0 while the row
    // height is not known yet.
    int VisibleRecordCountEstimate();
    int BufferRecordCount();

    // Summary texts that failed to format while painting go to the
    // application once per item, after the paint.
    void FormatFailed(const void* item, std::exception_ptr error);
    void FormatSucceeded(const void* item);
    void ReportFormatErrors();

    TcxGridRecordsViewInfoClass GetRecordsViewInfoClass() override;
    void GetRecordsAreaBounds(platform::TRect& r) override;
    void GetPartBounds(TcxCustomGridPartViewInfo* part, platform::TRect& r) override;
    void OffsetRecordsByPixels(int dx, int dy) override;
    // Details take the room their row's place leaves: a row showing them
    // is laid out anew, not shifted.
    bool CanOffsetRecords(int recordCount) override;
    int GetHeightForRecordCount(int count) override { return GetHeightForRowCount(count); }
    int GetPageRecordCount() override;
    int GetMaxVisibleRecordCount() override { return BufferRecordCount(); }
    TcxCustomGridHitTest* GetDefaultHitTest(const platform::TPoint& p) override;
    bool NavigatorSiteVisible() override;
    int NavigatorSiteWidth() override;
    int NavigatorSiteHeight() override;
    void RefreshNavigatorButtons() override;

protected:
    void CreateViewInfos() override;
    void DestroyViewInfos() override;
    void BeforeCalculating() override;
    void SiteBoundsSet() override;
    void AfterCalculating() override;
    bool MayHavePopupToAdopt() override;
    void DoCalculate() override;
    void CalculateParts() override;

private:
    void CreateOwnViewInfos();
    void DestroyOwnViewInfos();
    // Shows before a layout the scroll bars its data clearly overflow into.
    void ShowNeededScrollBars();
    void HideUnneededScrollBars();
    int ColumnsWidth();
    // Set while the bars settle after a layout: a layout they start takes
    // them as they are.
    bool settlingScrollBars_ = false;

    TcxGridGroupByBoxViewInfo* groupByBox_ = nullptr;
    TcxGridHeaderViewInfo* header_ = nullptr;
    TcxGridFilterViewInfo* filter_ = nullptr;
    TcxGridFooterViewInfo* footer_ = nullptr;
    std::unique_ptr<TcxGridIndicatorViewInfo> indicator_;
    std::unique_ptr<controls::TcxNavigatorViewInfo> navigator_;
    std::unique_ptr<TcxNavigatorSiteViewInfo> navigatorSite_;
    bool arrangingNavigator_ = false;
    int dataWidth_ = 0;
    bool dataWidthValid_ = false;
    struct FormatError {
        const void* item;
        std::exception_ptr error;
        bool reported;
    };
    std::vector<FormatError> formatErrors_;
};

// The per-row values of the table view: the preview height with the row's.
class TcxGridTableViewInfoCacheItem
    : public platform::Derive<TcxGridTableViewInfoCacheItem, TcxCustomGridTableViewInfoCacheItem> {
public:
    using Derive::Derive;
    int PreviewHeight = 0;
    bool IsPreviewHeightAssigned = false;
    void SetPreviewHeight(int value) {
        PreviewHeight = value;
        IsPreviewHeightAssigned = true;
    }
    void UnassignValues(bool keepMaster) override;
};

}  // namespace grid
