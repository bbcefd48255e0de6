// Keyboard shortcuts as the platform stores them (a virtual key in the low
// byte, Shift, Ctrl and Alt as high bits) and their text ("Ctrl+Shift+S" is
// written "Shift+Ctrl+S").
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

using TShortCut = std::uint16_t;

enum : TShortCut {
    scShift = 0x2000,
    scCtrl = 0x4000,
    scAlt = 0x8000,
    scNone = 0,
};

TShortCut ShortCut(std::uint16_t key, TShortCut modifiers);
// "" for 0 or a key without a name.
std::string ShortCutToText(TShortCut shortCut);
// The modifiers in any order and case, then a key name; 0 when unknown.
TShortCut TextToShortCut(std::string_view text);
// The key's own name ("A", "F5", "Enter", "Num 5"), "" when it has none.
std::string KeyName(std::uint16_t key);

}  // namespace platform
