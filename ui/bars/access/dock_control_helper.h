// The accessibility helper of a dock site: the bar windows docked in it,
// row after row.
#pragma once

#include "ui/bars/access/bar_accessibility_helper.h"

namespace bars {

class TdxDockControlAccessibilityHelper
    : public platform::Derive<TdxDockControlAccessibilityHelper, TdxBarAccessibilityHelper> {
public:
    explicit TdxDockControlAccessibilityHelper(TdxDockControl* site) : Derive(nullptr), site_(site) {}

    TdxBarManager* BarManager() override;

protected:
    TcxAccessibilityHelper* ChildHelper(int index) override;
    int ChildCount() override;
    int IndexOfChild(TcxAccessibilityHelper* child) override;
    platform::HWND OwnerWindow() override;
    std::uint32_t StateOf(int child) override;
    void ScreenBounds(int child, platform::TRect& bounds) override;

private:
    TdxDockControl* site_;
};

}  // namespace bars
