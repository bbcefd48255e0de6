// Calendar values and the names of months and eras of the non-Gregorian
// calendars.
#include "platform/rtl/calendarinfo.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

// Checks the calendar values, month names and era names against fixed texts, including the empty
// text returned for numbers out of range.
TEST(CalendarInfo, TwoDigitYearMaximumAndYearMonthPicture) {
    EXPECT_EQ(GetCalendarInfoText(CAL_GREGORIAN, CAL_ITWODIGITYEARMAX), "2029");
    EXPECT_EQ(GetCalendarInfoText(CAL_HEBREW, CAL_ITWODIGITYEARMAX), "5810");
    EXPECT_EQ(GetCalendarInfoText(CAL_JAPAN, CAL_SYEARMONTH), "MMMM yyyy");
    // Calendar 13 gives empty text, not an error.
    EXPECT_EQ(GetCalendarInfoText(13, CAL_ITWODIGITYEARMAX), "");
}

TEST(CalendarInfo, HebrewMonthsOfCommonAndLeapYears) {
    EXPECT_EQ(GetCalendarMonthName(CAL_HEBREW, 1, false), "тишрей");
    EXPECT_EQ(GetCalendarMonthName(CAL_HEBREW, 6, false), "адар");
    EXPECT_EQ(GetCalendarMonthName(CAL_HEBREW, 7, false), "нисан");
    EXPECT_EQ(GetCalendarMonthName(CAL_HEBREW, 12, false), "элул");
    EXPECT_EQ(GetCalendarMonthName(CAL_HEBREW, 13, false), "");
    // A leap year splits the sixth month in two, so the later ones move up by one: "элул" is month
    // 12 in a common year and 13 here.
    EXPECT_EQ(GetCalendarMonthName(CAL_HEBREW, 6, true), "адар I");
    EXPECT_EQ(GetCalendarMonthName(CAL_HEBREW, 7, true), "адар II");
    EXPECT_EQ(GetCalendarMonthName(CAL_HEBREW, 13, true), "элул");
    EXPECT_EQ(GetCalendarMonthName(CAL_HIJRI, 9, false), "рамадан");
    // The leap flag adds no thirteenth month to this calendar.
    EXPECT_EQ(GetCalendarMonthName(CAL_HIJRI, 13, true), "");
}

TEST(CalendarInfo, JapaneseErasInTheOrderTheyBegan) {
    EXPECT_EQ(GetCalendarEraName(CAL_JAPAN, 0), "Эпоха Мэйдзи");
    EXPECT_EQ(GetCalendarEraName(CAL_JAPAN, 3), "Эпоха Хэйсэй");
    EXPECT_EQ(GetCalendarEraName(CAL_JAPAN, 4), "Рэйва");
    // Eras count from zero, so 4 is the last one and 5 gives empty text.
    EXPECT_EQ(GetCalendarEraName(CAL_JAPAN, 5), "");
    EXPECT_EQ(GetCalendarEraName(CAL_HEBREW, 0), "AM");
}

}  // namespace
}  // namespace platform
