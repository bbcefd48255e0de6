// Docking: a control docked in a dock site, undocked when the site allows,
// floating by itself (a form) or in a tool form; the site's side: its
// clients, where it takes them and the events it fires.
#include "platform/forms/dock_form.h"
#include "platform/forms/dock_objects.h"
#include "platform/forms/wincontrol.h"
#include "platform/rtl/exceptions.h"

namespace platform {

namespace {

// A control's window rectangle on the screen.
TRect ScreenBounds(TControl* control) {
    const TPoint origin =
        control->Parent() ? control->Parent()->ClientToScreen({control->Left(), control->Top()}) : TPoint{control->Left(), control->Top()};
    return Bounds(origin.X, origin.Y, control->Width(), control->Height());
}

TRect ScreenClientRect(TWinControl* site) {
    const TPoint origin = site->ClientOrigin();
    const TRect client = site->ClientRect();
    return Bounds(origin.X, origin.Y, client.Width(), client.Height());
}

}  // namespace

void TDragDockObject::EndDrag(TObject* target, int x, int y) {
    if (TControl* control = Control()) control->DoEndDock(target, x, y);
}

// --- The client's side ----------------------------------------------------------------

bool TControl::Floating() const {
    if (!hostDockSite_) return parent_ == nullptr;
    // A tool form counts as floating while it holds this control alone; with a second client
    // docked beside it, neither floats.
    return hostDockSite_->Is<TCustomDockForm>() && hostDockSite_->DockClientCount() == 1;
}

bool TControl::ManualDock(TWinControl* newDockSite, TControl* dropControl, TAlign controlSide) {
    if (!newDockSite) return ManualFloat(ScreenBounds(this));
    // The present site is asked before anything changes, so a refusal leaves the control where it
    // was.
    if (hostDockSite_ && !hostDockSite_->DoUnDock(newDockSite, this)) return false;
    TDragDockObject object(this);
    const TRect site = ScreenClientRect(newDockSite);
    object.SetDockRect(site);
    object.SetDropAlign(controlSide);
    object.SetDropOnControl(dropControl);
    // The drop point is the middle of the site's client area. For an area from (100, 100) to (300,
    // 200) on the screen that is (200, 150), which becomes (100, 50) in the site's own
    // coordinates.
    const TPoint at = newDockSite->ScreenToClient({(site.Left + site.Right) / 2, (site.Top + site.Bottom) / 2});
    newDockSite->DockDrop(&object, at.X, at.Y);
    return true;
}

bool TControl::ManualFloat(const TRect& screenPos) {
    if (hostDockSite_ && !hostDockSite_->DoUnDock(nullptr, this)) return false;
    // A new host has the size of screenPos as its client area, and the control fills it. A form
    // gets no host and floats with screenPos as its own bounds.
    if (TWinControl* host = CreateFloatingDockSite(screenPos)) {
        Dock(host, Bounds(0, 0, host->ClientWidth(), host->ClientHeight()));
        host->Show();
    } else {
        Dock(nullptr, screenPos);
    }
    return true;
}

void TControl::Dock(TWinControl* newDockSite, const TRect& rect) {
    TWinControl* previous = hostDockSite_;
    // Docking again on the same site skips the lists, so the control is not entered twice and no
    // removal is reported.
    if (previous != newDockSite) {
        if (previous) std::erase(previous->dockClients_, this);
        if (newDockSite) newDockSite->dockClients_.push_back(this);
        hostDockSite_ = newDockSite;
    }
    std::weak_ptr<void> alive = LifeToken();
    TRect r = rect;
    DoDock(newDockSite, r);
    // DoDock can run code that destroys this control, hence the token. The former site hears of
    // the removal last, when the control is already off its list and in its new place.
    if (!alive.expired() && previous && previous != newDockSite) previous->DoRemoveDockClient(this);
}

void TControl::DoDock(TWinControl* newDockSite, TRect& rect) {
    if (newDockSite) {
        newDockSite->DoAddDockClient(this, rect);
        return;
    }
    // Without a site, rect is in screen coordinates, so the parent has to go before the bounds are
    // set.
    SetParent(nullptr);
    SetBoundsRect(rect);
    if (auto* window = dynamic_cast<TWinControl*>(this)) window->UpdateControlState();
}

TWinControl* TControl::CreateFloatingDockSite(const TRect& bounds) {
    if (Is<TCustomForm>()) return nullptr;
    auto* host = new TCustomDockForm(Owner());
    host->SetCaption(Text());
    host->SetClientWidth(bounds.Width());
    host->SetClientHeight(bounds.Height());
    host->SetLeft(bounds.Left);
    host->SetTop(bounds.Top);
    return host;
}

void TControl::SendDockNotification(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (!hostDockSite_) return;
    // The record lives on this stack frame, so its address is good for the length of the Perform
    // call alone.
    TMessage m{msg, wParam, lParam, 0};
    hostDockSite_->Perform(CM_DOCKNOTIFICATION, reinterpret_cast<WPARAM>(this), reinterpret_cast<LPARAM>(&m));
}

// --- The site's side ------------------------------------------------------------------

TControl* TWinControl::DockClients(int index) const {
    if (index < 0 || index >= DockClientCount())
        throw EListError("List index out of bounds (" + std::to_string(index) + ")");
    return dockClients_[static_cast<std::size_t>(index)];
}

void TWinControl::DockDrop(TDragDockObject* source, int x, int y) {
    TControl* client = source->Control();
    if (!client) return;
    // A negative answer to CM_DOCKCLIENT refuses the client before it is moved.
    if (static_cast<int>(Perform(CM_DOCKCLIENT, reinterpret_cast<WPARAM>(source), MAKELPARAM(x, y))) < 0) return;
    const TPoint origin = ClientOrigin();
    TRect rect = source->DockRect();
    // The dock rectangle is in screen coordinates and the client's bounds are in the site's: a
    // left edge of 300 with the client origin at 250 becomes 50.
    OffsetRect(&rect, -origin.X, -origin.Y);
    std::weak_ptr<void> alive = LifeToken();
    client->Dock(this, rect);
    if (!alive.expired()) FireEvent(OnDockDrop, this, source, x, y);
}

void TWinControl::DockOver(TDragDockObject* source, int x, int y, TDragState state, bool& accept) {
    // Set before the event, so a site without a handler accepts.
    accept = true;
    FireEvent(OnDockOver, this, source, x, y, state, accept);
}

void TWinControl::GetSiteInfo(TControl* client, TRect& influenceRect, TPoint mousePos, bool& canDock) {
    influenceRect = ScreenBounds(this);
    canDock = true;
    FireEvent(OnGetSiteInfo, this, client, influenceRect, mousePos, canDock);
}

bool TWinControl::DoUnDock(TWinControl* newTarget, TControl* client) {
    bool allow = true;
    FireEvent(OnUnDock, this, client, newTarget, allow);
    return allow;
}

void TWinControl::DoAddDockClient(TControl* client, const TRect& rect) {
    client->SetParent(this);
    client->SetBoundsRect(rect);
}

}  // namespace platform
