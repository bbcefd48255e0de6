// Times what the item links do most against plain references, and prints
// the ratios: a link's visibility change in lists of 1 000 and 10 000
// links against one filtered copy of the link pointers; merging and
// unmerging two menus of 60 links against rebuilding both lists once; the
// main window's "Окно" list rebuilt for 20 open windows against building
// 20 items of a platform menu. It also counts the rebuilds of 1 000 items
// added in one update.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/common/bench_timing.h"
#include "bench/common/editors_screen.h"
#include "platform/forms/form.h"
#include "platform/forms/menus.h"
#include "ui/bars/core/bar.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/core/units.h"
#include "ui/bars/items/bar_buttons.h"
#include "ui/bars/items/bar_sub_items.h"

using namespace bars;

namespace {

std::string Caption(int i) { return "Маршрут №" + std::to_string(i) + " — Остановка"; }

// A submenu of `count` buttons.
TdxBarSubItem* Menu(platform::TComponent* owner, int count) {
    // The submenu and its buttons belong to the owner, so the callers free nothing: they go with
    // the form. The update bracket keeps the list from being rebuilt for each added button.
    auto* menu = new TdxBarSubItem(owner);
    TdxBarItemLinks* links = menu->ItemLinks();
    links->BeginUpdate();
    for (int i = 0; i < count; ++i) {
        auto* button = new TdxBarButton(owner);
        button->SetCaption(Caption(i));
        links->AddItem(button);
    }
    links->EndUpdate();
    return menu;
}

// Each part runs on a form of its own with its own manager.
template <class Part>
void OnFreshForm(Part part) {
    // The parts leave their items behind on purpose: deleting the form frees the manager and what
    // else it owns, so one part's links cannot slow down the next.
    auto* form = new platform::TForm(nullptr);
    auto* manager = new TdxBarManager(form);
    manager->SetStyle(bmsXP);
    part(manager, form);
    delete form;
}

double VisibilityChange(platform::TComponent* owner, int count) {
    TdxBarItemLinks* links = Menu(owner, count)->ItemLinks();
    // The link sits in the middle of the list, for example at index 500 of 1,000, so neither end
    // gives a shortcut.
    TdxBarItemLink* link = links->LinkAt(count / 2);
    int shown = 0;
    const double ms = bench::BestMilliseconds(5, [&] {
        for (int i = 0; i < 100; ++i) {
            link->SetVisible(false);
            // The shown links are counted after each change, so that work put off until the list
            // is read falls inside the timed part.
            shown += links->ShownCount();
            link->SetVisible(true);
            shown += links->ShownCount();
        }
    });
    // Using the sum keeps the compiler from dropping the counting as dead code.
    if (shown == 0) std::puts("");
    // A run makes 100 hides and 100 shows, so dividing by 200 gives the time of one change.
    return ms / 200;
}

double FilteredCopy(platform::TComponent* owner, int count) {
    TdxBarItemLinks* links = Menu(owner, count)->ItemLinks();
    std::vector<TdxBarItemLink*> all;
    for (int i = 0; i < count; ++i) all.push_back(links->LinkAt(i));
    std::vector<TdxBarItemLink*> copy;
    std::size_t kept = 0;
    const double ms = bench::BestMilliseconds(5, [&] {
        for (int i = 0; i < 200; ++i) {
            // Clearing keeps the vector's capacity, so after the first round the copy allocates
            // nothing and the reference is the bare filtering.
            copy.clear();
            std::copy_if(all.begin(), all.end(), std::back_inserter(copy),
                         [](const TdxBarItemLink* l) { return l->Visible(); });
            kept += copy.size();
        }
    });
    if (kept == 0) std::puts("");
    return ms / 200;
}

void Visibility(platform::TComponent* owner) {
    const double ours = VisibilityChange(owner, 1000);
    const double ref = FilteredCopy(owner, 1000);
    bench::ReportRatio("visibility change, 1 000 links", ours, "one filtered copy of the pointers", ref, 5);
    double large = 0;
    // The large list gets a form of its own, apart from the two lists of 1,000 already on this
    // one. Ten times the links may cost at most 12 times as much, so the growth has to stay about
    // linear.
    OnFreshForm([&](TdxBarManager*, platform::TComponent* form) { large = VisibilityChange(form, 10000); });
    bench::ReportRatio("visibility change, 10 000 links", large, "the same with 1 000 links", ours, 12);
}

void RebuildCount(platform::TComponent* owner) {
    auto* menu = new TdxBarSubItem(owner);
    std::vector<TdxBarButton*> buttons;
    // The buttons are made before the counter is read, so only the adding is counted.
    for (int i = 0; i < 1000; ++i) buttons.push_back(new TdxBarButton(owner));
    TdxBarItemLinks* links = menu->ItemLinks();
    const int before = links->RebuildCount();
    links->BeginUpdate();
    for (TdxBarButton* button : buttons) links->AddItem(button);
    links->EndUpdate();
    // The list is read once before the counter is read again; a rebuild that waits for the first
    // reading would otherwise be missed.
    links->ShownCount();
    std::printf("%-48s %d rebuild(s) (at most 1)\n", "1 000 items added in one update", links->RebuildCount() - before);
}

void Merging(TdxBarManager* manager, platform::TComponent* owner) {
    TdxBar* frame = manager->Bars()->Add();
    TdxBar* child = manager->Bars()->Add();
    for (TdxBar* bar : {frame, child}) {
        TdxBarItemLinks* links = bar->ItemLinks();
        links->BeginUpdate();
        for (int i = 0; i < 60; ++i) {
            auto* button = new TdxBarButton(owner);
            button->SetCaption(Caption(i));
            // Both bars use the orders 0 to 59, so each order occurs once in either list and
            // merging has to place 60 links among 60 others.
            button->SetMergeOrder(i);
            links->AddItem(button);
        }
        links->EndUpdate();
    }
    const double ours = bench::BestMilliseconds(5, [&] {
        for (int i = 0; i < 20; ++i) {
            // The merged menu is shown, then the unmerged one.
            frame->ItemLinks()->MergeWith(child->ItemLinks());
            // Both states are read, the merged and the unmerged, so each round pays for two usable
            // lists. Unmerging also restores the state the next round starts from.
            frame->ItemLinks()->ShownCount();
            frame->ItemLinks()->UnmergeFrom(child);
            frame->ItemLinks()->ShownCount();
        }
    }) / 20;
    const double ref = bench::BestMilliseconds(5, [&] {
        for (int i = 0; i < 20; ++i) {
            for (TdxBarItemLinks* links : {frame->ItemLinks(), child->ItemLinks()}) {
                // The rebuild is asked for outright, since nothing in these lists has changed that
                // would cause one. One round rebuilds each list once, and the division by 20 gives
                // the time of one round.
                links->RebuildLists();
                links->ShownCount();
            }
        }
    }) / 20;
    bench::ReportRatio("merge and unmerge two menus of 60 links", ours, "rebuilding both lists once", ref, 3);
}

void WindowList(TdxBarManager* manager, platform::TComponent* owner) {
    // The first four links stand for the menu's fixed commands; the window entries start at index
    // 4.
    TdxBarSubItem* window = Menu(owner, 4);
    TdxBarItemLinks* links = window->ItemLinks();
    std::vector<std::string> children;
    // The captions are composed outside the timing and shared by both sides, so only the making of
    // the items is compared.
    for (int i = 0; i < 20; ++i) children.push_back(std::to_string(i + 1) + " " + Caption(i));
    const double ours = bench::BestMilliseconds(5, [&] {
        // Each round deletes the items from index 4 on until four links are left. The loop ends
        // only because a deleted item takes its link along. The very first round finds nothing to
        // delete, the later ones 20 entries.
        for (int round = 0; round < 20; ++round) {
            while (links->Count() > 4) delete links->LinkAt(4)->Item();
            for (std::size_t i = 0; i < children.size(); ++i) {
                auto* entry = new TdxBarButton(manager);
                entry->SetCaption(children[i]);
                entry->OnClick = [](platform::TObject*) {};
                TdxBarItemLink* link = links->AddLink();
                link->SetItem(entry);
                // The first window begins a group, which sets the list apart from the four
                // commands above it.
                if (i == 0) link->SetBeginGroup(true);
            }
            // The menu is shown after the rebuild.
            links->ShownCount();
        }
    }) / 20;
    auto* menu = new platform::TMenuItem(owner);
    const double ref = bench::BestMilliseconds(5, [&] {
        for (int round = 0; round < 20; ++round) {
            // Clear frees the items of the round before, which have no owner; without it the menu
            // would grow by 20 items a round.
            menu->Clear();
            for (const std::string& child : children) {
                auto* item = new platform::TMenuItem(nullptr);
                item->SetCaption(child);
                item->OnClick = [](platform::TObject*) {};
                menu->Add(item);
            }
        }
    }) / 20;
    bench::ReportRatio("\"Окно\" rebuilt for 20 windows", ours, "20 platform menu items", ref, 3);
}

}  // namespace

int main() {
    bench::EditorsScreen screen(1024, 768, &AddBarsUnits);
    OnFreshForm([](TdxBarManager*, platform::TComponent* form) { Visibility(form); });
    OnFreshForm([](TdxBarManager*, platform::TComponent* form) { RebuildCount(form); });
    OnFreshForm(&Merging);
    OnFreshForm(&WindowList);
    return 0;
}
