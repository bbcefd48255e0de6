// The library's stream wrapper with its six-byte format markers ("DXUFMT"
// for Unicode content, "DXAFMT" for single-byte content), and small stream
// helpers.
#pragma once

#include <cstdint>
#include <string>

#include "platform/rtl/streams.h"

namespace foundation {

inline constexpr char UnicodeFormatMarker[6] = {'D', 'X', 'U', 'F', 'M', 'T'};
inline constexpr char AnsiFormatMarker[6] = {'D', 'X', 'A', 'F', 'M', 'T'};

// False, reading nothing, when fewer than six bytes remain. "DXUFMT" gives
// true and "DXAFMT" false, both consumed; other bytes are given back.
bool ReadStreamFormatMarker(platform::TStream& stream);
void WriteAnsiFormatMarker(platform::TStream& stream);

// Forwards to a stream it does not own; the marker at the stream's position
// (when any) tells whether the content is Unicode.
class TdxStream : public platform::Derive<TdxStream, platform::TStream> {
public:
    explicit TdxStream(platform::TStream* stream);

    bool UnicodeContent() const { return unicodeContent_; }
    void SetUnicodeContent(bool value) { unicodeContent_ = value; }
    platform::TStream* Stream() const { return stream_; }

    std::int64_t Read(void* buffer, std::int64_t count) override;
    std::int64_t Write(const void* buffer, std::int64_t count) override;
    std::int64_t Seek(std::int64_t offset, platform::TSeekOrigin origin) override;
    std::int64_t Size() override;

private:
    platform::TStream* stream_;
    bool unicodeContent_ = false;
};

// The bytes from the stream's position to its end: exactly the bytes read.
std::string MemoryStreamToString(platform::TCustomMemoryStream& stream);
// The text's bytes without a terminator.
void WriteStringToStream(platform::TStream& stream, const std::string& text);
// Four bytes, low byte first.
void StreamWriteInt32(platform::TStream& stream, std::int32_t value);
// Equal sizes and equal bytes.
bool SameStreamContent(platform::TCustomMemoryStream& a, platform::TCustomMemoryStream& b);

}  // namespace foundation
