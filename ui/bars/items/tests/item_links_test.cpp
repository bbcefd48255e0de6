// Link lists: the sequences a window shows, group starts, recent use and
// the shortened menu, accelerators, and binding items the owner refuses.
#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <set>
#include <string>
#include <utility>

#include "platform/user/input.h"
#include "ui/bars/core/bar.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/core/bar_texts.h"
#include "ui/bars/items/bar_buttons.h"
#include "ui/bars/items/bar_static_items.h"
#include "ui/bars/items/bar_sub_items.h"
#include "ui/bars/items/recent_ring.h"
#include "ui/bars/items/tests/items_test_support.h"
#include "ui/foundation/core/exception.h"

namespace bars {
namespace {

using platform::ssAlt;
using platform::ssCtrl;
using platform::ssShift;

// Builds link lists, mostly in a submenu, and compares the sequences they report with expected
// ones. A list keeps all its links in order and derives narrower sequences from them: the present,
// the showable and the shown links, with a recent order kept beside these. Positions are checked
// both ways, from a place to its link and from the link back to its place, because a link looks
// for its neighbours from the place it reports. The longer tests make the same random changes to a
// plain container and to the list, then compare the two.
class ItemLinksTest : public testing::ItemsTest {
protected:
    void SetUp() override {
        // Goes first, because the form used on the next line is set up by the base fixture.
        ItemsTest::SetUp();
        menu = new TdxBarSubItem(form);
        menu->SetCaption("&Маршрут");
    }

    TdxBarButton* Button(const std::string& caption) {
        auto* button = new TdxBarButton(form);
        button->SetCaption(caption);
        return button;
    }
    TdxBarSeparator* Separator() { return new TdxBarSeparator(form); }
    TdxBarItemLinks* Links() { return menu->ItemLinks(); }
    // The captions of the shown links, "-" for a separator, "|" before a
    // link that begins a group.
    std::string Shown() {
        std::string text;
        for (int i = 0; i < Links()->ShownCount(); ++i) {
            TdxBarItemLink* link = Links()->ShownLink(i);
            if (!text.empty()) text += " ";
            if (link->BeginGroup()) text += "|";
            // Separators are told by their type, so a button whose caption is "-" would look the
            // same in this text.
            text += dynamic_cast<TdxBarSeparator*>(link->Item()) ? std::string("-") : link->Item()->Caption();
        }
        return text;
    }

