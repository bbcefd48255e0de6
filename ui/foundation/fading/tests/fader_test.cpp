// The fader on the virtual clock: fade-in and fade-out frames and their
// alphas, reversal, the limits of frame counts and delays, the eleventh
// fade, the conditions under which nothing fades, and objects freed while
// their fade runs (also from inside their own repaint).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/backend/headless/headless_backend.h"
#include "platform/user/message_loop.h"
#include "platform/user/system.h"
#include "ui/foundation/fading/fader.h"
#include "ui/foundation/graphics/gdiplus_binding.h"
#include "ui/foundation/graphics/png_image.h"

namespace foundation {
namespace {

using namespace platform;

// Drives the fader through a probe that records the blue value of each frame it is asked to paint,
// so a whole fade can be compared as a list of alphas. The fixture supplies a headless screen, the
// image library and menu animation, and moves the clock in 10 ms steps, each followed by message
// processing so that the timer fires. Starting a fade records one frame at once, before any tick,
// and ending it records the final image, so a fade that runs its course gives two more entries
// than it has blended frames.
constexpr std::uint32_t Red = 0xFFFF0000u, Blue = 0xFF0000FFu;

std::unique_ptr<TdxGPImage> Plain(std::uint32_t colour, int w = 2, int h = 2) {
    return TdxGPImage::CreateFromBits(w, h, TRGBColors(static_cast<std::size_t>(w * h), colour), false);
}

// Cold is red, hot is blue: the blue of a frame's first pixel is its alpha.
class TFadeProbe : public TdxFadingObjectHelper {
public:
    std::vector<int> frames;  // the blue of each frame the fader asked to paint
    int ended = 0;
    bool mayFade = true;
    // Counted from 1 with the starting frame included; -1 never matches, as the count is at least
    // 1 when it is compared.
    int deleteSelfAtFrame = -1;
    int inFrames = 0, inDelay = 0;  // 0: leave the defaults
    int* liveCount = nullptr;

    // Lets a test see that a probe is gone without touching the freed object.
    ~TFadeProbe() override {
        if (liveCount) --*liveCount;
    }
    int LastBlue() const { return frames.empty() ? -1 : frames.back(); }

