// The application menu's accessibility helpers.
#include "ui/bars/menus/application_menu_helpers.h"

#include <algorithm>
#include <array>
#include <vector>

#include "platform/base/geometry.h"
#include "ui/bars/access/access_seams.h"
#include "ui/bars/controls/item_control.h"
#include "ui/bars/items/item_links.h"
#include "ui/bars/menus/application_menu.h"
#include "ui/bars/menus/extra_pane.h"
#include "ui/bars/navigation/navigation_controller.h"

namespace bars {

namespace {

// The selectable links of a list in their shown order; a button the row
// had no room for is left out.
std::vector<TdxBarItemLink*> SelectableLinks(TdxBarItemLinks* links) {
    std::vector<TdxBarItemLink*> result;
    TdxBarItemLink* first = links ? links->FirstSelectable() : nullptr;
    for (TdxBarItemLink* link = first; link; link = links->NextSelectable(link, false)) {
        if (!result.empty() && link == first) break;
        if (std::find(result.begin(), result.end(), link) != result.end()) break;
        // Arrange leaves an empty rectangle on buttons without room, and SelectLink can do nothing
        // with a link that has no control, so both kinds are passed over.
        if (link->Control() && !platform::IsRectEmpty(&link->ItemRect())) result.push_back(link);
    }
    return result;
}

}  // namespace

TdxBarApplicationMenuControlAccessibilityHelper::TdxBarApplicationMenuControlAccessibilityHelper(
    TdxBarApplicationMenuControl* menu)
    : Derive(menu) {}

TdxBarApplicationMenuControl* TdxBarApplicationMenuControlAccessibilityHelper::Menu() {
    // The cast holds because the constructor accepts only an application menu. The result is null
    // when SubMenu() is, which callers test.
    return static_cast<TdxBarApplicationMenuControl*>(SubMenu());
}

TdxBarAccessibilityHelper* TdxBarApplicationMenuControlAccessibilityHelper::PaneSiteHelper() {
    TdxBarApplicationMenuControl* menu = Menu();
    TdxBarExtraPaneDockControl* site = menu ? menu->ExtraPaneDockControl() : nullptr;
    return site ? site->AccessibilityHelper() : nullptr;
}

TdxBarItemLinks* TdxBarApplicationMenuControlAccessibilityHelper::PaneLinks() {
    TdxBarApplicationMenuControl* menu = Menu();
    TdxBarExtraPaneDockControl* site = menu ? menu->ExtraPaneDockControl() : nullptr;
    TdxBarExtraPaneControl* pane = site ? site->PaneControl() : nullptr;
    // Null for a menu without a site, as when it was made for customizing, or while the site shows
    // no pane.
    return pane ? pane->ItemLinks() : nullptr;
}

TdxBarItemLink* TdxBarApplicationMenuControlAccessibilityHelper::CurrentLink() {
    TdxBarApplicationMenuControl* menu = Menu();
    TdxBarItemLinks* pane = PaneLinks();
    // The menu's window is asked before the pane's, so a selection in the menu wins when both
    // windows have one.
    for (TCustomdxBarControl* window : {static_cast<TCustomdxBarControl*>(menu),
                                        pane ? pane->BarControl() : nullptr})
        if (TdxBarItemControl* selected = window ? window->SelectedControl() : nullptr) return selected->ItemLink();
    return nullptr;
}

void TdxBarApplicationMenuControlAccessibilityHelper::SelectLink(TdxBarItemLink* link, bool fromTab) {
    TdxBarItemControl* control = link ? link->Control() : nullptr;
    TdxBarAccessibilityHelper* helper = control ? BarAccessSeams().ItemControlHelper(control) : nullptr;
    // A null link, or one without a control or helper, leaves the selection as it is. The
    // navigation methods rely on this when they find no target.
    if (!helper) return;
    TdxBarItemLink* current = CurrentLink();
    TdxBarItemControl* old = current ? current->Control() : nullptr;
    // The previously selected control's helper goes along as the object being left; it is null
    // when nothing was selected.
    BarNavigationController().ChangeSelectedObject(fromTab, helper, old ? BarAccessSeams().ItemControlHelper(old) : nullptr);
}

TdxBarItemLink* TdxBarApplicationMenuControlAccessibilityHelper::AdjacentLink(TdxBarItemLink* link, bool forward) {
    TdxBarApplicationMenuControl* menu = Menu();
    if (!menu) return nullptr;
    // The order of the groups is the order of the cycle: commands, pane, buttons, then the
    // commands again.
    std::array<std::vector<TdxBarItemLink*>, 3> groups{SelectableLinks(menu->ItemLinks()), SelectableLinks(PaneLinks()),
                                                       SelectableLinks(menu->ButtonLinks())};
    // A pane of one link is left out of the cycle.
    if (groups[1].size() < 2) groups[1].clear();
    int group = -1;
    int index = -1;
    for (int g = 0; g < 3 && group < 0; ++g) {
        const auto found = std::find(groups[g].begin(), groups[g].end(), link);
        if (found != groups[g].end()) group = g, index = static_cast<int>(found - groups[g].begin());
    }
    // The link is in no group if it is null or is the single link of a pane left out above. The
    // search then starts at the first group that has links: at its first link going forward, at
    // its last going back.
    if (group < 0) {
        for (const auto& links : groups)
            if (!links.empty()) return forward ? links.front() : links.back();
        return nullptr;
    }
    index += forward ? 1 : -1;
    if (index >= 0 && index < static_cast<int>(groups[group].size())) return groups[group][index];
    // Past the end of its group: on to the next group that has links.
    for (int step = 1; step <= 3; ++step) {
        // Going back uses 3 - step so that the remainder is never negative: from group 0 the steps
        // give 2, 1 and 0. Step 3 comes back to the starting group, so a single group with links
        // wraps round in itself.
        const auto& next = groups[static_cast<std::size_t>((group + (forward ? step : 3 - step)) % 3)];
        if (!next.empty()) return forward ? next.front() : next.back();
    }
    return nullptr;
}

void TdxBarApplicationMenuControlAccessibilityHelper::NavigateHorizontally(bool left) {
    TdxBarApplicationMenuControl* menu = Menu();
    if (!menu) return;
    TdxBarItemLinks* pane = PaneLinks();
    TdxBarItemLink* current = CurrentLink();
    // From the pane, left and right both lead to the first command; the direction plays no part.
    if (current && pane && current->Collection() == pane) {
        SelectLink(menu->ItemLinks() ? menu->ItemLinks()->FirstSelectable() : nullptr, false);
        return;
    }
    // With nothing to select in the pane, the keys keep their meaning from the plain submenu. A
    // pane of a single link does count here, so it can be reached sideways although AdjacentLink
    // leaves it out.
    const std::vector<TdxBarItemLink*> paneLinks = SelectableLinks(pane);
    if (paneLinks.empty()) {
        TdxBarSubMenuControlAccessibilityHelper::NavigateHorizontally(left);
        return;
    }
    // The pane's window may still have a selected control while the current link is in the menu.
    // Entering the pane then returns to that link.
    TdxBarItemControl* selected = pane->BarControl() ? pane->BarControl()->SelectedControl() : nullptr;
    TdxBarItemLink* target = selected ? selected->ItemLink() : nullptr;
    // Without such a link, left enters the pane at its last link and right at its first.
    SelectLink(target ? target : left ? paneLinks.back() : paneLinks.front(), false);
}

void TdxBarApplicationMenuControlAccessibilityHelper::NavigateVertically(bool up, bool fromTab) {
    // Up means backward in the cycle of AdjacentLink. If there is no link to go to, null is passed
    // on and the selection stays.
    SelectLink(AdjacentLink(CurrentLink(), !up), fromTab);
}

void TdxBarApplicationMenuControlAccessibilityHelper::KeyTipAnchor(TdxBarItemControl* control, platform::TPoint& point,
                                                                   int& horzAlign, int& vertAlign) {
    TdxBarApplicationMenuControl* menu = Menu();
    TdxBarItemLink* link = control ? control->ItemLink() : nullptr;
    // Buttons of the bottom row get the anchor of an ordinary bar, by a call that goes past the
    // submenu's version; commands and controls without a link keep the submenu's.
    if (menu && link && link->Collection() == menu->ButtonLinks())
        TCustomdxBarControlAccessibilityHelper::KeyTipAnchor(control, point, horzAlign, vertAlign);
    else
        TdxBarSubMenuControlAccessibilityHelper::KeyTipAnchor(control, point, horzAlign, vertAlign);
}

int TdxBarApplicationMenuControlAccessibilityHelper::ChildCount() {
    // The pane's site counts as one more child, and only while it has a helper. ChildHelper and
    // IndexOfChild have to agree with this count.
    return TdxBarSubMenuControlAccessibilityHelper::ChildCount() + (PaneSiteHelper() ? 1 : 0);
}

foundation::TcxAccessibilityHelper* TdxBarApplicationMenuControlAccessibilityHelper::ChildHelper(int index) {
    const int own = TdxBarSubMenuControlAccessibilityHelper::ChildCount();
    // The site stands behind the base's own children: with 5 of those it is child 5, and indexes 0
    // to 4 go to the base.
    if (index == own) return PaneSiteHelper();
    return TdxBarSubMenuControlAccessibilityHelper::ChildHelper(index);
}

int TdxBarApplicationMenuControlAccessibilityHelper::IndexOfChild(TcxAccessibilityHelper* child) {
    // The reverse of ChildHelper: the site's index is the number of the base's children. The null
    // test keeps a null child from matching a site that is absent.
    if (child && child == PaneSiteHelper()) return TdxBarSubMenuControlAccessibilityHelper::ChildCount();
    return TdxBarSubMenuControlAccessibilityHelper::IndexOfChild(child);
}

TdxBarExtraPaneDockControlAccessibilityHelper::TdxBarExtraPaneDockControlAccessibilityHelper(
    TdxBarExtraPaneDockControl* site)
    : Derive(site), site_(site) {}

foundation::TcxAccessibilityHelper* TdxBarExtraPaneDockControlAccessibilityHelper::ParentHelper() {
    // The parent is looked up at each call, as the site can be given another one. A parent that is
    // missing or is not a bar window gives null.
    auto* menu = dynamic_cast<TCustomdxBarControl*>(site_->Parent());
    return menu ? menu->AccessibilityHelper() : nullptr;
}

}  // namespace bars
