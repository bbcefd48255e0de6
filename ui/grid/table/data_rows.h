// The data rows of the table view: one cell per visible column under its
// header (made as the column comes into view), the filler of a row without
// columns, the new-item and filter rows with their info texts, row sizing,
// and the painters that hand the cells' grid lines to the table painter.
#pragma once

#include <vector>

#include "ui/grid/table/data_cell_view_info.h"
#include "ui/grid/table/grid_rows.h"

namespace grid {

class TcxGridColumn;
class TcxGridDataRowViewInfo;
class TcxGridSpecialRowOptions;
class TcxGridTablePainter;

// A cell of a table row that is not an item's value.
class TcxGridCellViewInfo : public platform::Derive<TcxGridCellViewInfo, TcxGridTableCellViewInfo> {
public:
    using Derive::Derive;
    TcxGridTableViewInfo* GridTableViewInfo() const;
    platform::TColor GetBorderColor(unsigned border) override;
    int GetBorderWidth(unsigned border) override;
    void GetViewParams(foundation::TcxStyleParams& params) override;
};

// One column's value in one data row.
class TcxGridDataCellViewInfo : public platform::Derive<TcxGridDataCellViewInfo, TcxGridTableDataCellViewInfo> {
public:
    TcxGridDataCellViewInfo(TcxGridDataRowViewInfo* row, TcxCustomGridTableItem* item);
    // Leaves the cell that covers it, or frees the cells it covers.
    ~TcxGridDataCellViewInfo() override;
    TcxGridDataRowViewInfo* DataRow() const { return row_; }

    // Vertical merging of equal values: a merging cell covers the merged
    // cells of the rows below it.
    bool IsMerged = false;
    bool IsMerging = false;
    int OriginalHeight = 0;
    platform::TRect OriginalBounds{};
    TcxGridDataCellViewInfo* MergingCell = nullptr;
    const std::vector<TcxGridDataCellViewInfo*>& MergedCells() const { return mergedCells_; }
    virtual void CalculateMerging();
    virtual void ResetMerging();
    virtual bool IsRecordCollapsed();
    // Not while it merges or is merged.
    bool PrepareToBeLaidOutAgain() override;
    virtual bool CanMerge();
    TcxGridTableViewInfo* GridTableViewInfo() const;
    // The cell ends the row on the right.
    virtual bool IsRightmost();
    // Nothing lies under the cell in its row.
    virtual bool IsAtBottom();

    int CalculateWidth() override;
    foundation::TcxBorders GetBorders() override;
    platform::TColor GetBorderColor(unsigned border) override;
    int GetBorderWidth(unsigned border) override;
    bool GetMultiLine() override;
    foundation::TcxBorders BordersInRow(TcxGridRowFacts& row) override;
    bool MultiLineInRow(TcxGridRowFacts& row) override;
    bool IsVisibleForPainting() override { return !IsMerged && Derive::IsVisibleForPainting(); }
    void GetHitBounds(platform::TRect& r) override;
    bool IsFocusedCell() override;
    bool IsSelectedNow() override;
    void Calculate(int left, int top, int width = -1, int height = -1) override;
    // Its own bounds become those it comes back to when a merge goes.
    void KeepOriginalBounds();
    TcxGridCellPainterClass GetPainterClass() override;

private:
    void RecalculateIn(const platform::TRect& r);

    TcxGridDataRowViewInfo* row_;
    std::vector<TcxGridDataCellViewInfo*> mergedCells_;
};

// The line under (or over) a row's cells with one column's text across
// the row.
class TcxGridPreviewCellViewInfo : public platform::Derive<TcxGridPreviewCellViewInfo, TcxGridDataCellViewInfo> {
public:
    using Derive::Derive;
    bool IsRightmost() override { return true; }
    bool IsAtBottom() override;
    int CalculateWidth() override;
    // Kept in the row's cache item once measured.
    int CalculateHeight() override;
    bool GetMultiLine() override { return true; }
    // Its own place in the row, not a data cell's.
    foundation::TcxBorders BordersInRow(TcxGridRowFacts&) override { return GetBorders(); }
    bool MultiLineInRow(TcxGridRowFacts&) override { return true; }
    bool AllowsZeroHeight() override { return true; }
    int GetCellTextMaxLineCount() override;
    void GetEditBounds(platform::TRect& r) override;
    platform::TBitmap* GetBackgroundBitmap() override;
    void GetViewParams(foundation::TcxStyleParams& params) override;
    TcxCustomGridHitTestClass GetHitTestClass() override;
    TcxGridCellPainterClass GetPainterClass() override;

private:
    int MeasureHeight();
};

// Covers the cells' area of a row when no column shows.
class TcxGridDataRowCellsAreaViewInfo
    : public platform::Derive<TcxGridDataRowCellsAreaViewInfo, TcxGridCellViewInfo> {
public:
    explicit TcxGridDataRowCellsAreaViewInfo(TcxGridDataRowViewInfo* row);
    bool GetVisible() override { return visible_; }
    bool IsVisibleForPainting() override { return visible_; }
    int CalculateWidth() override { return 0; }
    int CalculateHeight() override { return 0; }
    foundation::TcxBorders GetBorders() override;
    platform::TBitmap* GetBackgroundBitmap() override;
    bool CanBeDrawnSelected() override { return true; }
    void GetViewParams(foundation::TcxStyleParams& params) override;

private:
    bool visible_;
};

class TcxGridDataRowViewInfo : public platform::Derive<TcxGridDataRowViewInfo, TcxCustomGridRowViewInfo> {
public:
    TcxGridDataRowViewInfo(TcxCustomGridRecordsViewInfo* recordsViewInfo, TcxCustomGridRecord* record);
    ~TcxGridDataRowViewInfo() override;

