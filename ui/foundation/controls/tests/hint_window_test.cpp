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

namespace foundation::testing {
namespace {

using namespace platform;
using PrepareHintTest = ControlsTest;

TEST_F(PrepareHintTest, WithoutAHandlerTheHintMayShowUntouched) {
    TForm* form = MakeForm();
    THintWindow* window = nullptr;
    THintInfo info;
    TRect rect = Rect(100, 120, 150, 140);
    std::string text = "Остановка 3";
    EXPECT_TRUE(PrepareHintWindow(info, window, form, nullptr, rect, text));
    EXPECT_EQ(window, nullptr);
    EXPECT_EQ(rect, Rect(100, 120, 150, 140));
    EXPECT_EQ(info.HintControl, form);
    EXPECT_EQ(info.HintPos, (TPoint{100, 120}));
    EXPECT_EQ(info.HintStr, text);
    EXPECT_EQ(info.CursorRect, Rect(0, 0, form->Width(), form->Height()));
}

TEST_F(PrepareHintTest, TheHandlerForbidsEmptiesOrPicksTheWindowClass) {
    TForm* form = MakeForm();
    THintWindow* window = new THintWindow(Application);
    TRect rect = Rect(100, 120, 150, 140);
    std::string text = "Рейс";
    THintInfo info;
    Application->OnShowHint = [](std::string&, bool& canShow, THintInfo&) { canShow = false; };
    EXPECT_FALSE(PrepareHintWindow(info, window, form, nullptr, rect, text));
    Application->OnShowHint = [](std::string& hint, bool&, THintInfo&) { hint.clear(); };
    EXPECT_FALSE(PrepareHintWindow(info, window, form, nullptr, rect, text));
    Application->OnShowHint = [](std::string& hint, bool&, THintInfo& i) {
        hint = "Рейс 12";
        i.HintWindowClass = THintWindowClass::Of<TcxBaseHintWindow>();
        i.HintPos = {200, 210};
    };
    ASSERT_TRUE(PrepareHintWindow(info, window, form, nullptr, rect, text));
    EXPECT_EQ(text, "Рейс 12");
    ASSERT_NE(dynamic_cast<TcxBaseHintWindow*>(window), nullptr);
    EXPECT_EQ(rect.TopLeft(), (TPoint{200, 210}));
    EXPECT_GT(rect.Width(), 0);
    Application->OnShowHint = nullptr;
}

}  // namespace
}  // namespace foundation::testing
