// The layout of a banded view on its grid: the table view's layout with the
// bands between the header and the column headers. The header places the
// bands (fixed ones at the edges, the others scrolled between them) and
// puts every column header where its band row has it; data cells follow
// their headers, a record is as many lines high as the bands' rows, and a
// cell of a scrolled band shows only between the fixed bands.
#pragma once

#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ui/grid/table/column_headers.h"
#include "ui/grid/table/data_rows.h"
#include "ui/grid/table/grid_footer.h"
#include "ui/grid/table/grid_table_view_info.h"

namespace grid {

class TcxGridBand;
class TcxGridBandedColumn;
class TcxGridBandedTableView;
class TcxGridBandsViewInfo;
class TcxGridBandViewInfo;
class TcxGridBandedHeaderViewInfo;
class TcxGridBandHeaderViewInfo;
struct TcxGridBandedCellLines;

// A height measured in one layout and kept for the next ones, with what it
// was measured from: the canvas, the view's styles stamp, and the objects,
// numbers and font descriptions each measured part took. Read again at
// each layout (into the same vectors); measured again when any differs.
struct TcxGridBandedKeptMeasure {
    struct Source {
        const void* canvas = nullptr;
        unsigned long long stylesStamp = 0;
        std::vector<const void*> objects;
        std::vector<long long> numbers;
        std::vector<std::string> fontNames;
        void Start(const void* canvasOf, unsigned long long stamp);
        // Null counts as a font of its own.
        void AddFont(platform::TFont* font);
        bool operator==(const Source&) const = default;
    };
    Source source;
    Source read;
    int height = -1;
    // The kept height when `read` equals what it was measured from, else
    // `measure`'s, kept with `read`.
    template <class Measure>
    int Take(Measure&& measure) {
        if (height >= 0 && read == source) return height;
        height = measure();
        std::swap(source, read);
        return height;
    }
};

class TcxGridBandedTableViewInfo : public platform::Derive<TcxGridBandedTableViewInfo, TcxGridTableViewInfo> {
public:
    using Derive::Derive;
    ~TcxGridBandedTableViewInfo() override;
    TcxGridBandedTableView* BandedView() const;
    TcxGridBandedHeaderViewInfo* BandedHeaderViewInfo() const;
    // The bands of the last calculation; null before it. Every cell asks.
    inline TcxGridBandsViewInfo* BandsViewInfo() const;
    // The band a column shows in, laid out; null when it shows in none.
    TcxGridBandViewInfo* BandViewInfoOf(const TcxGridBandedColumn* column) const;
    // The largest line count of the visible leaf bands.
    int LineCount() const;
    // Visible fixed bands keep their place while the rest scrolls.
    bool HasVisibleFixedBands() const;
    bool HasVisibleLeftFixedBands() const;
    // The horizontal extent a column's headers and cells show in: its
    // band's for a fixed band, between the fixed bands otherwise.
    void GetColumnVisibleArea(const TcxGridBandedColumn* column, platform::TRect& r) const;
    // Where the column's band row puts its header, shown or not; false
    // when the column shows in no band of the current layout.
    bool GetColumnHeaderBounds(const TcxGridBandedColumn* column, platform::TRect& r) const;

