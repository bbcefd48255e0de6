// The look-and-feel radio button: its state from the mouse, the glyph and
// caption painting, the text margins, and its popup menu.
#include "ui/controls/buttons/radio_button.h"

#include "platform/forms/color_names.h"
#include "platform/forms/control_messages.h"
#include "platform/forms/graphics_objects.h"
#include "platform/forms/menus.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/text.h"
#include "platform/user/button.h"
#include "platform/user/input.h"
#include "platform/user/keys.h"
#include "platform/user/messages.h"
#include "platform/user/paint.h"
#include "ui/foundation/controls/control_utils.h"
#include "ui/foundation/graphics/canvas.h"
#include "ui/foundation/graphics/parent_background.h"
#include "ui/foundation/lookandfeel/look_and_feel.h"
#include "ui/foundation/theme/theme_manager.h"

namespace controls {

using namespace platform;
using foundation::TcxCanvas;

// Draws an owner-drawn BUTTON window and keeps its hot and pressed look in step with the mouse.
// Mouse, enter, leave and enabled changes all end in UpdateState, which stores one state value and
// invalidates only the glyph when that value changes; the repaint comes back as a draw request
// that CNDrawItem hands to PaintButton. Painting works out the glyph rectangle first, since the
// text, the clipping and the focus rectangle depend on it. Measuring and drawing both ask
// Painter(), so they agree on skin or look and feel. RadioPainterState translates the stored state
// for the painter and treats unknown values as normal.
foundation::TcxButtonState RadioPainterState(std::uint8_t state) {
    switch (state) {
        case rbsDisabled: return foundation::cxbsDisabled;
        case rbsHot: return foundation::cxbsHot;
        case rbsPressed: return foundation::cxbsPressed;
        default: return foundation::cxbsNormal;
    }
}

TcxRadioButton::TcxRadioButton(TComponent* owner) : Derive(owner) {
    // canvas_ wraps drawCanvas_, which has a device context only while PaintButton runs.
    // drawCanvas_ is declared first in the class and therefore outlives its wrapper.
    canvas_ = std::make_unique<TcxCanvas>(&drawCanvas_);
    lookAndFeel_ = std::make_unique<foundation::TcxLookAndFeel>(this);
    lookAndFeel_->OnChanged = [this](foundation::TcxLookAndFeel*, foundation::TcxLookAndFeelValues) {
        LookAndFeelChanged();
    };
    controlStyle_ |= csParentBackground;
}

// The callback captures this, so it is detached before the members go; a late change notice would
// otherwise reach a button that is half destroyed.
TcxRadioButton::~TcxRadioButton() { lookAndFeel_->OnChanged = nullptr; }

void TcxRadioButton::DeclareMessages(TMessageMap<TcxRadioButton>& map) {
    map.On<&TcxRadioButton::CNDrawItem>(CN_DRAWITEM);
    map.On<&TcxRadioButton::CNMeasureItem>(CN_MEASUREITEM);
    map.On<&TcxRadioButton::WMEraseBkgnd>(WM_ERASEBKGND);
    map.On<&TcxRadioButton::CMMouseEnter>(CM_MOUSEENTER);
    map.On<&TcxRadioButton::CMMouseLeave>(CM_MOUSELEAVE);
    map.On<&TcxRadioButton::CMSysColorChange>(CM_SYSCOLORCHANGE);
    map.On<&TcxRadioButton::BMSetCheck>(BM_SETCHECK);
    map.On<&TcxRadioButton::WMContextMenu>(WM_CONTEXTMENU);
    map.On<&TcxRadioButton::WMWindowPosChanged>(WM_WINDOWPOSCHANGED);
    map.On<&TcxRadioButton::CNKeyDown>(CN_KEYDOWN);
}

void TcxRadioButton::CreateParams(TCreateParams& params) {
    TRadioButton::CreateParams(params);
    // The button types are values in a bit field and not separate flags, so the old type is masked
    // out first. Merely adding BS_OWNERDRAW (0x0B) to BS_RADIOBUTTON (0x04) would give 0x0F, a
    // different type.
    params.Style = (params.Style & ~static_cast<DWORD>(BS_TYPEMASK)) | BS_OWNERDRAW;
}

foundation::TcxLookAndFeelPainterClass TcxRadioButton::Painter() const {
    if (foundation::TcxLookAndFeelPainterClass skin = lookAndFeel_->SkinPainter()) return skin;
    return lookAndFeel_->ActivePainter();
}

bool TcxRadioButton::IsNativeStyle() {
    // A skin overrides the native style, and without a theme handle for buttons the native path is
    // not taken even if the look and feel asks for it.
    return lookAndFeel_->NativeStyle() && !lookAndFeel_->SkinPainter() &&
           foundation::ThemeHandleOfPart(foundation::totButton) != nullptr;
}

void TcxRadioButton::LookAndFeelChanged() {
    if (HandleAllocated()) Invalidate();
}

void TcxRadioButton::SetTransparent(bool value) {
    if (value == transparent_) return;
    transparent_ = value;
    if (HandleAllocated()) Invalidate();
}

void TcxRadioButton::SetWordWrap(bool value) {
    if (value == wordWrap_) return;
    wordWrap_ = value;
    if (HandleAllocated()) Invalidate();
}

void TcxRadioButton::SetPopupMenu(TComponent* value) {
    if (value && !dynamic_cast<TPopupMenu*>(value) && !foundation::LibraryPopupMenuOf(value)) value = nullptr;
    // The old menu is released before the new one is registered, so setting the same menu again
    // still leaves one registration.
    if (popupMenu_) popupMenu_->RemoveFreeNotification(this);
    popupMenu_ = value;
    if (value) value->FreeNotification(this);
}

// Each margin moves its edge inwards and a negative one moves it out. For a single-line,
// non-native button standing alone with its caption on the right, 14,0,100,20 becomes
// 19,-1,100,20.
void TcxRadioButton::AdjustTextRect(TRect& rect, bool native) {
    // Left, top, right and bottom margins of each case.
    struct Margins {
        int l, t, r, b;
    };
    Margins m;
    const bool left = Alignment() == taLeftJustify;
    // Inside an in-place editor neither the alignment nor word wrap affects the margins.
    if (IsInplace()) {
        m = native ? Margins{3, 0, 0, 0} : Margins{5, 0, 1, 0};
    } else if (!native) {
        if (!wordWrap_) m = left ? Margins{2, -1, 1, 0} : Margins{5, -1, 0, 0};
        else m = left ? Margins{2, -1, 6, 0} : Margins{5, -1, 2, 0};
    } else {
        if (!wordWrap_) m = left ? Margins{0, -1, 1, 0} : Margins{3, -1, 0, 0};
        else m = left ? Margins{0, -1, 3, 0} : Margins{3, -1, 0, 0};
    }
    rect = TRect{rect.Left + m.l, rect.Top + m.t, rect.Right - m.r, rect.Bottom - m.b};
}

void TcxRadioButton::CalculateGlyphRect() {
    const TSize size = Painter()->RadioButtonExtent();
    // Centres the glyph: a height of 17 with a glyph of 13 puts it at 2. A glyph taller than the
    // button gets a negative top and overhangs.
    const int top = (Height() - size.cy) / 2;
    int left;
    // taRightJustify puts the caption on the right, so the glyph goes to the left edge, one pixel
    // in unless the button is native or in-place.
    if (Alignment() == taRightJustify) left = !IsNativeStyle() && !IsInplace() ? 1 : 0;
    else left = Width() - size.cx;
    glyphRect_ = TRect{left, top, left + size.cx, top + size.cy};
}

TRect TcxRadioButton::TextRect() {
    // The glyph rectangle is recomputed on every call because it depends on size, alignment and
    // style; calling TextRect therefore also overwrites glyphRect_.
    CalculateGlyphRect();
    TRect r{0, 0, Width(), Height()};
    if (Alignment() == taRightJustify) r.Left = glyphRect_.Right;
    else r.Right = glyphRect_.Left;
    AdjustTextRect(r, IsNativeStyle());
    return r;
}

void TcxRadioButton::UpdateState(TShiftState shift, TPoint p) {
    std::uint8_t state;
    const TRect client{0, 0, Width(), Height()};
    const bool inside = PtInRect(&client, p);
    // The order of these tests is the priority: disabled, then design time, then mouse capture,
    // then hover. A button that holds the capture stays hot when the pointer is dragged off it,
    // and one entered with a mouse button already down does not light up.
    if (!Enabled()) state = rbsDisabled;
    else if (HasState(csDesigning)) state = rbsNormal;
    else if (HandleAllocated() && GetCapture() == WindowHandle()) state = inside ? rbsPressed : rbsHot;
    else state = inside && (shift & (ssLeft | ssRight | ssMiddle)) == 0 ? rbsHot : rbsNormal;
    // Every mouse move arrives here, so an unchanged state must not cause a repaint.
    if (state == state_) return;
    state_ = state;
    InvalidateGlyph();
}

void TcxRadioButton::InvalidateGlyph() {
    if (!HandleAllocated()) return;
    CalculateGlyphRect();
    // One pixel more on each side covers drawing at the glyph's edge. No erase is asked for, since
    // PaintButton fills the background itself.
    const TRect r{glyphRect_.Left - 1, glyphRect_.Top - 1, glyphRect_.Right + 1, glyphRect_.Bottom + 1};
    InvalidateRect(WindowHandle(), &r, false);
}

void TcxRadioButton::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    // The inherited handler runs first because UpdateState looks at the mouse capture, which a
    // press or release may change.
    TRadioButton::MouseDown(button, shift, x, y);
    UpdateState(shift, TPoint{x, y});
}

