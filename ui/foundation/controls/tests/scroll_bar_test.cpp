// The scroll bar: its geometry (the thumb always inside the track, no
// division by zero over the full range or with a page covering the range),
// parameter checks and change events, auto-repeat on the virtual clock and
// thumb dragging with its snap-back, with pictures of the bars.
#include <gtest/gtest.h>

#include <climits>
#include <memory>

#include "platform/forms/application.h"
#include "platform/rtl/exceptions.h"
#include "platform/user/system.h"
#include "ui/foundation/controls/scroll_bar.h"
#include "ui/foundation/controls/tests/controls_test_support.h"
#include "ui/foundation/controls/timers.h"
#include "ui/foundation/lookandfeel/look_and_feel.h"

namespace foundation::testing {
namespace {

using namespace platform;

// Tests the scroll bar on two levels. The geometry tests pass plain inputs built by Input straight
// to CalculateScrollBarGeometry and PositionFromThumb, so extreme ranges can be tried without a
// live bar. The ScrollBarTest cases put a TcxScrollBar on a form, drive it with simulated mouse
// input and read back its position, its ViewInfo rectangles and the events it raised. There, Pump
// has to follow each input before a result is read, and Run moves the clock that auto-repeat
// depends on.
class ScrollBarGeometryTest : public ControlsTest {
protected:
    // Expected sizes come from the system metrics, so the table of cases holds whatever arrow size
    // the platform reports.
    int arrow() const { return GetSystemMetrics(SM_CYHSCROLL); }
    // The fixed thumb length expected when the page size is 0, where there is no proportion to
    // derive it from.
    int systemThumb() const { return GetSystemMetrics(SM_CXHTHUMB); }
};

// Checks nothing, so a case may hold combinations the control itself would reject, such as a page
// of 100 with a maximum of 99. The minimum thumb of 8 decides the rows with a tiny page or a very
// short track.
TcxScrollBarGeometryInput Input(int width, std::int32_t min, std::int32_t max, std::int32_t position,
                                std::int32_t page, bool enabled = true) {
    TcxScrollBarGeometryInput in;
    in.kind = sbHorizontal;
    in.width = width;
    in.height = 17;
    in.min = min;
    in.max = max;
    in.position = position;
    in.pageSize = page;
    in.enabled = enabled;
    in.minThumbSize = 8;
    return in;
}

TEST_F(ScrollBarGeometryTest, TableOfCases) {
    const int a = arrow();
    const int W = 200;
    const int L = W - 2 * a;
    // A page takes its share of max - min + 1 values: 10 of 0..99 gives a tenth of L. The last
    // position is max - page + 1, here 90, which puts the thumb at the end of the track. In the
    // full-range row a page of 2^30 out of 2^32 values gives L / 4, and position 0 lies 2^31 steps
    // into the 3 * 2^30 possible ones, so two thirds along the free track.
    struct Case {
        const char* name;
        TcxScrollBarGeometryInput in;
        int thumbStart;   // -1: no thumb
        int thumbLength;
    } cases[] = {
        {"no page, at min", Input(W, 0, 100, 0, 0), a, systemThumb()},
        {"no page, at max", Input(W, 0, 100, 100, 0), a + L - systemThumb(), systemThumb()},
        {"no page, max = min", Input(W, 5, 5, 5, 0), a, systemThumb()},
        {"page, max = min", Input(W, 5, 5, 5, 1), -1, 0},
        {"page a tenth", Input(W, 0, 99, 0, 10), a, static_cast<int>(MulDiv64(10, L, 100))},
        {"page at the end", Input(W, 0, 99, 90, 10), a + L - static_cast<int>(MulDiv64(10, L, 100)),
         static_cast<int>(MulDiv64(10, L, 100))},
        {"page covers the range", Input(W, 0, 99, 0, 100), a, L},
        {"page covers, position at max", Input(W, 0, 99, 99, 100), a, L},
        {"page beyond the range, min above 0", Input(W, 50, 60, 60, 20), a, L},
        {"full 32-bit range", Input(W, INT_MIN, INT_MAX, 0, 1 << 30), a + static_cast<int>(MulDiv64(L - L / 4, 2, 3)),
         L / 4},
        {"full range, tiny page", Input(W, INT_MIN, INT_MAX, INT_MAX, 1), a + L - 8, 8},
        {"disabled", Input(W, 0, 100, 50, 10, false), -1, 0},
        {"shorter than two arrows", Input(a, 0, 100, 50, 10), -1, 0},
        {"track below the minimum thumb", Input(2 * a + 7, 0, 100, 0, 10), -1, 0},
    };
    for (const Case& c : cases) {
        const TcxScrollBarGeometry g = CalculateScrollBarGeometry(c.in);
        // Without a thumb the page areas must be empty as well, or a click in the bare track would
        // still count as paging.
        if (c.thumbStart < 0) {
            EXPECT_TRUE(IsRectEmpty(&g.thumb)) << c.name;
            EXPECT_TRUE(IsRectEmpty(&g.pageUp)) << c.name;
            EXPECT_TRUE(IsRectEmpty(&g.pageDown)) << c.name;
            continue;
        }
        EXPECT_EQ(g.thumb.Left, c.thumbStart) << c.name;
        EXPECT_EQ(g.thumb.Width(), c.thumbLength) << c.name;
        // The page areas meet the thumb exactly, with neither a gap nor an overlap, so each point
        // of the track belongs to one part.
        EXPECT_EQ(g.pageUp.Right, g.thumb.Left) << c.name;
        EXPECT_EQ(g.pageDown.Left, g.thumb.Right) << c.name;
    }
    // A bar shorter than two arrows: each arrow takes half.
    const TcxScrollBarGeometry g = CalculateScrollBarGeometry(Input(a, 0, 100, 0, 0));
    EXPECT_EQ(g.lineUp.Width(), a / 2);
    EXPECT_EQ(g.lineDown.Width(), a / 2);
    // Halving rounds down, so an odd arrow size leaves one pixel of track: 17 would give two
    // arrows of 8 and a track of 1.
    EXPECT_EQ(g.trackLength, a - 2 * (a / 2));
}

TEST_F(ScrollBarGeometryTest, ThumbAlwaysInsideTheTrack) {
    // The values crowd the ends of the 32-bit range, where max - min or a sum of two of them no
    // longer fits in 32 bits.
    const std::int32_t values[] = {INT_MIN, INT_MIN + 1, -1000, -1, 0, 1, 7, 99, 100, 1000, INT_MAX - 1, INT_MAX};
    for (int width : {0, 10, 40, 60, 121, 500}) {
        for (std::int32_t min : values) {
            for (std::int32_t max : values) {
                if (max < min) continue;
                for (std::int32_t page : {0, 1, 10, 1 << 20, INT_MAX}) {
                    // Combinations with the minimum or the page above the maximum are left out, as
                    // the control raises an exception for them.
                    if (max < page) continue;
                    // The midpoint is added up in 64 bits, since INT_MAX - 1 plus INT_MAX would
                    // overflow 32.
                    for (std::int32_t position : {min, max, static_cast<std::int32_t>((static_cast<long long>(min) + max) / 2)}) {
                        const TcxScrollBarGeometryInput in = Input(width, min, max, position, page);
                        const TcxScrollBarGeometry g = CalculateScrollBarGeometry(in);
                        if (IsRectEmpty(&g.thumb)) continue;
                        ASSERT_GE(g.thumb.Left, g.trackStart) << width << " " << min << " " << max << " " << page;
                        ASSERT_LE(g.thumb.Right, g.trackStart + g.trackLength)
                            << width << " " << min << " " << max << " " << page;
                        // The way back need not return the same position, because many positions
                        // can share one pixel. It must only stay within the range.
                        const std::int32_t back = PositionFromThumb(in, g, g.thumb.Left);
                        ASSERT_GE(back, min);
                        ASSERT_LE(back, max);
                    }
                }
            }
        }
    }
}

TEST_F(ScrollBarGeometryTest, PositionFromThumb) {
    // A thumb that fills the track stands for the minimum.
    TcxScrollBarGeometryInput in = Input(200, 10, 99, 50, 100);
    TcxScrollBarGeometry g = CalculateScrollBarGeometry(in);
    EXPECT_EQ(PositionFromThumb(in, g, g.trackStart), 10);
    in = Input(200, 0, 99, 0, 10);
    g = CalculateScrollBarGeometry(in);
    const int last = g.trackStart + g.trackLength - g.thumb.Width();
    // The end of the track stands for 99 - 10 + 1 = 90, not 99: at 90 the page already shows the
    // last value.
    EXPECT_EQ(PositionFromThumb(in, g, last), 90);
    EXPECT_EQ(PositionFromThumb(in, g, g.trackStart), 0);
    in = Input(200, INT_MIN, INT_MAX, 0, 0);
    g = CalculateScrollBarGeometry(in);
    // With no page the end of the track is the maximum itself. The span here is 2^32 - 1, too
    // large for a signed 32-bit difference.
    EXPECT_EQ(PositionFromThumb(in, g, g.trackStart + g.trackLength - g.thumb.Width()), INT_MAX);
}

class ScrollBarTest : public ControlsTest {
protected:
    // Each test starts from range 0..100, position 0 and a page of 10, with steps of 1 for an
    // arrow and 10 for the track. The expected positions below count on these numbers.
    void SetUp() override {
        ControlsTest::SetUp();
        form = MakeForm();
        bar = new TcxScrollBar(form);
        bar->SetParent(form);
        bar->SetBounds(20, 20, 200, 17);
        bar->SetScrollParameters(0, 100, 0, 10);
        bar->SetSmallChange(1);
        bar->SetLargeChange(10);
        Pump();
    }
    // The simulated mouse takes screen coordinates while ViewInfo is in client ones. A client Y of
    // 8 is the middle row of the 17-pixel bar.
    TPoint Screen(TPoint client) { return bar->ClientToScreen(client); }
    TForm* form = nullptr;
    TcxScrollBar* bar = nullptr;
};

TEST_F(ScrollBarTest, BadParametersRaiseAndChangeNothing) {
    bar->SetScrollParameters(0, 50, 20, 5);
    int changes = 0;
    // Hooked up after the valid parameters are set, so that only the later calls are counted.
    bar->OnChange = [&](TObject*) { ++changes; };
    EXPECT_THROW(bar->SetScrollParameters(10, 5, 7, 0), EInvalidOperation);
    // One above the maximum of 50; the call before it fails because its minimum of 10 exceeds its
    // maximum of 5.
    EXPECT_THROW(bar->SetPageSize(51), EInvalidOperation);
    try {
        bar->SetMax(-1);
    } catch (const EInvalidOperation& e) {
        EXPECT_EQ(std::string(e.what()), "Scrollbar property out of range");
    }
    EXPECT_EQ(bar->Min(), 0);
    EXPECT_EQ(bar->Max(), 50);
    EXPECT_EQ(bar->Position(), 20);
    EXPECT_EQ(bar->PageSize(), 5);
    EXPECT_EQ(changes, 0);
    // Setting the position it already has raises no change event.
    bar->SetPosition(20);
    EXPECT_EQ(changes, 0);
    bar->SetPosition(30);
    EXPECT_EQ(changes, 1);
    // The limit is the maximum, even with a page: the clamp gives 50, not 50 - 5 + 1 = 46.
    bar->SetPosition(1000);  // clamped, not rejected
    EXPECT_EQ(bar->Position(), 50);
    EXPECT_EQ(changes, 2);
}

TEST_F(ScrollBarTest, HoldingAnArrowRepeatsAfter400ThenEvery60WhileOnIt) {
    const TRect arrow = bar->ViewInfo().lineDown;
    const TPoint on = Screen({arrow.Left + 3, 8});
    screen->MouseDown(on.X, on.Y);
    Pump();
    // The first step comes with the press itself, before any timer has run.
    EXPECT_EQ(bar->Position(), 1);
    Run(390);
    EXPECT_EQ(bar->Position(), 1);
    Run(10);
    EXPECT_EQ(bar->Position(), 2);
    EXPECT_EQ(bar->RepeatTimer()->Interval(), 60u);
    Run(60);
    EXPECT_EQ(bar->Position(), 3);
    // Two more intervals of 60 take the position from 3 to 5.
    Run(120);
    EXPECT_EQ(bar->Position(), 5);
    // Off the arrow: paused; back on it: going on.
    const TPoint off = Screen({arrow.Left - 40, 8});
    screen->MoveMouse(off.X, off.Y);
    Pump();
    Run(300);
    EXPECT_EQ(bar->Position(), 5);
    screen->MoveMouse(on.X, on.Y);
    Pump();
    Run(50);
    EXPECT_EQ(bar->Position(), 5);
    Run(10);
    EXPECT_EQ(bar->Position(), 6);
    screen->MouseUp(on.X, on.Y);
    Pump();
    Run(300);
    EXPECT_EQ(bar->Position(), 6);
    EXPECT_EQ(bar->PressedPart(), sbpNone);
}

TEST_F(ScrollBarTest, ScrollEventsOfAPress) {
    std::vector<TScrollCode> codes;
    bar->OnScroll = [&](TObject*, TScrollCode code, int&) { codes.push_back(code); };
    const TRect page = bar->ViewInfo().pageDown;
    // Close to the far end of the track, well clear of the thumb even after it has moved on by a
    // page.
    const TPoint at = Screen({page.Right - 2, 8});
    screen->Click(at.X, at.Y);
    Pump();
    EXPECT_EQ(bar->Position(), 10);
    EXPECT_EQ(codes, (std::vector<TScrollCode>{scPageDown, scEndScroll}));
}

TEST_F(ScrollBarTest, ThumbDraggedFarAwaySnapsBackAndResumesOnReturn) {
    bar->SetScrollParameters(0, 100, 20, 10);
    const TRect thumb = bar->ViewInfo().thumb;
    // Gripped in the middle, the thumb must keep that distance to the pointer, which is why moving
    // 40 pixels moves its left edge by exactly 40.
    const TPoint grip = Screen({thumb.Left + thumb.Width() / 2, 8});
    int changes = 0;
    bar->OnChange = [&](TObject*) { ++changes; };
    screen->MouseDown(grip.X, grip.Y);
    Pump();
    screen->MoveMouse(grip.X + 40, grip.Y + 100);  // inside the 136-pixel tolerance
    Pump();
    const std::int32_t dragged = bar->Position();
    EXPECT_GT(dragged, 20);
    EXPECT_EQ(bar->ViewInfo().thumb.Left, thumb.Left + 40);
    // The grip is at client row 8, so this is row 8 + 137 + 8 = 153. The bar ends at 17, and 17 +
    // 136 = 153 is the first row outside the tolerance.
    screen->MoveMouse(grip.X + 40, grip.Y + 137 + 8);
    Pump();
    EXPECT_EQ(bar->Position(), 20);
    EXPECT_EQ(bar->ViewInfo().thumb, thumb);
    // The button was never released, so coming back resumes the same drag. The horizontal place is
    // unchanged and gives the same position as before.
    screen->MoveMouse(grip.X + 40, grip.Y + 10);
    Pump();
    EXPECT_EQ(bar->Position(), dragged);
    screen->MouseUp(grip.X + 40, grip.Y + 10);
    Pump();
    EXPECT_EQ(bar->Position(), dragged);
}

TEST_F(ScrollBarTest, ClicksInAnEmptyTrackDoNothing) {
    // A page of 1 is valid here because it does not exceed the maximum of 5, but a range of a
    // single value with a page has no thumb.
    bar->SetScrollParameters(5, 5, 5, 1);
    EXPECT_TRUE(IsRectEmpty(&bar->ViewInfo().thumb));
    int scrolls = 0;
    bar->OnScroll = [&](TObject*, TScrollCode, int&) { ++scrolls; };
    const TPoint middle = Screen({100, 8});
    screen->Click(middle.X, middle.Y);
    Pump();
    EXPECT_EQ(scrolls, 0);
    EXPECT_EQ(bar->HitTest({100, 8}), sbpNone);
}

class PaintCountingBar : public TcxScrollBar {
public:
    using TcxScrollBar::TcxScrollBar;
    // Reset by the test just before the step it measures, so earlier paints do not count.
    int paints = 0;

protected:
    void Paint() override {
        ++paints;
        TcxScrollBar::Paint();
    }
};

// A long list scrolled by a row leaves the thumb where it stood: the bar is
// not drawn again. A move of the thumb, or the bar enabled by a new
// position, shows at once.
TEST_F(ScrollBarTest, OnlyParametersThatMoveAPartDrawTheBarAgain) {
    auto* counted = new PaintCountingBar(form);
    counted->SetParent(form);
    counted->SetBounds(20, 60, 200, 17);
    // The free track is under 200 pixels for about a million positions, so one pixel stands for
    // more than 5000 of them and a step of 1 cannot move the thumb.
    counted->SetScrollParameters(0, 1000000, 0, 40);
    Pump();
    const TRect thumb = counted->ViewInfo().thumb;
    const TPoint thumbMiddle = counted->ClientToScreen({(thumb.Left + thumb.Right) / 2, 8});
    // The thumb is one face; the track around it a pattern of two colours.
    auto patterned = [&] {
        return screen->ScreenPixel(thumbMiddle.X, thumbMiddle.Y) !=
               screen->ScreenPixel(thumbMiddle.X + 1, thumbMiddle.Y);
    };
    // Makes sure the probe really lies on the thumb first; otherwise finding the pattern there
    // later would prove nothing.
    ASSERT_FALSE(patterned());
    counted->paints = 0;
    counted->SetScrollParameters(0, 1000000, 1, 40);
    Pump();
    EXPECT_EQ(counted->Position(), 1);
    EXPECT_EQ(counted->paints, 0);

    counted->SetScrollParameters(0, 1000000, 500000, 40);
    // Checked before Pump: the bar is painted within the call, not when the next paint message
    // arrives.
    EXPECT_EQ(counted->paints, 1);
    Pump();
    EXPECT_TRUE(patterned()) << "the track shows where the thumb stood";

    counted->SetEnabled(false);
    Pump();
    counted->paints = 0;
    // One step would not move the thumb, so the paint counted here comes from the bar being
    // enabled again.
    counted->SetScrollParameters(0, 1000000, 500001, 40);
    EXPECT_TRUE(counted->Enabled());
    EXPECT_EQ(counted->paints, 1);
}

TEST_F(ScrollBarTest, Pictures) {
    bar->SetScrollParameters(0, 100, 30, 20);
    auto* vertical = new TcxScrollBar(form);
    vertical->SetParent(form);
    vertical->SetKind(sbVertical);
    vertical->SetBounds(240, 20, 17, 200);
    vertical->SetScrollParameters(0, 1000, 1000, 0);
    auto* disabled = new TcxScrollBar(form);
    disabled->SetParent(form);
    disabled->SetBounds(20, 60, 200, 17);
    disabled->SetScrollParameters(0, 100, 50, 10);
    // Disabled after its parameters are set, since setting new ones can enable the bar again.
    disabled->SetEnabled(false);
    auto* flat = new TcxScrollBar(form);
    flat->SetParent(form);
    flat->SetBounds(20, 100, 200, 17);
    flat->SetScrollParameters(0, 100, 90, 10);
    flat->LookAndFeel()->SetKind(lfFlat);
    auto* pressed = new TcxScrollBar(form);
    pressed->SetParent(form);
    pressed->SetBounds(20, 140, 200, 17);
    pressed->SetScrollParameters(0, 100, 0, 60);
    Pump();
    // The button stays down on this arrow until the picture is saved, so that its pressed look is
    // in it.
    const TPoint arrow = pressed->ClientToScreen({pressed->ViewInfo().lineDown.Left + 4, 8});
    screen->MouseDown(arrow.X, arrow.Y);
    Pump();
    EXPECT_EQ(vertical->Height(), 200);
    EXPECT_TRUE(IsRectEmpty(&disabled->ViewInfo().thumb));
    ASSERT_TRUE(screen->SaveWindowScreenshot(form->Handle(), OutputPath("scroll_bars.png")));
    screen->MouseUp(arrow.X, arrow.Y);
    Pump();
}

}  // namespace
}  // namespace foundation::testing
