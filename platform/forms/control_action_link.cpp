// The control's action link, and the control's side of actions: binding one,
// taking its values, running it from a click, and the target test the
// standard actions ask every control.
#include "platform/forms/control_action_link.h"

#include "platform/forms/application.h"
#include "platform/forms/control.h"
#include "platform/forms/control_messages.h"
#include "platform/forms/std_buttons.h"

namespace platform {

// Keeps a control in step with an action: its caption, enabled state, hint, visibility, click
// handler and, for buttons, the check. Each Set method of a link first asks the matching Linked
// method whether control and action still agree and writes to the control if so; a value changed
// on the control alone thereby stops following. SetAction makes the link, then ActionChange copies
// the starting values, and FreeActionLink takes the link away again. The links reach the control
// through pointers set by AssignClient, so that must run before any of these tests.
void TControlActionLink::AssignClient(TObject* client) { client_ = client->As<TControl>(); }

bool TControlActionLink::IsCaptionLinked() {
    return TActionLink::IsCaptionLinked() && client_->Caption() == CustomAction()->Caption();
}

bool TControlActionLink::IsEnabledLinked() {
    return TActionLink::IsEnabledLinked() && client_->Enabled() == CustomAction()->Enabled();
}

bool TControlActionLink::IsHintLinked() {
    return TActionLink::IsHintLinked() && client_->Hint() == CustomAction()->Hint();
}

bool TControlActionLink::IsVisibleLinked() {
    return TActionLink::IsVisibleLinked() && client_->Visible() == CustomAction()->Visible();
}

bool TControlActionLink::IsOnExecuteLinked() {
    return TActionLink::IsOnExecuteLinked() && Action() && client_->OnClick == Action()->OnExecute();
}

// Has to be called while the action still holds its old caption. With control and action both at
// "Open", a call with "Load" passes the test and writes; had the action already changed to "Load",
// "Open" would no longer match and the control would be left behind.
void TControlActionLink::SetCaption(const std::string& value) {
    if (IsCaptionLinked()) client_->SetCaption(value);
}

void TControlActionLink::SetEnabled(bool value) {
    if (IsEnabledLinked()) client_->SetEnabled(value);
}

void TControlActionLink::SetHint(const std::string& value) {
    if (IsHintLinked()) client_->SetHint(value);
}

void TControlActionLink::SetVisible(bool value) {
    if (IsVisibleLinked()) client_->SetVisible(value);
}

void TControlActionLink::SetOnExecute(const TNotifyEvent& handler) {
    if (IsOnExecuteLinked()) client_->OnClick = handler;
}

bool TControlActionLink::DoShowHint(std::string& hint) {
    TCustomAction* action = CustomAction();
    if (!action) return true;
    if (!action->DoHint(hint)) return false;
    // Added after DoHint, so a hint replaced by the handler gets the shortcut too, and one left
    // empty does not show a bare shortcut.
    if (Application && Application->HintShortCuts() && action->ShortCut() != 0 && !hint.empty())
        hint += " (" + ShortCutToText(action->ShortCut()) + ")";
    return true;
}

void TButtonActionLink::AssignClient(TObject* client) {
    TWinControlActionLink::AssignClient(client);
    button_ = client->As<TButtonControl>();
}

bool TButtonActionLink::IsCheckedLinked() {
    return TWinControlActionLink::IsCheckedLinked() && button_->Checked() == CustomAction()->Checked();
}

void TButtonActionLink::SetChecked(bool value) {
    if (IsCheckedLinked()) button_->SetCheckedQuietly(value);
}

// --- The control's side ----------------------------------------------------------------

TBasicAction* TControl::Action() const { return actionLink_ ? actionLink_->Action() : nullptr; }

void TControl::SetAction(TBasicAction* action) {
    if (!action) {
        FreeActionLink();
        return;
    }
    controlStyle_ |= csActionClient;
    if (!actionLink_)
        actionLink_ = static_cast<TControlActionLink*>(NewActionLink(GetActionLinkClass(), this));
    actionLink_->SetAction(action);
    ActionChange(action, action->HasState(csLoading));
    action->FreeNotification(this);
}

void TControl::FreeActionLink() {
    // Action() reads through the link, so the action has to be fetched before the link is deleted.
    if (TBasicAction* action = Action()) action->RemoveFreeNotification(this);
    delete actionLink_;
    actionLink_ = nullptr;
    controlStyle_ &= ~csActionClient;
}

ClassRef<TControlActionLink> TControl::GetActionLinkClass() const { return ClassOf<TControlActionLink>(); }

// With checkDefaults, which SetAction passes while the action is loading, a value is copied only
// where the control's own looks untouched. A control named "Button1" with the caption "Button1"
// takes the action's caption, one that says "Go" keeps it, and a control already disabled or
// hidden stays so.
void TControl::ActionChange(TObject* sender, bool checkDefaults) {
    auto* action = dynamic_cast<TCustomAction*>(sender);
    if (!action) return;
    if (!checkDefaults || Caption().empty() || Caption() == Name()) SetCaption(action->Caption());
    if (!checkDefaults || Enabled()) SetEnabled(action->Enabled());
    if (!checkDefaults || Hint().empty()) SetHint(action->Hint());
    if (!checkDefaults || Visible()) SetVisible(action->Visible());
    if (!checkDefaults || !OnClick) OnClick = action->OnExecute();
}

ClassRef<TControlActionLink> TWinControl::GetActionLinkClass() const {
    return ClassOf<TWinControlActionLink>();
}

ClassRef<TControlActionLink> TButtonControl::GetActionLinkClass() const { return ClassOf<TButtonActionLink>(); }

void TButtonControl::ActionChange(TObject* sender, bool checkDefaults) {
    TWinControl::ActionChange(sender, checkDefaults);
    if (auto* action = dynamic_cast<TCustomAction*>(sender); action && (!checkDefaults || !Checked()))
        SetCheckedQuietly(action->Checked());
}

void TButtonControl::SetCheckedQuietly(bool value) {
    const bool disabled = clicksDisabled_;
    clicksDisabled_ = true;
    // The destructor puts the old flag back even if SetChecked throws, and restoring the saved
    // value rather than false keeps an outer quiet call quiet. The life token covers a button
    // destroyed during SetChecked, whose field must not be written.
    struct Restore {
        TButtonControl* button;
        std::weak_ptr<void> alive;
        bool disabled;
        ~Restore() {
            if (!alive.expired()) button->clicksDisabled_ = disabled;
        }
    } restore{this, LifeToken(), disabled};
    SetChecked(value);
}

void TControl::CMHintShow(TMessage& m) {
    auto* info = reinterpret_cast<THintInfo*>(m.LParam);
    if (actionLink_ && info && !actionLink_->DoShowHint(info->HintStr)) m.Result = 1;
}

bool TControl::ExecuteAction(TBasicAction* action) {
    if (!action->HandlesTarget(this)) return false;
    action->ExecuteTarget(this);
    return true;
}

bool TControl::UpdateAction(TBasicAction* action) {
    if (!action->HandlesTarget(this)) return false;
    action->UpdateTarget(this);
    return true;
}

void TControl::InitiateAction() {
    if (actionLink_) actionLink_->Update();
}

}  // namespace platform
