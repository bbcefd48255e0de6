// The progress bar: its range and position rules, and the bar it paints,
// part by part.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/backend/headless/headless_backend.h"
#include "platform/base/colors.h"
#include "platform/forms/application.h"
#include "platform/forms/screen.h"
#include "platform/rtl/component.h"
#include "platform/rtl/units.h"
#include "ui/editors/units.h"
#include "ui/editors_ext/progress_bar.h"

namespace ui {
namespace {

using namespace platform;

class ProgressBarTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        screen = std::make_unique<HeadlessBackend>(400, 300);
        SetBackend(screen.get());
        InitializeForms();
        editors::AddEditorUnits();
        AddProgressBarUnit();
        InitializeUnits();
        form = Application->CreateForm<TForm>();
        form->SetBounds(10, 10, 360, 120);
        bar = new TcxProgressBar(form);
        bar->SetBounds(10, 20, 321, 21);
        bar->SetParent(form);
    }
    void TearDown() override
    {
        FinalizeUnits();
        FinalizeForms();
        SetBackend(nullptr);
        screen.reset();
    }

    // The screen pixel as 0xRRGGBB.
    std::uint32_t BarPixel(int x, int y) const
    {
        const TPoint o = bar->ClientOrigin();
        return screen->ScreenPixel(o.X + x, o.Y + y) & 0xFFFFFF;
    }
    static std::uint32_t Rgb(int sysColor)
    {
        const COLORREF c = GetSysColor(sysColor);
        return (c & 0xFF) << 16 | (c & 0xFF00) | (c >> 16 & 0xFF);
    }

    std::unique_ptr<HeadlessBackend> screen;
    TForm* form = nullptr;
    TcxProgressBar* bar = nullptr;
};

TEST_F(ProgressBarTest, TheRangeKeepsItsBoundsInOrder)
{
    TcxProgressBarProperties& p = *bar->Properties();
    p.SetMax(50);
    p.SetMin(80);
    EXPECT_EQ(p.Min(), 80);
    EXPECT_EQ(p.Max(), 80);
    p.SetMax(10);
    EXPECT_EQ(p.Min(), 10);
    EXPECT_EQ(p.Max(), 10);
}

TEST_F(ProgressBarTest, ThePositionIsLimitedToANonEmptyRange)
{
    struct Case {
        double min, max, value, expected;
    };
    const Case cases[] = {
        {0, 100, 40, 40}, {0, 100, 250, 100}, {10, 20, 5, 10}, {0, 1000, 999.5, 999.5},
        // An empty range shows nothing new: the position stays where it was.
        {0, 0, 70, 0}, {5, 5, 70, 0},
    };
    for (const Case& c : cases) {
        bar->SetPosition(0);
        bar->Properties()->SetMin(c.min);
        bar->Properties()->SetMax(c.max);
        bar->SetPosition(c.value);
        EXPECT_EQ(bar->Position(), c.expected) << c.min << ".." << c.max << " <- " << c.value;
    }
}

TEST_F(ProgressBarTest, WhileLoadingThePositionIsKeptAsGiven)
{
    bar->Properties()->SetMax(0);
    {
        TLoadingBracket loading(form);
        auto* loaded = new TcxProgressBar(form);
        loaded->SetPosition(150);
        EXPECT_EQ(loaded->Position(), 150);
    }
}

TEST_F(ProgressBarTest, TheFilledPartFollowsThePosition)
{
    form->Show();
    bar->Properties()->SetMax(4000);
    bar->SetPosition(1000);
    HeadlessBackend::ProcessMessages();
    ASSERT_TRUE(screen->SaveWindowScreenshot(form->Handle(), EDITORS_EXT_TEST_OUTPUT_DIR "/progress_bar_quarter.png"));
    // Inside the one-pixel frame the bar runs from x = 1 to 319; a quarter
    // of its 319 pixels is 79 whole pixels, in the default navy.
    const std::uint32_t navy = 0x000080;
    // The frame shows round the track, in the look's border colour.
    for (const TPoint edge : {TPoint{0, 10}, TPoint{320, 10}, TPoint{160, 0}, TPoint{160, 20}})
        EXPECT_EQ(BarPixel(edge.X, edge.Y), Rgb(COLOR_BTNSHADOW)) << edge.X << "," << edge.Y;
    EXPECT_EQ(BarPixel(2, 10), navy);
    EXPECT_EQ(BarPixel(79, 10), navy);
    EXPECT_EQ(BarPixel(81, 10), Rgb(COLOR_BTNFACE));
    EXPECT_EQ(BarPixel(318, 10), Rgb(COLOR_BTNFACE));
    // The percentage is written over the middle of the bar.
    bool text = false;
    for (int x = 140; x < 180; ++x)
        for (int y = 4; y < 17; ++y)
            text = text || BarPixel(x, y) != Rgb(COLOR_BTNFACE);
    EXPECT_TRUE(text);

    bar->SetPosition(4000);
    HeadlessBackend::ProcessMessages();
    EXPECT_EQ(BarPixel(318, 10), navy);
}

