// What the image combo box drops down: the list of its items' pictures and
// descriptions (owner-drawn rows of their own heights, descriptions wrapped
// with MultiLineText), and the lookup data that give the list its items
// and follow the editor's value by value, not by text.
#pragma once

#include "ui/editors/combo_box_list.h"

namespace ui {

class TcxCustomImageComboBox;
class TcxImageComboBoxItems;

class TcxImageComboBoxListBox : public platform::Derive<TcxImageComboBoxListBox, editors::TcxComboBoxListBox> {
public:
    TcxImageComboBoxListBox(platform::TComponent* owner, TcxCustomImageComboBox* edit);

    // The width the rows are measured in (their wrapping); the list's own
    // client width by default.
    int MeasuringClientWidth() const { return measuringClientWidth_; }
    void SetMeasuringClientWidth(int value) { measuringClientWidth_ = value; }
    bool HasScrollBar() const { return hasScrollBar_; }
    void SetHasScrollBar(bool value) { hasScrollBar_ = value; }
    // Every row measured again (after a change of the measuring width).
    void UpdateItemHeights();

    int GetItemHeight(int index) override;
    int GetItemWidth(int index) override;

protected:
    bool IsCustomDrawItem(int index, const platform::TRect& rect, platform::TOwnerDrawState state) override;

private:
    TcxCustomImageComboBox* imageEdit_;
    int measuringClientWidth_ = 0;
    bool hasScrollBar_ = false;
};

class TcxImageComboBoxLookupData : public platform::Derive<TcxImageComboBoxLookupData, editors::TcxComboBoxLookupData> {
public:
    explicit TcxImageComboBoxLookupData(TcxCustomImageComboBox* owner);

    TcxImageComboBoxListBox* ImageList() const;
    // The total height of the first `rows` rows when wrapped into the
    // popup's `width`: with a scroll bar (and that much narrower) when
    // they do not fit `heightLimit` or more items follow. A width of 0
    // measures single lines.
    int MeasureRows(int rows, int width, int heightLimit);

    std::string GetItemText(int index) override;
    int GetItemCount() override;
    editors::TcxCustomEditListBox* CreateListBox() override;
    void Initialize(platform::TWinControl* parent) override;
    void TextChanged() override;

private:
    TcxImageComboBoxItems* Items() const;

    TcxCustomImageComboBox* imageCombo_;
};

}  // namespace ui
