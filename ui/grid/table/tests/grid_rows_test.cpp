// The table view's rows and the group-by box: merged cells, the preview,
// the filler of a row without columns, the new-item row, row sizing and
// the staircase of grouped columns, and the cells each column lists.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>

#include "ui/grid/data/grid_data_controller.h"
#include "ui/editors/edit_view.h"
#include "ui/editors/text_edit_view.h"
#include "ui/editors/text_edit_properties.h"
#include "ui/foundation/lookandfeel/styles.h"
#include "ui/grid/table/column_headers.h"
#include "ui/grid/table/group_by_box.h"
#include "ui/grid/table/table_styles.h"
#include "ui/grid/table/table_controller.h"
#include "ui/grid/table/tests/grid_layout_support.h"

namespace grid::testing {
namespace {

using platform::TRect;
using platform::Variant;

class GridRowsTest : public GridLayoutTest {
protected:
    // `count` stops named "Остановка" with every `step`-th number, the third
    // column edited by the calculator.
    TcxGridTableView* CalcStopsTable(int count, int step, TcxGrid* target = nullptr) {
        std::vector<std::string> names;
        for (int i = 0; i < count; ++i) names.push_back("Остановка " + std::to_string(i * step));
        TcxGridTableView* view = StopsTable(names, target);
        view->ColumnAt(2)->SetPropertiesClassName("TcxCalcEditProperties");
        return view;
    }
    // Each row's display text in a column and the text its editor shows.
    std::vector<std::string> ShownTexts(TcxGridTableView* view, int column) {
        std::vector<std::string> cells;
        for (int r = 0; r < Rows(view)->Count(); ++r) {
            TcxGridDataCellViewInfo* cell = Row(view, r)->Cells(column);
            cells.push_back(cell->DisplayText + " | " +
                            static_cast<editors::TcxCustomTextEditViewInfo*>(cell->EditViewInfo())->Text);
        }
        return cells;
    }
    // A second grid where the first stands, to build a view to compare with.
    TcxGrid* GridAlike() {
        const platform::TRect bounds = grid->BoundsRect();
        return NewGrid(bounds.Left, bounds.Top, bounds.Width(), bounds.Height(), grid->LookAndFeel()->Kind());
    }
    // A colour as a shot of the screen holds it.
    static std::uint32_t ScreenRgb(platform::TColor color) {
        const auto c = static_cast<std::uint32_t>(platform::ColorToRGB(color));
        return ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
    }
    // The pixel of a shot of the screen at a point of the view's site.
    std::uint32_t SitePixel(TcxGridTableView* view, const std::vector<std::uint32_t>& shot, int x, int y) {
        const platform::TPoint p = view->Site()->ClientToScreen({x, y});
        return shot.at(static_cast<std::size_t>(p.Y * screen->width() + p.X)) & 0xFFFFFFu;
    }
};

TEST_F(GridRowsTest, ThreeEqualValuesShowAsOneCellThatTheMiddleRowsFocusReaches) {
    TcxGridTableView* view = StopsTable({"Рынок", "Рынок", "Рынок", "Школа"});
    view->ColumnAt(1)->Options()->SetCellMerging(true);
    view->TableViewData()->Records(1)->SetFocused(true);
    view->ColumnAt(1)->SetItemFocused(true);
    Settle(view);
    TcxGridDataCellViewInfo* top = Row(view, 0)->ExistingCell(1);
    ASSERT_TRUE(top->IsMerging);
    ASSERT_EQ(top->MergedCells().size(), 2u);
    EXPECT_EQ(top->CellBounds.Bottom, Row(view, 2)->ExistingCell(1)->OriginalBounds.Bottom);
    EXPECT_TRUE(Row(view, 1)->ExistingCell(1)->IsMerged);
    EXPECT_FALSE(Row(view, 1)->ExistingCell(1)->IsVisibleForPainting());
    EXPECT_FALSE(Row(view, 3)->ExistingCell(1)->IsMerged);
    EXPECT_TRUE(top->IsFocusedCell());
    // The spanning cell answers the mouse only in its own row; below, the
    // covered cell does.
    const TRect middle = Row(view, 1)->ExistingCell(1)->CellBounds;
    TcxCustomGridHitTest* hit = view->ViewInfo()->GetHitTest(middle.Left + 5, middle.Top + 3);
    EXPECT_EQ(hit->HitCell(), Row(view, 1)->ExistingCell(1));
    // Other columns do not merge.
    EXPECT_FALSE(Row(view, 0)->ExistingCell(2)->IsMerging);
}

// Around an offset the merges are undone, each cell back in its row, and
// made again.
TEST_F(GridRowsTest, MergesAreUndoneAroundAnOffsetAndMadeAgain) {
    TcxGridTableView* view = StopsTable({"Рынок", "Рынок", "Рынок", "Рынок"});
    view->ColumnAt(1)->Options()->SetCellMerging(true);
    Settle(view);
    TcxGridDataCellViewInfo* top = Row(view, 0)->ExistingCell(1);
    EXPECT_EQ(top->MergedCells().size(), 3u);
    Rows(view)->BeforeOffset();
    EXPECT_FALSE(top->IsMerging);
    EXPECT_FALSE(Row(view, 2)->ExistingCell(1)->IsMerged);
    EXPECT_EQ(top->CellBounds.Bottom, Row(view, 0)->CellBounds.Bottom);
    Rows(view)->AfterOffset();
    EXPECT_EQ(top->MergedCells().size(), 3u);
    EXPECT_EQ(top->CellBounds.Bottom, Row(view, 3)->ExistingCell(1)->OriginalBounds.Bottom);
}

TEST_F(GridRowsTest, APreviewWithoutLinesHasNoHeightAndOneWithLinesSitsUnderTheCells) {
    TcxGridTableView* view = StopsTable({"Рынок", "Школа"});
    TcxGridColumn* note = AddTextColumn(view, "String", "Примечание", 100);
    view->DataController()->SetValue(0, 4, Variant("Остановка по требованию"));
    view->Preview()->SetColumn(note);
    view->Preview()->SetVisible(true);
    view->Preview()->SetAutoHeight(false);
    view->Preview()->SetMaxLineCount(0);
    Settle(view);
    const int rowHeight = Rows(view)->DataRowHeight;
    EXPECT_EQ(Row(view, 0)->CellBounds.Height(), rowHeight);
    EXPECT_EQ(Row(view, 0)->PreviewViewInfo()->CellBounds.Height(), 0);
    view->Preview()->SetMaxLineCount(2);
    Settle(view);
    TcxGridPreviewCellViewInfo* preview = Row(view, 0)->PreviewViewInfo();
    ASSERT_GT(preview->CellBounds.Height(), 0);
    EXPECT_EQ(Row(view, 0)->CellBounds.Height(), rowHeight + preview->CellBounds.Height());
    EXPECT_EQ(preview->CellBounds.Top, Row(view, 0)->ExistingCell(1)->CellBounds.Bottom);
    EXPECT_EQ(preview->CellBounds.Width(), Row(view, 0)->GetDataWidth());
    EXPECT_EQ(Row(view, 0)->ExistingCell(1)->BorderSet & foundation::bBottom, 0u);
    TRect edit;
    preview->GetEditBounds(edit);
    EXPECT_EQ(edit.Left, preview->ContentBounds().Left + view->Preview()->LeftIndent() - 1);
    const TRect& line = preview->CellBounds;
    TcxCustomGridHitTest* hit =
        view->ViewInfo()->GetHitTest({(line.Left + line.Right) / 2, (line.Top + line.Bottom) / 2});
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->HitTestCode(), htPreview);
}

// A 20-point font given to the grid, to the view's content or to one
// column's content makes the rows as high as that font's text needs.
TEST_F(GridRowsTest, RowsAreAsHighAsTheirLargestContentFontNeeds) {
    foundation::TcxStyle* large = FontSizeStyle(20);
    struct Case {
        const char* name;
        std::function<void(TcxGridTableView*)> enlarge;
    };
    const Case cases[] = {
        {"the grid's font", [](TcxGridTableView* view) { view->GridControl()->Font()->SetSize(20); }},
        {"the view's content", [&](TcxGridTableView* view) { view->Styles()->SetContent(large); }},
        {"one column's content", [&](TcxGridTableView* view) { view->ColumnAt(1)->Styles()->SetContent(large); }},
    };
    grid->SetVisible(false);
    int expected = 0;
    for (const Case& c : cases) {
        TcxGrid* target = NewGrid(10, 10, 360, 260, foundation::lfStandard);
        TcxGridTableView* view = StopsTable({"Рынок", "Школа"}, target);
        Settle(view);
        const int plain = Rows(view)->RowHeight;
        c.enlarge(view);
        Settle(view);
        const int height = Rows(view)->RowHeight;
        EXPECT_GT(height, plain) << c.name;
        if (expected == 0) expected = height;
        EXPECT_EQ(height, expected) << c.name;
        EXPECT_EQ(Row(view, 0)->CellBounds.Height(), height) << c.name;
        target->SetVisible(false);
        Pump();
    }
}

// A column given a larger font after it was painted draws its texts where
// a view made with that font draws them: centred in rows of a set height,
// by the new font's row height.
TEST_F(GridRowsTest, AColumnsNewFontIsDrawnAsAViewMadeWithItDrawsIt) {
    foundation::TcxStyle* large = FontSizeStyle(14);
    const auto build = [&](TcxGrid* target, bool enlarged) {
        TcxGridTableView* view = StopsTable({"Рынок", "Школа"}, target);
        view->OptionsView()->SetDataRowHeight(40);
        view->ColumnAt(1)->SetPropertiesClassName("TcxTextEditProperties");
        view->ColumnAt(1)->Properties()->Alignment()->SetVert(editors::taVCenter);
        if (enlarged) view->ColumnAt(1)->Styles()->SetContent(large);
        Settle(view);
        view->Site()->Repaint();
        Pump();
        return view;
    };
    const auto cellPixels = [&](TcxGridTableView* view) {
        const std::vector<std::uint32_t> shot = screen->ComposeScreen();
        const TRect cell = Row(view, 0)->ExistingCell(1)->CellBounds;
        std::vector<std::uint32_t> pixels;
        for (int y = cell.Top; y < cell.Bottom; ++y)
            for (int x = cell.Left; x < cell.Right; ++x) pixels.push_back(SitePixel(view, shot, x, y));
        return pixels;
    };
    TcxGridTableView* view = build(grid, false);
    const std::vector<std::uint32_t> before = cellPixels(view);
    view->ColumnAt(1)->Styles()->SetContent(large);
    Settle(view);
    view->Site()->Repaint();
    Pump();
    const std::vector<std::uint32_t> changed = cellPixels(view);
    EXPECT_NE(changed, before);
    grid->SetVisible(false);
    TcxGrid* other = GridAlike();
    TcxGridTableView* fresh = build(other, true);
    EXPECT_EQ(changed, cellPixels(fresh));
}

// The filler paints the content's background (here yellow, the view's own
// background aqua) inside and the grid lines on its right and bottom.
TEST_F(GridRowsTest, ARowWithoutColumnsIsCoveredByItsFiller) {
    TcxGridTableView* view = StopsTable({"Рынок", "Школа"});
    auto* repository = new foundation::TcxStyleRepository(form);
    foundation::TcxStyle* content = repository->CreateStyle();
    content->SetColor(platform::clYellow);
    foundation::TcxStyle* background = repository->CreateStyle();
    background->SetColor(platform::clAqua);
    view->Styles()->SetContent(content);
    view->Styles()->SetBackground(background);
    for (int i = 0; i < view->ColumnTotal(); ++i) view->ColumnAt(i)->SetVisible(false);
    view->OptionsView()->SetColumnAutoWidth(true);
    Settle(view);
    TcxGridDataRowViewInfo* row = Row(view, 0);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->CellCount(), 0);
    TcxGridDataRowCellsAreaViewInfo* filler = row->CellsAreaViewInfo();
    EXPECT_TRUE(filler->GetVisible());
    EXPECT_TRUE(filler->CellBounds == row->CellsAreaBounds);
    EXPECT_EQ(filler->BorderSet, foundation::bRight | foundation::bBottom);

