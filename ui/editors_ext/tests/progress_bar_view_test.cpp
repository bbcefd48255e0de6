// The progress bar as an editor kind: its setters and their side effects,
// the rectangles of the layout, the peak held by a control but not by
// cells, the highlight's animation on the virtual clock, and a picture of
// every style in the four looks.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/forms/application.h"
#include "platform/forms/bitmap.h"
#include "platform/forms/form.h"
#include "platform/rtl/units.h"
#include "platform/user/paint.h"
#include "ui/editors/edit_style.h"
#include "ui/editors/tests/editors_test_support.h"
#include "ui/editors/edit_buttons.h"
#include "ui/editors_ext/progress_bar.h"
#include "ui/editors_ext/progress_bar_filter.h"
#include "ui/editors_ext/spin_edit_properties.h"
#include "ui/editors_ext/progress_bar_view.h"
#include "ui/foundation/containers/container_style.h"
#include "ui/foundation/controls/timers.h"
#include "ui/foundation/core/registered_classes.h"
#include "ui/foundation/graphics/canvas.h"
#include "ui/foundation/lookandfeel/look_and_feel.h"
#include "ui/foundation/painters/painter_resources.h"

namespace ui {
namespace {

using namespace platform;
using editors::testing::CanvasSurface;

// Exercises the progress bar at two levels. One fixture works on bare properties and view data: a
// value is turned into a draw value, laid out into rectangles and, where a surface is given,
// painted, with no control involved. The other puts a control on a shown form and steps a virtual
// clock, to see what needs time or a window: repaints, the held peak and the moving highlight.
// Both start the control units after the base set-up and release their own objects before the base
// tear-down.
class ProgressBarViewTest : public editors::testing::EditorsTest {
protected:
    void SetUp() override {
        EditorsTest::SetUp();
        StartControlUnits();
        styles = std::make_unique<foundation::TcxContainerStyles>(
            nullptr, &foundation::NewContainerStyle<editors::TcxEditStyle>);
        // Without a border the bar fills the cell's whole bounds, which lets the layout tests
        // expect round numbers such as 90 of 200 pixels for 45 %.
        style()->SetBorderStyle(foundation::cbsNone);
        style()->SetColor(clBtnFace);
        props = std::make_unique<TcxProgressBarProperties>(nullptr);
        props->OnPropertiesChanged = TNotifyEvent(this, &ProgressBarViewTest::Changed);
    }
    void TearDown() override {
        // The properties and styles go before the base tear-down, the reverse of the order in
        // which they were made.
        props.reset();
        styles.reset();
        EditorsTest::TearDown();
    }
    // Counts notifications, so a test can show that setting an equal value sends none.
    void Changed(TObject*) { ++changes; }
    // The cast holds because the container was given a factory that makes TcxEditStyle objects.
    editors::TcxEditStyle* style() { return static_cast<editors::TcxEditStyle*>(styles->NormalStyle()); }

    // Lays out (and paints, with a surface) a cell showing `value`.
    std::unique_ptr<TcxCustomProgressBarViewInfo> Cell(const TRect& bounds, const Variant& value,
                                                       CanvasSurface* surface = nullptr) {
        // The layout takes a canvas even when nothing is to be painted; a one-pixel surface stands
        // in for it then.
        CanvasSurface scratch(1, 1);
        CanvasSurface& s = surface ? *surface : scratch;
        TcxCustomProgressBarViewData data(props.get(), style(), true);
        auto info = std::make_unique<TcxCustomProgressBarViewInfo>();
        // The value has to be in the view info before the layout runs, because the filled part,
        // the peak and the text are all worked out from it.
        data.EditValueToDrawValue(value, info.get());
        data.CalculateLayout(s.canvas(), bounds, {-1, -1}, false, info.get(), false);
        if (surface) info->Paint(s.canvas());
        return info;
    }

