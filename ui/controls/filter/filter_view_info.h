// The filter control's layout and painting: row height and the rows'
// rectangles, the add-condition button, the focus rectangle, hit tests,
// and the painter that draws everything into one off-screen bitmap.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "platform/base/colors.h"
#include "platform/base/geometry.h"
#include "ui/controls/filter/filter_rows.h"
#include "ui/foundation/painters/painter_types.h"

namespace platform {
class TBitmap;
class TFont;
}  // namespace platform

namespace foundation {
class TcxCanvas;
}

namespace controls {

class TcxCustomFilterControl;
class TcxFilterControlPainter;

class TcxFilterControlViewInfo : public platform::Derive<TcxFilterControlViewInfo, platform::TObject> {
public:
    explicit TcxFilterControlViewInfo(TcxCustomFilterControl* control);
    ~TcxFilterControlViewInfo() override;

    virtual void CalculateFocusRect();
    virtual void HitTest(platform::TShiftState shift, const platform::TPoint& p, TcxFilterControlPosition& position);
    void Calculate();
    void Paint();
    // Recalculates the row and invalidates it.
    void InvalidateRow(TcxCustomRowViewInfo* row);
    // The add-condition button's state and the focus rectangle; the button
    // is invalidated when its state changed.
    void UpdateButtonState();

    TcxCustomFilterControl* Control() const { return control_; }
    TcxFilterControlPainter* Painter() const { return painter_.get(); }
    foundation::TcxCanvas* Canvas() const { return canvas_.get(); }
    platform::TBitmap* Bitmap() const { return bitmap_.get(); }
    // Text measures in a font, kept for one calculation: the same captions,
    // operators and buttons recur on many rows.
    platform::TSize TextExtent(platform::TFont* font, const std::string& text);
    int TextWidth(platform::TFont* font, const std::string& text) { return TextExtent(font, text).cx; }
    // A rectangle of the text's extent + 2 at `left`, centred in `row`.
    platform::TRect TextRect(platform::TFont* font, const std::string& text, int left, const platform::TRect& row);
    // A button rectangle of `width` at `left`, row height - 4 high, centred.
    platform::TRect ButtonRect(int left, int width, const platform::TRect& row) const;
    foundation::TcxButtonState PartButtonState(const TcxCustomRowViewInfo* row, TcxFilterControlPart part) const;

    bool enabled = false;
    int rowHeight = 0;
    int minValueWidth = 0;
    int widestRow = 0;
    std::string addConditionCaption;
    platform::TRect addConditionRect{};
    foundation::TcxButtonState addConditionState = foundation::cxbsNormal;
    platform::TRect focusRect{};

private:
    foundation::TcxButtonState CalculateAddConditionState() const;
    TcxCustomFilterControl* control_;
    std::unique_ptr<platform::TBitmap> bitmap_;
    std::unique_ptr<foundation::TcxCanvas> canvas_;
    std::unique_ptr<TcxFilterControlPainter> painter_;
    std::unordered_map<const platform::TFont*, std::unordered_map<std::string, platform::TSize>> extents_;
};

class TcxFilterControlPainter : public platform::Derive<TcxFilterControlPainter, platform::TObject> {
public:
    explicit TcxFilterControlPainter(TcxCustomFilterControl* control) : control_(control) {}
    virtual platform::TColor GetBackgroundColor();
    virtual void PaintRow(TcxCustomRowViewInfo* row);

private:
    void PaintGroup(TcxGroupViewInfo* group);
    void PaintCondition(TcxConditionViewInfo* condition);
    void PaintLevelLines(TcxCustomRowViewInfo* row);
    void PaintValue(TcxConditionViewInfo* condition, int index);
    // Embossed first when the control is disabled.
    void DrawText(const std::string& text, int x, int y, platform::TFont* font);
    void DrawButton(const platform::TRect& rect, const std::string& caption, foundation::TcxButtonState state);
    TcxCustomFilterControl* control_;
};

}  // namespace controls