    view->Site()->Repaint();
    Pump();
    const std::vector<std::uint32_t> shot = screen->ComposeScreen();
    const auto pixel = [&](int x, int y) { return SitePixel(view, shot, x, y); };
    const auto rgb = &ScreenRgb;
    for (int r = 0; r < 2; ++r) {
        SCOPED_TRACE(r);
        const TRect area = Row(view, r)->CellsAreaViewInfo()->CellBounds;
        ASSERT_GT(area.Width(), 4);
        ASSERT_GT(area.Height(), 4);
        int inside = 0, lines = 0;
        for (int y = area.Top; y < area.Bottom - 1; ++y)
            for (int x = area.Left; x < area.Right - 1; ++x) inside += pixel(x, y) == rgb(platform::clYellow);
        const std::uint32_t line = rgb(Info(view)->GetGridLineColor());
        for (int x = area.Left; x < area.Right; ++x) lines += pixel(x, area.Bottom - 1) == line;
        for (int y = area.Top; y < area.Bottom; ++y) lines += pixel(area.Right - 1, y) == line;
        EXPECT_EQ(inside, (area.Width() - 1) * (area.Height() - 1));
        EXPECT_EQ(lines, area.Width() + area.Height());
    }
    // Below the rows the view's background shows.
    const TRect last = Row(view, 1)->CellsAreaViewInfo()->CellBounds;
    EXPECT_EQ(pixel(last.Left + 3, last.Bottom + 3), rgb(platform::clAqua));
}

