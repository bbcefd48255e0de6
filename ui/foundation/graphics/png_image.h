// Images of the image library as library objects (TdxGPImage: from bitmaps,
// pixel arrays and streams, drawn with alpha, saved as PNG, composed for
// fading) and the PNG picture class (TdxPNGImage) that the picture
// framework uses for the "PNG" extension while the image library is there.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/forms/graphic.h"
#include "platform/gdi/imaging.h"
#include "ui/foundation/core/bitmap_pixels.h"

namespace platform {
class TBitmap;
class TStream;
}  // namespace platform

namespace foundation {

class TdxGPBase : public platform::Derive<TdxGPBase, platform::TObject> {};

class TdxGPImage : public platform::Derive<TdxGPImage, TdxGPBase> {
public:
    TdxGPImage();
    ~TdxGPImage() override;

    // Made through the image class in use (GPImageClass).
    static std::unique_ptr<TdxGPImage> Create();
    static std::unique_ptr<TdxGPImage> CreateFromBitmap(platform::TBitmap* bitmap);
    static std::unique_ptr<TdxGPImage> CreateFromBits(int width, int height,
                                                      const TRGBColors& bits, bool hasAlpha);
    // Empty while the image library is not available. A stream of 14 bytes
    // or more from its position that starts with "BM" is read as a bitmap;
    // anything else is handed to the image library.
    static std::unique_ptr<TdxGPImage> CreateFromStream(platform::TStream& stream);

    // Null when there is no image.
    platform::GpImage* Handle() const { return handle_; }
    // What drawing reads: for straight alpha, a premultiplied copy made at
    // the first drawing and kept until the image changes, so that repeated
    // drawings do not convert the pixels each time.
    platform::GpImage* DrawingHandle();
    std::unique_ptr<TdxGPImage> Clone() const;
    void SetBitmap(platform::TBitmap* bitmap);
    // Keeps the pixels (top row first) as its cache and draws from them; an
    // array smaller than width x height, or an empty size, raises
    // EdxGdipException with status 2. Without alpha every pixel is opaque.
    void SetBits(int width, int height, bool hasAlpha, const TRGBColors& bits);
    void SaveToStreamAsPNG(platform::TStream& stream);
    void DrawToDC(platform::HDC dc, const platform::TRect& destination);
    void DrawToGraphics(platform::GpGraphics* graphics, const platform::TRect& destination,
                        std::uint8_t alpha, const platform::TRect& source);
    // A new 32-bit bitmap of the image (straight alpha).
    virtual std::unique_ptr<platform::TBitmap> GetAsBitmap() const;
    // The pixels, top row first; the cache is filled first when empty.
    void GetBits(TRGBColors& bits);
    platform::TRect ClientRect() const { return {0, 0, Width(), Height()}; }
    int Width() const;
    int Height() const;
    // A new image of this one's size: this image, then `other` scaled over it
    // at the alpha.
    std::unique_ptr<TdxGPImage> MakeComposition(TdxGPImage* other, std::uint8_t alpha) const;

protected:
    virtual void FreeHandle();
    // The image library's image of the stream's bytes from its position.
    virtual void LoadFromData(platform::TStream& stream);

private:
    void TakeHandle(platform::GpImage* handle);
    void EnsureBits();
    platform::GpImage* handle_ = nullptr;
    TRGBColors bits_;
    platform::GpImage* premultiplied_ = nullptr;
    std::vector<std::uint32_t> premultipliedBits_;
};

// The image class while the image library is not available.
class TdxGPNullImage : public platform::Derive<TdxGPNullImage, TdxGPImage> {};

// The class images are made of: TdxGPNullImage until the PNG picture class
// finds the image library at its registration, then TdxGPImage.
platform::ClassRef<TdxGPImage> GPImageClass();

class TdxPNGImage : public platform::Derive<TdxPNGImage, platform::TGraphic> {
public:
    explicit TdxPNGImage(platform::TObject* = nullptr);
    ~TdxPNGImage() override;

    bool Empty() const override { return Width() < 1 || Height() < 1; }
    int Width() const override;
    int Height() const override;
    // The size comes from the image.
    void SetWidth(int) override {}
    void SetHeight(int) override {}
    bool Transparent() const override { return true; }

    void Assign(platform::TPersistent* source) override;
    void AssignTo(platform::TPersistent* destination) override;
    // An empty stream (from its position) leaves no image.
    void LoadFromStream(platform::TStream& stream) override;
    // Writes the image as PNG; nothing without an image.
    void SaveToStream(platform::TStream& stream) override;

    // Null when there is none.
    TdxGPImage* Image() const { return image_.get(); }
    // Takes the image (null empties); a change when it differs.
    void SetImage(std::unique_ptr<TdxGPImage> image);
    // Whether any pixel is less than opaque.
    bool IsAlphaUsed();
    // Same size and, unless one is empty, the same pixels.
    bool CompareImage(TdxPNGImage* other);
    // A new 32-bit bitmap of the image; an empty one without an image.
    std::unique_ptr<platform::TBitmap> GetAsBitmap() const;
    void SetBitmapImage(platform::TBitmap* bitmap);
    void StretchDrawToDC(platform::HDC dc, const platform::TRect& rect);
    void DrawPartToDC(platform::HDC dc, const platform::TRect& destination,
                      const platform::TRect& source);
    // Draws with the graphics' interpolation mode.
    void DrawPartToGraphics(platform::GpGraphics* graphics, const platform::TRect& destination,
                            const platform::TRect& source);

protected:
    void Draw(platform::TCanvas* canvas, const platform::TRect& rect) override;
    void Changed(platform::TObject* sender) override;

private:
    std::unique_ptr<TdxGPImage> image_;
    bool alphaUsed_ = false;
    bool alphaValid_ = false;
};

// Registers TdxPNGImage for streaming and for the picture extension "PNG"
// when the image library is available; otherwise leaves both alone.
void RegisterPNGGraphic();
void UnregisterPNGGraphic();

// Adds the image library binding and the PNG picture class to the program's
// units (through the units loader).
void AddPNGImageUnits();

}  // namespace foundation
