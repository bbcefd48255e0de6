// The rows of the table view: the rows view info (row heights, which rows
// show from the top record down, the filter and new-item rows above them,
// the data's horizontal position) and the base of every row (group level
// indent, separator, closing grid line, indicator cell), with the painters
// of a row and of the rows.
#pragma once

#include <memory>
#include <vector>

#include "ui/grid/table/records_view_info.h"

namespace grid {

struct TcxGridColumnFacts;

class TcxGridIndicatorRowItemViewInfo;
class TcxGridNewItemRowViewInfo;
class TcxGridRowFootersViewInfo;
class TcxGridTableView;
class TcxGridTableViewInfo;

class TcxGridRowsViewInfo : public platform::Derive<TcxGridRowsViewInfo, TcxCustomGridRecordsViewInfo> {
public:
    explicit TcxGridRowsViewInfo(TcxCustomGridTableViewInfo* viewInfo);
    ~TcxGridRowsViewInfo() override;

    TcxGridTableViewInfo* TableViewInfo() const;
    TcxGridTableView* GridTableView() const;
    TcxGridNewItemRowViewInfo* FilterRowViewInfo() const { return filterRow_.get(); }
    TcxGridNewItemRowViewInfo* NewItemRowViewInfo() const { return newItemRow_.get(); }
    bool IsFirstRowFullyVisible = true;
    int PartVisibleCount = 0;
    int RestHeight = 0;
    int DataRowHeight = 0;
    int RowHeight = 0;
    int GroupRowHeight = 0;
    // The filter row's and the new-item row's heights.
    int SpecialRowsHeight();

    virtual void CalculateRowHeights();
    virtual int GetDataRowHeight() { return RowHeight; }
    virtual int GetGroupRowHeightForLevel(int level) { (void)level; return GroupRowHeight; }
    virtual int CalculateRowHeight();
    virtual int GetRowHeightWithSeparator() { return GetSeparatorWidth() + DataRowHeight; }
    virtual int GetGroupRowSeparatorWidth();
    virtual bool IsHeaderScrollable() { return true; }
    virtual int GetDataWidth();
    virtual int GetSeparatorWidth();
    // The row that closes the rows with a line of its own (glVertical
    // without separators); null: none.
    virtual bool HasLastHorzGridLine(TcxCustomGridRecordViewInfo* row);
    virtual bool HasFilterRow();
    virtual bool HasNewItemRow();
    virtual int CalculateGroupRowHeight(bool calculateDefault, const foundation::TcxStyleParams& params);
    virtual bool CanDataRowSize();
    virtual int GetRestHeightForRow(int top);
    virtual bool IsDataRowHeightAssigned();

    int AdjustRecordHeight(int height) override;
    bool HasVariableRowHeights() override;
    bool HasVariableRecordHeights() override { return HasVariableRowHeights(); }
    void Calculate() override;
    void CalculateBounds() override;
    void GetBounds(platform::TRect& r) override;
    void GetContentBounds(platform::TRect& r) override;
    int GetItemLeft(int index) override;
    int GetItemTop(int index) override;
    int GetItemsPixelOffset(int recordCount) override;
    int CountItemsPushedOutBelow(int recordCount) override;
    void OffsetItem(int index, int pixels) override;
    // Ends the list, as a new layout ends it, with the row that reaches the
    // bottom: rows of other heights than those scrolled out leave room for
    // more records, or for fewer.
    void OffsetRecords(int recordCount) override;
    void ResetVisibleCount() override;
    void OffsetByPixels(int dx, int dy) override;
    TcxCustomGridHitTest* GetHitTest(const platform::TPoint& p) override;
    TcxCustomGridRecordViewInfo* GetRecordViewInfo(TcxCustomGridRecord* record) override;
    TcxCustomGridRecordsPainter* CreatePainter(foundation::TcxCanvas* canvas) override;
    void ItemRemoving(TcxCustomGridTableItem* item) override;
    void BeforeOffset() override;
    void AfterOffset() override;
    // Merges cells of equal values down the rows laid out.
    void CalculateMerging();
    void ResetMerging();
    bool MergesCells();
    // A column's place under the header, as the data rows' cells take it.
    struct ColumnPlace {
        bool visible = false;
        int left = 0, width = 0;
    };
    // Found once for all the rows that a layout or an offset of the
    // records lays out, as the header stays put meanwhile; none outside
    // them, or for another index than a header item's.
    const ColumnPlace* ColumnPlaceOf(int index);
    // What the data rows' moved cells read of a visible column, found once
    // for the same rows as the places and again whenever the view's styles
    // stamp has moved since (every change of them renews it, within the
    // layout too); none outside them, or for an index without a visible
    // column.
    const TcxGridColumnFacts* ColumnFactsOf(int index);

private:
    void CalculateVisibleRows();
    void CreateSpecialRows();
    void FindColumnPlaces();
    void OffsetRecordsPlacingColumns(int recordCount);
    // Each layout or offset finds the places anew, and so does the one
    // around a layout begun inside it (a scroll bar it shows lays the
    // header out again) after it.
    template <class F>
    void PlacingColumns(F&& place);

