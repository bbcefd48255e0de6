// A record's cells: selection, the data cell's editor view info, its
// height, custom drawing, hints and clicks, and its painter.
#include "ui/grid/table/data_cell_view_info.h"

#include <algorithm>
#include <cstring>
#include <typeinfo>
#include <utility>

#include "ui/editors/edit_properties.h"
#include "ui/editors/edit_style.h"
#include "ui/editors/drop_down_edit_view.h"
#include "ui/editors/edit_view.h"
#include "ui/editors/label_view.h"
#include "ui/editors/text_edit_view.h"
#include "ui/editors_ext/progress_bar_view.h"
#include "platform/base/codepage.h"
#include "ui/foundation/graphics/canvas.h"
#include "ui/grid/core/class_cast.h"
#include "ui/grid/core/finally.h"
#include "ui/grid/core/grid_control.h"
#include "ui/grid/data/grid_item_data_binding.h"
#include "ui/grid/data/record_hit_tests.h"
#include "ui/grid/table/custom_table_options.h"
#include "ui/grid/table/custom_table_styles.h"
#include "ui/grid/table/custom_table_view.h"
#include "ui/grid/table/records_view_info.h"
#include "ui/grid/table/table_item.h"
#include "ui/grid/table/table_rows.h"
#include "ui/grid/view/grid_controller.h"
#include "ui/grid/view/grid_site.h"

