// Table rows: keys, the filter row's conditions, master rows' details,
// group rows' texts, and the row class of each data-controller row.
#include "ui/grid/table/table_rows.h"

#include <cstring>
#include <vector>

#include "platform/user/keys.h"
#include "ui/data/controller/controller_groups.h"
#include "ui/data/controller/data_summary.h"
#include "ui/data/filter/filter_criteria.h"
#include "ui/data/rows/data_fields.h"
#include "ui/data/rows/data_filter_criteria.h"
#include "ui/data/rows/data_options.h"
#include "ui/data/rows/data_relations.h"
#include "ui/data/values/data_storage.h"
#include "ui/data/values/value_defs.h"
#include "ui/data/values/value_types.h"
#include "ui/data/values/variants.h"
#include "ui/grid/core/class_cast.h"
#include "ui/grid/core/grid_control.h"
#include "ui/grid/core/grid_level.h"
#include "ui/editors/edit_properties.h"
#include "ui/grid/data/grid_data_controller.h"
#include "ui/grid/data/grid_filter_value_list.h"
#include "ui/grid/data/grid_item_data_binding.h"
#include "ui/grid/table/data_rows.h"
#include "ui/grid/table/grid_table_view_info.h"
#include "ui/grid/table/group_rows.h"
#include "ui/grid/table/master_rows.h"
#include "ui/grid/table/table_item.h"
#include "ui/grid/table/table_options.h"
#include "ui/grid/table/table_view.h"
#include "ui/grid/table/table_view_info.h"

