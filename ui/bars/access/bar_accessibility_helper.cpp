// The bar elements' accessibility base.
#include "ui/bars/access/bar_accessibility_helper.h"

#include "ui/foundation/core/class_utils.h"
#include "ui/foundation/core/exception.h"

namespace bars {

bool TdxBarAccessibilityHelper::CanEnterChildren(unsigned) { return true; }

TdxBarManager* TdxBarAccessibilityHelper::BarManager() { throw foundation::EdxException(""); }

TdxBarAccessibilityHelper* TdxBarAccessibilityHelper::FindInDirection(int) { return nullptr; }

bool TdxBarAccessibilityHelper::HandleNavigationKey(unsigned&) { return false; }

bool TdxBarAccessibilityHelper::IsNavigationKey(unsigned) { return false; }

void TdxBarAccessibilityHelper::Select(bool) {}

void TdxBarAccessibilityHelper::Unselect(TdxBarAccessibilityHelper*) {}

std::string TdxBarAccessibilityHelper::ExplicitKeyTip() { return std::string(); }

std::string TdxBarAccessibilityHelper::DefaultKeyTip() { return std::string(); }

std::string TdxBarAccessibilityHelper::KeyTipText() {
    std::string text = ExplicitKeyTip();
    if (text.empty()) text = DefaultKeyTip();
    std::size_t at = 0;
    for (int characters = 0; at < text.size() && characters < 3; ++characters) at += foundation::CharByteLength(text, at);
    return text.substr(0, at);
}

void TdxBarAccessibilityHelper::GetKeyTipInfo(TdxBarKeyTipInfo& info) {
    info = TdxBarKeyTipInfo{};
    info.KeyTip = KeyTipText();
    info.Visible = IsVisible();
    info.Helper = this;
    info.OnExecute = [this](TdxBarAccessibilityHelper* sender) { KeyTipExecuted(sender); };
}

TdxBarAccessibilityHelper* TdxBarAccessibilityHelper::KeyTipParent() { return BarParent(); }

bool TdxBarAccessibilityHelper::IsKeyTipContainer() { return Selectable(); }

void TdxBarAccessibilityHelper::KeyTipExecuted(TdxBarAccessibilityHelper*) {}

void TdxBarAccessibilityHelper::KeyTipsEscape() {}

TdxBarAccessibilityHelper* TdxBarAccessibilityHelper::NavigationRoot() { return nullptr; }

TdxBarAccessibilityHelper* TdxBarAccessibilityHelper::NextChildForNavigation(int, unsigned) { return nullptr; }

TdxBarAccessibilityHelper* TdxBarAccessibilityHelper::BarChild(int index) {
    if (index < 0 || index >= ChildCount()) return nullptr;
    return dynamic_cast<TdxBarAccessibilityHelper*>(ChildHelper(index));
}

TdxBarAccessibilityHelper* TdxBarAccessibilityHelper::BarParent() {
    return dynamic_cast<TdxBarAccessibilityHelper*>(ParentHelper());
}

platform::TRect TdxBarAccessibilityHelper::Bounds() {
    platform::TRect bounds;
    ScreenBounds(0, bounds);
    return bounds;
}

}  // namespace bars
