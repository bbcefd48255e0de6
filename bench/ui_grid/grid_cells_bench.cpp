// Times a page of 500 plain cells (background, text, borders) through the
// cell painters against FillRect and ExtTextOut per cell on the same DC (at
// most 1.3x), and the hit test with the state update of one mouse move over
// that page against a plain PtInRect walk of its rectangles (at most 2x).
#include "bench/common/bench_timing.h"
#include "bench/common/editors_screen.h"

#include <memory>
#include <string>
#include <vector>

#include "platform/forms/graphics_objects.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/text.h"
#include "ui/foundation/graphics/canvas.h"
#include "ui/grid/view/cell_view_info.h"
#include "ui/grid/view/view_painter.h"

using namespace platform;

namespace {

constexpr int kColumns = 20, kRows = 25, kWidth = 60, kHeight = 18;

class TBenchHitTest : public Derive<TBenchHitTest, grid::TcxCustomGridHitTest> {
public:
    int HitTestCode() const override { return 107; }
};

// A data cell as the road's grids draw them: a fill, a text and the grid
// lines on the right and at the bottom.
class TBenchCell : public Derive<TBenchCell, grid::TcxCustomGridCellViewInfo> {
public:
    TBenchCell(foundation::TcxCanvas* canvas, TFont* font, std::string text)
        : canvas_(canvas), font_(font), text_(std::move(text)) {}
    foundation::TcxCanvas* GetCanvas() override { return canvas_; }
    grid::TcxCustomGridHitTestClass GetHitTestClass() override { return &TBenchHitTest::StaticClass(); }
    std::string GetText() override { return text_; }
    bool CanPress() override { return true; }
    foundation::TcxBorders GetBorders() override { return foundation::bRight | foundation::bBottom; }
    int GetBorderWidth(unsigned) override { return 1; }
    TColor GetBorderColor(unsigned) override { return clSilver; }
    foundation::TcxAlignmentVert GetAlignmentVert() override { return foundation::vaCenter; }
    void GetViewParams(foundation::TcxStyleParams& params) override {
        params.Color = clWindow;
        params.TextColor = clWindowText;
        params.Font = font_;
    }

private:
    foundation::TcxCanvas* canvas_;
    TFont* font_;
    std::string text_;
};

}  // namespace

int main() {
    bench::EditorsScreen screen(1400, 600);
    bench::CellSurface surface(kColumns * kWidth, kRows * kHeight);
    foundation::TcxCanvas* canvas = surface.Canvas();
    TFont font;
    std::vector<std::unique_ptr<TBenchCell>> cells;
    std::vector<TRect> rects;
    std::vector<std::string> texts;
    for (int i = 0; i < kColumns * kRows; ++i) {
        const TRect r = bench::GridCell(i, kWidth, kHeight, kColumns, kRows);
        texts.push_back("Остановка " + std::to_string(i + 1));
        auto cell = std::make_unique<TBenchCell>(canvas, &font, texts.back());
        cell->Calculate(r.Left, r.Top, kWidth, kHeight);
        cells.push_back(std::move(cell));
        rects.push_back(r);
    }

    const double ours = bench::BestMilliseconds(20, [&] {
        for (auto& cell : cells) cell->Paint(canvas);
    });
    HDC dc = canvas->DCHandle();
    const double plain = bench::BestMilliseconds(20, [&] {
        canvas->AssignFont(&font);
        HBRUSH brush = GetSysColorBrush(COLOR_WINDOW);
        for (std::size_t i = 0; i < rects.size(); ++i) {
            FillRect(dc, &rects[i], brush);
            ExtTextOut(dc, rects[i].Left + 2, rects[i].Top + 2, ETO_CLIPPED, &rects[i], texts[i].c_str(),
                       static_cast<int>(texts[i].size()), nullptr);
        }
    });
    bench::ReportRatio("500 cells painted", ours, "FillRect + ExtTextOut", plain, 1.3);

    // One mouse move: the cell under the point, its hit test and its state.
    std::vector<TPoint> moves;
    for (int i = 0; i < 2000; ++i) moves.push_back({(i * 37) % (kColumns * kWidth), (i * 11) % (kRows * kHeight)});
    const double hits = bench::BestMilliseconds(20, [&] {
        for (const TPoint& p : moves)
            for (auto it = cells.rbegin(); it != cells.rend(); ++it)
                if (grid::TcxCustomGridHitTest* hitTest = (*it)->GetHitTest(p)) {
                    (*it)->MouseMove(hitTest, 0);
                    break;
                }
    });
    int found = 0;
    const double walk = bench::BestMilliseconds(20, [&] {
        for (const TPoint& p : moves)
            for (auto it = rects.rbegin(); it != rects.rend(); ++it)
                if (PtInRect(&*it, p)) {
                    ++found;
                    break;
                }
    });
    bench::ReportRatio("hit test and state per move", hits, "PtInRect walk", walk, 2.0);
    return found > 0 ? 0 : 1;
}
