// Merging link lists against a merge made one source link at a time through
// the lists' public operations, as the merge rules read: the links, their
// places, group starts, visibility and recent order, the merged-with bar
// and the manager's events must come out the same, and so must unmerging.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/rtl/component.h"
#include "ui/bars/core/bar.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/core/design_controller.h"
#include "ui/bars/items/bar_buttons.h"
#include "ui/bars/items/bar_static_items.h"
#include "ui/bars/items/bar_sub_items.h"
#include "ui/bars/items/tests/items_test_support.h"
#include "ui/bars/menus/weak_link.h"

namespace bars {
namespace {

// One link of a list: 'b' a button, 'g' a button starting a group, 'h' a
// hidden link, 'H' a hidden link starting a group, 'i' a button never shown, 'n' a button that never merges,
// 's' a submenu merged by caption holding `links`, 'e' a link without item,
// '-' a separator.
struct LinkSpec {
    // Submenus are matched by this text, and the handler cases and event texts use it to tell
    // links apart.
    std::string caption;
    // Becomes the item's merge order. It has no effect for 'e', which has no item.
    int order;
    char kind;
    // Read only for 's'; the other kinds leave it empty. A vector may hold the type still being
    // declared here, which is what lets submenus nest.
    std::vector<LinkSpec> links;
};

using Specs = std::vector<LinkSpec>;
// Where the merge handler puts a source link, by its caption.
using Handler = std::function<void(const std::string& caption, TdxBarItemMergeKind& kind, int& position)>;

// The bar merged into and the two bars merged from it. Tests build two scenes from the same specs,
// run the real merge on one and the link-by-link merge on the other, and compare the texts. The
// scene only points to the bars.
struct Scene {
    TdxBar* frame;
    TdxBar* first;
    TdxBar* second;
};

// Merges as the rules read, link by link.
void MergeLinkByLink(TdxBarManager* manager, TdxBarItemLinks* into, TdxBarItemLinks* from, TdxBar* bar) {
    // The recursive call passes the links of an item, which may have none. Returning before
    // BeginUpdate keeps the two update calls paired.
    if (!from) return;
    into->BeginUpdate();
    // Links inserted earlier in this loop count when later ones are placed, so two source links of
    // equal order keep their sequence.
    for (int s = 0; s < from->Count(); ++s) {
        TdxBarItemLink* source = from->LinkAt(s);
        TdxBarItem* item = source->Item();
        // A link without an item starts as mkNone. The order search below can therefore use item
        // unchecked, because mkAdd comes only from an existing item.
        TdxBarItemMergeKind kind = item ? item->MergeKind() : mkNone;
        int position = -1;
        if (kind == mkMergeByCaption) {
            // Searches from the end and stops at the first match, so the last partner with the
            // same caption wins. The captions compared are those of the links, not of the items.
            for (int i = into->Count() - 1; i >= 0 && position < 0; --i) {
                TdxBarItem* other = into->LinkAt(i)->Item();
                if (other && other->MergeKind() == mkMergeByCaption &&
                    into->LinkAt(i)->EffectiveCaption() == source->EffectiveCaption() &&
                    TdxBarItem::MergePartners(other, item))
                    position = i;
            }
            // A submenu without a partner is placed by its order like any other link.
            if (position < 0) kind = mkAdd;
        }
        if (kind == mkAdd) {
            // Finds the last link among those with the highest order not above the item's; the new
            // link goes right behind it. With frame orders 0, 1, 1, 3 and an item of order 1, best
            // moves through 0, 1 and 2, and the position is 3. If all orders are higher, best
            // stays -1 and the link goes to the front. Links without items are passed over, and a
            // frame out of order is searched to its end.
            int best = -1;
            for (int i = 0; i < into->Count(); ++i) {
                TdxBarItem* other = into->LinkAt(i)->Item();
                if (other && other->MergeOrder() <= item->MergeOrder() &&
                    (best < 0 || other->MergeOrder() >= into->LinkAt(best)->Item()->MergeOrder()))
                    best = i;
            }
            position = best + 1;
        }
        // Called for source links of every kind, also those that will not merge, which come with
        // position -1. The handler may change kind and position, so both are checked again below.
        manager->DoMergeItemLink(into, from, source, kind, position);
        // A negative position drops the link, whatever its kind.
        if (position < 0) kind = mkNone;
        if (kind == mkMergeByCaption) {
            // The handler can ask for a merge by caption at any position. A position past the end,
            // or an item there that is no partner, drops the link.
            TdxBarItem* target = position < into->Count() ? into->LinkAt(position)->Item() : nullptr;
            if (!target || !item || !TdxBarItem::MergePartners(target, item)) kind = mkNone;
        }
        // A position equal to the count is allowed and appends; only a larger one drops the link.
        if (kind == mkAdd && position > into->Count()) kind = mkNone;
        if (kind == mkMergeByCaption) {
            TdxBarItemLinks* nested = into->LinkAt(position)->Item()->GetItemLinks();
            // A list is not merged into itself. The bar is passed down unchanged, so links added
            // at any depth carry the same bar of origin.
            if (nested && nested != into) MergeLinkByLink(manager, nested, item->GetItemLinks(), bar);
        } else if (kind == mkAdd) {
            TdxBarItemLink* link = into->InsertLink(position);
            link->Assign(source);
            // This mark is what UnmergeLinkByLink later goes by to tell added links from the
            // list's own.
            link->SetMergedWith(bar);
        }
    }
    into->EndUpdate();
}

void UnmergeLinkByLink(TdxBarItemLinks* links, TdxBar* bar) {
    links->BeginUpdate();
    // Runs backwards because freeing a link shortens the list. A null bar matches links merged
    // from any bar. The submenu of a freed link is not entered, but that of a link that stays is,
    // since links of this bar may have been merged into it.
    for (int i = links->Count() - 1; i >= 0; --i) {
        TdxBarItemLink* link = links->LinkAt(i);
        if (link->MergedWith() && (!bar || link->MergedWith() == bar))
            platform::TObject::Free(link);
        else if (TdxBarItem* item = link->Item(); item && item->GetItemLinks())
            UnmergeLinkByLink(item->GetItemLinks(), bar);
    }
    links->EndUpdate();
}

// Build makes the bars from specs, Describe turns a list into text and events collects what the
// manager's handlers saw. Two merges count as equal when these texts are equal.
class LinksMergeTest : public testing::ItemsTest {
protected:
    void SetUp() override {
        ItemsTest::SetUp();
        manager->SetStyle(bmsXP);
    }

