// The bars' hint on the main form's toolbar: the first after the show
// delay, the next at once while one is up, the pause again once the hint
// has been hidden for 400 ms; the short part and the shortcut in the hint,
// the long part left for the status line.
#include <gtest/gtest.h>

#include <string>

#include "platform/forms/application.h"
#include "platform/user/window.h"
#include "ui/bars/core/bar.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/hints/hint_view_info.h"
#include "ui/bars/hints/hint_window.h"
#include "ui/bars/hooks/bar_hooks.h"
#include "ui/bars/items/bar_item.h"
#include "ui/bars/items/item_links.h"
#include "ui/bars/manager/tests/manager_test_support.h"
#include "ui/bars/windows/bar_control.h"

namespace bars::testing {
namespace {

class HintsTest : public ManagerRoadTest {
protected:
    // The text the hint window shows, "" while it is hidden.
    std::string ShownHint() {
        TdxBarHintWindow* window = SharedHintWindow();
        if (!window || !window->HandleAllocated() || !platform::IsWindowVisible(window->WindowHandle())) return "";
        auto* layout = dynamic_cast<TdxBarHintViewInfo*>(window->ViewInfo());
        return layout ? layout->Text() : std::string("?");
    }
    void HoverButton(int index) {
        TCustomdxBarControl* window = RealBarControl(toolBar->Control());
        const platform::TPoint at = Centre(window, toolBar->ItemLinks()->ShownLink(index));
        screen->MoveMouse(at.X, at.Y);
        Pump();
    }
    void LeaveBars() {
        screen->MoveMouse(300, 300);
        Pump();
    }
};

TEST_F(HintsTest, TheFirstHintWaitsTheNextComesAtOnceAndAfterAPauseTheWaitIsBack) {
    HoverButton(0);
    Run(990);
    EXPECT_EQ(ShownHint(), "");
    Run(20);
    EXPECT_EQ(ShownHint(), "Новый (Ctrl+N)");
    // Hovering on: at once, the short part with the shortcut.
    HoverButton(1);
    EXPECT_EQ(ShownHint(), "Открыть (Ctrl+O)");
    // Away and back within 400 ms: at once again.
    LeaveBars();
    EXPECT_EQ(ShownHint(), "");
    Run(200);
    HoverButton(2);
    EXPECT_EQ(ShownHint(), "Сохранить (Ctrl+S)");
    // Away for longer: the pause is back.
    LeaveBars();
    Run(500);
    HoverButton(0);
    EXPECT_EQ(ShownHint(), "");
    Run(1010);
    EXPECT_EQ(ShownHint(), "Новый (Ctrl+N)");
    // The display time ends the hint.
    Run(10010);
    EXPECT_EQ(ShownHint(), "");
}

TEST_F(HintsTest, TheShortCutStaysOutOfTheHintWhenNeitherTheManagerNorTheApplicationAsks) {
    platform::Application->SetHintShortCuts(false);
    HoverButton(1);
    Run(1010);
    EXPECT_EQ(ShownHint(), "Открыть");
    platform::Application->SetHintShortCuts(true);
}

TEST_F(HintsTest, AManagerFreedWhileItsHintWaitsShowsNothing) {
    RouteChild routes = AddChild("Маршруты");
    TCustomdxBarControl* window = RealBarControl(routes.toolBar->Control());
    routes.toolBar->ItemLinks()->ShownLink(0)->Item()->SetHint("Обновить|Обновить список");
    const platform::TPoint at = Centre(window, routes.toolBar->ItemLinks()->ShownLink(0));
    screen->MoveMouse(at.X, at.Y);
    Pump();
    delete routes.form;
    Run(1100);
    EXPECT_EQ(ShownHint(), "");
}

}  // namespace
}  // namespace bars::testing
