// The banded table view.
#include "ui/grid/banded/banded_table_view.h"

#include <algorithm>
#include <tuple>
#include <utility>

#include "platform/rtl/stringlist.h"
#include "ui/grid/banded/band_rows.h"
#include "ui/grid/banded/band_support.h"
#include "ui/grid/banded/banded_column.h"
#include "ui/grid/banded/banded_controller.h"
#include "ui/grid/banded/banded_options.h"
#include "ui/grid/banded/banded_painters.h"
#include "ui/grid/banded/banded_view_info.h"
#include "ui/grid/banded/bands.h"
#include "ui/grid/banded/bands_customization.h"
#include "ui/grid/core/view_registry.h"
#include "ui/grid/view/grid_controller.h"

namespace grid {

TcxGridBandedTableView::TcxGridBandedTableView(platform::TComponent* owner) : Derive(owner) {}

// Defaulted here, where bands.h is included, because destroying bands_ needs the complete
// TcxGridBands type.
TcxGridBandedTableView::~TcxGridBandedTableView() = default;

void TcxGridBandedTableView::BeforeDestruction() { TcxGridTableView::BeforeDestruction(); }

// A view dropped on a form in design mode starts with one band; one made
// in code starts without.
void TcxGridBandedTableView::CreateOptions() {
    // The table's options are created before the bands; DestroyOptions runs the other way round.
    TcxGridTableView::CreateOptions();
    bands_ = std::make_unique<TcxGridBands>(this);
    // The owner may be null for a view made in code, so it is tested before its state is read.
    if (Owner() && Owner()->HasState(platform::csDesigning)) bands_->Add();
}

void TcxGridBandedTableView::DestroyOptions() {
    // The bands go while the table's options still exist. From here on bands_ is null, which is
    // why AddItem, LineCount and the assigning steps test it.
    bands_.reset();
    TcxGridTableView::DestroyOptions();
}

// Copies the contents into the view's own collection; the caller keeps `value`.
void TcxGridBandedTableView::SetBands(TcxGridBands* value) { bands_->Assign(value); }

// --- Columns -----------------------------------------------------------------------------

TcxCustomGridTableItem* TcxGridBandedTableView::CreateItem() { return new TcxGridBandedColumn(Owner()); }

// The cast holds because CreateItem makes banded columns. AddItem picks the band.
TcxGridBandedColumn* TcxGridBandedTableView::AddBandedColumn() {
    return static_cast<TcxGridBandedColumn*>(AddColumn());
}

// Does not go through AddColumn, because the value type and the band must be known before the
// column joins the view. joiningBand_ carries the index into AddItem, which takes it and clears
// it.
TcxGridBandedColumn* TcxGridBandedTableView::AddBandedColumn(int bandIndex, data::TcxValueTypeClass valueType) {
    auto* column = static_cast<TcxGridBandedColumn*>(CreateItem());
    column->SetJoiningValueType(valueType);
    // The banded AddItem takes the band before anything else.
    joiningBand_ = bandIndex;
    AddItem(column);
    return column;
}

TcxGridBandedColumn* TcxGridBandedTableView::BandedColumnAt(int index) const {
    return static_cast<TcxGridBandedColumn*>(ColumnAt(index));
}

TcxGridBandedColumn* TcxGridBandedTableView::VisibleBandedColumn(int index) const {
    return static_cast<TcxGridBandedColumn*>(VisibleColumnAt(index));
}

// A new column lands in the first visible leaf band, or in the band it
// was added for.
void TcxGridBandedTableView::AddItem(TcxCustomGridTableItem* item) {
    // Taken and cleared before anything else, so that an early return or an exception below cannot
    // leave the band behind for the next column.
    const std::optional<int> joining = std::exchange(joiningBand_, std::nullopt);
    TcxGridTableView::AddItem(item);
    auto* column = dynamic_cast<TcxGridBandedColumn*>(item);
    // A column that already has a band keeps it, and while loading none is chosen: Loaded puts the
    // columns in their places afterwards.
    if (!column || !bands_ || IsLoading() || column->Position()->Band()) return;
    // The optional is tested, not the number, so band 0 counts as a request. Without a request and
    // without a visible leaf band the column stays outside all bands.
    if (joining)
        column->Position()->SetBandIndex(*joining);
    else if (bands_->VisibleLeafCount() > 0)
        column->Position()->SetBandIndex(bands_->VisibleLeaf(0)->Index());
}

// A leaving column leaves its band first; while the view is destroyed
// nobody is told.
void TcxGridBandedTableView::RemoveItem(TcxCustomGridTableItem* item) {
    // A column shown during a hold is still listed for ReleaseVisibleItems, which would otherwise
    // use the pointer after the column has gone. Erasing from the set first spares the search
    // through the list for columns that were not held.
    if (owedItems_.erase(item)) std::erase(shownWhileHeld_, item);
    if (auto* column = dynamic_cast<TcxGridBandedColumn*>(item); column && column->Position()->Band()) {
        // During destruction the column is taken straight out of the band's list. Otherwise it
        // goes through its position, where -1 means no band, so that the usual notices follow.
        if (IsDestroying()) {
            TcxGridBand* band = column->Position()->Band();
            band->RemoveColumn(column);
        } else
            column->Position()->SetBandIndex(-1);
    }
    TcxGridTableView::RemoveItem(item);
}

// During a hold this just notes that a refresh is owed; ReleaseVisibleItems makes up for it, once
// for however many calls came in between.
void TcxGridBandedTableView::RefreshBandedVisibleItems() {
    if (IsDestroying()) return;
    if (visibleItemsHeld_ > 0) {
        visibleItemsOwed_ = true;
        return;
    }
    RefreshVisibleItems();
}

// Ends one hold. Holds nest: with two in force the first release lowers the count to 1 and
// returns, and the second reaches 0 and refreshes if something is owed. Each release must match an
// earlier hold, or the count goes below zero.
void TcxGridBandedTableView::ReleaseVisibleItems() {
    if (--visibleItemsHeld_ > 0 || !visibleItemsOwed_) return;
    // Cleared before the refresh, so that a debt arising during it is not wiped out.
    visibleItemsOwed_ = false;
    RefreshBandedVisibleItems();
    std::vector<TcxCustomGridTableItem*> shown;
    // Moved into a local list because setting the focus can show further columns, and the loop
    // must not run over a list that is changing.
    shown.swap(shownWhileHeld_);
    owedItems_.clear();
    // Gives the focus to the first focusable column in the order they appeared, and leaves an
    // existing focus alone. FocusedItem() is asked again each time round, so once a column has
    // taken the focus the rest are passed over.
    for (TcxCustomGridTableItem* item : shown)
        if (!FocusedItem() && item->IsFocusable()) SetFocusedItem(item);
}

// Ordering the visible items after each column that comes into view would
// make a view built column by column quadratic.
void TcxGridBandedTableView::ItemVisibilityChanged(TcxCustomGridTableItem* item, bool value) {
    // Hiding is handled at once even during a hold; the delay is for columns coming into view.
    if (!value || visibleItemsHeld_ == 0 || IsDestroying()) {
        TcxGridTableView::ItemVisibilityChanged(item, value);
        return;
    }
    visibleItemsOwed_ = true;
    // The set answers quickly whether a column is already waiting, while the vector keeps the
    // order of appearance. A column shown, hidden and shown again within one hold is listed and
    // announced once.
    if (!owedItems_.insert(item).second) return;
    shownWhileHeld_.push_back(item);
    item->Changed(vcSize);
}

// Left-fixed bands first, then scrolling, then right-fixed; within a fixing
// by band, row, place in the row, and the order before.
// Each column's place is looked up once: a matrix adds its columns one by
// one, and every addition orders them all again.
void TcxGridBandedTableView::OrderVisibleItems(std::vector<TcxCustomGridTableItem*>& list) {
    // Turns the fixing into the leading part of the key: left 0, scrolling 1, right 2. A column in
    // left-fixed band 2, row 0, place 1 gets {0, 2, 0, 1, ...} and so precedes one in scrolling
    // band 0, whose key starts {1, 0, ...}.
    auto fixing = [](TcxGridBandFixedKind kind) { return kind == fkLeft ? 0 : kind == fkNone ? 1 : 2; };
    using Key = std::tuple<int, int, int, int, int>;
    std::vector<std::pair<Key, TcxCustomGridTableItem*>> keyed;
    keyed.reserve(list.size());
    for (TcxCustomGridTableItem* item : list) {
        auto* column = static_cast<TcxGridBandedColumn*>(item);
        TcxGridBandedColumnPosition* p = column->Position();
        // Every item passed in must be in a band, as Band() is used without a test. The old
        // visible index comes last and decides between columns whose places are equal.
        keyed.emplace_back(Key{fixing(p->Band()->FixedKind()), p->VisibleBandIndex(), p->VisibleRowIndex(),
                               p->VisibleColIndex(), column->VisibleIndex()},
                           item);
    }
    // Columns added one by one mostly keep the order they came in.
    auto before = [](const auto& a, const auto& b) { return a.first < b.first; };
    // One linear pass settles the common case and leaves the list untouched.
    if (std::is_sorted(keyed.begin(), keyed.end(), before)) return;
    // Stable, so columns with fully equal keys keep the order they had in the list.
    std::stable_sort(keyed.begin(), keyed.end(), before);
    for (std::size_t i = 0; i < keyed.size(); ++i) list[i] = keyed[i].second;
}

// The first visible row of each visible leaf band, band after band.
void TcxGridBandedTableView::GetVisibleItemsList(std::vector<TcxCustomGridTableItem*>& list) {
    // Replaces what the list held. This is one row per band, not all visible columns: if band A
    // shows rows [a, b] and [c] and band B shows [d], the result is a, b, d.
    list.clear();
    for (int i = 0; i < bands_->VisibleLeafCount(); ++i) {
        // Null for a band without a visible row; the loop condition tests it, so such a band adds
        // nothing.
        TcxGridBandRow* row = bands_->VisibleLeaf(i)->Rows()->FirstVisible();
        for (int c = 0; row && c < row->VisibleCount(); ++c) list.push_back(row->VisibleItems(c));
    }
}

// 0 before the bands are created and after they are gone.
int TcxGridBandedTableView::LineCount() const { return bands_ ? bands_->LineCount() : 0; }

// Refreshes the customization form if one exists and does not create one. While loading or being
// destroyed the bands and columns are in flux, so nothing is done.
void TcxGridBandedTableView::CustomizationListsChanged() {
    if (IsDestroying() || IsLoading()) return;
    if (TcxCustomGridController* controller = Controller(); controller && controller->CustomizationForm())
        controller->RefreshCustomizationForm();
}

// --- Pending positions -------------------------------------------------------------------

void TcxGridBandedTableView::SaveBandPositions() {
    // Records where each band stands as its pending place. ApplyBandPositions moves bands to their
    // pending places, so one whose pending place is not changed in between returns to where it
    // was.
    for (int i = 0; i < bands_->Count(); ++i) bands_->Items(i)->Position()->SavePending();
}

void TcxGridBandedTableView::SaveColumnPositions(bool bandIndexesOnly) {
    for (int i = 0; i < ColumnTotal(); ++i) BandedColumnAt(i)->Position()->SavePending(bandIndexesOnly);
}

// Moves the bands to their pending places, sorted by parent band and then by place. Ascending
// order matters because each move shifts the siblings behind it: pending places 2, 0, 1 under one
// parent are applied as 0, 1, 2, so each lands behind those already settled.
void TcxGridBandedTableView::ApplyBandPositions() {
    BandedViewLock lock(this);
    // A separate list of pointers, since the moves below may disturb the collection while it is
    // walked.
    std::vector<TcxGridBand*> order;
    for (int i = 0; i < bands_->Count(); ++i) order.push_back(bands_->Items(i));
    std::stable_sort(order.begin(), order.end(), [](TcxGridBand* a, TcxGridBand* b) {
        return std::make_pair(a->Position()->PendingBandIndex(), a->Position()->PendingColIndex()) <
               std::make_pair(b->Position()->PendingBandIndex(), b->Position()->PendingColIndex());
    });
    for (TcxGridBand* band : order) {
        // In force for this band's moves alone. Restore switches it off at the end of each round,
        // also when a setter throws.
        band->SetIgnoreLoadingStatus(true);
        struct Restore {
            TcxGridBand* band;
            ~Restore() { band->SetIgnoreLoadingStatus(false); }
        } restore{band};
        // Read before the band is moved, because SetBandIndex may change the pending place along
        // with the real one.
        const int col = band->Position()->PendingColIndex();
        band->Position()->SetBandIndex(band->Position()->PendingBandIndex());
        // A place among siblings is applied to nested bands; root bands are left out.
        if (!band->IsRoot()) band->Position()->SetColIndex(col);
    }
}

// Works in two passes: first all columns go to their bands, then rows and places are set. The
// second pass sorts by the band a column is really in, so the first must be complete by then.
// Callers whose columns are already in their bands pass false for the first.
void TcxGridBandedTableView::ApplyColumnPositions(bool bandIndexes, bool rowsAndColumns) {
    BandedViewLock lock(this);
    if (bandIndexes)
        for (int i = 0; i < ColumnTotal(); ++i) {
            TcxGridBandedColumnPosition* position = BandedColumnAt(i)->Position();
            position->SetBandIndex(position->PendingBandIndex());
        }
    if (rowsAndColumns) {
        std::vector<TcxGridBandedColumn*> order;
        for (int i = 0; i < ColumnTotal(); ++i) order.push_back(BandedColumnAt(i));
        auto key = [](TcxGridBandedColumn* column) {
            TcxGridBandedColumnPosition* p = column->Position();
            // The real band but the pending row and place. Columns at (0,1,0), (0,0,1) and (0,0,0)
            // are applied as (0,0,0), (0,0,1), (0,1,0), so every row fills from its start and
            // earlier rows come before later ones.
            return std::make_tuple(p->BandIndex(), p->PendingRowIndex(), p->PendingColIndex());
        };
        std::stable_sort(order.begin(), order.end(),
                         [&](TcxGridBandedColumn* a, TcxGridBandedColumn* b) { return key(a) < key(b); });
        for (TcxGridBandedColumn* column : order) {
            column->SetIgnoreLoadingStatus(true);
            struct Restore {
                TcxGridBandedColumn* column;
                ~Restore() { column->SetIgnoreLoadingStatus(false); }
            } restore{column};
            TcxGridBandedColumnPosition* position = column->Position();
            // Kept aside before the row is set, since that move may overwrite the pending place.
            const int col = position->PendingColIndex();
            position->SetRowIndex(position->PendingRowIndex());
            position->SetColIndex(col);
        }
    }
    // Runs whichever passes were asked for. During a hold it merely leaves a debt.
    RefreshBandedVisibleItems();
}

void TcxGridBandedTableView::EndAssigningBands() {
    // Cleared first, so that the moves run as ordinary ones and not as part of the assignment.
    assigningBands_ = false;
    ApplyBandPositions();
}

// The places are recorded before the table's part runs, so that they show the state before the
// update. Updated puts back from them whatever the update did not set.
void TcxGridBandedTableView::Updating() {
    SaveBandPositions();
    SaveColumnPositions(false);
    TcxGridTableView::Updating();
}

void TcxGridBandedTableView::Updated() {
    TcxGridTableView::Updated();
    // Spans both steps, so the view is not released between the bands' moves and the columns'.
    // Bands go first because columns name their band by index.
    BandedViewLock lock(this);
    ApplyBandPositions();
    ApplyColumnPositions(true, true);
}

void TcxGridBandedTableView::Loaded() {
    TcxGridTableView::Loaded();
    BandedViewLock lock(this);
    ApplyBandPositions();
    // Unlike Updated, this leaves the columns in the bands they are in and settles rows and
    // places.
    ApplyColumnPositions(false, true);
}

// The positions kept until the items are assigned (or restored) start as
// they are, so that bands and columns given no stored place keep theirs.
void TcxGridBandedTableView::BeginAssigningItems() {
    TcxGridTableView::BeginAssigningItems();
    // Can be called while there are no bands, when there is nothing to record.
    if (!bands_) return;
    SaveBandPositions();
    SaveColumnPositions(false);
}

// The counterpart of BeginAssigningItems. Bands settle before columns. The columns' band indexes
// are not applied again, because ApplyStoredValue has already moved each column to its band; rows
// and places have been waiting for this point.
void TcxGridBandedTableView::EndAssigningItems() {
    TcxGridTableView::EndAssigningItems();
    if (!bands_) return;
    BandedViewLock lock(this);
    ApplyBandPositions();
    ApplyColumnPositions(false, true);
}

// --- Stored properties -------------------------------------------------------------------

void TcxGridBandedTableView::GetStoredChildren(std::vector<platform::TObject*>& children) {
    // The bands are listed ahead of the table's children, whose columns refer to them by index.
    children.push_back(bands_.get());
    TcxGridTableView::GetStoredChildren(children);
}

platform::TObject* TcxGridBandedTableView::CreateChild(const std::string& name, const std::string& className) {
    // Hands out the view's existing collection; no second one is made.
    if (name == "Bands") return bands_.get();
    return TcxGridTableView::CreateChild(name, className);
}

void TcxGridBandedTableView::DeleteStoredObject(const std::string& objectName, platform::TObject* object) {
    // The collection belongs to the view for as long as its options exist, so a restore must not
    // delete it.
    if (object == bands_.get()) return;
    TcxGridTableView::DeleteStoredObject(objectName, object);
}

namespace {

bool IsPositionName(const std::string& name) {
    // These names must match the list in GetItemStoredProperties. GetOwnStoredValue and
    // ApplyStoredValue treat whatever passes here and is not a band, column or row index as the
    // line count, so a fifth name needs its own branch in both.
    return name == "BandIndex" || name == "ColIndex" || name == "RowIndex" || name == "LineCount";
}

}  // namespace

void TcxGridBandedTableView::GetItemStoredProperties(TcxCustomGridTableItem* item, platform::TStrings* names) {
    if (dynamic_cast<TcxGridBandedColumn*>(item))
        for (const char* name : {"BandIndex", "ColIndex", "RowIndex", "LineCount"}) names->Add(name);
    TcxGridTableView::GetItemStoredProperties(item, names);
}

bool TcxGridBandedTableView::GetOwnStoredValue(TcxCustomGridTableItem* item, const std::string& name,
                                               platform::Variant& value) {
    auto* column = dynamic_cast<TcxGridBandedColumn*>(item);
    if (!column || !IsPositionName(name)) return TcxGridTableView::GetOwnStoredValue(item, name, value);
    TcxGridBandedColumnPosition* p = column->Position();
    // Reads the places in force, not the pending ones.
    value = platform::Variant(name == "BandIndex"  ? p->BandIndex()
                              : name == "ColIndex" ? p->ColIndex()
                              : name == "RowIndex" ? p->RowIndex()
                                                   : p->LineCount());
    return true;
}

bool TcxGridBandedTableView::CheckStoredValue(TcxCustomGridTableItem* item, const std::string& name,
                                              const platform::Variant& value, platform::Variant& checked) {
    if (!dynamic_cast<TcxGridBandedColumn*>(item) || !IsPositionName(name))
        return TcxGridTableView::CheckStoredValue(item, name, value, checked);
    // Refused before the conversion, so that text or a fraction is not silently turned into an
    // index. The checked value is then an integer, as ApplyStoredValue expects.
    if (!value.IsOrdinal()) StoredValueError(item, name, "the value is no whole number");
    checked = platform::Variant(value.ToInteger());
    return true;
}

// "BandIndex" moves the column at once; rows and places wait until the
// assignment ends.
void TcxGridBandedTableView::ApplyStoredValue(TcxCustomGridTableItem* item, const std::string& name,
                                              const platform::Variant& value) {
    auto* column = dynamic_cast<TcxGridBandedColumn*>(item);
    if (!column || !IsPositionName(name)) {
        TcxGridTableView::ApplyStoredValue(item, name, value);
        return;
    }
    TcxGridBandedColumnPosition* p = column->Position();
    const int n = value.ToInteger();
    // Restoring BandIndex 2, RowIndex 1, ColIndex 0 moves the column to band 2 now and merely
    // notes 1 and 0. Applied at once they would count against a row whose other columns have not
    // been restored yet. The line count does not depend on other columns and is set directly.
    if (name == "BandIndex")
        p->SetBandIndex(n);
    else if (name == "RowIndex")
        p->SetPendingRowIndex(n);
    else if (name == "ColIndex")
        p->SetPendingColIndex(n);
    else
        p->SetLineCount(n);
}

// --- Copying settings --------------------------------------------------------------------

void TcxGridBandedTableView::AssignSettings(TcxCustomGridView* source) {
    if (auto* other = dynamic_cast<TcxGridBandedTableView*>(source)) {
        // Left out when the view is being filled from a pattern. Otherwise the bands are in place
        // before the table's settings are copied below.
        if (!IsAssigningFromPattern()) bands_->Assign(other->Bands());
        // Handlers are copied as they are, so an empty one in the source clears the one here.
        OnBandPosChanged = other->OnBandPosChanged;
        OnBandSizeChanged = other->OnBandSizeChanged;
        OnCustomDrawBandHeader = other->OnCustomDrawBandHeader;
    }
    TcxGridTableView::AssignSettings(source);
}

// --- Parts -------------------------------------------------------------------------------

TcxGridBandedTableOptionsBehavior* TcxGridBandedTableView::OptionsBehavior() {
    // The casts in these five getters are unchecked. They hold because the Get...Class and
    // CreateOptionsCustomize overrides below make the banded types; a derived view that replaces
    // one must return a descendant of the same banded type.
    return static_cast<TcxGridBandedTableOptionsBehavior*>(TcxGridTableView::OptionsBehavior());
}
TcxGridBandedTableOptionsCustomize* TcxGridBandedTableView::OptionsCustomize() {
    return static_cast<TcxGridBandedTableOptionsCustomize*>(TcxGridTableView::OptionsCustomize());
}
TcxGridBandedTableOptionsView* TcxGridBandedTableView::OptionsView() {
    return static_cast<TcxGridBandedTableOptionsView*>(TcxGridTableView::OptionsView());
}
TcxGridBandedTableViewStyles* TcxGridBandedTableView::Styles() {
    return static_cast<TcxGridBandedTableViewStyles*>(TcxGridTableView::Styles());
}
TcxGridBandedTableBackgroundBitmaps* TcxGridBandedTableView::BackgroundBitmaps() {
    return static_cast<TcxGridBandedTableBackgroundBitmaps*>(TcxGridTableView::BackgroundBitmaps());
}

TcxCustomGridTableOptionsCustomize* TcxGridBandedTableView::CreateOptionsCustomize() {
    // The customizing options are created directly, whereas the other parts are named by a
    // creating function.
    return new TcxGridBandedTableOptionsCustomize(this);
}
TcxGridBackgroundBitmapsClass TcxGridBandedTableView::GetBackgroundBitmapsClass() {
    // Returns the address of a function that makes the part, with the general type first and the
    // banded one second.
    return &CreateViewHandler<TcxCustomGridBackgroundBitmaps, TcxGridBandedTableBackgroundBitmaps>;
}
TcxGridOptionsBehaviorClass TcxGridBandedTableView::GetOptionsBehaviorClass() {
    return &CreateViewHandler<TcxCustomGridOptionsBehavior, TcxGridBandedTableOptionsBehavior>;
}
TcxGridOptionsViewClass TcxGridBandedTableView::GetOptionsViewClass() {
    return &CreateViewHandler<TcxCustomGridOptionsView, TcxGridBandedTableOptionsView>;
}
TcxGridControllerClass TcxGridBandedTableView::GetControllerClass() {
    return &CreateViewHandler<TcxCustomGridController, TcxGridBandedTableController>;
}
TcxGridPainterClass TcxGridBandedTableView::GetPainterClass() {
    return &CreateViewHandler<TcxCustomGridPainter, TcxGridBandedTablePainter>;
}
TcxGridViewInfoClass TcxGridBandedTableView::GetViewInfoClass() {
    return &CreateViewHandler<TcxCustomGridViewInfo, TcxGridBandedTableViewInfo>;
}
TcxGridBandedTableController* TcxGridBandedTableView::BandedController() {
    // Null when there is no controller or it is of another kind, so callers test the result.
    return dynamic_cast<TcxGridBandedTableController*>(Controller());
}

// The bands popup counts as part of the view: while it is shown the view still passes for focused,
// although the focus may be in the popup. HasBandsPopup is asked before the popup itself is
// touched.
bool TcxGridBandedTableView::IsControlFocused() {
    if (TcxGridTableView::IsControlFocused()) return true;
    TcxGridBandedTableController* controller = BandedController();
    return controller && controller->HasBandsPopup() && controller->BandsPopup()->IsShown();
}

TcxGridViewStylesClass TcxGridBandedTableView::GetStylesClass() {
    return &CreateViewHandler<TcxCustomGridViewStyles, TcxGridBandedTableViewStyles>;
}

// --- Events ------------------------------------------------------------------------------

void TcxGridBandedTableView::DoBandPosChanged(TcxGridBand* band) {
    if (OnBandPosChanged) OnBandPosChanged(this, band);
}
void TcxGridBandedTableView::DoBandSizeChanged(TcxGridBand* band) {
    if (OnBandSizeChanged) OnBandSizeChanged(this, band);
}
void TcxGridBandedTableView::DoCustomDrawBandHeader(foundation::TcxCanvas* canvas,
                                                    TcxGridBandHeaderViewInfo* viewInfo, bool& done) {
    // Without a handler `done` keeps the value the caller gave it.
    if (OnCustomDrawBandHeader) OnCustomDrawBandHeader(this, canvas, viewInfo, done);
}

// --- Registration ------------------------------------------------------------------------

void RegisterBandedTableViewClasses() {
    platform::RegisterClass(TcxGridBandedColumn::StaticClass());
    platform::RegisterClass(TcxGridBandedTableViewStyleSheet::StaticClass());
    // There may be no registry of views, in which case just the two classes are registered.
    if (TcxGridRegisteredViews* views = GridRegisteredViews())
        views->RegisterItem(TcxGridBandedTableView::StaticClass(), "Banded Table");
}

// Undoes the registration in reverse order, and again allows for the registry of views being
// absent.
void UnregisterBandedTableViewClasses() {
    if (TcxGridRegisteredViews* views = GridRegisteredViews())
        views->UnregisterItem(TcxGridBandedTableView::StaticClass());
    platform::UnRegisterClass(TcxGridBandedTableViewStyleSheet::StaticClass());
    platform::UnRegisterClass(TcxGridBandedColumn::StaticClass());
}

}  // namespace grid
