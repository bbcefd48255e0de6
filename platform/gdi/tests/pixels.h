// Test helpers: DIB-backed memory DCs and pixel tables drawn as characters.
#pragma once

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "platform/gdi/gdi.h"

namespace gditest {

using namespace platform;

// A memory DC with a top-down DIB section of the given depth selected.
struct Canvas {
  HDC dc = nullptr;
  HBITMAP bmp = nullptr;
  HGDIOBJ old = nullptr;
  void* bits = nullptr;
  Canvas(int w, int h, int bpp = 32, COLORREF fill = RGB(255, 255, 255)) {
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bi.bmiHeader.biWidth = w;
    bi.bmiHeader.biHeight = -h;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = static_cast<WORD>(bpp);
    if (bpp <= 8) {
      // Black, white, red, blue, then greys.
      for (int i = 0; i < 256; ++i) {
        auto g = static_cast<BYTE>(i);
        bi.bmiColors[i] = {g, g, g, 0};
      }
      bi.bmiColors[0] = {0, 0, 0, 0};
      bi.bmiColors[1] = {255, 255, 255, 0};
      bi.bmiColors[2] = {0, 0, 255, 0};
      bi.bmiColors[3] = {255, 0, 0, 0};
    }
    dc = CreateCompatibleDC(nullptr);
    bmp = CreateDIBSection(dc, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    old = SelectObject(dc, bmp);
    HBRUSH b = CreateSolidBrush(fill);
    TRect r{0, 0, w, h};
    FillRect(dc, &r, b);
    DeleteObject(b);
  }
  ~Canvas() {
    SelectObject(dc, old);
    DeleteObject(bmp);
    DeleteDC(dc);
  }
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;
};

// Rows of characters for the pixels of r: '.' white, '#' black, other colours
// by the legend, '?' for anything else.
inline std::vector<std::string> Table(HDC dc, TRect r,
                                      std::map<COLORREF, char> legend = {}) {
  legend.emplace(RGB(255, 255, 255), '.');
  legend.emplace(RGB(0, 0, 0), '#');
  std::vector<std::string> rows;
  for (int y = r.Top; y < r.Bottom; ++y) {
    std::string row;
    for (int x = r.Left; x < r.Right; ++x) {
      auto it = legend.find(GetPixel(dc, x, y));
      row += it == legend.end() ? '?' : it->second;
    }
    rows.push_back(row);
  }
  return rows;
}

// The bounding box of the pixels (of the w by h area) whose colour keep accepts;
// (w, h, 0, 0) when there are none.
template <typename Keep>
TRect BoxWhere(HDC dc, int w, int h, Keep&& keep) {
  TRect box{w, h, 0, 0};
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (keep(GetPixel(dc, x, y))) {
        box.Left = std::min(box.Left, x);
        box.Top = std::min(box.Top, y);
        box.Right = std::max(box.Right, x + 1);
        box.Bottom = std::max(box.Bottom, y + 1);
      }
  return box;
}

inline std::vector<std::string> Rows(std::initializer_list<const char*> rows) {
  return std::vector<std::string>(rows.begin(), rows.end());
}

}  // namespace gditest
