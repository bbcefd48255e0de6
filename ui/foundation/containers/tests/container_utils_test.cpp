// The container utilities: rings and invalidation strips, edge arithmetic,
// the drop shadow and the shadow window region, pending messages removed
// without dispatching (and a quit message kept), the scroll-bar information
// binding, window ownership through windowed child controls, and the
// buffered printing of a window's client area.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/forms/bitmap.h"
#include "platform/forms/form.h"
#include "platform/forms/panel.h"
#include "platform/forms/tests/forms_test_support.h"
#include "platform/gdi/gdi.h"
#include "platform/rtl/lists.h"
#include "platform/user/caret.h"
#include "platform/user/message_loop.h"
#include "platform/user/paint.h"
#include "platform/user/scrollbar.h"
#include "platform/user/styles.h"
#include "platform/user/system.h"
#include "platform/user/theme.h"
#include "platform/user/window.h"
#include "ui/foundation/containers/container_utils.h"
#include "ui/foundation/containers/tests/test_surface.h"
#include "ui/foundation/theme/theme_binding.h"

namespace foundation {
namespace {

using namespace platform;

// The fixture adds nothing to its base, so a test that changes shared state, such as a window
// class or the bound scroll-bar function, puts it back itself at its end.
class ContainerUtils : public platform::testing::FormsTest {};

// A white surface that maps the pixels of one colour as '#' and '.'.
struct Surface : testing::TestSurface {
    // The ground is plain white, so a pixel the tested call left alone never matches the red or
    // shadow colour searched for.
    Surface(int w, int h) : TestSurface(w, h, clWhite) {}
    // Rows come top to bottom, each closed by a newline, so a 6 by 5 surface gives 35 characters.
    // The comparison is exact: pass a resolved RGB value, not a system colour constant.
    std::string Map(COLORREF color) {
        std::string map;
        for (int y = 0; y < bitmap.Height(); ++y) {
            for (int x = 0; x < bitmap.Width(); ++x) map += at(x, y) == color ? '#' : '.';
            map += '\n';
        }
        return map;
    }
};

TEST_F(ContainerUtils, FillRectRing) {
    struct Case {
        TRect outer, inner;
        const char* map;
    } cases[] = {
        // Empty inner: the whole outer rectangle.
        {{1, 1, 5, 4}, {0, 0, 0, 0}, "......\n.####.\n.####.\n.####.\n......\n"},
        // An inner rectangle with no area counts as empty.
        {{1, 1, 5, 4}, {3, 2, 3, 3}, "......\n.####.\n.####.\n.####.\n......\n"},
        // Equal rectangles paint nothing.
        {{1, 1, 5, 4}, {1, 1, 5, 4}, "......\n......\n......\n......\n......\n"},
        // An empty outer rectangle paints nothing.
        {{4, 1, 1, 4}, {0, 0, 0, 0}, "......\n......\n......\n......\n......\n"},
        // The ring around the inner rectangle.
        {{0, 0, 6, 5}, {2, 1, 4, 3}, "######\n##..##\n##..##\n######\n######\n"},
        // An inner rectangle at the edge leaves that strip out.
        {{0, 0, 6, 5}, {0, 0, 3, 5}, "...###\n...###\n...###\n...###\n...###\n"},
    };
    for (const Case& c : cases) {
        // A fresh surface for each case, since the cases that paint nothing would otherwise show
        // the ring of the case before.
        Surface s(6, 5);
        FillRectRing(s.canvas.get(), c.outer, c.inner, clRed);
        EXPECT_EQ(s.Map(RGB(255, 0, 0)), c.map) << c.outer.Left << "," << c.outer.Top << " " << c.inner.Left;
    }
}

TEST_F(ContainerUtils, EdgeArithmetic) {
    TRect r{10, 10, 20, 20};
    // Growing moves just the named edges outwards: the left from 10 to 8 and the bottom from 20 to
    // 22, while top and right stay.
    EXPECT_EQ(GrowRectOnEdges(r, 2, bLeft | bBottom), (TRect{8, 10, 20, 22}));
    EXPECT_EQ(GrowRectOnEdges(r, 1, cxBordersAll), (TRect{9, 9, 21, 21}));
    // Shrinking works the other way round: the edges not named move inwards. With left and bottom
    // named, the top goes from 10 to 12 and the right from 20 to 18, so naming all four changes
    // nothing.
    EXPECT_EQ(ShrinkRectOffEdges(r, 2, bLeft | bBottom), (TRect{10, 12, 18, 20}));
    EXPECT_EQ(ShrinkRectOffEdges(r, 2, cxBordersAll), r);
    // Indexed by the numeric value of the border style, so the entries must stay in the order of
    // the enumeration, from cbsNone to cbsOffice11. The view info tests lay their borders out with
    // these same widths.
    const int widths[] = {0, 1, 2, 2, 2, 1, 1};
    for (int style = cbsNone; style <= cbsOffice11; ++style)
        EXPECT_EQ(ContainerBorderWidth(static_cast<TcxContainerBorderStyle>(style)), widths[style]);
    EXPECT_EQ(LookAndFeelBorderWidth(lfFlat), 2);
    EXPECT_EQ(LookAndFeelBorderWidth(lfStandard), 2);
    EXPECT_EQ(LookAndFeelBorderWidth(lfUltraFlat), 1);
    EXPECT_EQ(LookAndFeelBorderWidth(lfOffice11), 1);
    // The numbers go left, right, middle, so the middle button is 3 and not 2.
    EXPECT_EQ(ContainerMouseButton(mbLeft), 1);
    EXPECT_EQ(ContainerMouseButton(mbRight), 2);
    EXPECT_EQ(ContainerMouseButton(mbMiddle), 3);
}

// The shadow is two 3-pixel bands offset by 3; each is cut from the clip,
// so a fill afterwards leaves them alone. Written out to look at.
TEST_F(ContainerUtils, DropShadowBandsAreCutFromTheClip) {
    Surface s(16, 12);
    TRect r{2, 2, 10, 7};
    // The rectangle moved by 3 is {5, 5, 13, 10}. What sticks out of the original is the right
    // band, columns 10 to 12 from row 5, and the bottom band, rows 7 to 9 from column 5; they meet
    // in the corner.
    PaintContainerDropShadow(s.canvas.get(), r);
    // The fill covers the whole surface, so a band still inside the clip would turn navy and drop
    // out of the map below.
    s.canvas->FillWithColor({0, 0, 16, 12}, clNavy);
    s.ResetClip();
    // A system colour constant is not a pixel value; it has to be resolved before it can be
    // compared with what the surface holds.
    COLORREF shadow = ColorToRGB(clBtnShadow);
    EXPECT_EQ(s.Map(shadow),
              "................\n"
              "................\n"
              "................\n"
              "................\n"
              "................\n"
              "..........###...\n"
              "..........###...\n"
              ".....########...\n"
              ".....########...\n"
              ".....########...\n"
              "................\n"
              "................\n");
    s.SavePng(OutputPath("container_drop_shadow.png"));
}

TEST_F(ContainerUtils, ShadowWindowRegion) {
    // Of the flag pairs tried here, only true followed by false gives a region; both false and
    // both true answer null, which callers must expect.
    EXPECT_EQ(ShadowWindowRegion(nullptr, {0, 0, 20, 10}, {}, {}, false, false), nullptr);
    EXPECT_EQ(ShadowWindowRegion(nullptr, {0, 0, 20, 10}, {}, {}, true, true), nullptr);
    // The copy moved by 3 is {3, 3, 23, 13}. The insets take 1 off its left and 2 off its bottom,
    // leaving columns 4 to 22 and rows down to 10. The points below sit on both sides of those
    // limits.
    HRGN region = ShadowWindowRegion(nullptr, {0, 0, 20, 10}, {1, 0, 0, 2}, {5, 5, 8, 8}, true, false);
    ASSERT_NE(region, nullptr);
    EXPECT_TRUE(PtInRegion(region, 0, 0));
    EXPECT_TRUE(PtInRegion(region, 22, 10));   // the moved copy, less the bottom inset
    EXPECT_FALSE(PtInRegion(region, 22, 11));
    EXPECT_FALSE(PtInRegion(region, 3, 10));   // left inset of the moved copy
    EXPECT_TRUE(PtInRegion(region, 4, 10));
    EXPECT_FALSE(PtInRegion(region, 6, 6));    // excluded
    // Region edges on the right are exclusive: 20 + 3 = 23 is the first column outside.
    EXPECT_FALSE(PtInRegion(region, 23, 5));
    // This region was never given to a window, so it is still the test's to delete.
    DeleteObject(region);
}

TEST_F(ContainerUtils, WindowRegionIsSetOnlyWhenItChanges) {
    HWND window = CreateWindowEx(0, "STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, 40, 30, nullptr);
    // GetWindowRgn copies into a region that must already exist, so an empty one is made first and
    // reused for each query.
    HRGN probe = CreateRectRgn(0, 0, 0, 0);
    SetWindowRegionIfChanged(window, nullptr);
    // GetWindowRgn answers ERROR for a window without a region, so here and at the end ERROR is
    // the expected result, not a failed call.
    EXPECT_EQ(GetWindowRgn(window, probe), ERROR);
    // The test keeps no handle to the regions it passes in and does not delete them;
    // responsibility for them goes over with the call.
    SetWindowRegionIfChanged(window, CreateRectRgn(0, 0, 10, 10));
    ASSERT_NE(GetWindowRgn(window, probe), ERROR);
    TRect box;
    GetRgnBox(probe, &box);
    EXPECT_EQ(box, (TRect{0, 0, 10, 10}));
    // The same shape under a new handle. The null after it must still take the region off the
    // window.
    SetWindowRegionIfChanged(window, CreateRectRgn(0, 0, 10, 10));
    SetWindowRegionIfChanged(window, nullptr);
    EXPECT_EQ(GetWindowRgn(window, probe), ERROR);
    DeleteObject(probe);
    DestroyWindow(window);
}

TEST_F(ContainerUtils, InvalidateFrameAreaLeavesTheInnerRectangle) {
    HWND window = CreateWindowEx(0, "STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, 40, 30, nullptr);
    // The first paint is handled before the window is validated, so the update region starts empty
    // and holds just what the tested call adds.
    Pump();
    ValidateRect(window, nullptr);
    // This leaves a frame 2 pixels wide. Point (20, 1) lies in its top strip, (39, 29) is its last
    // corner pixel and (20, 15) is in the middle that must stay valid.
    InvalidateFrameArea(window, {0, 0, 40, 30}, {2, 2, 38, 28}, false);
    HRGN update = CreateRectRgn(0, 0, 0, 0);
    GetUpdateRgn(window, update, false);
    EXPECT_TRUE(PtInRegion(update, 0, 0));
    EXPECT_TRUE(PtInRegion(update, 39, 29));
    EXPECT_TRUE(PtInRegion(update, 20, 1));
    EXPECT_FALSE(PtInRegion(update, 20, 15));
    // Cleared again, so the middle found invalid below can come from nothing but the second call,
    // where an empty inner rectangle means the whole outer one.
    ValidateRect(window, nullptr);
    InvalidateFrameArea(window, {0, 0, 40, 30}, {}, false);
    GetUpdateRgn(window, update, false);
    EXPECT_TRUE(PtInRegion(update, 20, 15));
    DeleteObject(update);
    DestroyWindow(window);
}

// Messages of the window and range go without reaching the window
// procedure; others stay; a quit message ends the removal and waits again.
TEST_F(ContainerUtils, PumpPendingMessagesNeverDispatches) {
    // Static because the window procedure is a lambda turned into a plain function pointer, which
    // cannot capture a local. It is therefore zeroed again at the start of each run.
    static int dispatched = 0;
    dispatched = 0;
    WNDCLASS wc{};
    wc.lpszClassName = "PumpProbe";
    wc.lpfnWndProc = [](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
        // Creating and destroying windows sends system messages straight to the procedure;
        // counting from WM_USER up leaves those out.
        if (m >= WM_USER) ++dispatched;
        return DefWindowProc(h, m, w, l);
    };
    platform::RegisterClass(wc);
    HWND window = CreateWindowEx(0, "PumpProbe", "", WS_POPUP, 0, 0, 10, 10, nullptr);
    HWND other = CreateWindowEx(0, "PumpProbe", "", WS_POPUP, 0, 0, 10, 10, nullptr);

    // Three messages match both window and range. The two posted after them are decoys: one has
    // the right window but a number outside the range, the other the right number but another
    // window.
    for (int i = 0; i < 3; ++i) PostMessage(window, WM_USER + 1, 0, 0);
    PostMessage(window, WM_USER + 9, 0, 0);
    PostMessage(other, WM_USER + 1, 0, 0);
    EXPECT_TRUE(HasPendingMessage(window, WM_USER + 1));
    // With the last argument false the call just reports that something waits; the next check
    // finds the message still there.
    EXPECT_TRUE(PumpPendingMessages(window, WM_USER + 1, WM_USER + 1, false));
    EXPECT_TRUE(HasPendingMessage(window, WM_USER + 1));
    // One call with true takes out all three matching messages, so the same call repeated finds
    // nothing and answers false.
    EXPECT_TRUE(PumpPendingMessages(window, WM_USER + 1, WM_USER + 1, true));
    EXPECT_FALSE(HasPendingMessage(window, WM_USER + 1));
    EXPECT_FALSE(PumpPendingMessages(window, WM_USER + 1, WM_USER + 1, true));
    EXPECT_TRUE(HasPendingMessage(window, WM_USER + 9));
    EXPECT_TRUE(HasPendingMessage(other, WM_USER + 1));
    EXPECT_EQ(dispatched, 0);

    MSG msg;
    // Empties the queue of the two decoys, without dispatching them, before the quit message is
    // tried.
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
    }
    PostQuitMessage(7);
    PostMessage(nullptr, WM_USER + 2, 0, 0);
    // The range includes WM_QUIT, so the removal comes upon it and has to post it again;
    // swallowing it would leave the application running after it was told to end.
    EXPECT_TRUE(PumpPendingMessages(nullptr, 0, 0xFFFF, true));
    // The quit message is waiting again, with its exit code.
    std::vector<std::pair<UINT, WPARAM>> left;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) left.emplace_back(msg.message, msg.wParam);
    // The exit code travels in wParam. The pair is searched for rather than the whole list
    // compared, so the test does not fix whether the WM_USER + 2 message is still waiting.
    EXPECT_NE(std::find(left.begin(), left.end(), std::pair<UINT, WPARAM>(WM_QUIT, 7)), left.end());
    EXPECT_EQ(dispatched, 0);
    // Both windows go before the class, because a class cannot be unregistered while windows of it
    // exist.
    DestroyWindow(window);
    DestroyWindow(other);
    UnregisterClass("PumpProbe");
}

TEST_F(ContainerUtils, ScrollBarInfoOnlyWhenBound) {
    HWND window = CreateWindowEx(0, "STATIC", "", WS_POPUP | WS_VISIBLE | WS_VSCROLL, 0, 0, 60, 60, nullptr);
    SCROLLBARINFO info;
    // Binding looks the function up at the moment it is called, so each change of its presence is
    // followed by a new bind.
    SetOptionalFunctionPresent("GetScrollBarInfo", false);
    BindGetScrollBarInfo();
    EXPECT_FALSE(IsScrollBarInfoAvailable());
    EXPECT_FALSE(CallGetScrollBarInfo(window, OBJID_VSCROLL, info));
    // The size is filled in even when the function is missing: 4 bytes for the size itself, 16 for
    // the rectangle, 16 for four integers and 24 for six states make 60.
    EXPECT_EQ(info.cbSize, 60u);
    SetOptionalFunctionPresent("GetScrollBarInfo", true);
    BindGetScrollBarInfo();
    EXPECT_TRUE(IsScrollBarInfoAvailable());
    // GetScrollBarInfo refuses a structure with a wrong size, so success after this zero shows
    // that the wrapper sets the field itself.
    info.cbSize = 0;
    ASSERT_TRUE(CallGetScrollBarInfo(window, OBJID_VSCROLL, info));
    EXPECT_EQ(info.rcScrollBar.Right - info.rcScrollBar.Left, GetSystemMetrics(SM_CXVSCROLL));
    UnbindGetScrollBarInfo();
    DestroyWindow(window);
}

TEST_F(ContainerUtils, WindowOwnershipThroughChildControls) {
    auto* form = new TForm(Application);
    form->SetBounds(10, 10, 200, 150);
    auto* outer = new TPanel(form);
    outer->SetParent(form);
    auto* inner = new TPanel(form);
    inner->SetParent(outer);
    auto* aside = new TPanel(form);
    aside->SetParent(form);
    form->Show();
    // A bare window with no control of its own, hung below inner. The chain upwards is raw, inner,
    // outer, form, with aside as a sibling of outer.
    HWND raw = CreateWindowEx(0, "STATIC", "", WS_CHILD, 0, 0, 5, 5, inner->Handle());
    HWND top = CreateWindowEx(0, "STATIC", "", WS_POPUP, 0, 0, 5, 5, nullptr);

    // A control's own window does not count as one of its child windows; HasOwnHandle answers for
    // that case. A null control or window gives false.
    EXPECT_FALSE(IsWindowOfControl(outer, outer->Handle()));
    EXPECT_FALSE(IsWindowOfControl(nullptr, inner->Handle()));
    EXPECT_FALSE(IsWindowOfControl(outer, nullptr));
    EXPECT_TRUE(IsWindowOfControl(outer, inner->Handle()));
    // Found two levels down: raw is a native child of inner, which in turn is a child control of
    // outer.
    EXPECT_TRUE(IsWindowOfControl(outer, raw));
    EXPECT_TRUE(IsWindowOfControl(form, raw));
    EXPECT_FALSE(IsWindowOfControl(outer, aside->Handle()));
    EXPECT_FALSE(IsWindowOfControl(outer, top));
    EXPECT_TRUE(HasOwnHandle(outer, outer->Handle()));
    EXPECT_FALSE(HasOwnHandle(outer, raw));
    // With true as the last argument a window deeper inside counts too, where HasOwnHandle accepts
    // the exact handle alone.
    EXPECT_TRUE(HasNativeHandle(outer, raw, true));
    EXPECT_EQ(TopLevelWindowOf(raw), form->Handle());
    // No MDI child lies on the way up, so the search ends at the same top window as the call
    // before.
    EXPECT_EQ(NearestMDIChildOrTopWindow(raw), form->Handle());
    EXPECT_TRUE(IsControlWindowVisible(inner));

    TList remembered;
    DisableWindowRemembered(&remembered, aside->Handle());
    // The second call finds the window already disabled and does not list it again, so the list
    // names just those windows that disabling really changed.
    DisableWindowRemembered(&remembered, aside->Handle());
    EXPECT_EQ(remembered.Count(), 1);
    EXPECT_FALSE(IsWindowEnabled(aside->Handle()));
    DisableWindowRemembered(&remembered, top);
    // Destroyed while still on the list: enabling again has to get past a dead handle and still
    // reach the others. A null list is accepted as well.
    DestroyWindow(top);
    ReenableRememberedWindows(&remembered);
    ReenableRememberedWindows(nullptr);
    EXPECT_TRUE(IsWindowEnabled(aside->Handle()));
    // The panels were created with the form as owner and go with it; raw is destroyed along with
    // its parent window.
    delete form;
}

TEST_F(ContainerUtils, CompareTextFlag) {
    // The flag true means case matters. Cyrillic letters check that case folding reaches beyond
    // ASCII, and the last pair that a mere prefix is not equal.
    EXPECT_TRUE(CompareTextFlag("Ключ", "КЛЮЧ", false));
    EXPECT_FALSE(CompareTextFlag("Ключ", "КЛЮЧ", true));
    EXPECT_TRUE(CompareTextFlag("Ключ", "Ключ", true));
    EXPECT_FALSE(CompareTextFlag("Ключ", "Ключи", false));
}

}  // namespace
}  // namespace foundation

