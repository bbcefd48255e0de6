// The drop-down editor's view data.
#include "ui/editors/drop_down_edit_view.h"

#include "ui/editors/drop_down_edit_properties.h"
#include "ui/editors/text_edit.h"
#include "ui/editors/text_edit_view.h"

namespace editors {

using namespace platform;

// Decides how a drop-down editor's button and text area look while its popup is open or closing.
// CalculateLayout first settles whether an open popup should show the button pressed, then runs
// the inherited layout and last chooses the selection bar. The answers depend on HasPopupWindow
// and IsHotAndPopup, which have to be set before the layout runs. Properties is cast without a
// check, which holds because the constructor accepts only drop-down properties.
TcxCustomDropDownEditViewData::TcxCustomDropDownEditViewData(TcxCustomDropDownEditProperties* properties,
                                                             TcxCustomEditStyle* style, bool isInplace)
    : Derive(properties, style, isInplace) {}

// This is the default index of the kind, not the current one that MoveGlyphButton can change.
int TcxCustomDropDownEditViewData::DropDownButtonIndex() const {
    return static_cast<TcxCustomDropDownEditProperties*>(Properties)->GetDefaultGlyphButtonIndex();
}

bool TcxCustomDropDownEditViewData::IsFixedList() const {
    return static_cast<TcxCustomDropDownEditProperties*>(Properties)->GetEditingStyle() == edsListOnly;
}

// A press on the drop-down button while its popup is still up would only
// open it again as it closes.
bool TcxCustomDropDownEditViewData::CanPressButton(TcxCustomEditViewInfo* viewInfo, int index) {
    (void)viewInfo;
    return !(index == DropDownButtonIndex() && IsHotAndPopup);
}

bool TcxCustomDropDownEditViewData::IsButtonPressedAt(TcxCustomEditViewInfo* viewInfo, int index) {
    if (Derive::IsButtonPressedAt(viewInfo, index)) return true;
    // Without an editor, as when only a cell is drawn, an open popup never presses the button.
    return Editor && (HasPopupWindow || IsHotAndPopup) && index == DropDownButtonIndex() && DrawButtonPressed;
}

int TcxCustomDropDownEditViewData::GetNativeState(foundation::TcxContainerState state) {
    if (!IsNativeBorder() || !IsFixedList()) return Derive::GetNativeState(state);
    // The order sets the priority: a disabled editor gives 4 even with its popup open, and an open
    // popup gives 3 even under the mouse.
    if (state & foundation::csDisabledState) return 4;
    if (HasPopupWindow) return 3;
    if (state & foundation::csHotState) return 2;
    return 1;
}

void TcxCustomDropDownEditViewData::CalculateLayout(foundation::TcxCanvas* canvas, const TRect& bounds, TPoint p,
                                                    bool leftButtonHeld, TcxCustomEditViewInfo* viewInfo,
                                                    bool isMouseEvent) {
    auto* props = static_cast<TcxCustomDropDownEditProperties*>(Properties);
    // Set before the inherited layout so that IsButtonPressedAt, if asked during it, sees the
    // value of this layout.
    DrawButtonPressed = props->KeepArrowButtonPressedWhenDroppedDown() || IsNativeBorder();
    Derive::CalculateLayout(canvas, bounds, p, leftButtonHeld, viewInfo, isMouseEvent);
    auto* textViewInfo = dynamic_cast<TcxCustomTextEditViewInfo*>(viewInfo);
    if (!textViewInfo) return;
    const bool fixedList = IsFixedList();
    auto* edit = dynamic_cast<TcxCustomTextEdit*>(Editor);
    // Stays false when there is no editor or it is not a text editor; a running search then
    // replaces the bar with its own selection.
    const bool incrementalSearch = edit && fixedList && props->FindSelectionInFixedList() && edit->FindSelection();
    if (IsInplace || incrementalSearch) {
        textViewInfo->SelectionBarDrawn = false;
        return;
    }
    textViewInfo->SelectionBarDrawn = fixedList && Focused && !viewInfo->Transparent && !HasPopupWindow &&
                                      !viewInfo->NativeStyle;
}

}  // namespace editors
