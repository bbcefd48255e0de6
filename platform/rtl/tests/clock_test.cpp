// The replaceable clock and the scoped format-settings and locale guards.
#include "platform/rtl/clock.h"

#include <gtest/gtest.h>
#include <stdexcept>

#include "platform/rtl/datetext.h"
#include "platform/rtl/formatsettings.h"
#include "platform/rtl/localeinfo.h"

namespace platform {
namespace {

// Checks that scoped substitutes take effect and are undone on leaving their scope. A fixed clock
// drives the current date and time, and two guards replace the format settings and the locale
// settings. Each kind is examined inside its scope and again after it, and the clock and the
// locale guard are also nested.
TEST(Clock, FixedClockDrivesNowDateAndTimeAndNests) {
    const TDateTime noon = EncodeDate(2024, 2, 28) + 0.5;
    {
        TFixedClock outer(noon);
        EXPECT_EQ(Now(), noon);
        EXPECT_EQ(Date(), EncodeDate(2024, 2, 28));
        EXPECT_DOUBLE_EQ(Time(), 0.5);
        // Advance counts in days: from 28 February 2024 one day leads to the leap day.
        outer.Advance(1);
        EXPECT_EQ(Date(), EncodeDate(2024, 2, 29));
        {
            TFixedClock inner(EncodeDate(1999, 12, 31));
            EXPECT_EQ(Date(), EncodeDate(1999, 12, 31));
        }
        // The outer clock is back with the day it was advanced by, not with its first value.
        EXPECT_EQ(Now(), noon + 1);
        outer.Set(EncodeDate(2025, 1, 1));
        EXPECT_EQ(Now(), EncodeDate(2025, 1, 1));
    }
    // Nothing is left installed: the wall clock answers again.
    EXPECT_EQ(SetClock(nullptr), nullptr);
}

// A "now" without a year puts the date in the clock's year.
TEST(Clock, DateConversionsTakeTheYearFromTheClock) {
    TFixedClock clock(EncodeDate(2031, 6, 15));
    TDateTime v;
    ASSERT_TRUE(TryStrToDate("5.3", v, DefaultFormatSettings()));
    // The text "5.3" is read as day and month, and 2031 comes from the fixed clock.
    EXPECT_EQ(v, EncodeDate(2031, 3, 5));
}

// Starts from the default settings and changes only these fields, so results that differ from the
// defaults show which settings were in force.
TFormatSettings English() {
    TFormatSettings s = DefaultFormatSettings();
    s.ShortDateFormat = "M/d/yyyy";
    s.DateSeparator = '/';
    s.TimeAMString = "AM";
    s.TimePMString = "PM";
    s.LongTimeFormat = "h:mm:ss tt";
    s.FirstWeekOfYear = 2;
    return s;
}

TEST(FormatSettingsGuard, RestoresTheSettingsAlsoOnAnException) {
    const TFormatSettings before = FormatSettings();
    try {
        TFormatSettingsGuard guard(English());
        EXPECT_EQ(FormatSettings().ShortDateFormat, "M/d/yyyy");
        EXPECT_EQ(DateToStr(EncodeDate(2024, 3, 5)), "3/5/2024");
        // Leaves the scope by unwinding, so only the guard's destructor can have restored what is
        // compared below.
        throw std::runtime_error("leave");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(FormatSettings().ShortDateFormat, before.ShortDateFormat);
    EXPECT_EQ(FormatSettings().DateSeparator, before.DateSeparator);
}

TEST(LocaleSettingsGuard, TheLocaleFunctionsAnswerTheSubstituteAndGuardsNest) {
    {
        TLocaleSettingsGuard en(English());
        EXPECT_EQ(GetLocaleInfoText(LOCALE_SSHORTDATE), "M/d/yyyy");
        EXPECT_EQ(GetLocaleInfoText(LOCALE_IFIRSTWEEKOFYEAR), "2");
        std::string text;
        ASSERT_TRUE(GetDateFormatText(EncodeDate(2024, 3, 5), DATE_SHORTDATE, "", text));
        EXPECT_EQ(text, "3/5/2024");
        ASSERT_TRUE(GetTimeFormatText(EncodeTime(13, 5, 0, 0), 0, "", text));
        // The pattern "h:mm:ss tt" turns 13:05 into a twelve-hour time with the substitute's PM
        // text.
        EXPECT_EQ(text, "1:05:00 PM");
        {
            TLocaleSettingsGuard ru(DefaultFormatSettings());
            EXPECT_EQ(GetLocaleInfoText(LOCALE_SSHORTDATE), "dd.MM.yyyy");
            EXPECT_EQ(GetLocaleInfoText(LOCALE_IFIRSTWEEKOFYEAR), "0");
        }
        // Leaving the inner guard brings back the English settings, not the defaults.
        EXPECT_EQ(LocaleFormatSettings().ShortDateFormat, "M/d/yyyy");
    }
}

}  // namespace
}  // namespace platform
