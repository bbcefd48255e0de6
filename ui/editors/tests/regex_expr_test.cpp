// The regular-expression engine: accepted prefixes and complete matches of
// pattern tables, the compile errors with their places, forced characters,
// case folding, the locale separators, and the limits that keep compiling
// and stepping bounded.
#include "ui/editors/tests/mask_test_locale.h"
#include "ui/editors/regex_expr.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/codepage.h"
#include "platform/rtl/formatsettings.h"
#include "platform/rtl/streams.h"
#include "platform/rtl/textcase.h"
#include "ui/data/locale/date_time_format.h"
#include "ui/data/locale/format_masks.h"
#include "ui/editors/regex_exception.h"
#include "ui/editors/regex_lexer.h"

namespace editors::testing {
namespace {

// The stream is gone when this returns, yet the tests go on using the engine and even read its
// source stream. The engine therefore has to keep a copy of its own.
void CompileText(TcxRegExpr& engine, const std::string& pattern) {
    platform::TStringStream stream(pattern);
    engine.Compile(&stream);
}

// The compile errors as one text, "" when the pattern compiles.
std::string CompileErrors(const std::string& pattern) {
    TcxRegExpr engine;
    try {
        CompileText(engine, pattern);
    } catch (const EcxRegExprError& e) {
        return e.what();
    }
    return "";
}

struct Fed {
    std::string accepted;  // the characters taken before the first refusal
    bool final = false;
};

// Starts from the state the engine is in and does not restart it, so tests can feed a text in
// pieces. Feeding stops at the first refusal, and a refusal leaves the state alone, so "final"
// tells about the accepted part.
Fed Feed(TcxRegExpr& engine, const std::string& text) {
    Fed fed;
    for (char32_t c : platform::Utf8ToUtf32(text)) {
        // Advance takes the character by reference and may change it to the case used in the
        // pattern: "АбВ" fed to "[абв]+" without regard to case is collected as "абв".
        if (!engine.Advance(c)) break;
        platform::AppendUtf8(fed.accepted, c);
    }
    fed.final = engine.InFinalState();
    return fed;
}

using RegExprTest = MaskLocaleTest;

struct MatchCase {
    const char* pattern;
    const char* text;
    const char* accepted;
    bool final;
    bool ignoreCase;
};

// Blanks outside quotes do not count, so "a b" takes "ab"; inside quotes they do, and a doubled
// apostrophe stands for one. A reference such as "\1" repeats the pattern of the group and not the
// text it took, which is why "(a|b)\1" accepts "ab". The classes \d and \w know ASCII only.
TEST_F(RegExprTest, AcceptsPrefixesAndTellsCompleteMatches) {
    // For "\d{1,2}" and "123" the engine takes "12", refuses "3" and is still final. "a\d{0,2}b"
    // on "a123b" stops at "a12", which is not final because the "b" is missing. Without regard to
    // case, single characters in a set match both cases but ranges do not: "[абв]+" takes "АбВ",
    // while "[а-я]+" stops before the "Ж" of "жЖ".
    const MatchCase cases[] = {
        {"\\d{1,2}", "7", "7", true, false},
        {"\\d{1,2}", "123", "12", true, false},
        {"\\d{1,2}", "7a", "7", true, false},
        {"\\d{1,2}", "", "", false, false},
        {"[1-8]{1}", "9", "", false, false},
        {"[1-8]{1}", "0", "", false, false},
        {"[1-8]{1}", "56", "5", true, false},
        {"a b", "ab", "ab", true, false},
        {"' '", " ", " ", true, false},
        {"'it''s'", "it's", "it's", true, false},
        {"(ab)\\1", "abab", "abab", true, false},
        {"(a|b)\\1", "ab", "ab", true, false},
        {"a+*", "aaa", "aaa", true, false},
        {"a+?", "", "", true, false},
        {"a\\d{0,2}", "a", "a", true, false},
        {"a\\d{0,2}b", "ab", "ab", true, false},
        {"a\\d{0,2}b", "a123b", "a12", false, false},
        {"x{0}", "x", "", true, false},
        {"x{1,3}", "xxxx", "xxx", true, false},
        {"x{2,}", "xxxxx", "xxxxx", true, false},
        {"x{2,}", "x", "x", false, false},
        {"(a?){2}", "", "", true, false},
        {"(a?){2}", "aaa", "aa", true, false},
        {"(a|aa)*c", "aaaac", "aaaac", true, false},
        {"[^a]b", "ab", "", false, false},
        {"[^a]b", "жb", "жb", true, false},
        {"[a-c-]", "-", "-", true, false},
        {"\\x41\\x42", "AB", "AB", true, false},
        {"\\x4a", "J", "J", true, false},
        {"\\t\\n", "\t\n", "\t\n", true, false},
        {"\\w\\W", "_ж", "_ж", true, false},
        {"\\w", "ж", "", false, false},
        {"\\d", "٣", "", false, false},
        {"\\s\\S", "\tx", "\tx", true, false},
        {"\\s", "\v", "", false, false},
        {".", "ж", "ж", true, false},
        {"[а-я]+", "привет", "привет", true, false},
        {"[а-я]+", "жЖ", "ж", true, true},
        {"[абв]+", "АбВ", "абв", true, true},
        {"привет", "ПРИВЕТ", "привет", true, true},
        {"a", "A", "", false, false},
        {"a", "A", "a", true, true},
        {"[a-z]", "A", "", false, true},
        {"\\(\\)", "()", "()", true, false},
    };
    for (const MatchCase& c : cases) {
        TcxRegExpr engine;
        engine.IgnoreCase = c.ignoreCase;
        CompileText(engine, c.pattern);
        const Fed fed = Feed(engine, c.text);
        EXPECT_EQ(fed.accepted, c.accepted) << c.pattern << " / " << c.text;
        EXPECT_EQ(fed.final, c.final) << c.pattern << " / " << c.text;
    }
}

// Several errors stand in one text, separated by line breaks, in the order they are reported.
struct ErrorCase {
    const char* pattern;
    const char* errors;
};

// Compiling goes on after an error, so "x|{1}" gives three. Errors that show only at the end of
// the pattern, such as a missing ")", carry no place.
TEST_F(RegExprTest, ReportsErrorsWithTheirPlaces) {
    const ErrorCase cases[] = {
        {"x|{1}",
         "Line1, Char3: Incorrect parameter quantifier\r\nLine1, Char4: Illegal integer value\r\n"
         "Line1, Char5: Illegal '}'"},
        {"[a-a]", "Line1, Char4: The starting character of the subrange must be less than the finishing one"},
        {"[b-a]", "Line1, Char4: The starting character of the subrange must be less than the finishing one"},
        {"[a-c-e]", "Line1, Char5: Illegal '-'"},
        {"a|", "The alternative should not be empty"},
        {"|a", "Line1, Char1: The alternative should not be empty"},
        {"(|a)", "Line1, Char2: The alternative should not be empty"},
        {"()", "Line1, Char2: The block should not be empty"},
        {"(a|)", "Line1, Char4: The block should not be empty"},
        {"(a", "Missing ')'"},
        {"a)", "Unnecessary ')'"},
        {")a(", "Line1, Char1: Illegal ')'\r\nMissing ')'"},
        {"a**", "Line1, Char3: The '*' quantifier cannot be applied here"},
        {"a?+", "Line1, Char3: The '+' quantifier cannot be applied here"},
        {"(a?)*", "Line1, Char5: The '*' quantifier cannot be applied here"},
        {"*a", "Line1, Char1: Illegal quantifier '*'"},
        {"a{2,1}", "Line1, Char6: Incorrect parameter quantifier"},
        {"a{,1}", "Line1, Char3: Incorrect parameter quantifier"},
        {"a{}", "Line1, Char3: Incorrect parameter quantifier"},
        {"a?{2}", "Line1, Char3: The parameter quantifier cannot be applied here"},
        {"\\2", "Line1, Char1: Too big reference number"},
        {"(a)\\2", "Line1, Char4: Too big reference number"},
        {"[]", "Line1, Char2: Can't create empty enumeration"},
        {"\\ ", "Line1, Char2: The space character is not allowed after '\\'"},
        {"\\x4", "Line1, Char4: Hexadecimal number expected"},
        {"\\xg1", "Line1, Char3: Hexadecimal number expected but 'g' found"},
        {"'abc", "Line1, Char5: Missing ' ' '"},
        {"[ab", "Line1, Char4: Missing ']'"},
        {"[a-", "Line1, Char4: Missing ']'"},
        {"a{1", "Line1, Char4: Missing '}'"},
        {"a{'}", "Line1, Char3: Illegal ' ' '"},
        {"ж{x}", "Line1, Char3: Illegal 'x'"},
        {"a\r\n{x}", "Line2, Char2: Illegal 'x'"},
        {"", "The source stream is empty"},
        {" \t\r\n", "The source stream is empty"},
    };
    for (const ErrorCase& c : cases) EXPECT_EQ(CompileErrors(c.pattern), c.errors) << c.pattern;
}

// A pattern ending in a lone backslash is an error, not silently shortened.
// A literal apostrophe in a date format ends up in the date mask: the mask
// still compiles and takes the apostrophe.
TEST_F(RegExprTest, DateMasksWithApostrophesCompile) {
    const platform::TFormatSettings settings = platform::DefaultFormatSettings();
    // Three ways to write a literal apostrophe: inside double quotes, doubled inside single
    // quotes, and both a doubled and a single one inside double quotes.
    for (const char* format : {"dd\"'\"MM", "dd'x''y'MM", "dd\"''\"MM\"'\""}) {
        SCOPED_TRACE(format);
        data::TcxDateTimeFormatInfo info;
        data::cxParseDateTimeFormat(format, settings, info);
        const std::string mask = data::cxRegExprDateMask(info, settings);
        EXPECT_EQ(CompileErrors(mask), "") << mask;
    }
    TcxRegExpr engine;
    data::TcxDateTimeFormatInfo info;
    data::cxParseDateTimeFormat("dd\"'\"MM", settings, info);
    CompileText(engine, data::cxRegExprDateMask(info, settings));
    // The mask takes the day 31, the literal apostrophe and the month 12, and is complete after
    // that.
    const Fed fed = Feed(engine, "31'12");
    EXPECT_EQ(fed.accepted, "31'12");
    EXPECT_TRUE(fed.final);
}

TEST_F(RegExprTest, BackslashAtTheEndIsAnError) {
    EXPECT_EQ(CompileErrors("ab\\"), "Line1, Char3: A character is expected after '\\'");
    // Inside a set the backslash error does not end the compiling, so the missing bracket is
    // reported as well, one column further.
    EXPECT_EQ(CompileErrors("[a\\"), "Line1, Char3: A character is expected after '\\'\r\nLine1, Char4: Missing ']'");
}

// An unbounded repeat of a group that can match nothing would loop without
// consuming; it is refused when compiled.
TEST_F(RegExprTest, UnboundedRepeatOfAnEmptyCapableItemIsRefused) {
    // The place given is that of the opening brace. One alternative that can be empty is enough,
    // as in "(a|b?)". The same group with an upper bound, {2,5}, is allowed because it can be
    // repeated only a limited number of times.
    EXPECT_EQ(CompileErrors("(a?){2,}"), "Line1, Char5: The parameter quantifier cannot be applied here");
    EXPECT_EQ(CompileErrors("(a|b?){0,}"), "Line1, Char7: The parameter quantifier cannot be applied here");
    EXPECT_EQ(CompileErrors("(a?){2,5}"), "");
}

TEST_F(RegExprTest, LimitsAreCompileErrorsNotCrashes) {
    // Of the 300 opening brackets the 201st is the first beyond the limit, and that is the column
    // reported.
    const std::string deep = std::string(300, '(') + "a" + std::string(300, ')');
    EXPECT_EQ(CompileErrors(deep), "Line1, Char201: Groups and quantifiers are nested more than 200 levels deep");
    std::string wrapped = "a";
    // Each round puts two quantifiers around the item, 600 levels in all. The result is searched
    // and not compared, since other errors can stand beside this one: a "+" after a "?" is refused
    // in its own right.
    for (int i = 0; i < 300; ++i) wrapped += "+?";
    EXPECT_NE(CompileErrors(wrapped).find("nested more than 200 levels deep"), std::string::npos);
    EXPECT_EQ(CompileErrors("a{1001}"), "Line1, Char3: A quantifier bound cannot exceed 1000");
    // The number does not fit into 64 bits, so it must be reported as too large and not wrap to a
    // small value that would pass.
    EXPECT_EQ(CompileErrors("a{99999999999999999999}"), "Line1, Char3: A quantifier bound cannot exceed 1000");
    EXPECT_EQ(CompileErrors("a{1,100000}"), "Line1, Char5: A quantifier bound cannot exceed 1000");
    // Each bound is within its own limit, but together they would need 1000 * 1000 copies of the
    // "a", so the states are limited as a whole too.
    EXPECT_EQ(CompileErrors("(a{1000}){1000}"), "The regular expression needs more than 20000 states");
    std::string doubling = "(a)";
    // Each new group refers twice to the one before it, so group 2 stands for two "a", group 3 for
    // four and group 9 for 2^8 = 256. The 100 references added after that come to 25600, from a
    // pattern of a few hundred characters.
    for (int i = 1; i <= 8; ++i) doubling += "(\\" + std::to_string(i) + "\\" + std::to_string(i) + ")";
    for (int i = 0; i < 100; ++i) doubling += "\\9";
    EXPECT_NE(CompileErrors(doubling).find("more than 20000 states"), std::string::npos);
    EXPECT_EQ(CompileErrors("x{1,1000}"), "");
}

// A long run of the same character keeps every set small: without removing
// repeated states the sets would double with each character.
TEST_F(RegExprTest, RepeatedStatesAreNotMultiplied) {
    // Each pattern can reach the same state in several ways with one "a". No text of "a" alone is
    // complete, as all four need a closing "b" or "c".
    for (const char* pattern : {"(a|a)*b", "a*a*a*a*a*a*a*b", "(a|aa)*c", "((a|a)|(a|a))*(a|a)*b"}) {
        TcxRegExpr engine;
        CompileText(engine, pattern);
        const Fed fed = Feed(engine, std::string(5000, 'a'));
        EXPECT_EQ(fed.accepted.size(), 5000u) << pattern;
        EXPECT_FALSE(fed.final) << pattern;
        // Every single character can be undone, however many there were; at the start a further
        // step back reports false and changes nothing.
        for (int i = 0; i < 5000; ++i) ASSERT_TRUE(engine.StepBack());
        EXPECT_TRUE(engine.AtStart());
        EXPECT_FALSE(engine.StepBack());
    }
}

TEST_F(RegExprTest, TheExceptionKeepsItsErrorsAfterTheEngineIsGone) {
    auto engine = std::make_unique<TcxRegExpr>();
    TcxRegExprErrors errors;
    try {
        CompileText(*engine, "a**|*");
        FAIL() << "compiled";
    } catch (const EcxRegExprError& e) {
        // Both the new compile and the deletion happen while the exception is still in use. If it
        // merely pointed to the engine's errors, the copy taken next would read freed memory.
        CompileText(*engine, "b");
        engine.reset();
        errors = e.Errors();
    }
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0].FullMessage(), "Line1, Char3: The '*' quantifier cannot be applied here");
    EXPECT_EQ(errors[1].FullMessage(), "Line1, Char5: Illegal quantifier '*'");
}

