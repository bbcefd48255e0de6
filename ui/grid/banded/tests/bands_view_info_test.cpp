// The layout of the bands: widths, header levels, the fixed and scrolling
// passes, separators, the band area, line heights, and the band and side
// under a point.
#include <gtest/gtest.h>

#include "ui/grid/banded/band_rows.h"
#include "ui/grid/banded/banded_options.h"
#include "ui/grid/banded/bands_view_info.h"
#include "ui/grid/banded/tests/banded_test_support.h"

namespace grid::testing {
namespace {

// Lays out a view's bands from hand-made parameters and compares the resulting pixels with sums
// worked out from widths and line counts. A test arranges the bands and columns, passes the view
// and the parameters to Layout, and reads widths, bounds and heights from the calculated view
// info. The result describes the view as it was at Calculate, so a test that changes an option
// afterwards lays out again. Bands without a width or columns come out 50 wide, a figure that
// several sums rely on.
class BandsViewInfoTest : public BandedViewTest {
protected:
    // The bounds start at 0,0 and the client width equals their width, so points and edges need no
    // conversion. Fixed text sizes keep fonts out of the sums: a band header is 14 + 2 * 1 = 16
    // high and a column header line is 20.
    TcxGridBandsLayoutParams Params(int width = 400, int leftPos = 0) {
        TcxGridBandsLayoutParams params;
        params.Bounds = {0, 0, width, 100};
        params.ClientWidth = width;
        params.LeftPos = leftPos;
        params.ColumnHeaderLineHeight = 20;
        params.BandHeaderTextHeight = 14;
        params.HeaderBorderWidth = 1;
        return params;
    }
    // The caller owns the result, and the band view infos obtained from it must not be used after
    // it is gone. Calculate has to run before anything is read.
    std::unique_ptr<TcxGridBandsViewInfo> Layout(TcxGridBandedTableView* view, const TcxGridBandsLayoutParams& p) {
        auto info = std::make_unique<TcxGridBandsViewInfo>(view, p);
        info->Calculate();
        return info;
    }
};

TEST_F(BandsViewInfoTest, BandWidthsComeFromWidthRowsOrChildren) {
    TcxGridBandedTableView* view = NewBandedView();
    auto list = AddBands(view, {"Empty", "Narrow", "Rows", "Parent", "Child"});
    // 10 is below the minimum of 20 for an empty sizable band, so the layout widens the band to
    // 20.
    list[1]->SetWidth(10);
    list[4]->Position()->SetBandIndex(3);
    list[4]->SetWidth(70);
    TcxGridBandedColumn* a = view->AddBandedColumn();
    TcxGridBandedColumn* b = view->AddBandedColumn();
    // Both columns go into one row of band 2, whose width then is 40 + 45 = 85.
    a->Position()->SetBandIndex(2), b->Position()->SetBandIndex(2);
    a->SetWidth(40), b->SetWidth(45);
    auto info = Layout(view, Params());
    struct Case {
        int band, width;
    };
    for (const Case& c : {Case{0, 50}, Case{1, 20}, Case{2, 85}, Case{3, 70}, Case{4, 70}}) {
        SCOPED_TRACE(list[static_cast<std::size_t>(c.band)]->Caption());
        EXPECT_EQ(info->ViewInfoOf(list[static_cast<std::size_t>(c.band)])->Width(), c.width);
    }
    EXPECT_EQ(info->ViewInfoOf(list[0])->MinWidth(), 20) << "an empty sizable band";
    EXPECT_EQ(info->ViewInfoOf(list[2])->Bounds().Left, 70) << "placed left to right";
    // Only root bands add up: Child's 70 is already contained in Parent's 70, which gives 225 in
    // all.
    EXPECT_EQ(info->TotalWidth(), 50 + 20 + 85 + 70);
}

TEST_F(BandsViewInfoTest, HeaderLevelsLetTheLowestHeadersEndOnOneLine) {
    TcxGridBandedTableView* view = NewBandedView();
    auto list = AddBands(view, {"Root", "Leaf", "Child"});
    // Child sits one level down, so there are two header levels of 16 each. Root keeps one level
    // for itself, while Leaf has nothing below it and fills both.
    list[2]->Position()->SetBandIndex(0);
    auto info = Layout(view, Params());
    EXPECT_EQ(info->BandHeaderHeight(), 16) << "text 14 plus two borders";
    EXPECT_EQ(info->LevelCount(), 2);
    EXPECT_EQ(info->BandHeadersAreaHeight(), 32);
    EXPECT_EQ(info->ViewInfoOf(list[0])->HeaderBounds().Height(), 16);
    EXPECT_EQ(info->ViewInfoOf(list[2])->HeaderBounds().Top, 16);
    EXPECT_EQ(info->ViewInfoOf(list[1])->HeaderBounds().Height(), 32) << "a leaf at the root level spans both";
    EXPECT_EQ(info->ColumnHeadersAreaHeight(), 20);
    // A set height replaces the one computed from the text, for each level: 2 * 30 = 60.
    view->OptionsView()->SetBandHeaderHeight(30);
    EXPECT_EQ(Layout(view, Params())->BandHeadersAreaHeight(), 60);
    // Switching the headers off wins over the height of 30 that is still set.
    view->OptionsView()->SetBandHeaders(false);
    auto hidden = Layout(view, Params());
    EXPECT_EQ(hidden->BandHeadersAreaHeight(), 0);
    EXPECT_EQ(hidden->ViewInfoOf(list[1])->HeaderBounds().Height(), 0);
}

TEST_F(BandsViewInfoTest, ScrolledBandsStartBehindTheFixedBandAndShowRightOfIt) {
    TcxGridBandedTableView* view = NewBandedView();
    auto list = AddBands(view, {"Fixed", "Scroll"});
    list[0]->SetFixedKind(fkLeft);
    list[0]->SetWidth(98);
    list[1]->SetWidth(500);
    // With a scroll position of 40 the second band starts at 100 - 40 = 60. Its first 40 pixels
    // lie behind the fixed band, and so its visible area begins only at 100.
    auto info = Layout(view, Params(400, 40));
    EXPECT_EQ(info->ViewInfoOf(list[0])->Width(), 100) << "98 and the 2-pixel separator";
    EXPECT_EQ(info->ViewInfoOf(list[1])->Bounds().Left, 60);
    EXPECT_EQ(info->BandArea().Left, 100);
    EXPECT_EQ(info->ViewInfoOf(list[1])->VisibleArea().Left, 100);
    EXPECT_EQ(info->ViewInfoOf(list[0])->VisibleArea().Left, 0);
}

TEST_F(BandsViewInfoTest, OnlyTheInnermostFixedBandsCarryTheSeparator) {
    TcxGridBandedTableView* view = NewBandedView();
    auto list = AddBands(view, {"L1", "L2", "S", "R1", "R2"});
    for (int i : {0, 1}) list[static_cast<std::size_t>(i)]->SetFixedKind(fkLeft);
    for (int i : {3, 4}) list[static_cast<std::size_t>(i)]->SetFixedKind(fkRight);
    // The five bands need 50 + 52 + 50 + 52 + 50 = 254 pixels. In a width of 600 this leaves a
    // gap, which shows that the right-fixed ones are placed from the right edge.
    auto info = Layout(view, Params(600));
    struct Case {
        int band, left, right;
    };
    // The separator faces the scrolling part: L2 carries it on its right and R1 on its left. The
    // outer fixed bands and the scrolling band have none.
    for (const Case& c : {Case{0, 0, 0}, Case{1, 0, 2}, Case{2, 0, 0}, Case{3, 2, 0}, Case{4, 0, 0}}) {
        TcxGridBandViewInfo* band = info->ViewInfoOf(list[static_cast<std::size_t>(c.band)]);
        EXPECT_EQ(band->LeftBorder(), c.left) << c.band;
        EXPECT_EQ(band->RightBorder(), c.right) << c.band;
    }
    EXPECT_EQ(info->ViewInfoOf(list[4])->Bounds().Right, 600) << "right-fixed bands end at the right edge";
    // The area for scrolled bands begins after L1 and L2, 50 + 52 = 102, and ends at 498, before
    // R1 and R2.
    EXPECT_EQ(info->BandArea().Left, 102);
    EXPECT_EQ(info->BandArea().Right, 600 - 50 - 52);
}

// Fixed bands wider than the view leave no room: the band area is empty
// rather than inverted, so scrolled cells show (and are hit) nowhere.
TEST_F(BandsViewInfoTest, FixedBandsWiderThanTheViewLeaveAnEmptyBandArea) {
    TcxGridBandedTableView* view = NewBandedView();
    auto list = AddBands(view, {"L", "S", "R"});
    list[0]->SetFixedKind(fkLeft);
    list[2]->SetFixedKind(fkRight);
    // With separators each side takes 252, so plain subtraction would give 400 - 252 - 252 = -104
    // for the area between them.
    list[0]->SetWidth(250);
    list[2]->SetWidth(250);
    auto info = Layout(view, Params(400));
    platform::TRect area = info->BandArea();
    EXPECT_EQ(area.Width(), 0);
    EXPECT_EQ(info->ViewInfoOf(list[1])->VisibleArea().Width(), 0);
}

TEST_F(BandsViewInfoTest, RecordsSpanTheLineCountAndCellsTheirLines) {
    TcxGridBandedTableView* view = NewBandedView();
    AddBands(view, {"A"});
    TcxGridBandedColumn* tall = view->AddBandedColumn();
    TcxGridBandedColumn* low = view->AddBandedColumn();
    low->Position()->SetRowIndex(1);
    // Row 0 now has two lines and row 1 has one, and each height below is a line count times the
    // height of one line.
    tall->Position()->SetLineCount(2);
    auto info = Layout(view, Params());
    EXPECT_EQ(info->DataRowHeight(18), 54) << "3 lines";
    EXPECT_EQ(info->CellHeight(tall, 18), 36);
    // The second row starts below both lines of the first: 2 * 18 = 36.
    EXPECT_EQ(info->CellTopOffset(low, 18), 36);
    EXPECT_EQ(info->ColumnHeadersAreaHeight(), 60);
    TcxGridBandRowsViewInfo* rows = info->LeafBandViewInfos(0)->RowsViewInfo();
    // Headers use the same lines with their own height of 20, so the second row's header starts 2
    // * 20 = 40 below the first.
    EXPECT_EQ(rows->Items(1)->ColumnHeaderBounds(0).Top - rows->Items(0)->ColumnHeaderBounds(0).Top, 40);
}

// Stored line counts multiply into heights; the products saturate instead
// of wrapping round to negative heights.
TEST_F(BandsViewInfoTest, HugeLineCountsSaturate) {
    TcxGridBandedTableView* view = NewBandedView();
    AddBands(view, {"A"});
    TcxGridBandedColumn* column = view->AddBandedColumn();
    column->Position()->SetLineCount(INT_MAX);
    view->OptionsView()->SetBandHeaderLineCount(INT_MAX);
    auto info = Layout(view, Params());
    EXPECT_EQ(info->BandHeaderHeight(), kMaxBandedHeight);
    EXPECT_EQ(info->DataRowHeight(18), kMaxBandedHeight);
    EXPECT_EQ(info->ColumnHeadersAreaHeight(), kMaxBandedHeight);
    // The sum has to saturate too, since the column headers alone already reach the limit.
    EXPECT_EQ(info->TotalHeight(), kMaxBandedHeight);
    // A negative count gives no height rather than -30.
    EXPECT_EQ(SaturatedHeight(-3, 10), 0);
}

TEST_F(BandsViewInfoTest, AutoWidthSharesTheClientWidthAmongRootBandsAndColumns) {
    TcxGridBandedTableView* view = NewBandedView();
    auto list = AddBands(view, {"A", "B"});
    TcxGridBandedColumn* a = view->AddBandedColumn();
    TcxGridBandedColumn* b = view->AddBandedColumn();
    // Each band gets one column of 100, so the 200 pixels asked for have to be stretched to the
    // client width of 300.
    b->Position()->SetBandIndex(1);
    a->SetWidth(100), b->SetWidth(100);
    view->OptionsView()->SetColumnAutoWidth(true);
    auto info = Layout(view, Params(300));
    // Only the sum is checked, which leaves the rounding of the single shares open.
    EXPECT_EQ(info->ViewInfoOf(list[0])->Width() + info->ViewInfoOf(list[1])->Width(), 300);
    EXPECT_EQ(info->LeafBandViewInfos(1)->RowsViewInfo()->Items(0)->ColumnHeaderWidth(0),
              info->ViewInfoOf(list[1])->Width()) << "each row fills its band";
    // A band may grow until the other one is down to its minimum, because together they must still
    // fill the 300 pixels.
    EXPECT_EQ(info->ViewInfoOf(list[0])->MaxWidth(), 300 - info->ViewInfoOf(list[1])->MinWidth());
}

TEST_F(BandsViewInfoTest, FindBandAtGivesTheSideOfTheHeader) {
    TcxGridBandedTableView* view = NewBandedView();
    auto list = AddBands(view, {"A", "B"});
    list[0]->SetWidth(100);
    list[1]->SetWidth(100);
    // A header height of 40 leaves room for distinct points near the top edge, near the bottom
    // edge and in the middle.
    view->OptionsView()->SetBandHeaderHeight(40);
    struct Case {
        bool nested;
        platform::TPoint p;
        int band, side;
    };
    // Sides are 1 left, 2 right, 3 top and 4 bottom. Top and bottom are given only with nested
    // bands on; otherwise the header splits into halves, and x = 50 of 100 already counts as
    // right. The bands end at 200, so a point at 350 still gives the right side of the last band.
    for (const Case& c : {Case{true, {10, 20}, 0, 1}, Case{true, {90, 20}, 0, 2}, Case{true, {50, 3}, 0, 3},
                          Case{true, {50, 37}, 0, 4}, Case{false, {50, 3}, 0, 2}, Case{false, {40, 37}, 0, 1},
                          Case{false, {150, 20}, 1, 2}, Case{false, {350, 20}, 1, 2}}) {
        view->OptionsCustomize()->SetNestedBands(c.nested);
        auto info = Layout(view, Params());
        TcxGridBand* band = nullptr;
        int side = 0;
        // The band and the side are read only after a hit, so a miss ends the test here.
        ASSERT_TRUE(info->FindBandAt(c.p, band, side)) << c.p.X << "," << c.p.Y;
        EXPECT_EQ(band, list[static_cast<std::size_t>(c.band)]) << c.p.X << "," << c.p.Y;
        EXPECT_EQ(side, c.side) << c.p.X << "," << c.p.Y << (c.nested ? " nested" : "");
    }
}

TEST_F(BandsViewInfoTest, TheRowsAreaReachesBelowTheLastRowOnlyWhileDragging) {
    TcxGridBandedTableView* view = NewBandedView();
    AddBands(view, {"A"});
    view->AddBandedColumn();
    // Without band headers the single row of column headers starts at y = 0 and is 20 high, so y =
    // 5 is inside it and y = 25 below it.
    view->OptionsView()->SetBandHeaders(false);
    TcxGridBandsLayoutParams params = Params();
    EXPECT_EQ(Layout(view, params)->LeafBandViewInfos(0)->RowAt({10, 5}), 0);
    EXPECT_EQ(Layout(view, params)->LeafBandViewInfos(0)->RowAt({10, 25}), -1);
    params.Dragging = true;
    // One row exists, so 1 is the index just past the last one, which SetRowIndex takes as a
    // request for a new row.
    EXPECT_EQ(Layout(view, params)->LeafBandViewInfos(0)->RowAt({10, 25}), 1) << "a new row";
}

TEST_F(BandsViewInfoTest, FareMatrixScrollsItsMoneyColumnsBehindTheLabels) {
    TcxGridBandedTableView* view = FareMatrix(21);
    // 180 is exactly three money columns of 60, so the fourth one starts right at the edge of the
    // label band.
    TcxGridBandsLayoutParams params = Params(500, 180);
    auto info = Layout(view, params);
    TcxGridBandViewInfo* labels = info->RootBandViewInfos(0);
    TcxGridBandViewInfo* money = info->RootBandViewInfos(1);
    EXPECT_EQ(info->BandHeadersAreaHeight(), 0);
    EXPECT_EQ(labels->Width(), 151) << "150 and a 1-pixel separator";
    EXPECT_EQ(money->Width(), 20 * 60);
    // The money band starts at -29, left of the view, and its first 180 pixels are hidden behind
    // the labels.
    EXPECT_EQ(money->Bounds().Left, 151 - 180);
    EXPECT_EQ(info->BandArea().Left, 151);
    TcxGridBandRowViewInfo* row = money->RowsViewInfo()->Items(0);
    // -29 + 3 * 60 = 151, the same place where the band area begins.
    EXPECT_EQ(row->ColumnHeaderBounds(3).Left, 151 - 180 + 3 * 60);
}

}  // namespace
}  // namespace grid::testing
