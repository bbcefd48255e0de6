// The drop-down editor's view data: its drop-down button shows pressed while
// the popup is open, cannot be pressed again while the popup it opened is
// still up, and a fixed-list editor gets its own themed states and selection
// bar.
#pragma once

#include "ui/editors/text_edit_view.h"

namespace editors {

class TcxCustomDropDownEditProperties;

class TcxCustomDropDownEditViewData
    : public platform::Derive<TcxCustomDropDownEditViewData, TcxCustomTextEditViewData> {
public:
    TcxCustomDropDownEditViewData(TcxCustomDropDownEditProperties* properties, TcxCustomEditStyle* style,
                                  bool isInplace);

    bool CanPressButton(TcxCustomEditViewInfo* viewInfo, int index) override;
    bool IsButtonPressedAt(TcxCustomEditViewInfo* viewInfo, int index) override;
    int GetNativeState(foundation::TcxContainerState state) override;
    void CalculateLayout(foundation::TcxCanvas* canvas, const platform::TRect& bounds, platform::TPoint p,
                         bool leftButtonHeld, TcxCustomEditViewInfo* viewInfo, bool isMouseEvent) override;

    // The popup is open; the popup shown last is still marked open (until
    // it closes or the container's state changes).
    bool HasPopupWindow = false;
    bool IsHotAndPopup = false;
    // Decided at each layout: the drop-down button shows pressed while the
    // popup is open.
    bool DrawButtonPressed = false;

private:
    int DropDownButtonIndex() const;
    bool IsFixedList() const;
};

}  // namespace editors
