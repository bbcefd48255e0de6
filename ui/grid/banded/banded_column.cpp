// The banded column and its position in bands and rows.
#include "ui/grid/banded/banded_column.h"

#include "ui/grid/banded/band_rows.h"
#include "ui/grid/banded/band_support.h"
#include "ui/grid/banded/banded_options.h"
#include "ui/grid/banded/banded_table_view.h"
#include "ui/grid/banded/banded_view_info.h"
#include "ui/grid/banded/bands.h"
#include "ui/grid/banded/bands_view_info.h"
#include "ui/grid/core/store_value.h"
#include "ui/grid/table/custom_table_styles.h"

namespace grid {

// --- Position ----------------------------------------------------------------------------

int TcxGridBandedColumnPosition::BandIndex() const { return band_ ? band_->Index() : -1; }

int TcxGridBandedColumnPosition::RowIndex() const { return row_ ? row_->Index() : -1; }

int TcxGridBandedColumnPosition::ColIndex() const { return row_ ? row_->IndexOf(column_) : -1; }

int TcxGridBandedColumnPosition::VisibleBandIndex() const { return band_ ? band_->VisibleIndex() : -1; }

int TcxGridBandedColumnPosition::VisibleRowIndex() const { return row_ ? row_->VisibleIndex() : -1; }

// The row and column setters ask this and, while it holds, only note the number. SetBandIndex does
// not ask it, so the band link changes at once even during loading.
bool TcxGridBandedColumnPosition::KeepsPending() const {
    TcxGridBandedTableView* view = column_->BandedView();
    return column_->IsLoadingState() || column_->HasState(platform::csUpdating) ||
           (view && view->IsAssigningItems());
}

// Moves the column out of its band and into row 0 of the target band. The row and place inside the
// band are set afterwards by SetRowIndex and SetColIndex.
void TcxGridBandedColumnPosition::SetBandIndex(int value) {
    if (value == BandIndex()) return;
    TcxGridBandedTableView* view = column_->BandedView();
    if (!view) return;
    TcxGridBands* bands = view->Bands();
    // With three bands, 0 to 2 pick a band, while -1 or 3 gives null, and the column then leaves
    // its old band without entering another.
    TcxGridBand* target = value >= 0 && value < bands->Count() ? bands->Items(value) : nullptr;
    // A band with child bands never holds columns: its children go to the
    // root level right after its root ancestor.
    if (target && !target->IsLeaf()) {
        BandedViewLock lock(view);
        TcxGridBand* root = target;
        while (root->ParentBand()) root = root->ParentBand();
        // Each child goes directly behind the root, so counting down keeps their order: for A, B,
        // C, first C is placed, then B before it, then A, giving root, A, B, C. It also keeps the
        // remaining indices valid as children leave the target.
        for (int i = target->ChildBandCount() - 1; i >= 0; --i) {
            TcxGridBand* child = target->ChildBands(i);
            child->Position()->SetBandIndex(-1);
            child->Position()->SetColIndex(root->Position()->ColIndex() + 1);
        }
    }
    // Read before the links change, because IsVisibleNow depends on the band the column is in.
    const bool wasVisible = column_->IsVisibleNow();
    {
        // The inner block ends the hold and the lock before visibility is compared below.
        BandedViewLock lock(view);
        VisibleItemsHold hold(view);
        if (band_) band_->RemoveColumn(column_);
        // The column has to belong to the target band before that band's rows can place it.
        if (target) {
            target->AttachColumn(column_);
            target->Rows()->MoveColumn(column_, 0, -1);
        }
    }
    // The index is read back rather than taken from the argument, so a value of 5 in a view with
    // three bands is kept as -1.
    if (column_->IsLoadingState() || column_->HasState(platform::csUpdating)) pendingBandIndex_ = BandIndex();
    // Inside an update the move has ordered the visible items already.
    if (column_->IsVisibleNow() == wasVisible) {
        if (!view->IsUpdating()) view->RefreshBandedVisibleItems();
    } else
        view->BandedItemVisibilityChanged(column_, !wasVisible);
    column_->Changed(vcSize);
}

// Without a band there is no row to choose and the call does nothing. Outside the pending state a
// negative row is ignored.
void TcxGridBandedColumnPosition::SetRowIndex(int value) {
    if (!band_ || value == RowIndex()) return;
    if (KeepsPending()) {
        pendingRowIndex_ = value;
        return;
    }
    if (value < 0) return;
    band_->Rows()->MoveColumn(column_, value, -1);
    column_->Changed(vcSize);
}

// The pending test comes before the comparison, so during loading even a number equal to the
// present place is noted. Afterwards negative and unchanged values are ignored, and the column
// moves within its own row only.
void TcxGridBandedColumnPosition::SetColIndex(int value) {
    if (!band_) return;
    if (KeepsPending()) {
        pendingColIndex_ = value;
        return;
    }
    if (value < 0 || value == ColIndex()) return;
    band_->Rows()->MoveColumn(column_, RowIndex(), value);
    column_->Changed(vcSize);
}

// Counts below 1 are raised to 1, so a column always spans at least one line.
void TcxGridBandedColumnPosition::SetLineCount(int value) {
    if (Store(lineCount_, std::max(value, 1))) {
        if (row_) row_->RefreshVisible();
        column_->Changed(vcSize);
    }
}

// Copies the present place into the pending fields. With bandIndexOnly the pending row and place
// keep what was noted before.
void TcxGridBandedColumnPosition::SavePending(bool bandIndexOnly) {
    pendingBandIndex_ = BandIndex();
    if (bandIndexOnly) return;
    pendingRowIndex_ = RowIndex();
    pendingColIndex_ = ColIndex();
}

// The order matters: the band move puts the column in row 0, the row move does not carry the
// wanted place, and the place counts within the row reached. For band 2, row 1, place 3 the column
// passes through band 2 row 0, then row 1, then place 3. The band is matched by index, so it is
// the band of this column's own view.
void TcxGridBandedColumnPosition::Assign(platform::TPersistent* source) {
    if (auto* other = dynamic_cast<TcxGridBandedColumnPosition*>(source)) {
        SetBandIndex(other->BandIndex());
        SetRowIndex(other->RowIndex());
        SetColIndex(other->ColIndex());
        SetLineCount(other->LineCount());
        return;
    }
    TPersistent::Assign(source);
}

// --- Options and styles ------------------------------------------------------------------

void TcxGridBandedColumnOptions::SetVertSizing(bool value) {
    if (Store(vertSizing_, value)) Changed(vcLayout);
}

void TcxGridBandedColumnOptions::Assign(platform::TPersistent* source) {
    TcxGridColumnOptions::Assign(source);
    if (auto* other = dynamic_cast<TcxGridBandedColumnOptions*>(source)) SetVertSizing(other->VertSizing());
}

void TcxGridBandedColumnStyles::DefaultViewParamsHook(int index, platform::TObject* data,
                                                      foundation::TcxStyleParams& params) {
    auto* column = static_cast<TcxGridBandedColumn*>(Item());
    // Only content styles of a column that is in a band come from the band; other indices, and a
    // column without a band, use the table column's defaults.
    TcxGridBand* band = column->Position() ? column->Position()->Band() : nullptr;
    if (index == isContent && band) {
        band->Styles()->GetContentParams(RecordOfStyleData(data), column, params);
        return;
    }
    TcxGridColumnStyles::DefaultViewParamsHook(index, data, params);
}

// --- Column ------------------------------------------------------------------------------

TcxGridBandedColumn::TcxGridBandedColumn(platform::TComponent* owner)
    : Derive(owner), position_(std::make_unique<TcxGridBandedColumnPosition>(this)) {
    // Options() and Styles() cast statically to the banded classes, so these two objects must be
    // of those types.
    SetOptionsObject(std::make_unique<TcxGridBandedColumnOptions>(this));
    SetStylesObject(std::make_unique<TcxGridBandedColumnStyles>(this));
}

// The column leaves its row and band before the table column goes; while
// the view is destroyed nobody is told.
TcxGridBandedColumn::~TcxGridBandedColumn() {
    if (TcxGridBand* band = position_->Band()) {
        TcxGridBandedTableView* view = BandedView();
        try {
            // This must run here and not in a base destructor: position_ still exists, and virtual
            // calls such as IsVisibleNow still reach this class. With a live view the full move
            // runs, including the refresh of visible items; otherwise only the band's link is
            // removed.
            if (view && !view->IsDestroying())
                position_->SetBandIndex(-1);
            else
                band->RemoveColumn(this);
        } catch (...) {
            // A destructor cannot report it; the links are cut below.
        }
        // If the removal threw, the band could still hold this column, and its pointer would
        // outlive the object.
        if (position_->Band()) position_->Band()->DetachColumn(this);
    }
}

// Null when the column has no view or the view is not a banded one, so callers test the result.
TcxGridBandedTableView* TcxGridBandedColumn::BandedView() const {
    return dynamic_cast<TcxGridBandedTableView*>(GridView());
}

TcxGridBandedColumnOptions* TcxGridBandedColumn::Options() const {
    return static_cast<TcxGridBandedColumnOptions*>(TcxGridColumn::Options());
}

TcxGridBandedColumnStyles* TcxGridBandedColumn::Styles() const {
    return static_cast<TcxGridBandedColumnStyles*>(TcxGridColumn::Styles());
}

void TcxGridBandedColumn::Assign(platform::TPersistent* source) {
    if (auto* other = dynamic_cast<TcxGridBandedColumn*>(source)) position_->Assign(other->Position());
    TcxGridColumn::Assign(source);
}

// A column without a band counts as hidden, whatever its own setting. SetBandIndex relies on this
// to notice that a move shows or hides the column.
bool TcxGridBandedColumn::IsVisibleNow() const {
    TcxGridBand* band = position_ ? position_->Band() : nullptr;
    return TcxGridColumn::IsVisibleNow() && band && band->ActuallyVisible();
}

// Does not ask whether the column itself is shown, only whether it may be listed and its band is
// visible.
bool TcxGridBandedColumn::IsVisibleForCustomizationNow() const {
    TcxGridBand* band = position_->Band();
    return VisibleForCustomization() && band && band->ActuallyVisible();
}

void TcxGridBandedColumn::VisibilityChanged() {
    if (position_ && position_->Row()) position_->Row()->RefreshVisible();
}

std::string TcxGridBandedColumn::DefaultAlternateCaption() const {
    std::string caption = TcxGridColumn::DefaultAlternateCaption();
    TcxGridBandedTableView* view = BandedView();
    if (!view || !view->OptionsView()->BandCaptionsInColumnAlternateCaption()) return caption;
    // Walks outwards and puts each caption in front: column Qty in band Sales under band Year
    // becomes Sales-Qty, then Year-Sales-Qty.
    for (TcxGridBand* band = position_->Band(); band; band = band->ParentBand())
        caption = band->Caption() + "-" + caption;
    return caption;
}

void TcxGridBandedColumn::FreezeAutoWidths() {
    TcxGridBand* band = position_->Band();
    TcxGridBandRow* row = position_->Row();
    TcxGridBandedTableView* view = BandedView();
    if (!band || !row || !view) {
        TcxGridColumn::FreezeAutoWidths();
        return;
    }
    bool ownerBand = false;
    // A band with a width of its own skips this block and goes on to fix its row. A band without
    // one either follows an outer band's width or has its rows compared.
    if (band->Width() == 0) {
        ownerBand = band->HasWidthOwner();
        // Only a row narrower than the band's rows together is held.
        int rowWidth = 0;
        for (int i = 0; i < row->VisibleCount(); ++i) rowWidth += row->VisibleItems(i)->Width();
        // With a total of 300 over two visible rows, a row of 200 goes on to be fixed below, while
        // a row of 300 is frozen as in the table. A single visible row also takes the table's way.
        if (!ownerBand && (band->Rows()->VisibleCount() < 2 || rowWidth >= band->Rows()->TotalWidth())) {
            TcxGridColumn::FreezeAutoWidths();
            return;
        }
    }
    auto* viewInfo = dynamic_cast<TcxGridBandedTableViewInfo*>(CurrentViewInfo());
    TcxGridBandViewInfo* bandInfo = viewInfo ? viewInfo->BandViewInfoOf(this) : nullptr;
    // The widths to keep come from the calculated layout, so without one nothing is frozen.
    if (!bandInfo) return;
    if (ownerBand) {
        // The width belongs to the outer band, so its columns are fixed together and not just this
        // row.
        if (TcxGridBandViewInfo* owner = viewInfo->BandsViewInfo()->ViewInfoOf(band->WidthOwnerBand()))
            owner->FixColumnWidths();
        return;
    }
    TcxGridBandRowsViewInfo* rows = bandInfo->RowsViewInfo();
    const int rowIndex = position_->VisibleRowIndex();
    // The range test leaves alone a row that the calculated layout does not hold.
    if (rows && rowIndex >= 0 && rowIndex < rows->Count()) rows->Items(rowIndex)->FixColumnWidths();
}

bool TcxGridBandedColumn::CanMergeCells() {
    TcxGridBandedTableView* view = BandedView();
    // The column must span all lines of the record; in a view of three lines a one-line column
    // cannot merge, as cells of other rows may lie between its cells in neighbouring records.
    return TcxGridColumn::CanMergeCells() && view && position_->LineCount() == view->LineCount();
}

bool TcxGridBandedColumn::CanScroll() const {
    TcxGridBand* band = position_->Band();
    return band && band->FixedKind() == fkNone;
}

bool TcxGridBandedColumn::IsBottomInRecord() const {
    TcxGridBandRow* row = position_->Row();
    return row && row->IsLast();
}

bool TcxGridBandedColumn::IsLeftInRecord() const { return position_->VisibleColIndex() == 0; }

bool TcxGridBandedColumn::IsMostBottom() const {
    TcxGridBandedTableView* view = BandedView();
    // A band may have fewer rows than the view: in a view with three visible rows, the last row of
    // a two-row band has index 1, and 1 + 1 is not 3. The first test also guarantees that the row
    // exists.
    return IsBottomInRecord() && view && position_->Row()->VisibleIndex() + 1 == view->Bands()->VisibleRowCount();
}

bool TcxGridBandedColumn::IsMostLeft() const {
    return IsLeftInRecord() && position_->Band() && position_->Band()->IsFirstVisibleLeaf();
}

bool TcxGridBandedColumn::IsMostRight() const {
    return IsRightInRecord() && position_->Band() && position_->Band()->IsLastVisibleLeaf();
}

bool TcxGridBandedColumn::IsRightInRecord() const {
    TcxGridBandRow* row = position_->Row();
    // The test for a negative index matters for a hidden column: in a row with nothing visible, -1
    // + 1 would equal the count of 0.
    return row && position_->VisibleColIndex() >= 0 && position_->VisibleColIndex() + 1 == row->VisibleCount();
}

bool TcxGridBandedColumn::IsTopInRecord() const {
    TcxGridBandRow* row = position_->Row();
    return row && row->IsFirst();
}

bool TcxGridBandedColumn::CanVertSize() const {
    TcxGridBandedTableView* view = BandedView();
    return view && view->OptionsCustomize()->ColumnVertSizing() && Options()->VertSizing();
}

}  // namespace grid
