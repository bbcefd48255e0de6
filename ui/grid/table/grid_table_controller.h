// The controller of the table view: the arrow keys, Home and End, the
// horizontal position and making a column visible, on top of the table
// controller of every table-like view.
#pragma once

#include "ui/grid/table/table_controller.h"

namespace grid {

class TcxGridColumn;
class TcxGridTableView;

class TcxGridTableController : public platform::Derive<TcxGridTableController, TcxCustomGridTableController> {
public:
    using Derive::Derive;

    TcxGridTableView* TableView() const;

    int GetScrollDirectionKind() override { return 0; }
    void MakeItemVisible(TcxCustomGridTableItem* item) override;
    void KeyDown(std::uint16_t& key, platform::TShiftState shift) override;
    bool IsKeyForRecordSelection(std::uint16_t key, platform::TShiftState shift, bool focusedRowChanged) override;
    // A page keeps one row of the last one in view: the last row shown
    // becomes the top (down), the top row becomes the last (up).
    // While a column is sized under auto width, it and the columns before
    // it keep their widths (only it, when it is the last).
    bool IsItemWidthKept(const TcxCustomGridTableItem* item) override;
    void ScrollPageDown() override;
    void ScrollPageUp() override;

protected:
    // Focuses the previous or next column of the focused record; at the
    // edge of a record it goes on to the next record when the view cycles.
    bool FocusNextColumn(bool goForward);
};

}  // namespace grid
