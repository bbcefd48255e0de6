// The standard mask: parsing of the notation and its tail, the blank text and
// the empty value, laying texts into the mask, extracting values and the
// completeness test, with locale case mapping of any letter.
#include "ui/editors/tests/mask_test_locale.h"
#include "ui/editors/standard_mask.h"

#include <gtest/gtest.h>

#include "platform/rtl/formatsettings.h"
#include "platform/rtl/textcase.h"

namespace editors::testing {
namespace {

class StandardMaskTest : public MaskLocaleTest {
protected:
    // Apply rewrites its argument in place, so the text is taken by value and returned. A new mask
    // for each call keeps rows independent. The defaults stand for a text without the mask's
    // literals, with letter case mapped.
    std::string Applied(const std::string& mask, std::string text, bool converted = true, bool literals = false) {
        TcxStandardMask m;
        m.Parse(mask);
        m.Apply(text, converted, literals);
        return text;
    }
};

// The tail after the mask holds the keep-literals flag and the blank character. With flag 1 the
// empty value of the phone mask keeps brackets and dash, 14 characters; with flag 0 it is ten
// spaces, one for each typed position.
TEST_F(StandardMaskTest, BlankTextAndEmptyValue) {
    struct Case {
        const char* mask;
        // Counts mask positions, not bytes or notation characters: "ЖC" gives 2, "!999" gives 3 as
        // the mark takes no position, and "\0\L0" gives 3 as the backslashes only turn the next
        // character into a literal. In "0;;" no tail is recognised, so both semicolons are
        // literals.
        int count;
        const char* blank;
        const char* empty;
    } cases[] = {
        {"(999) 000-0000;1;_", 14, "(___) ___-____", "(   )    -    "},
        {"(999) 000-0000;0;_", 14, "(___) ___-____", "          "},
        {"0;0", 1, "_", " "},
        {"0;;", 3, "_;;", " ;;"},
        {"00/00/0000", 10, "__.__.____", "  .  .    "},
        {"00:00;1;*", 5, "**:**", "  :  "},
        {"\\0\\L0", 3, "0L_", "0L "},
        {"ЖC", 2, "Ж_", "Ж "},
        {"!999", 3, "___", "   "},
        {"0\\", 1, "_", " "},
    };
    for (const Case& c : cases) {
        TcxStandardMask mask;
        mask.Parse(c.mask);
        EXPECT_EQ(mask.Count(), c.count) << c.mask;
        EXPECT_EQ(mask.BlankDisplayText(), c.blank) << c.mask;
        EXPECT_EQ(mask.EmptyValue(), c.empty) << c.mask;
    }
    TcxStandardMask mask;
    mask.Parse("0;0");
    EXPECT_FALSE(mask.KeepLiterals());
    mask.Parse("!00;1;#");
    EXPECT_TRUE(mask.FillFromRight());
    EXPECT_EQ(mask.BlankChar(), U'#');
    // Clearing also brings the blank back to the underscore, so the "#" of the previous mask does
    // not linger.
    mask.ClearMask();
    EXPECT_EQ(mask.Count(), 0);
    EXPECT_EQ(mask.BlankChar(), U'_');
}

// A character that a position refuses is skipped without using the position up: "1x2" gives
// "12-__". A blank does use one up: "1_3" gives "1_-3_". Characters beyond the last position are
// dropped, so "123456" ends as "12-34".
TEST_F(StandardMaskTest, ApplyLaysTextsIntoTheMask) {
    struct Case {
        const char* mask;
        const char* text;
        // Turns on the mask's case marks: ">LL<ll" makes "abCD" into "ABcd", but leaves it alone
        // when this is false. The mark "<>" ends the mapping, so the third letter of "<CC<>C"
        // keeps its case.
        bool converted;
        // Tells that the text already contains the mask's literals, so they are matched and not
        // inserted.
        bool literals;
        const char* result;
    } cases[] = {
        {"00-00;0;_", "1234", true, false, "12-34"},
        {"00-00;1;_", "12-34", true, true, "12-34"},
        {"00-00;0;_", "1", true, false, "1_-__"},
        {"00-00;0;_", "123456", true, false, "12-34"},
        {"00-00;0;_", "1x2", true, false, "12-__"},
        {"00-00;0;_", "1_3", true, false, "1_-3_"},
        {"!999", "12", true, false, "_12"},
        {">LL<ll", "abCD", true, false, "ABcd"},
        {">LL<ll", "abCD", false, false, "abCD"},
        {">CCC", "абв", true, false, "АБВ"},
        {"<CC<>C", "ЖЖЖ", true, false, "жжЖ"},
        {"AAA", "ж1b", true, false, "1b_"},
        {"CCC", "ж1b", true, false, "ж1b"},
        {"(999) 000-0000;1;_", "(123) 456-7890", true, true, "(123) 456-7890"},
        {"(999) 000-0000;0;_", "1234567890", true, false, "(123) 456-7890"},
        {"", "abc", true, false, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(Applied(c.mask, c.text, c.converted, c.literals), c.result) << c.mask;
}

TEST_F(StandardMaskTest, ExtractValueAndCompleteness) {
    TcxStandardMask mask;
    mask.Parse("(999) 000-0000;0;_");
    std::string text = "(123) 456-7890";
    mask.ExtractValue(text);
    EXPECT_EQ(text, "1234567890");
    // A short text is extracted only as far as it goes: brackets and space are dropped, the blank
    // becomes a space, and the untyped rest is not padded, giving "1 34".
    text = "(1_3) 4";
    mask.ExtractValue(text);
    EXPECT_EQ(text, "1 34");

    struct Case {
        const char* mask;
        const char* text;
        // A position 9 may stay blank or hold a space, a position 0 may not. The text must also
        // have its full length and the right literals, so a missing last digit or "[" in place of
        // "(" fails.
        bool complete;
    } cases[] = {
        {"(999) 000-0000;1;_", "(12_) 456-7890", true},
        {"(000) 000-0000;1;_", "(12_) 456-7890", false},
        {"(999) 000-0000;1;_", "(12 ) 456-7890", true},
        {"(999) 000-0000;1;_", "(123) 456-789", false},
        {"(999) 000-0000;1;_", "[123] 456-7890", false},
        {"LL", "ab", true},
        {"LL", "жж", false},
        {"cc", "__", true},
        {"CC", "__", true},
    };
    for (const Case& c : cases) {
        // One mask object serves all rows, so Parse must replace everything left by the previous
        // mask.
        mask.Parse(c.mask);
        std::string t = c.text;
        EXPECT_EQ(mask.IsComplete(t), c.complete) << c.mask << " / " << c.text;
    }
    mask.Parse(">LL");
    // IsComplete may change the text it checks: the ">" mark turns "ab" into "AB". That is why the
    // loop above hands it a copy.
    text = "ab";
    EXPECT_TRUE(mask.IsComplete(text));
    EXPECT_EQ(text, "AB");
}

// A blank that a position accepts could not be told from a typed character;
// the mask says so, and a mask of literals only has no typed positions.
TEST_F(StandardMaskTest, TellsTypeableBlanksAndMasksWithoutPositions) {
    TcxStandardMask mask;
    mask.Parse("00;1;0");
    EXPECT_TRUE(mask.BlankIsTypeable());
    mask.Parse("LL;1;0");
    EXPECT_FALSE(mask.BlankIsTypeable());
    mask.Parse("CC;1;x");
    EXPECT_TRUE(mask.BlankIsTypeable());
    mask.Parse("00;1;_");
    EXPECT_FALSE(mask.BlankIsTypeable());
    // The underscore is a special case: the same C positions that report "x" as typeable answer
    // false for it.
    mask.Parse("CC;1;_");
    EXPECT_FALSE(mask.BlankIsTypeable());
    mask.Parse("CC;1;ж");
    EXPECT_TRUE(mask.BlankIsTypeable());
    EXPECT_EQ(mask.ManyCount(), 2);
    // A case mark alone makes no position, and the literals of "(-)" below are not counted either.
    mask.Parse(">");
    EXPECT_EQ(mask.ManyCount(), 0);
    mask.Parse("(-)");
    EXPECT_EQ(mask.ManyCount(), 0);
}

}  // namespace
}  // namespace editors::testing