    void WatchLinks(bool watch) {
        // Both handlers are cleared first, so calling this with false is enough to detach them.
        manager->OnItemLinkAdd = nullptr;
        manager->OnItemLinkDelete = nullptr;
        if (!watch) return;
        manager->OnItemLinkAdd = [this](TdxBarManager*, TdxBarItemLink* link) {
            // Records the list and the index the link has at the moment of the event, for example
            // "+bar3 ". A merge that reported its links only after placing them all could show
            // other indexes.
            events += "+" + ListName(link->Owner()) + std::to_string(link->Index()) + " ";
        };
        manager->OnItemLinkDelete = [this](TdxBarManager*, TdxBarItemLink* link) {
            // The caption is read while the link is leaving, so the event must come before the
            // link loses its item.
            events += "-" + link->EffectiveCaption() + " ";
        };
    }

    // Makes one new item per spec and links it. Filling two lists from the same specs gives links
    // that look alike but share no items.
    void Fill(TdxBarItemLinks* links, const Specs& specs) {
        for (const LinkSpec& spec : specs) {
            if (spec.kind == 'e') {
                // There is no item to give a caption or an order, so the rest of the loop is
                // skipped.
                links->AddLink();
                continue;
            }
            TdxBarItem* item = nullptr;
            if (spec.kind == '-') {
                item = new TdxBarSeparator(form);
            } else if (spec.kind == 's') {
                auto* sub = new TdxBarSubItem(form);
                sub->SetMergeKind(mkMergeByCaption);
                // The submenu gets its own links before its item is linked into the outer list.
                Fill(sub->ItemLinks(), spec.links);
                item = sub;
            } else {
                item = new TdxBarButton(form);
                if (spec.kind == 'n') item->SetMergeKind(mkNone);
                // This hides the item itself, unlike 'h' and 'H' below, which hide only the one
                // link.
                if (spec.kind == 'i') item->SetVisible(ivNever);
            }
            item->SetCaption(spec.caption);
            item->SetMergeOrder(spec.order);
            TdxBarItemLink* link = links->AddItem(item);
            // 'H' passes both this test and the next, and so gets a group start and is hidden.
            if (spec.kind == 'g' || spec.kind == 'H') link->SetBeginGroup(true);
            if (spec.kind == 'h' || spec.kind == 'H') link->SetVisible(false);
        }
    }

    Scene Build(const Specs& frame, const Specs& first, const Specs& second, bool recent) {
        // Braced initializers run from left to right, so the frame is added to the manager before
        // the two source bars in both scenes.
        Scene scene{manager->Bars()->Add(), manager->Bars()->Add(), manager->Bars()->Add()};
        scene.frame->SetUseRecentItems(recent);
        Fill(scene.frame->ItemLinks(), frame);
        Fill(scene.first->ItemLinks(), first);
        Fill(scene.second->ItemLinks(), second);
        // The recent order has seen some use before the merge.
        if (scene.frame->ItemLinks()->Count() > 1) scene.frame->ItemLinks()->LinkAt(1)->MarkUsed(true);
        // The menu was shown before the merge.
        scene.frame->ItemLinks()->ShownCount();
        return scene;
    }

    // A list without a parent item is called "bar". A submenu's list goes by the caption of its
    // item.
    static std::string ListName(TdxBarItemLinks* links) {
        TdxBarItem* item = links->ParentItem();
        return item ? item->Caption() : "bar";
    }

    // Every link with its bar of origin, group start, visibility, recent
    // place and use, and the links of its submenu.
    static std::string Describe(TdxBarItemLinks* links, const Scene& scene) {
        std::string text = "present " + std::to_string(links->PresentCount()) + ", showable " +
                           std::to_string(links->ShowableCount()) + ", shown " + std::to_string(links->ShownCount()) +
                           ": ";
        for (int i = 0; i < links->Count(); ++i) {
            TdxBarItemLink* link = links->LinkAt(i);
            text += link->EffectiveCaption();
            // Any origin other than the scene's first bar is written as "@2", so the scene passed
            // in must be the one the list belongs to.
            if (link->MergedWith()) text += link->MergedWith() == scene.first ? "@1" : "@2";
            if (link->BeginGroup()) text += "|";
            if (!link->Visible()) text += "~";
            // Recent place, use count, showable place and shown place follow each other, as in "
            // r0u1s2n2". A link that stands in no sequence has place -1.
            text += " r" + std::to_string(link->RecentIndex()) + "u" + std::to_string(link->UseCount()) + "s" +
                    std::to_string(link->ShowableIndex()) + "n" + std::to_string(link->ShownIndex());
            if (TdxBarItem* item = link->Item(); item && item->GetItemLinks())
                text += " [" + Describe(item->GetItemLinks(), scene) + "]";
            text += "; ";
        }
        return text;
    }

