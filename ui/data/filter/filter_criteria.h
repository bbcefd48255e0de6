// Filter criteria: a tree of conditions joined by group operators, with its
// options and wildcards, update locking, evaluation of one record, its
// binary form and its two texts (the filter expression and the caption).
// Where link identities, names and record values come from is left to
// descendants.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/rtl/event.h"
#include "platform/rtl/persistent.h"
#include "platform/rtl/variant.h"
#include "ui/data/filter/filter_operator_codes.h"

namespace platform {
class TStream;
}

namespace data {

class TcxFilterCriteria;
class TcxFilterCriteriaItem;
class TcxFilterCriteriaItemList;
class TcxFilterEvaluationPlan;
class TcxFilterOperator;
class TcxFilterReadContext;

// One byte in the binary form.
enum class TcxFilterGroupOperator : std::uint8_t { And = 0, Or = 1, NotAnd = 2, NotOr = 3 };

using TcxFilterCriteriaOptions = unsigned;
enum : TcxFilterCriteriaOptions {
    fcoCaseInsensitive = 1,
    fcoShowOperatorDescription = 2,
    fcoSoftNull = 4,
    fcoSoftCompare = 8,
    fcoIgnoreNull = 16,
};

// A record's value read where its record keeps it: null, a whole number, a
// number of double precision, or UTF-8 text valid while the record is
// unchanged. Each is the value the record's variant holds once the
// criteria normalized it (a currency value is a double there).
struct TcxFilterValueView {
    enum class Kind : std::uint8_t { Null, Integer, Number, Text };
    Kind kind = Kind::Null;
    std::int64_t integer = 0;
    double number = 0;
    std::string_view text;
};

// Where a link's values lie in its records' buffers, for reading them in
// place: the records' buffers (null for a record without one), the offset
// of the value's null byte, and the kind of value after it: a whole number
// of its width (a boolean is a byte read as -1 or 0, as its variant is), a
// double (of a float or date), a currency value in units of 1/10000, or a
// text reference.
struct TcxFilterColumn {
    enum class Kind : std::uint8_t { None, Int32, Int16, UInt16, Int64, Boolean, Double, Currency, String };
    const std::vector<unsigned char*>* Buffers = nullptr;
    int Offset = 0;
    Kind ValueKind = Kind::None;
};

// Last-N-days ranges end after today, next-N-days ranges start today.
inline constexpr bool IncludeTodayInDayRanges = true;

// The base of groups and conditions.
class TcxCustomFilterCriteriaItem : public platform::Derive<TcxCustomFilterCriteriaItem, platform::TObject> {
public:
    using CreateArg = TcxFilterCriteriaItemList*;
    explicit TcxCustomFilterCriteriaItem(TcxFilterCriteriaItemList* parent) : parent_(parent) {}
    // Detaches the entry from its parent group first.
    ~TcxCustomFilterCriteriaItem() override;

    TcxFilterCriteriaItemList* ParentGroup() const { return parent_; }
    // Tells the owning criteria.
    virtual void NotifyChange();
    virtual TcxFilterCriteria* OwnerCriteria() const;
    virtual bool IsGroup() const = 0;
    // The body of the entry (without its kind byte), in the version the
    // criteria read or write.
    virtual void ReadBinary(TcxFilterReadContext& context) = 0;
    virtual void WriteBinary(platform::TStream& stream) = 0;
    virtual bool Empty() const = 0;

private:
    friend class TcxFilterCriteriaItemList;
    TcxFilterCriteriaItemList* parent_;
};

// A group: an ordered list of owned children and the operator that joins them.
class TcxFilterCriteriaItemList : public platform::Derive<TcxFilterCriteriaItemList, TcxCustomFilterCriteriaItem> {
public:
    explicit TcxFilterCriteriaItemList(TcxFilterCriteriaItemList* parent,
                                       TcxFilterGroupOperator groupOperator = TcxFilterGroupOperator::And);
    // Frees the children, last first.
    ~TcxFilterCriteriaItemList() override;

    TcxFilterCriteria* OwnerCriteria() const override;
    bool IsGroup() const override { return true; }
    bool Empty() const override { return items_.empty(); }
    void ReadBinary(TcxFilterReadContext& context) override;
    void WriteBinary(platform::TStream& stream) override;
    // Removes `item` from the list without freeing it; a change when it was
    // there.
    virtual void Detach(TcxCustomFilterCriteriaItem* item);

