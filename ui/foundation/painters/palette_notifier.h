// Telling painters, controls and look-and-feel objects that the system
// colours changed: notifiers register with one listener, which owns a hidden
// window that hears WM_SYSCOLORCHANGE. Primary notifiers are told before the
// ordinary ones; within each kind the last registered is told first.
#pragma once

#include "platform/rtl/event.h"
#include "platform/rtl/object.h"

namespace foundation {

class TcxSystemPaletteChangedNotifier : public platform::Derive<TcxSystemPaletteChangedNotifier, platform::TObject> {
public:
    // Acquires the listener and registers with it.
    explicit TcxSystemPaletteChangedNotifier(bool primary = false);
    ~TcxSystemPaletteChangedNotifier() override;

    bool Primary() const { return primary_; }
    // Calls OnSystemColorsChanged when assigned.
    virtual void Notify();

    platform::TEvent<void()> OnSystemColorsChanged;

private:
    bool primary_;
};

// The listener is made by the first acquire and freed by the last release;
// making it adds a user of the Office 11 colour set.
void AcquirePaletteListener();
void ReleasePaletteListener();
bool PaletteListenerExists();
// What the listener does on WM_SYSCOLORCHANGE: the Office 11 colours are
// recomputed, then the notifiers registered at the start are told; one that
// unregisters meanwhile is not.
void BroadcastPaletteChange();

}  // namespace foundation
