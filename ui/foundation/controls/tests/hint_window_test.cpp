// The hint window base: kept inside the work area, faded in unless its
// text is long, the animation flags, and the widest line of a text.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/forms/application.h"
#include "platform/user/backend.h"
#include "platform/user/styles.h"
#include "platform/user/system.h"
#include "platform/user/window.h"
#include "ui/foundation/controls/control_utils.h"
#include "ui/foundation/controls/hint_window.h"
#include "ui/foundation/controls/tests/controls_test_support.h"

namespace foundation::testing {
namespace {

using namespace platform;

// Remembers the alpha of each change of a layered window: the frames of a
// blend.
class AlphaFrames : public HeadlessBackend {
public:
    using HeadlessBackend::HeadlessBackend;
    void TopLevelChanged(HWND hwnd, unsigned changes) override {
        if (changes & ChangeLayered) frames.push_back(GetLayeredInfo(hwnd).alpha);
    }
    std::vector<int> frames;
};

class HintTest : public ControlsTest {
protected:
    std::unique_ptr<HeadlessBackend> MakeScreen() override { return std::make_unique<AlphaFrames>(800, 600); }
    std::vector<int>& Frames() { return static_cast<AlphaFrames*>(screen.get())->frames; }
};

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

// A short hint fades in over its animation time where the window system
// can; 100 characters or more (Cyrillic ones counted as characters, not
// bytes), no animation, or the system's tooltip animation off show it at
// once.
TEST_F(HintTest, LongTextsAreNotAnimated) {
    SetOptionalFunctionPresent("AnimateWindow", true);
    SetSystemParameter(SPI_GETTOOLTIPANIMATION, 1);
    struct Case {
        const char* what;
        std::string text;
        TcxHintAnimate kind;
        bool tooltipAnimation;
        bool fades;
    };
    std::string cyrillic;
    for (int i = 0; i < 99; ++i) cyrillic += "ж";
    for (const Case& c : {Case{"99 characters", std::string(99, 'a'), cxhaFadeIn, true, true},
                          Case{"99 Cyrillic characters", cyrillic, cxhaFadeIn, true, true},
                          Case{"100 characters", std::string(100, 'a'), cxhaFadeIn, true, false},
                          Case{"no animation", "short", cxhaNone, true, false},
                          Case{"tooltip animation off", "short", cxhaFadeIn, false, false}}) {
        SCOPED_TRACE(c.what);
        SetSystemParameter(SPI_GETTOOLTIPANIMATION, c.tooltipAnimation ? 1 : 0);
        auto* hint = new TcxBaseHintWindow(Application);
        hint->SetAnimationStyle(c.kind);
        hint->SetAnimationDelay(200);
        // The base draws its text only: the erase gives it its colour.
        hint->SetNeedEraseBackground(true);
        hint->HandleNeeded();
        Frames().clear();
        hint->ActivateHint(Rect(10, 10, 60, 30), c.text);
        EXPECT_TRUE(IsWindowVisible(hint->WindowHandle()));
        EXPECT_EQ(GetLayeredInfo(hint->WindowHandle()).alpha, 255);
        EXPECT_EQ(GetWindowLongPtr(hint->WindowHandle(), GWL_EXSTYLE) & WS_EX_LAYERED, 0);
        if (!c.fades) {
            EXPECT_TRUE(Frames().empty());
        } else {
            // Shown transparent, then a frame every 10 ms of the 200 climbing
            // towards opaque.
            const auto shown = std::find(Frames().begin(), Frames().end(), 0);
            ASSERT_NE(shown, Frames().end());
            EXPECT_TRUE(std::is_sorted(shown, Frames().end()));
            EXPECT_EQ(Frames().back(), 255);
            EXPECT_EQ(std::count_if(shown, Frames().end(), [](int a) { return a > 0 && a < 255; }), 19);
            Pump();
            ASSERT_TRUE(screen->SaveScreenshot(OutputPath("hint_faded_in.png")));
        }
        delete hint;
    }
    SetSystemParameter(SPI_GETTOOLTIPANIMATION, 0);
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
