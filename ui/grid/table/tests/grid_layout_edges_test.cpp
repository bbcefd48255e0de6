// The table view's layout at its edges: the size a view without rows asks
// for, the navigator beside the horizontal scroll bar, Office 11 levels,
// a million rows of no height, where the filter bar's drop-down button
// sits, the indicator of an inserted row and of the filter row, group
// footers and the filter bar in a view too narrow for them, and the closing
// line under the last row.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/forms/bitmap.h"
#include "platform/user/input.h"
#include "platform/user/keys.h"
#include "ui/controls/lists/navigator_buttons.h"
#include "ui/controls/lists/navigator_view_info.h"
#include "ui/foundation/graphics/canvas.h"
#include "ui/data/rows/data_filter_criteria.h"
#include "ui/foundation/controls/control_scroll_bar.h"
#include "ui/foundation/lookandfeel/look_and_feel.h"
#include "ui/grid/core/grid_level.h"
#include "ui/grid/data/grid_data_controller.h"
#include "ui/grid/data/record_hit_tests.h"
#include "ui/grid/table/filter_bar.h"
#include "ui/grid/table/navigator_site.h"
#include "ui/grid/table/row_footers.h"
#include "ui/grid/table/table_hit_tests.h"
#include "ui/grid/table/table_rows.h"
#include "ui/grid/table/tests/grid_layout_support.h"
#include "ui/grid/table/view_filtering.h"
#include "ui/grid/view/grid_site.h"

