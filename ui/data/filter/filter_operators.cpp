// The comparison, LIKE, between and in-list operators, and the table of
// operator classes by code.
#include "ui/data/filter/filter_operators.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <vector>

#include "ui/data/filter/date_operators.h"
#include "ui/data/filter/filter_criteria.h"
#include "ui/data/filter/filter_texts.h"
#include "ui/data/filter/like_match.h"
#include "ui/data/values/data_utils.h"
#include "ui/data/values/variants.h"

namespace data {

using platform::Variant;

namespace {

std::string Quoted(const std::string& text) {
    std::string result = "'";
    for (char c : text) {
        result += c;
        if (c == '\'') result += '\'';
    }
    return result + "'";
}

// The parts of a caption between semicolons, trimmed.
std::vector<std::string> CaptionParts(const std::string& text) {
    std::vector<std::string> parts;
    int position = 1;
    while (position <= static_cast<int>(text.size())) parts.push_back(cxExtractListToken(text, position));
    return parts;
}

int ElementCount(const Variant& value) {
    return value.IsArray() ? value.ArrayHighBound() - value.ArrayLowBound() + 1 : 0;
}

// "NOT (" text ")".
std::string Negated(const std::string& text) { return "NOT (" + text + ")"; }

bool ShowsDescription(TcxFilterOperator* op) { return (op->Criteria()->Options() & fcoShowOperatorDescription) != 0; }

bool IntegerKind(platform::TVarType type) {
    switch (type) {
    case platform::varSmallint: case platform::varInteger: case platform::varShortInt: case platform::varByte:
    case platform::varWord: case platform::varLongWord: case platform::varInt64: return true;
    default: return false;
    }
}

// cxVarCompare, with integers of any width compared directly: they order by
// value there too, and they are the values filtered most.
int Compare(const Variant& a, const Variant& b) {
    if (IntegerKind(a.VarType()) && IntegerKind(b.VarType())) {
        const std::int64_t x = a.ToInt64(), y = b.ToInt64();
        return (x > y) - (x < y);
    }
    return cxVarCompare(a, b);
}

// The sign of a whole number in place against the condition's value: -1, 0
// or 1, or 2 when that value is not a whole number (the variant form then
// decides).
int CompareView(const TcxFilterValueView& value, const Variant& conditionValue) {
    if (value.kind != TcxFilterValueView::Kind::Integer || !IntegerKind(conditionValue.VarType())) return 2;
    const std::int64_t y = conditionValue.ToInt64();
    return (value.integer > y) - (value.integer < y);
}

// A Boolean answer, or -1 unchanged.
int Negate(int answer) { return answer < 0 ? answer : 1 - answer; }

}  // namespace

// The operator base.

TcxFilterCriteria* TcxFilterOperator::Criteria() const {
    if (!criteria_) criteria_ = condition_->OwnerCriteria();
    return criteria_;
}

std::string TcxFilterOperator::ExpandedText(const Variant& conditionValue) { return ValueText(conditionValue); }

int TcxFilterOperator::MatchesView(const TcxFilterValueView& recordValue, bool countsAsNull) {
    (void)recordValue;
    (void)countsAsNull;
    return -1;
}

std::string TcxFilterOperator::ValueText(const Variant& value) {
    std::string text;
    if (CompositeValueText(value, text)) return text;
    TcxFilterCriteria* criteria = Criteria();
    if (value.IsStr())
        text = Quoted(platform::VarToStr(value));
    else if (cxVarIsDateType(value))
        text = "'" + criteria->DateValueText(value) + "'";
    else if (value.VarType() == platform::varBoolean)
        text = criteria->BooleanValueText(value);
    else if (value.IsNull())
        text = "NULL";
    else
        text = platform::VarToStr(value);
    criteria->AdjustValueText(condition_, value, text);
    return text;
}

bool TcxFilterOperator::CompositeValueText(const Variant& value, std::string& text) {
    (void)value;
    (void)text;
    return false;
}

std::string TcxFilterOperator::ElementText(const Variant& value, int index) {
    if (index >= ElementCount(value)) return {};
    return ValueText(value.Element(value.ArrayLowBound() + index));
}

// Equal and not equal.

bool TcxFilterEqualOperator::UsesExpandedText() { return Condition()->ConditionValue().IsArray(); }

std::string TcxFilterEqualOperator::ExpandedText(const Variant& conditionValue) {
    const std::string fields = Condition()->FieldName();
    int position = 1;
    std::string text;
    for (int i = 0; i < ElementCount(conditionValue); ++i) {
        if (i > 0) text += " AND ";
        text += "(" + cxExtractListToken(fields, position) + " = " + ElementText(conditionValue, i) + ")";
    }
    return text;
}

bool TcxFilterEqualOperator::Matches(const Variant& recordValue, const Variant& conditionValue) {
    return Compare(recordValue, conditionValue) == 0;
}

int TcxFilterEqualOperator::EqualsView(const TcxFilterValueView& recordValue) {
    const Variant& conditionValue = Condition()->NormalizedValue();
    if (recordValue.kind != TcxFilterValueView::Kind::Text) {
        const int sign = CompareView(recordValue, conditionValue);
        return sign == 2 ? -1 : sign == 0;
    }
    // Texts compare equal only when their bytes are.
    const std::string* text = conditionValue.StringData();
    if (!text) return -1;
    if (!(Criteria()->Options() & fcoCaseInsensitive)) return recordValue.text == *text;
    if (!hasFolded_) {
        folded_ = TcxFoldedPattern(*text, false, '\0', '\0');
        hasFolded_ = true;
    }
    return folded_.Matches(recordValue.text);
}

int TcxFilterEqualOperator::MatchesView(const TcxFilterValueView& recordValue, bool) {
    return EqualsView(recordValue);
}

std::string TcxFilterEqualOperator::CaptionText() { return cxGetResourceString(cxSFilterOperatorEqual); }

std::string TcxFilterNotEqualOperator::ExpandedText(const Variant& conditionValue) {
    return Negated(TcxFilterEqualOperator::ExpandedText(conditionValue));
}

bool TcxFilterNotEqualOperator::Matches(const Variant& recordValue, const Variant& conditionValue) {
    return Compare(recordValue, conditionValue) != 0;
}

int TcxFilterNotEqualOperator::MatchesView(const TcxFilterValueView& recordValue, bool) {
    return Negate(EqualsView(recordValue));
}

std::string TcxFilterNotEqualOperator::CaptionText() { return cxGetResourceString(cxSFilterOperatorNotEqual); }

// Null and not null.

void TcxFilterNullOperator::AdjustCaptionValue(std::string& text) {
    if (ShowsDescription(this)) text.clear();
}

bool TcxFilterNullOperator::Matches(const Variant& recordValue, const Variant& conditionValue) {
    (void)conditionValue;
    return Criteria()->CountsAsNull(recordValue);
}

int TcxFilterNullOperator::MatchesView(const TcxFilterValueView&, bool countsAsNull) { return countsAsNull; }

std::string TcxFilterNullOperator::CaptionText() { return cxGetResourceString(cxSFilterOperatorIsNull); }

bool TcxFilterNotNullOperator::Matches(const Variant& recordValue, const Variant& conditionValue) {
    return !TcxFilterNullOperator::Matches(recordValue, conditionValue);
}

int TcxFilterNotNullOperator::MatchesView(const TcxFilterValueView&, bool countsAsNull) { return !countsAsNull; }

std::string TcxFilterNotNullOperator::CaptionText() { return cxGetResourceString(cxSFilterOperatorIsNotNull); }

// Ordering.

bool TcxFilterLessOperator::Matches(const Variant& recordValue, const Variant& conditionValue) {
    return Compare(recordValue, conditionValue) < 0;
}

int TcxFilterLessOperator::MatchesView(const TcxFilterValueView& recordValue, bool) {
    const int sign = CompareView(recordValue, Condition()->NormalizedValue());
    return sign == 2 ? -1 : sign < 0;
}

std::string TcxFilterLessOperator::CaptionText() { return cxGetResourceString(cxSFilterOperatorLess); }

bool TcxFilterLessEqualOperator::Matches(const Variant& recordValue, const Variant& conditionValue) {
    return Compare(recordValue, conditionValue) <= 0;
}

int TcxFilterLessEqualOperator::MatchesView(const TcxFilterValueView& recordValue, bool) {
    const int sign = CompareView(recordValue, Condition()->NormalizedValue());
    return sign == 2 ? -1 : sign <= 0;
}

std::string TcxFilterLessEqualOperator::CaptionText() { return cxGetResourceString(cxSFilterOperatorLessEqual); }

bool TcxFilterGreaterOperator::Matches(const Variant& recordValue, const Variant& conditionValue) {
    return Compare(recordValue, conditionValue) > 0;
}

int TcxFilterGreaterOperator::MatchesView(const TcxFilterValueView& recordValue, bool) {
    const int sign = CompareView(recordValue, Condition()->NormalizedValue());
    return sign == 2 ? -1 : sign > 0;
}

std::string TcxFilterGreaterOperator::CaptionText() { return cxGetResourceString(cxSFilterOperatorGreater); }

bool TcxFilterGreaterEqualOperator::Matches(const Variant& recordValue, const Variant& conditionValue) {
    return Compare(recordValue, conditionValue) >= 0;
}

int TcxFilterGreaterEqualOperator::MatchesView(const TcxFilterValueView& recordValue, bool) {
    const int sign = CompareView(recordValue, Condition()->NormalizedValue());
    return sign == 2 ? -1 : sign >= 0;
}

std::string TcxFilterGreaterEqualOperator::CaptionText() {
    return cxGetResourceString(cxSFilterOperatorGreaterEqual);
}

// LIKE and NOT LIKE.

void TcxFilterLikeOperator::AdjustCaptionValue(std::string& text) {
    if (ShowsDescription(this)) cxStripLikeWildcards(text, Criteria()->PercentWildcard());
}

bool TcxFilterLikeOperator::Matches(const Variant& recordValue, const Variant& conditionValue) {
    const TcxFilterCriteria* criteria = Criteria();
    // Most record values are narrow strings: read them where they lie.
    const std::string* narrow = recordValue.StringData();
    const std::string converted = narrow ? std::string() : platform::VarToStr(recordValue);
    const std::string& text = narrow ? *narrow : converted;
    if (&conditionValue != &Condition()->NormalizedValue())
        return cxMatchLikePattern(text, platform::VarToStr(conditionValue), criteria->PercentWildcard(),
                                  criteria->UnderscoreWildcard());
    if (!hasPattern_) {
        pattern_ = platform::VarToStr(conditionValue);
        hasPattern_ = true;
    }
    return cxMatchLikePattern(text, pattern_, criteria->PercentWildcard(), criteria->UnderscoreWildcard());
}

int TcxFilterLikeOperator::MatchesText(const TcxFilterValueView& recordValue) {
    if (recordValue.kind != TcxFilterValueView::Kind::Text) return -1;
    const TcxFilterCriteria* criteria = Criteria();
    if (!hasPattern_) {
        pattern_ = platform::VarToStr(Condition()->NormalizedValue());
        hasPattern_ = true;
    }
    if (!(criteria->Options() & fcoCaseInsensitive))
        return cxMatchLikeBuffer(recordValue.text.data(), static_cast<int>(recordValue.text.size()), pattern_.data(),
                                 static_cast<int>(pattern_.size()), criteria->PercentWildcard(),
                                 criteria->UnderscoreWildcard(), '\0');
    if (!hasFolded_) {
        folded_ = TcxFoldedPattern(pattern_, true, criteria->PercentWildcard(), criteria->UnderscoreWildcard());
        hasFolded_ = true;
    }
    return folded_.Matches(recordValue.text);
}

int TcxFilterLikeOperator::MatchesView(const TcxFilterValueView& recordValue, bool) {
    return MatchesText(recordValue);
}

int TcxFilterLikeOperator::WildcardPlaces() {
    const Variant& value = Condition()->ConditionValue();
    if (value.IsArray()) return 0;
    std::string text = platform::VarToStr(value);
    return cxStripLikeWildcards(text, Criteria()->PercentWildcard());
}

std::string TcxFilterLikeOperator::CaptionText() {
    switch (WildcardPlaces()) {
    case 1: return cxGetResourceString(cxSFilterOperatorBeginsWith);
    case 2: return cxGetResourceString(cxSFilterOperatorEndsWith);
    case 3: return cxGetResourceString(cxSFilterOperatorContains);
    default: return cxGetResourceString(cxSFilterOperatorLike);
    }
}

bool TcxFilterNotLikeOperator::UsesExpandedText() { return Criteria()->ExpandNotLike(); }

std::string TcxFilterNotLikeOperator::ExpandedText(const Variant& conditionValue) {
    return " NOT (" + Condition()->FieldName() + " LIKE " + ValueText(conditionValue) + ")";
}

bool TcxFilterNotLikeOperator::Matches(const Variant& recordValue, const Variant& conditionValue) {
    return !TcxFilterLikeOperator::Matches(recordValue, conditionValue);
}

int TcxFilterNotLikeOperator::MatchesView(const TcxFilterValueView& recordValue, bool) {
    return Negate(MatchesText(recordValue));
}

std::string TcxFilterNotLikeOperator::CaptionText() {
    switch (WildcardPlaces()) {
    case 1: return cxGetResourceString(cxSFilterOperatorDoesNotBeginWith);
    case 2: return cxGetResourceString(cxSFilterOperatorDoesNotEndWith);
    case 3: return cxGetResourceString(cxSFilterOperatorDoesNotContain);
    default: return cxGetResourceString(cxSFilterOperatorNotLike);
    }
}

// Between and not between.

bool TcxFilterBetweenOperator::UsesExpandedText() { return Criteria()->ExpandBetween(); }

std::string TcxFilterBetweenOperator::ExpandedText(const Variant& conditionValue) {
    const std::string field = Condition()->FieldName();
    return "(" + field + " >= " + ElementText(conditionValue, 0) + ") AND (" + field +
           " <= " + ElementText(conditionValue, 1) + ")";
}

void TcxFilterBetweenOperator::AdjustCaptionValue(std::string& text) {
    int position = 1;
    const std::string first = cxExtractListToken(text, position);
    const std::string second = cxExtractListToken(text, position);
    text = first + " " + cxGetResourceString(cxSFilterAndCaption) + " " + second;
}

bool TcxFilterBetweenOperator::CompositeValueText(const Variant& value, std::string& text) {
    if (!value.IsArray()) return false;
    text = ElementText(value, 0) + " AND " + ElementText(value, 1);
    return true;
}

bool TcxFilterBetweenOperator::Matches(const Variant& recordValue, const Variant& conditionValue) {
    const int low = conditionValue.ArrayLowBound();
    return Compare(conditionValue.Element(low), recordValue) <= 0 &&
           Compare(recordValue, conditionValue.Element(low + 1)) <= 0;
}

int TcxFilterBetweenOperator::MatchesView(const TcxFilterValueView& recordValue, bool) {
    const Variant& range = Condition()->NormalizedValue();
    if (!range.IsArray() || ElementCount(range) < 2) return -1;
    const int low = range.ArrayLowBound();
    const int fromLow = CompareView(recordValue, range.Element(low));
    const int toHigh = CompareView(recordValue, range.Element(low + 1));
    if (fromLow == 2 || toHigh == 2) return -1;
    return fromLow >= 0 && toHigh <= 0;
}

std::string TcxFilterBetweenOperator::CaptionText() { return cxGetResourceString(cxSFilterOperatorBetween); }

std::string TcxFilterNotBetweenOperator::ExpandedText(const Variant& conditionValue) {
    return Negated(TcxFilterBetweenOperator::ExpandedText(conditionValue));
}

bool TcxFilterNotBetweenOperator::Matches(const Variant& recordValue, const Variant& conditionValue) {
    return !TcxFilterBetweenOperator::Matches(recordValue, conditionValue);
}

int TcxFilterNotBetweenOperator::MatchesView(const TcxFilterValueView& recordValue, bool countsAsNull) {
    return Negate(TcxFilterBetweenOperator::MatchesView(recordValue, countsAsNull));
}

std::string TcxFilterNotBetweenOperator::CaptionText() { return cxGetResourceString(cxSFilterOperatorNotBetween); }

// In list and not in list.

bool TcxFilterInListOperator::UsesExpandedText() { return Criteria()->ExpandInList(); }

std::string TcxFilterInListOperator::ExpandedText(const Variant& conditionValue) {
    const std::string field = Condition()->FieldName();
    std::string text;
    for (int i = 0; i < ElementCount(conditionValue); ++i) {
        if (i > 0) text += " OR ";
        text += "(" + field + " = " + ElementText(conditionValue, i) + ")";
    }
    return text;
}

void TcxFilterInListOperator::AdjustCaptionValue(std::string& text) {
    const std::vector<std::string> parts = CaptionParts(text);
    text = "(";
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) text += ", ";
        text += parts[i];
    }
    text += ")";
}

