// The editor repository, its items and the shared repository.
#include "ui/editors/repository.h"

#include <algorithm>

#include "platform/rtl/exceptions.h"
#include "ui/editors/edit_properties.h"

namespace editors {

using namespace platform;

namespace {

TcxEditRepository* sharedRepository = nullptr;
constexpr std::string_view kItemPrefix = "TcxEditRepository";

}  // namespace

// --- TcxEditRepositoryItem ---------------------------------------------------------

TcxEditRepositoryItem::TcxEditRepositoryItem(TComponent* owner) : Derive(owner) {}

// Each listener is popped before it is told, so it hears of the removal once even if it detaches
// itself meanwhile; the last attached comes first. The item still has its repository and
// properties then. The handler is cleared before properties_ is released, so that the properties
// can't call back into a half destroyed item.
TcxEditRepositoryItem::~TcxEditRepositoryItem() {
    // A listener may detach itself while it is told.
    while (!listeners_.empty()) {
        IcxEditRepositoryItemListener* listener = listeners_.back();
        listeners_.pop_back();
        listener->ItemRemoved(this);
    }
    SetRepository(nullptr);
    if (properties_) properties_->OnPropertiesChanged = nullptr;
}

ClassRef<TcxCustomEditProperties> TcxEditRepositoryItem::GetPropertiesClass() const {
    return ClassOf<TcxCustomEditProperties>();
}

TcxCustomEditProperties* TcxEditRepositoryItem::Properties() {
    if (!properties_) {
        // Made on first use. The handler is set after creation, so nothing in the construction
        // reaches the listeners through it.
        properties_.reset(GetPropertiesClass().Create(static_cast<TPersistent*>(this)));
        properties_->OnPropertiesChanged = TNotifyEvent(this, &TcxEditRepositoryItem::HandlePropertiesChanged);
    }
    return properties_.get();
}

void TcxEditRepositoryItem::HandlePropertiesChanged(TObject*) { PropertiesChanged(); }

void TcxEditRepositoryItem::CopyProperties(TcxCustomEditProperties* properties) { Properties()->Assign(properties); }

bool TcxEditRepositoryItem::PropertiesInherit(const TClassInfo& propertiesClass) {
    return Properties()->InheritsFrom(propertiesClass);
}

void TcxEditRepositoryItem::AttachListener(IcxEditRepositoryItemListener* listener) {
    if (std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end()) listeners_.push_back(listener);
}

void TcxEditRepositoryItem::DetachListener(IcxEditRepositoryItemListener* listener) { std::erase(listeners_, listener); }

void TcxEditRepositoryItem::PropertiesChanged() {
    // Over a snapshot: a listener told may detach itself or another.
    const std::vector<IcxEditRepositoryItemListener*> snapshot = listeners_;
    // Last attached first. The search in the live list skips a listener detached since the
    // snapshot, which may be gone already; one attached during the round waits for the next
    // change.
    for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it)
        if (std::find(listeners_.begin(), listeners_.end(), *it) != listeners_.end()) (*it)->PropertiesChanged(this);
}

std::string TcxEditRepositoryItem::GetBaseName() {
    std::string name = repository_ ? repository_->Name() : std::string();
    const std::string& className = ClassName();
    // In a repository named Repo1 an item of class TcxEditRepositoryTextItem gets Repo1TextItem; a
    // class name without the prefix adds nothing.
    const std::size_t at = className.find(kItemPrefix);
    if (at != std::string::npos) name += className.substr(at + kItemPrefix.size());
    return name;
}

void TcxEditRepositoryItem::SetRepository(TcxEditRepository* repository) {
    // Leaves the old list before joining the new one, so an item is in one repository at a time;
    // setting the same one again moves it to the end. The owner is not touched.
    if (repository_) std::erase(repository_->items_, this);
    repository_ = repository;
    if (repository_ && std::find(repository_->items_.begin(), repository_->items_.end(), this) ==
                           repository_->items_.end())
        repository_->items_.push_back(this);
}

TComponent* TcxEditRepositoryItem::GetParentComponent() const { return repository_; }

void TcxEditRepositoryItem::SetParentComponent(TComponent* parent) {
    if (HasState(csLoading)) return;
    auto* repository = dynamic_cast<TcxEditRepository*>(parent);
    // A parent of another class is refused before anything changes; null is valid and takes the
    // item out.
    if (parent && !repository) throw EInvalidCast("Invalid class typecast");
    SetRepository(repository);
}

// --- TcxEditRepository ------------------------------------------------------------------

TcxEditRepository::TcxEditRepository(TComponent* owner) : Derive(owner) {}

// The destructor of an item takes it off items_, which is what ends the loop. Items with another
// owner are deleted as well.
TcxEditRepository::~TcxEditRepository() {
    while (!items_.empty()) delete items_.back();
}

TcxEditRepositoryItem* TcxEditRepository::MakeItem(ClassRef<TcxEditRepositoryItem> itemClass) {
    return MakeItemOwnedBy(itemClass, this);
}

TcxEditRepositoryItem* TcxEditRepository::MakeItemOwnedBy(ClassRef<TcxEditRepositoryItem> itemClass,
                                                          TComponent* owner) {
    TcxEditRepositoryItem* item = itemClass.Create(owner);
    item->Properties();
    item->SetRepository(this);
    return item;
}

void TcxEditRepository::ExtractItem(TcxEditRepositoryItem* item) {
    if (item && item->Repository() == this) item->SetRepository(nullptr);
}

void TcxEditRepository::GetChildren(const std::function<void(TComponent*)>& proc, TComponent* root) {
    for (TcxEditRepositoryItem* item : items_)
        if (item->Owner() == root) proc(item);
}

TcxEditRepository* cxSharedEditRepository() {
    // Made on first use. After FreeSharedEditRepository the next call makes a new one, so don't
    // keep the pointer across it.
    if (!sharedRepository) sharedRepository = new TcxEditRepository(nullptr);
    return sharedRepository;
}

void FreeSharedEditRepository() {
    delete sharedRepository;
    sharedRepository = nullptr;
}

bool cxUsesRepositoryProperties(TcxCustomEditProperties* properties, TcxEditRepositoryItem* item,
                                TcxCustomEditProperties*& result) {
    // Replaces result only while it is still the item's own properties and these are of the class
    // of `properties` or derived from it; otherwise it stays as it was. The comparison may create
    // the item's properties.
    if (!properties || !item || result != item->Properties() || !item->PropertiesInherit(properties->ClassType()))
        return false;
    result = properties;
    return true;
}

}  // namespace editors
