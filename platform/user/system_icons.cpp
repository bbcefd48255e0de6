// The system icons. Each is drawn four times larger with the aliased shapes
// of the graphics layer and reduced with coverage as alpha, so its edges come
// out smooth on any background.
#include "platform/user/system_icons.h"

#include <cstdint>

#include "platform/gdi/gdi.h"
#include "platform/gdi/text.h"

namespace platform::user_internal {
namespace {

// Draws an icon on a 128 by 128 bitmap and shrinks it to 32 by 32 pixels with alpha.
// SystemIconPixels fills the bitmap with the key colour, lets DrawBig paint hard-edged shapes over
// it, then averages each block, counting the pixels that no longer hold the key. The drawing
// coordinates are on the large grid, so 4 units make one icon pixel. Pens and brushes go through
// Paints, which must be gone before the device context is deleted.
constexpr int kScale = 4;
constexpr int kBig = kSystemIconSize * kScale;
// Pixels left in this colour are outside the shape.
constexpr std::uint32_t kKey = 0x00FF00FF;

HBITMAP MakeDib(int size, std::uint32_t** bits) {
  BITMAPINFO bmi{};
  bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  bmi.bmiHeader.biWidth = size;
  // A negative height makes the rows run from the top down, which the pixel indexing in
  // SystemIconPixels relies on.
  bmi.bmiHeader.biHeight = -size;
  bmi.bmiHeader.biPlanes = 1;
  bmi.bmiHeader.biBitCount = 32;
  bmi.bmiHeader.biCompression = BI_RGB;
  void* raw = nullptr;
  // The bitmap owns the pixel memory, so the pointer handed back is good only until the bitmap is
  // deleted.
  HBITMAP bmp = CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &raw, nullptr, 0);
  *bits = static_cast<std::uint32_t*>(raw);
  return bmp;
}

// The pen and brush the next shapes use; the ones replaced are deleted.
class Paints {
 public:
  explicit Paints(HDC dc) : dc_(dc) {}
  // Stock objects are selected first because a pen or brush must not be deleted while a device
  // context still holds it.
  ~Paints() {
    SelectObject(dc_, GetStockObject(BLACK_PEN));
    SelectObject(dc_, GetStockObject(WHITE_BRUSH));
    if (pen_) DeleteObject(pen_);
    if (brush_) DeleteObject(brush_);
  }
  Paints(const Paints&) = delete;
  Paints& operator=(const Paints&) = delete;

  void Set(COLORREF fill, COLORREF outline, int outlineWidth) {
    HBRUSH brush = CreateSolidBrush(fill);
    // Width 0 needs the null pen: a solid pen of width 0 would still draw a line one pixel wide.
    HPEN pen = CreatePen(outlineWidth ? PS_SOLID : PS_NULL, outlineWidth, outline);
    SelectObject(dc_, brush);
    SelectObject(dc_, pen);
    // The old pair is deleted only now, when the new pair has taken its place in the device
    // context.
    if (pen_) DeleteObject(pen_);
    if (brush_) DeleteObject(brush_);
    pen_ = pen;
    brush_ = brush;
  }

