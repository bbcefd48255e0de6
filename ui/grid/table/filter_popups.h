// The drop-downs that filter a table-like view: an item's filter values
// (with check boxes when several may be picked, and an apply button when
// they are applied by it), and the view's recently used filters.
#pragma once

#include <memory>
#include <utility>

#include "ui/grid/table/filter_popup_owner.h"
#include "ui/grid/view/grid_popup.h"

namespace platform {
class TStringList;
}

namespace controls {
class TcxButton;
}

namespace grid {

class TcxCustomGridTableController;
class TcxCustomGridTableItem;
class TcxCustomGridTableView;
class TcxGridFilterMRUItem;
class TcxGridFilterPopup;
class TcxGridFilterValueList;

// Separators are never hot nor picked and draw as a double line; the popup
// tells which entries take a check.
class TcxGridFilterPopupListBox : public platform::Derive<TcxGridFilterPopupListBox, TcxGridPopupListBox> {
public:
    explicit TcxGridFilterPopupListBox(TcxGridFilterPopup* popup);
    TcxGridFilterPopup* FilterPopup() const;
    bool IsSeparator(int index);
    bool IsItemCheckable(int index) override;
    void ItemClicked(int index) override;
    void DrawItemText(foundation::TcxCanvas* canvas, int index, platform::TOwnerDrawState state,
                      const platform::TRect& r) override;
    bool DrawItem(foundation::TcxCanvas* canvas, int index, const platform::TRect& r,
                  platform::TOwnerDrawState state) override;

protected:
    void KeyDown(std::uint16_t& key, platform::TShiftState shift) override;
};

class TcxGridFilterPopup : public platform::Derive<TcxGridFilterPopup, TcxCustomGridPopup> {
public:
    explicit TcxGridFilterPopup(TcxCustomGridView* view);
    ~TcxGridFilterPopup() override;

    TcxCustomGridTableView* TableView() const;
    TcxCustomGridTableItem* Item() const { return item_; }
    TcxGridFilterPopupListBox* ListBox() const { return listBox_; }
    controls::TcxButton* ApplyButton() const { return applyButton_; }
    TcxGridFilterValueList* ValueList() const { return valueList_.get(); }
    bool Changed() const { return changed_; }

    virtual void FillStrings();
    virtual void SetupListBox();
    virtual void ApplyCheckedEntries(const TcxGridIndexes& indexes);
    virtual void ApplyEntry(int index);
    virtual bool AppliesCheckedImmediately();
    virtual void GetCheckedEntries(TcxGridIndexes& indexes);
    virtual int GetActiveEntryIndex();
    virtual void LayoutControls();
    virtual void LoadEntries();
    virtual bool ShowsApplyButton();
    // "(Blanks)", values and date periods.
    virtual bool IsCheckableEntry(int index);
    virtual bool IsMultiSelect();
    virtual void UpdateApplyButton();

    void Popup() override;

protected:
    void DoPopupClosed() override;

private:
    void ListClicked(platform::TObject* sender, int index);
    void ApplyClicked(platform::TObject* sender);
    void AddFilterToMRU();

    controls::TcxButton* applyButton_ = nullptr;
    TcxGridFilterPopupListBox* listBox_ = nullptr;
    TcxCustomGridTableItem* item_ = nullptr;
    std::unique_ptr<platform::TStringList> strings_;
    std::unique_ptr<TcxGridFilterValueList> valueList_;
    bool changed_ = false;
    bool appliedImmediately_ = false;
};

// After a layout: an item's filter popup that no header's button took over
// belongs to a header gone out of sight (or gone), and closes.
void CloseFilterPopupWithoutHeader(TcxCustomGridTableController* controller);

class TcxGridFilterMRUItemsPopup : public platform::Derive<TcxGridFilterMRUItemsPopup, TcxCustomGridPopup> {
public:
    explicit TcxGridFilterMRUItemsPopup(TcxCustomGridView* view);
    TcxCustomGridTableView* TableView() const;
    TcxGridPopupListBox* ListBox() const { return listBox_; }
    virtual void FillStrings(platform::TStrings* strings);
    virtual void ApplyEntry(int index);
    virtual int GetItemCount();
    void Popup() override;
    // A press on the filter bar's text, which opened the popup, closes it
    // as one on the drop-down button does; the bar asks (once) whether its
    // press did, so as not to open it again.
    bool ConsumesOwnerClick(platform::HWND window, platform::UINT message, const platform::TPoint& p) override;
    bool TakeBarPressClose() { return std::exchange(barPressClosed_, false); }

private:
    void ListClicked(platform::TObject* sender, int index);

    TcxGridPopupListBox* listBox_ = nullptr;
    bool barPressClosed_ = false;
};

}  // namespace grid
