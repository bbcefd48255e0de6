// The image control: shows a picture, at its own size, centred, stretched
// over the control or scaled down keeping its proportions, and can take the
// picture's size.
#pragma once

#include <memory>

#include "platform/forms/custom_control.h"
#include "platform/forms/picture.h"

namespace platform {

class TImage : public Derive<TImage, TGraphicControl> {
public:
    explicit TImage(TComponent* owner);
    ~TImage() override;

    TPicture* Picture() const { return picture_.get(); }
    void SetPicture(TPicture* picture) { picture_->Assign(picture); }
    bool Stretch() const { return stretch_; }
    void SetStretch(bool value);
    bool Center() const { return center_; }
    void SetCenter(bool value);
    // Scales a picture that does not fit down to fit, keeping its aspect
    // (and up too when Stretch is on).
    bool Proportional() const { return proportional_; }
    void SetProportional(bool value);
    // Passed on to the graphic: a transparent bitmap leaves its transparent
    // colour out.
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool value);
    // Where the picture is drawn, in client coordinates.
    TRect DestRect();

protected:
    void Paint() override;
    void AdjustSize() override;

private:
    void PictureChanged(TObject* sender);

    std::unique_ptr<TPicture> picture_;
    bool stretch_ = false;
    bool center_ = false;
    bool proportional_ = false;
    bool transparent_ = false;
};

}  // namespace platform