// Each cell shows its own background to its edges and the grid lines
// between the cells keep their colour, under every grid-line setting; a
// column given another colour later shows it at the next paint.
TEST_F(GridRowsTest, CellsShowTheirOwnBackgroundsBetweenTheirGridLines) {
    auto* repository = new foundation::TcxStyleRepository(form);
    foundation::TcxStyle* yellow = repository->CreateStyle();
    yellow->SetColor(platform::clYellow);
    foundation::TcxStyle* aqua = repository->CreateStyle();
    aqua->SetColor(platform::clAqua);
    for (TcxGridLines lines : {glBoth, glNone, glVertical, glHorizontal}) {
        SCOPED_TRACE(static_cast<int>(lines));
        TcxGridTableView* view =
            StopsTable({"Рынок", "Школа"}, NewGrid(10, 10, 360, 200, foundation::lfStandard));
        view->OptionsView()->SetGridLines(lines);
        view->ColumnAt(2)->Styles()->SetContent(yellow);
        Settle(view);
        const auto check = [&](const std::vector<platform::TColor>& colours) {
            view->Site()->Repaint();
            Pump();
            const std::vector<std::uint32_t> shot = screen->ComposeScreen();
            const auto pixel = [&](int x, int y) { return SitePixel(view, shot, x, y); };
            const std::uint32_t line = ScreenRgb(Info(view)->GetGridLineColor());
            const bool vertical = lines == glBoth || lines == glVertical;
            for (int r = 0; r < 2; ++r)
                for (int c = 0; c < 4; ++c) {
                    SCOPED_TRACE(std::to_string(r) + ", " + std::to_string(c));
                    TcxGridDataCellViewInfo* cell = Row(view, r)->ExistingCell(c);
                    ASSERT_NE(cell, nullptr);
                    const TRect client = cell->ClientBounds();
                    const std::uint32_t own = ScreenRgb(colours[static_cast<std::size_t>(c)]);
                    EXPECT_EQ(pixel(client.Left, client.Top), own);
                    EXPECT_EQ(pixel(client.Right - 1, client.Bottom - 1), own);
                    const int right = cell->CellBounds.Right - 1, middle = (client.Top + client.Bottom) / 2;
                    if (c < 3) {
                        EXPECT_EQ(pixel(right, middle), vertical ? line : own);
                    }
                }
        };
        check({platform::clWindow, platform::clWindow, platform::clYellow, platform::clWindow});
        view->ColumnAt(1)->Styles()->SetContent(aqua);
        view->ColumnAt(2)->Styles()->SetContent(aqua);
        check({platform::clWindow, platform::clAqua, platform::clAqua, platform::clWindow});
    }
}

TEST_F(GridRowsTest, TheNewItemRowShowsItsInfoTextUntilFocused) {
    TcxGridTableView* view = StopsTable({"Рынок", "Школа"});
    view->OptionsView()->SetIndicator(true);
    view->NewItemRow()->SetVisible(true);
    Settle(view);
    TcxGridNewItemRowViewInfo* row = Rows(view)->NewItemRowViewInfo();
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->ShowsInfoText());
    EXPECT_EQ(row->GetRowInfoText(), "Click here to add a new row");
    EXPECT_EQ(row->IndicatorItem()->GetKind(), ikInsert);
    EXPECT_EQ(Row(view, 0)->CellBounds.Top, row->CellBounds.Bottom);
    EXPECT_EQ(Rows(view)->ContentBounds.Top, row->CellBounds.Bottom);
    row->GridRecord()->SetFocused(true);
    Settle(view);
    EXPECT_FALSE(Rows(view)->NewItemRowViewInfo()->ShowsInfoText());
}

TEST_F(GridRowsTest, SizingARowSetsTheViewsRowHeight) {
    TcxGridTableView* view = StopsTable({"Рынок", "Школа"});
    view->OptionsCustomize()->SetDataRowSizing(true);
    Settle(view);
    TcxGridDataRowViewInfo* row = Row(view, 0);
    ASSERT_TRUE(row->CanSize());
    row->SetRowHeight(40);
    EXPECT_EQ(view->OptionsView()->DataRowHeight(), 40);
    Settle(view);
    EXPECT_EQ(Row(view, 1)->CellBounds.Height(), 40);
    // Never below the natural row height.
    Row(view, 0)->SetRowHeight(3);
    EXPECT_EQ(view->OptionsView()->DataRowHeight(), Rows(view)->CalculateRowHeight());
}

// Buttons shown on the focused record alone take room from its text: a
// focus move lays the rows out again, as a fresh layout places them.
TEST_F(GridRowsTest, AFocusMoveRelaysTheRowsWhenOnlyTheFocusedRecordShowsButtons) {
    const char* words[] = {"Центр ", "рынок ", "у ", "старого ", "вокзала ", "и ", "школы "};
    std::string name;
    for (int i = 0; i < 17; ++i) name += words[i % 7];
    TcxGridTableView* view = StopsTable({name, name, name, name});
    view->ColumnAt(1)->SetPropertiesClassName("TcxCalcEditProperties");
    view->OptionsView()->SetCellAutoHeight(true);
    view->OptionsView()->SetShowEditButtons(gsebForFocusedRecord);
    view->TableViewData()->Records(0)->SetFocused(true);
    Settle(view);
    ASSERT_GT(Row(view, 0)->CellBounds.Height(), Row(view, 1)->CellBounds.Height());
    view->TableViewData()->Records(1)->SetFocused(true);
    Settle(view);
    std::vector<TRect> afterMove;
    for (int i = 0; i < 4; ++i) afterMove.push_back(Row(view, i)->CellBounds);
    view->SizeChanged();
    Settle(view);
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(afterMove[i] == Row(view, i)->CellBounds) << i;
    EXPECT_GT(afterMove[1].Height(), afterMove[0].Height());
    EXPECT_EQ(afterMove[2].Top, afterMove[1].Bottom);
}

// Scrolling lays out only the rows that come into view and moves the rest:
// every cell then shows what a fresh layout shows, buttons only on the
// focused record.
TEST_F(GridRowsTest, RowsScrolledInShowWhatAFreshLayoutShows) {
    TcxGridTableView* view = CalcStopsTable(60, 7);
    view->OptionsView()->SetShowEditButtons(gsebForFocusedRecord);
    view->TableViewData()->Records(4)->SetFocused(true);
    Settle(view);
    const auto shown = [&] {
        std::vector<std::string> cells;
        for (int r = 0; r < Rows(view)->Count(); ++r)
            for (int c = 0; c < Row(view, r)->CellCount(); ++c) {
                TcxGridDataCellViewInfo* cell = Row(view, r)->Cells(c);
                const editors::TcxCustomEditViewInfo* edit = cell->EditViewInfo();
                const TRect& b = edit->Bounds;
                cells.push_back(cell->DisplayText + " " + std::to_string(edit->Buttons.size()) + " " +
                                std::to_string(b.Left) + "," + std::to_string(b.Top) + "," + std::to_string(b.Right) +
                                "," + std::to_string(b.Bottom) + " " + std::to_string(edit->TextColor));
            }
        return cells;
    };
    auto* controller = static_cast<TcxCustomGridTableController*>(view->Controller());
    for (const int step : {3, 9, -5, -7}) {
        SCOPED_TRACE(step);
        controller->SetTopRecordIndex(controller->TopRecordIndex() + step);
        const std::vector<std::string> scrolled = shown();
        view->SizeChanged();
        Settle(view);
        EXPECT_EQ(scrolled, shown());
    }
}

