// Accessibility helpers of caption buttons.
#include "ui/bars/access/caption_button_helpers.h"

#include "platform/user/keys.h"
#include "platform/user/window.h"
#include "ui/bars/access/access_seams.h"
#include "ui/bars/access/bar_control_helpers.h"
#include "ui/bars/core/bar_windows.h"
#include "ui/bars/hooks/bar_hook_seams.h"

namespace bars {

using platform::TRect;

namespace {

TRect OnScreen(platform::HWND window, TRect bounds) {
    platform::POINT origin{0, 0};
    platform::ClientToScreen(window, &origin);
    platform::OffsetRect(&bounds, origin.X, origin.Y);
    return bounds;
}

bool IsEmpty(const TRect& bounds) { return platform::IsRectEmpty(&bounds); }

}  // namespace

TdxBarCaptionButtonsAccessibilityHelper::TdxBarCaptionButtonsAccessibilityHelper(TCustomdxBarControl* toolbar)
    : Derive(nullptr), toolbar_(toolbar) {}

TCustomdxBarControl* TdxBarCaptionButtonsAccessibilityHelper::Toolbar() {
    return IsLiveBarControl(toolbar_) ? toolbar_ : nullptr;
}

TdxBarManager* TdxBarCaptionButtonsAccessibilityHelper::BarManager() {
    TCustomdxBarControl* toolbar = Toolbar();
    return toolbar ? BarHookSeams().BarControlManager(toolbar) : nullptr;
}

int TdxBarCaptionButtonsAccessibilityHelper::ChildCount() {
    TCustomdxBarControl* toolbar = Toolbar();
    return toolbar ? BarAccessSeams().CaptionButtonCount(toolbar) : 0;
}

// The buttons are listed from the last to the first.
foundation::TcxAccessibilityHelper* TdxBarCaptionButtonsAccessibilityHelper::ChildHelper(int index) {
    const int count = ChildCount();
    if (index < 0 || index >= count) return nullptr;
    return BarAccessSeams().CaptionButtonHelper(Toolbar(), count - 1 - index);
}

int TdxBarCaptionButtonsAccessibilityHelper::IndexOfChild(TcxAccessibilityHelper* child) {
    auto* button = dynamic_cast<TdxBarCaptionButtonAccessibilityHelper*>(child);
    const int count = ChildCount();
    if (!button || button->ButtonIndex() < 0 || button->ButtonIndex() >= count) return -1;
    return count - 1 - button->ButtonIndex();
}

foundation::TcxAccessibilityHelper* TdxBarCaptionButtonsAccessibilityHelper::ParentHelper() {
    TCustomdxBarControl* toolbar = Toolbar();
    return toolbar ? BarAccessSeams().BarControlHelper(toolbar) : nullptr;
}

platform::HWND TdxBarCaptionButtonsAccessibilityHelper::OwnerWindow() {
    TCustomdxBarControl* toolbar = Toolbar();
    return toolbar ? BarHookSeams().BarControlWindow(toolbar) : nullptr;
}

std::uint32_t TdxBarCaptionButtonsAccessibilityHelper::StateOf(int) {
    TCustomdxBarControl* toolbar = Toolbar();
    auto* parent = dynamic_cast<TCustomdxBarControlAccessibilityHelper*>(ParentHelper());
    if (!toolbar || !parent) return StateInvisible;
    std::uint32_t state = parent->State();
    if (IsEmpty(BarAccessSeams().CaptionButtonsBounds(toolbar)) || parent->ChildrenHidden()) state |= StateInvisible;
    return state;
}

void TdxBarCaptionButtonsAccessibilityHelper::ScreenBounds(int, TRect& bounds) {
    bounds = {};
    if (TCustomdxBarControl* toolbar = Toolbar(); toolbar && IsVisible())
        bounds = OnScreen(OwnerWindow(), BarAccessSeams().CaptionButtonsBounds(toolbar));
}

void TdxBarCaptionButtonsAccessibilityHelper::Unselect(TdxBarAccessibilityHelper* next) {
    TdxBarAccessibilityHelper::Unselect(next);
    if (TCustomdxBarControl* toolbar = Toolbar()) BarAccessSeams().UpdateHotCaptionButton(toolbar);
}

// ---- One caption button -------------------------------------------------------------------------------

TdxBarCaptionButtonAccessibilityHelper::TdxBarCaptionButtonAccessibilityHelper(TCustomdxBarControl* toolbar,
                                                                               int index)
    : Derive(nullptr), toolbar_(toolbar), index_(index) {}

TdxBarAccessibilityHelper* TdxBarCaptionButtonAccessibilityHelper::Group() {
    return IsLiveBarControl(toolbar_) ? BarAccessSeams().CaptionButtonsHelper(toolbar_) : nullptr;
}

TdxBarManager* TdxBarCaptionButtonAccessibilityHelper::BarManager() {
    TdxBarAccessibilityHelper* group = Group();
    return group ? group->BarManager() : nullptr;
}

foundation::TcxAccessibilityHelper* TdxBarCaptionButtonAccessibilityHelper::ParentHelper() { return Group(); }

platform::HWND TdxBarCaptionButtonAccessibilityHelper::OwnerWindow() {
    TdxBarAccessibilityHelper* group = Group();
    return group ? group->Window() : nullptr;
}

std::uint32_t TdxBarCaptionButtonAccessibilityHelper::StateOf(int) {
    TdxBarAccessibilityHelper* group = Group();
    if (!group) return StateInvisible;
    std::uint32_t state = group->State();
    if (IsEmpty(BarAccessSeams().CaptionButtonBounds(toolbar_, index_))) state |= StateInvisible;
    return state;
}

int TdxBarCaptionButtonAccessibilityHelper::CanSelect() { return IsVisible() ? 1 : 0; }

void TdxBarCaptionButtonAccessibilityHelper::ScreenBounds(int, TRect& bounds) {
    bounds = {};
    if (Group() && IsVisible()) bounds = OnScreen(OwnerWindow(), BarAccessSeams().CaptionButtonBounds(toolbar_, index_));
}

bool TdxBarCaptionButtonAccessibilityHelper::IsNavigationKey(unsigned key) {
    return TdxBarAccessibilityHelper::IsNavigationKey(key) || key == platform::VK_RETURN ||
           key == platform::VK_ESCAPE || key == platform::VK_SPACE;
}

bool TdxBarCaptionButtonAccessibilityHelper::HandleNavigationKey(unsigned& key) {
    if (TdxBarAccessibilityHelper::HandleNavigationKey(key)) return true;
    if (!Group()) return false;
    TCustomdxBarControl* toolbar = toolbar_;
    const int index = index_;
    switch (key) {
    case platform::VK_RETURN:
    case platform::VK_SPACE:
        Unselect(nullptr);
        // The click may close the toolbar and free this helper.
        if (IsLiveBarControl(toolbar)) BarAccessSeams().ClickCaptionButton(toolbar, index);
        return true;
    case platform::VK_ESCAPE:
        Unselect(nullptr);
        if (IsLiveBarControl(toolbar)) BarAccessSeams().LeaveKeyboardNavigation(toolbar);
        return true;
    default:
        return false;
    }
}

void TdxBarCaptionButtonAccessibilityHelper::Select(bool setFocus) {
    TdxBarAccessibilityHelper::Select(setFocus);
    if (IsLiveBarControl(toolbar_)) BarAccessSeams().UpdateHotCaptionButton(toolbar_);
}

void TdxBarCaptionButtonAccessibilityHelper::Unselect(TdxBarAccessibilityHelper* next) {
    TdxBarAccessibilityHelper::Unselect(next);
    if (IsLiveBarControl(toolbar_)) BarAccessSeams().UpdateHotCaptionButton(toolbar_);
}

std::string TdxBarCaptionButtonAccessibilityHelper::ExplicitKeyTip() {
    return Group() ? BarAccessSeams().CaptionButtonKeyTip(toolbar_, index_) : std::string();
}

void TdxBarCaptionButtonAccessibilityHelper::GetKeyTipInfo(TdxBarKeyTipInfo& info) {
    TdxBarAccessibilityHelper::GetKeyTipInfo(info);
    if (!Group()) return;
    if (IsVisible()) {
        const TRect bounds = Bounds();
        info.BasePoint.X = (bounds.Left + bounds.Right) / 2;
        info.HorzAlign = 2;
        auto* toolbar = dynamic_cast<TdxBarControlAccessibilityHelper*>(BarAccessSeams().BarControlHelper(toolbar_));
        if (toolbar) toolbar->CaptionButtonKeyTipPosition(bounds, info.BasePoint.Y, info.VertAlign);
    }
    info.Enabled = BarAccessSeams().IsCaptionButtonEnabled(toolbar_, index_);
}

void TdxBarCaptionButtonAccessibilityHelper::KeyTipExecuted(TdxBarAccessibilityHelper*) {
    TCustomdxBarControl* toolbar = toolbar_;
    const int index = index_;
    BarAccessSeams().EndKeyboardMode();
    if (IsLiveBarControl(toolbar)) BarAccessSeams().ClickCaptionButton(toolbar, index);
}

}  // namespace bars