    std::unique_ptr<TcxGridNewItemRowViewInfo> filterRow_;
    std::unique_ptr<TcxGridNewItemRowViewInfo> newItemRow_;
    bool calculating_ = false;
    // Some row may hold merged cells: set by merging, cleared by undoing it.
    bool mayHoldMerging_ = false;
    bool columnPlacesFound_ = false;
    // How many layouts and offsets of the records are running.
    int rowsBeingPlaced_ = 0;
    std::vector<ColumnPlace> columnPlaces_;
    bool columnFactsRead_ = false;
    unsigned long long columnFactsStamp_ = 0;
    std::vector<TcxGridColumnFacts> columnFacts_;
};

class TcxCustomGridRowViewInfo : public platform::Derive<TcxCustomGridRowViewInfo, TcxCustomGridRecordViewInfo> {
public:
    TcxCustomGridRowViewInfo(TcxCustomGridRecordsViewInfo* recordsViewInfo, TcxCustomGridRecord* record);
    ~TcxCustomGridRowViewInfo() override;

    TcxGridRowsViewInfo* RowsViewInfo() const;
    TcxGridTableViewInfo* TableViewInfo() const;
    TcxGridTableView* GridTableView() const;
    TcxGridIndicatorRowItemViewInfo* IndicatorItem() const { return indicatorItem_.get(); }
    int Level() const;
    int DataIndent();

    virtual void AfterRecalculation() {}
    virtual bool CanSize() { return false; }
    virtual void CheckRowHeight(int& height) {
        if (height <= 0) height = 1;
    }
    virtual int GetAutoHeight() { return GetDataHeight(); }
    virtual int GetNonDataHeight();
    virtual int GetDataLeft() { return CellBounds.Left + DataIndent(); }
    virtual int GetDataHeight() { return CellBounds.Height() - GetNonDataHeight(); }
    virtual int GetCellsAreaLeft() { return GetDataLeft(); }
    virtual int GetDataWidth() { return CellBounds.Width() - DataIndent(); }
    virtual void GetLastHorzGridLineBounds(platform::TRect& r);
    virtual int GetFullHeight() { return CellBounds.Height(); }
    virtual int GetRowHeight() { return CellBounds.Height(); }
    virtual void GetSeparatorBounds(platform::TRect& r);
    virtual platform::TColor GetSeparatorColor();
    virtual int GetSeparatorWidth();
    virtual bool HasSeparator() { return true; }
    // Whether the row closes the group `level` levels out (0: the
    // innermost) and that group shows a footer under it.
    virtual bool HasFooter(int level);
    virtual bool HasFooters();
    // The group footers under the row, made on first use.
    TcxGridRowFootersViewInfo* FootersViewInfo();
    // The row is the last shown of its group `depth` levels out.
    bool IsLastRowOfGroup(int depth);
    virtual bool HasLastHorzGridLine();
    virtual bool HasFullHeight() { return CellBounds.Height() == GetFullHeight(); }
    virtual void SetRowHeight(int height) { (void)height; }

    bool IsAutoHeight() override;
    int CalculateWidth() override;
    void Calculate(int left, int top, int width = -1, int height = -1) override;
    void Offset(int dx, int dy) override;
    bool PrepareToBeLaidOutAgain() override;
    void ReturnToLayout() override;
    void CalculateExpandButtonBounds(platform::TRect& r) override;
    void GetContentBounds(platform::TRect& r) override;
    void GetFocusRectBounds(platform::TRect& r) override;
    void GetCellBounds(TcxCustomGridTableItem* item, platform::TRect& r) override;
    bool HasCellBackgroundBitmap(TcxCustomGridCellViewInfo* cell) override;
    TcxCustomGridHitTest* GetHitTest(const platform::TPoint& p) override;
    TcxGridCellPainterClass GetPainterClass() override;

protected:
    // The row's indicator cell laid out beside the row where it stands.
    void CalculateIndicatorItem();

private:
    std::unique_ptr<TcxGridIndicatorRowItemViewInfo> indicatorItem_;
    std::unique_ptr<TcxGridRowFootersViewInfo> footers_;
};

class TcxCustomGridRowPainter : public platform::Derive<TcxCustomGridRowPainter, TcxCustomGridRecordPainter> {
public:
    using Derive::Derive;
    TcxCustomGridRowViewInfo* RowViewInfo() const;
    virtual void DrawFooters();
    virtual void DrawIndentParts();
    virtual void DrawIndentPart(int level, const platform::TRect& r);
    virtual void DrawLastHorzGridLine();
    virtual void DrawSeparator();
    // The row's own frame parts after its content.
    void DrawRowParts();

private:
    // What every indent part of the row is drawn with. A record gives its
    // own level to the group style, so the parts share one look, taken
    // once per paint of the row.
    struct IndentLook {
        platform::TBitmap* bitmap = nullptr;
        platform::TColor color = platform::clNone;
        int lineWidth = 0;
        bool collectsLines = false;
    };
    const IndentLook& TakeIndentLook();
    void FillIndent(const platform::TRect& r);
    // The part's grid line down its right edge, and its cut out of the
    // view's background.
    void DrawIndentEdge(const platform::TRect& r);

    IndentLook indentLook_;
    bool indentLookTaken_ = false;
};

class TcxGridRowsPainter : public platform::Derive<TcxGridRowsPainter, TcxCustomGridRecordsPainter> {
public:
    using Derive::Derive;
    void Paint() override;
};

}  // namespace grid
