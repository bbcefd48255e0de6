// Collections of components.
#include "ui/foundation/core/component_collection.h"

#include <algorithm>

namespace foundation {

// Keeps an item's link to its collection and the collection's list in step. Joining and leaving
// both run through SetCollection, which calls the collection's InsertItem or RemoveItem; these
// alone set the item's back pointer. Freeing an item therefore also takes it off the list. Notify
// is called for additions and removals even inside an update bracket, whereas OnChange stays
// silent until the bracket count is back at 0.
TcxComponentCollectionItem::~TcxComponentCollectionItem() { SetCollection(nullptr); }

void TcxComponentCollectionItem::SetCollection(TcxComponentCollection* collection) {
    if (collection == collection_) return;
    // The old collection is left first, because RemoveItem clears the pointer that InsertItem then
    // sets.
    if (collection_) collection_->RemoveItem(this);
    if (collection) collection->InsertItem(this);
}

void TcxComponentCollectionItem::SetIndex(int index) {
    if (collection_) collection_->MoveItem(this, index);
}

int TcxComponentCollectionItem::PositionInCollection() const {
    return collection_ ? collection_->IndexOf(this) : -1;
}

void TcxComponentCollectionItem::NotifyChanged(bool allItems) {
    if (HasState(platform::csDestroying) || !collection_) return;
    // A null item tells listeners that the whole collection changed.
    collection_->Changed(allItems ? nullptr : this, ccnChanged);
}

platform::TComponent* TcxComponentCollectionItem::GetParentComponent() const {
    return collection_ ? collection_->ParentComponent() : TComponent::GetParentComponent();
}

void TcxComponentCollectionItem::SetParentComponent(platform::TComponent* parent) {
    SetCollection(GetCollectionFromParent(parent));
}

TcxComponentCollection::TcxComponentCollection(platform::TComponent* parentComponent,
                                               platform::ClassRef<TcxComponentCollectionItem> itemClass)
    : parentComponent_(parentComponent), itemClass_(itemClass) {}

TcxComponentCollection::~TcxComponentCollection() {
    // The raised count silences OnChange during teardown: the bracket in Clear takes it to 2 and
    // back to 1, never to 0.
    updateCount_ = 1;
    Clear();
}

TcxComponentCollectionItem* TcxComponentCollection::NewItem() {
    platform::TComponent* owner = parentComponent_ ? parentComponent_->Owner() : nullptr;
    TcxComponentCollectionItem* item = itemClass_.Create(owner);
    // The item finds its collection through GetCollectionFromParent. It joins here, before
    // SetItemName, so listeners to the addition hear of it before that call.
    item->SetParentComponent(parentComponent_);
    SetItemName(item);
    return item;
}

int TcxComponentCollection::IndexOf(const TcxComponentCollectionItem* item) const {
    auto at = std::find(items_.begin(), items_.end(), item);
    return at == items_.end() ? -1 : static_cast<int>(at - items_.begin());
}

void TcxComponentCollection::Clear() {
    if (items_.empty()) return;
    // Freeing an item makes its destructor remove it from items_, which is what ends the loop. The
    // bracket folds the separate removals into one report.
    BeginUpdate();
    while (!items_.empty()) platform::TObject::Free(items_.back());
    EndUpdate(true);
}

void TcxComponentCollection::EndUpdate(bool force) {
    --updateCount_;
    // Inside an outer bracket this reports nothing, as Changed still finds a count above 0.
    if (force) Changed(nullptr, ccnChanged);
}

void TcxComponentCollection::Assign(platform::TPersistent* source) {
    auto* other = dynamic_cast<TcxComponentCollection*>(source);
    if (!other) {
        TPersistent::Assign(source);
        return;
    }
    BeginUpdate();
    try {
        Clear();
        for (int i = 0; i < other->ItemCount(); ++i) NewItem()->Assign(other->ItemAt(i));
    } catch (...) {
        // The bracket must be closed on failure as well, or the collection would stay silent for
        // good.
        EndUpdate(true);
        throw;
    }
    EndUpdate(true);
}

void TcxComponentCollection::Update(TcxComponentCollectionItem* item, TcxComponentCollectionNotification action) {
    if (OnChange) OnChange(this, item, action);
}

void TcxComponentCollection::Changed(TcxComponentCollectionItem* item, TcxComponentCollectionNotification action) {
    if (updateCount_ == 0) Update(item, action);
}

void TcxComponentCollection::InsertItem(TcxComponentCollectionItem* item) {
    // An item of another class is passed over silently and stays without a collection.
    if (!item->InheritsFrom(*itemClass_.Info())) return;
    items_.push_back(item);
    item->collection_ = this;
    // Numbers are not reused, so an item that leaves and joins again gets a new one. Pointer and
    // number are set before the notifications so that handlers can read them.
    item->id_ = nextId_++;
    Notify(item, ccnAdded);
    Changed(item, ccnAdded);
}

void TcxComponentCollection::RemoveItem(TcxComponentCollectionItem* item) {
    // This call comes while the item is still listed and linked; the later ccnExtracted finds it
    // already detached.
    Notify(item, ccnExtracting);
    std::erase(items_, item);
    item->collection_ = nullptr;
    Notify(item, ccnExtracted);
    Changed(item, ccnExtracted);
}

void TcxComponentCollection::MoveItem(TcxComponentCollectionItem* item, int index) {
    const int current = IndexOf(item);
    index = std::clamp(index, 0, ItemCount() - 1);
    if (current < 0 || current == index) return;
    items_.erase(items_.begin() + current);
    // The index counts positions after the removal: moving A to 2 in A, B, C, D gives B, C, A, D.
    items_.insert(items_.begin() + index, item);
    Changed(nullptr, ccnChanged);
}

}  // namespace foundation
