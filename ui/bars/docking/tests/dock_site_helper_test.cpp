// A real dock site's accessibility helper: its bar windows row after row,
// its state and place.
#include <gtest/gtest.h>

#include <string>

#include "platform/forms/form.h"
#include "platform/user/window.h"
#include "ui/bars/access/bar_accessibility_helper.h"
#include "ui/bars/core/bar.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/docking/dock_control.h"
#include "ui/bars/docking/tests/real_sites_test_support.h"
#include "ui/bars/windows/dock_rows.h"
#include "ui/bars/windows/toolbar_control.h"

namespace bars::testing {
namespace {

using platform::TRect;

using DockSiteHelperTest = RealSitesTest;

// The site's helper lists its bar windows row after row.
TEST_F(DockSiteHelperTest, TheSitesHelperListsTheBarsOfItsRowsInOrder) {
    for (int i = 0; i < 5; ++i) {
        TdxBar* bar = AddBar("Панель " + std::to_string(i), dsTop, i < 2 ? 0 : 1);
        AddButton(bar, "Кнопка", i);
        bar->SetOneOnRow(false);
        bar->SetVisible(true);
    }
    form->SetClientWidth(600);
    Pump();
    TdxDockControl* top = SiteOf(dsTop);
    ASSERT_EQ(top->RowCount(), 2);
    ASSERT_EQ(top->Rows(0)->BarCount(), 2);
    ASSERT_EQ(top->Rows(1)->BarCount(), 3);
    TdxBarAccessibilityHelper* site = top->AccessibilityHelper();
    ASSERT_NE(site, nullptr);
    EXPECT_EQ(top->AccessibilityHelper(), site);
    EXPECT_EQ(site->BarManager(), manager);
    EXPECT_EQ(site->Children(), 5);
    EXPECT_EQ(site->State(), StateNormal);
    TdxBarAccessibilityHelper* second = top->Rows(1)->Bars(1)->Control()->AccessibilityHelper();
    EXPECT_EQ(site->BarChild(3), second);
    EXPECT_EQ(site->IndexOf(second), 3);
    EXPECT_EQ(second->BarParent(), site);
    EXPECT_EQ(site->BarChild(5), nullptr);
    EXPECT_EQ(site->BarChild(-1), nullptr);
    // A hidden site is invisible and has no place.
    top->SetVisible(false);
    Pump();
    EXPECT_EQ(site->State(), StateInvisible);
    const TRect hidden = site->Bounds();
    EXPECT_TRUE(platform::IsRectEmpty(&hidden));
}

}  // namespace
}  // namespace bars::testing
