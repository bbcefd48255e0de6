// A component that shows a list of item links as a bar-styled popup menu
// at a screen point (a control's context menu), by default running its own
// message loop until the menu closes.
#pragma once

#include <memory>
#include <string>

#include "platform/base/geometry.h"
#include "platform/rtl/event.h"
#include "ui/bars/core/bar_component.h"
#include "ui/bars/items/item_links.h"

namespace platform {
class TBitmap;
class TCanvas;
class TFont;
}  // namespace platform

namespace bars {

class TdxBarSubMenuControl;

class TdxBarCustomPopupMenu : public platform::Derive<TdxBarCustomPopupMenu, TdxBarComponent>, public IdxBarLinksOwner {
public:
    using TPaintBarEvent =
        platform::TEvent<void(platform::TObject* sender, platform::TCanvas* canvas, const platform::TRect& rect)>;

    // Raises EdxException when the application has no bar manager; takes
    // the manager of its owner, else the first one.
    explicit TdxBarCustomPopupMenu(platform::TComponent* owner);
    ~TdxBarCustomPopupMenu() override;

    void SetBarManagerTo(TdxBarManager* manager);
    TdxBarSubMenuControlItemLinks* ItemLinks() const { return links_.get(); }
    platform::TFont* Font() const { return font_.get(); }
    void SetFont(platform::TFont* value);
    bool UseOwnFont() const { return useOwnFont_; }
    void SetUseOwnFont(bool value);
    platform::TBitmap* BackgroundBitmap() const { return background_.get(); }
    int BarSize() const { return barSize_; }
    void SetBarSize(int value) { barSize_ = value < 0 ? 0 : value; }
    bool UseRecentItems() const { return links_->UseRecentItems(); }
    void SetUseRecentItems(bool value) { links_->SetUseRecentItems(value); }
    bool MenuVisible() const { return menuVisible_; }
    // The open window, null while closed.
    TdxBarSubMenuControl* Control() const;

    platform::TNotifyEvent OnPopup;
    platform::TNotifyEvent OnCloseUp;
    TPaintBarEvent OnPaintBar;

    // ---- New virtual operations, in slot order -----------------------------
    virtual bool IsShortCutKey(unsigned shortCut) { (void)shortCut; return false; }
    virtual TdxBarSubMenuControl* CreateControl();
    virtual void PaintBar(platform::TCanvas* canvas, const platform::TRect& rect);

    // At the cursor; at a point; with the opener's details for this opening
    // only (they are reset afterwards).
    void Popup();
    void PopupAt(int x, int y);
    void PopupEx(int x, int y, TdxBarItemControl* ownerControl, bool ownLoop, const platform::TRect* ownerBounds,
                 bool showAnimation, int ownerHeight, int ownerWidth);
    // The key of the message runs one of the links.
    bool IsShortCut(unsigned shortCut);
    // False with the text to show when the item may not be in the menu.
    bool CanAddItem(TdxBarItem* item, std::string& error);

    // A popup menu is always enabled and visible.
    bool GetEnabled() override { return true; }
    void SetEnabled(bool value) override { (void)value; }
    void SetVisible(TdxBarItemVisible value) override { (void)value; }

    bool AllowsItem(TdxBarItem* item, std::string& refusal) override { return CanAddItem(item, refusal); }
    TCustomdxBarControl* MakeBarControl() override;
    platform::TComponent* OwnerInstance() override { return this; }
    TdxBarItemLinks* OwnedLinks() override { return links_.get(); }

private:
    void RunLoop();

    std::unique_ptr<TdxBarSubMenuControlItemLinks> links_;
    std::unique_ptr<platform::TFont> font_;
    std::unique_ptr<platform::TBitmap> background_;
    bool useOwnFont_ = false;
    int barSize_ = 0;
    TdxBarItemControl* ownerControl_ = nullptr;
    bool hasOwnerBounds_ = false;
    platform::TRect ownerBounds_{};
    int ownerWidth_ = 0;
    int ownerHeight_ = 0;
    bool showAnimation_ = true;
    bool ownLoop_ = true;
    bool menuVisible_ = false;
    bool loopRunning_ = false;
};

class TdxBarPopupMenu : public platform::Derive<TdxBarPopupMenu, TdxBarCustomPopupMenu> {
public:
    using Derive::Derive;
};

}  // namespace bars