    // The base call must stay, since it clears the pointer that NotFading tests.
    void FadingEnd() override {
        ++ended;
        TdxFadingObjectHelper::FadingEnd();
    }
    void GetFadingImages(std::unique_ptr<TdxGPImage>& cold, std::unique_ptr<TdxGPImage>& hot, int& fadeInFrames,
                         int& fadeInDelay, int& fadeOutFrames, int& fadeOutDelay) override {
        // Checked before the probe puts in its own values, so each started fade also proves that
        // the defaults arrive filled in.
        EXPECT_EQ(fadeInFrames, 4);
        EXPECT_EQ(fadeInDelay, 15);
        EXPECT_EQ(fadeOutFrames, 12);
        EXPECT_EQ(fadeOutDelay, 20);
        TdxFadingObjectHelper::GetFadingImages(cold, hot, fadeInFrames, fadeInDelay, fadeOutFrames, fadeOutDelay);
        if (inFrames) fadeInFrames = inFrames;
        if (inDelay) fadeInDelay = inDelay;
    }

protected:
    bool CanFadeNow() override { return mayFade; }
    void MakeFadeImages(std::unique_ptr<TdxGPImage>& cold, std::unique_ptr<TdxGPImage>& hot) override {
        cold = Plain(Red);
        hot = Plain(Blue);
    }
    void RepaintFaded() override {
        ASSERT_FALSE(NotFading());
        TdxGPImage* image = nullptr;
        // Find still returns the fade during the closing repaint, because End detaches the object
        // only after it.
        ASSERT_TRUE(dxFader()->Find(this)->GetImage(image));
        TRGBColors bits;
        image->GetBits(bits);
        frames.push_back(static_cast<int>(bits[0] & 0xFF));
        // Must stay the last statement, as no member may be touched once the probe is deleted.
        if (static_cast<int>(frames.size()) == deleteSelfAtFrame) delete this;
    }
};

class FaderTest : public ::testing::Test {
protected:
    // The backend is set before the fader, whose constructor creates a timer. Menu animation is
    // switched on because a new fader is in mode 0 and follows that setting.
    void SetUp() override {
        screen = std::make_unique<HeadlessBackend>(320, 240);
        SetBackend(screen.get());
        SetOptionalFunctionPresent("gdiplus", true);
        SetSystemParameter(SPI_GETMENUANIMATION, 1);
        RegisterPNGGraphic();
        CreateFader();
    }
    // The fader goes first, while the image library and the backend are still there. Messages left
    // in the queue are drained so that they do not reach the next test.
    void TearDown() override {
        FreeFader();
        UnregisterPNGGraphic();
        UnloadGdiPlus();
        SetOptionalFunctionPresent("gdiplus", true);
        SetSystemParameter(SPI_GETMENUANIMATION, 0);
        MSG msg;
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        }
        SetBackend(nullptr);
        screen.reset();
    }
    // One 10 ms timer tick on the virtual clock.
    void Tick(int count = 1) {
        // Time moves one interval at a time, with messages handled in between, so each step is
        // seen by the fader as a tick of its own.
        for (int i = 0; i < count; ++i) {
            screen->Advance(10);
            HeadlessBackend::ProcessMessages();
        }
    }
    std::unique_ptr<HeadlessBackend> screen;
};

TEST_F(FaderTest, FadeInTakesFourFramesOfOneTick) {
    TFadeProbe probe;

    dxFader()->StartFadeIn(&probe);
    EXPECT_FALSE(probe.NotFading());
    EXPECT_TRUE(dxFader()->TimerEnabled());
    EXPECT_EQ(probe.frames, std::vector<int>{0});
    Tick(4);
    // The default 15 ms is one tick, and 256 / 4 gives steps of 64; the fourth would be 256 and is
    // cut to 255.
    EXPECT_EQ(probe.frames, (std::vector<int>{0, 64, 128, 192, 255}));
    EXPECT_EQ(probe.ended, 0);
    // The fifth tick finds no frame left and ends the fade, which paints the hot image once more:
    // a sixth entry, again 255.
    Tick();
    EXPECT_EQ(probe.frames.size(), 6u);
    EXPECT_EQ(probe.LastBlue(), 255);
    EXPECT_EQ(probe.ended, 1);
    EXPECT_TRUE(probe.NotFading());
    EXPECT_EQ(dxFader()->Count(), 0);
    EXPECT_FALSE(dxFader()->TimerEnabled());
}

TEST_F(FaderTest, FadeOutTakesTwelveFramesOfTwoTicks) {
    TFadeProbe probe;
    dxFader()->StartFadeOut(&probe);
    EXPECT_EQ(probe.frames, std::vector<int>{255});
    std::vector<int> expected{255};
    for (int stage = 1; stage <= 12; ++stage) {
        Tick();
        // The first tick of each pair only counts the delay, so the number of frames has not grown
        // yet.
        EXPECT_EQ(probe.frames.size(), static_cast<std::size_t>(stage)) << stage;
        Tick();
        // 256 / 12 is 21 in whole numbers, so stage 12 gives 255 - 252 = 3. The cold image's 0
        // comes only with the two ticks after the loop.
        expected.push_back(255 - 21 * stage);
        EXPECT_EQ(probe.frames, expected) << stage;
    }
    EXPECT_EQ(probe.ended, 0);
    Tick(2);
    EXPECT_EQ(probe.ended, 1);
    EXPECT_EQ(probe.LastBlue(), 0);
}

// Leaving after 2 of 4 fade-in frames: (1 - 2/5) x 12 = 7.2, so the fade
// out goes on from stage 7; asking for the running direction changes
// nothing.
TEST_F(FaderTest, ReversalAtStageSeven) {
    TFadeProbe probe;
    dxFader()->StartFadeIn(&probe);
    Tick(2);
    dxFader()->StartFadeIn(&probe);
    EXPECT_EQ(dxFader()->Find(&probe)->Stage(), 2);
    dxFader()->StartFadeOut(&probe);
    TdxFadingElement* fade = dxFader()->Find(&probe);
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(fade->Direction(), fdOut);
    EXPECT_EQ(fade->Stage(), 7);
    EXPECT_EQ(fade->DelayCount(), 2);
    // The fade-out delay of 20 ms needs two ticks per frame, so these lead to stage 8, with alpha
    // 255 - 168 = 87.
    Tick(2);
    EXPECT_EQ(probe.LastBlue(), 255 - 21 * 8);
    // Eight ticks are four more frames, which brings the fade to stage 12 and alpha 3.
    Tick(8);
    EXPECT_EQ(probe.LastBlue(), 255 - 21 * 12);
    Tick(2);
    EXPECT_EQ(probe.ended, 1);
    EXPECT_EQ(probe.LastBlue(), 0);
}

// The rows cover both sides of each limit: 50 frames are cut to 32 but -3 gives the default 4, and
// delays of 5 and 9 give the default 15 while 301 is cut to 300.
TEST_F(FaderTest, FrameCountsAndDelaysAreLimited) {
    struct Case {
        int frames, delay, wantFrames, wantDelay;
    } cases[] = {
        {50, 5, 32, 15}, {-3, 9, 4, 15}, {32, 10, 32, 10}, {1, 301, 1, 300}, {7, 40, 7, 40},
    };
    for (const Case& c : cases) {
        TFadeProbe probe;
        probe.inFrames = c.frames;
        probe.inDelay = c.delay;
        dxFader()->StartFadeIn(&probe);
        TdxFadingElement* fade = dxFader()->Find(&probe);
        ASSERT_NE(fade, nullptr);
        EXPECT_EQ(fade->FrameCount(fdIn), c.wantFrames) << c.frames;
        EXPECT_EQ(fade->FrameDelay(fdIn), c.wantDelay) << c.delay;
        EXPECT_EQ(fade->DelayCount(), std::max(c.wantDelay / 10, 1)) << c.delay;
        dxFader()->StopFading(&probe);
    }
    // 50 frames asked for at 5 ms: 32 frames of one tick each.
    TFadeProbe probe;
    probe.inFrames = 50;
    probe.inDelay = 5;
    dxFader()->StartFadeIn(&probe);
    Tick(32);
    // The starting frame plus 32 blended ones. Each step is 256 / 32 = 8, so the first blended
    // frame has alpha 8 and the last is cut from 256 to 255.
    EXPECT_EQ(probe.frames.size(), 33u);
    EXPECT_EQ(probe.frames[1], 8);
    EXPECT_EQ(probe.LastBlue(), 255);
    EXPECT_EQ(probe.ended, 0);
    Tick();
    EXPECT_EQ(probe.ended, 1);
}

TEST_F(FaderTest, AnEleventhFadeEndsTheOldestAtItsFinalImage) {
    std::vector<std::unique_ptr<TFadeProbe>> probes;
    for (int i = 0; i < 11; ++i) {
        probes.push_back(std::make_unique<TFadeProbe>());
        dxFader()->StartFadeIn(probes.back().get());
        // Only the first probe gets a tick, so it is caught in the middle of its fade, at 64, when
        // the eleventh start pushes it out.
        if (i == 0) Tick();
    }
    EXPECT_EQ(dxFader()->Count(), 10);
    EXPECT_EQ(probes[0]->ended, 1);
    // The jump from 64 to 255 is the hot image painted by End, without the frames in between.
    EXPECT_EQ(probes[0]->frames, (std::vector<int>{0, 64, 255}));
    EXPECT_TRUE(probes[0]->NotFading());
    for (int i = 1; i < 11; ++i) EXPECT_FALSE(probes[i]->NotFading()) << i;
}

// Each row breaks one condition and leaves the others met. Apart from the first, the rows avoid
// mode 0, so the menu animation setting plays no part in them.
TEST_F(FaderTest, NothingFadesWhenFadingCannotRun) {
    struct Case {
        const char* what;
        int mode;
        bool animation, imageLibrary, mayFade;
    } cases[] = {
        {"menu animation off", 0, false, true, true},
        {"image library absent", 1, true, false, true},
        {"mode never", 2, true, true, true},
        {"object refuses", 1, true, true, false},
    };
    for (const Case& c : cases) {
        dxFader()->SetMode(c.mode);
        SetSystemParameter(SPI_GETMENUANIMATION, c.animation ? 1 : 0);
        SetOptionalFunctionPresent("gdiplus", c.imageLibrary);
        UnloadGdiPlus();
        TFadeProbe probe;
        probe.mayFade = c.mayFade;
        dxFader()->StartFadeIn(&probe);
        EXPECT_TRUE(probe.NotFading()) << c.what;
        EXPECT_TRUE(probe.frames.empty()) << c.what;
        EXPECT_FALSE(dxFader()->TimerEnabled()) << c.what;
    }
    SetOptionalFunctionPresent("gdiplus", true);
    // Mode 1 does not ask the system, so the fade starts although menu animation is off.
    dxFader()->SetMode(1);
    SetSystemParameter(SPI_GETMENUANIMATION, 0);
    TFadeProbe probe;
    dxFader()->StartFadeIn(&probe);
    EXPECT_FALSE(probe.NotFading());
}

// An object freed while its fade runs is never called again: between
// ticks, and from inside its own repaint.
TEST_F(FaderTest, AnObjectFreedMidFadeIsNotCalledBack) {
    int live = 2;
    auto* first = new TFadeProbe;
    first->liveCount = &live;
    auto* second = new TFadeProbe;
    second->liveCount = &live;
    // The starting frame is the first and the first tick brings the second, so the probe deletes
    // itself during the second tick.
    second->deleteSelfAtFrame = 3;
    TFadeProbe bystander;
    dxFader()->StartFadeIn(first);
    dxFader()->StartFadeIn(second);
    dxFader()->StartFadeIn(&bystander);
    Tick();
    // No call into the object is under way here, so its element is removed at once, inside the
    // destructor.
    delete first;
    // The freed object's element went with it (its address is not used
    // again); the others stay.
    EXPECT_EQ(dxFader()->Count(), 2);
    EXPECT_NE(dxFader()->Find(second), nullptr);
    EXPECT_NE(dxFader()->Find(&bystander), nullptr);
    // The second probe is deleted inside its own repaint. Its element outlives that call and is
    // removed by the fader's Tick as soon as the call returns.
    Tick();
    EXPECT_EQ(live, 0);
    EXPECT_EQ(dxFader()->Count(), 1);
    // With the two ticks before, the bystander has had five: four blended frames and the one that
    // ends its fade.
    Tick(3);
    EXPECT_EQ(bystander.ended, 1);
    EXPECT_EQ(dxFader()->Count(), 0);
    EXPECT_FALSE(dxFader()->TimerEnabled());
}

// A stopped fade ends at its final image; the helper paints the frames it
// is given. The fade-in frames of a button-like picture are written out.
TEST_F(FaderTest, StoppedFadeEndsAtTheFinalImageAndFramesArePictured) {
    TFadeProbe probe;
    dxFader()->StartFadeOut(&probe);
    // Two frames into the fade-out the alpha is 255 - 42 = 213, so the 0 checked below can only
    // come from the stop.
    Tick(4);
    dxFader()->StopFading(&probe);
    EXPECT_EQ(probe.LastBlue(), 0);
    EXPECT_EQ(probe.ended, 1);
    // With no running fade left, a second stop does nothing and FadingEnd is not called again.
    dxFader()->StopFading(&probe);
    EXPECT_EQ(probe.ended, 1);

    // Cold: a grey face with a dark frame; hot: a light blue face with a
    // blue frame. Frames 0..5 of the fade in, side by side.
    const int w = 40, h = 20;
    auto face = [&](std::uint32_t fill, std::uint32_t frame) {
        TRGBColors bits;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) bits.push_back(x == 0 || y == 0 || x == w - 1 || y == h - 1 ? frame : fill);
        return TdxGPImage::CreateFromBits(w, h, bits, false);
    };
    struct Button : TdxFadingObjectHelper {
        // A local struct cannot use the enclosing function's lambda directly, so it is handed over
        // here; it must be set before the fade starts, because calling an empty std::function
        // throws.
        std::function<std::unique_ptr<TdxGPImage>(std::uint32_t, std::uint32_t)> make;
        std::vector<TRGBColors> shots;
        bool CanFadeNow() override { return true; }
        void MakeFadeImages(std::unique_ptr<TdxGPImage>& cold, std::unique_ptr<TdxGPImage>& hot) override {
            cold = make(0xFFD4D0C8u, 0xFF808080u);
            hot = make(0xFFC1D2EEu, 0xFF316AC5u);
        }
        void RepaintFaded() override {
            TdxGPImage* image = nullptr;
            dxFader()->Find(this)->GetImage(image);
            shots.emplace_back();
            image->GetBits(shots.back());
        }
    } button;
    button.make = face;
    dxFader()->StartFadeIn(&button);
    // Four blended frames and the closing image, which with the starting frame make the six
    // pictures checked next.
    Tick(5);
    ASSERT_EQ(button.shots.size(), 6u);
    // Each picture takes w + 4 columns, so the white fill remains as a gap of 4 pixels after each
    // one: 6 x 44 = 264 pixels across.
    std::vector<std::uint32_t> strip(static_cast<std::size_t>(6 * (w + 4) * h), 0xFFFFFFFFu);
    for (int f = 0; f < 6; ++f)
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                strip[static_cast<std::size_t>(y * 6 * (w + 4) + f * (w + 4) + x)] =
                    button.shots[static_cast<std::size_t>(f)][static_cast<std::size_t>(y * w + x)];
    // Index w + 1 is the pixel at column 1, row 1, the first one inside the border, so it shows
    // the fill colour.
    EXPECT_EQ(button.shots[0][w + 1], 0xFFD4D0C8u);
    EXPECT_EQ(button.shots[5][w + 1], 0xFFC1D2EEu);
    ASSERT_TRUE(WritePng(std::string(FADING_TEST_OUTPUT_DIR) + "/fade_in_frames.png", strip.data(), 6 * (w + 4), h,
                         false));
}

}  // namespace
}  // namespace foundation
