// The memo's text helpers.
#include "ui/editors_ext/memo_text.h"

namespace editors {

namespace {

// The byte length of the UTF-8 sequence that starts with `lead`.
std::size_t SequenceLength(unsigned char lead) {
    // Stray continuation bytes, 0x80 to 0xBF, also count as one byte, so the scan in
    // cxMemoFirstLine moves on even in malformed text.
    if (lead < 0xC0) return 1;
    if (lead < 0xE0) return 2;
    if (lead < 0xF0) return 3;
    return 4;
}

}  // namespace

std::string cxMemoFirstLine(const std::string& text, int limit) {
    std::size_t at = 0;
    int units = 0;
    while (at < text.size()) {
        const char c = text[at];
        if (c == '\r' || c == '\n') break;
        const std::size_t length = SequenceLength(static_cast<unsigned char>(c));
        // A four-byte sequence becomes a surrogate pair in UTF-16 and so counts as 2. With a limit
        // of 250 and 249 units taken, it is left out whole.
        const int width = length == 4 ? 2 : 1;
        if (limit > 0 && units + width > limit) break;
        units += width;
        at += length;
    }
    return text.substr(0, std::min(at, text.size()));
}

std::string cxNormalizeMemoLineBreaks(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            out += "\r\n";
            // Skips the line feed just copied. Otherwise CR LF CR LF would match the LF CR branch
            // at its second byte and gain a break.
            ++i;
        } else if (text[i] == '\n' && i + 1 < text.size() && text[i + 1] == '\r') {
            out += "\r\n\r\n";
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

}  // namespace editors
