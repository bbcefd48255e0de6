// The window animations: the blend's alpha and the roll's and slide's
// shown part step on the clock while the window shows or hides, the window
// ends as it was (not layered, or with its own alpha; with its own region),
// and calls that name no effect change nothing.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "platform/user/animate_window.h"
#include "platform/gdi/gdi.h"
#include "platform/user/backend.h"
#include "platform/user/paint.h"
#include "platform/user/styles.h"
#include "platform/user/tests/test_support.h"

namespace platform::testing {
namespace {

// Remembers the alpha of every change of a layered window, and the bounds
// of every change of a window region (none: an empty optional), with the
// time.
class AlphaRecorder : public HeadlessBackend {
 public:
  using HeadlessBackend::HeadlessBackend;
  void TopLevelChanged(HWND hwnd, unsigned changes) override {
    if (changes & ChangeLayered) steps.emplace_back(Now(), GetLayeredInfo(hwnd).alpha);
    if (changes & ChangeRegion) {
      std::vector<RECT> rects;
      std::optional<RECT> box;
      if (GetWindowRegionRects(hwnd, rects)) {
        box = RECT{};
        for (const RECT& r : rects) UnionRect(&*box, &*box, &r);
      }
      regions.emplace_back(Now(), box);
    }
  }
  std::vector<std::pair<std::uint64_t, int>> steps;
  std::vector<std::pair<std::uint64_t, std::optional<RECT>>> regions;
};

class AnimateWindowTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    auto recorder = std::make_unique<AlphaRecorder>(800, 600);
    steps = &recorder->steps;
    regions = &recorder->regions;
    screen = std::move(recorder);
    SetBackend(screen.get());
  }
  std::vector<std::pair<std::uint64_t, int>>* steps = nullptr;
  std::vector<std::pair<std::uint64_t, std::optional<RECT>>>* regions = nullptr;
};

TEST_F(AnimateWindowTest, TheBlendStepsTheAlphaOverTheTimeAndLeavesTheWindowAsItWas) {
  struct Case {
    const char* what;
    bool hide;
    bool layered;  // the window has an alpha of its own (128)
  };
  for (const Case& c : {Case{"showing", false, false}, Case{"hiding", true, false},
                        Case{"showing a window with its own alpha", false, true}}) {
    SCOPED_TRACE(c.what);
    HWND hwnd = Make("P", WS_POPUP | (c.hide ? static_cast<DWORD>(WS_VISIBLE) : 0), 10, 10, 100, 60, nullptr,
                     c.layered ? static_cast<DWORD>(WS_EX_LAYERED) : 0);
    if (c.layered) SetLayeredWindowAttributes(hwnd, 0, 128, LWA_ALPHA);
    Pump();
    steps->clear();
    const std::uint64_t start = GetTickCount();
    ASSERT_TRUE(AnimateWindow(hwnd, 150, AW_BLEND | (c.hide ? static_cast<DWORD>(AW_HIDE) : 0)));
    EXPECT_GE(GetTickCount() - start, 150u);
    EXPECT_EQ(IsWindowVisible(hwnd), !c.hide);
    const int full = c.layered ? 128 : 255;
    // The frames in between climb (or fall) strictly inside 0..full, one
    // every 10 ms.
    std::vector<int> frames;
    for (const auto& [time, alpha] : *steps)
      if (time > start && time < start + 150) frames.push_back(alpha);
    ASSERT_EQ(frames.size(), 14u);
    for (std::size_t i = 0; i < frames.size(); ++i) {
      EXPECT_GT(frames[i], 0) << i;
      EXPECT_LT(frames[i], full) << i;
      if (i > 0 && c.hide) { EXPECT_LT(frames[i], frames[i - 1]) << i; }
      if (i > 0 && !c.hide) { EXPECT_GT(frames[i], frames[i - 1]) << i; }
    }
    if (!c.hide) { EXPECT_EQ(steps->at(1).second, 0) << "shown transparent first"; }
    const LayeredInfo after = GetLayeredInfo(hwnd);
    EXPECT_EQ(after.alpha, full);
    EXPECT_EQ((GetWindowLongPtr(hwnd, GWL_EXSTYLE) & WS_EX_LAYERED) != 0, c.layered);
    DestroyWindow(hwnd);
  }
}

