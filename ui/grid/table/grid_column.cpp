// The table view's column.
#include "ui/grid/table/grid_column.h"

#include <algorithm>

#include "platform/forms/bitmap.h"
#include "ui/editors/edit_properties_parts.h"
#include "ui/editors/filter_edit_helper.h"
#include "ui/editors/filter_operators.h"
#include "ui/foundation/controls/message_windows.h"
#include "ui/grid/core/class_cast.h"
#include "ui/grid/core/finally.h"
#include "ui/grid/core/grid_control.h"
#include "ui/grid/core/store_value.h"
#include "ui/grid/data/grid_item_data_binding.h"
#include "ui/grid/data/grid_data_controller.h"
#include "ui/grid/table/column_headers.h"
#include "ui/grid/table/grid_footer.h"
#include "ui/grid/table/grid_rows.h"
#include "ui/grid/table/grid_table_controller.h"
#include "ui/grid/table/grid_table_view_info.h"
#include "ui/grid/table/records_view_info.h"
#include "ui/grid/table/row_footers.h"
#include "ui/grid/table/table_options.h"
#include "ui/grid/table/table_rows.h"
#include "ui/grid/table/table_styles.h"
#include "ui/grid/table/table_view.h"

namespace grid {

using data::TcxSummaryKind;
using data::TcxSummaryPosition;

// --- Options -----------------------------------------------------------------------------

void TcxGridColumnOptions::SetCellMerging(bool value) {
    // Each option setter announces a change only when Store returns true, so the result of Store
    // alone decides whether the view hears of it.
    if (Store(cellMerging_, value)) Changed(1);
}
void TcxGridColumnOptions::SetGroupFooters(bool value) {
    if (Store(groupFooters_, value)) Changed(2);
}
void TcxGridColumnOptions::SetHorzSizing(bool value) {
    if (Store(horzSizing_, value)) Changed(1);
}

// Copies through the setters, so each option that really differs raises its own notification. The
// base Assign runs for every source, also one that is not a column's options.
void TcxGridColumnOptions::Assign(platform::TPersistent* source) {
    if (auto* other = dynamic_cast<TcxGridColumnOptions*>(source)) {
        SetCellMerging(other->CellMerging());
        SetGroupFooters(other->GroupFooters());
        SetHorzSizing(other->HorzSizing());
    }
    TcxCustomGridTableItemOptions::Assign(source);
}

// --- Styles ------------------------------------------------------------------------------

TcxGridColumnStyles::TcxGridColumnStyles(TcxGridColumn* column) : Derive(column) {}

// The cast needs no check because the constructor takes a TcxGridColumn and passes it to the base
// as the item.
TcxGridColumn* TcxGridColumnStyles::Column() const { return static_cast<TcxGridColumn*>(Item()); }

namespace {

// Null for a column without a table view; DefaultViewParamsHook then falls back to the item's own
// defaults.
TcxGridTableViewStyles* TableStylesOf(TcxGridColumn* column) {
    TcxGridTableView* view = column->TableView();
    return view ? view->Styles() : nullptr;
}

}  // namespace

void TcxGridColumnStyles::StyleEventChanged() { Item()->Changed(vcSize); }

// The column's own style is looked up first and handed to ResolveViewParams along with the cell's
// position. The position object must be of the type DefaultViewParamsHook casts to for isFooter,
// and it lives on the stack, so it is valid only during the call.
void TcxGridColumnStyles::GetFooterParams(TcxCustomGridRecord* row, int footerGroupLevel,
                                          data::TcxDataSummaryItem* summaryItem, foundation::TcxStyleParams& params) {
    foundation::TcxStyle* style = FooterStyleOf(GridView(), row, Column(), footerGroupLevel, summaryItem);
    TcxGridRowFooterCellPos pos(Column(), footerGroupLevel, row, summaryItem);
    ResolveViewParams(isFooter, &pos, style, params);
}

void TcxGridColumnStyles::GetGroupSummaryParams(TcxCustomGridRecord* row, data::TcxDataSummaryItem* summaryItem,
                                                foundation::TcxStyleParams& params) {
    foundation::TcxStyle* style = GroupSummaryStyleOf(GridView(), row, Column(), summaryItem);
    // Row and summary item travel together in one object, the type the isGroupSummary branch of
    // DefaultViewParamsHook looks for.
    TcxGridGroupSummaryInfo info(row, summaryItem);
    ResolveViewParams(isGroupSummary, &info, style, params);
}

void TcxGridColumnStyles::GetHeaderParams(foundation::TcxStyleParams& params) {
    foundation::TcxStyle* style = HeaderStyleOf(GridView(), Column());
    // A header has no row or summary item, so there is no data to pass; the hook needs only the
    // column for it.
    ResolveViewParams(isHeader, nullptr, style, params);
}

// Sends the defaults of a column's footer, group summary and header to the view's styles, so a
// column without a style of its own looks as the view prescribes. Other indexes stay with the base
// class.
void TcxGridColumnStyles::DefaultViewParamsHook(int index, platform::TObject* data,
                                                foundation::TcxStyleParams& params) {
    TcxGridTableViewStyles* viewStyles = TableStylesOf(Column());
    // The range test counts on isFooter being the first and isHeader the last of the column's own
    // style indexes. An index added between them would pass it and end in the final branch, which
    // treats it as a header.
    if (!viewStyles || index < isFooter || index > isHeader) {
        TcxCustomGridTableItemStyles::DefaultViewParamsHook(index, data, params);
        return;
    }
    if (index == isFooter) {
        // Data that is null or of another type is not an error: the view is then asked with no
        // row, level -1 and no summary item.
        auto* pos = dynamic_cast<TcxGridRowFooterCellPos*>(data);
        viewStyles->GetFooterParams(pos ? pos->Row : nullptr, Column(), pos ? pos->FooterGroupLevel : -1,
                                    pos ? pos->SummaryItem : nullptr, params);
    } else if (index == isGroupSummary) {
        auto* info = dynamic_cast<TcxGridGroupSummaryInfo*>(data);
        viewStyles->GetGroupSummaryParams(info ? info->Row : nullptr, info ? info->SummaryItem : nullptr, params);
    } else
        viewStyles->GetHeaderParams(Column(), params);
}

// The base part goes first, then the column's three styles and the style events; the closing
// Changed(0) covers the events, which are copied after the style setters have run.
void TcxGridColumnStyles::Assign(platform::TPersistent* source) {
    TcxCustomGridTableItemStyles::Assign(source);
    if (auto* other = dynamic_cast<TcxGridColumnStyles*>(source)) {
        SetFooter(other->Footer());
        SetGroupSummary(other->GroupSummary());
        SetHeader(other->Header());
        AssignStyleEvents(*other);
        Item()->Changed(0);
    }
}

// --- Summary façade ----------------------------------------------------------------------

data::TcxDataSummaryItems* TcxGridColumnSummary::Items(bool footer) const {
    // All the summary getters and setters go through here. The column keeps no summary data
    // itself: its settings live in the data controller's summary items and are found by the
    // column's index.
    TcxCustomGridTableView* view = column_->GridView();
    // Null when there is no view or data controller, or when the column has no index yet. Getters
    // then answer skNone, an empty string or false, and setters do nothing.
    if (!view || !view->GridDataController() || column_->Index() < 0) return nullptr;
    data::TcxDataSummary& summary = view->GridDataController()->Summary();
    // Group footers and group rows share the default group summary items; only the position passed
    // with the index tells the two apart.
    return footer ? &summary.FooterSummaryItems() : &summary.DefaultGroupSummaryItems();
}

// Each use defines four methods, the getter and setter of a summary's kind and of its format. The
// item collection is fetched anew in every call, so nothing here holds a pointer that could
// outlive a change of view.
#define GRID_COLUMN_SUMMARY_PAIR(Name, footerItems, position)                                              \
    TcxSummaryKind TcxGridColumnSummary::Name##Kind() const {                                                \
        data::TcxDataSummaryItems* items = Items(footerItems);                                               \
        return items ? items->GetItemKind(column_->Index(), position) : TcxSummaryKind::skNone;             \
    }                                                                                                        \
    void TcxGridColumnSummary::Set##Name##Kind(TcxSummaryKind value) {                                       \
        if (data::TcxDataSummaryItems* items = Items(footerItems))                                           \
            items->SetItemKind(column_->Index(), position, value);                                           \
    }                                                                                                        \
    std::string TcxGridColumnSummary::Name##Format() const {                                                 \
        data::TcxDataSummaryItems* items = Items(footerItems);                                               \
        return items ? items->GetItemFormat(column_->Index(), position) : std::string();                    \
    }                                                                                                        \
    void TcxGridColumnSummary::Set##Name##Format(const std::string& value) {                                 \
        if (data::TcxDataSummaryItems* items = Items(footerItems))                                           \
            items->SetItemFormat(column_->Index(), position, value);                                         \
    }
