// Bar window shadows: the strips of every outline, their alphas, the plain
// strips without layered windows, and a picture of an open menu.
#include <gtest/gtest.h>

#include <set>

#include "platform/forms/canvas.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/text.h"
#include "platform/user/message_loop.h"
#include "platform/user/styles.h"
#include "platform/user/system.h"
#include "platform/user/window.h"
#include "ui/bars/docking/bar_shadow.h"
#include "ui/bars/painters/tests/painter_stubs.h"

namespace bars::testing {
namespace {

using platform::TRect;

// A top-level popup standing for a menu window, drawn as a list of rows.
class MenuWindow : public platform::Derive<MenuWindow, platform::TCustomControl> {
public:
    // Starts hidden, so tests that only compute strips put no menu on the screen.
    MenuWindow() : Derive(nullptr) { SetVisible(false); }
    void Show(int left, int top, int width, int height) {
        SetBounds(left, top, width, height);
        // ShowWindow needs an existing handle. Showing the menu through it, rather than through
        // SetVisible, makes it appear without taking the activation.
        HandleNeeded();
        platform::ShowWindow(WindowHandle(), platform::SW_SHOWNOACTIVATE);
    }
    // One text for each 20-pixel row, drawn from the top down.
    std::vector<std::string> rows;

protected:
    void CreateParams(platform::TCreateParams& params) override {
        TCustomControl::CreateParams(params);
        // Replaces the styles the base class chose. A bare popup has no caption or border, so its
        // client area fills its bounds and the drawn frame meets the shadow strips directly.
        params.Style = platform::WS_POPUP;
        params.ExStyle = platform::WS_EX_TOOLWINDOW;
    }
    void Paint() override {
        platform::HDC dc = Canvas()->Handle();
        TRect r = ClientRect();
        platform::FillRect(dc, &r, platform::GetSysColorBrush(platform::COLOR_WINDOW));
        platform::FrameRect(dc, &r, platform::GetSysColorBrush(platform::COLOR_BTNSHADOW));
        platform::SetBkMode(dc, platform::TRANSPARENT);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            // Row i covers 4 + 20 * i to 24 + 20 * i, so row 2 lies between 44 and 64. The left 24
            // pixels stay free of text.
            TRect row{24, 4 + static_cast<int>(i) * 20, r.Right - 4, 24 + static_cast<int>(i) * 20};
            platform::DrawText(dc, rows[i], &row, platform::DT_SINGLELINE | platform::DT_VCENTER | platform::DT_NOPREFIX);
        }
    }
};

// A comparable copy of one strip. Kind 0 is a horizontal strip and kind 1 a vertical one; corners
// holds the sc flags of the ends that fade out.
struct Part {
    int kind;
    unsigned corners;
    TRect rect;
    bool operator==(const Part&) const = default;
};

// Lets a failed comparison print the strips as numbers instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const Part& p) {
    return out << "(" << p.kind << ", " << p.corners << ", " << p.rect.Left << " " << p.rect.Top << " "
               << p.rect.Right << " " << p.rect.Bottom << ")";
}

class BarShadowTest : public PainterTest {
protected:
    void SetUp() override {
        PainterTest::SetUp();
        menu = std::make_unique<MenuWindow>();
        shadow = std::make_unique<TdxBarShadow>(menu.get());
    }
    void TearDown() override {
        // The shadow was built on a pointer to the menu, so it goes first.
        shadow.reset();
        menu.reset();
        // Restored here rather than in the test that switches it off, so that later tests get
        // layered windows even if that one fails midway.
        platform::SetOptionalFunctionPresent("UpdateLayeredWindow", true);
        PainterTest::TearDown();
    }
    // Keeps the order of the shadow's own list, so the comparisons check the sequence of the
    // strips as well as their places.
    std::vector<Part> Parts() {
        std::vector<Part> parts;
        for (int i = 0; i < shadow->PartCount(); ++i) {
            TdxBarShadowPart* p = shadow->Parts(i);
            parts.push_back({p->Kind(), p->Corners(), p->BoundsRect()});
        }
        return parts;
    }

    std::unique_ptr<MenuWindow> menu;
    std::unique_ptr<TdxBarShadow> shadow;
};

