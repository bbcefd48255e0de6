// The library's 32-bit bitmap: pixel arrays in and out (bottom-up), alpha
// helpers and clearing; any change that leaves it without 32 bits per pixel
// raises "Wrong PixelFormat".
#pragma once

#include "ui/foundation/core/bitmap_pixels.h"
#include "ui/foundation/graphics/bitmap.h"

namespace foundation {

class TcxBitmap32 : public platform::Derive<TcxBitmap32, TcxBitmap> {
public:
    explicit TcxBitmap32(platform::TObject* = nullptr);
    TcxBitmap32(int width, int height, bool clear = false);
    static TcxBitmap32* CreateForRect(const platform::TRect& rect, bool clear = false);

    // Every pixel black with alpha 0.
    virtual void Clear();
    // Bottom-up; through the scan lines when the system call fails.
    void GetPixels(TRGBColors& pixels);
    void SetPixels(const TRGBColors& pixels);
    void MakeOpaque() { SetAlpha(255); }
    void SetAlpha(std::uint8_t alpha);
    bool IsAlphaUsed() { return IsBitmapAlphaUsed(*this); }

    void LoadFromStream(platform::TStream& stream) override;

protected:
    void Update() override;
};

}  // namespace foundation
