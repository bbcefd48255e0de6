// Summaries of a data controller: items and collections, the footer and
// group calculations over the row engine's records, and display texts.
#include "ui/data/controller/data_summary.h"

#include <algorithm>
#include <cstring>

#include "platform/rtl/numformat.h"
#include "ui/data/controller/controller_groups.h"
#include "ui/data/controller/controller_update.h"
#include "ui/data/controller/data_controller.h"
#include "ui/data/controller/summary_accumulator.h"
#include "ui/data/controller/summary_groups.h"
#include "ui/data/rows/row_engine.h"
#include "ui/data/values/data_storage.h"
#include "ui/data/values/data_utils.h"
#include "ui/data/values/value_types.h"

namespace data {

using platform::Variant;

namespace {

std::string DefaultFormat(bool currency, bool date, TcxSummaryKind kind, bool isFooter) {
    const char* name = "";
    switch (kind) {
        case TcxSummaryKind::skCount: return isFooter ? "0" : "COUNT=0";
        case TcxSummaryKind::skSum: name = isFooter ? "" : "SUM="; break;
        case TcxSummaryKind::skMin: name = "MIN="; break;
        case TcxSummaryKind::skMax: name = "MAX="; break;
        case TcxSummaryKind::skAverage: name = "AVG="; break;
        default: return {};
    }
    const std::string prefix = name;
    if (date) return prefix;
    const std::string number = currency ? cxCurrencyDisplayFormat() : std::string("0.00");
    return prefix + number + ";" + prefix + "-" + number;
}

// How a Sum, Count or Average item reads a stored value in place.
enum class RawKind { None, Int32, Int64, Currency, Double };

RawKind RawKindOf(TcxValueTypeClass type) {
    if (type == TcxIntegerValueType::Class()) return RawKind::Int32;
    if (type == TcxLargeIntValueType::Class()) return RawKind::Int64;
    if (type == TcxCurrencyValueType::Class()) return RawKind::Currency;
    if (type == TcxFloatValueType::Class()) return RawKind::Double;
    return RawKind::None;
}

template <typename T>
T ReadRaw(const void* raw) {
    T value;
    std::memcpy(&value, raw, sizeof value);
    return value;
}

void AddRaw(TcxSummaryAccumulator& accumulator, RawKind kind, const void* raw) {
    switch (kind) {
        case RawKind::Int32: accumulator.AddInteger(ReadRaw<std::int32_t>(raw)); break;
        case RawKind::Int64: accumulator.AddInteger(ReadRaw<std::int64_t>(raw)); break;
        case RawKind::Currency: accumulator.AddCurrency(ReadRaw<std::int64_t>(raw)); break;
        case RawKind::Double: accumulator.AddReal(ReadRaw<double>(raw)); break;
        case RawKind::None: break;
    }
}

}  // namespace

// Items.

void TcxDataSummaryItem::SetField(TcxCustomDataField* field) {
    if (field == field_) return;
    field_ = field;
    owner_->Update();
}

void TcxDataSummaryItem::SetFormat(const std::string& value) {
    if (value == format_) return;
    format_ = value;
    owner_->Update();
}

void TcxDataSummaryItem::SetKind(TcxSummaryKind value) {
    if (value == kind_) return;
    kind_ = value;
    owner_->Update();
}

void TcxDataSummaryItem::SetPosition(TcxSummaryPosition value) {
    if (owner_->positionFixed_ || value == position_) return;
    position_ = value;
    owner_->Update();
}

void TcxDataSummaryItem::SetSorted(bool value) {
    TcxCustomDataController* controller = owner_->summary_->DataController();
    if (controller->SortingBySummaryItem() != -1 || value == sorted_) return;
    owner_->summary_->BeginUpdate();
    if (value)
        for (const auto& other : owner_->items_) other->sorted_ = false;
    sorted_ = value;
    controller->Change(dccSortingChanged);
    owner_->summary_->EndUpdate();
}

platform::TObject* TcxDataSummaryItem::LinkedItem() const { return field_ ? field_->Owner() : nullptr; }

void TcxDataSummaryItem::LinkTo(platform::TObject* item) {
    SetField(item ? owner_->summary_->DataController()->FieldList().FieldOfOwner(item) : nullptr);
}

void TcxDataSummaryItem::Assign(const TcxDataSummaryItem& source) {
    TcxDataSummary* summary = owner_->summary_;
    summary->BeginUpdate();
    platform::TObject* linked = source.LinkedItem();
    TcxCustomDataController* from = source.owner_->summary_->DataController();
    LinkTo(linked ? summary->DataController()->FindItemByID(from->GetItemID(linked)) : nullptr);
    SetFormat(source.format_);
    SetKind(source.kind_);
    SetPosition(source.position_);
    sorted_ = source.sorted_;
    OnGetText = source.OnGetText;
    Tag = source.Tag;
    summary->EndUpdate();
}

bool TcxDataSummaryItem::IsCalculated() const {
    return field_ != nullptr || (kind_ == TcxSummaryKind::skCount && position_ == TcxSummaryPosition::spGroup);
}

std::string TcxDataSummaryItem::FormatValue(const Variant& value, bool isFooter) const {
    std::string text;
    if (value.IsNull() || value.IsEmpty()) {
    } else if (kind_ == TcxSummaryKind::skNone) {
        text = value.ToString();
    } else {
        const platform::TVarType type = value.VarType();
        const bool currency = type == platform::varCurrency || type == platform::varFMTBcd;
        const bool date = type == platform::varDate;
        const std::string format = format_.empty() ? DefaultFormat(currency, date, kind_, isFooter) : format_;
        if (date && kind_ != TcxSummaryKind::skCount)
            text = format + value.ToString();
        else if (type == platform::varCurrency)
            text = platform::FormatCurr(format, value.ToCurrency());
        else
            text = platform::FormatFloat(format, value.ToDouble());
    }
    if (OnGetText) OnGetText(const_cast<TcxDataSummaryItem*>(this), value, isFooter, text);
    return text;
}

// Collections.

TcxDataSummaryItems::TcxDataSummaryItems(TcxDataSummary* summary, TcxSummaryPosition fixedPosition, bool positionFixed)
    : summary_(summary), fixedPosition_(fixedPosition), positionFixed_(positionFixed) {}

TcxDataSummaryItems::~TcxDataSummaryItems() = default;

TcxDataSummaryItem* TcxDataSummaryItems::Add() {
    items_.push_back(std::make_unique<TcxDataSummaryItem>(this));
    TcxDataSummaryItem* item = items_.back().get();
    if (positionFixed_) {
        positionFixed_ = false;
        item->SetPosition(fixedPosition_);
        positionFixed_ = true;
    }
    Update();
    return item;
}

TcxDataSummaryItem* TcxDataSummaryItems::AddFor(TcxCustomDataField* field, TcxSummaryKind kind, const std::string& format) {
    summary_->BeginUpdate();
    TcxDataSummaryItem* item = Add();
    item->SetField(field);
    item->SetKind(kind);
    item->SetFormat(format);
    summary_->EndUpdate();
    return item;
}

void TcxDataSummaryItems::Delete(int index) {
    summary_->BeginUpdate();
    // A sorted item going away changes the order of the groups.
    items_.at(static_cast<std::size_t>(index))->SetSorted(false);
    items_.erase(items_.begin() + index);
    summary_->EndUpdate();
}

int TcxDataSummaryItems::IndexOfField(const TcxCustomDataField* field) const {
    for (int i = 0; i < Count(); ++i)
        if (items_[static_cast<std::size_t>(i)]->Field() == field) return i;
    return -1;
}

TcxDataSummaryItem* TcxDataSummaryItems::ItemOfField(const TcxCustomDataField* field) const {
    const int index = IndexOfField(field);
    return index < 0 ? nullptr : SummaryItemAt(index);
}

int TcxDataSummaryItems::IndexOfItem(const platform::TObject* item) const {
    for (int i = 0; i < Count(); ++i)
        if (item && SummaryItemAt(i)->LinkedItem() == item) return i;
    return -1;
}

TcxDataSummaryItem* TcxDataSummaryItems::ItemOfItem(const platform::TObject* item) const {
    const int index = IndexOfItem(item);
    return index < 0 ? nullptr : SummaryItemAt(index);
}

TcxDataSummaryItem* TcxDataSummaryItems::FindSummaryItem(int item, TcxSummaryPosition position, TcxSummaryKind kind,
                                                         bool matchKind) const {
    TcxCustomDataField* field = summary_->DataController()->FieldOfItem(item);
    for (const auto& candidate : items_)
        if (candidate->Field() == field && candidate->Position() == position && (!matchKind || candidate->Kind() == kind))
            return candidate.get();
    return nullptr;
}

std::string TcxDataSummaryItems::GetItemFormat(int item, TcxSummaryPosition position) const {
    const TcxDataSummaryItem* found = FindSummaryItem(item, position);
    return found ? found->Format() : std::string();
}

TcxSummaryKind TcxDataSummaryItems::GetItemKind(int item, TcxSummaryPosition position) const {
    const TcxDataSummaryItem* found = FindSummaryItem(item, position);
    return found ? found->Kind() : TcxSummaryKind::skNone;
}

bool TcxDataSummaryItems::GetItemSorted(int item, TcxSummaryPosition position) const {
    const TcxDataSummaryItem* found = FindSummaryItem(item, position);
    return found && found->Sorted();
}

template <typename Change>
void TcxDataSummaryItems::ChangeItem(int item, TcxSummaryPosition position, bool adds, Change change) {
    TcxDataSummaryItem* target = FindSummaryItem(item, position);
    if (!target && !adds) return;
    summary_->BeginUpdate();
    if (!target) {
        target = Add();
        target->SetField(summary_->DataController()->FieldOfItem(item));
        target->SetPosition(position);
    }
    change(*target);
    if (target->Format().empty() && target->Kind() == TcxSummaryKind::skNone && !target->Sorted())
        for (int i = 0; i < Count(); ++i)
            if (SummaryItemAt(i) == target) Delete(i);
    summary_->EndUpdate();
}

void TcxDataSummaryItems::SetItemFormat(int item, TcxSummaryPosition position, const std::string& value) {
    ChangeItem(item, position, !value.empty(), [&](TcxDataSummaryItem& target) { target.SetFormat(value); });
}

void TcxDataSummaryItems::SetItemKind(int item, TcxSummaryPosition position, TcxSummaryKind value) {
    ChangeItem(item, position, value != TcxSummaryKind::skNone, [&](TcxDataSummaryItem& target) { target.SetKind(value); });
}

void TcxDataSummaryItems::SetItemSorted(int item, TcxSummaryPosition position, bool value) {
    ChangeItem(item, position, value, [&](TcxDataSummaryItem& target) { target.SetSorted(value); });
}

TcxDataSummaryItem* TcxDataSummaryItems::SortingSummaryItem() const {
    TcxCustomDataController* controller = summary_->DataController();
    if (const int item = controller->SortingBySummaryItem(); item != -1) return ItemOfField(controller->FieldOfItem(item));
    for (const auto& candidate : items_)
        if (candidate->Sorted()) return candidate.get();
    return nullptr;
}

void TcxDataSummaryItems::Assign(const TcxDataSummaryItems& source) {
    if (&source == this) return;
    summary_->BeginUpdate();
    items_.clear();
    for (const auto& item : source.items_) Add()->Assign(*item);
    auto* groupTarget = dynamic_cast<TcxDataGroupSummaryItems*>(this);
    auto* groupSource = dynamic_cast<const TcxDataGroupSummaryItems*>(&source);
    if (groupTarget && groupSource) {
        groupTarget->BeginText = groupSource->BeginText;
        groupTarget->EndText = groupSource->EndText;
        groupTarget->Separator = groupSource->Separator;
    }
    summary_->EndUpdate();
}

std::string TcxDataSummaryItems::GroupRowText(const std::vector<Variant>&) const { return {}; }

void TcxDataSummaryItems::Update() { summary_->Changed(); }

TcxDataGroupSummaryItems::TcxDataGroupSummaryItems(TcxDataSummary* summary)
    : TcxDataSummaryItems(summary, TcxSummaryPosition::spGroup, false) {}

std::string TcxDataGroupSummaryItems::GroupRowText(const std::vector<Variant>& values) const {
    std::string text;
    for (int i = 0; i < Count() && i < static_cast<int>(values.size()); ++i) {
        const TcxDataSummaryItem* item = SummaryItemAt(i);
        if (item->Position() != TcxSummaryPosition::spGroup) continue;
        const std::string part = item->FormatValue(values[static_cast<std::size_t>(i)], false);
        if (text.empty())
            text = part;
        else
            text += Separator + " " + part;
    }
    return text.empty() ? text : BeginText + text + EndText;
}

// The summary.

TcxDataSummary::TcxDataSummary(TcxCustomDataController* controller)
    : controller_(controller),
      footer_(std::make_unique<TcxDataSummaryItems>(this, TcxSummaryPosition::spFooter, true)),
      groupItems_(std::make_unique<TcxDataGroupSummaryItems>(this)),
      summaryGroups_(std::make_unique<TcxDataSummaryGroups>(this)) {}

TcxDataSummary::~TcxDataSummary() = default;

void TcxDataSummary::SetOptions(TcxSummaryOptions value) {
    if (value == options_) return;
    if ((value & soSelectedRecords) && (value & soMultipleSelectedRecords)) {
        if (options_ & soMultipleSelectedRecords)
            value &= ~static_cast<unsigned>(soMultipleSelectedRecords);
        else
            value &= ~static_cast<unsigned>(soSelectedRecords);
    }
    options_ = value;
    Changed();
}

void TcxDataSummary::BeginUpdate() {
    ++lockCount_;
    controller_->BeginUpdate();
}

void TcxDataSummary::EndUpdate() {
    --lockCount_;
    Changed();
    controller_->EndUpdate();
}

void TcxDataSummary::CancelUpdate() {
    --lockCount_;
    controller_->EndUpdate();
}

void TcxDataSummary::Assign(TcxDataSummary& source) {
    if (&source == this) return;
    BeginUpdate();
    footer_->Assign(*source.footer_);
    groupItems_->Assign(*source.groupItems_);
    summaryGroups_->Clear();
    for (int i = 0; i < source.summaryGroups_->Count(); ++i)
        summaryGroups_->Add()->Assign(*source.summaryGroups_->SummaryGroupAt(i));
    SetOptions(source.options_);
    OnAfterSummary = source.OnAfterSummary;
    EndUpdate();
}

TcxDataGroupSummaryItems* TcxDataSummary::GroupSummaryItemsAt(int level) {
    const TcxGroupingFieldList& grouping = controller_->Rows().GroupingFields();
    if (level < 0 || level >= grouping.EntryCount()) return nullptr;
    TcxDataSummaryGroup* group = summaryGroups_->FindByField(grouping.FieldAt(level));
    return group ? &group->SummaryItems() : groupItems_.get();
}

void TcxDataSummary::Changed() {
    if (lockCount_ > 0 || inAfterSummary_) return;
    controller_->Rows().ValuesChanged(false);
}

bool TcxDataSummary::CountsSelectedOnly() const {
    return (options_ & soSelectedRecords) ||
           ((options_ & soMultipleSelectedRecords) && controller_->SelectedRowCount() > 1);
}

std::vector<Variant> TcxDataSummary::Accumulate(TcxDataSummaryItems& items, const std::vector<int>& records, int first,
                                                int last, const std::vector<bool>* counted) {
    const bool nullIgnore = options_ & soNullIgnore;
    TcxDataStorage& storage = controller_->Storage();
    // One plan per item; the records are walked once, each accumulated into
    // every item, so that a record's buffer is fetched once.
    struct Plan {
        TcxDataSummaryItem* item;
        TcxValueDef* def;
        RawKind raw;
        TcxSummaryAccumulator accumulator;
    };
    std::vector<Plan> plans;
    plans.reserve(static_cast<std::size_t>(items.Count()));
    for (int i = 0; i < items.Count(); ++i) {
        TcxDataSummaryItem* item = items.SummaryItemAt(i);
        TcxCustomDataField* field = item->Field();
        const bool hasValue = item->IsCalculated() && field && field->HasValueSource();
        const TcxSummaryKind kind = item->Kind();
        RawKind raw = hasValue ? RawKindOf(field->FieldValueType()) : RawKind::None;
        if (items.OnSummary ||
            !(kind == TcxSummaryKind::skSum || kind == TcxSummaryKind::skCount || kind == TcxSummaryKind::skAverage))
            raw = RawKind::None;
        plans.push_back({item, hasValue ? field->StorageDef() : nullptr, raw, TcxSummaryAccumulator(kind)});
    }
    for (int position = first; position <= last; ++position) {
        if (counted && !(*counted)[static_cast<std::size_t>(position)]) continue;
        const int record = records[static_cast<std::size_t>(position)];
        for (Plan& plan : plans) {
            if (!plan.item->IsCalculated()) continue;
            if (plan.raw != RawKind::None) {
                const void* stored = nullptr;
                if (storage.CompareInfo(record, plan.def, stored))
                    plan.accumulator.AddNull(nullIgnore);
                else
                    AddRaw(plan.accumulator, plan.raw, stored);
                continue;
            }
            const Variant value = plan.def ? storage.FetchValue(record, plan.def) : Variant::Null();
            const TcxSummaryKind kind = plan.item->Kind();
            if (items.OnSummary) {
                TcxSummaryEventOutArguments out{value, plan.accumulator.Current(), plan.accumulator.Count(), false};
                items.OnSummary(&items, {record, plan.item}, out);
                plan.accumulator.Reseed(out.SummaryValue);
                plan.accumulator.SetCount(out.Count);
                if (out.Done || kind == TcxSummaryKind::skNone) continue;
                plan.accumulator.Add(out.Value, nullIgnore);
            } else if (kind != TcxSummaryKind::skNone) {
                plan.accumulator.Add(value, nullIgnore);
            }
        }
    }
    std::vector<Variant> values;
    values.reserve(plans.size());
    for (const Plan& plan : plans)
        values.push_back(plan.item->IsCalculated() ? plan.accumulator.Result() : Variant::Null());
    return values;
}

void TcxDataSummary::Calculate() {
    TcxCustomDataControllerInfo& rows = controller_->Rows();
    const std::vector<int>& records = rows.VisibleRecords();
    const bool selectedOnly = CountsSelectedOnly();
    std::vector<bool> counted;
    if (selectedOnly) {
        counted.assign(records.size(), false);
        for (int i = 0; i < controller_->SelectedRowCount(); ++i) {
            std::vector<int> list;
            controller_->Groups().CollectRowRecords(list, controller_->SelectedRowIndex(i));
            for (int record : list) {
                const int position = rows.PositionOfRecord(record);
                if (position >= 0) counted[static_cast<std::size_t>(position)] = true;
            }
        }
    }
    const std::vector<bool>* filter = selectedOnly ? &counted : nullptr;
    footerValues_ = Accumulate(*footer_, records, 0, static_cast<int>(records.size()) - 1, filter);
    footerCalculated_ = true;
    groupValues_.clear();
    const TcxDataGroups& groups = rows.Groups();
    if (rows.Grouped()) {
        groupValues_.resize(static_cast<std::size_t>(groups.Count()));
        for (int g = 0; g < groups.Count(); ++g)
            if (TcxDataGroupSummaryItems* items = GroupSummaryItemsAt(groups.LevelOf(g)))
                groupValues_[static_cast<std::size_t>(g)] =
                    Accumulate(*items, records, groups.FirstRecordPosition(g), groups.LastRecordPosition(g), filter);
    }
    AfterSummary();
}

void TcxDataSummary::AfterSummary() {
    if (!OnAfterSummary) return;
    if (controller_->OwnerLoading()) {
        afterSummaryPending_ = true;
        return;
    }
    afterSummaryPending_ = false;
    TcxScopedFlag flag(inAfterSummary_);
    OnAfterSummary(this);
}

void TcxDataSummary::Loaded() {
    if (afterSummaryPending_) AfterSummary();
}

Variant TcxDataSummary::FooterSummaryValue(int index) const {
    if (index < 0 || index >= static_cast<int>(footerValues_.size())) return Variant::Null();
    return footerValues_[static_cast<std::size_t>(index)];
}

std::string TcxDataSummary::FooterSummaryText(int index) const {
    if (index < 0 || index >= footer_->Count()) return {};
    return footer_->SummaryItemAt(index)->FormatValue(FooterSummaryValue(index), true);
}

const std::vector<Variant>* TcxDataSummary::GroupSummaryValues(int group) const {
    if (group < 0 || group >= static_cast<int>(groupValues_.size())) return nullptr;
    return &groupValues_[static_cast<std::size_t>(group)];
}

std::string TcxDataSummary::GroupRowSummaryText(int row) {
    TcxCustomDataControllerInfo& rows = controller_->Rows();
    if (!rows.Grouped() || row < 0 || row >= rows.RowCount()) return {};
    const int group = rows.Groups().GroupIndexOfRow(row);
    const std::vector<Variant>* values = GroupSummaryValues(group);
    TcxDataGroupSummaryItems* items = GroupSummaryItemsAt(rows.Groups().LevelOf(group));
    return values && items ? items->GroupRowText(*values) : std::string();
}

std::string TcxDataSummary::GroupFooterSummaryText(int row, int level, int index) {
    TcxCustomDataControllerInfo& rows = controller_->Rows();
    if (!rows.Grouped() || row < 0 || row >= rows.RowCount()) return {};
    const std::vector<Variant>* values = GroupSummaryValues(rows.Groups().GroupOfRowAtLevel(row, level));
    TcxDataGroupSummaryItems* items = GroupSummaryItemsAt(level);
    if (!values || !items || index < 0 || index >= items->Count() || index >= static_cast<int>(values->size()))
        return {};
    return items->SummaryItemAt(index)->FormatValue((*values)[static_cast<std::size_t>(index)], true);
}

void TcxDataSummary::FieldRemoved(TcxCustomDataField* field) {
    bool cleared = false;
    std::vector<TcxDataSummaryItems*> collections{footer_.get(), groupItems_.get()};
    ++lockCount_;
    for (int g = 0; g < summaryGroups_->Count(); ++g) {
        TcxDataSummaryGroup* group = summaryGroups_->SummaryGroupAt(g);
        collections.push_back(&group->SummaryItems());
        if (TcxDataSummaryGroupItemLink* link = group->HasLinks() ? group->Links().LinkOfField(field) : nullptr) {
            link->SetField(nullptr);
            cleared = true;
        }
    }
    for (TcxDataSummaryItems* items : collections)
        for (int i = 0; i < items->Count(); ++i)
            if (items->SummaryItemAt(i)->Field() == field) {
                items->SummaryItemAt(i)->SetField(nullptr);
                cleared = true;
            }
    --lockCount_;
    if (cleared) Changed();
}

}  // namespace data
