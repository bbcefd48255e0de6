// Painting elements, images and borders on a skin canvas, and the render
// caches.
#include "ui/skins/skin_rendering.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <limits>
#include <vector>

#include "platform/base/intmath.h"
#include "platform/forms/bitmap.h"
#include "platform/forms/canvas.h"
#include "platform/gdi/blend_over.h"
#include "platform/gdi/gdi.h"
#include "ui/foundation/graphics/gdiplus_binding.h"
#include "ui/foundation/graphics/png_image.h"
#include "ui/foundation/theme/office11_paint.h"
#include "ui/skins/skin_objects.h"

namespace skins {

using namespace platform;
using foundation::CheckGPStatus;

namespace {

// A zero width or height counts as empty, and so does an inverted rectangle, which is how
// overlapping margins show up in the results of InsetRect and CalcNinePartRects.
bool IsEmptyRect(const TRect& r) { return r.Right <= r.Left || r.Bottom <= r.Top; }

TRect Intersection(const TRect& a, const TRect& b) {
    TRect r{std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right),
            std::min(a.Bottom, b.Bottom)};
    // Rectangles that don't meet give an inverted result here; it is replaced by the all-zero
    // rectangle.
    if (IsEmptyRect(r)) return {};
    return r;
}

TRect Offset(TRect r, int dx, int dy) { return {r.Left + dx, r.Top + dy, r.Right + dx, r.Bottom + dy}; }

// Margins and offsets come from skin data: sums with them are taken wide
// and saturated, so hostile values give empty parts, not overflows.
int Saturate(long long value) {
    return static_cast<int>(std::clamp<long long>(value, std::numeric_limits<int>::min(),
                                                  std::numeric_limits<int>::max()));
}

// Moves each side inwards by its margin: {0,0,100,50} with margins {10,5,10,5} gives {10,5,90,45}.
// Margins wider than the rectangle invert it and negative ones enlarge it, so callers test or
// clamp the result.
TRect InsetRect(const TRect& r, const TRect& m) {
    return {Saturate(static_cast<long long>(r.Left) + m.Left), Saturate(static_cast<long long>(r.Top) + m.Top),
            Saturate(static_cast<long long>(r.Right) - m.Right), Saturate(static_cast<long long>(r.Bottom) - m.Bottom)};
}

// An area beyond any device (from damaged offsets) draws nothing.
bool PaintableArea(const TRect& r) {
    // The subtraction is done wide because Right - Left of two extreme ints doesn't fit in an int.
    const long long width = static_cast<long long>(r.Right) - r.Left;
    const long long height = static_cast<long long>(r.Bottom) - r.Top;
    return width > 0 && height > 0 && width <= (1 << 24) && height <= (1 << 24);
}

// a - MulDiv(a, s - extent, s) with s = a + b, for both.
void ShrinkMarginPair(int& a, int& b, int extent) {
    // Takes the excess off both margins in proportion to their size and leaves a pair that already
    // fits alone. With 30 and 10 in an extent of 20 the excess is 20 of 40, so they lose 15 and 5
    // and become 15 and 5. Each is rounded on its own, so the new sum can miss the extent by a
    // pixel: 5 and 5 in 5 become 2 and 2.
    const long long sum = static_cast<long long>(a) + b;
    if (sum <= extent || sum <= 0) return;
    // A negative extent counts as zero; the excess is then the whole sum and both margins shrink
    // to nothing.
    const long long excess = sum - std::max(extent, 0);
    auto shrink = [&](int value) {
        return Saturate(value - std::llround(static_cast<long double>(value) * excess / sum));
    };
    a = shrink(a);
    b = shrink(b);
}

// Runs the canvas's EndPaint also when painting fails.
struct CanvasScope {
    TdxSkinCanvas& canvas;
    // The canvas's destructor calls EndPaint as well; the second call finds nothing left to do. A
    // scope is declared after its canvas and so ends before it.
    ~CanvasScope() { canvas.EndPaint(); }
};

}  // namespace

// Parts are numbered row by row from the top left, with 4 as the centre. For {0,0,100,40} and
// margins {10,5,20,5} the cuts lie at x 10 and 80 and y 5 and 35, so part 2 is {80,0,100,5} and
// part 4 is {10,5,80,35}. Margins that overlap leave an inverted centre, which IsEmptyRect reports
// as empty.
TdxSkinNineRects CalcNinePartRects(const TRect& r, const TRect& m) {
    // Negative margins (only in damaged data) are kept inside the rectangle too.
    const TRect inner = InsetRect(r, m);
    // The upper bound is raised to at least r.Left because std::clamp needs its bounds in order,
    // which an inverted rectangle would break.
    const int xL = std::clamp(inner.Left, r.Left, std::max(r.Left, r.Right));
    const int xR = std::clamp(inner.Right, r.Left, std::max(r.Left, r.Right));
    const int yT = std::clamp(inner.Top, r.Top, std::max(r.Top, r.Bottom));
    const int yB = std::clamp(inner.Bottom, r.Top, std::max(r.Top, r.Bottom));
    return {{{r.Left, r.Top, xL, yT}, {xL, r.Top, xR, yT}, {xR, r.Top, r.Right, yT},
             {r.Left, yT, xL, yB}, {xL, yT, xR, yB}, {xR, yT, r.Right, yB},
             {r.Left, yB, xL, r.Bottom}, {xL, yB, xR, r.Bottom}, {xR, yB, r.Right, r.Bottom}}};
}

