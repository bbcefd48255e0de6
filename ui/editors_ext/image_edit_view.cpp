// The image editor's view pair: layout, scaling and painting.
#include "ui/editors_ext/image_edit_view.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <list>

#include "platform/forms/bitmap.h"
#include "platform/forms/canvas.h"
#include "platform/forms/image_formats.h"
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

// Turns a stored image value into a laid-out, painted picture, for both stand-alone editors and
// cells. The view data copies the settings into the view info and obtains the cell's picture; the
// view info then paints it, or the caption when nothing can be drawn. Decoded cell pictures live
// in one list shared by all views, most recently used first, until they are evicted or
// cxClearCellPictures is called. This scaling test serves both measuring and painting, so they
// follow the same rule: stretching scales in either direction, while proportional alone only
// shrinks a picture that does not fit.
bool cxImageIsScaled(const TSize& picture, const TSize& client, bool stretch, bool proportional) {
    return stretch || (proportional && (picture.cx > client.cx || picture.cy > client.cy));
}

// Works out the size first and the position second. The result may reach outside `client`, so the
// painter has to clip to it.
TRect cxImageTargetRect(const TSize& picture, const TRect& client, bool stretch, bool proportional, bool center,
                        TPoint scroll) {
    const TSize clientSize{client.Width(), client.Height()};
    TSize size = picture;
    if (cxImageIsScaled(picture, clientSize, stretch, proportional)) {
        if (proportional && picture.cx > 0 && picture.cy > 0) {
            // The larger of the two ratios decides; 64 bits keep huge pictures exact.
            const long long w = picture.cx, h = picture.cy;
            // Compares the aspect ratios by cross-multiplying. A 400x200 picture in a 100x100
            // client gives 40000 > 20000, so the width is the limit and the size becomes 100x50;
            // centred, it then moves down by 25.
            if (w * clientSize.cy > h * clientSize.cx) {
                size = {clientSize.cx, static_cast<int>(h * clientSize.cx / w)};
            } else {
                size = {static_cast<int>(w * clientSize.cy / h), clientSize.cy};
            }
        } else {
            // Plain stretching ignores the aspect ratio. A picture with a zero side also ends
            // here, which keeps the divisions above from dividing by zero.
            size = clientSize;
        }
    }
    TRect r{client.Left, client.Top, client.Left + size.cx, client.Top + size.cy};
    if (center) {
        // The offsets are negative for an unscaled picture larger than the client: a width of 300
        // in 100 gives -100, which shows the middle part.
        const int dx = (clientSize.cx - size.cx) / 2, dy = (clientSize.cy - size.cy) / 2;
        r = {r.Left + dx, r.Top + dy, r.Right + dx, r.Bottom + dy};
    } else {
        r = {r.Left - scroll.X, r.Top - scroll.Y, r.Right - scroll.X, r.Bottom - scroll.Y};
    }
    return r;
}

// --- the cell picture cache ---------------------------------------------------------------

namespace {

// One cached picture. The bytes, class and transparency together form the key; the hash only
// spares comparing long strings that differ. The size is stored at insertion, so eviction
// subtracts the same figure that was added.
struct CellPicture {
    std::size_t hash;
    std::string bytes;
    const TClassInfo* graphicClass;
    int transparency;
    std::shared_ptr<TPicture> picture;
    std::size_t pixelBytes;
};

constexpr std::size_t kMaxCellPictures = 64;
// 128 MiB, counted at 4 bytes a pixel. A 4096x4096 picture counts as 64 MiB, so two of them just
// fit and a third pushes the oldest out.
constexpr std::size_t kMaxCellPixelBytes = std::size_t{128} << 20;

std::list<CellPicture>& CellPictures() {
    static std::list<CellPicture> pictures;
    return pictures;
}

}  // namespace

