// The blend animation: the alpha steps on the clock while the window shows
// or hides, the window ends as it was (not layered, or with its own alpha),
// and the effects not provided change nothing.
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/user/animate_window.h"
#include "platform/user/backend.h"
#include "platform/user/styles.h"
#include "platform/user/tests/test_support.h"

namespace platform::testing {
namespace {

// Remembers the alpha of every change of a layered window, with the time.
class AlphaRecorder : public HeadlessBackend {
 public:
  using HeadlessBackend::HeadlessBackend;
  void TopLevelChanged(HWND hwnd, unsigned changes) override {
    if (changes & ChangeLayered) steps.emplace_back(Now(), GetLayeredInfo(hwnd).alpha);
  }
  std::vector<std::pair<std::uint64_t, int>> steps;
};

class AnimateWindowTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    auto recorder = std::make_unique<AlphaRecorder>(800, 600);
    steps = &recorder->steps;
    screen = std::move(recorder);
    SetBackend(screen.get());
  }
  std::vector<std::pair<std::uint64_t, int>>* steps = nullptr;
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

TEST_F(AnimateWindowTest, EffectsNotProvidedAndWindowsAlreadyInPlaceChangeNothing) {
  HWND popup = Make("P", WS_POPUP, 10, 10, 100, 60);
  HWND shown = Make("S", WS_POPUP | WS_VISIBLE, 10, 10, 100, 60);
  HWND child = Make("C", WS_CHILD, 0, 0, 20, 20, shown);
  Pump();
  EXPECT_FALSE(AnimateWindow(popup, 150, AW_SLIDE | AW_VER_POSITIVE));
  EXPECT_FALSE(AnimateWindow(popup, 150, AW_BLEND | AW_HIDE)) << "already hidden";
  EXPECT_FALSE(AnimateWindow(shown, 150, AW_BLEND)) << "already shown";
  EXPECT_FALSE(AnimateWindow(child, 150, AW_BLEND));
  EXPECT_FALSE(IsWindowVisible(popup));
  EXPECT_FALSE(IsWindowVisible(child));
  EXPECT_EQ(GetWindowLongPtr(popup, GWL_EXSTYLE) & WS_EX_LAYERED, 0);
}

}  // namespace
}  // namespace platform::testing
