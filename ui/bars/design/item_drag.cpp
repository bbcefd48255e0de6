// The drag of a link or command while customizing: its loop, the drop
// target under the mouse, the cursor and mark, and the drop.
#include "ui/bars/design/item_drag.h"

#include <cstdint>
#include <cstdlib>
#include <exception>

#include "platform/forms/application.h"
#include "platform/forms/control_messages.h"
#include "platform/forms/form.h"
#include "platform/forms/screen.h"
#include "platform/forms/std_listbox.h"
#include "platform/user/cursor.h"
#include "platform/user/input.h"
#include "platform/user/keys.h"
#include "platform/user/message_box.h"
#include "platform/user/message_loop.h"
#include "platform/user/messages.h"
#include "platform/user/paint.h"
#include "platform/user/system.h"
#include "platform/user/window.h"
#include "ui/bars/core/bar.h"
#include "ui/bars/core/bar_item_registry.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/core/bar_windows.h"
#include "ui/bars/core/design_controller.h"
#include "ui/bars/customize/customization_form.h"
#include "ui/bars/customize/design_dialogs.h"
#include "ui/bars/controls/button_controls.h"
#include "ui/bars/controls/item_control.h"
#include "ui/bars/items/bar_item.h"
#include "ui/bars/items/item_links.h"
#include "ui/bars/windows/bar_control.h"
#include "ui/bars/windows/toolbar_control.h"