 private:
  HDC dc_;
  HPEN pen_ = nullptr;
  HBRUSH brush_ = nullptr;
};

void Disc(HDC dc, Paints& paints, COLORREF fill, COLORREF outline) {
  paints.Set(fill, outline, 4);
  // The inset of 4 leaves room for the outline, which is 4 wide and centred on the edge, so about
  // 2 of it lie outside the ellipse.
  Ellipse(dc, 4, 4, kBig - 4, kBig - 4);
}

void Glyph(HDC dc, const char* text, COLORREF color) {
  HFONT font = CreateFont(-96, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Times New Roman");
  HGDIOBJ old = SelectObject(dc, font);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, color);
  RECT r{0, 0, kBig, kBig};
  // DT_VCENTER takes effect only together with DT_SINGLELINE.
  DrawText(dc, text, -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  SelectObject(dc, old);
  DeleteObject(font);
}

// Later shapes cover earlier ones, so each icon goes from its background to its details.
void DrawBig(HDC dc, SystemIcon icon) {
  const COLORREF white = RGB(255, 255, 255);
  Paints paints(dc);
  switch (icon) {
    case SystemIcon::Hand: {
      Disc(dc, paints, RGB(220, 30, 30), RGB(128, 0, 0));
      paints.Set(white, white, 14);
      MoveToEx(dc, 42, 42, nullptr);
      LineTo(dc, 86, 86);
      MoveToEx(dc, 86, 42, nullptr);
      LineTo(dc, 42, 86);
      break;
    }
    case SystemIcon::Exclamation: {
      paints.Set(RGB(255, 220, 0), RGB(96, 72, 0), 4);
      const POINT triangle[] = {{64, 6}, {124, 118}, {4, 118}};
      Polygon(dc, triangle, 3);
      paints.Set(RGB(0, 0, 0), RGB(0, 0, 0), 0);
      const POINT bar[] = {{56, 38}, {72, 38}, {68, 86}, {60, 86}};
      Polygon(dc, bar, 4);
      Ellipse(dc, 56, 94, 73, 111);
      break;
    }
    case SystemIcon::Asterisk: {
      Disc(dc, paints, RGB(30, 90, 210), RGB(0, 40, 128));
      paints.Set(white, white, 0);
      Ellipse(dc, 55, 22, 74, 41);
      Rectangle(dc, 56, 50, 73, 104);
      // The two bars overlap the stem in the same white, so the joins do not show and the whole
      // reads as a letter i with serifs.
      Rectangle(dc, 48, 50, 73, 58);
      Rectangle(dc, 48, 98, 81, 106);
      break;
    }
    case SystemIcon::Question: {
      Disc(dc, paints, RGB(30, 90, 210), RGB(0, 40, 128));
      Glyph(dc, "?", white);
      break;
    }
    case SystemIcon::Application: {
      paints.Set(white, RGB(64, 64, 64), 4);
      Rectangle(dc, 8, 16, 120, 112);
      paints.Set(RGB(30, 90, 210), RGB(64, 64, 64), 4);
      // Shares its left, top and right edges with the frame above, so the outlines coincide and
      // the band looks like a caption.
      Rectangle(dc, 8, 16, 120, 40);
      break;
    }
    case SystemIcon::None:
      break;
  }
}

}  // namespace

std::vector<std::uint32_t> SystemIconPixels(SystemIcon icon) {
  std::vector<std::uint32_t> small;
  if (icon == SystemIcon::None) return small;
  std::uint32_t* big = nullptr;
  HBITMAP bigBmp = MakeDib(kBig, &big);
  // An empty result therefore also means that the bitmap could not be made, not only that None was
  // asked for.
  if (!bigBmp) return small;
  for (int i = 0; i < kBig * kBig; ++i) big[i] = kKey;
  HDC mem = CreateCompatibleDC(nullptr);
  HGDIOBJ oldBmp = SelectObject(mem, bigBmp);
  DrawBig(mem, icon);
  // Coverage of each 4 by 4 block becomes alpha; colours are premultiplied.
  small.resize(static_cast<std::size_t>(kSystemIconSize) * kSystemIconSize);
  for (int sy = 0; sy < kSystemIconSize; ++sy) {
    for (int sx = 0; sx < kSystemIconSize; ++sx) {
      unsigned r = 0, g = 0, b = 0, covered = 0;
      for (int dy = 0; dy < kScale; ++dy) {
        for (int dx = 0; dx < kScale; ++dx) {
          // The top byte is masked off since it carries no colour. For sx = 2, sy = 1, dx = 1, dy
          // = 3 the index is 7 * 128 + 8 + 1 = 905.
          std::uint32_t p = big[(sy * kScale + dy) * kBig + sx * kScale + dx] & 0xFFFFFF;
          // No shape may be painted in the key colour, or it would become a hole.
          if (p == kKey) continue;
          ++covered;
          r += (p >> 16) & 0xFF;
          g += (p >> 8) & 0xFF;
          b += p & 0xFF;
        }
      }
      // Dividing by all 16 pixels, not by the covered ones, is what premultiplies: a block with 4
      // white pixels gets alpha 4 * 255 / 16 = 63 and each colour 1020 / 16 = 63. No channel can
      // exceed alpha.
      constexpr unsigned n = kScale * kScale;
      small[static_cast<std::size_t>(sy) * kSystemIconSize + sx] =
          ((covered * 255 / n) << 24) | ((r / n) << 16) | ((g / n) << 8) | (b / n);
    }
  }
  // The bitmap is taken out of the device context first, since it cannot be deleted while
  // selected.
  SelectObject(mem, oldBmp);
  DeleteDC(mem);
  DeleteObject(bigBmp);
  return small;
}

}  // namespace platform::user_internal
