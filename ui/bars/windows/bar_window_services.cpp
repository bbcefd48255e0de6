// What a manager asks of its bar windows and popup menus, answered by the
// real windows: style, font and refresh changes reach the windows of its
// bars, customizing closes them and makes their item controls again, the
// last unlock of its update lock rebuilds the windows changed under it, a
// selection moving away from a window clears it there, and the manager
// finds its main menu's window; the bar popup menus open, run their
// shortcuts and follow the manager's font.
#include <vector>

#include "ui/bars/core/bar_seams.h"
#include "ui/bars/core/bar.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/core/bar_chains.h"
#include "ui/bars/core/bar_windows.h"
#include "ui/bars/customize/design_dialogs.h"
#include "ui/bars/docking/bar_shadow.h"
#include "ui/bars/items/bar_item.h"
#include "ui/bars/items/item_links.h"
#include "ui/bars/menus/popup_menu.h"
#include "ui/bars/menus/sub_menu_control.h"
#include "ui/bars/windows/toolbar_control.h"

namespace bars {

namespace {

// The live toolbar windows of the manager's bars, gathered first: a window
// that rebuilds may make or free others.
std::vector<TdxBarControl*> ToolbarWindows(TdxBarManager* manager) {
    std::vector<TdxBarControl*> windows;
    TdxBars* bars = manager->Bars();
    for (int i = 0; bars && i < bars->Count(); ++i) {
        TCustomdxBarControl* control = RealBarControl(bars->Items(i)->Control());
        if (auto* toolbar = dynamic_cast<TdxBarControl*>(control); toolbar && IsLiveBarControl(toolbar))
            windows.push_back(toolbar);
    }
    return windows;
}

bool HasBar(TdxBarManager* manager, TdxBar* bar) {
    TdxBars* bars = manager->Bars();
    for (int i = 0; bars && i < bars->Count(); ++i)
        if (bars->Items(i) == bar) return true;
    return false;
}

// Entering or leaving customizing: the windows close and drop their item
// controls, last bar first; a window whose closing took its bar away has
// none left to drop.
void CloseForCustomizing(TdxBarManager* manager) {
    std::vector<TdxBarControl*> windows = ToolbarWindows(manager);
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
        TdxBarControl* window = *it;
        if (!IsLiveBarControl(window)) continue;
        TdxBar* bar = window->Bar();
        window->Close();
        if (IsLiveBarControl(window) && HasBar(manager, bar)) window->DestroyControls();
    }
}

// The mode switched: the links count what shows in it, the windows make
// their controls again, and so do the menus' links.
void RecreateForCustomizing(TdxBarManager* manager) {
    for (TdxBarControl* window : ToolbarWindows(manager)) {
        if (!IsLiveBarControl(window)) continue;
        if (TdxBarItemLinks* links = window->Bar() ? window->Bar()->ItemLinks() : nullptr) links->RebuildLists();
        window->CreateControls();
    }
    for (int i = 0; i < manager->ItemCount(); ++i)
        if (TdxBarItemLinks* links = manager->Items(i)->GetItemLinks()) links->RebuildLists();
    for (int i = 0; i < manager->PopupMenuCount(); ++i)
        if (auto* menu = dynamic_cast<TdxBarCustomPopupMenu*>(manager->PopupMenus(i)); menu && menu->ItemLinks())
            menu->ItemLinks()->RebuildLists();
}

// The shadow's size follows the screen's colour depth, which a change of
// the system colours may have changed: each open menu of the manager
// builds its shadow again. Toolbars cast none.
void RefreshShadows(TdxBarManager* manager) {
    for (TCustomdxBarControl* control : LiveBarControls()) {
        auto* menu = dynamic_cast<TdxBarSubMenuControl*>(control);
        if (menu && IsLiveBarControl(menu) && menu->BarManager() == manager && menu->Shadow()) menu->Shadow()->Refresh();
    }
}

}  // namespace

void TdxBarSeams::BarWindowsChanged(TdxBarManager* manager, TdxBarWindowsChange change) {
    if (!manager) return;
    if (change == TdxBarWindowsChange::CustomizingStarts) {
        CloseForCustomizing(manager);
        return;
    }
    if (change == TdxBarWindowsChange::CustomizingSwitched) {
        RecreateForCustomizing(manager);
        return;
    }
    if (change == TdxBarWindowsChange::Shadows) {
        RefreshShadows(manager);
        return;
    }
    for (TdxBarControl* window : ToolbarWindows(manager)) {
        if (!IsLiveBarControl(window)) continue;
        switch (change) {
        case TdxBarWindowsChange::ApplyStyle: window->ApplyManagerStyle(); break;
        case TdxBarWindowsChange::Refresh:
            window->ResetBackgroundCache();
            window->RefreshFrame();
            window->Invalidate();
            break;
        case TdxBarWindowsChange::FontChanged: window->ApplyBarFont(); break;
        case TdxBarWindowsChange::LargeArrowWidth: window->Rebuild(); break;
        case TdxBarWindowsChange::MainMenuChanged:
            if (window->IsMainMenu()) window->RebuildWithFrame();
            break;
        case TdxBarWindowsChange::CustomizingEnded: window->Rebuild(); break;
        default: break;
        }
    }
}

