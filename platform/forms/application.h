// The application: the hidden window that owns the forms, the main form, the
// message loop (Run, HandleMessage, ProcessMessages) with its idle step, and
// the handling of exceptions no one caught: the silent abort shows nothing,
// others go to OnException or to an error box.
#pragma once

#include <string>

#include "platform/forms/form.h"
#include "platform/forms/hint_window.h"
#include "platform/user/types.h"

namespace platform {

class Exception;

using TIdleEvent = TEvent<void(TObject* sender, bool& done)>;
using TExceptionEvent = TEvent<void(TObject* sender, Exception* e)>;
using TMessageEvent = TEvent<void(MSG& msg, bool& handled)>;
using TShowHintEvent = TEvent<void(std::string& hintStr, bool& canShow, THintInfo& hintInfo)>;
// Asked for help: the command (HELP_CONTEXT with the topic as data,
// HELP_CONTEXTPOPUP with the topic to show in a popup, HELP_SETPOPUP_POS with
// the popup's screen point as x | y << 16); false when nothing was shown.
// Clearing `callHelp` keeps a help file out of it.
using THelpEvent = TEvent<bool(UINT command, std::intptr_t data, bool& callHelp)>;
enum : UINT { HELP_CONTEXT = 0x0001, HELP_CONTEXTPOPUP = 0x0008, HELP_SETPOPUP_POS = 0x000d };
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

    // The status line's text: the long part of the hint of the control under
    // the mouse or of the menu item selected. OnHint is told of changes.
    const std::string& Hint() const { return hint_; }
    void SetHint(const std::string& hint);
    // Whether tool tips show at all; turning them off hides the one shown.
    bool ShowHint() const { return showHint_; }
    void SetShowHint(bool value);
    TColor HintColor() const { return hintColor_; }
    void SetHintColor(TColor color);
    // Milliseconds the mouse rests on a control before its tool tip shows,
    // the same when another tool tip was just shown, and how long one stays.
    int HintPause() const { return hintPause_; }
    void SetHintPause(int ms) { hintPause_ = ms; }
    int HintShortPause() const { return hintShortPause_; }
    void SetHintShortPause(int ms) { hintShortPause_ = ms; }
    int HintHidePause() const { return hintHidePause_; }
    void SetHintHidePause(int ms) { hintHidePause_ = ms; }
    // Whether a hint names the shortcut of its command: "Save (Ctrl+S)".
    bool HintShortCuts() const { return hintShortCuts_; }
    void SetHintShortCuts(bool value) { hintShortCuts_ = value; }
    // The tool tip shown now (null while none was made).
    THintWindow* HintWindow() const { return hintWindow_; }
    // Shows the tool tip of the control under the screen point now.
    void ActivateHint(TPoint cursorPos);
    // Hides the tool tip; the mouse must come to a control again for the next.
    void CancelHint();
    void HideHint();
    // A mouse message of `control`: starts, moves and cancels tool tips and
    // keeps Hint up to date. Controls call it for each one.
    void HintMouseMessage(TControl* control, const TMessage& message);
    // The mouse left every control of the program.
    void HintMouseLeft();
    // Shows the help topic through OnHelp (the program has no help file);
    // false when nothing showed it.
    bool HelpContext(int context);
    // Any help command through OnHelp; false when nothing took it.
    bool HelpCommand(UINT command, std::intptr_t data);
    // The hint timer of the application's window ran out.
    void HintTimerExpired();

    TIdleEvent OnIdle;
    TExceptionEvent OnException;
    TMessageEvent OnMessage;
    TNotifyEvent OnActivate;
    TNotifyEvent OnDeactivate;
    TNotifyEvent OnHint;
    TShowHintEvent OnShowHint;
    THelpEvent OnHelp;

protected:
    void Notification(TComponent* component, TOperation operation) override;

private:
    bool ProcessMessage(MSG& msg);
    bool IsKeyMsg(MSG& msg);
    // Ctrl+F4 and Ctrl+F6 of the main MDI frame's active child.
    bool IsMDIMsg(MSG& msg);
    void Idle();
    // The action update of every visible, enabled form.
    void UpdateFormActions();
    void FormCreated(TCustomForm* form);
    enum class HintTimerMode { Show, Hide };
    void StartHintTimer(int ms, HintTimerMode mode);
    void StopHintTimer();

    HWND handle_ = nullptr;
    std::string title_;
    TCustomForm* mainForm_ = nullptr;
    bool showMainForm_ = true;
    bool terminated_ = false;
    int modalLevel_ = 0;

    std::string hint_;
    bool showHint_ = true;
    TColor hintColor_ = clInfoBk;
    int hintPause_ = 500;
    int hintShortPause_ = 0;
    int hintHidePause_ = 2500;
    bool hintShortCuts_ = true;
    THintWindow* hintWindow_ = nullptr;
    TControl* hintControl_ = nullptr;
    std::weak_ptr<void> hintControlAlive_;
    bool hintActive_ = false;
    TRect hintCursorRect_;
    bool hintTimerRunning_ = false;
    HintTimerMode hintTimerMode_ = HintTimerMode::Show;
};

// The class of the application's tool tips (THintWindow unless set).
THintWindowClass& HintWindowClass();

extern TApplication* Application;

}  // namespace platform
