// The operators of filter conditions: each decides whether a record value
// matches the condition's value and writes its part of the filter text and
// of the caption. The date operators are in date_operators.h.
#pragma once

#include <memory>
#include <string>

#include "platform/rtl/object.h"
#include "platform/rtl/variant.h"
#include "ui/data/filter/filter_operator_codes.h"

namespace data {

class TcxFilterCriteria;
class TcxFilterCriteriaItem;
class TcxFilterViewTest;
struct TcxFilterValueView;

class TcxFilterOperator : public platform::Derive<TcxFilterOperator, platform::TObject> {
public:
    using CreateArg = TcxFilterCriteriaItem*;
    explicit TcxFilterOperator(TcxFilterCriteriaItem* condition);
    ~TcxFilterOperator() override;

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
    int MatchesView(const TcxFilterValueView& recordValue, bool countsAsNull);
    // The test MatchesView runs, made on first use (the operator is made
    // anew whenever the condition's value, the criteria's options or their
    // wildcards change).
    const TcxFilterViewTest& ViewTest();
    virtual std::string CaptionText() { return SymbolText(); }
    virtual std::string SymbolText() = 0;
    virtual bool PrefersCaption() { return false; }
    virtual bool UsesExpandedText() { return false; }
    virtual bool TestsForNull() { return false; }

protected:
    // The value text of one element of a composite value.
    std::string ElementText(const platform::Variant& value, int index);
    // Fills in the test of values read in place; none by default.
    virtual void PrepareViewTest(TcxFilterViewTest& test);

private:
    TcxFilterCriteriaItem* condition_;
    mutable TcxFilterCriteria* criteria_ = nullptr;
    std::unique_ptr<TcxFilterViewTest> viewTest_;
};

class TcxFilterEqualOperator : public platform::Derive<TcxFilterEqualOperator, TcxFilterOperator> {
public:
    using Derive::Derive;
    // An array value (a key of several fields) is written part by part.
    std::string ExpandedText(const platform::Variant& conditionValue) override;
    bool Matches(const platform::Variant& recordValue, const platform::Variant& conditionValue) override;
    std::string CaptionText() override;
    std::string SymbolText() override { return "="; }
    bool UsesExpandedText() override;

protected:
    void PrepareViewTest(TcxFilterViewTest& test) override;
};

class TcxFilterNotEqualOperator : public platform::Derive<TcxFilterNotEqualOperator, TcxFilterEqualOperator> {
public:
    using Derive::Derive;
    std::string ExpandedText(const platform::Variant& conditionValue) override;
    bool Matches(const platform::Variant& recordValue, const platform::Variant& conditionValue) override;
    std::string CaptionText() override;
    std::string SymbolText() override { return "<>"; }

protected:
    void PrepareViewTest(TcxFilterViewTest& test) override;
};

class TcxFilterNullOperator : public platform::Derive<TcxFilterNullOperator, TcxFilterEqualOperator> {
public:
    using Derive::Derive;
    void AdjustCaptionValue(std::string& text) override;
    bool Matches(const platform::Variant& recordValue, const platform::Variant& conditionValue) override;
    std::string CaptionText() override;
    bool TestsForNull() override { return true; }

protected:
    void PrepareViewTest(TcxFilterViewTest& test) override;
};

class TcxFilterNotNullOperator : public platform::Derive<TcxFilterNotNullOperator, TcxFilterNullOperator> {
public:
    using Derive::Derive;
    bool Matches(const platform::Variant& recordValue, const platform::Variant& conditionValue) override;
    std::string CaptionText() override;
    std::string SymbolText() override { return "<>"; }

protected:
    void PrepareViewTest(TcxFilterViewTest& test) override;
};

class TcxFilterLessOperator : public platform::Derive<TcxFilterLessOperator, TcxFilterOperator> {
public:
    using Derive::Derive;
    bool Matches(const platform::Variant& recordValue, const platform::Variant& conditionValue) override;
    std::string CaptionText() override;
    std::string SymbolText() override { return "<"; }

protected:
    void PrepareViewTest(TcxFilterViewTest& test) override;
};

class TcxFilterLessEqualOperator : public platform::Derive<TcxFilterLessEqualOperator, TcxFilterOperator> {
public:
    using Derive::Derive;
    bool Matches(const platform::Variant& recordValue, const platform::Variant& conditionValue) override;
    std::string CaptionText() override;
    std::string SymbolText() override { return "<="; }

protected:
    void PrepareViewTest(TcxFilterViewTest& test) override;
};

class TcxFilterGreaterOperator : public platform::Derive<TcxFilterGreaterOperator, TcxFilterOperator> {
public:
    using Derive::Derive;
    bool Matches(const platform::Variant& recordValue, const platform::Variant& conditionValue) override;
    std::string CaptionText() override;
    std::string SymbolText() override { return ">"; }

protected:
    void PrepareViewTest(TcxFilterViewTest& test) override;
};

class TcxFilterGreaterEqualOperator : public platform::Derive<TcxFilterGreaterEqualOperator, TcxFilterOperator> {
public:
    using Derive::Derive;
    bool Matches(const platform::Variant& recordValue, const platform::Variant& conditionValue) override;
    std::string CaptionText() override;
    std::string SymbolText() override { return ">="; }

protected:
    void PrepareViewTest(TcxFilterViewTest& test) override;
};

class TcxFilterLikeOperator : public platform::Derive<TcxFilterLikeOperator, TcxFilterOperator> {
public:
    using Derive::Derive;
    // With fcoShowOperatorDescription, the caption without its leading and
    // trailing wildcard.
    void AdjustCaptionValue(std::string& text) override;
    bool Matches(const platform::Variant& recordValue, const platform::Variant& conditionValue) override;
    // "begins with", "ends with", "contains" or "like", by the wildcards
    // around the condition's value.
    std::string CaptionText() override;
    std::string SymbolText() override { return "LIKE"; }

protected:
    // 0..3 as cxStripLikeWildcards gives it for the condition's value.
    int WildcardPlaces();
    void PrepareViewTest(TcxFilterViewTest& test) override;
};

class TcxFilterNotLikeOperator : public platform::Derive<TcxFilterNotLikeOperator, TcxFilterLikeOperator> {
public:
    using Derive::Derive;
    std::string ExpandedText(const platform::Variant& conditionValue) override;
    bool Matches(const platform::Variant& recordValue, const platform::Variant& conditionValue) override;
    std::string CaptionText() override;
    std::string SymbolText() override { return "NOT LIKE"; }
    bool UsesExpandedText() override;

protected:
    void PrepareViewTest(TcxFilterViewTest& test) override;
};

class TcxFilterBetweenOperator : public platform::Derive<TcxFilterBetweenOperator, TcxFilterOperator> {
public:
    using Derive::Derive;
    std::string ExpandedText(const platform::Variant& conditionValue) override;
    // "first and second" from the caption's parts split at semicolons.
    void AdjustCaptionValue(std::string& text) override;
    bool CompositeValueText(const platform::Variant& value, std::string& text) override;
    bool Matches(const platform::Variant& recordValue, const platform::Variant& conditionValue) override;
    std::string CaptionText() override;
    std::string SymbolText() override { return "BETWEEN"; }
    bool PrefersCaption() override { return true; }
    bool UsesExpandedText() override;

protected:
    void PrepareViewTest(TcxFilterViewTest& test) override;
};

class TcxFilterNotBetweenOperator : public platform::Derive<TcxFilterNotBetweenOperator, TcxFilterBetweenOperator> {
public:
    using Derive::Derive;
    std::string ExpandedText(const platform::Variant& conditionValue) override;
    bool Matches(const platform::Variant& recordValue, const platform::Variant& conditionValue) override;
    std::string CaptionText() override;
    std::string SymbolText() override { return "NOT BETWEEN"; }

protected:
    void PrepareViewTest(TcxFilterViewTest& test) override;
};

class TcxFilterInListOperator : public platform::Derive<TcxFilterInListOperator, TcxFilterOperator> {
public:
    using Derive::Derive;
    std::string ExpandedText(const platform::Variant& conditionValue) override;
    // "(a, b, c)" from the caption's parts split at semicolons.
    void AdjustCaptionValue(std::string& text) override;
    bool CompositeValueText(const platform::Variant& value, std::string& text) override;
    bool Matches(const platform::Variant& recordValue, const platform::Variant& conditionValue) override;
    std::string CaptionText() override;
    std::string SymbolText() override { return "IN"; }
    bool PrefersCaption() override { return true; }
    bool UsesExpandedText() override;

protected:
    void PrepareViewTest(TcxFilterViewTest& test) override;
};

class TcxFilterNotInListOperator : public platform::Derive<TcxFilterNotInListOperator, TcxFilterInListOperator> {
public:
    using Derive::Derive;
    std::string ExpandedText(const platform::Variant& conditionValue) override;
    bool Matches(const platform::Variant& recordValue, const platform::Variant& conditionValue) override;
    std::string CaptionText() override;
    std::string SymbolText() override { return "NOT IN"; }

protected:
    void PrepareViewTest(TcxFilterViewTest& test) override;
};

// The class of an operator code; a null reference above 33.
platform::ClassRef<TcxFilterOperator> cxFilterOperatorClassOfCode(TcxFilterOperatorCode code);

}  // namespace data
