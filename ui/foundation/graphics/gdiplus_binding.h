// The binding of the image library: whether it is there (asked of the
// optional-function registry on first use), its failure exception, the
// colour conversion it takes, and the drawing helpers the library's images,
// fading and skins share: drawing a part of an image with alpha, tiling,
// gradient fills and new 32-bit images.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/base/colors.h"
#include "platform/base/geometry.h"
#include "platform/gdi/imaging.h"
#include "ui/foundation/core/exception.h"

namespace foundation {

// "Invalid operation in GDI+ (Code: %d)" with the status kept.
class EdxGdipException : public EdxException {
public:
    explicit EdxGdipException(int status);
    int Status() const { return status_; }

private:
    int status_;
};

// Binds the image library while it is not bound; true when it is
// available. Asked again on every call until it is.
bool CheckGdiPlus();
// Not available until bound again.
void UnloadGdiPlus();

// Raises EdxGdipException for any status but Ok.
void CheckGPStatus(platform::GpStatus status);
// Raises EdxGdipException with status 2 when the flag is false.
void CheckGPBool(bool flag);

// 0 for the no-colour value 0x1FFFFFFF; otherwise the colour (system colours
// resolved) with the alpha.
platform::ARGB ColorToARGB(platform::TColor color, std::uint8_t alpha = 255);

// The source part of the image scaled into the destination at the alpha.
// Nothing for an empty rectangle or a destination the graphics cannot draw
// on. A source narrower (lower) than the destination but wider (higher)
// than 1 loses its last column (row), so the scaled edge does not take in
// what lies beyond it.
void DrawGPImage(platform::GpGraphics* graphics, const platform::TRect& destination,
                 const platform::TRect& source, std::uint8_t alpha, platform::GpImage* image);
// The source part repeated over the destination from its top-left; the last
// row and column of tiles are cut.
void DrawImageTiled(platform::GpGraphics* graphics, const platform::TRect& destination,
                    const platform::TRect& source, platform::GpImage* image);
void FillGradientRect(platform::GpGraphics* graphics, const platform::TRect& rect,
                      platform::TColor color1, platform::TColor color2,
                      platform::LinearGradientMode mode);
struct TGPDeleter {
    void operator()(platform::GpGraphics* graphics) const { platform::GdipDeleteGraphics(graphics); }
    void operator()(platform::GpImage* image) const { platform::GdipDisposeImage(image); }
    void operator()(platform::GpBrush* brush) const { platform::GdipDeleteBrush(brush); }
    void operator()(platform::GpImageAttributes* attributes) const {
        platform::GdipDisposeImageAttributes(attributes);
    }
};
using TGPGraphicsPtr = std::unique_ptr<platform::GpGraphics, TGPDeleter>;
using TGPImagePtr = std::unique_ptr<platform::GpImage, TGPDeleter>;
using TGPBrushPtr = std::unique_ptr<platform::GpBrush, TGPDeleter>;

// A graphics on the DC; raises EdxGdipException when none can be made.
TGPGraphicsPtr CreateGraphicsForDC(platform::HDC dc);

// New transparent 32-bit ARGB images; the caller disposes of them.
platform::GpBitmap* CreateGPBitmap(int width, int height);
platform::GpBitmap* CreateGPBitmapForRect(const platform::TRect& rect);

}  // namespace foundation