    std::unique_ptr<foundation::TcxContainerStyles> styles;
    std::unique_ptr<TcxProgressBarProperties> props;
    int changes = 0;
};

TEST_F(ProgressBarViewTest, SettersAndTheirSideEffects) {
    EXPECT_EQ(props->Min(), 0);
    EXPECT_EQ(props->Max(), 100);
    // A TColor holds blue in its high byte, so 0x800000 is navy and not dark red.
    EXPECT_EQ(props->BeginColor(), static_cast<TColor>(0x800000));
    AddProgressBarUnit();
    InitializeUnits();
    foundation::TcxRegisteredClasses* kinds = editors::EditPropertiesRegistry();
    const int index = kinds->IndexOf(TcxProgressBarProperties::StaticClass());
    ASSERT_GE(index, 0);
    EXPECT_EQ(kinds->DescriptionAt(index), "ProgressBar");

    // A minimum above the maximum pushes the maximum up with it: 0..100 becomes 150..150, and the
    // overload and peak values are lifted to the new lower bound.
    props->SetMin(150);
    EXPECT_EQ(props->Max(), 150);
    EXPECT_EQ(props->OverloadValue(), 150);
    EXPECT_EQ(props->PeakValue(), 150);
    // The same rule downwards: a maximum of 40 pulls the minimum down from 150, and the overload
    // value follows into 40..40.
    props->SetMax(40);
    EXPECT_EQ(props->Min(), 40);
    EXPECT_EQ(props->OverloadValue(), 40);
    props->SetMin(0);
    props->SetMax(100);
    // The overload value is held inside the range as well, so 250 in 0..100 is stored as 100.
    props->SetOverloadValue(250);
    EXPECT_EQ(props->OverloadValue(), 100);

    // A marquee has no meaningful percentage. It forces the text style and, while it is on,
    // ignores a request for another one.
    props->SetMarquee(true);
    EXPECT_EQ(props->ShowTextStyle(), cxtsText);
    props->SetShowTextStyle(cxtsPercent);
    EXPECT_EQ(props->ShowTextStyle(), cxtsText);
    props->SetMarquee(false);
    props->SetShowTextStyle(cxtsPosition);
    EXPECT_EQ(props->ShowTextStyle(), cxtsPosition);
    // Setting a text switches the style from position to text by itself, so the caller need not do
    // both.
    props->SetText("Обмен");
    EXPECT_EQ(props->ShowTextStyle(), cxtsText);

    // The speed is capped at 20, so 35 is stored as 20. Setting 20 again further down therefore
    // counts as unchanged.
    props->SetAnimationSpeed(35);
    EXPECT_EQ(props->AnimationSpeed(), 20);
    // Choosing the animation style also replaces the begin colour. Code that wants its own colour
    // has to set it after the style.
    props->SetBarStyle(cxbsAnimation);
    EXPECT_EQ(props->BeginColor(), cxProgressAnimationColor);

    // An unchanged value tells nobody.
    const int before = changes;
    props->SetAnimationSpeed(20);
    props->SetBarStyle(cxbsAnimation);
    EXPECT_EQ(changes, before);

    // The copy takes over derived state too: the overload value arrives as 100, as it was clamped,
    // not as the 250 first asked for.
    TcxProgressBarProperties copy(nullptr);
    copy.Assign(props.get());
    EXPECT_EQ(copy.BarStyle(), cxbsAnimation);
    EXPECT_EQ(copy.Text(), "Обмен");
    EXPECT_EQ(copy.OverloadValue(), 100);
}

TEST_F(ProgressBarViewTest, ABarIsFilteredWithASpinEditorBoundedByItsRange) {
    AddProgressBarUnit();
    InitializeUnits();
    editors::TcxCustomFilterEditHelperClass helper =
        editors::FilterEditHelperRegistry()->HelperClassFor(TcxProgressBarProperties::StaticClass());
    ASSERT_EQ(helper, TcxFilterProgressBarHelper::Class());
    EXPECT_TRUE(helper->GetValueEditorPropertiesClass() == ClassOf<editors::TcxSpinEditProperties>());
    props->SetMin(10);
    props->SetMax(90);
    editors::TcxSpinEditProperties spin(nullptr);
    // The helper carries the bar's range into the spin editor, unlike the currency helper, which
    // drops the limits of its source.
    helper->PrepareValueProperties(&spin, props.get(), false);
    EXPECT_EQ(spin.MinValue(), 10);
    EXPECT_EQ(spin.MaxValue(), 90);
    EXPECT_EQ(spin.Buttons()->Count(), 2);
}

TEST_F(ProgressBarViewTest, TheTextOfAValue) {
    struct Case {
        double min, max;
        Variant value;
        std::u16string text;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The value is clamped to the range first and then rounded to a whole percentage: 100.4
    // becomes 100, and the string "37.6" is read as a number and shown as 38 %. Text that is no
    // number counts as 0.
    const Case cases[] = {
        {0, 100, Variant(0), u"0 %"},
        {0, 100, Variant(45), u"45 %"},
        {0, 100, Variant(100.4), u"100 %"},
        {0, 100, Variant("37.6"), u"38 %"},
        {0, 100, Variant("no number"), u"0 %"},
        // An empty range clamps nothing; the percentage stays in 0..100.
        {0, 0, Variant(250), u"100 %"},
        {0, 0, Variant(-5), u"0 %"},
        {0, 0, Variant(nan), u"0 %"},
    };
    for (const Case& c : cases) {
        props->SetMin(c.min);
        props->SetMax(c.max);
        std::u16string text;
        props->GetDisplayTextOfValue(c.value, text, false);
        EXPECT_EQ(text, c.text) << c.value.ToString();
    }
    props->SetMarquee(true);
    // Starting from "x" proves that the call empties the string for a marquee without a text, and
    // does not merely leave it untouched.
    std::u16string text = u"x";
    props->GetDisplayTextOfValue(Variant(50), text, false);
    EXPECT_EQ(text, u"");
}

// Each row resets the properties, lays out one cell and compares the rectangles and the text. NaN
// is among the positions because an empty range does not clamp and would otherwise let it through
// to the pixel arithmetic.
TEST_F(ProgressBarViewTest, LayoutTable) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* name;
        TcxProgressBarOrientation orientation;
        TRect bounds;
        double min, max, position;
        bool overload, peak;
        TRect progress, overloadRect, peakRect;
        std::string text;
    };
    // Pixels are the share of the range times the length: 75 in 50..150 is 25 % of 100 pixels, so
    // the bar ends at 10 + 25 = 35. Vertical bars grow from the bottom, so 45 % of 200 starts at
    // 110. The default overload value is 80, hence the split at 160. The peak marker is 2 pixels
    // long by default and is moved back to 198 when it would pass the end at 200.
    const Case cases[] = {
        {"zero", cxorHorizontal, {0, 0, 200, 20}, 0, 100, 0, false, false, {0, 0, 0, 20}, {}, {}, "0 %"},
        {"45", cxorHorizontal, {0, 0, 200, 20}, 0, 100, 45, false, false, {0, 0, 90, 20}, {}, {}, "45 %"},
        {"clamped", cxorHorizontal, {0, 0, 200, 20}, 0, 100, 100.4, false, false, {0, 0, 200, 20}, {}, {}, "100 %"},
        {"range", cxorHorizontal, {10, 5, 110, 25}, 50, 150, 75, false, false, {10, 5, 35, 25}, {}, {}, "25 %"},
        {"vertical", cxorVertical, {0, 0, 20, 200}, 0, 100, 45, false, false, {0, 110, 20, 200}, {}, {}, "45 %"},
        {"overload", cxorHorizontal, {0, 0, 200, 20}, 0, 100, 90, true, false, {0, 0, 160, 20}, {160, 0, 180, 20}, {}, "90 %"},
        {"overload below", cxorHorizontal, {0, 0, 200, 20}, 0, 100, 70, true, false, {0, 0, 140, 20}, {}, {}, "70 %"},
        {"vertical overload", cxorVertical, {0, 0, 20, 200}, 0, 100, 90, true, false, {0, 40, 20, 200}, {0, 20, 20, 40}, {}, "90 %"},
        {"peak", cxorHorizontal, {0, 0, 200, 20}, 0, 100, 30, false, true, {0, 0, 60, 20}, {}, {60, 0, 62, 20}, "30 %"},
        {"peak at the end", cxorHorizontal, {0, 0, 200, 20}, 0, 100, 100, false, true, {0, 0, 200, 20}, {}, {198, 0, 200, 20}, "100 %"},
        {"vertical peak", cxorVertical, {0, 0, 20, 200}, 0, 100, 30, false, true, {0, 140, 20, 200}, {}, {0, 138, 20, 140}, "30 %"},
        // An empty range does not clamp: the bar stays inside itself.
        {"empty range, 250", cxorHorizontal, {0, 0, 200, 20}, 0, 0, 250, false, true, {0, 0, 200, 20}, {}, {198, 0, 200, 20}, "100 %"},
        {"empty range, -5", cxorHorizontal, {0, 0, 200, 20}, 0, 0, -5, false, false, {0, 0, 0, 20}, {}, {}, "0 %"},
        {"empty range, NaN", cxorHorizontal, {0, 0, 200, 20}, 0, 0, nan, false, false, {0, 0, 0, 20}, {}, {}, "0 %"},
        {"empty range, vertical 250", cxorVertical, {0, 0, 20, 200}, 0, 0, 250, false, false, {0, 0, 20, 200}, {}, {}, "100 %"},
    };
    for (const Case& c : cases) {
        // Assigning fresh properties clears what the previous row left behind, such as its
        // orientation or an overload value pulled down by a maximum of 0.
        TcxProgressBarProperties fresh(nullptr);
        props->Assign(&fresh);
        props->SetMin(c.min);
        props->SetMax(c.max);
        props->SetOrientation(c.orientation);
        props->SetShowOverload(c.overload);
        props->SetShowPeak(c.peak);
        auto info = Cell(c.bounds, Variant(c.position));
        EXPECT_EQ(info->ProgressRect, c.progress) << c.name;
        // An empty expected rectangle means that no overload zone is visible. The rectangle itself
        // is compared only when the zone is shown.
        EXPECT_EQ(info->OverloadVisible, !IsRectEmpty(&c.overloadRect)) << c.name;
        if (info->OverloadVisible) {
            EXPECT_EQ(info->OverloadRect, c.overloadRect) << c.name;
        }
        if (c.peak) {
            EXPECT_EQ(info->PeakRect, c.peakRect) << c.name;
        }
        EXPECT_EQ(info->Text, c.text) << c.name;
    }
}

TEST_F(ProgressBarViewTest, LedStepFollowsTheThickness) {
    // For a thickness of 20 the step is 15. At 100 % the track is filled to its end, so an unlit
    // pixel near the left edge can only be a gap between two LEDs.
    props->SetBarStyle(cxbsLEDs);
    auto info = Cell({0, 0, 200, 20}, Variant(100));
    EXPECT_EQ(info->LedStep(), 15);
    CanvasSurface surface(200, 20);
    info = Cell({0, 0, 200, 20}, Variant(100), &surface);
    // Each LED is 13 pixels, then a 2-pixel gap in the background.
    const COLORREF navy = RGB(0, 0, 128);
    EXPECT_EQ(surface.At(0, 3), navy);
    EXPECT_EQ(surface.At(12, 3), navy);
    EXPECT_NE(surface.At(13, 3), navy);
    EXPECT_NE(surface.At(14, 3), navy);
    EXPECT_EQ(surface.At(15, 3), navy);
}

TEST_F(ProgressBarViewTest, CellsShowTheirOwnPeakAndLeaveTheColumnsAlone) {
    // The second cell has to mark its own 30 at pixel 60. Had the 70 of the first cell been stored
    // in the shared properties, the marker would stand at 140 there too.
    props->SetShowPeak(true);
    auto high = Cell({0, 0, 200, 20}, Variant(70));
    EXPECT_EQ(high->PeakRect.Left, 140);
    auto low = Cell({0, 0, 200, 20}, Variant(30));
    EXPECT_EQ(low->PeakRect.Left, 60);
    EXPECT_EQ(props->PeakValue(), 0);
    // A peak value set on the properties acts as a floor: the marker shows the greater of 50 and
    // the cell's 30, at pixel 100, and the stored 50 does not change.
    props->SetPeakValue(50);
    low = Cell({0, 0, 200, 20}, Variant(30));
    EXPECT_EQ(low->PeakRect.Left, 100);
    EXPECT_EQ(props->PeakValue(), 50);
}

// The inverted text of a percentage is drawn from a mask kept per text,
// font and size: a bar in another font must not get the first font's mask.
TEST_F(ProgressBarViewTest, TheInvertedTextFollowsTheFont) {
    // At 50 % of 120 pixels the bar ends at 60, in the middle of the centred text, so both the
    // normal and the inverted part of the text appear in the picture.
    auto pixels = [&] {
        CanvasSurface surface(120, 30);
        Cell({0, 0, 120, 30}, Variant(50), &surface);
        std::vector<COLORREF> all;
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 120; ++x) all.push_back(surface.At(x, y));
        return all;
    };
    const std::vector<COLORREF> small = pixels();
    style()->GetFont()->SetSize(14);
    const std::vector<COLORREF> large = pixels();
    EXPECT_NE(large, small);
    // With the kept masks thrown away the text must be built again, and equal pixels show that the
    // mask used before belonged to the large font.
    foundation::FreeProgressTextMasks();
    EXPECT_EQ(pixels(), large) << "drawn afresh, the same text looks the same";
    // Back at size 8 the first picture must return, which also ties the test to a style font that
    // starts at size 8.
    style()->GetFont()->SetSize(8);
    EXPECT_EQ(pixels(), small);
}

