// What the accessibility helpers ask of the real bar windows: one helper per
// window and per item control (kept while its object lives), the controls a
// window lays out, and selecting, clicking and dropping down from the
// keyboard through the window's own operations.
#include <map>
#include <vector>

#include "ui/bars/access/access_seams.h"
#include "ui/bars/access/bar_control_helpers.h"
#include "ui/bars/access/item_control_helpers.h"
#include "ui/bars/controls/button_controls.h"
#include "ui/bars/controls/item_control.h"
#include "ui/bars/core/bar_windows.h"
#include "ui/bars/items/item_links.h"
#include "ui/bars/navigation/navigation_controller.h"
#include "ui/bars/windows/bar_control.h"
#include "ui/bars/windows/toolbar_control.h"

namespace bars {

namespace {

// The registry holds one reference to each helper; a helper whose object
// went is released the next time a helper is made. The registry lives to
// the end of the process (its helpers tell the controller when they go).
struct HelperRegistry {
    std::map<const void*, TdxBarAccessibilityHelper*> windows;
    std::map<const void*, TdxBarItemControlAccessibilityHelper*> items;

    void Purge() {
        std::erase_if(windows, [](const auto& entry) {
            auto* helper = static_cast<TCustomdxBarControlAccessibilityHelper*>(entry.second);
            if (helper->BarControl() == entry.first) return false;
            helper->_Release();
            return true;
        });
        std::erase_if(items, [](const auto& entry) {
            if (entry.second->ItemControl() == entry.first) return false;
            entry.second->_Release();
            return true;
        });
    }
};

HelperRegistry& Registry() {
    static auto* registry = new HelperRegistry;
    return *registry;
}

TCustomdxBarControl* Live(TCustomdxBarControl* control) {
    TCustomdxBarControl* window = RealBarControl(control);
    return window && !window->IsDestroyedWindow() ? window : nullptr;
}

TdxBarItemControlAccessibilityHelper* MakeItemHelper(TdxBarItemControl* control) {
    if (control->OpensSubMenu()) return new TdxBarSubItemControlAccessibilityHelper(control);
    if (dynamic_cast<TdxBarButtonControl*>(control)) return new TdxBarButtonControlAccessibilityHelper(control);
    if (control->IsButtonLike()) return new TdxBarButtonLikeControlAccessibilityHelper(control);
    if (control->IsWindowed()) return new TdxBarWinControlAccessibilityHelper(control);
    return new TdxBarItemControlAccessibilityHelper(control);
}

}  // namespace

TdxBarAccessibilityHelper* TdxBarAccessSeams::BarControlHelper(TCustomdxBarControl* control) {
    TCustomdxBarControl* window = Live(control);
    if (!window) return nullptr;
    HelperRegistry& registry = Registry();
    if (auto it = registry.windows.find(window); it != registry.windows.end()) {
        if (static_cast<TCustomdxBarControlAccessibilityHelper*>(it->second)->BarControl() == window) return it->second;
    }
    registry.Purge();
    TdxBarAccessibilityHelper* helper = nullptr;
    if (dynamic_cast<TdxBarControl*>(window)) helper = new TdxBarControlAccessibilityHelper(window);
    else helper = new TCustomdxBarControlAccessibilityHelper(window);
    helper->_AddRef();
    registry.windows[window] = helper;
    return helper;
}

TdxBarAccessibilityHelper* TdxBarAccessSeams::ItemControlHelper(TdxBarItemControl* control) {
    if (!control) return nullptr;
    HelperRegistry& registry = Registry();
    if (auto it = registry.items.find(control); it != registry.items.end() && it->second->ItemControl() == control)
        return it->second;
    registry.Purge();
    TdxBarItemControlAccessibilityHelper* helper = MakeItemHelper(control);
    helper->_AddRef();
    registry.items[control] = helper;
    return helper;
}

std::vector<TdxBarItemControl*> TdxBarAccessSeams::LaidOutControls(TCustomdxBarControl* control) {
    std::vector<TdxBarItemControl*> controls;
    TCustomdxBarControl* window = Live(control);
    TdxBarItemLinks* links = window ? window->ItemLinks() : nullptr;
    for (int i = 0; links && i < links->ShownCount(); ++i)
        if (TdxBarItemControl* item = links->ShownLink(i)->Control()) controls.push_back(item);
    return controls;
}

TdxBarItemControl* TdxBarAccessSeams::SelectedItemControl(TCustomdxBarControl* control) {
    TCustomdxBarControl* window = Live(control);
    return window ? window->SelectedControl() : nullptr;
}

bool TdxBarAccessSeams::IsBarControlActive(TCustomdxBarControl* control) {
    TCustomdxBarControl* window = Live(control);
    return window && window->Active();
}

void TdxBarAccessSeams::SelectItemControl(TCustomdxBarControl* control, TdxBarItemControl* item, bool activate) {
    TCustomdxBarControl* window = Live(control);
    if (!window) return;
    if (activate) window->ActivateWithControl(item);
    else window->FocusControl(item);
}

void TdxBarAccessSeams::ClearSelectedItem(TCustomdxBarControl* control) {
    TCustomdxBarControl* window = Live(control);
    if (!window) return;
    if (window->Active()) window->Deactivate();
    else window->FocusControl(nullptr);
}

void TdxBarAccessSeams::SetKeyboardSelection(TCustomdxBarControl* control, bool on) {
    TCustomdxBarControl* window = Live(control);
    if (!window) return;
    if (on) window->SetActive(true);
    else if (window->Active()) window->Deactivate();
}

bool TdxBarAccessSeams::DropDownItemControl(TdxBarItemControl* control, bool keyboard) {
    TCustomdxBarControl* window = control ? Live(control->Parent()) : nullptr;
    if (!window) return false;
    std::weak_ptr<void> alive = window->LifeToken();
    window->ActivateWithControl(control);
    if (alive.expired() || window->SelectedControl() != control) return false;
    // From the keyboard a toolbar's entry opens its menu as Enter does: the
    // window is pressed down first.
    if (keyboard) window->SetDowned(true);
    control->ControlClick(false, false);
    return !alive.expired() && window->SelectedControl() == control &&
           (control->GetChildWindow() != nullptr || control->IsDroppedDown());
}

void TdxBarAccessSeams::ClickItemControl(TdxBarItemControl* control) {
    TCustomdxBarControl* window = control ? Live(control->Parent()) : nullptr;
    if (!window) return;
    std::weak_ptr<void> alive = window->LifeToken();
    window->ActivateWithControl(control);
    if (!alive.expired() && window->SelectedControl() == control) control->ControlClick(false, false);
}

void TdxBarAccessSeams::EndKeyboardMode() { BarNavigationController().StopKeyboardHandling(); }

void TdxBarAccessSeams::SelectByTab(TdxBarAccessibilityHelper* helper) {
    BarNavigationController().ChangeSelectedObject(true, helper, nullptr);
}

void TdxBarAccessSeams::ShowKeyTipsOfActiveWindow() {
    TdxBarAccessibilityHelper* helper = BarControlHelper(ActiveBarWindow());
    if (helper && helper->KeyTipsSupport()) BarNavigationController().ShowKeyTips(helper, std::string());
}

}  // namespace bars
