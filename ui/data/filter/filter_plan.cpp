// The plan of one filtering pass.
#include "ui/data/filter/filter_plan.h"

#include <algorithm>
#include <array>
#include <utility>

#include "platform/rtl/exceptions.h"
#include "ui/data/filter/filter_column.h"
#include "ui/data/filter/filter_operators.h"

namespace data {

namespace {

// Turns a criteria tree into a flat plan and answers one record at a time from it. The constructor
// lays the tree out as steps and, when all of them may be skipped, also links the conditions into
// a chain of true and false jumps. Evaluate follows the chain if there is one; otherwise it walks
// the steps, keeping a running answer per open group. Both routes try a test on the value read in
// place and fall back to the condition's variant evaluation. The plan points at the tree's
// conditions and their tests, so the tree must not change while the plan is in use.
bool NumberColumn(TcxFilterColumn::Kind column) {
    return column != TcxFilterColumn::Kind::None && column != TcxFilterColumn::Kind::String;
}

// Whether the test answers every value of the column's kind in place or
// through the variant form of the same plain values, where nothing raises.
bool TestFitsColumn(TcxFilterViewTest::Kind test, TcxFilterColumn::Kind column) {
    using Test = TcxFilterViewTest::Kind;
    if (column == TcxFilterColumn::Kind::None) return false;
    switch (test) {
    case Test::None: return false;
    // This test looks only at whether the value counts as null, so it suits a column of either
    // sort.
    case Test::Null: return true;
    case Test::IntegerSigns:
    case Test::IntegerRange:
    case Test::IntegerList:
    case Test::NumberSigns:
    case Test::NumberRange: return NumberColumn(column);
    case Test::TextEqual:
    case Test::FoldedText:
    case Test::Like:
    case Test::LikePrefix:
    case Test::LikeContains: return column == TcxFilterColumn::Kind::String;
    }
    return false;
}

}  // namespace

TcxFilterEvaluationPlan::TcxFilterEvaluationPlan(TcxFilterCriteria& criteria)
    : criteria_(criteria),
      ignoreNull_((criteria.Options() & fcoIgnoreNull) != 0),
      softNull_((criteria.Options() & fcoSoftNull) != 0),
      softCompare_((criteria.Options() & fcoSoftCompare) != 0) {
    // Add has to run first: Chain looks up each condition's column and test in the steps that Add
    // lays out.
    chained_ = Add(*criteria.TopGroup(), false, true, 1);
    if (chained_) chainStart_ = Chain(*criteria.TopGroup(), ChainTrue, ChainFalse);
}

std::vector<TcxFilterEvaluationPlan::Step>::const_iterator TcxFilterEvaluationPlan::StepOf(
    const TcxFilterCriteriaItem* condition) const {
    // Open and Close steps hold a null Condition, so they never match. Callers dereference the
    // result unchecked, relying on Add having made a step for each condition in the tree.
    return std::find_if(steps_.begin(), steps_.end(), [&](const Step& step) { return step.Condition == condition; });
}

std::uint32_t TcxFilterEvaluationPlan::Chain(TcxFilterCriteriaItemList& group, std::uint32_t onTrue,
                                             std::uint32_t onFalse) {
    const TcxFilterGroupOperator op = group.GroupOperator();
    const bool negated = op == TcxFilterGroupOperator::NotAnd || op == TcxFilterGroupOperator::NotOr;
    const bool conjunction = op == TcxFilterGroupOperator::And || op == TcxFilterGroupOperator::NotOr;
    // Chained conditions have no effects and raise nothing, so a group's
    // answer is the same whichever child is asked first: the cheap ones
    // (numbers read in place) go first, text next, then inner groups.
    std::vector<std::pair<int, TcxCustomFilterCriteriaItem*>> children;
    for (int i = 0; i < group.ItemTotal(); ++i) {
        TcxCustomFilterCriteriaItem* item = group.ItemAt(i);
        const int cost = item->IsGroup() ? 2
                         : NumberColumn(StepOf(static_cast<TcxFilterCriteriaItem*>(item))->Column.ValueKind) ? 0
                                                                                                             : 1;
        children.emplace_back(cost, item);
    }
    // Stable, so children of equal cost keep their tree order.
    std::stable_sort(children.begin(), children.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    // An empty group answers true whatever its operator.
    std::uint32_t start = onTrue;
    // From the last child back: each child's answer leads to the child
    // after it until the group's answer is decided.
    for (std::size_t i = children.size(); i-- > 0;) {
        const bool last = i + 1 == children.size();
        // For And(A, B) with equal costs, B is linked first: true leads to onTrue, false to
        // onFalse. A comes next: true leads to B, false straight to onFalse. Under NotOr the two
        // targets are then swapped, so a true A decides the group as false.
        std::uint32_t ifTrue = conjunction ? (last ? onTrue : start) : onTrue;
        std::uint32_t ifFalse = conjunction ? onFalse : (last ? onFalse : start);
        if (negated) std::swap(ifTrue, ifFalse);
        TcxCustomFilterCriteriaItem* item = children[i].second;
        if (item->IsGroup()) {
            start = Chain(*static_cast<TcxFilterCriteriaItemList*>(item), ifTrue, ifFalse);
            continue;
        }
        const auto condition = StepOf(static_cast<TcxFilterCriteriaItem*>(item));
        // A copy, because the links belong to the chain alone. The step's Negated flag is not
        // consulted there; the swapped targets already carry it.
        Step link = *condition;
        link.OnTrue = ifTrue;
        link.OnFalse = ifFalse;
        start = static_cast<std::uint32_t>(chain_.size());
        chain_.push_back(link);
    }
    return start;
}

bool TcxFilterEvaluationPlan::Add(TcxFilterCriteriaItemList& group, bool negated, bool conjunction, int depth) {
    depth_ = std::max(depth_, depth);
    const TcxFilterGroupOperator op = group.GroupOperator();
    // And and NotOr keep a conjunction, Or and NotAnd a disjunction, the
    // Not forms of each child's answer.
    const bool childrenNegated = op == TcxFilterGroupOperator::NotAnd || op == TcxFilterGroupOperator::NotOr;
    // NotAnd(a, b) becomes "not a or not b", a disjunction of negated children, and NotOr(a, b)
    // becomes "not a and not b".
    const bool childrenConjunction = op == TcxFilterGroupOperator::And || op == TcxFilterGroupOperator::NotOr;
    // Kept as an index, since later push_back calls may move the steps and leave a reference
    // dangling.
    const std::size_t open = steps_.size();
    Step opening;
    opening.StepKind = Step::Kind::Open;
    opening.Negated = negated;
    opening.Conjunction = conjunction;
    // An empty group answers true whatever its operator.
    opening.Initial = childrenConjunction || group.ItemTotal() == 0;
    steps_.push_back(opening);
    bool skippable = true;
    for (int i = 0; i < group.ItemTotal(); ++i) {
        TcxCustomFilterCriteriaItem* item = group.ItemAt(i);
        if (item->IsGroup()) {
            // The compound assignment does not short-circuit, so an inner group is laid out even
            // after an earlier child has made this one unskippable.
            skippable &= Add(*static_cast<TcxFilterCriteriaItemList*>(item), childrenNegated, childrenConjunction,
                             depth + 1);
            continue;
        }
        Step condition;
        condition.Negated = childrenNegated;
        condition.Conjunction = childrenConjunction;
        condition.Condition = static_cast<TcxFilterCriteriaItem*>(item);
        if (const TcxFilterColumn* column = condition.Condition->EvaluationColumn()) condition.Column = *column;
        if (TcxFilterOperator* op = condition.Condition->Operator()) {
            const TcxFilterViewTest& test = op->ViewTest();
            // Only the address is kept; the test stays with the operator. Without a test,
            // EvaluateCondition goes directly to the variant form.
            if (test.TestKind != TcxFilterViewTest::Kind::None) condition.Test = &test;
            condition.TestsForNull = op->TestsForNull();
            condition.Skippable = TestFitsColumn(test.TestKind, condition.Column.ValueKind);
        }
        condition.Next = static_cast<std::uint32_t>(steps_.size() + 1);
        skippable &= condition.Skippable;
        steps_.push_back(condition);
    }
    // The closing step repeats the opening's flags because Run joins the group's answer to the
    // surrounding group here, when the group ends.
    Step closing;
    closing.StepKind = Step::Kind::Close;
    closing.Negated = negated;
    closing.Conjunction = conjunction;
    steps_.push_back(closing);
    steps_[open].Skippable = skippable;
    // Known only now: the index just past the closing step, so skipping a group jumps over its
    // whole body and its Close together.
    steps_[open].Next = static_cast<std::uint32_t>(steps_.size());
    return skippable;
}

[[gnu::always_inline]] inline int TcxFilterEvaluationPlan::AnswerInPlace(const Step& step, int recordIndex) const {
    const TcxFilterColumn& column = step.Column;
    // Test is not checked for null here: a condition is chained only if it is skippable, which
    // requires a test. An index outside the buffers gives -1 and so goes to EvaluateCondition.
    if (recordIndex < 0 || static_cast<std::size_t>(recordIndex) >= column.Buffers->size()) return -1;
    const unsigned char* buffer = (*column.Buffers)[static_cast<std::size_t>(recordIndex)];
    if (!buffer) return -1;
    TcxFilterValueView view;
    ReadFilterColumnValue(column, buffer, view);
    if (view.kind == TcxFilterValueView::Kind::Null ||
        (softNull_ && view.kind == TcxFilterValueView::Kind::Text && view.text.empty()))
        return -1;
    // Null values have already left with -1, hence the constant false. Run may itself give -1, for
    // instance an integer list asked about a fractional number.
    return step.Test->Run(view, false);
}

bool TcxFilterEvaluationPlan::Evaluate(int recordIndex) {
    if (chained_) {
        std::uint32_t at = chainStart_;
        // ChainFalse and ChainTrue are the two highest 32-bit values, so one comparison stops on
        // either. An empty top group starts at ChainTrue and never enters the loop.
        while (at < ChainFalse) {
            const Step& step = chain_[at];
            int answer = AnswerInPlace(step, recordIndex);
            if (answer < 0) answer = EvaluateCondition(step, recordIndex);
            at = answer ? step.OnTrue : step.OnFalse;
        }
        return at == ChainTrue;
    }
    // The running answer of each open group, innermost last.
    if (depth_ <= 16) {
        // Left uninitialized on purpose: each entry is written by its group's Open step before
        // anything reads it. The fixed array also spares an allocation per record for trees up to
        // 16 levels deep.
        std::array<unsigned char, 16> answers;
        return Run(answers, recordIndex);
    }
    std::vector<unsigned char> answers(static_cast<std::size_t>(depth_));
    return Run(answers, recordIndex);
}

template <class Answers>
bool TcxFilterEvaluationPlan::Run(Answers& answers, int recordIndex) {
    const Step* steps = steps_.data();
    int depth = -1;
    std::size_t at = 0;
    for (;;) {
        const Step& step = steps[at];
        bool answer;
        if (step.StepKind == Step::Kind::Close) {
            // Popping the group leaves depth at the one around it, which receives the answer
            // below. When none is left, this was the top group and its answer is the record's.
            answer = answers[static_cast<std::size_t>(depth--)];
            if (depth < 0) return answer;
            ++at;
        } else {
            // A conjunction is decided by a false answer, a disjunction by
            // a true one.
            if (depth >= 0 && step.Skippable && answers[static_cast<std::size_t>(depth)] != step.Conjunction) {
                // The running answer differs from Conjunction exactly when the group is decided: 0
                // in a conjunction, 1 in a disjunction. Unskippable children are still evaluated
                // then, but 0 & r stays 0 and 1 | r stays 1.
                at = step.Next;
                continue;
            }
            if (step.StepKind == Step::Kind::Open) {
                answers[static_cast<std::size_t>(++depth)] = step.Initial;
                ++at;
                continue;
            }
            answer = EvaluateCondition(step, recordIndex);
            ++at;
        }
        // Bitwise: the answers of records in a row follow no pattern a
        // branch could learn.
        const unsigned char r = answer != step.Negated;
        unsigned char& running = answers[static_cast<std::size_t>(depth)];
        running = step.Conjunction ? (running & r) : (running | r);
    }
}

bool TcxFilterEvaluationPlan::EvaluateCondition(const Step& step, int recordIndex) {
    TcxFilterCriteriaItem& condition = *step.Condition;
    if (!step.Test) return condition.EvaluateThroughVariant(criteria_, recordIndex);
    try {
        TcxFilterValueView view;
        const bool read = step.Column.ValueKind != TcxFilterColumn::Kind::None
                              ? ReadFilterColumn(step.Column, recordIndex, view)
                              : condition.RecordValueView(recordIndex, view);
        if (read) {
            const bool countsAsNull = view.kind == TcxFilterValueView::Kind::Null ||
                                      (softNull_ && view.kind == TcxFilterValueView::Kind::Text && view.text.empty());
            // This false is treated like any other answer, so inside a NotAnd or NotOr group it
            // counts as true. Operators that test for null are exempt, as they need to see the
            // null.
            if (ignoreNull_ && countsAsNull && !step.TestsForNull) return false;
            const int answer = step.Test->Run(view, countsAsNull);
            // A -1 falls through to the variant evaluation at the end, as does a value that could
            // not be read.
            if (answer >= 0) return answer != 0;
        }
    } catch (const platform::EVariantError&) {
        // With soft comparison, a variant error while reading or testing means the condition is
        // not met; otherwise it ends the pass for the caller to handle. Other exception types are
        // not caught here.
        if (softCompare_) return false;
        throw;
    }
    return condition.EvaluateThroughVariant(criteria_, recordIndex);
}

}  // namespace data
