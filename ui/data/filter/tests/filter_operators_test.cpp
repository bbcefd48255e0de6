// Filter operators: matching of the comparison, LIKE, between and in-list
// operators, and the date ranges for fixed todays.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/rtl/clock.h"
#include "platform/rtl/datetext.h"
#include "platform/rtl/formatsettings.h"
#include "ui/data/filter/date_operators.h"
#include "ui/data/filter/tests/test_criteria.h"

using namespace data;
using namespace data::test;
using platform::TDateTime;
using platform::Variant;

namespace {

// A calendar date in the order year, month, day, so that table rows can spell it as Day{2025, 3,
// 12} or as a nested {2025, 3, 10}. Value() gives the midnight that starts the day; a time of day
// is added as a fraction, so Value() + 0.6 is still the same date.
struct Day {
    int y, m, d;
    TDateTime Value() const { return platform::EncodeDate(y, m, d); }
};

// Builds the date for failure messages only. Decoding leaves out the time of day, and the parts
// are not padded: 12 March 2025 gives 2025-3-12.
std::string DayText(TDateTime value) {
    int y = 0, m = 0, d = 0;
    platform::DecodeDate(value, y, m, d);
    return std::to_string(y) + "-" + std::to_string(m) + "-" + std::to_string(d);
}

// The locale with Monday (or Sunday) as the first day of the week.
platform::TFormatSettings WeekSettings(bool sundayFirst) {
    platform::TFormatSettings settings = platform::DefaultFormatSettings();
    // Weekdays count from 0 for Monday, which makes Sunday 6 and not 0 or 7.
    settings.FirstDayOfWeek = sundayFirst ? 6 : 0;
    return settings;
}

}  // namespace

// Every row gets its own criteria with one field, one record and one condition, so no row can
// influence the next and the result of the record is the result of that single operator.
TEST(FilterOperators, Matching) {
    struct Case {
        TcxFilterOperatorCode code;
        Variant condition;
        Variant record;
        bool matches;
    };
    // The array operators take their operands as one Variant array: any number of values for the
    // in-list codes, exactly a lower and an upper bound for the between codes. Both bounds belong
    // to the range, so 10 and 20 match while 9 and 21 do not.
    const Variant list = Variant::ArrayOf({Variant(1), Variant(2), Variant(3)});
    const Variant range = Variant::ArrayOf({Variant(10), Variant(20)});
    // The record is the left operand and the condition the right one: foLess with condition 5
    // accepts record 4. Numbers compare by value across types, so 5 equals 5.0. Text compares with
    // case as no option is set, so "a" differs from "A". LIKE works on the text of the record,
    // which is how "12_" matches the number 123. The negated codes repeat the values of their
    // positive partners with the opposite result.
    const Case cases[] = {
        {foEqual, Variant(5), Variant(5), true},
        {foEqual, Variant(5), Variant(5.0), true},
        {foEqual, Variant(5), Variant(6), false},
        {foEqual, Variant("a"), Variant("a"), true},
        {foEqual, Variant("a"), Variant("A"), false},
        {foNotEqual, Variant(5), Variant(6), true},
        {foNotEqual, Variant(5), Variant(5), false},
        {foLess, Variant(5), Variant(4), true},
        {foLess, Variant(5), Variant(5), false},
        {foLessEqual, Variant(5), Variant(5), true},
        {foLessEqual, Variant(5), Variant(6), false},
        {foGreater, Variant(5), Variant(6), true},
        {foGreater, Variant(5), Variant(5), false},
        {foGreaterEqual, Variant(5), Variant(5), true},
        {foGreaterEqual, Variant(5), Variant(4), false},
        {foLike, Variant("a%"), Variant("abc"), true},
        {foLike, Variant("a%"), Variant("bac"), false},
        {foLike, Variant("12_"), Variant(123), true},
        {foNotLike, Variant("a%"), Variant("bac"), true},
        {foNotLike, Variant("a%"), Variant("abc"), false},
        {foBetween, range, Variant(10), true},
        {foBetween, range, Variant(20), true},
        {foBetween, range, Variant(15), true},
        {foBetween, range, Variant(9), false},
        {foBetween, range, Variant(21), false},
        {foNotBetween, range, Variant(9), true},
        {foNotBetween, range, Variant(10), false},
        {foInList, list, Variant(2), true},
        {foInList, list, Variant(4), false},
        {foNotInList, list, Variant(4), true},
        {foNotInList, list, Variant(1), false},
        {foInList, Variant::ArrayOf({Variant("x"), Variant("y")}), Variant("y"), true},
    };
    for (const Case& c : cases) {
        TestCriteria criteria;
        // The last argument holds the values of the field by record number, so the single value
        // here is what EvaluateRecord(0) reads.
        TestField* field = criteria.AddField(1, "F", {}, {c.record});
        criteria.AddCondition(nullptr, field, "", c.condition, c.code);
        EXPECT_EQ(criteria.EvaluateRecord(0), c.matches)
            << "code " << int(c.code) << " record " << platform::VarToStr(c.record);
    }
}

