// Speed of the banded view: a page of 40 x 20 cells (a left-fixed band, two
// lines per record, a million records) repainted against a plain loop
// filling and writing the same cells (at most 1.5x); the fare matrix page
// against the same cells in a plain table view (at most 1.3x); a band's
// width dragged with 100 columns in 10 bands and a step of horizontal
// scrolling behind a fixed band, each a full layout and paint, against one
// page repaint (at most 2x, the two timed in turns); and a scrolling step
// over a million records against one over a hundred thousand (at most 1.2x).
#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>

#include "bench/common/bench_timing.h"
#include "bench/common/editors_screen.h"
#include "bench/ui_grid/grid_bench_setup.h"
#include "platform/forms/bitmap.h"
#include "platform/forms/canvas.h"
#include "platform/forms/form.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/text.h"
#include "platform/rtl/units.h"
#include "ui/data/values/values_units.h"
#include "ui/editors/edit_properties_parts.h"
#include "ui/editors_ext/currency_edit.h"
#include "ui/editors_ext/default_editors.h"
#include "ui/editors_ext/numeric_filter_helpers.h"
#include "ui/grid/banded/band.h"
#include "ui/grid/banded/banded_column.h"
#include "ui/grid/banded/banded_options.h"
#include "ui/grid/banded/banded_table_view.h"
#include "ui/grid/banded/bands.h"
#include "ui/grid/core/grid_control.h"
#include "ui/grid/core/grid_level.h"
#include "ui/grid/core/grid_units.h"
#include "ui/grid/data/grid_data_controller.h"
#include "ui/grid/data/grid_item_data_binding.h"
#include "ui/grid/table/grid_column.h"
#include "ui/grid/table/grid_table_controller.h"
#include "ui/grid/table/table_options.h"
#include "ui/grid/table/table_view.h"
#include "ui/grid/view/view_info.h"

