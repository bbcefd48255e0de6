// Date and time text: formatting letters, round trips and parsing rules.
#include "platform/rtl/datetext.h"

#include <cmath>
#include <limits>
#include <gtest/gtest.h>

#include "platform/rtl/exceptions.h"

namespace platform {
namespace {

// Checks how dates and times become text under format letters, that such text reads back to the
// same value, and what the parser accepts or refuses. The tests build their settings as local
// objects: DefaultFormatSettings gives the Russian side, and English() replaces fields of that
// same default. A value is a count of days with the time of day as its fraction, so dates and
// times are joined by plain addition. The parsing calls report failure by their result and leave
// the value in an output variable, which is compared before the next call reuses it.
TFormatSettings English() {
    TFormatSettings s = DefaultFormatSettings();
    s.ShortDateFormat = "M/d/yyyy";
    s.LongDateFormat = "dddd, MMMM d, yyyy";
    s.DateSeparator = '/';
    s.LongTimeFormat = "h:mm:ss AMPM";
    s.ShortTimeFormat = "h:mm AMPM";
    s.TimeAMString = "AM";
    s.TimePMString = "PM";
    s.DecimalSeparator = '.';
    s.ShortMonthNames = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    s.LongMonthNames = {"January", "February", "March", "April", "May", "June",
                        "July", "August", "September", "October", "November", "December"};
    // With no genitive names a month beside a day number keeps its LongMonthNames form, so "d
    // mmmm" gives "29 February" in the cases below.
    s.GenitiveMonthNames = {};
    s.ShortDayNames = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    s.LongDayNames = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    return s;
}

TEST(FormatDateTime, Letters) {
    const TFormatSettings ru = DefaultFormatSettings();
    const TFormatSettings en = English();
    // Month, minute and second have one digit and the milliseconds two, so padded and unpadded
    // letters give different text: "mm" is 02 where "m" is 2, and "zzz" is 042.
    const TDateTime v = EncodeDate(2024, 2, 29) + EncodeTime(13, 5, 9, 42);
    struct Case { const char* format; const TFormatSettings* s; const char* text; } cases[] = {
        {"dd.mm.yyyy hh:nn:ss.zzz", &ru, "29.02.2024 13:05:09.042"},
        {"d/m/yy", &ru, "29.2.24"},
        {"hh:mm", &ru, "13:05"},                 // m after h is minutes
        {"h:mm am/pm", &en, "1:05 pm"},
        {"h:mm A/P", &en, "1:05 P"},
        {"hh:nn (h am/pm)", &en, "13:05 (1 pm)"},  // the designator takes the hour before it
        {"ddd dddd mmm mmmm", &en, "Thu Thursday Feb February"},
        {"ddddd", &en, "2/29/2024"},
        {"dddddd", &en, "Thursday, February 29, 2024"},
        {"c", &ru, "29.02.2024 13:05:09"},
        {"tt", &en, "1:05:09 PM"},
        {"'d' \"m\" d", &ru, "d m 29"},
        {"dddd", &ru, "четверг"},
        {"mmmm", &ru, "Февраль"},
        // A day number governs the month's name; a quoted d is no day.
        {"d mmmm yyyy", &ru, "29 февраля 2024"},
        {"dddddd", &ru, "29 февраля 2024 г."},
        {"mmmm yyyy", &ru, "Февраль 2024"},
        {"dddd, mmmm", &ru, "четверг, Февраль"},
        {"'d' mmmm", &ru, "d Февраль"},
        {"d mmmm", &en, "29 February"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatDateTime(c.format, v, *c.s), c.text) << c.format;
    EXPECT_EQ(DateTimeToStr(EncodeDate(2024, 1, 5), ru), "05.01.2024");
    // This date is day zero, so the whole value is 0, and it must still print as a time.
    EXPECT_EQ(FormatDateTime("hh:nn", EncodeTime(0, 0, 0, 0) + EncodeDate(1899, 12, 30), ru), "00:00");
}

// A date from a record stream or a variant can lie outside the calendar:
// its parts decode to zero and its month has no name.
TEST(FormatDateTime, DatesOutsideTheCalendar) {
    const TFormatSettings en = English();
    // The first value is one day before year 1. The huge, infinite and NaN ones fit no integer
    // type, and casting such a double to an integer is undefined in C++, so they must be told
    // apart before any conversion.
    for (TDateTime value : {EncodeDate(1, 1, 1) - 1, -1e9, 1e300, -std::numeric_limits<double>::infinity(),
                            std::numeric_limits<double>::quiet_NaN()}) {
        SCOPED_TRACE(value);
        EXPECT_EQ(FormatDateTime("[mmm|mmmm]", value, en), "[|]");
        EXPECT_EQ(FormatDateTime("dd.mm.yyyy", value, en), "00.00.0000");
        // Six d's stand for LongDateFormat. Comparing with that format spelled out holds both ways
        // to the same text without fixing what the weekday prints as.
        EXPECT_EQ(FormatDateTime("dddddd", value, en), FormatDateTime("dddd, mmmm d, yyyy", value, en));
    }
}

TEST(DateText, RoundTrips) {
    for (const TFormatSettings& s : {DefaultFormatSettings(), English()}) {
        // Year 1 must not be moved into a present century, and 1850 lies before day zero, so its
        // value is negative.
        for (TDateTime d : {EncodeDate(1999, 12, 31), EncodeDate(2024, 2, 29), EncodeDate(1, 1, 1), EncodeDate(9999, 12, 31),
                            EncodeDate(1850, 6, 15)}) {
            TDateTime back;
            ASSERT_TRUE(TryStrToDate(DateToStr(d, s), back, s)) << DateToStr(d, s);
            // Dates are whole numbers, which a double holds exactly. Times are fractions, so they
            // get a tolerance of 1e-9 day, about 0.09 ms.
            EXPECT_EQ(back, d);
        }
        const TDateTime t = EncodeTime(23, 59, 58, 0);
        TDateTime back;
        ASSERT_TRUE(TryStrToTime(TimeToStr(t, s), back, s)) << TimeToStr(t, s);
        EXPECT_NEAR(back, t, 1e-9);
        // One second is about 1.2e-5 day, far above the tolerance, so a time dropped from the text
        // would show.
        const TDateTime both = EncodeDate(2020, 3, 1) + EncodeTime(0, 0, 1, 0);
        ASSERT_TRUE(TryStrToDateTime(DateTimeToStr(both, s), back, s));
        EXPECT_NEAR(back, both, 1e-9);
    }
}

TEST(DateText, ParsingRules) {
    const TFormatSettings ru = DefaultFormatSettings();
    const TFormatSettings en = English();
    TDateTime v;
    ASSERT_TRUE(TryStrToDate(" 5 . 3 . 2021 ", v, ru));
    EXPECT_EQ(v, EncodeDate(2021, 3, 5));
    ASSERT_TRUE(TryStrToDate("3/5/2021", v, en));
    EXPECT_EQ(v, EncodeDate(2021, 3, 5));
    ASSERT_TRUE(TryStrToDate("5.3", v, ru));  // the current year
    int y, m, d;
    DecodeDate(v, y, m, d);
    // Today's year replaces the parsed one in y, so the check holds in whatever year it runs.
    DecodeDate(Date(), y, m, d);
    EXPECT_EQ(v, EncodeDate(y, 3, 5));
    ASSERT_TRUE(TryStrToDate("1.1.49", v, ru));  // century window around the current year
    DecodeDate(v, y, m, d);
    // The century moves with the clock, so only the last two digits are fixed.
    EXPECT_EQ(y % 100, 49);
    EXPECT_FALSE(TryStrToDate("30.02.2021", v, ru));
    EXPECT_FALSE(TryStrToDate("15.05.10000", v, ru));
    // Were the year cut to 1000, the "0" left over could pass as a time, because a lone number is
    // a valid hour.
    EXPECT_FALSE(TryStrToDateTime("15.05.10000", v, ru));
    EXPECT_FALSE(TryStrToTime("10:20:300", v, ru));
    EXPECT_FALSE(TryStrToDate("2021", v, ru));
    EXPECT_FALSE(TryStrToDate("1.2.2021x", v, ru));
    ASSERT_TRUE(TryStrToTime("7", v, ru));
    EXPECT_NEAR(v, 7.0 / 24, 1e-12);
    // Twelve counts as hour 0 before noon, so the result is half an hour past midnight.
    ASSERT_TRUE(TryStrToTime("12:30 am", v, en));
    EXPECT_NEAR(v, 0.5 / 24, 1e-12);
    // The designator may also come first: 1:15 PM is 13.25 hours.
    ASSERT_TRUE(TryStrToTime("PM 1:15", v, en));
    EXPECT_NEAR(v, 13.25 / 24, 1e-12);
    EXPECT_FALSE(TryStrToTime("13:00 PM", v, en));
    EXPECT_FALSE(TryStrToTime("24:00", v, ru));
    ASSERT_TRUE(TryStrToTime("10:20:30,5", v, ru));
    try {
        StrToDate("31.31.2000");
        FAIL();
    } catch (const EConvertError& e) {
        EXPECT_STREQ(e.what(), "'31.31.2000' is not a valid date");
    }
    EXPECT_THROW(EncodeDate(2021, 13, 1), EConvertError);
}

TEST(DateText, IncMonthClampsToTheMonthEnd) {
    EXPECT_EQ(IncMonth(EncodeDate(2024, 1, 31)), EncodeDate(2024, 2, 29));
    // Thirteen months back from March 2024 is February 2023, where day 31 is cut to 28.
    EXPECT_EQ(IncMonth(EncodeDate(2024, 3, 31), -13), EncodeDate(2023, 2, 28));
    EXPECT_DOUBLE_EQ(IncMonth(EncodeDate(2024, 1, 15) + 0.25, 12), EncodeDate(2025, 1, 15) + 0.25);
    const TDateTime now = Now();
    EXPECT_GE(now, Date());
    EXPECT_LT(now - Date(), 1.0);
}

}  // namespace
}  // namespace platform
