// A table-like view's item: binding, editor resolution, captions, widths,
// best fit, visibility, grouping and sorting, and its predicates.
#include "ui/grid/table/table_item.h"

#include <algorithm>

#include "platform/base/codepage.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/filer.h"
#include "ui/data/controller/controller_groups.h"
#include "ui/data/rows/row_engine.h"
#include "ui/editors/edit_control.h"
#include "ui/editors/edit_style.h"
#include "ui/editors/edit_view.h"
#include "ui/editors/text_edit_view.h"
#include "ui/foundation/controls/control_utils.h"
#include "ui/foundation/core/registered_classes.h"
#include "ui/foundation/lookandfeel/look_and_feel.h"
#include "ui/grid/core/class_cast.h"
#include "ui/grid/core/grid_control.h"
#include "ui/grid/data/filter_mru_values.h"
#include "ui/grid/data/grid_data_controller.h"
#include "ui/grid/data/grid_item_data_binding.h"
#include "ui/grid/data/table_view_data.h"
#include "ui/grid/table/custom_table_styles.h"
#include "ui/grid/table/custom_table_view.h"
#include "ui/grid/table/editing_controller.h"
#include "ui/grid/table/table_controller.h"
#include "ui/grid/view/design_selector.h"
#include "ui/grid/view/grid_controller.h"

