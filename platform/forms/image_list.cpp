// Image lists over the graphics layer's lists.
#include "platform/forms/image_list.h"

#include <algorithm>

#include "platform/base/colors.h"
#include "platform/forms/bitmap.h"
#include "platform/forms/change_link.h"
#include "platform/forms/control_types.h"
#include "platform/forms/icon.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/imagelist.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/updatebracket.h"
#include "platform/user/cursor.h"

namespace platform {

namespace {

// Wraps a system image list that is created only when first needed, and keeps its size, colours
// and drawing settings itself so that they can be set before the list exists. Images are added at
// the end; inserting adds them there and then moves them into place. Changes go through Change,
// which tells the registered links and then OnChange, or waits for the last EndUpdate while
// updates are held back. CheckIndex guards the methods that use the system list directly.
COLORREF ListColor(TColor color) {
    if (color == clNone) return CLR_NONE;
    if (color == clDefault) return CLR_DEFAULT;
    return ColorToRGB(color);
}

// The table is indexed by the enum value, so its order must follow that of TDrawingStyle.
UINT StyleFlags(TDrawingStyle style, TImageType type) {
    static const UINT styles[] = {ILD_FOCUS, ILD_SELECTED, ILD_NORMAL, ILD_TRANSPARENT};
    return styles[style] | (type == itMask ? UINT{ILD_MASK} : 0u);
}

}  // namespace

TCustomImageList::TCustomImageList(TComponent* owner) : Derive(owner) {}

TCustomImageList::TCustomImageList(TComponent* owner, int width, int height) : Derive(owner) {
    SetSize(width, height);
}

TCustomImageList::~TCustomImageList() {
    // The links outlive the list, so each is told that it has no sender any more.
    for (TChangeLink* link : links_) link->SetSender(nullptr);
    links_.clear();
    // A shared list belongs to someone else and is left alone.
    if (handle_ && !shareImages_) ImageList_Destroy(handle_);
}

// --- The list ---------------------------------------------------------------------

HIMAGELIST TCustomImageList::Handle() {
    if (!handle_) {
        // The mask is fixed at creation, and allocBy_ serves as both the first capacity and the
        // growth step.
        handle_ = ImageList_Create(width_, height_, ILC_COLOR32 | (masked_ ? UINT{ILC_MASK} : 0u), allocBy_,
                                   allocBy_);
        if (!handle_) throw EInvalidOperation("Invalid image size");
        // A colour set before the list existed is applied now.
        ImageList_SetBkColor(handle_, ListColor(bkColor_));
    }
    return handle_;
}

void TCustomImageList::SetHandle(HIMAGELIST list) {
    if (list == handle_) return;
    if (handle_ && !shareImages_) ImageList_Destroy(handle_);
    handle_ = list;
    if (handle_) {
        // The size and background are taken from the new list, so that the fields describe it. A
        // null list keeps the old values for the next list that Handle() creates.
        ImageList_GetIconSize(handle_, &width_, &height_);
        const COLORREF bk = ImageList_GetBkColor(handle_);
        bkColor_ = bk == CLR_NONE ? clNone : bk == CLR_DEFAULT ? clDefault : static_cast<TColor>(bk);
    }
    Change();
}

// The caller gets the list with its images. This object then counts 0 images, and no change is
// reported.
HIMAGELIST TCustomImageList::ReleaseHandle() {
    HIMAGELIST list = handle_;
    handle_ = nullptr;
    return list;
}

// Only drops the list. The next Handle() call creates an empty one with the current settings, so
// the images are gone.
void TCustomImageList::Recreate() {
    if (handle_ && !shareImages_) ImageList_Destroy(handle_);
    handle_ = nullptr;
}

// Asking for the count does not create the list.
int TCustomImageList::Count() const { return handle_ ? ImageList_GetImageCount(handle_) : 0; }

void TCustomImageList::SetSize(int width, int height) {
    if (width < 1 || height < 1 || width > 4096 || height > 4096)
        throw EInvalidOperation("Invalid image size");
    // Returning here matters for more than speed: setting the icon size of a system list removes
    // its images.
    if (width == width_ && height == height_) return;
    width_ = width;
    height_ = height;
    if (handle_) ImageList_SetIconSize(handle_, width_, height_);
    Change();
}

void TCustomImageList::SetMasked(bool value) {
    if (value == masked_) return;
    masked_ = value;
    // A mask cannot be added to or taken from an existing list, so the list is dropped along with
    // its images.
    Recreate();
    Change();
}

void TCustomImageList::SetBkColor(TColor color) {
    if (color == bkColor_) return;
    bkColor_ = color;
    if (handle_) ImageList_SetBkColor(handle_, ListColor(color));
    Change();
}

void TCustomImageList::SetBlendColor(TColor color) {
    if (color == blendColor_) return;
    blendColor_ = color;
    Change();
}

void TCustomImageList::SetDrawingStyle(TDrawingStyle style) {
    if (style == drawingStyle_) return;
    drawingStyle_ = style;
    Change();
}

void TCustomImageList::SetImageType(TImageType type) {
    if (type == imageType_) return;
    imageType_ = type;
    Change();
}

// --- Adding and removing ---------------------------------------------------------------

void TCustomImageList::IndexError() { throw EInvalidOperation("Invalid ImageList Index"); }

// Without a list Count() is 0 and every index fails, so after this check handle_ is not null and
// callers may use it directly.
void TCustomImageList::CheckIndex(int index) const {
    if (index < 0 || index >= Count()) IndexError();
}

// Gives the index of the first image added, or -1. A bitmap several images wide adds several, so
// callers that need the number compare Count() before and after.
int TCustomImageList::Add(TBitmap* image, TBitmap* mask) {
    if (!image || image->Empty()) return -1;
    const int index = ImageList_Add(Handle(), image->Handle(), mask && !mask->Empty() ? mask->Handle() : nullptr);
    if (index >= 0) Change();
    return index;
}

int TCustomImageList::AddMasked(TBitmap* image, TColor maskColor) {
    if (!image || image->Empty()) return -1;
    // Without a mask or a mask colour there is nothing to cut out, so the whole bitmap is added.
    if (!masked_ || maskColor == clNone) return Add(image, nullptr);
    // The list blackens the masked pixels of the bitmap it is given.
    TBitmap copy;
    copy.Assign(image);
    const int index = ImageList_AddMasked(Handle(), copy.Handle(), ColorToRGB(maskColor));
    if (index >= 0) Change();
    return index;
}

// Makes a picture and a mask of the list's size from an icon. Raises for a null or empty icon, or
// one whose handle has no picture.
void TCustomImageList::IconBitmaps(TIcon* icon, TBitmap& image, TBitmap& mask) {
    CursorImage picture;
    if (!icon || icon->Empty() || !GetCursorImage(icon->Handle(), picture) || picture.width <= 0 ||
        picture.height <= 0)
        throw EInvalidOperation("Unable to add an empty icon");
    image.SetPixelFormat(pf32bit);
    image.SetSize(width_, height_);
    mask.SetPixelFormat(pf1bit);
    mask.SetSize(width_, height_);
    TCanvas* maskCanvas = mask.Canvas();
    // The mask starts black, meaning opaque; see-through pixels are set to white below.
    maskCanvas->Brush()->SetColor(clBlack);
    maskCanvas->FillRect(Rect(0, 0, width_, height_));
    // An icon of another size is scaled to the list's by the nearest pixel.
    for (int y = 0; y < height_; ++y) {
        auto* row = static_cast<std::uint32_t*>(image.ScanLine(y));
        // Rounds down to a source row: from 32 pixels to 16, row 5 reads row 10.
        const int sy = y * picture.height / height_;
        for (int x = 0; x < width_; ++x) {
            const int sx = x * picture.width / width_;
            const std::uint32_t p = picture.pixels[static_cast<std::size_t>(sy * picture.width + sx)];
            // The mask has one bit for each pixel, so alpha is split in the middle: 127 is
            // see-through, 128 is kept.
            if ((p >> 24) < 128) {
                row[x] = 0;
                maskCanvas->SetPixels(x, y, clWhite);
            } else {
                row[x] = p;
            }
        }
    }
}

int TCustomImageList::AddIcon(TIcon* icon) {
    TBitmap image, mask;
    IconBitmaps(icon, image, mask);
    // The mask is passed only to a list that has one.
    return Add(&image, masked_ ? &mask : nullptr);
}

// Moves the images added at the end to `index`, keeping their order. With first 5, added 2 and
// index 1, it moves 5 to 1 and then 6 to 2: the first move shifts only images 1 to 4, so the
// second image is still at 6.
void TCustomImageList::MoveAdded(int first, int added, int index) {
    for (int i = 0; i < added; ++i) Move(first + i, index + i);
}

void TCustomImageList::Insert(int index, TBitmap* image, TBitmap* mask) {
    // Here Count() itself is allowed and means adding at the end, where the move does nothing.
    if (index < 0 || index > Count()) IndexError();
    // The bracket joins the notices of the adding and of each move into one.
    WithinUpdate(*this, [&] {
        const int first = Count();
        if (Add(image, mask) < 0) throw EInvalidOperation("Unable to insert an image");
        // Counted afresh, because a wide bitmap may have added more than one image.
        MoveAdded(first, Count() - first, index);
    });
}

void TCustomImageList::InsertMasked(int index, TBitmap* image, TColor maskColor) {
    if (index < 0 || index > Count()) IndexError();
    WithinUpdate(*this, [&] {
        const int first = Count();
        if (AddMasked(image, maskColor) < 0) throw EInvalidOperation("Unable to insert an image");
        MoveAdded(first, Count() - first, index);
    });
}

void TCustomImageList::InsertIcon(int index, TIcon* icon) {
    if (index < 0 || index > Count()) IndexError();
    WithinUpdate(*this, [&] {
        const int first = Count();
        // Raises for an empty icon before anything is added.
        AddIcon(icon);
        MoveAdded(first, Count() - first, index);
    });
}

void TCustomImageList::Replace(int index, TBitmap* image, TBitmap* mask) {
    CheckIndex(index);
    if (!image || image->Empty() ||
        !ImageList_Replace(handle_, index, image->Handle(), mask && !mask->Empty() ? mask->Handle() : nullptr))
        throw EInvalidOperation("Unable to replace an image");
    Change();
}

// Adds the image at the end, copies it over the old one and removes what was added. With 5 images
// and index 2, the new one lands at 5, is copied to 2, and 5 is removed. The change recorded by
// AddMasked is reported when the bracket ends.
void TCustomImageList::ReplaceMasked(int index, TBitmap* image, TColor maskColor) {
    CheckIndex(index);
    WithinUpdate(*this, [&] {
        const int first = Count();
        if (AddMasked(image, maskColor) < 0) throw EInvalidOperation("Unable to replace an image");
        ImageList_Copy(handle_, index, handle_, first, ILCF_MOVE);
        // Runs from the end, so that removing one image does not shift those still to be removed.
        for (int i = Count() - 1; i >= first; --i) ImageList_Remove(handle_, i);
    });
}

void TCustomImageList::ReplaceIcon(int index, TIcon* icon) {
    CheckIndex(index);
    TBitmap image, mask;
    IconBitmaps(icon, image, mask);
    Replace(index, &image, masked_ ? &mask : nullptr);
}

void TCustomImageList::Delete(int index) {
    CheckIndex(index);
    ImageList_Remove(handle_, index);
    Change();
}

void TCustomImageList::Clear() {
    // Index -1 removes all images; the list itself stays.
    if (handle_) ImageList_Remove(handle_, -1);
    Change();
}

// Carries the image along by swapping neighbours, so the others keep their order: moving 0 to 2 in
// A B C D gives B A C D, then B C A D. One swap of both ends would give C B A D instead.
void TCustomImageList::Move(int curIndex, int newIndex) {
    if (curIndex == newIndex) return;
    CheckIndex(curIndex);
    CheckIndex(newIndex);
    const int step = curIndex < newIndex ? 1 : -1;
    for (int i = curIndex; i != newIndex; i += step) ImageList_Copy(handle_, i + step, handle_, i, ILCF_SWAP);
    Change();
}

// --- Reading images --------------------------------------------------------------

void TCustomImageList::GetBitmap(int index, TBitmap* image) {
    // The index is checked before the null test, so a bad index raises even without a bitmap.
    CheckIndex(index);
    if (!image) return;
    image->SetSize(width_, height_);
    Draw(image->Canvas(), 0, 0, index);
}

// Draws the image and its mask into two bitmaps and joins them: where the mask is not black the
// pixel becomes 0, elsewhere it gets alpha 255. Callers must have checked the index.
void TCustomImageList::MaskedPicture(int index, TBitmap& picture) {
    TBitmap holes;
    for (TBitmap* b : {&picture, &holes}) {
        b->SetPixelFormat(pf32bit);
        b->SetSize(width_, height_);
        b->Canvas()->Brush()->SetColor(clBlack);
        b->Canvas()->FillRect(Rect(0, 0, width_, height_));
    }
    ImageList_DrawEx(Handle(), index, picture.Canvas()->Handle(), 0, 0, 0, 0, CLR_NONE, CLR_NONE,
                     ILD_TRANSPARENT);
    ImageList_DrawEx(Handle(), index, holes.Canvas()->Handle(), 0, 0, 0, 0, CLR_NONE, CLR_NONE, ILD_MASK);
    for (int y = 0; y < height_; ++y) {
        auto* row = static_cast<std::uint32_t*>(picture.ScanLine(y));
        const auto* hole = static_cast<const std::uint32_t*>(holes.ScanLine(y));
        for (int x = 0; x < width_; ++x)
            row[x] = (hole[x] & 0xFFFFFF) ? 0 : (0xFF000000u | (row[x] & 0xFFFFFF));
    }
}

void TCustomImageList::GetIcon(int index, TIcon* icon) {
    CheckIndex(index);
    if (!icon) return;
    TBitmap picture;
    MaskedPicture(index, picture);
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < height_; ++y) {
        const auto* row = static_cast<const std::uint32_t*>(picture.ScanLine(y));
        pixels.insert(pixels.end(), row, row + width_);
    }
    // The pixels are either 0 or opaque, so they already fit the straight alpha that SetPixels
    // takes.
    icon->SetPixels(width_, height_, pixels);
}

