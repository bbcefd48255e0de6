// What the editors priced by distance share (kinds 2, 4 and 5): the
// distance grid between neighbouring stops with its labels and total, the
// checks of distances and stop names, and filling a fare matrix from the
// distances by a fare per kilometre sum.
#pragma once

#include <functional>
#include <optional>

#include "app/stop_grids.h"

namespace app {

class TDistanceGridForm : public platform::Derive<TDistanceGridForm, TStopGridForm> {
public:
    TDistanceGridForm(platform::TComponent* owner, std::uint8_t kind, int numMarchLength, int nameLength);

    controls::TcxGroupBox* GroupBoxRast = nullptr;
    grid::TcxGridTableView* ViewRast = nullptr;
    grid::TcxGridColumn* ColRastName = nullptr;
    grid::TcxGridColumn* ColRastKm = nullptr;

    // Relabels the distance rows next to stop `a` from the names in the
    // stop grid.
    void UpdateRastName(int a);
    // The distance of row `row`; none when its cell is empty.
    std::optional<double> Rast(int row);
    // The fares computed again from the distances.
    virtual void RecalcStoim() = 0;

    // The fare of a distance from a tariff per kilometre as money, to the
    // nearest 1/10000; none when it lies outside the money range.
    static std::optional<platform::Currency> TarifMoney(double tarif, double km);

protected:
    // The stop grid and the distance grid get their rows in one update.
    void SetStopAndRastRows(int count);
    // Fills a matrix walking each row's distances from its stop: the fare of
    // the kilometres so far; a missing distance, or no fare, leaves the rest
    // of the row empty. Every fare cell is emptied first.
    void FillStoim(grid::TcxGridTableView* view,
                   const std::function<std::optional<platform::Currency>(double km)>& fare);
    // Names, distances and every label into the grids from the route.
    void LoadStopsAndRasts();
    // Names and distances into the route; false, with its message, for a
    // name the route file cannot hold.
    bool StoreStopsAndRasts();

private:
    void ColRastKmPropertiesValidate(platform::Variant& displayValue, std::string& errorText, bool& error);
    void ColNameOstNamePropertiesValidate(platform::Variant& displayValue);
    std::string OstNameAt(int stop);
};

}  // namespace app
