// The window of one bar: a toolbar, a menu bar or a status bar, docked in a
// dock site as a child window or floating as a popup window owned by the
// form. It lays the bar's links out in one row or several, computes the
// sizes dock sites and floating frames ask for, paints its frame, shows the
// mark (the drop-down at the end of a cut toolbar), shows the minimise,
// restore and close buttons of a maximised MDI child on a main menu bar,
// and lets the user move, dock, undock and size the bar.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "ui/bars/windows/bar_control.h"
#include "ui/bars/windows/bar_fading_helpers.h"

namespace bars {

class TdxDockCol;
class TdxDockRow;

class TdxBarControlViewInfo : public TCustomdxBarControlViewInfo {
public:
    using TCustomdxBarControlViewInfo::TCustomdxBarControlViewInfo;
    void CalculateLayout() override;
};

// Buttons of a maximised MDI child on the menu bar.
enum TdxBarMDIButton : int { mdibMinimize = 0, mdibRestore = 1, mdibClose = 2 };

class TdxBarControl : public platform::Derive<TdxBarControl, TCustomdxBarControl> {
public:
    TdxBarControl(platform::TComponent* owner, TdxBar* bar);
    ~TdxBarControl() override;
    static void DeclareMessages(platform::TMessageMap<TdxBarControl>& map);
    // The window of a bar, owned by the bar's manager.
    static TdxBarControl* CreateForBar(TdxBar* bar);

    TdxBar* Bar() const { return bar_; }
    bool Truncated() const { return truncated_; }
    void SetTruncated(bool value) { truncated_ = value; }
    bool Moving() const { return moving_; }
    int RowHeightOf(const TdxBarItemLink* link) const;

    // ---- Virtual operations new in the toolbar window, in slot order -------
    virtual bool ForcesTruncation() { return false; }
    virtual bool CanBeMoved();
    virtual bool IsShown();
    virtual void ClickCaptionButton(int index);
    virtual bool HasCaptionButtons();
    virtual std::string MarkHint();
    virtual bool IsMultiLine();
    virtual bool AllowsQuickCustomizing();
    virtual void FillMarkPopup(TdxBarItemLinks* links);
    virtual void AddQuickCustomizeEntry(TdxBarItemLinks* links);
    virtual int MinWidthFor(TdxBarDockingStyle style);
    virtual int MinHeightFor(TdxBarDockingStyle style);
    virtual platform::TSize SizeForWidth(TdxBarDockingStyle style, int width);
    virtual platform::TRect GripZone();
    virtual platform::TSize PopupSize() { return {0, 0}; }
    virtual bool HasFloatingBorder() { return true; }
    virtual bool HasCloseButton();
    virtual bool ShowsMDIButtons();
    virtual void SizeChanged(int value) { (void)value; }
    virtual void CaptionChanged();
    virtual void DrawSeparator(const platform::TRect& rect, bool vertical);
    virtual void DrawFrame(platform::HDC dc);
    virtual void DrawBarBackground(const platform::TRect& rect);
    virtual std::string GetCaption();
    virtual platform::TFont* BarFont();
    // Not on a drop-down window of the control library.
    virtual bool IsOutsideDropDown();

    // ---- Sizes and layout --------------------------------------------------
    int MaxWidthFor(TdxBarDockingStyle style);
    int MaxHeightFor(TdxBarDockingStyle style);
    platform::TSize SizeForHeight(TdxBarDockingStyle style, int height);
    platform::TSize BarSizeFor(TdxBarDockingStyle style);
    // Breaks the links into rows no longer than `length`; the size across
    // and along the rows, starting at `start`.
    platform::TSize BreakLines(TdxBarDockingStyle style, int length, platform::TSize start);
    bool HasMDIOrCloseButtons();
    int MDIButtonsWidth();
    int MDIButtonsHeight();
    platform::TRect MDIButtonRect(int index);
    bool MDIButtonEnabled(int index, bool forPress);
    platform::TRect CloseButtonRect();
    platform::TRect SizeGripRect();
    int LastHitTest() const { return lastHitTest_; }

    // ---- Docking ------------------------------------------------------------
    void Redock(TdxBarDockingStyle style, TdxDockControl* site);
    void SetMoving(bool moving);
    platform::TPoint GrabOffsetFor(TdxBarDockingStyle style);
    void SetGrabRatios(platform::TPoint offset, platform::TSize size);
    int RowIndex();
    int ColumnIndex();
    TdxDockCol* DockColumn();
    void SaveBarPosition();
    bool IsSavingPosition() const { return savingPosition_; }
    // Asked to rebuild or repaint while the manager was locked: the last
    // unlock re-creates its controls and lays it out once.
    bool RepaintDeferred() const { return repaintDeferred_; }
    void SetRepaintDeferred(bool value) { repaintDeferred_ = value; }
    void RefreshFrame();
    void RebuildWithFrame();
    void ApplyManagerStyle();
    void InvalidateMark();
    void ApplyBarFont();
    void ToggleMarkAt(platform::TPoint point);
    bool CanDropMark();
    void DrawMDIButtons(platform::HDC dc);
    // The fades of the mark and of the MDI buttons (0 minimise, 1 restore,
    // 2 close).
    TdxBarControlMarkFadingHelper* MarkFadingHelper() { return markFader_.get(); }
    TdxBarControlMDIButtonFadingHelper* MDIButtonFadingHelper(int index);
    // Docks a floating bar or floats a docked one (a caption double click).
    void ToggleDocking();

