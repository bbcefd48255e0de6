// Icon files: the largest picture of an icon directory, from an entry of
// 1, 4, 8, 24 or 32 bits with its transparency mask, or from a PNG entry.
#include <algorithm>
#include <cstring>
#include <string>

#include "platform/gdi/codec_util.h"
#include "platform/gdi/codecs.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/objects.h"

namespace platform {

using namespace gdi;

namespace {

std::uint32_t Get32(const std::uint8_t* p) {
    return p[0] | p[1] << 8 | p[2] << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
std::uint16_t Get16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }

HBITMAP FailIconRead(std::string* error, const char* message) {
    if (error) *error = message;
    return nullptr;
}

// An entry's picture in the usual layout: a header whose height counts the
// colour and mask rows, a palette for 8 bits or fewer, the colour rows and
// the mask rows, both bottom-up.
HBITMAP DecodeBitmapEntry(const std::uint8_t* p, std::size_t size, std::string* error) {
    if (size < 40) return FailIconRead(error, "bad icon: the entry is too short");
    const std::uint32_t headerSize = Get32(p);
    const auto w = static_cast<std::int32_t>(Get32(p + 4));
    const auto doubled = static_cast<std::int32_t>(Get32(p + 8));
    const unsigned bits = Get16(p + 14);
    const std::uint32_t compression = Get32(p + 16);
    std::uint32_t colors = Get32(p + 32);
    // Icons are at most 256 pixels a side; the doubled height counts the mask.
    if (headerSize < 40 || headerSize > size || w <= 0 || w > 256 || doubled <= 0 || doubled > 512 || doubled % 2)
        return FailIconRead(error, "bad icon: unsupported size");
    if (compression != 0 || (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32))
        return FailIconRead(error, "bad icon: unsupported depth");
    const std::int32_t h = doubled / 2;
    if (bits <= 8) {
        if (colors == 0 || colors > (1u << bits)) colors = 1u << bits;
    } else {
        colors = 0;
    }
    const std::size_t stride = ((static_cast<std::size_t>(w) * bits + 31) / 32) * 4;
    const std::size_t maskStride = ((static_cast<std::size_t>(w) + 31) / 32) * 4;
    const std::size_t colorStart = headerSize + static_cast<std::size_t>(colors) * 4;
    const std::size_t maskStart = colorStart + stride * static_cast<std::size_t>(h);
    const bool hasMask = maskStart + maskStride * static_cast<std::size_t>(h) <= size;
    // A 32-bit picture may leave the mask out; the others need it.
    if (maskStart > size || (!hasMask && bits != 32)) return FailIconRead(error, "bad icon: the data is too short for its size");
    void* bitsOut = nullptr;
    HBITMAP bmp = NewTopDownDIB(w, h, 32, &bitsOut);
    if (!bmp) return FailIconRead(error, "out of memory");
    auto* out = static_cast<std::uint32_t*>(bitsOut);
    bool anyAlpha = false;
    for (std::int32_t y = 0; y < h; ++y) {
        const std::uint8_t* row = p + colorStart + stride * static_cast<std::size_t>(h - 1 - y);
        std::uint32_t* dst = out + static_cast<std::size_t>(y) * w;
        for (std::int32_t x = 0; x < w; ++x) {
            std::uint32_t pixel = 0;
            if (bits == 32) {
                pixel = Get32(row + x * 4);
                anyAlpha = anyAlpha || (pixel >> 24) != 0;
            } else if (bits == 24) {
                const std::uint8_t* c = row + x * 3;
                pixel = 0xFF000000u | c[2] << 16 | c[1] << 8 | c[0];
            } else {
                const unsigned perByte = 8 / bits, shift = 8 - bits * (1 + x % perByte);
                const unsigned index = (row[x / perByte] >> shift) & ((1u << bits) - 1);
                const std::uint8_t* c = p + headerSize + 4 * std::min<std::size_t>(index, colors - 1);
                pixel = 0xFF000000u | c[2] << 16 | c[1] << 8 | c[0];
            }
            dst[x] = pixel;
        }
    }
    // The mask makes pixels see-through where there is no alpha of its own.
    if (hasMask && !anyAlpha) {
        for (std::int32_t y = 0; y < h; ++y) {
            const std::uint8_t* row = p + maskStart + maskStride * static_cast<std::size_t>(h - 1 - y);
            std::uint32_t* dst = out + static_cast<std::size_t>(y) * w;
            for (std::int32_t x = 0; x < w; ++x)
                dst[x] = (row[x / 8] >> (7 - x % 8)) & 1 ? 0 : (dst[x] | 0xFF000000u);
        }
    } else if (!anyAlpha) {
        for (std::int32_t i = 0; i < w * h; ++i) out[i] |= 0xFF000000u;
    }
    return bmp;
}

}  // namespace

HBITMAP DecodeICO(const std::uint8_t* data, std::size_t size, std::string* error) {
    if (!data || size < 6 || Get16(data) != 0 || Get16(data + 2) != 1)
        return FailIconRead(error, "bad icon: no icon directory");
    const std::size_t count = Get16(data + 4);
    // The directory must be there in full before any entry is read.
    if (count == 0 || size < 6 + count * 16) return FailIconRead(error, "bad icon: the directory is cut short");
    std::size_t best = count;
    long long bestArea = -1;
    unsigned bestBits = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t* e = data + 6 + i * 16;
        const std::uint32_t bytes = Get32(e + 8), offset = Get32(e + 12);
        if (offset > size || bytes > size - offset || bytes < 8) continue;
        const long long area = static_cast<long long>(e[0] ? e[0] : 256) * (e[1] ? e[1] : 256);
        const unsigned bits = Get16(e + 6);
        if (area > bestArea || (area == bestArea && bits > bestBits)) {
            best = i;
            bestArea = area;
            bestBits = bits;
        }
    }
    if (best == count) return FailIconRead(error, "bad icon: no entry lies within the file");
    const std::uint8_t* e = data + 6 + best * 16;
    const std::uint8_t* picture = data + Get32(e + 12);
    const std::size_t bytes = Get32(e + 8);
    static const std::uint8_t pngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (std::memcmp(picture, pngSignature, 8) == 0) return DecodePNG(picture, bytes, error);
    return DecodeBitmapEntry(picture, bytes, error);
}

}  // namespace platform