namespace grid::testing {
namespace {

using platform::TPoint;
using platform::TRect;
using platform::Variant;

class GridLayoutEdgesTest : public GridLayoutTest {
protected:
    // What the screen shows at a point of the view's site.
    std::uint32_t PixelAt(TcxGridTableView* view, int x, int y) {
        const TPoint p = view->Site()->ClientToScreen({x, y});
        return screen->ComposeScreen().at(static_cast<std::size_t>(p.Y * screen->width() + p.X));
    }
    void MoveMouseTo(TcxGridTableView* view, int x, int y) {
        const TPoint p = view->Site()->ClientToScreen({x, y});
        screen->MoveMouse(p.X, p.Y);
        Pump();
    }
    static TPoint Middle(const TRect& r) { return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2}; }
};

// Sized for a details site, a view without rows asks for its parts and one
// row, and calls itself whole; rows it shows add their own heights. Its
// width is the indicator and the columns, or the client with auto width,
// never more than it is allowed.
TEST_F(GridLayoutEdgesTest, AViewWithoutRowsAsksForItsPartsAndOneRow) {
    struct Case {
        const char* what;
        bool footer, groupByBox, filterRow, newItemRow, indicator, autoWidth;
    };
    const Case cases[] = {
        {"header only", false, false, false, false, false, false},
        {"footer and group-by box", true, true, false, false, false, false},
        {"filter and new-item rows", false, false, true, true, true, false},
        {"everything, auto width", true, true, true, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TcxGridTableView* view = StopsTable({}, NewGrid(10, 10, 400, 300, foundation::lfStandard));
        view->OptionsView()->SetFooter(c.footer);
        view->OptionsView()->SetGroupByBox(c.groupByBox);
        view->FilterRow()->SetVisible(c.filterRow);
        view->NewItemRow()->SetVisible(c.newItemRow);
        view->OptionsView()->SetIndicator(c.indicator);
        view->OptionsView()->SetColumnAutoWidth(c.autoWidth);
        Settle(view);
        TcxGridTableViewInfo* info = Info(view);
        TcxGridRowsViewInfo* rows = Rows(view);
        int parts = info->HeaderViewInfo()->PartHeight() + info->FooterViewInfo()->PartHeight() +
                    info->GroupByBoxViewInfo()->PartHeight();
        if (c.filterRow) parts += rows->FilterRowViewInfo()->CellBounds.Height();
        if (c.newItemRow) parts += rows->NewItemRowViewInfo()->CellBounds.Height();
        const int rowHeight = rows->DataRowHeight;
        ASSERT_GT(rowHeight, 0);
        EXPECT_EQ(c.footer, info->FooterViewInfo()->PartHeight() > 0);
        EXPECT_EQ(c.groupByBox, info->GroupByBoxViewInfo()->PartHeight() > 0);

        int height = -1;
        bool fullyVisible = false;
        info->CalculateHeight({400, 300}, height, fullyVisible);
        EXPECT_EQ(height, parts + rowHeight);
        EXPECT_TRUE(fullyVisible);
        int width = -1;
        info->CalculateWidth(1000, width);
        const int client = view->Site()->GetClientBounds().Width();
        EXPECT_EQ(width, c.autoWidth ? client : info->IndicatorWidth() + 30 + 130 + 50 + 60);
        info->CalculateWidth(100, width);
        EXPECT_EQ(width, 100);

        // Three rows fit whole; in a smaller height they do not.
        view->DataController()->SetRecordCount(3);
        Settle(view);
        info->CalculateHeight({400, 300}, height, fullyVisible);
        EXPECT_EQ(height, parts + 3 * rowHeight);
        EXPECT_TRUE(fullyVisible);
        info->CalculateHeight({400, parts + rowHeight + rowHeight / 2}, height, fullyVisible);
        EXPECT_FALSE(fullyVisible);
        Settle(view);
    }
}

// With columns wider than the view the navigator stands in the scroll
// bar's row at the left, as high as the bar, which starts after it; the
// records keep their height. Its buttons follow the mouse, a click runs
// one, and leaving the strip takes the hot button away.
TEST_F(GridLayoutEdgesTest, TheNavigatorStandsBesideTheHorizontalScrollBar) {
    grid->SetBounds(10, 10, 380, 200);
    TcxGridTableView* view = StopsTable({"Автовокзал", "Рынок", "Школа", "Больница"});
    view->OptionsView()->SetIndicator(true);
    view->ColumnAt(1)->SetWidth(300);
    Settle(view);
    TcxGridSite* site = view->Site();
    ASSERT_TRUE(site->HScrollBar()->Visible());
    const TRect barWithout = site->HScrollBar()->BoundsRect();
    const TRect clientWithout = view->ViewInfo()->ClientBounds();

    view->OptionsView()->SetNavigator(true);
    Settle(view);
    ASSERT_TRUE(site->HScrollBar()->Visible());
    TcxGridTableViewInfo* info = Info(view);
    TcxNavigatorSiteViewInfo* strip = info->NavigatorSiteViewInfo();
    ASSERT_NE(strip, nullptr);
    const TRect bar = site->HScrollBar()->BoundsRect();
    const int stripWidth = view->OptionsView()->NavigatorOffset() + info->NavigatorSize.X;
    ASSERT_GT(info->NavigatorSize.X, 0);
    EXPECT_EQ(strip->CellBounds, (TRect{barWithout.Left, bar.Top, barWithout.Left + stripWidth, bar.Bottom}));
    EXPECT_EQ(bar.Left, barWithout.Left + stripWidth);
    EXPECT_EQ(bar.Right, barWithout.Right);
    EXPECT_EQ(view->ViewInfo()->ClientBounds(), clientWithout);
    EXPECT_EQ(view->ViewInfo()->GetHitTest(strip->CellBounds.Left + 2, strip->CellBounds.Top + 2)->HitTestCode(),
              htNavigator);

    controls::TcxNavigatorViewInfo* navigator = info->Navigator();
    controls::TcxNavigatorButtonViewInfo* next = nullptr;
    for (int i = 0; i < navigator->ButtonCount(); ++i)
        if (navigator->ButtonInfo(i)->Button->Index() == controls::NBDI_NEXT) next = navigator->ButtonInfo(i);
    ASSERT_NE(next, nullptr);
    EXPECT_GE(next->Bounds.Left, strip->CellBounds.Left);
    EXPECT_LE(next->Bounds.Right, strip->CellBounds.Right);
    EXPECT_GE(next->Bounds.Top, strip->CellBounds.Top);
    EXPECT_LE(next->Bounds.Bottom, strip->CellBounds.Bottom);
    const TPoint p = Middle(next->Bounds);
    MoveMouseTo(view, p.X, p.Y);
    EXPECT_EQ(navigator->HotButton(), next);
    const int focused = view->DataController()->FocusedRowIndex();
    const TPoint s = site->ClientToScreen(p);
    screen->Click(s.X, s.Y);
    Pump();
    EXPECT_EQ(view->DataController()->FocusedRowIndex(), focused + 1);
    MoveMouseTo(view, p.X, clientWithout.Top + 5);
    EXPECT_EQ(navigator->HotButton(), nullptr);
}

// Office 11 group rows take one level less: the deepest group shares its
// indent with the data rows, which line up with the first header's indent.
TEST_F(GridLayoutEdgesTest, Office11GroupRowsTakeOneLevelLess) {
    struct Case {
        TcxGridGroupRowStyle style;
        int grouped;
        bool master;
        int levels;
        std::vector<int> visualLevels;  // of levels 0, 1, 2
    };
    const Case cases[] = {
        {grsStandard, 0, false, 0, {0, 1, 2}},  {grsStandard, 2, false, 2, {0, 1, 2}},
        {grsOffice11, 0, false, 0, {0, 1, 2}},  {grsOffice11, 1, false, 0, {0, 0, 2}},
        {grsOffice11, 2, false, 1, {0, 1, 1}},  {grsOffice11, 2, true, 2, {0, 1, 1}},
        {grsStandard, 2, true, 3, {0, 1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.style) + " " + std::to_string(c.grouped) + (c.master ? " master" : ""));
        TcxGridTableView* view = StopsTable({"Рынок", "Рынок", "Школа"}, NewGrid(10, 10, 400, 300,
                                                                                   foundation::lfOffice11));
        if (c.master) {
            auto* detail = new TcxGridTableView(form);
            detail->AfterConstruction();
            detail->SetControl(view->GridControl());
            view->Level()->Add()->SetGridView(detail);
        }
        view->OptionsView()->SetGroupRowStyle(c.style);
        if (c.grouped > 0) view->ColumnAt(1)->SetGroupIndex(0);
        if (c.grouped > 1) view->ColumnAt(3)->SetGroupIndex(1);
        view->TableViewData()->ExpandAll(true);
        Settle(view);
        TcxGridTableViewInfo* info = Info(view);
        EXPECT_EQ(info->GetVisibleLevelCount(), c.levels);
        for (int level = 0; level < 3; ++level) EXPECT_EQ(info->GetVisualLevel(level), c.visualLevels[level]) << level;
        if (c.master) continue;
        // The data rows are indented as far as the first header covers, and
        // their content and focus rectangle stay inside them.
        TcxGridDataRowViewInfo* row = nullptr;
        for (int i = 0; !row && i < Rows(view)->Count(); ++i) row = Row(view, i);
        ASSERT_NE(row, nullptr);
        TRect content, focus;
        row->GetContentBounds(content);
        row->GetFocusRectBounds(focus);
        EXPECT_EQ(content.Left - row->CellBounds.Left, c.levels * info->LevelIndent);
        EXPECT_GE(focus.Left, row->CellBounds.Left);
        TcxGridColumnHeaderViewInfo* first = info->HeaderViewInfo()->Items(0);
        EXPECT_EQ(row->ExistingCell(0)->CellBounds.Left, first->CellBounds.Right - first->RealWidth());
        EXPECT_EQ(first->CalculateWidth() - first->RealWidth(), c.levels * info->LevelIndent);
    }
}

// A million rows whose cells answer no height, or less: every row is a
// pixel high, the page holds no more rows than it has pixels, it paints,
// and neither the layout nor the jump to the last row measures rows out of
// sight.
TEST_F(GridLayoutEdgesTest, AMillionRowsOfNoHeightShowAPageOfOnePixelRows) {
    constexpr int kRecords = 1000000;
    for (const int answer : {0, -5}) {
        for (const TcxGridLines lines : {glBoth, glNone}) {
            SCOPED_TRACE(std::to_string(answer) + " " + std::to_string(lines));
            TcxGridTableView* view = NewTableView(NewGrid(10, 10, 300, 240, foundation::lfStandard));
            view->OptionsView()->SetGroupByBox(false);
            view->OptionsView()->SetGridLines(lines);
            AddTextColumn(view, "String", "Остановка", 120);
            AddTextColumn(view, "String", "Км", 60);
            int measured = 0;
            Info(view)->Events().OnGetCellHeight = [&](TcxCustomGridTableView*, TcxCustomGridRecord*,
                                                       TcxCustomGridTableItem*, TcxGridTableDataCellViewInfo*,
                                                       int& height) {
                ++measured;
                height = answer;
            };
            view->DataController()->SetRecordCount(kRecords);
            Settle(view);
            TcxGridRowsViewInfo* rows = Rows(view);
            const int content = rows->ContentBounds.Height();
            ASSERT_GT(content, 0);
            EXPECT_EQ(rows->VisibleCount, content);
            EXPECT_LE(rows->PartVisibleCount, content);
            for (int i = 0; i < rows->PartVisibleCount; ++i)
                ASSERT_GE(rows->ExistingItem(i)->CellBounds.Height(), 1) << i;
            EXPECT_LE(measured, 20 * content);
            view->Site()->Invalidate();
            Pump();

            measured = 0;
            view->Site()->SetFocus();
            screen->KeyDown(platform::VK_CONTROL);
            screen->PressKey(platform::VK_END);
            screen->KeyUp(platform::VK_CONTROL);
            Pump();
            EXPECT_EQ(view->DataController()->FocusedRowIndex(), kRecords - 1);
            EXPECT_LE(measured, 20 * content);
            const int last = rows->VisibleCount - 1;
            ASSERT_GE(last, 0);
            EXPECT_EQ(rows->ExistingItem(last)->GridRecord()->Index(), kRecords - 1);
            platform::TObject::Free(view->GridControl());
        }
    }
}

// With recent filters to offer, the drop-down button stands 9 pixels after
// a short filter text; a long one keeps it beside the customize button and
// stops before it.
TEST_F(GridLayoutEdgesTest, TheFilterBarsDropDownButtonFollowsOnlyAShortText) {
    struct Case {
        const char* what;
        std::string stop;
        bool follows;
    };
    const Case cases[] = {
        {"short", "Рынок", true},
        {"long", "Остановка по требованию у центрального рынка, конечная рейса 12", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TcxGridTableView* view = StopsTable({c.stop, "Школа"}, NewGrid(10, 10, 400, 200, foundation::lfStandard));
        // A former filter is remembered to be offered again.
        data::TcxDataFilterCriteria& filter = view->GridDataController()->Filter();
        filter.AddCondition(filter.TopGroup(), view->ColumnAt(1), "Школа", Variant("Школа"), data::foEqual);
        filter.SetActive(true);
        view->Filtering()->AddCurrentFilterToMRU();
        filter.RemoveAll();
        filter.AddCondition(filter.TopGroup(), view->ColumnAt(1), c.stop, Variant(c.stop), data::foEqual);
        filter.SetActive(true);
        Settle(view);
        TcxGridFilterViewInfo* bar = Info(view)->FilterViewInfo();
        TcxCustomGridFilterButtonViewInfo *customize = nullptr, *dropDown = nullptr;
        for (int i = 0; i < bar->ButtonCount(); ++i) {
            if (dynamic_cast<TcxGridFilterCustomizeButtonViewInfo*>(bar->Buttons(i))) customize = bar->Buttons(i);
            if (dynamic_cast<TcxGridFilterDropDownButtonViewInfo*>(bar->Buttons(i))) dropDown = bar->Buttons(i);
        }
        ASSERT_TRUE(customize && dropDown);
        ASSERT_TRUE(dropDown->GetVisible());
        ASSERT_TRUE(dropDown->IsCalculated);
        const TRect text = bar->TextBounds(), button = dropDown->CellBounds;
        EXPECT_EQ(c.follows, text.Width() < bar->TextAreaBounds().Width());
        if (c.follows) {
            EXPECT_EQ(button.Left, text.Right + 9);
            EXPECT_LT(button.Right + 4, customize->CellBounds.Left);
        } else {
            EXPECT_EQ(button.Right, customize->CellBounds.Left - 4);
            EXPECT_LE(bar->TextAreaBounds().Right, button.Left);
        }
        EXPECT_EQ(button.Top - bar->CellBounds.Top, bar->CellBounds.Bottom - button.Bottom);
        const TPoint p = Middle(button);
        EXPECT_NE(dynamic_cast<TcxGridFilterDropDownButtonHitTest*>(view->ViewInfo()->GetHitTest(p.X, p.Y)), nullptr);
    }
}

// The focused row being inserted shows the new-item mark, as the new-item
// row does; the filter row its own. Cancelled, the row shows the arrow again.
TEST_F(GridLayoutEdgesTest, TheIndicatorMarksAnInsertedRowAndTheFilterRow) {
    TcxGridTableView* view = StopsTable({"Автовокзал", "Рынок", "Школа"});
    view->OptionsView()->SetIndicator(true);
    view->FilterRow()->SetVisible(true);
    view->NewItemRow()->SetVisible(true);
    view->TableViewData()->Records(1)->SetFocused(true);
    Settle(view);
    const auto kinds = [&] {
        std::vector<int> result{Rows(view)->FilterRowViewInfo()->IndicatorItem()->GetKind(),
                                Rows(view)->NewItemRowViewInfo()->IndicatorItem()->GetKind()};
        for (int i = 0; i < Rows(view)->Count(); ++i) result.push_back(Row(view, i)->IndicatorItem()->GetKind());
        return result;
    };
    EXPECT_EQ(kinds(), (std::vector<int>{ikFilter, ikInsert, ikNone, ikArrow, ikNone}));
    data::TcxCustomDataController* controller = view->DataController();
    controller->Insert();
    Settle(view);
    ASSERT_TRUE(controller->EditState() & data::dceInsert);
    EXPECT_EQ(kinds(), (std::vector<int>{ikFilter, ikInsert, ikNone, ikInsert, ikNone, ikNone}));
    controller->Cancel();
    Settle(view);
    EXPECT_EQ(kinds(), (std::vector<int>{ikFilter, ikInsert, ikNone, ikArrow, ikNone}));
}

// Only vertical grid lines and no separator give the last row a closing
// line of its own, a pixel under its cells in the grid lines' colour.
TEST_F(GridLayoutEdgesTest, OnlyVerticalGridLinesCloseTheLastRowWithALineOfItsOwn) {
    struct Case {
        TcxGridLines lines;
        int separator;
        int extra;
    };
    const Case cases[] = {{glVertical, 0, 1}, {glVertical, 2, 0}, {glBoth, 0, 0}, {glNone, 0, 0}, {glHorizontal, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.lines) + " " + std::to_string(c.separator));
        TcxGridTableView* view = StopsTable({"Автовокзал", "Рынок", "Школа"},
                                            NewGrid(10, 10, 360, 200, foundation::lfStandard));
        view->OptionsView()->SetGridLines(c.lines);
        view->OptionsView()->SetRowSeparatorWidth(c.separator);
        Settle(view);
        ASSERT_EQ(Rows(view)->Count(), 3);
        const int first = Row(view, 0)->CellBounds.Height();
        TcxGridDataRowViewInfo* last = Row(view, 2);
        EXPECT_EQ(Row(view, 1)->CellBounds.Height(), first);
        EXPECT_EQ(last->CellBounds.Height(), first + c.extra);
        EXPECT_EQ(last->HasLastHorzGridLine(), c.extra == 1);
        if (c.extra == 0) continue;
        Pump();
        const TRect cell = last->ExistingCell(1)->CellBounds;
        EXPECT_EQ(cell.Bottom, last->CellBounds.Bottom - 1);
        // The vertical line right of the cell has the grid lines' colour.
        const std::uint32_t line = PixelAt(view, cell.Right - 1, cell.Top + 2);
        EXPECT_EQ(PixelAt(view, (cell.Left + cell.Right) / 2, cell.Bottom), line);
        EXPECT_NE(PixelAt(view, (cell.Left + cell.Right) / 2, cell.Bottom + 1), line);
    }
}


// A view too narrow for its group footers and filter bar: with no column
// shown the footers are as wide as the header less their indent, clamped
// at none; the bar's text has no room. What has no room paints nothing: a
// footer leaves the canvas as it was, and the bar draws the same whatever
// its text, and nothing outside itself.
TEST_F(GridLayoutEdgesTest, ANarrowViewsGroupFootersAndFilterTextPaintNothing) {
    constexpr platform::TColor kMarker = platform::clFuchsia;
    const auto painted = [&](TcxCustomGridCellViewInfo* cell, int width, int height) {
        platform::TBitmap bitmap;
        bitmap.SetPixelFormat(platform::pf32bit);
        bitmap.SetSize(width, height);
        foundation::TcxCanvas canvas(bitmap.Canvas());
        canvas.FillWithColor({0, 0, width, height}, kMarker);
        cell->Paint(&canvas);
        std::vector<platform::TColor> pixels;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) pixels.push_back(bitmap.Canvas()->Pixels(x, y));
        return pixels;
    };
    for (const bool autoWidth : {false, true}) {
        SCOPED_TRACE(autoWidth);
        TcxGridTableView* view = StopsTable({"Рынок", "Рынок", "Школа"}, NewGrid(10, 10, 60, 300, foundation::lfStandard));
        view->ColumnAt(2)->Summary()->SetGroupFooterKind(data::TcxSummaryKind::skSum);
        view->OptionsView()->SetGroupFooters(gfAlwaysVisible);
        view->OptionsView()->SetColumnAutoWidth(autoWidth);
        view->ColumnAt(1)->SetGroupIndex(0);
        view->ColumnAt(0)->SetGroupIndex(1);
        for (int i = 0; i < view->ColumnTotal(); ++i) view->ColumnAt(i)->SetVisible(false);
        view->TableViewData()->ExpandAll(true);
        view->FilterBox()->SetVisible(fvAlways);
        data::TcxDataFilterCriteria& filter = view->GridDataController()->Filter();
        const auto filterBy = [&](const std::string& stop) {
            filter.RemoveAll();
            filter.AddCondition(filter.TopGroup(), view->ColumnAt(1), stop, Variant(stop), data::foNotEqual);
            filter.SetActive(true);
            Settle(view);
        };
        filterBy("Больница");
        const int width = view->Site()->Width(), height = view->Site()->Height();
        int footers = 0;
        for (int i = 0; i < Rows(view)->Count(); ++i) {
            auto* row = static_cast<TcxCustomGridRowViewInfo*>(Rows(view)->ExistingItem(i));
            if (!row->HasFooters()) continue;
            for (int f = 0; f < row->FootersViewInfo()->Count(); ++f, ++footers) {
                TcxGridRowFooterViewInfo* footer = row->FootersViewInfo()->Items(f);
                EXPECT_EQ(footer->CellBounds.Width(), 0) << i;
                EXPECT_GE(footer->CellBounds.Left, row->CellBounds.Left) << i;
                EXPECT_EQ(painted(footer, width, height), std::vector<platform::TColor>(width * height, kMarker)) << i;
            }
        }
        EXPECT_GT(footers, 0);

        TcxGridFilterViewInfo* bar = Info(view)->FilterViewInfo();
        EXPECT_EQ(bar->TextAreaBounds().Width(), 0);
        const TRect r = bar->CellBounds;
        const std::vector<platform::TColor> first = painted(bar, width, height);
        ASSERT_NE(first, std::vector<platform::TColor>(width * height, kMarker));
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                if (platform::PtInRect(&r, TPoint{x, y})) continue;
                ASSERT_EQ(first[static_cast<std::size_t>(y * width + x)], kMarker) << x << ", " << y;
            }
        filterBy("Завод «Прогресс», проходная");
        EXPECT_EQ(painted(Info(view)->FilterViewInfo(), width, height), first);
    }
}