namespace bars {

using platform::POINT;
using platform::TPoint;

namespace {

// The design controller's tracking state while a drag loop runs.
class TrackingScope {
public:
    TrackingScope() {
        if (TdxBarDesignController* controller = BarDesignController()) controller->SetTracking(true);
    }
    // Runs on each way out of the loop, exceptions included. The controller is looked up again
    // because it may have gone while the loop dispatched messages.
    ~TrackingScope() {
        if (TdxBarDesignController* controller = BarDesignController()) controller->SetTracking(false);
    }
};

// Climbs from the window under the mouse through its parents, so a child window inside a bar still
// leads to that bar.
TCustomdxBarControl* BarWindowOf(platform::HWND hwnd) {
    for (; hwnd; hwnd = platform::GetParent(hwnd))
        if (auto* window = dynamic_cast<TCustomdxBarControl*>(platform::FindControl(hwnd))) return window;
    return nullptr;
}

TdxBarItemLink* NeighbourOf(TdxBarItemLink* link, int step) {
    TdxBarItemLinks* links = link ? link->Owner() : nullptr;
    if (!links) return nullptr;
    const int index = link->ShownIndex() + step;
    return index >= 0 && index < links->ShownCount() ? links->ShownLink(index) : nullptr;
}

bool DropsDown(TdxBarItemControl* control) {
    auto* buttonLike = dynamic_cast<TdxBarButtonLikeControl*>(control);
    return buttonLike && buttonLike->CanDropDown();
}

}  // namespace

void TdxBarDragInfo::WindowRef::Set(TCustomdxBarControl* value) {
    window = value;
    // The life token is taken together with the pointer, so that a window freed while messages are
    // dispatched can be told from a living one.
    alive = value ? value->LifeToken() : std::weak_ptr<void>{};
}

TdxBarDragInfo::TdxBarDragInfo(TdxBarManager* manager) : manager_(manager) {}

TdxBarDragInfo::~TdxBarDragInfo() {
    // EndDrag clears both pointers, so a drag that has already ended is not ended twice.
    if (item_ || link_) EndDrag();
}

TCustomdxBarControl* TdxBarDragInfo::Target() const { return target_.Get(); }

void TdxBarDragInfo::BeginDrag(TdxBarItem* item, TdxBarItemLink* link) {
    item_ = item;
    link_ = link;
    if (link) {
        source_.Set(link->BarControl());
        platform::POINT cursor{};
        platform::GetCursorPos(&cursor);
        // Kept in the link's own coordinates; Regroup measures from here how far the mouse has
        // pulled the link.
        start_ = link->ScreenToItem(cursor);
    }
    oldCursor_ = platform::GetCursor();
    platform::TCustomForm* form = manager_->AnyForm();
    // A form's window takes the capture if there is one, else the bar the link came from. With
    // neither, captureWindow_ stays null and the drag loop ends before its first message.
    captureWindow_ = form && form->HandleAllocated() ? form->WindowHandle() : nullptr;
    if (TCustomdxBarControl* source = source_.Get(); !captureWindow_ && source)
        captureWindow_ = source->WindowHandle();
    // The capture moves first: the window that held it forgets a pending
    // drag when it loses it.
    platform::SetCapture(captureWindow_);
    manager_->SetDraggingItem(item);
    manager_->SetDraggingItemLink(link);
}

void TdxBarDragInfo::RunDragLoop() {
    TrackingScope tracking;
    // Moves queued together arrive as one: the drag starts where the mouse
    // is now.
    POINT cursor{};
    platform::GetCursorPos(&cursor);
    HandleMousePosition(cursor);
    platform::MSG msg{};
    // Losing the capture to another window ends the drag without a drop. Mouse moves, the button
    // release and key messages are consumed here; other messages are dispatched, so bars can
    // repaint, and even be freed, in the middle of the drag.
    while (captureWindow_ && platform::GetCapture() == captureWindow_) {
        if (!platform::GetMessage(&msg, nullptr, 0, 0)) {
            // GetMessage has taken WM_QUIT off the queue; posting it again lets the outer message
            // loop end too.
            platform::PostQuitMessage(static_cast<int>(msg.wParam));
            return;
        }
        switch (msg.message) {
            case platform::WM_KEYDOWN:
                if (msg.wParam == platform::VK_ESCAPE) return;
                // Pressing or releasing Ctrl switches between copy and move at once, without
                // waiting for the next mouse move.
                if (msg.wParam == platform::VK_CONTROL && DropPossible()) SetPhase(dpCopy);
                break;
            case platform::WM_KEYUP:
                if (msg.wParam == platform::VK_CONTROL && DropPossible()) SetPhase(dpMove);
                break;
            case platform::WM_MOUSEMOVE:
                HandleMousePosition(msg.pt);
                break;
            case platform::WM_LBUTTONUP:
                // The phase set by the last move or key decides what the drop does; the position
                // is needed just for regrouping.
                Drop(msg.pt);
                return;
            default:
                platform::TranslateMessage(&msg);
                platform::DispatchMessage(&msg);
        }
    }
}

void TdxBarDragInfo::EndDrag() {
    if (captureWindow_ && platform::GetCapture() == captureWindow_) platform::ReleaseCapture();
    captureWindow_ = nullptr;
    // An exception may have left HandleMousePosition with the lock still held. SetPhase would then
    // only note a pending update, and the mark and the drag cursor would stay on the screen.
    lockCount_ = 0;
    SetPhase(dpNone);
    // After a completed move or a deletion link_ is already null, so a freed link is not touched
    // here.
    if (TCustomdxBarControl* source = source_.Get(); source && link_ && link_->Control())
        source->InvalidateControl(link_->Control());
    manager_->SetDraggingItem(nullptr);
    manager_->SetDraggingItemLink(nullptr);
    item_ = nullptr;
    link_ = nullptr;
    linkUnder_ = nullptr;
    source_.Set(nullptr);
    target_.Set(nullptr);
}

// ---- The mouse over the bars ------------------------------------------------------------

void TdxBarDragInfo::FindTarget(POINT screen) {
    TCustomdxBarControl* target = BarWindowOf(platform::WindowFromPoint(screen));
    // A bar of another manager is no target, since the dragged item belongs to this one.
    if (target && target->BarManager() != manager_) target = nullptr;
    // The window under the mouse may not be a bar of this manager, for instance when something
    // lies over it. The visible bars are then tried by their rectangles, and the first one that
    // contains the point is taken.
    if (!target && manager_->Bars()) {
        for (int i = 0; i < manager_->Bars()->Count() && !target; ++i) {
            TCustomdxBarControl* window = manager_->Bars()->Items(i)->Control();
            if (!window || !window->HandleAllocated() || !platform::IsWindowVisible(window->WindowHandle())) continue;
            const platform::TRect bounds = window->WindowRect();
            if (platform::PtInRect(&bounds, screen)) target = window;
        }
    }
    // Checked after both searches, so a bar found either way must be in customizing mode and allow
    // it.
    if (target && !(target->IsCustomizing() && target->AllowsCustomizing())) target = nullptr;
    target_.Set(target);
    TdxBarItemLink* link = nullptr;
    beforeGroup_ = firstPart_ = vertical_ = false;
    if (target) {
        const TPoint client = target->ScreenToClient(screen);
        target->DropTargetAtPoint(client, link, vertical_, firstPart_, beforeGroup_);
    }
    // The flags for half and group have been refreshed by now; what follows is needed just when
    // the mouse comes to another link. Without this return each small move would track and open
    // the menus again.
    if (link == linkUnder_) return;
    linkUnder_ = link;
    if (!link) return;
    // The mark is made of inverted pixels, so it must go before anything under it is repainted;
    // erasing it afterwards would invert fresh pixels instead.
    HideMark();
    TdxBarItemControl* control = link->Control();
    // The selected control counts as well, so moving from an item that drops down to a plain one
    // still goes through hot tracking.
    if (DropsDown(control) || DropsDown(target->SelectedControl())) {
        std::weak_ptr<void> alive = target->LifeToken();
        target->HotTrackControl(control);
        // A menu that may take the dragged item opens, so that the drag can
        // go on into it.
        auto* owner = dynamic_cast<IdxBarLinksOwner*>(link->Item());
        // The refusal text is dropped here: hovering over a menu that does not take the item just
        // leaves it closed. Only a drop tells the user why.
        std::string refusal;
        TdxBarItem* dragged = link_ ? link_->Item() : item_;
        // Hot tracking can free the window or replace the link's control, so both are checked
        // before the control is used.
        if (!alive.expired() && control == link->Control() && owner && dragged && owner->AllowsItem(dragged, refusal))
            control->ControlActivate(true, true);
    } else {
        manager_->SetSelectedItem(control);
    }
    // Waiting paints are let through before the mark is drawn; a paint arriving later would wipe
    // part of the mark, and erasing it would then leave stray pixels.
    DispatchPendingPaints();
}

platform::TListBox* TdxBarDragInfo::CategoryList() const {
    // Only a command dragged without a link, at design time, can change category; in other cases
    // there is no list to track.
    if (!manager_->IsDesigning() || link_ || !item_) return nullptr;
    auto* dialog = dynamic_cast<TdxBarCustomizationForm*>(CustomizationForm());
    return dialog && dialog->lbCategories && dialog->lbCategories->HandleAllocated() ? dialog->lbCategories : nullptr;
}

// At design time a command dragged over the dialog's category list moves
// to the category under the mouse.
bool TdxBarDragInfo::TrackCategoryList(POINT cursor) {
    platform::TListBox* list = CategoryList();
    if (!list) return false;
    if (platform::WindowFromPoint(cursor) != list->WindowHandle()) {
        // Off the list its selection returns to the item's own category, and false lets the
        // tracking of the bars go on.
        if (list->ItemIndex() != item_->Category()) list->SetItemIndex(item_->Category());
        return false;
    }
    const int row = list->ItemAtPos(list->ScreenToClient(cursor), true);
    list->SetItemIndex(row >= 0 ? row : item_->Category());
    // Below the last row ItemAtPos gives -1. The list then shows the item's present category, and
    // a drop there changes nothing.
    SetPhase(row >= 0 ? dpCategory : dpNoDrop);
    return true;
}

void TdxBarDragInfo::HandleMousePosition(POINT cursor) {
    if (TrackCategoryList(cursor)) return;
    // While the count is above zero SetPhase only records the phase. The cursor and mark are
    // updated once at the end, when the target and its flags agree.
    ++lockCount_;
    // Over the submenu editor its menu opens, so that the drag can go on
    // into it.
    if (TdxBarSubMenuEditor* editor = SubMenuEditor(); editor && editor->HandleAllocated()) {
        const platform::HWND under = platform::WindowFromPoint(cursor);
        if (under == editor->WindowHandle() || platform::IsChild(editor->WindowHandle(), under))
            platform::SendMessage(editor->WindowHandle(), platform::CM_ACTIVATE, 0, 0);
    }
    FindTarget(cursor);
    vetoed_ = false;
    if (TCustomdxBarControl* target = target_.Get()) {
        bool accept = true;
        const TPoint client = target->ScreenToClient(cursor);
        // The target window has its own say: clearing accept turns the drop down even where the
        // position would allow it.
        target->DragOverWindow(client.X, client.Y, accept);
        vetoed_ = !accept;
    }
    // The order of the tests matters. A veto or an impossible drop wins over Ctrl, and Ctrl wins
    // over regrouping, so holding Ctrl over the dragged link itself makes a copy. A command
    // without a link is copied, as there is nothing to move.
    TdxBarDragPhase phase = dpMove;
    if (vetoed_ || !DropPossible())
        phase = dpNoDrop;
    else if (platform::GetKeyState(platform::VK_CONTROL) < 0 || !link_)
        phase = dpCopy;
    else if (LinkUnder() && (LinkUnder() == link_ || DropLeavesLinkInPlace()))
        phase = dpRegroup;
    SetPhase(phase);
    if (--lockCount_ == 0 && updatePending_) UpdateCursorAndMark();
}

// The link under the mouse while it is still a link of the target: a bar
// may lose links while the loop dispatches messages.
TdxBarItemLink* TdxBarDragInfo::LinkUnder() const {
    TCustomdxBarControl* target = target_.Get();
    TdxBarItemLinks* links = target ? target->ItemLinks() : nullptr;
    if (!links || !linkUnder_) return nullptr;
    // The stored pointer is compared with the living links and not followed, so a link freed in
    // the meantime simply yields null.
    for (int i = 0; i < links->Count(); ++i)
        if (links->LinkAt(i) == linkUnder_) return linkUnder_;
    return nullptr;
}

bool TdxBarDragInfo::DropPossible() const {
    TCustomdxBarControl* target = target_.Get();
    if (!target) return false;
    // Needs a shown link with a control under the mouse. The one other place to drop is a target
    // with no shown links, where the new link has no neighbour to be placed against.
    if (TdxBarItemLink* under = LinkUnder(); under && under->Control()) return true;
    return !target->ItemLinks() || target->ItemLinks()->ShownCount() == 0;
}

// Take shown links A, B, C with B dragged and no groups. The second half of A and the first half
// of C both put B back where it was, so the answer is true; the first half of A or the second half
// of C would move it.
bool TdxBarDragInfo::DropLeavesLinkInPlace() const {
    if (!DropPossible()) return true;
    TdxBarItemLink* under = LinkUnder();
    if (!link_ || !under) return false;
    // On the link itself, only the first half in the group zone counts as a move: the link would
    // leave its group for the end of the previous one.
    if (under == link_) return !(firstPart_ && beforeGroup_);
    // If the dragged link begins a group, dropping it after its predecessor is a real change,
    // because Insert clears the group start and the link joins the group before it.
    if (under == NeighbourOf(link_, -1) && !link_->BeginGroup() && !beforeGroup_ && !firstPart_) return true;
    TdxBarItemLink* next = NeighbourOf(link_, 1);
    // Where the next link begins a group, its first half keeps the dragged link in place only in
    // the group zone; otherwise the link would join the next group as its first member.
    return next && under == next && firstPart_ && (beforeGroup_ || !under->BeginGroup());
}

// ---- Cursor and mark ----------------------------------------------------------------------

void TdxBarDragInfo::SetPhase(TdxBarDragPhase phase) {
    phase_ = phase;
    // A locked change is remembered and carried out when HandleMousePosition gives back the last
    // lock.
    if (lockCount_ > 0)
        updatePending_ = true;
    else
        UpdateCursorAndMark();
}

void TdxBarDragInfo::UpdateCursorAndMark() {
    updatePending_ = false;
    platform::TCursor cursor = crdxBarDrag;
    switch (phase_) {
        case dpNoDrop:
            HideMark();
            // Forgetting the link makes a return to it count as a new one in FindTarget, so its
            // menu can open again.
            linkUnder_ = nullptr;
            cursor = crdxBarDragNoDrop;
            break;
        case dpRegroup:
            HideMark();
            break;
        case dpCategory:
            break;
        case dpCopy:
            // Hidden and drawn anew, because the same link can have its mark at another place once
            // the mouse crosses to its other half.
            HideMark();
            ShowMark();
            cursor = crdxBarDragCopy;
            break;
        case dpMove:
            HideMark();
            // Releasing Ctrl sets dpMove even over the dragged link itself; no mark is shown when
            // the move would change nothing.
            if (!DropLeavesLinkInPlace()) ShowMark();
            break;
        case dpNone:
            HideMark();
            platform::SetCursor(oldCursor_);
            return;
    }
    if (platform::Screen) platform::SetCursor(platform::Screen->Cursors(cursor));
}

void TdxBarDragInfo::ShowMark() {
    TCustomdxBarControl* target = target_.Get();
    // A second drawing would erase the mark, so one that is already shown is left alone.
    if (markShown_ || !target || !target->HandleAllocated()) return;
    mark_ = DropMarkFor(target, LinkUnder(), firstPart_, beforeGroup_, vertical_);
    platform::HDC dc = platform::GetDC(target->WindowHandle());
    DrawDropMark(dc, mark_);
    platform::ReleaseDC(target->WindowHandle(), dc);
    // The window is remembered with the mark: by the time of hiding, target_ may already be
    // another bar.
    markWindow_.Set(target);
    markShown_ = true;
}

void TdxBarDragInfo::HideMark() {
    if (!markShown_) return;
    // Cleared before the window is checked, so the mark of a window that has gone is simply
    // forgotten. Otherwise the stored mark_ is drawn again, since only the same shape at the same
    // place restores the pixels.
    markShown_ = false;
    TCustomdxBarControl* window = markWindow_.Get();
    markWindow_.Set(nullptr);
    if (!window || !window->HandleAllocated()) return;
    platform::HDC dc = platform::GetDC(window->WindowHandle());
    DrawDropMark(dc, mark_);
    platform::ReleaseDC(window->WindowHandle(), dc);
}

// ---- The drop -----------------------------------------------------------------------------

void TdxBarDragInfo::Drop(POINT cursor) {
    switch (phase_) {
        case dpNoDrop:
            // Dropping a link outside the bars removes it, while a command dropped there stays as
            // it was.
            if (link_) {
                TdxBarItemLink* link = link_;
                // Cleared before the deletion, so that EndDrag does not reach for the freed link.
                link_ = nullptr;
                delete link;
                manager_->DesignerModified();
            }
            break;
        case dpRegroup:
            Regroup(cursor);
            break;
        case dpCategory:
            if (platform::TListBox* list = CategoryList(); list && list->ItemIndex() >= 0 &&
                                                            list->ItemIndex() != item_->Category()) {
                item_->SetCategory(list->ItemIndex());
                manager_->DesignerModified();
            }
            break;
        case dpCopy:
        case dpMove: {
            // A command without a link can also arrive as dpMove, after Ctrl is released. There is
            // no old link to delete then, so it is inserted like a copy.
            const bool move = phase_ == dpMove && link_;
            // Erases the mark and restores the cursor before the insertion changes and repaints
            // the bar.
            SetPhase(dpNone);
            Insert(move);
            break;
        }
        default:
            break;
    }
}

void TdxBarDragInfo::Regroup(POINT cursor) {
    TCustomdxBarControl* source = source_.Get();
    if (!link_ || !source) return;
    const POINT now = link_->ScreenToItem(cursor);
    // Pulling the link forward starts a group at it, pulling it back removes the group start. From
    // start 10, a position of 15 gives 5 and sets it, 5 gives -5 and clears it, and 12 gives 2,
    // which is too little to count.
    const int distance = source->IsVerticalLayout() ? now.Y - start_.Y : now.X - start_.X;
    if (std::abs(distance) <= 3) return;
    if ((distance > 0) != link_->BeginGroup()) link_->SetBeginGroup(distance > 0);
    if (TdxBarItemControl* control = link_->Control()) manager_->SetSelectedItem(control);
}

// A refused drop changes nothing and tells why; every lock is given back.
void TdxBarDragInfo::Refuse(const std::string& text) {
    if (platform::Application) platform::Application->MessageBox(text, "", platform::MB_OK | platform::MB_ICONSTOP);
}

void TdxBarDragInfo::Insert(bool move) {
    TCustomdxBarControl* target = target_.Get();
    TdxBarItemLinks* links = target ? target->ItemLinks() : nullptr;
    if (!links) return;
    TdxBarItemLink* created = nullptr;
    std::string refusal;
    // The three locks are given back in reverse order after the catch block, so a refused item
    // releases them as well.
    manager_->LockDesignerModified(true);
    manager_->BeginUpdate();
    links->BeginUpdate();
    try {
        created = links->AddLink();
        if (link_) {
            created->Assign(link_);
            // The copy must not bring along the group start of its old place; the drop position
            // decides it below.
            created->SetBeginGroup(false);
        } else {
            created->SetItem(item_);
        }
        created->MoveToRecentFront(true);
        if (TdxBarItemLink* under = LinkUnder()) {
            // With the link under the mouse at index 1, its second half gives 2 and its first half
            // 1. In the group zone the index is 1 on both halves, since the new link goes before
            // the group.
            const int index = links->IndexOfLink(under) + (!beforeGroup_ && !firstPart_ ? 1 : 0);
            created->SetIndex(index);
            // The new link lands in front of the link that is to begin the group, so it takes over
            // the group start; left on the old link, it would split the two. On the first half in
            // the group zone neither changes, and the new link ends the previous group.
            if ((beforeGroup_ && !firstPart_) || (!beforeGroup_ && firstPart_ && under->BeginGroup())) {
                created->SetBeginGroup(true);
                under->SetBeginGroup(false);
            }
        }
        // The old link is deleted only after the new one has its item and place, so a refusal
        // leaves the dragged link where it was.
        if (move) {
            TdxBarItemLink* dragged = link_;
            link_ = nullptr;
            delete dragged;
        }
    } catch (const std::exception& error) {
        refusal = error.what();
        // A link that refuses its item frees itself.
        for (int i = 0; i < links->Count(); ++i)
            if (links->LinkAt(i) == created) {
                delete created;
                break;
            }
        // Null marks the refusal for the code after the locks, which must not select or focus a
        // freed link.
        created = nullptr;
    }
    links->EndUpdate();
    manager_->EndUpdate();
    manager_->LockDesignerModified(false);
    if (!created) {
        Refuse(refusal);
        return;
    }
    if (move) manager_->DesignerModified();
    // Ending the updates may have rebuilt or freed the bar, so the window is asked for again
    // before its controls are used.
    if (!target_.Get()) return;
    if (!created->Control()) created->CreateControl();
    manager_->AssignSelectedItem(created->Control());
    TCustomdxBarControl* active = ActiveBarWindow();
    // A drop on a toolbar closes a menu left open by the drag. Closing it can free windows too,
    // hence the second check of target_ before the focus moves.
    if (active && active != target && dynamic_cast<TdxBarControl*>(target)) {
        active->Close();
        if (created->Control() && target_.Get()) target->FocusControl(created->Control());
    }
    if (TdxBarDesignController* controller = BarDesignController()) controller->SetLastSelectedLink(created, manager_);
}

// ---- Starting a drag ----------------------------------------------------------------------

void DragBarItem(TdxBarManager* manager, TdxBarItem* item, TdxBarItemLink* link) {
    // A null link means that a command is dragged. BeginDrag has to come first, because the loop
    // runs only while the window it chose holds the capture. EndDrag follows on success and on an
    // exception alike, so the capture, the cursor and the manager's dragging state are put back.
    if (!manager || (!item && !link)) return;
    TdxBarDragInfo drag(manager);
    try {
        drag.BeginDrag(item, link);
        drag.RunDragLoop();
    } catch (...) {
        drag.EndDrag();
        throw;
    }
    drag.EndDrag();
}

// Returns true when the press became a drag, whatever its outcome, and false for a plain click,
// Esc or a lost capture. After true the link may have been deleted by the drop.
bool DragLinkOnPress(TCustomdxBarControl* window, TdxBarItemControl* control) {
    TdxBarItemLink* link = control ? control->ItemLink() : nullptr;
    TdxBarManager* manager = window ? window->BarManager() : nullptr;
    if (!link || !manager || !window->HandleAllocated()) return false;
    const platform::DWORD pos = platform::GetMessagePos();
    // The packed coordinates are signed 16-bit values: on a screen left of the primary one, 0xFFF6
    // must be read as -10, not 65526.
    const POINT press{static_cast<std::int16_t>(pos & 0xFFFF), static_cast<std::int16_t>(pos >> 16)};
    // The system's drag size is the full width around the press, so half of it applies to each
    // side. A width of 4 gives 2, and the drag starts at the third pixel.
    const int dx = platform::GetSystemMetrics(platform::SM_CXDRAG) / 2;
    const int dy = platform::GetSystemMetrics(platform::SM_CYDRAG) / 2;
    const platform::HWND hwnd = window->WindowHandle();
    std::weak_ptr<void> alive = window->LifeToken();
    // The pressed link becomes the selection the Delete key acts on.
    if (TdxBarDesignController* controller = BarDesignController()) controller->SetLastSelectedLink(link, manager);
    manager->SetSelectedItem(control);
    // Selecting can free the window or give the link another control; the press is then dropped
    // before the capture is taken.
    if (alive.expired() || control != link->Control()) return false;
    platform::SetCapture(hwnd);
    platform::MSG msg{};
    while (!alive.expired() && platform::GetCapture() == hwnd) {
        if (!platform::GetMessage(&msg, nullptr, 0, 0)) {
            platform::PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        // Ending the press here consumes the message: the release or the Esc is not passed on to
        // the window.
        if (msg.message == platform::WM_LBUTTONUP || (msg.message == platform::WM_KEYDOWN &&
                                                       msg.wParam == platform::VK_ESCAPE))
            break;
        if (msg.message != platform::WM_MOUSEMOVE) {
            platform::TranslateMessage(&msg);
            platform::DispatchMessage(&msg);
            continue;
        }
        if (std::abs(msg.pt.X - press.X) <= dx && std::abs(msg.pt.Y - press.Y) <= dy) continue;
        // The drag takes over the capture and releases it in EndDrag, so this path returns without
        // releasing anything itself.
        DragBarItem(manager, link->Item(), link);
        return true;
    }
    // Released only if this window still holds it, so a capture taken by another window is left
    // alone.
    if (!alive.expired() && platform::GetCapture() == hwnd) platform::ReleaseCapture();
    return false;
}

}  // namespace bars