// Each axis is fitted separately, so a rectangle that is too narrow but tall enough keeps its top
// and bottom margins in full.
TRect FitMarginsToRect(const TRect& margins, const TRect& rect) {
    TRect fitted = margins;
    ShrinkMarginPair(fitted.Left, fitted.Right, rect.Width());
    ShrinkMarginPair(fitted.Top, fitted.Bottom, rect.Height());
    return fitted;
}

// --- TdxSkinCanvas -------------------------------------------------------------------

TdxSkinCanvas::TdxSkinCanvas() = default;

TdxSkinCanvas::~TdxSkinCanvas() { EndPaint(); }

// Devices of 16 bits per pixel or fewer, and those with a palette, are painted through a 32-bit
// bitmap and get the finished result in a single copy.
bool TdxSkinCanvas::NeedsBuffer(HDC dc) {
    return GetDeviceCaps(dc, BITSPIXEL) < 17 || GetDeviceCaps(dc, SIZEPALETTE) > 1;
}

void TdxSkinCanvas::BeginPaint(HDC dc, const TRect& rect) {
    dc_ = dc;
    rect_ = rect;
    HDC target = dc;
    if (NeedsBuffer(dc)) {
        buffer_ = std::make_unique<TBitmap>();
        buffer_->SetPixelFormat(pf32bit);
        // The bitmap is kept at least one pixel in each direction, so that an empty rectangle
        // still leaves a bitmap with a canvas to paint on.
        buffer_->SetSize(std::max(rect.Width(), 1), std::max(rect.Height(), 1));
        target = buffer_->Canvas()->Handle();
        // What the device already shows is copied in first, so that translucent parts blend with
        // the real background. The copy addresses the bitmap from 0,0 and so has to come before
        // the origin is moved.
        BitBlt(target, 0, 0, rect.Width(), rect.Height(), dc, rect.Left, rect.Top, SRCCOPY);
        // From here on the bitmap takes the device's own coordinates: with rect.Left at 200, x =
        // 200 lands on its first column. Painting code needs no separate case for the buffer.
        SetWindowOrgEx(target, rect.Left, rect.Top, nullptr);
    }
    GpGraphics* graphics = nullptr;
    CheckGPStatus(GdipCreateFromHDC(target, &graphics));
    graphics_ = graphics;
    ownsGraphics_ = true;
}

// The graphics object stays the caller's. No device context or buffer is set up, so EndPaint
// merely lets go of it.
void TdxSkinCanvas::BeginPaintOnGraphics(GpGraphics* graphics, const TRect& rect) {
    graphics_ = graphics;
    ownsGraphics_ = false;
    rect_ = rect;
}

// The graphics object goes first, as it may still be drawing into the buffer that is copied and
// freed below. Every field tested here is cleared, which makes a repeated call harmless.
void TdxSkinCanvas::EndPaint() {
    if (graphics_ && ownsGraphics_) GdipDeleteGraphics(graphics_);
    graphics_ = nullptr;
    ownsGraphics_ = false;
    if (buffer_) {
        HDC source = buffer_->Canvas()->Handle();
        // Undoes the shifted origin of BeginPaint, so that 0,0 in the copy below means the
        // bitmap's first pixel again.
        SetWindowOrgEx(source, 0, 0, nullptr);
        const int saved = SaveDC(dc_);
        BitBlt(dc_, rect_.Left, rect_.Top, rect_.Width(), rect_.Height(), source, 0, 0, SRCCOPY);
        RestoreDC(dc_, saved);
        buffer_.reset();
    }
    dc_ = nullptr;
}

void TdxSkinCanvas::SetInterpolation(InterpolationMode mode) {
    CheckGPStatus(GdipSetInterpolationMode(graphics_, mode));
}

void TdxSkinCanvas::FillSolid(const TRect& rect, TColor color) {
    if (IsEmptyRect(rect)) return;
    HDC dc = nullptr;
    // Plain GDI does this fill. The graphics object can't be used between GdipGetDC and
    // GdipReleaseDC, so nothing else may be drawn through it until the context is handed back.
    CheckGPStatus(GdipGetDC(graphics_, &dc));
    HBRUSH brush = CreateSolidBrush(ColorToRGB(color));
    FillRect(dc, &rect, brush);
    DeleteObject(brush);
    GdipReleaseDC(graphics_, dc);
}

