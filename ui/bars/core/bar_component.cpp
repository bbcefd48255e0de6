// Bar components, their lists and groups.
#include "ui/bars/core/bar_component.h"

#include <algorithm>
#include <atomic>

#include "platform/rtl/filer.h"
#include "ui/bars/core/bar_categories.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/core/bar_seams.h"
#include "ui/bars/core/bar_texts.h"
#include "ui/foundation/core/exception.h"

namespace bars {

using platform::TComponent;
using platform::TObject;

// TdxObjectList.

int TdxObjectList::AddUnique(TObject* object) {
    if (!object) return -1;
    const int index = IndexOf(object);
    return index >= 0 ? index : Add(object);
}

TObject* TdxObjectList::ItemOrNone(int index) const {
    return index >= 0 && index < Count() ? Items(index) : nullptr;
}

// In an empty list the index is -1, which ItemOrNone turns into null.
TObject* TdxObjectList::LastOrNone() const { return ItemOrNone(Count() - 1); }

void TdxObjectList::CopyTo(platform::TList& target) const {
    // The target must be a different list, since clearing comes before copying.
    target.Clear();
    target.SetCapacity(Capacity());
    // The target's run-time type decides what arrives: from [a, a, null] a TdxObjectList receives
    // only [a], while any other list receives all three entries.
    auto* unique = dynamic_cast<TdxObjectList*>(&target);
    for (int i = 0; i < Count(); ++i) {
        if (unique)
            unique->AddUnique(Items(i));
        else
            target.Add(Items(i));
    }
}

// TdxBarCategoryReference.

TdxBarCategoryReference& TdxBarCategoryReference::operator=(int value) {
    // Drops the old record first, so the number can still be read when there is no manager, no
    // category list or no record to share.
    KeepPlain(value);
    // No category: no record to share (a new item has none yet).
    if (value < 0) return *this;
    TdxBarManager* manager = owner_.BarManager();
    if (TdxBarManagerCategories* categories = manager ? manager->CategoryList() : nullptr) categories->Share(*this);
    return *this;
}

// TdxBarComponent.

TdxBarComponent::TdxBarComponent(TComponent* owner) : Derive(owner) {}

void TdxBarComponent::SetBarManager(TdxBarManager* manager) {
    barManager_ = manager;
    // The cast reads the index through the old record, and the assignment then looks it up again
    // in the new manager's categories. Index 3 stays 3 but now follows the new manager's category
    // 3. The manager must be set first, because the assignment asks the owner for it.
    category_ = static_cast<int>(category_);
}

TdxBarComponent::~TdxBarComponent() {
    while (!containingLists_.empty()) containingLists_.back()->Remove(this);
}

void TdxBarComponent::NotifyContainingLists(bool wholeList) {
    // Most changes reach lists nobody listens to: no copy for them.
    const auto listened = [](const TdxBarComponentList* list) { return static_cast<bool>(list->OnChange); };
    if (HasState(platform::csDestroying) || std::none_of(containingLists_.begin(), containingLists_.end(), listened))
        return;
    // Out of line, so that the common path above needs no frame for the copy.
    const auto tell = [this, wholeList]() __attribute__((noinline)) {
        // Works on a copy, because a handler may add the component to a list or take it out, which
        // would change containingLists_ during the loop.
        const auto lists = containingLists_;
        for (auto it = lists.begin(); it != lists.end(); ++it) {
            TdxBarComponentList* list = *it;
            // The search covers only the entries before this one and returns `it` when the list is
            // not among them. With [A, B, A] the second A is skipped, so A is told once.
            if (list->OnChange && std::find(lists.begin(), it, list) == it)
                list->OnChange(list, wholeList ? nullptr : this, foundation::clctChanged);
        }
    };
    tell();
}

int TdxBarComponent::ContainingListCount() const {
    int count = 0;
    // Counts an entry only at its first place: [A, B, A] gives 2.
    for (auto it = containingLists_.begin(); it != containingLists_.end(); ++it)
        if (std::find(containingLists_.begin(), it, *it) == it) ++count;
    return count;
}

bool TdxBarComponent::CanDeleteSelection(bool deleteItems) {
    (void)deleteItems;
    // A component without a manager has nobody to object, so it may be deleted.
    return !barManager_ || barManager_->CanDeleteComponent(this);
}

void TdxBarComponent::FreeAsSelection(IdxBarSelectableItem*& reference, bool deleteItems) {
    if (!CanDeleteSelection(deleteItems)) return;
    // Cleared before the object goes, so the caller is not left with a pointer to it. Nothing may
    // touch a member after Free.
    reference = nullptr;
    TObject::Free(this);
}

void TdxBarComponent::AddMasterObjects(TdxObjectList& list) { list.AddUnique(Owner()); }

platform::TPersistent* TdxBarComponent::GetSelectableParent() { return Owner(); }

int TdxBarComponent::GetSelectionState() { return barManager_ ? barManager_->DesignerSelectionState(this) : 0; }

void TdxBarComponent::ApplySelectionOperation(int operation) {
    if (barManager_) barManager_->DesignerSelect(this, operation);
}

// TdxBarComponentList.

TdxBarComponentList::~TdxBarComponentList() {
    // The components outlive the list: they must forget it.
    for (int i = 0; i < Count(); ++i) Component(i)->containingLists_.erase_all(this);
}

const platform::TClassInfo& TdxBarComponentList::ItemClass() const {
    // Asked on every add and removal: a plain read once known, instead of the
    // guarded class information (class information never changes).
    static std::atomic<const platform::TClassInfo*> known{nullptr};
    const platform::TClassInfo* type = known.load(std::memory_order_relaxed);
    if (!type) {
        type = []() __attribute__((noinline)) { return &TdxBarComponent::StaticClass(); }();
        known.store(type, std::memory_order_relaxed);
    }
    return *type;
}

void TdxBarComponentList::NotifyComponent(TComponent* component, platform::TListNotification action) {
    // The list takes in only bar components (its item class).
    auto& lists = static_cast<TdxBarComponent*>(component)->containingLists_;
    if (action == platform::TListNotification::lnAdded) {
        // One entry per place, not per list: adding the component twice records the list twice,
        // and each removal below takes out one entry.
        lists.push_back(this);
    } else {
        // The latest place first: a component mostly leaves the list it
        // joined last.
        for (auto* at = lists.end(); at != lists.begin();)
            if (*--at == this) {
                lists.erase(at);
                // Must leave the loop here: the erase has shifted the entries, and any other place
                // in the same list has to stay recorded.
                break;
            }
    }
    Derive::NotifyComponent(component, action);
}

// TdxBarGroup.

TdxBarGroup::TdxBarGroup(TComponent* owner) : Derive(owner) {}

TdxBarGroup::~TdxBarGroup() {
    if (BarManager() && BarManager()->GroupList()) BarManager()->GroupList()->Remove(this);
}

template <class Change>
void TdxBarGroup::ForEachMember(bool lockable, Change change) {
    TdxBarManager* manager = BarManager();
    // No lock while the group is loading or being destroyed. The answer is kept in a variable so
    // that BeginUpdate and EndUpdate stay paired even if a member's change alters the group's
    // state.
    const bool lock = lockable && manager && !HasState(platform::csLoading) && !HasState(platform::csDestroying);
    if (lock) manager->BeginUpdate();
    try {
        // A member that is itself a group passes the change on to its own members. This ends
        // because AddMember refuses groups that would form a cycle.
        for (int i = 0; i < members_.Count(); ++i) change(members_.Component(i));
    } catch (...) {
        // The lock is released before the exception goes on; otherwise the manager would stay
        // locked.
        if (lock) manager->EndUpdate();
        throw;
    }
    if (lock) manager->EndUpdate();
}

void TdxBarGroup::SetEnabled(bool value) {
    enabled_ = value;
    // An open quick-customization popup is being changed by the user: its
    // repaint must not wait for the lock's end.
    const bool lockable = !BarSeams().IsQuickCustomizationOpen();
    ForEachMember(lockable, [value](TdxBarComponent* member) { member->SetEnabled(value); });
}

void TdxBarGroup::SetVisible(TdxBarItemVisible value) {
    visible_ = value;
    ForEachMember(true, [value](TdxBarComponent* member) { member->SetVisible(value); });
}

// True between the end of reading and Loaded, when the stored names are known but not yet turned
// into members.
bool TdxBarGroup::LoadingAsAncestor() const { return HasState(platform::csLoading) && !HasState(platform::csReading); }

int TdxBarGroup::Count() const {
    // Counts the names in that state, so that DefineProperties can compare an ancestor with its
    // descendant. MemberName uses the same condition, and the two must stay in step or indexes and
    // names would not match.
    if (LoadingAsAncestor() && hasPendingNames_) return static_cast<int>(pendingNames_.size());
    return members_.Count();
}

TdxBarComponent* TdxBarGroup::Members(int index) const {
    return index >= 0 && index < members_.Count() ? members_.Component(index) : nullptr;
}

std::string TdxBarGroup::MemberName(int index) const {
    if (LoadingAsAncestor() && hasPendingNames_)
        return index >= 0 && index < static_cast<int>(pendingNames_.size()) ? pendingNames_[static_cast<std::size_t>(index)]
                                                                            : std::string();
    TdxBarComponent* member = Members(index);
    return member ? member->Name() : std::string();
}

bool TdxBarGroup::WouldRecurse(TdxBarComponent* component) const {
    // The groups already looked into: a damaged structure may hold a cycle.
    std::vector<const TdxBarGroup*> seen;
    std::vector<const TdxBarGroup*> pending;
    if (auto* group = dynamic_cast<const TdxBarGroup*>(component)) pending.push_back(group);
    // Walks the nested groups with an explicit stack. If A holds B and B holds C, asking C about A
    // visits A, B and then C itself, and answers true.
    while (!pending.empty()) {
        const TdxBarGroup* group = pending.back();
        pending.pop_back();
        if (group == this) return true;
        if (std::find(seen.begin(), seen.end(), group) != seen.end()) continue;
        seen.push_back(group);
        for (int i = 0; i < group->members_.Count(); ++i)
            if (auto* inner = dynamic_cast<const TdxBarGroup*>(group->members_.Component(i))) pending.push_back(inner);
    }
    return false;
}

void TdxBarGroup::AddMember(TdxBarComponent* component) {
    if (!component || IndexOfMember(component) >= 0) return;
    // Checked before the list is touched, so the members are unchanged when this throws.
    if (WouldRecurse(component)) throw foundation::EdxException(foundation::ResolveResString(dxSBAR_RECURSIVEGROUPS));
    members_.Add(component);
}

int TdxBarGroup::IndexOfMember(TdxBarComponent* component) const { return members_.IndexOf(component); }

void TdxBarGroup::RemoveMember(TdxBarComponent* component) { members_.Remove(component); }

int TdxBarGroup::Index() const {
    return BarManager() && BarManager()->GroupList() ? BarManager()->GroupList()->IndexOf(this) : -1;
}

void TdxBarGroup::SetIndex(int index) {
    const int current = Index();
    // Index gives -1 without a manager or a group list, so testing `current` first also protects
    // the GroupList calls that follow.
    if (current < 0 || index == current || index < 0 || index >= BarManager()->GroupList()->Count()) return;
    BarManager()->GroupList()->Move(current, index);
}

void TdxBarGroup::SetName(const std::string& name) {
    Derive::SetName(name);
    // Told after the base has stored the name, so listeners read the new one.
    NotifyContainingLists(false);
}

TComponent* TdxBarGroup::GetParentComponent() const { return BarManager(); }

void TdxBarGroup::SetParentComponent(TComponent* parent) {
    auto* manager = dynamic_cast<TdxBarManager*>(parent);
    // A parent that is not a manager, or is already this group's manager, changes nothing; the
    // group is not added to the same list again.
    if (!manager || manager == BarManager()) return;
    if (manager->GroupList()) manager->GroupList()->Add(this);
    SetBarManager(manager);
}

void TdxBarGroup::AddNamedMember(const std::string& name) {
    // Names are looked up among the components of the manager's owner, or of the group's own owner
    // while it has no manager. A name that is unknown or belongs to something other than a bar
    // component is skipped.
    TComponent* root = BarManager() ? BarManager()->Owner() : Owner();
    auto* component = root ? dynamic_cast<TdxBarComponent*>(root->FindComponent(name)) : nullptr;
    // Stored data may name a group that would hold itself: it is skipped.
    if (component && !WouldRecurse(component)) AddMember(component);
}

void TdxBarGroup::ReadItems(const std::vector<std::string>& names) {
    if (HasState(platform::csLoading)) {
        // While loading, the named components may not exist yet, so the names wait for Loaded.
        pendingNames_ = names;
        // A flag rather than a test for emptiness: an empty stored list then still counts as read,
        // with 0 members.
        hasPendingNames_ = true;
        return;
    }
    while (members_.Count() > 0) members_.Delete(members_.Count() - 1);
    for (const std::string& name : names) AddNamedMember(name);
}

void TdxBarGroup::DefineProperties(platform::TFiler* filer) {
    Derive::DefineProperties(filer);
    bool hasData = true;
    if (auto* ancestor = dynamic_cast<TdxBarGroup*>(filer->Ancestor())) {
        // With an ancestor, the list is written only if it differs in length or in a name at the
        // same index, so order matters: [a, b] against [b, a] is written.
        hasData = ancestor->Count() != Count();
        for (int i = 0; !hasData && i < Count(); ++i) hasData = ancestor->MemberName(i) != MemberName(i);
    }
    filer->DefineProperty(
        "Items",
        [this](platform::TReader& reader) {
            std::vector<std::string> names;
            reader.ReadListBegin();
            while (!reader.EndOfList()) names.push_back(reader.ReadString());
            reader.ReadListEnd();
            ReadItems(names);
        },
        [this](platform::TWriter& writer) {
            writer.WriteListBegin();
            for (int i = 0; i < Count(); ++i) writer.WriteString(MemberName(i));
            writer.WriteListEnd();
        },
        hasData);
}

void TdxBarGroup::Loaded() {
    Derive::Loaded();
    if (!hasPendingNames_) return;
    // The names are moved out and the flag cleared before any is resolved, so Count and MemberName
    // go back to the real members and a second Loaded adds nothing.
    const std::vector<std::string> names = std::move(pendingNames_);
    pendingNames_.clear();
    hasPendingNames_ = false;
    for (const std::string& name : names) AddNamedMember(name);
}

}  // namespace bars
