// The editor repository: a component that owns repository items, each of
// which owns one properties object that editors and grid columns use in
// place of their own, and tells its listeners when those properties change
// or the item goes; and the library's shared repository.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/rtl/component.h"
#include "platform/rtl/event.h"

namespace editors {

class TcxCustomEditProperties;
class TcxEditRepository;
class TcxEditRepositoryItem;

// What the users of a repository item (editors, grid columns) are told.
class IcxEditRepositoryItemListener {
public:
    virtual void ItemRemoved(TcxEditRepositoryItem* sender) = 0;
    virtual void PropertiesChanged(TcxEditRepositoryItem* sender) = 0;

protected:
    ~IcxEditRepositoryItemListener() = default;
};

class TcxEditRepositoryItem : public platform::Derive<TcxEditRepositoryItem, platform::TComponent> {
public:
    explicit TcxEditRepositoryItem(platform::TComponent* owner);
    // Tells the listeners (the last first), leaves the repository.
    ~TcxEditRepositoryItem() override;

    // The kind's properties class; each item class answers its own.
    virtual platform::ClassRef<TcxCustomEditProperties> GetPropertiesClass() const;
    // Made on first use from GetPropertiesClass, owned by the item, which
    // hears of their changes.
    TcxCustomEditProperties* Properties();
    void CopyProperties(TcxCustomEditProperties* properties);
    bool PropertiesInherit(const platform::TClassInfo& propertiesClass);

    virtual void AttachListener(IcxEditRepositoryItemListener* listener);
    virtual void DetachListener(IcxEditRepositoryItemListener* listener);
    int ListenerCount() const { return static_cast<int>(listeners_.size()); }
    // Tells every listener, the last first.
    virtual void PropertiesChanged();
    // The repository's name and the item class's name after
    // "TcxEditRepository" (nothing when the class name lacks it).
    virtual std::string GetBaseName();

    TcxEditRepository* Repository() const { return repository_; }
    void SetRepository(TcxEditRepository* repository);
    platform::TComponent* GetParentComponent() const override;
    bool HasParent() const override { return repository_ != nullptr; }
    // Raises EInvalidCast for anything but a repository; nothing while
    // loading.
    void SetParentComponent(platform::TComponent* parent) override;

    // A placeholder grouping the properties' events for a designer.
    platform::TNotifyEvent PropertiesEvents;

private:
    void HandlePropertiesChanged(platform::TObject* sender);

    std::vector<IcxEditRepositoryItemListener*> listeners_;
    std::unique_ptr<TcxCustomEditProperties> properties_;
    TcxEditRepository* repository_ = nullptr;
};

class TcxEditRepository : public platform::Derive<TcxEditRepository, platform::TComponent> {
public:
    explicit TcxEditRepository(platform::TComponent* owner);
    // Frees the items, the last first, while any remain.
    ~TcxEditRepository() override;

    virtual TcxEditRepositoryItem* MakeItem(platform::ClassRef<TcxEditRepositoryItem> itemClass);
    virtual TcxEditRepositoryItem* MakeItemOwnedBy(platform::ClassRef<TcxEditRepositoryItem> itemClass,
                                                   platform::TComponent* owner);
    int Count() const { return static_cast<int>(items_.size()); }
    TcxEditRepositoryItem* Items(int index) const { return items_.at(index); }
    void ExtractItem(TcxEditRepositoryItem* item);
    // The items owned by `root` (how they are stored with a form).
    void GetChildren(const std::function<void(platform::TComponent*)>& proc, platform::TComponent* root) override;

private:
    friend class TcxEditRepositoryItem;
    std::vector<TcxEditRepositoryItem*> items_;
};

// The library's shared repository (made without owner on first use, freed
// at the editors' shut-down).
TcxEditRepository* cxSharedEditRepository();
void FreeSharedEditRepository();

// True when both are given and the item's properties inherit from the
// class of `properties`; `result` then becomes `properties`.
bool cxUsesRepositoryProperties(TcxCustomEditProperties* properties, TcxEditRepositoryItem* item,
                                TcxCustomEditProperties*& result);

}  // namespace editors
