// Date cells painted without a control: 10 000 cells of date values against
// text cells showing the same strings, through the same view pair; as a
// grid's unfocused cells (buttons hidden) and with the drop-down button
// against button-edit cells.
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench/common/bench_timing.h"
#include "bench/common/editors_screen.h"
#include "platform/forms/bitmap.h"
#include "platform/rtl/datetext.h"
#include "ui/data/locale/format_controller.h"
#include "ui/editors/button_edit.h"
#include "ui/editors/edit_style.h"
#include "ui/editors/text_edit_properties.h"
#include "ui/editors/text_edit_view.h"
#include "ui/editors_ext/date_edit_properties.h"
#include "ui/foundation/graphics/canvas.h"

using namespace platform;

namespace {

constexpr int kCells = 10000;
constexpr int kCellW = 120, kCellH = 20, kColumns = 8, kRows = 40;

TRect CellRect(int i) { return bench::GridCell(i, kCellW, kCellH, kColumns, kRows); }

}  // namespace

int main() {
    bench::EditorsScreen screen(1000, 1000);
    {
        // The settings apply as long as this object lives. It is declared first in the block and
        // so destroyed last, which keeps them in force for both the making of the strings and the
        // painting.
        data::TcxFormatSettingsScope russian(DefaultFormatSettings());
        bench::CellSurface surface(kCellW * kColumns, kCellH * kRows);
        foundation::TcxCanvas& canvas = *surface.Canvas();
        editors::TcxEditStyle* style = surface.Style();
        editors::TcxDateEditProperties dateProps(nullptr);
        editors::TcxTextEditProperties textProps(nullptr);
        editors::TcxButtonEditProperties buttonProps(nullptr);

        // Departure dates over a few years, some with times.
        std::vector<Variant> dates, texts;
        for (int i = 0; i < kCells; ++i) {
            // The whole part is the day and the fraction the time. For i = 30 it is 30 days after
            // 1 January with 6 / 24 = 0.25 added: 31 January 2020, 06:00. Two values in three have
            // no time, and neither do those where i is a multiple of 24.
            const double value = EncodeDate(2020, 1, 1) + i % 1500 + (i % 3 == 0 ? (i % 24) / 24.0 : 0);
            dates.push_back(Variant::FromDate(value));
            Variant shown;
            // The date properties make the strings themselves, untimed, so the text cells show
            // exactly what the date cells have to work out while painting.
            dateProps.EditToDisplayValue(dates.back(), shown, false);
            texts.push_back(shown);
        }
        // Takes the common base of the three kinds of properties, so the same loop serves both
        // sides and only the view data made by "CreateTextViewData" differs. "values" needs an
        // entry for each of the kCells cells, as it is indexed without a check.
        auto paint = [&](editors::TcxCustomTextEditProperties& props, const std::vector<Variant>& values) {
            editors::TcxCustomTextEditViewInfo info;
            for (int i = 0; i < kCells; ++i) {
                // Allocated for each cell on both sides, so the allocation does not favour either.
                std::unique_ptr<editors::TcxCustomTextEditViewData> data = props.CreateTextViewData(style, true);
                data->CalculateLayout(&canvas, CellRect(i), {-1, -1}, false, &info, false);
                data->EditValueToDrawValue(&canvas, values[i], &info);
                info.Paint(&canvas);
            }
        };
        // Taken in turns, so that a busy moment of the machine weighs on both.
        auto inTurns = [&](const std::function<void()>& ours, const std::function<void()>& reference, double& oursMs,
                           double& referenceMs) {
            // The results are reset on each call; otherwise the second comparison could keep
            // minima from the first.
            oursMs = referenceMs = 1e300;
            for (int round = 0; round < 4; ++round) {
                oursMs = std::min(oursMs, bench::BestMilliseconds(3, ours));
                referenceMs = std::min(referenceMs, bench::BestMilliseconds(3, reference));
            }
        };
        double ours = 0, reference = 0;
        // The style is shared by all cells, so this must be set before the pair is timed. With the
        // buttons hidden the date cells show text alone, and plain text cells are a fair match.
        style->SetButtonTransparency(editors::ebtHideInactive);
        inTurns([&] { paint(dateProps, dates); }, [&] { paint(textProps, texts); }, ours, reference);
        bench::ReportRatio("10000 date cells", ours, "text cells of the same strings", reference, 1.5);
        // Brings the buttons back for the second pair, which is why the reference changes from
        // text to button properties while the strings stay the same.
        style->SetButtonTransparency(editors::ebtNone);
        inTurns([&] { paint(dateProps, dates); }, [&] { paint(buttonProps, texts); }, ours, reference);
        bench::ReportRatio("10000 date cells with button", ours, "button cells of the same strings", reference, 1.5);
    }
    return 0;
}
