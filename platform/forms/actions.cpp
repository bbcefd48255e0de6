// Actions and action links: executing and updating through the action
// list, the action's own handlers and the forms, and custom actions pushing
// every change to the links of their clients.
#include "platform/forms/actions.h"

#include <algorithm>

#include "platform/forms/action_list.h"
#include "platform/forms/application.h"
#include "platform/forms/control_messages.h"
#include "platform/forms/screen.h"

namespace platform {

namespace {

// Offers the action to the active form, then to the main form: they look
// for a target that handles it (CM_ACTIONEXECUTE or CM_ACTIONUPDATE).
bool DispatchToForms(UINT msg, TBasicAction* action) {
    // Both globals may be null, for example before the application object exists; that form is
    // then passed over.
    TCustomForm* active = Screen ? Screen->ActiveCustomForm() : nullptr;
    const LPARAM param = reinterpret_cast<LPARAM>(action);
    if (active && active->Perform(msg, 0, param) == 1) return true;
    TCustomForm* main = Application ? Application->MainForm() : nullptr;
    // The main form is skipped when it is also the active one, so it is not asked twice. Only a
    // result of exactly 1 counts as handled.
    return main && main != active && main->Perform(msg, 0, param) == 1;
}

}  // namespace

// --- Basic action -------------------------------------------------------------------

TBasicAction::TBasicAction(TComponent* owner) : Derive(owner) {}

// Unregistering clears the action pointer in each link, so links that outlive the action see null
// instead of a dangling pointer. The links themselves are not freed here.
TBasicAction::~TBasicAction() {
    while (!clients_.empty()) UnRegisterChanges(clients_.back());
}

bool TBasicAction::Execute() {
    if (!onExecute_) return false;
    // The copy keeps the callable alive if the handler assigns a new OnExecute. Having a handler
    // at all counts as handled, whatever it does.
    const TNotifyEvent handler = onExecute_;
    handler(this);
    return true;
}

bool TBasicAction::Update() {
    if (!OnUpdate) return false;
    const TNotifyEvent handler = OnUpdate;
    handler(this);
    return true;
}

bool TBasicAction::HandlesTarget(TObject*) { return false; }

void TBasicAction::ExecuteTarget(TObject*) {}

void TBasicAction::UpdateTarget(TObject*) {}

void TBasicAction::SetActionComponent(TComponent* component) {
    if (component == actionComponent_) return;
    // The notification request moves along with the pointer, so Notification can clear
    // actionComponent_ if the component is freed while the action runs.
    if (actionComponent_) actionComponent_->RemoveFreeNotification(this);
    actionComponent_ = component;
    if (actionComponent_) actionComponent_->FreeNotification(this);
}

void TBasicAction::Notification(TComponent* component, TOperation operation) {
    TComponent::Notification(component, operation);
    if (operation == TOperation::opRemove && component == actionComponent_) actionComponent_ = nullptr;
}

void TBasicAction::SetOnExecute(const TNotifyEvent& handler) {
    if (handler == onExecute_) return;
    // A copy: a link may replace its client's handler that `handler` is.
    const TNotifyEvent value = handler;
    // The links hear of the new handler while onExecute_ still holds the old one, so a link can
    // tell whether its client still uses the action's handler. The loop walks a copy because a
    // link may unregister itself meanwhile.
    for (TBasicActionLink* link : std::vector<TBasicActionLink*>(clients_)) link->SetOnExecute(value);
    onExecute_ = value;
    Change();
}

void TBasicAction::Change() {
    if (OnChange) {
        const TNotifyEvent handler = OnChange;
        handler(this);
    }
}

// Registering twice has no effect. The link is not taken off another action here, so a caller that
// moves a link has to unregister it first, as SetAction does.
void TBasicAction::RegisterChanges(TBasicActionLink* link) {
    if (std::find(clients_.begin(), clients_.end(), link) != clients_.end()) return;
    link->action_ = this;
    clients_.push_back(link);
}

void TBasicAction::UnRegisterChanges(TBasicActionLink* link) {
    auto it = std::find(clients_.begin(), clients_.end(), link);
    // A link registered elsewhere is left alone, so its action_ is not cleared by mistake.
    if (it == clients_.end()) return;
    clients_.erase(it);
    link->action_ = nullptr;
}

// --- Links ---------------------------------------------------------------------------

TBasicActionLink::TBasicActionLink(TObject*) {}

TBasicActionLink::~TBasicActionLink() {
    if (action_) action_->UnRegisterChanges(this);
}

// AssignClient is virtual, and a call from the base constructor would not reach the override of
// the link's own class; that is why it follows construction.
TBasicActionLink* NewActionLink(ClassRef<TBasicActionLink> cls, TObject* client) {
    TBasicActionLink* link = cls.Create(client);
    link->AssignClient(client);
    return link;
}

void TBasicActionLink::AssignClient(TObject*) {}

void TBasicActionLink::SetAction(TBasicAction* action) {
    if (action == action_) return;
    // Unregistering sets action_ to null and registering sets it to the new action, so passing
    // null leaves the link unbound.
    if (action_) action_->UnRegisterChanges(this);
    if (action) action->RegisterChanges(this);
}

bool TBasicActionLink::Execute(TComponent* component) {
    if (!action_) return false;
    TBasicAction* action = action_;
    action->SetActionComponent(component);
    // The guard clears ActionComponent on a normal return and when a handler throws. It reads
    // link->action_ rather than the local pointer, because that is null if the handler freed the
    // action. The link itself has to outlive the call.
    struct Reset {
        TBasicActionLink* link;
        ~Reset() {
            if (link->action_) link->action_->SetActionComponent(nullptr);
        }
    } reset{this};
    return action->Execute();
}

bool TBasicActionLink::Update() { return action_ && action_->Update(); }

bool TBasicActionLink::IsOnExecuteLinked() { return true; }

void TBasicActionLink::SetOnExecute(const TNotifyEvent&) {}

// The cast gives null both for an unbound link and for an action that is not a custom action, so
// every Is...Linked test below answers false in those cases.
TCustomAction* TActionLink::CustomAction() const { return dynamic_cast<TCustomAction*>(Action()); }

// These base answers look only at the kind of action; a client's link class can narrow them by
// comparing the client's value with the action's.
bool TActionLink::IsCaptionLinked() { return CustomAction() != nullptr; }
bool TActionLink::IsCheckedLinked() { return CustomAction() != nullptr; }
bool TActionLink::IsEnabledLinked() { return CustomAction() != nullptr; }
bool TActionLink::IsHelpContextLinked() { return CustomAction() != nullptr; }
bool TActionLink::IsHintLinked() { return CustomAction() != nullptr; }
bool TActionLink::IsImageIndexLinked() { return CustomAction() != nullptr; }
bool TActionLink::IsShortCutLinked() { return CustomAction() != nullptr; }
bool TActionLink::IsVisibleLinked() { return CustomAction() != nullptr; }

// --- Contained action ----------------------------------------------------------------

TContainedAction::TContainedAction(TComponent* owner) : Derive(owner) {}

// Leaving the list here also fires the list's OnChange, and it lets the list's destructor empty
// itself by freeing actions.
TContainedAction::~TContainedAction() {
    if (actionList_) actionList_->RemoveAction(this);
}

bool TContainedAction::Execute() {
    // A list handler that sets handled keeps the action's own handler from running. The forms are
    // asked only when the action has no OnExecute of its own.
    if (actionList_ && actionList_->ExecuteAction(this)) return true;
    if (TBasicAction::Execute()) return true;
    return DispatchToForms(CM_ACTIONEXECUTE, this);
}

// Takes the same path as Execute with the update handlers. If nobody answers, an enabled custom
// action is set to whether it has an OnExecute: without one it turns disabled, with one nothing
// changes. A disabled action is not enabled again here.
bool TContainedAction::Update() {
    if (actionList_ && actionList_->UpdateAction(this)) return true;
    if (TBasicAction::Update()) return true;
    if (DispatchToForms(CM_ACTIONUPDATE, this)) return true;
    // No target answered: an action nothing could run is shown disabled (one
    // disabled by its owner stays so).
    if (auto* custom = dynamic_cast<TCustomAction*>(this);
        custom && custom->Enabled() && custom->DisableIfNoHandler())
        custom->SetEnabled(static_cast<bool>(OnExecute()));
    return false;
}

void TContainedAction::SetActionList(TCustomActionList* list) {
    if (list == actionList_) return;
    // AddAction would also take the action off its old list; doing it here covers a null list,
    // where removal is all that happens.
    if (actionList_) actionList_->RemoveAction(this);
    if (list) list->AddAction(this);
}

void TContainedAction::SetCategory(const std::string& category) {
    if (category == category_) return;
    category_ = category;
    // The category is not passed to the links; only the list's OnChange reports it.
    if (actionList_) actionList_->Change();
}

int TContainedAction::Index() const { return actionList_ ? actionList_->IndexOf(this) : -1; }

void TContainedAction::SetIndex(int index) {
    if (!actionList_) return;
    auto& list = actionList_->actions_;
    const int current = Index();
    if (current < 0 || index == current) return;
    // Clamping to size - 1 keeps the insert position valid after the erase. In A B C D, moving A
    // to 2 first leaves B C D and then gives B C A D, so the action ends up at exactly the index
    // asked for.
    index = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    list.erase(list.begin() + current);
    list.insert(list.begin() + index, this);
    actionList_->Change();
}

TComponent* TContainedAction::GetParentComponent() const {
    return actionList_ ? actionList_ : TBasicAction::GetParentComponent();
}

void TContainedAction::SetParentComponent(TComponent* parent) {
    // While the component is loading, the parent given here is ignored and list membership stays
    // as it is.
    if (HasState(csLoading)) return;
    SetActionList(parent ? parent->As<TCustomActionList>() : nullptr);
}

// --- Custom action -------------------------------------------------------------------

TCustomAction::TCustomAction(TComponent* owner) : Derive(owner) {}

bool TCustomAction::Execute() {
    // The update handlers run before the check so that they can still disable the action for this
    // very call; the result of Update does not matter.
    Update();
    if (!enabled_) return false;
    return TContainedAction::Execute();
}

bool TCustomAction::HandleShortCut() { return Execute(); }

// Without an OnHint the text is left as it is and the hint may be shown.
bool TCustomAction::DoHint(std::string& hintText) {
    bool canShow = true;
    if (OnHint) {
        const THintEvent handler = OnHint;
        handler(hintText, canShow);
    }
    return canShow;
}

namespace {

// Tells every link of a custom action of a new value before the action takes it.
template <class Arg, class T>
void TellLinks(const std::vector<TBasicActionLink*>& clients, void (TActionLink::*setter)(Arg), const T& value) {
    // Walks a copy because a setter may change the registrations. Links that are not TActionLinks
    // are skipped, since they have no such setters.
    for (TBasicActionLink* client : std::vector<TBasicActionLink*>(clients))
        if (auto* link = dynamic_cast<TActionLink*>(client)) (link->*setter)(value);
}

}  // namespace

// The order matters: an equal value returns early, the links are told while caption_ still holds
// the old text, then the field changes, and OnChange comes last so that its handler reads the new
// value. The setters below follow the same steps.
void TCustomAction::SetCaption(const std::string& value) {
    if (value == caption_) return;
    TellLinks(Clients(), &TActionLink::SetCaption, value);
    caption_ = value;
    Change();
}

void TCustomAction::SetChecked(bool value) {
    if (value == checked_) return;
    TellLinks(Clients(), &TActionLink::SetChecked, value);
    checked_ = value;
    Change();
}

void TCustomAction::SetEnabled(bool value) {
    if (value == enabled_) return;
    // Clients are told first, but Execute goes by enabled_, so the new state governs running only
    // from the next line on.
    TellLinks(Clients(), &TActionLink::SetEnabled, value);
    enabled_ = value;
    Change();
}

void TCustomAction::SetHelpContext(int value) {
    if (value == helpContext_) return;
    TellLinks(Clients(), &TActionLink::SetHelpContext, value);
    helpContext_ = value;
    Change();
}

void TCustomAction::SetHint(const std::string& value) {
    if (value == hint_) return;
    TellLinks(Clients(), &TActionLink::SetHint, value);
    hint_ = value;
    Change();
}

void TCustomAction::SetImageIndex(int value) {
    if (value == imageIndex_) return;
    TellLinks(Clients(), &TActionLink::SetImageIndex, value);
    imageIndex_ = value;
    Change();
}

void TCustomAction::SetShortCut(TShortCut value) {
    if (value == shortCut_) return;
    TellLinks(Clients(), &TActionLink::SetShortCut, value);
    // The list's shortcut search reads this field, so the new key works from here on without
    // registering anything.
    shortCut_ = value;
    Change();
}

// Visibility only reaches the clients; Execute does not test it, so a hidden action still runs by
// its shortcut while it is enabled.
void TCustomAction::SetVisible(bool value) {
    if (value == visible_) return;
    TellLinks(Clients(), &TActionLink::SetVisible, value);
    visible_ = value;
    Change();
}

}  // namespace platform
