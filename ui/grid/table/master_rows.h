// Master rows of the table view: a data row with an expand button column
// that, while its record is expanded, shows the record's detail views under
// its cells in a details site with tabs for the child levels; the cache
// item that keeps the details' sizes and tab state across the row's
// re-creation; and their painters.
#pragma once

#include <memory>

#include "ui/grid/table/data_rows.h"
#include "ui/grid/table/grid_table_view_info.h"
#include "ui/grid/view/details_site.h"

namespace grid {

class TcxGridMasterDataRow;
class TcxGridMasterDataRowViewInfo;

// The per-row values of a master row: the details site's sizes and its tab
// state.
class TcxGridMasterTableViewInfoCacheItem
    : public platform::Derive<TcxGridMasterTableViewInfoCacheItem, TcxGridTableViewInfoCacheItem> {
public:
    using Derive::Derive;
    std::unique_ptr<TcxCustomGridDetailsSiteViewInfoCachedInfo> DetailsSiteCachedInfo;
    bool DetailsSiteFullyVisible = true;
    int DetailsSiteHeight = 0;
    int DetailsSiteNormalHeight = 0;
    int DetailsSiteWidth = 0;
    bool IsDetailsSiteFullyVisibleAssigned = false;
    bool IsDetailsSiteHeightAssigned = false;
    bool IsDetailsSiteNormalHeightAssigned = false;
    bool IsDetailsSiteWidthAssigned = false;
    // The room the details were measured in; -1 when not known.
    int DetailsSiteRoom = -1;
    // Whether the measured height serves in the room given: in its own
    // room always, in another only when it showed the details whole and
    // still fits.
    bool KeepsDetailsSiteHeightIn(int room) const;
    void SetDetailsSiteFullyVisible(bool value);
    void SetDetailsSiteHeight(int value);
    void SetDetailsSiteNormalHeight(int value);
    void SetDetailsSiteWidth(int value);
    // With the details at their full height, as the row counts itself.
    int VisibleCountHeight(bool first, bool calculateDown) override;
    // Also the active detail's own cache, once.
    void UnassignValues(bool keepMaster) override;

private:
    bool unassigning_ = false;
};

// The details site inside a master row: the row's record, its active detail
// and the room below the row's cells.
class TcxGridDetailsSiteViewInfo : public platform::Derive<TcxGridDetailsSiteViewInfo, TcxCustomGridDetailsSiteViewInfo> {
public:
    explicit TcxGridDetailsSiteViewInfo(TcxGridMasterDataRowViewInfo* masterRow);
    TcxGridMasterDataRowViewInfo* MasterDataRowViewInfo() const { return row_; }
    TcxGridMasterDataRow* MasterDataRow() const;

    platform::TWinControl* GetSiteControl() override;
    foundation::TcxCanvas* GetCanvas() override;
    // The master view's.
    TcxCustomGridDesignController* GetDesignController() override;
    TcxCustomGridRecord* GetMasterRecord() override;
    int GetMaxHeight() override;
    int GetMaxNormalHeight() override;
    int GetMaxWidth() override;
    TcxCustomGridView* FindActiveGridView() override;
    TcxGridLevel* GetActiveLevel() override;
    void InitTabHitTest(TcxCustomGridHitTest* hitTest) override { (void)hitTest; }
    TcxGridLevelTabsLook GetLevelTabsLook() override;
    void ChangeActiveLevel(TcxGridLevel* level, bool focusView) override;
    bool LevelHasData(TcxGridLevel* level) override;
    TcxCustomGridDetailsSiteTabsViewInfo* CreateTabsViewInfo() override;
    // The grid passes accelerators to the focused master row's tabs.
    bool ShowsAccelerators() override { return true; }
    // Sizes measured once and kept in the row's cache item; details cut by
    // their room are measured again when the row's room changes.
    int CalculateHeight() override;
    int CalculateWidth() override;
    bool IsFullyVisible() override;
    int GetNormalHeight() override;
    // The row measures its height before the site is placed.
    int GetWidth() override { return CalculateWidth(); }

private:
    TcxGridMasterTableViewInfoCacheItem* Cache();

