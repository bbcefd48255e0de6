// The ordered registry of unit start-up and shut-down.
#include "platform/rtl/units.h"

#include <exception>

namespace platform {

namespace {

// Keeps named pairs of start and stop callables in the order they are added, and runs them. Start
// appends a unit's index to a start list once its initializer has returned, and StopDownTo unwinds
// that list from the end, both for rollback and for the final shut-down. All calls share one
// registry without a lock, so they must not overlap across threads.
struct Unit {
    std::string name;
    std::function<void()> initialize, finalize;
    bool started = false;
};

struct Registry {
    std::vector<Unit> units;
    // Indices, since growing `units` moves its elements. The order may differ from `units`: a late
    // unit whose initializer adds another finishes after it.
    std::vector<std::size_t> startOrder;
    bool initialized = false;
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

void Start(Registry& r, std::size_t index) {
    // A copy: initialisation may add units and move the list.
    const std::function<void()> initialize = r.units[index].initialize;
    if (initialize) initialize();
    r.units[index].started = true;
    r.startOrder.push_back(index);
}

// Stops started units, last first, until `keep` remain; every one is
// stopped even when one fails; the first failure is returned.
std::exception_ptr StopDownTo(Registry& r, std::size_t keep) {
    std::exception_ptr failure;
    while (r.startOrder.size() > keep) {
        Unit& unit = r.units[r.startOrder.back()];
        // Removed before its finalizer runs, so a failing unit is not stopped twice.
        r.startOrder.pop_back();
        unit.started = false;
        const std::function<void()> finalize = unit.finalize;
        try {
            if (finalize) finalize();
        } catch (...) {
            if (!failure) failure = std::current_exception();
        }
    }
    return failure;
}

}  // namespace

void AddUnit(const std::string& name, std::function<void()> initialize, std::function<void()> finalize) {
    Registry& r = TheRegistry();
    for (const Unit& u : r.units)
        if (u.name == name) return;
    r.units.push_back(Unit{name, std::move(initialize), std::move(finalize), false});
    if (r.initialized) Start(r, r.units.size() - 1);
}

void InitializeUnits() {
    Registry& r = TheRegistry();
    // A rollback goes back only to here; units started by earlier calls keep running.
    const std::size_t firstNew = r.startOrder.size();
    try {
        // The size is read again on each pass, so units added by an initializer are started too.
        for (std::size_t i = 0; i < r.units.size(); ++i)
            if (!r.units[i].started) Start(r, i);
    } catch (...) {
        StopDownTo(r, firstNew);
        throw;
    }
    r.initialized = true;
}

void FinalizeUnits() {
    Registry& r = TheRegistry();
    const std::exception_ptr failure = StopDownTo(r, 0);
    // Emptied before the failure is raised, so the same names can be added again.
    r = Registry{};
    if (failure) std::rethrow_exception(failure);
}

bool UnitsInitialized() { return TheRegistry().initialized; }

std::vector<std::string> StartedUnits() {
    const Registry& r = TheRegistry();
    std::vector<std::string> names;
    for (std::size_t i : r.startOrder) names.push_back(r.units[i].name);
    return names;
}

}  // namespace platform
