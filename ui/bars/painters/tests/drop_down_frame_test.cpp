// The frame of a sizable drop-down window: where the panel, grip and close
// button go for each grip corner, the two looks with the button's hot and
// held states and as the painters draw them, panels too low for a button,
// and a sheet of every case.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/colors.h"
#include "platform/forms/color_names.h"
#include "platform/gdi/gdi.h"
#include "platform/user/messages.h"
#include "platform/user/styles.h"
#include "platform/user/system.h"
#include "platform/user/window.h"
#include "ui/bars/core/tests/bars_test_support.h"
#include "ui/bars/painters/drop_down_frame.h"
#include "ui/bars/painters/flat_painter.h"
#include "ui/bars/painters/xp_painter.h"

namespace bars {
namespace {

using namespace platform;
using foundation::TcxDropDownGripCorner;

constexpr const char* FrameClass = "DropDownFrameTestWindow";
constexpr int Border = 1;

// The panel's height rides in the window's user data; the client area is
// the window less the border and the panel on the corner's side.
LRESULT FrameWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_NCCALCSIZE) {
        auto* params = reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam);
        const auto data = static_cast<unsigned long>(GetWindowLongPtr(hwnd, GWLP_USERDATA));
        const int panel = static_cast<int>(data & 0xFFFF);
        const bool above = (data >> 16) != 0;
        RECT& r = params->rgrc[0];
        InflateRect(&r, -Border, -Border);
        if (above)
            r.Top += panel;
        else
            r.Bottom -= panel;
        return 0;
    }
    if (msg == WM_NCPAINT) return 0;
    if (msg == WM_ERASEBKGND) {
        RECT client;
        GetClientRect(hwnd, &client);
        FillRect(reinterpret_cast<HDC>(wParam), &client, GetSysColorBrush(COLOR_WINDOW));
        return 1;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

class DropDownFrameTest : public testing::BarsTest {
protected:
    void SetUp() override {
        BarsTest::SetUp();
        WNDCLASS wc;
        wc.lpfnWndProc = FrameWindowProc;
        wc.lpszClassName = FrameClass;
        RegisterClass(wc);
    }
    void TearDown() override {
        for (HWND w : windows) DestroyWindow(w);
        UnregisterClass(FrameClass);
        BarsTest::TearDown();
    }
    HWND MakeWindow(int x, int y, int panelHeight, TcxDropDownGripCorner corner, int width = 160, int height = 90) {
        const bool above = corner == foundation::gcTopLeft || corner == foundation::gcTopRight;
        HWND w = CreateWindowEx(0, FrameClass, "", WS_POPUP, x, y, width, height, nullptr);
        SetWindowLongPtr(w, GWLP_USERDATA, static_cast<LPARAM>(panelHeight | (above ? 1 << 16 : 0)));
        SetWindowPos(w, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
        ShowWindow(w, SW_SHOWNOACTIVATE);
        windows.push_back(w);
        Pump();
        return w;
    }
    COLORREF Pixel(int x, int y) const {
        const std::uint32_t px = screen->ScreenPixel(x, y);
        return RGB((px >> 16) & 0xFF, (px >> 8) & 0xFF, px & 0xFF);
    }
    static COLORREF Sys(TColor color) { return ColorToRGB(color); }

    std::vector<HWND> windows;
};

struct CornerCase {
    TcxDropDownGripCorner corner;
    bool panelBelow;
    bool gripRight;
};

TEST_F(DropDownFrameTest, EachCornerPutsTheGripThereAndTheCloseButtonAtTheOtherEnd) {
    const int gripW = GetSystemMetrics(SM_CXVSCROLL), gripH = GetSystemMetrics(SM_CYHSCROLL);
    ASSERT_EQ(GetSystemMetrics(SM_CXSIZE), 18);
    const std::vector<CornerCase> cases = {
        {foundation::gcTopLeft, false, false},
        {foundation::gcTopRight, false, true},
        {foundation::gcBottomLeft, true, false},
        {foundation::gcBottomRight, true, true},
    };
    for (const CornerCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.corner));
        const int x = 100, y = 50, w = 160, h = 90, panelH = 20;
        HWND window = MakeWindow(x, y, panelH, c.corner, w, h);
        TRect close, grip;
        PaintDropDownFrame(window, true, false, false, false, close, grip, c.corner);
        const TRect panel = c.panelBelow ? TRect{x + Border, y + h - Border - panelH, x + w - Border, y + h - Border}
                                         : TRect{x + Border, y + Border, x + w - Border, y + Border + panelH};
        // The grip: a scroll-bar square in the corner of the panel.
        EXPECT_EQ(grip.Width(), gripW);
        EXPECT_EQ(grip.Height(), gripH);
        EXPECT_EQ(c.gripRight ? grip.Right : grip.Left, c.gripRight ? panel.Right : panel.Left);
        EXPECT_EQ(c.panelBelow ? grip.Bottom : grip.Top, c.panelBelow ? panel.Bottom : panel.Top);
        // The close button: 16 made odd, centred in a strip of 19 at the
        // other end, one pixel lower when the panel is below.
        EXPECT_EQ(close.Width(), 15);
        EXPECT_EQ(close.Height(), 15);
        EXPECT_EQ(close.Left, c.gripRight ? panel.Left + 2 : panel.Right - 19 + 2);
        EXPECT_EQ(close.Top, panel.Top + 2 + (c.panelBelow ? 1 : 0));
        // The separating band lies on the client's side of the panel.
        const int bandY = c.panelBelow ? panel.Top : panel.Bottom - 1;
        EXPECT_EQ(Pixel(x + w / 2, bandY), Sys(clWindowFrame));
        EXPECT_EQ(Pixel(x + w / 2, c.panelBelow ? panel.Top + 1 : panel.Bottom - 2), Sys(clBtnFace));
        EXPECT_EQ(Pixel(x, y), Sys(clWindowFrame));
        EXPECT_EQ(Pixel(x + w - 1, y + h - 1), Sys(clWindowFrame));
        DestroyWindow(windows.back());
        windows.pop_back();
    }
}

