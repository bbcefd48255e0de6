// The registry that maps a data type and a version to a repository item,
// and its one instance that names the default editor of each value type
// (a Boolean column shows a check box, a money column a currency editor).
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "ui/data/values/value_types.h"
#include "ui/editors/repository.h"
#include "ui/foundation/core/interfaces.h"

namespace editors {

// One entry; the registry does not own the item.
struct TcxEditRegisteredRepositoryItemsData {
    std::uintptr_t DataType = 0;
    int Version = 0;
    TcxEditRepositoryItem* RepositoryItem = nullptr;
};
using TcxEditRegisteredRepositoryItemsDataArray = std::vector<TcxEditRegisteredRepositoryItemsData>;

// Both arrays are sorted by data type, then version; a (data type,
// version) pair occurs at most once per array. Every item held has the
// registry among its listeners, so an item that goes removes itself.
class TcxEditRegisteredRepositoryItems
    : public platform::Derive<TcxEditRegisteredRepositoryItems, foundation::TcxInterfacedPersistent>,
      public IcxEditRepositoryItemListener {
public:
    explicit TcxEditRegisteredRepositoryItems(platform::TPersistent* owner = nullptr);
    // Removes the default entries, then the typed ones, each from the last.
    ~TcxEditRegisteredRepositoryItems() override;

    // Removes every entry of the item, default entries first.
    void ItemRemoved(TcxEditRepositoryItem* item) override;
    void PropertiesChanged(TcxEditRepositoryItem* item) override { ItemChanged(item); }
    virtual void ItemChanged(TcxEditRepositoryItem* item);
    // An existing (data type, version) pair keeps its item and answers its
    // index; otherwise the entry goes to its sorted place.
    virtual int InsertEntry(TcxEditRegisteredRepositoryItemsDataArray& entries, std::uintptr_t dataType,
                            TcxEditRepositoryItem* item, int version);
    // Run after every insertion and removal.
    virtual void Changed() {}
    // The item of the lowest-version default entry, or null.
    virtual TcxEditRepositoryItem* DefaultItem();
    // The item of the highest version for the data type, else DefaultItem.
    virtual TcxEditRepositoryItem* ItemForDataType(std::uintptr_t dataType);
    virtual void RegisterDefaultItem(int version, TcxEditRepositoryItem* item);
    virtual void RegisterItem(std::uintptr_t dataType, int version, TcxEditRepositoryItem* item);
    virtual void UnregisterDefaultItem(int version);
    virtual void UnregisterItem(std::uintptr_t dataType, int version);

    const TcxEditRegisteredRepositoryItemsDataArray& DefaultEntries() const { return defaults_; }
    const TcxEditRegisteredRepositoryItemsDataArray& Entries() const { return items_; }
    bool Destroying() const { return destroying_; }

private:
    // What the entries answered for a data type: its highest version's
    // item, or none.
    struct TcxDataTypeLookup {
        std::uintptr_t DataType = 0;
        TcxEditRepositoryItem* Item = nullptr;
        bool Known = false;
    };

    void RemoveEntry(TcxEditRegisteredRepositoryItemsDataArray& entries, int index);

    bool destroying_ = false;
    // Answers by data type, dropped whenever an entry comes or goes.
    std::array<TcxDataTypeLookup, 16> lookups_{};
    TcxEditRegisteredRepositoryItemsDataArray defaults_;
    TcxEditRegisteredRepositoryItemsDataArray items_;
};

// The data type of an entry is the value-type class itself.
class TcxEditDataRegisteredRepositoryItems
    : public platform::Derive<TcxEditDataRegisteredRepositoryItems, TcxEditRegisteredRepositoryItems> {
public:
    using Derive::Derive;
    using TcxEditRegisteredRepositoryItems::RegisterItem;
    using TcxEditRegisteredRepositoryItems::UnregisterItem;

    TcxEditRepositoryItem* ItemForValueType(data::TcxValueTypeClass valueType);
    void RegisterItem(data::TcxValueTypeClass valueType, int version, TcxEditRepositoryItem* item);
    void UnregisterItem(data::TcxValueTypeClass valueType, int version);
};

// The one instance, made without owner on first use.
TcxEditDataRegisteredRepositoryItems* DefaultEditorsRegistry();
// The start-up defaults (version -1, items in the shared repository): a
// text item for any type, a check box for Boolean, currency items for
// Currency and FMTBcd, date items for DateTime and SQLTimeStamp. Unregistering removes those entries and frees the
// registry; the items go with the shared repository.
void RegisterDefaultEditors();
void UnregisterDefaultEditors();

}  // namespace editors