// Returns the decoded picture for a value, loading it only on a miss. The result of the load is
// not checked: a value that cannot be read is cached as an empty picture, so it is not decoded
// again at every paint. The picture is shared by all callers with the same key, so changing it
// changes it for each of them.
std::shared_ptr<TPicture> cxCellPicture(const std::string& value, TcxGraphicClass graphicClass, int transparency) {
    auto& cache = CellPictures();
    const std::size_t hash = std::hash<std::string>()(value);
    for (auto it = cache.begin(); it != cache.end(); ++it) {
        if (it->hash == hash && it->graphicClass == graphicClass.Info() && it->transparency == transparency &&
            it->bytes == value) {
            // Moves the entry to the front without copying it, which keeps the list in order of
            // last use for the eviction below.
            cache.splice(cache.begin(), cache, it);
            return cache.front().picture;
        }
    }
    auto picture = std::make_shared<TPicture>();
    cxImageLoadPicture(picture.get(), graphicClass, Variant(value));
    // Has to come before the conversion below, which asks the graphic whether it is transparent.
    // gtDefault leaves the graphic's own setting alone.
    if (TGraphic* graphic = picture->Graphic(); graphic && transparency != gtDefault)
        graphic->SetTransparent(transparency == gtTransparent);
    // An opaque bitmap or JPEG is kept in the device's 32-bit format: cells
    // stretch it many times, and a 24-bit source would be converted row by
    // row at every stretch.
    if (TGraphic* graphic = picture->Graphic(); cxIsDrawableGraphic(graphic) && !graphic->Transparent() &&
                                                (dynamic_cast<TBitmap*>(graphic) || dynamic_cast<TJPEGImage*>(graphic))) {
        TBitmap device;
        device.SetPixelFormat(pf32bit);
        device.SetSize(graphic->Width(), graphic->Height());
        device.Canvas()->Draw(0, 0, graphic);
        picture->SetGraphic(&device);
    }
    // An estimate that ignores the real pixel format. Empty pictures count as 0 bytes, so only the
    // limit on the number of entries bounds them.
    const std::size_t pixelBytes = static_cast<std::size_t>(picture->Width()) * picture->Height() * 4;
    cache.push_front({hash, value, graphicClass.Info(), transparency, picture, pixelBytes});
    std::size_t total = 0;
    for (const CellPicture& p : cache) total += p.pixelBytes;
    // Drops the least recently used entries from the back. The new entry stays even if it exceeds
    // the byte limit by itself, and a view still holding an evicted picture keeps it alive through
    // its shared pointer.
    while (cache.size() > 1 && (cache.size() > kMaxCellPictures || total > kMaxCellPixelBytes)) {
        total -= cache.back().pixelBytes;
        cache.pop_back();
    }
    return picture;
}

void cxClearCellPictures() { CellPictures().clear(); }

int cxCellPictureCount() { return static_cast<int>(CellPictures().size()); }

// --- TcxImageViewInfo ----------------------------------------------------------------------

TcxImageViewInfo::TcxImageViewInfo() = default;
TcxImageViewInfo::~TcxImageViewInfo() = default;

// Only borrows the picture: the caller must keep it alive until another one is shown.
void TcxImageViewInfo::ShowPicture(TPicture* picture) { picture_ = picture; }

// Shares ownership, so the picture survives its eviction from the cache while this view shows it.
// Null clears the view.
void TcxImageViewInfo::ShowCellPicture(std::shared_ptr<TPicture> picture) {
    cellPicture_ = std::move(picture);
    picture_ = cellPicture_.get();
}

void TcxImageViewInfo::PaintBody(foundation::TcxCanvas* canvas) {
    // The frame and buttons around the client area.
    canvas->PushClipRegion();
    // Keeps the base painting out of the client area, which PaintContent covers by itself.
    canvas->CutClipRect(ClientRect);
    TcxCustomEditViewInfo::PaintBody(canvas);
    // Must come before PaintContent, whose drawing would otherwise be clipped away.
    canvas->PopClipRegion();
    PaintContent(canvas);
}

