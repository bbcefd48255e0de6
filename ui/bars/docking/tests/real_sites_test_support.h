// The fixture of tests on real dock sites: the bar windows' fixture with
// the stand-in sites replaced by a manager that makes its own.
#pragma once

#include "ui/bars/core/bar_manager.h"
#include "ui/bars/core/bar_seams.h"
#include "ui/bars/windows/tests/windows_test_support.h"

namespace bars::testing {

class RealSitesTest : public WindowsTest {
protected:
    void SetUp() override {
        WindowsTest::SetUp();
        delete manager;
        SetBarSeams(nullptr);
        manager = new TdxBarManager(form);
        manager->SetImages(images.get());
    }

    TdxDockControl* SiteOf(TdxBarDockingStyle side) { return manager->Bars()->AutomaticDockSite(side); }
};

}  // namespace bars::testing
