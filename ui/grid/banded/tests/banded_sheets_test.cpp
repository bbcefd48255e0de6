// Sheets of banded views drawn in each look, written to the build tree to
// be looked at: the fare matrix scrolled behind its fixed label band, with
// grey blank cells and red fares, and nested band headers over rows of
// column headers with a right-fixed band.
#include <gtest/gtest.h>

#include <functional>

#include "platform/forms/bitmap.h"
#include "platform/gdi/codecs.h"
#include "ui/foundation/graphics/canvas.h"
#include "ui/foundation/graphics/text_flags.h"
#include "ui/foundation/painters/flat_painter.h"
#include "ui/foundation/painters/office11_painter.h"
#include "ui/foundation/painters/standard_painter.h"
#include "ui/foundation/painters/ultraflat_painter.h"
#include "ui/grid/banded/band_rows.h"
#include "ui/grid/banded/banded_options.h"
#include "ui/grid/banded/bands_painter.h"
#include "ui/grid/banded/bands_view_info.h"
#include "ui/grid/banded/tests/banded_test_support.h"

namespace grid::testing {
namespace {

using foundation::TcxCanvas;

// Pairs a painter class with the label printed beside the view it draws, so that each block on a
// sheet can be told apart.
struct Look {
    const char* name;
    foundation::TcxLookAndFeelPainterClass painter;
};

// The order here is the order of the blocks down a sheet. Both tests size their bitmaps for four
// looks (the 4 in 4 * 160 + 10 and 4 * 150 + 10), so a fifth entry needs a taller bitmap or it
// falls off the bottom.
std::vector<Look> Looks() {
    return {{"Standard", foundation::TcxStandardLookAndFeelPainter::Class()},
            {"Flat", foundation::TcxFlatLookAndFeelPainter::Class()},
            {"UltraFlat", foundation::TcxUltraFlatLookAndFeelPainter::Class()},
            {"Office 11", foundation::TcxOffice11LookAndFeelPainter::Class()}};
}

class BandedSheetsTest : public BandedViewTest {
protected:
    // Height of one line of a record. Draw gives the same value to DataRowHeight and PaintRecord,
    // which keeps the step between records equal to the height they are painted with.
    static constexpr int kLine = 18;

    // The header and `records` records of the view, at `origin`, `width`
    // wide, scrolled by `leftPos`.
    void Draw(TcxCanvas* canvas, TcxGridBandedTableView* view, const Look& look, platform::TPoint origin, int width,
              int leftPos, int records,
              const std::function<void(int, TcxGridBandedColumn*, const platform::TRect&)>& cell) {
        // The layout is built twice because the header height depends on the bands, the columns
        // and the look's frame width. The first view info gets bounds of zero height and is asked
        // only for TotalHeight; the second gets the real bottom and is the one calculated and
        // painted.
        TcxGridBandsLayoutParams params;
        params.ClientWidth = width;
        params.LeftPos = leftPos;
        params.ColumnHeaderLineHeight = 20;
        params.BandHeaderTextHeight = 14;
        params.HeaderBorderWidth = look.painter->HeaderFrameWidth();
        params.Bounds = {origin.X, origin.Y, origin.X + width, origin.Y};
        TcxGridBandsViewInfo probe(view, params);
        params.Bounds.Bottom = origin.Y + probe.TotalHeight();
        TcxGridBandsViewInfo info(view, params);
        info.Calculate();
        TcxGridBandsPainter painter(canvas, &info, look.painter);
        painter.PaintHeader();
        // Records start at the bottom edge of the header and are stacked by the full record
        // height, which may cover several lines of kLine. The callback gets the record number from
        // this loop, since the painter passes only the column and its bounds.
        for (int r = 0; r < records; ++r)
            painter.PaintRecord(params.Bounds.Bottom + r * info.DataRowHeight(kLine), kLine,
                                [&](TcxGridBandedColumn* column, const platform::TRect& bounds) {
                                    cell(r, column, bounds);
                                });
        canvas->SetFontColor(platform::clBlack);
        // The label stands 6 pixels right of the view and is 84 wide. With a view of 500 at x = 5
        // it runs from 511 to 595, inside the 600 pixel sheet; callers must leave this margin.
        canvas->DrawTextInRect(look.name, {origin.X + width + 6, origin.Y, origin.X + width + 90, origin.Y + 20},
                               foundation::cxSingleLine | foundation::cxAlignVCenter);
    }

