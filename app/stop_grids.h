// What the route editors with stops share (kinds 1, 2, 4 and 5): the stop
// count, the stop grid, the fare matrices shaped at run time (a label column
// "от r" and money columns "до c" over the stops, the cells under the
// diagonal blank and grey), their drawing and focus rules, and the changed
// flag each grid keeps for the question on closing.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/march_controls.h"

namespace grid {
class TcxCustomGridTableItem;
class TcxCustomGridTableView;
class TcxCustomGridView;
class TcxGrid;
class TcxGridColumn;
class TcxGridTableDataCellViewInfo;
}  // namespace grid

namespace foundation {
class TcxCanvas;
}

namespace platform {
class TControl;
class TWinControl;
}  // namespace platform

namespace app {

// Grid colours of the fare matrices.
constexpr platform::TColor BlankFareColor = 0x808080;
constexpr platform::TColor FareOutOfRangeColor = 0x0000FF;
// Width of every fare matrix column.
constexpr int FareColumnWidth = 60;

// A grid control on `parent` (aligned to its client) showing one table view
// named `name`, with what every route grid has: no inserting, deleting,
// sorting, grouping, filtering or moving of columns, no group box, and
// Enter going to the next cell and wrapping.
grid::TcxGridTableView* NewRouteGridView(platform::TComponent* owner, platform::TWinControl* parent,
                                         const std::string& name);
// The same for a view made by the caller (with the form as its owner).
grid::TcxGridTableView* ShowRouteGridView(grid::TcxGridTableView* view, platform::TWinControl* parent,
                                          const std::string& name);
// A labelled box of the window holding one grid.
controls::TcxGroupBox* NewGridBox(platform::TComponent* owner, platform::TWinControl* parent, const char* name,
                                  const char* caption);

class TStopGridForm : public platform::Derive<TStopGridForm, TParamsMarchForm> {
public:
    // `nameLength`: the characters a stop name takes (18 or 12).
    TStopGridForm(platform::TComponent* owner, std::uint8_t kind, int numMarchLength, int nameLength);
    // The grids outlive this part of the window: their events leave first.
    ~TStopGridForm() override;

    editors::TcxMaskEdit* EditKolOst = nullptr;
    // The route's own rounding and rigidity of kinds 1 and 2; null in 4 and 5.
    editors::TcxComboBox* ComboBoxOkrug = nullptr;
    editors::TcxComboBox* ComboBoxTypJest = nullptr;
    // Shown in kinds 4 and 5; hidden, and stored unset, in kinds 1 and 2.
    editors::TcxCurrencyEdit* EditStrahSbor = nullptr;
    controls::TcxGroupBox* GroupBoxOst = nullptr;
    grid::TcxGridTableView* ViewNameOst = nullptr;
    grid::TcxGridColumn* ColNameOstNum = nullptr;
    grid::TcxGridColumn* ColNameOstName = nullptr;

    // The number of rows of the stop grid.
    int GetOstRowCount();
    // Sets the stop count of all grids; 0 disables them.
    virtual void SetKolOst(std::uint8_t count) = 0;
    // Shapes a fare matrix for the stop grid's count: n - 1 rows and n
    // columns, the cells kept where both shapes have them.
    void BuildStoimView(grid::TcxGridTableView* view);

    grid::TcxGridTableView* ActiveView() override;
    bool IsModified() override;
    void SetModified(bool value) override;

    // The grid's changed flag; false for a view the window does not track.
    bool GridChanged(const grid::TcxCustomGridView* view) const;

    // Cell (r, c) of a fare matrix: the fare from stop r + 1 to stop c + 1,
    // none when the cell is empty.
    static std::optional<platform::Currency> FareCell(grid::TcxGridTableView* view, int row, int column);
    static void SetFareCell(grid::TcxGridTableView* view, int row, int column,
                            std::optional<platform::Currency> fare);
    // Empties every fare cell (c > r).
    static void ClearFares(grid::TcxGridTableView* view);

protected:
    // The count edit's row: a number from 2 to 63 or empty.
    void AddKolOstRow();
    // The rows of kinds 1 and 2: rounding, stop count, rigidity; the fee
    // hidden.
    void AddOwnRoundingRows();
    // The rounding combo changed; the route's maximum fare follows it first.
    virtual void OkrugChanged() {}
    // The header from the parameter box: what the kind has no editor for is
    // unset. False, with its message, for a text the route file cannot hold.
    bool StoreHeader();
    // The parameter box from the header, then the stop count of the grids.
    void LoadHeader();
    // The stop count typed, 255 when empty.
    std::uint8_t KolOstOf();
    // Step one of setting the stop count: the stop grid gets `count` rows
    // numbered from 1 in one update, names kept.
    void SetStopRows(int count);
    // A fare matrix in its own box: shaped at run time, drawn and focused by
    // the shared rules, its changes flagged. Read-only unless `editable`.
    grid::TcxGridTableView* NewFareView(platform::TWinControl* parent, const char* name, bool editable);
    // The money columns' validation event of an editable matrix.
    std::function<void(platform::TObject*, platform::Variant&, std::string&, bool&)> StoimValidate;
    // Stop names into the route (18 characters, empty cell: empty name);
    // false, with its message, for a character the route file cannot hold.
    bool StoreOstNames();
    void LoadOstNames();
    // The grid's changes set its flag; its place in ActiveView's order.
    void TrackGrid(grid::TcxGridTableView* view);
    // Lays the window out, now and on every resize: the parameters at the
    // top left with the `left` boxes sharing the height below them, the
    // `right` boxes sharing the client height beside them.
    void SetBoxes(std::vector<platform::TControl*> left, std::vector<platform::TControl*> right);
    // The largest fare drawn in black.
    virtual platform::Currency MaxFareShown();

private:
    void EditKolOstPropertiesValidate(platform::Variant& displayValue, std::string& errorText, bool& error);
    void EditKolOstPropertiesEditValueChanged();
    void CustomDrawFareCell(foundation::TcxCanvas* canvas, grid::TcxGridTableDataCellViewInfo* cell, bool& done);
    void FareFocusedItemChanged(grid::TcxCustomGridTableView* view, grid::TcxCustomGridTableItem* focused);

    void ArrangeBoxes();

    std::vector<std::pair<grid::TcxGridTableView*, bool>> grids_;
    std::vector<platform::TControl*> leftBoxes_, rightBoxes_;
};

}  // namespace app