    TdxBarSubItem* menu = nullptr;
};

TEST_F(ItemLinksTest, SequencesFollowItemAndLinkVisibilityDesignModeTheLimitAndSeparators) {
    struct Case {
        const char* name;
        std::vector<std::string> captions;  // "-" separator, "!x" item never visible, "~x" link hidden
        bool designing;
        int limit;
        const char* shown;
        // Present counts links whose item may be seen, and ignores the link's own visibility:
        // hiding a link gives 3 present and 2 showable, hiding the item gives 2 and 2.
        int present;
        int showable;
    };
    // A new link enters the recent order at the front, so after a, b, c, d that order is d, c, b,
    // a. A limit of 2 keeps d and c, which are then shown in list order as "c d". The limit leaves
    // both counts alone; -1 means no limit, while 0 really shows nothing.
    const Case cases[] = {
        {"all shown", {"a", "b", "c"}, false, -1, "a b c", 3, 3},
        {"item never visible", {"a", "!b", "c"}, false, -1, "a c", 2, 2},
        {"link hidden", {"a", "~b", "c"}, false, -1, "a c", 3, 2},
        {"design mode shows all", {"a", "!b", "~c"}, true, -1, "a b c", 3, 3},
        {"limit keeps recent ones in list order", {"a", "b", "c", "d"}, false, 2, "c d", 4, 4},
        {"limit zero shows nothing", {"a", "b"}, false, 0, "", 2, 2},
        {"trailing separators dropped, leading kept", {"-", "a", "-", "-"}, false, -1, "- a", 4, 2},
        {"double separator inside keeps one", {"a", "-", "-", "b"}, false, -1, "a - b", 4, 3},
        {"separator left alone dropped", {"~a", "-"}, false, -1, "", 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Links()->Clear();
        manager->SetDesigning(c.designing, false);
        for (const std::string& caption : c.captions) {
            if (caption == "-") {
                Links()->AddItem(Separator());
                continue;
            }
            // The mark is cut off, so the caption compared later is the plain name.
            TdxBarButton* button = Button(caption.substr(caption[0] == '!' || caption[0] == '~' ? 1 : 0));
            TdxBarItemLink* link = Links()->AddItem(button);
            // Visibility is changed after the item is bound, so the list has to react to the
            // change and does not merely find it when adding.
            if (caption[0] == '!') button->SetVisible(ivNever);
            if (caption[0] == '~') link->SetVisible(false);
        }
        Links()->SetShownLimit(c.limit);
        EXPECT_EQ(c.shown, Shown());
        EXPECT_EQ(c.present, Links()->PresentCount());
        EXPECT_EQ(c.showable, Links()->ShowableCount());
        // A link left out of a sequence, a dropped separator too, has no
        // place in it: its neighbours are found from the place it reports.
        for (int i = 0; i < Links()->Count(); ++i) {
            TdxBarItemLink* link = Links()->LinkAt(i);
            // A plain search gives the expected place, with -1 for a link that is not in the
            // sequence.
            int shown = -1;
            for (int j = 0; j < Links()->ShownCount(); ++j)
                if (Links()->ShownLink(j) == link) shown = j;
            int showable = -1;
            for (int j = 0; j < Links()->ShowableCount(); ++j)
                if (Links()->ShowableLink(j) == link) showable = j;
            EXPECT_EQ(shown, link->ShownIndex()) << "link " << i;
            EXPECT_EQ(showable, link->ShowableIndex()) << "link " << i;
            if (shown < 0) {
                // Without a place of its own a link has no neighbour to offer, so the answer is
                // null and not the first link.
                EXPECT_EQ(nullptr, link->NextSelectable()) << "link " << i;
            }
        }
        // A case sets its limit only after adding its links, so the next one must start from a
        // list without a limit.
        Links()->SetShownLimit(-1);
    }
    manager->SetDesigning(false, false);
}

// A button whose placement check binds the link it is being bound to, as
// a check that places the item itself would.
class TRebindingButton : public platform::Derive<TRebindingButton, TdxBarButton> {
public:
    using Derive::Derive;
    bool CanPlaceOn(TdxBarItemPlace place, TdxBar* bar, std::string& refusal) override {
        // The field is emptied before SetItem is called, because SetItem runs this check again;
        // with the field still set the two would call each other without end.
        if (TdxBarItemLink* link = std::exchange(rebind, nullptr)) link->SetItem(this);
        return Derive::CanPlaceOn(place, bar, refusal);
    }
    TdxBarItemLink* rebind = nullptr;
};

TEST_F(ItemLinksTest, AnItemHoldsALinkBoundToItAgainWhileItIsBeingBoundOnce) {
    auto* item = new TRebindingButton(form);
    item->SetCaption("Печать");
    TdxBarItemLink* link = Links()->AddLink();
    item->rebind = link;
    // The check binds the link while this call is still under way. The outer call must notice that
    // the item already holds the link, or it would be counted twice.
    link->SetItem(item);
    EXPECT_EQ(link->Item(), item);
    ASSERT_EQ(item->LinkCount(), 1);
    EXPECT_EQ(item->Links(0), link);
    EXPECT_EQ(Shown(), "Печать");
    // Freeing the link takes it off both sides, the item's links and the list.
    platform::TObject::Free(link);
    EXPECT_EQ(item->LinkCount(), 0);
    EXPECT_EQ(Links()->Count(), 0);
}

TEST_F(ItemLinksTest, GroupStartsPassFromHiddenLinksAndNeverFollowASeparatorOrLeadTheList) {
    TdxBarItemLink* a = Links()->AddItem(Button("a"));
    TdxBarItemLink* b = Links()->AddItem(Button("b"));
    TdxBarItemLink* c = Links()->AddItem(Button("c"));
    TdxBarItemLink* separator = Links()->AddItem(Separator());
    TdxBarItemLink* d = Links()->AddItem(Button("d"));
    // The flag is stored but not reported while the link leads the list.
    a->SetBeginGroup(true);
    b->SetBeginGroup(true);
    b->SetVisible(false);
    d->SetBeginGroup(true);
    EXPECT_FALSE(a->BeginGroup());
    EXPECT_TRUE(b->BeginGroup()) << "a link that is not shown keeps its own";
    EXPECT_TRUE(c->BeginGroup()) << "inherited from the hidden link before it";
    EXPECT_FALSE(d->BeginGroup()) << "a separator already stands before it";
    EXPECT_EQ("a |c - d", Shown());
    // Nothing sets d's flag again: it was stored all along, and shows as soon as no separator
    // stands before it.
    separator->SetVisible(false);
    EXPECT_TRUE(d->BeginGroup());
}

TEST_F(ItemLinksTest, TheShortenedMenuShowsTheLinksAboveTheUseThreshold) {
    struct Case {
        std::vector<int> counts;  // in recent order
        int cutoff;
    };
    // The cutoff is how many links from the recent front stay visible, and -1 hides none. A count
    // equal to the threshold still qualifies: in the first case 1 meets 1, so three links stay. In
    // the last case the position with count 0 stays too, because a qualifying one follows it.
    const Case cases[] = {
        {{20, 20, 1, 0}, 3},  // threshold 0 + MulDiv(20, 5, 100) = 1
        {{30, 0, 0, 0}, 1},   // one link used much collapses the rest
        {{20, 20, 20, 20}, -1},
        {{40, 0, 40, 0}, 3},  // the walk stops at the last qualifying position
    };
    std::vector<TdxBarItemLink*> links;
    for (const char* caption : {"a", "b", "c", "d"}) links.push_back(Links()->AddItem(Button(caption)));
    // The 5 in the threshold is what 95 leaves of 100, so the cutoffs above hold only for this
    // setting.
    ASSERT_EQ(95, manager->MostRecentItemsPercents());
    for (const Case& c : cases) {
        for (std::size_t i = 0; i < links.size(); ++i) {
            // Placing the links in rising order is enough: each one comes from behind the places
            // already filled and does not move them.
            links[i]->SetRecentIndex(static_cast<int>(i));
            links[i]->SetUseCount(c.counts[i]);
        }
        for (std::size_t i = 0; i < links.size(); ++i) ASSERT_EQ(static_cast<int>(i), links[i]->RecentIndex());
        EXPECT_EQ(c.cutoff, Links()->RecentCutoff());
    }
    manager->SetStyle(bmsStandard);
    EXPECT_EQ(-1, Links()->RecentCutoff()) << "the standard style shows every link";
}

TEST_F(ItemLinksTest, ClickingAnEntryBringsItAndItsParentMenuToTheRecentFront) {
    TdxBarSubItem* submenu = new TdxBarSubItem(form);
    submenu->SetCaption("Порт");
    TdxBarItemLink* first = Links()->AddItem(Button("a"));
    TdxBarItemLink* submenuLink = Links()->AddItem(submenu);
    TdxBarItemLink* inner = submenu->ItemLinks()->AddItem(Button("x"));
    TdxBarItemLink* other = submenu->ItemLinks()->AddItem(Button("y"));
    // The submenu was added last and stood in front. Moving a there gives the submenu link a place
    // to climb back from.
    first->SetRecentIndex(0);
    other->SetRecentIndex(0);
    // The list needs a window before a link in it can create its control.
    seams.MakeWindow(Links());
    submenuLink->CreateControl();
    ASSERT_NE(nullptr, submenuLink->Control());
    // This makes the submenu link the active one in the parent list; only an active link is marked
    // as used along with the inner one.
    submenuLink->Control()->ControlActivate(true, true);
    const int uses = inner->UseCount();
    inner->MarkUsed(true);
    EXPECT_EQ(0, inner->RecentIndex());
    EXPECT_EQ(uses + 1, inner->UseCount());
    EXPECT_EQ(0, submenuLink->RecentIndex()) << "the parent's active link is used too";
    // It held place 0 and was pushed back by the submenu link.
    EXPECT_EQ(1, first->RecentIndex());
}

TEST_F(ItemLinksTest, LinksMergedIntoASubmenuOpenFromItsParentBringTheParentLinkToTheRecentFront) {
    TdxBarSubItem* submenu = new TdxBarSubItem(form);
    submenu->SetCaption("Порт");
    TdxBarItemLink* first = Links()->AddItem(Button("a"));
    TdxBarItemLink* submenuLink = Links()->AddItem(submenu);
    submenu->ItemLinks()->AddItem(Button("x"));
    TdxBar* source = manager->Bars()->Add();
    for (const char* caption : {"m", "n"}) source->ItemLinks()->AddItem(Button(caption));
    for (const bool active : {false, true}) {
        SCOPED_TRACE(active ? "active" : "inactive");
        // Puts the submenu link at 1 again in both rounds, so a 0 later on can only come from the
        // merge.
        first->SetRecentIndex(0);
        seams.MakeWindow(Links());
        submenuLink->CreateControl();
        ASSERT_NE(nullptr, submenuLink->Control());
        if (active) submenuLink->Control()->ControlActivate(true, true);
        submenu->ItemLinks()->MergeWith(source->ItemLinks());
        ASSERT_EQ(3, submenu->ItemLinks()->Count());
        // Merged links enter at the recent front one after another, so the last of them, n, ends
        // at 0.
        EXPECT_EQ(0, submenu->ItemLinks()->LinkAt(2)->RecentIndex());
        EXPECT_EQ(active ? 0 : 1, submenuLink->RecentIndex()) << "the parent's active link is used too";
        // Undone in reverse order, so the next round starts from the submenu's single link; merged
        // links left behind would break the count of 3.
        submenu->ItemLinks()->UnmergeFrom(source);
        submenuLink->FreeControl();
        Links()->FreeBarControl();
    }
}

TEST_F(ItemLinksTest, SettingTheShownLimitHidesTheLinksUsedLeast) {
    std::vector<TdxBarItemLink*> links;
    for (const char* caption : {"a", "b", "c", "d"}) links.push_back(Links()->AddItem(Button(caption)));
    // Adding gives d, c, b, a; after these two calls the recent order is a, d, c, b, and the limit
    // of 2 keeps a and d.
    links[3]->SetRecentIndex(0);
    links[0]->SetRecentIndex(0);
    Links()->SetShownLimit(2);
    EXPECT_EQ("a d", Shown());
    // The order becomes c, a, d, b. The limit still holds, so d drops out without the limit being
    // set again.
    links[2]->MarkUsed(true);
    EXPECT_EQ("a c", Shown());
    Links()->RestoreShownLimit();
    EXPECT_EQ("a b c d", Shown());
}

TEST_F(ItemLinksTest, AcceleratorsMatchByWholeCharacterUnderTheActiveLayout) {
    struct Case {
        const char* caption;
        platform::KeyboardLayout layout;
        std::uint16_t key;
        platform::TShiftState shift;
        bool matches;
    };
    using platform::KeyboardLayout;
    // Shift matters for the digit, since with it the key gives another character, but not for a
    // letter, where case is ignored. Alt is accepted and Ctrl is not. A doubled ampersand is a
    // literal one and marks nothing, and neither does one at the end of the caption. In the
    // Russian layout the key 'C' gives "с" and the key 0xDB gives "х".
    const Case cases[] = {
        {"&1 Окно", KeyboardLayout::UsEnglish, '1', 0, true},
        {"&1 Окно", KeyboardLayout::UsEnglish, '1', ssShift, false},
        {"&Save", KeyboardLayout::UsEnglish, 'S', 0, true},
        {"&Save", KeyboardLayout::UsEnglish, 'S', ssShift, true},
        {"&Save", KeyboardLayout::UsEnglish, 'S', ssAlt, true},
        {"&Save", KeyboardLayout::UsEnglish, 'S', ssCtrl, false},
        {"&save", KeyboardLayout::UsEnglish, 'S', 0, true},
        {"&Сохранить", KeyboardLayout::Russian, 'C', 0, true},
        {"Со&хранить", KeyboardLayout::Russian, 0xDB, 0, true},
        {"Save && Exit", KeyboardLayout::UsEnglish, 'E', 0, false},
        {"Save&", KeyboardLayout::UsEnglish, 'S', 0, false},
        // A character no key of the layout gives matches no key at all.
        {"&Сохранить", KeyboardLayout::UsEnglish, 0xFF, 0, false},
        {"&Сохранить", KeyboardLayout::UsEnglish, 'C', 0, false},
    };
    // The layout outlives this test, so it is put back at the end. The loop uses EXPECT and not
    // ASSERT, so a failed case cannot skip that.
    const platform::KeyboardLayout saved = platform::GetKeyboardLayout();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        platform::SetKeyboardLayout(c.layout);
        TdxBarItemLink* link = Links()->AddItem(Button(c.caption));
        EXPECT_EQ(c.matches, link->MatchesAccelerator(c.key, c.shift));
    }
    platform::SetKeyboardLayout(saved);
}

TEST_F(ItemLinksTest, ASubmenuFindsTheNextAcceleratedLinkOnceAround) {
    TdxBarItemLink* open = Links()->AddItem(Button("&Open"));
    TdxBarItemLink* other = Links()->AddItem(Button("&Other"));
    TdxBarItemLink* save = Links()->AddItem(Button("&Save"));
    // The search begins after the start and wraps, so repeating the key goes from one link with
    // that letter to the next.
    EXPECT_EQ(other, Links()->FindAccelLink('O', 0, open));
    EXPECT_EQ(open, Links()->FindAccelLink('O', 0, other));
    EXPECT_EQ(save, Links()->FindAccelLink('S', 0, save)) << "the start is checked last";
    EXPECT_EQ(other, Links()->FindAccelLink('O', ssAlt, nullptr)) << "without a start the first link comes last";
    // With other disabled the walk passes over it and comes back to open, the start itself.
    other->Item()->SetEnabled(false);
    EXPECT_EQ(open, Links()->FindAccelLink('O', 0, open)) << "a disabled item takes no accelerator";
    // A start that is not showable walks from the first showable link, once.
    TdxBarItemLink* hidden = Links()->AddItem(Button("&Hidden"));
    hidden->SetVisible(false);
    EXPECT_EQ(save, Links()->FindAccelLink('S', 0, hidden));
    // The walk ends after one round, so a letter nobody has gives null and not an endless search.
    EXPECT_EQ(nullptr, Links()->FindAccelLink('Q', 0, hidden));
    EXPECT_EQ(save, Links()->FindAccelLinkIgnoringAlt('S', ssAlt, nullptr));
}

TEST_F(ItemLinksTest, ARefusedItemFreesItsLinkAndRaisesTheOwnersText) {
    Links()->AddItem(Button("a"));
    TdxBar* bar = manager->Bars()->Add();
    ASSERT_NE(nullptr, bar->ItemLinks());
    TdxBarItemLink* link = bar->ItemLinks()->AddLink();
    try {
        // The refusal frees the link before the exception arrives here, so the pointer must not be
        // used afterwards; only the list is asked.
        link->SetItem(Separator());
        FAIL() << "a separator went onto a bar";
    } catch (const foundation::EdxException& error) {
        EXPECT_STREQ("A separator item cannot be placed on the specified toolbar", error.what());
    }
    EXPECT_EQ(0, bar->ItemLinks()->Count());
    EXPECT_NO_THROW(Links()->AddItem(Separator())) << "a submenu takes separators";

    auto* inner = new TdxBarSubItem(form);
    menu->ItemLinks()->AddItem(inner);
    // Both depths are tried: the outer menu two levels below itself, and the inner menu placed
    // directly in its own list. The casts give the braced list one element type.
    for (TdxBarItem* recursive : {static_cast<TdxBarItem*>(menu), static_cast<TdxBarItem*>(inner)}) {
        try {
            inner->ItemLinks()->AddItem(recursive);
            FAIL() << "a menu went into itself";
        } catch (const foundation::EdxException& error) {
            EXPECT_STREQ("You cannot create recursive menus", error.what());
        }
    }
    // The links made for the two refused items are gone as well.
    EXPECT_EQ(0, inner->ItemLinks()->Count());
}

TEST_F(ItemLinksTest, AssigningNoItemFreesTheLinkAndFreeingAnItemRemovesItsLinks) {
    TdxBarButton* a = Button("a");
    TdxBarItemLink* first = Links()->AddItem(a);
    // One item may stand in a list more than once, and each place has its own link.
    Links()->AddItem(a);
    Links()->AddItem(Button("b"));
    // This frees the link, so first is not used again. The item lives on with its second link.
    first->SetItem(nullptr);
    EXPECT_EQ(2, Links()->Count());
    EXPECT_EQ(1, a->LinkCount());
    delete a;
    EXPECT_EQ(1, Links()->Count());
    EXPECT_EQ("b", Shown());
}

TEST_F(ItemLinksTest, AnEmptyLinkCannotTakeThePlaceOfABoundOne) {
    TdxBarItemLink* bound = Links()->AddItem(Button("a"));
    TdxBarItemLink* empty = Links()->AddLink();
    // Refused before anything is changed: the bound link still has its item.
    EXPECT_THROW(bound->Assign(empty), foundation::EdxException);
    EXPECT_EQ("a", bound->Item()->Caption());
    TdxBarItemLink* fresh = Links()->AddLink();
    fresh->Assign(bound);
    EXPECT_EQ(bound->Item(), fresh->Item());
}

TEST_F(ItemLinksTest, AssigningAMenuBarKeepsTheSystemMenuItemInFront) {
    TdxBarItemLinks* bar = manager->Bars()->Add()->ItemLinks();
    auto* system = new TdxBarSubItem(form);
    system->SetCaption("sys");
    // Being among the manager's internal items is what sets this item apart from the ordinary
    // first item tried at the end.
    manager->InternalItems()->Add(system);
    const auto captions = [](TdxBarItemLinks* links) {
        std::string text;
        for (int i = 0; i < links->Count(); ++i)
            text += (i ? " " : "") + (links->LinkAt(i)->Item() ? links->LinkAt(i)->Item()->Caption() : "?");
        return text;
    };
    bar->AddItem(system);
    bar->AddItem(Button("a"));
    Links()->AddItem(Button("c"));
    Links()->AddItem(Button("d"));
    // The bar's own a is replaced, while the system item stays although the source list does not
    // hold it.
    bar->Assign(Links());
    EXPECT_EQ("sys c d", captions(bar));
    // Also when the assignment fails half way (a bar takes no separator).
    Links()->AddItem(Separator());
    EXPECT_THROW(bar->Assign(Links()), foundation::EdxException);
    // How many links were copied before the failure is left open; only the first place is checked.
    EXPECT_EQ("sys", captions(bar).substr(0, 3));
    // An ordinary first item is not put back.
    TdxBarItemLinks* other = manager->Bars()->Add()->ItemLinks();
    other->AddItem(Button("e"));
    // Deleting the separator item removes its link too, so the bar can now take the whole list.
    delete Links()->LinkAt(2)->Item();
    other->Assign(Links());
    EXPECT_EQ("c d", captions(other));
}

TEST_F(ItemLinksTest, PositionsStayTrueThroughLongRunsOfVisibilityChanges) {
    // A link hidden goes to the recent end, one shown to the recent front;
    // every position a link reports must point back at it, with and
    // without separators among the links.
    for (const bool withSeparators : {false, true}) {
        SCOPED_TRACE(withSeparators ? "with separators" : "without separators");
        Links()->Clear();
        std::vector<TdxBarItemLink*> links;
        for (int i = 0; i < 40; ++i)
            links.push_back(Links()->AddItem(withSeparators && i % 9 == 4 ? static_cast<TdxBarItem*>(Separator())
                                                                          : Button("b" + std::to_string(i))));
        ASSERT_TRUE(Links()->RecentFilterActive());
        std::vector<TdxBarItemLink*> recent;
        for (int i = 0; i < Links()->RecentCount(); ++i) recent.push_back(Links()->RecentLink(i));
        unsigned seed = 12345;
        for (int step = 0; step < 400; ++step) {
            // A fixed seed gives the same run every time, and unsigned overflow is well defined in
            // C++. The upper bits are used because the low bits of such a generator repeat
            // quickly.
            seed = seed * 1103515245u + 12345u;
            TdxBarItemLink* link = links[(seed >> 16) % links.size()];
            const bool show = !link->Visible();
            link->SetVisible(show);
            // The expected order is kept by taking the link out and putting it at one end, the
            // simplest form of the rule above.
            std::erase(recent, link);
            recent.insert(show ? recent.begin() : recent.end(), link);
            // Reading only on every seventh step lets several changes pile up before the list has
            // to answer; the last ten steps are checked one by one.
            if (step % 7 != 0 && step < 390) continue;
            // Separators that would lead, end or repeat a group are dropped.
            std::vector<TdxBarItemLink*> showable;
            // Without separators this list is built from visibility alone. With them the links'
            // own answers decide which ones are left out, so that round checks that places and
            // links agree, not which separators are dropped.
            for (TdxBarItemLink* each : links)
                if (each->Visible() && (!withSeparators || each->ShowableIndex() >= 0)) showable.push_back(each);
            ASSERT_EQ(static_cast<int>(showable.size()), Links()->ShowableCount()) << "step " << step;
            for (std::size_t i = 0; i < showable.size(); ++i) {
                ASSERT_EQ(showable[i], Links()->ShowableLink(static_cast<int>(i))) << "step " << step;
                ASSERT_EQ(static_cast<int>(i), showable[i]->ShowableIndex()) << "step " << step;
            }
            for (int i = 0; i < Links()->ShownCount(); ++i)
                ASSERT_EQ(i, Links()->ShownLink(i)->ShownIndex()) << "step " << step;
            for (TdxBarItemLink* each : links) {
                const bool separator = dynamic_cast<TdxBarSeparator*>(each->Item()) != nullptr;
                if (!each->Visible()) {
                    ASSERT_EQ(-1, each->ShowableIndex()) << "step " << step;
                    ASSERT_EQ(-1, each->ShownIndex()) << "step " << step;
                } else if (!separator) {
                    // No limit is set here, so a visible link that is no separator must also be
                    // shown.
                    ASSERT_LE(0, each->ShownIndex()) << "step " << step;
                }
            }
            for (std::size_t i = 0; i < recent.size(); ++i) {
                ASSERT_EQ(recent[i], Links()->RecentLink(static_cast<int>(i))) << "step " << step;
                ASSERT_EQ(static_cast<int>(i), recent[i]->RecentIndex()) << "step " << step;
            }
        }
    }
}

TEST_F(ItemLinksTest, RecentPositionsStayTrueThroughMovesToAnyPlaceAddsAndRemovals) {
    // Moves to one place again and again use up the room between two
    // neighbours; every position must still point back at its link.
    std::vector<TdxBarItemLink*> recent;
    for (int i = 0; i < 30; ++i) Links()->AddItem(Button("b" + std::to_string(i)));
    for (int i = 0; i < Links()->RecentCount(); ++i) recent.push_back(Links()->RecentLink(i));
    unsigned seed = 777;
    // Gives a number from 0 to bound - 1; a bound of zero would divide by zero.
    const auto next = [&seed](std::size_t bound) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 16) % bound);
    };
    for (int step = 0; step < 600; ++step) {
        const int kind = next(10);
        // Links are removed only while more than ten are left, so the list never runs empty and
        // the draws below always have a link to pick.
        if (kind == 0 && recent.size() > 10) {
            TdxBarItemLink* gone = recent[static_cast<std::size_t>(next(recent.size()))];
            std::erase(recent, gone);
            delete gone;
        } else if (kind == 1) {
            TdxBarItemLink* added = Links()->AddItem(Button("n" + std::to_string(step)));
            // A link added later enters at the recent front, wherever it stands in the list.
            recent.insert(recent.begin(), added);
        } else {
            TdxBarItemLink* link = recent[static_cast<std::size_t>(next(recent.size()))];
            // Two steps out of three move a link to place 5, which crowds that one spot; the
            // others go anywhere.
            const int to = step % 3 == 0 ? next(recent.size()) : std::min<int>(5, static_cast<int>(recent.size()) - 1);
            link->SetRecentIndex(to);
            // The target place is counted with the link already taken out, so the erase has to
            // come before the insert.
            std::erase(recent, link);
            recent.insert(recent.begin() + to, link);
        }
        ASSERT_EQ(static_cast<int>(recent.size()), Links()->RecentCount()) << "step " << step;
        for (std::size_t i = 0; i < recent.size(); ++i) {
            ASSERT_EQ(recent[i], Links()->RecentLink(static_cast<int>(i))) << "step " << step;
            ASSERT_EQ(static_cast<int>(i), recent[i]->RecentIndex()) << "step " << step;
        }
    }
}

