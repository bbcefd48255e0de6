// The combo box: a drop-down editor whose popup is the list of its items,
// in three list styles (free text, text that must be an item, choice from
// the list only), with owner-drawn and variable-height items, a sizeable
// list that snaps to whole rows, selection by the mouse, and double-click
// cycling.
#pragma once

#include <memory>

#include "ui/editors/combo_box_properties.h"
#include "ui/editors/drop_down_edit.h"

namespace editors {

class TcxComboBoxLookupData;

class TcxCustomComboBox : public platform::Derive<TcxCustomComboBox, TcxCustomDropDownEdit> {
public:
    explicit TcxCustomComboBox(platform::TComponent* owner, bool isInplace = false);
    static void DeclareMessages(platform::TMessageMap<TcxCustomComboBox>& map);

    TcxCustomComboBoxProperties* Properties() const;
    TcxCustomComboBoxProperties* ActiveProperties() const override;
    TcxComboBoxLookupData* ComboLookupData() const;

    bool IsOwnerDrawn();
    bool HasVariableItemHeight();
    virtual void DrawItem(foundation::TcxCanvas* canvas, int index, const platform::TRect& rect,
                          platform::TOwnerDrawState state);
    virtual void MeasureItem(int index, foundation::TcxCanvas* canvas, int& height);
    // A click on a list item: accepted, or cancelled when the editor
    // refuses editing (the value stays).
    void ListItemClicked();

    bool CanDropDown() override;
    void GetPopupContentSize(platform::TSize& size) override;
    bool CanResizePopupContent(platform::TSize& size) override;
    void PopupWindowShown() override;

protected:
    // The space for the list on the editor's monitor, less the frame.
    platform::TSize AvailableListSpace();
    void CopyPopupSettings() override;
    void SetupPopupWindow() override;
    void ActivateInPlace() override;
    // The list follows a text changed from outside the lookup.
    void InnerChanged() override;
    void DblClick() override;
    void MouseMove(platform::TShiftState shift, int x, int y) override;
    void Paint() override;

private:
    void WMLButtonUp(platform::TMessage& m);
};

class TcxComboBox : public platform::Derive<TcxComboBox, TcxCustomComboBox> {
public:
    explicit TcxComboBox(platform::TComponent* owner, bool isInplace = false);
    TcxComboBoxProperties* Properties() const;
};

}  // namespace editors