void TdxSkinCanvas::FillAlpha(const TRect& rect, TColor color, std::uint8_t alpha) {
    if (IsEmptyRect(rect)) return;
    GpSolidFill* brush = nullptr;
    CheckGPStatus(GdipCreateSolidFill(foundation::ColorToARGB(color, alpha), &brush));
    // The brush belongs to this holder from here on and is freed on every way out, including a
    // failed fill.
    foundation::TGPBrushPtr owned(brush);
    CheckGPStatus(GdipFillRectangleI(graphics_, brush, rect.Left, rect.Top, rect.Width(), rect.Height()));
}

void TdxSkinCanvas::FillGradient(const TRect& rect, TColor color1, TdxSkinGradientMode mode, TColor color2) {
    if (IsEmptyRect(rect)) return;
    // A missing second colour, or one equal to the first, makes this a plain fill.
    if (color1 == color2 || color2 == clNone || color2 == clDefault) return FillSolid(rect, color1);
    // Diagonal gradients use a GDI+ line brush; the other modes go to PaintGradientRect, which is
    // told only whether the mode is gmHorizontal.
    if (mode == gmForwardDiagonal || mode == gmBackwardDiagonal) {
        const GpRect area{rect.Left, rect.Top, rect.Width(), rect.Height()};
        GpLineGradient* brush = nullptr;
        CheckGPStatus(GdipCreateLineBrushFromRectI(
            &area, foundation::ColorToARGB(color1), foundation::ColorToARGB(color2),
            mode == gmForwardDiagonal ? LinearGradientModeForwardDiagonal : LinearGradientModeBackwardDiagonal,
            WrapModeTile, &brush));
        foundation::TGPBrushPtr owned(brush);
        CheckGPStatus(GdipFillRectangleI(graphics_, brush, area.X, area.Y, area.Width, area.Height));
        return;
    }
    HDC dc = nullptr;
    CheckGPStatus(GdipGetDC(graphics_, &dc));
    foundation::PaintGradientRect(dc, rect, color1, mode == gmHorizontal, color2);
    GdipReleaseDC(graphics_, dc);
}

// Draws one frame of the texture, either unscaled in the middle of the rectangle or cut into nine
// parts that are stretched or tiled separately. Only the frame's left and top are used; its size
// comes from the image.
void TdxSkinCanvas::DrawImageParts(TdxSkinImage& image, const TRect& rect, const TRect& frame) {
    foundation::TdxPNGImage& texture = image.Texture();
    const TRect bounds{0, 0, texture.Width(), texture.Height()};
    if (image.Stretch() == smNoResize) {
        SetInterpolation(InterpolationModeNearestNeighbor);
        const TSize size = image.FrameSize();
        // Centres the frame: 40 pixels in a width of 100 start 30 from the left. A frame larger
        // than the rectangle gets a negative offset and overhangs equally on both sides, since
        // nothing here clips it to the rectangle.
        const int left = rect.Left + (rect.Width() - size.cx) / 2;
        const int top = rect.Top + (rect.Height() - size.cy) / 2;
        const TRect source = Offset({0, 0, size.cx, size.cy}, frame.Left, frame.Top);
        const TRect clipped = Intersection(source, bounds);
        if (IsEmptyRect(clipped)) return;
        // The target is the clipped source moved, not resized, so pixels stay one to one. If the
        // source spans 90 to 130 of a texture 120 wide and the frame starts at x 30, columns 90 to
        // 120 land on 30 to 60.
        const TRect target = Offset(clipped, left - source.Left, top - source.Top);
        texture.DrawPartToGraphics(graphics_, target, clipped);
        return;
    }
    // Only the target's margins are fitted. The source parts keep the full margins, so in a small
    // rectangle the corners are scaled down instead of overlapping.
    const TRect margins = FitMarginsToRect(image.MarginsRect(), rect);
    const TdxSkinNineRects targets = CalcNinePartRects(rect, margins);
    SetInterpolation(InterpolationModeDefault);
    for (int part = 0; part < 9; ++part) {
        if (!image.PartVisible(part) || IsEmptyRect(targets[part])) continue;
        // A gradient takes the place of the texture's centre part, while the eight parts around it
        // still come from the texture.
        if (part == 4 && image.HasGradient()) {
            FillGradient(targets[part], image.GradientBeginColor(), image.Gradient(), image.GradientEndColor());
            continue;
        }
        // A frame reaching past the texture (an image index beyond the
        // count) draws only what lies inside it.
        const TRect source = Intersection(Offset(image.PartRect(part), frame.Left, frame.Top), bounds);
        if (IsEmptyRect(source)) continue;
        if (image.Stretch() == smTile)
            foundation::DrawImageTiled(graphics_, targets[part], source, texture.Image()->Handle());
        else
            texture.DrawPartToGraphics(graphics_, targets[part], source);
    }
}

// --- TdxSkinImage --------------------------------------------------------------------