// Puts the bar on a shown form, where it has a window, timers and an update region. A width of 321
// leaves 319 pixels inside the one-pixel frame, and the expected positions are worked out from
// that.
class ProgressBarControlTest : public editors::testing::EditorsTest {
protected:
    void SetUp() override {
        EditorsTest::SetUp();
        StartControlUnits();
        form = new TForm(Application);
        form->SetBounds(20, 20, 360, 160);
        bar = new TcxProgressBar(form);
        bar->SetParent(form);
        bar->SetBounds(10, 10, 321, 21);
        form->Show();
        // Handles the first paint now, so that a pending paint seen later comes from the test's
        // own change.
        RunPostedMessages();
    }
    void TearDown() override {
        // The form owns the bar, so deleting the form frees both. It has to happen while the base
        // fixture is still up.
        delete form;
        EditorsTest::TearDown();
    }
    void Run(unsigned ms) {
        // Time moves in steps of 10 ms with the messages handled after each, so a 30 ms timer is
        // served when it falls due and its ticks do not pile up. Other lengths are rounded up: 35
        // would run 40 ms.
        for (unsigned done = 0; done < ms; done += 10) {
            screen->Advance(10);
            RunPostedMessages();
        }
    }
    bool PendingPaint() {
        RECT r{};
        // Asks for the update region without erasing or validating it, so looking does not change
        // what is still to be painted.
        return GetUpdateRect(bar->Handle(), &r, false);
    }
    TForm* form = nullptr;
    TcxProgressBar* bar = nullptr;
};

