// The library's plain lists.
#include "ui/foundation/core/object_lists.h"

#include <algorithm>

namespace foundation {

// Adds ownership, growth on store and event multicasting to plain lists. The destructor clears the
// list itself, because the base destructor can no longer reach this class's override.
TcxObjectList::~TcxObjectList() { Clear(); }

void TcxObjectList::Clear() {
    if (ownsObjects_)
        for (int i = Count() - 1; i >= 0; --i) {
            platform::TObject* object = Items(i);
            // The slot is emptied before the object is freed, so a destructor that looks into the
            // list finds no dying object.
            Put(i, nullptr);
            platform::TObject::Free(object);
        }
    TList::Clear();
}

void TcxObjectList::FreeAndDelete(int index) {
    platform::TObject* object = Items(index);
    Delete(index);
    platform::TObject::Free(object);
}

int TcxObjectList::FreeAndRemove(platform::TObject* object) {
    const int index = IndexOf(object);
    if (index >= 0) FreeAndDelete(index);
    return index;
}

void TcxOpenList::PutGrowing(int index, void* item) {
    // Storing at index 5 in a list of 2 first raises the count to 6.
    if (Count() < index + 1) SetCount(index + 1);
    Put(index, item);
}

void TcxEventHandlerCollection::Add(const TcxEventHandler& handler) { handlers_.push_back(handler); }

void TcxEventHandlerCollection::Remove(const TcxEventHandler& handler) {
    auto at = std::find(handlers_.begin(), handlers_.end(), handler);
    if (at != handlers_.end()) handlers_.erase(at);
}

void TcxEventHandlerCollection::InvokeAll(platform::TObject* sender, const void* args) const {
    // Walking a copy lets a handler add or remove handlers during the call; the change takes
    // effect at the next InvokeAll.
    const std::vector<TcxEventHandler> handlers = handlers_;
    for (const TcxEventHandler& handler : handlers)
        if (handler) handler(sender, args);
}

}  // namespace foundation
