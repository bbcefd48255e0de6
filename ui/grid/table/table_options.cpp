// The table view's option objects.
#include "ui/grid/table/table_options.h"

#include <algorithm>

#include "platform/rtl/exceptions.h"
#include "platform/rtl/filer.h"
#include "ui/foundation/painters/custom_painter.h"
#include "ui/grid/core/grid_level.h"
#include "ui/grid/core/grid_strings.h"
#include "ui/grid/core/store_value.h"
#include "ui/grid/data/grid_data_controller.h"
#include "ui/grid/data/table_view_data.h"
#include "ui/grid/table/grid_column.h"
#include "ui/grid/table/table_styles.h"
#include "ui/grid/table/table_view.h"

namespace grid {

namespace {

// Carries out the setters, paint fallbacks and copying of the table view's option objects. The
// usual setter adjusts its value, passes it to Store and calls Changed if Store returns true. A
// few setters go further and drive the view or its data controller: grouping by sorting, the
// special rows' visibility and the preview column. As a rule Assign copies through these same
// setters, so limits and notifications apply on the receiving object too. The view is reached by
// an unchecked downcast, so the options must belong to a TcxGridTableView.
TcxGridTableView* TableViewOf(const TcxCustomGridOptions* options) {
    return static_cast<TcxGridTableView*>(options->GridView());
}

}  // namespace

// --- Behaviour ---------------------------------------------------------------------------

void TcxGridTableOptionsBehavior::SetColumnHeaderHints(bool value) {
    if (Store(columnHeaderHints_, value)) Changed(0);
}
void TcxGridTableOptionsBehavior::SetCopyPreviewToClipboard(bool value) {
    if (Store(copyPreviewToClipboard_, value)) Changed(0);
}
void TcxGridTableOptionsBehavior::SetExpandMasterRowOnDblClick(bool value) {
    if (Store(expandMasterRowOnDblClick_, value)) Changed(0);
}
// A null source or one of another type fails the cast and skips the three copies, but the base
// Assign is called either way.
void TcxGridTableOptionsBehavior::Assign(platform::TPersistent* source) {
    if (auto* other = dynamic_cast<TcxGridTableOptionsBehavior*>(source)) {
        SetColumnHeaderHints(other->ColumnHeaderHints());
        SetCopyPreviewToClipboard(other->CopyPreviewToClipboard());
        SetExpandMasterRowOnDblClick(other->ExpandMasterRowOnDblClick());
    }
    TcxCustomGridTableOptionsBehavior::Assign(source);
}

// --- Customizing -------------------------------------------------------------------------

void TcxGridTableOptionsCustomize::SetColumnHidingOnGrouping(bool value) {
    if (Store(columnHidingOnGrouping_, value)) Changed(0);
}
void TcxGridTableOptionsCustomize::SetColumnHorzSizing(bool value) {
    if (Store(columnHorzSizing_, value)) Changed(1);
}
void TcxGridTableOptionsCustomize::SetDataRowSizing(bool value) {
    if (Store(dataRowSizing_, value)) Changed(0);
}
void TcxGridTableOptionsCustomize::SetGroupRowSizing(bool value) {
    if (Store(groupRowSizing_, value)) Changed(0);
}

// Switching the mode in either direction drops the present grouping and resets the sorting fields.
// The flag is stored before that work starts, so code reached from it already reads the new mode.
void TcxGridTableOptionsCustomize::SetGroupBySorting(bool value) {
    if (!Store(groupBySorting_, value)) return;
    TcxGridTableView* view = TableViewOf(this);
    // Keeps the ungrouping and the sorting reset inside one update lock. Each path out of the
    // block has to release it exactly once, hence the unlock both in the handler and after it.
    view->LockUpdates();
    try {
        view->UngroupAll();
        if (TcxGridDataController* controller = view->GridDataController()) controller->ResetSortingFields();
    } catch (...) {
        view->UnlockUpdates();
        throw;
    }
    view->UnlockUpdates();
    // Comes after the unlock, so the option's own notification is not sent from inside the lock.
    Changed(0);
}

void TcxGridTableOptionsCustomize::Assign(platform::TPersistent* source) {
    if (auto* other = dynamic_cast<TcxGridTableOptionsCustomize*>(source)) {
        SetColumnHidingOnGrouping(other->ColumnHidingOnGrouping());
        SetColumnHorzSizing(other->ColumnHorzSizing());
        SetDataRowSizing(other->DataRowSizing());
        // Ungroups this view only if the two flags differ; equal flags leave its grouping alone.
        SetGroupBySorting(other->GroupBySorting());
        SetGroupRowSizing(other->GroupRowSizing());
    }
    TcxCustomGridTableOptionsCustomize::Assign(source);
}

// --- Selection ---------------------------------------------------------------------------

void TcxGridTableOptionsSelection::SetCellMultiSelect(bool value) {
    if (!Store(cellMultiSelect_, value)) return;
    // The flag is already stored here, and the three setters below consult it. Turning the mode on
    // gives cell select true, invert select false and multi-select true, the very values the
    // guards let through. Turning it off gives true, true and false, which pass because the guards
    // are open again. Earlier values of the three are not restored.
    SetCellSelect(true);
    SetInvertSelect(!value);
    SetMultiSelect(value);
    Changed(0);
}
void TcxGridTableOptionsSelection::SetCellSelect(bool value) {
    // Turning cell selection off is silently ignored while cell multi-selection is on; turning it
    // on goes through at any time.
    if (value || !cellMultiSelect_) Derive::SetCellSelect(value);
}
void TcxGridTableOptionsSelection::SetInvertSelect(bool value) {
    // The guard is reversed compared with its two neighbours: here it is true that is refused
    // during cell multi-selection, since that mode needs inversion off.
    if (!value || !cellMultiSelect_) Derive::SetInvertSelect(value);
}
void TcxGridTableOptionsSelection::SetMultiSelect(bool value) {
    if (value || !cellMultiSelect_) Derive::SetMultiSelect(value);
}
void TcxGridTableOptionsSelection::Assign(platform::TPersistent* source) {
    // The mode goes first because a change of it overwrites three inherited flags. Run after the
    // base Assign, it could undo what the base had copied.
    if (auto* other = dynamic_cast<TcxGridTableOptionsSelection*>(source)) SetCellMultiSelect(other->CellMultiSelect());
    TcxCustomGridTableOptionsSelection::Assign(source);
}

// --- Special rows ------------------------------------------------------------------------

void TcxGridSpecialRowOptions::SetInfoText(const std::string& value) {
    // Compares with the text in effect, not with the field, so passing the default to a row that
    // already shows it returns early.
    if (value == InfoText()) return;
    infoText_ = value;
    // Setting the default text over a custom one clears the flag. From then on InfoText() asks
    // DefaultInfoText() afresh instead of returning the stored copy.
    infoTextAssigned_ = value != DefaultInfoText();
    Changed(1);
}
void TcxGridSpecialRowOptions::SetSeparatorColor(platform::TColor value) {
    if (Store(separatorColor_, value)) Changed(1);
}
platform::TColor TcxGridSpecialRowOptions::SeparatorColorToPaint() const {
    if (separatorColor_ != foundation::clStyleNone) return separatorColor_;
    // No colour was set, so the painter decides; the system button face stands in when the view
    // has no painter.
    const foundation::TcxCustomLookAndFeelPainter* painter = ViewPainter(GridView());
    return painter ? painter->HeaderColor() : platform::clBtnFace;
}
void TcxGridSpecialRowOptions::SetSeparatorWidth(int value) {
    // The width is never stored below 2: a request for 0 or -4 gives 2, while 6 stays 6.
    if (Store(separatorWidth_, std::max(value, 2))) Changed(2);
}
void TcxGridSpecialRowOptions::SetVisible(bool value) {
    // Visibility is reported through the virtual hook instead of Changed, because each kind of row
    // has different work to do. The new value must be stored first, as the new-item row's hook
    // reads it back through Visible().
    if (Store(visible_, value)) VisibleChanged();
}
void TcxGridSpecialRowOptions::Assign(platform::TPersistent* source) {
    if (auto* other = dynamic_cast<TcxGridSpecialRowOptions*>(source)) {
        if (other->IsInfoTextStored())
            SetInfoText(other->InfoText());
        else if (infoTextAssigned_) {
            // The source shows its default text, so this row returns to its own default. Passing
            // the source's text to SetInfoText instead could pin it as custom text when the two
            // rows have different defaults.
            infoTextAssigned_ = false;
            Changed(1);
        }
        SetSeparatorColor(other->SeparatorColor());
        SetSeparatorWidth(other->SeparatorWidth());
        SetVisible(other->Visible());
    }
    TcxCustomGridOptions::Assign(source);
}

std::string TcxGridFilterRowOptions::DefaultInfoText() const { return cxGetGridString(scxGridFilterRowInfoText); }
void TcxGridFilterRowOptions::SetApplyChanges(TcxGridFilterRowApplyChangesMode value) {
    if (Store(applyChanges_, value)) Changed(0);
}
void TcxGridFilterRowOptions::VisibleChanged() { TableViewOf(this)->SpecialRowVisibilityChanged(); }
void TcxGridFilterRowOptions::Assign(platform::TPersistent* source) {
    TcxGridSpecialRowOptions::Assign(source);
    if (auto* other = dynamic_cast<TcxGridFilterRowOptions*>(source)) SetApplyChanges(other->ApplyChanges());
}

std::string TcxGridNewItemRowOptions::DefaultInfoText() const { return cxGetGridString(scxGridNewItemRowInfoText); }
void TcxGridNewItemRowOptions::VisibleChanged() {
    TcxGridTableView* view = TableViewOf(this);
    // The controller learns of the new visibility before the view reacts to it. Without a
    // controller only the view is told.
    if (TcxGridDataController* controller = view->GridDataController())
        controller->SetUseNewItemRowForEditing(Visible());
    view->SpecialRowVisibilityChanged();
}

// --- View --------------------------------------------------------------------------------

TcxGridTableView* TcxGridTableOptionsView::TableView() const { return TableViewOf(this); }

int TcxGridTableOptionsView::CheckDataRowHeight(int value) const {
    // Zero is kept apart from the minimum, so it stays available as the value for no explicit
    // height. With a minimum of 18, -5 gives 0, 10 gives 18 and 30 gives 30.
    return value <= 0 ? 0 : std::max(value, MinimalDataRowHeight());
}
int TcxGridTableOptionsView::CheckGroupRowHeight(int value) const {
    return value <= 0 ? 0 : std::max(value, MinimalGroupRowHeight());
}

void TcxGridTableOptionsView::SetColumnAutoWidth(bool value) {
    if (Store(columnAutoWidth_, value)) Changed(2);
}
void TcxGridTableOptionsView::SetDataRowHeight(int value) {
    // The check runs before Store, so the comparison is made with the adjusted height: asking for
    // -1 when 0 is held is no change. The minimum is applied at this moment only, and a height
    // already stored is not checked again here.
    if (Store(dataRowHeight_, CheckDataRowHeight(value))) Changed(2);
}
bool TcxGridTableOptionsView::ExpandButtonsForEmptyDetails() const {
    TcxGridLevel* level = GridView()->Level();
    // The level can veto the option: the result is false when a level exists and its
    // TabsForEmptyDetails is off. With no level the stored flag decides alone.
    return expandButtonsForEmptyDetails_ && !(level && !level->Options()->TabsForEmptyDetails());
}
void TcxGridTableOptionsView::SetExpandButtonsForEmptyDetails(bool value) {
    if (Store(expandButtonsForEmptyDetails_, value)) Changed(1);
}
void TcxGridTableOptionsView::SetFooter(bool value) {
    if (Store(footer_, value)) Changed(2);
}
void TcxGridTableOptionsView::SetFooterAutoHeight(bool value) {
    if (Store(footerAutoHeight_, value)) Changed(2);
}
void TcxGridTableOptionsView::SetFooterMultiSummaries(bool value) {
    if (Store(footerMultiSummaries_, value)) Changed(2);
}
void TcxGridTableOptionsView::SetGridLineColor(platform::TColor value) {
    if (Store(gridLineColor_, value)) Changed(1);
}
platform::TColor TcxGridTableOptionsView::GridLineColorToPaint() const {
    // An explicit colour wins, then the painter's grid line colour, then the system button shadow.
    if (gridLineColor_ != foundation::clStyleNone) return gridLineColor_;
    const foundation::TcxCustomLookAndFeelPainter* painter = ViewPainter(GridView());
    return painter ? painter->GridLineColor() : platform::clBtnShadow;
}
void TcxGridTableOptionsView::SetGridLines(TcxGridLines value) {
    if (Store(gridLines_, value)) Changed(2);
}
void TcxGridTableOptionsView::SetGroupByBox(bool value) {
    if (Store(groupByBox_, value)) Changed(2);
}
void TcxGridTableOptionsView::SetGroupFooterMultiSummaries(bool value) {
    if (Store(groupFooterMultiSummaries_, value)) Changed(2);
}
void TcxGridTableOptionsView::SetGroupFooters(TcxGridGroupFootersMode value) {
    if (value == groupFooters_) return;
    // Must run before the new mode is stored, or the old one is lost. From the defaults, setting
    // gfAlwaysVisible leaves gfInvisible as the previous mode; setting gfInvisible next leaves
    // gfAlwaysVisible. The early return keeps a repeated value from overwriting the remembered
    // mode.
    prevGroupFooters_ = groupFooters_;
    groupFooters_ = value;
    Changed(2);
}
void TcxGridTableOptionsView::SetGroupRowHeight(int value) {
    if (Store(groupRowHeight_, CheckGroupRowHeight(value))) Changed(2);
}
void TcxGridTableOptionsView::SetGroupRowStyle(TcxGridGroupRowStyle value) {
    if (Store(groupRowStyle_, value)) Changed(2);
}
void TcxGridTableOptionsView::SetGroupSummaryLayout(TcxGridGroupSummaryLayout value) {
    if (Store(groupSummaryLayout_, value)) Changed(2);
}
void TcxGridTableOptionsView::SetHeader(bool value) {
    if (Store(header_, value)) Changed(2);
}
void TcxGridTableOptionsView::SetHeaderHeight(int value) {
    if (Store(headerHeight_, std::max(value, 0))) Changed(2);
}
void TcxGridTableOptionsView::SetIndicator(bool value) {
    if (Store(indicator_, value)) Changed(2);
}
void TcxGridTableOptionsView::SetIndicatorWidth(int value) {
    if (Store(indicatorWidth_, std::max(value, 0))) Changed(2);
}
void TcxGridTableOptionsView::SetRowSeparatorColor(platform::TColor value) {
    if (Store(rowSeparatorColor_, value)) Changed(1);
}
platform::TColor TcxGridTableOptionsView::RowSeparatorColorToPaint() const {
    // An unset colour follows the grid lines with their whole fallback chain, so changing the grid
    // line colour also recolours the row separators.
    return rowSeparatorColor_ != foundation::clStyleNone ? rowSeparatorColor_ : GridLineColorToPaint();
}
void TcxGridTableOptionsView::SetRowSeparatorWidth(int value) {
    if (Store(rowSeparatorWidth_, std::max(value, 0))) Changed(2);
}

// A colour of an old stream is a number; a colour name is refused.
void TcxGridTableOptionsView::DefineProperties(platform::TFiler* filer) {
    Derive::DefineProperties(filer);
    TcxGridTableView* view = TableView();
    if (!view) return;
    TcxGridNewItemRowOptions* row = view->NewItemRow();
    // The four entries have a reader but no writer and report no data to write. They go through
    // the row's setters, so the width limit and the visibility hook apply to loaded values as
    // well. The lambdas hold the row by plain pointer, so it must outlive the filer's use of them.
    filer->DefineProperty(
        "NewItemRow", [row](platform::TReader& reader) { row->SetVisible(reader.ReadBoolean()); }, nullptr, false);
    filer->DefineProperty(
        "NewItemRowInfoText", [row](platform::TReader& reader) { row->SetInfoText(reader.ReadString()); }, nullptr,
        false);
    filer->DefineProperty(
        "NewItemRowSeparatorColor",
        [row](platform::TReader& reader) {
            // The value's kind is checked before anything is consumed. Reading the identifier for
            // the message is then possible, and the row's colour remains untouched when the
            // exception is thrown.
            if (reader.NextValue() == platform::TValueType::vaIdent)
                throw platform::EReadError("Invalid property value: colour name \"" + reader.ReadIdent() +
                                           "\" in NewItemRowSeparatorColor");
            row->SetSeparatorColor(static_cast<platform::TColor>(reader.ReadInteger()));
        },
        nullptr, false);
    filer->DefineProperty(
        "NewItemRowSeparatorWidth",
        [row](platform::TReader& reader) { row->SetSeparatorWidth(static_cast<int>(reader.ReadInteger())); }, nullptr,
        false);
}

void TcxGridTableOptionsView::Assign(platform::TPersistent* source) {
    if (auto* other = dynamic_cast<TcxGridTableOptionsView*>(source)) {
        SetColumnAutoWidth(other->ColumnAutoWidth());
        SetDataRowHeight(other->DataRowHeight());
        // Copies the raw field. The public getter mixes in the source's level, and that veto would
        // otherwise be stored here as if it were this view's own setting.
        SetExpandButtonsForEmptyDetails(other->expandButtonsForEmptyDetails_);
        SetFooter(other->Footer());
        SetFooterAutoHeight(other->FooterAutoHeight());
        SetFooterMultiSummaries(other->FooterMultiSummaries());
        SetGridLineColor(other->GridLineColor());
        SetGridLines(other->GridLines());
        SetGroupByBox(other->GroupByBox());
        SetGroupFooterMultiSummaries(other->GroupFooterMultiSummaries());
        SetGroupFooters(other->GroupFooters());
        // Has to follow SetGroupFooters, which records this object's former mode as the previous
        // one; the source's remembered mode replaces it.
        prevGroupFooters_ = other->prevGroupFooters_;
        // The height is checked again with this object's minimum, so a copied 5 becomes 18 where
        // the minimum is 18.
        SetGroupRowHeight(other->GroupRowHeight());
        SetGroupRowStyle(other->GroupRowStyle());
        SetGroupSummaryLayout(other->GroupSummaryLayout());
        SetHeader(other->Header());
        SetHeaderHeight(other->HeaderHeight());
        SetIndicator(other->Indicator());
        SetIndicatorWidth(other->IndicatorWidth());
        SetRowSeparatorColor(other->RowSeparatorColor());
        SetRowSeparatorWidth(other->RowSeparatorWidth());
    }
    TcxCustomGridTableOptionsView::Assign(source);
}

// --- Preview -----------------------------------------------------------------------------

TcxGridTableView* TcxGridPreview::TableView() const { return TableViewOf(this); }

void TcxGridPreview::SetAutoHeight(bool value) {
    if (Store(autoHeight_, value)) PropertyChanged();
}
void TcxGridPreview::SetLeftIndent(int value) {
    if (Store(leftIndent_, std::max(value, 0))) PropertyChanged();
}
void TcxGridPreview::SetMaxLineCount(int value) {
    if (Store(maxLineCount_, std::max(value, 0))) PropertyChanged();
}
void TcxGridPreview::SetPlace(TcxGridPreviewPlace value) {
    if (Store(place_, value)) PropertyChanged();
}
void TcxGridPreview::SetRightIndent(int value) {
    if (Store(rightIndent_, std::max(value, 0))) PropertyChanged();
}
void TcxGridPreview::SetVisible(bool value) {
    // Does not use PropertyChanged: visible_ already holds the new value here, so hiding the
    // preview would pass 0 instead of 2.
    if (Store(visible_, value)) Changed(2);
}

// A preview column counts as invisible: both columns are told.
void TcxGridPreview::SetColumn(TcxGridColumn* value) {
    // A foreign column is turned into null before the comparison, so it clears a column that was
    // set and does nothing when there was none.
    if (value && value->GridView() != GridView()) value = nullptr;
    if (value == column_) return;
    TcxGridTableView* view = TableView();
    TcxGridColumn* old = column_;
    view->LockUpdates();
    try {
        // The field changes before either column is notified, so both work out their visibility
        // from the new assignment.
        column_ = value;
        // The old column may become visible again and the new one drops out of the normal columns.
        // Either may be null: a first assignment has no old column, and clearing has no new one.
        for (TcxGridColumn* column : {old, value})
            if (column) {
                column->VisibilityChanged();
                view->ItemVisibilityChanged(column);
                column->Changed(0);
            }
    } catch (...) {
        view->UnlockUpdates();
        throw;
    }
    view->UnlockUpdates();
}

void TcxGridPreview::Assign(platform::TPersistent* source) {
    if (auto* other = dynamic_cast<TcxGridPreview*>(source)) {
        SetAutoHeight(other->AutoHeight());
        // The source's column belongs to its own view and SetColumn would reject it, so the
        // counterpart with the same ID is looked up here. If the source uses the column with ID 3,
        // this preview takes its own view's column 3. A result that is not a TcxGridColumn ends up
        // as no column.
        TcxCustomGridTableItem* own = other->Column() ? TableView()->FindItemByID(other->Column()->ID()) : nullptr;
        SetColumn(dynamic_cast<TcxGridColumn*>(own));
        SetLeftIndent(other->LeftIndent());
        SetMaxLineCount(other->MaxLineCount());
        SetPlace(other->Place());
        SetRightIndent(other->RightIndent());
        // Visibility comes last, so on a hidden preview that is about to be shown the copies above
        // still pass 0 to Changed, and this call then passes 2.
        SetVisible(other->Visible());
    }
    TcxCustomGridOptions::Assign(source);
}

// --- Background bitmaps ------------------------------------------------------------------

int TcxGridTableBackgroundBitmaps::GetBitmapStyleIndex(int index) {
    // Translates the table's own bitmap indexes into style indexes; an index outside these six
    // cases is left to the base class.
    switch (index) {
        case bbFooter: return TcxGridTableViewStyles::vsFooter;
        case bbHeader: return TcxGridTableViewStyles::vsHeader;
        case bbGroup: return TcxGridTableViewStyles::vsGroup;
        case bbGroupByBox: return TcxGridTableViewStyles::vsGroupByBox;
        case bbIndicator: return TcxGridTableViewStyles::vsIndicator;
        case bbPreview: return TcxGridTableViewStyles::vsPreview;
        default: return TcxCustomGridTableBackgroundBitmaps::GetBitmapStyleIndex(index);
    }
}

void TcxGridTableBackgroundBitmaps::Assign(platform::TPersistent* source) {
    // Gives the first and last of the table's own kinds as a range, so a kind added beyond
    // bbPreview needs a new upper end here.
    if (auto* other = dynamic_cast<TcxGridTableBackgroundBitmaps*>(source)) AssignKinds(other, bbFooter, bbPreview);
    TcxCustomGridTableBackgroundBitmaps::Assign(source);
}

}  // namespace grid
