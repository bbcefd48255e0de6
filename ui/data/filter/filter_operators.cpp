// The comparison, LIKE, between and in-list operators, and the table of
// operator classes by code.
#include "ui/data/filter/filter_operators.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <memory>
#include <vector>

#include "platform/rtl/exceptions.h"
#include "ui/data/filter/date_operators.h"
#include "ui/data/filter/filter_criteria.h"
#include "ui/data/filter/filter_plan.h"
#include "ui/data/filter/filter_texts.h"
#include "ui/data/filter/like_match.h"
#include "ui/data/values/data_utils.h"
#include "ui/data/values/variants.h"

namespace data {

using platform::Variant;

namespace {

// Decides whether record values meet a filter condition, and writes that condition as filter text
// and as a caption. Matching has two routes: Matches works on variants, while MatchesView runs a
// test that PrepareViewTest fills once from the condition's normalized value; a test left without
// a kind hands the question back to Matches. Text goes from ExpandedText through ElementText to
// ValueText, which first offers the value to CompositeValueText. The negative operators mostly
// derive from their positive ones, wrapping the text in NOT, inverting the match and setting
// Negated on the same test. The table at the end turns a stored code into its operator class.
std::string QuotedValueText(const std::string& text) {
    std::string result = "'";
    for (char c : text) {
        result += c;
        // A quote inside the text is doubled so that it does not end the literal: O'Neil becomes
        // 'O''Neil'.
        if (c == '\'') result += '\'';
    }
    return result + "'";
}

// The parts of a caption between semicolons, trimmed.
std::vector<std::string> CaptionParts(const std::string& text) {
    std::vector<std::string> parts;
    // The position counts from 1 and is moved on by cxExtractListToken, so the loop ends once it
    // passes the last character. An empty text gives no parts.
    int position = 1;
    while (position <= static_cast<int>(text.size())) parts.push_back(cxExtractListToken(text, position));
    return parts;
}

// Both bounds are inclusive, so bounds 0 and 2 mean 3 elements. A value that is no array counts 0,
// which lets the loops over elements skip it.
int ElementCount(const Variant& value) {
    return value.IsArray() ? value.ArrayHighBound() - value.ArrayLowBound() + 1 : 0;
}

// "NOT (" text ")".
std::string Negated(const std::string& text) { return "NOT (" + text + ")"; }

bool ShowsDescription(TcxFilterOperator* op) { return (op->Criteria()->Options() & fcoShowOperatorDescription) != 0; }

// Booleans and dates are not integers here: Compare passes them on to cxVarCompare.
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
        // Gives 1, 0 or -1 without subtracting, which could overflow for values far apart. For 3
        // and 5 it is 0 - 1 = -1.
        return (x > y) - (x < y);
    }
    return cxVarCompare(a, b);
}

// Fractions variants compare by their doubles.
bool FractionKind(platform::TVarType type) {
    return type == platform::varSingle || type == platform::varDouble || type == platform::varDate;
}

// A whole number's double, and whether it is exactly the number.
bool ExactDouble(std::int64_t value, double& number) {
    // Up to 2^53 every whole number has its own double. Beyond it neighbours merge:
    // 9007199254740993 would become 9007199254740992. The number is filled in even when the answer
    // is false, so callers must look at the result before relying on it.
    constexpr std::int64_t exactLimit = std::int64_t{1} << 53;
    number = static_cast<double>(value);
    return value >= -exactLimit && value <= exactLimit;
}

// A number condition value as a test of the sign of a value read in place
// against it (bits of TcxFilterViewTest::Signs).
void PrepareSignTest(TcxFilterViewTest& test, const Variant& conditionValue, unsigned char signs) {
    // An integer is kept twice, as itself in Low and as a double in LowNumber; NumbersExact tells
    // whether the two are the same number.
    if (IntegerKind(conditionValue.VarType())) {
        test.TestKind = TcxFilterViewTest::Kind::IntegerSigns;
        test.Low = conditionValue.ToInt64();
        test.NumbersExact = ExactDouble(test.Low, test.LowNumber);
    } else if (FractionKind(conditionValue.VarType())) {
        test.TestKind = TcxFilterViewTest::Kind::NumberSigns;
        test.LowNumber = conditionValue.ToDouble();
    } else {
        // Strings, Booleans, nulls and other values leave the test without a kind, so such
        // conditions are answered by Matches.
        return;
    }
    test.Signs = signs;
}

