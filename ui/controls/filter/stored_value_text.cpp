// The "Hex:" text of a stream and the Boolean words of stored properties.
#include "ui/controls/filter/stored_value_text.h"

#include <string_view>

#include "platform/rtl/streams.h"
#include "platform/rtl/textcase.h"
#include "ui/foundation/core/dx_stream.h"
#include "ui/foundation/core/text_helpers.h"

namespace controls {

namespace {

// Converts between the contents of a memory stream and a prefixed hexadecimal text, and reads
// Boolean words. Decoding checks the prefix, then the digit count, then the digits, and writes to
// the stream only after all three have passed, so a refused text leaves the stream untouched.
constexpr std::string_view HexPrefix = "Hex:";

bool IsHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }

[[noreturn]] void RaiseBadText(std::size_t position, const std::string& why) {
    throw EPropertyConvertError("Invalid stored binary text at position " + std::to_string(position) + ": " + why);
}

// The text has been refused by the decoder: say where and why.
[[noreturn]] void RaiseFirstFault(const std::string& text) {
    // A bad digit is reported before an odd count: "Hex:4G1" fails at position 6 for the G, while
    // "Hex:4" has only good digits and fails at 5, its length.
    for (std::size_t i = HexPrefix.size(); i < text.size(); ++i)
        if (!IsHexDigit(text[i])) RaiseBadText(i + 1, "'" + text.substr(i, 1) + "' is not a hexadecimal digit");
    RaiseBadText(text.size(), "an odd number of hexadecimal digits");
}

}  // namespace

std::string StreamToHexText(platform::TMemoryStream* stream) {
    if (!stream || stream->Size() == 0) return {};
    stream->SetPosition(0);
    return std::string(HexPrefix) + foundation::StringToHexText(foundation::MemoryStreamToString(*stream));
}

void HexTextToStream(const std::string& text, platform::TMemoryStream* stream) {
    if (!stream || text.empty()) return;
    if (text.compare(0, HexPrefix.size(), HexPrefix) != 0) {
        // `at` counts the leading characters that match, so "Hax:00" is reported at position 2 and
        // the cut-off "He" at 3, one past its end.
        std::size_t at = 0;
        while (at < HexPrefix.size() && at < text.size() && text[at] == HexPrefix[at]) ++at;
        RaiseBadText(at + 1, "the text does not start with \"Hex:\"");
    }
    if ((text.size() - HexPrefix.size()) % 2 != 0) RaiseFirstFault(text);
    std::string bytes;
    try {
        bytes = foundation::HexTextToString(std::string_view(text).substr(HexPrefix.size()));
    } catch (const platform::EConvertError&) {
        RaiseFirstFault(text);
    }
    // "Hex:" alone decodes to no bytes and is accepted without a write.
    if (!bytes.empty()) stream->Write(bytes.data(), static_cast<std::int64_t>(bytes.size()));
}

bool TextToBoolean(const std::string& text) {
    const std::string upper = platform::UpperCase(text);
    if (upper == "TRUE") return true;
    if (upper == "FALSE") return false;
    throw EPropertyConvertError("\"" + text + "\" is not a valid Boolean value");
}

}  // namespace controls
