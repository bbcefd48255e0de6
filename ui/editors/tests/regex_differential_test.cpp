// The regular-expression engine against std::regex_match on 20 000 seeded
// random short patterns and texts, and random junk patterns that must either
// compile or fail with errors, never crash or hang.
#include <gtest/gtest.h>

#include <random>
#include <regex>
#include <string>

#include "platform/rtl/formatsettings.h"
#include "platform/rtl/streams.h"
#include "ui/editors/regex_exception.h"
#include "ui/editors/regex_expr.h"

namespace editors::testing {
namespace {

// Patterns are built by recursion: alternatives hold sequences, sequences hold atoms, and an atom
// may be a group of alternatives again. No part is ever left empty, since the engine refuses empty
// blocks and alternatives.
class PatternMaker {
public:
    explicit PatternMaker(unsigned seed) : random_(seed) {}

    std::string Pattern() { return Alternatives(0); }

    // Texts have 0 to 6 characters, so the empty text is tried as well. The small alphabet is the
    // one the patterns use, which makes matches common enough to be worth comparing.
    std::string Text() {
        static const char kChars[] = {'a', 'b', 'c', '1', '2'};
        std::string text;
        const int length = Below(7);
        for (int i = 0; i < length; ++i) text += kChars[Below(5)];
        return text;
    }

private:
    // Gives 0 to n - 1, so n must be at least 1. The standard does not prescribe how the
    // distribution draws its numbers, so the same seed can give other patterns with another
    // standard library.
    int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }

    std::string Alternatives(int depth) {
        std::string text = Sequence(depth);
        // In one case out of three, one or two more alternatives follow the first.
        for (int i = Below(3) == 0 ? 1 + Below(2) : 0; i > 0; --i) text += "|" + Sequence(depth);
        return text;
    }

    std::string Sequence(int depth) {
        std::string text;
        for (int i = 1 + Below(3); i > 0; --i) text += Atom(depth);
        return text;
    }

    std::string Atom(int depth) {
        std::string base;
        // Below depth 2 the numbers 6 and 7 reach the default branch and open a group. At depth 2
        // the range ends at 5, so no group can be chosen and the recursion stops.
        switch (Below(depth < 2 ? 8 : 6)) {
            case 0: case 1: case 2: base = std::string(1, "abc"[Below(3)]); break;
            case 3: base = Below(2) ? "." : "\\d"; break;
            case 4: case 5: base = Class(); break;
            default: base = "(" + Alternatives(depth + 1) + ")"; break;
        }
        switch (Below(10)) {
            case 0: return base + "*";
            case 1: return base + "+";
            case 2: return base + "?";
            case 3: return base + "{" + std::to_string(Below(3)) + "}";
            case 4: return base + "{" + std::to_string(Below(3)) + ",}";
            case 5: {
                // The lower bound is drawn first and the upper one is added on top of it, so the
                // pair is never in descending order, which the engine refuses.
                const int n = Below(3);
                return base + "{" + std::to_string(n) + "," + std::to_string(n + Below(3)) + "}";
            }
            default: return base;
        }
    }

    std::string Class() {
        static const char* kParts[] = {"a", "b", "c", "a-c", "a-b", "\\d", "1", "b-c"};
        std::string text = Below(4) == 0 ? "[^" : "[";
        for (int i = 1 + Below(3); i > 0; --i) text += kParts[Below(8)];
        return text + "]";
    }

