// System icon tests: the shared handles by id, what destroying them does,
// the picture they carry against the drawing they come from, and drawing
// icons at their own size, stretched and over a background.
#include <algorithm>
#include <cstdint>
#include <ostream>
#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/gdi/tests/pixels.h"
#include "platform/user/cursor.h"
#include "platform/user/system.h"
#include "platform/user/system_icons.h"
#include "platform/user/tests/test_support.h"

namespace platform::testing {
namespace {

using user_internal::SystemIcon;

using Surface = gditest::Canvas;

// The surface's pixels as 0xRRGGBB, row by row.
std::vector<std::uint32_t> PixelsOf(const Surface& surface, int w, int h) {
  // The bits are read as 32-bit words with no gap between rows, so the surface must be 32 bits
  // deep and exactly w pixels wide.
  const auto* bits = static_cast<const std::uint32_t*>(surface.bits);
  std::vector<std::uint32_t> out(bits, bits + static_cast<std::size_t>(w) * h);
  // The top byte is dropped so that pictures painted by different calls compare by colour alone.
  for (std::uint32_t& p : out) p &= 0xFFFFFF;
  return out;
}

// Red, green and blue are equal, so the value reads the same as the COLORREF a Surface is filled
// with and as the 0xRRGGBB pixels PixelsOf returns.
constexpr std::uint32_t kGrey = 0x00C0C0C0;

// The drawing itself blended over grey, as the message box blends it.
std::vector<std::uint32_t> DrawingOverGrey(SystemIcon icon) {
  const int n = user_internal::kSystemIconSize;
  Surface source(n, n, 32, 0);
  const std::vector<std::uint32_t> pixels = user_internal::SystemIconPixels(icon);
  BITMAPINFO bi{};
  // The negative height tells GDI that the rows run from the top down; a positive one would turn
  // the picture upside down.
  bi.bmiHeader = {sizeof(BITMAPINFOHEADER), n, -n, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  SetDIBitsToDevice(source.dc, 0, 0, n, n, 0, 0, 0, n, pixels.data(), &bi, DIB_RGB_COLORS);
  Surface target(n, n, 32, kGrey);
  // AC_SRC_ALPHA takes the alpha of each source pixel, and the constant 255 leaves it unscaled.
  // AlphaBlend expects colours already multiplied by their alpha.
  AlphaBlend(target.dc, 0, 0, n, n, source.dc, 0, 0, n, n, BLENDFUNCTION{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA});
  return PixelsOf(target, n, n);
}

// Uses SM_CXICON for both sides, so it relies on icons being square. The check is an EXPECT
// because ASSERT macros cannot be used in a function that returns a value; after a failed draw the
// pixels are still returned.
std::vector<std::uint32_t> IconOverGrey(HICON icon) {
  const int n = GetSystemMetrics(SM_CXICON);
  Surface target(n, n, 32, kGrey);
  EXPECT_TRUE(DrawIcon(target.dc, 0, 0, icon));
  return PixelsOf(target, n, n);
}

struct IconCase {
  int id;
  SystemIcon drawing;
};

// GoogleTest finds this function by the argument's type when it names a failing parameter; without
// it the struct would be shown as raw bytes.
void PrintTo(const IconCase& c, std::ostream* os) { *os << "id " << c.id; }

// The plain fixture serves the TEST_F cases, while the one derived from it adds the parameter that
// TEST_P needs.
class IconTest : public WindowTest {};
class SystemIconTest : public IconTest, public ::testing::WithParamInterface<IconCase> {};

TEST_P(SystemIconTest, EachIdIsOneSharedHandleShowingTheSystemDrawing) {
  const IconCase c = GetParam();
  HICON icon = LoadIcon(nullptr, c.id);
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(LoadIcon(nullptr, c.id), icon);
  ICONINFO info;
  ASSERT_TRUE(GetIconInfo(icon, &info));
  BITMAP bm{};
  ASSERT_TRUE(GetObject(info.hbmColor, sizeof bm, &bm));
  EXPECT_EQ(bm.bmWidth, GetSystemMetrics(SM_CXICON));
  EXPECT_EQ(bm.bmHeight, GetSystemMetrics(SM_CYICON));
  // GetIconInfo hands its caller two new bitmaps, so both are deleted here even though only the
  // colour one is examined.
  DeleteObject(info.hbmColor);
  DeleteObject(info.hbmMask);

  const std::vector<std::uint32_t> drawn = IconOverGrey(icon);
  // Vector equality also compares lengths, so this fails too if SM_CXICON and kSystemIconSize ever
  // disagree.
  EXPECT_EQ(drawn, DrawingOverGrey(c.drawing));
  // Two blank pictures would also be equal, so more than 200 of the 32 x 32 = 1024 pixels must
  // differ from the background.
  EXPECT_GT(std::count_if(drawn.begin(), drawn.end(), [](std::uint32_t p) { return p != kGrey; }), 200);

  // Whoever destroys a shared icon destroys nothing.
  EXPECT_TRUE(DestroyIcon(icon));
  EXPECT_TRUE(DestroyCursor(icon));
  // Both destroy calls report success, yet the id must still give the same handle, and that handle
  // must still draw the same picture.
  EXPECT_EQ(LoadIcon(nullptr, c.id), icon);
  EXPECT_EQ(IconOverGrey(icon), drawn);
}

INSTANTIATE_TEST_SUITE_P(Ids, SystemIconTest,
                         ::testing::Values(IconCase{IDI_APPLICATION, SystemIcon::Application},
                                           IconCase{IDI_HAND, SystemIcon::Hand},
                                           IconCase{IDI_QUESTION, SystemIcon::Question},
                                           IconCase{IDI_EXCLAMATION, SystemIcon::Exclamation},
                                           IconCase{IDI_ASTERISK, SystemIcon::Asterisk}));

TEST_F(IconTest, TheSystemIconsDifferAndUnknownIdsOrAnInstanceGiveNone) {
  const int ids[] = {IDI_APPLICATION, IDI_HAND, IDI_QUESTION, IDI_EXCLAMATION, IDI_ASTERISK};
  std::vector<std::vector<std::uint32_t>> pictures;
  // Each picture is compared with those gathered before it, so the five icons make 0+1+2+3+4 = 10
  // comparisons and every pair is covered once.
  for (int id : ids) {
    const std::vector<std::uint32_t> picture = IconOverGrey(LoadIcon(nullptr, id));
    EXPECT_EQ(std::count(pictures.begin(), pictures.end(), picture), 0) << id;
    pictures.push_back(picture);
  }
  // The alternative names must give the very same handle, not just an equal picture.
  EXPECT_EQ(LoadIcon(nullptr, IDI_ERROR), LoadIcon(nullptr, IDI_HAND));
  EXPECT_EQ(LoadIcon(nullptr, IDI_WARNING), LoadIcon(nullptr, IDI_EXCLAMATION));
  EXPECT_EQ(LoadIcon(nullptr, IDI_INFORMATION), LoadIcon(nullptr, IDI_ASTERISK));
  // The refused ids include the neighbours on both sides of the system icon range, and a cursor
  // id, which must not be accepted as an icon. Writing int{IDC_HAND} keeps the braced list to a
  // single element type.
  for (int id : {0, -1, 32511, 32517, int{IDC_HAND}}) EXPECT_EQ(LoadIcon(nullptr, id), nullptr) << id;
  // An instance asks for that module's own icons, so an id that works with a null instance finds
  // nothing here.
  EXPECT_EQ(LoadIcon(reinterpret_cast<HINSTANCE>(std::uintptr_t{0x400000}), IDI_HAND), nullptr);
}

TEST_F(IconTest, DrawIconExStretchesOverItsBackgroundAndRefusesWhatItCannotDraw) {
  HICON hand = LoadIcon(nullptr, IDI_HAND);
  // White differs from the brush colour, so any part the brush fails to fill shows up in the
  // comparison with the green surface.
  Surface big(64, 64, 32, RGB(255, 255, 255));
  HBRUSH green = CreateSolidBrush(RGB(0, 255, 0));
  ASSERT_TRUE(DrawIconEx(big.dc, 0, 0, hand, 64, 64, 0, green, DI_NORMAL));
  DeleteObject(green);
  // The same as the picture stretched over a surface that was green before.
  Surface onGreen(64, 64, 32, RGB(0, 255, 0));
  ASSERT_TRUE(DrawIconEx(onGreen.dc, 0, 0, hand, 64, 64, 0, nullptr, DI_NORMAL));
  const std::vector<std::uint32_t> pixels = PixelsOf(big, 64, 64);
  EXPECT_EQ(pixels, PixelsOf(onGreen, 64, 64));
  // The red disc reaches near the left edge of the doubled picture.
  EXPECT_EQ(pixels[0], 0x0000FF00u);
  // Row 32, column 8 of the 64-pixel picture corresponds to row 16, column 4 of the 32-pixel icon.
  // The limits below ask for mostly red instead of an exact colour, which leaves room for blending
  // at the edge.
  const std::uint32_t edge = pixels[32 * 64 + 8];
  EXPECT_GT((edge >> 16) & 0xFF, 150u);
  EXPECT_LT((edge >> 8) & 0xFF, 80u);

  Surface own(32, 32, 32, kGrey);
  // Three refusals: the mask without the image, a cursor in place of an icon, and a null handle.
  EXPECT_FALSE(DrawIconEx(own.dc, 0, 0, hand, 0, 0, 0, nullptr, DI_MASK));
  EXPECT_FALSE(DrawIconEx(own.dc, 0, 0, LoadCursor(nullptr, IDC_ARROW), 0, 0, 0, nullptr, DI_NORMAL));
  EXPECT_FALSE(DrawIcon(own.dc, 0, 0, nullptr));
  const std::vector<std::uint32_t> untouched = PixelsOf(own, 32, 32);
  // All 1024 pixels must still be grey, which shows that the refused calls returned false before
  // painting anything.
  EXPECT_EQ(std::count(untouched.begin(), untouched.end(), kGrey), 32 * 32);
  // Zero width and height draw this icon at its own size, so the result must match plain DrawIcon.
  EXPECT_TRUE(DrawIconEx(own.dc, 0, 0, hand, 0, 0, 0, nullptr, DI_NORMAL));
  EXPECT_EQ(PixelsOf(own, 32, 32), IconOverGrey(hand));
}

}  // namespace
}  // namespace platform::testing
