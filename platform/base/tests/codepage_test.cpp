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

// Each sequence decodes alike wherever it falls against the eight-byte ASCII
// runs: after 0..17 ASCII bytes and before 0..9 more.
TEST(Utf32, SequencesDecodeAlikeAtEveryOffsetFromTheAsciiRuns) {
  struct Case {
    const char* bytes;
    std::u32string expected;
  } cases[] = {
      {"", U""},
      {"z", U"z"},
      {"\x7F", U"\x7F"},
      {"\xC2\x80", U"\u0080"},
      {"\xD0\x96", U"Ж"},
      {"\xDF\xBF", U"\u07FF"},
      {"\xC0\xAF", U"\uFFFD"},        // overlong "/"
      {"\xC1\xBF", U"\uFFFD"},        // overlong
      {"\xD0", U"\uFFFD"},            // lead without its continuation
      {"\xD0\xD0\x96", U"\uFFFDЖ"},   // lead followed by another lead
      {"\xE0\xA0\x80", U"\u0800"},
      {"\xEF\xBF\xBF", U"\uFFFF"},
      {"\xE2\x84\x96", U"№"},
      {"\xE0\x80\x80", U"\uFFFD"},    // overlong
      {"\xED\xA0\x80", U"\uFFFD"},    // surrogate
      {"\xE0\xA0", U"\uFFFD\uFFFD"},  // cut short
      {"\xF0\x9D\x84\x9E", U"\U0001D11E"},
      {"\xF4\x8F\xBF\xBF", U"\U0010FFFF"},
      {"\xF4\x90\x80\x80", U"\uFFFD"},  // above U+10FFFF
      {"\x80", U"\uFFFD"},              // stray continuation
      {"\xFF", U"\uFFFD"},
      {"\xD0\x9C\xD0\xB0\xD1\x80\xD1\x88\xD1\x80\xD1\x83\xD1\x82", U"Маршрут"},
  };
  std::u32string reused = U"a longer text left in the buffer before";
  for (const Case& c : cases) {
    for (int before = 0; before <= 17; ++before) {
      for (int after = 0; after <= 9; ++after) {
        const std::string text = std::string(before, 'a') + c.bytes + std::string(after, 'b');
        const std::u32string expected = std::u32string(before, U'a') + c.expected + std::u32string(after, U'b');
        EXPECT_EQ(Utf8ToUtf32(text), expected) << '"' << c.bytes << "\" at " << before << ", " << after;
        Utf8ToUtf32(text, reused);
        EXPECT_EQ(reused, expected);
      }
    }
  }
}