// Two arguments keep the three summaries apart: Footer and GroupFooter have the same position but
// different collections, while GroupFooter and Group have the same collection but different
// positions.
GRID_COLUMN_SUMMARY_PAIR(Footer, true, TcxSummaryPosition::spFooter)
GRID_COLUMN_SUMMARY_PAIR(GroupFooter, false, TcxSummaryPosition::spFooter)
GRID_COLUMN_SUMMARY_PAIR(Group, false, TcxSummaryPosition::spGroup)
#undef GRID_COLUMN_SUMMARY_PAIR

bool TcxGridColumnSummary::SortByGroupFooterSummary() const {
    data::TcxDataSummaryItems* items = Items(false);
    return items && items->GetItemSorted(column_->Index(), TcxSummaryPosition::spFooter);
}
// The sort flag belongs to the summary item at the spFooter position, so it is separate from the
// one SetSortByGroupSummary sets at spGroup.
void TcxGridColumnSummary::SetSortByGroupFooterSummary(bool value) {
    if (data::TcxDataSummaryItems* items = Items(false))
        items->SetItemSorted(column_->Index(), TcxSummaryPosition::spFooter, value);
}
bool TcxGridColumnSummary::SortByGroupSummary() const {
    data::TcxDataSummaryItems* items = Items(false);
    return items && items->GetItemSorted(column_->Index(), TcxSummaryPosition::spGroup);
}
void TcxGridColumnSummary::SetSortByGroupSummary(bool value) {
    if (data::TcxDataSummaryItems* items = Items(false))
        items->SetItemSorted(column_->Index(), TcxSummaryPosition::spGroup, value);
}

