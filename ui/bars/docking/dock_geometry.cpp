// Row zones and the layout of one row of a dock site.
#include "ui/bars/docking/dock_geometry.h"

#include <algorithm>
#include <numeric>

namespace bars {

namespace {
// The band that opens a new row is 5 pixels wide.
constexpr int kNewRowBand = 5;
}  // namespace

int TdxDockRowZones::Extent() const { return std::accumulate(Thickness.begin(), Thickness.end(), 0); }

// Rows normally count from 0. While a bar is dragged in a far site they end at the far edge
// instead: with an extent of 100 and rows of 28 and 30, row 0 spans 42 to 70 rather than 0 to 28.
// An index out of range gives an empty span at 0.
void TdxDockRowZones::RowSpan(int index, int& start, int& end) const {
    start = end = 0;
    if (index < 0 || index >= RowCount()) return;
    if (Dragging && !NearSide) {
        start = ClientExtent - std::accumulate(Thickness.begin() + index, Thickness.end(), 0);
    } else {
        start = std::accumulate(Thickness.begin(), Thickness.begin() + index, 0);
    }
    end = start + Thickness[static_cast<std::size_t>(index)];
}

// Besides the rows there are two outer strips, each Zone wide: index -1 before the first row and
// RowCount after the last. The band that opens a new row lies near the start of the span in a near
// site and near its end in a far one. If Zone were 15, a near row starting at 28 would have its
// band from 33 to 38.
void TdxDockRowZones::BoundaryZone(int index, int& lo, int& hi, int& band) const {
    const int extent = Extent();
    if (index < 0) {
        hi = NearSide ? 0 : ClientExtent - extent;
        lo = hi - Zone;
    } else if (index >= RowCount()) {
        lo = NearSide ? extent : ClientExtent;
        hi = lo + Zone;
    } else {
        RowSpan(index, lo, hi);
    }
    band = NearSide ? lo + (Zone - kNewRowBand) / 2 : hi - (Zone - kNewRowBand) / 2 - kNewRowBand;
}

// Each span falls into three parts: before the band the point joins row i, in the band it opens a
// new row i + 1, and after it the point joins row i + 1. With a near site, rows of 28 and 30 and a
// Zone of 15, 3 joins row 0, 7 opens a new row 1 and 10 joins row 1.
TdxDockRowHit DockRowAt(const TdxDockRowZones& zones, int across) {
    const int count = zones.RowCount();
    if (count == 0) return {0, true};
    for (int i = -1; i < count; ++i) {
        int lo, hi, band;
        zones.BoundaryZone(i, lo, hi, band);
        const int bounds[4] = {lo, band, band + kNewRowBand, hi};
        for (int part = 0; part < 3; ++part) {
            if (across < bounds[part] || across >= bounds[part + 1]) continue;
            const int row = part == 0 ? i : i + 1;
            if (row < 0) return {across < zones.Extent() ? 0 : count, true};
            // Past the band of the last row there is no next row to join, so that part opens a new
            // one as well.
            return {row, part == 1 || row >= count};
        }
    }
    // Points outside the strips open a new first or last row, depending on the side of the rows'
    // extent.
    return {across < zones.Extent() ? 0 : count, true};
}

// Gives a coordinate that DockRowAt maps back to the same row. With the rows above, a new row 1
// gives 7, the middle of the band from 5 to 10, and joining row 1 gives 28.
int DockRowAnchor(const TdxDockRowZones& zones, int row, bool alone) {
    // Past the last row a point opens a new row anyway, so the anchor goes to the end of the rows
    // rather than into a band.
    if (alone && row == zones.RowCount()) alone = false;
    int beforeLo, beforeHi, beforeBand;
    zones.BoundaryZone(row - 1, beforeLo, beforeHi, beforeBand);
    if (alone) return (beforeBand + beforeBand + kNewRowBand) / 2;
    int lo, hi, band;
    zones.BoundaryZone(row, lo, hi, band);
    int from = beforeBand + kNewRowBand;
    const int to = band;
    const int nextPart = beforeHi - from, thisPart = band - lo;
    // A long join band of the row before is cut so that both halves are
    // equally long around the row's start.
    if (nextPart > thisPart) from = lo - thisPart;
    return (from + to) / 2;
}

// Returns the placements in column order. StoredAlong is the one measure it may change, and the
// caller copies that back to the columns.
std::vector<TdxDockColumnPlacement> ArrangeDockRow(std::vector<TdxDockColumnMeasure>& columns, int length,
                                                   int across, bool autoAlignBars) {
    const int count = static_cast<int>(columns.size());
    std::vector<TdxDockColumnPlacement> placed(columns.size());
    if (count == 0) return placed;
    auto col = [&](int k) -> TdxDockColumnMeasure& { return columns[static_cast<std::size_t>(k)]; };
    auto at = [&](int k) -> TdxDockColumnPlacement& { return placed[static_cast<std::size_t>(k)]; };
    auto thicknessAt = [&](int k, int len) { return col(k).ThicknessAt ? col(k).ThicknessAt(len) : col(k).SingleLineThickness; };
    auto fittingThickness = [&](int k) {
        return col(k).MultiLine ? thicknessAt(k, col(k).MaxLength) : col(k).SingleLineThickness;
    };
    int sumMax = 0;
    for (int k = 0; k < count; ++k) sumMax += col(k).MaxLength;
    int rowThick = 0;

    // Testing the first column is enough, since DockBar gives a whole-row bar a row of its own.
    if (col(0).WholeRow) {
        TdxDockColumnPlacement& p = at(0);
        p.Along = 0;
        p.Length = std::max(length, col(0).MinLength);
        p.Thickness = thicknessAt(0, p.Length);
        p.Truncated = !col(0).MultiLine && p.Length < col(0).MaxLength;
        rowThick = p.Thickness;
    } else if (length >= sumMax) {
        // Every bar fits at full length. Going from the last to the first, a bar moves back if it
        // would run over the next one, but leaves room for those before it. In a length of 500,
        // bars of 100 and 200 stored at 350 and 320 land at 200 and 300. The stored positions
        // stay, so the bars can return to them.
        int limit = length, maxBefore = sumMax;
        for (int k = count - 1; k >= 0; --k) {
            TdxDockColumnPlacement& p = at(k);
            maxBefore -= col(k).MaxLength;
            p.Length = col(k).MaxLength;
            p.Thickness = fittingThickness(k);
            int along = col(k).StoredAlong;
            if (limit < along + p.Length) along = limit - p.Length;
            p.Along = std::max(along, maxBefore);
            limit = p.Along;
            rowThick = std::max(rowThick, p.Thickness);
        }
    } else {
        // The bars do not fit at full length, so from the last to the first each gets what remains
        // behind its start. In a length of 250, two bars of 50 to 200 with the second stored at
        // 120 get 120 and 130.
        int limit = length;
        for (int k = count - 1; k >= 0; --k) {
            TdxDockColumnPlacement& p = at(k);
            int minBefore = 0, maxBefore = 0;
            for (int j = 0; j < k; ++j) {
                minBefore += col(j).MinLength;
                maxBefore += col(j).MaxLength;
            }
            // The start leaves the bars before it their minimum lengths and no more than their
            // maximum.
            int along = std::min(std::max(col(k).StoredAlong, minBefore), maxBefore);
            if (k > 0 && col(k - 1).Dragged) {
                // A bar follows the dragged bar before it back.
                const TdxDockColumnMeasure& dragged = col(k - 1);
                const int end = std::max(dragged.StoredAlong, minBefore - dragged.MinLength) + dragged.MaxLength;
                // Changes the stored position itself, so the bar stays back after the drag.
                if (end < along) col(k).StoredAlong = along = end;
            }
            if (limit - along < col(k).MaxLength) {
                p.Truncated = !(col(k).MultiLine || col(k).MinLength == col(k).MaxLength);
                p.Length = std::max(limit - along, col(k).MinLength);
                p.Thickness = thicknessAt(k, p.Length);
            } else {
                p.Length = col(k).MaxLength;
                p.Thickness = fittingThickness(k);
            }
            // The first bar takes the space left at the start, so the row has no gap there.
            if (k == 0 && p.Length < limit) p.Length = limit;
            p.Along = std::min(std::max(limit - p.Length, minBefore), maxBefore);
            limit -= p.Length;
            rowThick = std::max(rowThick, p.Thickness);
        }
    }

    for (int k = 0; k < count; ++k) {
        if (!col(k).UseRestSpace && !autoAlignBars) continue;
        // Runs from the first bar on, so the bar before already has its final place. A bar with
        // UseRestSpace then reaches to the next bar's start from the pass above: moved to 100 with
        // the next at 400, it becomes 300 long.
        at(k).Along = k == 0 ? 0 : at(k - 1).Along + at(k - 1).Length;
        if (col(k).UseRestSpace)
            at(k).Length = std::max((k == count - 1 ? length : at(k + 1).Along) - at(k).Along, col(k).MinLength);
    }

    for (int k = 0; k < count; ++k) {
        TdxDockColumnPlacement& p = at(k);
        // A truncated last bar reaches the end of the row, in case the packing above moved it.
        // Then all bars take the thickness of the thickest.
        if (k == count - 1 && p.Truncated) p.Length = std::max(length - p.Along, col(k).MinLength);
        p.Across = across;
        p.Thickness = rowThick;
    }
    return placed;
}

}  // namespace bars
