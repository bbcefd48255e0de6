// The library's image list and its image infos.
#include "ui/foundation/graphics/image_list.h"

#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/gdi/imagelist.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/filer.h"
#include "ui/foundation/core/platform_flags.h"
#include "ui/foundation/core/rect_routines.h"
#include "ui/foundation/graphics/glyph_drawing.h"

namespace foundation {

using namespace platform;

namespace {

// Copies `width` x `height` pixels of `source` at (x, y) into `target`'s
// top-left corner.
void CopyPart(TBitmap& source, int x, int y, int width, int height, TBitmap& target) {
    BitBlt(target.Canvas()->Handle(), 0, 0, width, height, source.Canvas()->Handle(), x, y, SRCCOPY);
}

void CopyPart(HBITMAP source, int x, int y, int width, int height, TBitmap& target) {
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, source);
    BitBlt(target.Canvas()->Handle(), 0, 0, width, height, dc, x, y, SRCCOPY);
    // The source bitmap is taken out of the DC before the DC goes, leaving it free to be selected
    // elsewhere.
    SelectObject(dc, old);
    DeleteDC(dc);
}

TSize BitmapSize(HBITMAP bitmap) {
    BITMAP record{};
    // A null or unreadable bitmap counts as 0 x 0, which GetImageInfo takes as having no mask.
    if (!bitmap || !GetObject(bitmap, sizeof record, &record)) return TSize{0, 0};
    return TSize{record.bmWidth, record.bmHeight};
}

void MakeEmpty(TBitmap* bitmap) {
    if (bitmap) bitmap->SetSize(0, 0);
}

}  // namespace

// TcxImageInfo.

TcxImageInfo::TcxImageInfo() : image_(std::make_unique<TcxBitmap>()), mask_(std::make_unique<TcxBitmap>()) {}
TcxImageInfo::~TcxImageInfo() = default;

namespace {

// A copy of `bitmap` with its handle made, or empty without one.
void TakeCopy(TcxBitmap& target, TBitmap* bitmap) {
    if (bitmap) {
        target.Assign(bitmap);
        target.Handle();
    } else {
        target.SetSize(0, 0);
    }
}

}  // namespace

void TcxImageInfo::SetImage(TBitmap* bitmap) { TakeCopy(*image_, bitmap); }
void TcxImageInfo::SetMask(TBitmap* bitmap) { TakeCopy(*mask_, bitmap); }

void TcxImageInfo::Assign(TPersistent* source) {
    if (auto* other = dynamic_cast<TcxImageInfo*>(source)) {
        SetImage(other->Image());
        SetMask(other->Mask());
        maskColor_ = other->maskColor_;
        return;
    }
    TPersistent::Assign(source);
}

// TcxImageInfoItem.

TcxImageInfoItem::TcxImageInfoItem(TCollection* collection)
    : Derive(collection), info_(std::make_unique<TcxImageInfo>()) {}
TcxImageInfoItem::~TcxImageInfoItem() = default;

// True only when both bitmaps compress; a mixed pair reads as false.
bool TcxImageInfoItem::CompressData() const { return Image()->CompressData() && Mask()->CompressData(); }

void TcxImageInfoItem::SetCompressData(bool value) {
    Image()->SetCompressData(value);
    Mask()->SetCompressData(value);
}

void TcxImageInfoItem::Assign(TPersistent* source) {
    if (auto* other = dynamic_cast<TcxImageInfoItem*>(source)) {
        info_->Assign(other->ImageInfo());
        return;
    }
    TCollectionItem::Assign(source);
}

// Empty bitmaps and a clNone mask colour are not written, so on reading those parts of the item
// keep the value they had.
void TcxImageInfoItem::DefineProperties(TFiler* filer) {
    filer->DefineBinaryProperty(
        "Image", [this](TStream& s) { Image()->ReadData(s); }, [this](TStream& s) { Image()->WriteData(s); },
        !Image()->Empty());
    filer->DefineBinaryProperty(
        "Mask", [this](TStream& s) { Mask()->ReadData(s); }, [this](TStream& s) { Mask()->WriteData(s); },
        !Mask()->Empty());
    filer->DefineProperty(
        "MaskColor", [this](TReader& r) { info_->SetMaskColor(static_cast<TColor>(r.ReadInteger())); },
        [this](TWriter& w) { w.WriteInteger(MaskColor()); }, MaskColor() != clNone);
}

// TcxImageInfoCollection.

