// Container items: numbered buttons for a list of entries, containers that
// show their own links in place, the extra pane's entries, expanding and
// collapsing a list, and containers that would expand into themselves.
#include <gtest/gtest.h>

#include "platform/rtl/stringlist.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/items/bar_buttons.h"
#include "ui/bars/items/bar_container_items.h"
#include "ui/bars/items/bar_static_items.h"
#include "ui/bars/items/tests/items_test_support.h"
#include "ui/foundation/core/exception.h"

namespace bars {
namespace {

// Puts container items into one submenu, expands its links and compares what the list then shows
// with what it shows after collapsing. Expand takes the link of a container out and puts links to
// its content in its place; Collapse removes those and brings the container's link back. The
// expansion object carries the state between the two calls, so both must be made on the same one.
// Clicks need more: a window for the links and a control for the link, made after expanding.
class ContainerItemsTest : public testing::ItemsTest {
protected:
    // The base has to run first, since it provides the form that the submenu is made on.
    void SetUp() override {
        ItemsTest::SetUp();
        menu = new TdxBarSubItem(form);
        menu->SetCaption("&Файл");
    }
    TdxBarItemLinks* Links() { return menu->ItemLinks(); }
    TdxBarButton* Button(const std::string& caption) {
        auto* button = new TdxBarButton(form);
        button->SetCaption(caption);
        return button;
    }
    // Writes the shown links as one line, with a bar before a link that begins a group: "a, |x, y"
    // means that a group starts at x.
    std::string Shown() {
        std::string text;
        for (int i = 0; i < Links()->ShownCount(); ++i) {
            TdxBarItemLink* link = Links()->ShownLink(i);
            if (!text.empty()) text += ", ";
            if (link->BeginGroup()) text += "|";
            text += link->EffectiveCaption();
        }
        return text;
    }
    TdxBarListItem* ListItem(const std::vector<std::string>& entries) {
        auto* list = new TdxBarListItem(form);
        list->SetCaption("Недавние");
        for (const std::string& entry : entries) list->Items()->Add(entry);
        return list;
    }

