// The view-layer fixture: a grid showing a test view of plain cells in a
// grid of columns and rows, remade on every recalculation as real views
// remake theirs, each cell pressable, hinting, optionally with a popup or a
// custom-draw handler.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/grid/core/tests/grid_test_support.h"
#include "ui/grid/view/cell_view_info.h"
#include "ui/grid/view/grid_controller.h"
#include "ui/grid/view/grid_site.h"
#include "ui/grid/view/hit_tests.h"
#include "ui/grid/view/view_info.h"
#include "ui/grid/view/view_painter.h"

namespace grid::testing {

class TTestCellHitTest : public platform::Derive<TTestCellHitTest, TcxCustomGridViewHitTest> {
public:
    int HitTestCode() const override { return 99; }
    platform::TCursor Cursor() override { return cursor; }
    platform::TCursor cursor = 0;
};

// How a cell is painted: with the base cell painter, as a header or as a
// button of the look.
enum class TTestCellLook { plain, header, button };

class TTestCell : public platform::Derive<TTestCell, TcxCustomGridViewCellViewInfo> {
public:
    TTestCell(TcxCustomGridViewInfo* viewInfo, int column, int row) : Derive(viewInfo), column(column), row(row) {}
    int column, row;
    std::string text;
    bool pressable = true;
    bool multiLine = false;
    bool focused = false;
    bool ellipsis = false;
    platform::TAlignment horz = platform::taLeftJustify;
    foundation::TcxAlignmentVert vert = foundation::vaCenter;
    TTestCellLook look = TTestCellLook::plain;
    TcxCustomGridPopup* popup = nullptr;
    std::function<bool(foundation::TcxCanvas*)> customDraw;
    int clicks = 0;
    // The state painted instead of the cell's own (-1: its own).
    int paintState = -1;
    int calculatedWidth = -1, calculatedHeight = -1;

    std::string GetText() override { return text; }
    bool CanPress() override { return pressable; }
    int GetPaintState() override { return paintState >= 0 ? paintState : CellState(); }
    bool CaptureMouseOnPress() override { return !popup; }
    void Click() override { ++clicks; }
    TcxCustomGridPopup* GetPopup() override { return popup; }
    TcxCustomGridHitTestClass GetHitTestClass() override { return &TTestCellHitTest::StaticClass(); }
    bool HasHint() override { return true; }
    bool GetMultiLine() override { return multiLine; }
    bool GetShowEndEllipsis() override { return ellipsis; }
    bool HasFocusRect() override { return focused; }
    bool HasCustomDraw() override { return static_cast<bool>(customDraw); }
    bool DoCustomDraw(foundation::TcxCanvas* canvas) override { return customDraw(canvas); }
    platform::TAlignment GetAlignmentHorz() override { return horz; }
    foundation::TcxAlignmentVert GetAlignmentVert() override { return vert; }
    foundation::TcxBorders GetBorders() override { return foundation::bRight | foundation::bBottom; }
    int GetBorderWidth(unsigned) override { return 1; }
    platform::TColor GetBorderColor(unsigned) override;
    void GetViewParams(foundation::TcxStyleParams& params) override;
    int CalculateWidth() override { return calculatedWidth >= 0 ? calculatedWidth : Derive::CalculateWidth(); }
    int CalculateHeight() override { return calculatedHeight >= 0 ? calculatedHeight : Derive::CalculateHeight(); }
    TcxGridCellPainterClass GetPainterClass() override;
};

// A painter that draws a header or a button of the look in the cell's
// state.
class TTestCellPainter : public platform::Derive<TTestCellPainter, TcxCustomGridCellPainter> {
public:
    using Derive::Derive;

protected:
    void DrawContent() override;
};

class TTestViewInfo : public platform::Derive<TTestViewInfo, TcxCustomGridViewInfo> {
public:
    using Derive::Derive;
    ~TTestViewInfo() override { cells.clear(); }
    TTestCell* Cell(int column, int row);

    int columns = 4, rows = 3, cellWidth = 90, cellHeight = 24;
    // Sets each new cell up after it is made.
    std::function<void(TTestCell*)> setUp;
    std::vector<std::unique_ptr<TTestCell>> cells;
    int calculations = 0;

protected:
    void DoCalculate() override;
};

class TTestPainter : public platform::Derive<TTestPainter, TcxCustomGridPainter> {
public:
    using Derive::Derive;

protected:
    void PaintContent() override;
};

class TTestView : public platform::Derive<TTestView, TcxCustomGridView> {
public:
    using Derive::Derive;
    TTestViewInfo* TestViewInfo() { return static_cast<TTestViewInfo*>(ViewInfo()); }
    data::TcxDataController* Rows() { return static_cast<data::TcxDataController*>(DataController()); }

protected:
    TcxGridControllerClass GetControllerClass() override { return &CreateViewHandler<TcxCustomGridController>; }
    TcxGridDataControllerClass GetDataControllerClass() override {
        return [](TcxCustomGridView* view) -> data::TcxCustomDataController* { return new TStubDataController(view); };
    }
    TcxGridPainterClass GetPainterClass() override { return &CreateViewHandler<TcxCustomGridPainter, TTestPainter>; }
    TcxGridViewDataClass GetViewDataClass() override { return &CreateViewHandler<TcxCustomGridViewData>; }
    TcxGridViewInfoClass GetViewInfoClass() override {
        return &CreateViewHandler<TcxCustomGridViewInfo, TTestViewInfo>;
    }
};

class ViewTest : public GridTest {
protected:
    void SetUp() override;
    // A test view shown by a new top level of `target` (the fixture's grid
    // when null), laid out.
    TTestView* NewCellsView(TcxGrid* target = nullptr, const std::function<void(TTestCell*)>& setUp = nullptr);
    // The screen point of a site point.
    platform::TPoint ScreenPoint(TcxGridSite* site, platform::TPoint p);
    void MoveTo(TcxGridSite* site, platform::TPoint p);
    void Press(TcxGridSite* site, platform::TPoint p);
    void Release(TcxGridSite* site, platform::TPoint p);
    // The middle of a cell in its site.
    static platform::TPoint Middle(TcxCustomGridCellViewInfo* cell);
};

}  // namespace grid::testing
