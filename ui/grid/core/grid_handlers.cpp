// The level-tab settings and the grid's own handlers of the area around the
// active view: the controller (with the wait before a dragged-over tab
// opens), the painter and the view info.
#include <algorithm>
#include <utility>

#include "platform/forms/change_link.h"
#include "platform/forms/image_list.h"
#include "ui/controls/tabs/tab_slants.h"
#include "ui/foundation/controls/timers.h"
#include "ui/foundation/core/components.h"
#include "ui/grid/core/grid_changes.h"
#include "ui/grid/core/grid_control.h"
#include "ui/grid/core/grid_level.h"
#include "ui/grid/core/grid_view.h"
#include "ui/grid/view/details_site.h"
#include "ui/grid/view/hit_tests.h"
#include "ui/grid/view/view_info.h"

namespace grid {

using platform::TObject;

// --- Level tabs --------------------------------------------------------------------------

TcxGridLevelTabs::TcxGridLevelTabs(TcxCustomGrid* grid)
    : grid_(grid),
      slants_(std::make_unique<controls::TcxTabSlants>([this] { Changed(); })),
      imagesNotificator_(std::make_unique<foundation::TcxFreeNotificator>()),
      imagesChangeLink_(std::make_unique<platform::TChangeLink>()) {
    // Runs when a watched component is freed. The pointer is cleared before Changed, because the
    // layout that follows may read Images() and must not find the freed list there.
    imagesNotificator_->OnFreeNotification = [this](platform::TComponent* component) {
        if (component != images_) return;
        images_ = nullptr;
        Changed();
    };
    imagesChangeLink_->OnChange = [this](TObject*) { Changed(); };
}

TcxGridLevelTabs::~TcxGridLevelTabs() {
    // The image list still holds this object's change link, and the link is freed with the members
    // right after this body. Taking it out first keeps the list from calling a dead link.
    if (images_) images_->UnRegisterChanges(imagesChangeLink_.get());
}

void TcxGridLevelTabs::Changed() {
    // The setters here, the slants' callback and the image list's changes end up in this method.
    // During the grid's destruction nothing is laid out any more.
    if (!grid_->IsDestroying()) grid_->SizeChanged();
}

void TcxGridLevelTabs::SetCaptionAlignment(platform::TAlignment value) {
    if (captionAlignment_ == value) return;
    captionAlignment_ = value;
    Changed();
}

void TcxGridLevelTabs::SetImageBorder(int value) {
    // The clamp comes before the comparison, so setting -5 while the border is 0 counts as no
    // change and causes no layout.
    value = std::max(value, 0);
    if (imageBorder_ == value) return;
    imageBorder_ = value;
    Changed();
}

void TcxGridLevelTabs::SetImages(platform::TCustomImageList* value) {
    if (images_ == value) return;
    // The old list is let go completely before the new one is stored. Link and notificator are set
    // and removed in pairs, so one list at most reports its changes and its end to this object.
    if (images_) {
        images_->UnRegisterChanges(imagesChangeLink_.get());
        imagesNotificator_->Unwatch(images_);
    }
    images_ = value;
    if (images_) {
        images_->RegisterChanges(imagesChangeLink_.get());
        imagesNotificator_->Watch(images_);
    }
    Changed();
}

// Copies the values into the owned slants and keeps no pointer to the argument. Changes are
// reported through the callback given in the constructor.
void TcxGridLevelTabs::SetSlants(controls::TcxTabSlants* value) { slants_->Assign(value); }

void TcxGridLevelTabs::SetStyle(int value) {
    if (style_ == value) return;
    style_ = value;
    Changed();
}

void TcxGridLevelTabs::Assign(platform::TPersistent* source) {
    auto* other = dynamic_cast<TcxGridLevelTabs*>(source);
    if (!other) {
        TPersistent::Assign(source);
        return;
    }
    // Goes through the setters rather than the fields, so that the image list is registered with
    // this object's own link and equal values cause no layout.
    SetCaptionAlignment(other->captionAlignment_);
    SetImageBorder(other->imageBorder_);
    SetImages(other->images_);
    SetSlants(other->slants_.get());
    SetStyle(other->style_);
}

// --- Drag opening ------------------------------------------------------------------------

bool TcxCustomGridDragOpenInfo::Equals(TcxCustomGridDragOpenInfo* info) {
    // Compares the exact class, so an object of a derived class does not equal one of its base
    // class, and null equals nothing.
    return info && &info->ClassType() == &ClassType();
}

bool TcxGridDragOpenInfoTab::Equals(TcxCustomGridDragOpenInfo* info) {
    // The base test has to come first: it rules out null and other classes, which makes the
    // static_cast valid.
    return TcxCustomGridDragOpenInfo::Equals(info) && static_cast<TcxGridDragOpenInfoTab*>(info)->tabLevel_ == tabLevel_;
}

// SetActive(true) acts on a top level only, so for a tab of a deeper level this changes nothing.
void TcxGridDragOpenInfoTab::Run() { tabLevel_->SetActive(true); }

// --- Controller --------------------------------------------------------------------------

TcxGridController::TcxGridController(TcxCustomGrid* grid) : Derive(grid) {}

TcxGridController::~TcxGridController() = default;

void TcxGridController::CancelMouseOperation() {
    if (TcxCustomGridView* view = GridControl()->FocusedView())
        if (view->Controller()) view->Controller()->CancelMouseOperation();
}

void TcxGridController::ControlFocusChanged() {
    if (TcxCustomGridView* view = GridControl()->FocusedView())
        view->PostChange(std::make_unique<TcxGridControlFocusChange>(view));
}

std::unique_ptr<TcxCustomGridDragOpenInfo> TcxGridController::GetDragOpenInfo(int x, int y) {
    auto* tab = dynamic_cast<TcxGridDetailsSiteTabHitTest*>(GridControl()->GridLayout()->GetHitTest(x, y));
    if (!tab || !tab->Level) return nullptr;
    return std::make_unique<TcxGridDragOpenInfoTab>(tab->Level);
}

void TcxGridController::DragOver(TObject* source, int x, int y, platform::TDragState state, bool& accept) {
    (void)source, (void)accept;
    if (!GridControl()->DragOpening()) return;
    std::unique_ptr<TcxCustomGridDragOpenInfo> info;
    // On leaving, the info stays null, which StartDragOpen takes as the order to stop waiting. The
    // same happens over a point without a level tab.
    if (state != platform::dsDragLeave) info = GetDragOpenInfo(x, y);
    StartDragOpen(std::move(info));
}

// The same thing to open keeps its wait running; another starts it anew.
void TcxGridController::StartDragOpen(std::unique_ptr<TcxCustomGridDragOpenInfo> info) {
    if (!info) {
        StopDragOpen();
        return;
    }
    // Drag messages keep coming while the mouse rests on a tab, each with a new info object. With
    // a wait of 800 ms, a second message after 300 ms is dropped here and the tab still opens at
    // 800, not at 1100.
    if (dragOpenInfo_ && dragOpenInfo_->Equals(info.get())) return;
    dragOpenInfo_ = std::move(info);
    // A timer that already runs is reused with the interval it was made with. A new
    // DragOpeningWaitTime counts from the next timer made after StopDragOpen.
    if (dragOpenTimer_) {
        dragOpenTimer_->SetEnabled(false);
        dragOpenTimer_->SetEnabled(true);
        return;
    }
    dragOpenTimer_ = std::make_unique<foundation::TcxTimer>();
    // The library timer takes no interval of 0: the shortest wait is 1 ms.
    dragOpenTimer_->SetInterval(static_cast<unsigned>(std::max(GridControl()->DragOpeningWaitTime(), 1)));
    dragOpenTimer_->SetOnTimer(platform::TNotifyEvent(this, &TcxGridController::DragOpenTimerTick));
}

// Frees the timer from inside its own tick.
void TcxGridController::DragOpenTimerTick(TObject* sender) {
    (void)sender;
    dragOpenTimer_->SetEnabled(false);
    // The info is taken out first because StopDragOpen frees what the member holds. Run comes
    // last, when no timer or info is left, so a wait started from inside it is not wiped out
    // afterwards.
    std::unique_ptr<TcxCustomGridDragOpenInfo> info = std::move(dragOpenInfo_);
    StopDragOpen();
    if (info) info->Run();
}

void TcxGridController::EndDrag(TObject* target, int x, int y) {
    (void)target, (void)x, (void)y;
    StopDragOpen();
}

void TcxGridController::StopDragOpen() {
    dragOpenTimer_.reset();
    dragOpenInfo_.reset();
}

void TcxGridController::MouseDown(platform::TMouseButton button, platform::TShiftState shift, int x, int y) {
    (void)button, (void)shift, (void)x, (void)y;
}

void TcxGridController::MouseMove(platform::TShiftState shift, int x, int y) { (void)shift, (void)x, (void)y; }

// --- Painter and view info ---------------------------------------------------------------

void TcxGridPainter::Invalidate(bool invalidateSites) {
    GridControl()->RefreshViews(false);
    if (!invalidateSites) return;
    for (int i = 0; i < GridControl()->ControlCount(); ++i)
        if (auto* site = dynamic_cast<TcxGridSite*>(GridControl()->Controls(i))) site->Invalidate();
}

void TcxGridPainter::Paint() {
    // Null until the first calculation has made the details site.
    TcxGridTopDetailsSiteViewInfo* site = GridControl()->GridLayout()->DetailsSiteViewInfo();
    if (site && site->GetVisible()) site->Paint(GridControl()->Canvas());
}

void TcxGridPainter::InvalidateRect(const platform::TRect& rect) { GridControl()->InvalidateArea(rect, false); }

TcxGridViewInfo::TcxGridViewInfo(TcxCustomGrid* grid) : Derive(grid) {}

TcxGridViewInfo::~TcxGridViewInfo() = default;

platform::TRect TcxGridViewInfo::ClientBounds() { return GridControl()->GetClientBounds(); }

void TcxGridViewInfo::CreateViewInfos() {
    detailsSite_ = std::make_unique<TcxGridTopDetailsSiteViewInfo>(GridControl());
    detailsSite_->Initialize();
    detailsSite_->RestoreCachedInfo(detailsSiteState_);
}

void TcxGridViewInfo::DestroyViewInfos() {
    // Saves the state of the old details site for CreateViewInfos to restore into its successor.
    // Before the first calculation there is nothing to save.
    if (!detailsSite_) return;
    detailsSite_->SaveCachedInfo(detailsSiteState_);
    detailsSite_.reset();
}

// The top details site holds the active view (and the level tabs, when the
// root level shows them); the other top views' sites are hidden. A layout
// asked for while this one runs (a detail laid out inside it changing the
// grid) would free the details site being laid out: it is asked for again
// once this one has ended.
void TcxGridViewInfo::Calculate() {
    if (calculating_) {
        layoutAsked_ = true;
        return;
    }
    layoutAsked_ = false;
    TcxCustomGrid* grid = GridControl();
    {
        calculating_ = true;
        // Resets the flag on an exception too. If it stayed set, each later call would return at
        // the top and the grid would not be laid out again.
        struct Done {
            bool& flag;
            ~Done() { flag = false; }
        } done{calculating_};
        DestroyViewInfos();
        CreateViewInfos();
        TcxGridLevel* root = grid->RootLevel();
        for (int i = 0; root && i < root->Count(); ++i) {
            TcxCustomGridView* view = root->Items(i)->GridView();
            // Skips levels without a view or view info, and the one view that is to stay on the
            // screen: the active one, if it is visible.
            if (!view || !view->ViewInfo() || (view == grid->ActiveView() && view->IsVisible())) continue;
            view->ViewInfo()->UpdateVisibility(false);
        }
        const platform::TRect client = ClientBounds();
        if (detailsSite_->GetVisible()) detailsSite_->Calculate(client.Left, client.Top);
        laidOutBounds_ = client;
    }
    // Stands outside the block, so calculating_ is false again and the new layout is not turned
    // away. The exchange clears the request before it is carried out.
    if (std::exchange(layoutAsked_, false)) grid->LayoutChanged();
}

TcxCustomGridHitTest* TcxGridViewInfo::GetHitTest(int x, int y) {
    // There is no details site before the first calculation; the point then gets the "nothing" hit
    // test, so callers receive an object in either case.
    if (detailsSite_)
        if (TcxCustomGridHitTest* hitTest = detailsSite_->GetHitTest({x, y})) return hitTest;
    TcxCustomGridHitTest* hitTest = grid::GetHitTest<TcxGridNoneHitTest>({x, y});
    hitTest->SetHitCell(nullptr);
    return hitTest;
}

}  // namespace grid
