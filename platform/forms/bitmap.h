// The bitmap graphic: a DIB section (or a device-dependent bitmap) with a
// pixel format, a size, a canvas drawing on it, direct scan-line access,
// transparency by colour, a dormant state that keeps only the encoded image,
// and BMP streams.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/forms/canvas.h"
#include "platform/forms/graphic.h"

namespace platform {

enum TBitmapHandleType { bmDIB, bmDDB };
enum TPixelFormat { pfDevice, pf1bit, pf4bit, pf8bit, pf15bit, pf16bit, pf24bit, pf32bit, pfCustom };
enum TTransparentMode { tmAuto, tmFixed };

class TBitmap : public Derive<TBitmap, TGraphic> {
public:
    explicit TBitmap(TObject* = nullptr);
    ~TBitmap() override;

    // Null while the bitmap is empty.
    HBITMAP Handle();
    // Takes over `bitmap` (it becomes this object's to delete).
    void SetHandle(HBITMAP bitmap);
    // Gives the handle away; the bitmap becomes empty.
    HBITMAP ReleaseHandle();
    bool HandleAllocated() const { return handle_ != nullptr; }
    TBitmapHandleType HandleType() const { return handleType_; }
    void SetHandleType(TBitmapHandleType type);

    bool Empty() const override { return width_ == 0 || height_ == 0; }
    int Width() const override { return width_; }
    int Height() const override { return height_; }
    void SetWidth(int width) override { SetSize(width, height_); }
    void SetHeight(int height) override { SetSize(width_, height); }
    // Keeps the picture's top-left part; new pixels are white.
    void SetSize(int width, int height);

    TPixelFormat PixelFormat() const { return pixelFormat_; }
    // Converts the picture to the new format.
    void SetPixelFormat(TPixelFormat format);
    bool Monochrome() const { return pixelFormat_ == pf1bit; }
    void SetMonochrome(bool value);

    // The memory of row `row` (0 = top) of a DIB; raises EInvalidGraphicOperation
    // for a row outside the picture.
    void* ScanLine(int row);

    // A memory canvas with the bitmap selected.
    TCanvas* Canvas();

    // tmAuto takes the bottom-left pixel.
    TColor TransparentColor();
    void SetTransparentColor(TColor color);
    TTransparentMode TransparentMode() const { return transparentMode_; }
    void SetTransparentMode(TTransparentMode mode);

    // Frees the graphics objects and keeps the picture as encoded bytes; it
    // comes back on next use.
    void Dormant();
    void FreeImage();

    void LoadFromStream(TStream& stream) override;
    void SaveToStream(TStream& stream) override;
    void Assign(TPersistent* source) override;

protected:
    void Draw(TCanvas* canvas, const TRect& rect) override;

private:
    class BitmapCanvas;
    friend class BitmapCanvas;
    friend void DrawPremultiplied(TCanvas* canvas, const TRect& rect, TBitmap* image);
    void FreeCanvasHandle();
    void Replace(HBITMAP bitmap);
    void TakeFormatOf(HBITMAP bitmap);
    void WakeFromDormant();
    HBITMAP Make(int width, int height, TPixelFormat format) const;

    HBITMAP handle_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    TPixelFormat pixelFormat_ = pfDevice;
    TBitmapHandleType handleType_ = bmDIB;
    TColor transparentColor_ = clDefault;
    TTransparentMode transparentMode_ = tmAuto;
    std::vector<std::uint8_t> dormant_;
    std::unique_ptr<TCanvas> canvas_;
};

// Blends a 32-bit bitmap of premultiplied alpha over `rect` of the canvas.
void DrawPremultiplied(TCanvas* canvas, const TRect& rect, TBitmap* image);

}  // namespace platform
