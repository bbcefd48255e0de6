// Summaries of a data controller: items and collections, the footer and
// group calculations over the row engine's records, and display texts.
#include "ui/data/controller/data_summary.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <numeric>

#include "platform/rtl/numformat.h"
#include "ui/data/controller/controller_groups.h"
#include "ui/data/controller/controller_update.h"
#include "ui/data/controller/data_controller.h"
#include "ui/data/controller/summary_accumulator.h"
#include "ui/data/controller/summary_groups.h"
#include "ui/data/controller/summary_walk.h"
#include "ui/data/rows/row_engine.h"
#include "ui/data/values/data_storage.h"
#include "ui/data/values/data_utils.h"
#include "ui/data/values/value_types.h"

namespace data {

using platform::Variant;

namespace {

// Builds the format for an item that has none of its own. Only the count and the sum lose their
// names in a footer; the others keep them, so an average reads "AVG=0.00;AVG=-0.00" in a group row
// and in a footer alike.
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
    // The caller appends the date's own text to this prefix, so a number pattern would only end up
    // printed in front of it.
    if (date) return prefix;
    const std::string number = currency ? cxCurrencyDisplayFormat() : std::string("0.00");
    // The part after the semicolon formats negative values. It replaces the whole text for them,
    // so it has to repeat both the name and the minus sign.
    return prefix + number + ";" + prefix + "-" + number;
}

// The value as a double that orders as the variant comparison orders
// numbers: integers a double holds exactly, floating values and dates
// that are numbers.
bool ExactNumberKey(const Variant& value, double& key) {
    // Returns false for any other type, currency among them, and the caller must then ignore the
    // key: for a NaN it has already been written when the answer is false.
    switch (value.VarType()) {
        case platform::varSmallint:
        case platform::varInteger:
        case platform::varShortInt:
        case platform::varByte:
        case platform::varWord:
        case platform::varLongWord:
        case platform::varInt64: {
            constexpr std::int64_t kExact = std::int64_t{1} << 53;
            const std::int64_t number = value.ToInt64();
            // Beyond 2^53 neighbouring integers share one double: 9007199254740993 would get the
            // key of 9007199254740992, and two different values would tie.
            if (number > kExact || number < -kExact) return false;
            key = static_cast<double>(number);
            return true;
        }
        case platform::varSingle:
        case platform::varDouble:
        case platform::varDate:
            key = value.ToDouble();
            // A NaN compares false with every number and would break the strict order a sort
            // relies on.
            return !std::isnan(key);
        default:
            return false;
    }
}

}  // namespace

// Items.

void TcxDataSummaryItem::SetField(TcxCustomDataField* field) {
    // An unchanged value returns before Update, so repeating an assignment costs no recalculation.
    // The other setters do the same.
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
    // A collection with a fixed position ignores the call silently. TcxDataSummaryItems::Add lifts
    // the flag for a moment to give a new item its position through this same method.
    if (owner_->positionFixed_ || value == position_) return;
    position_ = value;
    owner_->Update();
}

// Makes this item the one that sorts the groups, or stops it from doing so. The call has no effect
// while the controller itself sorts by a summary item, since that choice outranks the flags in
// SortingSummaryItem.
void TcxDataSummaryItem::SetSorted(bool value) {
    TcxCustomDataController* controller = owner_->summary_->DataController();
    if (controller->SortingBySummaryItem() != -1 || value == sorted_) return;
    owner_->summary_->BeginUpdate();
    // A collection sorts by one item at a time, so turning this flag on clears it everywhere
    // first, including here; the assignment after the loop then sets it.
    if (value)
        for (const auto& other : owner_->items_) other->sorted_ = false;
    sorted_ = value;
    // Announced inside the update bracket, so the sorting change and the recalculation requested
    // by EndUpdate belong to one update.
    controller->Change(dccSortingChanged);
    owner_->summary_->EndUpdate();
}

platform::TObject* TcxDataSummaryItem::LinkedItem() const { return field_ ? field_->Owner() : nullptr; }

// A null item unlinks the summary item by clearing its field.
void TcxDataSummaryItem::LinkTo(platform::TObject* item) {
    SetField(item ? owner_->summary_->DataController()->FieldList().FieldOfOwner(item) : nullptr);
}

// Copies the settings of an item that may belong to another controller. The linked object cannot
// be taken over as it is, so its ID is read from the source's controller and looked up in this
// one.
void TcxDataSummaryItem::Assign(const TcxDataSummaryItem& source) {
    TcxDataSummary* summary = owner_->summary_;
    summary->BeginUpdate();
    platform::TObject* linked = source.LinkedItem();
    TcxCustomDataController* from = source.owner_->summary_->DataController();
    LinkTo(linked ? summary->DataController()->FindItemByID(from->GetItemID(linked)) : nullptr);
    SetFormat(source.format_);
    SetKind(source.kind_);
    SetPosition(source.position_);
    // Written directly, without SetSorted clearing the other items or announcing a sorting change.
    // When a whole collection is copied, the flags come out as they were in the source.
    sorted_ = source.sorted_;
    OnGetText = source.OnGetText;
    Tag = source.Tag;
    summary->EndUpdate();
}

