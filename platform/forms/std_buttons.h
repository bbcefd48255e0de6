// Buttons over the window system's BUTTON class: the push button (default
// and cancel buttons answering Return and Escape, a modal result that ends
// a modal form), the check box with its grayed state, the radio button that
// unchecks its siblings, and the group box that frames other controls.
#pragma once

#include <string>

#include "platform/forms/custom_control.h"
#include "platform/forms/form.h"

namespace platform {

// What the push button, check box and radio button share: a checked state
// and a way to change it without calling OnClick.
class TButtonControl : public Derive<TButtonControl, TWinControl> {
public:
    explicit TButtonControl(TComponent* owner);

    virtual bool Checked() const { return false; }
    virtual void SetChecked(bool) {}
    // Sets the checked state without calling OnClick (as an action does).
    void SetCheckedQuietly(bool value);

protected:
    ClassRef<TControlActionLink> GetActionLinkClass() const override;
    void ActionChange(TObject* sender, bool checkDefaults) override;
    // While true, a change of the checked state does not call Click.
    bool ClicksDisabled() const { return clicksDisabled_; }
    void SetClicksDisabled(bool value) { clicksDisabled_ = value; }

private:
    bool clicksDisabled_ = false;
};

class TButton : public Derive<TButton, TButtonControl> {
public:
    explicit TButton(TComponent* owner);
    static void DeclareMessages(TMessageMap<TButton>& map);

    // Return presses the default button unless another button has the focus.
    bool Default() const { return default_; }
    void SetDefault(bool value);
    // Escape presses the cancel button.
    bool Cancel() const { return cancel_; }
    void SetCancel(bool value) { cancel_ = value; }
    // Given to the parent form on a click: a modal form closes with it.
    TModalResult ModalResult() const { return modalResult_; }
    void SetModalResult(TModalResult value) { modalResult_ = value; }

    void Click() override;

protected:
    void CreateParams(TCreateParams& params) override;
    void CreateWnd() override;

private:
    void CNCommand(TMessage& m);
    void CMDialogKey(TMessage& m);
    void CMDialogChar(TMessage& m);
    void CMFocusChanged(TMessage& m);
    void SetButtonStyle(bool isDefault);

    bool default_ = false;
    bool cancel_ = false;
    // Whether Return presses this button now.
    bool active_ = false;
    TModalResult modalResult_ = mrNone;
};

enum TCheckBoxState { cbUnchecked, cbChecked, cbGrayed };
// Where the caption goes beside the box: taLeftJustify or taRightJustify.
using TLeftRight = TAlignment;

class TCustomCheckBox : public Derive<TCustomCheckBox, TButtonControl> {
public:
    explicit TCustomCheckBox(TComponent* owner);
    static void DeclareMessages(TMessageMap<TCustomCheckBox>& map);

    bool Checked() const override { return state_ == cbChecked; }
    void SetChecked(bool value) override { SetState(value ? cbChecked : cbUnchecked); }
    TCheckBoxState State() const { return state_; }
    // A change calls Click (and so OnClick), as a click of the user does.
    void SetState(TCheckBoxState state);
    // Whether a click passes through the grayed state.
    bool AllowGrayed() const { return allowGrayed_; }
    void SetAllowGrayed(bool value) { allowGrayed_ = value; }
    // Right: the box on the left of the caption.
    TLeftRight Alignment() const { return alignment_; }
    void SetAlignment(TLeftRight value);

protected:
    void CreateParams(TCreateParams& params) override;
    void CreateWnd() override;
    virtual void Toggle();

private:
    void CNCommand(TMessage& m);
    void CMDialogChar(TMessage& m);

    TCheckBoxState state_ = cbUnchecked;
    bool allowGrayed_ = false;
    TLeftRight alignment_ = taRightJustify;
};

class TCheckBox : public Derive<TCheckBox, TCustomCheckBox> {
public:
    using Derive::Derive;
};

class TRadioButton : public Derive<TRadioButton, TButtonControl> {
public:
    explicit TRadioButton(TComponent* owner);
    static void DeclareMessages(TMessageMap<TRadioButton>& map);

    bool Checked() const override { return checked_; }
    // Checking unchecks the other radio buttons of the same parent and
    // calls Click.
    void SetChecked(bool value) override;
    TLeftRight Alignment() const { return alignment_; }
    void SetAlignment(TLeftRight value);

protected:
    void CreateParams(TCreateParams& params) override;
    void CreateWnd() override;

private:
    void CNCommand(TMessage& m);
    void CMDialogChar(TMessage& m);
    void WMSetFocus(TMessage& m);

    bool checked_ = false;
    TLeftRight alignment_ = taRightJustify;
};

// A frame with a caption around other controls.
class TCustomGroupBox : public Derive<TCustomGroupBox, TCustomControl> {
public:
    explicit TCustomGroupBox(TComponent* owner);
    static void DeclareMessages(TMessageMap<TCustomGroupBox>& map);

protected:
    void AdjustClientRect(TRect& rect) override;
    void Paint() override;

private:
    void CMTextChanged(TMessage& m);
    void CMDialogChar(TMessage& m);
    int CaptionHeight();
};

class TGroupBox : public Derive<TGroupBox, TCustomGroupBox> {
public:
    using Derive::Derive;
};

}  // namespace platform
