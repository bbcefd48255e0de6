// Filter operators: texts, the criteria mapping and the value check.
#include "ui/editors/filter_operators.h"

#include "ui/data/filter/filter_texts.h"
#include "ui/data/values/value_types.h"
#include "ui/editors/filter_edit_helper.h"

namespace editors {

using platform::Variant;

namespace {

// Entry n - 1 is the text of operator n, so the 36 entries must keep the order of the operator
// numbers.
const foundation::TResString* const kTexts[] = {
    &data::cxSFilterOperatorEqual,        &data::cxSFilterOperatorNotEqual,
    &data::cxSFilterOperatorLess,         &data::cxSFilterOperatorLessEqual,
    &data::cxSFilterOperatorGreater,      &data::cxSFilterOperatorGreaterEqual,
    &data::cxSFilterOperatorLike,         &data::cxSFilterOperatorNotLike,
    &data::cxSFilterOperatorIsNull,       &data::cxSFilterOperatorIsNotNull,
    &data::cxSFilterOperatorBetween,      &data::cxSFilterOperatorNotBetween,
    &data::cxSFilterOperatorInList,       &data::cxSFilterOperatorNotInList,
    &data::cxSFilterOperatorYesterday,    &data::cxSFilterOperatorToday,
    &data::cxSFilterOperatorTomorrow,     &data::cxSFilterOperatorLast7Days,
    &data::cxSFilterOperatorLastWeek,     &data::cxSFilterOperatorLast14Days,
    &data::cxSFilterOperatorLastTwoWeeks, &data::cxSFilterOperatorLast30Days,
    &data::cxSFilterOperatorLastMonth,    &data::cxSFilterOperatorLastYear,
    &data::cxSFilterOperatorPast,         &data::cxSFilterOperatorThisWeek,
    &data::cxSFilterOperatorThisMonth,    &data::cxSFilterOperatorThisYear,
    &data::cxSFilterOperatorNext7Days,    &data::cxSFilterOperatorNextWeek,
    &data::cxSFilterOperatorNext14Days,   &data::cxSFilterOperatorNextTwoWeeks,
    &data::cxSFilterOperatorNext30Days,   &data::cxSFilterOperatorNextMonth,
    &data::cxSFilterOperatorNextYear,     &data::cxSFilterOperatorFuture,
};

}  // namespace

std::string FilterOperatorDisplayText(int filterOperator) {
    if (filterOperator < 1 || filterOperator > 36) return {};
    return foundation::ResolveResString(*kTexts[filterOperator - 1]);
}

// Operators 1 to 8 become kinds 0 to 7 and 11 to 36 become 8 to 33. The two blank operators, 9 and
// 10, fall on kinds 0 and 1, so the blankness survives only in the Null value stored beside the
// kind.
int CriteriaOperatorKindOf(int filterOperator) {
    if (filterOperator >= 1 && filterOperator <= 8) return filterOperator - 1;
    if (filterOperator == fcoBlanks) return 0;
    if (filterOperator == fcoNonBlanks) return 1;
    if (filterOperator >= 11 && filterOperator <= 36) return filterOperator - 3;
    return -1;
}

// The reverse mapping. The Null cases come first, since kind 0 gives 9 with a Null value but 1
// otherwise; for kinds above 1 the value plays no part, as in 8 to 11 and 33 to 36. An unknown
// kind gives 0.
int FilterControlOperatorOf(int criteriaKind, bool valueIsNull) {
    if (criteriaKind == 0 && valueIsNull) return fcoBlanks;
    if (criteriaKind == 1 && valueIsNull) return fcoNonBlanks;
    if (criteriaKind >= 0 && criteriaKind <= 7) return criteriaKind + 1;
    if (criteriaKind >= 8 && criteriaKind <= 33) return criteriaKind + 3;
    return 0;
}

void RaiseFilterControlError(const std::string& text) { throw EcxFilterControlError(text); }

void ValidateFilterValue(Variant& value, int filterOperator, const data::TcxValueType* valueType,
                         const TcxCustomFilterEditHelper* helper) {
    if (!helper) helper = TcxCustomFilterEditHelper::Class();
    if (!valueType) return;
    const bool textType = valueType->IsTextType();
    // This changes the caller's value: an empty text for a number column becomes Null and then
    // passes without a check.
    if (!textType && value.IsStr() && value.ToString().empty()) value = Variant::Null();
    // A pattern for "like" need not be a valid value of the type.
    if (value.IsNull() || filterOperator == fcoLike || filterOperator == fcoNotLike) return;
    bool valid = false;
    try {
        // The check works on a copy, so a conversion by the type does not reach the caller's
        // value.
        Variant checked = value;
        valid = helper->CheckValueForType(valueType, checked);
    } catch (const std::exception&) {
        valid = false;
    }
    // Raised after the try block, where the catch above cannot swallow it. An exception during the
    // check ends in the same error as a plain refusal.
    if (!valid) RaiseFilterControlError("Invalid value");
}

}  // namespace editors
