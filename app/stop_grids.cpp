// The stop grid, the fare matrices and their shared rules.
#include "app/stop_grids.h"

#include <algorithm>

#include "app/message_dialog.h"
#include "platform/rtl/variant.h"
#include "routes/march_data.h"
#include "ui/controls/buttons/group_box.h"
#include "ui/data/controller/data_controller.h"
#include "ui/editors/edit_properties_parts.h"
#include "ui/editors/label_properties.h"
#include "ui/editors/combo_box.h"
#include "ui/editors/mask_edit.h"
#include "ui/editors/paint_utils.h"
#include "ui/editors/text_edit_properties.h"
#include "ui/editors_ext/currency_edit.h"
#include "ui/foundation/graphics/canvas.h"
#include "ui/foundation/graphics/text_flags.h"
#include "ui/grid/banded/band.h"
#include "ui/grid/banded/banded_column.h"
#include "ui/grid/banded/banded_options.h"
#include "ui/grid/banded/banded_table_view.h"
#include "ui/grid/banded/bands.h"
#include "ui/grid/core/grid_control.h"
#include "ui/grid/core/grid_level.h"
#include "ui/grid/data/grid_item_data_binding.h"
#include "ui/grid/data/table_view_data.h"
#include "ui/grid/table/custom_table_options.h"
#include "ui/grid/table/data_cell_view_info.h"
#include "ui/grid/table/grid_column.h"
#include "ui/grid/table/table_options.h"
#include "ui/grid/table/table_view.h"

