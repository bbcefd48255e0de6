// The controller of the table view: the arrow keys, Home and End, the
// horizontal position and making a column visible, on top of the table
// controller of every table-like view.
#pragma once

#include <vector>

#include "ui/foundation/controls/control.h"
#include "ui/grid/table/table_controller.h"

namespace grid {

class TcxGridColumn;
class TcxGridFilterRow;
class TcxGridTableView;

class TcxGridTableController : public platform::Derive<TcxGridTableController, TcxCustomGridTableController> {
public:
    using Derive::Derive;

    TcxGridTableView* TableView() const;

    // The horizontal pixel position: never below 0 nor beyond the data
    // width less the width of the area that scrolls.
    int LeftPos() override { return leftPos_; }
    void SetLeftPos(int value);
    // A new position the view could not follow by shifting its pixels: the
    // view is laid out anew.
    virtual void LeftPosChanged();
    void ScrollData(TcxGridScrollDirection direction);
    bool CanScrollData(TcxGridScrollDirection direction);
    void InitScrollBarsParameters() override;
    void Scroll(foundation::TScrollBarKind kind, foundation::TScrollCode code, int& position) override;
    void AfterViewInfoCalculate() override;

    int GetScrollDirectionKind() override { return 0; }
    void MakeItemVisible(TcxCustomGridTableItem* item) override;
    // Whether the item's cell in the focused record must be scrolled into
    // view: it reaches outside the area the records show in.
    virtual bool IsFocusedCellPartlyHidden(TcxCustomGridTableItem* item);
    void KeyDown(std::uint16_t& key, platform::TShiftState shift) override;
    bool IsKeyForRecordSelection(std::uint16_t key, platform::TShiftState shift, bool focusedRowChanged) override;
    // A page keeps one row of the last one in view: the last row shown
    // becomes the top (down), the top row becomes the last (up).
    // While a column is sized under auto width, it and the columns before
    // it keep their widths (only it, when it is the last).
    bool IsItemWidthKept(const TcxCustomGridTableItem* item) override;
    void ScrollPageDown() override;
    void ScrollPageUp() override;
    // A master view scrolled to its end whose last row shows its details
    // cut takes one more scroll step, which moves that row up and gives
    // its details the room; as a detail (forDetails), a view of one such
    // row does not show all its data.
    virtual bool NeedsExtraScrollStep(bool forDetails);
    int GetScrollBarRecordCount() override;
    int GetMaxTopRecordIndex() override;

    // What drags a column header (the banded view places columns in bands).
    virtual foundation::TcxDragAndDropObjectClass GetColumnHeaderMovingObjectClass();

    // Header presses: a click without a drag sorts by the column.
    TcxGridColumn* PressedColumn() const { return pressedColumn_; }
    void MouseDown(platform::TMouseButton button, platform::TShiftState shift, int x, int y) override;
    void MouseUp(platform::TMouseButton button, platform::TShiftState shift, int x, int y) override;
    // Ctrl removes the column's sorting; Shift adds it to the sorting;
    // otherwise it sorts alone (grouped columns keep theirs). With
    // GroupBySorting the first sorted column is the grouping one.
    void SortByColumn(TcxGridColumn* column, platform::TShiftState shift);

    // Within 15 pixels of a side of the area that scrolls the view scrolls
    // that way: sideways while the mouse is held, any way under a drag.
    void CheckScrollingByMouse(const platform::TPoint& p) override;
    TcxGridScrollDirection GetDragScrollDirection(int x, int y) override;
    bool CanScroll(TcxGridScrollDirection direction) override { return CanScrollData(direction); }
    void DoScroll(TcxGridScrollDirection direction) override { ScrollData(direction); }

    // The rows above the records: Up from the first record goes to the
    // new-item row, then to the filter row; Down comes back. A selected
    // filter row is the focused record while the data keeps its own.
    TcxGridFilterRow* FilterRowRecord();
    TcxCustomGridRecord* NewItemRowRecord();
    bool IsSpecialRowFocused();
    virtual bool FocusSpecialRowAbove();
    virtual bool FocusSpecialRowBelow();
    void FocusLost() override;
    // Entering the filter row posts the edited record; leaving it hides
    // its editor, keeping the value. A record focused otherwise than by a
    // filter row value at work leaves the filter row.
    void FilterRowSelectedChanging(bool selected) override;
    void SelectionChanged() override;
    bool IsDataFullyVisible() override;
    void ApplyingFilterRowValue(bool applying) override { applyingFilterRowValue_ = applying; }
    bool IsApplyingFilterRowValue() const { return applyingFilterRowValue_; }
    void FocusedRecordChanged(int prevRowIndex, int rowIndex) override;
    // The filter row takes an editor in a view that edits nothing.
    bool CanEdit() override;
    TcxCustomGridTableItem* GetIncSearchItem() override;

