// Components: ownership, names, free notification and the loading bracket.
#include "platform/rtl/component.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <iterator>
#include <unordered_set>

#include "platform/rtl/exceptions.h"
#include "platform/rtl/textcase.h"

namespace platform {

namespace {

thread_local TLoadingBracket* currentBracket = nullptr;

// Counts components leaving an owner's list, anywhere: a notification walk
// checks its snapshot against the live list only once this has moved.
thread_local std::uint64_t componentRemovals = 0;

bool IsIdentStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool IsIdentChar(char c) { return IsIdentStart(c) || (c >= '0' && c <= '9'); }

}  // namespace

bool IsValidIdent(const std::string& name) {
    if (name.empty() || !IsIdentStart(name[0])) return false;
    return std::all_of(name.begin(), name.end(), IsIdentChar);
}

TComponent::TComponent(TComponent* owner) {
    if (TLoadingBracket* bracket = TLoadingBracket::Current()) bracket->Add(this);
    if (owner) owner->InsertComponent(this);
}

TComponent::~TComponent() {
    Destroying();
    if (TLoadingBracket* bracket = TLoadingBracket::Current()) bracket->Forget(this);
    // Unlink first, then tell: a receiver that overrides Notification without
    // calling the inherited one still holds no dangling link.
    while (!freeNotifies_.empty()) {
        TComponent* other = freeNotifies_.back();
        UnlinkFreeNotification(other);
        other->Notification(this, TOperation::opRemove);
    }
    DestroyComponents();
    if (owner_) owner_->RemoveComponent(this);
}

void TComponent::BeforeDestruction() {
    if (!HasState(csDestroying)) Destroying();
}

TComponent* TComponent::Components(int index) const {
    if (index < 0 || index >= ComponentCount())
        throw EListError("List index out of bounds (" + std::to_string(index) + ")");
    return components_[static_cast<std::size_t>(index)];
}

int TComponent::ComponentIndex() const {
    if (!owner_) return -1;
    auto& list = owner_->components_;
    return static_cast<int>(std::find(list.begin(), list.end(), this) - list.begin());
}

void TComponent::SetComponentIndex(int index) {
    if (!owner_) return;
    auto& list = owner_->components_;
    const int count = static_cast<int>(list.size());
    index = std::clamp(index, 0, count - 1);
    const int current = ComponentIndex();
    if (current == index) return;
    list.erase(list.begin() + current);
    list.insert(list.begin() + index, this);
}

TComponent* TComponent::FindComponent(const std::string& name) const {
    if (name.empty()) return nullptr;
    for (TComponent* c : components_)
        if (SameText(c->name_, name)) return c;
    return nullptr;
}

void TComponent::InsertComponent(TComponent* component) {
    if (!component) return;
    if (component->owner_) component->owner_->RemoveComponent(component);
    static const std::string noName;
    ValidateRename(component, noName, component->name_);
    components_.push_back(component);
    component->owner_ = this;
    if (HasState(csDesigning)) component->SetDesigning(true);
    Notification(component, TOperation::opInsert);
}

void TComponent::RemoveComponent(TComponent* component) {
    if (!component || component->owner_ != this) return;
    Notification(component, TOperation::opRemove);
    // A handler may have given the component to another owner meanwhile:
    // it is that owner's now.
    if (component->owner_ != this) return;
    // Listed once. The latest made are the likeliest to go (an owner freeing
    // its components), the earliest next (entries rebuilt in the order they
    // were made): the search closes in from both ends.
    for (std::size_t low = 0, high = components_.size(); low < high; ++low) {
        if (components_[--high] == component) {
            components_.erase(components_.begin() + static_cast<std::ptrdiff_t>(high));
            break;
        }
        if (low < high && components_[low] == component) {
            components_.erase(components_.begin() + static_cast<std::ptrdiff_t>(low));
            break;
        }
    }
    ++componentRemovals;
    component->owner_ = nullptr;
}

void TComponent::DestroyComponents() {
    while (!components_.empty()) {
        TComponent* child = components_.back();
        components_.pop_back();
        ++componentRemovals;
        child->owner_ = nullptr;
        TObject::Free(child);
    }
}

void TComponent::SetName(const std::string& name) {
    if (name == name_) return;
    if (!name.empty() && !IsValidIdent(name))
        throw EComponentError("'" + name + "' is not a valid component name");
    if (owner_)
        owner_->ValidateRename(this, name_, name);
    else
        ValidateRename(nullptr, name_, name);
    name_ = name;
}

void TComponent::ValidateRename(TComponent* component, const std::string& currentName,
                                const std::string& newName) {
    // No component bears the empty name.
    if (component && !newName.empty() && !SameText(currentName, newName) && component->owner_ == this) {
        TComponent* other = FindComponent(newName);
        if (other && other != component)
            throw EComponentError("A component named " + newName + " already exists");
    }
}

void TComponent::Destroying() {
    if (HasState(csDestroying)) return;
    state_ |= csDestroying;
    for (TComponent* c : components_) c->Destroying();
}

void TComponent::SetDesigning(bool designing, bool setChildren) {
    if (designing)
        state_ |= csDesigning;
    else
        state_ &= ~csDesigning;
    if (setChildren)
        for (TComponent* c : components_) c->SetDesigning(designing);
}

void TComponent::SetAncestor(bool ancestor) {
    if (ancestor)
        state_ |= csAncestor;
    else
        state_ &= ~csAncestor;
    for (TComponent* c : components_) c->SetAncestor(ancestor);
}

void TComponent::SetInline(bool value) {
    if (value)
        state_ |= csInline;
    else
        state_ &= ~csInline;
}

// Two components are linked on both sides or not at all, each at most once
// in the other's list. A list of components (the items of a menu) links
// every one to itself: whether two are linked is read from the shorter
// list, so a link made or a link asked to be dropped between a component
// and such a list does not walk the whole list.
namespace {

bool Holds(const std::vector<TComponent*>& links, const TComponent* component) {
    return std::find(links.rbegin(), links.rend(), component) != links.rend();
}

// Whether `a` (holding `aLinks`) and `b` (holding `bLinks`) are linked.
bool Linked(const TComponent* a, const std::vector<TComponent*>& aLinks, const TComponent* b,
            const std::vector<TComponent*>& bLinks) {
    return aLinks.size() <= bLinks.size() ? Holds(aLinks, b) : Holds(bLinks, a);
}

// The latest linked go first: the search stops at the one entry.
void EraseLinked(std::vector<TComponent*>& links, const TComponent* component) {
    const auto found = std::find(links.rbegin(), links.rend(), component);
    if (found != links.rend()) links.erase(std::next(found).base());
}

}  // namespace

// Both sides at once.
void TComponent::LinkFreeNotification(TComponent* other) {
    if (Linked(this, freeNotifies_, other, other->freeNotifies_)) return;
    freeNotifies_.push_back(other);
    other->freeNotifies_.push_back(this);
}

void TComponent::UnlinkFreeNotification(TComponent* other) {
    if (!Linked(this, freeNotifies_, other, other->freeNotifies_)) return;
    EraseLinked(freeNotifies_, other);
    EraseLinked(other->freeNotifies_, this);
}

void TComponent::FreeNotification(TComponent* component) {
    if (!component || component == this) return;
    state_ |= csFreeNotification;
    component->state_ |= csFreeNotification;
    LinkFreeNotification(component);
}

void TComponent::RemoveFreeNotification(TComponent* component) {
    // Links are on both sides: when either has none (most components) the
    // two are not linked.
    if (component && !freeNotifies_.empty() && !component->freeNotifies_.empty()) UnlinkFreeNotification(component);
}

void TComponent::Notification(TComponent* component, TOperation operation) {
    if (operation == TOperation::opRemove && component) RemoveFreeNotification(component);
    // A handler may free owned components: walk a snapshot and skip the gone.
    // Until some component leaves a list every one in the snapshot is still
    // owned; after that the live list is looked up, as a set rebuilt after
    // each further removal (a form may own thousands).
    const std::vector<TComponent*> snapshot = components_;
    const std::uint64_t removalsBefore = componentRemovals;
    std::uint64_t removalsSeen = removalsBefore;
    std::unordered_set<TComponent*> live;
    for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it) {
        if (componentRemovals != removalsBefore) {
            if (componentRemovals != removalsSeen) {
                live.clear();
                live.insert(components_.begin(), components_.end());
                removalsSeen = componentRemovals;
            }
            if (!live.contains(*it)) continue;
        }
        (*it)->Notification(component, operation);
    }
}