    TcxFilterCriteriaItem* AddCondition(platform::TObject* link, TcxFilterOperatorCode operatorCode,
                                        const std::string& valueCaption, const platform::Variant& value);
    TcxFilterCriteriaItemList* AddGroup(TcxFilterGroupOperator groupOperator);
    // Frees the children, last first, inside one update of the criteria.
    void DeleteAll();
    int ItemTotal() const { return static_cast<int>(items_.size()); }
    // Null outside 0..ItemTotal()-1.
    TcxCustomFilterCriteriaItem* ItemAt(int index) const;

    TcxFilterGroupOperator GroupOperator() const { return groupOperator_; }
    void SetGroupOperator(TcxFilterGroupOperator value);

    bool Evaluate(int recordIndex);
    std::string Text(bool caption);

private:
    friend class TcxFilterCriteria;
    friend class TcxFilterCriteriaItem;
    bool Evaluate(TcxFilterCriteria& criteria, int recordIndex);
    // Appends and notifies a change.
    void Append(TcxCustomFilterCriteriaItem* item);
    TcxFilterGroupOperator groupOperator_;
    TcxFilterCriteria* criteria_ = nullptr;  // the root's only
    std::vector<TcxCustomFilterCriteriaItem*> items_;
};

// A condition: a link (not owned), an operator code with its operator
// object, a value and the caption shown for it.
class TcxFilterCriteriaItem : public platform::Derive<TcxFilterCriteriaItem, TcxCustomFilterCriteriaItem> {
public:
    explicit TcxFilterCriteriaItem(TcxFilterCriteriaItemList* parent);
    ~TcxFilterCriteriaItem() override;
    // The rest of the construction, called by the group right after the
    // object is made: link, caption and code, then the value (which builds
    // the operator), then the blank caption.
    virtual void Initialize(const std::string& valueCaption, const platform::Variant& value,
                            TcxFilterOperatorCode operatorCode, platform::TObject* link);

    bool IsGroup() const override { return false; }
    // Without a link.
    bool Empty() const override { return Link() == nullptr; }
    void ReadBinary(TcxFilterReadContext& context) override;
    void WriteBinary(platform::TStream& stream) override;

    // The record's value of the link.
    virtual void RecordValue(int recordIndex, platform::Variant& value) = 0;
    // The record's value in place, when the link keeps it as a view's kind
    // and RecordValue would give the same value; false otherwise.
    virtual bool RecordValueView(int recordIndex, TcxFilterValueView& value);
    // Around the evaluation of many records of which none changes: what
    // RecordValueView finds per record may be found once.
    virtual void BeginEvaluationPass() {}
    virtual void EndEvaluationPass() {}
    // Inside a pass, the column RecordValueView reads, when it reads one
    // that the filter can read itself; null otherwise.
    virtual const TcxFilterColumn* EvaluationColumn() const { return nullptr; }
    // The stored caption adjusted by the operator.
    virtual std::string ValueCaptionText();
    // The value text of the filter expression (false) or the caption (true).
    virtual std::string ValueTextFor(bool caption);
    virtual std::string FieldCaption() = 0;
    virtual std::string FieldName() = 0;
    // The operator class for the code and the value (null and not-null for
    // codes 0, 6 and 1, 7 with a value that counts as null).
    virtual platform::ClassRef<TcxFilterOperator> OperatorClass();
    virtual platform::TObject* Link() const { return link_; }
    virtual void SetLink(platform::TObject* value) { link_ = value; }
    // Frees the operator object and makes one of OperatorClass; a change
    // when there was one before.
    virtual void RebuildOperator();
    virtual bool CountsAsNull(const platform::Variant& value);

    bool Evaluate(int recordIndex);
    std::string Text(bool caption);

