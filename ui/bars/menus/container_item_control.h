// The control of container items (lists of generated entries such as the
// window list): on a bar it opens a menu filled with the links the item
// generates for each opening and releases them when the menu closes.
#pragma once

#include <memory>

#include "ui/bars/menus/sub_item_control.h"
#include "ui/bars/menus/sub_menu_control.h"

namespace bars {

class TCustomdxBarContainerItem;
class TdxBarContainerLinkData;

class TdxBarContainerItemControl : public platform::Derive<TdxBarContainerItemControl, TdxBarSubItemControl> {
public:
    using Derive::Derive;

    bool IsSelected() override;
    std::string GetCaption() override;
    void DrawContent(const platform::TRect& rect, TdxBarItemDrawKind kind) override;
    bool OpensSubMenu() override;
    void CreateChildBar() override;
    TCustomdxBarControl* GetChildBar() override;

private:
    TCustomdxBarControl* child_ = nullptr;
    std::weak_ptr<void> childAlive_;
};

// The menu of a container item: its own links, generated per opening.
class TContainerItemSubMenuControl : public platform::Derive<TContainerItemSubMenuControl, TdxBarSubMenuControl> {
public:
    TContainerItemSubMenuControl(TdxBarManager* manager, TCustomdxBarContainerItem* item, TdxBarItemLink* link);
    // The generated links go with the window; the item's list is cleared at
    // its next filling (a click on an entry still runs it).
    ~TContainerItemSubMenuControl() override;

    bool IsCustomizing() override { return false; }
    TCustomdxBarContainerItem* ContainerItem() const;
    TdxBarItemLinks* GeneratedLinks() const { return links_.get(); }

protected:
    void ClosingUp() override;

private:
    void ReleaseGenerated();

    std::unique_ptr<TdxBarItemLinks> links_;
    std::unique_ptr<TdxBarContainerLinkData> linkData_;
};

}  // namespace bars
