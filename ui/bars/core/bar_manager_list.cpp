// The live bar managers.
#include "ui/bars/core/bar_manager_list.h"

#include <algorithm>
#include <vector>

#include "ui/bars/core/bar_manager.h"
#include "ui/bars/core/bar_services.h"

namespace bars {

namespace {

std::vector<TdxBarManager*>& Managers() {
    static std::vector<TdxBarManager*> managers;
    return managers;
}

}  // namespace

int TdxBarManagerList::Count() { return static_cast<int>(Managers().size()); }

TdxBarManager* TdxBarManagerList::Items(int index) {
    if (index < 0 || index >= Count()) return nullptr;
    return Managers()[static_cast<std::size_t>(index)];
}

int TdxBarManagerList::IndexOf(const TdxBarManager* manager) {
    const auto& list = Managers();
    const auto it = std::find(list.begin(), list.end(), manager);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void TdxBarManagerList::Add(TdxBarManager* manager) {
    if (IndexOf(manager) >= 0) return;
    Managers().push_back(manager);
    if (Count() == 1) {
        BarServices()->InstallHooks();
        if (!manager->IsDesigning()) BarServices()->CreateHintWindow();
    }
}

void TdxBarManagerList::Remove(TdxBarManager* manager) {
    const int index = IndexOf(manager);
    if (index < 0) return;
    Managers().erase(Managers().begin() + index);
    if (Count() == 0) {
        BarServices()->FreeHintWindow();
        BarServices()->RemoveHooks();
    }
}

TdxBarManager* TdxBarManagerList::FirstCustomizingManager() {
    for (TdxBarManager* manager : Managers())
        if (manager->IsCustomizing()) return manager;
    return nullptr;
}

TdxBarManager* TdxBarManagerList::ManagerOfOwner(const platform::TComponent* owner) {
    if (!owner) return nullptr;
    for (TdxBarManager* manager : Managers())
        if (manager->Owner() == owner) return manager;
    return nullptr;
}

}  // namespace bars
