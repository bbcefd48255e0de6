// The filter control's layout: row height, the rows' rectangles from the
// first visible row, the add-condition button, the focus rectangle and the
// hit test.
#include "ui/controls/filter/filter_view_info.h"

#include <algorithm>

#include "platform/base/intmath.h"
#include "platform/forms/bitmap.h"
#include "platform/forms/graphics_objects.h"
#include "ui/controls/filter/filter_control.h"
#include "ui/foundation/graphics/canvas.h"

namespace controls {

// Computes where rows, the add-condition button and the focus rectangle lie, and finds the part
// under a point. Calculate is the full pass: it sets the shared measures, has each row lay itself
// out, then places the button and the focus rectangle from the results. HitTest reads what the
// last pass left, so changed rows or scrolling need a new pass first. UpdateButtonState is the
// lighter path, which leaves the rows as they are. canvas_ is built on the bitmap's canvas, so
// bitmap_ must be declared before it in the class.
TcxFilterControlViewInfo::TcxFilterControlViewInfo(TcxCustomFilterControl* control)
    : control_(control),
      bitmap_(std::make_unique<platform::TBitmap>()),
      canvas_(std::make_unique<foundation::TcxCanvas>(bitmap_->Canvas())),
      painter_(std::make_unique<TcxFilterControlPainter>(control)) {}

TcxFilterControlViewInfo::~TcxFilterControlViewInfo() = default;

// Extents are cached by font pointer and text until Calculate clears them. A font object altered
// in place therefore keeps its old extents until the next pass.
platform::TSize TcxFilterControlViewInfo::TextExtent(platform::TFont* font, const std::string& text) {
    auto& extents = extents_[font];
    const auto known = extents.find(text);
    if (known != extents.end()) return known->second;
    canvas_->AssignFont(font);
    return extents[text] = canvas_->MeasureText(text);
}

// Adds two pixels each way and centres the result in the row. A text of 40 by 13 at left 10, in a
// row from 0 to 24, gives a height of 15, a top of 4 and the rectangle 10, 4, 52, 19.
platform::TRect TcxFilterControlViewInfo::TextRect(platform::TFont* font, const std::string& text, int left,
                                                   const platform::TRect& row) {
    const platform::TSize size = TextExtent(font, text);
    const int height = size.cy + 2;
    const int top = row.Top + (row.Height() - height) / 2;
    return platform::TRect{left, top, left + size.cx + 2, top + height};
}

// Leaves two pixels above and below in a row of normal height: with rowHeight 24, a row at 0 gets
// a button from 2 to 22.
platform::TRect TcxFilterControlViewInfo::ButtonRect(int left, int width, const platform::TRect& row) const {
    const int height = rowHeight - 4;
    const int top = row.Top + (row.Height() - height) / 2;
    return platform::TRect{left, top, left + width, top + height};
}

// The order sets the priority: disabled hides focus, and focus hides hot tracking.
foundation::TcxButtonState TcxFilterControlViewInfo::PartButtonState(const TcxCustomRowViewInfo* row,
                                                                     TcxFilterControlPart part) const {
    if (!enabled) return foundation::cxbsDisabled;
    const TcxFilterControlPosition& focus = control_->FocusPosition();
    if (focus.row == row && focus.part == part) return foundation::cxbsDefault;
    const TcxFilterControlPosition& hot = control_->HotPosition();
    if (control_->HotTrackApplies() && hot.row == row && hot.part == part) return foundation::cxbsHot;
    return foundation::cxbsNormal;
}

// No row is compared, unlike in PartButtonState: there is one such button, and for it HitTest
// leaves the focused row or the root in the position.
foundation::TcxButtonState TcxFilterControlViewInfo::CalculateAddConditionState() const {
    if (!enabled) return foundation::cxbsDisabled;
    if (control_->FocusPosition().part == fcpAddCondition) return foundation::cxbsDefault;
    if (control_->HotTrackApplies() && control_->HotPosition().part == fcpAddCondition) return foundation::cxbsHot;
    return foundation::cxbsNormal;
}

void TcxFilterControlViewInfo::Calculate() {
    TcxCustomFilterControl* c = control_;
    const platform::TRect bounds = c->GetBounds();
    if (bitmap_->Width() != bounds.Width() || bitmap_->Height() != bounds.Height())
        bitmap_->SetSize(std::max(0, bounds.Width()), std::max(0, bounds.Height()));
    enabled = c->HasItems() && c->Enabled();
    // Must come before the first measurement of the pass, so that changed fonts are measured anew.
    extents_.clear();
    int height = canvas_->FontHeight(c->Font());
    // All rows share one height, so the tallest font in use decides it.
    for (TcxFilterControlFont font : {fcfBoolOperator, fcfItem, fcfCondition})
        height = std::max(height, canvas_->FontHeight(c->Fonts(font)));
    // The value editor: its text and a frame of two pixels around it.
    height = std::max(height, canvas_->FontHeight(c->Fonts(fcfValue)) + 4);
    // Half the text height is added as spacing: a height of 16 gives rows of 24.
    rowHeight = platform::MulDiv(height, 3, 2);
    minValueWidth = 12 * TextWidth(c->Font(), "0");

    const platform::TRect client = c->GetClientBounds();
    platform::TRect row{client.Left - c->HorizontalOffset(), client.Top, client.Right, client.Top + rowHeight};
    // Moves the start up by the rows scrolled out. With a first visible row of 3 and a height of
    // 24 the layout begins 72 pixels above the client area, which puts row 3 at its top.
    row.Top -= c->FirstVisibleRow() * rowHeight;
    row.Bottom -= c->FirstVisibleRow() * rowHeight;
    widestRow = 0;
    for (TcxCustomRowViewInfo* r : c->Rows()) {
        // Rows scrolled out of view are laid out too, so widestRow covers the whole tree and not
        // just the visible part.
        r->Calculate(row);
        widestRow = std::max(widestRow, r->RowWidth());
        row.Top += rowHeight;
        row.Bottom += rowHeight;
    }
    // Read after the loop, as laying out a row sets its indent. By now `row` has moved one place
    // past the last row, so the button lies below it.
    const int indent = c->Rows().back()->indent;
    const int width = TextWidth(c->Font(), addConditionCaption + "00");
    addConditionRect = ButtonRect(row.Left + indent + 4, width, row);
    widestRow = std::max(widestRow, width + indent + 4);
    addConditionState = CalculateAddConditionState();
    // Comes last because it copies rectangles that the rows have just computed.
    CalculateFocusRect();
}

void TcxFilterControlViewInfo::CalculateFocusRect() {
    focusRect = platform::TRect{};
    if (!control_->HasItems()) {
        // Without items there is no part to mark, so the focus frame runs just inside the whole
        // client area.
        focusRect = control_->GetClientBounds();
        platform::InflateRect(&focusRect, -2, -2);
        return;
    }
    const TcxFilterControlPosition& focus = control_->FocusPosition();
    TcxConditionViewInfo* condition = control_->FocusedCondition();
    switch (focus.part) {
    case fcpBoolOperator:
        if (focus.row->IsGroup()) focusRect = static_cast<TcxGroupViewInfo*>(focus.row)->operatorRect;
        break;
    case fcpItem: focusRect = condition->itemRect; break;
    case fcpOperator: focusRect = condition->operatorRect; break;
    case fcpValue:
        if (condition && focus.valueIndex >= 0 && focus.valueIndex < condition->values->Count())
            focusRect = condition->values->values[static_cast<std::size_t>(focus.valueIndex)].valueRect;
        break;
    // Buttons show the focus through their state, so the rectangle stays empty for them.
    default: return;
    }
    // An empty rectangle must stay empty: inflating 0, 0, 0, 0 would give a visible square from -1
    // to 1.
    if (!platform::IsRectEmpty(&focusRect)) platform::InflateRect(&focusRect, 1, 1);
}

void TcxFilterControlViewInfo::HitTest(platform::TShiftState shift, const platform::TPoint& p,
                                       TcxFilterControlPosition& position) {
    position = TcxFilterControlPosition{};
    position.mousePos = p;
    position.shift = shift;
    // A point that hits nothing still names the focused row, or else the root, with the part left
    // at fcpNone. Callers must test the part and not the row to learn whether something was hit.
    position.row = control_->FocusPosition().row ? control_->FocusPosition().row : control_->Root();
    const platform::TRect client = control_->GetClientBounds();
    if (!platform::PtInRect(&client, p)) return;
    if (platform::PtInRect(&addConditionRect, p)) {
        position.part = fcpAddCondition;
        return;
    }
    const auto& rows = control_->Rows();
    // Rows above the first visible one have rectangles outside the view and are passed over.
    for (std::size_t i = static_cast<std::size_t>(std::max(0, control_->FirstVisibleRow())); i < rows.size(); ++i) {
        TcxCustomRowViewInfo* row = rows[i];
        // Rows lie in order from top to bottom, so none after this one can be in view either.
        if (row->bounds.Top > client.Bottom) break;
        if (!platform::PtInRect(&row->bounds, p)) continue;
        // Set before the row's own test, which fills in the part within that row.
        position.row = row;
        row->HitTest(p, position);
        return;
    }
}

// The whole layout is redone, but only this row is repainted. Its bounds are read after the pass,
// so the area is the row's new place.
void TcxFilterControlViewInfo::InvalidateRow(TcxCustomRowViewInfo* row) {
    Calculate();
    if (control_->HandleAllocated()) control_->InvalidateArea(row->bounds, false);
}

void TcxFilterControlViewInfo::UpdateButtonState() {
    const foundation::TcxButtonState state = CalculateAddConditionState();
    // Done before the early return, because the focus can move between parts while the button's
    // state stays the same.
    CalculateFocusRect();
    if (state == addConditionState) return;
    addConditionState = state;
    if (control_->HandleAllocated()) control_->InvalidateArea(addConditionRect, false);
}

}  // namespace controls