void TcxGridColumnSummary::Assign(platform::TPersistent* source) {
    auto* other = dynamic_cast<TcxGridColumnSummary*>(source);
    // For a source of another type the base class decides what happens, and nothing is copied
    // here.
    if (!other) {
        platform::TPersistent::Assign(source);
        return;
    }
    // Values are read and written through the façade, so both columns should have a view and an
    // index by now. A source without them reads as skNone, empty and false, which overwrites this
    // column's settings; a target without them keeps nothing of what is copied.
    SetFooterFormat(other->FooterFormat());
    SetFooterKind(other->FooterKind());
    SetGroupFooterFormat(other->GroupFooterFormat());
    SetGroupFooterKind(other->GroupFooterKind());
    SetGroupFormat(other->GroupFormat());
    SetGroupKind(other->GroupKind());
    SetSortByGroupFooterSummary(other->SortByGroupFooterSummary());
    SetSortByGroupSummary(other->SortByGroupSummary());
}

// --- Column ------------------------------------------------------------------------------

TcxGridColumn::TcxGridColumn(platform::TComponent* owner)
    : Derive(owner), headerGlyph_(std::make_unique<platform::TBitmap>()),
      summary_(std::make_unique<TcxGridColumnSummary>(this)) {
    // Options() and Styles() cast to the column classes without a check, which holds because these
    // two objects are installed here.
    SetOptionsObject(std::make_unique<TcxGridColumnOptions>(this));
    SetStylesObject(std::make_unique<TcxGridColumnStyles>(this));
    // Catches changes made directly to the bitmap as well as those made by SetHeaderGlyph, which
    // has no Changed call of its own and relies on this handler.
    headerGlyph_->OnChange = [this](platform::TObject*) { Changed(1); };
}

TcxGridColumn::~TcxGridColumn() {
    // Both calls reach the view through the column, so they must come before RemoveItem. Each
    // returns at once if there is nothing to clear, so a column that is neither selected nor the
    // preview does not disturb the view here.
    SetSelected(false);
    SetPreview(false);
    // The view lets the column go while it is still a column.
    if (GridView()) GridView()->RemoveItem(this);
}