TcxImageInfoCollection::TcxImageInfoCollection(TcxImageList* owner)
    : Derive(ClassOf<TcxImageInfoItem>()), owner_(owner) {}

void TcxImageInfoCollection::SetCompressData(bool value) {
    // The flag is kept as well as passed on, because Record copies it to each item added later.
    compressData_ = value;
    for (int i = 0; i < Count(); ++i) Items(i)->SetCompressData(value);
}

TPersistent* TcxImageInfoCollection::GetOwner() { return owner_; }

// TcxImageList.

TcxImageList::TcxImageList(TComponent* owner) : Derive(owner) { Initialize(); }

TcxImageList::TcxImageList(TComponent* owner, int width, int height) : Derive(owner, width, height) { Initialize(); }

// Drops the records first, while the list they point back to as owner is still whole.
TcxImageList::~TcxImageList() { imageInfo_.reset(); }

// Both constructors end here. The handle is made as 32-bit colour with a mask, and only for a size
// above 0.
void TcxImageList::Initialize() {
    imageInfo_ = std::make_unique<TcxImageInfoCollection>(this);
    alphaBlending_ = true;
    if (Width() > 0 && Height() > 0)
        SetHandle(ImageList_Create(Width(), Height(), ILC_COLOR32 | ILC_MASK, AllocBy(), AllocBy()));
}

void TcxImageList::BeginUpdate() { ++lockCount_; }

void TcxImageList::EndUpdate(bool changed) {
    // An EndUpdate without a matching BeginUpdate is ignored, so the count cannot go below 0.
    if (lockCount_ == 0) return;
    --lockCount_;
    // Change is silent while the count is above 0, so in nested updates only the outermost
    // EndUpdate notifies. Replace, for example, runs Delete and Insert inside its own lock and
    // reports once.
    if (changed) Change();
}

void TcxImageList::Change() {
    if (lockCount_ == 0) TDragImageList::Change();
}

// Appends a record for an image just put in the list. Collection index and list index must stay
// equal, so callers record in the order they add.
void TcxImageList::Record(TBitmap* image, TBitmap* mask, TColor maskColor) {
    auto* item = static_cast<TcxImageInfoItem*>(imageInfo_->Add());
    item->SetCompressData(imageInfo_->CompressData());
    item->ImageInfo()->SetImage(image);
    // An empty mask is stored as no mask; Assign and ReadImageInfo test for that to choose between
    // the mask and the mask colour.
    item->ImageInfo()->SetMask(mask && !mask->Empty() ? mask : nullptr);
    item->ImageInfo()->SetMaskColor(maskColor);
    item->Image()->Dormant();
}

// Common path of Add and AddMasked: splits the image into cells of the list's size, adds each to
// the handle and records it. Returns the index of the first cell added, or -1 when none was.
int TcxImageList::AddCells(TBitmap* image, TBitmap* mask, TColor maskColor, bool masked) {
    const int lw = Width(), lh = Height();
    if (!image || image->Empty() || lw <= 0 || lh <= 0 || !Handle()) return -1;
    const int w = image->Width(), h = image->Height();
    const bool multiple = w % lw == 0 && h % lh == 0;
    // Only an exact multiple is cut: with a 16 x 16 list, a 48 x 32 image gives 3 columns and 2
    // rows, six cells added row by row. A 20 x 16 image stays one cell made from its top-left 16 x
    // 16.
    const bool cut = multiple && (w > lw || h > lh);
    const int columns = cut ? w / lw : 1, rows = cut ? h / lh : 1;
    const bool hasMask = mask && !mask->Empty();
    // One-bit rows are padded to 16 bits: width 16 takes 2 bytes a row, width 17 takes 4. A mask
    // of zeros makes the whole cell opaque.
    std::vector<std::uint8_t> zeros(static_cast<std::size_t>((lw + 15) / 16 * 2) * lh, 0);
    int first = -1;
    BeginUpdate();
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column) {
            // pfDevice names no fixed depth, so such an image gets 32-bit cells.
            TcxBitmap cell(lw, lh, image->PixelFormat() == pfDevice ? pf32bit : image->PixelFormat());
            CopyPart(*image, column * lw, row * lh, lw, lh, cell);
            TcxBitmap maskCell(lw, lh, pf1bit);
            if (hasMask) CopyPart(*mask, column * lw, row * lh, lw, lh, maskCell);
            int index;
            if (masked) {
                // ImageList_AddMasked blackens the masked pixels in the bitmap it is given;
                // working on a copy keeps the cell as it was for Record.
                TcxBitmap copy(lw, lh, cell.PixelFormat());
                CopyPart(cell, 0, 0, lw, lh, copy);
                index = ImageList_AddMasked(Handle(), copy.Handle(), ColorToRGB(maskColor));
            } else if (hasMask) {
                index = ImageList_Add(Handle(), cell.Handle(), maskCell.Handle());
            } else {
                HBITMAP none = CreateBitmap(lw, lh, 1, 1, zeros.data());
                index = ImageList_Add(Handle(), cell.Handle(), none);
                DeleteObject(none);
            }
            // Cells added before the failure stay in the list, so the first one's index is
            // returned and listeners are told only if there was one.
            if (index < 0) {
                EndUpdate(first >= 0);
                return first;
            }
            if (first < 0) first = index;
            // While ReadImageInfo rebuilds the handle, the records already exist and must not be
            // added again.
            if (!synchronizing_) {
                // An uncut image is recorded whole, even when it differs from the list's size and
                // only part of it went into the handle.
                if (cut) Record(&cell, hasMask ? &maskCell : nullptr, maskColor);
                else Record(image, hasMask ? mask : nullptr, maskColor);
            }
        }
    EndUpdate();
    return first;
}

