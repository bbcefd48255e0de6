// The program's bar managers and bars.
#include "app/window_bars.h"

#include "platform/forms/form.h"
#include "ui/bars/core/bar.h"
#include "ui/bars/core/bar_manager.h"

namespace app {

// Creates the shared kind of bar manager and the fixed top bars added to it; a window calls
// NewWindowBarManager first and passes the result to NewTopBar for each bar.
bars::TdxBarManager* NewWindowBarManager(platform::TCustomForm* form) {
    auto* manager = new bars::TdxBarManager(form);
    manager->SetName("BarManager");
    manager->SetStyle(bars::bmsXP);
    manager->SetUseSystemFont(true);
    manager->SetCanCustomize(false);
    manager->SetMenuAnimations(bars::maNone);
    // The bars stay where they are: no undocking, no other side.
    manager->OnDocking = [](bars::TdxBar*, bars::TdxBarDockingStyle, bars::TdxDockControl*, bool& canDock) {
        canDock = false;
    };
    return manager;
}

// The row sets the bar's place among those docked at the top. The manager's bar collection creates
// the bar, and the pointer returned lets the caller fill it.
bars::TdxBar* NewTopBar(bars::TdxBarManager* manager, const std::string& name, const char* caption, int row) {
    bars::TdxBar* bar = manager->Bars()->Add();
    bar->SetName(name);
    bar->SetCaption(caption);
    bar->SetDockingStyle(bars::dsTop);
    bar->SetRow(row);
    bar->SetAllowClose(false);
    bar->SetAllowCustomizing(false);
    bar->SetAllowQuickCustomizing(false);
    bar->SetAllowReset(false);
    return bar;
}

}  // namespace app
