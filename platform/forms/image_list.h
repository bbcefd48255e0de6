// Image lists: equal-sized pictures with masks kept in one list of the
// graphics layer, drawn by index in a drawing style; change links hear of
// every change, once per update bracket.
#pragma once

#include <vector>

#include "platform/forms/color_names.h"
#include "platform/gdi/gdi_types.h"
#include "platform/rtl/component.h"
#include "platform/rtl/event.h"

namespace platform {

class TBitmap;
class TCanvas;
class TChangeLink;
class TIcon;

enum TDrawingStyle { dsFocus, dsSelected, dsNormal, dsTransparent };
enum TImageType { itImage, itMask };

class TCustomImageList : public Derive<TCustomImageList, TComponent> {
public:
    explicit TCustomImageList(TComponent* owner);
    TCustomImageList(TComponent* owner, int width, int height);
    // Tells the registered links that they have no list any more.
    ~TCustomImageList() override;

    int Width() const { return width_; }
    int Height() const { return height_; }
    // A new size removes every image.
    void SetWidth(int width) { SetSize(width, height_); }
    void SetHeight(int height) { SetSize(width_, height); }
    void SetSize(int width, int height);
    int Count() const;

    // The list of the graphics layer, made on first use.
    HIMAGELIST Handle();
    bool HandleAllocated() const { return handle_ != nullptr; }
    // Takes `list` (its size becomes this list's); the old list is destroyed
    // unless ShareImages.
    void SetHandle(HIMAGELIST list);
    // Gives the list away; this object forgets it.
    HIMAGELIST ReleaseHandle();
    // A shared list is not destroyed with this object.
    bool ShareImages() const { return shareImages_; }
    void SetShareImages(bool value) { shareImages_ = value; }
    // Changing it makes a new, empty list.
    bool Masked() const { return masked_; }
    void SetMasked(bool value);
    int AllocBy() const { return allocBy_; }
    void SetAllocBy(int value) { allocBy_ = value; }
    // The colour masked pixels are drawn in (clNone: left as they are).
    TColor BkColor() const { return bkColor_; }
    void SetBkColor(TColor color);
    // The colour dsFocus and dsSelected blend in (clNone or clDefault: the
    // highlight colour).
    TColor BlendColor() const { return blendColor_; }
    void SetBlendColor(TColor color);
    TDrawingStyle DrawingStyle() const { return drawingStyle_; }
    void SetDrawingStyle(TDrawingStyle style);
    TImageType ImageType() const { return imageType_; }
    void SetImageType(TImageType type);

    // Adds every image the bitmap holds side by side (the mask's white
    // pixels are see-through); the index of the first one. Raises
    // EInvalidOperation when the bitmap cannot be added.
    int Add(TBitmap* image, TBitmap* mask);
    // The pixels of `maskColor` are see-through (clNone: no mask).
    int AddMasked(TBitmap* image, TColor maskColor);
    int AddIcon(TIcon* icon);
    // Inserts before `index` (Count appends). A bad index raises
    // EInvalidOperation ("Invalid ImageList Index"), as do the calls below.
    void Insert(int index, TBitmap* image, TBitmap* mask);
    void InsertMasked(int index, TBitmap* image, TColor maskColor);
    void InsertIcon(int index, TIcon* icon);
    void Replace(int index, TBitmap* image, TBitmap* mask);
    void ReplaceMasked(int index, TBitmap* image, TColor maskColor);
    void ReplaceIcon(int index, TIcon* icon);
    void Delete(int index);
    void Clear();
    // Moves one image; the others between keep their order.
    void Move(int curIndex, int newIndex);
    // The image drawn over the list's size of `image` (its masked pixels in
    // BkColor, or as the bitmap had them).
    void GetBitmap(int index, TBitmap* image);
    // The image as an icon: masked pixels become see-through.
    void GetIcon(int index, TIcon* icon);

    // Draws in DrawingStyle and ImageType; disabled, in the embossed look.
    // A bad index draws nothing.
    void Draw(TCanvas* canvas, int x, int y, int index, bool enabled = true);
    void Draw(TCanvas* canvas, int x, int y, int index, TDrawingStyle style, TImageType type,
              bool enabled = true);

    // Changes inside a bracket tell the links and OnChange once, at the end.
    void BeginUpdate() { ++updateCount_; }
    void EndUpdate();
    void RegisterChanges(TChangeLink* link);
    void UnRegisterChanges(TChangeLink* link);
    // Takes another list's settings and a copy of its images.
    void Assign(TPersistent* source) override;

    TNotifyEvent OnChange;

protected:
    // Tells the links and OnChange (inside an update bracket: at its end).
    virtual void Change();
    // `style` holds ILD_ flags.
    virtual void DoDraw(int index, TCanvas* canvas, int x, int y, UINT style, bool enabled);
    [[noreturn]] static void IndexError();
    void CheckIndex(int index) const;
    // The image as 32-bit straight-alpha pixels: opaque, its masked pixels
    // fully see-through.
    void MaskedPicture(int index, TBitmap& picture);

private:
    void Recreate();
    // The image (32 bits) and mask (1 bit) of an icon, the list's size.
    void IconBitmaps(TIcon* icon, TBitmap& image, TBitmap& mask);
    void MoveAdded(int first, int added, int index);

    HIMAGELIST handle_ = nullptr;
    int width_ = 16;
    int height_ = 16;
    bool masked_ = true;
    bool shareImages_ = false;
    int allocBy_ = 4;
    TColor bkColor_ = clNone;
    TColor blendColor_ = clNone;
    TDrawingStyle drawingStyle_ = dsNormal;
    TImageType imageType_ = itImage;
    int updateCount_ = 0;
    bool changed_ = false;
    std::vector<TChangeLink*> links_;
};

}  // namespace platform
