// A banded view laid out and painted by its grid: column headers where
// their bands put them, data cells under them, records as many lines high
// as the bands' rows, fixed bands kept in place with their separator while
// the rest scrolls; sheets of the fare matrix scrolled and of nested bands.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <functional>
#include <utility>

#include "platform/forms/bitmap.h"
#include "platform/user/input.h"
#include "platform/user/keys.h"
#include "ui/foundation/lookandfeel/look_and_feel.h"
#include "ui/foundation/lookandfeel/styles.h"
#include "ui/grid/banded/band_header_view_info.h"
#include "ui/grid/banded/banded_cells_area.h"
#include "ui/grid/banded/banded_column_moving.h"
#include "ui/grid/banded/band_rows.h"
#include "ui/grid/banded/banded_controller.h"
#include "ui/grid/banded/banded_hit_tests.h"
#include "ui/grid/banded/banded_indicator.h"
#include "ui/grid/banded/banded_options.h"
#include "ui/grid/banded/banded_painters.h"
#include "ui/grid/banded/banded_view_info.h"
#include "ui/grid/banded/bands_view_info.h"
#include "ui/grid/banded/tests/banded_test_support.h"
#include "ui/grid/data/grid_item_data_binding.h"
#include "ui/grid/table/grid_footer.h"
#include "ui/grid/table/grid_table_controller.h"
#include "ui/grid/table/table_summary_items.h"
#include "ui/grid/view/design_selector.h"
#include "ui/grid/view/grid_site.h"
#include "ui/grid/view/hit_tests.h"

namespace grid::testing {
namespace {

using platform::TPoint;
using platform::TRect;

constexpr foundation::TcxLookAndFeelKind kLooks[] = {foundation::lfStandard, foundation::lfFlat,
                                                     foundation::lfUltraFlat, foundation::lfOffice11};

class BandedGridTest : public BandedViewTest {
protected:
    void Settle(TcxGridBandedTableView* view) {
        view->ViewInfo()->Recalculate();
        Pump();
    }
    static TcxGridBandedTableViewInfo* Info(TcxGridBandedTableView* view) {
        return static_cast<TcxGridBandedTableViewInfo*>(view->ViewInfo());
    }
    static TcxGridColumnHeaderViewInfo* Header(TcxGridBandedTableView* view, int column) {
        return Info(view)->HeaderViewInfo()->Items(view->BandedColumnAt(column)->VisibleIndex());
    }
    static TcxGridDataRowViewInfo* Row(TcxGridBandedTableView* view, int index) {
        return dynamic_cast<TcxGridDataRowViewInfo*>(Info(view)->RowsViewInfo()->ExistingItem(index));
    }
    static TcxGridDataCellViewInfo* Cell(TcxGridBandedTableView* view, int row, int column) {
        TcxGridDataRowViewInfo* info = Row(view, row);
        const int index = view->BandedColumnAt(column)->VisibleIndex();
        TcxGridDataCellViewInfo* cell = info ? info->ExistingCell(index) : nullptr;
        return cell && cell->IsCalculated ? cell : nullptr;
    }
    static TcxGridBandViewInfo* BandInfo(TcxGridBandedTableView* view, int band) {
        return Info(view)->BandsViewInfo()->ViewInfoOf(view->Bands()->Items(band));
    }
    static TPoint Middle(const TRect& r) { return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2}; }
    static TPoint OnScreen(TcxGridBandedTableView* view, TPoint p) { return view->Site()->ClientToScreen(p); }
    void Drag(TcxGridBandedTableView* view, TPoint from, TPoint to) {
        screen->Drag(OnScreen(view, from), OnScreen(view, to));
        Pump();
    }
    static void ScrollTo(TcxGridBandedTableView* view, int leftPos) {
        static_cast<TcxGridTableController*>(view->Controller())->SetLeftPos(leftPos);
    }
    // The colour on screen (0xRRGGBB) at a point of the view's site.
    std::uint32_t Pixel(TcxGridBandedTableView* view, TPoint p) {
        p = view->Site()->ClientToScreen(p);
        return screen->ScreenPixel(p.X, p.Y) & 0xFFFFFFu;
    }
    static void FillFares(TcxGridBandedTableView* view, int stops) {
        data::TcxCustomDataController* data = view->DataController();
        for (int r = 0; r < stops; ++r) {
            data->SetValue(r, 0, platform::Variant("Остановка " + std::to_string(r + 1)));
            for (int c = r + 1; c < stops; ++c)
                data->SetValue(r, c, platform::Variant::FromCurrency(platform::Currency{134000LL * (c - r)}));
        }
    }
    // Sums of the fares under the money columns.
    static void AddFooter(TcxGridBandedTableView* view) {
        view->OptionsView()->SetFooter(true);
        for (int c = 1; c < view->ColumnTotal(); ++c)
            view->BandedColumnAt(c)->Summary()->SetFooterKind(data::TcxSummaryKind::skSum);
    }
    TcxGrid* NewGrid(int left, int top, int width, int height, foundation::TcxLookAndFeelKind kind) {
        auto* target = new TcxGrid(form);
        target->SetParent(form);
        target->SetBounds(left, top, width, height);
        target->LookAndFeel()->SetNativeStyle(false);
        target->LookAndFeel()->SetKind(kind);
        return target;
    }
    // Bands "Маршрут" (with "Остановки" and "Тарифы" inside) and the
    // right-fixed "Итого"; two rows of columns, some two lines high.
    TcxGridBandedTableView* NestedView(TcxGrid* target = nullptr) {
        TcxGridBandedTableView* view = NewBandedView(target);
        view->OptionsView()->SetGroupByBox(false);
        auto list = AddBands(view, {"Маршрут", "Остановки", "Тарифы", "Итого"});
        list[1]->Position()->SetBandIndex(0);
        list[2]->Position()->SetBandIndex(0);
        list[3]->SetFixedKind(fkRight);
        struct Place {
            const char* caption;
            int band, row, width, lines;
        };
        for (const Place& p : {Place{"№", 1, 0, 30, 2}, Place{"Название", 1, 0, 120, 1}, Place{"Км", 1, 1, 120, 1},
                               Place{"Полный", 2, 0, 70, 1}, Place{"Детский", 2, 0, 70, 1},
                               Place{"Багаж", 2, 1, 140, 1}, Place{"Сумма", 3, 0, 80, 2}}) {
            TcxGridBandedColumn* column = view->AddBandedColumn();
            column->SetCaption(p.caption);
            column->DataBinding()->SetValueType("String");
            column->SetWidth(p.width);
            column->Position()->SetBandIndex(p.band);
            column->Position()->SetRowIndex(p.row);
            column->Position()->SetLineCount(p.lines);
        }
        view->DataController()->SetRecordCount(3);
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 7; ++c)
                view->DataController()->SetValue(r, c, platform::Variant(view->BandedColumnAt(c)->Caption() + " " +
                                                                         std::to_string(r + 1)));
        return view;
    }
};

