// The units loader.
#include "ui/foundation/graphics/units_loader.h"

#include <algorithm>
#include <memory>

namespace foundation {

namespace {

// Keeps a stack of shut-down steps in one loader made on first use: adding a unit runs its
// start-up step at once, and freeing the loader runs the queued steps from last to first.
std::unique_ptr<TdxUnitsLoader>& Loader() {
    static std::unique_ptr<TdxUnitsLoader> loader;
    return loader;
}

}  // namespace

TdxUnitsLoader::~TdxUnitsLoader() { Finalize(); }

void TdxUnitsLoader::AddUnit(TdxUnitProc initialize, TdxUnitProc finalize) {
    // Queued before the start-up step runs, so units added by that step itself are shut down
    // earlier than this one.
    if (finalize) finalizers_.push_back(finalize);
    if (initialize) initialize();
    initialized_ = true;
}

void TdxUnitsLoader::RemoveUnit(TdxUnitProc finalize) {
    auto it = std::find(finalizers_.begin(), finalizers_.end(), finalize);
    if (it == finalizers_.end()) return;
    finalizers_.erase(it);
    finalize();
}

void TdxUnitsLoader::Finalize() {
    if (initialized_) {
        // A step may remove others while it runs, so take them one at a time.
        while (!finalizers_.empty()) {
            TdxUnitProc last = finalizers_.back();
            // Taken off before it runs, so a RemoveUnit from inside the step does not find this
            // entry again.
            finalizers_.pop_back();
            last();
        }
    }
    initialized_ = false;
    finalizers_.clear();
}

TdxUnitsLoader& dxUnitsLoader() {
    if (!Loader()) Loader() = std::make_unique<TdxUnitsLoader>();
    return *Loader();
}

void FreeUnitsLoader() { Loader().reset(); }

}  // namespace foundation
