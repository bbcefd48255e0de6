// The folding matcher against upper-casing the whole text and then matching
// its bytes: on Russian and Latin texts in every letter case (Ё/ё
// included), wildcards at the edges and over two-byte characters, texts
// longer than the stack copy, and texts the folding must leave to the
// locale (a broken byte, a letter outside the folded range).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/rtl/textcase.h"
#include "ui/data/filter/folded_like.h"
#include "ui/data/filter/like_match.h"

using namespace data;

namespace {

bool UpperThenLike(const std::string& text, const std::string& pattern) {
    return cxMatchLikePattern(platform::AnsiUpperCase(text), platform::AnsiUpperCase(pattern), '%', '_');
}

int Folded(const std::string& text, const std::string& pattern) {
    return TcxFoldedPattern(platform::AnsiUpperCase(pattern), true, '%', '_').Matches(text);
}

const std::vector<std::string>& FoldedRangeTexts() {
    static const std::vector<std::string> texts = {
        "", "о", "Новосёлки", "НОВОСЁЛКИ", "новосёлки", "ёлка", "Ёлка", "елка", "ЁЛКА", "Kirovo ово", "kirovo",
        "ДЕПО depot", "Ъ", "ѐџ Ѐ", "Заводская 12", "ово", "ОвО", "абв_%где", std::string(300, 'a') + "ово",
        std::string(150, ' ') + "Новосёлки" + std::string(150, 'z'),
    };
    return texts;
}

const std::vector<std::string>& Patterns() {
    static const std::vector<std::string> patterns = {
        "", "%", "%%", "_", "%ово%", "ово%", "%ово", "ово", "%ё%", "ё%", "%е%", "ЁЛКА", "ёлка", "_лка", "ё_ка",
        "%л_", "н%и", "%Ё%К%", "kirovo", "%IR%", "%o", "_%_", "%_", "__", "%ЪЪ%", "%ѐ%", "Џ%", "%a%ово",
        "% 1_", "%ово%%", "%%ово", "%Ёлк%а",
    };
    return patterns;
}

// Every text of the folded range gets an answer, the same as upper-casing
// the whole text first.
TEST(FoldedLike, AnswersAsUpperCasingTheWholeText) {
    for (const std::string& pattern : Patterns())
        for (const std::string& text : FoldedRangeTexts())
            EXPECT_EQ(Folded(text, pattern), UpperThenLike(text, pattern) ? 1 : 0)
                << "'" << text.substr(0, 40) << "' LIKE '" << pattern << "'";
}

// Without wildcards the pattern is a text to equal, wildcard characters
// included.
TEST(FoldedLike, EqualityTakesWildcardsLiterally) {
    struct Case {
        const char* text;
        const char* upper;
        int expected;
    };
    const Case cases[] = {
        {"ёж", "ЁЖ", 1},    {"ЁЖ", "ЁЖ", 1},      {"еж", "ЁЖ", 0},  {"ёжи", "ЁЖ", 0}, {"ё", "ЁЖ", 0},
        {"a%b", "A%B", 1},  {"axb", "A%B", 0},    {"", "", 1},      {"x", "", 0},     {"Mixed Ёж", "MIXED ЁЖ", 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TcxFoldedPattern(c.upper, false, '%', '_').Matches(c.text), c.expected) << c.text;
}

// Where upper-casing a text needs the locale's full mapping the matcher
// either says so or gives the answer that mapping gives: never another.
TEST(FoldedLike, LeavesWhatItCannotFoldToTheLocale) {
    const std::vector<std::string> texts = {
        "ab\xFF" "ово", "\xD0", "ово\xD0", "\xBE" "ово", "Straße ово", "Straße", "ово Straße", "Ѣ ово", "ӧ",
        "ово\xF0\x9F\x98\x80", std::string(300, 'x') + "\xFF",
    };
    for (const std::string& pattern : Patterns())
        for (const std::string& text : texts) {
            const int answer = Folded(text, pattern);
            if (answer >= 0) {
                EXPECT_EQ(answer, UpperThenLike(text, pattern) ? 1 : 0) << text << " / " << pattern;
            }
        }
    EXPECT_EQ(Folded("ab\xFF" "x", "%x"), -1);
    EXPECT_EQ(Folded("Straße", "%SS%"), -1);
}

TEST(FoldedLike, APatternThatIsNotUtf8IsLeftToTheByteMatcher) {
    EXPECT_EQ(TcxFoldedPattern("\xBE" "%", true, '%', '_').Matches("ово"), -1);
    EXPECT_EQ(TcxFoldedPattern("%\xD0", true, '%', '_').Matches("ово"), -1);
}

}  // namespace