// Shows that LIKE takes its wildcards from the criteria and that the default characters lose their
// meaning once replaced. With '?' for one character, "a?c" accepts both "a%c" and "abc"; with '%'
// now an ordinary character, "a%c" accepts only the record that really contains it.
TEST(FilterOperators, TheWildcardsAreTheCriteria) {
    TestCriteria criteria;
    TestField* field = criteria.AddField(1, "F", {}, {Variant("a%c"), Variant("abc")});
    criteria.SetPercentWildcard('*');
    criteria.SetUnderscoreWildcard('?');
    criteria.AddCondition(nullptr, field, "", Variant("a?c"), foLike);
    EXPECT_TRUE(criteria.EvaluateRecord(0));
    EXPECT_TRUE(criteria.EvaluateRecord(1));
    // Drops the condition but leaves the fields and wildcards alone. The last two checks depend on
    // that: with '%' back as a wildcard, "abc" would match too.
    criteria.RemoveAll();
    criteria.AddCondition(nullptr, field, "", Variant("a%c"), foLike);
    EXPECT_TRUE(criteria.EvaluateRecord(0));
    EXPECT_FALSE(criteria.EvaluateRecord(1));
}

// Each row is checked twice: first the bounds the operator reports, then the outcome of real
// records placed just inside and just outside those bounds.
TEST(FilterOperators, DateRangesForFixedTodays) {
    struct Case {
        Day today;
        bool sundayFirst;
        TcxFilterOperatorCode code;
        // Both days are inclusive, the way a person would name the range. The operator reports a
        // half-open range instead, and 0 for an open side, so the checks below convert.
        std::optional<Day> first;  // none: open
        std::optional<Day> last;
    };
    const Day wed{2025, 3, 12};
    // The day-count ranges include today: the last 7 days on 12 March are 6 to 12 March, and the
    // next 30 days are 20 days of March and 10 of April. The week, month and year ranges cover
    // whole periods and leave the current one out for "last" and "next": the last two weeks end on
    // Sunday 9 March, before the running week.
    const Case cases[] = {
        // Wednesday 12 March 2025, Monday first: every operator.
        {wed, false, foYesterday, Day{2025, 3, 11}, Day{2025, 3, 11}},
        {wed, false, foToday, Day{2025, 3, 12}, Day{2025, 3, 12}},
        {wed, false, foTomorrow, Day{2025, 3, 13}, Day{2025, 3, 13}},
        {wed, false, foLast7Days, Day{2025, 3, 6}, Day{2025, 3, 12}},
        {wed, false, foLastWeek, Day{2025, 3, 3}, Day{2025, 3, 9}},
        {wed, false, foLast14Days, Day{2025, 2, 27}, Day{2025, 3, 12}},
        {wed, false, foLastTwoWeeks, Day{2025, 2, 24}, Day{2025, 3, 9}},
        {wed, false, foLast30Days, Day{2025, 2, 11}, Day{2025, 3, 12}},
        {wed, false, foLastMonth, Day{2025, 2, 1}, Day{2025, 2, 28}},
        {wed, false, foLastYear, Day{2024, 1, 1}, Day{2024, 12, 31}},
        {wed, false, foInPast, std::nullopt, Day{2025, 3, 11}},
        {wed, false, foThisWeek, Day{2025, 3, 10}, Day{2025, 3, 16}},
        {wed, false, foThisMonth, Day{2025, 3, 1}, Day{2025, 3, 31}},
        {wed, false, foThisYear, Day{2025, 1, 1}, Day{2025, 12, 31}},
        {wed, false, foNext7Days, Day{2025, 3, 12}, Day{2025, 3, 18}},
        {wed, false, foNextWeek, Day{2025, 3, 17}, Day{2025, 3, 23}},
        {wed, false, foNext14Days, Day{2025, 3, 12}, Day{2025, 3, 25}},
        {wed, false, foNextTwoWeeks, Day{2025, 3, 17}, Day{2025, 3, 30}},
        {wed, false, foNext30Days, Day{2025, 3, 12}, Day{2025, 4, 10}},
        {wed, false, foNextMonth, Day{2025, 4, 1}, Day{2025, 4, 30}},
        {wed, false, foNextYear, Day{2026, 1, 1}, Day{2026, 12, 31}},
        {wed, false, foInFuture, Day{2025, 3, 13}, std::nullopt},
        // The same Wednesday with Sunday first.
        {wed, true, foThisWeek, Day{2025, 3, 9}, Day{2025, 3, 15}},
        {wed, true, foLastWeek, Day{2025, 3, 2}, Day{2025, 3, 8}},
        {wed, true, foNextTwoWeeks, Day{2025, 3, 16}, Day{2025, 3, 29}},
        // Monday 10 March: the week starts today.
        {{2025, 3, 10}, false, foLast7Days, Day{2025, 3, 4}, Day{2025, 3, 10}},
        {{2025, 3, 10}, false, foNext7Days, Day{2025, 3, 10}, Day{2025, 3, 16}},
        {{2025, 3, 10}, false, foThisWeek, Day{2025, 3, 10}, Day{2025, 3, 16}},
        {{2025, 3, 10}, true, foThisWeek, Day{2025, 3, 9}, Day{2025, 3, 15}},
        // 15 January: the month and year before.
        {{2025, 1, 15}, false, foLastMonth, Day{2024, 12, 1}, Day{2024, 12, 31}},
        {{2025, 1, 15}, false, foLastYear, Day{2024, 1, 1}, Day{2024, 12, 31}},
        // 20 November and 20 December: the months and years after.
        {{2025, 11, 20}, false, foNextMonth, Day{2025, 12, 1}, Day{2025, 12, 31}},
        {{2025, 12, 20}, false, foNextMonth, Day{2026, 1, 1}, Day{2026, 1, 31}},
        {{2025, 12, 20}, false, foThisMonth, Day{2025, 12, 1}, Day{2025, 12, 31}},
        {{2025, 12, 20}, false, foNextYear, Day{2026, 1, 1}, Day{2026, 12, 31}},
        {{2025, 12, 20}, false, foNext30Days, Day{2025, 12, 20}, Day{2026, 1, 18}},
        // 29 February of a leap year.
        {{2024, 2, 29}, false, foThisMonth, Day{2024, 2, 1}, Day{2024, 2, 29}},
        {{2024, 2, 29}, false, foLastMonth, Day{2024, 1, 1}, Day{2024, 1, 31}},
        {{2024, 2, 29}, false, foNextMonth, Day{2024, 3, 1}, Day{2024, 3, 31}},
        {{2024, 2, 29}, false, foTomorrow, Day{2024, 3, 1}, Day{2024, 3, 1}},
        {{2024, 2, 29}, false, foLast30Days, Day{2024, 1, 31}, Day{2024, 2, 29}},
        {{2024, 2, 29}, false, foNextYear, Day{2025, 1, 1}, Day{2025, 12, 31}},
        // The last year the dates reach: ranges stop after 31 December 9999.
        {{9999, 12, 20}, false, foThisYear, Day{9999, 1, 1}, Day{9999, 12, 31}},
        {{9999, 12, 20}, false, foThisMonth, Day{9999, 12, 1}, Day{9999, 12, 31}},
    };
    for (const Case& c : cases) {
        // Locale and clock must be in place before the condition is added, because the range is
        // worked out at that point. Locals die in reverse order, so the criteria are gone before
        // the clock and the settings they were made under.
        const platform::TLocaleSettingsGuard locale(WeekSettings(c.sundayFirst));
        // 0.6 of a day is 14:24. The expected bounds are midnights, so a range that kept the time
        // of day of the clock would fail every row with a closed side.
        platform::TFixedClock clock(c.today.Value() + 0.6);
        TestCriteria criteria;
        TestField* born = criteria.AddField(1, "Born");
        // The condition value is null because a date operator needs none: its range comes from the
        // operator code, the clock and the locale.
        TcxFilterCriteriaItem* condition = criteria.AddCondition(nullptr, born, "", Variant::Null(), c.code);
        // The checked cast makes sure that the code produced a date operator; the assertion then
        // ends the whole test, as the lines below use the pointer.
        auto* op = dynamic_cast<TcxFilterDateOperator*>(condition->Operator());
        ASSERT_NE(op, nullptr);
        const std::string name = "code " + std::to_string(c.code) + " on " + DayText(c.today.Value()) +
                                 (c.sundayFirst ? " (Sunday first)" : "");
        EXPECT_EQ(op->RangeStart(), c.first ? c.first->Value() : 0) << name << ": " << DayText(op->RangeStart());
        // The end is exclusive, the midnight after the last day: a range ending on 12 March
        // reports 13 March. Adding 1 to the value also works for 31 December 9999, whose next day
        // could not be encoded as a date.
        EXPECT_EQ(op->RangeEnd(), c.last ? c.last->Value() + 1 : 0) << name << ": " << DayText(op->RangeEnd());
        // The first and last days match at any time of day; the days around
        // them do not.
        struct Probe {
            TDateTime value;
            bool matches;
        };
        std::vector<Probe> probes;
        // An open side has no edge to test, so foInPast and foInFuture get two probes and the
        // others four.
        if (c.first) {
            probes.push_back({c.first->Value(), true});
            probes.push_back({c.first->Value() - 0.25, false});
        }
        if (c.last) {
            // 0.99 of a day is about 23:45, still inside. The next midnight equals RangeEnd and
            // must be refused, which tells an exclusive end from an inclusive one.
            probes.push_back({c.last->Value() + 0.99, true});
            probes.push_back({c.last->Value() + 1, false});
        }
        for (const Probe& probe : probes) {
            // The value is swapped in the field itself, without a change to the criteria, so the
            // range stays the one computed above and only the record differs.
            born->values = {Variant::FromDate(probe.value)};
            EXPECT_EQ(criteria.EvaluateRecord(0), probe.matches) << name << " at " << probe.value;
        }
        born->values = {Variant::Null()};
        // A null date must fail on half-open ranges too: foInPast has no lower bound, so a null
        // taken for 0 would slip in.
        EXPECT_FALSE(criteria.EvaluateRecord(0)) << name;
    }
}