// The label band stays at the left with its separator; money columns
// scroll behind it, and one scrolled wholly under it shows nowhere.
TEST_F(BandedGridTest, TheFareMatrixKeepsItsLabelBandWhileTheFaresScroll) {
    for (int stops : {2, 5, 63}) {
        SCOPED_TRACE(stops);
        TcxGridBandedTableView* view = FareMatrix(stops);
        view->OptionsView()->SetFixedBandSeparatorColor(platform::clBlue);
        FillFares(view, stops);
        Settle(view);
        TRect area;
        Info(view)->GetRecordsAreaBounds(area);
        TcxGridColumnHeaderViewInfo* label = Header(view, 0);
        EXPECT_EQ(label->CellBounds.Right, area.Left + 150);
        EXPECT_EQ(Header(view, 1)->CellBounds.Right, area.Left + 151 + 60);
        ASSERT_NE(Cell(view, 0, 1), nullptr);
        EXPECT_EQ(Cell(view, 0, 1)->CellBounds.Left, area.Left + 151);
        EXPECT_EQ(Info(view)->DataWidth(), 151 + 60 * (stops - 1));

        ScrollTo(view, 100);
        Settle(view);
        const int leftPos = static_cast<TcxGridTableController*>(view->Controller())->LeftPos();
        EXPECT_EQ(leftPos, std::max(0, std::min(100, 151 + 60 * (stops - 1) - area.Width())));
        EXPECT_EQ(Header(view, 0)->CellBounds.Right, area.Left + 150);
        TRect first;
        ASSERT_TRUE(Info(view)->GetColumnHeaderBounds(view->BandedColumnAt(1), first));
        EXPECT_EQ(first.Right, area.Left + 151 + 60 - leftPos);
        if (leftPos == 100) {
            // 51 pixels left of the band area: under the label band, and
            // not laid out, as a scroll lays the view out anew.
            EXPECT_FALSE(Header(view, 1)->GetVisible());
            EXPECT_FALSE(Header(view, 1)->IsCalculated);
            EXPECT_EQ(Cell(view, 0, 1), nullptr);
            ASSERT_NE(Cell(view, 0, 2), nullptr);
            EXPECT_EQ(Cell(view, 0, 2)->CellBounds.Left, area.Left + 151 + 60 - 100);
        }
        const int y = Row(view, 1)->CellBounds.Top + 3;
        EXPECT_EQ(Pixel(view, {area.Left + 150, y}), 0x0000FFu);
        EXPECT_EQ(Pixel(view, {area.Left + 150, Header(view, 0)->CellBounds.Top + 3}), 0x0000FFu);
        platform::TObject::Free(view);
    }
}

// A sideways scroll keeps the rows' measured height; the grid's font grown
// in place between two layouts (no style changes) makes them higher at the
// next one, and a full layout agrees.
TEST_F(BandedGridTest, TheKeptRowHeightFollowsTheFontItWasMeasuredFrom) {
    TcxGridBandedTableView* view = FareMatrix(5);
    FillFares(view, 5);
    Settle(view);
    ASSERT_NE(Row(view, 0), nullptr);
    const int before = Row(view, 0)->CellBounds.Height();
    ScrollTo(view, 30);
    Settle(view);
    EXPECT_EQ(Row(view, 0)->CellBounds.Height(), before);
    view->GridControl()->Font()->SetSize(20);
    ScrollTo(view, 0);
    Settle(view);
    const int grown = Row(view, 0)->CellBounds.Height();
    EXPECT_GT(grown, before);
    TcxGridRowsViewInfo* rows = Info(view)->RowsViewInfo();
    EXPECT_EQ(rows->RowHeight, rows->TcxGridRowsViewInfo::CalculateRowHeight()) << "as measured anew";
}

// A 20-point font on the view's content or on one fare column's content
// makes the fare rows as high as the grid's own 20-point font does.
TEST_F(BandedGridTest, FareRowsFollowALargerContentFont) {
    foundation::TcxStyle* large = FontSizeStyle(20);
    const std::function<void(TcxGridBandedTableView*)> enlargements[] = {
        [](TcxGridBandedTableView* view) { view->GridControl()->Font()->SetSize(20); },
        [&](TcxGridBandedTableView* view) { view->Styles()->SetContent(large); },
        [&](TcxGridBandedTableView* view) { view->BandedColumnAt(2)->Styles()->SetContent(large); },
    };
    grid->SetVisible(false);
    int expected = 0;
    for (std::size_t i = 0; i < std::size(enlargements); ++i) {
        auto* target = new TcxGrid(form);
        target->SetParent(form);
        target->SetBounds(10, 10, 400, 260);
        TcxGridBandedTableView* view = FareMatrix(5, target);
        FillFares(view, 5);
        Settle(view);
        ASSERT_NE(Row(view, 0), nullptr);
        const int plain = Row(view, 0)->CellBounds.Height();
        enlargements[i](view);
        Settle(view);
        const int height = Row(view, 0)->CellBounds.Height();
        EXPECT_GT(height, plain) << i;
        if (expected == 0) expected = height;
        EXPECT_EQ(height, expected) << i;
        target->SetVisible(false);
        Pump();
    }
}

// Each change between two layouts reaches what the next one shows: the
// rows' kept height equals a fresh measure, and a column out of sight
// during the change (its header not laid out) shows its caption, place and
// cells once focused into view.
TEST_F(BandedGridTest, EachChangeBetweenLayoutsReachesTheKeptHeightAndAColumnOutOfSight) {
    using Change = std::function<void(TcxGridBandedTableView*, TcxGridBandedColumn*)>;
    auto* repository = new foundation::TcxStyleRepository(form);
    const std::pair<const char*, Change> cases[] = {
        {"a content style's font grown in place",
         [&](TcxGridBandedTableView* view, TcxGridBandedColumn*) {
             foundation::TcxStyle* style = repository->CreateStyle();
             view->Styles()->SetContent(style);
             Settle(view);
             style->Font()->SetSize(24);
         }},
        {"the fares' band made wider",
         [](TcxGridBandedTableView* view, TcxGridBandedColumn*) { view->Bands()->Items(1)->ForceWidth(1600); }},
        {"its caption changed",
         [](TcxGridBandedTableView*, TcxGridBandedColumn* column) { column->SetCaption("до Каменки"); }},
        {"its width changed",
         [](TcxGridBandedTableView*, TcxGridBandedColumn* column) { column->SetWidth(95); }},
        {"a column before it hidden",
         [](TcxGridBandedTableView* view, TcxGridBandedColumn*) { view->BandedColumnAt(3)->SetVisible(false); }},
        // The grid's font is then described after the column's.
        {"the grid's font grown in place, after a column's own",
         [&](TcxGridBandedTableView* view, TcxGridBandedColumn*) {
             view->BandedColumnAt(0)->Styles()->SetContent(FontSizeStyle(8));
             Settle(view);
             view->GridControl()->Font()->SetSize(16);
         }},
        // Last: the grid keeps its font for the cases after.
        {"the grid's font grown in place",
         [](TcxGridBandedTableView* view, TcxGridBandedColumn*) { view->GridControl()->Font()->SetSize(20); }},
    };
    for (const auto& [name, change] : cases) {
        SCOPED_TRACE(name);
        TcxGridBandedTableView* view = FareMatrix(20);
        FillFares(view, 20);
        Settle(view);
        static_cast<TcxGridTableController*>(view->Controller())->FocusRecordIndex(0);
        Settle(view);
        TcxGridBandedColumn* column = view->BandedColumnAt(18);
        ASSERT_FALSE(Info(view)->HeaderViewInfo()->Items(column->VisibleIndex())->IsCalculated);
        change(view, column);
        Settle(view);
        TcxGridRowsViewInfo* rows = Info(view)->RowsViewInfo();
        EXPECT_EQ(rows->RowHeight, rows->TcxGridRowsViewInfo::CalculateRowHeight()) << "as measured anew";
        column->Focus();
        Settle(view);
        TcxGridColumnHeaderViewInfo* header = Info(view)->HeaderViewInfo()->Items(column->VisibleIndex());
        TRect place;
        ASSERT_TRUE(Info(view)->GetColumnHeaderBounds(column, place));
        ASSERT_TRUE(header->IsCalculated);
        EXPECT_TRUE(header->GetVisible());
        EXPECT_EQ(header->DisplayText, column->Caption());
        EXPECT_EQ(header->CellBounds.Left + header->AdditionalWidthAtLeft, place.Left);
        EXPECT_EQ(header->CellBounds.Right, place.Right);
        TcxGridDataCellViewInfo* cell = Cell(view, 0, column->Index());
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->CellBounds.Left, place.Left);
        EXPECT_EQ(cell->CellBounds.Height(), rows->RowHeight);
        platform::TObject::Free(view);
    }
}

