// Quick customization: the popup a toolbar's mark opens, listing the links
// cut off the toolbar and "Add or Remove Buttons", a menu of every link of
// it with a check; unchecking an entry hides its link and leaves the menus
// open. The popup can be neither moved nor sized, shows no bar context
// menu, and hides itself 200 ms after an item of another bar window is
// selected.
#pragma once

#include <memory>

#include "platform/base/geometry.h"
#include "platform/user/types.h"
#include "ui/bars/controls/button_controls.h"
#include "ui/bars/items/bar_buttons.h"
#include "ui/bars/items/bar_sub_items.h"
#include "ui/bars/menus/internal_sub_menu.h"

namespace foundation {
class TcxTimer;
class TcxObjectLink;
}  // namespace foundation

namespace platform {
class TComponentList;
}

namespace bars {

class TdxBarControl;

// One entry of the list: the toolbar link it stands for, held weakly (a
// toolbar reset frees its links while the entry lives).
class TdxBarQuickCustItem : public platform::Derive<TdxBarQuickCustItem, TdxBarButton> {
public:
    using Derive::Derive;
    ~TdxBarQuickCustItem() override;
    // None once the link is gone.
    TdxBarItemLink* RepresentedLink() const;
    void SetRepresentedLink(TdxBarItemLink* link);
    // Shows or hides the represented link; the check follows it.
    void Click() override;
    const platform::TClassInfo* ControlClassFor(bool rotated) override;

private:
    TdxBarItemLink* represented_ = nullptr;
    foundation::TcxObjectLink* representedAlive_ = nullptr;
};

// An extra entry of the list ("Reset Toolbar").
class TdxBarQuickCustExtButton : public platform::Derive<TdxBarQuickCustExtButton, TdxBarButton> {
public:
    using Derive::Derive;
    const platform::TClassInfo* ControlClassFor(bool rotated) override;
};

// An entry of the list: a check column as wide as the entry is high, then
// the button.
class TdxCustomQuickCustItemControl
    : public platform::Derive<TdxCustomQuickCustItemControl, TdxBarButtonControl> {
public:
    using Derive::Derive;
    virtual bool IsChecked() { return false; }
    int GetWidth() override;
    void DrawContent(const platform::TRect& rect, TdxBarItemDrawKind kind) override;
};

// Checked while the link it stands for is shown.
class TdxBarQuickCustItemControl : public platform::Derive<TdxBarQuickCustItemControl, TdxCustomQuickCustItemControl> {
public:
    using Derive::Derive;
    bool IsChecked() override;
};

class TdxBarQuickCustExtButtonControl
    : public platform::Derive<TdxBarQuickCustExtButtonControl, TdxCustomQuickCustItemControl> {
public:
    using Derive::Derive;
};

// The menu of "Add or Remove Buttons": the bars make its links, nobody
// customizes them.
class TdxBarQuickAccessSubControl : public platform::Derive<TdxBarQuickAccessSubControl, TdxBarSubMenuControl> {
public:
    using Derive::Derive;
    bool IsCustomizing() override { return false; }
    bool IsOnPopupBar() override { return true; }
};

// "Add or Remove Buttons": each time its menu opens it lists every link of
// the toolbar with a check and, where the toolbar may be reset, "Reset
// Toolbar".
class TdxBarQuickAccessItem : public platform::Derive<TdxBarQuickAccessItem, TdxBarSubItem> {
public:
    explicit TdxBarQuickAccessItem(platform::TComponent* owner);
    ~TdxBarQuickAccessItem() override;

    TdxBarControl* Toolbar() const;
    void SetToolbar(TdxBarControl* toolbar);
    void Popup() override;
    TCustomdxBarControl* MakeBarControl() override;

private:
    void FillQuickCustomizeList();
    void ResetToolbarClick(platform::TObject* sender);

    TdxBarControl* toolbar_ = nullptr;
    std::weak_ptr<void> toolbarAlive_;
    std::unique_ptr<platform::TComponentList> entries_;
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
    // Gives the toolbar's mark its normal state back, which frees the
    // popup.
    void ClosePopup();
    // What the mouse hook asks: a press of `message` on `window` at `screen`
    // (an outside click while the popup is neither active nor being
    // customized) closes it.
    bool ClosesFor(platform::UINT message, platform::HWND window, platform::POINT screen);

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
// open before: what the toolbar lists (the links it has no room for and,
// when its bar allows quick customizing, "Add or Remove Buttons"); null
// when there is nothing to list.
TdxBarQuickControl* ShowQuickCustomizationPopup(TdxBarControl* toolbar, const platform::TRect& markRect);
// The open popup, or none; freeing it gives the toolbar's mark its normal
// state back.
TdxBarQuickControl* QuickCustomizationPopup();
void FreeQuickCustomizationPopup();
// Appends "Add or Remove Buttons" for the toolbar, beginning a group.
void AddQuickAccessEntry(TdxBarControl* toolbar, TdxBarItemLinks* links);
// An item of `window` was selected: an open popup that is not active and
// is not `window` closes after its delay.
void StartQuickControlHiding(TCustomdxBarControl* window);

}  // namespace bars
