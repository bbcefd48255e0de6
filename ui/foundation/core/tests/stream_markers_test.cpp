// The stream wrapper's format markers and the stream helpers.
#include <gtest/gtest.h>

#include "ui/foundation/core/dx_stream.h"

namespace foundation {
namespace {

// Checks how a six-byte marker at a stream's position tells Unicode content from narrow content,
// and how the helpers read, write and compare bytes. A known marker is consumed; other bytes, a
// short or empty stream included, are given back and count as not Unicode. Writing leaves the
// position at the end, so the tests move it back before they read.
struct MarkerCase {
    std::string bytes;
    bool unicode;
    std::int64_t positionAfter;
};

TEST(StreamFormatMarker, ReadsOnlyTheTwoMarkersAndGivesOtherBytesBack) {
    const MarkerCase cases[] = {
        {"DXAF", false, 0},
        {"DXAFMTdata", false, 6},
        {"DXUFMT", true, 6},
        {"DXUFMTxy", true, 6},
        {"DXXFMTdata", false, 0},
        {"", false, 0},
    };
    for (const MarkerCase& c : cases) {
        platform::TMemoryStream stream;
        stream.WriteBuffer(c.bytes.data(), static_cast<std::int64_t>(c.bytes.size()));
        stream.SetPosition(0);
        EXPECT_EQ(ReadStreamFormatMarker(stream), c.unicode) << c.bytes;
        EXPECT_EQ(stream.Position(), c.positionAfter) << c.bytes;
    }
}

TEST(StreamFormatMarker, MarkerIsReadFromTheCurrentPosition) {
    platform::TMemoryStream stream;
    stream.WriteBuffer("abDXUFMT", 8);
    stream.SetPosition(2);
    EXPECT_TRUE(ReadStreamFormatMarker(stream));
    EXPECT_EQ(stream.Position(), 8);
}

TEST(DxStream, TakesItsContentKindFromTheMarkerAndForwardsToTheWrappedStream) {
    platform::TMemoryStream inner;
    WriteAnsiFormatMarker(inner);
    inner.WriteBuffer("xyz", 3);
    inner.SetPosition(0);
    // The constructor reads the marker, so the wrapper stands at 6; its size of 9 still includes
    // those six bytes.
    TdxStream stream(&inner);
    EXPECT_FALSE(stream.UnicodeContent());
    EXPECT_EQ(stream.Position(), 6);
    EXPECT_EQ(stream.Size(), 9);
    char text[3];
    stream.ReadBuffer(text, 3);
    EXPECT_EQ(std::string(text, 3), "xyz");

    platform::TMemoryStream unicode;
    unicode.WriteBuffer("DXUFMT", 6);
    unicode.SetPosition(0);
    EXPECT_TRUE(TdxStream(&unicode).UnicodeContent());
}

TEST(MemoryStreamToString, HoldsExactlyTheBytesFromThePositionToTheEnd) {
    platform::TMemoryStream stream;
    stream.WriteBuffer("0123456789", 10);
    stream.SetPosition(4);
    EXPECT_EQ(MemoryStreamToString(stream), "456789");
    // Reading moves the position to the end, which is why a second call gives an empty string.
    EXPECT_EQ(stream.Position(), 10);
    EXPECT_EQ(MemoryStreamToString(stream), "");
}

TEST(StreamHelpers, WriteInt32LowByteFirstAndCompareContent) {
    platform::TMemoryStream a;
    // -2 is 0xFFFFFFFE, stored from its low byte; the string follows without length or terminator.
    StreamWriteInt32(a, -2);
    WriteStringToStream(a, "ok");
    const std::vector<unsigned char> expected = {0xFE, 0xFF, 0xFF, 0xFF, 'o', 'k'};
    EXPECT_EQ(a.Bytes(), expected);

    platform::TMemoryStream b;
    b.WriteBuffer(expected.data(), 6);
    EXPECT_TRUE(SameStreamContent(a, b));
    b.WriteBuffer("!", 1);
    EXPECT_FALSE(SameStreamContent(a, b));
    platform::TMemoryStream c;
    // Same length but a different last byte, so equal sizes alone must not pass.
    c.WriteBuffer("\xFE\xFF\xFF\xFFoK", 6);
    EXPECT_FALSE(SameStreamContent(a, c));
}

}  // namespace
}  // namespace foundation