struct LookCase {
    bool flat;
    bool hot;
    bool down;
    TColor border;
    TColor buttonCorner;  // the top-left pixel of the close button
};

TEST_F(DropDownFrameTest, TheStandardLookRaisesOrSinksAHotButtonAndTheFlatLookNever) {
    const std::vector<LookCase> cases = {
        {false, false, false, clWindowFrame, clBtnFace},  {false, true, false, clWindowFrame, clBtnHighlight},
        {false, true, true, clWindowFrame, clBtnShadow},  {false, false, true, clWindowFrame, clBtnHighlight},
        {true, false, false, clBtnShadow, clBtnFace},     {true, true, false, clBtnShadow, clBtnFace},
        {true, true, true, clBtnShadow, clBtnFace},
    };
    for (const LookCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.flat) + std::to_string(c.hot) + std::to_string(c.down));
        HWND window = MakeWindow(100, 50, 20, foundation::gcBottomRight);
        TRect close, grip;
        PaintDropDownFrame(window, true, c.flat, c.hot, c.down, close, grip, foundation::gcBottomRight);
        EXPECT_EQ(Pixel(100, 50), Sys(c.border));
        EXPECT_EQ(Pixel(close.Left, close.Top), Sys(c.buttonCorner));
        // The inner frame is button face in every case.
        EXPECT_EQ(Pixel(close.Left + 1, close.Top + 1), Sys(clBtnFace));
        DestroyWindow(windows.back());
        windows.pop_back();
    }
}

// The painters draw a drop-down's panel: the base look in the standard
// border, the flat and themed looks in the button shadow.
TEST_F(DropDownFrameTest, PaintersDrawTheFrameInTheirLook) {
    TdxBarPainter base;
    TdxBarFlatPainter flat;
    TdxBarXPPainter themed;
    // Without a theme the themed close button has no size.
    const struct {
        TdxBarPainter* painter;
        TColor border;
        bool closeButton;
    } cases[] = {{&base, clWindowFrame, true}, {&flat, clBtnShadow, true}, {&themed, clBtnShadow, false}};
    for (const auto& c : cases) {
        HWND window = MakeWindow(100, 50, 20, foundation::gcBottomRight);
        TRect close, grip;
        c.painter->PaintDropDownSysPanel(window, true, foundation::gcBottomRight, false, false, grip, close);
        EXPECT_EQ(Pixel(100, 50), Sys(c.border));
        EXPECT_FALSE(IsRectEmpty(&grip));
        EXPECT_EQ(!IsRectEmpty(&close), c.closeButton);
        if (c.closeButton) { EXPECT_GT(grip.Left, close.Left); }
        DestroyWindow(windows.back());
        windows.pop_back();
    }
}

TEST_F(DropDownFrameTest, LowPanelsAndNoPanelReportWhatIsReallyThere) {
    struct Case {
        bool drawPanel;
        int panelHeight;
        int closeSize;  // 0: no button
    };
    for (const Case& c : std::vector<Case>{{false, 20, 0}, {true, 3, 0}, {true, 4, 0}, {true, 5, 1}, {true, 6, 1},
                                           {true, 7, 3}, {true, 40, 17}}) {
        SCOPED_TRACE(c.panelHeight);
        HWND window = MakeWindow(100, 50, c.panelHeight, foundation::gcBottomLeft);
        TRect close{1, 2, 3, 4}, grip{1, 2, 3, 4};
        PaintDropDownFrame(window, c.drawPanel, false, true, true, close, grip, foundation::gcBottomLeft);
        EXPECT_EQ(close.Width(), c.closeSize);
        EXPECT_EQ(close.Height(), c.closeSize);
        if (c.closeSize == 0) {
            EXPECT_EQ(close, TRect{});
        }
        if (!c.drawPanel) {
            EXPECT_EQ(grip, TRect{});
        } else {
            // The grip never reaches into the client area above a low panel.
            EXPECT_GE(grip.Top, 50 + 90 - Border - c.panelHeight);
            EXPECT_EQ(grip.Bottom, 50 + 90 - Border);
        }
        EXPECT_EQ(Pixel(100, 50), Sys(clWindowFrame));
        DestroyWindow(windows.back());
        windows.pop_back();
    }
}

TEST_F(DropDownFrameTest, SheetOfCornersLooksAndButtonStates) {
    const TcxDropDownGripCorner corners[] = {foundation::gcTopLeft, foundation::gcTopRight, foundation::gcBottomLeft,
                                             foundation::gcBottomRight};
    struct State {
        bool flat, hot, down;
    };
    const State states[] = {{false, false, false}, {false, true, false}, {false, true, true},
                            {true, false, false},  {true, true, false},  {true, true, true}};
    int row = 0;
    for (TcxDropDownGripCorner corner : corners) {
        int column = 0;
        for (const State& s : states) {
            HWND window = MakeWindow(8 + column * 132, 8 + row * 100, 20, corner, 124, 90);
            TRect close, grip;
            PaintDropDownFrame(window, true, s.flat, s.hot, s.down, close, grip, corner);
            ++column;
        }
        ++row;
    }
    EXPECT_TRUE(screen->SaveScreenshot(OutputPath("drop_down_frames.png")));
}

}  // namespace
}  // namespace bars
