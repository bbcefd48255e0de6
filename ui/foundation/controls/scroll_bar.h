// The library's scroll bar: a windowed control painted by the look-and-feel
// painter into an off-screen bitmap, with hit testing, auto-repeat of the
// arrows and page areas on a library timer (400 ms, then every 60 ms) and
// thumb dragging that snaps back when the mouse goes far from the bar.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/forms/custom_control.h"
#include "platform/rtl/event.h"
#include "ui/foundation/controls/scroll_bar_view_info.h"
#include "ui/foundation/painters/painter_types.h"

namespace platform {
class TBitmap;
}

namespace foundation {

class TcxCanvas;
class TcxLookAndFeel;
class TcxTimer;
class TcxCustomLookAndFeelPainter;
class TdxThemeChangedNotificator;

using TScrollEvent = platform::TEvent<void(platform::TObject* sender, TScrollCode code, int& position)>;

// Two paths lead to a new position. Clicks, auto-repeat, ScrollBy and scroll messages go through
// InternalScroll, which asks OnScroll and then calls SetScrollParameters; that recalculates the
// parts, repaints and notifies. A thumb drag runs the other way: MoveThumb places the thumb and
// derives the position from it, and EndPress brings both into line at the end. Painting and hit
// testing read the cached geometry_, so a change to any of its inputs must be followed by
// Recalculate.
class TcxScrollBar : public platform::Derive<TcxScrollBar, platform::TCustomControl> {
public:
    explicit TcxScrollBar(platform::TComponent* owner);
    ~TcxScrollBar() override;
    static void DeclareMessages(platform::TMessageMap<TcxScrollBar>& map);

    TScrollBarKind Kind() const { return kind_; }
    void SetKind(TScrollBarKind value);
    std::int32_t Min() const { return min_; }
    std::int32_t Max() const { return max_; }
    std::int32_t Position() const { return position_; }
    std::int32_t PageSize() const { return pageSize_; }
    // Each setter checks its value against the other current ones, so order matters: going from
    // 0..100 to 200..300, SetMin(200) raises while the maximum is still 100. Set the maximum
    // first, or pass everything to SetScrollParameters.
    void SetMin(std::int32_t value) { SetScrollParameters(value, max_, position_, pageSize_); }
    void SetMax(std::int32_t value) { SetScrollParameters(min_, value, position_, pageSize_); }
    // Values outside the range are clamped, not refused.
    void SetPosition(std::int32_t value) { SetScrollParameters(min_, max_, value, pageSize_); }
    void SetPageSize(std::int32_t value) { SetScrollParameters(min_, max_, position_, value); }
    std::int16_t SmallChange() const { return smallChange_; }
    // A negative step would reverse the arrows, as the value is added or subtracted unchecked.
    void SetSmallChange(std::int16_t value) { smallChange_ = value; }
    std::int16_t LargeChange() const { return largeChange_; }
    void SetLargeChange(std::int16_t value) { largeChange_ = value; }
    bool UnlimitedTracking() const { return unlimitedTracking_; }
    void SetUnlimitedTracking(bool value) { unlimitedTracking_ = value; }
    TcxLookAndFeel* LookAndFeel() const { return lookAndFeel_.get(); }
    // Copies the values into the bar's own look-and-feel.
    void SetLookAndFeel(TcxLookAndFeel* value);

    // Raises EInvalidOperation "Scrollbar property out of range" (changing
    // nothing) when max < min or max < pageSize; clamps the position.
    void SetScrollParameters(std::int32_t min, std::int32_t max, std::int32_t position, std::int32_t pageSize,
                             bool redraw = true);
    // Scrolls as a click of the part with `code` would.
    void ScrollBy(TScrollCode code) { InternalScroll(code); }

    // A reference to the live parts: it changes with the next recalculation or thumb move.
    const TcxScrollBarGeometry& ViewInfo() const { return geometry_; }
    TcxScrollBarPart PressedPart() const { return pressedPart_; }
    TcxScrollBarPart HotPart() const { return hotPart_; }
    TcxScrollBarPart HitTest(platform::TPoint p) const;
    const TcxCustomLookAndFeelPainter* Painter() const;
    int MinThumbSize() const { return minThumbSize_; }
    // The auto-repeat timer (tests watch its interval).
    TcxTimer* RepeatTimer() const { return timer_.get(); }

