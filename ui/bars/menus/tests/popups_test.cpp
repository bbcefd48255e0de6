// Menus the bars fill themselves: a container item's menu generated anew at
// every opening and released at every close, a window list shown in place
// inside a menu, and the customizing popup that never shows empty or
// animated.
#include <gtest/gtest.h>

#include "platform/rtl/stringlist.h"
#include "platform/user/keys.h"
#include "platform/user/input.h"
#include "platform/user/window.h"
#include "ui/bars/core/bar.h"
#include "ui/bars/core/bar_item_registry.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/items/bar_container_items.h"
#include "ui/bars/items/bar_static_items.h"
#include "ui/bars/items/bar_sub_items.h"
#include "ui/bars/items/item_links.h"
#include "ui/bars/menus/container_item_control.h"
#include "ui/bars/menus/internal_sub_menu.h"
#include "ui/bars/menus/tests/menus_test_support.h"
#include "ui/bars/windows/toolbar_control.h"

namespace bars::testing {
namespace {

using platform::TPoint;

// Checks menus whose rows are produced on opening, using a list item whose entries are fixed in
// advance and whose OnGetData merely counts how often it is asked for data. The fixture registers
// a control for that item kind, without which its link would get no control to click. On a toolbar
// the entries appear in a menu of their own; inside another menu they stand in for the list's link
// until that menu closes. The last two tests cover the customizing popup and an item kind left
// unregistered.
class PopupsTest : public MenusTest {
protected:
    void SetUp() override {
        MenusTest::SetUp();
        BarItemList()->Register(TdxBarListItem::StaticClass(), TdxBarContainerItemControl::StaticClass(), true);
    }
    // The form goes first, while the list kind is still registered, and only then is the kind
    // taken out of the registry. The pointer is cleared so that the base teardown does not meet a
    // deleted form.
    void TearDown() override {
        delete form;
        form = nullptr;
        UnregisterItemClass(TdxBarListItem::StaticClass());
        MenusTest::TearDown();
    }
    TdxBarListItem* AddList(TdxBarItemLinks* links, const std::vector<std::string>& entries) {
        auto* list = new TdxBarListItem(form);
        list->SetCaption("Окна");
        // Adds no entries, so fills counts requests for data and the number of rows depends only
        // on the entries passed in.
        list->OnGetData = [this](platform::TObject*) { ++fills; };
        for (const std::string& entry : entries) list->Items()->Add(entry);
        links->AddItem(list);
        return list;
    }
    int fills = 0;
};

TEST_F(PopupsTest, AContainerOnABarFillsItsMenuAtEachOpeningAndReleasesItAtEachClose) {
    TdxBarListItem* list = AddList(toolBar->ItemLinks(), {"1 Маршрут 1", "2 Тарифы"});
    Pump();
    TdxBarItemLink* link = toolBar->ItemLinks()->LinkAt(toolBar->ItemLinks()->Count() - 1);
    ASSERT_TRUE(link->Control());
    EXPECT_EQ(link->Control()->GetCaption(), "Окна") << "no brackets on a toolbar";
    for (int opening = 1; opening <= 2; ++opening) {
        SCOPED_TRACE(opening);
        ClickOn(link);
        // The cast to the sub-item control relies on the control class registered in SetUp. The
        // dynamic cast gives null both for no window and for a window of another kind, so the
        // assertion below covers both.
        auto* menu = dynamic_cast<TContainerItemSubMenuControl*>(
            RealBarControl(static_cast<TdxBarSubItemControl*>(link->Control())->GetChildBar()));
        ASSERT_TRUE(menu);
        // The count has to equal the round, 1 and then 2: the menu asks for its data exactly once
        // per opening and does not reuse the rows of the previous one.
        EXPECT_EQ(fills, opening);
        ASSERT_EQ(menu->GeneratedLinks()->Count(), 2);
        EXPECT_EQ(list->GeneratedCount(), 2);
        if (opening == 1) SaveScreen("menus_container.png");
        // The click closes the menu, so its pointer is not used afterwards; the next round fetches
        // the window again.
        ClickOn(menu->GeneratedLinks()->LinkAt(1));
        EXPECT_EQ(list->ItemIndex(), 1);
        EXPECT_EQ(list->PopulationCount(), 0) << "released when the menu closed";
        EXPECT_FALSE(RealBarControl(static_cast<TdxBarSubItemControl*>(link->Control())->GetChildBar()));
    }
}

TEST_F(PopupsTest, AWindowListInsideAMenuShowsItsEntriesInPlace) {
    TdxBarListItem* list = AddList(menus[2]->ItemLinks(), {"1 Маршрут 1", "2 Тарифы"});
    ClickOn(menuBar->ItemLinks()->ShownLink(2));
    TdxBarSubMenuControl* menu = MenuOf(menus[2]);
    ASSERT_TRUE(menu);
    std::vector<std::string> rows;
    for (int i = 0; i < menu->ItemLinks()->ShownCount(); ++i)
        rows.push_back(menu->ItemLinks()->ShownLink(i)->Item()->Caption());
    // The menu has four rows of its own and the list adds two entries in place of its link, 4 + 2
    // = 6. The entries therefore sit at indexes 4 and 5, and clicking row 5 selects entry 1.
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows[4].find("Маршрут 1") != std::string::npos, true) << rows[4];
    EXPECT_EQ(fills, 1);
    // The click closes the menu, which takes the entries back, and still
    // reaches the list.
    ClickOn(menu->ItemLinks()->ShownLink(5));
    EXPECT_EQ(list->ItemIndex(), 1);
    EXPECT_TRUE(OpenMenus().empty());
    // Four own links plus the list's single link make 5; a count of 6 would mean the generated
    // entries had stayed behind.
    EXPECT_EQ(menus[2]->ItemLinks()->Count(), 5) << "the list's own link is back";
}

TEST_F(PopupsTest, TheCustomizingPopupIsNeverShownEmptyAndNeverAnimated) {
    // An animation is switched on so that the later check of ShowAnimation means something: the
    // popup has to refuse it although the manager asks for it.
    manager->SetMenuAnimations(maUnfold);
    screen->MoveMouse(200, 150);
    Pump();
    // With neither a filling callback nor an event handler there is nothing to show, so the result
    // is null instead of an empty window.
    EXPECT_EQ(ShowBarCustomizingPopup(manager, WindowOf(toolBar), nullptr), nullptr);
    int events = 0;
    manager->OnShowCustomizingPopup = [&](TdxBarManager*, TdxBarItemLinks*) { ++events; };
    EXPECT_EQ(events, 0);
    // The event handler only counts, so both rows come from this callback. The popup opens at the
    // mouse position set above, which is why its corner is expected at 200, 150.
    TdxBarCustomizingPopup* popup = ShowBarCustomizingPopup(manager, WindowOf(toolBar), [&](TdxBarItemLinks* links) {
        AddCommand(links, "&Удалить");
        AddCommand(links, "&Начать группу", true);
    });
    ASSERT_TRUE(popup);
    EXPECT_EQ(events, 1);
    EXPECT_TRUE(platform::IsWindowVisible(popup->WindowHandle()));
    EXPECT_EQ(popup->WindowRect().Left, 200);
    EXPECT_EQ(popup->WindowRect().Top, 150);
    EXPECT_FALSE(popup->ShowAnimation());
    EXPECT_EQ(popup->OwnerWindow(), WindowOf(toolBar)->WindowHandle());
    // The call returned with the popup still showing, and the test ends it by deleting the window
    // itself.
    delete popup;
}

// A kind of item that no control is registered for takes no row; the rows
// after it are laid out, shown and painted as if it were not there.
TEST_F(MenusTest, AnItemKindWithoutAControlTakesNoRowAndHidesNoneAfterIt) {
    TdxBarItemLinks* links = menus[3]->ItemLinks();
    auto* label = new TdxBarLabel(form);
    label->SetCaption("Надпись");
    links->AddItem(label);
    AddCommand(links, "После надписи");
    AddCommand(links, "Последняя", true);
    ClickOn(menuBar->ItemLinks()->ShownLink(3));
    TdxBarSubMenuControl* menu = MenuOf(menus[3]);
    ASSERT_TRUE(menu);
    const int count = links->ShownCount();
    ASSERT_GE(count, 4);
    // The label was the first of three items added, so it is third from the end. It still counts
    // among the shown links but has no control, which is why the loop below starts at count - 2,
    // the first row after it.
    EXPECT_EQ(links->ShownLink(count - 3)->Control(), nullptr);
    EXPECT_EQ(menu->LastVisibleIndex(), count - 1);
    EXPECT_FALSE(menu->CanScrollDown());
    const platform::TRect client = menu->ClientRect();
    for (int i = count - 2; i < count; ++i) {
        SCOPED_TRACE(i);
        const platform::TRect row = links->ShownLink(i)->ItemRect();
        EXPECT_FALSE(platform::IsRectEmpty(&row));
        EXPECT_LE(row.Bottom, client.Bottom);
    }
    SaveScreen("menus_kind_without_control.png");
    // No unpainted band under the rows: the last row's middle shows the
    // menu's light background, not black.
    const platform::TRect last = links->ShownLink(count - 1)->ItemRect();
    // Probes 4 pixels inside the row's right edge at half its height, in screen coordinates; the
    // mask keeps the three colour bytes, so 0 means black.
    platform::TPoint probe = menu->ClientToScreen({last.Right - 4, (last.Top + last.Bottom) / 2});
    EXPECT_NE(screen->ScreenPixel(probe.X, probe.Y) & 0xFFFFFF, 0u);
}

}  // namespace
}  // namespace bars::testing
