// The image control.
#include "platform/forms/image_control.h"

namespace platform {

// Draws a picture inside the control's client area. A change in the picture arrives at
// PictureChanged, which passes the transparency on to the graphic, resizes the control when
// AutoSize is on and repaints; Paint then asks DestRect where the picture goes.
TImage::TImage(TComponent* owner) : Derive(owner), picture_(std::make_unique<TPicture>()) {
    controlStyle_ |= csReplicatable;
    picture_->OnChange = TNotifyEvent(this, &TImage::PictureChanged);
    SetBounds(0, 0, 105, 105);
}

// Unhooked first, so that the picture cannot call into an image that is being destroyed.
TImage::~TImage() { picture_->OnChange = nullptr; }

TRect TImage::DestRect() {
    int w = picture_->Width(), h = picture_->Height();
    const int cw = ClientWidth(), ch = ClientHeight();
    if (w > 0 && h > 0 && (stretch_ || (proportional_ && (w > cw || h > ch)))) {
        if (proportional_) {
            // The larger of the two ratios decides, so the whole picture fits.
            if (static_cast<long long>(w) * ch > static_cast<long long>(h) * cw) {
                // A 400 by 200 picture in a 100 by 100 control: 400 * 100 > 200 * 100, so the
                // width decides, h = 200 * 100 / 400 = 50 and w = 100. The products are 64-bit to
                // avoid overflow.
                h = static_cast<int>(static_cast<long long>(h) * cw / w);
                w = cw;
            } else {
                w = static_cast<int>(static_cast<long long>(w) * ch / h);
                h = ch;
            }
        } else {
            w = cw;
            h = ch;
        }
    }
    TRect r = Rect(0, 0, w, h);
    // A picture larger than the control gets negative offsets and is cut evenly on both sides.
    if (center_) OffsetRect(&r, (cw - w) / 2, (ch - h) / 2);
    return r;
}

void TImage::Paint() {
    TGraphic* graphic = picture_->Graphic();
    if (!graphic || graphic->Empty()) return;
    Canvas()->StretchDraw(DestRect(), graphic);
}

void TImage::AdjustSize() {
    if (picture_->Width() > 0 && picture_->Height() > 0)
        SetBounds(Left(), Top(), picture_->Width(), picture_->Height());
}

void TImage::PictureChanged(TObject*) {
    if (TGraphic* graphic = picture_->Graphic(); graphic && graphic->Transparent() != transparent_)
        graphic->SetTransparent(transparent_);
    if (AutoSize()) AdjustSize();
    Invalidate();
}

void TImage::SetStretch(bool value) {
    if (value == stretch_) return;
    stretch_ = value;
    Invalidate();
}

void TImage::SetCenter(bool value) {
    if (value == center_) return;
    center_ = value;
    Invalidate();
}

void TImage::SetProportional(bool value) {
    if (value == proportional_) return;
    proportional_ = value;
    Invalidate();
}

void TImage::SetTransparent(bool value) {
    if (value == transparent_) return;
    transparent_ = value;
    PictureChanged(nullptr);
}

}  // namespace platform
