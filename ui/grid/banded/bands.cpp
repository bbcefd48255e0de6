// The bands collection and its ordered lists.
#include "ui/grid/banded/bands.h"

#include <algorithm>

#include "platform/rtl/exceptions.h"
#include "ui/grid/banded/band_rows.h"
#include "ui/grid/banded/banded_controller.h"
#include "ui/grid/banded/banded_table_view.h"

namespace grid {

// Keeps five band lists and four fixed-band counts in step with the collection, so that layout
// code can walk bands without testing their state again. An added band passes through Notify,
// which numbers it, and a leaving one through BandRemoved; both then rebuild the lists and tell
// the view. The root and leaf lists come straight from the collection, while the visible lists are
// built in a chain: visible bands grouped by fixing, then their roots, then the leaves under those
// roots. Assign matches bands by ID, so the ID has to stay with a band when its index changes.
TcxGridBands::TcxGridBands(TcxGridBandedTableView* view)
    : Derive(view, platform::ClassOf<TcxGridBand>()), view_(view) {}

// The bands go while the derived collection is whole, without notices.
TcxGridBands::~TcxGridBands() {
    // Clear can't be left to the base destructor: by then virtual calls no longer reach this
    // class, and the list vectors are already gone.
    destroying_ = true;
    Clear();
}

int TcxGridBands::IndexIn(const std::vector<TcxGridBand*>& list, const TcxGridBand* band) {
    auto found = std::find(list.begin(), list.end(), band);
    return found == list.end() ? -1 : static_cast<int>(found - list.begin());
}

// Only an addition is handled here. The base class goes first, then the band takes the next free
// ID before the lists are rebuilt: with nextID_ at 3 it becomes band 3 and nextID_ moves to 4.
void TcxGridBands::Notify(platform::TCollectionItem* item, platform::TCollectionNotification action) {
    TcxOwnedInterfacedCollection::Notify(item, action);
    if (action != platform::TCollectionNotification::cnAdded || destroying_) return;
    auto* band = static_cast<TcxGridBand*>(item);
    band->SetID(nextID_++);
    RefreshLists();
    ListsChanged();
}

void TcxGridBands::BandRemoved(TcxGridBand* band) {
    // Only the newest number is given back. With IDs 0, 1, 2 and nextID_ 3, removing band 2 makes
    // 2 free again, while removing band 1 leaves a gap.
    if (band->ID() == nextID_ - 1) --nextID_;
    const bool quiet = !view_ || view_->IsDestroying();
    // With no live view the pointer is just taken out of each list. A rebuild would query the
    // remaining bands for a layout nobody will use.
    if (quiet) {
        std::erase(leaf_, band);
        std::erase(root_, band);
        std::erase(visible_, band);
        std::erase(visibleLeaf_, band);
        std::erase(visibleRoot_, band);
        return;
    }
    // The controller hears of the removal before the rebuild, while the lists still hold the band.
    if (TcxGridBandedTableController* controller = view_->BandedController()) controller->BandRemoved(band);
    RefreshLists();
    ListsChanged();
}

void TcxGridBands::ListsChanged() {
    if (!view_ || view_->IsDestroying()) return;
    view_->CustomizationListsChanged();
    view_->Synchronize();
}

// --- Lists -------------------------------------------------------------------------------

void TcxGridBands::RefreshLists() {
    RefreshRootAndLeafLists();
    RefreshVisibleLists();
}

// The two tests are independent, so a band that passes both stands in both lists.
void TcxGridBands::RefreshRootAndLeafLists() {
    leaf_.clear();
    root_.clear();
    for (int i = 0; i < Count(); ++i) {
        TcxGridBand* band = Items(i);
        if (band->IsLeaf()) leaf_.push_back(band);
        if (band->IsRoot()) root_.push_back(band);
    }
}

namespace {

// Goes depth first, so leaves come out in display order. A root with visible children B and C,
// where C has a visible child D, yields B, D; a band without visible children stands for itself.
void AddVisibleLeaves(TcxGridBand* band, std::vector<TcxGridBand*>& list) {
    if (!band->HasVisibleChildren()) {
        list.push_back(band);
        return;
    }
    for (int i = 0; i < band->VisibleChildBandCount(); ++i) AddVisibleLeaves(band->VisibleChildBands(i), list);
}

}  // namespace

// One pass groups the bands as left, unfixed, right and keeps collection order within each group.
// The counts mark the insertion points: N1, R1, L1, N2 grows as N1; N1 R1; L1 N1 R1; L1 N1 N2 R1.
void TcxGridBands::RefreshVisibleLists() {
    visible_.clear();
    leftFixedCount_ = rightFixedCount_ = 0;
    for (int i = 0; i < Count(); ++i) {
        TcxGridBand* band = Items(i);
        if (!band->ActuallyVisible()) continue;
        switch (band->FixedKind()) {
            case fkLeft: visible_.insert(visible_.begin() + leftFixedCount_++, band); break;
            case fkNone: visible_.insert(visible_.end() - rightFixedCount_, band); break;
            case fkRight:
                visible_.push_back(band);
                ++rightFixedCount_;
                break;
        }
    }
    // Roots are filtered from visible_, not from root_, to inherit the grouping just made. The
    // leaves below in turn need this list finished.
    visibleRoot_.clear();
    rootLeftFixedCount_ = rootRightFixedCount_ = 0;
    for (TcxGridBand* band : visible_) {
        if (!band->IsRoot()) continue;
        visibleRoot_.push_back(band);
        if (band->FixedKind() == fkLeft) ++rootLeftFixedCount_;
        if (band->FixedKind() == fkRight) ++rootRightFixedCount_;
    }
    visibleLeaf_.clear();
    for (TcxGridBand* band : visibleRoot_) AddVisibleLeaves(band, visibleLeaf_);
    // The view is told last, when lists and counts agree with each other.
    if (view_ && !view_->IsDestroying()) {
        view_->RefreshBandedVisibleItems();
        view_->Changed(vcSize);
    }
}

// With 5 visible bands, 1 fixed left and 2 right, the groups start at 0, 1 and 3.
int TcxGridBands::FirstIndex(TcxGridBandFixedKind kind, bool roots) const {
    const int left = roots ? rootLeftFixedCount_ : leftFixedCount_;
    const int right = roots ? rootRightFixedCount_ : rightFixedCount_;
    const int count = roots ? VisibleRootCount() : VisibleCount();
    switch (kind) {
        case fkLeft: return 0;
        case fkNone: return left;
        case fkRight: return count - right;
    }
    return 0;
}

// For the same 5 bands the groups end at 0, 2 and 4. An empty group ends one before its first
// index, so a loop from first to last runs zero times.
int TcxGridBands::LastIndex(TcxGridBandFixedKind kind, bool roots) const {
    const int left = roots ? rootLeftFixedCount_ : leftFixedCount_;
    const int count = roots ? VisibleRootCount() : VisibleCount();
    switch (kind) {
        case fkLeft: return left - 1;
        case fkNone: return FirstIndex(fkRight, roots) - 1;
        case fkRight: return count - 1;
    }
    return -1;
}

TcxGridBand* TcxGridBands::FirstVisibleLeafWithRows() const {
    for (TcxGridBand* band : visibleLeaf_)
        if (band->Rows()->VisibleCount() > 0) return band;
    return nullptr;
}

TcxGridBand* TcxGridBands::LastVisibleLeafWithRows() const {
    for (auto it = visibleLeaf_.rbegin(); it != visibleLeaf_.rend(); ++it)
        if ((*it)->Rows()->VisibleCount() > 0) return *it;
    return nullptr;
}

// The tallest visible leaf decides; without visible leaves the result is 0.
int TcxGridBands::LineCount() const {
    int result = 0;
    for (TcxGridBand* band : visibleLeaf_) result = std::max(result, band->Rows()->LineCount());
    return result;
}

int TcxGridBands::VisibleRowCount() const {
    int result = 0;
    for (TcxGridBand* band : visibleLeaf_) result = std::max(result, band->Rows()->VisibleCount());
    return result;
}

// Looks at the whole collection, hidden bands included, whereas FixedSides counts visible ones
// only.
bool TcxGridBands::HasFixedBands() const {
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->FixedKind() != fkNone) return true;
    return false;
}

