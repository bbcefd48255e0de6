// Date texts both ways: smart words with a fixed "today", display texts by
// the locale and the platform's formats, captions, and dates of
// non-Gregorian calendars read and written through their tables.
#include "ui/data/locale/date_text.h"

#include <gtest/gtest.h>

#include "platform/rtl/clock.h"
#include "platform/rtl/datetext.h"
#include "platform/rtl/variant.h"
#include "ui/data/locale/calendar_text.h"
#include "ui/data/locale/date_captions.h"
#include "ui/data/locale/date_utils.h"
#include "ui/data/locale/format_controller.h"
#include "ui/data/locale/library_strings.h"
#include "ui/data/locale/tests/locale_test_settings.h"

namespace data {
namespace {

using namespace data::testing;

// Date-times count days, with the time of day as a fraction, so the tests add the two helpers'
// results: T(14, 30, 0) is 52200 of 86400 seconds, about 0.604.
TcxDateTime MakeDate(int y, int m, int d) { return platform::EncodeDate(y, m, d); }
TcxDateTime T(int h, int n, int s) { return platform::EncodeTime(h, n, s, 0); }

struct SmartCase {
    const char* text;
    TcxDateTime expected;  // NullDate: no match
};

TEST(SmartWords, DatesFromAWednesday) {
    // The words below are English although the settings are Russian: the format settings do not
    // decide which smart words are known.
    TcxFormatSettingsScope scope(RussianSettings());
    // The clock is pinned because the expected days are relative to "today". Its 14:30 must show
    // up in "now" alone; the other words give whole days.
    platform::TFixedClock clock(MakeDate(2024, 5, 15) + T(14, 30, 0));  // a Wednesday
    // With 1 the week starts on Monday, so "first" is 13 May and "seventh" is Sunday, 19 May.
    GlobalFormatController()->SetFirstWeekDay(1);
    // A weekday's name means today or the next such day: "wednesday" stays on the 15th, "Tuesday"
    // goes on to the 21st. An offset is added afterwards, so "sunday-7" is the 19th less 7 days,
    // the 12th.
    const SmartCase cases[] = {
        {"today", MakeDate(2024, 5, 15)},
        {"  TODAY - 2 ", MakeDate(2024, 5, 13)},
        {"today+3", MakeDate(2024, 5, 18)},
        {"yesterday", MakeDate(2024, 5, 14)},
        {"Tomorrow +1", MakeDate(2024, 5, 17)},
        {"wednesday", MakeDate(2024, 5, 15)},
        {"Tuesday", MakeDate(2024, 5, 21)},
        {"sunday-7", MakeDate(2024, 5, 12)},
        {"first", MakeDate(2024, 5, 13)},
        {"seventh", MakeDate(2024, 5, 19)},
        {"bom", MakeDate(2024, 5, 1)},
        {"eom", MakeDate(2024, 5, 31)},
        {"EOM-1", MakeDate(2024, 5, 30)},
        {"now", MakeDate(2024, 5, 15) + T(14, 30, 0)},
        // Offsets that do not fit or leave the supported dates are no match.
        {"today+99999999", NullDate},
        {"today-9999999999", NullDate},
        {"today+", NullDate},
        {"today + x", NullDate},
        {"todays", NullDate},
        {"next week", NullDate},
    };
    for (const SmartCase& c : cases) {
        TcxDateTime value = NullDate;
        // The return value must agree with the table for failures too; the value itself is
        // compared after a match only.
        EXPECT_EQ(cxSmartTextToDate(c.text, value), c.expected != NullDate) << c.text;
        if (c.expected != NullDate) {
            EXPECT_EQ(value, c.expected) << c.text;
        }
        // This form has no flag to return, so NullDate is its sign of failure.
        EXPECT_EQ(cxDateFromText(c.text), c.expected) << c.text;
    }
    // The controller is global and outlives the test, so the Monday set above must not stay behind
    // for later tests.
    GlobalFormatController()->SetFirstWeekDay(-1);
}

TEST(SmartWords, EndOfAFebruaryInALeapYearAndTheFallback) {
    TcxFormatSettingsScope scope(RussianSettings());
    platform::TFixedClock clock(MakeDate(2024, 2, 10));
    TcxDateTime value = NullDate;
    ASSERT_TRUE(cxSmartTextToDate("eom", value));
    EXPECT_EQ(value, MakeDate(2024, 2, 29));
    // The hook supplies words the built-in list lacks. It reads the pinned clock through
    // platform::Date(), so "next week" is 10 + 7, the 17th.
    cxSetSmartTextToDateFunc([](const std::string& text, TcxDateTime& v) {
        if (text != "next week") return false;
        v = platform::Date() + 7;
        return true;
    });
    EXPECT_TRUE(cxSmartTextToDate("next week", value));
    EXPECT_EQ(value, MakeDate(2024, 2, 17));
    EXPECT_FALSE(cxSmartTextToDate("today+x", value));
    // The hook is global as well. The check after it shows that without the hook the same text is
    // no match again.
    cxSetSmartTextToDateFunc(nullptr);
    EXPECT_FALSE(cxSmartTextToDate("next week", value));
}

TEST(SmartWords, MaskWordsAreQuotedWithTheirApostrophes) {
    std::string mask = "\\d";
    // The given mask becomes the first alternative in its own parentheses, and the words become
    // the second. Passing false leaves out "now", which carries a time.
    AddSmartWordsToMask(mask, false);
    EXPECT_EQ(mask.substr(0, 20), "(\\d)|('today'|'yeste");
    EXPECT_EQ(mask.find("'now'"), std::string::npos);
    // The optional tail takes a sign and one to four digits, so a mask built this way lets "eom+7"
    // through but not "eom+" or a five-digit offset.
    EXPECT_NE(mask.find("|'bom'|'eom')((\\+|-)\\d(\\d(\\d\\d?)?)?)?"), std::string::npos);
}

struct TextCase {
    const char* text;
    TcxDateTime expected;
};

TEST(TextToDate, LocaleAndPlatformConversions) {
    platform::TFormatSettings ru = RussianSettings();
    // The quoted tail makes " г." part of the locale's date. The cases give it in either letter
    // case or leave it out, and a time may still follow it.
    ru.ShortDateFormat = "dd.MM.yyyy' г.'";
    TcxFormatSettingsScope scope(ru);
    // A text without a year takes it from the clock: "1.2" is read day first, as the format orders
    // it, and becomes 1 February 2024.
    platform::TFixedClock clock(MakeDate(2024, 5, 15));
    const TextCase cases[] = {
        {"15.05.2024", MakeDate(2024, 5, 15)},
        {" 15.05.2024 г. ", MakeDate(2024, 5, 15)},
        {"15.05.2024 Г. 13:45", MakeDate(2024, 5, 15) + T(13, 45, 0)},
        {"15.05.2024   13:45:10", MakeDate(2024, 5, 15) + T(13, 45, 10)},
        {"1.2", MakeDate(2024, 2, 1)},
        {"31.02.2024", NullDate},
        {"15.05.10000", NullDate},
        {"01.01.0099", NullDate},
        {"", NullDate},
        {"   ", NullDate},
        {"abc", NullDate},
    };
    for (const TextCase& c : cases) {
        // It starts as 1, not NullDate, so that the second check proves a failed conversion
        // overwrites the caller's value with NullDate.
        TcxDateTime value = 1;
        EXPECT_EQ(cxTextToDate(c.text, value), c.expected != NullDate) << c.text;
        EXPECT_EQ(value, c.expected) << c.text;
    }
    TcxDateTime value = 1;
    EXPECT_TRUE(cxTextToDateEx("15.05.2024", true, value));
    EXPECT_EQ(value, MakeDate(2024, 5, 15));
    // A smart word is no date text for this function, even with the clock pinned; the failure
    // clears the value left by the call before.
    EXPECT_FALSE(cxTextToDateEx("today", true, value));
    EXPECT_EQ(value, NullDate);
}

TEST(TextToDate, PlatformFormatsWhenTheControllerSaysSo) {
    // The first set becomes the platform's formats and the second the locale's. They differ in
    // order and separator, so a text that one reads the other refuses.
    TcxFormatSettingsScope scope(EnglishSettings(), RussianSettings());
    TcxFormatController& fc = *GlobalFormatController();
    TcxDateTime value = NullDate;
    // Until the controller is told otherwise, the locale's Russian formats do the reading.
    EXPECT_TRUE(cxTextToDate("15.05.2024", value));
    fc.SetUsePlatformDateTimeFormats(true);
    EXPECT_TRUE(cxTextToDate("5/15/2024 1:45 PM", value));
    EXPECT_EQ(value, MakeDate(2024, 5, 15) + T(13, 45, 0));
    EXPECT_FALSE(cxTextToDate("15.05.2024", value));
    EXPECT_TRUE(cxTextToDateEx("5/15/2024", false, value));
    // Passing true asks for the locale's conversion even while the controller prefers the
    // platform's formats, so the English text fails here and succeeds with false.
    EXPECT_FALSE(cxTextToDateEx("5/15/2024", true, value));
    fc.SetUsePlatformDateTimeFormats(false);
}

struct DisplayCase {
    // Unmasked texts show a time whenever the value has one, whatever withTime says. Masked texts
    // show it only if withTime is set: 13:45:10 is dropped from the fifth case and kept in the
    // sixth.
    bool masked, withTime, fourDigits;
    TcxDateTime value;
    const char* expected;
};

TEST(DateToText, LocaleMaskedAndPlatformTexts) {
    platform::TFormatSettings en = EnglishSettings();
    // A two-digit year in the locale's format lets the checks below see the effect of fourDigits:
    // 5/15/24 without it, 5/15/2024 with it.
    en.ShortDateFormat = "M/d/yy";
    {
        TcxFormatSettingsScope scope(RussianSettings());
        const TcxDateTime at = MakeDate(2024, 5, 15) + T(13, 45, 10);
        const DisplayCase cases[] = {
            {false, false, false, NullDate, ""},
            {false, false, false, MakeDate(2024, 5, 15), "15.05.2024"},
            {false, false, false, at, "15.05.2024 13:45:10"},
            {false, true, true, at, "15.05.2024 13:45:10"},
            {true, false, false, at, "15.05.2024"},
            {true, true, false, at, "15.05.2024 13:45:10"},
        };
        for (const DisplayCase& c : cases)
            EXPECT_EQ(cxDateToText(c.masked, c.withTime, c.fourDigits, c.value), c.expected) << c.value;
        EXPECT_EQ(cxTimeToText(at), "13:45:10");
        EXPECT_EQ(cxDateTimeToText(at), "15.05.2024 13:45:10");
        // A value at midnight has no time part, and the text ends after the date instead of adding
        // 00:00:00.
        EXPECT_EQ(cxDateTimeToText(MakeDate(2024, 5, 15)), "15.05.2024");
        // Before 1601 the locale functions refuse; the variant text stands in.
        EXPECT_EQ(cxDateToText(false, false, false, MakeDate(1500, 3, 1)),
                  platform::Variant::FromDate(MakeDate(1500, 3, 1)).ToString());
    }
    en.LongTimeFormat = "h:mm:ss tt";  // the locale's picture letters
    // The roles are Russian for the platform and English for the locale, so each expected text
    // tells which of the two sets produced it.
    TcxFormatSettingsScope scope(RussianSettings(), en);
    EXPECT_EQ(cxDateToText(false, false, false, MakeDate(2024, 5, 15) + T(13, 5, 0)), "5/15/24 1:05:00 PM");
    EXPECT_EQ(cxDateToText(false, false, true, MakeDate(2024, 5, 15)), "5/15/2024");
    EXPECT_EQ(cxTimeToText(T(9, 5, 0)), "9:05:00 AM");
    GlobalFormatController()->SetUsePlatformDateTimeFormats(true);
    // With the platform's formats in use the same kind of value comes out in the Russian set.
    EXPECT_EQ(cxDateToText(false, false, true, MakeDate(2024, 5, 15) + T(13, 5, 0)), "15.05.2024 13:05:00");
    GlobalFormatController()->SetUsePlatformDateTimeFormats(false);
}

TEST(Captions, FormatterDayNamesAndCaptions) {
    TcxFormatSettingsScope scope(RussianSettings());
    const TcxDateTime day = MakeDate(2024, 5, 15);
    // Beside a day number the month takes its genitive form, "мая"; the captions below have no day
    // and use the nominative "Май".
    EXPECT_EQ(cxFormatDate("dddd, d MMMM yyyy", 0, day), "среда, 15 мая 2024");
    // A separator other than 0 replaces the slashes and drops the quoted text with its space. With
    // 0, as in the next check, quoted text is kept.
    EXPECT_EQ(cxFormatDate("'on' dd/mm/yy", '-', day), "15-05-24");
    // Here mmm yields the month's number, 05, not a short name, while ddd does give the short day
    // name.
    EXPECT_EQ(cxFormatDate("yyyy 'г.' mmm, ddd", 0, day), "2024 г. 05, Ср");
    EXPECT_EQ(cxFormatDate("eeyy.mm.dd", 0, MakeDate(123, 1, 2)), "23.01.02");
    // A null table stands for the Gregorian calendar in these caption functions.
    EXPECT_EQ(cxMonthYearCaption(nullptr, day), "Май 2024");
    EXPECT_EQ(cxMonthName(nullptr, day), "Май");
    EXPECT_EQ(cxMonthNameOf(2024, 2, nullptr), "Февраль");
    EXPECT_EQ(cxYearText(nullptr, day), "2024");
    EXPECT_EQ(cxDayNumberText(day), "15");
    EXPECT_EQ(cxDayNumberTextOf(7, nullptr), "7");
    // Days run from 1 for Monday to 7 for Sunday. With 0 the first letter of the short name is
    // given, with 134 its last; a day outside the range gives an empty text.
    EXPECT_EQ(cxDayName(1, 0), "П");
    EXPECT_EQ(cxDayName(7, 0), "В");
    EXPECT_EQ(cxDayName(1, 134), "н");
    EXPECT_EQ(cxDayName(8, 0), "");
    // Before 1601 the locale functions fail; the day number is still given
    // and the global settings stay as they were.
    EXPECT_EQ(cxDayNumberText(MakeDate(1500, 3, 5)), "5");
    EXPECT_EQ(platform::FormatSettings().ShortDateFormat, "dd.MM.yyyy");
    // The text starts non-empty to prove that a failed call clears it.
    std::string text = "x";
    EXPECT_FALSE(cxLocaleDateText(text, 0, "", MakeDate(1500, 3, 5)));
    EXPECT_EQ(text, "");
    GlobalFormatController()->SetUsePlatformDateTimeFormats(true);
    // The same call succeeds now for a day after 1601; its empty format yields a date with the
    // month spelled out.
    EXPECT_TRUE(cxLocaleDateText(text, 0, "", day));
    EXPECT_EQ(text, "15 мая 2024");
    EXPECT_EQ(cxMonthYearCaption(nullptr, day), "Май 2024");
    GlobalFormatController()->SetUsePlatformDateTimeFormats(false);
}

TEST(Captions, CalendarsOtherThanTheGregorian) {
    TcxFormatSettingsScope scope(RussianSettings());
    const TcxCustomCalendarTable* hebrew = CalendarTableOfType(8);
    const TcxCustomCalendarTable* hijri = CalendarTableOfType(6);
    const TcxCustomCalendarTable* japanese = CalendarTableOfType(3);
    const TcxDateTime day = MakeDate(2024, 4, 15);  // 7 Nisan 5784, 7 Shawwal 1445
    EXPECT_EQ(cxMonthYearCaption(hebrew, day), "нисан 5784");
    EXPECT_EQ(cxMonthName(hijri, day), "шавваль");
    EXPECT_EQ(cxYearText(hijri, day), "1445");
    // The year matters for a Hebrew month: 5784 is a leap year whose thirteenth month is Elul,
    // while 5785 has twelve months and no name for 13.
    EXPECT_EQ(cxMonthNameOf(5784, 13, hebrew), "элул");
    EXPECT_EQ(cxMonthNameOf(5785, 13, hebrew), "");
    // Japanese years count from 1 in the era's first year: 2024 - 2019 + 1 is 6. The next check
    // takes the last day of the era before Heisei, still in year 64.
    EXPECT_EQ(cxEraDate(*japanese, day), "Рэйва 6");
    EXPECT_EQ(cxEraDate(*japanese, MakeDate(1989, 1, 7)), "Сьова 64");
    // A calendar without eras gives the bare year.
    EXPECT_EQ(cxEraDate(*hijri, day), "1445");
    EXPECT_EQ(cxCalendarDateText(*hebrew, day, "d MMMM yyyy"), "7 нисан 5784");
    EXPECT_EQ(cxCalendarDateText(*japanese, day, "g y.MM.dd"), "Рэйва 6.04.15");
}

struct CalendarTextCase {
    int type;
    const char* shortDateFormat;
    const char* text;
    TcxDateTime expected;
};

TEST(CalendarTexts, ReadThroughTheTables) {
    // A year without an era belongs to the current one, so year 6 is 2024. The refused days do not
    // exist in their year: year 5 is 2023, which has no 29 February, and the second Hebrew month
    // has 29 days in 5784 but 30 in 5785. A bad time, such as 25:00, spoils the whole text.
    const CalendarTextCase cases[] = {
        {3, "dd.MM.yyyy", "01.05.6", MakeDate(2024, 5, 1)},
        {3, "g yy.MM.dd", "Эпоха Хэйсэй 31.04.30", MakeDate(2019, 4, 30)},
        // The era's years are not bounded by the next era's start.
        {3, "g yy.MM.dd", "Эпоха Хэйсэй 31.05.01", MakeDate(2019, 5, 1)},
        {3, "dd.MM.yyyy", "29.02.5", NullDate},
        {8, "dd.MM.yyyy", "7.нисан.5784", MakeDate(2024, 4, 15)},
        {8, "dd.MM.yyyy", "1.адар II.5784 10:30", MakeDate(2024, 3, 11) + T(10, 30, 0)},
        {8, "dd.MM.yyyy", "\u05D6.\u05D7.\u05EA\u05E9\u05E4\u05D3", MakeDate(2024, 4, 15)},
        {8, "dd.MM.yyyy", "30.2.5784", NullDate},
        {8, "dd.MM.yyyy", "30.2.5785", MakeDate(2024, 12, 1)},
        {6, "dd.MM.yyyy", "6.10.1445", CalendarTableOfType(6)->JoinYMD(1445, 10, 6)},
        {6, "yyyy.MM.dd", "1445.шавваль.6", CalendarTableOfType(6)->JoinYMD(1445, 10, 6)},
        {4, "yyyy/MM/dd", "113/05/15", NullDate},
        {4, "yyyy.MM.dd", "113.05.15 25:00", NullDate},
        {7, "dd.MM.yyyy", "15.05.2567", MakeDate(2024, 5, 15)},
    };
    for (const CalendarTextCase& c : cases) {
        platform::TFormatSettings locale = RussianSettings();
        // The short format decides the order of the parts, so the same Hijri day is read from
        // "6.10.1445" and from "1445.шавваль.6".
        locale.ShortDateFormat = c.shortDateFormat;
        EXPECT_EQ(cxCalendarTextToDate(*CalendarTableOfType(c.type), c.text, locale), c.expected) << c.text;
    }
    // The table's epoch is a Thursday: 1 Shawwal 1445 is 2024-04-09.
    EXPECT_EQ(CalendarTableOfType(6)->JoinYMD(1445, 10, 6), MakeDate(2024, 4, 14));
}

TEST(LibraryStrings, RegisteredUnderTheProductKey) {
    RegisterLibraryStrings();
    auto* repository = foundation::ResourceStringsRepository();
    const int index = repository->FindProduct(cxLibraryProductKey);
    // A failed lookup gives -1, which must not reach Products() below, so the test stops here in
    // that case.
    ASSERT_GE(index, 0);
    EXPECT_EQ(repository->Products(index)->NameCount(), 24);
    UnregisterLibraryStrings();
    EXPECT_EQ(repository->FindProduct(cxLibraryProductKey), -1);
    // The words outlive the registration: with the product gone the built-in text is still
    // returned.
    EXPECT_EQ(cxSmartDateWord(cxSmartWordNow), "now");
}

}  // namespace
}  // namespace data
