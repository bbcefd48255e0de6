// What the grid benches share: the units a grid needs, and a table view in a
// grid on a form of its own.
#pragma once

#include "platform/forms/application.h"
#include "platform/forms/form.h"
#include "ui/data/values/values_units.h"
#include "ui/editors_ext/numeric_filter_helpers.h"
#include "ui/grid/core/grid_control.h"
#include "ui/grid/core/grid_level.h"
#include "ui/grid/core/grid_units.h"
#include "ui/grid/table/grid_table_view_info.h"
#include "ui/grid/table/table_view.h"
#include "ui/grid/view/grid_site.h"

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
    grid::TcxGridTableViewInfo* Info() { return static_cast<grid::TcxGridTableViewInfo*>(view->ViewInfo()); }
    // Lays the view out and lets the form handle what that queued.
    void Settle() {
        view->ViewInfo()->Recalculate();
        platform::Application->ProcessMessages();
    }
    void Repaint() {
        view->Site()->Invalidate();
        view->Site()->Update();
    }
};

}  // namespace grid_bench