void TcxRadioButton::MouseMove(TShiftState shift, int x, int y) {
    TRadioButton::MouseMove(shift, x, y);
    UpdateState(shift, TPoint{x, y});
}

void TcxRadioButton::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    TRadioButton::MouseUp(button, shift, x, y);
    UpdateState(shift, TPoint{x, y});
}

void TcxRadioButton::CMMouseEnter(TMessage& m) {
    InheritedMessage(m);
    if (m.LParam != 0 || !HandleAllocated()) return;
    TPoint p;
    // The message carries no pointer position, so the cursor is asked for it and converted to
    // client coordinates.
    GetCursorPos(&p);
    UpdateState(0, ScreenToClient(p));
}

void TcxRadioButton::CMMouseLeave(TMessage& m) {
    InheritedMessage(m);
    // The point -1,-1 lies outside every client area, so the state falls back to normal, or to hot
    // while the button holds the capture.
    if (m.LParam == 0) UpdateState(0, TPoint{-1, -1});
}

void TcxRadioButton::SetEnabled(bool value) {
    TRadioButton::SetEnabled(value);
    // The pointer is treated as outside, so a button enabled under a resting cursor becomes hot
    // only with the next mouse message.
    UpdateState(0, TPoint{-1, -1});
    if (HandleAllocated()) Invalidate();
}

