// Pieces of the input deflated independently, each primed with the 32 KiB
// before it so that matches reach back as in one pass, and ended on a byte
// boundary (a sync flush) except the last: their concatenation is one valid
// deflate stream. The check sum is combined from the pieces' own.
#include "app/odt/deflate.h"

#include <sched.h>
#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <stdexcept>
#include <system_error>
#include <thread>
#include <vector>

namespace odt {

namespace {

// Every piece but the first costs the priming of its window and a reset of
// the compressor, so a large input is cut into a few large pieces: enough
// for the threads to share out, few enough that a single thread deflates
// hardly more than in one pass. The cut depends on the size alone, so the
// stream is the same however many threads make it.
constexpr std::size_t kMinPiece = 128 * 1024;
constexpr std::size_t kPieces = 8;
constexpr std::size_t kWindow = 32 * 1024;
// A report's content is a few megabytes: more threads than this gain little
// and take cores from the rest of the desktop.
constexpr unsigned kMaxThreads = 4;

std::size_t PieceSize(std::size_t size) { return std::max(kMinPiece, (size + kPieces - 1) / kPieces); }

// The cores this process may run on: a process held to fewer than the
// machine has would only switch between its threads.
unsigned UsableCores() {
    cpu_set_t cores;
    CPU_ZERO(&cores);
    if (sched_getaffinity(0, sizeof cores, &cores) == 0) return static_cast<unsigned>(std::max(1, CPU_COUNT(&cores)));
    return std::max(1u, std::thread::hardware_concurrency());
}

const Bytef* At(std::string_view data, std::size_t offset) {
    return reinterpret_cast<const Bytef*>(data.data() + offset);
}

class TCompressor {
public:
    TCompressor() : buffer_(std::make_unique_for_overwrite<Bytef[]>(kOutput)) {
        if (deflateInit2(&stream_, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, MAX_MEM_LEVEL, Z_DEFAULT_STRATEGY) !=
            Z_OK)
            throw std::runtime_error("cannot start the compressor");
    }
    ~TCompressor() { deflateEnd(&stream_); }
    TCompressor(const TCompressor&) = delete;
    TCompressor& operator=(const TCompressor&) = delete;

    // Deflates data[begin, end) into `out`; false when zlib fails. The
    // output passes through a buffer of the compressor's own, so that only
    // what the piece deflates to is allocated, not room for its worst case.
    bool Piece(std::string_view data, std::size_t begin, std::size_t end, std::string& out) {
        const bool last = end == data.size();
        if (deflateReset(&stream_) != Z_OK) return false;
        const std::size_t from = begin > kWindow ? begin - kWindow : 0;
        if (begin > from && deflateSetDictionary(&stream_, At(data, from), static_cast<uInt>(begin - from)) != Z_OK)
            return false;
        stream_.next_in = const_cast<Bytef*>(At(data, begin));
        stream_.avail_in = static_cast<uInt>(end - begin);
        out.clear();
        for (;;) {
            stream_.next_out = buffer_.get();
            stream_.avail_out = static_cast<uInt>(kOutput);
            const int result = deflate(&stream_, last ? Z_FINISH : Z_SYNC_FLUSH);
            if (result == Z_STREAM_ERROR) return false;
            out.append(reinterpret_cast<const char*>(buffer_.get()), kOutput - stream_.avail_out);
            if (last ? result == Z_STREAM_END : stream_.avail_in == 0 && stream_.avail_out > 0) return true;
        }
    }

private:
    static constexpr std::size_t kOutput = 64 * 1024;
    z_stream stream_{};
    std::unique_ptr<Bytef[]> buffer_;
};

}  // namespace

TDeflated Deflate(std::string_view data) { return Deflate(data, std::min(kMaxThreads, UsableCores())); }

TDeflated Deflate(std::string_view data, unsigned threads) {
    const std::size_t piece = PieceSize(data.size());
    const std::size_t pieces = std::max<std::size_t>(1, (data.size() + piece - 1) / piece);
    std::vector<std::string> out(pieces);
    std::vector<std::uint32_t> crcs(pieces);
    std::atomic<std::size_t> next{0};
    std::atomic<bool> failed{false};
    const auto work = [&] {
        try {
            TCompressor compressor;
            for (std::size_t i = next++; i < pieces && !failed; i = next++) {
                const std::size_t begin = i * piece, end = std::min(data.size(), begin + piece);
                if (!compressor.Piece(data, begin, end, out[i])) failed = true;
                crcs[i] = static_cast<std::uint32_t>(crc32(0, At(data, begin), static_cast<uInt>(end - begin)));
            }
        } catch (...) {
            failed = true;
        }
    };
    threads = static_cast<unsigned>(std::min<std::size_t>(pieces, std::max(threads, 1u)));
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
    for (const std::string& bytes : out) total += bytes.size();
    result.Bytes.reserve(total);
    uLong crc = crc32(0, nullptr, 0);
    for (std::size_t i = 0; i < pieces; ++i) {
        result.Bytes += out[i];
        const std::size_t length = std::min(data.size(), (i + 1) * piece) - i * piece;
        crc = crc32_combine(crc, crcs[i], static_cast<z_off_t>(length));
    }
    result.Crc = static_cast<std::uint32_t>(crc);
    return result;
}

}  // namespace odt