void TdxSkinImage::Recalculate() {
    // Works out the frame geometry for the current texture, states, layout and margins.
    // StateCount, FrameSize and FrameRect each run this first while dirty_ is set.
    dirty_ = false;
    // The mask drops bits beyond the known states, so the count matches the frames laid out in the
    // loop below.
    stateCount_ = std::popcount(static_cast<unsigned>(states_ & ((1u << SkinStateCount) - 1)));
    const int width = texture_->Width(), height = texture_->Height();
    frameSize_ = {width, height};
    // At least one image is assumed, which keeps the divisions below away from zero.
    const int count = owner_ ? std::max(owner_->ImageCount(), 1) : 1;
    if (stateCount_ > 0) {
        // The strip holds every state of the first image, then every state of the next. A texture
        // 240 wide with 2 images of 3 states has frames of 240 / 2 / 3 = 40, each as high as the
        // texture. Pixels left over by the division stay unused at the end. Without states the
        // frame is the whole texture.
        if (layout_ == ilHorizontal) frameSize_.cx = width / count / stateCount_;
        else frameSize_.cy = height / count / stateCount_;
    }
    TRect current{0, 0, frameSize_.cx, frameSize_.cy};
    for (int state = 0; state < SkinStateCount; ++state) {
        // A state the image lacks takes no room in the strip. With states 0 and 2 and frames 40
        // wide, state 0 starts at 0, state 2 at 40, and state 1 stays empty.
        if (!HasState(states_, state)) {
            frames_[state] = {};
            continue;
        }
        frames_[state] = current;
        current = layout_ == ilHorizontal ? Offset(current, frameSize_.cx, 0) : Offset(current, 0, frameSize_.cy);
    }
    // The parts are measured from the frame's own corner; DrawImageParts shifts them to the frame
    // it draws.
    partRects_ = CalcNinePartRects({0, 0, frameSize_.cx, frameSize_.cy}, margins_.Rect());
    for (int part = 0; part < 9; ++part) partVisible_[part] = !IsEmptyRect(partRects_[part]);
}

int TdxSkinImage::StateCount() {
    if (dirty_) Recalculate();
    return stateCount_;
}

TSize TdxSkinImage::FrameSize() {
    if (dirty_) Recalculate();
    return frameSize_;
}

// Replaces a state the image lacks by the lowest-numbered one it has, so an image with state 0
// alone paints the same in every state. With no states at all the request passes through
// unchanged.
int TdxSkinImage::ValidState(int state) const {
    if (HasState(states_, state) || states_ == 0) return state;
    for (int s = 0; s < SkinStateCount; ++s)
        if (HasState(states_, s)) return s;
    return state;
}

TRect TdxSkinImage::FrameRect(int imageIndex, int state) {
    if (dirty_) Recalculate();
    state = ValidState(state);
    const TRect frame = state >= 0 && state < SkinStateCount ? frames_[state] : TRect{};
    // Images follow one another in whole sets of states. With 3 states and frames 40 wide, image 2
    // begins at 2 * 3 * 40 = 240, and its second state at 280.
    const long long step = static_cast<long long>(imageIndex) * stateCount_;
    if (layout_ == ilHorizontal) {
        const long long dx = step * frameSize_.cx;
        // The limit of 2^30 keeps the cast in range and leaves room to add the frame's own
        // position. Such a frame lies past the texture, and DrawImageParts then draws nothing from
        // it.
        return Offset(frame, static_cast<int>(std::clamp<long long>(dx, -(1 << 30), 1 << 30)), 0);
    }
    const long long dy = step * frameSize_.cy;
    return Offset(frame, 0, static_cast<int>(std::clamp<long long>(dy, -(1 << 30), 1 << 30)));
}

void TdxSkinImage::PaintOnCanvas(TdxSkinCanvas& canvas, const TRect& rect, int imageIndex, int state) {
    // This also catches the inverted rectangle that PaintOnCanvas of the element passes for its
    // glyph when the content offsets exceed the area.
    if (!PaintableArea(rect)) return;
    if (IsEmpty() || texture_->Empty()) {
        // Checked again once the margins are applied: they may turn the
        // area inside out or past any device.
        const TRect area = InsetRect(rect, margins_.Rect());
        if (HasGradient() && PaintableArea(area)) canvas.FillGradient(area, gradientBegin_, gradient_, gradientEnd_);
        return;
    }
    if (dirty_) Recalculate();
    canvas.DrawImageParts(*this, rect, FrameRect(imageIndex, state));
}

void TdxSkinImage::PaintImage(HDC dc, const TRect& rect, int imageIndex, int state) {
    // The observer hears of the request before the tests for size and visibility, so also when
    // nothing is drawn. Comparing with the owner's glyph tells it which of the element's images
    // this is.
    if (owner_) NotifySkinPaint(owner_, rect, static_cast<TdxSkinElementState>(state), imageIndex, this == &owner_->Glyph());
    if (dirty_) Recalculate();
    if (frameSize_.cx <= 0 || frameSize_.cy <= 0 || IsEmptyRect(rect) || !RectVisible(dc, &rect)) return;
    TdxSkinCanvas canvas;
    canvas.BeginPaint(dc, rect);
    CanvasScope scope{canvas};
    PaintOnCanvas(canvas, rect, imageIndex, state);
}

// --- Observer ----------------------------------------------------------------------