    // Filled by the link handlers and the merge handler together, so it also keeps the order in
    // which their calls alternate. It only grows until a test clears it.
    std::string events;
};

TEST_F(LinksMergeTest, MergingAndUnmergingMatchTheMergeMadeOneLinkAtATime) {
    // The scene specs and settings of one comparison. Without a handler the manager's merge event
    // stays unset for the whole case.
    struct Case {
        const char* name;
        Specs frame, first, second;
        Handler handler;
        // The frame's links keep a recent order.
        bool recent = true;
        // The frame loads while the links merge.
        bool loading = false;
    };
    // Holds a submenu of its own, "Вид". The first bar brings "Сетка" for it, which has to arrive
    // two levels below the frame.
    const Specs nested{{"Открыть", 0, 'b', {}}, {"Вид", 0, 's', {{"Строка", 0, 'b', {}}}}, {"Выход", 9, 'g', {}}};
    const Case cases[] = {
        {"orders with ties",
         {{"a", 0, 'b', {}}, {"b", 1, 'b', {}}, {"c", 1, 'b', {}}, {"d", 3, 'b', {}}},
         {{"x", 1, 'b', {}}, {"y", 1, 'b', {}}, {"z", 0, 'b', {}}, {"w", 3, 'b', {}}, {"v", 2, 'b', {}}, {"u", 5, 'b', {}}},
         {{"p", 1, 'b', {}}, {"q", 0, 'b', {}}, {"r", 9, 'b', {}}},
         nullptr},
        {"a frame out of order, with an empty link",
         {{"a", 3, 'b', {}}, {"b", 1, 'b', {}}, {"c", 3, 'b', {}}, {"", 0, 'e', {}}, {"d", 0, 'b', {}}},
         {{"x", 3, 'b', {}}, {"y", 2, 'b', {}}, {"z", 0, 'b', {}}, {"w", 5, 'b', {}}},
         {{"p", 2, 'b', {}}, {"q", 4, 'b', {}}},
         nullptr},
        {"a frame out of order",
         {{"a", 3, 'b', {}}, {"b", 1, 'b', {}}, {"c", 4, 'b', {}}, {"d", 2, 'b', {}}},
         {{"x", 1, 'b', {}}, {"y", 3, 'b', {}}, {"z", 0, 'b', {}}, {"w", 5, 'b', {}}},
         {{"p", 2, 'b', {}}, {"q", 4, 'b', {}}},
         nullptr},
        {"the handler moves, drops and turns links",
         {{"a", 0, 'b', {}}, {"b", 1, 'b', {}}, {"c", 2, 'b', {}}},
         {{"x", 1, 'b', {}}, {"y", 1, 'b', {}}, {"z", 2, 'b', {}}, {"w", 0, 'b', {}}, {"v", 3, 'b', {}}, {"t", 1, 'b', {}}},
         {{"p", 1, 'b', {}}, {"q", 0, 'b', {}}},
         [](const std::string& caption, TdxBarItemMergeKind& kind, int& position) {
             // Drops x by its negative position.
             if (caption == "x") position = -1;
             // Far past the end of the list, so y is dropped too.
             if (caption == "y") position = 99;
             // Puts z in front although its order, 2, would place it behind c.
             if (caption == "z") position = 0;
             // The position stays valid here, but mkNone takes neither branch of the merge, so w
             // is dropped.
             if (caption == "w") kind = mkNone;
             // At this point the list is z a b c. Order 3 places v behind c, at position 4, which
             // is the count. No link stands there to merge with, so v is dropped.
             if (caption == "v") kind = mkMergeByCaption;
             // The list still has four links, so 4 appends t, where its order 1 would have given
             // position 3, behind b.
             if (caption == "t") position = 4;
             // Puts q before a, which has the same order and which it would otherwise follow.
             if (caption == "q") position = 1;
         }},
        {"submenus merged by caption, at two depths",
         {{"Файл", 0, 's', nested}, {"Справка", 9, 'b', {}}},
         {{"Файл", 0, 's', {{"Печать", 1, 'b', {}}, {"Вид", 0, 's', {{"Сетка", 1, 'b', {}}}}}},
          {"Правка", 5, 's', {{"Копировать", 0, 'b', {}}}},
          {"Окно", 9, 'b', {}}},
         {{"Файл", 0, 's', {{"Экспорт", 2, 'b', {}}}}, {"Правка", 5, 's', {{"Вставить", 1, 'b', {}}}}},
         nullptr},
        {"group starts, hidden links, items never shown and links that never merge",
         {{"a", 0, 'b', {}}, {"b", 2, 'g', {}}, {"c", 4, 'h', {}}},
         {{"x", 1, 'g', {}}, {"y", 2, 'h', {}}, {"n", 0, 'n', {}}, {"z", 3, 'g', {}}, {"k", 3, 'H', {}},
          {"i", 1, 'i', {}}, {"j", 1, 'b', {}}},
         {{"p", 0, 'g', {}}, {"q", 5, 'b', {}}, {"o", 0, 'i', {}}},
         nullptr},
        {"a frame without recent order",
         {{"a", 0, 'b', {}}, {"b", 2, 'b', {}}},
         {{"x", 1, 'b', {}}, {"y", 2, 'h', {}}, {"i", 1, 'i', {}}},
         {{"p", 0, 'b', {}}},
         nullptr,
         false},
        {"a frame that loads",
         {{"a", 0, 'b', {}}, {"b", 2, 'b', {}}},
         {{"x", 1, 'b', {}}, {"y", 2, 'h', {}}, {"z", 3, 'g', {}}},
         {{"p", 0, 'b', {}}, {"q", 3, 'b', {}}},
         nullptr,
         true,
         true},
    };
    // With handlers of added and freed links, which see each link come and
    // go, and without.
    for (const bool watched : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (watched ? ", links watched" : ""));
            WatchLinks(watched);
            // The handler of the case before refers to that case, so it is removed before this one
            // decides whether to set its own.
            manager->OnMergeItemLink = nullptr;
            if (c.handler)
                manager->OnMergeItemLink = [this, &c](TdxBarManager*, TdxBarItemLinks* into, TdxBarItemLinks*,
                                                      TdxBarItemLink* link, TdxBarItemMergeKind& kind, int& position) {
                    c.handler(link->EffectiveCaption(), kind, position);
                    // Records the kind and position as the handler left them, and the length of
                    // the target list when it was asked. That length has to include the links this
                    // merge has already added, or the two event texts differ.
                    events += "m" + link->EffectiveCaption() + std::to_string(kind) + "," + std::to_string(position) +
                              "/" + std::to_string(into->Count()) + " ";
                };
            // Both scenes are made before any merge. Building also raises add events when links
            // are watched, and step clears them.
            const Scene merged = Build(c.frame, c.first, c.second, c.recent);
            const Scene byLink = Build(c.frame, c.first, c.second, c.recent);
            // Runs one change on both scenes, the real one first, and compares the events and
            // lists. The scenes carry their state from step to step, so each step starts from the
            // result of the one before.
            const auto step = [&](const char* what, const std::function<void(const Scene&)>& real,
                                  const std::function<void(const Scene&)>& reference) {
                SCOPED_TRACE(what);
                // Gives a null pointer unless the case asks for loading. The bracket lives in an
                // inner block, so loading has ended before the lists are described.
                const auto loading = [&c](const Scene& s) {
                    return c.loading ? std::make_unique<platform::TLoadingBracket>(s.frame) : nullptr;
                };
                events.clear();
                {
                    const auto bracket = loading(merged);
                    real(merged);
                }
                // Copied out because the reference run writes into the same string.
                const std::string realEvents = events;
                events.clear();
                {
                    const auto bracket = loading(byLink);
                    reference(byLink);
                }
                EXPECT_EQ(events, realEvents);
                EXPECT_EQ(Describe(byLink.frame->ItemLinks(), byLink), Describe(merged.frame->ItemLinks(), merged));
                // The source bar is compared as well, so a merge or unmerge that changes its links
                // differently from the reference is noticed.
                EXPECT_EQ(Describe(byLink.first->ItemLinks(), byLink), Describe(merged.first->ItemLinks(), merged));
            };
            step(
                "merging the first bar",
                [](const Scene& s) { s.frame->ItemLinks()->MergeWith(s.first->ItemLinks()); },
                [this](const Scene& s) {
                    MergeLinkByLink(manager, s.frame->ItemLinks(), s.first->ItemLinks(), s.first);
                });
            step(
                "merging the second bar",
                [](const Scene& s) { s.frame->ItemLinks()->MergeWith(s.second->ItemLinks()); },
                [this](const Scene& s) {
                    MergeLinkByLink(manager, s.frame->ItemLinks(), s.second->ItemLinks(), s.second);
                });
            // The second bar's links are still in the frame. They must stay, both on the frame and
            // in its submenus.
            step(
                "unmerging the first bar", [](const Scene& s) { s.frame->ItemLinks()->UnmergeFrom(s.first); },
                [](const Scene& s) { UnmergeLinkByLink(s.frame->ItemLinks(), s.first); });
            step(
                "unmerging the rest", [](const Scene& s) { s.frame->ItemLinks()->UnmergeFrom(nullptr); },
                [](const Scene& s) { UnmergeLinkByLink(s.frame->ItemLinks(), nullptr); });
            // With everything unmerged, the frame has as many links as its spec, the empty ones
            // included.
            EXPECT_EQ(static_cast<int>(c.frame.size()), merged.frame->ItemLinks()->Count());
        }
    }
    // The last handler refers to an entry of cases, which ends with this test.
    manager->OnMergeItemLink = nullptr;
}

