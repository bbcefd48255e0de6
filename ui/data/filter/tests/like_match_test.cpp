// The LIKE matcher against the documented cases, against the plain
// recursive definition on every short pattern and text, on patterns that
// take exponential time when matched by recursion, and the caption helpers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/data/filter/like_match.h"

using namespace data;

namespace {

// Checks cxMatchLikePattern and cxMatchLikeBuffer, and then two helpers that change a string in
// place. Like runs the pattern form with percent and underscore and no escape, while LikeEscaped
// runs the buffer form with a backslash as escape. Reference states the same rules by plain
// recursion, and AllStrings feeds it and the matcher the same short inputs so that their answers
// can be compared. The remaining tests hold tables of fixed answers, long texts that punish
// backtracking, and text of several bytes per character.
bool Like(const std::string& text, const std::string& pattern) { return cxMatchLikePattern(text, pattern, '%', '_'); }

bool LikeEscaped(const std::string& text, const std::string& pattern) {
    return cxMatchLikeBuffer(text.data(), static_cast<int>(text.size()), pattern.data(),
                             static_cast<int>(pattern.size()), '%', '_', '\\');
}

// The matcher by its definition: at each percent try every split of the
// rest of the text. A run of percents acts as one, and so does a percent
// followed only by a dangling escape.
bool Reference(const char* t, int tn, const char* p, int pn, char escape) {
    // Set only for the pattern character right after an escape. With escape 0 it stays false, and
    // a backslash is compared like a letter.
    bool escaped = false;
    // Counts bytes, so an underscore takes one byte here. The definition therefore holds only for
    // one-byte characters, and the alphabets fed to it must stay ASCII.
    int ti = 0;
    for (int pi = 0; pi < pn; ++pi) {
        const char c = p[pi];
        // An escape that follows an escape skips this branch and is compared literally, so two
        // backslashes match one. An escape at the very end leaves the loop without asking for any
        // text: "a\" matches "a".
        if (escape && !escaped && c == escape) {
            escaped = true;
            continue;
        }
        if (!escaped && c == '%') {
            int next = pi + 1;
            while (next < pn && p[next] == '%') ++next;
            // Nothing after the run needs text, so the percent takes whatever is left, even
            // nothing.
            if (next == pn || (escape && next == pn - 1 && p[next] == escape)) return true;
            // The empty rest (from == tn) is not tried, because what follows the run needs at
            // least one more character.
            for (int from = ti; from < tn; ++from)
                if (Reference(t + from, tn - from, p + next, pn - next, escape)) return true;
            return false;
        }
        if (ti == tn) return false;
        // Only an unescaped underscore skips the comparison; an escaped underscore or percent has
        // to equal the text.
        if (escaped || c != '_') {
            if (t[ti] != c) return false;
        }
        escaped = false;
        ++ti;
    }
    // The pattern has to cover the whole text: "ab" LIKE "a" ends with ti at 1 and fails.
    return ti == tn;
}

// Every string of length 0..maxLength over the alphabet.
std::vector<std::string> AllStrings(const std::string& alphabet, int maxLength) {
    std::vector<std::string> result{""};
    std::size_t from = 0;
    for (int length = 1; length <= maxLength; ++length) {
        // Fixed before the inner loop because result grows inside it. Only the strings of the
        // previous length, from..to, are extended: "ab" up to length 2 gives "", a, b, aa, ab, ba,
        // bb.
        const std::size_t to = result.size();
        for (std::size_t i = from; i < to; ++i)
            for (char c : alphabet) result.push_back(result[i] + c);
        from = to;
    }
    return result;
}

}  // namespace