// A label band wider than the view leaves the fares no room: none shows,
// none is laid out under it, and the label answers to the view's edge.
TEST_F(BandedGridTest, AFixedBandWiderThanTheViewShowsNoScrolledCell) {
    TcxGridBandedTableView* view = FareMatrix(5);
    view->BandedColumnAt(0)->SetWidth(600);
    FillFares(view, 5);
    Settle(view);
    for (int c = 1; c < 5; ++c) {
        SCOPED_TRACE(c);
        EXPECT_FALSE(Header(view, c)->GetVisible());
        EXPECT_EQ(Cell(view, 0, c), nullptr);
    }
    ASSERT_NE(Cell(view, 0, 0), nullptr);
    TRect area;
    Info(view)->GetRecordsAreaBounds(area);
    auto* hit = dynamic_cast<TcxCustomGridColumnHitTest*>(
        view->ViewInfo()->GetHitTest({area.Right - 5, Middle(Header(view, 0)->CellBounds).Y}));
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->Column, view->BandedColumnAt(0));
}

// A focused fare comes out from behind the label band or from beyond the
// right edge; the label itself needs no scrolling.
TEST_F(BandedGridTest, FocusingAFareScrollsItIntoTheBandArea) {
    TcxGridBandedTableView* view = FareMatrix(21);
    FillFares(view, 21);
    Settle(view);
    auto* controller = static_cast<TcxGridTableController*>(view->Controller());
    TRect area;
    Info(view)->GetRecordsAreaBounds(area);
    struct Case {
        int leftPos, column, expected;
    };
    for (const Case& c : {Case{100, 1, 0}, Case{100, 0, 100}, Case{0, 10, 151 + 60 * 10 - area.Width()}}) {
        SCOPED_TRACE(c.column);
        ScrollTo(view, c.leftPos);
        Settle(view);
        view->BandedColumnAt(c.column)->SetItemFocused(true);
        Settle(view);
        EXPECT_EQ(controller->LeftPos(), c.expected);
        const TRect& header = Header(view, c.column)->CellBounds;
        if (c.column > 0) {
            EXPECT_GE(header.Left + Header(view, c.column)->AdditionalWidthAtLeft, area.Left + 151);
            EXPECT_LE(header.Right, area.Right);
        }
    }
}

// Header levels, rows of column headers and records three lines high; the
// right-fixed band ends at the view's right edge.
TEST_F(BandedGridTest, NestedBandsAndMultiLineRecordsLayOutOnTheGrid) {
    TcxGridBandedTableView* view = NestedView();
    Settle(view);
    TcxGridBandedTableViewInfo* info = Info(view);
    TcxGridBandsViewInfo* bands = info->BandsViewInfo();
    ASSERT_NE(bands, nullptr);
    // "Остановки" has a row of two lines ("№") and one of one ("Км"):
    // three lines in all.
    const int line = info->HeaderViewInfo()->ItemHeight();
    EXPECT_EQ(info->HeaderViewInfo()->CellBounds.Height(), 2 * bands->BandHeaderHeight() + 3 * line);
    TcxGridColumnHeaderViewInfo* number = Header(view, 0);
    TcxGridColumnHeaderViewInfo* name = Header(view, 1);
    TcxGridColumnHeaderViewInfo* km = Header(view, 2);
    EXPECT_EQ(number->CellBounds.Bottom, name->CellBounds.Top + name->AdditionalHeightAtTop + 2 * line);
    EXPECT_EQ(km->CellBounds.Top + km->AdditionalHeightAtTop, number->CellBounds.Bottom);

    TcxGridRowsViewInfo* rows = info->RowsViewInfo();
    EXPECT_EQ(rows->DataRowHeight, 3 * rows->RowHeight);
    EXPECT_FALSE(info->IsSingleRowLayout());
    TcxGridDataRowViewInfo* row = Row(view, 0);
    ASSERT_NE(row, nullptr);
    ASSERT_NE(Cell(view, 0, 2), nullptr);
    EXPECT_EQ(Cell(view, 0, 2)->CellBounds.Top, row->CellsAreaBounds.Top + 2 * rows->RowHeight);
    EXPECT_EQ(Cell(view, 0, 0)->CellBounds.Height(), 2 * rows->RowHeight);
    EXPECT_EQ(Cell(view, 0, 1)->CellBounds.Height(), rows->RowHeight);
    EXPECT_EQ(Cell(view, 0, 2)->CellBounds.Left, Header(view, 2)->GetRealLeft());

    TRect area;
    info->GetRecordsAreaBounds(area);
    ASSERT_GT(150 + 280 + 80, area.Width());
    EXPECT_EQ(Header(view, 6)->CellBounds.Right, area.Right);
    ScrollTo(view, 30);
    Settle(view);
    EXPECT_EQ(Header(view, 6)->CellBounds.Right, area.Right);
    EXPECT_EQ(Cell(view, 0, 1)->CellBounds.Left, Header(view, 1)->GetRealLeft());
}

// What lies under points of the header, and the band a press holds down
// until the button goes up.
TEST_F(BandedGridTest, TheHeaderAnswersBandsTheirEdgesAndColumnHeaders) {
    TcxGridBandedTableView* view = NestedView();
    Settle(view);
    const TRect route = BandInfo(view, 0)->HeaderBounds();
    const TRect stops = BandInfo(view, 1)->HeaderBounds();
    const TRect name = Header(view, 1)->CellBounds;
    struct Case {
        TPoint p;
        int code;
        const char* caption;
    };
    for (const Case& c : {Case{Middle(route), htBandHeader, "Маршрут"},
                          Case{{stops.Right - 2, Middle(stops).Y}, htBandHeaderSizingEdge, "Остановки"},
                          Case{{Middle(name).X, name.Bottom - 1}, htBandedColumnHeaderVertSizingEdge, "Название"},
                          Case{Middle(name), htColumnHeader, "Название"},
                          Case{{Middle(name).X, name.Bottom + 8}, htBand, "Остановки"}}) {
        SCOPED_TRACE(c.caption);
        TcxCustomGridHitTest* hit = view->ViewInfo()->GetHitTest(c.p);
        ASSERT_NE(hit, nullptr);
        EXPECT_EQ(hit->HitTestCode(), c.code);
        if (auto* band = dynamic_cast<TcxCustomGridBandHitTest*>(hit)) {
            EXPECT_EQ(band->Band->Caption(), c.caption);
        }
        if (auto* column = dynamic_cast<TcxCustomGridColumnHitTest*>(hit)) {
            EXPECT_EQ(column->Column->Caption(), c.caption);
        }
        if (auto* band = dynamic_cast<TcxGridBandHitTest*>(hit)) {
            EXPECT_EQ(band->VisibleRowIndex, 0);
        }
    }
    const TPoint press = OnScreen(view, Middle(route));
    screen->MouseDown(press.X, press.Y);
    Pump();
    EXPECT_EQ(view->BandedController()->PressedBand(), view->Bands()->Items(0));
    screen->MouseUp(press.X, press.Y);
    Pump();
    EXPECT_EQ(view->BandedController()->PressedBand(), nullptr);
}