TEST_F(LinksMergeTest, MergesOfRandomOrdersMatchTheMergeMadeOneLinkAtATime) {
    // A fixed seed gives the same rounds on every run, so a failing round can be repeated.
    unsigned seed = 777;
    // Returns 0 to bound - 1; bound must not be 0. The seed wraps around as unsigned, and its
    // upper half is used because the low bits of such a generator repeat after short cycles. From
    // 777 the first draw is 41700, so next(10) gives 0 and the first frame has two links.
    const auto next = [&seed](int bound) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 16) % static_cast<unsigned>(bound));
    };
    // Orders that mostly rise in runs, step back now and then and repeat,
    // and now and then a hidden link or one that never merges.
    const auto specs = [&](const std::string& prefix, int count) {
        Specs links;
        int order = next(3);
        for (int i = 0; i < count; ++i) {
            const int step = next(8);
            // Of eight outcomes, 0 jumps to an order from 0 to 3, 1 and 2 repeat the last order,
            // and 3 to 7 add 0, 1 or 2.
            order = step == 0 ? next(4) : order + (step < 3 ? 0 : next(3));
            const int kind = next(12);
            links.push_back({prefix + std::to_string(i), order, kind == 0 ? 'h' : kind == 1 ? 'n' : 'b', {}});
        }
        return links;
    };
    for (int round = 0; round < 16; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // The frame gets 2 to 11 links, the first bar 1 to 12 and the second 0 to 7, so merging an
        // empty bar can occur too. The three are initialized in turn, which keeps the draws in a
        // fixed order.
        const Specs frame = specs("f", 2 + next(10)), first = specs("x", 1 + next(12)), second = specs("y", next(8));
        // Every third round, from round 0 on, runs without a recent order. Both scenes must get
        // the same choice.
        const Scene merged = Build(frame, first, second, round % 3 != 0);
        const Scene byLink = Build(frame, first, second, round % 3 != 0);
        merged.frame->ItemLinks()->MergeWith(merged.first->ItemLinks());
        merged.frame->ItemLinks()->MergeWith(merged.second->ItemLinks());
        MergeLinkByLink(manager, byLink.frame->ItemLinks(), byLink.first->ItemLinks(), byLink.first);
        MergeLinkByLink(manager, byLink.frame->ItemLinks(), byLink.second->ItemLinks(), byLink.second);
        EXPECT_EQ(Describe(byLink.frame->ItemLinks(), byLink), Describe(merged.frame->ItemLinks(), merged));
        // Only the first bar is taken out, so the comparison covers the second bar's links closing
        // up around the gaps.
        merged.frame->ItemLinks()->UnmergeFrom(merged.first);
        UnmergeLinkByLink(byLink.frame->ItemLinks(), byLink.first);
        EXPECT_EQ(Describe(byLink.frame->ItemLinks(), byLink), Describe(merged.frame->ItemLinks(), merged));
    }
}