// The ring behind the recent order against a plain double-ended queue:
// growth while its start has wrapped, links taken from and put into the
// middle on either side, and runs of links leaving together.
TEST(RecentRingTest, KeepsTheOrderOfADoubleEndedQueueThroughRandomChanges) {
    std::vector<TdxBarItemLink*> names(500);
    // Made-up addresses, each different and 16 apart. They are only stored and compared, so
    // nothing may follow these pointers.
    for (std::size_t i = 0; i < names.size(); ++i) names[i] = reinterpret_cast<TdxBarItemLink*>(0x1000 + 16 * i);
    TdxBarRecentRing ring;
    std::deque<TdxBarItemLink*> model;
    unsigned seed = 4242;
    const auto next = [&seed](std::size_t bound) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<std::size_t>((seed >> 16) % bound);
    };
    for (int step = 0; step < 20000; ++step) {
        // Phases that grow the ring and phases that empty it.
        const bool growing = (step / 2500) % 2 == 0;
        TdxBarItemLink* link = names[next(names.size())];
        // Draws 0 to 2 add a link and the others take one away, so the range sets the mix: three
        // draws in six add in one phase, three in nine in the other.
        switch (next(growing ? 6 : 9)) {
            case 0: ring.push_front(link), model.push_front(link); break;
            case 1: ring.push_back(link), model.push_back(link); break;
            case 2: {
                // The added 1 allows a place equal to the size, which inserts at the end.
                const std::size_t at = next(model.size() + 1);
                ring.insert(at, link);
                model.insert(model.begin() + static_cast<std::ptrdiff_t>(at), link);
                break;
            }
            case 3:
                if (!model.empty()) ring.pop_front(), model.pop_front();
                break;
            case 4:
                if (!model.empty()) ring.pop_back(), model.pop_back();
                break;
            default:
                // An empty model has no place to draw, and next would divide by zero.
                if (!model.empty()) {
                    const std::size_t at = next(model.size());
                    ring.erase(at);
                    model.erase(model.begin() + static_cast<std::ptrdiff_t>(at));
                }
        }
        // Now and then a run of links leaves together, whether or not
        // the ring has wrapped.
        if (step % 37 == 0) {
            const auto gone = [step](const TdxBarItemLink* link) {
                // The choice depends only on the address and the step, so the ring and the model
                // lose the same links, duplicates included. Neighbouring addresses differ by 1
                // after the division, so about two in five go.
                return (reinterpret_cast<std::uintptr_t>(link) / 16 + static_cast<std::uintptr_t>(step)) % 5 < 2;
            };
            ring.remove_if(gone);
            std::erase_if(model, gone);
        }
        // And a run leaves from the front.
        if (step % 53 == 0) {
            // Between one and seven links, but never more than there are: the ring is not asked to
            // drop what it does not hold.
            const std::size_t count = std::min<std::size_t>(model.size(), 1 + step % 7);
            ring.drop_front(count);
            model.erase(model.begin(), model.begin() + static_cast<std::ptrdiff_t>(count));
        }
        ASSERT_EQ(model.size(), ring.size()) << "step " << step;
        for (std::size_t i = 0; i < model.size(); ++i) ASSERT_EQ(model[i], ring[i]) << "step " << step;
    }
    ring.truncate(3);
    // The minimum keeps resize from filling a shorter model up with null links.
    model.resize(std::min<std::size_t>(3, model.size()));
    std::vector<TdxBarItemLink*> walked;
    // Walks with the iterators, where the loop above used only the index.
    for (TdxBarItemLink* link : ring) walked.push_back(link);
    EXPECT_EQ(std::vector<TdxBarItemLink*>(model.begin(), model.end()), walked);
    // Replaces the three links left with a full set much larger than that.
    ring.assign(names);
    ASSERT_EQ(names.size(), ring.size());
    EXPECT_EQ(names.front(), ring.front());
    EXPECT_EQ(names.back(), ring.back());
}

