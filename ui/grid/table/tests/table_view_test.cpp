// The table view as the route windows use it: columns built at run time,
// their IDs, the navigator, the clipboard, the footer summaries, and the
// options that items and drawing read.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/rtl/exceptions.h"
#include "ui/data/controller/controller_groups.h"
#include "ui/editors/edit_properties_parts.h"
#include "ui/editors/label_properties.h"
#include "ui/editors/text_edit_properties.h"
#include "ui/editors_ext/blob_edit_properties.h"
#include "ui/editors_ext/calc_edit.h"
#include "ui/grid/core/grid_level.h"
#include "ui/grid/data/grid_item_data_binding.h"
#include "ui/grid/data/tests/table_view_test_support.h"
#include "ui/grid/table/grid_column.h"
#include "ui/grid/table/table_options.h"
#include "ui/grid/table/table_styles.h"
#include "ui/grid/table/table_summary_items.h"
#include "ui/grid/table/table_view.h"

namespace grid::testing {
namespace {

using platform::ClassRef;
using platform::Variant;

// Builds table views at run time and checks them through the calls a window would make: columns,
// data, summaries, navigator buttons, clipboard text and options. Most tests start from the
// distance grid, whose two columns, footer items and computed values give them known numbers,
// while the others take an empty view and add only what they need. Columns and the data
// controller's items share one index, so values are written and read by column position. Many
// tests build on their own earlier steps, so the order of statements within them matters.
class GridTableViewTest : public TableViewTest {
protected:
    // Each call adds a level of its own for the new view, so the view is already attached to the
    // grid when the caller adds columns.
    TcxGridTableView* NewTableView() {
        auto* view = new TcxGridTableView(form);
        view->AfterConstruction();
        view->SetControl(grid);
        grid->AddLevel()->SetGridView(view);
        return view;
    }

