// The compressed stored form of bitmaps: the records the encoder writes,
// what the decoder accepts, and damaged tables refused as read errors.
#include <gtest/gtest.h>

#include <cstring>
#include <numeric>

#include "platform/rtl/exceptions.h"
#include "platform/rtl/streams.h"
#include "ui/foundation/graphics/bitmap32.h"
#include "ui/foundation/graphics/xdbm.h"

namespace foundation {
namespace {

using platform::TMemoryStream;

// Cuts off the header and keeps the records. The stored form must be at least XDBMHeaderSize bytes
// long.
TBytes Payload(const TBytes& stored) { return TBytes(stored.begin() + XDBMHeaderSize, stored.end()); }

// Builds a stored form by hand: payload length and version, low byte first, with the signature
// between them. Length and version are passed separately from the payload so that tests can make
// them disagree with it.
TBytes StoredForm(std::uint32_t payloadLength, std::uint16_t version, const TBytes& payload) {
    TBytes out{static_cast<std::uint8_t>(payloadLength), static_cast<std::uint8_t>(payloadLength >> 8),
               static_cast<std::uint8_t>(payloadLength >> 16), static_cast<std::uint8_t>(payloadLength >> 24),
               'X', 'D', 'B', 'M', static_cast<std::uint8_t>(version), static_cast<std::uint8_t>(version >> 8)};
    out.insert(out.end(), payload.begin(), payload.end());
    return out;
}

// A decoded form: a 32-bit length and the bytes.
TBytes PlainForm(const TBytes& body) {
    // The length goes low byte first and does not count itself: four bytes of 5 become 4, 0, 0, 0,
    // 5, 5, 5, 5.
    const auto n = static_cast<std::uint32_t>(body.size());
    TBytes out{static_cast<std::uint8_t>(n), static_cast<std::uint8_t>(n >> 8), static_cast<std::uint8_t>(n >> 16),
               static_cast<std::uint8_t>(n >> 24)};
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

TEST(XDBM, HundredBytesOf24BitsKeepOneRawByteAndRunTheEqualBlocks) {
    // In blocks of 3, 100 bytes are 33 blocks and one byte over. The odd byte is taken from the
    // front.
    TBytes data{0x55, 1, 2, 3};
    for (int i = 0; i < 32; ++i) data.insert(data.end(), {9, 8, 7});
    ASSERT_EQ(data.size(), 100u);
    const TBytes stored = EncodeXDBM(data.data(), data.size(), 3);
    EXPECT_EQ(std::memcmp(stored.data() + 4, "XDBM", 4), 0);
    EXPECT_EQ(stored[8], 2);
    EXPECT_EQ(stored[9], 0);
    // Block size 3, one raw byte and its value; then 0x81 for one literal block, 1 2 3; then a run
    // of 32 blocks of 9 8 7.
    EXPECT_EQ(Payload(stored), (TBytes{3, 1, 0x55, 0x81, 1, 2, 3, 32, 9, 8, 7}));
    EXPECT_EQ(stored[0], Payload(stored).size());
}

TEST(XDBM, TwoHundredDifferingBlocksSplitInto125And75) {
    TBytes data(200);
    // The values 0 to 199 are all different, so no run can form and the data stays literal.
    std::iota(data.begin(), data.end(), 0);
    const TBytes payload = Payload(EncodeXDBM(data.data(), data.size(), 1));
    ASSERT_EQ(payload.size(), 2u + 1 + 125 + 1 + 75);
    EXPECT_EQ(payload[0], 1);
    EXPECT_EQ(payload[1], 0);
    EXPECT_EQ(payload[2], 0x80 | 125);
    // The second record follows 2 head bytes, 1 record byte and 125 data bytes, at index 128. Its
    // data goes on with the value 125, so nothing is skipped or repeated at the split.
    EXPECT_EQ(payload[3 + 125], 0x80 | 75);
    EXPECT_EQ(payload[4 + 125], 125);
}

TEST(XDBM, ALiteralStretchEndsBeforeTwoEqualBlocks) {
    const TBytes data{1, 2, 3, 3, 3, 4};
    // The literal takes 1 and 2 and stops there, so the run holds all three 3s. The closing 4
    // needs a literal of its own.
    EXPECT_EQ(Payload(EncodeXDBM(data.data(), data.size(), 1)), (TBytes{1, 0, 0x82, 1, 2, 3, 3, 0x81, 4}));
}

TEST(XDBM, LiteralAndRunRecordsDecode) {
    // 0x83 copies three blocks, 0x03 repeats one block three times.
    const TBytes body{1, 2, 3, 4, 5, 6, 7, 8, 9, 7, 7, 7, 7, 7, 7, 7, 7, 7};
    const TBytes head = PlainForm(body);
    // With its length the form is 22 bytes: one raw byte and seven blocks of 3. The rest of the
    // length is one literal block, followed by three more literals and a run of three.
    TBytes payload{3, 1, head[0], 0x81, head[1], head[2], head[3], 0x83};
    payload.insert(payload.end(), body.begin(), body.begin() + 9);
    payload.insert(payload.end(), {0x03, 7, 7, 7});
    TBytes decoded;
    ASSERT_EQ(DecodeXDBM(StoredForm(static_cast<std::uint32_t>(payload.size()), 2, payload).data(),
                         XDBMHeaderSize + payload.size(), decoded),
              TXDBMDecodeResult::Decoded);
    EXPECT_EQ(decoded, head);
}

TEST(XDBM, VersionOneHasNoBlockSizeAndBytesForBlocks) {
    const TBytes plain = PlainForm({5, 5, 5, 5});
    // The records start at once, without block size and raw count: 0x84 copies the four length
    // bytes and 0x04 repeats the 5 four times.
    const TBytes payload{0x84, plain[0], plain[1], plain[2], plain[3], 0x04, 5};
    TBytes decoded;
    const TBytes stored = StoredForm(static_cast<std::uint32_t>(payload.size()), 1, payload);
    ASSERT_EQ(DecodeXDBM(stored.data(), stored.size(), decoded), TXDBMDecodeResult::Decoded);
    EXPECT_EQ(decoded, plain);
}

TEST(XDBM, DecodingStopsAtTheLengthTheDataDeclares) {
    // A run far longer than the declared 2 bytes of data.
    const TBytes payload{0x84, 2, 0, 0, 0, 0x7F, 0xAB};
    const TBytes stored = StoredForm(static_cast<std::uint32_t>(payload.size()), 1, payload);
    TBytes decoded;
    ASSERT_EQ(DecodeXDBM(stored.data(), stored.size(), decoded), TXDBMDecodeResult::Decoded);
    EXPECT_EQ(decoded, (TBytes{2, 0, 0, 0, 0xAB, 0xAB}));
}

TEST(XDBM, DataWithoutTheSignatureIsThePlainForm) {
    const TBytes plain = PlainForm(TBytes(20, 1));
    TBytes decoded;
    EXPECT_EQ(DecodeXDBM(plain.data(), plain.size(), decoded), TXDBMDecodeResult::NotCompressed);
    // Three bytes are too few to hold a signature. They are reported as not compressed, and not as
    // damaged.
    EXPECT_EQ(DecodeXDBM(plain.data(), 3, decoded), TXDBMDecodeResult::NotCompressed);
}

struct DamagedCase {
    const char* name;
    TBytes stored;
};

class XDBMDamaged : public ::testing::TestWithParam<DamagedCase> {};

TEST_P(XDBMDamaged, IsRefused) {
    const TBytes& stored = GetParam().stored;
    TBytes decoded;
    EXPECT_EQ(DecodeXDBM(stored.data(), stored.size(), decoded), TXDBMDecodeResult::Damaged);

    TMemoryStream stream;
    stream.WriteBuffer(stored.data(), static_cast<std::int64_t>(stored.size()));
    // Writing leaves the position at the end, so it is set back before reading.
    stream.SetPosition(0);
    TcxBitmap32 bitmap(2, 2);
    EXPECT_THROW(bitmap.ReadData(stream), platform::EReadError);
    // A refused read leaves the bitmap at the width it had before.
    EXPECT_EQ(bitmap.Width(), 2);
}

// The 7-byte payload in the first and the version cases is the same, so only the header field
// named is at fault. In the cut cases the declared length matches the payload, so the damage has
// to be found inside the records. The names become parts of test names and may hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Tables, XDBMDamaged,
    ::testing::Values(DamagedCase{"PayloadLongerThanTheData", StoredForm(1000, 2, {1, 0, 0x84, 0, 0, 0, 0})},
                      DamagedCase{"BlockSizeZero", StoredForm(7, 2, {0, 0, 0x84, 0, 0, 0, 0})},
                      DamagedCase{"EmptyPayload", StoredForm(0, 2, {})},
                      DamagedCase{"Version3", StoredForm(7, 3, {1, 0, 0x84, 0, 0, 0, 0})},
                      DamagedCase{"Version0", StoredForm(7, 0, {1, 0, 0x84, 0, 0, 0, 0})},
                      // declares 8 bytes of data; the literal is cut after 2
                      DamagedCase{"CutLiteral", StoredForm(10, 2, {1, 0, 0x84, 8, 0, 0, 0, 0x88, 1, 2})},
                      // the run's block is missing
                      DamagedCase{"CutRun", StoredForm(11, 2, {4, 0, 0x81, 8, 0, 0, 0, 0x02, 1, 2, 3})},
                      // three raw bytes promised, one there
                      DamagedCase{"CutRawBytes", StoredForm(3, 2, {4, 3, 9})}),
    [](const auto& info) { return std::string(info.param.name); });

class StoredBitmap : public ::testing::TestWithParam<bool> {};

TEST_P(StoredBitmap, SurvivesWritingAndReading) {
    TcxBitmap32 source(7, 5);
    TRGBColors pixels(35);
    // Twenty equal pixels followed by fifteen different ones, so the compressed form has both a
    // run and literals to carry. The first value also has an alpha that is not full.
    for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = i < 20 ? 0x80112233u : 0xFF000000u + static_cast<std::uint32_t>(i);
    source.SetPixels(pixels);
    source.SetCompressData(GetParam());

    TMemoryStream stream;
    source.WriteData(stream);
    const auto* bytes = static_cast<const std::uint8_t*>(stream.Memory());
    // The signature stands after the 4 length bytes exactly when compression was asked for.
    EXPECT_EQ(std::memcmp(bytes + 4, "XDBM", 4) == 0, GetParam());
    stream.SetPosition(0);

    // The copy is never told whether the data is compressed: reading finds that out and also sets
    // the size.
    TcxBitmap32 copy;
    copy.ReadData(stream);
    EXPECT_EQ(copy.Width(), 7);
    EXPECT_EQ(copy.Height(), 5);
    TRGBColors back;
    copy.GetPixels(back);
    EXPECT_EQ(back, pixels);
}

INSTANTIATE_TEST_SUITE_P(Forms, StoredBitmap, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Compressed" : "Plain"; });

TEST(StoredBitmapForm, CompressionShrinksAnEvenPicture) {
    TcxBitmap bitmap(64, 64);
    TMemoryStream plain, packed;
    bitmap.WriteData(plain);
    // The same bitmap is written twice with only this flag changed between, so the sizes differ by
    // the compression alone.
    bitmap.SetCompressData(true);
    bitmap.WriteData(packed);
    // The compressed form must be less than a twentieth of the plain one.
    EXPECT_LT(packed.Size() * 20, plain.Size());
}

TEST(StoredBitmapForm, AnEmptyBitmapStoresALengthOfZero) {
    TcxBitmap empty;
    TMemoryStream stream;
    empty.WriteData(stream);
    // Only the 4-byte length is written, with no header or pixels behind it.
    EXPECT_EQ(stream.Size(), 4);
    stream.SetPosition(0);
    // Starts with a size of its own, so that Empty() can only become true through the read.
    TcxBitmap copy(3, 3);
    copy.ReadData(stream);
    EXPECT_TRUE(copy.Empty());
}

}  // namespace
}  // namespace foundation
