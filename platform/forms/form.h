// Forms: top-level windows with a border and caption, a style (normal or
// stay-on-top), a position, a window state, the active control and focus
// moves inside the form, keyboard preview, closing with a close query and
// close actions, and modal showing with a local message loop while the other
// windows are disabled.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/forms/custom_control.h"

namespace platform {

class TIcon;

enum TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
// Controls other than forms take bsNone or bsSingle.
using TBorderStyle = TFormBorderStyle;
enum TBorderIcon : unsigned { biSystemMenu = 1, biMinimize = 2, biMaximize = 4, biHelp = 8 };
using TBorderIcons = unsigned;
enum TFormStyle { fsNormal, fsMDIChild, fsMDIForm, fsStayOnTop };
enum TPosition {
    poDesigned, poDefault, poDefaultPosOnly, poDefaultSizeOnly, poScreenCenter, poDesktopCenter,
    poMainFormCenter, poOwnerFormCenter
};
enum TWindowState { wsNormal, wsMinimized, wsMaximized };
enum TCloseAction { caNone, caHide, caFree, caMinimize };
enum TTileMode { tbHorizontal, tbVertical };
enum TFormStateBit : unsigned {
    fsCreating = 1, fsVisible = 2, fsShowing = 4, fsModal = 8, fsCreatedMDIChild = 16, fsActivated = 32
};
using TFormState = unsigned;

using TModalResult = int;
enum : TModalResult {
    mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4, mrIgnore = 5, mrYes = 6, mrNo = 7,
    mrAll = 8, mrNoToAll = 9, mrYesToAll = 10, mrOK = mrOk
};

using TCloseEvent = TEvent<void(TObject* sender, TCloseAction& action)>;
using TCloseQueryEvent = TEvent<void(TObject* sender, bool& canClose)>;
using TShortCutEvent = TEvent<void(TMessage& message, bool& handled)>;

class TCustomForm : public Derive<TCustomForm, TCustomControl> {
public:
    explicit TCustomForm(TComponent* owner);
    ~TCustomForm() override;
    void BeforeDestruction() override;
    static void DeclareMessages(TMessageMap<TCustomForm>& map);
    // Tells OnCreate; the application calls it when it makes a form.
    virtual void AfterConstruction();

    TFormBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TFormBorderStyle style);
    TBorderIcons BorderIcons() const { return borderIcons_; }
    void SetBorderIcons(TBorderIcons icons);
    TFormStyle FormStyle() const { return formStyle_; }
    void SetFormStyle(TFormStyle style);
    TPosition Position() const { return position_; }
    void SetPosition(TPosition position) { position_ = position; }
    TWindowState WindowState() const { return windowState_; }
    void SetWindowState(TWindowState state);
    // The form's icon, made empty on first use: its window's big icon
    // (WM_SETICON), which the caption and the MDI frame's menu show. Set
    // copies the picture.
    TIcon* Icon();
    void SetIcon(TIcon* icon);
    // A client area smaller than the controls scrolls them (form_scroll.cpp):
    // on by default.
    bool AutoScroll() const { return autoScroll_; }
    void SetAutoScroll(bool value);
    // How far the controls are scrolled.
    TPoint ScrollPosition() const { return scrollPosition_; }
    bool KeyPreview() const { return keyPreview_; }
    void SetKeyPreview(bool value) { keyPreview_ = value; }
    TFormState FormState() const { return formState_; }
    bool Active() const { return active_; }

    TWinControl* ActiveControl() const { return activeControl_; }
    // Raises EInvalidOperation ("Cannot focus a disabled or invisible
    // window") for a control that is not on this form or cannot take focus.
    void SetActiveControl(TWinControl* control);
    void FocusControl(TWinControl* control);
    // Takes the focus away from `control` (and its children) before it goes.
    void DefocusControl(TWinControl* control, bool removing);
    // Moves the focus bookkeeping to `control`: CM_DEACTIVATE and CM_ACTIVATE
    // between forms, CM_EXIT and CM_ENTER along the parent chains. False
    // when a handler moved the focus elsewhere meanwhile.
    bool SetFocusedControl(TWinControl* control);
    void SetFocus() override;
    bool CanFocus() override { return Visible() && Enabled(); }

    // See-through forms (form_alpha.cpp), where the window system has
    // layered windows: the whole form at AlphaBlendValue (0 invisible, 255
    // opaque) when AlphaBlend, and its TransparentColorValue pixels not at
    // all when TransparentColor. MDI children stay opaque.
    bool AlphaBlend() const { return alphaBlend_; }
    void SetAlphaBlend(bool value);
    std::uint8_t AlphaBlendValue() const { return alphaBlendValue_; }
    void SetAlphaBlendValue(std::uint8_t value);
    bool TransparentColor() const { return transparentColor_; }
    void SetTransparentColor(bool value);
    TColor TransparentColorValue() const { return transparentColorValue_; }
    void SetTransparentColorValue(TColor color);

    TModalResult ModalResult() const { return modalResult_; }
    void SetModalResult(TModalResult result) { modalResult_ = result; }
    // Raises EInvalidOperation ("Cannot make a visible window modal") for a
    // visible, disabled or already modal form.
    virtual TModalResult ShowModal();
    void Show();
    void Hide() { SetVisible(false); }
    void Close();
    virtual bool CloseQuery();
    // Frees the form once the messages now queued are handled.
    void Release();

