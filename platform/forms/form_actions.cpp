// A form's part in actions: finding the target of an action that asks the
// forms (the active control, the form, an MDI frame's active child, then the
// visible controls), and the idle update of the form's actions.
#include <algorithm>

#include "platform/forms/action_list.h"
#include "platform/forms/form.h"
#include "platform/forms/screen.h"
#include "platform/rtl/class_cast.h"

namespace platform {

namespace {

bool OfferAction(TControl* control, TBasicAction* action, bool execute) {
    if (!control) return false;
    return execute ? control->ExecuteAction(action) : control->UpdateAction(action);
}

bool OfferToClients(TWinControl* container, TBasicAction* action, bool execute) {
    if (!container->Showing()) return false;
    for (int i = 0; i < container->ControlCount(); ++i) {
        TControl* control = container->Controls(i);
        if (control->Visible() && OfferAction(control, action, execute)) return true;
        if (auto* w = dynamic_cast<TWinControl*>(control); w && OfferToClients(w, action, execute)) return true;
    }
    return false;
}

void CollectLinkedActions(TWinControl* container, std::vector<TControl*>& clients) {
    if (!container->Showing()) return;
    for (int i = 0; i < container->ControlCount(); ++i) {
        TControl* control = container->Controls(i);
        if ((control->ControlStyle() & csActionClient) && control->Visible()) clients.push_back(control);
        if (auto* w = dynamic_cast<TWinControl*>(control)) CollectLinkedActions(w, clients);
    }
}

}  // namespace

bool TCustomForm::DispatchActionMessage(TMessage& m, bool execute) {
    if (HasState(csDesigning) || !Showing()) return false;
    auto* action = reinterpret_cast<TBasicAction*>(m.LParam);
    if (OfferAction(activeControl_, action, execute) || OfferAction(this, action, execute)) return true;
    // The active child of a frame, unless it was asked already as the active form.
    if (TCustomForm* child = ActiveMDIChild(); child && (!Screen || Screen->ActiveCustomForm() != child))
        if (child->Perform(m.Msg, 0, m.LParam) == 1) return true;
    return OfferToClients(this, action, execute);
}

void TCustomForm::CMActionExecute(TMessage& m) {
    if (DispatchActionMessage(m, true)) m.Result = 1;
}

void TCustomForm::CMActionUpdate(TMessage& m) {
    if (DispatchActionMessage(m, false)) m.Result = 1;
}

// Asked on every key press: the lists are found without a type search.
bool TCustomForm::IsActionListShortCut(TMessage& message) {
    std::weak_ptr<void> alive = LifeToken();
    for (int i = 0; i < ComponentCount(); ++i) {
        if (auto* list = ClassCast<TCustomActionList>(Components(i)); list && list->IsShortCut(message))
            return true;
        if (alive.expired()) return true;
    }
    return false;
}

void TCustomForm::UpdateActions() {
    if (HasState(csDesigning) || !Showing()) return;
    std::weak_ptr<void> alive = LifeToken();
    // Each action once: those of the form's lists, then those of its
    // controls that no list of the form holds.
    std::vector<TBasicAction*> actions;
    for (int i = 0; i < ComponentCount(); ++i)
        if (auto* list = dynamic_cast<TCustomActionList*>(Components(i)))
            for (int j = 0; j < list->ActionCount(); ++j) actions.push_back(list->Actions(j));
    for (TBasicAction* action : actions) {
        action->Update();
        if (alive.expired()) return;
    }
    std::vector<TControl*> clients{this};
    CollectLinkedActions(this, clients);
    std::vector<std::weak_ptr<void>> clientsAlive;
    for (TControl* client : clients) clientsAlive.push_back(client->LifeToken());
    for (std::size_t i = 0; i < clients.size(); ++i) {
        if (clientsAlive[i].expired()) continue;
        TControl* client = clients[i];
        TBasicAction* action = client->Action();
        // An action client without an action of its own still takes the
        // idle update (a site of toolbars updates its buttons' actions).
        if (!action) {
            client->InitiateAction();
            if (alive.expired()) return;
            continue;
        }
        if (std::find(actions.begin(), actions.end(), action) != actions.end()) continue;
        actions.push_back(action);
        client->InitiateAction();
        if (alive.expired()) return;
    }
}

}  // namespace platform