    // Every choice draws from this one generator. An extra call anywhere changes all patterns and
    // texts that follow it.
    std::mt19937 random_;
};

// Compares whole texts, as std::regex_match does: a refused character means no match, and after
// the last one the state must be final. Restart comes first because the same engine is used for
// several texts.
bool EngineMatches(TcxRegExpr& engine, const std::string& text) {
    engine.Restart();
    for (char c : text) {
        char32_t fed = static_cast<unsigned char>(c);
        if (!engine.Advance(fed)) return false;
    }
    return engine.InFinalState();
}

TEST(RegExprDifferentialTest, CompleteMatchesAgreeWithStdRegex) {
    platform::TFormatSettingsGuard settings(platform::DefaultFormatSettings());
    PatternMaker maker(20261212);
    int compared = 0;
    int refused = 0;
    for (int i = 0; i < 20000; ++i) {
        const std::string pattern = maker.Pattern();
        std::regex reference;
        try {
            // A pattern the reference does not take is skipped, since there is nothing to compare
            // it with.
            reference = std::regex(pattern, std::regex::ECMAScript);
        } catch (const std::regex_error&) {
            continue;
        }
        TcxRegExpr engine;
        try {
            platform::TStringStream stream(pattern);
            engine.Compile(&stream);
        } catch (const EcxRegExprError&) {
            ++refused;  // "*" or "+" on an item that may match nothing
            continue;
        }
        for (int t = 0; t < 8; ++t) {
            const std::string text = maker.Text();
            ASSERT_EQ(EngineMatches(engine, text), std::regex_match(text, reference))
                << "pattern " << pattern << " text '" << text << "'";
            ++compared;
        }
    }
    // These limits keep the test from passing with hardly any work done. At most 8 * 20000 =
    // 160000 comparisons are possible; more than 120000 are required, and fewer than 5000 patterns
    // may be refused.
    EXPECT_GT(compared, 8 * 15000);
    EXPECT_LT(refused, 5000);
}

// Far more distinct sets than the step memory keeps: it starts over and the
// answers stay right. The pattern holds when the 13th character from the
// end is an "a".
TEST(RegExprDifferentialTest, AnswersStayRightWhenTheStepMemoryStartsOver) {
    TcxRegExpr engine;
    // The set of active states has to record which of the last 13 characters were an "a", which
    // allows 2^13 = 8192 different sets. Random input of 30000 characters visits a great many of
    // them.
    platform::TStringStream stream("(a|b)*a(a|b){12}");
    engine.Compile(&stream);
    std::mt19937 random(11);
    std::string text;
    for (int i = 0; i < 30000; ++i) {
        char32_t c = random() % 2 ? U'a' : U'b';
        text += static_cast<char>(c);
        ASSERT_TRUE(engine.Advance(c));
        // With 13 characters the one looked at is the very first, index 0; a shorter text cannot
        // match.
        const bool expected = text.size() >= 13 && text[text.size() - 13] == 'a';
        ASSERT_EQ(engine.InFinalState(), expected) << i;
    }
    for (int i = 0; i < 100; ++i) {
        // Going back must restore the earlier states even when the step memory has been emptied
        // since they were reached.
        ASSERT_TRUE(engine.StepBack());
        text.pop_back();
        ASSERT_EQ(engine.InFinalState(), text.size() >= 13 && text[text.size() - 13] == 'a') << i;
    }
}

TEST(RegExprDifferentialTest, JunkPatternsCompileOrFailWithErrors) {
    platform::TFormatSettingsGuard settings(platform::DefaultFormatSettings());
    // Many pieces are halves of constructs, so that joining them gives unclosed brackets and cut
    // quantifiers. A lone backslash, a line break and a byte that is not valid UTF-8 are among
    // them.
    static const char* kPieces[] = {"(", ")", "[", "]", "{", "}", "|", "*", "+", "?", ".", "\\", "^", "-", ",",
                                    "'", "0", "1", "9", "a", "b", " ", "/", ":", "ж", "\\x", "\\d", "\\1", "\r\n",
                                    "{1,", "{2}", "1000", "\xff"};
    std::mt19937 random(7);
    auto below = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    int compiled = 0;
    for (int i = 0; i < 20000; ++i) {
        std::string pattern;
        for (int k = 1 + below(12); k > 0; --k) pattern += kPieces[below(std::size(kPieces))];
        TcxRegExpr engine;
        try {
            platform::TStringStream stream(pattern);
            engine.Compile(&stream);
        } catch (const EcxRegExprError& e) {
            // A refusal must come with at least one error. An exception of another type is not
            // caught here and fails the test.
            ASSERT_FALSE(e.Errors().empty()) << pattern;
            continue;
        }
        ++compiled;
        engine.SetAutoComplete(below(2) == 0);
        // The answers do not matter in this walk, as there is no reference for junk. Steps forward
        // and back in random order, also back from the start, just have to return.
        for (int k = 0; k < 20; ++k) {
            char32_t c = U"ab01 ж"[below(6)];
            if (below(3) == 0)
                engine.StepBack();
            else
                engine.Advance(c);
        }
        engine.InFinalState();
    }
    EXPECT_GT(compiled, 100);
}

}  // namespace
}  // namespace editors::testing