TEST_F(RegExprTest, ForcedCharactersAreConsumedAndUndoneTogether) {
    TcxRegExpr engine;
    std::u32string added;
    int removed = 0;
    // The handlers are set before compiling, because forced characters are already added at the
    // end of Compile.
    engine.OnForcedCharAdded = [&](char32_t c) { added += c; };
    engine.OnForcedCharRemoved = [&] { ++removed; };
    engine.SetAutoComplete(true);
    CompileText(engine, "ab\\d");
    // While just one character can follow, the engine takes it without being asked: "a", then "b".
    // At \d ten are possible, and it waits.
    EXPECT_EQ(added, U"ab");
    char32_t c = '5';
    EXPECT_TRUE(engine.Advance(c));
    EXPECT_TRUE(engine.InFinalState());
    // This undoes the typed "5" and leaves the forced "ab". The next step back finds nothing typed
    // and returns false, yet it still takes back both forced characters.
    EXPECT_TRUE(engine.StepBack());
    EXPECT_EQ(removed, 0);
    EXPECT_FALSE(engine.StepBack());
    EXPECT_EQ(removed, 2);
    EXPECT_TRUE(engine.AtStart());

    added.clear();
    CompileText(engine, "\\d\\d-\\d\\d");
    EXPECT_EQ(Feed(engine, "12").accepted, "12");
    EXPECT_EQ(added, U"-");
    EXPECT_TRUE(engine.StepBack());
    // The counter goes on from 2. Undoing the typed "2" also takes back the "-" that followed it,
    // and typing "2" again adds the "-" a second time.
    EXPECT_EQ(removed, 3);
    EXPECT_EQ(Feed(engine, "2").accepted, "2");
    EXPECT_EQ(added, U"--");

    added.clear();
    CompileText(engine, "(ab|ac)d");
    // After the "a" either "b" or "c" may follow, so forcing stops there.
    EXPECT_EQ(added, U"a");

    engine.SetAutoComplete(false);
    added.clear();
    CompileText(engine, "ab\\d");
    EXPECT_EQ(added, U"");
    // Switching the setting on at the start adds the forced characters at once, without a new
    // compile.
    engine.SetAutoComplete(true);
    EXPECT_EQ(added, U"ab");
}