    TcxGridHeaderViewInfo* CreateHeaderViewInfo() override;
    TcxGridFooterViewInfo* CreateFooterViewInfo() override;
    TcxGridIndicatorViewInfo* CreateIndicatorViewInfo() override;
    TcxGridRecordsViewInfoClass GetRecordsViewInfoClass() override;
    int CalculateDataWidth() override;
    bool IsSingleRowLayout() override;
    bool SupportsGroupSummaryLayout() override;
    bool SupportsMultiSummaries() override;
    int GetCellHeight(int columnIndex, int rowHeight) override;
    int GetCellTopOffset(int columnIndex, int rowHeight) override;
    // Fixed bands stay put: a sideways scroll lays the view out anew.
    bool CanOffset(int recordCount, int dx, int dy) override;
    // False while a record is one line high or for no such column.
    bool GetCellLines(int columnIndex, int& lineCount, TcxGridBandedCellLines& lines) const;
    // The column headers' one-line height, kept past the header each
    // layout makes anew.
    TcxGridBandedKeptMeasure& KeptHeaderItemHeight() { return keptHeaderItemHeight_; }
    // The bands layout a header leaves for the next layout's header, which
    // renews it; null while a header has it.
    std::unique_ptr<TcxGridBandsViewInfo>& KeptBandsViewInfo() { return keptBands_; }

protected:
    bool MayHavePopupToAdopt() override;

private:
    TcxGridBandedColumn* VisibleBandedColumn(int index) const;
    TcxGridBandedKeptMeasure keptHeaderItemHeight_;
    std::unique_ptr<TcxGridBandsViewInfo> keptBands_;
};

// A column header placed by its band row; it shows where its band does.
class TcxGridBandedColumnHeaderViewInfo
    : public platform::Derive<TcxGridBandedColumnHeaderViewInfo, TcxGridColumnHeaderViewInfo> {
public:
    using Derive::Derive;
    TcxGridBandedColumn* BandedColumn() const;
    void CalculateVisible(int left, int width) override;
    void GetVisibleAreaBounds(platform::TRect& r) override;
    bool GetMultiLinePainting() override;
    // Within its row: unlimited in a band of no set width (nor within one),
    // else what the row's width leaves after the other columns.
    int GetMaxWidth() override;
};

class TcxGridBandedHeaderViewInfo : public platform::Derive<TcxGridBandedHeaderViewInfo, TcxGridHeaderViewInfo> {
public:
    explicit TcxGridBandedHeaderViewInfo(TcxGridBandedTableViewInfo* viewInfo);
    ~TcxGridBandedHeaderViewInfo() override;
    TcxGridBandedTableViewInfo* BandedTableViewInfo() const { return viewInfo_; }
    // Made, or renewed from the last layout's, on first use in each
    // calculation.
    TcxGridBandsViewInfo* BandsViewInfo();
    TcxGridBandsViewInfo* ExistingBandsViewInfo() const { return bands_.get(); }
    int LineCount();
    int RowCount();
    // The band headers' cells of the current calculation (null for a band
    // not shown or while band headers are off).
    TcxGridBandHeaderViewInfo* BandHeaderOf(const TcxGridBand* band) const;
    // While the column headers of the column's band are placed, the area
    // they show in, as the view info answers it; false otherwise.
    bool PlacingAreaOf(const TcxGridBandedColumn* column, platform::TRect& r) const;

    TcxGridColumnHeaderViewInfo* CreateItem(int index) override;
    // The bands layout goes to the view info for the next header.
    TcxGridHeaderCells ReleaseCells() override;
    // The band headers wait for this layout's bands (CalculateItems).
    void TakeCells(TcxGridHeaderCells cells) override;
    foundation::TcxBorders GetColumnNeighbors(TcxGridColumn* column) override;
    void GetItemAreaBounds(TcxGridColumnHeaderViewInfo* item, platform::TRect& r) override;
    bool IsItemMultiLinePainting(TcxGridColumnHeaderViewInfo* item) override;
    bool IsHeightAssigned() override;
    // As the table's, each header font measured once: the headers of a
    // view mostly share one. One-line headers keep the last layout's
    // height while their fonts, the canvas and the view's styles are the
    // same and no style handler decides their style.
    int CalculateItemHeight() override;
    // The bands share the width out themselves.
    void CalculateColumnAutoWidths() override {}
    bool GetVisible() override;
    int CalculateHeight() override;
    int CalculateWidth() override;
    void GetBoundsInView(platform::TRect& r) override;
    TcxGridCellPainterClass GetPainterClass() override;
    // Without a left-fixed band the header scrolls whole, bands included.
    void OffsetHorizontally(int dx) override;
    // Bands first (left-fixed, right-fixed, scrolled): each its header's
    // sizing edge and header, then its children or its column headers
    // (their bottom edges before them), then its own area.
    TcxCustomGridHitTest* GetHitTest(const platform::TPoint& p) override;

protected:
    void CalculateItems() override;

private:
    TcxCustomGridHitTest* BandHitTest(TcxGridBandViewInfo* band, const platform::TPoint& p);
    TcxCustomGridHitTest* ColumnHitTest(TcxGridBandViewInfo* band, const platform::TPoint& p);