namespace foundation {
namespace {

using namespace platform;

// Buffered painting as the theme library does it: a 32-bit buffer over the
// rectangle, in the target's coordinates, copied to the target at the end.
class BufferingProvider : public ThemeProvider {
public:
    // The state of one buffered paint, allocated at begin and freed at end. Its address serves as
    // the opaque buffer handle the caller passes back.
    struct Buffer {
        HDC target = nullptr;
        TRect rect;
        HDC dc = nullptr;
        HBITMAP bitmap = nullptr;
        HGDIOBJ old = nullptr;
        // Points into the bitmap's own memory, so it is valid only until the bitmap is deleted.
        std::uint32_t* bits = nullptr;
    };
    HPAINTBUFFER BeginBufferedPaint(HDC target, const RECT& rect, int, HDC* paintDC) override {
        auto* b = new Buffer{target, rect};
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = b->rect.Width();
        // A negative height makes the rows run top-down, so row 0 in memory is the top line. At 32
        // bits a row needs no padding, and the pixel index is simply row times width plus column.
        info.bmiHeader.biHeight = -b->rect.Height();
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        void* bits = nullptr;
        b->bitmap = CreateDIBSection(target, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        b->bits = static_cast<std::uint32_t*>(bits);
        b->dc = CreateCompatibleDC(target);
        b->old = SelectObject(b->dc, b->bitmap);
        // Lets the caller draw in target coordinates: for the rectangle {2, 2, 10, 10}, drawing at
        // (2, 2) lands on the buffer's first pixel.
        SetWindowOrgEx(b->dc, b->rect.Left, b->rect.Top, nullptr);
        begun.push_back(b->rect);
        *paintDC = b->dc;
        return reinterpret_cast<HPAINTBUFFER>(b);
    }
    // A null rectangle means the whole buffer. A given one is in target coordinates, like the
    // drawing, and must lie within the buffer, since it is not clipped.
    HRESULT BufferedPaintSetAlpha(HPAINTBUFFER buffer, const RECT* rect, unsigned char alpha) override {
        auto* b = reinterpret_cast<Buffer*>(buffer);
        TRect part = rect ? TRect(*rect) : b->rect;
        for (int y = part.Top; y < part.Bottom; ++y)
            for (int x = part.Left; x < part.Right; ++x) {
                // For the buffer {2, 2, 10, 10}, 8 pixels wide, the target point (5, 5) is entry 3
                // * 8 + 3 = 27.
                std::uint32_t& p = b->bits[(y - b->rect.Top) * b->rect.Width() + (x - b->rect.Left)];
                // Replaces the top byte alone, so the colour stays. GDI fills leave that byte at
                // 0, which would read as transparent.
                p = (p & 0xFFFFFFu) | (static_cast<std::uint32_t>(alpha) << 24);
            }
        alphas.push_back(alpha);
        return S_OK;
    }
    HRESULT EndBufferedPaint(HPAINTBUFFER buffer, bool updateTarget) override {
        auto* b = reinterpret_cast<Buffer*>(buffer);
        // Noted before the copy, the moment at which a visible caret would be spoiled.
        caretDrawnAtEnd = IsCaretDrawn();
        // The origin goes back to zero so that the copy's source point (0, 0) is the buffer's
        // first pixel; with the shifted origin it would fall outside the bitmap.
        SetWindowOrgEx(b->dc, 0, 0, nullptr);
        if (updateTarget)
            BitBlt(b->target, b->rect.Left, b->rect.Top, b->rect.Width(), b->rect.Height(), b->dc, 0, 0, SRCCOPY);
        // A bitmap cannot be deleted while it is selected into a device context, so the old one
        // goes back first.
        SelectObject(b->dc, b->old);
        DeleteDC(b->dc);
        DeleteObject(b->bitmap);
        delete b;
        ++ended;
        return S_OK;
    }
    std::vector<TRect> begun;
    std::vector<int> alphas;
    int ended = 0;
    // Starts as true, so a test that expects false also proves that the end of the paint was
    // reached.
    bool caretDrawnAtEnd = true;
};

// A window that erases red and prints a blue square at (4, 4)-(8, 8),
// saying what it was asked for; its WM_PAINT paints buffered.
class TPrintedControl : public TWinControl {
public:
    using TWinControl::TWinControl;
    std::vector<std::string> asked;

protected:
    void WndProc(TMessage& m) override {
        // The WParam is a device context just for the erase and print messages; the other branches
        // do not use it.
        HDC dc = reinterpret_cast<HDC>(m.WParam);
        if (m.Msg == WM_ERASEBKGND) {
            asked.push_back("erase");
            TRect client;
            GetClientRect(Handle(), &client);
            HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
            FillRect(dc, &client, red);
            DeleteObject(red);
            // A nonzero result tells the sender that the background has been erased.
            m.Result = 1;
        } else if (m.Msg == WM_PRINTCLIENT) {
            asked.push_back("print " + std::to_string(m.LParam));
            TRect square{4, 4, 8, 8};
            HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
            FillRect(dc, &square, blue);
            DeleteObject(blue);
        } else if (m.Msg == WM_PAINT) {
            // Comes back to this same procedure as an erase and a client print into the buffer,
            // which is why painting and printing show one picture.
            BufferedPaintWindow(Handle());
        } else {
            TWinControl::WndProc(m);
        }
    }
};

class BufferedPrinting : public platform::testing::FormsTest {
protected:
    void SetUp() override {
        FormsTest::SetUp();
        form = new TForm(Application);
        form->SetBounds(0, 0, 200, 100);
        control = new TPrintedControl(form);
        control->SetParent(form);
        control->SetBounds(10, 10, 20, 12);
        form->Show();
        Pump();
        // Showing the form has already asked the control to paint; the record starts empty for the
        // test itself.
        control->asked.clear();
    }
    void TearDown() override {
        // The library is unbound and the provider uninstalled while the provider still exists: it
        // is a member of the fixture, and a pointer left behind would outlive it.
        UnbindThemeLibrary();
        InstallThemeProvider(nullptr);
        delete form;
        FormsTest::TearDown();
    }
    // The provider must be installed before binding so that the binding finds it. SetUp does not
    // call this, so a test can also run without buffered painting.
    void UseBuffering() {
        InstallThemeProvider(&provider);
        BindThemeLibrary();
    }
    BufferingProvider provider;
    TForm* form = nullptr;
    TPrintedControl* control = nullptr;
};

TEST_F(BufferedPrinting, WithoutBufferedPaintingNothingIsAskedOrDrawn) {
    testing::TestSurface surface(20, 12, clWhite);
    BufferedPrintClient(surface.bitmap.Canvas()->Handle(), {0, 0, 20, 12}, control->Handle());
    BufferedRepaintClient(control->Handle());
    EXPECT_TRUE(control->asked.empty());
    EXPECT_EQ(surface.at(5, 5), RGB(255, 255, 255));
}

// The buffer gets the background, then the client drawing, and lands on the
// target opaque, within its rectangle only, with the caret hidden.
TEST_F(BufferedPrinting, TheClientIsErasedPrintedAndCopiedOpaque) {
    UseBuffering();
    CreateCaret(control->Handle(), nullptr, 1, 8);
    // A new caret starts hidden, so it has to be shown for the hiding to be seen.
    ShowCaret(control->Handle());
    testing::TestSurface surface(20, 12, clWhite);
    // The part starts at (2, 2) rather than the origin, so an error in shifting between buffer and
    // target coordinates would move the blue square.
    BufferedPrintClient(surface.bitmap.Canvas()->Handle(), {2, 2, 10, 10}, control->Handle());
    EXPECT_EQ(control->asked, (std::vector<std::string>{"erase", "print " + std::to_string(PRF_CLIENT)}));
    ASSERT_EQ(provider.begun, (std::vector<TRect>{{2, 2, 10, 10}}));
    EXPECT_EQ(provider.alphas, (std::vector<int>{255}));
    EXPECT_EQ(provider.ended, 1);
    EXPECT_FALSE(provider.caretDrawnAtEnd);
    // Red at (2, 2) is the erased ground, blue at (5, 5) the square. Points (1, 1) and (10, 10)
    // lie just outside, as the right and bottom limits are exclusive.
    EXPECT_EQ(surface.at(2, 2), RGB(255, 0, 0));
    EXPECT_EQ(surface.at(5, 5), RGB(0, 0, 255));
    EXPECT_EQ(surface.at(1, 1), RGB(255, 255, 255));
    EXPECT_EQ(surface.at(10, 10), RGB(255, 255, 255));
    // Reads the top byte of the 32-bit pixel directly, because a COLORREF carries no alpha.
    auto alphaAt = [&](int x, int y) { return static_cast<std::uint32_t*>(surface.bitmap.ScanLine(y))[x] >> 24; };
    EXPECT_EQ(alphaAt(5, 5), 255u);
    EXPECT_EQ(alphaAt(9, 2), 255u);
    DestroyCaret();
}

// Painting buffers only the part to update; a repaint buffers the whole
// client area.
TEST_F(BufferedPrinting, PaintingBuffersTheUpdateRectangleAndRepaintingTheClient) {
    UseBuffering();
    Pump();
    provider.begun.clear();
    TRect part{3, 2, 9, 6};
    InvalidateRect(control->Handle(), &part, false);
    // UpdateWindow sends WM_PAINT at once, so no pump is needed before the check.
    UpdateWindow(control->Handle());
    EXPECT_EQ(provider.begun, (std::vector<TRect>{part}));
    BufferedRepaintClient(control->Handle());
    EXPECT_EQ(provider.begun.back(), (TRect{0, 0, 20, 12}));
    HDC dc = GetDC(control->Handle());
    // Read from the window itself: blue inside the square, red at a point outside the partial
    // update above.
    EXPECT_EQ(GetPixel(dc, 5, 5), RGB(0, 0, 255));
    EXPECT_EQ(GetPixel(dc, 15, 10), RGB(255, 0, 0));
    ReleaseDC(control->Handle(), dc);
}

}  // namespace
}  // namespace foundation