// The windows asked to rebuild under the lock are rebuilt once each; the
// others only refresh their frames and repaint.
void TdxBarSeams::ApplyDeferredBarChanges(TdxBarManager* manager, TCustomdxBarControl* changedSubMenu,
                                                   bool full) {
    if (!manager) return;
    if (TCustomdxBarControl* subMenu = RealBarControl(changedSubMenu); subMenu && IsLiveBarControl(subMenu))
        subMenu->Rebuild();
    std::vector<TdxBarControl*> others;
    for (TdxBarControl* window : ToolbarWindows(manager)) {
        if (!IsLiveBarControl(window)) continue;
        if (full && window->RepaintDeferred()) {
            window->SetRepaintDeferred(false);
            window->Rebuild();
        } else {
            others.push_back(window);
        }
    }
    for (TdxBarControl* window : others) {
        if (!IsLiveBarControl(window)) continue;
        window->RefreshFrame();
        window->Invalidate();
    }
}

void TdxBarSeams::ClearDeferredRepaints(TdxBarManager* manager) {
    if (!manager) return;
    for (TdxBarControl* window : ToolbarWindows(manager)) window->SetRepaintDeferred(false);
}

TCustomdxBarControl* TdxBarSeams::ToolbarOfItemControl(TdxBarItemControl* control) {
    return bars::ToolbarOfItemControl(control);
}

void TdxBarSeams::DeselectOnBarControl(TCustomdxBarControl* control) {
    if (TCustomdxBarControl* window = RealBarControl(control); window && IsLiveBarControl(window))
        window->ChangeSelectedControl(nullptr);
}

// The submenu editor's menu goes when the selection leaves a control it
// shows.
void TdxBarSeams::CloseSubMenuEditorFor(TdxBarItemControl* control) {
    TdxBarSubMenuEditor* editor = SubMenuEditor();
    TCustomdxBarControl* root = RealBarControl(RootBarControlOfItemControl(control));
    if (!editor || !root || !editor->ItemLinks() || root->ItemLinks() != editor->ItemLinks()) return;
    editor->ItemLinks()->FreeBarControl();
}

TCustomdxBarControl* TdxBarSeams::BarControlOfBar(TdxBar* bar) {
    return bar ? RealBarControl(bar->Control()) : nullptr;
}

// The links whose items may show now: a bar whose items are all hidden has
// none.
int TdxBarSeams::BarLinkCount(TdxBar* bar) {
    return bar && bar->ItemLinks() ? bar->ItemLinks()->PresentCount() : 0;
}

bool TdxBarSeams::IsBarPopupMenu(platform::TComponent* component) {
    return dynamic_cast<TdxBarCustomPopupMenu*>(component) != nullptr;
}

void TdxBarSeams::PopupMenuAt(platform::TComponent* menu, int x, int y) {
    if (auto* popup = dynamic_cast<TdxBarCustomPopupMenu*>(menu)) popup->PopupAt(x, y);
}

void TdxBarSeams::PopupMenuFrom(platform::TComponent* menu, TdxBarItemControl* owner, int x, int y,
                                         const platform::RECT* ownerBounds, bool showAnimation, int ownerHeight,
                                         int ownerWidth) {
    auto* popup = dynamic_cast<TdxBarCustomPopupMenu*>(menu);
    if (!popup) return;
    popup->PopupEx(x, y, owner, false, ownerBounds, showAnimation, ownerHeight, ownerWidth);
}

TdxBarItemLinks* TdxBarSeams::PopupMenuItemLinks(platform::TComponent* menu) {
    auto* popup = dynamic_cast<TdxBarCustomPopupMenu*>(menu);
    return popup ? popup->ItemLinks() : nullptr;
}

bool TdxBarSeams::PopupMenuExecuteShortCut(platform::TComponent* menu, unsigned short shortCut) {
    auto* popup = dynamic_cast<TdxBarCustomPopupMenu*>(menu);
    return popup && popup->IsShortCut(shortCut);
}

// A menu with a font of its own keeps it.
void TdxBarSeams::SetPopupMenuFont(platform::TComponent* menu) {
    auto* popup = dynamic_cast<TdxBarCustomPopupMenu*>(menu);
    if (popup && !popup->UseOwnFont() && popup->BarManager()) popup->Font()->Assign(popup->BarManager()->Font());
}

bool TdxBarSeams::IsMainMenuControl(TCustomdxBarControl* control) {
    TCustomdxBarControl* window = RealBarControl(control);
    return window && window->IsMainMenu();
}

void TdxBarSeams::SetBarFont(TdxBar* bar) {
    if (bar) bar->ManagerFontChanged();
}

}  // namespace bars
