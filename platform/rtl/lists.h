// Pointer lists: the plain list with its change notification, the object
// list that may own (and free) its objects, and the component list that
// drops components when they are freed.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/rtl/object.h"

namespace platform {

class TComponent;

enum class TListNotification { lnAdded, lnExtracted, lnDeleted };

class TList : public Derive<TList, TObject> {
public:
    ~TList() override;

    int Count() const { return static_cast<int>(items_.size()); }
    // Growing adds null entries; shrinking deletes entries from the end.
    void SetCount(int count);
    int Capacity() const { return static_cast<int>(items_.capacity()); }
    void SetCapacity(int capacity);
    // Raise EListError ("List index out of bounds (n)") for a bad index.
    void* Get(int index) const;
    void Put(int index, void* item);
    template <class T>
    T* At(int index) const {
        return static_cast<T*>(Get(index));
    }
    int Add(void* item);
    void Insert(int index, void* item);
    void Delete(int index);
    // Removes the first entry equal to `item`; its former index or -1.
    int Remove(void* item);
    // Takes the item out without deleting it (lnExtracted); null when absent.
    void* Extract(void* item);
    virtual void Clear();
    int IndexOf(const void* item) const;
    void Exchange(int index1, int index2);
    void Move(int currentIndex, int newIndex);
    void* First() const { return Get(0); }
    void* Last() const { return Get(Count() - 1); }
    // Removes the null entries.
    void Pack();
    // Negative, zero or positive, as the first item sorts before, with or
    // after the second. Any comparison function is safe (a merge sort that
    // never reads outside the list); the order is stable.
    void Sort(const std::function<int(void*, void*)>& compare);
    const std::vector<void*>& Items() const { return items_; }

protected:
    virtual void Notify(void* item, TListNotification action);

private:
    void CheckIndex(int index) const;
    std::vector<void*> items_;
};

class TObjectList : public Derive<TObjectList, TList> {
public:
    explicit TObjectList(bool ownsObjects = true) : ownsObjects_(ownsObjects) {}
    ~TObjectList() override;
    bool OwnsObjects() const { return ownsObjects_; }
    void SetOwnsObjects(bool owns) { ownsObjects_ = owns; }
    TObject* Items(int index) const { return At<TObject>(index); }
    int Add(TObject* object) { return TList::Add(object); }
    int IndexOf(const TObject* object) const { return TList::IndexOf(object); }
    int Remove(TObject* object) { return TList::Remove(object); }
    TObject* Extract(TObject* object) { return static_cast<TObject*>(TList::Extract(object)); }

protected:
    // Frees deleted objects when the list owns them.
    void Notify(void* item, TListNotification action) override;

private:
    bool ownsObjects_;
};

// Components in the list are removed from it when they are freed.
class TComponentList : public Derive<TComponentList, TObjectList> {
public:
    explicit TComponentList(bool ownsObjects = true);
    ~TComponentList() override;
    TComponent* Items(int index) const;
    int Add(TComponent* component);
    int IndexOf(const TComponent* component) const;
    int Remove(TComponent* component);

protected:
    // Who sees to it that a freed component leaves the list.
    enum class TFreedComponents {
        // The list, through free notification of every entry.
        Watched,
        // The components themselves: a list of a kind whose components take
        // themselves out of every list holding them before they are freed
        // needs no free notification (and adding or removing one costs no
        // link on both sides).
        LeaveByThemselves,
    };
    TComponentList(bool ownsObjects, TFreedComponents freed);

    void Notify(void* item, TListNotification action) override;

private:
    class Nexus;
    std::unique_ptr<Nexus> nexus_;
};

}  // namespace platform
