// The drawing of a banded view on its grid: the header draws its bands
// (band headers, then the column header cells of each band row) and a data
// row its cells band by band, fixed bands first and then left out of the
// clip, so scrolled headers and cells never cover a fixed band; the view
// painter repaints rather than moving the image sideways past fixed bands.
#pragma once

#include "ui/grid/table/column_headers.h"
#include "ui/grid/table/data_rows.h"
#include "ui/grid/table/grid_footer.h"
#include "ui/grid/table/grid_table_painter.h"

namespace grid {

class TcxGridBandedHeaderPainter : public platform::Derive<TcxGridBandedHeaderPainter, TcxGridColumnContainerPainter> {
public:
    using Derive::Derive;
    void DrawItems() override;
    // The bands cover the whole header: no background of its own.
    void DoPaint() override;
};

// The cells of fixed bands first; those of scrolled bands between them.
class TcxGridBandedFooterPainter : public platform::Derive<TcxGridBandedFooterPainter, TcxGridFooterPainter> {
public:
    using Derive::Derive;
    void DrawItems() override;
};

class TcxGridBandedDataRowPainter : public platform::Derive<TcxGridBandedDataRowPainter, TcxGridDataRowPainter> {
public:
    using Derive::Derive;
    void DrawCells() override;
};

class TcxGridBandedTablePainter : public platform::Derive<TcxGridBandedTablePainter, TcxGridTablePainter> {
public:
    using Derive::Derive;
    bool CanScrollByBlit(int recordOffset, int dx, int dy) override;
};

}  // namespace grid
