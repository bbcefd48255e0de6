// The library's scroll bar.
#include "ui/foundation/controls/scroll_bar.h"

#include <algorithm>

#include "platform/forms/bitmap.h"
#include "platform/forms/control_messages.h"
#include "platform/forms/screen.h"
#include "platform/gdi/gdi.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/message.h"
#include "platform/user/messages.h"
#include "platform/user/system.h"
#include "ui/foundation/controls/timers.h"
#include "ui/foundation/graphics/canvas.h"
#include "ui/foundation/lookandfeel/look_and_feel.h"
#include "ui/foundation/painters/painter_resources.h"
#include "ui/foundation/theme/theme_manager.h"

namespace foundation {

using namespace platform;

namespace {

// The first delay is longer so that a short click scrolls one step; a held button scrolls at 400
// ms, then at 460, 520 and so on.
constexpr unsigned kFirstRepeat = 400;
constexpr unsigned kNextRepeat = 60;
// How far the mouse may go from a dragged thumb's bar before it snaps back.
constexpr int kTrackAcross = 136;
// Along the bar the allowance is smaller than across it. MoveThumb adds both on each side of the
// bar, swapping the axes for a vertical one.
constexpr int kTrackAlong = 34;

// The default covers the page-down area. Callers have already ruled out sbpNone and the thumb,
// which have no step code.
TScrollCode CodeOfPart(TcxScrollBarPart part) {
    switch (part) {
        case sbpLineUp: return scLineUp;
        case sbpLineDown: return scLineDown;
        case sbpPageUp: return scPageUp;
        default: return scPageDown;
    }
}

bool RepeatsOnHold(TcxScrollBarPart part) {
    return part == sbpLineUp || part == sbpLineDown || part == sbpPageUp || part == sbpPageDown;
}

// The track is compared along with the rectangles, because equal results must mean that nothing
// visible has moved.
bool SameParts(const TcxScrollBarGeometry& a, const TcxScrollBarGeometry& b) {
    return a.lineUp == b.lineUp && a.lineDown == b.lineDown && a.thumb == b.thumb && a.pageUp == b.pageUp &&
           a.pageDown == b.pageDown && a.trackStart == b.trackStart && a.trackLength == b.trackLength;
}

}  // namespace

// The order matters: the look-and-feel must exist before GetMinThumbSize asks for its painter, and
// the bitmap before SetBounds, which otherwise skips sizing it. Virtual calls made here reach this
// class's versions, not those of a derived class.
TcxScrollBar::TcxScrollBar(TComponent* owner) : Derive(owner) {
    controlStyle_ = csCaptureMouse | csFramed | csOpaque;
    timer_ = std::make_unique<TcxTimer>();
    timer_->SetEnabled(false);
    timer_->SetInterval(kFirstRepeat);
    timer_->SetOnTimer(TNotifyEvent(this, &TcxScrollBar::TimerTick));
    themeListener_ = std::make_unique<TdxThemeChangedNotificator>();
    themeListener_->OnThemeChanged = [this] { ThemeChanged(); };
    lookAndFeel_ = std::make_unique<TcxLookAndFeel>(this);
    lookAndFeel_->OnChanged = TcxLookAndFeel::TChangedEvent(this, &TcxScrollBar::LookAndFeelChanged);
    bitmap_ = std::make_unique<TBitmap>();
    bitmapCanvas_ = std::make_unique<TcxCanvas>(bitmap_->Canvas());
    SetBounds(Left(), Top(), 121, GetSystemMetrics(SM_CYHSCROLL));
    minThumbSize_ = GetMinThumbSize();
    // SetBounds has calculated the parts with the default minimum thumb size, so they are
    // calculated again with the painter's.
    Recalculate();
}

TcxScrollBar::~TcxScrollBar() {
    // The timer, theme listener and look-and-feel call back into this object, so they go first.
    // The canvas was made from the bitmap's canvas and is freed before it.
    timer_.reset();
    themeListener_.reset();
    lookAndFeel_.reset();
    bitmapCanvas_.reset();
    bitmap_.reset();
}

void TcxScrollBar::DeclareMessages(TMessageMap<TcxScrollBar>& map) {
    map.On<&TcxScrollBar::WMEraseBkgnd>(WM_ERASEBKGND);
    map.On<&TcxScrollBar::WMCancelMode>(WM_CANCELMODE);
    map.On<&TcxScrollBar::CMEnabledChanged>(CM_ENABLEDCHANGED);
    map.On<&TcxScrollBar::CMVisibleChanged>(CM_VISIBLECHANGED);
    map.On<&TcxScrollBar::CMSysColorChange>(CM_SYSCOLORCHANGE);
    map.On<&TcxScrollBar::CNCtlColorScrollBar>(CN_CTLCOLORSCROLLBAR);
    map.On<&TcxScrollBar::CMMouseEnter>(CM_MOUSEENTER);
    map.On<&TcxScrollBar::CMMouseLeave>(CM_MOUSELEAVE);
    map.On<&TcxScrollBar::CNScroll>(CN_HSCROLL);
    map.On<&TcxScrollBar::CNScroll>(CN_VSCROLL);
}

void TcxScrollBar::SetKind(TScrollBarKind value) {
    if (value == kind_) return;
    kind_ = value;
    // While loading, the size is kept as it is; otherwise turning the bar swaps width and height,
    // so 121 by 17 becomes 17 by 121.
    if (HasState(csLoading)) {
        minThumbSize_ = GetMinThumbSize();
        Recalculate();
    } else {
        SetBounds(Left(), Top(), Height(), Width());
        minThumbSize_ = GetMinThumbSize();
        // SetBounds worked with the old minimum thumb size, and it calculates nothing when the
        // bounds are unchanged, as for a square bar.
        Recalculate();
    }
    Invalidate();
}

void TcxScrollBar::SetLookAndFeel(TcxLookAndFeel* value) { lookAndFeel_->Assign(value); }

const TcxCustomLookAndFeelPainter* TcxScrollBar::Painter() const { return lookAndFeel_->ActivePainter(); }

void TcxScrollBar::SetScrollParameters(std::int32_t min, std::int32_t max, std::int32_t position,
                                       std::int32_t pageSize, bool redraw) {
    // Checked before anything is stored, so a failed call leaves the bar unchanged. It also
    // guarantees min <= max, which std::clamp requires.
    if (max < min || max < pageSize) throw EInvalidOperation("Scrollbar property out of range");
    redraw = redraw && HandleAllocated();
    position = std::clamp(position, min, max);
    // The position is compared after clamping: asking for 150 when the bar stands at its maximum
    // of 100 changes nothing and notifies nobody.
    if (min == min_ && max == max_ && pageSize == pageSize_ && position == position_) return;
    min_ = min;
    max_ = max;
    pageSize_ = pageSize;
    // A bar whose parts stay where they were shows the same pixels: a long
    // list scrolled by a row moves its thumb only now and then.
    const TcxScrollBarGeometry before = geometry_;
    // Remembered before SetEnabled below, because a change of the enabled state needs a repaint
    // even if no part moves.
    const bool wasEnabled = Enabled();
    auto repaintIfMoved = [&] {
        if (redraw && (Enabled() != wasEnabled || !SameParts(before, geometry_))) Repaint();
    };
    // A new range can move the position too: lowering the maximum from 100 to 50 at position 80
    // gives 50 and a notification. A changed position also enables the bar; a change of range or
    // page size alone raises no event.
    if (position != position_) {
        SetEnabled(true);
        position_ = position;
        Recalculate();
        repaintIfMoved();
        NotifyChange();
    } else {
        Recalculate();
        repaintIfMoved();
    }
}

// The parent hears first, through CM_CHANGED with this bar in LParam, and then the OnChange
// handler.
void TcxScrollBar::NotifyChange() {
    if (Parent()) Parent()->Perform(CM_CHANGED, 0, reinterpret_cast<LPARAM>(this));
    if (OnChange) OnChange(this);
}

void TcxScrollBar::Scroll(TScrollCode code, int& position) {
    if (OnScroll) OnScroll(this, code, position);
}

int TcxScrollBar::GetMinThumbSize() const {
    const TcxCustomLookAndFeelPainter* painter = Painter();
    // Without a painter the minimum is 8, the same as the field's initial value.
    return painter ? painter->ThumbMinimum(kind_ == sbVertical) : 8;
}

bool TcxScrollBar::IsHotTrackSupported() const {
    const TcxCustomLookAndFeelPainter* painter = Painter();
    return painter && painter->ButtonHotTracks();
}

TcxScrollBarGeometryInput TcxScrollBar::GeometryInput() const {
    TcxScrollBarGeometryInput in;
    in.kind = kind_;
    in.width = Width();
    in.height = Height();
    in.enabled = Enabled();
    in.min = min_;
    in.max = max_;
    in.position = position_;
    in.pageSize = pageSize_;
    in.minThumbSize = minThumbSize_;
    return in;
}

void TcxScrollBar::Recalculate() { geometry_ = CalculateScrollBarGeometry(GeometryInput()); }

TcxScrollBarPart TcxScrollBar::HitTest(TPoint p) const { return HitTestScrollBar(geometry_, Width(), Height(), p); }

void TcxScrollBar::SetBounds(int left, int top, int width, int height) {
    const bool changed = left != Left() || top != Top() || width != Width() || height != Height();
    TCustomControl::SetBounds(left, top, width, height);
    // The bitmap test covers calls made before the constructor has created it.
    if (!changed || !bitmap_) return;
    // An empty bar keeps its last bitmap size; Paint draws nothing for such a bar.
    if (Width() > 0 && Height() > 0) bitmap_->SetSize(Width(), Height());
    Recalculate();
}

void TcxScrollBar::Loaded() {
    TCustomControl::Loaded();
    Recalculate();
}

// A part looks pressed only while it is both the pressed and the hot part, so losing the hot state
// shows it as normal again. During a press no other part lights up, and without hot tracking the
// thumb looks normal even while dragged.
TcxButtonState TcxScrollBar::PartState(TcxScrollBarPart part) const {
    if (!Enabled()) return cxbsDisabled;
    if (part == sbpThumbnail && !IsHotTrackSupported()) return cxbsNormal;
    if (part != hotPart_) return cxbsNormal;
    if (pressedPart_ != sbpNone) return part == pressedPart_ ? cxbsPressed : cxbsNormal;
    return HasState(csDesigning) ? cxbsNormal : cxbsHot;
}

void TcxScrollBar::DrawScrollBarBackground(TcxCanvas* canvas, const TRect& rect) {
    if (const TcxCustomLookAndFeelPainter* painter = Painter())
        painter->PaintScrollBarBackground(canvas, rect, kind_ == sbHorizontal);
}

void TcxScrollBar::DrawScrollBarPart(TcxCanvas* canvas, const TRect& rect, TcxScrollBarPart part,
                                     TcxButtonState state) {
    // The cast relies on both enumerations giving the same parts the same values.
    if (const TcxCustomLookAndFeelPainter* painter = Painter())
        painter->PaintScrollBarPart(canvas, kind_ == sbHorizontal, rect, static_cast<TcxScrollBarPaintPart>(part),
                                    state);
}

void TcxScrollBar::DrawScrollBarPartWithState(TcxCanvas* canvas, const TRect& rect, TcxScrollBarPart part) {
    DrawScrollBarPart(canvas, rect, part, PartState(part));
}

void TcxScrollBar::DrawScrollBar(TcxCanvas* canvas) {
    DrawScrollBarBackground(canvas, Rect(0, 0, Width(), Height()));
    DrawScrollBarPartWithState(canvas, geometry_.lineUp, sbpLineUp);
    DrawScrollBarPartWithState(canvas, geometry_.lineDown, sbpLineDown);
    // These three can be empty, in which case the painter is not called for them; the two arrows
    // are passed on in any case.
    if (!IsRectEmpty(&geometry_.thumb)) DrawScrollBarPartWithState(canvas, geometry_.thumb, sbpThumbnail);
    if (!IsRectEmpty(&geometry_.pageUp)) DrawScrollBarPartWithState(canvas, geometry_.pageUp, sbpPageUp);
    if (!IsRectEmpty(&geometry_.pageDown)) DrawScrollBarPartWithState(canvas, geometry_.pageDown, sbpPageDown);
}

void TcxScrollBar::Paint() {
    if (Width() <= 0 || Height() <= 0) return;
    // Everything is drawn into the bitmap and copied in one step, so the screen does not show the
    // parts being painted one after another.
    DrawScrollBar(bitmapCanvas_.get());
    BitBlt(Canvas()->Handle(), 0, 0, Width(), Height(), bitmap_->Canvas()->Handle(), 0, 0, SRCCOPY);
}

// Turns a scroll code into a new position, lets OnScroll alter it, and then applies it. Codes with
// no step, such as scTrack or scEndScroll, start from the current position and so mainly inform
// the handler.
void TcxScrollBar::InternalScroll(TScrollCode code) {
    // 64 bits keep the step from overflowing: position 2147483647 plus 1 stays a valid number and
    // is clamped to the maximum.
    std::int64_t next = position_;
    switch (code) {
        case scLineUp: next -= smallChange_; break;
        case scLineDown: next += smallChange_; break;
        case scPageUp: next -= largeChange_; break;
        case scPageDown: next += largeChange_; break;
        case scTop: next = min_; break;
        case scBottom: next = max_; break;
        default: break;
    }
    int position = static_cast<int>(std::clamp<std::int64_t>(next, min_, max_));
    Scroll(code, position);
    // The handler may have written any value, so the result is clamped again.
    position = std::clamp<int>(position, min_, max_);
    if (position == position_) return;
    // During a drag the parts are not recalculated, which leaves the thumb where the mouse put it.
    // This path sends no change notification either.
    if (code == scTrack) {
        position_ = position;
        Repaint();
    } else {
        SetScrollParameters(min_, max_, position, pageSize_);
    }
}

void TcxScrollBar::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    TCustomControl::MouseDown(button, shift, x, y);
    if (button != mbLeft) return;
    const TcxScrollBarPart part = HitTest({x, y});
    if (part == sbpNone) return;
    if (part == sbpThumbnail) {
        pressedMouse_ = {x, y};
        pressedPosition_ = position_;
        // MoveThumb measures from these values saved at the press, so rounding does not add up
        // over many mouse moves.
        pressedThumbStart_ = AlongStart(geometry_.thumb, kind_);
        thumbDragged_ = true;
        InternalScroll(scTrack);
        pressedPart_ = hotPart_ = part;
    } else {
        // Set before scrolling, so that a repaint caused by the scroll already shows the part
        // pressed.
        pressedPart_ = hotPart_ = part;
        InternalScroll(CodeOfPart(part));
        timer_->SetInterval(kFirstRepeat);
        timer_->SetEnabled(true);
    }
    Repaint();
}

