// The links between controls and their actions: a control's caption,
// enabled state, hint, visibility and OnClick follow the action for as long
// as the control still shows what the action had; windowed controls link
// the same way, and buttons also follow the action's checked state.
#pragma once

#include "platform/forms/actions.h"

namespace platform {

class TButtonControl;
class TControl;

class TControlActionLink : public Derive<TControlActionLink, TActionLink> {
public:
    using Derive::Derive;

    // Raises EInvalidCast for a client that is not a control.
    void AssignClient(TObject* client) override;
    bool IsCaptionLinked() override;
    bool IsEnabledLinked() override;
    bool IsHintLinked() override;
    bool IsVisibleLinked() override;
    bool IsOnExecuteLinked() override;
    void SetCaption(const std::string& value) override;
    void SetEnabled(bool value) override;
    void SetHint(const std::string& value) override;
    void SetVisible(bool value) override;
    void SetOnExecute(const TNotifyEvent& handler) override;
    // The tool tip of the control is about to show `hint`: the action's
    // OnHint may change or refuse it (false), and with the application's
    // HintShortCuts the action's shortcut follows it: "Save (Ctrl+S)".
    virtual bool DoShowHint(std::string& hint);

protected:
    TControl* Client() const { return client_; }

private:
    TControl* client_ = nullptr;
};

// The link class of windowed controls, the base their own links build on.
class TWinControlActionLink : public Derive<TWinControlActionLink, TControlActionLink> {
public:
    using Derive::Derive;
};

// A button's checked state follows the action's while they agree; setting
// it from the action does not click the button.
class TButtonActionLink : public Derive<TButtonActionLink, TWinControlActionLink> {
public:
    using Derive::Derive;

    // Raises EInvalidCast for a client that is not a button control.
    void AssignClient(TObject* client) override;
    bool IsCheckedLinked() override;
    void SetChecked(bool value) override;

protected:
    TButtonControl* Button() const { return button_; }

private:
    TButtonControl* button_ = nullptr;
};

}  // namespace platform
