// Keys, shortcuts and accelerators of the bars.
#include "ui/bars/core/bar_keys.h"

#include <vector>

#include "platform/user/input.h"
#include "platform/user/keys.h"
#include "platform/user/messages.h"
#include "platform/user/system.h"
#include "ui/foundation/controls/control_utils.h"

namespace bars {

namespace {

// The byte length of the UTF-8 character that starts at `at`.
std::size_t CharLength(const std::string& text, std::size_t at) {
    // The count starts at 1, so even a stray continuation byte is taken as a character and a
    // caller stepping through the text moves on. For C3 A9 the loop also takes A9, because A9 & C0
    // is 80, and the result is 2.
    std::size_t length = 1;
    while (at + length < text.size() && (static_cast<unsigned char>(text[at + length]) & 0xC0) == 0x80) ++length;
    return length;
}

}  // namespace

int AcceleratorIndex(std::string& caption, bool removeMarks) {
    // Split into whole characters so every position counts characters.
    std::vector<std::string> chars;
    for (std::size_t at = 0; at < caption.size();) {
        const std::size_t length = CharLength(caption, at);
        chars.push_back(caption.substr(at, length));
        at += length;
    }
    int result = 0;
    std::size_t i = 0;
    // A "&" in last place is never examined because a mark needs a character after it: "Save&"
    // gives 0 and keeps its "&" even with removal.
    while (i + 1 < chars.size()) {
        if (chars[i] == "&") {
            if (removeMarks) chars.erase(chars.begin() + static_cast<std::ptrdiff_t>(i));
            else ++i;
            // `i` now stands on the character after the mark, in the list as it is at this moment,
            // so the result fits the caption handed back. "A&&B&C" becomes "A&BC" with result 4
            // when marks are removed; without removal the result is 6.
            if (i < chars.size() && chars[i] != "&") result = static_cast<int>(i) + 1;
        }
        ++i;
    }
    if (removeMarks) {
        std::string joined;
        for (const std::string& c : chars) joined += c;
        caption = joined;
    }
    return result;
}

std::string AcceleratorChar(const std::string& caption) {
    std::string text = caption;
    // Works on a copy with the marks removed, so the index counts in the same text that is cut
    // below and the caller's caption stays as it was.
    const int index = AcceleratorIndex(text, true);
    if (index == 0) return std::string();
    std::size_t at = 0;
    // The index is 1-based, so index - 1 characters are skipped by their byte lengths; index 1
    // leaves `at` at 0.
    for (int i = 1; i < index; ++i) at += CharLength(text, at);
    return text.substr(at, CharLength(text, at));
}

std::string CaptionWithoutAccelerators(const std::string& caption) { return foundation::RemoveAccelChars(caption); }

std::string ShortCutHintText(platform::TShortCut shortCut) {
    if (shortCut == 0) return std::string();
    return " (" + platform::ShortCutToText(shortCut) + ")";
}

platform::TShortCut ShortCutFromKey(platform::WPARAM key, platform::LPARAM keyData) {
    if (key == 0) return 0;
    // The modifiers are added above the key code, so only its low word may be kept. Key 83 with
    // Shift and Ctrl down gives 83 + 8192 + 16384 = 24659.
    unsigned result = static_cast<unsigned>(key) & 0xFFFF;
    if (platform::GetKeyState(platform::VK_SHIFT) < 0) result += platform::scShift;
    if (platform::GetKeyState(platform::VK_CONTROL) < 0) result += platform::scCtrl;
    if ((static_cast<std::uint64_t>(keyData) & (1u << 29)) != 0) result += platform::scAlt;
    return static_cast<platform::TShortCut>(result);
}

bool IsPrintableKey(platform::WPARAM key) {
    // Mapping type 2 yields the unshifted character of a virtual key. Keys without a character
    // give 0 and fail the lower bound; dead keys come back with the top bit set and fail the upper
    // one.
    const platform::UINT c = platform::MapVirtualKey(static_cast<platform::UINT>(key), 2);
    return c < 0x10000 && c >= 32 && c != ' ';
}

bool IsButtonDownMessage(platform::UINT message) {
    switch (message) {
    case platform::WM_NCLBUTTONDOWN:
    case platform::WM_NCLBUTTONDBLCLK:
    case platform::WM_NCRBUTTONDOWN:
    case platform::WM_NCRBUTTONDBLCLK:
    case platform::WM_NCMBUTTONDOWN:
    case platform::WM_NCMBUTTONDBLCLK:
    case platform::WM_LBUTTONDOWN:
    case platform::WM_LBUTTONDBLCLK:
    case platform::WM_RBUTTONDOWN:
    case platform::WM_RBUTTONDBLCLK:
    case platform::WM_MBUTTONDOWN:
    case platform::WM_MBUTTONDBLCLK: return true;
    default: return false;
    }
}

namespace {

bool ButtonDown(bool left) {
    const bool swapped = platform::GetSystemMetrics(platform::SM_SWAPBUTTON) != 0;
    // The asynchronous state belongs to the physical buttons. With swapped buttons a question
    // about the left one has `left != swapped` false and so reads VK_RBUTTON.
    const int vk = left != swapped ? platform::VK_LBUTTON : platform::VK_RBUTTON;
    return platform::GetAsyncKeyState(vk) < 0;
}

}  // namespace

bool IsLeftButtonDown() { return ButtonDown(true); }
bool IsRightButtonDown() { return ButtonDown(false); }

int HighestViewLevel(std::uint8_t levels) {
    // Searching from the top makes the first hit the highest: levels 0b0101 give 2. Bits above 3
    // are not looked at, so 0x10 counts as the empty set.
    for (int level = 3; level >= 0; --level)
        if ((levels & (1u << level)) != 0) return level;
    return 255;
}

}  // namespace bars
