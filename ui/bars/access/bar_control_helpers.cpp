// Accessibility helpers of bar windows.
#include "ui/bars/access/bar_control_helpers.h"

#include <vector>

#include "platform/forms/control_types.h"
#include "platform/user/keys.h"
#include "platform/user/window.h"
#include "ui/bars/access/access_seams.h"
#include "ui/bars/access/item_control_helpers.h"
#include "ui/bars/controls/item_control.h"
#include "ui/bars/core/bar_seams.h"
#include "ui/bars/core/bar_windows.h"
#include "ui/bars/hooks/bar_hook_seams.h"
#include "ui/bars/items/item_links.h"
#include "ui/bars/manager/system_menu_item_control.h"

namespace bars {

using platform::TRect;

namespace {

constexpr unsigned BackwardFlag = 1;
constexpr unsigned EndsFlag = 4;

TdxBarItemControl* ControlOfLink(TdxBarItemLink* link) { return link ? link->Control() : nullptr; }

// The control of the shown link before or after the control's own.
TdxBarItemControl* AdjacentControl(TdxBarItemControl* control, bool forward) {
    TdxBarItemLink* link = control ? control->ItemLink() : nullptr;
    TdxBarItemLinks* links = link ? link->Owner() : nullptr;
    if (!links) return nullptr;
    const int index = link->ShownIndex() + (forward ? 1 : -1);
    if (index < 0 || index >= links->ShownCount()) return nullptr;
    return ControlOfLink(links->ShownLink(index));
}

TdxBarAccessibilityHelper* HelperOf(TdxBarItemControl* control) {
    return control ? BarAccessSeams().ItemControlHelper(control) : nullptr;
}

}  // namespace

TCustomdxBarControlAccessibilityHelper::TCustomdxBarControlAccessibilityHelper(TCustomdxBarControl* control)
    : Derive(nullptr), control_(control) {}

TCustomdxBarControl* TCustomdxBarControlAccessibilityHelper::BarControl() {
    return IsLiveBarControl(control_) ? control_ : nullptr;
}

TCustomdxBarControl* TCustomdxBarControlAccessibilityHelper::LinkedBarControl() {
    TCustomdxBarControl* control = BarControl();
    return control ? BarAccessSeams().LinkedBarControl(control) : nullptr;
}

bool TCustomdxBarControlAccessibilityHelper::IsVertical() {
    TCustomdxBarControl* control = BarControl();
    return control && BarSeams().HasVerticalOrientation(control);
}

int TCustomdxBarControlAccessibilityHelper::ItemControlCount() {
    TCustomdxBarControl* control = BarControl();
    return control ? static_cast<int>(BarAccessSeams().LaidOutControls(control).size()) : 0;
}

TdxBarItemControl* TCustomdxBarControlAccessibilityHelper::ItemControlAt(int index) {
    TCustomdxBarControl* control = BarControl();
    if (!control || index < 0) return nullptr;
    const std::vector<TdxBarItemControl*> controls = BarAccessSeams().LaidOutControls(control);
    return index < static_cast<int>(controls.size()) ? controls[static_cast<std::size_t>(index)] : nullptr;
}

foundation::TcxAccessibilityHelper* TCustomdxBarControlAccessibilityHelper::ChildHelper(int index) {
    return HelperOf(ItemControlAt(index));
}

int TCustomdxBarControlAccessibilityHelper::ChildCount() { return ItemControlCount(); }

int TCustomdxBarControlAccessibilityHelper::IndexOfChild(TcxAccessibilityHelper* child) {
    auto* item = dynamic_cast<TdxBarItemControlAccessibilityHelper*>(child);
    TdxBarItemControl* control = item ? item->ItemControl() : nullptr;
    if (!control) return -1;
    for (int i = 0; i < ItemControlCount(); ++i)
        if (ItemControlAt(i) == control) return i;
    return -1;
}

platform::HWND TCustomdxBarControlAccessibilityHelper::OwnerWindow() {
    TCustomdxBarControl* control = BarControl();
    return control ? BarHookSeams().BarControlWindow(control) : nullptr;
}

std::uint32_t TCustomdxBarControlAccessibilityHelper::StateOf(int) {
    const platform::HWND window = OwnerWindow();
    return window && platform::IsWindowVisible(window) ? StateNormal : StateInvisible;
}

void TCustomdxBarControlAccessibilityHelper::ScreenBounds(int, TRect& bounds) {
    bounds = {};
    if (IsVisible()) platform::GetWindowRect(OwnerWindow(), &bounds);
}

bool TCustomdxBarControlAccessibilityHelper::CanEnterChildren(unsigned) {
    TCustomdxBarControl* control = BarControl();
    TdxBarItemControl* selected = control ? BarAccessSeams().SelectedItemControl(control) : nullptr;
    return !(selected && BarAccessSeams().IsEditorActive(selected));
}

IdxBarKeyTipWindowsManager* TCustomdxBarControlAccessibilityHelper::KeyTipsSupport() {
    TCustomdxBarControl* control = BarControl();
    if (IdxBarKeyTipWindowsManager* windows = control ? BarAccessSeams().KeyTipWindows(control) : nullptr)
        return windows;
    return TdxBarAccessibilityHelper::KeyTipsSupport();
}

void TCustomdxBarControlAccessibilityHelper::KeyTipAnchor(TdxBarItemControl* control, platform::TPoint& point,
                                                          int& horzAlign, int& vertAlign) {
    TdxBarAccessibilityHelper* helper = HelperOf(control);
    const TRect bounds = helper ? helper->Bounds() : TRect{};
    point = {(bounds.Left + bounds.Right) / 2, (bounds.Top + bounds.Bottom) / 2};
    horzAlign = 2;
    vertAlign = 2;
}

TdxBarAccessibilityHelper* TCustomdxBarControlAccessibilityHelper::ItemNeighbour(TdxBarItemControl* control,
                                                                                 int direction) {
    TdxBarAccessibilityHelper* source = HelperOf(control);
    if (!source) return nullptr;
    std::vector<TdxBarAccessibilityHelper*> candidates;
    std::vector<TRect> bounds;
    for (int i = 0; i < ItemControlCount(); ++i) {
        TdxBarAccessibilityHelper* helper = HelperOf(ItemControlAt(i));
        if (!helper || helper == source || !helper->Selectable()) continue;
        candidates.push_back(helper);
        bounds.push_back(helper->Bounds());
    }
    const int nearest = NearestInDirection(source->Bounds(), bounds, direction, false);
    return nearest >= 0 ? candidates[static_cast<std::size_t>(nearest)] : nullptr;
}

void TCustomdxBarControlAccessibilityHelper::ClearSelectedItem() {
    if (TCustomdxBarControl* control = BarControl()) BarAccessSeams().ClearSelectedItem(control);
}

TdxBarAccessibilityHelper* TCustomdxBarControlAccessibilityHelper::NextChildForNavigation(int index, unsigned flags) {
    const bool backward = (flags & BackwardFlag) != 0;
    if (flags & EndsFlag) {
        const int count = ItemControlCount();
        return count > 0 ? HelperOf(ItemControlAt(backward ? count - 1 : 0)) : nullptr;
    }
    const int direction = IsVertical() ? (backward ? dirDown : dirUp) : (backward ? dirLeft : dirRight);
    // An index past the window's children has no neighbour.
    TdxBarAccessibilityHelper* child = index >= 0 && index < ItemControlCount() ? HelperOf(ItemControlAt(index)) : nullptr;
    return child ? child->FindInDirection(direction) : nullptr;
}

// ---- Toolbars and menu bars --------------------------------------------------------------------------

TdxBarManager* TdxBarControlAccessibilityHelper::BarManager() {
    TCustomdxBarControl* control = BarControl();
    return control ? BarHookSeams().BarControlManager(control) : nullptr;
}

int TdxBarControlAccessibilityHelper::ChildCount() { return ItemControlCount() + 1; }

foundation::TcxAccessibilityHelper* TdxBarControlAccessibilityHelper::ChildHelper(int index) {
    if (index == ItemControlCount()) {
        TCustomdxBarControl* control = BarControl();
        return control ? BarAccessSeams().CaptionButtonsHelper(control) : nullptr;
    }
    return TCustomdxBarControlAccessibilityHelper::ChildHelper(index);
}

int TdxBarControlAccessibilityHelper::IndexOfChild(TcxAccessibilityHelper* child) {
    TCustomdxBarControl* control = BarControl();
    if (child && control && child == BarAccessSeams().CaptionButtonsHelper(control)) return ItemControlCount();
    return TCustomdxBarControlAccessibilityHelper::IndexOfChild(child);
}

foundation::TcxAccessibilityHelper* TdxBarControlAccessibilityHelper::ParentHelper() {
    TCustomdxBarControl* control = BarControl();
    TdxDockControl* dock = control ? BarSeams().ControlDockControl(control) : nullptr;
    return dock ? BarAccessSeams().DockControlHelper(dock) : nullptr;
}

bool TdxBarControlAccessibilityHelper::HandleNavigationKey(unsigned& key) {
    if (TCustomdxBarControlAccessibilityHelper::HandleNavigationKey(key)) return true;
    if (IsVertical()) {
        switch (key) {
        case platform::VK_LEFT: key = platform::VK_UP; break;
        case platform::VK_UP: key = platform::VK_LEFT; break;
        case platform::VK_RIGHT: key = platform::VK_DOWN; break;
        case platform::VK_DOWN: key = platform::VK_RIGHT; break;
        default: break;
        }
    }
    TCustomdxBarControl* control = BarControl();
    TdxBarItemControl* selected = control ? BarAccessSeams().SelectedItemControl(control) : nullptr;
    if (!selected || !selected->WantsKey(key)) return false;
    selected->KeyDown(key, platform::KeyboardStateToShiftState());
    return true;
}

TdxBarAccessibilityHelper* TCustomdxBarControlAccessibilityHelper::DefaultObject() {
    TdxBarAccessibilityHelper* first = NextSelectable(-1, true);
    auto* item = dynamic_cast<TdxBarItemControlAccessibilityHelper*>(first);
    if (!item || !dynamic_cast<TSystemMenuSubItemControl*>(item->ItemControl())) return first;
    TdxBarAccessibilityHelper* next = NextSelectable(LogicalIndexOf(first), true);
    return next ? next : first;
}

void TdxBarControlAccessibilityHelper::Select(bool) {
    if (TCustomdxBarControl* control = BarControl()) BarAccessSeams().SetKeyboardSelection(control, true);
}

void TdxBarControlAccessibilityHelper::Unselect(TdxBarAccessibilityHelper* next) {
    TCustomdxBarControlAccessibilityHelper::Unselect(next);
    if (TCustomdxBarControl* control = BarControl()) BarAccessSeams().SetKeyboardSelection(control, false);
}

TdxBarAccessibilityHelper* TdxBarControlAccessibilityHelper::ItemNeighbour(TdxBarItemControl* control,
                                                                           int direction) {
    int turned = direction;
    if (IsVertical()) {
        static constexpr int exchanged[] = {dirUp, dirLeft, dirDown, dirRight};
        turned = exchanged[direction & 3];
    }
    if (turned == dirLeft || turned == dirRight) return HelperOf(AdjacentControl(control, turned == dirRight));
    return TCustomdxBarControlAccessibilityHelper::ItemNeighbour(control, direction);
}

void TdxBarControlAccessibilityHelper::CaptionButtonKeyTipPosition(const TRect& buttonBounds, int& y,
                                                                   int& vertAlign) {
    y = (buttonBounds.Top + buttonBounds.Bottom) / 2;
    vertAlign = 2;
}

}  // namespace bars
