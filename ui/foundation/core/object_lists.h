// Plain lists of the library: the list that may own its objects, the list
// that grows when an index past its end is stored, and the multicast event
// list.
#pragma once

#include <vector>

#include "platform/rtl/event.h"
#include "platform/rtl/lists.h"

namespace foundation {

class TcxObjectList : public platform::Derive<TcxObjectList, platform::TList> {
public:
    explicit TcxObjectList(bool ownsObjects = true) : ownsObjects_(ownsObjects) {}
    ~TcxObjectList() override;
    bool OwnsObjects() const { return ownsObjects_; }
    platform::TObject* Items(int index) const { return At<platform::TObject>(index); }
    // Frees every object first when the list owns them.
    void Clear() override;
    // Frees the object and deletes its entry, owning or not.
    void FreeAndDelete(int index);
    // The object's former index, or -1 (nothing freed) when it is absent.
    int FreeAndRemove(platform::TObject* object);

private:
    bool ownsObjects_;
};

class TcxOpenList : public platform::Derive<TcxOpenList, platform::TList> {
public:
    // Raises the count to index + 1 when it is smaller, then stores.
    void PutGrowing(int index, void* item);
};

using TcxEventHandler = platform::TEvent<void(platform::TObject* sender, const void* args)>;

class TcxEventHandlerCollection {
public:
    void Add(const TcxEventHandler& handler);
    void Remove(const TcxEventHandler& handler);
    int Count() const { return static_cast<int>(handlers_.size()); }
    // In registration order.
    void InvokeAll(platform::TObject* sender, const void* args) const;

private:
    std::vector<TcxEventHandler> handlers_;
};

}  // namespace foundation