// One bit for each outcome of a comparison, so that operators can join them: less or equal is 1 |
// 2 = 3, greater or equal is 4 | 2 = 6.
constexpr unsigned char SignLess = 1, SignEqual = 2, SignGreater = 4;

}  // namespace

// The operator base.

TcxFilterCriteria* TcxFilterOperator::Criteria() const {
    // Looked up on first use and then kept, so a later change of owner would go unnoticed. A null
    // answer is not kept: the next call asks again.
    if (!criteria_) criteria_ = condition_->OwnerCriteria();
    return criteria_;
}

std::string TcxFilterOperator::ExpandedText(const Variant& conditionValue) { return ValueText(conditionValue); }

// Only stores the pointer; the criteria are not asked for until something needs them. The
// condition is not owned and must outlive the operator.
TcxFilterOperator::TcxFilterOperator(TcxFilterCriteriaItem* condition) : condition_(condition) {}

// Defined here because the header only forward declares TcxFilterViewTest, and destroying the
// unique_ptr to it needs the complete type.
TcxFilterOperator::~TcxFilterOperator() = default;

int TcxFilterOperator::MatchesView(const TcxFilterValueView& recordValue, bool countsAsNull) {
    return ViewTest().Run(recordValue, countsAsNull);
}

const TcxFilterViewTest& TcxFilterOperator::ViewTest() {
    if (!viewTest_) {
        // Filled in as a local and stored last: if PrepareViewTest throws, viewTest_ stays empty
        // and the next call starts afresh. PrepareViewTest must not call ViewTest itself, since
        // nothing is stored yet and the calls would recurse.
        auto test = std::make_unique<TcxFilterViewTest>();
        PrepareViewTest(*test);
        viewTest_ = std::move(test);
    }
    return *viewTest_;
}

// An operator that does not override this keeps a test without a kind and is matched through
// variants.
void TcxFilterOperator::PrepareViewTest(TcxFilterViewTest& test) { (void)test; }

std::string TcxFilterOperator::ValueText(const Variant& value) {
    std::string text;
    // Lists and ranges come first because they have a form of their own. Their elements return
    // here one by one through ElementText, so AdjustValueText sees each element but not the joined
    // text.
    if (CompositeValueText(value, text)) return text;
    TcxFilterCriteria* criteria = Criteria();
    // Strings are tested before dates, so a string that happens to look like a date is still
    // written as quoted text.
    if (value.IsStr())
        text = QuotedValueText(platform::VarToStr(value));
    else if (cxVarIsDateType(value))
        text = "'" + criteria->DateValueText(value) + "'";
    else if (value.VarType() == platform::varBoolean)
        text = criteria->BooleanValueText(value);
    else if (value.IsNull())
        text = "NULL";
    else
        text = platform::VarToStr(value);
    // Runs last, on the finished text, for every value that is not composite, NULL included.
    criteria->AdjustValueText(condition_, value, text);
    return text;
}

// No value is composite for the base, so an array falls through to the ordinary branches of
// ValueText unless a derived operator claims it.
bool TcxFilterOperator::CompositeValueText(const Variant& value, std::string& text) {
    (void)value;
    (void)text;
    return false;
}

// The index counts from 0 whatever the array's bounds: with bounds 1 to 3, index 0 reads element
// 1. Past the end, or for a value that is no array, the text is empty.
std::string TcxFilterOperator::ElementText(const Variant& value, int index) {
    if (index >= ElementCount(value)) return {};
    return ValueText(value.Element(value.ArrayLowBound() + index));
}

// Equal and not equal.

bool TcxFilterEqualOperator::UsesExpandedText() { return Condition()->ConditionValue().IsArray(); }

// Pairs the names in the field list with the elements by position: fields Id;Code with the values
// 7 and A give (Id = 7) AND (Code = 'A').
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

// Going through Compare makes integers of different widths equal by value: a byte 5 equals a
// 64-bit 5.
bool TcxFilterEqualOperator::Matches(const Variant& recordValue, const Variant& conditionValue) {
    return Compare(recordValue, conditionValue) == 0;
}

