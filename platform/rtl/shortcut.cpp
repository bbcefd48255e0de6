// Shortcut text.
#include "platform/rtl/shortcut.h"

#include "platform/rtl/textcase.h"

namespace platform {

// Converts between key codes with modifier bits and their text. KeyName is the one table of names:
// ShortCutToText puts the modifier words in front of its result, and TextToShortCut strips those
// words and then searches the same table backwards. A name added to KeyName therefore works in
// both directions. Zero and the empty string stand for no shortcut.
TShortCut ShortCut(std::uint16_t key, TShortCut modifiers) {
    if ((key & 0xFF00) != 0) return 0;
    return static_cast<TShortCut>(key | modifiers);
}

std::string KeyName(std::uint16_t key) {
    // The codes of digits and capital letters equal their ASCII characters.
    if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z')) return std::string(1, static_cast<char>(key));
    // F1 is 0x70, so 0x74 - 0x6F gives F5.
    if (key >= 0x70 && key <= 0x87) return "F" + std::to_string(key - 0x6F);
    if (key >= 0x60 && key <= 0x69) return "Num " + std::to_string(key - 0x60);
    switch (key) {
    case 0x08: return "BkSp";
    case 0x09: return "Tab";
    case 0x0D: return "Enter";
    case 0x13: return "Pause";
    case 0x14: return "Caps Lock";
    case 0x1B: return "Esc";
    case 0x20: return "Space";
    case 0x21: return "PgUp";
    case 0x22: return "PgDn";
    case 0x23: return "End";
    case 0x24: return "Home";
    case 0x25: return "Left";
    case 0x26: return "Up";
    case 0x27: return "Right";
    case 0x28: return "Down";
    case 0x2C: return "Prnt Scrn";
    case 0x2D: return "Ins";
    case 0x2E: return "Del";
    case 0x6A: return "Num *";
    case 0x6B: return "Num +";
    case 0x6D: return "Num -";
    case 0x6E: return "Num Del";
    case 0x6F: return "Num /";
    case 0x90: return "Num Lock";
    case 0x91: return "Scroll Lock";
    case 0xBA: return ";";
    case 0xBB: return "=";
    case 0xBC: return ",";
    case 0xBD: return "-";
    case 0xBE: return ".";
    case 0xBF: return "/";
    case 0xC0: return "`";
    case 0xDB: return "[";
    case 0xDC: return "\\";
    case 0xDD: return "]";
    case 0xDE: return "'";
    default: return {};
    }
}

std::string ShortCutToText(TShortCut shortCut) {
    const std::string name = KeyName(shortCut & 0xFF);
    if (name.empty()) return {};
    std::string text;
    // The order of these tests fixes the written order of the modifiers.
    if (shortCut & scShift) text += "Shift+";
    if (shortCut & scCtrl) text += "Ctrl+";
    if (shortCut & scAlt) text += "Alt+";
    return text + name;
}

TShortCut TextToShortCut(std::string_view text) {
    TShortCut modifiers = 0;
    for (;;) {
        bool found = false;
        for (auto [word, bit] : {std::pair<std::string_view, TShortCut>{"Shift+", scShift}, {"Ctrl+", scCtrl}, {"Alt+", scAlt}}) {
            // The strict size test leaves at least one character for the key name. Passes repeat
            // until none matches, so order is free: "ctrl+shift+s" loses Ctrl+ and then Shift+,
            // leaving "s" and the bits 0x6000, for a result of 0x6053.
            if (text.size() > word.size() && SameText(text.substr(0, word.size()), word)) {
                modifiers |= bit;
                text.remove_prefix(word.size());
                found = true;
            }
        }
        if (!found) break;
    }
    // Tries every code that fits the low byte; unnamed codes are skipped, so empty text cannot
    // match one.
    for (std::uint16_t key = 1; key < 256; ++key) {
        const std::string name = KeyName(key);
        if (!name.empty() && SameText(name, text)) return static_cast<TShortCut>(key | modifiers);
    }
    // Modifiers without a known key are dropped too.
    return 0;
}

}  // namespace platform
