// The view-layer fixture.
#include "ui/grid/view/tests/view_test_support.h"

#include "ui/foundation/painters/custom_painter.h"
#include "ui/grid/core/grid_level.h"

namespace grid::testing {

using platform::TPoint;

platform::TColor TTestCell::GetBorderColor(unsigned) {
    const foundation::TcxCustomLookAndFeelPainter* painter = OwnerViewInfo()->LookAndFeelPainter();
    return painter ? painter->GridLineColor() : platform::clGray;
}

void TTestCell::GetViewParams(foundation::TcxStyleParams& params) {
    const foundation::TcxCustomLookAndFeelPainter* painter = OwnerViewInfo()->LookAndFeelPainter();
    params.Font = GetControl()->Font();
    params.TextColor = painter ? painter->ContentTextColor() : platform::clBlack;
    params.Color = painter ? painter->ContentColor() : platform::clWhite;
    // A state other than normal swaps in the look's button face colour, so a hot or pressed plain
    // cell stands out; the text colour stays that of the content.
    if (painter && GetPaintState() != gcsNormal) params.Color = painter->ButtonFaceColor(CellButtonState(GetPaintState()));
}

TcxGridCellPainterClass TTestCell::GetPainterClass() {
    // Only a plain cell keeps the inherited painter. A header or button goes through
    // TTestCellPainter, whose DrawContent draws background and text in one call.
    return look == TTestCellLook::plain ? Derive::GetPainterClass() : &CreateCellPainter<TTestCellPainter>;
}

void TTestCellPainter::DrawContent() {
    auto* cell = static_cast<TTestCell*>(PaintedCell());
    const foundation::TcxCustomLookAndFeelPainter* painter = cell->OwnerViewInfo()->LookAndFeelPainter();
    const foundation::TcxButtonState state = CellButtonState(cell->GetPaintState());
    const platform::TRect r = cell->ClientBounds();
    if (cell->look == TTestCellLook::header)
        painter->PaintHeader(PaintCanvas(), r, cell->TextAreaBounds(), 0, foundation::cxBordersAll, state, cell->HorzAlignment,
                             cell->VertAlignment, false, false, cell->DisplayText, cell->ViewParams.Font,
                             painter->HeaderTextColor(), painter->HeaderColor());
    else
        painter->PaintButton(PaintCanvas(), r, cell->DisplayText, state);
}

TTestCell* TTestViewInfo::Cell(int column, int row) {
    for (auto& cell : cells)
        if (cell->column == column && cell->row == row) return cell.get();
    return nullptr;
}

void TTestViewInfo::DoCalculate() {
    ++calculations;
    // This frees the cells of the last layout, so a pointer got from Cell() is good only until the
    // next recalculation.
    cells.clear();
    const platform::TRect client = ClientBounds();
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column) {
            auto cell = std::make_unique<TTestCell>(this, column, row);
            // Numbers run along the rows from 1: with 4 columns, row 1, column 2 gives 1 * 4 + 2 +
            // 1 = 7.
            cell->text = "Остановка " + std::to_string(row * columns + column + 1);
            // Runs after the default text is set, so it can replace it, and before Calculate, so
            // that the cell is measured with whatever was changed here.
            if (setUp) setUp(cell.get());
            // With cells of 90 by 24, column 2 of row 1 starts 180 right of and 24 below the
            // client corner.
            cell->Calculate(client.Left + column * cellWidth, client.Top + row * cellHeight, cellWidth, cellHeight);
            cells.push_back(std::move(cell));
        }
}

void TTestPainter::PaintContent() {
    auto* viewInfo = static_cast<TTestViewInfo*>(PaintedViewInfo());
    for (auto& cell : viewInfo->cells) {
        cell->Paint(Canvas());
        // Takes the painted cell out of the region that DrawBackground fills after the content;
        // otherwise the background would be painted over the cells.
        ExcludeFromBackground(cell->CellBounds);
    }
}

void ViewTest::SetUp() { GridTest::SetUp(); }

TTestView* ViewTest::NewCellsView(TcxGrid* target, const std::function<void(TTestCell*)>& setUp) {
    if (!target) target = grid;
    auto* view = new TTestView(form);
    view->AfterConstruction();
    // Set before the view gets its control and level, so that the layout those bring about already
    // calls it. It stays in the view info and runs again for each cell remade later.
    view->TestViewInfo()->setUp = setUp;
    view->SetControl(target);
    TcxGridLevel* level = target->AddLevel();
    level->SetGridView(view);
    Pump();
    return view;
}

TPoint ViewTest::ScreenPoint(TcxGridSite* site, TPoint p) { return site->ClientToScreen(p); }

void ViewTest::MoveTo(TcxGridSite* site, TPoint p) {
    const TPoint s = ScreenPoint(site, p);
    screen->MoveMouse(s.X, s.Y);
    Pump();
}

void ViewTest::Press(TcxGridSite* site, TPoint p) {
    const TPoint s = ScreenPoint(site, p);
    screen->MoveMouse(s.X, s.Y);
    screen->MouseDown(s.X, s.Y);
    Pump();
}

void ViewTest::Release(TcxGridSite* site, TPoint p) {
    const TPoint s = ScreenPoint(site, p);
    // The pointer is moved first, so a release at another point than the press also gives the move
    // between them.
    screen->MoveMouse(s.X, s.Y);
    screen->MouseUp(s.X, s.Y);
    Pump();
}

TPoint ViewTest::Middle(TcxCustomGridCellViewInfo* cell) {
    // Halves are rounded by integer division: a cell from 90 to 180 across gives 135.
    return {(cell->CellBounds.Left + cell->CellBounds.Right) / 2, (cell->CellBounds.Top + cell->CellBounds.Bottom) / 2};
}

}  // namespace grid::testing