namespace grid {

using platform::TPoint;
using platform::TRect;
using platform::Variant;

namespace {

// Editor kinds whose height follows their value, and kinds that react to
// the mouse in a cell.
constexpr std::uint16_t kAutoHeightFeature = 2;
constexpr std::uint16_t kMouseFeature = 1;

// The item's edit view data for one computation, handed back however it
// ends.
class BorrowedViewData {
public:
    BorrowedViewData(TcxCustomGridTableItem* item, editors::TcxCustomEditProperties* properties)
        : item_(item), data_(item->CreateEditViewData(properties)) {}
    ~BorrowedViewData() { item_->FreeEditViewData(data_); }
    BorrowedViewData(const BorrowedViewData&) = delete;
    BorrowedViewData& operator=(const BorrowedViewData&) = delete;
    editors::TcxCustomEditViewData* get() const { return data_; }
    editors::TcxCustomEditViewData* operator->() const { return data_; }

private:
    TcxCustomGridTableItem* item_;
    editors::TcxCustomEditViewData* data_;
};

// The height an editor needs for a value in `size`: its frame around the
// content; text kinds lay their text out themselves.
int EditorHeight(editors::TcxCustomEditViewData* viewData, foundation::TcxCanvas* canvas, const Variant& value,
                 const editors::TcxEditSizeProperties& size) {
    int height = viewData->GetEditSize(canvas, value, size).cy;
    if (auto* text = dynamic_cast<editors::TcxCustomTextEditViewData*>(viewData)) {
        const int frame = viewData->GetEditSize(canvas, Variant::Null(), editors::TcxEditSizeProperties{}).cy;
        const int rows = value.IsNull() ? 1 : 0;
        height = std::max(height, text->GetContentSize(canvas, value, size.Width, rows).cy + frame);
    }
    return std::max(height, 0);
}

}  // namespace

// --- Cell of a record --------------------------------------------------------------------

TcxGridTableCellViewInfo::TcxGridTableCellViewInfo(TcxCustomGridRecordViewInfo* recordViewInfo)
    : Derive(recordViewInfo->RecordsViewInfo()->GridViewInfo()), recordViewInfo_(recordViewInfo) {}

TcxGridTableCellViewInfo::~TcxGridTableCellViewInfo() { recordViewInfo_->RecordsViewInfo()->ForgetCell(this); }

void TcxGridTableCellViewInfo::KeptByOthers() { recordViewInfo_->KeepCellsPlaced(); }

TcxCustomGridRecord* TcxGridTableCellViewInfo::CellRecord() const { return recordViewInfo_->GridRecord(); }

TcxCustomGridTableView* TcxGridTableCellViewInfo::TableView() const {
    return recordViewInfo_->RecordsViewInfo()->GridView();
}

TcxCustomGridTableViewInfo* TcxGridTableCellViewInfo::TableViewInfo() const {
    return recordViewInfo_->RecordsViewInfo()->GridViewInfo();
}

bool TcxGridTableCellViewInfo::IsCellSelected() {
    if (!selectedComputed_) {
        selected_ = IsSelectedNow();
        selectedComputed_ = true;
    }
    return selected_;
}

bool TcxGridTableCellViewInfo::IsSelectedNow() { return recordViewInfo_->Selected(); }

void TcxGridTableCellViewInfo::BeforeRecalculation() {
    Derive::BeforeRecalculation();
    ForgetSelection();
}

TcxCustomGridHitTestClass TcxGridTableCellViewInfo::GetHitTestClass() {
    return &TcxGridRecordCellHitTest::StaticClass();
}

// The record handles the press first; its handlers may free the view or
// this cell, which the listener link and the list of cells under
// processing tell.
bool TcxGridTableCellViewInfo::MouseDown(TcxCustomGridHitTest* hitTest, platform::TMouseButton button,
                                         platform::TShiftState shift) {
    TcxCustomGridRecordsViewInfo* records = recordViewInfo_->RecordsViewInfo();
    std::unique_ptr<TcxGridListenerLink> link(TableView()->AddListenerLink());
    records->AddCellUnderProcessing(this);
    const bool handled = recordViewInfo_->MouseDown(hitTest, button, shift);
    if (!link->LinkedView()) return false;
    if (!records->IsCellUnderProcessing(this)) return handled;
    if (handled) Derive::MouseDown(hitTest, button, shift);
    records->RemoveCellUnderProcessing(this);
    return handled;
}

// --- Data cell ---------------------------------------------------------------------------

TcxGridTableDataCellViewInfo::TcxGridTableDataCellViewInfo(TcxCustomGridRecordViewInfo* recordViewInfo,
                                                           TcxCustomGridTableItem* item)
    : Derive(recordViewInfo), item_(item) {
    properties_ = item_->PropertiesFor(CellRecord());
    if (properties_) editViewInfo_.reset(properties_->CreateViewInfo());
    style_ = item_->AcquireCellStyle();
    item_->AddCell(this);
}

TcxGridTableDataCellViewInfo::~TcxGridTableDataCellViewInfo() {
    item_->FreeEditViewData(valueViewData_);
    item_->RemoveCell(this);
    item_->ReleaseCellStyle();
}

editors::TcxCustomEditViewInfo* TcxGridTableDataCellViewInfo::EditViewInfo() const {
    MoveEditorBy(0, 0);
    return editViewInfo_.get();
}

void TcxGridTableDataCellViewInfo::MoveEditorBy(int dx, int dy) const {
    dx += editorShift_.X;
    dy += editorShift_.Y;
    editorShift_ = {0, 0};
    if (editViewInfo_ && (dx != 0 || dy != 0)) editViewInfo_->MoveBy(dx, dy);
}

void TcxGridTableDataCellViewInfo::ShiftEditor(int dx, int dy) {
    editorShift_.X += dx;
    editorShift_.Y += dy;
    platform::OffsetRect(&editorBounds_, dx, dy);
}

bool TcxGridTableDataCellViewInfo::IsFocusedCell() {
    TcxCustomGridRecord* record = CellRecord();
    return item_->IsFocused() && record && record->Focused() &&
           RecordViewInfo()->GetCellViewInfoOfColumn(item_) == this;
}

bool TcxGridTableDataCellViewInfo::IsEditing() { return item_->IsEditing() && IsFocusedCell(); }

bool TcxGridTableDataCellViewInfo::IsAutoHeightRecord() { return RecordViewInfo()->IsAutoHeight(); }

int TcxGridTableDataCellViewInfo::GetCellTextMaxLineCount() { return TableView()->ItemSettings().CellTextMaxLineCount; }

bool TcxGridTableDataCellViewInfo::GetMultiLine() { return RecordViewInfo()->RecordsViewInfo()->IsItemMultiLine(item_); }

bool TcxGridTableDataCellViewInfo::GetShowEndEllipsis() { return TableViewInfo()->OptionsView()->CellEndEllipsis(); }

Variant TcxGridTableDataCellViewInfo::GetValue() {
    TcxCustomGridRecord* record = CellRecord();
    return record ? record->GetValue(item_->Index()) : Variant::Null();
}

Variant TcxGridTableDataCellViewInfo::GetDisplayValue() {
    bool stored = false;
    return ReadDisplayValue(stored);
}

// Plain text kinds show the record's display text; the others format the
// value themselves. A data row's display text, without a handler that
// rewrites texts or hands out properties per record, is the stored one: read
// in place, not asked of the view again. Other rows (filter, group) make
// their own texts.
Variant TcxGridTableDataCellViewInfo::ReadDisplayValue(bool& stored, data::TcxStoredTextMark* mark) {
    stored = false;
    TcxCustomGridRecord* record = CellRecord();
    if (!record) return Variant::Null();
    if (!ShowsValueAsOwnText()) return GetValue();
    if (!ShowsStoredText(record)) {
        // The text handler may change the properties.
        ownTextDuringLayout_ = -1;
        return Variant(record->GetDisplayText(item_->Index()));
    }
    stored = true;
    TcxGridDataController* controller = record->DataController();
    if (mark) return Variant(controller->StoredDisplayText(record->DataRecordIndex(), item_->Index(), *mark));
    return Variant(controller->StoredDisplayText(record->DataRecordIndex(), item_->Index()));
}

bool TcxGridTableDataCellViewInfo::ShowsValueAsOwnText() const {
    if (ownTextDuringLayout_ >= 0) return ownTextDuringLayout_ != 0;
    return cxGridShowsValueAsOwnText(properties_);
}

bool TcxGridTableDataCellViewInfo::ShowsStoredText(TcxCustomGridRecord* record) const {
    return IsDataRow(record) && !HasTextHandlers();
}

bool TcxGridTableDataCellViewInfo::IsDataRow(const TcxCustomGridRecord* record) {
    const platform::TClassInfo& kind = record->ClassType();
    return &kind == &TcxGridDataRow::StaticClass() || &kind == &TcxGridMasterDataRow::StaticClass();
}

bool TcxGridTableDataCellViewInfo::HasTextHandlers() const {
    return item_->HasDataTextHandler() || item_->HasPropertiesHandler();
}

// Asked several times by each layout of the cell, which the record's focus
// and the options do not change meanwhile.
bool TcxGridTableDataCellViewInfo::ShowsEditButtons() {
    if (editButtonsDuringLayout_ >= 0) return editButtonsDuringLayout_ != 0;
    return ShowsEditButtonsNow();
}

bool TcxGridTableDataCellViewInfo::ShowsEditButtonsNow() {
    return ShowsEditButtonsNow(item_->Options()->ShowEditButtons());
}

namespace {

// The view's option decides for an item left to it.
bool ViewShowsEditButtons(TcxGridShowEditButtons mode, bool focusedRecord) {
    return mode == gsebAlways || (mode == gsebForFocusedRecord && focusedRecord);
}

}  // namespace

bool TcxGridTableDataCellViewInfo::ShowsEditButtonsNow(unsigned char itemOption) {
    if (itemOption != isebDefault) return itemOption == isebAlways;
    TcxCustomGridRecord* record = CellRecord();
    return ViewShowsEditButtons(TableViewInfo()->OptionsView()->ShowEditButtons(), record && record->Focused());
}

bool TcxGridTableDataCellViewInfo::ShowsEditButtonsNow(unsigned char itemOption, const TcxGridRowFacts& row) {
    if (itemOption != isebDefault) return itemOption == isebAlways;
    return ViewShowsEditButtons(static_cast<TcxGridShowEditButtons>(row.editButtons), row.focused);
}

void TcxGridTableDataCellViewInfo::ReadRowFacts(TcxCustomGridRecord* record, TcxGridRowFacts& row) {
    row = {};
    row.record = record;
    row.editButtons = static_cast<unsigned char>(TableViewInfo()->OptionsView()->ShowEditButtons());
    row.focused = record && record->Focused();
    row.autoHeight = IsAutoHeightRecord();
    row.dataRow = record && IsDataRow(record);
}

bool TcxGridTableDataCellViewInfo::ReactsToMouse() { return ShowsEditButtons() || EditorReactsToMouse(); }

bool TcxGridTableDataCellViewInfo::EditorReactsToMouse() {
    if (!properties_ || !(properties_->GetFeatureFlags() & kMouseFeature)) return false;
    return TableViewInfo()->OptionsBehavior()->ImmediateEditor() || IsFocusedCell();
}

bool TcxGridTableDataCellViewInfo::HitsActiveEditorPart(TcxCustomGridHitTest* hitTest) {
    editors::TcxCustomEditViewInfo* info = EditViewInfo();
    return hitTest && info && info->IsPointOnButton(hitTest->HitPoint);
}

bool TcxGridTableDataCellViewInfo::ShowsEditorOnMouseDown(TcxCustomGridHitTest* hitTest, platform::TMouseButton button,
                                                          platform::TShiftState shift) {
    (void)shift;
    if (button != platform::mbLeft) return false;
    return TableViewInfo()->OptionsBehavior()->AlwaysShowEditor() || (ReactsToMouse() && HitsActiveEditorPart(hitTest));
}

bool TcxGridTableDataCellViewInfo::IsSelectedNow() {
    if (!RecordViewInfo()->Selected()) return false;
    TcxCustomGridTableView* view = TableView();
    const TcxGridTableViewItemSettings& settings = view->ItemSettings();
    if (!settings.CellSelect) return true;
    // The view decides, so cells selected by columns show as such.
    return view->IsCellSelectable(CellRecord(), item_);
}

namespace {

// Which of the item's kept contents a record takes: none, even or odd.
signed char ContentSlotOf(const TcxCustomGridRecord* record) {
    return static_cast<signed char>(record ? 1 + (record->Index() & 1) : 0);
}

}  // namespace

void TcxGridTableDataCellViewInfo::GetViewParams(foundation::TcxStyleParams& params) {
    TcxCustomGridRecord* record = CellRecord();
    const bool selected = IsCellSelected();
    TcxCustomGridTableView* view = TableView();
    TcxCustomGridTableViewStyles* styles = view->TableStyles();
    lookupSlot_ = ContentSlotOf(record);
    if (!selected)
        if (const foundation::TcxStyleParams* kept = styles->KeptDataCellParams(record, item_)) {
            params = *kept;
            lookupStamp_ = view->StylesStamp();
            return;
        }
    styles->DataCellParams(record, item_, params, selected);
    lookupStamp_ = !selected && styles->KeptDataCellParams(record, item_) ? view->StylesStamp() : 0;
}

void TcxGridTableDataCellViewInfo::CalculateParams() {
    lookupStamp_ = 0;
    Derive::CalculateParams();
    paramsStamp_ = lookupStamp_;
    paramsSlot_ = lookupSlot_;
}

// The editor's inputs were taken from the parameters the cell holds, so a
// lookup that gives them again gives what the editor was laid out with.
bool TcxGridTableDataCellViewInfo::KeepsViewParams(TcxCustomGridRecord* record, bool& quiet) {
    if (paramsStamp_ == editorInputs_.stylesStamp && paramsSlot_ == ContentSlotOf(record) && !IsCellSelected())
        return true;
    const KeptEditorInputs& had = editorInputs_;
    foundation::TcxStyleParams params;
    lookupStamp_ = 0;
    GetViewParams(params);
    // The item's kept content, which gave a stamp, is resolved without a
    // handler.
    if (!lookupStamp_) quiet = false;
    if (params.Color != ViewParams.Color || params.TextColor != ViewParams.TextColor ||
        params.Font != ViewParams.Font || params.Bitmap != ViewParams.Bitmap || params.Color != had.color ||
        params.TextColor != had.textColor || params.Font != had.font || params.Bitmap != had.bitmap)
        return false;
    paramsStamp_ = lookupStamp_;
    paramsSlot_ = lookupSlot_;
    return true;
}

void TcxGridTableDataCellViewInfo::ApplyStyleParams() {
    TcxCustomGridRecord* record = CellRecord();
    item_->InitStyle(style_, ViewParams, record && record->Focused());
    style_->SetButtonTransparency(ShowsEditButtons() ? editors::ebtNone : editors::ebtHideInactive);
}

std::string TcxGridTableDataCellViewInfo::GetText() {
    auto* text = ClassCast<editors::TcxCustomTextEditViewInfo>(editViewInfo_.get());
    return text ? text->Text : std::string();
}

bool TcxGridTableDataCellViewInfo::IsIncSearchingCell() {
    return RecordViewInfo()->RecordsViewInfo()->IncSearchingCell() == this;
}

void TcxGridTableDataCellViewInfo::UpdateIncSearchInfo(editors::TcxCustomEditViewData* viewData) {
    auto* text = ClassCast<editors::TcxCustomTextEditViewData>(viewData);
    if (!text) return;
    IcxGridRecordsController* controller = TableViewInfo()->RecordsController();
    if (controller && IsIncSearchingCell()) {
        text->SelStart = 0;
        text->SelLength = static_cast<int>(platform::Utf8ToUtf16(controller->IncSearchingText()).size());
        // Colours the style leaves unset are the editor's selection colours.
        foundation::TcxStyleParams params;
        TableView()->TableStyles()->ResolveViewParams(TcxCustomGridTableViewStyles::vsIncSearch, nullptr, nullptr,
                                                      params);
        text->SelBackgroundColor = params.Color == foundation::clStyleNone ? platform::clNone : params.Color;
        text->SelTextColor = params.TextColor == foundation::clStyleNone ? platform::clNone : params.TextColor;
    } else {
        text->SelStart = 0;
        text->SelLength = 0;
    }
}

void TcxGridTableDataCellViewInfo::CalculateEditViewInfo(editors::TcxCustomEditViewInfo* editViewInfo,
                                                         const TPoint& mousePos, const Variant& displayValue) {
    FillEditViewInfo(editViewInfo, &mousePos, displayValue);
}

editors::TcxCustomTextEditViewData* TcxGridTableDataCellViewInfo::PrepareViewData(
    editors::TcxCustomEditViewData* viewData, const Variant& displayValue) {
    auto* text = ClassCast<editors::TcxCustomTextEditViewData>(viewData);
    if (text) {
        text->MultiLine = IsAutoHeightRecord() || IsMultiLine;
        if (text->MultiLine) text->MaxLineCount = GetCellTextMaxLineCount();
        text->EndEllipsis = TableViewInfo()->OptionsView()->CellEndEllipsis();
        // The text a plain text kind shows is already its display text:
        // converting it again would only copy it.
        text->ValueFormattedBySource = displayValue.IsStr() && ShowsValueAsOwnText();
    }
    return text;
}

// Without `mousePos` the editor keeps its layout and takes the value alone
// (see TakeValueInLayout).
void TcxGridTableDataCellViewInfo::FillEditViewInfo(editors::TcxCustomEditViewInfo* editViewInfo,
                                                    const TPoint* mousePos, const Variant& displayValue) {
    if (mousePos) valueFreeLayout_ = false;
    if (!editViewInfo || !properties_) return;
    ApplyStyleParams();
    if (!mousePos) {
        TakeValueInLayout(displayValue);
        return;
    }
    BorrowedViewData viewData(item_, properties_);
    if (!viewData.get()) return;
    auto* text = PrepareViewData(viewData.get(), displayValue);
    UpdateIncSearchInfo(viewData.get());
    foundation::TcxCanvas* canvas = GetCanvas();
    TRect bounds;
    GetEditBounds(bounds);
    // A label lays its caption out from the text it shows, a progress bar
    // its bar from the position it shows.
    if (ClassCast<editors::TcxCustomLabelViewData>(viewData.get()) ||
        ClassCast<ui::TcxCustomProgressBarViewData>(viewData.get()))
        viewData->EditValueToDrawValue(canvas, displayValue, editViewInfo);
    viewData->CalculateLayout(canvas, bounds, *mousePos, false, editViewInfo, false);
    KeepRightAlignedTextOffTheLine(editViewInfo);
    viewData->EditValueToDrawValue(canvas, displayValue, editViewInfo);
    // The plain text and drop-down kinds lay a single row out from their
    // bounds, style and properties alone, and a text view info takes the
    // value's text apart from that.
    const std::type_info& kind = typeid(*viewData.get());
    valueFreeLayout_ = text && !text->MultiLine && dynamic_cast<editors::TcxCustomTextEditViewInfo*>(editViewInfo) &&
                       (kind == typeid(editors::TcxCustomTextEditViewData) ||
                        kind == typeid(editors::TcxCustomDropDownEditViewData));
}

// The value goes through the view data kept for the editor's present
// layout, made and prepared at its first value: the layout's inputs (the
// properties and their changes, the defaults, the styles, the row's
// settings) are those the kept data was prepared under, and taking a value
// changes nothing in it but whether the value is its own text. Only a
// value-free layout, which a text kind makes, takes values so; and only a
// cell no incremental search is in, so the kept data's selection stays the
// empty one it was made with.
void TcxGridTableDataCellViewInfo::TakeValueInLayout(const Variant& value) {
    if (!valueViewData_) {
        valueViewData_ = item_->CreateEditViewData(properties_);
        if (!valueViewData_) return;
        PrepareViewData(valueViewData_, value);
    } else {
        static_cast<editors::TcxCustomTextEditViewData*>(valueViewData_)->ValueFormattedBySource =
            value.IsStr() && ShowsValueAsOwnText();
    }
    auto* editViewInfo = static_cast<editors::TcxCustomTextEditViewInfo*>(editViewInfo_.get());
    editViewInfo->ForgetTextOut();
    // The text flags of a single row take nothing from its text: those the
    // layout worked out stand, and without a canvas they are not worked out
    // again.
    valueViewData_->EditValueToDrawValue(nullptr, value, editViewInfo);
}

void TcxGridTableDataCellViewInfo::GetEditContentOffsets(TRect& r) {
    TRect content;
    GetEditBounds(content);
    TRect offsets = editors::TcxCustomEditViewData::DefaultContentOffsets(true);
    if (properties_) {
        BorrowedViewData viewData(item_, properties_);
        if (viewData.get()) offsets = viewData->GetContentOffsets();
    }
    const TRect& cell = CellBounds;
    r = {std::max(content.Left + offsets.Left - (cell.Left + 1), 0), std::max(content.Top + offsets.Top - (cell.Top + 1), 0),
         std::max(cell.Right - 1 - (content.Right - offsets.Right), 0),
         std::max(cell.Bottom - 1 - (content.Bottom - offsets.Bottom), 0)};
}

void TcxGridTableDataCellViewInfo::KeepRightAlignedTextOffTheLine(editors::TcxCustomEditViewInfo* editViewInfo) {
    auto* text = dynamic_cast<editors::TcxCustomTextEditViewInfo*>(editViewInfo);
    if (!text || (text->DrawTextFlags & editors::cxtfCenterH) || !(text->DrawTextFlags & editors::cxtfRight)) return;
    if (text->TextRect.Right > text->TextRect.Left) --text->TextRect.Right;
}

// A cell that ignores the mouse never draws hot parts (an editor's buttons
// under the mouse): it would keep them when the mouse leaves.
TPoint TcxGridTableDataCellViewInfo::EditorMousePos(const TPoint& mousePos) {
    return ReactsToMouse() ? mousePos : TPoint{CellBounds.Right, CellBounds.Top};
}

void TcxGridTableDataCellViewInfo::RecalculateEditViewInfo(const TPoint& mousePos) {
    editorInputsKnown_ = false;
    CalculateEditViewInfo(EditViewInfo(), EditorMousePos(mousePos), GetDisplayValue());
}

TcxGridTableDataCellViewInfo::EditorInputs TcxGridTableDataCellViewInfo::ReadEditorInputs(const TRect& bounds,
                                                                                          const TPoint& mousePos) {
    EditorInputs inputs;
    inputs.propertiesChanges = properties_->ChangeCount();
    inputs.provider = properties_->DefaultValuesProvider();
    inputs.stylesStamp = TableView()->StylesStamp();
    inputs.width = bounds.Width();
    inputs.height = bounds.Height();
    inputs.color = ViewParams.Color;
    inputs.textColor = ViewParams.TextColor;
    inputs.font = ViewParams.Font;
    inputs.bitmap = ViewParams.Bitmap;
    inputs.mouse = {mousePos.X - bounds.Left, mousePos.Y - bounds.Top};
    TcxCustomGridRecord* record = CellRecord();
    inputs.focusedRecord = record && record->Focused();
    inputs.editButtons = ShowsEditButtons();
    inputs.multiLine = IsMultiLine;
    inputs.autoHeight = IsAutoHeightRecord();
    inputs.value = ReadDisplayValue(inputs.storedText, &inputs.textMark);
    return inputs;
}

namespace {

// The bits a value of a kind compared by number is told apart by; false
// for kinds not compared so, which count as changed.
bool NumberBits(const Variant& value, long long& bits) {
    switch (value.VarType()) {
        case platform::varSingle:
        case platform::varDouble:
        case platform::varDate: {
            const double x = value.ToDouble();
            std::memcpy(&bits, &x, sizeof x);
            return true;
        }
        case platform::varCurrency:
            bits = value.ToCurrency();
            return true;
        case platform::varSmallint:
        case platform::varInteger:
        case platform::varBoolean:
        case platform::varShortInt:
        case platform::varByte:
        case platform::varWord:
        case platform::varLongWord:
        case platform::varInt64:
            bits = value.ToInt64();
            return true;
        default:
            return false;
    }
}

// The same value of the same kind, so that it shows the same; kinds not
// compared here count as changed.
bool SameValue(const Variant& a, const auto& kept) {
    if (a.VarType() != kept.type) return false;
    if (a.IsNull() || a.IsEmpty()) return true;
    if (const std::string* text = a.StringData()) return *text == kept.text;
    long long bits = 0;
    return NumberBits(a, bits) && bits == kept.bits;
}

// All but the value, the colours and the record's focus, which the cell's
// style takes and nothing else of the layout.
bool SameLayoutInputsButValue(const auto& a, const auto& b) {
    return a.propertiesChanges == b.propertiesChanges && a.provider == b.provider &&
           a.stylesStamp == b.stylesStamp && a.width == b.width && a.height == b.height && a.font == b.font &&
           a.bitmap == b.bitmap && a.mouse.X == b.mouse.X && a.mouse.Y == b.mouse.Y &&
           a.editButtons == b.editButtons && a.multiLine == b.multiLine && a.autoHeight == b.autoHeight;
}

bool SameColorInputs(const auto& a, const auto& b) {
    return a.color == b.color && a.textColor == b.textColor && a.focusedRecord == b.focusedRecord;
}

}  // namespace

// Whether the properties show a value as plain text is settled by what
// they held at the layout (their change count and defaults, compared
// before): a value laid out from the record's stored text is compared with
// that text as it is now, without asking again how it shows, unless the
// storage tells it is the same text (one it held unchanged since the text
// was read or last compared). A record keeps its class: the one laid out
// from its stored text is a data row still, and only a handler may have
// come since.
bool TcxGridTableDataCellViewInfo::ShowsLaidOutValue(TcxCustomGridRecord* record, int index, bool& quiet) {
    const KeptValue& had = editorInputs_.value;
    if (editorInputs_.storedText && record &&
        (record == laidOutRecord_ ? !HasTextHandlers() : ShowsStoredText(record))) {
        if (had.type != platform::varString) return false;
        TcxGridDataController* controller = record->DataController();
        const int at = record->DataRecordIndex();
        if (controller->StoredTextUnchanged(editorInputs_.textMark, at, index)) return true;
        if (!controller->StoredDisplayTextIs(at, index, had.text)) return false;
        editorInputs_.textMark = controller->MarkStoredText(at, index);
        return true;
    }
    quiet = false;
    TakeOwnDefaults();
    return SameValue(GetDisplayValue(), had);
}

// A cell laid out again whose editor would be laid out from the same
// inputs moves the layout it has; when only its colours differ (the focus
// or the selection left or reached its record), an editor whose layout
// takes nothing else from them is recoloured. A display text handler, an
// incremental search or an open editor may change what shows without
// telling: those are laid out anew. True when the editor was laid out anew.
void TcxGridTableDataCellViewInfo::TakeStyleColors() const {
    editViewInfo_->BackgroundColor = style_->GetColor();
    editViewInfo_->TextColor = style_->GetTextColor();
}

bool TcxGridTableDataCellViewInfo::LayOutEditor(const TPoint& mousePos) {
    if (!editViewInfo_ || !properties_) return false;
    TakeOwnDefaults();
    // Asked once for the value read and the layout made of it.
    ownTextDuringLayout_ = cxGridShowsValueAsOwnText(properties_) ? 1 : 0;
    Finally asked{[this] { ownTextDuringLayout_ = -1; }};
    const TPoint point = EditorMousePos(mousePos);
    TRect bounds;
    GetEditBounds(bounds);
    EditorInputs inputs = ReadEditorInputs(bounds, point);
    const bool keepable = !item_->OnGetDisplayText && !IsIncSearchingCell() && !IsEditing();
    if (keepable && editorInputsKnown_ && SameLayoutInputsButValue(inputs, editorInputs_)) {
        if (SameValue(inputs.value, editorInputs_.value)) {
            if (!SameColorInputs(inputs, editorInputs_)) {
                if (!editViewInfo_->FollowsStyleColorsAlone()) {
                    RelayOutEditor(point, bounds, std::move(inputs));
                    return true;
                }
                ApplyStyleParams();
                TakeStyleColors();
                KeepEditorInputs(std::move(inputs));
            }
            MoveEditorBy(bounds.Left - editorBounds_.Left, bounds.Top - editorBounds_.Top);
            editorBounds_ = bounds;
            return false;
        }
        // Another value in the same layout, as a row taken up again for the
        // record scrolled in has: a kind whose layout takes nothing from the
        // value shows the new text where it stands, in the colours it takes
        // now.
        if (valueFreeLayout_ && editViewInfo_->FollowsStyleColorsAlone()) {
            FillEditViewInfo(editViewInfo_.get(), nullptr, inputs.value);
            TakeStyleColors();
            KeepEditorInputs(std::move(inputs));
            MoveEditorBy(bounds.Left - editorBounds_.Left, bounds.Top - editorBounds_.Top);
            editorBounds_ = bounds;
            return true;
        }
    }
    editorInputsKnown_ = keepable;
    RelayOutEditor(point, bounds, std::move(inputs));
    return true;
}

// Default properties are shared by the columns of a data type and hold the
// defaults provider of the column last prepared: a layout and its inputs
// take this cell's own.
void TcxGridTableDataCellViewInfo::TakeOwnDefaults() {
    if (OwnDefaults() != properties_->DefaultValuesProvider()) item_->PrepareProperties(properties_);
}

const void* TcxGridTableDataCellViewInfo::OwnDefaults() const {
    TcxGridItemDataBinding* binding = item_->DataBinding();
    return binding ? binding->GetDefaultValuesProviderInterface() : properties_->DefaultValuesProvider();
}

const void* TcxGridTableDataCellViewInfo::OwnDefaults(const TcxGridColumnFacts& facts) const {
    return facts.bound ? facts.defaults : properties_->DefaultValuesProvider();
}

TcxGridColumnFacts TcxGridColumnFacts::Of(const TcxCustomGridTableItem* item) {
    TcxGridColumnFacts facts;
    facts.item = item;
    if (!item) return facts;
    if (TcxGridItemDataBinding* binding = item->DataBinding()) {
        facts.bound = true;
        facts.defaults = binding->GetDefaultValuesProviderInterface();
    }
    facts.index = item->Index();
    facts.editButtons = item->Options()->ShowEditButtons();
    return facts;
}

// Everything the parameters and the editor's layout were taken from is
// asked again, the record's value last: the view's settings and styles,
// the properties and their defaults, the record's focus, the borders, the
// colours (selection and style handlers included). A cell that follows the
// mouse, an open editor, an incremental search or a display text handler is
// laid out.
bool TcxGridTableDataCellViewInfo::MovedInsteadOfLaidOut(int left, int top, int width, int height,
                                                         const TcxGridColumnFacts* facts, TcxGridRowFacts* rowFacts) {
    const TRect was = keptBounds_;
    if (!std::exchange(boundsKept_, false) || !editorInputsKnown_ || !editViewInfo_ || !properties_) return false;
    const KeptEditorInputs& had = editorInputs_;
    // Facts read at another stamp than the cell's layout are never used: the
    // cell is laid out then.
    if (width != was.Width() || height != was.Height() || TableView()->StylesStamp() != had.stylesStamp) return false;
    TcxCustomGridRecord* record = CellRecord();
    TcxGridRowFacts ownRow;
    TcxGridRowFacts& row = rowFacts ? *rowFacts : ownRow;
    if (!record || row.record != record) ReadRowFacts(record, row);
    // A row taken up for another record keeps its cells' layouts only where
    // they take nothing from the value, which is that record's stored text.
    const bool sameRecord = record == laidOutRecord_;
    if (!sameRecord && (!record || !had.storedText || had.value.type != platform::varString || !valueFreeLayout_ ||
                        !row.dataRow || HasTextHandlers() || !editViewInfo_->FollowsStyleColorsAlone()))
        return false;
    TcxGridColumnFacts read;
    if (!facts || facts->item != item_) facts = &(read = TcxGridColumnFacts::Of(item_));
    // Shown edit buttons follow the mouse: the cell moves only without them.
    if (had.editButtons || ShowsEditButtonsNow(facts->editButtons, row)) return false;
    // Only a cell of the focused record is edited or searched in.
    const bool focused = row.focused;
    if (focused != had.focusedRecord) return false;
    if (item_->OnGetDisplayText || (focused && (IsIncSearchingCell() || IsEditing())) || EditorReactsToMouse())
        return false;
    // Compared without taking them: only a value that must be made into a
    // text again needs them in place.
    if (properties_->ChangeCount() != had.propertiesChanges || OwnDefaults(*facts) != had.provider) return false;
    if (row.autoHeight != had.autoHeight || IsMultiLine != had.multiLine) return false;
    if (GetAlignmentHorz() != HorzAlignment || GetAlignmentVert() != VertAlignment || BordersInRow(row) != BorderSet ||
        MultiLineInRow(row) != IsMultiLine || GetMultiLinePainting() != IsMultiLinePainting)
        return false;
    // Nothing asked so far runs a handler; a lookup of the parameters or
    // the value may, and the next cell reads the row again then.
    bool quiet = true;
    const bool same = KeepsViewParams(record, quiet) &&
                      (sameRecord ? ShowsLaidOutValue(record, facts->index, quiet) : ShowsStoredTextOf(record, facts->index));
    if (!quiet) row.record = nullptr;
    if (!same) return false;
    laidOutRecord_ = record;
    CellBounds = {left, top, left + width, top + height};
    // Not hot-tracked (it ignores the mouse, as found above): no hot state
    // to settle for the new bounds.
    TcxCustomGridCellViewInfo::BoundsCalculated();
    IsCalculated = true;
    const int dx = left - was.Left, dy = top - was.Top;
    ShiftEditor(dx, dy);
    return true;
}

// The record's stored text into the editor's value-free layout, which the
// cell's kept view data takes as a layout of the value would. The text is
// read into the kept one and compared there: a text the same as the one
// shown only takes its new mark.
bool TcxGridTableDataCellViewInfo::ShowsStoredTextOf(TcxCustomGridRecord* record, int index) {
    TcxGridDataController* controller = record->DataController();
    data::TcxStoredTextMark mark;
    KeptValue& kept = editorInputs_.value;
    if (controller->StoredDisplayTextInto(record->DataRecordIndex(), index, kept.text, mark)) {
        // The kept text is the new one before the editor shows it: until
        // it does, the cell is laid out in full whatever it is asked.
        editorInputsKnown_ = false;
        // The colours the editor took at its layout hold (the parameters
        // and the focus are those it was laid out with): the cell's style
        // is not taken. The value is its own text, as the layout's was
        // under the same properties and defaults; they are taken in place
        // only to make the kept view data.
        if (!valueViewData_) TakeOwnDefaults();
        ownTextDuringLayout_ = 1;
        Finally asked{[this] { ownTextDuringLayout_ = -1; }};
        Variant value(std::move(kept.text));
        TakeValueInLayout(value);
        kept.text = std::move(*value.MutableStringData());
        if (!valueViewData_) return false;
        editorInputsKnown_ = true;
        // The cell's text is its editor's (see GetText), copied into the
        // room it has.
        DisplayText.assign(static_cast<editors::TcxCustomTextEditViewInfo*>(editViewInfo_.get())->Text);
    }
    editorInputs_.textMark = mark;
    return true;
}

// The layout's inputs are those of the last layout but the colours and the
// focus, as far as anything could have changed them without a layout of
// the view following: the editor was laid out from the same properties,
// styles and defaults, and nothing drawn besides its colours (a search's
// selection, buttons, hot parts) takes the focus or the style.
bool TcxGridTableDataCellViewInfo::TakeFocusColors() {
    if (!IsCalculated || !editorInputsKnown_ || !editViewInfo_ || !properties_) return false;
    const KeptEditorInputs& had = editorInputs_;
    if (had.editButtons || !editViewInfo_->FollowsStyleColorsAlone()) return false;
    if (item_->OnGetDisplayText || IsIncSearchingCell() || IsEditing() || ReactsToMouse()) return false;
    if (TableView()->StylesStamp() != had.stylesStamp || properties_->ChangeCount() != had.propertiesChanges ||
        OwnDefaults() != had.provider)
        return false;
    ForgetSelection();
    foundation::TcxStyleParams params;
    GetViewParams(params);
    if (params.Font != had.font || params.Bitmap != had.bitmap) return false;
    ViewParams = params;
    paramsStamp_ = lookupStamp_;
    paramsSlot_ = lookupSlot_;
    ApplyStyleParams();
    TakeStyleColors();
    editorInputs_.color = ViewParams.Color;
    editorInputs_.textColor = ViewParams.TextColor;
    TcxCustomGridRecord* record = CellRecord();
    editorInputs_.focusedRecord = record && record->Focused();
    return true;
}

// The value's text moves over: the layout has taken what it shows.
void TcxGridTableDataCellViewInfo::KeepEditorInputs(EditorInputs&& inputs) {
    static_cast<EditorLayoutInputs&>(editorInputs_) = inputs;
    KeptValue& kept = editorInputs_.value;
    kept.type = inputs.value.VarType();
    kept.bits = 0;
    if (std::string* text = inputs.value.MutableStringData())
        kept.text = std::move(*text);
    else
        NumberBits(inputs.value, kept.bits);
}

void TcxGridTableDataCellViewInfo::RelayOutEditor(const TPoint& mousePos, const TRect& bounds, EditorInputs inputs) {
    item_->FreeEditViewData(valueViewData_);
    CalculateEditViewInfo(EditViewInfo(), mousePos, inputs.value);
    KeepEditorInputs(std::move(inputs));
    editorBounds_ = bounds;
}

void TcxGridTableDataCellViewInfo::Calculate(int left, int top, int width, int height) {
    boundsKept_ = false;
    laidOutRecord_ = CellRecord();
    struct EditButtonsKept {
        signed char& kept;
        ~EditButtonsKept() { kept = -1; }
    } editButtonsKept{editButtonsDuringLayout_};
    editButtonsDuringLayout_ = ShowsEditButtonsNow() ? 1 : 0;
    // The height follows the width the cell is given.
    // The hot state follows the bounds laid out below, not these.
    if (width != -1) {
        CellBounds = {left, top, left + width, top + std::max(CellBounds.Height(), 0)};
        TcxCustomGridCellViewInfo::BoundsCalculated();
    }
    // With both given, the bounds take the width and the editor's layout
    // gives the text: the parameters ask for neither.
    const bool given = width != -1 && height != -1;
    {
        LayoutGivesWidthAndText(given);
        Finally taken{[this] { LayoutGivesWidthAndText(false); }};
        Derive::Calculate(left, top, width, height);
    }
    TcxCustomGridTableViewInfo* viewInfo = TableViewInfo();
    // A kept editor shows the text the cell's parameters took from it,
    // unless they left the text to the layout.
    if (LayOutEditor(viewInfo->MousePos()) || given) DisplayText = GetText();
    editButtonsDuringLayout_ = -1;
    if (IsEditing() && !viewInfo->IsInternalUse())
        if (IcxGridRecordsController* controller = viewInfo->RecordsController()) controller->PlaceEditor();
}

// Heights are never negative, whatever the editor or a handler answers.
int TcxGridTableDataCellViewInfo::CalculateHeight() {
    int height = 0;
    bool measured = false;
    if (properties_) {
        ApplyStyleParams();
        BorrowedViewData viewData(item_, properties_);
        foundation::TcxCanvas* canvas = GetCanvas();
        if (viewData.get() && (properties_->GetFeatureFlags() & kAutoHeightFeature)) {
            measured = true;
            const int width = TextAreaBounds().Width() + 2;
            if (width >= 1) {
                if (auto* text = dynamic_cast<editors::TcxCustomTextEditViewData*>(viewData.get()))
                    text->MultiLine = IsAutoHeightRecord() || IsMultiLine;
                editors::TcxEditSizeProperties size;
                size.MaxLineCount = GetCellTextMaxLineCount();
                size.Width = width;
                height = EditorHeight(viewData.get(), canvas, GetDisplayValue(), size);
                if (height != 0) height += 2;
            }
        }
        if (viewData.get() && (!measured || (height == 0 && !AllowsZeroHeight()))) {
            height = EditorHeight(viewData.get(), canvas, Variant::Null(), editors::TcxEditSizeProperties{});
            if (height != 0) height += 2;
        }
    }
    if (auto& handler = TableViewInfo()->Events().OnGetCellHeight)
        handler(TableView(), CellRecord(), item_, this, height);
    return std::max(height, 0);
}

void TcxGridTableDataCellViewInfo::Offset(int dx, int dy) {
    Derive::Offset(dx, dy);
    ShiftEditor(dx, dy);
}

// A cell that goes hides its hint: so does one laid out again.
bool TcxGridTableDataCellViewInfo::PrepareToBeLaidOutAgain() {
    if (!IsIdleCell(this) || RecordViewInfo()->RecordsViewInfo()->IsCellUnderProcessing(this)) return false;
    if (item_->PropertiesObjectFor(CellRecord()) != properties_) return false;
    wasFocusedBeforeClick_ = false;
    keptBounds_ = CellBounds;
    boundsKept_ = IsCalculated;
    ForgetCellLayout(this);
    if (TcxCustomGridController* controller = TableViewInfo()->Controller()) controller->CellRemoved(this);
    return true;
}

void TcxGridTableDataCellViewInfo::InvalidateCell(bool recalculate) {
    if (recalculate) RecalculateEditViewInfo(TableViewInfo()->MousePos());
    Invalidate();
}

void TcxGridTableDataCellViewInfo::InitHitTest(TcxCustomGridHitTest* hitTest) {
    Derive::InitHitTest(hitTest);
    if (auto* cell = dynamic_cast<TcxGridRecordCellHitTest*>(hitTest)) {
        cell->SetGridRecord(CellRecord());
        cell->Item = item_;
    }
}

bool TcxGridTableDataCellViewInfo::DrawsCellFocusRect() {
    return TableView()->ItemSettings().CellSelect && !TableViewInfo()->OptionsSelection()->InvertSelect() && !IsEditing();
}

// --- Custom drawing ----------------------------------------------------------------------

bool TcxGridTableDataCellViewInfo::HasCustomDraw() {
    return static_cast<bool>(item_->OnCustomDrawCell) || static_cast<bool>(TableViewInfo()->Events().OnCustomDrawCell);
}

bool TcxGridTableDataCellViewInfo::DoCustomDraw(foundation::TcxCanvas* canvas) {
    bool done = false;
    if (item_->OnCustomDrawCell) {
        std::unique_ptr<TcxGridListenerLink> link(TableView()->AddListenerLink());
        item_->OnCustomDrawCell(TableView(), canvas, this, done);
        if (!link->LinkedView()) return true;
    }
    if (!done)
        if (auto& handler = TableViewInfo()->Events().OnCustomDrawCell) handler(TableView(), canvas, this, done);
    return done;
}

void TcxGridTableDataCellViewInfo::ApplyParamsToCanvas(foundation::TcxCanvas* canvas) {
    Derive::ApplyParamsToCanvas(canvas);
    if (!editViewInfo_) return;
    canvas->SetBrushColor(editViewInfo_->BackgroundColor);
    if (auto* text = dynamic_cast<editors::TcxCustomTextEditViewInfo*>(editViewInfo_.get())) {
        if (text->Font) canvas->AssignFont(text->Font);
        canvas->SetFontColor(text->TextColor);
    }
}

// What a handler left on the canvas becomes the editor's look; the font's
// face stays the style's, which all the item's cells share.
void TcxGridTableDataCellViewInfo::GetParamsFromCanvas(foundation::TcxCanvas* canvas) {
    Derive::GetParamsFromCanvas(canvas);
    if (!editViewInfo_) return;
    editViewInfo_->BackgroundColor = canvas->BrushColor();
    if (auto* text = dynamic_cast<editors::TcxCustomTextEditViewInfo*>(editViewInfo_.get()))
        text->TextColor = canvas->FontColor();
}

TcxGridCellPainterClass TcxGridTableDataCellViewInfo::GetPainterClass() {
    return &CreateCellPainter<TcxGridTableDataCellPainter>;
}

// --- Hints -------------------------------------------------------------------------------

bool TcxGridTableDataCellViewInfo::HasCellHintEvent() { return static_cast<bool>(item_->OnGetCellHint); }

bool TcxGridTableDataCellViewInfo::GetShowCellHints() {
    return (TableViewInfo()->OptionsBehavior()->CellHints() || HasCellHintEvent()) && !IsEditing();
}

bool TcxGridTableDataCellViewInfo::HasHint() { return GetShowCellHints(); }

void TcxGridTableDataCellViewInfo::GetVisibleAreaBounds(TRect& r) {
    RecordViewInfo()->RecordsViewInfo()->GetCellClipBounds(this, r);
}

void TcxGridTableDataCellViewInfo::GetHintAreaBounds(TRect& r) {
    TRect clip;
    GetVisibleAreaBounds(clip);
    platform::IntersectRect(&r, &CellBounds, &clip);
}

bool TcxGridTableDataCellViewInfo::NeedsHint(const TPoint& mousePos, std::string& text, TRect& textRect,
                                             bool& isMultiLine) {
    bool needed = false;
    if (TableViewInfo()->OptionsBehavior()->CellHints()) {
        needed = Derive::NeedsHint(mousePos, text, textRect, isMultiLine);
        if (!needed)
            if (auto* info = dynamic_cast<editors::TcxCustomTextEditViewInfo*>(EditViewInfo()))
                needed = info->GetHintAt(mousePos, isMultiLine, text, textRect);
    }
    if (!item_->OnGetCellHint) return needed;
    TRect area;
    GetHintAreaBounds(area);
    if (!needed && !platform::PtInRect(&area, mousePos)) return false;
    if (!needed) {
        text.clear();
        isMultiLine = false;
        GetHintTextBounds(textRect);
    }
    item_->OnGetCellHint(item_, CellRecord(), this, mousePos, text, isMultiLine, textRect);
    return !text.empty();
}

// --- Mouse -------------------------------------------------------------------------------

// Every step may run handlers that free the view or the cell: after each,
// the listener link and the list of cells under processing say what is
// left, and nothing that went is touched.
bool TcxGridTableDataCellViewInfo::MouseDown(TcxCustomGridHitTest* hitTest, platform::TMouseButton button,
                                             platform::TShiftState shift) {
    TcxCustomGridTableView* view = TableView();
    TcxCustomGridTableViewInfo* viewInfo = TableViewInfo();
    TcxCustomGridRecordsViewInfo* records = RecordViewInfo()->RecordsViewInfo();
    IcxGridRecordsController* controller = viewInfo->RecordsController();
    TcxCustomGridTableItem* item = item_;
    wasFocusedBeforeClick_ = IsFocusedCell();
    std::unique_ptr<TcxGridListenerLink> link(view->AddListenerLink());
    // A click inside a detail does not scroll its master meanwhile.
    struct HoldMaster {
        TcxGridListenerLink* link;
        TcxCustomGridTableView* view;
        bool was;
        ~HoldMaster() {
            if (link->LinkedView()) view->DontMakeMasterRecordVisible = was;
        }
    } holdMaster{link.get(), view, view->DontMakeMasterRecordVisible};
    if (view->IsDetail()) view->DontMakeMasterRecordVisible = true;
    const bool showAtOnce = ShowsEditorOnMouseDown(hitTest, button, shift);
    const bool reacts = ReactsToMouse();
    const TPoint point = hitTest ? hitTest->HitPoint : viewInfo->MousePos();
    const TcxGridCellClickEvent dblClick = viewInfo->Events().OnCellDblClick;
    if (controller) controller->SuspendAutoShowEditor();
    records->AddCellUnderProcessing(this);
    bool armed = false;
    const auto finish = [&] {
        if (!link->LinkedView()) return;
        records->RemoveCellUnderProcessing(this);
        if (controller) {
            controller->ResumeAutoShowEditor();
            if (armed) controller->MarkAutoShowEditorCheckDue();
        }
    };
    if (shift & platform::ssDouble) {
        bool handled = false;
        if (dblClick) dblClick(view, this, button, shift, handled);
        if (handled || !link->LinkedView() || !records->IsCellUnderProcessing(this)) {
            finish();
            return false;
        }
    }
    bool result = Derive::MouseDown(hitTest, button, shift);
    if (!link->LinkedView() || !records->IsCellUnderProcessing(this)) result = false;
    if (result && !(controller && controller->IsErrorOnEditExit())) {
        item->SetItemFocused(true);
        if (!link->LinkedView()) return false;
        if (item->IsFocused()) {
            if (controller) {
                if (button == platform::mbMiddle || (shift & (platform::ssShift | platform::ssCtrl)) || !showAtOnce) {
                    controller->SetShowEditorOnMouseUp(true);
                } else {
                    viewInfo->Site()->FinishDragAndDrop(false);
                    if (reacts)
                        controller->ShowEditByMouse(shift, point);
                    else
                        controller->ShowEdit();
                    if (!link->LinkedView()) return false;
                }
            }
        } else {
            armed = true;
        }
        if (controller && records->IsCellUnderProcessing(this) && item != controller->EditItem())
            controller->SetClickedCell(this);
    }
    finish();
    return result && link->LinkedView() != nullptr;
}

bool TcxGridTableDataCellViewInfo::MouseUp(TcxCustomGridHitTest* hitTest, platform::TMouseButton button,
                                           platform::TShiftState shift) {
    Derive::MouseUp(hitTest, button, shift);
    TcxCustomGridTableView* view = TableView();
    TcxCustomGridTableViewInfo* viewInfo = TableViewInfo();
    IcxGridRecordsController* controller = viewInfo->RecordsController();
    if (!controller) return false;
    const TPoint point = hitTest ? hitTest->HitPoint : viewInfo->MousePos();
    if (controller->ClickedCell() == this) {
        controller->SetClickedCell(nullptr);
        if (const TcxGridCellClickEvent click = viewInfo->Events().OnCellClick) {
            TcxCustomGridRecordsViewInfo* records = RecordViewInfo()->RecordsViewInfo();
            std::unique_ptr<TcxGridListenerLink> link(view->AddListenerLink());
            records->AddCellUnderProcessing(this);
            bool handled = false;
            click(view, this, button, shift, handled);
            if (!link->LinkedView()) return false;
            const bool alive = records->IsCellUnderProcessing(this);
            records->RemoveCellUnderProcessing(this);
            if (handled) return true;
            if (!alive) return false;
        }
    }
    if (button != platform::mbLeft || (shift & (platform::ssShift | platform::ssCtrl))) return false;
    if (!IsFocusedCell() || !CanShowEditorByMouse()) return false;
    if (IsEditing()) return true;
    if (viewInfo->OptionsBehavior()->ImmediateEditor()) {
        if (controller->ShowEditorOnMouseUp()) controller->ShowEditByMouse(shift, point);
    } else if (wasFocusedBeforeClick_ && !(shift & platform::ssDouble) && !viewInfo->Controller()->DoubleClicked()) {
        controller->StartDelayedEditing(item_);
    }
    return true;
}

int TcxGridTableDataCellViewInfo::HotPart() const {
    return editViewInfo_ ? editViewInfo_->SelectedButton : -1;
}

bool TcxGridTableDataCellViewInfo::MouseMove(TcxCustomGridHitTest* hitTest, platform::TShiftState shift) {
    const bool handled = Derive::MouseMove(hitTest, shift);
    if (hitTest) HotTrack(hitTest);
    return handled;
}

void TcxGridTableDataCellViewInfo::HotTrack(TcxCustomGridHitTest* hitTest) {
    if (!ReactsToMouse()) return;
    // Hot while over the cell, so that leaving it draws it plain again.
    if (hitTest->HitCell() == this && CellState() == gcsNormal) SetState(gcsHot);
    const int hot = HotPart();
    RecalculateEditViewInfo(hitTest->HitPoint);
    if (hot != HotPart()) {
        Invalidate();
        if (IcxGridRecordsController* controller = TableViewInfo()->RecordsController())
            controller->EditorUpdateNotPending();
    }
}

void TcxGridTableDataCellViewInfo::StateChanged(int prevState) {
    Derive::StateChanged(prevState);
    if (prevState == gcsHot && ReactsToMouse()) RecalculateEditViewInfo({CellBounds.Right, CellBounds.Top});
    if (CellState() == gcsNormal) Invalidate();
}

// --- Painter -----------------------------------------------------------------------------

TcxGridTableDataCellViewInfo* TcxGridTableDataCellPainter::DataCell() const {
    return static_cast<TcxGridTableDataCellViewInfo*>(PaintedCell());
}

// A handler's colours hold for this painting only.
void TcxGridTableDataCellPainter::DoPaint() {
    editors::TcxCustomEditViewInfo* info = DataCell()->EditViewInfo();
    if (!info) {
        Derive::DoPaint();
        return;
    }
    struct Restore {
        editors::TcxCustomEditViewInfo* info;
        platform::TColor background, text;
        ~Restore() {
            info->BackgroundColor = background;
            info->TextColor = text;
        }
    } restore{info, info->BackgroundColor, info->TextColor};
    Derive::DoPaint();
}

void TcxGridTableDataCellPainter::DrawContent() {
    TcxGridTableDataCellViewInfo* cell = DataCell();
    if (cell->HasBackgroundBitmap()) DrawBackgroundBitmap(PaintCanvas(), cell->ClientBounds());
    if (editors::TcxCustomEditViewInfo* info = cell->EditViewInfo()) info->Paint(PaintCanvas());
}

void TcxGridTableDataCellPainter::DrawCellFocusRect() {
    TcxGridTableDataCellViewInfo* cell = DataCell();
    if (!cell->IsFocusedCell() || !cell->DrawsCellFocusRect()) return;
    TcxCustomGridTableViewInfo* viewInfo = cell->TableViewInfo();
    if (!viewInfo->OptionsView()->FocusRect()) return;
    cell->GridView()->Painter()->DrawFocusRect(cell->ContentBounds(),
                                               cell->RecordViewInfo()->GetHideFocusRectOnExit());
}

void TcxGridTableDataCellPainter::DrawFocusRect() {
    DrawCellFocusRect();
    Derive::DrawFocusRect();
}

}  // namespace grid
