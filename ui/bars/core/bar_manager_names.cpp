// The bar manager's unique names and captions, its own rename, visible
// categories, the order of its items (moves, the sort by category, the
// form's child order), new and renamed bars and the usage reset asked first.
#include <algorithm>
#include <vector>

#include "platform/forms/application.h"
#include "platform/forms/control.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/textcase.h"
#include "platform/user/message_box.h"
#include "ui/bars/core/bar.h"
#include "ui/bars/core/bar_component.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/core/bar_name_dialog.h"
#include "ui/bars/core/bar_seams.h"
#include "ui/bars/core/bar_texts.h"
#include "ui/foundation/controls/control_utils.h"
#include "ui/foundation/core/resource_strings.h"

namespace bars {

namespace {

// `base` + N for the smallest N from 1 that `taken` refuses.
template <typename Taken>
std::string FirstFree(const std::string& base, Taken taken) {
    // Gaps are filled: with "Bar1" and "Bar3" taken, the base "Bar" gives "Bar2".
    for (int n = 1;; ++n) {
        std::string name = base + std::to_string(n);
        if (!taken(name)) return name;
    }
}

}  // namespace

std::string TdxBarManager::UniqueBarCaption(const std::string& base) const {
    return FirstFree(base, [this](const std::string& caption) { return BarByCaption(caption) != nullptr; });
}

std::string TdxBarManager::UniqueBarName(const std::string& base) const {
    // While designing, the designer is asked first, and its empty answer leads to the numbered
    // search below. The seam takes a manager that is not const, hence the cast.
    if (IsDesigning() && !IsLoading())
        if (std::string chosen = BarSeams().DesignerUniqueName(const_cast<TdxBarManager*>(this), base); !chosen.empty())
            return chosen;
    return FirstFree(base, [this](const std::string& name) { return BarByName(name) != nullptr; });
}

std::string TdxBarManager::UniqueItemName(const platform::TComponent* item) const {
    const std::string& className = item ? item->ClassName() : std::string();
    // Drops the first letter of the class name, so "TdxBarButton" gives "dxBarButton" and then
    // "dxBarButton1". A name of one letter is kept whole. Without an item the base is empty and
    // the names are bare numbers.
    const std::string base = className.size() > 1 ? className.substr(1) : className;
    if (IsDesigning())
        if (std::string chosen = BarSeams().DesignerUniqueName(const_cast<TdxBarManager*>(this), base); !chosen.empty())
            return chosen;
    return FirstFree(base, [this](const std::string& name) {
        // Letter case does not tell two names apart, and without an item list the first number is
        // free.
        for (int i = 0; itemList_ && i < itemList_->Count(); ++i)
            if (platform::SameText(itemList_->Items(i)->Name(), name)) return true;
        return false;
    });
}

// Items named after the manager ("BarManager1Button1") keep that beginning
// through its rename; a name the owner refuses stays as it was.
void TdxBarManager::SetName(const std::string& name) {
    // Copied before the base call replaces it, because the items are recognised by the old name.
    const std::string old = Name();
    Derive::SetName(name);
    if (!IsDesigning() || old.empty() || old == name || !itemList_) return;
    // Gathered before the first rename, so the renaming loop does not depend on the item list
    // staying as it is. Items of another owner are left out.
    std::vector<platform::TComponent*> items;
    for (int i = 0; i < itemList_->Count(); ++i)
        if (platform::TComponent* item = itemList_->Items(i); item->Owner() == Owner()) items.push_back(item);
    for (platform::TComponent* item : items) {
        const std::string& current = item->Name();
        // The name must be longer than the old beginning, so something is left to keep. With
        // "BarManager1" renamed to "Main", "BarManager1Button1" becomes "MainButton1".
        if (current.size() <= old.size() || !platform::SameText(current.substr(0, old.size()), old)) continue;
        try {
            item->SetName(name + current.substr(old.size()));
        } catch (const platform::EComponentError&) {
        }
    }
}

// Turns the position among the visible categories into an index among all of them. With the middle
// one of three hidden, n = 1 gives 2, since the counter moves on for visible categories alone.
// While designing, n is returned as it is. The result is -1 when fewer than n + 1 are visible.
int TdxBarManager::VisibleCategoryIndex(int n) const {
    if (IsDesigning()) return n;
    for (int i = 0, visible = 0; i < CategoryCount(); ++i)
        if (CategoryVisible(i) && visible++ == n) return i;
    return -1;
}

void TdxBarManager::MoveItem(int from, int to) {
    // Both places must exist already: a move to Count() is refused, not taken as an append.
    if (!itemList_ || from < 0 || to < 0 || from >= itemList_->Count() || to >= itemList_->Count()) return;
    itemList_->Move(from, to);
    DesignerModified();
}

// A stable sort of the categories, each read once, rather than repeated
// exchanges of neighbours: the same order, in n log n. The items are then
// exchanged into place along the cycles of that order, so none leaves or
// joins the list meanwhile.
void TdxBarManager::SortItemsByCategory() {
    if (!itemList_ || itemList_->Count() < 2) return;
    struct Entry {
        int category;
        int position;
    };
    const int count = itemList_->Count();
    std::vector<Entry> order;
    order.reserve(static_cast<std::size_t>(count));
    for (void* entry : itemList_->platform::TList::Items())
        order.push_back({static_cast<TdxBarComponent*>(static_cast<platform::TObject*>(entry))->Category(),
                         static_cast<int>(order.size())});
    const auto byCategory = [](const Entry& a, const Entry& b) { return a.category < b.category; };
    // Returns before DesignerModified, so sorting a list already in order does not mark the form
    // as changed.
    if (std::is_sorted(order.begin(), order.end(), byCategory)) return;
    std::stable_sort(order.begin(), order.end(), byCategory);
    // Place i takes the item from order[i].position.
    std::vector<bool> placed(static_cast<std::size_t>(count));
    // Each round follows one cycle, and places filled by an earlier cycle are skipped. Items A, B,
    // C with categories 2, 0, 1 give the positions 1, 2, 0: exchanging places 0 and 1 makes B, A,
    // C, exchanging 1 and 2 makes B, C, A, and the cycle is back at its start.
    for (int start = 0; start < count; ++start) {
        int at = start;
        while (!placed[static_cast<std::size_t>(at)]) {
            placed[static_cast<std::size_t>(at)] = true;
            const int from = order[static_cast<std::size_t>(at)].position;
            // The last place of a cycle already holds the item it needs, pushed there by the
            // exchanges before, so one more would undo the work.
            if (from == start) break;
            itemList_->Exchange(at, from);
            at = from;
        }
    }
    DesignerModified();
}

namespace {

// Left of the owner, or right of it where that leaves its monitor's work
// area; level with its top, or just inside the work area.
platform::TPoint NewBarFloatPosition(platform::TComponent* owner) {
    auto* control = dynamic_cast<platform::TControl*>(owner);
    if (!control) return {0, 0};
    const platform::TRect bounds = control->BoundsRect();
    // The monitor is the one under the middle of the owner, which decides for an owner that spans
    // two.
    const platform::TRect work = foundation::MonitorAreaAtPoint(
        {bounds.Left + bounds.Width() / 2, bounds.Top + bounds.Height() / 2});
    // An owner at 30 with a width of 800 on a work area starting at 0 gives -20, which is outside,
    // so the bar goes to 30 + 800 + 10 = 840.
    platform::TPoint at{bounds.Left - 50, bounds.Top};
    if (at.X < work.Left) at.X = bounds.Left + bounds.Width() + 10;
    if (at.Y < work.Top) at.Y = work.Top + 10;
    return at;
}

}  // namespace

TdxBar* TdxBarManager::AddNewBar(bool asMainMenu, bool askName) {
    std::string caption = UniqueBarCaption(foundation::ResolveResString(dxSBAR_TOOLBARNEWNAME));
    // Asked before any lock is taken or bar made, so a cancelled dialog leaves nothing to undo.
    if (askName && !AskBarName(this, nullptr, caption)) return nullptr;
    TdxBar* bar = nullptr;
    // The manager's lock encloses that of the bars. Both are released in the reverse order, on the
    // normal way out and in the handler alike, or the updates would stay held back.
    BeginUpdate();
    bars_->BeginUpdate();
    try {
        bar = bars_->Add();
        bar->SetCaption(caption);
        const platform::TPoint floatAt = NewBarFloatPosition(Owner());
        bar->SetFloatLeft(floatAt.X);
        bar->SetFloatTop(floatAt.Y);
        bar->SetDockingStyle(dsTop);
        if (asMainMenu) {
            bar->SetRow(0);
            bar->SetIsMainMenu(true);
            bar->SetVisible(true);
        } else {
            // Rows count from 0, so the row count is the number of the next free row. OneOnRow is
            // set just while the bar becomes visible and is cleared afterwards, so the bar does
            // not keep the row to itself.
            TdxDockControl* site = bars_->AutomaticDockSite(dsTop);
            bar->SetRow(site ? BarSeams().RowCount(site) : 0);
            bar->SetOneOnRow(true);
            bar->SetVisible(true);
            bar->SetOneOnRow(false);
        }
        DesignerSelect(bar, 0);
    } catch (...) {
        bars_->EndUpdate();
        EndUpdate();
        throw;
    }
    bars_->EndUpdate();
    EndUpdate();
    return bar;
}

void TdxBarManager::RenameBar(TdxBar* bar) {
    if (!bar) return;
    // The dialog edits a copy, so the bar keeps its caption unless the user confirms.
    std::string caption = bar->Caption();
    if (AskBarName(this, bar, caption)) bar->SetCaption(caption);
}

void TdxBarManager::ResetUsageDataWithConfirmation() {
    if (!platform::Application) return;
    // No is the default button, so a hasty Enter keeps the data.
    const int answer = platform::Application->MessageBox(
        foundation::ResolveResString(dxSBAR_WANTTORESETUSAGEDATA), platform::Application->Title(),
        platform::MB_YESNO | platform::MB_DEFBUTTON2 | platform::MB_ICONEXCLAMATION);
    if (answer == platform::IDYES) ResetUsageData();
}

// Reports bars, then items, then groups, each only when `root` owns it. SetChildOrder counts on
// this sequence. Items with a negative category are not reported.
void TdxBarManager::GetChildren(const std::function<void(platform::TComponent*)>& proc, platform::TComponent* root) {
    for (int i = 0; i < BarCount(); ++i)
        if (BarAt(i)->Owner() == root) proc(BarAt(i));
    for (int i = 0; itemList_ && i < itemList_->Count(); ++i)
        if (TdxBarComponent* item = itemList_->Component(i); item->Owner() == root && item->Category() >= 0)
            proc(item);
    for (int i = 0; i < GroupCount(); ++i)
        if (groupList_->Items(i)->Owner() == root) proc(groupList_->Items(i));
}

void TdxBarManager::SetChildOrder(platform::TComponent* child, int order) {
    // `order` counts through all children, so the number of those in front is taken off first.
    // With 3 bars and 5 items, order 4 puts an item at 1, and order 9 gives 6, held to the last
    // place, 4. Both calls below come after the child was found in its list, so the list is not
    // empty and the upper bound is at least 0.
    const auto place = [order](platform::TComponentList* list, platform::TComponent* component, int before) {
        const int at = list ? list->IndexOf(component) : -1;
        const int to = std::clamp(order - before, 0, list ? list->Count() - 1 : 0);
        if (at >= 0 && at != to) list->Move(at, to);
    };
    if (itemList_ && itemList_->IndexOf(child) >= 0) place(itemList_, child, BarCount());
    else if (groupList_ && groupList_->IndexOf(child) >= 0) place(groupList_, child, BarCount() + ItemCount());
}

}  // namespace bars
