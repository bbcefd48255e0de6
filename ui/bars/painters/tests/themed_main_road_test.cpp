// The program's bars under a theme: the XP look draws the menu bar, the
// toolbar and the open "Маршрут" menu through the drawing theme provider,
// on a picture a person looks at.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "platform/user/keys.h"
#include "platform/user/paint.h"
#include "platform/user/system.h"
#include "platform/user/theme.h"
#include "ui/bars/core/bar.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/items/item_links.h"
#include "ui/bars/menus/tests/menus_test_support.h"
#include "ui/bars/painters/xp_painter.h"
#include "ui/bars/windows/toolbar_control.h"
#include "ui/foundation/painters/tests/drawing_theme_provider.h"
#include "ui/foundation/theme/theme_binding.h"
#include "ui/foundation/theme/theme_manager.h"

namespace bars::testing {
namespace {

class ThemedMainRoadTest : public MenusTest {
protected:
    void SetUp() override {
        MenusTest::SetUp();
        provider.openable = {"ToolBar", "Rebar", "Window", "Edit", "ComboBox", "Progress", "Status", "Spin"};
        // Separators as thin as a theme's, not the provider's 13-pixel boxes.
        const int separator = 5, separatorVert = 6;
        provider.sizes[{"ToolBar", separator, 1, platform::TS_MIN}] = platform::SIZE{6, 6};
        provider.sizes[{"ToolBar", separatorVert, 1, platform::TS_TRUE}] = platform::SIZE{6, 6};
        platform::SetOptionalFunctionPresent("uxtheme", true);
        platform::InstallThemeProvider(&provider);
        foundation::FinalizeThemeManager();
        foundation::BindThemeLibrary();
        foundation::InitThemeManager();
        // The manager takes its painter again for the theme now present.
        manager->SetStyle(bmsEnhanced);
        manager->SetStyle(bmsXP);
        Pump();
    }
    // The theme manager's window goes while the window system still runs.
    void TearDown() override {
        foundation::FinalizeThemeManager();
        foundation::UnbindThemeLibrary();
        platform::InstallThemeProvider(nullptr);
        platform::SetOptionalFunctionPresent("uxtheme", false);
        MenusTest::TearDown();
        TdxBarXPPainter::MeasureThemeMetrics();
    }
    std::set<std::tuple<std::string, int, int>> Drawn() {
        std::set<std::tuple<std::string, int, int>> drawn;
        for (const auto& d : provider.draws) drawn.insert({d.classList, d.part, d.state});
        return drawn;
    }

    foundation::testing::DrawingThemeProvider provider;
};

TEST_F(ThemedMainRoadTest, TheMenuBarToolbarAndRouteMenuDrawThroughTheTheme) {
    ASSERT_EQ(manager->RealStyle(), brsXP);
    for (TdxBar* bar : {menuBar, toolBar})
        platform::RedrawWindow(WindowOf(bar)->WindowHandle(), nullptr, platform::RDW_FRAME | platform::RDW_INVALIDATE);
    Pump();
    const auto bars = Drawn();
    EXPECT_TRUE(bars.count({"Rebar", 1, 1})) << "the grips";
    EXPECT_TRUE(bars.count({"ToolBar", 5, 1})) << "the toolbar's group separators";
    provider.draws.clear();
    ClickOn(menuBar->ItemLinks()->ShownLink(0));
    ASSERT_EQ(OpenMenus(), std::vector<std::string>{"&Маршрут"});
    EXPECT_TRUE(Drawn().count({"ToolBar", 6, 1})) << "the group line above \"Выход\"";
    SaveScreen("xp_main_road_menu.png");
    Key(platform::VK_ESCAPE);
    EXPECT_TRUE(OpenMenus().empty());
}

}  // namespace
}  // namespace bars::testing