// The sequences of what a list shows, link by link with the positions the
// links hold of themselves.
std::string Sequences(TdxBarItemLinks* links) {
    std::string text;
    // Takes the accessor as a member pointer, so one loop serves all three sequences. Beside its
    // place in the text, each link writes the indexes it holds itself, which shows a link whose
    // index was not updated.
    const auto add = [&text, links](const char* name, int count, TdxBarItemLink* (TdxBarItemLinks::*at)(int) const) {
        text += name;
        for (int i = 0; i < count; ++i) {
            TdxBarItemLink* link = (links->*at)(i);
            text += " " + link->EffectiveCaption() + "/" + std::to_string(link->ShowableIndex()) + "/" +
                    std::to_string(link->ShownIndex());
        }
        text += "; ";
    };
    add("present", links->PresentCount(), &TdxBarItemLinks::PresentLink);
    add("showable", links->ShowableCount(), &TdxBarItemLinks::ShowableLink);
    add("shown", links->ShownCount(), &TdxBarItemLinks::ShownLink);
    return text;
}

// The recent order holds each link of the list once, and each link finds
// its own place in it.
void ExpectWholeRecentOrder(TdxBarItemLinks* links) {
    // A failure here leaves this function only; the calling test goes on.
    ASSERT_EQ(links->RecentCount(), links->Count());
    std::set<const TdxBarItemLink*> seen;
    for (int i = 0; i < links->RecentCount(); ++i) {
        TdxBarItemLink* link = links->RecentLink(i);
        EXPECT_EQ(link->Owner(), links) << i;
        // With as many entries as links, no entry twice and the right owner on each, no link can
        // be left out.
        EXPECT_TRUE(seen.insert(link).second) << i;
        EXPECT_EQ(link->RecentIndex(), i);
    }
}

