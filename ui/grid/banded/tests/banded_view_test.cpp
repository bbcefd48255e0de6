// The banded view: the fare matrix of a route window, the view's options,
// a cell's content look-up, registration, and the pending positions around
// updates.
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "platform/forms/color_names.h"
#include "ui/foundation/lookandfeel/look_and_feel.h"
#include "ui/foundation/lookandfeel/styles.h"
#include "ui/foundation/painters/custom_painter.h"
#include "ui/grid/banded/band_rows.h"
#include "ui/grid/banded/banded_options.h"
#include "ui/grid/banded/tests/banded_test_support.h"
#include "ui/grid/core/grid_level.h"
#include "ui/grid/core/view_handler.h"
#include "ui/grid/core/view_registry.h"
#include "ui/grid/data/table_view_data.h"
#include "ui/grid/data/tests/styles_steps_test_support.h"

namespace grid::testing {
namespace {

// Drives banded views through their public setters and compares what the getters then report. The
// tests take a view from NewBandedView or FareMatrix, or build one by the same steps when they
// need a special view class. Larger changes run between LockUpdates and UnlockUpdates, and the
// results are read after the unlock. The cell content tests walk through a table of steps or cases
// and leave the look-up itself to shared helpers, which get the view, the column and a record or
// null.
class BandedTableViewTest : public BandedViewTest {};

TEST_F(BandedTableViewTest, FareMatrixKeepsTheLabelColumnInTheFixedBand) {
    // Two stops make the smallest matrix that still has a money column. Each pass puts another
    // view on a new level of the same grid.
    for (int stops : {2, 5, 63}) {
        SCOPED_TRACE(stops);
        TcxGridBandedTableView* view = FareMatrix(stops);
        TcxGridBands* bands = view->Bands();
        ASSERT_EQ(bands->Count(), 2);
        EXPECT_EQ(bands->VisibleItems(0)->FixedKind(), fkLeft);
        EXPECT_EQ(view->BandedColumnAt(0)->Position()->Band(), bands->Items(0));
        EXPECT_FALSE(view->BandedColumnAt(0)->CanScroll());
        EXPECT_EQ(bands->Items(1)->ColumnCount(), stops - 1);
        EXPECT_EQ(bands->Items(1)->Rows()->Count(), 1) << "one row of money columns";
        EXPECT_EQ(view->VisibleColumnTotal(), stops);
        EXPECT_TRUE(view->VisibleBandedColumn(stops - 1)->CanScroll());
        // The label column counts in the view but not in the second band, so the two indexes
        // differ by one: with 5 stops the last column is visible at 4 and has column index 3 in
        // its band.
        EXPECT_EQ(view->VisibleBandedColumn(stops - 1)->Position()->ColIndex(), stops - 2);
        EXPECT_EQ(view->LineCount(), 1);
        EXPECT_EQ(view->DataController()->RecordCount(), stops);
    }
}

// The window reshapes the matrix when the stop count changes: it deletes
// the columns past the new count and adds new ones; the fares of the stops
// that stay keep their cells.
TEST_F(BandedTableViewTest, FareMatrixShrinksAndGrowsKeepingTheFirstFares) {
    TcxGridBandedTableView* view = FareMatrix(5);
    data::TcxCustomDataController* data = view->DataController();
    // Each value spells out its own cell, so a shifted row or column would show: row 2, column 1
    // holds 21. Column 0 is the label and gets no number.
    for (int r = 0; r < 5; ++r)
        for (int c = 1; c < 5; ++c) data->SetValue(r, c, platform::Variant(static_cast<double>(r * 10 + c)));
    // Columns are freed from the end, so the indexes of those that stay don't move. The total is
    // read again on each pass: from 5 columns, those captioned 4 and 3 go, leaving the label, 1
    // and 2.
    view->LockUpdates();
    while (view->ColumnTotal() > 3) platform::TObject::Free(view->ColumnAt(view->ColumnTotal() - 1));
    data->SetRecordCount(3);
    view->UnlockUpdates();
    EXPECT_EQ(VisibleCaptions(view), "Остановка,1,2");
    view->LockUpdates();
    // The captions carry on from the two money columns left. Band index 1 puts the new columns
    // beside them, so the band's first row is expected to hold 4 columns again.
    for (int i = 3; i < 5; ++i) {
        TcxGridBandedColumn* money = view->AddBandedColumn();
        money->SetCaption(std::to_string(i));
        money->Position()->SetBandIndex(1);
    }
    data->SetRecordCount(5);
    view->UnlockUpdates();
    EXPECT_EQ(VisibleCaptions(view), "Остановка,1,2,3,4");
    EXPECT_EQ(view->Bands()->Items(1)->Rows()->Items(0)->Count(), 4);
    // Only rows 0 to 2 and columns 1 to 2 lived through both changes, so only their values are
    // compared; the last one, row 2 and column 2, must still be 22.
    for (int r = 0; r < 3; ++r)
        for (int c = 1; c < 3; ++c) EXPECT_EQ(data->GetValue(r, c).ToDouble(), r * 10 + c) << r << "," << c;
}

TEST_F(BandedTableViewTest, OptionsCheckTheirValues) {
    TcxGridBandedTableView* view = NewBandedView();
    TcxGridBandedTableOptionsView* options = view->OptionsView();
    EXPECT_EQ(options->FixedBandSeparatorWidth(), 2);
    // A value below the range is raised to the lowest one allowed, not refused: 0 header lines
    // become 1, while a negative width, height or drop-down count becomes 0.
    options->SetBandHeaderLineCount(0);
    EXPECT_EQ(options->BandHeaderLineCount(), 1);
    options->SetFixedBandSeparatorWidth(-1);
    EXPECT_EQ(options->FixedBandSeparatorWidth(), 0);
    options->SetBandHeaderHeight(-3);
    EXPECT_EQ(options->BandHeaderHeight(), 0);
    // Until a separator colour is set, the button text colour stands in for it.
    EXPECT_EQ(options->SeparatorColor(), platform::clBtnText);
    options->SetFixedBandSeparatorColor(platform::clRed);
    EXPECT_EQ(options->SeparatorColor(), platform::clRed);
    TcxGridBandedTableOptionsCustomize* customize = view->OptionsCustomize();
    customize->SetBandsQuickCustomizationMaxDropDownCount(-4);
    EXPECT_EQ(customize->BandsQuickCustomizationMaxDropDownCount(), 0);
    EXPECT_FALSE(customize->SupportsItemsQuickCustomizationReordering());
}

TEST_F(BandedTableViewTest, BandsReorderingNeedsFlatUnfixedBands) {
    TcxGridBandedTableView* view = NewBandedView();
    auto list = AddBands(view, {"A", "B"});
    TcxGridBandedTableOptionsCustomize* customize = view->OptionsCustomize();
    // With the reordering option untouched the answer follows band moving, so turning that off
    // turns reordering off too. The explicit qcrEnabled below then allows it even though bands may
    // not move.
    EXPECT_TRUE(customize->BandsReorderingAllowed());
    customize->SetBandMoving(false);
    EXPECT_FALSE(customize->BandsReorderingAllowed());
    customize->SetBandsQuickCustomizationReordering(qcrEnabled);
    EXPECT_TRUE(customize->BandsReorderingAllowed());
    list[1]->Position()->SetBandIndex(0);
    EXPECT_FALSE(customize->BandsReorderingAllowed()) << "nested";
    // Band index -1 takes B back to the root, which leaves the fixed band as the only reason for
    // the next refusal.
    list[1]->Position()->SetBandIndex(-1);
    list[0]->SetFixedKind(fkLeft);
    EXPECT_FALSE(customize->BandsReorderingAllowed()) << "fixed";
}

// A banded cell copies its kept content as a table's does: after each
// change of styles, handlers or the look, what a cell asks equals the full
// look-up, asked twice (the second time kept).
TEST_F(BandedTableViewTest, ACellsContentFollowsEachChangeOfStylesHandlersAndLook) {
    TcxGridBandedTableView* view = NewBandedView();
    AddBands(view, {"Тарифы"});
    TcxGridBandedColumn* column = view->AddBandedColumn();
    view->DataController()->SetRecordCount(2);
    // Both record pointers are used in each step below, so the record count is set before they are
    // taken and stays the same afterwards.
    TcxCustomGridRecord* even = view->TableViewData()->Records(0);
    TcxCustomGridRecord* odd = view->TableViewData()->Records(1);
    auto* repository = new foundation::TcxStyleRepository(form);
    auto styled = [&](platform::TColor colour) {
        foundation::TcxStyle* style = repository->CreateStyle();
        style->SetColor(colour);
        return style;
    };
    foundation::TcxStyle* evenStyle = styled(platform::clRed);
    foundation::TcxStyle* sheetContent = styled(platform::clGreen);
    auto* sheet = new TcxGridBandedTableViewStyleSheet(form);
    sheet->Styles()->SetContent(sheetContent);
    foundation::TcxStyle* fromHandler = styled(platform::clPurple);
    // The returned handler copies the chosen record, because this parameter is gone once the outer
    // call returns. For other records it leaves the style as it came.
    auto handler = [&](TcxCustomGridRecord* chosen) {
        return [&, chosen](TcxCustomGridView*, TcxCustomGridRecord* record, TcxCustomGridTableItem*,
                           foundation::TcxStyle*& style) {
            if (record == chosen) style = fromHandler;
        };
    };
    using Colours = std::vector<platform::TColor>;
    // The painter's content colour is what a cell shows when no style or handler applies.
    const platform::TColor window = grid->Painter()->ContentColor();
    const platform::TColor red = platform::clRed, blue = platform::clBlue, green = platform::clGreen;
    const platform::TColor yellow = platform::clYellow, aqua = platform::clAqua, purple = platform::clPurple;
    struct Step {
        const char* name;
        std::function<void()> change;
        // Without a record, then the even and the odd record.
        Colours expected;
    };
    // The steps build on each other, so their order matters. With the sheet set, the even record
    // stays blue because the view's even style goes before the sheet's content, while the other
    // two turn green; the column's own style then beats both.
    const Step steps[] = {
        {"nothing set", [] {}, {window, window, window}},
        {"an even style", [&] { view->Styles()->SetContentEven(evenStyle); }, {window, red, window}},
        {"its colour changed", [&] { evenStyle->SetColor(platform::clBlue); }, {window, blue, window}},
        {"a sheet", [&] { view->Styles()->SetStyleSheet(sheet); }, {green, blue, green}},
        {"the sheet's style changed", [&] { sheetContent->SetColor(platform::clYellow); }, {yellow, blue, yellow}},
        {"the column's own", [&] { column->Styles()->SetContent(styled(platform::clAqua)); }, {aqua, aqua, aqua}},
        {"all taken back",
         [&] {
             // All three sources are cleared before the handlers come in, so a purple cell can
             // only be a handler's work.
             column->Styles()->SetContent(nullptr);
             view->Styles()->SetStyleSheet(nullptr);
             view->Styles()->SetContentEven(nullptr);
         },
         {window, window, window}},
        {"the column's handler", [&] { column->Styles()->SetOnGetContentStyle(handler(odd)); },
         {window, window, purple}},
        {"the view's handler",
         [&] {
             // The column's handler goes first, so the odd record must fall back to the window
             // colour while the view's handler colours the even one.
             column->Styles()->SetOnGetContentStyle(nullptr);
             view->Styles()->SetOnGetContentStyle(handler(even));
         },
         {window, purple, window}},
    };
    auto check = [&](const char* name, const Colours& expected) {
        SCOPED_TRACE(name);
        Colours seen;
        // The cast gives the list one element type; null asks for the column's content without a
        // record.
        for (TcxCustomGridRecord* record : {static_cast<TcxCustomGridRecord*>(nullptr), even, odd})
            seen.push_back(ExpectCellAsksAsTheFullLookUp(view, column, record).Color);
        EXPECT_EQ(seen, expected);
    };
    for (const Step& step : steps) {
        // The check follows each change at once, so a colour kept from the step before would show
        // up as a mismatch.
        step.change();
        check(step.name, step.expected);
    }
    view->Styles()->SetOnGetContentStyle(nullptr);
    // Picks a kind that differs from the current one, flat becoming standard and anything else
    // flat, so the look really changes.
    grid->LookAndFeel()->SetKind(grid->LookAndFeel()->Kind() == foundation::lfFlat ? foundation::lfStandard
                                                                                    : foundation::lfFlat);
    // Read again after the switch, since the earlier window colour belongs to the old look.
    const platform::TColor looked = grid->Painter()->ContentColor();
    check("another look", {looked, looked, looked});
}

// Banded styles that change either step to a cell's content are asked even
// with a kept content.
TEST_F(BandedTableViewTest, StylesThatChangeACellsStepsAreAskedEvenWithAKeptContent) {
    // The cases hold functions that make a view, not views, so each view is created in its own
    // pass. One replaces the styles' item step, the other their data cell step.
    const std::pair<const char*, std::function<TcxGridBandedTableView*()>> cases[] = {
        {"item step",
         [&] {
             return new TStyledView<TcxGridBandedTableView, TRedItemContentStyles<TcxGridBandedTableViewStyles>>(form);
         }},
        {"cell step",
         [&] {
             return new TStyledView<TcxGridBandedTableView, TRedDataCellStyles<TcxGridBandedTableViewStyles>>(form);
         }},
    };
    for (const auto& [name, make] : cases) {
        SCOPED_TRACE(name);
        TcxGridBandedTableView* view = make();
        // NewBandedView creates the plain view class only, so its steps are repeated here in the
        // same order for the special ones.
        view->AfterConstruction();
        view->SetControl(grid);
        grid->AddLevel()->SetGridView(view);
        AddBands(view, {"Тарифы"});
        TcxGridBandedColumn* column = view->AddBandedColumn();
        view->DataController()->SetRecordCount(2);
        TcxCustomGridRecord* record = view->TableViewData()->Records(1);
        for (TcxCustomGridRecord* asked : {static_cast<TcxCustomGridRecord*>(nullptr), record})
            ExpectRedOverKeptContent(grid, view, column, asked);
    }
}

TEST_F(BandedTableViewTest, RegisteredAsBandedTable) {
    TcxGridRegisteredViews* views = GridRegisteredViews();
    ASSERT_NE(views, nullptr);
    const int index = views->IndexOf(TcxGridBandedTableView::StaticClass());
    // Stops the test if the class isn't registered, as the index is used for the description next.
    ASSERT_GE(index, 0);
    EXPECT_EQ(views->DescriptionAt(index), "Banded Table");
    EXPECT_NE(platform::GetClass("TcxGridBandedColumn"), nullptr);
    EXPECT_NE(platform::GetClass("TcxGridBandedTableViewStyleSheet"), nullptr);
}

// While the component state is updated the positions are kept and put
// back at the end, whatever the setters did meanwhile.
TEST_F(BandedTableViewTest, UpdatingTheComponentStateRestoresPositions) {
    TcxGridBandedTableView* view = NewBandedView();
    auto list = AddBands(view, {"A", "B"});
    // B is nested in A before the columns are added. The first column names no band, and the check
    // at the end expects it in B.
    list[1]->Position()->SetBandIndex(0);
    TcxGridBandedColumn* column = view->AddBandedColumn();
    TcxGridBandedColumn* second = view->AddBandedColumn();
    second->Position()->SetRowIndex(1);
    view->Updating();
    // This value is meant to be lost: the second column was in row 1 when Updating ran, is moved
    // to row 0 here, and must be in row 1 again after Updated.
    second->Position()->SetRowIndex(0);
    view->Updated();
    EXPECT_EQ(list[1]->ParentBand(), list[0]);
    EXPECT_EQ(column->Position()->Band(), list[1]);
    EXPECT_EQ(second->Position()->RowIndex(), 1);
}

}  // namespace
}  // namespace grid::testing
