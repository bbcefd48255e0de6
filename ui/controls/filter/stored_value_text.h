// Binary data and Boolean flags stored as text properties: a stream as
// "Hex:" followed by two upper-case hexadecimal digits per byte, and the
// words "TRUE" and "FALSE" in any letter case.
#pragma once

#include <string>

#include "platform/rtl/exceptions.h"

namespace platform {
class TMemoryStream;
}

namespace controls {

class EPropertyConvertError : public platform::EConvertError {
public:
    using EConvertError::EConvertError;
};

// Empty for a null or empty stream; the stream's position ends at its end.
std::string StreamToHexText(platform::TMemoryStream* stream);
// Nothing for a null stream. Otherwise writes the bytes of the text at the stream's current position (the caller
// rewinds before reading). Only the empty text (no bytes) and "Hex:" with an
// even number of hexadecimal digits of either case are accepted; any other
// text raises EPropertyConvertError naming the first faulty position
// (1-based), and then nothing has been written.
void HexTextToStream(const std::string& text, platform::TMemoryStream* stream);
// "TRUE" or "FALSE" in any case of the ASCII letters; any other text raises
// EPropertyConvertError naming the text.
bool TextToBoolean(const std::string& text);

}  // namespace controls
