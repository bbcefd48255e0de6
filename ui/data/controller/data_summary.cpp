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
    items_.erase(items_.begin() + index);
    Update();
}

int TcxDataSummaryItems::IndexOfField(const TcxCustomDataField* field) const {
    for (int i = 0; i < Count(); ++i)
        if (items_[static_cast<std::size_t>(i)]->Field() == field) return i;
    return -1;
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
      groupItems_(std::make_unique<TcxDataGroupSummaryItems>(this)) {}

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
            groupValues_[static_cast<std::size_t>(g)] =
                Accumulate(*groupItems_, records, groups.FirstRecordPosition(g), groups.LastRecordPosition(g), filter);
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

std::string TcxDataSummary::GroupRowSummaryText(int row) const {
    TcxCustomDataControllerInfo& rows = controller_->Rows();
    if (!rows.Grouped() || row < 0 || row >= rows.RowCount()) return {};
    const std::vector<Variant>* values = GroupSummaryValues(rows.Groups().GroupIndexOfRow(row));
    return values ? groupItems_->GroupRowText(*values) : std::string();
}

void TcxDataSummary::FieldRemoved(TcxCustomDataField* field) {
    bool cleared = false;
    for (TcxDataSummaryItems* items : {footer_.get(), static_cast<TcxDataSummaryItems*>(groupItems_.get())})
        for (int i = 0; i < items->Count(); ++i)
            if (items->SummaryItemAt(i)->Field() == field) {
                ++lockCount_;
                items->SummaryItemAt(i)->SetField(nullptr);
                --lockCount_;
                cleared = true;
            }
    if (cleared) Changed();
}

}  // namespace data