// A count in a group needs no field because it can count the records themselves; with any other
// kind or position an item without a field has nothing to calculate.
bool TcxDataSummaryItem::IsCalculated() const {
    return field_ != nullptr || (kind_ == TcxSummaryKind::skCount && position_ == TcxSummaryPosition::spGroup);
}

// Turns a calculated value into display text: the item's own format comes first, then the default
// for the value's type and the item's kind.
std::string TcxDataSummaryItem::FormatValue(const Variant& value, bool isFooter) const {
    std::string text;
    // A missing value leaves the text empty rather than showing a zero, but still goes on to
    // OnGetText, which may supply a text.
    if (value.IsNull() || value.IsEmpty()) {
    } else if (kind_ == TcxSummaryKind::skNone) {
        text = value.ToString();
    } else {
        const platform::TVarType type = value.VarType();
        const bool currency = type == platform::varCurrency || type == platform::varFMTBcd;
        const bool date = type == platform::varDate;
        const std::string format = format_.empty() ? DefaultFormat(currency, date, kind_, isFooter) : format_;
        // For a date the format is no pattern but plain text put before the date, so a minimum
        // reads "MIN=" followed by the date. A count is left out since its value is a number to be
        // formatted.
        if (date && kind_ != TcxSummaryKind::skCount)
            text = format + value.ToString();
        else if (type == platform::varCurrency)
            text = platform::FormatCurr(format, value.ToCurrency());
        else
            text = platform::FormatFloat(format, value.ToDouble());
    }
    // The handler runs last and receives the text by reference, so whatever it leaves there is
    // what is returned.
    if (OnGetText) OnGetText(const_cast<TcxDataSummaryItem*>(this), value, isFooter, text);
    return text;
}

// Collections.

TcxDataSummaryItems::TcxDataSummaryItems(TcxDataSummary* summary, TcxSummaryPosition fixedPosition, bool positionFixed)
    : summary_(summary), fixedPosition_(fixedPosition), positionFixed_(positionFixed) {}

TcxDataSummaryItems::~TcxDataSummaryItems() = default;

// The collection owns the new item; the returned pointer is valid until the item is deleted or
// Assign clears the collection.
TcxDataSummaryItem* TcxDataSummaryItems::Add() {
    summary_->BeginUpdate();
    items_.push_back(summary_->DataController()->CreateSummaryItem(this));
    TcxDataSummaryItem* item = items_.back().get();
    // SetPosition refuses to act while the position is fixed, so the flag is lifted just for this
    // call and restored at once.
    if (positionFixed_) {
        positionFixed_ = false;
        item->SetPosition(fixedPosition_);
        positionFixed_ = true;
    }
    summary_->EndUpdate();
    return item;
}

// The nested brackets hold back the requests from Add and the three setters; only the outermost
// EndUpdate gets through to a recalculation.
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
    // Destroys the item and moves the later ones down by one, so indexes and item pointers taken
    // earlier must not be reused.
    items_.erase(items_.begin() + index);
    summary_->EndUpdate();
}

// Gives the first match when several items share a field. A null field finds the first item that
// has none.
int TcxDataSummaryItems::IndexOfField(const TcxCustomDataField* field) const {
    for (int i = 0; i < Count(); ++i)
        if (items_[static_cast<std::size_t>(i)]->Field() == field) return i;
    return -1;
}

TcxDataSummaryItem* TcxDataSummaryItems::ItemOfField(const TcxCustomDataField* field) const {
    const int index = IndexOfField(field);
    return index < 0 ? nullptr : SummaryItemAt(index);
}

// A null item finds nothing. Without that test it would match the first unlinked summary item,
// whose LinkedItem is null too.
int TcxDataSummaryItems::IndexOfItem(const platform::TObject* item) const {
    for (int i = 0; i < Count(); ++i)
        if (item && SummaryItemAt(i)->LinkedItem() == item) return i;
    return -1;
}

TcxDataSummaryItem* TcxDataSummaryItems::ItemOfItem(const platform::TObject* item) const {
    const int index = IndexOfItem(item);
    return index < 0 ? nullptr : SummaryItemAt(index);
}

// The first item with the field and position wins. The kind is compared only when matchKind is
// set, so the getters and setters by item all reach the same summary item whatever its kind.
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

// A missing item reads as skNone, just as it reads as an empty format and as unsorted. These are
// the same defaults at which ChangeItem removes an item, so removal does not change what the
// getters return.
TcxSummaryKind TcxDataSummaryItems::GetItemKind(int item, TcxSummaryPosition position) const {
    const TcxDataSummaryItem* found = FindSummaryItem(item, position);
    return found ? found->Kind() : TcxSummaryKind::skNone;
}

bool TcxDataSummaryItems::GetItemSorted(int item, TcxSummaryPosition position) const {
    const TcxDataSummaryItem* found = FindSummaryItem(item, position);
    return found && found->Sorted();
}

