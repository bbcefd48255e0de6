// The resource strings repository, the platform flags and the text helpers.
#include <gtest/gtest.h>

#include "platform/rtl/exceptions.h"
#include "platform/rtl/variant.h"
#include "platform/user/system.h"
#include "platform/user/ui_text.h"
#include "ui/foundation/core/exception.h"
#include "ui/foundation/core/platform_flags.h"
#include "ui/foundation/core/resource_strings.h"
#include "ui/foundation/core/text_helpers.h"

namespace foundation {
namespace {

// Checks the library's smaller services: product resource strings, its exception class, platform
// flags, and the conversions of text, bytes and locale values. A product is registered with a
// handler that fills in its texts, and those are resolved later in the user's language.
// Repository, user language and system version are shared by the whole program, so a test that
// changes one puts it back before it ends. Several helpers are checked against tables of input and
// expected result.
const TResString ReadError{"Stream read error"};
const TResString WriteError{"Stream write error"};

// Handed to AddProduct to fill the new product. Names come in by both routes, directly and through
// InvokeOwnerHandler, and both count towards NameCount.
void AddDataStrings(TdxProductResourceStrings* product) {
    product->AddResString("cxSDataReadError", &ReadError);
    InvokeOwnerHandler(product, "cxSDataWriteError", &WriteError);
    // The first name again in other case, with another text: it is ignored, so the product keeps
    // two names and the first text.
    product->AddResString("CXSDATAREADERROR", &WriteError);
}

TEST(ResourceStrings, ProductsRegisterTheirTextsOnceAndLeaveWhenRemoved) {
    TdxResourceStringsRepository* repository = ResourceStringsRepository();
    EXPECT_EQ(repository, ResourceStringsRepository());
    repository->AddProduct("cxData", &AddDataStrings);
    const int index = repository->FindProduct("cxData");
    ASSERT_GE(index, 0);
    TdxProductResourceStrings* product = repository->Products(index);
    ASSERT_EQ(product->NameCount(), 2);
    EXPECT_EQ(product->Names(0), "cxSDataReadError");
    EXPECT_EQ(ResolveResString(*product->ResStrings(0)), "Stream read error");
    // A text the platform's language catalogue translates comes in the user's language.
    const TResString noData{"<No data to display>"};
    platform::SetUiLanguage(platform::UiLanguage::Russian);
    EXPECT_EQ(ResolveResString(noData), "<Нет данных для отображения>");
    EXPECT_EQ(ResolveResString(*product->ResStrings(0)), "Stream read error") << "untranslated: the English text";
    // The platform's own translation of an equal English text is not the library's.
    EXPECT_EQ(ResolveResString(TResString{"&Retry"}), "&Retry");
    EXPECT_STREQ(platform::UiText("&Retry"), "&Повтор");
    platform::SetUiLanguage(platform::UiLanguage::English);
    EXPECT_EQ(ResolveResString(noData), "<No data to display>");
    // Product names are matched by case, unlike the string names inside a product.
    EXPECT_EQ(repository->FindProduct("CXDATA"), -1);

    repository->RemoveProduct("absent");
    repository->RemoveProduct("cxData");
    EXPECT_EQ(repository->FindProduct("cxData"), -1);
    // Drops the shared repository so that no product carries over into another test.
    FreeResourceStringsRepository();
}

TEST(ResourceStrings, ListenersAreListedOnce) {
    struct Listener : IdxLocalizerListener {
        void TranslationChanged() override {}
    } listener;
    TdxResourceStringsRepository repository;
    repository.AddListener(&listener);
    repository.AddListener(&listener);
    EXPECT_EQ(repository.ListenerCount(), 1);
    repository.RemoveListener(&listener);
    repository.RemoveListener(&listener);
    EXPECT_EQ(repository.ListenerCount(), 0);
}

TEST(EdxExceptionTest, IsAnExceptionOfTheClassLibrary) {
    try {
        throw EdxException("Stream read error");
    } catch (const platform::Exception& e) {
        EXPECT_STREQ(e.what(), "Stream read error");
    }
}

TEST(PlatformFlagsTest, TheSystemReportsTheXPLine) {
    ComputePlatformFlags();
    const TPlatformFlags& f = PlatformFlags();
    EXPECT_TRUE(f.PlatformNT);
    EXPECT_TRUE(f.PlatformXPLine);
    EXPECT_TRUE(f.PlatformXPUp);
    EXPECT_TRUE(f.Platform5x);
    EXPECT_TRUE(f.Platform2000Up);
    // Platform2000 names one version, Platform2000Up that one or a later, so XP sets just the
    // second.
    EXPECT_FALSE(f.Platform2000);
    EXPECT_FALSE(f.Platform6Up);
    EXPECT_FALSE(f.Platform9x);
    EXPECT_FALSE(f.PlatformWow64);
}

TEST(PlatformFlagsTest, VersionsMapToTheirFlags) {
    // The first argument is the Windows platform id, 2 for the NT family and 1 for 9x; major and
    // minor version follow, so 1, 4, 90 is Windows Me.
    const TPlatformFlags w2000 = PlatformFlagsFor(2, 5, 0, false);
    EXPECT_TRUE(w2000.Platform2000 && w2000.Platform5x && !w2000.PlatformXPUp && !w2000.PlatformXPLine);
    const TPlatformFlags w7 = PlatformFlagsFor(2, 6, 1, false);
    EXPECT_TRUE(w7.Platform61 && w7.Platform6x && w7.Platform6Up && w7.PlatformXPUp && !w7.Platform5x);
    const TPlatformFlags me = PlatformFlagsFor(1, 4, 90, false);
    EXPECT_TRUE(me.Platform9x && me.PlatformMe && !me.Platform98 && !me.PlatformNT && !me.Platform2000Up);

    // The flags are computed again after each change of version. The reset needs this too, so that
    // later tests see the default system.
    platform::SetSystemVersion(6, 1);
    ComputePlatformFlags();
    EXPECT_TRUE(PlatformFlags().Platform61);
    platform::ResetSystemVersion();
    ComputePlatformFlags();
    EXPECT_TRUE(PlatformFlags().PlatformXPLine);
}

TEST(HexText, PairsBecomeBytesAndBytesUpperCaseHex) {
    EXPECT_EQ(HexTextToString("414"), "A");
    // The length is given because the text starts with a zero byte, which would otherwise end it
    // at once.
    EXPECT_EQ(HexTextToString("00ff7A"), std::string("\x00\xFF\x7A", 3));
    EXPECT_EQ(StringToHexText(std::string("\x00\xAB\x1f", 3)), "00AB1F");
    EXPECT_EQ(HexTextToString(StringToHexText("Route 7")), "Route 7");
    EXPECT_EQ(HexTextToString(""), "");
}

TEST(HexText, ANonHexPairIsAConvertErrorNamingItsPosition) {
    // Positions are 1-based and name the bad digit, not its pair: in 41G1 the second pair fails on
    // its high digit, 2 * 1 + 1 = 3, while in 4x the low digit fails, 2 * 0 + 2 = 2.
    const struct {
        const char* text;
        const char* position;
    } cases[] = {{"41G1", "position 3"}, {"4x", "position 2"}, {"z1", "position 1"}, {"4141 1", "position 5"}};
    for (const auto& c : cases) {
        try {
            HexTextToString(c.text);
            ADD_FAILURE() << c.text;
        } catch (const platform::EConvertError& e) {
            EXPECT_NE(std::string(e.what()).find(c.position), std::string::npos) << e.what();
        }
    }
}

TEST(BitArray, TestsBitNOfWordNDiv32) {
    // Bit 95 is bit 31 of word 2 (95 = 2 * 32 + 31), and bit 255 is bit 31 of word 7, the last
    // one.
    const std::uint32_t words[8] = {0x1, 0, 0x80000000u, 0, 0, 0, 0, 0x80000000u};
    EXPECT_TRUE(TestBitInArray(0, words));
    EXPECT_FALSE(TestBitInArray(1, words));
    EXPECT_TRUE(TestBitInArray(95, words));
    EXPECT_TRUE(TestBitInArray(255, words));
    EXPECT_FALSE(TestBitInArray(254, words));
}

TEST(CodePages, CharsetsGiveTheirPages) {
    const struct {
        int charset;
        unsigned page;
    } cases[] = {{128, 932}, {129, 949}, {130, 949}, {134, 936}, {136, 950}, {161, 1253}, {162, 1254},
                 {177, 1255}, {178, 1256}, {186, 1257}, {204, 1251}, {222, 874}, {238, 1250}, {0, 0}, {1, 0}};
    for (const auto& c : cases) EXPECT_EQ(CharsetToCodePage(c.charset), c.page) << c.charset;
}

TEST(CodePages, ConversionsClampTheirCountToTheText) {
    const std::string cp1251 = "\xCF\xF0\xE8";  // "При" in 1251
    EXPECT_EQ(AnsiToWideByCodePage(cp1251, 1251), u"При");
    EXPECT_EQ(AnsiToWideByCodePage(cp1251, 1251, 2), u"Пр");
    EXPECT_EQ(AnsiToWideByCodePage(cp1251, 1251, 1000), u"При");
    EXPECT_EQ(AnsiToWideByCodePage("Путь", 65001, 1000), u"Путь");
    EXPECT_EQ(AnsiToWideByCodePage("", 1251), u"");

    EXPECT_EQ(WideToAnsiByCodePage(u"При", 1251), cp1251);
    EXPECT_EQ(WideToAnsiByCodePage(u"При", 1251, 500), cp1251);
    EXPECT_EQ(WideToAnsiByCodePage(u"При", 1251, 1), "\xCF");
    // Page 1251 has the euro sign at 0x88 but no place for the third character, so that one alone
    // becomes a question mark.
    EXPECT_EQ(WideToAnsiByCodePage(u"П€中", 1251), "\xCF\x88?");
    EXPECT_EQ(WideToAnsiByCodePage(u"Путь", 65001), "Путь");
}

TEST(ShortStrings, KeepAtMost255BytesOfWholeCharacters) {
    // The literal is split because a, b and c are hexadecimal digits and would be read as part of
    // the escape.
    EXPECT_EQ(AnsiToShortString("abc"), std::string("\x03" "abc"));
    EXPECT_EQ(ShortStringToAnsi(AnsiToShortString("abc")), "abc");
    const std::string ascii(300, 'x');
    EXPECT_EQ(ShortStringToAnsi(AnsiToShortString(ascii)), std::string(255, 'x'));
    std::string cyrillic;
    // Each letter takes two bytes, 400 in all; a cut at 255 would split the 128th, so 127 letters
    // or 254 bytes stay.
    for (int i = 0; i < 200; ++i) cyrillic += "ж";
    const std::string cut = ShortStringToAnsi(AnsiToShortString(cyrillic));
    EXPECT_EQ(cut.size(), 254u);
    EXPECT_EQ(cut, cyrillic.substr(0, 254));
    EXPECT_EQ(ShortStringToAnsi(std::string("\x09" "ab")), "ab");
}

TEST(VariantBytes, ArraysGiveTheirElementBytesStringsTheirText) {
    // The zero element must come through as a byte, not end the text.
    const platform::Variant bytes = platform::Variant::ArrayOf({0x41, 0x00, 0xFF});
    EXPECT_EQ(VariantBytesToString(bytes), std::string("A\x00\xFF", 3));
    EXPECT_EQ(VariantToByteString(platform::Variant("text")), "text");
    EXPECT_EQ(VariantBytesToString(platform::Variant(42)), "42");
    EXPECT_EQ(VariantToWideText(platform::Variant("Путь")), u"Путь");
    EXPECT_TRUE(IsStringOrByteArray(bytes));
    EXPECT_TRUE(IsStringOrByteArray(platform::Variant("x")));
    EXPECT_FALSE(IsStringOrByteArray(platform::Variant(1.5)));
}

TEST(LocaleValues, FirstDayOfWeekCountsFromSunday) {
    // The default locale starts the week on Monday.
    EXPECT_EQ(FirstDayOfWeek(), 1);
    EXPECT_EQ(LocaleInfoString(0, 0x7FFF, "fallback"), "fallback");
}

}  // namespace
}  // namespace foundation