    const std::string& ValueCaption() const { return valueCaption_; }
    // A different text notifies a change.
    void SetValueCaption(const std::string& value);
    TcxFilterOperatorCode OperatorCode() const { return operatorCode_; }
    // A different code rebuilds the operator. Codes above 33 raise
    // EInvalidOperation.
    void SetOperatorCode(TcxFilterOperatorCode value);
    const platform::Variant& ConditionValue() const { return value_; }
    // Normalizes the value and rebuilds the operator.
    void SetConditionValue(const platform::Variant& value);
    const platform::Variant& NormalizedValue() const { return normalizedValue_; }
    TcxFilterOperator* Operator() const { return operator_.get(); }
    // The "blank" caption for a null or not-null condition without one.
    void FillBlankCaption();

private:
    friend class TcxFilterCriteria;
    friend class TcxFilterCriteriaItemList;
    friend class TcxFilterEvaluationPlan;
    bool Evaluate(TcxFilterCriteria& criteria, int recordIndex);
    // The record's value as a variant, normalized, against the operator.
    bool EvaluateThroughVariant(TcxFilterCriteria& criteria, int recordIndex);
    bool MatchesThroughVariant(TcxFilterCriteria& criteria, int recordIndex);
    std::string valueCaption_;
    platform::TObject* link_ = nullptr;
    std::unique_ptr<TcxFilterOperator> operator_;
    TcxFilterOperatorCode operatorCode_ = foEqual;
    platform::Variant normalizedValue_;
    platform::Variant value_;
    platform::Variant recordValue_;
};

class TcxFilterCriteria : public platform::Derive<TcxFilterCriteria, platform::TPersistent> {
public:
    TcxFilterCriteria();
    ~TcxFilterCriteria() override;

    // From other criteria: AssignCriteria without the flag.
    void Assign(platform::TPersistent* source) override;

    // Update locking: changes made under a lock are applied once, when the
    // last lock is released.
    void LockChanges();
    void UnlockChanges();
    // Releases a lock without applying.
    void DropLock();
    // Applies a pending change when no lock is held: the date ranges are
    // computed anew, then FireChanged.
    virtual void ApplyPendingChange();
    virtual std::string BooleanValueText(const platform::Variant& value);
    // With DateFormatText, the value in that format; else its standard text.
    virtual std::string DateValueText(const platform::Variant& value);
    virtual void AdjustValueText(TcxFilterCriteriaItem* condition, const platform::Variant& value, std::string& text);
    virtual std::string CaptionText();
    virtual std::string ComposeText(bool caption);
    virtual std::string ExpressionText();
    virtual int LinkIdentifier(platform::TObject* link) = 0;
    virtual std::string LinkName(platform::TObject* link) = 0;
    virtual platform::ClassRef<TcxFilterCriteriaItem> ConditionClass();
    virtual platform::ClassRef<TcxFilterCriteriaItemList> GroupClass();
    virtual std::string ConditionText(TcxFilterCriteriaItem* condition, bool caption);
    virtual std::string ConditionFieldText(TcxFilterCriteriaItem* condition, bool caption);
    virtual std::string ConditionOperatorText(TcxFilterCriteriaItem* condition, bool caption);
    virtual std::string ConditionValueText(TcxFilterCriteriaItem* condition, bool caption);
    virtual platform::TObject* LinkOfIdentifier(int identifier) = 0;
    virtual platform::TObject* LinkOfName(const std::string& name) = 0;
    virtual void RefreshDateRanges();
    // `value` and `result` may be the same variant.
    virtual void NormalizeValue(const platform::Variant& value, platform::Variant& result);
    // Calls OnChanged.
    virtual void FireChanged();
    // From other criteria, inside one update: the settings, the conditions
    // (AssignConditions), then the handlers; anything else goes to the
    // persistent assignment.
    virtual void AssignCriteria(platform::TPersistent* source, bool withoutLinkNames);
    virtual void CopyHandlers(TcxFilterCriteria* source);
    // Nothing when SameConditions; otherwise the source's binary form read
    // back (without link names when the flag is set).
    virtual void AssignConditions(TcxFilterCriteria* source, bool withoutLinkNames);
    TcxFilterCriteriaItem* AddCondition(TcxFilterCriteriaItemList* group, platform::TObject* link,
                                        const std::string& valueCaption, const platform::Variant& value,
                                        TcxFilterOperatorCode operatorCode);
    virtual void NotifyChange();
    // Depth first, children in order; null when none.
    virtual TcxFilterCriteriaItem* FindConditionOfLink(platform::TObject* link);
    // The root has no children.
    virtual bool Empty();
    virtual void ReadWrapped(platform::TStream& stream);
    virtual void ResetSettings();
    virtual void WriteWrapped(platform::TStream& stream);
    // Null; with fcoSoftNull also an empty string.
    virtual bool CountsAsNull(const platform::Variant& value);
    // Replaces the conditions by those of the stream. A damaged stream
    // raises EReadError ("Stream read error" or "Invalid stream format")
    // and leaves the criteria as they were, without a change notice.
    virtual void ReadBinary(platform::TStream& stream);
    // `version` 0 or not lower than StreamVersion writes StreamVersion.
    virtual void WriteBinary(platform::TStream& stream, int version);
    void StoreToStream(platform::TStream& stream) { WriteBinary(stream, 0); }
    // Whether the binary property "Criteria" of a descendant is stored:
    // always while WriteWrapped runs, else unless the root is an And group
    // without children.
    bool CriteriaStored();

