// Deflating a part of the package ahead of the archive, in pieces on
// several threads that make one stream, as the archive would store it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace odt {

struct TDeflated {
    // Raw deflate data, without a zlib header.
    std::string Bytes;
    std::uint64_t Size = 0;
    std::uint32_t Crc = 0;
};

// The bytes deflated at the best compression, as the archive does by
// default, on as many threads as help; throws std::runtime_error when the
// compressor fails.
TDeflated Deflate(std::string_view data);
// The same on at most `threads` threads: the stream does not depend on
// their number.
TDeflated Deflate(std::string_view data, unsigned threads);

}  // namespace odt