TEST_F(LinksMergeTest, TheSequencesAfterMergingAndUnmergingAreThoseOfAFullRebuild) {
    unsigned seed = 4242;
    const auto next = [&seed](int bound) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 16) % static_cast<unsigned>(bound));
    };
    // Buttons mostly, some hidden, never shown, empty, separators (which
    // only a menu takes), and buttons that do not merge.
    const auto fill = [&](TdxBarItemLinks* links, const std::string& prefix, int count, bool menu) {
        for (int i = 0; i < count; ++i) {
            // Of twenty outcomes, 0 is an empty link, 1 a separator in a menu, 2 an item never
            // shown, 3 one that does not merge, 4 a hidden link and 5 a group start. The other
            // fourteen are plain buttons.
            const int kind = next(20);
            if (kind == 0) {
                links->AddLink();
                continue;
            }
            // The casts give both branches the common type the conditional needs.
            TdxBarItem* item = kind == 1 && menu ? static_cast<TdxBarItem*>(new TdxBarSeparator(form))
                                         : static_cast<TdxBarItem*>(new TdxBarButton(form));
            item->SetCaption(prefix + std::to_string(i));
            item->SetMergeOrder(next(6));
            if (kind == 2) item->SetVisible(ivNever);
            if (kind == 3) item->SetMergeKind(mkNone);
            TdxBarItemLink* link = links->AddItem(item);
            if (kind == 4) link->SetVisible(false);
            if (kind == 5) link->SetBeginGroup(true);
        }
    };
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // Rounds 3, 7 and 11 run with handlers attached. These are odd rounds, so the list is then
        // a menu.
        WatchLinks(round % 4 == 3);
        // Bars merged into a bar, or into a menu with separators.
        TdxBarItemLinks* links =
            round % 2 == 0 ? manager->Bars()->Add()->ItemLinks() : (new TdxBarSubItem(form))->ItemLinks();
        fill(links, "f", 4 + next(8), round % 2 == 1);
        std::vector<TdxBar*> sources;
        // The sources have 0 to 9 links and no separators, also when they are merged into a menu.
        for (int b = 0; b < 3; ++b) {
            sources.push_back(manager->Bars()->Add());
            fill(sources.back()->ItemLinks(), "b" + std::to_string(b) + ".", next(10), false);
        }
        for (int step = 0; step < 40; ++step) {
            SCOPED_TRACE("step " + std::to_string(step));
            // Four of ten outcomes merge, two unmerge one bar, one unmerges them all, two switch
            // visibility and 9 changes nothing. Both choices are drawn in every step, whether or
            // not the bar is used.
            const int what = next(10);
            TdxBar* source = sources[static_cast<std::size_t>(next(3))];
            if (what < 4) {
                // Nothing keeps the same bar from being drawn again while its links are still in
                // the list.
                links->MergeWith(source->ItemLinks());
            } else if (what < 7) {
                links->UnmergeFrom(what == 6 ? nullptr : source);
            } else if (what == 7 && links->Count() > 0) {
                // The check of the count above also keeps next from being called with 0.
                TdxBarItemLink* link = links->LinkAt(next(links->Count()));
                link->SetVisible(!link->Visible());
            } else if (what == 8 && links->Count() > 0) {
                // An item shown or hidden everywhere it stands.
                if (TdxBarItem* item = links->LinkAt(next(links->Count()))->Item())
                    item->SetVisible(item->Visible() == ivAlways ? ivNever : ivAlways);
            }
            ExpectWholeRecentOrder(links);
            // The menu is mostly shown between two changes.
            if (next(4) == 0) continue;
            // Must be read before RebuildLists, since it holds the sequences as the changes
            // themselves left them.
            const std::string filed = Sequences(links);
            links->RebuildLists();
            // Ends the test at the first difference. The rebuild has replaced the sequences by
            // now, so later steps would no longer show what went wrong.
            ASSERT_EQ(Sequences(links), filed);
        }
    }
    // The handlers capture the fixture, so they are detached before the test ends.
    WatchLinks(false);
}

TEST_F(LinksMergeTest, SeparatorsMergedIntoAMenuThatShowsEveryLinkAreShownAsAFullRebuildShowsThem) {
    // The merged submenu's links, by where its separators stand.
    const Specs merged[] = {
        {{"x", 1, 'b', {}}, {"-1", 2, '-', {}}},
        {{"-1", 0, '-', {}}, {"x", 1, 'b', {}}},
        {{"x", 0, 'b', {}}, {"-1", 1, '-', {}}, {"y", 2, 'b', {}}},
        {{"x", 0, 'b', {}}, {"-1", 1, '-', {}}, {"-2", 1, '-', {}}, {"y", 3, 'b', {}}},
        {{"x", 1, 'b', {}}, {"y", 2, 'b', {}}},
    };
    for (const Specs& links : merged) {
        // The cases have no names; the length and first caption identify them, as in "2 links, the
        // first -1".
        SCOPED_TRACE(std::to_string(links.size()) + " links, the first " + links.front().caption);
        const Scene scene =
            Build({{"Файл", 0, 's', {{"a", 0, 'b', {}}, {"b", 3, 'b', {}}}}}, {{"Файл", 0, 's', links}}, {}, true);
        // The frame's own submenu. It takes the links of the first bar's submenu because both have
        // the same caption.
        TdxBarItemLinks* menu = scene.frame->ItemLinks()->LinkAt(0)->Item()->GetItemLinks();
        // The menu was shown before the merge.
        menu->ShownCount();
        // The menu holds a of order 0 and b of order 3. The first case gives a x -1 b, the second
        // a -1 x b and the third a x -1 y b. The fourth gives a x -1 -2 b y, with two separators
        // side by side.
        scene.frame->ItemLinks()->MergeWith(scene.first->ItemLinks());
        ExpectWholeRecentOrder(menu);
        const std::string filed = Sequences(menu);
        menu->RebuildLists();
        EXPECT_EQ(Sequences(menu), filed);
        scene.frame->ItemLinks()->UnmergeFrom(scene.first);
        // Only a and b may be left, so the unmerge has to reach into the submenu as well.
        EXPECT_EQ(menu->Count(), 2);
    }
}

TEST_F(LinksMergeTest, LinksUnmergedTogetherLeaveNoDistributedMarkBehind) {
    // The orders alternate, so the merged list is a x b y, with x between the frame's own links
    // and y at the end.
    const Scene scene = Build({{"a", 0, 'b', {}}, {"b", 2, 'b', {}}}, {{"x", 1, 'b', {}}, {"y", 3, 'b', {}}}, {}, true);
    TdxBarItemLinks* links = scene.frame->ItemLinks();
    // The links of the second merge take the places the first one's left.
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        links->MergeWith(scene.first->ItemLinks());
        for (int i = 0; i < links->Count(); ++i) {
            TdxBarItemLink* link = links->LinkAt(i);
            // The list is asked about the link, not the link about itself. A mark the list kept
            // for a link that has gone would show on the one now in its place.
            EXPECT_FALSE(links->IsDistributedSet(link)) << link->EffectiveCaption();
            // Sets the opposite of the present value, so there is a change whatever the default
            // is. The frame's own links are left alone, which the last loop relies on.
            if (link->MergedWith()) link->SetDistributed(!link->Distributed());
        }
        links->UnmergeFrom(scene.first);
    }
    for (int i = 0; i < links->Count(); ++i) EXPECT_FALSE(links->IsDistributedSet(links->LinkAt(i)));
}

