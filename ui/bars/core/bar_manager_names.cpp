// The bar manager's unique names and captions, visible categories, the order
// of its items (moves, the sort by category, the form's child order), new
// bars and the usage reset asked first.
#include <algorithm>
#include <vector>

#include "platform/forms/application.h"
#include "platform/rtl/textcase.h"
#include "platform/user/message_box.h"
#include "ui/bars/core/bar.h"
#include "ui/bars/core/bar_component.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/core/bar_seams.h"
#include "ui/bars/core/bar_texts.h"
#include "ui/foundation/core/resource_strings.h"

namespace bars {

namespace {

// `base` + N for the smallest N from 1 that `taken` refuses.
template <typename Taken>
std::string FirstFree(const std::string& base, Taken taken) {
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
    return FirstFree(base, [this](const std::string& name) { return BarByName(name) != nullptr; });
}

std::string TdxBarManager::UniqueItemName(const platform::TComponent* item) const {
    const std::string& className = item ? item->ClassName() : std::string();
    const std::string base = className.size() > 1 ? className.substr(1) : className;
    return FirstFree(base, [this](const std::string& name) {
        for (int i = 0; itemList_ && i < itemList_->Count(); ++i)
            if (platform::SameText(itemList_->Items(i)->Name(), name)) return true;
        return false;
    });
}

int TdxBarManager::VisibleCategoryIndex(int n) const {
    if (IsDesigning()) return n;
    for (int i = 0, visible = 0; i < CategoryCount(); ++i)
        if (CategoryVisible(i) && visible++ == n) return i;
    return -1;
}

void TdxBarManager::MoveItem(int from, int to) {
    if (!itemList_ || from < 0 || to < 0 || from >= itemList_->Count() || to >= itemList_->Count()) return;
    itemList_->Move(from, to);
    DesignerModified();
}

// A stable sort in one pass rather than repeated exchanges of neighbours:
// the same order, in n log n.
void TdxBarManager::SortItemsByCategory() {
    if (!itemList_ || itemList_->Count() < 2) return;
    struct Entry {
        int category;
        platform::TComponent* item;
    };
    std::vector<Entry> entries;
    entries.reserve(static_cast<std::size_t>(itemList_->Count()));
    for (int i = 0; i < itemList_->Count(); ++i)
        entries.push_back({BarSeams().ItemCategory(itemList_->Component(i)), itemList_->Items(i)});
    if (std::is_sorted(entries.begin(), entries.end(),
                       [](const Entry& a, const Entry& b) { return a.category < b.category; }))
        return;
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.category < b.category; });
    for (int i = 0; i < static_cast<int>(entries.size()); ++i) {
        const int at = itemList_->IndexOf(entries[static_cast<std::size_t>(i)].item);
        if (at != i) itemList_->Move(at, i);
    }
    DesignerModified();
}

TdxBar* TdxBarManager::AddNewBar(bool asMainMenu) {
    const std::string caption = UniqueBarCaption(foundation::ResolveResString(dxSBAR_TOOLBARNEWNAME));
    TdxBar* bar = nullptr;
    BeginUpdate();
    bars_->BeginUpdate();
    try {
        bar = bars_->Add();
        bar->SetCaption(caption);
        bar->SetDockingStyle(dsTop);
        if (asMainMenu) {
            bar->SetRow(0);
            bar->SetIsMainMenu(true);
            bar->SetVisible(true);
        } else {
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

void TdxBarManager::ResetUsageDataWithConfirmation() {
    if (!platform::Application) return;
    const int answer = platform::Application->MessageBox(
        foundation::ResolveResString(dxSBAR_WANTTORESETUSAGEDATA), platform::Application->Title(),
        platform::MB_YESNO | platform::MB_DEFBUTTON2 | platform::MB_ICONEXCLAMATION);
    if (answer == platform::IDYES) ResetUsageData();
}

void TdxBarManager::GetChildren(const std::function<void(platform::TComponent*)>& proc, platform::TComponent* root) {
    for (int i = 0; i < BarCount(); ++i)
        if (BarAt(i)->Owner() == root) proc(BarAt(i));
    for (int i = 0; itemList_ && i < itemList_->Count(); ++i)
        if (TdxBarComponent* item = itemList_->Component(i); item->Owner() == root && BarSeams().ItemCategory(item) >= 0)
            proc(item);
    for (int i = 0; i < GroupCount(); ++i)
        if (groupList_->Items(i)->Owner() == root) proc(groupList_->Items(i));
}

void TdxBarManager::SetChildOrder(platform::TComponent* child, int order) {
    const auto place = [order](platform::TComponentList* list, platform::TComponent* component, int before) {
        const int at = list ? list->IndexOf(component) : -1;
        const int to = std::clamp(order - before, 0, list ? list->Count() - 1 : 0);
        if (at >= 0 && at != to) list->Move(at, to);
    };
    if (itemList_ && itemList_->IndexOf(child) >= 0) place(itemList_, child, BarCount());
    else if (groupList_ && groupList_->IndexOf(child) >= 0) place(groupList_, child, BarCount() + ItemCount());
}

}  // namespace bars