void TcxRadioButton::CMSysColorChange(TMessage& m) {
    InheritedMessage(m);
    if (HandleAllocated()) Invalidate();
}

void TcxRadioButton::WMWindowPosChanged(TMessage& m) {
    InheritedMessage(m);
    // A transparent button shows its parent's pixels, and these no longer fit once it has moved or
    // changed size.
    if (IsTransparentNow() && HandleAllocated()) Invalidate();
}

void TcxRadioButton::BMSetCheck(TMessage& m) {
    InheritedMessage(m);
    InvalidateGlyph();
}

// Reports the erase as done: PaintButton covers the whole client area, and erasing before it would
// flicker.
void TcxRadioButton::WMEraseBkgnd(TMessage& m) { m.Result = 1; }

void TcxRadioButton::CNMeasureItem(TMessage& m) {
    auto* item = reinterpret_cast<MEASUREITEMSTRUCT*>(m.LParam);
    item->itemWidth = static_cast<UINT>(Width());
    item->itemHeight = static_cast<UINT>(Height());
    m.Result = 1;
}

void TcxRadioButton::CNKeyDown(TMessage& m) {
    // A menu shortcut is used up here and does not reach the inherited key handling.
    if (popupMenu_ && foundation::PopupMenuShortCut(popupMenu_, m)) {
        m.Result = 1;
        return;
    }
    InheritedMessage(m);
}

void TcxRadioButton::ShowPopupMenu(TComponent* menu, int x, int y) { foundation::PopupMenuAtPoint(this, menu, x, y); }

void TcxRadioButton::WMContextMenu(TMessage& m) {
    TPoint p{GET_X_LPARAM(m.LParam), GET_Y_LPARAM(m.LParam)};
    // Windows sends -1,-1 when the menu is asked for from the keyboard. The menu then opens at the
    // button's top left corner, while a mouse request outside the client area is ignored.
    const bool keyboard = p.X == -1 && p.Y == -1;
    const TRect client{0, 0, Width(), Height()};
    InheritedMessage(m);
    if (!keyboard && !PtInRect(&client, ScreenToClient(p))) return;
    if (keyboard) p = ClientToScreen(TPoint{0, 0});
    if (popupMenu_) ShowPopupMenu(popupMenu_, p.X, p.Y);
}

void TcxRadioButton::CNDrawItem(TMessage& m) {
    m.Result = 1;
    if (HasState(csDestroying)) return;
    const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(m.LParam);
    // A focus change repaints the whole button: drawing the smoothed caption
    // again over itself would darken it, and the focus rectangle is drawn
    // with the rest rather than toggled.
    PaintButton(false, item->hDC, (item->itemState & ODS_FOCUS) != 0);
}

