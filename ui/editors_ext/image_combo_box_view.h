// Painting an image combo box's value without a control: the view data
// places the item's picture left, right or centred beside the text area
// and gives the item's description and image; the view info draws the text
// editor's content and then the picture, clipped to the border.
#pragma once

#include "ui/editors/text_edit_view.h"

namespace platform {
class TCustomImageList;
}

namespace ui {

class TcxCustomImageComboBoxProperties;

// Where the picture and the text of an image combo box go inside `client`:
// the picture 2 pixels in from both sides, the text `gap` pixels beside it;
// no room for the text when the picture is not narrower than its space.
struct TcxImageComboBoxPlaces {
    platform::TRect Image{};
    platform::TRect Text{};
};
TcxImageComboBoxPlaces cxImageComboBoxPlaces(const platform::TRect& client, const platform::TRect& text,
                                             platform::TSize image, bool showDescriptions, bool imageRight, int gap);

class TcxImageComboBoxViewInfo : public platform::Derive<TcxImageComboBoxViewInfo, editors::TcxCustomTextEditViewInfo> {
public:
    // Its body draws more than the plain background.
    bool PaintsPlainBackground() override { return false; }
    void MoveBy(int dx, int dy) override;

    bool ShowDescriptions = true;
    bool ImageRight = false;
    int ImageIndex = -1;
    platform::TCustomImageList* Images = nullptr;
    platform::TRect ImageRect{};

protected:
    void PaintBody(foundation::TcxCanvas* canvas) override;
};

// Draws the picture at the rectangle's top-left (transparent) or centred
// in it, clipped to `clip`; nothing for an index the list does not hold.
void cxDrawImageComboBoxImage(foundation::TcxCanvas* canvas, platform::TCustomImageList* images, int index,
                              const platform::TRect& rect, const platform::TRect& clip, bool transparent,
                              bool enabled);

class TcxImageComboBoxViewData : public platform::Derive<TcxImageComboBoxViewData, editors::TcxCustomTextEditViewData> {
public:
    TcxImageComboBoxViewData(TcxCustomImageComboBoxProperties* properties, editors::TcxCustomEditStyle* style,
                             bool isInplace);

    TcxCustomImageComboBoxProperties* ImageProperties() const;
    void CalculateLayout(foundation::TcxCanvas* canvas, const platform::TRect& bounds, platform::TPoint p,
                         bool leftButtonHeld, editors::TcxCustomEditViewInfo* viewInfo, bool isMouseEvent) override;
    void EditValueToDrawValue(foundation::TcxCanvas* canvas, const platform::Variant& value,
                              editors::TcxCustomEditViewInfo* viewInfo) override;
    std::string GetValueDisplayText(const platform::Variant& value) override;
    platform::TSize GetContentSize(foundation::TcxCanvas* canvas, const platform::Variant& value, int width,
                                   int rowCount) override;
};

}  // namespace ui
