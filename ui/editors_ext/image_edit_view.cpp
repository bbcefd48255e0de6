// The image editor's view pair: layout, scaling and painting.
#include "ui/editors_ext/image_edit_view.h"

#include <algorithm>
#include <cmath>

#include "platform/forms/canvas.h"
#include "platform/forms/picture.h"
#include "platform/gdi/text.h"
#include "platform/rtl/variant.h"
#include "ui/editors/edit_style.h"
#include "ui/editors_ext/image_edit.h"
#include "ui/editors_ext/image_edit_picture.h"
#include "ui/editors_ext/image_edit_properties.h"
#include "ui/foundation/graphics/canvas.h"

namespace editors {

using namespace platform;

bool cxImageIsScaled(const TSize& picture, const TSize& client, bool stretch, bool proportional) {
    return stretch || (proportional && (picture.cx > client.cx || picture.cy > client.cy));
}

TRect cxImageTargetRect(const TSize& picture, const TRect& client, bool stretch, bool proportional, bool center,
                        TPoint scroll) {
    const TSize clientSize{client.Width(), client.Height()};
    TSize size = picture;
    if (cxImageIsScaled(picture, clientSize, stretch, proportional)) {
        if (proportional && picture.cx > 0 && picture.cy > 0) {
            // The larger of the two ratios decides; 64 bits keep huge pictures exact.
            const long long w = picture.cx, h = picture.cy;
            if (w * clientSize.cy > h * clientSize.cx) {
                size = {clientSize.cx, static_cast<int>(h * clientSize.cx / w)};
            } else {
                size = {static_cast<int>(w * clientSize.cy / h), clientSize.cy};
            }
        } else {
            size = clientSize;
        }
    }
    TRect r{client.Left, client.Top, client.Left + size.cx, client.Top + size.cy};
    if (center) {
        const int dx = (clientSize.cx - size.cx) / 2, dy = (clientSize.cy - size.cy) / 2;
        r = {r.Left + dx, r.Top + dy, r.Right + dx, r.Bottom + dy};
    } else {
        r = {r.Left - scroll.X, r.Top - scroll.Y, r.Right - scroll.X, r.Bottom - scroll.Y};
    }
    return r;
}

// --- TcxImageViewInfo ----------------------------------------------------------------------

TcxImageViewInfo::TcxImageViewInfo() = default;
TcxImageViewInfo::~TcxImageViewInfo() = default;

void TcxImageViewInfo::ShowPicture(TPicture* picture) { picture_ = picture; }

TPicture* TcxImageViewInfo::OwnPicture() {
    if (!ownPicture_) ownPicture_ = std::make_unique<TPicture>();
    picture_ = ownPicture_.get();
    return picture_;
}

void TcxImageViewInfo::PaintBody(foundation::TcxCanvas* canvas) {
    // The frame and buttons around the client area.
    canvas->PushClipRegion();
    canvas->CutClipRect(ClientRect);
    TcxCustomEditViewInfo::PaintBody(canvas);
    canvas->PopClipRegion();

    TGraphic* graphic = picture_ ? picture_->Graphic() : nullptr;
    TRect client = ClientRect;
    if (!cxIsDrawableGraphic(graphic)) {
        if (!Transparent) canvas->FillWithColor(client, BackgroundColor);
        if (!Caption.empty()) {
            canvas->Canvas()->Brush()->SetStyle(bsClear);
            if (Font) canvas->AssignFont(Font);
            canvas->SetFontColor(TextColor);
            canvas->DrawTextInRect(Caption, client, DT_CENTER | DT_VCENTER | DT_SINGLELINE, Enabled);
        }
        if (ShowFocusRect) canvas->DrawFocusFrame(client);
        return;
    }
    const TRect target = cxImageTargetRect({graphic->Width(), graphic->Height()}, client, Stretch, Proportional, Center,
                                           {HScrollOffset, VScrollOffset});
    if (ShowFocusRect) {
        canvas->DrawFocusFrame(client);
        client = {client.Left + 1, client.Top + 1, client.Right - 1, client.Bottom - 1};
    }
    canvas->PushClipRegion();
    canvas->NarrowClipRect(client);
    if (!Transparent) {
        canvas->PushClipRegion();
        if (!graphic->Transparent()) canvas->CutClipRect(target);
        canvas->FillWithColor(client, BackgroundColor);
        canvas->PopClipRegion();
    }
    canvas->Canvas()->StretchDraw(target, graphic);
    canvas->PopClipRegion();
}

// --- TcxImageViewData ----------------------------------------------------------------------

void TcxImageViewData::CalculateLayout(foundation::TcxCanvas* canvas, const TRect& bounds, TPoint p,
                                       bool leftButtonHeld, TcxCustomEditViewInfo* viewInfo, bool isMouseEvent) {
    TcxCustomEditViewData::CalculateLayout(canvas, bounds, p, leftButtonHeld, viewInfo, isMouseEvent);
    auto* info = dynamic_cast<TcxImageViewInfo*>(viewInfo);
    if (!info || bounds.Width() <= 0 || bounds.Height() <= 0) return;
    auto* props = static_cast<TcxCustomImageProperties*>(Properties);
    info->Caption = props->Caption();
    info->Center = props->Center();
    info->Stretch = props->Stretch();
    info->Proportional = props->Proportional();
    info->ShowFocusRect = props->ShowFocusRect() && Focused && !IsInplace;
    if (info->Center || info->Stretch) info->HScrollOffset = info->VScrollOffset = 0;
}

void TcxImageViewData::EditValueToDrawValue(const Variant& value, TcxImageViewInfo* viewInfo) {
    auto* props = static_cast<TcxCustomImageProperties*>(Properties);
    TPicture* picture = viewInfo->OwnPicture();
    const std::string* bytes = value.StringData();
    if (!bytes || bytes->empty()) {
        picture->SetGraphic(nullptr);
        return;
    }
    cxImageLoadPicture(picture, props->GetGraphicClass(nullptr, -1, false), value);
    if (TGraphic* graphic = picture->Graphic(); graphic && props->GraphicTransparency() != gtDefault)
        graphic->SetTransparent(props->GraphicTransparency() == gtTransparent);
}

TSize TcxImageViewData::GetContentSize(foundation::TcxCanvas* canvas, const Variant& value,
                                       const TcxEditSizeProperties& sizeProperties) {
    auto* props = static_cast<TcxCustomImageProperties*>(Properties);
    if (Edit && !IsInplace) {
        TPicture* picture = Edit->Picture();
        return {picture->Width(), picture->Height()};
    }
    if (Edit) {
        const TRect offsets = GetContentOffsets();
        return {Edit->Width() - offsets.Left - offsets.Right, Edit->Height() - offsets.Top - offsets.Bottom};
    }
    TPicture picture;
    const std::string* bytes = value.StringData();
    if (!bytes || bytes->empty() || !cxImageLoadPicture(&picture, props->GetGraphicClass(nullptr, -1, false), value) ||
        !cxIsDrawableGraphic(picture.Graphic())) {
        if (props->Caption().empty()) return {0, props->DefaultHeight()};
        if (Style) canvas->AssignFont(Style->GetFont());
        return canvas->MeasureText(props->Caption());
    }
    TSize size{picture.Width(), picture.Height()};
    const TSize limit{sizeProperties.Width, sizeProperties.Height};
    if (limit.cx > 0 && size.cx > 0 && cxImageIsScaled(size, {limit.cx, limit.cy > 0 ? limit.cy : size.cy},
                                                       props->Stretch(), props->Proportional())) {
        size = {limit.cx, static_cast<int>(std::lround(static_cast<double>(size.cy) * limit.cx / size.cx))};
    } else if (limit.cx <= 0 && limit.cy > 0 && size.cy > 0 &&
               cxImageIsScaled(size, {size.cx, limit.cy}, props->Stretch(), props->Proportional())) {
        size = {static_cast<int>(std::lround(static_cast<double>(size.cx) * limit.cy / size.cy)), limit.cy};
    }
    return size;
}

}  // namespace editors
