// Headless screen tests: composition of top-level stores by z-order and
// layered attributes, PNG screenshots, and the virtual clock.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/backend/headless/headless_backend.h"
#include "platform/gdi/codecs.h"
#include "platform/gdi/gdi.h"
#include "platform/user/message_loop.h"
#include "platform/user/paint.h"
#include "platform/user/window.h"

namespace platform {
namespace {

// Checks the headless screen by filling window stores with known colours and reading back composed
// pixels, a saved PNG or the tick count. Each test gets a fresh 200 by 100 screen, installed as
// the backend before any window is created. Filled provides the windows, and TearDown destroys
// them, so tests need no cleanup of their own.
class HeadlessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    screen = std::make_unique<HeadlessBackend>(200, 100);
    SetBackend(screen.get());
    WNDCLASS wc;
    wc.lpfnWndProc = &DefWindowProc;
    wc.lpszClassName = "Plain";
    RegisterClass(wc);
  }
  // The windows go while the backend is still installed, and it is uninstalled before the fixture
  // releases it.
  void TearDown() override {
    HWND tops[64];
    int n = GetTopLevelWindows(tops, 64);
    for (int i = 0; i < n && i < 64; ++i) DestroyWindow(tops[i]);
    SetBackend(nullptr);
  }
  // A shown popup whose store is filled with one colour.
  HWND Filled(int x, int y, int w, int h, std::uint32_t bgra, DWORD exStyle = 0) {
    HWND hwnd = CreateWindowEx(exStyle, "Plain", "", WS_POPUP, x, y, w, h, nullptr);
    Surface s;
    GetTopLevelSurface(hwnd, s);
    std::fill(s.pixels, s.pixels + s.width * s.height, bgra);
    ShowWindow(hwnd, SW_SHOWNA);
    // Delivers the messages that showing the window caused, so that painting is over before the
    // final fill.
    HeadlessBackend::ProcessMessages();
    // The default painting leaves the store alone.
    GetTopLevelSurface(hwnd, s);
    std::fill(s.pixels, s.pixels + s.width * s.height, bgra);
    return hwnd;
  }
  std::unique_ptr<HeadlessBackend> screen;
};

TEST_F(HeadlessTest, TheScreenShowsVisibleWindowsInZOrder) {
  // No window in this test reaches the far corner, so it gives the bare desktop colour to compare
  // with.
  std::uint32_t desktop = screen->ScreenPixel(199, 99);
  HWND red = Filled(0, 0, 50, 50, 0xFFFF0000);
  HWND blue = Filled(25, 25, 50, 50, 0xFF0000FF);
  EXPECT_EQ(screen->ScreenPixel(10, 10), 0xFFFF0000u);
  // The point (30, 30) lies in both windows, red covering 0 to 49 and blue 25 to 74, so it shows
  // whichever is on top.
  EXPECT_EQ(screen->ScreenPixel(30, 30), 0xFF0000FFu);
  SetWindowPos(red, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  EXPECT_EQ(screen->ScreenPixel(30, 30), 0xFFFF0000u);
  ShowWindow(red, SW_HIDE);
  EXPECT_EQ(screen->ScreenPixel(10, 10), desktop);
  EXPECT_EQ(screen->ScreenPixel(30, 30), 0xFF0000FFu);
  (void)blue;
}

TEST_F(HeadlessTest, LayeredWindowsBlendWithConstantAlphaAndColourKey) {
  Filled(0, 0, 100, 100, 0xFF000000);
  HWND top = Filled(0, 0, 100, 100, 0xFFFFFFFF, WS_EX_LAYERED);
  SetLayeredWindowAttributes(top, 0, 128, LWA_ALPHA);
  std::uint32_t px = screen->ScreenPixel(10, 10);
  // White at alpha 128 over black gives 255 * 128 / 255 = 128; the tolerance of 1 allows for
  // rounding.
  EXPECT_NEAR(static_cast<int>(px & 0xFF), 128, 1);
  // White is the colour key: it shows what lies beneath.
  SetLayeredWindowAttributes(top, 0x00FFFFFF, 255, LWA_COLORKEY);
  EXPECT_EQ(screen->ScreenPixel(10, 10), 0xFF000000u);
  COLORREF key = 0;
  unsigned char alpha = 0;
  DWORD flags = 0;
  ASSERT_TRUE(GetLayeredWindowAttributes(top, &key, &alpha, &flags));
  // The second call replaced the attributes, so the earlier LWA_ALPHA flag must be gone.
  EXPECT_EQ(flags, static_cast<DWORD>(LWA_COLORKEY));
  HWND plain = Filled(0, 0, 10, 10, 0);
  EXPECT_FALSE(SetLayeredWindowAttributes(plain, 0, 10, LWA_ALPHA)) << "only layered windows";
}

TEST_F(HeadlessTest, AWindowRegionCutsTheWindowOnTheScreen) {
  std::uint32_t desktop = screen->ScreenPixel(199, 99);
  HWND w = Filled(0, 0, 100, 100, 0xFFFF0000);
  SetWindowRgn(w, CreateEllipticRgn(0, 0, 100, 100), false);
  EXPECT_EQ(screen->ScreenPixel(50, 50), 0xFFFF0000u);
  // From the centre (50, 50), the point (2, 2) is about 68 away, beyond the radius of 50.
  EXPECT_EQ(screen->ScreenPixel(2, 2), desktop) << "the corner lies outside the ellipse";
}

TEST_F(HeadlessTest, ScreenshotsAreReadablePngFiles) {
  Filled(10, 10, 30, 20, 0xFF00FF00);
  auto path = std::filesystem::temp_directory_path() / "trevanto_headless_screen.png";
  ASSERT_TRUE(screen->SaveScreenshot(path.string()));
  std::ifstream in(path, std::ios::binary);
  std::vector<std::uint8_t> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Decoding the file again checks the size and pixels as a reader would see them, not just that a
  // file was written.
  HBITMAP image = DecodePNG(data.data(), data.size(), nullptr);
  ASSERT_NE(image, nullptr);
  DIBSECTION ds{};
  GetObject(image, sizeof ds, &ds);
  EXPECT_EQ(ds.dsBm.bmWidth, 200);
  EXPECT_EQ(ds.dsBm.bmHeight, 100);
  const auto* px = static_cast<const std::uint32_t*>(ds.dsBm.bmBits);
  // Row 15, column 15 lies inside the green window, which spans columns 10 to 39 and rows 10 to
  // 29.
  EXPECT_EQ(px[15 * 200 + 15], 0xFF00FF00u);
  DeleteObject(image);
  std::filesystem::remove(path);
  // The directory is missing, so the file cannot be opened and the failure must reach the caller.
  EXPECT_FALSE(screen->SaveScreenshot("/nonexistent-dir/x.png"));
}

TEST_F(HeadlessTest, TheTickCountFollowsTheVirtualClock) {
  DWORD start = GetTickCount();
  screen->Advance(1234);
  // The difference is exact because the virtual clock doesn't move with real time between the two
  // readings.
  EXPECT_EQ(GetTickCount() - start, 1234u);
}

}  // namespace
}  // namespace platform
