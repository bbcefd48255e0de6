// The toolbar mark's accessibility helper.
#include "ui/bars/access/mark_helper.h"

#include "platform/user/keys.h"
#include "platform/user/window.h"
#include "ui/bars/access/access_seams.h"
#include "ui/bars/access/held_helper.h"
#include "ui/bars/core/bar_windows.h"
#include "ui/bars/windows/toolbar_control.h"

namespace bars {

using platform::TRect;

// Presents a toolbar's mark as an element of its own for keyboard navigation, though it has no
// item control behind it. The base gets no owner; the toolbar is kept as a plain pointer, and the
// methods reach it through Toolbar(), which yields null once it is gone. State and owner window
// derive from the toolbar's own helper, the parent here. Enter or Space unselects the mark and
// then drops its menu, while selecting and unselecting repaint it.
TdxBarControlMarkAccessibilityHelper::TdxBarControlMarkAccessibilityHelper(TdxBarControl* toolbar)
    : Derive(nullptr), toolbar_(toolbar) {}

TdxBarControl* TdxBarControlMarkAccessibilityHelper::Toolbar() {
    // The liveness test must come first: it receives only the pointer, while IsDestroyedWindow()
    // already reads the object.
    return IsLiveBarControl(toolbar_) && !toolbar_->IsDestroyedWindow() ? toolbar_ : nullptr;
}

TdxBarManager* TdxBarControlMarkAccessibilityHelper::BarManager() {
    TdxBarControl* toolbar = Toolbar();
    return toolbar ? toolbar->BarManager() : nullptr;
}

foundation::TcxAccessibilityHelper* TdxBarControlMarkAccessibilityHelper::ParentHelper() {
    TdxBarControl* toolbar = Toolbar();
    return toolbar ? BarAccessSeams().BarControlHelper(toolbar) : nullptr;
}

platform::HWND TdxBarControlMarkAccessibilityHelper::OwnerWindow() {
    TdxBarAccessibilityHelper* parent = BarParent();
    return parent ? parent->Window() : nullptr;
}

std::uint32_t TdxBarControlMarkAccessibilityHelper::StateOf(int) {
    TdxBarAccessibilityHelper* parent = BarParent();
    TdxBarControl* toolbar = Toolbar();
    if (!parent || !toolbar) return StateInvisible;
    // Starts from the toolbar's state, so whatever hides the toolbar hides the mark too; a mark
    // that is not shown or has an empty rectangle adds the invisible flag.
    std::uint32_t state = parent->State();
    const TRect mark = toolbar->MarkVisible() ? toolbar->MarkRect() : TRect{};
    if (platform::IsRectEmpty(&mark)) state |= StateInvisible;
    return state;
}

// A docked toolbar's mark lies in its client area, a floating one's in its
// frame.
void TdxBarControlMarkAccessibilityHelper::ScreenBounds(int, TRect& bounds) {
    bounds = {};
    TdxBarControl* toolbar = Toolbar();
    // An invisible mark leaves the bounds empty.
    if (!toolbar || !IsVisible()) return;
    bounds = toolbar->MarkRect();
    // MarkRect() is relative to the window corner when floating and to the client origin when
    // docked. A docked mark at (200, 0, 212, 20) with client origin (50, 80) ends up at (250, 80,
    // 262, 100).
    const platform::TPoint origin = toolbar->DockingStyle() == dsNone
                                        ? platform::TPoint{toolbar->WindowRect().Left, toolbar->WindowRect().Top}
                                        : toolbar->ClientToScreen({0, 0});
    platform::OffsetRect(&bounds, origin.X, origin.Y);
}

// Escape counts as a navigation key here, yet HandleNavigationKey has no step for it beyond what
// the base class does.
bool TdxBarControlMarkAccessibilityHelper::IsNavigationKey(unsigned key) {
    return TdxBarAccessibilityHelper::IsNavigationKey(key) || key == platform::VK_RETURN ||
           key == platform::VK_ESCAPE || key == platform::VK_SPACE;
}

bool TdxBarControlMarkAccessibilityHelper::HandleNavigationKey(unsigned& key) {
    if (TdxBarAccessibilityHelper::HandleNavigationKey(key)) return true;
    if (key != platform::VK_RETURN && key != platform::VK_SPACE) return false;
    // Keeps this helper alive to the end of the call, as unselecting or the menu may drop other
    // references to it.
    TdxBarHelperRef self(this);
    // Remembered before Unselect, so that the test below can tell whether the same toolbar still
    // lives. The key counts as handled even if the menu cannot drop.
    TdxBarControl* toolbar = Toolbar();
    Unselect(nullptr);
    // The dropped menu may close the toolbar.
    if (toolbar && Toolbar() == toolbar && toolbar->CanDropMark()) toolbar->SetMarkState(2);
    return true;
}

void TdxBarControlMarkAccessibilityHelper::Select(bool setFocus) {
    TdxBarAccessibilityHelper::Select(setFocus);
    if (TdxBarControl* toolbar = Toolbar()) toolbar->InvalidateMark();
}

void TdxBarControlMarkAccessibilityHelper::Unselect(TdxBarAccessibilityHelper* next) {
    TdxBarAccessibilityHelper::Unselect(next);
    // The toolbar is looked up after the base call, so one that went away during it is not
    // touched.
    if (TdxBarControl* toolbar = Toolbar()) toolbar->InvalidateMark();
}

}  // namespace bars