    // Cell multi-selection: the cells selected are those of the selected
    // records in the selected columns, a span of visible columns from the
    // anchor. A focus moved otherwise than by extending the selection
    // leaves the focused column alone selected and makes it the anchor.
    virtual bool IsCellMultiSelect();
    int SelectedColumnCount() const { return static_cast<int>(selectedColumns_.size()); }
    TcxGridColumn* SelectedColumns(int index) const { return selectedColumns_.at(static_cast<std::size_t>(index)); }
    TcxGridColumn* CellSelectionAnchor() const { return cellSelectionAnchor_; }
    void SetCellSelectionAnchor(TcxGridColumn* column) { cellSelectionAnchor_ = column; }
    // The visible columns from one to the other, in either order; null
    // stands for the first (from) or the last (to).
    void SelectColumns(TcxGridColumn* from, TcxGridColumn* to);
    void SelectAllColumns() { SelectColumns(nullptr, nullptr); }
    void ClearCellSelection();
    // After a key moved the focus between columns: Shift extends from the
    // anchor, otherwise the focused cell alone is selected.
    virtual void UpdateCellSelection(std::uint16_t key, platform::TShiftState shift);
    void SelectAll() override;
    void ClearSelection() override;
    bool CanSelectRangeWithCtrl() override { return !IsCellMultiSelect(); }
    bool CanToggleWithCtrlClick() override { return !IsCellMultiSelect(); }
    bool IsPullFocusingEnabled() override;
    // Pulling past the rows' left or right side moves the focus to the
    // column before or after.
    void GetPullFocusingScrollDirection(int x, int y, TcxGridScrollDirection& direction) override;
    void PullFocusingScroll(TcxGridScrollDirection direction) override;
    void MouseMove(platform::TShiftState shift, int x, int y) override;
    void FocusedItemChanged(TcxCustomGridTableItem* previous) override;
    void ItemRemoved(TcxCustomGridTableItem* item) override;

    // At design time the designer takes presses on tabs, expand buttons,
    // headers, the indicator's header, group summaries and footer cells
    // that show a summary.
    bool IsDesignHitTest(TcxCustomGridHitTest* hitTest) override;
    // A drag resting on a master row's detail tab opens that detail.
    std::unique_ptr<TcxCustomGridDragOpenInfo> CreateDragOpenInfo(TcxCustomGridHitTest* hitTest, int x,
                                                                  int y) override;

    TcxCustomGridCustomizationFormClass GetCustomizationFormClass() override;
    // The form's top stays below the header.
    void CorrectCustomizationFormBounds(platform::TRect& r) override;

protected:
    TcxGridEditingController* CreateEditingController() override;
    TcxCustomGridItemsCustomizationPopup* CreateItemsCustomizationPopup() override;
    TcxCustomGridRecord* GetFocusedRecord() override;

    // Focuses the previous or next column of the focused record; at the
    // edge of a record it goes on to the next record when the view cycles.
    bool FocusNextColumn(bool goForward);

private:
    void TableKeyDown(std::uint16_t& key, platform::TShiftState shift);
    // The focused column alone selected, and the anchor.
    void SelectFocusedColumnOnly();
    // What a press or a pull over a row does to the selected columns.
    void SelectColumnsByMouse(int x, int y, platform::TShiftState shift);

    // The data width and the width of the area that scrolls with it.
    bool HorizontalExtent(int& dataWidth, int& areaWidth);
    int ClampedLeftPos(int value);

    TcxGridColumn* pressedColumn_ = nullptr;
    int leftPos_ = 0;
    bool applyingFilterRowValue_ = false;
    std::vector<TcxGridColumn*> selectedColumns_;
    TcxGridColumn* cellSelectionAnchor_ = nullptr;
    // While a key or a press extends the selection itself.
    int columnSelectionLock_ = 0;
};

}  // namespace grid
