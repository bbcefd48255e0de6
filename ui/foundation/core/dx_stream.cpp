// The stream wrapper, its format markers and the stream helpers.
#include "ui/foundation/core/dx_stream.h"

#include <cstring>

namespace foundation {

// Wraps a stream whose content may start with a six-byte format marker, and adds helpers for
// strings, integers and comparison. The marker is tested once, when a TdxStream is built, and a
// recognised one is consumed, so later reads start at the content. Reading, writing and seeking
// then go straight to the wrapped stream and share its position.
bool ReadStreamFormatMarker(platform::TStream& stream) {
    if (stream.Size() - stream.Position() < 6) return false;
    char marker[6];
    stream.ReadBuffer(marker, 6);
    if (std::memcmp(marker, UnicodeFormatMarker, 6) == 0) return true;
    // An ANSI marker stays consumed although the result is false. Other bytes are content, so the
    // position goes back to before them.
    if (std::memcmp(marker, AnsiFormatMarker, 6) != 0) stream.Seek(-6, platform::TSeekOrigin::soCurrent);
    return false;
}

void WriteAnsiFormatMarker(platform::TStream& stream) { stream.WriteBuffer(AnsiFormatMarker, 6); }

TdxStream::TdxStream(platform::TStream* stream) : stream_(stream) {
    unicodeContent_ = ReadStreamFormatMarker(*stream_);
}

std::int64_t TdxStream::Read(void* buffer, std::int64_t count) { return stream_->Read(buffer, count); }

std::int64_t TdxStream::Write(const void* buffer, std::int64_t count) { return stream_->Write(buffer, count); }

std::int64_t TdxStream::Seek(std::int64_t offset, platform::TSeekOrigin origin) {
    return stream_->Seek(offset, origin);
}

std::int64_t TdxStream::Size() { return stream_->Size(); }

std::string MemoryStreamToString(platform::TCustomMemoryStream& stream) {
    // Only the part after the current position is returned: size 10 at position 4 gives 6 bytes.
    const std::int64_t remaining = stream.Size() - stream.Position();
    if (remaining <= 0) return {};
    std::string text(static_cast<std::size_t>(remaining), '\0');
    text.resize(static_cast<std::size_t>(stream.Read(text.data(), remaining)));
    return text;
}

void WriteStringToStream(platform::TStream& stream, const std::string& text) {
    if (!text.empty()) stream.WriteBuffer(text.data(), static_cast<std::int64_t>(text.size()));
}

void StreamWriteInt32(platform::TStream& stream, std::int32_t value) {
    const auto v = static_cast<std::uint32_t>(value);
    // The bytes go out lowest first on any machine: 0x01020304 is written as 04 03 02 01.
    const unsigned char bytes[4] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
                                    static_cast<unsigned char>(v >> 16), static_cast<unsigned char>(v >> 24)};
    stream.WriteBuffer(bytes, 4);
}

bool SameStreamContent(platform::TCustomMemoryStream& a, platform::TCustomMemoryStream& b) {
    const std::int64_t size = a.Size();
    if (size != b.Size()) return false;
    // The whole contents are compared wherever the two positions stand. Empty streams are equal
    // without looking at their memory.
    return size == 0 || std::memcmp(a.Memory(), b.Memory(), static_cast<std::size_t>(size)) == 0;
}

}  // namespace foundation
