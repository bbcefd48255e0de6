// Library images over the image library, and the PNG picture class.
#include "ui/foundation/graphics/png_image.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "platform/forms/bitmap.h"
#include "platform/forms/canvas.h"
#include "platform/forms/picture.h"
#include "platform/gdi/gdi.h"
#include "platform/rtl/streams.h"
#include "platform/rtl/units.h"
#include "ui/foundation/graphics/gdiplus_binding.h"
#include "ui/foundation/graphics/units_loader.h"

namespace foundation {

using namespace platform;

namespace {

// Turns bitmaps, pixel arrays and streams into images of the image library, draws and saves them,
// and wraps them in a picture class that the picture framework can load. New images are made
// through one shared class reference, which starts as the null class and is switched at
// registration once the library is found. An image holds a library handle and, beside it, an
// optional pixel cache and an optional premultiplied copy for drawing, both of which must be
// dropped or rebuilt when the handle changes. The picture class owns one image or none, and passes
// loading, saving and drawing on to it.
ClassRef<TdxGPImage>& ImageClass() {
    static ClassRef<TdxGPImage> cls = ClassRef<TdxGPImage>::Of<TdxGPNullImage>();
    return cls;
}

// The factory of the current class returns a raw object; the unique_ptr takes ownership at once.
// Because the class is looked up at each call, images made before and after registration can be of
// different classes.
std::unique_ptr<TdxGPImage> NewImage() {
    return std::unique_ptr<TdxGPImage>(
        static_cast<TdxGPImage*>(ImageClass().Info()->factory(nullptr)));
}

}  // namespace

ClassRef<TdxGPImage> GPImageClass() { return ImageClass(); }

// --- TdxGPImage ------------------------------------------------------------------

TdxGPImage::TdxGPImage() = default;

TdxGPImage::~TdxGPImage() { FreeHandle(); }

std::unique_ptr<TdxGPImage> TdxGPImage::Create() { return NewImage(); }

std::unique_ptr<TdxGPImage> TdxGPImage::CreateFromBitmap(TBitmap* bitmap) {
    auto image = NewImage();
    image->SetBitmap(bitmap);
    return image;
}

std::unique_ptr<TdxGPImage> TdxGPImage::CreateFromBits(int width, int height,
                                                       const TRGBColors& bits, bool hasAlpha) {
    auto image = NewImage();
    image->SetBits(width, height, hasAlpha, bits);
    return image;
}

std::unique_ptr<TdxGPImage> TdxGPImage::CreateFromStream(TStream& stream) {
    auto image = NewImage();
    // Without the library the caller still gets an image object, but one with no handle, and the
    // stream position does not move.
    if (!CheckGdiPlus()) return image;
    // More than 13 bytes left means the 14 bytes of the buffer can be read in full; a shorter
    // stream skips the "BM" test and goes straight to the library.
    if (stream.Size() - stream.Position() > 13) {
        std::uint8_t head[14];
        stream.ReadBuffer(head, sizeof head);
        // Steps back over the 14 bytes just read, since both the bitmap loader and the library
        // need the data from its first byte.
        stream.Seek(-static_cast<std::int64_t>(sizeof head), TSeekOrigin::soCurrent);
        if (head[0] == 'B' && head[1] == 'M') {
            TBitmap bitmap;
            bitmap.LoadFromStream(stream);
            image->SetBitmap(&bitmap);
            return image;
        }
    }
    image->LoadFromData(stream);
    return image;
}

void TdxGPImage::FreeHandle() {
    // The premultiplied image reads its pixels from premultipliedBits_ without copying them, so it
    // is disposed before that array is released. The bits_ cache is left alone here; callers that
    // replace the image clear or refill it themselves.
    if (premultiplied_) GdipDisposeImage(premultiplied_);
    premultiplied_ = nullptr;
    premultipliedBits_ = {};
    if (handle_) GdipDisposeImage(handle_);
    handle_ = nullptr;
}

// Builds the premultiplied copy on first use and returns it afterwards. Whenever a step fails, or
// the format is not straight 32-bit alpha, the plain handle is returned, so drawing still works,
// only without the cached conversion.
GpImage* TdxGPImage::DrawingHandle() {
    if (premultiplied_) return premultiplied_;
    if (!handle_) return nullptr;
    PixelFormat format = 0;
    if (GdipGetImagePixelFormat(handle_, &format) != GpStatus::Ok || format != PixelFormat32bppARGB)
        return handle_;
    const int width = Width(), height = Height();
    const GpRect all{0, 0, width, height};
    BitmapData data{};
    // Locking in the premultiplied format makes the library do the conversion: a channel of 200 at
    // alpha 128 comes out near 200 x 128 / 255, about 100.
    if (GdipBitmapLockBits(handle_, &all, ImageLockModeRead, PixelFormat32bppPARGB, &data) != GpStatus::Ok)
        return handle_;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    // Rows are copied one by one because the stride of the locked data may differ from width x 4,
    // while the target array is tightly packed.
    for (int y = 0; y < height; ++y)
        std::memcpy(&pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width)],
                    static_cast<const std::uint8_t*>(data.Scan0) + static_cast<std::ptrdiff_t>(data.Stride) * y,
                    static_cast<std::size_t>(width) * 4);
    GdipBitmapUnlockBits(handle_, &data);
    GpBitmap* copy = nullptr;
    if (GdipCreateBitmapFromScan0(width, height, width * 4, PixelFormat32bppPARGB,
                                  reinterpret_cast<std::uint8_t*>(pixels.data()), &copy) != GpStatus::Ok)
        return handle_;
    // Moving the vector keeps its buffer at the same address, which the new image goes on reading;
    // copying it here would leave that image pointing at freed memory.
    premultipliedBits_ = std::move(pixels);
    premultiplied_ = copy;
    return premultiplied_;
}

