// A filter's conditions laid out once for a pass over many records: the
// condition tree as an array walked per record, and for each condition the
// test its operator answers for a value read in place, with the condition's
// value already in the form that test compares with.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/data/filter/filter_criteria.h"
#include "ui/data/filter/folded_like.h"
#include "ui/data/filter/like_match.h"

namespace data {

// What an operator answers for a record's value read in place, made once
// from the condition's normalized value and the criteria's options. Run
// gives 1 or 0, or -1 when only the variant form can answer.
class TcxFilterViewTest {
public:
    enum class Kind : std::uint8_t {
        // Only the variant form answers.
        None,
        // The value counts as null.
        Null,
        // A number whose comparison with the whole number `Low` gives a
        // sign in `Signs` (bit 0: less, bit 1: equal, bit 2: greater).
        IntegerSigns,
        // A number within the whole numbers Low..High.
        IntegerRange,
        // A number whose comparison with the fraction `LowNumber` gives a
        // sign in `Signs`.
        NumberSigns,
        // A number within the fractions LowNumber..HighNumber.
        NumberRange,
        // A whole number in `Integers`.
        IntegerList,
        // Text whose bytes are those of `Text`.
        TextEqual,
        // Text matching `Folded` (equality or LIKE ignoring case).
        FoldedText,
        // Text matching the LIKE pattern `Text`.
        Like,
        // Text beginning with `Literal` (the LIKE pattern "literal%").
        LikePrefix,
        // Text holding `Literal` (the LIKE pattern "%literal%").
        LikeContains,
    };

    // Kept inline: a filtering pass runs it for every record.
    [[gnu::always_inline]] int Run(const TcxFilterValueView& value, bool countsAsNull) const {
        using ValueKind = TcxFilterValueView::Kind;
        int answer = 0;
        switch (TestKind) {
        case Kind::None: return -1;
        case Kind::Null: answer = countsAsNull; break;
        case Kind::IntegerSigns:
            if (value.kind == ValueKind::Integer) {
                answer = (Signs >> ((value.integer > Low) - (value.integer < Low) + 1)) & 1;
                break;
            }
            if (value.kind != ValueKind::Number || !NumbersExact) return -1;
            answer = (Signs >> (NumberOrder(value.number, LowNumber) + 1)) & 1;
            break;
        case Kind::IntegerRange:
            if (value.kind == ValueKind::Integer) {
                answer = value.integer >= Low && value.integer <= High;
                break;
            }
            if (value.kind != ValueKind::Number || !NumbersExact) return -1;
            answer = NumberOrder(LowNumber, value.number) <= 0 && NumberOrder(value.number, HighNumber) <= 0;
            break;
        case Kind::NumberSigns:
        case Kind::NumberRange: {
            double number;
            if (!NumberOf(value, number)) return -1;
            answer = TestKind == Kind::NumberSigns
                         ? (Signs >> (NumberOrder(number, LowNumber) + 1)) & 1
                         : NumberOrder(LowNumber, number) <= 0 && NumberOrder(number, HighNumber) <= 0;
            break;
        }
        case Kind::IntegerList:
            if (value.kind != ValueKind::Integer) return -1;
            answer = std::find(Integers.begin(), Integers.end(), value.integer) != Integers.end();
            break;
        case Kind::TextEqual:
            if (value.kind != ValueKind::Text) return -1;
            answer = value.text == Text;
            break;
        case Kind::FoldedText:
            if (value.kind != ValueKind::Text) return -1;
            answer = Folded.Matches(value.text);
            if (answer < 0) return -1;
            break;
        case Kind::Like:
            if (value.kind != ValueKind::Text) return -1;
            answer = cxMatchLikeBuffer(value.text.data(), static_cast<int>(value.text.size()), Text.data(),
                                       static_cast<int>(Text.size()), Percent, Underscore, '\0');
            break;
        case Kind::LikePrefix:
            if (value.kind != ValueKind::Text) return -1;
            answer = value.text.starts_with(Literal);
            break;
        case Kind::LikeContains:
            if (value.kind != ValueKind::Text) return -1;
            answer = cxTextContains(value.text, Literal);
            break;
        }
        return Negated ? 1 - answer : answer;
    }