// --- Drawing ------------------------------------------------------------------------

void TCustomImageList::Draw(TCanvas* canvas, int x, int y, int index, bool enabled) {
    Draw(canvas, x, y, index, drawingStyle_, imageType_, enabled);
}

void TCustomImageList::Draw(TCanvas* canvas, int x, int y, int index, TDrawingStyle style, TImageType type,
                            bool enabled) {
    // Unlike the editing methods, drawing quietly skips a bad index and does not create a list.
    if (!handle_ || !canvas || index < 0 || index >= Count()) return;
    DoDraw(index, canvas, x, y, StyleFlags(style, type), enabled);
}

// Style and colours count only for an enabled image; the disabled look is left to the graphics
// layer.
void TCustomImageList::DoDraw(int index, TCanvas* canvas, int x, int y, UINT style, bool enabled) {
    HDC dc = canvas->Handle();
    if (enabled)
        ImageList_DrawEx(handle_, index, dc, x, y, 0, 0, ListColor(bkColor_), ListColor(blendColor_), style);
    else
        ImageList_DrawDisabled(handle_, index, dc, x, y);
}

// --- Changes ---------------------------------------------------------------------

void TCustomImageList::EndUpdate() {
    // An extra call cannot take the count below 0, which would upset later brackets.
    if (updateCount_ > 0) --updateCount_;
    if (updateCount_ == 0 && changed_) Change();
}

