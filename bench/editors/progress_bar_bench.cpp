// The progress bar: 1 000 position updates of the exchange window's bar
// (321 x 21 pixels, percentage text), each laid out and painted, against a
// fill plus DrawText of the same bar on a memory DC; and 10 000 progress
// cells painted without a control against as many fills plus texts.
#include <algorithm>
#include <cstdio>
#include <string>

#include "bench/common/bench_timing.h"
#include "bench/common/editors_screen.h"
#include "platform/backend/headless/headless_backend.h"
#include "platform/forms/application.h"
#include "platform/forms/bitmap.h"
#include "platform/forms/form.h"
#include "platform/forms/screen.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/text.h"
#include "platform/rtl/units.h"
#include "ui/editors/edit_style.h"
#include "ui/editors/units.h"
#include "ui/editors_ext/progress_bar.h"
#include "ui/editors_ext/progress_bar_view.h"
#include "ui/foundation/controls/message_windows.h"
#include "ui/foundation/graphics/canvas.h"
#include "ui/foundation/lookandfeel/look_and_feel.h"
#include "ui/foundation/painters/painter_resources.h"

using namespace platform;

namespace {

constexpr int kUpdates = 1000;
constexpr int kCells = 10000;
constexpr int kCellW = 80, kCellH = 20, kColumns = 10;

TRect CellRect(int i) { return bench::GridCell(i, kCellW, kCellH, kColumns, 40); }

// The bare drawing the bar is measured against.
void FillAndText(HDC dc, const TRect& r, HBRUSH filled, HBRUSH empty, int percent) {
    // Integer arithmetic rounds the split down: 25 percent of 321 pixels is 80. At 0 the left
    // rectangle is empty and at 100 the right one, so both ends need no special case.
    const int split = r.Left + (r.Right - r.Left) * percent / 100;
    const TRect left{r.Left, r.Top, split, r.Bottom}, right{split, r.Top, r.Right, r.Bottom};
    FillRect(dc, &left, filled);
    FillRect(dc, &right, empty);
    const std::string text = std::to_string(percent) + " %";
    // "DrawText" takes a rectangle it may write to, while "r" is const, so it works on a copy.
    TRect t = r;
    DrawText(dc, text.data(), static_cast<int>(text.size()), &t, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

}  // namespace

int main() {
    bench::EditorsScreen screen(900, 900);
    {
        bench::CellSurface surface(kCellW * kColumns, kCellH * 40);
        foundation::TcxCanvas& canvas = *surface.Canvas();
        HDC dc = canvas.DCHandle();
        // Both brushes are made once, outside the timed code, and serve the bar and the cells, so
        // the reference is not charged for creating them.
        HBRUSH navy = CreateSolidBrush(RGB(0, 0, 128));
        HBRUSH face = CreateSolidBrush(RGB(212, 208, 200));
        // Without it each text would fill its own background over the two fills. The mode stays
        // set in the DC, so one call serves all the reference drawing below.
        SetBkMode(dc, TRANSPARENT);

        auto* form = new TForm(Application);
        form->SetBounds(0, 0, 360, 120);
        auto* bar = new ui::TcxProgressBar(form);
        bar->SetParent(form);
        bar->SetBounds(10, 20, 321, 21);
        // With the maximum at 1000, a position is tenths of a percent, which is why the reference
        // divides by 10.
        bar->Properties()->SetMax(kUpdates);
        form->Show();
        // Paints the bar once before the timing, so the first update does not bear the cost of the
        // first painting.
        form->Update();
        auto updates = [&] {
            for (int i = 1; i <= kUpdates; ++i) {
                // Jumps between the two ends: 1, 998, 3, 996 and so on, up to 999 and 0. No
                // position equals the one before it, even from one pass to the next, so no update
                // can be skipped as unchanged.
                bar->SetPosition(i % 2 ? i : kUpdates - i);
                // Has the change painted at once; otherwise many changes could merge into a single
                // painting.
                bar->Update();
            }
        };
        auto bareBar = [&] {
            // Runs through the same positions as the bar, with the percentage rounded down: 998
            // gives 99.
            for (int i = 1; i <= kUpdates; ++i) FillAndText(dc, {0, 0, 321, 21}, navy, face, (i % 2 ? i : kUpdates - i) / 10);
        };
        double barMs = 1e300, bareBarMs = 1e300;
        // Taken in turns, so that a busy moment of the machine weighs on both.
        for (int round = 0; round < 4; ++round) {
            // Keeps the lowest figure over the four rounds; the seed of 1e300 is replaced in the
            // first.
            barMs = std::min(barMs, bench::BestMilliseconds(3, updates));
            bareBarMs = std::min(bareBarMs, bench::BestMilliseconds(3, bareBar));
        }
        bench::ReportRatio("1000 position updates of a 321 px bar", barMs, "FillRect + DrawText", bareBarMs, 2);

        editors::TcxEditStyle* style = surface.Style();
        ui::TcxProgressBarProperties props(nullptr);
        auto cells = [&] {
            ui::TcxCustomProgressBarViewInfo info;
            for (int i = 0; i < kCells; ++i) {
                ui::TcxCustomProgressBarViewData data(&props, style, true);
                // The value goes into the view info before the layout, so the layout already has
                // the position to work from. The remainder by 101 covers both ends, 0 and 100.
                data.EditValueToDrawValue(Variant(i % 101), &info);
                data.CalculateLayout(&canvas, CellRect(i), {-1, -1}, false, &info, false);
                info.Paint(&canvas);
            }
        };
        auto bareCells = [&] {
            // Uses the same rectangles and percentages as the cells above, so both sides fill
            // equal areas and write equal numbers.
            for (int i = 0; i < kCells; ++i) FillAndText(dc, CellRect(i), navy, face, i % 101);
        };
        double cellsMs = 1e300, bareCellsMs = 1e300;
        for (int round = 0; round < 4; ++round) {
            cellsMs = std::min(cellsMs, bench::BestMilliseconds(3, cells));
            bareCellsMs = std::min(bareCellsMs, bench::BestMilliseconds(3, bareCells));
        }
        bench::ReportRatio("10000 progress cells (view data, layout, paint)", cellsMs, "FillRect + DrawText",
                           bareCellsMs, 2);
        // Frees the bar along with the form that owns it.
        delete form;
        // The brushes were only passed to "FillRect" and never selected into the DC, so they can
        // be deleted while it still exists.
        DeleteObject(navy);
        DeleteObject(face);
    }
    return 0;
}
