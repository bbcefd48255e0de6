// The bitmap graphic.
#include "platform/forms/bitmap.h"

#include <algorithm>
#include <cstring>

#include "platform/gdi/codecs.h"
#include "platform/gdi/gdi.h"
#include "platform/rtl/streams.h"

namespace platform {

namespace {

// Keeps a picture as a GDI bitmap that is made late, and resizes, converts, stores and draws it.
// Handle() is the way in: it decodes a dormant picture or makes a bitmap from the recorded size
// and format. GDI selects a bitmap into one DC at a time, so methods that select it call
// FreeCanvasHandle first, and the canvas makes its DC again when next needed. Changes of size or
// format build a second bitmap, copy the pixels across and pass it to Replace, which frees the old
// one.
int BitsOf(TPixelFormat format) {
    switch (format) {
        case pf1bit: return 1;
        case pf4bit: return 4;
        case pf8bit: return 8;
        case pf15bit:
        case pf16bit: return 16;
        case pf24bit: return 24;
        // pfDevice lands here when Make builds a DIB section for it, and so gets 32 bits.
        default: return 32;
    }
}

TPixelFormat FormatOf(const DIBSECTION& ds) {
    switch (ds.dsBmih.biBitCount) {
        case 1: return pf1bit;
        case 4: return pf4bit;
        case 8: return pf8bit;
        case 16:
            // Both 16-bit layouts have the same bit count; the green mask tells them apart. 0x07E0
            // is six bits of green (5-6-5), and anything else is taken as 5-5-5.
            return ds.dsBmih.biCompression == BI_BITFIELDS && ds.dsBitfields[1] == 0x07E0 ? pf16bit
                                                                                        : pf15bit;
        case 24: return pf24bit;
        case 32: return pf32bit;
        default: return pfCustom;
    }
}

// Completes the header for Make: a colour table for the formats of up to 8 bits, channel masks for
// pf16bit. Other formats leave the header as it was.
void FillPalette(TPixelFormat format, BITMAPINFO& bmi) {
    auto set = [&](int i, int r, int g, int b) {
        // RGBQUAD stores blue first, while the callers give red, green, blue.
        bmi.bmiColors[i] = RGBQUAD{static_cast<BYTE>(b), static_cast<BYTE>(g), static_cast<BYTE>(r), 0};
    };
    if (format == pf1bit) {
        set(0, 0, 0, 0);
        set(1, 255, 255, 255);
        bmi.bmiHeader.biClrUsed = 2;
    } else if (format == pf4bit) {
        static const int vga[16][3] = {{0, 0, 0},       {128, 0, 0},   {0, 128, 0},   {128, 128, 0},
                                       {0, 0, 128},     {128, 0, 128}, {0, 128, 128}, {192, 192, 192},
                                       {128, 128, 128}, {255, 0, 0},   {0, 255, 0},   {255, 255, 0},
                                       {0, 0, 255},     {255, 0, 255}, {0, 255, 255}, {255, 255, 255}};
        for (int i = 0; i < 16; ++i) set(i, vga[i][0], vga[i][1], vga[i][2]);
        bmi.bmiHeader.biClrUsed = 16;
    } else if (format == pf8bit) {
        int i = 0;
        // A 6x6x6 colour cube in steps of 51, at index r * 36 + g * 6 + b: black is entry 0 and
        // white (5, 5, 5) is entry 215.
        for (int r = 0; r < 6; ++r)
            for (int g = 0; g < 6; ++g)
                for (int b = 0; b < 6; ++b) set(i++, r * 51, g * 51, b * 51);
        // The 40 entries after the cube are greys: k = 0 gives 0 at entry 216, k = 1 gives 6, and
        // k = 39 gives 255 at entry 255.
        for (int k = 0; i < 256; ++i, ++k) set(i, k * 255 / 39, k * 255 / 39, k * 255 / 39);
        bmi.bmiHeader.biClrUsed = 256;
    } else if (format == pf16bit) {
        // With BI_RGB 16 bits would mean 5-5-5, so 5-6-5 needs its masks spelled out. They take
        // the place of the colour table, and FormatOf later knows the format by the middle one.
        bmi.bmiHeader.biCompression = BI_BITFIELDS;
        const DWORD masks[3] = {0xF800, 0x07E0, 0x001F};
        std::memcpy(bmi.bmiColors, masks, sizeof masks);
    }
}

// A memory DC holding `bitmap` for the scope.
class SelectedBitmap {
public:
    // The bitmap must not be selected into another DC, the canvas's included, or the selection
    // fails.
    explicit SelectedBitmap(HBITMAP bitmap) : dc_(CreateCompatibleDC(nullptr)) {
        old_ = SelectObject(dc_, bitmap);
    }
    ~SelectedBitmap() {
        // The bitmap must leave the DC before it can be selected elsewhere or deleted, so a
        // SelectedBitmap has to go out of scope before Replace frees its bitmap.
        SelectObject(dc_, old_);
        DeleteDC(dc_);
    }
    HDC dc() const { return dc_; }

private:
    HDC dc_;
    HGDIOBJ old_;
};

}  // namespace

// The canvas of a bitmap: a memory DC with the bitmap selected, made when
// first drawn on and let go whenever the bitmap changes its handle.
class TBitmap::BitmapCanvas : public TCanvas {
public:
    explicit BitmapCanvas(TBitmap* bitmap) : bitmap_(bitmap) {}
    ~BitmapCanvas() override { Free(); }
    // Lets go of the DC and so frees the bitmap for other uses. The canvas object stays, and
    // CreateHandle gives it a new DC later.
    void Free() {
        HDC dc = RawHandle();
        if (!dc) return;
        SetHandle(nullptr);
        SelectObject(dc, old_);
        DeleteDC(dc);
    }

protected:
    void CreateHandle() override {
        // Handle() may decode or make the bitmap here, so drawing on a canvas is enough to bring
        // the picture into being.
        HBITMAP bitmap = bitmap_->Handle();
        HDC dc = CreateCompatibleDC(nullptr);
        old_ = bitmap ? SelectObject(dc, bitmap) : nullptr;
        SetHandle(dc);
    }
    void Changed() override {
        // Drawing on the canvas counts as a change of the picture.
        bitmap_->Changed(bitmap_);
        TCanvas::Changed();
    }

private:
    TBitmap* bitmap_;
    HGDIOBJ old_ = nullptr;
};

TBitmap::TBitmap(TObject* arg) : Derive(arg) {}

TBitmap::~TBitmap() {
    // The canvas goes first, since its destructor takes the bitmap out of the DC; a selected
    // bitmap can't be deleted.
    canvas_.reset();
    if (handle_) DeleteObject(handle_);
}

// Makes a bitmap that the caller owns; null for an empty size, an exception when the section can't
// be made. It reads handleType_, so that must be set before the call.
HBITMAP TBitmap::Make(int width, int height, TPixelFormat format) const {
    if (width <= 0 || height <= 0) return nullptr;
    if (handleType_ == bmDDB && format == pfDevice) return CreateCompatibleBitmap(nullptr, width, height);
    BITMAPINFO bmi{};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = width;
    // A positive height makes the rows run bottom-up, which ScanLine allows for.
    bmi.bmiHeader.biHeight = height;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = static_cast<WORD>(BitsOf(format));
    bmi.bmiHeader.biCompression = BI_RGB;
    FillPalette(format, bmi);
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!bitmap) throw EOutOfResources("Out of system resources");
    return bitmap;
}

