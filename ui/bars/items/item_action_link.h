// The link between a bar item and its action: the action pushes its changes
// through it, and each item property follows the action only while the
// item still shows what the action had.
#pragma once

#include "platform/forms/actions.h"
#include "ui/bars/core/bar_types.h"

namespace bars {

class TdxBarItemActionLink : public platform::Derive<TdxBarItemActionLink, platform::TActionLink> {
public:
    using Derive::Derive;

    // Raises the platform's cast error for a client that is not an item.
    void AssignClient(platform::TObject* client) override;
    bool IsCaptionLinked() override;
    bool IsCheckedLinked() override;
    bool IsEnabledLinked() override;
    bool IsHelpContextLinked() override;
    bool IsHintLinked() override;
    bool IsImageIndexLinked() override;
    bool IsShortCutLinked() override;
    bool IsVisibleLinked() override;
    bool IsOnExecuteLinked() override;
    void SetCaption(const std::string& value) override;
    void SetChecked(bool value) override;
    void SetEnabled(bool value) override;
    void SetHelpContext(int value) override;
    void SetHint(const std::string& value) override;
    void SetImageIndex(int value) override;
    void SetShortCut(platform::TShortCut value) override;
    void SetVisible(bool value) override;
    void SetOnExecute(const platform::TNotifyEvent& handler) override;

    TdxBarItem* Client() const { return client_; }

private:
    TdxBarItem* client_ = nullptr;
};

}  // namespace bars