    TcxGridMasterDataRowViewInfo* row_;
};

// The left-hand tabs of a row's details site close with the grid's line:
// they grow by its width and the tab control ends above it.
class TcxGridMasterDataRowDetailsSiteLeftTabsViewInfo
    : public platform::Derive<TcxGridMasterDataRowDetailsSiteLeftTabsViewInfo, TcxGridDetailsSiteLeftTabsViewInfo> {
public:
    using Derive::Derive;
    // The width of the line under the tabs; 0 when rows draw none.
    int BottomLineWidth();
    int CalculateHeight() override;
    void GetTabControlBounds(platform::TRect& r) override;
};

// The column left of the details that holds the expand button.
class TcxGridExpandButtonCellViewInfo
    : public platform::Derive<TcxGridExpandButtonCellViewInfo, TcxGridCellViewInfo> {
public:
    explicit TcxGridExpandButtonCellViewInfo(TcxGridMasterDataRowViewInfo* row);
    TcxGridMasterDataRowViewInfo* MasterRow() const;
    int CalculateWidth() override;
    int CalculateHeight() override;
    foundation::TcxBorders GetBorders() override;
    void GetBorderBounds(unsigned border, platform::TRect& r) override;
    platform::TBitmap* GetBackgroundBitmap() override;
    TcxGridCellPainterClass GetPainterClass() override;
};

// The area behind the details site, as wide as the details may grow.
class TcxGridDetailsAreaViewInfo : public platform::Derive<TcxGridDetailsAreaViewInfo, TcxGridCellViewInfo> {
public:
    explicit TcxGridDetailsAreaViewInfo(TcxGridMasterDataRowViewInfo* row);
    TcxGridMasterDataRowViewInfo* MasterRow() const;
    int CalculateWidth() override;
    int CalculateHeight() override;
    foundation::TcxBorders GetBorders() override;
};

class TcxGridMasterDataRowViewInfo : public platform::Derive<TcxGridMasterDataRowViewInfo, TcxGridDataRowViewInfo> {
public:
    TcxGridMasterDataRowViewInfo(TcxCustomGridRecordsViewInfo* recordsViewInfo, TcxCustomGridRecord* record);
    // The details site leaves its tab state in the cache item.
    ~TcxGridMasterDataRowViewInfo() override;
    // Its details site goes with each layout.
    bool CanBeLaidOutAgain() override { return false; }

    TcxGridMasterDataRow* MasterDataRow() const;
    TcxGridDetailsSiteViewInfo* DetailsSiteViewInfo() const { return detailsSite_.get(); }
    TcxGridDetailsAreaViewInfo* DetailsAreaViewInfo() const { return detailsArea_.get(); }
    TcxGridExpandButtonCellViewInfo* ExpandButtonCellViewInfo() const { return expandButtonCell_.get(); }
    TcxGridMasterTableViewInfoCacheItem* MasterCacheItem();
    // The room left under the row's data part; never below 0.
    int RestHeight = 0;
    // The details site's height when the row shows its details.
    int DetailsSiteHeight();
    // The left of the content (past the expand button column).
    int ContentLeft();

    virtual int GetRestHeight(int dataHeight);
    virtual bool HasDetails() { return detailsSite_ != nullptr; }
    virtual bool IsDetailsTabsFocused();

    bool HasExpandButton() override { return true; }
    int GetNonDataHeight() override;
    int GetDataLeft() override;
    int GetDataWidth() override;
    int CalculateRecordHeight() override;
    void CalculateExpandButtonBounds(platform::TRect& r) override;
    void Calculate(int left, int top, int width = -1, int height = -1) override;
    void Offset(int dx, int dy) override;
    void BeforeRecalculation() override;
    bool IsDetailVisible(TcxCustomGridView* detail) override;
    bool ProcessAccelerator(char16_t key) override;
    void VisibilityChanged(bool visible) override;
    bool IsFullyVisible() override;
    // The details shown cut: their view shows part of its data and the
    // site, at least partly in the records area, is shorter than its
    // normal height or reaches past the records' bottom.
    bool IsDetailsCut();
    // With its details at their full height; counted backwards, details cut
    // and not capped by the level keep the row out unless it comes first.
    int GetVisibleCountHeight(bool first, bool calculateDown) override;
    TcxCustomGridHitTest* GetHitTest(const platform::TPoint& p) override;
    TcxGridCellPainterClass GetPainterClass() override;

private:
    void CalculateDetails();

    std::unique_ptr<TcxGridDetailsAreaViewInfo> detailsArea_;
    std::unique_ptr<TcxGridDetailsSiteViewInfo> detailsSite_;
    std::unique_ptr<TcxGridExpandButtonCellViewInfo> expandButtonCell_;
    // -1 until measured in this layout.
    int detailsHeight_ = -1;
};

class TcxGridMasterDataRowPainter : public platform::Derive<TcxGridMasterDataRowPainter, TcxGridDataRowPainter> {
public:
    using Derive::Derive;
    TcxGridMasterDataRowViewInfo* MasterRow() const;
    virtual void DrawDetails();
    virtual void DrawExpandButtonCell();
    void DrawContent() override;
};

class TcxGridExpandButtonCellPainter : public platform::Derive<TcxGridExpandButtonCellPainter, TcxCustomGridCellPainter> {
public:
    using Derive::Derive;
    void DrawBorder(unsigned border) override;
};

// After the left tabs, the grid's line under them when rows have one.
class TcxGridMasterDataRowDetailsSiteTabsPainter
    : public platform::Derive<TcxGridMasterDataRowDetailsSiteTabsPainter, TcxGridDetailsSiteTabsPainter> {
public:
    TcxGridMasterDataRowDetailsSiteTabsPainter(foundation::TcxCanvas* canvas, TcxGridDetailsSiteViewInfo* site)
        : Derive(canvas, site->TabsViewInfo()), site_(site), canvas_(canvas) {}
    void Paint() override;

private:
    TcxGridDetailsSiteViewInfo* site_;
    foundation::TcxCanvas* canvas_;
};

}  // namespace grid