    // ---- Accessibility ----------------------------------------------------
    // The helpers of the mark, of the caption-button group and of the
    // caption button at an index, held like the window's own.
    TdxBarAccessibilityHelper* MarkAccessibilityHelper();
    TdxBarAccessibilityHelper* CaptionButtonsAccessibilityHelper();
    TdxBarAccessibilityHelper* CaptionButtonAccessibilityHelper(int index);

    // ---- Overrides of the common window -----------------------------------
    void WindowPosChanged(platform::TMessage& message) override;
    void CalcLayout() override;
    void CalcMetrics() override;
    void ArrangeItemsInRows() override;
    void DeferRebuild() override;
    bool HandleKey(std::uint16_t& key, platform::TShiftState shift) override;
    bool FillsRestOfRow(TdxBarItemLink* link) override;
    bool DrawsFloatingFlat() override;
    bool AllowsCustomizing() override;
    bool IsUpdateLocked() override;
    void ActivateWithControl(TdxBarItemControl* control) override;
    void Deactivate() override;
    void ProcessMouseDown(platform::TMouseButton button, platform::TShiftState shift, bool inClient,
                          TdxBarItemControl* control, platform::TPoint point) override;
    void MouseLeft() override;
    void ProcessMouseMove(platform::TShiftState shift, platform::TPoint point, TdxBarItemControl* control) override;
    void DoClose() override;
    // Not customizing: the list of the manager's toolbars.
    void ShowBarPopup() override;
    void DrawControl(TdxBarItemControl* control, platform::TCanvas* canvas, const platform::TRect& rect) override;
    void UpdateLayout(bool recreate) override;
    void ApplyActiveState(bool active) override;
    void PressControl(TdxBarItemControl* control) override;
    int SeparatorSize() override;
    platform::TFont* EditFont() override;
    platform::TRect ControlBounds(TdxBarItemControl* control) override;
    bool CanFade() override;
    bool IsMainMenu() override;
    bool IsStatusBar() override;
    platform::HRGN ControlRegion(TdxBarItemControl* control) override;
    TdxBar* OwnerBar() override { return bar_; }
    platform::HBRUSH BackgroundBrushOfWindow() override;
    TCustomdxBarControlViewInfo* CreateViewInfo() override { return new TdxBarControlViewInfo(this); }
    platform::TRect TrackingBounds() override;
    bool IsPopupStyle() override { return IsPopup(); }
    bool IsOnPopupBar() override { return IsPopup(); }
    bool MarkVisible() override;
    platform::TRect MarkRect() override;
    void SetMarkState(int state) override;
    bool MouseTrackingSuspended(bool checkMoved) override;
    void SetDockingStyle(TdxBarDockingStyle style) override;
    void ApplyFont() override;
    void FocusControl(TdxBarItemControl* control) override;
    void InvalidateControl(TdxBarItemControl* control) override;
    bool HasNonClientArea() override;
    void DrawBackground(platform::HDC dc, const platform::TRect& rect, bool windowCoordinates,
                        platform::TColor color) override;
    bool HasCustomBackground() override;
    platform::TPoint ClientOffset() override;
    void PaintNonClient(platform::HDC dc) override;
    void HideWindow() override;
    bool HasVerticalOrientation() override;
    bool RotatesText() override;
    int WindowKind() override { return wkToolbar; }
    void ApplyAlphaBlend() override;
    void DesignSelect(TdxBarItemControl* control, int kind, platform::TShiftState shift) override;
    void ResetBackgroundCache() override;
    // Another bar manager of the process is customizing: this window is
    // drawn dimmed.
    bool OtherManagerCustomizing();