// Every property a link shows of itself, its place and its item, but for
// its ID, which counts from the first link `first` a merge made.
std::string Whole(TdxBarItemLink* link, int first) {
    const platform::RECT r = link->ItemRect();
    std::string text = link->EffectiveCaption() + ": id+" + std::to_string(link->ID() - first) + " index " +
                       std::to_string(link->Index()) + " item " + (link->Item() ? link->Item()->Caption() + "*" + std::to_string(link->Item()->LinkCount()) : "-") +
                       " group " + std::to_string(link->BeginGroup()) + std::to_string(link->StoredBeginGroup()) +
                       " buttons " + std::to_string(link->ButtonGroup()) + " distributed " +
                       std::to_string(link->Distributed()) + std::to_string(link->Owner()->IsDistributedSet(link)) +
                       " recent " + std::to_string(link->MostRecentlyUsed()) + std::to_string(link->RecentIndex()) + "u" +
                       std::to_string(link->UseCount()) + " position " + std::to_string(link->Position()) +
                       " user " + link->UserCaption() + "/" + std::to_string(link->UserDefine()) + "/" +
                       std::to_string(link->UserPaintStyle()) + "/" + std::to_string(link->UserWidth()) +
                       " levels " + std::to_string(link->ViewLevels()) + " visible " + std::to_string(link->Visible()) +
                       " sequences " + std::to_string(link->ShowableIndex()) + "/" + std::to_string(link->ShownIndex()) +
                       " rect " + std::to_string(r.Left) + "," + std::to_string(r.Top) + "," + std::to_string(r.Right) +
                       "," + std::to_string(r.Bottom) + " control " + std::to_string(link->Control() != nullptr) +
                       " original " + std::to_string(link->OriginalLink() == link) + " data " +
                       std::to_string(link->Data() != nullptr) + " merged " + std::to_string(link->MergedWith() != nullptr) +
                       " loaded " + std::to_string(link->LoadedUseCount()) + "/" +
                       std::to_string(link->LoadedRecentIndex()) + "/" + std::to_string(link->LoadedVisible()) +
                       " pending " + std::to_string(link->PendingItemName().has_value()) + " preceding " +
                       link->PrecedingItemName() + " selected " + std::to_string(link->GetSelectionState());
    // Made when first asked for: last.
    return text + " glyph " + std::to_string(link->UserGlyph()->Width());
}

TEST_F(LinksMergeTest, ALinkMadeAgainAfterAnUnmergeIsAsANewOne) {
    // Merged with the first bar, whose orders fall in between, this gives a x b y c z.
    const Specs frame{{"a", 0, 'b', {}}, {"b", 2, 'g', {}}, {"c", 4, 'b', {}}};
    const Specs first{{"x", 1, 'b', {}}, {"y", 3, 'h', {}}, {"z", 5, 'g', {}}};
    for (const bool watched : {false, true}) {
        SCOPED_TRACE(watched ? "links watched" : "links not watched");
        WatchLinks(watched);
        // Merged, used and changed in every way, then unmerged while
        // selected in the designer and held by a weak link.
        const Scene used = Build(frame, first, {}, true);
        TdxBarItemLinks* links = used.frame->ItemLinks();
        links->MergeWith(used.first->ItemLinks());
        std::vector<std::unique_ptr<TdxWeakLink>> held;
        // Declared before the links are given its address, and it lives until after they have been
        // unmerged.
        platform::TObject data;
        for (int i = 0; i < links->Count(); ++i) {
            TdxBarItemLink* link = links->LinkAt(i);
            // The frame's own links stay as built, since they remain in the list and are compared
            // with the fresh frame later.
            if (!link->MergedWith()) continue;
            held.push_back(std::make_unique<TdxWeakLink>(link));
            link->MarkUsed(true);
            // Forty extra characters take the caption beyond the short-string buffer of the common
            // standard libraries, so the text has storage of its own to give up.
            link->SetUserCaption("свой " + link->EffectiveCaption() + std::string(40, '!'));
            link->SetUserDefine(udCaption | udGlyph);
            link->UserGlyph()->SetSize(16, 16);
            link->SetUserPaintStyle(psCaptionGlyph);
            link->SetUserWidth(77);
            link->SetBeginGroup(true);
            link->SetButtonGroup(bgpStart);
            link->SetDistributed(false);
            link->SetPosition(ipContinuesRow);
            link->SetViewLevels(1);
            link->SetMostRecentlyUsed(false);
            // Comes after MarkUsed, so the count is 9 whatever that call made of it.
            link->SetUseCount(9);
            link->SetData(&data);
            link->SetItemRect({1, 2, 30, 40});
            link->SetLoadedState(5, 2, false);
            link->SetPendingItemName("нет");
            link->SetPrecedingItemName("a");
            link->SetOriginalLink(links->LinkAt(0));
            link->SetVisible(false);
            // Each pass selects another link, so the last merged one is selected when the unmerge
            // frees it.
            BarDesignController()->SetLastSelectedLink(link, manager);
        }
        links->UnmergeFrom(used.first);
        for (const auto& weak : held) EXPECT_FALSE(weak->Alive());
        // The selection must be gone as well, or the designer would point to a link that has left.
        EXPECT_EQ(BarDesignController()->SelectedLinkOf(manager), nullptr);
        // Merged again, against a frame merged once.
        const Scene fresh = Build(frame, first, {}, true);
        const auto merge = [this](const Scene& scene) {
            events.clear();
            scene.frame->ItemLinks()->MergeWith(scene.first->ItemLinks());
            return events;
        };
        // The used scene merges first and the fresh one after it, so their links have different
        // IDs. When links are not watched, both event texts are empty.
        const std::string again = merge(used), once = merge(fresh);
        EXPECT_EQ(again, once);
        const auto describe = [](TdxBarItemLinks* merged) {
            // Takes the lowest ID among the merged links, with -1 meaning none found yet. IDs are
            // then written as distances from it, which makes merges done at different times
            // comparable.
            int firstId = -1;
            for (int i = 0; i < merged->Count(); ++i)
                if (merged->LinkAt(i)->MergedWith() && (firstId < 0 || merged->LinkAt(i)->ID() < firstId))
                    firstId = merged->LinkAt(i)->ID();
            std::string text;
            for (int i = 0; i < merged->Count(); ++i)
                if (merged->LinkAt(i)->MergedWith()) text += Whole(merged->LinkAt(i), firstId) + "\n";
            return text;
        };
        EXPECT_EQ(describe(links), describe(fresh.frame->ItemLinks()));
        // Covers what the text above leaves out: the frame's own links, their recent places and
        // the counts of the whole list.
        EXPECT_EQ(Describe(links, used), Describe(fresh.frame->ItemLinks(), fresh));
        links->UnmergeFrom(nullptr);
        fresh.frame->ItemLinks()->UnmergeFrom(nullptr);
    }
    WatchLinks(false);
}

