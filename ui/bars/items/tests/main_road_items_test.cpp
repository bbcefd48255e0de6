// The main window's menus as the items see them: the menu bar's four
// sub-items, the toolbar's buttons, and the "Окно" submenu rebuilt at run
// time from buttons made for the open windows.
#include <gtest/gtest.h>

#include "ui/bars/core/bar.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/items/bar_buttons.h"
#include "ui/bars/items/bar_sub_items.h"
#include "ui/bars/items/tests/items_test_support.h"

namespace bars {
namespace {

// Builds a main-menu bar of four sub-items and gives the third, `window`, four fixed commands, so
// that the tests can work on links as a running program would. RebuildWindowList adds the run-time
// entries behind those commands, and their handlers append the child's index to `activated`, which
// shows what ran and how often. Tests that click first give the links a window, then create the
// link's control, then click that control. The fixture keeps plain pointers; the menus are
// constructed with the form, the rebuilt entries with the manager.
class MainRoadItemsTest : public testing::ItemsTest {
protected:
    void SetUp() override {
        ItemsTest::SetUp();
        manager->SetStyle(bmsXP);
        menuBar = manager->Bars()->Add();
        menuBar->SetIsMainMenu(true);
        for (const char* caption : {"&Маршрут", "&Порт", "&Окно", "&Справка"}) {
            auto* sub = new TdxBarSubItem(form);
            sub->SetCaption(caption);
            menuBar->ItemLinks()->AddItem(sub);
            menus.push_back(sub);
        }
        // Relies on the caption order above: index 2 is "&Окно".
        window = menus[2];
        for (const char* caption : {"&Каскадом", "&Слева направо", "&Сверху вниз", "&Упорядочить значки"}) {
            auto* command = new TdxBarButton(form);
            command->SetCaption(caption);
            window->ItemLinks()->AddItem(command);
        }
    }

    // What the main window does when its children change: the links from
    // the fifth on lose their items, one new button per child follows, and
    // the first of them starts a group.
    void RebuildWindowList(const std::vector<std::string>& children) {
        // Deleting an item also takes its link out of the list, so the next entry moves up to
        // index 4 and the loop deletes there until the four commands remain. If the link stayed
        // behind, the count would not fall and the loop would not end.
        TdxBarItemLinks* links = window->ItemLinks();
        while (links->Count() > 4) delete links->LinkAt(4)->Item();
        for (std::size_t i = 0; i < children.size(); ++i) {
            auto* entry = new TdxBarButton(manager);
            entry->SetCaption(children[i]);
            // The index is captured by value because the loop variable is gone by the time of a
            // click. It counts children and not links: the entry at link 5 reports 1.
            entry->OnClick = [this, i](platform::TObject*) { activated.push_back(static_cast<int>(i)); };
            TdxBarItemLink* link = links->AddLink();
            link->SetItem(entry);
            // With no children nothing is added, so no group is left behind the four commands.
            if (i == 0) link->SetBeginGroup(true);
        }
    }