// Texts compare equal only when their bytes are.
void TcxFilterEqualOperator::PrepareViewTest(TcxFilterViewTest& test) {
    const Variant& conditionValue = Condition()->NormalizedValue();
    if (IntegerKind(conditionValue.VarType()) || FractionKind(conditionValue.VarType())) {
        PrepareSignTest(test, conditionValue, SignEqual);
        return;
    }
    const std::string* text = conditionValue.StringData();
    // A value without string data to read leaves the test without a kind.
    if (!text) return;
    // No wildcards are passed to the folded pattern, unlike in the LIKE operator, because here the
    // whole text is to be equal.
    if (Criteria()->Options() & fcoCaseInsensitive) {
        test.TestKind = TcxFilterViewTest::Kind::FoldedText;
        test.Folded = TcxFoldedPattern(*text, false, '\0', '\0');
    } else {
        test.TestKind = TcxFilterViewTest::Kind::TextEqual;
        test.Text = *text;
    }
}

std::string TcxFilterEqualOperator::CaptionText() { return cxGetResourceString(cxSFilterOperatorEqual); }

// The negation has to enclose all the parts, as NOT binds tighter than AND: NOT ((Id = 7) AND
// (Code = 'A')) also accepts a record where only one field differs.
std::string TcxFilterNotEqualOperator::ExpandedText(const Variant& conditionValue) {
    return Negated(TcxFilterEqualOperator::ExpandedText(conditionValue));
}

bool TcxFilterNotEqualOperator::Matches(const Variant& recordValue, const Variant& conditionValue) {
    return Compare(recordValue, conditionValue) != 0;
}

void TcxFilterNotEqualOperator::PrepareViewTest(TcxFilterViewTest& test) {
    TcxFilterEqualOperator::PrepareViewTest(test);
    // Set after the base has chosen the kind; the stored value or text is that of the equal test.
    test.Negated = true;
}

std::string TcxFilterNotEqualOperator::CaptionText() { return cxGetResourceString(cxSFilterOperatorNotEqual); }

// Null and not null.

void TcxFilterNullOperator::AdjustCaptionValue(std::string& text) {
    // The caption "is null" needs no value after it, so the value is dropped when operator
    // descriptions are shown.
    if (ShowsDescription(this)) text.clear();
}

bool TcxFilterNullOperator::Matches(const Variant& recordValue, const Variant& conditionValue) {
    (void)conditionValue;
    // The condition's value plays no part. The criteria decide what counts as null, which matches
    // the countsAsNull flag that MatchesView is given.
    return Criteria()->CountsAsNull(recordValue);
}

// The kind alone is enough: there is no value to keep, since null-ness arrives with each call.
void TcxFilterNullOperator::PrepareViewTest(TcxFilterViewTest& test) { test.TestKind = TcxFilterViewTest::Kind::Null; }

std::string TcxFilterNullOperator::CaptionText() { return cxGetResourceString(cxSFilterOperatorIsNull); }

bool TcxFilterNotNullOperator::Matches(const Variant& recordValue, const Variant& conditionValue) {
    return !TcxFilterNullOperator::Matches(recordValue, conditionValue);
}

void TcxFilterNotNullOperator::PrepareViewTest(TcxFilterViewTest& test) {
    test.TestKind = TcxFilterViewTest::Kind::Null;
    test.Negated = true;
}

std::string TcxFilterNotNullOperator::CaptionText() { return cxGetResourceString(cxSFilterOperatorIsNotNull); }

// Ordering.

bool TcxFilterLessOperator::Matches(const Variant& recordValue, const Variant& conditionValue) {
    return Compare(recordValue, conditionValue) < 0;
}

// Only number conditions get a sign test. Ordering against a string is left to Matches.
void TcxFilterLessOperator::PrepareViewTest(TcxFilterViewTest& test) {
    PrepareSignTest(test, Condition()->NormalizedValue(), SignLess);
}

std::string TcxFilterLessOperator::CaptionText() { return cxGetResourceString(cxSFilterOperatorLess); }

bool TcxFilterLessEqualOperator::Matches(const Variant& recordValue, const Variant& conditionValue) {
    return Compare(recordValue, conditionValue) <= 0;
}

void TcxFilterLessEqualOperator::PrepareViewTest(TcxFilterViewTest& test) {
    // With a condition value of 10, a record value of 10 gives the equal bit 2, which is in 3, and
    // matches; 11 gives the greater bit 4, which is not.
    PrepareSignTest(test, Condition()->NormalizedValue(), SignLess | SignEqual);
}

std::string TcxFilterLessEqualOperator::CaptionText() { return cxGetResourceString(cxSFilterOperatorLessEqual); }

