// The window shared by every window that shows item links (toolbars, menu
// bars, submenus): it makes one item control per link while its handle
// exists, lays the links out, paints them through the bar painter and turns
// mouse and keyboard input into selection, hot tracking, pressing and
// closing. It also keeps the process-wide chain of active bar windows, so a
// menu bar and its open menus behave as one menu.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/forms/custom_control.h"
#include "ui/bars/access/held_helper.h"
#include "ui/bars/painters/bar_paint_sources.h"

namespace platform {
class TFont;
}

namespace foundation {
class TdxFader;
}

namespace bars {

class TdxBarControlHost;

// Bits of the window's state word.
enum TdxBarControlStateBit : unsigned {
    bcsCreatingControls = 1u << 0,
    bcsDestroyingControls = 1u << 1,
    bcsInDestruction = 1u << 3,
    bcsDestroyed = 1u << 4,
    bcsClosing = 1u << 5,
    bcsPaintingItem = 1u << 6,
    bcsRebuilding = 1u << 7,
    bcsApplyingFont = 1u << 8,
};

// The private message that rebuilds a bar window.
constexpr platform::UINT DXM_BAR_REBUILD = 0x807D;

// Behaviour option bits a window passes to its controls.
enum : unsigned {
    boEscapeReselects = 1u << 1,
    boPressNeedsFocusedBar = 1u << 5,
    boSelectClearsDowned = 1u << 6,
    boSizesAsFloating = 1u << 7,
    boPopupOnRightUp = 1u << 8,
};

// A group separator: the item control it belongs to (the one after it),
// its rectangle, and whether it runs across (the painter reads the flag).
struct TdxBarSeparatorInfo {
    TdxBarItemControl* Control = nullptr;
    platform::TRect Bounds;
    bool Horizontal = false;
};

// The layout of a window: its item controls in layout order (each holds
// its own view info) and the group separators between them.
class TCustomdxBarControlViewInfo {
public:
    explicit TCustomdxBarControlViewInfo(TCustomdxBarControl* window) : window_(window) {}
    virtual ~TCustomdxBarControlViewInfo() = default;
    // Empties the lists of item controls and separators.
    virtual void ClearLayout();
    // The base only empties the lists; the windows' layouts fill them.
    virtual void CalculateLayout();
    TCustomdxBarControl* Window() const { return window_; }

    void AddItemControlViewInfo(TdxBarItemControl* control) { items_.push_back(control); }
    // The control goes (its link freed it): the layout forgets it.
    void RemoveItemControlViewInfo(const TdxBarItemControl* control);
    int ItemControlViewInfoCount() const { return static_cast<int>(items_.size()); }
    // None out of range.
    TdxBarItemControl* ItemControlViewInfo(int index) const;
    bool HasItemControlViewInfo(const TdxBarItemControl* control) const;
    const std::vector<TdxBarItemControl*>& Items() const { return items_; }

