// The container: styles and view info, the refresh cycle, the inner
// control's place and dress, the window region with the shadow, and focus,
// keys and mouse passed between the container and its inner control.
#include "ui/foundation/containers/container.h"

#include <algorithm>

#include "platform/base/intmath.h"
#include "platform/forms/control_messages.h"
#include "platform/forms/form.h"
#include "platform/gdi/gdi.h"
#include "platform/user/cursor.h"
#include "platform/user/input.h"
#include "platform/user/keys.h"
#include "platform/user/message_loop.h"
#include "platform/user/paint.h"
#include "platform/user/styles.h"
#include "platform/user/system.h"
#include "platform/user/window.h"
#include "ui/foundation/controls/control_utils.h"
#include "ui/foundation/graphics/canvas.h"
#include "ui/foundation/graphics/region.h"
#include "ui/foundation/lookandfeel/look_and_feel.h"
#include "ui/foundation/theme/office11_colors.h"
#include "ui/foundation/theme/theme_binding.h"

namespace foundation {

using namespace platform;

namespace {

// Passed as the mouse position when the cursor is not over the container; it lies outside the
// control's bounds, so CalculateState sees no mouse there.
constexpr TPoint InvalidPoint{-1, -1};
// Theme colour property of the fill.
constexpr int ThemeFillColorProperty = 3802;

// Right and bottom are exclusive, so neighbouring rectangles share no point and an empty one
// contains none.
bool InRect(const TRect& r, const TPoint& p) { return p.X >= r.Left && p.X < r.Right && p.Y >= r.Top && p.Y < r.Bottom; }

}  // namespace

// creating_ stays set until the last line, so colour and style changes made on the way start no
// refresh. The cached state and style are filled in by hand because ActiveStyle reads the view
// info, which does not exist yet at that point.
TcxContainer::TcxContainer(TComponent* owner) : Derive(owner) {
    styles_ = std::make_unique<TcxContainerStyles>(this, StyleClass());
    styles_->BindChangeHandler(TNotifyEvent(this, &TcxContainer::StyleChangedHandler));
    cachedState_ = csNormalState;
    cachedStyle_ = styles_->NormalStyle();
    viewInfo_ = std::make_unique<TcxContainerViewInfo>();
    LookAndFeel()->ChangeMaster(GetStyle()->GetLookAndFeel());
    SetControlStyle(ControlStyle() | csCaptureMouse | csSetCaption);
    SetTabStop(true);
    SetParentColor(DefaultParentColor() && !IsEmbedded() && !GetStyle()->ValueAssigned(csvColor));
    if (!ParentColor()) {
        // With scaling_ set, CMColorChanged does not write the colour into the style, so this
        // default does not turn into a style value.
        scaling_ = true;
        SetColor(clWindow);
        scaling_ = false;
    }
    InitInnerRegionState();
    creating_ = false;
}

// Tracking stops first so that no mouse notice arrives at a container half taken down. The change
// handler is unbound before the styles go, because the view info a style change would use has been
// freed already.
TcxContainer::~TcxContainer() {
    StopMouseTracking(this);
    viewInfo_.reset();
    styles_->BindChangeHandler(nullptr);
    styles_.reset();
}

void TcxContainer::DeclareMessages(TMessageMap<TcxContainer>& map) {
    map.On<&TcxContainer::WMSetFocus>(WM_SETFOCUS);
    map.On<&TcxContainer::WMKillFocus>(WM_KILLFOCUS);
    map.On<&TcxContainer::WMNCPaint>(WM_NCPAINT);
    map.On<&TcxContainer::WMNCCalcSize>(WM_NCCALCSIZE);
    map.On<&TcxContainer::WMWindowPosChanging>(WM_WINDOWPOSCHANGING);
    map.On<&TcxContainer::CMColorChanged>(CM_COLORCHANGED);
    map.On<&TcxContainer::CMFontChanged>(CM_FONTCHANGED);
    map.On<&TcxContainer::CMParentColorChanged>(CM_PARENTCOLORCHANGED);
    map.On<&TcxContainer::CMParentFontChanged>(CM_PARENTFONTCHANGED);
    map.On<&TcxContainer::CMEnabledChanged>(CM_ENABLEDCHANGED);
    map.On<&TcxContainer::CMMouseEnter>(CM_MOUSEENTER);
    map.On<&TcxContainer::CMMouseLeave>(CM_MOUSELEAVE);
    map.On<&TcxContainer::CMSysColorChange>(CM_SYSCOLORCHANGE);
    map.On<&TcxContainer::CMContainerRefresh>(CM_CONTAINERREFRESH);
    map.On<&TcxContainer::CMContainerScrollBars>(CM_CONTAINERSCROLLBARS);
    map.On<&TcxContainer::WMSetCursor>(WM_SETCURSOR);
    map.On<&TcxContainer::CMCursorChanged>(CM_CURSORCHANGED);
}

// The new set is complete, and the look and feel follows it, before the old one is dropped at the
// end of the function. The cached style has to be replaced as well, since it pointed into the old
// set.
void TcxContainer::RecreateStyles() {
    auto fresh = std::make_unique<TcxContainerStyles>(this, StyleClass());
    fresh->BindChangeHandler(TNotifyEvent(this, &TcxContainer::StyleChangedHandler));
    LookAndFeel()->ChangeMaster(fresh->NormalStyle()->GetLookAndFeel());
    std::swap(styles_, fresh);
    cachedState_ = csNormalState;
    cachedStyle_ = styles_->NormalStyle();
}

// The container only refers to the inner control. The free notification lets Notification clear
// the pointer when that control is destroyed first, and the remembered region is dropped because
// it described the former control.
void TcxContainer::SetInnerControl(TWinControl* control) {
    if (control == innerControl_) return;
    if (innerControl_) innerControl_->RemoveFreeNotification(this);
    innerControl_ = control;
    if (innerControl_) innerControl_->FreeNotification(this);
    InitInnerRegionState();
}

void TcxContainer::Notification(TComponent* component, TOperation operation) {
    Derive::Notification(component, operation);
    if (operation == TOperation::opRemove && component == innerControl_) innerControl_ = nullptr;
}

// An empty innerRegion_ is a valid result, meaning the control is not cut at all, so the separate
// flag is needed to tell it from a region not set yet.
void TcxContainer::InitInnerRegionState() {
    innerRegion_.reset();
    innerRegionApplied_ = false;
}

// Locks nest, and an unlock without a lock is ignored. While the count is above zero,
// AlignControls does nothing unless the container hosts child controls.
void TcxContainer::LockChanges(bool lock) {
    if (lock)
        ++changeLock_;
    else if (changeLock_ > 0)
        --changeLock_;
}

// Counts like LockChanges; while it is above zero, mouse requests for the popup menu are
// swallowed.
void TcxContainer::LockPopupMenu(bool lock) {
    if (lock)
        ++popupMenuLock_;
    else if (popupMenuLock_ > 0)
        --popupMenuLock_;
}

// A keyboard request (-1, -1) always goes on.
void TcxContainer::DoContextPopup(TPoint mousePos, bool& handled) {
    bool keyboard = mousePos.X == -1 && mousePos.Y == -1;
    if (!keyboard && (popupMenuLock_ > 0 || !CanShowPopupMenu(mousePos))) {
        // Marking the request handled is what keeps a menu from showing.
        handled = true;
        return;
    }
    Derive::DoContextPopup(mousePos, handled);
}

// The painter's text colour replaces the font's own only when PainterColors supplies one;
// clDefault means it does not.
TFont* TcxContainer::StateFont() {
    TFont* font = ActiveStyle()->EffectiveFont();
    TColor background = clDefault, text = clDefault;
    PainterColors(background, text);
    if (text != clDefault) font->SetColor(text);
    return font;
}

// Tells whether the value is missing from ExcludedStyleValues, not whether the style assigns it. A
// number outside 0 to 31 has no bit in that set and counts as true; the check for extended
// properties comes before that and can still answer false.
bool TcxContainer::IsStylePropertyAssigned(const std::string& propertyName, bool extended) {
    TcxContainerStyleValue value = GetStyle()->FindStyleValue(propertyName);
    if (extended && !GetStyle()->IsExtendedPropertyShown(propertyName)) return false;
    if (value < 0 || value >= 32) return true;
    return (ExcludedStyleValues() & StyleValueBit(value)) == 0;
}

// --- Refresh --------------------------------------------------------------------

bool TcxContainer::CanRefresh() {
    // fittingCount_ is raised during a refresh and while the inner control is being placed, so
    // messages set off by either cannot start another refresh inside it.
    return fittingCount_ == 0 && !creating_ && !HasState(csDestroying) && HandleAllocated();
}

// Uses the window really under the cursor, not just the coordinates: if another window covers the
// container, the point stays invalid and no hot state results. Child windows such as the inner
// control count as the container.
void RefreshContainerAtMouse(TcxContainer* container, bool isMouseEvent) {
    TPoint p = InvalidPoint;
    TPoint screen{};
    GetCursorPos(&screen);
    HWND under = WindowFromPoint(screen);
    if (container->HandleAllocated() &&
        (under == container->Handle() || IsChild(container->Handle(), under)))
        p = container->ScreenToClient(screen);
    container->ContainerRefreshCore(p, 0, KeyboardShiftState(), isMouseEvent);
}

// A call made while a refresh runs cannot run itself but leaves refreshPending_ set. The outer
// call then ends with lastRefreshComplete_ false, and Paint refreshes again before drawing. The
// same happens to a call made before there is a window.
void TcxContainer::ContainerRefreshCore(const TPoint& p, TcxContainerMouseButton button, TShiftState shift,
                                        bool isMouseEvent) {
    refreshPending_ = true;
    bool ran = false;
    if (CanRefresh()) {
        ++fittingCount_;
        // Cleared before the work and not after it, so that a request arriving during
        // RefreshContainer is still seen at the end.
        refreshPending_ = false;
        RefreshContainer(p, button, shift, isMouseEvent);
        --fittingCount_;
        ran = true;
    }
    // Runs after the guard is lowered, so AfterMouseRefresh may refresh again; the flag keeps such
    // a refresh from calling it a second time.
    if (isMouseEvent && CanRefresh() && !afterMouseRefresh_) {
        afterMouseRefresh_ = true;
        AfterMouseRefresh();
        afterMouseRefresh_ = false;
    }
    lastRefreshComplete_ = ran && !refreshPending_;
}

// The view info comes first because the fitting, the colours and the region are all read from it.
// A shift state that is not empty turns hot tracking off for this pass.
void TcxContainer::RefreshContainer(const TPoint& p, TcxContainerMouseButton, TShiftState shift, bool) {
    bool hotTrackingAllowed = IsShiftStateEmpty(shift) && ActiveStyle()->GetHotTrack();
    // Copied, since CalculateViewInfo overwrites the rectangle in place.
    const TRect laidOutIn = viewInfo_->ClientRect;
    CalculateViewInfo(p, hotTrackingAllowed);
    // A size change aligns the children before the view info follows it (the
    // window realigns, then resizes): they are aligned and cut to the client
    // area again once it is known, or a grown container keeps them clipped
    // to the area it had.
    if (viewInfo_->ClientRect != laidOutIn && ControlCount() > 0) Realign();
    FitInnerControl();
    ApplyInnerAppearance();
    UpdateWindowRegion();
    // With an inner control over the client area only the frame needs painting again; without one
    // the whole control does.
    if (HandleAllocated()) {
        TRect bounds = GetBounds();
        if (innerControl_)
            InvalidateFrameArea(Handle(), bounds, viewInfo_->BorderRect, false);
        else
            InvalidateRect(Handle(), &bounds, false);
    }
    // A hot container has to learn when the mouse goes away; tracking reports that through
    // MouseTrackingLeave.
    if (viewInfo_->ContainerState & csHotState) StartMouseTracking(this, GetBounds(), this);
}

// --- View info ------------------------------------------------------------------

bool TcxContainer::IsNativeStyle() {
    return ThemeUsableForPart(GetStyle()->GetLookAndFeel()->NativeStyle(), ThemedObjectType());
}

// The base state is one of disabled, normal or active, and hot is added on top of it. In the
// designer the control looks neither focused nor hot.
void TcxContainer::CalculateState(const TPoint& p, bool hotTrackingAllowed) {
    TcxContainerState state;
    if (!Enabled())
        state = csDisabledState;
    else if (IsDesigning())
        state = csNormalState;
    else
        state = Focused() ? csActiveState : csNormalState;
    if (Enabled() && !IsDesigning() && hotTrackingAllowed && InRect(HotTrackBounds(), p)) state |= csHotState;
    // Stored before ActiveStyle is called, because that picks the style from the state in the view
    // info.
    viewInfo_->ContainerState = state;
    TcxContainerStyle* style = ActiveStyle();
    // 0 means hot tracking is off, 1 that it is on but idle, and 2 that the control is focused or
    // under the mouse.
    viewInfo_->HotState = !style->GetHotTrack() ? 0 : (state & (csActiveState | csHotState)) ? 2 : 1;
    TcxContainerBorderStyle border = viewInfo_->NativeStyle ? GetStyle()->GetBorderStyle() : style->GetBorderStyle();
    // These two styles differ from a single border in colour, not in width; BorderColor asks the
    // style again to tell them apart.
    if (border == cbsUltraFlat || border == cbsOffice11) border = cbsSingle;
    viewInfo_->BorderStyle = border;
}

// The order matters: the theme and painter choice feeds the state, the state selects the style and
// the native state number, and the colours at the end read all of these.
void TcxContainer::CalculateViewInfo(const TPoint& p, bool hotTrackingAllowed) {
    TcxContainerViewInfo& vi = *viewInfo_;
    vi.NativeStyle = IsNativeStyle();
    TcxLookAndFeel* lookAndFeel = GetStyle()->GetLookAndFeel();
    vi.Painter = lookAndFeel->SkinPainter();
    // The width from the previous pass, kept because CalculateState replaces BorderStyle.
    int before = ContainerBorderWidth(vi.BorderStyle);
    CalculateState(p, hotTrackingAllowed);
    // The hot area depends on the border.
    if (!vi.NativeStyle && ContainerBorderWidth(vi.BorderStyle) < before) CalculateState(p, hotTrackingAllowed);
    if (vi.NativeStyle) {
        vi.ThemedObjectType = ThemedObjectType();
        vi.NativePart = NativePart();
        vi.NativeState = NativeState();
    }
    vi.Bounds = {0, 0, Width(), Height()};
    TRect extent = BorderExtent();
    vi.BorderRect = {extent.Left, extent.Top, Width() - extent.Right, Height() - extent.Bottom};
    vi.ClientRect = vi.BorderRect;
    // A skin painter draws its own frame, so its width is fixed at 2 for a thick border and 1
    // otherwise, independent of ContainerBorderWidth.
    if (vi.BorderStyle == cbsNone)
        vi.BorderWidth = 0;
    else if (vi.Painter)
        vi.BorderWidth = vi.BorderStyle == cbsThick ? 2 : 1;
    else
        vi.BorderWidth = ContainerBorderWidth(vi.BorderStyle);
    vi.Edges = ActiveStyle()->GetEdges();
    vi.Shadow = HasShadow();
    vi.BorderColor = BorderColor();
    // Last because a disabled native control may take its colour from the theme, by the part and
    // state numbers set above.
    vi.BackgroundColor = BackgroundColor();
}

// Windows Vista, major version 6, and later use theme part 3 for the control; earlier systems use
// part 1.
int TcxContainer::NativePart() {
    OSVERSIONINFO version;
    GetVersionEx(&version);
    return version.dwMajorVersion >= 6 ? 3 : 1;
}

// The first match wins: disabled before read-only, read-only before focused, focused before hot. A
// read-only control therefore keeps its look while it has the focus.
int TcxContainer::NativeState() {
    TcxContainerState state = viewInfo_->ContainerState;
    if (state & csDisabledState) return 4;
    if (IsReadOnlyLook()) return 6;
    if (state & csActiveState) return 5;
    if (state & csHotState) return 2;
    return 1;
}

// Worked out from the current style, whereas the Shadow field of the view info holds the result of
// the last pass.
bool TcxContainer::HasShadow() { return ActiveStyle()->GetShadow() && !viewInfo_->NativeStyle; }

// Gives the space taken on each side. A transparent border takes 2 even if no border shows;
// otherwise a hidden border takes nothing, a native one 2, and a drawn one its width on the edges
// in use. The shadow adds 3 at the right and bottom: a transparent border with shadow gives {2, 2,
// 5, 5}, so a 100 by 20 control keeps {2, 2, 95, 15}.
TRect TcxContainer::BorderExtent() {
    TcxContainerStyle* style = ActiveStyle();
    TRect r{};
    if (style->GetTransparentBorder()) {
        r = {2, 2, 2, 2};
    } else if (!style->ShowsBorder() || (viewInfo_->NativeStyle && GetStyle()->GetBorderStyle() == cbsNone)) {
        r = {};
    } else if (viewInfo_->NativeStyle) {
        r = {2, 2, 2, 2};
    } else {
        int w = ContainerBorderWidth(viewInfo_->BorderStyle);
        TcxBorders edges = style->GetEdges();
        r = {edges & bLeft ? w : 0, edges & bTop ? w : 0, edges & bRight ? w : 0, edges & bBottom ? w : 0};
    }
    if (HasShadow()) {
        r.Right += 3;
        r.Bottom += 3;
    }
    return r;
}

// The area out to the outer side of the border: the space inside the extent grown by the border
// width. For 100 by 20 with a transparent border of width 1 and no shadow, {2, 2, 98, 18} grows to
// {1, 1, 99, 19}, before the adjustment for the edges in use.
TRect TcxContainer::InnerAreaBounds() {
    TRect extent = BorderExtent();
    TRect r{extent.Left, extent.Top, Width() - extent.Right, Height() - extent.Bottom};
    int w = viewInfo_->BorderWidth;
    r = {r.Left - w, r.Top - w, r.Right + w, r.Bottom + w};
    return ShrinkRectOffEdges(r, w, viewInfo_->Edges);
}

// Where the mouse makes the control hot. An embedded container uses its full size; otherwise the
// shadow strip is left out, and so is the transparent margin where the border leaves one. With a
// transparent border of width 1 each side moves in by 1 before the edges are considered.
TRect TcxContainer::HotTrackBounds() {
    TRect r{0, 0, Width(), Height()};
    if (IsEmbedded()) return r;
    if (viewInfo_->Shadow) {
        r.Right -= 3;
        r.Bottom -= 3;
    }
    TcxContainerStyle* style = ActiveStyle();
    bool transparent = style->GetTransparentBorder();
    if (style->ShowsBorder()) {
        if (viewInfo_->NativeStyle) {
            if (transparent && viewInfo_->BorderStyle == cbsNone) r = {r.Left + 2, r.Top + 2, r.Right - 2, r.Bottom - 2};
        } else if (transparent) {
            int w = viewInfo_->BorderWidth;
            r = {r.Left - (w - 2), r.Top - (w - 2), r.Right + (w - 2), r.Bottom + (w - 2)};
            r = ShrinkRectOffEdges(r, w, viewInfo_->Edges);
        }
    } else if (transparent) {
        r = {r.Left + 2, r.Top + 2, r.Right - 2, r.Bottom - 2};
    }
    // On a very low control the cuts can put the bottom above the top; the rectangle is then
    // flattened to zero height, so no point is in it.
    if (r.Bottom < r.Top) r = {r.Left, r.Top, r.Right, r.Top};
    return r;
}

// A skin painter decides first. Otherwise the style's own colour is used, except for the
// ultra-flat and Office 11 borders, which have fixed colours. The border style is read from the
// style because the view info has already turned those two into a single border. An enabled
// control in the designer shows as highlighted.
TColor TcxContainer::BorderColor() {
    TcxContainerStyle* style = ActiveStyle();
    TcxContainerState state = viewInfo_->ContainerState;
    bool highlighted = (state & csActiveState) || ((state & csHotState) && style->GetHotTrack()) ||
                       (IsDesigning() && Enabled());
    if (viewInfo_->Painter) return viewInfo_->Painter->ContainerFrameColor(highlighted);
    TcxContainerBorderStyle border = style->GetBorderStyle();
    if (border != cbsUltraFlat && border != cbsOffice11) return style->GetBorderColor();
    if (!highlighted) return clBtnShadow;
    return border == cbsOffice11 ? static_cast<TColor>(Office11Colors(Office11SelectionFrameColor)) : clHighlight;
}

// clDefault in an output means the painter has no say. A colour assigned in the base style or in
// the style of the current state goes before the painter's, and for the background so does
// following the parent's colour.
void TcxContainer::PainterColors(TColor& background, TColor& text) {
    background = clDefault;
    text = clDefault;
    TcxLookAndFeelPainterClass painter = viewInfo_->Painter;
    if (!painter) return;
    TcxContainerStyle* active = ActiveStyle();
    if (!GetStyle()->ValueAssigned(csvTextColor) && !active->ValueAssigned(csvTextColor))
        text = painter->EditorTextColorOfKind(PainterStateCode());
    if (!ParentColor() && !GetStyle()->ValueAssigned(csvColor) && !active->ValueAssigned(csvColor))
        background = painter->EditorBackgroundColorOfKind(PainterStateCode());
}

// 0 is focused, 1 disabled and 2 everything else; a hot control without the focus gets 2 like a
// normal one.
int TcxContainer::PainterStateCode() {
    TcxContainerState state = viewInfo_->ContainerState;
    if (state & csActiveState) return 0;
    return (state & csDisabledState) ? 1 : 2;
}

// The painter's colour comes first, then the style's. Only a disabled native control whose style
// assigns no colour asks the theme, and the style's colour stays if that call does not return 0
// for success.
TColor TcxContainer::BackgroundColor() {
    TColor background, text;
    PainterColors(background, text);
    TcxContainerStyle* style = ActiveStyle();
    TColor result = background != clDefault ? background : style->GetColor();
    if (background == clDefault && viewInfo_->NativeStyle && (viewInfo_->ContainerState & csDisabledState) &&
        !style->ValueAssigned(csvColor)) {
        COLORREF fill = 0;
        if (CallGetThemeColor(ThemeHandleOfPart(ThemedObjectType()), viewInfo_->NativePart, viewInfo_->NativeState,
                              ThemeFillColorProperty, &fill) == 0)
            result = static_cast<TColor>(fill);
    }
    return result;
}

// The order gives focus priority over hot, so a focused control under the mouse keeps its focused
// style. The hot style also needs hot tracking in the base style.
TcxContainerStyle* TcxContainer::StyleForState(TcxContainerState state) {
    if (state & csDisabledState) return styles_->DisabledStyle();
    if (state & csActiveState) return styles_->FocusedStyle();
    if (GetStyle()->GetHotTrack() && (state & csHotState)) return styles_->HotStyle();
    return styles_->NormalStyle();
}

// The style is looked up again only when the state has changed. Code that replaces the style
// objects has to reset the cache itself, as RecreateStyles does.
TcxContainerStyle* TcxContainer::ActiveStyle() {
    if (viewInfo_->ContainerState != cachedState_ || !cachedStyle_) {
        cachedState_ = viewInfo_->ContainerState;
        cachedStyle_ = StyleForState(cachedState_);
    }
    return cachedStyle_;
}

TRect TcxContainer::GetClientBounds() { return viewInfo_->ClientRect; }

// --- Painting and placement -----------------------------------------------------

void TcxContainer::Paint() {
    // Catches up on a refresh that was refused or interrupted earlier, so that drawing does not
    // use outdated view info.
    if (!lastRefreshComplete_) Refresh(false);
    // A paint copy goes to a canvas that the window region does not cut, so the region is applied
    // to the canvas instead.
    if (ControlState() & csPaintCopy) ClipToShadowRegion(Canvas());
    viewInfo_->Draw(Canvas());
}

void TcxContainer::ClipToShadowRegion(TcxCanvas* canvas) {
    if (!HandleAllocated()) return;
    auto region = std::make_unique<TcxRegion>();
    // ERROR is also the answer for a window without a region; there is nothing to clip to then,
    // and the new region object is freed on return.
    if (GetWindowRgn(Handle(), region->Handle()) == ERROR) return;
    canvas->ApplyClipRegion(region.release(), roIntersect);
}

void TcxContainer::Resize() {
    Derive::Resize();
    Refresh(false);
}

// Leaves early when the place is already right, which ends the chain of resize and refresh. The
// raised count keeps messages caused by the move from starting a refresh and makes WMNCCalcSize
// answer at once.
void TcxContainer::FitInnerControl() {
    if (!innerControl_) return;
    TRect client = viewInfo_->ClientRect;
    TRect bounds{innerControl_->Left(), innerControl_->Top(), innerControl_->Left() + innerControl_->Width(),
                 innerControl_->Top() + innerControl_->Height()};
    if (bounds == client) return;
    ++fittingCount_;
    innerControl_->SetBoundsRect(client);
    --fittingCount_;
}

void TcxContainer::ApplyInnerAppearance() {
    if (!innerControl_) return;
    innerControl_->SetColor(viewInfo_->BackgroundColor);
    innerControl_->Font()->Assign(StateFont());
}

// Gives the visible part in the control's own coordinates, or nothing when the control lies wholly
// inside the client area. A control at {-5, 0, 50, 20} in the client area {2, 2, 48, 18} gets {7,
// 2, 53, 18}.
std::optional<TRect> TcxContainer::InnerControlRegion(const TRect& client, TControl* control) {
    TRect bounds{control->Left(), control->Top(), control->Left() + control->Width(), control->Top() + control->Height()};
    TRect visible{std::max(bounds.Left, client.Left), std::max(bounds.Top, client.Top),
                  std::min(bounds.Right, client.Right), std::min(bounds.Bottom, client.Bottom)};
    if (visible == bounds) return std::nullopt;
    // A control entirely outside gets an empty rectangle, which hides it; returning nothing would
    // show it uncut.
    if (visible.Right < visible.Left) visible.Right = visible.Left;
    if (visible.Bottom < visible.Top) visible.Bottom = visible.Top;
    return TRect{visible.Left - bounds.Left, visible.Top - bounds.Top, visible.Right - bounds.Left,
                 visible.Bottom - bounds.Top};
}

// After the inherited alignment, cuts the child windows to the client area so they cannot paint
// over the border. A container that hosts child controls leaves them uncut.
void TcxContainer::AlignControls(TControl* control, TRect& rect) {
    if (HostsChildControls()) {
        Derive::AlignControls(control, rect);
        return;
    }
    if (changeLock_ > 0) return;
    Derive::AlignControls(control, rect);
    if (creating_) return;
    for (int i = 0; i < ControlCount(); ++i) {
        auto* child = dynamic_cast<TWinControl*>(Controls(i));
        // When a single control is named, the other children keep the regions they have.
        if (!child || !child->HandleAllocated() || (control && child != control)) continue;
        std::optional<TRect> region = InnerControlRegion(viewInfo_->ClientRect, child);
        // Setting a window region makes the window redraw, so the inner control is skipped while
        // its region is unchanged. Regions of other children are not remembered.
        if (child == innerControl_ && innerRegionApplied_ && region == innerRegion_) continue;
        // A container inside the client area keeps the region it makes
        // itself: its transparent margin is left for this window to paint.
        if (auto* nested = dynamic_cast<TcxContainer*>(child); nested && child != innerControl_ && !region) {
            nested->UpdateWindowRegion();
            continue;
        }
        // Windows owns the region after this call, so it is not deleted here; a null region
        // removes the cut.
        SetWindowRgn(child->Handle(), region ? CreateRectRgnIndirect(&*region) : nullptr, true);
        if (child == innerControl_) {
            innerRegion_ = region;
            innerRegionApplied_ = true;
        }
    }
}

void TcxContainer::AdjustClientRect(TRect& rect) {
    // The destructor frees the view info, and alignment may still be asked for while the control
    // is being destroyed.
    if (!HasState(csDestroying)) rect = viewInfo_->ClientRect;
}

// False only for a native border; the window region is then left to what ShadowWindowRegion
// returns.
bool TcxContainer::RegionIncludesControl() {
    return !(viewInfo_->NativeStyle && viewInfo_->BorderStyle != cbsNone);
}

HRGN TcxContainer::CreateWindowRegion() {
    TRect inner = InnerAreaBounds();
    bool nativeBorder = viewInfo_->NativeStyle && viewInfo_->BorderStyle != cbsNone;
    HRGN region = ShadowWindowRegion(Handle(), inner, ShadowInsets(), {}, viewInfo_->Shadow, nativeBorder);
    // Without a shadow the region is the control less its transparent
    // margin, which the parent then paints; a window covering its whole
    // bounds needs none.
    if (!region) {
        const TRect whole{0, 0, Width(), Height()};
        return RegionIncludesControl() && inner != whole ? CreateRectRgnIndirect(&inner) : nullptr;
    }
    if (RegionIncludesControl()) {
        HRGN own = CreateRectRgnIndirect(&inner);
        // CombineRgn copies its sources into the target, so the temporary region can be deleted
        // right away, while the combined one goes to the caller.
        CombineRgn(region, region, own, RGN_OR);
        DeleteObject(own);
    }
    return region;
}

// Both steps need a window handle. The AlignControls of an outer container calls this too, for a
// container nested in it.
void TcxContainer::UpdateWindowRegion() {
    if (HandleAllocated()) SetWindowRegionIfChanged(Handle(), CreateWindowRegion());
}

void TcxContainer::Invalidate() {
    Derive::Invalidate();
    // The inner control has a window of its own, which invalidating the container's does not
    // cover.
    if (innerControl_) innerControl_->Invalidate();
}

void TcxContainer::Update() {
    Derive::Update();
    if (innerControl_) innerControl_->Update();
}

// --- Styles, colour and font ----------------------------------------------------

void TcxContainer::StyleChanged(TObject*) {
    // Changes during construction and loading are dropped here; Loaded makes up for them with one
    // call at the end.
    if (creating_ || HasState(csLoading)) return;
    Refresh(false);
    // Colour and font flow from the style to the control here. With scaling_ set, CMColorChanged
    // and CMFontChanged do not write them back into the style.
    scaling_ = true;
    if (!ParentColor() || GetStyle()->ValueAssigned(csvColor)) SetColor(GetStyle()->EffectiveColor());
    Font()->Assign(GetStyle()->GetFont());
    scaling_ = false;
    // A font assigned in the style has to stop the control from following its parent's font, or
    // the next parent change would replace it.
    if (GetStyle()->ValueAssigned(csvFont)) SetParentFont(false);
}

void TcxContainer::Loaded() {
    Derive::Loaded();
    FitInnerControl();
    StyleChanged(GetStyle());
}

// Works in two directions. With scaling_ set the colour came from the container's own code, so
// only the look is refreshed; otherwise it was set from outside and is stored in the style.
void TcxContainer::CMColorChanged(TMessage& m) {
    if (scaling_) {
        InheritedMessage(m);
        Refresh(false);
        return;
    }
    InheritedMessage(m);
    GetStyle()->SetColor(Color());
}

void TcxContainer::CMFontChanged(TMessage& m) {
    if (scaling_) {
        InheritedMessage(m);
        FitInnerControl();
        SyncScrollBars(false);
        Refresh(false);
        return;
    }
    InheritedMessage(m);
    TcxContainerStyle* style = GetStyle();
    // Remembered because the font is now stored in the style, and that alone should not make it
    // count as assigned if it did not before.
    bool wasAssigned = (style->AssignedValues() & StyleValueBit(csvFont)) != 0;
    style->SetFont(Font());
    if (!wasAssigned) style->SetAssignedValues(style->AssignedValues() & ~StyleValueBit(csvFont));
}

// The inherited handler may change the colour, and CMColorChanged then stores it in the style. The
// assigned bit is cleared again if it was not set or the control follows its parent, so an
// inherited colour is not taken for a chosen one.
void TcxContainer::CMParentColorChanged(TMessage& m) {
    InheritedMessage(m);
    TcxContainerStyle* style = GetStyle();
    if (!(style->AssignedValues() & StyleValueBit(csvColor)) || ParentColor())
        style->SetAssignedValues(style->AssignedValues() & ~StyleValueBit(csvColor));
    if (style->GetColor() != Color()) StyleChanged(style);
    if (IsTransparentControl() && !ParentColor()) Invalidate();
}

// Keeps the font's assigned bit the same way: it survives only if it was set before and the
// control does not follow its parent's font.
void TcxContainer::CMParentFontChanged(TMessage& m) {
    InheritedMessage(m);
    TcxContainerStyle* style = GetStyle();
    bool wasAssigned = (style->AssignedValues() & StyleValueBit(csvFont)) != 0;
    if (!ParentFont()) style->SyncFont();
    if (!wasAssigned || ParentFont()) style->SetAssignedValues(style->AssignedValues() & ~StyleValueBit(csvFont));
}

// The style font follows the scaling when it is the style's own.
void TcxContainer::ChangeScale(int multiplier, int divider) {
    bool wasScaling = scaling_;
    // While the inherited code scales the control's font, CMFontChanged should not copy the result
    // into the style, whose own font is scaled separately below.
    scaling_ = !ParentFont();
    Derive::ChangeScale(multiplier, divider);
    scaling_ = wasScaling;
    if (multiplier == divider || !(GetStyle()->AssignedValues() & StyleValueBit(csvFont)) || HasState(csLoading))
        return;
    TFont* font = GetStyle()->GetFont();
    // Size 8 scaled by 120 over 96 becomes 10.
    font->SetSize(MulDiv(font->Size(), multiplier, divider));
}

void TcxContainer::CMEnabledChanged(TMessage& m) {
    InheritedMessage(m);
    // The scroll bars are controls with an enabled state of their own, so the container's has to
    // be passed on to them.
    for (int i = 0; i < ControlCount(); ++i)
        if (auto* bar = dynamic_cast<TcxScrollBar*>(Controls(i))) bar->SetEnabled(Enabled());
    Refresh(false);
}

void TcxContainer::CMSysColorChange(TMessage& m) {
    InheritedMessage(m);
    // The view info holds colours worked out earlier, which may depend on the system colours.
    Refresh(false);
}

// Takes the mouse position as it is now and does not count as a mouse event, so AfterMouseRefresh
// is not called.
void TcxContainer::CMContainerRefresh(TMessage&) { RefreshContainerAtMouse(this, false); }

// --- Focus and keys -------------------------------------------------------------

bool TcxContainer::Focused() {
    if (IsDesigning() || !HandleAllocated()) return false;
    HWND focus = GetFocus();
    return focus == Handle() || (innerControl_ && innerControl_->HandleAllocated() && focus == innerControl_->Handle());
}

bool TcxContainer::DefaultTabStop() {
    return !(innerControl_ && innerControl_->HandleAllocated() && GetFocus() == innerControl_->Handle());
}

bool TcxContainer::AlreadyFocused() { return Focused(); }

void TcxContainer::GetTabOrderList(std::vector<TWinControl*>& list) {
    Derive::GetTabOrderList(list);
    if (HostsChildControls() || !innerControl_) return;
    // Left in its place the container would be the control before its own
    // inner one: Shift+Tab would focus it, and it hands the focus straight
    // back to the inner control.
    TCustomForm* form = GetParentForm(this);
    // The swap is made only while the inner control is the form's active one; otherwise both stay
    // in the list as they are.
    if (!form || form->ActiveControl() != innerControl_) return;
    const auto self = std::find(list.begin(), list.end(), this);
    // Both places are looked up before the container's entry is overwritten; afterwards the search
    // would find the inner control in the new place first. For A, container, inner, B the list
    // becomes A, inner, B.
    const auto inner = std::find(list.begin(), list.end(), innerControl_);
    if (self == list.end() || inner == list.end()) return;
    *self = innerControl_;
    list.erase(inner);
}

void TcxContainer::FocusInnerControl() {
    if (innerControl_ && innerControl_->CanFocus()) innerControl_->SetFocus();
}

void TcxContainer::SetFocus() {
    if (IsDesigning() || AlreadyFocused()) return;
    Derive::SetFocus();
    // Receiving the focus normally hands it on through WMSetFocus; this covers the case where it
    // is still on the container's window afterwards.
    if (innerControl_ && innerControl_->HandleAllocated() && GetFocus() == Handle()) FocusInnerControl();
}

// A click on the border must not pull the focus away from the inner control when that already has
// it or is being pressed.
bool TcxContainer::CanFocusOnClick() {
    return Derive::CanFocusOnClick() && !innerMouseDown_ &&
           !(innerControl_ && innerControl_->HandleAllocated() && GetFocus() == innerControl_->Handle());
}

void TcxContainer::WMSetFocus(TMessage& m) {
    // WParam is the window losing the focus. A move from the inner control to its container is
    // internal, so it is not treated as entering the control.
    if (innerControl_ && innerControl_->HandleAllocated() &&
        reinterpret_cast<HWND>(m.WParam) == innerControl_->Handle()) {
        m.Result = 0;
        return;
    }
    InheritedMessage(m);
    // The focus is passed on before the refresh, which then draws the final state.
    if (innerControl_ && innerControl_->CanFocus()) FocusInnerControl();
    Refresh(false);
}

void TcxContainer::WMKillFocus(TMessage& m) {
    // WParam is here the window gaining the focus; going to the inner control does not mean
    // leaving the container.
    if (innerControl_ && innerControl_->HandleAllocated() &&
        reinterpret_cast<HWND>(m.WParam) == innerControl_->Handle()) {
        m.Result = 0;
        return;
    }
    InheritedMessage(m);
    Refresh(false);
}

// Handles Tab and Shift+Tab for a container that wants the key; with Ctrl or Alt it is left alone.
// Setting the key to 0 marks it used.
void TcxContainer::KeyDown(std::uint16_t& key, TShiftState shift) {
    Derive::KeyDown(key, shift);
    if (key != VK_TAB || (shift & (ssCtrl | ssAlt)) || !Focused() || !WantsTabKey()) return;
    key = 0;
    if (TCustomForm* form = GetParentForm(this)) {
        // From the inner control while it has the focus: it stands in the
        // container's place in the tab order.
        bool forward = !(shift & ssShift);
        bool innerFocused = innerControl_ && innerControl_->HandleAllocated() && GetFocus() == innerControl_->Handle();
        form->SelectNext(innerFocused ? innerControl_ : this, forward, true);
        // If the search for the next control ends at the container itself, the focus goes to the
        // inner control instead of resting on the frame.
        if (HandleAllocated() && GetFocus() == Handle()) FocusInnerControl();
    }
}

bool TcxContainer::HandleInnerKeyMessage(TMessage&) { return false; }

// --- Mouse ----------------------------------------------------------------------

void TcxContainer::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    // The inherited call can run event handlers that destroy the container. The token expires with
    // it, and the check comes before any member is touched again; MouseUp and MouseMove do the
    // same.
    std::weak_ptr<void> alive = LifeToken();
    Derive::MouseDown(button, shift, x, y);
    if (alive.expired()) return;
    ContainerLastMouseShift = shift;
    // Only the press depends on TracksMouse; release and movement refresh regardless.
    if (TracksMouse()) ContainerRefreshCore({x, y}, ContainerMouseButton(button), shift, true);
}

