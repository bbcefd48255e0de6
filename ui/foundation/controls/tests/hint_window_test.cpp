// The hint window base: kept inside the work area, faded in or slid out
// from an edge unless its text is long, the animation flags, the widest
// line of a text, and hints placed for right-to-left controls.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/forms/application.h"
#include "platform/user/backend.h"
#include "platform/user/styles.h"
#include "platform/user/system.h"
#include "platform/user/window.h"
#include "ui/foundation/controls/control_utils.h"
#include "ui/foundation/controls/hint_window.h"
#include "ui/foundation/controls/tests/control_test_support.h"
#include "ui/foundation/controls/tests/controls_test_support.h"

namespace foundation::testing {
namespace {

using namespace platform;

// Remembers the alpha of each change of a layered window (the frames of a
// blend) and, while a rectangle is watched, the screen's pixels there each
// time a window shows what it drew (the frames of a slide).
class AlphaFrames : public HeadlessBackend {
public:
    using HeadlessBackend::HeadlessBackend;
    void TopLevelChanged(HWND hwnd, unsigned changes) override {
        if (changes & ChangeLayered) frames.push_back(GetLayeredInfo(hwnd).alpha);
    }
    void Present(HWND hwnd, const RECT& damage) override {
        HeadlessBackend::Present(hwnd, damage);
        if (IsRectEmpty(&watched)) return;
        const std::vector<std::uint32_t> all = ComposeScreen();
        std::vector<std::uint32_t> part;
        for (int y = watched.Top; y < watched.Bottom; ++y)
            for (int x = watched.Left; x < watched.Right; ++x) part.push_back(all[y * width() + x]);
        pictures.push_back(std::move(part));
    }
    std::vector<int> frames;
    RECT watched{};
    std::vector<std::vector<std::uint32_t>> pictures;
};

class HintTest : public ControlsTest {
protected:
    std::unique_ptr<HeadlessBackend> MakeScreen() override { return std::make_unique<AlphaFrames>(800, 600); }
    AlphaFrames& Screen() { return *static_cast<AlphaFrames*>(screen.get()); }
    std::vector<int>& Frames() { return Screen().frames; }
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

// A sliding hint grows from the edge its kind names over its animation
// time, its far side coming in first: each frame shows more of it, the rest
// of its rectangle still shows what was under it. The frames are written
// side by side into a picture.
TEST_F(HintTest, ASlidingHintGrowsFromItsEdge) {
    SetOptionalFunctionPresent("AnimateWindow", true);
    SetSystemParameter(SPI_GETTOOLTIPANIMATION, 1);
    constexpr int W = 120, H = 40;
    const TRect at = Bounds(30, 40, W, H);
    struct Case {
        const char* what;
        TcxHintAnimate kind;
        // A point of the hint's rectangle shown early and one shown only late.
        TPoint early, late;
        // Whether the text (at the hint's top left) is seen in the early
        // frames: the far side of the hint comes in first.
        bool textEarly;
        const char* picture;
    };
    for (const Case& c :
         {Case{"downwards", cxhaSlideDownward, {W / 2, 2}, {W / 2, H - 3}, false, "hint_slide_down.png"},
          Case{"from the left", cxhaSlideFromLeft, {2, H / 2}, {W - 3, H / 2}, false, "hint_slide_right.png"},
          Case{"upwards", cxhaSlideUpward, {W / 2, H - 3}, {W / 2, 2}, true, "hint_slide_up.png"},
          Case{"from the centre", cxhaCenter, {W / 2, H / 2}, {2, 2}, false, "hint_slide_centre.png"}}) {
        SCOPED_TRACE(c.what);
        auto* hint = new TcxBaseHintWindow(Application);
        hint->SetAnimationStyle(c.kind);
        hint->SetAnimationDelay(100);
        hint->SetNeedEraseBackground(true);
        hint->SetColor(clYellow);
        hint->HandleNeeded();
        Pump();
        const std::uint32_t under = screen->ScreenPixel(at.Left + c.late.X, at.Top + c.late.Y);
        Screen().pictures.clear();
        Screen().watched = at;
        hint->ActivateHint(at, "Остановка");
        Screen().watched = RECT{};
        ASSERT_EQ(hint->BoundsRect(), at);
        const std::uint32_t shown = screen->ScreenPixel(at.Left + c.late.X, at.Top + c.late.Y);
        ASSERT_NE(shown, under);
        const auto& pictures = Screen().pictures;
        ASSERT_GE(pictures.size(), 8u);
        auto pixel = [&](std::size_t frame, TPoint p) { return pictures[frame][p.Y * W + p.X]; };
        // The frames drawn while it slides: the early point already shows
        // the hint in the first of them, the late one only in the last.
        const std::size_t sliding = pictures.size() - 1;
        EXPECT_EQ(pixel(1, c.early), shown);
        EXPECT_EQ(pixel(1, c.late), under);
        EXPECT_EQ(pixel(sliding - 1, c.late), under);
        EXPECT_EQ(pixel(sliding, c.late), shown);
        auto hasText = [&](std::size_t frame) {
            return std::any_of(pictures[frame].begin(), pictures[frame].end(), [](std::uint32_t v) {
                return (v & 0xFF) < 0x40 && ((v >> 8) & 0xFF) < 0x40 && ((v >> 16) & 0xFF) < 0x40;
            });
        };
        EXPECT_EQ(hasText(1), c.textEarly);
        EXPECT_TRUE(hasText(sliding));
        std::size_t before = 0;
        for (std::size_t f = 0; f < pictures.size(); ++f) {
            const auto covered = static_cast<std::size_t>(
                std::count_if(pictures[f].begin(), pictures[f].end(), [&](std::uint32_t v) { return v != under; }));
            EXPECT_GE(covered, before) << f;
            before = covered;
        }
        std::vector<std::uint32_t> strip(static_cast<std::size_t>(pictures.size() * (W + 2)) * H, 0xFF000000u);
        for (std::size_t f = 0; f < pictures.size(); ++f)
            for (int y = 0; y < H; ++y)
                for (int x = 0; x < W; ++x) strip[(y * pictures.size() * (W + 2)) + f * (W + 2) + x] = pixel(f, {x, y});
        ASSERT_TRUE(WritePng(OutputPath(c.picture), strip.data(), static_cast<int>(pictures.size() * (W + 2)), H,
                             false));
        delete hint;
        Pump();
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

// A hint for a control that reads right-to-left (by its own mode or its
// form's) is placed to the left of the hint position by its widest line and
// 5 pixels, and shows there; the modes that keep the left alignment leave it.
TEST_F(PrepareHintTest, ARightToLeftHintMovesLeftByItsWidestLine) {
    TForm* form = MakeForm();
    auto* control = new TTestContentControl(form);
    control->SetParent(form);
    control->SetBounds(10, 10, 200, 100);
    Application->OnShowHint = [](std::string& hint, bool&, THintInfo& i) {
        hint = "Остановка\nАвтовокзал, платформа 3";
        i.HintWindowClass = THintWindowClass::Of<TcxBaseHintWindow>();
        i.HintPos = {400, 300};
    };
    struct Case {
        const char* what;
        TBiDiMode formMode, controlMode;
        bool ownMode, movesLeft;
    };
    for (const Case& c : {Case{"left-to-right", bdLeftToRight, bdLeftToRight, false, false},
                          Case{"right-to-left form", bdRightToLeft, bdLeftToRight, false, true},
                          Case{"right-to-left control", bdLeftToRight, bdRightToLeft, true, true},
                          Case{"reading only", bdRightToLeftReadingOnly, bdLeftToRight, false, false},
                          Case{"no alignment", bdLeftToRight, bdRightToLeftNoAlign, true, false}}) {
        SCOPED_TRACE(c.what);
        form->SetBiDiMode(c.formMode);
        control->SetParentBiDiMode(true);
        if (c.ownMode) control->SetBiDiMode(c.controlMode);
        THintWindow* window = nullptr;
        THintInfo info;
        TRect rect = Rect(100, 120, 150, 140);
        std::string text = "Остановка";
        ASSERT_TRUE(PrepareHintWindow(info, window, control, nullptr, rect, text));
        auto* hint = dynamic_cast<TcxBaseHintWindow*>(window);
        ASSERT_NE(hint, nullptr);
        EXPECT_EQ(window->BiDiMode(), control->BiDiMode());
        // The base draws its text only: the erase gives it its colour.
        hint->SetNeedEraseBackground(true);
        const TRect plain = window->CalcHintRect(info.HintMaxWidth, text, nullptr);
        const int shift = c.movesLeft ? window->Canvas()->TextWidth("Автовокзал, платформа 3") + 5 : 0;
        EXPECT_EQ(rect, Bounds(400 - shift, 300, plain.Width(), plain.Height()));
        window->ActivateHint(rect, text);
        EXPECT_EQ(window->BoundsRect(), rect);
        EXPECT_TRUE(IsWindowVisible(window->WindowHandle()));
        if (c.movesLeft && !c.ownMode) {
            Pump();
            ASSERT_TRUE(screen->SaveScreenshot(OutputPath("hint_right_to_left.png")));
        }
        delete window;
    }
    Application->OnShowHint = nullptr;
}

}  // namespace
}  // namespace foundation::testing
