// The focus order through bands and rows, and the neighbours above and
// below within a band.
#include <gtest/gtest.h>

#include "ui/grid/banded/band_rows.h"
#include "ui/grid/banded/banded_navigation.h"
#include "ui/grid/banded/tests/banded_test_support.h"

namespace grid::testing {
namespace {

class BandedNavigationTest : public BandedViewTest {
protected:
    // Columns captioned as given, in the band and row given.
    TcxGridBandedColumn* Column(TcxGridBandedTableView* view, const std::string& caption, int band, int row) {
        TcxGridBandedColumn* column = view->AddBandedColumn();
        column->SetCaption(caption);
        column->Position()->SetBandIndex(band);
        column->Position()->SetRowIndex(row);
        return column;
    }
    static std::string Order(const std::vector<TcxGridBandedColumn*>& list) {
        std::string result;
        for (TcxGridBandedColumn* column : list) result += (result.empty() ? "" : ",") + column->Caption();
        return result;
    }
};

TEST_F(BandedNavigationTest, TabRunsAlongARowThenToTheSameLineInTheNextBand) {
    TcxGridBandedTableView* view = NewBandedView();
    AddBands(view, {"One", "Two"});
    Column(view, "a1", 0, 0);
    TcxGridBandedColumn* a2 = Column(view, "a2", 0, 0);
    Column(view, "a3", 0, 1);
    Column(view, "b1", 1, 0);
    Column(view, "b2", 1, 1);
    TcxGridBands* bands = view->Bands();
    EXPECT_EQ(Order(BuildNavigationList(bands, nullptr, true)), "a1,a2,b1,a3,b2");
    EXPECT_EQ(Order(BuildNavigationList(bands, nullptr, false)), "b2,a3,b1,a2,a1");
    EXPECT_EQ(Order(BuildNavigationList(bands, a2, true)), "b1,a3,b2");
    EXPECT_EQ(NextNavigationColumn(bands, a2, true)->Caption(), "b1") << "the row of band 2 at the same line";
    a2->SetVisible(false);
    EXPECT_TRUE(BuildNavigationList(bands, a2, true).empty()) << "a hidden start";
}

// A column two lines high beside two one-line rows: stepping back from the
// second row by line would reach the tall column and pass over b1, so
// backwards is the forward order reversed; and from a2 (line 1) the row
// covering the line is the tall one already passed, where the order ends.
TEST_F(BandedNavigationTest, BackwardsRunsTheForwardOrderReversed) {
    TcxGridBandedTableView* view = NewBandedView();
    AddBands(view, {"One", "Two"});
    TcxGridBandedColumn* tall = Column(view, "tall", 0, 0);
    tall->Position()->SetLineCount(2);
    Column(view, "b1", 1, 0);
    Column(view, "b2", 1, 1);
    EXPECT_EQ(Order(BuildNavigationList(view->Bands(), nullptr, true)), "tall,b1,b2");
    EXPECT_EQ(Order(BuildNavigationList(view->Bands(), nullptr, false)), "b2,b1,tall");
    TcxGridBandedTableView* other = NewBandedView();
    AddBands(other, {"One", "Two"});
    Column(other, "a1", 0, 0);
    TcxGridBandedColumn* a2 = Column(other, "a2", 0, 1);
    Column(other, "tall", 1, 0)->Position()->SetLineCount(2);
    EXPECT_EQ(Order(BuildNavigationList(other->Bands(), nullptr, true)), "a1,tall,a2");
    EXPECT_EQ(NextNavigationColumn(other->Bands(), a2, true), nullptr) << "not back to tall";
    EXPECT_EQ(NextNavigationColumn(other->Bands(), a2, false)->Caption(), "tall");
}

// A row without any column counts as visible: the order steps over it and
// every search ends.
TEST_F(BandedNavigationTest, AnEmptyRowIsPassedOver) {
    TcxGridBandedTableView* view = NewBandedView();
    TcxGridBand* band = AddBands(view, {"One"})[0];
    Column(view, "a1", 0, 0);
    TcxGridBandedColumn* a3 = Column(view, "a3", 0, 1);
    band->Rows()->Insert(1);
    ASSERT_EQ(band->Rows()->VisibleCount(), 3);
    EXPECT_EQ(Order(BuildNavigationList(view->Bands(), nullptr, true)), "a1,a3");
    EXPECT_EQ(Order(BuildNavigationList(view->Bands(), nullptr, false)), "a3,a1");
    auto any = [](TcxGridBandedColumn*) { return true; };
    EXPECT_EQ(FindVerticalNeighbour(a3, false, false, any)->Caption(), "a1");
}

TEST_F(BandedNavigationTest, UpAndDownStayInTheBand) {
    TcxGridBandedTableView* view = NewBandedView();
    AddBands(view, {"One", "Two"});
    Column(view, "a1", 0, 0);
    Column(view, "a2", 0, 0);
    TcxGridBandedColumn* a3 = Column(view, "a3", 0, 0);
    TcxGridBandedColumn* low = Column(view, "low", 0, 1);
    Column(view, "b1", 1, 0);
    auto any = [](TcxGridBandedColumn*) { return true; };
    EXPECT_EQ(FindVerticalNeighbour(a3, true, false, any), low) << "the shorter row's last column";
    EXPECT_EQ(FindVerticalNeighbour(low, false, false, any)->Caption(), "a1") << "at its place in the row above";
    EXPECT_EQ(FindVerticalNeighbour(a3, false, false, any), nullptr) << "the first line stays";
    EXPECT_EQ(FindVerticalNeighbour(a3, false, true, any), low) << "cycling wraps";
    auto notLow = [&](TcxGridBandedColumn* column) { return column != low; };
    EXPECT_EQ(FindVerticalNeighbour(a3, true, false, notLow), nullptr);
}

}  // namespace
}  // namespace grid::testing
