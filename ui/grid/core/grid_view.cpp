// The view base: parts and options, the update lock, changes, pattern and
// clones, data-controller notices, stored properties and the site's events.
#include "ui/grid/core/grid_view.h"

#include <algorithm>
#include <unordered_map>

#include "platform/rtl/exceptions.h"
#include "platform/rtl/stringlist.h"
#include "ui/data/controller/data_controller.h"
#include "ui/data/controller/update_notices.h"
#include "ui/grid/core/grid_changes.h"
#include "ui/grid/core/grid_control.h"
#include "ui/grid/core/finally.h"
#include "ui/grid/core/grid_level.h"

namespace grid {

using platform::TComponent;
using platform::TObject;

namespace {

// Ties a data controller, painter, view info, options and styles together into a view that lives
// in a grid and on a level. The parts are built once in AfterConstruction and taken down once in
// TearDown, and a static map leads from a data controller back to its view. Changes run between
// LockUpdates and UnlockUpdates and go to the grid as change objects, or execute at once without a
// grid. A pattern and its clones copy settings to each other, with flags that keep a copy from
// echoing back. Handlers such as OnMouseDown and OnKeyDown are kept on the site, not in the view.
std::unordered_map<const data::TcxCustomDataController*, TcxCustomGridView*>& ViewsOfControllers() {
    static std::unordered_map<const data::TcxCustomDataController*, TcxCustomGridView*> views;
    return views;
}

// One counter serves all views, so two views do not get the same stamp: the first call gives 1,
// the next 2. A stamp that differs from a remembered one means the styles may have changed since.
unsigned long long NewStylesStamp() {
    static unsigned long long last = 0;
    return ++last;
}

}  // namespace

// Gives null for a null controller and for one whose view has already dropped it in
// DestroyHandlers. MasterGridView and IsDestroying rely on this, since they pass on
// MasterController() unchecked.
TcxCustomGridView* GridViewOfDataController(const data::TcxCustomDataController* controller) {
    if (!controller) return nullptr;
    auto it = ViewsOfControllers().find(controller);
    return it == ViewsOfControllers().end() ? nullptr : it->second;
}

// --- Life cycle --------------------------------------------------------------------------

TcxCustomGridView::TcxCustomGridView(TComponent* owner) : Derive(owner), stylesStamp_(NewStylesStamp()) {}

TcxCustomGridView::~TcxCustomGridView() {
    // A view that is deleted without having been marked as destroying is marked here, before its
    // parts go.
    if (!HasState(platform::csDestroying)) Destroying();
    TearDown();
}

void TcxCustomGridView::AfterConstruction() {
    // A repeated call does nothing, nor does one made while the parts are being built or after
    // TearDown. As constructed_ is set only when both creators have returned, a throw from either
    // leaves the view open to another attempt.
    if (constructed_ || constructing_ || tornDown_) return;
    constructing_ = true;
    Finally done{[this] { constructing_ = false; }};
    CreateOptions();
    CreateHandlers();
    constructed_ = true;
}

void TcxCustomGridView::BeforeDestruction() {
    TcxControlChildComponent::BeforeDestruction();
    TearDown();
}

// What the user has under way ends first, while every part still lives: a
// popup closing or a drag ending may still read the data controller.
void TcxCustomGridView::TearDown() {
    // Both BeforeDestruction and the destructor come here; the second call ends at this line.
    if (tornDown_) return;
    if (controller_) controller_->StopInteractions();
    // Focus is given up while grid_ is still set, because MakeFocused does nothing without a grid.
    MakeFocused(false);
    // Pattern and clone point at each other. A clone leaves its pattern's list, and a pattern
    // clears the back pointer in its clones, so neither keeps a pointer to a freed view.
    if (patternView_) {
        std::erase(patternView_->clones_, this);
        patternView_ = nullptr;
    }
    for (TcxCustomGridView* clone : clones_) clone->patternView_ = nullptr;
    // A clone can hold its pattern's level without being that level's GridView, and must then
    // leave the level's pointer alone.
    if (level_ && level_->GridView() == this) level_->SetGridView(nullptr);
    // From here on AfterConstruction refuses to run, so a late request for a part cannot build the
    // parts anew.
    tornDown_ = true;
    DestroyHandlers();
    DestroyOptions();
    clones_.clear();
    // The links are detached, not freed. A link deleted later finds linkedView_ null and does not
    // call back into this view.
    for (TcxGridListenerLink* link : listenerLinks_) link->linkedView_ = nullptr;
    listenerLinks_.clear();
    if (grid_) SetControl(nullptr);
}

// The new view gets the grid's owner, or none without a grid. An object that turns out to be no
// grid view is freed before the throw. The control is set ahead of the AfterConstruction call, so
// parts built by that call find the grid in place.
TcxCustomGridView* TcxCustomGridView::CreateLinked(const platform::TClassInfo& viewClass, TcxCustomGrid* control) {
    TObject* object = platform::CreateObject(&viewClass, control ? control->Owner() : nullptr);
    auto* view = dynamic_cast<TcxCustomGridView*>(object);
    if (!view) {
        TObject::Free(object);
        throw platform::EInvalidOperation("Class " + viewClass.name + " is no grid view");
    }
    view->linked_ = true;
    view->SetControl(control);
    view->AfterConstruction();
    return view;
}

// Each Get...Class returns a factory function, and the second pair of parentheses calls it with
// this view. A different part class is chosen by returning a different factory, with nothing to
// change here.
void TcxCustomGridView::CreateOptions() {
    backgroundBitmaps_.reset(GetBackgroundBitmapsClass()(this));
    optionsBehavior_.reset(GetOptionsBehaviorClass()(this));
    optionsData_.reset(GetOptionsDataClass()(this));
    optionsSelection_.reset(GetOptionsSelectionClass()(this));
    optionsView_.reset(GetOptionsViewClass()(this));
    styles_.reset(GetStylesClass()(this));
}

// Runs in the reverse order of CreateOptions.
void TcxCustomGridView::DestroyOptions() {
    styles_.reset();
    optionsView_.reset();
    optionsSelection_.reset();
    optionsData_.reset();
    optionsBehavior_.reset();
    backgroundBitmaps_.reset();
}

void TcxCustomGridView::CreateHandlers() {
    controller_.reset(GetControllerClass()(this));
    // Unlike the other handlers this is a plain pointer, yet the view owns it and frees it in
    // DestroyHandlers. It enters the map before DataControllerCreated, so the view can already be
    // found from its controller there.
    dataController_ = GetDataControllerClass()(this);
    ViewsOfControllers()[dataController_] = this;
    DataControllerCreated();
    painter_.reset(GetPainterClass()(this));
    viewData_.reset(GetViewDataClass()(this));
    viewInfo_.reset(GetViewInfoClass()(this));
    // The factory may be null, which means the view works without a cache. ViewInfoCache then
    // returns null, and its callers have to allow for that.
    if (TcxGridViewInfoCacheClass cacheClass = GetViewInfoCacheClass()) viewInfoCache_.reset(cacheClass(this));
}

void TcxCustomGridView::DestroyHandlers() {
    if (dataController_) {
        // The map entry and the member are cleared before the controller is freed, so code that
        // runs during its destruction cannot reach the view through either of them.
        ViewsOfControllers().erase(dataController_);
        data::TcxCustomDataController* controller = dataController_;
        dataController_ = nullptr;
        TObject::Free(controller);
    }
    viewInfo_.reset();
    viewInfoCache_.reset();
    viewData_.reset();
    painter_.reset();
    controller_.reset();
}

void TcxCustomGridView::DataControllerCreated() {
    // The lambda holds a bare this. That works because the view frees the controller itself in
    // DestroyHandlers, before the view is gone.
    dataController_->UpdateControl = [this](const data::TcxUpdateControlInfo& info) { DataControllerChanged(info); };
}

TcxGridBackgroundBitmapsClass TcxCustomGridView::GetBackgroundBitmapsClass() {
    return &CreateViewHandler<TcxCustomGridBackgroundBitmaps>;
}
TcxGridOptionsBehaviorClass TcxCustomGridView::GetOptionsBehaviorClass() {
    return &CreateViewHandler<TcxCustomGridOptionsBehavior>;
}
TcxGridOptionsDataClass TcxCustomGridView::GetOptionsDataClass() { return &CreateViewHandler<TcxCustomGridOptionsData>; }
TcxGridOptionsSelectionClass TcxCustomGridView::GetOptionsSelectionClass() {
    return &CreateViewHandler<TcxCustomGridOptionsSelection>;
}
TcxGridOptionsViewClass TcxCustomGridView::GetOptionsViewClass() { return &CreateViewHandler<TcxCustomGridOptionsView>; }
TcxGridViewStylesClass TcxCustomGridView::GetStylesClass() { return &CreateViewHandler<TcxCustomGridViewStyles>; }

// --- Grid and level ----------------------------------------------------------------------

TcxCustomGrid* TcxCustomGridView::GridControl() const { return grid_; }

void TcxCustomGridView::SetControl(foundation::TcxControl* control) {
    auto* grid = dynamic_cast<TcxCustomGrid*>(control);
    // Both tests are needed: a control that is no TcxCustomGrid becomes Control() while grid_
    // stays null, so comparing grids alone would miss the switch to it.
    if (control == Control() && grid == grid_) return;
    stylesStamp_ = NewStylesStamp();
    TcxCustomGrid* old = grid_;
    // While the base class switches and the old grid removes the view, grid_ is null. Calls that
    // come back in the meantime therefore see neither the old nor the new grid.
    grid_ = nullptr;
    TcxControlChildComponent::SetControl(control);
    if (old) old->RemoveView(this);
    grid_ = grid;
    // Takes the first grid and is not cleared here when the view leaves it, so GetParentComponent
    // goes on naming that grid after a move.
    if (grid && !streamingGrid_) streamingGrid_ = grid;
    if (grid) grid->AddView(this);
}

TComponent* TcxCustomGridView::GetParentComponent() const { return streamingGrid_; }

// A detail counts as destroying as soon as a master above it does, since the call climbs from
// master to master. The member is read directly instead of through DataController(), which would
// first call EnsureConstructed. The test against this ends the climb if a controller leads back to
// the same view.
bool TcxCustomGridView::IsDestroying() const {
    if (HasState(platform::csDestroying)) return true;
    if (!dataController_) return false;
    TcxCustomGridView* master = GridViewOfDataController(dataController_->MasterController());
    return master && master != this && master->IsDestroying();
}

void TcxCustomGridView::SetLevel(TcxGridLevel* level) {
    if (level == level_) return;
    // Customization ends while the old level is still set.
    if (level_ && controller_) controller_->SetCustomization(false);
    TcxGridLevel* old = level_;
    level_ = level;
    // The clones of a pattern are shown by its level too: a level that lets
    // its pattern go (as it does when it is freed) lets them go as well.
    if (!level)
        for (TcxCustomGridView* clone : clones_)
            if (clone->level_ == old) clone->level_ = nullptr;
    // Only a view on a top level can be a tab stop, and SetSiteTabStop also asks for the grid's
    // own TabStop.
    SetSiteTabStop(level_ && level_->IsTop());
}

void TcxCustomGridView::SetSiteTabStop(bool value) {
    if (TcxGridSite* site = Site()) site->SetTabStop(value && GetTabStop());
}

void TcxCustomGridView::Loaded() {
    TcxControlChildComponent::Loaded();
    EnsureConstructed();
    InitialSizeChanged();
    if (dataController_) dataController_->Loaded();
    // AssignSettings ends with the same call, so this is the common last step for settings that
    // were streamed and settings that were copied. Here it comes after the data controller has
    // loaded.
    AfterAssignOrLoad();
}

void TcxCustomGridView::Notification(TComponent* component, platform::TOperation operation) {
    TcxControlChildComponent::Notification(component, operation);
    // Walks a copy of the list, so an entry that is added or removed during a notification does
    // not upset the loop.
    for (TcxCustomGridOptions* options : std::vector<TcxCustomGridOptions*>(options_))
        options->Notification(component, operation);
}

// --- Parts -------------------------------------------------------------------------------

TcxCustomGridController* TcxCustomGridView::Controller() {
    EnsureConstructed();
    return controller_.get();
}
data::TcxCustomDataController* TcxCustomGridView::DataController() {
    EnsureConstructed();
    return dataController_;
}
TcxCustomGridPainter* TcxCustomGridView::Painter() {
    EnsureConstructed();
    return painter_.get();
}
TcxCustomGridViewData* TcxCustomGridView::ViewData() {
    EnsureConstructed();
    return viewData_.get();
}
TcxCustomGridViewInfo* TcxCustomGridView::ViewInfo() {
    EnsureConstructed();
    return viewInfo_.get();
}
TcxCustomGridViewInfoCache* TcxCustomGridView::ViewInfoCache() {
    EnsureConstructed();
    return viewInfoCache_.get();
}
TcxGridSite* TcxCustomGridView::Site() {
    // Null while there is no view info, as after TearDown. The drag, menu and event accessors
    // further down depend on this and then return defaults or do nothing.
    TcxCustomGridViewInfo* info = ViewInfo();
    return info ? info->Site() : nullptr;
}
TcxCustomGridOptionsBehavior* TcxCustomGridView::OptionsBehavior() {
    EnsureConstructed();
    return optionsBehavior_.get();
}
TcxCustomGridOptionsData* TcxCustomGridView::OptionsData() {
    EnsureConstructed();
    return optionsData_.get();
}
TcxCustomGridOptionsSelection* TcxCustomGridView::OptionsSelection() {
    EnsureConstructed();
    return optionsSelection_.get();
}
TcxCustomGridOptionsView* TcxCustomGridView::OptionsView() {
    EnsureConstructed();
    return optionsView_.get();
}
TcxCustomGridBackgroundBitmaps* TcxCustomGridView::BackgroundBitmaps() {
    EnsureConstructed();
    return backgroundBitmaps_.get();
}
TcxCustomGridViewStyles* TcxCustomGridView::Styles() {
    EnsureConstructed();
    return styles_.get();
}

// --- Update lock and changes -------------------------------------------------------------

void TcxCustomGridView::LockUpdates() {
    // The grid is locked first here and released last in UnlockUpdates, so its lock encloses those
    // of the view and the data controller.
    if (grid_) grid_->BeginUpdate();
    ++lockCount_;
    if (data::TcxCustomDataController* controller = DataController()) controller->BeginUpdate();
}

void TcxCustomGridView::UnlockUpdates() {
    // Kept in a local so that the grid found at the start is the one released, even if grid_
    // changes while the unlock is running.
    TcxCustomGrid* grid = grid_;
    Finally release{[grid] {
        if (grid) grid->EndUpdate();
    }};
    if (dataController_) dataController_->EndUpdate();
    if (IsUpdating()) {
        Finally decrement{[this] { --lockCount_; }};
        // A pending synchronization runs at the last unlock, before the count drops. Locks taken
        // inside it go from 1 to 2 and back, so they neither start a second run nor reach the
        // postponed changes.
        if (lockCount_ == 1 && synchronizationNeeded_) Synchronize(false);
    }
    if (!IsUpdating()) RunPostponedChanges();
}

void TcxCustomGridView::CancelUpdates() {
    TcxCustomGrid* grid = grid_;
    Finally release{[grid] {
        if (grid) grid->CancelUpdate();
    }};
    if (dataController_) dataController_->EndUpdate();
    // Ends a lock without the work that UnlockUpdates would do: a pending synchronization is
    // forgotten when the count reaches 0. Under an outer lock, say going from 2 to 1, it stays
    // noted for the outer unlock.
    if (lockCount_ > 0 && --lockCount_ == 0) synchronizationNeeded_ = false;
}

void TcxCustomGridView::Updating() {
    TcxControlChildComponent::Updating();
    LockUpdates();
}

void TcxCustomGridView::Updated() {
    // Mirrors Updating: the unlock comes before the base call, so its work still happens inside
    // the base's updating state.
    UnlockUpdates();
    TcxControlChildComponent::Updated();
}

void TcxCustomGridView::Changed(int kind) {
    stylesStamp_ = NewStylesStamp();
    ApplyChange(kind);
}

// Goes round Changed to keep the styles stamp, because a new width does not alter styles.
// Otherwise it acts like Changed(vcSize).
void TcxCustomGridView::ItemWidthChanged() { ApplyChange(vcSize); }

void TcxCustomGridView::ApplyChange(int kind) {
    // The lock makes Synchronize(true) merely note its request, which the last unlock then carries
    // out. From a count of 0: the lock gives 1, the change is posted, the request is noted, and
    // UnlockUpdates synchronizes once. A kind that is neither vcLayout nor vcSize posts no change
    // but still asks for the synchronization.
    LockUpdates();
    {
        Finally unlock{[this] { UnlockUpdates(); }};
        if (kind == vcLayout)
            LayoutChanged(true);
        else if (kind == vcSize)
            SizeChanged(false, false);
        Synchronize(true);
    }
    AfterChanged(kind);
}

void TcxCustomGridView::AfterChanged(int kind) {
    (void)kind;
    // Under an outer lock the form is not refreshed for each change. The flag is set instead, and
    // ten changes end in one refresh when the last lock goes.
    if (IsUpdating())
        customizationRefreshPostponed_ = true;
    else
        RefreshCustomizationForm();
}

void TcxCustomGridView::RunPostponedChanges() {
    // The flag is cleared before the refresh starts, so a lock and unlock inside the refresh does
    // not trigger another one.
    if (std::exchange(customizationRefreshPostponed_, false)) RefreshCustomizationForm();
}

void TcxCustomGridView::RefreshCustomizationForm() {
    if (IsDestroying() || IsLoading()) return;
    if (controller_ && controller_->CustomizationForm()) controller_->RefreshCustomizationForm();
}

// Returns false and discards the change while the view is loading, being destroyed, without view
// info or in the middle of calculating. ViewInfo() has to be tested before viewInfo_ is used. With
// a grid, ownership of the change moves to the grid; without one the change executes here and is
// freed on return.
bool TcxCustomGridView::PostChange(std::unique_ptr<TcxCustomGridChange> change) {
    if (IsLoading() || IsDestroying() || !ViewInfo() || viewInfo_->IsCalculating()) return false;
    if (grid_) {
        grid_->AddChange(std::move(change));
    } else {
        change->SetGridControl(nullptr);
        change->Execute();
    }
    return true;
}

void TcxCustomGridView::LayoutChanged(bool ownOnly) {
    PostChange(std::make_unique<TcxGridLayoutChange>(ownOnly ? this : nullptr));
}

void TcxCustomGridView::SizeChanged(bool viewOnly, bool masterUnchanged) {
    // Without a grid the change is confined to the view whatever the caller asked for.
    PostChange(std::make_unique<TcxGridSizeChange>(this, masterUnchanged, viewOnly || !grid_));
}

void TcxCustomGridView::ViewChanged() { PostChange(std::make_unique<TcxGridViewChange>(this)); }

void TcxCustomGridView::ViewChanged(const platform::TRect& rect) {
    // A rectangle with a width or height of 0 or less has nothing to repaint, so no change is
    // posted.
    if (rect.Width() <= 0 || rect.Height() <= 0) return;
    PostChange(std::make_unique<TcxGridViewChange>(this, rect));
}

void TcxCustomGridView::ViewChanged(foundation::TcxRegion* region) {
    PostChange(std::make_unique<TcxGridViewChange>(this, region));
}

void TcxCustomGridView::SizeOrLayoutChanged(bool viewOnly, bool masterUnchanged) {
    if (IsSizeDependent())
        SizeChanged(viewOnly, masterUnchanged);
    else
        LayoutChanged(viewOnly);
}

// --- Focus and visibility ----------------------------------------------------------------

bool TcxCustomGridView::HasInputFocus() {
    if (!grid_ || grid_->IsDesigning()) return false;
    return IsControlFocused();
}

bool TcxCustomGridView::IsControlFocused() { return grid_ && grid_->CountsAsFocused(); }

bool TcxCustomGridView::IsFocused() const { return grid_ && grid_->FocusedView() == this; }

void TcxCustomGridView::MakeFocused(bool focused) {
    // Taking focus from a view that does not have it ends here, so another view's focus is not
    // disturbed. TearDown counts on that when it calls MakeFocused(false).
    if (!grid_ || IsFocused() == focused) return;
    grid_->SetFocusedView(focused ? this : nullptr);
}

void TcxCustomGridView::FocusChanged(bool focused) {
    if (!Controller()) return;
    if (focused)
        controller_->FocusChanged(true);
    else
        controller_->FocusLost();
}

bool TcxCustomGridView::CanFocus() { return CanBeVisible(level_ && level_->IsChainVisible()); }

bool TcxCustomGridView::GetTabStop() { return grid_ && grid_->TabStop(); }

// A pattern is named separately because CanBeVisible is false for it, so IsVisible alone would
// shut it out.
bool TcxCustomGridView::CanApplyChanges() { return (IsVisible() || IsPattern()) && grid_; }

// The caller judges the levels and passes the result in. A view without a master then needs
// nothing more, while a detail also needs a visible master that shows this very detail. As the
// master's IsVisible comes back here for its own master, one hidden view hides the details below
// it.
bool TcxCustomGridView::CanBeVisible(bool levelsVisible) {
    if (!levelsVisible || IsPattern()) return false;
    TcxCustomGridView* master = MasterGridView();
    if (!master) return true;
    return master->IsVisible() && master->IsDetailVisible(this);
}

bool TcxCustomGridView::IsVisible() {
    if (IsDestroying()) return false;
    return CanBeVisible(level_ && level_->IsVisibleInGrid());
}

void TcxCustomGridView::LookAndFeelChanged() {
    stylesStamp_ = NewStylesStamp();
    // Each clone draws a stamp of its own, so clones do not share the pattern's.
    for (TcxCustomGridView* clone : clones_) clone->LookAndFeelChanged();
}

// --- Master and detail -------------------------------------------------------------------

bool TcxCustomGridView::IsPattern() {
    data::TcxCustomDataController* controller = DataController();
    return controller && controller->IsPattern();
}

bool TcxCustomGridView::IsDetail() {
    data::TcxCustomDataController* controller = DataController();
    return controller && controller->IsDetail();
}

TcxCustomGridView* TcxCustomGridView::MasterGridView() {
    data::TcxCustomDataController* controller = DataController();
    return controller ? GridViewOfDataController(controller->MasterController()) : nullptr;
}

bool TcxCustomGridView::IsDetailOf(TcxCustomGridView* view) {
    // Starts at the master, so a view is not a detail of itself, and a null argument gives false.
    for (TcxCustomGridView* master = MasterGridView(); master; master = master->MasterGridView())
        if (master == view) return true;
    return false;
}

bool TcxCustomGridView::IsMaster() { return level_ && level_->VisibleCount() > 0; }

int TcxCustomGridView::MasterRecordIndex() {
    data::TcxCustomDataController* controller = DataController();
    // The controller stores a record index, but the result is a row of the master, so RowOfRecord
    // translates it. Without a master or a master record the answer is -1.
    if (!controller || !controller->MasterController() || controller->MasterRecordIndex() < 0) return -1;
    return controller->MasterController()->RowOfRecord(controller->MasterRecordIndex(), false);
}

TcxCustomGridView* TcxCustomGridView::Clones(int index) const {
    // Valid indexes run from 0 to ClonesCount() - 1: with three clones, 2 is the last one and 3
    // throws.
    if (index < 0 || index >= ClonesCount())
        throw platform::EListError("List index out of bounds (" + std::to_string(index) + ")");
    return clones_[static_cast<std::size_t>(index)];
}

void TcxCustomGridView::AddClone(TcxCustomGridView* clone) {
    // The list holds plain pointers and does not own the clones. Both directions are set together,
    // as TearDown undoes both.
    clones_.push_back(clone);
    clone->patternView_ = this;
}

// --- Synchronization ---------------------------------------------------------------------

namespace {

// At design time the Synchronization setting is ignored. Otherwise both the view and its pattern,
// if it has one, must allow it.
bool SynchronizationEnabled(TcxCustomGridView* view) {
    if (view->GridControl() && view->GridControl()->IsDesigning()) return true;
    TcxCustomGridView* pattern = view->PatternView();
    return view->Synchronization() && (!pattern || pattern->Synchronization());
}

}  // namespace

void TcxCustomGridView::SetSynchronization(bool value) {
    // On a clone the call has no effect, not even when AssignSettings copies the value over.
    // Elsewhere, switching on synchronizes now or at the last unlock, and switching off drops a
    // request that is waiting.
    if (patternView_ || synchronization_ == value) return;
    synchronization_ = value;
    if (value)
        Synchronize(true);
    else
        synchronizationNeeded_ = false;
}

void TcxCustomGridView::Synchronize(bool postponeIfLocked) {
    // assigningFromPattern_ stops the setters that run during a copy from starting a new round.
    // synchronizationAssignNeeded_ stops a clone that is behind its pattern from passing its
    // outdated settings on.
    if (IsLoading() || IsDestroying() || !grid_ || !SynchronizationEnabled(this) || assigningFromPattern_ ||
        synchronizationAssignNeeded_)
        return;
    if (postponeIfLocked && IsUpdating()) {
        synchronizationNeeded_ = true;
        return;
    }
    synchronizing_ = true;
    // Both flags fall even after a throw. Clearing synchronizationNeeded_ only at the end also
    // drops requests that the round itself raised.
    Finally done{[this] {
        synchronizing_ = false;
        synchronizationNeeded_ = false;
    }};
    // A pattern hands its settings to its clones; a clone hands its own to the pattern, which
    // passes them on. A view with no pattern calls SynchronizeFrom on itself and is turned away
    // there by synchronizing_.
    if (IsPattern()) {
        for (TcxCustomGridView* clone : std::vector<TcxCustomGridView*>(clones_)) {
            clone->LockUpdates();
            Finally unlock{[clone] { clone->UnlockUpdates(); }};
            clone->SynchronizeFrom(this);
        }
    } else {
        TcxCustomGridView* pattern = patternView_ ? patternView_ : this;
        pattern->SynchronizeFrom(this);
    }
}

void TcxCustomGridView::SynchronizeFrom(TcxCustomGridView* source) {
    // synchronizing_ marks the view that began the round. If clone A changes, the pattern copies A
    // and then goes through its clones: A still has the flag set and returns here, while B takes
    // the copy.
    if (!SynchronizationEnabled(this) || synchronizing_ || assigningFromPattern_) return;
    // With PostponedSynchronization on, a hidden clone only notes that it is behind and is served
    // later by ApplyPendingSynchronization. A pattern has to be let through by name, as it does
    // not count as visible.
    if (!OptionsBehavior()->PostponedSynchronization() || IsPattern() || IsVisible()) {
        {
            LockUpdates();
            Finally unlock{[this] { UnlockUpdates(); }};
            {
                assigningFromPattern_ = true;
                Finally cleared{[this] { assigningFromPattern_ = false; }};
                Assign(source);
            }
            // Must follow the block above, since Synchronize returns at once while
            // assigningFromPattern_ is set. Under the lock it is only noted, and the unlock then
            // passes the settings on to the clones.
            if (IsPattern()) Synchronize(true);
        }
        synchronizationAssignNeeded_ = false;
    } else {
        synchronizationAssignNeeded_ = true;
    }
}

// A hidden clone catches up with its pattern: the settings are taken even
// though it stays hidden.
void TcxCustomGridView::ApplyPendingSynchronization() {
    if (!synchronizationAssignNeeded_ || !patternView_) return;
    LockUpdates();
    // Ends the lock with CancelUpdates so that no synchronization follows: the settings have just
    // come from the pattern and need not travel back.
    Finally cancel{[this] { CancelUpdates(); }};
    assigningFromPattern_ = true;
    Finally cleared{[this] { assigningFromPattern_ = false; }};
    Assign(patternView_);
    // Reached only if Assign did not throw, so a failed copy stays due.
    synchronizationAssignNeeded_ = false;
}

void TcxCustomGridView::AssignFromPattern(TcxCustomGridView* pattern) {
    // While the flag is set, the setters called by Assign cannot send the copied settings back to
    // the pattern.
    assigningFromPattern_ = true;
    Finally cleared{[this] { assigningFromPattern_ = false; }};
    Assign(pattern);
}

void TcxCustomGridView::Assign(platform::TPersistent* source) {
    auto* view = dynamic_cast<TcxCustomGridView*>(source);
    // A source that is not a grid view is left to the base class, outside the lock.
    if (!view) {
        TcxControlChildComponent::Assign(source);
        return;
    }
    LockUpdates();
    Finally unlock{[this] { UnlockUpdates(); }};
    AssignDataBefore(view);
    AssignSettings(view);
    AssignDataAfter(view);
}

void TcxCustomGridView::AssignDataBefore(TcxCustomGridView* source) {
    if (DataController() && source->DataController()) dataController_->Assign(*source->DataController());
}

// The data controller is copied a second time, so whatever AssignSettings changed in it is brought
// back in line with the source.
void TcxCustomGridView::AssignDataAfter(TcxCustomGridView* source) { AssignDataBefore(source); }

void TcxCustomGridView::AssignSettings(TcxCustomGridView* source) {
    BackgroundBitmaps()->Assign(source->BackgroundBitmaps());
    SetDragMode(source->DragMode());
    OptionsBehavior()->Assign(source->OptionsBehavior());
    OptionsData()->Assign(source->OptionsData());
    OptionsSelection()->Assign(source->OptionsSelection());
    OptionsView()->Assign(source->OptionsView());
    SetPopupMenu(source->PopupMenu());
    Styles()->Assign(source->Styles());
    SetSynchronization(source->Synchronization());
    // This event and the others assigned directly are plain members of the view and raise no
    // Changed. The Set... calls go to the site and raise it when the handler differs.
    OnCustomization = source->OnCustomization;
    SetOnDblClick(source->OnDblClick());
    SetOnDragDrop(source->OnDragDrop());
    SetOnDragOver(source->OnDragOver());
    SetOnEndDrag(source->OnEndDrag());
    OnGetStoredProperties = source->OnGetStoredProperties;
    OnGetStoredPropertyValue = source->OnGetStoredPropertyValue;
    OnInitStoredObject = source->OnInitStoredObject;
    SetOnKeyDown(source->OnKeyDown());
    SetOnKeyPress(source->OnKeyPress());
    SetOnKeyUp(source->OnKeyUp());
    SetOnMouseDown(source->OnMouseDown());
    SetOnMouseEnter(source->OnMouseEnter());
    SetOnMouseLeave(source->OnMouseLeave());
    SetOnMouseMove(source->OnMouseMove());
    SetOnMouseUp(source->OnMouseUp());
    SetOnMouseWheel(source->OnMouseWheel());
    OnMouseWheelDown = source->OnMouseWheelDown;
    OnMouseWheelUp = source->OnMouseWheelUp;
    OnSetStoredPropertyValue = source->OnSetStoredPropertyValue;
    SetOnStartDrag(source->OnStartDrag());
    AfterAssignOrLoad();
}

// --- Listener links ----------------------------------------------------------------------

TcxGridListenerLink* TcxCustomGridView::AddListenerLink() {
    auto* link = new TcxGridListenerLink(this);
    listenerLinks_.push_back(link);
    return link;
}

// Unlinks without freeing. The link's destructor comes here too, unless linkedView_ was cleared
// before.
void TcxCustomGridView::RemoveListenerLink(TcxGridListenerLink* link) {
    std::erase(listenerLinks_, link);
    link->linkedView_ = nullptr;
}

TcxGridListenerLink::~TcxGridListenerLink() {
    if (linkedView_) linkedView_->RemoveListenerLink(this);
}

// --- Data controller notices -------------------------------------------------------------

void TcxCustomGridView::DataControllerChanged(const data::TcxUpdateControlInfo& info) {
    // Only notices of changed data pass; NoticeAs yields null for other kinds.
    if (!data::NoticeAs<data::TcxDataChangedInfo>(info)) return;
    if (IsLoading() || IsDestroying() || IsPattern()) return;
    if (IsDetail()) {
        TcxCustomGridView* master = MasterGridView();
        // A locked master is not told about its details' data.
        if (!master || master->IsUpdating()) return;
        // A detail is reported only once AddClone has entered it in its pattern's list, and no
        // longer after TearDown has taken it out.
        if (patternView_ && std::find(patternView_->clones_.begin(), patternView_->clones_.end(), this) !=
                                patternView_->clones_.end())
            master->DetailDataChanged(this);
    } else if (grid_) {
        grid_->ViewDataChanged(this);
    }
}

// --- Stored properties -------------------------------------------------------------------

std::string TcxCustomGridView::GetStoredObjectName() { return storingName_.empty() ? Name() : storingName_; }

bool TcxCustomGridView::GetStoredObjectProperties(platform::TStrings* properties) {
    // The name listed here is answered with 1 in GetStoredPropertyValue and read back into
    // storedVersion_ by SetStoredPropertyValue.
    properties->Add("Version");
    if (OnGetStoredProperties) OnGetStoredProperties(this, properties);
    return true;
}

void TcxCustomGridView::GetStoredPropertyValue(const std::string& name, platform::Variant& value) {
    if (name == "Version") value = platform::Variant(1);
    if (OnGetStoredPropertyValue) OnGetStoredPropertyValue(this, name, value);
}

void TcxCustomGridView::SetStoredPropertyValue(const std::string& name, const platform::Variant& value) {
    if (name == "Version") storedVersion_ = value.ToInteger();
    if (OnSetStoredPropertyValue) OnSetStoredPropertyValue(this, name, value);
}

TObject* TcxCustomGridView::CreateStoredObject(const std::string& objectName, const std::string& className) {
    (void)objectName, (void)className;
    // The base creates no stored objects, so CreateStoredChild returns null and skips
    // InitStoredObject.
    return nullptr;
}

void TcxCustomGridView::DeleteStoredObject(const std::string& objectName, TObject* object) {
    (void)objectName;
    TObject::Free(object);
}

void TcxCustomGridView::InitStoredObject(TObject* object, const std::string& name) {
    // The stored name becomes the component's name only while storingName_ is empty.
    // DoInitStoredObject is called in either case.
    if (auto* component = dynamic_cast<TComponent*>(object); component && storingName_.empty())
        component->SetName(name);
    DoInitStoredObject(object);
}

TObject* TcxCustomGridView::CreateStoredChild(const std::string& objectName, const std::string& className) {
    TObject* object = CreateStoredObject(objectName, className);
    if (object) InitStoredObject(object, objectName);
    return object;
}

void TcxCustomGridView::DoCustomization() {
    if (OnCustomization) OnCustomization(this);
}

void TcxCustomGridView::DoInitStoredObject(TObject* object) {
    if (object && OnInitStoredObject) OnInitStoredObject(this, object);
}

void TcxCustomGridView::ApplyLayout() {
    // The empty pair is not idle: if no other lock is held, the unlock runs a waiting
    // synchronization and a postponed refresh of the customization form.
    LockUpdates();
    UnlockUpdates();
}

void TcxCustomGridView::StartLayoutCustomization() {
    if (Controller()) controller_->SetCustomization(true);
}

// --- Events kept on the site -------------------------------------------------------------

template <class E>
void TcxCustomGridView::SetSiteEvent(E platform::TControl::*member, const E& handler) {
    TcxGridSite* site = Site();
    // Setting the same handler again stops here and causes no change. For a new one, Changed also
    // asks for a synchronization, which is how the handler gets from a pattern to its clones.
    if (!site || site->*member == handler) return;
    site->*member = handler;
    Changed(0);
}

// A separate function is needed because a pointer to a TWinControl member does not convert to a
// pointer to a TControl member.
template <class E>
void TcxCustomGridView::SetSiteKeyEvent(E platform::TWinControl::*member, const E& handler) {
    TcxGridSite* site = Site();
    if (!site || site->*member == handler) return;
    site->*member = handler;
    Changed(0);
}

platform::TDragMode TcxCustomGridView::DragMode() {
    TcxGridSite* site = Site();
    return site ? site->DragMode() : platform::dmManual;
}

void TcxCustomGridView::SetDragMode(platform::TDragMode value) {
    TcxGridSite* site = Site();
    if (!site || site->DragMode() == value) return;
    site->SetDragMode(value);
    Changed(0);
}

TComponent* TcxCustomGridView::PopupMenu() {
    TcxGridSite* site = Site();
    return site ? site->PopupMenu() : nullptr;
}

void TcxCustomGridView::SetPopupMenu(TComponent* value) {
    TcxGridSite* site = Site();
    if (!site || site->PopupMenu() == value) return;
    site->SetPopupMenu(value);
    Changed(0);
}

namespace {
// The getters return references, so without a site they need an object that outlives the call.
// There is one empty handler for each event type.
template <class E>
const E& NoHandler() {
    static const E none;
    return none;
}
}  // namespace

// Writes the getter and the setter of one event. The getter's reference points into the site, so
// it must not be kept beyond the site's life.
#define GRID_VIEW_SITE_EVENT(Type, Name, Setter)                                                 \
    const platform::Type& TcxCustomGridView::Name() {                                          \
        TcxGridSite* site = Site();                                                              \
        return site ? site->Name : NoHandler<platform::Type>();                                  \
    }                                                                                            \
    void TcxCustomGridView::Set##Name(const platform::Type& handler) { Setter(&platform::TControl::Name, handler); }
#define GRID_VIEW_KEY_EVENT(Type, Name)                                                          \
    const platform::Type& TcxCustomGridView::Name() {                                          \
        TcxGridSite* site = Site();                                                              \
        return site ? site->Name : NoHandler<platform::Type>();                                  \
    }                                                                                            \
    void TcxCustomGridView::Set##Name(const platform::Type& handler) {                           \
        SetSiteKeyEvent(&platform::TWinControl::Name, handler);                                  \
    }
