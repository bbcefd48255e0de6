// Details sites: which levels get tabs, the sizes of an empty site, tab
// captions and their "&", a level that goes, the tab hit test, and the
// grid's own site with one top level.
#include <gtest/gtest.h>

#include "ui/foundation/lookandfeel/look_and_feel.h"
#include "ui/grid/core/grid_level.h"
#include "ui/grid/view/details_site.h"
#include "ui/grid/view/tests/view_test_support.h"

namespace grid::testing {
namespace {

using platform::TRect;

class DetailsSiteTest : public ViewTest {
protected:
    // Three top levels with captions, the first with rows.
    void MakeThreeLevels(TcxGrid* target = nullptr) {
        if (!target) target = grid;
        const char* const captions[] = {"Остановки", "Тарифы", "Багаж"};
        for (int i = 0; i < 3; ++i) {
            views[i] = NewCellsView(target);
            views[i]->Level()->SetCaption(captions[i]);
        }
        // Only the first level has data; the other two count as empty details, which the tests of
        // tabs for empty details rely on.
        views[0]->Rows()->SetRecordCount(3);
    }
    std::vector<std::string> TabCaptions(TcxCustomGrid* target) {
        std::vector<std::string> captions;
        TcxGridTopDetailsSiteViewInfo* site = target->GridLayout()->DetailsSiteViewInfo();
        // A site that shows no strip has no tabs object at all, which gives an empty list here.
        if (!site->TabsViewInfo()) return captions;
        TcxCustomGridDetailsSiteTabsViewInfo* tabs = site->TabsViewInfo();
        for (int i = 0; i < tabs->TabCount(); ++i) captions.push_back(tabs->TabCaption(i));
        return captions;
    }
    // Filled by MakeThreeLevels; a second call overwrites the views of the first.
    TTestView* views[3] = {};
};

TEST_F(DetailsSiteTest, TheGridsOneTopLevelShowsNoTabStrip) {
    TTestView* view = NewCellsView();
    TcxGridTopDetailsSiteViewInfo* site = grid->GridLayout()->DetailsSiteViewInfo();
    ASSERT_NE(site, nullptr);
    EXPECT_EQ(site->TabsViewInfo(), nullptr);
    // Without a strip nothing is taken off the client area, so the view's site fills it
    // completely.
    EXPECT_EQ(view->Site()->BoundsRect(), grid->GetClientBounds());
    EXPECT_EQ(site->Bounds(), grid->GetClientBounds());
}

TEST_F(DetailsSiteTest, EmptyDetailsGetATabOnlyWhenAsked) {
    grid->RootLevelOptions()->SetDetailTabsPosition(dtpTop);
    grid->RootLevelOptions()->SetTabsForEmptyDetails(false);
    MakeThreeLevels();
    // The third level has no rows, so only being active can earn it a tab. The second is neither
    // active nor filled and is the one left out.
    grid->SetActiveLevel(views[2]->Level());
    // The active level always has its tab; of the others only one with data.
    EXPECT_EQ(TabCaptions(grid), (std::vector<std::string>{"Остановки", "Багаж"}));
    grid->RootLevelOptions()->SetTabsForEmptyDetails(true);
    // Changing the option is enough to bring the missing tab back, in its place between the
    // others.
    EXPECT_EQ(TabCaptions(grid), (std::vector<std::string>{"Остановки", "Тарифы", "Багаж"}));
    // The view sits under the tabs.
    TcxGridTopDetailsSiteViewInfo* site = grid->GridLayout()->DetailsSiteViewInfo();
    const int tabsHeight = site->TabsViewInfo()->Height();
    EXPECT_GT(tabsHeight, 10);
    EXPECT_EQ(views[2]->Site()->Top(), grid->GetClientBounds().Top + tabsHeight);
    // Only the active level's view has its site placed in the grid; an inactive one has no parent.
    EXPECT_EQ(views[0]->Site()->Parent(), nullptr);
}

TEST_F(DetailsSiteTest, TabsOnTheLeftTakeTheirWidthFromTheSite) {
    grid->RootLevelOptions()->SetDetailTabsPosition(dtpLeft);
    MakeThreeLevels();
    TcxGridTopDetailsSiteViewInfo* site = grid->GridLayout()->DetailsSiteViewInfo();
    ASSERT_NE(site->TabsViewInfo(), nullptr);
    EXPECT_TRUE(site->TabsViewInfo()->IsVertical());
    const int width = site->TabsViewInfo()->Width();
    EXPECT_GT(width, 10);
    // The strip's width comes off the left of the site's client area, and the view begins exactly
    // where that area does.
    EXPECT_EQ(site->ClientBounds().Left, site->Bounds().Left + width);
    EXPECT_EQ(views[0]->Site()->Left(), grid->GetClientBounds().Left + width);
}

// A site without a view is 100 high and as wide as it may be.
class TEmptySite : public platform::Derive<TEmptySite, TcxCustomGridDetailsSiteViewInfo> {
public:
    using Derive::Derive;
    platform::TWinControl* GetSiteControl() override { return control; }
    // No canvas: with no view and no tabs, the site has to work out its size without measuring
    // text.
    foundation::TcxCanvas* GetCanvas() override { return nullptr; }
    TcxCustomGridDesignController* GetDesignController() override { return nullptr; }
    TcxCustomGridRecord* GetMasterRecord() override { return nullptr; }
    // Well above the 100 an empty site takes, so the height in the test cannot come from this
    // limit, whereas the width does come from the 260 below.
    int GetMaxHeight() override { return 500; }
    int GetMaxWidth() override { return 260; }
    TcxCustomGridView* FindActiveGridView() override { return nullptr; }
    TcxGridLevel* GetActiveLevel() override { return nullptr; }
    void InitTabHitTest(TcxCustomGridHitTest*) override {}
    TcxGridLevelTabsLook GetLevelTabsLook() override { return {}; }
    void ChangeActiveLevel(TcxGridLevel*, bool) override {}
    bool LevelHasData(TcxGridLevel*) override { return false; }
    // Set by the test before Initialize, since GetSiteControl returns it as it is.
    platform::TWinControl* control = nullptr;
};

TEST_F(DetailsSiteTest, AnEmptySiteIsAHundredHighAndAsWideAsItMayBe) {
    TcxGridLevel* level = grid->AddLevel();
    // A frame would add to the size; without one the bounds are exactly the site's own.
    level->Options()->SetDetailFrameWidth(0);
    TEmptySite site(level);
    site.control = grid;
    site.Initialize();
    site.Calculate(3, 4);
    // From 3, 4 the site runs 260 across to 263 and 100 down to 104. That is less than the 500
    // allowed, so it is fully visible.
    EXPECT_EQ(site.Bounds(), (TRect{3, 4, 263, 104}));
    EXPECT_TRUE(site.FullyVisible());
    EXPECT_EQ(site.NormalHeight(), 100);
}

TEST_F(DetailsSiteTest, AmpersandsInCaptions) {
    struct Case {
        bool global, control;
        const char* expected;
    };
    // With the global setting off, the "&" is doubled whatever the control says, so it shows as a
    // plain character. With it on, the control decides: the "&" is dropped if it shows no
    // accelerators and kept as an accelerator mark if it does.
    for (const Case& c : {Case{false, true, "A&&B"}, Case{false, false, "A&&B"}, Case{true, false, "AB"},
                          Case{true, true, "A&B"}}) {
        SetGridTabsShowAccelerators(c.global);
        EXPECT_EQ(TabCaptionOf("A&B", c.control), c.expected) << c.global << c.control;
    }
    // The setting is global and outlives this test, so it is left on; the grid's own tabs below
    // need it on as well.
    SetGridTabsShowAccelerators(true);
    // A pair already stands for a literal "&", so it is kept where a single one would be dropped.
    EXPECT_EQ(TabCaptionOf("Тариф && багаж", false), "Тариф && багаж");
    // The grid's own tabs show accelerators.
    grid->RootLevelOptions()->SetDetailTabsPosition(dtpTop);
    MakeThreeLevels();
    views[1]->Level()->SetCaption("&Тарифы");
    EXPECT_EQ(TabCaptions(grid)[1], "&Тарифы");
}

TEST_F(DetailsSiteTest, ALevelThatGoesTakesOnlyItsTab) {
    grid->RootLevelOptions()->SetDetailTabsPosition(dtpTop);
    MakeThreeLevels();
    TcxCustomGridDetailsSiteTabsViewInfo* tabs = grid->GridLayout()->DetailsSiteViewInfo()->TabsViewInfo();
    ASSERT_EQ(tabs->TabCount(), 3);
    TcxGridLevel* middle = views[1]->Level();
    // The lock holds back a new layout, so the count below shows that the freed level itself took
    // its tab out of the existing strip. It also keeps the tabs pointer usable between the two
    // calls.
    grid->BeginUpdate();
    platform::TObject::Free(middle);
    ASSERT_EQ(tabs->TabCount(), 2);
    EXPECT_EQ(tabs->TabLevel(0), views[0]->Level());
    // The last tab moves up from index 2 to 1, still with its own level.
    EXPECT_EQ(tabs->TabLevel(1), views[2]->Level());
    grid->EndUpdate();
}

TEST_F(DetailsSiteTest, ATabAnswersHitCode50WithItsLevel) {
    grid->RootLevelOptions()->SetDetailTabsPosition(dtpTop);
    MakeThreeLevels();
    TcxCustomGridDetailsSiteTabsViewInfo* tabs = grid->GridLayout()->DetailsSiteViewInfo()->TabsViewInfo();
    const TRect r = tabs->TabBounds(2);
    // The middle of the tab, clear of its edges: a tab from 100 to 160 is hit at 130.
    const platform::TPoint p{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
    // The cast checks the class of the hit test as well as its presence; only this class carries
    // the level read below.
    auto* hitTest = dynamic_cast<TcxGridDetailsSiteTabHitTest*>(grid->GridLayout()->GetHitTest(p.X, p.Y));
    ASSERT_NE(hitTest, nullptr);
    EXPECT_EQ(hitTest->HitTestCode(), 50);
    EXPECT_EQ(hitTest->Level, views[2]->Level());
    // A drag held over a tab has something to open, so the controller offers drag-open information
    // for the same point.
    EXPECT_NE(grid->GridController()->GetDragOpenInfo(p.X, p.Y), nullptr);
    // Below the tabs the active view answers.
    const TRect client = grid->GridLayout()->DetailsSiteViewInfo()->ClientBounds();
    EXPECT_EQ(grid->GridLayout()->GetHitTest(client.Left + 5, client.Top + 5)->HitTestCode(), 99);
    // Choosing a tab makes its level active.
    tabs->SelectTab(1);
    EXPECT_EQ(grid->ActiveLevel(), views[1]->Level());
}

// Three level tabs on top and on the left, in each look.
TEST_F(DetailsSiteTest, SheetOfLevelTabs) {
    form->SetClientSize(760, 420);
    grid->SetVisible(false);
    constexpr foundation::TcxLookAndFeelKind looks[] = {foundation::lfStandard, foundation::lfFlat,
                                                        foundation::lfUltraFlat, foundation::lfOffice11};
    for (int i = 0; i < 8; ++i) {
        auto* target = new TcxGrid(form);
        target->SetParent(form);
        // Four columns and two rows: grid 5 is in column 1, row 1, at 194, 212. The lower row ends
        // at 412, inside the form's 420.
        target->SetBounds(5 + (i % 4) * 189, 5 + (i / 4) * 207, 184, 200);
        target->LookAndFeel()->SetNativeStyle(false);
        target->LookAndFeel()->SetKind(looks[i % 4]);
        // Each column has one look; the upper row has its tabs on top, the lower row on the left.
        target->RootLevelOptions()->SetDetailTabsPosition(i < 4 ? dtpTop : dtpLeft);
        MakeThreeLevels(target);
    }
    Pump();
    ASSERT_TRUE(screen->SaveWindowScreenshot(form->Handle(), OutputPath("grid_level_tabs.png")));
}

}  // namespace
}  // namespace grid::testing