void TBitmap::FreeCanvasHandle() {
    if (canvas_) static_cast<BitmapCanvas*>(canvas_.get())->Free();
}

// Takes ownership of `bitmap` (null for none) and frees the old one. Size and format are left to
// the caller. The dormant bytes go too, or a later Handle() could bring back the old picture.
void TBitmap::Replace(HBITMAP bitmap) {
    FreeCanvasHandle();
    if (handle_) DeleteObject(handle_);
    handle_ = bitmap;
    dormant_.clear();
}

void TBitmap::TakeFormatOf(HBITMAP bitmap) {
    DIBSECTION ds{};
    // The size returned tells the kind: a DIB section fills the whole DIBSECTION, a device bitmap
    // only the BITMAP at its start. A null bitmap gives 0, which clears the size but keeps the
    // format.
    const int got = bitmap ? GetObject(bitmap, sizeof ds, &ds) : 0;
    width_ = got ? ds.dsBm.bmWidth : 0;
    height_ = got ? ds.dsBm.bmHeight : 0;
    if (got == static_cast<int>(sizeof ds)) {
        pixelFormat_ = FormatOf(ds);
        handleType_ = bmDIB;
    } else if (got) {
        pixelFormat_ = ds.dsBm.bmBitsPixel == 1 ? pf1bit : pfDevice;
        handleType_ = bmDDB;
    }
}

