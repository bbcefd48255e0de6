// The site window of a view: input forwarded to the controller, painting
// through the view painter, parking, and size changes told to the view.
#include "ui/grid/view/grid_site.h"

#include <utility>

#include "platform/forms/form.h"
#include "platform/user/paint.h"
#include "ui/data/controller/data_controller.h"
#include "ui/foundation/controls/timers.h"
#include "ui/foundation/lookandfeel/look_and_feel.h"
#include "ui/grid/core/grid_control.h"
#include "ui/grid/core/grid_level.h"
#include "ui/grid/core/grid_view.h"
#include "ui/grid/view/grid_controller.h"
#include "ui/grid/view/view_info.h"
#include "ui/grid/view/view_painter.h"

namespace grid {

using platform::TPoint;
using platform::TRect;

// The site starts hidden. It reaches its view and controller through viewInfo_, which it uses
// without a null test, so the view info must outlive the site's use.
TcxGridSite::TcxGridSite(TcxCustomGridViewInfo* viewInfo) : Derive(nullptr), viewInfo_(viewInfo) {
    SetVisible(false);
    // Arrow keys and characters are claimed for the view; a form may otherwise use them to move
    // between controls.
    SetKeys(foundation::kArrows | foundation::kChars);
    SetParentColor(false);
    // The view paints every pixel of its site.
    SetControlStyle(ControlStyle() | platform::csOpaque);
}

// The timer's tick calls a method of this site, so the timer goes first, while the other members
// are still intact.
TcxGridSite::~TcxGridSite() { sizeTimer_.reset(); }

TcxCustomGridView* TcxGridSite::GridView() const { return viewInfo_->OwnerView(); }

namespace {

// Gives the data controller only when the view is the grid's focused one. An action therefore does
// not act on the data of a view that the user is not in; a null view or grid gives null too.
data::TcxCustomDataController* FocusedViewsData(TcxCustomGridView* view) {
    TcxCustomGrid* grid = view ? view->GridControl() : nullptr;
    return grid && grid->FocusedView() == view ? view->DataController() : nullptr;
}

}  // namespace

// The base class has the first chance at the action; the focused view's data gets only what the
// base class declined.
bool TcxGridSite::ExecuteAction(platform::TBasicAction* action) {
    if (Derive::ExecuteAction(action)) return true;
    data::TcxCustomDataController* data = FocusedViewsData(GridView());
    return data && data->ExecuteAction(action);
}

// Asks in the same order as ExecuteAction, so an action is enabled or disabled by the same target
// that would carry it out.
bool TcxGridSite::UpdateAction(platform::TBasicAction* action) {
    if (Derive::UpdateAction(action)) return true;
    data::TcxCustomDataController* data = FocusedViewsData(GridView());
    return data && data->UpdateAction(action);
}

namespace {

// Read through the view info on each call, so the site has no controller pointer of its own to
// keep up to date.
TcxCustomGridController* ControllerOf(TcxGridSite* site) { return site->ViewInfo()->Controller(); }

}  // namespace

// --- Keys and mouse ----------------------------------------------------------------------

void TcxGridSite::KeyDown(std::uint16_t& key, platform::TShiftState shift) {
    // Event handlers run by the base class may free this site. The token shows whether it still
    // exists before the controller is looked up through it. The other input methods use the same
    // pattern.
    std::weak_ptr<void> alive = LifeToken();
    TcxControl::KeyDown(key, shift);
    // A key of 0 means that the base class or a handler has used it up, so the controller does not
    // see it.
    if (!alive.expired() && key) ControllerOf(this)->KeyDown(key, shift);
}

void TcxGridSite::KeyPress(char16_t& key) {
    std::weak_ptr<void> alive = LifeToken();
    TcxControl::KeyPress(key);
    // As with KeyDown, a character set to 0 has been used up.
    if (!alive.expired() && key) ControllerOf(this)->KeyPress(key);
}

void TcxGridSite::KeyUp(std::uint16_t& key, platform::TShiftState shift) {
    std::weak_ptr<void> alive = LifeToken();
    TcxControl::KeyUp(key, shift);
    if (!alive.expired() && key) ControllerOf(this)->KeyUp(key, shift);
}

void TcxGridSite::MouseDown(platform::TMouseButton button, platform::TShiftState shift, int x, int y) {
    std::weak_ptr<void> alive = LifeToken();
    // A new press ends the period in which HandlesDesignMouse treats the right button as just
    // released.
    rightButtonJustReleased_ = false;
    TcxControl::MouseDown(button, shift, x, y);
    // A handler may also have destroyed the window while the site itself lives on, hence the
    // second test.
    if (!alive.expired() && HandleAllocated()) ControllerOf(this)->MouseDown(button, shift, x, y);
}

void TcxGridSite::MouseMove(platform::TShiftState shift, int x, int y) {
    std::weak_ptr<void> alive = LifeToken();
    TcxControl::MouseMove(shift, x, y);
    // While a drag is in process the base class alone handles the moves, so the controller does no
    // tracking of its own at the same time.
    if (!alive.expired() && DragAndDropState() != foundation::ddsInProcess)
        ControllerOf(this)->MouseMove(shift, x, y);
}

void TcxGridSite::MouseUp(platform::TMouseButton button, platform::TShiftState shift, int x, int y) {
    std::weak_ptr<void> alive = LifeToken();
    // Kept until the next press for HandlesDesignMouse: on the release itself the shift state no
    // longer includes the right button.
    rightButtonJustReleased_ = button == platform::mbRight;
    // The order depends on the drag state. With a drag under way the base class goes first and the
    // controller second; otherwise the controller goes first. Whichever comes second is skipped if
    // the first freed the site.
    if (!IsDragAndDropIdle()) {
        TcxControl::MouseUp(button, shift, x, y);
        if (!alive.expired()) ControllerOf(this)->MouseUp(button, shift, x, y);
    } else {
        ControllerOf(this)->MouseUp(button, shift, x, y);
        if (!alive.expired()) TcxControl::MouseUp(button, shift, x, y);
    }
}

void TcxGridSite::FireMouseLeave(platform::TControl* control) {
    std::weak_ptr<void> alive = LifeToken();
    TcxControl::FireMouseLeave(control);
    // Leaving some other control, such as a child, is not leaving the site, so the controller
    // hears only of the site itself.
    if (!alive.expired() && control == this) ControllerOf(this)->MouseLeave();
}

// OnMouseWheel first, then the view's handler of the wheel's direction;
// what neither handles scrolls the view, without OnMouseWheel a second time.
bool TcxGridSite::DoMouseWheel(platform::TShiftState shift, int wheelDelta, platform::TPoint mousePos) {
    std::weak_ptr<void> alive = LifeToken();
    bool handled = false;
    if (OnMouseWheel) OnMouseWheel(this, shift, wheelDelta, mousePos, handled);
    // When the handler has freed the site, the wheel is reported as handled, because nothing here
    // may be touched any more.
    if (alive.expired() || handled) return true;
    TcxCustomGridView* view = GridView();
    // A negative delta means the wheel was turned towards the user. A delta of 0 also picks the
    // upward event here, but the test below keeps it from being fired.
    const TcxGridMouseWheelUpDownEvent& byDirection = wheelDelta < 0 ? view->OnMouseWheelDown : view->OnMouseWheelUp;
    if (wheelDelta != 0 && byDirection) {
        // The copy keeps the handler valid during the call even if it frees the view or assigns
        // another handler to the event.
        const TcxGridMouseWheelUpDownEvent handler = byDirection;
        handler(view, shift, mousePos, handled);
        if (alive.expired() || handled) return true;
    }
    // The event is taken out while the base class runs, since it would fire it again.
    const platform::TMouseWheelEvent own = std::exchange(OnMouseWheel, {});
    const bool scrolled = TcxControl::DoMouseWheel(shift, wheelDelta, mousePos);
    // Put back only if the slot is still empty, so a handler assigned during scrolling is not
    // overwritten.
    if (!alive.expired() && !OnMouseWheel) OnMouseWheel = own;
    return scrolled;
}

platform::TCursor TcxGridSite::CursorAtPoint(int x, int y) {
    // The controller's cursor has priority; crDefault from it means that the base class decides.
    const platform::TCursor cursor = ControllerOf(this)->GetCursor(x, y);
    return cursor != platform::crDefault ? cursor : TcxControl::CursorAtPoint(x, y);
}

bool TcxGridSite::HandlesDesignMouse(int x, int y, platform::TShiftState shift) {
    if (TcxControl::HandlesDesignMouse(x, y, shift)) return true;
    TcxCustomGrid* grid = GridView()->GridControl();
    // The right button, pressed or just released, is not claimed for the view at design time. Nor
    // is anything claimed while the grid's updates are locked, so no hit test is made then.
    if ((shift & platform::ssRight) || rightButtonJustReleased_ || (grid && grid->IsUpdateLocked())) return false;
    return ControllerOf(this)->IsDesignHitTest(viewInfo_->GetHitTest(x, y));
}

bool TcxGridSite::CanFocusOnClickAt(int x, int y) {
    // Both must agree, and the controller is asked only after the base class has said yes.
    return TcxControl::CanFocusOnClickAt(x, y) && ControllerOf(this)->CanFocusOnClick(x, y);
}

bool TcxGridSite::CanFocusOnClickFrom(platform::TControl* child) {
    // A site without a parent goes by the base class alone and does not ask the controller.
    return TcxControl::CanFocusOnClickFrom(child) && (!Parent() || ControllerOf(this)->AllowsFocusOnClick());
}

// --- Focus -------------------------------------------------------------------------------

bool TcxGridSite::CountsAsFocused() { return TcxControl::CountsAsFocused() || ControllerOf(this)->IsFocusedInside(); }

// Makes the view the grid's focused one when the focus arrives, then has the grid update its focus
// state, once now and once later. The focus may move within the grid, so the view's HasInputFocus
// is passed on rather than assumed.
void TcxGridSite::FocusChanged() {
    std::weak_ptr<void> alive = LifeToken();
    TcxControl::FocusChanged();
    if (alive.expired()) return;
    TcxCustomGridView* view = GridView();
    // A parked site that still holds the focus does not pull it back.
    if (CountsAsFocused() && view->IsVisible()) view->MakeFocused(true);
    // MakeFocused may lead to the site being freed, so the token is tested a second time before
    // the view is used again.
    if (alive.expired()) return;
    if (TcxCustomGrid* grid = view->GridControl()) {
        grid->UpdateFocusState(view->HasInputFocus());
        grid->CheckFocusStateLater();
    }
}

// On entering, the base class goes first and the controller second; DoExit reverses this, so the
// controller leaves while the base class's exit is still to come.
void TcxGridSite::DoEnter() {
    TcxControl::DoEnter();
    ControllerOf(this)->DoEnter();
}

void TcxGridSite::DoExit() {
    // A view that is being destroyed gets no call to its controller; only the base class's part
    // remains.
    if (!GridView()->IsDestroying()) ControllerOf(this)->DoExit();
    TcxControl::DoExit();
}

// Before the focus moves, the view that has it in the grid ends its input, so that an edit there
// is finished while that view is still the focused one.
void TcxGridSite::SetFocus() {
    TcxCustomGridView* view = GridView();
    TcxCustomGrid* grid = view->GridControl();
    std::weak_ptr<void> alive = LifeToken();
    if (grid && grid->FocusedView() && grid->FocusedView() != view)
        if (TcxCustomGridController* controller = grid->FocusedView()->Controller()) controller->EndInput();
    // Ending the input may run code that frees this site, in which case there is nothing left to
    // focus.
    if (!alive.expired()) TcxControl::SetFocus();
}

// Attaches the site to a parent or, given null, parks it. Attaching takes over the grid's look and
// feel; parking the focused site passes the focus to the former parent.
void TcxGridSite::SetParent(platform::TWinControl* parent) {
    platform::TWinControl* old = Parent();
    TcxCustomGridView* view = GridView();
    TcxCustomGrid* grid = view->GridControl();
    // The old parent and the focus must be read before the base call, because detaching the site
    // changes both.
    const bool wasFocusedView = grid && grid->FocusedView() == view && CountsAsFocused();
    TcxControl::SetParent(parent);
    if (parent) {
        if (grid) LookAndFeel()->ChangeMaster(grid->LookAndFeel());
        // Only the site of a top level's view is a tab stop; a view without a level gets none.
        view->SetSiteTabStop(view->Level() && view->Level()->IsTop());
    } else if (wasFocusedView && old && !old->HasState(platform::csDestroying) && old->CanFocus()) {
        // Without this the focus would go with the parked site. It is not passed to a parent that
        // is being destroyed or cannot take it.
        old->SetFocus();
    }
}

// --- Drag and drop -----------------------------------------------------------------------

void TcxGridSite::DoStartDrag(platform::TDragObject*& dragObject) {
    // The controller is called on both sides of the base class: first to prepare, then with the
    // drag object that the base class may have filled in.
    ControllerOf(this)->BeforeStartDrag();
    TcxControl::DoStartDrag(dragObject);
    ControllerOf(this)->StartDrag(dragObject);
}

void TcxGridSite::DragOver(platform::TObject* source, int x, int y, platform::TDragState state, bool& accept) {
    TcxControl::DragOver(source, x, y, state, accept);
    // Both share the accept flag and the controller comes last, so its answer can replace that of
    // the base class.
    ControllerOf(this)->DragOver(source, x, y, state, accept);
}

void TcxGridSite::DragDrop(platform::TObject* source, int x, int y) {
    // Here and in DoEndDrag the controller acts before the base class.
    ControllerOf(this)->DragDrop(source, x, y);
    TcxControl::DragDrop(source, x, y);
}

void TcxGridSite::DoEndDrag(platform::TObject* target, int x, int y) {
    ControllerOf(this)->EndDrag(target, x, y);
    TcxControl::DoEndDrag(target, x, y);
}

// Without a controller there are no drag images; the two methods below then give a size of 0 by 0
// and draw nothing.
bool TcxGridSite::HasDragImages() {
    TcxCustomGridController* controller = ControllerOf(this);
    return controller && controller->HasDragImages();
}

TPoint TcxGridSite::GetDragImagesSize() {
    TcxCustomGridController* controller = ControllerOf(this);
    return controller ? controller->GetDragImagesSize() : TPoint{0, 0};
}

void TcxGridSite::DrawDragImage(foundation::TcxCanvas* canvas, const platform::TRect& rect) {
    if (TcxCustomGridController* controller = ControllerOf(this)) controller->DrawDragImage(canvas, rect);
}

bool TcxGridSite::StartDragAndDrop(const TPoint& p) {
    TcxCustomGridController* controller = ControllerOf(this);
    // StartDragAndDrop is called only when the controller says that a drag may start; either
    // refusal means no drag.
    return controller->CanStartDragAndDrop() && controller->StartDragAndDrop(p);
}

// --- Messages, bounds and painting -------------------------------------------------------

void TcxGridSite::WndProc(platform::TMessage& message) {
    // A site may be painted before its grid: the grid's postponed layout
    // places it first, and a grid nothing of shows leaves it unpainted.
    if (message.Msg == platform::WM_PAINT)
        if (TcxCustomGrid* grid = GridView()->GridControl(); grid && !grid->PrepareToPaint(message.WParam == 0)) {
            // The window must be marked as painted although nothing was drawn, or Windows would go
            // on sending WM_PAINT for the same area.
            platform::ValidateRect(Handle(), nullptr);
            message.Result = 0;
            return;
        }
    // The controller sees the message before the site handles it, and gets it by reference.
    // Messages may arrive when there is no controller, hence the test.
    if (TcxCustomGridController* controller = ControllerOf(this)) controller->MessageHook(message);
    TcxControl::WndProc(message);
}

namespace {

// True when neither the view nor any master view above it is updating or loading. A detail view's
// size change must wait for its masters too; BoundsChanged then uses the timer.
bool ChainIsStable(TcxCustomGridView* view) {
    for (; view; view = view->MasterGridView())
        if (view->IsUpdating() || view->IsLoading()) return false;
    return true;
}

}  // namespace

// A size the view's own layout gave the site is no change to react to: the
// layout that set it is running.
bool TcxGridSite::IsBeingLaidOut() {
    // Covers the view's own layout and a change of its visibility; the grid's layout, which places
    // the sites, is asked about below.
    if (viewInfo_->IsCalculating() || viewInfo_->IsChangingVisibility()) return true;
    TcxCustomGrid* grid = GridView()->GridControl();
    return grid && grid->GridLayout()->IsCalculating();
}

// Scroll bars shown or hidden once the view's layout is done change the area
// that layout filled, though not the site's size: the view lays out again
// within what the bars leave, even while the rest of the grid is laid out.
bool TcxGridSite::BarsChangedLaidOutArea() {
    if (viewInfo_->IsCalculating()) return false;
    const TRect laidOut = viewInfo_->ClientBounds();
    // Empty bounds mean that there is no laid-out area to compare. Otherwise, if the layout used a
    // width of 300 and a bar now leaves 283, the two rectangles differ.
    return !platform::IsRectEmpty(&laidOut) && laidOut != GetClientBounds();
}

// Sorts a change of bounds into three cases: a real resize handled at once, a real resize put off
// until the views are stable, and an unchanged size whose scroll bars have altered the usable
// area. The base class is called in each case.
void TcxGridSite::BoundsChanged() {
    const platform::TSize old = lastClientSize_;
    // Stored before any layout runs, so a nested call compares with the new size and does not
    // report the same change again.
    lastClientSize_ = {ClientWidth(), ClientHeight()};
    TcxCustomGridView* view = GridView();
    // An old size of 0 by 0 is the first sizing, not a resize: going from 0 by 0 to 300 by 200
    // skips this branch, while 300 by 200 to 320 by 200 takes it.
    if (!IsBeingLaidOut() && (old.cx != 0 || old.cy != 0) &&
        (old.cx != lastClientSize_.cx || old.cy != lastClientSize_.cy)) {
        if (ChainIsStable(view)) {
            view->SizeOrLayoutChanged(true, false);
        } else if (!sizeTimer_) {
            // One timer serves all size changes that arrive before it fires, because a pending one
            // is left alone.
            sizeTimer_ = std::make_unique<foundation::TcxTimer>();
            sizeTimer_->SetInterval(1);
            sizeTimer_->SetOnTimer(platform::TNotifyEvent(this, &TcxGridSite::SizeTimerTick));
        }
    } else if (BarsChangedLaidOutArea()) {
        view->LayoutChanged(true);
    }
    TcxControl::BoundsChanged();
}

// Frees the timer from its own tick: it fires once.
void TcxGridSite::SizeTimerTick(platform::TObject* sender) {
    (void)sender;
    // The sender is the timer just freed, so it must not be used after this line.
    sizeTimer_.reset();
    GridView()->SizeOrLayoutChanged(false, false);
}

void TcxGridSite::Paint() {
    TcxCustomGridView* view = GridView();
    // Nothing is drawn from a layout that is incomplete or out of date, and a parked site has
    // nothing to show.
    if (view->IsUpdating() || viewInfo_->IsCalculating() || IsParked()) return;
    TcxControl::Paint();
    if (TcxCustomGridPainter* painter = view->Painter()) painter->Paint();
}

void TcxGridSite::UpdateScrollBars() {
    TcxCustomGridView* view = GridView();
    TcxCustomGrid* grid = view->GridControl();
    // These two conditions hold even for a forced update: bars are left alone during the view's
    // own calculation and while the view is hidden.
    if (viewInfo_->IsCalculating() || !view->IsVisible()) return;
    // A locked grid postpones the bars unless UpdateScrollBarsForced has set the flag.
    if (!forcedScrollBarsUpdate_ && grid && grid->IsUpdateLocked()) return;
    TcxControl::UpdateScrollBars();
}

void TcxGridSite::InitScrollBarsParameters() {
    if (TcxCustomGridController* controller = ControllerOf(this)) controller->InitScrollBarsParameters();
}

void TcxGridSite::Scroll(foundation::TScrollBarKind kind, foundation::TScrollCode code, int& position) {
    // The position goes by reference, so the controller can correct where the scroll bar ends up.
    if (TcxCustomGridController* controller = ControllerOf(this)) controller->Scroll(kind, code, position);
}

// Updates the bars even while the grid is locked, by raising a flag that UpdateScrollBars reads.
void TcxGridSite::UpdateScrollBarsForced() {
    forcedScrollBarsUpdate_ = true;
    // The destructor lowers the flag on every way out, an exception included; a flag left set
    // would let later updates ignore the grid's lock.
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{forcedScrollBarsUpdate_};
    UpdateScrollBars();
}

// The view info may change the area the base class leaves for the content. BarsChangedLaidOutArea
// compares this result with the area of the last layout.
TRect TcxGridSite::GetClientBounds() {
    TRect r = TcxControl::GetClientBounds();
    viewInfo_->AdjustClientBounds(r);
    return r;
}

// The view info has the last word on the horizontal bar's place as well, starting from what the
// base class worked out.
TRect TcxGridSite::GetHScrollBarBounds() {
    TRect r = TcxControl::GetHScrollBarBounds();
    viewInfo_->AdjustHScrollBarBounds(r);
    return r;
}

}  // namespace grid