namespace {
// One observer at most, shared by all painting in this namespace and not owned here. It has to
// stay alive until it is replaced or set back to null.
IdxSkinPaintObserver* paintObserver = nullptr;
}  // namespace

void SetSkinPaintObserver(IdxSkinPaintObserver* observer) { paintObserver = observer; }

void NotifySkinPaint(TdxSkinElement* element, const TRect& rect, TdxSkinElementState state, int imageIndex,
                     bool glyph) {
    if (paintObserver) paintObserver->ElementPainted(element, rect, state, imageIndex, glyph);
}

// --- Borders -----------------------------------------------------------------------

void TdxSkinBorder::PaintOnCanvas(TdxSkinCanvas& canvas, const TRect& rect) const {
    if (color_ == clNone) return;
    canvas.FillSolid(BandRect(rect), color_);
}

void TdxSkinBorder::PaintBorder(HDC dc, const TRect& rect) const {
    if (color_ == clNone) return;
    const TRect band = BandRect(rect);
    if (IsEmptyRect(band) || !RectVisible(dc, &band)) return;
    TdxSkinCanvas canvas;
    // The canvas is opened on the band alone, so a buffer covers no more than that. PaintOnCanvas
    // still gets the whole rectangle because it works out the band from it.
    canvas.BeginPaint(dc, band);
    CanvasScope scope{canvas};
    PaintOnCanvas(canvas, rect);
}

void TdxSkinBorders::PaintAll(TdxSkinCanvas& canvas, const TRect& rect) const {
    // Left, top, right, then bottom: where two bands share a corner, the later one shows.
    for (const auto& border : borders_) border->PaintOnCanvas(canvas, rect);
}

// --- TdxSkinElement ------------------------------------------------------------------

bool TdxSkinElement::IsAlphaUsed() {
    // Tells whether the background may show through, which decides between RenderAlpha and
    // RenderOpaque in the cache. An image answers for the element when there is one; without it, a
    // partial alpha or an absent colour does.
    if (!image_->IsEmpty()) return image_->Texture().IsAlphaUsed();
    return alpha_ < 255 || color_ == clNone;
}

void TdxSkinElement::FillBackground(TdxSkinCanvas& canvas, const TRect& rect) {
    if (!IsColorAssigned(color_)) return;
    // An opaque image that fills the rectangle would hide the colour, so the fill is left out. It
    // is needed when there is no image, when the image keeps its size and may leave a rim, or when
    // it lets the background through.
    if (!(image_->IsEmpty() || image_->Stretch() == smNoResize || IsAlphaUsed())) return;
    if (alpha_ == 255) canvas.FillSolid(rect, color_);
    else canvas.FillAlpha(rect, color_, alpha_);
}

void TdxSkinElement::PaintOnCanvas(TdxSkinCanvas& canvas, const TRect& rect, TdxSkinElementState state,
                                   int imageIndex) {
    // The order is from back to front: colour, image, borders, glyph. Content offsets of {4,2,4,2}
    // in {0,0,50,20} leave the glyph {4,2,46,18}.
    FillBackground(canvas, rect);
    image_->PaintOnCanvas(canvas, rect, imageIndex, state);
    borders_.PaintAll(canvas, rect);
    const TRect& offset = contentOffset_.Rect();
    glyph_->PaintOnCanvas(canvas, InsetRect(rect, offset), imageIndex, state);
}

void TdxSkinElement::PaintElement(HDC dc, const TRect& rect, int imageIndex, TdxSkinElementState state) {
    // With a cache the notice comes from PaintCached; sending it here too would report the same
    // paint twice.
    if (!cache_) NotifySkinPaint(this, rect, state, imageIndex);
    if (IsEmptyRect(rect) || !RectVisible(dc, &rect)) return;
    if (cache_) return cache_->PaintElement(dc, this, imageIndex, state, rect);
    TdxSkinCanvas canvas;
    canvas.BeginPaint(dc, rect);
    CanvasScope scope{canvas};
    PaintOnCanvas(canvas, rect, state, imageIndex);
}

void TdxSkinElement::EnableCache(bool enable) {
    // Switching off frees the kept pictures, while switching on again when already on keeps them.
    if (!enable) cache_.reset();
    else if (!cache_) cache_ = std::make_unique<TdxSkinElementPictures>();
}

