// The view framework: nested and cancelled locks, events kept on the site,
// a hidden clone that waits for its pattern's settings, stored "Version",
// the data-controller notice, listener links, the registry's order, and a
// view freed with a popup open.
#include <gtest/gtest.h>

#include "platform/rtl/stringlist.h"
#include "platform/rtl/variant.h"
#include "ui/data/controller/update_notices.h"
#include "ui/grid/core/grid_changes.h"
#include "ui/grid/core/tests/grid_test_support.h"
#include "ui/grid/core/view_registry.h"

namespace grid::testing {
namespace {

using platform::TObject;

using GridViewTest = GridTest;

// Tests a view's dealings with its grid, its site, its pattern and the registry by way of the stub
// view. The stub parts make the hidden work visible: the view info counts calculations, the
// controller can hold a popup that records what it read on closing, and one flag on the master
// decides whether its details count as visible. Several tests free views themselves, and then
// check what is left in the grid or in objects that pointed at the view.
TEST_F(GridViewTest, ChangesWaitForTheLastUnlockAndACancelDropsThem) {
    TStubView* view = NewTopView();
    Run(50);
    const int before = view->StubViewInfo()->calculations;
    view->LockUpdates();
    view->LockUpdates();
    view->LayoutChanged();
    view->UnlockUpdates();
    EXPECT_EQ(view->StubViewInfo()->calculations, before);
    EXPECT_TRUE(view->IsUpdating());
    view->UnlockUpdates();
    EXPECT_EQ(view->StubViewInfo()->calculations, before + 1);
    EXPECT_FALSE(grid->IsUpdateLocked());

    view->LockUpdates();
    view->LayoutChanged();
    view->ViewChanged();
    view->CancelUpdates();
    EXPECT_EQ(view->StubViewInfo()->calculations, before + 1);
    EXPECT_EQ(grid->PendingChangeCount(), 0);
    EXPECT_FALSE(view->IsUpdating());
}

TEST_F(GridViewTest, MouseAndKeyEventsLiveOnTheSite) {
    TStubView* view = NewTopView();
    int downs = 0;
    platform::TMouseEvent handler = [&](TObject*, platform::TMouseButton, platform::TShiftState, int, int) { ++downs; };
    view->SetOnMouseDown(handler);
    // Reading the handler from the site as well as from the view shows that both give the same
    // one.
    EXPECT_TRUE(view->Site()->OnMouseDown == handler);
    EXPECT_TRUE(view->OnMouseDown() == handler);
    view->SetOnMouseDown(handler);  // the same handler again
    EXPECT_TRUE(view->OnMouseDown() == handler);
    // The event is fired on the site directly. The handler was set twice but runs once, so a
    // repeated set does not chain it.
    view->Site()->OnMouseDown(view->Site(), platform::mbLeft, {}, 1, 1);
    EXPECT_EQ(downs, 1);
    platform::TKeyEvent key = [](TObject*, std::uint16_t&, platform::TShiftState) {};
    view->SetOnKeyDown(key);
    EXPECT_TRUE(view->Site()->OnKeyDown == key);
    view->SetDragMode(platform::dmAutomatic);
    EXPECT_EQ(view->Site()->DragMode(), platform::dmAutomatic);
}

TEST_F(GridViewTest, AHiddenCloneWaitsForApplyPendingSynchronization) {
    TcxGridLevel* top = nullptr;
    TStubView* master = NewTopView(&top);
    master->Rows()->SetRecordCount(2);
    TStubView* pattern = NewView();
    TcxGridLevel* detail = top->Add();
    detail->SetGridView(pattern);
    // One clone for each of the two master records. The names tell their roles only: the stub
    // master answers for all its details with one flag, so both clones turn visible or hidden
    // together.
    auto* hidden = static_cast<TStubView*>(detail->CreateLinkedView(detail->DetailRelation(), 0));
    auto* shown = static_cast<TStubView*>(detail->CreateLinkedView(detail->DetailRelation(), 1));
    master->detailsVisible = true;
    ASSERT_TRUE(shown->IsVisible());
    master->detailsVisible = false;
    ASSERT_FALSE(hidden->IsVisible());
    // The pattern's settings reach a clone unless it is hidden.
    pattern->SetSetting(5);
    // The clone keeps its initial 0 and only notes that an assignment is due; the 5 arrives when
    // ApplyPendingSynchronization runs.
    EXPECT_EQ(hidden->Setting(), 0);
    EXPECT_TRUE(hidden->IsSynchronizationAssignPending());
    hidden->ApplyPendingSynchronization();
    EXPECT_EQ(hidden->Setting(), 5);
    EXPECT_FALSE(hidden->IsSynchronizationAssignPending());
    // A setting made in a clone reaches the pattern and the other clones.
    master->detailsVisible = true;
    // This clone was hidden too when the pattern took 5, so it first collects that setting before
    // it makes one of its own.
    shown->ApplyPendingSynchronization();
    // The 9 goes from this clone to the pattern and on to the other clone, which takes it at once
    // because the flag makes it visible now.
    shown->SetSetting(9);
    EXPECT_EQ(pattern->Setting(), 9);
    EXPECT_EQ(hidden->Setting(), 9);
    // Without postponing, a hidden clone takes them at once.
    master->detailsVisible = false;
    pattern->OptionsBehavior()->SetPostponedSynchronization(false);
    // The option is itself one of the synchronized settings: it was changed on the pattern and is
    // read here from the clone.
    EXPECT_FALSE(hidden->OptionsBehavior()->PostponedSynchronization());
    pattern->SetSetting(11);
    EXPECT_EQ(hidden->Setting(), 11);
    // Synchronization off: the pattern keeps its settings to itself.
    pattern->SetSynchronization(false);
    pattern->SetSetting(12);
    // The pattern holds 12 by now, while the clone stays at the last value it was sent.
    EXPECT_EQ(hidden->Setting(), 11);
}

TEST_F(GridViewTest, StoredVersionIsOne) {
    TStubView* view = NewTopView();
    platform::TStringList properties;
    EXPECT_TRUE(view->GetStoredObjectProperties(&properties));
    ASSERT_EQ(properties.Count(), 1);
    EXPECT_EQ(properties[0], "Version");
    platform::Variant value;
    view->GetStoredPropertyValue("Version", value);
    EXPECT_EQ(value.ToInteger(), 1);
    // The stored value is handed back through StoredVersion as it came, here 3, although the view
    // itself writes 1.
    view->SetStoredPropertyValue("Version", platform::Variant(3));
    EXPECT_EQ(view->StoredVersion(), 3);
    // The component name serves as the stored name until a storing name is set, which then takes
    // precedence.
    view->SetName("ViewNameOst");
    EXPECT_EQ(view->GetStoredObjectName(), "ViewNameOst");
    view->SetStoringName("Stops");
    EXPECT_EQ(view->GetStoredObjectName(), "Stops");
}

TEST_F(GridViewTest, ADataChangeOfATopViewReachesTheGrid) {
    TStubView* view = NewTopView();
    // Both options are set before the handler is attached, so layout changes they cause are not
    // counted.
    grid->RootLevelOptions()->SetDetailTabsPosition(dtpTop);
    grid->RootLevelOptions()->SetTabsForEmptyDetails(false);
    int layouts = 0;
    // A null view marks a change of the grid as a whole; notices about a single view are left out
    // of the count.
    grid->OnLayoutChanged = [&](TcxCustomGrid*, TcxCustomGridView* v) {
        if (!v) ++layouts;
    };
    view->Rows()->SetRecordCount(4);
    // At least one is asked for, since a change of the record count may raise more than one
    // notice.
    EXPECT_GE(layouts, 1);
    layouts = 0;
    // Handing the view a plain layout notice must not reach the grid's layout, unlike the new
    // record count above.
    view->DataControllerChanged(data::TcxLayoutChangedInfo());
    EXPECT_EQ(layouts, 0);
}

TEST_F(GridViewTest, ListenerLinksTurnNullWhenTheViewGoes) {
    TStubView* view = NewTopView();
    TcxGridListenerLink* kept = view->AddListenerLink();
    TcxGridListenerLink* dropped = view->AddListenerLink();
    // A link deleted by its holder takes itself off the view's list, so the count falls from 2 to
    // 1.
    delete dropped;
    EXPECT_EQ(view->ListenerLinkCount(), 1);
    // The view clears the remaining link but does not free it. The holder can still ask it for the
    // view, and must delete it.
    TObject::Free(view);
    EXPECT_EQ(kept->LinkedView(), nullptr);
    delete kept;
}

TEST_F(GridViewTest, TheRegistryPutsDBKindsLast) {
    // Three empty classes, just so that each registration has a class of its own.
    struct TKindA : platform::Derive<TKindA, TObject> {};
    struct TKindB : platform::Derive<TKindB, TObject> {};
    struct TKindC : platform::Derive<TKindC, TObject> {};
    TcxGridRegisteredViews* registry = GridRegisteredViews();
    ASSERT_NE(registry, nullptr);
    registry->RegisterItem(TKindA::StaticClass(), "DB Banded Table");
    registry->RegisterItem(TKindB::StaticClass(), "Cards");
    registry->RegisterItem(TKindC::StaticClass(), "Layout");
    std::vector<std::string> order;
    for (int i = 0; i < registry->Count(); ++i) order.push_back(registry->DescriptionAt(i));
    // "DB Banded Table" was registered first here and still comes last, after the other kinds in
    // alphabetical order. "Banded Table" and "Table" were in the registry before this test.
    EXPECT_EQ(order, (std::vector<std::string>{"Banded Table", "Cards", "Layout", "Table", "DB Banded Table"}));
}

// A popup still open as its view goes is closed while the data controller
// it reads lives (the sanitizer build finds a read of freed memory).
TEST_F(GridViewTest, AViewFreedWithAnOpenPopupClosesItFirst) {
    TStubView* view = NewTopView();
    view->Rows()->SetRecordCount(6);
    // Starts at -1 so that a popup never closed differs from one that read zero rows.
    int rowsSeen = -1;
    view->StubController()->popup = std::make_unique<TStubPopup>(TStubPopup{view, &rowsSeen});
    TObject::Free(view);
    EXPECT_EQ(rowsSeen, 6);
    EXPECT_EQ(grid->ViewCount(), 0);
}

// A layout handler that frees views while a batch runs, one of them with a
// popup open.
TEST_F(GridViewTest, ViewsFreedInsideOnLayoutChangedMidBatch) {
    TStubView* keep = NewTopView();
    TStubView* a = NewTopView();
    TStubView* b = NewTopView();
    int rowsSeen = -1;
    b->StubController()->popup = std::make_unique<TStubPopup>(TStubPopup{b, &rowsSeen});
    // Each pointer is set to null before its view is freed, so a layout notice raised during the
    // freeing, or a later one, does not free the view again.
    grid->OnLayoutChanged = [&](TcxCustomGrid*, TcxCustomGridView*) {
        if (a) TObject::Free(std::exchange(a, nullptr));
        if (b) TObject::Free(std::exchange(b, nullptr));
    };
    // The lock on keep holds the batch open while changes of the grid and of all three views
    // gather. The last unlock runs them, and the handler frees a and b while changes noted for
    // them may still be waiting; those must not reach the freed views.
    keep->LockUpdates();
    grid->LayoutChanged();
    a->ViewChanged();
    b->ViewChanged(platform::TRect{0, 0, 5, 5});
    a->SizeChanged(true, true);
    keep->ViewChanged();
    keep->UnlockUpdates();
    EXPECT_EQ(a, nullptr);
    // The popup's view was given no records, so 0 instead of -1 shows that it was closed while the
    // data controller could still be read.
    EXPECT_EQ(rowsSeen, 0);
    EXPECT_EQ(grid->ViewCount(), 1);
}

}  // namespace
}  // namespace grid::testing
