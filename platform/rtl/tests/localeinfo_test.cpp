// Locale values and picture formats under the fixed default locale.
#include "platform/rtl/localeinfo.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace platform {
namespace {

// Runs each test with LC_ALL set to "C", so the expected Russian texts do not depend on the
// machine's environment. SetUp keeps the old value and TearDown puts it back. The tests look up
// single locale values, then format encoded dates and times through pictures and flags.
class LocaleInfoTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* v = std::getenv("LC_ALL");
        // Copied, since the setenv below may invalidate the pointer from getenv.
        saved_ = v ? v : "";
        hadValue_ = v != nullptr;
        setenv("LC_ALL", "C", 1);
    }
    void TearDown() override {
        if (hadValue_) setenv("LC_ALL", saved_.c_str(), 1); else unsetenv("LC_ALL");
    }
    std::string saved_;
    bool hadValue_ = false;
};

TEST_F(LocaleInfoTest, Values) {
    EXPECT_EQ(GetLocaleInfoText(LOCALE_SDECIMAL), ",");
    EXPECT_EQ(GetLocaleInfoText(LOCALE_SSHORTDATE), "dd.MM.yyyy");
    EXPECT_EQ(GetLocaleInfoText(LOCALE_SDAYNAME1), "понедельник");
    // Day names count from Monday, so offset 6 is Sunday.
    EXPECT_EQ(GetLocaleInfoText(LOCALE_SDAYNAME1 + 6), "воскресенье");
    EXPECT_EQ(GetLocaleInfoText(LOCALE_SABBREVMONTHNAME1 + 11), "дек");
    EXPECT_EQ(GetLocaleInfoText(LOCALE_IFIRSTDAYOFWEEK), "0");
    EXPECT_EQ(GetLocaleInfoText(LOCALE_ICALENDARTYPE), "1");
    EXPECT_EQ(GetLocaleInfoText(0xFFFF), "");
}

TEST_F(LocaleInfoTest, PictureFormats) {
    TDateTime v;
    ASSERT_TRUE(TryEncodeDate(2024, 3, 5, v));
    TDateTime t;
    ASSERT_TRUE(TryEncodeTime(14, 7, 9, 0, t));
    std::string text;
    ASSERT_TRUE(GetDateFormatText(v + t, DATE_SHORTDATE, "", text));
    EXPECT_EQ(text, "05.03.2024");
    // Beside a day number the month is in the genitive, "марта"; year and month alone give "Март".
    ASSERT_TRUE(GetDateFormatText(v, 0, "dddd, d MMMM yy 'г.' ''x''", text));
    EXPECT_EQ(text, "вторник, 5 марта 24 г. 'x'");
    ASSERT_TRUE(GetDateFormatText(v, DATE_YEARMONTH, "", text));
    EXPECT_EQ(text, "Март 2024");
    EXPECT_FALSE(GetDateFormatText(-200000, 0, "", text));
    ASSERT_TRUE(GetTimeFormatText(v + t, 0, "", text));
    EXPECT_EQ(text, "14:07:09");
    ASSERT_TRUE(GetTimeFormatText(t, TIME_NOSECONDS, "", text));
    EXPECT_EQ(text, "14:07");
    // 14 becomes 02 on the twelve-hour clock, and the blank before the empty marker goes too.
    ASSERT_TRUE(GetTimeFormatText(t, 0, "hh:mm tt", text));
    EXPECT_EQ(text, "02:07");  // the default locale has no AM/PM markers
    ASSERT_TRUE(GetTimeFormatText(t, TIME_NOMINUTESORSECONDS, "H:mm:ss", text));
    EXPECT_EQ(text, "14");
}

}  // namespace
}  // namespace platform
