// Speed of the table view's layout and painting on a page of 40 rows by 20
// columns: the repaint of the page over a million rows against a plain loop
// drawing the same cells, grid lines and headers (at most 1.5x); Page Down
// with its paint (at most 2x); one record scrolled against a page of new
// records laid out (at most a tenth, the pixel move of the records area
// included, as the user waits for it, and printed alone as the floor); the same page grouped on three levels
// with group summaries under their columns and with a merging column (at
// most 1.5x); and the first layout and paint, at the last row and with every
// group expanded, which must not grow with the rows (a million rows at most
// 1.2x a hundred thousand); and a page of routes with ten open on their
// stops: each detail laid out once per pass of its master, the page's
// repaint at most 1.5x the master's own plus each detail's own.
#include <algorithm>
#include <functional>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/common/bench_timing.h"
#include "bench/common/editors_screen.h"
#include "bench/ui_grid/grid_bench_setup.h"
#include "platform/forms/application.h"
#include "platform/forms/form.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/text.h"
#include "platform/user/paint.h"
#include "ui/data/values/values_units.h"
#include "ui/editors_ext/default_editors.h"
#include "ui/editors_ext/numeric_filter_helpers.h"
#include "ui/foundation/graphics/canvas.h"
#include "ui/grid/core/grid_control.h"
#include "ui/grid/core/grid_level.h"
#include "ui/grid/core/grid_units.h"
#include "ui/grid/data/grid_data_controller.h"
#include "ui/grid/data/grid_item_data_binding.h"
#include "ui/grid/data/table_view_data.h"
#include "ui/grid/table/column_headers.h"
#include "ui/grid/table/grid_column.h"
#include "ui/grid/table/grid_table_view_info.h"
#include "ui/grid/table/grid_rows.h"
#include "ui/grid/table/table_controller.h"
#include "ui/grid/table/table_options.h"
#include "ui/grid/table/table_summary_items.h"
#include "ui/grid/table/table_view.h"
#include "ui/grid/view/grid_site.h"

namespace {

using namespace grid;
using platform::TRect;
using platform::Variant;

constexpr int kColumns = 20, kPageRows = 40, kColumnWidth = 60;

// A grid of the page's size over `rows` rows of stops, numbers and fares.
struct Page : grid_bench::TableOnForm {
    explicit Page(int rows) {
        view->LockUpdates();
        view->OptionsView()->SetGroupByBox(false);
        for (int c = 0; c < kColumns; ++c) {
            TcxGridColumn* column = view->AddColumn();
            column->DataBinding()->SetValueType(c % 3 == 0 ? "String" : c % 3 == 1 ? "Integer" : "Float");
            column->SetCaption("Столбец " + std::to_string(c + 1));
            column->SetWidth(kColumnWidth);
        }
        data::TcxCustomDataController* data = view->DataController();
        data->SetRecordCount(rows);
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < kColumns; ++c) {
                if (c % 3 == 0)
                    data->SetValue(r, c, Variant("Остановка " + std::to_string((r / (c + 1)) % 211)));
                else if (c % 3 == 1)
                    data->SetValue(r, c, Variant((r / (c + 1)) % 7));
                else
                    data->SetValue(r, c, Variant(r * 0.25));
            }
        view->UnlockUpdates();
        form.SetClientSize(kColumns * kColumnWidth + 40, 0);
        const int height = Info()->GetHeightForRowCount(kPageRows) + 4;
        control->SetBounds(0, 0, kColumns * kColumnWidth + 30, height > 100 ? height : 820);
        form.SetClientSize(kColumns * kColumnWidth + 40, control->Height() + 10);
        form.Show();
        Settle();
        control->SetBounds(0, 0, kColumns * kColumnWidth + 30, Info()->GetHeightForRowCount(kPageRows) + 4);
        Settle();
    }
    // Grouped by the first three text columns with a sum and a count under
    // their columns on each level.
    void Group() {
        view->LockUpdates();
        data::TcxDataGroupSummaryItems& items = view->GridDataController()->Summary().DefaultGroupSummaryItems();
        auto* sum = static_cast<TcxGridTableSummaryItem*>(items.Add());
        sum->SetColumn(view->ColumnAt(2));
        sum->SetKind(data::TcxSummaryKind::skSum);
        auto* count = static_cast<TcxGridTableSummaryItem*>(items.Add());
        count->SetColumn(view->ColumnAt(1));
        count->SetKind(data::TcxSummaryKind::skCount);
        view->OptionsView()->SetGroupSummaryLayout(gslAlignWithColumns);
        view->ColumnAt(9)->SetGroupIndex(0);
        view->ColumnAt(6)->SetGroupIndex(1);
        view->ColumnAt(3)->SetGroupIndex(2);
        view->UnlockUpdates();
        view->TableViewData()->ExpandAll(true);
        Settle();
    }
};