void TcxContainer::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    std::weak_ptr<void> alive = LifeToken();
    Derive::MouseUp(button, shift, x, y);
    if (alive.expired()) return;
    ContainerLastMouseShift = shift;
    ContainerRefreshCore({x, y}, ContainerMouseButton(button), shift, true);
}

void TcxContainer::MouseMove(TShiftState shift, int x, int y) {
    std::weak_ptr<void> alive = LifeToken();
    Derive::MouseMove(shift, x, y);
    if (alive.expired()) return;
    ContainerRefreshCore({x, y}, 0, shift, true);
    StartMouseTracking(this, GetBounds(), this);
}

void TcxContainer::CMMouseEnter(TMessage& m) {
    InheritedMessage(m);
    RefreshContainerAtMouse(this, true);
    // Starts tracking even when the refresh did not make the container hot, so that the leave is
    // still noticed.
    StartMouseTracking(this, GetBounds(), this);
}

void TcxContainer::CMMouseLeave(TMessage& m) {
    InheritedMessage(m);
    MouseTrackingLeave();
}

// The refresh with the invalid point removes the hot state. Tracking is stopped after it, so it
// ends whatever the refresh did.
void TcxContainer::MouseTrackingLeave() {
    ContainerLastMouseShift = 0;
    ContainerRefreshCore(InvalidPoint, 0, KeyboardShiftState(), true);
    StopMouseTracking(this);
}

