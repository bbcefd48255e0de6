// The bars' services answered by the real bar windows: a manager's style,
// font and refresh changes reach the windows of its bars, and the manager
// finds its main menu's window. The program installs it at start-up.
#pragma once

#include "ui/bars/core/bar_services.h"

namespace bars {

class TdxBarWindowServices : public TdxBarServices {
public:
    void BarWindowsChanged(TdxBarManager* manager, TdxBarWindowsChange change) override;
    TCustomdxBarControl* BarControlOfBar(TdxBar* bar) override;
    bool IsMainMenuControl(TCustomdxBarControl* control) override;
    void SetBarFont(TdxBar* bar) override;
};

}  // namespace bars