int TcxImageList::Add(TBitmap* image, TBitmap* mask) { return AddCells(image, mask, clNone, false); }

int TcxImageList::AddMasked(TBitmap* image, TColor maskColor) {
    // With no mask colour there is nothing to mask, and the image goes in fully opaque.
    if (maskColor == clNone) return Add(image, nullptr);
    return AddCells(image, nullptr, maskColor, true);
}

void TcxImageList::Move(int currentIndex, int newIndex) {
    const int count = Count();
    if (currentIndex < 0 || currentIndex >= count || newIndex < 0 || newIndex >= count || currentIndex == newIndex)
        return;
    BeginUpdate();
    const int step = newIndex > currentIndex ? 1 : -1;
    // Swapping neighbours step by step shifts the images in between by one and keeps their order:
    // moving 1 to 3 in A B C D gives A C B D, then A C D B. SetIndex below has to leave the
    // records in that same order.
    for (int i = currentIndex; i != newIndex; i += step) ImageList_Copy(Handle(), i + step, Handle(), i, ILCF_SWAP);
    if (!synchronizing_ && currentIndex < imageInfo_->Count() && newIndex < imageInfo_->Count())
        imageInfo_->Items(currentIndex)->SetIndex(newIndex);
    EndUpdate();
}

void TcxImageList::Delete(int index) {
    // -1 stands for all images; any other index outside the list is ignored.
    if (index != -1 && (index < 0 || index >= Count())) return;
    BeginUpdate();
    // Without an allocated handle there is nothing to remove, and asking for Handle() is avoided.
    if (HandleAllocated()) ImageList_Remove(Handle(), index);
    if (!synchronizing_) {
        if (index == -1) imageInfo_->Clear();
        else if (index < imageInfo_->Count()) imageInfo_->Delete(index);
    }
    EndUpdate();
}

void TcxImageList::Insert(int index, TBitmap* image, TBitmap* mask) {
    // An index equal to Count() is allowed and appends.
    if (index < 0 || index > Count()) return;
    BeginUpdate();
    const int first = Count();
    if (Add(image, mask) >= 0) {
        const int added = Count() - first;
        // New cells are added at the end and moved into place one by one. With 5 images, inserting
        // two at 2 runs Move(5, 2) and Move(6, 3); the first move leaves the second cell at 6, so
        // the cells keep their order.
        for (int k = 0; k < added; ++k) Move(first + k, index + k);
    }
    EndUpdate();
}

void TcxImageList::Replace(int index, TBitmap* image, TBitmap* mask) {
    if (index < 0 || index >= Count()) return;
    BeginUpdate();
    Delete(index);
    // Deleting the last image leaves index equal to Count(), which Insert still accepts. An image
    // that is cut into several cells makes the list longer.
    Insert(index, image, mask);
    EndUpdate();
}

void TcxImageList::GetImage(int index, TBitmap* image, TBitmap* mask) {
    if (index < 0 || index >= Count() || index >= imageInfo_->Count()) return;
    TcxImageInfoItem* item = imageInfo_->Items(index);
    // A 32-bit image comes back from its record as it was added; other depths are read from the
    // list's bitmaps, where the image always has the list's size.
    if (item->Image()->PixelFormat() == pf32bit || PlatformFlags().Platform9x) {
        image->Assign(item->Image());
        if (item->Mask()->Empty()) MakeEmpty(mask);
        else mask->Assign(item->Mask());
    } else {
        GetImageInfo(Handle(), index, mask, image);
    }
    item->Image()->Dormant();
}

