// Pictures of the bar windows a person looks at: a floating bar, a bar
// docked at the left with its text turned, a status bar, and a toolbar
// dimmed while another manager customizes.
#include <gtest/gtest.h>

#include "platform/forms/form.h"
#include "ui/bars/controls/item_control.h"
#include "ui/bars/core/bar.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/items/bar_buttons.h"
#include "ui/bars/items/item_links.h"
#include "ui/bars/windows/tests/windows_test_support.h"
#include "ui/bars/windows/toolbar_control.h"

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

}  // namespace
}  // namespace bars::testing