void TdxSkinEmptyElement::PaintElement(HDC dc, const TRect& rect, int, TdxSkinElementState) {
    FillRect(dc, &rect, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    // This brush is made here and has to be deleted; the white one above is a stock object and
    // must not be.
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    FrameRect(dc, &rect, red);
    platform::DeleteObject(red);
}

// --- Caches ----------------------------------------------------------------------------

TdxSkinElementCache::TdxSkinElementCache() = default;

TdxSkinElementCache::~TdxSkinElementCache() { FreePictures(); }

// The alpha picture is a bare GDI+ handle and needs disposing by hand. The opaque inner, the bands
// and partsKept_ describe that picture, so they are reset along with it.
void TdxSkinElementCache::FreePictures() {
    if (alphaPicture_) GdipDisposeImage(alphaPicture_);
    alphaPicture_ = nullptr;
    opaquePicture_.reset();
    opaqueInner_ = {};
    bands_.clear();
    partsKept_ = false;
}

// Renders anew when the element, state, image index, skin serial or size differs from the last
// time. Position is left out: an 80 by 24 picture made at 10,10 serves equally at 200,50.
void TdxSkinElementCache::Validate(TdxSkinElement* element, int imageIndex, TdxSkinElementState state,
                                   const TRect& rect) {
    const std::uint64_t serial = element->SkinChangeSerial();
    rendered_ = false;
    if (element == element_ && state == state_ && imageIndex == imageIndex_ && serial == serial_ &&
        rect.Width() == rect_.Width() && rect.Height() == rect_.Height())
        return;
    // The key is stored before rendering because RenderAlpha and RenderOpaque take their element,
    // state and size from these fields.
    rect_ = rect;
    state_ = state;
    element_ = element;
    imageIndex_ = imageIndex;
    serial_ = serial;
    FreePictures();
    // With an empty rectangle the old pictures are gone and none are made, so Blit has nothing to
    // draw.
    if (IsEmptyRect(rect)) return;
    rendered_ = true;
    if (element->IsAlphaUsed()) RenderAlpha();
    else RenderOpaque();
}

void TdxSkinElementCache::RenderAlpha() {
    const int width = rect_.Width(), height = rect_.Height();
    // The picture is drawn from 0,0 in premultiplied form, the format in which FindOpaqueInner
    // reads it and the bands are later blended.
    CheckGPStatus(GdipCreateBitmapFromScan0(width, height, 0, PixelFormat32bppPARGB, nullptr, &alphaPicture_));
    GpGraphics* graphics = nullptr;
    CheckGPStatus(GdipGetImageGraphicsContext(alphaPicture_, &graphics));
    foundation::TGPGraphicsPtr owned(graphics);
    TdxSkinCanvas canvas;
    canvas.BeginPaintOnGraphics(graphics, {0, 0, width, height});
    CanvasScope scope{canvas};
    element_->PaintOnCanvas(canvas, {0, 0, width, height}, state_, imageIndex_);
    FindOpaqueInner();
}

// Each pixel that is not opaque is given to the band of the side nearest to
// it; the bands are as deep as their deepest pixel, and what they leave is
// opaque. Then each band gives up the pixels the others cover, so a shadow
// along two sides leaves the other two to copy.
void TdxSkinElementCache::FindOpaqueInner() {
    const int width = rect_.Width(), height = rect_.Height();
    const GpRect all{0, 0, width, height};
    BitmapData data;
    // If the pixels can't be read, partsKept_ stays false and Blit blends the whole picture
    // instead.
    if (GdipBitmapLockBits(alphaPicture_, &all, ImageLockModeRead, PixelFormat32bppPARGB, &data) != GpStatus::Ok)
        return;
    std::vector<TPoint> seeThrough;
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(data.Scan0) +
                                                                 static_cast<std::ptrdiff_t>(y) * data.Stride);
        for (int x = 0; x < width; ++x)
            if ((row[x] >> 24) != 0xFF) seeThrough.push_back({x, y});
    }
    // Depths of the left, top, right and bottom bands.
    std::array<int, 4> depth{};
    // How deep a band from the left, top, right and bottom must be to include the pixel. In a
    // picture 10 by 6, pixel 0,2 gives 1, 3, 10 and 4, so it goes to the left band at depth 1.
    // Ties go to the earlier side.
    auto distances = [&](const TPoint& p) {
        return std::array<int, 4>{p.X + 1, p.Y + 1, width - p.X, height - p.Y};
    };
    for (const TPoint& p : seeThrough) {
        const std::array<int, 4> d = distances(p);
        const auto nearest = static_cast<std::size_t>(std::min_element(d.begin(), d.end()) - d.begin());
        depth[nearest] = std::max(depth[nearest], d[nearest]);
    }
    // Take 100 by 50 with a shadow 4 deep at the right and bottom. Ties in the corners first give
    // all four sides a depth of 4. The left band's pixels are all covered by the bottom band and
    // the top's by the right, so both drop to 0, leaving {0,0,96,46} to copy.
    for (std::size_t side = 0; side < 4; ++side) {
        int needed = 0;
        for (const TPoint& p : seeThrough) {
            const std::array<int, 4> d = distances(p);
            bool covered = false;
            for (std::size_t other = 0; other < 4; ++other)
                covered = covered || (other != side && d[other] <= depth[other]);
            if (!covered) needed = std::max(needed, d[side]);
        }
        // Written back at once, so later sides are tested against the lowered depth. Otherwise two
        // bands could each rely on the other for a shared pixel and both give it up.
        depth[side] = needed;
    }
    const int left = depth[0], top = depth[1], right = depth[2], bottom = depth[3];
    const TRect inner{left, top, width - right, height - bottom};
    const auto* scan0 = static_cast<const std::uint8_t*>(data.Scan0);
    // Set even if no band is kept in the end: a wholly clear picture then draws nothing instead of
    // being blended in full.
    partsKept_ = true;
    if (IsEmptyRect(inner)) {
        KeepDrawnParts({0, 0, width, height}, scan0, data.Stride);
        GdipBitmapUnlockBits(alphaPicture_, &data);
        return;
    }
    // Top and bottom take the full width, left and right only the height between them. The bands
    // therefore don't overlap, and no pixel is blended twice.
    const TRect bands[] = {{0, 0, width, inner.Top}, {0, inner.Bottom, width, height},
                           {0, inner.Top, inner.Left, inner.Bottom}, {inner.Right, inner.Top, width, inner.Bottom}};
    for (const TRect& rect : bands)
        if (!IsEmptyRect(rect)) KeepDrawnParts(rect, scan0, data.Stride);
    // The bands have copied their pixels by now, and scan0 is not valid after this call. The lock
    // has to end before the picture is drawn below.
    GdipBitmapUnlockBits(alphaPicture_, &data);
    opaqueInner_ = inner;
    opaquePicture_ = std::make_unique<TBitmap>();
    opaquePicture_->SetPixelFormat(pf32bit);
    // The whole picture's size, though only the inner is copied: rows of an
    // inner's odd width drift against the target's in alignment, and the copy
    // then runs slower than a blit of the whole.
    opaquePicture_->SetSize(width, height);
    foundation::TGPGraphicsPtr graphics = foundation::CreateGraphicsForDC(opaquePicture_->Canvas()->Handle());
    CheckGPStatus(GdipDrawImageRectI(graphics.get(), alphaPicture_, 0, 0, width, height));
}

