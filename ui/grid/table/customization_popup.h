// The quick customization popups: a check list of a view's objects (items,
// columns, bands) in which a check shows or hides the object and dragging
// entries reorders them; the items popup of table-like views and the table
// view's columns popup, which tells the view of each column it changes.
#pragma once

#include <memory>
#include <vector>

#include "ui/foundation/painters/painter_types.h"
#include "ui/grid/view/grid_popup.h"

namespace controls {
class TcxCheckListBox;
}

namespace foundation {
class TcxDragAndDropArrow;
class TcxTimer;
}  // namespace foundation

namespace grid {

class TcxCustomGridTableItem;
class TcxCustomGridTableView;

// Which way the list scrolls while an entry is dragged near its side.
enum TcxGridPopupScrollDirection : int { psdNone = 0, psdBackward = 1, psdForward = 2 };

class TcxCustomGridCustomizationPopup
    : public platform::Derive<TcxCustomGridCustomizationPopup, TcxCustomGridPopup> {
public:
    explicit TcxCustomGridCustomizationPopup(TcxCustomGridView* view);
    ~TcxCustomGridCustomizationPopup() override;
    controls::TcxCheckListBox* CheckListBox() const { return checkListBox_; }
    // The entry before which dragged entries would go; -1 for none.
    int DropIndex() const { return dropIndex_; }
    bool IsDragging() const { return dragging_; }
    TcxGridPopupScrollDirection ScrollingDirection() const { return scrollingDirection_; }
    foundation::TcxTimer* ScrollingTimer() const { return scrollingTimer_.get(); }

    virtual void FillItems() = 0;
    virtual void AdjustSize(bool showAll);
    virtual void SetItemChecked(int index, bool checked);
    virtual void CreateControls();
    // The widest entry plus 10 pixels.
    virtual int GetColumnWidth();
    virtual int GetMaxDropDownCount() = 0;
    virtual bool IsReorderingAllowed() = 0;
    virtual void SetObjectChecked(platform::TObject* object, bool checked) = 0;
    virtual int GetObjectPosition(platform::TObject* object) = 0;
    virtual void SetObjectPosition(platform::TObject* object, int position) = 0;

    void Popup() override;
    // The drop index for a point of the list (in its client coordinates).
    int DropIndexAt(const platform::TPoint& p);
    // Moves the dragged (selected) entries before the entry at the index.
    void DropAt(int index);

protected:
    void DoPopupClosed() override;
    // The objects' positions change inside one update of the view.
    virtual void BeginObjectsUpdate() {}
    virtual void EndObjectsUpdate() {}

private:
    void ListClickCheck(platform::TObject* sender, int index, foundation::TcxCheckBoxState prevState,
                        foundation::TcxCheckBoxState newState);
    void ListKeyDown(platform::TObject* sender, std::uint16_t& key, platform::TShiftState shift);
    // At design time a click selects the checked entries' objects.
    void ListClick(platform::TObject* sender);
    void ListMouseDown(platform::TObject* sender, platform::TMouseButton button, platform::TShiftState shift, int x,
                       int y);
    void ListMouseMove(platform::TObject* sender, platform::TShiftState shift, int x, int y);
    void ListMouseUp(platform::TObject* sender, platform::TMouseButton button, platform::TShiftState shift, int x,
                     int y);
    void DragOver(const platform::TPoint& p);
    void SetDropIndex(int index);
    void ShowDropMarks();
    void EndDrag();
    void StartScrolling(TcxGridPopupScrollDirection direction);
    void StopScrolling();
    void ScrollingTimerTick(platform::TObject* sender);
    int RowHeight();

    controls::TcxCheckListBox* checkListBox_ = nullptr;
    int dropIndex_ = -1;
    TcxGridPopupScrollDirection scrollingDirection_ = psdNone;
    std::unique_ptr<foundation::TcxTimer> scrollingTimer_;
    std::unique_ptr<foundation::TcxDragAndDropArrow> dropMarks_[2];
    int pressedIndex_ = -1;
    std::vector<platform::TObject*> draggedObjects_;
    platform::TPoint pressPoint_{};
    platform::TPoint lastDragPoint_{};
    bool dragging_ = false;
};

// The items of a table-like view: checked while visible, in index order.
class TcxCustomGridItemsCustomizationPopup
    : public platform::Derive<TcxCustomGridItemsCustomizationPopup, TcxCustomGridCustomizationPopup> {
public:
    using Derive::Derive;
    TcxCustomGridTableView* TableView() const;

    void FillItems() override;
    int GetMaxDropDownCount() override;
    bool IsReorderingAllowed() override;
    void SetObjectChecked(platform::TObject* object, bool checked) override;
    int GetObjectPosition(platform::TObject* object) override;
    void SetObjectPosition(platform::TObject* object, int position) override;

protected:
    void BeginObjectsUpdate() override;
    void EndObjectsUpdate() override;
};

// The table view's columns: each column whose visibility or place the
// popup changed is told to the view.
class TcxGridColumnsCustomizationPopup
    : public platform::Derive<TcxGridColumnsCustomizationPopup, TcxCustomGridItemsCustomizationPopup> {
public:
    using Derive::Derive;
    void SetObjectChecked(platform::TObject* object, bool checked) override;
    void SetObjectPosition(platform::TObject* object, int position) override;
};

}  // namespace grid
