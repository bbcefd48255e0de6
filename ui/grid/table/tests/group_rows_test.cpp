// Group rows of a grouped table view: the group text with its summaries in
// one run, summaries placed under their columns (aligned or sharing the
// width), the Office 11 style, a summary that fails to format, and group
// footers under the last row of each group.
#include <gtest/gtest.h>

#include "platform/forms/application.h"
#include "platform/rtl/exceptions.h"
#include "ui/grid/data/grid_data_controller.h"
#include "ui/grid/table/group_rows.h"
#include "ui/grid/table/row_footers.h"
#include "ui/grid/table/table_hit_tests.h"
#include "ui/grid/table/table_rows.h"
#include "ui/grid/table/table_summary_items.h"
#include "ui/grid/table/tests/grid_layout_support.h"

namespace grid::testing {
namespace {

using platform::TRect;
using platform::Variant;

class GroupRowsTest : public GridLayoutTest {
protected:
    // Towns with their trips and fares, grouped by the town; group
    // summaries: the trips' sum and the fares' average.
    TcxGridTableView* Towns(TcxGrid* target = nullptr) {
        TcxGridTableView* view = NewTableView(target);
        view->LockUpdates();
        view->OptionsView()->SetGroupByBox(false);
        town = AddTextColumn(view, "String", "City", 90);
        trips = AddTextColumn(view, "Integer", "Рейсы", 70);
        fare = AddTextColumn(view, "Float", "Тариф", 70);
        struct Row {
            const char* town;
            int trips;
            double fare;
        };
        const Row rows[] = {{"Paris", 5, 3}, {"Тверь", 2, 1.5}, {"Paris", 7, 4}, {"Тверь", 1, 2.5}};
        data::TcxCustomDataController* controller = view->DataController();
        controller->SetRecordCount(4);
        for (int i = 0; i < 4; ++i) {
            controller->SetValue(i, 0, Variant(std::string(rows[i].town)));
            controller->SetValue(i, 1, Variant(rows[i].trips));
            controller->SetValue(i, 2, Variant(rows[i].fare));
        }
        data::TcxDataGroupSummaryItems& items = view->GridDataController()->Summary().DefaultGroupSummaryItems();
        auto* sum = static_cast<TcxGridTableSummaryItem*>(items.Add());
        sum->SetColumn(trips);
        sum->SetKind(data::TcxSummaryKind::skSum);
        sum->SetFormat("0.##");
        auto* average = static_cast<TcxGridTableSummaryItem*>(items.Add());
        average->SetColumn(fare);
        average->SetKind(data::TcxSummaryKind::skAverage);
        average->SetFormat("0.##");
        town->SetGroupIndex(0);
        view->UnlockUpdates();
        view->TableViewData()->ExpandAll(true);
        return view;
    }
    TcxGridColumnHeaderViewInfo* HeaderOf(TcxGridTableView* view, TcxGridColumn* column) {
        TcxGridHeaderViewInfo* header = Info(view)->HeaderViewInfo();
        for (int i = 0; i < header->Count(); ++i)
            if (header->Items(i)->Column() == column) return header->Items(i);
        return nullptr;
    }
    TcxGridGroupRowViewInfo* GroupRow(TcxGridTableView* view, int index) {
        return dynamic_cast<TcxGridGroupRowViewInfo*>(Rows(view)->ExistingItem(index));
    }
    // What the row reads, piece by piece as it is drawn.
    static std::string RowText(TcxGridGroupRowViewInfo* row) {
        std::string text = row->Cell()->DisplayText;
        if (row->BeginningSpacer()) text += row->BeginningSpacer()->DisplayText;
        for (int i = 0; i < row->SummaryCellCount(); ++i) {
            TcxGridGroupSummaryCellViewInfo* cell = row->SummaryCells(i);
            if (cell->Column() && row->SummaryLayout() != gslStandard) continue;
            text += cell->DisplayText + cell->Separator()->DisplayText;
        }
        if (row->EndingSpacer()) text += row->EndingSpacer()->DisplayText;
        return text;
    }