// A clear premultiplied pixel (all four bytes zero) leaves the target as it
// is, so only the parts of `area` holding other pixels are kept as bands:
// each row's runs of them, joined across gaps too short to be worth a
// second blend, and runs at the same place in rows one under another made
// one rectangle. A pane whose middle is clear then blends its edges only.
void TdxSkinElementCache::KeepDrawnParts(const TRect& area, const std::uint8_t* scan0, std::ptrdiff_t stride) {
    // A run ends after this many clear pixels in a row. Pixels drawn at 0 to 9 and 20 to 29 make
    // one run of 0 to 30, but with 16 or more clear ones between them they would make two.
    constexpr int ShortestGap = 16;
    auto pixelRow = [&](int y) { return reinterpret_cast<const std::uint32_t*>(scan0 + y * stride); };
    std::vector<TRect> open, next;
    // Copies the rectangle's pixels row after row without padding, so Blit can pass the band's
    // width as its row length and needs no lock on the picture.
    auto keep = [&](const TRect& rect) {
        Band& band = bands_.emplace_back(Band{rect, {}});
        band.pixels.reserve(static_cast<std::size_t>(rect.Width()) * rect.Height());
        for (int y = rect.Top; y < rect.Bottom; ++y) {
            const std::uint32_t* row = pixelRow(y);
            band.pixels.insert(band.pixels.end(), row + rect.Left, row + rect.Right);
        }
    };
    // The extra round at area.Bottom has no runs, which closes the rectangles still open after the
    // last row.
    for (int y = area.Top; y <= area.Bottom; ++y) {
        next.clear();
        if (y < area.Bottom) {
            const std::uint32_t* row = pixelRow(y);
            for (int x = area.Left; x < area.Right;) {
                if (row[x] == 0) {
                    ++x;
                    continue;
                }
                int end = x + 1, gap = 0;
                for (int probe = end; probe < area.Right && gap < ShortestGap; ++probe) {
                    // The end moves only when a drawn pixel follows, so clear pixels after the
                    // last one stay out of the run.
                    if (row[probe] == 0) ++gap;
                    else end = probe + 1, gap = 0;
                }
                next.push_back({x, y, end, y + 1});
                x = end;
            }
        }
        // Both lists run left to right: a rectangle open above a run at its
        // very place grows by this row, every other is finished.
        std::size_t above = 0;
        for (TRect& run : next) {
            while (above < open.size() && open[above].Left < run.Left) keep(open[above++]);
            // Both edges must match: runs of 5 to 20 in rows 3, 4 and 5 become {5,3,20,6}. A run
            // with the same left but another right starts a rectangle of its own, and the one
            // above is finished by a later step.
            if (above < open.size() && open[above].Left == run.Left && open[above].Right == run.Right)
                run.Top = open[above++].Top;
        }
        while (above < open.size()) keep(open[above++]);
        open.swap(next);
    }
}

// Used when the element covers its whole rectangle according to IsAlphaUsed, so a plain copy is
// enough in Blit. Validate has already turned away empty sizes.
void TdxSkinElementCache::RenderOpaque() {
    const int width = rect_.Width(), height = rect_.Height();
    opaquePicture_ = std::make_unique<TBitmap>();
    opaquePicture_->SetPixelFormat(pf32bit);
    opaquePicture_->SetSize(width, height);
    TdxSkinCanvas canvas;
    canvas.BeginPaint(opaquePicture_->Canvas()->Handle(), {0, 0, width, height});
    CanvasScope scope{canvas};
    element_->PaintOnCanvas(canvas, {0, 0, width, height}, state_, imageIndex_);
}

