// Accessibility helpers of item controls.
#include "ui/bars/access/item_control_helpers.h"

#include "platform/rtl/shortcut.h"
#include "platform/rtl/textcase.h"
#include "platform/user/window.h"
#include "ui/bars/access/access_seams.h"
#include "ui/bars/access/bar_control_helpers.h"
#include "ui/bars/controls/item_control.h"
#include "ui/bars/core/bar_keys.h"
#include "ui/bars/hooks/bar_hook_seams.h"
#include "ui/bars/items/bar_buttons.h"
#include "ui/bars/items/bar_item.h"
#include "ui/foundation/core/object_links.h"

namespace bars {

namespace {

constexpr int CtrlA = 0x4041;
constexpr int CtrlZ = 0x405A;

TCustomdxBarControlAccessibilityHelper* WindowHelper(TCustomdxBarControl* window) {
    return window ? dynamic_cast<TCustomdxBarControlAccessibilityHelper*>(BarAccessSeams().BarControlHelper(window))
                  : nullptr;
}

}  // namespace

std::string DefaultItemKeyTip(int shortCut, const std::string& caption) {
    if (shortCut >= CtrlA && shortCut <= CtrlZ) {
        const std::string text = platform::ShortCutToText(static_cast<platform::TShortCut>(shortCut));
        if (!text.empty()) return text.substr(text.size() - 1);
    }
    const std::string accelerator = AcceleratorChar(caption);
    if (!accelerator.empty()) return platform::AnsiUpperCase(accelerator);
    return "Y";
}

TdxBarItemControlAccessibilityHelper::TdxBarItemControlAccessibilityHelper(TdxBarItemControl* control)
    : Derive(control), control_(foundation::AcquireObjectLink(control)) {}

TdxBarItemControlAccessibilityHelper::~TdxBarItemControlAccessibilityHelper() {
    foundation::ReleaseObjectLink(control_);
}

TdxBarItemControl* TdxBarItemControlAccessibilityHelper::ItemControl() const {
    return control_ && OwnerAlive() ? static_cast<TdxBarItemControl*>(control_->Ref) : nullptr;
}

TCustomdxBarControl* TdxBarItemControlAccessibilityHelper::ParentWindow() const {
    TdxBarItemControl* control = ItemControl();
    return control ? control->Parent() : nullptr;
}

TdxBarManager* TdxBarItemControlAccessibilityHelper::BarManager() {
    TdxBarItemControl* control = ItemControl();
    return control ? control->BarManager() : nullptr;
}

platform::HWND TdxBarItemControlAccessibilityHelper::OwnerWindow() {
    TCustomdxBarControl* window = ParentWindow();
    return window ? BarHookSeams().BarControlWindow(window) : nullptr;
}

foundation::TcxAccessibilityHelper* TdxBarItemControlAccessibilityHelper::ParentHelper() {
    TCustomdxBarControl* window = ParentWindow();
    return window ? BarAccessSeams().BarControlHelper(window) : nullptr;
}

std::uint32_t TdxBarItemControlAccessibilityHelper::StateOf(int) {
    const platform::HWND window = OwnerWindow();
    TCustomdxBarControlAccessibilityHelper* parent = WindowHelper(ParentWindow());
    if (window && platform::IsWindowVisible(window) && !(parent && parent->ChildrenHidden())) return StateNormal;
    return StateInvisible;
}

int TdxBarItemControlAccessibilityHelper::CanSelect() {
    TdxBarItemControl* control = ItemControl();
    return IsVisible() && control && control->CanSelect() ? 1 : 0;
}

void TdxBarItemControlAccessibilityHelper::ScreenBounds(int, platform::TRect& bounds) {
    bounds = {};
    TdxBarItemControl* control = ItemControl();
    if (!control || !IsVisible()) return;
    platform::POINT origin{0, 0};
    platform::ClientToScreen(OwnerWindow(), &origin);
    bounds = control->ItemBounds();
    platform::OffsetRect(&bounds, origin.X, origin.Y);
}

TdxBarAccessibilityHelper* TdxBarItemControlAccessibilityHelper::FindInDirection(int direction) {
    TCustomdxBarControlAccessibilityHelper* parent = WindowHelper(ParentWindow());
    return parent ? parent->ItemNeighbour(ItemControl(), direction) : nullptr;
}

bool TdxBarItemControlAccessibilityHelper::HandleNavigationKey(unsigned& key) {
    if (TdxBarAccessibilityHelper::HandleNavigationKey(key)) return true;
    TdxBarAccessibilityHelper* parent = BarParent();
    return parent && parent->HandleNavigationKey(key);
}

void TdxBarItemControlAccessibilityHelper::Select(bool setFocus) {
    TdxBarItemControl* control = ItemControl();
    TCustomdxBarControl* window = ParentWindow();
    if (!control || !window) return;
    TdxBarAccessSeams& seams = BarAccessSeams();
    // Selecting may run handlers that free the control: look it up again.
    foundation::TcxObjectLink* link = foundation::AcquireObjectLink(control);
    seams.SelectItemControl(window, control, !seams.IsBarControlActive(window));
    if (link->Ref && seams.TakesFocus(control) && (setFocus || !seams.IsMouseOpened(window)))
        seams.FocusItemControl(control);
    foundation::ReleaseObjectLink(link);
}

void TdxBarItemControlAccessibilityHelper::Unselect(TdxBarAccessibilityHelper* next) {
    TdxBarAccessibilityHelper::Unselect(next);
    auto* nextItem = dynamic_cast<TdxBarItemControlAccessibilityHelper*>(next);
    if (nextItem && nextItem->ParentWindow() == ParentWindow()) return;
    if (TCustomdxBarControlAccessibilityHelper* parent = WindowHelper(ParentWindow())) parent->ClearSelectedItem();
}

std::string TdxBarItemControlAccessibilityHelper::ExplicitKeyTip() {
    TdxBarItemControl* control = ItemControl();
    TdxBarItem* item = control ? control->Item() : nullptr;
    return item ? item->KeyTip() : std::string();
}

std::string TdxBarItemControlAccessibilityHelper::DefaultKeyTip() {
    TdxBarItemControl* control = ItemControl();
    TdxBarItem* item = control ? control->Item() : nullptr;
    return item ? DefaultItemKeyTip(item->ShortCut(), item->Caption()) : "Y";
}

void TdxBarItemControlAccessibilityHelper::GetKeyTipInfo(TdxBarKeyTipInfo& info) {
    TdxBarAccessibilityHelper::GetKeyTipInfo(info);
    TdxBarItemControl* control = ItemControl();
    if (IsVisible()) {
        if (TCustomdxBarControlAccessibilityHelper* parent = WindowHelper(ParentWindow()))
            parent->KeyTipAnchor(control, info.BasePoint, info.HorzAlign, info.VertAlign);
    } else {
        info.OnExecute = [this](TdxBarAccessibilityHelper* sender) { HiddenKeyTipActivated(sender); };
    }
    info.Enabled = control && control->GetEnabled();
}

void TdxBarItemControlAccessibilityHelper::HiddenKeyTipActivated(TdxBarAccessibilityHelper* sender) {
    if (!ForwardsKeyTipWhenHidden()) {
        KeyTipExecuted(sender);
        return;
    }
    TCustomdxBarControlAccessibilityHelper* parent = WindowHelper(ParentWindow());
    if (!parent) return;
    TCustomdxBarControl* linkedWindow = parent->LinkedBarControl();
    TdxBarAccessibilityHelper* linked = linkedWindow ? BarAccessSeams().BarControlHelper(linkedWindow) : nullptr;
    // A window that shows no hidden controls has nothing to pass the tip to.
    TdxBarAccessibilityHelper* target = linked ? linked->BarChild(parent->IndexOf(this)) : nullptr;
    if (target) target->KeyTipExecuted(sender);
}

void TdxBarButtonLikeControlAccessibilityHelper::Click() {
    BarAccessSeams().EndKeyboardMode();
    if (TdxBarItemControl* control = ItemControl()) BarAccessSeams().ClickItemControl(control);
}

void TdxBarButtonLikeControlAccessibilityHelper::OpenDropDown() {
    TdxBarAccessSeams& seams = BarAccessSeams();
    seams.SelectByTab(this);
    if (ItemControl() && DropDown()) seams.ShowKeyTipsOfActiveWindow();
}

void TdxBarButtonLikeControlAccessibilityHelper::KeyTipExecuted(TdxBarAccessibilityHelper*) {
    if (HasDropDown())
        OpenDropDown();
    else
        Click();
}

bool TdxBarButtonControlAccessibilityHelper::HasDropDown() {
    TdxBarItemControl* control = ItemControl();
    auto* button = control ? dynamic_cast<TdxBarButton*>(control->Item()) : nullptr;
    return button && (button->ButtonStyle() == bsDropDown || button->ButtonStyle() == bsCheckedDropDown);
}

bool TdxBarButtonControlAccessibilityHelper::DropDown() {
    TdxBarItemControl* control = ItemControl();
    return control && BarAccessSeams().DropDownItemControl(control, false);
}

bool TdxBarSubItemControlAccessibilityHelper::DropDown() {
    TdxBarItemControl* control = ItemControl();
    return control && BarAccessSeams().DropDownItemControl(control, true);
}

void TdxBarWinControlAccessibilityHelper::KeyTipExecuted(TdxBarAccessibilityHelper*) {
    BarAccessSeams().EndKeyboardMode();
    if (ItemControl()) BarAccessSeams().SelectByTab(this);
}

}  // namespace bars
