// Dropping column headers among rows, places and bands; dropping band
// headers beside, above, below, outside and into an empty view; sizing a
// column header in whole lines.
#include <gtest/gtest.h>

#include "ui/grid/banded/band_rows.h"
#include "ui/grid/banded/banded_moving.h"
#include "ui/grid/banded/banded_options.h"
#include "ui/grid/banded/bands_view_info.h"
#include "ui/grid/banded/tests/banded_test_support.h"

namespace grid::testing {
namespace {

// These tests check column and band moving by building small views in memory, with no mouse input.
// A column drop starts as a zone, either found from a point in a calculated layout or written by
// hand. A band drop starts as a struct that names the source, the destination and the side. The
// tests then ask whether the drop is allowed or changes anything, and some perform it and read the
// arrangement back from the view. Queries leave the view as it was, so one view can serve many
// cases, whereas performed drops mostly get a fresh view per case.
class BandedMovingTest : public BandedViewTest {
protected:
    TcxGridBandedColumn* Column(TcxGridBandedTableView* view, const std::string& caption, int band, int row) {
        TcxGridBandedColumn* column = view->AddBandedColumn();
        column->SetCaption(caption);
        column->SetWidth(50);
        column->Position()->SetBandIndex(band);
        column->Position()->SetRowIndex(row);
        return column;
    }
    // Flattens a band's arrangement into one string, with commas between columns and slashes
    // between rows, so a whole layout is compared at once: a1 and a2 over a3 gives "a1,a2 / a3".
    static std::string Rows(TcxGridBand* band) {
        std::string text;
        for (int r = 0; r < band->Rows()->Count(); ++r) {
            if (r) text += " / ";
            for (int c = 0; c < band->Rows()->Items(r)->Count(); ++c)
                text += (c ? "," : "") + band->Rows()->Items(r)->Items(c)->Caption();
        }
        return text;
    }
    // The layout is calculated before it is returned, so points can be looked up in it at once. It
    // describes the view at that moment, so a later drop needs a new one.
    std::unique_ptr<TcxGridBandsViewInfo> Layout(TcxGridBandedTableView* view, bool dragging = false) {
        TcxGridBandsLayoutParams params;
        params.Bounds = {0, 0, 600, 100};
        params.ClientWidth = 600;
        params.ColumnHeaderLineHeight = 20;
        params.BandHeaderTextHeight = 14;
        params.Dragging = dragging;
        auto info = std::make_unique<TcxGridBandsViewInfo>(view, params);
        info->Calculate();
        return info;
    }
};

// Band A at 0..100 holds a1,a2 over a3 (which fills its row); its rows
// start at y 16, 20 high.
TEST_F(BandedMovingTest, ColumnDropsFollowTheHalvesOfHeadersAndTheRowsBelow) {
    struct Case {
        platform::TPoint p;
        const char* rows;
    };
    // Headers are 50 wide, so a1 spans x 0..50 and a2 50..100 in y 16..36, with a3 across 0..100
    // in y 36..56. x 80 is past a3's middle at 50, so a1 lands after it, and x 20 lands before it.
    // x 90 is past a2's middle at 75. y 60 lies below both rows and opens a third.
    for (const Case& c : {Case{{80, 45}, "a2 / a3,a1"}, Case{{90, 20}, "a2,a1 / a3"}, Case{{20, 45}, "a2 / a1,a3"},
                          Case{{30, 60}, "a2 / a3 / a1"}}) {
        SCOPED_TRACE(c.p.X * 1000 + c.p.Y);
        TcxGridBandedTableView* view = NewBandedView();
        TcxGridBand* band = AddBands(view, {"A"})[0];
        TcxGridBandedColumn* a1 = Column(view, "a1", 0, 0);
        Column(view, "a2", 0, 0);
        Column(view, "a3", 0, 1);
        auto info = Layout(view, true);
        TcxGridBandedColumnContainerZone zone;
        ASSERT_TRUE(ColumnZoneAt(info.get(), c.p, zone));
        ASSERT_TRUE(ColumnDropChanges(a1, zone));
        DropColumn(a1, zone);
        EXPECT_EQ(Rows(band), c.rows);
        platform::TObject::Free(view);
    }
}

TEST_F(BandedMovingTest, BelowTheLastRowCountsOnlyWhileDragging) {
    TcxGridBandedTableView* view = NewBandedView();
    AddBands(view, {"A"});
    Column(view, "a1", 0, 0);
    TcxGridBandedColumnContainerZone zone;
    // The single row ends at y 36, so y 45 hits no header. Only the dragging layout offers the
    // space below as a new row, at index 1.
    EXPECT_FALSE(ColumnZoneAt(Layout(view).get(), {20, 45}, zone));
    ASSERT_TRUE(ColumnZoneAt(Layout(view, true).get(), {20, 45}, zone));
    EXPECT_TRUE(zone.IsNewRow());
    EXPECT_EQ(zone.RowIndex, 1);
}

TEST_F(BandedMovingTest, DropsThatLeaveTheColumnWhereItIsAreNoChange) {
    TcxGridBandedTableView* view = NewBandedView();
    TcxGridBand* band = AddBands(view, {"A"})[0];
    TcxGridBandedColumn* a1 = Column(view, "a1", 0, 0);
    Column(view, "a2", 0, 0);
    TcxGridBandedColumn* a3 = Column(view, "a3", 0, 1);
    struct Case {
        TcxGridBandedColumn* column;
        TcxGridBandedColumnContainerZone zone;
        bool changes;
    };
    // Column 0 and column 1 are the gaps on either side of a1, so both leave it in place, while 2
    // is past a2. Zones starting with -1 ask for a row of its own: a3 already has one, so rows 1
    // and 2 change nothing, but a1 would leave the row it shares with a2.
    for (const Case& c : {Case{a1, {0, band, 0, 0}, false}, Case{a1, {0, band, 0, 1}, false},
                          Case{a1, {0, band, 0, 2}, true}, Case{a3, {-1, band, 1, 0}, false},
                          Case{a3, {-1, band, 2, 0}, false}, Case{a3, {-1, band, 0, 0}, true},
                          Case{a1, {-1, band, 1, 0}, true}}) {
        EXPECT_EQ(ColumnDropChanges(c.column, c.zone), c.changes)
            << c.column->Caption() << " row " << c.zone.RowIndex << " col " << c.zone.ColIndex;
    }
}

TEST_F(BandedMovingTest, BandsHoldingTheirOwnColumnsRefuseBothWays) {
    TcxGridBandedTableView* view = NewBandedView();
    auto list = AddBands(view, {"A", "B"});
    TcxGridBandedColumn* a = Column(view, "a", 0, 0);
    TcxGridBandedColumn* b = Column(view, "b", 1, 0);
    const TcxGridBandedColumnContainerZone intoA{0, list[0], 0, 1};
    const TcxGridBandedColumnContainerZone intoB{1, list[1], 0, 1};
    // Checked before the option is set, so the refusals below can only come from the option.
    EXPECT_TRUE(ColumnDropAllowed(b, intoA));
    list[0]->Options()->SetHoldOwnColumnsOnly(true);
    EXPECT_FALSE(ColumnDropAllowed(b, intoA)) << "into it";
    // B has no such option itself; the one on A is enough to keep its column from leaving.
    EXPECT_FALSE(ColumnDropAllowed(a, intoB)) << "out of it";
    EXPECT_TRUE(ColumnDropAllowed(a, {0, list[0], 0, 0})) << "within it";
}

TEST_F(BandedMovingTest, BandDropsBesideAboveAndBelow) {
    struct Case {
        TcxGridBandInsertPosition position;
        const char* roots;
        const char* parentOfA;
    };
    // A is dropped on C each time. Beside it, A stays a root. Above, A takes C's place among the
    // roots and C becomes its child, leaving "B,A". Below, A becomes C's child, leaving "B,C".
    for (const Case& c : {Case{bipRight, "B,C,A", ""}, Case{bipLeft, "B,A,C", ""}, Case{bipAbove, "B,A", ""},
                          Case{bipBelow, "B,C", "C"}}) {
        SCOPED_TRACE(c.position);
        TcxGridBandedTableView* view = NewBandedView();
        auto list = AddBands(view, {"A", "B", "C"});
        int told = 0;
        // Counts only the calls that name A, so the expected 1 holds for the drop above too, where
        // C changes parent as well.
        view->OnBandPosChanged = [&](TcxCustomGridView*, TcxGridBand* band) { told += band == list[0]; };
        TcxGridBandDrop drop{list[0], false, list[2], c.position, false};
        CheckBandNesting(drop);
        ASSERT_TRUE(BandDropChanges(drop));
        EXPECT_TRUE(DropBand(drop, false));
        std::vector<TcxGridBand*> roots;
        for (int i = 0; i < view->Bands()->RootCount(); ++i) roots.push_back(view->Bands()->Root(i));
        EXPECT_EQ(Captions(roots), c.roots);
        EXPECT_EQ(list[0]->ParentBand() ? list[0]->ParentBand()->Caption() : "", c.parentOfA);
        // The root list only shows that C is gone from the top level; this proves it went under A.
        if (c.position == bipAbove) {
            EXPECT_EQ(list[2]->ParentBand(), list[0]);
        }
        EXPECT_EQ(told, 1);
        platform::TObject::Free(view);
    }
}

TEST_F(BandedMovingTest, NoChangeForDropsNextToItself) {
    TcxGridBandedTableView* view = NewBandedView();
    auto list = AddBands(view, {"A", "B", "P", "K"});
    list[3]->Position()->SetBandIndex(2);
    struct Case {
        TcxGridBand* source;
        TcxGridBand* dest;
        TcxGridBandInsertPosition position;
        bool changes;
    };
    // With K inside P the roots run A, B, P. Left of B and right of A are the gap where the source
    // already sits, P is already above K, and K already below P. Only A to the right of B alters
    // the order.
    for (const Case& c : {Case{list[0], list[1], bipLeft, false}, Case{list[1], list[0], bipRight, false},
                          Case{list[0], list[1], bipRight, true}, Case{list[2], list[3], bipAbove, false},
                          Case{list[3], list[2], bipBelow, false}, Case{list[0], list[0], bipLeft, false}}) {
        TcxGridBandDrop drop{c.source, false, c.dest, c.position, false};
        EXPECT_EQ(BandDropChanges(drop), c.changes) << c.source->Caption() << "→" << c.dest->Caption() << " "
                                                    << static_cast<int>(c.position);
    }
}

TEST_F(BandedMovingTest, NestingThatCarriesColumnsRespectsHeldColumns) {
    TcxGridBandedTableView* view = NewBandedView();
    auto list = AddBands(view, {"A", "B"});
    Column(view, "a", 0, 0);
    list[1]->Options()->SetHoldOwnColumnsOnly(true);
    for (TcxGridBandInsertPosition position : {bipAbove, bipBelow}) {
        // Built anew for each position because the check reports a refusal by clearing Destination
        // in the drop itself.
        TcxGridBandDrop drop{list[0], false, list[1], position, false};
        CheckBandNesting(drop);
        EXPECT_EQ(drop.Destination, nullptr) << "a's column would go into B";
    }
    // Beside B nothing is nested and A keeps its column, so B's option does not matter and the
    // destination survives.
    TcxGridBandDrop beside{list[0], false, list[1], bipLeft, false};
    CheckBandNesting(beside);
    EXPECT_EQ(beside.Destination, list[1]);
}

TEST_F(BandedMovingTest, DroppedOutsideTheBandHidesOnlyWhenAllowed) {
    TcxGridBandedTableView* view = NewBandedView();
    auto list = AddBands(view, {"A", "B"});
    // A null destination with bipNone stands for a drop outside the bands.
    TcxGridBandDrop drop{list[0], false, nullptr, bipNone, false};
    EXPECT_FALSE(DropBand(drop, false)) << "BandHiding off, no customization form";
    EXPECT_TRUE(list[0]->Visible());
    EXPECT_TRUE(DropBand(drop, true)) << "the customization form is open";
    EXPECT_FALSE(list[0]->Visible());
    // Hiding is now permitted, so the refusal below rests only on B being the last visible root, A
    // having been hidden above.
    view->OptionsCustomize()->SetBandHiding(true);
    TcxGridBandDrop last{list[1], false, nullptr, bipNone, false};
    EXPECT_FALSE(DropBand(last, false)) << "the only visible root band";
    EXPECT_TRUE(list[1]->Visible());
}

TEST_F(BandedMovingTest, AHiddenLeftFixedBandComesBackOnlyLeftOfTheFirstScrollingBand) {
    TcxGridBandedTableView* view = NewBandedView();
    auto list = AddBands(view, {"Fixed", "S1", "S2"});
    list[0]->SetFixedKind(fkLeft);
    list[0]->SetVisible(false);
    struct Case {
        TcxGridBand* dest;
        TcxGridBandInsertPosition position;
        bool changes;
    };
    // Right of S1 and left of S2 are the same gap between scrolling bands, where a left-fixed band
    // cannot stand. Left of S1 is where the band already is in order, yet it counts as a change
    // because the band is hidden.
    for (const Case& c : {Case{list[1], bipLeft, true}, Case{list[1], bipRight, false}, Case{list[2], bipLeft, false},
                          Case{list[2], bipRight, false}}) {
        TcxGridBandDrop drop{list[0], true, c.dest, c.position, false};
        EXPECT_EQ(BandDropChanges(drop), c.changes) << c.dest->Caption() << " " << static_cast<int>(c.position);
    }
    TcxGridBandDrop drop{list[0], true, list[1], bipLeft, false};
    EXPECT_TRUE(DropBand(drop, true));
    EXPECT_TRUE(list[0]->Visible());
    EXPECT_EQ(view->Bands()->VisibleRoot(0), list[0]);
}

TEST_F(BandedMovingTest, AnEmptyViewTakesTheBandAsAVisibleRoot) {
    TcxGridBandedTableView* view = NewBandedView();
    auto list = AddBands(view, {"Only", "Child"});
    list[1]->Position()->SetBandIndex(0);
    // Hiding the only root leaves nothing on show, although Child itself was never hidden.
    list[0]->SetVisible(false);
    TcxGridBandDrop drop{list[1], true, nullptr, bipNone, true};
    EXPECT_TRUE(BandDropChanges(drop));
    EXPECT_TRUE(DropBand(drop, true));
    // Child has to leave its hidden parent; made visible but still nested, it would not be seen.
    EXPECT_TRUE(list[1]->IsRoot());
    EXPECT_TRUE(list[1]->ActuallyVisible());
}

TEST_F(BandedMovingTest, VerticalSizingSnapsToWholeLines) {
    struct Case {
        double lines;
        int expected;
    };
    // The header starts one line high, at 20. Moving 8 gives 28, or 1.4 lines, which rounds to 1;
    // 32 gives 52, or 2.6, which rounds to 3. Exactly half, 30 or 1.5 lines, goes up to 2, and -60
    // would fall below zero but stops at 1.
    for (const Case& c : {Case{0.4, 1}, Case{1.4, 2}, Case{1.6, 3}, Case{-3.0, 1}, Case{0.5, 2}}) {
        const int dy = static_cast<int>(c.lines * 20);
        EXPECT_EQ(VertSizingLineCount(20, dy, 20), c.expected) << c.lines;
    }
}

}  // namespace
}  // namespace grid::testing
