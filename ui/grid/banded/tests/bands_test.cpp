// Bands: IDs, nesting, fixing, the ordered lists, visibility reaching the
// columns, stored positions and assigning by ID.
#include <gtest/gtest.h>

#include "platform/rtl/exceptions.h"
#include "ui/grid/banded/band_rows.h"
#include "ui/grid/banded/banded_options.h"
#include "ui/grid/banded/tests/banded_test_support.h"

namespace grid::testing {
namespace {

// Builds small band trees in a view through the public setters and reads the resulting state back
// through the band collection, the bands and the columns' positions. The static helpers copy the
// indexed lists into vectors, so a test can compare a whole order as one caption string. Parents
// are named by index in the collection, which differs from the ID once an older band has been
// freed. Pointers kept from AddBands stay usable only until their band is freed, so the tests that
// free bands go on with the survivors.
class BandsTest : public BandedViewTest {
protected:
    // The vector is a snapshot and does not follow later changes, so tests call this again after
    // each SetVisible.
    static std::vector<TcxGridBand*> Visible(TcxGridBands* bands) {
        std::vector<TcxGridBand*> list;
        for (int i = 0; i < bands->VisibleCount(); ++i) list.push_back(bands->VisibleItems(i));
        return list;
    }
    static std::vector<TcxGridBand*> VisibleLeaves(TcxGridBands* bands) {
        std::vector<TcxGridBand*> list;
        for (int i = 0; i < bands->VisibleLeafCount(); ++i) list.push_back(bands->VisibleLeaf(i));
        return list;
    }
    static std::vector<TcxGridBand*> Children(TcxGridBand* band) {
        std::vector<TcxGridBand*> list;
        for (int i = 0; i < band->ChildBandCount(); ++i) list.push_back(band->ChildBands(i));
        return list;
    }
};

TEST_F(BandsTest, IdsComeFromACounterThatStepsBackOnlyForTheNewestBand) {
    TcxGridBandedTableView* view = NewBandedView();
    TcxGridBands* bands = view->Bands();
    EXPECT_EQ(bands->Count(), 0) << "a view made in code starts without bands";
    auto list = AddBands(view, {"A", "B", "C"});
    EXPECT_EQ(list[0]->ID(), 0);
    EXPECT_EQ(list[2]->ID(), 2);
    EXPECT_EQ(bands->NextID(), 3);
    // ID 2 is the highest one handed out, so the counter can step from 3 back to 2 without meeting
    // a living band.
    platform::TObject::Free(list[2]);
    EXPECT_EQ(bands->NextID(), 2) << "the newest band returns its ID";
    // ID 0 lies below the ID of B. Had the counter stepped back to 1 here, the next Add would have
    // given out the ID that B still holds.
    platform::TObject::Free(list[0]);
    EXPECT_EQ(bands->NextID(), 2) << "an older band does not";
    EXPECT_EQ(bands->Add()->ID(), 2);
    // B is now first in the collection but is still found under 1: the lookup goes by ID, not by
    // place.
    EXPECT_EQ(bands->FindByID(1), list[1]);
    EXPECT_EQ(bands->FindByID(0), nullptr);
    EXPECT_EQ(list[1]->DisplayName(), "B");
    list[1]->SetCaption("");
    EXPECT_EQ(list[1]->DisplayName(), "<Empty caption>");
}

TEST_F(BandsTest, VisibleListGroupsLeftThenScrollingThenRightFixedBands) {
    TcxGridBandedTableView* view = NewBandedView();
    auto list = AddBands(view, {"A", "B", "C", "D"});
    list[1]->SetFixedKind(fkLeft);
    list[2]->SetFixedKind(fkRight);
    list[3]->SetFixedKind(fkLeft);
    TcxGridBands* bands = view->Bands();
    // Within a group the bands keep their order in the collection: B and D are both left-fixed and
    // B was added first.
    EXPECT_EQ(Captions(Visible(bands)), "B,D,A,C");
    EXPECT_EQ(bands->LeftFixedCount(), 2);
    EXPECT_EQ(bands->RightFixedCount(), 1);
    // Left counts 1 and right counts 2, so both sides give 3; once the right-fixed band is hidden
    // below, 1 remains.
    EXPECT_EQ(bands->FixedSides(), 3);
    struct Group {
        TcxGridBandFixedKind kind;
        int first, last;
    };
    // The indexes refer to the visible list "B,D,A,C" and both ends are inclusive, so a group of
    // one band has the same first and last index.
    for (const Group& g : {Group{fkLeft, 0, 1}, Group{fkNone, 2, 2}, Group{fkRight, 3, 3}}) {
        EXPECT_EQ(bands->FirstIndex(g.kind), g.first) << g.kind;
        EXPECT_EQ(bands->LastIndex(g.kind), g.last) << g.kind;
    }
    // C was the only right-fixed band. A hidden band leaves the visible list and no longer makes
    // its side count as fixed.
    list[2]->SetVisible(false);
    EXPECT_EQ(Captions(Visible(bands)), "B,D,A");
    EXPECT_EQ(bands->FixedSides(), 1);
}

TEST_F(BandsTest, NestingOntoAChildFirstHandsTheChildrenUp) {
    TcxGridBandedTableView* view = NewBandedView();
    auto list = AddBands(view, {"Root", "A", "B", "C"});
    TcxGridBand* a = list[1];
    a->Position()->SetBandIndex(0);
    list[2]->Position()->SetBandIndex(a->Index());
    list[3]->Position()->SetBandIndex(a->Index());
    EXPECT_EQ(Captions(Children(a)), "B,C");
    // Levels count from 0 at the root: Root is 0, A is 1 and B is 2.
    EXPECT_EQ(list[2]->NestingLevel(), 2);
    // A under its own child B: B and C move up to Root at A's place, then
    // A goes below B.
    a->Position()->SetBandIndex(list[2]->Index());
    EXPECT_EQ(a->ParentBand(), list[2]);
    EXPECT_EQ(list[2]->ParentBand(), list[0]);
    EXPECT_EQ(list[3]->ParentBand(), list[0]);
    EXPECT_EQ(Captions(Children(list[0])), "B,C");
    // B now has a child and so drops out of the leaves, while A, which lost both its children, has
    // become one.
    EXPECT_EQ(Captions(VisibleLeaves(view->Bands())), "A,C");
    // Invalid indexes are ignored.
    for (int bad : {-2, 4, a->Index()}) {
        a->Position()->SetBandIndex(bad);
        EXPECT_EQ(a->ParentBand(), list[2]) << bad;
    }
}

TEST_F(BandsTest, ALeafWithColumnsBecomingAParentHandsItsColumnsToTheNewChild) {
    TcxGridBandedTableView* view = NewBandedView();
    auto list = AddBands(view, {"Parent", "Child"});
    // Child is hidden while the columns are created and placed, so Parent still acts as the leaf
    // that receives them.
    list[1]->SetVisible(false);
    TcxGridBandedColumn* a = view->AddBandedColumn();
    TcxGridBandedColumn* b = view->AddBandedColumn();
    TcxGridBandedColumn* c = view->AddBandedColumn();
    a->SetCaption("a"), b->SetCaption("b"), c->SetCaption("c");
    // A second row makes the hand-over carry a row layout and not just membership: a and b share
    // row 0, c stands alone in row 1.
    c->Position()->SetRowIndex(1);
    // Nesting happens while Child is hidden and showing it follows. The checks come after both
    // steps, so they hold the end state and not which step moves the columns.
    list[1]->Position()->SetBandIndex(0);
    list[1]->SetVisible(true);
    for (TcxGridBandedColumn* column : {a, b, c}) EXPECT_EQ(column->Position()->Band(), list[1]);
    EXPECT_EQ(list[0]->ColumnCount(), 0);
    EXPECT_EQ(b->Position()->RowIndex(), 0);
    EXPECT_EQ(b->Position()->ColIndex(), 1);
    EXPECT_EQ(c->Position()->RowIndex(), 1);
    // Visible columns are listed row by row: a and b from row 0, then c.
    EXPECT_EQ(VisibleCaptions(view), "a,b,c");
}

TEST_F(BandsTest, FixingANestedBandDetachesItAndFixingAParentFixesItsDescendants) {
    TcxGridBandedTableView* view = NewBandedView();
    auto list = AddBands(view, {"Root", "Mid", "Leaf"});
    list[1]->Position()->SetBandIndex(0);
    list[2]->Position()->SetBandIndex(1);
    // Only Root is set, yet the check reads Leaf two levels down, so the fixing has to pass
    // through Mid.
    list[0]->SetFixedKind(fkRight);
    EXPECT_EQ(list[2]->FixedKind(), fkRight);
    // A nested band cannot differ from its parent's fixing, so Mid leaves Root to become
    // left-fixed, and it takes Leaf along.
    list[1]->SetFixedKind(fkLeft);
    EXPECT_TRUE(list[1]->IsRoot());
    EXPECT_EQ(list[2]->ParentBand(), list[1]);
    EXPECT_EQ(list[2]->FixedKind(), fkLeft);
    // Root is released first so that its fixing differs from the fkLeft that Leaf still has;
    // otherwise the move could not show whose fixing wins.
    list[0]->SetFixedKind(fkNone);
    list[2]->Position()->SetBandIndex(0);
    EXPECT_EQ(list[2]->FixedKind(), fkNone) << "a band takes its new parent's fixing";
}

TEST_F(BandsTest, HidingABandHidesItsColumnsWithoutTouchingTheirVisibleFlag) {
    TcxGridBandedTableView* view = FareMatrix(5);
    TcxGridBand* money = view->Bands()->Items(1);
    money->SetVisible(false);
    EXPECT_EQ(VisibleCaptions(view), "Остановка");
    // The column's own flag stays true, and this is why showing the band again brings back all
    // four money columns without any record of what was hidden.
    EXPECT_TRUE(view->BandedColumnAt(1)->Visible());
    EXPECT_FALSE(view->BandedColumnAt(1)->IsVisibleForCustomizationNow());
    // The answer depends on the other root bands at that moment: it turns true again as soon as
    // the money band is shown.
    EXPECT_FALSE(view->Bands()->Items(0)->CanHide()) << "the only visible root band";
    money->SetVisible(true);
    EXPECT_EQ(VisibleCaptions(view), "Остановка,1,2,3,4");
    EXPECT_TRUE(view->Bands()->Items(0)->CanHide());
}

TEST_F(BandsTest, WidthsAndMinimalWidths) {
    TcxGridBandedTableView* view = NewBandedView();
    TcxGridBand* band = AddBands(view, {"A"})[0];
    // A negative width is stored as 0, which stands for no width of its own; the minimum of 20
    // then comes from the band being empty and sizable.
    band->SetWidth(-5);
    EXPECT_EQ(band->Width(), 0);
    EXPECT_EQ(band->MinWidth(), 20) << "an empty sizable band";
    band->SetWidth(80);
    // Without sizing the width is also the lower limit, so the minimum follows the 80 set above.
    band->Options()->SetSizing(false);
    EXPECT_EQ(band->MinWidth(), 80);
    EXPECT_FALSE(band->CanSize());
    band->Options()->SetSizing(true);
    // The column lands in the only band. The band is no longer empty, so the minimum of 20 for
    // empty bands stops applying.
    view->AddBandedColumn();
    EXPECT_EQ(band->MinWidth(), 0);
}

TEST_F(BandsTest, RowsAppendOnTheRowCountAndVanishWhenEmptied) {
    TcxGridBandedTableView* view = NewBandedView();
    TcxGridBand* band = AddBands(view, {"A"})[0];
    TcxGridBandedColumn* a = view->AddBandedColumn();
    TcxGridBandedColumn* b = view->AddBandedColumn();
    TcxGridBandedColumn* c = view->AddBandedColumn();
    b->Position()->SetRowIndex(1);
    // Rows 0 and 1 exist at this point, so 5 becomes 2, the index just past the last row, and a
    // third row is made there.
    c->Position()->SetRowIndex(5);
    EXPECT_EQ(band->Rows()->Count(), 3) << "a row index past the end is clamped to a new row";
    EXPECT_EQ(c->Position()->RowIndex(), 2);
    // This takes the only column out of row 1. The emptied row goes, c moves from row 2 to 1, and
    // b is appended behind a.
    b->Position()->SetRowIndex(0);
    EXPECT_EQ(band->Rows()->Count(), 2);
    EXPECT_EQ(c->Position()->RowIndex(), 1) << "the rows below move up";
    EXPECT_EQ(b->Position()->ColIndex(), 1);
    a->Position()->SetLineCount(2);
    EXPECT_EQ(band->Rows()->LineCount(), 3);
    EXPECT_EQ(band->Rows()->RowAtLine(1), 0);
    EXPECT_EQ(band->Rows()->RowAtLine(2), 1);
    EXPECT_EQ(band->Rows()->RowAtLine(3), -1);
    EXPECT_EQ(view->LineCount(), 3);
}

TEST_F(BandsTest, StoredPositionsTakeEffectWhenRestoringEnds) {
    TcxGridBandedTableView* view = NewBandedView();
    auto list = AddBands(view, {"A", "B", "C"});
    view->BeforeRestoring();
    // The stored ColIndex values put C before B, the reverse of their order in the collection, so
    // the children's order below shows that the stored places were used.
    list[2]->SetStoredPropertyValue("BandIndex", platform::Variant(0));
    list[2]->SetStoredPropertyValue("ColIndex", platform::Variant(0));
    list[1]->SetStoredPropertyValue("BandIndex", platform::Variant(0));
    list[1]->SetStoredPropertyValue("ColIndex", platform::Variant(1));
    list[0]->SetStoredPropertyValue("Width", platform::Variant(120));
    EXPECT_TRUE(list[2]->IsRoot()) << "nothing moves before the end";
    view->AfterRestoring();
    EXPECT_EQ(Captions(Children(list[0])), "C,B");
    EXPECT_EQ(list[0]->Width(), 120);
    EXPECT_EQ(list[0]->GetStoredObjectName(), "Band0");
}

TEST_F(BandsTest, AssigningKeepsBandsOfTheSameIdAndDropsTheRest) {
    TcxGridBandedTableView* source = NewBandedView();
    auto from = AddBands(source, {"A", "B", "C"});
    // B is left with ID 1 at index 0 and C with ID 2 at index 1, so matching by index and matching
    // by ID would pick different target bands.
    platform::TObject::Free(from[0]);
    from[2]->Position()->SetBandIndex(from[1]->Index());
    from[1]->SetWidth(90);
    TcxGridBandedTableView* target = NewBandedView();
    auto own = AddBands(target, {"x", "y", "z", "w"});
    // The target's IDs are 0 to 3. Bands 1 and 2 are kept as the same objects, while x and w go,
    // so own[0] and own[3] must not be used afterwards.
    target->Bands()->Assign(source->Bands());
    ASSERT_EQ(target->Bands()->Count(), 2);
    EXPECT_EQ(target->Bands()->Items(0), own[1]) << "ID 1 kept";
    EXPECT_EQ(own[1]->Caption(), "B");
    EXPECT_EQ(own[1]->Width(), 90);
    EXPECT_EQ(target->Bands()->Items(1), own[2]);
    // The parent is the target's own band, not the source's: the nesting is rebuilt among the kept
    // bands.
    EXPECT_EQ(own[2]->ParentBand(), own[1]);
    // The counter is taken over as well, going from 4 down to the source's 3.
    EXPECT_EQ(target->Bands()->NextID(), source->Bands()->NextID());
    EXPECT_THROW(target->Bands()->Assign(source->OptionsView()), platform::EInvalidCast);
}

// Freeing the view with nested bands and columns in them goes quietly:
// no band re-links into a freed parent, no column is told.
TEST_F(BandsTest, AViewWithNestedBandsIsFreedWithoutNotices) {
    // Order 0 nests A over B over C, with parents ahead of their children in the collection; order
    // 1 nests C over A over B, so a parent also comes after its child. Teardown has to cope with
    // both.
    for (int order = 0; order < 2; ++order) {
        TcxGridBandedTableView* view = NewBandedView();
        auto list = AddBands(view, {"A", "B", "C"});
        if (order == 0) {
            list[1]->Position()->SetBandIndex(0);
            list[2]->Position()->SetBandIndex(1);
        } else {
            list[0]->Position()->SetBandIndex(2);
            list[1]->Position()->SetBandIndex(0);
        }
        TcxGridBandedColumn* column = view->AddBandedColumn();
        int told = 0;
        // The handler is set after the nesting is done, so the count holds only notices sent while
        // the view is being freed.
        view->OnBandPosChanged = [&](TcxCustomGridView*, TcxGridBand*) { ++told; };
        platform::TObject::Free(view);
        // The column outlives the view and is freed by the test, so its position must have let go
        // of the band by now.
        EXPECT_EQ(column->Position()->Band(), nullptr) << order;
        EXPECT_EQ(told, 0);
        platform::TObject::Free(column);
    }
}

}  // namespace
}  // namespace grid::testing