TColor TcxRadioButton::GlyphBackgroundColor() {
    if (!IsTransparentNow()) return Color();
    return lookAndFeel_->SkinPainter() ? foundation::clcxNone : foundation::clcxDefault;
}

void TcxRadioButton::FillBackground(TcxCanvas* canvas, const TRect& rect) {
    if (IsTransparentNow()) foundation::PaintParentBackground(this, canvas, rect, false);
    else canvas->FillWithColor(rect, Color());
}

void TcxRadioButton::PaintButton(bool focusOnly, HDC dc, bool focused) {
    // The device context is only lent for this call, so the handle is cleared again at the end,
    // and PushDC and PopDC keep changes to it from leaking out.
    drawCanvas_.SetHandle(dc);
    TcxCanvas* canvas = canvas_.get();
    canvas->PushDC();
    const bool native = IsNativeStyle();
    const TRect client{0, 0, Width(), Height()};
    CalculateGlyphRect();
    if (!focusOnly) {
        // A glyph drawn without a background colour of its own needs the
        // background under its round corners first.
        const bool backgroundFirst = native || IsTransparentNow();
        // There are two orders. Native or transparent buttons fill everything and draw the glyph
        // on top. Otherwise the glyph brings its own background, its rectangle is cut out of the
        // clip region and the rest is filled, so the glyph is never painted over.
        if (backgroundFirst) FillBackground(canvas, client);
        const bool checked = Checked();
        Painter()->PaintRadioButton(canvas, glyphRect_.Left, glyphRect_.Top, RadioPainterState(state_), checked,
                                    focused, GlyphBackgroundColor());
        canvas->CutClipRect(glyphRect_);
        if (!backgroundFirst) FillBackground(canvas, client);
    }
    DrawCaption(canvas, native);
    if (focused && !Caption().empty()) {
        std::string caption = Caption();
        TRect text = TextRect();
        TRect extent = text;
        HDC cdc = canvas->DCHandle();
        // DT_CALCRECT only measures. The focus rectangle is centred from the result: a text height
        // of 20 starting at 0 and an extent of 14 give a shift of 3, so the focus runs from 2 to
        // 19.
        DrawText(cdc, caption, &extent, DT_CALCRECT | (wordWrap_ ? DT_WORDBREAK : DT_SINGLELINE));
        const int shift = (text.Height() - extent.Height()) / 2;
        TRect focus{extent.Left - 1, extent.Top + shift - 1, extent.Right + 1, extent.Bottom + shift + 2};
        if (IsInplace()) {
            // In an in-place editor the focus rectangle stays one pixel clear of the top and
            // bottom edges.
            focus.Top = std::max(focus.Top, 1);
            focus.Bottom = std::min(focus.Bottom, Height() - 1);
            focus.Right = std::min(focus.Right, Width());
        } else {
            TRect bounded;
            IntersectRect(&bounded, &focus, &client);
            focus = bounded;
            // With the caption on the left, the focus rectangle ends where the glyph begins.
            if (Alignment() == taLeftJustify) focus.Right = std::min(focus.Right, glyphRect_.Left);
        }
        SetTextColor(cdc, ColorToRGB(clBlack));
        SetBkColor(cdc, ColorToRGB(Color()));
        DrawFocusRect(cdc, &focus);
    }
    canvas->PopDC();
    drawCanvas_.SetHandle(nullptr);
}

void TcxRadioButton::CaptionFontAndColor(TFont* font, TColor& color) {
    font->Assign(Font());
    const TColor fontColor = Font()->Color();
    // Disabled comes before any font colour. clWindowText counts as no choice and takes the
    // painter's text colour; another font colour is used as it is.
    if (!Enabled()) color = clBtnShadow;
    else if (fontColor == clWindowText) color = Painter()->GroupBoxTextColor(true);
    else color = fontColor;
}

void TcxRadioButton::DrawCaption(TcxCanvas* canvas, bool native) {
    (void)native;
    std::string caption = Caption();
    if (caption.empty()) return;
    TFont font;
    TColor color = clWindowText;
    CaptionFontAndColor(&font, color);
    canvas->AssignFont(&font);
    HDC dc = canvas->DCHandle();
    SelectObject(dc, canvas->CurrentFont()->Handle());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, ColorToRGB(color));
    TRect r = TextRect();
    // DrawText applies DT_VCENTER only together with DT_SINGLELINE, so a wrapped caption starts at
    // the top of its rectangle, and DT_NOCLIP lets it run past the bottom.
    DrawText(dc, caption, &r, DT_LEFT | DT_VCENTER | (wordWrap_ ? DT_WORDBREAK | DT_NOCLIP : DT_SINGLELINE));
}

}  // namespace controls
