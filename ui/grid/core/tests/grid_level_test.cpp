// The level tree: moving a level, hiding the active top level, refusing a
// level under itself, a pattern view with a clone per master record, the
// tab style events, the shown caption and indexes out of range.
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "platform/forms/color_names.h"
#include "platform/rtl/exceptions.h"
#include "ui/data/rows/data_relations.h"
#include "ui/foundation/core/exception.h"
#include "ui/foundation/lookandfeel/styles.h"
#include "ui/grid/core/tests/grid_test_support.h"

namespace grid::testing {
namespace {

using GridLevelTest = GridTest;

// Drives levels through the fixture's grid and reads the outcome back from the tree, the grid and
// the views. Tests that need views take them from NewTopView, which adds a level with a stub view
// already set, while the others add bare levels with AddLevel. The steps inside a test build on
// one another: a level moved, hidden or given a handler stays so for the next step. Levels and
// views are compared by pointer, so the checks are about identity and order.
TEST_F(GridLevelTest, MoveItemClampsTheIndex) {
    TcxGridLevel* root = grid->RootLevel();
    TcxGridLevel* a = grid->AddLevel();
    TcxGridLevel* b = grid->AddLevel();
    TcxGridLevel* c = grid->AddLevel();
    struct Case {
        TcxGridLevel* level;
        int index;
        std::vector<TcxGridLevel*> order;
    };
    // The rows share one tree, so each starts from the order the row before left. From a, b, c,
    // index 99 is cut to the last place and gives b, c, a; index -3 is raised to 0 and gives a, b,
    // c again; then c at 1 gives a, c, b, and b at 1 restores a, b, c. Swapping rows would break
    // the expected orders.
    const Case cases[] = {
        {a, 99, {b, c, a}},
        {a, -3, {a, b, c}},
        {c, 1, {a, c, b}},
        {b, 1, {a, b, c}},
    };
    for (const Case& t : cases) {
        root->MoveItem(t.level, t.index);
        std::vector<TcxGridLevel*> order;
        for (int i = 0; i < root->Count(); ++i) order.push_back(root->Items(i));
        EXPECT_EQ(order, t.order) << t.index;
    }
    b->SetIndex(0);
    EXPECT_EQ(b->Index(), 0);
}

TEST_F(GridLevelTest, HidingTheActiveTopLevelActivatesTheFirstStillVisible) {
    TcxGridLevel *a = nullptr, *b = nullptr, *c = nullptr;
    NewTopView(&a);
    NewTopView(&b);
    TStubView* third = NewTopView(&c);
    grid->SetActiveLevel(b);
    // The replacement is a, the first visible level in tree order, and not c, the neighbour that
    // follows b.
    b->SetVisible(false);
    EXPECT_EQ(grid->ActiveLevel(), a);
    EXPECT_EQ(grid->RootLevel()->VisibleCount(), 2);
    // With b still hidden only c is left, and the focus must move to its view together with the
    // active level.
    a->SetVisible(false);
    EXPECT_EQ(grid->ActiveLevel(), c);
    EXPECT_EQ(grid->FocusedView(), third);
    c->SetVisible(false);
    EXPECT_EQ(grid->ActiveLevel(), nullptr);
    EXPECT_EQ(grid->FocusedView(), nullptr);
    // No level was active, so showing one is enough to activate it. The first level, a, stays
    // hidden and is passed over.
    b->SetVisible(true);
    EXPECT_EQ(grid->ActiveLevel(), b);
}

TEST_F(GridLevelTest, ALevelUnderItselfOrItsDescendantIsRefused) {
    TcxGridLevel* top = grid->AddLevel();
    TcxGridLevel* child = top->Add();
    TcxGridLevel* grandChild = child->Add();
    // The first round adds top to itself, the other two add it to its child and grandchild, so
    // both the direct and the deeper cycle are tried.
    for (TcxGridLevel* level : {top, child, grandChild}) {
        try {
            level->AddItem(top);
            FAIL() << "a cycle was made";
        } catch (const foundation::EdxException& e) {
            EXPECT_STREQ(e.what(), "You cannot create recursive levels");
        }
    }
    // A refusal must leave the tree untouched: top has not been taken from the root before the
    // check, and nothing was added to the lowest level.
    EXPECT_EQ(top->ParentLevel(), grid->RootLevel());
    EXPECT_EQ(grandChild->ParentLevel(), child);
    EXPECT_EQ(grandChild->Count(), 0);
}

TEST_F(GridLevelTest, APatternViewGetsAClonePerMasterRecord) {
    TcxGridLevel* top = nullptr;
    TStubView* master = NewTopView(&top);
    master->Rows()->SetRecordCount(3);
    TStubView* pattern = NewView();
    // Set before any clone exists, so the 7 read from the clones below can only have come over
    // from the pattern.
    pattern->SetSetting(7);
    TcxGridLevel* detail = top->Add();
    // The view becomes a pattern by being set on a level that lies under another level. The master
    // sits on a top level and stays an ordinary view.
    detail->SetGridView(pattern);
    EXPECT_TRUE(pattern->IsPattern());
    EXPECT_FALSE(master->IsPattern());
    EXPECT_TRUE(master->IsMaster());
    EXPECT_EQ(pattern->MasterGridView(), master);
    // Asserted rather than expected, because the relation is dereferenced on the next line.
    ASSERT_NE(detail->DetailRelation(), nullptr);
    EXPECT_EQ(detail->DetailRelation()->RelationOwner(), detail);
    std::vector<TcxCustomGridView*> clones;
    for (int record = 0; record < 3; ++record)
        clones.push_back(detail->CreateLinkedView(detail->DetailRelation(), record));
    ASSERT_EQ(pattern->ClonesCount(), 3);
    for (int i = 0; i < 3; ++i) {
        auto* clone = dynamic_cast<TStubView*>(pattern->Clones(i));
        // Clones are listed in the order they were made, which here is also the order of the
        // master records, so one index serves both.
        ASSERT_EQ(clone, clones[static_cast<std::size_t>(i)]);
        EXPECT_EQ(clone->PatternView(), pattern);
        EXPECT_FALSE(clone->IsPattern());
        EXPECT_TRUE(clone->IsDetailOf(master));
        EXPECT_EQ(clone->MasterRecordIndex(), i);
        EXPECT_EQ(clone->Setting(), 7);
        EXPECT_TRUE(clone->IsLinked());
        EXPECT_EQ(clone->Level(), detail);
    }
    // Three clones take indexes 0 to 2, so 3 is the first one out of range.
    EXPECT_THROW(pattern->Clones(3), platform::EListError);
    // A hidden level makes no clone.
    detail->SetVisible(false);
    EXPECT_EQ(detail->CreateLinkedView(detail->DetailRelation(), 0), nullptr);
    // A freed clone leaves its pattern.
    platform::TObject::Free(clones[1]);
    EXPECT_EQ(pattern->ClonesCount(), 2);
}

// Setting or clearing a tab style event is one size change of the grid, the
// handler already held changes nothing, and the tab's look follows it.
TEST_F(GridLevelTest, ATabStyleEventIsOneSizeChangeAndTheTabFollowsIt) {
    TcxGridLevel* level = grid->AddLevel();
    // The form is given as owner, so the test does not free the repository itself.
    auto* repository = new foundation::TcxStyleRepository(form);
    foundation::TcxStyle* red = repository->CreateStyle();
    red->SetColor(platform::clRed);
    const TcxGridLevelGetOwnTabStyleEvent own = [red](TcxGridLevel*, TcxCustomGridRecord*,
                                                      foundation::TcxStyle*& style) { style = red; };
    const TcxGridLevelGetTabStyleEvent tab = [red](TcxGridLevel*, TcxGridLevel*, foundation::TcxStyle*& style) {
        style = red;
    };
    // The two events have different signatures and sit on different objects, the level and the
    // root level. Wrapping each setter in a function of one bool lets a single loop test both;
    // false passes an empty handler, which clears the event.
    const std::pair<const char*, std::function<void(bool)>> events[] = {
        {"OnGetOwnTabStyle",
         [&](bool on) { level->Styles()->SetOnGetOwnTabStyle(on ? own : TcxGridLevelGetOwnTabStyleEvent()); }},
        {"OnGetTabStyle",
         [&](bool on) { grid->RootLevel()->Styles()->SetOnGetTabStyle(on ? tab : TcxGridLevelGetTabStyleEvent()); }},
    };
    for (const auto& [name, set] : events) {
        SCOPED_TRACE(name);
        // The handler is set first and cleared second. The clearing also keeps the events apart:
        // when the second one is tested the first is empty, so a red tab can only come from the
        // event under test.
        for (bool on : {true, false}) {
            grid->BeginUpdate();
            set(on);
            EXPECT_EQ(grid->PendingChangeCount(), 1);
            grid->EndUpdate();
            // A second batch starts with no pending change, so a count of 0 shows that the
            // repeated call added none.
            grid->BeginUpdate();
            set(on);
            EXPECT_EQ(grid->PendingChangeCount(), 0);
            grid->EndUpdate();
            // Fresh parameters in each pass, so a red left from the pass before cannot be mistaken
            // for a new result.
            foundation::TcxStyleParams params;
            grid->RootLevel()->Styles()->GetTabParams(nullptr, level, params);
            EXPECT_EQ(params.Color == platform::clRed, on);
        }
    }
}

TEST_F(GridLevelTest, CaptionsAndIndexesOutOfRange) {
    TcxGridLevel* level = grid->AddLevel();
    struct Case {
        const char* caption;
        const char* shown;
    };
    // A single ampersand is dropped from the shown text, a doubled one shows as one, and a caption
    // without any is unchanged.
    for (const Case& c : {Case{"&Остановки", "Остановки"}, Case{"Тарифы && сборы", "Тарифы & сборы"},
                          Case{"Км", "Км"}}) {
        level->SetCaption(c.caption);
        EXPECT_EQ(level->GetDisplayCaption(), c.shown);
    }
    level->SetImageIndex(-7);
    EXPECT_EQ(level->ImageIndex(), -1);
    level->SetMaxDetailHeight(-1);
    EXPECT_EQ(level->MaxDetailHeight(), 0);
    level->Options()->SetDetailFrameWidth(-2);
    EXPECT_EQ(level->Options()->DetailFrameWidth(), 0);
    EXPECT_EQ(grid->RootLevelOptions()->DetailFrameWidth(), 0);
    // CheckHeight changes its argument in place: 500 is over the maximum of 120 and is cut to it.
    int height = 500;
    level->SetMaxDetailHeight(120);
    level->CheckHeight(height);
    EXPECT_EQ(height, 120);
    // Hiding takes the level out of VisibleItems but not out of Items, so index 0 fails in the
    // first list and still finds the level in the second. The level's own Items(0) fails because
    // it has no children.
    level->SetVisible(false);
    EXPECT_THROW(level->Items(0), platform::EListError);
    EXPECT_THROW(grid->RootLevel()->VisibleItems(0), platform::EListError);
    EXPECT_EQ(grid->RootLevel()->Items(0), level);
}

}  // namespace
}  // namespace grid::testing
