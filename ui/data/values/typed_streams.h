// Typed streams of the data layer: a filer that remembers whether its
// stream's content is Unicode (from the format marker at its position), and
// the reader and writer of 32-bit integers and length-prefixed strings.
#pragma once

#include <cstdint>
#include <string>

namespace platform {
class TStream;
}

namespace data {

class TcxFiler {
public:
    // Consumes a "DXUFMT" (Unicode) or "DXAFMT" (single-byte) marker at the
    // stream's position; anything else is left in place and means
    // single-byte.
    explicit TcxFiler(platform::TStream* stream);
    TcxFiler(const TcxFiler&) = delete;
    TcxFiler& operator=(const TcxFiler&) = delete;

    platform::TStream* Stream() const { return stream_; }
    bool UnicodeContent() const { return unicodeContent_; }

private:
    platform::TStream* stream_;
    bool unicodeContent_;
};

class TcxReader : public TcxFiler {
public:
    using TcxFiler::TcxFiler;
    std::string ReadAnsiString();
    std::int32_t ReadInteger();
};

class TcxWriter : public TcxFiler {
public:
    using TcxFiler::TcxFiler;
    void WriteAnsiString(const std::string& value);
    void WriteInteger(std::int32_t value);
};

}  // namespace data
