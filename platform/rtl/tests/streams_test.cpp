// Streams: exact reads and writes with their errors, memory and file
// streams, embedded resources.
#include "platform/rtl/streams.h"

#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>
#include <vector>

#include "platform/rtl/exceptions.h"

// Writes bytes through the stream classes, moves the position back and expects the reads to return
// the same bytes or to raise the matching error. The memory stream tests get their room in
// different ways, by writing, by reserving or by setting a size, and expect the content to be the
// same each way. The file test works in a temporary directory named after the process id and
// removes it at the end. The resource test calls RegisterRtlTestResources before it opens its
// sample by name and type.
void RegisterRtlTestResources();

namespace platform {
namespace {

namespace fs = std::filesystem;

TEST(Streams, ReadingPastTheEndRaisesTheReadError) {
    TMemoryStream stream;
    stream.WriteValue<std::uint32_t>(0x01020304);
    stream.SetPosition(0);
    unsigned char bytes[8];
    try {
        stream.ReadBuffer(bytes, 8);
        FAIL();
    } catch (const EReadError& e) {
        EXPECT_STREQ(e.what(), "Stream read error");
    }
    // Nothing is assumed about where the failed read left the position, so the test rewinds before
    // it reads again.
    stream.SetPosition(0);
    EXPECT_EQ(stream.ReadValue<std::uint32_t>(), 0x01020304u);
    // Read, unlike ReadBuffer, takes what is there: 0 bytes at the end, and 2 when it starts at
    // position 2 of 4.
    EXPECT_EQ(stream.Read(bytes, 8), 0);
    stream.SetPosition(2);
    EXPECT_EQ(stream.Read(bytes, 8), 2);
    // One back from the end is the last byte. The integer lies in memory low byte first, so that
    // byte is 0x01.
    stream.Seek(-1, TSeekOrigin::soEnd);
    EXPECT_EQ(stream.ReadValue<std::uint8_t>(), 0x01);
}

TEST(Streams, MemoryStreamGrowsAndTruncates) {
    TMemoryStream stream;
    stream.SetPosition(4);
    stream.WriteBuffer("ab", 2);  // writing past the end fills the gap with zeros
    EXPECT_EQ(stream.Size(), 6);
    EXPECT_EQ(stream.Bytes()[0], 0);
    stream.SetSize(3);
    // The write left the position at 6; cutting the size to 3 pulls it back to the new end.
    EXPECT_EQ(stream.Position(), 3);
    TMemoryStream copy;
    // A count of 0 means the whole source from its start: the source stands at its end here, and
    // still 3 bytes arrive.
    EXPECT_EQ(copy.CopyFrom(stream, 0), 3);
    EXPECT_EQ(copy.Size(), 3);
    stream.SetPosition(1);
    // Only 2 bytes follow position 1, and a count other than 0 must be met in full.
    EXPECT_THROW(copy.CopyFrom(stream, 5), EReadError);
}

// Writes of every kind against the end of the stream, with and without
// room reserved ahead: the same bytes, and a gap before a write past the
// end reads as zeros.
TEST(Streams, MemoryStreamWritesTheSameBytesWithOrWithoutRoom) {
    // The finished content is 12 bytes long, so 0 leaves all growth to the writes, 12 fits exactly
    // and 100 leaves room over.
    const struct {
        const char* name;
        std::int64_t reserve;
    } cases[] = {{"grown", 0}, {"reserved exactly", 12}, {"reserved more", 100}};
    const std::vector<unsigned char> expected = {'a', 'b', 'X', 'Y', 'Z', 'c', 0, 0, 'd', 'e', 'f', 'g'};
    for (const auto& test : cases) {
        TMemoryStream stream;
        stream.WriteBuffer("abc", 3);
        stream.Reserve(test.reserve);
        EXPECT_EQ(stream.Size(), 3) << test.name;
        // The bytes go "abc", then "abXYZ", then "abXYZc". Position 8 leaves bytes 6 and 7 as the
        // gap, "de" takes 8 and 9, and "fg" takes 10 and 11.
        stream.SetPosition(2);
        stream.WriteBuffer("XYZ", 3);  // across the end
        stream.WriteBuffer("c", 1);
        stream.SetPosition(8);
        stream.WriteBuffer("de", 2);  // past the end
        stream.WriteBuffer("fg", 2);
        EXPECT_EQ(stream.Bytes(), expected) << test.name;
        EXPECT_EQ(stream.Size(), 12) << test.name;
        EXPECT_EQ(std::memcmp(static_cast<const TCustomMemoryStream&>(stream).Memory(), expected.data(), 12), 0)
            << test.name;
        stream.SetSize(14);
        EXPECT_EQ(stream.Bytes()[12], 0) << test.name;
        EXPECT_EQ(stream.Bytes()[13], 0) << test.name;
    }
}

// Past 32 MB a stream's memory is asked for in huge pages: growing there,
// by a reserve, by doubling or by a size, keeps every byte. Each megabyte
// has a byte of its own, so that a byte moved shows at its edge.
TEST(Streams, AMemoryStreamPastThirtyTwoMegabytesKeepsItsBytes) {
    constexpr std::int64_t Megabyte = 1 << 20;
    const auto megabyte = [](std::int64_t index) {
        // 13 is odd, so the 36 megabytes written all get different values. None of them is zero,
        // since index 59 would be the first to give 0, so written bytes also differ from the zeros
        // added later.
        return std::vector<unsigned char>(Megabyte, static_cast<unsigned char>(index * 13 + 1));
    };
    TMemoryStream stream;
    for (std::int64_t index = 0; index < 36; ++index) {
        // The first megabyte is already written, so the reserve has bytes to keep. The 34th write
        // then goes beyond the 33 reserved and makes the stream grow by itself.
        if (index == 1) stream.Reserve(33 * Megabyte);
        stream.WriteBuffer(megabyte(index).data(), Megabyte);
    }
    stream.SetSize(70 * Megabyte);
    const auto* bytes = static_cast<const unsigned char*>(static_cast<const TCustomMemoryStream&>(stream).Memory());
    const std::vector<unsigned char> zeros(Megabyte);
    int wrong = 0;
    for (std::int64_t index = 0; index < 70; ++index)
        wrong += std::memcmp(bytes + index * Megabyte, index < 36 ? megabyte(index).data() : zeros.data(), Megabyte) != 0;
    EXPECT_EQ(wrong, 0);
}

TEST(Streams, FileStreamErrorsAndRoundTrip) {
    const fs::path dir = fs::temp_directory_path() / ("rtl_streams_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string path = (dir / "data.bin").string();
    {
        TFileStream out(path, fmCreate);
        out.WriteValue<double>(1.5);
        out.WriteBuffer("xyz", 3);
    }
    {
        TFileStream in(path, fmOpenRead | fmShareDenyWrite);
        EXPECT_EQ(in.Size(), 11);
        EXPECT_EQ(in.ReadValue<double>(), 1.5);
        char buffer[4];
        EXPECT_THROW(in.ReadBuffer(buffer, 4), EReadError);
        EXPECT_THROW(in.WriteBuffer("a", 1), EWriteError);  // opened for reading only
    }
    EXPECT_THROW(TFileStream((dir / "missing.bin").string(), fmOpenRead), EFOpenError);
    // fmCreate makes the file but not the missing directory above it, and it fails with its own
    // error type.
    EXPECT_THROW(TFileStream((dir / "no" / "such.bin").string(), fmCreate), EFCreateError);
    EXPECT_THROW(TFileStream(dir.string(), fmOpenRead), EFOpenError);
    {
        TFileStream locked(path, fmOpenReadWrite | fmShareExclusive);
        EXPECT_THROW(TFileStream(path, fmOpenRead | fmShareExclusive), EFOpenError);
    }
    TMemoryStream memory;
    memory.LoadFromFile(path);
    EXPECT_EQ(memory.Size(), 11);
    memory.SaveToFile((dir / "copy.bin").string());
    EXPECT_EQ(fs::file_size(dir / "copy.bin"), 11u);
    try {
        TFileStream((dir / "missing.bin").string(), fmOpenRead);
    } catch (const EFOpenError& e) {
        EXPECT_EQ(std::string(e.what()).rfind("Cannot open file \"" + (dir / "missing.bin").string() + "\". ", 0), 0u);
    }
    fs::remove_all(dir);
}

TEST(Streams, EmbeddedResources) {
    RegisterRtlTestResources();
    TResourceStream stream("sample", "rcdata");
    // An ASSERT, because the buffer below has room for exactly ten bytes.
    ASSERT_EQ(stream.Size(), 10);
    char bytes[10];
    stream.ReadBuffer(bytes, 10);
    // The literal is split after \xff because the "da" of "data" would otherwise be read as more
    // hex digits. The length is given because a zero byte lies inside.
    EXPECT_EQ(std::string(bytes, 10), std::string("RES\0\1\xff" "data", 10));
    EXPECT_THROW(stream.WriteBuffer("x", 1), EStreamError);
    try {
        TResourceStream missing("CX_ARROWBITMAP", "BITMAP");
        FAIL();
    } catch (const EResNotFound& e) {
        EXPECT_STREQ(e.what(), "Resource CX_ARROWBITMAP not found");
    }
}

TEST(Streams, StringStream) {
    TStringStream stream("hello");
    EXPECT_EQ(stream.ReadString(3), "hel");
    stream.WriteString("P!");
    EXPECT_EQ(stream.DataString(), "helP!");
    EXPECT_EQ(stream.ReadString(10), "");
}

}  // namespace
}  // namespace platform