// The year after 9999 and the year or month before January of year 1 cannot be encoded. Adding
// such a condition must still succeed and give a filter that matches nothing.
TEST(FilterOperators, RangesAtTheEndsOfTheCalendarAreEmptyNotErrors) {
    struct Case {
        Day today;
        TcxFilterOperatorCode code;
    };
    const Case cases[] = {
        {{9999, 12, 20}, foNextYear},  {{9999, 12, 20}, foNextMonth}, {{9999, 11, 20}, foNextYear},
        {{1, 1, 15}, foLastYear},      {{1, 1, 15}, foLastMonth},
    };
    for (const Case& c : cases) {
        platform::TFixedClock clock(c.today.Value());
        TestCriteria criteria;
        TestField* born = criteria.AddField(1, "Born");
        TcxFilterCriteriaItem* condition = nullptr;
        // The condition is declared outside because the macro puts its statement in a block of its
        // own.
        ASSERT_NO_THROW(condition = criteria.AddCondition(nullptr, born, "", Variant::Null(), c.code));
        auto* op = static_cast<TcxFilterDateOperator*>(condition->Operator());
        // Equal bounds alone do not prove an empty range, since 0 and 0 also stand for "no range
        // yet", which lets records through. The first and last dates of the calendar are therefore
        // evaluated as well.
        EXPECT_EQ(op->RangeStart(), op->RangeEnd()) << DayText(c.today.Value()) << " code " << int(c.code);
        EXPECT_NO_THROW(criteria.ExpressionText());
        for (const Day day : {Day{1, 1, 1}, Day{9999, 12, 31}}) {
            born->values = {Variant::FromDate(day.Value())};
            EXPECT_FALSE(criteria.EvaluateRecord(0));
        }
    }
}