    TcxGridColumn* town = nullptr;
    TcxGridColumn* trips = nullptr;
    TcxGridColumn* fare = nullptr;
};

// The caption, the value and the summaries in parentheses; without a
// caption the value leads; the column's display text handler has the
// last word; a narrow view leaves the pieces no negative width.
TEST_F(GroupRowsTest, TheGroupTextCarriesItsSummariesInOneRun) {
    TcxGridTableView* view = Towns();
    Settle(view);
    TcxGridGroupRowViewInfo* paris = GroupRow(view, 0);
    ASSERT_NE(paris, nullptr);
    EXPECT_EQ(RowText(paris), "City : Paris (12, 3,5)");
    // The pieces follow one another along the row.
    EXPECT_LE(paris->BeginningSpacer()->CellBounds.Right, paris->SummaryCells(0)->CellBounds.Left);
    EXPECT_EQ(paris->SummaryCells(0)->CellBounds.Right, paris->SummaryCells(1)->CellBounds.Left);
    EXPECT_EQ(paris->SummaryCells(1)->CellBounds.Right, paris->EndingSpacer()->CellBounds.Left);
    EXPECT_TRUE(paris->SummaryCells(1)->IsLast());
    // The record's own text reads the same in one piece.
    EXPECT_EQ(static_cast<TcxGridGroupRow*>(paris->GridRecord())->GetText(), "City : Paris (12, 3,5)");

    town->SetCaption("");
    Settle(view);
    EXPECT_EQ(RowText(GroupRow(view, 0)), "Paris (12, 3,5)");

    town->OnGetDisplayText = [](TcxCustomGridTableItem*, TcxCustomGridRecord*, std::string& text) {
        text = "Город " + text;
    };
    Settle(view);
    EXPECT_EQ(GroupRow(view, 0)->Cell()->DisplayText, "Город Paris");

    // On a narrow view the run keeps no negative widths.
    for (const TcxGridGroupSummaryLayout layout : {gslStandard, gslAlignWithColumnsAndDistribute}) {
        view->OptionsView()->SetGroupSummaryLayout(layout);
        grid->SetBounds(10, 10, 60, 200);
        Settle(view);
        TcxGridGroupRowViewInfo* row = GroupRow(view, 0);
        for (int i = 0; i < row->SummaryCellCount(); ++i)
            if (row->SummaryCells(i)->IsCalculated) { EXPECT_GE(row->SummaryCells(i)->CellBounds.Width(), 0); }
        for (TcxGridGroupRowSpacerViewInfo* spacer : {row->BeginningSpacer(), row->EndingSpacer()})
            if (spacer && spacer->IsCalculated) { EXPECT_GE(spacer->CellBounds.Width(), 0); }
    }
}

// New framing texts of the group summaries reach the rows on screen by
// themselves, with no one asking the view to lay out again.
TEST_F(GroupRowsTest, NewFramingTextsOfTheSummariesShowInTheGroupRows) {
    TcxGridTableView* view = Towns();
    Settle(view);
    ASSERT_EQ(RowText(GroupRow(view, 0)), "City : Paris (12, 3,5)");
    data::TcxDataGroupSummaryItems& items = view->GridDataController()->Summary().DefaultGroupSummaryItems();
    items.SetBeginText("[");
    items.SetSeparator(";");
    items.SetEndText("]");
    Pump();
    EXPECT_EQ(RowText(GroupRow(view, 0)), "City : Paris [12; 3,5]");
    EXPECT_EQ(RowText(GroupRow(view, 3)), "City : Тверь [3; 2]");
}

// Aligned with the columns, a column's summaries stand under its header,
// 2 pixels inside its edges, moved right by the column's alignment; with
// distribution they share the width under the header; a summary without a
// column stays in the run after the text.
TEST_F(GroupRowsTest, SummariesStandUnderTheirColumnsWhenAligned) {
    TcxGridTableView* view = Towns();
    auto* loose = static_cast<TcxGridTableSummaryItem*>(
        view->GridDataController()->Summary().DefaultGroupSummaryItems().Add());
    loose->SetKind(data::TcxSummaryKind::skCount);
    loose->SetFormat("0");
    trips->SetGroupSummaryAlignment(platform::taRightJustify);
    view->OptionsView()->SetGroupSummaryLayout(gslAlignWithColumns);
    Settle(view);
    TcxGridGroupRowViewInfo* row = GroupRow(view, 0);
    ASSERT_EQ(row->SummaryCellCount(), 3);
    const TRect tripsHeader = HeaderOf(view, trips)->ContentBounds();
    const TRect fareHeader = HeaderOf(view, fare)->ContentBounds();
    const TRect sum = row->SummaryCells(0)->CellBounds;
    const TRect average = row->SummaryCells(1)->CellBounds;
    EXPECT_EQ(sum.Right, HeaderOf(view, trips)->CellBounds.Right - 2);
    EXPECT_GE(sum.Left, tripsHeader.Left + 2);
    EXPECT_EQ(average.Left, fareHeader.Left + 2);
    EXPECT_LT(average.Right, HeaderOf(view, fare)->CellBounds.Right - 2);
    EXPECT_EQ(RowText(row), "City : Paris (2)");
    EXPECT_EQ(row->SummaryCells(2)->CellBounds.Left, row->BeginningSpacer()->CellBounds.Right);

    view->OptionsView()->SetGroupSummaryLayout(gslAlignWithColumnsAndDistribute);
    Settle(view);
    row = GroupRow(view, 0);
    EXPECT_EQ(row->SummaryCells(0)->CellBounds.Left, tripsHeader.Left + 2);
    EXPECT_EQ(row->SummaryCells(0)->CellBounds.Right, HeaderOf(view, trips)->CellBounds.Right - 2);
    EXPECT_EQ(row->SummaryCells(1)->CellBounds.Left, fareHeader.Left + 2);
    EXPECT_EQ(row->SummaryCells(0)->HorzAlignment, platform::taRightJustify);
    EXPECT_EQ(row->SummaryCells(1)->HorzAlignment, platform::taLeftJustify);
}

// A click on a summary names the group row and the summary item.
// A focused group row shows its summaries in the selection's look, as its
// caption; other group rows keep the group summaries' look.
TEST_F(GroupRowsTest, AFocusedGroupRowShowsItsSummariesSelectedAsItsCaption) {
    TcxGridTableView* view = Towns();
    view->TableViewData()->Records(0)->SetFocused(true);
    Settle(view);
    TcxGridGroupRowViewInfo* focused = GroupRow(view, 0);
    TcxGridGroupRowViewInfo* other = GroupRow(view, 3);
    ASSERT_NE(focused, nullptr);
    ASSERT_NE(other, nullptr);
    foundation::TcxStyleParams caption, summary, spacer, unfocused;
    focused->Cell()->GetViewParams(caption);
    focused->SummaryCells(1)->GetViewParams(summary);
    focused->BeginningSpacer()->GetViewParams(spacer);
    other->SummaryCells(1)->GetViewParams(unfocused);
    ASSERT_NE(caption.Color, unfocused.Color);
    for (const foundation::TcxStyleParams* params : {&summary, &spacer}) {
        EXPECT_EQ(params->Color, caption.Color);
        EXPECT_EQ(params->TextColor, caption.TextColor);
    }
}

TEST_F(GroupRowsTest, AClickOnASummaryNamesTheRowAndItsItem) {
    TcxGridTableView* view = Towns();
    Settle(view);
    TcxGridGroupRowViewInfo* row = GroupRow(view, 0);
    const TRect r = row->SummaryCells(1)->CellBounds;
    auto* hit = dynamic_cast<TcxGridGroupSummaryHitTest*>(view->ViewInfo()->GetHitTest(r.Left + 3, r.Top + 3));
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->HitCell(), row);
    EXPECT_EQ(hit->GridRecord(), row->GridRecord());
    EXPECT_EQ(hit->SummaryItem, row->SummaryCells(1)->SummaryItem());
}

// In the Office 11 style the text sits at the bottom of a row twice as
// high, with the group separator under it and no row separator.
TEST_F(GroupRowsTest, Office11GroupRowsHaveTheirTextAtTheBottom) {
    TcxGridTableView* view = Towns();
    view->OptionsView()->SetRowSeparatorWidth(2);
    Settle(view);
    const int standard = GroupRow(view, 0)->CellBounds.Height();
    EXPECT_TRUE(GroupRow(view, 0)->HasSeparator());
    view->OptionsView()->SetGroupRowStyle(grsOffice11);
    Settle(view);
    TcxGridGroupRowViewInfo* row = GroupRow(view, 0);
    EXPECT_FALSE(row->HasSeparator());
    EXPECT_EQ(row->Cell()->VertAlignment, foundation::vaBottom);
    EXPECT_EQ(row->SummaryCells(0)->VertAlignment, foundation::vaBottom);
    EXPECT_TRUE(row->Cell()->BorderSet & foundation::bBottom);
    EXPECT_EQ(row->Cell()->GetBorderWidth(foundation::bBottom), 2);
    EXPECT_GT(row->CellBounds.Height(), standard);
    EXPECT_GE(row->ExpandButtonBounds.Top, row->CellBounds.Top + row->CellBounds.Height() / 2 - 2);
}

// Sizing a group row sets the view's group row height to the new height's
// data part, never below the natural one; only when sizing is allowed.
TEST_F(GroupRowsTest, SizingAGroupRowSetsTheGroupRowHeight) {
    TcxGridTableView* view = Towns();
    view->OptionsView()->SetRowSeparatorWidth(3);
    Settle(view);
    TcxGridGroupRowViewInfo* row = GroupRow(view, 0);
    EXPECT_EQ(row->CanSize(), view->OptionsCustomize()->GroupRowSizing());
    view->OptionsCustomize()->SetGroupRowSizing(true);
    EXPECT_TRUE(row->CanSize());
    const int natural = row->GetDataHeight();
    row->SetRowHeight(row->CellBounds.Height() + 10);
    EXPECT_EQ(view->OptionsView()->GroupRowHeight(), natural + 10);
    Settle(view);
    row = GroupRow(view, 0);
    EXPECT_EQ(row->GetDataHeight(), natural + 10);
    EXPECT_EQ(row->CellBounds.Height(), natural + 10 + 3);
    row->SetRowHeight(2);
    EXPECT_EQ(view->OptionsView()->GroupRowHeight(), natural);
}

// A summary whose text fails leaves its cell empty; the row paints and the
// failure is reported once.
TEST_F(GroupRowsTest, ASummaryThatFailsToFormatIsReportedOnceAndTheRowPaints) {
    TcxGridTableView* view = Towns();
    view->GridDataController()->Summary().DefaultGroupSummaryItems().SummaryItemAt(0)->OnGetText =
        [](data::TcxDataSummaryItem*, const Variant&, bool, std::string&) {
            throw platform::EConvertError("Неверный формат итога");
        };
    std::vector<std::string> reported;
    platform::Application->OnException = [&](platform::TObject*, platform::Exception* e) {
        reported.push_back(e->Message());
    };
    Settle(view);
    view->Site()->Invalidate();
    Pump();
    Settle(view);
    view->Site()->Invalidate();
    Pump();
    platform::Application->OnException = nullptr;
    EXPECT_EQ(GroupRow(view, 0)->SummaryCells(0)->DisplayText, "");
    EXPECT_EQ(GroupRow(view, 0)->SummaryCells(1)->DisplayText, "3,5");
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0], "Неверный формат итога");
}

