// BMP files, and the pixel helpers the image encoders share.
#include <cstring>

#include "platform/gdi/codec_util.h"
#include "platform/gdi/codecs.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/objects.h"
#include "platform/gdi/raster.h"

namespace platform {
namespace gdi {

// Turns BMP bytes into DIB sections and back, and gives other encoders their pixels in one format.
// DecodeBMP checks depth, size and data length before it allocates, gathers header, masks and
// colour table in one BITMAPINFO, and uses that both to create the section and to describe the
// file's rows. EncodeBMP writes the surface's own rows behind a fresh header, without converting
// colours. BitmapPixels does convert: rows that are not 32-bit go through ReadRow and then get
// their alpha byte set.
bool BitmapPixels(HBITMAP hbmp, int* w, int* h, std::vector<std::uint32_t>& px) {
  auto b = GetBitmap(hbmp);
  if (!b) return false;
  const Surface& s = b->surface;
  *w = s.width;
  *h = s.height;
  px.resize(static_cast<std::size_t>(s.width) * s.height);
  for (int y = 0; y < s.height; ++y) {
    std::uint32_t* row = px.data() + static_cast<std::size_t>(y) * s.width;
    if (s.bpp == 32) {
      std::memcpy(row, s.row(y), 4 * static_cast<std::size_t>(s.width));
    } else {
      ReadRow(s, y, 0, s.width, row);
      for (int x = 0; x < s.width; ++x) row[x] |= 0xFF000000u;
    }
  }
  return true;
}

HBITMAP NewTopDownDIB(int w, int h, int bpp, void** bits) {
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  bi.bmiHeader.biWidth = w;
  // The negative height makes row 0 the top one, so callers can fill the memory from the top down.
  bi.bmiHeader.biHeight = -h;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = static_cast<WORD>(bpp);
  return CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, bits, nullptr, 0);
}

namespace {

// The top byte is widened to unsigned before its shift, since a value of 0x80 or more moved up 24
// bits does not fit a signed int.
std::uint32_t U32(const std::uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24); }
std::uint16_t U16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

void Put16(std::vector<std::uint8_t>& o, std::uint16_t v) {
  o.push_back(v & 0xFF);
  o.push_back(v >> 8);
}
void Put32(std::vector<std::uint8_t>& o, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) o.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

HBITMAP Fail(std::string* error, const char* msg) {
  if (error) *error = msg;
  return nullptr;
}

}  // namespace
}  // namespace gdi

using namespace gdi;