TEST(LikeMatch, DocumentedCases) {
    struct Case {
        const char* text;
        const char* pattern;
        bool matches;
    };
    // Matching is case-sensitive ("abc" against "A%"). "abcabd" against "%ab_" needs the second
    // "ab", since stopping at the first leaves "abd" unmatched.
    const Case cases[] = {
        {"", "", true},       {"a", "", false},      {"", "%", true},       {"abc", "%", true},
        {"", "_", false},     {"a", "_", true},      {"ab", "_", false},    {"ac", "a%c", true},
        {"abc", "a%c", true}, {"abbc", "a%c", true}, {"ab", "a%c", false},  {"abc", "%b%", true},
        {"b", "%b%", true},   {"abc", "A%", false},  {"ABC", "A%", true},   {"ab", "ab%", true},
        {"abx", "ab%", true}, {"xab", "ab%", false}, {"ab", "ab%%", true},  {"ab", "%%ab%%", true},
        {"a_c", "a_c", true}, {"abc", "a_c", true},  {"abbc", "a_c", false}, {"abcabd", "%ab_", true},
        {"abcabe", "%ab_d", false},
    };
    for (const Case& c : cases) EXPECT_EQ(Like(c.text, c.pattern), c.matches) << c.text << " LIKE " << c.pattern;
}

TEST(LikeMatch, OtherWildcardCharacters) {
    EXPECT_TRUE(cxMatchLikePattern("abc", "a*", '*', '?'));
    EXPECT_TRUE(cxMatchLikePattern("abc", "?b?", '*', '?'));
    EXPECT_FALSE(cxMatchLikePattern("abc", "a%", '*', '?'));
    // With other wildcards given, the percent is an ordinary character and matches only itself.
    EXPECT_TRUE(cxMatchLikePattern("a%", "a%", '*', '?'));
}

