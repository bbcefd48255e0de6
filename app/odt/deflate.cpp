// Pieces of the input deflated independently, each primed with the 32 KiB
// before it so that matches reach back as in one pass, and ended on a byte
// boundary (a sync flush) except the last: their concatenation is one valid
// deflate stream. The check sum is combined from the pieces' own.
#include "app/odt/deflate.h"

#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <stdexcept>
#include <system_error>
#include <thread>
#include <vector>

namespace odt {

namespace {

constexpr std::size_t kPiece = 128 * 1024;
constexpr std::size_t kWindow = 32 * 1024;
// A report's content is a few megabytes: more threads than this gain little
// and take cores from the rest of the desktop.
constexpr unsigned kMaxThreads = 4;

const Bytef* At(std::string_view data, std::size_t offset) {
    return reinterpret_cast<const Bytef*>(data.data() + offset);
}

class TCompressor {
public:
    TCompressor() {
        if (deflateInit2(&stream_, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, MAX_MEM_LEVEL, Z_DEFAULT_STRATEGY) !=
            Z_OK)
            throw std::runtime_error("cannot start the compressor");
    }
    ~TCompressor() { deflateEnd(&stream_); }
    TCompressor(const TCompressor&) = delete;
    TCompressor& operator=(const TCompressor&) = delete;

    // Deflates data[begin, end) into `out`; false when zlib fails.
    bool Piece(std::string_view data, std::size_t begin, std::size_t end, std::string& out) {
        const bool last = end == data.size();
        if (deflateReset(&stream_) != Z_OK) return false;
        const std::size_t from = begin > kWindow ? begin - kWindow : 0;
        if (begin > from && deflateSetDictionary(&stream_, At(data, from), static_cast<uInt>(begin - from)) != Z_OK)
            return false;
        stream_.next_in = const_cast<Bytef*>(At(data, begin));
        stream_.avail_in = static_cast<uInt>(end - begin);
        // The bound holds a finished stream; a sync flush adds its few bytes.
        out.resize(deflateBound(&stream_, end - begin) + 16);
        std::size_t written = 0;
        for (;;) {
            stream_.next_out = reinterpret_cast<Bytef*>(out.data() + written);
            stream_.avail_out = static_cast<uInt>(out.size() - written);
            const int result = deflate(&stream_, last ? Z_FINISH : Z_SYNC_FLUSH);
            written = out.size() - stream_.avail_out;
            if (result == Z_STREAM_ERROR) return false;
            const bool done = last ? result == Z_STREAM_END : stream_.avail_in == 0 && stream_.avail_out > 0;
            if (done) break;
            out.resize(out.size() * 2);
        }
        out.resize(written);
        return true;
    }

private:
    z_stream stream_{};
};

}  // namespace

TDeflated Deflate(std::string_view data) {
    const std::size_t pieces = std::max<std::size_t>(1, (data.size() + kPiece - 1) / kPiece);
    std::vector<std::string> out(pieces);
    std::vector<std::uint32_t> crcs(pieces);
    std::atomic<std::size_t> next{0};
    std::atomic<bool> failed{false};
    const auto work = [&] {
        try {
            TCompressor compressor;
            for (std::size_t i = next++; i < pieces && !failed; i = next++) {
                const std::size_t begin = i * kPiece, end = std::min(data.size(), begin + kPiece);
                if (!compressor.Piece(data, begin, end, out[i])) failed = true;
                crcs[i] = static_cast<std::uint32_t>(crc32(0, At(data, begin), static_cast<uInt>(end - begin)));
            }
        } catch (...) {
            failed = true;
        }
    };
    const unsigned threads =
        static_cast<unsigned>(std::min<std::size_t>({pieces, std::max(1u, std::thread::hardware_concurrency()),
                                                     kMaxThreads}));
    std::vector<std::thread> helpers;
    helpers.reserve(threads);
    for (unsigned t = 1; t < threads; ++t) {
        // Without a thread more, the ones running do the rest.
        try {
            helpers.emplace_back(work);
        } catch (const std::system_error&) {
            break;
        }
    }
    work();
    for (std::thread& helper : helpers) helper.join();
    if (failed) throw std::runtime_error("cannot deflate the document");

    TDeflated result;
    result.Size = data.size();
    std::size_t total = 0;
    for (const std::string& piece : out) total += piece.size();
    result.Bytes.reserve(total);
    uLong crc = crc32(0, nullptr, 0);
    for (std::size_t i = 0; i < pieces; ++i) {
        result.Bytes += out[i];
        const std::size_t length = std::min(data.size(), (i + 1) * kPiece) - i * kPiece;
        crc = crc32_combine(crc, crcs[i], static_cast<z_off_t>(length));
    }
    result.Crc = static_cast<std::uint32_t>(crc);
    return result;
}

}  // namespace odt
