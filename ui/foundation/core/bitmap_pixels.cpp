// 32-bit pixel access to bitmaps.
#include "ui/foundation/core/bitmap_pixels.h"

#include <cstring>

#include "platform/forms/bitmap.h"
#include "platform/gdi/gdi.h"

namespace foundation {

using namespace platform;

namespace {
// Copies whole bitmaps to and from arrays of 32-bit pixels, leaving format conversion to GDI.
// Reading and writing both check the array size against the pixel count, then go through
// TransferRows, which supplies the header and the device context. GetBitmapPixelsByScanline takes
// another path and copies the bitmap's own memory, so it handles just the 32-bit format. The alpha
// test is built on the GDI read.
std::size_t PixelCount(TBitmap& bitmap) {
    return static_cast<std::size_t>(bitmap.Width()) * static_cast<std::size_t>(bitmap.Height());
}

// Runs GetDIBits or SetDIBits over all rows through a memory DC.
template <class Transfer>
bool TransferRows(TBitmap& bitmap, bool topDown, Transfer transfer) {
    BITMAPINFO info{};
    // The header asks for 32 bits per pixel whatever the bitmap's own format. Such rows need no
    // padding, so width x height array elements hold the image exactly.
    InitBitmapInfoHeader(info.bmiHeader, bitmap.Width(), bitmap.Height(), topDown);
    HDC dc = CreateCompatibleDC(nullptr);
    const int lines = transfer(dc, bitmap.Handle(), static_cast<UINT>(bitmap.Height()), &info);
    DeleteDC(dc);
    // GetDIBits and SetDIBits return the number of scan lines handled, and 0 means failure.
    return lines > 0;
}
}  // namespace

std::uint32_t ColorToRGBQuad(TColor color, std::uint8_t alpha) {
    // A COLORREF has red in its lowest byte while the pixel has blue there, so the two change
    // places: red 0x11, green 0x22, blue 0x33 with alpha 0xFF gives 0xFF112233.
    const COLORREF rgb = ColorToRGB(color);
    return static_cast<std::uint32_t>(GetBValue(rgb)) | (static_cast<std::uint32_t>(GetGValue(rgb)) << 8) |
           (static_cast<std::uint32_t>(GetRValue(rgb)) << 16) | (static_cast<std::uint32_t>(alpha) << 24);
}

int BitmapBitsPerPixel(TBitmap& bitmap) {
    switch (bitmap.PixelFormat()) {
        case pf1bit: return 1;
        case pf4bit: return 4;
        case pf8bit: return 8;
        case pf15bit: case pf16bit: return 16;
        case pf24bit: return 24;
        case pf32bit: return 32;
        // Formats without a fixed depth take the depth of the canvas's device context.
        default: return GetDeviceCaps(bitmap.Canvas()->Handle(), BITSPIXEL);
    }
}

void InitBitmapInfoHeader(BITMAPINFOHEADER& header, int width, int height, bool topDown) {
    std::memset(&header, 0, sizeof header);
    header.biSize = sizeof(BITMAPINFOHEADER);
    header.biWidth = width;
    // In a DIB header a negative height means that the first row in memory is the top one.
    header.biHeight = topDown ? -height : height;
    header.biPlanes = 1;
    header.biBitCount = 32;
    header.biCompression = BI_RGB;
}

bool ReadBitmapBitsAsDIB(TBitmap& bitmap, TRGBColors& colors, bool topDown) {
    if (bitmap.Empty() || colors.size() < PixelCount(bitmap)) return false;
    return TransferRows(bitmap, topDown, [&](HDC dc, HBITMAP handle, UINT lines, BITMAPINFO* info) {
        return GetDIBits(dc, handle, 0, lines, colors.data(), info, DIB_RGB_COLORS);
    });
}

bool WriteBitmapBitsAsDIB(TBitmap& bitmap, const TRGBColors& colors, bool topDown) {
    if (bitmap.Empty() || colors.size() < PixelCount(bitmap)) return false;
    return TransferRows(bitmap, topDown, [&](HDC dc, HBITMAP handle, UINT lines, BITMAPINFO* info) {
        return SetDIBits(dc, handle, 0, lines, colors.data(), info, DIB_RGB_COLORS);
    });
}

bool GetBitmapPixels(TBitmap& bitmap, TRGBColors& colors, bool topDown) {
    // The resize comes before the read, so the array keeps its new size even when the result is
    // false.
    colors.resize(PixelCount(bitmap));
    return ReadBitmapBitsAsDIB(bitmap, colors, topDown);
}

void GetBitmapPixelsByScanline(TBitmap& bitmap, TRGBColors& colors) {
    if (bitmap.PixelFormat() != pf32bit) return;
    const std::size_t width = static_cast<std::size_t>(bitmap.Width());
    if (colors.size() != PixelCount(bitmap)) colors.resize(PixelCount(bitmap));
    // Rows are fetched one at a time through ScanLine, so the copy does not depend on how the
    // bitmap orders its rows in memory.
    for (int row = 0; row < bitmap.Height(); ++row)
        std::memcpy(colors.data() + row * width, bitmap.ScanLine(row), width * 4);
}

bool PutBitmapPixels(TBitmap& bitmap, const TRGBColors& colors, bool topDown) {
    return WriteBitmapBitsAsDIB(bitmap, colors, topDown);
}

bool IsBitmapAlphaUsed(TBitmap& bitmap) {
    if (BitmapBitsPerPixel(bitmap) < 32) return false;
    TRGBColors colors;
    // Row order has no effect on the search, so either value of topDown would do.
    if (!GetBitmapPixels(bitmap, colors, false)) return false;
    for (std::uint32_t pixel : colors)
        if ((pixel >> 24) != 0) return true;
    return false;
}

}  // namespace foundation
