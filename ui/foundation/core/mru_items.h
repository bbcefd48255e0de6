// The most-recently-used list: the newest item first, at most a maximum
// count of items (0 = no limit); the list owns its items.
#pragma once

#include <memory>
#include <vector>

#include "platform/rtl/object.h"

namespace foundation {

class TcxMRUItem : public platform::Derive<TcxMRUItem, platform::TObject> {
public:
    virtual bool Equals(const TcxMRUItem* item) const = 0;
};

class TcxMRUItems {
public:
    virtual ~TcxMRUItems() = default;

    int ItemCount() const { return static_cast<int>(items_.size()); }
    TcxMRUItem* ItemAt(int index) const { return items_.at(index).get(); }
    int MaxCount() const { return maxCount_; }
    // Negative values count as 0; a change trims the list.
    void SetMaxCount(int count);
    // The list takes `item`. When an equal item is listed it moves to the
    // front and `item` is freed, unless it is that very item.
    void AddOrPromote(TcxMRUItem* item);
    void RemoveAt(int index);
    void RemoveAll() { items_.clear(); }
    // The first item equal to `item`, or -1.
    int IndexOf(const TcxMRUItem* item) const;

private:
    void Trim();
    std::vector<std::unique_ptr<TcxMRUItem>> items_;
    int maxCount_ = 0;
};

}  // namespace foundation
