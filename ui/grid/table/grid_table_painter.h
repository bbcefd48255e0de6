// Painting the table view: the parts in their order (group-by box, filter
// bar, indicator, header, footer), then the records with all their grid
// lines drawn in one batch; and scrolling by moving pixels.
#pragma once

#include <vector>

#include "ui/grid/table/table_painter.h"

namespace grid {

class TcxCustomGridViewCellViewInfo;
class TcxGridTableViewInfo;

// The polylines drawing grid lines given as rectangles; `downs` and `flats`
// hold the vertical and the horizontal ones meanwhile. `overdraw`: the pen
// may take a pixel twice (it copies).
void GridLinePolylines(const std::vector<platform::TRect>& lines, std::vector<platform::TPoint>& points,
                       std::vector<platform::DWORD>& counts, std::vector<platform::TRect>& downs,
                       std::vector<platform::TRect>& flats, bool overdraw);

class TcxGridTablePainter : public platform::Derive<TcxGridTablePainter, TcxCustomGridTablePainter> {
public:
    using Derive::Derive;
    TcxGridTableViewInfo* GridTableViewInfo() const;
    // While the records paint, cells hand their grid lines here.
    bool CollectsGridLines() const { return collecting_; }
    // The painter collecting the view's grid lines now, or none: asked by
    // every cell, found without a look at the view's painter class.
    static TcxGridTablePainter* CollectorFor(const TcxCustomGridView* view);
    void AddGridLine(const platform::TRect& r) { gridLines_.push_back(r); }
    // While set, the cells painting hand no grid lines over: their row did.
    void SetCellLinesTaken(bool taken) { cellLinesTaken_ = taken; }
    bool CellLinesTaken() const { return cellLinesTaken_; }
    // How many lines the last records painting drew together.
    int LastGridLineCount() const { return lastGridLineCount_; }

    virtual void DrawFooterPart();
    virtual void DrawGroupByBoxPart();
    void DrawFilterBar() override;
    virtual void DrawHeaderPart();
    virtual void DrawIndicatorPart();
    void DrawRecords() override;
    // The buttons, then the strip around them.
    void DrawNavigator() override;
    bool CanScrollByBlit(int recordOffset, int dx, int dy) override;
    void ScrollRecordsByBlit(int pixels) override;
    void ScrollByBlit(int dx, int dy) override;

protected:
    void PaintContent() override;
    void AfterPaint() override;

private:
    void DrawGridLines();
    void DrawPart(TcxCustomGridViewCellViewInfo* part);

    std::vector<platform::TRect> gridLines_;
    // Kept from paint to paint: a page's worth of new buffers each paint
    // costs more in the allocator than drawing the lines.
    std::vector<platform::TPoint> gridLinePoints_;
    std::vector<platform::DWORD> gridLineCounts_;
    std::vector<platform::TRect> gridLineDowns_;
    std::vector<platform::TRect> gridLineFlats_;
    bool collecting_ = false;
    bool cellLinesTaken_ = false;
    int lastGridLineCount_ = 0;
};

}  // namespace grid
