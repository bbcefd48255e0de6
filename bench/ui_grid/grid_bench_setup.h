// What the grid benches share: the units a grid needs, and a table view in a
// grid on a form of its own.
#pragma once

#include "platform/forms/form.h"
#include "ui/data/values/values_units.h"
#include "ui/editors_ext/numeric_filter_helpers.h"
#include "ui/grid/core/grid_control.h"
#include "ui/grid/core/grid_level.h"
#include "ui/grid/core/grid_units.h"
#include "ui/grid/table/table_view.h"

namespace grid_bench {

inline void AddGridBenchUnits() {
    data::AddDataValueUnits();
    editors::AddNumberEditorUnits();
    grid::AddGridUnits();
}

struct TableOnForm {
    platform::TForm form{nullptr};
    grid::TcxGrid* control = nullptr;
    grid::TcxGridTableView* view = nullptr;

    TableOnForm() {
        control = new grid::TcxGrid(&form);
        control->SetParent(&form);
        view = new grid::TcxGridTableView(&form);
        view->AfterConstruction();
        view->SetControl(control);
        control->AddLevel()->SetGridView(view);
    }
};

}  // namespace grid_bench