// Grouped by the town and then the trips: with footers shown for expanded
// groups, the last row of an inner group carries its footer, the last row
// of a town both, the innermost on top and each at its group's indent;
// with footers always shown a collapsed town carries its own.
TEST_F(GroupRowsTest, GroupFootersStandUnderTheRowsThatCloseTheirGroups) {
    TcxGridTableView* view = Towns();
    trips->Summary()->SetGroupFooterKind(data::TcxSummaryKind::skSum);
    trips->SetGroupIndex(1);
    view->TableViewData()->ExpandAll(true);
    view->OptionsView()->SetGroupFooters(gfVisibleWhenExpanded);
    grid->SetBounds(10, 10, 400, 400);
    Settle(view);
    // Paris, 5, its row, 7, its row, Тверь...
    TcxCustomGridRowViewInfo* first = static_cast<TcxCustomGridRowViewInfo*>(Rows(view)->ExistingItem(2));
    TcxCustomGridRowViewInfo* closing = static_cast<TcxCustomGridRowViewInfo*>(Rows(view)->ExistingItem(4));
    ASSERT_NE(dynamic_cast<TcxGridDataRowViewInfo*>(closing), nullptr);
    ASSERT_EQ(first->FootersViewInfo()->Count(), 1);
    ASSERT_EQ(closing->FootersViewInfo()->Count(), 2);
    TcxGridRowFooterViewInfo* inner = closing->FootersViewInfo()->FooterOfLevel(0);
    TcxGridRowFooterViewInfo* outer = closing->FootersViewInfo()->FooterOfLevel(1);
    EXPECT_EQ(inner->CellBounds.Top, closing->CellBounds.Top + closing->GetDataHeight());
    EXPECT_EQ(outer->CellBounds.Top, inner->CellBounds.Bottom);
    EXPECT_GT(inner->CellBounds.Left, outer->CellBounds.Left);
    EXPECT_EQ(inner->CellBounds.Right, outer->CellBounds.Right);
    ASSERT_EQ(inner->Count(), 1);
    EXPECT_EQ(inner->Items(0)->DisplayText, "7,00");
    EXPECT_EQ(outer->Items(0)->DisplayText, "12,00");
    EXPECT_EQ(first->FootersViewInfo()->Items(0)->Items(0)->DisplayText, "5,00");
    // The next row starts under the footers.
    EXPECT_EQ(Rows(view)->ExistingItem(5)->CellBounds.Top, outer->CellBounds.Bottom + closing->GetSeparatorWidth());
    // A click on the footer's cell names the group footer and the summary.
    const platform::TRect cell = outer->Items(0)->CellBounds;
    TcxCustomGridHitTest* hit = view->ViewInfo()->GetHitTest(cell.Left + 3, cell.Top + 3);
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->HitTestCode(), htGroupFooterCell);

    view->OptionsView()->SetGroupFooters(gfInvisible);
    Settle(view);
    EXPECT_FALSE(static_cast<TcxCustomGridRowViewInfo*>(Rows(view)->ExistingItem(4))->HasFooters());

    view->OptionsView()->SetGroupFooters(gfAlwaysVisible);
    view->TableViewData()->CollapseAll(true);
    Settle(view);
    auto* paris = static_cast<TcxCustomGridRowViewInfo*>(Rows(view)->ExistingItem(0));
    ASSERT_EQ(paris->FootersViewInfo()->Count(), 1);
    EXPECT_EQ(paris->FootersViewInfo()->Items(0)->Items(0)->DisplayText, "12,00");
}

