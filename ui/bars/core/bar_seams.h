// What bars ask of the pieces that live in other units: the bar windows,
// the dock sites with their rows, the item links, the painters, the items,
// the hooks, the hint window, the customization form and the design
// controller. Each unit answers for its own pieces, so the program runs on
// the answers here as they stand; tests may install other answers with
// SetBarSeams. The designer's answers below are those of run time.
#pragma once

#include <string>
#include <vector>

#include "platform/base/geometry.h"
#include "platform/forms/color_names.h"
#include "platform/gdi/gdi_types.h"
#include "ui/bars/core/bar_types.h"
#include "ui/bars/layout/bar_layout_records.h"

namespace platform {
class TComponent;
class TCustomIniFile;
class TObject;
class TPersistent;
}  // namespace platform

namespace bars {

class TdxDockRow;
struct TdxItemGlyph;

// What changed for every bar window of a manager.
enum class TdxBarWindowsChange {
    Refresh,           // background cache, double buffering, repaint with frame
    ApplyStyle,        // the manager's style changed: rebuild painter state
    FontChanged,       // the manager's fonts changed
    MainMenuChanged,   // close-button options: the main menu window relays out
    LargeArrowWidth,   // every bar window recalculates and repaints
    CustomizingStarts, // close, destroy item controls (last bar first)
    CustomizingSwitched, // links recalculate, item controls re-created
    CustomizingEnded,  // every bar window updates its state and rebuilds
    Shadows,           // system colours changed: floating bars redo their shadows
};

// What changed for one dock control.
enum class TdxDockControlChange {
    Color,          // recompute its colour from the manager's settings
    Border,         // recompute its border
    ManagerChanged, // style or everything refreshed: double buffering, invalidate
    AfterUpdate,    // last unlock: drop empty rows, relayout, repaint the frame
};

class TdxBarSeams {
public:
    virtual ~TdxBarSeams() = default;

    // ---- Bar windows ----------------------------------------------------
    // The real windows answer these (ui/bars/windows/window_seams.cpp);
    // anything else passed as a window gets the answers of no window.
    // The bar's item links make its window when the bar is shown, and free
    // it when it is hidden.
    virtual TCustomdxBarControl* CreateBarControl(TdxBar* bar);
    virtual void FreeBarControl(TdxBar* bar, TCustomdxBarControl* control);
    virtual void HideControl(TCustomdxBarControl* control);
    // Shows without activating.
    virtual void ShowControlWindow(TCustomdxBarControl* control);
    virtual void BeginControlUpdate(TCustomdxBarControl* control);
    virtual void EndControlUpdate(TCustomdxBarControl* control);
    virtual TdxDockControl* ControlDockControl(TCustomdxBarControl* control);
    virtual TdxBarDockingStyle ControlDockingStyle(TCustomdxBarControl* control);
    virtual void SetControlDockingStyle(TCustomdxBarControl* control, TdxBarDockingStyle style);
    virtual void SetControlDockControl(TCustomdxBarControl* control, TdxDockControl* dockControl);
    // The window writes its position and docking state into its bar.
    virtual void SaveBarPosition(TCustomdxBarControl* control);
    virtual bool IsSavingBarPosition(TCustomdxBarControl* control);
    virtual void RebuildControl(TCustomdxBarControl* control);
    virtual void RepaintCaption(TCustomdxBarControl* control);
    virtual void RefreshControl(TCustomdxBarControl* control);
    virtual void ControlFontChanged(TCustomdxBarControl* control);
    virtual void ApplyAlphaBlendValue(TCustomdxBarControl* control);
    virtual bool HasFloatingBorder(TCustomdxBarControl* control);
    virtual platform::SIZE FloatingSize(TCustomdxBarControl* control);
    virtual void SetControlBounds(TCustomdxBarControl* control, const platform::RECT& bounds);
    // Whether the window's bottom edge lies on the bottom of its parents'
    // client areas up to a top-level window or an MDI child form.
    virtual bool ControlTouchesParentBottom(TCustomdxBarControl* control);