// A scroll keeps the rows that stay in view with their cells, moved (the
// rows of a list that grows as it leaves its end come anew); after any
// scroll, by a page or less, down or up, every row shows what a new layout
// at the same top shows: the same records, bounds and texts, the last row
// cut off by the records area, and fewer rows than a page at the end or in
// a table that has fewer.
TEST_F(GridRowsTest, ScrolledRowsKeepTheirCellsAndShowWhatAFreshLayoutShows) {
    struct Kept {
        TcxGridDataRowViewInfo* row;
        std::vector<TcxGridDataCellViewInfo*> cells;
    };
    const auto layout = [&](TcxGridTableView* view) {
        std::vector<std::string> shown;
        const auto box = [](const TRect& r) {
            return std::to_string(r.Left) + "," + std::to_string(r.Top) + "," + std::to_string(r.Right) + "," +
                   std::to_string(r.Bottom);
        };
        for (int r = 0; r < Rows(view)->Count(); ++r) {
            TcxGridDataRowViewInfo* row = Row(view, r);
            shown.push_back(std::to_string(row->GridRecord()->Index()) + " " + box(row->CellBounds));
            for (int c = 0; c < row->CellCount(); ++c) {
                TcxGridDataCellViewInfo* cell = row->ExistingCell(c);
                shown.push_back(cell ? box(cell->CellBounds) + " " + cell->DisplayText + " " +
                                           box(cell->EditViewInfo()->Bounds) + " " +
                                           static_cast<editors::TcxCustomTextEditViewInfo*>(cell->EditViewInfo())->Text
                                     : "no cell");
            }
        }
        return shown;
    };
    // Short of whole rows by a few pixels.
    const platform::TRect was = grid->BoundsRect();
    grid->SetBounds(was.Left, was.Top, was.Width(), was.Height() - 7);
    const platform::TRect bounds = grid->BoundsRect();
    TcxGrid* other = NewGrid(bounds.Left, bounds.Top, bounds.Width(), bounds.Height(), grid->LookAndFeel()->Kind());
    for (const int count : {45, 5}) {
        SCOPED_TRACE(count);
        std::vector<std::string> names;
        for (int i = 0; i < count; ++i) names.push_back("Остановка " + std::to_string(i * 3));
        TcxGridTableView* view = StopsTable(names);
        Settle(view);
        auto* controller = static_cast<TcxCustomGridTableController*>(view->Controller());
        const int page = std::max(controller->VisibleRecordCount() - 1, 1);
        if (count > controller->VisibleRecordCount()) {
            TcxGridDataRowViewInfo* last = Row(view, Rows(view)->Count() - 1);
            ASSERT_GT(last->CellBounds.Bottom, Rows(view)->Bounds.Bottom) << "the last row is cut off";
        } else {
            EXPECT_EQ(Rows(view)->Count(), count);
        }
        for (const int step : {page, 1, 3, -1, -page, page - 2, count, -5, 2 - page, -count, count, -1, -2}) {
            SCOPED_TRACE("step " + std::to_string(step));
            std::map<int, Kept> before;
            const int shown = Rows(view)->Count();
            for (int r = 0; r < shown; ++r) {
                Kept kept{Row(view, r), {}};
                for (int c = 0; c < kept.row->CellCount(); ++c) kept.cells.push_back(kept.row->ExistingCell(c));
                before[kept.row->GridRecord()->Index()] = kept;
            }
            controller->SetTopRecordIndex(controller->TopRecordIndex() + step);
            Pump();
            for (int r = 0; r < std::min(Rows(view)->Count(), shown); ++r) {
                TcxGridDataRowViewInfo* row = Row(view, r);
                auto it = before.find(row->GridRecord()->Index());
                if (it == before.end()) continue;
                EXPECT_EQ(row, it->second.row) << "row " << r;
                for (int c = 0; c < row->CellCount(); ++c)
                    EXPECT_EQ(row->ExistingCell(c), it->second.cells[static_cast<std::size_t>(c)]) << r << " " << c;
            }
            TcxGridTableView* fresh = StopsTable(names, other);
            Settle(fresh);
            static_cast<TcxCustomGridTableController*>(fresh->Controller())
            ->SetTopRecordIndex(controller->TopRecordIndex());
            Pump();
            EXPECT_EQ(layout(view), layout(fresh));
            platform::TObject::Free(fresh);
        }
        platform::TObject::Free(view);
    }
}

// At the end of the list the last row ends above the area's bottom: one
// record up, the rows below the new one stay in view (the last one cut off
// now) and keep their layout; only the record scrolled in is formatted.
TEST_F(GridRowsTest, ScrollingUpFromTheEndFormatsOnlyTheRecordScrolledIn) {
    const platform::TRect was = grid->BoundsRect();
    grid->SetBounds(was.Left, was.Top, was.Width(), was.Height() - 7);
    std::vector<std::string> names;
    for (int i = 0; i < 40; ++i) names.push_back("Остановка " + std::to_string(i));
    TcxGridTableView* view = StopsTable(names);
    std::vector<int> formatted;
    view->ColumnAt(0)->OnGetDataText = [&](TcxCustomGridTableItem*, int record, std::string&) {
        formatted.push_back(record);
    };
    Settle(view);
    auto* controller = static_cast<TcxCustomGridTableController*>(view->Controller());
    controller->SetTopRecordIndex(static_cast<int>(names.size()));
    Pump();
    const int top = controller->TopRecordIndex();
    ASSERT_GT(top, 0);
    TcxGridDataRowViewInfo* last = Row(view, Rows(view)->Count() - 1);
    ASSERT_EQ(last->GridRecord()->Index(), static_cast<int>(names.size()) - 1);
    ASSERT_LT(last->CellBounds.Bottom, Rows(view)->ContentBounds.Bottom) << "the last row ends above the bottom";
    for (const int step : {1, 2}) {
        SCOPED_TRACE(step);
        formatted.clear();
        controller->SetTopRecordIndex(controller->TopRecordIndex() - step);
        Pump();
        std::vector<int> scrolledIn;
        for (int i = 0; i < step; ++i) scrolledIn.push_back(controller->TopRecordIndex() + i);
        std::sort(formatted.begin(), formatted.end());
        formatted.erase(std::unique(formatted.begin(), formatted.end()), formatted.end());
        EXPECT_EQ(formatted, scrolledIn);
    }
    EXPECT_EQ(controller->TopRecordIndex(), top - 3);
    platform::TObject::Free(view);
}

// A row kept by a scroll takes its cells along: their edit buttons answer a
// press where the cells show now, not where they were laid out.
TEST_F(GridRowsTest, AKeptCellsEditorAnswersWhereItsRowWasScrolledTo) {
    TcxGridTableView* view = CalcStopsTable(60, 7);
    view->OptionsView()->SetShowEditButtons(gsebAlways);
    Settle(view);
    auto* controller = static_cast<TcxCustomGridTableController*>(view->Controller());
    for (const int step : {3, -2, 1}) {
        SCOPED_TRACE(step);
        const int row = std::max(step, 0);
        TcxGridDataCellViewInfo* kept = Row(view, row)->Cells(2);
        controller->SetTopRecordIndex(controller->TopRecordIndex() + step);
        Pump();
        TcxGridDataCellViewInfo* cell = Row(view, row - step)->Cells(2);
        ASSERT_EQ(cell, kept);
        const TRect content = cell->ContentBounds();
        const int middle = (content.Top + content.Bottom) / 2;
        EXPECT_TRUE(cell->HitsActiveEditorPart(view->ViewInfo()->GetHitTest(content.Right - 3, middle)));
        EXPECT_FALSE(cell->HitsActiveEditorPart(view->ViewInfo()->GetHitTest(content.Left + 3, middle)));
        const TRect& button = cell->EditViewInfo()->Buttons.at(0)->Bounds;
        EXPECT_GE(button.Top, content.Top);
        EXPECT_LE(button.Bottom, content.Bottom);
    }
}

