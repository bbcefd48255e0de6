// What the thread hooks ask of the customization dialog: whether it is the
// active window (clicks on the customized bars then select their links),
// bringing it to the foreground when such a click is routed to a bar, and
// showing or hiding it with the MDI frame.
#include "platform/user/input.h"
#include "platform/user/messages.h"
#include "platform/user/window.h"
#include "ui/bars/customize/customization_form_base.h"
#include "ui/bars/hooks/bar_hook_seams.h"

namespace bars {

namespace {

platform::HWND DialogWindow() {
    TdxBarCustomCustomizationForm* dialog = CustomizationForm();
    return dialog && dialog->HandleAllocated() ? dialog->WindowHandle() : nullptr;
}

}  // namespace

bool TdxBarHookSeams::IsCustomizationFormActive() {
    const platform::HWND dialog = DialogWindow();
    return dialog && platform::GetActiveWindow() == dialog;
}

void TdxBarHookSeams::BringCustomizationFormToFront() {
    if (const platform::HWND dialog = DialogWindow()) platform::SetForegroundWindow(dialog);
}

void TdxBarHookSeams::CustomizationFormFollowOwner(const platform::WINDOWPOS& position) {
    if (TdxBarCustomCustomizationForm* dialog = CustomizationForm()) dialog->FollowOwnerVisibility(position.flags);
}

}  // namespace bars