TEST_F(RegExprTest, AcceptedCharsSkipRefusedOnesAndKeepTheirCase) {
    TcxRegExpr engine;
    engine.IgnoreCase = true;
    CompileText(engine, "\\d{1,2}");
    // The "a" is skipped and the "2" still counts, but the "3" is dropped because two digits are
    // the limit.
    EXPECT_EQ(engine.AcceptedChars("1a23"), "12");
    CompileText(engine, "ab");
    // The text comes back in the case it was given, unlike in Feed, which collects what Advance
    // made of each character.
    EXPECT_EQ(engine.AcceptedChars("xAB"), "AB");
}

TEST_F(RegExprTest, SeparatorsFollowTheLocaleWhenTested) {
    platform::TFormatSettings settings = platform::DefaultFormatSettings();
    settings.DateSeparator = '.';
    settings.TimeSeparator = ':';
    settings.DecimalSeparator = ',';
    // The guard puts the global settings back at the end, including the changes made directly
    // below.
    platform::TFormatSettingsGuard guard(settings);
    TcxRegExpr engine;
    CompileText(engine, "\\d/\\d:\\p");
    EXPECT_EQ(Feed(engine, "1.2:,").accepted, "1.2:,");
    engine.Restart();
    // The date separator is looked up when a character is tested, so the same compiled engine now
    // takes "-" and no longer ".". The comma for "\p" was settled when the pattern was compiled
    // and stays, although the decimal separator is now a point.
    platform::FormatSettings().DateSeparator = '-';
    platform::FormatSettings().DecimalSeparator = '.';
    EXPECT_EQ(Feed(engine, "1-2:,").accepted, "1-2:,");
    EXPECT_EQ(engine.Lexems(4).Text, U",");  // what "\p" stood for when compiled
    engine.Restart();
    EXPECT_EQ(Feed(engine, "1.2").accepted, "1");
}