// A column knows the cells that show it: those of rows scrolled out, of
// records deleted and of a column hidden leave its list with them.
TEST_F(GridRowsTest, EachColumnListsTheCellsShowingItAndNoOther) {
    std::vector<std::string> names;
    for (int i = 0; i < 60; ++i) names.push_back("Остановка " + std::to_string(i));
    TcxGridTableView* view = StopsTable(names);
    Settle(view);
    const auto expectListsMatchRows = [&] {
        for (int c = 0; c < view->ColumnTotal(); ++c) {
            TcxGridColumn* column = view->ColumnAt(c);
            std::vector<const void*> shown, listed;
            for (int r = 0; r < Rows(view)->Count(); ++r)
                if (TcxGridDataRowViewInfo* row = Row(view, r))
                    for (int i = 0; i < row->CellCount(); ++i)
                        if (TcxGridDataCellViewInfo* cell = row->ExistingCell(i); cell && cell->Item() == column)
                            shown.push_back(cell);
            for (int i = 0; i < column->CellTotal(); ++i) {
                EXPECT_EQ(column->CellAt(i)->Item(), column);
                listed.push_back(column->CellAt(i));
            }
            std::sort(shown.begin(), shown.end());
            std::sort(listed.begin(), listed.end());
            EXPECT_EQ(listed, shown) << "column " << c;
        }
    };
    expectListsMatchRows();
    EXPECT_GT(view->ColumnAt(1)->CellTotal(), 0);
    auto* controller = static_cast<TcxCustomGridTableController*>(view->Controller());
    for (const int step : {1, -1, 5, 30}) {
        SCOPED_TRACE(step);
        controller->SetTopRecordIndex(controller->TopRecordIndex() + step);
        expectListsMatchRows();
    }
    view->TableViewData()->Records(controller->TopRecordIndex() + 2)->SetFocused(true);
    view->DataController()->DeleteFocused();
    Settle(view);
    expectListsMatchRows();
    view->ColumnAt(2)->SetVisible(false);
    Settle(view);
    EXPECT_EQ(view->ColumnAt(2)->CellTotal(), 0);
    expectListsMatchRows();
}

// A layout made again lays the records still shown out in the rows of the
// last one: after a value, the focus, a column's place, width or
// visibility changed, each shows what a new view of the same data shows.
TEST_F(GridRowsTest, AViewFreedWhileLaidOutLeavesItsColumnsWholeToBeFreedAfterIt) {
    std::vector<std::string> names;
    for (int i = 0; i < 40; ++i) names.push_back("Остановка " + std::to_string(i));
    TcxGridTableView* view = StopsTable(names);
    view->TableViewData()->Records(4)->SetFocused(true);
    Settle(view);
    ASSERT_NE(Row(view, 5), nullptr);
    std::vector<TcxGridColumn*> columns;
    for (int i = 0; i < view->ColumnTotal(); ++i) columns.push_back(view->ColumnAt(i));
    platform::TObject::Free(view);
    Pump();
    for (TcxGridColumn* column : columns) {
        EXPECT_EQ(column->GridView(), nullptr);
        platform::TObject::Free(column);
    }
}

TEST_F(GridRowsTest, RowsLaidOutAgainShowWhatANewViewShows) {
    const auto build = [&] {
        TcxGridTableView* view = CalcStopsTable(40, 7);
        view->OptionsView()->SetShowEditButtons(gsebForFocusedRecord);
        view->TableViewData()->Records(4)->SetFocused(true);
        return view;
    };
    const auto pixels = [&] { return GridPixels(); };
    struct Change {
        const char* name;
        std::function<void(TcxGridTableView*)> apply;
        bool keepsRows;
    };
    const Change changes[] = {
        {"nothing", [](TcxGridTableView*) {}, true},
        {"a value", [](TcxGridTableView* v) { v->DataController()->SetValue(5, 1, Variant("Новый рынок")); }, false},
        {"the focus", [](TcxGridTableView* v) { v->TableViewData()->Records(5)->SetFocused(true); }, false},
        {"a column moved", [](TcxGridTableView* v) { v->ChangeItemIndex(v->ColumnAt(2), 0); }, false},
        {"a width", [](TcxGridTableView* v) { v->ColumnAt(1)->SetWidth(45); }, false},
        {"a column hidden", [](TcxGridTableView* v) { v->ColumnAt(3)->SetVisible(false); }, false},
        {"a record deleted", [](TcxGridTableView* v) { v->DataController()->DeleteFocused(); }, false},
        {"a record inserted",
         [](TcxGridTableView* v) {
             const int record = v->DataController()->InsertRecordAt(2);
             v->DataController()->SetValue(record, 1, Variant("Вставленная"));
         },
         false},
        {"an alignment changed in place",
         [](TcxGridTableView* v) { v->ColumnAt(2)->Properties()->Alignment()->SetHorz(platform::taCenter); },
         false},
        {"a record selected", [](TcxGridTableView* v) { v->TableViewData()->Records(7)->SetSelected(true); }, false},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        TcxGridTableView* view = build();
        Settle(view);
        TcxGridDataRowViewInfo* row = Row(view, 5);
        change.apply(view);
        Settle(view);
        if (change.keepsRows) {
            EXPECT_EQ(Row(view, 5), row);
        }
        const std::vector<std::uint32_t> again = pixels();
        platform::TObject::Free(view);
        view = build();
        change.apply(view);
        Settle(view);
        EXPECT_EQ(again, pixels());
        platform::TObject::Free(view);
    }
}

// A cell laid out again moves its editor's layout only while nothing that
// layout was made of changed: a setting of the editor changed in place
// shows at the next layout, also when the change was held back from the
// view by the change lock.
TEST_F(GridRowsTest, AnEditorSettingChangedInPlaceShowsInTheRowsLaidOutAgain) {
    const auto build = [&] {
        TcxGridTableView* view = CalcStopsTable(30, 1);
        return view;
    };
    const auto pixels = [&] { return GridPixels(); };
    struct Change {
        const char* name;
        std::function<void(editors::TcxCustomTextEditProperties*)> apply;
        bool untold;
    };
    const auto centre = [](editors::TcxCustomTextEditProperties* p) { p->Alignment()->SetHorz(platform::taCenter); };
    const auto format = [](editors::TcxCustomTextEditProperties* p) { p->SetDisplayFormat("0.00 км"); };
    const Change changes[] = {
        {"alignment", centre, false},
        {"alignment under the change lock", centre, true},
        {"display format", format, false},
        {"display format under the change lock", format, true},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        const auto apply = [&](TcxGridTableView* view) {
            auto* properties = dynamic_cast<editors::TcxCustomTextEditProperties*>(view->ColumnAt(2)->Properties());
            ASSERT_NE(properties, nullptr);
            properties->SetChangeLock(change.untold);
            change.apply(properties);
            properties->SetChangeLock(false);
        };
        TcxGridTableView* view = build();
        Settle(view);
        const std::vector<std::uint32_t> before = pixels();
        TcxGridDataRowViewInfo* row = Row(view, 3);
        apply(view);
        Settle(view);
        view->Site()->Invalidate();
        Pump();
        if (change.untold) {
            EXPECT_EQ(Row(view, 3), row) << "the rows are kept";
        }
        const std::vector<std::uint32_t> again = pixels();
        EXPECT_NE(again, before);
        platform::TObject::Free(view);
        view = build();
        apply(view);
        Settle(view);
        EXPECT_EQ(again, pixels());
        platform::TObject::Free(view);
    }
}

