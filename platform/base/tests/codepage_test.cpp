// Code page conversions: round trips, refusals and undefined bytes.
#include "platform/base/codepage.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <cstdio>
#include <optional>
#include <thread>
#include <vector>

using namespace platform;

// Pins the code page and UTF conversions to fixed byte values, to iconv as an independent
// reference, and to each other. Page 1251 is compared with iconv character by character, and the
// UTF-8 decoders are run with each sequence shifted through many offsets. Refused text must return
// false and name the offending sequence, while decoding puts U+FFFD in place of what it cannot
// read. Several tests reuse one output string on purpose, so leftovers from an earlier call would
// show up as a mismatch.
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
  // Both the euro sign and the Chinese character are outside page 866; the one reported must be
  // the first, and the Cyrillic letter between them is no obstacle.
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
  // Two characters of two bytes each, so a converter that assumed one byte per character would
  // fail here.
  EXPECT_EQ(sjis.size(), 4u);
  EXPECT_EQ(CodePageToUtf8(sjis, 932), "日本");
}

namespace {

// Converts through iconv itself, as a descriptor opened anew would: nothing
// when iconv refuses the text.
class IconvReference {
 public:
  // iconv_open reports failure as (iconv_t)-1, not null, so Opened compares with that value and
  // the destructor closes only a descriptor that was really opened.
  IconvReference(const char* to, const char* from) : descriptor_(iconv_open(to, from)) {}
  ~IconvReference() {
    if (Opened()) iconv_close(descriptor_);
  }
  // The object owns its descriptor; a copy would close it a second time.
  IconvReference(const IconvReference&) = delete;
  IconvReference& operator=(const IconvReference&) = delete;
  bool Opened() const { return descriptor_ != reinterpret_cast<iconv_t>(-1); }

  std::optional<std::string> Convert(const std::string& text) {
    // The call with null buffers puts the descriptor back in its initial state, so a text refused
    // earlier cannot affect this one.
    iconv(descriptor_, nullptr, nullptr, nullptr, nullptr);
    // Four output bytes per input byte is more than these pages need: a byte of page 1251 takes at
    // most three in UTF-8, and the other direction shrinks. A -1 from iconv below therefore means
    // refused text, not a full buffer.
    std::string out(text.size() * 4 + 4, '\0');
    char* in = const_cast<char*>(text.data());
    size_t inLeft = text.size();
    char* to = out.data();
    size_t toLeft = out.size();
    if (iconv(descriptor_, &in, &inLeft, &to, &toLeft) == static_cast<size_t>(-1)) return std::nullopt;
    // iconv lowers toLeft by what it wrote, so the difference is the length of the result.
    out.resize(out.size() - toLeft);
    return out;
  }

 private:
  iconv_t descriptor_;
};

std::string Utf8Of(char32_t c) {
  std::string text;
  AppendUtf8(text, c);
  return text;
}

std::string Hex(unsigned value) {
  char text[16];
  std::snprintf(text, sizeof text, "%X", value);
  return text;
}

}  // namespace

