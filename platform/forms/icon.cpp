// The icon graphic.
#include "platform/forms/icon.h"

#include <cstring>
#include <vector>

#include "platform/gdi/codecs.h"
#include "platform/gdi/gdi.h"
#include "platform/rtl/streams.h"
#include "platform/user/cursor.h"

namespace platform {

namespace {

// Holds an icon as a 32-bit premultiplied bitmap, with a window system handle beside it that is
// built on demand or taken over from a caller. Pixels come in with straight alpha from a handle, a
// stream, a bitmap or the caller, are premultiplied by FromPixels, and are turned back by
// StraightPixels for a new handle or for saving. A new picture is built in full first and then
// goes through Take, which swaps picture and handle together and reports the change, so a failed
// load leaves the old icon as it was.
[[noreturn]] void Invalid() { throw EInvalidGraphic("Icon image is not valid"); }


// Low byte first, as icon files store numbers: 0x0102 becomes 02 01.
void Put16(std::vector<std::uint8_t>& out, unsigned v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

// A 32-bit bitmap of straight-alpha BGRA rows, top first.
std::unique_ptr<TBitmap> FromPixels(int w, int h, const std::vector<std::uint32_t>& pixels) {
    auto image = std::make_unique<TBitmap>();
    image->SetPixelFormat(pf32bit);
    image->SetSize(w, h);
    for (int y = 0; y < h; ++y) {
        auto* row = static_cast<std::uint32_t*>(image->ScanLine(y));
        for (int x = 0; x < w; ++x) {
            const std::uint32_t p = pixels[static_cast<std::size_t>(y * w + x)];
            const std::uint32_t a = p >> 24;
            // Adding 127 rounds to the nearest value: 200 at alpha 128 gives 25727 / 255 = 100.
            auto scale = [a](std::uint32_t c) { return (c * a + 127) / 255; };
            row[x] = a << 24 | scale(p >> 16 & 0xFF) << 16 | scale(p >> 8 & 0xFF) << 8 | scale(p & 0xFF);
        }
    }
    return image;
}

// Undoes FromPixels as far as 8 bits allow: 100 at alpha 128 gives 25564 / 128 = 199, where 200
// went in. Alpha 0 gives colour 0, since the colour is already lost, and the cap keeps a channel
// larger than its alpha from spilling into the next one.
std::vector<std::uint32_t> StraightPixels(TBitmap& image) {
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < image.Height(); ++y) {
        auto* row = static_cast<std::uint32_t*>(image.ScanLine(y));
        for (int x = 0; x < image.Width(); ++x) {
            const std::uint32_t p = row[x], a = p >> 24;
            auto unscale = [a](std::uint32_t c) { return a ? std::min<std::uint32_t>(255, (c * 255 + a / 2) / a) : 0; };
            pixels.push_back(a << 24 | unscale(p >> 16 & 0xFF) << 16 | unscale(p >> 8 & 0xFF) << 8 |
                             unscale(p & 0xFF));
        }
    }
    return pixels;
}

}  // namespace

TIcon::TIcon(TObject* arg) : Derive(arg) {}

TIcon::~TIcon() {
    if (handle_) DestroyCursor(handle_);
}

void TIcon::SetWidth(int) { throw EInvalidGraphicOperation("Cannot change the size of an icon"); }
void TIcon::SetHeight(int) { SetWidth(0); }

// The old handle shows the old picture, so it goes too. Passing the handle already held would
// store a destroyed one, which SetHandle prevents by returning early.
void TIcon::Take(std::unique_ptr<TBitmap> image, HICON handle) {
    if (handle_) DestroyCursor(handle_);
    handle_ = handle;
    image_ = std::move(image);
    Changed(this);
}

void TIcon::SetPixels(int width, int height, const std::vector<std::uint32_t>& pixels) {
    // The sign tests come first, because a negative size would turn into a huge one when converted
    // to size_t.
    if (width <= 0 || height <= 0 || pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
        throw EInvalidGraphicOperation("Icon image is not valid");
    Take(FromPixels(width, height, pixels));
}

HICON TIcon::Handle() {
    if (!handle_ && image_) {
        const std::vector<std::uint32_t> pixels = StraightPixels(*image_);
        // The hot spot is the middle of the picture: (16, 16) for 32 by 32.
        handle_ = CreateCursorFromPixels(image_->Width() / 2, image_->Height() / 2, image_->Width(),
                                         image_->Height(), pixels.data());
    }
    return handle_;
}

void TIcon::SetHandle(HICON handle) {
    if (handle == handle_) return;
    if (!handle) {
        Take(nullptr);
        return;
    }
    CursorImage picture;
    // Thrown before Take, so the old picture stays and the icon does not own the refused handle.
    if (!GetCursorImage(handle, picture) || picture.pixels.empty()) Invalid();
    Take(FromPixels(picture.width, picture.height, picture.pixels), handle);
}

HICON TIcon::ReleaseHandle() {
    // Going through Handle() makes a handle if there is none yet. An empty icon gives null, and a
    // later Handle() call builds a fresh one.
    HICON handle = Handle();
    handle_ = nullptr;
    return handle;
}

void TIcon::LoadFromStream(TStream& stream) {
    // Everything from the current position to the end of the stream is read as the icon.
    const std::int64_t size = stream.Size() - stream.Position();
    // An icon file's header alone takes 6 bytes.
    if (size < 6) Invalid();
    std::vector<std::uint8_t> data(static_cast<std::size_t>(size));
    stream.ReadBuffer(data.data(), size);
    std::string error;
    HBITMAP decoded = DecodeICO(data.data(), data.size(), &error);
    if (!decoded) Invalid();
    TBitmap bitmap;
    bitmap.SetHandle(decoded);
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < bitmap.Height(); ++y) {
        // Rows are read as 32-bit pixels, so this relies on the decoder giving a 32-bit bitmap.
        auto* row = static_cast<std::uint32_t*>(bitmap.ScanLine(y));
        pixels.insert(pixels.end(), row, row + bitmap.Width());
    }
    Take(FromPixels(bitmap.Width(), bitmap.Height(), pixels));
}

void TIcon::SaveToStream(TStream& stream) {
    // An empty icon writes nothing at all, not even a header.
    if (!image_) return;
    // PNG stores straight alpha, so the premultiplied picture is converted first.
    const std::vector<std::uint32_t> pixels = StraightPixels(*image_);
    TBitmap straight;
    straight.SetPixelFormat(pf32bit);
    straight.SetSize(image_->Width(), image_->Height());
    for (int y = 0; y < straight.Height(); ++y)
        std::memcpy(straight.ScanLine(y), &pixels[static_cast<std::size_t>(y * straight.Width())],
                    static_cast<std::size_t>(straight.Width()) * 4);
    std::vector<std::uint8_t> png;
    if (!EncodePNG(straight.Handle(), true, png)) throw EInvalidGraphicOperation("Cannot save the icon");
    std::vector<std::uint8_t> out;
    // The file header: a reserved 0, type 1 for an icon, and one entry.
    Put16(out, 0);
    Put16(out, 1);
    Put16(out, 1);
    // A size has one byte in the entry, where 0 stands for 256; 48 is written as 48.
    out.push_back(static_cast<std::uint8_t>(Width() >= 256 ? 0 : Width()));
    out.push_back(static_cast<std::uint8_t>(Height() >= 256 ? 0 : Height()));
    out.push_back(0);
    out.push_back(0);
    Put16(out, 1);
    Put16(out, 32);
    Put32(out, static_cast<std::uint32_t>(png.size()));
    // The PNG data starts after the 6-byte header and the 16-byte entry.
    Put32(out, 22);
    out.insert(out.end(), png.begin(), png.end());
    stream.WriteBuffer(out.data(), static_cast<std::int64_t>(out.size()));
}

void TIcon::Assign(TPersistent* source) {
    if (!source) {
        Take(nullptr);
        return;
    }
    if (auto* icon = dynamic_cast<TIcon*>(source)) {
        if (icon == this) return;
        // Only the picture is copied; this icon makes its own handle when asked. An empty source
        // leaves the copy null, which empties this icon.
        std::unique_ptr<TBitmap> copy;
        if (icon->image_) {
            copy = std::make_unique<TBitmap>();
            copy->Assign(icon->image_.get());
        }
        Take(std::move(copy));
        return;
    }
    if (auto* bitmap = dynamic_cast<TBitmap*>(source)) {
        if (bitmap->Empty()) {
            Take(nullptr);
            return;
        }
        // The work is done on a copy, so the source keeps its format and transparency.
        TBitmap rgb;
        rgb.Assign(bitmap);
        rgb.SetTransparent(false);
        rgb.SetPixelFormat(pf32bit);
        const bool transparent = bitmap->Transparent();
        const std::uint32_t key = ColorToRGB(bitmap->TransparentColor());
        // A colour value has red in its low byte, a pixel has blue there: red 0x0000FF becomes
        // 0xFF0000.
        const std::uint32_t keyBgr = (key & 0xFF) << 16 | (key & 0xFF00) | (key >> 16 & 0xFF);
        std::vector<std::uint32_t> pixels;
        for (int y = 0; y < rgb.Height(); ++y) {
            auto* row = static_cast<std::uint32_t*>(rgb.ScanLine(y));
            for (int x = 0; x < rgb.Width(); ++x) {
                const std::uint32_t c = row[x] & 0xFFFFFF;
                // The bitmap's own top byte is dropped: a pixel is either fully clear or fully
                // opaque.
                pixels.push_back(transparent && c == keyBgr ? 0 : (0xFF000000u | c));
            }
        }
        Take(FromPixels(rgb.Width(), rgb.Height(), pixels));
        return;
    }
    TGraphic::Assign(source);
}

void TIcon::Draw(TCanvas* canvas, const TRect& rect) {
    if (image_) DrawPremultiplied(canvas, rect, image_.get());
}

}  // namespace platform
