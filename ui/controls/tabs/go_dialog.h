// The popup menu that lists the tabs when the go-to-tab navigator button is
// released: the selectable tabs in visible order, optionally sorted by their
// captions without accelerator marks, each item showing its marks.
#pragma once

#include <functional>

#include "platform/forms/menus.h"

namespace controls {

class TcxCustomTabControl;

class TcxPCGoDialog : public platform::Derive<TcxPCGoDialog, platform::TPopupMenu> {
public:
    using Derive::Derive;
    // Refills the items from the control's tabs.
    void Fill(TcxCustomTabControl* control, bool sort);
    // Receives the Tabs index of a chosen item.
    std::function<void(int tabIndex)> OnTabChosen;

private:
    void ItemClick(platform::TObject* sender);
};

}  // namespace controls
