// Where a moved bar may dock: the bar's, the site's and the manager's
// refusals in the search for a dock site under the anchor point.
#include <gtest/gtest.h>

#include "platform/forms/form.h"
#include "platform/user/keys.h"
#include "platform/user/message_loop.h"
#include "ui/bars/core/bar.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/painters/bar_painter.h"
#include "ui/bars/windows/bar_moving.h"
#include "ui/bars/windows/tests/windows_test_support.h"
#include "ui/bars/windows/toolbar_control.h"

namespace bars::testing {
namespace {

using platform::TPoint;
using platform::TRect;

class DockingTest : public WindowsTest {
protected:
    void SetUp() override {
        WindowsTest::SetUp();
        form->SetBounds(0, 0, 620, 460);
        for (TdxBarDockingStyle side : {dsLeft, dsTop, dsRight, dsBottom})
            manager->AddDockControl(manager->Bars()->AutomaticDockSite(side));
        bar = AddBar("Float", dsNone);
        for (int i = 0; i < 3; ++i) AddButton(bar, "", i);
        bar->SetFloatLeft(250);
        bar->SetFloatTop(220);
        bar->SetVisible(true);
        Pump();
        window = WindowOf(bar);
        window->SetOwnPainter(&painter);
        window->RefreshFrame();
        Pump();
    }
    TPoint OverTop() { return form->ClientToScreen(TPoint{300, 4}); }
    TPoint OverLeft() { return form->ClientToScreen(TPoint{4, 200}); }

    // A floating frame with a caption band to grab.
    class CaptionPainter : public TdxBarPainter {
    public:
        void BarBorderSizes(TdxBar*, TdxBarDockingStyle style, bool, TRect& sizes) override {
            sizes = style == dsNone ? TRect{3, 16, 3, 3} : TRect{};
        }
    } painter;
    TdxBar* bar = nullptr;
    TdxBarControl* window = nullptr;
};

TEST_F(DockingTest, ASiteThatRefusesTheBarIsSkippedAndTheManagersListDoesNotForbidASite) {
    TestDockSite* top = Site(dsTop);
    top->automatic = false;
    top->acceptsBars = false;
    manager->SetNotDocking(0);
    EXPECT_FALSE(manager->BarCanDock(bar, dsTop, manager->Bars()->AutomaticDockSite(dsTop)));
    platform::TPoint anchor = OverTop();
    TdxBarDockingStyle style = dsNone;
    TdxDockControl* found = nullptr;
    FindDockingTarget(bar, anchor, style, found);
    EXPECT_EQ(style, dsNone);
    top->acceptsBars = true;
    FindDockingTarget(bar, anchor, style, found);
    EXPECT_EQ(style, dsTop);
    bar->SetNotDocking(DockingStyleBit(dsTop));
    FindDockingTarget(bar, anchor, style, found);
    EXPECT_EQ(style, dsNone);
    bar->SetNotDocking(0);
    top->acceptsBars = true;
    manager->SetNotDocking(DockingStyleBit(dsTop));
    EXPECT_TRUE(manager->BarCanDock(bar, dsTop, manager->Bars()->AutomaticDockSite(dsTop)));
    top->automatic = true;
    EXPECT_FALSE(manager->BarCanDock(bar, dsTop, manager->Bars()->AutomaticDockSite(dsTop)));
}

}  // namespace
}  // namespace bars::testing
