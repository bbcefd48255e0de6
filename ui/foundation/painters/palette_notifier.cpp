// The system-colour listener and its notifiers.
#include "ui/foundation/painters/palette_notifier.h"

#include <algorithm>
#include <vector>

#include "platform/forms/utility_window.h"
#include "platform/user/messages.h"
#include "platform/user/window.h"
#include "ui/foundation/theme/office11_colors.h"

namespace foundation {

namespace {

using Notifiers = std::vector<TcxSystemPaletteChangedNotifier*>;

// Owns the window that hears colour changes and the two lists of registered notifiers, which it
// does not own. Notifier constructors and destructors add and remove their entries, while the
// acquire count decides when the object is made and deleted.
class PaletteListener {
public:
    PaletteListener() {
        AddOffice11ColorsUser();
        window_ = platform::AllocateHWnd(platform::TWndMethod(this, &PaletteListener::WndProc));
    }
    ~PaletteListener() {
        platform::DeallocateHWnd(window_);
        RemoveOffice11ColorsUser();
    }

    Notifiers primary;
    Notifiers ordinary;

private:
    void WndProc(platform::TMessage& message) {
        // The result is stored before the broadcast because a notifier may release the last use
        // and delete this object; nothing after the broadcast may touch a member.
        message.Result = platform::DefWindowProc(window_, message.Msg, message.WParam, message.LParam);
        if (message.Msg == platform::WM_SYSCOLORCHANGE) BroadcastPaletteChange();
    }

    platform::HWND window_ = nullptr;
};

PaletteListener* listener = nullptr;
int userCount = 0;

// A notifier may free others, or the last one the listener itself.
void NotifyLastToFirst(const Notifiers& snapshot, Notifiers PaletteListener::*list) {
    for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it) {
        if (!listener) return;
        // The live list is fetched again each time and searched by address alone, so a notifier
        // freed by an earlier one is skipped without being dereferenced.
        const Notifiers& current = listener->*list;
        if (std::find(current.begin(), current.end(), *it) != current.end()) (*it)->Notify();
    }
}

}  // namespace

void AcquirePaletteListener() {
    if (userCount == 0) listener = new PaletteListener;
    ++userCount;
}

void ReleasePaletteListener() {
    if (userCount == 0) return;
    if (--userCount == 0) {
        delete listener;
        listener = nullptr;
    }
}

bool PaletteListenerExists() { return listener != nullptr; }

void BroadcastPaletteChange() {
    // Recomputed first, so notifiers that read the Office 11 colours get the new ones; this
    // happens even without a listener.
    RecalcOffice11Colors();
    if (!listener) return;
    const Notifiers primary = listener->primary;
    // Both lists are copied before anyone is told, so an ordinary notifier registered by a primary
    // one waits for the next change.
    const Notifiers ordinary = listener->ordinary;
    NotifyLastToFirst(primary, &PaletteListener::primary);
    NotifyLastToFirst(ordinary, &PaletteListener::ordinary);
}

TcxSystemPaletteChangedNotifier::TcxSystemPaletteChangedNotifier(bool primary) : primary_(primary) {
    AcquirePaletteListener();
    (primary ? listener->primary : listener->ordinary).push_back(this);
}

TcxSystemPaletteChangedNotifier::~TcxSystemPaletteChangedNotifier() {
    // Must come before the release, which may delete the listener and its lists.
    if (listener) std::erase(primary_ ? listener->primary : listener->ordinary, this);
    ReleasePaletteListener();
}

void TcxSystemPaletteChangedNotifier::Notify() {
    if (OnSystemColorsChanged) OnSystemColorsChanged();
}

}  // namespace foundation
