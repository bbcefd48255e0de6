// The accessibility helpers of an application menu: the menu's own, which
// walks the commands, the extra pane and the bottom buttons as one cycle
// and moves between the commands and the pane with Left and Right, and the
// extra pane's dock site's, whose parent is the menu's.
#pragma once

#include "ui/bars/access/dock_control_helper.h"
#include "ui/bars/access/sub_menu_helper.h"

namespace bars {

class TdxBarApplicationMenuControl;
class TdxBarExtraPaneDockControl;

class TdxBarApplicationMenuControlAccessibilityHelper
    : public platform::Derive<TdxBarApplicationMenuControlAccessibilityHelper,
                              TdxBarSubMenuControlAccessibilityHelper> {
public:
    explicit TdxBarApplicationMenuControlAccessibilityHelper(TdxBarApplicationMenuControl* menu);

    // The next (or previous) selectable link: the commands, then the pane's
    // links when it has more than one, then the buttons, round again.
    TdxBarItemLink* AdjacentLink(TdxBarItemLink* link, bool forward) override;
    // Between the commands and the pane: into the pane at its selected link
    // (its last one going left), back at the first command.
    void NavigateHorizontally(bool left) override;
    void NavigateVertically(bool up, bool fromTab) override;
    // A bottom button's tip stands at its centre.
    void KeyTipAnchor(TdxBarItemControl* control, platform::TPoint& point, int& horzAlign, int& vertAlign) override;

protected:
    // The pane's dock site follows the menu's item controls.
    TcxAccessibilityHelper* ChildHelper(int index) override;
    int ChildCount() override;
    int IndexOfChild(TcxAccessibilityHelper* child) override;

private:
    TdxBarApplicationMenuControl* Menu();
    TdxBarAccessibilityHelper* PaneSiteHelper();
    TdxBarItemLinks* PaneLinks();
    // The selected link of the menu or of its pane.
    TdxBarItemLink* CurrentLink();
    void SelectLink(TdxBarItemLink* link, bool fromTab);
};

class TdxBarExtraPaneDockControlAccessibilityHelper
    : public platform::Derive<TdxBarExtraPaneDockControlAccessibilityHelper, TdxDockControlAccessibilityHelper> {
public:
    explicit TdxBarExtraPaneDockControlAccessibilityHelper(TdxBarExtraPaneDockControl* site);

protected:
    // The helper of the menu the site lies in.
    TcxAccessibilityHelper* ParentHelper() override;

private:
    TdxBarExtraPaneDockControl* site_;
};

}  // namespace bars
