// Components: persistent objects owned by another component, with names
// unique among their owner's components, a tag, state flags, free
// notification (a component tells those that asked when it is freed) and the
// loading bracket that ends by calling Loaded in creation order.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/rtl/persistent.h"

namespace platform {

// Component state bits.
enum : unsigned {
    csLoading = 1u << 0,
    csReading = 1u << 1,
    csWriting = 1u << 2,
    csDestroying = 1u << 3,
    csDesigning = 1u << 4,
    csAncestor = 1u << 5,
    csUpdating = 1u << 6,
    csFixups = 1u << 7,
    csFreeNotification = 1u << 8,
    csInline = 1u << 9,
    csDesignInstance = 1u << 10,
};
using TComponentState = unsigned;

// Component style bits.
enum : unsigned {
    csInheritable = 1u << 0,
    csCheckPropAvail = 1u << 1,
    csSubComponent = 1u << 2,
    csTransient = 1u << 3,
};
using TComponentStyle = unsigned;

enum class TOperation { opInsert, opRemove };

class TComponent : public Derive<TComponent, TPersistent> {
public:
    using CreateArg = TComponent*;
    // Joins `owner`'s components (when given); inside a loading bracket the
    // component starts in the loading state.
    explicit TComponent(TComponent* owner);
    // Notifies those that asked for free notification, frees the owned
    // components (last first) and leaves the owner.
    ~TComponent() override;
    void BeforeDestruction() override;

    TComponent* Owner() const { return owner_; }
    int ComponentCount() const { return static_cast<int>(components_.size()); }
    TComponent* Components(int index) const;
    int ComponentIndex() const;
    void SetComponentIndex(int index);
    // Case-insensitive; null when absent or for an empty name.
    TComponent* FindComponent(const std::string& name) const;
    void InsertComponent(TComponent* component);
    void RemoveComponent(TComponent* component);
    void DestroyComponents();

    const std::string& Name() const { return name_; }
    // Raises EComponentError for a name that is not an identifier or that
    // another component of the owner already bears.
    virtual void SetName(const std::string& name);
    std::intptr_t Tag() const { return tag_; }
    void SetTag(std::intptr_t tag) { tag_ = tag; }

    TComponentState ComponentState() const { return state_; }
    bool HasState(TComponentState bits) const { return (state_ & bits) != 0; }
    TComponentStyle ComponentStyle() const { return style_; }
    void SetComponentStyle(TComponentStyle style) { style_ = style; }
    // Sets csDestroying on this component and every owned one.
    void Destroying();
    // Sets or clears csDesigning here and, when asked, on owned components.
    void SetDesigning(bool designing, bool setChildren = true);
    void SetAncestor(bool ancestor);
    void SetInline(bool value);

    // `component` will get Notification(this, opRemove) when this component
    // is freed, and this one when `component` is; null does nothing.
    void FreeNotification(TComponent* component);
    void RemoveFreeNotification(TComponent* component);

    // Called at the end of the loading bracket; clears csLoading.
    virtual void Loaded();

    TPersistent* GetOwner() override { return owner_; }
    std::string GetNamePath() override { return name_; }
    virtual TComponent* GetParentComponent() const { return nullptr; }
    virtual bool HasParent() const { return false; }
    virtual void SetParentComponent(TComponent*) {}
    // Calls `proc` for each component this one stores as its child (by
    // default the owned components when this is `root`).
    virtual void GetChildren(const std::function<void(TComponent*)>& proc, TComponent* root);
    // The owner and parent given to stored children, and their order.
    virtual TComponent* GetChildOwner() { return nullptr; }
    virtual TComponent* GetChildParent() { return this; }
    virtual void SetChildOrder(TComponent* child, int order) {
        (void)child;
        (void)order;
    }
    // Sets and clears csUpdating around a change made by a designer or loader.
    virtual void Updating() { state_ |= csUpdating; }
    virtual void Updated() { state_ &= ~csUpdating; }

    // Told of every component inserted into or removed from this one's
    // owned components (also of owned components' owned components), and of
    // freed components that asked for free notification. Overrides must
    // call the inherited one.
    virtual void Notification(TComponent* component, TOperation operation);

protected:
    virtual void ValidateRename(TComponent* component, const std::string& currentName,
                                const std::string& newName);
    void IncludeState(TComponentState bits) { state_ |= bits; }
    void ExcludeState(TComponentState bits) { state_ &= ~bits; }

private:
    friend class TLoadingBracket;
    void LinkFreeNotification(TComponent* other);
    void UnlinkFreeNotification(TComponent* other);

    TComponent* owner_ = nullptr;
    std::vector<TComponent*> components_;
    std::vector<TComponent*> freeNotifies_;
    std::string name_;
    std::intptr_t tag_ = 0;
    TComponentState state_ = 0;
    TComponentStyle style_ = csInheritable;
};

// A valid component name: a letter or "_", then letters, digits or "_".
bool IsValidIdent(const std::string& name);

// The loading bracket in which forms are built in code: the root and every
// component created while the bracket lives carry csLoading and csReading;
// when it ends csReading is cleared and each of them (the root first, then
// in creation order) gets Loaded. Components freed meanwhile are skipped.
// Brackets nest; each covers the components created while it is innermost.
class TLoadingBracket {
public:
    explicit TLoadingBracket(TComponent* root);
    // Ends the bracket unless End was called. When an exception is leaving
    // the scope the flags are cleared without calling Loaded.
    ~TLoadingBracket() noexcept(false);
    TLoadingBracket(const TLoadingBracket&) = delete;
    TLoadingBracket& operator=(const TLoadingBracket&) = delete;
    // Ends the bracket now; an exception from a Loaded propagates after
    // every component has left the loading state.
    void End();

    static TLoadingBracket* Current();
    void Add(TComponent* component);
    void Forget(TComponent* component);

private:
    void Finish(bool callLoaded);
    std::vector<TComponent*> loaded_;
    TLoadingBracket* outer_;
    int uncaught_;
    bool ended_ = false;
};

}  // namespace platform