    // ---- Dock sites and their rows -------------------------------------
    // The real dock sites answer these (ui/bars/docking/dock_seams.cpp).
    // The automatic site of one side of the manager's owner.
    virtual TdxDockControl* CreateAutomaticDockSite(TdxBarManager* manager, TdxBarDockingStyle side);
    virtual void FreeDockSite(TdxDockControl* site);
    virtual TdxBarManager* DockSiteManager(TdxDockControl* site);
    virtual TdxBarDockingStyle DockSiteStyle(TdxDockControl* site);
    virtual bool IsAutomaticDockSite(TdxDockControl* site);
    virtual bool DockSiteHasWindow(TdxDockControl* site);
    virtual bool AllowsDetachOnRestore(TdxDockControl* site);
    virtual platform::TComponent* DockSiteComponent(TdxDockControl* site);
    virtual TdxDockControl* DockSiteOfComponent(platform::TComponent* component);
    virtual int RowCount(TdxDockControl* site);
    virtual TdxDockRow* RowAt(TdxDockControl* site, int index);
    virtual int RowIndex(TdxDockControl* site, TdxDockRow* row);
    virtual TdxDockRow* AppendRow(TdxDockControl* site);
    // Moves the bar into the row (the bar's SetDockRow follows).
    virtual void MoveBarToRow(TdxBar* bar, TdxDockRow* row);
    virtual void RemoveBarFromRow(TdxBar* bar, TdxDockRow* row);
    // An empty row leaves its site's row list (the row frees itself).
    virtual void RemoveRow(TdxDockControl* site, TdxDockRow* row);
    virtual void UpdateDockSiteLayout(TdxDockControl* site);
    // Docks the window at a point of the site's client area.
    virtual void DockBarAt(TdxDockControl* site, TCustomdxBarControl* control, platform::POINT clientPoint);
    virtual TdxBarPainter* DockSitePainter(TdxDockControl* site);
    // The site fills the rectangle with its background tiled from the
    // origin (a bar window's bounds in the site); anything else that is
    // passed as a site fills it plainly with the brush, else the colour.
    virtual void FillDockSiteBackground(TdxDockControl* site, platform::HDC dc, const platform::RECT& rect,
                                        platform::TColor color, platform::HBRUSH brush, const platform::RECT& origin);

    // ---- Bar windows as their item links see them ---------------------
    // Window kinds: 0 bar window, 1 quick customization list, 2 submenu.
    virtual int ControlWindowKind(TCustomdxBarControl* control);
    // The window a submenu or popup was opened from.
    virtual TCustomdxBarControl* ParentBarControl(TCustomdxBarControl* control);
    virtual TdxBarItemLinks* ControlItemLinks(TCustomdxBarControl* control);
    virtual bool IsControlDestroying(TCustomdxBarControl* control);
    virtual bool IsControlVisible(TCustomdxBarControl* control);
    virtual bool IsControlEnabled(TCustomdxBarControl* control);
    virtual bool IsControlActive(TCustomdxBarControl* control);
    virtual bool RotatesText(TCustomdxBarControl* control);
    virtual bool HasVerticalOrientation(TCustomdxBarControl* control);
    // Whether a right- or centre-aligned item control on the window keeps
    // group starts of hidden links from passing to it.
    virtual bool AlignsItemControl(TCustomdxBarControl* control, TdxBarItemControl* itemControl);
    virtual platform::RECT ControlClientRect(TCustomdxBarControl* control);
    virtual platform::POINT ControlScreenToClient(TCustomdxBarControl* control, platform::POINT point);
    // A rebuild when the window next lays out (a menu grows or shrinks).
    virtual void DeferRebuild(TCustomdxBarControl* control);
    virtual void CreateItemControls(TCustomdxBarControl* control);
    // The link goes: the window stops selecting and tracking it.
    virtual void ForgetLink(TCustomdxBarControl* control, TdxBarItemLink* link);
    // Frees a window its links made (not one that says it is not theirs).
    virtual void FreeLinksControl(TCustomdxBarControl* control);
    // The drop-down menu window that shows a sub-item's links
    // (ui/bars/menus/menu_seams.cpp).
    virtual TCustomdxBarControl* CreateSubMenuControl(TdxBarItemLinks* links);

