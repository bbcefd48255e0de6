// Number editors: the display text of 10 000 fares through the currency
// edit's properties (the route format, as an unfocused field shows them)
// against FormatFloat of the same values and pattern; and 10 000 calc-edit
// cells of a tariff grid's fares, display text and paint, against text-edit
// cells painting the same strings.
#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench/common/bench_timing.h"
#include "bench/common/editors_screen.h"
#include "platform/rtl/formatsettings.h"
#include "platform/rtl/numformat.h"
#include "platform/rtl/variant.h"
#include "ui/editors/edit_style.h"
#include "ui/editors/text_edit_view.h"
#include "ui/editors_ext/calc_edit.h"
#include "ui/editors_ext/currency_edit.h"
#include "ui/foundation/graphics/canvas.h"

using namespace platform;

namespace {

constexpr int kCellW = 80, kCellH = 20, kColumns = 10, kRows = 40;

void PaintCells(editors::TcxCustomTextEditProperties& props, editors::TcxEditStyle* style,
                foundation::TcxCanvas& canvas, const std::vector<Variant>& values) {
    editors::TcxCustomTextEditViewInfo info;
    for (std::size_t i = 0; i < values.size(); ++i) {
        std::unique_ptr<editors::TcxCustomTextEditViewData> data = props.CreateTextViewData(style, true);
        data->CalculateLayout(&canvas, bench::GridCell(static_cast<int>(i), kCellW, kCellH, kColumns, kRows), {-1, -1}, false, &info, false);
        data->EditValueToDrawValue(&canvas, values[i], &info);
        info.Paint(&canvas);
    }
}

void CalcCells(const std::vector<double>& fares) {
    bench::EditorsScreen screen(900, 900);
    bench::CellSurface surface(kCellW * kColumns, kCellH * kRows);
    foundation::TcxCanvas& canvas = *surface.Canvas();
    editors::TcxEditStyle* style = surface.Style();
    // As a grid styles the cells of a column that shows no edit buttons.
    style->SetButtonTransparency(editors::ebtHideInactive);

    editors::TcxCalcEditProperties calc(nullptr);
    calc.Alignment()->SetHorz(taRightJustify);
    editors::TcxTextEditProperties text(nullptr);
    text.Alignment()->SetHorz(taRightJustify);
    std::vector<Variant> numbers(fares.begin(), fares.end()), strings;
    for (const Variant& v : numbers) {
        std::string shown;
        calc.ConvertValueToText(v, false, shown);
        strings.emplace_back(shown);
    }
    double ours = 1e300, ref = 1e300;
    // Taken in turns, so that a busy moment of the machine weighs on both.
    for (int round = 0; round < 4; ++round) {
        ours = std::min(ours, bench::BestMilliseconds(3, [&] { PaintCells(calc, style, canvas, numbers); }));
        ref = std::min(ref, bench::BestMilliseconds(3, [&] { PaintCells(text, style, canvas, strings); }));
    }
    bench::ReportRatio("10 000 calc-edit cells (display text, layout, paint)", ours, "text-edit cells", ref, 1.5);
}

}  // namespace

int main() {
    TFormatSettingsGuard russian(DefaultFormatSettings());
    const char* format = ",0.00р.;(,0.00р.)";
    std::vector<double> fares;
    for (int i = 0; i < 10000; ++i) fares.push_back((i * 7919 % 200000) / 100.0 - (i % 17 == 0 ? 500 : 0));
    std::vector<Variant> values(fares.begin(), fares.end());

    editors::TcxCurrencyEditProperties props(nullptr);
    props.SetDisplayFormat(format);
    std::size_t sink = 0;
    double ours = 1e300, ref = 1e300;
    for (int round = 0; round < 4; ++round) {
        ours = std::min(ours, bench::BestMilliseconds(3, [&] {
            std::string text;
            for (const Variant& v : values) {
                props.ConvertValueToText(v, false, text);
                sink += text.size();
            }
        }));
        ref = std::min(ref, bench::BestMilliseconds(3, [&] {
            for (double v : fares) sink += FormatFloat(format, v).size();
        }));
    }
    bench::ReportRatio("currency display text, 10 000 fares", ours, "FormatFloat", ref, 1.5);
    std::printf("(%zu characters)\n", sink);
    CalcCells(fares);
    return 0;
}