TcxGridTableView* TcxGridColumn::TableView() const { return ClassCast<TcxGridTableView>(GridView()); }
TcxGridColumnOptions* TcxGridColumn::Options() const {
    return static_cast<TcxGridColumnOptions*>(TcxCustomGridTableItem::Options());
}
TcxGridColumnStyles* TcxGridColumn::Styles() const {
    return static_cast<TcxGridColumnStyles*>(TcxCustomGridTableItem::Styles());
}

// The fallback for footer and group summary alignment as long as none has been assigned; left when
// the column has no editor properties.
platform::TAlignment TcxGridColumn::EditorAlignment() {
    editors::TcxCustomEditProperties* properties = ResolvedProperties();
    return properties ? properties->Alignment()->Horz() : platform::taLeftJustify;
}

platform::TAlignment TcxGridColumn::FooterAlignmentHorz() {
    return footerAlignmentHorzAssigned_ ? footerAlignmentHorz_ : EditorAlignment();
}
void TcxGridColumn::SetFooterAlignmentHorz(platform::TAlignment value) {
    // A value equal to the one in effect is ignored, so the alignment goes on following the
    // editor. With a right-aligned editor and nothing assigned, setting right changes nothing, and
    // the footer still turns left if the editor later does. While loading, the value is taken as
    // assigned even when equal.
    if (value == FooterAlignmentHorz() && !IsLoadingState()) return;
    footerAlignmentHorz_ = value;
    footerAlignmentHorzAssigned_ = true;
    Changed(1);
}
bool TcxGridColumn::IsFooterAlignmentHorzStored() {
    // Only an assigned value that differs from the editor's needs storing: right over a
    // right-aligned editor is left out, right over a left-aligned one is kept.
    return footerAlignmentHorzAssigned_ && footerAlignmentHorz_ != EditorAlignment();
}

platform::TAlignment TcxGridColumn::GroupSummaryAlignment() {
    return groupSummaryAlignmentAssigned_ ? groupSummaryAlignment_ : EditorAlignment();
}
void TcxGridColumn::SetGroupSummaryAlignment(platform::TAlignment value) {
    // The same rule as for the footer: an equal value leaves the alignment tied to the editor,
    // except while loading.
    if (value == GroupSummaryAlignment() && !IsLoadingState()) return;
    groupSummaryAlignment_ = value;
    groupSummaryAlignmentAssigned_ = true;
    Changed(1);
}
bool TcxGridColumn::IsGroupSummaryAlignmentStored() {
    return groupSummaryAlignmentAssigned_ && groupSummaryAlignment_ != EditorAlignment();
}

void TcxGridColumn::SetHeaderAlignmentHorz(platform::TAlignment value) {
    // The flag is set before the comparison, unlike in the footer's setter. An explicit left
    // therefore counts as assigned though it equals the reset value, and Assign will copy it.
    headerAlignmentHorzAssigned_ = true;
    if (Store(headerAlignmentHorz_, value)) Changed(1);
}
void TcxGridColumn::SetHeaderAlignmentVert(foundation::TcxAlignmentVert value) {
    headerAlignmentVertAssigned_ = true;
    if (Store(headerAlignmentVert_, value)) Changed(1);
}
void TcxGridColumn::SetHeaderGlyph(platform::TBitmap* value) { headerGlyph_->Assign(value); }
void TcxGridColumn::SetHeaderGlyphAlignmentHorz(platform::TAlignment value) {
    if (Store(headerGlyphAlignmentHorz_, value)) Changed(1);
}
void TcxGridColumn::SetHeaderGlyphAlignmentVert(foundation::TcxAlignmentVert value) {
    if (Store(headerGlyphAlignmentVert_, value)) Changed(1);
}

// While the view is assigning its items, a real group index is handed to the view to be applied
// later. An index of -1, which ungroups, takes effect at once.
void TcxGridColumn::SetGroupIndex(int value) {
    if (GridView() && GridView()->IsAssigningItems() && value != -1)
        GridView()->AssignGroupIndexLater(this, value);
    else
        ChangeGroupIndex(value);
}

