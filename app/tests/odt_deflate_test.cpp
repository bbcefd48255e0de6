// Deflating a part ahead of the archive, in pieces on several threads: the
// stream inflates to the very bytes at every length around a piece's edge,
// is the same on any number of threads, its check sum is the whole input's,
// and a package whose content spans many pieces reads back through libzip,
// which checks both.
#include <gtest/gtest.h>

#include <zip.h>
#include <zlib.h>

#include <cstdint>
#include <string>

#include "app/odt/deflate.h"
#include "app/odt/document.h"
#include "app/odt/writer.h"
#include "app/tests/odt_reader.h"

namespace app_test {
namespace {

std::string Inflate(const std::string& deflated, std::size_t size) {
    z_stream stream{};
    EXPECT_EQ(inflateInit2(&stream, -MAX_WBITS), Z_OK);
    std::string out(size + 1, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(deflated.data()));
    stream.avail_in = static_cast<uInt>(deflated.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    const int result = inflate(&stream, Z_FINISH);
    EXPECT_EQ(result, Z_STREAM_END);
    EXPECT_EQ(stream.avail_in, 0u) << "bytes after the stream's end";
    out.resize(stream.total_out);
    inflateEnd(&stream);
    return out;
}

// Fare-matrix markup with Russian texts, and noise that does not compress.
std::string Markup(std::size_t size) {
    std::string text;
    for (int i = 0; text.size() < size; ++i)
        text += "<table:table-cell><text:p>от " + std::to_string(i % 63) + " до " + std::to_string(i % 61) + ": " +
                std::to_string(i * 7 % 1000) + ",50р</text:p></table:table-cell>";
    text.resize(size);
    return text;
}

std::string Noise(std::size_t size) {
    std::string text(size, '\0');
    std::uint32_t x = 2463534242u;
    for (char& c : text) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        c = static_cast<char>(x);
    }
    return text;
}

TEST(OdtDeflateTest, TheStreamInflatesToTheInputAtEveryPieceEdge) {
    // Up to eight pieces of 128 KiB; a larger input is cut into eight.
    const std::size_t piece = 128 * 1024;
    const std::size_t sizes[] = {0,         1,         1000,          piece - 1,          piece,
                                 piece + 1, 2 * piece, 5 * piece + 77, 8 * piece,         8 * piece + 1,
                                 9 * piece, 37 * piece + 5};
    for (auto make : {Markup, Noise})
        for (std::size_t size : sizes) {
            SCOPED_TRACE(size);
            const std::string input = make(size);
            const odt::TDeflated deflated = odt::Deflate(input);
            EXPECT_EQ(deflated.Size, size);
            EXPECT_EQ(deflated.Crc, crc32(0, reinterpret_cast<const Bytef*>(input.data()), static_cast<uInt>(size)));
            EXPECT_TRUE(Inflate(deflated.Bytes, size) == input);
        }
}

// However many threads share the pieces out, the stream is the same, and so
// is the package a report makes on another machine.
TEST(OdtDeflateTest, TheStreamDoesNotDependOnTheThreads) {
    for (std::size_t size : {std::size_t{300'000}, std::size_t{3'000'001}}) {
        SCOPED_TRACE(size);
        const std::string input = Markup(size);
        const odt::TDeflated alone = odt::Deflate(input, 1);
        EXPECT_TRUE(Inflate(alone.Bytes, size) == input);
        for (unsigned threads : {2u, 3u, 4u, 16u}) {
            const odt::TDeflated shared = odt::Deflate(input, threads);
            EXPECT_TRUE(shared.Bytes == alone.Bytes) << threads << " threads";
            EXPECT_EQ(shared.Crc, alone.Crc);
        }
        EXPECT_TRUE(odt::Deflate(input).Bytes == alone.Bytes);
    }
}

// Priming each piece with the text before it keeps the compression of a
// single pass: the markup deflates about as small as zlib's own.
TEST(OdtDeflateTest, PiecesCompressAboutAsWellAsOnePass) {
    const std::string input = Markup(3'000'000);
    uLongf single = compressBound(static_cast<uLong>(input.size()));
    std::string whole(single, '\0');
    ASSERT_EQ(compress2(reinterpret_cast<Bytef*>(whole.data()), &single, reinterpret_cast<const Bytef*>(input.data()),
                        static_cast<uLong>(input.size()), Z_BEST_COMPRESSION),
              Z_OK);
    EXPECT_LT(static_cast<double>(odt::Deflate(input).Bytes.size()), 1.02 * static_cast<double>(single) + 512);
}

TEST(OdtDeflateTest, AContentOfManyPiecesReadsBackFromThePackage) {
    odt::TDocument doc;
    doc.Title = "Междугородный маршрут";
    odt::TTable& table = doc.AddTable(400, 40);
    for (int r = 1; r <= 400; ++r)
        for (int c = 1; c <= 40; ++c) table.Cell(r, c).Text = std::to_string(r * c % 997) + ",00р";
    const std::string content = odt::ContentXml(doc);
    ASSERT_GT(content.size(), 10u * 128 * 1024);
    const std::string package = odt::Package(doc);
    const std::vector<TPackagePart> parts = ReadPackage(package);
    ASSERT_EQ(parts.size(), 5u);
    const TPackagePart* read = FindPart(parts, "content.xml");
    ASSERT_NE(read, nullptr);
    EXPECT_FALSE(read->Stored);
    EXPECT_TRUE(read->Bytes == content);

    // The check sum the archive records is the content's.
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(package.data(), package.size(), 0, &error);
    ASSERT_NE(source, nullptr);
    zip_t* archive = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
    ASSERT_NE(archive, nullptr);
    zip_stat_t stat;
    ASSERT_EQ(zip_stat(archive, "content.xml", 0, &stat), 0);
    EXPECT_EQ(stat.crc, crc32(0, reinterpret_cast<const Bytef*>(content.data()), static_cast<uInt>(content.size())));
    zip_discard(archive);
}

}  // namespace
}  // namespace app_test