    platform::TRect CellsAreaBounds{};
    int CellHeight = 0;
    TcxGridDataRowCellsAreaViewInfo* CellsAreaViewInfo() const { return cellsArea_; }
    TcxGridPreviewCellViewInfo* PreviewViewInfo() const { return preview_; }
    virtual bool HasPreview() { return preview_ != nullptr; }
    int PreviewHeight();
    int CellCount() const { return static_cast<int>(cells_.size()); }
    // The cell of a visible column, made on first use.
    TcxGridDataCellViewInfo* Cells(int index);
    // The cell when it was made, where it shows.
    TcxGridDataCellViewInfo* ExistingCell(int index) {
        CatchUpCells();
        return index >= 0 && index < CellCount() ? cells_[static_cast<std::size_t>(index)] : nullptr;
    }
    // How many cells exist now.
    int MadeCellCount() const;

    // A plain data row shows the focus it lost in its colours alone, its
    // focus rectangle being drawn from its record: it takes them again
    // unless a cell or a part of it must be laid out.
    void RecalculateFocusLeft() override;
    virtual void CalculateCell(int index);
    virtual int GetCellHeight(int index);
    virtual int GetCellsLineHeight() { return CellHeight; }
    virtual int GetCellLeft(int index);
    virtual int GetCellTop(int index);
    virtual void GetCellsAreaBounds(platform::TRect& r);
    virtual int GetCellWidth(int index);
    // A visible column's cell: its left, top, width and height at once.
    struct CellBox {
        int left = 0, top = 0, width = 0, height = 0;
    };
    virtual CellBox GetCellBox(int index);
    // The box from GetCellLeft, GetCellTop, GetCellWidth and GetCellHeight.
    CellBox CellBoxOneByOne(int index);
    // The facts of a visible column's item as found for the rows' layout;
    // null where the rows keep none, and the cell reads its column.
    const TcxGridColumnFacts* ColumnFactsOf(int index) { return RowsViewInfo()->ColumnFactsOf(index); }
    virtual bool IsColumnVisible(int index);
    virtual foundation::TcxBorders GetCellBorders(bool isRightmost, bool isAtBottom);
    // The height of the cells' line from the cells' own heights.
    virtual int CalculateCellsHeight();
    TcxGridColumn* VisibleColumn(int index) const;
    void CalculateMerging();
    void ResetMerging();
    // Frees the cells of an item that leaves the view.
    void ForgetItem(TcxCustomGridTableItem* item);
    TcxCustomGridTableViewInfoCacheItem* RowCacheItem() { return CacheItem(); }