TEST_F(ProgressBarControlTest, ThePeakMarkerHoldsTheHighestPosition) {
    // A control, unlike a cell, writes the highest position back to its properties: after 70 and
    // then 30 the peak value reads 70.
    bar->Properties()->SetShowPeak(true);
    bar->SetPosition(70);
    RunPostedMessages();
    bar->SetPosition(30);
    RunPostedMessages();
    EXPECT_EQ(bar->Properties()->PeakValue(), 70);
    const TcxCustomProgressBarViewInfo* info = bar->ViewInfo();
    // Integer division matches the layout: 319 * 70 / 100 is 223 whole pixels from the inner left
    // edge.
    EXPECT_EQ(info->PeakRect.Left, info->InnerRect.Left + 319 * 70 / 100);
}

TEST_F(ProgressBarControlTest, AStyleChangedBeforeThePaintIsPainted) {
    bar->Properties()->SetMax(100);
    bar->SetPosition(20);
    // The colour changes while the new position is still unpainted, and Update paints at once.
    // Pixel 300 lies far beyond the 20 % fill, which ends near 64, so it shows the background
    // colour.
    bar->GetStyle()->SetColor(clYellow);
    form->Update();
    const TPoint o = bar->ClientOrigin();
    EXPECT_EQ(screen->ScreenPixel(o.X + 300, o.Y + 10) & 0xFFFFFF, 0xFFFF00u);
}

