// The cells area of a banded data row: one item per visible leaf band, as
// high as the record and as wide as its band. An item fills the room the
// band's cells leave in the band's content colour, draws the grid lines
// between cells of different rows and lines inside the band, its own grid
// line borders and the band's fixed separator.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "ui/grid/table/data_rows.h"

namespace grid {

class TcxGridBandViewInfo;
class TcxGridBandedDataRowCellsAreaItemViewInfo;
class TcxGridBandedRowsViewInfo;

class TcxGridBandedDataRowCellsAreaViewInfo
    : public platform::Derive<TcxGridBandedDataRowCellsAreaViewInfo, TcxGridDataRowCellsAreaViewInfo> {
public:
    explicit TcxGridBandedDataRowCellsAreaViewInfo(TcxGridDataRowViewInfo* row);
    ~TcxGridBandedDataRowCellsAreaViewInfo() override;
    TcxGridDataRowViewInfo* DataRow() const;
    TcxGridBandedRowsViewInfo* BandedRowsViewInfo() const;
    // One per visible leaf band, in visible-leaf order, once calculated.
    int Count() const { return static_cast<int>(items_.size()); }
    TcxGridBandedDataRowCellsAreaItemViewInfo* Items(int index) const {
        return items_.at(static_cast<std::size_t>(index)).get();
    }

    // There while the rows keep a cells area.
    bool GetVisible() override;
    // The area draws itself only where no band shows; otherwise its items
    // cover it.
    bool IsVisibleForPainting() override;
    void GetViewParams(foundation::TcxStyleParams& params) override;
    void BeforeRecalculation() override;
    void Calculate(int left, int top, int width = -1, int height = -1) override;
    void Offset(int dx, int dy) override;

private:
    // The visible leaf bands of the current layout (none while the bands
    // changed since).
    int LeafBandCount() const;

    std::vector<std::unique_ptr<TcxGridBandedDataRowCellsAreaItemViewInfo>> items_;
};

class TcxGridBandedDataRowCellsAreaItemViewInfo
    : public platform::Derive<TcxGridBandedDataRowCellsAreaItemViewInfo, TcxGridCellViewInfo> {
public:
    explicit TcxGridBandedDataRowCellsAreaItemViewInfo(TcxGridBandedDataRowCellsAreaViewInfo* cellsArea);
    TcxGridBandedDataRowCellsAreaViewInfo* CellsArea() const { return cellsArea_; }
    // The band of the last calculation.
    TcxGridBandViewInfo* BandViewInfo() const { return band_; }
    // The grid lines between the band's cells, rebuilt whenever the record
    // is calculated or moved.
    const std::vector<platform::TRect>& LineBounds() const { return lines_; }
    // The fixed separators on the band's inner side: its own and those of
    // the fixed bands it ends on that side.
    const std::vector<platform::TRect>& SeparatorBounds() const { return separators_; }
    bool HasFixedSeparator() const { return !separators_.empty(); }

    // Places the item over the band's extent within the cells area's
    // height; the first item starts at the area's left edge.
    void CalculateFor(TcxGridBandViewInfo* band, const platform::TRect& area, bool first);
    // How far, left and right, the item of the band would reach with its
    // separators.
    static std::pair<int, int> ExtentFor(TcxGridBandViewInfo* band, const platform::TRect& area, bool first);
    // The lines of `width` a cell at `b` in column `col` of its band's row
    // `row` adds inside the band.
    static void AddCellLines(std::vector<platform::TRect>& lines, const platform::TRect& b, int row, int col, int width,
                             bool vertical, bool horizontal);
    foundation::TcxBorders GetBorders() override;
    bool CanBeDrawnSelected() override { return true; }
    void GetViewParams(foundation::TcxStyleParams& params) override;
    void Offset(int dx, int dy) override;
    TcxGridCellPainterClass GetPainterClass() override;

private:
    // From the cells where they lie; in a rows' layout, from the band's
    // lines of the layout when `laidOut`.
    void CalculateLines(bool laidOut);

    TcxGridBandedDataRowCellsAreaViewInfo* cellsArea_;
    TcxGridBandViewInfo* band_ = nullptr;
    // The side separators take from the item's borders.
    foundation::TcxBorders separatorSides_ = 0;
    std::vector<platform::TRect> lines_;
    std::vector<platform::TRect> separators_;
    // The band's content resolved for this item's record, while nothing it
    // depends on changed: the view's styles stamp, the band and the record's
    // parity (no content handler asks per record).
    struct KeptContent {
        unsigned long long stamp = 0;
        const void* band = nullptr;
        int parity = -1;
        foundation::TcxStyleParams params;
    } keptContent_;
};

// The separator first, then the grid lines, each left out of the clip as
// it is filled, then the band's content colour over the rest; the item
// leaves itself out of the clip, so nothing scrolled paints over it.
class TcxGridBandedDataRowCellsAreaItemPainter
    : public platform::Derive<TcxGridBandedDataRowCellsAreaItemPainter, TcxCustomGridCellPainter> {
public:
    using Derive::Derive;
    TcxGridBandedDataRowCellsAreaItemViewInfo* Item() const;
    virtual void DrawFixedSeparator();
    virtual void DrawGridLines();
    void DoPaint() override;
    void DrawContent() override;
    bool ExcludeFromClipRect() override { return true; }
};

}  // namespace grid
