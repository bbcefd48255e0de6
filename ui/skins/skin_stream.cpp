// The bounded reader, the value writers, the stream header and the window
// stream of the skin stream.
#include "ui/skins/skin_stream.h"

#include <algorithm>
#include <cstring>

#include "ui/skins/skin_types.h"

namespace skins {

using namespace platform;

// Turns a skin's byte stream into typed values and back, all little-endian whatever the host's
// byte order. Every typed read ends in ReadBytes, which checks the request against the end fixed
// at construction and then advances the reader's own position; a stream already past its size
// simply has zero bytes left. Another reader may consume bytes from the same stream, after which
// Skip must bring the two positions together again. The write functions mirror the reads, and the
// part stream shows a window of a source whose position it shares.
SkinStreamReader::SkinStreamReader(TStream& stream)
    : stream_(stream), position_(stream.Position()), end_(std::max(stream.Size(), position_)) {}

void SkinStreamReader::Fail(const char* what) const {
    throw EdxSkin(std::string("Damaged skin stream: ") + what + " at byte " + std::to_string(position_));
}

void SkinStreamReader::ReadBytes(void* buffer, std::int64_t count) {
    if (count < 0 || count > BytesLeft()) Fail("the data ends early");
    if (count == 0) return;
    // A stream can still deliver less than its size promised; position_ then stays at the start of
    // the failed read, and that is the byte the message names.
    if (stream_.Read(buffer, count) != count) Fail("the data ends early");
    position_ += count;
}

void SkinStreamReader::Skip(std::int64_t count) {
    if (count < 0 || count > BytesLeft()) Fail("the data ends early");
    position_ += count;
    // An absolute seek from the reader's own count, so it doesn't matter where the other reader
    // left the stream.
    stream_.SetPosition(position_);
}

std::int32_t SkinStreamReader::ReadInt32() {
    std::uint8_t b[4];
    ReadBytes(b, 4);
    // Widened to unsigned before shifting, so a high top byte never shifts into a sign bit. Bytes
    // 2C 01 00 00 give 300.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(b[0]) | static_cast<std::uint32_t>(b[1]) << 8 |
                                     static_cast<std::uint32_t>(b[2]) << 16 | static_cast<std::uint32_t>(b[3]) << 24);
}

std::uint8_t SkinStreamReader::ReadByte() {
    std::uint8_t b;
    ReadBytes(&b, 1);
    return b;
}

std::uint16_t SkinStreamReader::ReadWord() {
    std::uint8_t b[2];
    ReadBytes(b, 2);
    return static_cast<std::uint16_t>(b[0] | b[1] << 8);
}

