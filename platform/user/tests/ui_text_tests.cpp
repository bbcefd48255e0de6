// The platform's own texts: the language the environment asks for, read as
// gettext reads it, and the Russian catalogue compiled from po/ru.po.
#include <gtest/gtest.h>

#include "platform/user/ui_text.h"

namespace platform::testing {
namespace {

// Checks how the interface language is chosen and how texts are then looked up. UiLanguageFor
// receives the four variables as arguments, so the cases run without changing the process
// environment. The second test switches the current language through SetUiLanguage and compares
// lookups with and without a context. That setting outlasts a test and there is no fixture here to
// restore it, so the test itself ends in English.
TEST(UiTextTest, TheLanguageComesFromTheEnvironmentAsGettextReadsIt) {
    struct Case {
        const char *language, *lcAll, *lcMessages, *lang;
        UiLanguage expected;
    };
    const UiLanguage en = UiLanguage::English, ru = UiLanguage::Russian;
    // LC_ALL outranks LC_MESSAGES, which outranks LANG. LANGUAGE is a list tried in order:
    // "de:ru:en" skips German, which has no catalogue, and gives Russian, while "en_GB:ru" stops
    // at English. A list with no usable entry, such as "de", gives English even when LANG is
    // Russian.
    const Case cases[] = {
        {nullptr, nullptr, nullptr, nullptr, en},
        {nullptr, nullptr, nullptr, "ru_RU.UTF-8", ru},
        {nullptr, nullptr, nullptr, "ru_UA", ru},
        {nullptr, nullptr, nullptr, "en_US.UTF-8", en},
        {nullptr, nullptr, nullptr, "de_DE.UTF-8", en},
        {nullptr, nullptr, "ru_RU.UTF-8", "en_US.UTF-8", ru},
        {nullptr, "en_US.UTF-8", "ru_RU.UTF-8", "ru_RU.UTF-8", en},
        {nullptr, "", "", "ru_RU.UTF-8", ru},
        {"ru", nullptr, nullptr, "en_US.UTF-8", ru},
        {"de:ru:en", nullptr, nullptr, "en_US.UTF-8", ru},
        {"en_GB:ru", nullptr, nullptr, "ru_RU.UTF-8", en},
        {"de", nullptr, nullptr, "ru_RU.UTF-8", en},
        // LANGUAGE counts only where the locale is not C.
        {"ru", nullptr, nullptr, "C", en},
        {"ru", nullptr, nullptr, "C.UTF-8", en},
        {"ru", "POSIX", nullptr, "ru_RU.UTF-8", en},
        {"ru", nullptr, nullptr, nullptr, en},
    };
    for (const Case& c : cases) {
        // A null pointer must not be made into a string, so it is printed as the word unset, and
        // values that are set appear in quotes.
        auto text = [](const char* s) { return s ? std::string("\"") + s + "\"" : std::string("unset"); };
        EXPECT_EQ(UiLanguageFor(c.language, c.lcAll, c.lcMessages, c.lang), c.expected)
            << "LANGUAGE=" << text(c.language) << " LC_ALL=" << text(c.lcAll)
            << " LC_MESSAGES=" << text(c.lcMessages) << " LANG=" << text(c.lang);
    }
}

TEST(UiTextTest, TheRussianCatalogueTranslatesAndEnglishKeepsTheKeys) {
    struct Case {
        const char* english;
        const char* russian;
    };
    const Case cases[] = {
        {"&Restore", "&Восстановить"},
        {"Nex&t\tCtrl+F6", "С&ледующее\tCtrl+F6"},
        {"Cancel", "Отмена"},
        {"Save As", "Сохранить как"},
        {"Select &All", "Выделить &все"},
        {"A text nobody translated", "A text nobody translated"},
    };
    for (UiLanguage language : {UiLanguage::English, UiLanguage::Russian}) {
        SetUiLanguage(language);
        // Every key is looked up in both languages. English gives the key back, and so does
        // Russian for a text the catalogue lacks.
        for (const Case& c : cases)
            EXPECT_STREQ(UiText(c.english), language == UiLanguage::Russian ? c.russian : c.english);
    }
    SetUiLanguage(UiLanguage::Russian);
    // A text kept under a context is found only under it.
    EXPECT_STREQ(UiTextIn("component library", "<No data to display>"), "<Нет данных для отображения>");
    // Russian is still active here, yet without its context the text is not found and comes back
    // unchanged.
    EXPECT_STREQ(UiText("<No data to display>"), "<No data to display>");
    EXPECT_STREQ(UiTextIn("component library", "&Retry"), "&Retry");
    // The file name takes the place of %s after translation, so it appears in the same way in both
    // languages.
    EXPECT_EQ(UiText("%s already exists.\nDo you want to replace it?", "Город.mrc"),
              "Город.mrc уже существует.\nЗаменить его?");
    SetUiLanguage(UiLanguage::English);
    EXPECT_EQ(UiText("%s already exists.\nDo you want to replace it?", "Город.mrc"),
              "Город.mrc already exists.\nDo you want to replace it?");
}

}  // namespace
}  // namespace platform::testing
