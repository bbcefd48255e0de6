// Quick customization: the popup a toolbar's mark opens, listing the links
// cut off the toolbar and every link of it with a check; unchecking an
// entry hides its link and leaves the popup open. The popup can be neither moved nor sized, shows
// no bar context menu, and hides itself 200 ms after an item of another
// bar window is selected.
#pragma once

#include <memory>

#include "platform/base/geometry.h"
#include "ui/bars/items/bar_buttons.h"
#include "ui/bars/menus/internal_sub_menu.h"

namespace foundation {
class TcxTimer;
}

namespace bars {

class TdxBarControl;

// One entry of the popup: the toolbar link it stands for.
class TdxBarQuickCustItem : public platform::Derive<TdxBarQuickCustItem, TdxBarButton> {
public:
    using Derive::Derive;
    TdxBarItemLink* RepresentedLink() const { return represented_; }
    void SetRepresentedLink(TdxBarItemLink* link) { represented_ = link; }
    // Shows or hides the represented link; the check follows it.
    void Click() override;

private:
    TdxBarItemLink* represented_ = nullptr;
};

class TdxBarQuickControl : public platform::Derive<TdxBarQuickControl, TdxBarInternalSubMenuControl> {
public:
    TdxBarQuickControl(TdxBarControl* toolbar, TdxBarManager* manager);
    ~TdxBarQuickControl() override;
    static void DeclareMessages(platform::TMessageMap<TdxBarQuickControl>& map);

    TdxBarControl* Toolbar() const;
    bool IsQuickCustomizationWindow() override { return true; }
    // The hiding timer starts (an item was selected somewhere).
    void StartHiding();
    bool HidingStarted() const;

private:
    void WMNCHitTest(platform::TMessage& message);
    void WMRightButton(platform::TMessage& message);
    void WMClosePopup(platform::TMessage& message);
    void HidingTimer(platform::TObject* sender);
    bool SelectionIsOurs();

    TdxBarControl* toolbar_;
    std::weak_ptr<void> toolbarAlive_;
    std::unique_ptr<foundation::TcxTimer> hidingTimer_;
};

// Below the mark's rectangle (screen coordinates), in place of any popup
// open before: the links the toolbar has no room for and, when its bar
// allows quick customizing, every link of it with its check; null when
// there is nothing to list.
TdxBarQuickControl* ShowQuickCustomizationPopup(TdxBarControl* toolbar, const platform::TRect& markRect);
// The open popup, or none; freeing it gives the toolbar's mark its normal
// state back.
TdxBarQuickControl* QuickCustomizationPopup();
void FreeQuickCustomizationPopup();

}  // namespace bars