void TBitmap::WakeFromDormant() {
    if (handle_ || dormant_.empty()) return;
    std::string error;
    HBITMAP bitmap = DecodeBMP(dormant_.data(), dormant_.size(), &error);
    // The bytes are dropped even when decoding fails, so it is tried only once.
    dormant_.clear();
    handle_ = bitmap;
}

HBITMAP TBitmap::Handle() {
    WakeFromDormant();
    if (!handle_ && !Empty()) handle_ = Make(width_, height_, pixelFormat_);
    return handle_;
}

void TBitmap::SetHandle(HBITMAP bitmap) {
    // Setting the present handle again must stop here, as Replace would delete the bitmap it is
    // about to keep.
    if (bitmap == handle_) return;
    Replace(bitmap);
    TakeFormatOf(bitmap);
    Changed(this);
}

// Hands the bitmap to the caller, who must delete it. The canvas lets go of it first, and the size
// becomes 0 so that this object ends up empty.
HBITMAP TBitmap::ReleaseHandle() {
    HBITMAP bitmap = Handle();
    FreeCanvasHandle();
    handle_ = nullptr;
    width_ = height_ = 0;
    Changed(this);
    return bitmap;
}

void TBitmap::SetHandleType(TBitmapHandleType type) {
    if (type == handleType_) return;
    handleType_ = type;
    if (type == bmDDB && pixelFormat_ != pf1bit) pixelFormat_ = pfDevice;
    if (type == bmDIB && pixelFormat_ == pfDevice) pixelFormat_ = pf32bit;
    // SetPixelFormat does the conversion. From a device bitmap to bmDIB, the format is already
    // pf32bit at this point, so it must compare the kind of handle as well as the format.
    SetPixelFormat(pixelFormat_);
}

void TBitmap::SetSize(int width, int height) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (width == width_ && height == height_) return;
    HBITMAP old = Handle();
    HBITMAP bitmap = Make(width, height, pixelFormat_);
    if (bitmap) {
        SelectedBitmap dst(bitmap);
        // The area gained is white. Going from 100x50 to 80x60 copies 80x50 pixels and leaves the
        // ten new rows at the bottom white.
        PatBlt(dst.dc(), 0, 0, width, height, WHITENESS);
        if (old) {
            FreeCanvasHandle();
            SelectedBitmap src(old);
            BitBlt(dst.dc(), 0, 0, std::min(width, width_), std::min(height, height_), src.dc(), 0, 0,
                   SRCCOPY);
        }
    }
    Replace(bitmap);
    // Set only now, because the copy above needs the old size.
    width_ = width;
    height_ = height;
    Changed(this);
}