void TcxScrollBar::TimerTick(TObject*) {
    // A press that has lost the mouse capture will not see its mouse-up, so it is ended here.
    if (!MouseCapture() || !RepeatsOnHold(pressedPart_)) {
        EndPress();
        return;
    }
    if (timer_->Interval() == kFirstRepeat) timer_->SetInterval(kNextRepeat);
    InternalScroll(CodeOfPart(pressedPart_));
    const TPoint cursor = ScreenToClient(Mouse ? Mouse->CursorPos() : TPoint{});
    // Repeating pauses once the cursor is no longer over the part, for example when the thumb has
    // reached it in a page area. MouseMove starts it again, still at the short interval.
    timer_->SetEnabled(HitTest(cursor) == pressedPart_);
}

void TcxScrollBar::MouseMove(TShiftState shift, int x, int y) {
    TCustomControl::MouseMove(shift, x, y);
    if (RepeatsOnHold(pressedPart_)) {
        timer_->SetEnabled(HitTest({x, y}) == pressedPart_);
        return;
    }
    if (thumbDragged_) {
        // Returns without updating the hot part, so the thumb stays hot for the whole drag.
        MoveThumb(x, y);
        return;
    }
    const TcxScrollBarPart hot = HitTest({x, y});
    if (hot != hotPart_) {
        hotPart_ = hot;
        if (IsHotTrackSupported()) Repaint();
    }
}

