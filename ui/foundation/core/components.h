// Component bases of the library: the component that drops the object links
// to itself when freed, the free-notification component, and the component
// list with change notifications.
#pragma once

#include <vector>

#include "platform/rtl/component.h"
#include "platform/rtl/event.h"
#include "platform/rtl/lists.h"

namespace foundation {

class TcxComponent : public platform::Derive<TcxComponent, platform::TComponent> {
public:
    static constexpr int FakeComponentLinkCount = 3;

    explicit TcxComponent(platform::TComponent* owner) : Derive(owner) {}
    // Drops every object link to itself first.
    ~TcxComponent() override;
    void BeforeDestruction() override;
    void Loaded() override;

    platform::TComponent* FakeComponentLink1 = nullptr;
    platform::TComponent* FakeComponentLink2 = nullptr;
    platform::TComponent* FakeComponentLink3 = nullptr;
    // At design time only: the first three components to show as links.
    void RefreshFakeLinks();

protected:
    virtual void GetFakeComponentLinks(std::vector<platform::TComponent*>& links) { (void)links; }
};

class TcxFreeNotificator : public platform::Derive<TcxFreeNotificator, platform::TComponent> {
public:
    explicit TcxFreeNotificator(platform::TComponent* owner = nullptr) : Derive(owner) {}
    // Null does nothing.
    void Watch(platform::TComponent* component);
    void Unwatch(platform::TComponent* component);
    void Notification(platform::TComponent* component, platform::TOperation operation) override;

    platform::TEvent<void(platform::TComponent* component)> OnFreeNotification;
};

// Change actions of the component list.
enum TcxComponentListChangeType { clctAdded = 0, clctChanged = 1, clctExtracted = 3, clctDeleted = 4 };

// A list of components it does not own; only components of its item class
// stay in it.
class TcxComponentList : public platform::Derive<TcxComponentList, platform::TComponentList> {
public:
    using TChangeEvent =
        platform::TEvent<void(platform::TObject* sender, platform::TComponent* component, TcxComponentListChangeType action)>;
    using TNotifyEvent =
        platform::TEvent<void(platform::TObject* sender, platform::TComponent* component, platform::TListNotification action)>;

    TcxComponentList() : Derive(false) {}
    ~TcxComponentList() override;

    void BeginChanges() { ++updateCount_; }
    // Reports one change with no component when the last bracket ends.
    void EndChanges();
    // Ends a bracket without any report.
    void DropUpdateLock() { --updateCount_; }
    void Clear() override;

    TChangeEvent OnChange;
    TNotifyEvent OnNotify;

protected:
    // A list of components that leave it by themselves before they are freed.
    explicit TcxComponentList(TFreedComponents freed) : Derive(false, freed) {}

    void Notify(void* item, platform::TListNotification action) override;
    virtual void NotifyComponent(platform::TComponent* component, platform::TListNotification action);
    virtual const platform::TClassInfo& ItemClass() const { return platform::TComponent::StaticClass(); }

private:
    void DoChange(platform::TComponent* component, TcxComponentListChangeType action);
    int updateCount_ = 0;
};

}  // namespace foundation
