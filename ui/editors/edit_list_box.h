// The list a drop-down text editor shows its lookup items in: an owner-drawn
// inner list box whose rows are as high as "Wg" in its font, that follows
// the mouse while hot tracking and tells its lookup data when its item
// changes.
#pragma once

#include <string>

#include "ui/foundation/containers/inner_list_box.h"

namespace editors {

class TcxCustomTextEdit;

class TcxCustomEditListBox : public platform::Derive<TcxCustomEditListBox, foundation::TcxCustomInnerListBox> {
public:
    explicit TcxCustomEditListBox(platform::TComponent* owner);
    static void DeclareMessages(platform::TMessageMap<TcxCustomEditListBox>& map);

    bool HotTrack() const { return hotTrack_; }
    void SetHotTrack(bool value) { hotTrack_ = value; }
    // The editor the list belongs to, if any.
    TcxCustomTextEdit* OwnerEdit() const { return ownerEdit_; }
    void SetOwnerEdit(TcxCustomTextEdit* edit) { ownerEdit_ = edit; }

    virtual bool IsCustomDrawItem(int index, const platform::TRect& rect, platform::TOwnerDrawState state) {
        (void)index, (void)rect, (void)state;
        return false;
    }
    virtual std::string GetItemText(int index);
    int GetHeight(int rowCount) { return rowCount * GetItemHeight(0); }
    virtual int GetItemHeight(int index);
    virtual int GetItemWidth(int index);
    bool IsVisible();
    int ScrollWidth() const { return scrollWidth_; }
    void SetScrollWidth(int value);
    // Adds empty rows or deletes the last ones, in one update.
    void SetItemCount(int count);
    // Sets the item and tells the lookup data.
    void SetItemIndex(int index);
    int ItemIndex() { return TcxCustomInnerListBox::ItemIndex(); }

    platform::TNotifyEvent OnSelectionChanged;

protected:
    void DrawItem(int index, platform::TRect rect, platform::TOwnerDrawState state) override;
    // The item drawing frames the focused item itself, as the editor's
    // style says.
    bool DrawsFocusRect() override { return false; }
    void MeasureItem(int index, int& height) override;
    void MouseMove(platform::TShiftState shift, int x, int y) override;
    void Click() override;

private:
    void SelectionChanged();
    // Once shown the list draws as focused without taking the focus.
    void CMShowingChanged(platform::TMessage& m);

    TcxCustomTextEdit* ownerEdit_ = nullptr;
    bool hotTrack_ = true;
    int scrollWidth_ = 0;
};

}  // namespace editors
