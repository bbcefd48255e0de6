// The compressed stored form of a bitmap ("XDBM"): a 10-byte header (the
// payload length, the signature, the version) and a payload of run records
// over blocks of a pixel's bytes. Version 2 payloads start with the block
// size b and r = the data length modulo b, then r raw bytes; version 1 has
// neither and blocks of one byte.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace foundation {

using TBytes = std::vector<std::uint8_t>;

constexpr std::size_t XDBMHeaderSize = 10;
constexpr int XDBMMaxRecordCount = 125;

// The whole stored form (header and version 2 payload) of `data`.
TBytes EncodeXDBM(const std::uint8_t* data, std::size_t size, int blockSize);

enum class TXDBMDecodeResult {
    NotCompressed,  // no signature: the data is the plain form
    Decoded,
    Damaged,  // a payload longer than the data, b = 0, an unknown version,
              // or decoded data shorter than its own length field declares
};

// Decodes a stored form. The decoded data is the platform's stored form: a
// 32-bit length and that many bytes; decoding stops there. Records and raw
// bytes that reach past the payload's end are cut at it.
TXDBMDecodeResult DecodeXDBM(const std::uint8_t* data, std::size_t size, TBytes& decoded);

}  // namespace foundation
