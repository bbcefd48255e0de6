// The live bar managers.
#include "ui/bars/core/bar_manager_list.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "ui/bars/core/bar_manager.h"
#include "ui/bars/core/bar_seams.h"

namespace bars {

namespace {

// Three function-local statics hold the state here: the managers in joining order, their
// registration numbers in a second vector at the same index, and a map from each owner to one of
// its managers. Add and Remove are the two that change them and keep them in step, while the other
// methods look things up. The list's going from empty to one entry installs the hooks, and its
// going back to empty removes them. Being local, the statics are built at first use, whatever the
// order of static initialization.
std::vector<TdxBarManager*>& Managers() {
    static std::vector<TdxBarManager*> managers;
    return managers;
}

// Beside each manager of the list, at the same place: its registration.
std::vector<std::uint64_t>& Registrations() {
    static std::vector<std::uint64_t> registrations;
    return registrations;
}

std::uint64_t& LastRegistration() {
    static std::uint64_t last = 0;
    return last;
}

// The manager of each owner, so that the hooks find the manager of a window
// without walking the list for every message.
std::unordered_map<const platform::TComponent*, TdxBarManager*>& ManagersByOwner() {
    static std::unordered_map<const platform::TComponent*, TdxBarManager*> owners;
    return owners;
}

}  // namespace

int TdxBarManagerList::Count() { return static_cast<int>(Managers().size()); }

TdxBarManager* TdxBarManagerList::Items(int index) {
    if (index < 0 || index >= Count()) return nullptr;
    return Managers()[static_cast<std::size_t>(index)];
}

// The span points into the vector's storage, so it ends with the next Add or Remove.
std::span<TdxBarManager* const> TdxBarManagerList::All() { return Managers(); }

int TdxBarManagerList::IndexOf(const TdxBarManager* manager) {
    const auto& list = Managers();
    const auto it = std::find(list.begin(), list.end(), manager);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

std::uint64_t TdxBarManagerList::RegistrationOf(const TdxBarManager* manager) {
    const int index = IndexOf(manager);
    return index < 0 ? 0 : Registrations()[static_cast<std::size_t>(index)];
}

void TdxBarManagerList::Add(TdxBarManager* manager) {
    // A manager already in the list keeps its place and its number.
    if (IndexOf(manager) >= 0) return;
    Managers().push_back(manager);
    // Incremented before use, so the first number is 1 and 0 stays free to mean "not in the list".
    Registrations().push_back(++LastRegistration());
    // emplace leaves an existing entry alone: when two managers share an owner, the first to join
    // answers for it.
    if (manager->Owner()) ManagersByOwner().emplace(manager->Owner(), manager);
    if (Count() == 1) {
        BarSeams().InstallHooks();
        if (!manager->IsDesigning()) BarSeams().CreateHintWindow();
    }
}

void TdxBarManagerList::Remove(TdxBarManager* manager) {
    const int index = IndexOf(manager);
    if (index < 0) return;
    Managers().erase(Managers().begin() + index);
    Registrations().erase(Registrations().begin() + index);
    // By value: the owner may have let the manager go before it is freed.
    auto& owners = ManagersByOwner();
    const auto it = std::find_if(owners.begin(), owners.end(), [manager](const auto& entry) { return entry.second == manager; });
    if (it != owners.end()) {
        const platform::TComponent* owner = it->first;
        owners.erase(it);
        // The manager is already out of the list, so this finds the earliest of the others with
        // the same owner, which takes over the entry.
        for (TdxBarManager* other : Managers())
            if (other->Owner() == owner) {
                owners.emplace(owner, other);
                break;
            }
    }
    if (Count() == 0) {
        BarSeams().FreeHintWindow();
        BarSeams().RemoveHooks();
    }
}

TdxBarManager* TdxBarManagerList::FirstCustomizingManager() {
    for (TdxBarManager* manager : Managers())
        if (manager->IsCustomizing()) return manager;
    return nullptr;
}

TdxBarManager* TdxBarManagerList::ManagerOfOwner(const platform::TComponent* owner) {
    if (!owner) return nullptr;
    const auto& owners = ManagersByOwner();
    const auto it = owners.find(owner);
    return it == owners.end() ? nullptr : it->second;
}

}  // namespace bars
