// The canvas: tool selection on demand, drawing calls and the lock.
#include "platform/forms/canvas.h"

#include <mutex>

#include "platform/forms/graphic.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/text.h"

namespace platform {

// The recursive mutex lets its owner lock again; the count, changed only while the mutex is held,
// tells TryLock about that nesting.
struct TCanvas::LockState {
    std::recursive_mutex mutex;
    int count = 0;
};

TCanvas::TCanvas()
    : font_(std::make_unique<TFont>()),
      pen_(std::make_unique<TPen>()),
      brush_(std::make_unique<TBrush>()),
      copyMode_(SRCCOPY),
      lock_(std::make_unique<LockState>()) {
    // Each tool reports its own changes, so editing a pen through Pen() invalidates the selection
    // just as SetPen does.
    font_->OnChange = TNotifyEvent(this, &TCanvas::FontChanged);
    pen_->OnChange = TNotifyEvent(this, &TCanvas::PenChanged);
    brush_->OnChange = TNotifyEvent(this, &TCanvas::BrushChanged);
}

// Puts stock objects back into the DC before the font, pen and brush members are destroyed, since
// a GDI object should not be deleted while selected. The DC itself is not deleted here.
TCanvas::~TCanvas() { SetHandle(nullptr); }

// Whoever takes the DC draws on it directly, so it gets the canvas's font,
// pen and brush, not whatever a change of them last left selected.
HDC TCanvas::Handle() {
    // CreateHandle may leave the handle null. The second test then returns null to the caller,
    // where RequiredState would raise.
    if (!handle_) CreateHandle();
    if (handle_) RequiredState(csHandleValid | csFontValid | csPenValid | csBrushValid);
    return handle_;
}

void TCanvas::SetHandle(HDC dc) {
    if (dc == handle_) return;
    if (handle_) {
        // Must come before the handle is cleared, because deselecting works on the old DC. That DC
        // is let go, not deleted.
        DeselectHandles();
        handle_ = nullptr;
        state_ &= ~csHandleValid;
    }
    if (dc) {
        state_ |= csHandleValid;
        handle_ = dc;
    }
}

// Swaps the tools for stock objects and clears their bits, so the next RequiredState selects them
// afresh. The handle bit stays set.
void TCanvas::DeselectHandles() {
    if (!handle_ || !(state_ & (csPenValid | csBrushValid | csFontValid))) return;
    SelectObject(handle_, GetStockObject(BLACK_PEN));
    SelectObject(handle_, GetStockObject(HOLLOW_BRUSH));
    SelectObject(handle_, GetStockObject(SYSTEM_FONT));
    state_ &= ~(csPenValid | csBrushValid | csFontValid);
}

void TCanvas::RequiredState(TCanvasState required) {
    // Only missing bits cost work: with the handle and font valid (3) and handle, pen and brush
    // required (13), needed is 12, and only pen and brush are selected.
    TCanvasState needed = required & ~state_;
    if (!needed) return;
    // The handle comes first because every later step selects into it. The base CreateHandle does
    // nothing, so a plain canvas without a DC from SetHandle raises here.
    if (needed & csHandleValid) {
        CreateHandle();
        if (!handle_) throw EInvalidOperation("Canvas does not allow drawing");
        state_ |= csHandleValid;
    }
    if (needed & csFontValid) {
        SelectObject(handle_, font_->Handle());
        // The text colour is DC state, not part of the font handle, so it is set together with the
        // font and shares its valid bit.
        SetTextColor(handle_, ColorToRGB(font_->Color()));
        state_ |= csFontValid;
    }
    if (needed & csPenValid) {
        SelectObject(handle_, pen_->Handle());
        SetROP2(handle_, PenModeToRop2(pen_->Mode()));
        state_ |= csPenValid;
    }
    if (needed & csBrushValid) {
        SelectObject(handle_, brush_->Handle());
        SetBkColor(handle_, ColorToRGB(brush_->Color()));
        // Only a solid brush paints the background behind text and in the gaps of hatches and
        // broken lines; other styles leave it showing through.
        SetBkMode(handle_, brush_->Style() == bsSolid ? OPAQUE : TRANSPARENT);
        state_ |= csBrushValid;
    }
}

void TCanvas::FontChanged(TObject*) {
    // A clear bit means the tool is not selected and the handle may be null, so there is nothing
    // to undo. Otherwise the stock font replaces it until a drawing call asks again. The pen and
    // brush handlers work the same way.
    if (state_ & csFontValid) {
        state_ &= ~csFontValid;
        SelectObject(handle_, GetStockObject(SYSTEM_FONT));
    }
}

void TCanvas::PenChanged(TObject*) {
    if (state_ & csPenValid) {
        state_ &= ~csPenValid;
        SelectObject(handle_, GetStockObject(BLACK_PEN));
    }
}

void TCanvas::BrushChanged(TObject*) {
    if (state_ & csBrushValid) {
        state_ &= ~csBrushValid;
        SelectObject(handle_, GetStockObject(HOLLOW_BRUSH));
    }
}

// Drawing calls raise this before touching the DC and Changed afterwards. Descendants can override
// both.
void TCanvas::Changing() {
    if (OnChanging) OnChanging(this);
}

void TCanvas::Changed() {
    if (OnChange) OnChange(this);
}

// After outside code has altered the DC, this makes the next drawing call select its tools and
// colours again.
void TCanvas::Refresh() { DeselectHandles(); }

void TCanvas::Lock() {
    lock_->mutex.lock();
    ++lock_->count;
}

void TCanvas::Unlock() {
    // Decremented while the mutex is still held; after the unlock another thread could be changing
    // the count.
    --lock_->count;
    lock_->mutex.unlock();
}

// Succeeds only while nobody holds the lock, this thread included.
bool TCanvas::TryLock() {
    if (!lock_->mutex.try_lock()) return false;
    // A recursive mutex lets its owner in again, so try_lock alone would succeed for a nested
    // call. A count above zero reveals that case, and the extra hold is given back.
    if (lock_->count > 0) {
        lock_->mutex.unlock();
        return false;
    }
    ++lock_->count;
    return true;
}

int TCanvas::LockCount() const { return lock_->count; }

void TCanvas::CopyRect(const TRect& dest, TCanvas* source, const TRect& src) {
    Changing();
    // Font and brush are required for their text and background colours, which GDI uses when a
    // blit converts between monochrome and colour. The source's DC must exist before its handle is
    // read below.
    RequiredState(csHandleValid | csFontValid | csBrushValid);
    source->RequiredState(csHandleValid | csFontValid | csBrushValid);
    StretchBlt(handle_, dest.Left, dest.Top, dest.Width(), dest.Height(), source->handle_, src.Left,
               src.Top, src.Width(), src.Height(), copyMode_);
    Changed();
}

void TCanvas::Draw(int x, int y, TGraphic* graphic) {
    // Leaves before Changing, so an empty graphic causes no notifications.
    if (!graphic || graphic->Empty()) return;
    Changing();
    RequiredState(csHandleValid);
    graphic->Draw(this, Bounds(x, y, graphic->Width(), graphic->Height()));
    Changed();
}

void TCanvas::StretchDraw(const TRect& rect, TGraphic* graphic) {
    if (!graphic || graphic->Empty()) return;
    Changing();
    RequiredState(csHandleValid);
    graphic->Draw(this, rect);
    Changed();
}

void TCanvas::DrawFocusRect(const TRect& rect) {
    Changing();
    RequiredState(csHandleValid | csBrushValid);
    // The qualifier picks the GDI function; the bare name would find this member. GDI draws the
    // focus rectangle with XOR, so a second call with the same rectangle erases it.
    platform::DrawFocusRect(handle_, &rect);
    Changed();
}

void TCanvas::Ellipse(int x1, int y1, int x2, int y2) {
    Changing();
    RequiredState(csHandleValid | csPenValid | csBrushValid);
    platform::Ellipse(handle_, x1, y1, x2, y2);
    Changed();
}

void TCanvas::FillRect(const TRect& rect) {
    Changing();
    RequiredState(csHandleValid | csBrushValid);
    // The brush is passed explicitly. GDI leaves out the right and bottom edges: a rectangle from
    // 0 to 10 fills pixels 0 to 9.
    platform::FillRect(handle_, &rect, brush_->Handle());
    Changed();
}

void TCanvas::FrameRect(const TRect& rect) {
    Changing();
    RequiredState(csHandleValid | csBrushValid);
    platform::FrameRect(handle_, &rect, brush_->Handle());
    Changed();
}

void TCanvas::LineTo(int x, int y) {
    Changing();
    // The brush matters for a line too, because its background colour and mode decide how the gaps
    // of a broken pen look.
    RequiredState(csHandleValid | csPenValid | csBrushValid);
    platform::LineTo(handle_, x, y);
    Changed();
}

void TCanvas::MoveTo(int x, int y) {
    // Moving draws nothing, so no change is announced.
    RequiredState(csHandleValid);
    MoveToEx(handle_, x, y, nullptr);
}

TPoint TCanvas::PenPos() {
    RequiredState(csHandleValid);
    TPoint p;
    GetCurrentPositionEx(handle_, &p);
    return p;
}

void TCanvas::Polygon(const std::vector<TPoint>& points) {
    Changing();
    RequiredState(csHandleValid | csPenValid | csBrushValid);
    platform::Polygon(handle_, points.data(), static_cast<int>(points.size()));
    Changed();
}

void TCanvas::Polyline(const std::vector<TPoint>& points) {
    Changing();
    RequiredState(csHandleValid | csPenValid | csBrushValid);
    platform::Polyline(handle_, points.data(), static_cast<int>(points.size()));
    Changed();
}

void TCanvas::Rectangle(int x1, int y1, int x2, int y2) {
    Changing();
    RequiredState(csHandleValid | csPenValid | csBrushValid);
    platform::Rectangle(handle_, x1, y1, x2, y2);
    Changed();
}

void TCanvas::RoundRect(int x1, int y1, int x2, int y2, int x3, int y3) {
    Changing();
    RequiredState(csHandleValid | csPenValid | csBrushValid);
    platform::RoundRect(handle_, x1, y1, x2, y2, x3, y3);
    Changed();
}

TColor TCanvas::Pixels(int x, int y) {
    RequiredState(csHandleValid);
    const COLORREF c = GetPixel(handle_, x, y);
    // GetPixel gives CLR_INVALID for a point outside the clipping region, reported as clNone.
    return c == CLR_INVALID ? clNone : static_cast<TColor>(c);
}

void TCanvas::SetPixels(int x, int y, TColor color) {
    Changing();
    RequiredState(csHandleValid | csPenValid);
    SetPixelV(handle_, x, y, ColorToRGB(color));
    Changed();
}

TSize TCanvas::TextExtent(const std::string& text) {
    // The size depends on the selected font, so it must be current before measuring. TextWidth and
    // TextHeight rely on this.
    RequiredState(csHandleValid | csFontValid);
    TSize size;
    GetTextExtentPoint32(handle_, text.data(), static_cast<int>(text.size()), &size);
    return size;
}

void TCanvas::TextOut(int x, int y, const std::string& text) {
    Changing();
    RequiredState(csHandleValid | csFontValid | csBrushValid);
    ExtTextOut(handle_, x, y, static_cast<UINT>(textFlags_), nullptr, text.data(),
               static_cast<int>(text.size()), nullptr);
    // Leaves the pen position at the end of the text: x of 10 and a width of 35 give 45, so a
    // following LineTo starts there.
    MoveToEx(handle_, x + TextWidth(text), y, nullptr);
    Changed();
}

void TCanvas::TextRect(const TRect& rect, int x, int y, const std::string& text) {
    Changing();
    RequiredState(csHandleValid | csFontValid | csBrushValid);
    UINT options = ETO_CLIPPED | static_cast<UINT>(textFlags_);
    // With any brush style but bsClear the whole rectangle is filled with the background colour,
    // not just the area behind the characters.
    if (brush_->Style() != bsClear) options |= ETO_OPAQUE;
    ExtTextOut(handle_, x, y, options, &rect, text.data(), static_cast<int>(text.size()), nullptr);
    Changed();
}

TRect TCanvas::ClipRect() {
    RequiredState(csHandleValid);
    TRect r;
    GetClipBox(handle_, &r);
    return r;
}

}  // namespace platform