TEST(LikeMatch, EscapeCharacter) {
    struct Case {
        const char* text;
        const char* pattern;
        bool matches;
    };
    // The pattern %\%% asks for a real percent anywhere in the text. An escape before an ordinary
    // letter stands for that letter, and a dangling one adds nothing.
    const Case cases[] = {
        {"a%", "a\\%", true},   {"ab", "a\\%", false},   {"a_", "a\\_", true},    {"ab", "a\\_", false},
        {"a\\", "a\\\\", true}, {"a", "a\\", true},      {"ab", "a\\", false},    {"ab", "%\\", true},
        {"x%y", "%\\%%", true}, {"xy", "%\\%%", false},  {"ab", "\\a\\b", true},  {"", "\\", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LikeEscaped(c.text, c.pattern), c.matches) << c.text << " LIKE " << c.pattern;
    // Without an escape character the backslash is an ordinary character.
    EXPECT_FALSE(Like("a%", "a\\%"));
    // The percent is still a wildcard here: the backslash matches itself and the percent takes the
    // x.
    EXPECT_TRUE(Like("a\\x", "a\\%"));
}

TEST(LikeMatch, AgreesWithTheDefinitionOnAllShortStrings) {
    // That is 3906 patterns against 341 texts for each escape setting. The texts contain percent
    // and backslash too, so that escaped ones have something to match.
    const std::vector<std::string> patterns = AllStrings("ab%_\\", 5);
    const std::vector<std::string> texts = AllStrings("ab%\\", 4);
    for (char escape : {'\0', '\\'}) {
        int mismatches = 0;
        for (const std::string& p : patterns)
            for (const std::string& t : texts) {
                const bool expected = Reference(t.data(), static_cast<int>(t.size()), p.data(),
                                                static_cast<int>(p.size()), escape);
                const bool actual = cxMatchLikeBuffer(t.data(), static_cast<int>(t.size()), p.data(),
                                                      static_cast<int>(p.size()), '%', '_', escape);
                // Every mismatch is counted but only the first five are printed. The escape is
                // shown as a number because one of its two values is the zero character.
                if (expected != actual && ++mismatches <= 5)
                    ADD_FAILURE() << "'" << t << "' LIKE '" << p << "' escape " << int(escape) << ": expected "
                                  << expected;
            }
        EXPECT_EQ(mismatches, 0);
    }
}

TEST(LikeMatch, ManyPercentsFinishQuickly) {
    // Recursion at every percent needs about 40^6 steps for the first case.
    EXPECT_FALSE(Like(std::string(40, 'a'), "%a%a%a%a%a%a%b"));
    EXPECT_TRUE(Like(std::string(40, 'a') + "b", "%a%a%a%a%a%a%b"));
    std::string pattern;
    // Thirty groups, so the text needs at least thirty letters a. The 5000-letter text fails only
    // for want of a b, and the 29-letter one is one letter short.
    for (int i = 0; i < 30; ++i) pattern += "%a";
    EXPECT_FALSE(Like(std::string(5000, 'a'), pattern + "%b"));
    EXPECT_TRUE(Like(std::string(5000, 'a'), pattern + "%"));
    EXPECT_FALSE(Like(std::string(29, 'a'), pattern + "%"));
}

TEST(LikeMatch, UnderscoreTakesAWholeCharacter) {
    // The letter takes two bytes in UTF-8, so a matcher that steps by bytes would fail this line
    // and pass the next. The euro sign below takes three.
    EXPECT_TRUE(Like("я", "_"));
    EXPECT_FALSE(Like("я", "__"));
    EXPECT_TRUE(Like("дом", "д_м"));
    EXPECT_TRUE(Like("дом", "%_м"));
    EXPECT_FALSE(Like("дм", "д_м"));
    EXPECT_TRUE(Like("Иван Петров", "%Петров"));
    EXPECT_TRUE(Like("€x", "_x"));
    // Four underscores need four characters and the word has three, though it has six bytes.
    EXPECT_FALSE(Like("дом", "%___%_"));
    EXPECT_TRUE(Like("дом", "%___%"));
}

TEST(LikeMatch, CollapseDoubledChar) {
    struct Case {
        const char* text;
        const char* expected;
    };
    // A run of any length shrinks to one character, so four percents give one and not two;
    // separate percents stay.
    const Case cases[] = {{"a%%%%b", "a%b"}, {"%%", "%"}, {"", ""}, {"a%b%c", "a%b%c"}, {"%%a%%", "%a%"}};
    for (const Case& c : cases) {
        std::string text = c.text;
        cxCollapseDoubledChar(text, '%');
        EXPECT_EQ(text, c.expected) << c.text;
    }
}

TEST(LikeMatch, StripLikeWildcards) {
    struct Case {
        const char* text;
        const char* stripped;
        int result;
    };
    // The result adds 2 for a leading wildcard and 1 for a trailing one. A text of wildcards alone
    // comes down to a single one with result 0, and a doubled one inside is collapsed without
    // being counted.
    const Case cases[] = {
        {"%%abc%%", "abc", 3}, {"%", "%", 0},     {"%%", "%", 0},  {"abc", "abc", 0}, {"%abc", "abc", 2},
        {"abc%", "abc", 1},    {"%a%", "a", 3},   {"a", "a", 0},   {"", "", 0},       {"%a", "a", 2},
        {"a%%b", "a%b", 0},
    };
    for (const Case& c : cases) {
        std::string text = c.text;
        EXPECT_EQ(cxStripLikeWildcards(text, '%'), c.result) << c.text;
        EXPECT_EQ(text, c.stripped) << c.text;
    }
}

// "%text%" and "text%" take a plain search; with an escape character the
// same patterns go through the general matcher, which must agree, on
// Russian text and on bytes that are not UTF-8.
TEST(LikeMatch, ContainsAndPrefixAgreeWithTheGeneralMatcher) {
    // The byte strings hold a lone lead byte, a text that starts inside a character and one that
    // ends inside a character.
    const std::vector<std::string> texts = {"", "Новоселки 12", "Кирово", "ОВО", "ово", "вово", "Дуброво 7",
                                            "\xD0", "\xBE\xD0\xB2", "a\xD0\xBE\xD0", "Лесная"};
    // The pattern \xBE\xD0 joins the last byte of one letter to the first byte of the next, where
    // a byte search and a character matcher could differ.
    const std::vector<std::string> patterns = {"%ово%", "Ново%", "%ов%", "Кирово%", "%о%", "%\xBE\xD0%",
                                               "\xB2%", "%%ово%", "Лес%%", "%"};
    for (const std::string& p : patterns)
        for (const std::string& t : texts)
            EXPECT_EQ(Like(t, p), LikeEscaped(t, p)) << t << " LIKE " << p;
    // Fixed answers, since the loop above would also pass if both paths were wrong in the same
    // way.
    EXPECT_TRUE(Like("Новоселки 12", "%ово%"));
    EXPECT_TRUE(Like("Новоселки 12", "Ново%"));
    EXPECT_FALSE(Like("Кирово", "Ново%"));
}
