// The grid's records as the input focus leaves the grid for another
// control and comes back: the selection shows as active only while the
// grid holds the focus, but for the always-active record.
#include <gtest/gtest.h>

#include <functional>

#include "platform/user/keys.h"
#include "ui/foundation/lookandfeel/look_and_feel.h"
#include "ui/grid/banded/band.h"
#include "ui/grid/banded/banded_column.h"
#include "ui/grid/banded/banded_table_view.h"
#include "ui/grid/core/grid_level.h"
#include "ui/grid/table/grid_table_controller.h"
#include "ui/grid/table/tests/grid_layout_support.h"
#include "ui/grid/view/grid_site.h"

namespace grid::testing {
namespace {

using platform::Variant;

// The helpers here drive the input focus and build the grids, while the tests compare what is held
// for the records before and after the focus moves. The layout, screen and form come from the base
// fixture.
class ControlFocusTest : public GridLayoutTest {
protected:
    // The cast is unchecked, so the view's controller must be a TcxGridTableController. The banded
    // view passes through here too, by way of the shared cell-focusing step.
    TcxGridTableController* Ctl(TcxGridTableView* view) {
        return static_cast<TcxGridTableController*>(view->Controller());
    }
    // The modifier is held around the whole key press and let go before returning, so a second
    // call starts with no modifier down.
    void PressWith(std::uint16_t key, std::uint16_t modifier) {
        screen->KeyDown(modifier);
        screen->PressKey(key);
        screen->KeyUp(modifier);
        Pump();
    }
    // The names and their numbers in one band, as the fare matrix lays
    // its stops out.
    TcxGridTableView* BandedStops(const std::vector<std::string>& names, TcxGrid* target) {
        auto* view = new TcxGridBandedTableView(form);
        // Called by hand, since a plain new runs only the constructor.
        view->AfterConstruction();
        view->SetControl(target);
        target->AddLevel()->SetGridView(view);
        // The band, columns and values go in under one lock, released once the last value is set.
        view->LockUpdates();
        view->OptionsView()->SetGroupByBox(false);
        view->Bands()->Add()->SetCaption("Остановки");
        const char* types[] = {"Integer", "String"};
        const char* captions[] = {"№", "Название"};
        for (int c = 0; c < 2; ++c) {
            TcxGridBandedColumn* column = view->AddBandedColumn();
            column->DataBinding()->SetValueType(types[c]);
            column->SetCaption(captions[c]);
            column->SetWidth(c == 0 ? 40 : 150);
        }
        // The rows must exist before the loop writes to them, as SetValue addresses a record by
        // its index. Record 2 then holds number 3 and the third name.
        view->DataController()->SetRecordCount(static_cast<int>(names.size()));
        for (int i = 0; i < static_cast<int>(names.size()); ++i) {
            view->DataController()->SetValue(i, 0, Variant(i + 1));
            view->DataController()->SetValue(i, 1, Variant(names[static_cast<std::size_t>(i)]));
        }
        view->UnlockUpdates();
        return view;
    }
    // The result follows the order of the records, so two results compare record by record, and
    // one differing record makes them unequal.
    std::vector<std::vector<std::string>> HeldByAll(TcxGridTableView* view,
                                                    const std::vector<TcxCustomGridRecord*>& records) {
        std::vector<std::vector<std::string>> held;
        for (TcxCustomGridRecord* record : records) held.push_back(HeldBy(view, record));
        return held;
    }
};

// Returns a lookup rather than the records, because the cases are listed before their views exist.
// The row numbers are captured by value, as the parameter is gone by the time the lookup runs.
std::function<std::vector<TcxCustomGridRecord*>(TcxGridTableView*)> WatchRows(std::vector<int> rows) {
    return [rows](TcxGridTableView* view) {
        std::vector<TcxCustomGridRecord*> records;
        for (int row : rows) records.push_back(view->TableViewData()->Records(row));
        return records;
    };
}

// With the focus on another control, every record whose look depends on
// the focus (the focused one, the selected rows and cells, the new-item
// row focused, the filter row selected) holds and shows what a new layout
// gives, and so again when the focus comes back.
TEST_F(ControlFocusTest, RecordsShowTheFocusAsANewLayoutDoes) {
    // The loop calls make, then select, then watched, so watched may ask for a record that select
    // has only just brought into view.
    struct Case {
        const char* name;
        std::function<TcxGridTableView*(const std::vector<std::string>&, TcxGrid*)> make;
        std::function<void(TcxGridTableView*)> select;
        std::function<std::vector<TcxCustomGridRecord*>(TcxGridTableView*)> watched;
    };
    const auto stops = [this](const std::vector<std::string>& names, TcxGrid* target) {
        return StopsTable(names, target);
    };
    // Focuses the third record and the second visible column. The banded view has that column as
    // well, so its case reuses this step.
    const auto focusCell = [this](TcxGridTableView* view) {
        Ctl(view)->FocusRecordIndex(2);
        view->VisibleColumnAt(1)->Focus();
    };
    const Case cases[] = {
        {"a focused row", stops, focusCell, WatchRows({2})},
        {"selected rows", stops,
         [focusCell](TcxGridTableView* view) {
             view->OptionsSelection()->SetMultiSelect(true);
             focusCell(view);
             // Rows 4 and 5 are picked apart from the focused row 2, so the case covers selected
             // rows that are not focused.
             view->TableViewData()->Records(4)->SetSelected(true);
             view->TableViewData()->Records(5)->SetSelected(true);
         },
         WatchRows({2, 4, 5})},
        {"selected cells", stops,
         [this, focusCell](TcxGridTableView* view) {
             view->OptionsSelection()->SetCellMultiSelect(true);
             focusCell(view);
             // From row 2, column 1, Shift+Right takes the selection to column 2 and Shift+Down
             // takes it to row 3, which is why rows 2 and 3 are watched. The keys rely on the site
             // already having the focus.
             PressWith(platform::VK_RIGHT, platform::VK_SHIFT);
             PressWith(platform::VK_DOWN, platform::VK_SHIFT);
         },
         WatchRows({2, 3})},
        {"a selection hidden without the focus", stops,
         [focusCell](TcxGridTableView* view) {
             view->OptionsSelection()->SetHideSelection(true);
             focusCell(view);
         },
         WatchRows({2})},
        {"the new-item row focused", stops,
         [](TcxGridTableView* view) {
             view->NewItemRow()->SetVisible(true);
             view->TableViewData()->NewItemRecord()->SetFocused(true);
         },
         [](TcxGridTableView* view) {
             return std::vector<TcxCustomGridRecord*>{view->TableViewData()->NewItemRecord()};
         }},
        {"the filter row selected", stops,
         [this](TcxGridTableView* view) {
             view->FilterRow()->SetVisible(true);
             Ctl(view)->FilterRowRecord()->SetSelected(true);
         },
         [](TcxGridTableView* view) {
             return std::vector<TcxCustomGridRecord*>{
                 static_cast<TcxGridTableController*>(view->Controller())->FilterRowRecord()};
         }},
        {"a banded view",
         [this](const std::vector<std::string>& names, TcxGrid* target) {
             return BandedStops(names, target);
         },
         focusCell, WatchRows({2})},
    };
    grid->SetVisible(false);
    // Placed at top 280, below the case grids, which end at 10 + 260 = 270, so neither covers the
    // other.
    TcxGrid* other = NewGrid(10, 280, 100, 40, foundation::lfStandard);
    // More rows than a page, as the whole layout's comparison needs.
    std::vector<std::string> names;
    for (int i = 0; i < 30; ++i) names.push_back("Остановка " + std::to_string(i + 1));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a grid of its own, so options such as multi-select or a visible filter
        // row don't carry over to the next one.
        TcxGrid* target = NewGrid(10, 10, 360, 260, foundation::lfStandard);
        TcxGridTableView* view = c.make(names, target);
        // With editing off, focusing a cell or pressing a key opens no editor that could take the
        // focus from the site.
        view->TableOptionsData()->SetEditing(false);
        Settle(view);
        view->Site()->SetFocus();
        Pump();
        c.select(view);
        Pump();
        Settle(view);
        const std::vector<TcxCustomGridRecord*> watched = c.watched(view);
        // Read before the whole-layout check, so this is what the records hold from the updates
        // alone.
        const auto active = HeldByAll(view, watched);
        ExpectWhatAWholeLayoutShows(view, "focused");

        other->SetFocus();
        Pump();
        // A failed assertion leaves the whole test, so the remaining cases don't run.
        ASSERT_FALSE(view->HasInputFocus());
        const auto inactive = HeldByAll(view, watched);
        // Guards against an empty pass: if the focus changed nothing in the watched records, the
        // comparisons after it would prove little.
        EXPECT_NE(inactive, active) << "the focus did not matter";
        ExpectWhatAWholeLayoutShows(view, "the focus elsewhere");
        // Read again after the whole-layout check and compared with the earlier reading, so a
        // record that missed its update on losing the focus shows up as a difference.
        EXPECT_EQ(inactive, HeldByAll(view, watched)) << "the focus elsewhere";

        view->Site()->SetFocus();
        Pump();
        ASSERT_TRUE(view->HasInputFocus());
        const auto back = HeldByAll(view, watched);
        EXPECT_EQ(back, active) << "the focus back";
        ExpectWhatAWholeLayoutShows(view, "the focus back");
        EXPECT_EQ(back, HeldByAll(view, watched)) << "the focus back";
        // The next case's grid takes the same bounds, so this one is hidden first.
        target->SetVisible(false);
        Pump();
    }
}

// The view data's always-active record shows selected, in the colours of
// a selection with the focus, whether the view has the focus or not and
// whether the record is selected or not; the selected record beside it
// follows the focus.
TEST_F(ControlFocusTest, TheAlwaysActiveRecordShowsAnActiveSelectionWithoutTheFocus) {
    grid->SetVisible(false);
    TcxGrid* other = NewGrid(10, 280, 100, 40, foundation::lfStandard);
    TcxGridTableView* view = StopsTable({"Автовокзал", "Рынок", "Школа", "Больница", "Вокзал"},
                                        NewGrid(10, 10, 360, 200, foundation::lfStandard));
    view->TableOptionsData()->SetEditing(false);
    Settle(view);
    view->Site()->SetFocus();
    Ctl(view)->FocusRecordIndex(1);
    Pump();
    // The background of a row's fare, away from its text.
    const auto fill = [&](int row) {
        // The sample point lies 4 pixels in from the right edge of the fourth column's cell and 2
        // below its top.
        const platform::TRect& cell = Row(view, row)->Cells(3)->CellBounds;
        const platform::TPoint p = view->Site()->ClientToScreen({cell.Right - 4, cell.Top + 2});
        // The screen is composed anew on each call, so the colour is current. Pixels lie row by
        // row: on a screen 800 wide, point (300, 50) is at 50 * 800 + 300 = 40300.
        return screen->ComposeScreen().at(static_cast<std::size_t>(p.Y * screen->width() + p.X));
    };
    const std::uint32_t active = fill(1);
    const std::uint32_t plain = fill(3);
    // Row 1 is focused and row 3 is not. If their colours matched, the later comparisons could not
    // tell a selection from an ordinary row.
    ASSERT_NE(active, plain);
    TcxCustomGridTableViewData* data = view->TableViewData();
    // Row 3 is neither focused nor selected here, so any selection colour it shows comes from the
    // mark alone.
    data->SetAlwaysActiveRecord(data->Records(3));
    Pump();
    EXPECT_EQ(fill(3), active) << "the view focused";
    EXPECT_EQ(fill(1), active);
    ASSERT_TRUE(screen->SaveWindowScreenshot(form->Handle(), OutputPath("grid_always_active_focused.png")));

    other->SetFocus();
    Pump();
    ASSERT_FALSE(view->HasInputFocus());
    EXPECT_EQ(fill(3), active) << "the focus elsewhere";
    const std::uint32_t inactive = fill(1);
    EXPECT_NE(inactive, active);
    // The selection without the focus has a third colour, distinct from both the active one and
    // the plain background.
    EXPECT_NE(inactive, plain);
    ASSERT_TRUE(screen->SaveWindowScreenshot(form->Handle(), OutputPath("grid_always_active_unfocused.png")));

    data->SetAlwaysActiveRecord(nullptr);
    Pump();
    // The focus is still elsewhere, so clearing the mark takes row 3 straight back to plain, while
    // row 1 keeps its inactive colour.
    EXPECT_EQ(fill(3), plain) << "no longer always active";
    EXPECT_EQ(fill(1), inactive);
    // The record object going takes the mark with it.
    data->SetAlwaysActiveRecord(data->Records(4));
    // Going from five records to six leaves index 4 valid, yet the mark must still go, because it
    // belongs to the record object and not to the row number.
    view->DataController()->SetRecordCount(6);
    Pump();
    EXPECT_EQ(data->AlwaysActiveRecord(), nullptr);
    EXPECT_EQ(fill(4), plain);
}

}  // namespace
}  // namespace grid::testing
