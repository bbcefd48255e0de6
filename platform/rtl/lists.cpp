// Pointer lists, object lists and component lists.
#include "platform/rtl/lists.h"

#include <algorithm>

#include "platform/rtl/component.h"
#include "platform/rtl/exceptions.h"

namespace platform {

// By the time this runs the derived parts are gone, so Clear reaches only TList's own empty
// Notify. A derived class whose Notify does work has to clear in its own destructor, as
// TObjectList and TComponentList do.
TList::~TList() { Clear(); }

void TList::CheckIndex(int index) const {
    if (index < 0 || index >= Count())
        throw EListError("List index out of bounds (" + std::to_string(index) + ")");
}

void TList::SetCount(int count) {
    if (count < 0) throw EListError("List count out of bounds (" + std::to_string(count) + ")");
    while (Count() > count) Delete(Count() - 1);
    // The loop has already removed any surplus through Delete, so this step can only grow the
    // list; the null entries it adds are not notified.
    items_.resize(static_cast<std::size_t>(count), nullptr);
}

void TList::SetCapacity(int capacity) {
    if (capacity < Count())
        throw EListError("List capacity out of bounds (" + std::to_string(capacity) + ")");
    items_.reserve(static_cast<std::size_t>(capacity));
}

void* TList::Get(int index) const {
    CheckIndex(index);
    return items_[static_cast<std::size_t>(index)];
}

void TList::Put(int index, void* item) {
    CheckIndex(index);
    void* old = items_[static_cast<std::size_t>(index)];
    // Storing the same pointer again must stop here: an owning list would otherwise free the
    // object it still holds.
    if (old == item) return;
    items_[static_cast<std::size_t>(index)] = item;
    if (old) Notify(old, TListNotification::lnDeleted);
    if (item) Notify(item, TListNotification::lnAdded);
}

int TList::Add(void* item) {
    items_.push_back(item);
    if (item) Notify(item, TListNotification::lnAdded);
    return Count() - 1;
}

void TList::Insert(int index, void* item) {
    if (index < 0 || index > Count())
        throw EListError("List index out of bounds (" + std::to_string(index) + ")");
    items_.insert(items_.begin() + index, item);
    if (item) Notify(item, TListNotification::lnAdded);
}

void TList::Delete(int index) {
    CheckIndex(index);
    void* item = items_[static_cast<std::size_t>(index)];
    // The entry leaves the list before the notification, so a handler that frees the item or looks
    // it up finds the list already without that entry. TComponentList::Notify depends on this
    // order.
    items_.erase(items_.begin() + index);
    if (item) Notify(item, TListNotification::lnDeleted);
}

int TList::Remove(void* item) {
    const int index = IndexOf(item);
    if (index >= 0) Delete(index);
    return index;
}

void* TList::Extract(void* item) {
    const int index = IndexOf(item);
    if (index < 0) return nullptr;
    items_.erase(items_.begin() + index);
    Notify(item, TListNotification::lnExtracted);
    return item;
}

void TList::Clear() {
    while (!items_.empty()) Delete(Count() - 1);
    items_.shrink_to_fit();
}

int TList::IndexOf(const void* item) const {
    auto it = std::find(items_.begin(), items_.end(), item);
    return it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
}

void TList::Exchange(int index1, int index2) {
    CheckIndex(index1);
    CheckIndex(index2);
    std::swap(items_[static_cast<std::size_t>(index1)], items_[static_cast<std::size_t>(index2)]);
}

void TList::Move(int currentIndex, int newIndex) {
    if (currentIndex == newIndex) return;
    CheckIndex(currentIndex);
    CheckIndex(newIndex);
    void* item = items_[static_cast<std::size_t>(currentIndex)];
    items_.erase(items_.begin() + currentIndex);
    // newIndex counts positions after the removal: moving 0 to 2 in A B C D gives B C A D. The set
    // of items is unchanged, so nothing is notified.
    items_.insert(items_.begin() + newIndex, item);
}

void TList::Pack() { std::erase(items_, nullptr); }

void TList::Sort(const std::function<int(void*, void*)>& compare) {
    std::vector<void*> buffer(items_.size());
    // Bottom-up merge sort: every read is bounded by the run limits, so an
    // inconsistent comparison can only give a strange order, never a fault.
    for (std::size_t width = 1; width < items_.size(); width *= 2) {
        // Each pass merges neighbouring sorted runs of `width` items into the buffer. Five items
        // take passes of width 1, 2 and 4; in the last, lo = 0, mid = 4 and hi = 5. items_ is only
        // read while merging, so a comparison that throws loses no entry.
        for (std::size_t lo = 0; lo < items_.size(); lo += 2 * width) {
            const std::size_t mid = std::min(lo + width, items_.size());
            const std::size_t hi = std::min(lo + 2 * width, items_.size());
            // The right-hand item is taken only when it compares strictly smaller; on a tie the
            // left one goes first, which keeps the sort stable.
            std::size_t a = lo, b = mid, out = lo;
            while (a < mid && b < hi) buffer[out++] = compare(items_[b], items_[a]) < 0 ? items_[b++] : items_[a++];
            while (a < mid) buffer[out++] = items_[a++];
            while (b < hi) buffer[out++] = items_[b++];
        }
        items_.swap(buffer);
    }
}

void TList::Notify(void*, TListNotification) {}

// ---------------------------------------------------------------------------

TObjectList::~TObjectList() { Clear(); }

void TObjectList::Notify(void* item, TListNotification action) {
    if (ownsObjects_ && action == TListNotification::lnDeleted) TObject::Free(static_cast<TObject*>(item));
    TList::Notify(item, action);
}

// ---------------------------------------------------------------------------

// Receives the free notifications of the listed components.
class TComponentList::Nexus : public TComponent {
public:
    explicit Nexus(TComponentList* list) : TComponent(nullptr), list_(list) {}
    void Notification(TComponent* component, TOperation operation) override {
        // A component may be listed several times, hence the loop. The last Extract also withdraws
        // the free notification through TComponentList::Notify.
        if (operation == TOperation::opRemove && list_) {
            // The component is going away: take it out without freeing it.
            while (list_->IndexOf(component) >= 0) list_->Extract(component);
        }
        TComponent::Notification(component, operation);
    }
    TComponentList* list_;
};

TComponentList::TComponentList(bool ownsObjects) : TComponentList(ownsObjects, TFreedComponents::Watched) {}

TComponentList::TComponentList(bool ownsObjects, TFreedComponents freed) : Derive(ownsObjects) {
    if (freed == TFreedComponents::Watched) nexus_ = std::make_unique<Nexus>(this);
}

TComponentList::~TComponentList() {
    // Has to happen while nexus_ and this class's Notify still work, so that the remaining
    // components are unregistered; the base destructors then find an empty list.
    Clear();
    if (nexus_) nexus_->list_ = nullptr;
}

TComponent* TComponentList::Items(int index) const { return At<TComponent>(index); }
int TComponentList::Add(TComponent* component) { return TList::Add(component); }
int TComponentList::IndexOf(const TComponent* component) const { return TList::IndexOf(component); }
int TComponentList::Remove(TComponent* component) { return TList::Remove(component); }

void TComponentList::Notify(void* item, TListNotification action) {
    // Registration must be undone before TObjectList::Notify, which may free the component. With
    // duplicates it is withdrawn only when the last copy has left, which IndexOf can tell because
    // the entry is already out of the list.
    if (nexus_) {
        auto* component = static_cast<TComponent*>(item);
        if (action == TListNotification::lnAdded)
            nexus_->FreeNotification(component);
        else if (IndexOf(component) < 0)
            nexus_->RemoveFreeNotification(component);
    }
    TObjectList::Notify(item, action);
}

}  // namespace platform
