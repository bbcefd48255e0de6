// The controller of a banded view: the band pressed with the mouse and the
// band whose width is being forced, the focus moving from cell to cell
// through the rows of the bands, and Up and Down moving between the lines
// of one record before moving to another record; the bands' quick
// customization popup and the customization form with its bands page.
#pragma once

#include <memory>

#include "ui/grid/table/grid_table_controller.h"

namespace grid {

class TcxGridBand;
class TcxGridBandedTableView;
class TcxGridBandsCustomizationPopup;

using TcxGridBandsPopupClass = TcxGridBandsCustomizationPopup* (*)(TcxGridBandedTableView* view);

class TcxGridBandedTableController
    : public platform::Derive<TcxGridBandedTableController, TcxGridTableController> {
public:
    using Derive::Derive;
    ~TcxGridBandedTableController() override;

    TcxGridBandedTableView* BandedView() const;
    // Made on the first request; lives as long as the controller.
    TcxGridBandsCustomizationPopup* BandsPopup();
    bool HasBandsPopup() const { return !bandsPopupLife_.expired(); }
    virtual TcxGridBandsPopupClass BandsPopupClass();
    void ClosePopups() override;
    TcxCustomGridCustomizationFormClass GetCustomizationFormClass() override;
    TcxGridBand* PressedBand() const { return pressedBand_; }
    // The view repaints for both the band losing and the band getting it.
    void SetPressedBand(TcxGridBand* band);
    // Set only while TcxGridBand::ForceWidth runs.
    TcxGridBand* ForceSizedBand() const { return forceSizedBand_; }
    void SetForceSizedBand(TcxGridBand* band) { forceSizedBand_ = band; }
    // A band that leaves the view is no longer pressed or forced.
    void BandRemoved(TcxGridBand* band);

    // The column above or below the focused one in its band (visible
    // indexes; -1: none).
    virtual int FindVerticalNeighbour(int visibleIndex, bool down, bool cycle);
    bool FocusVerticalNeighbour(int visibleIndex, bool down, bool cycle);
    void KeyDown(std::uint16_t& key, platform::TShiftState shift) override;
    // A band header pressed with the left button stays pressed until the
    // button goes up; a double click on its sizing edge fits the band to
    // its content.
    void MouseDown(platform::TMouseButton button, platform::TShiftState shift, int x, int y) override;
    void MouseUp(platform::TMouseButton button, platform::TShiftState shift, int x, int y) override;
    // A scrolled column comes out from behind the fixed bands; a column of
    // a fixed band needs no sideways scrolling.
    void MakeItemVisible(TcxCustomGridTableItem* item) override;
    // In design mode the grid itself takes clicks on band headers and on
    // the indicator's band header cell.
    bool IsDesignHitTest(TcxCustomGridHitTest* hitTest) override;
    // While a column is sized it keeps its width, and so do the columns
    // left of it in its row, unless it ends its row.
    bool IsItemWidthKept(const TcxCustomGridTableItem* item) override;
    // Column headers are dropped among the bands' rows.
    foundation::TcxDragAndDropObjectClass GetColumnHeaderMovingObjectClass() override;
    // Cells are selected by columns only while every column takes one line.
    bool IsCellMultiSelect() override;
    // Auto-height previews beside fixed bands may change the rows' heights
    // with the position: the view is sized anew.
    void LeftPosChanged() override;
    // A cell of a fixed band never scrolls sideways: it is hidden only
    // below the records, or where the fixed bands are wider than the view
    // and cover or cut it.
    bool IsFocusedCellPartlyHidden(TcxCustomGridTableItem* item) override;

protected:
    // In the order of the cells on screen, band by band.
    int FindNextItem(int fromPosition, bool goForward, bool goOnCycle, bool focusOnlyFocusable, bool& cycled,
                     TcxCustomGridRecord* record) override;

private:
    bool FocusedRecordHasCells();

    TcxGridBand* pressedBand_ = nullptr;
    TcxGridBand* forceSizedBand_ = nullptr;
    TcxGridBandsCustomizationPopup* bandsPopup_ = nullptr;
    std::weak_ptr<void> bandsPopupLife_;
};

}  // namespace grid
