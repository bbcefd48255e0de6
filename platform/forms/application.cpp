// The application: its hidden window, the message loop and idle step, and
// the handling of uncaught exceptions.
#include "platform/forms/application.h"

#include <cstdio>
#include <filesystem>

#include "platform/forms/control_canvas.h"
#include "platform/forms/screen.h"
#include "platform/forms/utility_window.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/thread.h"
#include "platform/user/input.h"
#include "platform/user/mdi_client.h"
#include "platform/user/message_box.h"
#include "platform/user/message_loop.h"
#include "platform/user/window.h"

namespace platform {

// Drives the program: Run shows the main form and then handles one message at a time, doing idle
// work whenever the queue is empty and waiting if nothing is left to do. Each message is offered
// to OnMessage, the MDI accelerators and the controls' key handling before normal dispatch.
// Exceptions from handlers are caught in the loop and end up in HandleException, so one failing
// handler does not stop the program. The hidden window is created on first use and serves as owner
// for message boxes and as receiver of timer and activation messages.
TApplication* Application = nullptr;

namespace {

constexpr const char* kApplicationClass = "TApplication";
// One replacement for the whole process; null selects the window system's own message box.
TMessageBoxProc messageBoxProc = nullptr;

// Exceptions are caught here so that they do not unwind through the window procedure's caller. A
// timer message is finished with 0, while an activation message still goes on to DefWindowProc.
LRESULT ApplicationWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_TIMER && Application) {
        try {
            Application->HintTimerExpired();
        } catch (...) {
            Application->HandleException(Application);
        }
        return 0;
    }
    if (msg == WM_ACTIVATEAPP && Application) {
        try {
            if (wParam) {
                if (Application->OnActivate) Application->OnActivate(Application);
            } else if (Application->OnDeactivate) {
                Application->OnDeactivate(Application);
            }
        } catch (...) {
            Application->HandleException(Application);
        }
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

int WindowSystemMessageBox(HWND owner, const std::string& text, const std::string& caption, UINT flags) {
    return ::platform::MessageBox(owner, text, caption, flags);
}

}  // namespace

TApplication::TApplication(TComponent* owner) : Derive(owner) {}

TApplication::~TApplication() {
    // The forms go first: their windows are owned by the application's.
    DestroyComponents();
    if (handle_) DestroyWindow(handle_);
    // Clears the global only if it points to this object, so destroying another instance leaves it
    // alone.
    if (Application == this) Application = nullptr;
}

HWND TApplication::Handle() {
    // Creation waits until someone needs the window. A title set earlier is only stored by
    // SetTitle and is applied here.
    if (!handle_) handle_ = CreateHiddenWindow(kApplicationClass, &ApplicationWndProc, title_);
    return handle_;
}

std::string TApplication::Title() const {
    if (!title_.empty()) return title_;
    // Without a title the program's file name stands in, without its extension.
    std::error_code error;
    // The error_code form does not throw: if the link cannot be read, the path and thus the title
    // are empty. A program file named demo.bin gives "demo".
    std::string name = std::filesystem::read_symlink("/proc/self/exe", error).stem().string();
    return name;
}

void TApplication::SetTitle(const std::string& title) {
    title_ = title;
    if (handle_) SetWindowText(handle_, title);
}

void TApplication::FormCreated(TCustomForm* form) {
    // The first form created becomes the main form, and this is set before AfterConstruction so
    // that code running there already sees it.
    if (!mainForm_) mainForm_ = form;
    form->AfterConstruction();
}

TCustomForm* TApplication::CreateForm(ClassRef<TCustomForm> cls) {
    TCustomForm* form = cls.Create(this);
    FormCreated(form);
    return form;
}

void TApplication::Notification(TComponent* component, TOperation operation) {
    // Both pointers are dropped when their component goes, since later calls test them only for
    // null.
    if (operation == TOperation::opRemove && component == mainForm_) mainForm_ = nullptr;
    if (operation == TOperation::opRemove && component == hintWindow_) hintWindow_ = nullptr;
    TComponent::Notification(component, operation);
}

bool TApplication::Active() const { return IsApplicationActive(); }

bool TApplication::HelpContext(int context) { return HelpCommand(HELP_CONTEXT, context); }

bool TApplication::HelpCommand(UINT command, std::intptr_t data) {
    bool callHelp = true;
    return OnHelp && OnHelp(command, data, callHelp);
}

// --- The loop --------------------------------------------------------------------

void TApplication::Run() {
    if (mainForm_ && showMainForm_) mainForm_->Show();
    do {
        // The try block sits inside the loop, so after an exception the next message is handled as
        // usual. Terminate only posts WM_QUIT; the loop ends once ProcessMessage has taken that
        // message out.
        try {
            HandleMessage();
        } catch (...) {
            HandleException(this);
        }
    } while (!terminated_);
}

void TApplication::Terminate() { PostQuitMessage(0); }

bool TApplication::IsKeyMsg(MSG& msg) {
    if (msg.message < WM_KEYFIRST || msg.message > WM_KEYLAST) return false;
    // The capture window gets the key first. Without capture the search climbs from the focused
    // window to the nearest parent that has a control, and falls back to the message's own window
    // if none has.
    HWND target = GetCapture();
    if (!target) {
        target = msg.hwnd;
        while (target && !FindControl(target)) target = GetParent(target);
        if (!target) target = msg.hwnd;
    } else if (!FindControl(target)) {
        // A capture window without a control keeps normal dispatch for the key.
        return false;
    }
    // A nonzero answer means the control used the key, and ProcessMessage then neither translates
    // nor dispatches it.
    return SendMessage(target, CN_BASE + msg.message, msg.wParam, msg.lParam) != 0;
}

bool TApplication::IsMDIMsg(MSG& msg) {
    if (!mainForm_ || mainForm_->FormStyle() != fsMDIForm || !Screen) return false;
    TCustomForm* active = Screen->ActiveCustomForm();
    return active && active->FormStyle() == fsMDIChild && TranslateMDISysAccel(mainForm_->ClientHandle(), &msg);
}

bool TApplication::ProcessMessage(MSG& msg) {
    if (!PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) return false;
    if (msg.message == WM_QUIT) {
        terminated_ = true;
        // Returning true for WM_QUIT keeps HandleMessage from going idle, where it could wait for
        // a message instead of leaving the loop.
        return true;
    }
    // A key cancels the tool tip.
    if (msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN) CancelHint();
    bool handled = false;
    if (OnMessage) OnMessage(msg, handled);
    // The tests stop at the first taker, so a message claimed by OnMessage reaches neither the MDI
    // nor the key handling.
    if (!handled && !IsMDIMsg(msg) && !IsKeyMsg(msg)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return true;
}

void TApplication::HandleMessage() {
    MSG msg;
    if (!ProcessMessage(msg)) Idle();
}

void TApplication::ProcessMessages() {
    MSG msg;
    while (ProcessMessage(msg)) {
    }
}

void TApplication::Idle() {
    TControlCanvas::FreeDeviceContexts();
    // OnIdle can set this to false to be called again: form actions are then not updated and the
    // loop goes round without waiting.
    bool done = true;
    try {
        if (OnIdle) OnIdle(this, done);
        if (done) UpdateFormActions();
    } catch (...) {
        HandleException(this);
    }
    // Work done for other threads may have changed something, so the loop makes another pass
    // before it waits.
    if (CheckSynchronize()) done = false;
    if (done) WaitMessage();
}

void TApplication::UpdateFormActions() {
    if (!Screen) return;
    // The list is copied because update handlers can create or free forms. Each pointer is looked
    // up in the screen's current list before it is used.
    std::vector<TCustomForm*> forms;
    for (int i = 0; i < Screen->CustomFormCount(); ++i) forms.push_back(Screen->CustomForms(i));
    for (TCustomForm* form : forms) {
        // An update handler may have freed forms meanwhile.
        bool present = false;
        for (int i = 0; i < Screen->CustomFormCount() && !present; ++i) present = Screen->CustomForms(i) == form;
        if (present && form->HandleAllocated() && IsWindowVisible(form->WindowHandle()) &&
            IsWindowEnabled(form->WindowHandle()))
            form->UpdateActions();
    }
}

// --- Exceptions ------------------------------------------------------------------

void TApplication::HandleException(TObject* sender) {
    // Ends a mouse capture left by the interrupted operation, so that the message box can receive
    // the mouse.
    if (HWND capture = GetCapture()) SendMessage(capture, WM_CANCELMODE, 0, 0);
    try {
        // Rethrows the exception in flight to sort it by type, so this must be called from within
        // a catch block; without a current exception, throw ends the program. EAbort is swallowed
        // silently, and OnException is offered only exceptions of type Exception.
        throw;
    } catch (EAbort&) {
    } catch (Exception& e) {
        if (OnException)
            OnException(sender, &e);
        else
            ShowException(e);
    } catch (std::exception& e) {
        ShowException(e);
    } catch (...) {
        ShowException(Exception("Unknown error"));
    }
}

void TApplication::HandleCurrentException(TObject* sender) {
    // Without an application object there is no window to show a box from, so the text goes to
    // stderr.
    if (Application) {
        Application->HandleException(sender);
        return;
    }
    try {
        throw;
    } catch (EAbort&) {
    } catch (std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
    } catch (...) {
        std::fprintf(stderr, "Unknown error\n");
    }
}

void TApplication::ShowException(const std::exception& e) {
    // The test below goes by character code: "Disk full" becomes "Disk full.", while text ending
    // in '.' or '!' stays as it is. The unsigned cast makes bytes from 0x80 up count as greater
    // than '.'.
    std::string text = e.what();
    // The message ends with a full stop unless it ends in punctuation already.
    if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') text += '.';
    MessageBox(text, Title(), MB_OK | MB_ICONSTOP);
}

int TApplication::MessageBox(const std::string& text, const std::string& caption, UINT flags) {
    HWND owner = GetActiveWindow();
    // With no active window the hidden window becomes the owner and is created now if need be.
    if (!owner) owner = Handle();
    return (messageBoxProc ? messageBoxProc : &WindowSystemMessageBox)(owner, text, caption, flags);
}

void TApplication::SetMessageBoxProc(TMessageBoxProc proc) { messageBoxProc = proc; }

}  // namespace platform