// Draws whichever pictures the last rendering left: the whole alpha picture when it wasn't split,
// the opaque inner plus blended bands when it was, or the opaque picture alone.
void TdxSkinElementCache::Blit(HDC dc) {
    if (alphaPicture_) {
        if (!partsKept_) {
            foundation::TGPGraphicsPtr graphics = foundation::CreateGraphicsForDC(dc);
            CheckGPStatus(GdipDrawImageRectI(graphics.get(), alphaPicture_, rect_.Left, rect_.Top, rect_.Width(),
                                             rect_.Height()));
            return;
        }
        if (opaquePicture_) {
            const TRect& in = opaqueInner_;
            BitBlt(dc, rect_.Left + in.Left, rect_.Top + in.Top, in.Width(), in.Height(),
                   opaquePicture_->Canvas()->Handle(), in.Left, in.Top, SRCCOPY);
        }
        // Made at most once per call, and only if a band can't be blended directly; that band is
        // then drawn from the same place in the alpha picture.
        foundation::TGPGraphicsPtr graphics;
        for (const Band& band : bands_) {
            const TRect& r = band.rect;
            if (platform::BlendPremultipliedOver(dc, rect_.Left + r.Left, rect_.Top + r.Top, r.Width(), r.Height(),
                                                 band.pixels.data(), r.Width()))
                continue;
            if (!graphics) graphics = foundation::CreateGraphicsForDC(dc);
            CheckGPStatus(GdipDrawImageRectRectI(graphics.get(), alphaPicture_, rect_.Left + r.Left, rect_.Top + r.Top,
                                                 r.Width(), r.Height(), r.Left, r.Top, r.Width(), r.Height(),
                                                 UnitPixel, nullptr));
        }
    } else if (opaquePicture_) {
        BitBlt(dc, rect_.Left, rect_.Top, rect_.Width(), rect_.Height(), opaquePicture_->Canvas()->Handle(), 0, 0,
               SRCCOPY);
    }
}

void TdxSkinElementCache::PaintCached(HDC dc, TdxSkinElement* element, int imageIndex, TdxSkinElementState state,
                                      const TRect& rect) {
    NotifySkinPaint(element, rect, state, imageIndex);
    Validate(element, imageIndex, state, rect);
    // On a match Validate leaves the old position in place, so the new one must be stored before
    // Blit reads it. The size is the same either way.
    rect_ = rect;
    Blit(dc);
}

void TdxSkinElementPictures::PaintElement(HDC dc, TdxSkinElement* element, int imageIndex,
                                          TdxSkinElementState state, const TRect& rect) {
    auto found = std::find_if(entries_.begin(), entries_.end(),
                              [&](const auto& entry) { return entry->Keeps(imageIndex, state, rect); });
    if (found == entries_.end()) {
        // The least recent picture is painted over when no other may be kept.
        long long pixels = static_cast<long long>(rect.Width()) * rect.Height();
        for (const auto& entry : entries_) pixels += static_cast<long long>(entry->Rect().Width()) * entry->Rect().Height();
        // The total includes the picture about to be added. The first picture is kept whatever its
        // size, but while the total is over the pixel limit no second one joins it.
        const bool full = entries_.size() >= Limit || (!entries_.empty() && pixels > PixelLimit);
        if (!full) entries_.push_back(std::make_unique<TdxSkinElementCache>());
        // This is either the entry just added or, when full, the one used longest ago. PaintCached
        // finds that the latter's key no longer fits and renders it anew.
        found = entries_.end() - 1;
    }
    // Brings the entry to the front and keeps the others in order: A, B, C with C found becomes C,
    // A, B. That order is what makes the last entry the least recent.
    std::rotate(entries_.begin(), found, found + 1);
    entries_.front()->PaintCached(dc, element, imageIndex, state, rect);
}

void TdxSkinElementCacheList::PaintElement(HDC dc, TdxSkinElement* element, int imageIndex,
                                           TdxSkinElementState state, const TRect& rect) {
    TdxSkinElementCache* entry = nullptr;
    // An entry belongs to an element at an exact place. State and image index are not compared, so
    // a change of either renders the same entry again instead of adding one.
    for (auto& candidate : entries_)
        if (candidate->Element() == element && candidate->Rect() == rect) {
            entry = candidate.get();
            break;
        }
    if (!entry) {
        entries_.push_back(std::make_unique<TdxSkinElementCache>());
        entry = entries_.back().get();
        // The entry added first goes, however recently it was painted. The entries are held by
        // pointer, so the one chosen above stays where it is when the list closes up.
        if (Count() > Limit) entries_.erase(entries_.begin());
    }
    entry->PaintCached(dc, element, imageIndex, state, rect);
}

}  // namespace skins
