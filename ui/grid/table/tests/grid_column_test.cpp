// The table view's column as a user meets it: a width given under auto
// width, the columns the arrows reach, focusing a column, where
// editing may start, the anchor of cell selection when a column hides, and
// best fit over group footers.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/user/keys.h"
#include "ui/data/controller/controller_groups.h"
#include "ui/data/controller/data_summary.h"
#include "ui/foundation/controls/message_windows.h"
#include "ui/foundation/lookandfeel/look_and_feel.h"
#include "ui/grid/table/editing_controller.h"
#include "ui/grid/table/grid_table_controller.h"
#include "ui/grid/table/row_footers.h"
#include "ui/grid/table/table_rows.h"
#include "ui/grid/table/tests/grid_layout_support.h"
#include "ui/grid/view/grid_site.h"

namespace grid::testing {
namespace {

class GridColumnTest : public GridLayoutTest {
protected:
    TcxGridTableController* Ctl(TcxGridTableView* view) {
        return static_cast<TcxGridTableController*>(view->Controller());
    }
    TcxGridColumnHeaderViewInfo* Header(TcxGridTableView* view, int visibleIndex) {
        return Info(view)->HeaderViewInfo()->Items(visibleIndex);
    }
    std::vector<int> ShownWidths(TcxGridTableView* view) {
        std::vector<int> widths;
        for (int i = 0; i < Info(view)->HeaderViewInfo()->Count(); ++i) widths.push_back(Header(view, i)->RealWidth());
        return widths;
    }
    void PressWith(std::uint16_t key, std::uint16_t modifier = 0) {
        if (modifier) screen->KeyDown(modifier);
        screen->PressKey(key);
        if (modifier) screen->KeyUp(modifier);
        Pump();
    }
    std::string FocusedCaption(TcxGridTableView* view) {
        return view->FocusedItem() ? view->FocusedItem()->Caption() : "none";
    }
    std::string SelectedCaptions(TcxGridTableView* view) {
        std::string captions;
        for (int i = 0; i < view->ColumnTotal(); ++i)
            if (view->ColumnAt(i)->Selected()) captions += (captions.empty() ? "" : ",") + view->ColumnAt(i)->Caption();
        return captions;
    }
    // The stops grid on a grid of its own, focused on its first record.
    TcxGridTableView* FocusedStops(int gridWidth) {
        TcxGrid* target = NewGrid(10, 10, gridWidth, 200, grid->LookAndFeel()->Kind());
        TcxGridTableView* view = StopsTable({"Рынок", "Автовокзал", "Школа"}, target);
        Settle(view);
        view->Site()->SetFocus();
        Ctl(view)->FocusRecordIndex(0);
        Pump();
        return view;
    }
};

// Under auto width a width the user gives (by best fit or by hand) is what
// the column shows, also after later layouts, which would otherwise share
// the view's width out anew in proportion to the old widths.
TEST_F(GridColumnTest, AWidthGivenUnderAutoWidthStaysThroughLaterLayouts) {
    struct Case {
        const char* name;
        std::function<int(TcxGridColumn*)> give;  // answers the width wanted
    };
    const Case cases[] = {
        {"best fit",
         [](TcxGridColumn* column) {
             const int fit = std::max(column->FitWidth(), column->MinWidth());
             column->ApplyFitWidth();
             return fit;
         }},
        {"a width set by the user",
         [](TcxGridColumn* column) {
             column->SetWidthByUser(90);
             return 90;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TcxGrid* target = NewGrid(10, 10, 360, 200, grid->LookAndFeel()->Kind());
        TcxGridTableView* view = StopsTable({"Рынок", "Автовокзал"}, target);
        view->OptionsView()->SetColumnAutoWidth(true);
        Settle(view);
        const std::vector<int> before = ShownWidths(view);
        const int wanted = c.give(view->ColumnAt(2));
        Settle(view);
        const std::vector<int> after = ShownWidths(view);
        EXPECT_EQ(after[2], wanted);
        // The columns left of it keep theirs; the last one gives way.
        EXPECT_EQ(after[0], before[0]);
        EXPECT_EQ(after[1], before[1]);
        EXPECT_EQ(after[3], before[3] + before[2] - wanted);
        target->SetWidth(420);
        Settle(view);
        target->SetWidth(360);
        Settle(view);
        EXPECT_EQ(ShownWidths(view), after);
    }
}

// Best fit tells the designer of a grid being designed that the design
// changed, once; a grid at run time tells nobody.
TEST_F(GridColumnTest, BestFitTellsTheDesignerOfADesignedGrid) {
    std::vector<platform::TComponent*> notices;
    foundation::SetDesignerNotifier([&](platform::TComponent* root) { notices.push_back(root); });
    TcxGrid* target = NewGrid(10, 10, 360, 200, grid->LookAndFeel()->Kind());
    TcxGridTableView* view = StopsTable({"Рынок", "Автовокзал"}, target);
    Settle(view);
    view->ColumnAt(1)->ApplyFitWidth();
    EXPECT_TRUE(notices.empty());
    target->SetDesigning(true, false);
    view->ColumnAt(1)->ApplyFitWidth();
    target->SetDesigning(false, false);
    foundation::SetDesignerNotifier(nullptr);
    EXPECT_EQ(notices, (std::vector<platform::TComponent*>{target}));
}

// The arrows pass over a column that cannot take the focus: in a
// record one that does not focus, in the filter row one that does not
// filter; the filter row takes a filter for a column that only does not
// focus in records.
TEST_F(GridColumnTest, ArrowsSkipAColumnThatCannotBeFocused) {
    struct Case {
        const char* name;
        bool inFilterRow;
        int column;  // the one changed
        bool focusing, filtering;
        std::uint16_t key;
        const char* from;
        const char* then;
    };
    const Case cases[] = {
        {"Right in a record", false, 2, false, true, platform::VK_RIGHT, "Название", "Тариф"},
        {"Left in a record", false, 2, false, true, platform::VK_LEFT, "Тариф", "Название"},
        {"Right in the filter row", true, 2, true, false, platform::VK_RIGHT, "Название", "Тариф"},
        {"Left in the filter row onto a column that filters", true, 0, false, true, platform::VK_LEFT, "Название",
         "№"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TcxGridTableView* view = FocusedStops(360);
        view->TableOptionsData()->SetEditing(false);
        view->FilterRow()->SetVisible(c.inFilterRow);
        TcxGridColumn* changed = view->ColumnAt(c.column);
        changed->Options()->SetFocusing(c.focusing);
        changed->Options()->SetFiltering(c.filtering);
        Settle(view);
        if (c.inFilterRow) {
            PressWith(platform::VK_UP);
            ASSERT_EQ(Ctl(view)->FocusedRecord(), static_cast<TcxCustomGridRecord*>(Ctl(view)->FilterRowRecord()));
        }
        for (int i = 0; i < view->ColumnTotal(); ++i)
            if (view->ColumnAt(i)->Caption() == c.from) view->ColumnAt(i)->Focus();
        ASSERT_EQ(FocusedCaption(view), c.from);
        PressWith(c.key);
        EXPECT_EQ(FocusedCaption(view), c.then);
    }
}

// Focusing a column (as the route windows do after loading) scrolls it into
// view and leaves it alone selected, the anchor of cell selection.
TEST_F(GridColumnTest, FocusingAColumnScrollsItIntoViewAndSelectsItAlone) {
    TcxGridTableView* view = FocusedStops(150);
    view->OptionsSelection()->SetCellMultiSelect(true);
    Settle(view);
    const platform::TRect client = Info(view)->ClientBounds();
    for (int column : {3, 0, 2}) {
        SCOPED_TRACE(view->ColumnAt(column)->Caption());
        view->ColumnAt(column)->Focus();
        Pump();
        Settle(view);
        const platform::TRect header = Header(view, column)->CellBounds;
        EXPECT_GE(header.Left, client.Left);
        EXPECT_LE(header.Right, client.Right);
        EXPECT_EQ(SelectedCaptions(view), view->ColumnAt(column)->Caption());
        EXPECT_EQ(Ctl(view)->CellSelectionAnchor(), view->ColumnAt(column));
    }
}

// Editing starts only where the column may take an editor: not on merged
// cells, and in the filter row only under a column that filters, whether
// or not the view edits its records.
TEST_F(GridColumnTest, EditingStartsOnlyWhereTheColumnTakesAnEditor) {
    struct Case {
        const char* name;
        bool inFilterRow;
        bool editing;  // of the view's records
        std::function<void(TcxGridColumn*)> set;
        bool opens;
    };
    const Case cases[] = {
        {"a name", false, true, [](TcxGridColumn*) {}, true},
        {"a name whose cells merge", false, true, [](TcxGridColumn* c) { c->Options()->SetCellMerging(true); }, false},
        {"a name that edits nothing", false, true, [](TcxGridColumn* c) { c->Options()->SetEditing(false); }, false},
        {"the filter row of a view that edits nothing", true, false, [](TcxGridColumn*) {}, true},
        {"the filter row under merged cells", true, true, [](TcxGridColumn* c) { c->Options()->SetCellMerging(true); },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TcxGridTableView* view = FocusedStops(360);
        view->TableOptionsData()->SetEditing(c.editing);
        view->FilterRow()->SetVisible(c.inFilterRow);
        TcxGridColumn* name = view->ColumnAt(1);
        c.set(name);
        Settle(view);
        if (c.inFilterRow) PressWith(platform::VK_UP);
        name->Focus();
        name->SetItemEditing(true);
        Pump();
        EXPECT_EQ(Ctl(view)->EditingController()->IsEditing(), c.opens);
        name->SetItemEditing(false);
        Pump();
    }
}

// With cell multi-selection a hidden column no longer anchors the
// selection: Shift with an arrow extends from the focused column instead
// of from the first one.
TEST_F(GridColumnTest, HidingTheAnchorColumnExtendsTheSelectionFromTheFocusedOne) {
    TcxGridTableView* view = FocusedStops(360);
    view->OptionsSelection()->SetCellMultiSelect(true);
    view->TableOptionsData()->SetEditing(false);
    Settle(view);
    view->ColumnAt(1)->Focus();
    PressWith(platform::VK_RIGHT, platform::VK_SHIFT);
    ASSERT_EQ(SelectedCaptions(view), "Название,Км");
    view->ColumnAt(1)->SetVisible(false);
    Settle(view);
    EXPECT_EQ(Ctl(view)->CellSelectionAnchor(), view->ColumnAt(2));
    PressWith(platform::VK_RIGHT, platform::VK_SHIFT);
    EXPECT_EQ(FocusedCaption(view), "Тариф");
    EXPECT_EQ(SelectedCaptions(view), "Км,Тариф");
}

// Best fit makes room for the widest of the column's group footer cells.
TEST_F(GridColumnTest, BestFitMakesRoomForTheGroupFooters) {
    TcxGrid* target = NewGrid(10, 10, 360, 260, grid->LookAndFeel()->Kind());
    TcxGridTableView* view = StopsTable({"Рынок", "Автовокзал", "Школа"}, target);
    TcxGridColumn* km = view->ColumnAt(2);
    const int withoutFooters = km->MeasureContentWidth();
    view->OptionsView()->SetGroupFooters(gfAlwaysVisible);
    km->Summary()->SetGroupFooterKind(data::TcxSummaryKind::skSum);
    km->Summary()->SetGroupFooterFormat("Итого по остановке: 0.00");
    view->ColumnAt(1)->SetGroupIndex(0);
    view->DataController()->Groups().ExpandAllGroups();
    Settle(view);
    int widest = 0;
    for (int i = 0; i < Rows(view)->Count(); ++i)
        if (auto* row = dynamic_cast<TcxCustomGridRowViewInfo*>(Rows(view)->ExistingItem(i)); row && row->HasFooters())
            for (int j = 0; j < row->FootersViewInfo()->Count(); ++j)
                widest = std::max(widest, row->FootersViewInfo()->Items(j)->GetItemMaxWidth(km));
    ASSERT_GT(widest, withoutFooters);
    EXPECT_EQ(km->MeasureContentWidth(), widest);
}

// Tab walks the cells with FocusCellOnTab, whether or not the view edits
// and whether the option came before or after the grid was shown; without
// it the focus leaves the grid.
TEST_F(GridColumnTest, TabWalksTheCellsOnlyWithFocusCellOnTab) {
    struct Case {
        const char* name;
        bool editing, optionFirst, focusCellOnTab;
        const char* then;
    };
    const Case cases[] = {
        {"editing off", false, false, true, "Км"},
        {"editing off, option set first", false, true, true, "Км"},
        {"editing on", true, false, true, "Км"},
        {"without the option", false, false, false, "Название"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TcxGrid* target = NewGrid(10, 10, 360, 200, grid->LookAndFeel()->Kind());
        TcxGridTableView* view = StopsTable({"Рынок", "Автовокзал", "Школа"}, target);
        if (c.optionFirst) view->TableOptionsBehavior()->SetFocusCellOnTab(c.focusCellOnTab);
        view->TableOptionsData()->SetEditing(c.editing);
        Settle(view);
        view->Site()->SetFocus();
        Ctl(view)->FocusRecordIndex(0);
        if (!c.optionFirst) view->TableOptionsBehavior()->SetFocusCellOnTab(c.focusCellOnTab);
        view->ColumnAt(1)->Focus();
        Pump();
        PressWith(platform::VK_TAB);
        EXPECT_EQ(FocusedCaption(view), c.then);
        EXPECT_EQ(view->Site()->Focused(), c.focusCellOnTab);
    }
}

}  // namespace
}  // namespace grid::testing
