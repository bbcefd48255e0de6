// The most-recently-used list.
#include "ui/foundation/core/mru_items.h"

#include <algorithm>

namespace foundation {

// Keeps an owned list in order of recent use: adding puts an item at the front, and Trim drops
// items from the back once a nonzero limit is exceeded.
void TcxMRUItems::SetMaxCount(int count) {
    count = std::max(count, 0);
    if (count == maxCount_) return;
    maxCount_ = count;
    Trim();
}

void TcxMRUItems::AddOrPromote(TcxMRUItem* item) {
    const int index = IndexOf(item);
    if (index >= 0) {
        // Moves only the found item: with index 2, a b c d becomes c a b d.
        std::rotate(items_.begin(), items_.begin() + index, items_.begin() + index + 1);
        // The listed item stays, so an equal one passed under another pointer is freed here or it
        // would leak.
        if (items_.front().get() != item) delete item;
        return;
    }
    items_.insert(items_.begin(), std::unique_ptr<TcxMRUItem>(item));
    Trim();
}

void TcxMRUItems::RemoveAt(int index) { items_.erase(items_.begin() + index); }

int TcxMRUItems::IndexOf(const TcxMRUItem* item) const {
    for (int i = 0; i < ItemCount(); ++i)
        if (items_[i].get() == item || items_[i]->Equals(item)) return i;
    return -1;
}

void TcxMRUItems::Trim() {
    if (maxCount_ > 0 && ItemCount() > maxCount_) items_.resize(maxCount_);
}

}  // namespace foundation