// A band's header style event set or cleared on a shown grid shows at the
// next pump: the event stands for a style, so the header is laid out anew.
TEST_F(BandedGridTest, ABandHeaderStyleEventShowsAtTheNextPump) {
    TcxGridBandedTableView* view = NestedView();
    Settle(view);
    auto* repository = new foundation::TcxStyleRepository(form);
    foundation::TcxStyle* orange = repository->CreateStyle();
    orange->SetColor(0x3070E0);
    const std::uint32_t shownOrange = 0xE07030;
    TcxGridBandStyles* styles = view->Bands()->Items(0)->Styles();
    const auto blank = [&] {
        const TRect route = BandInfo(view, 0)->HeaderBounds();
        return TPoint{route.Left + 5, Middle(route).Y};
    };
    const std::uint32_t plain = Pixel(view, blank());
    ASSERT_NE(plain, shownOrange);
    styles->SetOnGetHeaderStyle(
        [orange](TcxCustomGridView*, TcxGridBand*, foundation::TcxStyle*& style) { style = orange; });
    Pump();
    EXPECT_EQ(Pixel(view, blank()), shownOrange);
    styles->SetOnGetHeaderStyle(nullptr);
    Pump();
    EXPECT_EQ(Pixel(view, blank()), plain);
}

// A column header's bottom edge dragged by 0.4, 1.4 and 1.6 lines makes
// the column 1, 2 and 3 lines high.
TEST_F(BandedGridTest, ColumnHeadersSizeInWholeLines) {
    for (auto [lines, expected] : {std::pair{0.4, 1}, std::pair{1.4, 2}, std::pair{1.6, 3}}) {
        SCOPED_TRACE(lines);
        TcxGridBandedTableView* view = NestedView();
        Settle(view);
        const TRect name = Header(view, 1)->CellBounds;
        const int line = Info(view)->HeaderViewInfo()->ItemHeight();
        const TPoint from{Middle(name).X, name.Bottom - 1};
        Drag(view, from, {from.X, from.Y + static_cast<int>(lines * line)});
        EXPECT_EQ(view->BandedColumnAt(1)->Position()->LineCount(), expected);
        platform::TObject::Free(view);
    }
}

// The right edge of a band header sizes the band; a double click there
// fits the band (and its columns) to its content.
TEST_F(BandedGridTest, BandsSizeByTheirHeadersEdgeAndFitTheirContentOnADoubleClick) {
    TcxGridBandedTableView* view = NestedView();
    int sized = 0;
    view->OnBandSizeChanged = [&](TcxCustomGridView*, TcxGridBand*) { ++sized; };
    Settle(view);
    TcxGridBand* stops = view->Bands()->Items(1);
    const int width = BandInfo(view, 1)->ContentWidth();
    const TRect header = BandInfo(view, 1)->HeaderBounds();
    const TPoint edge{header.Right - 1, Middle(header).Y};
    ASSERT_EQ(view->ViewInfo()->GetHitTest(edge)->HitTestCode(), htBandHeaderSizingEdge);
    Drag(view, edge, {edge.X + 40, edge.Y});
    EXPECT_EQ(stops->Width(), width + 40);
    EXPECT_EQ(sized, 1);
    Settle(view);
    EXPECT_EQ(BandInfo(view, 1)->ContentWidth(), width + 40);
    const TPoint at = OnScreen(view, {BandInfo(view, 1)->HeaderBounds().Right - 1, edge.Y});
    screen->DoubleClick(at.X, at.Y);
    Pump();
    EXPECT_EQ(stops->Width(), 0);
    EXPECT_EQ(sized, 2);
    // Its columns fitted their texts too: the band is its widest row.
    Settle(view);
    const int fitted = std::max(view->BandedColumnAt(0)->Width() + view->BandedColumnAt(1)->Width(),
                                view->BandedColumnAt(2)->Width());
    EXPECT_EQ(BandInfo(view, 1)->ContentWidth(), fitted);
    EXPECT_LT(fitted, width);
}

// A band header dropped on the left part of its sibling's header goes
// before it; dropped far below the header with hiding allowed, it hides.
TEST_F(BandedGridTest, BandHeadersMoveAndHideByDragging) {
    TcxGridBandedTableView* view = NestedView();
    int moved = 0;
    view->OnBandPosChanged = [&](TcxCustomGridView*, TcxGridBand*) { ++moved; };
    Settle(view);
    TcxGridBand* stops = view->Bands()->Items(1);
    TcxGridBand* fares = view->Bands()->Items(2);
    const TRect target = BandInfo(view, 1)->HeaderBounds();
    Drag(view, Middle(BandInfo(view, 2)->HeaderBounds()), {target.Left + 3, Middle(target).Y});
    EXPECT_EQ(view->Bands()->Items(0)->VisibleChildBands(0), fares);
    EXPECT_EQ(view->Bands()->Items(0)->VisibleChildBands(1), stops);
    EXPECT_EQ(moved, 1);
    Settle(view);
    view->OptionsCustomize()->SetBandHiding(true);
    Drag(view, Middle(BandInfo(view, 2)->HeaderBounds()), {20, view->Site()->ClientHeight() - 5});
    EXPECT_FALSE(fares->Visible());
    EXPECT_EQ(moved, 2);
}

// Over the label band the footer names the label column, though a
// scrolled fare's cell lies underneath.
TEST_F(BandedGridTest, TheFootersFixedCellsAnswerOverTheScrolledOnes) {
    TcxGridBandedTableView* view = FareMatrix(21);
    AddFooter(view);
    FillFares(view, 21);
    Settle(view);
    ScrollTo(view, 100);
    Settle(view);
    TRect area;
    Info(view)->GetRecordsAreaBounds(area);
    TcxGridFooterViewInfo* footer = Info(view)->FooterViewInfo();
    ASSERT_TRUE(footer->GetVisible());
    for (int x : {area.Left + 100, area.Left + 140}) {
        auto* hit = dynamic_cast<TcxCustomGridColumnHitTest*>(
            view->ViewInfo()->GetHitTest({x, Middle(footer->CellBounds).Y}));
        ASSERT_NE(hit, nullptr);
        EXPECT_EQ(hit->Column, view->BandedColumnAt(0));
    }
    auto* fare = dynamic_cast<TcxCustomGridColumnHitTest*>(
        view->ViewInfo()->GetHitTest({area.Left + 160, Middle(footer->CellBounds).Y}));
    ASSERT_NE(fare, nullptr);
    EXPECT_EQ(fare->Column, view->BandedColumnAt(2));
}

// A column sized by its header's edge keeps to its row: what the band's
// width leaves after the columns before it (as shown) and after it (at
// their least); unlimited in a band of no set width.
TEST_F(BandedGridTest, AColumnGrowsOnlyAsFarAsItsBandsWidthAllows) {
    TcxGridBandedTableView* view = NewBandedView();
    auto bands = AddBands(view, {"Тарифы", "Итого"});
    bands[0]->SetWidth(200);
    for (int band : {0, 0, 0, 1}) {
        TcxGridBandedColumn* column = view->AddBandedColumn();
        column->DataBinding()->SetValueType("String");
        column->SetWidth(50);
        column->Position()->SetBandIndex(band);
    }
    Settle(view);
    const int min = view->BandedColumnAt(0)->MinWidth();
    struct Case {
        int column, expected;
    };
    for (const Case& c : {Case{0, 200 - 2 * min}, Case{1, 200 - Header(view, 0)->CalculateWidth() - min},
                          Case{2, 200 - 2 * min}, Case{3, INT_MAX / 2}}) {
        SCOPED_TRACE(c.column);
        EXPECT_EQ(Header(view, c.column)->GetMaxWidth(), c.expected);
    }
}