TEST_F(ItemLinksTest, AnItemHiddenAndShownAgainLeavesAndRejoinsThePresentLinks) {
    Links()->AddItem(Button("a"));
    TdxBarButton* b = Button("b");
    Links()->AddItem(b);
    Links()->AddItem(Button("c"));
    ASSERT_EQ("a b c", Shown());
    b->SetVisible(ivNever);
    EXPECT_EQ("a c", Shown());
    // The item's own visibility also changes the present count, which hiding just the link would
    // not.
    EXPECT_EQ(2, Links()->PresentCount());
    EXPECT_EQ(2, Links()->ShowableCount());
    b->SetVisible(ivAlways);
    EXPECT_EQ("a b c", Shown());
    EXPECT_EQ(3, Links()->PresentCount());
    EXPECT_EQ(3, Links()->ShowableCount());
}

// Links are made and freed in runs longer than the freed blocks kept for
// the next ones: every link made is a new one, whatever its block held.
TEST_F(ItemLinksTest, LinksMadeAfterARunOfFreedOnesAreDistinctAndNew) {
    TdxBarButton* button = Button("Рейс");
    std::set<TdxBarItemLink*> made;
    for (int run = 0; run < 3; ++run) {
        Links()->BeginUpdate();
        for (int i = 0; i < 300; ++i) {
            TdxBarItemLink* link = Links()->AddItem(button);
            // Every link made in this run is still alive, so an address seen twice would mean two
            // links sharing one block.
            EXPECT_TRUE(made.insert(link).second) << "a block handed out twice";
            EXPECT_EQ("", link->UserCaption());
            EXPECT_FALSE(link->StoredBeginGroup());
            EXPECT_TRUE(link->Visible());
            EXPECT_EQ(nullptr, link->MergedWith());
            // Leaves values other than the defaults in every link, so the checks above would find
            // anything that survived into the next run.
            link->SetUserCaption("Рейс " + std::to_string(i));
            link->SetBeginGroup(true);
            link->SetVisible(false);
        }
        Links()->EndUpdate();
        EXPECT_EQ(300, Links()->Count());
        EXPECT_EQ(300, button->LinkCount());
        while (Links()->Count() > 0) delete Links()->LinkAt(Links()->Count() - 1);
        EXPECT_EQ(0, button->LinkCount());
        // The freed addresses may rightly come back in the next run, so they must be forgotten
        // here.
        made.clear();
    }
}

