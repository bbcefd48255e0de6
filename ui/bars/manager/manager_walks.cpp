// The walks across managers.
#include "ui/bars/manager/manager_walks.h"

#include <algorithm>

#include "platform/forms/application.h"
#include "platform/forms/form.h"
#include "platform/forms/wincontrol.h"
#include "platform/rtl/class_cast.h"
#include "platform/user/message_loop.h"
#include "platform/user/messages.h"
#include "platform/user/window.h"
#include "ui/bars/core/bar_lookup.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/core/bar_manager_list.h"
#include "ui/foundation/core/object_links.h"

namespace bars {

namespace {

// The class chain answers sooner than a dynamic cast: both casts below run
// for every key the hooks pass to the shortcut walk.
platform::HWND OwnerWindow(const TdxBarManager* manager) {
    // Null when the owner is no windowed control or has no window yet. In ManagersForKeys that
    // skips the walk up the parents; in QualifiesAfter it rules the candidate out.
    auto* owner = platform::ClassCast<platform::TWinControl>(manager->Owner());
    return owner && owner->HandleAllocated() ? owner->WindowHandle() : nullptr;
}

platform::HWND FormWindow(platform::TCustomForm* form) {
    return form && form->HandleAllocated() ? form->WindowHandle() : nullptr;
}

// Decides whether a key may pass from one manager to another: the candidate's owner window must be
// the main form of `from` or lie inside it.
bool QualifiesAfter(TdxBarManager* from, TdxBarManager* candidate) {
    if (candidate->IsDestroying()) return false;
    const platform::HWND mainForm = FormWindow(from->MainForm());
    const platform::HWND owner = OwnerWindow(candidate);
    if (!mainForm || !owner || !(owner == mainForm || HasAncestorWindow(owner, mainForm))) return false;
    platform::TCustomForm* form = candidate->MainOrMDIChildForm();
    // With several MDI children that each have a manager, only the active child's takes part; a
    // form of another style needs no further test.
    if (form && form->FormStyle() == platform::fsMDIChild) return FormWindow(form) == ActiveMDIChildHandle();
    return true;
}

}  // namespace

// Goes round the list once from the given manager and returns that manager itself when no other
// qualifies or when it isn't listed, so callers must compare the result to detect the end.
TdxBarManager* TdxBarManagerList::NextManager(TdxBarManager* manager, bool forward) {
    const int start = IndexOf(manager);
    const int count = Count();
    if (start < 0) return manager;
    for (int step = 1; step < count; ++step) {
        // Adding count keeps the backward index from going negative: with 3 managers, start 0 and
        // step 1, forward gives 1 and backward (0 - 1 + 3) % 3 = 2.
        const int index = forward ? (start + step) % count : (start - step + count) % count;
        TdxBarManager* candidate = Items(index);
        if (QualifiesAfter(manager, candidate)) return candidate;
    }
    return manager;
}

TdxBarManagerSnapshot::TdxBarManagerSnapshot(const std::vector<TdxBarManager*>& managers) {
    links_.reserve(managers.size());
    for (TdxBarManager* manager : managers) links_.push_back(foundation::AcquireObjectLink(manager));
}

// Every link acquired in the constructor is released once here, which is why the class can't be
// copied.
TdxBarManagerSnapshot::~TdxBarManagerSnapshot() {
    for (foundation::TcxObjectLink* link : links_) foundation::ReleaseObjectLink(link);
}

// The index is not checked and must lie in 0 to Count() - 1. Ask again after running a handler,
// since an earlier answer may be outdated by then.
TdxBarManager* TdxBarManagerSnapshot::Get(int index) const {
    foundation::TcxObjectLink* link = links_[static_cast<std::size_t>(index)];
    auto* manager = link ? static_cast<TdxBarManager*>(link->Ref) : nullptr;
    return manager && !manager->IsDestroying() ? manager : nullptr;
}

// The list walk stops at a manager met before: a start manager that does
// not qualify itself (an inactive child's) is never met again.
std::vector<TdxBarManager*> ManagersForKeys(TdxBarManager* manager) {
    // Being first in this order means being asked first. With A, B and C all qualifying and only A
    // on the parent chain, a start at A gives A, B, C; the walk then meets A again, `add` refuses
    // it and the loop ends.
    std::vector<TdxBarManager*> order;
    if (!manager) return order;
    auto add = [&order](TdxBarManager* found) {
        if (!found || found->IsDestroying() || std::find(order.begin(), order.end(), found) != order.end())
            return false;
        order.push_back(found);
        return true;
    };
    for (platform::HWND window = OwnerWindow(manager); window; window = platform::GetParent(window)) {
        add(TdxBarManagerList::ManagerOfOwner(platform::FindControl(window)));
        // GetParent returns the owner of a window that is no child, so without this stop the walk
        // would go on from a top-level window into its owner.
        if (!IsChildWindow(window)) break;
    }
    // Makes sure the manager is in the order even if the walk did not meet it; if it did, `add`
    // refuses the duplicate.
    add(manager);
    for (TdxBarManager* next = TdxBarManagerList::NextManager(manager, true); add(next);)
        next = TdxBarManagerList::NextManager(next, true);
    return order;
}

platform::HWND ActiveMDIChildHandle() {
    // No form any more while it is being destroyed (its window goes first).
    platform::TComponent* form = platform::Application ? platform::Application->MainForm() : nullptr;
    auto* mainForm = platform::ClassCast<platform::TCustomForm>(form);
    if (!mainForm || !mainForm->HandleAllocated()) return nullptr;
    // Only an MDI parent form has a client window; on any other form there is nobody to ask for
    // the active child.
    const platform::HWND client = mainForm->ClientHandle();
    if (!client) return nullptr;
    return reinterpret_cast<platform::HWND>(platform::SendMessage(client, platform::WM_MDIGETACTIVE, 0, 0));
}

}  // namespace bars
