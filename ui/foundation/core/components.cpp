// The library's component bases.
#include "ui/foundation/core/components.h"

#include <typeinfo>
#include <utility>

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

namespace {

// The component a list is refusing, while the list takes it back out.
thread_local const void* refusedItem = nullptr;

// The C++ type last let in and the item class that let it in: lists mostly
// take in components of one type, known by identity without the virtual
// call that finds a component's class information.
thread_local struct {
    const std::type_info* type = nullptr;
    const platform::TClassInfo* itemClass = nullptr;
} lastLetIn;

bool LetsIn(platform::TComponent* component, const platform::TClassInfo& itemClass) {
    const std::type_info* type = &typeid(*component);
    if (type == lastLetIn.type && &itemClass == lastLetIn.itemClass) return true;
    if (!component->InheritsFrom(itemClass)) return false;
    lastLetIn = {type, &itemClass};
    return true;
}

}  // namespace

void TcxComponentList::Notify(void* item, platform::TListNotification action) {
    auto* component = static_cast<platform::TComponent*>(item);
    TComponentList::Notify(item, action);
    if (!component) return;
    if (action == platform::TListNotification::lnAdded) {
        if (!LetsIn(component, ItemClass())) {
            // Its leaving is not reported: it never joined.
            const void* outer = std::exchange(refusedItem, item);
            try {
                TList::Extract(item);
            } catch (...) {
                refusedItem = outer;
                throw;
            }
            refusedItem = outer;
            return;
        }
        NotifyComponent(component, action);
        DoChange(component, clctAdded);
        return;
    }
    // A component in the list passed the class check when it came. It is
    // not asked again: one leaving as it is freed answers only as the
    // class being torn down, and its listeners must still hear it left.
    if (item == refusedItem) return;
    NotifyComponent(component, action);
    DoChange(component, action == platform::TListNotification::lnExtracted ? clctExtracted : clctDeleted);
}

void TcxComponentList::NotifyComponent(platform::TComponent* component, platform::TListNotification action) {
    if (OnNotify) OnNotify(this, component, action);
}

void TcxComponentList::DoChange(platform::TComponent* component, TcxComponentListChangeType action) {
    if (updateCount_ == 0 && OnChange) OnChange(this, component, action);
}

}  // namespace foundation
