// The buffered record streams: what a writer gathers reaches the stream in
// order, and a reader serves reads, seeks and the end of the stream as the
// stream below would, leaving it where reading stopped whatever it did
// last; the next bytes can be looked at across the end of a block. A
// reader reads a memory stream in place and any other stream in blocks:
// both kinds are read alike.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "platform/rtl/exceptions.h"
#include "ui/data/values/buffered_stream.h"

namespace data {
namespace {

std::vector<unsigned char> NumberedBytes(std::size_t count) {
    std::vector<unsigned char> bytes(count);
    std::iota(bytes.begin(), bytes.end(), static_cast<unsigned char>(1));
    return bytes;
}

// The bytes in a stream of each kind the reader knows.
std::vector<std::unique_ptr<platform::TStream>> Sources(const std::vector<unsigned char>& bytes) {
    std::vector<std::unique_ptr<platform::TStream>> sources;
    auto memory = std::make_unique<platform::TMemoryStream>();
    memory->WriteBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
    sources.push_back(std::move(memory));
    sources.push_back(std::make_unique<platform::TStringStream>(std::string(bytes.begin(), bytes.end())));
    return sources;
}

bool InMemory(platform::TStream& stream) {
    return stream.InheritsFrom(platform::TCustomMemoryStream::StaticClass());
}

TEST(BufferedWriteStream, SmallAndLargeWritesArriveInOrder) {
    const std::vector<unsigned char> data = NumberedBytes(100);
    // A block of its own, and the caller's.
    unsigned char block[16];
    for (const bool own : {true, false}) {
        platform::TMemoryStream target;
        TcxBufferedWriteStream writer = own ? TcxBufferedWriteStream(target, 16)
                                            : TcxBufferedWriteStream(target, block, sizeof block);
        // 1, 4, 8, 6 bytes, one larger than the block, then a tail.
        const std::size_t sizes[] = {1, 4, 8, 6, 40, 3, 38};
        std::size_t at = 0;
        for (std::size_t size : sizes) {
            writer.WriteBuffer(data.data() + at, static_cast<std::int64_t>(size));
            at += size;
            EXPECT_EQ(writer.Position(), static_cast<std::int64_t>(at)) << own;
        }
        writer.Flush();
        EXPECT_EQ(target.Bytes(), data) << own;
    }
}

TEST(BufferedReadStream, ReadsSeeksAndTheEndAsTheStreamBelow) {
    for (const auto& stream : Sources(NumberedBytes(100))) {
        SCOPED_TRACE(stream->ClassName());
        platform::TStream& source = *stream;
        source.SetPosition(2);
        {
            TcxBufferedReadStream reader(source, 16);
            EXPECT_EQ(reader.Size(), 100);
            unsigned char out[64] = {};
            EXPECT_EQ(reader.Read(out, 6), 6);
            EXPECT_EQ(out[0], 3);
            // A marker that did not match is given back.
            reader.Seek(-6, platform::TSeekOrigin::soCurrent);
            EXPECT_EQ(reader.Position(), 2);
            EXPECT_EQ(reader.Read(out, 20), 20);
            EXPECT_EQ(out[19], 22);
            EXPECT_EQ(reader.Read(out, 40), 40);
            EXPECT_EQ(out[0], 23);
            EXPECT_EQ(out[39], 62);
            reader.Seek(95, platform::TSeekOrigin::soBeginning);
            EXPECT_EQ(reader.Read(out, 10), 5);
            EXPECT_EQ(out[4], 100);
            EXPECT_EQ(reader.Read(out, 1), 0);
            reader.Seek(10, platform::TSeekOrigin::soBeginning);
            EXPECT_EQ(reader.Read(out, 1), 1);
            EXPECT_EQ(out[0], 11);
        }
        // Released where reading stopped.
        EXPECT_EQ(source.Position(), 11);
    }
}

// Whatever the reader did last (nothing, a release, reads after one, a seek
// back to where its block starts, a read past the end), the stream below is
// left where reading stopped once the reader goes.
TEST(BufferedReadStream, AReaderGoneLeavesTheStreamWhereReadingStopped) {
    const struct {
        const char* name;
        void (*use)(TcxBufferedReadStream&);
        std::int64_t left;
    } cases[] = {
        {"nothing read", [](TcxBufferedReadStream&) {}, 2},
        {"released",
         [](TcxBufferedReadStream& r) {
             r.Skip(5);
             r.Release();
         },
         7},
        {"read after a release",
         [](TcxBufferedReadStream& r) {
             r.Skip(5);
             r.Release();
             r.TakeValue<std::uint16_t>();
         },
         9},
        {"sought back to the start",
         [](TcxBufferedReadStream& r) {
             r.TakeValue<std::uint32_t>();
             r.Seek(2, platform::TSeekOrigin::soBeginning);
         },
         2},
        {"released, then sought back before the block",
         [](TcxBufferedReadStream& r) {
             r.Skip(5);
             r.Release();
             r.Seek(3, platform::TSeekOrigin::soBeginning);
         },
         3},
        {"read past the end",
         [](TcxBufferedReadStream& r) {
             unsigned char out[200];
             r.Read(out, sizeof out);
         },
         100},
    };
    for (const auto& stream : Sources(NumberedBytes(100))) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(stream->ClassName()) + ", " + c.name);
            stream->SetPosition(2);
            {
                TcxBufferedReadStream reader(*stream, 16);
                reader.Ensure(8);
                c.use(reader);
            }
            EXPECT_EQ(stream->Position(), c.left);
        }
    }
}

TEST(BufferedReadStream, EnsureMakesTheNextBytesReadableWhereverTheBlockEnds) {
    const std::vector<unsigned char> data = NumberedBytes(100);
    for (const auto& stream : Sources(data)) {
        SCOPED_TRACE(stream->ClassName());
        platform::TStream& source = *stream;
        for (std::size_t start = 0; start <= 100; ++start) {
            source.SetPosition(0);
            TcxBufferedReadStream reader(source, 16);
            std::vector<unsigned char> skipped(start + 1);
            reader.Take(skipped.data(), start);
            const bool whole = start + 6 <= 100;
            ASSERT_EQ(reader.Ensure(6), whole) << start;
            // Past a block only what a memory stream holds.
            EXPECT_EQ(reader.Ensure(17), InMemory(source) && start + 17 <= 100) << start;
            EXPECT_EQ(reader.BytesLeft(), static_cast<std::int64_t>(100 - start)) << start;
            if (!whole) {
                unsigned char rest[6];
                EXPECT_THROW(reader.Take(rest, 6), platform::EReadError) << start;
                continue;
            }
            EXPECT_TRUE(std::equal(data.begin() + static_cast<std::ptrdiff_t>(start),
                                   data.begin() + static_cast<std::ptrdiff_t>(start + 6), reader.Peek()))
                << start;
            reader.Skip(6);
            if (start + 6 < 100) {
                EXPECT_EQ(reader.TakeValue<std::uint8_t>(), data[start + 6]) << start;
            }
        }
    }
}

}  // namespace
}  // namespace data