void TBitmap::SetPixelFormat(TPixelFormat format) {
    if (format == pfCustom) throw EInvalidGraphic("Invalid pixel format");
    HBITMAP old = Handle();
    const bool same = format == pixelFormat_ && old &&
                      (handleType_ == bmDDB) == (GetObject(old, 0, nullptr) != sizeof(DIBSECTION));
    pixelFormat_ = format;
    // Without a bitmap there are no pixels to convert; the format is just recorded for when
    // Handle() makes one.
    if (same || !old) {
        if (!old) Changed(this);
        return;
    }
    HBITMAP bitmap = Make(width_, height_, format);
    FreeCanvasHandle();
    {
        SelectedBitmap dst(bitmap);
        SelectedBitmap src(old);
        // These colours matter when one side is monochrome. From one bit to colour, 0 bits take
        // the target's text colour and 1 bits its background; from colour to one bit, only pixels
        // equal to the source's background, here white, become white.
        SetTextColor(dst.dc(), RGB(0, 0, 0));
        SetBkColor(dst.dc(), RGB(255, 255, 255));
        SetBkColor(src.dc(), RGB(255, 255, 255));
        BitBlt(dst.dc(), 0, 0, width_, height_, src.dc(), 0, 0, SRCCOPY);
    }
    Replace(bitmap);
    Changed(this);
}

void TBitmap::SetMonochrome(bool value) {
    if (value == Monochrome()) return;
    SetPixelFormat(value ? pf1bit : pfDevice);
}

void* TBitmap::ScanLine(int row) {
    HBITMAP bitmap = Handle();
    if (row < 0 || row >= height_ || !bitmap) throw EInvalidGraphicOperation("Scan line index out of range");
    DIBSECTION ds{};
    if (GetObject(bitmap, sizeof ds, &ds) != static_cast<int>(sizeof ds)) {
        // A device bitmap has no pixels in memory to point at, so it is turned into a DIB for good
        // and asked again.
        SetHandleType(bmDIB);
        return ScanLine(row);
    }
    FreeCanvasHandle();
    // GDI may still hold drawing calls in a batch; they must reach the pixels before these are
    // touched directly.
    GdiFlush();
    auto* bits = static_cast<std::uint8_t*>(ds.dsBm.bmBits);
    const int stride = ds.dsBm.bmWidthBytes;
    const bool bottomUp = ds.dsBmih.biHeight > 0;
    // Row 0 is the top one. In a bottom-up bitmap of height 10 it lies 9 strides after the start,
    // and row 9 lies at the start. The pointer is good only until the bitmap is replaced.
    return bits + static_cast<std::ptrdiff_t>(bottomUp ? height_ - 1 - row : row) * stride;
}

TCanvas* TBitmap::Canvas() {
    if (!canvas_) canvas_ = std::make_unique<BitmapCanvas>(this);
    return canvas_.get();
}

TColor TBitmap::TransparentColor() {
    if (transparentMode_ == tmFixed && transparentColor_ != clDefault) return transparentColor_;
    if (Empty()) return clDefault;
    HBITMAP bitmap = Handle();
    FreeCanvasHandle();
    SelectedBitmap src(bitmap);
    // In automatic mode the bottom left pixel gives the colour.
    return static_cast<TColor>(GetPixel(src.dc(), 0, height_ - 1));
}

void TBitmap::SetTransparentColor(TColor color) {
    if (color == transparentColor_) return;
    transparentColor_ = color;
    // The colour decides the mode: clDefault means automatic, any other colour fixed.
    transparentMode_ = color == clDefault ? tmAuto : tmFixed;
    Changed(this);
}

void TBitmap::SetTransparentMode(TTransparentMode mode) {
    if (mode == transparentMode_) return;
    if (mode == tmAuto)
        SetTransparentColor(clDefault);
    else
        SetTransparentColor(TransparentColor());
}

void TBitmap::Dormant() {
    if (!handle_) return;
    std::vector<std::uint8_t> bytes;
    // When encoding fails the bitmap simply stays as it is.
    if (!EncodeBMP(handle_, bytes)) return;
    Replace(nullptr);
    // Stored after Replace, which clears dormant_. The size stays recorded, so only the pixels are
    // packed away.
    dormant_ = std::move(bytes);
}

void TBitmap::FreeImage() { Dormant(); }

