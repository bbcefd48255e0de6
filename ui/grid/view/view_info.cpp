// The view info base, its site management and hit tests, and the view-info
// cache.
#include "ui/grid/view/view_info.h"

#include <algorithm>
#include <utility>

#include "platform/rtl/exceptions.h"
#include "ui/foundation/controls/control_utils.h"
#include "ui/foundation/graphics/style_params.h"
#include "ui/grid/core/grid_control.h"
#include "ui/grid/core/grid_view.h"
#include "ui/grid/view/cell_view_info.h"
#include "ui/grid/view/customization_form.h"
#include "ui/grid/view/design_selector.h"
#include "ui/grid/view/grid_controller.h"
#include "ui/grid/view/grid_site.h"

namespace grid {

using platform::TPoint;
using platform::TRect;

// The site is made together with the view info and belongs to it; the destructor frees it, so
// site_ can be used without a null check in between.
TcxCustomGridViewInfo::TcxCustomGridViewInfo(TcxCustomGridView* view)
    : Derive(view), site_(new TcxGridSite(this)) {}

TcxCustomGridViewInfo::~TcxCustomGridViewInfo() {
    // From a destructor a virtual call reaches this class's version at most, so a descendant's
    // override of DestroyViewInfos has to be run by BeforeDestruction.
    DestroyViewInfos();
    platform::TObject::Free(site_);
}

void TcxCustomGridViewInfo::BeforeDestruction() {
    DestroyViewInfos();
    Derive::BeforeDestruction();
}

foundation::TcxCanvas* TcxCustomGridViewInfo::Canvas() const { return site_->DrawingCanvas(); }

// A layout reads the mouse once, when its site is placed: every cell it lays
// out takes the same point. So does a held pass, from its first refresh on.
void TcxCustomGridViewInfo::UpdateMousePos() {
    if (calculating_ || mouseReadInHold_) return;
    // ReleaseMousePos clears this flag only when the last hold ends: after two holds, the first
    // release still keeps the position and the second lets the next refresh read it again.
    if (mouseHolds_ > 0) mouseReadInHold_ = true;
    ReadMousePos();
}

void TcxCustomGridViewInfo::ReadMousePos() {
    // Without a window there is nothing to convert the point with, so the last position stays,
    // which is (-1, -1) at the start.
    if (site_->HandleAllocated()) mousePos_ = site_->ScreenToClient(foundation::CursorScreenPos());
}

void TcxCustomGridViewInfo::CreateViewInfos() {
    TcxCustomGrid* grid = Control();
    if (grid && grid->IsDesigning()) {
        // An existing selector is kept over recalculations; it goes only when the grid is no
        // longer being designed.
        if (!designSelector_) designSelector_ = std::make_unique<TcxGridDesignSelectorViewInfo>(this);
    } else {
        designSelector_.reset();
    }
}

void TcxCustomGridViewInfo::DestroyViewInfos() { designSelector_.reset(); }

void TcxCustomGridViewInfo::Calculate(const TRect& bounds) {
    // A call that comes while a layout is running is dropped, not queued.
    if (calculating_) return;
    BeforeCalculating();
    calculating_ = true;
    try {
        site_->SetBoundsRect(bounds);
        SiteBoundsSet();
        // The bounds are read back from the site, after the SiteBoundsSet hook, so the layout uses
        // what the site really has and not what was asked for.
        bounds_ = site_->GetBounds();
        clientBounds_ = site_->GetClientBounds();
        // Called directly because UpdateMousePos returns at once while calculating_ is set. It
        // must follow the placing of the site, as the point is relative to it.
        ReadMousePos();
        CreateViewInfos();
        if (designSelector_) designSelector_->Calculate(clientBounds_.Left, clientBounds_.Top);
        DoCalculate();
    } catch (...) {
        // Left set, the flag would turn every later Calculate into a no-op.
        calculating_ = false;
        throw;
    }
    // Cleared before the steps below: VisibilityChanged refreshes the mouse position, and that
    // refresh is skipped during a calculation.
    calculating_ = false;
    AfterCalculating();
    UpdateVisibility(true);
}

void TcxCustomGridViewInfo::Recalculate() { Calculate(site_->BoundsRect()); }

void TcxCustomGridViewInfo::AfterCalculating() {
    if (MayHavePopupToAdopt())
        for (TcxCustomGridCellViewInfo* cell : Cells()) cell->AdoptPopup();
    // A view info for internal use has its popups adopted but leaves the scroll bars and the
    // coordinate check alone.
    if (IsInternalUse()) return;
    site_->UpdateScrollBarsForced();
    if (NeedsCoordinateCheck())
        if (TcxCustomGridController* controller = Controller()) controller->RunCoordinateCheck();
}

bool TcxCustomGridViewInfo::IsSettled() {
    TcxCustomGrid* grid = Control();
    return grid && !grid->IsLoading() && !OwnerView()->IsLoading();
}

void TcxCustomGridViewInfo::UpdateVisibility(bool show) {
    if (!IsSettled()) return;
    changingVisibility_ = true;
    // The destructor clears the flag even when VisibilityChanged throws.
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{changingVisibility_};
    // `show` is only a wish: a view that is not visible has its site hidden all the same.
    VisibilityChanged(show && OwnerView()->IsVisible());
}

void TcxCustomGridViewInfo::VisibilityChanged(bool visible) {
    UpdateMousePos();
    if (visible) {
        TcxCustomGridView* master = OwnerView()->MasterGridView();
        // The site of a detail view lies inside its master's site; without a master, or while the
        // master has no site, the grid itself is the parent.
        platform::TWinControl* parent = master && master->Site() ? static_cast<platform::TWinControl*>(master->Site())
                                                                  : Control();
        site_->SetParent(parent);
        site_->SetVisible(true);
    } else if (CanRemoveSite()) {
        // Hidden first and then taken off its parent, the reverse of the order used for showing.
        site_->SetVisible(false);
        site_->SetParent(nullptr);
    } else {
        // Parking changes only the left edge; the site keeps its parent and its size.
        site_->SetBounds(kParkedSiteLeft, site_->Top(), site_->Width(), site_->Height());
    }
}

bool TcxCustomGridViewInfo::CanRemoveSite() {
    TcxCustomGrid* grid = Control();
    // Tested before siteRemovable_, so that setting cannot hold the site of a view being destroyed
    // or without a grid.
    if (!grid || OwnerView()->IsDestroying()) return true;
    if (!siteRemovable_ || site_->CountsAsFocused()) return false;
    TcxCustomGridView* focused = grid->FocusedView();
    if (!focused || !focused->Site()) return true;
    // Taking a site off its parent takes along the sites inside it. A master whose detail view has
    // the focus is therefore parked, just like the focused view itself.
    return focused->Site() != site_ && !site_->ContainsControl(focused->Site());
}

TcxCustomGridHitTest* TcxCustomGridViewInfo::GetHitTest(const TPoint& p) {
    TcxCustomGridHitTest* hitTest = nullptr;
    TcxCustomGridController* controller = Controller();
    TcxCustomGridCustomizationForm* form = controller ? controller->CustomizationForm() : nullptr;
    if (form && form->Visible() && site_->HandleAllocated()) {
        // The point comes in site coordinates, while the form is a window of its own and is
        // compared on the screen.
        const TPoint screen = site_->ClientToScreen(p);
        const TRect formBounds = form->BoundsRect();
        if (platform::PtInRect(&formBounds, screen)) {
            hitTest = grid::GetHitTest<TcxGridCustomizationFormHitTest>(p);
            hitTest->SetHitCell(nullptr);
        }
    }
    // The first to answer wins: the customization form, then the design selector, then the cells,
    // and last the "nothing" hit test.
    if (!hitTest && designSelector_) hitTest = designSelector_->GetHitTest(p);
    if (!hitTest) hitTest = GetDefaultHitTest(p);
    if (auto* viewHitTest = dynamic_cast<TcxCustomGridViewHitTest*>(hitTest)) viewHitTest->SetHitView(OwnerView());
    return hitTest;
}

TcxCustomGridHitTest* TcxCustomGridViewInfo::GetDefaultHitTest(const TPoint& p) {
    PlaceCells();
    // Walked from the back, because the cell registered last lies on top where cells overlap.
    for (auto it = cells_.rbegin(); it != cells_.rend(); ++it)
        if (*it)
            if (TcxCustomGridHitTest* hitTest = (*it)->GetHitTest(p)) return hitTest;
    TcxCustomGridHitTest* hitTest = grid::GetHitTest<TcxGridViewNoneHitTest>(p);
    hitTest->SetHitCell(nullptr);
    return hitTest;
}

platform::TColor TcxCustomGridViewInfo::GetBackgroundColor() {
    foundation::TcxStyleParams params;
    OwnerView()->Styles()->ResolveViewParams(TcxCustomGridViewStyles::vsBackground, nullptr, nullptr, params);
    return params.Color;
}

void TcxCustomGridViewInfo::RegisterCell(TcxCustomGridCellViewInfo* cell) {
    cell->registrationSlot_ = static_cast<int>(cells_.size());
    cells_.push_back(cell);
}

void TcxCustomGridViewInfo::UnregisterCell(TcxCustomGridCellViewInfo* cell) {
    // The slot is given up at once, so unregistering a cell a second time does nothing.
    const int slot = std::exchange(cell->registrationSlot_, -1);
    if (slot < 0 || slot >= static_cast<int>(cells_.size()) || cells_[static_cast<std::size_t>(slot)] != cell) return;
    cells_[static_cast<std::size_t>(slot)] = nullptr;
    ++cellHoles_;
    // Holes at the end are dropped right away. With A, B, C registered, freeing B leaves one hole;
    // freeing C then removes both slots and the count is back at 0. Cells freed in reverse order
    // leave no holes.
    while (!cells_.empty() && !cells_.back()) {
        cells_.pop_back();
        --cellHoles_;
    }
    // With 5 slots, 2 holes stay (4 <= 5) and a third closes them (6 > 5). Closing keeps the order
    // of the cells, on which hit tests depend, but moves them, so each slot is numbered anew.
    if (cellHoles_ * 2 <= cells_.size()) return;
    std::erase(cells_, nullptr);
    cellHoles_ = 0;
    for (std::size_t i = 0; i < cells_.size(); ++i) cells_[i]->registrationSlot_ = static_cast<int>(i);
}

std::vector<TcxCustomGridCellViewInfo*> TcxCustomGridViewInfo::Cells() {
    PlaceCells();
    std::vector<TcxCustomGridCellViewInfo*> result;
    result.reserve(cells_.size() - cellHoles_);
    for (TcxCustomGridCellViewInfo* cell : cells_)
        if (cell) result.push_back(cell);
    return result;
}

// --- Cache -------------------------------------------------------------------------------

TcxCustomGridViewInfoCache::~TcxCustomGridViewInfoCache() { Clear(); }

void TcxCustomGridViewInfoCache::Clear() {
    // Only slots listed in made_ hold an item, and they must be freed before the lists are
    // emptied.
    for (int index : made_) delete items_[static_cast<std::size_t>(index)];
    items_.clear();
    made_.clear();
}

void TcxCustomGridViewInfoCache::SetCount(int count) {
    Clear();
    // A negative count gives an empty cache.
    items_.assign(static_cast<std::size_t>(std::max(count, 0)), nullptr);
}

TcxCustomGridViewInfoCacheItemClass TcxCustomGridViewInfoCache::GetItemClass(int index) {
    (void)index;
    // A lambda without captures converts to the plain function pointer; a descendant returns one
    // that makes its own item type.
    return [](TcxCustomGridViewInfoCache* owner, int i) { return new TcxCustomGridViewInfoCacheItem(owner, i); };
}

TcxCustomGridViewInfoCacheItem* TcxCustomGridViewInfoCache::Items(int index) {
    if (index < 0 || index >= Count())
        throw platform::EListError("List index out of bounds (" + std::to_string(index) + ")");
    TcxCustomGridViewInfoCacheItem*& item = items_[static_cast<std::size_t>(index)];
    if (!item) {
        // The item is held here until its index is recorded: if push_back throws, it is freed and
        // the slot stays null, so made_ and items_ keep agreeing.
        std::unique_ptr<TcxCustomGridViewInfoCacheItem> made(GetItemClass(index)(this, index));
        made_.push_back(index);
        item = made.release();
    }
    return item;
}

void TcxCustomGridViewInfoCache::UnassignValues(bool masterUnchanged) {
    // Items not made yet have nothing to forget and are not made for this.
    for (int index : made_) items_[static_cast<std::size_t>(index)]->UnassignValues(masterUnchanged);
}

}  // namespace grid
