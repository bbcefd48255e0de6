// Locale case mapping and comparison of Cyrillic and Latin text.
#include "platform/rtl/textcase.h"

#include <gtest/gtest.h>

#include <barrier>
#include <string>
#include <thread>
#include <vector>

namespace platform {
namespace {

TEST(TextCase, AnsiFormsHandleCyrillic) {
    EXPECT_EQ(AnsiUpperCase("ёлка Ключ abc"), "ЁЛКА КЛЮЧ ABC");
    EXPECT_EQ(AnsiLowerCase("ПРИГОРОД"), "пригород");
    EXPECT_EQ(UpperCase("ключ abc"), "ключ ABC");
    EXPECT_TRUE(AnsiSameText("Тариф", "ТАРИФ"));
    EXPECT_FALSE(AnsiSameText("Тариф", "Тарифы"));
    EXPECT_FALSE(SameText("Тариф", "ТАРИФ"));
    EXPECT_TRUE(SameText("PortNum", "PORTNUM"));
}

// Russian text is compared in place; whatever the in-place comparison cannot
// map (ß upper-cases to two letters, Turkish maps i to a dotted capital,
// U+0461 lies past the basic Cyrillic block) goes through the locale's
// mapping, with the same answers.
TEST(TextCase, StartsWithUpperAndInPlaceAnswerAsUpperCasingFirst) {
    struct Case {
        const char* locale;
        const char* text;
        const char* prefix;
        bool starts;
    };
    const Case cases[] = {
        {"ru", "Заводская 12", "ЗАВОД", true},       {"ru", "заводская", "ЗАВОДСКАЯ 1", false},
        {"ru", "Ёлка", "ЁЛ", true},                  {"ru", "елка", "ЁЛ", false},
        {"ru", "їжак", "ЇЖ", true},                  {"ru", "ѐ", "Ѐ", true},
        {"ru", "Садовая", "", true},                 {"ru", "", "А", false},
        {"ru", "straße 1", "STRASSE", true},         {"ru", "ѡма", "ѠМ", true},
        {"ru", "abc", "ABD", false},                 {"tr", "istanbul", "İST", true},
        {"tr", "istanbul", "IST", false},            {"ru", "\xD0", "\xD0", true},
    };
    for (const Case& c : cases) {
        SetCollationLocale(c.locale);
        EXPECT_EQ(AnsiStartsWithUpper(c.text, c.prefix), c.starts) << c.locale << " " << c.text << " " << c.prefix;
        EXPECT_EQ(AnsiUpperCase(c.text).starts_with(c.prefix), c.starts) << c.locale << " " << c.text;
        // In place: the same text, also where the quick mapping stops half way.
        std::string inPlace = c.text;
        AnsiUpperCaseInPlace(inPlace);
        EXPECT_EQ(inPlace, AnsiUpperCase(c.text)) << c.locale << " " << c.text;
    }
    SetCollationLocale("");
}

// Each row switches the locale on the same thread, right after the row
// before it mapped the same letters under another one.
TEST(TextCase, CaseMappingFollowsEachLocaleSwitch) {
    struct Case {
        const char* locale;
        bool upper;
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"ru", true, "liniya i ёлка", "LINIYA I ЁЛКА"},
        {"tr", true, "liniya i ёлка", "LİNİYA İ ЁЛКА"},
        {"ru", true, "liniya i", "LINIYA I"},
        {"tr", false, "LIMAN I", "lıman ı"},
        {"ru", false, "LIMAN I", "liman i"},
        {"ru", true, "όδός", "ΌΔΌΣ"},
        {"el", true, "όδός", "ΟΔΟΣ"},
        {"ru", true, "όδός", "ΌΔΌΣ"},
    };
    for (const Case& c : cases) {
        SetCollationLocale(c.locale);
        EXPECT_EQ(c.upper ? AnsiUpperCase(c.text) : AnsiLowerCase(c.text), c.expected)
            << c.locale << ": " << c.text;
    }
    SetCollationLocale("");
}

TEST(TextCase, LocaleSwitchReachesOtherThreadsCaseMapping) {
    SetCollationLocale("ru");
    std::barrier step(2);
    std::string before, after;
    std::thread worker([&] {
        before = AnsiUpperCase("i");
        step.arrive_and_wait();
        step.arrive_and_wait();
        after = AnsiUpperCase("i");
    });
    step.arrive_and_wait();
    SetCollationLocale("tr");
    step.arrive_and_wait();
    worker.join();
    SetCollationLocale("");
    EXPECT_EQ(before, "I");
    EXPECT_EQ(after, "İ");
}

TEST(TextCase, LocaleComparisonOrdersAlphabetically) {
    SetCollationLocale("ru");
    // "ё" sorts with "е", not after "я" as its code would put it.
    EXPECT_LT(AnsiCompareText("дом", "Ёж"), 0);
    EXPECT_LT(AnsiCompareText("Ёж", "жук"), 0);
    EXPECT_GT(AnsiCompareText("ель", "Ёлка"), 0);
    EXPECT_EQ(AnsiCompareText("МАРШРУТ", "маршрут"), 0);
    EXPECT_NE(AnsiCompareStr("МАРШРУТ", "маршрут"), 0);
    EXPECT_LT(AnsiCompareStr("маршрут", "МАРШРУТ"), 0);
    EXPECT_LT(CompareText("abc", "ABD"), 0);
    // Letters before case: unlike byte order, "a" sorts before "D".
    EXPECT_LT(AnsiCompareStr("MainMenuVertical", "MDIButtonClose"), 0);
    EXPECT_GT(CompareStr("MainMenuVertical", "MDIButtonClose"), 0);
    SetCollationLocale("");
}

TEST(TextCase, SortKeysOrderTextsAsTheCaselessComparison) {
    SetCollationLocale("ru");
    const std::vector<std::string> texts = {"", "дом", "ДОМ", "Ёж", "ель", "Ёлка", "ёлка", "жук", "abc", "ABC", "abd",
                                            "a b", "ab", "Ab\x01", "z", "Я", "я1", "\xff\xfe", "e\xcc\x81", "\xc3\xa9",
                                            std::string("a\0b", 3)};
    auto sign = [](int v) { return (v > 0) - (v < 0); };
    for (const std::string& a : texts)
        for (const std::string& b : texts)
            EXPECT_EQ(sign(AnsiTextSortKey(a).compare(AnsiTextSortKey(b))), AnsiCompareText(a, b)) << a << " / " << b;
    SetCollationLocale("");
}

TEST(TextCase, TrimRemovesControlsAndSpaces) {
    EXPECT_EQ(Trim(" \t x y \r\n"), "x y");
    EXPECT_EQ(TrimLeft("  a "), "a ");
    EXPECT_EQ(TrimRight("  a "), "  a");
}

}  // namespace
}  // namespace platform
