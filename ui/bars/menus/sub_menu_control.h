// The drop-down menu window: the links of a sub-item, of a button's
// drop-down menu or of a popup menu as one column of rows. It places itself
// next to the control that opened it inside the work area, scrolls when it
// is taller than the screen, shows the recently used rows first with an
// expand button for the rest, and closes as one link of the chain of open
// menus.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

#include "platform/rtl/event.h"
#include "ui/bars/menus/sub_menu_placement.h"
#include "ui/bars/windows/bar_control.h"

namespace bars {

class TdxBarAnimationThread;
class TdxBarContainerExpansion;
class TdxBarShadow;
class TdxBarCustomPopupMenu;
class TdxBarSubMenuControl;

// A links owner that draws a strip down the left side of its menus.
class IdxBarSubMenuOwner {
public:
    virtual int SubMenuSideStripWidth() = 0;
    virtual void PaintSubMenuSideStrip(platform::TCanvas* canvas, const platform::TRect& rect) = 0;

protected:
    ~IdxBarSubMenuOwner() = default;
};

class TdxBarSubMenuControlViewInfo : public TCustomdxBarControlViewInfo {
public:
    using TCustomdxBarControlViewInfo::TCustomdxBarControlViewInfo;
    void CalculateLayout() override;
    // The group separator drawn above the control's row; empty for none.
    platform::TRect SeparatorOf(const TdxBarItemControl* control) const;
};

// Timers of the window.
enum : std::uintptr_t { smtScroll = 1, smtShowMark = 2, smtExpand = 3 };
// Expand button states.
enum : int { msNormal = 0, msHot = 1, msExpanded = 2 };

class TdxBarSubMenuControl : public platform::Derive<TdxBarSubMenuControl, TCustomdxBarControl> {
public:
    TdxBarSubMenuControl(platform::TComponent* owner, TdxBarManager* manager);
    ~TdxBarSubMenuControl() override;
    static void DeclareMessages(platform::TMessageMap<TdxBarSubMenuControl>& map);

    // ---- Opening ----------------------------------------------------------
    // The requested top-left corner (screen) and the opener's size in the
    // opening direction (see TdxMenuPlacementRequest).
    void SetShowPosition(int left, int top);
    int ShowLeft() const { return showLeft_; }
    int ShowTop() const { return showTop_; }
    void SetOwnerSize(int width, int height);
    int OwnerWidth() const { return ownerWidth_; }
    int OwnerHeight() const { return ownerHeight_; }
    // Directions: true rightwards, downwards (the default).
    void SetDirections(bool rightwards, bool downwards);
    bool Rightwards() const { return rightwards_; }
    bool Downwards() const { return downwards_; }
    TdxBarItemControl* SubItemControl() const { return subItemControl_; }
    // The popup menu component whose links the window shows, if any.
    TdxBarCustomPopupMenu* PopupMenu() const;
    void SetSubItemControl(TdxBarItemControl* control) { subItemControl_ = control; }
    TdxBarItemControl* DropDownButton() const { return dropDownButton_; }
    void SetDropDownButton(TdxBarItemControl* control) { dropDownButton_ = control; }
    // The opener: the drop-down button, else the sub-item control.
    TdxBarItemControl* OwnerControl() const { return dropDownButton_ ? dropDownButton_ : subItemControl_; }
    platform::HWND OwnerWindow() const { return ownerWindow_; }
    void SetOwnerWindow(platform::HWND window) { ownerWindow_ = window; }
    bool ShowAnimation() const { return showAnimation_; }
    void SetShowAnimation(bool value) { showAnimation_ = value; }
    TdxBarMenuAnimations AnimationKind() const { return animationKind_; }
    // Every opening: OnPopup, the animation kind, then the window shows.
    void ShowPopupWindow();
    bool IsAnimating() const;
    TdxBarAnimationThread* Animation() const { return animation_.get(); }
    // Ends a running opening animation with the window at its place.
    void FinishAnimation();
    // The animation's last step: the window at its real place and size.
    void AnimationFinished();
    // Paints the client area into the device context.
    void PaintClientInto(platform::HDC dc);
    // The window's own shadow, shown while the painter wants one and the
    // window stands shown at its place.
    TdxBarShadow* Shadow() const { return shadow_.get(); }
    platform::TNotifyEvent OnPopup;
    platform::TNotifyEvent OnCloseUp;

