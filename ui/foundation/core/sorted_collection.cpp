// Self-sorting collections and the compare-event string list.
#include "ui/foundation/core/sorted_collection.h"

#include <vector>

namespace foundation {

// Sorts collection items through a temporary string list whose entries carry the items, then
// writes the resulting order back as item indexes. Update re-sorts a sorted collection when no
// single item is named, and then raises OnChange. Bits in state_ stop sorting and notification
// from re-entering themselves, and interfaced items forward reference counting to their
// collection.
void TcxStringList::Sort() {
    if (!OnCompare) {
        TStringList::Sort();
        return;
    }
    CustomSort([this](platform::TStringList&, int a, int b) { return OnCompare(this, a, b); });
}

// The cast goes sideways to another base: a collection that does not implement IInterface leaves
// the pointer null, and both counting calls then return -1.
TcxInterfacedCollectionItem::TcxInterfacedCollectionItem(platform::TCollection* collection)
    : Derive(collection), ownerInterface_(dynamic_cast<IInterface*>(collection)) {}

long TcxInterfacedCollectionItem::QueryInterface(TInterfaceID iid, void** object) {
    if (iid == IID_IInterface) {
        *object = static_cast<IInterface*>(this);
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

int TcxInterfacedCollectionItem::_AddRef() { return ownerInterface_ ? ownerInterface_->_AddRef() : -1; }

int TcxInterfacedCollectionItem::_Release() { return ownerInterface_ ? ownerInterface_->_Release() : -1; }

TcxOwnedInterfacedCollection::~TcxOwnedInterfacedCollection() { state_ |= stateDestroying; }

void TcxOwnedInterfacedCollection::ChangeSorted(bool sorted) {
    if (sorted_ == sorted) return;
    sorted_ = sorted;
    if (sorted_) SortItems();
}

void TcxOwnedInterfacedCollection::SortItems() {
    // The EndUpdate that closes a sort can lead back here through Update while sorted_ is set;
    // stateSorting ends that recursion.
    if (UpdateCount() > 0 || (state_ & stateSorting)) return;
    struct SortingFlag {
        unsigned& state;
        explicit SortingFlag(unsigned& s) : state(s) { state |= stateSorting; }
        ~SortingFlag() { state &= ~stateSorting; }
    } sorting(state_);
    TcxStringList order;
    for (int i = 0; i < Count(); ++i) order.AddObject(std::to_string(i), Items(i));
    order.OnCompare = [this](TcxStringList* list, int a, int b) {
        auto* first = static_cast<platform::TCollectionItem*>(list->GetObject(a));
        auto* second = static_cast<platform::TCollectionItem*>(list->GetObject(b));
        return OnCompare ? OnCompare(this, first, second) : CompareItems(first, second);
    };
    order.Sort();
    // The bracket holds back notifications during the moves. Positions are filled in ascending
    // order, so a move never disturbs those already set: 3,1,2 becomes 1,3,2 and then 1,2,3.
    BeginUpdate();
    try {
        for (int i = 0; i < order.Count(); ++i)
            static_cast<platform::TCollectionItem*>(order.GetObject(i))->SetIndex(i);
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

long TcxOwnedInterfacedCollection::QueryInterface(TInterfaceID iid, void** object) {
    if (iid == IID_IInterface) {
        *object = static_cast<IInterface*>(this);
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

void TcxOwnedInterfacedCollection::Update(platform::TCollectionItem* item) {
    if (state_ & stateUpdating) return;
    struct UpdatingFlag {
        unsigned& state;
        explicit UpdatingFlag(unsigned& s) : state(s) { state |= stateUpdating; }
        ~UpdatingFlag() { state &= ~stateUpdating; }
    } updating(state_);
    if (sorted_ && !item) SortItems();
    TOwnedCollection::Update(item);
    if (!(state_ & stateDestroying) && OnChange) OnChange(this, item);
}

int TcxOwnedInterfacedCollection::CompareItems(platform::TCollectionItem* item1, platform::TCollectionItem* item2) {
    // SortItems moves nothing until its comparisons are finished, so the indexes reproduce the
    // present order.
    const int difference = item1->Index() - item2->Index();
    return (difference > 0) - (difference < 0);
}

}  // namespace foundation