    // ---- Item links, items and painters --------------------------------
    // The real links and items answer these (ui/bars/items/item_seams.cpp).
    virtual TdxBarItemLinks* CreateBarItemLinks(TdxBar* bar);
    virtual void FreeItemLinks(TdxBarItemLinks* links);
    virtual void AssignItemLinks(TdxBarItemLinks* target, TdxBarItemLinks* source);
    virtual void ForgetRecentLayout(TdxBarItemLinks* links);
    virtual bool LinksAnswerShortCut(TdxBarItemLinks* links, int shortCut);
    // Left plus right and top plus bottom of a floating bar's frame, as
    // the painter draws it (ui/bars/core/bar_seams.cpp).
    virtual platform::SIZE FloatBorderSize(TdxBarPainter* painter, TdxBar* bar, bool sizeGrip);
    // The item a bar component is, and back (the items derive from it).
    virtual TdxBarItem* ItemOfComponent(TdxBarComponent* component);
    virtual TdxBarComponent* ComponentOfItem(TdxBarItem* item);
    // A quick-customization popup is open (ui/bars/design/).
    virtual bool IsQuickCustomizationOpen();

    // ---- Moving bars between dock sites ----------------------------------
    // Whether the point (screen) lies in the site's docking zone.
    virtual bool DockingZoneContains(TdxDockControl* site, platform::POINT screenPoint);
    virtual bool DockSiteCanFocus(TdxDockControl* site);
    // The site's own answer whether it takes the bar (its AllowDocking).
    virtual bool DockSiteCanDockBar(TdxDockControl* site, TdxBar* bar);
    // Moves a docked window within its site to a screen point.
    virtual void MoveBarInSite(TdxDockControl* site, TCustomdxBarControl* control, platform::POINT screenPoint);
    virtual void UndockBar(TdxDockControl* site, TCustomdxBarControl* control, bool layout);
    // Docks a window at a screen point.
    virtual void DockBar(TdxDockControl* site, TCustomdxBarControl* control, platform::POINT screenPoint, bool layout);
    // The screen point that keeps a bar of the row (alone, when asked) in
    // that row while the cursor is at `cursor`.
    virtual platform::POINT RowAnchorPoint(TdxDockControl* site, platform::POINT cursor, int row, bool alone);
    virtual void StoreColumnPositions(TdxDockControl* site);

    // ---- Links and items in a stored layout ----------------------------
    // The links a layout keeps, in order: those whose item has a name and
    // that no merge made, with their current values.
    virtual std::vector<TdxBarLayoutLink> StoredLinks(TdxBarItemLinks* links);
    virtual bool LinksUseRecentItems(TdxBarItemLinks* links);
    // The links before a read, for MergeReadLinks.
    virtual std::vector<TdxBarExistingLink> ExistingLinks(TdxBarItemLinks* links, const std::vector<TdxBarComponent*>& newItems);
    // Rebuilds the links in the order MergeReadLinks gives, inside the
    // links' update lock, then applies the loaded visibility and usage.
    virtual void ApplyReadLinks(TdxBarItemLinks* links, const std::vector<TdxBarLayoutLink>& read,
                                const std::vector<TdxBarLinkOrigin>& order);
    // The usage flags of the first links, then their recent state again.
    virtual void ApplyLinksUsage(TdxBarItemLinks* links, const std::vector<bool>& mostRecentlyUsed);
    // The links a sub-item keeps in its own sections; null for other items.
    virtual TdxBarItemLinks* SubItemLinks(TdxBarComponent* item);
    // Each linked item resets its own state from the saved layout.
    virtual void ResetLinkedItems(TdxBarItemLinks* links, platform::TCustomIniFile& file, const std::string& prefix);
    virtual void ResetItemUsage(TdxBarComponent* item, platform::TCustomIniFile& file, const std::string& prefix);
    // Links read with the form find their items by name; links made in
    // code keep theirs (ui/bars/core/bar_manager_loading.cpp).
    virtual void ResolveLoadedLinks(TdxBarItemLinks* links);
    // The links that found no item.
    virtual std::vector<TdxBarItemLink*> BrokenLinks(TdxBarItemLinks* links);

    // ---- The live managers: hooks and the shared hint window -------------
    // The first live manager installs the thread hooks and the shared hint
    // window, the last removes them (ui/bars/core/bar_seams.cpp).
    virtual void InstallHooks();
    virtual void RemoveHooks();
    virtual void CreateHintWindow();
    virtual void FreeHintWindow();
    // The shared hint window and one manager's hint activation: the delay,
    // the display time and the recently-hidden pause
    // (ui/bars/manager/manager_hints.cpp).
    virtual bool IsHintWindowShowing();
    virtual void HideHintWindow();
    virtual void ShowHint(TdxBarManager* manager, bool show, const std::string& text, platform::TObject* object);
    // Stops the manager's hint timers, hiding the hint when the show timer ran.
    virtual void StopHintTimers(TdxBarManager* manager);

