// The speed button.
#include "platform/forms/speed_button.h"

#include "platform/forms/control_drawing.h"
#include "platform/forms/graphics_objects.h"
#include "platform/forms/wincontrol.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/gdi.h"

namespace platform {

// Draws a windowless button and turns mouse messages into its visual state, its down flag and
// clicks. A left press sets dragging_, moves switch state_ between pressed and released, and the
// release settles both and fires Click. down_ is the lasting fact and state_ what Paint shows, so
// code that changes down_ must set state_ too. Buttons of a group agree by a CM_BUTTONPRESSED
// broadcast through their parent, which each of them compares with its own group index.
TSpeedButton::TSpeedButton(TComponent* owner) : Derive(owner) {
    controlStyle_ = csCaptureMouse | csDoubleClicks;
    glyph_.OnChange = [this] { Invalidate(); };
    SetBounds(0, 0, 23, 22);
    SetParentFont(true);
}

// The glyph's handler captures this, so it is unhooked before the members and bases are torn down.
TSpeedButton::~TSpeedButton() { glyph_.OnChange = nullptr; }

void TSpeedButton::DeclareMessages(TMessageMap<TSpeedButton>& map) {
    map.On<&TSpeedButton::CMButtonPressed>(CM_BUTTONPRESSED);
    map.On<&TSpeedButton::CMDialogChar>(CM_DIALOGCHAR);
    map.On<&TSpeedButton::CMEnabledChanged>(CM_ENABLEDCHANGED);
    map.On<&TSpeedButton::CMTextChanged>(CM_TEXTCHANGED);
    map.On<&TSpeedButton::CMMouseEnter>(CM_MOUSEENTER);
    map.On<&TSpeedButton::CMMouseLeave>(CM_MOUSELEAVE);
}

void TSpeedButton::Paint() {
    HDC dc = Canvas()->Handle();
    // Enabled is folded into state_ here, at paint time: disabling also drops a press in progress,
    // and enabling again rebuilds the state from down_.
    if (!Enabled()) {
        state_ = bsDisabled;
        dragging_ = false;
    } else if (state_ == bsDisabled) {
        state_ = down_ && groupIndex_ != 0 ? bsExclusive : bsUp;
    }
    const bool pressed = state_ == bsDown || state_ == bsExclusive;
    TRect face = ClientRect();
    if (!flat_) {
        DrawFrameControl(dc, &face, DFC_BUTTON,
                         DFCS_BUTTONPUSH | DFCS_ADJUSTRECT | (pressed ? DFCS_PUSHED : 0u));
        if (state_ == bsExclusive) FillCheckedFace(dc, face);
    } else {
        if (pressed || Hot()) {
            TRect edge = face;
            DrawBevelRings(dc, edge, pressed ? brLowered : brRaised, 1);
        }
        InflateRect(&face, -1, -1);
        if (state_ == bsExclusive && !Hot()) FillCheckedFace(dc, face);
    }
    // The glyph and caption move one pixel right and down with the pressed face.
    if (pressed) OffsetRect(&face, 1, 1);
    DrawButtonFace(dc, glyph_.Face(Caption(), Font()), face, state_);
}

void TSpeedButton::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    // The inherited call may run a handler that frees this button; the token then expires and no
    // member may be touched.
    std::weak_ptr<void> alive = LifeToken();
    TGraphicControl::MouseDown(button, shift, x, y);
    if (alive.expired() || button != mbLeft || !Enabled()) return;
    // A button that is already down keeps its bsExclusive look during the press.
    if (!down_) {
        state_ = bsDown;
        Repaint();
    }
    dragging_ = true;
}

void TSpeedButton::MouseMove(TShiftState shift, int x, int y) {
    std::weak_ptr<void> alive = LifeToken();
    TGraphicControl::MouseMove(shift, x, y);
    if (alive.expired() || !dragging_) return;
    const TRect client = ClientRect();
    const TPoint p{x, y};
    // Dragging off an up button shows it released and dragging back shows it pressed again; a down
    // button looks down throughout.
    TButtonState wanted = down_ ? bsExclusive : bsUp;
    if (PtInRect(&client, p) && !down_) wanted = bsDown;
    if (wanted != state_) {
        state_ = wanted;
        Invalidate();
    }
}