void TcxImageViewInfo::PaintContent(foundation::TcxCanvas* canvas) {
    TGraphic* graphic = picture_ ? picture_->Graphic() : nullptr;
    TRect client = ClientRect;
    // No picture, an empty graphic and a metafile all take this path and show the caption instead.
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
    // Computed from the full client, before the focus frame takes a pixel from each side. Gaining
    // focus therefore clips the picture's edge but does not move or rescale it.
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
        // An opaque picture covers its target completely, so the background is filled only around
        // it and no pixel is painted twice. A transparent one needs the background underneath as
        // well.
        if (!graphic->Transparent()) canvas->CutClipRect(target);
        canvas->FillWithColor(client, BackgroundColor);
        // Restores the target area to the clip region; without this an opaque picture would not
        // appear.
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
    // With empty bounds the view info keeps the settings from its previous layout.
    if (!info || bounds.Width() <= 0 || bounds.Height() <= 0) return;
    auto* props = static_cast<TcxCustomImageProperties*>(Properties);
    info->Caption = props->Caption();
    info->Center = props->Center();
    info->Stretch = props->Stretch();
    info->Proportional = props->Proportional();
    info->ShowFocusRect = props->ShowFocusRect() && Focused && !IsInplace;
    // cxImageTargetRect subtracts the scroll offset from a stretched picture too when it is not
    // centred, so a leftover offset would push it out of place.
    if (info->Center || info->Stretch) info->HScrollOffset = info->VScrollOffset = 0;
}

void TcxImageViewData::EditValueToDrawValue(foundation::TcxCanvas*, const Variant& value, TcxCustomEditViewInfo* viewInfo) {
    if (auto* info = dynamic_cast<TcxImageViewInfo*>(viewInfo)) EditValueToDrawValue(value, info);
}

void TcxImageViewData::EditValueToDrawValue(const Variant& value, TcxImageViewInfo* viewInfo) {
    auto* props = static_cast<TcxCustomImageProperties*>(Properties);
    const std::string* bytes = value.StringData();
    if (!bytes || bytes->empty()) {
        // Without this, a view info used for several values would go on showing the previous one's
        // picture.
        viewInfo->ShowCellPicture(nullptr);
        return;
    }
    // The class event is called with no item and record -1, so a handler cannot tell from here
    // which record is being drawn.
    viewInfo->ShowCellPicture(
        cxCellPicture(*bytes, props->GetGraphicClass(nullptr, -1, false), props->GraphicTransparency()));
}

// A stand-alone editor reports its picture's full size and an in-place one the room inside its
// borders. Only without an editor is the value itself measured, using the same cached picture that
// painting uses.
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
    const std::string* bytes = value.StringData();
    const std::shared_ptr<TPicture> picture =
        bytes && !bytes->empty()
            ? cxCellPicture(*bytes, props->GetGraphicClass(nullptr, -1, false), props->GraphicTransparency())
            : nullptr;
    if (!picture || !cxIsDrawableGraphic(picture->Graphic())) {
        if (props->Caption().empty()) return {0, props->DefaultHeight()};
        if (Style) canvas->AssignFont(Style->GetFont());
        return canvas->MeasureText(props->Caption());
    }
    TSize size{picture->Width(), picture->Height()};
    const TSize limit{sizeProperties.Width, sizeProperties.Height};
    // With no height limit the picture's own height stands in, so that only the width can call for
    // shrinking.
    if (limit.cx > 0 && size.cx > 0 && cxImageIsScaled(size, {limit.cx, limit.cy > 0 ? limit.cy : size.cy},
                                                       props->Stretch(), props->Proportional())) {
        // The width limit alone sets the scale, and a height limit matters only in the test above.
        // A 400x300 picture with width limit 200 becomes 200x150, even if the height limit is 100.
        size = {limit.cx, static_cast<int>(std::lround(static_cast<double>(size.cy) * limit.cx / size.cx))};
    } else if (limit.cx <= 0 && limit.cy > 0 && size.cy > 0 &&
               cxImageIsScaled(size, {size.cx, limit.cy}, props->Stretch(), props->Proportional())) {
        // Reached only without a width limit: 400x300 with height limit 150 becomes 200x150.
        size = {static_cast<int>(std::lround(static_cast<double>(size.cx) * limit.cy / size.cy)), limit.cy};
    }
    return size;
}

}  // namespace editors