TEST_F(ProgressBarControlTest, APositionThatKeepsEveryRectangleRepaintsNothing) {
    bar->Properties()->SetShowText(false);
    bar->Properties()->SetMax(4000);
    bar->SetPosition(1000);
    RunPostedMessages();
    // An ASSERT, because a paint left over from before would make the following checks say nothing
    // about the new position.
    ASSERT_FALSE(PendingPaint());
    // 1000 of 4000 gives 79.75 pixels and 1002 gives 79.9. Both are cut to 79, so no rectangle
    // moves and nothing is invalidated, while 2000 moves the edge to 159.
    bar->SetPosition(1002);
    EXPECT_FALSE(PendingPaint());
    bar->SetPosition(2000);
    EXPECT_TRUE(PendingPaint());
    RunPostedMessages();
    // With the text shown every position is painted.
    bar->Properties()->SetShowText(true);
    RunPostedMessages();
    // The edge stays at 159 and the percentage still rounds to 50, yet the bar is invalidated
    // because the text is on.
    bar->SetPosition(2002);
    EXPECT_TRUE(PendingPaint());
}

TEST_F(ProgressBarControlTest, TheHighlightMovesEvery30Milliseconds) {
    bar->Properties()->SetBarStyle(cxbsAnimation);
    bar->SetPosition(100);
    RunPostedMessages();
    // The pointer is kept for the whole test, which relies on the control holding on to the same
    // view info through later changes.
    TcxCustomProgressBarViewInfo* info = bar->ViewInfo();
    ASSERT_TRUE(info->IsAnimationTimerRunning());
    // A cycling block enters from the left, half outside.
    EXPECT_EQ(info->AnimationPosition, -25);
    Run(30);
    EXPECT_EQ(info->AnimationPosition, -5);
    // It runs past the far end (321 + 25) and starts again.
    int turns = 0, last = info->AnimationPosition;
    // A tick moves the block 20 pixels, as from -25 to -5. The way from -25 to 346 is 371 pixels
    // or about 19 ticks, so 40 ticks contain two restarts. A restart shows as a position lower
    // than the last one.
    for (int i = 0; i < 40; ++i) {
        Run(30);
        if (info->AnimationPosition < last) ++turns;
        last = info->AnimationPosition;
    }
    EXPECT_EQ(turns, 2);

    // Speed 0 stops the timer altogether, so a standing highlight costs no ticks.
    bar->Properties()->SetAnimationSpeed(0);
    RunPostedMessages();
    EXPECT_FALSE(info->IsAnimationTimerRunning());
}