namespace {

using namespace grid;
using platform::Variant;

constexpr int kCellWidth = 40;
constexpr int kLine = 18;

TcxGrid* NewGrid(platform::TForm* form, int width, int height) {
    auto* control = new TcxGrid(form);
    control->SetParent(form);
    control->SetBounds(0, 0, width, height);
    return control;
}

template <class View>
View* NewView(platform::TForm* form, TcxGrid* control) {
    auto* view = new View(form);
    view->AfterConstruction();
    view->SetControl(control);
    control->AddLevel()->SetGridView(view);
    view->OptionsView()->SetGroupByBox(false);
    return view;
}

// `bands` bands of two columns in two rows (the first left-fixed), the
// records' first `filled` rows written.
TcxGridBandedTableView* TwoLinePage(platform::TForm* form, int bands, int records, int filled) {
    TcxGridBandedTableView* view = NewView<TcxGridBandedTableView>(form, NewGrid(form, 20 * 2 * kCellWidth + 40, 780));
    view->LockUpdates();
    for (int b = 0; b < bands; ++b) {
        TcxGridBand* band = view->Bands()->Add();
        band->SetCaption("Зона " + std::to_string(b + 1));
        if (b == 0) band->SetFixedKind(fkLeft);
        for (int r = 0; r < 2; ++r) {
            TcxGridBandedColumn* column = view->AddBandedColumn();
            column->DataBinding()->SetValueType("String");
            column->SetCaption(r == 0 ? "Полный" : "Багаж");
            column->SetWidth(2 * kCellWidth);
            column->Position()->SetBandIndex(b);
            column->Position()->SetRowIndex(r);
        }
    }
    view->DataController()->SetRecordCount(records);
    for (int r = 0; r < filled; ++r)
        for (int c = 0; c < view->ColumnTotal(); ++c)
            view->DataController()->SetValue(r, c, Variant(std::to_string(r * 7 % 100) + ",40р."));
    view->UnlockUpdates();
    return view;
}

// The route windows' fare matrix of `stops` stops, banded as they build it
// or as a plain table of the same columns.
template <class View>
View* FareMatrix(platform::TForm* form, int stops) {
    View* view = NewView<View>(form, NewGrid(form, 780, 560));
    view->LockUpdates();
    if constexpr (std::is_same_v<View, TcxGridBandedTableView>) {
        view->Bands()->Add()->SetFixedKind(fkLeft);
        view->Bands()->Add();
        view->OptionsView()->SetBandHeaders(false);
        view->OptionsView()->SetFixedBandSeparatorWidth(1);
    }
    for (int c = 0; c < stops; ++c) {
        TcxGridColumn* column;
        if constexpr (std::is_same_v<View, TcxGridBandedTableView>) {
            TcxGridBandedColumn* banded = view->AddBandedColumn();
            if (c > 0) banded->Position()->SetBandIndex(1);
            column = banded;
        } else {
            column = view->AddColumn();
        }
        column->SetWidth(60);
        if (c == 0) {
            column->DataBinding()->SetValueType("String");
            continue;
        }
        column->SetCaption("до " + std::to_string(c + 1));
        column->SetHeaderAlignmentHorz(platform::taCenter);
        column->AssignPropertiesClass(
            platform::ClassRef<editors::TcxCustomEditProperties>::Of<editors::TcxCurrencyEditProperties>());
        column->Properties()->Alignment()->SetHorz(platform::taRightJustify);
        column->DataBinding()->SetValueType("Currency");
    }
    view->DataController()->SetRecordCount(stops - 1);
    for (int r = 0; r + 1 < stops; ++r) {
        view->DataController()->SetValue(r, 0, Variant("от " + std::to_string(r + 1)));
        for (int c = r + 1; c < stops; ++c)
            view->DataController()->SetValue(r, c, Variant::FromCurrency(platform::Currency{134000LL * (c - r)}));
    }
    view->UnlockUpdates();
    return view;
}

void Paint(TcxCustomGridView* view, platform::TBitmap& bitmap) {
    TcxCustomGrid* control = view->GridControl();
    bitmap.SetSize(control->ClientWidth(), control->ClientHeight());
    control->PaintTo(bitmap.Canvas()->Handle(), 0, 0);
}

void Relayout(TcxCustomGridView* view, platform::TBitmap& bitmap) {
    view->ViewInfo()->Recalculate();
    Paint(view, bitmap);
}

// The best time of each side over turns taken in alternation, so that a
// step and the repaint it is held against meet the same load.
void BestOfTurns(const std::function<void()>& ours, double& oursMs, const std::function<void()>& reference,
                 double& referenceMs) {
    oursMs = referenceMs = 1e30;
    for (int turn = 0; turn < 5; ++turn) {
        oursMs = std::min(oursMs, bench::BestMilliseconds(4, ours, turn == 0));
        referenceMs = std::min(referenceMs, bench::BestMilliseconds(3, reference, turn == 0));
    }
}

void ScrollBy(TcxCustomGridView* view, int& leftPos, int& step) {
    auto* controller = static_cast<TcxGridTableController*>(view->Controller());
    controller->SetLeftPos(leftPos += step);
    if (controller->LeftPos() != leftPos) {
        step = -step;
        leftPos = controller->LeftPos();
    }
}

}  // namespace