bool TcxFilterGreaterOperator::Matches(const Variant& recordValue, const Variant& conditionValue) {
    return Compare(recordValue, conditionValue) > 0;
}

void TcxFilterGreaterOperator::PrepareViewTest(TcxFilterViewTest& test) {
    PrepareSignTest(test, Condition()->NormalizedValue(), SignGreater);
}

std::string TcxFilterGreaterOperator::CaptionText() { return cxGetResourceString(cxSFilterOperatorGreater); }

bool TcxFilterGreaterEqualOperator::Matches(const Variant& recordValue, const Variant& conditionValue) {
    return Compare(recordValue, conditionValue) >= 0;
}

void TcxFilterGreaterEqualOperator::PrepareViewTest(TcxFilterViewTest& test) {
    PrepareSignTest(test, Condition()->NormalizedValue(), SignGreater | SignEqual);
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
    // Conversion runs only when there is no narrow string to read. The local also keeps the
    // converted text alive for the reference below.
    const std::string converted = narrow ? std::string() : platform::VarToStr(recordValue);
    const std::string& text = narrow ? *narrow : converted;
    // The condition's own value is kept as text by the test in place.
    if (&conditionValue == &Condition()->NormalizedValue()) {
        // The address, not the contents, shows that the argument is the value the test was made
        // from. Its stored text then saves a conversion for each record.
        const TcxFilterViewTest& test = ViewTest();
        if (test.TestKind != TcxFilterViewTest::Kind::None)
            return cxMatchLikePattern(text, test.Text, criteria->PercentWildcard(), criteria->UnderscoreWildcard());
    }
    // Reached for any other condition value, and for one that has no text; there VarToStr raises
    // the error that PrepareViewTest swallowed.
    return cxMatchLikePattern(text, platform::VarToStr(conditionValue), criteria->PercentWildcard(),
                              criteria->UnderscoreWildcard());
}

// A condition value with no text (a list) leaves the variant form to
// raise, as it does for every record.
void TcxFilterLikeOperator::PrepareViewTest(TcxFilterViewTest& test) {
    const TcxFilterCriteria* criteria = Criteria();
    try {
        test.Text = platform::VarToStr(Condition()->NormalizedValue());
    } catch (const platform::EVariantError&) {
        return;
    }
    // The wildcards are copied into the test, so it stays right only while the criteria's
    // wildcards do; a change needs a new operator.
    test.Percent = criteria->PercentWildcard();
    test.Underscore = criteria->UnderscoreWildcard();
    // Folded matching takes the whole pattern with its wildcards, so the shape is not worked out
    // for it.
    if (criteria->Options() & fcoCaseInsensitive) {
        test.TestKind = TcxFilterViewTest::Kind::FoldedText;
        test.Folded = TcxFoldedPattern(test.Text, true, test.Percent, test.Underscore);
        return;
    }
    std::string_view literal;
    // The shape is read from test.Text rather than from a temporary, so that the literal view
    // refers to text that lives as long as the test. Do not change test.Text after this.
    switch (cxLikeShape(test.Text, test.Percent, test.Underscore, literal)) {
    case TcxLikeShape::Prefix: test.TestKind = TcxFilterViewTest::Kind::LikePrefix; break;
    case TcxLikeShape::Contains: test.TestKind = TcxFilterViewTest::Kind::LikeContains; break;
    case TcxLikeShape::Other: test.TestKind = TcxFilterViewTest::Kind::Like; break;
    }
    test.Literal = literal;
}

int TcxFilterLikeOperator::WildcardPlaces() {
    const Variant& value = Condition()->ConditionValue();
    // An array has no single text and VarToStr would raise, so it is captioned as a plain "like".
    if (value.IsArray()) return 0;
    std::string text = platform::VarToStr(value);
    // Stripping edits its argument; the copy is thrown away and only the returned places count.
    return cxStripLikeWildcards(text, Criteria()->PercentWildcard());
}

// The places add up as 1 for a trailing wildcard and 2 for a leading one. With % as the wildcard,
// abc% gives 1 and "begins with", %abc gives 2 and "ends with", %abc% gives 3 and "contains".
std::string TcxFilterLikeOperator::CaptionText() {
    switch (WildcardPlaces()) {
    case 1: return cxGetResourceString(cxSFilterOperatorBeginsWith);
    case 2: return cxGetResourceString(cxSFilterOperatorEndsWith);
    case 3: return cxGetResourceString(cxSFilterOperatorContains);
    default: return cxGetResourceString(cxSFilterOperatorLike);
    }
}