TEST_F(ItemLinksTest, AThousandItemsAddedInOneUpdateRebuildTheSequencesOnce) {
    std::vector<TdxBarButton*> buttons;
    for (int i = 0; i < 1000; ++i) buttons.push_back(Button("b" + std::to_string(i)));
    // The count is compared with its value before the update, so earlier rebuilds do not matter.
    const int before = Links()->RebuildCount();
    Links()->BeginUpdate();
    // Only the end of the update may rebuild; doing so for each added item would make a thousand.
    for (TdxBarButton* button : buttons) Links()->AddItem(button);
    Links()->EndUpdate();
    EXPECT_EQ(1000, Links()->ShownCount());
    EXPECT_EQ(before + 1, Links()->RebuildCount());
}

TEST_F(ItemLinksTest, ChangesOutsideAnUpdateRebuildOnceWhenReadAndDropSeparatorsAsWhenMade) {
    std::vector<TdxBarButton*> buttons;
    for (int i = 0; i < 20; ++i) buttons.push_back(Button("b" + std::to_string(i)));
    Links()->AddItem(Button("a"));
    Links()->AddItem(Separator());
    // Nothing follows the separator yet, so it is dropped; it comes back below once buttons stand
    // after it.
    EXPECT_EQ("a", Shown());
    const int before = Links()->RebuildCount();
    for (TdxBarButton* button : buttons) Links()->AddItem(button);
    // Twenty additions and ten removals go unread, so together they cost the single rebuild
    // counted below.
    for (int i = 19; i >= 10; --i) delete buttons[static_cast<std::size_t>(i)];
    EXPECT_EQ("a - b0 b1 b2 b3 b4 b5 b6 b7 b8 b9", Shown());
    EXPECT_EQ(before + 1, Links()->RebuildCount());
    // Place 0 is a and place 1 the separator, so place 10 holds b8.
    EXPECT_EQ(10, Links()->ShownLink(10)->ShownIndex());

    // A trailing separator left outside an update stays dropped when the
    // list is first read inside a later one; one added inside an update
    // shows until the update ends.
    for (int i = 9; i >= 0; --i) delete buttons[static_cast<std::size_t>(i)];
    Links()->BeginUpdate();
    EXPECT_EQ("a", Shown());
    Links()->AddItem(Separator());
    // The separator dropped a moment ago shows again too: trailing ones are taken out only when
    // the update ends.
    EXPECT_EQ("a - -", Shown());
    Links()->EndUpdate();
    EXPECT_EQ("a", Shown());
}

}  // namespace
}  // namespace bars
