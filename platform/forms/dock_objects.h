// Docking: the drag object that carries a control to a dock site (a
// windowed control whose DockSite is on) and the events a dock site fires.
#pragma once

#include "platform/forms/drag_objects.h"
#include "platform/rtl/event.h"

namespace platform {

class TWinControl;

// Carries `Control` to a dock site: the rectangle it would take there
// (screen coordinates), the side of DropOnControl it goes to.
class TDragDockObject : public Derive<TDragDockObject, TBaseDragControlObject> {
public:
    using Derive::Derive;

    TRect DockRect() const { return dockRect_; }
    void SetDockRect(const TRect& rect) { dockRect_ = rect; }
    TAlign DropAlign() const { return dropAlign_; }
    void SetDropAlign(TAlign align) { dropAlign_ = align; }
    TControl* DropOnControl() const { return dropOnControl_; }
    void SetDropOnControl(TControl* control) { dropOnControl_ = control; }
    // Whether the control would float (no dock site takes it).
    bool Floating() const { return floating_; }
    void SetFloating(bool value) { floating_ = value; }

protected:
    // Calls the control's DoEndDock.
    void EndDrag(TObject* target, int x, int y) override;

private:
    TRect dockRect_;
    TAlign dropAlign_ = alNone;
    TControl* dropOnControl_ = nullptr;
    bool floating_ = false;
};

using TDockDropEvent = TEvent<void(TObject* sender, TDragDockObject* source, int x, int y)>;
using TDockOverEvent =
    TEvent<void(TObject* sender, TDragDockObject* source, int x, int y, TDragState state, bool& accept)>;
// `influenceRect` (screen) is where the site takes the client.
using TGetSiteInfoEvent =
    TEvent<void(TObject* sender, TControl* dockClient, TRect& influenceRect, TPoint mousePos, bool& canDock)>;
using TUnDockEvent = TEvent<void(TObject* sender, TControl* client, TWinControl* newTarget, bool& allow)>;

}  // namespace platform
