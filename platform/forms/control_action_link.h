// The link between a control and its action: the control's caption,
// enabled state, hint, visibility and OnClick follow the action for as long
// as the control still shows what the action had.
#pragma once

#include "platform/forms/actions.h"

namespace platform {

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

protected:
    TControl* Client() const { return client_; }

private:
    TControl* client_ = nullptr;
};

}  // namespace platform
