// The calendar's month: the six-week grid from the locale's first day of the
// week, week numbers of its rows, key moves of the selection, and steps that
// stop with a beep at the ends of the calendar table.
#include "ui/editors_ext/calendar_month.h"

#include <cmath>

#include "platform/base/datetime.h"
#include "ui/data/locale/date_utils.h"
#include "ui/editors/tests/editors_test_support.h"

namespace editors::testing {
namespace {

using data::NullDate;
using data::TcxDateTime;

TcxDateTime Day(int year, int month, int day) {
    TcxDateTime value = 0;
    EXPECT_TRUE(platform::TryEncodeDate(year, month, day, value));
    return value;
}

class CalendarMonthTest : public EditorsTest {
protected:
    const data::TcxCustomCalendarTable* table = data::CalendarTableOfType(1);
};

TEST_F(CalendarMonthTest, TheGridStartsOnTheFirstWeekdayWithAtLeastOneDayBefore) {
    struct Case {
        TcxDateTime today;
        int firstWeekDay;
        TcxDateTime gridFirst;
    };
    const Case cases[] = {
        // 1 June 2026 is a Monday: a whole week of May comes first.
        {Day(2026, 6, 17), 1, Day(2026, 5, 25)},
        // 1 March 2026 is a Sunday.
        {Day(2026, 3, 9), 0, Day(2026, 2, 22)},
        {Day(2026, 3, 9), 1, Day(2026, 2, 23)},
        // 1 January 2026 is a Thursday.
        {Day(2026, 1, 31), 1, Day(2025, 12, 29)},
        {Day(2026, 1, 31), 4, Day(2025, 12, 25)},
        {Day(2026, 1, 31), 6, Day(2025, 12, 27)},
    };
    for (const Case& c : cases) {
        TcxCalendarMonth month(table, c.firstWeekDay, c.today + 0.75);
        EXPECT_EQ(month.SelectDate(), c.today) << "the time of day is dropped";
        EXPECT_EQ(month.GridFirstDate(), c.gridFirst) << c.today << " " << c.firstWeekDay;
        EXPECT_EQ(month.GridLastDate(), c.gridFirst + 41);
        EXPECT_EQ(month.CellDate(5, 6), c.gridFirst + 41);
        EXPECT_GT(month.GridLastDate(), month.LastDate());
    }
}

TEST_F(CalendarMonthTest, RowWeekNumbersFollowTheFirstWeekRule) {
    // January 2021 from Monday: the first row starts on 28 December 2020.
    TcxCalendarMonth month(table, 1, Day(2021, 1, 15));
    ASSERT_EQ(month.GridFirstDate(), Day(2020, 12, 28));
    struct Case {
        int rule;
        int row;
        int week;
    };
    const Case cases[] = {
        {3, 0, 53}, {3, 1, 1}, {3, 2, 2},  // the first week of four days
        {2, 1, 1},  {2, 2, 2},             // the first full week
        {1, 1, 2},  {1, 2, 3},             // the week of 1 January
    };
    for (const Case& c : cases) EXPECT_EQ(month.RowWeekNumber(c.row, c.rule), c.week) << c.rule << " " << c.row;
}

TEST_F(CalendarMonthTest, KeysMoveTheSelectionAndShowItsMonth) {
    TcxCalendarMonth month(table, 1, Day(2026, 1, 31));
    struct Step {
        int kind;  // 0 days, 1 months, 2 week edge, 3 month edge
        int amount;
        TcxDateTime selected;
        TcxDateTime first;
    };
    const Step steps[] = {
        {0, 1, Day(2026, 2, 1), Day(2026, 2, 1)},  {0, -7, Day(2026, 1, 25), Day(2026, 1, 1)},
        {2, 1, Day(2026, 1, 25), Day(2026, 1, 1)},  // Sunday ends a week that starts on Monday
        {2, 0, Day(2026, 1, 19), Day(2026, 1, 1)},  {3, 1, Day(2026, 1, 31), Day(2026, 1, 1)},
        {1, 1, Day(2026, 2, 28), Day(2026, 2, 1)},  {3, 0, Day(2026, 2, 1), Day(2026, 2, 1)},
        {1, -1, Day(2026, 1, 1), Day(2026, 1, 1)},
    };
    for (const Step& s : steps) {
        bool moved = false;
        switch (s.kind) {
            case 0: moved = month.MoveSelectionDays(s.amount); break;
            case 1: moved = month.MoveSelectionMonths(s.amount); break;
            case 2: moved = month.MoveSelectionToWeekEdge(s.amount != 0); break;
            default: moved = month.MoveSelectionToMonthEdge(s.amount != 0); break;
        }
        EXPECT_TRUE(moved);
        EXPECT_EQ(month.SelectDate(), s.selected) << s.kind << " " << s.amount;
        EXPECT_EQ(month.FirstDate(), s.first) << s.kind << " " << s.amount;
    }
    // Arrows move the month and keep the selection.
    EXPECT_TRUE(month.StepMonths(-12));
    EXPECT_EQ(month.FirstDate(), Day(2025, 1, 1));
    EXPECT_EQ(month.SelectDate(), Day(2026, 1, 1));
}

TEST_F(CalendarMonthTest, NavigationStopsWithABeepAtBothEndsOfTheTable) {
    const TcxDateTime first = table->FirstSupportedDate(), last = std::floor(table->LastSupportedDate());
    {
        TcxCalendarMonth month(table, 1, first);
        ASSERT_EQ(month.SelectDate(), first);
        const int beeps = screen->beeps();
        EXPECT_FALSE(month.StepMonths(-1));
        EXPECT_FALSE(month.StepMonths(-12));
        EXPECT_FALSE(month.MoveSelectionDays(-1));
        EXPECT_FALSE(month.MoveSelectionMonths(-1));
        EXPECT_EQ(screen->beeps(), beeps + 4);
        EXPECT_EQ(month.FirstDate(), first);
        EXPECT_EQ(month.SelectDate(), first);
        // Days before the table's first date stay empty.
        EXPECT_EQ(month.CellDate(0, 0), NullDate);
        EXPECT_TRUE(month.StepMonths(1));
        EXPECT_TRUE(month.StepMonths(-1)) << "back to the first month";
    }
    {
        TcxCalendarMonth month(table, 1, last);
        ASSERT_EQ(month.SelectDate(), last);
        const int beeps = screen->beeps();
        EXPECT_FALSE(month.StepMonths(1));
        EXPECT_FALSE(month.StepMonths(12));
        EXPECT_FALSE(month.MoveSelectionDays(1));
        EXPECT_FALSE(month.MoveSelectionMonths(1));
        EXPECT_EQ(screen->beeps(), beeps + 4);
        EXPECT_EQ(month.SelectDate(), last);
        EXPECT_EQ(month.CellDate(5, 6), NullDate);
    }
}

}  // namespace
}  // namespace editors::testing
