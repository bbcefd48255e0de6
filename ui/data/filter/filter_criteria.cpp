// The condition tree, its update locking and change notices, evaluation,
// assignment between criteria and the tidying of removed links.
#include "ui/data/filter/filter_criteria.h"

#include <algorithm>

#include "platform/base/codepage.h"
#include "platform/rtl/datetext.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/streams.h"
#include "platform/rtl/textcase.h"
#include "platform/rtl/updatebracket.h"
#include "ui/data/filter/filter_operators.h"
#include "ui/data/filter/filter_plan.h"
#include "ui/data/filter/filter_texts.h"

namespace data {

using platform::Variant;

namespace {

// The criteria's update lock as the bracket platform::WithinUpdate takes.
struct UpdateLock {
    TcxFilterCriteria& criteria;
    void BeginUpdate() { criteria.LockChanges(); }
    void EndUpdate() { criteria.UnlockChanges(); }
};

// Runs `body` inside one update of the criteria; the lock is released (and
// a pending change applied) also when the body fails.
template <class Body>
void WithinUpdate(TcxFilterCriteria& criteria, Body body) {
    UpdateLock lock{criteria};
    platform::WithinUpdate(lock, body);
}

void CheckOperatorCode(TcxFilterOperatorCode code) {
    if (code > cxLastFilterOperatorCode)
        throw platform::EInvalidOperation("Invalid filter operator code " + std::to_string(code));
}

}  // namespace

// Entries.

TcxCustomFilterCriteriaItem::~TcxCustomFilterCriteriaItem() {
    // A deleted entry takes itself out of its parent's list, so an entry can be deleted directly
    // and DeleteAll relies on that. The group destructor clears parent_ beforehand to skip this.
    if (parent_) parent_->Detach(this);
}

void TcxCustomFilterCriteriaItem::NotifyChange() {
    if (TcxFilterCriteria* criteria = OwnerCriteria()) criteria->NotifyChange();
}

// Walks up the parents to the root, whose criteria_ link ends the walk; an entry outside a
// criteria's tree gets null, and its changes are then reported nowhere.
TcxFilterCriteria* TcxCustomFilterCriteriaItem::OwnerCriteria() const {
    return parent_ ? parent_->OwnerCriteria() : nullptr;
}

// Groups.

TcxFilterCriteriaItemList::TcxFilterCriteriaItemList(TcxFilterCriteriaItemList* parent,
                                                     TcxFilterGroupOperator groupOperator)
    : Derive(parent), groupOperator_(groupOperator) {}

TcxFilterCriteriaItemList::~TcxFilterCriteriaItemList() {
    // The whole group goes: its children leave without change notices.
    while (!items_.empty()) {
        TcxCustomFilterCriteriaItem* item = items_.back();
        // The list entry and parent_ are cleared before each delete, so the child's destructor
        // does not call back into this group. The group itself still leaves its own parent through
        // the base destructor, which reports the removal once.
        items_.pop_back();
        item->parent_ = nullptr;
        delete item;
    }
}

TcxFilterCriteria* TcxFilterCriteriaItemList::OwnerCriteria() const {
    return criteria_ ? criteria_ : TcxCustomFilterCriteriaItem::OwnerCriteria();
}

void TcxFilterCriteriaItemList::Detach(TcxCustomFilterCriteriaItem* item) {
    // Groups empty themselves last first: look from the end.
    const auto at = std::find(items_.rbegin(), items_.rend(), item);
    // An entry whose setup failed in AddCondition already has this group as parent but is not in
    // the list yet; its destructor ends here, without a notice.
    if (at == items_.rend()) return;
    // A reverse iterator's base() points one past its element: in A, B, C with B found, at.base()
    // is C and std::next(at).base() is B, the one to erase.
    items_.erase(std::next(at).base());
    item->parent_ = nullptr;
    NotifyChange();
}

void TcxFilterCriteriaItemList::Append(TcxCustomFilterCriteriaItem* item) {
    item->parent_ = this;
    items_.push_back(item);
    NotifyChange();
}

TcxFilterCriteriaItem* TcxFilterCriteriaItemList::AddCondition(platform::TObject* link,
                                                               TcxFilterOperatorCode operatorCode,
                                                               const std::string& valueCaption,
                                                               const Variant& value) {
    CheckOperatorCode(operatorCode);
    TcxFilterCriteria* criteria = OwnerCriteria();
    const auto itemClass = criteria ? criteria->ConditionClass() : platform::ClassOf<TcxFilterCriteriaItem>();
    // The condition is made with this group as parent so that Initialize can reach the criteria's
    // options, but joins the list only once it is complete. Until release() the pointer owns it:
    // if a step fails, the destructor detaches it again.
    std::unique_ptr<TcxFilterCriteriaItem> item(itemClass.Create(this));
    item->Initialize(valueCaption, value, operatorCode, link);
    Append(item.get());
    return item.release();
}

TcxFilterCriteriaItemList* TcxFilterCriteriaItemList::AddGroup(TcxFilterGroupOperator groupOperator) {
    TcxFilterCriteria* criteria = OwnerCriteria();
    const auto groupClass = criteria ? criteria->GroupClass() : platform::ClassOf<TcxFilterCriteriaItemList>();
    std::unique_ptr<TcxFilterCriteriaItemList> group(groupClass.Create(this));
    group->groupOperator_ = groupOperator;
    Append(group.get());
    return group.release();
}

void TcxFilterCriteriaItemList::DeleteAll() {
    // Deleting an entry removes it from items_ through Detach, which is what makes the loop end.
    // The update around it gathers these notices into one; outside a criteria there is nothing to
    // notify.
    const auto deleteAll = [this] {
        while (!items_.empty()) delete items_.back();
    };
    if (TcxFilterCriteria* criteria = OwnerCriteria())
        WithinUpdate(*criteria, deleteAll);
    else
        deleteAll();
}

TcxCustomFilterCriteriaItem* TcxFilterCriteriaItemList::ItemAt(int index) const {
    return index >= 0 && index < ItemTotal() ? items_[static_cast<std::size_t>(index)] : nullptr;
}

void TcxFilterCriteriaItemList::SetGroupOperator(TcxFilterGroupOperator value) {
    if (groupOperator_ == value) return;
    groupOperator_ = value;
    NotifyChange();
}

bool TcxFilterCriteriaItemList::Evaluate(int recordIndex) { return Evaluate(*OwnerCriteria(), recordIndex); }

// Folds the children's answers by the group operator. The first child's answer replaces the
// starting value, which would otherwise make every Or true; an empty group yields true under any
// operator. NotAnd and NotOr fold the negated answers: children true and false give !true = false,
// then false || !false = true for NotAnd, and false && !false = false for NotOr.
bool TcxFilterCriteriaItemList::Evaluate(TcxFilterCriteria& criteria, int recordIndex) {
    bool result = true;
    bool first = true;
    // Every child is evaluated: a child's evaluation may raise.
    for (TcxCustomFilterCriteriaItem* item : items_) {
        const bool r = item->IsGroup() ? static_cast<TcxFilterCriteriaItemList*>(item)->Evaluate(criteria, recordIndex)
                                       : static_cast<TcxFilterCriteriaItem*>(item)->Evaluate(criteria, recordIndex);
        switch (groupOperator_) {
        case TcxFilterGroupOperator::And: result = first ? r : (result && r); break;
        case TcxFilterGroupOperator::Or: result = first ? r : (result || r); break;
        case TcxFilterGroupOperator::NotAnd: result = first ? !r : (result || !r); break;
        case TcxFilterGroupOperator::NotOr: result = first ? !r : (result && !r); break;
        }
        first = false;
    }
    return result;
}

// Conditions.

TcxFilterCriteriaItem::TcxFilterCriteriaItem(TcxFilterCriteriaItemList* parent) : Derive(parent) {}

TcxFilterCriteriaItem::~TcxFilterCriteriaItem() = default;

void TcxFilterCriteriaItem::Initialize(const std::string& valueCaption, const Variant& value,
                                       TcxFilterOperatorCode operatorCode, platform::TObject* link) {
    CheckOperatorCode(operatorCode);
    // The fields are set directly and the value last, so on a new condition SetConditionValue
    // builds the operator once, from the final code and value, and without a notice.
    // FillBlankCaption must follow, as it looks at the operator built.
    SetLink(link);
    valueCaption_ = valueCaption;
    operatorCode_ = operatorCode;
    SetConditionValue(value);
    FillBlankCaption();
}

std::string TcxFilterCriteriaItem::ValueCaptionText() {
    std::string text = valueCaption_;
    if (operator_) operator_->AdjustCaptionValue(text);
    return text;
}

std::string TcxFilterCriteriaItem::ValueTextFor(bool caption) {
    if (caption) return ValueCaptionText();
    return operator_ ? operator_->ValueText(value_) : std::string();
}

// An equality or like test against null becomes a null test, and its negation a not-null test.
// Under fcoSoftNull an empty text counts as null here too. The choice rests on value_, not on its
// normalized form, and on the options.
platform::ClassRef<TcxFilterOperator> TcxFilterCriteriaItem::OperatorClass() {
    if ((operatorCode_ == foEqual || operatorCode_ == foLike) && CountsAsNull(value_))
        return platform::ClassOf<TcxFilterNullOperator>();
    if ((operatorCode_ == foNotEqual || operatorCode_ == foNotLike) && CountsAsNull(value_))
        return platform::ClassOf<TcxFilterNotNullOperator>();
    return cxFilterOperatorClassOfCode(operatorCode_);
}

// Must run after a change of code, value, options or wildcards, since the operator is chosen and
// made from them. A condition's first operator is built silently; a replacement raises a notice.
// Where no class is found for the code, the condition stays without operator and evaluates to
// false.
void TcxFilterCriteriaItem::RebuildOperator() {
    const bool hadOperator = operator_ != nullptr;
    operator_.reset();
    if (const auto operatorClass = OperatorClass()) operator_.reset(operatorClass.Create(this));
    if (hadOperator) NotifyChange();
}

bool TcxFilterCriteriaItem::CountsAsNull(const Variant& value) {
    if (TcxFilterCriteria* criteria = OwnerCriteria()) return criteria->CountsAsNull(value);
    return value.IsNull();
}

bool TcxFilterCriteriaItem::Evaluate(int recordIndex) { return Evaluate(*OwnerCriteria(), recordIndex); }

bool TcxFilterCriteriaItem::RecordValueView(int recordIndex, TcxFilterValueView& value) {
    (void)recordIndex;
    (void)value;
    return false;
}

bool TcxFilterCriteriaItem::Evaluate(TcxFilterCriteria& criteria, int recordIndex) {
    try {
        // A value read in place skips the variant, its normalizing and the
        // copy of its text, where the operator can answer from it.
        TcxFilterValueView view;
        if (operator_ && RecordValueView(recordIndex, view)) {
            const TcxFilterCriteriaOptions options = criteria.Options();
            // The same rule as TcxFilterCriteria::CountsAsNull, applied to a view; the two must
            // agree, or a record would match differently by path.
            const bool countsAsNull = view.kind == TcxFilterValueView::Kind::Null ||
                                      (view.kind == TcxFilterValueView::Kind::Text && view.text.empty() &&
                                       (options & fcoSoftNull));
            // Under fcoIgnoreNull a null record value fails every operator except those that test
            // for null.
            if ((options & fcoIgnoreNull) && countsAsNull && !operator_->TestsForNull()) return false;
            const int answer = operator_->MatchesView(view, countsAsNull);
            // A negative answer means the operator cannot decide from the view; the record then
            // goes through the variant path.
            if (answer >= 0) return answer != 0;
        }
        return MatchesThroughVariant(criteria, recordIndex);
    } catch (const platform::EVariantError&) {
        // With fcoSoftCompare a value that raises a variant error counts as no match; without it
        // the error reaches the caller and ends the evaluation of the whole tree.
        if (criteria.Options() & fcoSoftCompare) return false;
        throw;
    }
}

bool TcxFilterCriteriaItem::EvaluateThroughVariant(TcxFilterCriteria& criteria, int recordIndex) {
    try {
        return MatchesThroughVariant(criteria, recordIndex);
    } catch (const platform::EVariantError&) {
        if (criteria.Options() & fcoSoftCompare) return false;
        throw;
    }
}

bool TcxFilterCriteriaItem::MatchesThroughVariant(TcxFilterCriteria& criteria, int recordIndex) {
    // The record's value lands in a variant kept for the purpose, which
    // saves making and freeing one per record.
    Variant& value = recordValue_;
    RecordValue(recordIndex, value);
    // Normalized in place under the options that normalizedValue_ was made with, so both sides of
    // Matches have the same form, such as upper case under fcoCaseInsensitive.
    criteria.NormalizeValue(value, value);
    if (!operator_) return false;
    if ((criteria.Options() & fcoIgnoreNull) && !operator_->TestsForNull() && criteria.CountsAsNull(value))
        return false;
    return operator_->Matches(value, normalizedValue_);
}

void TcxFilterCriteriaItem::SetValueCaption(const std::string& value) {
    if (valueCaption_ == value) return;
    valueCaption_ = value;
    NotifyChange();
}

void TcxFilterCriteriaItem::SetOperatorCode(TcxFilterOperatorCode value) {
    CheckOperatorCode(value);
    if (operatorCode_ == value) return;
    operatorCode_ = value;
    RebuildOperator();
}

void TcxFilterCriteriaItem::SetConditionValue(const Variant& value) {
    value_ = value;
    if (TcxFilterCriteria* criteria = OwnerCriteria())
        criteria->NormalizeValue(value_, normalizedValue_);
    else
        normalizedValue_ = value_;
    RebuildOperator();
}

void TcxFilterCriteriaItem::FillBlankCaption() {
    if (valueCaption_.empty() && dynamic_cast<TcxFilterNullOperator*>(operator_.get()))
        valueCaption_ = cxGetResourceString(cxSFilterBlankCaption);
}

// The criteria.

TcxFilterCriteria::TcxFilterCriteria() : root_(std::make_unique<TcxFilterCriteriaItemList>(nullptr)) {
    root_->criteria_ = this;
}

TcxFilterCriteria::~TcxFilterCriteria() = default;

void TcxFilterCriteria::Assign(platform::TPersistent* source) { AssignCriteria(source, false); }

void TcxFilterCriteria::LockChanges() { ++lockCount_; }

// Locks nest: the pending change is applied only when the outermost one is released, so calls must
// pair with LockChanges.
void TcxFilterCriteria::UnlockChanges() {
    --lockCount_;
    ApplyPendingChange();
}

void TcxFilterCriteria::DropLock() { --lockCount_; }

void TcxFilterCriteria::ApplyPendingChange() {
    if (lockCount_ != 0 || !changePending_) return;
    // Cleared before the handler runs: a change made inside OnChanged sets it again and gets its
    // own round instead of being wiped. The ranges come first, so the handler already finds them
    // computed for today.
    changePending_ = false;
    RefreshDateRanges();
    FireChanged();
}

std::string TcxFilterCriteria::BooleanValueText(const Variant& value) { return platform::VarToStr(value); }

std::string TcxFilterCriteria::DateValueText(const Variant& value) {
    if (dateFormatText_.empty()) return platform::VarToStr(value);
    return platform::FormatDateTime(dateFormatText_, value.ToDate());
}

void TcxFilterCriteria::AdjustValueText(TcxFilterCriteriaItem* condition, const Variant& value, std::string& text) {
    (void)condition;
    (void)value;
    (void)text;
}

platform::ClassRef<TcxFilterCriteriaItem> TcxFilterCriteria::ConditionClass() {
    return platform::ClassOf<TcxFilterCriteriaItem>();
}

platform::ClassRef<TcxFilterCriteriaItemList> TcxFilterCriteria::GroupClass() {
    return platform::ClassOf<TcxFilterCriteriaItemList>();
}

namespace {

void RefreshRanges(TcxFilterCriteriaItemList* group) {
    for (int i = 0; i < group->ItemTotal(); ++i) {
        TcxCustomFilterCriteriaItem* item = group->ItemAt(i);
        if (item->IsGroup())
            RefreshRanges(static_cast<TcxFilterCriteriaItemList*>(item));
        else if (TcxFilterOperator* op = static_cast<TcxFilterCriteriaItem*>(item)->Operator())
            op->RefreshRange();
    }
}

TcxFilterCriteriaItem* FindOfLink(TcxFilterCriteriaItemList* group, platform::TObject* link) {
    for (int i = 0; i < group->ItemTotal(); ++i) {
        TcxCustomFilterCriteriaItem* item = group->ItemAt(i);
        if (item->IsGroup()) {
            if (TcxFilterCriteriaItem* found = FindOfLink(static_cast<TcxFilterCriteriaItemList*>(item), link))
                return found;
        } else if (static_cast<TcxFilterCriteriaItem*>(item)->Link() == link) {
            return static_cast<TcxFilterCriteriaItem*>(item);
        }
    }
    return nullptr;
}

}  // namespace

void TcxFilterCriteria::RefreshDateRanges() { RefreshRanges(root_.get()); }

// value and result may be the same variant; the &result checks keep that case free of needless
// copying. Currency becomes a double, strings become upper case under fcoCaseInsensitive, arrays
// are treated element by element, and other types pass unchanged.
void TcxFilterCriteria::NormalizeValue(const Variant& value, Variant& result) {
    if (value.IsArray()) {
        if (&result != &value) result = value;
        for (int i = result.ArrayLowBound(), high = result.ArrayHighBound(); i <= high; ++i) {
            Variant element = result.Element(i);
            NormalizeValue(element, element);
            result.SetElement(i, element);
        }
        return;
    }
    switch (value.VarType()) {
    case platform::varCurrency: result = Variant(value.ToDouble()); return;
    case platform::varString:
        if (options_ & fcoCaseInsensitive) {
            if (std::string* text = result.MutableStringData(); text && &result == &value)
                platform::AnsiUpperCaseInPlace(*text);
            else
                result = Variant(platform::AnsiUpperCase(*value.StringData()));
            return;
        }
        break;
    case platform::varOleStr:
        if (options_ & fcoCaseInsensitive) {
            result = Variant(platform::Utf8ToUtf16(platform::AnsiUpperCase(value.ToString())));
            return;
        }
        break;
    default: break;
    }
    if (&result != &value) result = value;
}

void TcxFilterCriteria::FireChanged() {
    if (OnChanged) OnChanged(this);
}

void TcxFilterCriteria::AssignCriteria(platform::TPersistent* source, bool withoutLinkNames) {
    auto* criteria = dynamic_cast<TcxFilterCriteria*>(source);
    if (!criteria) {
        TPersistent::Assign(source);
        return;
    }
    // One update around all settings gives one notice at most. The options come before the
    // conditions so that conditions read in are normalized by them, and the handlers are copied
    // last but inside the update, so the closing notice goes to the source's handler.
    WithinUpdate(*this, [&] {
        SetDateFormatText(criteria->DateFormatText());
        SetMaxValueListCount(criteria->MaxValueListCount());
        SetOptions(criteria->Options());
        SetPercentWildcard(criteria->PercentWildcard());
        SetExpandBetween(criteria->ExpandBetween());
        SetExpandNotLike(criteria->ExpandNotLike());
        SetExpandInList(criteria->ExpandInList());
        SetLikeAllowed(criteria->LikeAllowed());
        SetUnderscoreWildcard(criteria->UnderscoreWildcard());
        AssignConditions(criteria, withoutLinkNames);
        CopyHandlers(criteria);
    });
}

void TcxFilterCriteria::CopyHandlers(TcxFilterCriteria* source) { OnChanged = source->OnChanged; }

void TcxFilterCriteria::AssignConditions(TcxFilterCriteria* source, bool withoutLinkNames) {
    // Equal conditions are left in place, so pointers to them stay valid and the round trip
    // through the stream is saved.
    if (SameConditions(source, withoutLinkNames)) return;
    WithinUpdate(*this, [&] {
        platform::TMemoryStream stream;
        const std::uint8_t sourceVersion = source->streamVersion_;
        // The cap at 2 is what leaves the link names out. It is set on the source for the duration
        // of the write and put back on both ways out, so a failed write leaves the source's
        // version as it was.
        if (withoutLinkNames && source->streamVersion_ > 2) source->streamVersion_ = 2;
        try {
            source->WriteBinary(stream, std::min(source->streamVersion_, streamVersion_));
        } catch (...) {
            source->streamVersion_ = sourceVersion;
            throw;
        }
        source->streamVersion_ = sourceVersion;
        stream.SetPosition(0);
        ReadBinary(stream);
    });
}

TcxFilterCriteriaItem* TcxFilterCriteria::AddCondition(TcxFilterCriteriaItemList* group, platform::TObject* link,
                                                       const std::string& valueCaption, const Variant& value,
                                                       TcxFilterOperatorCode operatorCode) {
    return (group ? group : root_.get())->AddCondition(link, operatorCode, valueCaption, value);
}

void TcxFilterCriteria::NotifyChange() {
    // The plan was built from the conditions before the change, so it goes at once, even under a
    // lock; records evaluated until the next pass walk the tree.
    plan_.reset();
    changePending_ = true;
    ApplyPendingChange();
}

TcxFilterCriteriaItem* TcxFilterCriteria::FindConditionOfLink(platform::TObject* link) {
    return FindOfLink(root_.get(), link);
}

bool TcxFilterCriteria::Empty() { return root_->Empty(); }

void TcxFilterCriteria::ResetSettings() {
    // The options and wildcards go through their setters because conditions and operators are
    // rebuilt from them; the update joins their notices into one.
    WithinUpdate(*this, [&] {
        SetOptions(0);
        SetPercentWildcard('%');
        likeAllowed_ = true;
        expandBetween_ = false;
        expandNotLike_ = false;
        expandInList_ = false;
        SetUnderscoreWildcard('_');
    });
}

bool TcxFilterCriteria::CountsAsNull(const Variant& value) {
    if (value.IsNull()) return true;
    return (options_ & fcoSoftNull) && value.IsStr() && value.ToString().empty();
}

// Says whether there is anything to store: an empty And root is the default state and is skipped
// unless inWrapperSave_ is set.
bool TcxFilterCriteria::CriteriaStored() {
    return inWrapperSave_ || root_->GroupOperator() != TcxFilterGroupOperator::And || !root_->Empty();
}

void TcxFilterCriteria::RemoveAll() {
    WithinUpdate(*this, [&] {
        root_->DeleteAll();
        root_->SetGroupOperator(TcxFilterGroupOperator::And);
    });
}

void TcxFilterCriteria::RemoveItemsOfLink(platform::TObject* link) {
    LockChanges();
    bool removed = false;
    try {
        // Each removal can delete or move groups, so the search starts again from the root instead
        // of continuing from a position that may be gone.
        while (TcxFilterCriteriaItem* condition = FindConditionOfLink(link)) {
            TcxFilterCriteriaItemList* group = condition->ParentGroup();
            delete condition;
            removed = true;
            // Groups below the root that end empty go, and so do their
            // ancestors that end empty by that.
            while (group != root_.get() && group->Empty()) {
                TcxFilterCriteriaItemList* parent = group->ParentGroup();
                delete group;
                group = parent;
            }
            // A group below the root left with one child hands it to its
            // own parent, at the end, and goes.
            if (group != root_.get() && group->ItemTotal() == 1) {
                TcxCustomFilterCriteriaItem* child = group->ItemAt(0);
                TcxFilterCriteriaItemList* parent = group->ParentGroup();
                // The child leaves before the group is deleted, since a group deletes what it
                // still holds; Detach also has to precede Append, as it clears the parent that
                // Append sets.
                group->Detach(child);
                parent->Append(child);
                delete group;
            }
        }
    } catch (...) {
        UnlockChanges();
        throw;
    }
    // Without a removal the lock is dropped quietly, so a call for a link no condition has fires
    // no change event.
    if (removed)
        UnlockChanges();
    else
        DropLock();
}

bool TcxFilterCriteria::EvaluateRecord(int recordIndex) {
    return plan_ ? plan_->Evaluate(recordIndex) : root_->Evaluate(*this, recordIndex);
}

namespace {

template <class Step>
void ForEachCondition(TcxFilterCriteriaItemList* group, Step step) {
    for (int i = 0; i < group->ItemTotal(); ++i) {
        TcxCustomFilterCriteriaItem* item = group->ItemAt(i);
        if (item->IsGroup())
            ForEachCondition(static_cast<TcxFilterCriteriaItemList*>(item), step);
        else
            step(static_cast<TcxFilterCriteriaItem*>(item));
    }
}

}  // namespace

void TcxFilterCriteria::BeginEvaluationPass() {
    // Conditions are prepared first because the plan is built from the criteria after that;
    // EndEvaluationPass undoes the two steps in reverse order.
    ForEachCondition(root_.get(), [](TcxFilterCriteriaItem* condition) { condition->BeginEvaluationPass(); });
    plan_ = std::make_unique<TcxFilterEvaluationPlan>(*this);
}

void TcxFilterCriteria::EndEvaluationPass() {
    plan_.reset();
    ForEachCondition(root_.get(), [](TcxFilterCriteriaItem* condition) { condition->EndEvaluationPass(); });
}

bool TcxFilterCriteria::SameConditions(TcxFilterCriteria* other, bool withoutLinkNames) {
    // Both sides are written in one version, or equal conditions could give different bytes:
    // another criteria of version 3 is compared in 2 without link names, otherwise in 3.
    const int version = std::min<int>(other->StreamVersion(), withoutLinkNames ? 2 : 3);
    platform::TMemoryStream own, others;
    WriteBinary(own, version);
    other->WriteBinary(others, version);
    return own.Bytes() == others.Bytes();
}

void TcxFilterCriteria::SetDateFormatText(const std::string& value) {
    if (dateFormatText_ == value) return;
    dateFormatText_ = value;
    NotifyChange();
}

void TcxFilterCriteria::SetOptions(TcxFilterCriteriaOptions value) {
    if (options_ == value) return;
    WithinUpdate(*this, [&] {
        // Stored first: normalizing and the choice of operator read options_. The explicit notice
        // is needed because a tree without conditions raises none from RenormalizeConditions.
        options_ = value;
        RenormalizeConditions(root_.get());
        NotifyChange();
    });
}

void TcxFilterCriteria::RenormalizeConditions(TcxFilterCriteriaItemList* group) {
    for (int i = 0; i < group->ItemTotal(); ++i) {
        TcxCustomFilterCriteriaItem* item = group->ItemAt(i);
        if (item->IsGroup()) {
            RenormalizeConditions(static_cast<TcxFilterCriteriaItemList*>(item));
            continue;
        }
        auto* condition = static_cast<TcxFilterCriteriaItem*>(item);
        // Starts from value_, the value as given, so switching fcoCaseInsensitive off brings the
        // original case back: "Abc", matched as "ABC", becomes "Abc" again.
        NormalizeValue(condition->value_, condition->normalizedValue_);
        // Rebuilt too, since fcoSoftNull decides whether an equality with an empty text is a null
        // test.
        condition->RebuildOperator();
    }
}

// The operators keep their patterns with the wildcards they were made with.
void TcxFilterCriteria::SetPercentWildcard(char value) {
    if (percentWildcard_ == value) return;
    WithinUpdate(*this, [&] {
        percentWildcard_ = value;
        // Normalized values do not depend on the wildcard; the pass is run because it rebuilds the
        // operators, which gives them patterns with the new character.
        RenormalizeConditions(root_.get());
        NotifyChange();
    });
}

void TcxFilterCriteria::SetUnderscoreWildcard(char value) {
    if (underscoreWildcard_ == value) return;
    WithinUpdate(*this, [&] {
        underscoreWildcard_ = value;
        RenormalizeConditions(root_.get());
        NotifyChange();
    });
}

}  // namespace data
