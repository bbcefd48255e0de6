// Dragging one control onto another: the control's drag members, CM_DRAG,
// and the drag loop. While a drag runs, a hidden window holds the mouse
// capture and follows the mouse, and a keyboard hook lets Escape cancel;
// the application's message loop keeps running all along. A control whose
// DragKind is dkDock is dragged to dock sites instead of drop targets, and
// floats when dropped where none takes it.
#include <cstdlib>
#include <utility>

#include "platform/forms/control.h"
#include "platform/forms/drag_image_list.h"
#include "platform/forms/screen.h"
#include "platform/forms/utility_window.h"
#include "platform/forms/wincontrol.h"
#include "platform/user/cursor.h"
#include "platform/user/input.h"
#include "platform/user/keys.h"
#include "platform/user/message_loop.h"
#include "platform/user/window.h"

namespace platform {

// Runs one drag at a time through a single shared State, from Start through MoveTo to Done. Start
// gets the drag object from the control's handler or makes one, then gives the mouse capture to a
// hidden window whose messages, together with the keyboard hook, drive MoveTo and Done. MoveTo
// looks up the target and tells it of entering, moving and leaving; Done clears the state, then
// drops and calls Finished. Handlers run in the middle of these steps and may end the drag, so
// MoveTo checks the state again after each Tell. Gone and ImagesGone forget a source control or
// image list that is going away.
class DragLoop {
public:
    static void Start(TControl* control, bool immediate, int threshold);
    static void MoveTo(TPoint pos);
    static void Done(bool drop);
    static void Gone(TControl* control);
    static void ImagesGone(TDragImageList* images) {
        if (state().images == images) state().images = nullptr;
    }
    static bool Running() { return state().object != nullptr; }
    static TControl* Source() { return state().control; }
    static TDragObject* Object() { return state().object; }
    static bool MadeByLibrary(const TDragObject* object) { return object->madeByLibrary_; }
    // A drag object supplied by a handler is deleted here only if it is of one of the Ex classes;
    // one of another class stays the handler's to free.
    static bool LibraryFrees(const TDragObject* object) {
        return object->madeByLibrary_ || object->Is<TDragObjectEx>() || object->Is<TDragControlObjectEx>();
    }

private:
    // Ending a drag resets all of this by assigning State{}, so Release has to give back the
    // window and the hook first; afterwards their handles are gone.
    struct State {
        TDragObject* object = nullptr;
        TControl* control = nullptr;
        bool started = false;
        TPoint startPos;
        int threshold = 0;
        HWND capture = nullptr;
        HHOOK keys = nullptr;
        TDragImageList* images = nullptr;
        // The target itself is a plain pointer in the drag object; this token tells whether it
        // still exists.
        std::weak_ptr<void> targetAlive;
        TCursor cursor = crNoDrop;
        bool starting = false;  // the control is being asked for its drag object
        bool startCancelled = false;
    };
    static State& state() {
        static State s;
        return s;
    }
    static TControl* Target();
    static bool Tell(TDragMessage msg, TDragObject* object);
    static TWinControl* FindDockSite(TDragDockObject* object, TPoint pos);
    static bool TellSite(TDragMessage msg, TDragDockObject* object);
    static void Drop(TDragObject* object, TControl* target, bool accepted, TPoint pos);
    static void SetTarget(TDragObject* object, TControl* target, TPoint pos);
    static void ShowImage(TControl* target, TPoint pos);
    static void CaptureMessage(TMessage& m);
    static LRESULT KeyHook(int code, WPARAM wParam, LPARAM lParam);
    static void Release(State& s);
};

// --- The loop ----------------------------------------------------------------------------

void DragLoop::Start(TControl* control, bool immediate, int threshold) {
    // The object is not set yet while the control's start handler runs, so `starting` is what
    // stops that handler from beginning a second drag.
    if (Running() || state().starting) return;
    std::weak_ptr<void> alive = control->LifeToken();
    TDragObject* object = nullptr;
    // Asked for its drag object, the control may cancel the drag instead.
    state().starting = true;
    if (control->DragKind() == dkDock)
        control->DoStartDock(object);
    else
        control->DoStartDrag(object);
    // Read and cleared in one step, so a cancel meant for this start does not cancel the next one.
    const bool cancelled = std::exchange(state().startCancelled, false);
    state().starting = false;
    if (alive.expired() || Running()) return;
    if (cancelled) {
        if (object && LibraryFrees(object)) delete object;
        control->controlState_ &= ~(csLButtonDown | csClicked);
        control->SetMouseCapture(false);
        return;
    }
    if (!object) {
        if (control->DragKind() == dkDock)
            object = new TDragDockObject(control);
        else
            object = new TDragControlObjectEx(control);
        object->madeByLibrary_ = true;
    }
    State& s = state();
    s.object = object;
    s.control = control;
    s.started = false;
    // A negative threshold asks for the mouse's setting, or 5 pixels without a Mouse object; 0 is
    // taken as given.
    s.threshold = threshold < 0 ? (Mouse ? Mouse->DragThreshold() : 5) : threshold;
    POINT p;
    GetCursorPos(&p);
    s.startPos = {p.X, p.Y};
    object->dragPos_ = s.startPos;
    s.images = object->GetDragImages();
    s.cursor = crNoDrop;
    // The press became a drag: no click follows it.
    control->controlState_ &= ~(csLButtonDown | csClicked);
    control->SetMouseCapture(false);
    s.capture = AllocateHWnd(TWndMethod(&DragLoop::CaptureMessage));
    SetCapture(s.capture);
    s.keys = SetWindowsHookEx(WH_KEYBOARD, &DragLoop::KeyHook);
    if (immediate) {
        s.started = true;
        MoveTo(s.startPos);
    }
}

TControl* DragLoop::Target() {
    State& s = state();
    if (!s.object || !s.object->dragTarget_ || s.targetAlive.expired()) return nullptr;
    return s.object->dragTarget_;
}

// Sends CM_DRAG to the target (asks the dock site); false when there is
// none or it refuses.
bool DragLoop::Tell(TDragMessage msg, TDragObject* object) {
    if (auto* dock = dynamic_cast<TDragDockObject*>(object)) return TellSite(msg, dock);
    TControl* target = Target();
    if (!target) return false;
    TDragRec rec;
    rec.Pos = object->dragPos_;
    rec.Source = object;
    rec.Target = target;
    return target->Perform(CM_DRAG, msg, reinterpret_cast<LPARAM>(&rec)) != 0;
}

bool DragLoop::TellSite(TDragMessage msg, TDragDockObject* object) {
    auto* site = dynamic_cast<TWinControl*>(Target());
    if (!site) return false;
    const TDragState dragState = msg == dmDragEnter ? dsDragEnter : msg == dmDragLeave ? dsDragLeave : dsDragMove;
    const TPoint at = site->ScreenToClient(object->dragPos_);
    bool accept = false;
    site->DockOver(object, at.X, at.Y, dragState, accept);
    return accept;
}

// The innermost dock site under the point that takes the control there
// (never the control itself or one inside it).
TWinControl* DragLoop::FindDockSite(TDragDockObject* object, TPoint pos) {
    TControl* client = object->Control();
    if (!client) return nullptr;
    HWND h = WindowFromPoint(POINT{pos.X, pos.Y});
    for (; h; h = GetParent(h)) {
        TWinControl* site = FindControl(h);
        // Moving on means trying the parent window: over a button on a docking panel, the button
        // is passed by and the panel asked, and if the panel declines, the windows around it.
        if (!site || !site->DockSite() || site->IsInside(client)) continue;
        TRect influence;
        bool canDock = false;
        site->GetSiteInfo(client, influence, pos, canDock);
        if (canDock && PtInRect(&influence, pos)) {
            object->SetDockRect(influence);
            return site;
        }
    }
    return nullptr;
}

// A drop on a dock site docks the control there when its present site lets
// it go; a drop where no site takes it floats the control.
void DragLoop::Drop(TDragObject* object, TControl* target, bool accepted, TPoint pos) {
    auto* dock = dynamic_cast<TDragDockObject*>(object);
    if (!dock) {
        if (!target) return;
        TDragRec rec;
        rec.Pos = object->dragPos_;
        rec.Source = object;
        rec.Target = target;
        target->Perform(CM_DRAG, dmDragDrop, reinterpret_cast<LPARAM>(&rec));
        return;
    }
    TControl* client = dock->Control();
    if (!client) return;
    auto* site = dynamic_cast<TWinControl*>(target);
    if (accepted && site) {
        TWinControl* host = client->HostDockSite();
        // DockDrop does not ask the present site, so it is asked here. The floating branch leaves
        // that to ManualFloat, which asks for itself.
        if (host && !host->DoUnDock(site, client)) return;
        const TPoint at = site->ScreenToClient(pos);
        site->DockDrop(dock, at.X, at.Y);
    } else if (!site) {
        client->ManualFloat(Bounds(pos.X, pos.Y, client->Width(), client->Height()));
    }
}

void DragLoop::SetTarget(TDragObject* object, TControl* target, TPoint pos) {
    State& s = state();
    object->dragTarget_ = target;
    object->dragHandle_ = nullptr;
    s.targetAlive = target ? target->LifeToken() : std::weak_ptr<void>();
    if (auto* w = dynamic_cast<TWinControl*>(target))
        object->dragHandle_ = w->Handle();
    else if (target && target->Parent())
        object->dragHandle_ = target->Parent()->Handle();
    object->dragPos_ = pos;
}

void DragLoop::MoveTo(TPoint pos) {
    State& s = state();
    TDragObject* object = s.object;
    if (!object) return;
    // Both distances must stay below the threshold to hold the drag back. With 5 and a press at
    // (100, 100), (104, 96) does nothing and (105, 100) starts it; afterwards going back does not
    // stop it.
    if (!s.started && std::abs(pos.X - s.startPos.X) < s.threshold && std::abs(pos.Y - s.startPos.Y) < s.threshold)
        return;
    auto* dock = dynamic_cast<TDragDockObject*>(object);
    TControl* target = dock ? FindDockSite(dock, pos) : FindDragTarget(pos, false);
    s.started = true;
    if (target != Target()) {
        // The old target is told while it is still the recorded one; after SetTarget, Tell would
        // reach the new one.
        Tell(dmDragLeave, object);
        // A handler may have ended the drag, after which `object` can already be deleted and must
        // not be touched.
        if (s.object != object) return;
        SetTarget(object, target, pos);
        Tell(dmDragEnter, object);
        if (s.object != object) return;
    }
    object->dragPos_ = pos;
    // Asked for again because the target may have been destroyed while handling dmDragEnter.
    target = Target();
    if (target) object->dragTargetPos_ = target->ScreenToClient(pos);
    const bool accepted = Tell(dmDragMove, object);
    if (s.object != object) return;
    s.cursor = object->GetDragCursor(accepted, pos.X, pos.Y);
    ShowImage(target, pos);
    if (Screen) ::platform::SetCursor(Screen->Cursors(s.cursor));
}

// The image shows over no target and over targets that ask for it.
void DragLoop::ShowImage(TControl* target, TPoint pos) {
    TDragImageList* images = state().images;
    if (!images) return;
    if (!target || (target->ControlStyle() & csDisplayDragImage) || state().object->alwaysShowDragImages_) {
        images->SetDragCursor(state().cursor);
        // EndDrag below hides the image over a target that does not ask for it, so the next target
        // that does needs a fresh BeginDrag.
        if (!images->Dragging())
            images->BeginDrag(nullptr, pos.X, pos.Y);
        else
            images->DragMove(pos.X, pos.Y);
    } else {
        images->EndDrag();
    }
}

void DragLoop::Release(State& s) {
    if (s.keys) UnhookWindowsHookEx(s.keys);
    HWND capture = s.capture;
    s.keys = nullptr;
    // Cleared before ReleaseCapture, which sends WM_CAPTURECHANGED to the hidden window at once;
    // with the field still set, CaptureMessage would take that for a lost capture and call Done.
    s.capture = nullptr;
    if (capture) {
        if (GetCapture() == capture) ReleaseCapture();
        DeallocateHWnd(capture);
    }
    if (s.images) s.images->EndDrag();
    s.images = nullptr;
}

void DragLoop::Done(bool drop) {
    State& s = state();
    TDragObject* object = s.object;
    // With no object yet there is nothing to finish; Start sees the mark when the handler returns
    // and gives up there.
    if (!object && s.starting) s.startCancelled = true;
    // The cancelling_ flag turns away a second call made from a handler while the target is being
    // told.
    if (!object || object->cancelling_) return;
    object->cancelling_ = true;
    object->dropped_ = drop;
    TControl* target = Target();
    const TPoint where = target ? object->dragTargetPos_ : object->dragPos_;
    const bool started = s.started;
    // The target's answer to dmDragLeave decides whether the drop is accepted. `drop` stands last
    // so that the target hears of the end of a cancelled drag as well.
    const bool accepted = started && Tell(dmDragLeave, object) && drop;
    std::weak_ptr<void> targetAlive = s.targetAlive;
    const bool freeIt = LibraryFrees(object);
    Release(s);
    // The state is empty before Drop and Finished run, so their handlers see no drag and may start
    // another. The target's token was copied above because this clears it.
    s = State{};
    if (targetAlive.expired()) target = nullptr;
    // A refusing target gets no drop. A dock object over no site goes on with accepted false, and
    // Drop floats its control; a press that never became a drag drops nothing.
    if (drop && started && (accepted || (!target && object->Is<TDragDockObject>())))
        Drop(object, target, accepted, object->dragPos_);
    if (targetAlive.expired()) target = nullptr;
    object->cancelling_ = false;
    // Runs for cancelled drags and for those that never passed the threshold too, with accepted
    // false.
    object->Finished(target, where.X, where.Y, accepted);
    if (freeIt) delete object;
}

void DragLoop::Gone(TControl* control) {
    State& s = state();
    if (!s.object) return;
    // The source is going away, so the drag ends without a word to the target and without
    // Finished. A control that was merely the target needs nothing here: its token expires.
    if (s.control == control) {
        TDragObject* object = s.object;
        const bool freeIt = LibraryFrees(object);
        Release(s);
        s = State{};
        if (freeIt) delete object;
    }
}

void DragLoop::CaptureMessage(TMessage& m) {
    State& s = state();
    switch (m.Msg) {
        case WM_MOUSEMOVE: {
            // Captured coordinates count from the hidden window's client corner and can be
            // negative; these macros keep the sign.
            POINT p{GET_X_LPARAM(m.LParam), GET_Y_LPARAM(m.LParam)};
            ClientToScreen(s.capture, &p);
            MoveTo({p.X, p.Y});
            return;
        }
        case WM_LBUTTONUP:
            Done(true);
            return;
        case WM_RBUTTONDOWN:
            Done(false);
            return;
        case WM_CAPTURECHANGED:
            // Another window took the mouse, so the button's release would not arrive here; the
            // drag is cancelled instead of hanging.
            if (s.capture && reinterpret_cast<HWND>(m.LParam) != s.capture) Done(false);
            return;
        case CM_DRAG:
            if (s.object) MoveTo(s.object->dragPos_);
            return;
        case WM_SETCURSOR:
            if (s.started && Screen) ::platform::SetCursor(Screen->Cursors(s.cursor));
            m.Result = 1;
            return;
        default:
            m.Result = DefWindowProc(s.capture, m.Msg, m.WParam, m.LParam);
    }
}

// Escape cancels the drag and goes no further. Ctrl and Shift may change
// what the target would do with the drop: once the key is taken, the drag
// asks again where it stands.
LRESULT DragLoop::KeyHook(int code, WPARAM wParam, LPARAM lParam) {
    // Bit 31 of a keyboard hook's lParam is clear for a press and set for a release.
    const bool down = !(lParam & 0x80000000);
    if (code == HC_ACTION && Running()) {
        if (down && wParam == VK_ESCAPE) {
            Done(false);
            return 1;
        }
        if ((wParam == VK_CONTROL || wParam == VK_SHIFT) && state().started)
            PostMessage(state().capture, CM_DRAG, dmDragMove, 0);
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

// --- Public entry points --------------------------------------------------------------

TControl* FindDragTarget(TPoint pos, bool allowDisabled) {
    HWND h = WindowFromPoint(POINT{pos.X, pos.Y});
    TWinControl* window = nullptr;
    while (h && !(window = FindControl(h))) h = GetParent(h);
    if (!window) return nullptr;
    TControl* result = window;
    if (TControl* inside = window->ControlAtPos(window->ScreenToClient(pos), allowDisabled)) result = inside;
    // A disabled result means no target; the parent is not tried.
    if (!allowDisabled && !result->Enabled()) return nullptr;
    return result;
}

TDragObject* CurrentDragObject() { return DragLoop::Object(); }

void CancelDrag() { DragLoop::Done(false); }

void DragControlGone(TControl* control) { DragLoop::Gone(control); }

void DragImagesGone(TDragImageList* images) { DragLoop::ImagesGone(images); }

// --- The control's members ---------------------------------------------------------------

void TControl::BeginDrag(bool immediate, int threshold) {
    if (DragLoop::Running()) return;
    DragLoop::Start(this, immediate, threshold);
}

void TControl::BeginAutoDrag() {
    BeginDrag(Mouse ? Mouse->DragImmediate() : true, Mouse ? Mouse->DragThreshold() : 5);
}

void TControl::EndDrag(bool drop) {
    if (Dragging()) DragLoop::Done(drop);
}

bool TControl::Dragging() const { return DragLoop::Running() && DragLoop::Source() == this; }

void TControl::DoStartDrag(TDragObject*& dragObject) { FireEvent(OnStartDrag, this, dragObject); }

void TControl::DoEndDrag(TObject* target, int x, int y) { FireEvent(OnEndDrag, this, target, x, y); }

void TControl::DoStartDock(TDragObject*& dragObject) {
    TDragDockObject* dock = nullptr;
    FireEvent(OnStartDock, this, dock);
    // dragObject is left alone when the handler made nothing, and Start then makes its own.
    if (dock) dragObject = dock;
}

void TControl::DoEndDock(TObject* target, int x, int y) { FireEvent(OnEndDock, this, target, x, y); }

void TControl::DragOver(TObject* source, int x, int y, TDragState state, bool& accept) {
    accept = false;
    if (!OnDragOver) return;
    // Set ahead of the event, so a handler that leaves it alone accepts; a control without a
    // handler has already refused.
    accept = true;
    FireEvent(OnDragOver, this, source, x, y, state, accept);
}

void TControl::DragDrop(TObject* source, int x, int y) { FireEvent(OnDragDrop, this, source, x, y); }

void TControl::CMDrag(TMessage& m) {
    auto* rec = reinterpret_cast<TDragRec*>(m.LParam);
    if (!rec) return;
    switch (static_cast<TDragMessage>(m.WParam)) {
        case dmDragEnter:
        case dmDragLeave:
        case dmDragMove:
        case dmDragDrop:
            if (rec->Target) rec->Target->DoDragMsg(m);
            break;
        case dmFindTarget: {
            TControl* found = this;
            if (auto* w = dynamic_cast<TWinControl*>(this))
                if (TControl* inside = w->ControlAtPos(ScreenToClient(rec->Pos), false)) found = inside;
            m.Result = reinterpret_cast<LRESULT>(found);
            break;
        }
        default:
            break;
    }
}

// The drag object the library made for a control shows up as the control.
void TControl::DoDragMsg(TMessage& m) {
    auto* rec = reinterpret_cast<TDragRec*>(m.LParam);
    TObject* source = rec->Source;
    if (auto* controlObject = dynamic_cast<TBaseDragControlObject*>(rec->Source))
        if (DragLoop::MadeByLibrary(rec->Source)) source = controlObject->Control();
    const TPoint p = ScreenToClient(rec->Pos);
    const auto msg = static_cast<TDragMessage>(m.WParam);
    if (msg == dmDragDrop) {
        DragDrop(source, p.X, p.Y);
        return;
    }
    bool accept = true;
    // The cast needs dmDragEnter, dmDragLeave and dmDragMove to have the same values as the
    // matching TDragState members; TellSite maps them one by one instead.
    DragOver(source, p.X, p.Y, static_cast<TDragState>(msg), accept);
    // This result is what Tell returns, and so what chooses the cursor and, at the end, the drop.
    m.Result = accept ? 1 : 0;
}

}  // namespace platform
