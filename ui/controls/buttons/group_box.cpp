// The group box: panel style, the caption's and the frame's geometry, the
// client area, accelerators and the skin's non-client caption.
#include "ui/controls/buttons/group_box.h"
#include "ui/controls/buttons/text_metrics.h"

#include <algorithm>

#include "platform/forms/bitmap.h"
#include "platform/forms/canvas.h"
#include "platform/forms/control_drawing.h"
#include "platform/forms/control_messages.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/text.h"
#include "platform/user/message_loop.h"
#include "platform/user/messages.h"
#include "platform/user/paint.h"
#include "platform/user/window.h"
#include "ui/editors/paint_utils.h"
#include "ui/foundation/containers/container_style.h"
#include "ui/foundation/lookandfeel/look_and_feel.h"
#include "ui/foundation/theme/theme_manager.h"

namespace controls {

using namespace platform;
using foundation::TcxContainerBorderStyle;

// --- Panel style ------------------------------------------------------------------

void TcxPanelStyle::Changed(bool always) {
    // An inactive panel style has no effect on the layout, so its changes are only stored.
    // Switching it on or off passes true, because after switching off active_ is already false and
    // the box must still be laid out again.
    if (always || active_) owner_->PanelStyleChanged();
}

void TcxPanelStyle::SetActive(bool value) {
    if (value == active_) return;
    active_ = value;
    Changed(true);
}

void TcxPanelStyle::SetBorderWidth(int value) {
    if (value == borderWidth_ || value < 0) return;
    borderWidth_ = value;
    Changed(false);
}

void TcxPanelStyle::SetCaptionIndent(int value) {
    // Clamped before the comparison, so setting 0 while the indent is 2 counts as no change.
    value = std::max(2, value);
    if (value == captionIndent_) return;
    captionIndent_ = value;
    Changed(false);
}

void TcxPanelStyle::SetOfficeBackgroundKind(TcxPanelOffice11BackgroundKind value) {
    if (value == officeBackgroundKind_) return;
    officeBackgroundKind_ = value;
    if (active_ && owner_->ActiveStyle()->GetLookAndFeel()->Kind() == foundation::lfOffice11)
        owner_->PanelStyleChanged();
}

void TcxPanelStyle::SetWordWrap(bool value) {
    if (value == wordWrap_) return;
    wordWrap_ = value;
    Changed(false);
}

void TcxPanelStyle::Assign(TPersistent* source) {
    // A null source or one of another class ends up in the inherited Assign.
    auto* other = dynamic_cast<TcxPanelStyle*>(source);
    if (!other) return TPersistent::Assign(source);
    // Goes through the setters, so each value that differs notifies the owner by itself. The
    // active state comes first and decides whether the later ones do.
    SetActive(other->active_);
    SetCaptionIndent(other->captionIndent_);
    SetWordWrap(other->wordWrap_);
    SetOfficeBackgroundKind(other->officeBackgroundKind_);
}

const TClassInfo& TcxCustomGroupBoxProperties::GetContainerClass() { return TcxCustomGroupBox::StaticClass(); }

editors::TcxCustomEdit* TcxCustomGroupBoxProperties::CreateContainer(TComponent* owner, bool isInplace) {
    return new TcxGroupBox(owner, isInplace);
}

// --- Group box --------------------------------------------------------------------

UINT WM_DXUPDATENONCLIENTAREA() {
    // Windows gives the number at run time and returns the same one for the same name, so it is
    // asked for once and kept.
    static const UINT message = RegisterWindowMessage("WM_DXUPDATENONCLIENTAREA");
    return message;
}

TcxCustomGroupBox::TcxCustomGroupBox(TComponent* owner, bool isInplace) : Derive(owner, isInplace) {
    ReplaceProperties(std::make_unique<TcxCustomGroupBoxProperties>(this));
    controlStyle_ |= csAcceptsControls | csCaptureMouse | csClickEvents;
    captionFont_ = std::make_unique<TFont>();
    // The font object has to exist before this call, which copies the style's font into it and
    // leaves an in-place box's font alone.
    RefreshCaptionFont();
    panelStyle_ = CreatePanelStyle();
    SetTabStop(false);
    SetParentColor(!GetStyle()->ValueAssigned(foundation::csvColor));
    SetBounds(Left(), Top(), 185, 105);
}

TcxCustomGroupBox::~TcxCustomGroupBox() {
    // From here on RefreshCaptionFont and PanelStyleChanged find null pointers and return at once.
    captionFont_.reset();
    panelStyle_.reset();
}

void TcxCustomGroupBox::DeclareMessages(TMessageMap<TcxCustomGroupBox>& map) {
    map.On<&TcxCustomGroupBox::CMDialogChar>(CM_DIALOGCHAR);
    map.On<&TcxCustomGroupBox::CMTextChanged>(CM_TEXTCHANGED);
    map.On<&TcxCustomGroupBox::CMEnabledChanged>(CM_ENABLEDCHANGED);
    map.On<&TcxCustomGroupBox::WMNCCalcSize>(WM_NCCALCSIZE);
    map.On<&TcxCustomGroupBox::WMNCPaint>(WM_NCPAINT);
    map.On<&TcxCustomGroupBox::WMUpdateNonClientArea>(WM_DXUPDATENONCLIENTAREA());
}

std::unique_ptr<TcxPanelStyle> TcxCustomGroupBox::CreatePanelStyle() { return std::make_unique<TcxPanelStyle>(this); }

foundation::TcxContainerStyle* TcxCustomGroupBox::ActiveStyle() {
    return Enabled() ? GetStyle() : GetStyleDisabled();
}

void TcxCustomGroupBox::RefreshCaptionFont() {
    // The font follows the enabled state through ActiveStyle, so whatever changes that state or
    // the style must call this before the caption is measured.
    if (captionFont_ && !IsEditInplace()) captionFont_->Assign(ActiveStyle()->GetFont());
}

void TcxCustomGroupBox::StyleChanged(TObject* style) {
    // Refreshed first, so that the inherited handling and the frame's new size already measure
    // with the new font.
    RefreshCaptionFont();
    Derive::StyleChanged(style);
    RefreshNonClientFrame();
}

void TcxCustomGroupBox::SetAlignment(TcxCaptionAlignment value) {
    if (value == alignment_) return;
    alignment_ = value;
    PanelStyleChanged();
}

void TcxCustomGroupBox::SetPanelStyle(TcxPanelStyle* value) {
    panelStyle_->Assign(value);
    PanelStyleChanged();
}

void TcxCustomGroupBox::PanelStyleChanged() {
    // Null until the constructor has made the style. The order below matters: the font feeds the
    // measuring, the view info feeds the client area, and the frame must have its new size before
    // the children are aligned. Without a window only the view info is updated, and CreateWnd
    // refreshes the frame later.
    if (!panelStyle_) return;
    RefreshCaptionFont();
    CalculateGroupBoxViewInfo();
    RefreshNonClientFrame();
    if (HandleAllocated()) {
        Realign();
        Invalidate();
    }
}

void TcxCustomGroupBox::SetCtl3D(bool value) {
    if (value == ctl3D_) return;
    ctl3D_ = value;
    if (HandleAllocated()) Invalidate();
}

bool TcxCustomGroupBox::Transparent() { return ActiveProperties()->Transparent(); }

bool TcxCustomGroupBox::PaintsNatively() {
    foundation::TcxLookAndFeel* lookAndFeel = GetStyle()->GetLookAndFeel();
    // A skin beats the native theme. Office 11 counts as native even when NativeStyle is off, but
    // in both cases the button theme must be there to paint with.
    if (lookAndFeel->SkinPainter()) return false;
    if (!lookAndFeel->NativeStyle() && lookAndFeel->Kind() != foundation::lfOffice11) return false;
    return foundation::ThemeHandleOfPart(foundation::totButton) != nullptr;
}

TcxContainerBorderStyle TcxCustomGroupBox::GroupBoxBorderStyle() {
    TcxContainerBorderStyle border = ActiveStyle()->GetBorderStyle();
    // Both styles are laid out as a single line; their special colour is chosen in
    // CalculateGroupBoxViewInfo from the style as declared.
    if (border == foundation::cbsUltraFlat || border == foundation::cbsOffice11) border = foundation::cbsSingle;
    return border;
}

TSize TcxCustomGroupBox::CaptionExtent() {
    std::string caption = Caption();
    // The zero extent is how FramedCaptionRect and CalculateSkinCaption recognise a box without a
    // caption.
    if (caption.empty()) return {0, 0};
    return MeasureCaption(captionFont_.get(), caption,
                          GroupBoxTextFlags(alignment_, panelStyle_->Active(), panelStyle_->WordWrap()));
}

TRect TcxCustomGroupBox::FrameInsets() {
    TRect insets{};
    if (IsEditInplace() || panelStyle_->Active() || alignment_ == alCenterCenter) return insets;
    // Half a line of text puts the frame line at the caption's middle. A "Wg" height of 13 gives h
    // = 6, so the frame moves in by 7 at the top or bottom and by 6 at the left or right.
    const int h = TextHeightIn(captionFont_.get(), "Wg") / 2;
    switch (cxCaptionSideOfAlignment(alignment_)) {
        case cxCaptionTop: insets.Top = h + 1; break;
        case cxCaptionBottom: insets.Bottom = h + 1; break;
        case cxCaptionLeft: insets.Left = h; break;
        case cxCaptionRight: insets.Right = h; break;
        default: break;
    }
    return insets;
}

int TcxCustomGroupBox::SkinCaptionBand() {
    foundation::TcxLookAndFeelPainterClass skin = GetStyle()->GetLookAndFeel()->SkinPainter();
    const int side = cxCaptionSideOfAlignment(alignment_);
    if (!skin || side == cxCaptionNone) return 0;
    const TRect margins = skin->GroupBoxFrameWidths(true, side);
    const TSize extent = CaptionExtent();
    // The band never gets thinner than a line of "Qq". An empty caption therefore still yields a
    // band, and callers have to rule that case out themselves, as HasNonClientCaption does.
    const int text = std::max(extent.cy, TextHeightIn(captionFont_.get(), "Qq"));
    int band = text + (side == cxCaptionTop || side == cxCaptionBottom ? margins.Top + margins.Bottom
                                                                        : margins.Left + margins.Right);
    // The handler has the last word on the band. It runs on each call, and WMNCCalcSize and
    // WMNCPaint call separately, so it must answer the same for the same state or the space
    // reserved and the space painted differ.
    if (OnMeasureCaptionHeight) OnMeasureCaptionHeight(this, skin, band);
    return band;
}

TRect TcxCustomGroupBox::ContentExtents() {
    const TcxContainerBorderStyle border = GroupBoxBorderStyle();
    const bool native = PaintsNatively();
    const int w = native ? (border == foundation::cbsNone ? 0 : 2) : foundation::ContainerBorderWidth(border);
    TRect e{w, w, w, w};
    // Read from the last calculation, not worked out here, so CalculateGroupBoxViewInfo has to run
    // first, as AdjustClientRect makes sure.
    const bool shadow = gbViewInfo_.Shadow;
    if (shadow) {
        e.Right += 3;
        e.Bottom += 3;
    }
    foundation::TcxLookAndFeelPainterClass skin = GetStyle()->GetLookAndFeel()->SkinPainter();
    const int side = cxCaptionSideOfAlignment(alignment_);
    if (skin) {
        const TRect m = panelStyle_->Active() ? skin->PanelFrameWidths() : skin->GroupBoxFrameWidths(false, side);
        e = {e.Left + m.Left, e.Top + m.Top, e.Right + m.Right, e.Bottom + m.Bottom};
    }
    if (IsEditInplace() || panelStyle_->Active() || side == cxCaptionNone) return e;
    // The caption side's distance is replaced, not added to. Without a skin, a native border of 2
    // and a text height of 13 give 13 + 2 + 3 = 18, so a top caption ends with 2, 18, 2, 2 for
    // left, top, right and bottom.
    const int value = TextHeightIn(captionFont_.get(), "Wg") + e.Top + (skin ? 0 : 3);
    switch (side) {
        case cxCaptionTop: e.Top = value; break;
        case cxCaptionBottom: e.Bottom = value; break;
        case cxCaptionLeft: e.Left = value; break;
        case cxCaptionRight: e.Right = value; break;
        default: break;
    }
    return e;
}

TRect TcxCustomGroupBox::ChildAreaRect() {
    TRect rect{0, 0, Width(), Height()};
    // A box being destroyed leaves the rectangle as it is, so the result is then the whole box.
    AdjustClientRect(rect);
    return rect;
}

void TcxCustomGroupBox::AdjustClientRect(TRect& rect) {
    if (HasState(csDestroying)) return;
    CalculateGroupBoxViewInfo();
    const TRect e = ContentExtents();
    // The incoming rectangle is overwritten, not narrowed; the result depends only on the box's
    // size and state.
    rect = TRect{e.Left, e.Top, Width() - e.Right, Height() - e.Bottom};
    if (panelStyle_->Active()) {
        const int b = panelStyle_->BorderWidth();
        rect = TRect{rect.Left + b, rect.Top + b, rect.Right - b, rect.Bottom - b};
    }
}

void TcxCustomGroupBox::CalculateSkinCaption(TcxGroupBoxViewInfo& vi, TSize extent) {
    const int side = cxCaptionSideOfAlignment(alignment_);
    foundation::TcxLookAndFeelPainterClass skin = vi.SkinPainter;
    // Set before the early return, so a box without a caption still has its frame. The skin's
    // frame takes the full bounds and is not moved in as in the unskinned case.
    vi.FrameRect = vi.Bounds;
    TRect caption = vi.Bounds;
    if (extent.cx == 0 && extent.cy == 0) {
        vi.CaptionRect = vi.TextRect = {};
        return;
    }
    const TRect margins = skin->GroupBoxFrameWidths(true, side);
    const int band = SkinCaptionBand();
    switch (side) {
        case cxCaptionTop: caption.Bottom = caption.Top + band; break;
        case cxCaptionBottom: caption.Top = caption.Bottom - band; break;
        case cxCaptionLeft: caption.Right = caption.Left + band; break;
        case cxCaptionRight: caption.Left = caption.Right - band; break;
        // Only alCenterCenter gets here. SkinCaptionBand is 0 for it, so the caption takes the
        // size of the text itself.
        default: {
            const int left = (vi.Bounds.Width() - extent.cx) / 2, top = (vi.Bounds.Height() - extent.cy) / 2;
            caption = {left, top, left + extent.cx, top + extent.cy};
            break;
        }
    }
    TRect text{caption.Left + margins.Left, caption.Top + margins.Top, caption.Right - margins.Right,
               caption.Bottom - margins.Bottom};
    if (side == cxCaptionTop || side == cxCaptionBottom) {
        // Places the text along the band. With bounds 185 wide, side margins of 4 and a text of
        // 40, the space is 177 and free is 137; alTopCenter moves the text by 68, to 72 through
        // 112.
        const int free = text.Width() - extent.cx;
        if (alignment_ == alTopRight || alignment_ == alBottomRight) text.Left += free;
        else if (alignment_ == alTopCenter || alignment_ == alBottomCenter) text.Left += free / 2;
        text.Right = text.Left + extent.cx;
    } else if (side == cxCaptionLeft || side == cxCaptionRight) {
        // The text is turned on these sides, so its length extent.cx is laid along the height.
        const int free = text.Height() - extent.cx;
        if (alignment_ == alLeftBottom || alignment_ == alRightBottom) text.Top += free;
        else if (alignment_ == alLeftCenter || alignment_ == alRightCenter) text.Top += free / 2;
        text.Bottom = text.Top + extent.cx;
    }
    vi.CaptionRect = caption;
    vi.TextRect = text;
}

const TcxGroupBoxViewInfo& TcxCustomGroupBox::CalculateGroupBoxViewInfo() {
    // Refills the one stored view info from the box's current state, so the reference returned
    // shows new values after the next call. Painters and native style come from the normal style's
    // look and feel, while border and colours come from the active style and so follow the enabled
    // state.
    TcxGroupBoxViewInfo& vi = gbViewInfo_;
    foundation::TcxLookAndFeel* lookAndFeel = GetStyle()->GetLookAndFeel();
    foundation::TcxContainerStyle* style = ActiveStyle();
    vi.Bounds = {0, 0, Width(), Height()};
    vi.Enabled = Enabled();
    vi.SkinPainter = lookAndFeel->SkinPainter();
    vi.Painter = lookAndFeel->ActivePainter();
    vi.NativeStyle = PaintsNatively();
    vi.BorderStyle = GroupBoxBorderStyle();
    // GroupBoxBorderStyle has already turned these two styles into a single line, so the colour
    // must be picked from the declared one.
    const TcxContainerBorderStyle declared = style->GetBorderStyle();
    if (declared == foundation::cbsUltraFlat || declared == foundation::cbsOffice11)
        vi.BorderColor = vi.Enabled ? editors::cxEditBorderColor(declared == foundation::cbsOffice11) : clBtnShadow;
    else
        vi.BorderColor = style->GetBorderColor();
    vi.BackgroundColor = style->GetColor();
    const int side = cxCaptionSideOfAlignment(alignment_);
    const bool panel = panelStyle_->Active();
    // Uses NativeStyle and SkinPainter, which must be filled in above. A framed box has a shadow
    // only with its caption at the top or left, so FramedCaptionRect gets a shadow of 0 for the
    // other alignments.
    vi.Shadow = style->GetShadow() && (panel || side == cxCaptionTop || side == cxCaptionLeft) && !vi.NativeStyle &&
                !vi.SkinPainter;
    const int s = vi.Shadow ? 3 : 0;
    const TSize extent = CaptionExtent();
    const int w = Width(), h = Height();
    if (panel) {
        TRect bounds = vi.Bounds;
        if (!vi.NativeStyle && !vi.SkinPainter) {
            bounds.Right -= s;
            bounds.Bottom -= s;
        }
        vi.FrameRect = bounds;
        const int border = foundation::ContainerBorderWidth(vi.BorderStyle);
        bounds = {bounds.Left + border, bounds.Top + border, bounds.Right - border, bounds.Bottom - border};
        // The indent comes off before measuring, so a wrapped caption breaks at the width it will
        // really have.
        bounds = IndentPanelBounds(alignment_, bounds, panelStyle_->CaptionIndent());
        std::string caption = Caption();
        // Measured against a width, unlike CaptionExtent. The minimum of 1 covers a box so narrow
        // that border and indent leave nothing.
        const TSize measured = MeasureCaption(captionFont_.get(), caption,
                                              GroupBoxTextFlags(alignment_, true, panelStyle_->WordWrap()),
                                              std::max(1, bounds.Width()));
        vi.CaptionRect = caption.empty() ? TRect{} : PanelCaptionRect(alignment_, bounds, measured);
        vi.TextRect = vi.CaptionRect;
    } else if (vi.SkinPainter) {
        CalculateSkinCaption(vi, extent);
    } else {
        vi.CaptionRect = FramedCaptionRect(alignment_, w, h, s, extent);
        vi.TextRect = vi.CaptionRect;
        const TRect insets = FrameInsets();
        // In a box of 185 x 105 with a shadow of 3 and a "Wg" height of 13, a top caption gives 0,
        // 7, 182, 102: the line starts at 7, within a caption that begins at 0.
        vi.FrameRect = {insets.Left, insets.Top, w - s - insets.Right, h - s - insets.Bottom};
    }
    return vi;
}

bool TcxCustomGroupBox::HasNonClientCaption() {
    // Decides for both WMNCCalcSize and WMNCPaint, so the band is painted under the same
    // conditions it is reserved. A centred caption is excluded because it belongs to no side.
    return !panelStyle_->Active() && NonClientCaptionAllowed() && GetStyle()->GetLookAndFeel()->SkinPainter() &&
           !Caption().empty() && alignment_ != alCenterCenter;
}

void TcxCustomGroupBox::Resize() {
    Derive::Resize();
    // The band lies outside the client area, so Invalidate alone would not repaint it; RDW_FRAME
    // together with RDW_INVALIDATE does.
    if (HasNonClientCaption() && HandleAllocated())
        RedrawWindow(WindowHandle(), nullptr, RDW_FRAME | RDW_INVALIDATE);
    if (redrawOnResize_ && HandleAllocated() &&
        (PaintsNatively() || GetStyle()->GetLookAndFeel()->SkinPainter() ||
         foundation::AreVisualStylesAvailable()))
        Invalidate();
}

void TcxCustomGroupBox::CreateWnd() {
    Derive::CreateWnd();
    // Needs the window, since the refresh returns at once without a handle.
    RefreshNonClientFrame();
}

void TcxCustomGroupBox::RefreshNonClientFrame() {
    if (!HandleAllocated() || HasState(csDestroying)) return;
    // Nothing moves or resizes; SWP_FRAMECHANGED makes Windows send WM_NCCALCSIZE again, which
    // lets WMNCCalcSize add or drop the band.
    SetWindowPos(WindowHandle(), nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    // Posted, so the repaint and the new alignment of the children run once the current change is
    // finished.
    PostMessage(WindowHandle(), WM_DXUPDATENONCLIENTAREA(), 0, 0);
}

void TcxCustomGroupBox::WMUpdateNonClientArea(TMessage&) {
    // The message waits in the queue, so the state is tested again when it arrives.
    if (!HandleAllocated()) return;
    RedrawWindow(WindowHandle(), nullptr, RDW_FRAME | RDW_ALLCHILDREN | RDW_ERASE | RDW_INVALIDATE);
    Realign();
}

void TcxCustomGroupBox::WMNCCalcSize(TMessage& m) {
    // The inherited handling comes first and leaves the client rectangle in LParam; the band is
    // then cut from what remains.
    InheritedMessage(m);
    if (!HasNonClientCaption()) return;
    // Valid for both forms of WM_NCCALCSIZE: LParam points to a rectangle, or to a structure whose
    // first member is that rectangle.
    auto* rect = reinterpret_cast<TRect*>(m.LParam);
    const int band = SkinCaptionBand();
    switch (cxCaptionSideOfAlignment(alignment_)) {
        case cxCaptionTop: rect->Top += band; break;
        case cxCaptionBottom: rect->Bottom -= band; break;
        case cxCaptionLeft: rect->Left += band; break;
        case cxCaptionRight: rect->Right -= band; break;
        default: break;
    }
}

void TcxCustomGroupBox::WMNCPaint(TMessage& m) {
    InheritedMessage(m);
    if (!HasNonClientCaption()) return;
    // A window DC covers the whole window with its origin at the window's corner, so the
    // rectangles below count from there and not from the client area.
    HDC dc = GetWindowDC(WindowHandle());
    if (!dc) return;
    TCanvas canvas;
    canvas.SetHandle(dc);
    foundation::TcxCanvas cx(&canvas);
    const int band = SkinCaptionBand();
    TRect window{0, 0, Width(), Height()};
    TRect captionBand = window;
    switch (cxCaptionSideOfAlignment(alignment_)) {
        case cxCaptionTop: captionBand.Bottom = band; break;
        case cxCaptionBottom: captionBand.Top = window.Bottom - band; break;
        case cxCaptionLeft: captionBand.Right = band; break;
        case cxCaptionRight: captionBand.Left = window.Right - band; break;
        default: break;
    }
    // The clip keeps PaintCaption inside the band, so the client area is not painted over.
    cx.PushClipRegion();
    cx.NarrowClipRect(captionBand);
    PaintCaption(&cx);
    cx.PopClipRegion();
    // The canvas lets go of the DC before it is released, so it does not hold a dead handle when
    // it is destroyed.
    canvas.SetHandle(nullptr);
    ReleaseDC(WindowHandle(), dc);
}

void TcxCustomGroupBox::CMTextChanged(TMessage& m) {
    InheritedMessage(m);
    // A caption that becomes empty or stops being empty removes or adds the skin's band, so the
    // client area must be worked out again before the children are aligned.
    RefreshNonClientFrame();
    if (HandleAllocated()) {
        Realign();
        Invalidate();
    }
}

void TcxCustomGroupBox::CMEnabledChanged(TMessage& m) {
    InheritedMessage(m);
    // Enabling switches ActiveStyle, and with it the font, which has to be right before
    // EnabledChanged and the repaint.
    RefreshCaptionFont();
    EnabledChanged();
    if (HandleAllocated()) Invalidate();
}

void TcxCustomGroupBox::CMDialogChar(TMessage& m) {
    if (IsAccel(static_cast<char16_t>(m.WParam), Caption()) && CanFocus()) {
        // Set only around SelectNext, so code that runs during the focus change can tell an
        // accelerator from other ways into the box.
        selectingFirstChild_ = true;
        SelectNext(nullptr, true, true);
        selectingFirstChild_ = false;
        // A non-zero result marks the key as handled. A key that does not match, or a box that
        // cannot take the focus, goes to the inherited handling instead.
        m.Result = 1;
        return;
    }
    InheritedMessage(m);
}

}  // namespace controls