void TdxGPImage::TakeHandle(GpImage* handle) {
    FreeHandle();
    handle_ = handle;
}

void TdxGPImage::LoadFromData(TStream& stream) {
    std::int64_t count = stream.Size() - stream.Position();
    std::vector<std::uint8_t> data(static_cast<std::size_t>(count > 0 ? count : 0));
    if (!data.empty()) stream.ReadBuffer(data.data(), static_cast<std::int64_t>(data.size()));
    GpBitmap* bitmap = nullptr;
    // The status is checked before anything is replaced, so data the library rejects leaves the
    // current handle and cache as they were.
    CheckGPStatus(GdipCreateBitmapFromMemory(data.data(), data.size(), &bitmap));
    // The cached pixels belong to the previous image; left in place, GetBits and Clone would
    // return them for the new one.
    bits_.clear();
    TakeHandle(bitmap);
}

void TdxGPImage::SetBitmap(TBitmap* bitmap) {
    TRGBColors pixels;
    GetBitmapPixels(*bitmap, pixels, true);
    // Bitmaps below 32 bits per pixel carry no alpha, so their pixels are made opaque by SetBits.
    SetBits(bitmap->Width(), bitmap->Height(), BitmapBitsPerPixel(*bitmap) >= 32, pixels);
}

void TdxGPImage::SetBits(int width, int height, bool hasAlpha, const TRGBColors& bits) {
    // The product is taken in 64 bits: 70000 x 70000 is 4.9 billion, which would overflow an int
    // and could let a short array pass.
    if (width <= 0 || height <= 0 ||
        static_cast<std::uint64_t>(bits.size()) <
            static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height))
        throw EdxGdipException(static_cast<int>(GpStatus::InvalidParameter));
    // The old handle may still read from bits_, so it is disposed before the array is overwritten.
    FreeHandle();
    bits_.assign(bits.begin(), bits.begin() + static_cast<std::ptrdiff_t>(width) * height);
    // Sets the alpha byte and keeps the colour: 0x00102030 becomes 0xFF102030.
    if (!hasAlpha)
        for (std::uint32_t& p : bits_) p |= 0xFF000000u;
    GpBitmap* bitmap = nullptr;
    // The bitmap uses the memory of bits_ directly, so the array must not be resized or reassigned
    // while this handle lives.
    GpStatus status =
        GdipCreateBitmapFromScan0(width, height, width * 4, PixelFormat32bppARGB,
                                  reinterpret_cast<std::uint8_t*>(bits_.data()), &bitmap);
    // On failure the cache is emptied before the check, so no pixels remain without a handle that
    // goes with them.
    if (status != GpStatus::Ok) bits_.clear();
    CheckGPStatus(status);
    handle_ = bitmap;
}

// With cached pixels the copy is built from its own array, since a cloned handle could depend on
// this object's memory. Alpha is passed as present because bits_ already holds the final alpha
// bytes.
std::unique_ptr<TdxGPImage> TdxGPImage::Clone() const {
    if (!bits_.empty()) return CreateFromBits(Width(), Height(), bits_, true);
    auto image = NewImage();
    if (handle_) {
        GpImage* copy = nullptr;
        CheckGPStatus(GdipCloneImage(handle_, &copy));
        image->handle_ = copy;
    }
    return image;
}

void TdxGPImage::SaveToStreamAsPNG(TStream& stream) {
    std::vector<std::uint8_t> png;
    // The image is encoded in memory first, so an encoding failure writes nothing to the stream.
    CheckGPStatus(GdipSaveImageAsPNG(handle_, png));
    stream.WriteBuffer(png.data(), static_cast<std::int64_t>(png.size()));
}