TEST_F(LinksMergeTest, ALinkRetiredIsMadeAgainAsANewOne) {
    // Three buttons and room for one more, in two bars alike.
    const auto bar = [this] {
        TdxBarItemLinks* links = manager->Bars()->Add()->ItemLinks();
        for (const char* caption : {"a", "b", "c"}) {
            auto* button = new TdxBarButton(form);
            button->SetCaption(caption);
            links->AddItem(button);
        }
        return links;
    };
    // This list gets a fourth link, which is changed and retired. The other keeps its three until
    // the end, as the measure for a link made new.
    TdxBarItemLinks* again = bar();
    TdxBarItemLinks* fresh = bar();
    auto* button = new TdxBarButton(form);
    button->SetCaption("d");
    TdxBarItemLink* used = again->AddItem(button);
    // Changed in every way, and first in the recent order when it leaves.
    platform::TObject data;
    used->SetUserCaption(std::string(40, 'x'));
    used->SetUserDefine(udCaption | udWidth);
    used->UserGlyph()->SetSize(16, 16);
    used->SetUserPaintStyle(psCaption);
    used->SetUserWidth(50);
    used->SetBeginGroup(true);
    used->SetButtonGroup(bgpMember);
    used->SetDistributed(false);
    used->SetPosition(ipBeginsNewColumn);
    used->SetViewLevels(2);
    used->SetMostRecentlyUsed(false);
    used->SetData(&data);
    used->SetItemRect({5, 6, 7, 8});
    used->SetLoadedState(4, 1, false);
    used->SetPendingItemName("нет");
    used->SetPrecedingItemName("c");
    used->SetOriginalLink(again->LinkAt(0));
    // Stands in for a merge; no links are merged in this test.
    used->SetMergedWith(manager->Bars()->Items(0));
    used->SetVisible(false);
    // At the head of the recent order, the link moves the other three up when it leaves.
    used->SetRecentIndex(0);
    used->SetUseCount(6);
    const TdxWeakLink held(used);
    // The link is taken out of its list before it is retired, so the list has three links again.
    used->SetCollection(nullptr);
    TdxBarItemLink::Retire(used);
    EXPECT_FALSE(held.Alive());
    // Retiring also has to release the item, which would otherwise still count a link that is
    // gone.
    EXPECT_EQ(button->LinkCount(), 0);
    // Asked for right after Retire, with the changed link just given back. Nothing of that link
    // may show in this one.
    TdxBarItemLink* made = TdxBarItemLink::Make();
    // The measure, made with new and in no list. The text expected of both, "010-1", is use count
    // 0, an empty caption, visible 1, data 0 and showable place -1.
    auto* fresher = new TdxBarItemLink(nullptr);
    // Before either joins a list too, where joining sets nothing yet.
    for (TdxBarItemLink* link : {made, fresher})
        EXPECT_EQ(std::to_string(link->UseCount()) + link->EffectiveCaption() + std::to_string(link->Visible()) +
                      std::to_string(link->Data() != nullptr) + std::to_string(link->ShowableIndex()),
                  "010-1");
    // Both now join as the fourth link of lists that were filled alike, so their places can be
    // compared too.
    made->SetCollection(again);
    fresher->SetCollection(fresh);
    // Each link is measured from its own ID, so both write "id+0". Neither has an item, which is
    // written as "-".
    EXPECT_EQ(Whole(again->LinkAt(3), again->LinkAt(3)->ID()), Whole(fresh->LinkAt(3), fresh->LinkAt(3)->ID()));
}

}  // namespace
}  // namespace bars