    // ---- Size and place ---------------------------------------------------
    platform::TSize CalcSize();
    // Places the window; answers whether it flipped to the other side.
    void CalcBoundsAndPosition(bool& flippedX, bool& flippedY);
    virtual bool CorrectSize(platform::TSize& size);
    virtual void CalcItemsSize(platform::TSize& size);
    virtual bool ClipsWidthToWorkArea() { return false; }
    virtual bool SelectsFirstItemOnKeyboardOpen() { return true; }
    virtual unsigned ScrollInterval();
    virtual platform::TRect GetBorderWidths(bool withCaption);
    virtual platform::TRect GetItemsOffsets();
    bool RightButtonActsAsLeft();

    // ---- Rows -------------------------------------------------------------
    int TopIndex() const { return topIndex_; }
    void SetTopIndex(int index);
    // Rows scrolled into view that are wider than the menu widen it.
    void WidenForRowsInView();
    bool CanScrollUp() { return topIndex_ > 0; }
    bool CanScrollDown();
    bool HasInlineScrollButtons();
    int VisibleRowCount();
    int FirstVisibleIndex();
    int LastVisibleIndex();
    TdxBarItemControl* LastVisibleControl();
    platform::TRect InnerClientRect();
    platform::TRect SideStripRect();
    int DetachCaptionHeight();
    platform::TRect DetachCaptionRect();
    bool IsDetachable();
    bool IsOverDetachCaption();

    // ---- Recently used rows --------------------------------------------------
    bool RecentItemsMode();
    void ApplyRecentVisibility();
    void MarkRecentRows();

    // ---- Overrides -----------------------------------------------------------
    void CalcLayout() override;
    void WindowPosChanged(platform::TMessage& message) override;
    bool ShadowVisible() override;
    bool DropTargetAtPoint(platform::TPoint point, TdxBarItemLink*& link, bool& vertical, bool& before,
                           bool& onSeparator) override;
    void CalcMetrics() override;
    void CalcItemsArea() override;
    bool HandleKey(std::uint16_t& key, platform::TShiftState shift) override;
    bool CanBeActivated() override { return true; }
    bool AllowsCustomizing() override;
    bool IsInactive() override { return (BehaviorOptions() & 4u) != 0; }
    int ExtraIndent() override { return 0; }
    void BeforeArrange() override;
    void AfterArrange() override;
    bool ShowsPartialLastItem(const platform::TRect& rect) override;
    void MouseLeft() override;
    void ProcessMouseMove(platform::TShiftState shift, platform::TPoint point, TdxBarItemControl* control) override;
    void RestoreFocus() override;
    void DoClose() override;
    void DrawControl(TdxBarItemControl* control, platform::TCanvas* canvas, const platform::TRect& rect) override;
    void UpdateLayout(bool recreate) override;
    void ApplyActiveState(bool active) override;
    void PaintItems() override;
    int SeparatorSize() override;
    unsigned BehaviorOptions() override;
    int ControlTextHeight(TdxBarItemControl* control) override;
    platform::TFont* EditFont() override;
    bool IsCustomizing() override;
    bool IsUpdateLocked() override;
    bool IsMainMenu() override { return false; }
    bool IsStatusBar() override { return false; }
    int SeparatorBefore(TdxBarItemLink* link) override;
    platform::TRect ControlHitBounds(TdxBarItemControl* control, bool withSeparator) override;
    int TextOrientation() override { return ptMenu; }
    TdxBar* OwnerBar() override;
    platform::HBRUSH BackgroundBrushOfWindow() override;
    TCustomdxBarControlViewInfo* CreateViewInfo() override { return new TdxBarSubMenuControlViewInfo(this); }
    void PrepareItemLinks(TdxBarItemControl* control) override;
    int PainterIndent() override;
    int TextHeight() override;
    platform::TRect TrackingBounds() override;
    bool IsPopupStyle() override { return true; }
    bool IsOwnerWindow(platform::HWND handle) override;
    bool IsPopup() override { return true; }
    bool IsVerticalLayout() override { return true; }
    bool MarkVisible() override;
    platform::TRect MarkRect() override;
    void SetMarkState(int state) override;
    void ApplyFont() override;
    void SelectByAccelerator(TdxBarItemControl* control, bool ambiguous) override;
    void ChangeSelectedControl(TdxBarItemControl* control) override;
    void InvalidateControl(TdxBarItemControl* control) override;
    void DrawBackground(platform::HDC dc, const platform::TRect& rect, bool windowCoordinates,
                        platform::TColor color) override;
    bool IsOnPopupBar() override;
    bool HasCustomBackground() override;
    void PaintNonClient(platform::HDC dc) override;
    void HideWindow() override;
    // While customizing: the customizing popup of the selected row's link,
    // or of the row this menu opened from; otherwise none.
    void ShowBarPopup() override;

