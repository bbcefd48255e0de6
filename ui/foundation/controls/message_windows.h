// Hidden message windows of the control library and its small library-wide
// objects: the message-window base, the system controller (synchronised
// calls when the library lives in a dynamic library), the settings
// controller that passes changes of the non-client metrics on to controls,
// the design controller, and the start-up and shut-down of the unit.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/rtl/object.h"
#include "platform/user/types.h"

namespace platform {
class TComponent;
class TControl;
class TWinControl;
class TPersistent;
struct TMessage;
}  // namespace platform

namespace foundation {

// Sent (posted) to a control whose scroll bars must re-read the system
// scroll-bar sizes.
inline constexpr platform::UINT DXM_NCSIZECHANGED = 0x8065;
// The system controller's request to run the pending synchronised calls.
inline constexpr platform::UINT DXM_SYNCHRONIZETHREADS = 0x8066;

class TcxMessageWindow : public platform::Derive<TcxMessageWindow, platform::TObject> {
public:
    TcxMessageWindow();
    ~TcxMessageWindow() override;
    platform::HWND Handle() const { return handle_; }

protected:
    // Answers with the default window procedure.
    virtual void MessageHandler(platform::TMessage& message);

private:
    void WndProc(platform::TMessage& message) { MessageHandler(message); }
    platform::HWND handle_ = nullptr;
};

class TcxSystemController : public platform::Derive<TcxSystemController, TcxMessageWindow> {
public:
    // In a dynamic library the controller takes over the wake-up of the main
    // thread and runs the synchronised calls from its own window.
    explicit TcxSystemController(bool inLibrary = false);
    ~TcxSystemController() override;

protected:
    void MessageHandler(platform::TMessage& message) override;

private:
    bool hooked_ = false;
};

class TcxSettingsController : public platform::Derive<TcxSettingsController, platform::TObject> {
public:
    ~TcxSettingsController() override;
    void Add(platform::TWinControl* control);
    void Remove(platform::TWinControl* control);
    // The hidden window, present while controls are listed.
    platform::HWND Window() const { return window_; }
    int Count() const { return static_cast<int>(controls_.size()); }

private:
    void WndProc(platform::TMessage& message);
    std::vector<platform::TWinControl*> controls_;
    platform::HWND window_ = nullptr;
};

class TcxDesignController : public platform::Derive<TcxDesignController, platform::TObject> {
public:
    void NotifyDesignerModified(platform::TComponent* form);
    bool IsLocked() const { return lockCount_ > 0; }
    void Lock() { ++lockCount_; }
    void Unlock() {
        if (lockCount_ > 0) --lockCount_;
    }

private:
    int lockCount_ = 0;
    bool notifying_ = false;
};

// Shows a control's popup menu on behalf of the whole application (filled by
// the bars; empty unless filled).
class IcxPopupMenuHandler {
public:
    virtual ~IcxPopupMenuHandler() = default;
    // True when it showed `menu` of `control` at the screen point.
    virtual bool ShowPopupMenu(platform::TControl* control, platform::TComponent* menu, int x, int y) = 0;
};

// Null once shut-down has begun.
TcxMessageWindow* GlobalMessageWindow();
TcxSettingsController* SettingsController();
TcxDesignController* DesignController();
IcxPopupMenuHandler* PopupMenuHandler();
void SetPopupMenuHandler(std::shared_ptr<IcxPopupMenuHandler> handler);
// The two registered messages of the library.
platform::UINT LibraryMessage1();
platform::UINT LibraryMessage2();
bool ControlsUnitFinalized();

// Tells the designer of `component` that it changed, when it is designed and
// neither it nor (for a control) a parent is loading, writing or destroyed.
void SetDesignerModified(platform::TPersistent* component);
// Where a form designer hears of modified roots (none at run time).
void SetDesignerNotifier(std::function<void(platform::TComponent*)> notifier);

// The unit's start-up (cursors, messages, the system controller) and
// shut-down (in the reverse order; left trackers are freed with a debug line).
void InitializeControlsUnit();
void FinalizeControlsUnit();
// Adds both as the unit "cxControls" to the program's unit registry.
void AddControlsUnits();

}  // namespace foundation