TEST_F(BarShadowTest, TheStripsFollowTheOutlineOfTheWindowAndItsOwner) {
    // The expected rectangles below are built on this size: a lone popup ending at 200 across and
    // 250 down has its bottom strip from 104 to 204 across and 250 to 254 down.
    ASSERT_EQ(TdxBarShadow::ShadowSize(), 4);
    const TRect window{100, 100, 200, 250};
    // An empty owner stands for a window on its own. Where the two outlines meet, a strip loses
    // its faded end: below the wider button, the button overhangs from 200 to 260, so a strip runs
    // under it from 200 to 264, and the window's right strip starts at 100 with no corner flag
    // instead of at 104 with a faded top.
    struct Case {
        const char* name;
        TRect owner, window;
        std::vector<Part> parts;
    } cases[] = {
        {"popup alone", {}, window,
         {{0, scLeftEnd | scRightEnd, {104, 250, 204, 254}}, {1, scTopEnd, {200, 104, 204, 250}}}},
        {"below a wider button", {100, 80, 260, 100}, window,
         {{1, scTopEnd, {260, 84, 264, 100}},
          {0, scLeftEnd | scRightEnd, {104, 250, 204, 254}},
          {0, scRightEnd, {200, 100, 264, 104}},
          {1, 0, {200, 100, 204, 250}}}},
        {"below a narrower button", {120, 80, 160, 100}, window,
         {{1, scTopEnd, {160, 84, 164, 100}},
          {0, scLeftEnd | scRightEnd, {104, 250, 204, 254}},
          {1, scTopEnd, {200, 104, 204, 250}}}},
        // Above its button: swapped, the window is the upper rectangle.
        {"above a wider button", {100, 250, 260, 270}, window,
         {{1, scTopEnd, {200, 104, 204, 250}},
          {0, scLeftEnd | scRightEnd, {104, 270, 264, 274}},
          {1, scTopEnd, {260, 254, 264, 270}}}},
        {"right of an item", {100, 100, 200, 130}, {200, 90, 300, 200},
         {{1, scTopEnd, {300, 94, 304, 200}},
          {0, scLeftEnd, {104, 130, 200, 134}},
          {0, scLeftEnd | scRightEnd, {204, 200, 304, 204}}}},
        {"left of an item", {200, 90, 300, 200}, {100, 100, 200, 130},
         {{1, scTopEnd, {300, 94, 304, 200}},
          {0, scLeftEnd, {104, 130, 200, 134}},
          {0, scLeftEnd | scRightEnd, {204, 200, 304, 204}}}},
        {"right of a taller item", {100, 100, 200, 300}, {200, 120, 300, 200},
         {{1, scTopEnd, {300, 124, 304, 200}},
          {1, scTopEnd, {200, 104, 204, 120}},
          {0, scLeftEnd | scRightEnd, {104, 300, 204, 304}},
          {1, 0, {200, 200, 204, 300}},
          {0, scRightEnd, {200, 200, 304, 204}}}},
        {"0 x 0", {}, {50, 50, 50, 50}, {}},
    };
    for (const Case& c : cases) {
        // One shadow serves all the cases, so each call must replace the strips of the case
        // before; the empty window at the end must leave none.
        shadow->SetRects(c.owner, c.window);
        EXPECT_EQ(Parts(), c.parts) << c.name;
    }
    // A 1 x 1 window leaves one strip too short for its faded ends: it has
    // no picture and never shows.
    shadow->SetRects({}, {50, 50, 51, 51});
    shadow->SetVisible(true);
    // By the pattern of the lone popup, the bottom strip runs from 54 to 55, one pixel wide, while
    // the right one would start at 54 and end at 51, so it does not exist.
    ASSERT_EQ(shadow->PartCount(), 1);
    EXPECT_FALSE(shadow->Parts(0)->CanDraw());
    EXPECT_FALSE(shadow->Parts(0)->HandleAllocated());
}

TEST_F(BarShadowTest, AlphasFallOutwardAndFadeAtTheEnds) {
    shadow->SetRects({}, {100, 100, 200, 250});
    // For a lone popup the bottom strip comes first and the right one second, as in the outline
    // test.
    TdxBarShadowPart* bottom = shadow->Parts(0);
    TdxBarShadowPart* right = shadow->Parts(1);
    // Alphas holds the strip row by row, Width entries to a row.
    auto alpha = [](TdxBarShadowPart* p, int x, int y) { return p->Alphas()[y * p->Width() + x]; };
    for (int y = 0; y < 4; ++y) {
        // Gives 60, 45, 30 and 15 going outward. All are multiples of 5, so the fifths below are
        // exact: 12, 9, 6 and 3 in the first column, 48, 36, 24 and 12 in the fourth.
        const int full = 60 - 15 * y;
        EXPECT_EQ(alpha(bottom, 50, y), full);
        EXPECT_EQ(alpha(bottom, 0, y), full / 5);                        // left end, first column: 1/5
        EXPECT_EQ(alpha(bottom, 3, y), full * 4 / 5);                    // fourth column: 4/5
        EXPECT_EQ(alpha(bottom, bottom->Width() - 1, y), full / 5);      // right end
        // The right strip is the bottom one turned on its side: the distance from the window is
        // now x, so y is passed as the column. Row 50 lies well past the faded top.
        EXPECT_EQ(alpha(right, y, 50), full);                            // columns from the edge
        EXPECT_EQ(alpha(right, y, 0), full / 5);                         // top end
    }
}

