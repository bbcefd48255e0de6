// Banded columns: placing them into bands and rows, also as they join the
// view and while the visible columns are held, their visible order, the
// positional questions, the alternate caption and stored positions.
#include <gtest/gtest.h>

#include "platform/rtl/stringlist.h"
#include "ui/data/values/value_types.h"
#include "ui/grid/banded/band_rows.h"
#include "ui/grid/banded/banded_options.h"
#include "ui/grid/banded/tests/banded_test_support.h"
#include "ui/grid/core/grid_level.h"
#include "ui/grid/data/grid_item_data_binding.h"

namespace grid::testing {
namespace {

// Prepare gives a test its starting view and State flattens a view into one string, so two views
// built by different routes, or one view before and after a step, compare with a single EXPECT_EQ.
class BandedColumnsTest : public BandedViewTest {
protected:
    // Bands "L" (fixed left), "M", "P" with the child "C", and "H", hidden;
    // a label column that takes no focus in "L"; and the view tells the
    // index of each focused item it moves to.
    void Prepare(TcxGridBandedTableView* view, std::string& focusLog) {
        // The list comes back in caption order, and the band numbers in the tests rest on it: 0 is
        // "L", 1 "M", 2 "P", 3 "C", 4 "H".
        auto bands = AddBands(view, {"L", "M", "P", "C", "H"});
        bands[0]->SetFixedKind(fkLeft);
        // For a band, the position's band index names its parent, so this puts "C" under "P"; for
        // a column the same call names the band that holds it.
        bands[3]->Position()->SetBandIndex(2);
        bands[4]->SetVisible(false);
        // The first column, so it has index 0 and the next one added gets index 1. With no band
        // named it lands in the first visible band, "L".
        TcxGridBandedColumn* label = view->AddBandedColumn();
        label->SetCaption("lbl");
        label->Options()->SetFocusing(false);
        // Set last, so setting up the bands and the label logs nothing. A move is logged as the
        // item's index and a space, or "- " when the focus goes to no item.
        view->OnFocusedItemChanged = [&focusLog](TcxCustomGridView*, TcxCustomGridTableItem*,
                                                 TcxCustomGridTableItem* focused) {
            focusLog += (focused ? std::to_string(focused->Index()) : std::string("-")) + " ";
        };
    }
    // Where every column and band stands, what is visible and focused.
    static std::string State(TcxGridBandedTableView* view) {
        // Visible captions come first, then column entries as caption:band/row/col/visible
        // index/value type. The second of three currency columns put into "M" reads
        // "b:1/0/1/2/Currency".
        std::string text = VisibleCaptions(view) + " |";
        // Runs over the columns in index order, those not visible too, so a column without a band
        // is still compared.
        for (int i = 0; i < view->ColumnTotal(); ++i) {
            TcxGridBandedColumn* c = view->BandedColumnAt(i);
            text += " " + c->Caption() + ":" + std::to_string(c->Position()->BandIndex()) + "/" +
                    std::to_string(c->Position()->RowIndex()) + "/" + std::to_string(c->Position()->ColIndex()) +
                    "/" + std::to_string(c->VisibleIndex()) + "/" + c->DataBinding()->ValueType();
        }
        text += " |";
        for (int i = 0; i < view->Bands()->Count(); ++i) {
            TcxGridBand* band = view->Bands()->Items(i);
            // The parent's caption follows "<" and is empty for a root band, so a child band sent
            // to the root level changes the text.
            text += " " + band->Caption() + "<" + (band->ParentBand() ? band->ParentBand()->Caption() : "");
        }
        return text + " | focus " + (view->FocusedItem() ? view->FocusedItem()->Caption() : "-");
    }
};

// The view's visible columns ordered, counted.
class OrderCountingView : public platform::Derive<OrderCountingView, TcxGridBandedTableView> {
public:
    using Derive::Derive;
    int orders = 0;

protected:
    // Counts the passes and leaves the ordering to the base class, so the view behaves as an
    // ordinary banded view.
    void OrderVisibleItems(std::vector<TcxCustomGridTableItem*>& list) override {
        ++orders;
        TcxGridBandedTableView::OrderVisibleItems(list);
    }
};

// Builds the same three columns twice, once naming the band and value type when adding, once
// adding first and placing afterwards. The end states must match; the focus moves on the way need
// not.
TEST_F(BandedColumnsTest, AColumnAddedForABandStandsAsOneAddedThenPlacedThereButNeverVisitsTheFirstBand) {
    struct Case {
        int band;
        bool typed, held;
        // The focus moves the view tells, where they differ from adding the
        // column and then placing it: it no longer shows in "L" first.
        const char* focusLog;
    };
    // Band 1 is plain and 3 is a child band; 2 has a child, which must go to the root level when a
    // column arrives. In these the first column added, index 1, takes the focus and the next two
    // leave it there. Bands -1 and 9 do not exist and 4 is hidden, so nothing shows and the log
    // stays empty.
    const Case cases[] = {
        {1, true, false, "1 "}, {1, false, true, "1 "}, {3, true, true, "1 "}, {2, true, false, "1 "},
        {-1, false, false, ""}, {9, true, false, ""},   {4, true, false, ""},  {4, false, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("band " + std::to_string(c.band) + (c.typed ? " typed" : "") + (c.held ? " held" : ""));
        std::string referenceLog, joinedLog;
        // Makes a fresh view per call, so neither way of building sees the other's columns.
        auto build = [&](bool joining, std::string& log) {
            TcxGridBandedTableView* view = NewBandedView();
            Prepare(view, log);
            // Held only after Prepare, so the label is already visible and just the three new
            // columns wait for the release.
            if (c.held) view->HoldVisibleItems();
            for (const char* caption : {"a", "b", "c"}) {
                TcxGridBandedColumn* column;
                if (joining) {
                    // A null class leaves the binding its default value type, as the other branch
                    // does by not setting one.
                    column = view->AddBandedColumn(c.band, c.typed ? data::TcxCurrencyValueType::Class() : nullptr);
                } else {
                    column = view->AddBandedColumn();
                    column->Position()->SetBandIndex(c.band);
                    if (c.typed) column->DataBinding()->SetValueType("Currency");
                }
                column->SetCaption(caption);
            }
            // Released before State reads the view, because visible columns are not brought up to
            // date while held.
            if (c.held) view->ReleaseVisibleItems();
            return State(view);
        };
        // The two builds write to separate logs, so it does not matter which argument is evaluated
        // first.
        EXPECT_EQ(build(true, joinedLog), build(false, referenceLog));
        // Only the joining log has a fixed expectation: a column added without a band shows in "L"
        // before it is placed.
        EXPECT_EQ(joinedLog, c.focusLog);
    }
}

TEST_F(BandedColumnsTest, WhileHeldTheColumnsComingIntoViewAreOrderedOnceAndTheFirstFocusableTakesTheFocus) {
    // Built by hand instead of through NewBandedView, because the view must be the counting
    // subclass; it then needs its control and a grid level set here.
    auto* view = new OrderCountingView(form);
    view->AfterConstruction();
    view->SetControl(grid);
    grid->AddLevel()->SetGridView(view);
    std::string focusLog;
    Prepare(view, focusLog);
    // Drops the ordering passes that Prepare itself caused.
    view->orders = 0;
    view->HoldVisibleItems();
    for (int i = 1; i <= 30; ++i)
        view->AddBandedColumn(1, data::TcxCurrencyValueType::Class())->SetCaption("m" + std::to_string(i));
    EXPECT_EQ(view->VisibleColumnTotal(), 1) << "nothing is ordered while held";
    view->ReleaseVisibleItems();
    // One pass for all 30 columns; ordering as each one joined would count far more.
    EXPECT_EQ(view->orders, 1);
    // The label stands first but takes no focus, so m1, index 1, gets it.
    EXPECT_EQ(focusLog, "1 ");
    // "L" is fixed at the left, so its label leads; the columns of "M" follow in the order they
    // were added.
    std::string expected = "lbl";
    for (int i = 1; i <= 30; ++i) expected += ",m" + std::to_string(i);
    EXPECT_EQ(VisibleCaptions(view), expected);
    for (int i = 0; i < view->VisibleColumnTotal(); ++i) EXPECT_EQ(view->VisibleColumnAt(i)->VisibleIndex(), i);

    // Columns shown, hidden again and freed inside the hold: the focus goes
    // to the first one still there and focusable, as it would unheld.
    view->SetFocusedItem(nullptr);
    // Cleared after the focus is taken away, since that move is logged too.
    focusLog.clear();
    view->HoldVisibleItems();
    TcxGridBandedColumn* hidden = view->AddBandedColumn(1);
    hidden->SetCaption("hidden");
    TcxGridBandedColumn* freed = view->AddBandedColumn(1);
    freed->SetCaption("freed");
    view->AddBandedColumn(1)->SetCaption("kept");
    hidden->SetVisible(false);
    // The column joined during this hold, so the release must no longer count on it.
    delete freed;
    view->ReleaseVisibleItems();
    // The label, 30 m columns, "hidden" and "kept" make 33 once "freed" is gone, so "kept" has
    // index 32. The m columns were visible before the hold and are passed over, though they could
    // take the focus.
    EXPECT_EQ(focusLog, std::to_string(view->ColumnTotal() - 1) + " ") << "the column kept";
    EXPECT_EQ(VisibleCaptions(view), expected + ",kept");
    const std::string held = State(view);
    // Orders the visible columns again from scratch; an unchanged state shows that the single pass
    // at release left nothing out of place.
    view->RefreshBandedVisibleItems();
    EXPECT_EQ(State(view), held) << "as ordering them afresh leaves them";
}

TEST_F(BandedColumnsTest, AColumnJoiningWithItsValueTypeStoresAndShowsItsValues) {
    TcxGridBandedTableView* view = NewBandedView();
    std::string focusLog;
    Prepare(view, focusLog);
    TcxGridBandedColumn* money = view->AddBandedColumn(1, data::TcxCurrencyValueType::Class());
    TcxGridBandedColumn* plain = view->AddBandedColumn(1);
    EXPECT_EQ(money->DataBinding()->ValueType(), "Currency");
    EXPECT_EQ(plain->DataBinding()->ValueType(), "String") << "the binding's default";
    // The records must exist before a value can be stored in them. Only record 1 is written, so
    // record 0 must still read as null.
    view->DataController()->SetRecordCount(2);
    view->DataController()->SetValue(1, money->Index(), platform::Variant::FromCurrency(123450));
    EXPECT_EQ(view->DataController()->GetValue(1, money->Index()).ToCurrency(), 123450);
    EXPECT_TRUE(view->DataController()->GetValue(0, money->Index()).IsNull());
}

TEST_F(BandedColumnsTest, AColumnWithoutAVisibleBandStaysInvisibleUntilPlaced) {
    TcxGridBandedTableView* view = NewBandedView();
    TcxGridBandedColumn* early = view->AddBandedColumn();
    // The view has no bands yet, so there is none to join.
    EXPECT_EQ(early->Position()->BandIndex(), -1);
    EXPECT_FALSE(early->IsVisibleNow());
    EXPECT_EQ(view->VisibleColumnTotal(), 0);
    TcxGridBand* band = AddBands(view, {"A"})[0];
    band->SetVisible(false);
    TcxGridBandedColumn* hidden = view->AddBandedColumn();
    EXPECT_EQ(hidden->Position()->Band(), nullptr) << "all bands hidden: no band";
    band->SetVisible(true);
    // Showing the band does not pull in columns added earlier; they must be placed. Only this one
    // is, hence the single visible column below.
    early->Position()->SetBandIndex(0);
    EXPECT_TRUE(early->IsVisibleNow());
    EXPECT_EQ(view->VisibleColumnTotal(), 1);
    early->Position()->SetBandIndex(7);
    EXPECT_EQ(early->Position()->Band(), nullptr) << "an out-of-range band leaves the column band-less";
    // The row goes with its last column, so the band is left with no rows.
    EXPECT_EQ(band->Rows()->Count(), 0);
}

TEST_F(BandedColumnsTest, AColumnIntoABandWithChildrenSendsTheChildrenToTheRootLevel) {
    TcxGridBandedTableView* view = NewBandedView();
    auto list = AddBands(view, {"R", "P", "X", "Y"});
    // Nests the bands as R > P > X and Y, so P is itself a child and its children must climb two
    // levels.
    list[1]->Position()->SetBandIndex(0);
    list[2]->Position()->SetBandIndex(1);
    list[3]->Position()->SetBandIndex(1);
    TcxGridBandedColumn* column = view->AddBandedColumn();
    // A band holds either columns or child bands, so P becomes a leaf and X and Y have to leave
    // it.
    column->Position()->SetBandIndex(1);
    EXPECT_EQ(column->Position()->Band(), list[1]);
    EXPECT_TRUE(list[1]->IsLeaf());
    EXPECT_TRUE(list[2]->IsRoot());
    EXPECT_TRUE(list[3]->IsRoot());
    EXPECT_EQ(list[2]->Position()->ColIndex(), 1) << "right after R, the root ancestor";
    EXPECT_EQ(list[3]->Position()->ColIndex(), 2);
}

TEST_F(BandedColumnsTest, VisibleOrderRunsBandByBandRowByRow) {
    TcxGridBandedTableView* view = NewBandedView();
    auto list = AddBands(view, {"Scroll", "Right", "Left"});
    list[1]->SetFixedKind(fkRight);
    list[2]->SetFixedKind(fkLeft);
    struct Place {
        const char* caption;
        int band, row;
    };
    // s3 is added last but shares row 0 with s1, so it must come before s2 in row 1. The
    // left-fixed band leads and the right-fixed one ends, whatever their indexes.
    for (const Place& p : {Place{"s1", 0, 0}, Place{"r", 1, 0}, Place{"s2", 0, 1}, Place{"l", 2, 0}, Place{"s3", 0, 0}}) {
        TcxGridBandedColumn* column = view->AddBandedColumn();
        column->SetCaption(p.caption);
        // The band goes first, because the row index counts within the band.
        column->Position()->SetBandIndex(p.band);
        column->Position()->SetRowIndex(p.row);
    }
    EXPECT_EQ(VisibleCaptions(view), "l,s1,s3,s2,r");
    std::vector<TcxCustomGridTableItem*> copied;
    view->GetVisibleItemsList(copied);
    std::string text;
    for (TcxCustomGridTableItem* item : copied) text += item->Caption() + " ";
    EXPECT_EQ(text, "l s1 s3 r ") << "the first row of each band only";
}

TEST_F(BandedColumnsTest, PositionalQuestionsFollowRowsAndBands) {
    TcxGridBandedTableView* view = NewBandedView();
    AddBands(view, {"A", "B"});
    TcxGridBandedColumn* a1 = view->AddBandedColumn();
    TcxGridBandedColumn* a2 = view->AddBandedColumn();
    TcxGridBandedColumn* a3 = view->AddBandedColumn();
    // Opens a second row below a1 and a2, so band A has two rows and B has one.
    a3->Position()->SetRowIndex(1);
    TcxGridBandedColumn* b1 = view->AddBandedColumn();
    b1->Position()->SetBandIndex(1);
    struct Case {
        TcxGridBandedColumn* column;
        bool left, right, top, bottom, mostLeft, mostRight, mostBottom;
    };
    // Left, right, top and bottom are judged within the column's own band; the "most" questions
    // look across the whole record. b1 is alone in B, so the first four hold, yet it is not most
    // left, as A precedes it, nor most bottom, as A reaches a row lower.
    for (const Case& c : {Case{a1, true, false, true, false, true, false, false},
                          Case{a2, false, true, true, false, false, false, false},
                          Case{a3, true, true, false, true, true, false, true},
                          Case{b1, true, true, true, true, false, true, false}}) {
        SCOPED_TRACE(c.column->Index());
        EXPECT_EQ(c.column->IsLeftInRecord(), c.left);
        EXPECT_EQ(c.column->IsRightInRecord(), c.right);
        EXPECT_EQ(c.column->IsTopInRecord(), c.top);
        EXPECT_EQ(c.column->IsBottomInRecord(), c.bottom);
        EXPECT_EQ(c.column->IsMostLeft(), c.mostLeft);
        EXPECT_EQ(c.column->IsMostRight(), c.mostRight);
        EXPECT_EQ(c.column->IsMostBottom(), c.mostBottom);
    }
    a2->SetVisible(false);
    EXPECT_TRUE(a1->IsRightInRecord()) << "hidden columns do not count";
}

TEST_F(BandedColumnsTest, AlternateCaptionCarriesTheBandCaptions) {
    TcxGridBandedTableView* view = NewBandedView();
    auto list = AddBands(view, {"Тариф", "Inner"});
    TcxGridBandedColumn* km = view->AddBandedColumn();
    km->SetCaption("Км");
    // With the option still off, the plain caption is the answer.
    EXPECT_EQ(km->AlternateCaptionOrCaption(), "Км");
    view->OptionsView()->SetBandCaptionsInColumnAlternateCaption(true);
    EXPECT_EQ(km->DefaultAlternateCaption(), "Тариф-Км");
    // The first band now has a child and cannot keep the column, so km is expected under "Inner",
    // with band captions joined from the outermost inwards.
    list[1]->Position()->SetBandIndex(0);
    EXPECT_EQ(km->DefaultAlternateCaption(), "Тариф-Inner-Км");
}

TEST_F(BandedColumnsTest, LineCountsAndMergingWholeBandHeightOnly) {
    TcxGridBandedTableView* view = NewBandedView();
    AddBands(view, {"A"});
    TcxGridBandedColumn* tall = view->AddBandedColumn();
    TcxGridBandedColumn* other = view->AddBandedColumn();
    other->Position()->SetRowIndex(1);
    // A line count below 1 is raised to 1.
    tall->Position()->SetLineCount(0);
    EXPECT_EQ(tall->Position()->LineCount(), 1);
    tall->Position()->SetLineCount(2);
    // Two lines for the tall column's row plus one for the other row.
    EXPECT_EQ(view->LineCount(), 3);
    tall->Options()->SetCellMerging(true);
    EXPECT_FALSE(tall->CanMergeCells()) << "2 lines of 3";
    // Without the second row the band is 2 lines high, and the tall column fills all of it.
    other->SetVisible(false);
    EXPECT_TRUE(tall->CanMergeCells());
}

TEST_F(BandedColumnsTest, StoredPositionsGiveTheStoredArrangementInAnyOrder) {
    TcxGridBandedTableView* view = NewBandedView();
    AddBands(view, {"A", "B"});
    std::vector<TcxGridBandedColumn*> columns;
    for (const char* caption : {"c0", "c1", "c2", "c3"}) {
        columns.push_back(view->AddBandedColumn());
        columns.back()->SetCaption(caption);
    }
    // Stored: B holds c3 | c1 over c0; A holds c2.
    struct Stored {
        int column, band, row, col;
    };
    const std::vector<Stored> layout{{0, 1, 1, 0}, {1, 1, 0, 1}, {2, 0, 0, 0}, {3, 1, 0, 0}};
    // Four rounds feed the same layout from a different starting column; rotation 1 restores c1,
    // c2, c3, c0.
    for (int rotation = 0; rotation < 4; ++rotation) {
        SCOPED_TRACE(rotation);
        view->BeforeRestoring();
        for (std::size_t k = 0; k < layout.size(); ++k) {
            const Stored& s = layout[(k + static_cast<std::size_t>(rotation)) % layout.size()];
            TcxGridBandedColumn* column = columns[static_cast<std::size_t>(s.column)];
            // Column and row arrive before the band they refer to, so they can only be settled
            // once restoring ends.
            column->SetStoredPropertyValue("ColIndex", platform::Variant(s.col));
            column->SetStoredPropertyValue("RowIndex", platform::Variant(s.row));
            column->SetStoredPropertyValue("BandIndex", platform::Variant(s.band));
        }
        // Must close the restore before positions are read. c0, for instance, asks for row 1 of B,
        // which may still be without a row 0 when its values arrive.
        view->AfterRestoring();
        for (const Stored& s : layout) {
            TcxGridBandedColumnPosition* p = columns[static_cast<std::size_t>(s.column)]->Position();
            EXPECT_EQ(p->BandIndex(), s.band) << s.column;
            EXPECT_EQ(p->RowIndex(), s.row) << s.column;
            EXPECT_EQ(p->ColIndex(), s.col) << s.column;
        }
        // A gives c2, then B gives c3 and c1 from row 0 and c0 from row 1.
        EXPECT_EQ(VisibleCaptions(view), "c2,c3,c1,c0");
        // Scramble before the next round.
        for (TcxGridBandedColumn* column : columns) column->Position()->SetBandIndex(0);
    }
    platform::TStringList names;
    // Pins the order of the stored property names at the first and fourth places.
    columns[0]->GetStoredObjectProperties(&names);
    EXPECT_EQ(names.Get(0), "BandIndex");
    EXPECT_EQ(names.Get(3), "LineCount");
}

}  // namespace
}  // namespace grid::testing