// A band of set width keeps it when one of its columns is sized by its
// header's edge: the columns left of the sized one keep theirs, those right
// of it give way, and the widths shown become the columns' own.
TEST_F(BandedGridTest, SizingAColumnKeepsTheWidthItsBandSets) {
    struct Case {
        int column, by;
    };
    for (const Case& c : {Case{1, 30}, Case{0, -20}, Case{1, -25}}) {
        SCOPED_TRACE(c.column);
        TcxGridBandedTableView* view = NewBandedView();
        auto bands = AddBands(view, {"Тарифы", "Итого"});
        bands[0]->SetWidth(200);
        for (int band : {0, 0, 0, 1}) {
            TcxGridBandedColumn* column = view->AddBandedColumn();
            column->DataBinding()->SetValueType("String");
            column->SetWidth(50);
            column->Position()->SetBandIndex(band);
        }
        view->DataController()->SetRecordCount(2);
        Settle(view);
        std::vector<int> before;
        for (int i = 0; i < 3; ++i) before.push_back(Header(view, i)->CalculateWidth());
        const TRect edge = Header(view, c.column)->CellBounds;
        Drag(view, {edge.Right - 1, Middle(edge).Y}, {edge.Right - 1 + c.by, Middle(edge).Y});
        Settle(view);
        EXPECT_EQ(Header(view, c.column)->CalculateWidth(), before[static_cast<std::size_t>(c.column)] + c.by);
        int sum = 0;
        for (int i = 0; i < 3; ++i) {
            const int shown = Header(view, i)->CalculateWidth();
            if (i < c.column) { EXPECT_EQ(shown, before[static_cast<std::size_t>(i)]) << i; }
            EXPECT_EQ(view->BandedColumnAt(i)->Width(), shown) << i;
            sum += shown;
        }
        EXPECT_EQ(sum, 200);
        EXPECT_EQ(bands[0]->Width(), 200);
        platform::TObject::Free(view);
    }
}

// A band header is a cell of the view: hot under the mouse only in looks
// that track headers, pressed while held, and found by the hit test.
TEST_F(BandedGridTest, BandHeadersAreCellsHotUnderTheMouseWhereTheLookTracksHeaders) {
    for (auto [kind, tracks] : {std::pair{foundation::lfStandard, false}, std::pair{foundation::lfOffice11, true}}) {
        SCOPED_TRACE(kind);
        TcxGridBandedTableView* view = NestedView(NewGrid(0, 0, 400, 300, kind));
        Settle(view);
        TcxGridBandHeaderViewInfo* route = Info(view)->BandedHeaderViewInfo()->BandHeaderOf(view->Bands()->Items(0));
        ASSERT_NE(route, nullptr);
        EXPECT_EQ(route->CellBounds, BandInfo(view, 0)->HeaderBounds());
        EXPECT_EQ(route->DisplayText, "Маршрут");
        TcxCustomGridHitTest* hit = view->ViewInfo()->GetHitTest(Middle(route->CellBounds));
        ASSERT_NE(hit, nullptr);
        EXPECT_EQ(hit->HitCell(), route);
        const TPoint at = OnScreen(view, Middle(route->CellBounds));
        screen->MoveMouse(at.X, at.Y);
        Pump();
        route = Info(view)->BandedHeaderViewInfo()->BandHeaderOf(view->Bands()->Items(0));
        EXPECT_EQ(route->GetPaintState(), tracks ? gcsHot : gcsNormal);
        screen->MouseDown(at.X, at.Y);
        Pump();
        route = Info(view)->BandedHeaderViewInfo()->BandHeaderOf(view->Bands()->Items(0));
        EXPECT_TRUE(route->IsPressed());
        screen->MouseUp(at.X, at.Y);
        Pump();
        route = Info(view)->BandedHeaderViewInfo()->BandHeaderOf(view->Bands()->Items(0));
        EXPECT_FALSE(route->IsPressed());
        const TPoint away = OnScreen(view, {5, view->Site()->ClientHeight() - 5});
        screen->MoveMouse(away.X, away.Y);
        Run(200);
        EXPECT_EQ(Info(view)->BandedHeaderViewInfo()->BandHeaderOf(view->Bands()->Items(0))->GetPaintState(), gcsNormal);
    }
}

// The view's band header drawing gets each header's cell and may draw it
// itself; the header bitmap tiles the others' background.
TEST_F(BandedGridTest, BandHeadersDrawThroughTheViewsHandlerOrOverTheHeaderBitmap) {
    TcxGridBandedTableView* view = NestedView(NewGrid(0, 0, 400, 300, foundation::lfStandard));
    std::vector<std::string> drawn;
    view->OnCustomDrawBandHeader = [&](TcxCustomGridView*, foundation::TcxCanvas* canvas,
                                       TcxGridBandHeaderViewInfo* header, bool& done) {
        drawn.push_back(header->Band()->Caption());
        if (header->Band()->Caption() != "Итого") return;
        canvas->FillWithColor(header->CellBounds, platform::clRed);
        done = true;
    };
    platform::TBitmap* bitmap = view->BackgroundBitmaps()->Bitmaps(TcxGridBandedTableBackgroundBitmaps::bbBandHeader);
    bitmap->SetSize(4, 4);
    bitmap->Canvas()->Brush()->SetColor(platform::clLime);
    bitmap->Canvas()->FillRect({0, 0, 4, 4});
    for (int i = 0; i < 4; ++i) view->Bands()->Items(i)->SetCaption("");
    view->Bands()->Items(3)->SetCaption("Итого");
    Settle(view);
    view->Site()->Repaint();
    Pump();
    EXPECT_EQ(drawn.size() >= 4u, true);
    EXPECT_NE(std::find(drawn.begin(), drawn.end(), "Итого"), drawn.end());
    const TRect total = BandInfo(view, 3)->HeaderBounds();
    const TRect stops = BandInfo(view, 1)->HeaderBounds();
    EXPECT_EQ(Pixel(view, Middle(total)), 0xFF0000u);
    EXPECT_EQ(Pixel(view, Middle(stops)), 0x00FF00u);
    auto* painter = static_cast<TcxGridBandedTablePainter*>(view->Painter());
    EXPECT_FALSE(painter->CanScrollByBlit(0, 5, 0));
    bitmap->SetSize(0, 0);
    view->Bands()->Items(3)->SetFixedKind(fkNone);
    EXPECT_TRUE(painter->CanScrollByBlit(0, 5, 0));
}

// A caption cut by its band's width shows a hint of it, unless band
// header hints are off.
TEST_F(BandedGridTest, ACutBandCaptionHasAHint) {
    TcxGridBandedTableView* view = NestedView();
    view->Bands()->Items(3)->SetCaption("Итого по всем тарифам маршрута за смену");
    Settle(view);
    TcxGridBandHeaderViewInfo* total = Info(view)->BandedHeaderViewInfo()->BandHeaderOf(view->Bands()->Items(3));
    TcxGridBandHeaderViewInfo* route = Info(view)->BandedHeaderViewInfo()->BandHeaderOf(view->Bands()->Items(0));
    std::string text;
    TRect textRect;
    bool multiLine = false;
    EXPECT_TRUE(total->HasHint());
    EXPECT_TRUE(total->NeedsHint(Middle(total->CellBounds), text, textRect, multiLine));
    EXPECT_EQ(text, "Итого по всем тарифам маршрута за смену");
    EXPECT_FALSE(route->NeedsHint(Middle(route->CellBounds), text, textRect, multiLine));
    view->OptionsBehavior()->SetBandHeaderHints(false);
    EXPECT_FALSE(total->HasHint());
}

