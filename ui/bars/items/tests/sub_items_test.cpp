// Sub-items and the walks through nested menus: the bar a sub-item detaches
// to, merging and unmerging menus, and the walks that a menu holding itself
// (as a damaged stored form can leave it) must not send round forever.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/forms/actions.h"
#include "platform/rtl/inifiles.h"
#include "ui/bars/core/bar.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/items/bar_buttons.h"
#include "ui/bars/items/bar_sub_items.h"
#include "ui/bars/items/item_action_link.h"
#include "ui/bars/items/tests/items_test_support.h"

namespace bars {
namespace {

// Builds small menus out of named and unnamed items and checks what their links do when bars are
// freed, menus are merged, layouts are stored and actions change. The helpers create items owned
// by the form, ForceLink makes a ring of menus that the ordinary way of adding refuses, and
// Captions turns a link list into one string, so that a single comparison covers both content and
// order. Tests that need a bar add it to the manager first, as bars are addressed there by index.
class SubItemsTest : public testing::ItemsTest {
protected:
    TdxBarSubItem* SubItem(const std::string& caption) {
        auto* sub = new TdxBarSubItem(form);
        sub->SetCaption(caption);
        return sub;
    }
    TdxBarButton* Button(const std::string& caption) {
        auto* button = new TdxBarButton(form);
        button->SetCaption(caption);
        return button;
    }
    // Links the item into the list past the owner's refusal.
    static TdxBarItemLink* ForceLink(TdxBarItemLinks* links, TdxBarItem* item) {
        // The link is out of its collection while it gets the item, so there is no owning list to
        // object. Putting it back afterwards makes it count in `links` again; without that step
        // the walks would not meet it.
        TdxBarItemLink* link = links->AddLink();
        link->SetCollection(nullptr);
        link->SetItem(item);
        link->SetCollection(links);
        return link;
    }
    static std::string Captions(TdxBarItemLinks* links) {
        std::string text;
        for (int i = 0; i < links->Count(); ++i) text += (i ? " " : "") + links->LinkAt(i)->EffectiveCaption();
        return text;
    }
};

TEST_F(SubItemsTest, TheDetachingBarIsABarOfTheManagerOrNone) {
    TdxBarSubItem* sub = SubItem("&Порт");
    sub->SetDetachingBar(0);
    EXPECT_EQ(-1, sub->DetachingBar()) << "the manager has no bars";
    TdxBar* first = manager->Bars()->Add();
    manager->Bars()->Add();
    sub->SetDetachingBar(1);
    EXPECT_EQ(1, sub->DetachingBar());
    // Two bars have the indexes 0 and 1, so 2 names none. The earlier choice of 1 is dropped and
    // not kept as a fallback.
    sub->SetDetachingBar(2);
    EXPECT_EQ(-1, sub->DetachingBar());
    sub->SetDetachingBar(0);
    // Only the notice is given here; `first` itself still exists and keeps index 0, which is why
    // the bar added below gets index 2.
    sub->BarRemoved(0, first);
    EXPECT_EQ(-1, sub->DetachingBar());
    // The item keeps the bar itself: one freed before it moves its index,
    // and freeing it leaves none.
    TdxBar* last = manager->Bars()->Add();
    sub->SetDetachingBar(2);
    // With `first` gone, `last` moves from index 2 to 1. An item that had kept the number would
    // now point past the end.
    delete first;
    EXPECT_EQ(1, sub->DetachingBar());
    EXPECT_EQ(last, sub->DetachingBarObject());
    delete last;
    EXPECT_EQ(-1, sub->DetachingBar());
    EXPECT_EQ(nullptr, sub->DetachingBarObject());
    sub->SetName("PortMenu");
    EXPECT_EQ("Main.SubItem_PortMenu", sub->SubItemSection("Main."));
}

TEST_F(SubItemsTest, MergingAddsByOrderAndJoinsSubmenusOfTheSameCaption) {
    TdxBar* frameBar = manager->Bars()->Add();
    TdxBar* childBar = manager->Bars()->Add();
    TdxBarSubItem* file = SubItem("&Маршрут");
    TdxBarSubItem* help = SubItem("&Справка");
    // The child's "&Правка" has order 5, below this 9, so it has to land in front of "&Справка"
    // and not at the end.
    help->SetMergeOrder(9);
    file->SetMergeKind(mkMergeByCaption);
    file->ItemLinks()->AddItem(Button("&Выход"));
    frameBar->ItemLinks()->AddItem(file);
    frameBar->ItemLinks()->AddItem(help);
    TdxBarSubItem* childFile = SubItem("&Маршрут");
    childFile->SetMergeKind(mkMergeByCaption);
    childFile->ItemLinks()->AddItem(Button("&Печать"));
    TdxBarSubItem* edit = SubItem("&Правка");
    edit->SetMergeOrder(5);
    childBar->ItemLinks()->AddItem(childFile);
    childBar->ItemLinks()->AddItem(edit);

    frameBar->ItemLinks()->MergeWith(childBar->ItemLinks());
    // No second "&Маршрут" appears: the child's submenu is joined to the frame's, and its
    // "&Печать" goes behind "&Выход".
    EXPECT_EQ("&Маршрут &Правка &Справка", Captions(frameBar->ItemLinks()));
    EXPECT_EQ("&Выход &Печать", Captions(file->ItemLinks()));
    // The link that came over records the bar it came from, the same bar UnmergeFrom is given
    // below.
    EXPECT_EQ(childBar, frameBar->ItemLinks()->LinkAt(1)->MergedWith());

    frameBar->ItemLinks()->UnmergeFrom(childBar);
    EXPECT_EQ("&Маршрут &Справка", Captions(frameBar->ItemLinks()));
    // Unmerging reaches into the joined submenu as well, and the frame's own "&Выход" stays.
    EXPECT_EQ("&Выход", Captions(file->ItemLinks()));
}

// Traced for the first case, a3 b1 c3 (empty) d0: x3 goes behind c, the last link of order 3; y2
// finds 1 as the greatest order not above it and goes behind b; z0 goes behind d; w5 goes behind
// x, which by then is the last link of order 3. Links already merged therefore count for those
// that follow.
TEST_F(SubItemsTest, AnAddedLinkFollowsTheLastLinkOfTheGreatestOrderNotAboveItsOwn) {
    using Orders = std::vector<std::pair<std::string, int>>;
    struct Case {
        const char* name;
        Orders frame;
        int xPosition;  // where the merge handler puts x; -1: no handler
        const char* merged;
    };
    // The frame's links (an empty caption is a link without item); the
    // child's x 3, y 2, z 0, w 5 are added in turn.
    const Orders unordered{{"a", 3}, {"b", 1}, {"c", 3}, {"", -1}, {"d", 0}};
    const Orders ordered{{"a", 0}, {"b", 1}, {"c", 1}, {"d", 3}};
    // The handler's position overrules the order for x alone. In the last case x stands third, a b
    // x c d, and y2 still goes behind c, the last link of order 1, while w5 goes behind d and not
    // behind x. A search that stopped at the first greater order would put y before x.
    for (const Case& c : {Case{"by order, later of equals", unordered, -1, "a b y c x w  d z"},
                          Case{"the handler puts x first", unordered, 0, "x a b y c w  d z"},
                          Case{"a frame in merge order", ordered, -1, "a z b c y d x w"},
                          Case{"x put third breaks the frame's order", ordered, 2, "a z b x c y d w"}}) {
        SCOPED_TRACE(c.name);
        TdxBar* frameBar = manager->Bars()->Add();
        TdxBar* childBar = manager->Bars()->Add();
        for (const auto& [caption, order] : c.frame) {
            // A negative order is this table's mark for a link without an item. Such a link adds
            // an empty caption to the result, seen as two spaces in a row in the expected strings.
            if (order < 0) {
                frameBar->ItemLinks()->AddLink();
                continue;
            }
            TdxBarButton* button = Button(caption);
            button->SetMergeOrder(order);
            frameBar->ItemLinks()->AddItem(button);
        }
        for (const auto& [caption, order] : Orders{{"x", 3}, {"y", 2}, {"z", 0}, {"w", 5}}) {
            TdxBarButton* button = Button(caption);
            button->SetMergeOrder(order);
            childBar->ItemLinks()->AddItem(button);
        }
        manager->OnMergeItemLink = nullptr;
        if (c.xPosition >= 0)
            manager->OnMergeItemLink = [&c](TdxBarManager*, TdxBarItemLinks*, TdxBarItemLinks*, TdxBarItemLink* link,
                                            TdxBarItemMergeKind&, int& position) {
                // The other links keep the position that was worked out for them, as the reference
                // is left alone.
                if (link->Item()->Caption() == "x") position = c.xPosition;
            };
        frameBar->ItemLinks()->MergeWith(childBar->ItemLinks());
        // The handler holds a reference to `c`, so it is removed before the case ends.
        manager->OnMergeItemLink = nullptr;
        std::string merged;
        for (int i = 0; i < frameBar->ItemLinks()->Count(); ++i) {
            TdxBarItem* item = frameBar->ItemLinks()->LinkAt(i)->Item();
            merged += (i ? " " : "") + (item ? item->Caption() : std::string());
        }
        EXPECT_EQ(c.merged, merged);
        frameBar->ItemLinks()->UnmergeFrom(childBar);
        // The size includes the link without an item, so unmerging must not take that one for a
        // merged link.
        EXPECT_EQ(static_cast<int>(c.frame.size()), frameBar->ItemLinks()->Count());
    }
}

TEST_F(SubItemsTest, WalksThroughAMenuThatHoldsItselfEndOnce) {
    TdxBar* bar = manager->Bars()->Add();
    TdxBarSubItem* outer = SubItem("outer");
    outer->SetName("Outer");
    TdxBarSubItem* inner = SubItem("inner");
    inner->SetName("Inner");
    bar->ItemLinks()->AddItem(outer);
    outer->ItemLinks()->AddItem(inner);
    TdxBarItemLink* leaf = inner->ItemLinks()->AddItem(Button("leaf"));
    // This closes the ring: outer holds inner, and inner holds outer again beside the leaf.
    TdxBarItemLink* back = ForceLink(inner->ItemLinks(), outer);
    EXPECT_TRUE(outer->ItemLinks()->ReachesOwner(inner));
    // A null owner gives the walk no match to stop at, so it has to end by itself after going
    // round.
    EXPECT_FALSE(inner->ItemLinks()->ReachesOwner(nullptr));

    // The recent-use chain climbs through active links.
    seams.MakeWindow(inner->ItemLinks());
    back->CreateControl();
    // Activating `back` and `innerLink` makes both active links, which gives the climb from the
    // leaf a full circle to follow: inner, innerLink, outer, back, inner.
    back->Control()->ControlActivate(true, false);
    seams.MakeWindow(outer->ItemLinks());
    TdxBarItemLink* innerLink = outer->ItemLinks()->LinkAt(0);
    innerLink->CreateControl();
    innerLink->Control()->ControlActivate(true, false);
    leaf->MarkUsed(true);
    EXPECT_EQ(0, innerLink->RecentIndex());
    EXPECT_EQ(0, back->RecentIndex()) << "the climb came round to the menu it began in, and stopped";
    // The leaf is marked first and takes index 0 in inner; then the climb marks `back` in the same
    // list, which takes 0 and moves the leaf to 1. A second round would have changed these numbers
    // again.
    EXPECT_EQ(1, leaf->RecentIndex());

    bar->ItemLinks()->UnmergeFrom(nullptr);
    // No item here was given Ctrl+Q, so the search cannot end early on a hit and has to pass
    // through the ring.
    EXPECT_FALSE(bar->ItemLinks()->ProcessShortCut(platform::ShortCut('Q', platform::scCtrl)));
    platform::TMemIniFile ini("");
    bar->ItemLinks()->RestoreSubItemLayouts(ini, "Main.");
    EXPECT_EQ(2, inner->ItemLinks()->Count());
}

TEST_F(SubItemsTest, ASubItemKeepsItsLinksInASectionOfItsOwn) {
    TdxBarSubItem* sub = SubItem("&Порт");
    sub->SetName("PortMenu");
    TdxBarButton* read = Button("&Считать");
    // The names matter: links are stored by ItemName, and the restore finds the buttons again by
    // it.
    read->SetName("ReadButton");
    TdxBarButton* write = Button("&Записать");
    write->SetName("WriteButton");
    sub->ItemLinks()->AddItem(read);
    sub->ItemLinks()->AddItem(write)->SetBeginGroup(true);
    platform::TMemIniFile ini("");
    sub->WriteNestedLinks(ini, "Main.", false);
    // Link sections count from 0, so ItemLink1 is the second link.
    EXPECT_EQ("WriteButton", ini.ReadString("Main.SubItem_PortMenu.ItemLink1", "ItemName", ""));
    // Clear drops the links while the buttons live on with the form, so the restore has items to
    // link to.
    sub->ItemLinks()->Clear();
    sub->RestoreNestedLayout(ini, "Main.");
    EXPECT_EQ("&Считать &Записать", Captions(sub->ItemLinks()));
    EXPECT_TRUE(sub->ItemLinks()->LinkAt(1)->StoredBeginGroup());
}

TEST_F(SubItemsTest, TheActionLinkFollowsOnlyWhatTheItemStillShares) {
    auto* action = new platform::TAction(form);
    action->SetCaption("&Соединить");
    action->SetChecked(false);
    TdxBarSubItem* sub = SubItem("");
    sub->SetAction(action);
    action->SetChecked(true);
    EXPECT_EQ("&Соединить", sub->Caption()) << "a sub-item takes the caption";
    auto* button = Button("");
    button->SetButtonStyle(bsChecked);
    button->SetAction(action);
    // The action is already checked when the button takes it, so Down comes from SetAction itself;
    // the next change tests the following.
    EXPECT_TRUE(button->Down());
    action->SetChecked(false);
    EXPECT_FALSE(button->Down());

    // A hint the button made from its caption follows the action's hint.
    auto* derived = Button("");
    auto* second = new platform::TAction(form);
    second->SetCaption("&Порт");
    derived->SetAction(second);
    second->SetCaption("&Линия");
    // The hint made from the caption leaves out the accelerator mark: "&Линия" gives "Линия".
    ASSERT_EQ("Линия", derived->Hint());
    second->SetHint("Линия|Выбор линии");
    EXPECT_EQ("Линия|Выбор линии", derived->Hint());

    // A handler of its own stays when the action's changes.
    auto* own = Button("");
    own->SetAction(second);
    bool ran = false;
    // Set after SetAction, so the button's handler no longer matches the action's, and the
    // SetOnExecute below must not replace it.
    own->OnClick = [&](platform::TObject*) { ran = true; };
    second->SetOnExecute([](platform::TObject*) {});
    own->Click();
    EXPECT_TRUE(ran);
}

TEST_F(SubItemsTest, TheApplicationMenuItemSpeaksForItsButton) {
    auto* item = new TdxBarApplicationMenuButtonItem(form);
    // Without an external item there is nothing to speak for, so the item stays hidden until
    // SetExternalItem.
    EXPECT_EQ(ivNever, item->Visible());
    auto* button = Button("&Файл");
    int clicks = 0;
    button->OnClick = [&](platform::TObject*) { ++clicks; };
    item->SetExternalItem(button);
    EXPECT_EQ("&Файл", item->Caption());
    EXPECT_EQ(ivAlways, item->Visible());
    item->Click();
    EXPECT_EQ(1, clicks);
    // Freeing the button must clear the item's pointer to it; the caption is then empty and not
    // read from a freed object.
    delete button;
    EXPECT_EQ(nullptr, item->ExternalItem());
    EXPECT_EQ("", item->Caption());
}

}  // namespace
}  // namespace bars