// OnMouseWheelDown and OnMouseWheelUp have no entry here, as they are members of the view itself.
GRID_VIEW_SITE_EVENT(TNotifyEvent, OnDblClick, SetSiteEvent)
GRID_VIEW_SITE_EVENT(TMouseEvent, OnMouseDown, SetSiteEvent)
GRID_VIEW_SITE_EVENT(TMouseMoveEvent, OnMouseMove, SetSiteEvent)
GRID_VIEW_SITE_EVENT(TMouseEvent, OnMouseUp, SetSiteEvent)
GRID_VIEW_SITE_EVENT(TMouseWheelEvent, OnMouseWheel, SetSiteEvent)
GRID_VIEW_SITE_EVENT(TNotifyEvent, OnMouseEnter, SetSiteEvent)
GRID_VIEW_SITE_EVENT(TNotifyEvent, OnMouseLeave, SetSiteEvent)
GRID_VIEW_SITE_EVENT(TDragOverEvent, OnDragOver, SetSiteEvent)
GRID_VIEW_SITE_EVENT(TDragDropEvent, OnDragDrop, SetSiteEvent)
GRID_VIEW_SITE_EVENT(TStartDragEvent, OnStartDrag, SetSiteEvent)
GRID_VIEW_SITE_EVENT(TEndDragEvent, OnEndDrag, SetSiteEvent)
GRID_VIEW_KEY_EVENT(TKeyEvent, OnKeyDown)
GRID_VIEW_KEY_EVENT(TKeyPressEvent, OnKeyPress)
GRID_VIEW_KEY_EVENT(TKeyEvent, OnKeyUp)
#undef GRID_VIEW_SITE_EVENT
#undef GRID_VIEW_KEY_EVENT

}  // namespace grid
