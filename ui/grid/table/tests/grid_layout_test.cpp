// The table view's layout: column widths and header heights, the rows
// shown, the footer's cells and hit tests, the indicator's kinds, the
// grid-line borders and the heights asked for by row count.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/forms/application.h"
#include "platform/forms/bitmap.h"
#include "platform/forms/screen.h"
#include "platform/gdi/gdi.h"
#include "platform/rtl/exceptions.h"
#include "platform/user/input.h"
#include "ui/foundation/lookandfeel/look_and_feel.h"
#include "ui/grid/data/grid_data_controller.h"
#include "ui/grid/table/table_summary_items.h"
#include "ui/grid/table/tests/grid_layout_support.h"
#include "ui/foundation/controls/control_scroll_bar.h"
#include "ui/data/rows/data_filter_criteria.h"
#include "ui/grid/table/filter_bar.h"
#include "ui/grid/table/filter_popups.h"
#include "ui/grid/table/grid_table_controller.h"
#include "ui/grid/table/grid_table_painter.h"
#include "ui/grid/table/navigator_site.h"
#include "ui/grid/table/view_filtering.h"
#include "ui/grid/view/grid_site.h"

namespace grid::testing {
namespace {

using platform::TPoint;
using platform::TRect;
using platform::Variant;

int HeaderTotal(TcxGridHeaderViewInfo* header) {
    int total = 0;
    for (int i = 0; i < header->Count(); ++i) total += header->Items(i)->CalculateWidth();
    return total;
}

TEST_F(GridLayoutTest, AutoWidthSharesTheClientWidthAndKeepsMinimums) {
    struct Case {
        std::vector<int> widths;
        std::vector<int> minimums;
        int gridWidth;
        bool fillsExactly;
    };
    const Case cases[] = {
        {{100, 50, 70}, {20, 20, 20}, 360, true},    // wider than the columns
        {{300, 300, 300}, {20, 20, 20}, 200, true},  // narrower
        {{0, 0, 0}, {0, 0, 0}, 200, false},          // nothing to share: no width below 0
        {{80, 80, 80}, {90, 90, 90}, 150, false},    // minimums over the client width
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gridWidth);
        TcxGridTableView* view = NewTableView(NewGrid(10, 10, c.gridWidth, 200, foundation::lfStandard));
        for (std::size_t i = 0; i < c.widths.size(); ++i) {
            TcxGridColumn* column = AddTextColumn(view, "String", "Колонка " + std::to_string(i), c.widths[i]);
            column->SetMinWidth(c.minimums[i]);
        }
        view->OptionsView()->SetColumnAutoWidth(true);
        view->OptionsView()->SetIndicator(true);
        Settle(view);
        TcxGridHeaderViewInfo* header = Info(view)->HeaderViewInfo();
        TRect client;
        Info(view)->GetRecordsAreaBounds(client);
        for (int i = 0; i < header->Count(); ++i) {
            EXPECT_GE(header->Items(i)->CalculateWidth(), c.minimums[static_cast<std::size_t>(i)]);
            EXPECT_GE(header->Items(i)->RealWidth(), 0);
        }
        if (c.fillsExactly) {
            EXPECT_EQ(HeaderTotal(header), client.Width());
        }
        // Columns of no width leave the data as wide as the client.
        EXPECT_EQ(Info(view)->DataWidth(), HeaderTotal(header) > 0 ? HeaderTotal(header) : client.Width());
    }
}

TEST_F(GridLayoutTest, HeaderAutoHeightGrowsTheHeaderForAWrappedCaption) {
    TcxGridTableView* view = NewTableView();
    AddTextColumn(view, "String", "Маршрут", 120);
    AddTextColumn(view, "String", "Время отправления с автовокзала", 70);
    Settle(view);
    const int oneLine = Info(view)->HeaderViewInfo()->PartHeight();
    view->OptionsView()->SetHeaderAutoHeight(true);
    Settle(view);
    const int wrapped = Info(view)->HeaderViewInfo()->PartHeight();
    EXPECT_GT(wrapped, oneLine + 8);
    EXPECT_EQ(Row(view, 0), nullptr);
    // A hidden header still places the cells.
    view->OptionsView()->SetHeader(false);
    view->DataController()->SetRecordCount(1);
    Settle(view);
    EXPECT_EQ(Info(view)->HeaderViewInfo()->PartHeight(), 0);
    ASSERT_NE(Row(view, 0), nullptr);
    EXPECT_EQ(Row(view, 0)->ExistingCell(1)->CellBounds.Width(), 70);
}

TEST_F(GridLayoutTest, TheFirstColumnCoversTheGroupIndentAndTheSizingEdgeStraddlesItsRightEdge) {
    TcxGridTableView* view = StopsTable({"Рынок", "Школа"});
    Settle(view);
    EXPECT_EQ(Info(view)->HeaderViewInfo()->Items(0)->CalculateWidth(), 30);
    view->ColumnAt(1)->SetGroupIndex(0);
    Settle(view);
    TcxGridColumnHeaderViewInfo* number = Info(view)->HeaderViewInfo()->Items(0);
    EXPECT_EQ(number->CalculateWidth(), 30 + Info(view)->LevelIndent);
    EXPECT_EQ(number->RealWidth(), 30);
    // The sizing edge: 4 pixels either side of the boundary.
    const int edge = number->CellBounds.Right;
    for (int dx : {-4, 3}) {
        TcxCustomGridHitTest* hitTest = view->ViewInfo()->GetHitTest(edge + dx, number->CellBounds.Top + 5);
        EXPECT_EQ(hitTest->HitTestCode(), htColumnHeaderHorzSizingEdge) << dx;
    }
    EXPECT_EQ(view->ViewInfo()->GetHitTest(edge - 6, number->CellBounds.Top + 5)->HitTestCode(), htColumnHeader);
}

TEST_F(GridLayoutTest, TheFilterButtonSortMarkAndGlyphStandRightToLeft) {
    TcxGridTableView* view = StopsTable({"Рынок"});
    TcxGridColumn* name = view->ColumnAt(1);
    name->SetWidth(200);
    auto glyph = std::make_unique<platform::TBitmap>();
    glyph->SetSize(10, 10);
    name->SetHeaderGlyph(glyph.get());
    name->SetHeaderGlyphAlignmentHorz(platform::taRightJustify);
    name->SetSortOrder(data::TcxDataSortOrder::soAscending);
    view->OptionsView()->SetShowColumnFilterButtons(sfbAlways);
    Settle(view);
    TcxGridColumnHeaderViewInfo* header = Info(view)->HeaderViewInfo()->Items(1);
    TcxGridColumnHeaderAreaViewInfo *filter = nullptr, *mark = nullptr, *image = nullptr;
    for (int i = 0; i < header->AreaCount(); ++i) {
        TcxGridColumnHeaderAreaViewInfo* area = header->Areas(i);
        if (dynamic_cast<TcxGridColumnHeaderFilterButtonViewInfo*>(area)) filter = area;
        if (dynamic_cast<TcxGridColumnHeaderSortingMarkViewInfo*>(area)) mark = area;
        if (dynamic_cast<TcxGridColumnHeaderGlyphViewInfo*>(area)) image = area;
    }
    ASSERT_TRUE(filter && mark && image);
    EXPECT_LE(filter->CellBounds.Right, header->ClientBounds().Right);
    EXPECT_LE(mark->CellBounds.Right, filter->CellBounds.Left);
    EXPECT_LE(image->CellBounds.Right, mark->CellBounds.Left);
    EXPECT_EQ(header->TextAreaBounds().Right, image->CellBounds.Left - 2);
}

// Shown only on a hot header, the filter button takes its room from the
// caption while the mouse is over the header and gives it back after; a
// press on it draws it pressed in a header that stays hot, and sorts
// nothing.
TEST_F(GridLayoutTest, TheFilterButtonComesWithTheHotHeaderAndPressesOnItsOwn) {
    TcxGridTableView* view = StopsTable({"Рынок", "Школа"});
    view->OptionsView()->SetShowColumnFilterButtons(sfbWhenSelected);
    view->OptionsCustomize()->SetColumnMoving(false);
    Settle(view);
    const auto header = [&] { return Info(view)->HeaderViewInfo()->Items(1); };
    const auto button = [&]() -> TcxGridColumnHeaderAreaViewInfo* {
        for (int i = 0; i < header()->AreaCount(); ++i)
            if (dynamic_cast<TcxGridColumnHeaderFilterButtonViewInfo*>(header()->Areas(i))) return header()->Areas(i);
        return nullptr;
    };
    ASSERT_NE(button(), nullptr);
    // The room right of the caption.
    const int fullText = header()->CellBounds.Right - header()->TextAreaBounds().Right;
    EXPECT_FALSE(button()->GetVisible());
    const TRect r = header()->CellBounds;
    const TPoint middle = view->Site()->ClientToScreen({(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
    screen->MoveMouse(middle.X, middle.Y);
    Pump();
    ASSERT_EQ(header()->CellState(), gcsHot);
    ASSERT_TRUE(button()->GetVisible());
    EXPECT_LE(header()->TextAreaBounds().Right, button()->CellBounds.Left);
    EXPECT_GT(header()->CellBounds.Right - header()->TextAreaBounds().Right, fullText);

    const TRect b = button()->CellBounds;
    const TPoint onButton = view->Site()->ClientToScreen({(b.Left + b.Right) / 2, (b.Top + b.Bottom) / 2});
    Run(platform::GetDoubleClickTime() + 50);
    screen->MoveMouse(onButton.X, onButton.Y);
    screen->MouseDown(onButton.X, onButton.Y);
    Pump();
    EXPECT_EQ(button()->CellState(), gcsPressed);
    EXPECT_EQ(header()->CellState(), gcsHot);
    EXPECT_FALSE(header()->IsPressed());
    screen->MouseUp(onButton.X, onButton.Y);
    Pump();
    EXPECT_EQ(view->ColumnAt(1)->SortOrder(), data::TcxDataSortOrder::soNone);
    // The button opened the column's filter values, closed here unused.
    auto* controller = static_cast<TcxGridTableController*>(view->Controller());
    EXPECT_TRUE(controller->FilterPopup()->IsShown());
    controller->FilterPopup()->ClosePopup();
    Pump();

    const TPoint away = view->Site()->ClientToScreen({(r.Left + r.Right) / 2, r.Bottom + 60});
    screen->MoveMouse(away.X, away.Y);
    Pump();
    Run(300);
    EXPECT_EQ(header()->CellState(), gcsNormal);
    EXPECT_FALSE(button()->GetVisible());
    EXPECT_EQ(header()->CellBounds.Right - header()->TextAreaBounds().Right, fullText);
}

// A header's areas are painted where they stand: a sorted column's mark
// always, the filter button while the mouse rests on the header.
TEST_F(GridLayoutTest, AHeadersSortMarkAndItsHotFilterButtonArePainted) {
    TcxGridTableView* view = StopsTable({"Рынок", "Школа"});
    view->ColumnAt(1)->SetWidth(200);
    view->ColumnAt(1)->SetSortOrder(data::TcxDataSortOrder::soAscending);
    view->OptionsView()->SetShowColumnFilterButtons(sfbWhenSelected);
    view->OptionsCustomize()->SetColumnMoving(false);
    Settle(view);
    const auto header = [&] { return Info(view)->HeaderViewInfo()->Items(1); };
    const auto area = [&](auto* kind) -> TcxGridColumnHeaderAreaViewInfo* {
        for (int i = 0; i < header()->AreaCount(); ++i)
            if (dynamic_cast<decltype(kind)>(header()->Areas(i))) return header()->Areas(i);
        return nullptr;
    };
    // The colours a rectangle of the view shows on the screen now.
    const auto colours = [&](const TRect& r) {
        const std::vector<std::uint32_t> shot = screen->ComposeScreen();
        std::vector<std::uint32_t> seen;
        for (int y = r.Top; y < r.Bottom; ++y)
            for (int x = r.Left; x < r.Right; ++x) {
                const TPoint p = view->Site()->ClientToScreen({x, y});
                const std::uint32_t c = shot.at(static_cast<std::size_t>(p.Y * screen->width() + p.X)) & 0xFFFFFFu;
                if (std::find(seen.begin(), seen.end(), c) == seen.end()) seen.push_back(c);
            }
        return seen.size();
    };
    view->Site()->Repaint();
    Pump();
    TcxGridColumnHeaderAreaViewInfo* mark = area(static_cast<TcxGridColumnHeaderSortingMarkViewInfo*>(nullptr));
    ASSERT_NE(mark, nullptr);
    EXPECT_GT(colours(mark->CellBounds), 1u);

    const TRect r = header()->CellBounds;
    const TPoint middle = view->Site()->ClientToScreen({(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
    screen->MoveMouse(middle.X, middle.Y);
    Pump();
    TcxGridColumnHeaderAreaViewInfo* button = area(static_cast<TcxGridColumnHeaderFilterButtonViewInfo*>(nullptr));
    ASSERT_TRUE(button && button->GetVisible());
    EXPECT_GT(colours(button->CellBounds), 1u);
    ASSERT_TRUE(screen->SaveScreenshot(OutputPath("grid_header_areas_painted.png")));
}

TEST_F(GridLayoutTest, RowsShowFromTheTopDownAndATallRowShowsCut) {
    TcxGridTableView* view = StopsTable({"Автовокзал", "Рынок", "Школа", "Больница", "Завод"});
    Settle(view);
    TcxGridRowsViewInfo* rows = Rows(view);
    const int rowHeight = rows->DataRowHeight;
    ASSERT_GT(rowHeight, 0);
    EXPECT_EQ(rows->VisibleCount, 5);
    EXPECT_EQ(Row(view, 1)->CellBounds.Top, Row(view, 0)->CellBounds.Bottom);
    // An exact fit: three rows fill the records area to the pixel.
    const int nonRecords = grid->Height() - rows->ContentBounds.Height();
    grid->SetBounds(10, 10, 360, nonRecords + 3 * rowHeight);
    Settle(view);
    EXPECT_EQ(rows->VisibleCount, 3);
    EXPECT_EQ(rows->PartVisibleCount, 3);
    EXPECT_TRUE(rows->IsFirstRowFullyVisible);
    // A row taller than the view still shows, cut.
    view->OptionsView()->SetDataRowHeight(500);
    Settle(view);
    EXPECT_EQ(rows->VisibleCount, 1);
    EXPECT_EQ(rows->PartVisibleCount, 1);
    EXPECT_FALSE(rows->IsFirstRowFullyVisible);
}

TEST_F(GridLayoutTest, CellBordersFollowTheGridLines) {
    TcxGridTableView* view = StopsTable({"Рынок", "Школа"});
    struct Case {
        TcxGridLines lines;
        foundation::TcxBorders inner, rightmost;
        int extraLine;
    };
    const Case cases[] = {
        {glBoth, foundation::bRight | foundation::bBottom, foundation::bRight | foundation::bBottom, 0},
        {glNone, 0, 0, 1},
        {glVertical, foundation::bRight, foundation::bRight, 1},
        {glHorizontal, foundation::bBottom, foundation::bBottom | foundation::bRight, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.lines));
        view->OptionsView()->SetGridLines(c.lines);
        Settle(view);
        TcxGridTableViewInfo* info = Info(view);
        EXPECT_EQ(info->GetCellBorders(false), c.inner);
        EXPECT_EQ(info->GetCellBorders(true), c.rightmost);
        EXPECT_EQ(Row(view, 0)->ExistingCell(3)->BorderSet, c.rightmost);
        EXPECT_EQ(info->GetHeightForRowCount(0), info->GetNonRecordsAreaHeight(true) + c.extraLine);
        EXPECT_EQ(info->GetHeightForRowCount(2) - info->GetHeightForRowCount(0), 2 * Rows(view)->DataRowHeight);
    }
}

TEST_F(GridLayoutTest, ThePainterDrawsTheGridLinesInOneBatchAndNoneWithoutRows) {
    TcxGridTableView* view = StopsTable({"Рынок", "Школа", "Больница"});
    Settle(view);
    auto* painter = static_cast<TcxGridTablePainter*>(view->Painter());
    // Four cells per row, each with a right line, and the row's bottom line
    // running on under all four.
    EXPECT_EQ(painter->LastGridLineCount(), 3 * (4 + 1));
    view->DataController()->SetRecordCount(0);
    Settle(view);
    EXPECT_EQ(painter->LastGridLineCount(), 0);
}

// Lines of a column running on from row to row, and of a row running on
// from cell to cell, become one polyline; every pixel must still come out
// as when each line is drawn alone: under an inverting pen, where no pixel
// may take the pen twice, and under a copying pen, where a row's lines also
// run on over a column's line between them: lines that touch, overlap,
// leave a gap or lie on other columns or rows, flat ones and ones given
// upside down.
TEST(GridLinePolylinesTest, DrawTheSamePixelsAsEachLineAlone) {
    const std::vector<std::vector<TRect>> sets = {
        {{4, 0, 5, 6}, {4, 6, 5, 12}, {4, 12, 5, 18}, {9, 0, 10, 6}, {9, 6, 10, 12}, {0, 5, 4, 6}, {5, 5, 9, 6}},
        {{4, 6, 5, 12}, {4, 0, 5, 6}, {4, 10, 5, 16}, {4, 16, 5, 18}},
        {{3, 0, 4, 5}, {3, 7, 4, 12}, {3, 12, 6, 14}, {7, 2, 8, 9}, {7, 2, 8, 9}, {7, 9, 8, 10}},
        {{2, 8, 3, 3}, {2, 3, 3, 3}, {2, 8, 3, 12}, {6, 4, 7, 5}, {6, 5, 7, 11}, {0, 11, 12, 12}},
        {{4, 2, 8, 3}, {0, 2, 4, 3}, {8, 2, 12, 3}, {10, 2, 13, 3}, {1, 6, 5, 7}, {6, 6, 9, 7}, {9, 6, 9, 7},
         {9, 6, 14, 7}, {3, 9, 1, 10}, {1, 9, 3, 10}, {0, 14, 14, 15}, {0, 15, 14, 16}},
        {{0, 4, 3, 5}, {4, 4, 7, 5}, {8, 4, 11, 5}, {3, 0, 4, 5}, {7, 2, 8, 4}, {11, 5, 12, 9}, {0, 8, 5, 9},
         {6, 8, 9, 9}, {5, 8, 6, 12}},
    };
    for (const int rop : {platform::R2_NOT, platform::R2_COPYPEN})
        for (std::size_t k = 0; k < sets.size(); ++k) {
            SCOPED_TRACE(k);
            SCOPED_TRACE(rop);
            std::vector<TPoint> points;
            std::vector<platform::DWORD> counts;
            std::vector<TRect> downs, flats;
            GridLinePolylines(sets[k], points, counts, downs, flats, rop == platform::R2_COPYPEN);
            ASSERT_EQ(points.size(), counts.size() * 2);
            platform::TBitmap batch, alone;
            for (platform::TBitmap* b : {&batch, &alone}) {
                b->SetSize(14, 20);
                platform::HDC dc = b->Canvas()->Handle();
                platform::PatBlt(dc, 0, 0, 14, 20, platform::WHITENESS);
                platform::SelectObject(dc, platform::GetStockObject(platform::BLACK_PEN));
                platform::SetROP2(dc, rop);
            }
            platform::PolyPolyline(batch.Canvas()->Handle(), points.data(), counts.data(),
                                   static_cast<int>(counts.size()));
            for (const TRect& r : sets[k]) {
                const TPoint line[2] = {{r.Left, r.Top},
                                        r.Height() == 1 ? TPoint{r.Right, r.Top} : TPoint{r.Left, r.Bottom}};
                platform::Polyline(alone.Canvas()->Handle(), line, 2);
            }
            for (int y = 0; y < 20; ++y)
                for (int x = 0; x < 14; ++x)
                    ASSERT_EQ(platform::GetPixel(batch.Canvas()->Handle(), x, y),
                              platform::GetPixel(alone.Canvas()->Handle(), x, y))
                        << x << "," << y;
        }
    // The first set's column lines come down to one line a column.
    std::vector<TPoint> points;
    std::vector<platform::DWORD> counts;
    std::vector<TRect> downs, flats;
    GridLinePolylines(sets[0], points, counts, downs, flats, false);
    EXPECT_EQ(counts.size(), 4u);
    // A row of cells: each bottom line stops short of the cell's right line,
    // which runs down past it. A copying pen draws the row's line once; a
    // gap no column's line fills (the second row) stays.
    const std::vector<TRect> row = {{40, 7, 79, 8},  {0, 7, 39, 8},  {80, 7, 119, 8}, {39, 0, 40, 8},
                                    {79, 0, 80, 8},  {119, 0, 120, 8}, {0, 20, 39, 21}, {40, 20, 80, 21}};
    GridLinePolylines(row, points, counts, downs, flats, true);
    ASSERT_EQ(counts.size(), 6u);
    EXPECT_EQ(points[0].X, 0);
    EXPECT_EQ(points[1].X, 119);
    GridLinePolylines(row, points, counts, downs, flats, false);
    EXPECT_EQ(counts.size(), 8u);
}

// The row height is 0 until the rows are first measured.
TEST_F(GridLayoutTest, WhileTheRowHeightIsUnknownOneRowIsAskedFor) {
    TcxGridTableView* view = StopsTable({"Рынок", "Школа"});
    Settle(view);
    TcxGridTableViewInfo* info = Info(view);
    Rows(view)->DataRowHeight = 0;
    EXPECT_EQ(info->VisibleRecordCountEstimate(), 0);
    EXPECT_EQ(info->BufferRecordCount(), 0);
    EXPECT_EQ(info->GetMaxVisibleRecordCount(), 0);
    EXPECT_EQ(info->GetPageRecordCount(), -1);
    EXPECT_EQ(info->GetRowCountHeight(300, 0), info->GetNonRecordsAreaHeight(true));
    Settle(view);
    const int row = Rows(view)->DataRowHeight;
    EXPECT_EQ(info->GetMaxVisibleRecordCount(), platform::Screen->Height() / row + 2);
    EXPECT_EQ(info->GetRowCountHeight(info->GetNonRecordsAreaHeight(true) + 10 * row, 0),
              info->GetNonRecordsAreaHeight(true) + 2 * row);
    EXPECT_EQ(info->GetRowCountHeight(info->GetNonRecordsAreaHeight(true) + 10 * row, 20),
              info->GetNonRecordsAreaHeight(true) + 10 * row);
}

TEST_F(GridLayoutTest, TheDistanceFooterShowsItsTextAndSumUnderTheirColumns) {
    TcxGridTableView* view = DistanceGrid(4);
    Settle(view);
    TcxGridFooterViewInfo* footer = Info(view)->FooterViewInfo();
    ASSERT_EQ(footer->Count(), 2);
    TcxGridHeaderViewInfo* header = Info(view)->HeaderViewInfo();
    TcxGridColumnHeaderViewInfo* text = footer->Items(0);
    TcxGridColumnHeaderViewInfo* sum = footer->Items(1);
    EXPECT_EQ(text->DisplayText, "Итого:");
    EXPECT_EQ(sum->DisplayText, "15,00");
    EXPECT_EQ(sum->HorzAlignment, platform::taRightJustify);
    EXPECT_GE(sum->CellBounds.Left, header->Items(1)->CellBounds.Left);
    EXPECT_LE(sum->CellBounds.Right, header->Items(1)->CellBounds.Right);
    EXPECT_EQ(footer->CellBounds.Bottom, view->ViewInfo()->ClientBounds().Bottom);
    // Under the sum, a cell hit with its summary; on an empty spot under a
    // column without one, the column alone.
    auto* hit = dynamic_cast<TcxGridFooterCellHitTest*>(
        view->ViewInfo()->GetHitTest((sum->CellBounds.Left + sum->CellBounds.Right) / 2, sum->CellBounds.Top + 3));
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->Column, view->ColumnAt(1));
    EXPECT_NE(hit->SummaryItem, nullptr);
    view->GridDataController()->Summary().FooterSummaryItems().Delete(0);
    Settle(view);
    footer = Info(view)->FooterViewInfo();
    hit = dynamic_cast<TcxGridFooterCellHitTest*>(view->ViewInfo()->GetHitTest(20, footer->CellBounds.Top + 6));
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->Column, view->ColumnAt(0));
    EXPECT_EQ(hit->SummaryItem, nullptr);
}

TEST_F(GridLayoutTest, ARowCutOffAboveTheFooterLeavesTheFooterWhole) {
    TcxGridTableView* view = DistanceGrid(40);
    const int rowHeight = 17;
    // One of these heights cuts the last row shown in two.
    for (int height = 150; height < 150 + rowHeight; ++height) {
        SCOPED_TRACE(height);
        grid->SetHeight(height);
        Settle(view);
        const TRect footer = Info(view)->FooterViewInfo()->CellBounds;
        const TPoint site = view->Site()->ClientToScreen({0, 0});
        const TPoint origin = grid->ClientToScreen({0, 0});
        const std::vector<std::uint32_t> pixels = GridPixels();
        // Along the footer's middle only its cells' edges are white, never
        // a row's background.
        const int y = site.Y - origin.Y + (footer.Top + footer.Bottom) / 2;
        int white = 0;
        for (int x = site.X - origin.X + footer.Left; x < site.X - origin.X + footer.Right; ++x)
            white += (pixels.at(static_cast<std::size_t>(y * grid->Width() + x)) & 0xFFFFFF) == 0xFFFFFF;
        EXPECT_LT(white, 8);
    }
}

TEST_F(GridLayoutTest, TwoSummariesOfAColumnStackOnlyWithMultiSummariesAndHiddenColumnsShowNone) {
    TcxGridTableView* view = DistanceGrid(3);
    data::TcxDataSummaryItems& items = view->GridDataController()->Summary().FooterSummaryItems();
    auto* count = static_cast<TcxGridTableSummaryItem*>(items.Add());
    count->SetColumn(view->ColumnAt(1));
    count->SetKind(data::TcxSummaryKind::skCount);
    Settle(view);
    TcxGridFooterViewInfo* footer = Info(view)->FooterViewInfo();
    EXPECT_EQ(footer->Count(), 2);
    EXPECT_EQ(footer->RowCount(), 1);
    const int oneRow = footer->PartHeight();
    view->OptionsView()->SetFooterMultiSummaries(true);
    Settle(view);
    footer = Info(view)->FooterViewInfo();
    ASSERT_EQ(footer->Count(), 3);
    EXPECT_EQ(footer->RowCount(), 2);
    EXPECT_EQ(footer->PartHeight() - oneRow, footer->ItemHeight());
    EXPECT_EQ(footer->Items(2)->CellBounds.Top - footer->Items(1)->CellBounds.Top, footer->ItemHeight());
    view->ColumnAt(1)->SetVisible(false);
    Settle(view);
    EXPECT_EQ(Info(view)->FooterViewInfo()->Count(), 1);
}

TEST_F(GridLayoutTest, ASummaryThatFailsToFormatPaintsEmptyAndIsReportedOnce) {
    TcxGridTableView* view = DistanceGrid(2);
    auto* text = view->GridDataController()->Summary().FooterSummaryItems().SummaryItemAt(0);
    text->OnGetText = [](data::TcxDataSummaryItem*, const Variant&, bool, std::string&) {
        throw platform::EConvertError("Неверный формат итога");
    };
    std::vector<std::string> reported;
    platform::Application->OnException = [&](platform::TObject*, platform::Exception* e) {
        reported.push_back(e->Message());
    };
    Settle(view);
    view->Site()->Invalidate();
    Pump();
    Settle(view);
    platform::Application->OnException = nullptr;
    EXPECT_EQ(Info(view)->FooterViewInfo()->Items(0)->DisplayText, "");
    EXPECT_EQ(Info(view)->FooterViewInfo()->Items(1)->DisplayText, "4,50");
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0], "Неверный формат итога");
}

TEST_F(GridLayoutTest, TheIndicatorShowsEachRowsState) {
    TcxGridTableView* view = StopsTable({"Автовокзал", "Рынок", "Школа", "Больница"});
    view->OptionsView()->SetIndicator(true);
    view->OptionsSelection()->SetMultiSelect(true);
    TcxGridDataController* controller = view->GridDataController();
    view->TableViewData()->Records(1)->SetFocused(true);
    view->TableViewData()->Records(3)->SetSelected(true);
    Settle(view);
    const auto kinds = [&] {
        std::vector<int> result;
        for (int i = 0; i < Rows(view)->Count(); ++i) result.push_back(Row(view, i)->IndicatorItem()->GetKind());
        return result;
    };
    EXPECT_EQ(kinds(), (std::vector<int>{ikNone, ikArrow, ikNone, ikMultiDot}));
    view->TableViewData()->Records(1)->SetSelected(true);
    EXPECT_EQ(kinds()[1], ikMultiArrow);
    controller->Edit();
    EXPECT_EQ(kinds()[1], ikEdit);
    controller->Cancel();
    // The indicator sits left of the rows, its header cell beside the header.
    TcxGridIndicatorViewInfo* indicator = Info(view)->IndicatorViewInfo();
    EXPECT_EQ(indicator->CellBounds.Width(), view->OptionsView()->IndicatorWidth());
    EXPECT_EQ(Row(view, 0)->CellBounds.Left, indicator->CellBounds.Right);
    EXPECT_EQ(Row(view, 0)->IndicatorItem()->CellBounds.Top, Row(view, 0)->CellBounds.Top);
    EXPECT_NE(dynamic_cast<TcxGridIndicatorHeaderItemViewInfo*>(indicator->Items(0)), nullptr);
    // The row's sizing edge: 4 pixels about the cell's bottom.
    view->OptionsCustomize()->SetDataRowSizing(true);
    Settle(view);
    const TRect item = Row(view, 0)->IndicatorItem()->CellBounds;
    EXPECT_EQ(view->ViewInfo()->GetHitTest(item.Left + 3, item.Bottom - 3)->HitTestCode(), htRowSizingEdge);
    EXPECT_EQ(view->ViewInfo()->GetHitTest(item.Left + 3, item.Top + 2)->HitTestCode(), htRowIndicator);
}

TEST_F(GridLayoutTest, ScrollingSidewaysFreesTheCellsScrolledOutAndMakesThoseScrolledIn) {
    grid->SetBounds(10, 10, 200, 200);
    TcxGridTableView* view = StopsTable({"Рынок", "Школа"});
    Settle(view);
    TcxGridDataRowViewInfo* row = Row(view, 0);
    EXPECT_NE(row->ExistingCell(0), nullptr);
    EXPECT_EQ(row->ExistingCell(3), nullptr);
    Info(view)->OffsetLayout(0, -200, 0);
    EXPECT_EQ(row->ExistingCell(0), nullptr);
    ASSERT_NE(row->ExistingCell(3), nullptr);
    EXPECT_EQ(row->ExistingCell(3)->CellBounds.Left, Info(view)->HeaderViewInfo()->Items(3)->GetRealLeft());
}

// The headers, the cells and the footer move left together by the
// controller's position, which stays within the data; back at 0 the first
// cell stands beside the indicator again.
TEST_F(GridLayoutTest, HeadersCellsAndFooterFollowTheControllersLeftPosition) {
    grid->SetBounds(10, 10, 200, 200);
    TcxGridTableView* view = DistanceGrid(3);
    view->OptionsView()->SetIndicator(true);
    view->ColumnAt(0)->SetWidth(170);
    view->ColumnAt(1)->SetWidth(150);
    Settle(view);
    auto* controller = static_cast<TcxGridTableController*>(view->Controller());
    const auto lefts = [&] {
        return std::vector<int>{Info(view)->HeaderViewInfo()->Items(1)->CellBounds.Left,
                                Row(view, 0)->Cells(1)->CellBounds.Left,
                                Info(view)->FooterViewInfo()->Items(1)->CellBounds.Left};
    };
    const std::vector<int> start = lefts();
    const int most = Info(view)->DataWidth() - Info(view)->HorizontalScrollArea().Width();
    ASSERT_GT(most, 70);
    for (const int asked : {70, most + 500, 0}) {
        SCOPED_TRACE(asked);
        controller->SetLeftPos(asked);
        Settle(view);
        const int shift = std::clamp(asked, 0, most);
        EXPECT_EQ(controller->LeftPos(), shift);
        const std::vector<int> now = lefts();
        for (std::size_t i = 0; i < now.size(); ++i) EXPECT_EQ(now[i], start[i] - shift) << i;
    }
    EXPECT_EQ(Row(view, 0)->Cells(0)->CellBounds.Left, Info(view)->IndicatorWidth());
}

// A pressed header stays drawn pressed while the mouse is dragged off it,
// also when the view is laid out anew meanwhile, until the button goes up.
TEST_F(GridLayoutTest, AHeaderStaysPressedWhileTheControllerHoldsIt) {
    TcxGridTableView* view = StopsTable({"Рынок", "Школа"});
    view->OptionsCustomize()->SetColumnMoving(false);
    Settle(view);
    const auto header = [&] { return Info(view)->HeaderViewInfo()->Items(1); };
    const TRect r = header()->CellBounds;
    const TPoint p = view->Site()->ClientToScreen({(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
    Run(platform::GetDoubleClickTime() + 50);
    screen->MouseDown(p.X, p.Y);
    Pump();
    EXPECT_TRUE(header()->IsPressed());
    screen->MoveMouse(p.X, p.Y + 80);
    Pump();
    EXPECT_TRUE(header()->IsPressed());
    // Laid out anew meanwhile, the header is a new one and still pressed.
    Settle(view);
    EXPECT_TRUE(header()->IsPressed());
    EXPECT_FALSE(Info(view)->HeaderViewInfo()->Items(0)->IsPressed());
    screen->MouseUp(p.X, p.Y + 80);
    Pump();
    Settle(view);
    EXPECT_FALSE(header()->IsPressed());
}

// A merged cell's repaint reaches over the cell that spans it, and the
// spanning row's repaint reaches down over the rows it covers.
TEST_F(GridLayoutTest, RepaintsOfMergedCellsCoverTheSpanningCell) {
    TcxGridTableView* view = StopsTable({"Рынок", "Рынок", "Рынок", "Школа"});
    view->ColumnAt(1)->Options()->SetCellMerging(true);
    Settle(view);
    TcxGridDataCellViewInfo* top = Row(view, 0)->ExistingCell(1);
    ASSERT_TRUE(top->IsMerging);
    TRect r;
    Row(view, 1)->GetCellBounds(view->ColumnAt(1), r);
    EXPECT_EQ(r.Top, top->CellBounds.Top);
    EXPECT_EQ(r.Bottom, top->CellBounds.Bottom);
    Row(view, 1)->GetCellBounds(view->ColumnAt(2), r);
    EXPECT_EQ(r, Row(view, 1)->ExistingCell(2)->CellBounds);
    Row(view, 0)->GetCellBounds(nullptr, r);
    EXPECT_EQ(r.Top, Row(view, 0)->CellBounds.Top);
    EXPECT_EQ(r.Bottom, Row(view, 2)->CellBounds.Bottom);
    Row(view, 3)->GetCellBounds(nullptr, r);
    EXPECT_EQ(r.Bottom, Row(view, 3)->CellBounds.Bottom);
}

// Scroll bars that show or hide in the grid's one layout pass change the
// area that pass filled: the view lays out again within what they leave.
TEST_F(GridLayoutTest, ALayoutThatShowsOrHidesScrollBarsFillsTheAreaTheyLeave) {
    struct Case {
        const char* what;
        int rowsBefore, rowsAfter, widthAfter;
        bool vertical, horizontal;
    };
    const Case cases[] = {
        {"rows past the height", 2, 63, 400, true, false},
        {"columns past the width", 2, 2, 200, false, true},
        {"both", 2, 63, 200, true, true},
        {"rows back within the height", 63, 2, 400, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TcxGrid* target = NewGrid(10, 10, 400, 200, foundation::lfStandard);
        std::vector<std::string> names;
        for (int i = 0; i < c.rowsBefore; ++i) names.push_back("Остановка " + std::to_string(i + 1));
        TcxGridTableView* view = StopsTable(names, target);
        Settle(view);
        target->BeginUpdate();
        view->DataController()->SetRecordCount(c.rowsAfter);
        target->SetBounds(10, 10, c.widthAfter, 200);
        target->EndUpdate();
        Pump();
        TcxGridSite* site = view->Site();
        EXPECT_EQ(site->VScrollBar()->Visible(), c.vertical);
        EXPECT_EQ(site->HScrollBar()->Visible(), c.horizontal);
        EXPECT_EQ(view->ViewInfo()->ClientBounds(), site->GetClientBounds());
        platform::TObject::Free(target);
    }
}

TEST_F(GridLayoutTest, TheNavigatorStripLiesUnderTheRecordsWhenNoScrollBarShows) {
    TcxGridTableView* view = StopsTable({"Рынок", "Школа"});
    Settle(view);
    const int fullClient = view->ViewInfo()->ClientBounds().Height();
    view->OptionsView()->SetNavigator(true);
    Settle(view);
    TcxGridTableViewInfo* info = Info(view);
    TcxNavigatorSiteViewInfo* strip = info->NavigatorSiteViewInfo();
    ASSERT_NE(strip, nullptr);
    const int height = view->Site()->HScrollBar()->Height();
    EXPECT_EQ(strip->CellBounds.Height(), height);
    EXPECT_EQ(view->ViewInfo()->ClientBounds().Height(), fullClient - height);
    EXPECT_EQ(strip->CellBounds.Top, view->ViewInfo()->ClientBounds().Bottom);
    EXPECT_GT(info->NavigatorSize.X, 0);
    EXPECT_EQ(strip->CellBounds.Width(), view->OptionsView()->NavigatorOffset() + info->NavigatorSize.X);
    EXPECT_EQ(view->ViewInfo()->GetHitTest(strip->CellBounds.Left + 3, strip->CellBounds.Top + 3)->HitTestCode(),
              htNavigator);
}

TEST_F(GridLayoutTest, TheFilterBarShowsTheFilterAndItsButtonsSwitchAndClearIt) {
    TcxGridTableView* view = StopsTable({"Рынок", "Школа", "Больница"});
    view->OptionsView()->SetFooter(true);
    Settle(view);
    EXPECT_EQ(Info(view)->FilterViewInfo()->PartHeight(), 0);
    data::TcxDataFilterCriteria& filter = view->GridDataController()->Filter();
    filter.AddCondition(filter.TopGroup(), view->ColumnAt(1), "Рынок", Variant(std::string("Рынок")), data::foEqual);
    filter.SetActive(true);
    Settle(view);
    TcxGridFilterViewInfo* bar = Info(view)->FilterViewInfo();
    ASSERT_GT(bar->PartHeight(), 0);
    EXPECT_NE(bar->DisplayText.find("Рынок"), std::string::npos);
    // At the bottom the bar lies under the footer, across the whole view.
    EXPECT_EQ(bar->CellBounds.Bottom, view->ViewInfo()->ClientBounds().Bottom);
    EXPECT_EQ(bar->CellBounds.Top, Info(view)->FooterViewInfo()->CellBounds.Bottom);
    EXPECT_EQ(bar->CellBounds.Width(), view->ViewInfo()->ClientBounds().Width());
    // Close and activate at the left, the text after them, customize at
    // the right; no recently used filters, no drop-down button.
    TcxCustomGridFilterButtonViewInfo* close = bar->Buttons(0);
    TcxCustomGridFilterButtonViewInfo* activate = bar->Buttons(1);
    TcxCustomGridFilterButtonViewInfo* customize = bar->Buttons(2);
    EXPECT_EQ(close->CellBounds.Left, bar->CellBounds.Left + 4);
    EXPECT_EQ(activate->CellBounds.Left, close->CellBounds.Right + 4);
    EXPECT_EQ(customize->CellBounds.Right, bar->CellBounds.Right - 4);
    EXPECT_FALSE(bar->Buttons(3)->GetVisible());
    EXPECT_GE(bar->TextAreaBounds().Left, activate->CellBounds.Right);
    // A click changes the filter, which lays the bar out anew.
    const auto button = [&](int index) { return Info(view)->FilterViewInfo()->Buttons(index); };
    activate->Click();
    EXPECT_FALSE(filter.Active());
    EXPECT_FALSE(filter.Empty());
    button(1)->Click();
    EXPECT_TRUE(filter.Active());
    button(0)->Click();
    EXPECT_TRUE(filter.Empty());
    Settle(view);
    EXPECT_EQ(Info(view)->FilterViewInfo()->PartHeight(), 0);
    // On top it stands over the header; a narrow view leaves its text no
    // room rather than a negative one.
    view->FilterBox()->SetVisible(fvAlways);
    view->FilterBox()->SetPosition(fpTop);
    grid->SetBounds(10, 10, 60, 200);
    Settle(view);
    bar = Info(view)->FilterViewInfo();
    EXPECT_EQ(bar->DisplayText, "<Filter is Empty>");
    EXPECT_EQ(Info(view)->HeaderViewInfo()->CellBounds.Top, bar->CellBounds.Bottom);
    EXPECT_GE(bar->TextAreaBounds().Width(), 0);
}

// A window opening on a view filled and sized before it is shown, as a
// route window opens on its stops: showing it lays nothing out again and
// paints each header once, over the layout the view already had.
TEST_F(GridLayoutTest, AWindowShownOverAFilledViewPaintsItOnceWithoutLayingItOutAgain) {
    auto* window = new platform::TForm(platform::Application);
    window->SetBounds(20, 20, 520, 340);
    auto* target = new TcxGrid(window);
    target->SetParent(window);
    target->SetBounds(0, 0, 480, 300);
    TcxGridTableView* view = StopsTable({"Вокзал", "Рынок", "Школа"}, target);
    Pump();
    int layouts = 0, headers = 0;
    target->OnLayoutChanged = [&layouts](TcxCustomGrid*, TcxCustomGridView*) { ++layouts; };
    view->OnCustomDrawColumnHeader = [&headers](TcxCustomGridView*, foundation::TcxCanvas*,
                                                TcxCustomGridViewCellViewInfo*, bool&) { ++headers; };
    window->Show();
    Pump();
    EXPECT_EQ(layouts, 0);
    EXPECT_EQ(headers, view->VisibleItemCount());
    EXPECT_EQ(Rows(view)->VisibleCount, 3);
    target->OnLayoutChanged = nullptr;
    platform::TObject::Free(view);
    platform::TObject::Free(window);
}

}  // namespace
}  // namespace grid::testing
