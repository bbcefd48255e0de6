// Image files: BMP, PNG and JPEG to and from bitmaps, icon files to
// bitmaps, and saving any bitmap or DC as PNG (for tests and for looking at
// results).
//
// Decoders return a DIB section (null with a message in error on a damaged
// or unsupported file); they never read past the given bytes. Before
// allocating they refuse an image larger than MaxBitmapBytes and one whose
// declared size the file's data is too short to fill; a stream that is cut
// short or corrupt anywhere is refused, never shown partly grey.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/gdi/gdi_types.h"

namespace platform {

// A BMP file (1, 4, 8, 16, 24 or 32 bits, uncompressed or with bit fields);
// the bitmap keeps the file's depth and colour table.
HBITMAP DecodeBMP(const std::uint8_t* data, std::size_t size, std::string* error);
// A BMP file of the bitmap in its own depth (bottom-up rows).
bool EncodeBMP(HBITMAP bmp, std::vector<std::uint8_t>& out);

// A PNG image as a 32-bit top-down DIB with straight (not premultiplied)
// alpha.
HBITMAP DecodePNG(const std::uint8_t* data, std::size_t size, std::string* error);
// The same pixels, top-down 0xAARRGGBB in rows of width × 4 bytes, into the
// buffer `buffer` gives for the image's size once the header is checked:
// its owner keeps them without a second copy. A null buffer fails the
// decoding with "out of memory".
using PNGPixelBuffer = std::uint32_t* (*)(int width, int height, void* context);
bool DecodePNGPixels(const std::uint8_t* data, std::size_t size, std::string* error, PNGPixelBuffer buffer,
                     void* context);
// withAlpha keeps the bitmap's alpha bytes; otherwise the image is opaque.
bool EncodePNG(HBITMAP bmp, bool withAlpha, std::vector<std::uint8_t>& out);

// An icon file's largest picture (ties go to the deeper entry): an entry of
// 1, 4, 8, 24 or 32 bits (the mask makes pixels clear unless 32-bit pixels
// carry alpha of their own) or a PNG entry, as a 32-bit top-down DIB with
// straight alpha. The whole directory must lie within the data; entries
// pointing outside it are skipped; a picture is at most 256 pixels a side.
HBITMAP DecodeICO(const std::uint8_t* data, std::size_t size, std::string* error);

// A JPEG image as a 24-bit top-down DIB.
HBITMAP DecodeJPEG(const std::uint8_t* data, std::size_t size, std::string* error);
bool EncodeJPEG(HBITMAP bmp, int quality, std::vector<std::uint8_t>& out);

// Writes top-down 0xAARRGGBB pixels as a PNG file; keepAlpha keeps their
// alpha bytes, otherwise the image is opaque.
bool SavePixelsPNG(const std::uint32_t* pixels, int width, int height, bool keepAlpha,
                   const std::string& path);
// Writes an opaque PNG file of the bitmap, or of what the DC's surface holds
// (the whole surface, or a rectangle of it in device coordinates).
bool SaveBitmapPNG(HBITMAP bmp, const std::string& path);
bool SaveDCPNG(HDC dc, const std::string& path);
bool SaveDCRectPNG(HDC dc, const TRect& rect, const std::string& path);

}  // namespace platform
