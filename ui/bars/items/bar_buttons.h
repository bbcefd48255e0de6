// Button items: plain, check and radio-group buttons, buttons with a
// drop-down menu, large buttons whose small image follows the large one,
// and the item behind an application menu's button.
#pragma once

#include <memory>

#include "platform/base/geometry.h"
#include "ui/bars/items/bar_item.h"
#include "ui/bars/items/item_links.h"

namespace bars {

enum TdxBarButtonStyle : std::uint8_t { bsDefault, bsChecked, bsDropDown, bsCheckedDropDown };

class TdxBarButton : public platform::Derive<TdxBarButton, TdxBarItem>, public IdxBarLinksOwner {
public:
    explicit TdxBarButton(platform::TComponent* owner);
    ~TdxBarButton() override;
    void Notification(platform::TComponent* component, platform::TOperation operation) override;

    bool AllowAllUp() const { return allowAllUp_; }
    // Copied into every button of the same group.
    void SetAllowAllUp(bool value);
    TdxBarButtonStyle ButtonStyle() const;
    void SetButtonStyle(TdxBarButtonStyle value);
    bool IsCheckedStyle() const { return checked_; }
    bool IsDropDownStyle() const { return dropDown_; }
    bool CloseSubMenuOnClick() const { return closeSubMenuOnClick_; }
    void SetCloseSubMenuOnClick(bool value) { closeSubMenuOnClick_ = value; }
    bool DropDownEnabled() const { return dropDownEnabled_; }
    void SetDropDownEnabled(bool value);
    int GroupIndex() const { return groupIndex_; }
    // Kept only for checked-style buttons (others get 0).
    void SetGroupIndex(int value);
    bool Down() const { return down_; }
    // Ignored for buttons that are not checked style; in a group, pressing
    // releases the other button and releasing the only one down needs
    // AllowAllUp.
    void SetDown(bool value);
    // The popup menu component (TdxBarPopupMenu) that drops down.
    platform::TComponent* DropDownMenu() const { return dropDownMenu_; }
    // Raises EdxException "You cannot create recursive menus" when the
    // menu's links reach this button; the old menu stays.
    void SetDropDownMenu(platform::TComponent* menu);
    bool Lowered() const { return lowered_; }
    void SetLowered(bool value);

    TdxBarItemLinks* DropDownLinks() const;
    TCustomdxBarControl* DropDownControl() const;
    bool CanDropDownContain(TdxBarItem* item, std::string& refusal);
    // Opens the drop-down menu at the point for the control; handlers run
    // meanwhile may free the button or its control.
    virtual void DropDown(TdxBarItemControl* control, platform::POINT point, bool byMouse);
    // The control the drop-down menu is open for, during DropDown.
    TdxBarItemControl* DropDownOwnerControl() const { return dropDownOwner_; }

    bool SupportsPaintStyle() override { return true; }
    // Paint styles; button groups too in design mode.
    unsigned GetSupportedOperations() override;
    TdxBarItemLinks* GetItemLinks() override { return DropDownLinks(); }
    bool AcceleratorActive(TdxBarItemLink* link) override;
    void PaintStyleChanged() override;
    std::string GetNewItemCaption() override;
    void ClickByKey() override;

    // As the owner of its drop-down menu's links.
    bool AllowsItem(TdxBarItem* item, std::string& refusal) override { return CanDropDownContain(item, refusal); }
    TCustomdxBarControl* MakeBarControl() override { return nullptr; }
    platform::TComponent* OwnerInstance() override { return this; }
    TdxBarItemLinks* OwnedLinks() override { return DropDownLinks(); }

private:
    bool allowAllUp_ = false;
    bool checked_ = false;
    bool dropDown_ = false;
    bool closeSubMenuOnClick_ = true;
    bool dropDownEnabled_ = true;
    int groupIndex_ = 0;
    bool down_ = false;
    platform::TComponent* dropDownMenu_ = nullptr;
    bool lowered_ = false;
    TdxBarItemControl* dropDownOwner_ = nullptr;
};

class TdxBarLargeButton : public platform::Derive<TdxBarLargeButton, TdxBarButton> {
public:
    explicit TdxBarLargeButton(platform::TComponent* owner);
    void Loaded() override;
    void DefineProperties(platform::TFiler* filer) override;

    bool AutoGrayScale() const { return autoGrayScale_; }
    void SetAutoGrayScale(bool value);
    void SetGlyphLayout(TdxBarGlyphLayout value);
    int Height() const { return height_; }
    void SetHeight(int value);
    platform::TBitmap* HotGlyph() const { return hotGlyph_.get(); }
    void SetHotGlyph(platform::TBitmap* value);
    int HotImageIndex() const { return hotImageIndex_; }
    void SetHotImageIndex(int value);
    bool SyncImageIndex() const { return syncImageIndex_; }
    void SetSyncImageIndex(bool value);
    bool HasHotImageInList();
    bool HasLargeImageInList();

    int GetActionImageIndex() override { return LargeImageIndex(); }
    void SetActionImageIndex(int value) override { SetLargeImageIndex(value); }
    bool AcceleratorActive(TdxBarItemLink* link) override;
    // Its size and look are fixed: no paint styles.
    unsigned GetSupportedOperations() override;
    void SetLargeImageIndexValue(int value) override;
    bool HasHotImage() override { return hotImageIndex_ >= 0; }
    bool HasLargeImage() override { return LargeImageIndex() >= 0; }
    void SetImageIndexValue(int value) override;
    void HotGlyphChanged() override;
    void LargeGlyphChanged() override;
    void WidthChanged() override;

private:
    bool autoGrayScale_ = true;
    int height_ = 0;
    std::unique_ptr<platform::TBitmap> hotGlyph_;
    int hotImageIndex_ = -1;
    bool syncImageIndex_ = true;
    bool synchronizing_ = false;
    bool imageIndexLoaded_ = false;
    bool largeImageIndexLoaded_ = false;
    bool syncImageIndexLoaded_ = false;
};

class TdxBarApplicationMenuButtonItem : public platform::Derive<TdxBarApplicationMenuButtonItem, TdxBarItem> {
public:
    explicit TdxBarApplicationMenuButtonItem(platform::TComponent* owner);
    void Notification(platform::TComponent* component, platform::TOperation operation) override;
    TdxBarButton* ExternalItem() const { return external_; }
    void SetExternalItem(TdxBarButton* button);

    const std::string& GetCaption() override;
    const std::string& GetHint() override;
    bool GetEnabled() override;
    platform::TBitmap* GetGlyph() override;
    int GetImageIndex() override;
    TdxBarScreenTip* GetScreenTip() override;
    TdxBarItemVisible GetVisible() override;
    void Click() override;

private:
    TdxBarButton* external_ = nullptr;
};

}  // namespace bars
