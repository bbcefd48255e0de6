// The calendar tables against ICU, and the shift, parse and range rules.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <memory>

#include "platform/rtl/formatsettings.h"
#include "ui/data/locale/date_utils.h"
#include "ui/data/locale/eras.h"
#include "ui/data/locale/gregorian_calendar.h"
#include "ui/data/locale/hebrew_calendar.h"
#include "ui/data/locale/hijri_calendar.h"
#include "ui/data/locale/tests/icu_oracle.h"

namespace data {
namespace {

using testing::IcuOracle;

TcxDateTime D(int y, int m, int d) {
    TcxDateTime v = 0;
    EXPECT_TRUE(platform::TryEncodeDate(y, m, d, v));
    return v;
}

std::string Text(const TcxCalendarDate& d) {
    return std::to_string(d.Era) + ":" + std::to_string(d.Year) + "-" + std::to_string(d.Month) + "-" +
           std::to_string(d.Day);
}

bool Same(const TcxCalendarDate& a, const TcxCalendarDate& b) {
    return a.Era == b.Era && a.Year == b.Year && a.Month == b.Month && a.Day == b.Day;
}

// Visits every day at the turn of each month (the last two days and the
// first two) over [first, last], every day of the given windows, and a day
// in the middle of each month; `check` answers false to stop.
template <typename Check>
void Sweep(const TcxCustomCalendarTable& table, TcxDateTime first, TcxDateTime last,
           std::initializer_list<std::pair<TcxDateTime, TcxDateTime>> everyDay, Check check) {
    for (TcxDateTime v = first; v <= last;) {
        if (!check(v)) return;
        const TcxCalendarDateTime s = table.SplitDateTime(v);
        const int length = table.MonthLengthInEra(s.Era, s.Year, s.Month);
        bool daily = false;
        for (const auto& [from, to] : everyDay) daily = daily || (v >= from && v < to);
        if (daily || s.Day < 2 || s.Day >= length - 1) v += 1;
        else if (s.Day < length / 2) v += length / 2 - s.Day;
        else v += length - 1 - s.Day;
    }
}

// ICU postpones a new year that the rule for Sunday moladim already moved to
// Monday once more, by the rule for Monday moladim after a leap year (so
// 1 Tishri 5462 falls on Tuesday 1701-10-04 there instead of Monday).
// These are the years after a leap year whose molad falls on Sunday from
// 15h 589p to 18h after the evening before; ICU's year before them is a day
// longer.
bool IcuMisplacesHebrewNewYear(int year) {
    const long long months = (235LL * year - 234) / 19;
    // Parts from 6 pm of the Sunday before the first molad (Monday 5h 204p).
    const long long parts = 25920 + 5 * 1080 + 204 + months * (29LL * 25920 + 12 * 1080 + 793);
    const bool sunday = (parts / 25920) % 7 == 0;
    const bool previousLeap = (7 * (year - 1) + 1) % 19 < 7;
    const long long time = parts % 25920;
    return sunday && previousLeap && time >= 15 * 1080 + 589 && time < 18 * 1080;
}

struct SweepCase {
    int type;
    int firstYear, firstMonth, firstDay;
    int lastYear;
    bool daily;  // every day of the range, not only the turns of the months
};

void PrintTo(const SweepCase& c, std::ostream* os) { *os << "calendar type " << c.type; }

class CalendarSweep : public ::testing::TestWithParam<SweepCase> {};

// Split, join and the round trip of a table against ICU. The Gregorian
// variants differ from type 1 only in their first weekday.
TEST_P(CalendarSweep, SplitAndJoinAgreeWithIcu) {
    const SweepCase& c = GetParam();
    const TcxDateTime first = D(c.firstYear, c.firstMonth, c.firstDay);
    const TcxDateTime last = c.lastYear == 2239 ? D(2239, 9, 29) : D(c.lastYear, 12, 31);
    const TcxCustomCalendarTable& table = *CalendarTableOfType(c.type);
    ASSERT_EQ(table.CalendarIdentifier(), c.type);
    const IcuOracle oracle(c.type);
    int failures = 0;
    Sweep(table, first, last,
          {{first, c.daily ? last + 1 : first + 800}, {last - 800, last + 1}, {D(1989, 1, 1), D(1989, 2, 1)},
           {D(2019, 4, 1), D(2019, 6, 1)}, {D(1912, 7, 1), D(1912, 8, 15)}, {D(1926, 12, 1), D(1927, 1, 10)}},
          [&](TcxDateTime v) {
              // 18:00 of the day (the time counts away from zero before 1899-12-30).
              const TcxDateTime evening = v >= 0 ? v + 0.75 : v - 0.75;
              const TcxCalendarDateTime mine = table.SplitDateTime(evening);
              const TcxCalendarDate expected = oracle.Split(v);
              // ICU's Hijri leap years have 16 where the table has 15.
              if (c.type == 6 && (expected.Year % 30 == 15 || expected.Year % 30 == 16)) return true;
              if (c.type == 8 && (IcuMisplacesHebrewNewYear(mine.Year) || IcuMisplacesHebrewNewYear(mine.Year + 1)))
                  return true;
              const bool ok = Same(mine.Date(), expected) && mine.Hours == 18 && table.JoinDateTime(mine) == evening &&
                              oracle.Join(mine.Date()) == v;
              EXPECT_TRUE(ok) << "day " << v << ": " << Text(mine.Date()) << " " << int(mine.Hours) << "h, expected "
                              << Text(expected) << "; joined " << table.JoinDateTime(mine);
              return ok || ++failures < 5;
          });
}

INSTANTIATE_TEST_SUITE_P(
    AllTypes, CalendarSweep,
    ::testing::Values(SweepCase{1, 100, 1, 1, 9999, false}, SweepCase{2, 100, 1, 1, 9999, false},
                      SweepCase{9, 100, 1, 1, 400, false}, SweepCase{10, 1583, 1, 1, 1700, false},
                      SweepCase{11, 9800, 1, 1, 9999, false}, SweepCase{12, 1899, 1, 1, 2100, false},
                      SweepCase{3, 1868, 9, 8, 9999, false}, SweepCase{4, 1912, 1, 1, 9999, false},
                      SweepCase{7, 100, 1, 1, 9999, false}, SweepCase{6, 622, 7, 18, 9999, false},
                      SweepCase{8, 1583, 1, 1, 2239, true}),
    [](const ::testing::TestParamInfo<SweepCase>& info) { return "Type" + std::to_string(info.param.type); });

TEST(CalendarTables, KoreanYearsAreGregorianPlus2333) {
    const TcxCustomCalendarTable& korean = *CalendarTableOfType(5);
    const TcxCustomCalendarTable& gregorian = *CalendarTableOfType(1);
    int failures = 0;
    Sweep(korean, D(100, 1, 1), D(9999, 12, 31), {{D(100, 1, 1), D(102, 1, 1)}}, [&](TcxDateTime v) {
        const TcxCalendarDateTime k = korean.SplitDateTime(v);
        const TcxCalendarDateTime g = gregorian.SplitDateTime(v);
        const bool ok = k.Era == 0 && k.Year == g.Year + 2333 && k.Month == g.Month && k.Day == g.Day &&
                        korean.JoinDateTime(k) == v;
        EXPECT_TRUE(ok) << v << ": " << Text(k.Date());
        return ok || ++failures < 5;
    });
}

struct YearCase {
    int type;
    TcxDateTime day;
    int era, year;
};

TEST(CalendarTables, EraYearsOfTheEraCalendars) {
    const YearCase cases[] = {
        {3, D(1989, 1, 7), 2, 64},   {3, D(1989, 1, 8), 3, 1},    {3, D(2019, 4, 30), 3, 31},
        {3, D(2019, 5, 1), 4, 1},    {3, D(2024, 6, 1), 4, 6},    {3, D(1868, 9, 8), 0, 1},
        {7, D(2024, 1, 1), 0, 2567}, {5, D(2024, 1, 1), 0, 4357}, {4, D(2024, 1, 1), 0, 113},
    };
    for (const YearCase& c : cases) {
        const TcxCalendarDateTime d = CalendarTableOfType(c.type)->SplitDateTime(c.day);
        EXPECT_EQ(d.Era, c.era) << c.type << " " << c.day;
        EXPECT_EQ(d.Year, c.year) << c.type << " " << c.day;
    }
    const TcxCustomCalendarTable& japanese = *CalendarTableOfType(3);
    EXPECT_EQ(japanese.Eras().Count(), 5);
    EXPECT_EQ(japanese.StandardEra()->Era, 5);
    EXPECT_EQ(japanese.Eras()[3]->MaxEraYear, 31);
    EXPECT_EQ(japanese.FirstSupportedDate(), D(1868, 9, 8));
    // Year 1 of the standard era is 2019.
    EXPECT_EQ(japanese.JoinYMD(1, 6, 1), D(2019, 6, 1));
    TcxEra copy;
    copy.Assign(japanese.Eras()[2]);
    EXPECT_EQ(copy.Era, 3);
    EXPECT_EQ(copy.StartDate, D(1926, 12, 25));
    EXPECT_EQ(copy.YearOffset, 1925);
    EXPECT_EQ(copy.MaxEraYear, 64);
}

struct ShiftCase {
    int type;
    TcxDateTime from;
    char unit;  // d, w, m, y
    int count;
    TcxDateTime expected;
};

TEST(CalendarTables, ShiftsClampToTheEndTheyMoveToward) {
    const TcxDateTime last = 2958465.99999;
    const ShiftCase cases[] = {
        {1, D(2024, 1, 31), 'm', 1, D(2024, 2, 29)},
        {1, D(2024, 1, 31), 'm', 13, D(2025, 2, 28)},
        {1, D(2024, 3, 31), 'm', -13, D(2023, 2, 28)},
        {1, D(2024, 2, 29), 'y', 1, D(2025, 2, 28)},
        {1, D(2024, 2, 29), 'y', -4, D(2020, 2, 29)},
        {1, D(2024, 5, 1), 'w', -2, D(2024, 4, 17)},
        {1, D(2024, 5, 1), 'd', 30, D(2024, 5, 31)},
        // Past the last or first supported year: the end moved toward.
        {1, D(9999, 6, 1), 'y', 1, last},
        {1, D(9999, 6, 1), 'm', 7, last},
        {1, D(9999, 6, 1), 'm', 2000000000, last},
        {1, D(100, 6, 1), 'y', -1, D(100, 1, 1)},
        {1, D(100, 6, 1), 'm', -2000000000, D(100, 1, 1)},
        {1, D(9999, 12, 30), 'd', 5, last},
        {1, D(9999, 12, 1), 'w', 9, last},
        {3, D(2019, 4, 15), 'm', 1, D(2019, 5, 15)},
        {3, D(2018, 6, 1), 'y', 1, D(2019, 6, 1)},
        {3, D(9999, 6, 1), 'y', 1, last},
        {6, D(2024, 1, 1), 'y', 10000, last},
        {8, D(2239, 1, 1), 'y', 1, 124090.99999},
        {8, D(1583, 6, 1), 'y', -1, -115780.0},
        {8, D(2024, 1, 1), 'm', 10000, 124090.99999},
    };
    for (const ShiftCase& c : cases) {
        const TcxCustomCalendarTable& t = *CalendarTableOfType(c.type);
        TcxDateTime result = 0;
        switch (c.unit) {
        case 'd': result = t.ShiftDays(t.SplitDateTime(c.from).Date(), c.count); break;
        case 'w': result = t.ShiftWeeksOf(c.from, c.count); break;
        case 'm': result = t.ShiftMonthsOf(c.from, c.count); break;
        default: result = t.ShiftYearsOf(c.from, c.count); break;
        }
        EXPECT_EQ(result, c.expected) << c.type << " " << c.from << " " << c.unit << c.count;
    }
    // Shifting a date that does not exist answers the first supported date.
    const TcxCustomCalendarTable& g = *CalendarTableOfType(1);
    EXPECT_EQ(g.ShiftMonths({-1, 2023, 2, 29}, 1), g.FirstSupportedDate());
    EXPECT_EQ(g.ShiftDays({-1, 2023, 13, 1}, 1), g.FirstSupportedDate());
}

TEST(CalendarTables, HijriRangeAndLeapYears) {
    const TcxCustomCalendarTable& hijri = *CalendarTableOfType(6);
    EXPECT_TRUE(hijri.LeapYear(2));
    EXPECT_EQ(hijri.YearLength(2), 355);
    EXPECT_FALSE(hijri.LeapYear(3));
    EXPECT_EQ(hijri.YearLength(3), 354);
    // Year 15 of each cycle is a leap year, year 16 is not.
    EXPECT_TRUE(hijri.LeapYear(1425));
    EXPECT_FALSE(hijri.LeapYear(1426));
    EXPECT_EQ(hijri.JoinYMD(1, 1, 1), D(622, 7, 18));
    // The range starts at 1 Muharram 1 and ends at the platform's last day.
    EXPECT_EQ(hijri.FirstSupportedDate(), D(622, 7, 18));
    EXPECT_EQ(Text(hijri.SplitDateTime(D(9999, 12, 31)).Date()), "-1:9666-4-3");
    for (TcxDateTime before : {D(622, 7, 16), D(622, 7, 17), D(100, 1, 1)})
        EXPECT_EQ(Text(hijri.SplitDateTime(before).Date()), "-1:1-1-1") << before;
    EXPECT_EQ(hijri.MonthLength(2, 12), 30);
    EXPECT_EQ(hijri.MonthLength(3, 12), 29);
    EXPECT_TRUE(hijri.LeapDay(2, 12, 30));
}

TEST(CalendarTables, HebrewYearTableFollowsTheRules) {
    int misplaced = 0;
    for (int year = 5343; year <= 5999; ++year) misplaced += IcuMisplacesHebrewNewYear(year) ? 1 : 0;
    EXPECT_LT(misplaced, 10);
    // 5462 starts on Monday by the rules, a leap year of 384 days before it.
    const TcxCustomCalendarTable& rules = *CalendarTableOfType(8);
    EXPECT_TRUE(IcuMisplacesHebrewNewYear(5462));
    EXPECT_EQ(rules.JoinYMD(5462, 1, 1), D(1701, 10, 3));
    EXPECT_EQ(rules.YearLength(5461), 384);
    struct Row {
        int gregorianYear, code, type;
    } rows[] = {{1583, 7, 3}, {1584, 17, 3}, {1585, 0, 4}, {1586, 11, 2}, {1587, 21, 6}};
    for (const Row& r : rows) {
        EXPECT_EQ(TcxHebrewCalendarTable::NewYearDayCode(r.gregorianYear), r.code) << r.gregorianYear;
        EXPECT_EQ(TcxHebrewCalendarTable::YearType(r.gregorianYear + 3760), r.type) << r.gregorianYear;
    }
    const TcxCustomCalendarTable& hebrew = *CalendarTableOfType(8);
    EXPECT_EQ(Text(hebrew.SplitDateTime(D(2239, 9, 29)).Date()), "-1:5999-13-29");
    // Outside the table nothing exists and nothing loops.
    EXPECT_EQ(hebrew.YearLength(6000), 0);
    EXPECT_EQ(hebrew.MonthLength(5342, 1), 0);
    EXPECT_FALSE(hebrew.DayExists(6000, 1, 1));
    EXPECT_EQ(hebrew.JoinYMD(6000, 1, 1), hebrew.FirstSupportedDate());
    EXPECT_EQ(Text(hebrew.SplitDateTime(D(2500, 1, 1)).Date()), "-1:5999-13-29");
    EXPECT_EQ(Text(hebrew.SplitDateTime(D(1000, 1, 1)).Date()),
              Text(hebrew.SplitDateTime(hebrew.FirstSupportedDate()).Date()));
    // The day before a month's first day is the previous month's last.
    const TcxDateTime firstOfNisan = hebrew.JoinYMD(5784, 8, 1);
    EXPECT_EQ(Text(hebrew.SplitDateTime(firstOfNisan - 1).Date()), "-1:5784-7-29");
    EXPECT_TRUE(hebrew.LeapYear(5784));
    EXPECT_TRUE(hebrew.LeapMonth(5784, 7));
    EXPECT_EQ(hebrew.MonthCount(5785), 12);
}

// Weeks of the lunar calendars start on the table's own first weekday
// (Saturday for the Hijri, Sunday for the Hebrew calendar).
TEST(CalendarTables, LunarWeekNumbers) {
    const TcxCustomCalendarTable& hebrew = *CalendarTableOfType(8);
    // 1 Tishri 5785 is Thursday 2024-10-03; its week starts on Sunday 09-29.
    EXPECT_EQ(hebrew.WeekNumber({-1, 5785, 1, 1}, 1, 1), 1);
    EXPECT_EQ(hebrew.WeekNumber({-1, 5785, 1, 5}, 1, 1), 2);
    // With the first full week, week 1 starts on Sunday 2024-10-06 (4
    // Tishri); the days before it count as week 1 too.
    EXPECT_EQ(hebrew.WeekNumber({-1, 5785, 1, 3}, 1, 2), 1);
    EXPECT_EQ(hebrew.WeekNumber({-1, 5785, 1, 10}, 1, 2), 1);
    EXPECT_EQ(hebrew.WeekNumber({-1, 5785, 1, 11}, 1, 2), 2);
    // The last days of Elul 5784 are in the week of 1 Tishri 5785.
    EXPECT_EQ(hebrew.WeekNumber({-1, 5784, 13, 29}, 1, 1), 1);
    EXPECT_EQ(hebrew.WeekNumber({-1, 5784, 13, 26}, 1, 1), 1);
    EXPECT_GT(hebrew.WeekNumber({-1, 5784, 13, 25}, 1, 1), 50);
    const TcxCustomCalendarTable& hijri = *CalendarTableOfType(6);
    const TcxDateTime newYear = hijri.JoinYMD(1446, 1, 1);
    EXPECT_EQ(hijri.WeekNumberOf(newYear, 1, 0), 1);
    EXPECT_EQ(hijri.WeekNumberOf(hijri.WeekStartOf(newYear) + 7, 1, 0), 2);
    EXPECT_EQ(hijri.FullWeekCount(1446), 50);
    EXPECT_EQ(hebrew.FullWeekCount(5784), 383 / 7);
}

TEST(CalendarTables, ParsingDaysMonthsAndYears) {
    platform::TLocaleSettingsGuard locale(platform::DefaultFormatSettings());
    const TcxCustomCalendarTable& g = *CalendarTableOfType(1);
    EXPECT_EQ(g.ParseYear("85"), 1985);
    EXPECT_EQ(g.ParseYear("29"), 2029);
    EXPECT_EQ(g.ParseYear("30"), 1930);
    EXPECT_EQ(g.ParseYear("2085"), 2085);
    EXPECT_EQ(g.ParseDay("17"), 17);
    EXPECT_EQ(g.ParseDay("x"), 0);
    EXPECT_EQ(g.ParseMonth(2024, "МАРТ"), 3);
    EXPECT_EQ(g.ParseMonth(2024, "дек"), 12);
    EXPECT_EQ(g.ParseMonth(2024, "7"), 7);
    const TcxCustomCalendarTable& hijri = *CalendarTableOfType(6);
    EXPECT_EQ(hijri.ParseMonth(1445, "Рамадан"), 9);
    const TcxCustomCalendarTable& hebrew = *CalendarTableOfType(8);
    EXPECT_EQ(hebrew.ParseDay("\u05D8\u05F4\u05D5"), 15);  // tet, gershayim, vav
    EXPECT_EQ(hebrew.ParseYear("\u05EA\u05E9\u05E4\u05D3"), 5784);
    EXPECT_EQ(hebrew.ParseMonth(5784, "\u05D6"), 7);
    EXPECT_EQ(hebrew.ParseMonth(5784, "адар II"), 7);
    EXPECT_EQ(hebrew.ParseMonth(5785, "Адар"), 6);
    EXPECT_EQ(hebrew.ParseMonth(5785, "\u05D9\u05D2"), 0);  // 13 in a common year
}

TEST(CalendarTables, ValidDates) {
    EXPECT_TRUE(cxIsValidDate(NullDate));
    EXPECT_TRUE(cxIsValidDate(D(100, 1, 1)));
    EXPECT_FALSE(cxIsValidDate(D(99, 12, 31)));
    EXPECT_TRUE(cxIsValidDate(D(9999, 12, 31) + 0.99999));
    EXPECT_FALSE(cxIsValidDate(D(9999, 12, 31) + 1));
}

TEST(CalendarTables, TablesAreKeptOnePerType) {
    TcxCustomCalendarTable* hebrew = CalendarTableOfType(8);
    EXPECT_EQ(CalendarTableOfType(8), hebrew);
    EXPECT_EQ(CalendarTableOfType(99)->CalendarIdentifier(), 1);
    EXPECT_EQ(CalendarTableOfType(99), CalendarTableOfType(1));
    EXPECT_TRUE(IsGregorianCalendarTable(CalendarTableOfType(11)));
    EXPECT_FALSE(IsGregorianCalendarTable(CalendarTableOfType(3)));
    FreeCalendarTables();
    EXPECT_EQ(CalendarTableCount(), 0);
    EXPECT_EQ(CalendarTableOfType(8)->CalendarIdentifier(), 8);
}

// 7 first days x 3 rules around each turn of the year from 2000 to 2030.
TEST(WeekNumbers, AgreeWithIcuAroundTheTurnOfTheYear) {
    const int minimalDays[4] = {0, 1, 7, 4};
    for (int year = 2000; year <= 2030; ++year)
        for (TcxDateTime day = D(year, 12, 20); day <= D(year + 1, 1, 12); day += 1)
            for (int first = 0; first < 7; ++first)
                for (int rule = 1; rule <= 3; ++rule)
                    ASSERT_EQ(cxWeekNumber(day + 0.5, first, rule), IcuOracle::WeekOfYear(day, first, minimalDays[rule]))
                        << day << " first " << first << " rule " << rule;
    // The locale's rule, here the first four-day week.
    platform::TFormatSettings iso = platform::DefaultFormatSettings();
    iso.FirstWeekOfYear = 2;
    platform::TLocaleSettingsGuard locale(iso);
    EXPECT_EQ(cxWeekNumber(D(2021, 1, 3), 1, 0), 53);
    EXPECT_EQ(cxWeekNumber(D(2024, 12, 31), 1, 0), 1);
}

}  // namespace
}  // namespace data
