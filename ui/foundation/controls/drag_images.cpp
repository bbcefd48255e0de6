// The drag image windows.
#include "ui/foundation/controls/drag_images.h"

#include <algorithm>

#include "platform/forms/bitmap.h"
#include "platform/forms/color_names.h"
#include "platform/forms/graphics_objects.h"
#include "platform/forms/screen.h"
#include "platform/gdi/gdi.h"
#include "platform/rtl/message.h"
#include "platform/user/messages.h"
#include "platform/user/paint.h"
#include "platform/user/styles.h"
#include "platform/user/system.h"
#include "platform/user/window.h"
#include "ui/foundation/graphics/canvas.h"
#include "ui/foundation/graphics/region.h"

namespace foundation {

using namespace platform;

namespace {

// Provides the windows shown during a drag: a base that places a click-through popup relative to a
// grab point, a picture window painted from a bitmap, a patterned sizing frame, and a small arrow
// that marks a target. Init on the base records the grab offset that MoveTo then subtracts, so it
// must come first. The frame gets its outline from a window region. The arrow uses a transparent
// colour where layered windows exist and a region otherwise, which is what the check below
// decides.
bool LayeredWindowsAvailable() { return IsOptionalFunctionPresent("SetLayeredWindowAttributes"); }

}  // namespace

TcxCustomDragImage::TcxCustomDragImage(TComponent* owner) : Derive(owner) {
    SetBounds(0, 0, 0, 0);
    SetAlphaBlend(true);
    // Out of 255, so about 71 percent opaque; the frame and the arrow turn blending off in their
    // constructors.
    SetAlphaBlendValue(180);
}

void TcxCustomDragImage::DeclareMessages(TMessageMap<TcxCustomDragImage>& map) {
    map.On<&TcxCustomDragImage::WMEraseBkgnd>(WM_ERASEBKGND);
    map.On<&TcxCustomDragImage::WMNCHitTest>(WM_NCHITTEST);
}

void TcxCustomDragImage::CreateParams(TCreateParams& params) {
    TcxPopupWindow::CreateParams(params);
    TCustomForm* parent = popupParent_ ? popupParent_ : (Screen ? Screen->ActiveCustomForm() : nullptr);
    // An owned popup stays above its owner, which keeps the image over the form. A form without a
    // window is passed over rather than made to create one.
    if (parent && parent != this && parent->HandleAllocated()) params.WndParent = parent->WindowHandle();
    // Lets the system save the screen content under the window and restore it, which spares the
    // windows below some repainting.
    params.WindowClass.style |= CS_SAVEBITS;
}

// Reports the background as erased, so there is no flicker between erasing and painting.
void TcxCustomDragImage::WMEraseBkgnd(TMessage& m) { m.Result = 1; }

// Hit tests fall through to the windows of this thread lying below, so the image does not hide the
// drop target from the mouse.
void TcxCustomDragImage::WMNCHitTest(TMessage& m) { m.Result = HTTRANSPARENT; }

// Takes only the size and the grab offset and leaves the position alone. A rectangle at (100, 50)
// grabbed at (110, 60) gives the offset (10, 10), and MoveTo(300, 300) then puts the corner at
// (290, 290). Both arguments must use the same coordinate system.
void TcxCustomDragImage::Init(const TRect& rect, const TPoint& point) {
    SetBounds(Left(), Top(), rect.Width(), rect.Height());
    positionOffset_ = {point.X - rect.Left, point.Y - rect.Top};
}

void TcxCustomDragImage::MoveTo(const TPoint& point) {
    HandleNeeded();
    SetBounds(point.X - positionOffset_.X, point.Y - positionOffset_.Y, Width(), Height());
}

bool TcxCustomDragImage::DragImageVisible() { return HandleAllocated() && IsWindowVisible(WindowHandle()); }

void TcxCustomDragImage::SetDragImageVisible(bool value) {
    if (value == DragImageVisible()) return;
    if (value) {
        // SW_SHOWNA shows the window without activating it, so the focus stays where the drag
        // began. The update after it paints at once instead of waiting for the message loop.
        ShowWindow(Handle(), SW_SHOWNA);
        ::platform::UpdateWindow(WindowHandle());
    } else {
        ShowWindow(Handle(), SW_HIDE);
    }
}

bool TcxCustomDragImage::AlphaBlended() { return AlphaBlend() && LayeredWindowsAvailable(); }

TcxDragImage::TcxDragImage(TComponent* owner) : Derive(owner) {
    image_ = std::make_unique<TBitmap>();
    // Wraps the bitmap's own canvas, so the bitmap has to be created first.
    imageCanvas_ = std::make_unique<TcxCanvas>(image_->Canvas());
}

TcxDragImage::~TcxDragImage() = default;

void TcxDragImage::SetBounds(int left, int top, int width, int height) {
    TcxCustomDragImage::SetBounds(left, top, width, height);
    // Compares with the size the window really took, which may differ from the one asked for, so
    // bitmap and window stay equal.
    if (image_ && (image_->Width() != Width() || image_->Height() != Height())) image_->SetSize(Width(), Height());
}

void TcxDragImage::Paint() {
    DrawFrame();
    if (Width() > 0 && Height() > 0) Canvas()->Draw(0, 0, image_.get());
}

TcxSizeFrame::TcxSizeFrame(int frameWidth, TComponent* owner)
    : Derive(owner), frameWidth_(frameWidth), region_(std::make_unique<TcxRegion>()) {
    // The pattern is meant to show in full black and white, not blended.
    SetAlphaBlend(false);
    // Alternating black and white pixels.
    pattern_ = std::make_unique<TBitmap>();
    pattern_->SetSize(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) pattern_->Canvas()->SetPixels(x, y, (x + y) % 2 ? clWhite : clBlack);
    Canvas()->Brush()->SetBitmap(pattern_.get());
}

// The brush refers to the pattern bitmap, so it lets go of it before the members are destroyed.
TcxSizeFrame::~TcxSizeFrame() { Canvas()->Brush()->SetBitmap(nullptr); }

// The last call brings the shape up to date even when the bounds did not change; if it is already
// right, UpdateRegion stops at its comparison.
void TcxSizeFrame::DrawSizeFrame(const TRect& rect) {
    region_ = std::make_unique<TcxRegion>(Rect(0, 0, rect.Width(), rect.Height()));
    SetBoundsRect(rect);
    UpdateRegion();
}

void TcxSizeFrame::SetBounds(int left, int top, int width, int height) {
    TcxCustomDragImage::SetBounds(left, top, width, height);
    UpdateRegion();
}

void TcxSizeFrame::UpdateRegion() {
    if (!region_ || !HandleAllocated()) return;
    const int w = frameWidth_;
    // Too small for a frame: the last shape stays.
    if (2 * w >= Width() || 2 * w >= Height()) return;
    TcxRegion shape(Rect(0, 0, Width(), Height()));
    if (!fillSelection_) {
        TcxRegion interior(Rect(0, 0, Width(), Height()));
        // Intersecting the rectangle with copies shifted by the frame width in four directions
        // leaves the interior. At 100 by 40 with width 3 that is 3..97 by 3..37, and subtracting
        // it leaves a border 3 pixels wide.
        for (TPoint shift : {TPoint{w, 0}, TPoint{0, w}, TPoint{-w, 0}, TPoint{0, -w}}) {
            TcxRegion moved(Rect(0, 0, Width(), Height()));
            moved.Shift(shift);
            interior.CombineWith(moved, roIntersect);
        }
        shape.CombineWith(interior, roSubtract);
    }
    region_->CombineWith(shape, roSet);
    TcxRegion current;
    const bool hasRegion = GetWindowRgn(WindowHandle(), current.Handle()) != 0;
    // Setting a region redraws the window, so an unchanged shape is left alone.
    if (hasRegion && current.IsEqual(region_.get())) return;
    // SetWindowRgn takes ownership of the handle it gets, so it receives a released copy while
    // region_ keeps its own for later use.
    TcxRegion copy;
    copy.CombineWith(*region_, roSet);
    SetWindowRgn(WindowHandle(), copy.ReleaseHandle(), true);
}

void TcxSizeFrame::Paint() {
    const TRect r = ClientRect();
    // Fills the whole client area with the pattern brush; the window region cuts it down to the
    // frame.
    Canvas()->FillRect(r);
}

TcxDragAndDropArrow::TcxDragAndDropArrow(bool transparent, TComponent* owner) : Derive(owner), transparent_(transparent) {
    SetAlphaBlend(false);
    // Must stay the exact opposite of ShapedByRegion, so that the arrow is shaped in one way and
    // not in both or neither.
    if (transparent_ && LayeredWindowsAvailable()) {
        SetTransparentColorValue(GetTransparentColor());
        SetTransparentColor(true);
    }
}

bool TcxDragAndDropArrow::ShapedByRegion() { return !(transparent_ && LayeredWindowsAvailable()); }

TRect TcxDragAndDropArrow::ArrowBounds(const TRect& target, TcxArrowPlace place, const TRect& clip) {
    TRect r = target;
    // An empty clip means no limit. A non-empty one also ensures that the lower bound handed to
    // std::clamp does not exceed the upper.
    if (!IsRectEmpty(&clip)) {
        r.Left = std::clamp(r.Left, clip.Left, clip.Right - 1);
        r.Right = std::clamp(r.Right, clip.Left, clip.Right - 1);
        r.Top = std::clamp(r.Top, clip.Top, clip.Bottom - 1);
        r.Bottom = std::clamp(r.Bottom, clip.Top, clip.Bottom - 1);
    }
    switch (place) {
        // Arrows are 9 pixels deep and 11 across, centred on a corner of the target: for a corner
        // at (100, 50) the left arrow takes 91..100 by 45..56.
        case TcxArrowPlace::apLeft: return Rect(r.Left - 9, r.Top - 5, r.Left, r.Top + 6);
        case TcxArrowPlace::apRight: return Rect(r.Right, r.Top - 5, r.Right + 9, r.Top + 6);
        case TcxArrowPlace::apTop: return Rect(r.Left - 5, r.Top - 9, r.Left + 6, r.Top);
        default: return Rect(r.Left - 5, r.Bottom, r.Left + 6, r.Bottom + 9);
    }
}

// With e = 0 the points suit a drawn outline, which includes its last pixels. With e = 1 they
// reach further out, because a polygon region leaves out its right and bottom edges.
void TcxDragAndDropArrow::ArrowPoints(const TRect& b, TcxArrowPlace place, int e, TPoint p[7]) {
    const int L = b.Left, T = b.Top, R = b.Right, B = b.Bottom;
    switch (place) {
        case TcxArrowPlace::apLeft:
            // In a 9 by 11 box with e = 0 this gives (3,0), (3,3), (0,3), (0,7), (3,7), (3,10) and
            // the tip (8,5).
            p[0] = {L + 3, T - e}, p[1] = {L + 3, T + 3}, p[2] = {L, T + 3}, p[3] = {L, B + e - 4};
            p[4] = {L + 3, B + e - 4}, p[5] = {L + 3, B + e - 1}, p[6] = {R + e - 1, T + 5};
            break;
        case TcxArrowPlace::apTop:
            p[0] = {L + 3, T}, p[1] = {R + e - 4, T}, p[2] = {R + e - 4, T + 3}, p[3] = {R + e - 1, T + 3};
            p[4] = {L + 5, B + e - 1}, p[5] = {L, T + 3}, p[6] = {L + 3, T + 3};
            break;
        case TcxArrowPlace::apRight:
            p[0] = {R + e - 4, T - e}, p[1] = {R + e - 4, T + 3}, p[2] = {R + e - 1, T + 3};
            p[3] = {R + e - 1, B + e - 4}, p[4] = {R + e - 4, B + e - 4}, p[5] = {R + e - 4, B + e - 1};
            p[6] = {L, T + 5};
            break;
        default:
            p[0] = {L + 3, B + e - 1}, p[1] = {R + e - 4, B + e - 1}, p[2] = {R + e - 4, B + e - 4};
            p[3] = {R + e - 1, B + e - 4}, p[4] = {L + 5, T - e}, p[5] = {L - e, B + e - 4}, p[6] = {L + 3, B - 4};
            break;
    }
}

// The target is in the client coordinates of the site; without a site it is taken as screen
// coordinates.
void TcxDragAndDropArrow::Init(TControl* site, const TRect& target, TcxArrowPlace place, const TRect& clip) {
    InitAt(site ? site->ClientOrigin() : TPoint{0, 0}, target, place, clip);
}

void TcxDragAndDropArrow::InitAt(const TPoint& origin, const TRect& target, TcxArrowPlace place, const TRect& clip) {
    place_ = place;
    TRect bounds = ArrowBounds(target, place, clip);
    OffsetRect(&bounds, origin.X, origin.Y);
    // The window must exist by the time a region is set on it below.
    HandleNeeded();
    SetBoundsRect(bounds);
    const TRect local = Rect(0, 0, bounds.Width(), bounds.Height());
    TPoint points[7];
    TCanvas* c = ImageCanvas()->Canvas();
    // Pixels left in this colour are the ones that vanish when the transparent colour is in use.
    c->Brush()->SetColor(GetTransparentColor());
    c->FillRect(local);
    ArrowPoints(local, place, 0, points);
    c->Brush()->SetColor(clLime);
    c->Pen()->SetColor(clBlack);
    c->Polygon(std::vector<TPoint>(points, points + 7));
    if (ShapedByRegion()) {
        ArrowPoints(local, place, 1, points);
        // The window owns the region from here on, so it is not deleted.
        SetWindowRgn(WindowHandle(), CreatePolygonRgn(points, 7, WINDING), true);
    }
    // The drawing went into the image only, so the window has to be told to repaint.
    Invalidate();
}

}  // namespace foundation
