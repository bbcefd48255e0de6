// Compressed picture formats as graphics: JPEG and PNG images keep the file's
// bytes for saving and a decoded bitmap for drawing (PNG with its alpha).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/forms/bitmap.h"

namespace platform {

// What JPEG and PNG images share: the encoded bytes and the decoded picture.
class TEncodedImage : public Derive<TEncodedImage, TGraphic> {
public:
    using Derive::Derive;
    ~TEncodedImage() override;

    bool Empty() const override { return !bitmap_ || bitmap_->Empty(); }
    int Width() const override { return bitmap_ ? bitmap_->Width() : 0; }
    int Height() const override { return bitmap_ ? bitmap_->Height() : 0; }
    // The size of a compressed image comes from its file.
    void SetWidth(int) override;
    void SetHeight(int) override;

    void LoadFromStream(TStream& stream) override;
    void SaveToStream(TStream& stream) override;
    void Assign(TPersistent* source) override;
    // The decoded picture; null while empty.
    TBitmap* Bitmap() const { return bitmap_.get(); }

protected:
    void Draw(TCanvas* canvas, const TRect& rect) override;
    virtual HBITMAP Decode(const std::uint8_t* data, std::size_t size) = 0;
    virtual bool Encode(HBITMAP bitmap, std::vector<std::uint8_t>& out) = 0;
    virtual const char* ErrorText() const = 0;
    bool hasAlpha_ = false;

private:
    std::vector<std::uint8_t> bytes_;
    std::unique_ptr<TBitmap> bitmap_;
};

class TJPEGImage : public Derive<TJPEGImage, TEncodedImage> {
public:
    using Derive::Derive;
    int CompressionQuality() const { return quality_; }
    void SetCompressionQuality(int quality) { quality_ = quality; }

protected:
    HBITMAP Decode(const std::uint8_t* data, std::size_t size) override;
    bool Encode(HBITMAP bitmap, std::vector<std::uint8_t>& out) override;
    const char* ErrorText() const override { return "JPEG error #53"; }

private:
    int quality_ = 90;
};

class TPngImage : public Derive<TPngImage, TEncodedImage> {
public:
    using Derive::Derive;

protected:
    HBITMAP Decode(const std::uint8_t* data, std::size_t size) override;
    bool Encode(HBITMAP bitmap, std::vector<std::uint8_t>& out) override;
    const char* ErrorText() const override { return "The PNG image is not valid"; }
};

}  // namespace platform
