// The application menu window: a large drop-down menu with the command
// links in a column on the left, an extra pane of entries (recent files) on
// the right and a row of buttons along the bottom. The component that owns
// such a menu answers IdxBarApplicationMenu through the owner of the
// window's item links.
#pragma once

#include <memory>
#include <vector>

#include "ui/bars/items/item_links.h"
#include "ui/bars/menus/sub_menu_control.h"

namespace bars {

class TdxBar;
class TdxBarApplicationMenuButtonItem;
class TdxBarButton;
class TdxBarExtraPaneDockControl;
class TdxBarExtraPaneEntry;
class TdxBarExtraPaneListItem;

// One button of the bottom row: an internal item that mirrors a button item
// and carries the width.
class TdxBarApplicationMenuButton : public platform::Derive<TdxBarApplicationMenuButton, platform::TCollectionItem> {
public:
    explicit TdxBarApplicationMenuButton(platform::TCollection* collection);
    ~TdxBarApplicationMenuButton() override;

    TdxBarButton* Item() const;
    void SetItem(TdxBarButton* value);
    int Width() const;
    void SetWidth(int value);
    TdxBarApplicationMenuButtonItem* InternalItem() const { return internal_; }
    void Assign(platform::TPersistent* source) override;

private:
    TdxBarApplicationMenuButtonItem* internal_ = nullptr;
};

class TdxBarApplicationMenuButtons : public platform::Derive<TdxBarApplicationMenuButtons, platform::TCollection> {
public:
    // `menu` owns the collection and the buttons' internal items.
    explicit TdxBarApplicationMenuButtons(platform::TComponent* menu);
    platform::TComponent* Menu() const { return menu_; }
    TdxBarApplicationMenuButton* Button(int index) const {
        return static_cast<TdxBarApplicationMenuButton*>(Items(index));
    }
    TdxBarApplicationMenuButton* AddButton() { return static_cast<TdxBarApplicationMenuButton*>(Add()); }
    platform::TPersistent* GetOwner() override;

private:
    platform::TComponent* menu_;
};

// What the owner says of the extra pane. A pixel width of 0 leaves the
// width to the ratio of the menu's width.
struct TdxBarApplicationMenuExtraPane {
    int Width = 0;
    double WidthRatio = 0.5;
    std::vector<TdxBarExtraPaneEntry*> Entries;
    TdxBarExtraPaneListItem* Item = nullptr;
};

// What the application menu window needs of the component that owns it.
class IdxBarApplicationMenu {
public:
    virtual TdxBarApplicationMenuButtons* ApplicationMenuButtons() = 0;
    virtual TdxBarApplicationMenuExtraPane* ApplicationMenuExtraPane() = 0;

protected:
    ~IdxBarApplicationMenu() = default;
};

// The bottom row of buttons, right-aligned in the buttons rectangle.
class TdxBarApplicationMenuButtonItemLinks
    : public platform::Derive<TdxBarApplicationMenuButtonItemLinks, TdxBarSubMenuControlItemLinks> {
public:
    TdxBarApplicationMenuButtonItemLinks(TdxBarManager* manager, TCustomdxBarControl* window);
    // Buttons from the left, 6 pixels apart, as long as they fit; then the
    // row moves right to end at the right edge. The rest get no rectangle.
    void Arrange(const platform::TRect& rect);
    // The row answers to the owner of the window's item links.
    void ShareOwner(IdxBarLinksOwner* owner) { SetLinksOwner(owner); }
};

class TdxBarApplicationMenuControl
    : public platform::Derive<TdxBarApplicationMenuControl, TdxBarSubMenuControl> {
public:
    TdxBarApplicationMenuControl(platform::TComponent* owner, TdxBarManager* manager);
    ~TdxBarApplicationMenuControl() override;

    IdxBarApplicationMenu* ApplicationMenu() const;
    TdxBarApplicationMenuButtonItemLinks* ButtonLinks() const { return buttonLinks_.get(); }
    TdxBarExtraPaneDockControl* ExtraPaneDockControl() const { return paneSite_; }
    TdxBar* InternalBar() const { return internalBar_; }
    // The copies of every link of the three areas, made on first use.
    TdxBarSubMenuControlItemLinks* TotalLinks();
    const platform::TRect& ButtonsRect() const { return buttonsRect_; }
    const platform::TRect& ExtraPaneRect() const { return paneRect_; }
    int ExtraPaneWidth() const { return paneWidth_; }

    bool ExtraPaneScreenRect(platform::TRect& rect) override;
    void CalcItemsArea() override;
    void ArrangeItems(int kind, int firstIndex) override;
    void CreateControls() override;
    void DestroyControls() override;
    TdxBarItemLink* FindAccelLink(std::uint16_t key, platform::TShiftState shift, TdxBarItemLink* after) override;
    TdxBarItemLink* FindUniqueAccelLink(std::uint16_t key, platform::TShiftState shift, bool& ambiguous,
                                        TdxBarItemLink* after) override;
    unsigned BehaviorOptions() override { return 158; }
    // The control may stand in the pane or the button row: the selection
    // moves to it through key navigation and Enter goes to its own window.
    void SelectByAccelerator(TdxBarItemControl* control, bool ambiguous) override;
    bool HasLinkWithControl(TdxBarItemControl* control) override;
    void SetItemLinks(TdxBarItemLinks* links) override;
    TCustomdxBarControlViewInfo* CreateViewInfo() override;
    void CalcItemsSize(platform::TSize& size) override;
    platform::TRect GetItemsOffsets() override;

protected:
    void CreateHandle() override;
    TdxBarAccessibilityHelper* CreateAccessibilityHelper() override;
    void ShowMenuWindow() override;
    void DrawNonClientArea(platform::HDC dc, const platform::TRect& rect) override;
    void DrawContents() override;

private:
    void FillButtonLinks();
    void FillExtraPane();
    void PlaceExtraPane();
    int CalcExtraPaneWidth(int itemsWidth);

    TdxBar* internalBar_ = nullptr;
    TdxBarExtraPaneDockControl* paneSite_ = nullptr;
    std::unique_ptr<TdxBarSubMenuControlItemLinks> totalLinks_;
    std::unique_ptr<TdxBarApplicationMenuButtonItemLinks> buttonLinks_;
    platform::TRect buttonsRect_{};
    platform::TRect paneRect_{};
    int paneWidth_ = 0;
};

}  // namespace bars
