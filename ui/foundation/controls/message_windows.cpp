// The message-window base, the system, settings and design controllers and
// the unit's start-up and shut-down.
#include "ui/foundation/controls/message_windows.h"

#include <algorithm>

#include "platform/forms/application.h"
#include "platform/forms/utility_window.h"
#include "platform/forms/wincontrol.h"
#include "platform/rtl/message.h"
#include "platform/rtl/thread.h"
#include "platform/rtl/units.h"
#include "platform/user/message_loop.h"
#include "platform/user/messages.h"
#include "platform/user/system.h"
#include "platform/user/window.h"
#include "ui/foundation/controls/control_utils.h"
#include "ui/foundation/controls/mouse_tracking.h"
#include "ui/foundation/controls/timers.h"

namespace foundation {

using namespace platform;

namespace {

// Keeps the library's shared hidden windows and controllers in one state object and manages their
// lifetime. The accessors create the global window, the settings controller and the design
// controller on first request, while start-up creates the system controller. Once shut-down sets
// the finalized flag, nothing more is created on request, and start-up clears it again. The hidden
// windows pass synchronised calls to the main thread and metric changes to listed controls, and
// designer changes go through a replaceable notifier.
struct UnitState {
    bool finalized = false;
    std::unique_ptr<TcxMessageWindow> globalWindow;
    std::unique_ptr<TcxSystemController> systemController;
    std::unique_ptr<TcxSettingsController> settingsController;
    std::unique_ptr<TcxDesignController> designController;
    std::shared_ptr<IcxPopupMenuHandler> popupMenuHandler;
    UINT message1 = 0;
    UINT message2 = 0;
};

// The state is built on the first call, so it does not depend on the order in which static objects
// of other units are initialised.
UnitState& Unit() {
    static UnitState state;
    return state;
}

}  // namespace

// The window procedure is bound to this object, so the object must stay at its address and outlive
// the window; the destructor removes the window.
TcxMessageWindow::TcxMessageWindow() { handle_ = AllocateHWnd(TWndMethod(this, &TcxMessageWindow::WndProc)); }

TcxMessageWindow::~TcxMessageWindow() {
    if (handle_) DeallocateHWnd(handle_);
}

void TcxMessageWindow::MessageHandler(TMessage& message) {
    message.Result = DefWindowProc(handle_, message.Msg, message.WParam, message.LParam);
}

TcxSystemController::TcxSystemController(bool inLibrary) {
    if (!inLibrary) return;
    hooked_ = true;
    HWND window = Handle();
    // The callback only posts, so the thread that asks does not wait, and the calls run when the
    // window's own thread handles the message. It captures the window handle and not the
    // controller.
    SetMainThreadWakeup([window] { PostMessage(window, DXM_SYNCHRONIZETHREADS); });
}

TcxSystemController::~TcxSystemController() {
    // The program's own loop runs the synchronised calls again.
    if (hooked_) SetMainThreadWakeup([] { WakeMainThread(); });
}

void TcxSystemController::MessageHandler(TMessage& message) {
    if (message.Msg == DXM_SYNCHRONIZETHREADS) {
        CheckSynchronize();
        return;
    }
    TcxMessageWindow::MessageHandler(message);
}

TcxSettingsController::~TcxSettingsController() {
    if (window_) DeallocateHWnd(window_);
}

// Adding a control twice has no effect, so one Remove is enough. The list holds plain pointers and
// does not own the controls: a control must be removed before it is freed.
void TcxSettingsController::Add(TWinControl* control) {
    if (std::find(controls_.begin(), controls_.end(), control) != controls_.end()) return;
    // The window is made before the control is listed, so a failure here leaves the list empty and
    // the next Add tries again.
    if (controls_.empty()) window_ = AllocateHWnd(TWndMethod(this, &TcxSettingsController::WndProc));
    controls_.push_back(control);
}

void TcxSettingsController::Remove(TWinControl* control) {
    if (std::erase(controls_, control) == 0) return;
    // The last control to leave takes the hidden window with it; the next Add makes a new one.
    if (controls_.empty() && window_) {
        DeallocateHWnd(window_);
        window_ = nullptr;
    }
}

void TcxSettingsController::WndProc(TMessage& message) {
    try {
        if (message.Msg == WM_SETTINGCHANGE && message.WParam == SPI_SETNONCLIENTMETRICS) {
            // The loop walks a copy, so a change to the list meanwhile cannot invalidate its
            // iterators. Controls without a window are passed over, and the others get the message
            // posted, to handle it later from their own queue.
            for (TWinControl* control : std::vector<TWinControl*>(controls_))
                if (control->HandleAllocated()) PostMessage(control->WindowHandle(), DXM_NCSIZECHANGED);
            message.Result = 0;
            return;
        }
        message.Result = DefWindowProc(window_, message.Msg, message.WParam, message.LParam);
    } catch (...) {
        // An exception must not leave a window procedure and pass through the system's code.
        // Without an application object it is dropped.
        if (Application) Application->HandleException(this);
    }
}

namespace {

std::function<void(TComponent*)>& DesignerNotifier() {
    static std::function<void(TComponent*)> notifier;
    return notifier;
}

bool Busy(const TComponent* c) { return c->HasState(csLoading | csWriting | csDestroying); }

}  // namespace

// Does nothing while locked, or when the notifier leads back here during a notification, which
// would otherwise recurse. The flag is also cleared on an exception; if it stayed set, all later
// notifications would be ignored.
void TcxDesignController::NotifyDesignerModified(TComponent* form) {
    if (IsLocked() || notifying_) return;
    notifying_ = true;
    try {
        SetDesignerModified(form);
    } catch (...) {
        notifying_ = false;
        throw;
    }
    notifying_ = false;
}

void SetDesignerModified(TPersistent* persistent) {
    // A null pointer or an object that is not a component gives null here and is ignored.
    auto* component = dynamic_cast<TComponent*>(persistent);
    if (!component || !component->HasState(csDesigning) || Busy(component)) return;
    // Parents are checked separately because the parent chain can differ from the owner chain
    // climbed below.
    if (auto* control = dynamic_cast<TControl*>(component))
        for (TControl* p = control->Parent(); p; p = p->Parent())
            if (Busy(p)) return;
    // The notifier gets the outermost owner still in design state. For a button owned by a frame
    // that a form owns, all being designed, that is the form.
    TComponent* root = component;
    while (root->Owner() && root->Owner()->HasState(csDesigning)) root = root->Owner();
    // At run time there is no designer to tell.
    if (DesignerNotifier()) DesignerNotifier()(root);
}

void SetDesignerNotifier(std::function<void(TComponent*)> notifier) { DesignerNotifier() = std::move(notifier); }

TcxMessageWindow* GlobalMessageWindow() {
    UnitState& u = Unit();
    // The flag only prevents creation: during shut-down an existing window is still returned until
    // it is reset, and then the answer is null. The two accessors below work the same way.
    if (!u.globalWindow && !u.finalized) u.globalWindow = std::make_unique<TcxMessageWindow>();
    return u.globalWindow.get();
}

TcxSettingsController* SettingsController() {
    UnitState& u = Unit();
    if (!u.settingsController && !u.finalized) u.settingsController = std::make_unique<TcxSettingsController>();
    return u.settingsController.get();
}

TcxDesignController* DesignController() {
    UnitState& u = Unit();
    if (!u.designController && !u.finalized) u.designController = std::make_unique<TcxDesignController>();
    return u.designController.get();
}

IcxPopupMenuHandler* PopupMenuHandler() { return Unit().popupMenuHandler.get(); }

// The handler is shared, so it lives at least until it is replaced or the unit shuts down. An
// empty pointer removes it.
void SetPopupMenuHandler(std::shared_ptr<IcxPopupMenuHandler> handler) {
    Unit().popupMenuHandler = std::move(handler);
}

// Both numbers are 0 until the unit has been initialised.
UINT LibraryMessage1() { return Unit().message1; }
UINT LibraryMessage2() { return Unit().message2; }
bool ControlsUnitFinalized() { return Unit().finalized; }

void InitializeControlsUnit() {
    UnitState& u = Unit();
    // Cleared first, so the unit can be started again after a shut-down and the accessors create
    // their objects anew.
    u.finalized = false;
    ResetMouseTracking();
    RegisterControlCursors();
    // The system gives the same number to every program that registers the same string in a
    // session, so the texts must stay unchanged for programs to understand each other.
    u.message1 = RegisterWindowMessage("{B2CE3777-44D8-4998-9701-47BBBC10B656}");
    u.message2 = RegisterWindowMessage("{B2CE3777-44D8-1321-4656-12C54AA613BB}");
    u.systemController = std::make_unique<TcxSystemController>();
}

void FinalizeControlsUnit() {
    UnitState& u = Unit();
    // Set before anything is freed, so that code running during the resets cannot bring a freed
    // controller back through its accessor.
    u.finalized = true;
    u.systemController.reset();
    // The trackers are library timers, so they are freed before the timer window is shut down
    // below.
    FinalizeMouseTracking();
    u.settingsController.reset();
    FinalizeTimerWindow();
    u.globalWindow.reset();
    u.designController.reset();
    u.popupMenuHandler.reset();
}

void AddControlsUnits() { AddUnit("cxControls", &InitializeControlsUnit, &FinalizeControlsUnit); }

}  // namespace foundation