// A glyph centred with a centred caption stands just left of it, the two
// in the middle of the room the other areas leave; the caption keeps its
// whole width beside a filter button or a sort mark too.
TEST_F(GridLayoutEdgesTest, ACaptionCentredWithItsGlyphKeepsItsWholeWidth) {
    struct Case {
        const char* what;
        bool filterButton, sortMark;
    };
    const Case cases[] = {{"alone", false, false}, {"filter button", true, false}, {"sort mark", false, true},
                          {"both", true, true}};
    platform::TBitmap glyph;
    glyph.SetSize(12, 12);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TcxGridTableView* view = StopsTable({"Рынок"}, NewGrid(10, 10, 400, 200, foundation::lfStandard));
        TcxGridColumn* number = view->ColumnAt(0);
        number->SetWidth(90);
        number->SetHeaderGlyph(&glyph);
        number->SetHeaderGlyphAlignmentHorz(platform::taCenter);
        if (c.sortMark) number->SetSortOrder(data::TcxDataSortOrder::soAscending);
        view->OptionsView()->SetShowColumnFilterButtons(c.filterButton ? sfbAlways : sfbWhenSelected);
        Settle(view);
        TcxGridColumnHeaderViewInfo* header = Info(view)->HeaderViewInfo()->Items(0);
        TcxGridColumnHeaderAreaViewInfo* image = nullptr;
        int rightmost = header->ClientBounds().Right;
        for (int i = 0; i < header->AreaCount(); ++i) {
            TcxGridColumnHeaderAreaViewInfo* area = header->Areas(i);
            if (dynamic_cast<TcxGridColumnHeaderGlyphViewInfo*>(area)) image = area;
            if (area->GetVisible() && area->OccupiesTextRoom() && area->GetAlignmentHorz() == platform::taRightJustify)
                rightmost = std::min(rightmost, area->CellBounds.Left);
        }
        ASSERT_NE(image, nullptr);
        const TRect text = header->TextAreaBounds();
        EXPECT_GE(text.Width(), header->TextWidth());
        EXPECT_GE(text.Left, image->CellBounds.Right);
        EXPECT_LE(text.Left, image->CellBounds.Right + 2);
        EXPECT_LT(text.Right, rightmost);
        EXPECT_GT(image->CellBounds.Left - header->ClientBounds().Left, 10);
    }
}

}  // namespace
}  // namespace grid::testing
