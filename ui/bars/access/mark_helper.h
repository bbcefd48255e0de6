// The accessibility helper of a toolbar's mark (the drop-down at the end of
// a cut toolbar): its place and state on the toolbar, and Enter or Space
// dropping its menu down.
#pragma once

#include "ui/bars/access/bar_accessibility_helper.h"

namespace bars {

class TdxBarControl;

class TdxBarControlMarkAccessibilityHelper
    : public platform::Derive<TdxBarControlMarkAccessibilityHelper, TdxBarAccessibilityHelper> {
public:
    explicit TdxBarControlMarkAccessibilityHelper(TdxBarControl* toolbar);

    // The toolbar; none once it is freed.
    TdxBarControl* Toolbar();
    TdxBarManager* BarManager() override;
    bool HandleNavigationKey(unsigned& key) override;
    bool IsNavigationKey(unsigned key) override;
    void Select(bool setFocus) override;
    void Unselect(TdxBarAccessibilityHelper* next) override;

protected:
    TcxAccessibilityHelper* ParentHelper() override;
    platform::HWND OwnerWindow() override;
    int CanSelect() override { return IsVisible() ? 1 : 0; }
    std::uint32_t StateOf(int child) override;
    void ScreenBounds(int child, platform::TRect& bounds) override;

private:
    TdxBarControl* toolbar_;
};

}  // namespace bars
