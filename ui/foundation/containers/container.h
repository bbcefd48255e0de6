// The container: a custom-drawn control whose client area holds one inner
// windowed control (a native edit or list box). It draws the border in the
// style of its state (normal, focused, disabled, hot), the background, the
// shadow and hot tracking, places the inner control in its client area and
// passes focus and keys on to it.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "ui/foundation/containers/container_style.h"
#include "ui/foundation/containers/container_view_info.h"
#include "ui/foundation/controls/control.h"
#include "ui/foundation/controls/mouse_tracking.h"

namespace foundation {

inline constexpr TInterfaceID IID_IcxContainerInnerControl = "{1B111318-D9C9-4C35-9EFF-5D95793C0106}";

class TcxContainer;

// Implemented by inner controls.
class IcxContainerInnerControl {
public:
    virtual platform::TWinControl* InnerControlOf() = 0;
    virtual TcxContainer* ContainerOf() = 0;

protected:
    ~IcxContainerInnerControl() = default;
};

// Private messages: refresh at the mouse, and synchronise the scroll bars.
inline constexpr platform::UINT CM_CONTAINERREFRESH = 0x807F;
inline constexpr platform::UINT CM_CONTAINERSCROLLBARS = 0x8080;

class TcxContainer : public platform::Derive<TcxContainer, TcxControl>,
                     public IcxStyleContainer,
                     public IcxMouseTrackingCaller {
public:
    explicit TcxContainer(platform::TComponent* owner);
    ~TcxContainer() override;
    static void DeclareMessages(platform::TMessageMap<TcxContainer>& map);

    TcxContainerStyle* GetStyle() const { return styles_->NormalStyle(); }
    TcxContainerStyle* GetStyleFocused() const { return styles_->FocusedStyle(); }
    TcxContainerStyle* GetStyleDisabled() const { return styles_->DisabledStyle(); }
    TcxContainerStyle* GetStyleHot() const { return styles_->HotStyle(); }
    void SetStyle(TcxContainerStyle* value) { styles_->AssignNormal(value); }
    void SetStyleFocused(TcxContainerStyle* value) { styles_->AssignFocused(value); }
    void SetStyleDisabled(TcxContainerStyle* value) { styles_->AssignDisabled(value); }
    void SetStyleHot(TcxContainerStyle* value) { styles_->AssignHot(value); }
    TcxContainerStyles* Styles() const { return styles_.get(); }
    TcxContainerViewInfo* ViewInfo() const { return viewInfo_.get(); }
    TcxStyleController* FakeStyleController() { return GetStyle()->GetStyleController(); }

    platform::TWinControl* InnerControl() const { return innerControl_; }
    void SetInnerControl(platform::TWinControl* control);
    // The active style's effective font with the painter's text colour.
    platform::TFont* StateFont();
    // Counts up, or down but never below zero.
    void LockChanges(bool lock);
    // While positive a context menu request is reported handled without a
    // menu.
    void LockPopupMenu(bool lock);

    // The focus is the container window's or the inner control's.
    bool Focused();
    // The tab stop a stored form leaves out: on, unless the inner control
    // has the focus.
    bool DefaultTabStop();
    bool IsTabStopStored() { return TabStop() != DefaultTabStop(); }
    // While the inner control is the form's active control it takes the
    // container's place, so that the search for the next control starts
    // there in either direction.
    void GetTabOrderList(std::vector<platform::TWinControl*>& list) override;
    void SetFocus() override;
    void Invalidate() override;
    void Update() override;

    // IcxStyleContainer.
    platform::TControl* StyleHostControl() override { return this; }
    bool DefaultParentColor() override { return false; }
    bool IsEmbedded() override { return false; }
    bool IsStylePropertyAssigned(const std::string& propertyName, bool extended) override;
    // IcxMouseTrackingCaller.
    void MouseLeave() override { MouseTrackingLeave(); }

    // The style values whose properties do not apply to the control: they
    // count as not assigned.
    virtual TcxContainerStyleValues ExcludedStyleValues() { return 0; }
    virtual bool IsNativeStyle();
    virtual TcxContainerStyle* ActiveStyle();
    virtual bool HasShadow();
    virtual void RefreshContainer(const platform::TPoint& p, TcxContainerMouseButton button,
                                  platform::TShiftState shift, bool isMouseEvent);
    bool LastRefreshComplete() const { return lastRefreshComplete_; }
    bool RefreshPending() const { return refreshPending_; }

    platform::TRect GetClientBounds() override;
    bool HasScrollBars() override { return false; }
    void UpdateScrollBars() override;
    // Lays the own bars over the inner window's native ones and copies their
    // range and position; placing is skipped when only the values moved.
    virtual void SyncScrollBars(bool skipPlacing);
    // The square between the two mirrored bars, in the inner window's
    // coordinates, while both are shown over an inner control of a container.
    bool SizeGripVisible() const { return sizeGripVisible_; }
    const platform::TRect& SizeGripRect() const { return sizeGripRect_; }
    bool CanFocusOnClick() override;

    // Drag settings, cancelled drags and the cursor are the inner
    // control's too, so the pair drags and points as one control.
    void SetDragMode(platform::TDragMode mode) override;
    virtual void SetDragKind(platform::TDragKind kind);
    platform::TDragImageList* GetDragImages() override;

    // A descendant's hook into its owner; its two numbers and its answer
    // are the descendant's to define. Without a hook the answer is 0.
    using TOwnerHook = std::function<int(int, int)>;
    void SetOwnerHook(TOwnerHook hook) { ownerHook_ = std::move(hook); }
    virtual int InvokeOwnerHook(int first, int second);

protected:
    virtual void ApplyInnerAppearance();
    virtual void CalculateViewInfo(const platform::TPoint& p, bool hotTrackingAllowed);
    virtual bool WantsTabKey() { return true; }
    virtual bool RegionIncludesControl();
    virtual bool CanRefresh();
    virtual void StyleChanged(platform::TObject* style);
    virtual platform::HRGN CreateWindowRegion();
    virtual void AfterMouseRefresh() {}
    virtual void MouseTrackingLeave();
    virtual platform::TColor BackgroundColor();
    virtual platform::TColor BorderColor();
    virtual platform::TRect BorderExtent();
    virtual void PainterColors(platform::TColor& background, platform::TColor& text);
    virtual int PainterStateCode();
    virtual platform::TRect InnerAreaBounds();
    virtual platform::TRect ShadowInsets() { return {}; }
    virtual TcxContainerStyleClass StyleClass() { return &NewContainerStyle<TcxContainerStyle>; }
    // Makes the four styles anew of StyleClass(): a descendant whose styles
    // are of its own class calls it from its constructor, where the
    // container's constructor could not yet reach the descendant's class.
    void RecreateStyles();
    virtual TcxContainerStyle* StyleForState(TcxContainerState state);
    virtual bool AlreadyFocused();
    virtual bool HostsChildControls() { return false; }
    virtual bool TracksMouse() { return true; }
    virtual bool IsReadOnlyLook() { return false; }
    virtual bool IsTransparentControl() { return false; }
    virtual void FitInnerControl();
    // Narrows the canvas's clip to the window region (the control and its
    // shadow): the window system keeps to it only in the window's own
    // device contexts, not in a copy painted elsewhere.
    virtual void ClipToShadowRegion(TcxCanvas* canvas);
    virtual void UpdateWindowRegion();
    virtual TdxThemedObjectType ThemedObjectType() { return totEdit; }
    virtual int NativePart();
    virtual int NativeState();
    virtual void FocusInnerControl();
    virtual void InitInnerRegionState();
    virtual platform::TRect HotTrackBounds();
    virtual bool HandleInnerKeyMessage(platform::TMessage& message);
    friend bool ContainerHandlesInnerMessage(TcxContainer* container, platform::TMessage& message);
    friend bool IsContainerPopupOwner(platform::TWinControl* control);
    // Whether the container takes a message of its inner control, which
    // then skips its default handling.
    virtual bool TakesInnerMessage(platform::TMessage& message) { (void)message; return false; }
    virtual bool IsOwnedByPopup() { return false; }
    virtual void PlaceScrollBar(TcxScrollBar* bar);
    virtual bool IsScrollBarInfoVisible(const platform::SCROLLBARINFO& info);
    virtual bool IsScrollBarEnabled(TcxScrollBar* bar, const platform::SCROLLBARINFO& info);
    virtual void ScrollBarInfoToClient(const platform::SCROLLBARINFO& info, platform::TRect& rect);
    virtual bool GetInnerScrollBarInfo(platform::SCROLLBARINFO& info, TScrollBarKind kind);
    virtual void SetScrollBarVisible(TcxScrollBar* bar, bool visible);

    void Paint() override;
    void Resize() override;
    void Loaded() override;
    void Notification(platform::TComponent* component, platform::TOperation operation) override;
    void KeyDown(std::uint16_t& key, platform::TShiftState shift) override;
    void MouseDown(platform::TMouseButton button, platform::TShiftState shift, int x, int y) override;
    void MouseMove(platform::TShiftState shift, int x, int y) override;
    void MouseUp(platform::TMouseButton button, platform::TShiftState shift, int x, int y) override;
    void AlignControls(platform::TControl* control, platform::TRect& rect) override;
    void AdjustClientRect(platform::TRect& rect) override;
    void CreateParams(platform::TCreateParams& params) override;
    void CreateWindowHandle(const platform::TCreateParams& params) override;
    void CreateHandle() override;
    void WndProc(platform::TMessage& message) override;
    void ChangeScale(int multiplier, int divider) override;
    void DoContextPopup(platform::TPoint mousePos, bool& handled) override;
    void DragCanceled() override;
    virtual bool CanShowPopupMenu(const platform::TPoint& p) { (void)p; return true; }

private:
    friend class TcxCustomInnerListBox;
    friend void RefreshContainerAtMouse(TcxContainer* container, bool isMouseEvent);
    void ContainerRefreshCore(const platform::TPoint& p, TcxContainerMouseButton button, platform::TShiftState shift,
                              bool isMouseEvent);
    void Refresh(bool isMouseEvent) { ContainerRefreshCore({-1, -1}, 0, 0, isMouseEvent); }
    // The whole-control mark when the control lies inside the rectangle,
    // else the part of it (in its own coordinates) inside.
    std::optional<platform::TRect> InnerControlRegion(const platform::TRect& client, platform::TControl* control);
    void CalculateState(const platform::TPoint& p, bool hotTrackingAllowed);
    void StyleChangedHandler(platform::TObject* sender) { StyleChanged(sender); }

    void WMSetFocus(platform::TMessage& m);
    void WMKillFocus(platform::TMessage& m);
    void WMNCPaint(platform::TMessage& m);
    void WMNCCalcSize(platform::TMessage& m);
    void WMWindowPosChanging(platform::TMessage& m);
    void CMColorChanged(platform::TMessage& m);
    void CMFontChanged(platform::TMessage& m);
    void CMParentColorChanged(platform::TMessage& m);
    void CMParentFontChanged(platform::TMessage& m);
    void CMEnabledChanged(platform::TMessage& m);
    void CMMouseEnter(platform::TMessage& m);
    void CMMouseLeave(platform::TMessage& m);
    void CMSysColorChange(platform::TMessage& m);
    void CMContainerRefresh(platform::TMessage& m);
    void CMContainerScrollBars(platform::TMessage& m);
    void WMSetCursor(platform::TMessage& m);
    void CMCursorChanged(platform::TMessage& m);
    void UpdateSizeGrip();

    TcxContainerState cachedState_ = csNormalState;
    TcxContainerStyle* cachedStyle_ = nullptr;
    bool refreshPending_ = false;
    platform::TWinControl* innerControl_ = nullptr;
    // The last region applied to the inner control; nullopt: the whole one.
    std::optional<platform::TRect> innerRegion_;
    bool innerRegionApplied_ = false;
    bool lastRefreshComplete_ = false;
    int changeLock_ = 0;
    int popupMenuLock_ = 0;
    bool afterMouseRefresh_ = false;
    int fittingCount_ = 0;
    bool scaling_ = false;
    bool syncingScrollBars_ = false;
    platform::TRect sizeGripRect_{};
    bool sizeGripVisible_ = false;
    bool creating_ = true;
    // Raised while the inner control passes a mouse press on.
    bool innerMouseDown_ = false;
    TOwnerHook ownerHook_;
    std::unique_ptr<TcxContainerStyles> styles_;
    std::unique_ptr<TcxContainerViewInfo> viewInfo_;
};

// Refreshes at the mouse position (when the window under the cursor is the
// container's or one of its descendants).
void RefreshContainerAtMouse(TcxContainer* container, bool isMouseEvent);
// Posts the scroll-bar update to a container that is not being destroyed
// and has a window and an inner control.
void PostContainerScrollBarsUpdate(TcxContainer* container);
// The control itself when it is a container, else the container an inner
// control reports; null for none.
TcxContainer* ContainerOfControl(platform::TWinControl* control);
bool IsContainerPopupOwner(platform::TWinControl* control);
bool ContainerHandlesInnerMessage(TcxContainer* container, platform::TMessage& message);
// Fills the rectangle in the inner control's window with the painter's form
// content colour; nothing for an empty rectangle.
void FillSizeGripArea(TcxContainer* container, const platform::TRect& rect);

}  // namespace foundation