// Sorting follows the same scheme as grouping: a real index waits until the view has assigned its
// items, -1 does not.
void TcxGridColumn::SetSortIndex(int value) {
    if (GridView() && GridView()->IsAssigningItems() && value != -1)
        GridView()->AssignSortIndexLater(this, value);
    else
        ChangeSortIndex(value);
}

bool TcxGridColumn::HidesOnGrouping() {
    TcxGridTableView* view = TableView();
    return view && view->OptionsCustomize()->ColumnHidingOnGrouping();
}

// Returns false and changes nothing if the column cannot be grouped. Otherwise it sets the index
// first and then adjusts visibility; true means that the index was passed on, not that the
// visibility changed.
bool TcxGridColumn::ChangeGroupIndexByUser(int value, bool showWhenUngrouped) {
    if (!IsGroupable()) return false;
    SetGroupIndex(value);
    if (value == -1) {
        // The column comes back only if the caller wants it, showing is allowed and it was visible
        // before grouping, so one that was already hidden stays hidden.
        if (showWhenUngrouped && CanShowOnUngrouping() && WasVisibleBeforeGrouping()) SetVisible(true);
    } else if (HidesOnGrouping() && IsHideable())
        SetVisible(false);
    return true;
}

void TcxGridColumn::SetSelected(bool value) {
    // Without a real change the view is not told, so repeated calls cost nothing.
    if (!Store(selected_, value)) return;
    if (TcxGridTableView* view = TableView()) view->SelectedColumnsChanged(this);
}

bool TcxGridColumn::IsPreview() const {
    TcxGridTableView* view = TableView();
    return view && view->Preview() && view->Preview()->Column() == this;
}

void TcxGridColumn::SetPreview(bool value) {
    // Clearing has an effect only on the column that is the preview now. Without this test,
    // SetPreview(false) on any other column, as in the destructor, would take the preview away
    // from the one that has it.
    if (value == IsPreview()) return;
    if (TcxGridTableView* view = TableView()) view->Preview()->SetColumn(value ? this : nullptr);
}

// Asks the filter helper registered for the column's editor class whether LIKE is among the
// operators it offers. Without editor properties or a registered helper the answer is no.
bool TcxGridColumn::FilterRowUsesLike() {
    editors::TcxCustomEditProperties* properties = ResolvedProperties();
    if (!properties) return false;
    editors::TcxCustomFilterEditHelperClass helper =
        editors::FilterEditHelperRegistry()->HelperClassFor(properties->ClassType());
    if (!helper) return false;
    data::TcxValueTypeClass valueType = DataBinding() ? DataBinding()->ValueTypeClass() : nullptr;
    // The offered operators come as a set of bits, so one mask tells whether LIKE is in it,
    // whatever others are there.
    return (helper->GetOfferedOperators(properties, valueType, true) &
            editors::FilterOperatorBit(editors::fcoLike)) != 0;
}

// The preview column does not count as a visible column, even when the base class would show it.
bool TcxGridColumn::IsVisibleValue() const { return TcxCustomGridTableItem::IsVisibleValue() && !IsPreview(); }

bool TcxGridColumn::IsWidthFixed() const { return !Options()->HorzSizing(); }

void TcxGridColumn::ResetAssignedFlags() {
    // Value and flag go back together: a flag left set would make Assign copy the reset value as
    // if it had been chosen. The fields are written directly, so these lines raise no Changed.
    headerAlignmentHorz_ = platform::taLeftJustify;
    headerAlignmentHorzAssigned_ = false;
    headerAlignmentVert_ = foundation::vaTop;
    headerAlignmentVertAssigned_ = false;
    TcxCustomGridTableItem::ResetAssignedFlags();
}

bool TcxGridColumn::IsSizable() const {
    // The base class can refuse sizing for good; the view's option can only restrict it further,
    // and a column without a view is not restricted by it.
    if (!TcxCustomGridTableItem::IsSizable()) return false;
    TcxGridTableView* view = TableView();
    return !view || view->OptionsCustomize()->ColumnHorzSizing();
}

