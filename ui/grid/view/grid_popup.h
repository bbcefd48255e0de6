// Drop-down windows of a view: the popup bound to the cell that owns it, and
// the list box shown inside popups with hot tracking, a pressed item and
// optional check marks.
#pragma once

#include <utility>
#include <vector>

#include "platform/rtl/event.h"
#include "ui/controls/lists/list_box.h"
#include "ui/foundation/containers/custom_popup_window.h"

namespace grid {

class IcxCustomGridPopupOwner;
class TcxCustomGridCellViewInfo;
class TcxCustomGridView;

using TcxGridIndexes = std::vector<int>;

class TcxCustomGridPopup : public platform::Derive<TcxCustomGridPopup, foundation::TcxCustomPopupWindow> {
public:
    explicit TcxCustomGridPopup(TcxCustomGridView* view);
    ~TcxCustomGridPopup() override;
    TcxCustomGridView* GridView() const { return view_; }
    IcxCustomGridPopupOwner* Owner() const { return owner_; }
    // Losing the owner while shown closes the popup when the old owner asks
    // for it.
    void SetOwner(IcxCustomGridPopupOwner* owner);
    // The owning cell is being freed: the popup forgets it and closes when
    // the cell asked for that.
    void OwnerDestroyed(TcxCustomGridCellViewInfo* cell, bool close);
    bool IsShown() const { return IsOpen(); }
    virtual void GetOwnerBounds(platform::TRect& r);
    virtual int GetMinWidth();
    void Popup() override;
    // Whether the press now being handled closed the popup on its owning
    // cell (read once): that press must not open it again.
    bool TakeOwnerPressClose() { return std::exchange(ownerPressClosed_, false); }
    bool ConsumesOwnerClick(platform::HWND window, platform::UINT message, const platform::TPoint& p) override;

protected:
    void DoPopupClosed() override;
    void Paint() override;
    void Activate() override;
    void KeyDown(std::uint16_t& key, platform::TShiftState shift) override;

private:
    TcxCustomGridView* view_;
    IcxCustomGridPopupOwner* owner_ = nullptr;
    bool ownerPressClosed_ = false;
};

using TcxGridPopupListBoxItemClickEvent = platform::TEvent<void(platform::TObject* sender, int index)>;

class TcxGridPopupListBox : public platform::Derive<TcxGridPopupListBox, controls::TcxListBox> {
public:
    explicit TcxGridPopupListBox(TcxCustomGridPopup* popup);
    TcxCustomGridPopup* Popup() const { return popup_; }

    int TextIndentLeft() const { return textIndentLeft_; }
    int TextIndentRight() const { return textIndentRight_; }
    int ItemIndentVert() const { return itemIndentVert_; }
    void SetItemIndentVert(int value) { itemIndentVert_ = value; }
    int PressedIndex() const { return pressedIndex_; }
    void SetPressedIndex(int index);
    bool ShowChecks() const { return showChecks_; }
    void SetShowChecks(bool value);
    // 0: no limit.
    int MaxVisibleItemCount() const { return maxVisibleItemCount_; }
    void SetMaxVisibleItemCount(int value) { maxVisibleItemCount_ = value; }
    int MaxWidth() const { return maxWidth_; }
    void SetMaxWidth(int value) { maxWidth_ = value; }
    int MinWidth() const { return minWidth_; }

    bool IsChecked(int index) const;
    void GetChecked(TcxGridIndexes& indexes) const { indexes = checked_; }
    void SetChecked(int index, bool value);
    void SetCheckedIndexes(const TcxGridIndexes& indexes);
    bool CanBeChecked(int index);

    virtual int CalculateItemHeight();
    virtual void ItemClicked(int index);
    virtual void DrawItemCheck(foundation::TcxCanvas* canvas, int index, foundation::TcxButtonState state,
                               const platform::TRect& r);
    virtual void DrawItemText(foundation::TcxCanvas* canvas, int index, platform::TOwnerDrawState state,
                              const platform::TRect& r);
    virtual int GetVisibleItemCount(platform::TStrings* items);
    virtual void InitStyle();
    virtual bool GetShowChecks() { return showChecks_; }
    virtual void ToggleItemCheck(int index) { SetChecked(index, !IsChecked(index)); }
    virtual bool IsItemCheckable(int index) { (void)index; return false; }
    // Sizes the list to its items (null: its own): never taller than the
    // work area of its monitor; a scroll bar's width when not all show.
    virtual void AdjustSize(platform::TStrings* items = nullptr);

    bool DrawItem(foundation::TcxCanvas* canvas, int index, const platform::TRect& r,
                  platform::TOwnerDrawState state) override;

    TcxGridPopupListBoxItemClickEvent OnItemClick;

protected:
    void KeyDown(std::uint16_t& key, platform::TShiftState shift) override;

private:
    void InnerMouseDown(platform::TObject* sender, platform::TMouseButton button, platform::TShiftState shift, int x,
                        int y);
    void InnerMouseMove(platform::TObject* sender, platform::TShiftState shift, int x, int y);
    void InnerMouseUp(platform::TObject* sender, platform::TMouseButton button, platform::TShiftState shift, int x,
                      int y);
    void InnerMouseLeave(platform::TObject* sender);
    void RepaintItem(int index);
    int CheckAreaWidth();

    TcxCustomGridPopup* popup_;
    int textIndentLeft_ = 2;
    int textIndentRight_ = 2;
    int itemIndentVert_ = 1;
    TcxGridIndexes checked_;
    int pressedIndex_ = -1;
    bool showChecks_ = false;
    int maxVisibleItemCount_ = 0;
    int maxWidth_ = 0;
    int minWidth_ = 0;
};

}  // namespace grid