TEST_F(BarShadowTest, PartsIgnoreTheMouseAndStayJustBelowTheirWindow) {
    menu->Show(100, 100, 100, 150);
    shadow->SetRects({}, menu->BoundsRect());
    shadow->SetVisible(true);
    for (int i = 0; i < shadow->PartCount(); ++i) {
        const platform::HWND part = shadow->Parts(i)->WindowHandle();
        ASSERT_NE(part, nullptr);
        EXPECT_TRUE(platform::IsWindowVisible(part));
        // This answer makes the hit test pass on to the window underneath, so a strip does not
        // catch clicks.
        EXPECT_EQ(platform::SendMessage(part, platform::WM_NCHITTEST, 0, 0), platform::HTTRANSPARENT);
        EXPECT_TRUE(platform::GetWindowLongPtr(part, platform::GWL_EXSTYLE) & platform::WS_EX_LAYERED);
    }
    // The strips lie together right below the menu in the z-order.
    std::set<platform::HWND> below;
    platform::HWND h = menu->WindowHandle();
    // Each turn steps one window further down from the menu. A set is compared because the order
    // among the strips does not matter, but a foreign window between them and the menu would show
    // up in it.
    for (int i = 0; i < shadow->PartCount(); ++i) below.insert(h = platform::GetWindow(h, platform::GW_HWNDNEXT));
    EXPECT_EQ(below, (std::set<platform::HWND>{shadow->Parts(0)->WindowHandle(), shadow->Parts(1)->WindowHandle()}));
    shadow->SetVisible(false);
    // Hiding must destroy the strip windows, not just make them invisible.
    for (int i = 0; i < shadow->PartCount(); ++i) EXPECT_FALSE(shadow->Parts(i)->HandleAllocated());
}

TEST_F(BarShadowTest, WithoutLayeredWindowsTheTwoPixelStripsShowTheShadowColour) {
    // Switched off before the strips are made, since both their size and the way they are drawn
    // depend on it.
    platform::SetOptionalFunctionPresent("UpdateLayeredWindow", false);
    ASSERT_EQ(TdxBarShadow::ShadowSize(), 2);
    menu->Show(100, 100, 100, 150);
    shadow->SetRects({}, menu->BoundsRect());
    shadow->SetVisible(true);
    Pump();
    const platform::COLORREF expected = platform::GetSysColor(platform::COLOR_BTNSHADOW);
    auto rgb = [&](int x, int y) {
        const std::uint32_t p = screen->ScreenPixel(x, y);
        // The screen pixel has red in the high byte and COLORREF has it in the low one, so the two
        // outer bytes change places: 0x102030 becomes 0x302010.
        return platform::COLORREF(((p >> 16) & 0xFF) | (p & 0xFF00) | ((p & 0xFF) << 16));
    };
    // The menu ends at 200 across and 250 down, so this is the first row of the bottom strip and
    // the next point is the second column of the right one.
    EXPECT_EQ(rgb(150, 250), expected);  // under the bottom edge
    EXPECT_EQ(rgb(201, 180), expected);  // beside the right edge
    EXPECT_EQ(shadow->Parts(0)->BoundsRect(), (TRect{102, 250, 202, 252}));
}

TEST_F(BarShadowTest, PictureOfAnOpenMenuUnderItsMenuBarButton) {
    auto bar = std::make_unique<MenuWindow>();
    bar->rows = {"Маршрут   Порт   Окно   Помощь"};
    bar->Show(20, 20, 300, 26);
    menu->rows = {"Новый", "Открыть...", "Сохранить", "Сохранить как...", "Записать в ККМ", "Выход"};
    menu->Show(40, 46, 180, 130);
    // The "Маршрут" button's bounds: the shadow runs round button and menu.
    shadow->SetRects({40, 22, 110, 46}, menu->BoundsRect());
    shadow->SetVisible(true);
    Pump();
    // Right of the menu the screen darkens by the strip's alpha.
    const std::uint32_t desk = screen->ScreenPixel(260, 120), edge = screen->ScreenPixel(221, 120);
    // The menu ends at 220, so x = 221 falls in the second column of the right strip while 260 is
    // open desktop. Only the low byte, blue, is compared.
    EXPECT_LT(edge & 0xFF, desk & 0xFF);
    std::vector<std::uint32_t> pixels = screen->ComposeScreen();
    constexpr int w = 240, h = 200, scale = 3;
    std::vector<std::uint32_t> crop(w * h * scale * scale);
    // Enlarges the top left 240 x 200 pixels threefold by repeating them: integer division sends
    // output pixel (7, 4) back to screen pixel (2, 1).
    for (int y = 0; y < h * scale; ++y)
        for (int x = 0; x < w * scale; ++x) crop[y * w * scale + x] = pixels[(y / scale) * screen->width() + x / scale];
    ASSERT_TRUE(platform::WritePng(OutputPath("bar_shadow_menu.png"), crop.data(), w * scale, h * scale, false));
}

}  // namespace
}  // namespace bars::testing
