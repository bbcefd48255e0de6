// The label.
#include "platform/forms/label.h"

#include "platform/forms/control_drawing.h"
#include "platform/forms/graphics_objects.h"
#include "platform/gdi/text.h"
#include "platform/user/paint.h"

namespace platform {

// Draws a caption on its parent's surface and, with AutoSize on, keeps the label's bounds fitted
// to it. Painting and measuring both go through DoDrawText with the same TextFlags, so the
// measured size agrees with what is drawn. Changes of text, font, wrapping or accelerator display
// end in AdjustBounds, while alignment, layout and transparency just repaint. The control to focus
// is a borrowed pointer, guarded by free notifications.
TCustomLabel::TCustomLabel(TComponent* owner) : Derive(owner) {
    controlStyle_ |= csOpaque | csReplicatable;
    SetParentColor(true);
    SetBounds(0, 0, 65, 17);
    SetAutoSize(true);
}

void TCustomLabel::DeclareMessages(TMessageMap<TCustomLabel>& map) {
    map.On<&TCustomLabel::CMTextChanged>(CM_TEXTCHANGED);
    map.On<&TCustomLabel::CMFontChanged>(CM_FONTCHANGED);
    map.On<&TCustomLabel::CMDialogChar>(CM_DIALOGCHAR);
}

UINT TCustomLabel::TextFlags() const {
    UINT flags = DT_EXPANDTABS;
    if (wordWrap_) flags |= DT_WORDBREAK;
    if (!showAccelChar_) flags |= DT_NOPREFIX;
    return flags;
}

void TCustomLabel::DoDrawText(TRect& rect, UINT flags) {
    std::string text = GetLabelText();
    // An empty caption still takes one line's height.
    if ((flags & DT_CALCRECT) && (text.empty() || (showAccelChar_ && text == "&"))) text += ' ';
    DrawCaptionText(Canvas()->Handle(), Font(), text, rect, flags, Enabled());
}

void TCustomLabel::Paint() {
    TRect client = ClientRect();
    if (!Transparent()) {
        Canvas()->Brush()->SetColor(Color());
        Canvas()->Brush()->SetStyle(bsSolid);
        Canvas()->FillRect(client);
    }
    TRect rect = client;
    // The text is measured first to find the spare height. With a client 40 high and text 16 high
    // the offset is 24: the top moves by 24 for tlBottom and by 12 for tlCenter.
    if (layout_ != tlTop) {
        TRect measured = client;
        DoDrawText(measured, TextFlags() | DT_CALCRECT);
        const int offset = client.Height() - measured.Height();
        rect.Top += layout_ == tlBottom ? offset : offset / 2;
    }
    const UINT align = alignment_ == taRightJustify ? DT_RIGHT : alignment_ == taCenter ? DT_CENTER : DT_LEFT;
    DoDrawText(rect, TextFlags() | align);
}

void TCustomLabel::AdjustBounds() {
    if (HasState(csReading | csLoading) || !AutoSize()) return;
    TRect rect = ClientRect();
    // A graphic control has no window of its own, so the canvas borrows the screen's device
    // context to measure. Both ways out detach it from the canvas before releasing it.
    HDC dc = GetDC(nullptr);
    Canvas()->Lock();
    Canvas()->SetHandle(dc);
    try {
        DoDrawText(rect, TextFlags() | DT_CALCRECT);
    } catch (...) {
        Canvas()->SetHandle(nullptr);
        Canvas()->Unlock();
        ReleaseDC(nullptr, dc);
        throw;
    }
    Canvas()->SetHandle(nullptr);
    Canvas()->Unlock();
    ReleaseDC(nullptr, dc);
    // The rectangle now has the text's size. A right-aligned label at 100, 65 wide, with text 40
    // wide moves to 125, so its right edge stays at 165; a centred one moves by half the
    // difference, 12.
    int left = Left();
    if (alignment_ == taRightJustify) left += Width() - rect.Right;
    else if (alignment_ == taCenter) left += (Width() - rect.Right) / 2;
    SetBounds(left, Top(), rect.Right, rect.Bottom);
}

void TCustomLabel::AdjustSize() { AdjustBounds(); }

void TCustomLabel::Loaded() {
    TGraphicControl::Loaded();
    AdjustBounds();
}

void TCustomLabel::Notification(TComponent* component, TOperation operation) {
    TGraphicControl::Notification(component, operation);
    // Without this the accelerator would later use a destroyed control.
    if (operation == TOperation::opRemove && component == focusControl_) focusControl_ = nullptr;
}

void TCustomLabel::SetAlignment(TAlignment value) {
    if (value == alignment_) return;
    alignment_ = value;
    Invalidate();
}

void TCustomLabel::SetLayout(TTextLayout value) {
    if (value == layout_) return;
    layout_ = value;
    Invalidate();
}

void TCustomLabel::SetWordWrap(bool value) {
    if (value == wordWrap_) return;
    wordWrap_ = value;
    AdjustBounds();
    Invalidate();
}

void TCustomLabel::SetTransparent(bool value) {
    if (value == Transparent()) return;
    if (value)
        controlStyle_ &= ~csOpaque;
    else
        controlStyle_ |= csOpaque;
    Invalidate();
}

void TCustomLabel::SetShowAccelChar(bool value) {
    if (value == showAccelChar_) return;
    showAccelChar_ = value;
    AdjustBounds();
    Invalidate();
}

void TCustomLabel::SetFocusControl(TWinControl* control) {
    if (control == focusControl_) return;
    if (focusControl_) focusControl_->RemoveFreeNotification(this);
    focusControl_ = control;
    if (control) control->FreeNotification(this);
}

void TCustomLabel::CMTextChanged(TMessage&) {
    // The repaint is asked for separately because AdjustBounds does nothing when AutoSize is off.
    Invalidate();
    AdjustBounds();
}

void TCustomLabel::CMFontChanged(TMessage& m) {
    InheritedMessage(m);
    AdjustBounds();
}

void TCustomLabel::CMDialogChar(TMessage& m) {
    // The key counts as handled, with Result 1, just when the focus is really handed on; otherwise
    // the message's result is left alone.
    if (focusControl_ && Enabled() && showAccelChar_ &&
        IsAccel(static_cast<char16_t>(m.WParam), Caption()) && focusControl_->CanFocus()) {
        focusControl_->SetFocus();
        m.Result = 1;
    }
}

}  // namespace platform
