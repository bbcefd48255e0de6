// The application: the hidden window that owns the forms, the main form, the
// message loop (Run, HandleMessage, ProcessMessages) with its idle step, and
// the handling of exceptions no one caught: the silent abort shows nothing,
// others go to OnException or to an error box.
#pragma once

#include <string>

#include "platform/forms/form.h"
#include "platform/user/types.h"

namespace platform {

class Exception;

using TIdleEvent = TEvent<void(TObject* sender, bool& done)>;
using TExceptionEvent = TEvent<void(TObject* sender, Exception* e)>;
using TMessageEvent = TEvent<void(MSG& msg, bool& handled)>;
// Shows a message box; returns the button pressed (IDOK, IDCANCEL...).
using TMessageBoxProc = int (*)(HWND owner, const std::string& text, const std::string& caption,
                                UINT flags);

class TApplication : public Derive<TApplication, TComponent> {
public:
    explicit TApplication(TComponent* owner);
    ~TApplication() override;

    // The hidden window that owns the forms; made on first use.
    HWND Handle();
    // The program's name while no title is set.
    std::string Title() const;
    void SetTitle(const std::string& title);
    TCustomForm* MainForm() const { return mainForm_; }
    // Makes a form owned by the application; the first one becomes the main
    // form. OnCreate is told.
    template <class T>
    T* CreateForm() {
        T* form = new T(this);
        FormCreated(form);
        return form;
    }
    TCustomForm* CreateForm(ClassRef<TCustomForm> cls);
    bool ShowMainForm() const { return showMainForm_; }
    void SetShowMainForm(bool value) { showMainForm_ = value; }

    // Shows the main form and handles messages until Terminate.
    void Run();
    // Handles one message, or goes idle (and waits) when there is none.
    void HandleMessage();
    // Handles every message waiting now, then returns.
    void ProcessMessages();
    void Terminate();
    bool Terminated() const { return terminated_; }
    bool Active() const;
    int ModalLevel() const { return modalLevel_; }
    void ModalStarted() { ++modalLevel_; }
    void ModalFinished() { --modalLevel_; }

    // From inside a catch block: hands the exception being handled to
    // OnException or the error box; EAbort shows nothing.
    void HandleException(TObject* sender);
    void ShowException(const std::exception& e);
    // HandleException of the application; without one the error is written
    // to standard error, so no exception crosses the window system.
    static void HandleCurrentException(TObject* sender);
    int MessageBox(const std::string& text, const std::string& caption, UINT flags);
    // The function message boxes are shown with (null: the window system's
    // MessageBox); tests put a recorder here.
    static void SetMessageBoxProc(TMessageBoxProc proc);

    TIdleEvent OnIdle;
    TExceptionEvent OnException;
    TMessageEvent OnMessage;
    TNotifyEvent OnActivate;
    TNotifyEvent OnDeactivate;

protected:
    void Notification(TComponent* component, TOperation operation) override;

private:
    bool ProcessMessage(MSG& msg);
    bool IsKeyMsg(MSG& msg);
    void Idle();
    void FormCreated(TCustomForm* form);

    HWND handle_ = nullptr;
    std::string title_;
    TCustomForm* mainForm_ = nullptr;
    bool showMainForm_ = true;
    bool terminated_ = false;
    int modalLevel_ = 0;
};

extern TApplication* Application;

}  // namespace platform
