// The skin stream's plumbing: the bounded reader that every part of a skin
// reads through (checked reads; counts and lengths bounded by the bytes
// left), the writers of its values, the header, and the window stream that
// hands one embedded PNG to the decoder.
#pragma once

#include <cstdint>
#include <string>

#include "platform/base/geometry.h"
#include "platform/rtl/streams.h"

namespace skins {

// The version this program writes.
inline constexpr double SkinStreamVersion = 1.03;

// No window, and so no element painted in one, is wider or taller: an
// image margin beyond it marks a damaged stream.
inline constexpr int SkinMarginLimit = 0x7FFF;

// Reads from the stream's position to its end; any read past the end, and
// any count or length larger than the bytes left, raises EdxSkin.
class SkinStreamReader {
public:
    explicit SkinStreamReader(platform::TStream& stream);

    platform::TStream& Stream() { return stream_; }
    std::int64_t BytesLeft() const { return end_ - position_; }
    void ReadBytes(void* buffer, std::int64_t count);
    std::int32_t ReadInt32();
    std::uint8_t ReadByte();
    std::uint16_t ReadWord();
    double ReadDouble();
    std::string ReadString();
    std::u16string ReadWideString();
    platform::TRect ReadRect();
    // An image's four margins, each 0..SkinMarginLimit.
    platform::TRect ReadMargins();
    platform::TSize ReadSize();
    // A count of items each at least `minimumItemSize` bytes long.
    int ReadCount(int minimumItemSize);
    // A length of bytes that follow.
    std::int64_t ReadLength();
    // Moves over bytes already consumed by another reader of the stream.
    void Skip(std::int64_t count);
    std::int64_t Position() const { return position_; }

private:
    [[noreturn]] void Fail(const char* what) const;
    platform::TStream& stream_;
    std::int64_t position_;
    std::int64_t end_;
};

void WriteInt32(platform::TStream& stream, std::int32_t value);
void WriteByte(platform::TStream& stream, std::uint8_t value);
void WriteWord(platform::TStream& stream, std::uint16_t value);
void WriteString(platform::TStream& stream, const std::string& value);
void WriteWideString(platform::TStream& stream, const std::u16string& value);
void WriteRect(platform::TStream& stream, const platform::TRect& rect);
void WriteSize(platform::TStream& stream, const platform::TSize& size);

// The length word 6, "dxSkin" and the version.
void WriteSkinStreamHeader(platform::TStream& stream, double version = SkinStreamVersion);
// The version; raises EdxSkin "Invalid stream format" for another
// signature. The length word is not checked.
double ReadSkinStreamHeader(SkinStreamReader& reader);

// A window [start, end) on another stream; reads stop at the window's end.
class TdxSkinPartStream : public platform::Derive<TdxSkinPartStream, platform::TStream> {
public:
    explicit TdxSkinPartStream(platform::TStream& source) : source_(source) {}
    void Initialize(std::int64_t start, std::int64_t end);
    std::int64_t Read(void* buffer, std::int64_t count) override;
    // Forwards and moves the window's end to the source's new position.
    std::int64_t Write(const void* buffer, std::int64_t count) override;
    std::int64_t Seek(std::int64_t offset, platform::TSeekOrigin origin) override;
    std::int64_t Size() override { return end_ - start_; }

private:
    platform::TStream& source_;
    std::int64_t start_ = 0;
    std::int64_t end_ = 0;
};

}  // namespace skins