namespace grid {

using platform::Variant;

namespace {

// Null for a null view, and also for a controller that does not implement the interface, so
// callers test the result before each use.
IcxGridRecordsController* RecordsControllerOf(TcxCustomGridView* view) {
    return view ? dynamic_cast<IcxGridRecordsController*>(view->Controller()) : nullptr;
}

// Every instantiation has the same signature, so its address can serve as a TcxGridRecordClass.
// The caller owns the record made.
template <class T>
std::unique_ptr<TcxCustomGridRecord> MakeRecord(TcxCustomGridTableViewData* viewData,
                                                const data::TcxRowDescription& rowInfo, int index) {
    return std::make_unique<T>(viewData, rowInfo, index);
}

}  // namespace

// --- Rows --------------------------------------------------------------------------------

TcxGridRecordViewInfoClass TcxGridDataRow::GetViewInfoClass() { return &CreateRecordViewInfo<TcxGridDataRowViewInfo>; }

TcxCustomGridViewInfoCacheItemClass TcxGridDataRow::GetViewInfoCacheItemClass() {
    // The item is made with new and nothing here keeps it, so the caller takes it over. The lambda
    // captures nothing and does not depend on this row.
    return [](TcxCustomGridViewInfoCache* owner, int index) -> TcxCustomGridViewInfoCacheItem* {
        return new TcxGridTableViewInfoCacheItem(owner, index);
    };
}

TcxGridRecordViewInfoClass TcxGridMasterDataRow::GetViewInfoClass() {
    return &CreateRecordViewInfo<TcxGridMasterDataRowViewInfo>;
}

TcxCustomGridViewInfoCacheItemClass TcxGridMasterDataRow::GetViewInfoCacheItemClass() {
    return [](TcxCustomGridViewInfoCache* owner, int index) -> TcxCustomGridViewInfoCacheItem* {
        return new TcxGridMasterTableViewInfoCacheItem(owner, index);
    };
}

TcxGridRecordViewInfoClass TcxGridGroupRow::GetViewInfoClass() { return &CreateRecordViewInfo<TcxGridGroupRowViewInfo>; }

TcxGridRecordViewInfoClass TcxGridNewItemRow::GetViewInfoClass() {
    return &CreateRecordViewInfo<TcxGridNewItemRowViewInfo>;
}

TcxGridRecordViewInfoClass TcxGridFilterRow::GetViewInfoClass() {
    return &CreateRecordViewInfo<TcxGridFilterRowViewInfo>;
}

TcxGridTableView* TcxCustomGridRow::TableView() const { return ClassCast<TcxGridTableView>(GridView()); }

// The inherited handler sees the key first. Setting the key to 0 marks it as used, which happens
// only when the row acts on it: Left on a collapsed row, or Right on an expanded one, keeps its
// code for whoever handles it next.
void TcxCustomGridRow::KeyDown(std::uint16_t& key, platform::TShiftState shift) {
    TcxCustomGridRecord::KeyDown(key, shift);
    switch (key) {
        case platform::VK_LEFT:
            if (CanExpand() && GetExpanded()) {
                CollapseRow(false);
                key = 0;
            }
            break;
        case platform::VK_RIGHT:
            if (CanExpand() && !GetExpanded()) {
                ExpandRow(false);
                key = 0;
            }
            break;
        case platform::VK_MULTIPLY:
            if (CanExpand()) {
                // The controller is told before the row expands, because expanding a master row
                // may destroy this object. The key is a reference to the caller's variable and can
                // still be cleared afterwards.
                if (IcxGridRecordsController* controller = RecordsControllerOf(GridView())) controller->EatKeyPress();
                ExpandRow(true);
                key = 0;
            }
            break;
        default:
            break;
    }
}

// --- Filter row --------------------------------------------------------------------------

TcxGridFilterRow::TcxGridFilterRow(TcxCustomGridTableViewData* viewData, const data::TcxRowDescription& rowInfo,
                                   int index)
    : Derive(viewData, rowInfo, index) {}

// While the view goes its controller and view info may be gone already:
// the row goes without telling anyone.
TcxGridFilterRow::~TcxGridFilterRow() {
    if (selected_ && !GridView()->IsDestroying()) SetSelected(false);
}

void TcxGridFilterRow::SetSelected(bool value) {
    // Setting the same state again sends no notifications. On a real change the controller hears
    // of it twice: before the flag changes, while the old state can still be read, and once the
    // new state is in place.
    if (selected_ == value) return;
    IcxGridRecordsController* controller = RecordsControllerOf(GridView());
    if (controller) controller->FilterRowSelectedChanging(value);
    selected_ = value;
    Invalidate();
    if (controller) controller->SelectionChanged();
}

void TcxGridFilterRow::KeyDown(std::uint16_t& key, platform::TShiftState shift) {
    // Escape is used up only when it takes the selection away. On an unselected filter row it goes
    // on to the inherited handling.
    if (key == platform::VK_ESCAPE && selected_) {
        SetSelected(false);
        key = 0;
        return;
    }
    Derive::KeyDown(key, shift);
}

namespace {

// Null stands for an index out of range, a missing column and a column without a condition alike,
// so GetDisplayText and GetValue need a single test.
data::TcxFilterCriteriaItem* ConditionOf(TcxCustomGridTableView* view, int item) {
    TcxCustomGridTableItem* column = item >= 0 && item < view->ItemCount() ? view->Items(item) : nullptr;
    return column ? column->DataBinding()->FilterCriteriaItem() : nullptr;
}

// Whether `field` keeps plain strings that `value` can be compared with in
// place, and where: strings are equal only when their bytes are, and such a
// field's text is the string it keeps.
bool ReadsStringsInPlace(TcxGridDataController& controller, data::TcxCustomDataField* field, const Variant& value,
                         const std::vector<unsigned char*>*& buffers, int& offset) {
    // The order of the tests matters: buffers is looked at only after ColumnView has filled it.
    // The size test guarantees a slot for each filter record, which lets FirstRecordHolding index
    // the buffers without checking. On false, buffers and offset must not be used.
    data::TcxValueDef* def = field->HasValueSource() ? field->StorageDef() : nullptr;
    return value.VarType() == platform::varString && def && !def->HasTextSlot() &&
           def->TypeClass() == data::TcxStringValueType::Class() &&
           controller.Storage().ColumnView(def, buffers, offset) &&
           buffers->size() >= static_cast<std::size_t>(controller.FilterRecordCount());
}

// The first record whose filter value is `value`, -1 when none holds it. A
// plain string field is read in place, without making a value of each
// stored text; other fields go through the controller's filter values.
int FirstRecordHolding(TcxGridDataController& controller, data::TcxCustomDataField* field, const Variant& value) {
    data::TcxDataFilterCriteria& filter = controller.Filter();
    const int count = controller.FilterRecordCount();
    const std::vector<unsigned char*>* buffers = nullptr;
    int offset = 0;
    if (ReadsStringsInPlace(controller, field, value, buffers, offset)) {
        const std::string target = value.ToString();
        for (int record = 0; record < count; ++record) {
            const unsigned char* buffer = (*buffers)[static_cast<std::size_t>(record)];
            // The byte at offset tells whether the record has a value, and the reference to the
            // text follows it. With an offset of 8, byte 8 is the flag and the reference starts at
            // byte 9. A record without a buffer or with a zero flag cannot match.
            if (!buffer || !buffer[offset]) continue;
            const std::string_view text =
                data::TcxStringValueType::TextOfReference(data::cxTextBlockIn(buffer + offset + 1));
            // The cheap text comparison comes first. A value that the filter counts as null
            // matches no record, just as null-like records are skipped in the general search
            // below.
            if (text == target && !filter.CountsAsNull(value)) return record;
        }
        return -1;
    }
    // One variant is refilled for each record rather than made anew in the loop.
    Variant held;
    for (int record = 0; record < count; ++record) {
        controller.FilterRecordValueInto(record, field, held);
        if (!filter.CountsAsNull(held) && data::cxVarEquals(held, value)) return record;
    }
    return -1;
}

}  // namespace

bool TcxGridFilterRow::IsOperatorSupported(data::TcxFilterOperatorCode op, const Variant& value) {
    // Equality is accepted with any value, the like operator only with a string. A condition with
    // another operator leaves the cell empty, as GetDisplayText and GetValue both ask here.
    return op == data::foEqual || (op == data::foLike && value.IsStr());
}

std::string TcxGridFilterRow::GetDisplayText(int item) {
    data::TcxFilterCriteriaItem* condition = ConditionOf(GridView(), item);
    if (!condition || !IsOperatorSupported(condition->OperatorCode(), condition->ConditionValue())) return {};
    return condition->ValueCaption();
}

Variant TcxGridFilterRow::GetValue(int item) {
    data::TcxFilterCriteriaItem* condition = ConditionOf(GridView(), item);
    // Null covers both a column without a condition and one whose condition the row cannot show,
    // so the caller cannot tell the two apart.
    if (!condition || !IsOperatorSupported(condition->OperatorCode(), condition->ConditionValue()))
        return Variant::Null();
    return condition->ConditionValue();
}

// The caption the column's filter drop-down shows for the value: the text of
// the first record holding it. The filter row asks at every key typed, so
// the records are searched instead of building the drop-down's sorted list
// of every distinct value; a list cut at a maximum count is still built, as
// a value past the cut has no entry.
std::string TcxGridFilterRow::GetDisplayTextForValue(int item, const Variant& value) {
    TcxCustomGridTableItem* column = GridView()->Items(item);
    TcxGridDataController* controller = DataController();
    data::TcxCustomDataFieldList* fields = controller->FilterFields();
    // Null is worded by the column itself; no record is searched for it and no list is built.
    if (value.IsNull()) return column->ValueDisplayText(value);
    // A maximum of 0 means the list is not cut, so the direct search gives the same caption. The
    // remaining tests make sure the item has a filter field; otherwise the list below is used.
    if (controller->Filter().MaxValueListCount() == 0 && fields && item >= 0 && item < fields->Count()) {
        data::TcxCustomDataField* field = fields->FieldAt(item);
        // A record holding a plain string shows that string: when the column
        // shows the value as it stands too, the search over every record
        // could only answer the same.
        std::string shown = column->ValueDisplayText(value);
        const std::vector<unsigned char*>* buffers = nullptr;
        int offset = 0;
        if (ReadsStringsInPlace(*controller, field, value, buffers, offset) && shown == value.ToString()) return shown;
        const int record = FirstRecordHolding(*controller, field, value);
        // When no record holds the value, as with a half-typed word, the column's own wording is
        // the answer.
        return record >= 0 ? controller->FilterDisplayText(record, field) : shown;
    }
    std::unique_ptr<TcxGridFilterValueList> list = ViewData()->CreateFilterValueList();
    list->LoadForItem(*column, false, false);
    // The entry is looked up by kind as well as by value, so that an entry of another kind is not
    // taken for it. A negative index falls through to the column's own wording.
    const int index = list->FindEntry(data::TcxFilterValueEntryKind::fviValue, value);
    if (index >= 0 && !value.IsNull()) return list->ValueEntry(index).Caption;
    return column->ValueDisplayText(value);
}

// Values other than strings are compared for equality. For strings the check looks for either
// wildcard of the filter: if the percent wildcard is %, "ab%" gives foLike and "ab" gives foEqual.
// With checkWildcards off, both give foLike.
data::TcxFilterOperatorCode TcxGridFilterRow::GetOperatorForValue(const Variant& value, bool checkWildcards) {
    if (!value.IsStr()) return data::foEqual;
    if (!checkWildcards) return data::foLike;
    const data::TcxDataFilterCriteria& filter = DataController()->Filter();
    const std::string text = value.ToString();
    const bool wild = text.find(filter.PercentWildcard()) != std::string::npos ||
                      text.find(filter.UnderscoreWildcard()) != std::string::npos;
    return wild ? data::foLike : data::foEqual;
}

void TcxGridFilterRow::SetValue(int item, const Variant& value) {
    TcxGridTableView* view = TableView();
    TcxCustomGridTableItem* column = GridView()->Items(item);
    IcxGridRecordsController* controller = RecordsControllerOf(GridView());
    if (controller) controller->ApplyingFilterRowValue(true);
    // The destructor clears the controller's mark on every way out, the early return for a blank
    // value included. As it is declared before the filter's guard, it is destroyed after it: the
    // filter unlocks its changes while the controller is still marked as applying a filter row
    // value.
    struct Done {
        IcxGridRecordsController* controller;
        ~Done() {
            if (controller) controller->ApplyingFilterRowValue(false);
        }
    } done{controller};
    (void)view;
    // A blank value means no condition on this column. Its filtering is switched off and the
    // filter is neither locked nor activated here.
    if (data::cxVarIsBlank(value)) {
        column->DataBinding()->SetFiltered(false);
        return;
    }
    data::TcxDataFilterCriteria& filter = DataController()->Filter();
    // Activating the filter and adding the condition happen under one lock, which the guard below
    // releases on every exit.
    filter.LockChanges();
    struct Unlock {
        data::TcxDataFilterCriteria& filter;
        ~Unlock() { filter.UnlockChanges(); }
    } unlock{filter};
    filter.SetActive(true);
    const std::string text = GetDisplayTextForValue(item, value);
    column->DataBinding()->AddFilterCondition(nullptr, GetOperatorForValue(value, true), value, text, true);
}

// The text is passed on as a string value, so the wildcards in it decide between equality and the
// like operator. An empty text takes the same path as any other value and is judged by the blank
// test there.
void TcxGridFilterRow::SetDisplayText(int item, const std::string& text) { SetValue(item, Variant(text)); }

// --- Master rows -------------------------------------------------------------------------

int TcxGridMasterDataRow::DetailCount() { return DataController()->Relations().RelationTotal(); }

bool TcxGridMasterDataRow::HasVisibleDetails() {
    // One relation with child records is enough, so the search stops at the first.
    for (int i = 0; i < DetailCount(); ++i)
        if (DataController()->HasDetailChildren(DataRecordIndex(), i)) return true;
    return false;
}

// A detail without data gives way to the first that has some, unless
// empty details show tabs; a hidden level to the first visible one.
int TcxGridMasterDataRow::ActiveDetailIndex() {
    // The answer may differ from the relation the controller keeps, which is not changed here. Say
    // relations 0 and 1 have visible levels, 0 is active but empty, and 1 has records: the result
    // is 1, or 0 when empty details show tabs. If neither has records and tabs are off, it is -1.
    TcxGridDataController* controller = DataController();
    const int index = controller->ActiveRelationIndex(DataRecordIndex());
    // While the view is being destroyed the stored index is returned as it is, without touching
    // levels that may be on their way out.
    if (index == -1 || GridView()->IsDestroying()) return index;
    TcxGridLevel* level = DetailLevels(index);
    if (level && level->Visible()) {
        TcxGridLevel* own = GridView()->Level();
        if ((own && own->Options()->TabsForEmptyDetails()) || controller->HasDetailChildren(DataRecordIndex(), index))
            return index;
        for (int i = 0; i < DetailCount(); ++i)
            if (DetailLevels(i) && DetailLevels(i)->Visible() && controller->HasDetailChildren(DataRecordIndex(), i))
                return i;
        return -1;
    }
    // Reached when the active level is hidden or missing. The first visible level is taken whether
    // or not it has data; -1 means that there is none or that it has no relation.
    TcxGridLevel* own = GridView()->Level();
    if (!own || own->VisibleCount() == 0) return -1;
    data::TcxCustomDataRelation* relation = own->VisibleItems(0)->DetailRelation();
    return relation ? relation->PositionInList() : -1;
}

void TcxGridMasterDataRow::SetActiveDetailIndex(int index) {
    // The comparison is with the stored relation, not with ActiveDetailIndex, which may answer
    // with a substitute. Choosing the detail that is already shown as a substitute therefore still
    // stores it.
    if (DataController()->ActiveRelationIndex(DataRecordIndex()) == index) return;
    DataController()->SetActiveRelation(DataRecordIndex(), index);
    if (TcxCustomGrid* grid = GridView()->GridControl()) grid->LayoutChanged();
}

TcxGridLevel* TcxGridMasterDataRow::DetailLevels(int index) {
    // ActiveDetailIndex can be -1, and ActiveDetailLevel passes it straight in, so an index out of
    // range has to give null. The same holds for DetailGridViews.
    if (index < 0 || index >= DetailCount()) return nullptr;
    return dynamic_cast<TcxGridLevel*>(DataController()->Relations().Items(index)->RelationOwner());
}

TcxCustomGridView* TcxGridMasterDataRow::DetailGridViews(int index) {
    if (index < 0 || index >= DetailCount()) return nullptr;
    return DataController()->DetailGridView(DataRecordIndex(), index);
}

bool TcxGridMasterDataRow::DetailGridViewExists(int index) {
    // Asks only whether the detail is there. DoCollapse checks this before calling
    // DetailGridViews, so that it does not cause a detail view to be made.
    return index >= 0 && index < DetailCount() && DataController()->HasDetail(DataRecordIndex(), index);
}

TcxCustomGridView* TcxGridMasterDataRow::ActiveDetailGridView() { return DetailGridViews(ActiveDetailIndex()); }

TcxGridLevel* TcxGridMasterDataRow::ActiveDetailLevel() { return DetailLevels(ActiveDetailIndex()); }

void TcxGridMasterDataRow::ActivateLevel(TcxGridLevel* level) {
    // A level is accepted only when it is a direct child of this view's level and has a relation.
    // Any other is ignored without notice.
    if (!level || level->ParentLevel() != GridView()->Level() || !level->DetailRelation()) return;
    SetActiveDetailIndex(level->DetailRelation()->PositionInList());
}

bool TcxGridMasterDataRow::CanExpand() {
    TcxGridTableView* view = TableView();
    const bool forEmpty = view && view->OptionsView()->ExpandButtonsForEmptyDetails();
    // A row already expanded counts as expandable even when its details have become empty. KeyDown
    // asks CanExpand before collapsing too, so without this such a row could not be closed with
    // the Left key.
    return forEmpty || HasVisibleDetails() || GetExpanded();
}

// The state is kept by the controller under the data record, not in this object, so it survives
// when the row objects are remade.
bool TcxGridMasterDataRow::GetExpanded() { return DataController()->IsDetailExpanded(DataRecordIndex()); }

bool TcxGridMasterDataRow::ExpandOnDblClick() {
    TcxGridTableView* view = TableView();
    return CanExpand() && view && view->OptionsBehavior()->ExpandMasterRowOnDblClick();
}

// Expanding may make the view data remake its rows, this one included: the
// row is found again by its record and the expansion tried once more; it
// ends when the record shows expanded. Nothing of this object is touched
// once it may be gone. Recursively, every table detail of the record then
// expands all its rows, the row being fetched again for each.
void TcxGridMasterDataRow::DoExpand(bool recursive) {
    // What the loop needs is copied to locals first, because the members of this row cannot be
    // reached once the rows are remade.
    TcxCustomGridTableViewData* viewData = ViewData();
    TcxGridDataController* controller = DataController();
    const int record = DataRecordIndex();
    for (int pass = 0; pass < 2; ++pass) {
        const std::uint64_t generation = viewData->Generation();
        if (!controller->SetDetailExpanded(record, true)) return;
        // An unchanged generation means the rows were not remade, so trying again would bring
        // nothing new. If it went from 5 to 6 and the record still shows collapsed, the second
        // pass repeats the request; there is no third.
        if (viewData->Generation() == generation || controller->IsDetailExpanded(record)) break;
    }
    if (!recursive || !controller->IsDetailExpanded(record)) return;
    for (int i = 0;; ++i) {
        auto* row = dynamic_cast<TcxGridMasterDataRow*>(viewData->RecordOfDataRecordIndex(record));
        if (!row || i >= row->DetailCount()) return;
        // Details that are not table views have no rows to expand and are passed over.
        if (auto* detail = dynamic_cast<TcxCustomGridTableView*>(row->DetailGridViews(i)))
            if (TcxCustomGridTableViewData* detailData = detail->TableViewData()) detailData->ExpandAll(true);
    }
}

// Only details already made are collapsed inside: collapsing makes none.
void TcxGridMasterDataRow::DoCollapse(bool recursive) {
    TcxGridDataController* controller = DataController();
    const int record = DataRecordIndex();
    // The details are collapsed from the inside out: first their own rows, while the master row is
    // still expanded, and the master row itself last.
    if (recursive && GetExpanded()) {
        TcxCustomGridTableViewData* viewData = ViewData();
        for (int i = 0;; ++i) {
            // The row is fetched again for each detail, since collapsing one may remake the rows.
            // If the record no longer has a master row the loop ends, but the record is still
            // collapsed below.
            auto* row = dynamic_cast<TcxGridMasterDataRow*>(viewData->RecordOfDataRecordIndex(record));
            if (!row || i >= row->DetailCount()) break;
            if (!row->DetailGridViewExists(i)) continue;
            if (auto* detail = dynamic_cast<TcxCustomGridTableView*>(row->DetailGridViews(i)))
                if (TcxCustomGridTableViewData* detailData = detail->TableViewData()) detailData->CollapseAll(true);
        }
    }
    controller->SetDetailExpanded(record, false);
}

namespace {

// Null when the row is collapsed, has no active detail, or shows a detail that is not a table
// view. Both focus searches below end at once in these cases.
TcxCustomGridTableViewData* ExpandedDetailData(TcxGridMasterDataRow* row) {
    if (!row->GetExpanded()) return nullptr;
    auto* detail = dynamic_cast<TcxCustomGridTableView*>(row->ActiveDetailGridView());
    return detail ? detail->TableViewData() : nullptr;
}

TcxCustomGridRecord* DetailFilterRow(TcxCustomGridTableViewData* data) {
    // Only view data of this class has a filter row; for any other kind the cast gives null, and
    // so does the function.
    auto* rows = dynamic_cast<TcxGridViewData*>(data);
    return rows && rows->HasFilterRow() ? rows->FilterRow() : nullptr;
}

TcxCustomGridRecord* DetailNewItemRow(TcxCustomGridTableViewData* data) {
    return data->HasNewItemRecord() ? data->NewItemRecord() : nullptr;
}

}  // namespace

TcxCustomGridRecord* TcxGridMasterDataRow::FirstDetailRecordToFocus() {
    TcxCustomGridTableViewData* data = ExpandedDetailData(this);
    if (!data) return nullptr;
    // The order follows the detail from its top: filter row, new item row, then the first record
    // that can take the focus. The two special rows are returned without asking CanFocus.
    if (TcxCustomGridRecord* row = DetailFilterRow(data)) return row;
    if (TcxCustomGridRecord* row = DetailNewItemRow(data)) return row;
    for (int i = 0; i < data->RecordCount(); ++i)
        if (TcxCustomGridRecord* record = data->Records(i); record && record->CanFocus()) return record;
    return nullptr;
}

TcxCustomGridRecord* TcxGridMasterDataRow::LastDetailRecordToFocus(bool recursive) {
    TcxCustomGridTableViewData* data = ExpandedDetailData(this);
    if (!data) return nullptr;
    // The mirror image of FirstDetailRecordToFocus: records from the last one upwards, then the
    // new item row, then the filter row.
    for (int i = data->RecordCount() - 1; i >= 0; --i) {
        TcxCustomGridRecord* record = data->Records(i);
        if (!record || !record->CanFocus()) continue;
        // With recursion the search goes down into the details of the last focusable record. If
        // that record is an expanded master row, the deepest last record inside it wins; if
        // nothing in it can be focused, the record itself is returned.
        if (TcxCustomGridRecord* inner = recursive ? record->LastDetailRecordToFocus(true) : nullptr) return inner;
        return record;
    }
    if (TcxCustomGridRecord* row = DetailNewItemRow(data)) return row;
    return DetailFilterRow(data);
}

// --- Group rows --------------------------------------------------------------------------

bool TcxGridGroupRow::CanExpand() {
    // When groups are always expanded, KeyDown neither opens nor closes the row and leaves the
    // keys alone.
    return !(DataController()->GetOptions() & data::dcoGroupsAlwaysExpanded);
}

// The state comes from the row description this record was made with.
bool TcxGridGroupRow::GetExpanded() { return RowInfo().Expanded; }

void TcxGridGroupRow::DoExpand(bool recursive) {
    // An expanded group has nothing to do unless the call is recursive: groups nested in it may
    // still be collapsed. DoCollapse skips in the same way for a collapsed group.
    if (!recursive && GetExpanded()) return;
    DataController()->Groups().ChangeExpansion(Index(), true, recursive);
}

void TcxGridGroupRow::DoCollapse(bool recursive) {
    if (!recursive && !GetExpanded()) return;
    DataController()->Groups().ChangeExpansion(Index(), false, recursive);
}

// The same comparison by which GetRecordClass chooses a group row.
bool TcxGridGroupRow::HasChildRows() { return Level() < DataController()->Groups().GroupingItemTotal(); }

// The level of the row picks the grouping column: a row at level 1 belongs to the second grouping
// item.
int TcxGridGroupRow::GroupedItem() { return DataController()->Groups().GroupingItemAt(Level()); }

std::string TcxGridGroupRow::GetDisplayText(int item) {
    (void)item;
    // A group row has one text whatever item is asked for, so callers may pass -1. The view data
    // gets the first chance to word the group's value; when it declines, the text is that of the
    // grouped column in this row's data record.
    std::string text;
    const int grouped = GroupedItem();
    if (ViewData()->GetGroupingDisplayText(DataRecordIndex(), grouped, druGrouping, text)) return text;
    return TcxCustomGridRecord::GetDisplayText(grouped);
}

std::string TcxGridGroupRow::GetCaption() {
    const int grouped = GroupedItem();
    // The separator is added only to a caption that is not empty. "City" with the value "Paris"
    // gives "City : Paris", and without a caption just "Paris". A grouped item out of range counts
    // as having no caption.
    std::string caption =
        grouped >= 0 && grouped < GridView()->ItemCount() ? GridView()->Items(grouped)->AlternateCaptionOrCaption() : "";
    if (!caption.empty()) caption += " : ";
    return caption + GetDisplayText(-1);
}

std::string TcxGridGroupRow::GetText() {
    std::string text = GetCaption();
    const std::string summary = DataController()->Summary().GroupRowSummaryText(Index());
    // The summary follows after a single space, so "City : Paris" with the summary "(3)" becomes
    // "City : Paris (3)". Without a summary no trailing space is left.
    return summary.empty() ? text : text + " " + summary;
}

Variant TcxGridGroupRow::GetGroupValue() {
    const int grouped = GroupedItem();
    Variant value = TcxCustomGridRecord::GetValue(grouped);
    // The value is put through the date ranges with the same druGrouping use as the display text,
    // so value and text speak of the same group. Without a valid column the value stays as the
    // record gave it.
    if (grouped >= 0 && grouped < GridView()->ItemCount())
        value = ViewData()->TransformValueByDateRanges(GridView()->Items(grouped), value, druGrouping);
    return value;
}

// --- View data ---------------------------------------------------------------------------

TcxGridViewData::TcxGridViewData(TcxCustomGridView* view) : Derive(view) {}

// The filter row goes while this object is still whole, as its destructor asks for the view and
// may deselect the row.
TcxGridViewData::~TcxGridViewData() { filterRow_.reset(); }

TcxGridTableView* TcxGridViewData::TableView() const { return ClassCast<TcxGridTableView>(GridView()); }

bool TcxGridViewData::HasFilterRow() {
    TcxGridTableView* view = TableView();
    return view && view->FilterRow()->Visible();
}

bool TcxGridViewData::HasNewItemRecord() {
    TcxGridTableView* view = TableView();
    return view && view->NewItemRow()->Visible();
}

// The row lives while the view shows it: new records leave it alone.
void TcxGridViewData::CheckFilterRow() {
    // Nothing to do when the option and the row agree, whether both are there or neither is. This
    // keeps the same row object, and with it its selected state, through any number of calls.
    if (HasFilterRow() == (filterRow_ != nullptr)) return;
    if (filterRow_) {
        filterRow_.reset();
        return;
    }
    // The filter row stands outside the data rows, hence the empty description and the index -1.
    std::unique_ptr<TcxCustomGridRecord> row = GetFilterRowClass()(this, data::TcxRowDescription{}, -1);
    filterRow_.reset(static_cast<TcxGridFilterRow*>(row.release()));
}

void TcxGridViewData::RecordCountChanged(int newCount) {
    // The filter row is brought in line with the view's option before the inherited code deals
    // with the new count.
    CheckFilterRow();
    Derive::RecordCountChanged(newCount);
}

TcxCustomGridRecord* TcxGridViewData::RecordOfKind(int kind, int index) {
    // The counterpart of KindOfRecord: the filter row is answered here and other kinds by the
    // inherited code. The result is null while the view has no filter row.
    if (kind == rkFilter) return filterRow_.get();
    return Derive::RecordOfKind(kind, index);
}

int TcxGridViewData::KindOfRecord(TcxCustomGridRecord* record) {
    // The null test is needed: without a filter row the pointer held is null as well, and a null
    // record would pass for the filter row.
    if (record && record == filterRow_.get()) return rkFilter;
    return Derive::KindOfRecord(record);
}

void TcxGridViewData::CollapseAll(bool recursive) {
    if (!recursive) {
        Derive::CollapseAll(recursive);
        return;
    }
    GridView()->LockUpdates();
    // Both collapses run within one update lock, and the destructor releases it however the method
    // is left.
    struct Unlock {
        TcxCustomGridView* view;
        ~Unlock() { view->UnlockUpdates(); }
    } unlock{GridView()};
    GridDataController()->Groups().CollapseAllGroups();
    GridDataController()->CollapseAllDetails();
}

void TcxGridViewData::ExpandAll(bool recursive) {
    // Groups are opened first, so that the inherited call finds the view data with its groups
    // expanded.
    GridDataController()->Groups().ExpandAllGroups();
    Derive::ExpandAll(recursive);
}

// The first expanded master row in view; else, from the top row, the first
// master row (opening a group row on the way), which is expanded.
TcxGridMasterDataRow* TcxGridViewData::FindMasterRowToShowDetails() {
    TcxGridTableView* view = TableView();
    // GetRecordClass makes master rows only when the view's level has child levels, so without
    // them there is nothing to look for.
    if (RecordCount() == 0 || !view || !view->Level() || view->Level()->Count() == 0) return nullptr;
    // A negative top index is taken as the first record.
    const int top = std::max(view->TopRecordIndex(), 0);
    for (int i = top; i < RecordCount(); ++i) {
        auto* row = dynamic_cast<TcxGridMasterDataRow*>(Records(i));
        if (row && row->GetExpanded()) return row;
        // The first master row out of view ends this search. Rows of other kinds do not end it.
        if (row && !row->IsVisible()) break;
    }
    for (int i = top; i < RecordCount(); ++i) {
        TcxCustomGridRecord* record = Records(i);
        if (auto* group = dynamic_cast<TcxGridGroupRow*>(record)) {
            // Opening a group can add rows below it, so RecordCount is read again on each turn. A
            // group at index 4 is opened and the loop goes on at 5, its first child. The group
            // pointer is not used after the call, as the rows may have been remade.
            group->ExpandRow(true);
            continue;
        }
        if (auto* row = dynamic_cast<TcxGridMasterDataRow*>(record)) {
            // The data record is noted before expanding, because the row may be replaced by a new
            // object. The row returned is looked up again, and is null if the record no longer has
            // a master row.
            const int dataRecord = row->DataRecordIndex();
            row->ExpandRow(false);
            return dynamic_cast<TcxGridMasterDataRow*>(RecordOfDataRecordIndex(dataRecord));
        }
    }
    return nullptr;
}

TcxGridRecordClass TcxGridViewData::GetRecordClass(const data::TcxRowDescription& rowInfo) {
    TcxGridDataController* controller = GridDataController();
    // Levels below the number of grouping items are groups. With two grouping items, levels 0 and
    // 1 make group rows and level 2 a data row, which is a master row when the view's level has
    // child levels.
    if (rowInfo.Level < controller->Groups().GroupingItemTotal()) return &MakeRecord<TcxGridGroupRow>;
    TcxCustomGridView* view = GridView();
    if (view->Level() && view->Level()->Count() > 0) return &MakeRecord<TcxGridMasterDataRow>;
    return &MakeRecord<TcxGridDataRow>;
}

TcxGridRecordClass TcxGridViewData::GetNewItemRecordClass() { return &MakeRecord<TcxGridNewItemRow>; }

// CheckFilterRow casts what this class makes to TcxGridFilterRow without a check, so the class
// returned must make that type or one derived from it.
TcxGridRecordClass TcxGridViewData::GetFilterRowClass() { return &MakeRecord<TcxGridFilterRow>; }

}  // namespace grid
