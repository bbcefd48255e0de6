// Floating bars follow the activity of their form: another application
// hides them and coming back shows them; with the option off they stay, and
// turning it off while away shows them at once.
#include <gtest/gtest.h>

#include "platform/forms/form.h"
#include "platform/user/window.h"
#include "ui/bars/core/bar.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/manager/tests/manager_test_support.h"
#include "ui/bars/windows/toolbar_control.h"

namespace bars::testing {
namespace {

bool Shown(TdxBarControl* window) {
    return window && window->HandleAllocated() && platform::IsWindowVisible(window->WindowHandle());
}

class ActivationTest : public ManagerRoadTest {
protected:
    // A floating bar shown while the application is active, after it was
    // away once.
    TdxBar* FloatingBarWhileActive() {
        TdxBar* floating = AddBar("Порт", dsNone);
        CountingButton(floating, "Порт");
        floating->SetVisible(true);
        screen->DeactivateApplication();
        Pump();
        screen->ActivateApplication(form->Handle());
        Pump();
        return floating;
    }
};

TEST_F(ActivationTest, AnotherApplicationHidesTheFloatingBarsUnlessTheOptionIsOff) {
    TdxBar* floating = FloatingBarWhileActive();
    ASSERT_TRUE(manager->MainFormActive());
    TdxBarControl* window = WindowOf(floating);
    ASSERT_TRUE(Shown(window));
    struct Case {
        bool hideWhenInactive;
        bool shownWhileAway;
    };
    for (const Case& c : {Case{true, false}, Case{false, true}}) {
        SCOPED_TRACE(c.hideWhenInactive ? "hiding" : "staying");
        manager->SetHideFloatingBarsWhenInactive(c.hideWhenInactive);
        screen->DeactivateApplication();
        Pump();
        EXPECT_FALSE(manager->MainFormActive());
        EXPECT_EQ(Shown(WindowOf(floating)), c.shownWhileAway);
        EXPECT_TRUE(floating->Visible());
        screen->ActivateApplication(form->Handle());
        Pump();
        EXPECT_TRUE(manager->MainFormActive());
        EXPECT_TRUE(Shown(WindowOf(floating)));
    }
}

TEST_F(ActivationTest, TurningTheOptionOffWhileAwayShowsTheHiddenFloatingBars) {
    TdxBar* floating = FloatingBarWhileActive();
    ASSERT_TRUE(manager->MainFormActive());
    manager->SetHideFloatingBarsWhenInactive(true);
    screen->DeactivateApplication();
    Pump();
    ASSERT_FALSE(manager->MainFormActive());
    ASSERT_FALSE(Shown(WindowOf(floating)));
    manager->SetHideFloatingBarsWhenInactive(false);
    Pump();
    EXPECT_TRUE(Shown(WindowOf(floating)));
    EXPECT_FALSE(manager->MainFormActive());
}

}  // namespace
}  // namespace bars::testing