TEST_F(ProgressBarControlTest, PingPongTurnsAndWaitsTheRestartDelay) {
    bar->Properties()->SetBarStyle(cxbsAnimation);
    bar->Properties()->SetAnimationPath(cxapPingPong);
    bar->Properties()->SetAnimationRestartDelay(300);
    bar->SetPosition(50);
    RunPostedMessages();
    TcxCustomProgressBarViewInfo* info = bar->ViewInfo();
    // Ping-pong starts with the block wholly inside the bar, at 25, where the cycling path begins
    // half outside at -25.
    EXPECT_EQ(info->AnimationPosition, 25);
    EXPECT_EQ(info->AnimationDirection, 1);
    // The filled half ends at 160; the block turns 25 before it.
    while (info->AnimationDirection > 0) Run(30);
    EXPECT_TRUE(info->IsRestartDelayRunning());
    const int turnedAt = info->AnimationPosition;
    // 270 ms is still within the delay of 300, so the block must stand where it turned. Another 90
    // make 360, enough for the delay to end and for at least one tick back to the left.
    Run(270);
    EXPECT_EQ(info->AnimationPosition, turnedAt);
    Run(90);
    EXPECT_FALSE(info->IsRestartDelayRunning());
    EXPECT_LT(info->AnimationPosition, turnedAt);
}

