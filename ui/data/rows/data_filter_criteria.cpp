// The data controller's filter criteria, value list and extra filters.
#include "ui/data/rows/data_filter_criteria.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <deque>
#include <set>
#include <utility>
#include <vector>

#include "platform/rtl/component.h"
#include "platform/rtl/filer.h"
#include "platform/rtl/textcase.h"
#include "ui/data/filter/filter_column.h"
#include "ui/data/filter/filter_texts.h"
#include "ui/data/rows/data_fields.h"
#include "ui/data/rows/distinct_numbers.h"
#include "ui/data/values/data_storage.h"

namespace data {

// Connects the generic filter criteria to a data controller. Conditions and criteria reach
// records, columns and names through TcxDataFilterHost, whose defaults here let a host implement
// just part of it; changes travel back through FireChanged(), which has the host refilter before
// the base class notifies. Conditions read values either from a typed column or as variants. The
// value list scans the host's records and builds the sorted entries of a filter box, and the
// filter list frees the criteria left in it when cleared.
std::string TcxDataFilterHost::FilterDisplayText(int record, TcxCustomDataField* field) {
    const platform::Variant value = FilterRecordValue(record, field);
    return value.IsNull() || value.IsEmpty() ? std::string() : value.ToString();
}
void TcxDataFilterHost::FilterRecordValueInto(int record, TcxCustomDataField* field, platform::Variant& value) {
    value = FilterRecordValue(record, field);
}
bool TcxDataFilterHost::FilterColumn(TcxCustomDataField*, TcxFilterColumn&) { return false; }
const std::vector<int>* TcxDataFilterHost::FilteredRecords() { return nullptr; }
bool TcxDataFilterHost::FilterBufferedMode() { return false; }
bool TcxDataFilterHost::FilterOwnerLoading() { return false; }
bool TcxDataFilterHost::FilterOwnerDestroying() { return false; }
void TcxDataFilterHost::FilterChanged() {}
bool TcxDataFilterHost::IsExtraFilter(TcxDataFilterCriteria*) { return false; }
void TcxDataFilterHost::LeaveExtraFilters(TcxDataFilterCriteria*) {}
int TcxDataFilterHost::FilterLinkIdentifier(platform::TObject*) { return -1; }
std::string TcxDataFilterHost::FilterLinkName(platform::TObject* owner) {
    auto* component = dynamic_cast<platform::TComponent*>(owner);
    return component ? component->Name() : std::string();
}
std::string TcxDataFilterHost::FilterFieldCaption(platform::TObject*) { return {}; }
std::string TcxDataFilterHost::FilterFieldName(platform::TObject*) { return {}; }
bool TcxDataFilterHost::SortsByDisplayText(TcxCustomDataField*) { return false; }

TcxDataFilterHost* TcxDataFilterCriteriaItem::Host() const {
    TcxFilterCriteria* owner = OwnerCriteria();
    // The cast is repeated only when the owning criteria change; without an owner the host is null
    // again.
    if (owner != hostCriteria_ || !owner) {
        auto* criteria = dynamic_cast<TcxDataFilterCriteria*>(owner);
        host_ = criteria ? criteria->Host() : nullptr;
        hostCriteria_ = owner;
    }
    return host_;
}

platform::TObject* TcxDataFilterCriteriaItem::Link() const {
    TcxCustomDataField* field = Field();
    return field ? field->Owner() : nullptr;
}

void TcxDataFilterCriteriaItem::SetLink(platform::TObject* value) {
    TcxCustomDataField* field = dynamic_cast<TcxCustomDataField*>(value);
    // Anything but a field is taken as a field's owner and looked up in the host's list; an owner
    // that no field has clears the link.
    if (value && !field) {
        TcxDataFilterHost* host = Host();
        field = host && host->FilterFields() ? host->FilterFields()->FieldOfOwner(value) : nullptr;
    }
    field_ = field;
    // The base class gets the field, while Link() reports the field's owner.
    TcxFilterCriteriaItem::SetLink(field);
}

void TcxDataFilterCriteriaItem::RecordValue(int recordIndex, platform::Variant& value) {
    TcxDataFilterHost* host = Host();
    TcxCustomDataField* field = Field();
    if (host && field)
        host->FilterRecordValueInto(recordIndex, field, value);
    else
        value = platform::Variant::Null();
}

bool TcxDataFilterCriteriaItem::RecordValueView(int recordIndex, TcxFilterValueView& value) {
    if (inPass_) return ReadFilterColumn(passColumn_, recordIndex, value);
    TcxDataFilterHost* host = Host();
    TcxCustomDataField* field = Field();
    TcxFilterColumn column;
    return host && field && host->FilterColumn(field, column) && ReadFilterColumn(column, recordIndex, value);
}

void TcxDataFilterCriteriaItem::BeginEvaluationPass() {
    TcxDataFilterHost* host = Host();
    TcxCustomDataField* field = Field();
    // Reset first, so a host without a column for this field leaves nothing of an earlier pass
    // behind. The column is fetched once per pass, so a link set during the pass affects it only
    // at the next begin.
    passColumn_ = {};
    if (host && field) host->FilterColumn(field, passColumn_);
    inPass_ = true;
}

void TcxDataFilterCriteriaItem::EndEvaluationPass() { inPass_ = false; }

const TcxFilterColumn* TcxDataFilterCriteriaItem::EvaluationColumn() const {
    return inPass_ && passColumn_.ValueKind != TcxFilterColumn::Kind::None ? &passColumn_ : nullptr;
}

// A false result can still leave Buffers and Offset filled in when the type has no match;
// ValueKind is then untouched, which is why EvaluationColumn() goes by it.
bool StoredFilterColumn(const TcxDataStorage& storage, const TcxValueDef* def, TcxFilterColumn& column) {
    if (!storage.ColumnView(def, column.Buffers, column.Offset)) return false;
    using Kind = TcxFilterColumn::Kind;
    // The types kept as plain values of a fixed size; the others (wide
    // text, decimals, time stamps, variants, objects) are read through
    // their variants.
    static const std::pair<TcxValueTypeClass, Kind> kinds[] = {
        {TcxIntegerValueType::Class(), Kind::Int32},   {TcxStringValueType::Class(), Kind::String},
        {TcxFloatValueType::Class(), Kind::Double},    {TcxCurrencyValueType::Class(), Kind::Currency},
        {TcxLargeIntValueType::Class(), Kind::Int64},  {TcxSmallintValueType::Class(), Kind::Int16},
        {TcxWordValueType::Class(), Kind::UInt16},     {TcxBooleanValueType::Class(), Kind::Boolean},
        {TcxDateTimeValueType::Class(), Kind::Double},
    };
    for (const auto& [type, kind] : kinds)
        if (def->TypeClass() == type) {
            column.ValueKind = kind;
            return true;
        }
    return false;
}

std::string TcxDataFilterCriteriaItem::FieldCaption() {
    TcxDataFilterHost* host = Host();
    return host ? host->FilterFieldCaption(Link()) : std::string();
}

std::string TcxDataFilterCriteriaItem::FieldName() {
    TcxDataFilterHost* host = Host();
    return host ? host->FilterFieldName(Link()) : std::string();
}

TcxDataFilterCriteria::TcxDataFilterCriteria(TcxDataFilterHost* host) : host_(host) { SetStreamVersion(3); }

TcxDataFilterCriteria::~TcxDataFilterCriteria() {
    // Set before leaving the host, so a FireChanged() reached from there returns at once; the
    // alive flag tells one already running further up the stack that the object is gone.
    destroying_ = true;
    *alive_ = false;
    if (host_) host_->LeaveExtraFilters(this);
    // Written directly, as SetActive() would send a change notice.
    active_ = false;
}

int TcxDataFilterCriteria::LinkIdentifier(platform::TObject* link) { return host_ ? host_->FilterLinkIdentifier(link) : -1; }

std::string TcxDataFilterCriteria::LinkName(platform::TObject* link) {
    return host_ ? host_->FilterLinkName(link) : std::string();
}

platform::TObject* TcxDataFilterCriteria::LinkOfIdentifier(int identifier) {
    TcxCustomDataFieldList* fields = host_ ? host_->FilterFields() : nullptr;
    // Fields without an owner cannot be linked to and are skipped; no host means no match.
    for (int i = 0; fields && i < fields->Count(); ++i) {
        platform::TObject* owner = fields->FieldAt(i)->Owner();
        if (owner && LinkIdentifier(owner) == identifier) return owner;
    }
    return nullptr;
}

platform::TObject* TcxDataFilterCriteria::LinkOfName(const std::string& name) {
    TcxCustomDataFieldList* fields = host_ ? host_->FilterFields() : nullptr;
    for (int i = 0; fields && i < fields->Count(); ++i) {
        platform::TObject* owner = fields->FieldAt(i)->Owner();
        if (owner && platform::SameText(LinkName(owner), name)) return owner;
    }
    return nullptr;
}

platform::ClassRef<TcxFilterCriteriaItem> TcxDataFilterCriteria::ConditionClass() {
    return platform::ClassOf<TcxDataFilterCriteriaItem>();
}

TcxFilterCriteriaItem* TcxDataFilterCriteria::FindConditionOfLink(platform::TObject* link) {
    // Conditions show their fields' owners: a field stands for its owner.
    if (auto* field = dynamic_cast<TcxCustomDataField*>(link)) link = field->Owner();
    return link ? TcxFilterCriteria::FindConditionOfLink(link) : nullptr;
}

// Buffered mode makes this false even for active criteria with conditions.
bool TcxDataFilterCriteria::IsFiltering() { return active_ && !Empty() && !(host_ && host_->FilterBufferedMode()); }

void TcxDataFilterCriteria::FireChanged() {
    // Criteria the host counts as an extra filter neither refilter it nor fire the base class's
    // notice from here.
    if (!host_ || host_->IsExtraFilter(this) || destroying_ || host_->FilterOwnerDestroying() || host_->FilterOwnerLoading())
        return;
    // Refiltering sends notices whose handlers may destroy the controller
    // and with it these criteria.
    const std::shared_ptr<bool> alive = alive_;
    host_->FilterChanged();
    // The local shared_ptr keeps the flag readable after the object is destroyed; members may be
    // used past this point only because it is still true.
    if (!*alive) return;
    TcxFilterCriteria::FireChanged();
}

void TcxDataFilterCriteria::SetActive(bool value) {
    if (value == active_) return;
    active_ = value;
    NotifyChange();
}

void TcxDataFilterCriteria::AssignCriteria(platform::TPersistent* source, bool withoutLinkNames) {
    auto* data = dynamic_cast<TcxDataFilterCriteria*>(source);
    // SetActive() sends its own notice, so the lock spans both steps, and a throw must release it
    // as well or later changes would stay locked.
    LockChanges();
    try {
        TcxFilterCriteria::AssignCriteria(source, withoutLinkNames);
        if (data) SetActive(data->Active());
    } catch (...) {
        UnlockChanges();
        throw;
    }
    UnlockChanges();
}

void TcxDataFilterCriteria::CopyHandlers(TcxFilterCriteria* source) {
    TcxFilterCriteria::CopyHandlers(source);
    if (auto* data = dynamic_cast<TcxDataFilterCriteria*>(source)) OnGetValueList = data->OnGetValueList;
}

void TcxDataFilterCriteria::DefineProperties(platform::TFiler* filer) {
    filer->DefineBinaryProperty(
        "Criteria", [this](platform::TStream& s) { ReadBinary(s); }, [this](platform::TStream& s) { StoreToStream(s); },
        CriteriaStored());
}

std::unique_ptr<TcxDataFilterValueList> TcxDataFilterCriteria::CreateValueList() {
    return std::make_unique<TcxDataFilterValueList>(this);
}

// Fills the list in a fixed order: the All and Custom entries, the distinct values sorted, then
// Blanks and Non-blanks. Values take one of two routes: numbers alone are collected and sorted
// once, anything else goes through an ordered set of indexes. Both give each value the text of the
// first scanned record that shows it.
void TcxDataFilterValueList::LoadValues(int itemIndex, bool sortByCaption, bool filteredOnly) {
    // Cleared before the checks, so a bad index leaves an empty list; the handler at the end is
    // not called then.
    DeleteAll();
    TcxDataFilterHost* host = criteria_->Host();
    TcxCustomDataFieldList* fields = host ? host->FilterFields() : nullptr;
    if (!fields || itemIndex < 0 || itemIndex >= fields->Count()) return;
    TcxCustomDataField* field = fields->FieldAt(itemIndex);
    // With sortByCaption false the list's present setting stays and still decides byCaption below.
    if (sortByCaption) SetSortByCaption(host->SortsByDisplayText(field));
    Add(TcxFilterValueEntryKind::fviAll, platform::Variant::Null(), false,
        foundation::ResolveResString(cxSFilterBoxAllCaption));
    Add(TcxFilterValueEntryKind::fviCustom, platform::Variant::Null(), false,
        foundation::ResolveResString(cxSFilterBoxCustomCaption));
    bool blanks = false;
    if (host->FilterBufferedMode()) {
        blanks = true;
    } else {
        const std::vector<int>* filtered = filteredOnly ? host->FilteredRecords() : nullptr;
        // No filtered records means all records are listed, and filteredOnly is dropped so the
        // condition check at the end is skipped as well.
        if (!filtered || filtered->empty()) {
            filtered = nullptr;
            filteredOnly = false;
        }
        const int count = filtered ? static_cast<int>(filtered->size()) : host->FilterRecordCount();
        // The distinct values in record order, kept in a sorted tree: the
        // same list as inserting each value at its sorted place, without
        // moving the entries already listed.
        struct Candidate {
            platform::Variant value;
            platform::Variant normalized;
            std::string caption;
            // Dates and floating values order by their number alone: the
            // comparison skips the variant machinery for them.
            double key = 0;
            bool numeric = false;
        };
        // A deque keeps its elements in place as it grows at the back, and the set refers to them
        // by index, so a new value disturbs neither.
        std::deque<Candidate> distinct;
        Candidate probe;
        // Index -1 stands for the probe, so a value can be looked up in the set before it is
        // stored.
        auto resolve = [&](int index) -> const Candidate& {
            return index < 0 ? probe : distinct[static_cast<std::size_t>(index)];
        };
        const bool byCaption = SortByCaption();
        auto less = [&](int a, int b) {
            const Candidate& x = resolve(a);
            const Candidate& y = resolve(b);
            if (!byCaption && x.numeric && y.numeric) return x.key < y.key;
            return CompareNormalized(x.normalized, x.caption, y.normalized, y.caption) < 0;
        };
        std::set<int, decltype(less)> sorted(less);
        const int limit = criteria_->MaxValueListCount();
        // Entries already added count towards the limit: with a limit of 10 and All and Custom
        // present, 8 values fit, and a limit of 1 or 2 leaves none. Blanks and Non-blanks come
        // later and are not counted.
        const auto room = static_cast<std::size_t>(limit == 0 ? count : std::max(0, limit - EntryTotal()));
        // While every value is a number, the distinct numbers are only
        // collected with the position each was first seen at, and sorted
        // once; the first record of each gives its value and text. The first
        // value of another kind moves those found so far into the ordered
        // set, which takes the rest.
        TcxDistinctNumbers numbers;
        // Collected numbers are not counted in the distinct values, so a limit could not be kept
        // while collecting, and sorting by caption needs the texts that collecting puts off.
        bool collecting = !byCaption && limit == 0;
        auto firstOfEachNumber = [&] {
            std::vector<int> records;
            // Positions count through the scan, not the records: with filtered records 4 and 9,
            // position 1 is record 9.
            for (const std::uint64_t position : numbers.TakeFirstPositionsInOrder())
                records.push_back(filtered ? (*filtered)[static_cast<std::size_t>(position)]
                                           : static_cast<int>(position));
            return records;
        };
        auto normalize = [&](Candidate& candidate) {
            criteria_->NormalizeValue(candidate.value, candidate.normalized);
            const platform::TVarType type = candidate.normalized.VarType();
            candidate.numeric = type == platform::varDouble || type == platform::varDate;
            if (candidate.numeric) {
                candidate.key = candidate.normalized.ToDouble();
                // NaN compares neither less nor greater than any number, which would break the
                // ordering the set relies on, so it takes the general comparison.
                candidate.numeric = !std::isnan(candidate.key);
            }
        };
        auto keep = [&](int record) {
            Candidate& candidate = distinct.emplace_back();
            host->FilterRecordValueInto(record, field, candidate.value);
            normalize(candidate);
            candidate.caption = host->FilterDisplayText(record, field);
        };
        for (int i = 0; i < count; ++i) {
            const int record = filtered ? (*filtered)[static_cast<std::size_t>(i)] : i;
            host->FilterRecordValueInto(record, field, probe.value);
            if (criteria_->CountsAsNull(probe.value)) {
                blanks = true;
                continue;
            }
            // Not a break: a later record may still be blank, and that must be noticed even after
            // the room is used up.
            if (distinct.size() >= room) continue;
            // Without sorting by caption only new values need their text,
            // and the first record showing a value gives it.
            if (byCaption) probe.caption = host->FilterDisplayText(record, field);
            normalize(probe);
            if (collecting && probe.numeric) {
                numbers.Add(probe.key, static_cast<std::uint64_t>(i));
                continue;
            }
            // The first value that is no number ends collecting for good. The numbers found so far
            // are stored first, and the current value is then placed among them below.
            if (collecting) {
                for (int first : firstOfEachNumber()) {
                    keep(first);
                    sorted.insert(static_cast<int>(distinct.size()) - 1);
                }
                collecting = false;
            }
            // Finds the first entry not less than the probe. With 1, 3, 5 listed, 3 lands on 3, is
            // not less than it and is skipped as a duplicate; 4 lands on 5, is less and goes in
            // before it.
            const auto place = sorted.lower_bound(-1);
            if (place != sorted.end() && !less(-1, *place)) continue;
            if (!byCaption) probe.caption = host->FilterDisplayText(record, field);
            distinct.push_back(std::move(probe));
            // The index is that of the element just pushed, so the push must come first; the place
            // already found serves as the hint and spares a second search.
            sorted.emplace_hint(place, static_cast<int>(distinct.size()) - 1);
            probe = Candidate();
        }
        // Still collecting means no value but numbers and blanks was met; with no values at all
        // nothing is appended.
        if (collecting) {
            // Numbers alone: their order is known, and each value goes
            // straight into its entry.
            const std::vector<int> firsts = firstOfEachNumber();
            ReserveEntries(firsts.size());
            for (const int record : firsts) {
                platform::Variant value;
                host->FilterRecordValueInto(record, field, value);
                AppendSortedValue(std::move(value), host->FilterDisplayText(record, field));
            }
        } else {
            ReserveEntries(sorted.size());
            for (const int index : sorted) {
                Candidate& candidate = distinct[static_cast<std::size_t>(index)];
                AppendSortedValue(std::move(candidate.value), std::move(candidate.caption));
            }
        }
    }
    // Non-blanks goes with Blanks. When only filtered records were listed and none was blank, it
    // is still offered if this field's own condition is "not equal" or "not like" with a null
    // value, as such a condition itself hides the blanks.
    bool nonBlanks = blanks;
    if (!nonBlanks && filteredOnly) {
        TcxFilterCriteriaItem* condition = criteria_->FindConditionOfLink(field);
        nonBlanks = condition && (condition->OperatorCode() == foNotEqual || condition->OperatorCode() == foNotLike) &&
                    condition->CountsAsNull(condition->ConditionValue());
    }
    if (blanks)
        Add(TcxFilterValueEntryKind::fviBlanks, platform::Variant::Null(), false,
            foundation::ResolveResString(cxSFilterBoxBlanksCaption));
    if (nonBlanks)
        Add(TcxFilterValueEntryKind::fviNonBlanks, platform::Variant::Null(), false,
            foundation::ResolveResString(cxSFilterBoxNonBlanksCaption));
    // Runs last, so the handler sees the complete list and can change it.
    if (criteria_->OnGetValueList) criteria_->OnGetValueList(criteria_, itemIndex, this);
}

void TcxDataFilterList::Remove(TcxDataFilterCriteria* criteria) {
    items_.erase(std::remove(items_.begin(), items_.end(), criteria), items_.end());
}

void TcxDataFilterList::Clear() {
    // Each criteria object is taken out before it is freed, since its destructor calls the host's
    // LeaveExtraFilters(), and a Remove() made from there then finds nothing.
    while (!items_.empty()) {
        TcxDataFilterCriteria* criteria = items_.back();
        items_.pop_back();
        platform::TObject::Free(criteria);
    }
}

void TcxDataFilterList::RemoveItemsOfLinkAll(platform::TObject* link) {
    for (TcxDataFilterCriteria* criteria : items_) criteria->RemoveItemsOfLink(link);
}

}  // namespace data
