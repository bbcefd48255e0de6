// The image combo box's view pair: the places of picture and text, the
// item shown for a value, and painting.
#include "ui/editors_ext/image_combo_box_view.h"

#include <algorithm>

#include "platform/forms/image_list.h"
#include "ui/editors/edit_style.h"
#include "ui/editors_ext/image_combo_box_properties.h"
#include "ui/foundation/graphics/canvas.h"

namespace ui {

using namespace platform;
using foundation::TcxCanvas;

// Places the picture beside the text, finds the picture for a value and paints it. CalculateLayout
// lets the base lay out the control, splits the result with cxImageComboBoxPlaces and stores the
// places and the image list in the view info; EditValueToDrawValue adds the image index. PaintBody
// then works from the view info alone, so changed settings show only after a new layout.
TcxImageComboBoxPlaces cxImageComboBoxPlaces(const TRect& client, const TRect& text, TSize image,
                                             bool showDescriptions, bool imageRight, int gap) {
    TcxImageComboBoxPlaces places{{client.Left + 2, client.Top, client.Right - 2, client.Bottom}, text};
    TRect& r = places.Image;
    TRect& t = places.Text;
    // A picture that fills the width or more keeps the whole area and leaves the text no width.
    if (image.cx >= r.Right - r.Left) {
        t.Left = t.Right;
    } else if (!showDescriptions) {
        r.Left += (r.Right - r.Left - image.cx) / 2;
        r.Right = r.Left + image.cx;
    } else if (imageRight) {
        // In a client area from 0 to 100 the picture area runs from 2 to 98. A 16 pixel picture on
        // the right takes 82 to 98 and, with a gap of 2, the text ends at 80; on the left it takes
        // 2 to 18 and the text starts at 20. The max and min keep the text's width from going
        // negative.
        r.Left = r.Right - image.cx;
        t.Right = std::max(t.Left, r.Left - gap);
    } else {
        r.Right = r.Left + image.cx;
        t.Left = std::min(t.Right, r.Right + gap);
    }
    // A lower picture is centred: 16 pixels in a height of 20 go from 2 to 18. A taller one keeps
    // the full height and is cut when drawn.
    if (image.cy < r.Bottom - r.Top) {
        r.Top += (r.Bottom - r.Top - image.cy) / 2;
        r.Bottom = r.Top + image.cy;
    }
    return places;
}

void cxDrawImageComboBoxImage(TcxCanvas* canvas, TCustomImageList* images, int index, const TRect& rect,
                              const TRect& clip, bool transparent, bool enabled) {
    if (!images || index < 0 || index >= images->Count()) return;
    TRect area{};
    // Leaves before the clip region is pushed, so push and pop stay paired.
    if (!IntersectRect(&area, &rect, &clip)) return;
    canvas->PushClipRegion();
    canvas->NarrowClipRect(area);
    int x = rect.Left, y = rect.Top;
    // The offset is 0 when the place has the picture's size. For a picture of 16 in a place of 10
    // it is -3, so both sides are cut alike; with transparent set, the drawing starts at the
    // corner instead.
    if (!transparent) {
        x += (rect.Right - rect.Left - images->Width()) / 2;
        y += (rect.Bottom - rect.Top - images->Height()) / 2;
    }
    images->Draw(canvas->Canvas(), x, y, index, enabled);
    canvas->PopClipRegion();
}

// --- view info ------------------------------------------------------------------------

void TcxImageComboBoxViewInfo::MoveBy(int dx, int dy) {
    Derive::MoveBy(dx, dy);
    // The picture's place is a field of this class, so it has to be moved here or it would stay
    // behind the text.
    OffsetRect(&ImageRect, dx, dy);
}

void TcxImageComboBoxViewInfo::PaintBody(TcxCanvas* canvas) {
    if (!canvas->IsRectVisible(Bounds)) return;
    Derive::PaintBody(canvas);
    // Painted after the base, so that the base's painting does not cover the picture.
    cxDrawImageComboBoxImage(canvas, Images, ImageIndex, ImageRect, BorderRect, Transparent, Enabled);
}

// --- view data ------------------------------------------------------------------------

TcxImageComboBoxViewData::TcxImageComboBoxViewData(TcxCustomImageComboBoxProperties* properties,
                                                   editors::TcxCustomEditStyle* style, bool isInplace)
    : Derive(properties, style, isInplace) {}

TcxCustomImageComboBoxProperties* TcxImageComboBoxViewData::ImageProperties() const {
    return static_cast<TcxCustomImageComboBoxProperties*>(Properties);
}

void TcxImageComboBoxViewData::CalculateLayout(TcxCanvas* canvas, const TRect& bounds, TPoint p, bool leftButtonHeld,
                                               editors::TcxCustomEditViewInfo* baseViewInfo, bool isMouseEvent) {
    // The base goes first because it fills the client and text rectangles that are divided below.
    Derive::CalculateLayout(canvas, bounds, p, leftButtonHeld, baseViewInfo, isMouseEvent);
    auto* viewInfo = dynamic_cast<TcxImageComboBoxViewInfo*>(baseViewInfo);
    if (!viewInfo) return;
    TcxCustomImageComboBoxProperties* props = ImageProperties();
    viewInfo->ShowDescriptions = props->ShowDescriptions();
    viewInfo->ImageRight = props->ImageAlign() == iaRight;
    viewInfo->Images = props->Images();
    viewInfo->ImageRect = {};
    TRect text = IsInplace ? viewInfo->TextRect : viewInfo->ClientRect;
    if (TCustomImageList* images = props->Images()) {
        const TcxImageComboBoxPlaces places =
            cxImageComboBoxPlaces(viewInfo->ClientRect, text, {images->Width(), images->Height()},
                                  viewInfo->ShowDescriptions, viewInfo->ImageRight, IsInplace ? 4 : 2);
        viewInfo->ImageRect = places.Image;
        text = places.Text;
    }
    if (!IsInplace) {
        // The client rectangle shrinks to the text's part only after the picture was placed in the
        // full one. A client from 0 to 100 with a 16 pixel picture on the left becomes 20 to 100,
        // and the text inside it 22 to 98.
        viewInfo->ClientRect = text;
        text = {text.Left + 2, text.Top + 1, text.Right - 2, text.Bottom - 1};
        // Without room for text the margins would turn the rectangle inside out; it gets zero
        // width instead.
        if (text.Right < text.Left) text.Right = text.Left;
    }
    viewInfo->TextRect = text;
    if (!viewInfo->ShowDescriptions) viewInfo->Text.clear();
}

void TcxImageComboBoxViewData::EditValueToDrawValue(TcxCanvas* canvas, const Variant& value,
                                                    editors::TcxCustomEditViewInfo* baseViewInfo) {
    Derive::EditValueToDrawValue(canvas, value, baseViewInfo);
    auto* viewInfo = dynamic_cast<TcxImageComboBoxViewInfo*>(baseViewInfo);
    if (!viewInfo) return;
    std::string text;
    // Only the image index is kept; the local text is dropped.
    ImageProperties()->GetValueDisplay(value, text, viewInfo->ImageIndex);
}

std::string TcxImageComboBoxViewData::GetValueDisplayText(const Variant& value) {
    std::string text;
    int imageIndex = -1;
    ImageProperties()->GetValueDisplay(value, text, imageIndex);
    ImageProperties()->PrepareDisplayText(text);
    return text;
}

TSize TcxImageComboBoxViewData::GetContentSize(TcxCanvas* canvas, const Variant& value, int width, int rowCount) {
    TSize size = Derive::GetContentSize(canvas, value, width, rowCount);
    if (TCustomImageList* images = ImageProperties()->Images()) {
        // A text of 60 by 13 with a 16 by 16 picture asks for 81 by 16.
        size.cx += images->Width() + 5;
        size.cy = std::max(size.cy, images->Height());
    } else {
        size.cx += 1;
    }
    return size;
}

}  // namespace ui