// Starts from the base class's width, adds grid lines, then widens to the largest header, footer
// or row footer cell of this column. With 60 from the base, a line of 1 on both sides and a header
// needing 80, the result goes 60, 62, 80.
int TcxGridColumn::MeasureContentWidth() {
    int width = TcxCustomGridTableItem::MeasureContentWidth();
    TcxGridTableView* view = TableView();
    auto* viewInfo = view ? dynamic_cast<TcxGridTableViewInfo*>(view->ViewInfo()) : nullptr;
    if (!viewInfo) return width;
    const foundation::TcxBorders borders = viewInfo->GetCellBorders(IsMostRight());
    // Each bordered side adds one line width. The lines are added before the comparisons below, so
    // they do not come on top of a header's or footer's own width.
    for (unsigned side : {foundation::bLeft, foundation::bRight})
        if (borders & side) width += viewInfo->GetGridLineWidth();
    // For a hidden column or view the headers and footers are left out, and the result is the cell
    // width with its lines.
    if (!Visible() || !view->IsVisible()) return width;
    if (TcxGridHeaderViewInfo* headers = viewInfo->HeaderViewInfo(); headers && view->OptionsView()->Header())
        for (int i = 0; i < headers->Count(); ++i)
            if (TcxGridColumnHeaderViewInfo* header = headers->Items(i); header->Column() == this)
                width = std::max(width, header->GetBestFitWidth());
    if (TcxGridFooterViewInfo* footer = viewInfo->FooterViewInfo(); footer && view->OptionsView()->Footer())
        width = std::max(width, footer->GetItemMaxWidth(this));
    // Only entries the records' view info returns as rows are measured: a null or one of another
    // type fails the cast and is skipped. A row may carry several footers, and the widest cell
    // among them counts.
    if (TcxCustomGridRecordsViewInfo* records = viewInfo->RecordsViewInfo())
        for (int i = 0; i < records->Count(); ++i)
            if (auto* row = dynamic_cast<TcxCustomGridRowViewInfo*>(records->ExistingItem(i)); row && row->HasFooters())
                for (int j = 0; j < row->FootersViewInfo()->Count(); ++j)
                    width = std::max(width, row->FootersViewInfo()->Items(j)->GetItemMaxWidth(this));
    return width;
}

bool TcxGridColumn::HasCustomDrawHeader() const {
    TcxGridTableView* view = TableView();
    return OnCustomDrawHeader || (view && view->OnCustomDrawColumnHeader);
}

bool TcxGridColumn::HasCustomDrawFooterCell() const {
    TcxGridTableView* view = TableView();
    return OnCustomDrawFooterCell || (view && view->OnCustomDrawFooterCell);
}

bool TcxGridColumn::HasCustomDrawGroupSummaryCell() const {
    TcxGridTableView* view = TableView();
    return OnCustomDrawGroupSummaryCell || (view && view->OnCustomDrawGroupSummaryCell);
}

namespace {

// The column's handler, then the view's unless the column's drew the cell;
// the view's is copied first, as the column's may free the view.
bool CustomDrawInTurn(TcxGridTableView* view, const TcxGridColumnCustomDrawHeaderEvent& own,
                      TcxGridCustomDrawCellEvent TcxGridTableView::*viewEvent, foundation::TcxCanvas* canvas,
                      TcxCustomGridViewCellViewInfo* cell) {
    const TcxGridCustomDrawCellEvent viewHandler = view ? view->*viewEvent : TcxGridCustomDrawCellEvent{};
    bool done = false;
    if (own) own(view, canvas, cell, done);
    // The view's handler gets the same flag, still false at this point, so the result tells
    // whether either of the two drew the cell.
    if (!done && viewHandler) viewHandler(view, canvas, cell, done);
    return done;
}

}  // namespace

bool TcxGridColumn::DoCustomDrawHeader(foundation::TcxCanvas* canvas, TcxCustomGridViewCellViewInfo* cell) {
    return CustomDrawInTurn(TableView(), OnCustomDrawHeader, &TcxGridTableView::OnCustomDrawColumnHeader, canvas,
                            cell);
}

bool TcxGridColumn::DoCustomDrawFooterCell(foundation::TcxCanvas* canvas, TcxCustomGridViewCellViewInfo* cell) {
    return CustomDrawInTurn(TableView(), OnCustomDrawFooterCell, &TcxGridTableView::OnCustomDrawFooterCell, canvas,
                            cell);
}