// The range is a snapshot taken when a change is applied. The clock starts on 12 March at 22:48
// and moves to 01:12 on 13 March, yet "today" remains the 12th until the criteria change again.
TEST(FilterOperators, RangesFollowAppliedChangesNotTheClock) {
    const platform::TLocaleSettingsGuard locale(WeekSettings(false));
    platform::TFixedClock clock(platform::EncodeDate(2025, 3, 12) + 0.95);
    TestCriteria criteria;
    TestField* born = criteria.AddField(1, "Born", {},
                                        {Variant::FromDate(platform::EncodeDate(2025, 3, 12)),
                                         Variant::FromDate(platform::EncodeDate(2025, 3, 13)),
                                         Variant::FromDate(platform::EncodeDate(1990, 1, 1))});
    criteria.AddCondition(nullptr, born, "", Variant::Null(), foToday);
    clock.Advance(0.1);  // past midnight
    EXPECT_TRUE(criteria.EvaluateRecord(0));
    EXPECT_FALSE(criteria.EvaluateRecord(1));
    // The format has no bearing on the range; it only triggers the recalculation that moves
    // "today" to the 13th.
    criteria.SetDateFormatText("yyyy");  // any applied change
    EXPECT_FALSE(criteria.EvaluateRecord(0));
    EXPECT_TRUE(criteria.EvaluateRecord(1));

    // Made under a lock, a date condition has no range until the lock goes.
    criteria.RemoveAll();
    criteria.LockChanges();
    TcxFilterCriteriaItem* condition = criteria.AddCondition(nullptr, born, "", Variant::Null(), foToday);
    auto* op = static_cast<TcxFilterDateOperator*>(condition->Operator());
    EXPECT_EQ(op->RangeStart(), 0);
    EXPECT_EQ(op->RangeEnd(), 0);
    // With both bounds at 0 even the record of 1990 passes, although it is far from today.
    EXPECT_TRUE(criteria.EvaluateRecord(2));
    // Unlocking applies the held change and computes the range from the clock as it stands, 13
    // March, so record 1 matches and the one of 1990 no longer does.
    criteria.UnlockChanges();
    EXPECT_FALSE(criteria.EvaluateRecord(2));
    EXPECT_TRUE(criteria.EvaluateRecord(1));
}
