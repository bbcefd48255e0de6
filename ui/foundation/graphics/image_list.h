// The library's image list: a platform image list of 32-bit images with
// masks that also keeps, for each image, the bitmap it came from, its mask
// and its mask colour, so images with alpha survive storing and draw
// blended and disabled. Images are added one cell at a time, so the list
// and the collection of image infos always hold the same images.
#pragma once

#include <memory>

#include "platform/forms/drag_image_list.h"
#include "platform/rtl/collection.h"
#include "ui/foundation/graphics/bitmap.h"

namespace platform {
class TFiler;
class TReader;
class TWriter;
}

namespace foundation {

class TcxImageInfo : public platform::Derive<TcxImageInfo, platform::TPersistent> {
public:
    TcxImageInfo();
    ~TcxImageInfo() override;

    TcxBitmap* Image() const { return image_.get(); }
    TcxBitmap* Mask() const { return mask_.get(); }
    platform::TColor MaskColor() const { return maskColor_; }
    void SetMaskColor(platform::TColor color) { maskColor_ = color; }
    // The bitmap is copied.
    void SetImage(platform::TBitmap* bitmap);
    void SetMask(platform::TBitmap* bitmap);
    void Assign(platform::TPersistent* source) override;

private:
    std::unique_ptr<TcxBitmap> image_;
    std::unique_ptr<TcxBitmap> mask_;
    platform::TColor maskColor_ = platform::clNone;
};

class TcxImageInfoItem : public platform::Derive<TcxImageInfoItem, platform::TCollectionItem> {
public:
    explicit TcxImageInfoItem(platform::TCollection* collection);
    ~TcxImageInfoItem() override;

    TcxImageInfo* ImageInfo() const { return info_.get(); }
    TcxBitmap* Image() const { return info_->Image(); }
    TcxBitmap* Mask() const { return info_->Mask(); }
    platform::TColor MaskColor() const { return info_->MaskColor(); }
    // Both the image and the mask are stored compressed.
    bool CompressData() const;
    void SetCompressData(bool value);
    void Assign(platform::TPersistent* source) override;
    // "Image" and "Mask" (the bitmaps' stored forms) and "MaskColor".
    void DefineProperties(platform::TFiler* filer) override;

private:
    std::unique_ptr<TcxImageInfo> info_;
};

class TcxImageList;

class TcxImageInfoCollection : public platform::Derive<TcxImageInfoCollection, platform::TCollection> {
public:
    explicit TcxImageInfoCollection(TcxImageList* owner);

    TcxImageInfoItem* Items(int index) const { return static_cast<TcxImageInfoItem*>(TCollection::Items(index)); }
    TcxImageList* ImageList() const { return owner_; }
    bool CompressData() const { return compressData_; }
    void SetCompressData(bool value);
    platform::TPersistent* GetOwner() override;

private:
    TcxImageList* owner_;
    bool compressData_ = false;
};

class TcxImageList : public platform::Derive<TcxImageList, platform::TDragImageList> {
public:
    static constexpr int FormatVersion = 1;

    explicit TcxImageList(platform::TComponent* owner);
    TcxImageList(platform::TComponent* owner, int width, int height);
    ~TcxImageList() override;

    TcxImageInfoCollection* ImageInfo() const { return imageInfo_.get(); }
    bool CompressData() const { return imageInfo_->CompressData(); }
    void SetCompressData(bool value) { imageInfo_->SetCompressData(value); }
    int DesignInfo() const { return designInfo_; }
    void SetDesignInfo(int value) { designInfo_ = value; }
    // The format version read from form data (0 before any was read).
    int ReadFormatVersion() const { return formatVersion_; }

    // A group of changes sends one change notification, when the last
    // bracket closes with `changed`.
    void BeginUpdate();
    void EndUpdate(bool changed = true);

    // Every cell of the bitmap (row by row) when its size is a multiple of
    // the list's, else the bitmap as one image; without a mask nothing is
    // see-through. The index of the first new image, or -1.
    int Add(platform::TBitmap* image, platform::TBitmap* mask);
    // clNone adds without a mask; otherwise the colour's pixels are
    // see-through.
    int AddMasked(platform::TBitmap* image, platform::TColor maskColor);
    // Nothing when either index is out of range.
    void Move(int currentIndex, int newIndex);
    // -1 deletes every image.
    void Delete(int index);
    void Clear() { Delete(-1); }
    // Nothing when the index is below 0 or above the count; the images the
    // bitmap adds are moved to index, index + 1 ...
    void Insert(int index, platform::TBitmap* image, platform::TBitmap* mask);
    void Replace(int index, platform::TBitmap* image, platform::TBitmap* mask);
    // The recorded image and mask when the image is 32-bit, else both as the
    // platform list holds them.
    void GetImage(int index, platform::TBitmap* image, platform::TBitmap* mask);
    // From any platform list: -1 copies its whole image and mask bitmaps,
    // another index that image's part. False, and both destinations empty,
    // when the list has no such image.
    static bool GetImageInfo(platform::HIMAGELIST list, int index, platform::TBitmap* mask, platform::TBitmap* image);
    // The bits per pixel of the bitmap behind image 0; 0 for an empty list.
    static int PixelFormatBits(platform::HIMAGELIST list);

    // Centred unless stretched into `rect`; with alpha blending through the
    // buffered glyph drawing, disabled in its disabled look.
    void DrawInRect(platform::TCanvas* canvas, int index, const platform::TRect& rect, bool enabled = true,
                    bool smooth = false, bool stretch = false);

    void Assign(platform::TPersistent* source) override;
    // "FormatVersion", "DesignInfo" and "ImageInfo"; damaged or mis-sized
    // image infos are a read error that leaves the list empty.
    void DefineProperties(platform::TFiler* filer) override;
    // A list read without image infos takes them from its images.
    void Loaded() override;
    // Rebuilds the collection from the platform list's images.
    void SynchronizeImageInfo();

protected:
    void Change() override;
    void DoDraw(int index, platform::TCanvas* canvas, int x, int y, platform::UINT style, bool enabled) override;

private:
    void Initialize();
    int AddCells(platform::TBitmap* image, platform::TBitmap* mask, platform::TColor maskColor, bool masked);
    void Record(platform::TBitmap* image, platform::TBitmap* mask, platform::TColor maskColor);
    void ReadImageInfo(platform::TReader& reader);
    void WriteImageInfo(platform::TWriter& writer);
    bool ImageInfoStored();

    std::unique_ptr<TcxImageInfoCollection> imageInfo_;
    bool alphaBlending_ = false;
    int lockCount_ = 0;
    bool changedWhileLocked_ = false;
    bool synchronizing_ = false;
    bool imageInfoRead_ = false;
    bool readFromStream_ = false;
    platform::TPersistent* filerAncestor_ = nullptr;
    int formatVersion_ = 0;
    int designInfo_ = 0;
};

}  // namespace foundation