bool TcxImageList::GetImageInfo(HIMAGELIST list, int index, TBitmap* mask, TBitmap* image) {
    IMAGEINFO info{};
    // Index -1 asks for the whole bitmaps behind the list, but they are reached through image 0,
    // so an empty list fails. On failure both outputs are emptied, not left with old content.
    if (!list || !ImageList_GetImageInfo(list, index == -1 ? 0 : index, &info) || !info.hbmImage) {
        MakeEmpty(image);
        MakeEmpty(mask);
        return false;
    }
    const TSize imageSize = BitmapSize(info.hbmImage), maskSize = BitmapSize(info.hbmMask);
    const TRect part = index == -1 ? TRect{0, 0, imageSize.cx, imageSize.cy} : info.rcImage;
    if (image) {
        image->SetPixelFormat(pf32bit);
        image->SetSize(part.Width(), part.Height());
        CopyPart(info.hbmImage, part.Left, part.Top, part.Width(), part.Height(), *image);
    }
    if (mask) {
        mask->SetPixelFormat(pf1bit);
        if (info.hbmMask && maskSize.cx > 0) {
            mask->SetSize(part.Width(), part.Height());
            CopyPart(info.hbmMask, part.Left, part.Top, part.Width(), part.Height(), *mask);
        } else {
            mask->SetSize(0, 0);
        }
    }
    return true;
}

// The depth of the bitmap that holds image 0; 0 for a null or empty list or when it cannot be
// read.
int TcxImageList::PixelFormatBits(HIMAGELIST list) {
    IMAGEINFO info{};
    if (!list || ImageList_GetImageCount(list) == 0 || !ImageList_GetImageInfo(list, 0, &info)) return 0;
    BITMAP record{};
    if (!GetObject(info.hbmImage, sizeof record, &record)) return 0;
    return record.bmBitsPixel;
}

void TcxImageList::DrawInRect(TCanvas* canvas, int index, const TRect& rect, bool enabled, bool smooth, bool stretch) {
    if (index < 0 || index >= Count()) return;
    // At the list's own size there is nothing to stretch, which also selects the direct path
    // below.
    if (rect.Width() == Width() && rect.Height() == Height()) stretch = false;
    const TRect glyphRect = stretch ? rect : CenterRect(rect, Width(), Height());
    const TcxImageDrawMode mode = enabled ? idmNormal : idmDisabled;
    if (alphaBlending_ || !stretch) {
        DrawGlyphBuffered(canvas->Handle(), glyphRect, glyphRect, false, clNone, nullptr, smooth, mode, index, this,
                          nullptr);
        return;
    }
    // A stretched image without alpha blending is first drawn by the system at the list's size,
    // and that bitmap is then scaled as a glyph; index -1 and no list make DrawGlyphBuffered use
    // it.
    TcxBitmap picture(Width(), Height(), pfDevice);
    ImageList_Draw(Handle(), index, picture.Canvas()->Handle(), 0, 0, ILD_NORMAL);
    DrawGlyphBuffered(canvas->Handle(), glyphRect, glyphRect, false, clNone, nullptr, smooth, mode, -1, nullptr,
                      &picture);
}

void TcxImageList::DoDraw(int index, TCanvas* canvas, int x, int y, UINT, bool enabled) {
    DrawInRect(canvas, index, TRect{x, y, x + Width(), y + Height()}, enabled);
}

void TcxImageList::Assign(TPersistent* source) {
    auto* other = dynamic_cast<TCustomImageList*>(source);
    if (!other) {
        TDragImageList::Assign(source);
        return;
    }
    // Assigning a list to itself must stop here, as Delete(-1) below would empty the source too.
    if (other == this) return;
    BeginUpdate();
    TDragImageList::Assign(source);
    // Images the base class may have brought over are removed, so that the adds below build handle
    // and records together.
    Delete(-1);
    if (auto* library = dynamic_cast<TcxImageList*>(other)) {
        for (int i = 0; i < library->imageInfo_->Count(); ++i) {
            TcxImageInfoItem* item = library->imageInfo_->Items(i);
            // A record holds either a mask or a mask colour, the mask taking precedence; AddMasked
            // treats clNone as no mask at all.
            if (!item->Mask()->Empty()) Add(item->Image(), item->Mask());
            else AddMasked(item->Image(), item->MaskColor());
        }
    } else {
        for (int i = 0; i < other->Count(); ++i) {
            TBitmap image, mask;
            if (GetImageInfo(other->Handle(), i, &mask, &image)) Add(&image, &mask);
        }
    }
    EndUpdate();
}

