// Dock rows: the OneOnRow invariant, bars docked elsewhere, empty rows, and
// a row that goes while a bar's row record points elsewhere.
#include <gtest/gtest.h>

#include "ui/bars/core/bar.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/windows/dock_rows.h"
#include "ui/bars/windows/tests/windows_test_support.h"
#include "ui/bars/windows/toolbar_control.h"

namespace bars::testing {
namespace {

// Rows are made by hand on the automatic top site and filled with bars that are already shown, so
// a test controls which row holds which bar. Adding and removing bars changes two separate things,
// the row's bar list and its columns, and the tests read both along with the bars' own records.
class DockRowsTest : public WindowsTest {
protected:
    TdxBar* ShownBar(const std::string& caption, TdxBarDockingStyle side) {
        TdxBar* bar = AddBar(caption, side);
        AddButton(bar, "", 0);
        bar->SetVisible(true);
        Pump();
        return bar;
    }
    TdxDockControl* TopSite() { return manager->Bars()->AutomaticDockSite(dsTop); }
};

TEST_F(DockRowsTest, OneOnRowHoldsExactlyWhileTheRowHasOneColumn) {
    TdxBar* a = ShownBar("A", dsTop);
    TdxBar* b = ShownBar("B", dsTop);
    // The row is a local, so its bars are removed with false: the row must not be handed over for
    // removal.
    TdxDockRow row(TopSite());
    row.AddBar(a);
    EXPECT_EQ(row.ColumnCount(), 1);
    EXPECT_TRUE(a->OneOnRow());
    row.AddBar(b);
    EXPECT_EQ(row.ColumnCount(), 2);
    // The second column also changes the answer for the bar that was there first.
    EXPECT_FALSE(a->OneOnRow());
    EXPECT_FALSE(b->OneOnRow());
    EXPECT_EQ(row.Columns(1)->Position(), (platform::TPoint{b->DockedLeft(), b->DockedTop()}));
    row.RemoveBar(b, false);
    EXPECT_EQ(row.ColumnCount(), 1);
    EXPECT_TRUE(a->OneOnRow());
    EXPECT_EQ(row.HasDockedWindow(), true);
}

TEST_F(DockRowsTest, ABarDockedInAnotherSiteJoinsTheBarListOnly) {
    TdxBar* left = ShownBar("Left", dsLeft);
    TdxDockRow row(TopSite());
    row.AddBar(left);
    EXPECT_EQ(row.BarCount(), 1);
    // A column is made only for a bar docked in the row's own site; this one is at the left, the
    // row at the top.
    EXPECT_EQ(row.ColumnCount(), 0);
    row.RemoveBar(left, false);
    EXPECT_EQ(row.BarCount(), 0);
}

TEST_F(DockRowsTest, TheLastBarLeavingFreesTheRowOnlyWhenAsked) {
    struct RowSeams : TestDockSeams {
        std::vector<TdxDockRow*> removed;
        // Only records the request, so the row's pointer can be compared afterwards.
        void RemoveRow(TdxDockControl*, TdxDockRow* row) override { removed.push_back(row); }
    };
    TdxBar* a = ShownBar("A", dsTop);
    RowSeams rowSeams;
    // The sites move along with the installed seams so that lookups still find them. They go back,
    // and the fixture's seams are installed again, before this local ends.
    rowSeams.sites = std::move(seams.sites);
    SetBarSeams(&rowSeams);
    auto* kept = new TdxDockRow(TopSite());
    kept->AddBar(a);
    kept->RemoveBar(a, false);
    EXPECT_TRUE(rowSeams.removed.empty());
    kept->AddBar(a);
    kept->RemoveBar(a, true);
    EXPECT_EQ(rowSeams.removed, std::vector<TdxDockRow*>{kept});
    seams.sites = std::move(rowSeams.sites);
    SetBarSeams(&seams);
}

TEST_F(DockRowsTest, ARowGoingTellsEachBarOnceEvenWhenItsRowRecordPointsElsewhere) {
    TdxBar* a = ShownBar("A", dsTop);
    TdxBar* b = ShownBar("B", dsTop);
    TdxDockRow other(TopSite());
    auto* row = new TdxDockRow(TopSite());
    row->AddBar(a);
    row->AddBar(b);
    a->SetDockRow(row);
    // The bar is in the list of one row while its record names another, which the row's destructor
    // must respect: it clears a record only if it points at itself.
    b->SetDockRow(&other);
    delete row;
    EXPECT_EQ(a->DockRow(), nullptr);
    EXPECT_EQ(b->DockRow(), &other);
    // The bar was never added to the other row, so nothing would clear this record when that local
    // goes out of scope.
    b->SetDockRow(nullptr);
}

}  // namespace
}  // namespace bars::testing
