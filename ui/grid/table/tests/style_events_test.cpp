// Style events set on a shown grid: the screen shows the handler's look at
// the next pump, and the plain look again once the handler is cleared; a
// column's own header style and event reach its header.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "platform/forms/color_names.h"
#include "ui/foundation/lookandfeel/styles.h"
#include "ui/grid/table/column_headers.h"
#include "ui/grid/table/data_cell_view_info.h"
#include "ui/grid/table/data_rows.h"
#include "ui/grid/table/grid_footer.h"
#include "ui/grid/table/table_styles.h"
#include "ui/grid/table/table_view.h"
#include "ui/grid/table/tests/grid_layout_support.h"

namespace grid::testing {
namespace {

using platform::TPoint;
using platform::TRect;

constexpr platform::TColor kEventColour = 0x3070E0;  // an orange no part has by default

class StyleEventsTest : public GridLayoutTest {
protected:
    // The screen's colour at a point of the view's site, as a TColor.
    platform::TColor ShownColour(TcxGridTableView* view, TPoint at) {
        const TPoint p = view->Site()->ClientToScreen(at);
        const std::uint32_t pixel = screen->ScreenPixel(p.X, p.Y);
        return static_cast<platform::TColor>(((pixel & 0xFFu) << 16) | (pixel & 0xFF00u) | ((pixel >> 16) & 0xFFu));
    }
};

// A blank point inside a cell, clear of its text and frame.
TPoint BlankNearRight(const TRect& r) { return {r.Right - 5, (r.Top + r.Bottom) / 2}; }
TPoint BlankNearLeft(const TRect& r) { return {r.Left + 5, (r.Top + r.Bottom) / 2}; }

TEST_F(StyleEventsTest, AStyleEventSetOrClearedOnAShownGridShowsAtTheNextPump) {
    TcxGridTableView* view = DistanceGrid(3);
    TcxGridColumn* name = view->ColumnAt(0);
    TcxGridColumn* km = view->ColumnAt(1);
    Settle(view);
    auto* repository = new foundation::TcxStyleRepository(form);
    foundation::TcxStyle* orange = repository->CreateStyle();
    orange->SetColor(kEventColour);
    // One handler of each kind, giving the orange style; cleared when off.
    const TcxGridGetHeaderStyleEvent headerHandler = [orange](TcxCustomGridView*, TcxGridColumn*,
                                                              foundation::TcxStyle*& style) { style = orange; };
    const TcxGridGetCellStyleEvent cellHandler = [orange](TcxCustomGridView*, TcxCustomGridRecord*,
                                                          TcxCustomGridTableItem*, foundation::TcxStyle*& style) {
        style = orange;
    };
    const auto header = [&] { return BlankNearRight(Info(view)->HeaderViewInfo()->Items(0)->CellBounds); };
    const auto footer = [&] { return BlankNearRight(Info(view)->FooterViewInfo()->Items(0)->CellBounds); };
    const auto nameCell = [&] { return BlankNearRight(Row(view, 1)->ExistingCell(0)->CellBounds); };
    const auto kmCell = [&] { return BlankNearLeft(Row(view, 1)->ExistingCell(1)->CellBounds); };
    struct Case {
        const char* name;
        std::function<TPoint()> where;
        std::function<void(bool)> set;
    } cases[] = {
        {"column OnGetHeaderStyle", header,
         [&](bool on) { name->Styles()->SetOnGetHeaderStyle(on ? headerHandler : nullptr); }},
        {"column Header style", header, [&](bool on) { name->Styles()->SetHeader(on ? orange : nullptr); }},
        {"view OnGetHeaderStyle", header,
         [&](bool on) { view->Styles()->SetOnGetHeaderStyle(on ? headerHandler : nullptr); }},
        {"column OnGetFooterStyle", footer,
         [&](bool on) { name->Styles()->SetOnGetFooterStyle(on ? cellHandler : nullptr); }},
        {"view OnGetContentStyle", nameCell,
         [&](bool on) { view->Styles()->SetOnGetContentStyle(on ? cellHandler : nullptr); }},
        {"column OnGetContentStyle", kmCell,
         [&](bool on) { km->Styles()->SetOnGetContentStyle(on ? cellHandler : nullptr); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const platform::TColor plain = ShownColour(view, c.where());
        ASSERT_NE(plain, kEventColour);
        c.set(true);
        Run(20);
        EXPECT_EQ(ShownColour(view, c.where()), kEventColour);
        c.set(false);
        Run(20);
        EXPECT_EQ(ShownColour(view, c.where()), plain);
    }
}

}  // namespace
}  // namespace grid::testing
