// The main form's manager follows its MDI children: which child is active
// and whether it is maximised decide the merged child menu, the system-menu
// item and what the MDI-state handlers hear. Handlers and merge events may
// close the child or free its manager: both are held by weak links.
#include <vector>

#include "platform/forms/form.h"
#include "platform/forms/wincontrol.h"
#include "platform/user/message_loop.h"
#include "platform/user/messages.h"
#include "platform/user/window.h"
#include "ui/bars/core/bar.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/core/bar_manager_list.h"
#include "ui/bars/manager/manager_walks.h"
#include "ui/bars/windows/bar_control.h"
#include "ui/foundation/core/object_lists.h"
#include "ui/foundation/core/object_links.h"

namespace bars {

namespace {

using platform::HWND;

// One manager held by a weak link.
class WeakManager {
public:
    explicit WeakManager(TdxBarManager* manager) : snapshot_({manager}) {}
    TdxBarManager* Get() const { return snapshot_.Get(0); }

private:
    TdxBarManagerSnapshot snapshot_;
};

// The manager of the child window when it has a main menu bar.
TdxBarManager* ChildMenuManager(HWND child) {
    if (!child || !platform::IsWindow(child)) return nullptr;
    TdxBarManager* manager = TdxBarManagerList::ManagerOfOwner(platform::FindControl(child));
    return manager && !manager->IsDestroying() && manager->MainMenuBar() ? manager : nullptr;
}

enum class MergeMode { None, Merge, Unmerge };

}  // namespace

void TdxBarManager::CheckMDIState() {
    const bool wasMaximized = mdiMaximized_;
    const HWND active = ActiveMDIChildHandle();
    mdiMaximized_ = active && platform::IsZoomed(active);
    const HWND last = lastActiveMDIChild_;
    if (active == last && mdiMaximized_ == wasMaximized) return;
    lastActiveMDIChild_ = active;
    WeakManager self(this);
    // The window system moves the focus to the child: an edit the rebuilt
    // bars end does not take it back.
    LockUpdate(false);
    LockFocusChanges();
    try {
        if (active != last) {
            if (last) MDIStateChanged(1, last);
            if (self.Get() && active) MDIStateChanged(0, active);
        } else {
            MDIStateChanged(2, active);
        }
    } catch (...) {
        if (self.Get()) {
            UnlockFocusChanges();
            UnlockUpdateEx(true, false);
        }
        throw;
    }
    if (!self.Get()) return;
    UnlockFocusChanges();
    UnlockUpdateEx(true, false);
    TdxBar* menu = MainMenuBar();
    TCustomdxBarControl* window = menu ? RealBarControl(menu->Control()) : nullptr;
    // Rebuilt also when the child stops being maximised: its buttons go
    // from the menu bar's far end, which no link repaints.
    if ((mdiMaximized_ || wasMaximized) && window && window->HandleAllocated())
        platform::PostMessage(window->WindowHandle(), DXM_BAR_REBUILD, 0, 0);
}

void TdxBarManager::MDIStateChanged(int kind, HWND child) {
    WeakManager self(this);
    if (MainMenuBar()) {
        if (kind != 1 && mdiMaximized_) AddSystemMenuItem(child);
        else if (kind == 1 || (kind == 2 && !mdiMaximized_)) FreeInternalItems();
    }
    if (!self.Get()) return;
    MergeChildMenu(kind, child);
    if (!self.Get()) return;
    const TdxBarMDIStateChangeEventData change{kind, child};
    if (MDIStateChangedHandlers()) MDIStateChangedHandlers()->InvokeAll(this, &change);
}

void TdxBarManager::MergeChildMenu(int kind, HWND child) {
    TdxBar* menu = MainMenuBar();
    TdxBarManager* childManager = menu ? ChildMenuManager(child) : nullptr;
    if (!childManager) return;
    MergeMode mode = MergeMode::None;
    if (kind == 2 && AlwaysMerge()) mode = MergeMode::None;
    else if (kind != 1 && (AlwaysMerge() || mdiMaximized_)) mode = MergeMode::Merge;
    else if (kind == 1 || (kind == 2 && !mdiMaximized_)) mode = MergeMode::Unmerge;
    if (mode == MergeMode::None) return;
    WeakManager self(this);
    WeakManager other(childManager);
    if (mode == MergeMode::Merge) {
        if (OnMenuMerge) {
            OnMenuMerge(this, childManager, true);
            if (!self.Get() || !other.Get()) return;
            if (MainMenuBar() && other.Get()->MainMenuBar()) MainMenuBar()->RecordMerged(other.Get()->MainMenuBar());
        } else {
            TdxBar* childMenu = childManager->MainMenuBar();
            if (childMenu->MergedInto() != menu) menu->Merge(childMenu, true);
        }
    } else {
        const std::vector<TdxBar*> merged = menu->MergedBars();
        std::vector<foundation::TcxObjectLink*> kept;
        for (TdxBar* bar : merged) kept.push_back(foundation::AcquireObjectLink(bar));
        menu->UnmergeAll(nullptr, false);
        if (OnMenuMerge && self.Get() && other.Get()) OnMenuMerge(this, other.Get(), false);
        for (foundation::TcxObjectLink* link : kept) {
            if (auto* bar = static_cast<TdxBar*>(link->Ref)) TdxBar::SetVisibleKeepingOwnerBounds(bar, bar->VisibleBeforeMerge());
            foundation::ReleaseObjectLink(link);
        }
    }
    if (self.Get() && other.Get() && OnMerge) OnMerge(this, other.Get(), mode == MergeMode::Merge);
}

}  // namespace bars
