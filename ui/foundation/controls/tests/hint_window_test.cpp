// The hint window base: kept inside the work area, no animation for long
// texts, the animation flags, and the widest line of a text.
#include <gtest/gtest.h>

#include "platform/forms/application.h"
#include "platform/user/system.h"
#include "platform/user/window.h"
#include "ui/foundation/controls/control_utils.h"
#include "ui/foundation/controls/hint_window.h"
#include "ui/foundation/controls/tests/controls_test_support.h"

namespace foundation::testing {
namespace {

using namespace platform;
using HintTest = ControlsTest;

TEST_F(HintTest, HintPartlyOffTheRightEdgeMovesInside) {
    auto* hint = new TcxBaseHintWindow(Application);
    const TRect work = MonitorAreaAtPoint({0, 0});
    hint->ActivateHint(Rect(work.Right - 40, 100, work.Right + 60, 120), "Подсказка");
    EXPECT_EQ(hint->BoundsRect(), Rect(work.Right - 100, 100, work.Right, 120));
    EXPECT_TRUE(IsWindowVisible(hint->WindowHandle()));
    EXPECT_TRUE(IsRectEmpty(&hint->HotArea()));
    hint->ActivateHint(Rect(-30, work.Bottom - 5, 70, work.Bottom + 15), "x");
    EXPECT_EQ(hint->BoundsRect(), Rect(work.Left, work.Bottom - 20, work.Left + 100, work.Bottom));
    // No border of its own.
    EXPECT_EQ(GetWindowLongPtr(hint->WindowHandle(), GWL_STYLE) & WS_BORDER, 0);
}

TEST_F(HintTest, LongTextsAreNotAnimated) {
    SetOptionalFunctionPresent("AnimateWindow", true);
    SetSystemParameter(SPI_GETTOOLTIPANIMATION, 1);
    auto* hint = new TcxBaseHintWindow(Application);
    hint->ActivateHint(Rect(10, 10, 60, 30), std::string(99, 'a'));
    EXPECT_TRUE(hint->Animated());
    hint->ActivateHint(Rect(10, 10, 60, 30), std::string(100, 'a'));
    EXPECT_FALSE(hint->Animated());
    hint->SetAnimationStyle(cxhaNone);
    hint->ActivateHint(Rect(10, 10, 60, 30), "short");
    EXPECT_FALSE(hint->Animated());
    SetOptionalFunctionPresent("AnimateWindow", false);
}

TEST_F(HintTest, AnimationFlagsAndTheSystemDefault) {
    EXPECT_EQ(HintAnimationFlags(cxhaSlideFromLeft), 0x40001u);
    EXPECT_EQ(HintAnimationFlags(cxhaSlideUpward), 0x40008u);
    EXPECT_EQ(HintAnimationFlags(cxhaFadeIn), 0xC0000u);
    EXPECT_EQ(HintAnimationFlags(cxhaNone), 0u);
    SetSystemParameter(SPI_GETTOOLTIPANIMATION, 1);
    SetSystemParameter(SPI_GETTOOLTIPFADE, 1);
    EXPECT_EQ(EffectiveHintAnimation(cxhaAuto), cxhaFadeIn);
    SetSystemParameter(SPI_GETTOOLTIPFADE, 0);
    EXPECT_EQ(EffectiveHintAnimation(cxhaAuto), cxhaSlideDownward);
    SetSystemParameter(SPI_GETTOOLTIPANIMATION, 0);
    EXPECT_EQ(EffectiveHintAnimation(cxhaCenter), cxhaNone);
}

TEST_F(HintTest, MaxLineWidthTakesTheWidestLine) {
    auto* hint = new TcxBaseHintWindow(Application);
    const int wide = hint->Canvas()->TextWidth("a much longer line");
    EXPECT_EQ(MaxLineWidth(hint, "short\r\na much longer line\nmid"), wide);
    EXPECT_EQ(MaxLineWidth(hint, "a much longer line\r"), wide);
    EXPECT_EQ(MaxLineWidth(hint, ""), 0);
}

}  // namespace
}  // namespace foundation::testing
