// Floating bars: sizing by the frame's edges and corners, staying on
// screen, the grab point, metrics with a painter without a reference
// height, and the caption button's loop when a dispatched message frees
// the bar.
#include <gtest/gtest.h>

#include "platform/forms/bitmap.h"
#include "platform/forms/canvas.h"
#include "platform/forms/form.h"
#include "platform/forms/graphics_objects.h"
#include "platform/user/message_loop.h"
#include "platform/user/messages.h"
#include "platform/user/styles.h"
#include "platform/user/system.h"
#include "platform/user/window.h"
#include "ui/bars/controls/item_control.h"
#include "ui/bars/core/bar.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/items/item_links.h"
#include "ui/bars/painters/bar_painter.h"
#include "ui/bars/windows/caption_buttons.h"
#include "ui/bars/windows/tests/windows_test_support.h"
#include "ui/bars/windows/toolbar_control.h"

namespace bars::testing {
namespace {

using platform::TPoint;
using platform::TRect;
using platform::TSize;

// A floating frame with a caption band and a close button, and no
// reference text height.
class FramePainter : public TdxBarPainter {
public:
    // Sizes are left, top, right, bottom. Floating gets 3 at the sides and bottom and 18 at the
    // top, which holds the caption band that FloatingCaptionRect places in rows 3 to 16; every
    // docked style gets no border.
    void BarBorderSizes(TdxBar*, TdxBarDockingStyle style, bool, TRect& sizes) override {
        sizes = style == dsNone ? TRect{3, 18, 3, 3} : TRect{};
    }
    void FloatingCaptionRect(const TRect& window, TRect& rect) override {
        rect = {window.Left + 3, window.Top + 3, window.Right - 3, window.Top + 17};
    }
    // The caption button test relies on this 12 as well: it expects the bar's own caption buttons
    // to be as wide as the close button.
    void CloseButtonSize(TSize& size) override { size = {12, 12}; }
    int BaseTextSize() override { return 0; }
};

// Shows one floating bar under FramePainter, so the tests can count on that frame's numbers
// instead of those of the manager's look.
class FloatingTest : public WindowsTest {
protected:
    // Leaves the new bar in the member bar and returns its window. The button at index 4 starts a
    // group, so a bar of five or more buttons has a group break that counts in its row widths.
    TdxBarControl* FloatingBar(int buttons) {
        bar = AddBar("Float", dsNone);
        for (int i = 0; i < buttons; ++i) AddButton(bar, "", i % 10, i == 4);
        bar->SetFloatLeft(50);
        bar->SetFloatTop(60);
        bar->SetVisible(true);
        Pump();
        TdxBarControl* window = WindowOf(bar);
        // The window exists only once the bar is shown, so it is first built with another look.
        // After the painter is changed, metrics, frame and layout are made again, in that order,
        // or the sizes of the first look would stay.
        window->SetOwnPainter(&painter);
        window->CalcMetrics();
        window->RefreshFrame();
        window->Rebuild();
        return window;
    }
    // The message carries a pointer to the proposed rectangle, and the window corrects it in
    // place. Perform returns after the handling, so the by-value parameter can serve as the buffer
    // and its changed state is the result.
    TRect Sizing(TdxBarControl* window, int edge, TRect rect) {
        window->Perform(0x0214, static_cast<platform::WPARAM>(edge), reinterpret_cast<platform::LPARAM>(&rect));
        return rect;
    }

