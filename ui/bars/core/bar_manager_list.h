// The live bar managers of the process: every manager from its registration
// in the constructor to its removal in the destructor. The first manager in
// installs the thread hooks and the shared hint window, the last one out
// removes them.
#pragma once

#include <cstdint>
#include <span>

#include "ui/bars/core/bar_types.h"

namespace bars {

class TdxBarManagerList {
public:
    static int Count();
    // None out of range.
    static TdxBarManager* Items(int index);
    static int IndexOf(const TdxBarManager* manager);
    // For walks that run no handler, which could add or remove a manager
    // under them: the hooks walk the list for every key.
    static std::span<TdxBarManager* const> All();
    // The number the manager was given when it joined the list, never given
    // again; 0 for a manager not in the list. A holder that keeps it tells
    // a manager freed meanwhile from a new one at the same address.
    static std::uint64_t RegistrationOf(const TdxBarManager* manager);
    static void Add(TdxBarManager* manager);
    static void Remove(TdxBarManager* manager);
    // The first manager whose customizing flag is set.
    static TdxBarManager* FirstCustomizingManager();
    // The live manager whose owner is `owner`, or none.
    static TdxBarManager* ManagerOfOwner(const platform::TComponent* owner);
    // The next manager (wrapping) whose owner lies inside the manager's
    // main form and is not an inactive MDI child's; the manager itself when
    // none is (ui/bars/manager/manager_walks.cpp).
    static TdxBarManager* NextManager(TdxBarManager* manager, bool forward);
};

}  // namespace bars
