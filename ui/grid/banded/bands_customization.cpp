// The customization form's bands page and the bands quick-customization popup.
#include "ui/grid/banded/bands_customization.h"

#include <algorithm>
#include <vector>

#include "platform/rtl/stringlist.h"
#include "ui/controls/lists/check_list_box.h"
#include "ui/controls/lists/inner_check_list_box.h"
#include "ui/controls/tabs/page_control.h"
#include "ui/grid/banded/band.h"
#include "ui/grid/banded/banded_hit_tests.h"
#include "ui/grid/banded/banded_options.h"
#include "ui/grid/core/finally.h"
#include "ui/grid/banded/banded_table_view.h"
#include "ui/grid/banded/bands.h"
#include "ui/grid/core/grid_strings.h"
#include "ui/grid/view/drag_objects.h"
#include "ui/grid/view/grid_site.h"

namespace grid {

// --- The bands list ----------------------------------------------------------------------

namespace {

// What a drag out of the bands list hands the site: a band header hit on
// the dragged band, placed on the customization form.
class TcxGridBandsListBoxDragParams
    : public platform::Derive<TcxGridBandsListBoxDragParams, TcxGridBandHeaderHitTest>,
      public IcxGridDragSource {
public:
    // Answers the drag source interface with the band header's own drag class, so a drag out of
    // the list runs as a header drag.
    foundation::TcxDragAndDropObjectClass DragAndDropObjectClass() override {
        return TcxGridBandHeaderHitTest::DragAndDropObjectClass();
    }
};

}  // namespace

// One parameter object is made per list box and filled again for each drag.
TcxGridBandedTableBandsListBox::TcxGridBandedTableBandsListBox(platform::TComponent* owner, TcxCustomGridView* view)
    : Derive(owner, view), dragParams_(std::make_unique<TcxGridBandsListBoxDragParams>()) {}

// Defined here because the header only forward-declares the hit test class, and unique_ptr needs
// the full type to delete it.
TcxGridBandedTableBandsListBox::~TcxGridBandedTableBandsListBox() = default;

TcxGridBandedTableView* TcxGridBandedTableBandsListBox::BandedView() const {
    return static_cast<TcxGridBandedTableView*>(GridView());
}

// Relies on FillItems having stored the band as the item's object.
TcxGridBand* TcxGridBandedTableBandsListBox::Band(int index) const {
    return static_cast<TcxGridBand*>(Items()->GetObject(index));
}

// The cast is there only because the string list takes a non-const object pointer.
int TcxGridBandedTableBandsListBox::IndexOfBand(const TcxGridBand* band) const {
    return Items()->IndexOfObject(const_cast<TcxGridBand*>(band));
}

// A band is listed only if it passes all three tests: a visible band is left out, and so is a
// hidden one that can't move. The Finally closes the update even if filling throws.
void TcxGridBandedTableBandsListBox::FillItems() {
    platform::TStrings* items = Items();
    items->BeginUpdate();
    Finally end{[items] { items->EndUpdate(); }};
    items->Clear();
    TcxGridBands* bands = BandedView()->Bands();
    for (int i = 0; i < bands->Count(); ++i)
        if (TcxGridBand* band = bands->Items(i); band->CanMove() && band->VisibleForCustomization() && !band->Visible())
            items->AddObject(band->Caption(), band);
}

// The list box keeps ownership of the returned object, and the next call overwrites it, so callers
// must neither delete nor store it. With no item selected there is nothing to drag and the result
// is null.
platform::TObject* TcxGridBandedTableBandsListBox::GetDragAndDropParams() {
    const int index = ItemIndex();
    if (index < 0) return nullptr;
    // The drag starts outside the view, so the hit carries no real point; the band and the
    // container kind identify it instead.
    dragParams_->HitPoint = {-1, -1};
    dragParams_->SetHitView(GridView());
    dragParams_->Band = Band(index);
    dragParams_->BandContainerKind = bckCustomizationForm;
    return dragParams_.get();
}

bool TcxGridBandedTableBandsListBox::ItemEndEllipsis() { return BandedView()->OptionsView()->BandHeaderEndEllipsis(); }

platform::TBitmap* TcxGridBandedTableBandsListBox::ItemBackgroundBitmap() {
    return BandedView()->BackgroundBitmaps()->GetBitmap(TcxGridBandedTableBackgroundBitmaps::bbBandHeader);
}

// --- The form ----------------------------------------------------------------------------

TcxGridBandedTableView* TcxGridBandedTableCustomizationForm::BandedView() const {
    return static_cast<TcxGridBandedTableView*>(GridView());
}

void TcxGridBandedTableCustomizationForm::AfterConstruction() {
    Derive::AfterConstruction();
    // The page pointer doubles as a guard, so a second call adds no second page.
    if (bandsPage_) return;
    bandsPage_ = CreatePage(cxGetGridString(scxGridCustomizationFormBandsPageCaption),
                            BandedView()->OptionsCustomize()->BandMoving());
    bandsPage_->SetPageIndex(0);
    ActivatePage(bandsPage_);
    // The form is the owner and frees the list box, so the member is a plain pointer.
    bandsListBox_ = new TcxGridBandedTableBandsListBox(this, GridView());
    PlaceOnPage(bandsPage_, bandsListBox_);
    bandsListBox_->RefreshItems();
}

void TcxGridBandedTableCustomizationForm::RefreshData() {
    Derive::RefreshData();
    // The list is null until AfterConstruction has made it; a refresh before that does the base
    // part only.
    if (bandsListBox_) bandsListBox_->RefreshItems();
}

// --- The popup ---------------------------------------------------------------------------

TcxGridBandedTableView* TcxGridBandsCustomizationPopup::BandedView() const {
    return static_cast<TcxGridBandedTableView*>(GridView());
}

// Lists bands depth first from the roots. If root A is shown with children A1 shown and A2 hidden,
// and root B follows, the entries are A, A1, A2, B; children of A2 stay out until it is checked.
void TcxGridBandsCustomizationPopup::FillItems() {
    controls::TcxCheckListBoxItems* items = CheckListBox()->Items();
    items->BeginUpdate();
    Finally end{[items] { items->EndUpdate(); }};
    items->Clear();
    // A band's children follow it while it is shown.
    auto add = [&](auto& self, TcxGridBand* band) -> void {
        // Returning here drops the band's whole subtree, not just its own entry.
        if (!band->VisibleForCustomization()) return;
        controls::TcxCheckListBoxItem* entry = items->Add();
        entry->SetText(band->Caption());
        entry->SetItemObject(band);
        entry->SetChecked(band->Visible());
        if (!band->Visible()) return;
        for (int i = 0; i < band->ChildBandCount(); ++i) self(self, band->ChildBands(i));
    };
    TcxGridBands* bands = BandedView()->Bands();
    for (int i = 0; i < bands->RootCount(); ++i) add(add, bands->Root(i));
}

int TcxGridBandsCustomizationPopup::GetMaxDropDownCount() {
    return BandedView()->OptionsCustomize()->BandsQuickCustomizationMaxDropDownCount();
}

bool TcxGridBandsCustomizationPopup::IsReorderingAllowed() {
    return BandedView()->OptionsCustomize()->BandsReorderingAllowed();
}

// The list is filled anew, the same bands selected, and the window fitted
// around the list again.
void TcxGridBandsCustomizationPopup::RefillKeepingSelection() {
    controls::TcxCheckListBoxItems* items = CheckListBox()->Items();
    controls::TcxCustomInnerCheckListBox* inner = CheckListBox()->InnerCheckListBox();
    // The selection is remembered by band, not by row, because rows shift: when A in the list A,
    // A1, A2, B is unchecked, B moves from row 3 to row 1. Bands that left the list simply lose
    // their selection.
    std::vector<platform::TObject*> selected;
    for (int i = 0; i < items->Count(); ++i)
        if (inner->Selected(i)) selected.push_back(items->Items(i)->ItemObject());
    FillItems();
    for (int i = 0; i < items->Count(); ++i)
        if (std::find(selected.begin(), selected.end(), items->Items(i)->ItemObject()) != selected.end())
            inner->SetSelected(i, true);
    AdjustSize(false);
    ShiftChildrenByBorder(1);
    FitToChildren();
}

void TcxGridBandsCustomizationPopup::SetObjectChecked(platform::TObject* object, bool checked) {
    auto* band = dynamic_cast<TcxGridBand*>(object);
    if (!band) return;
    TcxGridBandedTableView* view = BandedView();
    // Changing visibility can run code that destroys the view. The link then reports no view, and
    // the method returns before it touches the view or the list again.
    std::unique_ptr<TcxGridListenerLink> link(view->AddListenerLink());
    band->SetVisible(checked);
    if (!link->LinkedView()) return;
    // The refill comes before the position notice, so whoever handles the notice meets a list that
    // already matches the bands.
    RefillKeepingSelection();
    if (TcxGridSite* site = view->Site()) site->Update();
    view->DoBandPosChanged(band);
}

// The position is the band's index in the whole collection, not its row in the popup, which can
// leave bands out. Anything but a band gives -1.
int TcxGridBandsCustomizationPopup::GetObjectPosition(platform::TObject* object) {
    auto* band = dynamic_cast<TcxGridBand*>(object);
    return band ? band->Index() : -1;
}

void TcxGridBandsCustomizationPopup::SetObjectPosition(platform::TObject* object, int position) {
    auto* band = dynamic_cast<TcxGridBand*>(object);
    if (!band) return;
    const int old = band->Index();
    // The position is a gap counted with the band still in place, so moving towards the end loses
    // one. From index 1 to position 4 the band lands at 3; from 4 to position 1 it lands at 1.
    if (old < position) --position;
    // With 5 bands, any larger result is held at index 4 and a negative one at 0.
    band->SetIndex(std::clamp(position, 0, BandedView()->Bands()->Count() - 1));
    if (TcxGridSite* site = BandedView()->Site()) site->Update();
    // Dropping a band into the gap next to it changes nothing and gives no notice: from index 1,
    // position 2 becomes 1 again.
    if (band->Index() != old) BandedView()->DoBandPosChanged(band);
}

// Takes a lock on the view's updates that EndObjectsUpdate releases, so the two calls must come in
// pairs.
void TcxGridBandsCustomizationPopup::BeginObjectsUpdate() { BandedView()->LockUpdates(); }

void TcxGridBandsCustomizationPopup::EndObjectsUpdate() { BandedView()->UnlockUpdates(); }

}  // namespace grid