// --- Window ---------------------------------------------------------------------

void TcxContainer::CreateParams(TCreateParams& params) {
    Derive::CreateParams(params);
    // Without these class styles a resize does not repaint the whole window by itself; Resize
    // refreshes and invalidates what is needed.
    params.WindowClass.style &= ~(CS_HREDRAW | CS_VREDRAW);
}

// Captions of 65 536 characters and more do not pass window creation: the
// window is made without one and gets the text afterwards.
void TcxContainer::CreateWindowHandle(const TCreateParams& params) {
    if (params.Caption.size() < 65536) {
        Derive::CreateWindowHandle(params);
        return;
    }
    TCreateParams empty = params;
    empty.Caption.clear();
    Derive::CreateWindowHandle(empty);
    // The text goes straight to the default window procedure, past the container's own message
    // handling.
    if (HandleAllocated())
        DefWindowProc(Handle(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(params.Caption.c_str()));
}

void TcxContainer::CreateHandle() {
    Derive::CreateHandle();
    // The inner window can be made only after its parent window exists. The refresh follows
    // because earlier ones were refused for lack of a handle.
    if (innerControl_ && innerControl_->Parent() == this) innerControl_->HandleNeeded();
    Refresh(false);
}

// Left empty without the inherited call, so the system draws no frame of its own; the border is
// part of what Paint draws.
void TcxContainer::WMNCPaint(TMessage&) {}

void TcxContainer::WMNCCalcSize(TMessage& m) {
    // Answering 0 without touching the rectangle makes the whole window client area, with no
    // system border, while the inner control is being placed.
    if (fittingCount_ > 0) {
        m.Result = 0;
        return;
    }
    InheritedMessage(m);
}

void TcxContainer::WMWindowPosChanging(TMessage& m) {
    if (HasState(csDestroying)) {
        m.Result = 0;
        return;
    }
    InheritedMessage(m);
    // If the container's own window still has the focus when it is moved or shown, the form is
    // told to give it to the inner control.
    if (innerControl_ && HandleAllocated() && GetFocus() == Handle() && innerControl_->CanFocus())
        if (TCustomForm* form = GetParentForm(this)) form->FocusControl(innerControl_);
}

// Between the border and the client rectangle the arrow shows, whatever
// cursor the control has.
void TcxContainer::WMSetCursor(TMessage& m) {
    // WParam is the window under the cursor, so messages passed up from the inner control's window
    // are left to the inherited handling.
    if (reinterpret_cast<HWND>(m.WParam) == Handle() && LOWORD(m.LParam) == HTCLIENT) {
        POINT screen{};
        GetCursorPos(&screen);
        TPoint p = ScreenToClient(screen);
        if (!InRect(GetClientBounds(), p)) {
            platform::SetCursor(LoadCursor(nullptr, IDC_ARROW));
            // A nonzero result tells Windows the cursor is set, so it is not replaced afterwards.
            m.Result = 1;
            return;
        }
    }
    InheritedMessage(m);
}

void TcxContainer::WndProc(TMessage& m) {
    // A hidden container ignores the focus message entirely; neither the inherited handling nor
    // the hand-over to the inner control runs.
    if (m.Msg == WM_SETFOCUS && !Visible()) return;
    // A press starts an automatic drag at once, as any platform control's
    // does, instead of waiting for the mouse to move.
    if ((m.Msg == WM_LBUTTONDOWN || m.Msg == WM_LBUTTONDBLCLK) && DragMode() == dmAutomatic && !IsDesigning()) {
        BeginAutoDrag();
        return;
    }
    // Keys that reach the container's window are sent on to the inner control, whose answer
    // becomes the result. The CN_ range covers the same three messages, key down, key up and
    // character, in the form the control library forwards them.
    if (innerControl_ && innerControl_->HandleAllocated() &&
        (m.Msg == WM_KEYDOWN || m.Msg == WM_KEYUP || m.Msg == WM_CHAR ||
         (m.Msg >= CN_KEYDOWN && m.Msg <= CN_KEYDOWN + 2))) {
        m.Result = SendMessage(innerControl_->Handle(), m.Msg, m.WParam, m.LParam);
        return;
    }
    Derive::WndProc(m);
}

// --- Drag, cursor and owner hook ---------------------------------------------------

namespace {

// Reaches another control's cancelled-drag notification, which the platform
// keeps protected.
struct DragCancelAccess : TControl {
    static void Tell(TControl* control) {
        // A protected member can be named through the derived class, but the pointer has the type
        // of the base and so may be called on any control.
        void (TControl::*canceled)() = &DragCancelAccess::DragCanceled;
        (control->*canceled)();
    }
};

}  // namespace

// Repeated for the inner control because a press on its window goes to it and not to the
// container; SetDragKind does the same.
void TcxContainer::SetDragMode(TDragMode mode) {
    Derive::SetDragMode(mode);
    if (innerControl_) innerControl_->SetDragMode(mode);
}

void TcxContainer::SetDragKind(TDragKind kind) {
    Derive::SetDragKind(kind);
    if (innerControl_) innerControl_->SetDragKind(kind);
}

TDragImageList* TcxContainer::GetDragImages() {
    return innerControl_ ? innerControl_->GetDragImages() : Derive::GetDragImages();
}

void TcxContainer::DragCanceled() {
    Derive::DragCanceled();
    if (innerControl_) DragCancelAccess::Tell(innerControl_);
}

void TcxContainer::CMCursorChanged(TMessage& m) {
    InheritedMessage(m);
    if (innerControl_) innerControl_->SetCursor(Cursor());
}

int TcxContainer::InvokeOwnerHook(int first, int second) {
    // Without a hook the answer is 0.
    return ownerHook_ ? ownerHook_(first, second) : 0;
}

// --- Shared routines ------------------------------------------------------------

void PostContainerScrollBarsUpdate(TcxContainer* container) {
    // The update is posted and not sent, so it runs after the current message is finished. A
    // container being destroyed, without a window or without an inner control has nothing to
    // update.
    if (container->HasState(csDestroying) || !container->HandleAllocated() || !container->InnerControl()) return;
    PostMessage(container->Handle(), CM_CONTAINERSCROLLBARS, 0, 0);
}

// Accepts the container itself or its inner control, which names its container. Null is returned
// for other controls and for null.
TcxContainer* ContainerOfControl(TWinControl* control) {
    if (auto* container = dynamic_cast<TcxContainer*>(control)) return container;
    if (auto* inner = dynamic_cast<IcxContainerInnerControl*>(control)) return inner->ContainerOf();
    return nullptr;
}

bool IsContainerPopupOwner(TWinControl* control) {
    TcxContainer* container = ContainerOfControl(control);
    return container && container->IsOwnedByPopup();
}

bool ContainerHandlesInnerMessage(TcxContainer* container, TMessage& message) {
    // TakesInnerMessage is asked only while there is an inner control and the container is not
    // being destroyed.
    return container->InnerControl() && !container->HasState(csDestroying) && container->TakesInnerMessage(message);
}

void FillSizeGripArea(TcxContainer* container, const TRect& rect) {
    TWinControl* inner = container->InnerControl();
    if (rect.Left >= rect.Right || rect.Top >= rect.Bottom || !inner || !inner->HandleAllocated()) return;
    // The window DC includes the area outside the client part, where the corner between the scroll
    // bars lies, so rect is in coordinates of the inner window and not of its client area.
    HDC dc = GetWindowDC(inner->Handle());
    HBRUSH brush = CreateSolidBrush(ColorToRGB(container->GetStyle()->GetLookAndFeel()->ActivePainter()->FormContentColor()));
    FillRect(dc, &rect, brush);
    DeleteObject(brush);
    ReleaseDC(inner->Handle(), dc);
}

}  // namespace foundation
