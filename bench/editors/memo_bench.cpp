// Memo cells painted without a control: 10 000 cells whose values are 100 KB
// texts against cells holding only their first lines (the cut must copy no
// whole value).
#include <cstdio>
#include <string>

#include "bench/common/bench_timing.h"
#include "bench/common/editors_screen.h"
#include "platform/backend/headless/headless_backend.h"
#include "platform/forms/application.h"
#include "platform/forms/bitmap.h"
#include "platform/forms/screen.h"
#include "platform/rtl/units.h"
#include "ui/editors/edit_style.h"
#include "ui/editors/units.h"
#include "ui/editors_ext/memo_properties.h"
#include "ui/editors_ext/memo_text.h"
#include "ui/foundation/controls/message_windows.h"
#include "ui/foundation/graphics/canvas.h"
#include "ui/foundation/lookandfeel/look_and_feel.h"
#include "ui/foundation/painters/painter_resources.h"

using namespace platform;

namespace {

constexpr int kCells = 10000;
constexpr int kCellW = 120, kCellH = 20, kColumns = 8, kRows = 40;

TRect CellRect(int i) { return bench::GridCell(i, kCellW, kCellH, kColumns, kRows); }

// About 100 KB of route notes, lines of Cyrillic text.
std::string LongValue() {
    std::string text;
    // The size is counted in bytes, and a Cyrillic letter takes two in UTF-8, so there are fewer
    // characters than 100 K. The test comes before each line, so the text ends on a whole line and
    // runs slightly past the limit.
    for (int line = 0; text.size() < 100 * 1024; ++line)
        text += "Рейс " + std::to_string(line) + ": Вокзал — Рынок — Больница — Завод\r\n";
    return text;
}

}  // namespace

int main() {
    bench::EditorsScreen screen(1000, 1000);
    {
        bench::CellSurface surface(kCellW * kColumns, kCellH * kRows);
        foundation::TcxCanvas& canvas = *surface.Canvas();
        editors::TcxEditStyle* style = surface.Style();
        editors::TcxMemoProperties props(nullptr);

        // Both values are built once, ahead of the timing. "LongValue" returns the same text at
        // each call, so the short value is truly the first line of the long one.
        const Variant longValue(LongValue());
        const Variant firstLine(editors::cxMemoFirstLine(LongValue()));
        // The value comes by reference, so the loop itself copies nothing. One copy per cell would
        // move about 1 GB in a pass: 10 000 times 100 KB.
        auto paint = [&](const Variant& value) {
            // Reused for the whole pass, so whatever storage it holds is not set up again for each
            // cell.
            editors::TcxCustomMemoViewInfo info;
            for (int i = 0; i < kCells; ++i) {
                editors::TcxCustomMemoViewData data(&props, style, true);
                data.CalculateLayout(&canvas, CellRect(i), {-1, -1}, false, &info, false);
                // Comes after the layout, which has prepared the view info for this cell, and
                // before the painting that shows the value.
                data.EditValueToDrawValue(&canvas, value, &info);
                info.Paint(&canvas);
            }
        };
        // The two timings share the lambda, properties, style and rectangles and differ in the
        // length of the value alone, so the ratio shows what grows with that length.
        const double ours = bench::BestMilliseconds(5, [&] { paint(longValue); });
        const double reference = bench::BestMilliseconds(5, [&] { paint(firstLine); });
        bench::ReportRatio("10000 memo cells of 100 KB texts", ours, "cells of their first lines", reference, 1.5);
    }
    return 0;
}