// Every character converts to page 1251 as iconv converts it, or is refused
// as iconv refuses it, also right after a refused character or a cut
// sequence; every byte of the page reads as iconv reads it.
TEST(CodePage, EveryCharacterConvertsWith1251AsIconvConvertsIt) {
  IconvReference to1251("CP1251", "UTF-8"), from1251("UTF-8", "CP1251");
  ASSERT_TRUE(to1251.Opened() && from1251.Opened());
  std::vector<char32_t> characters;
  // Starting at 1 keeps NUL out of the count checked below. Surrogates are skipped because they
  // are not characters and have no valid UTF-8 form.
  for (char32_t c = 1; c < 0x10000; ++c)
    if (c < 0xD800 || c > 0xDFFF) characters.push_back(c);
  // Above U+FFFF only a sample is taken, 241 characters from U+10000 to U+10FFF0, which keeps the
  // three passes short.
  for (char32_t c = 0x10000; c <= 0x10FFFF; c += 0x1111) characters.push_back(c);
  int held = 0;
  std::string out, bad;
  // The first pass starts clean; the other two first make a conversion fail, on an unsupported
  // character and on a cut sequence, to show that a failure leaves nothing behind for the next
  // call.
  for (const char* before : {"", "中", "\xD0"}) {
    if (*before) {
      EXPECT_FALSE(Utf8ToCodePage(before, 1251, out));
    }
    for (char32_t c : characters) {
      // With a convertible letter on each side, a refusal can only be due to c, so bad must equal
      // exactly its bytes.
      const std::string text = "Ж" + Utf8Of(c) + "z";
      const std::optional<std::string> expected = to1251.Convert(text);
      const bool ok = Utf8ToCodePage(text, 1251, out, &bad);
      ASSERT_EQ(ok, expected.has_value()) << "U+" << Hex(c);
      if (ok) {
        // Counted only in the first pass; otherwise each convertible character would count three
        // times.
        held += *before ? 0 : 1;
        ASSERT_EQ(out, *expected) << "U+" << Hex(c);
      } else {
        ASSERT_EQ(bad, Utf8Of(c)) << "U+" << Hex(c);
      }
    }
  }
  EXPECT_EQ(held, 254) << "127 ASCII characters and 127 others";
  std::string everyByte;
  for (int byte = 1; byte < 256; ++byte) {
    const std::string single(1, static_cast<char>(byte));
    everyByte += single;
    // iconv refuses the undefined byte 0x98, and value_or turns that refusal into the U+FFFD that
    // CodePageToUtf8 gives instead.
    EXPECT_EQ(CodePageToUtf8(single, 1251), from1251.Convert(single).value_or("\xEF\xBF\xBD")) << Hex(byte);
  }
  const std::string read = CodePageToUtf8(everyByte, 1251);
  EXPECT_FALSE(Utf8ToCodePage(read, 1251, out, &bad));
  EXPECT_EQ(bad, "\xEF\xBF\xBD") << "0x98 reads as U+FFFD, which the page cannot hold";
  std::string defined = everyByte;
  // Without 0x98 the remaining 254 bytes must survive the trip to UTF-8 and back unchanged.
  defined.erase(defined.find('\x98'), 1);
  ASSERT_TRUE(Utf8ToCodePage(CodePageToUtf8(defined, 1251), 1251, out));
  EXPECT_EQ(out, defined);
  // Malformed text is refused at its first bad sequence.
  const std::pair<const char*, const char*> malformed[] = {
      {"Маршрут\xD0", "\xD0"},
      {"М\xC0\xAFx", "\xC0\xAF"},
      {"М\xED\xA0\x80", "\xED\xA0\x80"},
      {"\xEF\xBF\xBD", "\xEF\xBF\xBD"},
  };
  // The reported part is the whole bad sequence: one byte for the cut lead, two for the overlong
  // form, three for the surrogate. The last row is well-formed UTF-8 for U+FFFD and is refused
  // because the page has no such character.
  for (const auto& [text, refused] : malformed) {
    EXPECT_FALSE(to1251.Convert(text)) << text;
    EXPECT_FALSE(Utf8ToCodePage(text, 1251, out, &bad)) << text;
    EXPECT_EQ(bad, refused) << text;
  }
}

// Threads converting at once each get their own results, through the table
// of page 1251 and through iconv for page 866.
TEST(CodePage, ThreadsConvertAtOnce) {
  // The expected bytes are computed before any thread starts and are only read afterwards. A
  // refusal by iconv becomes "?", which matches no correct conversion and so fails the test.
  const std::string texts[] = {"Маршрут №5", "Ёлки-ёж", "Остановка \"Вокзал\""};
  std::vector<std::string> expected1251, expected866;
  IconvReference to1251("CP1251", "UTF-8"), to866("CP866", "UTF-8");
  for (const std::string& text : texts) {
    expected1251.push_back(to1251.Convert(text).value_or("?"));
    expected866.push_back(to866.Convert(text).value_or("?"));
  }
  // Each thread increments only its own element, so no lock is needed, and the vector is read only
  // after the joins.
  std::vector<int> failures(4);
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&, t] {
      std::string out, bad;
      for (int i = 0; i < 2000; ++i) {
        // The offset t makes threads work on different texts at the same step: at i = 0 they take
        // texts 0, 1, 2 and 0.
        const size_t which = static_cast<size_t>(i + t) % 3;
        // The order matters because out is reused: the 1251 bytes must be decoded before the 866
        // conversion overwrites them. Ending on a refusal makes the next round start right after a
        // failure.
        const bool ok = Utf8ToCodePage(texts[which], 1251, out) && out == expected1251[which] &&
                        CodePageToUtf8(out, 1251) == texts[which] && Utf8ToCodePage(texts[which], 866, out) &&
                        out == expected866[which] && CodePageToUtf8(out, 866) == texts[which] &&
                        !Utf8ToCodePage("ж€", 866, out, &bad) && bad == "€";
        if (!ok) ++failures[static_cast<size_t>(t)];
      }
    });
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(failures, std::vector<int>(4, 0));
}