    // Where the bands lie: scrolled as a whole without a left-fixed band,
    // reaching the view's right edge (not beyond) with fixed bands.
    platform::TRect BandsBounds(int top, int height);
    bool ReadItemHeightSource(TcxGridBandedKeptMeasure::Source& source);
    int MeasureItemHeight();

    TcxGridBandedTableViewInfo* viewInfo_;
    std::unique_ptr<TcxGridBandsViewInfo> bands_;
    // By visible band index.
    std::vector<std::unique_ptr<TcxGridBandHeaderViewInfo>> bandHeaders_;
    // The last layout's, by its visible band index.
    std::vector<std::unique_ptr<TcxGridBandHeaderViewInfo>> keptBandHeaders_;
    // The band whose column headers CalculateItems places, and their area.
    const TcxGridBand* placingBand_ = nullptr;
    platform::TRect placingArea_{};
};

// The footer: a cell of a fixed band answers for its place even where a
// scrolled cell lies underneath; the cells draw fixed bands first.
class TcxGridBandedFooterViewInfo : public platform::Derive<TcxGridBandedFooterViewInfo, TcxGridFooterViewInfo> {
public:
    using Derive::Derive;
    TcxGridBandedTableViewInfo* BandedTableViewInfo() const;
    // Whether the cell's column shows in a fixed band.
    bool IsItemFixed(int index);
    TcxCustomGridHitTest* GetItemsHitTest(const platform::TPoint& p) override;
    // The cells follow their columns' visible order (band by band), then
    // the summaries' own order.
    void FilterSummaryItems(std::vector<data::TcxDataSummaryItem*>& items) override;
    TcxGridCellPainterClass GetPainterClass() override;
};

class TcxGridBandedRowsViewInfo : public platform::Derive<TcxGridBandedRowsViewInfo, TcxGridRowsViewInfo> {
public:
    using Derive::Derive;
    TcxGridBandedTableViewInfo* BandedTableViewInfo() const;
    // A record spans the bands' line count.
    int GetDataRowHeight() override;
    void Calculate() override;
    TcxGridRecordViewInfoClass GetRecordViewInfoClass(TcxCustomGridRecord* record) override;
    void GetCellClipBounds(TcxCustomGridCellViewInfo* cell, platform::TRect& r) override;
    // Data rows draw band by band within their cells area when a record is
    // more than a line high, no band shows, or some band shown is fixed,
    // has no column header or only columns being sized (or of fixed width);
    // otherwise their cells draw as a table's. Asked once per calculation.
    bool KeepsCellsArea();
    // Lines between the cells inside a band's cells-area item: vertical
    // ones when a record is more than a line high and the view draws
    // vertical lines, horizontal ones when a band has more than one row and
    // the view draws lines both ways.
    virtual bool VertLinesInCellsArea();
    virtual bool HorzLinesInCellsArea();
    // Both answers, asked once per calculation for all the items.
    void GetLinesInCellsArea(bool& vertical, bool& horizontal);
    // The one-line height measured by the last layout while nothing it is
    // measured from changed: the view's styles, the canvas, and each
    // column's editor properties and content font.
    int CalculateRowHeight() override;

