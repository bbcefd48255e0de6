// Bars: the main form's two bars after loading, and the rules of docking,
// rows, visibility, the main menu bar, captions, fonts, reset and deletion.
#include <gtest/gtest.h>

#include <climits>

#include "platform/forms/graphics_objects.h"
#include "platform/rtl/component.h"
#include "platform/rtl/inifiles.h"
#include "ui/bars/core/bar.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/core/tests/bars_test_support.h"
#include "ui/bars/core/tests/recording_bar_seams.h"

namespace bars::testing {
namespace {

// Drives a bar manager and its bars on a form, checking what they report and which calls reach the
// seams. SetUp puts this fixture's own seams in place of the base fixture's recorder, then makes
// the form. A test either calls LoadMainForm, for bars made while the form loads, or starts from
// an empty manager with NewManager. The manager belongs to the form, so freeing the form in
// TearDown ends it too, and the seams stay installed until that is done.
class BarTest : public BarsTest {
protected:
    void SetUp() override {
        BarsTest::SetUp();
        // Comes after the base SetUp, which installs its own recorder; in the other order the
        // calls would land there and seams.calls would stay empty.
        SetBarSeams(&seams);
        form = MakeForm();
    }
    void TearDown() override {
        // The form goes while the seams are still installed, so calls made as its manager and bars
        // are torn down still reach this fixture's object.
        platform::TObject::Free(form);
        SetBarSeams(nullptr);
        BarsTest::TearDown();
    }

    // The main form's manager with "Menu" (row 0) and "Bar" (row 1), both
    // docked at the top, built as the form stream builds them.
    void LoadMainForm() {
        // The bracket lasts until the method returns, so both bars are added and set up while the
        // form counts as loading. The tests look at them only after it has closed; a bar added
        // later counts as the user's own.
        platform::TLoadingBracket loading(form);
        manager = new TdxBarManager(form);
        manager->SetName("BarManager");
        manager->SetStyle(bmsXP);
        manager->SetCanCustomize(false);
        // The handler refuses each docking it is asked about, yet the bars are expected at the top
        // after loading, so the sides set below must not depend on its answer.
        manager->OnDocking = [](TdxBar*, TdxBarDockingStyle, TdxDockControl*, bool& canDock) { canDock = false; };
        menu = manager->Bars()->Add();
        menu->SetCaption("Menu");
        menu->SetDockingStyle(dsTop);
        menu->SetRow(0);
        menu->SetIsMainMenu(true);
        menu->SetVisible(true);
        bar = manager->Bars()->Add();
        bar->SetCaption("Bar");
        bar->SetDockingStyle(dsTop);
        bar->SetRow(1);
        bar->SetVisible(true);
    }

    // Does not store the manager: the caller keeps the pointer. There is no loading bracket here,
    // unlike in LoadMainForm.
    TdxBarManager* NewManager() { return new TdxBarManager(form); }

