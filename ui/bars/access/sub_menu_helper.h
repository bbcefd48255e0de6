// The accessibility helper of a submenu window: its rows' key tips beside
// the glyph column, the keys of a menu (Tab and the arrows, the expand
// button of a menu that shows only its recent rows), stepping out to the
// parent menu or the menu bar, and Escape out of the menu's key tips.
#pragma once

#include "ui/bars/access/bar_control_helpers.h"

namespace bars {

class TdxBarSubMenuControl;

class TdxBarSubMenuControlAccessibilityHelper
    : public platform::Derive<TdxBarSubMenuControlAccessibilityHelper, TCustomdxBarControlAccessibilityHelper> {
public:
    explicit TdxBarSubMenuControlAccessibilityHelper(TdxBarSubMenuControl* menu);

    // The link after (or before) `link` in the menu's links; with no link
    // the first one; none past the ends.
    virtual TdxBarItemLink* AdjacentLink(TdxBarItemLink* link, bool forward);
    virtual void NavigateHorizontally(bool left);
    virtual void NavigateVertically(bool up, bool fromTab);

    // The submenu; none once it is freed.
    TdxBarSubMenuControl* SubMenu();
    TdxBarManager* BarManager() override;
    bool IsKeyTipContainer() override { return true; }
    // The tips start at the middle of the glyph column, level with the row.
    void KeyTipAnchor(TdxBarItemControl* control, platform::TPoint& point, int& horzAlign, int& vertAlign) override;
    void ClearSelectedItem() override;
    // The helper of the row that opened the menu.
    TdxBarAccessibilityHelper* KeyTipParent() override;
    // The menu closes and the tips of the container above its opener show.
    void KeyTipsEscape() override;
    bool HandleNavigationKey(unsigned& key) override;

private:
    TdxBarItemControl* OpenerControl();
    // The top-level window of the menu chain when it is a toolbar or menu
    // bar, else none.
    TCustomdxBarControl* RootBarControl();
    TdxBarItemLink* SelectedLink();
};

}  // namespace bars