    static void Text(TcxCanvas* canvas, const std::string& text, platform::TRect r, platform::TColor color,
                     unsigned align) {
        canvas->SetFontColor(color);
        // Keeps text 3 pixels off both cell edges. The rectangle is a copy, so the caller's bounds
        // stay as they were.
        r.Left += 3, r.Right -= 3;
        canvas->DrawTextInRect(text, r, foundation::cxSingleLine | foundation::cxAlignVCenter | align);
    }
};

// Fares are kept from each stop to the stops after it: the cells on and
// below the diagonal are blank and grey, the fares red, as the route
// windows draw them.
TEST_F(BandedSheetsTest, FareMatrixScrolledBehindItsLabelsInEveryLook) {
    const int stops = 21;
    TcxGridBandedTableView* view = FareMatrix(stops);
    data::TcxCustomDataController* data = view->DataController();
    const char* names[] = {"Вокзал", "Рынок", "Школа", "Больница", "Завод", "Парк"};
    for (int r = 0; r < stops; ++r) {
        // Column 0 holds the stop's label, with numbers counted from one: row 6 becomes "Остановка
        // 7". The six names cover just the six records that are drawn.
        data->SetValue(r, 0, platform::Variant(r < 6 ? names[r] : "Остановка " + std::to_string(r + 1)));
        // The raw amount grows with the distance between stops: row 2, column 5 stores 134000 * 3
        // = 402000. Cells with c <= r get no value here, apart from the label in column 0.
        for (int c = r + 1; c < stops; ++c)
            data->SetValue(r, c, platform::Variant::FromCurrency(platform::Currency{134000LL * (c - r)}));
    }
    platform::TBitmap bitmap;
    bitmap.SetPixelFormat(platform::pf32bit);
    bitmap.SetSize(600, 4 * 160 + 10);
    TcxCanvas canvas(bitmap.Canvas());
    canvas.CurrentFont()->SetName("Tahoma");
    canvas.CurrentFont()->SetHeight(13);
    canvas.FillWithColor({0, 0, 600, 4 * 160 + 10}, platform::clWhite);
    const std::vector<Look> looks = Looks();
    // Blocks are 160 pixels apart, the last one starting at 485. The scroll of 180 moves the
    // matrix while the label band stays put.
    for (std::size_t i = 0; i < looks.size(); ++i)
        Draw(&canvas, view, looks[i], {5, 5 + static_cast<int>(i) * 160}, 500, 180, 6,
             [&](int row, TcxGridBandedColumn* column, const platform::TRect& bounds) {
                 const int c = column->Index();
                 // The label column has to be tested first: index 0 also satisfies c <= row and
                 // would otherwise be painted as a blank grey cell.
                 if (c == 0) {
                     canvas.FillWithColor(bounds, platform::clBtnFace);
                     Text(&canvas, data->GetValue(row, 0).ToString(), bounds, platform::clBlack, 0);
                     return;
                 }
                 // In row 3, columns 1 to 3 are grey and fares begin at column 4; row 0 has no
                 // grey cells.
                 if (c <= row) {
                     canvas.FillWithColor(bounds, platform::clSilver);
                     return;
                 }
                 canvas.FillWithColor(bounds, platform::clWindow);
                 Text(&canvas, column->ValueDisplayText(data->GetValue(row, c)), bounds, platform::clRed,
                      foundation::cxAlignRight);
             });
    // The test fails only if the picture can't be saved; how it looks is judged by eye.
    ASSERT_TRUE(platform::SaveDCPNG(canvas.DCHandle(), OutputPath("banded_fare_matrix.png")));
}

TEST_F(BandedSheetsTest, NestedBandHeadersOverRowsInEveryLook) {
    TcxGridBandedTableView* view = NewBandedView();
    auto list = AddBands(view, {"Маршрут", "Остановки", "Тарифы", "Итого"});
    // Bands 1 and 2 become children of band 0, which gets no columns of its own. Band 3 stays at
    // the top level, fixed to the right.
    list[1]->Position()->SetBandIndex(0);
    list[2]->Position()->SetBandIndex(0);
    list[3]->SetFixedKind(fkRight);
    struct Place {
        const char* caption;
        int band, row, width, lines;
    };
    // Each band with columns fills two lines: a column either spans both or shares them with one
    // on row 1. Widths agree between rows, as 70 + 70 over 140 in band 2. The bands add up to 150
    // + 140 + 80 = 370, less than the 520 drawn, so no scrolling is needed.
    for (const Place& p : {Place{"№", 1, 0, 30, 2}, Place{"Название", 1, 0, 120, 1}, Place{"Км", 1, 1, 120, 1},
                           Place{"Полный", 2, 0, 70, 1}, Place{"Детский", 2, 0, 70, 1},
                           Place{"Багаж", 2, 1, 140, 1}, Place{"Сумма", 3, 0, 80, 2}}) {
        TcxGridBandedColumn* column = view->AddBandedColumn();
        column->SetCaption(p.caption);
        column->SetWidth(p.width);
        column->Position()->SetBandIndex(p.band);
        column->Position()->SetRowIndex(p.row);
        column->Position()->SetLineCount(p.lines);
    }
    platform::TBitmap bitmap;
    bitmap.SetPixelFormat(platform::pf32bit);
    bitmap.SetSize(620, 4 * 150 + 10);
    TcxCanvas canvas(bitmap.Canvas());
    canvas.CurrentFont()->SetName("Tahoma");
    canvas.CurrentFont()->SetHeight(13);
    canvas.FillWithColor({0, 0, 620, 4 * 150 + 10}, platform::clWhite);
    const std::vector<Look> looks = Looks();
    for (std::size_t i = 0; i < looks.size(); ++i)
        Draw(&canvas, view, looks[i], {5, 5 + static_cast<int>(i) * 150}, 520, 0, 1,
             [&](int, TcxGridBandedColumn* column, const platform::TRect& bounds) {
                 // Cells show their column's caption instead of data, so the view needs no records
                 // and each cell can be matched with its header.
                 canvas.FillWithColor(bounds, platform::clWindow);
                 Text(&canvas, column->Caption(), bounds, platform::clBlack, 0);
             });
    ASSERT_TRUE(platform::SaveDCPNG(canvas.DCHandle(), OutputPath("banded_nested_headers.png")));
}

}  // namespace
}  // namespace grid::testing