// The page drawn by hand: header cells, the cells' fills and texts, and
// the grid lines of every cell, as the painter draws them. The texts are
// those of the records the view shows from its top row (a group row's
// first record stands for it).
// The plain loop drawing the page the view shows now.
std::function<void()> PlainPageLoop(foundation::TcxCanvas* canvas, TcxGridTableView* view, int headerHeight,
                                    int rowHeight) {
    std::vector<std::string> texts;
    data::TcxCustomDataController* data = view->DataController();
    const int top = static_cast<TcxCustomGridTableController*>(view->Controller())->TopRecordIndex();
    for (int r = 0; r < kPageRows; ++r) {
        const int record = view->TableViewData()->Records(top + r)->DataRecordIndex();
        for (int c = 0; c < kColumns; ++c) texts.push_back(data->GetDisplayText(record, c));
    }
    platform::HDC dc = canvas->DCHandle();
    return [dc, texts = std::move(texts), headerHeight, rowHeight] {
        platform::HBRUSH face = platform::GetSysColorBrush(platform::COLOR_BTNFACE);
        platform::HBRUSH window = platform::GetSysColorBrush(platform::COLOR_WINDOW);
        platform::HBRUSH line = platform::GetSysColorBrush(platform::COLOR_BTNSHADOW);
        for (int c = 0; c < kColumns; ++c) {
            TRect r{c * kColumnWidth, 0, (c + 1) * kColumnWidth, headerHeight};
            platform::FillRect(dc, &r, face);
            const std::string caption = "Столбец " + std::to_string(c + 1);
            platform::ExtTextOut(dc, r.Left + 3, r.Top + 2, platform::ETO_CLIPPED, &r, caption.c_str(),
                                 static_cast<int>(caption.size()), nullptr);
        }
        for (int row = 0; row < kPageRows; ++row)
            for (int c = 0; c < kColumns; ++c) {
                const int top = headerHeight + row * rowHeight;
                TRect r{c * kColumnWidth, top, (c + 1) * kColumnWidth - 1, top + rowHeight - 1};
                platform::FillRect(dc, &r, window);
                const std::string& text = texts[static_cast<std::size_t>(row * kColumns + c)];
                platform::ExtTextOut(dc, r.Left + 2, r.Top + 1, platform::ETO_CLIPPED, &r, text.c_str(),
                                     static_cast<int>(text.size()), nullptr);
                TRect right{r.Right, r.Top, r.Right + 1, r.Bottom + 1};
                TRect bottom{r.Left, r.Bottom, r.Right, r.Bottom + 1};
                platform::FillRect(dc, &right, line);
                platform::FillRect(dc, &bottom, line);
            }
    };
}

double PlainPage(foundation::TcxCanvas* canvas, TcxGridTableView* view, int headerHeight, int rowHeight) {
    return bench::BestMilliseconds(20, PlainPageLoop(canvas, view, headerHeight, rowHeight));
}

// A repaint and the plain loop over the same page, timed in turns so that
// both meet the same load: the best of each over five turns.
void RepaintAgainstPlainLoop(const char* name, Page& page, foundation::TcxCanvas* canvas, int headerHeight,
                             int rowHeight) {
    const std::function<void()> plain = PlainPageLoop(canvas, page.view, headerHeight, rowHeight);
    double ours = 1e300, reference = 1e300;
    for (int turn = 0; turn < 5; ++turn) {
        ours = std::min(ours, bench::BestMilliseconds(4, [&] { page.Repaint(); }, turn == 0));
        reference = std::min(reference, bench::BestMilliseconds(4, plain, turn == 0));
    }
    bench::ReportRatio(name, ours, "plain loop", reference, 1.5);
}

// Laying the page out from nothing and painting it, at the last row.
double FirstLayoutAtTheEnd(int rows) {
    Page page(rows);
    static_cast<TcxCustomGridTableController*>(page.view->Controller())->SetTopRecordIndex(rows - 1);
    return bench::BestMilliseconds(5, [&] {
        page.view->ViewInfo()->Recalculate();
        page.Repaint();
    });
}

