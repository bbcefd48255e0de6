// The canvas: a device context with a font, a pen and a brush that are
// selected into it whenever a drawing call needs them, the drawing calls in
// the class library's terms, and the lock that keeps two threads from drawing
// on it at once. Descendants make their DC on demand (CreateHandle).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/forms/graphics_objects.h"
#include "platform/gdi/gdi_types.h"

namespace platform {

class TGraphic;

// What a drawing call needs selected.
enum TCanvasStateBit : unsigned {
    csHandleValid = 1,
    csFontValid = 2,
    csPenValid = 4,
    csBrushValid = 8,
};
using TCanvasState = unsigned;

using TCopyMode = DWORD;

class TCanvas : public Derive<TCanvas, TPersistent> {
public:
    TCanvas();
    ~TCanvas() override;

    // The DC with the canvas's tools selected; descendants make it on first
    // use (null when none can be made).
    HDC Handle();
    bool HandleAllocated() const { return handle_ != nullptr; }
    // Takes a DC made elsewhere (null lets it go; the tools are deselected).
    void SetHandle(HDC dc);

    TFont* Font() const { return font_.get(); }
    TPen* Pen() const { return pen_.get(); }
    TBrush* Brush() const { return brush_.get(); }
    void SetFont(TFont* font) { font_->Assign(font); }
    void SetPen(TPen* pen) { pen_->Assign(pen); }
    void SetBrush(TBrush* brush) { brush_->Assign(brush); }
    TCopyMode CopyMode() const { return copyMode_; }
    void SetCopyMode(TCopyMode mode) { copyMode_ = mode; }
    // DrawText formats TextRect adds (ETO_ clipping and opaque bits).
    int TextFlags() const { return textFlags_; }
    void SetTextFlags(int flags) { textFlags_ = flags; }

    // Recursive: the thread holding the lock may lock again. TryLock fails
    // while anyone holds it.
    void Lock();
    void Unlock();
    bool TryLock();
    int LockCount() const;

    void CopyRect(const TRect& dest, TCanvas* source, const TRect& src);
    void Draw(int x, int y, TGraphic* graphic);
    void StretchDraw(const TRect& rect, TGraphic* graphic);
    void DrawFocusRect(const TRect& rect);
    void Ellipse(int x1, int y1, int x2, int y2);
    void Ellipse(const TRect& r) { Ellipse(r.Left, r.Top, r.Right, r.Bottom); }
    void FillRect(const TRect& rect);
    void FrameRect(const TRect& rect);
    void LineTo(int x, int y);
    void MoveTo(int x, int y);
    TPoint PenPos();
    void SetPenPos(TPoint p) { MoveTo(p.X, p.Y); }
    void Polygon(const std::vector<TPoint>& points);
    void Polyline(const std::vector<TPoint>& points);
    void Rectangle(int x1, int y1, int x2, int y2);
    void Rectangle(const TRect& r) { Rectangle(r.Left, r.Top, r.Right, r.Bottom); }
    void RoundRect(int x1, int y1, int x2, int y2, int x3, int y3);
    void Refresh();
    TColor Pixels(int x, int y);
    void SetPixels(int x, int y, TColor color);
    TSize TextExtent(const std::string& text);
    int TextWidth(const std::string& text) { return TextExtent(text).cx; }
    int TextHeight(const std::string& text) { return TextExtent(text).cy; }
    void TextOut(int x, int y, const std::string& text);
    void TextRect(const TRect& rect, int x, int y, const std::string& text);
    // The bounds of what may be drawn, in logical coordinates.
    TRect ClipRect();

    TNotifyEvent OnChange;
    TNotifyEvent OnChanging;

protected:
    virtual void CreateHandle() {}
    // Makes sure the DC exists and the named tools are selected into it.
    void RequiredState(TCanvasState required);
    virtual void Changing();
    virtual void Changed();
    // The DC without selecting tools; null when none is made.
    HDC RawHandle() const { return handle_; }
    TCanvasState State() const { return state_; }

private:
    void DeselectHandles();
    void FontChanged(TObject*);
    void PenChanged(TObject*);
    void BrushChanged(TObject*);

    HDC handle_ = nullptr;
    TCanvasState state_ = 0;
    std::unique_ptr<TFont> font_;
    std::unique_ptr<TPen> pen_;
    std::unique_ptr<TBrush> brush_;
    TCopyMode copyMode_;
    int textFlags_ = 0;
    struct LockState;
    std::unique_ptr<LockState> lock_;
};

}  // namespace platform
