// The read-only route lists.
#include "app/list_grid.h"

#include "platform/rtl/variant.h"
#include "routes/march_data.h"
#include "ui/editors/edit_properties_parts.h"
#include "ui/editors_ext/image_combo_box_properties.h"
#include "ui/grid/core/grid_control.h"
#include "ui/grid/core/grid_level.h"
#include "ui/grid/data/grid_item_data_binding.h"
#include "ui/grid/table/custom_table_options.h"
#include "ui/grid/table/grid_column.h"
#include "ui/grid/table/table_options.h"
#include "ui/grid/table/table_view.h"

namespace app {

using namespace platform;

// Builds the grids that show routes as read-only tables. The view returned here has no columns
// yet: the caller adds them through AddListColumn and AddKindColumn, and the second is itself made
// by the first and then given a list of names. Grid, view and owner are tied together here, while
// the functions themselves keep no state between calls.
grid::TcxGridTableView* NewListGridView(TComponent* owner, TWinControl* parent, const std::string& name) {
    auto* control = new grid::TcxGrid(owner);
    control->SetName("Grid" + name);
    control->SetParent(parent);
    control->SetAlign(alClient);
    auto* view = new grid::TcxGridTableView(owner);
    view->AfterConstruction();
    view->SetName(name);
    view->SetControl(control);
    control->AddLevel()->SetGridView(view);
    view->TableOptionsData()->SetEditing(false);
    view->TableOptionsData()->SetInserting(false);
    view->TableOptionsData()->SetDeleting(false);
    view->OptionsSelection()->SetCellSelect(false);
    view->OptionsCustomize()->SetColumnSorting(false);
    view->OptionsCustomize()->SetColumnGrouping(false);
    view->OptionsCustomize()->SetColumnFiltering(false);
    view->OptionsCustomize()->SetColumnMoving(false);
    view->OptionsView()->SetGroupByBox(false);
    view->OptionsView()->SetIndicator(true);
    view->OptionsView()->SetColumnAutoWidth(true);
    view->OptionsView()->SetHeaderAutoHeight(true);
    return view;
}

grid::TcxGridColumn* AddListColumn(grid::TcxGridTableView* view, const char* name, const char* caption,
                                   const char* valueType, int width, TListAlign align) {
    grid::TcxGridColumn* column = view->AddColumn();
    column->SetName(name);
    column->SetCaption(caption);
    column->SetWidth(width);
    column->DataBinding()->SetValueType(valueType);
    // A left-aligned column keeps the properties it was born with. The other two need an editor
    // class first, because the alignment is set on the properties object that belongs to that
    // class.
    if (align != TListAlign::Left) {
        column->SetPropertiesClassName("TcxTextEditProperties");
        column->Properties()->Alignment()->SetHorz(align == TListAlign::Centre ? taCenter : taRightJustify);
    }
    return column;
}

// The cells hold the kind as a number and the item list turns it into text, so the caller stores
// integers, not names. The cast below relies on the class name set just before it.
grid::TcxGridColumn* AddKindColumn(grid::TcxGridTableView* view, const char* name) {
    grid::TcxGridColumn* column = AddListColumn(view, name, "Тип", "Integer", 170);
    column->SetPropertiesClassName("TcxImageComboBoxProperties");
    auto* properties = static_cast<ui::TcxImageComboBoxProperties*>(column->Properties());
    auto add = [properties](int value, const char* description) {
        ui::TcxImageComboBoxItem* item = properties->Items()->Add();
        item->SetValue(Variant(value));
        item->SetDescription(description);
    };
    add(-1, "Не определен");
    // The loop index is both the stored value and the index of its name: a cell holding 2 shows
    // MarchKindNames[2].
    for (int kind = 0; kind < routes::MarchKindCount; ++kind) add(kind, routes::MarchKindNames[kind]);
    return column;
}

}  // namespace app