    void AddSeparator(const platform::TRect& bounds, bool horizontal, TdxBarItemControl* control) {
        separators_.push_back({control, bounds, horizontal});
    }
    int SeparatorCount() const { return static_cast<int>(separators_.size()); }
    // The separator's rectangle and flag; the flag is also the answer. An
    // index out of range gives an empty rectangle and false.
    bool GetSeparator(int index, platform::TRect& bounds, bool& horizontal) const;
    // The first separator of the control; false when it has none.
    bool FindSeparatorOfItemControl(const TdxBarItemControl* control, int& index) const;
    void ClearSeparators() { separators_.clear(); }
    const std::vector<TdxBarSeparatorInfo>& Separators() const { return separators_; }

private:
    TCustomdxBarControl* window_;
    std::vector<TdxBarItemControl*> items_;
    std::vector<TdxBarSeparatorInfo> separators_;
};

class TCustomdxBarControl : public platform::Derive<TCustomdxBarControl, platform::TCustomControl>,
                            public IdxBarPaintWindow {
public:
    TCustomdxBarControl(platform::TComponent* owner, TdxBarManager* manager);
    ~TCustomdxBarControl() override;
    static void DeclareMessages(platform::TMessageMap<TCustomdxBarControl>& map);

    TdxBarManager* BarManager() const { return manager_; }
    TdxBarItemLinks* ItemLinks() const { return itemLinks_; }
    virtual void SetItemLinks(TdxBarItemLinks* links);
    TCustomdxBarControlViewInfo* ViewInfo() const { return viewInfo_.get(); }
    TdxBarControlHost* Host() const { return host_.get(); }
    unsigned State() const { return state_; }
    bool HasState(unsigned bits) const { return (state_ & bits) != 0; }
    bool IsDestroyedWindow() const { return HasState(bcsDestroyed | bcsInDestruction); }

    // ---- Chain of windows ------------------------------------------------
    // The menus of the chain show every row: set when one expands, cleared
    // when a new chain becomes active.
    static bool MenusExpanded();
    static void SetMenusExpanded(bool value);
    TCustomdxBarControl* ParentBarControl() const { return parentBar_; }
    void SetParentBarControl(TCustomdxBarControl* parent);
    TCustomdxBarControl* ChildBarControl() const { return childBar_; }
    void SetChildBarControl(TCustomdxBarControl* child);
    TdxDockControl* DockControl() const { return dockControl_; }
    void SetDockControl(TdxDockControl* site) { dockControl_ = site; }
    TdxBarDockingStyle DockingStyle() const { return dockingStyle_; }
    virtual void SetDockingStyle(TdxBarDockingStyle style);
    TdxBarPainter* OwnPainter() const { return ownPainter_; }
    void SetOwnPainter(TdxBarPainter* painter) { ownPainter_ = painter; }
    TdxBarPainter* ActivePainter();

    // ---- Selection and state ---------------------------------------------
    TdxBarItemLink* SelectedLink() const { return selectedLink_; }
    TdxBarItemControl* SelectedControl() const;
    TdxBarItemControl* ClickedControl() const { return clickedControl_; }
    int MarkStateValue() const { return markState_; }
    int ViewState() const { return viewState_; }
    bool Active() const { return active_; }
    bool Downed() const { return downed_; }
    void SetDowned(bool value) { downed_ = value; }
    bool ClosedByEscape() const { return closedByEscape_; }
    // The window was opened by a click (a submenu, a drop-down menu), not
    // from the keyboard: an edit-like row the keyboard selects then leaves
    // the focus where it is until asked for it.
    bool MouseOpened() const { return mouseOpened_; }
    void SetMouseOpened(bool value) { mouseOpened_ = value; }
    void SetIgnoreNextClick(bool value) { ignoreNextClick_ = value; }
    platform::TPoint LastMousePos() const { return lastMousePos_; }
    void ForgetLastMousePos() { lastMousePos_ = {-1, -1}; }
    const platform::TRect& OwnerBounds() const { return ownerBounds_; }
    void SetOwnerBounds(const platform::TRect& bounds) { ownerBounds_ = bounds; }
    const platform::TMessage* CurrentMessage() const { return currentMessage_; }

    // ---- Metrics ----------------------------------------------------------
    int TextSizeValue() const { return textSize_; }
    double Ratio() const { return ratio_; }
    int MarkSizeValue() const { return markSize_; }
    const platform::TRect& ItemsRect() const { return itemsRect_; }
    const platform::TRect& VisibleItemsRect() const { return visibleItemsRect_; }
    platform::TCanvas* ActiveCanvas();

    // ---- Virtual operations, in slot order ---------------------------------
    virtual platform::TPoint AdjustHintPosition(platform::TPoint point, int hintHeight);
    virtual void EscapeFromControl(TdxBarItemControl* control);
    virtual void TrackMouseMove(platform::TShiftState shift, int x, int y);
    virtual bool KeepsTrackingOnLeave() { return false; }
    virtual bool IsExternallyTracked() { return false; }
    virtual void WindowPosChanged(platform::TMessage& message);
    virtual bool ExtraPaneScreenRect(platform::TRect& rect) { (void)rect; return false; }
    virtual void CalcLayout() { CalcItemsArea(); }
    virtual bool DropTargetAtPoint(platform::TPoint point, TdxBarItemLink*& link, bool& vertical, bool& before,
                                   bool& onSeparator);
    virtual void CalcMetrics();
    virtual void CalcItemsArea();
    virtual void ArrangeItemsInColumn(int firstIndex, int& bottom);
    virtual void ArrangeItemsInRows() {}
    virtual void ArrangeItems(int kind, int firstIndex);
    virtual void RebuildViewInfo();
    virtual void CreateControls();
    virtual void DestroyControls();
    virtual void DeferRebuild() {}
    virtual bool HandleKey(std::uint16_t& key, platform::TShiftState shift);
    virtual bool CanBeActivated();
    virtual bool FillsRestOfRow(TdxBarItemLink* link) { (void)link; return false; }
    virtual bool DrawsFloatingFlat() { return true; }
    virtual bool CanPaintItem(TdxBarItemControl* control);
    virtual bool AllowsCustomizing();
    virtual bool AllowsDeactivation(TdxBarManager* manager, TCustomdxBarControl* window);
    virtual bool ShowsPartialLastItem(const platform::TRect& rect) { (void)rect; return false; }
    virtual bool AcceptsMouseInput();
    virtual bool ShowsPopupOnRightButton(bool onPress);
    virtual bool IsInactive() { return !active_; }
    virtual bool IsUpdateLocked();
    virtual int ExtraIndent();
    virtual void BeforeArrange() {}
    virtual void AfterArrange() {}
    // While customizing: a press on the designer's selected link of this
    // window drags the link once the mouse leaves the system's drag
    // rectangle around the press.
    virtual void BeginItemDrag(platform::TPoint point, bool sameSelection);
    virtual void ActivateWithControl(TdxBarItemControl* control);
    virtual void Deactivate();
    virtual void MouseEntered(platform::TShiftState shift, platform::TPoint point, TdxBarItemControl* control);
    virtual void ProcessMouseDown(platform::TMouseButton button, platform::TShiftState shift, bool inClient,
                                  TdxBarItemControl* control, platform::TPoint point);
    virtual void MouseLeft();
    virtual void ProcessMouseMove(platform::TShiftState shift, platform::TPoint point, TdxBarItemControl* control);
    virtual void ProcessMouseUp(platform::TMouseButton button, platform::TShiftState shift, bool inClient,
                                TdxBarItemControl* control, platform::TPoint point);
    virtual void RestoreFocus();
    virtual void DoClose();
    virtual void DrawControl(TdxBarItemControl* control, platform::TCanvas* canvas, const platform::TRect& rect);
    virtual void UpdateLayout(bool recreate);
    virtual void ApplyActiveState(bool active);
    virtual void PaintItems();
    virtual void DragOverWindow(int x, int y, bool& accept) { (void)x; (void)y; (void)accept; }
    virtual TdxBarItemLink* FindAccelLink(std::uint16_t key, platform::TShiftState shift, TdxBarItemLink* after);
    virtual TdxBarItemLink* FindUniqueAccelLink(std::uint16_t key, platform::TShiftState shift, bool& ambiguous,
                                                TdxBarItemLink* after);
    virtual void PressControl(TdxBarItemControl* control);
    virtual int SeparatorSize() = 0;
    virtual unsigned BehaviorOptions();
    virtual int ControlTextHeight(TdxBarItemControl* control);
    virtual platform::TBitmap* ItemGlyph() { return nullptr; }
    virtual platform::TFont* EditFont();
    virtual foundation::TdxFader* Fader();
    virtual platform::TRect ControlBounds(TdxBarItemControl* control);
    virtual bool IsCustomizing();
    virtual bool CanFade() { return false; }
    virtual bool IsMainMenu() = 0;
    virtual bool ShadowVisible() { return PainterWantsShadow() && Visible(); }
    virtual bool IsStatusBar() = 0;
    virtual int ControlKind() { return 4; }
    virtual int SeparatorBefore(TdxBarItemLink* link);
    virtual platform::TRect ControlHitBounds(TdxBarItemControl* control, bool flag);
    virtual platform::HRGN ControlRegion(TdxBarItemControl* control);
    virtual int MarkState() { return markState_; }
    virtual int MarkExtent() { return MarkVisible() ? markSize_ : 0; }
    virtual int BaseTextHeight();
    virtual TdxBarItemControl* AttachedOwnerControl();
    virtual int TextOrientation() { return RotatesText() ? 2 : 0; }
    virtual TdxBar* OwnerBar() { return nullptr; }
    virtual platform::HBRUSH BackgroundBrushOfWindow();
    virtual platform::HBRUSH SelectionBrush();
    virtual TCustomdxBarControlViewInfo* CreateViewInfo() = 0;
    virtual void PrepareItemLinks(TdxBarItemControl* control) { (void)control; }
    virtual int PainterIndent();
    virtual int IconAreaWidth();
    virtual int TextHeight();
    virtual platform::TRect TrackingBounds();
    virtual bool PainterWantsShadow();
    virtual void CloseByEscape();
    virtual bool IsPopupStyle() { return false; }
    virtual bool IsAncestorOf(TCustomdxBarControl* window);
    virtual bool HasLinkWithControl(TdxBarItemControl* control);
    virtual bool TouchesOwnerBounds();
    virtual bool IsOwnerWindow(platform::HWND handle) { (void)handle; return false; }
    virtual bool IsPopup() { return false; }
    virtual bool IsVerticalLayout() { return HasVerticalOrientation(); }
    virtual bool IsWindowEnabledNow();
    virtual void ControlFocused(TdxBarItemControl* control) { (void)control; }
    virtual bool MarkVisible() { return false; }
    virtual platform::TRect MarkRect() { return {}; }
    virtual void SetMarkState(int state) = 0;
    virtual bool IsQuickCustomizationWindow() { return false; }
    virtual bool MouseTrackingSuspended(bool checkMoved);
    virtual void PaintItem(platform::TCanvas* canvas, TdxBarItemControl* control);
    virtual void ApplyFont() = 0;
    virtual void ApplyAlphaBlend() {}
    // Design-time selection by a press (kind 0 left, 1 right): the control's
    // link, or the window's bar without one, goes to the designer, added to
    // its selection with Shift or Ctrl, replacing it otherwise.
    virtual void DesignSelect(TdxBarItemControl* control, int kind, platform::TShiftState shift);
    virtual void SelectByAccelerator(TdxBarItemControl* control, bool ambiguous);
    virtual void FocusControl(TdxBarItemControl* control);
    virtual void HotTrackControl(TdxBarItemControl* control);
    virtual void ChangeSelectedControl(TdxBarItemControl* control);
    virtual void InvalidateControl(TdxBarItemControl* control) = 0;
    virtual void ViewStateChanged(int previous) { (void)previous; }
    // While customizing or designing: the customizing popup of the selected
    // control's link.
    virtual void ShowBarPopup();
    virtual bool HasNonClientArea() { return true; }
    virtual void DrawBackground(platform::HDC dc, const platform::TRect& rect, bool windowCoordinates,
                                platform::TColor color) = 0;
    virtual bool IsOnPopupBar() { return false; }
    virtual bool HasCustomBackground() { return false; }
    virtual platform::TPoint ClientOffset() { return {0, 0}; }
    virtual void PaintNonClient(platform::HDC dc) { (void)dc; }
    virtual void ResetBackgroundCache() {}
    virtual void HideWindow() = 0;
    virtual void Close();
    virtual bool IsOnGlass() { return false; }
    virtual bool HasVerticalOrientation() { return false; }
    virtual bool RotatesText() { return false; }
    virtual void Rebuild();
    // How often the window re-created its controls and laid itself out: a
    // bulk change under the manager's update lock counts once.
    int RebuildCount() const { return rebuildCount_; }

    // ---- Operations other parts use ----------------------------------------
    // Makes the window active (menu mode) or inactive.
    void SetActive(bool value);
    TdxBarItemControl* ControlAtPoint(platform::TPoint client);
    TdxBarItemControl* ControlUnderCursor();
    bool OwnsWindow(platform::HWND handle);
    bool CursorOverMark();
    bool IsUnderCursor();
    void ShowNoActivate();
    bool IsDockedVertically() const { return dockingStyle_ == dsLeft || dockingStyle_ == dsRight; }
    bool IsLive() const;
    platform::TRect WindowRect();
    // The window's rectangle in its own coordinates (0, 0 at the top left).
    platform::TRect NonClientRect();
    platform::TRect ClientRectInWindow();
    // The link's control goes: the window stops selecting and tracking it.
    void ForgetLink(TdxBarItemLink* link);
    void ForgetControl(const TdxBarItemControl* control);
    // The designer's last selected link when it is one of this window's.
    TdxBarItemControl* DesignSelectedControl();
    // The toolbar that a Ctrl+Tab from this window goes to.
    void MoveToNextBar(bool forward);
    void EndKeyboardMenuMode();
    TdxBarItemControl* HotControl() const { return hotControl_; }
    void ClearHotControl() { hotControl_ = nullptr; }
    // The helper that answers for the window in the keyboard navigation and
    // to accessibility clients: made on first use, held while the window
    // lives; none once the window is being destroyed.
    TdxBarAccessibilityHelper* AccessibilityHelper();

    // ---- What the painter reads -------------------------------------------
    TdxBarManager* PaintManager() override { return manager_; }
    platform::TCanvas* PaintCanvas() override { return ActiveCanvas(); }
    platform::TRect PaintClientRect() override { return ClientRect(); }
    bool ShowsMark() override { return MarkVisible(); }
    platform::TRect OwnerLinkRect() override;
    platform::TRect PaintClientInWindow() override { return ClientRectInWindow(); }
    void FillBackground(platform::HDC dc, const platform::TRect& rect, platform::HBRUSH brush,
                        platform::TColor color) override;
    platform::HBRUSH BackgroundBrush() override { return BackgroundBrushOfWindow(); }
    platform::TFont* WindowFont() override { return Font(); }
    int TextSize() override { return textSize_; }
    int EditTextSize() override { return editTextSize_; }
    int StoredMarkSize() override { return markSize_; }
    int MenuArrowWidth() override { return menuArrowWidth_; }
    int MenuArrowHeight() override { return menuArrowHeight_; }
    int ComboArrowWidth() override { return comboArrowWidth_; }
    int StoredIconAreaSize() override { return iconAreaWidth_; }
    double TextRatio() override { return ratio_; }
    bool LargeMenuIcons() override { return false; }
    bool WantsGlyphBackground() override { return false; }
    bool IsFloating() override { return dockingStyle_ == dsNone; }
    IdxBarPaintWindow* ParentPaintWindow() override { return parentBar_; }
    TdxBarDockingStyle PaintDockingStyle() override { return dockingStyle_; }
    TdxDockControl* PaintDockSite() override { return dockControl_; }
    TdxBar* PaintBar() override { return OwnerBar(); }
    int SideStripWidth() override { return 0; }
    int DetachCaptionSize() override { return 0; }
    platform::HWND PaintHandle() override;
    void InvalidatePaintRect(const platform::TRect& rect) override;
    platform::TPoint PaintClientToScreen(const platform::TPoint& point) override;
    platform::TPoint HintPositionFor(const platform::TPoint& point, const platform::TRect& screenRect,
                                     int height) override;
    platform::HBRUSH ItemBrush() override;
    platform::HBRUSH DockBrush() override;
    bool FillsNonRecentRow() override { return fillsNonRecentRow_; }
    void SetFillsNonRecentRow(bool value) override { fillsNonRecentRow_ = value; }

protected:
    void CreateHandle() override;
    void DestroyWnd() override;
    void WndProc(platform::TMessage& message) override;
    void Paint() override;
    void MouseDown(platform::TMouseButton button, platform::TShiftState shift, int x, int y) override;
    void MouseMove(platform::TShiftState shift, int x, int y) override;
    void MouseUp(platform::TMouseButton button, platform::TShiftState shift, int x, int y) override;
    // What the window paints: its items and background (the toolbar window
    // adds separators, the mark and its MDI buttons).
    virtual void DrawContents() { PaintItems(); }
    // Dynamic operations: the cursor left the window; a double click on the
    // selected control.
    virtual void MouseLeave();
    virtual void DoubleClickOnSelected(TdxBarItemControl* control);
    void SetStateBits(unsigned bits, bool on);
    void SetMarkStateField(int state) { markState_ = state; }
    void SetViewState(int state);
    void Deselect();
    // The key-down handling; false when the window was freed meanwhile.
    bool HandleKeyDown(std::uint16_t& key, platform::TShiftState shift);
    void MouseUpHandling(platform::TMessage& message);
    // Applies the font to the active canvas (text turned for vertical bars).
    void ApplyCanvasFont();
    void SetMarkSize(int value) { markSize_ = value; }
    void SetMenuArrowWidth(int value) { menuArrowWidth_ = value; }
    void SetItemsRect(const platform::TRect& rect) { itemsRect_ = rect; }
    void SetVisibleItemsRect(const platform::TRect& rect) { visibleItemsRect_ = rect; }
    void SetClosedByEscape(bool value) { closedByEscape_ = value; }
    // Made by the derived window's constructor (CreateViewInfo is virtual).
    void MakeViewInfo() { viewInfo_.reset(CreateViewInfo()); }
    void ApplyDoubleClickRule();
    // The helper of this kind of window.
    virtual TdxBarAccessibilityHelper* CreateAccessibilityHelper();

private:
    bool fillsNonRecentRow_ = false;
    class HostAnswers;
    friend class HostAnswers;
    bool AnswerEditColors(platform::TMessage& message);
    bool PassToDropDownList(platform::TMessage& message);
    void WMCaptureChanged(platform::TMessage& m);
    void WMDestroy(platform::TMessage& m);
    void WMEraseBkgnd(platform::TMessage& m);
    void WMKeyDown(platform::TMessage& m);
    void WMLButtonDown(platform::TMessage& m);
    void WMLButtonUp(platform::TMessage& m);
    void WMMouseActivate(platform::TMessage& m);
    void WMMouseMove(platform::TMessage& m);
    void WMPaint(platform::TMessage& m);
    void WMPrint(platform::TMessage& m);
    void WMPrintClient(platform::TMessage& m);
    void WMRebuild(platform::TMessage& m);
    void WMSetCursor(platform::TMessage& m);
    void WMWindowPosChanged(platform::TMessage& m);
    void MakeCurrentChain(bool activating);
    void SetSelectedLink(TdxBarItemLink* link);
    TdxBarItemControl* FirstSelectableControl(bool last);
    void FocusAdjacent(bool forward);
    // The frame over the designer's selected link's control.
    void DrawDesignSelection(TdxBarItemControl* control, platform::HDC dc, const platform::TRect& rect);

    TdxBarManager* manager_;
    TdxBarItemLinks* itemLinks_ = nullptr;
    std::unique_ptr<TCustomdxBarControlViewInfo> viewInfo_;
    std::unique_ptr<TdxBarControlHost> host_;
    std::unique_ptr<platform::TCanvas> screenCanvas_;
    std::unique_ptr<platform::TFont> canvasFont_;
    TdxBarPainter* ownPainter_ = nullptr;
    TCustomdxBarControl* parentBar_ = nullptr;
    TCustomdxBarControl* childBar_ = nullptr;
    TCustomdxBarControl* previousActive_ = nullptr;
    TdxDockControl* dockControl_ = nullptr;
    TdxBarDockingStyle dockingStyle_ = dsNone;
    TdxBarItemLink* selectedLink_ = nullptr;
    TdxBarItemLink* trackedLink_ = nullptr;
    TdxBarItemControl* clickedControl_ = nullptr;
    TdxBarItemControl* hotControl_ = nullptr;
    int markState_ = 0;
    int viewState_ = 0;
    bool active_ = false;
    bool downed_ = false;
    bool closedByEscape_ = false;
    bool ignoreNextClick_ = false;
    bool mouseOpened_ = false;
    platform::TPoint lastMousePos_{-1, -1};
    const platform::TMessage* currentMessage_ = nullptr;
    platform::TRect ownerBounds_{};
    unsigned state_ = 0;
    int rebuildCount_ = 0;
    int textSize_ = 0;
    double ratio_ = 1.0;
    int menuArrowHeight_ = 4;
    int menuArrowWidth_ = 0;
    int iconAreaWidth_ = 0;
    int editTextSize_ = 0;
    int comboArrowWidth_ = 0;
    int markSize_ = 0;
    platform::TRect itemsRect_{};
    platform::TRect visibleItemsRect_{};
    TdxBarHeldHelper accessibilityHelper_;

    friend class TdxBarControl;
};

// The line of `window`'s edge that touches `owner` (both on the screen),
// one pixel short of the owner's ends, in the window's own coordinates;
// empty when they share no edge.
platform::TRect OwnerLinkEdge(const platform::TRect& window, const platform::TRect& owner);

// The real bar window behind a handle the bars pass around; null for
// anything else (the stand-in windows of tests among them).
TCustomdxBarControl* RealBarControl(TCustomdxBarControl* handle);

}  // namespace bars