namespace app {

using namespace platform;
using routes::Currency;

namespace {

using PropertiesClass = ClassRef<editors::TcxCustomEditProperties>;

// Builds and runs the grids the route editors share: the stop grid, and the fare matrices shaped
// from its row count. A typed count is validated and then passed to the derived form's SetKolOst;
// there SetStopRows has to come before BuildStoimView, which reads the count back from the stop
// grid. StoreHeader and StoreOstNames carry the window's values into MarchData, LoadHeader and
// LoadOstNames bring them back. The grids given to TrackGrid stand in one list that holds their
// changed flags and sets the order in which ActiveView asks them.
const char* const KolOstRange = "Ошибка ввода: Значение поля \"Количество остановок\" должно быть от 2 до 63";

// A column showing its text as a centred label that takes no focus.
void MakeLabelColumn(grid::TcxGridColumn* column, const char* valueType) {
    // The class is assigned first, because the alignment below is set on the properties it brings.
    column->AssignPropertiesClass(PropertiesClass::Of<editors::TcxLabelProperties>());
    column->Properties()->Alignment()->SetHorz(taCenter);
    column->DataBinding()->SetValueType(valueType);
    column->Options()->SetEditing(false);
    column->Options()->SetFocusing(false);
}

// A fare matrix is a banded view: the label column alone in a band fixed at
// the left, the money columns in the band that scrolls.
grid::TcxGridTableView* NewMatrixView(TComponent* owner) { return new grid::TcxGridBandedTableView(owner); }

// AddMatrixColumn addresses the bands by number, so the order here matters: band 0 is the one held
// at the left, band 1 the one that scrolls. The cast holds for views made by NewMatrixView.
void MakeBands(grid::TcxGridTableView* view) {
    auto* banded = static_cast<grid::TcxGridBandedTableView*>(view);
    banded->Bands()->Add()->SetFixedKind(grid::fkLeft);
    banded->Bands()->Add();
    banded->OptionsView()->SetBandHeaders(false);
    banded->OptionsView()->SetFixedBandSeparatorWidth(1);
}

// The label column first, then the money columns, each placed and typed
// as it joins the view.
grid::TcxGridColumn* AddMatrixColumn(grid::TcxGridTableView* view) {
    auto* banded = static_cast<grid::TcxGridBandedTableView*>(view);
    // The number of columns already there decides the kind: the first goes to band 0 as text,
    // later ones to band 1 as money.
    if (banded->ColumnTotal() == 0) return banded->AddBandedColumn(0, data::TcxStringValueType::Class());
    return banded->AddBandedColumn(1, data::TcxCurrencyValueType::Class());
}

}  // namespace

grid::TcxGridTableView* NewRouteGridView(TComponent* owner, TWinControl* parent, const std::string& name) {
    return ShowRouteGridView(new grid::TcxGridTableView(owner), parent, name);
}

grid::TcxGridTableView* ShowRouteGridView(grid::TcxGridTableView* view, TWinControl* parent, const std::string& name) {
    auto* control = new grid::TcxGrid(view->Owner());
    // Drops the first four characters, so "ViewNameOst" gives "GridNameOst"; substr throws for a
    // name shorter than four.
    control->SetName("Grid" + name.substr(4));
    control->SetParent(parent);
    control->SetAlign(alClient);
    // Applies when the view's owner is a route window; with another owner the cast gives null and
    // the control is not held.
    if (auto* form = dynamic_cast<TFormMarch*>(view->Owner())) form->HoldWhileBuilding(control);
    // The view comes from a plain new, here or in the caller, so this step is run by hand before
    // the view gets its name and control.
    view->AfterConstruction();
    view->SetName(name);
    view->SetControl(control);
    control->AddLevel()->SetGridView(view);
    view->TableOptionsData()->SetInserting(false);
    view->TableOptionsData()->SetDeleting(false);
    view->OptionsCustomize()->SetColumnSorting(false);
    view->OptionsCustomize()->SetColumnGrouping(false);
    view->OptionsCustomize()->SetColumnFiltering(false);
    view->OptionsCustomize()->SetColumnMoving(false);
    view->OptionsView()->SetGroupByBox(false);
    view->TableOptionsBehavior()->SetGoToNextCellOnEnter(true);
    view->TableOptionsBehavior()->SetFocusCellOnCycle(true);
    return view;
}

controls::TcxGroupBox* NewGridBox(TComponent* owner, TWinControl* parent, const char* name, const char* caption) {
    auto* box = new controls::TcxGroupBox(owner);
    box->SetName(name);
    box->SetCaption(caption);
    box->SetParent(parent);
    return box;
}

TStopGridForm::TStopGridForm(TComponent* owner, std::uint8_t kind, int numMarchLength, int nameLength)
    : Derive(owner, kind, numMarchLength) {
    // Only the stop grid is built here. The count edit, the fare matrices and the layout come from
    // AddKolOstRow, NewFareView and SetBoxes, which are left to the derived form.
    GroupBoxOst = NewGridBox(this, this, "GroupBoxOst", "Остановки");
    ViewNameOst = NewRouteGridView(this, GroupBoxOst, "ViewNameOst");
    ViewNameOst->LockUpdates();
    ColNameOstNum = ViewNameOst->AddColumn();
    ColNameOstNum->SetName("ColNameOstNum");
    ColNameOstNum->SetCaption("№");
    ColNameOstNum->SetWidth(40);
    MakeLabelColumn(ColNameOstNum, "Integer");
    ColNameOstName = ViewNameOst->AddColumn();
    ColNameOstName->SetName("ColNameOstName");
    ColNameOstName->SetCaption("Название");
    ColNameOstName->SetWidth(180);
    ColNameOstName->AssignPropertiesClass(PropertiesClass::Of<editors::TcxTextEditProperties>());
    static_cast<editors::TcxTextEditProperties*>(ColNameOstName->Properties())->SetMaxLength(nameLength);
    ColNameOstName->DataBinding()->SetValueType("String");
    ViewNameOst->UnlockUpdates();
    // Tracked in the constructor, before a derived form can add its matrices, so the stop grid is
    // the first one ActiveView asks.
    TrackGrid(ViewNameOst);
}

TStopGridForm::~TStopGridForm() {
    // These handlers capture this, so a resize or grid event arriving after this destructor would
    // call into a part of the window that no longer exists.
    OnResize = nullptr;
    for (const auto& [view, changed] : grids_) {
        view->OnFocusedItemChanged = nullptr;
        view->OnEditValueChanged = nullptr;
        view->OnEditing = nullptr;
    }
}

void TStopGridForm::AddKolOstRow() {
    // The mask lets through one or two digits, so 1 or 99 still pass it; the range is checked on
    // validation.
    EditKolOst = NewMaskEdit(this, "EditKolOst", "\\d{1,2}");
    EditKolOst->Properties()->OnValidate = [this](TObject*, Variant& value, std::string& text, bool& error) {
        EditKolOstPropertiesValidate(value, text, error);
    };
    EditKolOst->Properties()->OnEditValueChanged = [this](TObject*) { EditKolOstPropertiesEditValueChanged(); };
    AddRow("Кол-во остановок", EditKolOst, 40);
}

void TStopGridForm::AddOwnRoundingRows() {
    ComboBoxOkrug = NewListCombo(this, "ComboBoxOkrug", {"До 1р", "До 10р", "До 50р", "До 100р"});
    ComboBoxOkrug->Properties()->OnEditValueChanged = [this](TObject*) {
        MarchData->ApplyOkrug(IndexByte(ComboBoxOkrug));
        OkrugChanged();
    };
    AddRow("Округление", ComboBoxOkrug, 120);
    AddKolOstRow();
    ComboBoxTypJest = NewTypJestCombo(this);
    AddRow("Тип жесткости", ComboBoxTypJest, 120);
    EditStrahSbor = NewFeeEdit();
    // The edit exists although the kind does not show it: StoreHeader and LoadHeader use it
    // without a null test and ask only whether it is visible.
    EditStrahSbor->SetVisible(false);
    EditStrahSbor->SetParent(GroupBox);
}

bool TStopGridForm::StoreHeader() {
    // Either refusal ends the method before the header fields below are touched.
    if (!StoreNumMarch() || !StoreNamesAndGroup()) return false;
    routes::TMarchHeader& h = MarchData->Header;
    h.Okrug = ComboBoxOkrug ? IndexByte(ComboBoxOkrug) : routes::NotSetByte;
    const std::uint8_t count = KolOstOf();
    // The header's count is a signed byte with its own unset marker, so the 255 from KolOstOf is
    // translated rather than cast.
    h.KolOst = count == routes::NotSetByte ? routes::NotSetCount : static_cast<std::int8_t>(count);
    h.TypJest = ComboBoxTypJest ? IndexByte(ComboBoxTypJest) : routes::NotSetByte;
    h.StrahSbor = EditStrahSbor->Visible() ? MoneyOf(EditStrahSbor) : routes::NotSetMoney;
    h.Stoim = routes::NotSetMoney;
    h.TarifProezd = routes::NotSetFloat;
    h.TarifBagag = routes::NotSetFloat;
    return true;
}

void TStopGridForm::LoadHeader() {
    const routes::TMarchHeader& h = MarchData->Header;
    if (ComboBoxOkrug) {
        SetIndexByte(ComboBoxOkrug, h.Okrug);
        // The rounding is applied directly, without relying on the combo's change event.
        MarchData->ApplyOkrug(h.Okrug);
    }
    SetEditText(EditNumMarch, MarchData->NumMarchText());
    LoadNamesAndGroup();
    // A stored count outside the range, such as 1, shows as an empty field and leaves the grids
    // with 0 stops.
    const bool counted = h.KolOst >= 2 && h.KolOst <= routes::MaxStops;
    SetEditText(EditKolOst, counted ? std::to_string(h.KolOst) : std::string());
    if (ComboBoxTypJest) SetIndexByte(ComboBoxTypJest, h.TypJest);
    SetMoney(EditStrahSbor, EditStrahSbor->Visible() ? h.StrahSbor : routes::NotSetMoney);
    // Called in any case, so the grids follow the header even when the text set above brings no
    // change event. It comes after the rounding has been applied.
    SetKolOst(counted ? h.KolOst : 0);
}

// Only a new count in range reshapes the grids: anything else, an emptied
// field too, is refused and the count typed before comes back, so that no
// slip of a key drops the stops and what the grids hold for them.
void TStopGridForm::EditKolOstPropertiesValidate(Variant& displayValue, std::string& errorText, bool& error) {
    const Variant kept = EditKolOst->EditValue();
    // Blank over blank passes, so a route without a count can be left that way. Blank over 12 goes
    // on to the refusal below, and 12 returns.
    if (IsBlank(displayValue) && IsBlank(kept)) return;
    const std::string text = IsBlank(displayValue) ? std::string() : displayValue.ToString();
    // Checked before std::stoi, which throws on text that does not start with a number. After it,
    // "63" is accepted while "1" and "64" are refused.
    const bool digits = !text.empty() && text.size() <= 2 && text.find_first_not_of("0123456789") == std::string::npos;
    if (digits) {
        const int count = std::stoi(text);
        if (count >= 2 && count <= routes::MaxStops) return;
    }
    RejectInput(EditKolOst->Properties(), kept, displayValue, errorText, error, KolOstRange);
}

void TStopGridForm::EditKolOstPropertiesEditValueChanged() {
    const std::uint8_t count = KolOstOf();
    // An empty field reads as 255, which must not reach the grids as a count; 0 is the value that
    // disables them.
    SetKolOst(count == routes::NotSetByte ? 0 : count);
}

std::uint8_t TStopGridForm::KolOstOf() {
    const std::string text = TextOf(EditKolOst);
    if (text.empty()) return routes::NotSetByte;
    // Needs digits in the edit, which the mask and the validation see to.
    const int count = std::stoi(text);
    return count >= 2 && count <= routes::MaxStops ? static_cast<std::uint8_t>(count) : routes::NotSetByte;
}

// This row count serves as the stop count for BuildStoimView, StoreOstNames and LoadOstNames; they
// do not read the edit.
int TStopGridForm::GetOstRowCount() { return ViewNameOst->DataController()->RecordCount(); }

void TStopGridForm::SetStopRows(int count) {
    data::TcxCustomDataController* data = ViewNameOst->DataController();
    ViewNameOst->LockUpdates();
    data->SetRecordCount(count);
    for (int i = 0; i < count; ++i) data->SetValue(i, ColNameOstNum->Index(), Variant(i + 1));
    ViewNameOst->UnlockUpdates();
}

grid::TcxGridTableView* TStopGridForm::NewFareView(TWinControl* parent, const char* name, bool editable) {
    grid::TcxGridTableView* view = ShowRouteGridView(NewMatrixView(this), parent, name);
    // The bands must be there before BuildStoimView adds the first column, which names its band by
    // number.
    MakeBands(view);
    view->TableOptionsData()->SetEditing(editable);
    view->OnFocusedItemChanged = [this](grid::TcxCustomGridView* sender, grid::TcxCustomGridTableItem*,
                                        grid::TcxCustomGridTableItem* focused) {
        FareFocusedItemChanged(static_cast<grid::TcxCustomGridTableView*>(sender), focused);
    };
    TrackGrid(view);
    return view;
}

// For 4 stops the matrix has 3 rows, "от 1" to "от 3", and 4 columns: the labels, then "до 2" to
// "до 4". Row r starts at stop r + 1 and column c ends at stop c + 1, so row 0, column 1 is the
// fare from 1 to 2, and row 2, column 3 the fare from 3 to 4. Row 2, column 2 would lead from stop
// 3 to itself, which is why only cells with c > r hold fares.
void TStopGridForm::BuildStoimView(grid::TcxGridTableView* view) {
    const int stops = GetOstRowCount();
    data::TcxCustomDataController* data = view->DataController();
    view->LockUpdates();
    // Without columns the header row would show only the bands' empty room.
    view->OptionsView()->SetHeader(stops > 0);
    // Handled apart, since stops - 1 would be -1 below. This path returns early and so has to
    // release the update lock itself.
    if (stops == 0) {
        data->SetRecordCount(0);
        view->RemoveAllItems();
        view->UnlockUpdates();
        return;
    }
    // Columns come before the rows they gain: each column's storage is laid
    // out over the records already there, and a view being filled has none.
    // The visible columns are ordered once, after all of them took their
    // bands.
    if (data->RecordCount() > stops - 1) data->SetRecordCount(stops - 1);
    auto* banded = static_cast<grid::TcxGridBandedTableView*>(view);
    banded->HoldVisibleItems();
    // Columns already there stay with their cells; only the missing ones are made. From 4 to 6
    // stops this adds columns 4 and 5.
    while (view->ColumnTotal() < stops) {
        grid::TcxGridColumn* column = AddMatrixColumn(view);
        column->SetWidth(FareColumnWidth);
        column->SetHeaderAlignmentHorz(taCenter);
        // The label column skips the money settings and gets no drawing handler.
        if (column->Index() == 0) {
            MakeLabelColumn(column, "String");
            continue;
        }
        column->AssignPropertiesClass(PropertiesClass::Of<editors::TcxCurrencyEditProperties>());
        auto* money = static_cast<editors::TcxCurrencyEditProperties*>(column->Properties());
        money->SetDisplayFormat(MoneyFormat);
        money->Alignment()->SetHorz(taRightJustify);
        // The handler is taken when the column is made, so StoimValidate has to be set before the
        // first BuildStoimView; columns already there do not pick up a later one.
        if (StoimValidate) money->OnValidate = StoimValidate;
        column->OnCustomDrawCell = [this](grid::TcxCustomGridTableView*, foundation::TcxCanvas* canvas,
                                          grid::TcxGridTableDataCellViewInfo* cell,
                                          bool& done) { CustomDrawFareCell(canvas, cell, done); };
    }
    while (view->ColumnTotal() > stops) delete view->ColumnAt(view->ColumnTotal() - 1);
    banded->ReleaseVisibleItems();
    // This is where rows are gained: from 4 to 6 stops they grow from 3 to 5, now that the new
    // columns exist. From 6 to 4 they were already cut to 3 above.
    data->SetRecordCount(stops - 1);
    for (int r = 0; r + 1 < stops; ++r) data->SetValue(r, 0, Variant("от " + std::to_string(r + 1)));
    for (int c = 1; c < stops; ++c) view->ColumnAt(c)->SetCaption("до " + std::to_string(c + 1));
    view->UnlockUpdates();
}

std::optional<Currency> TStopGridForm::FareCell(grid::TcxGridTableView* view, int row, int column) {
    const Variant value = view->DataController()->GetValue(row, column);
    // An empty cell is no fare, which is not the same as a fare of 0.
    if (IsBlank(value)) return std::nullopt;
    return value.ToCurrency();
}

void TStopGridForm::SetFareCell(grid::TcxGridTableView* view, int row, int column, std::optional<Currency> fare) {
    // No fare is written as Null and not as 0, so that the two stay distinct when read back.
    view->DataController()->SetValue(row, column, fare ? Variant::FromCurrency(*fare) : Variant::Null());
}

void TStopGridForm::ClearFares(grid::TcxGridTableView* view) {
    const int rows = view->DataController()->RecordCount();
    const int columns = view->ColumnTotal();
    // Starting at c = r + 1 leaves the label column and the cells under the diagonal untouched;
    // with 4 stops, 3 + 2 + 1 = 6 cells are emptied.
    for (int r = 0; r < rows; ++r)
        for (int c = r + 1; c < columns; ++c) SetFareCell(view, r, c, std::nullopt);
}

void TStopGridForm::SetBoxes(std::vector<TControl*> left, std::vector<TControl*> right) {
    leftBoxes_ = std::move(left);
    rightBoxes_ = std::move(right);
    OnResize = [this](TObject*) { ArrangeBoxes(); };
    // The first layout does not wait for a resize. It reads the size of the parameter box, so that
    // box should have its rows by now.
    ArrangeBoxes();
}

// The boxes share the client area, but none becomes smaller than it takes to
// show a few rows, the grid's footer and some fare columns: a window smaller
// than that scrolls instead.
void TStopGridForm::ArrangeBoxes() {
    constexpr int Gap = 8, MinLeftHeight = 120, MinRightHeight = 150, MinRightWidth = 280;
    const int leftWidth = GroupBox->Width();
    int top = GroupBox->Top() + GroupBox->Height() + Gap;
    const int leftCount = static_cast<int>(leftBoxes_.size());
    const int rightCount = static_cast<int>(rightBoxes_.size());
    const int rightLeft = Gap + leftWidth + Gap;
    // The least width counts only with boxes on the right: for a parameter box 250 wide, rightLeft
    // is 266 and the width at least 266 + 280 + 8 = 554.
    const int width = std::max(ClientWidth(), rightCount > 0 ? rightLeft + MinRightWidth + Gap : 0);
    // The tallest need wins. With top at 200, two left boxes need 200 + 2 * 128 + 8 = 464 and
    // three right ones 450, so a client height of 400 is laid out as 464.
    const int height =
        std::max({ClientHeight(), top + leftCount * (MinLeftHeight + Gap) + Gap, rightCount * MinRightHeight});
    for (int i = 0; i < leftCount; ++i) {
        // The height left is divided among the boxes still to be placed, so rounding is made up by
        // later ones. With top 200, height 464 and two boxes, the first bottom is 200 + 256 / 2 =
        // 328 and the second 456; less the gap, both boxes are 120 high.
        const int bottom = top + (height - Gap - top) / (leftCount - i);
        leftBoxes_[i]->SetBounds(Gap, top, leftWidth, std::max(bottom - top - Gap, 0));
        top = bottom;
    }
    // Each top is worked out from the whole height, so rounding errors do not add up: a height of
    // 500 puts three boxes at 0, 166 and 333.
    for (int i = 0; i < rightCount; ++i)
        rightBoxes_[i]->SetBounds(rightLeft, height * i / rightCount, std::max(width - rightLeft - Gap, 0),
                                  height / rightCount);
}

// Asked at each drawing of a filled fare cell, so the colours go by the route's present maximum.
Currency TStopGridForm::MaxFareShown() { return MarchData->MaxTarif; }

void TStopGridForm::CustomDrawFareCell(foundation::TcxCanvas* canvas, grid::TcxGridTableDataCellViewInfo* cell,
                                       bool& done) {
    // The record and column numbers are those FareCell uses, not positions on the screen.
    const int row = cell->CellRecord()->DataRecordIndex();
    const int column = cell->Item()->Index();
    // The label column does not come here, so in row 2 columns 1 and 2 are blanked and column 3 is
    // drawn as a fare.
    if (column <= row) {
        // With done left alone, the grid draws a selected blank cell itself and the selection
        // stays visible.
        if (cell->IsCellSelected()) return;
        // The cells around keep the canvas's brush for their own colour.
        editors::cxFillRectKeepingBrush(canvas, cell->ClientBounds(), BlankFareColor);
        done = true;
        return;
    }
    const Variant value = cell->GetValue();
    if (IsBlank(value)) return;
    const Currency fare = value.ToCurrency();
    // Both ends belong to the range: with a maximum of 100, fares of 0 and 100 are left to the
    // grid, while 101 goes on to the coloured drawing.
    if (fare >= 0 && fare <= MaxFareShown()) return;
    // Setting done takes the whole cell away from the grid, so the background has to be painted
    // here before the text.
    canvas->FillWithColor(cell->ClientBounds(), cell->ViewParams.Color);
    canvas->SetFontColor(FareOutOfRangeColor);
    canvas->DrawTextInRect(cell->GetText(), cell->TextAreaBounds(),
                           foundation::cxAlignRight | foundation::cxAlignVCenter | foundation::cxSingleLine);
    done = true;
}

void TStopGridForm::FareFocusedItemChanged(grid::TcxCustomGridTableView* view, grid::TcxCustomGridTableItem* focused) {
    data::TcxCustomDataController* data = view->DataController();
    if (!focused || data->RecordCount() == 0) return;
    const int row = data->FocusedRecordIndex();
    // The focus is moved on only from blank cells and the label: column 3 in row 2 is a fare cell
    // and keeps it.
    if (focused->Index() > row) return;
    // The next focusable column of the row, or none: a blank cell keeps no
    // focus.
    grid::TcxCustomGridTableItem* next = nullptr;
    // The walk follows the visible order, while the test uses the column's own index, which the
    // diagonal goes by. Arriving at column 1 of row 2, it passes column 2 and stops at column 3.
    for (int i = focused->VisibleIndex() + 1; i < view->VisibleItemCount() && !next; ++i) {
        grid::TcxCustomGridTableItem* item = view->VisibleItemAt(i);
        if (item->Index() > row && item->IsFocusable()) next = item;
    }
    // Should this raise the event again, the second call returns early: next is either null or a
    // column beyond the diagonal.
    view->SetFocusedItem(next);
}

void TStopGridForm::TrackGrid(grid::TcxGridTableView* view) {
    grids_.emplace_back(view, false);
    // The handler looks its grid up by pointer. A reference to the entry would dangle once a
    // further TrackGrid call makes the vector move its elements.
    view->OnEditValueChanged = [this](grid::TcxCustomGridView* sender, grid::TcxCustomGridTableItem*) {
        for (auto& [tracked, changed] : grids_)
            if (tracked == sender) changed = true;
    };
}

bool TStopGridForm::GridChanged(const grid::TcxCustomGridView* view) const {
    for (const auto& [tracked, changed] : grids_)
        if (tracked == view) return changed;
    return false;
}

grid::TcxGridTableView* TStopGridForm::ActiveView() {
    // The result is null while the focus is outside the tracked grids, for example in the
    // parameter box.
    for (const auto& [view, changed] : grids_)
        if (view->HasInputFocus()) return view;
    return nullptr;
}

bool TStopGridForm::IsModified() {
    for (const auto& [view, changed] : grids_)
        if (changed) return true;
    return TParamsMarchForm::IsModified();
}

void TStopGridForm::SetModified(bool value) {
    // One value goes to each tracked grid, so after a call with true GridChanged no longer tells
    // which grid was edited.
    for (auto& [view, changed] : grids_) changed = value;
    TParamsMarchForm::SetModified(value);
}

bool TStopGridForm::StoreOstNames() {
    const int stops = GetOstRowCount();
    data::TcxCustomDataController* data = ViewNameOst->DataController();
    // Both limits are needed, since the list is not resized here: 5 rows over a list of 3 stops
    // store 3 names.
    for (int i = 0; i < stops && i < static_cast<int>(MarchData->Osts.size()); ++i) {
        const Variant name = data->GetValue(i, ColNameOstName->Index());
        std::string badChar;
        // A refused name ends the loop, and the names of the rows before it are already in the
        // route.
        if (!StoreText(MarchData->SetOstName(i, IsBlank(name) ? std::string() : name.ToString(), &badChar), badChar,
                       "Название"))
            return false;
    }
    return true;
}

void TStopGridForm::LoadOstNames() {
    const int stops = GetOstRowCount();
    data::TcxCustomDataController* data = ViewNameOst->DataController();
    ViewNameOst->LockUpdates();
    // Each row is written, so one beyond the route's list loses its old text. The rows must exist
    // before, which LoadHeader brings about through SetKolOst.
    for (int i = 0; i < stops; ++i) {
        const std::string name = i < static_cast<int>(MarchData->Osts.size()) ? MarchData->OstName(i) : "";
        data->SetValue(i, ColNameOstName->Index(), name.empty() ? Variant() : Variant(name));
    }
    ViewNameOst->UnlockUpdates();
}

}  // namespace app