int main() {
    bench::EditorsScreen screen(1700, 900, &grid_bench::AddGridBenchUnits);
    editors::RegisterDefaultEditors();
    {
        platform::TForm form(nullptr);
        platform::TBitmap bitmap;

        // A page of 20 records of 40 cells each, over a million records.
        TcxGridBandedTableView* page = TwoLinePage(&form, 20, 1000000, 40);
        Relayout(page, bitmap);
        const double repaint = bench::BestMilliseconds(5, [&] { Paint(page, bitmap); });
        platform::TBitmap plain;
        plain.SetSize(page->GridControl()->ClientWidth(), page->GridControl()->ClientHeight());
        platform::TCanvas* canvas = plain.Canvas();
        data::TcxCustomDataController* data = page->DataController();
        const double cells = bench::BestMilliseconds(5, [&] {
            for (int r = 0; r < 20; ++r)
                for (int c = 0; c < 40; ++c) {
                    const int line = c % 2;
                    const int left = c / 2 * 2 * kCellWidth;
                    platform::TRect rect{left, (2 * r + line) * kLine, left + 2 * kCellWidth, (2 * r + line + 1) * kLine};
                    canvas->FillRect(rect);
                    std::string text = data->GetDisplayText(r, c);
                    platform::DrawText(canvas->Handle(), text, &rect,
                                       platform::DT_LEFT | platform::DT_VCENTER | platform::DT_SINGLELINE);
                }
        });
        bench::ReportRatio("repaint 40 x 20 banded cells, 1M records", repaint, "FillRect + DrawText of them", cells,
                           1.5);

        // Scrolling behind the fixed band, over 1M and 100k records.
        int leftPos = 0, step = 37;
        page->GridControl()->SetBounds(0, 0, 900, 780);
        Relayout(page, bitmap);
        // With a fixed band a scroll step lays the view out itself.
        double scroll1M = 0, onePage = 0;
        BestOfTurns(
            [&] {
                ScrollBy(page, leftPos, step);
                Paint(page, bitmap);
            },
            scroll1M, [&] { Paint(page, bitmap); }, onePage);
        bench::ReportRatio("scroll step behind a fixed band", scroll1M, "one page repaint", onePage, 2);
        page->DataController()->SetRecordCount(100000);
        Relayout(page, bitmap);
        const double scroll100k = bench::BestMilliseconds(20, [&] {
            ScrollBy(page, leftPos, step);
            Paint(page, bitmap);
        });
        bench::ReportRatio("scroll step, 1M records", scroll1M, "over 100k records", scroll100k, 1.2);
        platform::TObject::Free(page->GridControl());

        // A band's width dragged: 100 columns in 10 bands.
        TcxGridBandedTableView* wide = TwoLinePage(&form, 10, 100000, 40);
        for (int b = 0; b < 10; ++b)
            for (int c = 0; c < 8; ++c) {
                TcxGridBandedColumn* column = wide->AddBandedColumn();
                column->DataBinding()->SetValueType("String");
                column->SetWidth(kCellWidth);
                column->Position()->SetBandIndex(b);
                column->Position()->SetRowIndex(c % 2);
            }
        wide->GridControl()->SetBounds(0, 0, 900, 780);
        Relayout(wide, bitmap);
        TcxGridBand* sized = wide->Bands()->Items(3);
        int width = 400, delta = 3;
        double drag = 0, widePage = 0;
        BestOfTurns(
            [&] {
                width += delta;
                if (width > 600 || width < 300) delta = -delta;
                // Forcing the width lays the view out.
                sized->ForceWidth(width);
                Paint(wide, bitmap);
            },
            drag, [&] { Paint(wide, bitmap); }, widePage);
        bench::ReportRatio("band width drag, 100 columns in 10 bands", drag, "one page repaint", widePage, 2);
        platform::TObject::Free(wide->GridControl());

        // The fare matrix page, banded and plain.
        auto* banded = FareMatrix<TcxGridBandedTableView>(&form, 63);
        auto* table = FareMatrix<TcxGridTableView>(&form, 63);
        Relayout(banded, bitmap);
        Relayout(table, bitmap);
        double ours = 1e30, reference = 1e30;
        for (int round = 0; round < 5; ++round) {
            ours = std::min(ours, bench::BestMilliseconds(3, [&] { Paint(banded, bitmap); }, false));
            reference = std::min(reference, bench::BestMilliseconds(3, [&] { Paint(table, bitmap); }, false));
        }
        bench::ReportRatio("fare matrix page, banded", ours, "the same cells in a table view", reference, 1.3);
    }
    editors::UnregisterDefaultEditors();
    return 0;
}
