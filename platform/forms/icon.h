// The icon graphic: a 32-bit picture with alpha, read from icon files (the
// largest entry, of 1 to 32 bits with its mask or PNG) and written as one
// PNG entry, drawn blended over the canvas, made into an icon handle of the
// window system on demand or taken from one (a system icon among them).
#pragma once

#include <memory>
#include <vector>

#include "platform/forms/bitmap.h"
#include "platform/user/types.h"

namespace platform {

class TIcon : public Derive<TIcon, TGraphic> {
public:
    explicit TIcon(TObject* = nullptr);
    ~TIcon() override;

    HICON Handle();
    // Shows the handle's picture and owns the handle from now on (a shared
    // system icon is never destroyed). Null empties the icon; a handle
    // without a picture of its own (a standard cursor shape, a destroyed
    // icon) raises EInvalidGraphic.
    void SetHandle(HICON handle);
    // Gives the handle to the caller, who destroys it; the picture stays.
    HICON ReleaseHandle();
    bool Empty() const override { return !image_; }
    int Width() const override { return image_ ? image_->Width() : 0; }
    int Height() const override { return image_ ? image_->Height() : 0; }
    // An icon keeps the size of its image: raises EInvalidGraphicOperation.
    void SetWidth(int) override;
    void SetHeight(int) override;

    // Raises EInvalidGraphic ("Icon image is not valid") for data it cannot read.
    void LoadFromStream(TStream& stream) override;
    void SaveToStream(TStream& stream) override;
    // Takes straight-alpha BGRA pixels, row by row from the top.
    void SetPixels(int width, int height, const std::vector<std::uint32_t>& pixels);
    // Takes an icon or a bitmap (a transparent bitmap's transparent colour
    // becomes see-through).
    void Assign(TPersistent* source) override;

protected:
    void Draw(TCanvas* canvas, const TRect& rect) override;

private:
    void Take(std::unique_ptr<TBitmap> image, HICON handle = nullptr);
    std::unique_ptr<TBitmap> image_;  // 32 bits, premultiplied alpha
    HICON handle_ = nullptr;
};

}  // namespace platform
