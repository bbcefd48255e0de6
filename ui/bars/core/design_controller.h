// The bars' design controller: one per process, made on first use. At run
// time it keeps the items the bars generate themselves (a maximised MDI
// child's system-menu items) out of their managers' item lists and frees
// them on request; while designing it remembers the last selected link and
// tells the form designer of changes.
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

    // The link last selected while designing or customizing, and its
    // manager; freeing the link's item or the manager forgets it.
    void SetLastSelectedLink(TdxBarItemLink* link, TdxBarManager* manager);
    TdxBarItemLink* SelectedLinkOf(const TdxBarManager* manager) const;
    // Set while a modal tracking loop of the bars (an item drag) runs.
    void SetTracking(bool value) { tracking_ = value; }
    bool IsTracking() const { return tracking_; }
    // Tells the form designer that `form` changed.
    void NotifyFormModified(platform::TComponent* form);

private:
    void WatchedComponentFreed(platform::TComponent* component);

    std::unique_ptr<platform::TComponentList> internalItems_;
    std::unique_ptr<foundation::TcxFreeNotificator> freeNotificator_;
    TdxBarItemLink* lastSelectedLink_ = nullptr;
    TdxBarManager* lastSelectedLinkManager_ = nullptr;
    // What the free notificator watches for the last selected link.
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