    TdxBar* menuBar = nullptr;
    std::vector<TdxBarSubItem*> menus;
    TdxBarSubItem* window = nullptr;
    std::vector<int> activated;
};

TEST_F(MainRoadItemsTest, TheMenuBarShowsItsFourSubItems) {
    TdxBarItemLinks* links = menuBar->ItemLinks();
    ASSERT_EQ(4, links->ShownCount());
    EXPECT_EQ("&Окно", links->ShownLink(2)->EffectiveCaption());
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(links->ShownLink(i)->BeginGroup());
}

TEST_F(MainRoadItemsTest, TheWindowMenuListsTheChildrenAfterItsCommandsAsAGroup) {
    RebuildWindowList({"1 Маршруты.trv", "2 Тарифы", "3 Настройки"});
    TdxBarItemLinks* links = window->ItemLinks();
    ASSERT_EQ(7, links->ShownCount());
    // Links 0 to 3 are the commands and 4 to 6 the children, so the group line belongs to link 4
    // alone.
    for (int i = 0; i < 7; ++i) EXPECT_EQ(i == 4, links->ShownLink(i)->BeginGroup()) << i;
    EXPECT_EQ("2 Тарифы", links->ShownLink(5)->EffectiveCaption());

    // Seven links lose three and gain one, which gives five; the new first child has to start the
    // group again, as the old mark went with its link.
    RebuildWindowList({"1 Тарифы"});
    ASSERT_EQ(5, links->Count()) << "the old entries went with their items";
    EXPECT_TRUE(links->LinkAt(4)->BeginGroup());

    delete links->LinkAt(4)->Item();
    EXPECT_EQ(4, links->Count()) << "freeing an entry's item removes its link";
}

TEST_F(MainRoadItemsTest, AnEntryClickedInTheMenuRunsItsHandlerOnce) {
    RebuildWindowList({"1 Маршруты.trv", "2 Тарифы"});
    TdxBarItemLinks* links = window->ItemLinks();
    // The window for the links comes before CreateControl, and the control before the click that
    // goes through it.
    seams.MakeWindow(links);
    links->LinkAt(5)->CreateControl();
    ASSERT_NE(nullptr, links->LinkAt(5)->Control());
    links->LinkAt(5)->Control()->Click(true);
    // Link 5 is child 1 behind four commands. Comparing the whole vector also catches a second
    // run, which would give {1, 1}.
    EXPECT_EQ(std::vector<int>{1}, activated);
}

TEST_F(MainRoadItemsTest, AHandlerMayRebuildTheListItWasClickedIn) {
    RebuildWindowList({"1 Маршруты.trv", "2 Тарифы"});
    TdxBarItemLinks* links = window->ItemLinks();
    seams.MakeWindow(links);
    TdxBarItemLink* clicked = links->LinkAt(4);
    clicked->CreateControl();
    // Closing the child frees the clicked entry, its link and its control.
    clicked->Item()->OnClick = [this](platform::TObject*) { RebuildWindowList({"1 Тарифы"}); };
    clicked->Control()->Click(true);
    // `clicked` was freed during its own click, so the result is looked up through the list and
    // not through that pointer.
    ASSERT_EQ(5, links->Count());
    EXPECT_EQ("1 Тарифы", links->LinkAt(4)->Item()->Caption());
}

TEST_F(MainRoadItemsTest, PersonalisedMenusShowTheRecentlyUsedCommandsFirst) {
    TdxBarItemLinks* links = menus[0]->ItemLinks();
    std::vector<TdxBarItemLink*> commands;
    for (const char* caption : {"&Новый", "&Открыть...", "&Сохранить", "Сохранить &как...", "&Выход"}) {
        auto* command = new TdxBarButton(form);
        command->SetCaption(caption);
        commands.push_back(links->AddItem(command));
    }
    // Usage read back from an earlier session: two commands used often.
    for (TdxBarItemLink* link : commands) link->SetUseCount(0);
    // The two counts are equal and the recent indexes run against the menu order: "&Сохранить" has
    // 0 and "&Открыть..." has 1. The checks below can therefore tell menu order from order of
    // recent use.
    commands[2]->SetUseCount(20);
    commands[2]->SetRecentIndex(0);
    commands[1]->SetUseCount(20);
    commands[1]->SetRecentIndex(1);
    const int cutoff = links->RecentCutoff();
    EXPECT_EQ(2, cutoff);
    links->SetShownLimit(cutoff);
    ASSERT_EQ(2, links->ShownCount());
    EXPECT_EQ(commands[1], links->ShownLink(0)) << "shown in menu order";
    EXPECT_EQ(commands[2], links->ShownLink(1));
    commands[4]->MarkUsed(true);
    // The limit is handed over as a number, so the cutoff is asked for again after the use; it
    // rises from 2 to 3.
    links->SetShownLimit(links->RecentCutoff());
    ASSERT_EQ(3, links->ShownCount()) << "a command used once joins the short menu";
    EXPECT_EQ(commands[4], links->ShownLink(2));
}

}  // namespace
}  // namespace bars
