// Collections and their items.
#include "platform/rtl/collection.h"

#include <algorithm>
#include <iterator>

#include "platform/rtl/exceptions.h"
#include "platform/rtl/updatebracket.h"

namespace platform {

// Most items are made outside a collection and freed out of it.
TCollectionItem::TCollectionItem(TCollection* collection) {
    if (collection) SetCollection(collection);
}

// Frees itself out of its list through RemoveItem, so Delete and Clear need just free an item and
// do no unlinking of their own.
TCollectionItem::~TCollectionItem() {
    if (collection_) collection_->RemoveItem(this);
}

void TCollectionItem::SetCollection(TCollection* collection) {
    // Joining the present collection again is a no-op, so the item keeps its place and ID. A real
    // move takes a new ID from the new collection.
    if (collection_ == collection) return;
    if (collection_) collection_->RemoveItem(this);
    if (collection) collection->InsertItem(this);
}

int TCollectionItem::Index() const {
    // Also the answer for an item ExtractItems has already told, which stays in the list without a
    // collection until the compaction.
    if (!collection_) return -1;
    auto& items = collection_->items_;
    // An item just added is asked first, as Insert does to move it.
    if (items.back() == this) return static_cast<int>(items.size()) - 1;
    return static_cast<int>(std::find(items.begin(), items.end(), this) - items.begin());
}

void TCollectionItem::SetIndex(int index) {
    const int current = Index();
    if (current < 0 || current == index) return;
    auto& items = collection_->items_;
    // With four items, 9 becomes 3 and -2 becomes 0, so no index raises here.
    index = std::clamp(index, 0, static_cast<int>(items.size()) - 1);
    items.erase(items.begin() + current);
    // The index counts in the list without the item: moving A to 2 in A B C D leaves B C D, then
    // gives B C A D.
    items.insert(items.begin() + index, this);
    // The items between the two places shift as well, hence a change of the whole collection.
    Changed(true);
}

void TCollectionItem::Changed(bool allItems) {
    if (collection_ && collection_->updateCount_ == 0) collection_->Update(allItems ? nullptr : this);
}

TPersistent* TCollectionItem::GetOwner() { return collection_; }

std::string TCollectionItem::GetNamePath() {
    if (!collection_) return ClassName();
    return collection_->GetNamePath() + "[" + std::to_string(Index()) + "]";
}

// ---------------------------------------------------------------------------

TCollection::TCollection(ClassRef<TCollectionItem> itemClass) : itemClass_(itemClass) {}

TCollection::~TCollection() {
    // Holds the count above zero so that the removals Clear causes report no Update. Overrides in
    // derived classes are already out of reach here, their part of the object being gone.
    updateCount_ = 1;
    Clear();
}

TCollectionItem* TCollection::Items(int index) const {
    if (index < 0 || index >= Count())
        throw EListError("List index out of bounds (" + std::to_string(index) + ")");
    return items_[static_cast<std::size_t>(index)];
}

TCollectionItem* TCollection::Add() {
    // Made without a collection, so that SetItemName and Notify later meet a fully constructed
    // item.
    TCollectionItem* item = itemClass_.Create(static_cast<TCollection*>(nullptr));
    try {
        item->SetCollection(this);
    } catch (...) {
        // A naming or added hook may raise once the item is listed; its destructor then takes it
        // out of the list again.
        TObject::Free(item);
        throw;
    }
    return item;
}

TCollectionItem* TCollection::Insert(int index) {
    TCollectionItem* item = Add();
    // Add has already given the added notice with the item at the end, and SetIndex clamps a
    // position out of range.
    item->SetIndex(index);
    return item;
}

void TCollection::Delete(int index) {
    // The bounds check in Items raises before anything is told or freed.
    TCollectionItem* item = Items(index);
    // Comes ahead of the cnExtracting that RemoveItem sends while the item is being freed; Clear
    // sends just the latter.
    Notify(item, TCollectionNotification::cnDeleting);
    TObject::Free(item);
}

void TCollection::Clear() {
    if (items_.empty()) return;
    // The loop ends because freeing the last item makes it leave items_.
    WithinUpdate(*this, [&] {
        while (!items_.empty()) TObject::Free(items_.back());
    });
}

TCollectionItem* TCollection::FindItemID(int id) const {
    for (TCollectionItem* item : items_)
        if (item->id_ == id) return item;
    return nullptr;
}

void TCollection::SetOrder(const std::vector<TCollectionItem*>& order) {
    std::vector<TCollectionItem*> sorted = order;
    // Sorting a copy brings duplicates side by side. Equal size, no duplicates and membership of
    // this collection together prove that each item is there once.
    std::sort(sorted.begin(), sorted.end());
    const bool sameItems = sorted.size() == items_.size() &&
                           std::adjacent_find(sorted.begin(), sorted.end()) == sorted.end() &&
                           std::all_of(sorted.begin(), sorted.end(),
                                       [this](const TCollectionItem* item) { return item && item->collection_ == this; });
    if (!sameItems) throw EListError("The new order does not hold each item of the collection once");
    items_ = order;
    Changed();
}

void TCollection::RefuseForeignItems(const std::vector<TCollectionItem*>& items) const {
    const auto foreign = [this](const TCollectionItem* item) { return !item || item->collection_ != this; };
    if (std::any_of(items.begin(), items.end(), foreign))
        throw EListError("An item to extract is not in the collection");
}

void TCollection::DropGoneItems() {
    std::erase_if(items_, [](const TCollectionItem* item) { return !item->collection_; });
}

void TCollection::ExtractItems(const std::vector<TCollectionItem*>& items) {
    RefuseForeignItems(items);
    // Those told are marked as gone, so that one compaction takes them all
    // out, also when a notification raises.
    const auto compact = [this] {
        DropGoneItems();
        Changed();
    };
    try {
        for (TCollectionItem* item : items) {
            // An item given twice lost its collection on the first pass and is not told again.
            if (!item->collection_) continue;
            Notify(item, TCollectionNotification::cnExtracting);
            // Marked after its notice, so an item whose notice raises stays in the collection
            // while those told before it leave.
            item->collection_ = nullptr;
        }
    } catch (...) {
        compact();
        throw;
    }
    compact();
}

void TCollection::ExtractUntold(const std::vector<TCollectionItem*>& items) {
    RefuseForeignItems(items);
    for (TCollectionItem* item : items) item->collection_ = nullptr;
    DropGoneItems();
}

void TCollection::PlaceLastItems(const std::vector<int>& positions) {
    const std::size_t added = positions.size();
    // Keeps the unsigned subtraction below from wrapping.
    if (added > items_.size()) throw EListError("More positions than items");
    const std::size_t before = items_.size() - added;
    const int* const position = positions.data();
    // One pass without branches but for the bounds: a negative position
    // is out of bounds as a size too.
    bool rising = true;
    std::size_t checked = 0;
    for (int previous = -1; checked < added; ++checked) {
        const int at = position[checked];
        // Item k may go as far as the end of the list as it stands then, before + k. As unsigned,
        // -1 becomes a huge value and fails the same test.
        if (static_cast<std::size_t>(static_cast<unsigned>(at)) > before + checked) break;
        // Must be strictly rising: with positions 1 and 1 the second item pushes the first along,
        // which the single pass cannot express.
        rising &= at > previous;
        previous = at;
    }
    if (checked < added)
        throw EListError("Item position out of bounds (" + std::to_string(position[checked]) + ")");
    // Items that each go after the one placed before them end where they
    // are put: one pass from the end lays them all in.
    if (rising && added > 1) {
        // A menu's worth of items is held aside on the stack.
        TCollectionItem* held[64];
        std::vector<TCollectionItem*> heldMore;
        TCollectionItem** moved = held;
        if (added > std::size(held)) {
            heldMore.resize(added);
            moved = heldMore.data();
        }
        TCollectionItem** const items = items_.data();
        // Held aside because the pass overwrites their slots at the end of the list.
        std::copy(items + before, items + before + added, moved);
        std::size_t kept = before;
        // Fills slots from the back. A B C X Y with positions 1 and 3: C goes to 4, Y to 3, B to
        // 2, X to 1, giving A X B Y C. It stops once the last held item is laid, as the items
        // before it are in place.
        for (std::size_t at = before + added, k = added; k > 0;) {
            --at;
            if (static_cast<std::size_t>(position[k - 1]) == at)
                items[at] = moved[--k];
            else
                items[at] = items[--kept];
        }
        Changed();
        return;
    }
    // Places the items one by one, shifting those between up a slot. A B C X Y with positions 2
    // and 0 becomes A B X C Y, then Y A B X C.
    for (std::size_t k = 0; k < added; ++k) {
        const auto from = items_.begin() + static_cast<std::ptrdiff_t>(before + k);
        TCollectionItem* item = *from;
        std::move_backward(items_.begin() + positions[k], from, from + 1);
        items_[static_cast<std::size_t>(positions[k])] = item;
    }
    Changed();
}

void TCollection::EndUpdate() {
    // An unmatched call leaves the count at zero rather than negative.
    if (updateCount_ > 0) --updateCount_;
    Changed();
}

void TCollection::Changed() {
    if (updateCount_ == 0) Update(nullptr);
}

void TCollection::Assign(TPersistent* source) {
    auto* other = dynamic_cast<TCollection*>(source);
    if (!other) {
        TPersistent::Assign(source);
        return;
    }
    // One bracket around clearing and refilling, so the many removals and additions end in a
    // single report.
    WithinUpdate(*this, [&] {
        Clear();
        for (TCollectionItem* item : other->items_) Add()->Assign(item);
    });
}

std::string TCollection::GetNamePath() {
    TPersistent* owner = GetOwner();
    if (!owner) return ClassName();
    const std::string ownerPath = owner->GetNamePath();
    // An owner path Menu and class name TItems give Menu.TItems, to which an item adds its index,
    // as in Menu.TItems[2].
    return ownerPath.empty() ? ClassName() : ownerPath + "." + ClassName();
}

void TCollection::Update(TCollectionItem*) {}

void TCollection::Notify(TCollectionItem*, TCollectionNotification) {}

void TCollection::InsertItem(TCollectionItem* item) {
    items_.push_back(item);
    item->collection_ = this;
    item->id_ = nextId_++;
    SetItemName(item);
    // Told last, when the item is listed, numbered and named, so a handler can ask its Index and
    // ID.
    Notify(item, TCollectionNotification::cnAdded);
    Changed();
}

void TCollection::RemoveItem(TCollectionItem* item) {
    // Told while the item is still listed and linked. The search comes after, and tolerates an
    // item that is no longer in the list.
    Notify(item, TCollectionNotification::cnExtracting);
    // Lists are mostly emptied from the end.
    if (const auto found = std::find(items_.rbegin(), items_.rend(), item); found != items_.rend())
        items_.erase(std::next(found).base());
    item->collection_ = nullptr;
    Changed();
}

}  // namespace platform
