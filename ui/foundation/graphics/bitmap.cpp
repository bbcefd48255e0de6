// The library's off-screen bitmap and its stored form.
#include "ui/foundation/graphics/bitmap.h"

#include <algorithm>

#include "platform/gdi/gdi.h"
#include "platform/rtl/filer.h"
#include "platform/rtl/streams.h"
#include "ui/foundation/core/bitmap_pixels.h"
#include "ui/foundation/graphics/bitmap_rotation.h"
#include "ui/foundation/graphics/canvas.h"
#include "ui/foundation/graphics/xdbm.h"

namespace foundation {

using namespace platform;

// Holds an off-screen picture whose change notices can be gathered, and stores it plain or packed.
// Notices arrive at Changed, which under a lock only sets modified_; the last EndUpdate calls it
// again, and it then tells the base class and runs Update. WriteData builds the plain form in
// memory and packs it when asked; ReadData unpacks if needed, and both forms end in ReadPlainData.
// Every BeginUpdate needs its EndUpdate, so resizing and loading unlock on exceptions as well.
TcxBitmap::TcxBitmap(TObject* arg) : Derive(arg) { SetPixelFormat(pf24bit); }

TcxBitmap::TcxBitmap(int width, int height, TPixelFormat format) : Derive(nullptr) {
    SetPixelFormat(format);
    SetSize(width, height);
}

TcxBitmap::~TcxBitmap() = default;

TcxCanvas* TcxBitmap::cxCanvas() {
    // Made on first use and owned by the bitmap, so callers must not delete it.
    if (!canvas_) canvas_ = std::make_unique<TcxCanvas>(Canvas());
    return canvas_.get();
}

TcxBitmap* TcxBitmap::CreateForRect(const TRect& rect, TPixelFormat format) {
    return new TcxBitmap(rect.Width(), rect.Height(), format);
}

void TcxBitmap::EndUpdate(bool force) {
    if (updateCount_ == 0) return;
    // The count drops before Changed runs; otherwise Changed would see a lock and merely note the
    // change again.
    if (--updateCount_ == 0 && (force || modified_)) Changed(this);
}

void TcxBitmap::Changed(TObject* sender) {
    if (updateCount_ > 0) {
        modified_ = true;
        return;
    }
    TBitmap::Changed(sender);
    Update();
    modified_ = false;
}

void TcxBitmap::SetSize(int width, int height) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (width == Width() && height == Height()) return;
    // The lock turns whatever notices the base class sends while resizing into a single one.
    BeginUpdate();
    try {
        TBitmap::SetSize(width, height);
    } catch (...) {
        EndUpdate(false);
        throw;
    }
    EndUpdate(false);
}

void TcxBitmap::CopyBitmap(TBitmap* source, DWORD rop) { CopyBitmap(source, WholeRect(), {0, 0}, rop); }

void TcxBitmap::CopyBitmap(TBitmap* source, const TRect& destRect, const TPoint& sourcePoint, DWORD rop) {
    if (!source || source == this) return;
    BitBlt(Canvas()->Handle(), destRect.Left, destRect.Top, destRect.Width(), destRect.Height(),
           source->Canvas()->Handle(), sourcePoint.X, sourcePoint.Y, rop);
    Changed(this);
}

void TcxBitmap::Rotate(int rotation, bool mirror) { RotateBitmap(this, rotation, mirror); }

void TcxBitmap::WriteData(TStream& stream) {
    TMemoryStream plain;
    // Holds the place of the length, which is known only after the image is saved; a total of 1082
    // bytes gives a length of 1078.
    plain.WriteValue<std::uint32_t>(0);
    SaveToStream(plain);
    const auto length = static_cast<std::uint32_t>(plain.Size() - 4);
    plain.SetPosition(0);
    plain.WriteValue<std::uint32_t>(length);
    const auto* bytes = static_cast<const std::uint8_t*>(plain.Memory());
    const auto size = static_cast<std::size_t>(plain.Size());
    if (!compressData_) {
        stream.WriteBuffer(bytes, static_cast<std::int64_t>(size));
        return;
    }
    const int bits = Empty() ? 8 : BitmapBitsPerPixel(*this);
    // The last argument is the pixel size in bytes: 3 for 24 bits, and 1 for depths below 8, where
    // the division gives 0.
    const TBytes packed = EncodeXDBM(bytes, size, std::max(1, bits / 8));
    stream.WriteBuffer(packed.data(), static_cast<std::int64_t>(packed.size()));
}

void TcxBitmap::ReadPlainData(TStream& stream) {
    const auto length = stream.ReadValue<std::uint32_t>();
    // Checked before the buffer is sized, so a damaged length can't cause a huge allocation.
    if (length > stream.Size() - stream.Position()) throw EReadError("Stream read error");
    BeginUpdate();
    try {
        if (length == 0) {
            Assign(nullptr);
        } else {
            TMemoryStream image;
            // The image gets a stream of its own, so loading sees exactly `length` bytes.
            image.SetSize(length);
            stream.ReadBuffer(image.Memory(), length);
            image.SetPosition(0);
            LoadFromStream(image);
        }
    } catch (...) {
        EndUpdate(false);
        throw;
    }
    EndUpdate(true);
}

void TcxBitmap::ReadData(TStream& stream) {
    const std::int64_t start = stream.Position();
    // The form isn't known yet, so everything up to the end of the stream is read and offered to
    // the decoder.
    const std::int64_t available = stream.Size() - start;
    TBytes bytes(static_cast<std::size_t>(std::max<std::int64_t>(available, 0)));
    if (!bytes.empty()) stream.ReadBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
    TBytes decoded;
    switch (DecodeXDBM(bytes.data(), bytes.size(), decoded)) {
        case TXDBMDecodeResult::NotCompressed: {
            // Detection has used up the stream; going back to the start lets the plain reader find
            // its length field.
            stream.SetPosition(start);
            ReadPlainData(stream);
            return;
        }
        case TXDBMDecodeResult::Damaged: throw EReadError("Stream read error");
        case TXDBMDecodeResult::Decoded: break;
    }
    TMemoryStream plain;
    plain.WriteBuffer(decoded.data(), static_cast<std::int64_t>(decoded.size()));
    plain.SetPosition(0);
    ReadPlainData(plain);
}

void TcxBitmap::DefineProperties(TFiler* filer) {
    // The last argument keeps an empty bitmap from being stored.
    filer->DefineBinaryProperty(
        "Data", [this](TStream& s) { ReadData(s); }, [this](TStream& s) { WriteData(s); }, !Empty());
}

}  // namespace foundation
