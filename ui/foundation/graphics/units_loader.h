// The units loader: start-up and shut-down steps of the library's parts
// that bind system libraries (the image library binding and the PNG picture
// class), run in a known order; the shut-down steps run in reverse at the end.
#pragma once

#include <vector>

#include "platform/rtl/object.h"

namespace foundation {

using TdxUnitProc = void (*)();

class TdxUnitsLoader : public platform::Derive<TdxUnitsLoader, platform::TObject> {
public:
    ~TdxUnitsLoader() override;
    // Queues the shut-down step and runs the start-up step now (a program
    // is never a library, so nothing waits for a later start).
    void AddUnit(TdxUnitProc initialize, TdxUnitProc finalize);
    // Removes a queued shut-down step and runs it; nothing when it is not
    // queued.
    void RemoveUnit(TdxUnitProc finalize);
    // Runs the queued shut-down steps, the last queued first, once started;
    // then forgets them.
    void Finalize();
    bool Initialized() const { return initialized_; }

private:
    std::vector<TdxUnitProc> finalizers_;
    bool initialized_ = false;
};

// The one loader, made on first use.
TdxUnitsLoader& dxUnitsLoader();
// Frees the loader, which runs its shut-down steps.
void FreeUnitsLoader();

}  // namespace foundation
