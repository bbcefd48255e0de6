// The submenu window's accessibility helper.
#include "ui/bars/access/sub_menu_helper.h"

#include <memory>

#include "platform/forms/control_types.h"
#include "platform/user/keys.h"
#include "platform/user/message_loop.h"
#include "platform/user/messages.h"
#include "platform/user/window.h"
#include "ui/bars/access/access_seams.h"
#include "ui/bars/access/held_helper.h"
#include "ui/bars/controls/item_control.h"
#include "ui/bars/core/bar_access_routines.h"
#include "ui/bars/core/bar_windows.h"
#include "ui/bars/items/item_links.h"
#include "ui/bars/menus/sub_menu_control.h"
#include "ui/bars/navigation/navigation_controller.h"
#include "ui/bars/painters/bar_painter.h"

namespace bars {

using platform::TRect;

namespace {

// Drives keyboard navigation and key tips inside a dropped submenu window. HandleNavigationKey
// first offers a key to the base class, then expands a cut menu, then lets the selected control
// take it, and finally moves by row or sideways. Sideways moves and Escape often end in a key
// message to this menu or to the bar at the root of the chain, so the menu can be freed in
// mid-call; methods that risk this hold a reference to the helper. The chain is climbed through
// live parents only.
TCustomdxBarControl* LiveParent(TCustomdxBarControl* window) {
    TCustomdxBarControl* parent = window ? window->ParentBarControl() : nullptr;
    return parent && IsLiveBarControl(parent) && !parent->IsDestroyedWindow() ? parent : nullptr;
}

// SendMessage returns only after the key is processed, so the window may already be closed when
// this returns.
void SendKey(TCustomdxBarControl* window, unsigned key) {
    if (window && window->TWinControl::HandleAllocated())
        platform::SendMessage(window->WindowHandle(), platform::WM_KEYDOWN, key, 0);
}

}  // namespace

TdxBarSubMenuControlAccessibilityHelper::TdxBarSubMenuControlAccessibilityHelper(TdxBarSubMenuControl* menu)
    : Derive(menu) {}

TdxBarSubMenuControl* TdxBarSubMenuControlAccessibilityHelper::SubMenu() {
    // The cast holds because the constructor accepts nothing but a submenu control.
    return static_cast<TdxBarSubMenuControl*>(BarControl());
}

TdxBarManager* TdxBarSubMenuControlAccessibilityHelper::BarManager() {
    TdxBarSubMenuControl* menu = SubMenu();
    return menu ? menu->BarManager() : nullptr;
}

// The opener is not stored: it is whatever control the live parent window has selected at the
// moment.
TdxBarItemControl* TdxBarSubMenuControlAccessibilityHelper::OpenerControl() {
    TCustomdxBarControl* parent = LiveParent(SubMenu());
    return parent ? parent->SelectedControl() : nullptr;
}

TCustomdxBarControl* TdxBarSubMenuControlAccessibilityHelper::RootBarControl() {
    TCustomdxBarControl* root = SubMenu();
    while (TCustomdxBarControl* parent = LiveParent(root)) root = parent;
    // A chain whose topmost window is itself a popup has no bar at its root and gives null.
    return root && !root->IsPopup() ? root : nullptr;
}

TdxBarItemLink* TdxBarSubMenuControlAccessibilityHelper::SelectedLink() {
    TdxBarSubMenuControl* menu = SubMenu();
    TdxBarItemControl* selected = menu ? menu->SelectedControl() : nullptr;
    return selected ? selected->ItemLink() : nullptr;
}

TdxBarItemLink* TdxBarSubMenuControlAccessibilityHelper::AdjacentLink(TdxBarItemLink* link, bool forward) {
    TdxBarSubMenuControl* menu = SubMenu();
    TdxBarItemLinks* links = menu ? menu->ItemLinks() : nullptr;
    if (!links || links->ShownCount() == 0) return nullptr;
    // Without a starting link both directions begin at the first shown row.
    if (!link) return links->ShownLink(0);
    const int index = link->ShownIndex() + (forward ? 1 : -1);
    // The link's own index is tested too: a link that is not shown, with index -1, would otherwise
    // step forward to 0 and pass the range test. There is no wrap: from index 2 of 3 rows, forward
    // gives 3 and so null.
    return link->ShownIndex() >= 0 && index >= 0 && index < links->ShownCount() ? links->ShownLink(index) : nullptr;
}

// The rows begin right of the side strip; the tip starts at the middle of
// the glyph column that follows it.
void TdxBarSubMenuControlAccessibilityHelper::KeyTipAnchor(TdxBarItemControl* control, platform::TPoint& point,
                                                           int& horzAlign, int& vertAlign) {
    TdxBarAccessibilityHelper* helper = control ? BarAccessSeams().ItemControlHelper(control) : nullptr;
    const TRect bounds = helper ? helper->Bounds() : TRect{};
    point = {0, (bounds.Top + bounds.Bottom) / 2};
    TdxBarSubMenuControl* menu = SubMenu();
    if (menu && menu->TWinControl::HandleAllocated()) {
        TdxBarPainter* painter = menu->ActivePainter();
        const int measure = painter ? painter->SubMenuIconAreaWidth(menu) : 0;
        // With the client origin at x 100, a strip ending at 20 and a 24 wide icon area, the tip
        // starts at 100 + 20 + 12 = 132.
        point.X = menu->ClientToScreen({0, 0}).X + menu->SideStripRect().Right + measure / 2;
    }
    horzAlign = 1;
    vertAlign = 1;
}

void TdxBarSubMenuControlAccessibilityHelper::ClearSelectedItem() {
    if (TdxBarSubMenuControl* menu = SubMenu()) menu->FocusControl(nullptr);
}

TdxBarAccessibilityHelper* TdxBarSubMenuControlAccessibilityHelper::KeyTipParent() {
    TdxBarItemControl* opener = OpenerControl();
    return opener ? BarAccessSeams().ItemControlHelper(opener) : nullptr;
}

// Escape closes the menu, which frees this helper's window (the helper is
// kept until the call ends). The tips of the container above the opener
// show; a container without tips ends the tips rather than leaving key-tip
// mode with nothing to type.
void TdxBarSubMenuControlAccessibilityHelper::KeyTipsEscape() {
    TdxBarHelperRef self(this);
    // The opener and its container must be found before Escape is sent, since they are reached
    // through the menu that Escape closes.
    TdxBarAccessibilityHelper* opener = KeyTipParent();
    TdxBarAccessibilityHelper* container = NearestKeyTipContainer(opener);
    if (!container) container = opener;
    // Closing the menu may release the container's helper, which is still needed below.
    TdxBarHelperRef keep(container);
    SendKey(SubMenu(), platform::VK_ESCAPE);
    TdxBarNavigationController& controller = BarNavigationController();
    TdxBarKeyTipDataList tips;
    // The list is built only to learn whether the container has tips to show. With no container it
    // stays empty, and key-tip mode ends.
    if (container && container->IsVisible()) container->BuildKeyTips(tips);
    if (tips.empty()) controller.EndKeyTips();
    else controller.ShowKeyTips(container, std::string());
}

bool TdxBarSubMenuControlAccessibilityHelper::HandleNavigationKey(unsigned& key) {
    if (TCustomdxBarControlAccessibilityHelper::HandleNavigationKey(key)) return true;
    TdxBarSubMenuControl* menu = SubMenu();
    if (!menu) return false;
    // Every step below may close the menu and free its window.
    TdxBarHelperRef self(this);
    // Tells after the mark is expanded whether the menu survived; the helper reference above keeps
    // only the helper.
    std::weak_ptr<void> alive = menu->LifeToken();
    const unsigned shift = platform::KeyboardStateToShiftState();
    const bool anyShift = (shift & (platform::ssShift | platform::ssCtrl | platform::ssAlt)) != 0;
    if (menu->MarkVisible()) {
        // Ctrl+Down expands the cut menu from any row and leaves the selection to SetMarkState.
        if (key == platform::VK_DOWN && (shift & platform::ssCtrl)) {
            menu->SetMarkState(msExpanded);
            return true;
        }
        const bool onLast = menu->SelectedControl() && menu->SelectedControl() == menu->LastVisibleControl();
        // Moving down past the last visible row expands the menu, then repeats the move as a Down
        // key to reach a row that has just appeared. A local key is used, so the caller's key
        // stays as it was.
        if (onLast && (key == platform::VK_DOWN || (key == platform::VK_TAB && !anyShift))) {
            menu->SetMarkState(msExpanded);
            unsigned down = platform::VK_DOWN;
            if (!alive.expired()) HandleNavigationKey(down);
            return true;
        }
    }
    const bool fromTab = key == platform::VK_TAB;
    // Tab turns into Down and Shift+Tab into Up before the selected control is asked, so the
    // control sees an arrow. The caller's key changes too, which is why fromTab is saved first.
    if (fromTab) key = (shift & platform::ssShift) ? platform::VK_UP : platform::VK_DOWN;
    if (TdxBarItemControl* selected = menu->SelectedControl(); selected && selected->WantsKey(key)) {
        selected->KeyDown(key, shift);
        return true;
    }
    switch (key) {
    case platform::VK_LEFT:
    case platform::VK_RIGHT:
        NavigateHorizontally(key == platform::VK_LEFT);
        break;
    case platform::VK_UP:
    case platform::VK_DOWN:
        NavigateVertically(key == platform::VK_UP, fromTab);
        break;
    default:
        break;
    }
    // With a live menu the key counts as handled, even when no case above matched.
    return true;
}

// A bar window in menu mode takes its own keys: the menu bar moves to its
// next or previous entry from the key it is sent.
void TdxBarSubMenuControlAccessibilityHelper::NavigateHorizontally(bool left) {
    TdxBarSubMenuControl* menu = SubMenu();
    if (!menu) return;
    TdxBarHelperRef self(this);
    if (TdxBarItemControl* selected = menu->SelectedControl()) {
        TdxBarAccessibilityHelper* current = BarAccessSeams().ItemControlHelper(selected);
        TdxBarAccessibilityHelper* neighbour = current ? current->FindInDirection(left ? dirLeft : dirRight) : nullptr;
        // Only a neighbour in another window is selected here; one within this same menu falls
        // through to the submenu and menu bar rules below.
        if (neighbour && neighbour->BarParent() != this) {
            BarNavigationController().ChangeSelectedObject(false, neighbour, current);
            return;
        }
    }
    if (!left) {
        TCustomdxBarControl* root = RootBarControl();
        // A root that is already closing gets no key. The same test guards Left below.
        if (root && !root->HasState(bcsClosing)) SendKey(root, platform::VK_RIGHT);
        return;
    }
    TCustomdxBarControl* parent = LiveParent(menu);
    TdxBarItemControl* opener = parent ? parent->SelectedControl() : nullptr;
    if (!opener) return;
    // In a nested menu, Left only closes this level and returns to the parent's row.
    if (parent->WindowKind() == wkSubMenu) {
        // The parent's row closes this very menu: nothing here runs after.
        opener->ControlInactivate(true);
        return;
    }
    TCustomdxBarControl* root = RootBarControl();
    if (!root) return;
    // On a vertical bar Left closes the menu; on a horizontal one the bar gets the key and can
    // move to its previous entry.
    if (root->IsVerticalLayout()) SendKey(menu, platform::VK_ESCAPE);
    else if (!root->HasState(bcsClosing)) SendKey(root, platform::VK_LEFT);
}

void TdxBarSubMenuControlAccessibilityHelper::NavigateVertically(bool up, bool fromTab) {
    // At either end the adjacent link is null, so the selection stays where it is.
    TdxBarItemLink* next = AdjacentLink(SelectedLink(), !up);
    TdxBarItemControl* control = next ? next->Control() : nullptr;
    TdxBarAccessibilityHelper* helper = control ? BarAccessSeams().ItemControlHelper(control) : nullptr;
    if (helper) BarNavigationController().ChangeSelectedObject(fromTab, helper, nullptr);
}

}  // namespace bars