// Common path of the three setters by item: find the summary item, add it if needed, apply the
// change, and drop it if nothing is left in it. `adds` is false when the new value is the default,
// so setting skNone where no item exists returns without creating one, while setting skSum adds
// one.
template <typename Change>
void TcxDataSummaryItems::ChangeItem(int item, TcxSummaryPosition position, bool adds, Change change) {
    TcxDataSummaryItem* target = FindSummaryItem(item, position);
    if (!target && !adds) return;
    summary_->BeginUpdate();
    if (!target) {
        target = Add();
        target->SetField(summary_->DataController()->FieldOfItem(item));
        // Matters only in a collection whose items choose their position; in a fixed one Add has
        // already set it and this call is ignored.
        target->SetPosition(position);
    }
    change(*target);
    // An item that only had the kind skSum is deleted when its kind goes back to skNone; one that
    // still has a format or sorts the groups stays. Count() is read again each round because
    // Delete shortens the list.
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

// The controller's own choice of a sorting item outranks the Sorted flags. It is resolved through
// the field, so it gives null if this collection has no item for that field, even when another
// item is flagged.
TcxDataSummaryItem* TcxDataSummaryItems::SortingSummaryItem() const {
    TcxCustomDataController* controller = summary_->DataController();
    if (const int item = controller->SortingBySummaryItem(); item != -1) return ItemOfField(controller->FieldOfItem(item));
    for (const auto& candidate : items_)
        if (candidate->Sorted()) return candidate.get();
    return nullptr;
}

void TcxDataSummaryItems::Assign(const TcxDataSummaryItems& source) {
    // Copying onto itself must stop here, because the clear below would destroy the items about to
    // be copied.
    if (&source == this) return;
    summary_->BeginUpdate();
    items_.clear();
    for (const auto& item : source.items_) Add()->Assign(*item);
    // The begin, end and separator texts exist only in group collections, so they are copied when
    // both sides are such collections and skipped otherwise.
    auto* groupTarget = dynamic_cast<TcxDataGroupSummaryItems*>(this);
    auto* groupSource = dynamic_cast<const TcxDataGroupSummaryItems*>(&source);
    if (groupTarget && groupSource) {
        groupTarget->SetBeginText(groupSource->BeginText());
        groupTarget->SetEndText(groupSource->EndText());
        groupTarget->SetSeparator(groupSource->Separator());
    }
    summary_->EndUpdate();
}

// Plain collections have no group row text; TcxDataGroupSummaryItems overrides this.
std::string TcxDataSummaryItems::GroupRowText(const std::vector<Variant>&) const { return {}; }

// Every change of an item or a text ends up here and goes on to Changed, which decides whether a
// recalculation may start now.
void TcxDataSummaryItems::Update() { summary_->Changed(); }

TcxDataGroupSummaryItems::TcxDataGroupSummaryItems(TcxDataSummary* summary)
    : TcxDataSummaryItems(summary, TcxSummaryPosition::spGroup, false) {}

// Joins the texts of the group row items. values[i] belongs to item i, and the shorter of the two
// lists ends the loop. With "(" , "," and ")" as begin, separator and end, the parts "COUNT=5" and
// "SUM=12.50" give "(COUNT=5, SUM=12.50)".
std::string TcxDataGroupSummaryItems::GroupRowText(const std::vector<Variant>& values) const {
    std::string text;
    for (int i = 0; i < Count() && i < static_cast<int>(values.size()); ++i) {
        const TcxDataSummaryItem* item = SummaryItemAt(i);
        // Skipped only after the index has advanced: items at other positions still have their
        // place in values, so i must keep counting them.
        if (item->Position() != TcxSummaryPosition::spGroup) continue;
        const std::string part = item->FormatValue(values[static_cast<std::size_t>(i)], false);
        if (text.empty())
            text = part;
        else
            text += separator_ + " " + part;
    }
    // With no text at all the begin and end texts are left off too, so no empty pair of brackets
    // appears.
    return text.empty() ? text : beginText_ + text + endText_;
}

void TcxDataGroupSummaryItems::SetText(std::string& field, const std::string& value) {
    if (value == field) return;
    field = value;
    Update();
}

void TcxDataGroupSummaryItems::SetBeginText(const std::string& value) { SetText(beginText_, value); }

void TcxDataGroupSummaryItems::SetEndText(const std::string& value) { SetText(endText_, value); }

void TcxDataGroupSummaryItems::SetSeparator(const std::string& value) { SetText(separator_, value); }

// The summary.

TcxDataSummary::TcxDataSummary(TcxCustomDataController* controller)
    : controller_(controller),
      footer_(std::make_unique<TcxDataSummaryItems>(this, TcxSummaryPosition::spFooter, true)),
      groupItems_(std::make_unique<TcxDataGroupSummaryItems>(this)),
      summaryGroups_(std::make_unique<TcxDataSummaryGroups>(this)) {}

TcxDataSummary::~TcxDataSummary() = default;

// The two selection options exclude each other. When both are asked for, the one already in force
// gives way to the new one: with soMultipleSelectedRecords set, adding soSelectedRecords leaves
// soSelectedRecords. If neither was set before, soMultipleSelectedRecords remains.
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

// Opens two locks: the summary's own count, which silences Changed, and the controller's update.
// Each call needs one EndUpdate or CancelUpdate.
void TcxDataSummary::BeginUpdate() {
    ++lockCount_;
    controller_->BeginUpdate();
}

// The count goes down before Changed, which would otherwise return at once; in a nested bracket it
// still does. The controller's update is closed last, so the request is made while that is still
// open.
void TcxDataSummary::EndUpdate() {
    --lockCount_;
    Changed();
    controller_->EndUpdate();
}

// Closes the bracket like EndUpdate but requests no recalculation.
void TcxDataSummary::CancelUpdate() {
    --lockCount_;
    controller_->EndUpdate();
}

// Copies all collections, the options and the handler under one lock, so the many single changes
// lead to one request at the end.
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

// Chooses the items for a grouping level: those of the summary group found for the level's field,
// or else the common group items. A level outside the grouping gives null, which callers have to
// check.
TcxDataGroupSummaryItems* TcxDataSummary::GroupSummaryItemsAt(int level) {
    const TcxGroupingFieldList& grouping = controller_->Rows().GroupingFields();
    if (level < 0 || level >= grouping.EntryCount()) return nullptr;
    TcxDataSummaryGroup* group = summaryGroups_->FindByField(grouping.FieldAt(level));
    return group ? &group->SummaryItems() : groupItems_.get();
}

void TcxDataSummary::Changed() {
    // While the OnAfterSummary handler runs, its changes to the summary request nothing from here;
    // a handler that sets a format would otherwise set off calculations from within the event.
    if (lockCount_ > 0 || inAfterSummary_) return;
    // A notice handler may destroy the controller: not while the engine runs.
    TcxEngineWork<TcxCustomDataController> work(*controller_);
    controller_->Rows().ValuesChanged(false);
}

// With soSelectedRecords even an empty selection restricts the summary, so no records count. With
// soMultipleSelectedRecords the restriction starts at two selected rows; with none or one, all
// visible records count.
bool TcxDataSummary::CountsSelectedOnly() const {
    return (options_ & soSelectedRecords) ||
           ((options_ & soMultipleSelectedRecords) && controller_->SelectedRowCount() > 1);
}

namespace {

// Each counted record of the list marked with the ordinal + 1 of its
// deepest group, the others 0. Group by group, the marks of a million
// records would be swept once per group; as the records of a group mostly
// ascend, the groups instead step together through windows of record
// indexes, a window's marks staying in cache. A window only decides when a
// position is visited, not whether: any order gives the same marks.
template <typename Mark, bool Filtered>
void MarkDeepestGroups(const TcxDataGroups& groups, const std::vector<int>& deepest, const std::vector<int>& records,
                       const std::vector<bool>* counted, std::vector<Mark>& marks, std::vector<std::int64_t>& marked) {
    const std::size_t groupCount = deepest.size();
    const std::size_t recordCount = marks.size();
    marked.assign(groupCount + 1, 0);
    // All records start out uncounted, and each mark written moves one from entry 0 to its group,
    // so the entries always add up to recordCount: of 100 records with groups of 40 and 50, {10,
    // 40, 50} remains.
    marked[0] = static_cast<std::int64_t>(recordCount);
    // Without groups the marks stay 0 and entry 0 holds everything, which is the right result. It
    // also keeps groupCount from being a zero divisor below.
    if (groupCount == 0 || recordCount == 0) return;
    std::vector<int> next(groupCount);
    std::vector<int> last(groupCount);
    for (std::size_t ordinal = 0; ordinal < groupCount; ++ordinal) {
        // For a deepest group FirstIndex and LastIndex are positions in the record list, both
        // inclusive.
        next[ordinal] = groups.Group(deepest[ordinal]).FirstIndex;
        last[ordinal] = groups.Group(deepest[ordinal]).LastIndex;
    }
    // Windows of 16K records, fewer and wider with many groups: stepping
    // every group through every window costs at most a quarter of a step
    // per record.
    constexpr std::size_t Window = 1 << 14;
    // A million records in 100 groups give min(61, 2500) = 61 windows; in 10,000 groups they give
    // 25 windows, hence 250,000 group steps, a quarter per record.
    const std::size_t windows = std::max<std::size_t>(1, std::min(recordCount / Window, recordCount / (4 * groupCount)));
    // Rounded up so that the windows together reach the last record; rounded down, a remainder at
    // the end would lie beyond them.
    const std::size_t width = (recordCount + windows - 1) / windows;
    const int* list = records.data();
    Mark* out = marks.data();
    for (std::size_t window = 1; window <= windows; ++window) {
        // Windows are counted from 1, so this is the exclusive upper end of the current one, cut
        // to the record count. There is no lower test: a record below the window is simply marked
        // now.
        const unsigned bound = static_cast<unsigned>(std::min(window * width, recordCount));
        for (std::size_t ordinal = 0; ordinal < groupCount; ++ordinal) {
            const auto mark = static_cast<Mark>(ordinal + 1);
            int position = next[ordinal];
            const int end = last[ordinal];
            std::int64_t written = 0;
            for (;;) {
                for (; position <= end; ++position) {
                    // As an unsigned number a negative record index becomes very large, so the one
                    // comparison with bound rejects both ends and nothing is written outside the
                    // marks.
                    const auto record = static_cast<unsigned>(list[position]);
                    if (record >= bound) break;
                    // The filter is indexed by list position, not by record. A record filtered out
                    // is passed over with its mark left at 0 and is counted by no group.
                    if constexpr (Filtered)
                        if (!(*counted)[static_cast<std::size_t>(position)]) continue;
                    out[record] = mark;
                    ++written;
                }
                // The last window passes over records out of range.
                if (window < windows || position > end) break;
                // In the last window bound equals the record count, so the record that stopped the
                // inner loop is invalid; stepping over it lets the rest of the group still be
                // marked.
                ++position;
            }
            // The group resumes here in the next window, so each of its positions is passed
            // exactly once.
            next[ordinal] = position;
            marked[ordinal + 1] += written;
            marked[0] -= written;
            // The group's share of the next window, read while the other
            // groups take their turn: so many streams through the list
            // defeat the processor's own prefetching.
            if (window < windows && position <= end) {
                // Assumes the rest of the group is spread evenly over the windows left: 6000
                // entries ahead and three windows to go give a share of 2001.
                const int share = (end - position) / static_cast<int>(windows - window) + 1;
                const int stop = std::min(end, position + share);
                // Sixteen 4-byte entries make 64 bytes, the usual cache line, so one request per
                // line is enough. `stop` never passes the end of the group.
                for (int ahead = position; ahead <= stop; ahead += 16) __builtin_prefetch(list + ahead);
            }
        }
    }
}

// The shared columns per deepest group, in storage order; the smallest
// mark type keeps the marks in cache.
template <typename Mark>
void TotalMarked(int recordCount, const TcxDataGroups& groups, const std::vector<int>& deepest,
                 const std::vector<int>& records, const std::vector<bool>* counted,
                 const std::vector<TcxSummaryColumn>& shared, std::vector<std::vector<TcxColumnTotals>>& deep) {
    // Sized by the storage, not by the visible list, since a mark is found by its record index.
    // Zero means that no group counts the record.
    std::vector<Mark> marks(static_cast<std::size_t>(recordCount), 0);
    std::vector<std::int64_t> marked;
    // The filter is a template argument so that the inner loop carries no test for it when there
    // is none.
    if (counted)
        MarkDeepestGroups<Mark, true>(groups, deepest, records, counted, marks, marked);
    else
        MarkDeepestGroups<Mark, false>(groups, deepest, records, counted, marks, marked);
    // The marks are made once and serve every shared column. deep[c] must already hold one entry
    // per deepest group plus entry 0.
    for (std::size_t c = 0; c < shared.size(); ++c) shared[c].AddMarked(marks, marked, deep[c]);
}

}  // namespace

// Recalculates the footer and all group values. Columns that depend on list order or on the
// selection are walked through the visible records; the rest are totalled in storage order,
// together with the groups if there are any. The totals become values only when both ways have
// added their part.
void TcxDataSummary::Calculate() {
    TcxCustomDataControllerInfo& rows = controller_->Rows();
    const std::vector<int>& records = rows.VisibleRecords();
    const bool selectedOnly = CountsSelectedOnly();
    std::vector<bool> counted;
    if (selectedOnly) {
        // One flag per position in the visible list, not per record index, which is how the walks
        // and the marking read it.
        counted.assign(records.size(), false);
        for (int i = 0; i < controller_->SelectedRowCount(); ++i) {
            std::vector<int> list;
            // A selected row may stand for several records. A record reached through two selected
            // rows has its flag set twice but still counts once.
            controller_->Groups().CollectRowRecords(list, controller_->SelectedRowIndex(i));
            for (int record : list) {
                const int position = rows.PositionOfRecord(record);
                // Records that are not in the visible list have no position and are left out.
                if (position >= 0) counted[static_cast<std::size_t>(position)] = true;
            }
        }
    }
    const std::vector<bool>* filter = selectedOnly ? &counted : nullptr;
    TcxDataStorage& storage = controller_->Storage();
    TcxSummaryWalk footer(footer_.get(), storage, options_ & soNullIgnore);
    const std::size_t columns = footer.Columns().size();
    std::vector<TcxColumnTotals> totals(columns);
    // Every record counts once: order-free columns are read in storage
    // order, which keeps to the buffers' own order in memory, in the same
    // pass as the groups' columns.
    bool inStorageOrder = !filter && records.size() == static_cast<std::size_t>(storage.RecordCount());
    for (const TcxSummaryColumn& column : footer.Columns()) inStorageOrder = inStorageOrder && column.OrderFree();
    // The walk is also needed for items that look at single records. In that case the flags are 0
    // for columns totalled in storage order, so they are not added twice.
    if (!inStorageOrder || footer.HasRecordItems())
        footer.WalkRange(records, 0, static_cast<int>(records.size()) - 1, filter,
                         std::vector<char>(columns, inStorageOrder ? 0 : 1), totals);
    const std::vector<TcxSummaryColumn> none;
    // An empty list means the walk above has already totalled the footer's columns; passing them
    // on would add them a second time.
    const std::vector<TcxSummaryColumn>& passColumns = inStorageOrder ? footer.Columns() : none;
    // Cleared before the grouping test, so that without groups GroupSummaryValues gives null
    // instead of values from an earlier grouping.
    groupValues_.clear();
    groupSortingKeys_.clear();
    groupPlaces_.clear();
    if (rows.Grouped()) {
        CalculateGroups(records, filter, passColumns, totals);
    } else {
        for (std::size_t c = 0; c < passColumns.size(); ++c) passColumns[c].AddAll(totals[c]);
    }
    // Must follow the group calculation, which may still have been adding to the footer's totals.
    footerValues_ = footer.Finish(totals);
    footerCalculated_ = true;
    // During a recalculation of the rows the event is only noted as due; RunDueAfterSummary raises
    // it later.
    if (rows.InRecalculation())
        afterSummaryDue_ = true;
    else
        AfterSummary();
}

// Works in three stages: collect the distinct order-free columns of all levels and the footer,
// total them per deepest group in storage order, then build each group from those parts and walk
// its records only for what cannot be merged.
void TcxDataSummary::CalculateGroups(const std::vector<int>& records, const std::vector<bool>* counted,
                                     const std::vector<TcxSummaryColumn>& footerColumns,
                                     std::vector<TcxColumnTotals>& footerTotals) {
    TcxDataStorage& storage = controller_->Storage();
    const TcxDataGroups& groups = controller_->Rows().Groups();
    // One walk per level, reused for all groups of that level. A level without items has a walk
    // whose Items() is null.
    std::vector<TcxSummaryWalk> walks;
    for (int level = 0; level < groups.FieldCount(); ++level)
        walks.emplace_back(GroupSummaryItemsAt(level), storage, options_ & soNullIgnore);
    // The order-free columns of every level are totalled per deepest group
    // in one pass over the storage; a group of any level adds up the
    // deepest groups below it.
    std::vector<TcxSummaryColumn> shared;
    // For column c of a level, its place in `shared`, or -1 if it depends on order and must be
    // walked.
    std::vector<std::vector<int>> sharedIndex(walks.size());
    for (std::size_t level = 0; level < walks.size(); ++level)
        for (const TcxSummaryColumn& column : walks[level].Columns()) {
            int index = -1;
            if (column.OrderFree()) {
                // Columns with an equal Def are totalled once: if two levels and the footer need
                // the same one, all three point at a single entry.
                for (std::size_t s = 0; s < shared.size() && index < 0; ++s)
                    if (shared[s].Def == column.Def) index = static_cast<int>(s);
                if (index < 0) {
                    index = static_cast<int>(shared.size());
                    shared.push_back(column);
                }
            }
            sharedIndex[level].push_back(index);
        }
    // The footer's columns come with them: every record is in one deepest
    // group, so the footer adds up all of them.
    std::vector<std::size_t> footerIndex;
    // Only order-free columns arrive here, as Calculate passes an empty list otherwise, so all of
    // them can join the shared ones.
    for (const TcxSummaryColumn& column : footerColumns) {
        std::size_t index = 0;
        while (index < shared.size() && shared[index].Def != column.Def) ++index;
        if (index == shared.size()) shared.push_back(column);
        footerIndex.push_back(index);
    }
    // The deepest groups in list order; `before[g]` counts those ahead of
    // group g, so that the deepest groups within g..h are ordinals
    // before[g]..before[h + 1] - 1.
    std::vector<int> deepest;
    // Example: group 0 holds the deepest groups 1 and 2, group 3 holds the deepest group 4. Then
    // deepest is {1, 2, 4} and before is {0, 0, 1, 2, 2, 3}.
    std::vector<int> before(static_cast<std::size_t>(groups.Count()) + 1, 0);
    for (int g = 0; g < groups.Count(); ++g) {
        before[static_cast<std::size_t>(g)] = static_cast<int>(deepest.size());
        if (groups.IsDeepest(g)) deepest.push_back(g);
    }
    // The extra closing entry lets before[last + 1] be read for the very last group as well.
    before.back() = static_cast<int>(deepest.size());
    // Per shared column, the totals of each deepest group at its ordinal
    // + 1; entry 0 gathers the records no group counts.
    std::vector<std::vector<TcxColumnTotals>> deep(shared.size(), std::vector<TcxColumnTotals>(deepest.size() + 1));
    const int recordCount = storage.RecordCount();
    if (!shared.empty()) {
        // Marks run from 1 to the number of deepest groups, with 0 reserved, so the largest mark
        // has to fit the type: 254 groups still use bytes, 255 go to 16 bits.
        if (deepest.size() < 0xFF)
            TotalMarked<std::uint8_t>(recordCount, groups, deepest, records, counted, shared, deep);
        else if (deepest.size() < 0xFFFF)
            TotalMarked<std::uint16_t>(recordCount, groups, deepest, records, counted, shared, deep);
        else
            TotalMarked<std::uint32_t>(recordCount, groups, deepest, records, counted, shared, deep);
    }
    // Entry 0 is merged along with the groups, so the footer's total covers the whole pass.
    for (std::size_t c = 0; c < footerIndex.size(); ++c)
        for (const TcxColumnTotals& part : deep[footerIndex[c]]) footerTotals[c].Merge(part);
    // Per level, which columns walk the records of a group.
    std::vector<std::vector<char>> walked(walks.size());
    // Set if the level has an item that looks at records or a column that cannot be shared;
    // otherwise its groups never touch the record list.
    std::vector<char> walkRecords(walks.size(), 0);
    for (std::size_t level = 0; level < walks.size(); ++level) {
        walkRecords[level] = walks[level].HasRecordItems();
        for (const int index : sharedIndex[level]) {
            walked[level].push_back(index < 0);
            if (index < 0) walkRecords[level] = 1;
        }
    }
    // Per level, the index of the item sorting its groups (-1 none).
    std::vector<int> sortingIndex(walks.size(), -1);
    // Looked up once per level instead of once per group. The item is kept as an index because
    // that is also the place of its value in the finished list.
    for (std::size_t level = 0; level < walks.size(); ++level)
        if (TcxDataSummaryItems* items = walks[level].Items())
            if (TcxDataSummaryItem* sorting = items->SortingSummaryItem())
                for (int i = 0; i < items->Count(); ++i)
                    if (items->SummaryItemAt(i) == sorting) sortingIndex[level] = i;
    std::vector<TcxColumnTotals> totals;
    groupValues_.resize(static_cast<std::size_t>(groups.Count()));
    // Index -1 marks a group without a usable key, so GroupSortingKey refuses it whichever item is
    // asked for.
    groupSortingKeys_.assign(static_cast<std::size_t>(groups.Count()), {0, -1});
    groupPlaces_.resize(static_cast<std::size_t>(groups.Count()));
    // Each group starts with its values at its own index; ReorderGroupValues later changes these
    // places and leaves the values where they are.
    std::iota(groupPlaces_.begin(), groupPlaces_.end(), 0);
    for (int g = 0; g < groups.Count(); ++g) {
        const auto level = static_cast<std::size_t>(groups.LevelOf(g));
        TcxSummaryWalk& walk = walks[level];
        // The group keeps an empty list of values, which the text methods turn into an empty text.
        if (!walk.Items()) continue;
        // The walk is shared by the level's groups, so what it gathered for the previous one has
        // to go first.
        walk.Reset();
        const std::vector<int>& columnIndex = sharedIndex[level];
        totals.assign(columnIndex.size(), TcxColumnTotals());
        // LastIndex means a group only above the deepest level; in a deepest group it is a record
        // position, so the group itself closes the range there.
        const int last = groups.IsDeepest(g) ? g : groups.Group(g).LastIndex;
        // The + 1 steps over entry 0. In the example above, group 0 ends with group 2: from is
        // before[0] + 1 = 1 and to is before[3] = 2, the entries of deepest groups 1 and 2.
        const int from = before[static_cast<std::size_t>(g)] + 1;
        const int to = before[static_cast<std::size_t>(last) + 1];
        for (std::size_t c = 0; c < columnIndex.size(); ++c) {
            // Not shared; WalkRange fills this total below.
            if (columnIndex[c] < 0) continue;
            const std::vector<TcxColumnTotals>& column = deep[static_cast<std::size_t>(columnIndex[c])];
            for (int m = from; m <= to; ++m) totals[c].Merge(column[static_cast<std::size_t>(m)]);
        }
        if (walkRecords[level])
            walk.WalkRange(records, groups.FirstRecordPosition(g), groups.LastRecordPosition(g), counted, walked[level],
                           totals);
        std::vector<Variant>& values = groupValues_[static_cast<std::size_t>(g)];
        values = walk.Finish(totals);
        // The sorting value is read here, while it is at hand, rather than
        // from every group's values again when the groups are sorted.
        const int index = sortingIndex[level];
        // The index is stored only once the key has proved exact. A null, text or currency value
        // leaves it at -1, and the sort cannot get a key for that group.
        TcxGroupSortingKey& sortingKey = groupSortingKeys_[static_cast<std::size_t>(g)];
        if (index >= 0 && index < static_cast<int>(values.size()) &&
            ExactNumberKey(values[static_cast<std::size_t>(index)], sortingKey.key))
            sortingKey.index = index;
    }
}

void TcxDataSummary::AfterSummary() {
    // The calculations the handler's own changes cause do not ask it again.
    if (!OnAfterSummary || inAfterSummary_) return;
    // While the owner is loading the event is put off, and Loaded raises it once however many
    // calculations took place meanwhile.
    if (controller_->OwnerLoading()) {
        afterSummaryPending_ = true;
        return;
    }
    afterSummaryPending_ = false;
    // The handler may destroy the controller, so the flag is held through the link instead of
    // being reset by a plain assignment afterwards.
    TcxScopedLink<TcxCustomDataController> link(*controller_);
    TcxLinkedFlag<TcxCustomDataController> flag(link, inAfterSummary_);
    OnAfterSummary(this);
}

void TcxDataSummary::RunDueAfterSummary() {
    // Cleared before the call, so that a calculation started by the handler can mark the event due
    // again and no member is touched after the handler has run.
    afterSummaryDue_ = false;
    AfterSummary();
}

void TcxDataSummary::Loaded() {
    if (afterSummaryPending_) AfterSummary();
}

// Before the first calculation, or for an item added since, there is no value at the index and the
// result is Null.
Variant TcxDataSummary::FooterSummaryValue(int index) const {
    if (index < 0 || index >= static_cast<int>(footerValues_.size())) return Variant::Null();
    return footerValues_[static_cast<std::size_t>(index)];
}

// The index is checked against the items here and against the values in FooterSummaryValue, so an
// item not yet calculated is formatted as Null.
std::string TcxDataSummary::FooterSummaryText(int index) const {
    if (index < 0 || index >= footer_->Count()) return {};
    return footer_->SummaryItemAt(index)->FormatValue(FooterSummaryValue(index), true);
}

// Goes through groupPlaces_, as the values stay in the order they were calculated in. The pointer
// is good until the next calculation, which clears the values.
const std::vector<Variant>* TcxDataSummary::GroupSummaryValues(int group) const {
    if (group < 0 || group >= static_cast<int>(groupPlaces_.size())) return nullptr;
    return &groupValues_[static_cast<std::size_t>(groupPlaces_[static_cast<std::size_t>(group)])];
}

// Gives the key only if it was stored for the item asked for; on false the caller has to compare
// the values themselves. Unlike the values, the keys are moved when groups are reordered, so they
// are read by group index directly.
bool TcxDataSummary::GroupSortingKey(int group, int index, double& key) const {
    if (group < 0 || group >= static_cast<int>(groupPlaces_.size()) || index < 0) return false;
    const TcxGroupSortingKey& sortingKey = groupSortingKeys_[static_cast<std::size_t>(group)];
    if (sortingKey.index != index) return false;
    key = sortingKey.key;
    return true;
}

// order[n] is the former index of the group now at n. Only places and keys move, not the value
// lists. Orders add up: {2, 0, 1} followed by {1, 0, 2} leaves the places {0, 2, 1}.
void TcxDataSummary::ReorderGroupValues(const std::vector<int>& order) {
    // An order of another length does not describe the groups last calculated, and using it could
    // read past the end.
    if (groupPlaces_.size() != order.size()) return;
    bool moves = false;
    for (std::size_t n = 0; n < order.size() && !moves; ++n) moves = order[n] != static_cast<int>(n);
    if (!moves) return;
    std::vector<int> places(order.size());
    for (std::size_t n = 0; n < order.size(); ++n)
        places[n] = groupPlaces_[static_cast<std::size_t>(order[n])];
    groupPlaces_ = std::move(places);
    std::vector<TcxGroupSortingKey> keys(order.size());
    for (std::size_t n = 0; n < order.size(); ++n) keys[n] = groupSortingKeys_[static_cast<std::size_t>(order[n])];
    groupSortingKeys_ = std::move(keys);
}

// Gives the text for a group row, with the items chosen by the level of the row's group. No
// grouping, a row out of range or missing values give an empty text.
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
    // Items may have been added or deleted since the values were calculated, so the index has to
    // fit both lists.
    if (!values || !items || index < 0 || index >= items->Count() || index >= static_cast<int>(values->size()))
        return {};
    // Formatted as a footer, so a sum or count without a format of its own appears without its
    // name.
    return items->SummaryItemAt(index)->FormatValue((*values)[static_cast<std::size_t>(index)], true);
}

// Removes every reference to a field that is going away from the footer, the common group items
// and each summary group with its links.
void TcxDataSummary::FieldRemoved(TcxCustomDataField* field) {
    bool cleared = false;
    std::vector<TcxDataSummaryItems*> collections{footer_.get(), groupItems_.get()};
    // Raises the count directly to hold back the request from each SetField, without opening an
    // update on the controller.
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
                // The item stays in its collection without a field, so the indexes of the others
                // hold. IsCalculated is then true only for a count in a group.
                items->SummaryItemAt(i)->SetField(nullptr);
                cleared = true;
            }
    // Lowered before Changed, which would do nothing while the count is above zero. If no item or
    // link used the field, nothing is requested at all.
    --lockCount_;
    if (cleared) Changed();
}

}  // namespace data