// Moves the thumb with the mouse and derives the position from it, the reverse of Recalculate,
// which places the thumb from the position.
void TcxScrollBar::MoveThumb(int x, int y) {
    // A horizontal bar of 200 by 17 accepts x from -34 to 233 and y from -136 to 152; PtInRect
    // leaves out the right and bottom edges.
    const TRect tolerance = kind_ == sbHorizontal
                                ? Rect(-kTrackAlong, -kTrackAcross, Width() + kTrackAlong, Height() + kTrackAcross)
                                : Rect(-kTrackAcross, -kTrackAlong, Width() + kTrackAcross, Height() + kTrackAlong);
    if (!unlimitedTracking_ && !PtInRect(&tolerance, {x, y})) {
        SetScrollParameters(min_, max_, pressedPosition_, pageSize_);
        // Needed even if the position is back already: SetScrollParameters then returns early,
        // while the thumb still stands where it was dragged.
        Recalculate();
        Repaint();
        InternalScroll(scTrack);
        return;
    }
    const int delta = kind_ == sbHorizontal ? x - pressedMouse_.X : y - pressedMouse_.Y;
    const int thumbLength = AlongLength(geometry_.thumb, kind_);
    const int lastStart = geometry_.trackStart + geometry_.trackLength - thumbLength;
    // With a track from 17 to 183 and a thumb of 20, the last start is 163. A thumb pressed at 50
    // and dragged by 200 stops at 163; dragged by -60 it stops at 17.
    const int start = std::max(geometry_.trackStart, std::min(pressedThumbStart_ + delta, lastStart));
    const int end = start + thumbLength;
    const int trackEnd = geometry_.trackStart + geometry_.trackLength;
    if (kind_ == sbHorizontal) {
        geometry_.thumb = Rect(start, 0, end, Height());
        geometry_.pageUp = Rect(geometry_.trackStart, 0, start, Height());
        geometry_.pageDown = Rect(end, 0, trackEnd, Height());
    } else {
        geometry_.thumb = Rect(0, start, Width(), end);
        geometry_.pageUp = Rect(0, geometry_.trackStart, Width(), start);
        geometry_.pageDown = Rect(0, end, Width(), trackEnd);
    }
    Repaint();
    const std::int32_t position = PositionFromThumb(GeometryInput(), geometry_, start);
    if (position != position_) {
        // Stored first because InternalScroll passes the current position to OnScroll; it then
        // changes it only if the handler asks for another value.
        position_ = position;
        InternalScroll(scTrack);
    }
}

