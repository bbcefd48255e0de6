// The filter control's operators (1 to 36) with their display texts, their
// mapping to and from the operator kinds of the filter criteria, and the
// check of a condition's value against the column's value type.
#pragma once

#include <string>

#include "platform/rtl/variant.h"
#include "ui/foundation/core/exception.h"

namespace data {
class TcxValueType;
}

namespace editors {

class TcxCustomFilterEditHelper;

enum : int {
    fcoEqual = 1, fcoNotEqual, fcoLess, fcoLessEqual, fcoGreater, fcoGreaterEqual, fcoLike, fcoNotLike,
    fcoBlanks, fcoNonBlanks, fcoBetween, fcoNotBetween, fcoInList, fcoNotInList, fcoYesterday,
    fcoFuture = 36,
};

class EcxFilterControlError : public foundation::EdxException {
public:
    using EdxException::EdxException;
};

// Empty for a number outside 1 to 36.
std::string FilterOperatorDisplayText(int filterOperator);
// The criteria kind (0 to 33); "is blank" and "is not blank" are the equal
// and not-equal kinds with a Null value. -1 for an unknown operator.
int CriteriaOperatorKindOf(int filterOperator);
// The operator of a criteria item of that kind.
int FilterControlOperatorOf(int criteriaKind, bool valueIsNull);

// An empty text becomes Null unless the column holds texts; a value other
// than Null is checked against the type by the helper (the base helper when
// none is given; not for "like" and "not like"), and a refused value raises
// EcxFilterControlError "Invalid value". Nothing without a type.
void ValidateFilterValue(platform::Variant& value, int filterOperator, const data::TcxValueType* valueType,
                         const TcxCustomFilterEditHelper* helper = nullptr);
[[noreturn]] void RaiseFilterControlError(const std::string& text);

}  // namespace editors
