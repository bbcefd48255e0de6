// The library's off-screen bitmap: a platform bitmap with update locking
// (changes made while locked are announced once when the lock ends), an
// optional compressed stored form ("XDBM"), rectangle copies and rotation.
#pragma once

#include <memory>

#include "platform/forms/bitmap.h"

namespace platform {
class TFiler;
class TStream;
}  // namespace platform

namespace foundation {

class TcxCanvas;

class TcxBitmap : public platform::Derive<TcxBitmap, platform::TBitmap> {
public:
    // An empty 24-bit bitmap.
    explicit TcxBitmap(platform::TObject* = nullptr);
    TcxBitmap(int width, int height, platform::TPixelFormat format = platform::pf24bit);
    ~TcxBitmap() override;

    static TcxBitmap* CreateForRect(const platform::TRect& rect, platform::TPixelFormat format = platform::pf24bit);

    // The library's canvas over the bitmap's own canvas.
    TcxCanvas* cxCanvas();

    void BeginUpdate() { ++updateCount_; }
    // With force, or when something changed meanwhile, the last unlock
    // announces the change.
    void EndUpdate(bool force = true);
    int UpdateCount() const { return updateCount_; }

    // Sizes below 0 become 0; nothing happens when the size stays.
    virtual void SetSize(int width, int height);
    void ResizeTo(const platform::TRect& rect) { SetSize(rect.Width(), rect.Height()); }
    void SetWidth(int width) override { SetSize(width, Height()); }
    void SetHeight(int height) override { SetSize(Width(), height); }
    platform::TRect WholeRect() const { return {0, 0, Width(), Height()}; }

    // The whole own rectangle from the source's (0, 0).
    void CopyBitmap(platform::TBitmap* source, platform::DWORD rop = platform::SRCCOPY);
    void CopyBitmap(platform::TBitmap* source, const platform::TRect& destRect, const platform::TPoint& sourcePoint,
                    platform::DWORD rop = platform::SRCCOPY);
    // See RotateBitmap: 0 none (mirror: rows flipped), 1 a quarter turn
    // counter-clockwise, 2 clockwise, 3 a half turn.
    void Rotate(int rotation, bool mirror = false);

    bool CompressData() const { return compressData_; }
    void SetCompressData(bool value) { compressData_ = value; }

    // The stored form: without compression the platform's (a 32-bit length
    // and a BMP file), else the compressed form. Reading takes either; a
    // damaged form raises EReadError.
    virtual void ReadData(platform::TStream& stream);
    virtual void WriteData(platform::TStream& stream);
    void DefineProperties(platform::TFiler* filer) override;

protected:
    void Changed(platform::TObject* sender) override;
    // Runs after every announced change.
    virtual void Update() {}
    void ReadPlainData(platform::TStream& stream);

private:
    bool compressData_ = false;
    int updateCount_ = 0;
    bool modified_ = false;
    std::unique_ptr<TcxCanvas> canvas_;
};

}  // namespace foundation
