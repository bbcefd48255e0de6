// The grid data tests' fixture.
#include "ui/grid/data/tests/table_view_test_support.h"

#include "platform/rtl/units.h"
#include "ui/controls/tabs/tab_painters_unit.h"
#include "ui/data/values/values_units.h"
#include "ui/editors/units.h"
#include "ui/editors_ext/date_edit.h"
#include "ui/editors_ext/default_editors.h"
#include "ui/editors_ext/numeric_filter_helpers.h"
#include "ui/foundation/lookandfeel/styles.h"
#include "ui/grid/core/grid_level.h"
#include "ui/grid/core/grid_units.h"
#include "ui/grid/data/grid_item_data_binding.h"

namespace grid::testing {

// Builds the environment that the grid's data tests run in and the small helpers they call. SetUp
// starts the units and editors and puts a grid on a form; NewView then attaches a view to a new
// level, AddColumn gives it columns, and LayOut links records to view infos. The view makes a
// TTestRecord for every row, whatever the row describes, so group rows get one too. TearDown takes
// it all apart in an order that matters.
TcxGridRecordClass TTestViewData::GetRecordClass(const data::TcxRowDescription&) {
    return [](TcxCustomGridTableViewData* viewData, const data::TcxRowDescription& info,
              int index) -> std::unique_ptr<TcxCustomGridRecord> {
        return std::make_unique<TTestRecord>(viewData, info, index);
    };
}

// The record is required, while a null item stands for the whole record. The base method is not
// called, so the request ends in the log.
void TTestTableView::InvalidateRecordArea(TcxCustomGridRecord* record, TcxCustomGridTableItem* item) {
    repaints.push_back(std::to_string(record->Index()) + (item ? ":" + item->Caption() : std::string()));
}

void TableViewTest::SetUp() {
    ControlsTest::SetUp();
    data::AddDataValueUnits();
    editors::AddEditorUnits();
    editors::AddNumberEditorUnits();
    editors::AddDateEditUnit();
    AddGridUnits();
    // Level tabs of details draw through the tab painters.
    controls::AddTabPainterUnits();
    // Units are started together here, so each one has to be added above this call.
    platform::InitializeUnits();
    editors::RegisterDefaultEditors();
    form = MakeForm();
    grid = new TcxGrid(form);
    grid->SetParent(form);
    grid->SetBounds(10, 10, 360, 260);
}

void TableViewTest::TearDown() {
    // The links go first, while the records they point to still exist; freeing the form then takes
    // the grid and the other objects it owns.
    viewInfos.clear();
    platform::TObject::Free(form);
    editors::UnregisterDefaultEditors();
    ControlsTest::TearDown();
}

TTestTableView* TableViewTest::NewView() {
    auto* view = new TTestTableView(form);
    view->AfterConstruction();
    view->SetControl(grid);
    grid->AddLevel()->SetGridView(view);
    return view;
}

TcxCustomGridTableItem* TableViewTest::AddColumn(TTestTableView* view, const std::string& valueType,
                                                 const std::string& caption) {
    auto* item = new TcxCustomGridTableItem(form);
    view->AddItem(item);
    if (!valueType.empty()) item->DataBinding()->SetValueType(valueType);
    if (!caption.empty()) item->SetCaption(caption);
    return item;
}

// Both ends are included, and nothing is laid out when last is below first.
void TableViewTest::LayOut(TTestTableView* view, int first, int last) {
    for (int row = first; row <= last; ++row)
        viewInfos.push_back(std::make_unique<TcxGridRecordLink>(view->TableViewData()->Records(row)));
}

std::vector<std::uint32_t> TableViewTest::GridPixels() {
    const std::vector<std::uint32_t> shot = screen->ComposeScreen();
    const platform::TPoint origin = grid->ClientToScreen({0, 0});
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < grid->Height(); ++y)
        for (int x = 0; x < grid->Width(); ++x)
            pixels.push_back(shot.at(static_cast<std::size_t>((origin.Y + y) * screen->width() + origin.X + x)));
    // Pixels are in row order, so the grid's point (x, y) is at y * Width() + x; at the 360 by 260
    // set in SetUp that makes 93600 entries.
    return pixels;
}

foundation::TcxStyle* TableViewTest::FontSizeStyle(int size) {
    platform::TFont font;
    font.Assign(grid->Font());
    font.SetSize(size);
    // Each call creates another repository owned by the form, so the style stays usable until
    // TearDown.
    foundation::TcxStyle* style = (new foundation::TcxStyleRepository(form))->CreateStyle();
    style->SetFont(&font);
    return style;
}

}  // namespace grid::testing
