// The library's component bases.
#include "ui/foundation/core/components.h"

#include "ui/foundation/core/object_links.h"

namespace foundation {

TcxComponent::~TcxComponent() { DropLinksToObject(this); }

void TcxComponent::BeforeDestruction() {
    if (!HasState(platform::csDestroying)) Destroying();
    TComponent::BeforeDestruction();
}

void TcxComponent::Loaded() {
    TComponent::Loaded();
    RefreshFakeLinks();
}

void TcxComponent::RefreshFakeLinks() {
    if (!HasState(platform::csDesigning) || HasState(platform::csDestroying) || !Owner()) return;
    std::vector<platform::TComponent*> links;
    GetFakeComponentLinks(links);
    links.resize(std::max<std::size_t>(links.size(), FakeComponentLinkCount), nullptr);
    FakeComponentLink1 = links[0];
    FakeComponentLink2 = links[1];
    FakeComponentLink3 = links[2];
}

void TcxFreeNotificator::Watch(platform::TComponent* component) {
    if (component) component->FreeNotification(this);
}

void TcxFreeNotificator::Unwatch(platform::TComponent* component) {
    if (component) component->RemoveFreeNotification(this);
}

void TcxFreeNotificator::Notification(platform::TComponent* component, platform::TOperation operation) {
    TComponent::Notification(component, operation);
    if (operation == platform::TOperation::opRemove && OnFreeNotification) OnFreeNotification(component);
}

TcxComponentList::~TcxComponentList() { updateCount_ = 1; }

void TcxComponentList::EndChanges() {
    if (--updateCount_ == 0) DoChange(nullptr, clctChanged);
}

void TcxComponentList::Clear() {
    if (Count() == 0) return;
    BeginChanges();
    while (Count() > 0) Delete(0);
    EndChanges();
}

void TcxComponentList::Notify(void* item, platform::TListNotification action) {
    auto* component = static_cast<platform::TComponent*>(item);
    const bool accepted = component && component->InheritsFrom(ItemClass());
    TComponentList::Notify(item, action);
    if (!accepted) {
        if (action == platform::TListNotification::lnAdded) TList::Extract(item);
        return;
    }
    NotifyComponent(component, action);
    switch (action) {
        case platform::TListNotification::lnAdded: DoChange(component, clctAdded); break;
        case platform::TListNotification::lnExtracted: DoChange(component, clctExtracted); break;
        case platform::TListNotification::lnDeleted: DoChange(component, clctDeleted); break;
    }
}

void TcxComponentList::NotifyComponent(platform::TComponent* component, platform::TListNotification action) {
    if (OnNotify) OnNotify(this, component, action);
}

void TcxComponentList::DoChange(platform::TComponent* component, TcxComponentListChangeType action) {
    if (updateCount_ == 0 && OnChange) OnChange(this, component, action);
}

}  // namespace foundation
