// The components of a bar manager: the base of items, groups and popup
// menus (a component that belongs to one manager, can be selected while
// designing or customizing, and tells the lists that hold it when it
// changes), the group that enables or shows its members together, and the
// two small lists the bars use everywhere.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/rtl/lists.h"
#include "platform/rtl/small_list.h"
#include "ui/bars/core/bar_types.h"
#include "ui/foundation/core/components.h"

namespace platform {
class TFiler;
class TPersistent;
}  // namespace platform

namespace bars {

// A list that does not own its entries.
class TdxObjectList : public platform::Derive<TdxObjectList, platform::TObjectList> {
public:
    TdxObjectList() : Derive(false) {}
    // Adds unless null or already present; the index of the entry or -1.
    int AddUnique(platform::TObject* object);
    // Null outside the range.
    platform::TObject* ItemOrNone(int index) const;
    platform::TObject* LastOrNone() const;
    // Clears `target`, gives it this list's capacity and copies every entry
    // (through AddUnique when the target is a TdxObjectList).
    void CopyTo(platform::TList& target) const;
};

// Customizing-popup commands an object supports, as bits.
enum : unsigned { dxBarSupportsDelete = 1u << 1 };

// What the design controller asks of a selectable object, in this order.
class IdxBarSelectableItem {
public:
    virtual bool CanDeleteSelection(bool deleteItems) = 0;
    // Clears `reference` and frees the object when it may be deleted.
    virtual void FreeAsSelection(IdxBarSelectableItem*& reference, bool deleteItems) = 0;
    virtual void ExecuteCustomizationAction(int command) = 0;
    virtual TdxBarManager* GetBarManager() = 0;
    virtual platform::TPersistent* GetSelectableInstance() = 0;
    virtual void AddMasterObjects(TdxObjectList& list) = 0;
    virtual IdxBarSelectableItem* GetNextSelectableItem() = 0;
    virtual platform::TPersistent* GetSelectableParent() = 0;
    // 0 not selected, 1 selected (the last selected object), 2 selected too.
    virtual int GetSelectionState() = 0;
    virtual unsigned GetSupportedOperations() = 0;
    virtual void SelectionChanged() = 0;
    virtual bool IsComplexSelectable() = 0;
    virtual bool IsSelectedInDesigner() = 0;
    // 0 replace, 1 add or toggle, 2 none.
    virtual void ApplySelectionOperation(int operation) = 0;
    // True when Esc was used (for example to select a parent).
    virtual bool HandleEscape() = 0;
    virtual void SelectionLockChanged() = 0;

protected:
    ~IdxBarSelectableItem() = default;
};

class TdxBarComponent;
class TdxBarManagerCategories;

// A category's index as its items see it: one record per category, which
// the manager's categories renumber as they move, so that no item is
// visited when a category moves.
struct TdxBarCategorySlot {
    int index = -1;
    // Null once the categories dropped the record; its items keep the index.
    const TdxBarManagerCategories* categories = nullptr;
};

// An item's category index, read through its category's record when the
// manager's categories have one for it, else kept as a plain number.
class TdxBarCategoryReference {
public:
    explicit TdxBarCategoryReference(TdxBarComponent& owner) : owner_(owner) {}
    TdxBarCategoryReference(const TdxBarCategoryReference&) = delete;
    TdxBarCategoryReference& operator=(const TdxBarCategoryReference&) = delete;

    operator int() const { return slot_ ? slot_->index : value_; }
    // Takes the record of the category at that index from the owner's
    // manager, if it has one.
    TdxBarCategoryReference& operator=(int value);

    bool SharedWith(const TdxBarManagerCategories* categories) const {
        return slot_ && slot_->categories == categories;
    }
    void Share(std::shared_ptr<TdxBarCategorySlot> slot) { slot_ = std::move(slot); }
    void KeepPlain(int value) {
        slot_.reset();
        value_ = value;
    }

private:
    TdxBarComponent& owner_;
    int value_ = -1;
    std::shared_ptr<TdxBarCategorySlot> slot_;
};

class TdxBarComponent : public platform::Derive<TdxBarComponent, foundation::TcxComponent>, public IdxBarSelectableItem {
public:
    explicit TdxBarComponent(platform::TComponent* owner);
    // Leaves every list that holds it.
    ~TdxBarComponent() override;

    TdxBarManager* BarManager() const { return barManager_; }
    // Set by the manager when it adopts the component; the category index
    // then refers to that manager's categories.
    void SetBarManager(TdxBarManager* manager);
    bool Enabled() { return GetEnabled(); }
    TdxBarItemVisible Visible() { return GetVisible(); }