void TdxGPImage::DrawToDC(HDC dc, const TRect& destination) {
    GpGraphics* graphics = nullptr;
    if (GdipCreateFromHDC(dc, &graphics) != GpStatus::Ok) return;
    TGPGraphicsPtr owner(graphics);
    DrawToGraphics(graphics, destination, 255, ClientRect());
}

void TdxGPImage::DrawToGraphics(GpGraphics* graphics, const TRect& destination,
                                std::uint8_t alpha, const TRect& source) {
    if (handle_) DrawGPImage(graphics, destination, source, alpha, DrawingHandle());
}

std::unique_ptr<TBitmap> TdxGPImage::GetAsBitmap() const {
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->SetPixelFormat(pf32bit);
    if (!handle_) return bitmap;
    HBITMAP dib = nullptr;
    CheckGPStatus(GdipCreateHBITMAPFromBitmap(handle_, &dib, 0));
    bitmap->SetHandle(dib);
    return bitmap;
}

void TdxGPImage::EnsureBits() {
    // A filled cache is taken as current, which is why each change of image has to clear or refill
    // it.
    if (!bits_.empty() || !handle_) return;
    std::unique_ptr<TBitmap> bitmap = GetAsBitmap();
    GetBitmapPixels(*bitmap, bits_, true);
}

void TdxGPImage::GetBits(TRGBColors& bits) {
    EnsureBits();
    bits = bits_;
}

int TdxGPImage::Width() const {
    UINT width = 0;
    if (handle_) GdipGetImageWidth(handle_, &width);
    return static_cast<int>(width);
}

int TdxGPImage::Height() const {
    UINT height = 0;
    if (handle_) GdipGetImageHeight(handle_, &height);
    return static_cast<int>(height);
}

// Draws this image at full opacity and then the other, stretched to the same size, at the given
// alpha; at 128 the other contributes about half. The method is const, so it draws from handle_
// itself and does not build the premultiplied copy.
std::unique_ptr<TdxGPImage> TdxGPImage::MakeComposition(TdxGPImage* other,
                                                        std::uint8_t alpha) const {
    auto result = NewImage();
    result->handle_ = CreateGPBitmap(Width(), Height());
    GpGraphics* graphics = nullptr;
    CheckGPStatus(GdipGetImageGraphicsContext(result->handle_, &graphics));
    TGPGraphicsPtr owner(graphics);
    if (handle_) DrawGPImage(graphics, ClientRect(), ClientRect(), 255, handle_);
    if (other) other->DrawToGraphics(graphics, ClientRect(), alpha, other->ClientRect());
    return result;
}

// --- TdxPNGImage -------------------------------------------------------------------

TdxPNGImage::TdxPNGImage(TObject*) {}

TdxPNGImage::~TdxPNGImage() = default;

int TdxPNGImage::Width() const {
    float width = 0, height = 0;
    if (image_ && image_->Handle()) GdipGetImageDimension(image_->Handle(), &width, &height);
    // The library reports the dimension as a float, so it is rounded to the nearest pixel instead
    // of cut off.
    return static_cast<int>(std::lround(width));
}

int TdxPNGImage::Height() const {
    float width = 0, height = 0;
    if (image_ && image_->Handle()) GdipGetImageDimension(image_->Handle(), &width, &height);
    return static_cast<int>(std::lround(height));
}

void TdxPNGImage::SetImage(std::unique_ptr<TdxGPImage> image) {
    // Also true when both are null, so clearing an empty picture raises no change. A different
    // object counts as a change even if its pixels are equal.
    if (image.get() == image_.get()) return;
    image_ = std::move(image);
    Changed(this);
}

void TdxPNGImage::Changed(TObject* sender) {
    // Reset before the inherited call, so that a listener asking IsAlphaUsed during the
    // notification gets an answer for the new image.
    alphaValid_ = false;
    TGraphic::Changed(sender);
}

// Scans until the first pixel with alpha below 255 and keeps the answer until Changed runs.
// Without an image the answer is false.
bool TdxPNGImage::IsAlphaUsed() {
    if (!alphaValid_) {
        alphaUsed_ = false;
        if (image_) {
            // Images read from streams keep no pixels of their own; ask for
            // them first.
            TRGBColors pixels;
            image_->GetBits(pixels);
            for (std::uint32_t p : pixels)
                if ((p >> 24) < 255) {
                    alphaUsed_ = true;
                    break;
                }
        }
        alphaValid_ = true;
    }
    return alphaUsed_;
}