// The column's event also takes the row, the column and the summary item, so it does not fit
// CustomDrawInTurn. The order is the same as there: the view's handler is copied first and runs
// only if the column's has not drawn the cell.
bool TcxGridColumn::DoCustomDrawGroupSummaryCell(foundation::TcxCanvas* canvas, TcxCustomGridRecord* row,
                                                 data::TcxDataSummaryItem* summaryItem,
                                                 TcxCustomGridViewCellViewInfo* cell) {
    TcxGridTableView* view = TableView();
    const TcxGridCustomDrawCellEvent viewHandler =
        view ? view->OnCustomDrawGroupSummaryCell : TcxGridCustomDrawCellEvent{};
    bool done = false;
    if (OnCustomDrawGroupSummaryCell) OnCustomDrawGroupSummaryCell(this, canvas, row, this, summaryItem, cell, done);
    if (!done && viewHandler) viewHandler(view, canvas, cell, done);
    return done;
}

// Null when the view has no table view info. The call is not a plain getter: it may run a whole
// layout before it returns.
TcxGridTableViewInfo* TcxGridColumn::CurrentViewInfo() {
    TcxGridTableView* view = TableView();
    auto* viewInfo = view ? dynamic_cast<TcxGridTableViewInfo*>(view->ViewInfo()) : nullptr;
    if (!viewInfo) return nullptr;
    // Under a lock the last layout may show columns that have changed since.
    const TcxCustomGrid* grid = view->GridControl();
    if (view->IsUpdating() || (grid && grid->IsUpdateLocked())) viewInfo->Recalculate();
    return viewInfo;
}

void TcxGridColumn::FreezeAutoWidths() {
    TcxGridTableView* view = TableView();
    // Nothing to freeze unless the view shares out its width among the columns automatically.
    if (!view || !view->OptionsView()->ColumnAutoWidth()) return;
    TcxGridTableViewInfo* viewInfo = CurrentViewInfo();
    if (TcxGridHeaderViewInfo* headers = viewInfo ? viewInfo->HeaderViewInfo() : nullptr) headers->AssignColumnWidths();
}

// The second freeze runs while the column still counts as being sized, so
// that a layout it needs shares out only what lies right of the column.
void TcxGridColumn::SetWidthByUser(int value) {
    TcxGridTableView* view = TableView();
    if (!view) {
        TcxCustomGridTableItem::SetWidthByUser(value);
        return;
    }
    // The first freeze comes before the new width is set, so it works from the widths of the
    // layout as it was until now.
    FreezeAutoWidths();
    TcxCustomGridTableItem* wasSized = view->ItemBeingSized();
    view->SetItemBeingSized(this);
    {
        // Puts back the item that was being sized before, possibly none, at the end of the block
        // and also if something inside throws.
        Finally restore{[view, wasSized] { view->SetItemBeingSized(wasSized); }};
        TcxCustomGridTableItem::SetWidthByUser(value);
        // Set again so that the freeze finds this column as the one being sized, whatever the base
        // call left there.
        view->SetItemBeingSized(this);
        FreezeAutoWidths();
    }
    // Comes after the block, so the previous sized item is already back when this change is
    // announced.
    Changed(vcSize);
}

bool TcxGridColumn::IsFocusable(TcxCustomGridRecord* record) {
    // In the filter row the base class's rule does not apply: a cell takes the focus if the column
    // is shown and can be filtered.
    if (record && ClassCast<TcxGridFilterRow>(record)) return IsVisibleNow() && IsFilterable(false);
    return TcxCustomGridTableItem::IsFocusable(record);
}

bool TcxGridColumn::CanStartEditing() {
    TcxCustomGridTableController* controller = GridView() ? GridView()->TableController() : nullptr;
    TcxCustomGridRecord* focused = controller ? controller->FocusedRecord() : nullptr;
    // In the filter row a cell can be edited wherever it can be focused. This returns before the
    // merging test, so a column with merged cells can still be filtered there, while its data
    // cells cannot be edited.
    if (focused && ClassCast<TcxGridFilterRow>(focused)) return IsFocusable(focused);
    return TcxCustomGridTableItem::CanStartEditing() && !CanMergeCells();
}

