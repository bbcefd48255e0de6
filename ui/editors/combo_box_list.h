// What the combo box shows when it drops down: the list box of its items
// (fixed, given or measured row heights, owner drawing, selection by a
// click), the lookup data that size the list to its rows and snap a
// resized list to whole rows, and the popup window that sizes itself to
// the list.
#pragma once

#include "ui/editors/edit_list_box.h"
#include "ui/editors/edit_popup_window.h"
#include "ui/editors/text_edit_lookup.h"

namespace editors {

class TcxCustomComboBox;

class TcxComboBoxListBox : public platform::Derive<TcxComboBoxListBox, TcxCustomEditListBox> {
public:
    TcxComboBoxListBox(platform::TComponent* owner, TcxCustomComboBox* edit);

    TcxCustomComboBox* Edit() const { return edit_; }
    // ItemHeight when set, else the list's default; a measured height for
    // an item when the editor measures its items.
    int GetItemHeight(int index) override;
    int GetItemWidth(int index) override;
    // The lookup item's text (the list's own rows are empty).
    std::string GetItemText(int index) override;
    // Owner-drawn with variable rows when the editor measures its items.
    void UpdateItemStyle();
    // The width of the widest item, as the horizontal extent too.
    void SetHorizontalExtent(int width);

protected:
    bool IsCustomDrawItem(int index, const platform::TRect& rect, platform::TOwnerDrawState state) override;
    void MouseMove(platform::TShiftState shift, int x, int y) override;
    void MouseUp(platform::TMouseButton button, platform::TShiftState shift, int x, int y) override;
    void CreateWnd() override;

private:
    TcxCustomComboBox* edit_;
    int extent_ = 0;
};

class TcxComboBoxLookupData : public platform::Derive<TcxComboBoxLookupData, TcxCustomTextEditLookupData> {
public:
    explicit TcxComboBoxLookupData(TcxCustomComboBox* owner);

    TcxComboBoxListBox* ComboList() const;
    // The list's size for its first rows within the limits, with room for
    // the scroll bars it needs.
    platform::TSize PreferredSize(int heightLimit, int widthLimit);
    // Snaps a requested content size to whole rows (at least one); a
    // request equal to the list's size is taken as it is.
    bool CanResizeList(platform::TSize& size, int heightLimit, int widthLimit);

    TcxCustomEditListBox* CreateListBox() override;
    void Initialize(platform::TWinControl* parent) override;
    void PositionVisualArea(const platform::TRect& rect) override;

private:
    TcxCustomComboBox* combo_;
};

class TcxComboBoxPopupWindow : public platform::Derive<TcxComboBoxPopupWindow, TcxCustomEditPopupWindow> {
public:
    explicit TcxComboBoxPopupWindow(TcxCustomDropDownEdit* edit) : Derive(edit) {}

    void CalculateSize() override;
};

}  // namespace editors
