// The bars' hint: one hint window for every manager, shown after the show
// delay, hidden after the display time, and shown at once while another
// hint is visible or one was hidden less than 400 ms ago.
#include <memory>
#include <string>

#include "platform/forms/application.h"
#include "platform/user/window.h"
#include "ui/bars/controls/bar_hint_owner.h"
#include "ui/bars/controls/item_control.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/core/bar_manager_list.h"
#include "ui/bars/core/bar_seams.h"
#include "ui/bars/hints/hint_window.h"
#include "ui/bars/hooks/bar_hooks.h"
#include "ui/bars/manager/manager_hints.h"
#include "ui/bars/windows/bar_control.h"
#include "ui/foundation/controls/timers.h"

namespace bars {

namespace {

// Runs one hint state for the process, driven by ShowHint and two timers. ShowHint stores the
// request and either shows the hint at once or starts the show delay, at whose end ShowTimerFired
// calls ShowRequestedHint. Once the hint is up, ShowText restarts the same timer for the display
// time, and the next firing hides the window. HideWindow clears the state and starts the
// recently-hidden pause if a hint was up. StopHintTimers has to run while the manager is still in
// the list.
constexpr unsigned RecentlyHiddenPause = 400;

// The hint state of the process. The managers are plain pointers: a manager
// stops its timers and leaves this state in its destructor.
struct HintState {
    // When not empty, it is shown in place of the hint object's text.
    std::string fixedText;
    // The manager whose show delay is running; null once the delay is over or dropped.
    TdxBarManager* pending = nullptr;
    TdxBarManager* shownFor = nullptr;
    // The last show flag passed to ShowHint. It lets a hide that follows no request return without
    // touching anything.
    bool requested = false;
    bool shown = false;
    bool recentlyHidden = false;
    // First the show delay, then the display time.
    std::unique_ptr<foundation::TcxTimer> showTimer;
    std::unique_ptr<foundation::TcxTimer> recentTimer;
    // Tells ShowTimerFired which phase ended: false for the show delay, true for the display time.
    bool displaying = false;
};

HintState& State() {
    static HintState state;
    return state;
}

bool IsLive(TdxBarManager* manager) {
    // The list is asked first, so a pointer no longer listed is not followed here.
    return manager && TdxBarManagerList::IndexOf(manager) >= 0 && !manager->IsDestroying();
}

bool WindowVisible() {
    TdxBarHintWindow* window = SharedHintWindow();
    return window && window->HandleAllocated() && platform::IsWindowVisible(window->WindowHandle());
}

void StopTimer(std::unique_ptr<foundation::TcxTimer>& timer) {
    if (timer) timer->SetEnabled(false);
}

void StartTimer(std::unique_ptr<foundation::TcxTimer>& timer, unsigned interval, void (*fired)()) {
    if (!timer) {
        timer = std::make_unique<foundation::TcxTimer>();
        timer->SetEnabled(false);
        // The callback is bound when the timer is created; later calls change just the interval.
        // This works because each timer is started with one and the same function.
        timer->SetOnTimer([fired](platform::TObject*) { fired(); });
    }
    timer->SetEnabled(false);
    timer->SetInterval(interval);
    timer->SetEnabled(true);
}

void RecentlyHiddenEnds() {
    // The timer is stopped by hand so that the pause ends once instead of firing again.
    StopTimer(State().recentTimer);
    State().recentlyHidden = false;
}

void StartRecentlyHidden() {
    State().recentlyHidden = true;
    StartTimer(State().recentTimer, RecentlyHiddenPause, &RecentlyHiddenEnds);
}

// Hides the window; a hint that was up starts the recently-hidden pause.
void HideWindow() {
    HintState& state = State();
    StopTimer(state.showTimer);
    state.displaying = false;
    state.pending = nullptr;
    // Taken before the flags are cleared. A hint dropped during its show delay was never up, so it
    // starts no pause.
    const bool wasShown = state.shown || WindowVisible();
    state.shown = false;
    state.shownFor = nullptr;
    if (TdxBarHintWindow* window = SharedHintWindow(); window && WindowVisible()) window->ReleaseHandle();
    if (wasShown) StartRecentlyHidden();
}

void ShowTimerFired();

bool ShowText(TdxBarManager* manager, const std::string& text, const std::string& shortCut) {
    TdxBarHintWindow* window = SharedHintWindow();
    // On failure the state is left alone; ShowRequestedHint then hides whatever is up.
    if (!window || !window->ActivateForItem(manager, text, shortCut)) return false;
    HintState& state = State();
    state.shown = true;
    state.shownFor = manager;
    state.pending = nullptr;
    state.displaying = true;
    StartTimer(state.showTimer, static_cast<unsigned>(window->HidePause()), &ShowTimerFired);
    return true;
}

void ShowTimerFired() {
    HintState& state = State();
    // Stopped before anything else, because ShowRequestedHint may start this timer again for the
    // display time.
    StopTimer(state.showTimer);
    if (state.displaying) {
        if (IsLive(state.shownFor)) HideWindow();
        return;
    }
    TdxBarManager* manager = state.pending;
    state.pending = nullptr;
    if (IsLive(manager)) ShowRequestedHint(manager);
}

bool HasInactiveSelection(TdxBarManager* manager) {
    TdxBarItemControl* selected = manager->SelectedItem();
    TCustomdxBarControl* window = selected ? selected->Parent() : nullptr;
    return window && !window->Active();
}

}  // namespace

void ShowRequestedHint(TdxBarManager* manager) {
    HintState& state = State();
    bool shown = false;
    if (!state.fixedText.empty()) {
        shown = ShowText(manager, state.fixedText, std::string());
    } else if (TdxBarHintWindow* window = SharedHintWindow()) {
        IdxBarHintOwner* owner = nullptr;
        window->GetHintOwner(manager, owner);
        bool refused = false;
        std::string text;
        std::string shortCut;
        if (owner && owner->GetHintText(refused, text, shortCut) &&
            (owner->GetEnabled() || manager->ShowHintForDisabledItems())) {
            const bool applicationWants = platform::Application && platform::Application->HintShortCuts();
            // The shortcut is dropped only if both the manager and the application decline it;
            // either one is enough to keep it.
            if (!manager->ShowShortCutInHint() && !applicationWants) shortCut.clear();
            shown = ShowText(manager, text, shortCut);
        }
    }
    if (!shown) HideWindow();
}

bool TdxBarSeams::IsHintWindowShowing() { return WindowVisible(); }

void TdxBarSeams::HideHintWindow() { HideWindow(); }

void TdxBarSeams::ShowHint(TdxBarManager* manager, bool show, const std::string& text, platform::TObject* object) {
    HintState& state = State();
    if (!show && !state.requested) return;
    state.requested = show;
    state.fixedText = text;
    // A new request ends the running phase: the next firing has to count as the end of a show
    // delay, even if the old hint was in its display time.
    state.displaying = false;
    StopTimer(state.showTimer);
    // A show request with no inactive selection, no text and no object has nothing to show and is
    // treated as a hide.
    if (show && (HasInactiveSelection(manager) || !text.empty() || object)) {
        // Going from one hint to the next skips the delay, so the new text replaces the old one at
        // once.
        if (WindowVisible() || state.recentlyHidden) {
            ShowRequestedHint(manager);
        } else {
            state.pending = manager;
            TdxBarHintWindow* window = SharedHintWindow();
            // Without a hint window to ask, the delay is 1000 ms.
            StartTimer(state.showTimer, window ? static_cast<unsigned>(window->ShowDelay()) : 1000u, &ShowTimerFired);
        }
        return;
    }
    HideWindow();
}

void TdxBarSeams::StopHintTimers(TdxBarManager* manager) {
    HintState& state = State();
    if (state.pending == manager) {
        StopTimer(state.showTimer);
        state.pending = nullptr;
    }
    if (state.shownFor == manager) HideWindow();
    // The last manager takes the timers with it: they outlive no hooks.
    if (TdxBarManagerList::Count() <= 1 && TdxBarManagerList::IndexOf(manager) >= 0) {
        state.showTimer.reset();
        state.recentTimer.reset();
        // HideWindow above may have set recentlyHidden. With its timer gone nothing would clear
        // it, so the whole state starts afresh.
        state = HintState{};
    }
}

}  // namespace bars
