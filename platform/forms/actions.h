// Actions: commands kept apart from the controls and menu items that run
// them. A basic action executes and updates itself (its own handlers, its
// list's, or a target found among the forms); a contained action belongs to
// an action list under a category; a custom action carries what its clients
// show (caption, checked and enabled state, hint, image, shortcut,
// visibility). Clients follow their action through action links.
#pragma once

#include <string>
#include <vector>

#include "platform/rtl/component.h"
#include "platform/rtl/event.h"
#include "platform/rtl/shortcut.h"

namespace platform {

class TBasicActionLink;
class TCustomActionList;

class TBasicAction : public Derive<TBasicAction, TComponent> {
public:
    explicit TBasicAction(TComponent* owner);
    ~TBasicAction() override;

    // Runs the action; true when something handled it.
    virtual bool Execute();
    // Brings the action's state up to date; true when something handled it.
    virtual bool Update();
    // Whether the action acts on `target` (a control, a form): the standard
    // actions pick their target with it.
    virtual bool HandlesTarget(TObject* target);
    virtual void ExecuteTarget(TObject* target);
    virtual void UpdateTarget(TObject* target);

    // The component that executed the action, while it runs.
    TComponent* ActionComponent() const { return actionComponent_; }
    void SetActionComponent(TComponent* component);

    const TNotifyEvent& OnExecute() const { return onExecute_; }
    void SetOnExecute(const TNotifyEvent& handler);
    TNotifyEvent OnUpdate;
    // Told after any change the clients show; the clients themselves learn
    // of each change through their links' setters.
    TNotifyEvent OnChange;

    // The links whose clients follow this action.
    void RegisterChanges(TBasicActionLink* link);
    void UnRegisterChanges(TBasicActionLink* link);

protected:
    void Notification(TComponent* component, TOperation operation) override;
    virtual void Change();
    const std::vector<TBasicActionLink*>& Clients() const { return clients_; }

private:
    TNotifyEvent onExecute_;
    TComponent* actionComponent_ = nullptr;
    std::vector<TBasicActionLink*> clients_;
};

// Binds a client (control, menu item, bar item) to an action. Whoever makes
// a link calls AssignClient right after constructing it (NewActionLink does
// both), so each link class takes the client as its own type.
class TBasicActionLink : public Derive<TBasicActionLink, TObject> {
public:
    using CreateArg = TObject*;
    explicit TBasicActionLink(TObject* client);
    ~TBasicActionLink() override;

    TBasicAction* Action() const { return action_; }
    virtual void SetAction(TBasicAction* action);
    // Executes the action with `component` as its ActionComponent.
    virtual bool Execute(TComponent* component = nullptr);
    virtual bool Update();

    virtual void AssignClient(TObject* client);
    virtual bool IsOnExecuteLinked();
    virtual void SetOnExecute(const TNotifyEvent& handler);

private:
    friend class TBasicAction;
    TBasicAction* action_ = nullptr;
};

// Makes a link of class `cls` for `client`.
TBasicActionLink* NewActionLink(ClassRef<TBasicActionLink> cls, TObject* client);

class TContainedAction : public Derive<TContainedAction, TBasicAction> {
public:
    explicit TContainedAction(TComponent* owner);
    ~TContainedAction() override;

    // The list's OnExecute, then the action's own, then a target among the
    // forms (the active form, then the main form).
    bool Execute() override;
    bool Update() override;

    TCustomActionList* ActionList() const { return actionList_; }
    void SetActionList(TCustomActionList* list);
    const std::string& Category() const { return category_; }
    void SetCategory(const std::string& category);
    // The position in the list; -1 without one.
    int Index() const;
    void SetIndex(int index);

    TComponent* GetParentComponent() const override;
    bool HasParent() const override { return actionList_ != nullptr; }
    void SetParentComponent(TComponent* parent) override;

private:
    friend class TCustomActionList;
    TCustomActionList* actionList_ = nullptr;
    std::string category_;
};

using THintEvent = TEvent<void(std::string& hintText, bool& canShow)>;

class TCustomAction : public Derive<TCustomAction, TContainedAction> {
public:
    explicit TCustomAction(TComponent* owner);

    // Updates first; runs only while enabled.
    bool Execute() override;

    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& value);
    bool Checked() const { return checked_; }
    void SetChecked(bool value);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool value);
    int HelpContext() const { return helpContext_; }
    void SetHelpContext(int value);
    const std::string& Hint() const { return hint_; }
    void SetHint(const std::string& value);
    int ImageIndex() const { return imageIndex_; }
    void SetImageIndex(int value);
    TShortCut ShortCut() const { return shortCut_; }
    void SetShortCut(TShortCut value);
    bool Visible() const { return visible_; }
    void SetVisible(bool value);
    // Disabled by an update no target answered unless it has OnExecute.
    bool DisableIfNoHandler() const { return disableIfNoHandler_; }
    void SetDisableIfNoHandler(bool value) { disableIfNoHandler_ = value; }

    // Runs the shortcut: Execute.
    virtual bool HandleShortCut();
    // OnHint may change the hint text or refuse to show it.
    virtual bool DoHint(std::string& hintText);
    THintEvent OnHint;

private:
    std::string caption_;
    bool checked_ = false;
    bool enabled_ = true;
    int helpContext_ = 0;
    std::string hint_;
    int imageIndex_ = -1;
    TShortCut shortCut_ = 0;
    bool visible_ = true;
    bool disableIfNoHandler_ = true;
};

class TAction : public Derive<TAction, TCustomAction> {
public:
    using Derive::Derive;
};

// A link to a custom action: the action's setters call the matching Set
// (before the action takes the value, so a client still showing the old
// value counts as linked); the client's link class writes what is linked.
class TActionLink : public Derive<TActionLink, TBasicActionLink> {
public:
    using Derive::Derive;

    virtual bool IsCaptionLinked();
    virtual bool IsCheckedLinked();
    virtual bool IsEnabledLinked();
    virtual bool IsHelpContextLinked();
    virtual bool IsHintLinked();
    virtual bool IsImageIndexLinked();
    virtual bool IsShortCutLinked();
    virtual bool IsVisibleLinked();

    virtual void SetCaption(const std::string&) {}
    virtual void SetChecked(bool) {}
    virtual void SetEnabled(bool) {}
    virtual void SetHelpContext(int) {}
    virtual void SetHint(const std::string&) {}
    virtual void SetImageIndex(int) {}
    virtual void SetShortCut(TShortCut) {}
    virtual void SetVisible(bool) {}

protected:
    // The action as a custom action (null for other actions).
    TCustomAction* CustomAction() const;
};

}  // namespace platform