void TdxPNGImage::Assign(TPersistent* source) {
    if (auto* bitmap = dynamic_cast<TBitmap*>(source)) {
        SetImage(TdxGPImage::CreateFromBitmap(bitmap));
    } else if (auto* png = dynamic_cast<TdxPNGImage*>(source)) {
        // The source's image is cloned, so the two pictures never own the same object.
        SetImage(png->image_ ? png->image_->Clone() : nullptr);
    } else {
        TGraphic::Assign(source);
    }
}

void TdxPNGImage::AssignTo(TPersistent* destination) {
    if (auto* png = dynamic_cast<TdxPNGImage*>(destination)) {
        png->Assign(this);
    } else if (auto* bitmap = dynamic_cast<TBitmap*>(destination)) {
        std::unique_ptr<TBitmap> copy = GetAsBitmap();
        bitmap->Assign(copy.get());
    } else {
        TGraphic::AssignTo(destination);
    }
}

void TdxPNGImage::LoadFromStream(TStream& stream) {
    if (stream.Size() - stream.Position() <= 0) {
        SetImage(nullptr);
        return;
    }
    SetImage(TdxGPImage::CreateFromStream(stream));
}

void TdxPNGImage::SaveToStream(TStream& stream) {
    if (!image_) return;
    TMemoryStream memory;
    image_->SaveToStreamAsPNG(memory);
    // Writing leaves the position at the end; the copy has to start from the beginning.
    memory.SetPosition(0);
    stream.CopyFrom(memory, memory.Size());
}

std::unique_ptr<TBitmap> TdxPNGImage::GetAsBitmap() const {
    if (image_) return image_->GetAsBitmap();
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->SetPixelFormat(pf32bit);
    return bitmap;
}

void TdxPNGImage::SetBitmapImage(TBitmap* bitmap) { SetImage(TdxGPImage::CreateFromBitmap(bitmap)); }

bool TdxPNGImage::CompareImage(TdxPNGImage* other) {
    if (Width() != other->Width() || Height() != other->Height()) return false;
    // The sizes match at this point, so if one is empty both are. Returning here also keeps a null
    // image_ from being used below.
    if (Empty() || other->Empty()) return true;
    TRGBColors mine, theirs;
    image_->GetBits(mine);
    other->image_->GetBits(theirs);
    return mine == theirs;
}

void TdxPNGImage::Draw(TCanvas* canvas, const TRect& rect) {
    // Without an image the source is an empty rectangle, and DrawPartToGraphics then draws
    // nothing.
    DrawPartToDC(canvas->Handle(), rect, image_ ? image_->ClientRect() : TRect{});
}

void TdxPNGImage::StretchDrawToDC(HDC dc, const TRect& rect) {
    DrawPartToDC(dc, rect, image_ ? image_->ClientRect() : TRect{});
}

void TdxPNGImage::DrawPartToDC(HDC dc, const TRect& destination, const TRect& source) {
    TGPGraphicsPtr graphics = CreateGraphicsForDC(dc);
    DrawPartToGraphics(graphics.get(), destination, source);
}

void TdxPNGImage::DrawPartToGraphics(GpGraphics* graphics, const TRect& destination,
                                     const TRect& source) {
    if (image_ && image_->Handle()) DrawGPImage(graphics, destination, source, 255, image_->DrawingHandle());
}

// --- Registration ----------------------------------------------------------------

void RegisterPNGGraphic() {
    // Goes back to the null class first, so that a failed library check leaves images being made
    // of it.
    ImageClass() = ClassRef<TdxGPImage>::Of<TdxGPNullImage>();
    if (!CheckGdiPlus()) return;
    ImageClass() = ClassRef<TdxGPImage>::Of<TdxGPImage>();
    RegisterClass(TdxPNGImage::StaticClass());
    TPicture::RegisterFileFormat("PNG", "Portable Network Graphics", ClassOf<TdxPNGImage>());
}

void UnregisterPNGGraphic() {
    TPicture::UnregisterGraphicClass(ClassOf<TdxPNGImage>());
    UnRegisterClass(TdxPNGImage::StaticClass());
}

void AddPNGImageUnits() {
    AddUnit(
        "dxGDIPlusAPI", [] { dxUnitsLoader().AddUnit(&UnloadGdiPlus, &UnloadGdiPlus); },
        &FreeUnitsLoader);
    // Added after the library binding, which RegisterPNGGraphic depends on when it checks for the
    // library.
    AddUnit(
        "dxGDIPlusClasses", [] { dxUnitsLoader().AddUnit(&RegisterPNGGraphic, &UnregisterPNGGraphic); },
        [] { dxUnitsLoader().RemoveUnit(&UnregisterPNGGraphic); });
}

}  // namespace foundation