// In design mode a press on a band header selects the band in the form
// designer (Shift adds it) and the header shows it selected; no band is
// pressed and no header click is raised.
TEST_F(BandedGridTest, InDesignModeABandHeaderPressSelectsTheBand) {
    struct Designer : IcxGridDesigner {
        bool IsObjectSelected(platform::TObject* object) override {
            return std::find(selection.begin(), selection.end(), object) != selection.end();
        }
        void SelectObject(platform::TObject* object, bool clearSelection) override {
            if (clearSelection) selection.clear();
            selection.push_back(object);
        }
        void SelectObjects(const std::vector<platform::TObject*>& objects) override { selection = objects; }
        void UnselectObject(platform::TObject* object) override { std::erase(selection, object); }
        std::vector<platform::TObject*> selection;
    } designer;
    TcxGridBandedTableView* view = NestedView();
    int clicks = 0;
    for (int i = 0; i < 4; ++i) view->Bands()->Items(i)->OnHeaderClick = [&](platform::TObject*) { ++clicks; };
    grid->SetDesigning(true, false);
    view->SetDesigning(true, false);
    SetGridDesigner(grid, &designer);
    Settle(view);
    auto press = [&](int band, platform::TShiftState shift) {
        const TPoint p = Middle(BandInfo(view, band)->HeaderBounds());
        view->Controller()->MouseDown(platform::mbLeft, shift, p.X, p.Y);
        view->Controller()->MouseUp(platform::mbLeft, shift, p.X, p.Y);
        Settle(view);
    };
    press(1, 0);
    press(3, platform::ssShift);
    EXPECT_EQ(designer.selection,
              (std::vector<platform::TObject*>{view->Bands()->Items(1), view->Bands()->Items(3)}));
    EXPECT_TRUE(Info(view)->BandedHeaderViewInfo()->BandHeaderOf(view->Bands()->Items(3))->IsDesignSelected());
    EXPECT_FALSE(Info(view)->BandedHeaderViewInfo()->BandHeaderOf(view->Bands()->Items(0))->IsPressed());
    EXPECT_EQ(view->BandedController()->PressedBand(), nullptr);
    EXPECT_EQ(clicks, 0);
    // The grid takes clicks on the indicator's band header cell too.
    view->OptionsCustomize()->SetBandsQuickCustomization(true);
    Settle(view);
    const TRect indicator = Info(view)->IndicatorViewInfo()->CellBounds;
    // Below the corner that selects the view.
    TcxCustomGridHitTest* hit = view->ViewInfo()->GetHitTest(
        {indicator.Right - 2,
         Info(view)->HeaderViewInfo()->CellBounds.Top + Info(view)->BandsViewInfo()->BandHeadersAreaHeight() - 2});
    ASSERT_EQ(hit->HitTestCode(), htIndicatorBandHeader);
    EXPECT_TRUE(view->Controller()->IsDesignHitTest(hit));
    SetGridDesigner(grid, nullptr);
}

// Without a left-fixed band the header scrolls whole: band headers move
// with the column headers.
TEST_F(BandedGridTest, BandHeadersScrollWithTheColumnsWithoutAFixedBand) {
    TcxGridBandedTableView* view = NestedView(NewGrid(0, 0, 250, 300, foundation::lfStandard));
    view->Bands()->Items(3)->SetFixedKind(fkNone);
    Settle(view);
    const TRect before = Info(view)->BandedHeaderViewInfo()->BandHeaderOf(view->Bands()->Items(2))->CellBounds;
    const TRect column = Header(view, 3)->CellBounds;
    ScrollTo(view, 30);
    Pump();
    TcxGridBandHeaderViewInfo* fares = Info(view)->BandedHeaderViewInfo()->BandHeaderOf(view->Bands()->Items(2));
    const int moved = Header(view, 3)->CellBounds.Left - column.Left;
    EXPECT_EQ(moved, -30);
    EXPECT_EQ(fares->CellBounds.Left - before.Left, moved);
    EXPECT_EQ(BandInfo(view, 2)->HeaderBounds(), fares->CellBounds);
}

// Column headers dragged in the header land where the bands put them:
// after a header from its middle on, before it left of that, in a new
// last row just below a band's rows; a band holding its own columns takes
// none from elsewhere.
TEST_F(BandedGridTest, ColumnHeadersDropAmongTheBandsRows) {
    struct Case {
        const char* name;
        int column, target;
        double across;  // of the target header's width; 2: below its band's rows
        bool hold;
        int band, row, col, heard;
    };
    for (const Case& c : {Case{"right half", 2, 3, 0.75, false, 2, 0, 1, 1},
                          Case{"left half", 2, 4, 0.25, false, 2, 0, 1, 1},
                          Case{"new last row", 4, 4, 2, false, 2, 2, 0, 1},
                          Case{"own place", 3, 3, 0.25, false, 2, 0, 0, 0},
                          Case{"held band", 2, 3, 0.75, true, 1, 1, 0, 0}}) {
        SCOPED_TRACE(c.name);
        TcxGridBandedTableView* view = NestedView();
        view->OptionsView()->SetColumnAutoWidth(false);
        int heard = 0;
        view->OnColumnPosChanged = [&](TcxCustomGridView*, TcxGridColumn*) { ++heard; };
        view->Bands()->Items(2)->Options()->SetHoldOwnColumnsOnly(c.hold);
        Settle(view);
        const TRect target = Header(view, c.target)->CellBounds;
        TPoint to{target.Left + static_cast<int>(target.Width() * c.across), Middle(target).Y};
        if (c.across > 1) {
            TcxGridBandRowsViewInfo* rows = BandInfo(view, 2)->RowsViewInfo();
            to = {Middle(target).X, rows->Items(rows->Count() - 1)->Bounds().Bottom + 8};
        }
        Drag(view, Middle(Header(view, c.column)->CellBounds), to);
        TcxGridBandedColumnPosition* p = view->BandedColumnAt(c.column)->Position();
        EXPECT_EQ(p->BandIndex(), c.band);
        EXPECT_EQ(p->RowIndex(), c.row);
        EXPECT_EQ(p->ColIndex(), c.col);
        EXPECT_EQ(heard, c.heard);
        platform::TObject::Free(view);
    }
}

// The footer's cells come in the columns' visible order, band by band,
// whatever order their summaries were made in.
TEST_F(BandedGridTest, FooterCellsFollowTheColumnsVisibleOrder) {
    TcxGridBandedTableView* view = NestedView();
    view->OptionsView()->SetFooter(true);
    view->BandedColumnAt(0)->Position()->SetBandIndex(2);
    for (int c = 0; c < 7; ++c) view->BandedColumnAt(c)->Summary()->SetFooterKind(data::TcxSummaryKind::skCount);
    Settle(view);
    TcxGridFooterViewInfo* footer = Info(view)->FooterViewInfo();
    ASSERT_EQ(footer->Count(), 7);
    std::vector<int> order;
    for (int i = 0; i < footer->Count(); ++i) order.push_back(footer->Items(i)->Column()->VisibleIndex());
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
    EXPECT_NE(view->BandedColumnAt(0)->VisibleIndex(), 0);
}

