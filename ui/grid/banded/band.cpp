// A band: its options, position, styles, visibility, fixing, nesting and
// columns.
#include "ui/grid/banded/band.h"

#include <algorithm>

#include "platform/rtl/stringlist.h"
#include "ui/grid/banded/band_rows.h"
#include "ui/grid/banded/band_support.h"
#include "ui/grid/banded/banded_column.h"
#include "ui/grid/banded/banded_controller.h"
#include "ui/grid/banded/banded_options.h"
#include "ui/grid/banded/banded_table_view.h"
#include "ui/grid/banded/bands.h"
#include "ui/grid/core/class_cast.h"
#include "ui/grid/core/store_value.h"
#include "ui/grid/table/custom_table_styles.h"

namespace grid {

namespace {

// A band's width changes sizes only: the view keeps its styles stamp, so the
// cells that only move keep their editor layouts.
void BandWidthChanged(TcxGridBandedTableView* view) {
    // A view that is missing or being destroyed gets no layout work.
    if (!view || view->IsDestroying()) return;
    BandedViewLock lock(view);
    view->SizeChanged(false, false);
    view->Synchronize(true);
}

}  // namespace

// --- Shared helpers ----------------------------------------------------------------------

BandedViewLock::BandedViewLock(TcxCustomGridView* view) : view_(view) {
    // A null view is allowed and makes the lock do nothing; SetBandIndex relies on this while the
    // view is destroyed.
    if (view_) view_->LockUpdates();
}

BandedViewLock::~BandedViewLock() {
    if (view_) view_->UnlockUpdates();
}

VisibleItemsHold::VisibleItemsHold(TcxGridBandedTableView* view) : view_(view) {
    if (view_) view_->HoldVisibleItems();
}

VisibleItemsHold::~VisibleItemsHold() {
    if (view_) view_->ReleaseVisibleItems();
}

// Adds the band before its children and each subtree in full: A with children B and C, where B
// holds D, gives A, B, D, C. The list is appended to, not cleared.
void CollectBands(TcxGridBand* band, std::vector<TcxGridBand*>& list) {
    list.push_back(band);
    for (int i = 0; i < band->ChildBandCount(); ++i) CollectBands(band->ChildBands(i), list);
}

// Records the band and all bands below it, with their columns. The same band may be recorded
// twice, which costs a repeated refresh and nothing more.
void ColumnVisibilitySnapshot::Add(TcxGridBand* band) {
    std::vector<TcxGridBand*> below;
    CollectBands(band, below);
    for (TcxGridBand* each : below) {
        bands_.push_back(each);
        for (int i = 0; i < each->ColumnCount(); ++i) Add(each->Columns(i));
    }
}

void ColumnVisibilitySnapshot::Add(TcxGridBandedColumn* column) {
    // The first recording of a column wins, so the state before the change is kept when
    // overlapping bands are added.
    for (auto& [known, visible] : columns_)
        if (known == column) return;
    columns_.emplace_back(column, column->IsVisibleNow());
}

void ColumnVisibilitySnapshot::Check() {
    // With a null view the snapshot is inert, so callers can build it without a test of their own.
    if (!view_ || view_->IsDestroying()) return;
    // The subtrees are collected again because the nesting may have changed since Add.
    std::vector<TcxGridBand*> all;
    for (TcxGridBand* band : bands_) CollectBands(band, all);
    for (TcxGridBand* band : all)
        for (int i = 0; i < band->Rows()->Count(); ++i) band->Rows()->Items(i)->RefreshVisible();
    // A column may have moved to a band that was never recorded, so the rows of its present band
    // are refreshed as well.
    for (auto& [column, visible] : columns_)
        if (TcxGridBand* band = column->Position()->Band())
            for (int i = 0; i < band->Rows()->Count(); ++i) band->Rows()->Items(i)->RefreshVisible();
    // Rows come before the view's item list, and the comparison comes last, when both are up to
    // date.
    view_->RefreshBandedVisibleItems();
    BandedViewLock lock(view_);
    // Only real differences are reported. As the state is known to differ, !visible is the new
    // one: recorded true and now hidden reports false.
    for (auto& [column, visible] : columns_)
        if (column->IsVisibleNow() != visible) view_->BandedItemVisibilityChanged(column, !visible);
}

// --- Options -----------------------------------------------------------------------------

void TcxGridBandCustomOptions::Changed(int kind) { band_->Changed(kind); }

void TcxGridBandOptions::SetHoldOwnColumnsOnly(bool value) {
    if (Store(holdOwnColumnsOnly_, value)) Changed(vcRepaint);
}
void TcxGridBandOptions::SetMoving(bool value) {
    if (Store(moving_, value)) Changed(vcRepaint);
}
void TcxGridBandOptions::SetSizing(bool value) {
    if (Store(sizing_, value)) Changed(vcRepaint);
}

void TcxGridBandOptions::Assign(platform::TPersistent* source) {
    if (auto* other = dynamic_cast<TcxGridBandOptions*>(source)) {
        SetHoldOwnColumnsOnly(other->HoldOwnColumnsOnly());
        SetMoving(other->Moving());
        SetSizing(other->Sizing());
        return;
    }
    // Another kind of band options is accepted without copying anything; any other source goes to
    // the base Assign.
    if (!dynamic_cast<TcxGridBandCustomOptions*>(source)) TcxGridBandCustomOptions::Assign(source);
}

// --- Position ----------------------------------------------------------------------------

int TcxGridBandPosition::BandIndex() const {
    // The parent is named by its index in the collection; a root band gives -1.
    TcxGridBand* parent = Band()->ParentBand();
    return parent ? parent->Index() : -1;
}

// Counts among the roots for a root band, else among the parent's children, hidden ones included:
// the third child gives 2.
int TcxGridBandPosition::ColIndex() const {
    TcxGridBand* band = Band();
    if (band->IsRoot()) return band->RootIndex();
    TcxGridBand* parent = band->ParentBand();
    for (int i = 0; i < parent->ChildBandCount(); ++i)
        if (parent->ChildBands(i) == band) return i;
    return -1;
}

// A root's place follows from its Index in the collection, so it needs no storing of its own.
bool TcxGridBandPosition::IsColIndexStored() const { return !Band()->IsRoot(); }

// Like ColIndex but among visible siblings; a hidden band gives -1, which the callers use as a
// test.
int TcxGridBandPosition::VisibleColIndex() const {
    TcxGridBand* band = Band();
    if (band->IsRoot()) return band->VisibleRootIndex();
    TcxGridBand* parent = band->ParentBand();
    for (int i = 0; i < parent->VisibleChildBandCount(); ++i)
        if (parent->VisibleChildBands(i) == band) return i;
    return -1;
}

// Takes the present place as the pending one, the same fields that the setters fill while changes
// are held back.
void TcxGridBandPosition::SavePending() {
    pendingBandIndex_ = BandIndex();
    pendingColIndex_ = ColIndex();
}

void TcxGridBandPosition::Assign(platform::TPersistent* source) {
    if (auto* other = dynamic_cast<TcxGridBandPosition*>(source)) {
        // The parent goes first, since the column index counts within it.
        SetBandIndex(other->BandIndex());
        SetColIndex(other->ColIndex());
        return;
    }
    TcxGridBandCustomOptions::Assign(source);
}

namespace {

// Hands the band's children to its own parent at its own place.
// The band's place is read once: each child goes there in turn, from the
// last, so that they keep their order.
void HandChildrenUp(TcxGridBand* band) {
    BandedViewLock lock(band->GridView());
    const int bandIndex = band->Position()->BandIndex();
    const int colIndex = band->Position()->ColIndex();
    // With the band at place 2 and children X, Y, Z, Z goes to 2, then Y pushes it to 3, then X
    // pushes both on: X, Y, Z end at 2, 3, 4.
    for (int i = band->ChildBandCount() - 1; i >= 0; --i) {
        TcxGridBand* child = band->ChildBands(i);
        child->Position()->SetBandIndex(bandIndex);
        child->Position()->SetColIndex(colIndex);
    }
}

}  // namespace

// Moves the band under the band with that collection index, or to the root level for -1. The links
// are cut and made anew, the columns of a target that was a leaf move down, and the lists are
// rebuilt before the column visibility is compared.
void TcxGridBandPosition::SetBandIndex(int value) {
    TcxGridBand* band = Band();
    TcxGridBands* bands = band->Bands();
    TcxGridBandedTableView* view = band->GridView();
    if (!bands || !view) return;
    const bool viewDestroying = view->IsDestroying();
    const bool parentDestroying = band->ParentBand() && band->ParentBand()->IsDestroying();
    // A band or parent that is being destroyed cannot wait for a pending value to be applied, so
    // it passes straight on to the real change.
    if (!band->IsDestroying() && !parentDestroying) {
        const bool loading = view->IsLoading() && !band->IgnoreLoadingStatus();
        if (loading || view->IsUpdatingState() || view->IsAssigningBands()) {
            // While loading, the parent may not exist yet and the range test below would refuse
            // its index, so the value is only remembered. During a state update it is remembered
            // and applied as well.
            pendingBandIndex_ = value;
            if (loading || view->IsAssigningBands()) return;
        }
    }
    // Accepts -1 or the index of another band. With four bands, band 1 can take -1, 0, 2 or 3;
    // other values are ignored.
    if (value != -1 && (value < 0 || value >= bands->Count() || value == band->Index())) return;
    // Going below one's own descendant would close a circle of parents. The children move up
    // first: if A holds B and A is to go under B, B takes A's level and then receives A.
    if (value != -1 && bands->Items(value)->IsDescendantOf(band)) HandChildrenUp(band);
    // Tested after the children moved, because that step does not depend on the band's own parent
    // changing.
    if (value == BandIndex()) return;

    // The recording must precede the first change of links, or there would be no old visibility to
    // compare with.
    ColumnVisibilitySnapshot snapshot(viewDestroying ? nullptr : view);
    snapshot.Add(band);
    TcxGridBand* target = value >= 0 ? bands->Items(value) : nullptr;
    // The target's columns may move down to another band, so their visibility is at stake too.
    if (target) snapshot.Add(target);
    {
        BandedViewLock lock(viewDestroying ? nullptr : view);
        // Declared after the lock and therefore destroyed before it: the check and the notice run
        // while updates are still locked, after RefreshLists, and also when a step throws.
        struct Finally {
            ColumnVisibilitySnapshot& snapshot;
            TcxGridBand* band;
            ~Finally() {
                snapshot.Check();
                band->Changed(vcRepaint);
            }
        } finally{snapshot, band};
        // Kept now, because unlinking clears the band's parent.
        TcxGridBand* oldParent = band->ParentBand();
        band->UnlinkFromParent();
        // A parent that has just lost its last child becomes a leaf, which the root and leaf lists
        // must show.
        if (oldParent && oldParent->IsLeaf()) bands->RefreshRootAndLeafLists();
        if (target) {
            // Must be read before linking, since the new child ends the target's time as a leaf.
            const bool wasLeaf = target->IsLeaf();
            struct Moved {
                TcxGridBandedColumn* column;
                int row, col;
            };
            // The places are copied before any column moves, because moving columns alters the
            // rows being read.
            std::vector<Moved> moved;
            if (wasLeaf)
                for (int r = 0; r < target->Rows()->Count(); ++r)
                    for (int c = 0; c < target->Rows()->Items(r)->Count(); ++c)
                        moved.push_back({target->Rows()->Items(r)->Items(c), r, c});
            band->LinkToParent(target);
            if (wasLeaf) {
                bands->RefreshRootAndLeafLists();
                // The target can no longer hold the columns itself, so they go to the first leaf
                // at or below the moved band.
                TcxGridBand* leaf = band;
                while (!leaf->IsLeaf()) leaf = leaf->ChildBands(0);
                // All columns leave before the first is added, and they are added in row and
                // column order, so lower places are filled before higher ones.
                for (const Moved& m : moved) target->RemoveColumn(m.column);
                for (const Moved& m : moved) leaf->AddColumn(m.column, m.row, m.col);
            }
            // The whole moved subtree takes the target's fixed kind; a band moved to the root
            // level keeps its own.
            band->ApplyFixedKind(target->FixedKind());
        }
        if (!viewDestroying) bands->RefreshLists();
    }
}

void TcxGridBandPosition::SetColIndex(int value) {
    TcxGridBand* band = Band();
    TcxGridBands* bands = band->Bands();
    TcxGridBandedTableView* view = band->GridView();
    if (!bands || !view) return;
    // Unlike SetBandIndex, a state update only stores the value here and does not apply it.
    if (band->IsLoading() || view->IsUpdatingState() || view->IsAssigningBands()) {
        pendingColIndex_ = value;
        return;
    }
    if (value == ColIndex()) return;
    if (TcxGridBand* parent = band->ParentBand()) {
        // Out-of-range places go to the nearest end: with three children, 9 becomes 2 and -4
        // becomes 0.
        parent->MoveChild(band, std::clamp(value, 0, parent->ChildBandCount() - 1));
        if (band->ActuallyVisible()) bands->RefreshVisibleLists();
        band->Changed(vcSize);
        return;
    }
    value = std::clamp(value, 0, bands->RootCount() - 1);
    // A root's place is turned into a collection index, since nested bands lie between the roots.
    // If bands 0 and 2 are roots and 1 is nested, root place 1 means Index 2.
    if (value != band->RootIndex() && !view->IsDestroying()) band->SetIndex(bands->Root(value)->Index());
}

// --- Styles ------------------------------------------------------------------------------

TcxGridBandStyles::TcxGridBandStyles(TcxGridBand* band) : Derive(band), band_(band) {}

TcxCustomGridView* TcxGridBandStyles::GridView() const { return band_->GridView(); }

// The event stands in for a style and may bring another font: the header is
// laid out anew, as when a style is assigned.
void TcxGridBandStyles::SetOnGetHeaderStyle(const TcxGridBandGetHeaderStyle& handler) {
    if (StoreStyleEvent(onGetHeaderStyle_, handler)) band_->Changed(vcSize);
}

void TcxGridBandStyles::GetHeaderParams(foundation::TcxStyleParams& params) {
    // Stays null unless the event supplies a style, so the resolving step can tell whether there
    // is one.
    foundation::TcxStyle* style = nullptr;
    if (onGetHeaderStyle_) onGetHeaderStyle_(band_->GridView(), band_, style);
    ResolveViewParams(bsHeader, nullptr, style, params);
}

void TcxGridBandStyles::GetContentParams(TcxCustomGridRecord* record, TcxCustomGridTableItem* column,
                                         foundation::TcxStyleParams& params) {
    // The position lives on the stack and is valid only for this call, so it must not be kept by
    // the resolver.
    TcxGridDataCellPos pos(record, column);
    ResolveViewParams(bsContent, &pos, nullptr, params);
}

void TcxGridBandStyles::DefaultViewParamsHook(int index, platform::TObject* data, foundation::TcxStyleParams& params) {
    TcxGridBandedTableView* view = band_->GridView();
    auto* viewStyles = view ? view->Styles() : nullptr;
    // A band outside a view has no view styles to ask and uses the base defaults.
    if (!viewStyles) {
        TcxCustomGridStyles::DefaultViewParamsHook(index, data, params);
        return;
    }
    switch (index) {
        case bsBackground:
            viewStyles->ResolveViewParams(TcxGridBandedTableViewStyles::vsBandBackground, nullptr, nullptr, params);
            break;
        case bsContent: {
            // The data may be something other than a cell position. The record is then taken from
            // the data itself and no item is passed.
            auto* pos = ClassCast<TcxGridDataCellPos>(data);
            viewStyles->GetContentParams(pos ? pos->GridRecord : RecordOfStyleData(data), pos ? pos->Item : nullptr,
                                         params);
            break;
        }
        case bsHeader: viewStyles->GetBandHeaderParams(band_, params); break;
        default: TcxCustomGridStyles::DefaultViewParamsHook(index, data, params); break;
    }
}

void TcxGridBandStyles::Assign(platform::TPersistent* source) {
    TcxCustomGridStyles::Assign(source);
    if (auto* other = dynamic_cast<TcxGridBandStyles*>(source)) {
        SetBackground(other->Background());
        SetContent(other->Content());
        SetHeader(other->Header());
        onGetHeaderStyle_ = other->onGetHeaderStyle_;
    }
}

// --- Band --------------------------------------------------------------------------------

// The band joins its collection only once it is whole: the collection's
// band-added step reads it.
TcxGridBand::TcxGridBand(platform::TCollection* collection)
    : Derive(nullptr),
      options_(std::make_unique<TcxGridBandOptions>(this)),
      position_(std::make_unique<TcxGridBandPosition>(this)),
      rows_(std::make_unique<TcxGridBandRows>(this)),
      styles_(std::make_unique<TcxGridBandStyles>(this)) {
    if (collection) SetCollection(collection);
}

// While the view or the collection is destroyed the band goes without
// re-linking or notices: its parent and the view may be gone already.
TcxGridBand::~TcxGridBand() {
    // Both are read at the start, because leaving the collection below cuts the way to them.
    TcxGridBands* bands = Bands();
    TcxGridBandedTableView* view = GridView();
    const bool quiet = !bands || bands->IsDestroying() || !view || view->IsDestroying();
    // Set before the moves below, so that SetBandIndex does not treat them as pending.
    destroying_ = true;
    if (!quiet) {
        try {
            BandedViewLock lock(view);
            // Children move up while the band still has its place, then the columns leave, and the
            // band itself goes last.
            HandChildrenUp(this);
            // Runs from the end because a column that leaves shortens the list.
            for (int i = ColumnCount() - 1; i >= 0; --i) Columns(i)->Position()->SetBandIndex(-1);
            position_->SetBandIndex(-1);
        } catch (...) {
            // A destructor cannot report it; the links below are cut anyway.
        }
    }
    // Needed in the quiet case, where nothing was moved: children and columns that live on must
    // not point to this band. Here only links are cleared, without notices.
    for (TcxGridBand* child : childBands_) child->parent_ = nullptr;
    for (TcxGridBandedColumn* column : columns_) column->Position()->SetBandLink(nullptr);
    columns_.clear();
    // A parent destroyed earlier has cleared this link in its children, so a link still set leads
    // to a living parent.
    if (parent_) UnlinkFromParent();
    rows_.reset();
    SetCollection(nullptr);
    // Told after the band has left the collection, through the pointer saved at the start.
    if (bands && !bands->IsDestroying()) bands->BandRemoved(this);
}

TcxGridBands* TcxGridBand::Bands() const { return static_cast<TcxGridBands*>(Collection()); }

// Null for a band without a collection, which is why callers test the result.
TcxGridBandedTableView* TcxGridBand::GridView() const {
    TcxGridBands* bands = Bands();
    return bands ? bands->GridView() : nullptr;
}

std::string TcxGridBand::DisplayName() const { return caption_.empty() ? "<Empty caption>" : caption_; }

// ignoreLoading_ lets a single band count as loaded while its view is still loading, so its
// setters act at once.
bool TcxGridBand::IsLoading() const {
    TcxGridBandedTableView* view = GridView();
    return view && view->IsLoading() && !ignoreLoading_;
}

void TcxGridBand::Changed(int kind) {
    TcxGridBandedTableView* view = GridView();
    if (view && !view->IsDestroying()) view->Changed(kind);
}

void TcxGridBand::SetIndex(int value) {
    // The base call decides where the band really lands, so the index is compared before and after
    // instead of with value.
    const int before = Index();
    platform::TCollectionItem::SetIndex(value);
    if (Index() == before) return;
    TcxGridBands* bands = Bands();
    if (!bands) return;
    // Root and leaf places follow the collection order. The visible lists need the refresh only
    // when this band shows.
    bands->RefreshRootAndLeafLists();
    if (ActuallyVisible()) bands->RefreshVisibleLists();
    Changed(vcRepaint);
}

void TcxGridBand::SetCaption(const std::string& value) {
    if (caption_ == value) return;
    caption_ = value;
    Changed(vcLayout);
    if (TcxGridBandedTableView* view = GridView(); view && !view->IsDestroying()) view->CustomizationListsChanged();
}

void TcxGridBand::SetHeaderAlignmentHorz(platform::TAlignment value) {
    if (Store(headerAlignmentHorz_, value)) Changed(vcLayout);
}

void TcxGridBand::SetHeaderAlignmentVert(foundation::TcxAlignmentVert value) {
    if (Store(headerAlignmentVert_, value)) Changed(vcLayout);
}

void TcxGridBand::SetTag(int value) {
    if (Store(tag_, value)) Changed(vcRepaint);
}

void TcxGridBand::SetWidth(int value) {
    // Negative widths become 0, which stands for no width of its own, as WidthOwnerBand reads it.
    if (Store(width_, std::max(value, 0))) BandWidthChanged(GridView());
}

void TcxGridBand::SetVisibleForCustomization(bool value) {
    if (Store(visibleForCustomization_, value)) VisibleForCustomizationChanged();
}

void TcxGridBand::VisibleForCustomizationChanged() {
    if (TcxGridBandedTableView* view = GridView()) view->CustomizationListsChanged();
    Changed(vcRepaint);
}

void TcxGridBand::SetVisible(bool value) {
    if (visible_ == value) return;
    TcxGridBandedTableView* view = GridView();
    // The column states are recorded before the flag changes, and compared inside the same lock
    // once the lists are rebuilt.
    ColumnVisibilitySnapshot snapshot(view);
    snapshot.Add(this);
    {
        BandedViewLock lock(view);
        visible_ = value;
        // The parent's own list of visible children goes first, then the lists of the collection.
        if (parent_) parent_->RefreshVisibleChildren();
        if (TcxGridBands* bands = Bands()) bands->RefreshVisibleLists();
        snapshot.Check();
    }
    if (view) view->CustomizationListsChanged();
    Changed(vcRepaint);
}

// Sets the whole subtree without notices, which keeps nested bands on the fixed kind of their
// parent; callers refresh afterwards.
void TcxGridBand::ApplyFixedKind(TcxGridBandFixedKind value) {
    fixedKind_ = value;
    for (TcxGridBand* child : childBands_) child->ApplyFixedKind(value);
}

void TcxGridBand::SetFixedKind(TcxGridBandFixedKind value) {
    if (fixedKind_ == value) return;
    TcxGridBandedTableView* view = GridView();
    {
        BandedViewLock lock(view);
        ApplyFixedKind(value);
        if (TcxGridBands* bands = Bands()) bands->RefreshVisibleLists();
        // A nested band must share its parent's kind. One that now differs leaves for the root
        // level, where it keeps the new kind.
        if (parent_ && parent_->FixedKind() != fixedKind_) position_->SetBandIndex(-1);
    }
    Changed(vcRepaint);
}

// One hidden ancestor is enough to hide the band, whatever its own flag says.
bool TcxGridBand::ActuallyVisible() const { return visible_ && (!parent_ || parent_->ActuallyVisible()); }

// Counts the ancestors: a root gives 0, its child 1.
int TcxGridBand::NestingLevel() const {
    int level = 0;
    for (TcxGridBand* band = parent_; band; band = band->parent_) ++level;
    return level;
}

// A leaf's items are its columns, any other band's are its child bands; the index counts in
// whichever applies.
platform::TObject* TcxGridBand::Items(int index) const {
    if (IsLeaf()) return Columns(index);
    return ChildBands(index);
}

TcxGridBand* TcxGridBand::FirstLeaf() {
    // Follows visible children only, so it can stop at a band whose children are all hidden.
    TcxGridBand* band = this;
    while (band->HasVisibleChildren()) band = band->VisibleChildBands(0);
    return band;
}

bool TcxGridBand::IsEmpty() const { return !HasVisibleChildren() && rows_->VisibleCount() == 0; }

// With sizing disabled the width itself is the minimum, so 150 stays 150. Otherwise an empty band
// keeps 20 and a filled one reports 0.
int TcxGridBand::MinWidth() const {
    if (SizingDisabled()) return width_;
    return IsEmpty() ? 20 : 0;
}

TcxGridBand* TcxGridBand::WidthOwnerBand() const {
    // The nearest ancestor with a width of its own; null when all of them are at 0.
    for (TcxGridBand* band = parent_; band; band = band->parent_)
        if (band->Width() != 0) return band;
    return nullptr;
}

int TcxGridBand::RootIndex() const { return Bands() ? Bands()->IndexOfRoot(this) : -1; }
int TcxGridBand::VisibleIndex() const { return Bands() ? Bands()->IndexOfVisible(this) : -1; }
int TcxGridBand::VisibleLeafIndex() const { return Bands() ? Bands()->IndexOfVisibleLeaf(this) : -1; }
int TcxGridBand::VisibleRootIndex() const { return Bands() ? Bands()->IndexOfVisibleRoot(this) : -1; }

bool TcxGridBand::IsLastVisibleLeaf() const {
    const int index = VisibleLeafIndex();
    // A hidden or nested non-leaf band has index -1 and fails the first test, which also covers a
    // missing collection.
    return index >= 0 && index == Bands()->VisibleLeafCount() - 1;
}

bool TcxGridBand::IsLastVisibleChild() const {
    const int index = position_->VisibleColIndex();
    if (index < 0) return false;
    // A root with an index of 0 or more was found through its collection, so Bands() is not null
    // here.
    const int count = parent_ ? parent_->VisibleChildBandCount() : Bands()->VisibleRootCount();
    return index == count - 1;
}

bool TcxGridBand::IsFirstVisibleLeafWithRows() const {
    return Bands() && Bands()->FirstVisibleLeafWithRows() == this;
}

bool TcxGridBand::IsLastVisibleLeafWithRows() const { return Bands() && Bands()->LastVisibleLeafWithRows() == this; }

// The band must be the last visible one at its own level and so must each ancestor at its level.
bool TcxGridBand::IsAtRightEnd() const {
    if (!IsLastVisibleChild()) return false;
    return !parent_ || parent_->IsAtRightEnd();
}

bool TcxGridBand::IsDescendantOf(const TcxGridBand* band) const {
    // Starts at the parent, so a band is not its own descendant.
    for (TcxGridBand* each = parent_; each; each = each->parent_)
        if (each == band) return true;
    return false;
}

// Looks at the children's own flags, not at whether this band shows; ActuallyVisible adds the
// ancestors.
void TcxGridBand::RefreshVisibleChildren() {
    visibleChildBands_.clear();
    for (TcxGridBand* child : childBands_)
        if (child->Visible()) visibleChildBands_.push_back(child);
}

// The band must have no parent at this point. It joins at the end, and SetColIndex then gives it
// another place.
void TcxGridBand::LinkToParent(TcxGridBand* parent) {
    parent_ = parent;
    parent->childBands_.push_back(this);
    parent->RefreshVisibleChildren();
}

void TcxGridBand::UnlinkFromParent() {
    if (!parent_) return;
    TcxGridBand* parent = parent_;
    parent_ = nullptr;
    std::erase(parent->childBands_, this);
    // Rebuilt at once, so the parent's visible list does not keep a pointer to the departed child.
    parent->RefreshVisibleChildren();
}

void TcxGridBand::MoveChild(TcxGridBand* child, int index) {
    auto found = std::find(childBands_.begin(), childBands_.end(), child);
    if (found == childBands_.end()) return;
    childBands_.erase(found);
    // Clamped after the removal, so the index means the final place: with four children, three
    // remain and 3 appends at the end.
    index = std::clamp(index, 0, ChildBandCount());
    childBands_.insert(childBands_.begin() + index, child);
    RefreshVisibleChildren();
}

// --- Columns -----------------------------------------------------------------------------

void TcxGridBand::AttachColumn(TcxGridBandedColumn* column) {
    // The list entry and the column's back link are set together; DetachColumn undoes both.
    columns_.push_back(column);
    column->Position()->SetBandLink(this);
}

void TcxGridBand::DetachColumn(TcxGridBandedColumn* column) {
    std::erase(columns_, column);
    column->Position()->SetBandLink(nullptr);
    // A column without a band has no visible place, so the old value must not remain.
    column->Position()->SetVisibleColIndex(-1);
}

void TcxGridBand::AddColumn(TcxGridBandedColumn* column, int rowIndex, int colIndex) {
    // The link is made before the column gets its row, and RemoveColumn goes the opposite way: out
    // of the row first, then the link.
    AttachColumn(column);
    rows_->MoveColumn(column, rowIndex, colIndex);
}

void TcxGridBand::RemoveColumn(TcxGridBandedColumn* column) {
    rows_->MoveColumn(column, -1, -1);
    DetachColumn(column);
}

// --- Questions and user actions ----------------------------------------------------------

bool TcxGridBand::CanHide() const {
    TcxGridBands* bands = Bands();
    // The last visible root cannot be hidden, so the view keeps at least one; nested bands are not
    // held back.
    return !(IsRoot() && bands && bands->VisibleRootCount() <= 1);
}

bool TcxGridBand::CanMove() const {
    TcxGridBandedTableView* view = GridView();
    if (!view) return false;
    // At design time the band can move whatever the options say; otherwise the view and the band
    // must both allow it.
    if (view->InDesignMode()) return true;
    return view->OptionsCustomize()->BandMoving() && options_->Moving();
}

bool TcxGridBand::CanSize() const {
    TcxGridBandedTableView* view = GridView();
    return !SizingDisabled() && view && view->OptionsCustomize()->BandSizing();
}

// While ForceWidth is at work, the forced band and its visible siblings before it keep their
// widths. With siblings 0 to 3 and band 1 forced, 0 and 1 are locked while 2 and 3 are not. If the
// forced band is the last visible one, the forcing locks none.
bool TcxGridBand::IsWidthLocked() const {
    if (SizingDisabled()) return true;
    TcxGridBandedTableView* view = GridView();
    TcxGridBandedTableController* controller = view && !view->IsDestroying() ? view->BandedController() : nullptr;
    TcxGridBand* forced = controller ? controller->ForceSizedBand() : nullptr;
    if (!forced || forced->IsLastVisibleChild()) return false;
    if (forced == this) return true;
    return forced->parent_ == parent_ && position_->VisibleColIndex() >= 0 &&
           position_->VisibleColIndex() < forced->Position()->VisibleColIndex();
}

void TcxGridBand::ForceWidth(int value) {
    TcxGridBandedTableView* view = GridView();
    TcxGridBandedTableController* controller = view ? view->BandedController() : nullptr;
    if (controller) controller->SetForceSizedBand(this);
    // Its destructor ends the forcing after the layout at the end of the method, also when that
    // layout throws.
    struct Clear {
        TcxGridBandedTableController* controller;
        ~Clear() {
            if (controller) controller->SetForceSizedBand(nullptr);
        }
    } clear{controller};
    // One layout, made while the controller knows which band is forced.
    Store(width_, std::max(value, 0));
    // Called without asking whether the width changed, so forcing the present width still makes a
    // layout.
    BandWidthChanged(GridView());
}

void TcxGridBand::DoHeaderClick() {
    if (OnHeaderClick) OnHeaderClick(this);
}

void TcxGridBand::FitToContent(bool checkSizing, bool fireEvents) {
    // A band that may not be sized stops here together with everything below it.
    if (checkSizing && !CanSize()) return;
    // The band drops its own width, then the fitting goes down through the visible children to the
    // rows of the lowest bands.
    SetWidth(0);
    if (HasVisibleChildren())
        for (int i = 0; i < VisibleChildBandCount(); ++i) VisibleChildBands(i)->FitToContent(checkSizing, fireEvents);
    else
        rows_->FitToContent(checkSizing, fireEvents);
}

// --- Stored properties -------------------------------------------------------------------

std::string TcxGridBand::GetStoredObjectName() { return "Band" + std::to_string(id_); }

bool TcxGridBand::GetStoredObjectProperties(platform::TStrings* names) {
    for (const char* name : {"Width", "Visible", "Index", "BandIndex", "ColIndex"}) names->Add(name);
    // The event can add names of its own; their values go through the matching get and set events.
    if (OnGetStoredProperties) OnGetStoredProperties(this, names);
    return true;
}

void TcxGridBand::GetStoredPropertyValue(const std::string& name, platform::Variant& value) {
    if (name == "Width")
        value = platform::Variant(width_);
    else if (name == "Visible")
        value = platform::Variant(visible_);
    else if (name == "Index")
        value = platform::Variant(Index());
    else if (name == "BandIndex")
        value = platform::Variant(position_->BandIndex());
    else if (name == "ColIndex")
        value = platform::Variant(position_->ColIndex());
    else if (OnGetStoredPropertyValue)
        OnGetStoredPropertyValue(this, name, value);
}

// Width, visibility and index take effect at once. The parent and the place within it are only
// kept as pending, since they refer to other bands whose own order may not be restored yet.
void TcxGridBand::SetStoredPropertyValue(const std::string& name, const platform::Variant& value) {
    if (name == "Width")
        SetWidth(value.ToInteger());
    else if (name == "Visible")
        SetVisible(value.ToBoolean());
    else if (name == "Index")
        SetIndex(value.ToInteger());
    else if (name == "BandIndex")
        position_->SetPendingBandIndex(value.ToInteger());
    else if (name == "ColIndex")
        position_->SetPendingColIndex(value.ToInteger());
    else if (OnSetStoredPropertyValue)
        OnSetStoredPropertyValue(this, name, value);
}

// --- Assign ------------------------------------------------------------------------------

void TcxGridBand::Assign(platform::TPersistent* source) {
    auto* other = dynamic_cast<TcxGridBand*>(source);
    if (!other) {
        TcxInterfacedCollectionItem::Assign(source);
        return;
    }
    SetHeaderAlignmentHorz(other->HeaderAlignmentHorz());
    SetHeaderAlignmentVert(other->HeaderAlignmentVert());
    SetCaption(other->Caption());
    // Has to precede the position: a nested band whose kind comes to differ from its parent's is
    // moved to the root level, which would undo a position set earlier.
    SetFixedKind(other->FixedKind());
    options_->Assign(other->Options());
    position_->Assign(other->Position());
    styles_->Assign(other->Styles());
    SetTag(other->Tag());
    SetVisible(other->Visible());
    SetVisibleForCustomization(other->VisibleForCustomization());
    SetWidth(other->Width());
    // The events are plain copies and cause no notice.
    OnHeaderClick = other->OnHeaderClick;
    OnGetStoredProperties = other->OnGetStoredProperties;
    OnGetStoredPropertyValue = other->OnGetStoredPropertyValue;
    OnSetStoredPropertyValue = other->OnSetStoredPropertyValue;
}

}  // namespace grid