    int CalculateRecordHeight() override;
    // A row of the view's one height keeps it while laid out at that height.
    int GetHeight() override;
    // Its cells of the same columns stay for the next layout while the
    // columns shown and the preview stay.
    bool CanBeLaidOutAgain() override { return true; }
    bool PrepareToBeLaidOutAgain() override;
    // Rows with details are not built here: no button to open them.
    bool HasExpandButton() override { return false; }
    bool CanSize() override;
    void SetRowHeight(int height) override;
    void Calculate(int left, int top, int width = -1, int height = -1) override;
    // A scroll up or down moves the row and leaves its cells' move for when
    // they are next asked for: each step of a scroll keeps a page of rows,
    // and most of their cells go before anything reads them again.
    void Offset(int dx, int dy) override;
    void PlaceCells() override { CatchUpCells(); }
    void KeepCellsPlaced() override;
    void BeforeRecalculation() override;
    TcxGridTableDataCellViewInfo* GetCellViewInfoOfColumn(TcxCustomGridTableItem* item) override;
    void GetItemCellBounds(TcxCustomGridTableItem* item, platform::TRect& r) override;
    void GetCellBounds(TcxCustomGridTableItem* item, platform::TRect& r) override;
    TcxCustomGridHitTest* GetHitTest(const platform::TPoint& p) override;
    TcxGridCellPainterClass GetPainterClass() override;

protected:
    void FreeCell(int index);
    // A row of a derived view puts its own kind of cells area in place of
    // the table's, from its constructor.
    void SetCellsAreaViewInfo(TcxGridDataRowCellsAreaViewInfo* area) {
        delete cellsArea_;
        cellsArea_ = area;
    }

private:
    std::vector<TcxGridDataCellViewInfo*> cells_;
    // The pixels down the cells have yet to move; none once a cell is kept
    // by others, who read its bounds without asking the row.
    int cellsShift_ = 0;
    bool cellsKeptPlaced_ = false;
    // What the cells moved one after another read of the row; each run of
    // cells starts without, and a cell laid out or freed leaves none.
    TcxGridRowFacts cellsRowFacts_;
    // What the row's own ways into its cells ask first, without a virtual
    // call: most of the time a test of the shift.
    void CatchUpCells() {
        if (cellsShift_ != 0) ShiftCells();
    }
    void ShiftCells();
    TcxGridDataRowCellsAreaViewInfo* cellsArea_ = nullptr;
    TcxGridPreviewCellViewInfo* preview_ = nullptr;
    // The height of a row of the view's one height, and the data row height
    // it was measured with; -1 until measured in the present layout.
    int oneHeight_ = -1;
    int oneHeightDataRowHeight_ = 0;
    // While made ready to be laid out again: each cell is made ready (or
    // freed) on its own then, and made ready for its layout when laid out.
    bool preparing_ = false;
};

// The row that appends a record; its info text shows until it takes the
// focus.
class TcxGridNewItemRowViewInfo : public platform::Derive<TcxGridNewItemRowViewInfo, TcxGridDataRowViewInfo> {
public:
    using Derive::Derive;
    virtual std::string GetRowInfoText();
    virtual TcxGridSpecialRowOptions* GetSpecialRowOptions();
    virtual bool ShowsInfoText();
    virtual int GetInfoTextStyleIndex();
    void GetInfoTextBounds(platform::TRect& r);

    int GetHeight() override;
    int GetSeparatorWidth() override;
    platform::TColor GetSeparatorColor() override;
    bool IsSelectedNow() override;
    void GetViewParams(foundation::TcxStyleParams& params) override;
    std::string GetText() override { return ShowsInfoText() ? GetRowInfoText() : std::string(); }
    foundation::TcxAlignmentVert GetAlignmentVert() override { return foundation::vaCenter; }
    platform::TAlignment GetAlignmentHorz() override { return platform::taCenter; }
    void GetTextAreaBounds(platform::TRect& r) override { GetInfoTextBounds(r); }
    CellBox GetCellBox(int index) override;
    int GetCellLeft(int index) override;
    int GetCellWidth(int index) override;
    bool HasPreview() override { return false; }
    TcxGridCellPainterClass GetPainterClass() override;

private:
    int height_ = -1;
};

class TcxGridFilterRowViewInfo : public platform::Derive<TcxGridFilterRowViewInfo, TcxGridNewItemRowViewInfo> {
public:
    using Derive::Derive;
    TcxGridSpecialRowOptions* GetSpecialRowOptions() override;
    bool ShowsInfoText() override;
    int GetInfoTextStyleIndex() override;
};

// Hands the cell's grid lines to the table painter unless the row's filler
// shows.
class TcxGridDataCellPainter : public platform::Derive<TcxGridDataCellPainter, TcxGridTableDataCellPainter> {
public:
    using Derive::Derive;
    void DrawBorder(unsigned border) override;
    void DrawBorders() override;

private:
    void CollectBorder(TcxGridTablePainter* painter, unsigned border, const platform::TRect& area);
};

class TcxGridPreviewCellPainter : public platform::Derive<TcxGridPreviewCellPainter, TcxGridDataCellPainter> {
public:
    using Derive::Derive;
    void DrawContent() override;
};

class TcxGridDataRowPainter : public platform::Derive<TcxGridDataRowPainter, TcxCustomGridRowPainter> {
public:
    using Derive::Derive;
    TcxGridDataRowViewInfo* DataRow() const;
    virtual void DrawCells();
    virtual bool CellsNeedClipping() { return true; }
    void DrawContent() override;
};

class TcxGridNewItemRowPainter : public platform::Derive<TcxGridNewItemRowPainter, TcxGridDataRowPainter> {
public:
    using Derive::Derive;
    void DrawBackground() override;
    void DrawCells() override;
    void DrawSeparator() override;
    void DrawContent() override;
};

}  // namespace grid