// A kept cell's display text is the text its editor shows after every
// layout: new when the editor's settings changed unseen by the view, the
// same when only the focus moved, and what a new view shows either way.
TEST_F(GridRowsTest, AKeptCellsDisplayTextIsWhatItsEditorShows) {
    const auto build = [&] {
        TcxGridTableView* view = CalcStopsTable(30, 1);
        return view;
    };
    const auto format = [](TcxGridTableView* view) {
        auto* properties = dynamic_cast<editors::TcxCustomTextEditProperties*>(view->ColumnAt(2)->Properties());
        ASSERT_NE(properties, nullptr);
        properties->SetChangeLock(true);
        properties->SetDisplayFormat("0.00 км");
        properties->SetChangeLock(false);
    };
    const auto focus = [](TcxGridTableView* view) { view->TableViewData()->Records(3)->SetFocused(true); };
    const auto shown = [](TcxGridDataCellViewInfo* cell) {
        return static_cast<editors::TcxCustomTextEditViewInfo*>(cell->EditViewInfo())->Text;
    };
    const struct {
        const char* name;
        std::function<void(TcxGridTableView*)> apply;
        bool changesText;
    } changes[] = {{"display format", format, true}, {"focus", focus, false}};
    for (const auto& change : changes) {
        SCOPED_TRACE(change.name);
        TcxGridTableView* view = build();
        Settle(view);
        TcxGridDataCellViewInfo* cell = Row(view, 3)->Cells(2);
        const std::string before = cell->DisplayText;
        change.apply(view);
        view->SizeChanged();
        Settle(view);
        ASSERT_EQ(Row(view, 3)->Cells(2), cell) << "the cell is kept";
        EXPECT_EQ(cell->DisplayText, shown(cell));
        EXPECT_EQ(cell->DisplayText != before, change.changesText) << cell->DisplayText;
        const std::string kept = cell->DisplayText;
        platform::TObject::Free(view);
        view = build();
        change.apply(view);
        Settle(view);
        EXPECT_EQ(Row(view, 3)->Cells(2)->DisplayText, kept);
        platform::TObject::Free(view);
    }
}

// A row scrolled out is taken up by the record scrolled in, and its cells
// lay their editors out again when the new value differs from the one laid
// out in kind or in number (a hair apart, or the same number of another
// kind), or move them when it is the same: every row shows what a new view
// scrolled as far shows.
TEST_F(GridRowsTest, RowsTakenUpByTheRecordsScrolledInShowTheirValuesAsANewViewDoes) {
    const Variant values[] = {
        Variant(4.75),
        Variant(4.7500000001),
        Variant(4),
        Variant(4.0),
        Variant(std::int64_t{4}),
        Variant::FromCurrency(47500),
        Variant::FromCurrency(47501),
        Variant::Null(),
        Variant(std::string("4,75")),
        Variant(std::string("4,76")),
        Variant(true),
        Variant(4.75),
    };
    const int count = 60;
    const auto build = [&](TcxGrid* target) {
        TcxGridTableView* view = CalcStopsTable(count, 1, target);
        for (int i = 0; i < count; ++i)
            view->DataController()->SetValue(i, 2, values[static_cast<std::size_t>(i * 7) % std::size(values)]);
        Settle(view);
        return view;
    };
    const auto shown = [&](TcxGridTableView* view) { return ShownTexts(view, 2); };
    TcxGrid* other = GridAlike();
    TcxGridTableView* view = build(grid);
    auto* controller = static_cast<TcxCustomGridTableController*>(view->Controller());
    int takenUp = 0;
    for (int top = 1; top < count - Rows(view)->Count(); ++top) {
        SCOPED_TRACE(top);
        TcxCustomGridRecordViewInfo* leaving = Row(view, 0);
        controller->SetTopRecordIndex(top);
        Pump();
        for (int r = 0; r < Rows(view)->Count(); ++r) takenUp += Row(view, r) == leaving ? 1 : 0;
        TcxGridTableView* fresh = build(other);
        static_cast<TcxCustomGridTableController*>(fresh->Controller())->SetTopRecordIndex(top);
        Pump();
        EXPECT_EQ(shown(view), shown(fresh));
        platform::TObject::Free(fresh);
    }
    EXPECT_GT(takenUp, 10) << "rows are taken up again";
    platform::TObject::Free(view);
}

// A page scrolled in takes up the rows scrolled out: each cell shows its
// new record's text, an absent one and one the same as before included.
TEST_F(GridRowsTest, RowsTakenUpByAPageScrolledInShowTheNewRecordsTexts) {
    const int count = 90;
    const auto build = [&](TcxGrid* target) {
        TcxGridTableView* view = CalcStopsTable(count, 1, target);
        for (int i = 0; i < count; ++i)
            view->DataController()->SetValue(i, 1,
                                             i % 3 == 0   ? Variant::Null()
                                             : i % 5 == 0 ? Variant("Вокзал")
                                                          : Variant("Остановка " + std::to_string(i)));
        Settle(view);
        return view;
    };
    const auto shown = [&](TcxGridTableView* view) { return ShownTexts(view, 1); };
    TcxGrid* other = GridAlike();
    TcxGridTableView* view = build(grid);
    auto* controller = static_cast<TcxCustomGridTableController*>(view->Controller());
    int takenUp = 0;
    for (int page = 0; page < 4; ++page) {
        SCOPED_TRACE(page);
        TcxCustomGridRecordViewInfo* leaving = Row(view, 0);
        controller->ScrollPageDown();
        Pump();
        for (int r = 0; r < Rows(view)->Count(); ++r) takenUp += Row(view, r) == leaving ? 1 : 0;
        TcxGridTableView* fresh = build(other);
        static_cast<TcxCustomGridTableController*>(fresh->Controller())
            ->SetTopRecordIndex(controller->TopRecordIndex());
        Pump();
        EXPECT_EQ(shown(view), shown(fresh));
        platform::TObject::Free(fresh);
    }
    EXPECT_GT(takenUp, 0) << "rows are taken up again";
    platform::TObject::Free(view);
}

// The rows a scroll brings in place their cells under the header as it
// stands after the columns changed (widened, hidden, shown again): the
// places found for one scroll are not the next one's.
TEST_F(GridRowsTest, CellsScrolledInStandUnderTheHeaderOfTheirScroll) {
    TcxGridTableView* view = CalcStopsTable(200, 1);
    Settle(view);
    auto* controller = static_cast<TcxCustomGridTableController*>(view->Controller());
    const auto underHeader = [&] {
        TcxGridHeaderViewInfo* header = Info(view)->HeaderViewInfo();
        int cells = 0;
        for (int r = 0; r < Rows(view)->Count(); ++r) {
            TcxGridDataRowViewInfo* row = Row(view, r);
            if (!row || !row->IsCalculated) continue;
            for (int c = 0; c < row->CellCount(); ++c) {
                TcxGridDataCellViewInfo* cell = row->ExistingCell(c);
                if (!cell || !cell->IsCalculated) continue;
                TcxGridColumnHeaderViewInfo* item = header->Items(c);
                EXPECT_EQ(cell->CellBounds.Left, item->GetRealLeft()) << "row " << r << " cell " << c;
                EXPECT_EQ(cell->CellBounds.Width(), item->RealWidth()) << "row " << r << " cell " << c;
                ++cells;
            }
        }
        return cells;
    };
    const std::function<void()> changes[] = {
        [&] { view->ColumnAt(0)->SetWidth(view->ColumnAt(0)->Width() + 37); },
        [&] { view->ColumnAt(1)->SetVisible(false); },
        [&] { view->ColumnAt(1)->SetVisible(true); },
        [&] { view->ColumnAt(2)->SetWidth(20); },
    };
    for (std::size_t i = 0; i < std::size(changes); ++i) {
        SCOPED_TRACE(i);
        changes[i]();
        Pump();
        const int page = Rows(view)->VisibleCount;
        controller->SetTopRecordIndex(controller->TopRecordIndex() + page);
        Pump();
        EXPECT_GT(underHeader(), page);
    }
    platform::TObject::Free(view);
}

