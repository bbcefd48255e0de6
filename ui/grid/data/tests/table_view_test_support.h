// The fixture of the grid's data tests: a grid on a form showing a
// table-like view whose records can be laid out by hand, with the editors
// started, and columns bound to fields of a value type.
#pragma once

#include <string>
#include <cstdint>
#include <vector>

#include "platform/forms/form.h"
#include "ui/foundation/controls/tests/controls_test_support.h"
#include "ui/grid/core/grid_control.h"
#include "ui/grid/data/grid_data_controller.h"
#include "ui/grid/data/table_view_data.h"
#include "ui/grid/table/custom_table_view.h"
#include "ui/grid/table/table_item.h"

namespace foundation {
class TcxStyle;
}

namespace grid::testing {

// A data row: it has cells.
class TTestRecord : public platform::Derive<TTestRecord, TcxCustomGridRecord> {
public:
    using Derive::Derive;
    bool HasCells() override { return true; }
};

class TTestViewData : public platform::Derive<TTestViewData, TcxCustomGridTableViewData> {
public:
    using Derive::Derive;

protected:
    TcxGridRecordClass GetRecordClass(const data::TcxRowDescription&) override;
};

class TTestTableView : public platform::Derive<TTestTableView, TcxCustomGridTableView> {
public:
    using Derive::Derive;
    // Logs "row" or "row:item caption" for every repaint of a record.
    void InvalidateRecordArea(TcxCustomGridRecord* record, TcxCustomGridTableItem* item) override;
    void MakeFocusedRecordVisible() override { ++madeVisible; }

    std::vector<std::string> repaints;
    int madeVisible = 0;

protected:
    TcxGridControllerClass GetControllerClass() override { return &CreateViewHandler<TcxCustomGridController>; }
    TcxGridPainterClass GetPainterClass() override { return &CreateViewHandler<TcxCustomGridPainter>; }
    TcxGridViewInfoClass GetViewInfoClass() override { return &CreateViewHandler<TcxCustomGridViewInfo>; }
    TcxGridViewDataClass GetViewDataClass() override {
        return &CreateViewHandler<TcxCustomGridViewData, TTestViewData>;
    }
};

class TableViewTest : public foundation::testing::ControlsTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // The view of the grid's top level.
    TTestTableView* NewView();
    // A column of the view bound to a field of the value type ("" keeps
    // the default, a string).
    TcxCustomGridTableItem* AddColumn(TTestTableView* view, const std::string& valueType = {},
                                      const std::string& caption = {});
    // Lays the rows out: each gets a view info (freed with the fixture).
    void LayOut(TTestTableView* view, int first, int last);
    // A style, owned by the form, whose font is the grid's at another size.
    foundation::TcxStyle* FontSizeStyle(int size);
    // The grid's pixels as the screen shows them now.
    std::vector<std::uint32_t> GridPixels();

    platform::TForm* form = nullptr;
    TcxGrid* grid = nullptr;
    std::vector<std::unique_ptr<TcxGridRecordLink>> viewInfos;
};

}  // namespace grid::testing
