// The plan of one filtering pass.
#include "ui/data/filter/filter_plan.h"

#include "platform/rtl/exceptions.h"
#include "ui/data/filter/filter_operators.h"

namespace data {

TcxFilterEvaluationPlan::TcxFilterEvaluationPlan(TcxFilterCriteria& criteria)
    : criteria_(criteria), options_(criteria.Options()) {
    Add(*criteria.TopGroup());
}

void TcxFilterEvaluationPlan::Add(TcxFilterCriteriaItemList& group) {
    Step step;
    step.GroupOperator = group.GroupOperator();
    step.Children = group.ItemTotal();
    steps_.push_back(step);
    for (int i = 0; i < group.ItemTotal(); ++i) {
        TcxCustomFilterCriteriaItem* item = group.ItemAt(i);
        if (item->IsGroup()) {
            Add(*static_cast<TcxFilterCriteriaItemList*>(item));
            continue;
        }
        Step condition;
        condition.Condition = static_cast<TcxFilterCriteriaItem*>(item);
        if (TcxFilterOperator* op = condition.Condition->Operator()) {
            const TcxFilterViewTest& test = op->ViewTest();
            if (test.TestKind != TcxFilterViewTest::Kind::None) condition.Test = &test;
            condition.TestsForNull = op->TestsForNull();
        }
        steps_.push_back(condition);
    }
}

bool TcxFilterEvaluationPlan::Evaluate(int recordIndex) {
    std::size_t at = 0;
    return EvaluateGroup(at, recordIndex);
}

bool TcxFilterEvaluationPlan::EvaluateCondition(const Step& step, int recordIndex) {
    TcxFilterCriteriaItem& condition = *step.Condition;
    if (!step.Test) return condition.EvaluateThroughVariant(criteria_, recordIndex);
    try {
        TcxFilterValueView view;
        if (condition.RecordValueView(recordIndex, view)) {
            const bool countsAsNull =
                view.kind == TcxFilterValueView::Kind::Null ||
                (view.kind == TcxFilterValueView::Kind::Text && view.text.empty() && (options_ & fcoSoftNull));
            if ((options_ & fcoIgnoreNull) && countsAsNull && !step.TestsForNull) return false;
            const int answer = step.Test->Run(view, countsAsNull);
            if (answer >= 0) return answer != 0;
        }
    } catch (const platform::EVariantError&) {
        if (options_ & fcoSoftCompare) return false;
        throw;
    }
    return condition.EvaluateThroughVariant(criteria_, recordIndex);
}

bool TcxFilterEvaluationPlan::EvaluateGroup(std::size_t& at, int recordIndex) {
    const Step& group = steps_[at++];
    // The operator's first answer and how each later one joins it: And and
    // NotOr keep a conjunction, Or and NotAnd a disjunction, the Not forms
    // of each child's answer.
    const bool negated =
        group.GroupOperator == TcxFilterGroupOperator::NotAnd || group.GroupOperator == TcxFilterGroupOperator::NotOr;
    const bool conjunction =
        group.GroupOperator == TcxFilterGroupOperator::And || group.GroupOperator == TcxFilterGroupOperator::NotOr;
    bool result = true;
    for (int child = 0; child < group.Children; ++child) {
        const Step& step = steps_[at];
        bool r;
        if (step.Condition) {
            r = EvaluateCondition(step, recordIndex);
            ++at;
        } else {
            r = EvaluateGroup(at, recordIndex);
        }
        // Bitwise: the answers of records in a row follow no pattern a
        // branch could learn.
        r = r != negated;
        result = child == 0 ? r : conjunction ? (result & r) : (result | r);
    }
    return result;
}

}  // namespace data
