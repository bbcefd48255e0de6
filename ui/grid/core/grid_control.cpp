// The grid control: views, levels, focus, the update lock and the change
// queue's run, navigator forwarding, and the overrides of the base control.
#include "ui/grid/core/grid_control.h"

#include <algorithm>

#include "platform/forms/form.h"
#include "platform/gdi/gdi.h"
#include "platform/rtl/exceptions.h"
#include "platform/user/dialog_messages.h"
#include "platform/user/message_loop.h"
#include "platform/user/messages.h"
#include "platform/user/paint.h"
#include "platform/user/window.h"
#include "ui/controls/lists/navigator_view_info.h"
#include "ui/data/controller/data_controller.h"
#include "ui/foundation/core/class_utils.h"
#include "ui/grid/core/class_cast.h"
#include "ui/grid/core/finally.h"
#include "ui/grid/core/grid_changes.h"
#include "ui/grid/core/grid_level.h"
#include "ui/grid/core/grid_view.h"

namespace grid {

namespace {

// Posted by CheckFocusStateLater to the grid's own window and answered in WndProc. The WM_APP
// range is kept for an application's private messages, so the value, 0x82A1, cannot meet a system
// message.
constexpr platform::UINT kCheckFocusState = platform::WM_APP + 0x2A1;

}  // namespace

using platform::TComponent;
using platform::TObject;

// A batch of changes being run: a view removed meanwhile drops its changes
// from it too.
struct TcxCustomGrid::RunningBatch {
    // A null slot is a change already taken out to run or dropped by RemoveView. Slots are
    // emptied, not erased, because ProcessPendingChanges may be walking the vector.
    std::vector<std::unique_ptr<TcxCustomGridChange>> changes;
};

TcxCustomGrid::TcxCustomGrid(TComponent* owner)
    : Derive(owner),
      rootLevel_(std::make_unique<TcxGridRootLevel>(this)),
      changes_(std::make_unique<TcxGridChangeQueue>()) {
    SetBorderStyle(foundation::cxcbsDefault);
    // The grid paints every pixel of its client: the site background
    // fills what the views leave.
    SetControlStyle(ControlStyle() | platform::csDisplayDragImage | platform::csOpaque);
    // The grid window itself takes no focus; its TabStop is the sites'.
    TcxControl::SetTabStop(false);
    levelTabs_ = std::make_unique<TcxGridLevelTabs>(this);
    // The size is set while constructing_ still holds, so BoundsChanged returns before it asks for
    // a layout that does not exist yet.
    SetBounds(Left(), Top(), 250, 200);
    // Cleared last: from here on the handlers may be made on demand and layout and size changes
    // are accepted.
    constructing_ = false;
}

// Serves a grid whose BeforeDestruction has already run as well as one deleted directly:
// Destroying is called only if the state is not set yet, and handlersDestroyed_ stops a second
// teardown right after the base call.
TcxCustomGrid::~TcxCustomGrid() {
    if (!HasState(platform::csDestroying)) Destroying();
    BeforeDestruction();
}

// The views' sites go before the grid window does; levels and views are the
// grid's to free.
void TcxCustomGrid::BeforeDestruction() {
    TcxControl::BeforeDestruction();
    if (handlersDestroyed_) return;
    // Set before anything is freed, so that EnsureHandlers cannot make handlers again for a call
    // that arrives during the teardown.
    handlersDestroyed_ = true;
    if (rootLevel_) {
        for (int i = 0; i < rootLevel_->VisibleCount(); ++i)
            if (TcxCustomGridView* view = rootLevel_->VisibleItems(i)->GridView())
                if (TcxCustomGridViewInfo* info = view->ViewInfo()) info->UpdateVisibility(false);
    }
    DestroyHandlers();
    rootLevel_.reset();
    // Each view leaves the list before it is freed, and the list is read afresh on every pass, so
    // a RemoveView made meanwhile cannot upset the loop.
    while (!views_.empty()) {
        TcxCustomGridView* view = views_.back();
        views_.pop_back();
        TObject::Free(view);
    }
    levelTabs_.reset();
    // The queue is emptied but stays alive, since RemoveView purges it and may be called while the
    // views above are being freed.
    changes_->Clear();
}

// Handlers are made at the first use of one of the getters below. Before construction ends and
// after teardown nothing is made, and the getters then answer null.
void TcxCustomGrid::EnsureHandlers() {
    if (handlersCreated_ || handlersDestroyed_ || constructing_) return;
    // Set before the creation, so that a getter called from a handler's constructor does not start
    // a second round; it gets null for a handler not stored yet.
    handlersCreated_ = true;
    CreateHandlers();
}

void TcxCustomGrid::CreateHandlers() {
    controller_.reset(GetControllerClass()(this));
    painter_.reset(GetPainterClass()(this));
    viewInfo_.reset(GetViewInfoClass()(this));
    navigatorNotifier_ = std::make_unique<controls::TcxNavigatorControlNotifier>();
}

// Frees in the reverse of the order of creation. handlersCreated_ stays set, so the handlers are
// never made twice for one grid.
void TcxCustomGrid::DestroyHandlers() {
    navigatorNotifier_.reset();
    viewInfo_.reset();
    painter_.reset();
    controller_.reset();
}

// Answers a maker, not an object: CreateHandlers calls it with the grid and owns what it returns.
// The painter and layout makers below work the same way.
TcxGridControllerClassOfGrid TcxCustomGrid::GetControllerClass() {
    return [](TcxCustomGrid* grid) { return new TcxGridController(grid); };
}
TcxGridPainterClassOfGrid TcxCustomGrid::GetPainterClass() {
    return [](TcxCustomGrid* grid) { return new TcxGridPainter(grid); };
}
TcxGridViewInfoClassOfGrid TcxCustomGrid::GetViewInfoClass() {
    return [](TcxCustomGrid* grid) { return new TcxGridViewInfo(grid); };
}

TcxGridController* TcxCustomGrid::GridController() {
    EnsureHandlers();
    return controller_.get();
}
TcxGridPainter* TcxCustomGrid::GridPainter() {
    EnsureHandlers();
    return painter_.get();
}
TcxGridViewInfo* TcxCustomGrid::GridLayout() {
    EnsureHandlers();
    return viewInfo_.get();
}
controls::TcxNavigatorControlNotifier* TcxCustomGrid::NavigatorNotifier() {
    EnsureHandlers();
    return navigatorNotifier_.get();
}

TcxGridRootLevel* TcxCustomGrid::RootLevel() { return rootLevel_.get(); }

TcxGridLevel* TcxCustomGrid::AddLevel() { return rootLevel_->Add(); }

TcxGridLevelOptions* TcxCustomGrid::RootLevelOptions() { return rootLevel_->Options(); }

TcxGridLevelStyles* TcxCustomGrid::RootLevelStyles() { return rootLevel_->Styles(); }

// --- Views -------------------------------------------------------------------------------

TcxCustomGridView* TcxCustomGrid::Views(int index) const {
    // Checked while the index is still signed: with three views, both -1 and 3 raise the error
    // instead of reaching the vector.
    if (index < 0 || index >= ViewCount())
        throw platform::EListError("List index out of bounds (" + std::to_string(index) + ")");
    return views_[static_cast<std::size_t>(index)];
}

void TcxCustomGrid::AddView(TcxCustomGridView* view) {
    // Adding a view twice changes nothing, and its data controller is told of the relation change
    // only the first time.
    if (std::find(views_.begin(), views_.end(), view) != views_.end()) return;
    views_.push_back(view);
    if (data::TcxCustomDataController* controller = view->DataController())
        controller->ApplyRelationChange(nullptr, true);
}

// Clears the grid's references to the view: the list, the queued changes, the batches now running
// and the focus. More than one batch can be running, since a change run with the lock released may
// end an update of its own.
void TcxCustomGrid::RemoveView(TcxCustomGridView* view) {
    std::erase(views_, view);
    changes_->Purge(view);
    for (RunningBatch* batch : runningBatches_)
        for (auto& change : batch->changes)
            if (change && change->AimedView() == view) change.reset();
    // The call may leave the focus where it was, because FindFocusReplacement can answer this very
    // view while its level still holds it. The next line then drops the pointer without any
    // notice.
    if (focusedView_ == view) SetFocusedView(nullptr);
    if (focusedView_ == view) focusedView_ = nullptr;
}

TcxCustomGridView* TcxCustomGrid::ActiveView() const { return activeLevel_ ? activeLevel_->GridView() : nullptr; }

// --- Active level and focus --------------------------------------------------------------

void TcxCustomGrid::SetActiveLevel(TcxGridLevel* level) {
    // A hidden level is refused, but null passes on: it asks for the first visible level, and
    // stays null only when there is none or the grid is being destroyed.
    if (level && (level == activeLevel_ || !level->Visible())) return;
    if (!level && !IsDestroying() && rootLevel_ && rootLevel_->VisibleCount() > 0) level = rootLevel_->VisibleItems(0);
    if (level == activeLevel_) return;
    // Stored before the focus moves, because SetFocusedView calls back here for a top level's
    // view; that inner call ends at the first test.
    activeLevel_ = level;
    SizeChanged();
    if (!IsLoading() && level) DoActiveTabChanged(level);
    SetFocusedView(level ? level->GridView() : nullptr);
}

// Tries the masters of `prev` from the nearest outwards, then the views of the root levels in
// order, hidden levels included. The answer may be `prev` itself, which SetFocusedView takes as no
// change.
TcxCustomGridView* TcxCustomGrid::FindFocusReplacement(TcxCustomGridView* prev) {
    auto usable = [](TcxCustomGridView* view) { return view && !view->IsDestroying() && view->CanFocus(); };
    if (prev)
        for (TcxCustomGridView* master = prev->MasterGridView(); master; master = master->MasterGridView())
            if (usable(master)) return master;
    for (int i = 0; rootLevel_ && i < rootLevel_->Count(); ++i)
        if (TcxCustomGridView* view = rootLevel_->Items(i)->GridView(); usable(view)) return view;
    return nullptr;
}

// Moves the focus in a fixed order: the pointer, the old view's loss, the new view's gain, then
// the notices. A view that cannot take the focus is refused with no effect.
void TcxCustomGrid::SetFocusedView(TcxCustomGridView* view) {
    if (view && !view->CanFocus()) return;
    if (view == focusedView_) return;
    TcxCustomGridView* prev = focusedView_;
    // Null does not simply clear the focus while the active level has a view: another view is
    // looked for, as it is when the wanted one is being destroyed. If none is found, the focus
    // does become null.
    if (!IsDestroying() && !IsDesigning() && ((!view && ActiveView()) || (view && view->IsDestroying()))) {
        view = FindFocusReplacement(prev);
        if (view == prev) return;
    }
    focusedView_ = view;
    if (prev) {
        // Asked before the old view lets go, as afterwards the answer may have changed. If the
        // focus leaves the grid with that view, the grid's window takes it back.
        const bool wasFocused = CountsAsFocused();
        try {
            prev->FocusChanged(false);
        } catch (...) {
            // If the old view raises, it stays the focused one, and neither the new view nor the
            // listeners hear of the attempt.
            focusedView_ = prev;
            throw;
        }
        if (wasFocused && !IsDestroying() && !CountsAsFocused() && CanFocus()) SetFocus();
    }
    if (view) {
        view->FocusChanged(true);
        // A top level's view brings its level to the front. SetActiveLevel then asks for the focus
        // on the level's view, which ends at the equality test when that is this view.
        if (view->Level() && view->Level()->IsTop()) SetActiveLevel(view->Level());
        view->SetSiteTabStop(view->Level() && view->Level()->IsTop());
    } else if (!IsDestroying() && CountsAsFocused() && CanFocus()) {
        SetFocus();
    }
    // Reports the view that really got the focus, which may be a replacement for the one asked
    // for.
    FocusedViewChanged(prev, view);
}

void TcxCustomGrid::CheckFocusedView() {
    if (!focusedView_ || focusedView_->CanFocus()) return;
    TcxCustomGridView* active = ActiveView();
    if (active && active->CanFocus()) {
        SetFocusedView(active);
    } else {
        // Done by hand, not through SetFocusedView(nullptr), which could pick a view of another
        // level or a master. Here the focus goes to the active view or to none.
        TcxCustomGridView* prev = focusedView_;
        focusedView_ = nullptr;
        prev->FocusChanged(false);
        FocusedViewChanged(prev, nullptr);
    }
}

void TcxCustomGrid::FocusedViewChanged(TcxCustomGridView* prev, TcxCustomGridView* view) {
    if (IsDestroying()) return;
    // The getter is called for its side effect of making the handlers, and answers null while the
    // grid is still being constructed.
    if (TcxCustomGrid::NavigatorNotifier()) navigatorNotifier_->NotifyAll();
    if (OnFocusedViewChanged) OnFocusedViewChanged(this, prev, view);
}

void TcxCustomGrid::DoActiveTabChanged(TcxGridLevel* level) {
    if (OnActiveTabChanged) OnActiveTabChanged(this, level);
}

// The value is kept here and handed on to the focused view's site; the base control's own tab stop
// is left off.
void TcxCustomGrid::SetTabStop(bool value) {
    if (tabStop_ == value) return;
    tabStop_ = value;
    if (focusedView_) focusedView_->SetSiteTabStop(focusedView_->Level() && focusedView_->Level()->IsTop());
}

void TcxCustomGrid::SetDragOpeningWaitTime(int value) { dragOpeningWaitTime_ = std::max(value, 0); }

void TcxCustomGrid::RefreshViews(bool layout) {
    if (IsDestroying()) return;
    if (layout)
        LayoutChanged();
    else
        Invalidate();
    auto tell = [layout](TcxCustomGridView* view) {
        if (layout)
            view->LayoutChanged(true);
        else
            view->ViewChanged();
    };
    // Visits the active level and its visible descendants only. A pattern view is not told itself:
    // its clones are. It is a std::function because the lambda has to call itself.
    std::function<void(TcxGridLevel*)> walk = [&](TcxGridLevel* level) {
        if (TcxCustomGridView* view = level->GridView()) {
            if (view->IsPattern())
                for (int i = 0; i < view->ClonesCount(); ++i) tell(view->Clones(i));
            else
                tell(view);
        }
        for (int i = 0; i < level->VisibleCount(); ++i) walk(level->VisibleItems(i));
    };
    if (activeLevel_) walk(activeLevel_);
}

void TcxCustomGrid::FocusNextControl(bool forward) {
    if (!CountsAsFocused()) return;
    platform::TCustomForm* form = platform::GetParentForm(this);
    // With a last parameter of 0, WM_NEXTDLGCTL reads the one before it as a direction: 0 is the
    // next control, 1 the previous. It is posted, so the focus moves after the current message is
    // done.
    if (form && form->HandleAllocated()) platform::PostMessage(form->Handle(), platform::WM_NEXTDLGCTL, forward ? 0 : 1, 0);
}

void TcxCustomGrid::UpdateFocusState(bool focused) {
    // The focus an editor's making moves comes back with the editor.
    if (IsDestroying() || creatingEditor_) return;
    // A gain counts only if none is recorded, a loss only if one is recorded and the focus has
    // really left. Moving from the grid to an editor inside it is therefore no change.
    const bool accepted = focused ? !focusState_ : (focusState_ && !CountsAsFocused());
    if (!accepted) return;
    focusState_ = focused;
    GridController()->ControlFocusChanged();
}

// Puts the question off until the focus has settled: the posted message makes WndProc call
// UpdateFocusState(false), which tests again and ignores the loss if the focus came back.
void TcxCustomGrid::CheckFocusStateLater() {
    if (focusState_ && !IsDestroying() && HandleAllocated()) platform::PostMessage(Handle(), kCheckFocusState, 0, 0);
}

bool TcxCustomGrid::CountsAsFocused() {
    if (TcxControl::CountsAsFocused()) return true;
    platform::TCustomForm* form = platform::GetParentForm(this);
    platform::TWinControl* active = form ? form->ActiveControl() : nullptr;
    if (!active || !ContainsControl(active)) return false;
    // The form names a control as active before the focus reaches it: while
    // the focus moves down from one of its parents in the grid (an in-place
    // editor opening), the grid keeps it.
    for (platform::TWinControl* parent = active->Parent(); parent && parent != this; parent = parent->Parent())
        if (parent->Focused()) return true;
    if (!active->Focused()) return false;
    // A control of the library is asked in turn, as it may have rules of its own; for others,
    // having the focus is enough.
    auto* control = ClassCast<foundation::TcxControl>(active);
    return !control || control->CountsAsFocused();
}

bool TcxCustomGrid::HidesEmptyDetailTabs() {
    TcxGridLevelOptions* options = RootLevelOptions();
    return options->DetailTabsPosition() != dtpNone && !options->TabsForEmptyDetails();
}

void TcxCustomGrid::ViewDataChanged(TcxCustomGridView* view) {
    (void)view;
    if (HidesEmptyDetailTabs()) LayoutChanged();
}

// --- The update lock and the change queue ------------------------------------------------

void TcxCustomGrid::BeginUpdate() { ++lockCount_; }

// Locks nest: from 2 to 1 nothing runs, from 1 to 0 the queue does. A call without a matching
// BeginUpdate is ignored, so the count never goes below zero.
void TcxCustomGrid::EndUpdate() {
    if (lockCount_ <= 0) return;
    if (--lockCount_ == 0) ProcessPendingChanges();
}

// Only the outermost call discards the queue. Cancelling an inner lock just lowers the count, and
// the outer EndUpdate still runs what was queued.
void TcxCustomGrid::CancelUpdate() {
    if (lockCount_ <= 0) return;
    if (--lockCount_ == 0) changes_->Clear();
}

int TcxCustomGrid::PendingChangeCount() const { return changes_->Count(); }

// Takes ownership of the change, which must not be null. One that is not queueable runs at once
// even under a lock.
void TcxCustomGrid::AddChange(std::unique_ptr<TcxCustomGridChange> change) {
    if (change->IsQueueable() && IsUpdateLocked())
        changes_->Add(std::move(change));
    else
        RunChange(std::move(change));
}

void TcxCustomGrid::RunChange(std::unique_ptr<TcxCustomGridChange> change) {
    if (IsDestroying()) return;
    change->SetGridControl(this);
    change->Execute();
}

// Several changes run under a lock of their own, so that what they post is
// queued; one that must not run locked has the lock released around it. The
// changes a raising change leaves unrun are freed, and the lock this run
// took is released in every case.
void TcxCustomGrid::ProcessPendingChanges() {
    // Taken out of the queue first, so that whatever the running changes post lands in an empty
    // list and waits for the next run.
    RunningBatch batch{changes_->TakeCompacted()};
    if (batch.changes.empty()) return;
    // A lone change runs with no lock around it, so CanRunLocked need not be asked and what it
    // posts runs immediately.
    if (batch.changes.size() == 1) {
        RunChange(std::move(batch.changes.front()));
        return;
    }
    runningBatches_.push_back(&batch);
    // True while this run still owes an EndUpdate. With A, B, C and only B barred from a lock, the
    // count is 1 for A, 0 for B and 1 again for C, then 0 at the end.
    bool held = true;
    BeginUpdate();
    Finally done{[this, &batch, &held] {
        // The batch is a local, so its address leaves the list before anything else. EndUpdate
        // comes last because it may start another run with the changes posted meanwhile.
        std::erase(runningBatches_, &batch);
        batch.changes.clear();
        if (held) EndUpdate();
    }};
    for (auto& slot : batch.changes) {
        if (!slot) continue;
        // Moved out of its slot before it runs, so a change that removes its own view is not freed
        // by RemoveView in the middle of Execute.
        std::unique_ptr<TcxCustomGridChange> change = std::move(slot);
        if (!change->CanRunLocked() && held) {
            // Cleared before EndUpdate, so that the cleanup does not release the lock twice if
            // that call raises. EndUpdate also runs what earlier changes posted before this one
            // gets its turn.
            held = false;
            EndUpdate();
        }
        RunChange(std::move(change));
        // The lock is taken again only if none is held, so ordinary changes in a row share one and
        // the count does not grow.
        if (!IsUpdateLocked()) {
            BeginUpdate();
            held = true;
        }
    }
}

// A null view stands for the whole grid. Requests made during loading are dropped, and Loaded
// makes up for them with one layout.
void TcxCustomGrid::LayoutChanged() {
    if (IsLoading() || constructing_) return;
    AddChange(std::make_unique<TcxGridLayoutChange>(nullptr));
}

void TcxCustomGrid::SizeChanged() {
    if (IsLoading() || constructing_) return;
    AddChange(std::make_unique<TcxGridSizeChange>(nullptr, false, false));
}

void TcxCustomGrid::DoLayoutChanged(TcxCustomGridView* gridView) {
    if (OnLayoutChanged) OnLayoutChanged(this, gridView);
}

// --- Navigator ---------------------------------------------------------------------------

controls::IcxNavigator* TcxCustomGrid::FocusedNavigator() const {
    // Null when no view has the focus or when the focused one does not implement the interface.
    // The queries below then answer false and the actions do nothing.
    return dynamic_cast<controls::IcxNavigator*>(focusedView_);
}

bool TcxCustomGrid::AppendAllowed() { return FocusedNavigator() && FocusedNavigator()->AppendAllowed(); }
bool TcxCustomGrid::DeleteAllowed() { return FocusedNavigator() && FocusedNavigator()->DeleteAllowed(); }
bool TcxCustomGrid::EditAllowed() { return FocusedNavigator() && FocusedNavigator()->EditAllowed(); }
bool TcxCustomGrid::InsertAllowed() { return FocusedNavigator() && FocusedNavigator()->InsertAllowed(); }
bool TcxCustomGrid::DataActive() { return FocusedNavigator() && FocusedNavigator()->DataActive(); }
bool TcxCustomGrid::AtFirstRecord() { return FocusedNavigator() && FocusedNavigator()->AtFirstRecord(); }
bool TcxCustomGrid::BookmarkSaved() { return FocusedNavigator() && FocusedNavigator()->BookmarkSaved(); }
bool TcxCustomGrid::InEditState() { return FocusedNavigator() && FocusedNavigator()->InEditState(); }
bool TcxCustomGrid::AtLastRecord() { return FocusedNavigator() && FocusedNavigator()->AtLastRecord(); }

void TcxCustomGrid::DropBookmark() {
    if (controls::IcxNavigator* navigator = FocusedNavigator()) navigator->DropBookmark();
}

void TcxCustomGrid::PerformButtonAction(int buttonIndex) {
    if (controls::IcxNavigator* navigator = FocusedNavigator()) navigator->PerformButtonAction(buttonIndex);
}

// --- Base control overrides --------------------------------------------------------------

void TcxCustomGrid::SetName(const std::string& name) {
    // Copied before the base call replaces the name. Below, Name() is compared instead of the
    // argument, so a name the base did not take up renames nothing.
    const std::string oldName = Name();
    TcxControl::SetName(name);
    if (oldName.empty() || oldName == Name() || !Owner()) return;
    std::vector<TComponent*> renamed;
    // Only views and levels that share the grid's owner are renamed with it; levels of every depth
    // are gathered, but not those without a name.
    for (TcxCustomGridView* view : views_)
        if (view->Owner() == Owner()) renamed.push_back(view);
    std::function<void(TcxGridLevel*)> collect = [&](TcxGridLevel* level) {
        for (int i = 0; i < level->Count(); ++i) {
            TcxGridLevel* item = level->Items(i);
            if (!item->Name().empty() && item->Owner() == Owner()) renamed.push_back(item);
            collect(item);
        }
    };
    collect(rootLevel_.get());
    foundation::RenameOwnedComponents(this, Owner(), Name(), [&renamed](int index) { return renamed[index]; },
                                      static_cast<int>(renamed.size()), oldName);
}

void TcxCustomGrid::GetChildren(const std::function<void(TComponent*)>& proc, TComponent* root) {
    TcxControl::GetChildren(proc, root);
    // Walks a copy, so the callback may add or remove views. Views come before root levels, an
    // order that SetChildOrder relies on.
    for (TcxCustomGridView* view : std::vector<TcxCustomGridView*>(views_))
        if (view->Owner() == root) proc(view);
    for (int i = 0; i < rootLevel_->Count(); ++i)
        if (rootLevel_->Items(i)->Owner() == root) proc(rootLevel_->Items(i));
}

void TcxCustomGrid::SetChildOrder(TComponent* child, int order) {
    if (auto* level = dynamic_cast<TcxGridLevel*>(child))
        rootLevel_->MoveItem(level, order - ViewCount());
    else
        TcxControl::SetChildOrder(child, order);
}

void TcxCustomGrid::Loaded() {
    // The base goes first, since LayoutChanged does nothing while the grid still counts as
    // loading.
    TcxControl::Loaded();
    BeginUpdate();
    Finally unlock{[this] { EndUpdate(); }};
    LayoutChanged();
}

// A notice at the bounds the grid was last laid out for changes nothing. A
// grid that nothing of shows waits for its next paint: a window covered by a
// maximised sibling is resized when another window takes its place and may
// be resized back before it is seen.
void TcxCustomGrid::BoundsChanged() {
    TcxControl::BoundsChanged();
    // The flags are tested first because GridLayout() is null in both states. During a calculation
    // the notice is ignored, so a layout cannot start another inside itself.
    if (constructing_ || handlersDestroyed_ || GridLayout()->IsCalculating()) return;
    if (GetClientBounds() == GridLayout()->LaidOutBounds()) {
        // Laid out at 800 by 600, shrunk to 400 by 300 while covered and then restored, the grid
        // needs no layout at all.
        layoutPostponed_ = false;
        return;
    }
    layoutPostponed_ = IsCovered();
    if (!layoutPostponed_) SizeChanged();
}

bool TcxCustomGrid::IsCovered() {
    // A window that is missing, invisible or empty does not count as covered, so its new size is
    // laid out at once and not put off to a paint.
    if (!HandleAllocated() || !platform::IsWindowVisible(Handle())) return false;
    const platform::TRect client = ClientRect();
    if (client.Width() <= 0 || client.Height() <= 0) return false;
    // The client area less what the windows above the grid's ancestors
    // hide: asked at every paint, so without making a DC for it.
    return platform::IsClientHidden(Handle());
}

bool TcxCustomGrid::PrepareToPaint(bool onScreen) {
    // False tells WndProc to skip the paint. A postponed layout stays postponed, while painting
    // into a given device context always catches up.
    if (onScreen && IsCovered()) return false;
    if (!layoutPostponed_ || handlersDestroyed_) return true;
    if (GetClientBounds() != GridLayout()->LaidOutBounds()) SizeChanged();
    layoutPostponed_ = false;
    return true;
}

void TcxCustomGrid::WndProc(platform::TMessage& message) {
    // A paint message without a device context of its own paints the screen.
    if (message.Msg == platform::WM_PAINT && !PrepareToPaint(message.WParam == 0)) {
        // Without this the update region would remain and Windows would go on sending WM_PAINT for
        // a grid that nobody can see.
        platform::ValidateRect(Handle(), nullptr);
        message.Result = 0;
        return;
    }
    if (message.Msg == kCheckFocusState) {
        UpdateFocusState(false);
        return;
    }
    TcxControl::WndProc(message);
}

void TcxCustomGrid::Paint() {
    TcxControl::Paint();
    GridPainter()->Paint();
}

void TcxCustomGrid::MouseDown(platform::TMouseButton button, platform::TShiftState shift, int x, int y) {
    TcxControl::MouseDown(button, shift, x, y);
    GridController()->MouseDown(button, shift, x, y);
}

void TcxCustomGrid::MouseMove(platform::TShiftState shift, int x, int y) {
    TcxControl::MouseMove(shift, x, y);
    GridController()->MouseMove(shift, x, y);
}

void TcxCustomGrid::MouseUp(platform::TMouseButton button, platform::TShiftState shift, int x, int y) {
    TcxControl::MouseUp(button, shift, x, y);
    GridController()->MouseUp(button, shift, x, y);
}

void TcxCustomGrid::FocusChanged() {
    TcxControl::FocusChanged();
    // When the focus lands on the grid's own window, it is passed on to the focused view.
    if (!IsDestroying() && Focused() && focusedView_) focusedView_->FocusChanged(true);
}

void TcxCustomGrid::CancelMouseOperation() {
    TcxControl::CancelMouseOperation();
    // May be called during teardown, when the controller is already gone.
    if (!handlersDestroyed_) GridController()->CancelMouseOperation();
}

void TcxCustomGrid::LookAndFeelChangedHook(foundation::TcxLookAndFeel* sender, unsigned char changed) {
    TcxControl::LookAndFeelChangedHook(sender, changed);
    // Walks a copy in case a view's answer changes the list; the grid's own size change follows
    // once all views have taken up the new look.
    for (TcxCustomGridView* view : std::vector<TcxCustomGridView*>(views_)) view->LookAndFeelChanged();
    SizeChanged();
}

void TcxCustomGrid::DragOver(TObject* source, int x, int y, platform::TDragState state, bool& accept) {
    TcxControl::DragOver(source, x, y, state, accept);
    GridController()->DragOver(source, x, y, state, accept);
}

void TcxCustomGrid::DoEndDrag(TObject* target, int x, int y) {
    // The controller ends its drag before the base does, the reverse of DoStartDrag, where the
    // base goes first and the controller sees the drag object it leaves.
    GridController()->EndDrag(target, x, y);
    TcxControl::DoEndDrag(target, x, y);
}

void TcxCustomGrid::DoStartDrag(platform::TDragObject*& dragObject) {
    TcxControl::DoStartDrag(dragObject);
    GridController()->StartDrag(dragObject);
}

}  // namespace grid
