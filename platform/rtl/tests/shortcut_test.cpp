// Shortcut text in both directions.
#include "platform/rtl/shortcut.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

// Converts shortcuts to text and back, requiring the same value on return. Parsing accepts the
// modifiers in another order and in lower case, while the text produced puts Shift before Ctrl.
TEST(ShortCut, TextBothWays) {
    struct Case { TShortCut shortCut; const char* text; } cases[] = {
        {ShortCut('S', scCtrl), "Ctrl+S"},
        {ShortCut('S', scCtrl | scShift), "Shift+Ctrl+S"},
        {ShortCut(0x73, scAlt), "Alt+F4"},
        {ShortCut(0x2E, 0), "Del"},
        {ShortCut(0x0D, scCtrl), "Ctrl+Enter"},
        {ShortCut(0x65, 0), "Num 5"},
        {ShortCut(0xBB, scCtrl), "Ctrl+="},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ShortCutToText(c.shortCut), c.text);
        EXPECT_EQ(TextToShortCut(c.text), c.shortCut) << c.text;
    }
    EXPECT_EQ(TextToShortCut("ctrl+shift+s"), ShortCut('S', scCtrl | scShift));
    // An unknown key name voids the whole shortcut, modifier included.
    EXPECT_EQ(TextToShortCut("Ctrl+Nothing"), 0);
    EXPECT_EQ(TextToShortCut(""), 0);
    EXPECT_EQ(ShortCutToText(0), "");
    // A key code that does not fit in a byte gives 0, the empty shortcut.
    EXPECT_EQ(ShortCut(0x1FF, 0), 0);
}

}  // namespace
}  // namespace platform
