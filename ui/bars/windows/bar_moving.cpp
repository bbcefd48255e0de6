// Moving a bar with the mouse: the modal move loop, one move step, the
// search for the dock site under the anchor point and the docking wait of a
// floating bar. The loop and the timer hold weak links: a window, bar or
// manager freed by a dispatched message ends the loop, and a dying manager
// stops the wait.
#include <array>

#include "platform/forms/form.h"
#include "platform/forms/wincontrol.h"
#include "platform/user/input.h"
#include "platform/user/keys.h"
#include "platform/user/message_loop.h"
#include "platform/user/messages.h"
#include "platform/user/styles.h"
#include "platform/user/window.h"
#include "ui/bars/core/bar.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/core/bar_seams.h"
#include "ui/bars/core/bar_windows.h"
#include "ui/bars/windows/bar_moving.h"
#include "ui/bars/windows/dock_rows.h"
#include "ui/bars/windows/toolbar_control.h"
#include "ui/foundation/core/object_links.h"

namespace bars {

using platform::TPoint;

namespace {

// The state of the one move that can be under way, shared by the modal loop, the single steps, the
// target search and the timer callback. The callback gets no context of its own, so it finds the
// window and manager here.
struct MoveState {
    bool running = false;
    TdxBarControl* window = nullptr;
    // What is added to the pointer to get the anchor point that looks for a site; subtracting it
    // from an anchor gives the pointer back.
    TPoint grabOffset{};
    // True only during the step made by the elapsed timer, so that this step docks instead of
    // starting another wait.
    bool insideTimer = false;
    std::uintptr_t timer = 0;
    // Held from the start of a wait to StopDockingWait; its Ref is empty once the manager is gone.
    foundation::TcxObjectLink* timerManager = nullptr;
};

MoveState& State() {
    static MoveState state;
    return state;
}

// Can be called with no wait running. The timer belongs to no window, so only the id returned by
// SetTimer can kill it, and the id is cleared to keep a later call from killing it twice.
void StopDockingWait() {
    MoveState& state = State();
    if (state.timer) platform::KillTimer(nullptr, state.timer);
    state.timer = 0;
    foundation::ReleaseObjectLink(state.timerManager);
    state.timerManager = nullptr;
}

// The sign bit of the result is set while the key is down at this moment, whatever key messages
// are still queued.
bool CtrlDown() { return platform::GetAsyncKeyState(platform::VK_CONTROL) < 0; }

// Whether another window covers the site at the point: the visible child of
// the site's grandparent there must be the site's parent.
bool SiteCovered(TdxDockControl* site, TPoint screen) {
    auto* control = dynamic_cast<platform::TWinControl*>(BarSeams().DockSiteComponent(site));
    // A site without a handle, a parent or a grandparent can't be tested and counts as uncovered.
    if (!control || !control->HandleAllocated() || !control->Parent() || !control->Parent()->Parent()) return false;
    platform::TWinControl* parent = control->Parent();
    platform::TWinControl* grandparent = parent->Parent();
    if (!grandparent->HandleAllocated()) return false;
    const TPoint local = grandparent->ScreenToClient(screen);
    // Only direct children of the grandparent are looked at. A point outside it gives null and a
    // point on its bare area gives its own handle; neither is the site's parent, so both count as
    // covered.
    const platform::HWND child = platform::ChildWindowFromPointEx(grandparent->WindowHandle(), local,
                                                                   platform::CWP_SKIPINVISIBLE);
    return child != parent->WindowHandle();
}

// The side outranks the site's index: a left site at index 5 wins over a top site at index 0.
// Without a match the output arguments stay as they were.
bool FindAt(TdxBarManager* manager, TdxBar* bar, TPoint point, TdxBarDockingStyle& style, TdxDockControl*& site) {
    TdxBarSeams& seams = BarSeams();
    for (TdxBarDockingStyle side : std::array{dsLeft, dsRight, dsTop, dsBottom})
        for (int i = 0; i < manager->DockControlCount(); ++i) {
            TdxDockControl* candidate = manager->DockControls(i);
            if (seams.DockSiteStyle(candidate) != side) continue;
            if (!seams.DockSiteCanFocus(candidate) && !manager->IsDesigning()) continue;
            if (!manager->BarCanDock(bar, side, candidate)) continue;
            if (!seams.DockingZoneContains(candidate, point) || SiteCovered(candidate, point)) continue;
            style = side;
            site = candidate;
            return true;
        }
    return false;
}

}  // namespace

void FindDockingTarget(TdxBar* bar, TPoint point, TdxBarDockingStyle& style, TdxDockControl*& site) {
    style = dsNone;
    site = nullptr;
    const MoveState& state = State();
    TdxBarManager* manager = bar ? bar->BarManager() : nullptr;
    // Ctrl held during a move keeps the bar floating; outside a move the key has no say.
    if (!manager || (state.running && CtrlDown())) return;
    if (FindAt(manager, bar, point, style, site)) return;
    // The anchor found no site, so the pointer itself is tried.
    if (state.running) FindAt(manager, bar, {point.X - state.grabOffset.X, point.Y - state.grabOffset.Y}, style, site);
}

bool IsMovingBarWindow(const TdxBarControl* window) { return State().running && State().window == window; }

namespace {

void DockingWaitElapsed(platform::HWND, platform::UINT, std::uintptr_t, platform::DWORD) {
    MoveState& state = State();
    // Read before StopDockingWait, which drops the link.
    const bool managerAlive = state.timerManager && state.timerManager->Ref;
    // A timer from SetTimer repeats until killed, so it is stopped first to make the wait fire
    // once.
    StopDockingWait();
    if (!managerAlive || !state.running || !state.window) return;
    platform::POINT cursor{};
    platform::GetCursorPos(&cursor);
    state.insideTimer = true;
    MoveStep(state.window, {cursor.X + state.grabOffset.X, cursor.Y + state.grabOffset.Y});
    state.insideTimer = false;
}

}  // namespace

// Takes the anchor point, not the pointer. The step ends in one of three ways: the window stays in
// its present place and only shifts, it goes into a site, or it is taken out to float.
void MoveStep(TdxBarControl* window, TPoint point) {
    TdxBar* bar = window ? window->Bar() : nullptr;
    TdxBarManager* manager = bar ? bar->BarManager() : nullptr;
    if (!manager) return;
    MoveState& state = State();
    TdxBarDockingStyle style = dsNone;
    TdxDockControl* site = nullptr;
    FindDockingTarget(bar, point, style, site);
    if (!manager->BarCanDock(bar, style, site)) return;
    // A floating bar that comes over a site doesn't dock yet: the wait starts afresh with each
    // such step, and until it elapses the bar goes on floating. It docks once the mouse has rested
    // for the whole waiting time.
    if (!state.insideTimer && window->DockingStyle() == dsNone && style != dsNone) {
        StopDockingWait();
        state.timerManager = foundation::AcquireObjectLink(manager);
        state.timer = platform::SetTimer(nullptr, 0, static_cast<platform::UINT>(manager->WaitForDockingTime()),
                                         &DockingWaitElapsed);
        style = dsNone;
        site = nullptr;
    }
    // A floating window follows the pointer, so the offset comes off again: with an offset of (0,
    // -7), the anchor (100, 53) becomes (100, 60).
    if (style == dsNone) point = {point.X - state.grabOffset.X, point.Y - state.grabOffset.Y};
    TdxBarSeams& seams = BarSeams();
    if (style == window->DockingStyle() && (style == dsNone || site == window->DockControl())) {
        if (style != dsNone) {
            seams.MoveBarInSite(site, window, point);
        } else if (window->TWinControl::HandleAllocated()) {
            const TPoint grab = window->GrabOffsetFor(dsNone);
            platform::SetWindowPos(window->WindowHandle(), nullptr, point.X - grab.X, point.Y - grab.Y, 0, 0,
                                   platform::SWP_NOSIZE | platform::SWP_NOZORDER | platform::SWP_NOACTIVATE);
        }
        return;
    }
    // Undocking, redocking and docking may free the window, so the token is checked after them
    // before the window is touched again.
    std::weak_ptr<void> alive = window->LifeToken();
    if (window->TWinControl::HandleAllocated()) platform::ShowWindow(window->WindowHandle(), platform::SW_HIDE);
    if (window->DockingStyle() != dsNone) {
        seams.UndockBar(window->DockControl(), window, true);
        seams.ForgetRecentLayout(window->ItemLinks());
    }
    if (alive.expired()) return;
    if (style != dsNone) {
        window->Redock(style, site ? site : manager->Bars()->AutomaticDockSite(style));
        // The bar learns its side before the site lays the window out: told
        // by the window's first move there, it would leave the row the site
        // has just made for it.
        bar->SetDockingStyleAndControl(window->DockingStyle(), window->DockControl());
        if (alive.expired()) return;
        seams.DockBar(window->DockControl(), window, point, true);
    } else {
        window->Redock(dsNone, nullptr);
        const platform::TSize size = window->BarSizeFor(dsNone);
        const TPoint grab = window->GrabOffsetFor(dsNone);
        if (window->TWinControl::HandleAllocated())
            platform::SetWindowPos(window->WindowHandle(), nullptr, point.X - grab.X, point.Y - grab.Y, size.cx, size.cy,
                                   platform::SWP_NOZORDER | platform::SWP_NOACTIVATE);
    }
    // Shown without activation, so the step doesn't take the focus from the active window.
    if (!alive.expired() && window->TWinControl::HandleAllocated())
        platform::ShowWindow(window->WindowHandle(), platform::SW_SHOWNOACTIVATE);
}

void MoveBar(TdxBarControl* window) {
    // The loop dispatches messages, which could ask for a second move; the shared state has room
    // for one.
    if (!window || !window->CanBeMoved() || State().running) return;
    TdxBar* bar = window->Bar();
    TdxBarManager* manager = bar->BarManager();
    TdxBarSeams& seams = BarSeams();
    MoveState& state = State();
    std::weak_ptr<void> alive = window->LifeToken();
    foundation::TcxObjectLink* managerLink = foundation::AcquireObjectLink(manager);
    if (window->DockingStyle() != dsNone)
        if (TdxDockCol* column = window->DockColumn()) column->SetPosition({bar->DockedLeft(), bar->DockedTop()});
    state.running = true;
    state.window = window;
    state.grabOffset = {};
    window->SetMoving(true);
    platform::POINT start{};
    platform::GetCursorPos(&start);
    // Where the window is held: the window keeps that point under the
    // pointer as its size changes with docking.
    const platform::TRect held = window->WindowRect();
    // Must come before the first step, which places the window by GrabOffsetFor.
    window->SetGrabRatios({start.X - held.Left, start.Y - held.Top}, {held.Width(), held.Height()});
    if (window->DockingStyle() != dsNone) {
        // Every move step takes the bar out of its row before it looks for
        // a row at the point: the row's anchor is measured the same way,
        // with the bar's column out, which is then put back as it was.
        TdxDockControl* site = window->DockControl();
        // The place in the row is noted before UndockBar takes the column out; without a row the
        // index is -1 and nothing is taken out or put back.
        const int rowIndex = window->RowIndex();
        TdxDockCol* column = window->DockColumn();
        TdxDockRow* row = column ? column->Row() : nullptr;
        const int columnIndex = row ? row->IndexOfColumn(column) : -1;
        const TPoint position = column ? column->Position() : TPoint{};
        if (row) seams.UndockBar(site, window, false);
        const TPoint anchor = seams.RowAnchorPoint(site, start, rowIndex, bar->OneOnRow());
        // Put back only if the window really lost its column, at the same index and position.
        if (row && !window->DockColumn()) row->InsertColumn(columnIndex, window)->SetPosition(position);
        // Only the axis across the rows gets an offset. For a top site with the pointer at Y 40
        // and the row's anchor at 33 it is -7, so a pointer at 60 later searches at 53.
        if (IsDockedVerticallyStyle(window->DockingStyle())) state.grabOffset.X = anchor.X - start.X;
        else state.grabOffset.Y = anchor.Y - start.Y;
    }
    DispatchPendingPaints();
    platform::TCustomForm* form = manager->AnyForm();
    // The loop lasts only while this handle has the capture, so losing it to another window ends
    // the move.
    const platform::HWND capture = form && form->HandleAllocated() ? form->WindowHandle() : window->WindowHandle();
    platform::SetCapture(capture);
    TPoint last = start;
    const auto gone = [&] { return alive.expired() || !managerLink->Ref; };
    while (!gone() && platform::GetCapture() == capture) {
        platform::MSG msg;
        const int got = platform::GetMessage(&msg, nullptr, 0, 0);
        // On an error the message isn't filled in and must not be read.
        if (got == -1) break;
        if (got == 0 || msg.message == platform::WM_QUIT) {
            // The quit message has been taken from the queue here; it is posted again so that the
            // outer message loop ends too.
            platform::PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        const bool key = msg.message == platform::WM_KEYDOWN || msg.message == platform::WM_KEYUP;
        // Ctrl changes the target without any mouse movement, so pressing or releasing it makes a
        // step at once.
        if (key && msg.wParam == platform::VK_CONTROL) {
            platform::POINT cursor{};
            platform::GetCursorPos(&cursor);
            MoveStep(window, {cursor.X + state.grabOffset.X, cursor.Y + state.grabOffset.Y});
            continue;
        }
        // Other keys are swallowed during the move; Escape ends the loop with the bar where the
        // last step put it.
        if (key) {
            if (msg.wParam == platform::VK_ESCAPE) break;
            continue;
        }
        if (msg.message == platform::WM_MOUSEMOVE) {
            platform::POINT cursor{};
            platform::GetCursorPos(&cursor);
            // Windows also sends mouse moves when the pointer hasn't moved. A step for those would
            // restart the docking wait.
            if (cursor == last) continue;
            MoveStep(window, {cursor.X + state.grabOffset.X, cursor.Y + state.grabOffset.Y});
            last = cursor;
            continue;
        }
        if (msg.message == platform::WM_LBUTTONUP) break;
        platform::TranslateMessage(&msg);
        // The docking timer's callback runs from here, so it comes between two steps and not in
        // the middle of one.
        platform::DispatchMessage(&msg);
    }
    StopDockingWait();
    // Released only if still ours; another window may have taken it meanwhile.
    if (platform::GetCapture() == capture) platform::ReleaseCapture();
    // Reset even when the window is gone, or no further move could start.
    state.running = false;
    state.window = nullptr;
    state.grabOffset = {};
    if (!alive.expired()) {
        window->SetMoving(false);
        if (managerLink->Ref && window->DockingStyle() != dsNone) seams.StoreColumnPositions(window->DockControl());
    }
    foundation::ReleaseObjectLink(managerLink);
}

}  // namespace bars
