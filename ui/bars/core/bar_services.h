// What the manager asks of the bar windows, dock sites, items, painters,
// hint window and customization form: one replaceable object of the process
// whose every answer has a default for a manager that has none of them yet.
// The parts that build those pieces install a derived object at start-up;
// the painters register their classes per real style.
#pragma once

#include <memory>
#include <string>

#include "platform/forms/color_names.h"
#include "platform/gdi/gdi_types.h"
#include "ui/bars/core/bar_types.h"

namespace platform {
struct TClassInfo;
}

namespace foundation {
class TcxCustomLookAndFeelPainter;
using TcxLookAndFeelPainterClass = const TcxCustomLookAndFeelPainter*;
}  // namespace foundation

namespace bars {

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

class TdxBarServices {
public:
    virtual ~TdxBarServices() = default;

    // The live-manager list: the first manager installs the thread hooks and
    // the shared hint window, the last removes them.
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

    // Dock controls: the real sites answer (ui/bars/docking/dock_seams.cpp).
    virtual void SetDockControlRedraw(TdxDockControl* control, bool redraw);
    virtual void DockControlChanged(TdxDockControl* control, TdxDockControlChange change);

    // Bar windows of a manager.
    virtual void BarWindowsChanged(TdxBarManager* manager, TdxBarWindowsChange change) {
        (void)manager, (void)change;
    }
    // The last unlock: rebuild the changed submenu; with `full`, bar windows
    // whose repaint was deferred re-create their controls and relayout; the
    // others refresh their frames. Deferred-repaint marks are cleared even
    // when this fails.
    virtual void ApplyDeferredBarChanges(TdxBarManager* manager, TCustomdxBarControl* changedSubMenu, bool full) {
        (void)manager, (void)changedSubMenu, (void)full;
    }
    virtual void ClearDeferredRepaints(TdxBarManager* manager) { (void)manager; }
    // The nearest bar window of an item control that is not a submenu.
    virtual TCustomdxBarControl* ToolbarOfItemControl(TdxBarItemControl* control) {
        (void)control;
        return nullptr;
    }
    virtual void DeselectOnBarControl(TCustomdxBarControl* control) { (void)control; }
    // Frees the submenu editor's window when it shows links of the old
    // selection's root bar window.
    virtual void CloseSubMenuEditorFor(TdxBarItemControl* control) { (void)control; }
    virtual TCustomdxBarControl* BarControlOfBar(TdxBar* bar) {
        (void)bar;
        return nullptr;
    }
    virtual bool IsMainMenuControl(TCustomdxBarControl* control) {
        (void)control;
        return false;
    }

    // Draws an item control's cached glyph (rebuilt unless it holds this
    // mode, bitmap and list); false when the control keeps no cache, and
    // the glyph is then drawn directly. The controls answer it with their
    // own caches (ui/bars/controls/item_control.cpp).
    virtual bool DrawCachedItemGlyph(TdxBarItemControl* control, platform::HDC dc, platform::HBRUSH background,
                                     const TdxItemGlyph& glyph, int mode, platform::TColor bkColor);

    // Items and bars.
    virtual int BarLinkCount(TdxBar* bar) {
        (void)bar;
        return 0;
    }
    virtual void SetBarFont(TdxBar* bar) { (void)bar; }
    virtual void SetPopupMenuFont(platform::TComponent* menu) { (void)menu; }

    // Bar popup menus (TdxBarPopupMenu components).
    virtual bool IsBarPopupMenu(platform::TComponent* component) {
        (void)component;
        return false;
    }
    virtual void PopupMenuAt(platform::TComponent* menu, int x, int y) { (void)menu, (void)x, (void)y; }
    // Opens a menu dropped down from an item control, without a loop of its
    // own: the control's window is its owner, `ownerBounds` (screen, null
    // for none) stays clear and the owner's extent is along one side.
    virtual void PopupMenuFrom(platform::TComponent* menu, TdxBarItemControl* owner, int x, int y,
                               const platform::RECT* ownerBounds, bool showAnimation, int ownerHeight, int ownerWidth) {
        (void)owner, (void)ownerBounds, (void)showAnimation, (void)ownerHeight, (void)ownerWidth;
        PopupMenuAt(menu, x, y);
    }
    virtual TdxBarItemLinks* PopupMenuItemLinks(platform::TComponent* menu) {
        (void)menu;
        return nullptr;
    }
    virtual bool PopupMenuExecuteShortCut(platform::TComponent* menu, unsigned short shortCut) {
        (void)menu, (void)shortCut;
        return false;
    }

    // The customization form (ui/bars/customize/customization_services.cpp).
    virtual bool CustomizationFormExists();
    virtual void SetCustomizationFormVisible(TdxBarManager* manager, bool visible);
    virtual void RefreshCustomizationFormOptions();
    virtual void RefreshCustomizationFormHelpButton();
    virtual void RefreshCustomizationForm();
};

// The services of the process (a default object until one is installed).
TdxBarServices* BarServices();
// Installs `services`; null goes back to the defaults.
void SetBarServices(std::unique_ptr<TdxBarServices> services);

// Painters by real style.
using TdxBarPainterFactory = TdxBarPainter* (*)(foundation::TcxLookAndFeelPainterClass skinPainter);
using TdxBarPainterRelease = void (*)(TdxBarPainter* painter);
struct TdxBarPainterClass {
    const platform::TClassInfo* Class = nullptr;
    TdxBarPainterFactory Create = nullptr;
    TdxBarPainterRelease Release = nullptr;
};
// Registers the painter of a real style; the skin slot holds the skin
// engine's painter and falls back to the standard one.
void RegisterBarPainterClass(TdxBarRealStyle style, const TdxBarPainterClass& painterClass);
void UnregisterBarPainterClass(TdxBarRealStyle style);
// The class registered for the style, else the standard one; empty when
// no painter is registered at all.
TdxBarPainterClass BarPainterClass(TdxBarRealStyle style);

}  // namespace bars