// A roll or slide uncovers the window from the edge its directions name
// (or from the centre), one step every 10 ms; hiding, the edge goes on the
// same way. The window ends without a region, or with its own.
TEST_F(AnimateWindowTest, TheRollAndSlideUncoverTheWindowFromAnEdgeOverTheTime) {
  constexpr int W = 100, H = 60;
  struct Case {
    const char* what;
    DWORD flags;
    // The shown part at full size and at about half of the time.
    RECT full, half;
    bool ownRegion = false;
  };
  const Case cases[] = {
      {"slide rightwards", AW_SLIDE | AW_HOR_POSITIVE, {0, 0, W, H}, {0, 0, W / 2, H}},
      {"slide leftwards", AW_SLIDE | AW_HOR_NEGATIVE, {0, 0, W, H}, {W / 2, 0, W, H}},
      {"slide downwards", AW_SLIDE | AW_VER_POSITIVE, {0, 0, W, H}, {0, 0, W, H / 2}},
      {"slide upwards", AW_SLIDE | AW_VER_NEGATIVE, {0, 0, W, H}, {0, H / 2, W, H}},
      {"from the centre", AW_SLIDE | AW_CENTER, {0, 0, W, H}, {W / 4, H / 4, W * 3 / 4, H * 3 / 4}},
      {"roll diagonally", AW_HOR_POSITIVE | AW_VER_POSITIVE, {0, 0, W, H}, {0, 0, W / 2, H / 2}},
      {"hiding downwards", AW_SLIDE | AW_VER_POSITIVE | AW_HIDE, {0, 0, W, H}, {0, H / 2, W, H}},
      {"hiding leftwards", AW_HOR_NEGATIVE | AW_HIDE, {0, 0, W, H}, {0, 0, W / 2, H}},
      {"within its own region", AW_SLIDE | AW_HOR_POSITIVE, {10, 0, W, H}, {10, 0, W / 2, H}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const bool hide = (c.flags & AW_HIDE) != 0;
    HWND hwnd = Make("P", WS_POPUP | (hide ? static_cast<DWORD>(WS_VISIBLE) : 0), 10, 10, W, H);
    if (c.ownRegion) SetWindowRgn(hwnd, CreateRectRgn(10, 0, W, H), false);
    Pump();
    regions->clear();
    const std::uint64_t start = GetTickCount();
    ASSERT_TRUE(AnimateWindow(hwnd, 150, c.flags));
    EXPECT_GE(GetTickCount() - start, 150u);
    EXPECT_EQ(IsWindowVisible(hwnd), !hide);
    std::vector<RECT> frames;
    for (const auto& [time, box] : *regions)
      if (time > start && time < start + 150) {
        ASSERT_TRUE(box.has_value());
        frames.push_back(*box);
      }
    ASSERT_EQ(frames.size(), 14u);
    auto area = [](const RECT& r) { return (r.Right - r.Left) * (r.Bottom - r.Top); };
    for (std::size_t i = 0; i < frames.size(); ++i) {
      RECT inside;
      IntersectRect(&inside, &frames[i], &c.full);
      EXPECT_TRUE(EqualRect(&inside, &frames[i])) << i;
      EXPECT_LT(area(frames[i]), area(c.full)) << i;
      if (i > 0 && hide) { EXPECT_LE(area(frames[i]), area(frames[i - 1])) << i; }
      if (i > 0 && !hide) { EXPECT_GE(area(frames[i]), area(frames[i - 1])) << i; }
    }
    // About half way (frame 7 is at 80 ms of 150), the part named.
    const RECT& half = hide ? frames[6] : frames[7];
    EXPECT_NEAR(half.Left, c.half.Left, 4);
    EXPECT_NEAR(half.Top, c.half.Top, 4);
    EXPECT_NEAR(half.Right, c.half.Right, 4);
    EXPECT_NEAR(half.Bottom, c.half.Bottom, 4);
    if (!hide) { EXPECT_EQ(area(regions->front().second.value()), 0) << "shown with nothing uncovered"; }
    std::vector<RECT> after;
    EXPECT_EQ(GetWindowRegionRects(hwnd, after), c.ownRegion);
    if (c.ownRegion) {
      ASSERT_EQ(after.size(), 1u);
      EXPECT_TRUE(EqualRect(&after[0], &c.full));
    }
    DestroyWindow(hwnd);
  }
}

TEST_F(AnimateWindowTest, EffectsNotProvidedAndWindowsAlreadyInPlaceChangeNothing) {
  HWND popup = Make("P", WS_POPUP, 10, 10, 100, 60);
  HWND shown = Make("S", WS_POPUP | WS_VISIBLE, 10, 10, 100, 60);
  HWND child = Make("C", WS_CHILD, 0, 0, 20, 20, shown);
  Pump();
  EXPECT_FALSE(AnimateWindow(popup, 150, AW_SLIDE)) << "no direction";
  EXPECT_FALSE(AnimateWindow(popup, 150, 0)) << "no effect";
  EXPECT_FALSE(AnimateWindow(popup, 150, AW_BLEND | AW_HIDE)) << "already hidden";
  EXPECT_FALSE(AnimateWindow(shown, 150, AW_BLEND)) << "already shown";
  EXPECT_FALSE(AnimateWindow(child, 150, AW_BLEND));
  EXPECT_FALSE(IsWindowVisible(popup));
  EXPECT_FALSE(IsWindowVisible(child));
  EXPECT_EQ(GetWindowLongPtr(popup, GWL_EXSTYLE) & WS_EX_LAYERED, 0);
}

}  // namespace
}  // namespace platform::testing
