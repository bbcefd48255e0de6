// Collections: ordered sets of items of one item class, with identifiers,
// update brackets and change notification; the owned collection reports an
// owner for streaming and name paths.
#pragma once

#include <string>
#include <vector>

#include "platform/rtl/persistent.h"

namespace platform {

class TCollection;

enum class TCollectionNotification { cnAdded, cnExtracting, cnDeleting };

class TCollectionItem : public Derive<TCollectionItem, TPersistent> {
public:
    using CreateArg = TCollection*;
    // Joins `collection` when given. Prefer TCollection::Add, which inserts
    // the item only once it is fully constructed.
    explicit TCollectionItem(TCollection* collection);
    ~TCollectionItem() override;

    TCollection* Collection() const { return collection_; }
    void SetCollection(TCollection* collection);
    int ID() const { return id_; }
    int Index() const;
    // Moves the item; reports a change of the whole collection.
    void SetIndex(int index);
    virtual std::string DisplayName() const { return ClassName(); }
    TPersistent* GetOwner() override;
    std::string GetNamePath() override;

protected:
    // Reports a change of this item (or of all items) unless the collection
    // is inside an update bracket.
    void Changed(bool allItems);

private:
    friend class TCollection;
    TCollection* collection_ = nullptr;
    int id_ = 0;
};

class TCollection : public Derive<TCollection, TPersistent> {
public:
    explicit TCollection(ClassRef<TCollectionItem> itemClass);
    ~TCollection() override;

    ClassRef<TCollectionItem> ItemClass() const { return itemClass_; }
    int Count() const { return static_cast<int>(items_.size()); }
    // Raises EListError for a bad index.
    TCollectionItem* Items(int index) const;
    // A new item of the item class, appended.
    TCollectionItem* Add();
    TCollectionItem* Insert(int index);
    void Delete(int index);
    void Clear();
    TCollectionItem* FindItemID(int id) const;
    // Puts the items in `order`, which holds each item once, in one step;
    // reports one change of the whole collection. Raises EListError, and
    // moves nothing, for any other list.
    void SetOrder(const std::vector<TCollectionItem*>& order);
    // Takes `items` out of the collection in one pass without freeing them:
    // each is told as extracting, in the order given, and one change of the
    // whole collection is reported. Raises EListError, taking nothing, when
    // one of them is not the collection's; one given twice leaves once.
    void ExtractItems(const std::vector<TCollectionItem*>& items);
    // Moves the last `positions.size()` items, in the order they stand, each
    // to its position as Insert would have placed it then; reports one
    // change of the whole collection. Raises EListError, moving nothing,
    // for a position past the items that stood before it.
    void PlaceLastItems(const std::vector<int>& positions);
    void BeginUpdate() { ++updateCount_; }
    // Leaving the outermost bracket reports one change of the whole collection.
    void EndUpdate();
    int UpdateCount() const { return updateCount_; }
    // Replaces the items by new items assigned from `source`'s items when
    // `source` is a collection.
    void Assign(TPersistent* source) override;
    std::string GetNamePath() override;

protected:
    // A change of `item`, or of the whole collection when null.
    virtual void Update(TCollectionItem* item);
    virtual void Notify(TCollectionItem* item, TCollectionNotification action);
    virtual void SetItemName(TCollectionItem*) {}
    void Changed();
    // An item by an index the caller keeps within the collection.
    TCollectionItem* ItemAt(int index) const { return items_[static_cast<std::size_t>(index)]; }
    // Appends an item of no collection and gives it its ID, without the
    // name, the notice or the change report that joining gives: for a
    // collection that names no items and does the work of its own added
    // notice for items it makes itself, inside an update. Inline: a merge
    // of a long menu appends link after link.
    void AppendUntold(TCollectionItem* item) {
        items_.push_back(item);
        item->collection_ = this;
        item->id_ = nextId_++;
    }
    // Takes `items` out in one pass without freeing them, and without the
    // notices or the change report ExtractItems gives: for a collection that
    // does the work of its own extracting notice, inside an update. Raises
    // EListError, taking nothing, as ExtractItems does.
    void ExtractUntold(const std::vector<TCollectionItem*>& items);

private:
    friend class TCollectionItem;
    void RefuseForeignItems(const std::vector<TCollectionItem*>& items) const;
    // Drops the items marked as gone (of no collection) from the list.
    void DropGoneItems();
    void InsertItem(TCollectionItem* item);
    void RemoveItem(TCollectionItem* item);
    ClassRef<TCollectionItem> itemClass_;
    std::vector<TCollectionItem*> items_;
    int updateCount_ = 0;
    int nextId_ = 0;
};

class TOwnedCollection : public Derive<TOwnedCollection, TCollection> {
public:
    TOwnedCollection(TPersistent* owner, ClassRef<TCollectionItem> itemClass)
        : Derive(itemClass), owner_(owner) {}
    TPersistent* GetOwner() override { return owner_; }

private:
    TPersistent* owner_;
};

}  // namespace platform