// The sheet: standard group rows (Standard look) and Office 11 ones
// (Office 11 look), with the summaries in one run, aligned with the
// columns, and sharing the width under them; group footers under expanded
// groups, and (last column) always, under a collapsed group too.
TEST_F(GroupRowsTest, SheetOfGroupRowsWithSummaries) {
    form->SetClientSize(1010, 480);
    grid->SetVisible(false);
    const TcxGridGroupSummaryLayout layouts[] = {gslStandard, gslAlignWithColumns, gslAlignWithColumnsAndDistribute};
    for (int style = 0; style < 2; ++style)
        for (int mode = 0; mode < 3; ++mode) {
            TcxGridTableView* view = Towns(NewGrid(5 + mode * 335, 5 + style * 235, 330, 230,
                                                   style == 0 ? foundation::lfStandard : foundation::lfOffice11));
            view->OptionsView()->SetGroupRowStyle(style == 0 ? grsStandard : grsOffice11);
            view->OptionsView()->SetGroupSummaryLayout(layouts[mode]);
            view->OptionsView()->SetIndicator(true);
            trips->SetGroupSummaryAlignment(platform::taRightJustify);
            trips->Summary()->SetGroupFooterKind(data::TcxSummaryKind::skSum);
            fare->Summary()->SetGroupFooterKind(data::TcxSummaryKind::skMax);
            view->OptionsView()->SetGroupFooters(mode == 2 ? gfAlwaysVisible : gfVisibleWhenExpanded);
            if (mode == 2) view->TableViewData()->Records(0)->CollapseRow(false);
            Settle(view);
        }
    Pump();
    ASSERT_TRUE(screen->SaveWindowScreenshot(form->Handle(), OutputPath("grid_group_rows.png")));
}

}  // namespace
}  // namespace grid::testing
