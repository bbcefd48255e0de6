// The tab image list.
#include "ui/controls/tabs/tab_image_list.h"

#include "platform/forms/bitmap.h"
#include "platform/forms/canvas.h"
#include "platform/forms/change_link.h"
#include "platform/forms/image_list.h"
#include "platform/rtl/numformat.h"
#include "ui/controls/tabs/pc_strings.h"
#include "ui/foundation/core/components.h"
#include "ui/foundation/graphics/bitmap32.h"
#include "ui/foundation/graphics/bitmap_rotation.h"
#include "ui/foundation/graphics/graphics_helpers.h"

namespace controls {

using platform::TBitmap;

// Draws images from a base list that it refers to but does not own, turned by an angle when one is
// set. Changes of the base list and of the angle meet in BaseChanged, which discards the turned
// copies before telling the listener through OnChange. Copies are then filled one at a time, when
// Draw first needs them, while unturned images are drawn without being kept.
TcxPCImageList::TcxPCImageList()
    : changeLink_(std::make_unique<platform::TChangeLink>()),
      freeNotificator_(std::make_unique<foundation::TcxFreeNotificator>()) {
    changeLink_->OnChange = [this](platform::TObject*) { BaseChanged(); };
    freeNotificator_->OnFreeNotification = [this](platform::TComponent* component) {
        if (component == base_) {
            // Cleared before BaseChanged, so that the rebuild finds no images and does not touch
            // the list being destroyed.
            base_ = nullptr;
            BaseChanged();
        }
    };
}

TcxPCImageList::~TcxPCImageList() {
    // The base list is told to forget both helpers while they still exist; it outlives this object
    // and would otherwise keep pointers to them.
    if (base_) {
        base_->RemoveFreeNotification(freeNotificator_.get());
        base_->UnRegisterChanges(changeLink_.get());
    }
    freeNotificator_.reset();
    changeLink_.reset();
}

void TcxPCImageList::SetBaseImages(platform::TCustomImageList* list) {
    foundation::AssignImageListField(list, base_, changeLink_.get(), freeNotificator_.get());
}

void TcxPCImageList::SetRotationAngle(int angle) {
    angle_ = angle;
    BaseChanged();
}

bool TcxPCImageList::HasImages() const { return base_ != nullptr && base_->Count() > 0; }

void TcxPCImageList::BaseChanged() {
    RebuildCopies();
    if (OnChange) OnChange();
}

void TcxPCImageList::RebuildCopies() {
    rotated_.clear();
    if (angle_ == 0 || !HasImages()) return;
    // Only blank entries are made here, one per base image; drawing into them waits for Draw.
    rotated_.resize(base_->Count());
    for (RotatedImage& image : rotated_) {
        image.bitmap = std::make_unique<foundation::TcxBitmap32>();
        image.bitmap->SetTransparent(true);
    }
}

platform::TSize TcxPCImageList::GetImageSize() const {
    if (base_ == nullptr || base_->Width() == 0 || base_->Height() == 0) return {0, 0};
    // Any nonzero angle swaps the sides: 16 wide by 24 high is reported as 24 by 16.
    if (angle_ != 0) return {base_->Height(), base_->Width()};
    return {base_->Width(), base_->Height()};
}

void TcxPCImageList::Draw(platform::TCanvas* canvas, int x, int y, int index, std::uint32_t backgroundColor,
                          bool enabled) {
    if (!HasImages()) RaisePCError("TcxPCImageList", "Draw", foundation::ResolveResString(scxPCNoBaseImages));
    if (index < 0 || index >= base_->Count())
        RaisePCError("TcxPCImageList", "Draw",
                     platform::Format(foundation::ResolveResString(scxPCImageListIndexError), {index, base_->Count() - 1}));
    const bool native = UsesNativeTheme && UsesNativeTheme();
    auto prepare = [&](TBitmap* bitmap) {
        // The size is set again each time because a reused copy was rotated after its last
        // drawing. The background and the hook come before the image, which therefore lies on top.
        bitmap->SetSize(base_->Width(), base_->Height());
        bitmap->Canvas()->Brush()->SetColor(backgroundColor);
        bitmap->Canvas()->FillRect(platform::Rect(0, 0, base_->Width(), base_->Height()));
        if (OnPrepareBitmap) OnPrepareBitmap(bitmap);
        base_->Draw(bitmap->Canvas(), 0, 0, index, enabled);
    };
    if (angle_ != 0) {
        // Keeps the index below within the copies if the base count differs from the count they
        // were made for.
        if (rotated_.size() != static_cast<std::size_t>(base_->Count())) RebuildCopies();
        RotatedImage& image = rotated_[index];
        // One copy is kept per index, for the last background colour used; alternating colours
        // redraw it every time.
        if (!image.valid || image.color != backgroundColor) {
            image.valid = true;
            image.color = backgroundColor;
            image.bitmap->SetTransparent(native);
            prepare(image.bitmap.get());
            foundation::RotateBitmap(image.bitmap.get(), angle_, false);
            ++builtCopies_;
        }
        canvas->Draw(x, y, image.bitmap.get());
        return;
    }
    if (native) {
        base_->Draw(canvas, x, y, index, enabled);
        return;
    }
    foundation::TcxBitmap32 bitmap;
    bitmap.Canvas()->Font()->Assign(canvas->Font());
    bitmap.Canvas()->Pen()->Assign(canvas->Pen());
    bitmap.Canvas()->Brush()->Assign(canvas->Brush());
    prepare(&bitmap);
    canvas->Draw(x, y, &bitmap);
}

}  // namespace controls
