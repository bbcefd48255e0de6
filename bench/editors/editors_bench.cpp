// Editor cells painted without a control: 10 000 cells of a base editor with
// an ellipsis button in 50 colours, each made by a fresh view data, laid out
// and painted on a memory canvas, against a bare fill plus edge of the same
// rectangles; how many brushes the cache makes once warm; and how many
// windows 1 000 in-place activations of one column make.
#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "bench/common/bench_timing.h"
#include "bench/common/editors_screen.h"
#include "platform/backend/headless/headless_backend.h"
#include "platform/forms/application.h"
#include "platform/forms/bitmap.h"
#include "platform/forms/form.h"
#include "platform/forms/screen.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/gdi.h"
#include "platform/rtl/units.h"
#include "ui/editors/brush_cache.h"
#include "ui/editors/edit_buttons.h"
#include "ui/editors/edit_properties.h"
#include "ui/editors/edit_control.h"
#include "ui/editors/edit_style.h"
#include "ui/editors/inplace_edit_list.h"
#include "ui/editors/edit_view.h"
#include "ui/editors/units.h"
#include "ui/foundation/controls/message_windows.h"
#include "ui/foundation/graphics/canvas.h"
#include "ui/foundation/lookandfeel/look_and_feel.h"
#include "ui/foundation/painters/painter_resources.h"

using namespace platform;

namespace {

constexpr int kCells = 10000;
constexpr int kColours = 50;
constexpr int kCellW = 80, kCellH = 20, kColumns = 10;

// Ten columns by 40 rows fill the 800 x 800 bitmap, and later cells wrap round to the top. Cell
// 415 is column 5, row 41 % 40 = 1, hence {400, 20, 480, 40}.
TRect CellRect(int i) {
    const int x = (i % kColumns) * kCellW, y = (i / kColumns % 40) * kCellH;
    return {x, y, x + kCellW, y + kCellH};
}

}  // namespace

int main() {
    bench::EditorsScreen screen(800, 800);
    {
        TBitmap bitmap;
        bitmap.SetPixelFormat(pf32bit);
        bitmap.SetSize(kCellW * kColumns, kCellH * 40);
        foundation::TcxCanvas canvas(bitmap.Canvas());

        foundation::TcxContainerStyles styles(nullptr, &foundation::NewContainerStyle<editors::TcxEditStyle>);
        // The cast holds because the container was given the factory for "TcxEditStyle" on the
        // line before; another factory would make it invalid.
        auto* style = static_cast<editors::TcxEditStyle*>(styles.NormalStyle());
        style->SetButtonStyle(editors::btsFlat);
        editors::TcxCustomEditProperties props(nullptr);
        props.Buttons()->NewButton()->SetKind(editors::bkEllipsis);
        std::vector<TColor> colours;
        // The colours must differ, as each is meant to need its own brush. The last one, c = 49,
        // is RGB(247, 102, 99); with more than 52 colours the red part would pass 255 and wrap.
        for (int c = 0; c < kColours; ++c) colours.push_back(RGB(100 + c * 3, 200 - c * 2, 50 + c));

        auto cells = [&] {
            // One view info serves the whole pass and is laid out again for each cell, while the
            // view data is built afresh, as it would be for a grid's cells.
            editors::TcxCustomEditViewInfo info;
            for (int i = 0; i < kCells; ++i) {
                // The style is shared by pointer, so the colour has to be set before the view data
                // reads it for this cell.
                style->SetColor(colours[i % kColours]);
                editors::TcxCustomEditViewData data(&props, style, true);
                // The point {-1, -1} lies outside every cell, since their coordinates start at 0.
                data.CalculateLayout(&canvas, CellRect(i), {-1, -1}, false, &info, false);
                info.Paint(&canvas);
            }
        };
        auto bare = [&] {
            HDC dc = canvas.DCHandle();
            for (int i = 0; i < kCells; ++i) {
                TRect r = CellRect(i);
                // Looked up by colour in a cache, so the reference pays for no brush creation per
                // cell and must not delete what it gets.
                HBRUSH brush = editors::cxCachedBrush(colours[i % kColours]);
                FillRect(dc, &r, brush);
                // A strip of 17 pixels at the right edge, over the full height, standing for the
                // editor's button.
                TRect button{r.Right - 17, r.Top, r.Right, r.Bottom};
                DrawEdge(dc, &button, EDGE_RAISED, BF_RECT);
            }
        };

        // An untimed pass that meets all 50 colours, so the count taken next already includes the
        // brushes they need.
        cells();
        // Live and retired brushes are added up, so one that merely moves from the first group to
        // the second between the two readings is not taken for a new one.
        const int before = editors::SolidBrushCache()->Count() + editors::SolidBrushCache()->RetiredCount();
        const double ours = bench::BestMilliseconds(5, cells);
        const double reference = bench::BestMilliseconds(5, bare);
        // Read after both timings, so brushes made by either side would show in the difference.
        const int after = editors::SolidBrushCache()->Count() + editors::SolidBrushCache()->RetiredCount();
        bench::ReportRatio("10000 editor cells (view data, layout, paint)", ours, "fill + DrawEdge", reference, 3);
        // Milliseconds for the pass times 1000, over 10 000 cells: a pass of 20 ms is 2
        // microseconds a cell.
        std::printf("microseconds per cell: %.2f (reference %.2f)\n", ours * 1000 / kCells,
                    reference * 1000 / kCells);
        std::printf("brushes made after warm-up: %d\n", after - before);
    }
    {
        auto* form = new TForm(Application);
        form->Show();
        editors::TcxInplaceEditList list(form);
        editors::TcxCustomEditProperties column(nullptr);
        std::vector<HWND> windows;
        for (int i = 0; i < 1000; ++i) {
            editors::TcxCustomEdit* editor = list.GetEditor(&column);
            // Only an editor that has no parent yet is given one; one that comes back from the
            // list with its parent is left as it is, so no reparenting disturbs its window.
            if (!editor->Parent()) editor->SetParent(form);
            editor->ActivateInPlace();
            // Read while the editor is active, so it is the window that this activation really
            // used.
            HWND window = editor->Handle();
            // Keeps distinct handles only. An editor reused throughout leaves one entry, while a
            // window made anew with another handle each time would add one per activation.
            if (std::find(windows.begin(), windows.end(), window) == windows.end()) windows.push_back(window);
            editor->DeactivateInPlace();
            editor->SetVisible(false);
        }
        std::printf("windows made by 1000 in-place activations: %zu (editors in the list: %d)\n", windows.size(),
                    list.Count());
        // The editors are children of the form and were made for "column", so they are freed while
        // both still exist. The list itself outlives the form and must not be left holding editors
        // whose parent is gone.
        list.FreeAllEditors();
        delete form;
    }
    return 0;
}