TEST(Utf16, RoundTripWithSurrogatesAndMalformedInput) {
  const std::string text = "Ж𝄞x";
  const std::u16string wide = Utf8ToUtf16(text);
  // The clef lies above U+FFFF and takes a surrogate pair, so three characters make four units.
  ASSERT_EQ(wide.size(), 4u);
  EXPECT_EQ(wide[0], u'Ж');
  EXPECT_EQ(wide[1], 0xD834);
  EXPECT_EQ(Utf16ToUtf8(wide), text);
  EXPECT_EQ(Utf8ToUtf16("\xC0\xAF"), u"\uFFFD");  // an overlong "/" is not a slash
  EXPECT_EQ(Utf16ToUtf8(u"\xD800"), "\xEF\xBF\xBD");
}

// The UTF-16 of a text is the code points' own, one unit each or a
// surrogate pair, whatever ASCII runs stand around a sequence (the
// eight-byte runs included), whether converted afresh or into a string that
// held a longer text before.
TEST(Utf16, UnitsAreTheCodePointsEncodedAtEveryOffset) {
  // The expected units are built from Utf8ToUtf32, so this test shows only that the two decoders
  // agree; the code points themselves are pinned in the Utf32 test below.
  const char* const sequences[] = {"",         "\x7F",         "\xD0\x96",     "\xDF\xBF",
                                   "\xC0\xAF",   "\xD0",         "\xD0\xD0\x96", "\xEF\xBF\xBF",
                                   "\xED\xA0\x80", "\xE0\xA0",     "\xF0\x9D\x84\x9E", "\xF4\x8F\xBF\xBF",
                                   "\xF4\x90\x80\x80", "\xF0\x9D\x84", "\x80",         "\xFF",
                                   "\xC2\x80",     "\xC1\xBF"};
  std::u16string reused = u"a longer text left in the buffer before";
  for (const char* bytes : sequences)
    for (int before = 0; before <= 17; ++before)
      for (int after = 0; after <= 5; ++after) {
        const std::string text = std::string(before, 'a') + bytes + std::string(after, 'b');
        std::u16string expected;
        for (const char32_t c : Utf8ToUtf32(text)) {
          if (c >= 0x10000) {
            // For U+1D11E the offset is 0xD11E: its high bits 0x34 give 0xD834 and its low ten
            // bits 0x11E give 0xDD1E.
            expected += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
            expected += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
          } else {
            expected += static_cast<char16_t>(c);
          }
        }
        EXPECT_EQ(Utf8ToUtf16(text), expected) << '"' << bytes << "\" at " << before << ", " << after;
        Utf8ToUtf16(text, reused);
        EXPECT_EQ(reused, expected) << '"' << bytes << "\" at " << before << ", " << after;
      }
}

// Each sequence decodes alike wherever it falls against the eight-byte ASCII
// runs: after 0..17 ASCII bytes and before 0..9 more.
TEST(Utf32, SequencesDecodeAlikeAtEveryOffsetFromTheAsciiRuns) {
  // The number of U+FFFD matters too: a complete but illegal sequence such as ED A0 80 gives one,
  // while E0 A0 cut short gives one per byte.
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
        // Up to 17 leading letters put the sequence at each position within an eight-byte block at
        // least twice.
        const std::string text = std::string(before, 'a') + c.bytes + std::string(after, 'b');
        const std::u32string expected = std::u32string(before, U'a') + c.expected + std::u32string(after, U'b');
        EXPECT_EQ(Utf8ToUtf32(text), expected) << '"' << c.bytes << "\" at " << before << ", " << after;
        Utf8ToUtf32(text, reused);
        EXPECT_EQ(reused, expected);
      }
    }
  }
}
