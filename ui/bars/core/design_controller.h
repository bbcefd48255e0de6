// The bars' design controller: one per process, made on first use. At run
// time it keeps the items the bars generate themselves (a maximised MDI
// child's system-menu items) out of their managers' item lists and frees
// them on request; while designing or customizing it remembers the last
// selected object (a link or an item) and tells the form designer of
// changes.
#pragma once

#include <memory>
#include <vector>

#include "ui/bars/core/bar_types.h"
#include "ui/foundation/controls/message_windows.h"

namespace foundation {
class TcxFreeNotificator;
}

namespace platform {
class TComponent;
class TComponentList;
}  // namespace platform

namespace bars {

class IdxBarSelectableItem;

class TdxBarDesignController : public platform::Derive<TdxBarDesignController, foundation::TcxDesignController> {
public:
    TdxBarDesignController();
    ~TdxBarDesignController() override;

    // Adds `item` to `list` (the controller's own when null) and takes it
    // out of its manager's item list.
    void AddInternalItem(platform::TComponent* item, platform::TComponentList* list);
    // Frees the controller's own generated items; all of them, or those of
    // a manager that goes (they would outlive it).
    void ClearInternalItems();
    void FreeInternalItemsOf(const TdxBarManager* manager);
    int InternalItemCount() const;

    // The object last selected while designing or customizing, and its
    // manager; freeing the object's component, a link's item or the
    // manager forgets it. A change tells the old and the new object.
    void ChangeLastSelectedObject(IdxBarSelectableItem* object);
    IdxBarSelectableItem* LastSelectedObject() const { return lastSelected_; }
    bool IsLastSelectedObject(const IdxBarSelectableItem* object) const { return object && object == lastSelected_; }
    // The last selected object goes, without telling it (it is going).
    void ForgetSelectedObject(const IdxBarSelectableItem* object);
    // Lets the last selected object go when it no longer reports itself
    // selected or the application is not active.
    void RecheckLastSelectedObject(bool applicationActive);
    // The last selected object when it is a link of the manager; a change
    // tells the old and the new object.
    void SetLastSelectedLink(TdxBarItemLink* link, TdxBarManager* manager);
    TdxBarItemLink* SelectedLinkOf(const TdxBarManager* manager) const;
    // Set while a modal tracking loop of the bars (an item drag) runs.
    void SetTracking(bool value) { tracking_ = value; }
    bool IsTracking() const { return tracking_; }
    // Tells the form designer that `form` changed.
    void NotifyFormModified(platform::TComponent* form);

private:
    void WatchedComponentFreed(platform::TComponent* component);
    void Watch(IdxBarSelectableItem* object, TdxBarManager* manager);
    void Unwatch();

    std::unique_ptr<platform::TComponentList> internalItems_;
    std::unique_ptr<foundation::TcxFreeNotificator> freeNotificator_;
    IdxBarSelectableItem* lastSelected_ = nullptr;
    TdxBarManager* lastSelectedManager_ = nullptr;
    // What the free notificator watches for the last selected object.
    std::vector<platform::TComponent*> watched_;
    bool tracking_ = false;
};

// The controller, made on first use; none once the bars have shut down.
TdxBarDesignController* BarDesignController();
// Frees the controller (the bars' shut-down); after it BarDesignController
// answers none.
void FreeBarDesignController();
// Lets BarDesignController make a controller again (the bars' start-up).
void AllowBarDesignController();

}  // namespace bars