// A click whose handler deletes its record and lays the view out again
// frees the clicked cell's row: the click ends on the cell it started on,
// and the next layout shows the record that moved up in that row's place.
TEST_F(GridRowsTest, AClickWhoseHandlerDeletesItsRecordLeavesNoRowOfIt) {
    std::vector<std::string> names;
    for (int i = 0; i < 12; ++i) names.push_back("Остановка " + std::to_string(i));
    TcxGridTableView* view = StopsTable(names);
    view->TableOptionsData()->SetEditing(false);
    view->TableViewData()->Records(3)->SetFocused(true);
    view->ColumnAt(1)->SetItemFocused(true);
    Settle(view);
    TcxGridTableDataCellViewInfo* cell = Row(view, 3)->Cells(1);
    int clicks = 0;
    Info(view)->Events().OnCellClick = [&](TcxCustomGridTableView* v, TcxGridTableDataCellViewInfo* clicked,
                                     platform::TMouseButton, platform::TShiftState, bool& handled) {
        ++clicks;
        EXPECT_EQ(clicked, cell);
        v->DataController()->DeleteFocused();
        v->ViewInfo()->Recalculate();
        handled = true;
    };
    const platform::TPoint middle{(cell->CellBounds.Left + cell->CellBounds.Right) / 2,
                                  (cell->CellBounds.Top + cell->CellBounds.Bottom) / 2};
    ASSERT_TRUE(cell->MouseDown(view->ViewInfo()->GetHitTest(middle), platform::mbLeft, 0));
    ASSERT_EQ(Row(view, 3)->Cells(1), cell);
    cell->MouseUp(view->ViewInfo()->GetHitTest(middle), platform::mbLeft, 0);
    EXPECT_EQ(clicks, 1);
    view->SizeChanged();
    Settle(view);
    ASSERT_EQ(view->DataController()->RecordCount(), 11);
    for (int r = 0; r < 5; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(Row(view, r)->Cells(1)->DisplayText, names[static_cast<std::size_t>(r < 3 ? r : r + 1)]);
        EXPECT_EQ(Row(view, r)->GridRecord()->ViewInfo(), Row(view, r));
    }
}

TEST_F(GridRowsTest, StopRowsKeepTheirNamesWhenTheCountDropsAndRises) {
    TcxGridTableView* view = StopsTable({"Автовокзал", "Рынок", "Школа", "Больница", "Завод"});
    Settle(view);
    view->DataController()->SetRecordCount(3);
    Settle(view);
    EXPECT_EQ(Rows(view)->Count(), 3);
    view->DataController()->SetRecordCount(5);
    Settle(view);
    ASSERT_EQ(Rows(view)->Count(), 5);
    const char* names[] = {"Автовокзал", "Рынок", "Школа"};
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Row(view, i)->ExistingCell(1)->DisplayText, names[i]);
}

TEST_F(GridRowsTest, GroupedColumnsStandAsAStaircaseInTheGroupByBox) {
    TcxGridTableView* view = StopsTable({"Рынок", "Школа"});
    view->OptionsView()->SetGroupByBox(true);
    Settle(view);
    auto* box = dynamic_cast<TcxGridGroupByBoxViewInfo*>(Info(view)->GroupByBoxViewInfo());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Count(), 0);
    EXPECT_EQ(box->DisplayText, "Drag a column header here to group by that column");
    EXPECT_EQ(box->PartHeight(), view->ViewInfo()->Canvas()->HeightOfText("Qq") + 22);
    EXPECT_EQ(Info(view)->HeaderViewInfo()->CellBounds.Top, box->CellBounds.Bottom);
    view->ColumnAt(1)->SetGroupIndex(0);
    view->ColumnAt(2)->SetGroupIndex(1);
    view->ColumnAt(3)->SetGroupIndex(2);
    Settle(view);
    box = dynamic_cast<TcxGridGroupByBoxViewInfo*>(Info(view)->GroupByBoxViewInfo());
    ASSERT_EQ(box->Count(), 3);
    const int item = box->ItemHeight();
    EXPECT_EQ(box->PartHeight(), item / 2 * 4 + item % 2 + 16);
    EXPECT_EQ(box->Items(0)->CellBounds.Left, box->CellBounds.Left + 6);
    EXPECT_EQ(box->Items(0)->CellBounds.Top, box->CellBounds.Top + 8);
    for (int i = 1; i < 3; ++i) {
        EXPECT_EQ(box->Items(i)->CellBounds.Left, box->Items(i - 1)->CellBounds.Right + 4);
        EXPECT_EQ(box->Items(i)->CellBounds.Top, box->Items(i - 1)->CellBounds.Top + item / 2);
    }
    EXPECT_EQ(box->DisplayText, "");
    TRect vertical, horizontal;
    box->GetConnectorBounds(0, vertical, horizontal);
    const TRect first = box->Items(0)->CellBounds;
    EXPECT_TRUE((vertical == TRect{first.Right - 8, first.Bottom, first.Right - 7, first.Bottom + 4}));
    EXPECT_EQ(horizontal.Right, box->Items(1)->CellBounds.Left);
}

// A grouped record's row stands right of an indent in its group's colour
// that ends in a grid line down its right edge, on a whole paint and on a
// repaint of that row alone, and the view's background shows in neither.
TEST_F(GridRowsTest, AnIndentShowsItsGroupsColourAndEndsInAGridLine) {
    TcxGridTableView* view = StopsTable({"Рынок", "Рынок", "Школа", "Школа"});
    auto* repository = new foundation::TcxStyleRepository(form);
    foundation::TcxStyle* background = repository->CreateStyle();
    background->SetColor(platform::clAqua);
    view->Styles()->SetBackground(background);
    view->ColumnAt(0)->SetGroupIndex(0);
    view->TableViewData()->ExpandAll(true);
    Settle(view);
    const auto rgb = &ScreenRgb;
    const std::uint32_t line = rgb(Info(view)->GetGridLineColor());
    const int indent = Info(view)->LevelIndent;
    ASSERT_GT(indent, 2);
    const auto expectIndents = [&](const char* paint) {
        SCOPED_TRACE(paint);
        const std::vector<std::uint32_t> shot = screen->ComposeScreen();
        const auto pixel = [&](int x, int y) { return SitePixel(view, shot, x, y); };
        int rows = 0;
        for (int i = 0; i < Rows(view)->Count(); ++i) {
            auto* row = dynamic_cast<TcxGridDataRowViewInfo*>(Rows(view)->ExistingItem(i));
            if (!row) continue;
            SCOPED_TRACE(i);
            ++rows;
            foundation::TcxStyleParams group;
            view->Styles()->GetGroupParams(row->GridRecord(), 0, group);
            const TRect r{row->CellBounds.Left, row->CellBounds.Top, row->CellBounds.Left + indent, row->CellBounds.Bottom};
            int inside = 0, edge = 0;
            for (int y = r.Top; y < r.Bottom; ++y) {
                for (int x = r.Left; x < r.Right - 1; ++x) inside += pixel(x, y) == rgb(group.Color);
                edge += pixel(r.Right - 1, y) == line;
            }
            EXPECT_EQ(inside, (r.Width() - 1) * r.Height());
            EXPECT_EQ(edge, r.Height());
        }
        EXPECT_EQ(rows, 4);
    };
    view->Site()->Repaint();
    Pump();
    expectIndents("whole");
    TcxGridDataRowViewInfo* last = nullptr;
    for (int i = 0; i < Rows(view)->Count(); ++i)
        if (auto* row = dynamic_cast<TcxGridDataRowViewInfo*>(Rows(view)->ExistingItem(i))) last = row;
    ASSERT_NE(last, nullptr);
    view->Site()->InvalidateArea(last->CellBounds, false);
    view->Site()->Update();
    expectIndents("one row");
}

