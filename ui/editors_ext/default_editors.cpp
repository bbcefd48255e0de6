// The repository-item registry by data type and version, and the default
// editors per value type.
#include "ui/editors_ext/default_editors.h"

#include <algorithm>
#include <memory>

#include "ui/editors_ext/repository_items.h"

namespace editors {

using namespace platform;

namespace {

// Owns the one registry of default editors. DefaultEditorsRegistry makes it on first request and
// UnregisterDefaultEditors destroys it; a request after that starts again with an empty one.
std::unique_ptr<TcxEditDataRegisteredRepositoryItems> defaultRegistry;

// Sorts before versions from 0 up. As ItemForDataType picks the highest version, an item
// registered for the same data type with version 0 takes precedence over the start-up one, which
// returns when that is unregistered.
constexpr int kStartupVersion = -1;

// Data types are identities (pointers on 64-bit systems): they are
// compared, never subtracted, so distant identities keep their order.
int CompareEntry(const TcxEditRegisteredRepositoryItemsData& entry, std::uintptr_t dataType, int version) {
    // Data type first, then version: all versions of a type stand side by side in rising order,
    // which the lookup in ItemForDataType depends on. A negative result means the entry belongs
    // before the key.
    if (entry.DataType != dataType) return entry.DataType < dataType ? -1 : 1;
    if (entry.Version == version) return 0;
    return entry.Version < version ? -1 : 1;
}

// Binary search; `index` is the entry found or the insertion place.
bool Find(const TcxEditRegisteredRepositoryItemsDataArray& entries, std::uintptr_t dataType, int version, int& index) {
    int low = 0;
    int high = static_cast<int>(entries.size()) - 1;
    while (low <= high) {
        const int middle = (low + high) / 2;
        const int order = CompareEntry(entries[static_cast<std::size_t>(middle)], dataType, version);
        if (order < 0) {
            low = middle + 1;
        } else if (order > 0) {
            high = middle - 1;
        } else {
            index = middle;
            return true;
        }
    }
    // Here low is the first entry greater than the key. With versions -1 and 1 of one type, a
    // search for 0 moves low to 1, then high to 0, and returns place 1, between the two.
    index = low;
    return false;
}

bool Holds(const TcxEditRegisteredRepositoryItemsDataArray& entries, const TcxEditRepositoryItem* item) {
    // The entries are sorted by type and version, not by item, so every one may have to be looked
    // at.
    return std::any_of(entries.begin(), entries.end(),
                       [item](const TcxEditRegisteredRepositoryItemsData& e) { return e.RepositoryItem == item; });
}

// The class pointer itself serves as the key, so two value types match only if they are the same
// class object.
std::uintptr_t DataTypeOf(data::TcxValueTypeClass valueType) { return reinterpret_cast<std::uintptr_t>(valueType); }

}  // namespace

// --- TcxEditRegisteredRepositoryItems ----------------------------------------------

TcxEditRegisteredRepositoryItems::TcxEditRegisteredRepositoryItems(TPersistent* owner) : Derive(owner) {}

TcxEditRegisteredRepositoryItems::~TcxEditRegisteredRepositoryItems() {
    // Set before the loops because each RemoveEntry still calls Changed(). Removing through
    // RemoveEntry also detaches this listener, so no item keeps a pointer to a destroyed registry.
    destroying_ = true;
    while (!defaults_.empty()) RemoveEntry(defaults_, static_cast<int>(defaults_.size()) - 1);
    while (!items_.empty()) RemoveEntry(items_, static_cast<int>(items_.size()) - 1);
}

void TcxEditRegisteredRepositoryItems::ItemRemoved(TcxEditRepositoryItem* item) {
    // An item may stand in both lists and under several keys. The scan runs backward because
    // RemoveEntry erases at i and shifts only the entries after it, which have been checked
    // already.
    for (auto* entries : {&defaults_, &items_})
        for (int i = static_cast<int>(entries->size()) - 1; i >= 0; --i)
            if ((*entries)[static_cast<std::size_t>(i)].RepositoryItem == item) RemoveEntry(*entries, i);
}

void TcxEditRegisteredRepositoryItems::ItemChanged(TcxEditRepositoryItem*) { Changed(); }

int TcxEditRegisteredRepositoryItems::InsertEntry(TcxEditRegisteredRepositoryItemsDataArray& entries,
                                                  std::uintptr_t dataType, TcxEditRepositoryItem* item, int version) {
    int index = 0;
    // The first registration of a key wins: a second item for the same type and version is neither
    // stored nor listened to, and no change is reported. To replace an item, unregister the key
    // first.
    if (Find(entries, dataType, version, index)) return index;
    entries.insert(entries.begin() + index, TcxEditRegisteredRepositoryItemsData{dataType, version, item});
    // Any slot may now be out of date, including one that remembers that its type has no item, so
    // all are emptied before listeners hear of the change.
    lookups_.fill({});
    item->AttachListener(this);
    Changed();
    return index;
}

void TcxEditRegisteredRepositoryItems::RemoveEntry(TcxEditRegisteredRepositoryItemsDataArray& entries, int index) {
    // Read before the erase, which destroys the entry; the pointer is still needed for the detach
    // below.
    TcxEditRepositoryItem* item = entries[static_cast<std::size_t>(index)].RepositoryItem;
    entries.erase(entries.begin() + index);
    lookups_.fill({});
    // An item registered more than once must still tell us when it goes.
    if (!Holds(defaults_, item) && !Holds(items_, item)) item->DetachListener(this);
    Changed();
}

TcxEditRepositoryItem* TcxEditRegisteredRepositoryItems::DefaultItem() {
    return defaults_.empty() ? nullptr : defaults_.front().RepositoryItem;
}

TcxEditRepositoryItem* TcxEditRegisteredRepositoryItems::ItemForDataType(std::uintptr_t dataType) {
    // Cells ask again and again for the few data types of their columns.
    TcxDataTypeLookup& lookup = lookups_[(dataType >> 3) % lookups_.size()];
    // Each slot holds the last type that fell into it; types that share a slot simply replace one
    // another. Known tells an unfilled slot from one filled for data type 0.
    if (!lookup.Known || lookup.DataType != dataType) {
        // The entry before the first one past the data type, if of the data
        // type, is its last and holds its highest version.
        const auto past = std::upper_bound(items_.begin(), items_.end(), dataType,
                                           [](std::uintptr_t type, const TcxEditRegisteredRepositoryItemsData& entry) {
                                               return type < entry.DataType;
                                           });
        // With versions -1 and 2 of type A followed by type B, the search for A stops at B's first
        // entry and the one before it is A's version 2. At the start of the list there is no entry
        // before, hence the first test.
        const bool found = past != items_.begin() && (past - 1)->DataType == dataType;
        // A miss is stored as null, so types without an item of their own do not repeat the
        // search.
        lookup = {dataType, found ? (past - 1)->RepositoryItem : nullptr, true};
    }
    // The default is fetched on each call and not stored in the slot; null comes back only if
    // there is no default either.
    return lookup.Item ? lookup.Item : DefaultItem();
}

void TcxEditRegisteredRepositoryItems::RegisterDefaultItem(int version, TcxEditRepositoryItem* item) {
    // Default entries have a list of their own and all use data type 0, so only the version tells
    // them apart.
    InsertEntry(defaults_, 0, item, version);
}

void TcxEditRegisteredRepositoryItems::RegisterItem(std::uintptr_t dataType, int version, TcxEditRepositoryItem* item) {
    InsertEntry(items_, dataType, item, version);
}

void TcxEditRegisteredRepositoryItems::UnregisterDefaultItem(int version) {
    int index = 0;
    // An unknown version is ignored, with no change reported.
    if (Find(defaults_, 0, version, index)) RemoveEntry(defaults_, index);
}

void TcxEditRegisteredRepositoryItems::UnregisterItem(std::uintptr_t dataType, int version) {
    int index = 0;
    if (Find(items_, dataType, version, index)) RemoveEntry(items_, index);
}

// --- TcxEditDataRegisteredRepositoryItems ------------------------------------------

TcxEditRepositoryItem* TcxEditDataRegisteredRepositoryItems::ItemForValueType(data::TcxValueTypeClass valueType) {
    return ItemForDataType(DataTypeOf(valueType));
}

void TcxEditDataRegisteredRepositoryItems::RegisterItem(data::TcxValueTypeClass valueType, int version,
                                                        TcxEditRepositoryItem* item) {
    // The converted key selects the inherited overload for integer keys, so this does not call
    // itself.
    RegisterItem(DataTypeOf(valueType), version, item);
}

void TcxEditDataRegisteredRepositoryItems::UnregisterItem(data::TcxValueTypeClass valueType, int version) {
    UnregisterItem(DataTypeOf(valueType), version);
}

TcxEditDataRegisteredRepositoryItems* DefaultEditorsRegistry() {
    // The caller gets a pointer it does not own, valid until UnregisterDefaultEditors runs.
    if (!defaultRegistry) defaultRegistry = std::make_unique<TcxEditDataRegisteredRepositoryItems>();
    return defaultRegistry.get();
}

void RegisterDefaultEditors() {
    TcxEditRepository* repository = cxSharedEditRepository();
    TcxEditDataRegisteredRepositoryItems* registry = DefaultEditorsRegistry();
    // Value types without an entry below fall back to this text item. Calling the function twice
    // leaves the first registrations in place, because InsertEntry keeps an existing key, though
    // MakeItem is still called again.
    registry->RegisterDefaultItem(kStartupVersion, repository->MakeItem(ClassOf<TcxEditRepositoryTextItem>()));
    registry->RegisterItem(data::TcxBooleanValueType::Class(), kStartupVersion,
                           repository->MakeItem(ClassOf<TcxEditRepositoryCheckBoxItem>()));
    registry->RegisterItem(data::TcxCurrencyValueType::Class(), kStartupVersion,
                           repository->MakeItem(ClassOf<TcxEditRepositoryCurrencyItem>()));
    registry->RegisterItem(data::TcxDateTimeValueType::Class(), kStartupVersion,
                           repository->MakeItem(ClassOf<TcxEditRepositoryDateItem>()));
    registry->RegisterItem(data::TcxFMTBcdValueType::Class(), kStartupVersion,
                           repository->MakeItem(ClassOf<TcxEditRepositoryCurrencyItem>()));
    registry->RegisterItem(data::TcxSQLTimeStampValueType::Class(), kStartupVersion,
                           repository->MakeItem(ClassOf<TcxEditRepositoryDateItem>()));
}

void UnregisterDefaultEditors() {
    // Returns early instead of asking DefaultEditorsRegistry(), which would create a registry only
    // to destroy it.
    if (!defaultRegistry) return;
    defaultRegistry->UnregisterDefaultItem(kStartupVersion);
    // Has to list the same types as RegisterDefaultEditors. Entries added by others under further
    // keys go with the registry below, whose destructor removes whatever is left.
    for (data::TcxValueTypeClass type :
         {data::TcxBooleanValueType::Class(), data::TcxCurrencyValueType::Class(), data::TcxDateTimeValueType::Class(),
          data::TcxFMTBcdValueType::Class(), data::TcxSQLTimeStampValueType::Class()})
        defaultRegistry->UnregisterItem(type, kStartupVersion);
    defaultRegistry.reset();
}

}  // namespace editors
