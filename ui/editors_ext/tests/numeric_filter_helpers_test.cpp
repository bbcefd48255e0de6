// The number editor kinds registered with their descriptions and filter
// helpers, and what those helpers offer and prepare.
#include "ui/editors_ext/numeric_filter_helpers.h"

#include "platform/rtl/units.h"
#include "ui/data/values/value_types.h"
#include "ui/editors/edit_properties.h"
#include "ui/editors/edit_buttons.h"
#include "ui/editors/filter_operators.h"
#include "ui/editors/tests/editors_test_support.h"
#include "ui/editors_ext/calc_edit.h"
#include "ui/editors_ext/currency_edit.h"
#include "ui/editors_ext/spin_edit_properties.h"

namespace editors::testing {
namespace {

using namespace platform;

// Checks three number editor kinds (calculator, currency and spin) from both ends: the registries
// must lead from a properties class to its description and filter helper, and the helpers must
// offer operators and prepare value editors. The first test depends on the unit start-up done by
// the fixture, because it looks the classes up in the two global registries. The second calls the
// helpers directly and passes them properties objects made on the stack, so it needs no form or
// control.
class NumericFilterHelpersTest : public EditorsTest {
protected:
    void SetUp() override {
        EditorsTest::SetUp();
        AddNumberEditorUnits();
        InitializeUnits();
    }
};

TEST_F(NumericFilterHelpersTest, KindsAreRegisteredWithTheirHelpers) {
    struct Case {
        const TClassInfo& cls;
        const char* description;
        TcxCustomFilterEditHelperClass helper;
    };
    const Case cases[] = {
        {TcxCalcEditProperties::StaticClass(), "CalcEdit", TcxFilterCalcEditHelper::Class()},
        {TcxCurrencyEditProperties::StaticClass(), "CurrencyEdit", TcxFilterCurrencyEditHelper::Class()},
        {TcxSpinEditProperties::StaticClass(), "SpinEdit", TcxFilterSpinEditHelper::Class()},
    };
    for (const Case& c : cases) {
        // A kind that is not registered gives a negative index. The ASSERT then leaves the whole
        // test, so DescriptionAt is not called with that index.
        const int index = EditPropertiesRegistry()->IndexOf(c.cls);
        ASSERT_GE(index, 0) << c.description;
        EXPECT_EQ(EditPropertiesRegistry()->DescriptionAt(index), c.description);
        EXPECT_EQ(FilterEditHelperRegistry()->HelperClassFor(c.cls), c.helper);
    }
}

TEST_F(NumericFilterHelpersTest, NumericOperatorsAndPreparedValueEditors) {
    data::TcxStringValueType text;
    for (TcxCustomFilterEditHelperClass helper : {TcxFilterCalcEditHelper::Class(), TcxFilterCurrencyEditHelper::Class(),
                                                  TcxFilterSpinEditHelper::Class()}) {
        // The operators come back as a set of bits, one per operator, and the last argument
        // switches to the extended set. Between is the marker of the difference: absent from the
        // basic set, present in the extended one.
        const TcxFilterControlOperators basic = helper->GetOfferedOperators(nullptr, &text, false);
        const TcxFilterControlOperators extended = helper->GetOfferedOperators(nullptr, &text, true);
        EXPECT_TRUE(basic & FilterOperatorBit(fcoGreaterEqual));
        EXPECT_TRUE(basic & FilterOperatorBit(fcoBlanks));
        EXPECT_FALSE(basic & FilterOperatorBit(fcoLike)) << "no pattern match on numbers";
        EXPECT_FALSE(basic & FilterOperatorBit(fcoBetween));
        EXPECT_TRUE(extended & FilterOperatorBit(fcoBetween));
        EXPECT_TRUE(extended & FilterOperatorBit(fcoNotInList));
    }

    TcxCalcEditProperties calcSource(nullptr), calcValue(nullptr);
    EXPECT_TRUE(TcxFilterCalcEditHelper::Class()->HasButtons());
    TcxFilterCalcEditHelper::Class()->PrepareValueProperties(&calcValue, &calcSource, true);
    EXPECT_TRUE(calcValue.QuickClose()) << "\"=\" closes the keypad of a filter value";

    TcxCurrencyEditProperties source(nullptr), value(nullptr);
    // The source carries limits 10..100, refuses null and has its own null text. The prepared
    // editor must drop all three, so that a filter value may lie outside the column's range or be
    // left empty.
    source.SetMinValue(10);
    source.SetMaxValue(100);
    source.SetNullable(false);
    source.SetNullString("нет");
    TcxFilterCurrencyEditHelper::Class()->PrepareValueProperties(&value, &source, false);
    EXPECT_FALSE(value.HasRangeLimits());
    EXPECT_TRUE(value.Nullable());
    EXPECT_EQ(value.NullString(), "");

    TcxSpinEditProperties spinSource(nullptr), spinValue(nullptr);
    // A source that forbids typing must not pass that on, or no filter value could be typed in.
    spinSource.SetCanEdit(false);
    EXPECT_TRUE(TcxFilterSpinEditHelper::Class()->HasButtons());
    TcxFilterSpinEditHelper::Class()->PrepareValueProperties(&spinValue, &spinSource, true);
    EXPECT_TRUE(spinValue.CanEdit());
    EXPECT_EQ(spinValue.Buttons()->Count(), 2) << "the spin buttons stay";
}

}  // namespace
}  // namespace editors::testing
