// Sub-items: items that own a list of links and open it as a submenu (the
// main menu's top-level entries), with the guard against menus that would
// contain themselves, the bar they detach to and their nested layouts.
#pragma once

#include <memory>
#include <string>

#include "platform/base/geometry.h"
#include "ui/bars/items/bar_item.h"
#include "ui/bars/items/item_links.h"

namespace bars {

class TCustomdxBarSubItem : public platform::Derive<TCustomdxBarSubItem, TdxBarItem>, public IdxBarLinksOwner {
public:
    using TPaintBarEvent =
        platform::TEvent<void(platform::TObject* sender, platform::TCanvas* canvas, const platform::RECT& rect)>;

    explicit TCustomdxBarSubItem(platform::TComponent* owner);
    ~TCustomdxBarSubItem() override;

    TdxBarSubMenuControlItemLinks* ItemLinks() const { return links_.get(); }
    void SetItemLinks(TdxBarItemLinks* value);
    TdxBarItemOptions* ItemOptions() const;
    void SetItemOptions(TdxBarItemOptions* value);
    int BarSize() const { return barSize_; }
    void SetBarSize(int value) { barSize_ = value < 0 ? 0 : value; }
    bool Detachable() const { return detachable_; }
    void SetDetachable(bool value) { detachable_ = value; }
    // The index of the bar the menu detaches as, -1 for none. The bar itself
    // is kept, so moving bars keeps it and freeing it makes the index -1.
    int DetachingBar() const;
    // An index outside the manager's bars becomes -1.
    void SetDetachingBar(int value);
    TdxBar* DetachingBarObject() const { return detachingBar_; }
    void SetInternal(bool value);
    bool Internal() const { return internal_; }
    // The parent section followed by "SubItem_" and the item's name.
    std::string SubItemSection(const std::string& parentSection) const;

    TPaintBarEvent OnPaintBar;
    platform::TNotifyEvent OnDetaching;
    platform::TNotifyEvent OnCloseUp;
    platform::TNotifyEvent OnPopup;

    virtual void PaintBar(platform::TCanvas* canvas, const platform::RECT& rect);
    virtual void CloseUp();
    virtual void Detaching();
    virtual void Popup();

    // As the owner of its links: the item's own rule for submenus, and no
    // item whose links reach this one.
    bool AllowsItem(TdxBarItem* item, std::string& refusal) override;
    // The drop-down menu that shows the links.
    TCustomdxBarControl* MakeBarControl() override;
    platform::TComponent* OwnerInstance() override { return this; }
    TdxBarItemLinks* OwnedLinks() override { return links_.get(); }

    void BarManagerChanged() override;
    // Button groups too in design mode.
    unsigned GetSupportedOperations() override;
    bool ExecutesOnKey() override { return false; }
    void BarRemoved(int operation, TdxBar* bar) override;
    void Notification(platform::TComponent* component, platform::TOperation operation) override;
    TdxBarItemLinks* GetItemLinks() override { return links_.get(); }
    void RestoreNestedLayout(platform::TCustomIniFile& file, const std::string& section) override;
    void ReadNestedLinks(platform::TCustomIniFile& file, const std::string& section, bool registry) override;
    void ReadNestedRecentUse(platform::TCustomIniFile& file, const std::string& section) override;
    void WriteNestedLinks(platform::TCustomIniFile& file, const std::string& section, bool registry) override;

private:
    // The bar tells the item when it is freed.
    void SetDetachingBarObject(TdxBar* bar);

    std::unique_ptr<TdxBarSubMenuControlItemLinks> links_;
    int barSize_ = 0;
    bool detachable_ = false;
    TdxBar* detachingBar_ = nullptr;
    bool internal_ = false;
};

class TdxBarSubItem : public platform::Derive<TdxBarSubItem, TCustomdxBarSubItem> {
public:
    explicit TdxBarSubItem(platform::TComponent* owner) : Derive(owner) {}
    bool AllowCustomizing() const { return allowCustomizing_; }
    void SetAllowCustomizing(bool value) { allowCustomizing_ = value; }
    std::string GetNewItemCaption() override;
    bool CanMergeWith(TdxBarItem* item) override;

private:
    bool allowCustomizing_ = true;
};

}  // namespace bars