void TcxScrollBar::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    TCustomControl::MouseUp(button, shift, x, y);
    EndPress();
    // EndPress clears the hot part, so it is found again from the place of the release.
    hotPart_ = HitTest({x, y});
}

// Ends a press from whichever side it is broken off: mouse-up, cancel mode, disabling, hiding or
// lost capture. The first test makes a second call harmless.
void TcxScrollBar::EndPress() {
    if (pressedPart_ == sbpNone && !thumbDragged_) return;
    if (thumbDragged_) {
        // Cleared before the handler runs, so a nested call does not report scPosition twice.
        thumbDragged_ = false;
        const std::int32_t position =
            PositionFromThumb(GeometryInput(), geometry_, AlongStart(geometry_.thumb, kind_));
        int scrolled = position;
        Scroll(scPosition, scrolled);
        scrolled = std::clamp<int>(scrolled, min_, max_);
        if (scrolled != position_) SetScrollParameters(min_, max_, scrolled, pageSize_);
    }
    timer_->SetEnabled(false);
    pressedPart_ = hotPart_ = sbpNone;
    InternalScroll(scEndScroll);
    // Moves the thumb from where it was dropped to the exact place for the final position.
    Recalculate();
    Invalidate();
}

void TcxScrollBar::LookAndFeelChanged(TcxLookAndFeel*, unsigned char) {
    // The painter may have changed, and with it the smallest thumb, so the parts are laid out anew
    // before repainting.
    minThumbSize_ = GetMinThumbSize();
    Recalculate();
    Invalidate();
}