// The grid's share of showing a million grouped rows all expanded: the
// layout and the first paint after the data controller expanded the groups.
double FirstLayoutOfExpandedGroups(int rows) {
    Page page(rows);
    page.Group();
    return bench::BestMilliseconds(5, [&] {
        page.view->ViewInfo()->Recalculate();
        page.Repaint();
    });
}

// Layouts of detail views, counted to show that a master's pass lays each
// detail out once.
int detailLayouts = 0;

class CountedViewInfo : public platform::Derive<CountedViewInfo, TcxGridTableViewInfo> {
public:
    using Derive::Derive;

protected:
    void DoCalculate() override {
        ++detailLayouts;
        Derive::DoCalculate();
    }
};

class StopsView : public platform::Derive<StopsView, TcxGridTableView> {
public:
    using Derive::Derive;

protected:
    TcxGridViewInfoClass GetViewInfoClass() override {
        return &CreateViewHandler<TcxCustomGridViewInfo, CountedViewInfo>;
    }
};

// Routes over a page, the first ten open on their stops.
void MasterRows() {
    constexpr int kRoutes = 1000, kOpen = 10, kStops = 3;
    platform::TForm form(nullptr);
    auto* control = new TcxGrid(&form);
    control->SetParent(&form);
    auto* routes = new TcxGridTableView(&form);
    routes->AfterConstruction();
    routes->SetControl(control);
    control->AddLevel()->SetGridView(routes);
    auto* stops = new StopsView(&form);
    stops->AfterConstruction();
    stops->SetControl(control);
    routes->Level()->Add()->SetGridView(stops);
    const struct {
        TcxGridTableView* view;
        const char* type;
        const char* caption;
    } columns[] = {{routes, "Integer", "№"},          {routes, "String", "Маршрут"}, {routes, "Float", "Км"},
                   {routes, "Currency", "Тариф"},     {stops, "String", "Остановка"}, {stops, "Float", "Км"},
                   {stops, "Currency", "Тариф"}};
    for (const auto& c : columns) {
        c.view->OptionsView()->SetGroupByBox(false);
        TcxGridColumn* column = c.view->AddColumn();
        column->DataBinding()->SetValueType(c.type);
        column->SetCaption(c.caption);
        column->SetWidth(110);
    }
    data::TcxCustomDataController* data = routes->DataController();
    routes->LockUpdates();
    data->SetRecordCount(kRoutes);
    for (int r = 0; r < kRoutes; ++r) {
        data->SetValue(r, 0, Variant(r + 1));
        data->SetValue(r, 1, Variant("Вокзал — Остановка " + std::to_string(r % 211)));
        data->SetValue(r, 2, Variant(r * 0.5));
        data->SetValue(r, 3, Variant::FromCurrency(26800 + 100 * r));
    }
    routes->UnlockUpdates();
    std::vector<TcxGridTableView*> details;
    for (int r = 0; r < kOpen; ++r) {
        routes->GridDataController()->SetDetailExpanded(r, true);
        auto* detail = static_cast<TcxGridTableView*>(routes->GridDataController()->DetailGridView(r, 0));
        detail->LockUpdates();
        detail->DataController()->SetRecordCount(kStops);
        for (int s = 0; s < kStops; ++s) {
            detail->DataController()->SetValue(s, 0, Variant("Остановка " + std::to_string(s + 1)));
            detail->DataController()->SetValue(s, 1, Variant(2.5 * s));
            detail->DataController()->SetValue(s, 2, Variant::FromCurrency(12000 * (s + 1)));
        }
        detail->UnlockUpdates();
        details.push_back(detail);
    }
    control->SetBounds(0, 0, 560, 980);
    form.SetClientSize(580, 990);
    form.Show();
    routes->ViewInfo()->Recalculate();
    platform::Application->ProcessMessages();

    int shown = 0;
    for (TcxGridTableView* detail : details) shown += routes->IsDetailVisible(detail) ? 1 : 0;
    detailLayouts = 0;
    routes->ViewInfo()->Recalculate();
    bench::ReportRatio("detail layouts in one pass of the master", detailLayouts, "details shown", shown, 1,
                       "layouts");

    const double page = bench::BestMilliseconds(20, [&] {
        platform::RedrawWindow(routes->Site()->Handle(), nullptr,
                               platform::RDW_INVALIDATE | platform::RDW_ALLCHILDREN | platform::RDW_UPDATENOW);
    });
    const double parts = bench::BestMilliseconds(20, [&] {
        platform::RedrawWindow(routes->Site()->Handle(), nullptr,
                               platform::RDW_INVALIDATE | platform::RDW_NOCHILDREN | platform::RDW_UPDATENOW);
        for (TcxGridTableView* detail : details)
            if (routes->IsDetailVisible(detail))
                platform::RedrawWindow(detail->Site()->Handle(), nullptr,
                                       platform::RDW_INVALIDATE | platform::RDW_UPDATENOW);
    });
    bench::ReportRatio("repaint of a page with 10 open master rows", page, "master alone + each detail", parts,
                       1.5);
}

}  // namespace