bool TcxFilterNotLikeOperator::UsesExpandedText() { return Criteria()->ExpandNotLike(); }

// Puts NOT before the whole comparison instead of using the NOT LIKE symbol: field Name and value
// A% give NOT (Name LIKE 'A%').
std::string TcxFilterNotLikeOperator::ExpandedText(const Variant& conditionValue) {
    return " NOT (" + Condition()->FieldName() + " LIKE " + ValueText(conditionValue) + ")";
}

bool TcxFilterNotLikeOperator::Matches(const Variant& recordValue, const Variant& conditionValue) {
    // The base may read the prepared test, but takes only its text and not its Negated flag, so
    // the answer is inverted exactly once.
    return !TcxFilterLikeOperator::Matches(recordValue, conditionValue);
}

void TcxFilterNotLikeOperator::PrepareViewTest(TcxFilterViewTest& test) {
    TcxFilterLikeOperator::PrepareViewTest(test);
    test.Negated = true;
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

// Both ends are included, as in Matches: Price between 1 and 5 becomes (Price >= 1) AND (Price <=
// 5).
std::string TcxFilterBetweenOperator::ExpandedText(const Variant& conditionValue) {
    const std::string field = Condition()->FieldName();
    return "(" + field + " >= " + ElementText(conditionValue, 0) + ") AND (" + field +
           " <= " + ElementText(conditionValue, 1) + ")";
}

void TcxFilterBetweenOperator::AdjustCaptionValue(std::string& text) {
    // Only the first two parts are used: 1;5 becomes "1 and 5", with the joining word taken from
    // the resources.
    int position = 1;
    const std::string first = cxExtractListToken(text, position);
    const std::string second = cxExtractListToken(text, position);
    text = first + " " + cxGetResourceString(cxSFilterAndCaption) + " " + second;
}

// Gives the short form, such as 1 AND 5, to follow the BETWEEN symbol. A single value is refused
// and written by ValueText in the usual way.
bool TcxFilterBetweenOperator::CompositeValueText(const Variant& value, std::string& text) {
    if (!value.IsArray()) return false;
    text = ElementText(value, 0) + " AND " + ElementText(value, 1);
    return true;
}

bool TcxFilterBetweenOperator::Matches(const Variant& recordValue, const Variant& conditionValue) {
    // The condition must be an array of at least two elements, lower end first. The ends are not
    // swapped: 5 to 1 matches no number.
    const int low = conditionValue.ArrayLowBound();
    return Compare(conditionValue.Element(low), recordValue) <= 0 &&
           Compare(recordValue, conditionValue.Element(low + 1)) <= 0;
}

void TcxFilterBetweenOperator::PrepareViewTest(TcxFilterViewTest& test) {
    const Variant& range = Condition()->NormalizedValue();
    if (!range.IsArray() || ElementCount(range) < 2) return;
    const int low = range.ArrayLowBound();
    const Variant first = range.Element(low), last = range.Element(low + 1);
    if (IntegerKind(first.VarType()) && IntegerKind(last.VarType())) {
        test.TestKind = TcxFilterViewTest::Kind::IntegerRange;
        test.Low = first.ToInt64();
        test.High = last.ToInt64();
        // The second conversion is skipped when the first is inexact, so HighNumber means
        // something only when NumbersExact is true. Low and High hold the exact integers in either
        // case.
        test.NumbersExact = ExactDouble(test.Low, test.LowNumber) && ExactDouble(test.High, test.HighNumber);
        return;
    }
    // Bounds of which one at least is a fraction: both as exact doubles.
    const auto bound = [](const Variant& value, double& number) {
        if (FractionKind(value.VarType())) {
            number = value.ToDouble();
            return true;
        }
        // A whole bound beyond 2^53 is refused, since its double might be another number; the
        // range then goes to Matches.
        return IntegerKind(value.VarType()) && ExactDouble(value.ToInt64(), number);
    };
    // The kind is set only once both bounds have converted. A LowNumber written before the second
    // one failed is left without a kind to use it.
    if (bound(first, test.LowNumber) && bound(last, test.HighNumber))
        test.TestKind = TcxFilterViewTest::Kind::NumberRange;
}

std::string TcxFilterBetweenOperator::CaptionText() { return cxGetResourceString(cxSFilterOperatorBetween); }

std::string TcxFilterNotBetweenOperator::ExpandedText(const Variant& conditionValue) {
    return Negated(TcxFilterBetweenOperator::ExpandedText(conditionValue));
}

// Whatever the range rejects matches here, so a range with its ends reversed accepts every number.
bool TcxFilterNotBetweenOperator::Matches(const Variant& recordValue, const Variant& conditionValue) {
    return !TcxFilterBetweenOperator::Matches(recordValue, conditionValue);
}

void TcxFilterNotBetweenOperator::PrepareViewTest(TcxFilterViewTest& test) {
    TcxFilterBetweenOperator::PrepareViewTest(test);
    test.Negated = true;
}

std::string TcxFilterNotBetweenOperator::CaptionText() { return cxGetResourceString(cxSFilterOperatorNotBetween); }

// In list and not in list.

bool TcxFilterInListOperator::UsesExpandedText() { return Criteria()->ExpandInList(); }

// Spelled out as one comparison for each element: the values 1 and 2 for Id give (Id = 1) OR (Id =
// 2).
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

// Each element passes through ValueText, so strings are quoted one by one: ('A', 'B'). An empty
// list is written as ().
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

void TcxFilterInListOperator::PrepareViewTest(TcxFilterViewTest& test) {
    const Variant& list = Condition()->NormalizedValue();
    if (!list.IsArray()) return;
    // Collected aside and handed over only when every element has proved to be an integer. A
    // single other element abandons the test, because a partial list would miss matches.
    std::vector<std::int64_t> integers;
    for (int i = list.ArrayLowBound(), high = list.ArrayHighBound(); i <= high; ++i) {
        const Variant& element = list.Element(i);
        if (!IntegerKind(element.VarType())) return;
        integers.push_back(element.ToInt64());
    }
    // An empty list also gets this kind, with no integers, and so matches nothing.
    test.TestKind = TcxFilterViewTest::Kind::IntegerList;
    test.Integers = std::move(integers);
}

bool TcxFilterInListOperator::Matches(const Variant& recordValue, const Variant& conditionValue) {
    // The stored integers serve only for the condition's own value and an integer record value.
    // Lists of mixed or other types go on to the loop below.
    if (&conditionValue == &Condition()->NormalizedValue() && IntegerKind(recordValue.VarType())) {
        const TcxFilterViewTest& test = ViewTest();
        if (test.TestKind == TcxFilterViewTest::Kind::IntegerList)
            return std::find(test.Integers.begin(), test.Integers.end(), recordValue.ToInt64()) != test.Integers.end();
    }
    // Elements are compared with the variant's own equality here, not with Compare.
    for (int i = conditionValue.ArrayLowBound(), high = conditionValue.ArrayHighBound(); i <= high; ++i)
        if (conditionValue.Element(i) == recordValue) return true;
    return false;
}

std::string TcxFilterInListOperator::CaptionText() { return cxGetResourceString(cxSFilterOperatorInList); }

std::string TcxFilterNotInListOperator::ExpandedText(const Variant& conditionValue) {
    return Negated(TcxFilterInListOperator::ExpandedText(conditionValue));
}

// With an empty list the base finds nothing, so every record value matches.
bool TcxFilterNotInListOperator::Matches(const Variant& recordValue, const Variant& conditionValue) {
    return !TcxFilterInListOperator::Matches(recordValue, conditionValue);
}

void TcxFilterNotInListOperator::PrepareViewTest(TcxFilterViewTest& test) {
    TcxFilterInListOperator::PrepareViewTest(test);
    test.Negated = true;
}

std::string TcxFilterNotInListOperator::CaptionText() { return cxGetResourceString(cxSFilterOperatorNotInList); }

// Classes by code.

platform::ClassRef<TcxFilterOperator> cxFilterOperatorClassOfCode(TcxFilterOperatorCode code) {
    using platform::ClassOf;
    // The position in the table is the code, so the order must follow the enum: foToday is 13 and
    // entry 13 is TcxFilterTodayOperator. The null and not null operators have no entry, as no
    // code stands for them.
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
    // Catches a class or code added on one side only, 34 entries for the last code 33, but not two
    // entries in the wrong order.
    static_assert(std::size(classes) == cxLastFilterOperatorCode + 1);
    // The code is an unsigned byte, so only the upper end needs a check; 34 to 255 give a null
    // reference that the caller must test.
    if (code > cxLastFilterOperatorCode) return {};
    return classes[code];
}

}  // namespace data
