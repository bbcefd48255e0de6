// Pictures of the bar windows a person looks at: a floating bar (and the
// customize button of its caption), a bar docked at the left with its text
// turned, a status bar, bars of the flat and the themed look; and where the
// items sit on the bar's background.
#include <gtest/gtest.h>

#include <set>
#include <tuple>
#include <vector>

#include "platform/forms/form.h"
#include "platform/gdi/gdi.h"
#include "platform/user/messages.h"
#include "platform/user/paint.h"
#include "platform/user/system.h"
#include "platform/user/theme.h"
#include "ui/bars/controls/item_control.h"
#include "ui/bars/core/bar.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/items/bar_buttons.h"
#include "ui/bars/items/item_links.h"
#include "ui/bars/painters/bar_painter.h"
#include "ui/bars/windows/tests/windows_test_support.h"
#include "ui/bars/windows/toolbar_control.h"
#include "ui/foundation/painters/tests/drawing_theme_provider.h"
#include "ui/foundation/theme/theme_binding.h"
#include "ui/foundation/theme/theme_manager.h"

namespace bars::testing {
namespace {

using platform::TRect;

class BarLooksTest : public WindowsTest {
protected:
    TdxBar* Bar(const std::string& caption, TdxBarDockingStyle side, int buttons) {
        TdxBar* bar = AddBar(caption, side);
        const char* captions[4] = {"Прочитать", "", "Записать", ""};
        for (int i = 0; i < buttons; ++i) {
            TdxBarButton* button = AddButton(bar, captions[i % 4], i % 10, i == 2);
            if (i % 2 == 0) button->SetPaintStyle(psCaptionGlyph);
        }
        return bar;
    }
    std::uint32_t ScreenPixelInBar(TdxBar* bar) {
        Pump();
        TdxBarControl* window = WindowOf(bar);
        const platform::TPoint p = window->ClientToScreen(platform::TPoint{2, 2});
        return screen->ScreenPixel(p.X, p.Y) & 0xFFFFFFu;
    }
};

// Buttons are drawn over the bar's own background: floating, docked on
// every side, the corners of a caption button show the button face.
TEST_F(BarLooksTest, ButtonsSitOnTheBarsBackgroundWhereverTheBarIs) {
    for (TdxBarDockingStyle side : {dsNone, dsTop, dsLeft, dsBottom}) {
        TdxBar* bar = Bar("Стороны", side, 2);
        bar->SetFloatLeft(60);
        bar->SetFloatTop(80);
        bar->SetVisible(true);
        Pump();
        TdxBarControl* window = WindowOf(bar);
        ASSERT_TRUE(window->IsShown()) << side;
        const TRect r = bar->ItemLinks()->ShownLink(0)->ItemRect();
        for (const platform::TPoint p : {platform::TPoint{r.Left + 1, r.Top + 1}, platform::TPoint{r.Right - 2, r.Bottom - 2}})
            EXPECT_EQ(ScreenPixelAt(window, p), ScreenColor(platform::COLOR_BTNFACE)) << side << " " << p.X << "," << p.Y;
        bar->SetVisible(false);
        Pump();
    }
}

// An item laid over an earlier one draws only where the earlier one is
// not: the earlier caption keeps every pixel.
TEST_F(BarLooksTest, AnItemLaidOverAnEarlierOneLeavesItsPixelsAlone) {
    TdxBar* bar = Bar("Наложение", dsTop, 2);
    bar->SetVisible(true);
    Pump();
    TdxBarControl* window = WindowOf(bar);
    TdxBarItemLinks* links = bar->ItemLinks();
    const TRect first = links->ShownLink(0)->ItemRect();
    const auto pixelsOfFirst = [&] {
        const std::vector<std::uint32_t> shot = screen->ComposeScreen();
        const platform::TPoint origin = window->ClientToScreen(platform::TPoint{0, 0});
        std::vector<std::uint32_t> pixels;
        for (int y = first.Top; y < first.Bottom; ++y)
            for (int x = first.Left; x < first.Right; ++x)
                pixels.push_back(shot[static_cast<std::size_t>(origin.Y + y) * screen->width() + origin.X + x]);
        return pixels;
    };
    const std::vector<std::uint32_t> before = pixelsOfFirst();
    ASSERT_GT(first.Width(), 50);
    TRect over = links->ShownLink(1)->ItemRect();
    platform::OffsetRect(&over, first.Left + 25 - over.Left, 0);
    links->ShownLink(1)->SetItemRect(over);
    platform::InvalidateRect(window->WindowHandle(), nullptr, false);
    platform::UpdateWindow(window->WindowHandle());
    EXPECT_TRUE(pixelsOfFirst() == before);
}

// Under the flat style a toolbar takes the flat toolbar colour while the
// menu bar keeps the button face: the window's background brush is the
// painter's brush for its bar.
TEST_F(BarLooksTest, UnderTheFlatStyleOnlyToolbarsTakeTheFlatColour) {
    manager->SetStyle(bmsFlat);
    TdxBar* menu = Bar("Меню", dsTop, 2);
    menu->SetIsMainMenu(true);
    TdxBar* tools = Bar("Кнопки", dsTop, 2);
    tools->SetRow(1);
    menu->SetVisible(true);
    tools->SetVisible(true);
    Pump();
    for (TdxBar* bar : {menu, tools}) {
        TdxBarControl* window = WindowOf(bar);
        const TRect r = bar->ItemLinks()->ShownLink(0)->ItemRect();
        const std::uint32_t expected = bar == menu ? ScreenColor(platform::COLOR_BTNFACE) : 0xDBD8D1u;
        EXPECT_EQ(ScreenPixelAt(window, {r.Left + 1, r.Bottom - 2}), expected) << bar->Caption();
    }
    SaveScreen("bars_flat.png");
}

// Under a theme provider the program's style draws with the themed look:
// the menu bar and the toolbar on the Rebar background, their grips and
// group separators theme parts, a checked button the checked button part.
TEST_F(BarLooksTest, UnderAThemeTheProgramsStyleDrawsThemedParts) {
    foundation::testing::DrawingThemeProvider provider;
    provider.openable = {"ToolBar", "Rebar", "Window", "Edit", "ComboBox", "Progress", "Status", "Spin"};
    platform::SetOptionalFunctionPresent("uxtheme", true);
    platform::InstallThemeProvider(&provider);
    foundation::FinalizeThemeManager();
    foundation::BindThemeLibrary();
    foundation::InitThemeManager();
    manager->SetStyle(bmsXP);
    ASSERT_EQ(manager->RealStyle(), brsXP);
    TdxBar* menu = AddBar("Меню", dsTop, 0);
    menu->SetIsMainMenu(true);
    for (const char* caption : {"&Маршрут", "&Порт", "&Окно", "&Помощь"}) AddButton(menu, caption);
    TdxBar* tools = Bar("Кнопки", dsTop, 6);
    tools->SetRow(1);
    auto* checked = static_cast<TdxBarButton*>(tools->ItemLinks()->LinkAt(1)->Item());
    checked->SetButtonStyle(bsChecked);
    checked->SetDown(true);
    menu->SetVisible(true);
    tools->SetVisible(true);
    Pump();
    std::set<std::tuple<std::string, int, int>> drawn;
    for (const auto& d : provider.draws) drawn.insert({d.classList, d.part, d.state});
    EXPECT_TRUE(drawn.count({"Rebar", 1, 1})) << "grip";
    EXPECT_TRUE(drawn.count({"ToolBar", 5, 1})) << "separator";
    EXPECT_TRUE(drawn.count({"ToolBar", 1, 5})) << "checked button";
    SaveScreen("bars_xp_main_road.png");
    menu->SetVisible(false);
    tools->SetVisible(false);
    Pump();
    foundation::FinalizeThemeManager();
    foundation::UnbindThemeLibrary();
    platform::InstallThemeProvider(nullptr);
    platform::SetOptionalFunctionPresent("uxtheme", false);
}

// A caption is measured in the font it is drawn in: the text ends inside
// its button with the indent to spare, on a bar docked at the top and on
// one docked at the left, where it runs down.
TEST_F(BarLooksTest, CaptionsStayInsideTheirButtons) {
    for (TdxBarDockingStyle side : {dsTop, dsLeft}) {
        TdxBar* bar = Bar("Подписи", side, 2);
        bar->SetVisible(true);
        Pump();
        TdxBarControl* window = WindowOf(bar);
        const TRect r = bar->ItemLinks()->ShownLink(0)->ItemRect();
        TRect wide = r;
        if (side == dsTop) wide.Right += 4;
        else wide.Bottom += 4;
        const TRect ink = DarkInkIn(window, wide);
        ASSERT_FALSE(platform::IsRectEmpty(&ink)) << side;
        if (side == dsTop) {
            EXPECT_LE(ink.Right, r.Right - 2);
            EXPECT_GT(ink.Width(), ink.Height());
        } else {
            EXPECT_LE(ink.Bottom, r.Bottom - 2);
            EXPECT_GT(ink.Height(), ink.Width());
            EXPECT_GE(ink.Left, r.Left);
            EXPECT_LE(ink.Right, r.Right);
        }
        bar->SetVisible(false);
        Pump();
    }
}

TEST_F(BarLooksTest, AFloatingBarBreaksItsLinksIntoRows) {
    TdxBar* bar = Bar("Плавающая", dsNone, 6);
    bar->SetFloatLeft(60);
    bar->SetFloatTop(80);
    bar->SetFloatClientWidth(120);
    bar->SetVisible(true);
    Pump();
    TdxBarControl* window = WindowOf(bar);
    ASSERT_TRUE(window->IsShown());
    EXPECT_GT(window->ClientHeight(), bar->ItemLinks()->ShownLink(0)->Control()->HeightWithMinimum());
    SaveScreen("bars_floating.png");
}

// A floating bar shows its mark as the customize button of its caption,
// the text beside it; without quick customization the caption has none.
TEST_F(BarLooksTest, AFloatingBarShowsItsMarkAsTheCaptionsCustomizeButton) {
    TdxBar* bar = Bar("Плавающая", dsNone, 2);
    bar->SetFloatLeft(60);
    bar->SetFloatTop(80);
    bar->SetVisible(true);
    Pump();
    TdxBarControl* window = WindowOf(bar);
    ASSERT_TRUE(window->IsShown());
    const std::uint32_t glyph = ScreenColor(platform::COLOR_CAPTIONTEXT);
    // Window coordinates to client coordinates.
    const platform::TPoint client = window->PaintClientInWindow().TopLeft();
    auto inClient = [&](TRect r) {
        platform::OffsetRect(&r, -client.X, -client.Y);
        return r;
    };
    ASSERT_TRUE(window->ShowsCustomizeButton());
    const TRect button = window->CustomizeButtonRect();
    EXPECT_EQ(button, window->MarkRect());
    const TRect arrow = InkIn(window, inClient(button), glyph);
    EXPECT_LT(arrow.Left, arrow.Right) << "the arrow is drawn";
    // The caption's text starts after the button.
    TRect caption;
    window->ActivePainter()->FloatingCaptionRect(window->PaintWindowRect(), caption);
    const TRect text = InkIn(window, inClient(TRect{button.Right, caption.Top, caption.Right, caption.Bottom}), glyph);
    EXPECT_LT(text.Left, text.Right);
    EXPECT_GE(text.Left, inClient(button).Right + 2);

    bar->SetAllowQuickCustomizing(false);
    Pump();
    platform::RedrawWindow(window->WindowHandle(), nullptr, platform::RDW_FRAME | platform::RDW_INVALIDATE);
    Pump();
    EXPECT_FALSE(window->ShowsCustomizeButton());
    const TRect gone = window->CustomizeButtonRect();
    EXPECT_TRUE(platform::IsRectEmpty(&gone));
    // The text takes the button's place.
    const TRect alone = InkIn(window, inClient(caption), glyph);
    EXPECT_LT(alone.Left, inClient(button).Right);
}

TEST_F(BarLooksTest, ABarDockedAtTheLeftTurnsItsText) {
    TdxBar* bar = Bar("Слева", dsLeft, 4);
    bar->SetVisible(true);
    Pump();
    TdxBarControl* window = WindowOf(bar);
    EXPECT_TRUE(window->HasVerticalOrientation());
    EXPECT_TRUE(window->RotatesText());
    const TRect& first = bar->ItemLinks()->ShownLink(0)->ItemRect();
    EXPECT_GT(first.Height(), first.Width());
    EXPECT_EQ(bar->ItemLinks()->ShownLink(1)->ItemRect().Top, first.Bottom);
    SaveScreen("bars_vertical.png");
}

TEST_F(BarLooksTest, AStatusBarTakesTheBottomRow) {
    TdxBar* bar = Bar("Статус", dsBottom, 3);
    bar->SetBorderStyle(bbsNone);
    bar->SetWholeRow(true);
    bar->SetVisible(true);
    Pump();
    TdxBarControl* window = WindowOf(bar);
    EXPECT_TRUE(window->IsStatusBar());
    EXPECT_EQ(window->Width(), form->ClientWidth());
    SaveScreen("bars_status_bar.png");
}

// A bar printed into a picture (WM_PRINT with its frame and client) looks
// as it does on the screen, floating with its caption and docked with its
// grip: every pixel of it painted, none left as the picture held it.
TEST_F(BarLooksTest, APrintedBarMatchesTheScreen) {
    for (TdxBarDockingStyle side : {dsNone, dsTop}) {
        TdxBar* bar = Bar("Печать", side, 4);
        bar->SetFloatLeft(60);
        bar->SetFloatTop(80);
        bar->SetVisible(true);
        Pump();
        TdxBarControl* window = WindowOf(bar);
        ASSERT_TRUE(window->IsShown()) << side;
        const TRect bounds = window->WindowRect();
        const platform::HDC dc = platform::CreateCompatibleDC(nullptr);
        platform::BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(info.bmiHeader);
        info.bmiHeader.biWidth = bounds.Width();
        info.bmiHeader.biHeight = -bounds.Height();
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        void* bits = nullptr;
        const platform::HBITMAP picture =
            platform::CreateDIBSection(dc, &info, platform::DIB_RGB_COLORS, &bits, nullptr, 0);
        ASSERT_TRUE(picture && bits);
        const platform::HGDIOBJ old = platform::SelectObject(dc, picture);
        window->Perform(platform::WM_PRINT, reinterpret_cast<platform::WPARAM>(dc),
                        platform::PRF_NONCLIENT | platform::PRF_CLIENT | platform::PRF_ERASEBKGND);
        platform::GdiFlush();
        const std::vector<std::uint32_t> shot = screen->ComposeScreen();
        const auto* printed = static_cast<const std::uint32_t*>(bits);
        int differing = 0;
        platform::TPoint firstDifference{-1, -1};
        for (int y = 0; y < bounds.Height(); ++y)
            for (int x = 0; x < bounds.Width(); ++x) {
                const std::uint32_t onScreen = shot[(bounds.Top + y) * screen->width() + bounds.Left + x] & 0xFFFFFFu;
                if ((printed[y * bounds.Width() + x] & 0xFFFFFFu) == onScreen) continue;
                if (!differing++) firstDifference = {x, y};
            }
        EXPECT_EQ(differing, 0) << side << " first at " << firstDifference.X << "," << firstDifference.Y;
        platform::SelectObject(dc, old);
        platform::DeleteObject(picture);
        platform::DeleteDC(dc);
        bar->SetVisible(false);
        Pump();
    }
}

}  // namespace
}  // namespace bars::testing