namespace grid {

using editors::TcxCustomEditProperties;
using editors::TcxEditRepositoryItem;
using platform::Variant;

namespace {

// The hourglass over a change that may take a while (sorting, grouping,
// measuring every record), removed however the change ends.
struct HourglassScope {
    HourglassScope() { foundation::BeginHourglass(); }
    ~HourglassScope() { foundation::EndHourglass(); }
    // A copy would call EndHourglass a second time for one BeginHourglass, so copying is ruled
    // out.
    HourglassScope(const HourglassScope&) = delete;
    HourglassScope& operator=(const HourglassScope&) = delete;
};

}  // namespace

// --- Options -----------------------------------------------------------------------------

void TcxCustomGridTableItemOptions::Changed(int kind) { item_->Changed(kind); }

void TcxCustomGridTableItemOptions::SetEditing(bool value) {
    if (editing_ == value) return;
    editing_ = value;
    // Turning editing off while this item is being edited closes the edit at once. The field is
    // already false here, so code run by the closing sees the item as not editable.
    if (!value && item_->IsEditing()) item_->SetItemEditing(false);
    Changed(vcLayout);
}

void TcxCustomGridTableItemOptions::SetFiltering(bool value) {
    if (filtering_ == value) return;
    filtering_ = value;
    // Whether the item may be filtered decides its place in the view's list of filterable items,
    // so that list is rebuilt before the layout change is reported.
    if (TcxCustomGridTableView* view = item_->GridView()) view->RefreshFilterableItemsList();
    Changed(vcLayout);
}

void TcxCustomGridTableItemOptions::SetFilteringFilteredItemsList(bool value) {
    if (filteringFilteredItemsList_ == value) return;
    filteringFilteredItemsList_ = value;
    Changed(vcRepaint);
}

void TcxCustomGridTableItemOptions::SetFilteringMRUItemsList(bool value) {
    if (filteringMRUItemsList_ == value) return;
    filteringMRUItemsList_ = value;
    Changed(vcRepaint);
}

void TcxCustomGridTableItemOptions::SetFilteringPopup(bool value) {
    if (filteringPopup_ == value) return;
    filteringPopup_ = value;
    Changed(vcSize);
}

void TcxCustomGridTableItemOptions::SetFilteringPopupMultiSelect(bool value) {
    if (filteringPopupMultiSelect_ == value) return;
    filteringPopupMultiSelect_ = value;
    Changed(vcRepaint);
}

void TcxCustomGridTableItemOptions::SetFocusing(bool value) {
    if (focusing_ == value) return;
    focusing_ = value;
    // The field is false by now, so IsFocusable answers false for this item while SetItemFocused
    // looks for another item to take the focus. If this item was not focused, the call does
    // nothing.
    if (!value) item_->SetItemFocused(false);
    Changed(vcRepaint);
}

void TcxCustomGridTableItemOptions::SetGrouping(bool value) {
    if (grouping_ == value) return;
    grouping_ = value;
    Changed(vcRepaint);
}

void TcxCustomGridTableItemOptions::SetIgnoreTimeForFiltering(bool value) {
    if (ignoreTimeForFiltering_ == value) return;
    ignoreTimeForFiltering_ = value;
    // This option bears on the data and not on the drawing, so the data controller is refreshed
    // and no view change is reported from here. Without a view the value is just stored.
    if (TcxCustomGridTableView* view = item_->GridView()) view->GridDataController()->Refresh();
}

void TcxCustomGridTableItemOptions::SetIncSearch(bool value) {
    if (incSearch_ == value) return;
    incSearch_ = value;
    // A running incremental search is cancelled only when it runs on this very item; a search on
    // another item goes on. Turning the option on touches no search.
    if (!value)
        if (TcxCustomGridTableView* view = item_->GridView())
            if (view->GridDataController()->IsSearching() &&
                view->GridDataController()->SearchItem() == item_->Index())
                view->GridDataController()->CancelSearch();
    Changed(vcRepaint);
}

void TcxCustomGridTableItemOptions::SetMoving(bool value) {
    if (moving_ == value) return;
    moving_ = value;
    Changed(vcRepaint);
}

void TcxCustomGridTableItemOptions::SetShowCaption(bool value) {
    if (showCaption_ == value) return;
    // The hook runs while showCaption_ still holds the old value, so it has to stay ahead of the
    // assignment.
    BeforeShowCaptionChange();
    showCaption_ = value;
    Changed(vcSize);
}

void TcxCustomGridTableItemOptions::SetShowEditButtons(TcxGridItemShowEditButtons value) {
    if (showEditButtons_ == value) return;
    showEditButtons_ = value;
    Changed(vcSize);
}

void TcxCustomGridTableItemOptions::SetSortByDisplayText(TcxGridItemSortByDisplayText value) {
    if (sortByDisplayText_ == value) return;
    sortByDisplayText_ = value;
    // Which of value and text is compared changes the order of the rows, so the data is refreshed,
    // as for SetIgnoreTimeForFiltering, instead of a repaint.
    if (TcxCustomGridTableView* view = item_->GridView()) view->GridDataController()->Refresh();
}

void TcxCustomGridTableItemOptions::SetSorting(bool value) {
    if (sorting_ == value) return;
    sorting_ = value;
    Changed(vcRepaint);
}

// Copies through the setters and not field by field, so each option that differs also has its side
// effect here: an edit closed, a search cancelled, the focus moved on or the data refreshed.
// Options that are equal return early and cost nothing. A source of another class goes to the base
// method.
void TcxCustomGridTableItemOptions::Assign(platform::TPersistent* source) {
    auto* other = dynamic_cast<TcxCustomGridTableItemOptions*>(source);
    if (!other) {
        TPersistent::Assign(source);
        return;
    }
    SetEditing(other->editing_);
    SetFiltering(other->filtering_);
    SetFilteringFilteredItemsList(other->filteringFilteredItemsList_);
    SetFilteringMRUItemsList(other->filteringMRUItemsList_);
    SetFilteringPopup(other->filteringPopup_);
    SetFilteringPopupMultiSelect(other->filteringPopupMultiSelect_);
    SetFocusing(other->focusing_);
    SetGrouping(other->grouping_);
    SetIgnoreTimeForFiltering(other->ignoreTimeForFiltering_);
    SetIncSearch(other->incSearch_);
    SetMoving(other->moving_);
    SetShowCaption(other->showCaption_);
    SetShowEditButtons(other->showEditButtons_);
    SetSortByDisplayText(other->sortByDisplayText_);
    SetSorting(other->sorting_);
}

// --- Styles ------------------------------------------------------------------------------

TcxCustomGridTableItemStyles::TcxCustomGridTableItemStyles(TcxCustomGridTableItem* item)
    : Derive(item), item_(item) {}

TcxCustomGridView* TcxCustomGridTableItemStyles::GridView() const { return item_->GridView(); }

void TcxCustomGridTableItemStyles::SetOnGetContentStyle(const TcxGridGetCellStyleEvent& handler) {
    // Setting a handler StoreStyleEvent does not accept as a change leaves the kept answers and
    // the view alone.
    if (!StoreStyleEvent(onGetContentStyle_, handler)) return;
    // Nothing is kept while a handler is set, so a kept answer alone tells
    // that none is: the lookup asks no more.
    for (KeptContent& kept : keptContent_) kept.stamp = 0;
    // The answers kept for selected records are dropped with the plain ones. They are held in a
    // nested array, hence the second loop; a stamp of 0 marks an entry as holding nothing.
    for (auto& active : keptSelection_)
        for (KeptContent& kept : active) kept.stamp = 0;
    item_->Changed(vcSize);
}

// Every layout resolves the content of every cell, nearly always to what it
// resolved the time before; with nothing assigned that answer depends only
// on the styles, the look and feel and the parity of the record. Each of
// those, and setting the view's content handler, renews the view's stamp.
void TcxCustomGridTableItemStyles::GetContentParams(TcxCustomGridRecord* record, foundation::TcxStyleParams& params) {
    TcxCustomGridView* view = item_->GridView();
    // No record counts as index -1, which goes through the same slot choice as real indexes. An
    // answer is used if KeptContentParams finds one for the view's present stamp; otherwise it is
    // resolved afresh and left in that slot. Without a view nothing is looked up.
    const int recordIndex = record ? record->Index() : -1;
    if (const foundation::TcxStyleParams* kept = view ? KeptContentParams(recordIndex, view->StylesStamp()) : nullptr)
        params = *kept;
    else
        ResolveContentParams(record, keptContent_[KeptContentSlot(recordIndex)], params);
}

// Works out the content style in full and decides whether the answer may be kept. It fills params
// for the caller in every case, and leaves kept either empty or holding the same params under the
// stamp read at the start.
void TcxCustomGridTableItemStyles::ResolveContentParams(TcxCustomGridRecord* record, KeptContent& kept,
                                                        foundation::TcxStyleParams& params) {
    TcxCustomGridView* view = item_->GridView();
    // Read before the handler and the styles are asked. Should one of them renew the view's stamp,
    // the answer is filed under the older stamp and does not pass for a current one.
    const unsigned long long stamp = view ? view->StylesStamp() : 0;
    foundation::TcxStyle* style = nullptr;
    // The handler is asked only about a real record. For a null record, as in measuring the
    // content width, style stays null and the assigned styles decide.
    if (record && onGetContentStyle_) onGetContentStyle_(view, record, item_, style);
    ResolveViewParams(isContent, record, style, params);
    // The entry is emptied first, so the early return below leaves nothing behind from an earlier
    // resolve. An answer that a handler of the item or of the view may have shaped can differ from
    // record to record, and is therefore not kept. Without a view there are no view styles either,
    // so a stamp of 0 is never filed as a valid one.
    kept.stamp = 0;
    auto* viewStyles = view ? ClassCast<TcxCustomGridTableViewStyles>(view->Styles()) : nullptr;
    if (!viewStyles || onGetContentStyle_ || viewStyles->AsksForContentStyleOf(item_)) return;
    kept.stamp = stamp;
    kept.params = params;
}

// The fallback for content is the view's own content style, which is asked with this item and the
// record, so that view-wide styles and the view's handler reach the item's cells. Other indexes,
// and an item without a view, take the base class's defaults.
void TcxCustomGridTableItemStyles::DefaultViewParamsHook(int index, platform::TObject* data,
                                                         foundation::TcxStyleParams& params) {
    auto* viewStyles = item_->GridView() ? ClassCast<TcxCustomGridTableViewStyles>(item_->GridView()->Styles())
                                         : nullptr;
    if (index == isContent && viewStyles)
        viewStyles->GetContentParams(RecordOfStyleData(data), item_, params);
    else
        TcxCustomGridStyles::DefaultViewParamsHook(index, data, params);
}

void TcxCustomGridTableItemStyles::Assign(platform::TPersistent* source) {
    TcxCustomGridStyles::Assign(source);
    if (auto* other = dynamic_cast<TcxCustomGridTableItemStyles*>(source)) {
        SetContent(other->Content());
        // Goes through the setter, so a changed handler also empties the kept answers of this
        // item.
        SetOnGetContentStyle(other->onGetContentStyle_);
    }
}

// --- Item --------------------------------------------------------------------------------

TcxCustomGridTableItem::TcxCustomGridTableItem(platform::TComponent* owner)
    : Derive(owner), options_(std::make_unique<TcxCustomGridTableItemOptions>(this)),
      styles_(std::make_unique<TcxCustomGridTableItemStyles>(this)) {}

TcxCustomGridTableItem::~TcxCustomGridTableItem() {
    // The form designer must not keep a deleted column selected.
    if (gridView_ && gridView_->HasState(platform::csDesigning))
        if (TcxCustomGrid* grid = gridView_->GridControl(); grid && !grid->IsDestroying())
            gridView_->Controller()->DesignController()->UnselectObject(this);
    // Ends listening to the repository item before the view lets go of this item. When one was
    // set, UpdatePropertiesValue runs and may attach to the binding's default item;
    // StopListeningToDefault below undoes that too, so no repository item keeps a pointer to the
    // deleted item.
    SetRepositoryItem(nullptr);
    if (gridView_) gridView_->RemoveItem(this);
    StopListeningToDefault();
    // The plain pointer may point into properties_, so it is cleared before that object is freed.
    propertiesValue_ = nullptr;
    properties_.reset();
    cellStyle_.reset();
}

// Joins the item to a view, or takes it out with null. The data binding lives as long as the stay
// in one view: a new one is made on joining and it is freed on leaving. The editor properties are
// resolved after that, because the default editor comes from the binding. It does not add the item
// to the view's list.
void TcxCustomGridTableItem::SetGridView(TcxCustomGridTableView* view) {
    if (gridView_ == view) return;
    gridView_ = view;
    if (view) {
        dataBinding_ = std::make_unique<TcxGridItemDataBinding>(this);
        // A value type noted before the item had a binding is used once, here, and then forgotten.
        // Without one, the binding's own default type is taken.
        dataBinding_->AssignValueTypeClass(joiningValueType_ ? joiningValueType_
                                                             : dataBinding_->GetDefaultValueTypeClass());
        joiningValueType_ = nullptr;
    } else
        dataBinding_.reset();
    // After leaving, gridView_ is null, so this sets the resolved properties to null and stops
    // listening to the default repository item.
    UpdatePropertiesValue();
    if (view) InitGroupingDateRanges();
}

void TcxCustomGridTableItem::SetDataBinding(TcxGridItemDataBinding* value) {
    // Copies the settings into the item's own binding; the object passed in is not taken over. It
    // does nothing when either side is missing, as for an item outside a view.
    if (dataBinding_ && value) dataBinding_->Assign(value);
}

void TcxCustomGridTableItem::SetTag(int value) {
    if (tag_ == value) return;
    tag_ = value;
    Changed(vcRepaint);
}

platform::TComponent* TcxCustomGridTableItem::GetParentComponent() const { return gridView_; }

void TcxCustomGridTableItem::DefineProperties(platform::TFiler* filer) {
    TcxComponent::DefineProperties(filer);
    // Read but not written, as there is no writer: the stored flag has the opposite sense of
    // VisibleForCustomization, so true in the stream becomes false here.
    filer->DefineProperty(
        "Hidden", [this](platform::TReader& reader) { SetVisibleForCustomization(!reader.ReadBoolean()); },
        nullptr, false);
    // The flag is written just for a caption that was set to the empty text. SetCaption alone
    // could not bring that back: with an empty default caption, setting "" equals the present
    // caption and returns before the flag is set. A caption with text sets the flag through
    // SetCaption when it differs from the default.
    filer->DefineProperty(
        "IsCaptionAssigned", [this](platform::TReader& reader) { isCaptionAssigned_ = reader.ReadBoolean(); },
        [this](platform::TWriter& writer) { writer.WriteBoolean(isCaptionAssigned_); },
        isCaptionAssigned_ && caption_.empty());
}

void TcxCustomGridTableItem::Changed(int kind) {
    // An item outside a view has nobody to tell, so its changes are stored silently.
    if (gridView_) gridView_->Changed(kind);
}

void TcxCustomGridTableItem::DataBindingDataChanged() { Changed(vcRepaint); }

// --- Captions ----------------------------------------------------------------------------

std::string TcxCustomGridTableItem::Caption() const { return isCaptionAssigned_ ? caption_ : DefaultCaption(); }

void TcxCustomGridTableItem::SetCaption(const std::string& value) {
    // Compares with the caption in force, which may be the default. Setting "Name" while the
    // default is "Name" leaves the caption unassigned, so it goes on following the binding if the
    // default changes later.
    if (value == Caption()) return;
    caption_ = value;
    isCaptionAssigned_ = true;
    CaptionChanged();
}

// An assigned caption that equals the default need not be stored: reading the item back gives the
// same text.
bool TcxCustomGridTableItem::IsCaptionStored() const { return isCaptionAssigned_ && caption_ != DefaultCaption(); }

void TcxCustomGridTableItem::SetAlternateCaption(const std::string& value) {
    if (alternateCaption_ == value) return;
    alternateCaption_ = value;
    CaptionChanged();
}

std::string TcxCustomGridTableItem::AlternateCaptionOrCaption() const {
    // An empty alternate caption means none is set, so it cannot be used to show an empty text.
    return alternateCaption_.empty() ? DefaultAlternateCaption() : alternateCaption_;
}

std::string TcxCustomGridTableItem::DefaultCaption() const {
    return dataBinding_ ? dataBinding_->GetDefaultCaption() : std::string();
}

void TcxCustomGridTableItem::CaptionChanged() {
    if (gridView_) gridView_->ItemCaptionChanged(this);
}

void TcxCustomGridTableItem::ResetAssignedFlags() {
    // caption_ and width_ keep their old contents, but Caption and Width no longer read them once
    // the flags are off and answer with the defaults of the binding.
    isCaptionAssigned_ = false;
    isWidthAssigned_ = false;
    Changed(vcSize);
}

// --- Width and best fit ------------------------------------------------------------------

int TcxCustomGridTableItem::Width() const { return isWidthAssigned_ ? width_ : DefaultWidth(); }

void TcxCustomGridTableItem::SetWidth(int value) {
    // For a fixed width MinWidth answers Width itself, so using it as the floor would let the
    // width grow but not shrink. The floor is 0 there. Otherwise, with a least width of 20, a
    // value of 5 becomes 20.
    value = std::max(value, IsWidthFixed() ? 0 : MinWidth());
    // While loading, a value equal to the default is still taken and marked as assigned, so that a
    // stored width stays fixed even if the default changes afterwards. Outside loading an equal
    // value changes nothing.
    if (!IsLoadingState() && value == Width()) return;
    width_ = value;
    isWidthAssigned_ = true;
    if (gridView_) gridView_->ItemWidthChanged();
}

int TcxCustomGridTableItem::MinWidth() const { return IsWidthFixed() ? Width() : minWidth_; }

void TcxCustomGridTableItem::SetMinWidth(int value) {
    value = std::max(value, 0);
    if (minWidth_ == value) return;
    minWidth_ = value;
    // While loading, the width is left alone and nothing is reported. Afterwards a width below the
    // new least is raised: at width 30, a least width of 50 calls SetWidth(50), which tells the
    // view itself; at width 80 just the size change is reported.
    if (IsLoadingState()) return;
    if (Width() < value)
        SetWidth(value);
    else
        Changed(vcSize);
}

void TcxCustomGridTableItem::SetBestFitMaxWidth(int value) {
    value = std::max(value, 0);
    if (bestFitMaxWidth_ == value) return;
    bestFitMaxWidth_ = value;
    Changed(vcRepaint);
}

// 64 is the width of an item that has no binding, and so no field to derive one from.
int TcxCustomGridTableItem::DefaultWidth() const { return dataBinding_ ? dataBinding_->GetDefaultWidth() : 64; }

bool TcxCustomGridTableItem::IsBeingSized() const {
    return (gridView_ && gridView_->IsItemWidthKept(this)) || IsWidthFixed();
}

// Sets the width as the outcome of a sizing. The view is told which item is being sized for as
// long as SetWidth runs, so IsBeingSized can single it out while the view answers
// ItemWidthChanged.
void TcxCustomGridTableItem::SetWidthByUser(int value) {
    if (!gridView_) {
        SetWidth(value);
        return;
    }
    gridView_->SetItemBeingSized(this);
    // The destructor clears the mark even if SetWidth throws; otherwise the view would go on
    // taking this item as the one being sized.
    struct Clear {
        TcxCustomGridTableView* view;
        ~Clear() { view->SetItemBeingSized(nullptr); }
    } clear{gridView_};
    SetWidth(value);
}

bool TcxCustomGridTableItem::IsLoadingState() const {
    // Either the item's own loading or that of its view counts. ignoreLoadingStatus_ overrules
    // both, for a change that has to act as after loading.
    return !ignoreLoadingStatus_ && (HasState(platform::csLoading) || (gridView_ && gridView_->IsLoading()));
}

// Gives the records best fit looks at, both ends included. A limit of 0 means all of them;
// otherwise it starts at the top visible record. With a limit of 100, 1000 records and top record
// 40 the range is 40 to 139; with 120 records it ends at 119. With no records last is -1 and a
// caller's loop does not run. It needs a view.
void TcxCustomGridTableItem::GetBestFitRecordRange(int& first, int& last) {
    const int count = gridView_->TableViewData()->RecordCount();
    const int n = gridView_->ItemSettings().BestFitMaxRecordCount;
    first = n == 0 ? 0 : std::max(gridView_->TopRecordIndex(), 0);
    last = n != 0 && count >= first + n ? first + n - 1 : count - 1;
}

// Reads rows, not records: best fit over many rows makes no record.
int TcxCustomGridTableItem::MeasureContentWidth() {
    TcxCustomEditProperties* properties = ResolvedProperties();
    // A width of 0 means that nothing could be measured: there is no view, no editor, no site or
    // no canvas to measure on.
    if (!gridView_ || !properties || !gridView_->Site()) return 0;
    foundation::TcxCanvas* canvas = gridView_->Site()->Canvas();
    if (!canvas) return 0;
    editors::TcxCustomEditViewData* viewData = CreateEditViewData(properties);
    foundation::TcxStyleParams params;
    // One style, resolved without a record, serves for the whole measurement. Styles that handlers
    // would give to single records do not enter the width.
    styles_->GetContentParams(nullptr, params);
    InitStyle(viewData->Style, params, false);
    // Gives back the view data and with it the use of the cell style at each way out, including an
    // exception from a handler during measuring.
    struct Free {
        TcxCustomGridTableItem* item;
        editors::TcxCustomEditViewData*& data;
        ~Free() { item->FreeEditViewData(data); }
    } free{this, viewData};
    const TcxGridTableViewItemSettings& settings = gridView_->ItemSettings();
    editors::TcxEditSizeProperties size;
    // The line limit matters only when cells grow with their text; otherwise size keeps its own
    // default.
    if (settings.CellAutoHeight) size.MaxLineCount = settings.CellTextMaxLineCount;
    TcxGridDataController* controller = gridView_->GridDataController();
    // With a data text handler the text it yields is what the cells show, so that text is measured
    // in place of the value.
    const bool ownText = cxGridShowsValueAsOwnText(properties) || HasDataTextHandler();
    // A plain text column shows the stored texts: they are read in place.
    const bool storedText = cxGridShowsValueAsOwnText(properties) && !HasDataTextHandler() && !HasPropertiesHandler();
    // Text kinds measure their text on their own; the frame (borders and
    // buttons) is what an empty value needs around no content.
    auto* textData = dynamic_cast<editors::TcxCustomTextEditViewData*>(viewData);
    // The size of an empty value is taken once and reused for every row, which leaves just the
    // text to measure in the loop. Other editor kinds have no such split and are asked for their
    // full size each time.
    const int frame = viewData->GetEditSize(canvas, Variant::Null(), size).cx;
    auto measure = [&](const Variant& value) {
        return textData ? frame + textData->GetContentSize(canvas, value, -1, size.MaxLineCount).cx
                        : viewData->GetEditSize(canvas, value, size).cx;
    };
    // Group rows lie on the levels below this one. With two grouping items the groups have levels
    // 0 and 1 and the data rows level 2, so only rows of level 2 carry a cell of this item.
    const int dataLevel = controller->Groups().GroupingItemTotal();
    int first = 0, last = -1;
    GetBestFitRecordRange(first, last);
    // The range was counted in the view's records, while the loop reads rows of the data
    // controller, so it is cut to the rows that exist there.
    last = std::min(last, controller->RowTotal() - 1);
    // An empty cell sets the least width, so a range without data rows still yields room for the
    // editor's frame.
    int width = measure(Variant::Null());
    for (int row = first; row <= last; ++row) {
        const data::TcxRowDescription info = controller->RowDescription(row);
        if (info.Level != dataLevel || info.RecordIndex < 0) continue;
        if (storedText)
            width = std::max(width, measure(Variant(controller->StoredDisplayText(info.RecordIndex, index_))));
        else
            width = std::max(width, measure(ownText ? Variant(controller->GetDisplayText(info.RecordIndex, index_))
                                                    : controller->GetValue(info.RecordIndex, index_)));
    }
    // Two pixels are added to a measured width; 0 is kept as it is, since it stands for nothing
    // measured.
    return width == 0 ? 0 : width + 2;
}

int TcxCustomGridTableItem::FitWidth() {
    const int width = MeasureContentWidth();
    // A limit of 0 means no limit. With a limit of 120, a content width of 300 gives 120 and one
    // of 90 stays 90.
    return bestFitMaxWidth_ != 0 ? std::min(width, bestFitMaxWidth_) : width;
}

void TcxCustomGridTableItem::ApplyFitWidth(bool checkSizable, bool fireEvents) {
    // A pattern item is left as it is. checkSizable lets a caller respect an item the user may not
    // size; without it such an item is fitted too.
    if (!gridView_ || gridView_->IsPattern() || (checkSizable && !IsSizable())) return;
    // Declared ahead of the hourglass, so it is destroyed after it: the width notice goes out with
    // the hourglass already removed. It also goes out when the measuring throws.
    struct Notify {
        TcxCustomGridTableItem* item;
        bool fire;
        ~Notify() { item->NotifyWidthChanged(fire); }
    } notify{this, fireEvents};
    const HourglassScope hourglass;
    // SetWidth still applies the least width, so a fit width of 0 ends as MinWidth for an item
    // whose width is not fixed.
    SetWidthByUser(FitWidth());
    Changed(vcSize);
}

// --- Visibility --------------------------------------------------------------------------

void TcxCustomGridTableItem::SetVisible(bool value) {
    // Compares with the stored wish for visibility. The field is set before the hook and the view
    // are told, so both already see the new value.
    if (value == IsVisibleValue()) return;
    visible_ = value;
    VisibilityChanged();
    if (gridView_) gridView_->ItemVisibilityChanged(this);
}

void TcxCustomGridTableItem::SetVisibleForCustomization(bool value) {
    if (visibleForCustomization_ == value) return;
    visibleForCustomization_ = value;
    Changed(vcRepaint);
}

// --- Editor properties -------------------------------------------------------------------

std::string TcxCustomGridTableItem::PropertiesClassName() const {
    return propertiesClass_ ? propertiesClass_.Info()->name : std::string();
}

void TcxCustomGridTableItem::SetPropertiesClassName(const std::string& value) {
    // An empty name takes the item's own editor away, after which a repository item or the
    // binding's default decides.
    if (value.empty()) {
        AssignPropertiesClass({});
        return;
    }
    const platform::TClassInfo* info = editors::EditPropertiesRegistry()->FindByClassName(value);
    auto ref = platform::ClassRef<TcxCustomEditProperties>::FromInfo(info);
    // Thrown before anything is changed, so after an unknown name the item still has its former
    // editor. A registered class that is not an editor properties class ends here as well.
    if (!ref) throw EcxGridError("The editor \"" + value + "\" of " + Name() + " is unknown");
    AssignPropertiesClass(ref);
}

void TcxCustomGridTableItem::AssignPropertiesClass(platform::ClassRef<TcxCustomEditProperties> value) {
    if (propertiesClass_.Info() == value.Info()) return;
    propertiesClass_ = value;
    // The old object is kept alive until UpdatePropertiesValue has pointed propertiesValue_
    // elsewhere, and freed before the change is announced. Freeing it at once would leave that
    // pointer dangling while the new properties are made.
    std::unique_ptr<TcxCustomEditProperties> old = std::move(properties_);
    if (value) {
        properties_.reset(value.Create(static_cast<platform::TPersistent*>(this)));
        // Later changes inside the new object reach PropertiesValueChanged, which passes them on
        // to the view.
        properties_->OnPropertiesChanged = platform::TNotifyEvent(this, &TcxCustomGridTableItem::PropertiesValueChanged);
    }
    UpdatePropertiesValue();
    old.reset();
    PropertiesChanged();
}

void TcxCustomGridTableItem::SetProperties(TcxCustomEditProperties* value) {
    // Copies the settings into the item's own properties, and does nothing if it has none. The
    // class therefore has to be assigned first.
    if (properties_ && value) properties_->Assign(value);
}

// Puts a shared editor from a repository on the item, or takes it off with null. The repository
// item is not owned: the item just listens to it, and ItemRemoved clears the pointer when it goes.
// It outranks the item's own properties, which stay in place and come into force again once it is
// taken off.
void TcxCustomGridTableItem::SetRepositoryItem(TcxEditRepositoryItem* value) {
    if (repositoryItem_ == value) return;
    if (repositoryItem_) repositoryItem_->DetachListener(this);
    repositoryItem_ = value;
    if (repositoryItem_) repositoryItem_->AttachListener(this);
    UpdatePropertiesValue();
    PropertiesChanged();
}

void TcxCustomGridTableItem::StopListeningToDefault() {
    if (lastUsedDefaultRepositoryItem_) {
        // If the former default is now the assigned repository item, the listener must stay:
        // SetRepositoryItem has attached it a moment ago, and detaching here would cut the item
        // off from its editor.
        if (lastUsedDefaultRepositoryItem_ != repositoryItem_) lastUsedDefaultRepositoryItem_->DetachListener(this);
        lastUsedDefaultRepositoryItem_ = nullptr;
    }
}

// Settles which editor properties are in force and puts them in propertiesValue_, which owns
// nothing. A repository item comes first, then the item's own properties, then the binding's
// default item. Without a view there are none. It must run after each change of one of these
// sources.
void TcxCustomGridTableItem::UpdatePropertiesValue() {
    StopListeningToDefault();
    TcxCustomEditProperties* value = nullptr;
    if (gridView_) {
        if (!repositoryItem_ && properties_) {
            value = properties_.get();
        } else if (repositoryItem_) {
            value = repositoryItem_->Properties();
        } else if (!HasState(platform::csDestroying) && dataBinding_) {
            // The default item is listened to only while it is in use, and is remembered so that
            // the next call can detach from it. It is not looked for while the item is being
            // destroyed, which would attach a listener about to vanish.
            TcxEditRepositoryItem* item = dataBinding_->GetDefaultRepositoryItem();
            if (item) {
                item->AttachListener(this);
                lastUsedDefaultRepositoryItem_ = item;
                value = item->Properties();
            }
        }
    }
    propertiesValue_ = value;
    // The data side may depend on the editor, so it is refreshed whenever there are properties,
    // even if they are the same as before.
    if (!HasState(platform::csDestroying) && value && gridView_) gridView_->GridDataController()->Refresh();
}

// Answers the notice that a repository item is going. The pointers to it are cleared first and
// without a detach, so the updates that follow do not call on the item that goes.
void TcxCustomGridTableItem::ItemRemoved(TcxEditRepositoryItem* sender) {
    if (sender == lastUsedDefaultRepositoryItem_) {
        lastUsedDefaultRepositoryItem_ = nullptr;
        // The registry may still name the item that goes: it is passed over.
        propertiesValue_ = nullptr;
        // Names the sender as the one to leave out. If no other default is found, the item is left
        // without properties and ResolvedProperties answers null, which callers have to expect.
        TcxEditRepositoryItem* next = dataBinding_ ? dataBinding_->GetDefaultRepositoryItem(sender) : nullptr;
        if (next && !repositoryItem_ && !properties_) {
            next->AttachListener(this);
            lastUsedDefaultRepositoryItem_ = next;
            propertiesValue_ = next->Properties();
        } else if (repositoryItem_ || properties_) {
            UpdatePropertiesValue();
        }
        PropertiesChanged();
    } else if (sender == repositoryItem_) {
        repositoryItem_ = nullptr;
        UpdatePropertiesValue();
        PropertiesChanged();
    }
}

void TcxCustomGridTableItem::PropertiesChanged(TcxEditRepositoryItem*) {
    // A pattern item passes no changes on, since it is not shown as a column of live data.
    if (gridView_ && !gridView_->IsPattern()) PropertiesChanged();
}

void TcxCustomGridTableItem::PropertiesValueChanged(platform::TObject*) {
    if (gridView_ && !gridView_->IsPattern()) PropertiesChanged();
}

void TcxCustomGridTableItem::PropertiesChanged() {
    if (!gridView_) return;
    // A new editor may change whether the item can be filtered, so that list is renewed first. The
    // view gets a size change only when the data controller answers false, that is, when it did
    // not deal with the change itself.
    if (!HasState(platform::csDestroying)) gridView_->RefreshFilterableItemsList();
    if (HasState(platform::csDestroying)) return;
    if (!gridView_->GridDataController()->ItemPropertiesChanged(index_)) Changed(vcSize);
}

TcxCustomEditProperties* TcxCustomGridTableItem::ResolvedProperties() {
    // The provider is set at each use, so the properties returned speak for this item's binding.
    // The answer may be null.
    PrepareProperties(propertiesValue_);
    return propertiesValue_;
}

TcxCustomEditProperties* TcxCustomGridTableItem::PropertiesFor(TcxCustomGridRecord* record) {
    TcxCustomEditProperties* properties = PropertiesObjectFor(record);
    PrepareProperties(properties);
    return properties;
}

TcxCustomEditProperties* TcxCustomGridTableItem::PropertiesObjectFor(TcxCustomGridRecord* record) {
    TcxCustomEditProperties* properties = propertiesValue_;
    // The handler gets the pointer by reference and may put other properties in its place, or
    // null. The result is not prepared yet; PropertiesFor does that.
    if (OnGetProperties) OnGetProperties(this, record, properties);
    return properties;
}

TcxCustomEditProperties* TcxCustomGridTableItem::PropertiesForRecordIndex(int recordIndex) {
    // The record is looked up only when a handler wants to see it. Without a handler, or without a
    // record at that index, the properties common to the whole item serve.
    if (OnGetProperties && gridView_)
        if (TcxCustomGridRecord* record = gridView_->TableViewData()->RecordOfDataRecordIndex(recordIndex))
            return PropertiesFor(record);
    return ResolvedProperties();
}

TcxCustomEditProperties* TcxCustomGridTableItem::PropertiesForEdit() {
    TcxCustomGridRecord* record = nullptr;
    if (gridView_) record = gridView_->TableViewData()->Records(gridView_->GridDataController()->FocusedRowIndex());
    TcxCustomEditProperties* properties = PropertiesFor(record);
    if (OnGetPropertiesForEdit) OnGetPropertiesForEdit(this, record, properties);
    // Prepared once more, because the edit handler may have put in an object that PropertiesFor
    // has not seen.
    PrepareProperties(properties);
    return properties;
}

TcxCustomEditProperties* TcxCustomGridTableItem::DisplayProperties() {
    TcxCustomGridTableController* controller = gridView_ ? gridView_->TableController() : nullptr;
    TcxGridEditingController* editing = controller ? controller->EditingController() : nullptr;
    // While this item is being edited, the live editor's own properties are the ones on show, and
    // they may differ from those resolved for the item.
    if (editing && editing->EditingItem() == this && editing->Edit()) return editing->Edit()->ActiveProperties();
    return PropertiesForEdit();
}

void TcxCustomGridTableItem::PrepareProperties(TcxCustomEditProperties* properties) {
    if (!properties || !dataBinding_) return;
    // The change lock is held while the provider is set, since this is part of reading the
    // properties. The former state is put back instead of false, so a lock held by a caller
    // outlives the call. Setting the provider anew matters because properties from a repository
    // item or a handler are not bound to this item's data.
    const bool locked = properties->ChangeLock();
    properties->SetChangeLock(true);
    properties->SetDefaultValuesProvider(dataBinding_->GetDefaultValuesProviderInterface());
    properties->SetChangeLock(locked);
}

std::string TcxCustomGridTableItem::ValueDisplayText(const Variant& value) {
    TcxCustomEditProperties* properties = ResolvedProperties();
    // Without an editor a null value reads as empty text and another value in its plain text form.
    if (!properties) return value.IsNull() ? std::string() : value.ToString();
    std::u16string text;
    properties->GetDisplayTextOfValue(value, text, false);
    return platform::Utf16ToUtf8(text);
}

editors::TcxCustomEditStyle* TcxCustomGridTableItem::AcquireCellStyle() {
    // The style is shared by all its users at a time, and is replaced only when nobody uses it, as
    // they hold plain pointers to it. If the editor class changes while one user is left, the next
    // call still gets the old style, and the first call after the last release makes a new one.
    if (cellStyleUseCount_ == 0) {
        TcxCustomEditProperties* properties = ResolvedProperties();
        const foundation::TcxContainerStyleClass styleClass = properties ? properties->GetEditStyleClass() : nullptr;
        TcxCustomGrid* grid = gridView_ ? gridView_->GridControl() : nullptr;
        foundation::TcxLookAndFeel* master = grid ? grid->LookAndFeel() : nullptr;
        // A kept style is good as long as the editor asks for the same style class and the grid
        // has the same look and feel; otherwise it is made anew.
        if (!cellStyle_ || styleClass != cellStyleClass_ || master != cellStyle_->GetLookAndFeel()->Master()) {
            cellStyle_.reset();
            foundation::TcxContainerStyle* style =
                styleClass ? styleClass(nullptr, true, nullptr, foundation::cxStyleNormal)
                           : new editors::TcxEditStyle(nullptr, true, nullptr, foundation::cxStyleNormal);
            cellStyle_.reset(static_cast<editors::TcxCustomEditStyle*>(style));
            if (master) cellStyle_->GetLookAndFeel()->ChangeMaster(master);
            cellStyleClass_ = styleClass;
        }
    }
    // Each call has to be matched by one ReleaseCellStyle, or the count never returns to 0 and the
    // style is not renewed.
    ++cellStyleUseCount_;
    return cellStyle_.get();
}

void TcxCustomGridTableItem::InitStyle(editors::TcxCustomEditStyle* style, const foundation::TcxStyleParams& params,
                                       bool isFocusedRecord) {
    style->SetColor(params.Color);
    // Without a font in the parameters the style keeps the one it has. As the style is shared and
    // reused, that may be the font set by an earlier call.
    if (params.Font) style->SetFont(params.Font);
    style->SetTextColor(params.TextColor);
    style->SetButtonTransparency(ShowsEditButtons(isFocusedRecord) ? editors::ebtNone : editors::ebtHideInactive);
}

// The focused record is not looked at here: only the setting to show the buttons always counts.
bool TcxCustomGridTableItem::ShowsEditButtons(bool) const { return options_->ShowEditButtons() == isebAlways; }

void TcxCustomGridTableItem::ReleaseCellStyle() {
    // The count stops at 0, and the style itself stays for the next user.
    if (cellStyleUseCount_ > 0) --cellStyleUseCount_;
}

void TcxCustomGridTableItem::AddCell(TcxGridTableDataCellViewInfo* cell) { cells_.push_back(cell); }

// The list holds plain pointers to the cells and does not own them. A cell that is not in it is
// passed over.
void TcxCustomGridTableItem::RemoveCell(TcxGridTableDataCellViewInfo* cell) { std::erase(cells_, cell); }

TcxGridTableDataCellViewInfo* TcxCustomGridTableItem::CellAt(int index) const {
    if (index < 0 || index >= CellTotal())
        throw platform::EListError("Cell index out of bounds (" + std::to_string(index) + ", count " +
                                   std::to_string(CellTotal()) + ")");
    return cells_[static_cast<std::size_t>(index)];
}

// Makes the view data that measures or draws this item's values, and takes one use of the shared
// cell style for it. Null properties give null and take no use. The result belongs to the caller,
// who must give it back through FreeEditViewData; a plain delete would leave the style's use count
// too high.
editors::TcxCustomEditViewData* TcxCustomGridTableItem::CreateEditViewData(TcxCustomEditProperties* properties) {
    if (!properties) return nullptr;
    editors::TcxCustomEditViewData* viewData = properties->CreateViewData(AcquireCellStyle(), true);
    // The handler holds this item, so the view data must not outlive it. No record is known here,
    // so OnGetDisplayText gets null for it.
    viewData->OnGetDisplayText = [this](platform::TObject*, std::string& text) { DoGetDisplayText(nullptr, text); };
    return viewData;
}

void TcxCustomGridTableItem::FreeEditViewData(editors::TcxCustomEditViewData*& viewData) {
    if (!viewData) return;
    // The view data was made on the cell style, so it goes before its use of the style is given
    // back. The caller's pointer is set to null, which makes a second call harmless.
    delete viewData;
    viewData = nullptr;
    ReleaseCellStyle();
}

// --- Grouping, sorting and date ranges ---------------------------------------------------

int TcxCustomGridTableItem::GroupIndex() {
    // -1 stands for not grouped, and also for an item that has no view or no place in it yet.
    if (!gridView_ || index_ < 0) return -1;
    return gridView_->GridDataController()->Groups().ItemGroupIndex(index_);
}

void TcxCustomGridTableItem::ChangeGroupIndex(int value) {
    if (!gridView_ || value == GroupIndex()) return;
    const HourglassScope hourglass;
    // Noted only on the step from ungrouped to grouped. Moving from group level 0 to 1 keeps the
    // first note, since the visibility at that time may already be an effect of the grouping.
    if (GroupIndex() == -1) wasVisibleBeforeGrouping_ = IsVisibleValue();
    gridView_->GridDataController()->Groups().SetItemGroupIndex(index_, value);
}

int TcxCustomGridTableItem::SortIndex() {
    if (!gridView_ || index_ < 0) return -1;
    return gridView_->GridDataController()->ItemSortIndex(index_);
}

void TcxCustomGridTableItem::ChangeSortIndex(int value) {
    // Asking for the index the item already has returns before the hourglass appears and the data
    // is sorted again.
    if (!gridView_ || value == SortIndex()) return;
    const HourglassScope hourglass;
    gridView_->GridDataController()->ChangeSortIndex(index_, value);
}

data::TcxDataSortOrder TcxCustomGridTableItem::SortOrder() {
    if (!gridView_ || index_ < 0) return data::TcxDataSortOrder::soNone;
    return gridView_->GridDataController()->ItemSortOrder(index_);
}

void TcxCustomGridTableItem::ChangeSortOrder(data::TcxDataSortOrder value) {
    if (!gridView_ || value == SortOrder()) return;
    const HourglassScope hourglass;
    gridView_->GridDataController()->ChangeSortingOrder(index_, value);
}

bool TcxCustomGridTableItem::UsesDisplayTextForSorting(bool useEditorDefault) {
    switch (options_->SortByDisplayText()) {
        case isbtOn:
            return true;
        case isbtOff:
            return false;
        default:
            // With the default setting, a data text handler is reason enough to compare texts.
            // Without one the editor's feature flag decides, provided the caller lets the editor
            // have a say.
            if (OnGetDataText) return true;
            return useEditorDefault && ResolvedProperties() && (ResolvedProperties()->GetFeatureFlags() & (1u << 9));
    }
}

void TcxCustomGridTableItem::SetDateTimeGrouping(TcxGridDateTimeGrouping value) {
    if (dateTimeGrouping_ == value) return;
    dateTimeGrouping_ = value;
    // The ranges are built anew before the refresh, so the data controller groups by the new ones.
    InitGroupingDateRanges();
    if (gridView_) gridView_->GridDataController()->Refresh();
}

TcxGridDateTimeFilters TcxCustomGridTableItem::DateTimeFilters() const {
    return gridView_ ? gridView_->ItemSettings().DateTimeFilters : 0;
}

// Fills the ranges offered for filtering in three steps: the standard ones of the view's settings,
// then the view's handler, then the item's own, which has the last word. The reference is to the
// item's own field, so the next call changes what an earlier caller holds.
TcxGridFilteringDateRanges& TcxCustomGridTableItem::InitFilteringDateRanges() {
    if (gridView_) {
        filteringDateRanges_.SetupFiltering(gridView_->ItemSettings().DateRangeFormats, DateTimeFilters());
        gridView_->DoInitFilteringDateRanges(this);
    }
    if (OnInitFilteringDateRanges) OnInitFilteringDateRanges(this, &filteringDateRanges_);
    return filteringDateRanges_;
}

void TcxCustomGridTableItem::InitGroupingDateRanges() {
    if (!gridView_) return;
    // The item's own grouping wins over the view's; dtgDefault means that the item has no wish of
    // its own. The handlers come after the standard ranges are set up, so they can alter them.
    const TcxGridDateTimeGrouping grouping = dateTimeGrouping_ != TcxGridDateTimeGrouping::dtgDefault
                                                 ? dateTimeGrouping_
                                                 : gridView_->ItemSettings().DateTimeGrouping;
    groupingDateRanges_.SetupGrouping(gridView_->ItemSettings().DateRangeFormats, grouping);
    gridView_->DoInitGroupingDateRanges(this);
    if (OnInitGroupingDateRanges) OnInitGroupingDateRanges(this, &groupingDateRanges_);
}

void TcxCustomGridTableItem::RefreshGroupingRanges() {
    // Only ranges shaped by a handler are built again, as a handler may answer differently each
    // time. The standard ones depend on settings alone.
    if (HasGroupingDateRanges(true)) InitGroupingDateRanges();
}

bool TcxCustomGridTableItem::HasGroupingDateRanges(bool dynamic) {
    if (!dataBinding_ || !data::cxIsDateValueType(dataBinding_->ValueTypeClass())) return false;
    // The dynamic question is whether a handler of the item or the view has a part in the ranges,
    // and the other is whether there are any ranges now. Both are false for values that are not
    // dates.
    if (dynamic) return OnInitGroupingDateRanges || (gridView_ && gridView_->OnInitGroupingDateRanges);
    return !groupingDateRanges_.HasNoRanges();
}

bool TcxCustomGridTableItem::HasFilteringDateRanges(bool isStatic) {
    if (!dataBinding_ || !data::cxIsDateValueType(dataBinding_->ValueTypeClass())) return false;
    const TcxGridDateTimeFilters filters = DateTimeFilters();
    // Taking 1 from a single bit gives all the bits below it, so the mask holds the filters that
    // come before dtfMonths. Were that bit 8, the mask would be 7. Months, years and handlers
    // count as not static, as the return below shows.
    if (isStatic) return (filters & (DateTimeFilterBit(dtfMonths) - 1)) != 0;
    return (filters & (DateTimeFilterBit(dtfMonths) | DateTimeFilterBit(dtfYears))) || OnInitFilteringDateRanges ||
           (gridView_ && gridView_->OnInitFilteringDateRanges);
}

// --- Predicates --------------------------------------------------------------------------

namespace {

bool HasFeature(TcxCustomEditProperties* properties, int bit) {
    // Item without an editor has no features. Bit 3, for example, tests the flag value 8.
    return properties && (properties->GetFeatureFlags() & (1u << bit));
}

}  // namespace

bool TcxCustomGridTableItem::HasEditorAutoHeight() { return HasFeature(ResolvedProperties(), 1); }

bool TcxCustomGridTableItem::IsFilterable(bool forPopup) {
    if (!HasFeature(ResolvedProperties(), 3) || !options_->Filtering() || !gridView_) return false;
    // The popup asks more than filtering as such: both the view's setting and the item's own
    // option for it must be on.
    return !forPopup || (gridView_->ItemSettings().ItemFiltering && options_->FilteringPopup());
}

bool TcxCustomGridTableItem::IsFilterPopupMultiSelect() {
    return gridView_ && gridView_->ItemSettings().ItemPopupMultiSelect && options_->FilteringPopupMultiSelect();
}

bool TcxCustomGridTableItem::ShowsFilterMRUList() {
    // The list of recent filter values gives way to the multi-select popup, even when both options
    // are on.
    return gridView_ && gridView_->ItemSettings().ItemMRUItemsList && options_->FilteringMRUItemsList() &&
           !IsFilterPopupMultiSelect();
}

bool TcxCustomGridTableItem::ShowsFilteredItemsList() {
    return gridView_ && gridView_->ItemSettings().ItemFilteredItemsList && options_->FilteringFilteredItemsList();
}

bool TcxCustomGridTableItem::IsFocusable(TcxCustomGridRecord* record) {
    if (!IsVisibleNow() || !options_->Focusing() || !gridView_) return false;
    // With a record, the record decides whether its cells take the focus. Without one, the view's
    // cell selection setting answers for the item in general.
    return record ? record->CanFocusCellsInView() : gridView_->ItemSettings().CellSelect;
}

bool TcxCustomGridTableItem::CanStartEditing() {
    TcxCustomGridTableController* controller = gridView_ ? gridView_->TableController() : nullptr;
    // Four things must agree: there is a controller, the item can take the focus in the focused
    // record, the options of view and item allow editing, and the data controller permits it.
    return controller && IsFocusable(controller->FocusedRecord()) && IsEditable() && IsDataEditable();
}

bool TcxCustomGridTableItem::IsGroupable() {
    return HasFeature(ResolvedProperties(), 8) && gridView_ && gridView_->ItemSettings().ItemGrouping &&
           options_->Grouping();
}

bool TcxCustomGridTableItem::IsHideable() {
    // The last visible item cannot be hidden. This comes before IsMovable, which answers true for
    // everything in the designer, so the rule holds there too.
    if (gridView_ && visibleIndex_ == 0 && gridView_->VisibleItemCount() == 1) return false;
    return IsMovable();
}

bool TcxCustomGridTableItem::IgnoresTimeForFiltering() {
    return dataBinding_ && data::cxIsDateValueType(dataBinding_->ValueTypeClass()) && gridView_ &&
           gridView_->ItemSettings().IgnoreTimeForFiltering && options_->IgnoreTimeForFiltering();
}

bool TcxCustomGridTableItem::IsIncSearchable() {
    return HasFeature(ResolvedProperties(), 6) && gridView_ && gridView_->ItemSettings().IncSearch &&
           options_->IncSearch();
}

bool TcxCustomGridTableItem::IsDataEditable() {
    // This asks what the data allows, while IsEditable asks the options of the view and the item;
    // an edit needs both.
    return gridView_ && (gridView_->GridDataController()->AllowedOperations() & 16) != 0;
}

bool TcxCustomGridTableItem::IsMovable() {
    // In the form designer an item can be moved whatever the options say, even without a view.
    if (HasState(platform::csDesigning)) return true;
    return gridView_ && gridView_->ItemSettings().ItemMoving && options_->Moving();
}

bool TcxCustomGridTableItem::IsSortable() {
    return HasFeature(ResolvedProperties(), 8) && gridView_ && gridView_->ItemSettings().ItemSorting &&
           options_->Sorting();
}

bool TcxCustomGridTableItem::IsEditable() {
    return gridView_ && gridView_->ItemSettings().Editing && options_->Editing();
}

bool TcxCustomGridTableItem::IsFocused() const { return gridView_ && gridView_->FocusedItem() == this; }

// Off: the next focusable item of the record in visible order, cycling,
// else none.
void TcxCustomGridTableItem::SetItemFocused(bool value) {
    if (!gridView_) return;
    if (value) {
        gridView_->SetFocusedItem(this);
        return;
    }
    if (!IsFocused()) return;
    const int count = gridView_->VisibleItemCount();
    // Starts just after this item and wraps round at the end. With four visible items and this one
    // at index 2, it tries 3, 0 and 1. If none of them can take the focus, the view is left
    // without a focused item.
    for (int step = 1; step < count; ++step) {
        TcxCustomGridTableItem* next = gridView_->VisibleItems((std::max(visibleIndex_, 0) + step) % count);
        if (next != this && next->IsFocusable()) {
            gridView_->SetFocusedItem(next);
            return;
        }
    }
    gridView_->SetFocusedItem(nullptr);
}

bool TcxCustomGridTableItem::IsEditing() const { return gridView_ && gridView_->EditingItem() == this; }

void TcxCustomGridTableItem::SetItemEditing(bool value) {
    if (!gridView_) return;
    // Turning editing off ends the edit only if it is this item's, so an edit in another item is
    // not disturbed.
    if (value)
        gridView_->SetEditingItem(this);
    else if (IsEditing())
        gridView_->SetEditingItem(nullptr);
}

bool TcxCustomGridTableItem::IsFirstVisible() const { return visibleIndex_ == 0; }

bool TcxCustomGridTableItem::IsLastVisible() const {
    // A hidden item has visible index -1. Without the check for it, -1 + 1 would equal a count of
    // 0 and a hidden item would pass for the last one in a view that shows none.
    return gridView_ && visibleIndex_ >= 0 && visibleIndex_ + 1 == gridView_->VisibleItemCount();
}

// --- Data side ---------------------------------------------------------------------------

void TcxCustomGridTableItem::ValueTypeClassChanged() {
    if (!dataBinding_) return;
    // The remembered filter values are of the old type and are dropped. The binding is refreshed
    // before the properties are resolved, since it supplies the default editor.
    dataBinding_->FilterMRUValueItems().RemoveAll();
    dataBinding_->RefreshBinding();
    UpdatePropertiesValue();
    PropertiesChanged();
}

void TcxCustomGridTableItem::DoGetDataText(int recordIndex, std::string& text) {
    // The text comes in already filled and the handler may change it; without a handler it stays
    // as it is. The similar methods below work in the same way.
    if (OnGetDataText) OnGetDataText(this, recordIndex, text);
}

void TcxCustomGridTableItem::DoGetDisplayText(TcxCustomGridRecord* record, std::string& text) {
    if (OnGetDisplayText) OnGetDisplayText(this, record, text);
}

void TcxCustomGridTableItem::DoGetFilterDisplayText(const Variant& value, std::string& text) {
    if (OnGetFilterDisplayText) OnGetFilterDisplayText(this, value, text);
}

void TcxCustomGridTableItem::DoGetFilterValues(TcxGridFilterValueList& list) {
    if (OnGetFilterValues) OnGetFilterValues(this, &list);
}

void TcxCustomGridTableItem::DoUserFiltering(const Variant& value, const std::string& text) {
    if (OnUserFiltering) OnUserFiltering(this, value, text);
}

void TcxCustomGridTableItem::DoCustomizeFilter() {
    if (TcxCustomGridTableView* view = GridView()) view->ShowFilterDialog(this);
}

void TcxCustomGridTableItem::Assign(platform::TPersistent* source) {
    auto* other = dynamic_cast<TcxCustomGridTableItem*>(source);
    if (!other) {
        TcxComponent::Assign(source);
        return;
    }
    SetAlternateCaption(other->alternateCaption_);
    SetBestFitMaxWidth(other->bestFitMaxWidth_);
    // The binding comes before the caption and the width, as it supplies the defaults that both
    // are compared with.
    SetDataBinding(other->DataBinding());
    isCaptionAssigned_ = other->isCaptionAssigned_;
    SetCaption(other->Caption());
    SetDateTimeGrouping(other->dateTimeGrouping_);
    ChangeGroupIndex(other->GroupIndex());
    SetMinWidth(other->minWidth_);
    options_->Assign(other->options_.get());
    // The class goes first: SetProperties copies into an existing object and does nothing without
    // one. The repository item after it is shared with the source and not copied.
    AssignPropertiesClass(other->propertiesClass_);
    SetProperties(other->Properties());
    SetRepositoryItem(other->repositoryItem_);
    ChangeSortOrder(other->SortOrder());
    ChangeSortIndex(other->SortIndex());
    styles_->Assign(other->styles_.get());
    SetTag(other->tag_);
    SetVisible(other->IsVisibleValue());
    SetVisibleForCustomization(other->visibleForCustomization_);
    isWidthAssigned_ = other->isWidthAssigned_;
    SetWidth(other->Width());
    // The handlers are copied straight into the fields, so setting them notifies nobody. The
    // content style handler is not among them: it went over with the styles.
    OnGetDataText = other->OnGetDataText;
    OnGetDisplayText = other->OnGetDisplayText;
    OnGetFilterDisplayText = other->OnGetFilterDisplayText;
    OnGetFilterValues = other->OnGetFilterValues;
    OnGetProperties = other->OnGetProperties;
    OnGetPropertiesForEdit = other->OnGetPropertiesForEdit;
    OnGetStoredProperties = other->OnGetStoredProperties;
    OnGetStoredPropertyValue = other->OnGetStoredPropertyValue;
    OnInitFilteringDateRanges = other->OnInitFilteringDateRanges;
    OnInitGroupingDateRanges = other->OnInitGroupingDateRanges;
    OnSetStoredPropertyValue = other->OnSetStoredPropertyValue;
    OnUserFiltering = other->OnUserFiltering;
}

}  // namespace grid
