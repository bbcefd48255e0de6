// The geometry of a dock site's rows, apart from windows: which row a point
// across the rows joins or opens, where a dragged bar's anchor lies, and
// where the bars of one row go along it. The dock site feeds it the row
// thicknesses and the measures of its bar windows.
#pragma once

#include <functional>
#include <vector>

namespace bars {

// The docking zone width of the bars (the band around a site and each
// row's zone across).
inline constexpr int dxDockingZoneWidth = 23;

// The rows of a site across its client area.
struct TdxDockRowZones {
    int Zone = dxDockingZoneWidth;
    // dsLeft or dsTop.
    bool NearSide = true;
    // The client extent across the rows (width of a left or right site,
    // height of a top or bottom one).
    int ClientExtent = 0;
    // Far sites stack their rows against the far edge while a bar is dragged.
    bool Dragging = false;
    std::vector<int> Thickness;

    int RowCount() const { return static_cast<int>(Thickness.size()); }
    int Extent() const;
    // Where row `index` starts across; empty rows answer {0, 0}.
    void RowSpan(int index, int& start, int& end) const;
    // The interval [lo, hi) of zone `index` (−1 in front of the rows,
    // RowCount behind them) and the start of its 5-pixel new-row band.
    void BoundaryZone(int index, int& lo, int& hi, int& band) const;
};

struct TdxDockRowHit {
    int Row = 0;
    bool NewRow = false;
    bool operator==(const TdxDockRowHit&) const = default;
};

// The row a coordinate across the rows joins, or opens when NewRow.
TdxDockRowHit DockRowAt(const TdxDockRowZones& zones, int across);
// The coordinate across in the middle of the zone that keeps a bar in row
// `row` (with `alone`, in the band that opens its own row at `row`).
int DockRowAnchor(const TdxDockRowZones& zones, int row, bool alone);

// What the row layout knows of one bar window of a row, lengths along the
// row with the bar's borders included.
struct TdxDockColumnMeasure {
    int MinLength = 0;
    int MaxLength = 0;
    // The stored position along the row; a bar following the dragged one
    // back changes it.
    int StoredAlong = 0;
    bool MultiLine = false;
    bool WholeRow = false;
    bool UseRestSpace = false;
    // The bar window being dragged by the user.
    bool Dragged = false;
    // Across the row at one line, and at a length along it (borders across
    // included).
    int SingleLineThickness = 0;
    std::function<int(int length)> ThicknessAt;
};

struct TdxDockColumnPlacement {
    int Along = 0;
    int Across = 0;
    int Length = 0;
    int Thickness = 0;
    bool Truncated = false;
    bool operator==(const TdxDockColumnPlacement&) const = default;
};

// Lays the columns of a row `length` long, starting across at `across`:
// stored positions where everything fits, else pressed together down to
// minimum lengths with the first bar stretched; rest space; every window as
// thick as the thickest.
std::vector<TdxDockColumnPlacement> ArrangeDockRow(std::vector<TdxDockColumnMeasure>& columns, int length,
                                                   int across, bool autoAlignBars);

}  // namespace bars
