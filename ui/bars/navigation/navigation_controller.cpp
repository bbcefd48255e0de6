// The bars' keyboard navigation controller.
#include "ui/bars/navigation/navigation_controller.h"

#include "platform/forms/control_types.h"
#include "platform/rtl/textcase.h"
#include "platform/base/codepage.h"
#include "platform/user/input.h"
#include "platform/user/keys.h"
#include "ui/bars/access/access_seams.h"
#include "ui/bars/access/bar_accessibility_helper.h"
#include "ui/bars/access/held_helper.h"
#include "ui/bars/core/bar_access_routines.h"
#include "ui/bars/core/bar_keys.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/core/bar_windows.h"
#include "ui/bars/core/flag_scope.h"
#include "ui/bars/hooks/bar_hook_seams.h"
#include "ui/bars/hooks/bar_hooks.h"
#include "ui/foundation/controls/timers.h"
#include "ui/foundation/core/exception.h"

namespace bars {

namespace {

// Routes a key first to the key tips, awaited or on show, and then to the selection. A wait starts
// with a root and a timer; the timer or a typed character turns it into tip mode, where the typed
// text narrows the tips until a complete one runs. Other keys go to the selected element or its
// parent, and the arrows and Tab then look for the next element. The selection is the bar window's
// own if it has one, else the remembered pointers. Those pointers hold no reference, so a helper
// that goes must pass through UnassignObject. The interval here is in milliseconds.
constexpr unsigned KeyTipsWaitTime = 500;

// An empty start matches every text, and a text shorter than start fails without throwing, since
// compare clamps the length.
bool BeginsWith(const std::string& text, const std::string& start) { return text.compare(0, start.size(), start) == 0; }

// Turns a helper that raises EdxException when asked into a null manager, so callers have one null
// test to make. Other exceptions pass through.
TdxBarManager* ManagerOf(TdxBarAccessibilityHelper* helper) {
    if (!helper) return nullptr;
    try {
        return helper->BarManager();
    } catch (const foundation::EdxException&) {
        return nullptr;
    }
}

}  // namespace

TdxBarNavigationController::TdxBarNavigationController() = default;

TdxBarNavigationController::~TdxBarNavigationController() {
    // The timer's handler captures this, so it is switched off before the rest is taken down.
    DropTimer();
    waitingRoot_ = nullptr;
    keyTips_.clear();
}

TdxBarNavigationController& BarNavigationController() {
    static TdxBarNavigationController controller;
    return controller;
}

// ---- Selection ------------------------------------------------------------------------------

TCustomdxBarControl* TdxBarNavigationController::NavigationBarControl() {
    TCustomdxBarControl* active = ActiveBarWindow();
    if (!active) return nullptr;
    // A null from any of these checks sends SelectedObject and SelectedObjectParent back to the
    // remembered pointers.
    if (!BarAccessSeams().BarControlHelper(active)) return nullptr;
    TdxBarManager* manager = BarHookSeams().BarControlManager(active);
    if (manager && manager->IsCustomizing()) return nullptr;
    return active;
}

bool TdxBarNavigationController::IsNavigationBarControl(TCustomdxBarControl* control) {
    return navigationMode_ && control && control == NavigationBarControl();
}

// The window's selection wins over selected_; a window with nothing selected, or whose selected
// control has no helper, falls through to the remembered element.
TdxBarAccessibilityHelper* TdxBarNavigationController::SelectedObject() {
    if (TCustomdxBarControl* window = NavigationBarControl())
        if (TdxBarItemControl* selected = BarAccessSeams().SelectedItemControl(window))
            if (TdxBarAccessibilityHelper* helper = BarAccessSeams().ItemControlHelper(selected)) return helper;
    return selected_;
}

TdxBarAccessibilityHelper* TdxBarNavigationController::SelectedObjectParent() {
    if (TCustomdxBarControl* window = NavigationBarControl())
        if (TdxBarAccessibilityHelper* helper = BarAccessSeams().BarControlHelper(window)) return helper;
    return selectedParent_;
}

// Stores plain pointers without taking a reference, so both must be withdrawn through
// UnassignObject before the objects are freed.
void TdxBarNavigationController::AssignSelected(TdxBarAccessibilityHelper* object, TdxBarAccessibilityHelper* parent) {
    selected_ = object;
    selectedParent_ = parent;
}

void TdxBarNavigationController::UnassignObject(TdxBarAccessibilityHelper* object) {
    if (!object) return;
    if (object == selected_) selected_ = nullptr;
    // A lost parent takes the selected element with it, but a lost element leaves the parent
    // remembered, so HandleKey can go on from the parent's first selectable child.
    if (object == selectedParent_) {
        selected_ = nullptr;
        selectedParent_ = nullptr;
    }
    if (object == waitingRoot_) {
        DropTimer();
        waitingRoot_ = nullptr;
    }
    // The tips of a container that goes are hidden and forgotten with it.
    if (object == activeContainer_) {
        // Hiding finds the tip windows through activeContainer_, so it has to come before that
        // pointer and the list are cleared.
        HideKeyTips();
        keyTips_.clear();
        activeContainer_ = nullptr;
        typedText_.clear();
    }
}

void TdxBarNavigationController::ChangeSelectedObject(bool byTab, TdxBarAccessibilityHelper* next,
                                                      TdxBarAccessibilityHelper* old) {
    // With no next element the old selection stays, so an arrow that finds nothing in its
    // direction changes nothing.
    if (!next) return;
    if (!old) old = SelectedObject();
    if (next == old) return;
    // Unselecting the old element may let its window go with the next one's
    // last reference.
    next->_AddRef();
    if (old) old->Unselect(next);
    next->Select(byTab);
    next->_Release();
}

// Navigation mode is entered just when a default element exists; a root with nothing selectable
// leaves the controller as it was.
void TdxBarNavigationController::SelectDefault(TdxBarAccessibilityHelper* root) {
    if (!root) return;
    TdxBarAccessibilityHelper* object = root->DefaultObject();
    if (!object) return;
    navigationMode_ = true;
    object->Select(false);
}

void TdxBarNavigationController::StopKeyboardHandling() {
    BarHookFlags().LoneAlt = false;
    if (TdxBarAccessibilityHelper* selected = SelectedObject())
        if (TdxBarManager* manager = ManagerOf(selected)) manager->HideHint();
    // selected_ is cleared before the call, so code run by Unselect no longer finds this element
    // as the remembered selection.
    if (TdxBarAccessibilityHelper* remembered = selected_) {
        selected_ = nullptr;
        remembered->Unselect(nullptr);
    }
    // With the remembered element gone, this second look reaches an element selected inside the
    // navigation window.
    if (TdxBarAccessibilityHelper* selected = SelectedObject()) selected->Unselect(nullptr);
    navigationMode_ = false;
    EndKeyTips();
}

// ---- Keys ------------------------------------------------------------------------------------

bool TdxBarNavigationController::IsArrowOrTabKey(unsigned key, unsigned shift) {
    switch (key) {
    case platform::VK_LEFT:
    case platform::VK_RIGHT:
    case platform::VK_UP:
    case platform::VK_DOWN:
        return true;
    case platform::VK_TAB:
        return (shift & platform::ssCtrl) == 0;
    default:
        return false;
    }
}

// No shift state is passed in, so Ctrl is read from the keyboard; a negative GetKeyState means the
// key is down.
bool TdxBarNavigationController::IsMenuKey(unsigned key) {
    const unsigned shift = platform::GetKeyState(platform::VK_CONTROL) < 0 ? platform::ssCtrl : 0u;
    bool value = IsArrowOrTabKey(key, shift);
    // Alt and F10 count as menu keys just while no bar window is active and no quick customization
    // popup is open. F10 also needs a manager that uses it for the menu, so a parent without a
    // manager rules it out.
    if (!value && !ActiveBarWindow() && !BarHookSeams().IsQuickCustomizationPopupOpen()) {
        TdxBarManager* manager = ManagerOf(SelectedObjectParent());
        value = key == platform::VK_MENU || (key == platform::VK_F10 && manager && manager->UseF10ForMenu());
    }
    if (TdxBarAccessibilityHelper* selected = SelectedObject()) return value || selected->IsNavigationKey(key);
    if (TdxBarAccessibilityHelper* parent = SelectedObjectParent()) return value || parent->IsNavigationKey(key);
    return value;
}

// Answers without acting on the key: handlingKey_ is down here, so MatchKeyTip does not beep for a
// letter that fits no tip. A menu key that the parent does not let into its children can still be
// taken by the tips.
bool TdxBarNavigationController::WantsKey(unsigned key, unsigned shift) {
    if (IsMenuKey(key)) {
        TdxBarAccessibilityHelper* parent = SelectedObjectParent();
        if (parent && parent->CanEnterChildren(key)) return true;
    }
    if (KeyTipsWaiting() || InKeyTipMode()) return MatchKeyTip(key, shift).accepted;
    return false;
}

// Shift comes from the keyboard state rather than the unnamed parameter. A count other than 1
// means no character, a dead key or several characters, and gives an empty string, as do control
// characters and the space. The upper case lets a typed f match a tip F.
std::string TdxBarNavigationController::KeyCharacter(unsigned key, unsigned) const {
    unsigned char state[256] = {};
    platform::GetKeyboardState(state);
    char16_t out[4] = {};
    const int count = platform::ToUnicode(key, platform::MapVirtualKey(key, 0), state, out, 4);
    if (count != 1 || out[0] < 32 || out[0] == u' ') return std::string();
    return platform::AnsiUpperCase(platform::Utf16ToUtf8(std::u16string(1, out[0])));
}

TdxBarNavigationController::Match TdxBarNavigationController::MatchKeyTip(unsigned key, unsigned shift) {
    Match match;
    // Escape is accepted but not found, which makes WantsKey claim it while HandleKey sends it to
    // EscapeKeyTips.
    if (InKeyTipMode() && key == platform::VK_ESCAPE) {
        match.accepted = true;
        return match;
    }
    if (!IsPrintableKey(key) || (shift & platform::ssAlt) || platform::GetKeyState(platform::VK_MENU) < 0) return match;
    const std::string character = KeyCharacter(key, shift);
    if (character.empty()) return match;
    // Accepted is set before the search, so a character that fits no tip is still consumed and
    // does not reach the selection.
    match.accepted = true;
    const std::string text = typedText_ + character;
    // The first visible tip that begins with the text decides. That is enough because the tips are
    // built so that none is the start of another: with F1 and F2, typing F finds F1 without
    // running it, and a following 2 makes F2 run. A complete but disabled tip is found and does
    // not run.
    auto find = [&](const TdxBarKeyTipDataList& tips) {
        for (const auto& tip : tips) {
            if (!tip->Info().Visible || !BeginsWith(tip->KeyTipText(), text)) continue;
            match.found = true;
            if (tip->KeyTipText() == text && tip->Info().Enabled) {
                match.runs = true;
                match.tip = tip->Info();
            }
            return;
        }
    };
    if (InKeyTipMode()) {
        find(keyTips_);
    } else if (waitingRoot_) {
        // During the wait keyTips_ does not yet belong to this root, so its tips are built into a
        // temporary list.
        TdxBarKeyTipDataList tips;
        waitingRoot_->BuildKeyTips(tips);
        find(tips);
    }
    // Beeps for a key being handled, not for one WantsKey merely asks about.
    if (!match.found && handlingKey_) platform::MessageBeep(0);
    return match;
}

void TdxBarNavigationController::ProcessKeyTipChar(unsigned key, unsigned shift, const Match& match) {
    if (match.runs) {
        // The wait ends before the element runs, so its handler does not find tips still awaited.
        waitingRoot_ = nullptr;
        DropTimer();
        // Running may rebuild the tips, which let go of the helper.
        TdxBarHelperRef keep(match.tip.Helper);
        if (match.tip.OnExecute) match.tip.OnExecute(match.tip.Helper);
        return;
    }
    // Without an active container the key came during the wait: the root is copied before
    // StopKeyTipsWaiting clears it, and its tips open already narrowed by this character.
    TdxBarAccessibilityHelper* container = activeContainer_;
    if (!container) {
        container = waitingRoot_;
        StopKeyTipsWaiting(false);
    }
    ShowKeyTips(container, typedText_ + KeyCharacter(key, shift));
}

// The order matters: awaited tips, tips on show, leaving by Alt, Escape or F10, then the element's
// own handling, and last the move of the selection.
void TdxBarNavigationController::HandleKey(unsigned key, unsigned shift, TdxBarAccessibilityHelper* selected,
                                           TdxBarAccessibilityHelper* parent) {
    FlagScope handling(handlingKey_);
    if (KeyTipsWaiting()) {
        // A key has come, so Alt is no longer alone; a timer tick that finds the flag down shows
        // no tips.
        BarHookFlags().LoneAlt = false;
        const Match match = MatchKeyTip(key, shift);
        if (match.accepted) {
            if (match.found) ProcessKeyTipChar(key, shift, match);
            // Covers the character that fits no tip, which ends the wait without opening any.
            StopKeyTipsWaiting(false);
            return;
        }
    }
    // Escape is held back for EscapeKeyTips. A key the tips do not accept, such as an arrow,
    // closes them and goes on below as a navigation key.
    if (InKeyTipMode() && key != platform::VK_ESCAPE) {
        const Match match = MatchKeyTip(key, shift);
        if (match.accepted) {
            if (match.found) ProcessKeyTipChar(key, shift, match);
            return;
        }
        EndKeyTips();
    }
    if (!parent) parent = SelectedObjectParent();
    if (!selected) selected = SelectedObject();
    TdxBarAccessibilityHelper* current = selected ? selected : parent;
    if (key == platform::VK_ESCAPE && InKeyTipMode()) {
        EscapeKeyTips();
        return;
    }
    if (key == platform::VK_MENU || key == platform::VK_ESCAPE || key == platform::VK_F10) {
        unsigned taken = key;
        // Escape is offered to the element first and leaves navigation just if it is declined; Alt
        // and F10 leave at once.
        if (key == platform::VK_ESCAPE && current && current->HandleNavigationKey(taken)) return;
        if (current) current->Unselect(nullptr);
        navigationMode_ = false;
        return;
    }
    // The arrow switch below reads this copy, so a key changed by HandleNavigationKey steers the
    // direction, while Tab is judged by the original key.
    unsigned navigation = key;
    if (current && current->HandleNavigationKey(navigation)) return;
    TdxBarAccessibilityHelper* next = nullptr;
    if (!selected) {
        next = parent ? parent->FirstSelectable() : nullptr;
    } else if (key == platform::VK_TAB) {
        next = selected->NextInLogicalOrder((shift & platform::ssShift) != 0);
    } else {
        // A key that is no arrow keeps this default: to the right, or to the left with Shift.
        int direction = (shift & platform::ssShift) ? dirLeft : dirRight;
        switch (navigation) {
        case platform::VK_LEFT: direction = dirLeft; break;
        case platform::VK_UP: direction = dirUp; break;
        case platform::VK_RIGHT: direction = dirRight; break;
        case platform::VK_DOWN: direction = dirDown; break;
        default: break;
        }
        next = selected->FindInDirection(direction);
    }
    ChangeSelectedObject(key == platform::VK_TAB, next, selected);
}

// ---- Key tips ------------------------------------------------------------------------------------

void TdxBarNavigationController::StartKeyTipsWaiting(TdxBarAccessibilityHelper* root) {
    if (!root) throw foundation::EdxException("");
    // A second request for the same root is accepted and returns below without restarting the
    // timer.
    if (waitingRoot_ && waitingRoot_ != root) throw foundation::EdxException("");
    if (InKeyTipMode() || waitingRoot_) return;
    waitingRoot_ = root;
    // The timer is made on the first wait and reused; it stays off until its interval and handler
    // are set.
    if (!waitingTimer_) {
        waitingTimer_ = std::make_unique<foundation::TcxTimer>();
        waitingTimer_->SetEnabled(false);
        waitingTimer_->SetInterval(KeyTipsWaitTime);
        waitingTimer_->SetOnTimer([this](platform::TObject*) { WaitingTimerFired(); });
    }
    waitingTimer_->SetEnabled(true);
}

void TdxBarNavigationController::WaitingTimerFired() {
    // If the flag has gone down since the wait began, just the timer stops.
    if (BarHookFlags().LoneAlt) StopKeyTipsWaiting(true);
    else DropTimer();
}

void TdxBarNavigationController::DropTimer() {
    if (waitingTimer_) waitingTimer_->SetEnabled(false);
}

void TdxBarNavigationController::StopKeyTipsWaiting(bool show) {
    // Cleared even when nothing is awaited, so calling this also cancels a lone Alt not yet acted
    // on.
    BarHookFlags().LoneAlt = false;
    if (!waitingRoot_) return;
    DropTimer();
    // waitingRoot_ is emptied before the tips open, so waiting and tip mode do not overlap.
    TdxBarAccessibilityHelper* root = waitingRoot_;
    waitingRoot_ = nullptr;
    if (show) ShowKeyTips(root, std::string());
}

void TdxBarNavigationController::HideKeyTips() {
    IdxBarKeyTipWindowsManager* windows = activeContainer_ ? activeContainer_->KeyTipsSupport() : nullptr;
    if (!windows) return;
    for (const auto& tip : keyTips_) tip->HideKeyTipWindow(*windows);
}

void TdxBarNavigationController::ShowTipWindows() {
    IdxBarKeyTipWindowsManager* windows = activeContainer_ ? activeContainer_->KeyTipsSupport() : nullptr;
    if (!windows) return;
    for (const auto& tip : keyTips_) {
        if (!tip->Info().Visible) continue;
        // After F is typed with tips F1, F2 and G, G loses its window and the other two stay.
        if (!typedText_.empty() && !BeginsWith(tip->KeyTipText(), typedText_)) tip->HideKeyTipWindow(*windows);
        else tip->ShowKeyTipWindow(*windows);
    }
}

void TdxBarNavigationController::ShowKeyTips(TdxBarAccessibilityHelper* container, const std::string& typedText) {
    // A copy of its own, so clearing typedText_ below cannot empty it even if the caller passed a
    // reference to that member.
    const std::string typed = platform::AnsiUpperCase(typedText);
    // A change of container hides the old tips while activeContainer_ still names their owner,
    // then builds the new list. A null container stops halfway and so leaves tip mode.
    if (container != activeContainer_) {
        HideKeyTips();
        keyTips_.clear();
        activeContainer_ = container;
        typedText_.clear();
        if (!container) return;
        typedText_ = typed;
        container->BuildKeyTips(keyTips_);
        ShowTipWindows();
        return;
    }
    // The same container keeps its list; a changed text just refreshes which windows show.
    if (container && typed != typedText_) {
        typedText_ = typed;
        ShowTipWindows();
    }
}

// Ends both states: an awaited root is dropped without showing, then the null container closes
// tips on show.
void TdxBarNavigationController::EndKeyTips() {
    StopKeyTipsWaiting(false);
    ShowKeyTips(nullptr, std::string());
}

void TdxBarNavigationController::EscapeKeyTips() {
    if (activeContainer_) PassEscapeToKeyTips(activeContainer_);
    else StopKeyboardHandling();
}

}  // namespace bars
