// Class registries: item classes associated with the classes that serve them
// (looked up through the most derived registered ancestor), and named class
// lists with descriptions.
#pragma once

#include <string>
#include <vector>

#include "platform/rtl/object.h"

namespace foundation {

using platform::TClassInfo;

struct TcxRegisteredClassListItemData {
    const TClassInfo* ItemClass;
    const TClassInfo* RegisteredClass;
};

class TcxRegisteredClassList {
public:
    virtual ~TcxRegisteredClassList() = default;

    // The entry of `itemClass` or its nearest registered ancestor.
    const TClassInfo* AssociatedClass(const TClassInfo& itemClass) const;
    void Associate(const TClassInfo& itemClass, const TClassInfo& registeredClass) { Register(itemClass, registeredClass); }
    void Dissociate(const TClassInfo& itemClass, const TClassInfo& registeredClass) { Unregister(itemClass, registeredClass); }
    int EntryCount() const { return static_cast<int>(entries_.size()); }
    const TcxRegisteredClassListItemData& Entries(int index) const { return entries_.at(index); }
    void Clear() { entries_.clear(); }

protected:
    // Found: the entry whose item class is `itemClass` or an ancestor,
    // examined from the last. Not found: the lowest entry of a descendant,
    // or -1.
    virtual bool Find(const TClassInfo& itemClass, int& index) const;
    virtual void Register(const TClassInfo& itemClass, const TClassInfo& registeredClass);
    virtual void Unregister(const TClassInfo& itemClass, const TClassInfo& registeredClass);

private:
    std::vector<TcxRegisteredClassListItemData> entries_;
};

class TcxRegisteredClasses {
public:
    // With `registerClasses` the classes are also registered for streaming.
    explicit TcxRegisteredClasses(bool registerClasses = false) : registerClasses_(registerClasses) {}
    virtual ~TcxRegisteredClasses() = default;

    // A class already present is ignored.
    void RegisterItem(const TClassInfo& itemClass, const std::string& description);
    void UnregisterItem(const TClassInfo& itemClass);
    int Count() const { return static_cast<int>(entries_.size()); }
    const TClassInfo* Items(int index) const { return entries_.at(index).itemClass; }
    int IndexOf(const TClassInfo& itemClass) const;
    // The text up to the first "|".
    std::string DescriptionAt(int index) const;
    // Exact (case-sensitive) class name; null when none.
    const TClassInfo* FindByClassName(const std::string& name) const;
    bool Sorted() const { return sorted_; }
    void SetSortedFlag(bool sorted);
    void Clear() { entries_.clear(); }

protected:
    // By the descriptions, ignoring case by the locale's rules.
    virtual int CompareItems(int index1, int index2) const;
    virtual void Sort();

private:
    struct Entry {
        std::string description;
        const TClassInfo* itemClass;
    };
    std::vector<Entry> entries_;
    bool registerClasses_;
    bool sorted_ = false;
};

}  // namespace foundation
