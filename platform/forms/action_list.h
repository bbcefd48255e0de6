// Action lists: the actions of a form in order, with the images their
// clients show, list-wide execute and update handlers, and the shortcut test
// that runs the action whose shortcut a key press is.
#pragma once

#include <vector>

#include "platform/forms/actions.h"
#include "platform/rtl/message.h"

namespace platform {

class TCustomImageList;

using TActionEvent = TEvent<void(TBasicAction* action, bool& handled)>;

class TCustomActionList : public Derive<TCustomActionList, TComponent> {
public:
    explicit TCustomActionList(TComponent* owner);
    // Frees the actions still in the list.
    ~TCustomActionList() override;

    int ActionCount() const { return static_cast<int>(actions_.size()); }
    TContainedAction* Actions(int index) const { return actions_.at(static_cast<std::size_t>(index)); }
    void AddAction(TContainedAction* action);
    void RemoveAction(TContainedAction* action);
    int IndexOf(const TContainedAction* action) const;

    // The image list the clients take their pictures from.
    TCustomImageList* Images() const { return images_; }
    void SetImages(TCustomImageList* images);

    // OnExecute and OnUpdate of the list; true when the handler set handled.
    virtual bool ExecuteAction(TBasicAction* action);
    virtual bool UpdateAction(TBasicAction* action);
    // A key message (WM_KEYDOWN or WM_SYSKEYDOWN): runs the first custom
    // action whose shortcut the key is. True when it ran.
    bool IsShortCut(const TMessage& key);

    TActionEvent OnExecute;
    TActionEvent OnUpdate;
    TNotifyEvent OnChange;

    void GetChildren(const std::function<void(TComponent*)>& proc, TComponent* root) override;

protected:
    void Notification(TComponent* component, TOperation operation) override;
    void SetChildOrder(TComponent* child, int order) override;
    virtual void Change();

private:
    friend class TContainedAction;
    std::vector<TContainedAction*> actions_;
    TCustomImageList* images_ = nullptr;
};

class TActionList : public Derive<TActionList, TCustomActionList> {
public:
    using Derive::Derive;
};

}  // namespace platform