    TdxBarSubItem* menu = nullptr;
};

// The dash makes no button but starts a group at the next entry, and it is not counted in the
// numbering: "b" is the third entry but gets 2. The first entry begins a group too, which sets the
// list off from the button before it.
TEST_F(ContainerItemsTest, AListItemBecomesNumberedButtonsWithGroupsForDashes) {
    Links()->AddItem(Button("&Открыть"));
    Links()->AddItem(ListItem({"a", "-", "b", "c"}));
    Links()->AddItem(Button("&Выход"));
    TdxBarContainerExpansion expansion;
    expansion.Expand(Links());
    EXPECT_EQ("&Открыть, |&1 a, |&2 b, &3 c, &Выход", Shown());
    expansion.Collapse();
    EXPECT_EQ("&Открыть, Недавние, &Выход", Shown());
}

// Numbers 1 to 9 go to the entries at 0 to 8 and the letters A to Z to those at 9 to 34, which
// makes 35 marks. The entry at 35 is the first to show its bare text.
TEST_F(ContainerItemsTest, EntriesPastTheLettersGetNoNumber) {
    std::vector<std::string> entries;
    for (int i = 0; i < 40; ++i) entries.push_back("w" + std::to_string(i));
    TdxBarListItem* list = ListItem(entries);
    Links()->AddItem(list);
    TdxBarContainerExpansion expansion;
    expansion.Expand(Links());
    ASSERT_EQ(40, Links()->ShownCount());
    const struct {
        int index;
        const char* caption;
    } expected[] = {{0, "&1 w0"}, {8, "&9 w8"}, {9, "&A w9"}, {34, "&Z w34"}, {35, "w35"}, {39, "w39"}};
    for (const auto& e : expected) EXPECT_EQ(e.caption, Links()->ShownLink(e.index)->EffectiveCaption());
}

// ItemIndex counts the dash and DataIndex does not: in "a", "-", "b" data index 1 is item index 2.
// Data index 5 is too high, so ItemIndex ends at 3, one past the last entry, which reads back as
// -1. An empty list gives -1 for both.
TEST_F(ContainerItemsTest, DataIndexCountsTheEntriesThatAreNotDashes) {
    TdxBarListItem* list = ListItem({"a", "-", "b"});
    list->SetDataIndex(1);
    EXPECT_EQ(2, list->ItemIndex());
    EXPECT_EQ(1, list->DataIndex());
    list->SetDataIndex(5);
    EXPECT_EQ(3, list->ItemIndex());
    EXPECT_EQ(-1, list->DataIndex());
    TdxBarListItem* empty = ListItem({});
    empty->SetDataIndex(0);
    EXPECT_EQ(-1, empty->ItemIndex());
}

TEST_F(ContainerItemsTest, ClickingAnEntryMakesItCurrentAndClicksTheList) {
    TdxBarListItem* list = ListItem({"a", "-", "b", "c"});
    std::vector<int> clicked;
    // The handler reads ItemIndex during the click, so the clicked entry must have become current
    // before the handler is called.
    list->OnClick = [&](platform::TObject*) { clicked.push_back(list->ItemIndex()); };
    Links()->AddItem(list);
    TdxBarContainerExpansion expansion;
    expansion.Expand(Links());
    seams.MakeWindow(Links());
    // Shown link 1 is "b", as the dash has no link of its own. The list still reports index 2,
    // where the dash is counted.
    TdxBarItemLink* b = Links()->ShownLink(1);
    b->CreateControl();
    b->Control()->Click(true);
    EXPECT_EQ(std::vector<int>{2}, clicked);
}

// The click reaches the list through one of its generated buttons, so the handler frees the list
// while calls of both are still running. Nothing after the handler may touch the list. The later
// collapse must cope too: the container's link has gone with its item, so no link comes back.
TEST_F(ContainerItemsTest, AHandlerMayFreeTheListWhileAnEntryIsClicked) {
    TdxBarListItem* list = ListItem({"a", "b"});
    list->OnClick = [&](platform::TObject*) { delete list; };
    Links()->AddItem(list);
    TdxBarContainerExpansion expansion;
    expansion.Expand(Links());
    seams.MakeWindow(Links());
    TdxBarItemLink* a = Links()->ShownLink(0);
    a->CreateControl();
    a->Control()->Click(true);
    expansion.Collapse();
    EXPECT_EQ(0, Links()->Count());
}

// The same link object returns, not a new one, so its recent position and use count of 7 survive.
// While expanded it belongs to no list, and a generated link leads back to it through
// OriginalLink.
TEST_F(ContainerItemsTest, CollapsingRestoresTheContainerLinksIndexAndRecentPosition) {
    TdxBarItemLink* open = Links()->AddItem(Button("&Открыть"));
    TdxBarItemLink* recent = Links()->AddItem(ListItem({"a", "b"}));
    TdxBarItemLink* exit = Links()->AddItem(Button("&Выход"));
    recent->SetRecentIndex(1);
    recent->SetUseCount(7);
    TdxBarContainerExpansion expansion;
    expansion.Expand(Links());
    EXPECT_EQ(nullptr, recent->Owner()) << "the container's link is out while expanded";
    EXPECT_EQ(7, Links()->LinkAt(1)->UseCount()) << "generated links take its usage";
    EXPECT_EQ(recent, Links()->LinkAt(1)->OriginalLink());
    expansion.Collapse();
    EXPECT_EQ(Links(), recent->Owner());
    EXPECT_EQ(1, recent->Index());
    EXPECT_EQ(1, recent->RecentIndex());
    EXPECT_EQ(3, Links()->Count());
    EXPECT_EQ(0, open->Index());
    EXPECT_EQ(2, exit->Index());
}

TEST_F(ContainerItemsTest, GeneratedButtonsAreKeptWhileLinkedAndFreedAfterwards) {
    TdxBarListItem* list = ListItem({"a", "b"});
    Links()->AddItem(list);
    TdxBarContainerExpansion expansion;
    expansion.Expand(Links());
    ASSERT_EQ(2, list->GeneratedCount());
    TdxBarItem* first = list->Generated(0);
    // An index of -1 means the manager does not have the button among its items.
    EXPECT_EQ(-1, first->IndexInManager()) << "customizing never lists generated buttons";
    // Clearing is refused while links still show the buttons, since freeing them would leave those
    // links without an item. After the collapse no link is left, so the next expansion can make
    // three buttons from the changed entries.
    list->ClearItemList();
    EXPECT_EQ(2, list->GeneratedCount()) << "still linked";
    expansion.Collapse();
    list->Items()->Add("c");
    expansion.Expand(Links());
    EXPECT_EQ(3, list->GeneratedCount()) << "made again once no link held them";
}

TEST_F(ContainerItemsTest, AContainerShowsItsOwnLinksInPlace) {
    auto* container = new TdxBarContainerItem(form);
    container->ItemLinks()->AddItem(Button("x"));
    container->ItemLinks()->AddItem(Button("y"));
    Links()->AddItem(Button("a"));
    Links()->AddItem(container);
    TdxBarContainerExpansion expansion;
    expansion.Expand(Links());
    EXPECT_EQ("a, |x, y", Shown());
    expansion.Collapse();
    EXPECT_EQ(2, Links()->Count());
}

TEST_F(ContainerItemsTest, AContainerHoldingItselfStaysAPlainLinkInsideItsExpansion) {
    auto* outer = new TdxBarContainerItem(form);
    auto* inner = new TdxBarContainerItem(form);
    outer->SetCaption("outer");
    inner->SetCaption("inner");
    outer->ItemLinks()->AddItem(Button("x"));
    outer->ItemLinks()->AddItem(inner);
    inner->ItemLinks()->AddItem(Button("y"));
    ASSERT_THROW(inner->ItemLinks()->AddItem(outer), foundation::EdxException);
    // Bound outside any list, as a damaged stored form could leave it.
    TdxBarItemLinks* innerLinks = inner->ItemLinks();
    // AddItem has just refused this loop, so the link is made by hand: it is taken out of its
    // list, bound to the outer container and put back.
    TdxBarItemLink* back = innerLinks->AddLink();
    back->SetCollection(nullptr);
    back->SetItem(outer);
    back->SetCollection(innerLinks);
    Links()->AddItem(outer);
    TdxBarContainerExpansion expansion;
    expansion.Expand(Links());
    // The outer container opens into x and the inner one, and that opens into y and the link back.
    // The outer one is being expanded already, so there it stays an ordinary link under its own
    // caption and the expansion ends.
    EXPECT_EQ("x, |y, outer", Shown());
    expansion.Collapse();
    ASSERT_EQ(1, Links()->Count());
    EXPECT_EQ(outer, Links()->LinkAt(0)->Item());
}

// With no caption given, an entry shows its file name without folder and extension. The dash takes
// neither a number nor an image, so the third image is 5 and does not slip by one. The buttons'
// hints keep the full path.
TEST_F(ContainerItemsTest, TheExtraPaneMapsImagesByEntryAndLeadsWithItsCaption) {
    auto* pane = new TdxBarExtraPaneListItem(form);
    pane->SetCaption("Недавние файлы");
    pane->AddEntry("/home/kassa/Маршруты.trv", "", 3);
    pane->Items()->Add("-");
    pane->AddEntry("/home/kassa/Тарифы.trv", "Тарифы 2026", -1);
    pane->AddEntry("/home/kassa/old.trv", "", 5);
    Links()->AddItem(pane);
    TdxBarContainerExpansion expansion;
    expansion.Expand(Links());
    ASSERT_EQ(4, Links()->ShownCount());
    EXPECT_EQ("Недавние файлы", Links()->ShownLink(0)->EffectiveCaption());
    EXPECT_EQ("&1 Маршруты", Links()->ShownLink(1)->EffectiveCaption());
    EXPECT_EQ("&2 Тарифы 2026", Links()->ShownLink(2)->EffectiveCaption());
    const int images[] = {3, -1, 5};
    for (int i = 0; i < 3; ++i) {
        // Shown link 0 is the pane's caption, so the buttons start at 1.
        TdxBarItem* button = Links()->ShownLink(i + 1)->Item();
        EXPECT_EQ(images[i], button->ImageIndex()) << i;
        EXPECT_EQ(psCaptionGlyph, button->PaintStyle());
        EXPECT_EQ("/home/kassa/" + std::string(i == 0 ? "Маршруты" : i == 1 ? "Тарифы" : "old") + ".trv", button->Hint());
    }
}

}  // namespace
}  // namespace bars