    // Inside one update: frees every condition and sets the root's
    // operator to And.
    void RemoveAll();
    // Frees every condition of the link and tidies the groups it leaves;
    // a change only when something was removed.
    void RemoveItemsOfLink(platform::TObject* link);
    bool EvaluateRecord(int recordIndex);
    // Tell every condition that many records are evaluated now, none of
    // them changing, and then that this is over. In between, records are
    // evaluated through a plan of the conditions made at the start; a
    // change of the conditions drops it.
    void BeginEvaluationPass();
    void EndEvaluationPass();
    // Both trees written at the lower of the two versions (at most 2 with
    // the flag) give the same bytes.
    bool SameConditions(TcxFilterCriteria* other, bool withoutLinkNames);

    TcxFilterCriteriaItemList* TopGroup() const { return root_.get(); }
    const std::string& DateFormatText() const { return dateFormatText_; }
    void SetDateFormatText(const std::string& value);
    int MaxValueListCount() const { return maxValueListCount_; }
    void SetMaxValueListCount(int value) { maxValueListCount_ = value; }
    TcxFilterCriteriaOptions Options() const { return options_; }
    void SetOptions(TcxFilterCriteriaOptions value);
    char PercentWildcard() const { return percentWildcard_; }
    void SetPercentWildcard(char value);
    char UnderscoreWildcard() const { return underscoreWildcard_; }
    void SetUnderscoreWildcard(char value);
    bool LikeAllowed() const { return likeAllowed_; }
    void SetLikeAllowed(bool value) { likeAllowed_ = value; }
    bool ExpandBetween() const { return expandBetween_; }
    void SetExpandBetween(bool value) { expandBetween_ = value; }
    bool ExpandNotLike() const { return expandNotLike_; }
    void SetExpandNotLike(bool value) { expandNotLike_ = value; }
    bool ExpandInList() const { return expandInList_; }
    void SetExpandInList(bool value) { expandInList_ = value; }
    std::uint8_t StreamVersion() const { return streamVersion_; }
    void SetStreamVersion(std::uint8_t value) { streamVersion_ = value; }
    std::uint8_t ReadVersion() const { return readVersion_; }
    std::uint8_t WrittenVersion() const { return writtenVersion_; }
    bool InWrapperSave() const { return inWrapperSave_; }
    int LockCount() const { return lockCount_; }
    bool ChangePending() const { return changePending_; }

    platform::TNotifyEvent OnChanged;

private:
    friend class TcxFilterCriteriaItem;
    friend class TcxFilterReadContext;
    // Normalized values and operator classes follow the options.
    void RenormalizeConditions(TcxFilterCriteriaItemList* group);

    bool changePending_ = false;
    std::string dateFormatText_;
    std::uint8_t readVersion_ = 0;
    int lockCount_ = 0;
    int maxValueListCount_ = 0;
    TcxFilterCriteriaOptions options_ = 0;
    char percentWildcard_ = '%';
    std::unique_ptr<TcxFilterCriteriaItemList> root_;
    std::unique_ptr<TcxFilterEvaluationPlan> plan_;
    std::uint8_t writtenVersion_ = 0;
    bool inWrapperSave_ = false;
    bool likeAllowed_ = true;
    bool expandBetween_ = false;
    bool expandNotLike_ = false;
    bool expandInList_ = false;
    char underscoreWildcard_ = '_';
    std::uint8_t streamVersion_ = 2;
};

}  // namespace data
