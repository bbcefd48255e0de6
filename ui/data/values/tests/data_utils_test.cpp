// The data layer's small helpers: currency display formats, date and week
// helpers, text matching, list tokens and the registered message texts.
#include <gtest/gtest.h>

#include "platform/base/datetime.h"
#include "platform/rtl/formatsettings.h"
#include "platform/rtl/units.h"
#include "ui/data/values/data_strings.h"
#include "ui/data/values/data_utils.h"
#include "ui/data/values/value_types.h"
#include "ui/data/values/values_units.h"

namespace data {
namespace {

// An impossible date fails the test but still returns a value: gtest's ASSERT macros need a void
// function, so EXPECT is used here.
platform::TDateTime Date(int y, int m, int d) {
    platform::TDateTime out = 0;
    EXPECT_TRUE(platform::TryEncodeDate(y, m, d, out));
    return out;
}

TEST(CurrencyDisplayFormat, PlacesTheQuotedSymbol) {
    // In `format`, 0 and 2 put the symbol first, 1 and 3 after the number, and 2 and 3 add a blank
    // between. A full stop or comma inside the symbol comes back quoted, so that it is not read as
    // the mask's own separator: "a,b" becomes a','b. With no symbol the blank goes too, and with 0
    // decimals the mask still ends in its point.
    struct Case {
        const char* name;
        std::string symbol;
        int format, decimals;
        std::string expected;
    };
    const Case cases[] = {
        {"symbol with a full stop after a blank", "р.", 3, 2, ",0.00 р'.'"},
        {"symbol first", "$", 0, 2, "$,0.00"},
        {"symbol after", "€", 1, 1, ",0.0€"},
        {"symbol first with a blank", "a,b", 2, 0, "a','b ,0."},
        {"no symbol", "", 3, 3, ",0.000"},
    };
    for (const Case& c : cases) {
        platform::TFormatSettings settings = platform::DefaultFormatSettings();
        settings.CurrencyString = c.symbol;
        settings.CurrencyFormat = c.format;
        settings.CurrencyDecimals = c.decimals;
        EXPECT_EQ(cxCurrencyDisplayFormat(settings), c.expected) << c.name;
    }
}

TEST(DateHelpers, DateAndTimeParts) {
    // Quarters are exact in binary, so the halves can be compared without a tolerance.
    EXPECT_EQ(cxDateOf(45000.75), 45000.0);
    EXPECT_EQ(cxTimeOf(45000.75), 0.75);
    // Before 1899-12-30 the day is truncated toward zero and the time is
    // still a positive fraction.
    EXPECT_EQ(cxDateOf(-1.25), -1.0);
    EXPECT_EQ(cxTimeOf(-1.25), 0.25);
    // Here the day part is zero, so -0.5 and 0.5 are the same moment.
    EXPECT_EQ(cxTimeOf(-0.5), 0.5);
}

TEST(DateHelpers, StartOfWeek) {
    // The Monday starts the week that ends on this Sunday, so sunday - 6 equals monday.
    const platform::TDateTime sunday = Date(2024, 3, 10), monday = Date(2024, 3, 4);
    struct Case {
        const char* name;
        platform::TDateTime value;
        // Counted from Sunday as 0, so 1 is Monday and 6 is Saturday.
        int firstDay;
        platform::TDateTime expected;
    };
    const Case cases[] = {
        {"a Sunday, weeks from Monday", sunday + 0.9, 1, sunday - 6},
        {"a Monday, weeks from Monday", monday + 0.1, 1, monday},
        {"a Sunday, weeks from Sunday", sunday, 0, sunday},
        {"a Monday, weeks from Saturday", monday, 6, monday - 2},
        {"a Saturday, weeks from Saturday", monday + 5, 6, monday + 5},
        {"before 1899-12-30", Date(1899, 12, 29) - 0.75, 1, Date(1899, 12, 25)},
    };
    // In the last case 1899-12-29 is day -1, and taking off 0.75 gives -1.75, which is still the
    // 29th, at 18:00. That is a Friday, so its week began on Monday the 25th.
    for (const Case& c : cases) EXPECT_EQ(cxStartOfWeek(c.value, c.firstDay), c.expected) << c.name;

    // Without a first day given, the locale's: its settings count Monday
    // as 0 and Sunday as 6.
    platform::TFormatSettings sundayFirst = platform::DefaultFormatSettings();
    // Sunday is 6 in the settings but 0 as an argument of cxStartOfWeek, so the two numberings
    // must not be mixed.
    sundayFirst.FirstDayOfWeek = 6;
    platform::TFormatSettings mondayFirst = sundayFirst;
    mondayFirst.FirstDayOfWeek = 0;
    {
        // The block ends this guard before the next one is made, so the two settings do not
        // overlap.
        platform::TLocaleSettingsGuard guard(sundayFirst);
        EXPECT_EQ(cxStartOfWeek(sunday + 0.5), sunday);
    }
    platform::TLocaleSettingsGuard guard(mondayFirst);
    EXPECT_EQ(cxStartOfWeek(sunday + 0.5), sunday - 6);
}

TEST(TextMatches, WholeOrPrefixIgnoringCase) {
    // The last argument lets the second text match as a mere beginning of the first.
    EXPECT_TRUE(cxTextMatches("Abcd", "aB", true));
    EXPECT_FALSE(cxTextMatches("Abcd", "aB", false));
    EXPECT_TRUE(cxTextMatches("Abcd", "ABCD", false));
    EXPECT_TRUE(cxTextMatches("", "", false));
    // An empty text matches only another empty one, even where a beginning would do.
    EXPECT_FALSE(cxTextMatches("a", "", true));
    EXPECT_FALSE(cxTextMatches("ab", "abc", true));
    EXPECT_TRUE(cxTextMatches("Привет", "пРИ", true));
}

TEST(ListTokens, ReadUpToEachSemicolon) {
    const std::string text = " a ; b;;c ";
    // Positions count from 1. The first token takes characters 1 to 4, blanks and semicolon
    // included, and leaves the position at 5; the blanks around a token are trimmed.
    int position = 1;
    EXPECT_EQ(cxExtractListToken(text, position), "a");
    EXPECT_EQ(position, 5);
    EXPECT_EQ(cxExtractListToken(text, position), "b");
    EXPECT_EQ(cxExtractListToken(text, position), "");
    EXPECT_EQ(cxExtractListToken(text, position), "c");
    // The end of the text gives an empty token, just as two adjacent semicolons do, so the result
    // alone does not tell them apart.
    EXPECT_EQ(cxExtractListToken(text, position), "");
}

TEST(DataStrings, RegisteredUnderTheProductKey) {
    RegisterDataStrings();
    foundation::TdxResourceStringsRepository* repository = foundation::ResourceStringsRepository();
    const int index = repository->FindProduct(cxDataProductKey);
    // Fatal, because the index is used to fetch the product below.
    ASSERT_GE(index, 0);
    foundation::TdxProductResourceStrings* product = repository->Products(index);
    EXPECT_EQ(product->NameCount(), 12);
    bool found = false;
    for (int i = 0; i < product->NameCount(); ++i) {
        if (product->Names(i) == "cxSDataInvalidStreamFormat") {
            EXPECT_EQ(foundation::ResolveResString(*product->ResStrings(i)), "Invalid stream format");
            found = true;
        }
    }
    EXPECT_TRUE(found);
    UnregisterDataStrings();
    EXPECT_EQ(repository->FindProduct(cxDataProductKey), -1);
}

TEST(DataUnits, StartUpRegistersTextsAndTypesAndShutDownRemovesThem) {
    AddDataValueUnits();
    platform::InitializeUnits();
    EXPECT_GE(foundation::ResourceStringsRepository()->FindProduct(cxDataProductKey), 0);
    EXPECT_EQ(cxValueTypeClasses()->Count(), 14);
    platform::FinalizeUnits();
    EXPECT_EQ(foundation::ResourceStringsRepository()->FindProduct(cxDataProductKey), -1);
    EXPECT_EQ(cxValueTypeClasses()->Count(), 0);
    // Comes last, since the checks above still ask the repository for the product.
    foundation::FreeResourceStringsRepository();
}

}  // namespace
}  // namespace data