TEST_F(ProgressBarControlTest, NoTimerRunsForACell) {
    auto styles = std::make_unique<foundation::TcxContainerStyles>(
        nullptr, &foundation::NewContainerStyle<editors::TcxEditStyle>);
    TcxProgressBarProperties props(nullptr);
    props.SetBarStyle(cxbsAnimation);
    CanvasSurface surface(200, 20);
    TcxCustomProgressBarViewData data(&props, static_cast<editors::TcxCustomEditStyle*>(styles->NormalStyle()), true);
    // A view info made by hand belongs to no control. Even after a paint in the animation style it
    // must neither count as animated nor own a running timer.
    TcxCustomProgressBarViewInfo info;
    data.EditValueToDrawValue(Variant(60), &info);
    data.CalculateLayout(surface.canvas(), {0, 0, 200, 20}, {-1, -1}, false, &info, false);
    info.Paint(surface.canvas());
    EXPECT_FALSE(info.IsAnimationActive());
    EXPECT_FALSE(info.IsAnimationTimerRunning());
}

TEST_F(ProgressBarViewTest, PictureOfEveryStyleInTheFourLooks) {
    TBitmap tile;
    tile.SetPixelFormat(pf32bit);
    tile.SetSize(8, 8);
    // Diagonal stripes four pixels wide. The pattern depends on (x + y) % 8, so the 8 by 8 tile
    // joins without a seam when it is repeated, and a wrong offset would show in the picture.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            tile.Canvas()->SetPixels(x, y, (x + y) % 8 < 4 ? static_cast<TColor>(RGB(230, 120, 0))
                                                           : static_cast<TColor>(RGB(250, 220, 60)));
    const foundation::TcxLookAndFeelKind looks[] = {foundation::lfFlat, foundation::lfStandard,
                                                    foundation::lfUltraFlat, foundation::lfOffice11};
    // The setups are plain function pointers and cannot capture, which is why the tile is handed
    // to them as an argument. The order of the rows matters: the vertical bars below pick them by
    // index.
    struct Row {
        const char* name;
        void (*setup)(TcxProgressBarProperties*, TBitmap*);
        double value;
    } rows[] = {
        {"solid", [](TcxProgressBarProperties*, TBitmap*) {}, 45},
        {"LEDs", [](TcxProgressBarProperties* p, TBitmap*) { p->SetBarStyle(cxbsLEDs); }, 60},
        {"gradient", [](TcxProgressBarProperties* p, TBitmap*) { p->SetBarStyle(cxbsGradient); }, 70},
        {"gradient LEDs", [](TcxProgressBarProperties* p, TBitmap*) { p->SetBarStyle(cxbsGradientLEDs); p->SetBarBevelOuter(cxbvRaised); }, 70},
        {"bitmap", [](TcxProgressBarProperties* p, TBitmap* t) { p->SetBarStyle(cxbsBitmap); p->SetForegroundImage(t); p->SetBarBevelOuter(cxbvLowered); }, 55},
        {"bitmap LEDs", [](TcxProgressBarProperties* p, TBitmap* t) { p->SetBarStyle(cxbsBitmapLEDs); p->SetForegroundImage(t); }, 55},
        {"animation", [](TcxProgressBarProperties* p, TBitmap*) { p->SetBarStyle(cxbsAnimation); }, 65},
        {"animation LEDs", [](TcxProgressBarProperties* p, TBitmap*) { p->SetBarStyle(cxbsAnimationLEDs); }, 65},
        {"overload", [](TcxProgressBarProperties* p, TBitmap*) { p->SetShowOverload(true); p->SetBarStyle(cxbsGradient); }, 92},
        {"overload LEDs", [](TcxProgressBarProperties* p, TBitmap*) { p->SetShowOverload(true); p->SetBarStyle(cxbsLEDs); }, 92},
        {"peak", [](TcxProgressBarProperties* p, TBitmap*) { p->SetShowPeak(true); p->SetPeakValue(80); p->SetPeakSize(3); }, 40},
        {"position text", [](TcxProgressBarProperties* p, TBitmap*) { p->SetShowTextStyle(cxtsPosition); }, 37.5},
        {"fixed text", [](TcxProgressBarProperties* p, TBitmap*) { p->SetText("Обмен с ККМ"); }, 50},
        {"solid text colour", [](TcxProgressBarProperties* p, TBitmap*) { p->SetSolidTextColor(true); }, 50},
        {"marquee", [](TcxProgressBarProperties* p, TBitmap*) { p->SetMarquee(true); p->SetText("Ждите"); }, 0},
    };
    const int rowCount = static_cast<int>(std::size(rows));
    const int cellW = 220, cellH = 26, vertW = 26, vertH = 120;
    // One block per look: the 220-pixel cells, a gap of 20 and eight vertical bars 30 apart, 480
    // in all. Four blocks side by side make the sheet 1920 wide.
    const int blockW = cellW + 20 + 8 * (vertW + 4);
    CanvasSurface sheet(blockW * 4, rowCount * (cellH + 4) + 4);
    for (int l = 0; l < 4; ++l) {
        style()->GetLookAndFeel()->SetKind(looks[l]);
        // The border is chosen by the index into looks, so the two must be changed together: flat
        // for the first, 3D for the second, single for the other two.
        style()->SetBorderStyle(l == 1 ? foundation::cbs3D : l == 0 ? foundation::cbsFlat : foundation::cbsSingle);
        const int x0 = l * blockW + 4;
        for (int r = 0; r < rowCount; ++r) {
            TcxProgressBarProperties fresh(nullptr);
            props->Assign(&fresh);
            rows[r].setup(props.get(), &tile);
            const int y = 4 + r * (cellH + 4);
            TcxCustomProgressBarViewData data(props.get(), style(), false);
            TcxCustomProgressBarViewInfo info;
            data.EditValueToDrawValue(Variant(rows[r].value), &info);
            data.CalculateLayout(sheet.canvas(), {x0, y, x0 + cellW, y + cellH}, {-1, -1}, false, &info, false);
            info.Paint(sheet.canvas());
        }
        // The vertical bars: the first eight rows standing up, with the text
        // turned for the even ones.
        for (int r = 0; r < 8; ++r) {
            TcxProgressBarProperties fresh(nullptr);
            props->Assign(&fresh);
            rows[r].setup(props.get(), &tile);
            props->SetOrientation(cxorVertical);
            if (r % 2 == 0) props->SetTextOrientation(cxorVertical);
            const int x = x0 + cellW + 20 + r * (vertW + 4);
            TcxCustomProgressBarViewData data(props.get(), style(), false);
            TcxCustomProgressBarViewInfo info;
            data.EditValueToDrawValue(Variant(rows[r].value), &info);
            data.CalculateLayout(sheet.canvas(), {x, 4, x + vertW, 4 + vertH}, {-1, -1}, false, &info, false);
            info.Paint(sheet.canvas());
        }
        // The second line of vertical bars, from y = 140 below the first line's end at 124, takes
        // rows 8 to 11: the two overloads, the peak and the position text. A row inserted earlier
        // in the table would shift this choice.
        for (int r = 0; r < 4; ++r) {
            TcxProgressBarProperties fresh(nullptr);
            props->Assign(&fresh);
            rows[8 + r].setup(props.get(), &tile);
            props->SetOrientation(cxorVertical);
            props->SetTextOrientation(cxorVertical);
            const int x = x0 + cellW + 20 + r * (vertW + 4);
            TcxCustomProgressBarViewData data(props.get(), style(), false);
            TcxCustomProgressBarViewInfo info;
            data.EditValueToDrawValue(Variant(rows[8 + r].value), &info);
            data.CalculateLayout(sheet.canvas(), {x, 140, x + vertW, 140 + vertH}, {-1, -1}, false, &info, false);
            info.Paint(sheet.canvas());
        }
    }
    // The check covers the saving alone. How the bars look has to be judged by eye from the
    // picture.
    EXPECT_TRUE(sheet.Save("progress_bars.png"));
}

}  // namespace
}  // namespace ui
