// The designer of a bar manager as the customization dialog sees it: the
// selection of toolbars, items and groups, and the questions it answers.
// At design time the form designer plays this part; at run time the
// dialog installs its own run-time selection controller, which keeps at
// most one toolbar and one item selected.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/rtl/event.h"

namespace platform {
class TComponent;
}

namespace foundation {
class TcxFreeNotificator;
}

namespace bars {

class TdxBarManager;

using TdxComponentVector = std::vector<platform::TComponent*>;

class IdxBarDesigner {
public:
    virtual ~IdxBarDesigner() = default;
    virtual bool CanDeleteComponent(platform::TComponent* component) = 0;
    // Appends every selected component, in selection order.
    virtual void FillSelection(TdxComponentVector& list) = 0;
    virtual bool SelectedState(platform::TComponent* component) = 0;
    virtual bool HasInSelection(platform::TComponent* component) = 0;
    virtual void ChangeSelection(platform::TComponent* component, int operation) = 0;
    virtual void ReplaceSelection(const TdxComponentVector& list) = 0;
    virtual void DesignerRequest(platform::TComponent* component) = 0;
    virtual std::string UniqueComponentName(const std::string& baseName) = 0;
};

// The designer of a manager (null when it has none).
IdxBarDesigner* BarDesigner(const TdxBarManager* manager);
// Installs (or, with null, removes) the designer of a manager; the caller
// keeps ownership.
void SetBarDesigner(const TdxBarManager* manager, IdxBarDesigner* designer);

// The run-time designer: a toolbar and an item at most.
class TdxBarRunTimeSelectionController : public IdxBarDesigner {
public:
    TdxBarRunTimeSelectionController();
    ~TdxBarRunTimeSelectionController() override;

    bool CanDeleteComponent(platform::TComponent*) override { return true; }
    void FillSelection(TdxComponentVector& list) override;
    bool SelectedState(platform::TComponent* component) override { return HasInSelection(component); }
    bool HasInSelection(platform::TComponent* component) override;
    // Operations 0 and 2 select by the rule; the others are ignored.
    void ChangeSelection(platform::TComponent* component, int operation) override;
    void ReplaceSelection(const TdxComponentVector& list) override;
    void DesignerRequest(platform::TComponent*) override {}
    std::string UniqueComponentName(const std::string&) override { return std::string(); }

    const TdxComponentVector& Selection() const { return selection_; }
    platform::TEvent<void(TdxBarRunTimeSelectionController* sender)> OnSelectionModified;

private:
    // Selecting an already selected component changes nothing; a toolbar
    // drops the other toolbars, anything else drops the items; null only
    // drops.
    bool Select(platform::TComponent* component);
    bool Remove(platform::TComponent* component);
    void Add(platform::TComponent* component);
    void Modified();
    // A freed component leaves the selection.
    void ComponentFreed(platform::TComponent* component);

    TdxComponentVector selection_;
    std::unique_ptr<foundation::TcxFreeNotificator> notificator_;
    int updateCount_ = 0;
    bool changedInUpdate_ = false;
};

}  // namespace bars
