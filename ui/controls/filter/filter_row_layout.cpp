// Where the parts of each row lie: the row button, a group's operator and
// caption, a condition's item, operator, values and add-value button; and
// which part a point is on.
#include <algorithm>

#include "platform/forms/graphics_objects.h"
#include "ui/controls/filter/filter_control.h"
#include "ui/controls/filter/filter_rows.h"
#include "ui/controls/filter/filter_view_info.h"
#include "ui/data/filter/filter_texts.h"
#include "ui/editors/edit_properties.h"
#include "ui/editors/edit_style.h"
#include "ui/editors/filter_operators.h"
#include "ui/editors/text_edit_view.h"

namespace controls {

namespace {

// The right and bottom edges do not count as inside, so an emptied rectangle contains no point.
// The hit tests rely on this for parts that are not shown.
bool Contains(const platform::TRect& r, const platform::TPoint& p) { return platform::PtInRect(&r, p); }

}  // namespace

// The common first step of every row's layout. It stores bounds, indent and button, and the other
// parts are then lined up from the button's right edge, so it has to run before them.
void TcxCustomRowViewInfo::CalculateButton(const platform::TRect& rect) {
    TcxFilterControlViewInfo* viewInfo = control->ViewInfo();
    bounds = rect;
    // Each level moves the row by one row height: at a height of 20 and depth 2 the indent is 40,
    // and the button starts 44 from the row's left edge.
    indent = viewInfo->rowHeight * depth;
    buttonText = parent ? "..." : data::cxGetResourceString(data::cxSFilterRootButtonCaption);
    // Buttons below the root share one width, three digits of the control's font; the root's
    // button grows with its caption, which comes from the resource texts.
    const int width = parent ? 3 * viewInfo->TextWidth(control->Font(), "0")
                             : viewInfo->TextWidth(control->Font(), buttonText + "00");
    buttonBounds = viewInfo->ButtonRect(rect.Left + indent + 4, width, rect);
    buttonState = viewInfo->PartButtonState(this, fcpButton);
}

void TcxCustomRowViewInfo::Calculate(const platform::TRect& rect) {
    CalculateButton(rect);
    width = buttonBounds.Width() + indent + 5;
}

// Writes the part only on a hit and leaves it alone otherwise. The derived versions go on only
// while the part is fcpNone, so the caller must pass a position set to that.
void TcxCustomRowViewInfo::HitTest(const platform::TPoint& p, TcxFilterControlPosition& position) {
    if (Contains(buttonBounds, p)) position.part = fcpButton;
}

// Lines up operator and caption to the right of the button, each after a gap of 8.
void TcxGroupViewInfo::Calculate(const platform::TRect& rect) {
    CalculateButton(rect);
    TcxFilterControlViewInfo* viewInfo = control->ViewInfo();
    operatorText = FilterBoolOperatorText(boolOperator);
    operatorRect = viewInfo->TextRect(control->Fonts(fcfBoolOperator), operatorText, buttonBounds.Right + 8, rect);
    captionRect = viewInfo->TextRect(control->Font(), caption, operatorRect.Right + 8, rect);
    // The 16 stands for the two gaps of 8. With an indent of 20, a button of 30, an operator of 25
    // and a caption of 100 the width is 30 + 20 + 5 + 25 + 100 + 16 = 196.
    width = buttonBounds.Width() + indent + 5 + operatorRect.Width() + captionRect.Width() + 16;
}

// The caption is no part of its own: a point on it leaves the position as it was.
void TcxGroupViewInfo::HitTest(const platform::TPoint& p, TcxFilterControlPosition& position) {
    TcxCustomRowViewInfo::HitTest(p, position);
    if (position.part == fcpNone && Contains(operatorRect, p)) position.part = fcpBoolOperator;
}

// Works from left to right, as each part starts 8 after the right edge of the one before; the
// values come last because their start depends on all the others.
void TcxConditionViewInfo::Calculate(const platform::TRect& rect) {
    CalculateButton(rect);
    TcxFilterControlViewInfo* viewInfo = control->ViewInfo();
    itemRect = viewInfo->TextRect(control->Fonts(fcfItem), itemText, buttonBounds.Right + 8, rect);
    operatorRect = viewInfo->TextRect(control->Fonts(fcfCondition), operatorText, itemRect.Right + 8, rect);
    int valuesExtent = 0;
    if (HasValues()) {
        values->Calculate(operatorRect.Right + 8);
        // A list ends with its add button, other operators with their last value. Measuring from
        // the operator's right edge includes the gap before the values, so the 16 below covers
        // only the two gaps before item and operator.
        const platform::TRect& last = IsListOperator(operatorCode) ? values->addButtonRect : values->values.back().valueRect;
        valuesExtent = last.Right - operatorRect.Right;
    } else {
        // An operator without values may follow one that had some. The old rectangles are emptied,
        // or HitTest would still find values that are no longer painted.
        for (TcxValueInfo& value : values->values) value.valueRect = platform::TRect{};
        values->addButtonRect = platform::TRect{};
    }
    width = buttonBounds.Width() + indent + 5 + itemRect.Width() + operatorRect.Width() + valuesExtent + 16;
}

void TcxConditionViewInfo::HitTest(const platform::TPoint& p, TcxFilterControlPosition& position) {
    TcxCustomRowViewInfo::HitTest(p, position);
    if (position.part != fcpNone) return;
    if (Contains(itemRect, p))
        position.part = fcpItem;
    else if (Contains(operatorRect, p))
        position.part = fcpOperator;
    else
        values->HitTest(p, position);
}

// Places the values one after another from left on, and for lists the add button behind them. It
// reads the condition's bounds, so CalculateButton must have run for the row.
void TcxValuesViewInfo::Calculate(int left) {
    TcxCustomFilterControl* control = condition->control;
    TcxFilterControlViewInfo* viewInfo = control->ViewInfo();
    platform::TFont* font = control->Fonts(fcfValue);
    const platform::TRect& row = condition->bounds;
    const int code = condition->operatorCode;
    const TcxFilterControlPosition& hot = control->HotPosition();
    const TcxFilterControlPosition& focus = control->FocusPosition();
    const bool hotTracking = control->HotTrackApplies();
    // One style object serves all values. The text colour is set once, but button transparency and
    // colour must be set again before each CalculateValue, which creates the value's view data
    // from this style.
    editors::TcxCustomEditStyle* style = control->ValueStyle();
    style->SetTextColor(viewInfo->enabled ? font->Color() : platform::clBtnShadow);
    int x = left;
    // Leaves room for the opening bracket, which PaintCondition draws between the operator and the
    // first value.
    if (IsListOperator(code)) x += viewInfo->TextWidth(font, "(");
    const int separatorWidth = viewInfo->TextWidth(font, separator);
    for (int i = 0; i < Count(); ++i) {
        TcxValueInfo& value = values[static_cast<std::size_t>(i)];
        // With a list open the value under the mouse is not marked as hot; a focused value keeps
        // its mark.
        const bool isHot = hot.row == condition && hot.part == fcpValue && hot.valueIndex == i &&
                           control->OpenList() == folNone;
        const bool isFocused = control->CountsAsFocused() && focus.row == condition && focus.part == fcpValue &&
                               focus.valueIndex == i;
        value.selected = hotTracking && (isHot || isFocused);
        style->SetButtonTransparency(value.selected ? editors::ebtNone : editors::ebtHideInactive);
        style->SetColor(value.selected ? platform::clWindow : viewInfo->Painter()->GetBackgroundColor());
        const int width = CalculateValue(value, x, row);
        // Range and list values leave room for the separator and 4 on either side of a range's: a
        // value at 100 that is 50 wide, with a separator of 20, puts the next at 178. Other values
        // are 4 apart.
        x += width + (IsRangeOperator(code) || IsListOperator(code) ? separatorWidth + 8 : 4);
    }
    if (IsListOperator(code)) {
        const platform::TRect& last = values.back().valueRect;
        // The width of the bracket and one digit keeps the button clear of the closing bracket
        // painted after the last value.
        addButtonRect = viewInfo->ButtonRect(last.Right + viewInfo->TextWidth(font, ")0"),
                                             viewInfo->TextWidth(font, "000"), row);
        addButtonState = viewInfo->PartButtonState(condition, fcpAddValue);
    } else {
        addButtonRect = platform::TRect{};
    }
}

// Creates the value's view objects anew, measures them, sets the final rectangle and returns its
// width, by which the caller moves on to the next value.
int TcxValuesViewInfo::CalculateValue(TcxValueInfo& value, int left, const platform::TRect& row) {
    TcxCustomFilterControl* control = condition->control;
    TcxFilterControlViewInfo* viewInfo = control->ViewInfo();
    foundation::TcxCanvas* canvas = viewInfo->Canvas();
    // A null value is shown as the control's null text, which the item's own properties might not
    // accept, so it takes the default ones, as does a condition without properties.
    editors::TcxCustomEditProperties* properties =
        value.value.IsNull() || !condition->editorProperties ? control->GetDefaultValueProperties()
                                                             : condition->editorProperties.get();
    const platform::Variant shown = value.value.IsNull()              ? platform::Variant(control->NullString())
                                    : condition->helper->PrefersDisplayText() ? platform::Variant(value.valueText)
                                                                              : value.value;
    // The properties are only read for painting: no change is announced and
    // no provider of the item's data is asked.
    const bool locked = properties->ChangeLock();
    editors::IcxEditDefaultValuesProvider* provider = properties->DefaultValuesProvider();
    properties->SetChangeLock(true);
    properties->SetDefaultValuesProvider(nullptr);
    auto restore = [&] {
        properties->SetDefaultValuesProvider(provider);
        properties->SetChangeLock(locked);
    };
    // The properties outlive this call, so they must get their provider and lock state back on
    // failure too.
    try {
        value.viewData.reset(properties->CreateViewData(control->ValueStyle(), true));
        value.viewInfo.reset(properties->CreateViewInfo());
        editors::TcxCustomEditViewData& data = *value.viewData;
        data.Enabled = viewInfo->enabled;
        auto* text = dynamic_cast<editors::TcxCustomTextEditViewData*>(&data);
        // Measured at the row's value height: the kinds' buttons are as wide
        // as their height asks.
        const int height = viewInfo->TextExtent(control->Fonts(fcfValue), "Yy").cy + 4;
        // The first of two layouts: a width of 4096 gives ample room while the border and button
        // widths are found. The second, below, uses the rectangle computed from them.
        data.CalculateLayout(canvas, platform::TRect{0, 0, 4096, height}, platform::TPoint{-1, -1}, false,
                             value.viewInfo.get(), false);
        const platform::TRect frame = data.GetBorderExtent();
        int width = frame.Left + frame.Right;
        for (const auto& button : value.viewInfo->Buttons) width += button->Width;
        // Only text kinds report a content size; others are as wide as their border and buttons,
        // apart from the minimum for selected values.
        if (text) width += text->GetContentSize(canvas, shown, -1, 1).cx + 6;
        // A selected value may be edited: the editor's text needs the room
        // of its caret and inner margins too.
        if (value.selected) width = std::max(width + 4, viewInfo->minValueWidth);
        // Centres the value in the row: in a row from 100 with a height of 24, a value 18 high
        // starts at 103.
        const int top = row.Top + (row.Height() - height) / 2;
        value.valueRect = platform::TRect{left, top, left + width, top + height};
        data.CalculateLayout(canvas, value.valueRect, platform::TPoint{-1, -1}, false, value.viewInfo.get(), false);
        // Follows the second layout, so the value is prepared for drawing in its final rectangle.
        data.EditValueToDrawValue(canvas, shown, value.viewInfo.get());
    } catch (...) {
        restore();
        throw;
    }
    restore();
    return value.valueRect.Width();
}

// The add button is tested first; for operators other than lists its rectangle is empty and cannot
// match. The value index is set only together with fcpValue, and a miss changes nothing.
void TcxValuesViewInfo::HitTest(const platform::TPoint& p, TcxFilterControlPosition& position) {
    if (Contains(addButtonRect, p)) {
        position.part = fcpAddValue;
        return;
    }
    for (int i = 0; i < Count(); ++i) {
        if (!Contains(values[static_cast<std::size_t>(i)].valueRect, p)) continue;
        position.part = fcpValue;
        position.valueIndex = i;
        return;
    }
}

}  // namespace controls