bool TcxFilterInListOperator::CompositeValueText(const Variant& value, std::string& text) {
    if (!value.IsArray()) return false;
    text = "(";
    for (int i = 0; i < ElementCount(value); ++i) {
        if (i > 0) text += ", ";
        text += ElementText(value, i);
    }
    text += ")";
    return true;
}

int TcxFilterInListOperator::ListHolds(std::int64_t value) {
    if (!listPrepared_) {
        const Variant& list = Condition()->NormalizedValue();
        listIsIntegers_ = list.IsArray();
        for (int i = list.ArrayLowBound(), high = list.ArrayHighBound(); listIsIntegers_ && i <= high; ++i) {
            const Variant& element = list.Element(i);
            listIsIntegers_ = IntegerKind(element.VarType());
            if (listIsIntegers_) integers_.push_back(element.ToInt64());
        }
        listPrepared_ = true;
    }
    if (!listIsIntegers_) return -1;
    return std::find(integers_.begin(), integers_.end(), value) != integers_.end();
}

int TcxFilterInListOperator::MatchesView(const TcxFilterValueView& recordValue, bool) {
    return recordValue.kind == TcxFilterValueView::Kind::Integer ? ListHolds(recordValue.integer) : -1;
}

bool TcxFilterInListOperator::Matches(const Variant& recordValue, const Variant& conditionValue) {
    if (&conditionValue == &Condition()->NormalizedValue() && IntegerKind(recordValue.VarType())) {
        const int held = ListHolds(recordValue.ToInt64());
        if (held >= 0) return held != 0;
    }
    for (int i = conditionValue.ArrayLowBound(), high = conditionValue.ArrayHighBound(); i <= high; ++i)
        if (conditionValue.Element(i) == recordValue) return true;
    return false;
}