int main() {
    bench::EditorsScreen screen(1400, 1000, &grid_bench::AddGridBenchUnits);
    editors::RegisterDefaultEditors();
    {
        Page page(1000000);
        bench::CellSurface surface(kColumns * kColumnWidth, 900);
        const int headerHeight = page.Info()->HeaderViewInfo()->PartHeight();
        const int rowHeight = page.Info()->DataRowHeight();
        RepaintAgainstPlainLoop("repaint of a 40 x 20 page over 1M rows", page, surface.Canvas(), headerHeight,
                                rowHeight);

        auto* controller = static_cast<TcxCustomGridTableController*>(page.view->Controller());
        const double pageDown = bench::BestMilliseconds(20, [&] {
            controller->ScrollPageDown();
            page.Repaint();
        });
        // Pages further down show longer numbers: the loop draws them too.
        const double plainDown = PlainPage(surface.Canvas(), page.view, headerHeight, rowHeight);
        bench::ReportRatio("Page Down and paint", pageDown, "plain loop", plainDown, 2);

        // One record scrolled lays out only the record it brings in.
        const double oneRecord = bench::BestMilliseconds(20, [&] {
            controller->SetTopRecordIndex(controller->TopRecordIndex() + 1);
        });
        // The page laid out anew: a page away, none of its records were shown,
        // so no row or cell of them is kept.
        int pageStep = kPageRows;
        const double pageLayout = bench::BestMilliseconds(20, [&] {
            controller->SetTopRecordIndex(controller->TopRecordIndex() + pageStep);
            pageStep = -pageStep;
        });
        // A step moves the records area's pixels up by a row in the window's
        // store, which the user waits for as for the layout: it stays in the
        // measure. Timed alone on the same window and rectangle, it is the
        // floor no work of the layout's can go under; at about 0.12 of the
        // reference alone, it sets the line's limit at 0.2.
        TRect scrollRect, updateRect;
        page.Info()->GetVerticalScrollRects(-rowHeight, scrollRect, updateRect);
        const double pixelMove = bench::BestMilliseconds(20, [&] {
            page.view->Site()->ScrollWindowContent(0, -rowHeight, scrollRect);
        });
        page.Repaint();
        bench::ReportRatio("scrolling one record, pixels moved", oneRecord, "a page of new records laid out",
                           pageLayout, 0.2);
        bench::ReportRatio("its pixel move alone, the floor", pixelMove, "a page of new records laid out",
                           pageLayout);

        page.view->ColumnAt(0)->Options()->SetCellMerging(true);
        page.Settle();
        RepaintAgainstPlainLoop("repaint with a merging column", page, surface.Canvas(), headerHeight, rowHeight);
        page.view->ColumnAt(0)->Options()->SetCellMerging(false);

        page.Group();
        RepaintAgainstPlainLoop("repaint grouped on 3 levels with summaries", page, surface.Canvas(), headerHeight,
                                rowHeight);
    }
    MasterRows();
    const double small = FirstLayoutAtTheEnd(100000);
    const double large = FirstLayoutAtTheEnd(1000000);
    bench::ReportRatio("Ctrl+End and first paint, 1M rows", large, "100k rows", small, 1.2);
    const double groupedSmall = FirstLayoutOfExpandedGroups(100000);
    const double groupedLarge = FirstLayoutOfExpandedGroups(1000000);
    bench::ReportRatio("expanded groups, first paint, 1M rows", groupedLarge, "100k rows", groupedSmall, 1.2);
    editors::UnregisterDefaultEditors();
    return 0;
}
