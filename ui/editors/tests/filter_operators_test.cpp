// Filter operators: the mapping to the criteria kinds and back, their
// texts, and the check of condition values against the column's type.
#include "ui/editors/filter_operators.h"

#include "ui/data/values/value_types.h"
#include "ui/editors/tests/editors_test_support.h"

namespace editors::testing {
namespace {

using namespace platform;

TEST(FilterOperators, MappingToCriteriaKindsAndBack) {
    struct Case {
        int filterOperator, kind;
        bool valueIsNull;
    };
    // Two pairs of operators share a kind: fcoEqual and fcoBlanks are both 0, fcoNotEqual and
    // fcoNonBlanks both 1. The way back needs valueIsNull to tell them apart, so kind 0 with a
    // null value has to give fcoBlanks.
    const Case cases[] = {
        {fcoEqual, 0, false},     {fcoNotEqual, 1, false}, {fcoLike, 6, false},   {fcoNotLike, 7, false},
        {fcoBlanks, 0, true},     {fcoNonBlanks, 1, true}, {fcoBetween, 8, false}, {fcoInList, 10, false},
        {fcoYesterday, 12, false}, {fcoFuture, 33, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CriteriaOperatorKindOf(c.filterOperator), c.kind) << c.filterOperator;
        EXPECT_EQ(FilterControlOperatorOf(c.kind, c.valueIsNull), c.filterOperator) << c.kind;
    }
    EXPECT_EQ(FilterControlOperatorOf(2, true), fcoLess) << "only equal and not equal turn into blank tests";
    // An operator with no criteria kind gives -1, because 0 is already the kind of fcoEqual.
    EXPECT_EQ(CriteriaOperatorKindOf(37), -1);
}

TEST(FilterOperators, DisplayTexts) {
    EXPECT_EQ(FilterOperatorDisplayText(fcoBlanks), "is blank");
    EXPECT_EQ(FilterOperatorDisplayText(fcoNonBlanks), "is not blank");
    EXPECT_EQ(FilterOperatorDisplayText(fcoNotEqual), "does not equal");
    EXPECT_EQ(FilterOperatorDisplayText(fcoFuture), "is future");
    // Numbers on either side of the named operators give an empty text instead of failing.
    EXPECT_EQ(FilterOperatorDisplayText(0), "");
    EXPECT_EQ(FilterOperatorDisplayText(37), "");
}

TEST(FilterOperators, ValidateFilterValue) {
    const data::TcxValueType* text = data::TcxStringValueType::Class();
    const data::TcxValueType* integer = data::TcxIntegerValueType::Class();
    struct Case {
        const char* name;
        Variant value;
        int filterOperator;
        const data::TcxValueType* type;
        bool throws;
        bool nullAfter;
    };
    const Case cases[] = {
        {"empty text in a text column stays", Variant(std::string()), fcoEqual, text, false, false},
        {"empty text in a number column becomes Null", Variant(std::string()), fcoEqual, integer, false, true},
        {"a number in a number column", Variant(std::string("42")), fcoEqual, integer, false, false},
        {"letters in a number column", Variant(std::string("abc")), fcoEqual, integer, true, false},
        {"like is not checked", Variant(std::string("a%")), fcoLike, integer, false, false},
        {"no type: no check", Variant(std::string("abc")), fcoEqual, nullptr, false, false},
    };
    for (const Case& c : cases) {
        // ValidateFilterValue may rewrite its argument, as when empty text in an integer column
        // becomes Null, so each row is checked on a copy of the const table's value.
        Variant value = c.value;
        // A throwing row checks the message as well as the type, hence the try block. Returning
        // normally reaches ADD_FAILURE, and an exception of another type leaves the test and fails
        // it. The value's state after a throw is not checked, so nullAfter has no effect in such a
        // row.
        if (c.throws) {
            try {
                ValidateFilterValue(value, c.filterOperator, c.type);
                ADD_FAILURE() << c.name;
            } catch (const EcxFilterControlError& e) {
                EXPECT_STREQ(e.what(), "Invalid value") << c.name;
            }
            continue;
        }
        EXPECT_NO_THROW(ValidateFilterValue(value, c.filterOperator, c.type)) << c.name;
        EXPECT_EQ(value.IsNull(), c.nullAfter) << c.name;
    }
}

}  // namespace
}  // namespace editors::testing