    // The order variants give two numbers: NaN after every other number
    // and equal to itself.
    static int NumberOrder(double a, double b) {
        const bool nanA = a != a, nanB = b != b;
        if (nanA || nanB) return nanA == nanB ? 0 : (nanA ? 1 : -1);
        return (a > b) - (a < b);
    }
    // The view's number as a double where that is exact: every whole
    // number up to 2^53 in size.
    static bool NumberOf(const TcxFilterValueView& value, double& number) {
        constexpr std::int64_t exactLimit = std::int64_t{1} << 53;
        if (value.kind == TcxFilterValueView::Kind::Number) {
            number = value.number;
            return true;
        }
        if (value.kind != TcxFilterValueView::Kind::Integer || value.integer > exactLimit ||
            value.integer < -exactLimit)
            return false;
        number = static_cast<double>(value.integer);
        return true;
    }

    Kind TestKind = Kind::None;
    // The answer is the other one (NOT, <>, NOT LIKE, …); -1 stays -1.
    bool Negated = false;
    unsigned char Signs = 0;
    char Percent = '%', Underscore = '_';
    std::int64_t Low = 0, High = 0;
    // The bounds as doubles; for whole-number bounds, NumbersExact tells
    // whether the doubles are exactly the whole numbers.
    double LowNumber = 0, HighNumber = 0;
    bool NumbersExact = false;
    std::vector<std::int64_t> Integers;
    // The condition's text, or its LIKE pattern.
    std::string Text;
    // The literal part of a LIKE pattern searched plainly.
    std::string Literal;
    TcxFoldedPattern Folded;
};

// The criteria's conditions for one pass, in tree order: each group opens,
// its children follow, and it closes. A group whose answer is decided
// skips the children that cannot change anything else: conditions whose
// values the filter reads itself from a plain column with a test made for
// that column's kind (their evaluation raises nothing and calls nothing
// outside the filter), and groups of only such children. Every other child
// is evaluated, as the tree evaluates them (it may raise). When every
// condition can be skipped, the conditions are chained instead: each
// answer leads to the next condition to evaluate or to the record's
// answer, and each group asks its whole-number conditions before the
// others, as they cost least.
class TcxFilterEvaluationPlan {
public:
    explicit TcxFilterEvaluationPlan(TcxFilterCriteria& criteria);
    bool Evaluate(int recordIndex);

private:
    struct Step {
        enum class Kind : std::uint8_t { Condition, Open, Close };
        Kind StepKind = Kind::Condition;
        // How this step's answer joins the group around it.
        bool Negated = false;
        bool Conjunction = true;
        // Skipped once the group around it is decided.
        bool Skippable = false;
        // A group's first running answer.
        bool Initial = true;
        bool TestsForNull = false;
        // The step after this child.
        std::uint32_t Next = 0;
        TcxFilterCriteriaItem* Condition = nullptr;
        // The condition's test in place; null when it has none.
        const TcxFilterViewTest* Test = nullptr;
        // The column the filter reads the condition's values from; of kind
        // None when the condition reads them.
        TcxFilterColumn Column;
        // In the chain: the condition evaluated after a true and after a
        // false answer, or the record's answer.
        std::uint32_t OnTrue = 0, OnFalse = 0;
    };
    static constexpr std::uint32_t ChainFalse = 0xFFFFFFFE, ChainTrue = 0xFFFFFFFF;

    // Adds the group's steps; true when every one of them is skippable.
    bool Add(TcxFilterCriteriaItemList& group, bool negated, bool conjunction, int depth);
    // Chains the group's conditions; its answer leads to `onTrue` or
    // `onFalse`. Gives the group's first condition or answer.
    std::uint32_t Chain(TcxFilterCriteriaItemList& group, std::uint32_t onTrue, std::uint32_t onFalse);
    std::vector<Step>::const_iterator StepOf(const TcxFilterCriteriaItem* condition) const;
    template <class Answers>
    bool Run(Answers& answers, int recordIndex);
    bool EvaluateCondition(const Step& step, int recordIndex);
    // The chained condition's answer for a value that is not null, read
    // from its column; -1 for any other, which EvaluateCondition answers.
    int AnswerInPlace(const Step& step, int recordIndex) const;

    TcxFilterCriteria& criteria_;
    bool ignoreNull_, softNull_, softCompare_;
    int depth_ = 0;
    std::vector<Step> steps_;
    // The chained conditions and the first, when every condition can be
    // skipped.
    std::vector<Step> chain_;
    std::uint32_t chainStart_ = ChainTrue;
    bool chained_ = false;
};

}  // namespace data
