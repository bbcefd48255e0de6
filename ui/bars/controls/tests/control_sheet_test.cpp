// A sheet a person looks at: buttons of each paint style and state, a
// drop-down button, large buttons in their glyph layouts, and a menu with
// captioned separators, checked port rows and a shortcut, each drawn by its
// control through the base look.
#include <gtest/gtest.h>

#include "platform/base/colors.h"
#include "platform/forms/canvas.h"
#include "platform/gdi/gdi.h"
#include "ui/bars/controls/button_controls.h"
#include "ui/bars/controls/tests/controls_test_support.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/items/bar_buttons.h"
#include "ui/bars/items/bar_static_items.h"
#include "ui/bars/items/item_links.h"

namespace bars {
namespace {

using testing::TestBarWindow;

class ControlSheetTest : public testing::ItemControlsTest {};

TEST_F(ControlSheetTest, ButtonsLargeButtonsAndMenuRows) {
    NewSheet(520, 200);
    // Toolbar: normal, selected, pressed, checked, disabled, caption only,
    // glyph and caption, drop-down.
    TdxBarItemLinks* toolbarLinks = MakeLinks();
    const char* captions[] = {"Создать", "Открыть", "Сохранить", "Порт", "Печать", "Тарифы", "Записать в ККМ", "Окно"};
    std::vector<TdxBarButton*> buttons;
    for (int i = 0; i < 8; ++i) {
        auto* button = new TdxBarButton(form);
        Place(toolbarLinks, button, captions[i], i < 5 || i == 6 || i == 7 ? i : -1);
        buttons.push_back(button);
    }
    buttons[3]->SetButtonStyle(bsChecked);
    buttons[3]->SetDown(true);
    buttons[4]->SetEnabled(false);
    buttons[6]->SetPaintStyle(psCaptionGlyph);
    buttons[7]->SetButtonStyle(bsDropDown);
    buttons[7]->SetPaintStyle(psCaptionGlyph);
    TestBarWindow* toolbar = MakeWindow(toolbarLinks, wkToolbar);
    toolbar->Layout(4, 4);
    toolbar->selected = toolbar->ControlAt(1);
    toolbar->ControlAt(1)->MouseEnter(0, toolbar->ControlAt(1)->ItemBounds().Left + 2, 8);
    toolbar->ControlAt(2)->SetPressed(true);
    toolbar->Draw();
    toolbar->ControlAt(2)->SetPressed(false);

    // Large buttons: caption below, caption at the right, no caption.
    TdxBarItemLinks* largeLinks = MakeLinks();
    const TdxBarGlyphLayout layouts[] = {glTop, glLeft, glTop};
    for (int i = 0; i < 3; ++i) {
        auto* large = new TdxBarLargeButton(form);
        Place(largeLinks, large, i == 1 ? "Прочитать" : "Стереть");
        large->SetGlyphLayout(layouts[i]);
        large->SetShowCaption(i != 2);
    }
    TestBarWindow* largeBar = MakeWindow(largeLinks, wkToolbar);
    largeBar->Layout(4, 40);
    largeBar->Draw();

    // A menu: captioned separator, rows with image and shortcut, checked
    // ports, a disabled row, a plain separator.
    TdxBarItemLinks* menuLinks = MakeLinks();
    Place(menuLinks, new TdxBarSeparator(form), "Маршрут");
    auto* save = new TdxBarButton(form);
    Place(menuLinks, save, "&Сохранить", 2);
    save->SetShortCut(platform::ShortCut('S', platform::scCtrl));
    for (int port = 1; port <= 2; ++port) {
        auto* button = new TdxBarButton(form);
        Place(menuLinks, button, "Порт СОМ" + std::to_string(port));
        button->SetButtonStyle(bsChecked);
        button->SetDown(port == 1);
    }
    auto* erase = new TdxBarButton(form);
    Place(menuLinks, erase, "Стереть все из ККМ", 9);
    erase->SetEnabled(false);
    menuLinks->ItemOptions()->SetShowShortCuts(true);
    TestBarWindow* menu = MakeWindow(menuLinks, wkSubMenu);
    menu->Layout(300, 40);
    const platform::TRect menuArea{296, 36, 504, 40 + 4 + menu->ControlAt(4)->ItemBounds().Bottom - 40};
    platform::FillRect(dc, &menuArea, platform::GetSysColorBrush(platform::COLOR_BTNFACE));
    menu->Draw();

    SaveSheet("item_controls.png");
    const platform::COLORREF face = platform::ColorToRGB(platform::clBtnFace);
    for (TestBarWindow* window : {toolbar, menu})
        for (int i = 1; i < window->links->ShownCount(); ++i)
            EXPECT_LT(0, InkBounds(window->ControlAt(i)->ItemBounds(), face).Width()) << "control " << i << " drew";
    const platform::RECT row = menu->ControlAt(1)->ItemBounds();
    EXPECT_LT(row.Left + 150, InkBounds(row, face).Right) << "the shortcut at the right";
}

}  // namespace
}  // namespace bars