// A solid bar fills its parts without a clip: the filled part, the
// overload zone and the peak marker each take exactly their pixels of the
// track, and the frame round it stays.
TEST_F(ProgressBarTest, ASolidBarPaintsEachPartOnItsOwnPixels)
{
    form->Show();
    TcxProgressBarProperties* p = bar->Properties();
    p->SetMax(319);
    p->SetShowText(false);
    p->SetBeginColor(static_cast<TColor>(RGB(0, 0, 200)));
    p->SetOverloadBeginColor(static_cast<TColor>(RGB(200, 0, 0)));
    p->SetPeakColor(static_cast<TColor>(RGB(0, 200, 0)));
    const std::uint32_t blue = 0x0000C8, red = 0xC80000, green = 0x00C800, face = Rgb(COLOR_BTNFACE);
    struct Case {
        const char* name;
        double position;
        bool overload, peak;
        double overloadValue, peakValue;
    };
    const Case cases[] = {
        {"empty", 0, false, false, 0, 0},
        {"a third", 106, false, false, 0, 0},
        {"full", 319, false, false, 0, 0},
        {"into the overload", 250, true, false, 200, 0},
        {"overload from the start", 100, true, false, 0, 0},
        {"below the overload", 150, true, false, 200, 0},
        {"a peak beyond", 100, false, true, 0, 280},
        {"a peak at the end", 50, false, true, 0, 319},
        {"overload and peak", 260, true, true, 240, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        p->SetShowOverload(c.overload);
        p->SetOverloadValue(c.overloadValue);
        p->SetShowPeak(c.peak);
        p->SetPeakValue(c.peakValue);
        bar->SetPosition(c.position);
        bar->Invalidate();
        HeadlessBackend::ProcessMessages();
        // The track runs from x = 1 to 319: one pixel of it per unit.
        const int filled = static_cast<int>(c.position);
        const int overloadFrom = c.overload && c.position >= c.overloadValue ? static_cast<int>(c.overloadValue) : filled;
        const int peakAt = c.peak ? std::min(static_cast<int>(std::max(c.peakValue, c.position)), 319 - 2) : -10;
        for (int x = 1; x < 320; ++x) {
            const int unit = x - 1;
            std::uint32_t expected = unit < overloadFrom ? blue : unit < filled ? red : face;
            if (unit >= peakAt && unit < peakAt + 2) expected = green;
            EXPECT_EQ(BarPixel(x, 10), expected) << "x " << x;
        }
        for (const TPoint edge : {TPoint{0, 10}, TPoint{320, 10}, TPoint{160, 0}, TPoint{160, 20}})
            EXPECT_EQ(BarPixel(edge.X, edge.Y), Rgb(COLOR_BTNSHADOW)) << edge.X << "," << edge.Y;
    }
}

// A bar is drawn straight onto the control unless the control is
// double-buffered: both ways give the same pixels, and what lies past the
// track (a text longer than the bar, a peak wider than it, the highlight)
// stays off the frame.
TEST_F(ProgressBarTest, DrawnStraightOrThroughItsBitmapTheBarIsTheSame)
{
    form->Show();
    struct Case {
        const char* name;
        void (*setup)(TcxProgressBarProperties*);
    };
    const Case cases[] = {
        {"a text longer than the bar", [](TcxProgressBarProperties* p) { p->SetText("Обмен с ККМ идёт"); }},
        {"a peak wider than the track",
         [](TcxProgressBarProperties* p) {
             p->SetShowText(false);
             p->SetShowPeak(true);
             p->SetPeakSize(60);
         }},
        {"the highlight", [](TcxProgressBarProperties* p) { p->SetBarStyle(cxbsAnimation); }},
        {"gradient LEDs with a bevel",
         [](TcxProgressBarProperties* p) {
             p->SetBarStyle(cxbsGradientLEDs);
             p->SetBarBevelOuter(cxbvRaised);
         }},
    };
    const int width = 40, height = 21;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        delete bar;
        bar = new TcxProgressBar(form);
        bar->SetBounds(10, 20, width, height);
        bar->SetParent(form);
        c.setup(bar->Properties());
        bar->SetPosition(60);
        auto pixels = [&](bool doubleBuffered) {
            bar->SetDoubleBuffered(doubleBuffered);
            bar->Invalidate();
            bar->Update();
            std::vector<std::uint32_t> all;
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x) all.push_back(BarPixel(x, y));
            return all;
        };
        const std::vector<std::uint32_t> buffered = pixels(true);
        EXPECT_EQ(pixels(false), buffered);
        for (int y = 1; y < height - 1; ++y) {
            EXPECT_EQ(BarPixel(0, y), Rgb(COLOR_BTNSHADOW)) << "y " << y;
            EXPECT_EQ(BarPixel(width - 1, y), Rgb(COLOR_BTNSHADOW)) << "y " << y;
        }
    }
}

} // namespace
} // namespace ui