// Under two grouping levels every indent part of a row, a group row's or a
// record's, takes the group style the style event gives for the row's own
// level, and each part ends in its own grid line, the parts side by side
// too.
TEST_F(GridRowsTest, EveryIndentPartOfARowShowsTheGroupStyleOfTheRowsLevel) {
    TcxGridTableView* view = StopsTable({"Рынок", "Рынок", "Школа", "Школа"});
    auto* repository = new foundation::TcxStyleRepository(form);
    const std::vector<platform::TColor> colours{platform::clYellow, platform::clLime, platform::clFuchsia};
    std::vector<foundation::TcxStyle*> styles;
    for (platform::TColor colour : colours) {
        styles.push_back(repository->CreateStyle());
        styles.back()->SetColor(colour);
    }
    view->Styles()->SetOnGetGroupStyle(
        [&](TcxCustomGridView*, TcxCustomGridRecord*, int level, foundation::TcxStyle*& style) {
            style = styles.at(static_cast<std::size_t>(level));
        });
    view->ColumnAt(1)->SetGroupIndex(0);
    view->ColumnAt(3)->SetGroupIndex(1);
    view->TableViewData()->ExpandAll(true);
    Settle(view);
    view->Site()->Repaint();
    Pump();
    const auto rgb = &ScreenRgb;
    const std::uint32_t line = rgb(Info(view)->GetGridLineColor());
    const int indent = Info(view)->LevelIndent;
    ASSERT_GT(indent, 2);
    const std::vector<std::uint32_t> shot = screen->ComposeScreen();
    const auto pixel = [&](int x, int y) { return SitePixel(view, shot, x, y); };
    std::vector<int> partsByLevel(colours.size());
    for (int i = 0; i < Rows(view)->Count(); ++i) {
        auto* row = dynamic_cast<TcxCustomGridRowViewInfo*>(Rows(view)->ExistingItem(i));
        if (!row || !row->IsCalculated) continue;
        SCOPED_TRACE(i);
        const int level = row->Level();
        const std::uint32_t colour = rgb(colours.at(static_cast<std::size_t>(level)));
        for (int part = 0; part < Info(view)->GetVisualLevel(level); ++part) {
            SCOPED_TRACE(part);
            const int left = row->CellBounds.Left + part * indent;
            int inside = 0, edge = 0;
            for (int y = row->CellBounds.Top; y < row->CellBounds.Bottom; ++y) {
                for (int x = left; x < left + indent - 1; ++x) inside += pixel(x, y) == colour;
                edge += pixel(left + indent - 1, y) == line;
            }
            EXPECT_EQ(inside, (indent - 1) * row->CellBounds.Height());
            EXPECT_EQ(edge, row->CellBounds.Height());
            ++partsByLevel.at(static_cast<std::size_t>(level));
        }
    }
    // Two groups of two records, each record in a group of its own fare.
    EXPECT_EQ(partsByLevel, (std::vector<int>{0, 4, 8}));
    ASSERT_TRUE(screen->SaveScreenshot(OutputPath("grid_indents_by_level.png")));
}

// A cell's grid lines are clipped to the records area: read once while
// the rows paint, it is the area of the layout painted, and after the paint
// a new layout's before anything paints it (the group-by box shown moves it
// down, hidden moves it up).
TEST_F(GridRowsTest, ACellIsClippedToTheRecordsAreaOfTheLayoutItShowsIn) {
    TcxGridTableView* view = StopsTable({"Рынок", "Автовокзал", "Школа"});
    std::vector<std::pair<TRect, TRect>> inPaint;
    view->ColumnAt(1)->OnCustomDrawCell = [&](TcxCustomGridTableView*, foundation::TcxCanvas*,
                                              TcxGridTableDataCellViewInfo* cell, bool&) {
        TRect clip, area;
        cell->GetVisibleAreaBounds(clip);
        Info(view)->GetRecordsAreaBounds(area);
        inPaint.emplace_back(clip, area);
    };
    int lastTop = -1;
    for (bool box : {true, false, true}) {
        // Laid out with nothing painted since.
        view->OptionsView()->SetGroupByBox(box);
        view->ViewInfo()->Recalculate();
        TRect clip, area;
        Row(view, 0)->ExistingCell(1)->GetVisibleAreaBounds(clip);
        Info(view)->GetRecordsAreaBounds(area);
        EXPECT_EQ(clip, area) << "box " << box;
        EXPECT_NE(area.Top, lastTop);
        lastTop = area.Top;
        inPaint.clear();
        view->Site()->Invalidate();
        view->Site()->Update();
        ASSERT_FALSE(inPaint.empty());
        for (const auto& [clip, area] : inPaint) EXPECT_EQ(clip, area) << "box " << box << ", painting";
    }
}

// A repaint draws the cells its area reaches, wherever in a row it falls,
// and no cell it only borders; two rows far apart invalidated together
// paint their cells and none between.
TEST_F(GridRowsTest, ARepaintDrawsTheCellsItsAreaReachesAndNoOthers) {
    std::vector<std::string> names;
    for (int i = 0; i < 8; ++i) names.push_back("Остановка " + std::to_string(i));
    TcxGridTableView* view = StopsTable(names);
    using Cell = std::pair<int, int>;
    std::vector<Cell> painted;
    const int columns = view->VisibleItemCount();
    for (int i = 0; i < columns; ++i)
        view->ColumnAt(i)->OnCustomDrawCell = [&, i](TcxCustomGridTableView*, foundation::TcxCanvas*,
                                                     TcxGridTableDataCellViewInfo* cell, bool&) {
            painted.emplace_back(cell->CellRecord()->Index(), i);
        };
    ASSERT_GE(Rows(view)->Count(), 8);
    const TRect second = Row(view, 1)->CellBounds, seventh = Row(view, 6)->CellBounds;
    const int middle = (second.Left + second.Right) / 2;
    struct Case {
        const char* name;
        std::vector<TRect> areas;
    };
    const std::vector<Case> cases{
        {"one row", {second}},
        {"a few pixels inside a row", {{middle, second.Top + 2, middle + 3, second.Top + 4}}},
        {"the first pixel row of a row", {{second.Left, second.Top, second.Right, second.Top + 1}}},
        {"the last pixel row of a row", {{second.Left, second.Bottom - 1, second.Right, second.Bottom}}},
        {"two rows far apart", {second, seventh}},
        {"across two rows' edge", {{middle, second.Bottom - 1, middle + 1, second.Bottom + 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Cell> expected;
        for (int row = 0; row < Rows(view)->Count(); ++row)
            for (int column = 0; column < columns; ++column) {
                const TRect cell = Row(view, row)->ExistingCell(column)->CellBounds;
                for (const TRect& r : c.areas)
                    if (cell.Left < r.Right && r.Left < cell.Right && cell.Top < r.Bottom && r.Top < cell.Bottom) {
                        expected.emplace_back(row, column);
                        break;
                    }
            }
        ASSERT_FALSE(expected.empty());
        view->Site()->Update();
        painted.clear();
        for (const TRect& r : c.areas) view->Site()->InvalidateArea(r, false);
        view->Site()->Update();
        std::sort(painted.begin(), painted.end());
        EXPECT_EQ(painted, expected);
    }
    for (int i = 0; i < columns; ++i) view->ColumnAt(i)->OnCustomDrawCell = nullptr;
}

}  // namespace
}  // namespace grid::testing