int TcxGridBands::FixedSides() const { return (leftFixedCount_ > 0 ? 1 : 0) | (rightFixedCount_ > 0 ? 2 : 0); }

TcxGridBand* TcxGridBands::FindByID(int id) const {
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->ID() == id) return Items(i);
    return nullptr;
}

// --- Assign and storing ------------------------------------------------------------------

void TcxGridBands::Assign(platform::TPersistent* source) {
    // A null source fails the cast too and is reported as "nil".
    auto* other = dynamic_cast<TcxGridBands*>(source);
    if (!other)
        throw platform::EInvalidCast("Cannot assign " + (source ? source->ClassName() : std::string("nil")) +
                                     " to bands");
    if (view_) view_->BeginAssigningBands();
    // Ends the assigning state on every way out, including an exception from a band's Assign.
    struct End {
        TcxGridBandedTableView* view;
        ~End() {
            if (view) view->EndAssigningBands();
        }
    } end{view_};
    // Bands settle from the front, so the surplus gathers at the end. With IDs 0, 1, 2 here and 2,
    // 5 in the source, the order becomes 2, 0, 1, then 2, 5, 0, 1, and the last two are deleted.
    for (int i = 0; i < other->Count(); ++i) {
        TcxGridBand* from = other->Items(i);
        TcxGridBand* band = FindByID(from->ID());
        if (!band) {
            band = Add();
            band->SetID(from->ID());
        }
        band->SetIndex(i);
        band->Assign(from);
    }
    while (Count() > other->Count()) Delete(Count() - 1);
    // Copied last, because the adds and deletes above move the counter.
    nextID_ = other->nextID_;
}

void TcxGridBands::GetStoredChildren(std::vector<platform::TObject*>& children) {
    for (int i = 0; i < Count(); ++i) children.push_back(Items(i));
}

// The stored name is not used: the band gets its ID from Add, as any new band does. Another class
// name gives null and adds nothing.
platform::TObject* TcxGridBands::CreateChild(const std::string&, const std::string& className) {
    if (className != TcxGridBand::StaticClass().name) return nullptr;
    TcxGridBand* band = Add();
    if (view_) view_->InitStoredObject(band, band->GetStoredObjectName());
    return band;
}

// The collection check matters because Delete works by index, and a foreign band's index would hit
// an unrelated band here.
void TcxGridBands::DeleteChild(const std::string&, platform::TObject* child) {
    if (auto* band = dynamic_cast<TcxGridBand*>(child); band && band->Collection() == this) Delete(band->Index());
}

}  // namespace grid
