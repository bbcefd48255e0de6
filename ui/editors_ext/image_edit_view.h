// The image editor's view pair: the view data copies the scaling settings
// and reads a cell's value into a picture; the view info draws the picture
// unscaled, stretched or fitted, centred or scrolled, or the caption when
// there is nothing to draw.
#pragma once

#include <memory>
#include <string>

#include "ui/editors/edit_view.h"
#include "ui/editors_ext/image_edit_picture.h"

namespace platform {
class TPicture;
}

namespace editors {

class TcxCustomImage;

// Whether a picture of `picture` size is scaled into `client`: always with
// Stretch, with Proportional only when it is wider or taller.
bool cxImageIsScaled(const platform::TSize& picture, const platform::TSize& client, bool stretch, bool proportional);
// Where the picture is drawn: its own size at the client's origin when not
// scaled, the proportional fit, or the whole client; centred, or moved by
// minus the scroll offsets.
platform::TRect cxImageTargetRect(const platform::TSize& picture, const platform::TRect& client, bool stretch,
                                  bool proportional, bool center, platform::TPoint scroll);

// The decoded pictures of the last cell values (at most 64, and at most
// 128 MB of pixels); the least recently drawn go first.
std::shared_ptr<platform::TPicture> cxCellPicture(const std::string& value, TcxGraphicClass graphicClass,
                                                  int transparency);
void cxClearCellPictures();
int cxCellPictureCount();

class TcxImageViewInfo : public platform::Derive<TcxImageViewInfo, TcxCustomEditViewInfo> {
public:
    TcxImageViewInfo();
    ~TcxImageViewInfo() override;

    // The picture drawn: the editor's (not owned), or a cell value's,
    // shared with the cache of decoded cell pictures.
    platform::TPicture* Picture() const { return picture_; }
    void ShowPicture(platform::TPicture* picture);
    void ShowCellPicture(std::shared_ptr<platform::TPicture> picture);
    // The inside of the client area: the picture, or the caption, and the
    // focus rectangle (the frame is the container's).
    void PaintContent(foundation::TcxCanvas* canvas);

    std::string Caption;
    bool Center = true;
    bool ShowFocusRect = false;
    bool Stretch = false;
    bool Proportional = true;
    int HScrollOffset = 0;
    int VScrollOffset = 0;

protected:
    void PaintBody(foundation::TcxCanvas* canvas) override;

private:
    platform::TPicture* picture_ = nullptr;
    std::shared_ptr<platform::TPicture> cellPicture_;
};

class TcxImageViewData : public platform::Derive<TcxImageViewData, TcxCustomEditViewData> {
public:
    using Derive::Derive;

    void CalculateLayout(foundation::TcxCanvas* canvas, const platform::TRect& bounds, platform::TPoint p,
                         bool leftButtonHeld, TcxCustomEditViewInfo* viewInfo, bool isMouseEvent) override;
    // Reads a cell's value into a picture for the view info; a value read
    // before (the same bytes, graphic class and transparency) is not
    // decoded again.
    void EditValueToDrawValue(const platform::Variant& value, TcxImageViewInfo* viewInfo);
    void EditValueToDrawValue(foundation::TcxCanvas* canvas, const platform::Variant& value,
                              TcxCustomEditViewInfo* viewInfo) override;
    platform::TSize GetContentSize(foundation::TcxCanvas* canvas, const platform::Variant& value,
                                   const TcxEditSizeProperties& sizeProperties) override;

    TcxCustomImage* Edit = nullptr;
};

}  // namespace editors
