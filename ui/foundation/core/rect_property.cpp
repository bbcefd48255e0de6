// The rectangle and size property objects.
#include "ui/foundation/core/rect_property.h"

#include <algorithm>

namespace foundation {

// Component setters and Assign lead to one storing routine per class, StoreRect or SetSize. Each
// adjusts the value, returns if it equals the current one, and otherwise stores it before firing
// OnChange, so a handler reads the new value.
void TcxRect::Assign(platform::TPersistent* source) {
    if (auto* other = dynamic_cast<TcxRect*>(source)) StoreRect(other->rect_);
}

int TcxRect::GetValue(int index) const {
    switch (index) {
        case 0: return rect_.Left;
        case 1: return rect_.Top;
        case 2: return rect_.Right;
        default: return rect_.Bottom;
    }
}

void TcxRect::SetValue(int index, int value) {
    // Edits a copy, so StoreRect can still compare the result with the old rectangle.
    platform::TRect rect = rect_;
    switch (index) {
        case 0: rect.Left = value; break;
        case 1: rect.Top = value; break;
        case 2: rect.Right = value; break;
        default: rect.Bottom = value; break;
    }
    StoreRect(rect);
}

void TcxRect::StoreRect(const platform::TRect& rect) {
    platform::TRect adjusted = rect;
    // Adjusting comes before the comparison, so a value that Adjust turns back into the current
    // one fires nothing.
    Adjust(adjusted);
    if (adjusted == rect_) return;
    rect_ = adjusted;
    if (OnChange) OnChange(this);
}

void TcxSize::Assign(platform::TPersistent* source) {
    if (auto* other = dynamic_cast<TcxSize*>(source))
        SetSize(other->AsSize());
    else
        TPersistent::Assign(source);
}

int TcxSize::GetValue(int index) const { return index == 1 ? size_.cx : size_.cy; }

void TcxSize::SetValue(int index, int value) {
    platform::TSize size = AsSize();
    if (index == 1)
        size.cx = value;
    else
        size.cy = value;
    SetSize(size);
}

void TcxSize::SetSize(const platform::TSize& size) {
    // Setting a width of -5 where it is already 0 clamps to 0 and counts as no change.
    const platform::TSize clamped{std::max(size.cx, 0), std::max(size.cy, 0)};
    if (clamped == size_) return;
    size_ = clamped;
    Changed();
}

void TcxSize::Changed() {
    if (OnChange) OnChange(this);
}

}  // namespace foundation
