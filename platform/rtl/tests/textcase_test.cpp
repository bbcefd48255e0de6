// Locale case mapping and comparison of Cyrillic and Latin text.
#include "platform/rtl/textcase.h"

#include <gtest/gtest.h>

#include <string>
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
