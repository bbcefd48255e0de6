// The item's action link.
#include "ui/bars/items/item_action_link.h"

#include "ui/bars/core/bar_keys.h"
#include "ui/bars/items/bar_buttons.h"
#include "ui/bars/items/bar_item.h"

namespace bars {

using platform::TCustomAction;

// Carries changes of an action over to the bar item that follows it, one property at a time. Each
// setter first asks its matching test, which holds while the base link agrees and the item's
// present value equals the action's. An item value that was changed on its own therefore stops
// following and is left as it is. The tests read the action's value at the moment of the call, so
// a setter has to run before the action stores its new value.
void TdxBarItemActionLink::AssignClient(platform::TObject* client) { client_ = client->As<TdxBarItem>(); }

bool TdxBarItemActionLink::IsCaptionLinked() {
    return TActionLink::IsCaptionLinked() && client_->Caption() == CustomAction()->Caption();
}

bool TdxBarItemActionLink::IsCheckedLinked() {
    // A checked state is known here for buttons alone: for another kind of item the cast gives
    // null and the test fails.
    auto* button = dynamic_cast<TdxBarButton*>(client_);
    return TActionLink::IsCheckedLinked() && button && button->Down() == CustomAction()->Checked();
}

bool TdxBarItemActionLink::IsEnabledLinked() {
    return TActionLink::IsEnabledLinked() && client_->Enabled() == CustomAction()->Enabled();
}

bool TdxBarItemActionLink::IsHelpContextLinked() {
    return TActionLink::IsHelpContextLinked() && client_->HelpContext() == CustomAction()->HelpContext();
}

// A hint the item derived from its caption still follows the action.
bool TdxBarItemActionLink::IsHintLinked() {
    if (!TActionLink::IsHintLinked()) return false;
    const std::string& hint = client_->Hint();
    // With an action hint "Save file" and an item whose hint and display caption are both "Save",
    // the second comparison keeps the hint linked.
    return hint == CustomAction()->Hint() || hint == client_->DisplayCaption();
}

bool TdxBarItemActionLink::IsImageIndexLinked() {
    return TActionLink::IsImageIndexLinked() && client_->GetActionImageIndex() == CustomAction()->ImageIndex();
}

bool TdxBarItemActionLink::IsShortCutLinked() {
    return TActionLink::IsShortCutLinked() && client_->ShortCut() == CustomAction()->ShortCut();
}

bool TdxBarItemActionLink::IsVisibleLinked() {
    // Item visibility is not a bool, so both directions go through the same conversion.
    return TActionLink::IsVisibleLinked() && client_->Visible() == BoolToItemVisible(CustomAction()->Visible());
}

bool TdxBarItemActionLink::IsOnExecuteLinked() {
    return TActionLink::IsOnExecuteLinked() && Action() && client_->OnClick == Action()->OnExecute();
}

void TdxBarItemActionLink::SetCaption(const std::string& value) {
    if (IsCaptionLinked()) client_->SetCaption(value);
}

void TdxBarItemActionLink::SetChecked(bool value) {
    // The static cast holds because IsCheckedLinked has just found the client to be a button.
    if (IsCheckedLinked()) static_cast<TdxBarButton*>(client_)->SetDown(value);
}

void TdxBarItemActionLink::SetEnabled(bool value) {
    if (IsEnabledLinked()) client_->SetEnabled(value);
}

void TdxBarItemActionLink::SetHelpContext(int value) {
    if (IsHelpContextLinked()) client_->SetHelpContext(value);
}

void TdxBarItemActionLink::SetHint(const std::string& value) {
    if (IsHintLinked()) client_->SetHint(value);
}

void TdxBarItemActionLink::SetImageIndex(int value) {
    if (IsImageIndexLinked()) client_->SetActionImageIndex(value);
}

void TdxBarItemActionLink::SetShortCut(platform::TShortCut value) {
    if (IsShortCutLinked()) client_->SetShortCut(value);
}

void TdxBarItemActionLink::SetVisible(bool value) {
    if (IsVisibleLinked()) client_->SetVisible(BoolToItemVisible(value));
}

void TdxBarItemActionLink::SetOnExecute(const platform::TNotifyEvent& handler) {
    if (IsOnExecuteLinked()) client_->OnClick = handler;
}

}  // namespace bars
