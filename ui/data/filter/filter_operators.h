// The operators of filter conditions: each decides whether a record value
// matches the condition's value and writes its part of the filter text and
// of the caption. The date operators are in date_operators.h.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/rtl/object.h"
#include "platform/rtl/variant.h"
#include "ui/data/filter/filter_operator_codes.h"
#include "ui/data/filter/folded_like.h"

namespace data {

class TcxFilterCriteria;
class TcxFilterCriteriaItem;
struct TcxFilterValueView;

class TcxFilterOperator : public platform::Derive<TcxFilterOperator, platform::TObject> {
public:
    using CreateArg = TcxFilterCriteriaItem*;
    explicit TcxFilterOperator(TcxFilterCriteriaItem* condition) : condition_(condition) {}

    TcxFilterCriteriaItem* Condition() const { return condition_; }
    // The criteria that own the condition (they stay the same for the
    // operator's lifetime once known).
    TcxFilterCriteria* Criteria() const;

    // The whole condition text when UsesExpandedText; ValueText here.
    virtual std::string ExpandedText(const platform::Variant& conditionValue);
    // The value as the filter text writes it: composite values, quoted
    // strings and dates, Booleans, NULL, else the standard text; then the
    // criteria's AdjustValueText.
    virtual std::string ValueText(const platform::Variant& value);
    // Adjusts the condition's value caption for the caption text.
    virtual void AdjustCaptionValue(std::string& text) { (void)text; }
    virtual void RefreshRange() {}
    // The text of a value made of several values; false when not one.
    virtual bool CompositeValueText(const platform::Variant& value, std::string& text);
    virtual bool Matches(const platform::Variant& recordValue, const platform::Variant& conditionValue) = 0;
    // Matches for a value read in place against the condition's normalized
    // value, the value's null-ness as the criteria count it given: 1 or 0,
    // or -1 when only the variant form answers.
    virtual int MatchesView(const TcxFilterValueView& recordValue, bool countsAsNull);
    virtual std::string CaptionText() { return SymbolText(); }
    virtual std::string SymbolText() = 0;
    virtual bool PrefersCaption() { return false; }
    virtual bool UsesExpandedText() { return false; }
    virtual bool TestsForNull() { return false; }

protected:
    // The value text of one element of a composite value.
    std::string ElementText(const platform::Variant& value, int index);

private:
    TcxFilterCriteriaItem* condition_;
    mutable TcxFilterCriteria* criteria_ = nullptr;
};

class TcxFilterEqualOperator : public platform::Derive<TcxFilterEqualOperator, TcxFilterOperator> {
public:
    using Derive::Derive;
    // An array value (a key of several fields) is written part by part.
    std::string ExpandedText(const platform::Variant& conditionValue) override;
    bool Matches(const platform::Variant& recordValue, const platform::Variant& conditionValue) override;
    int MatchesView(const TcxFilterValueView& recordValue, bool countsAsNull) override;
    std::string CaptionText() override;
    std::string SymbolText() override { return "="; }
    bool UsesExpandedText() override;

protected:
    // Whether a record's value in place equals the condition's value: 1,
    // 0, or -1 when the variant form has to tell.
    int EqualsView(const TcxFilterValueView& recordValue);

private:
    // The condition's text for comparing ignoring case, made on first use
    // (the operator is made anew whenever the condition's value changes).
    TcxFoldedPattern folded_;
    bool hasFolded_ = false;
};

class TcxFilterNotEqualOperator : public platform::Derive<TcxFilterNotEqualOperator, TcxFilterEqualOperator> {
public:
    using Derive::Derive;
    std::string ExpandedText(const platform::Variant& conditionValue) override;
    bool Matches(const platform::Variant& recordValue, const platform::Variant& conditionValue) override;
    int MatchesView(const TcxFilterValueView& recordValue, bool countsAsNull) override;
    std::string CaptionText() override;
    std::string SymbolText() override { return "<>"; }
};

class TcxFilterNullOperator : public platform::Derive<TcxFilterNullOperator, TcxFilterEqualOperator> {
public:
    using Derive::Derive;
    void AdjustCaptionValue(std::string& text) override;
    bool Matches(const platform::Variant& recordValue, const platform::Variant& conditionValue) override;
    int MatchesView(const TcxFilterValueView& recordValue, bool countsAsNull) override;
    std::string CaptionText() override;
    bool TestsForNull() override { return true; }
};

class TcxFilterNotNullOperator : public platform::Derive<TcxFilterNotNullOperator, TcxFilterNullOperator> {
public:
    using Derive::Derive;
    bool Matches(const platform::Variant& recordValue, const platform::Variant& conditionValue) override;
    int MatchesView(const TcxFilterValueView& recordValue, bool countsAsNull) override;
    std::string CaptionText() override;
    std::string SymbolText() override { return "<>"; }
};

class TcxFilterLessOperator : public platform::Derive<TcxFilterLessOperator, TcxFilterOperator> {
public:
    using Derive::Derive;
    bool Matches(const platform::Variant& recordValue, const platform::Variant& conditionValue) override;
    int MatchesView(const TcxFilterValueView& recordValue, bool countsAsNull) override;
    std::string CaptionText() override;
    std::string SymbolText() override { return "<"; }
};

class TcxFilterLessEqualOperator : public platform::Derive<TcxFilterLessEqualOperator, TcxFilterOperator> {
public:
    using Derive::Derive;
    bool Matches(const platform::Variant& recordValue, const platform::Variant& conditionValue) override;
    int MatchesView(const TcxFilterValueView& recordValue, bool countsAsNull) override;
    std::string CaptionText() override;
    std::string SymbolText() override { return "<="; }
};

class TcxFilterGreaterOperator : public platform::Derive<TcxFilterGreaterOperator, TcxFilterOperator> {
public:
    using Derive::Derive;
    bool Matches(const platform::Variant& recordValue, const platform::Variant& conditionValue) override;
    int MatchesView(const TcxFilterValueView& recordValue, bool countsAsNull) override;
    std::string CaptionText() override;
    std::string SymbolText() override { return ">"; }
};

class TcxFilterGreaterEqualOperator : public platform::Derive<TcxFilterGreaterEqualOperator, TcxFilterOperator> {
public:
    using Derive::Derive;
    bool Matches(const platform::Variant& recordValue, const platform::Variant& conditionValue) override;
    int MatchesView(const TcxFilterValueView& recordValue, bool countsAsNull) override;
    std::string CaptionText() override;
    std::string SymbolText() override { return ">="; }
};

class TcxFilterLikeOperator : public platform::Derive<TcxFilterLikeOperator, TcxFilterOperator> {
public:
    using Derive::Derive;
    // With fcoShowOperatorDescription, the caption without its leading and
    // trailing wildcard.
    void AdjustCaptionValue(std::string& text) override;
    bool Matches(const platform::Variant& recordValue, const platform::Variant& conditionValue) override;
    int MatchesView(const TcxFilterValueView& recordValue, bool countsAsNull) override;
    // "begins with", "ends with", "contains" or "like", by the wildcards
    // around the condition's value.
    std::string CaptionText() override;
    std::string SymbolText() override { return "LIKE"; }

protected:
    // 0..3 as cxStripLikeWildcards gives it for the condition's value.
    int WildcardPlaces();
    // Whether a record's text in place matches: 1, 0, or -1 when the
    // variant form has to tell.
    int MatchesText(const TcxFilterValueView& recordValue);

private:
    // The text of the condition's normalized value and its folded form,
    // made on first use (the operator is made anew whenever that value
    // changes).
    std::string pattern_;
    bool hasPattern_ = false;
    TcxFoldedPattern folded_;
    bool hasFolded_ = false;
};

class TcxFilterNotLikeOperator : public platform::Derive<TcxFilterNotLikeOperator, TcxFilterLikeOperator> {
public:
    using Derive::Derive;
    std::string ExpandedText(const platform::Variant& conditionValue) override;
    bool Matches(const platform::Variant& recordValue, const platform::Variant& conditionValue) override;
    int MatchesView(const TcxFilterValueView& recordValue, bool countsAsNull) override;
    std::string CaptionText() override;
    std::string SymbolText() override { return "NOT LIKE"; }
    bool UsesExpandedText() override;
};

class TcxFilterBetweenOperator : public platform::Derive<TcxFilterBetweenOperator, TcxFilterOperator> {
public:
    using Derive::Derive;
    std::string ExpandedText(const platform::Variant& conditionValue) override;
    // "first and second" from the caption's parts split at semicolons.
    void AdjustCaptionValue(std::string& text) override;
    bool CompositeValueText(const platform::Variant& value, std::string& text) override;
    bool Matches(const platform::Variant& recordValue, const platform::Variant& conditionValue) override;
    int MatchesView(const TcxFilterValueView& recordValue, bool countsAsNull) override;
    std::string CaptionText() override;
    std::string SymbolText() override { return "BETWEEN"; }
    bool PrefersCaption() override { return true; }
    bool UsesExpandedText() override;
};

class TcxFilterNotBetweenOperator : public platform::Derive<TcxFilterNotBetweenOperator, TcxFilterBetweenOperator> {
public:
    using Derive::Derive;
    std::string ExpandedText(const platform::Variant& conditionValue) override;
    bool Matches(const platform::Variant& recordValue, const platform::Variant& conditionValue) override;
    int MatchesView(const TcxFilterValueView& recordValue, bool countsAsNull) override;
    std::string CaptionText() override;
    std::string SymbolText() override { return "NOT BETWEEN"; }
};

class TcxFilterInListOperator : public platform::Derive<TcxFilterInListOperator, TcxFilterOperator> {
public:
    using Derive::Derive;
    std::string ExpandedText(const platform::Variant& conditionValue) override;
    // "(a, b, c)" from the caption's parts split at semicolons.
    void AdjustCaptionValue(std::string& text) override;
    bool CompositeValueText(const platform::Variant& value, std::string& text) override;
    bool Matches(const platform::Variant& recordValue, const platform::Variant& conditionValue) override;
    int MatchesView(const TcxFilterValueView& recordValue, bool countsAsNull) override;
    std::string CaptionText() override;
    std::string SymbolText() override { return "IN"; }
    bool PrefersCaption() override { return true; }
    bool UsesExpandedText() override;

protected:
    // Whether a whole number is in the list: 1, 0, or -1 when the list is
    // not made of whole numbers.
    int ListHolds(std::int64_t value);

private:
    // The condition's normalized list as integers, made on first use when
    // every element is an integer (the operator is made anew whenever that
    // value changes).
    std::vector<std::int64_t> integers_;
    bool listPrepared_ = false;
    bool listIsIntegers_ = false;
};

class TcxFilterNotInListOperator : public platform::Derive<TcxFilterNotInListOperator, TcxFilterInListOperator> {
public:
    using Derive::Derive;
    std::string ExpandedText(const platform::Variant& conditionValue) override;
    bool Matches(const platform::Variant& recordValue, const platform::Variant& conditionValue) override;
    int MatchesView(const TcxFilterValueView& recordValue, bool countsAsNull) override;
    std::string CaptionText() override;
    std::string SymbolText() override { return "NOT IN"; }
};

// The class of an operator code; a null reference above 33.
platform::ClassRef<TcxFilterOperator> cxFilterOperatorClassOfCode(TcxFilterOperatorCode code);

}  // namespace data
