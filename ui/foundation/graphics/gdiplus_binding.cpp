// The image library binding and its drawing helpers.
#include "ui/foundation/graphics/gdiplus_binding.h"

#include <algorithm>
#include <string>

#include "platform/user/system.h"
#include "ui/foundation/core/bitmap_pixels.h"

namespace foundation {

using namespace platform;

namespace {

// Wraps the flat GDI+ calls: failed statuses become exceptions, and most created objects go
// straight into owning pointers, so a later throw releases them. Callers ask CheckGdiPlus first,
// which keeps its answer in the flag below. Drawing goes through DrawGPImage, which stretches and
// fades one image part, or DrawImageTiled, which tries a texture brush and otherwise lays tiles
// through DrawGPImage. Both do nothing for empty rectangles or for destinations outside the
// visible area.
bool& Available() {
    static bool available = false;
    return available;
}

using TGPAttributesPtr = std::unique_ptr<GpImageAttributes, TGPDeleter>;

}  // namespace

EdxGdipException::EdxGdipException(int status)
    : EdxException("Invalid operation in GDI+ (Code: " + std::to_string(status) + ")"),
      status_(status) {}

// Only a positive answer is remembered; as long as the library is not found, each call looks
// again.
bool CheckGdiPlus() {
    if (!Available()) Available() = IsOptionalFunctionPresent("gdiplus");
    return Available();
}

// Just clears the remembered answer, so the next CheckGdiPlus looks for the library again.
void UnloadGdiPlus() { Available() = false; }

void CheckGPStatus(GpStatus status) {
    if (status != GpStatus::Ok) throw EdxGdipException(static_cast<int>(status));
}

// For conditions checked on this side: a false one is reported like a GDI+ call that returned
// InvalidParameter.
void CheckGPBool(bool flag) {
    if (!flag) throw EdxGdipException(static_cast<int>(GpStatus::InvalidParameter));
}

ARGB ColorToARGB(TColor color, std::uint8_t alpha) {
    // This one colour gives 0, which is fully transparent, whatever alpha was passed.
    if (color == 0x1FFFFFFF) return 0;
    return ColorToRGBQuad(color, alpha);
}

TGPGraphicsPtr CreateGraphicsForDC(HDC dc) {
    GpGraphics* graphics = nullptr;
    // The status is checked before the pointer is wrapped, so a failed call throws without an
    // owner being made.
    CheckGPStatus(GdipCreateFromHDC(dc, &graphics));
    return TGPGraphicsPtr(graphics);
}

void DrawGPImage(GpGraphics* graphics, const TRect& destination, const TRect& source,
                 std::uint8_t alpha, GpImage* image) {
    if (destination.Width() < 1 || destination.Height() < 1 || source.Width() < 1 ||
        source.Height() < 1)
        return;
    TRect part = source;
    // When an axis is enlarged, the last source column or row is left out, provided more than one
    // exists: 10 pixels drawn over 20 use only 9. Each axis is decided alone, and at equal or
    // smaller size the source stays whole.
    if (part.Width() < destination.Width() && part.Width() > 1) --part.Right;
    if (part.Height() < destination.Height() && part.Height() > 1) --part.Bottom;
    bool visible = false;
    CheckGPStatus(GdipIsVisibleRectI(graphics, destination.Left, destination.Top,
                                     destination.Width(), destination.Height(), &visible));
    if (!visible) return;
    TGPAttributesPtr attributes;
    if (alpha != 255) {
        GpImageAttributes* created = nullptr;
        CheckGPStatus(GdipCreateImageAttributes(&created));
        // Owned from here on, so the attributes are released even if setting the matrix throws. At
        // alpha 255 the pointer stays empty and the image is drawn without attributes.
        attributes.reset(created);
        ColorMatrix matrix{};
        for (int i = 0; i < 5; ++i) matrix.m[i][i] = 1.0f;
        // The diagonal of ones leaves the colours unchanged, and this entry scales the alpha the
        // image already has: 128 gives about 0.5, so a half transparent pixel ends up about a
        // quarter opaque.
        matrix.m[3][3] = alpha / 255.0f;
        CheckGPStatus(GdipSetImageAttributesColorMatrix(attributes.get(), ColorAdjustTypeBitmap,
                                                        true, &matrix, nullptr,
                                                        ColorMatrixFlagsDefault));
    }
    CheckGPStatus(GdipDrawImageRectRectI(graphics, image, destination.Left, destination.Top,
                                         destination.Width(), destination.Height(), part.Left,
                                         part.Top, part.Width(), part.Height(), UnitPixel,
                                         attributes.get()));
}

namespace {

// The texture brush way: a bitmap of the destination's size filled with
// the source part from its corner, then drawn; false when the brush cannot
// be made.
bool DrawTiledByBrush(GpGraphics* graphics, const TRect& destination, const TRect& source,
                      GpImage* image) {
    GpBrush* created = nullptr;
    // Only a failure here returns false and lets the caller lay the tiles one by one. Later
    // failures throw.
    if (GdipCreateTexture2I(image, WrapModeTile, source.Left, source.Top, source.Width(),
                            source.Height(), &created) != GpStatus::Ok)
        return false;
    TGPBrushPtr brush(created);
    // The pattern starts at the brush's origin, so it is laid out in a buffer whose (0, 0) becomes
    // the destination's corner. Filling the target directly would line the tiles up with the
    // target's origin instead.
    TGPImagePtr buffer(CreateGPBitmap(destination.Width(), destination.Height()));
    GpGraphics* onBuffer = nullptr;
    CheckGPStatus(GdipGetImageGraphicsContext(buffer.get(), &onBuffer));
    // Declared after the buffer and so destroyed before it, as it draws on that bitmap.
    TGPGraphicsPtr bufferGraphics(onBuffer);
    CheckGPStatus(GdipFillRectangleI(onBuffer, brush.get(), 0, 0, destination.Width(),
                                     destination.Height()));
    CheckGPStatus(GdipDrawImageRectI(graphics, buffer.get(), destination.Left, destination.Top,
                                     destination.Width(), destination.Height()));
    return true;
}

}  // namespace

void DrawImageTiled(GpGraphics* graphics, const TRect& destination, const TRect& source,
                    GpImage* image) {
    if (source.Width() < 1 || source.Height() < 1 || destination.Width() < 1 ||
        destination.Height() < 1)
        return;
    bool visible = false;
    CheckGPStatus(GdipIsVisibleRectI(graphics, destination.Left, destination.Top,
                                     destination.Width(), destination.Height(), &visible));
    if (!visible) return;
    // A source at least as large as the destination needs no repeating, so the brush and its
    // buffer are skipped and the loops run once.
    bool covers = source.Width() >= destination.Width() && source.Height() >= destination.Height();
    if (!covers && DrawTiledByBrush(graphics, destination, source, image)) return;
    int tileWidth = source.Width(), tileHeight = source.Height();
    // Rounded up so that a partial tile counts: a height of 25 with tiles of 10 gives (25 + 9) /
    // 10 = 3 rows, and the last one is cut to 5.
    int rows = (destination.Height() + tileHeight - 1) / tileHeight;
    int columns = (destination.Width() + tileWidth - 1) / tileWidth;
    for (int row = 0; row < rows; ++row) {
        int top = destination.Top + row * tileHeight;
        int height = std::min(tileHeight, destination.Bottom - top);
        for (int column = 0; column < columns; ++column) {
            int left = destination.Left + column * tileWidth;
            int width = std::min(tileWidth, destination.Right - left);
            // Source and destination parts have the same size, so DrawGPImage neither scales nor
            // drops an edge, and cut tiles show the source's top left part.
            DrawGPImage(graphics, Bounds(left, top, width, height),
                        Bounds(source.Left, source.Top, width, height), 255, image);
        }
    }
}

void FillGradientRect(GpGraphics* graphics, const TRect& rect, TColor color1, TColor color2,
                      LinearGradientMode mode) {
    GpRect area{rect.Left, rect.Top, rect.Width(), rect.Height()};
    GpBrush* created = nullptr;
    // Brush and fill share one rectangle, so the gradient runs exactly once across it. A rectangle
    // that GDI+ refuses ends in an exception.
    CheckGPStatus(GdipCreateLineBrushFromRectI(&area, ColorToARGB(color1), ColorToARGB(color2),
                                               mode, WrapModeTile, &created));
    TGPBrushPtr brush(created);
    CheckGPStatus(GdipFillRectangleI(graphics, brush.get(), area.X, area.Y, area.Width,
                                     area.Height));
}

// The caller owns the returned bitmap and has to wrap or dispose of it, as DrawTiledByBrush does
// with TGPImagePtr. With a null pixel pointer GDI+ allocates the memory itself, so the stride can
// be 0.
GpBitmap* CreateGPBitmap(int width, int height) {
    GpBitmap* bitmap = nullptr;
    CheckGPStatus(
        GdipCreateBitmapFromScan0(width, height, 0, PixelFormat32bppARGB, nullptr, &bitmap));
    return bitmap;
}

// Only the size counts; the rectangle's position is dropped, so drawing on the bitmap starts at
// (0, 0).
GpBitmap* CreateGPBitmapForRect(const TRect& rect) {
    return CreateGPBitmap(rect.Width(), rect.Height());
}

}  // namespace foundation
