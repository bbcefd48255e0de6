// Filtering that reads number and string fields where their records keep
// them keeps the same records as filtering through variants: one
// controller with typed fields and one whose fields hold the same values as
// variants, under the same conditions, groups, options and wildcards.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "platform/rtl/exceptions.h"
#include "ui/data/controller/tests/controller_fixture.h"
#include "ui/data/filter/filter_criteria.h"
#include "ui/data/rows/data_filter_criteria.h"

using namespace data;
using namespace data::testing;
using platform::Variant;

namespace {

// Runs the same filter conditions on two controllers, one with typed columns and one with variant
// columns, and expects the same records from both. A shared table of rows is loaded into each, a
// helper rebuilds the filter from a list of conditions, and the record indexes of the remaining
// rows are compared. A second comparison does this for numeric column types with values at their
// limits. The remaining tests cover state between evaluations: a condition that raises, a changed
// wildcard, a single record evaluated alone and values edited under an active filter. Expected
// record indexes are positions in the shared table, so its order must be kept.
struct FilterInPlaceRows {
    std::vector<std::vector<Variant>> rows;
    FilterInPlaceRows() {
        const Variant null = Variant::Null();
        // The texts mix cases of ё and е, Latin and Cyrillic letters, a literal percent sign, an
        // empty text and Nulls. Two are not valid UTF-8: one has a stray \xFF before "ово", the
        // other is a lone lead byte. New rows belong at the end, because the literal index lists
        // below count from 0.
        rows = {
            {1, "Новосёлки"},     {2, "НОВОСЁЛКИ"},    {3, "ёлка"},       {4, "Ёлка"},         {5, "елка"},
            {6, "Kirovo ово"},    {7, "ДЕПО depot"},   {8, null},         {9, ""},             {null, "ab\xFF" "ово"},
            {11, "Straße ово"},   {12, "ёж"},          {13, "ЁЖ"},        {-4, "Ѣ ово"},       {200, "ово"},
            {13, "\xD0"},         {14, "ОвО"},         {15, "a%b"},       {null, null},        {2147483647, "Ё"},
        };
    }
};

void LoadInto(TestController& c, bool typed, const FilterInPlaceRows& data) {
    // Expects a controller without columns, so that the number becomes column 0 and the text
    // column 1 in both variants.
    c.AddColumn(typed ? TcxIntegerValueType::Class() : TcxVariantValueType::Class());
    c.AddColumn(typed ? TcxStringValueType::Class() : TcxVariantValueType::Class());
    c.BeginUpdate();
    for (const auto& row : data.rows) {
        const int record = c.AppendRecord();
        // Both controllers receive the same variants in the same order, so equal record indexes
        // mean equal rows.
        for (std::size_t i = 0; i < row.size(); ++i) c.SetValue(record, static_cast<int>(i), row[i]);
    }
    c.EndUpdate();
}

std::vector<int> Kept(TestController& c, TcxFilterCriteriaOptions options,
                      const std::function<void(TestController&)>& conditions) {
    // Switches the filter off before clearing it, so the conditions are built on an inactive
    // filter and evaluated when it is switched on again below.
    c.Filter().SetActive(false);
    c.Filter().RemoveAll();
    c.Filter().SetOptions(options);
    // Set on each call because one of the cases changes it to '*', which would otherwise carry
    // over into the next case on the same controller.
    c.Filter().SetPercentWildcard('%');
    conditions(c);
    c.Filter().SetActive(true);
    // The result is the record index of each remaining row, so a difference in order would fail
    // the comparison as well as a missing record.
    return RowRecords(c);
}

TEST(FilterInPlace, KeepsTheRecordsFilteringThroughVariantsKeeps) {
    const FilterInPlaceRows data;
    TestController typed, variants;
    LoadInto(typed, true, data);
    LoadInto(variants, false, data);

    using Conditions = std::function<void(TestController&)>;
    const auto one = [](int item, TcxFilterOperatorCode code, Variant value) -> Conditions {
        // Captures by copy, since the returned function outlives the arguments of this call and
        // runs later, once per controller and option set.
        return [=](TestController& c) { c.Filter().AddCondition(nullptr, c.GetItem(item), "", value, code); };
    };
    // 13 occurs twice in the number column and 200 once, so the list has to match several records.
    const Variant list = Variant::ArrayOf({Variant(2), Variant(13), Variant(200)});
    // Neither bound is stored in equal measure: 3 and 12 are the ends, with 3 present in the table
    // and 12 absent, so the range is tested at a stored and at an unstored limit.
    const Variant range = Variant::ArrayOf({Variant(3), Variant(12)});
    const std::vector<std::pair<const char*, Conditions>> cases = {
        {"contains", one(1, foLike, "%ово%")},
        {"contains Ё", one(1, foLike, "%ё%")},
        {"begins with", one(1, foLike, "ёл%")},
        {"ends with", one(1, foLike, "%ка")},
        {"one character over two bytes", one(1, foLike, "_лка")},
        {"percent only", one(1, foLike, "%")},
        {"underscores", one(1, foLike, "__")},
        {"like without wildcards", one(1, foLike, "ёж")},
        {"not like", one(1, foNotLike, "%ово%")},
        {"equal text", one(1, foEqual, "ёж")},
        {"not equal text", one(1, foNotEqual, "ЁЖ")},
        {"equal wildcard text", one(1, foEqual, "A%B")},
        {"text is null", one(1, foEqual, Variant::Null())},
        {"text is not null", one(1, foNotEqual, Variant::Null())},
        {"greater", one(0, foGreater, 12)},
        {"less or equal", one(0, foLessEqual, 5)},
        {"equal number", one(0, foEqual, 13)},
        {"greater than a fraction", one(0, foGreater, 12.5)},
        {"between", one(0, foBetween, range)},
        {"not between", one(0, foNotBetween, range)},
        {"in list", one(0, foInList, list)},
        {"not in list", one(0, foNotInList, list)},
        {"number is null", one(0, foEqual, Variant::Null())},
        {"and group",
         [&](TestController& c) {
             // Both conditions are added without a parent group. The text condition alone would
             // also keep records whose number is 5 or less, such as record 0.
             one(0, foGreater, 5)(c);
             one(1, foLike, "%ово%")(c);
         }},
        {"or of an and group and a list",
         [&](TestController& c) {
             c.Filter().TopGroup()->SetGroupOperator(TcxFilterGroupOperator::Or);
             // The nested group needs both of its conditions, while the list joins as an
             // alternative: record 11 fails the text condition, and record 12 with the number 13
             // is kept by the list alone.
             TcxFilterCriteriaItemList* both = c.Filter().TopGroup()->AddGroup(TcxFilterGroupOperator::And);
             c.Filter().AddCondition(both, c.GetItem(0), "", 5, foGreater);
             c.Filter().AddCondition(both, c.GetItem(1), "", "%ово%", foLike);
             one(0, foInList, list)(c);
         }},
        {"not and, not or",
         [&](TestController& c) {
             // Negates the pair as a whole: a record is dropped by this group only if its number
             // is above 12 and its text also contains the letter.
             TcxFilterCriteriaItemList* notAnd = c.Filter().TopGroup()->AddGroup(TcxFilterGroupOperator::NotAnd);
             c.Filter().AddCondition(notAnd, c.GetItem(0), "", 12, foGreater);
             c.Filter().AddCondition(notAnd, c.GetItem(1), "", "%о%", foLike);
             // Here one match is enough to drop a record, so the number 2 and the text "ЁЖ" each
             // exclude on their own.
             TcxFilterCriteriaItemList* notOr = c.Filter().TopGroup()->AddGroup(TcxFilterGroupOperator::NotOr);
             c.Filter().AddCondition(notOr, c.GetItem(0), "", 2, foEqual);
             c.Filter().AddCondition(notOr, c.GetItem(1), "", "ЁЖ", foEqual);
         }},
        {"other wildcard",
         [&](TestController& c) {
             // Replaces the '%' that Kept has just set; this works because Kept runs the
             // conditions after its own settings.
             c.Filter().SetPercentWildcard('*');
             one(1, foLike, "*ово*")(c);
         }},
        {"or of numbers, a fraction and a text",
         [&](TestController& c) {
             c.Filter().TopGroup()->SetGroupOperator(TcxFilterGroupOperator::Or);
             one(0, foEqual, 13)(c);
             // An integer column compared with 12.5 cannot be decided by whole-number equality, so
             // a fraction stands beside a whole bound and a text in one group.
             one(0, foGreater, 12.5)(c);
             one(1, foLike, "%ово%")(c);
         }},
        {"and of a fraction and a text",
         [&](TestController& c) {
             one(0, foLess, 4)(c);
             // Adds nothing to the condition above for numbers, since a value below 4 is also
             // below 12.5; the two bounds differ in type, not in outcome.
             one(0, foLess, 12.5)(c);
             one(1, foNotLike, "%ка")(c);
         }},
        {"and of a text, then a number",
         [&](TestController& c) {
             // The same two conditions as in the "and group" case in the opposite order, so the
             // text is met before the number.
             one(1, foLike, "%ово%")(c);
             one(0, foGreater, 5)(c);
         }},
        {"or of a text, then a number",
         [&](TestController& c) {
             c.Filter().TopGroup()->SetGroupOperator(TcxFilterGroupOperator::Or);
             one(1, foLike, "%ё%")(c);
             one(0, foLess, 3)(c);
         }},
        {"not and of a text, a group and a number",
         [&](TestController& c) {
             c.Filter().TopGroup()->SetGroupOperator(TcxFilterGroupOperator::NotAnd);
             one(1, foNotLike, "%ка")(c);
             // The inner alternative sits between a text and a number condition, so the negated
             // group has to combine a nested answer with answers on both sides of it.
             TcxFilterCriteriaItemList* either = c.Filter().TopGroup()->AddGroup(TcxFilterGroupOperator::Or);
             c.Filter().AddCondition(either, c.GetItem(1), "", "ЁЖ", foEqual);
             c.Filter().AddCondition(either, c.GetItem(0), "", 12, foGreater);
             one(0, foNotEqual, 13)(c);
         }},
        {"empty groups",
         [&](TestController& c) {
             c.Filter().TopGroup()->SetGroupOperator(TcxFilterGroupOperator::Or);
             // This group stays empty on purpose, as does the Or group inside the And group below.
             // What matters is that both controllers give empty groups the same meaning.
             c.Filter().TopGroup()->AddGroup(TcxFilterGroupOperator::NotOr);
             TcxFilterCriteriaItemList* both = c.Filter().TopGroup()->AddGroup(TcxFilterGroupOperator::And);
             both->AddGroup(TcxFilterGroupOperator::Or);
             c.Filter().AddCondition(both, c.GetItem(0), "", 5, foLess);
         }},
        {"not groups within not groups",
         [&](TestController& c) {
             // Three levels of negation follow: NotOr at the top, NotAnd inside it and NotOr
             // inside that, so an answer turned round at the wrong level would change the kept
             // records.
             c.Filter().TopGroup()->SetGroupOperator(TcxFilterGroupOperator::NotOr);
             TcxFilterCriteriaItemList* notAnd = c.Filter().TopGroup()->AddGroup(TcxFilterGroupOperator::NotAnd);
             c.Filter().AddCondition(notAnd, c.GetItem(0), "", 5, foGreater);
             TcxFilterCriteriaItemList* notOr = notAnd->AddGroup(TcxFilterGroupOperator::NotOr);
             c.Filter().AddCondition(notOr, c.GetItem(1), "", "%о%", foLike);
             c.Filter().AddCondition(notOr, c.GetItem(0), "", 2, foEqual);
             one(0, foEqual, Variant::Null())(c);
         }},
    };
    // Each case runs under five option sets, from none to all three together, and the message on
    // failure names the case and the option bits.
    for (const TcxFilterCriteriaOptions options :
         {TcxFilterCriteriaOptions{0}, TcxFilterCriteriaOptions{fcoCaseInsensitive},
          TcxFilterCriteriaOptions{fcoCaseInsensitive | fcoSoftNull}, TcxFilterCriteriaOptions{fcoIgnoreNull},
          TcxFilterCriteriaOptions{fcoCaseInsensitive | fcoSoftNull | fcoIgnoreNull}})
        for (const auto& [name, conditions] : cases)
            EXPECT_EQ(Kept(typed, options, conditions), Kept(variants, options, conditions))
                << name << ", options " << options;
}

// Every type kept as a plain number, with its nulls and edges, under every
// comparison with whole numbers, fractions and the edges of exactness.
TEST(FilterInPlace, NumberColumnsKeepTheRecordsFilteringThroughVariantsKeeps) {
    using Limits64 = std::numeric_limits<std::int64_t>;
    const Variant null = Variant::Null();
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    // 2^53 is the limit up to which a double holds each whole number. 2^53 + 1 rounds to 2^53 as a
    // double, so a comparison that went through double would treat the two as equal.
    const long long exact = 1LL << 53;
    // Takes ten-thousandths: 300000 is 30, 300001 is 30.0001 and 5000 is 0.5.
    const auto currency = [](std::int64_t units) { return Variant::FromCurrency(units); };
    struct Column {
        const char* name;
        TcxValueTypeClass type;
        // The stored values gather around 0 and 30, the numbers used as bounds below, and at the
        // limits of the type.
        std::vector<Variant> values;
    };
    const std::vector<Column> columns = {
        {"smallint", TcxSmallintValueType::Class(), {null, -32768, -1, 0, 1, 30, 31, 32767}},
        {"integer", TcxIntegerValueType::Class(), {null, INT32_MIN, -1, 0, 30, 31, INT32_MAX}},
        {"word", TcxWordValueType::Class(), {null, 0, 1, 30, 31, 65535}},
        {"boolean", TcxBooleanValueType::Class(), {null, true, false}},
        {"float",
         TcxFloatValueType::Class(),
         {null, -0.0, 0.0, 30.0, std::nextafter(30.0, 31.0), std::nextafter(30.0, 29.0), 30.5, -1e308, 1e308, inf,
          -inf, nan, 1e-300, static_cast<double>(exact) + 2}},
        // Values rounded to the fourth decimal as they are stored.
        {"currency",
         TcxCurrencyValueType::Class(),
         {null, currency(300000), currency(300001), currency(299999), currency(0), currency(-1), currency(5000),
          0.00005, 30.00015, 30.49995, currency(Limits64::max()), currency(Limits64::min())}},
        {"date time", TcxDateTimeValueType::Class(),
         {null, Variant::FromDate(0), Variant::FromDate(-1.25), Variant::FromDate(30), Variant::FromDate(45000.5)}},
        {"large integer",
         TcxLargeIntValueType::Class(),
         {null, Limits64::min(), -exact - 1, -exact, 0LL, 30LL, exact, exact + 1, Limits64::max()}},
    };
    // Bounds of other types than the column are included, such as a date, a boolean and the text
    // "30", so conversions are compared and not only numbers of one type.
    const std::vector<Variant> bounds = {
        30,    30.0, 30.5, -0.0, 0,   -1, nan, inf, currency(300001), currency(5000), exact + 1, exact,
        -exact - 1,  Variant::FromDate(30), 1e308, true, "30"};
    // Some ranges mix a whole end with a fraction or go beyond 2^53, and one has NaN at both ends.
    const std::vector<Variant> ranges = {
        Variant::ArrayOf({Variant(0), Variant(30)}),         Variant::ArrayOf({Variant(-0.0), Variant(30.5)}),
        Variant::ArrayOf({Variant(29.5), Variant(exact + 1)}), Variant::ArrayOf({Variant(-exact - 1), Variant(0.5)}),
        Variant::ArrayOf({Variant(nan), Variant(nan)}),     Variant::ArrayOf({Variant(-inf), Variant(0)}),
        Variant::ArrayOf({Variant(0.5), Variant(30)}),
    };
    const std::vector<Variant> lists = {
        Variant::ArrayOf({Variant(0), Variant(30), Variant(-1)}),
        Variant::ArrayOf({Variant(30.0), Variant(0.5), Variant(exact + 1)}),
    };
    // Gives 122 conditions: 2 for Null, 17 bounds by 6 operators, 7 ranges by 2 and 2 lists by 2.
    // A failure reports only the index: 0 and 1 are Null, 2 to 103 bounds, 104 to 117 ranges, 118
    // to 121 lists. Index 20, for example, is bound (20 - 2) / 6 = 3, which is -0.0, with foEqual.
    std::vector<std::pair<TcxFilterOperatorCode, Variant>> conditions = {{foEqual, null}, {foNotEqual, null}};
    for (const Variant& bound : bounds)
        for (const TcxFilterOperatorCode code : {foEqual, foNotEqual, foLess, foLessEqual, foGreater, foGreaterEqual})
            conditions.emplace_back(code, bound);
    for (const Variant& range : ranges)
        for (const TcxFilterOperatorCode code : {foBetween, foNotBetween}) conditions.emplace_back(code, range);
    for (const Variant& list : lists)
        for (const TcxFilterOperatorCode code : {foInList, foNotInList}) conditions.emplace_back(code, list);

    for (const Column& column : columns) {
        TestController typed, variants;
        typed.AddColumn(column.type);
        variants.AddColumn(TcxVariantValueType::Class());
        for (const Variant& value : column.values) typed.SetValue(typed.AppendRecord(), 0, value);
        // Copies what the typed column gives back and not the original values. A currency column
        // rounds 30.00015 as it stores it, and the variant column must hold that rounded value for
        // the results to be comparable.
        for (int record = 0; record < typed.RecordCount(); ++record)
            variants.SetValue(variants.AppendRecord(), 0, typed.GetValue(record, 0));
        for (const TcxFilterCriteriaOptions options : {TcxFilterCriteriaOptions{0}, TcxFilterCriteriaOptions{fcoIgnoreNull}})
            for (std::size_t i = 0; i < conditions.size(); ++i) {
                const auto& [code, value] = conditions[i];
                const auto add = [&](TestController& c) { c.Filter().AddCondition(nullptr, c.GetItem(0), "", value, code); };
                EXPECT_EQ(Kept(typed, options, add), Kept(variants, options, add))
                    << column.name << ", condition " << i << " (operator " << code << "), options " << options;
            }
    }
}

// A group whose answer is decided (no record holds 999) still evaluates a
// later condition that raises: every condition but those read in place
// without a fault is evaluated.
TEST(FilterInPlace, AConditionAfterADecidedAnswerStillRaises) {
    const FilterInPlaceRows data;
    TestController typed;
    LoadInto(typed, true, data);
    // No number in the table is 999, so this condition is false for each record and the And group
    // is already decided before the next one.
    typed.Filter().AddCondition(nullptr, typed.GetItem(0), "", 999, foEqual);
    // An array is no usable pattern for foLike, and evaluating the condition raises.
    typed.Filter().AddCondition(nullptr, typed.GetItem(1), "", Variant::ArrayOf({Variant("a"), Variant("b")}),
                                foLike);
    // The error appears when the filter is switched on, because that is when the conditions are
    // evaluated; adding them raises nothing.
    EXPECT_THROW(typed.Filter().SetActive(true), platform::EVariantError);
}

// A condition matched once keeps no pattern made with the wildcard of then.
TEST(FilterInPlace, AChangedWildcardTakesItsMeaningAtOnce) {
    const FilterInPlaceRows data;
    TestController typed, variants;
    LoadInto(typed, true, data);
    LoadInto(variants, false, data);
    for (TestController* c : {&typed, &variants}) {
        c->Filter().SetOptions(fcoCaseInsensitive);
        // While '%' is the wildcard, the stars are ordinary characters, and no text in the table
        // contains them.
        c->Filter().AddCondition(nullptr, c->GetItem(1), "", "*ово*", foLike);
        c->Filter().SetActive(true);
        // Has to be read before the wildcard changes: it shows that the condition was really
        // matched with the old meaning.
        EXPECT_EQ(RowRecords(*c), std::vector<int>{});
        // Changes the wildcard on an active filter. The rows read below must follow without the
        // filter being switched off and on.
        c->Filter().SetPercentWildcard('*');
    }
    EXPECT_EQ(RowRecords(typed), RowRecords(variants));
    // The fixed list keeps both controllers from being wrong in the same way. Record 16, "ОвО", is
    // there because case is ignored, and record 9 although it holds an invalid byte.
    EXPECT_EQ(RowRecords(typed), (std::vector<int>{0, 1, 5, 9, 10, 13, 14, 16}));
}

// The criteria evaluated one record at a time outside a filtering pass
// read the same values.
TEST(FilterInPlace, ARecordEvaluatedAloneMatchesAsInAPass) {
    const FilterInPlaceRows data;
    TestController typed;
    LoadInto(typed, true, data);
    typed.Filter().SetOptions(fcoCaseInsensitive);
    typed.Filter().AddCondition(nullptr, typed.GetItem(1), "", "%ово%", foLike);
    typed.Filter().SetActive(true);
    const std::vector<int> kept = RowRecords(typed);
    std::vector<int> alone;
    // Goes through the records in ascending order, which matches the row order here because
    // nothing is sorted or grouped.
    for (int record = 0; record < typed.RecordCount(); ++record)
        if (typed.Filter().EvaluateRecord(record)) alone.push_back(record);
    EXPECT_EQ(alone, kept);
    EXPECT_EQ(kept, (std::vector<int>{0, 1, 5, 9, 10, 13, 14, 16}));
}

// A value edited while the filter is on is matched by its new text, in
// either case.
TEST(FilterInPlace, AnEditedValueIsMatchedByItsNewText) {
    const FilterInPlaceRows data;
    TestController typed;
    LoadInto(typed, true, data);
    typed.Filter().SetOptions(fcoCaseInsensitive);
    // Drops record 9, whose number is Null, and record 13 with -4; both would pass the text
    // condition.
    typed.Filter().AddCondition(nullptr, typed.GetItem(0), "", 0, foGreater);
    typed.Filter().AddCondition(nullptr, typed.GetItem(1), "", "%ово%", foLike);
    typed.Filter().SetActive(true);
    EXPECT_EQ(RowRecords(typed), (std::vector<int>{0, 1, 5, 10, 14, 16}));
    // Record 2 has the number 3 and now contains "ОВО" in capitals, so it enters the result.
    typed.SetValue(2, 1, "КОВОЧКА");
    // The new text no longer contains "ово", so record 0 must leave.
    typed.SetValue(0, 1, "Новсёлки");
    // Only the case of the letters changes, so record 16 stays in the result.
    typed.SetValue(16, 1, "оВо");
    EXPECT_EQ(RowRecords(typed), (std::vector<int>{1, 2, 5, 10, 14, 16}));
}

}  // namespace
