// Painting the filter control into its off-screen bitmap: background, the
// visible rows with their buttons, texts, values and level lines, the
// add-condition button, the focus frame and the border; then one copy to
// the control.
#include <algorithm>

#include "platform/forms/bitmap.h"
#include "platform/forms/color_names.h"
#include "platform/forms/graphics_objects.h"
#include "platform/forms/std_combo.h"
#include "ui/controls/filter/filter_control.h"
#include "ui/controls/filter/filter_view_info.h"
#include "ui/editors/edit_view.h"
#include "ui/editors/filter_operators.h"
#include "ui/foundation/graphics/canvas.h"
#include "ui/foundation/lookandfeel/look_and_feel.h"
#include "ui/foundation/painters/custom_painter.h"

namespace controls {

// Works from back to front: the rows cover the background, and the focus frame and border come
// last so that no row paints over them.
void TcxFilterControlViewInfo::Paint() {
    foundation::TcxCanvas* canvas = canvas_.get();
    const platform::TRect bounds = control_->GetBounds();
    const platform::TRect client = control_->GetClientBounds();
    canvas->FillWithColor(bounds, painter_->GetBackgroundColor());
    const auto& rows = control_->Rows();
    // A negative first row is raised to 0 before the cast, which would otherwise turn it into a
    // huge index and skip every row.
    for (std::size_t i = static_cast<std::size_t>(std::max(0, control_->FirstVisibleRow())); i < rows.size(); ++i) {
        TcxCustomRowViewInfo* row = rows[i];
        platform::TRect visible{};
        if (platform::IntersectRect(&visible, &row->bounds, &client)) painter_->PaintRow(row);
        // Rows are expected in order from top to bottom, so the first one starting below the
        // client area ends the loop.
        if (row->bounds.Top > client.Bottom) break;
    }
    // Painting the rows leaves one of their fonts on the canvas, so the control's own font is set
    // again for the button.
    canvas->AssignFont(control_->Font());
    if (const auto* painter = control_->Painter())
        painter->PaintButton(canvas, addConditionRect, addConditionCaption, addConditionState);
    // While the list box has the focus the frame stays as well. HandleAllocated is asked before
    // Focused, so a list without a window counts as not focused.
    const bool listFocused = control_->ListBox() && control_->ListBox()->HandleAllocated() &&
                             control_->ListBox()->Focused();
    if (!platform::IsRectEmpty(&focusRect) && (control_->CountsAsFocused() || listFocused))
        canvas->DrawFocusFrame(focusRect);
    if (control_->BorderStyle() != foundation::cxcbsNone)
        if (const auto* painter = control_->Painter()) canvas->FrameBorders(bounds, painter->ContainerBorderColor());
}

// The skin's content colour wins unless it is clDefault, which means the skin sets none; then the
// control's colour is used. The value layout takes its colour for unselected values from here too,
// so values blend with their row.
platform::TColor TcxFilterControlPainter::GetBackgroundColor() {
    if (const auto* skin = control_->LookAndFeel()->SkinPainter()) {
        const platform::TColor color = skin->ContentColor();
        if (color != platform::clDefault) return color;
    }
    return control_->Color();
}

// The clear brush keeps the text from filling the area behind it, and is set back to solid for
// later fills. A disabled control draws the text twice, first in the highlight colour one pixel
// right and down, then in the shadow colour on top, which looks engraved.
void TcxFilterControlPainter::DrawText(const std::string& text, int x, int y, platform::TFont* font) {
    foundation::TcxCanvas* canvas = control_->ViewInfo()->Canvas();
    canvas->AssignFont(font);
    canvas->Canvas()->Brush()->SetStyle(platform::bsClear);
    if (!control_->ViewInfo()->enabled) {
        canvas->SetFontColor(platform::clBtnHighlight);
        canvas->Canvas()->TextOut(x + 1, y + 1, text);
        canvas->SetFontColor(platform::clBtnShadow);
    }
    canvas->Canvas()->TextOut(x, y, text);
    canvas->Canvas()->Brush()->SetStyle(platform::bsSolid);
}

void TcxFilterControlPainter::DrawButton(const platform::TRect& rect, const std::string& caption,
                                         foundation::TcxButtonState state) {
    foundation::TcxCanvas* canvas = control_->ViewInfo()->Canvas();
    canvas->AssignFont(control_->Font());
    if (const auto* painter = control_->Painter()) painter->PaintButton(canvas, rect, caption, state);
}

// The fill comes first, as it would wipe out lines and button. Level lines need a depth above 0
// because PaintLevelLines reads the row's parent without a test.
void TcxFilterControlPainter::PaintRow(TcxCustomRowViewInfo* row) {
    foundation::TcxCanvas* canvas = control_->ViewInfo()->Canvas();
    canvas->FillWithColor(row->bounds, GetBackgroundColor());
    if (control_->ShowLevelLines() && row->depth > 0) PaintLevelLines(row);
    DrawButton(row->buttonBounds, row->buttonText, row->buttonState);
    if (row->IsGroup())
        PaintGroup(static_cast<TcxGroupViewInfo*>(row));
    else
        PaintCondition(static_cast<TcxConditionViewInfo*>(row));
}

void TcxFilterControlPainter::PaintGroup(TcxGroupViewInfo* group) {
    DrawText(group->caption, group->captionRect.Left, group->captionRect.Top + 1, control_->Font());
    DrawText(group->operatorText, group->operatorRect.Left + 1, group->operatorRect.Top + 1,
             control_->Fonts(fcfBoolOperator));
}

// Draws at the places TcxConditionViewInfo::Calculate worked out, so the offsets here must fit the
// gaps left there. Without values it ends after the operator.
void TcxFilterControlPainter::PaintCondition(TcxConditionViewInfo* condition) {
    DrawText(condition->itemText, condition->itemRect.Left + 1, condition->itemRect.Top + 1, control_->Fonts(fcfItem));
    DrawText(condition->operatorText, condition->operatorRect.Left + 1, condition->operatorRect.Top + 1,
             control_->Fonts(fcfCondition));
    if (!condition->HasValues()) return;
    TcxValuesViewInfo* values = condition->values.get();
    const int code = condition->operatorCode;
    for (int i = 0; i < values->Count(); ++i) {
        PaintValue(condition, i);
        const platform::TRect& r = values->values[static_cast<std::size_t>(i)].valueRect;
        const bool last = i + 1 == values->Count();
        // The layout leaves the separator's width plus 8 between values. With a value ending at
        // 100 and a separator 20 wide, the text runs from 104 to 124 and the next value starts at
        // 128.
        if (IsRangeOperator(code) && !last)
            DrawText(values->separator, r.Right + 4, r.Top + 1, control_->Fonts(fcfCondition));
        if (IsListOperator(code) && !last) DrawText(", ", r.Right + 2, r.Top + 1, control_->Fonts(fcfValue));
    }
    // Brackets and the add button belong to list operators only; for these at least one value must
    // exist, as back() is used next.
    if (!IsListOperator(code)) return;
    const platform::TRect& lastRect = values->values.back().valueRect;
    DrawText("(", condition->operatorRect.Right + 4, lastRect.Top + 1, control_->Fonts(fcfValue));
    DrawText(")", lastRect.Right + 3, lastRect.Top + 1, control_->Fonts(fcfValue));
    DrawButton(values->addButtonRect, "+", values->addButtonState);
}

// The view info is created by CalculateValue; a value not yet laid out has none and is not drawn.
void TcxFilterControlPainter::PaintValue(TcxConditionViewInfo* condition, int index) {
    const TcxValueInfo& value = condition->values->values[static_cast<std::size_t>(index)];
    if (value.viewInfo) value.viewInfo->Paint(control_->ViewInfo()->Canvas());
}

void TcxFilterControlPainter::PaintLevelLines(TcxCustomRowViewInfo* row) {
    foundation::TcxCanvas* canvas = control_->ViewInfo()->Canvas();
    const platform::TColor background = GetBackgroundColor();
    // The dotted brush: pixels whose x and y have the same parity show the
    // background.
    const auto dot = [&](int x, int y) {
        // Parity is taken from the canvas coordinates, not from the start of a line, so pieces
        // drawn by neighbouring rows join without a break in the pattern. At x 3, y 4 is dark and
        // y 5 shows the background.
        canvas->PutPixel(x, y, ((x ^ y) & 1) == 0 ? background : platform::cl3DDkShadow);
    };
    const auto vertical = [&](int x, int top, int height) {
        for (int y = top; y < top + height; ++y) dot(x, y);
    };
    const int w = row->buttonBounds.Width() / 2;
    const int h = control_->ViewInfo()->rowHeight / 2;
    const int top = row->bounds.Top;
    // The line hangs below the parent's button, half of this row's button width from its left
    // edge.
    const int x = row->parent->buttonBounds.Left + w;
    vertical(x, top, h);
    // The lower half is drawn only if a sibling follows; the last row of a group ends in a corner.
    // The extra pixel makes up for the halving: with a row height of 21, h is 10 and the halves
    // cover 0 to 9 and 10 to 20.
    if (!row->IsLastInGroup()) vertical(x, top + h, h + 1);
    for (int px = x; px < row->buttonBounds.Left - 3; ++px) dot(px, top + h);
    // Each ancestor with siblings still to come needs its line carried through this row at full
    // height. The walk stops at the root, which has no parent and so no line.
    for (TcxCustomRowViewInfo* ancestor = row->parent; ancestor && ancestor->parent; ancestor = ancestor->parent)
        if (!ancestor->IsLastInGroup()) vertical(ancestor->parent->buttonBounds.Left + w, top, row->bounds.Height());
}

}  // namespace controls
