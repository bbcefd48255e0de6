// The inner text edit: the platform single-line edit window a text editor
// hosts for the typing. It passes its keys, mouse and focus changes to the
// editor first, shows its text aligned by the properties while unfocused,
// and is seen by the editor only through IcxInnerTextEdit, implemented by a
// companion object.
#pragma once

#include <memory>
#include <string>

#include "platform/forms/std_edit.h"
#include "ui/editors/edit_control.h"
#include "ui/editors/text_edit_properties.h"

namespace editors {

// The inner edit is made of two objects with one lifetime: the window, and a helper that the
// window owns and that points back at it. The editor holds the helper as an interface, and the
// helper reaches the window's protected setters through friendship. In the other direction the
// window keeps a pointer to its editor. Alignment, echo mode, password character and the
// key-handled flag are stored in the window, so both sides work on the same values. Erasing and
// frame painting are answered here without drawing, which leaves the visible surface to the paint
// handler.
class TcxCustomTextEdit;
class TcxCustomInnerTextEdit;

class IcxInnerTextEdit : public IcxCustomInnerEdit {
public:
    virtual void ClearSelection() = 0;
    virtual void CopyToClipboard() = 0;
    virtual platform::TAlignment GetAlignment() = 0;
    virtual bool GetAutoSelect() = 0;
    virtual TEditCharCase GetCharCase() = 0;
    virtual TcxEditEchoMode GetEchoMode() = 0;
    virtual int GetFirstVisibleCharIndex() = 0;
    virtual bool GetHideSelection() = 0;
    virtual char16_t GetImeLastChar() = 0;
    virtual bool GetKeyHandled() = 0;
    virtual int GetMaxLength() = 0;
    virtual bool GetMultiLine() = 0;
    // Returned by reference, so a caller can install or replace the handler through the interface
    // although there is no setter for it.
    virtual platform::TNotifyEvent& OnSelChange() = 0;
    virtual char16_t GetPasswordChar() = 0;
    // Positions and lengths in characters (UTF-16 units).
    virtual int GetSelLength() = 0;
    virtual int GetSelStart() = 0;
    // The size() of the result counts bytes while GetSelLength counts UTF-16 units, so neither can
    // stand in for the other. An é held as UTF-8, for example, is two bytes but one unit.
    virtual std::string GetSelText() = 0;
    virtual bool GetUseLeftAlignmentOnEditing() = 0;
    virtual void SelectAll() = 0;
    virtual void SetAlignment(platform::TAlignment value) = 0;
    virtual void SetAutoSelect(bool value) = 0;
    virtual void SetCharCase(TEditCharCase value) = 0;
    virtual void SetEchoMode(TcxEditEchoMode value) = 0;
    virtual void SetHideSelection(bool value) = 0;
    virtual void SetKeyHandled(bool value) = 0;
    virtual void SetMaxLength(int value) = 0;
    virtual void SetPasswordChar(char16_t value) = 0;
    virtual void SetSelLength(int value) = 0;
    virtual void SetSelStart(int value) = 0;
    virtual void SetSelText(const std::string& value) = 0;
    virtual void SetUseLeftAlignmentOnEditing(bool value) = 0;

protected:
    // Protected and not virtual, so code that holds only the interface cannot delete the object
    // behind it; its life is ruled by the window.
    ~IcxInnerTextEdit() = default;
};

// Must be defined ahead of the window class: InnerEditIntf there converts the helper pointer to
// its base interface inline, which needs the complete type.
class TcxCustomInnerTextEditHelper final : public IcxInnerTextEdit {
public:
    explicit TcxCustomInnerTextEditHelper(TcxCustomInnerTextEdit* edit) : edit_(edit) {}
    ~TcxCustomInnerTextEditHelper() = default;

    TcxCustomInnerTextEdit* Edit() const { return edit_; }

