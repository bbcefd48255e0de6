// The class registries.
#include "ui/foundation/core/registered_classes.h"

#include <algorithm>
#include <numeric>

#include "platform/rtl/textcase.h"

namespace foundation {

// Holds two registries. The first maps item classes to registered classes; Register keeps
// ancestors ahead of their descendants, so Find, scanning from the back, meets the most derived
// match first. The second pairs each class with a description, lists it once and sorts again on
// insertion while its sorted flag is set.
const TClassInfo* TcxRegisteredClassList::AssociatedClass(const TClassInfo& itemClass) const {
    int index;
    return Find(itemClass, index) ? entries_[index].RegisteredClass : nullptr;
}

bool TcxRegisteredClassList::Find(const TClassInfo& itemClass, int& index) const {
    index = -1;
    for (int i = EntryCount() - 1; i >= 0; --i) {
        const TClassInfo& entryClass = *entries_[i].ItemClass;
        if (itemClass.InheritsFrom(entryClass)) {
            index = i;
            return true;
        }
        // Not a match, only an insertion hint: as the scan continues downwards, index ends at the
        // first listed descendant.
        if (entryClass.InheritsFrom(itemClass)) index = i;
    }
    return false;
}

void TcxRegisteredClassList::Register(const TClassInfo& itemClass, const TClassInfo& registeredClass) {
    int index;
    const TcxRegisteredClassListItemData entry{&itemClass, &registeredClass};
    // A class goes right after its last listed ancestor, otherwise before its first descendant,
    // otherwise at the end. An ancestor registered after its descendant at position 0 is therefore
    // inserted at 0.
    if (Find(itemClass, index))
        entries_.insert(entries_.begin() + index + 1, entry);
    else if (index >= 0)
        entries_.insert(entries_.begin() + index, entry);
    else
        entries_.push_back(entry);
}

void TcxRegisteredClassList::Unregister(const TClassInfo& itemClass, const TClassInfo& registeredClass) {
    std::erase_if(entries_, [&](const TcxRegisteredClassListItemData& e) {
        // Both classes must match, so other registrations of the same item class remain.
        return e.ItemClass == &itemClass && e.RegisteredClass == &registeredClass;
    });
}

void TcxRegisteredClasses::RegisterItem(const TClassInfo& itemClass, const std::string& description) {
    // Registering a class again keeps its first description.
    if (IndexOf(itemClass) >= 0) return;
    entries_.push_back({description, &itemClass});
    if (sorted_) Sort();
    if (registerClasses_) platform::RegisterClass(itemClass);
}

void TcxRegisteredClasses::UnregisterItem(const TClassInfo& itemClass) {
    const int index = IndexOf(itemClass);
    if (index >= 0) entries_.erase(entries_.begin() + index);
}

int TcxRegisteredClasses::IndexOf(const TClassInfo& itemClass) const {
    for (int i = 0; i < Count(); ++i)
        if (entries_[i].itemClass == &itemClass) return i;
    return -1;
}

std::string TcxRegisteredClasses::DescriptionAt(int index) const {
    const std::string& text = entries_.at(index).description;
    // "Edit|x" gives "Edit"; without a bar, find returns npos and substr yields the whole text.
    return text.substr(0, text.find('|'));
}

const TClassInfo* TcxRegisteredClasses::FindByClassName(const std::string& name) const {
    for (const Entry& e : entries_)
        if (e.itemClass->name == name) return e.itemClass;
    return nullptr;
}

void TcxRegisteredClasses::SetSortedFlag(bool sorted) {
    if (sorted_ == sorted) return;
    sorted_ = sorted;
    // Turning the flag off leaves the entries in their sorted order.
    if (sorted_) Sort();
}

int TcxRegisteredClasses::CompareItems(int index1, int index2) const {
    return platform::AnsiCompareText(DescriptionAt(index1), DescriptionAt(index2));
}

void TcxRegisteredClasses::Sort() {
    std::vector<int> order(entries_.size());
    std::iota(order.begin(), order.end(), 0);
    // Sorts positions because CompareItems reads entries_ by index, so entries_ must not move
    // until this ends. Descriptions c, a, b give the order 1, 2, 0, and equal descriptions keep
    // their relative order.
    std::stable_sort(order.begin(), order.end(), [this](int a, int b) { return CompareItems(a, b) < 0; });
    std::vector<Entry> sorted;
    sorted.reserve(entries_.size());
    for (int i : order) sorted.push_back(entries_[i]);
    entries_ = std::move(sorted);
}

}  // namespace foundation
