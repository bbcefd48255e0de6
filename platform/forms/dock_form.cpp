// The tool form a floating control lives in.
#include "platform/forms/dock_form.h"

namespace platform {

TCustomDockForm::TCustomDockForm(TComponent* owner) : Derive(owner) {
    SetBorderStyle(bsSizeToolWin);
    SetDockSite(true);
}

void TCustomDockForm::DeclareMessages(TMessageMap<TCustomDockForm>& map) {
    map.On<&TCustomDockForm::CMDockNotification>(CM_DOCKNOTIFICATION);
}

void TCustomDockForm::DoRemoveDockClient(TControl* client) {
    TCustomForm::DoRemoveDockClient(client);
    if (DockClientCount() == 0 && !HasState(csDestroying)) Release();
}

// The caption follows the client's; the form shows while the client does.
void TCustomDockForm::CMDockNotification(TMessage& m) {
    auto* client = reinterpret_cast<TControl*>(m.WParam);
    auto* notice = reinterpret_cast<TMessage*>(m.LParam);
    if (!client || !notice) return;
    if (notice->Msg == CM_TEXTCHANGED) SetCaption(client->Caption());
    if (notice->Msg == CM_VISIBLECHANGED) SetVisible(client->Visible());
}

}  // namespace platform
