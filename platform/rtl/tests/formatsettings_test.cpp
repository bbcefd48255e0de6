// Format settings from the locale and their fixed default.
#include "platform/rtl/formatsettings.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace platform {
namespace {

// Checks the fixed settings that a plain C locale falls back to, and how POSIX date and time
// formats are turned into format letters.
TEST(FormatSettings, PlainCLocaleGivesTheFixedDefault) {
    const char* saved = std::getenv("LC_ALL");
    // Copied at once, because setenv may invalidate the string getenv returned.
    std::string keep = saved ? saved : "";
    setenv("LC_ALL", "C", 1);
    TFormatSettings s = LocaleFormatSettings();
    // Restored before the checks, so a failing one cannot leave the variable changed.
    if (saved) setenv("LC_ALL", keep.c_str(), 1); else unsetenv("LC_ALL");
    EXPECT_EQ(s.DecimalSeparator, ',');
    EXPECT_EQ(s.ShortDateFormat, "dd.MM.yyyy");
    EXPECT_EQ(s.CurrencyString, "р.");
    EXPECT_EQ(s.LongMonthNames[0], "Январь");
    EXPECT_EQ(s.ShortDayNames[1], "Пн");
    EXPECT_EQ(s.FirstDayOfWeek, 0);
}

TEST(FormatSettings, PosixFormatsBecomePlatformLetters) {
    // Case tells month from minute: MM against mm. Literal text goes in quotes, since a bare "h"
    // would read as an hour.
    struct Case { const char* posix; const char* platform; } cases[] = {
        {"%d.%m.%Y", "dd.MM.yyyy"}, {"%m/%d/%y", "MM/dd/yy"}, {"%T", "HH:mm:ss"},
        {"%I:%M:%S %p", "hh:mm:ss AMPM"}, {"%Y-%m-%d", "yyyy-MM-dd"},
        {"%e %B %Y г.", "d MMMM yyyy' г.'"}, {"%-d.%m", "d.MM"}, {"%H h %M", "HH' h 'mm"},
    };
    for (const Case& c : cases) EXPECT_EQ(PosixToPlatformFormat(c.posix), c.platform) << c.posix;
}

}  // namespace
}  // namespace platform