    // ---- What the painter reads of a bar window ----------------------------
    // The window's background: the bar's own bitmap or colour, the dock
    // site's background behind a docked bar, else the brush (the window's
    // background brush when none is given).
    void FillBackground(platform::HDC dc, const platform::TRect& rect, platform::HBRUSH brush,
                        platform::TColor color) override;
    platform::TRect PaintWindowRect() override { return NonClientRect(); }
    platform::TPoint PositionInDock() override { return {Left(), Top()}; }
    void FillDockSiteBackground(platform::HDC dc, const platform::TRect& rect, const platform::TRect& origin,
                                platform::HBRUSH brush, platform::TColor color) override;
    bool ShowsCaption() override { return HasFloatingBorder(); }
    bool ShowsGrip() override { return CanBeMoved(); }
    bool ShowsCloseButton() override { return HasCloseButton(); }
    void PaintCloseButton(platform::HDC dc) override;
    // A floating bar shows its mark as the customize button of its caption.
    bool ShowsCustomizeButton() override;
    platform::TRect CustomizeButtonRect() override;
    platform::TRect CaptionButtonsRect() override;
    bool HasFreshBackground(platform::HDC dc, const platform::TRect& rect) override;
    void PaintCustomizeButton(platform::HDC dc) override;
    bool IsMainFormActive() override;
    bool IsTruncated() override { return truncated_; }
    bool PaintMarkFadeFrame(platform::TCanvas* canvas, const platform::TRect& rect) override;
    int CloseButtonState() override { return closeButtonState_; }
    bool ShowsManagerCloseButton() override;
    platform::TBitmap* BackgroundCache() override { return backgroundCache_.get(); }

protected:
    void CreateParams(platform::TCreateParams& params) override;
    void CreateWnd() override;
    void DrawContents() override;
    void WndProc(platform::TMessage& message) override;
    TdxBarAccessibilityHelper* CreateAccessibilityHelper() override;

private:
    void WMDestroy(platform::TMessage& m);
    void WMGetDlgCode(platform::TMessage& m);
    void WMGetMinMaxInfo(platform::TMessage& m);
    void WMLButtonDblClk(platform::TMessage& m);
    void WMLButtonUp(platform::TMessage& m);
    void WMMouseActivate(platform::TMessage& m);
    void WMNCCalcSize(platform::TMessage& m);
    void WMNCHitTest(platform::TMessage& m);
    void WMNCLButtonDown(platform::TMessage& m);
    void WMNCPaint(platform::TMessage& m);
    void WMSetCursor(platform::TMessage& m);
    void WMSize(platform::TMessage& m);
    void WMSizing(platform::TMessage& m);
    void WMTimer(platform::TMessage& m);
    void WMWindowPosChanging(platform::TMessage& m);
    void CMFontChanged(platform::TMessage& m);
    void ReleaseMDIButtons();
    void DrawSeparators();
    void DrawMark();
    void DrawFrameParts(TdxBarPainter* painter, platform::HDC dc);
    void PlaceRow(std::vector<platform::TRect>& rects, int first, int last, int thickness);
    int RunCaptionButtonLoop(int button);
    platform::TRect BorderWidths();
    platform::TWinControl* DockSiteWindow();
    int AllLinksLength(bool vertical);
    int WidestControl(bool vertical);
    int FirstLinkLength(bool vertical);

    TdxBar* bar_;
    bool truncated_ = false;
    bool moving_ = false;
    bool movingChanging_ = false;
    bool savingPosition_ = false;
    bool repaintDeferred_ = false;
    bool hasSizeGrip_ = false;
    int lastHitTest_ = 0;
    int internalLock_ = 0;
    int closeButtonState_ = 0;
    int mdiButtonWidth_ = 16;
    int mdiButtonHeight_ = 14;
    std::uintptr_t markTimer_ = 0;
    platform::TPoint grabOffset_{};
    platform::TSize grabSize_{};
    platform::HWND dockedHandle_ = nullptr;
    platform::HWND floatingHandle_ = nullptr;
    // Each shown link's row thickness, at its place among the shown links.
    std::vector<std::pair<const TdxBarItemLink*, int>> rowHeights_;
    // The links the line breaking starts a row with, in address order.
    std::vector<const TdxBarItemLink*> rowStarts_;
    platform::HWND focusBefore_ = nullptr;
    std::unique_ptr<platform::TBitmap> backgroundCache_;
    // The frame is being painted on the window DC: rectangles are in
    // window coordinates.
    bool paintingFrame_ = false;
    // The item rectangle DrawControl has filled with the background while
    // the item draws over it.
    platform::HDC freshDC_ = nullptr;
    platform::TRect freshRect_{};
    // The client's offset in the window while the contents are painted:
    // every background fill asks for it, and painting moves no window.
    std::optional<platform::TPoint> paintOffset_;
    TCustomdxBarControl* previousFocused_ = nullptr;
    TdxBarHeldHelper markHelper_;
    std::unique_ptr<TdxBarControlMarkFadingHelper> markFader_;
    std::unique_ptr<TdxBarControlMDIButtonFadingHelper> mdiButtonFaders_[3];
    TdxBarHeldHelper captionButtonsHelper_;
    std::vector<std::unique_ptr<TdxBarHeldHelper>> captionButtonHelpers_;
};

// The MDI buttons' press and hot state, shared by every bar window.
struct TdxBarMDIButtonsState {
    bool Pressed = false;
    bool CursorOver = false;
    int PressedIndex = -1;
    int HotIndex = -1;
    TdxBarControl* Window = nullptr;
};
TdxBarMDIButtonsState& MDIButtonsState();

// Hides the bar once the message being handled is done (its window may not
// be freed inside its own handler).
void HideBarAfterwards(TdxBar* bar);
// Runs the bars collection's move loop for the window (the bar's grip was
// pressed).
void MoveBar(TdxBarControl* window);

}  // namespace bars
