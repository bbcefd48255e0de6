// The group-by box's staircase of headers, its prompt and its painting.
#include "ui/grid/table/group_by_box.h"

#include <algorithm>

#include "ui/foundation/core/rect_routines.h"
#include "ui/foundation/painters/custom_painter.h"
#include "ui/grid/core/grid_strings.h"
#include "ui/grid/table/grid_column.h"
#include "ui/grid/table/grid_table_view_info.h"
#include "ui/grid/table/table_options.h"
#include "ui/grid/table/table_styles.h"
#include "ui/grid/table/table_view.h"

namespace grid {

using platform::TRect;

// Header `index` stands for the grouped column of the same index, so the staircase runs in
// grouping order.
TcxGridColumnHeaderViewInfo* TcxGridGroupByBoxViewInfo::CreateItem(int index) {
    return new TcxGridGroupByBoxColumnHeaderViewInfo(this, GetColumn(index));
}

TcxGridColumn* TcxGridGroupByBoxViewInfo::GetColumn(int index) { return GridTableView()->GroupedColumnAt(index); }

int TcxGridGroupByBoxViewInfo::GetColumnCount() { return GridTableView()->GroupedColumnTotal(); }

bool TcxGridGroupByBoxViewInfo::GetVisible() { return GridTableView()->OptionsView()->GroupByBox(); }

// The tallest grouped header, or one line of the box's font.
int TcxGridGroupByBoxViewInfo::CalculateItemHeight() {
    // Every header is given the height of the tallest one. Params are calculated before each
    // header is measured. With no headers, or none with a height, the base class decides.
    int height = 0;
    for (int i = 0; i < Count(); ++i) {
        TcxGridColumnHeaderViewInfo* item = Items(i);
        item->CalculateParams();
        height = std::max(height, item->GetTextBasedHeight());
    }
    return height > 0 ? height : Derive::CalculateItemHeight();
}

// Half an item lower for every header, plus margins; an odd item height
// adds its last pixel.
int TcxGridGroupByBoxViewInfo::CalculateHeight() {
    const int count = Count();
    if (count == 0) {
        // Without headers the box is sized for its prompt: the text height plus 22, so a 13-pixel
        // font gives 35. With no canvas to measure on, the text counts as 0 and the height is 22.
        foundation::TcxStyleParams params;
        GetViewParams(params);
        foundation::TcxCanvas* canvas = TableViewInfo()->Canvas();
        const int text = canvas ? (params.Font ? canvas->FontHeight(params.Font) : canvas->HeightOfText("Qq")) : 0;
        return text + 4 + 2 + 16;
    }
    const int item = ItemHeight();
    // Must agree with the steps in CalculateItems. For two headers 21 high: 10 * 3 + 1 + 16 = 47.
    // The second starts at 8 + 10 = 18 and ends at 39, which leaves 8 pixels below it, as above
    // the first.
    return item / 2 * (count + 1) + item % 2 + 16;
}

int TcxGridGroupByBoxViewInfo::CalculateWidth() { return TableViewInfo()->ClientBounds().Width(); }

std::string TcxGridGroupByBoxViewInfo::GetText() {
    // The prompt gives way to the headers as soon as one column is grouped.
    return Count() > 0 ? std::string() : cxGetGridString(scxGridGroupByBoxCaption);
}

void TcxGridGroupByBoxViewInfo::GetTextAreaBounds(TRect& r) {
    r = ContentBounds();
    // The same 6-pixel inset at which the first header starts.
    r.Left += 6;
}

void TcxGridGroupByBoxViewInfo::GetItemAreaBounds(TcxGridColumnHeaderViewInfo* item, TRect& r) {
    (void)item;
    // Left empty because CalculateItems places each header from the widths of those before it.
    r = {};
}

void TcxGridGroupByBoxViewInfo::GetViewParams(foundation::TcxStyleParams& params) {
    GridTableView()->Styles()->ResolveViewParams(TcxGridTableViewStyles::vsGroupByBox, nullptr, nullptr, params);
}

platform::TBitmap* TcxGridGroupByBoxViewInfo::GetBackgroundBitmap() {
    return GridTableView()->BackgroundBitmaps()->GetBitmap(TcxGridTableBackgroundBitmaps::bbGroupByBox);
}

TcxCustomGridHitTestClass TcxGridGroupByBoxViewInfo::GetHitTestClass() {
    return &TcxGridGroupByBoxHitTest::StaticClass();
}

TcxGridCellPainterClass TcxGridGroupByBoxViewInfo::GetPainterClass() {
    return &CreateCellPainter<TcxGridGroupByBoxPainter>;
}

void TcxGridGroupByBoxViewInfo::CalculateItems() {
    int x = CellBounds.Left + 6, y = CellBounds.Top + 8;
    const int height = ItemHeight();
    for (int i = 0; i < Count(); ++i) {
        TcxGridColumnHeaderViewInfo* item = Items(i);
        // Headers stand apart by a gap and a step, so none joins another's edge.
        item->Neighbors = 0;
        const int width = item->CalculateWidth();
        item->Calculate(x, y, width, height);
        x += width + 4;
        // Integer half, the same rounding as in CalculateHeight: a height of 21 steps down by 10.
        y += height / 2;
    }
}

void TcxGridGroupByBoxViewInfo::GetConnectorBounds(int index, TRect& vertical, TRect& horizontal) {
    const TRect r = Items(index)->CellBounds;
    // Both lines are one pixel thick and meet at the lower left corner. The horizontal one ends at
    // Right + 4, where CalculateItems starts the next header. A header with Right 90 and Bottom 30
    // gives a vertical line at 82, from 30 to 34, and a horizontal one from 82 to 94 at 33.
    vertical = {r.Right - 8, r.Bottom, r.Right - 7, r.Bottom + 4};
    horizontal = {r.Right - 8, r.Bottom + 3, r.Right + 4, r.Bottom + 4};
}

std::string TcxGridGroupByBoxColumnHeaderViewInfo::GetCaption() { return Column()->AlternateCaptionOrCaption(); }

int TcxGridGroupByBoxColumnHeaderViewInfo::CalculateWidth() {
    // -1 marks a width not measured yet; later calls return the stored one.
    if (bestFitWidth_ == -1) {
        TcxGridGroupByBoxViewInfo* box = Box();
        box->CalculatingColumnWidth = true;
        // The destructor clears the box's flag even if measuring throws; the width then stays -1
        // and the next call measures again.
        struct Done {
            TcxGridGroupByBoxViewInfo* box;
            ~Done() { box->CalculatingColumnWidth = false; }
        } done{box};
        bestFitWidth_ = GetBestFitWidth();
    }
    return bestFitWidth_;
}

// --- Painter -----------------------------------------------------------------------------

void TcxGridGroupByBoxPainter::DrawBackground() {
    auto* box = static_cast<TcxGridGroupByBoxViewInfo*>(PaintedCell());
    const foundation::TcxCustomLookAndFeelPainter* painter = box->OwnerViewInfo()->LookAndFeelPainter();
    platform::TBitmap* bitmap = box->GetBackgroundBitmap();
    // Without a look-and-feel painter the base class draws the background, and the bitmap fetched
    // here is not passed on.
    if (painter)
        painter->PaintGroupByBox(PaintCanvas(), box->CellBounds, painter->GroupByBoxTransparent(),
                                 box->ViewParams.Color, bitmap);
    else
        Derive::DrawBackground();
}

void TcxGridGroupByBoxPainter::DrawContent() {
    DrawBackground();
    DrawText();
}

// The headers, then the connectors between them.
void TcxGridGroupByBoxPainter::DrawItems() {
    Derive::DrawItems();
    auto* box = static_cast<TcxGridGroupByBoxViewInfo*>(PaintedCell());
    // Each connector joins a header to the next, so the last has none, and a box with fewer than
    // two headers draws none.
    for (int i = 0; i + 1 < box->Count(); ++i) {
        TRect vertical, horizontal;
        box->GetConnectorBounds(i, vertical, horizontal);
        PaintCanvas()->FillWithColor(vertical, platform::clBtnText);
        PaintCanvas()->FillWithColor(horizontal, platform::clBtnText);
    }
}

}  // namespace grid