void TcxGridColumn::Focus() {
    TcxGridTableView* view = TableView();
    auto* controller = view ? ClassCast<TcxGridTableController>(view->Controller()) : nullptr;
    // With cell selection, moving the focus to another column reduces the selected columns to this
    // one and makes it the anchor for later extension. If the column already has the focus, the
    // selection is left as it is.
    if (controller && controller->IsCellMultiSelect() && !IsFocused()) {
        view->LockUpdates();
        // Selection and anchor change under one lock, which ends with this block, before the base
        // class moves the focus.
        Finally unlock{[view] { view->UnlockUpdates(); }};
        controller->SelectColumns(this, this);
        controller->SetCellSelectionAnchor(this);
    }
    TcxCustomGridTableItem::Focus();
}

void TcxGridColumn::NotifyWidthChanged(bool fireEvent) {
    // The width is part of the form's design: a designer showing the grid
    // hears of it (nobody does at run time).
    if (TcxGridTableView* view = TableView()) foundation::SetDesignerModified(view->GridControl());
    // The flag holds back only the view's event; the designer is told in either case.
    if (fireEvent)
        if (TcxGridTableView* view = TableView()) view->DoColumnSizeChanged(this);
}

bool TcxGridColumn::CanMergeCells() {
    TcxGridTableView* view = TableView();
    // Both must agree: the column's option and the view's own test. CanStartEditing uses the
    // answer too, so turning merging on also stops editing in data cells.
    return Options()->CellMerging() && view && view->CanMergeCells();
}

// Both handlers run, the column's first. Unlike with custom drawing, the column's handler has no
// way to keep the view's from being called.
void TcxGridColumn::DoHeaderClick() {
    if (OnHeaderClick) OnHeaderClick(this);
    if (TcxGridTableView* view = TableView()) view->DoColumnHeaderClick(this);
}

bool TcxGridColumn::CellValuesEqual(TcxCustomGridRecord* row1, editors::TcxCustomEditProperties* properties1,
                                    const platform::Variant& value1, TcxCustomGridRecord* row2,
                                    editors::TcxCustomEditProperties* properties2, const platform::Variant& value2) {
    // The starting answer asks for the same properties object, not merely equal settings, as well
    // as equal values.
    bool equal = properties1 == properties2 && value1 == value2;
    if (OnCompareValuesForCellMerging) OnCompareValuesForCellMerging(this, properties1, value1, properties2, value2, equal);
    // Runs last and receives the answer so far, so it has the final word. Two cells with 5 and the
    // same properties start as equal; if the first handler says no, this one can still merge them.
    if (OnCompareRowValuesForCellMerging)
        OnCompareRowValuesForCellMerging(this, row1, properties1, value1, row2, properties2, value2, equal);
    return equal;
}

void TcxGridColumn::Assign(platform::TPersistent* source) {
    if (auto* other = dynamic_cast<TcxGridColumn*>(source)) {
        SetFooterAlignmentHorz(other->FooterAlignmentHorz());
        SetGroupSummaryAlignment(other->GroupSummaryAlignment());
        SetHeaderGlyph(other->HeaderGlyph());
        SetHeaderGlyphAlignmentHorz(other->HeaderGlyphAlignmentHorz());
        SetHeaderGlyphAlignmentVert(other->HeaderGlyphAlignmentVert());
        // Header alignments are copied only if the source had them assigned; otherwise this column
        // keeps its own. Copying them regardless would mark them as assigned here.
        if (other->headerAlignmentHorzAssigned_) SetHeaderAlignmentHorz(other->HeaderAlignmentHorz());
        if (other->headerAlignmentVertAssigned_) SetHeaderAlignmentVert(other->HeaderAlignmentVert());
        summary_->Assign(other->Summary());
        // Handlers are replaced as they are, so an event the source leaves empty is cleared here
        // too.
        OnCompareRowValuesForCellMerging = other->OnCompareRowValuesForCellMerging;
        OnCompareValuesForCellMerging = other->OnCompareValuesForCellMerging;
        OnHeaderClick = other->OnHeaderClick;
        OnCustomDrawHeader = other->OnCustomDrawHeader;
        OnCustomDrawFooterCell = other->OnCustomDrawFooterCell;
        OnCustomDrawGroupSummaryCell = other->OnCustomDrawGroupSummaryCell;
    }
    // Runs for every source, after the column's own part, so a source that is a plain item still
    // passes on what the base class can copy.
    TcxCustomGridTableItem::Assign(source);
}

}  // namespace grid