// With the bands' quick customization the indicator shows, and beside the
// header its cell splits: the band headers' part answers 255 with the
// bands' hint, the column headers' part the table's code.
TEST_F(BandedGridTest, TheIndicatorSplitsItsHeaderCellForTheBands) {
    TcxGridBandedTableView* view = NestedView();
    view->OptionsView()->SetIndicator(false);
    Settle(view);
    EXPECT_FALSE(Info(view)->IndicatorViewInfo()->GetVisible());
    view->OptionsCustomize()->SetBandsQuickCustomization(true);
    Settle(view);
    TcxGridIndicatorViewInfo* indicator = Info(view)->IndicatorViewInfo();
    ASSERT_TRUE(indicator->GetVisible());
    TcxGridBandsViewInfo* bands = Info(view)->BandsViewInfo();
    const int x = (indicator->CellBounds.Left + indicator->CellBounds.Right) / 2;
    const int top = Info(view)->HeaderViewInfo()->CellBounds.Top;
    TcxCustomGridHitTest* hit = view->ViewInfo()->GetHitTest({x, top + 2});
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->HitTestCode(), htIndicatorBandHeader);
    auto* item = dynamic_cast<TcxGridIndicatorBandHeaderItemViewInfo*>(hit->HitCell());
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->CellBounds.Height(), bands->BandHeadersAreaHeight());
    EXPECT_EQ(item->GetHintText(), "Click here to show/hide/move bands");
    EXPECT_TRUE(item->HasHint());
    hit = view->ViewInfo()->GetHitTest({x, top + bands->BandHeadersAreaHeight() + 2});
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->HitTestCode(), htIndicatorHeader);
    EXPECT_EQ(hit->HitCell()->CellBounds.Height(), bands->ColumnHeadersAreaHeight());
    EXPECT_FALSE(hit->HitCell()->CanPress());
    // Without quick customization one cell stands beside the whole header.
    view->OptionsView()->SetIndicator(true);
    view->OptionsCustomize()->SetBandsQuickCustomization(false);
    Settle(view);
    hit = view->ViewInfo()->GetHitTest({x, top + 2});
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->HitTestCode(), htIndicatorHeader);
    EXPECT_EQ(hit->HitCell()->CellBounds.Height(), Info(view)->HeaderViewInfo()->CellBounds.Height());
}

// Rows keep a cells area (and draw band by band inside it) only where the
// bands need it: a record of several lines, a fixed band, a band without
// columns or with only fixed-width ones.
TEST_F(BandedGridTest, DataRowsKeepACellsAreaOnlyWhereTheBandsNeedIt) {
    struct Case {
        const char* name;
        std::function<void(TcxGridBandedTableView*)> change;
        bool keeps;
    };
    for (const Case& c : {Case{"plain", [](TcxGridBandedTableView*) {}, false},
                          Case{"fixed band", [](TcxGridBandedTableView* v) { v->Bands()->Items(0)->SetFixedKind(fkLeft); }, true},
                          Case{"two lines", [](TcxGridBandedTableView* v) { v->BandedColumnAt(0)->Position()->SetLineCount(2); }, true},
                          Case{"empty band", [](TcxGridBandedTableView* v) { v->Bands()->Add(); }, true},
                          Case{"fixed widths", [](TcxGridBandedTableView* v) {
                               v->BandedColumnAt(2)->Options()->SetHorzSizing(false);
                               v->BandedColumnAt(3)->Options()->SetHorzSizing(false);
                           }, true},
                          Case{"one fixed width", [](TcxGridBandedTableView* v) {
                               v->BandedColumnAt(2)->Options()->SetHorzSizing(false);
                           }, false},
                          Case{"no band shown", [](TcxGridBandedTableView* v) {
                               v->Bands()->Items(0)->SetVisible(false);
                               v->Bands()->Items(1)->SetVisible(false);
                           }, true}}) {
        SCOPED_TRACE(c.name);
        TcxGridBandedTableView* view = NewBandedView();
        AddBands(view, {"Остановки", "Тарифы"});
        for (int band : {0, 0, 1, 1}) {
            TcxGridBandedColumn* column = view->AddBandedColumn();
            column->DataBinding()->SetValueType("String");
            column->Position()->SetBandIndex(band);
        }
        view->DataController()->SetRecordCount(2);
        // Shown before the change: the next layout asks again.
        Settle(view);
        c.change(view);
        Settle(view);
        EXPECT_EQ(static_cast<TcxGridBandedRowsViewInfo*>(Info(view)->RowsViewInfo())->KeepsCellsArea(), c.keeps);
        platform::TObject::Free(view);
    }
}

// Each leaf band's item of a record's cells area: as high as the record,
// as wide as its band, lines where a cell meets a shorter neighbour, the
// fixed separator on the band's inner side, the band's content colour in
// the room its cells leave.
TEST_F(BandedGridTest, CellsAreaItemsDrawEachBandsLinesSeparatorAndContent) {
    struct Case {
        TcxGridLines lines;
        bool vertical, horizontal;
    };
    for (const Case& c : {Case{glBoth, true, true}, Case{glVertical, true, false}, Case{glHorizontal, false, false},
                          Case{glNone, false, false}}) {
        SCOPED_TRACE(static_cast<int>(c.lines));
        TcxGridBandedTableView* view = NestedView();
        view->OptionsView()->SetGridLines(c.lines);
        view->OptionsView()->SetGridLineColor(platform::clRed);
        view->OptionsView()->SetFixedBandSeparatorColor(platform::clBlue);
        auto* repository = new foundation::TcxStyleRepository(form);
        foundation::TcxStyle* content = repository->CreateStyle();
        content->SetColor(platform::clYellow);
        view->Bands()->Items(1)->Styles()->SetContent(content);
        Settle(view);
        TcxGridDataRowViewInfo* row = Row(view, 0);
        ASSERT_NE(row, nullptr);
        auto* area = dynamic_cast<TcxGridBandedDataRowCellsAreaViewInfo*>(row->CellsAreaViewInfo());
        ASSERT_NE(area, nullptr);
        ASSERT_TRUE(area->GetVisible());
        // "Остановки", "Тарифы", then the right-fixed "Итого".
        ASSERT_EQ(area->Count(), 3);
        const TRect& bounds = row->CellsAreaBounds;
        for (int i = 0; i < 3; ++i) {
            const TRect& item = area->Items(i)->CellBounds;
            EXPECT_EQ(item.Top, bounds.Top);
            EXPECT_EQ(item.Bottom, bounds.Bottom);
        }
        EXPECT_EQ(area->Items(0)->CellBounds.Left, bounds.Left);
        EXPECT_EQ(area->Items(1)->CellBounds.Left, BandInfo(view, 2)->Bounds().Left);
        EXPECT_EQ(area->Items(1)->CellBounds.Right, BandInfo(view, 2)->Bounds().Right);

        // A line left of "Название" and "Детский", one above "Км" and
        // "Багаж": the cells of their bands' second rows.
        const TRect name = Cell(view, 0, 1)->CellBounds, km = Cell(view, 0, 2)->CellBounds;
        const TRect child = Cell(view, 0, 4)->CellBounds, luggage = Cell(view, 0, 5)->CellBounds;
        std::vector<TRect> stops, fares;
        if (c.vertical) stops.push_back({name.Left - 1, name.Top, name.Left, name.Bottom});
        if (c.horizontal) stops.push_back({km.Left, km.Top - 1, km.Right, km.Top});
        if (c.vertical) fares.push_back({child.Left - 1, child.Top, child.Left, child.Bottom});
        if (c.horizontal) fares.push_back({luggage.Left, luggage.Top - 1, luggage.Right, luggage.Top});
        EXPECT_EQ(area->Items(0)->LineBounds(), stops);
        EXPECT_EQ(area->Items(1)->LineBounds(), fares);
        EXPECT_TRUE(area->Items(2)->LineBounds().empty());

        // "Итого" keeps its separator in the records too, and no grid line
        // on that side.
        TcxGridBandViewInfo* total = BandInfo(view, 3);
        EXPECT_FALSE(area->Items(0)->HasFixedSeparator());
        ASSERT_EQ(area->Items(2)->SeparatorBounds().size(), 1u);
        EXPECT_EQ(area->Items(2)->SeparatorBounds()[0],
                  (TRect{total->Bounds().Left, bounds.Top, total->ContentBounds().Left, bounds.Bottom}));
        EXPECT_EQ(area->Items(2)->BorderSet & foundation::bLeft, 0u);
        EXPECT_EQ(Pixel(view, {total->Bounds().Left, bounds.Top + 3}), 0x0000FFu);

        // Under "Название" (one line of "№"'s two) the band's content;
        // above "Км" the grid line where the view draws lines both ways.
        EXPECT_EQ(Pixel(view, {(name.Left + name.Right) / 2, name.Bottom + 3}), 0xFFFF00u);
        EXPECT_EQ(Pixel(view, {(name.Left + name.Right) / 2, km.Top - 1}), c.horizontal ? 0xFF0000u : 0xFFFF00u);
        platform::TObject::Free(view);
    }
}