double SkinStreamReader::ReadDouble() {
    std::uint8_t b[8];
    ReadBytes(b, 8);
    std::uint64_t bits = 0;
    for (int i = 7; i >= 0; --i) bits = bits << 8 | b[i];
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

std::string SkinStreamReader::ReadString() {
    const std::int32_t length = ReadInt32();
    // A negative length counts as an empty text here, whereas ReadCount and ReadLength reject it.
    if (length <= 0) return {};
    // Checked before the allocation, so a damaged length cannot ask for gigabytes.
    if (length > BytesLeft()) Fail("a text is longer than the data left");
    std::string text(static_cast<std::size_t>(length), '\0');
    ReadBytes(text.data(), length);
    return text;
}

std::u16string SkinStreamReader::ReadWideString() {
    const std::int32_t length = ReadInt32();
    if (length <= 0) return {};
    // The length counts 16-bit units, not bytes: with 7 bytes left, at most 3 units pass.
    if (length > BytesLeft() / 2) Fail("a text is longer than the data left");
    std::u16string text(static_cast<std::size_t>(length), u'\0');
    for (char16_t& unit : text) unit = ReadWord();
    return text;
}

TRect SkinStreamReader::ReadRect() {
    TRect r;
    r.Left = ReadInt32();
    r.Top = ReadInt32();
    r.Right = ReadInt32();
    r.Bottom = ReadInt32();
    return r;
}

TRect SkinStreamReader::ReadMargins() {
    const TRect margins = ReadRect();
    for (int margin : {margins.Left, margins.Top, margins.Right, margins.Bottom})
        if (margin < 0 || margin > SkinMarginLimit) Fail("an image margin out of range");
    return margins;
}

TSize SkinStreamReader::ReadSize() {
    TSize size;
    size.cx = ReadInt32();
    size.cy = ReadInt32();
    return size;
}

int SkinStreamReader::ReadCount(int minimumItemSize) {
    const std::int32_t count = ReadInt32();
    if (count < 0) Fail("a negative count");
    // The product is taken in 64 bits; in 32, a count of 0x40000000 with 4-byte items would wrap
    // to 0 and pass.
    if (static_cast<std::int64_t>(count) * minimumItemSize > BytesLeft()) Fail("a count exceeds the data left");
    return count;
}

// Consumes only the length word. The bytes it announces are still ahead, and BytesLeft still
// includes them.
std::int64_t SkinStreamReader::ReadLength() {
    const std::int32_t length = ReadInt32();
    if (length < 0) Fail("a negative length");
    if (length > BytesLeft()) Fail("a picture is longer than the data left");
    return length;
}

namespace {

// Emits the low `size` bytes, at most 8, lowest first: 300 in 4 bytes becomes 2C 01 00 00.
void WriteLE(TStream& stream, std::uint64_t value, int size) {
    std::uint8_t b[8];
    for (int i = 0; i < size; ++i) b[i] = static_cast<std::uint8_t>(value >> (8 * i));
    stream.WriteBuffer(b, size);
}

constexpr char Signature[] = "dxSkin";
// Leaves out the array's terminating zero, which is never written or compared.
constexpr int SignatureLength = 6;

}  // namespace

void WriteInt32(TStream& stream, std::int32_t value) { WriteLE(stream, static_cast<std::uint32_t>(value), 4); }
void WriteByte(TStream& stream, std::uint8_t value) { WriteLE(stream, value, 1); }
void WriteWord(TStream& stream, std::uint16_t value) { WriteLE(stream, value, 2); }

void WriteString(TStream& stream, const std::string& value) {
    WriteInt32(stream, static_cast<std::int32_t>(value.size()));
    if (!value.empty()) stream.WriteBuffer(value.data(), static_cast<std::int64_t>(value.size()));
}

// The prefix counts units, as ReadWideString expects: two characters give the number 2 and then 4
// bytes.
void WriteWideString(TStream& stream, const std::u16string& value) {
    WriteInt32(stream, static_cast<std::int32_t>(value.size()));
    for (char16_t unit : value) WriteWord(stream, unit);
}

void WriteRect(TStream& stream, const TRect& rect) {
    WriteInt32(stream, rect.Left);
    WriteInt32(stream, rect.Top);
    WriteInt32(stream, rect.Right);
    WriteInt32(stream, rect.Bottom);
}

void WriteSize(TStream& stream, const TSize& size) {
    WriteInt32(stream, size.cx);
    WriteInt32(stream, size.cy);
}

// Takes 18 bytes: 4 for the length, 6 for the signature, 8 for the version's bit pattern.
void WriteSkinStreamHeader(TStream& stream, double version) {
    WriteInt32(stream, SignatureLength);
    stream.WriteBuffer(Signature, SignatureLength);
    std::uint64_t bits;
    std::memcpy(&bits, &version, sizeof bits);
    WriteLE(stream, bits, 8);
}

double ReadSkinStreamHeader(SkinStreamReader& reader) {
    char signature[SignatureLength];
    // Tested first so that a stream too short for a signature reports a wrong format, not damage.
    // The version isn't counted: a stream ending inside it fails in ReadDouble as damaged.
    if (reader.BytesLeft() < 4 + SignatureLength) throw EdxSkin("Invalid stream format");
    reader.ReadInt32();
    reader.ReadBytes(signature, SignatureLength);
    if (std::memcmp(signature, Signature, SignatureLength) != 0) throw EdxSkin("Invalid stream format");
    return reader.ReadDouble();
}

// --- TdxSkinPartStream ------------------------------------------------------------

void TdxSkinPartStream::Initialize(std::int64_t start, std::int64_t end) {
    start_ = start;
    // An end before the start gives an empty window, and keeps the bounds in the order std::clamp
    // needs in Seek.
    end_ = std::max(start, end);
    source_.SetPosition(start_);
}

std::int64_t TdxSkinPartStream::Read(void* buffer, std::int64_t count) {
    const std::int64_t left = end_ - source_.Position();
    // With a window of 100 to 150 and the source at 140, a request for 20 bytes reads 10; a source
    // beyond the end reads none.
    if (count > left) count = std::max<std::int64_t>(left, 0);
    return count > 0 ? source_.Read(buffer, count) : 0;
}

std::int64_t TdxSkinPartStream::Write(const void* buffer, std::int64_t count) {
    const std::int64_t written = source_.Write(buffer, count);
    end_ = source_.Position();
    return written;
}

std::int64_t TdxSkinPartStream::Seek(std::int64_t offset, TSeekOrigin origin) {
    std::int64_t target;
    switch (origin) {
        case TSeekOrigin::soBeginning: target = start_ + offset; break;
        case TSeekOrigin::soEnd: target = end_ + offset; break;
        default: target = source_.Position() + offset; break;
    }
    // Targets outside the window stop at its edge, and the result is relative to its start: in a
    // window of 100 to 150, offset 80 from the beginning lands on 150 and returns 50.
    target = std::clamp(target, start_, end_);
    return source_.Seek(target, TSeekOrigin::soBeginning) - start_;
}

}  // namespace skins