// Rebuilds the records from the handle, one per image. It calls Record and not Add, so the handle
// itself is left alone.
void TcxImageList::SynchronizeImageInfo() {
    imageInfo_->BeginUpdate();
    imageInfo_->Clear();
    for (int i = 0; i < Count(); ++i) {
        TBitmap image, mask;
        if (GetImageInfo(Handle(), i, &mask, &image)) Record(&image, &mask, clNone);
    }
    imageInfo_->EndUpdate();
}

bool TcxImageList::ImageInfoStored() {
    // With an ancestor, the images are written only if the serialised lists differ in some byte.
    // filerAncestor_ has to be set beforehand, which DefineProperties does in its first line.
    if (auto* ancestor = dynamic_cast<TCustomImageList*>(filerAncestor_)) {
        std::vector<std::uint8_t> mine, theirs;
        ImageList_Write(Handle(), mine);
        ImageList_Write(ancestor->Handle(), theirs);
        return mine != theirs;
    }
    return Count() > 0;
}

void TcxImageList::WriteImageInfo(TWriter& writer) { writer.WriteCollection(imageInfo_.get()); }

void TcxImageList::ReadImageInfo(TReader& reader) {
    // Tells Loaded that the records came from the stream and need no rebuilding.
    imageInfoRead_ = true;
    BeginUpdate();
    try {
        imageInfo_->Clear();
        reader.ReadCollection(imageInfo_.get());
        // From here the records are the source and the handle is refilled from them, so AddCells
        // must not record.
        synchronizing_ = true;
        ImageList_Remove(Handle(), -1);
        for (int i = 0; i < imageInfo_->Count(); ++i) {
            TcxImageInfoItem* item = imageInfo_->Items(i);
            TcxBitmap* image = item->Image();
            // Each record must yield exactly one list image, or the indexes of records and handle
            // drift apart. With a 16 x 16 list, 16 x 16 and 20 x 16 pass, while 32 x 16 is refused
            // because AddCells would cut it in two.
            const bool oneCell = !image->Empty() &&
                                 !(image->Width() % Width() == 0 && image->Height() % Height() == 0 &&
                                   (image->Width() > Width() || image->Height() > Height()));
            if (!oneCell) throw EReadError("Invalid image info");
            const int before = Count();
            if (!item->Mask()->Empty()) Add(image, item->Mask());
            else AddMasked(image, item->MaskColor());
            // Also catches an add that failed and left the count unchanged.
            if (Count() != before + 1) throw EReadError("Invalid image info");
            image->Dormant();
        }
        synchronizing_ = false;
    } catch (...) {
        // A failed read leaves records and handle both empty, never half filled, and releases the
        // update lock before the error goes on.
        synchronizing_ = false;
        imageInfo_->Clear();
        ImageList_Remove(Handle(), -1);
        EndUpdate();
        throw;
    }
    EndUpdate();
}

void TcxImageList::DefineProperties(TFiler* filer) {
    filerAncestor_ = filer->Ancestor();
    filer->DefineProperty(
        "FormatVersion",
        [this](TReader& r) {
            formatVersion_ = static_cast<int>(r.ReadInteger());
            // The version is written every time, so this flag marks any list that came from a
            // stream, with or without ImageInfo.
            readFromStream_ = true;
        },
        [](TWriter& w) { w.WriteInteger(FormatVersion); }, true);
    auto* ancestor = dynamic_cast<TcxImageList*>(filer->Ancestor());
    filer->DefineProperty(
        "DesignInfo", [this](TReader& r) { designInfo_ = static_cast<int>(r.ReadInteger()); },
        [this](TWriter& w) { w.WriteInteger(designInfo_); }, !(ancestor && ancestor->designInfo_ == designInfo_));
    filer->DefineProperty(
        "ImageInfo", [this](TReader& r) { ReadImageInfo(r); }, [this](TWriter& w) { WriteImageInfo(w); },
        ImageInfoStored());
}

void TcxImageList::Loaded() {
    TDragImageList::Loaded();
    // A stream without ImageInfo fills only the handle, so the records are made from its images.
    // Both flags are then cleared for the next load.
    if (readFromStream_ && !imageInfoRead_) SynchronizeImageInfo();
    readFromStream_ = imageInfoRead_ = false;
}

}  // namespace foundation