void TComponent::Loaded() { state_ &= ~csLoading; }

void TComponent::GetChildren(const std::function<void(TComponent*)>& proc, TComponent* root) {
    if (root != this) return;
    const std::vector<TComponent*> snapshot = components_;
    for (TComponent* c : snapshot)
        if (!c->HasParent()) proc(c);
}

// ---------------------------------------------------------------------------

TLoadingBracket::TLoadingBracket(TComponent* root)
    : outer_(currentBracket), uncaught_(std::uncaught_exceptions()) {
    currentBracket = this;
    if (root) Add(root);
}

TLoadingBracket::~TLoadingBracket() noexcept(false) {
    if (ended_) return;
    Finish(std::uncaught_exceptions() <= uncaught_);
}

void TLoadingBracket::End() {
    if (!ended_) Finish(true);
}

TLoadingBracket* TLoadingBracket::Current() { return currentBracket; }

void TLoadingBracket::Add(TComponent* component) {
    if (std::find(loaded_.begin(), loaded_.end(), component) != loaded_.end()) return;
    component->state_ |= csLoading | csReading;
    loaded_.push_back(component);
}

void TLoadingBracket::Forget(TComponent* component) {
    for (TLoadingBracket* b = this; b; b = b->outer_) std::erase(b->loaded_, component);
}

void TLoadingBracket::Finish(bool callLoaded) {
    ended_ = true;
    currentBracket = outer_;
    for (TComponent* c : loaded_) c->state_ &= ~csReading;
    if (!callLoaded) {
        for (TComponent* c : loaded_) c->state_ &= ~csLoading;
        return;
    }
    // Loaded may free components of the list: take them out one by one so
    // their destructors (through Forget) cannot leave a dangling entry.
    std::vector<TComponent*> pending = std::move(loaded_);
    loaded_.clear();
    currentBracket = this;
    std::exception_ptr failure;
    while (!pending.empty()) {
        TComponent* c = pending.front();
        pending.erase(pending.begin());
        loaded_ = pending;
        try {
            if (failure)
                c->state_ &= ~csLoading;
            else
                c->Loaded();
        } catch (...) {
            failure = std::current_exception();
            c->state_ &= ~csLoading;
        }
        pending = loaded_;
    }
    loaded_.clear();
    currentBracket = outer_;
    if (failure) std::rethrow_exception(failure);
}

}  // namespace platform
