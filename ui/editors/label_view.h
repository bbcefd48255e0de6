// The label's view pair: the view data measures the caption (turned by
// the label's angle, grown by the depth effect and the relief) and places
// the text and the separator line in the content; the view info keeps the
// result with a copy of the label's settings and paints it, through an
// off-screen bitmap that is redrawn only when something changed.
#pragma once

#include <climits>
#include <memory>
#include <string>

#include "platform/base/geometry.h"
#include "platform/rtl/variant.h"
#include "ui/editors/edit_view.h"
#include "ui/editors/text_edit_view.h"
#include "ui/editors/label_properties.h"

namespace platform {
class TBitmap;
class TFont;
class TWinControl;
}  // namespace platform

namespace foundation {
class TcxBitmap;
}

namespace editors {

class TcxCustomLabel;

// The label's rotation in whole degrees (0..359): the angle for a TrueType
// font, 0 for any other.
int LabelRotation(foundation::TcxCanvas* canvas, int angle);

class TcxCustomLabelViewInfo : public platform::Derive<TcxCustomLabelViewInfo, TcxCustomTextEditViewInfo> {
public:
    // Its body draws more than the plain background.
    bool PaintsPlainBackground() override { return false; }
    TcxCustomLabelViewInfo();
    ~TcxCustomLabelViewInfo() override;

    // Fills the rectangle under the label: nothing in place when focused,
    // the parent's picture for a transparent label, else the background
    // colour.
    virtual void DrawBackground(foundation::TcxCanvas* canvas, const platform::TRect& rect);
    virtual void PaintLabel(foundation::TcxCanvas* canvas);
    void MoveBy(int dx, int dy) override;
    // The drawn label is kept in a bitmap that only a layout renews.
    bool FollowsStyleColorsAlone() const override { return false; }

    // Text holds the caption as shown (accelerator marks still in it), Font
    // the style's font.
    // Canvas text flags for the unturned text.
    unsigned LabelTextFlags = 0;
    // The label control a stand-alone label paints for; null in place.
    platform::TWinControl* Control = nullptr;
    // The content as last drawn into the bitmap, and whether it must be
    // drawn again.
    platform::TPoint InplaceOffset{INT_MAX, INT_MAX};
    bool IsDrawBitmapDirty = true;
    platform::TRect LabelTextRect{};
    platform::TRect FocusRect{};
    platform::TRect LineRect{};
    bool IsLineVertical = false;
    platform::TSize DepthOffset{};
    int LabelStyleOffset = 0;
    platform::TRect TextOffsets{};

    TcxLabelEffect LabelEffect = cxleNormal;
    TcxLabelStyle LabelStyle = cxlsNormal;
    TcxLabelOrientation Orientation = cxoRightBottom;
    int Depth = 0;
    int PenWidth = 1;
    bool ShowAccelChar = true;
    int Angle = 0;
    platform::TColor ShadowedColor;
    bool WordWrap = false;
    platform::TBitmap* Glyph = nullptr;  // the properties' bitmap
    platform::TColor LineInnerColor;
    platform::TColor LineOuterColor;

protected:
    void PaintBody(foundation::TcxCanvas* canvas) override;
    void StoreBackgroundColor(platform::TColor color) override;

private:
    // Draws background, depth layers, relief, the text and the line into
    // `rect` of the canvas.
    void DrawLabel(foundation::TcxCanvas* canvas, const platform::TRect& rect, const platform::TPoint& offset);

    std::unique_ptr<foundation::TcxBitmap> drawBitmap_;
    // While the bitmap is drawn: the canvas it goes onto, and where.
    foundation::TcxCanvas* parentCanvas_ = nullptr;
    platform::TPoint parentOrigin_{};
};

class TcxCustomLabelViewData : public platform::Derive<TcxCustomLabelViewData, TcxCustomEditViewData> {
public:
    TcxCustomLabelViewData(TcxCustomLabelProperties* properties, TcxCustomEditStyle* style, bool isInplace);

    TcxCustomLabelProperties* LabelProperties() const { return static_cast<TcxCustomLabelProperties*>(Properties); }

    virtual int GetLabelStyleOffset(foundation::TcxCanvas* canvas);
    // Places the line beside the text and moves the text off a line it
    // would meet.
    virtual void CalculateLineRect(platform::TRect& textRect, const platform::TRect& clientRect,
                                   platform::TRect& lineRect, bool vertical, int thickness, bool visible,
                                   TcxLabelLineAlignment alignment);
    virtual void CalculateLabelTextRect(foundation::TcxCanvas* canvas, const platform::TRect& clientRect,
                                        platform::TRect& textRect, int rotation, const std::string& text);
    virtual void CalculateTextSize(foundation::TcxCanvas* canvas, const platform::TRect& rect,
                                   platform::TSize& size, bool forDrawing, const std::string& text);
    virtual unsigned GetDrawTextFlags(int rotation);
    virtual int GetLineThickness();
    virtual bool IsLineVisible(int rotation);

    // The caption of the value.
    std::string GetValueDisplayText(const platform::Variant& value) override;
    void EditValueToDrawValue(const platform::Variant& value, TcxCustomLabelViewInfo* viewInfo);
    void EditValueToDrawValue(foundation::TcxCanvas* canvas, const platform::Variant& value,
                              TcxCustomEditViewInfo* viewInfo) override;
    void CalculateLayout(foundation::TcxCanvas* canvas, const platform::TRect& bounds, platform::TPoint p,
                         bool leftButtonHeld, TcxCustomEditViewInfo* viewInfo, bool isMouseEvent) override;
    // The size the text needs; a negative width leaves the width free.
    platform::TSize GetContentSize(foundation::TcxCanvas* canvas, const platform::Variant& value,
                                   const TcxEditSizeProperties& sizeProperties) override;

    // The stand-alone label being painted; null in place.
    TcxCustomLabel* Edit = nullptr;
    // The end ellipsis a grid cell asks for.
    bool EndEllipsis = false;
    // The shown text, when the editor has one.
    const std::string* EditText = nullptr;
};

}  // namespace editors