    platform::TWinControl* InnerControlOf() override;
    foundation::TcxContainer* ContainerOf() override;
    platform::LRESULT CallDefWndProc(platform::UINT msg, platform::WPARAM wParam, platform::LPARAM lParam) override;
    platform::Variant GetEditValue() override;
    void SetEditValue(const platform::Variant& value) override;
    platform::TNotifyEvent& OnChange() override;
    bool GetReadOnly() override;
    void SetReadOnly(bool value) override;
    void LockBounds(bool lock) override;
    void SafelySetFocus() override;

    void ClearSelection() override;
    void CopyToClipboard() override;
    platform::TAlignment GetAlignment() override;
    bool GetAutoSelect() override;
    TEditCharCase GetCharCase() override;
    TcxEditEchoMode GetEchoMode() override;
    int GetFirstVisibleCharIndex() override;
    bool GetHideSelection() override;
    // A fixed 0, since the helper keeps no record of IME input. Callers have to read it as "no
    // character".
    char16_t GetImeLastChar() override { return 0; }
    bool GetKeyHandled() override;
    int GetMaxLength() override;
    bool GetMultiLine() override;
    platform::TNotifyEvent& OnSelChange() override;
    char16_t GetPasswordChar() override;
    int GetSelLength() override;
    int GetSelStart() override;
    std::string GetSelText() override;
    bool GetUseLeftAlignmentOnEditing() override;
    void SelectAll() override;
    void SetAlignment(platform::TAlignment value) override;
    void SetAutoSelect(bool value) override;
    void SetCharCase(TEditCharCase value) override;
    void SetEchoMode(TcxEditEchoMode value) override;
    void SetHideSelection(bool value) override;
    void SetKeyHandled(bool value) override;
    void SetMaxLength(int value) override;
    void SetPasswordChar(char16_t value) override;
    void SetSelLength(int value) override;
    void SetSelStart(int value) override;
    void SetSelText(const std::string& value) override;
    void SetUseLeftAlignmentOnEditing(bool value) override;

private:
    // Not owned. It stays valid because the window owns the helper, so a helper or interface
    // pointer must not be kept beyond the life of the window.
    TcxCustomInnerTextEdit* edit_;
};

class TcxCustomInnerTextEdit : public platform::Derive<TcxCustomInnerTextEdit, platform::TCustomEdit>,
                               public IcxInnerEditProvider,
                               public foundation::IcxContainerInnerControl {
public:
    explicit TcxCustomInnerTextEdit(platform::TComponent* owner);
    ~TcxCustomInnerTextEdit() override;
    // Ties message numbers to the private handlers below. Declaring a new handler is not enough;
    // it has to be entered in this map before messages reach it.
    static void DeclareMessages(platform::TMessageMap<TcxCustomInnerTextEdit>& map);

    TcxCustomTextEdit* Container() const { return editor_; }
    TcxCustomInnerTextEditHelper* Helper() const { return helper_.get(); }
    // The value as it was set, which may differ from the one the window uses; EffectiveAlignment
    // gives the latter.
    platform::TAlignment Alignment() const { return alignment_; }
    TcxEditEchoMode EchoMode() const { return echoMode_; }
    char16_t OwnPasswordChar() const { return passwordChar_; }
    bool KeyHandled() const { return keyHandled_; }
    void SetKeyHandled(bool value) { keyHandled_ = value; }
    bool UseLeftAlignmentOnEditing() const { return useLeftAlignmentOnEditing_; }
    // The alignment the window is made with.
    platform::TAlignment EffectiveAlignment() const;

    // Lends the helper without giving up ownership; the pointer dies with the window.
    IcxCustomInnerEdit* InnerEditIntf() override { return helper_.get(); }
    platform::TWinControl* InnerControlOf() override { return this; }
    foundation::TcxContainer* ContainerOf() override;

    void SetBounds(int left, int top, int width, int height) override;
    // A window of several lines, which keeps the up and down keys.
    virtual bool IsMultiLine() const { return false; }

    platform::TNotifyEvent OnSelChange;

protected:
    // Lets the helper use the protected setters and the private state, so the interface can change
    // them while they stay closed to other code.
    friend class TcxCustomInnerTextEditHelper;
    // Alignment is a matter of window creation, so storing a new value does not by itself realign
    // a window that already exists.
    void SetInnerAlignment(platform::TAlignment value);
    void SetInnerEchoMode(TcxEditEchoMode value);
    void SetOwnPasswordChar(char16_t value);
    void SetInnerUseLeftAlignmentOnEditing(bool value);

    void CreateParams(platform::TCreateParams& params) override;
    void CreateWnd() override;
    // The key comes by reference, so a change the editor makes to it is seen by whatever handles
    // the key next.
    void KeyDown(std::uint16_t& key, platform::TShiftState shift) override;
    void KeyUp(std::uint16_t& key, platform::TShiftState shift) override;
    void KeyPress(char16_t& key) override;
    void MouseDown(platform::TMouseButton button, platform::TShiftState shift, int x, int y) override;
    void MouseMove(platform::TShiftState shift, int x, int y) override;
    void MouseUp(platform::TMouseButton button, platform::TShiftState shift, int x, int y) override;
    void Click() override;
    void DblClick() override;
    bool DoMouseWheel(platform::TShiftState shift, int wheelDelta, platform::TPoint mousePos) override;
    void DragOver(platform::TObject* source, int x, int y, platform::TDragState state, bool& accept) override;
    void DragDrop(platform::TObject* source, int x, int y) override;
    void WndProc(platform::TMessage& message) override;

private:
    // A snapshot of text and selection for later comparison. textSaved separates a saved text that
    // was empty from a text that was not saved, which the string alone could not tell.
    struct State {
        bool textSaved = false;
        std::string text;
        int selStart = 0;
        int selLength = 0;
    };
    // The text is optional in the snapshot; the selection alone is enough where only caret
    // movement matters.
    State SaveState(bool saveText);
    bool StateChanged(const State& state);
    void SetMargins();
    void PaintAligned(platform::TMessage& m);
    bool PaintsAligned();

    // The answer to this message decides which keys, such as the arrows, come to the window
    // instead of moving the focus within a dialog.
    void WMGetDlgCode(platform::TMessage& m);
    void WMSetFocus(platform::TMessage& m);
    void WMKillFocus(platform::TMessage& m);
    // A result of 1 tells Windows that the background is done, so nothing is cleared before
    // painting. The paint handler therefore has to cover the whole client area, or old pixels
    // remain.
    void WMEraseBkgnd(platform::TMessage& m) { m.Result = 1; }
    // Ends the message without the default handling, so a window border or scroll bar would not be
    // drawn in answer to it.
    void WMNCPaint(platform::TMessage& m) { m.Result = 0; }
    void WMClear(platform::TMessage& m);
    void WMUndo(platform::TMessage& m);
    void WMChar(platform::TMessage& m);
    void WMKeyDown(platform::TMessage& m);
    void WMPaint(platform::TMessage& m);
    void WMSize(platform::TMessage& m);
    void WMSetFont(platform::TMessage& m);
    void EMReplaceSel(platform::TMessage& m);
    void EMSetSel(platform::TMessage& m);

    std::unique_ptr<TcxCustomInnerTextEditHelper> helper_;
    // Starts as null, so code that can run early in construction has to check it before calling
    // the editor.
    TcxCustomTextEdit* editor_ = nullptr;
    platform::TAlignment alignment_ = platform::taLeftJustify;
    TcxEditEchoMode echoMode_ = eemNormal;
    bool keyHandled_ = false;
    // True from the very start, so calls arriving while the object is being built can be told from
    // later ones.
    bool creating_ = true;
    // A count and not a flag, so locks can nest: after two locks and one release it is still 1,
    // and the bounds stay locked.
    int boundsLockCount_ = 0;
    // In a Windows edit control 0 means that no masking character is set.
    char16_t passwordChar_ = 0;
    bool useLeftAlignmentOnEditing_ = true;
};

// The character index at the caret of an edit window.
int cxCaretCharIndex(platform::HWND edit);

}  // namespace editors