    // A key message a control of the form got first: true when OnShortCut
    // handled it as a shortcut.
    virtual bool IsShortCut(TMessage& message);

    // An MDI frame's client window, which holds the children (null for
    // other forms); the children, the front one first; their arrangement.
    HWND ClientHandle() const { return clientHandle_; }
    int MDIChildCount();
    TCustomForm* MDIChildren(int index);
    TCustomForm* ActiveMDIChild();
    TTileMode TileMode() const { return tileMode_; }
    void SetTileMode(TTileMode mode) { tileMode_ = mode; }
    void Cascade();
    void Tile();
    void ArrangeIcons();
    void Next();
    void Previous();

    // Updates the actions of the form's action lists and of its controls;
    // the application calls it for the visible forms when it goes idle.
    virtual void UpdateActions();

    TRect ClientRect() override;
    bool DoKey(TMessage& m, bool down) { return TWinControl::DoKey(m, down); }
    bool DoKeyPress(TMessage& m) { return TWinControl::DoKeyPress(m); }

    TNotifyEvent OnCreate;
    TNotifyEvent OnDestroy;
    TNotifyEvent OnShow;
    TNotifyEvent OnHide;
    TNotifyEvent OnActivate;
    TNotifyEvent OnDeactivate;
    TNotifyEvent OnPaint;
    TCloseEvent OnClose;
    TCloseQueryEvent OnCloseQuery;
    TShortCutEvent OnShortCut;

protected:
    void CreateParams(TCreateParams& params) override;
    void CreateWnd() override;
    // An MDI frame takes its children's windows down with its own and makes
    // them again with its next window.
    void DestroyHandle() override;
    void CreateWindowHandle(const TCreateParams& params) override;
    void DestroyWindowHandle() override;
    void DefaultHandler(TMessage& message) override;
    void WndProc(TMessage& message) override;
    void AlignControls(TControl* control, TRect& rect) override;
    void Resize() override;
    void Paint() override;
    virtual void Activate();
    virtual void Deactivate();
    virtual void DoShow();
    virtual void DoHide();
    virtual void DoClose(TCloseAction& action);
    // An MDI child refuses to be hidden ("Cannot hide an MDI Child Form").
    void VisibleChanging() override;

private:
    void WMActivate(TMessage& m);
    void WMClose(TMessage& m);
    void WMSize(TMessage& m);
    void WMHScroll(TMessage& m);
    void WMVScroll(TMessage& m);
    void ScrollMessage(int bar, TMessage& m);
    bool ScrollsControls() const;
    // The right and bottom edges of the scrolled controls, unscrolled.
    TPoint ControlsExtent() const;
    // Shows the bars the extent needs, at the position nearest `wanted`.
    void UpdateScrollBars(TPoint wanted);
    void ScrollControlsTo(TPoint position);
    void CMActivate(TMessage& m);
    void CMDeactivate(TMessage& m);
    void CMShowingChanged(TMessage& m);
    void CMDialogKey(TMessage& m);
    void CMRelease(TMessage& m);
    void WMMDIActivate(TMessage& m);
    void CMActionExecute(TMessage& m);
    void CMActionUpdate(TMessage& m);
    bool DispatchActionMessage(TMessage& m, bool execute);
    // Runs the action of one of the form's action lists whose shortcut the key is.
    bool IsActionListShortCut(TMessage& message);
    void ChangeMDIStyle(TFormStyle style);
    void CreateClientWindow();
    void RecreateMDIChildren();
    std::vector<TCustomForm*> MDIChildList();
    void SetActive(bool active);
    void SetWindowFocus();
    void CloseModal();
    void PlaceWindow();
    void ApplyLayered();
    void IconChanged(TObject* sender);

    TFormBorderStyle borderStyle_ = bsSizeable;
    TBorderIcons borderIcons_ = biSystemMenu | biMinimize | biMaximize;
    TFormStyle formStyle_ = fsNormal;
    TPosition position_ = poDesigned;
    TWindowState windowState_ = wsNormal;
    bool keyPreview_ = false;
    bool autoScroll_ = true;
    bool updatingScrollBars_ = false;
    TPoint scrollPosition_{0, 0};
    TFormState formState_ = fsCreating;
    bool active_ = false;
    TWinControl* activeControl_ = nullptr;
    TWinControl* focusedControl_ = nullptr;
    TModalResult modalResult_ = mrNone;
    int focusCount_ = 0;
    bool alphaBlend_ = false;
    std::uint8_t alphaBlendValue_ = 255;
    bool transparentColor_ = false;
    TColor transparentColorValue_ = clBlack;
    HWND clientHandle_ = nullptr;
    TTileMode tileMode_ = tbHorizontal;
    std::unique_ptr<TIcon> icon_;
    // The children whose windows went with the frame's, the back one first.
    std::vector<std::pair<TCustomForm*, std::weak_ptr<void>>> childrenToRecreate_;
};

class TForm : public Derive<TForm, TCustomForm> {
public:
    using Derive::Derive;
};

}  // namespace platform
