// Code page conversions: round trips, refusals and undefined bytes.
#include "platform/base/codepage.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(CodePage, CyrillicRoundTripsThrough1251And866) {
  const std::string text = "Маршрут №5 Ёлки-ёж";
  std::string cp1251, cp866;
  ASSERT_TRUE(Utf8ToCodePage(text, 1251, cp1251));
  ASSERT_TRUE(Utf8ToCodePage(text.substr(0, text.find("№")) + "Ёлки", 866, cp866));
  EXPECT_EQ(static_cast<unsigned char>(cp1251[0]), 0xCC);  // М
  std::string sign;
  ASSERT_TRUE(Utf8ToCodePage("№", 1251, sign));
  EXPECT_EQ(sign, "\xB9");
  EXPECT_EQ(CodePageToUtf8(cp1251, 1251), text);
  EXPECT_EQ(static_cast<unsigned char>(cp866[0]), 0x8C);  // М
  EXPECT_EQ(CodePageToUtf8(cp866, 866), text.substr(0, text.find("№")) + "Ёлки");
}

TEST(CodePage, RefusesWhatThePageCannotHold) {
  std::string out, bad;
  EXPECT_FALSE(Utf8ToCodePage("ab€ц中", 866, out, &bad));
  EXPECT_EQ(bad, "€");
  EXPECT_FALSE(Utf8ToCodePage("ok 中", 1251, out, &bad));
  EXPECT_EQ(bad, "中");
  EXPECT_FALSE(Utf8ToCodePage("\xC3", 1251, out));  // truncated UTF-8
}

TEST(CodePage, UndefinedByteBecomesReplacementCharacter) {
  EXPECT_EQ(CodePageToUtf8("a\x98z", 1251), "a\xEF\xBF\xBDz");
}

TEST(CodePage, DoubleBytePage) {
  std::string sjis;
  ASSERT_TRUE(Utf8ToCodePage("日本", 932, sjis));
  EXPECT_EQ(sjis.size(), 4u);
  EXPECT_EQ(CodePageToUtf8(sjis, 932), "日本");
}

TEST(Utf16, RoundTripWithSurrogatesAndMalformedInput) {
  const std::string text = "Ж𝄞x";
  const std::u16string wide = Utf8ToUtf16(text);
  ASSERT_EQ(wide.size(), 4u);
  EXPECT_EQ(wide[0], u'Ж');
  EXPECT_EQ(wide[1], 0xD834);
  EXPECT_EQ(Utf16ToUtf8(wide), text);
  EXPECT_EQ(Utf8ToUtf16("\xC0\xAF"), u"\uFFFD");  // an overlong "/" is not a slash
  EXPECT_EQ(Utf16ToUtf8(u"\xD800"), "\xEF\xBF\xBD");
}
