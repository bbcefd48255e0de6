// JPEG and PNG images as graphics.
#include "platform/forms/image_formats.h"

#include "platform/gdi/codecs.h"
#include "platform/gdi/gdi.h"
#include "platform/rtl/streams.h"

namespace platform {

// Keeps a compressed picture twice: the encoded bytes for saving and a decoded bitmap for drawing.
// Loading fills both through the subclass's Decode, while assigning a plain bitmap fills only the
// bitmap and leaves the bytes to be made by Encode at the first save. Whether some pixel is not
// opaque is remembered and picks the way of drawing.
TEncodedImage::~TEncodedImage() = default;

void TEncodedImage::SetWidth(int) {
    throw EInvalidGraphicOperation("Cannot change the size of a compressed image");
}

void TEncodedImage::SetHeight(int width) { SetWidth(width); }

void TEncodedImage::LoadFromStream(TStream& stream) {
    const std::int64_t size = stream.Size() - stream.Position();
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size > 0 ? size : 0));
    if (!bytes.empty()) stream.ReadBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
    HBITMAP decoded = Decode(bytes.data(), bytes.size());
    // No member has changed yet, so the old picture survives data that cannot be decoded.
    if (!decoded) throw EInvalidGraphic(ErrorText());
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->SetHandle(decoded);
    hasAlpha_ = false;
    if (bitmap->PixelFormat() == pf32bit) {
        // Straight alpha from the file becomes premultiplied for drawing.
        for (int y = 0; y < bitmap->Height(); ++y) {
            auto* row = static_cast<std::uint8_t*>(bitmap->ScanLine(y));
            for (int x = 0; x < bitmap->Width(); ++x, row += 4) {
                const unsigned a = row[3];
                // An opaque pixel is the same in both forms. A single other one sets hasAlpha_; a
                // channel of 200 at alpha 128 becomes 100.
                if (a == 255) continue;
                hasAlpha_ = true;
                for (int c = 0; c < 3; ++c) row[c] = static_cast<std::uint8_t>((row[c] * a + 127) / 255);
            }
        }
    }
    // The bytes are kept as read, so saving a loaded image writes them back without compressing it
    // again.
    bytes_ = std::move(bytes);
    bitmap_ = std::move(bitmap);
    Changed(this);
}

void TEncodedImage::SaveToStream(TStream& stream) {
    // Bytes made here are kept, so later saves repeat them, whatever the quality is set to by
    // then.
    if (bytes_.empty() && bitmap_ && !bitmap_->Empty())
        if (!Encode(bitmap_->Handle(), bytes_)) throw EInvalidGraphicOperation(ErrorText());
    if (!bytes_.empty()) stream.WriteBuffer(bytes_.data(), static_cast<std::int64_t>(bytes_.size()));
}

void TEncodedImage::Assign(TPersistent* source) {
    // Bytes may be copied only from the same class or a descendant, since they must be in this
    // class's format.
    if (auto* other = dynamic_cast<TEncodedImage*>(source); other && other->ClassType().InheritsFrom(ClassType())) {
        if (other == this) return;
        bytes_ = other->bytes_;
        hasAlpha_ = other->hasAlpha_;
        bitmap_.reset();
        if (other->bitmap_) {
            bitmap_ = std::make_unique<TBitmap>();
            bitmap_->Assign(other->bitmap_.get());
        }
        Changed(this);
        return;
    }
    if (auto* bitmap = dynamic_cast<TBitmap*>(source)) {
        bitmap_ = std::make_unique<TBitmap>();
        bitmap_->Assign(bitmap);
        // The old bytes show the previous picture; clearing them makes the next save encode the
        // new one.
        bytes_.clear();
        hasAlpha_ = false;
        Changed(this);
        return;
    }
    TGraphic::Assign(source);
}

void TEncodedImage::Draw(TCanvas* canvas, const TRect& rect) {
    if (!bitmap_ || bitmap_->Empty()) return;
    if (!hasAlpha_) {
        canvas->StretchDraw(rect, bitmap_.get());
        return;
    }
    DrawPremultiplied(canvas, rect, bitmap_.get());
}

HBITMAP TJPEGImage::Decode(const std::uint8_t* data, std::size_t size) {
    std::string error;
    return DecodeJPEG(data, size, &error);
}

bool TJPEGImage::Encode(HBITMAP bitmap, std::vector<std::uint8_t>& out) {
    return EncodeJPEG(bitmap, quality_, out);
}

HBITMAP TPngImage::Decode(const std::uint8_t* data, std::size_t size) {
    std::string error;
    return DecodePNG(data, size, &error);
}

bool TPngImage::Encode(HBITMAP bitmap, std::vector<std::uint8_t>& out) {
    return EncodePNG(bitmap, hasAlpha_, out);
}

}  // namespace platform