TEST_F(RegExprTest, RunningAnUncompiledEngineRaises) {
    TcxRegExpr engine;
    char32_t c = 'a';
    EXPECT_THROW(engine.Advance(c), EcxEditError);
    EXPECT_THROW(engine.InFinalState(), EcxEditError);
    // A failed compile leaves the engine as if nothing had been compiled: no source stream, and
    // running it raises.
    EXPECT_THROW(CompileText(engine, "a)"), EcxRegExprError);
    EXPECT_FALSE(engine.IsCompiled());
    EXPECT_EQ(engine.SourceStream(), nullptr);
    EXPECT_THROW(engine.StepBack(), EcxEditError);
    try {
        engine.Restart();
    } catch (const EcxEditError& e) {
        EXPECT_STREQ(e.what(), "Regular expression is not compiled");
    }
    EXPECT_THROW(engine.Compile(nullptr), EcxRegExprError);
    CompileText(engine, "a");
    ASSERT_NE(engine.SourceStream(), nullptr);
    EXPECT_EQ(static_cast<platform::TStringStream*>(engine.SourceStream())->DataString(), "a");
    // The engine is handed its own stream, so it must read the pattern before it replaces or frees
    // that stream.
    engine.Compile(engine.SourceStream());
    char32_t a = 'a';
    EXPECT_TRUE(engine.Advance(a));
    EXPECT_TRUE(engine.InFinalState());
    EXPECT_EQ(static_cast<platform::TStringStream*>(engine.SourceStream())->DataString(), "a");
}

TEST_F(RegExprTest, LexemsCarryTheirLinesAndColumns) {
    TcxRegExpr engine;
    CompileText(engine, "ж\\d{12}\r\n[^a]");
    ASSERT_EQ(engine.LexemCount(), 9);
    EXPECT_EQ(engine.Lexems(0).Kind, lkLiteral);
    EXPECT_EQ(engine.Lexems(1).Kind, lkDigit);
    // Columns count characters here too: the two bytes of "ж" are one column.
    EXPECT_EQ(engine.Lexems(1).Column, 2);
    EXPECT_EQ(engine.Lexems(3).Kind, lkInteger);
    EXPECT_EQ(engine.Lexems(3).Text, U"12");
    EXPECT_EQ(engine.Lexems(5).Line, 2);
    EXPECT_EQ(engine.Lexems(5).Column, 1);
    EXPECT_TRUE(engine.Lexems(6).IsOperator('^'));
    CompileText(engine, "ab");
    EXPECT_EQ(engine.LexemCount(), 2);
    EXPECT_THROW(CompileText(engine, "(x"), EcxRegExprError);
    EXPECT_EQ(engine.LexemCount(), 2);  // of the pattern that failed
}

}  // namespace
}  // namespace editors::testing