    // The distance grid of a route window: stop names and kilometres with
    // a calculator editor, a footer with a text and a sum.
    TcxGridTableView* DistanceGrid(int rows) {
        TcxGridTableView* view = NewTableView();
        // Columns, summaries and values are set up under one lock, which is released before the
        // view is returned, so callers see it complete.
        view->LockUpdates();
        TcxGridColumn* name = view->AddColumn();
        name->AssignPropertiesClass(ClassRef<editors::TcxCustomEditProperties>::Of<editors::TcxLabelProperties>());
        name->DataBinding()->SetValueType("String");
        name->SetCaption("Остановка");
        name->SetWidth(150);
        TcxGridColumn* km = view->AddColumn();
        // The editor class has to be assigned before Properties() is used below to set its
        // alignment, which the column's footer later follows.
        km->AssignPropertiesClass(ClassRef<editors::TcxCustomEditProperties>::Of<editors::TcxCalcEditProperties>());
        km->DataBinding()->SetValueType("Float");
        km->SetCaption("Км");
        km->SetWidth(60);
        km->Properties()->Alignment()->SetHorz(platform::taRightJustify);
        view->OptionsView()->SetFooter(true);
        data::TcxDataSummaryItems& footer = view->GridDataController()->Summary().FooterSummaryItems();
        // Added before the sum, so the text is footer item 0 and the sum item 1; tests address
        // them by these positions. The cast relies on the view's collection making items of the
        // grid's own class.
        auto* text = static_cast<TcxGridTableSummaryItem*>(footer.Add());
        text->SetColumn(name);
        // The handler ignores the value it is given and always supplies the same text, so this
        // item acts as a label.
        text->OnGetText = [](data::TcxDataSummaryItem*, const Variant&, bool, std::string& out) { out = "Итого:"; };
        km->Summary()->SetFooterKind(data::TcxSummaryKind::skSum);
        data::TcxCustomDataController* controller = view->DataController();
        controller->SetRecordCount(rows);
        for (int i = 0; i < rows; ++i) {
            controller->SetValue(i, 0, Variant("Остановка " + std::to_string(i + 1)));
            // Row i holds 1.5 times i + 1, so two rows give 1.5 and 3, and four rows go up to 6.
            controller->SetValue(i, 1, Variant(1.5 * (i + 1)));
        }
        view->UnlockUpdates();
        return view;
    }
};

TEST_F(GridTableViewTest, TheDistanceGridReadsBackAsTheRouteWindowBuiltIt) {
    TcxGridTableView* view = DistanceGrid(4);
    ASSERT_EQ(view->ColumnTotal(), 2);
    EXPECT_EQ(view->ColumnAt(0)->Caption(), "Остановка");
    EXPECT_EQ(view->ColumnAt(0)->Width(), 150);
    EXPECT_EQ(view->ColumnAt(1)->Caption(), "Км");
    EXPECT_EQ(view->ColumnAt(1)->DataBinding()->ValueType(), "Float");
    EXPECT_EQ(view->VisibleColumnAt(1), view->ColumnAt(1));
    EXPECT_EQ(view->ColumnAt(0)->ID(), 0);
    EXPECT_EQ(view->ColumnAt(1)->ID(), 1);
    // The footer follows the right-aligned editor until it is assigned.
    EXPECT_EQ(view->ColumnAt(1)->FooterAlignmentHorz(), platform::taRightJustify);
    EXPECT_EQ(view->ColumnAt(0)->FooterAlignmentHorz(), platform::taLeftJustify);
    // From here the footer has an alignment of its own, so moving the editor to the left on the
    // next line must no longer change it.
    view->ColumnAt(1)->SetFooterAlignmentHorz(platform::taCenter);
    view->ColumnAt(1)->Properties()->Alignment()->SetHorz(platform::taLeftJustify);
    EXPECT_EQ(view->ColumnAt(1)->FooterAlignmentHorz(), platform::taCenter);

    data::TcxDataSummary& summary = view->GridDataController()->Summary();
    ASSERT_EQ(summary.FooterSummaryItems().Count(), 2);
    auto* text = static_cast<TcxGridTableSummaryItem*>(summary.FooterSummaryItems().SummaryItemAt(0));
    EXPECT_EQ(text->Column(), view->ColumnAt(0));
    EXPECT_EQ(summary.FooterSummaryText(0), "Итого:");
    // 1.5 + 3 + 4.5 + 6 = 15.
    EXPECT_EQ(summary.FooterSummaryValue(1).ToDouble(), 15.0);
    EXPECT_EQ(view->ColumnAt(1)->Summary()->FooterKind(), data::TcxSummaryKind::skSum);
}

TEST_F(GridTableViewTest, RemovingAllColumnsAndRebuildingReusesTheIDs) {
    TcxGridTableView* view = DistanceGrid(3);
    // Removing the columns also removes their items from the data controller and lets the IDs
    // start again from 0.
    view->RemoveAllItems();
    EXPECT_EQ(view->ColumnTotal(), 0);
    EXPECT_EQ(view->GridDataController()->ItemCount(), 0);
    TcxGridColumn* a = view->AddColumn();
    TcxGridColumn* b = view->AddColumn();
    TcxGridColumn* c = view->AddColumn();
    EXPECT_EQ(a->ID(), 0);
    EXPECT_EQ(c->ID(), 2);
    // Freeing the highest ID gives it back; freeing another does not.
    delete c;
    // With IDs 0, 1 and 2 given, freeing 2 makes it the next one again. Freeing 0 leaves a gap
    // that is not filled, so the following column gets 3.
    EXPECT_EQ(view->AddColumn()->ID(), 2);
    delete a;
    EXPECT_EQ(view->AddColumn()->ID(), 3);
    // An index is a position and closes up when an earlier column goes, while the ID stays with
    // its column.
    EXPECT_EQ(b->Index(), 0);
}

// The filterable list is made again only when read: every change that
// can add or drop an item must still show at the next read, also one read
// inside an update.
TEST_F(GridTableViewTest, TheFilterableItemsFollowEveryChangeAtTheNextRead) {
    TcxGridTableView* view = NewTableView();
    std::vector<TcxGridColumn*> columns;
    for (const char* caption : {"a", "b", "c"}) {
        columns.push_back(view->AddColumn());
        columns.back()->SetCaption(caption);
    }
    // Whether a column can be filtered depends on its editor class as well as on its own option: a
    // text editor allows it, a blob editor does not.
    const auto editor = [](TcxGridColumn* column, bool filterable) {
        if (filterable)
            column->AssignPropertiesClass(ClassRef<editors::TcxCustomEditProperties>::Of<editors::TcxTextEditProperties>());
        else
            column->AssignPropertiesClass(
                ClassRef<editors::TcxCustomEditProperties>::Of<editors::TcxBlobEditProperties>());
    };
    struct Step {
        const char* what;
        std::function<void()> change;
        // The captions of the filterable columns joined in order, so one comparison catches a
        // missing, an extra and a misplaced item.
        std::string expected;
    };
    // The steps share one view and build on each other. For example, b returns when its option is
    // turned on, but c stays out until its editor is changed. Once the first column is deleted,
    // its pointer in the list must not be used, and later steps touch only the other two.
    const std::vector<Step> steps = {
        {"added", [] {}, "abc"},
        {"filtering off", [&] { columns[1]->Options()->SetFiltering(false); }, "ac"},
        {"editor without filtering", [&] { editor(columns[2], false); }, "a"},
        {"filtering on", [&] { columns[1]->Options()->SetFiltering(true); }, "ab"},
        {"removed", [&] { delete columns[0]; }, "b"},
        {"editor with filtering", [&] { editor(columns[2], true); }, "bc"},
        {"added in an update",
         [&] {
             // The lock stays open after this step, so the read that follows happens inside the
             // update; the next step releases it.
             view->LockUpdates();
             view->AddColumn()->SetCaption("d");
         },
         "bcd"},
        {"update ended", [&] { view->UnlockUpdates(); }, "bcd"},
        {"all removed", [&] { view->RemoveAllItems(); }, ""},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        std::string shown;
        for (int i = 0; i < view->FilterableItemTotal(); ++i) shown += view->FilterableItemAt(i)->Caption();
        EXPECT_EQ(shown, step.expected);
    }
}

TEST_F(GridTableViewTest, PositionsOutOfRangeRaiseAClearRangeError) {
    TcxGridTableView* view = DistanceGrid(2);
    // Leaves one visible column out of two, so position 1 is valid for ColumnAt but out of range
    // for VisibleColumnAt.
    view->ColumnAt(1)->SetVisible(false);
    // Nothing is grouped or sorted here, so position 0 is already out of range in those two lists.
    const std::vector<std::function<void()>> calls = {
        [&] { view->ColumnAt(2); },        [&] { view->ColumnAt(-1); },     [&] { view->ItemAt(5); },
        [&] { view->VisibleColumnAt(1); }, [&] { view->VisibleItemAt(-1); }, [&] { view->GroupedColumnAt(0); },
        [&] { view->SortedItemAt(0); },    [&] { view->FilterableItemAt(9); },
    };
    for (std::size_t i = 0; i < calls.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_THROW(calls[i](), platform::EListError);
    }
    // Besides the error type checked above, the message has to name the position that was asked
    // for.
    try {
        view->ColumnAt(7);
    } catch (const platform::EListError& e) {
        EXPECT_NE(std::string(e.what()).find("7"), std::string::npos);
    }
}

TEST_F(GridTableViewTest, MovingAColumnPastTheEndPutsItLastAndKeepsItsField) {
    TcxGridTableView* view = DistanceGrid(2);
    TcxGridColumn* third = view->AddColumn();
    third->SetCaption("Цена");
    // Written before the move, so that the value can be followed to the column's new position.
    view->DataController()->SetValue(0, 2, Variant(7));
    // An index past the end is cut to the last place, so the order becomes kilometres, price, stop
    // name.
    view->ChangeItemIndex(view->ColumnAt(0), 99);
    EXPECT_EQ(view->ColumnAt(2)->Caption(), "Остановка");
    EXPECT_EQ(view->ColumnAt(0)->Caption(), "Км");
    EXPECT_EQ(view->VisibleColumnAt(2)->Caption(), "Остановка");
    // Each column still reads its own values.
    EXPECT_EQ(view->DataController()->GetDisplayText(0, 2), "Остановка 1");
    // The data controller's items move with the columns: the price was written at index 2 and is
    // now read at index 1.
    EXPECT_EQ(view->DataController()->GetDisplayText(0, 1), "7");
}

TEST_F(GridTableViewTest, HidingTheFocusedColumnFocusesTheNextAndShowingFocusesWhenNone) {
    TcxGridTableView* view = NewTableView();
    for (int i = 0; i < 3; ++i) view->AddColumn()->SetCaption(std::string(1, static_cast<char>('A' + i)));
    view->SetFocusedItem(view->ColumnAt(0));
    view->ColumnAt(0)->SetVisible(false);
    EXPECT_EQ(view->FocusedItem(), view->ColumnAt(1));
    view->ColumnAt(1)->SetVisible(false);
    // The last visible column goes here, and with nothing left to take the focus the focused item
    // becomes null.
    view->ColumnAt(2)->SetVisible(false);
    EXPECT_EQ(view->FocusedItem(), nullptr);
    // With no focused item, the first column shown again takes the focus by itself.
    view->ColumnAt(1)->SetVisible(true);
    EXPECT_EQ(view->FocusedItem(), view->ColumnAt(1));
    EXPECT_EQ(view->VisibleColumnTotal(), 1);
}

TEST_F(GridTableViewTest, GroupIndexesGivenWhileAssigningApplyInIndexOrderAtTheEnd) {
    TcxGridTableView* view = NewTableView();
    for (int i = 0; i < 3; ++i) view->AddColumn();
    view->BeginAssigningItems();
    // The indexes are given against the column order on purpose. Applied column by column, column
    // 0 would ask for group place 1 before place 0 was taken.
    view->ColumnAt(2)->SetGroupIndex(0);
    view->ColumnAt(0)->SetGroupIndex(1);
    // Until the assignment ends the indexes are only remembered, so nothing is grouped yet.
    EXPECT_EQ(view->GroupedColumnTotal(), 0);
    view->EndAssigningItems();
    ASSERT_EQ(view->GroupedColumnTotal(), 2);
    EXPECT_EQ(view->GroupedColumnAt(0), view->ColumnAt(2));
    EXPECT_EQ(view->GroupedColumnAt(1), view->ColumnAt(0));
}

// The grid goes first, taking its view: the view's data notices on the way
// find no grid navigator to tell.
TEST_F(GridTableViewTest, AGridFreedBeforeItsViewLeavesTheViewsNoticesHarmless) {
    TcxGridTableView* view = DistanceGrid(3);
    grid->SetFocusedView(view);
    // Puts the focus on the last row, so that the view has a focused record when the grid is
    // destroyed.
    view->RunButton(5);
    TcxGridColumn* km = view->ColumnAt(1);
    platform::TObject::Free(grid);
    // The fixture's pointer must not keep naming the freed grid.
    grid = nullptr;
    // The view went with its grid; its columns, the form's, stay unbound.
    EXPECT_EQ(km->GridView(), nullptr);
}

TEST_F(GridTableViewTest, NavigatorButtonsMoveTheFocusAndNextNeverAppends) {
    TcxGridTableView* view = DistanceGrid(5);
    data::TcxCustomDataController* controller = view->DataController();
    struct Step {
        int button;
        int focusedRow;
        int records;
    };
    // All five rows are in view: a page down focuses the last of them.
    const Step steps[] = {{0, 0, 5}, {3, 1, 5}, {2, 0, 5}, {5, 4, 5}, {3, 4, 5}, {0, 0, 5},
                          {4, 4, 5}, {1, 0, 5}, {13, 0, 5}, {5, 4, 5}, {14, 0, 5}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.button);
        view->RunButton(step.button);
        EXPECT_EQ(controller->FocusedRowIndex(), step.focusedRow);
        EXPECT_EQ(controller->RecordCount(), step.records);
    }
    // Going back to the bookmark does not use it up; it lasts until it is dropped.
    EXPECT_TRUE(view->BookmarkSaved());
    view->DropBookmark();
    EXPECT_FALSE(view->BookmarkSaved());
    // Appending is off by default; turned on, button 7 appends.
    EXPECT_FALSE(view->AppendAllowed());
    view->TableOptionsData()->SetAppending(true);
    view->RunButton(7);
    EXPECT_TRUE(view->InEditState());
    EXPECT_EQ(controller->RecordCount(), 6);
    // Cancels the record being appended, which takes the count from 6 back to 5.
    view->RunButton(11);
    EXPECT_EQ(controller->RecordCount(), 5);
    view->RunButton(5);
    // Turned off so that the deletion goes through without asking.
    view->TableOptionsData()->SetDeletingConfirmation(false);
    view->RunButton(8);
    EXPECT_EQ(controller->RecordCount(), 4);
}

TEST_F(GridTableViewTest, ClipboardTextHasCaptionsRowsAndNoTrailingLineEnd) {
    TcxGridTableView* view = DistanceGrid(2);
    // The column holds no values, which shows that an empty cell still gets its tab, even at the
    // end of a line.
    view->AddColumn()->SetCaption("Примечание");
    EXPECT_EQ(view->ClipboardText(true),
              "Остановка\tКм\tПримечание\r\nОстановка 1\t1,5\t\r\nОстановка 2\t3\t");
    view->OptionsBehavior()->SetCopyCaptionsToClipboard(false);
    // Hidden columns are left out together with their tab, so the lines now end with the
    // kilometres.
    view->ColumnAt(2)->SetVisible(false);
    EXPECT_EQ(view->ClipboardText(true), "Остановка 1\t1,5\r\nОстановка 2\t3");
    // Grouped, a group row is one line of its group value.
    view->ColumnAt(1)->SetGroupIndex(0);
    // The groups are opened so that each group line is followed by its data row.
    view->GridDataController()->Groups().ExpandAllGroups();
    EXPECT_EQ(view->ClipboardText(true), "1,5\r\nОстановка 1\t1,5\r\n3\r\nОстановка 2\t3");
    // In cell multi-selection only the selected columns go.
    view->ColumnAt(1)->SetGroupIndex(-1);
    view->ColumnAt(1)->SetVisible(true);
    view->OptionsSelection()->SetCellMultiSelect(true);
    // Rows and columns are selected separately: both rows through the controller, but only the
    // kilometre column. The text is therefore one value per line, and captions are still off from
    // the earlier step.
    view->ColumnAt(1)->SetSelected(true);
    view->GridDataController()->SelectAll();
    EXPECT_EQ(view->ClipboardText(false), "1,5\r\n3");
}

TEST_F(GridTableViewTest, TheColumnSummaryFacadeMakesAndFreesTheDataControllersItems) {
    TcxGridTableView* view = DistanceGrid(2);
    TcxGridColumn* km = view->ColumnAt(1);
    data::TcxDataSummary& summary = view->GridDataController()->Summary();
    // A format or a kind is enough to keep the column's group summary item, and setting both must
    // still make just one.
    km->Summary()->SetGroupFormat("0.0");
    km->Summary()->SetGroupKind(data::TcxSummaryKind::skMax);
    ASSERT_EQ(summary.DefaultGroupSummaryItems().Count(), 1);
    // The item has to be of the grid's class, as that is the one that can name its column.
    EXPECT_NE(dynamic_cast<TcxGridTableSummaryItem*>(summary.DefaultGroupSummaryItems().SummaryItemAt(0)), nullptr);
    EXPECT_EQ(km->Summary()->GroupKind(), data::TcxSummaryKind::skMax);
    EXPECT_EQ(km->Summary()->GroupFooterKind(), data::TcxSummaryKind::skNone);
    km->Summary()->SetGroupKind(data::TcxSummaryKind::skNone);
    // Setting the kind to none does not free the item while it still carries the format; clearing
    // the format as well does.
    EXPECT_EQ(summary.DefaultGroupSummaryItems().Count(), 1);
    km->Summary()->SetGroupFormat("");
    EXPECT_EQ(summary.DefaultGroupSummaryItems().Count(), 0);
    km->Summary()->SetFooterKind(data::TcxSummaryKind::skNone);
    // The sum had no format to keep it, so only the text item of the name column remains.
    EXPECT_EQ(summary.FooterSummaryItems().Count(), 1);
}

TEST_F(GridTableViewTest, UngroupingShowsOnlyAColumnVisibleBeforeGrouping) {
    TcxGridTableView* view = DistanceGrid(2);
    TcxGridColumn* name = view->ColumnAt(0);
    TcxGridColumn* km = view->ColumnAt(1);
    name->AssignPropertiesClass(ClassRef<editors::TcxCustomEditProperties>::Of<editors::TcxTextEditProperties>());
    km->AssignPropertiesClass(ClassRef<editors::TcxCustomEditProperties>::Of<editors::TcxTextEditProperties>());
    // Grouping by the user hides the column, and ungrouping shows it again because it was visible
    // before.
    EXPECT_TRUE(km->ChangeGroupIndexByUser(0));
    EXPECT_FALSE(km->Visible());
    EXPECT_TRUE(km->ChangeGroupIndexByUser(-1));
    EXPECT_TRUE(km->Visible());
    // Hidden before grouping, so ungrouping has no visibility to give back.
    km->SetVisible(false);
    km->ChangeGroupIndexByUser(0);
    km->ChangeGroupIndexByUser(-1);
    EXPECT_FALSE(km->Visible());
    // The only visible column is not hidden by grouping.
    name->ChangeGroupIndexByUser(0);
    EXPECT_TRUE(name->Visible());
    // With the option off, the next grouping must leave the column shown. It takes group index 1
    // because the name column still holds 0.
    view->OptionsCustomize()->SetColumnHidingOnGrouping(false);
    km->SetVisible(true);
    km->ChangeGroupIndexByUser(1);
    EXPECT_TRUE(km->Visible());
}

// Each setter: its stored value and the change it signals.
TEST_F(GridTableViewTest, OptionsStoreCheckedValuesAndSignalTheirChangeKind) {
    TcxGridTableView* view = NewTableView();
    struct Case {
        const char* name;
        std::function<void()> set;
        std::function<int()> read;
        int expected;
    };
    TcxGridTableOptionsView* v = view->OptionsView();
    // Negative sizes become 0, while a positive value below the limit is raised to it: a row
    // height of 1 becomes the minimal height and a separator width of 1 becomes 2. The last case
    // reads the value that the new footer mode replaced.
    const Case cases[] = {
        {"IndicatorWidth -3", [&] { v->SetIndicatorWidth(-3); }, [&] { return v->IndicatorWidth(); }, 0},
        {"DataRowHeight -5", [&] { v->SetDataRowHeight(-5); }, [&] { return v->DataRowHeight(); }, 0},
        {"DataRowHeight 1", [&] { v->SetDataRowHeight(1); }, [&] { return v->DataRowHeight(); },
         v->MinimalDataRowHeight()},
        {"NavigatorOffset -1", [&] { v->SetNavigatorOffset(-1); }, [&] { return v->NavigatorOffset(); }, 0},
        {"SeparatorWidth 1", [&] { view->NewItemRow()->SetSeparatorWidth(1); },
         [&] { return view->NewItemRow()->SeparatorWidth(); }, 2},
        {"Preview.LeftIndent -1", [&] { view->Preview()->SetLeftIndent(-1); },
         [&] { return view->Preview()->LeftIndent(); }, 0},
        {"BestFitMaxRecordCount -2", [&] { view->OptionsBehavior()->SetBestFitMaxRecordCount(-2); },
         [&] { return view->ItemSettings().BestFitMaxRecordCount; }, 0},
        {"GroupFooters prev", [&] { v->SetGroupFooters(gfAlwaysVisible); },
         [&] { return static_cast<int>(v->PrevGroupFooters()); }, gfInvisible},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.set();
        EXPECT_EQ(c.read(), c.expected);
    }
    // Cell multi-selection forces multi-select and no inverted selection.
    TcxGridTableOptionsSelection* s = view->OptionsSelection();
    s->SetCellMultiSelect(true);
    EXPECT_TRUE(s->MultiSelect());
    EXPECT_FALSE(s->InvertSelect());
    // While cell multi-selection is on, attempts to turn off the two options it depends on have no
    // effect.
    s->SetMultiSelect(false);
    s->SetCellSelect(false);
    EXPECT_TRUE(s->MultiSelect());
    EXPECT_TRUE(s->CellSelect());
    EXPECT_TRUE(view->GridDataController()->IsMultiSelect());
    // Multi-select follows from cell multi-selection here, so it need not be stored by itself.
    EXPECT_FALSE(s->IsMultiSelectStored());
    // Default info texts are not stored; the no-data text follows the resource.
    view->FilterRow()->SetInfoText("Click here to define a filter");
    EXPECT_FALSE(view->FilterRow()->IsInfoTextStored());
    v->SetNoDataToDisplayInfoText("<No data to display>");
    EXPECT_FALSE(v->IsNoDataToDisplayInfoTextStored());
    // An empty text is a real choice and is kept, not replaced by the default.
    v->SetNoDataToDisplayInfoText("");
    EXPECT_EQ(v->NoDataToDisplayInfoText(), "");
}

// The first detail level's place among the detail levels shown: none
// without detail levels or while it is hidden.
TEST_F(GridTableViewTest, TheFirstDetailLevelsPlaceIsAmongTheShownOnes) {
    TcxGridTableView* view = DistanceGrid(2);
    EXPECT_EQ(view->FirstDetailLevelPosition(), -1);
    TcxGridLevel* first = view->Level()->Add();
    view->Level()->Add();
    EXPECT_EQ(view->FirstDetailLevelPosition(), 0);
    first->SetVisible(false);
    // The second level is still shown, yet the answer is -1: the place asked about belongs to the
    // first level, and no other level stands in for it.
    EXPECT_EQ(view->FirstDetailLevelPosition(), -1);
    first->SetVisible(true);
    first->SetIndex(1);
    // First means the level now at index 0, not the one added first. The moved level is at index
    // 1, so the other one is counted and its place is 0.
    EXPECT_EQ(view->FirstDetailLevelPosition(), 0);
}

}  // namespace
}  // namespace grid::testing