std::string TcxFilterInListOperator::CaptionText() { return cxGetResourceString(cxSFilterOperatorInList); }

std::string TcxFilterNotInListOperator::ExpandedText(const Variant& conditionValue) {
    return Negated(TcxFilterInListOperator::ExpandedText(conditionValue));
}

bool TcxFilterNotInListOperator::Matches(const Variant& recordValue, const Variant& conditionValue) {
    return !TcxFilterInListOperator::Matches(recordValue, conditionValue);
}

int TcxFilterNotInListOperator::MatchesView(const TcxFilterValueView& recordValue, bool countsAsNull) {
    return Negate(TcxFilterInListOperator::MatchesView(recordValue, countsAsNull));
}

std::string TcxFilterNotInListOperator::CaptionText() { return cxGetResourceString(cxSFilterOperatorNotInList); }

// Classes by code.

platform::ClassRef<TcxFilterOperator> cxFilterOperatorClassOfCode(TcxFilterOperatorCode code) {
    using platform::ClassOf;
    static const platform::ClassRef<TcxFilterOperator> classes[] = {
        ClassOf<TcxFilterEqualOperator>(),        ClassOf<TcxFilterNotEqualOperator>(),
        ClassOf<TcxFilterLessOperator>(),         ClassOf<TcxFilterLessEqualOperator>(),
        ClassOf<TcxFilterGreaterOperator>(),      ClassOf<TcxFilterGreaterEqualOperator>(),
        ClassOf<TcxFilterLikeOperator>(),         ClassOf<TcxFilterNotLikeOperator>(),
        ClassOf<TcxFilterBetweenOperator>(),      ClassOf<TcxFilterNotBetweenOperator>(),
        ClassOf<TcxFilterInListOperator>(),       ClassOf<TcxFilterNotInListOperator>(),
        ClassOf<TcxFilterYesterdayOperator>(),    ClassOf<TcxFilterTodayOperator>(),
        ClassOf<TcxFilterTomorrowOperator>(),     ClassOf<TcxFilterLast7DaysOperator>(),
        ClassOf<TcxFilterLastWeekOperator>(),     ClassOf<TcxFilterLast14DaysOperator>(),
        ClassOf<TcxFilterLastTwoWeeksOperator>(), ClassOf<TcxFilterLast30DaysOperator>(),
        ClassOf<TcxFilterLastMonthOperator>(),    ClassOf<TcxFilterLastYearOperator>(),
        ClassOf<TcxFilterInPastOperator>(),       ClassOf<TcxFilterThisWeekOperator>(),
        ClassOf<TcxFilterThisMonthOperator>(),    ClassOf<TcxFilterThisYearOperator>(),
        ClassOf<TcxFilterNext7DaysOperator>(),    ClassOf<TcxFilterNextWeekOperator>(),
        ClassOf<TcxFilterNext14DaysOperator>(),   ClassOf<TcxFilterNextTwoWeeksOperator>(),
        ClassOf<TcxFilterNext30DaysOperator>(),   ClassOf<TcxFilterNextMonthOperator>(),
        ClassOf<TcxFilterNextYearOperator>(),     ClassOf<TcxFilterInFutureOperator>(),
    };
    static_assert(std::size(classes) == cxLastFilterOperatorCode + 1);
    if (code > cxLastFilterOperatorCode) return {};
    return classes[code];
}

}  // namespace data
