// The blob editor's view pair and icons: the eight pictures of the kinds
// ("CXBMBLOB_BLOB_NULL" ... "CXBMBLOB_OLE", a blank and a filled one each),
// which icon a value shows, and a cell that draws the icon centred or the
// display text in one line.
#pragma once

#include "ui/editors/text_edit_view.h"

namespace platform {
class TCustomImageList;
}

namespace editors {

class TcxCustomBlobEditProperties;

// 16 x 16 pictures on the mask colour 0x008080, drawn on first use.
platform::TCustomImageList* BlobIcons();
void FreeBlobIcons();
// The icon of a value with the icon paint style: 2 memo, 4 picture, 6 OLE,
// 0 raw bytes, plus 1 when the value is not blank; -1 with the other paint
// styles. A kind still bekAuto (data without a binding) shows raw bytes.
int cxBlobIconIndex(TcxCustomBlobEditProperties* properties, const platform::Variant& value);
// The icon centred in `rect` on the background colour (or straight at its
// top-left over a transparent view).
void cxBlobDrawIcon(foundation::TcxCanvas* canvas, const platform::TRect& rect, int index, bool enabled,
                    platform::TColor background, bool transparent);

class TcxBlobEditViewInfo : public platform::Derive<TcxBlobEditViewInfo, TcxCustomTextEditViewInfo> {
public:
    // Its body draws more than the plain background.
    bool PaintsPlainBackground() override { return false; }
    void MoveBy(int dx, int dy) override;
    // A blob offers no hint: its text stands for a value too large for one.
    bool GetHintAt(platform::TPoint p, bool& multiLine, std::string& text, platform::TRect& textRect) override;

    platform::TRect IconRect{};
    int IconIndex = -1;

protected:
    void PaintBody(foundation::TcxCanvas* canvas) override;
};

class TcxBlobEditViewData : public platform::Derive<TcxBlobEditViewData, TcxCustomTextEditViewData> {
public:
    using Derive::Derive;

    void CalculateLayout(foundation::TcxCanvas* canvas, const platform::TRect& bounds, platform::TPoint p,
                         bool leftButtonHeld, TcxCustomEditViewInfo* viewInfo, bool isMouseEvent) override;
    void EditValueToDrawValue(foundation::TcxCanvas* canvas, const platform::Variant& value,
                              TcxCustomEditViewInfo* viewInfo) override;
    std::string GetValueDisplayText(const platform::Variant& value) override;
    void CalculateTextFlags(foundation::TcxCanvas* canvas, TcxCustomTextEditViewInfo* viewInfo) override;
};

}  // namespace editors