void TCustomImageList::Change() {
    // Recorded first, so that a change made while updates are held back is reported by the last
    // EndUpdate.
    changed_ = true;
    if (updateCount_ > 0) return;
    // Cleared before the handlers run, so that a change made by one of them is not lost.
    changed_ = false;
    // A link's handler may free other links or unregister them.
    const std::vector<TChangeLink*> links = links_;
    // Goes through the copy but looks each link up in links_ again, comparing only the pointer, so
    // a link removed meanwhile is not touched.
    for (TChangeLink* link : links)
        if (std::find(links_.begin(), links_.end(), link) != links_.end()) link->Change();
    FireEvent(OnChange, this);
}

void TCustomImageList::RegisterChanges(TChangeLink* link) {
    // Registering twice does nothing, so a link stands in links_ once and is told once.
    if (!link || link->Sender() == this) return;
    // A link has one sender at a time. The old list must let go first, since doing so sets the
    // sender to null.
    if (link->Sender()) link->Sender()->UnRegisterChanges(link);
    link->SetSender(this);
    links_.push_back(link);
}

void TCustomImageList::UnRegisterChanges(TChangeLink* link) {
    // A link that is not in this list is ignored and keeps its sender.
    auto it = std::find(links_.begin(), links_.end(), link);
    if (it == links_.end()) return;
    links_.erase(it);
    link->SetSender(nullptr);
}

void TCustomImageList::Assign(TPersistent* source) {
    auto* other = dynamic_cast<TCustomImageList*>(source);
    if (!other) {
        TComponent::Assign(source);
        return;
    }
    if (other == this) return;
    WithinUpdate(*this, [&] {
        // The old list goes first and the settings follow, so that Handle() below creates the new
        // one with the source's size and mask.
        Recreate();
        width_ = other->width_;
        height_ = other->height_;
        masked_ = other->masked_;
        allocBy_ = other->allocBy_;
        bkColor_ = other->bkColor_;
        blendColor_ = other->blendColor_;
        drawingStyle_ = other->drawingStyle_;
        imageType_ = other->imageType_;
        IMAGEINFO info;
        // The list's images come as one strip, which Add cuts into them again.
        if (other->Count() > 0 && ImageList_GetImageInfo(other->handle_, 0, &info))
            ImageList_Add(Handle(), info.hbmImage, info.hbmMask);
        // The images were added past Add, which would have reported them; this also covers a
        // source without images.
        Change();
    });
}

}  // namespace platform