    FramePainter painter;
    TdxBar* bar = nullptr;
};

TEST_F(FloatingTest, AnEdgeSnapsToASizeTheLinksAllowAndACornerKeepsTheSize) {
    TdxBarControl* window = FloatingBar(8);
    const TRect bounds = window->WindowRect();
    const int buttonWidth = bar->ItemLinks()->ShownLink(0)->Control()->WidthWithMinimum();
    // Right edge dragged to about three buttons: the bar takes the width of
    // its rows and the height they need.
    TRect right = Sizing(window, 2, {bounds.Left, bounds.Top, bounds.Left + 3 * buttonWidth + 10, bounds.Bottom});
    // The dragged rectangle is in window terms while SizeForWidth works on the client area, so the
    // border is taken off going in and added again for the comparison.
    const int borderWidth = bounds.Width() - window->ClientWidth();
    const TSize wanted = window->SizeForWidth(dsNone, 3 * buttonWidth + 10 - borderWidth);
    EXPECT_EQ(right.Width(), wanted.cx + borderWidth);
    EXPECT_EQ(right.Left, bounds.Left);
    // A corner keeps the current bounds.
    EXPECT_EQ(Sizing(window, 8, {bounds.Left, bounds.Top, bounds.Right + 50, bounds.Bottom + 50}), bounds);
    // The top never goes above -15.
    EXPECT_EQ(Sizing(window, 6, {bounds.Left, -100, bounds.Right, -100 + bounds.Height()}).Top, -15);
}

TEST_F(FloatingTest, ABarMovedOffEveryMonitorComesBackUnderTheCursor) {
    TdxBarControl* window = FloatingBar(3);
    const TRect bounds = window->WindowRect();
    screen->MoveMouse(500, 400);
    Pump();
    const int width = platform::GetSystemMetrics(platform::SM_CXSCREEN);
    const int height = platform::GetSystemMetrics(platform::SM_CYSCREEN);
    struct Case {
        TPoint to;
        TPoint expected;
    };
    // Each axis is corrected by itself: at {-500, 100} only the left moves, to 0, and the top
    // stays 100. Past the right or bottom the bar ends flush with the screen edge, so its whole
    // size shows.
    const std::vector<Case> cases = {
        {{-500, 100}, {0, 100}},
        {{width + 20, 100}, {width - bounds.Width(), 100}},
        {{100, height + 20}, {100, height - bounds.Height()}},
        {{-500, -500}, {0, 0}},
    };
    for (const Case& c : cases) {
        // SWP_NOSIZE makes the two zeros for the size ignored. The correction has to happen within
        // this call, as the place is read right after it without pumping messages.
        platform::SetWindowPos(window->Handle(), nullptr, c.to.X, c.to.Y, 0, 0,
                               platform::SWP_NOSIZE | platform::SWP_NOZORDER | platform::SWP_NOACTIVATE);
        const TRect now = window->WindowRect();
        EXPECT_EQ((TPoint{now.Left, now.Top}), c.expected) << c.to.X << "," << c.to.Y;
    }
}

TEST_F(FloatingTest, TheGrabPointScalesWithTheSizeAndANeverSizedBarIsHeldByItsMiddle) {
    TdxBarControl* window = FloatingBar(3);
    const TSize size = window->BarSizeFor(dsNone);
    // The point was taken on a bar twice as large in both directions, so it is halved: 10 becomes
    // 5 and 6 becomes 3.
    window->SetGrabRatios({10, 6}, {size.cx * 2, size.cy * 2});
    EXPECT_EQ(window->GrabOffsetFor(dsNone), (TPoint{5, 3}));
    // A zero size leaves nothing to scale by, so the stored point is ignored and half the present
    // size is used.
    window->SetGrabRatios({10, 6}, {0, 0});
    EXPECT_EQ(window->GrabOffsetFor(dsNone), (TPoint{size.cx / 2, size.cy / 2}));
}

// BaseTextSize is 0 here, which can't serve as a divisor; the ratio must fall back to 1 while the
// text size itself still comes out positive.
TEST_F(FloatingTest, APainterWithoutAReferenceTextHeightGivesRatioOne) {
    TdxBarControl* window = FloatingBar(2);
    EXPECT_DOUBLE_EQ(window->Ratio(), 1.0);
    EXPECT_GT(window->TextSizeValue(), 0);
}

TEST_F(FloatingTest, AMessageThatFreesTheBarDuringTheCloseButtonsLoopEndsIt) {
    bar = nullptr;
    TdxBarControl* window = FloatingBar(2);
    ASSERT_TRUE(window->HasCloseButton());
    const TRect close = window->CloseButtonRect();
    ASSERT_FALSE(platform::IsRectEmpty(&close));
    const TRect outer = window->WindowRect();
    // The button's rectangle is relative to the window's outer corner, not to the client area, so
    // adding the outer corner gives screen coordinates.
    const TPoint point{outer.Left + (close.Left + close.Right) / 2, outer.Top + (close.Top + close.Bottom) / 2};
    // The timer takes a plain function pointer, so its lambda can't capture; a static carries the
    // bar to it.
    static TdxBar* doomed = nullptr;
    doomed = bar;
    // A timer without a window fires when some loop dispatches its message, here the one the
    // button runs inside Perform. It kills itself first, since a second call would delete the bar
    // twice.
    platform::SetTimer(nullptr, 0, 5, [](platform::HWND, platform::UINT, std::uintptr_t id, platform::DWORD) {
        platform::KillTimer(nullptr, id);
        delete doomed;
    });
    screen->MoveMouse(point.X, point.Y);
    // The message holds no position, so the mouse must already be over the button. When this
    // returns the bar and its window are gone: neither pointer may be used again, and the
    // manager's count is checked instead.
    window->Perform(platform::WM_NCLBUTTONDOWN, platform::HTCLIENT, 0);
    EXPECT_EQ(manager->Bars()->Count(), 0);
    Pump();
}

// The bar's caption buttons sit in the floating caption before the close
// button, show their glyphs, turn hot under the mouse, and a press released
// over an enabled one clicks it; a disabled one takes no press.
TEST_F(FloatingTest, CaptionButtonsSitBeforeTheCloseButtonAndClickWhenReleasedOverThem) {
    bar = nullptr;
    TdxBarControl* window = FloatingBar(3);
    TdxBarCaptionButtons* buttons = bar->CaptionButtons();
    ASSERT_TRUE(buttons);
    EXPECT_FALSE(window->HasCaptionButtons());
    std::vector<int> clicks;
    for (int i = 0; i < 2; ++i) {
        TdxBarCaptionButton* button = buttons->Add();
        // A navy square of 4 by 4 in the middle of an 8 by 8 fuchsia field, so that drawn and
        // transparent parts can be told apart on the screen.
        platform::TBitmap glyph;
        glyph.SetSize(8, 8);
        glyph.Canvas()->Brush()->SetColor(platform::clFuchsia);
        glyph.Canvas()->FillRect(TRect{0, 0, 8, 8});
        glyph.Canvas()->Brush()->SetColor(platform::clNavy);
        glyph.Canvas()->FillRect(TRect{2, 2, 6, 6});
        button->SetGlyph(&glyph);
        button->OnClick = [&clicks, i](platform::TObject*) { clicks.push_back(i); };
    }
    buttons->Items(1)->SetEnabled(false);
    ASSERT_TRUE(window->HasCaptionButtons());
    window->RefreshFrame();
    Pump();
    const TRect close = window->CloseButtonRect();
    const TRect first = buttons->Items(0)->Rect(), second = buttons->Items(1)->Rect();
    // The last button is nearest the close button with a gap of 1, and the buttons touch each
    // other. With close.Left at 100, the second spans 87 to 99 and the first 75 to 87.
    EXPECT_EQ(second, (TRect{close.Left - 1 - 12, close.Top, close.Left - 1, close.Bottom}));
    EXPECT_EQ(first, (TRect{second.Left - 12, close.Top, second.Left, close.Bottom}));
    // The glyph's middle shows on the screen, its fuchsia corners do not.
    const TRect outer = window->WindowRect();
    auto screenAt = [&](int x, int y) { return screen->ScreenPixel(outer.Left + x, outer.Top + y) & 0xFFFFFFu; };
    // An 8 wide glyph centred in a 12 wide button starts at 2, so button point 6,6 is glyph point
    // 4,4, in the navy square, and 2,2 is the glyph's fuchsia corner.
    EXPECT_EQ(screenAt(first.Left + 6, first.Top + 6), 0x000080u);
    EXPECT_NE(screenAt(first.Left + 2, first.Top + 2), 0xFF00FFu);
    {
        // The floating bar, six times enlarged.
        constexpr int scale = 6;
        const std::vector<std::uint32_t> shot = screen->ComposeScreen();
        const int w = outer.Width() * scale, h = outer.Height() * scale;
        std::vector<std::uint32_t> picture(static_cast<std::size_t>(w * h));
        // Integer division repeats each screen pixel as a block of 6 by 6.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                picture[static_cast<std::size_t>(y * w + x)] =
                    shot[static_cast<std::size_t>((outer.Top + y / scale) * screen->width() + outer.Left + x / scale)];
        ASSERT_TRUE(platform::WritePng(OutputPath("bars_caption_buttons.png"), picture.data(), w, h, false));
    }
    // The mouse over an enabled button makes it hot; leaving, normal again.
    screen->MoveMouse(outer.Left + (first.Left + first.Right) / 2, outer.Top + (first.Top + first.Bottom) / 2);
    Pump();
    EXPECT_EQ(buttons->Items(0)->State(), cbsHot);
    EXPECT_EQ(buttons->Items(1)->State(), cbsDisabled);
    screen->MoveMouse(outer.Left + 2, outer.Bottom - 2);
    Pump();
    EXPECT_EQ(buttons->Items(0)->State(), cbsNormal);
    // The release is posted before the press because Perform stays in the button's loop until it
    // sees one; posted afterwards, it would come too late to end the loop. Over a disabled button
    // no loop runs, and Pump takes the release.
    auto press = [&](const TRect& rect) {
        screen->MoveMouse(outer.Left + (rect.Left + rect.Right) / 2, outer.Top + (rect.Top + rect.Bottom) / 2);
        platform::PostMessage(window->WindowHandle(), platform::WM_LBUTTONUP, 0, 0);
        window->Perform(platform::WM_NCLBUTTONDOWN, platform::HTCLIENT, 0);
        Pump();
    };
    press(first);
    EXPECT_EQ(clicks, std::vector<int>{0});
    EXPECT_EQ(buttons->Items(0)->State(), cbsHot) << "released, under the mouse";
    press(second);
    EXPECT_EQ(clicks, std::vector<int>{0}) << "disabled";
    // Neither press may reach the close button beside them, which would have hidden the bar.
    EXPECT_TRUE(bar->Visible());
}

// The caption text ends where the caption buttons begin: with faces that
// draw nothing (and no mark in the caption), none of a long caption shows
// under the buttons, while it shows before them.
TEST_F(FloatingTest, TheCaptionTextEndsWhereTheCaptionButtonsBegin) {
    // Keeps FramePainter's geometry and drops only the faces, which would otherwise cover text
    // running under the buttons and hide the fault.
    class BareFaces : public FramePainter {
    public:
        void PaintCaptionButtonFace(IdxBarPaintWindow*, platform::HDC, const TRect&, int) override {}
    } bare;
    TdxBarControl* window = FloatingBar(6);
    // The caption must be too long for the space before the buttons, or the check for no ink under
    // them would prove nothing.
    bar->SetCaption("Плавающая панель инструментов");
    bar->SetAllowQuickCustomizing(false);
    for (int i = 0; i < 2; ++i) bar->CaptionButtons()->Add();
    window->SetOwnPainter(&bare);
    window->RefreshFrame();
    Pump();
    const TRect first = bar->CaptionButtons()->Items(0)->Rect();
    const TRect last = bar->CaptionButtons()->Items(1)->Rect();
    ASSERT_FALSE(platform::IsRectEmpty(&first));
    const platform::COLORREF text = platform::GetSysColor(platform::COLOR_CAPTIONTEXT);
    // COLORREF keeps red in the low byte while screen pixels keep it in the high one, so the
    // channels are swapped: red 255, green 128, blue 0 becomes 0xFF8000.
    const std::uint32_t ink = (platform::GetRValue(text) << 16) | (platform::GetGValue(text) << 8) | platform::GetBValue(text);
    const TRect outer = window->WindowRect();
    // Counts only exact matches of the text colour, in the rows of the caption band; blended edge
    // pixels don't count.
    const auto inkIn = [&](int left, int right) {
        int count = 0;
        for (int y = 3; y < 17; ++y)
            for (int x = left; x < right; ++x)
                count += (screen->ScreenPixel(outer.Left + x, outer.Top + y) & 0xFFFFFFu) == ink;
        return count;
    };
    EXPECT_GT(inkIn(3, first.Left), 0);
    // The extra 1 takes in the gap between the last button and the close button.
    EXPECT_EQ(inkIn(first.Left, last.Right + 1), 0);
    // As the manager's own look draws it, for a person to look at.
    window->SetOwnPainter(nullptr);
    window->CalcMetrics();
    window->RefreshFrame();
    window->Rebuild();
    SaveScreen("bars_floating_long_caption.png");
    window->SetOwnPainter(&painter);
}

}  // namespace
}  // namespace bars::testing
