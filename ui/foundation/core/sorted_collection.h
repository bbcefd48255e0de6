// Collections that can sort themselves, their interfaced items, and the
// string list whose sort takes a compare event.
#pragma once

#include "platform/rtl/collection.h"
#include "platform/rtl/event.h"
#include "platform/rtl/stringlist.h"
#include "ui/foundation/core/interfaces.h"

namespace foundation {

class TcxStringList : public platform::Derive<TcxStringList, platform::TStringList> {
public:
    using TCompareEvent = platform::TEvent<int(TcxStringList* list, int index1, int index2)>;
    // Sorts with OnCompare when it is assigned, else by the texts.
    void Sort() override;
    TCompareEvent OnCompare;
};

class TcxInterfacedCollectionItem : public platform::Derive<TcxInterfacedCollectionItem, platform::TCollectionItem>,
                                    public IInterface {
public:
    explicit TcxInterfacedCollectionItem(platform::TCollection* collection);
    virtual long QueryInterface(TInterfaceID iid, void** object) override;
    // Forwarded to the collection's interface; -1 without one.
    int _AddRef() override;
    int _Release() override;

private:
    IInterface* ownerInterface_;
};

class TcxOwnedInterfacedCollection
    : public platform::Derive<TcxOwnedInterfacedCollection, platform::TOwnedCollection>,
      public IInterface {
public:
    using TChangeEvent = platform::TEvent<void(platform::TObject* sender, platform::TCollectionItem* item)>;
    using TcxCollectionCompareEvent =
        platform::TEvent<int(platform::TObject* sender, platform::TCollectionItem* item1, platform::TCollectionItem* item2)>;

    TcxOwnedInterfacedCollection(platform::TPersistent* owner, platform::ClassRef<platform::TCollectionItem> itemClass)
        : Derive(owner, itemClass) {}
    ~TcxOwnedInterfacedCollection() override;

    bool Sorted() const { return sorted_; }
    // Turning it on sorts at once.
    void ChangeSorted(bool sorted);
    // Not while an update bracket or a sort is open.
    void SortItems();

    long QueryInterface(TInterfaceID iid, void** object) override;
    int _AddRef() override { return -1; }
    int _Release() override { return -1; }

    TChangeEvent OnChange;
    TcxCollectionCompareEvent OnCompare;

protected:
    void Update(platform::TCollectionItem* item) override;
    // By default keeps the current order.
    virtual int CompareItems(platform::TCollectionItem* item1, platform::TCollectionItem* item2);

private:
    enum : unsigned { stateDestroying = 1, stateUpdating = 2, stateSorting = 4 };
    unsigned state_ = 0;
    bool sorted_ = false;
};

}  // namespace foundation