    void SetBounds(int left, int top, int width, int height) override;

    // Raised after the position was changed through SetScrollParameters; moves made while the
    // thumb is dragged are reported by OnScroll instead.
    platform::TNotifyEvent OnChange;
    // Raised before a new position is applied; the handler may change `position`, and the result
    // is clamped to the range. It is also raised when the position stays the same, for example at
    // the end of a press.
    TScrollEvent OnScroll;

protected:
    virtual void NotifyChange();
    virtual void DrawScrollBar(TcxCanvas* canvas);
    virtual void DrawScrollBarBackground(TcxCanvas* canvas, const platform::TRect& rect);
    virtual void DrawScrollBarPart(TcxCanvas* canvas, const platform::TRect& rect, TcxScrollBarPart part,
                                   TcxButtonState state);
    // Looks up the state of the part and passes it to DrawScrollBarPart; override this one to
    // choose the state differently.
    virtual void DrawScrollBarPartWithState(TcxCanvas* canvas, const platform::TRect& rect, TcxScrollBarPart part);
    virtual bool IsHotTrackSupported() const;
    virtual void Scroll(TScrollCode code, int& position);
    virtual int GetMinThumbSize() const;

    void Paint() override;
    void MouseDown(platform::TMouseButton button, platform::TShiftState shift, int x, int y) override;
    void MouseMove(platform::TShiftState shift, int x, int y) override;
    void MouseUp(platform::TMouseButton button, platform::TShiftState shift, int x, int y) override;
    void Loaded() override;
    // Refreshes geometry_ from the current values without repainting; callers invalidate or
    // repaint themselves.
    void Recalculate();
    TcxScrollBarGeometryInput GeometryInput() const;
    TcxButtonState PartState(TcxScrollBarPart part) const;
    void EndPress();

private:
    void InternalScroll(TScrollCode code);
    void TimerTick(platform::TObject*);
    void LookAndFeelChanged(TcxLookAndFeel* sender, unsigned char changed);
    void ThemeChanged();
    void WMEraseBkgnd(platform::TMessage& m);
    void WMCancelMode(platform::TMessage& m);
    void CMEnabledChanged(platform::TMessage& m);
    void CMVisibleChanged(platform::TMessage& m);
    void CMSysColorChange(platform::TMessage& m);
    void CNCtlColorScrollBar(platform::TMessage& m);
    void CMMouseEnter(platform::TMessage& m);
    void CMMouseLeave(platform::TMessage& m);
    void CNScroll(platform::TMessage& m);
    void MoveThumb(int x, int y);

    TScrollBarKind kind_ = sbHorizontal;
    // Invariant kept by SetScrollParameters: min_ <= position_ <= max_ and pageSize_ <= max_.
    std::int32_t min_ = 0, max_ = 100, position_ = 0, pageSize_ = 0;
    std::int16_t smallChange_ = 1, largeChange_ = 1;
    bool unlimitedTracking_ = false;
    // Cached from GetMinThumbSize, and renewed when the kind, the look-and-feel or the theme
    // changes.
    int minThumbSize_ = 8;
    // Follows the position except during a drag, when MoveThumb sets the thumb and page areas
    // directly.
    TcxScrollBarGeometry geometry_;
    std::unique_ptr<TcxTimer> timer_;
    std::unique_ptr<TdxThemeChangedNotificator> themeListener_;
    std::unique_ptr<TcxLookAndFeel> lookAndFeel_;
    std::unique_ptr<platform::TBitmap> bitmap_;
    // Made from bitmap_'s canvas, so it must not outlive the bitmap.
    std::unique_ptr<TcxCanvas> bitmapCanvas_;
    // The part held down, or sbpNone. It differs from hotPart_ when the mouse has left a part that
    // is still held.
    TcxScrollBarPart pressedPart_ = sbpNone;
    TcxScrollBarPart hotPart_ = sbpNone;
    // The mouse point, position and thumb start at the moment the thumb was pressed; they mean
    // something only while thumbDragged_ is true. The saved position is the one a drag snaps back
    // to.
    platform::TPoint pressedMouse_;
    std::int32_t pressedPosition_ = 0;
    int pressedThumbStart_ = 0;
    bool thumbDragged_ = false;
};

}  // namespace foundation