    // ---- What the painter reads -------------------------------------------
    int WindowKind() override { return wkSubMenu; }
    int SideStripWidth() override;
    int DetachCaptionSize() override { return DetachCaptionHeight(); }
    platform::HWND PaintHandle() override { return TWinControl::HandleAllocated() ? WindowHandle() : nullptr; }
    platform::TRect PaintWindowRect() override { return NonClientRect(); }
    void InvalidatePaintRect(const platform::TRect& rect) override;
    platform::TPoint PaintClientToScreen(const platform::TPoint& point) override { return ClientToScreen(point); }
    int MarkState() override { return MarkStateValue(); }
    platform::TRect ItemsRect() override { return TCustomdxBarControl::ItemsRect(); }
    IdxBarPaintItem* EdgeVisibleItem(bool last, platform::TRect& rect) override;
    platform::TBitmap* BackgroundBitmap() override;
    platform::HBRUSH LightBrush() override;
    platform::TRect GroupSeparatorRect(IdxBarPaintItem* item) override;
    // Without a brush or colour: the menu's own background.
    void FillBackground(platform::HDC dc, const platform::TRect& rect, platform::HBRUSH brush,
                        platform::TColor color) override;
    bool HasDetachCaption() override { return IsDetachable(); }
    bool DetachCaptionHot() override { return detachCaptionSelected_; }

    // Where the opening animation's random choice comes from: a number
    // below the bound. Null restores the process's own source.
    static void SetRandomSource(std::function<int(int)> source);

protected:
    void CreateParams(platform::TCreateParams& params) override;
    void CreateHandle() override;
    void DestroyWnd() override;
    void Paint() override;
    TdxBarAccessibilityHelper* CreateAccessibilityHelper() override;
    void DrawContents() override;
    virtual void ShowMenuWindow();
    // The window is gone and OnCloseUp follows.
    virtual void ClosingUp() {}
    virtual void DrawNonClientArea(platform::HDC dc, const platform::TRect& rect);
    void PaintContents();
    void PaintScrollButtonsAndMark();
    void PaintSideStrip();

private:
    void WMGetDlgCode(platform::TMessage& m);
    void WMKeyDown(platform::TMessage& m);
    void WMLButtonDown(platform::TMessage& m);
    void WMRButtonDown(platform::TMessage& m);
    void WMRButtonUp(platform::TMessage& m);
    void WMNCCalcSize(platform::TMessage& m);
    void WMNCHitTest(platform::TMessage& m);
    void WMNCPaint(platform::TMessage& m);
    void WMTimer(platform::TMessage& m);
    void CMFontChanged(platform::TMessage& m);
    void ExpandMenu();
    void StopScrolling();
    void KillExpandTimer();
    void StartExpandTimer(std::uintptr_t id, unsigned ms);
    bool OverScrollButton(platform::TPoint client, bool& bottom);
    platform::TRect ScrollButtonRect(bool bottom);
    int RowIndexOf(TdxBarItemControl* control);
    void InvalidateItems();
    void SetDetachCaptionSelected(bool value);
    void FreeLightBrush();
    TdxBarSubMenuControlViewInfo* SubMenuViewInfo() const;

    void StartAnimation(bool flippedX, bool flippedY);
    void UpdateShadow();

    std::unique_ptr<TdxBarAnimationThread> animation_;
    std::unique_ptr<TdxBarShadow> shadow_;
    // The container links shown in place while the window's rows exist.
    std::unique_ptr<TdxBarContainerExpansion> expansion_;

    bool detachCaptionSelected_ = false;
    bool expanding_ = false;
    // An expansion asks the next showing to animate with these flips.
    bool expandPending_ = false;
    std::pair<bool, bool> expandFlips_{false, false};
    std::uintptr_t expandTimer_ = 0;
    platform::HBRUSH lightBrush_ = nullptr;
    bool sizeLocked_ = false;
    TdxBarMenuAnimations animationKind_ = maNone;
    int showLeft_ = 0;
    int showTop_ = 0;
    int ownerWidth_ = 0;
    int ownerHeight_ = 0;
    std::uintptr_t scrollTimer_ = 0;
    bool showAnimation_ = false;
    // Opening with the blend: the window fades in.
    bool fades_ = false;
    int topIndex_ = 0;
    bool rightwards_ = true;
    bool downwards_ = true;
    TdxBarItemControl* dropDownButton_ = nullptr;
    TdxBarItemControl* subItemControl_ = nullptr;
    platform::HWND ownerWindow_ = nullptr;
    bool destroyingWindow_ = false;
    bool hiding_ = false;
    bool painting_ = false;
};

}  // namespace bars