    RecordingBarSeams seams;
    platform::TForm* form = nullptr;
    TdxBarManager* manager = nullptr;
    TdxBar* menu = nullptr;
    TdxBar* bar = nullptr;
};

TEST_F(BarTest, MainFormBarsAreDockedAtTheTopAfterLoading) {
    LoadMainForm();
    for (TdxBar* each : {menu, bar}) {
        SCOPED_TRACE(each->Caption());
        EXPECT_EQ(each->DockingStyle(), dsTop);
        EXPECT_TRUE(each->Visible());
        EXPECT_TRUE(each->Predefined());
        EXPECT_EQ(each->RealDockControl(), manager->Bars()->AutomaticDockSite(dsTop));
        EXPECT_NE(each->Control(), nullptr);
    }
    EXPECT_EQ(menu->Row(), 0);
    EXPECT_EQ(bar->Row(), 1);
    EXPECT_EQ(manager->MainMenuBar(), menu);
    // LoadMainForm sets neither WholeRow nor MultiLine; both come with SetIsMainMenu(true).
    EXPECT_TRUE(menu->WholeRow());
    EXPECT_TRUE(menu->MultiLine());
    EXPECT_FALSE(bar->IsMainMenu());
    // The main menu bar can be neither closed nor deleted by the user.
    EXPECT_FALSE(menu->CanClose());
    EXPECT_FALSE(menu->CanDelete());
    EXPECT_TRUE(menu->CanReset());
    // The layout the form made is kept in memory for resets; nothing is
    // stored anywhere else.
    ASSERT_NE(manager->SavedLayout(), nullptr);
    // Bars are stored by their index in the manager: "Menu" was added first and has the section
    // ending in Bar0, "Bar" has index 1.
    EXPECT_EQ(manager->BarIndexInSavedState("Bar"), 1);
    EXPECT_EQ(manager->SavedLayout()->ReadInteger(manager->LayoutPrefix() + "Bar0", "DockingStyle", -1), dsTop);
}

// A new bar takes the manager's name, "Bar" and the lowest free number. With Bar1 and Bar2
// present, freeing the first makes 1 free again, so the next bar is Bar1 and not Bar3.
TEST_F(BarTest, NewBarsAreNamedAfterTheManager) {
    manager = NewManager();
    manager->SetName("BarManager1");
    TdxBar* first = manager->Bars()->Add();
    TdxBar* second = manager->Bars()->Add();
    EXPECT_EQ(first->Name(), "BarManager1Bar1");
    EXPECT_EQ(second->Name(), "BarManager1Bar2");
    platform::TObject::Free(first);
    EXPECT_EQ(manager->Bars()->Add()->Name(), "BarManager1Bar1");
}

// At most one bar is the main menu. Giving the role to b takes it from a, together with the
// WholeRow and MultiLine that came with it.
TEST_F(BarTest, TheMainMenuMovesFromBarToBar) {
    manager = NewManager();
    TdxBar* a = manager->Bars()->Add();
    TdxBar* b = manager->Bars()->Add();
    a->SetIsMainMenu(true);
    b->SetIsMainMenu(true);
    EXPECT_FALSE(a->IsMainMenu());
    EXPECT_FALSE(a->WholeRow());
    EXPECT_FALSE(a->MultiLine());
    EXPECT_TRUE(b->IsMainMenu());
    EXPECT_TRUE(b->WholeRow());
    EXPECT_TRUE(b->MultiLine());
    EXPECT_EQ(manager->MainMenuBar(), b);
    b->SetMultiLine(false);
    EXPECT_TRUE(b->MultiLine()) << "the main menu bar keeps MultiLine";
    // Giving up the role does not hand it back to the bar that had it before; the manager is left
    // with none.
    b->SetIsMainMenu(false);
    EXPECT_EQ(manager->MainMenuBar(), nullptr);
    // The earlier bar is replaced by a fresh one so that the bar freed next is the main menu at
    // that moment. The manager must drop its pointer then, or MainMenuBar would return a freed
    // object.
    platform::TObject::Free(a);
    a = manager->Bars()->Add();
    a->SetIsMainMenu(true);
    platform::TObject::Free(a);
    EXPECT_EQ(manager->MainMenuBar(), nullptr) << "a freed main menu bar is forgotten";
}

TEST_F(BarTest, ACaptionOfAnotherBarIsRefused) {
    manager = NewManager();
    TdxBar* a = manager->Bars()->Add();
    TdxBar* b = manager->Bars()->Add();
    a->SetCaption("Маршрут");
    b->SetCaption("Окно");
    // A caption already taken is refused silently: no exception, and b keeps the one it had.
    b->SetCaption("Маршрут");
    EXPECT_EQ(b->Caption(), "Окно");
    // No other bar holds this text, so nothing clashes; a change of letter case alone must still
    // be taken as a new caption.
    a->SetCaption("маршрут");
    EXPECT_EQ(a->Caption(), "маршрут") << "captions compare exactly";
}

TEST_F(BarTest, ChangingTheSideHidesAndShowsTheWindowOnceAndTellsOnce) {
    manager = NewManager();
    int changes = 0;
    manager->OnBarDockingStyleChange = [&](TdxBarManager*, TdxBar*) { ++changes; };
    TdxBar* b = manager->Bars()->Add();
    b->SetDockingStyle(dsTop);
    b->SetVisible(true);
    // Docking at the top and showing the bar have already made calls and perhaps notices. Both
    // records are emptied so that the counts below cover the move from top to left alone.
    changes = 0;
    seams.calls.clear();
    b->SetDockingStyle(dsLeft);
    EXPECT_EQ(seams.Count("Hide"), 1);
    EXPECT_EQ(seams.Count("Show"), 1);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(b->RealDockControl(), manager->Bars()->AutomaticDockSite(dsLeft));
    EXPECT_EQ(seams.WindowOf(b->Control())->style, dsLeft);
}

TEST_F(BarTest, ADockControlTakenAwayReturnsTheBarToTheAutomaticSiteOfItsSide) {
    manager = NewManager();
    TdxDockControl* panelSite = seams.MakeDockControl(manager, dsBottom);
    TdxBar* b = manager->Bars()->Add();
    b->SetVisible(true);
    // The bar takes its side from the dock control: dsBottom is never set on it directly.
    b->SetDockControl(panelSite);
    EXPECT_EQ(b->DockingStyle(), dsBottom);
    EXPECT_EQ(b->RealDockControl(), panelSite);
    // Only the dock control is dropped; the side it brought stays, and that side picks the
    // automatic site.
    b->SetDockControl(nullptr);
    EXPECT_EQ(b->DockingStyle(), dsBottom);
    EXPECT_EQ(b->RealDockControl(), manager->Bars()->AutomaticDockSite(dsBottom));
    EXPECT_EQ(seams.WindowOf(b->Control())->site, manager->Bars()->AutomaticDockSite(dsBottom));

    TdxBarManager* other = nullptr;
    platform::TForm* otherForm = MakeForm();
    other = new TdxBarManager(otherForm);
    b->SetDockControl(seams.MakeDockControl(other, dsLeft));
    EXPECT_EQ(b->DockControl(), nullptr) << "a dock control of another manager is ignored";
    platform::TObject::Free(otherForm);
}

// Rows count from 0, so with two rows the first new one is 2. Outside a lock, asking for 5 gives
// row 2 and three rows; inside a lock rows 2 to 5 are all made, six in total. A negative row
// becomes 0. For INT_MAX inside a lock the limit is 2 rows plus 3 bars, giving row 5 and again six
// rows.
TEST_F(BarTest, ARowBeyondTheLastIsMadeOnceOutsideALockAndInFullInsideOne) {
    struct Case {
        bool locked;
        int row;
        int expectedRow;
        int expectedRows;
    };
    // Two rows exist; the manager has three bars.
    const Case cases[] = {
        {false, 5, 2, 3},
        {true, 5, 5, 6},
        {false, 1, 1, 2},
        {false, -3, 0, 2},
        // A huge row makes no more than the site's rows plus the bars.
        {true, INT_MAX, 5, 6},
        {false, INT_MAX, 2, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "row " << c.row << (c.locked ? " locked" : ""));
        TdxBarManager* m = NewManager();
        TdxBar* first = m->Bars()->Add();
        TdxBar* second = m->Bars()->Add();
        TdxBar* third = m->Bars()->Add();
        for (TdxBar* each : {first, second, third}) each->SetDockingStyle(dsTop);
        first->SetRow(0);
        second->SetRow(1);
        TdxDockControl* top = m->Bars()->AutomaticDockSite(dsTop);
        // Three bars in two rows: the third shares a row, so moving it away empties none and the
        // expected totals only grow.
        ASSERT_EQ(seams.RowCount(top), 2);
        if (c.locked) m->BeginUpdate();
        third->SetRow(c.row);
        // The lock ends before the checks, so the empty rows made inside it must outlast it.
        if (c.locked) m->EndUpdate();
        EXPECT_EQ(third->Row(), c.expectedRow);
        EXPECT_EQ(seams.RowCount(top), c.expectedRows);
        // Each case needs a site with exactly two rows, so the manager goes with its sites before
        // the next one is made.
        platform::TObject::Free(m);
    }
}

TEST_F(BarTest, ABarHiddenAndShownAgainReturnsWhereItsWindowWas) {
    manager = NewManager();
    TdxBar* b = manager->Bars()->Add();
    b->SetDockingStyle(dsTop);
    b->SetVisible(true);
    // The place the seams report as saved; the bar must come back to this point.
    seams.savedPosition = {120, 3};
    seams.calls.clear();
    b->SetVisible(false);
    ASSERT_EQ(seams.calls.front(), "Save") << "the window stores its place before it goes";
    EXPECT_EQ(b->Control(), nullptr);
    // Drops the docking from the first showing, so that the single entry expected below belongs to
    // the second.
    seams.dockedAt.clear();
    b->SetVisible(true);
    ASSERT_EQ(seams.dockedAt.size(), 1u);
    EXPECT_EQ(seams.dockedAt[0], (platform::POINT{120, 3}));
}

TEST_F(BarTest, VisibilityIsTold) {
    manager = NewManager();
    std::vector<bool> told;
    // Reads the bar's state inside the event, so the new value must already be set when the event
    // fires.
    manager->OnBarVisibleChange = [&](TdxBarManager*, TdxBar* changed) { told.push_back(changed->Visible()); };
    TdxBar* b = manager->Bars()->Add();
    b->SetVisible(true);
    // Repeats the current state and must tell nothing: three calls, two notices.
    b->SetVisible(true);
    b->SetVisible(false);
    EXPECT_EQ(told, (std::vector<bool>{true, false}));
}

TEST_F(BarTest, OnlyFormBarsResetAndOnlyUserBarsAreDeleted) {
    LoadMainForm();
    // Added after the loading bracket has closed, which makes it a user bar: it has no form layout
    // to go back to, but it can be deleted.
    TdxBar* user = manager->Bars()->Add();
    user->SetCaption("Custom 1");
    EXPECT_FALSE(user->CanReset());
    EXPECT_TRUE(user->CanDelete());
    EXPECT_TRUE(bar->CanReset());
    EXPECT_FALSE(bar->CanDelete()) << "a bar of the form stays";
    bar->SetAllowReset(false);
    EXPECT_FALSE(bar->CanReset());
    user->SetAllowClose(false);
    EXPECT_FALSE(user->CanDelete()) << "a user bar that cannot close cannot go either";
    user->SetAllowClose(true);
    user->Delete();
    EXPECT_EQ(manager->Bars()->Count(), 2);
}

TEST_F(BarTest, BarsFollowTheManagerFontUntilGivenTheirOwn) {
    manager = NewManager();
    TdxBar* b = manager->Bars()->Add();
    EXPECT_FALSE(b->UseOwnFont());
    EXPECT_EQ(b->Font()->Name(), manager->Font()->Name());
    platform::TFont own;
    own.SetName("Courier New");
    own.SetHeight(-20);
    // Giving a font is enough to turn UseOwnFont on; no separate call is needed.
    b->SetFont(&own);
    EXPECT_TRUE(b->UseOwnFont());
    EXPECT_EQ(b->EditFont()->Name(), "Courier New");
    // Repeats what a change of the manager's font sets off; a bar with its own font must not pick
    // up the manager's.
    b->ManagerFontChanged();
    EXPECT_EQ(b->Font()->Name(), "Courier New");
    b->SetUseOwnFont(false);
    EXPECT_EQ(b->Font()->Name(), manager->Font()->Name());
    EXPECT_FALSE(b->UseOwnFont());
}

TEST_F(BarTest, AssignCopiesTheDefinition) {
    manager = NewManager();
    TdxBar* source = manager->Bars()->Add();
    source->SetCaption("Source");
    source->SetDockingStyle(dsBottom);
    source->SetFloatLeft(40);
    source->SetWholeRow(true);
    source->SetBorderStyle(bbsNone);
    TdxBar* target = manager->Bars()->Add();
    target->Assign(source);
    // Two bars of one manager cannot share a caption, so the target keeps its empty one while the
    // rest is copied.
    EXPECT_EQ(target->Caption(), "") << "the caption is another bar's";
    EXPECT_EQ(target->DockingStyle(), dsBottom);
    EXPECT_EQ(target->FloatLeft(), 40);
    // Side, whole row and border were never set on the target itself, so this answer rests on the
    // copied values.
    EXPECT_TRUE(target->IsBottomFullRowBar());
}

TEST_F(BarTest, BarsWaitingForADockControlWindowReturnWithIt) {
    manager = NewManager();
    TdxDockControl* panelSite = seams.MakeDockControl(manager, dsTop);
    TdxBar* onPanel = manager->Bars()->Add();
    TdxBar* onForm = manager->Bars()->Add();
    onPanel->SetDockControl(panelSite);
    onForm->SetDockingStyle(dsTop);
    // The panel's window goes: the bars on it wait, hidden.
    seams.SiteOf(panelSite).hasWindow = false;
    // The list is opened before bars are added to it. Both bars go in, but only onPanel is tied to
    // a dock control.
    manager->BeginRestoreList();
    for (TdxBar* each : {onPanel, onForm}) manager->AddToRestoreList(each);
    platform::TMemIniFile layout("");
    // Index 0 writes the section L.Bar0. The read below falls back to false, so a missing entry
    // fails the check too.
    onPanel->WriteLayout(layout, "L.", false, 0);
    EXPECT_TRUE(layout.ReadBool("L.Bar0", "Visible", false)) << "a waiting bar is stored as shown";
    // Brings back only the bars waiting for this dock control and takes them off the list; the
    // null call further down brings back the bar that waits for none.
    manager->ShowWaitingBars(panelSite);
    EXPECT_TRUE(onPanel->Visible());
    EXPECT_FALSE(onForm->Visible()) << "it waits for no panel";
    EXPECT_EQ(manager->RestoreListIndex(onPanel), -1);
    manager->ShowWaitingBars(nullptr);
    EXPECT_TRUE(onForm->Visible());
    EXPECT_EQ(manager->BarRestoringCount(), 0);
}

}  // namespace
}  // namespace bars::testing