void TBitmap::LoadFromStream(TStream& stream) {
    // Everything from the present position to the end is read, so the picture must be the last
    // thing in the stream.
    const std::int64_t size = stream.Size() - stream.Position();
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(std::max<std::int64_t>(size, 0)));
    if (!bytes.empty()) stream.ReadBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
    std::string error;
    HBITMAP bitmap = DecodeBMP(bytes.data(), bytes.size(), &error);
    // Thrown before Replace, so a bad stream leaves the present picture in place.
    if (!bitmap) throw EInvalidGraphic("Bitmap image is not valid");
    Replace(bitmap);
    TakeFormatOf(bitmap);
    Changed(this);
}

void TBitmap::SaveToStream(TStream& stream) {
    std::vector<std::uint8_t> bytes;
    HBITMAP bitmap = Handle();
    if (bitmap) {
        FreeCanvasHandle();
        if (!EncodeBMP(bitmap, bytes)) throw EInvalidGraphicOperation("Cannot save the bitmap");
    }
    // An empty bitmap writes nothing at all.
    if (!bytes.empty()) stream.WriteBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
}

void TBitmap::Assign(TPersistent* source) {
    if (!source) {
        Replace(nullptr);
        width_ = height_ = 0;
        Changed(this);
        return;
    }
    if (auto* other = dynamic_cast<TBitmap*>(source)) {
        if (other == this) return;
        HBITMAP copy = nullptr;
        if (HBITMAP from = other->Handle()) {
            other->FreeCanvasHandle();
            // Set before Make, which chooses between a device bitmap and a DIB section by it.
            handleType_ = other->handleType_;
            copy = Make(other->width_, other->height_, other->pixelFormat_);
            SelectedBitmap dst(copy);
            SelectedBitmap src(from);
            BitBlt(dst.dc(), 0, 0, other->width_, other->height_, src.dc(), 0, 0, SRCCOPY);
        }
        Replace(copy);
        width_ = other->width_;
        height_ = other->height_;
        pixelFormat_ = other->pixelFormat_;
        handleType_ = other->handleType_;
        transparentColor_ = other->transparentColor_;
        transparentMode_ = other->transparentMode_;
        SetTransparent(other->Transparent());
        Changed(this);
        return;
    }
    TGraphic::Assign(source);
}

void TBitmap::Draw(TCanvas* canvas, const TRect& rect) {
    HBITMAP bitmap = Handle();
    if (!bitmap) return;
    FreeCanvasHandle();
    HDC dc = canvas->Handle();
    // Read before the bitmap is selected below: it can be selected only once.
    const bool transparent = Transparent();
    const COLORREF key = transparent ? ColorToRGB(TransparentColor()) : 0;
    SelectedBitmap src(bitmap);
    // A monochrome picture draws black on white whatever colours the canvas has.
    const COLORREF oldText = SetTextColor(dc, RGB(0, 0, 0));
    const COLORREF oldBack = SetBkColor(dc, RGB(255, 255, 255));
    if (transparent) {
        TransparentBlt(dc, rect.Left, rect.Top, rect.Width(), rect.Height(), src.dc(), 0, 0, width_,
                       height_, key);
    } else {
        // Shrinking drops rows and columns rather than merging their colours. CopyMode counts only
        // on this path; the transparent one ignores it.
        SetStretchBltMode(dc, COLORONCOLOR);
        StretchBlt(dc, rect.Left, rect.Top, rect.Width(), rect.Height(), src.dc(), 0, 0, width_,
                   height_, canvas->CopyMode());
    }
    SetTextColor(dc, oldText);
    SetBkColor(dc, oldBack);
}

// Blends by the alpha of each pixel; the constant 255 adds no further fading. The colours must
// already be multiplied by alpha: half-transparent white is stored as 128 in all four channels.
void DrawPremultiplied(TCanvas* canvas, const TRect& rect, TBitmap* image) {
    HBITMAP bitmap = image->Handle();
    image->FreeCanvasHandle();
    SelectedBitmap src(bitmap);
    const BLENDFUNCTION bf{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    AlphaBlend(canvas->Handle(), rect.Left, rect.Top, rect.Width(), rect.Height(), src.dc(), 0, 0,
               image->Width(), image->Height(), bf);
}

}  // namespace platform
