// Collections whose items are components: the items are owned by the parent
// component's owner and stored with it; the collection reports additions,
// removals and changes.
#pragma once

#include <string>
#include <vector>

#include "platform/rtl/component.h"
#include "platform/rtl/event.h"

namespace foundation {

class TcxComponentCollection;

// Actions of a component collection.
enum TcxComponentCollectionNotification { ccnAdded = 0, ccnChanged = 1, ccnExtracting = 2, ccnExtracted = 3 };

class TcxComponentCollectionItem : public platform::Derive<TcxComponentCollectionItem, platform::TComponent> {
public:
    explicit TcxComponentCollectionItem(platform::TComponent* owner) : Derive(owner) {}
    // Leaves its collection.
    ~TcxComponentCollectionItem() override;

    // The collection of a parent component, for SetParentComponent.
    virtual TcxComponentCollection* GetCollectionFromParent(platform::TComponent* parent) = 0;
    virtual std::string DisplayName() const { return Name(); }
    virtual void SetCollection(TcxComponentCollection* collection);
    // Moves the item; reports a change of the whole collection.
    virtual void SetIndex(int index);

    TcxComponentCollection* Collection() const { return collection_; }
    int ID() const { return id_; }
    // -1 without a collection.
    int PositionInCollection() const;
    void NotifyChanged(bool allItems = false);

    platform::TComponent* GetParentComponent() const override;
    bool HasParent() const override { return GetParentComponent() != nullptr; }
    void SetParentComponent(platform::TComponent* parent) override;

private:
    friend class TcxComponentCollection;
    TcxComponentCollection* collection_ = nullptr;
    int id_ = 0;
};

class TcxComponentCollection : public platform::Derive<TcxComponentCollection, platform::TPersistent> {
public:
    using TChangeEvent =
        platform::TEvent<void(platform::TObject* sender, TcxComponentCollectionItem* item, TcxComponentCollectionNotification action)>;

    TcxComponentCollection(platform::TComponent* parentComponent,
                           platform::ClassRef<TcxComponentCollectionItem> itemClass);
    ~TcxComponentCollection() override;

    platform::TComponent* ParentComponent() const { return parentComponent_; }
    platform::ClassRef<TcxComponentCollectionItem> ItemClass() const { return itemClass_; }
    // A new item owned by the parent component's owner, placed in this
    // collection through its parent component.
    TcxComponentCollectionItem* NewItem();
    TcxComponentCollectionItem* ItemAt(int index) const { return items_.at(index); }
    int ItemCount() const { return static_cast<int>(items_.size()); }
    int IndexOf(const TcxComponentCollectionItem* item) const;
    // Frees the items, last first, with one change of the whole collection.
    void Clear();
    virtual void BeginUpdate() { ++updateCount_; }
    // With `force` a change of the whole collection is reported.
    virtual void EndUpdate(bool force = true);
    void Assign(platform::TPersistent* source) override;
    platform::TPersistent* GetOwner() override { return parentComponent_; }

    TChangeEvent OnChange;

protected:
    virtual void Notify(TcxComponentCollectionItem* item, TcxComponentCollectionNotification action) {
        (void)item;
        (void)action;
    }
    virtual void SetItemName(TcxComponentCollectionItem* item) { (void)item; }
    // Fires OnChange.
    virtual void Update(TcxComponentCollectionItem* item, TcxComponentCollectionNotification action);
    // Update, unless inside an update bracket.
    void Changed(TcxComponentCollectionItem* item, TcxComponentCollectionNotification action);

private:
    friend class TcxComponentCollectionItem;
    void InsertItem(TcxComponentCollectionItem* item);
    void RemoveItem(TcxComponentCollectionItem* item);
    void MoveItem(TcxComponentCollectionItem* item, int index);

    platform::TComponent* parentComponent_;
    platform::ClassRef<TcxComponentCollectionItem> itemClass_;
    std::vector<TcxComponentCollectionItem*> items_;
    int updateCount_ = 0;
    int nextId_ = 0;
};

}  // namespace foundation
