// Date ranges on the program's clock: what each relative range takes and
// groups by, that ranges are tried in list order, the month and year
// filter bounds, and dates at the ends of the calendar that no range takes.
#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "platform/rtl/clock.h"
#include "platform/rtl/datetext.h"
#include "ui/grid/data/date_ranges.h"

namespace grid::testing {
namespace {

using platform::EncodeDate;
using platform::EncodeTime;
using platform::TDateTime;

// Wednesday 14 March 2007, 15:20; weeks start on Monday.
const TDateTime kNow = EncodeDate(2007, 3, 14) + EncodeTime(15, 20, 0, 0);

// The clock is fixed at kNow for the whole life of each test, so the relative ranges have a known
// today. TextOf gives "-" when no range takes the date, which keeps that case apart from a range
// that was found.
struct DateRanges : ::testing::Test {
    platform::TFixedClock clock{kNow};
    TcxGridGroupingDateRanges grouping;
    std::string TextOf(TDateTime date) {
        TcxCustomGridDateRange* range = grouping.FindRange(date);
        return range ? range->GetDisplayText(date) : "-";
    }
};

TEST_F(DateRanges, RelativeRangesTakeTheirDaysInListOrder) {
    grouping.SetupGrouping({}, TcxGridDateTimeGrouping::dtgRelativeToToday);
    struct Case {
        TDateTime date;
        const char* text;
    };
    // Most of these dates fit several ranges, and the expected text is that of the first one in
    // the list. 13 March also lies in this week, this month and this year, yet reads "Yesterday".
    // The week runs from Monday 12 to Sunday 18 March, so Sunday the 11th already belongs to the
    // last one. 2005 lies before the last year and finds no range.
    const Case cases[] = {
        {EncodeDate(2007, 3, 14) + EncodeTime(8, 0, 0, 0), "Today"},
        {EncodeDate(2007, 3, 13), "Yesterday"},
        {EncodeDate(2007, 3, 15) + EncodeTime(23, 59, 59, 999), "Tomorrow"},
        {EncodeDate(2007, 3, 12), "This week"},
        {EncodeDate(2007, 3, 18), "This week"},
        {EncodeDate(2007, 3, 11), "Last week"},
        {EncodeDate(2007, 3, 19), "Next week"},
        {EncodeDate(2007, 3, 1), "This month"},
        {EncodeDate(2007, 2, 28), "Last month"},
        {EncodeDate(2007, 4, 30), "Next month"},
        {EncodeDate(2007, 12, 31), "This year"},
        {EncodeDate(2006, 1, 1), "Last year"},
        {EncodeDate(2008, 6, 1), "Next year"},
        {EncodeDate(2005, 6, 1), "-"},
    };
    for (const Case& c : cases) EXPECT_EQ(TextOf(c.date), c.text) << c.text;
}

TEST_F(DateRanges, GroupValuesKeepThePeriodKindsApart) {
    grouping.SetupGrouping({}, TcxGridDateTimeGrouping::dtgRelativeToToday);
    const TDateTime monday = EncodeDate(2007, 3, 12);
    // A group value is the start of the period plus a fraction for its kind: 0.1 for a week, 0.2
    // for a month, 0.3 for a year. Without the fraction, periods that start on the same day would
    // fall into one group: Monday 1 January 2007 starts a week, a month and a year.
    EXPECT_DOUBLE_EQ(grouping.FindRange(EncodeDate(2007, 3, 16))->GetGroupValue(EncodeDate(2007, 3, 16)).ToDouble(),
                     monday + 0.1);
    EXPECT_DOUBLE_EQ(grouping.FindRange(EncodeDate(2007, 3, 29))->GetGroupValue(EncodeDate(2007, 3, 29)).ToDouble(),
                     EncodeDate(2007, 3, 1) + 0.2);
    EXPECT_DOUBLE_EQ(grouping.FindRange(EncodeDate(2007, 9, 9))->GetGroupValue(EncodeDate(2007, 9, 9)).ToDouble(),
                     EncodeDate(2007, 1, 1) + 0.3);
    const TDateTime today = kNow;
    // Today's group value is the bare day: the 15:20 of kNow is dropped, so records of different
    // hours share the group.
    EXPECT_DOUBLE_EQ(grouping.FindRange(today)->GetGroupValue(today).ToDouble(), EncodeDate(2007, 3, 14));
    EXPECT_FALSE(grouping.SortsByTime());
}

TEST_F(DateRanges, MonthAndYearFilterBoundsCoverTheWholePeriod) {
    TcxGridFilteringDateRanges filtering;
    filtering.SetupFiltering({}, DateTimeFilterBit(dtfMonths) | DateTimeFilterBit(dtfYears));
    // The year range stands first although the month bit is written first, and FindRange therefore
    // answers with the year for a date that both ranges take.
    ASSERT_EQ(filtering.Count(), 2);
    const TDateTime date = EncodeDate(2008, 2, 10);
    TcxCustomGridDateRange* year = filtering.Items(0);
    TcxCustomGridDateRange* month = filtering.Items(1);
    EXPECT_EQ(filtering.FindRange(date), year);
    EXPECT_EQ(month->GetDisplayText(date), platform::FormatDateTime("mmmm yyyy", date));
    EXPECT_EQ(year->GetDisplayText(date), "2008");
    // With true the bounds are whole days, the upper one being the last day at midnight, here the
    // 29th because 2008 is a leap year. With false the upper bound is the last millisecond of the
    // period.
    const platform::Variant days = month->GetFilterBounds(true, date);
    EXPECT_DOUBLE_EQ(days.Element(0).ToDouble(), EncodeDate(2008, 2, 1));
    EXPECT_DOUBLE_EQ(days.Element(1).ToDouble(), EncodeDate(2008, 2, 29));
    const platform::Variant times = year->GetFilterBounds(false, date);
    EXPECT_DOUBLE_EQ(times.Element(1).ToDouble(), EncodeDate(2008, 12, 31) + EncodeTime(23, 59, 59, 999));
}

TEST_F(DateRanges, HourAndDayRangesFollowTheFormats) {
    TcxGridDateRangeFormats formats;
    formats.HourFormat = "hh:nn";
    grouping.SetupGrouping(formats, TcxGridDateTimeGrouping::dtgByHour);
    EXPECT_TRUE(grouping.SortsByTime());
    EXPECT_EQ(TextOf(kNow), "15:00");
    // The sort value is the full time of day, 15:20 or about 0.639, and not the hour shown:
    // records under "15:00" still sort by their minutes.
    EXPECT_DOUBLE_EQ(grouping.Items(0)->GetSortValue(kNow).ToDouble(), kNow - EncodeDate(2007, 3, 14));
    grouping.SetupGrouping(formats, TcxGridDateTimeGrouping::dtgByDate);
    EXPECT_EQ(TextOf(kNow), "");
    grouping.SetupGrouping(formats, TcxGridDateTimeGrouping::dtgByDateAndTime);
    // Each set-up replaces the ranges of the one before, so the day range made above is gone and
    // the list is empty.
    EXPECT_TRUE(grouping.HasNoRanges());
}

TEST_F(DateRanges, DatesAtTheEndsOfTheCalendarFallInNoRange) {
    const TDateTime extremes[] = {
        EncodeDate(1, 1, 1),
        EncodeDate(1, 1, 3),
        EncodeDate(9999, 12, 31) + EncodeTime(23, 59, 59, 999),
        std::numeric_limits<double>::quiet_NaN(),
        std::numeric_limits<double>::infinity(),
    };
    // The filter ranges do not depend on the grouping kind, so one set-up serves every pass of the
    // loop below.
    TcxGridFilteringDateRanges filtering;
    filtering.SetupFiltering({}, DateTimeFilterBit(dtfMonths) | DateTimeFilterBit(dtfYears));
    for (const TcxGridDateTimeGrouping kind :
         {TcxGridDateTimeGrouping::dtgRelativeToToday, TcxGridDateTimeGrouping::dtgByHour,
          TcxGridDateTimeGrouping::dtgByMonth, TcxGridDateTimeGrouping::dtgByYear}) {
        grouping.SetupGrouping({}, kind);
        for (const TDateTime date : extremes) {
            // NaN compares false with every number, so a limit check has to be phrased as "inside
            // the limits"; one that asks "below the first or above the last" would let it through.
            EXPECT_EQ(grouping.FindRange(date), nullptr);
            EXPECT_EQ(filtering.FindRange(date), nullptr);
        }
    }
    // A day later than the first date and a day before the last are fine.
    grouping.SetupGrouping({}, TcxGridDateTimeGrouping::dtgByMonth);
    EXPECT_NE(grouping.FindRange(EncodeDate(1, 1, 9)), nullptr);
    EXPECT_NE(grouping.FindRange(EncodeDate(9999, 12, 30)), nullptr);
}

TEST_F(DateRanges, ARangeBelongsToOneListAtATime) {
    TcxGridDateRanges first, second;
    TcxCustomGridDateRange* range = first.AddClass<TcxGridDayRange>();
    EXPECT_EQ(range->Container(), &first);
    // The same object moves from one list to the other, so the pointer taken from AddClass stays
    // good and its container changes with the move.
    second.Add(first.Remove(range));
    EXPECT_EQ(first.Count(), 0);
    EXPECT_EQ(range->Container(), &second);
}

}  // namespace
}  // namespace grid::testing
