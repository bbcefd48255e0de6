// Menus the bars build themselves: a drop-down menu window that owns its
// own links, and the popup of customizing commands for a link, which is
// never shown empty and never animated.
#pragma once

#include <functional>
#include <memory>

#include "ui/bars/items/item_links.h"
#include "ui/bars/menus/sub_menu_control.h"

namespace bars {

class TdxBarInternalSubMenuControl : public platform::Derive<TdxBarInternalSubMenuControl, TdxBarSubMenuControl>,
                                     public IdxBarLinksOwner {
public:
    TdxBarInternalSubMenuControl(platform::TComponent* owner, TdxBarManager* manager);
    // The links go before the window.
    ~TdxBarInternalSubMenuControl() override;

    TdxBarSubMenuControlItemLinks* OwnLinks() const { return links_.get(); }

    bool IsCustomizing() override { return false; }
    bool IsOnPopupBar() override { return true; }

    // As the owner of its links: every item is welcome.
    bool AllowsItem(TdxBarItem* item, std::string& refusal) override;
    TCustomdxBarControl* MakeBarControl() override { return this; }
    platform::TComponent* OwnerInstance() override { return this; }
    TdxBarItemLinks* OwnedLinks() override { return links_.get(); }

private:
    std::unique_ptr<TdxBarSubMenuControlItemLinks> links_;
};

class TdxBarCustomizingPopup : public platform::Derive<TdxBarCustomizingPopup, TdxBarInternalSubMenuControl> {
public:
    TdxBarCustomizingPopup(platform::TComponent* owner, TdxBarManager* manager);
    // The manager's customizing-popup event may change the commands.
    void ShowCustomizingEvent();
};

// Builds the customizing popup for the window of the bar being customized
// (its owner window, and its painter), lets `fill` add the commands, and
// shows it at the cursor; an empty popup is freed at once (null).
TdxBarCustomizingPopup* ShowBarCustomizingPopup(TdxBarManager* manager, TCustomdxBarControl* window,
                                                const std::function<void(TdxBarItemLinks*)>& fill);

}  // namespace bars