// Bands fixed at the left inside a fixed band: the last one ends on its
// own separator and on its parent's, and its item reaches over both, so
// the records show the same separators as the header.
TEST_F(BandedGridTest, TheInnermostNestedFixedBandsItemKeepsEverySeparatorItEndsOn) {
    TcxGridBandedTableView* view = NewBandedView();
    view->OptionsView()->SetFixedBandSeparatorColor(platform::clBlue);
    auto bands = AddBands(view, {"Остановки", "№", "Название", "Тарифы"});
    bands[0]->SetFixedKind(fkLeft);
    bands[1]->Position()->SetBandIndex(0);
    bands[2]->Position()->SetBandIndex(0);
    for (int band : {1, 2, 3}) {
        TcxGridBandedColumn* column = view->AddBandedColumn();
        column->DataBinding()->SetValueType("String");
        column->SetWidth(60);
        column->Position()->SetBandIndex(band);
    }
    view->DataController()->SetRecordCount(2);
    Settle(view);
    auto* area = dynamic_cast<TcxGridBandedDataRowCellsAreaViewInfo*>(Row(view, 0)->CellsAreaViewInfo());
    ASSERT_NE(area, nullptr);
    ASSERT_EQ(area->Count(), 3);
    const TRect& bounds = Row(view, 0)->CellsAreaBounds;
    TcxGridBandViewInfo* root = BandInfo(view, 0);
    TcxGridBandViewInfo* name = BandInfo(view, 2);
    EXPECT_FALSE(area->Items(0)->HasFixedSeparator());
    const std::vector<TRect> separators{{name->ContentBounds().Right, bounds.Top, name->Bounds().Right, bounds.Bottom},
                                        {root->ContentBounds().Right, bounds.Top, root->Bounds().Right, bounds.Bottom}};
    EXPECT_EQ(area->Items(1)->SeparatorBounds(), separators);
    EXPECT_EQ(area->Items(1)->CellBounds.Right, root->Bounds().Right);
    EXPECT_EQ(area->Items(2)->CellBounds.Left, root->Bounds().Right);
    for (const TRect& r : separators) EXPECT_EQ(Pixel(view, {r.Left, bounds.Top + 3}), 0x0000FFu);
}

// The marks while a column header is dragged: between two headers for a
// place in a row, along the bottom of a band's rows for a new row.
TEST_F(BandedGridTest, SheetsOfAColumnDragAmongTheBands) {
    TcxGridBandedTableView* view = NestedView();
    Settle(view);
    const TRect source = Header(view, 2)->CellBounds;
    const TRect target = Header(view, 3)->CellBounds;
    struct Case {
        const char* sheet;
        TPoint to;
        bool newRow;
    };
    TcxGridBandRowsViewInfo* rows = BandInfo(view, 2)->RowsViewInfo();
    const int below = rows->Items(rows->Count() - 1)->Bounds().Bottom + 8;
    for (const Case& c : {Case{"banded_column_drag_place.png", {target.Right - 5, Middle(target).Y}, false},
                          Case{"banded_column_drag_new_row.png", {Middle(target).X, below}, true}}) {
        SCOPED_TRACE(c.sheet);
        const TPoint a = OnScreen(view, Middle(source)), b = OnScreen(view, c.to);
        Run(platform::GetDoubleClickTime() + 50);
        screen->MoveMouse(a.X, a.Y);
        Pump();
        screen->MouseDown(a.X, a.Y);
        Pump();
        for (int step = 1; step <= 6; ++step) {
            screen->MoveMouse(a.X + (b.X - a.X) * step / 6, a.Y + (b.Y - a.Y) * step / 6);
            Pump();
        }
        auto* moving = dynamic_cast<TcxGridBandedColumnHeaderMovingObject*>(view->Site()->DragAndDropObject());
        ASSERT_NE(moving, nullptr);
        ASSERT_NE(moving->BandedZone(), nullptr);
        EXPECT_EQ(moving->BandedZone()->IsNewRow(), c.newRow);
        EXPECT_EQ(moving->UsesVerticalArrows(), !c.newRow);
        ASSERT_TRUE(screen->SaveScreenshot(OutputPath(c.sheet)));
        screen->KeyDown(platform::VK_ESCAPE);
        screen->KeyUp(platform::VK_ESCAPE);
        screen->MouseUp(b.X, b.Y);
        Pump();
        Settle(view);
    }
}

TEST_F(BandedGridTest, SheetsOfTheFareMatrixScrolledAndOfNestedBands) {
    form->SetClientSize(1000, 700);
    grid->SetVisible(false);
    TcxGridBandedTableView* last = nullptr;
    for (int i = 0; i < 4; ++i) {
        const int left = 5 + (i % 2) * 500, top = 5 + (i / 2) * 345;
        TcxGridBandedTableView* fares = FareMatrix(21, NewGrid(left, top, 490, 170, kLooks[i]));
        AddFooter(fares);
        FillFares(fares, 21);
        Settle(fares);
        ScrollTo(fares, 130);
        Settle(fares);
        TcxGridBandedTableView* nested = NestedView(NewGrid(left, top + 175, 490, 165, kLooks[i]));
        nested->OptionsCustomize()->SetBandsQuickCustomization(true);
        Settle(nested);
        ScrollTo(nested, 20);
        // "Тарифы" held down by the mouse.
        nested->BandedController()->SetPressedBand(nested->Bands()->Items(2));
        Settle(nested);
        last = nested;
    }
    // The mouse over "Остановки" of the last look, which tracks headers.
    const TPoint hot = OnScreen(last, Middle(BandInfo(last, 1)->HeaderBounds()));
    screen->MoveMouse(hot.X, hot.Y);
    Pump();
    ASSERT_EQ(Info(last)->BandedHeaderViewInfo()->BandHeaderOf(last->Bands()->Items(1))->GetPaintState(), gcsHot);
    ASSERT_TRUE(screen->SaveWindowScreenshot(form->Handle(), OutputPath("banded_grid_sheets.png")));
}

}  // namespace
}  // namespace grid::testing
