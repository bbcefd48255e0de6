// The fixture of the tab control tests: the headless screen, the test
// painter registered, a tab control of a given size on a form.
#pragma once

#include <string>
#include <vector>

#include "platform/forms/form.h"
#include "ui/controls/tabs/painters_factory.h"
#include "ui/controls/tabs/tab_control.h"
#include "ui/controls/tabs/tests/test_painter.h"
#include "ui/foundation/controls/tests/controls_test_support.h"

namespace controls::testing {

// Builds each tab test on a form with two test painter classes registered and takes it all down in
// reverse. MakeTabs puts a control on that form, and Rect reads back where a tab was placed.
class TabTest : public foundation::testing::ControlsTest {
protected:
    void SetUp() override {
        ControlsTest::SetUp();
        // The metrics outlive a single test, so widths or spacing set by one test would carry over
        // into the next without this reset.
        Metrics() = TestMetrics{};
        RegisterPCPainterClass(&kTestPainterClass);
        RegisterPCPainterClass(&kSecondPainterClass);
        form = MakeForm();
    }
    void TearDown() override {
        // The form goes first, while the painter classes its tab controls may use are still
        // registered.
        delete form;
        UnregisterPCPainterClass(&kSecondPainterClass);
        UnregisterPCPainterClass(&kTestPainterClass);
        ControlsTest::TearDown();
    }
    TcxTabControl* MakeTabs(int width, int height, int count) {
        auto* c = new TcxTabControl(form);
        c->SetParent(form);
        c->SetBounds(0, 0, width, height);
        c->Tabs()->BeginUpdate();
        for (int i = 0; i < count; ++i) c->Tabs()->Add("Tab " + std::to_string(i));
        c->Tabs()->EndUpdate();
        return c;
    }
    static platform::TRect Rect(TcxCustomTabControl* c, int visibleIndex) {
        return c->VisibleTabList()->Tab(visibleIndex)->NormalRect();
    }
    platform::TForm* form = nullptr;
};

}  // namespace controls::testing
