// One character's case and the separators, through the runtime's locale.
#include "ui/editors/mask_chars.h"

#include <string>

#include "platform/base/codepage.h"
#include "platform/rtl/formatsettings.h"
#include "platform/rtl/textcase.h"

namespace editors {
namespace {

// Takes the mapped text only when it is exactly one code point. An empty or longer result gives
// back the original character, so a caller can swap one character for one and the positions in its
// text do not shift.
char32_t OneCharOr(const std::string& mapped, char32_t original) {
    const std::u32string chars = platform::Utf8ToUtf32(mapped);
    return chars.size() == 1 ? chars[0] : original;
}

std::string AsUtf8(char32_t c) {
    std::string text;
    platform::AppendUtf8(text, c);
    return text;
}

}  // namespace

char32_t LocaleUpperChar(char32_t c) { return OneCharOr(platform::AnsiUpperCase(AsUtf8(c)), c); }
char32_t LocaleLowerChar(char32_t c) { return OneCharOr(platform::AnsiLowerCase(AsUtf8(c)), c); }

// The cast through unsigned char keeps a byte of 0x80 or more from being sign-extended: 0xA0 stays
// 0xA0 and does not become 0xFFFFFFA0.
char32_t LocaleDateSeparator() { return static_cast<unsigned char>(platform::FormatSettings().DateSeparator); }
char32_t LocaleTimeSeparator() { return static_cast<unsigned char>(platform::FormatSettings().TimeSeparator); }
char32_t LocaleDecimalSeparator() { return static_cast<unsigned char>(platform::FormatSettings().DecimalSeparator); }

}  // namespace editors