void TcxScrollBar::ThemeChanged() {
    minThumbSize_ = GetMinThumbSize();
    Recalculate();
    UpdateScrollTrackPatterns();
    Invalidate();
    if (Parent()) Parent()->Realign();
}

// A nonzero result tells Windows the background is done; Paint covers the whole bar, and erasing
// first would flicker.
void TcxScrollBar::WMEraseBkgnd(TMessage& m) { m.Result = 1; }

void TcxScrollBar::WMCancelMode(TMessage& m) {
    EndPress();
    InheritedMessage(m);
}

void TcxScrollBar::CMEnabledChanged(TMessage& m) {
    InheritedMessage(m);
    // The enabled state is an input of the geometry, so the parts are recalculated whenever it
    // changes.
    Recalculate();
    if (!Enabled()) EndPress();
    Invalidate();
}

void TcxScrollBar::CMVisibleChanged(TMessage& m) {
    InheritedMessage(m);
    // A hidden bar gets no mouse-up, so a running press and its timer are ended here.
    if (!Visible()) EndPress();
}

void TcxScrollBar::CMSysColorChange(TMessage& m) {
    UpdateScrollTrackPatterns();
    InheritedMessage(m);
}

void TcxScrollBar::CNCtlColorScrollBar(TMessage& m) {
    UpdateScrollTrackPatterns();
    InheritedMessage(m);
}

void TcxScrollBar::CMMouseEnter(TMessage& m) {
    InheritedMessage(m);
    if (IsHotTrackSupported() || RepeatsOnHold(pressedPart_)) Repaint();
}

void TcxScrollBar::CMMouseLeave(TMessage& m) {
    InheritedMessage(m);
    // A dragged thumb stays hot while the mouse is off the bar, because PartState needs that to
    // show it pressed.
    if (!thumbDragged_) hotPart_ = sbpNone;
    if (IsHotTrackSupported() || RepeatsOnHold(pressedPart_)) Repaint();
}

// The low word of WParam is the scroll request; the cast relies on TScrollCode having the values
// of the Windows SB_ codes.
void TcxScrollBar::CNScroll(TMessage& m) { InternalScroll(static_cast<TScrollCode>(m.WParamLo())); }

}  // namespace foundation
