// What an item control asks of the bar window that shows it: the window's
// painter, canvas and metrics, its selection, menu state and hint state,
// and the repaints and closes it does for the control. A bar window
// registers its host answers under its handle object; a window without
// registered answers gets the defaults (nothing to paint, nothing open).
#pragma once

#include "platform/base/geometry.h"
#include "platform/user/types.h"
#include "ui/bars/core/bar_types.h"

namespace platform {
class TBitmap;
class TCanvas;
class TFont;
}  // namespace platform

namespace foundation {
class TdxFader;
}

namespace bars {

class IdxBarPaintWindow;
class TdxBarItemControlViewInfo;

class TdxBarControlHost {
public:
    virtual ~TdxBarControlHost() = default;

    // ---- Painting and metrics ------------------------------------------------
    virtual IdxBarPaintWindow* PaintWindow() { return nullptr; }
    virtual TdxBarPainter* Painter() { return nullptr; }
    virtual platform::TCanvas* Canvas() { return nullptr; }
    // The font in-place edits show their text in.
    virtual platform::TFont* EditFont() { return nullptr; }
    // 1 a menu row, other values a toolbar.
    virtual int PaintType() { return 0; }
    // Whether the window's handle exists (repaints need it).
    virtual bool HandleAllocated() { return false; }
    virtual platform::HWND Handle() { return nullptr; }
    virtual void RepaintControl(TdxBarItemControl* control) { (void)control; }
    // The height of a menu row for the control.
    virtual int ControlTextHeight(TdxBarItemControl* control) { (void)control; return 0; }
    virtual int SeparatorSize() { return 0; }
    // The picture a window shows for items without an image, null for none.
    virtual platform::TBitmap* ItemGlyph() { return nullptr; }
    // The submenu's indent a drop-down opened from one of its rows moves up
    // by.
    virtual int PopupIndent() { return 0; }
    virtual platform::POINT ClientToScreen(platform::POINT point) { return point; }

    // ---- Layout ------------------------------------------------------------
    virtual bool IsCustomizing() { return false; }
    // Whether the control may fill the rest of its row (client alignment).
    virtual bool FillsRowWith(TdxBarItemControl* control) { (void)control; return false; }
    // Whether client-aligned controls stretch on a horizontal window.
    virtual bool StretchesClientItems() { return false; }
    // Behaviour option bits of the window.
    virtual unsigned BehaviorOptions() { return 0; }
    // Whether the windows it opens get the bounds of the control they drop
    // from.
    virtual bool GivesOwnerBounds() { return false; }
    virtual bool ShowsMainMenu() { return false; }
    // The view level the window's layout gave the control (4 the default
    // level).
    virtual int AssignedViewLevel(TdxBarItemControl* control) { (void)control; return 4; }
    // A control's view info goes: the layout forgets it.
    virtual void ViewInfoFreed(TdxBarItemControlViewInfo* viewInfo) { (void)viewInfo; }

    // ---- Selection and menu state ------------------------------------------
    virtual TdxBarItemControl* SelectedControl() { return nullptr; }
    // Selects the control (null clears the selected link).
    virtual void SetSelectedControl(TdxBarItemControl* control) { (void)control; }
    virtual TdxBarItemControl* HotControl() { return nullptr; }
    virtual void ClearHotControl() {}
    // A menu of the window is open (a click on a toolbar went down).
    virtual bool IsDowned() { return false; }
    virtual void SetDowned(bool value) { (void)value; }
    // The window has the keyboard focus of the bars (menu mode).
    virtual bool IsActive() { return false; }
    // Makes the window active with the control as its current one.
    virtual void ActivateWith(TdxBarItemControl* control) { (void)control; }
    virtual void SetFocusedControl(TdxBarItemControl* control) { (void)control; }
    // The window opened by a click, or from the keyboard.
    virtual void SetMouseOpened(bool value) { (void)value; }
    // Escape left the control's in-place window.
    virtual void EscapeFromControl(TdxBarItemControl* control) { (void)control; }
    // Closes every menu of the chain the window belongs to.
    virtual void CloseMenus() {}
    virtual void HideWindow() {}

    // ---- Mouse, hints and fading ------------------------------------------------
    // The window is under the cursor.
    virtual bool IsUnderCursor() { return false; }
    // Forgets the last mouse position and posts a mouse move at the cursor.
    virtual void RecheckMouse() {}
    // The cursor in client coordinates, and whether the left button is down
    // (the physical state while the bars' mouse hook runs).
    virtual platform::POINT CursorPos() { return {-1, -1}; }
    virtual bool IsLeftButtonDown() { return false; }
    // Hints show only while the window is inactive (not in menu mode).
    virtual bool IsInactive() { return true; }
    virtual TdxBarItemControl* HintControl() { return nullptr; }
    virtual foundation::TdxFader* Fader() { return nullptr; }
    virtual bool CanFade() { return false; }
};

// The answers of a window, null to forget them.
void SetBarControlHost(TCustomdxBarControl* window, TdxBarControlHost* host);
// The window's answers; the defaults for a window without (and for null).
TdxBarControlHost* BarControlHost(TCustomdxBarControl* window);

}  // namespace bars