    // ---- A manager's dock controls and bar windows ----------------------
    // The real sites answer these (ui/bars/docking/dock_seams.cpp).
    virtual void SetDockControlRedraw(TdxDockControl* control, bool redraw);
    virtual void DockControlChanged(TdxDockControl* control, TdxDockControlChange change);
    // The real windows answer these (ui/bars/windows/bar_window_services.cpp).
    virtual void BarWindowsChanged(TdxBarManager* manager, TdxBarWindowsChange change);
    // The last unlock: rebuild the changed submenu; with `full`, bar windows
    // whose repaint was deferred re-create their controls and relayout; the
    // others refresh their frames. Deferred-repaint marks are cleared even
    // when this fails.
    virtual void ApplyDeferredBarChanges(TdxBarManager* manager, TCustomdxBarControl* changedSubMenu, bool full);
    virtual void ClearDeferredRepaints(TdxBarManager* manager);
    // The nearest bar window of an item control that is not a submenu.
    virtual TCustomdxBarControl* ToolbarOfItemControl(TdxBarItemControl* control);
    virtual void DeselectOnBarControl(TCustomdxBarControl* control);
    // Frees the submenu editor's window when it shows links of the old
    // selection's root bar window.
    virtual void CloseSubMenuEditorFor(TdxBarItemControl* control);
    virtual TCustomdxBarControl* BarControlOfBar(TdxBar* bar);
    virtual bool IsMainMenuControl(TCustomdxBarControl* control);
    // The links of a bar whose items may show now.
    virtual int BarLinkCount(TdxBar* bar);
    virtual void SetBarFont(TdxBar* bar);
    virtual void SetPopupMenuFont(platform::TComponent* menu);

    // Draws an item control's cached glyph (rebuilt unless it holds this
    // mode, bitmap and list); false when the control keeps no cache, and
    // the glyph is then drawn directly. The controls answer it with their
    // own caches (ui/bars/controls/item_control.cpp).
    virtual bool DrawCachedItemGlyph(TdxBarItemControl* control, platform::HDC dc, platform::HBRUSH background,
                                     const TdxItemGlyph& glyph, int mode, platform::TColor bkColor);

    // ---- Bar popup menus (TdxBarPopupMenu components) ------------------
    // The menus answer these (ui/bars/windows/bar_window_services.cpp).
    virtual bool IsBarPopupMenu(platform::TComponent* component);
    virtual void PopupMenuAt(platform::TComponent* menu, int x, int y);
    // Opens a menu dropped down from an item control, without a loop of its
    // own: the control's window is its owner, `ownerBounds` (screen, null
    // for none) stays clear and the owner's extent is along one side.
    virtual void PopupMenuFrom(platform::TComponent* menu, TdxBarItemControl* owner, int x, int y,
                               const platform::RECT* ownerBounds, bool showAnimation, int ownerHeight, int ownerWidth);
    virtual TdxBarItemLinks* PopupMenuItemLinks(platform::TComponent* menu);
    virtual bool PopupMenuExecuteShortCut(platform::TComponent* menu, unsigned short shortCut);

    // ---- The customization form ----------------------------------------
    // The form answers these (ui/bars/customize/customization_services.cpp).
    virtual bool CustomizationFormExists();
    virtual void SetCustomizationFormVisible(TdxBarManager* manager, bool visible);
    virtual void RefreshCustomizationFormOptions();
    virtual void RefreshCustomizationFormHelpButton();
    virtual void RefreshCustomizationForm();

    // ---- The form designer (none at run time) --------------------------
    // The manager's designer answers these (ui/bars/customize/bar_designer.cpp).
    virtual bool DesignerAllowsDelete(TdxBarManager* manager, platform::TComponent* component);
    // 1 when the designer has the object selected.
    virtual int DesignerSelectionState(TdxBarManager* manager, platform::TPersistent* object);
    virtual void DesignerSelect(TdxBarManager* manager, platform::TPersistent* object, int operation);
    // The name the manager's designer gives a new component from `base`;
    // empty when it has none or leaves the choice to the manager
    // (ui/bars/customize/bar_designer.cpp).
    virtual std::string DesignerUniqueName(TdxBarManager* manager, const std::string& base);
};

// The installed seams; the units' own answers until another is installed.
TdxBarSeams& BarSeams();
// Null restores the defaults. The caller keeps ownership.
void SetBarSeams(TdxBarSeams* seams);

}  // namespace bars