HBITMAP DecodeBMP(const std::uint8_t* data, std::size_t size, std::string* error) {
  // 26 bytes are the 14-byte file header plus the smallest info header of 12, which covers the
  // reads of the short branch below.
  if (!data || size < 26 || data[0] != 'B' || data[1] != 'M') return Fail(error, "not a BMP file");
  std::uint32_t offset = U32(data + 10);
  std::uint32_t hsize = U32(data + 14);
  if (hsize < 12 || 14 + static_cast<std::size_t>(hsize) > size) return Fail(error, "damaged BMP header");
  BITMAPINFO bi{};
  BITMAPINFOHEADER& h = bi.bmiHeader;
  h.biSize = sizeof(BITMAPINFOHEADER);
  std::size_t colorEntry = 4;
  if (hsize == 12) {
    h.biWidth = U16(data + 18);
    h.biHeight = static_cast<std::int16_t>(U16(data + 20));
    h.biPlanes = U16(data + 22);
    h.biBitCount = U16(data + 24);
    colorEntry = 3;
  } else {
    // Header sizes from 13 to 39 reach this branch too, so the check above does not yet guarantee
    // the bytes up to 49 that are read here.
    if (size < 14 + 40) return Fail(error, "damaged BMP header");
    h.biWidth = static_cast<LONG>(U32(data + 18));
    h.biHeight = static_cast<LONG>(U32(data + 22));
    h.biPlanes = U16(data + 26);
    h.biBitCount = U16(data + 28);
    h.biCompression = U32(data + 30);
    h.biClrUsed = U32(data + 46);
  }
  int bpp = h.biBitCount;
  if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32)
    return Fail(error, "unsupported BMP depth");
  if (h.biCompression != BI_RGB && h.biCompression != BI_BITFIELDS)
    return Fail(error, "compressed BMP files are not supported");
  // The height is compared before abs(), which has no value for INT_MIN.
  if (h.biWidth <= 0 || h.biHeight == 0 || h.biWidth > 32768 || h.biHeight < -32768 ||
      h.biHeight > 32768)
    return Fail(error, "bad BMP size");
  if (!BitmapSizeAllowed(h.biWidth, std::abs(h.biHeight), bpp)) return Fail(error, "BMP image too large");
  std::size_t tableAt = 14 + hsize;
  if (h.biCompression == BI_BITFIELDS) {
    // A 40-byte header has its three masks behind it, which pushes the colour table 12 bytes on;
    // longer headers hold them inside, at the same file position 54.
    if (hsize == 40) {
      if (tableAt + 12 > size) return Fail(error, "damaged BMP header");
      for (int i = 0; i < 3; ++i) {
        DWORD m = U32(data + tableAt + 4 * i);
        std::memcpy(reinterpret_cast<std::uint8_t*>(bi.bmiColors) + 4 * i, &m, 4);
      }
      tableAt += 12;
    } else if (hsize >= 52) {
      for (int i = 0; i < 3; ++i) {
        DWORD m = U32(data + 54 + 4 * i);
        std::memcpy(reinterpret_cast<std::uint8_t*>(bi.bmiColors) + 4 * i, &m, 4);
      }
    }
  }
  if (bpp <= 8) {
    // A count of zero stands for the full table of the depth, so a 4-bit file gets 16 entries.
    std::size_t n = h.biClrUsed ? std::min<std::size_t>(h.biClrUsed, 256) : (std::size_t{1} << bpp);
    if (tableAt + n * colorEntry > size) return Fail(error, "damaged BMP colour table");
    for (std::size_t i = 0; i < n; ++i) {
      const std::uint8_t* q = data + tableAt + i * colorEntry;
      bi.bmiColors[i] = RGBQUAD{q[0], q[1], q[2], 0};
    }
    h.biClrUsed = static_cast<DWORD>(n);
  }
  int height = std::abs(h.biHeight);
  // Rows are padded to whole 32-bit units: 5 pixels of 24 bits are 120 bits, which round up to 4
  // units, or 16 bytes.
  std::size_t rowBytes = ((static_cast<std::size_t>(h.biWidth) * bpp + 31) / 32) * 4;
  // The offset is compared first, because size - offset would wrap round if the offset were
  // larger.
  if (offset > size || rowBytes * height > size - offset) return Fail(error, "BMP pixel data is cut short");
  if (bpp == 32 && h.biCompression == BI_BITFIELDS) {
    // 32-bit bit fields are read through the usual byte order only.
    h.biCompression = BI_RGB;
  }
  void* bits = nullptr;
  HBITMAP bmp = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!bmp) return Fail(error, "out of memory");
  SetDIBits(nullptr, bmp, 0, static_cast<UINT>(height), data + offset, &bi, DIB_RGB_COLORS);
  if (bpp == 32)  // keep the alpha bytes the file has
    for (int y = 0; y < height; ++y) {
      // A positive height means the file starts with the bottom row: with 3 rows, y = 0 takes file
      // row 2.
      int srcRow = h.biHeight > 0 ? height - 1 - y : y;
      auto b = GetBitmap(bmp);
      std::memcpy(b->surface.row(y), data + offset + rowBytes * srcRow, rowBytes);
    }
  return bmp;
}

bool EncodeBMP(HBITMAP hbmp, std::vector<std::uint8_t>& out) {
  auto b = GetBitmap(hbmp);
  if (!b) return false;
  const Surface& s = b->surface;
  std::size_t rowBytes = ((static_cast<std::size_t>(s.width) * s.bpp + 31) / 32) * 4;
  std::size_t colors = s.bpp <= 8 ? (std::size_t{1} << s.bpp) : 0;
  // A green mask of 0x07E0 marks the 5-6-5 layout, which must be spelled out with masks because
  // plain 16-bit BMP data is read as 5-5-5.
  bool fields = s.bpp == 16 && s.masks[1] == 0x07E0;
  std::size_t tableBytes = colors * 4 + (fields ? 12 : 0);
  // The pixels start after the headers and table: at 54 + 1024 = 1078 for 8 bits, at 66 for 16
  // bits with masks.
  std::size_t offset = 14 + 40 + tableBytes;
  out.clear();
  out.push_back('B');
  out.push_back('M');
  Put32(out, static_cast<std::uint32_t>(offset + rowBytes * s.height));
  Put32(out, 0);
  Put32(out, static_cast<std::uint32_t>(offset));
  Put32(out, 40);
  Put32(out, static_cast<std::uint32_t>(s.width));
  Put32(out, static_cast<std::uint32_t>(s.height));
  Put16(out, 1);
  Put16(out, static_cast<std::uint16_t>(s.bpp));
  Put32(out, fields ? BI_BITFIELDS : BI_RGB);
  Put32(out, static_cast<std::uint32_t>(rowBytes * s.height));
  Put32(out, 3780);
  Put32(out, 3780);
  Put32(out, static_cast<std::uint32_t>(colors));
  Put32(out, 0);
  if (fields)
    for (std::uint32_t m : s.masks) Put32(out, m);
  for (std::size_t i = 0; i < colors; ++i) {
    // A short palette is filled up with black, so that the table has the length the offset was
    // worked out from.
    RGBQUAD q = i < s.palette.size() ? s.palette[i] : RGBQUAD{0, 0, 0, 0};
    out.insert(out.end(), {q.rgbBlue, q.rgbGreen, q.rgbRed, 0});
  }
  for (int y = s.height - 1; y >= 0; --y) out.insert(out.end(), s.row(y), s.row(y) + rowBytes);
  return true;
}

}  // namespace platform