    // Where the header puts the cells of a column within a row (left and
    // width only when it is visible), as each row would ask it. The header
    // holds still while the rows are laid out: it is asked once for all of
    // them then, and not kept past it. Null outside that layout or for an
    // index the header has not.
    struct CellPlace {
        bool visible = false;
        int left = 0;
        int width = 0;
        bool hasLines = false;
        int lineCount = 1;
        int lineOffset = 0;
        int lines = 1;
        // The cell's box in a row whose cells line starts at `top` and is
        // `cellHeight` high.
        TcxGridDataRowViewInfo::CellBox BoxIn(int top, int cellHeight) const;
        // The box's top within the cells line and its height, for the last
        // cells line height asked: the rows of a layout mostly share one.
        mutable int boxFor = std::numeric_limits<int>::min();
        mutable int boxTop = 0;
        mutable int boxHeight = 0;
    };
    const CellPlace* CellPlaceOf(int index) {
        const auto at = static_cast<std::size_t>(index);
        return cellPlacesFound_ && rowsBeingLaidOut_ != 0 && at < cellPlaces_.size() ? &cellPlaces_[at]
                                                                                      : FindCellPlace(index);
    }
    // The grid lines inside a band's cells-area item, the cells line's top
    // at 0, for rows whose cells line is `cellHeight` high: every row of a
    // layout puts its cells in the same places, so each band's lines are
    // worked out once per layout and height, from the places. Null outside
    // the rows' layout, as the places.
    const std::vector<platform::TRect>* CellsAreaLinesOf(TcxGridBandViewInfo* band, int cellHeight);

private:
    const CellPlace* FindCellPlace(int index);
    void FindCellPlaces();
    // Per column: properties, their change count and defaults provider,
    // and the content font; then the view's content font.
    void ReadRowHeightSource(TcxGridBandedKeptMeasure::Source& source);

    int keepsCellsArea_ = -1;
    int linesInCellsArea_ = -1;
    std::vector<CellPlace> cellPlaces_;
    int rowsBeingLaidOut_ = 0;
    bool cellPlacesFound_ = false;
    struct BandLines {
        const TcxGridBandViewInfo* band = nullptr;
        int cellHeight = 0;
        std::vector<platform::TRect> lines;
    };
    // The first `bandLinesFound_` hold for this layout; the rest keep their
    // room for the next.
    std::vector<BandLines> bandLines_;
    std::size_t bandLinesFound_ = 0;
    // Every row asks band by band in the same order: the search starts
    // after the last one found.
    std::size_t bandLinesNext_ = 0;
    TcxGridBandedKeptMeasure keptRowHeight_;
    // The fonts a read of the row height's source has described.
    std::vector<platform::TFont*> describedFonts_;
};

// A data row drawn band by band.
class TcxGridBandedDataRowViewInfo : public platform::Derive<TcxGridBandedDataRowViewInfo, TcxGridDataRowViewInfo> {
public:
    TcxGridBandedDataRowViewInfo(TcxCustomGridRecordsViewInfo* recordsViewInfo, TcxCustomGridRecord* record);
    TcxGridCellPainterClass GetPainterClass() override;
    bool IsColumnVisible(int index) override;
    int GetCellLeft(int index) override;
    int GetCellWidth(int index) override;
    int GetCellTop(int index) override;
    int GetCellHeight(int index) override;
    CellBox GetCellBox(int index) override;

private:
    // Every cell of the row asks several times.
    const TcxGridBandedRowsViewInfo::CellPlace* CellPlaceOf(int index) {
        return static_cast<TcxGridBandedRowsViewInfo*>(RecordsViewInfo())->CellPlaceOf(index);
    }
};

inline TcxGridBandsViewInfo* TcxGridBandedTableViewInfo::BandsViewInfo() const {
    auto* header = static_cast<TcxGridBandedHeaderViewInfo*>(HeaderViewInfo());
    return header ? header->ExistingBandsViewInfo() : nullptr;
}

}  // namespace grid
