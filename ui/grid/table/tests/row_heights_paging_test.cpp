// Rows of one height on real table views: the page Page Down and Page Up
// move by, the vertical bar's page and the last row shown agree with the
// rows laid out under every part and grid-line setting, at the end of the
// records too; and a record taken into editing is laid out again only when
// its height follows what it shows.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/user/input.h"
#include "platform/user/keys.h"
#include "ui/foundation/controls/control_scroll_bar.h"
#include "ui/foundation/lookandfeel/look_and_feel.h"
#include "ui/grid/data/grid_data_controller.h"
#include "ui/grid/data/grid_item_data_binding.h"
#include "ui/grid/table/custom_table_options.h"
#include "ui/grid/table/grid_table_controller.h"
#include "ui/grid/table/table_styles.h"
#include "ui/grid/table/tests/grid_layout_support.h"
#include "ui/grid/view/grid_site.h"

namespace grid::testing {
namespace {

using platform::TRect;
using platform::Variant;

class RowHeightsPagingTest : public GridLayoutTest {
protected:
    TcxGridTableController* Ctl(TcxGridTableView* view) {
        return static_cast<TcxGridTableController*>(view->Controller());
    }
    void Press(std::uint16_t key, std::uint16_t modifier = 0) {
        if (modifier) screen->KeyDown(modifier);
        screen->PressKey(key);
        if (modifier) screen->KeyUp(modifier);
        Pump();
    }
    // The rows laid out whole inside the records area, from the top one.
    int RowsShownWhole(TcxGridTableView* view) {
        TcxGridRowsViewInfo* rows = Rows(view);
        int whole = 0;
        for (int i = 0; i < rows->Count(); ++i) {
            TcxCustomGridRecordViewInfo* row = rows->ExistingItem(i);
            if (!row || row->CellBounds.Bottom > rows->ContentBounds.Bottom) break;
            ++whole;
        }
        return whole;
    }
    // What the user sees of the page after a key: the focused row is the
    // last one shown whole after Page Down and the top one after Page Up;
    // the bar's page is the rows shown whole; with rows of one height the
    // view's page is that many while rows follow below.
    void ExpectThePageShown(TcxGridTableView* view, bool down, const std::string& what) {
        const int top = Ctl(view)->TopRecordIndex();
        const int whole = RowsShownWhole(view);
        const int focused = view->DataController()->FocusedRowIndex();
        const int rowCount = view->GridDataController()->RowTotal();
        ASSERT_GT(whole, 1) << what;
        EXPECT_EQ(focused, down ? top + whole - 1 : top) << what;
        EXPECT_EQ(view->Site()->VScrollBar()->Data.pageSize, whole) << what;
        if (const int page = Info(view)->GetPageRecordCount(); view->HasEqualRecordHeights() && top + page < rowCount) {
            EXPECT_EQ(page, whole) << what;
        }
        // At the end the last row shows whole, and the space left under it
        // would not take the row above the top one.
        if (top + whole == rowCount && top > 0 && view->HasEqualRecordHeights()) {
            TcxGridRowsViewInfo* rows = Rows(view);
            const int left = rows->ContentBounds.Bottom - rows->ExistingItem(whole - 1)->CellBounds.Bottom;
            EXPECT_LT(left, rows->ExistingItem(0)->CellBounds.Height()) << what;
        }
    }
};

// Page Down to the last row and Page Up back to the first, the records area
// an exact number of rows high and a pixel higher (where a closing grid
// line under the last row may fit or not).
TEST_F(RowHeightsPagingTest, PageDownAndUpMoveByTheRowsShown) {
    struct Setup {
        const char* name;
        std::function<void(TcxGridTableView*)> prepare;
        int width = 360;
    };
    const Setup setups[] = {
        {"grid lines both ways", [](TcxGridTableView*) {}},
        {"no grid lines", [](TcxGridTableView* view) { view->OptionsView()->SetGridLines(glNone); }},
        {"vertical grid lines", [](TcxGridTableView* view) { view->OptionsView()->SetGridLines(glVertical); }},
        {"horizontal grid lines", [](TcxGridTableView* view) { view->OptionsView()->SetGridLines(glHorizontal); }},
        {"a separator under each row", [](TcxGridTableView* view) { view->OptionsView()->SetRowSeparatorWidth(3); }},
        {"vertical grid lines and a separator",
         [](TcxGridTableView* view) {
             view->OptionsView()->SetGridLines(glVertical);
             view->OptionsView()->SetRowSeparatorWidth(2);
         }},
        {"a footer, the group-by box and the indicator",
         [](TcxGridTableView* view) {
             view->OptionsView()->SetFooter(true);
             view->OptionsView()->SetGroupByBox(true);
             view->OptionsView()->SetIndicator(true);
         }},
        {"the filter row", [](TcxGridTableView* view) { view->FilterRow()->SetVisible(true); }},
        {"the navigator", [](TcxGridTableView* view) { view->OptionsView()->SetNavigator(true); }},
        {"a horizontal scroll bar", [](TcxGridTableView*) {}, 180},
        {"rows of a set height", [](TcxGridTableView* view) { view->OptionsView()->SetDataRowHeight(27); }},
        {"a preview under some rows",
         [](TcxGridTableView* view) {
             TcxGridColumn* note = view->AddColumn();
             note->DataBinding()->SetValueType("String");
             for (int i = 0; i < view->DataController()->RecordCount(); i += 3)
                 view->DataController()->SetValue(i, note->Index(), Variant("Остановка по требованию"));
             view->Preview()->SetColumn(note);
             view->Preview()->SetVisible(true);
         }},
        {"group rows, all expanded",
         [](TcxGridTableView* view) {
             for (int i = 0; i < view->DataController()->RecordCount(); ++i)
                 view->DataController()->SetValue(i, 1, Variant("Остановка " + std::to_string(i / 4 + 1)));
             view->ColumnAt(1)->SetGroupIndex(0);
             view->TableViewData()->ExpandAll(true);
         }},
        {"rows as high as their text",
         [](TcxGridTableView* view) {
             view->OptionsView()->SetCellAutoHeight(true);
             for (int i = 0; i < view->DataController()->RecordCount(); i += 5)
                 view->DataController()->SetValue(i, 1, Variant("Остановка по требованию у рынка"));
         }},
    };
    std::vector<std::string> names;
    for (int i = 0; i < 40; ++i) names.push_back("Остановка " + std::to_string(i + 1));
    grid->SetVisible(false);
    for (const Setup& setup : setups)
        for (int extra : {0, 1}) {
            const std::string name = std::string(setup.name) + (extra ? ", a pixel higher" : "");
            TcxGrid* target = NewGrid(10, 10, setup.width, 260, foundation::lfStandard);
            TcxGridTableView* view = StopsTable(names, target);
            view->TableOptionsData()->SetEditing(false);
            setup.prepare(view);
            Settle(view);
            TcxGridRowsViewInfo* rows = Rows(view);
            const int rowHeight = rows->DataRowHeight + rows->GetSeparatorWidth();
            const int area = rows->ContentBounds.Height();
            target->SetHeight(target->Height() + (rowHeight - area % rowHeight) % rowHeight + extra);
            Settle(view);
            view->Site()->SetFocus();
            Press(platform::VK_HOME, platform::VK_CONTROL);
            const int last = view->GridDataController()->RowTotal() - 1;
            for (int step = 0; view->DataController()->FocusedRowIndex() < last; ++step) {
                ASSERT_LT(step, 40) << name;
                Press(platform::VK_NEXT);
                ExpectThePageShown(view, true, name + ", Page Down " + std::to_string(step + 1));
            }
            for (int step = 0; view->DataController()->FocusedRowIndex() > 0; ++step) {
                ASSERT_LT(step, 40) << name;
                Press(platform::VK_PRIOR);
                ExpectThePageShown(view, false, name + ", Page Up " + std::to_string(step + 1));
            }
            Press(platform::VK_END, platform::VK_CONTROL);
            ExpectThePageShown(view, true, name + ", Ctrl+End");
            if (std::string(setup.name) == "vertical grid lines") {
                ASSERT_TRUE(screen->SaveWindowScreenshot(
                    form->Handle(), OutputPath(extra ? "grid_page_end_vertical_lines_pixel_higher.png"
                                                     : "grid_page_end_vertical_lines.png")));
            }
            target->SetVisible(false);
            Pump();
        }
}

// A record taken into editing by the first key typed is laid out again when
// its rows are as high as their content: the larger font a style handler
// gives the record being edited makes its row taller. With rows of one
// height the record only repaints: no other row is drawn again.
TEST_F(RowHeightsPagingTest, ARecordTakenIntoEditingIsLaidOutAgainOnlyWhenItsHeightFollowsWhatItShows) {
    platform::SetKeyboardLayout(platform::KeyboardLayout::Russian);
    foundation::TcxStyle* large = FontSizeStyle(grid->Font()->Size() * 2);
    grid->SetVisible(false);
    for (bool autoHeight : {true, false}) {
        SCOPED_TRACE(autoHeight ? "rows as high as their content" : "rows of one height");
        TcxGridTableView* view =
            StopsTable({"Автовокзал", "Рынок", "Школа", "Больница"}, NewGrid(10, 10, 360, 200, foundation::lfStandard));
        view->OptionsView()->SetCellAutoHeight(autoHeight);
        TcxGridDataController* data = view->GridDataController();
        view->Styles()->SetOnGetContentStyle([&](TcxCustomGridView*, TcxCustomGridRecord* record,
                                                 TcxCustomGridTableItem*, foundation::TcxStyle*& style) {
            if (record && data->IsEditing() && record->DataRecordIndex() == data->EditingRecordIndex())
                style = large;
        });
        FocusFirstName(view);
        const int before = Row(view, 0)->CellBounds.Height();
        std::set<int> drawn;
        for (int i = 0; i < view->ColumnTotal(); ++i)
            view->ColumnAt(i)->OnCustomDrawCell = [&](TcxCustomGridTableView*, foundation::TcxCanvas*,
                                                      TcxGridTableDataCellViewInfo* cell,
                                                      bool&) { drawn.insert(cell->CellRecord()->Index()); };
        ASSERT_TRUE(screen->TypeText("В"));
        Pump();
        ASSERT_TRUE(data->IsEditing());
        const int after = Row(view, 0)->CellBounds.Height();
        if (autoHeight) {
            EXPECT_GT(after, before);
        } else {
            EXPECT_EQ(after, before);
            EXPECT_EQ(drawn, std::set<int>{0});
        }
        for (int i = 0; i < view->ColumnTotal(); ++i) view->ColumnAt(i)->OnCustomDrawCell = nullptr;
        // What a layout made anew gives the row.
        Settle(view);
        EXPECT_EQ(Row(view, 0)->CellBounds.Height(), after);
        view->GridControl()->SetVisible(false);
        Pump();
    }
    platform::SetKeyboardLayout(platform::KeyboardLayout::UsEnglish);
}

}  // namespace
}  // namespace grid::testing