    // Tells every list that holds the component that it changed (no
    // component when the whole list did); nothing while it is destroyed.
    virtual void NotifyContainingLists(bool wholeList);
    virtual bool GetEnabled() = 0;
    virtual TdxBarItemVisible GetVisible() { return visible_; }
    virtual void SetEnabled(bool value) = 0;
    virtual void SetVisible(TdxBarItemVisible value) = 0;

    bool CanDeleteSelection(bool deleteItems) override;
    void FreeAsSelection(IdxBarSelectableItem*& reference, bool deleteItems) override;
    void ExecuteCustomizationAction(int command) override { (void)command; }
    TdxBarManager* GetBarManager() override { return barManager_; }
    void AddMasterObjects(TdxObjectList& list) override;
    IdxBarSelectableItem* GetNextSelectableItem() override { return nullptr; }
    platform::TPersistent* GetSelectableParent() override;
    int GetSelectionState() override;
    unsigned GetSupportedOperations() override { return dxBarSupportsDelete; }
    void SelectionChanged() override {}
    bool IsComplexSelectable() override { return false; }
    bool IsSelectedInDesigner() override { return GetSelectionState() == 1; }
    void ApplySelectionOperation(int operation) override;
    bool HandleEscape() override { return false; }
    void SelectionLockChanged() override {}
    platform::TPersistent* GetSelectableInstance() override { return this; }
    virtual void SelectableInstanceChanged() {}

    // The lists holding the component, each counted once.
    int ContainingListCount() const;

    // An item's category, -1 for none. The field alone: the item stays
    // where it is in the manager's list.
    int Category() const { return category_; }
    void SetCategoryField(int value) { category_ = value; }
    TdxBarCategoryReference& CategoryReference() { return category_; }

protected:
    bool enabled_ = true;
    TdxBarCategoryReference category_{*this};
    TdxBarItemVisible visible_ = ivAlways;

private:
    friend class TdxBarComponentList;
    TdxBarManager* barManager_ = nullptr;
    // One entry for each place the component has in a list, so that a
    // component listed twice leaves both places when it is freed.
    platform::TSmallList<TdxBarComponentList*, 2> containingLists_;
};

// A list of bar components that each component knows it is in; a freed
// component takes itself out.
class TdxBarComponentList : public platform::Derive<TdxBarComponentList, foundation::TcxComponentList> {
public:
    TdxBarComponentList() : Derive(TFreedComponents::LeaveByThemselves) {}
    ~TdxBarComponentList() override;
    TdxBarComponent* Component(int index) const { return static_cast<TdxBarComponent*>(Items(index)); }

protected:
    void NotifyComponent(platform::TComponent* component, platform::TListNotification action) override;
    const platform::TClassInfo& ItemClass() const override;
};

// Items and other groups enabled and shown together.
class TdxBarGroup : public platform::Derive<TdxBarGroup, TdxBarComponent> {
public:
    explicit TdxBarGroup(platform::TComponent* owner);
    ~TdxBarGroup() override;

    bool GetEnabled() override { return enabled_; }
    // Every member follows, inside the manager's update lock.
    void SetEnabled(bool value) override;
    void SetVisible(TdxBarItemVisible value) override;

    int Count() const;
    TdxBarComponent* Members(int index) const;
    std::string MemberName(int index) const;
    // Ignores null and members already present; raises EdxException
    // "You cannot create recursive groups" for this group or a group that
    // holds it at any depth.
    void AddMember(TdxBarComponent* component);
    int IndexOfMember(TdxBarComponent* component) const;
    void RemoveMember(TdxBarComponent* component);
    // Whether `component` is a group that is this one or holds it.
    bool WouldRecurse(TdxBarComponent* component) const;

    // Its place in the manager's groups.
    int Index() const;
    void SetIndex(int index);

    void SetName(const std::string& name) override;
    platform::TComponent* GetParentComponent() const override;
    bool HasParent() const override { return BarManager() != nullptr; }
    void SetParentComponent(platform::TComponent* parent) override;
    void DefineProperties(platform::TFiler* filer) override;
    void Loaded() override;

private:
    bool LoadingAsAncestor() const;
    void ReadItems(const std::vector<std::string>& names);
    void AddNamedMember(const std::string& name);
    template <class Change>
    void ForEachMember(bool lockable, Change change);

    TdxBarComponentList members_;
    std::vector<std::string> pendingNames_;
    bool hasPendingNames_ = false;
};

}  // namespace bars
