// The accessibility helper of a dock site.
#include "ui/bars/access/dock_control_helper.h"

#include "platform/forms/wincontrol.h"
#include "platform/user/window.h"
#include "ui/bars/access/access_seams.h"
#include "ui/bars/core/bar_seams.h"

namespace bars {

TdxBarManager* TdxDockControlAccessibilityHelper::BarManager() { return BarSeams().DockSiteManager(site_); }

int TdxDockControlAccessibilityHelper::ChildCount() {
    int count = 0;
    for (int row = 0; row < BarSeams().RowCount(site_); ++row) count += BarAccessSeams().DockRowBarCount(site_, row);
    return count;
}

foundation::TcxAccessibilityHelper* TdxDockControlAccessibilityHelper::ChildHelper(int index) {
    if (index < 0) return nullptr;
    for (int row = 0; row < BarSeams().RowCount(site_); ++row) {
        const int bars = BarAccessSeams().DockRowBarCount(site_, row);
        if (index < bars) return BarAccessSeams().BarControlHelper(BarAccessSeams().DockRowBarControl(site_, row, index));
        index -= bars;
    }
    return nullptr;
}

int TdxDockControlAccessibilityHelper::IndexOfChild(TcxAccessibilityHelper* child) {
    if (!child) return -1;
    int position = 0;
    for (int row = 0; row < BarSeams().RowCount(site_); ++row) {
        const int bars = BarAccessSeams().DockRowBarCount(site_, row);
        for (int i = 0; i < bars; ++i, ++position)
            if (BarAccessSeams().BarControlHelper(BarAccessSeams().DockRowBarControl(site_, row, i)) == child)
                return position;
    }
    return -1;
}

platform::HWND TdxDockControlAccessibilityHelper::OwnerWindow() {
    auto* control = dynamic_cast<platform::TWinControl*>(BarSeams().DockSiteComponent(site_));
    return control && control->HandleAllocated() ? control->WindowHandle() : nullptr;
}

std::uint32_t TdxDockControlAccessibilityHelper::StateOf(int) {
    const platform::HWND window = OwnerWindow();
    return window && platform::IsWindowVisible(window) ? StateNormal : StateInvisible;
}

void TdxDockControlAccessibilityHelper::ScreenBounds(int, platform::TRect& bounds) {
    bounds = {};
    if (IsVisible()) platform::GetWindowRect(OwnerWindow(), &bounds);
}

}  // namespace bars
