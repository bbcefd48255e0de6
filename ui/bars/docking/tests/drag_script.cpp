// The drag the tests play inside the move loop.
#include "ui/bars/docking/tests/drag_script.h"

#include "platform/user/input.h"
#include "platform/user/message_loop.h"
#include "platform/user/window.h"
#include "ui/bars/core/bar.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/core/bar_windows.h"
#include "ui/bars/docking/dock_control.h"
#include "ui/bars/windows/toolbar_control.h"

namespace bars::testing {

namespace {

// The timer's procedure has no room for an object: one script plays at a time.
DragScript* playing = nullptr;

// Gives null when the bar's control is not a TdxBarControl; the three state checks below then
// answer false.
TdxBarControl* WindowOf(TdxBar* bar) { return dynamic_cast<TdxBarControl*>(RealBarControl(bar->Control())); }

}  // namespace

// The docking style alone is not enough: the window must also be visible and lack WS_CHILD, so a
// bar that is still a child window does not yet count as floating.
bool BarFloats(TdxBar* bar) {
    TdxBarControl* window = WindowOf(bar);
    return window && window->DockingStyle() == dsNone && platform::IsWindowVisible(window->WindowHandle()) &&
           !(platform::GetWindowLongPtr(window->WindowHandle(), platform::GWL_STYLE) & platform::WS_CHILD);
}

// Compares the bar's own record of its site and the real parent window, so a bar whose record has
// changed but whose window has not moved yet is not reported as docked.
bool BarDockedAt(TdxBar* bar, TdxBarDockingStyle side) {
    TdxBarControl* window = WindowOf(bar);
    TdxDockControl* site = bar->BarManager()->Bars()->AutomaticDockSite(side);
    return window && window->DockingStyle() == side && window->DockControl() == site &&
           platform::IsWindowVisible(window->WindowHandle()) &&
           platform::GetParent(window->WindowHandle()) == site->WindowHandle();
}

bool BarUnderPointer(TdxBar* bar) {
    TdxBarControl* window = WindowOf(bar);
    if (!window) return false;
    platform::POINT cursor{};
    platform::GetCursorPos(&cursor);
    const platform::TRect outer = window->WindowRect();
    return platform::PtInRect(&outer, cursor);
}

DragScript::DragScript(std::function<void(platform::TPoint)> moveTo, std::function<void()> release)
    : moveTo_(std::move(moveTo)), release_(std::move(release)) {}

// Stops a timer still running and clears the shared pointer, so a late tick cannot reach a
// destroyed script.
DragScript::~DragScript() {
    if (timer_) platform::KillTimer(nullptr, timer_);
    if (playing == this) playing = nullptr;
}

void DragScript::Start(int tickMs, int ticks) {
    ticks_ = ticks;
    playing = this;
    // Without a window the system chooses the timer's id, so the returned value is the one to kill
    // later.
    timer_ = platform::SetTimer(nullptr, 0, static_cast<platform::UINT>(tickMs), &DragScript::Tick);
}

void DragScript::Tick(platform::HWND, platform::UINT, std::uintptr_t, platform::DWORD) {
    if (playing) playing->Advance();
}

// Does one thing per tick, a move or a check, so the move loop can handle the pointer before the
// state is asked for. Two steps that are reached at once take ticks 1 to 4, and tick 5 releases
// the button.
void DragScript::Advance() {
    if (released_) return;
    if (next_ >= steps_.size()) return Release();
    Step& step = steps_[next_];
    if (!moved_) {
        moveTo_(step.to);
        moved_ = true;
        waited_ = 0;
        return;
    }
    // With a limit of 3 ticks the fourth failed check releases the button, and the step's name
    // stays out of the reached list.
    if (!step.reached()) {
        // A step that never comes ends the drag: the test then sees which.
        if (++waited_ > ticks_) Release();
        return;
    }
    reached_.push_back(step.name);
    if (step.then) step.then();
    ++next_;
    moved_ = false;
}

void DragScript::Release() {
    // The flag is set and the timer stopped before the callback runs, so a tick delivered during
    // the release does nothing.
    released_ = true;
    platform::KillTimer(nullptr, timer_);
    timer_ = 0;
    release_();
}

}  // namespace bars::testing
