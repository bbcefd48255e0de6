// Streams: exact reads and writes with their errors, memory and file
// streams, embedded resources.
#include "platform/rtl/streams.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/rtl/exceptions.h"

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
    stream.SetPosition(0);
    EXPECT_EQ(stream.ReadValue<std::uint32_t>(), 0x01020304u);
    EXPECT_EQ(stream.Read(bytes, 8), 0);
    stream.SetPosition(2);
    EXPECT_EQ(stream.Read(bytes, 8), 2);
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
    EXPECT_EQ(stream.Position(), 3);
    TMemoryStream copy;
    EXPECT_EQ(copy.CopyFrom(stream, 0), 3);
    EXPECT_EQ(copy.Size(), 3);
    stream.SetPosition(1);
    EXPECT_THROW(copy.CopyFrom(stream, 5), EReadError);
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
    ASSERT_EQ(stream.Size(), 10);
    char bytes[10];
    stream.ReadBuffer(bytes, 10);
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
