// The bars' services answered by the real bar windows: a manager's style,
// font and refresh changes reach the windows of its bars, customizing
// closes them and makes their item controls again, the last unlock
// of its update lock rebuilds the windows changed under it, a selection
// moving away from a window clears it there, and the manager finds its
// main menu's window; the bar popup menus open, run their shortcuts and
// follow the manager's font; a bar counts its links for hiding it when
// empty. The program installs it at start-up.
#pragma once

#include "ui/bars/core/bar_services.h"

namespace bars {

class TdxBarWindowServices : public TdxBarServices {
public:
    void BarWindowsChanged(TdxBarManager* manager, TdxBarWindowsChange change) override;
    void ApplyDeferredBarChanges(TdxBarManager* manager, TCustomdxBarControl* changedSubMenu, bool full) override;
    void ClearDeferredRepaints(TdxBarManager* manager) override;
    TCustomdxBarControl* ToolbarOfItemControl(TdxBarItemControl* control) override;
    void DeselectOnBarControl(TCustomdxBarControl* control) override;
    void CloseSubMenuEditorFor(TdxBarItemControl* control) override;
    TCustomdxBarControl* BarControlOfBar(TdxBar* bar) override;
    bool IsMainMenuControl(TCustomdxBarControl* control) override;
    void SetBarFont(TdxBar* bar) override;
    int BarLinkCount(TdxBar* bar) override;

    bool IsBarPopupMenu(platform::TComponent* component) override;
    void PopupMenuAt(platform::TComponent* menu, int x, int y) override;
    void PopupMenuFrom(platform::TComponent* menu, TdxBarItemControl* owner, int x, int y,
                       const platform::RECT* ownerBounds, bool showAnimation, int ownerHeight, int ownerWidth) override;
    TdxBarItemLinks* PopupMenuItemLinks(platform::TComponent* menu) override;
    bool PopupMenuExecuteShortCut(platform::TComponent* menu, unsigned short shortCut) override;
    void SetPopupMenuFont(platform::TComponent* menu) override;
};

}  // namespace bars