void TSpeedButton::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    std::weak_ptr<void> alive = LifeToken();
    TGraphicControl::MouseUp(button, shift, x, y);
    if (alive.expired() || !dragging_ || button != mbLeft) return;
    dragging_ = false;
    const TRect client = ClientRect();
    const TPoint p{x, y};
    const bool click = PtInRect(&client, p);
    if (groupIndex_ == 0) {
        state_ = bsUp;
        Invalidate();
    } else if (click) {
        // SetDown may refuse, as for the down button of a group without AllowAllUp; the button
        // then stays down, yet Click still follows.
        SetDown(!down_);
    } else {
        state_ = down_ ? bsExclusive : bsUp;
        Invalidate();
    }
    // Last, since the handler may free the button.
    if (click) Click();
}

void TSpeedButton::SetDown(bool value) {
    if (groupIndex_ == 0) value = false;
    if (value == down_) return;
    if (down_ && !allowAllUp_) return;
    down_ = value;
    state_ = value ? bsExclusive : bsUp;
    Invalidate();
    // Going up concerns no other button, so only going down is broadcast from here.
    if (value) UpdateExclusive();
}

void TSpeedButton::SetGroupIndex(int value) {
    if (value == groupIndex_) return;
    groupIndex_ = value;
    UpdateExclusive();
}

void TSpeedButton::SetAllowAllUp(bool value) {
    if (value == allowAllUp_) return;
    allowAllUp_ = value;
    UpdateExclusive();
}

void TSpeedButton::UpdateExclusive() {
    // Group 0 has no partners, and without a parent there is nobody to tell.
    if (groupIndex_ == 0 || !Parent()) return;
    TMessage m{CM_BUTTONPRESSED, static_cast<WPARAM>(groupIndex_), reinterpret_cast<LPARAM>(this), 0};
    Parent()->Broadcast(m);
}

void TSpeedButton::CMButtonPressed(TMessage& m) {
    auto* sender = reinterpret_cast<TSpeedButton*>(m.LParam);
    if (static_cast<int>(m.WParam) != groupIndex_ || sender == this) return;
    // The flag is cleared directly because SetDown(false) would be refused while AllowAllUp is
    // off.
    if (sender->Down() && down_) {
        down_ = false;
        state_ = bsUp;
        Invalidate();
    }
    // This runs even when the sender is up, which is how SetAllowAllUp reaches the whole group.
    allowAllUp_ = sender->AllowAllUp();
}

void TSpeedButton::CMDialogChar(TMessage& m) {
    if (Enabled() && Visible() && IsAccel(static_cast<char16_t>(m.WParam), Caption())) {
        Click();
        m.Result = 1;
    }
}

void TSpeedButton::CMEnabledChanged(TMessage& m) {
    InheritedMessage(m);
    Invalidate();
}

void TSpeedButton::CMTextChanged(TMessage&) { Invalidate(); }

void TSpeedButton::CMMouseEnter(TMessage& m) {
    std::weak_ptr<void> alive = LifeToken();
    InheritedMessage(m);
    if (alive.expired() || m.LParam != 0) return;
    mouseInControl_ = true;
    // Hot changes the drawing of flat buttons only, so others need no repaint.
    if (flat_ && Enabled()) Invalidate();
}

void TSpeedButton::CMMouseLeave(TMessage& m) {
    std::weak_ptr<void> alive = LifeToken();
    InheritedMessage(m);
    if (alive.expired() || m.LParam != 0) return;
    mouseInControl_ = false;
    if (flat_ && Enabled()) Invalidate();
}

void TSpeedButton::SetFlat(bool value) {
    if (value == flat_) return;
    flat_ = value;
    Invalidate();
}

}  // namespace platform
