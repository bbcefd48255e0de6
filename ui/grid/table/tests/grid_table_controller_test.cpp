// The table view's controller on real table views: header clicks sorting,
// the horizontal position and bar, sizing a column by its header's edge,
// and the sheets of the stop grid with its focused cell and open editor.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "platform/rtl/datetext.h"
#include "platform/user/input.h"
#include "platform/user/keys.h"
#include "platform/user/paint.h"
#include "ui/data/rows/sorting_lists.h"
#include "ui/editors/edit_control.h"
#include "ui/editors/edit_properties.h"
#include "ui/editors/edit_buttons.h"
#include "ui/editors/edit_view.h"
#include "ui/editors/label_properties.h"
#include "ui/editors/text_edit.h"
#include "ui/editors/text_edit_view.h"
#include "ui/editors/text_edit_properties.h"
#include "ui/editors_ext/progress_bar_properties.h"
#include "ui/data/filter/filter_criteria.h"
#include "ui/foundation/lookandfeel/look_and_feel.h"
#include "ui/foundation/lookandfeel/styles.h"
#include "ui/grid/data/grid_item_data_binding.h"
#include "ui/grid/table/view_filtering.h"
#include "ui/foundation/controls/control_scroll_bar.h"
#include "ui/grid/table/column_sizing.h"
#include "ui/grid/table/editing_controller.h"
#include "ui/grid/table/grid_table_controller.h"
#include "ui/grid/table/table_hit_tests.h"
#include "ui/grid/table/table_rows.h"
#include "ui/grid/table/table_styles.h"
#include "ui/grid/table/tests/grid_layout_support.h"
#include "ui/grid/view/grid_site.h"

namespace grid::testing {
namespace {

using data::TcxDataSortOrder;
using platform::TPoint;
using platform::TRect;
using platform::Variant;

class GridTableControllerTest : public GridLayoutTest {
protected:
    TcxGridTableController* Ctl(TcxGridTableView* view) {
        return static_cast<TcxGridTableController*>(view->Controller());
    }
    TcxGridColumnHeaderViewInfo* Header(TcxGridTableView* view, int visibleIndex) {
        return Info(view)->HeaderViewInfo()->Items(visibleIndex);
    }
    TPoint Screen(TcxGridTableView* view, TPoint p) { return view->Site()->ClientToScreen(p); }
    TPoint HeaderMiddle(TcxGridTableView* view, int visibleIndex) {
        const TRect& r = Header(view, visibleIndex)->CellBounds;
        return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
    }
    void ClickHeader(TcxGridTableView* view, int visibleIndex, std::uint16_t modifier = 0) {
        const TPoint p = Screen(view, HeaderMiddle(view, visibleIndex));
        // Clicks apart, never a double click.
        Run(platform::GetDoubleClickTime() + 50);
        if (modifier) screen->KeyDown(modifier);
        screen->Click(p.X, p.Y);
        Pump();
        if (modifier) screen->KeyUp(modifier);
        Pump();
        Settle(view);
    }
    void PressWith(std::uint16_t key, std::uint16_t modifier) {
        if (modifier) screen->KeyDown(modifier);
        screen->PressKey(key);
        if (modifier) screen->KeyUp(modifier);
        Pump();
    }
    // A style of the grid's font made bold.
    foundation::TcxStyle* BoldStyle(foundation::TcxStyleRepository* repository) {
        foundation::TcxStyle* bold = repository->CreateStyle();
        platform::TFont font;
        font.Assign(grid->Font());
        font.SetStyle(platform::fsBold);
        bold->SetFont(&font);
        return bold;
    }
    // A read-only stops table of the names on a grid of its own, prepared,
    // laid out and focused.
    TcxGridTableView* FocusedStops(const std::vector<std::string>& names,
                                   const std::function<void(TcxGridTableView*)>& prepare) {
        TcxGrid* target = NewGrid(10, 10, 360, 260, foundation::lfStandard);
        TcxGridTableView* view = StopsTable(names, target);
        view->TableOptionsData()->SetEditing(false);
        prepare(view);
        Settle(view);
        view->Site()->SetFocus();
        Pump();
        return view;
    }
    // A note column shown as the preview of every `every`-th record.
    void ShowNotesAsPreview(TcxGridTableView* view, int every) {
        TcxGridColumn* note = view->AddColumn();
        note->DataBinding()->SetValueType("String");
        for (int i = 0; i < view->DataController()->RecordCount(); i += every)
            view->DataController()->SetValue(i, note->Index(), Variant("Остановка по требованию"));
        view->Preview()->SetColumn(note);
        view->Preview()->SetVisible(true);
    }
    // A press on a row's cell in the column at the visible index, or on its
    // indicator for -1.
    void PressRow(TcxGridTableView* view, int row, int column, std::uint16_t modifier,
                  platform::MouseButton button = platform::MouseButton::Left) {
        const TRect r = Row(view, row)->CellBounds;
        const TRect cell = column < 0 ? Info(view)->IndicatorViewInfo()->CellBounds : Header(view, column)->CellBounds;
        const TPoint p = Screen(view, {(cell.Left + cell.Right) / 2, (r.Top + r.Bottom) / 2});
        Run(platform::GetDoubleClickTime() + 50);
        if (modifier) screen->KeyDown(modifier);
        screen->Click(p.X, p.Y, button);
        Pump();
        if (modifier) screen->KeyUp(modifier);
        Pump();
    }
    std::string SelectedRows(TcxGridTableView* view) {
        std::string rows;
        TcxGridDataController* data = view->GridDataController();
        for (int i = 0; i < data->SelectedRowCount(); ++i) rows += std::to_string(data->SelectedRowIndex(i));
        return rows;
    }
    std::vector<std::string> Names(TcxGridTableView* view) {
        std::vector<std::string> names;
        for (int row = 0; row < view->GridDataController()->RowTotal(); ++row)
            names.push_back(view->GridDataController()->ResolveRowValue(row, 1).ToString());
        return names;
    }
};

// A click on a header sorts by the column and a second one reverses it;
// Shift adds a second column; a plain click sorts by one column alone; a
// press dragged away before its release sorts nothing; with sorting off
// (the route grids) a click does nothing.
TEST_F(GridTableControllerTest, HeaderClicksSort) {
    TcxGridTableView* view = StopsTable({"Рынок", "Автовокзал", "Школа", "Больница"});
    view->OptionsCustomize()->SetColumnMoving(false);
    Settle(view);
    TcxGridColumn* name = view->ColumnAt(1);
    TcxGridColumn* km = view->ColumnAt(2);
    ClickHeader(view, 1);
    EXPECT_EQ(name->SortOrder(), TcxDataSortOrder::soAscending);
    EXPECT_EQ(Names(view), (std::vector<std::string>{"Автовокзал", "Больница", "Рынок", "Школа"}));
    ClickHeader(view, 1);
    EXPECT_EQ(name->SortOrder(), TcxDataSortOrder::soDescending);
    ClickHeader(view, 2, platform::VK_SHIFT);
    EXPECT_EQ(name->SortIndex(), 0);
    EXPECT_EQ(km->SortIndex(), 1);
    ClickHeader(view, 2);
    EXPECT_EQ(name->SortOrder(), TcxDataSortOrder::soNone);
    EXPECT_EQ(km->SortOrder(), TcxDataSortOrder::soDescending);
    ClickHeader(view, 2, platform::VK_CONTROL);
    EXPECT_EQ(km->SortOrder(), TcxDataSortOrder::soNone);

    const TPoint from = Screen(view, HeaderMiddle(view, 1));
    screen->MouseDown(from.X, from.Y);
    screen->MoveMouse(from.X + 2, from.Y + 40);
    screen->MouseUp(from.X + 2, from.Y + 40);
    Pump();
    EXPECT_EQ(name->SortOrder(), TcxDataSortOrder::soNone);

    view->OptionsCustomize()->SetColumnSorting(false);
    Settle(view);
    ClickHeader(view, 1);
    EXPECT_EQ(name->SortOrder(), TcxDataSortOrder::soNone);
}

// LeftPos stays within 0 and the data width less the area's width; the
// horizontal bar shows only for data wider than the area.
TEST_F(GridTableControllerTest, LeftPosIsClampedAndTheBarFollowsIt) {
    TcxGridTableView* view = StopsTable({"Рынок", "Автовокзал"});
    Settle(view);
    TcxGridTableController* ctl = Ctl(view);
    const foundation::TcxScrollBarData& bar = view->Site()->HScrollBar()->Data;
    ctl->SetLeftPos(50);
    EXPECT_EQ(ctl->LeftPos(), 0);
    EXPECT_FALSE(bar.visible);
    view->ColumnAt(1)->SetWidth(700);
    Settle(view);
    const int dataWidth = Info(view)->DataWidth();
    const int areaWidth = Info(view)->HorizontalScrollArea().Width();
    ASSERT_GT(dataWidth, areaWidth);
    struct Case {
        int asked;
        int expected;
    };
    for (const Case& c : {Case{-20, 0}, Case{40, 40}, Case{100000, dataWidth - areaWidth}}) {
        ctl->SetLeftPos(c.asked);
        EXPECT_EQ(ctl->LeftPos(), c.expected) << c.asked;
    }
    Settle(view);
    EXPECT_TRUE(bar.visible);
    EXPECT_EQ(bar.position, dataWidth - areaWidth);
    int position = 0;
    view->Site()->Scroll(foundation::sbHorizontal, foundation::scLineUp, position);
    EXPECT_EQ(ctl->LeftPos(), dataWidth - areaWidth - 10);
    EXPECT_EQ(position, ctl->LeftPos());
    // The columns narrow again: the position comes back within the data.
    view->ColumnAt(1)->SetWidth(100);
    Settle(view);
    EXPECT_EQ(ctl->LeftPos(), 0);
}

// Dragging a header's right edge sizes the column; with auto width the
// columns before it keep their widths; the column never goes below its
// minimum.
TEST_F(GridTableControllerTest, DraggingAHeaderEdgeSizesTheColumn) {
    TcxGridTableView* view = StopsTable({"Рынок", "Автовокзал"});
    Settle(view);
    int sizedEvents = 0;
    view->OnColumnSizeChanged = [&](TcxCustomGridView*, TcxGridColumn*) { ++sizedEvents; };
    auto drag = [&](int visibleIndex, int dx) {
        const TRect r = Header(view, visibleIndex)->CellBounds;
        const TPoint from = Screen(view, {r.Right - 1, (r.Top + r.Bottom) / 2});
        screen->Drag({from.X, from.Y}, {from.X + dx, from.Y}, 6);
        Pump();
        Settle(view);
    };
    drag(1, 40);
    EXPECT_EQ(view->ColumnAt(1)->Width(), 170);
    EXPECT_EQ(sizedEvents, 1);
    drag(1, -500);
    EXPECT_EQ(view->ColumnAt(1)->Width(), view->ColumnAt(1)->MinWidth());

    view->OptionsView()->SetColumnAutoWidth(true);
    view->ColumnAt(1)->SetWidth(130);
    Settle(view);
    const int first = Header(view, 0)->CalculateWidth();
    const int second = Header(view, 1)->CalculateWidth();
    drag(1, 30);
    EXPECT_EQ(Header(view, 0)->CalculateWidth(), first);
    EXPECT_EQ(Header(view, 1)->CalculateWidth(), second + 30);
}

// The height a view asks for as a detail: its data shows whole only when
// every row fits, and a lone row taller than the space is not whole.
TEST_F(GridTableControllerTest, AViewReportsItsDataWholeOnlyWhenEveryRowFits) {
    struct Case {
        const char* name;
        std::vector<std::string> stops;
        int rowHeight;  // 0: natural
        int rowsOfSpace;
        bool whole;
        bool firstRowWhole;
    };
    const Case cases[] = {
        {"room to spare", {"Рынок", "Автовокзал", "Школа"}, 0, 6, true, true},
        {"the last rows cut off", {"Рынок", "Автовокзал", "Школа"}, 0, 2, false, true},
        {"one row taller than the space", {"Рынок"}, 300, 2, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TcxGridTableView* view = StopsTable(c.stops);
        if (c.rowHeight) view->OptionsView()->SetDataRowHeight(c.rowHeight);
        Settle(view);
        TcxGridTableViewInfo* info = Info(view);
        const int natural = Rows(view)->DataRowHeight;
        const int space = info->GetNonRecordsAreaHeight(false) + c.rowsOfSpace * (c.rowHeight ? 20 : natural);
        int height = 0;
        bool whole = !c.whole;
        info->CalculateHeight({360, space}, height, whole);
        EXPECT_EQ(whole, c.whole);
        EXPECT_EQ(Ctl(view)->IsDataFullyVisible(), c.firstRowWhole);
    }
}

// Dragging the bottom edge of a row's indicator cell sets the rows' height;
// a drag far up keeps the mark at least a pixel high and the rows at their
// natural height; a layout made anew in the middle of the drag (which frees
// every row's view info) neither breaks it nor loses the size.
TEST_F(GridTableControllerTest, DraggingARowEdgeSizesTheRows) {
    TcxGridTableView* view = StopsTable({"Рынок", "Автовокзал", "Школа"});
    view->OptionsView()->SetIndicator(true);
    view->OptionsCustomize()->SetDataRowSizing(true);
    Settle(view);
    const int natural = Row(view, 0)->CellBounds.Height();
    auto edge = [&](int row) {
        const TRect r = Row(view, row)->CellBounds;
        const TRect indicator = Info(view)->IndicatorViewInfo()->CellBounds;
        return Screen(view, {(indicator.Left + indicator.Right) / 2, r.Bottom - 1});
    };
    struct Case {
        const char* name;
        int dy;
        bool relayoutMidway;
        int height;
        // Where the mouse rests when the view is laid out anew: 0 halfway.
        int midway = 0;
    };
    const Case cases[] = {
        {"down", 12, false, natural + 12},
        {"far up", -200, false, natural},
        {"laid out anew midway", 16, true, natural + 16},
        // The one move that leaves the drag threshold sizes already.
        {"laid out anew within the drag threshold", 16, true, natural + 16, 1},
        {"one move out of the drag threshold", 16, false, natural + 16, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TPoint from = edge(1);
        Run(platform::GetDoubleClickTime() + 50);
        screen->MoveMouse(from.X, from.Y);
        Pump();
        screen->MouseDown(from.X, from.Y);
        Pump();
        screen->MoveMouse(from.X, from.Y + (c.midway ? c.midway : c.dy / 2));
        Pump();
        if (c.relayoutMidway) Settle(view);
        screen->MoveMouse(from.X, from.Y + c.dy);
        Pump();
        if (auto* sizing = dynamic_cast<TcxGridRowSizingObject*>(view->Site()->DragAndDropObject())) {
            EXPECT_GE(sizing->GetCurrentSize(), 1);
        }
        screen->MouseUp(from.X, from.Y + c.dy);
        Pump();
        Settle(view);
        EXPECT_EQ(Row(view, 2)->CellBounds.Height(), c.height);
        view->OptionsView()->SetDataRowHeight(0);
        Settle(view);
    }
}

// Up from the first record goes to the new-item row, then to the filter
// row, and no further, never straight from a record further down; Down
// comes back the same way; Escape leaves the filter row, and so does the
// focus leaving the view.
TEST_F(GridTableControllerTest, ArrowsAndPagesGoThroughTheSpecialRows) {
    TcxGridTableView* view = StopsTable({"Рынок", "Школа"});
    view->FilterRow()->SetVisible(true);
    view->NewItemRow()->SetVisible(true);
    Settle(view);
    view->Site()->SetFocus();
    Ctl(view)->FocusRecordIndex(0);
    Pump();
    auto where = [&]() -> std::string {
        TcxCustomGridRecord* record = Ctl(view)->FocusedRecord();
        if (!record) return "none";
        if (record == Ctl(view)->FilterRowRecord()) return "filter row";
        if (record == Ctl(view)->NewItemRowRecord()) return "new-item row";
        return "row " + std::to_string(record->Index());
    };
    struct Step {
        std::uint16_t key;
        const char* then;
    };
    const Step steps[] = {
        {platform::VK_UP, "new-item row"}, {platform::VK_UP, "filter row"},    {platform::VK_UP, "filter row"},
        {platform::VK_DOWN, "new-item row"}, {platform::VK_DOWN, "row 0"},     {platform::VK_DOWN, "row 1"},
        {platform::VK_UP, "row 0"},        {platform::VK_UP, "new-item row"}, {platform::VK_UP, "filter row"},
        // The data focus stayed where the filter row was reached from.
        {platform::VK_ESCAPE, "new-item row"},
        // Paging takes the same road, and a page up stops at the filter row.
        {platform::VK_NEXT, "row 0"},      {platform::VK_NEXT, "row 1"},         {platform::VK_PRIOR, "row 0"},
        {platform::VK_PRIOR, "new-item row"}, {platform::VK_PRIOR, "filter row"}, {platform::VK_PRIOR, "filter row"},
        {platform::VK_NEXT, "new-item row"},
    };
    for (const Step& step : steps) {
        screen->PressKey(step.key);
        Pump();
        EXPECT_EQ(where(), step.then) << "after key " << step.key;
    }
    screen->PressKey(platform::VK_UP);
    screen->PressKey(platform::VK_UP);
    Pump();
    ASSERT_EQ(where(), "filter row");
    view->FocusChanged(false);
    Pump();
    EXPECT_FALSE(Ctl(view)->FilterRowRecord()->GetSelected());
}

// The stops grid as the route window shows it: the focused cell, then its
// editor open with a typed name.
TEST_F(GridTableControllerTest, SheetsOfTheFocusedCellAndTheOpenEditor) {
    platform::SetKeyboardLayout(platform::KeyboardLayout::Russian);
    TcxGridTableView* view = StopsTable({"Автовокзал", "Рынок", "Школа", "Больница"});
    view->ColumnAt(0)->Options()->SetFocusing(false);
    Settle(view);
    view->Site()->SetFocus();
    Ctl(view)->FocusRecordIndex(1);
    view->ColumnAt(1)->Focus();
    Pump();
    Settle(view);
    ASSERT_TRUE(screen->SaveWindowScreenshot(form->Handle(), OutputPath("grid_focused_cell.png")));
    screen->PressKey(platform::VK_F2);
    Pump();
    ASSERT_TRUE(screen->TypeText("Рыночная площадь"));
    Pump();
    ASSERT_NE(Ctl(view)->EditingController()->Edit(), nullptr);
    Settle(view);
    ASSERT_TRUE(screen->SaveWindowScreenshot(form->Handle(), OutputPath("grid_stops_open_editor.png")));
    screen->PressKey(platform::VK_RETURN);
    Pump();
    EXPECT_EQ(view->GridDataController()->GetValue(1, 1).ToString(), "Рыночная площадь");
    platform::SetKeyboardLayout(platform::KeyboardLayout::UsEnglish);
}


// The view hears the editor: its placement, its value as it opens (and may
// change it), and its keys; a key the view takes never reaches the editor.
TEST_F(GridTableControllerTest, TheViewHearsTheEditorsOpeningAndKeys) {
    TcxGridTableView* view = StopsTable({"Рынок", "Школа"});
    view->ColumnAt(0)->Options()->SetFocusing(false);
    Settle(view);
    std::vector<std::string> heard;
    view->OnInitEditValue = [&](TcxCustomGridView*, TcxCustomGridTableItem* item, editors::TcxCustomEdit*,
                                platform::Variant& value) {
        heard.push_back("value " + item->Caption());
        value = platform::Variant(value.ToString() + " 2");
    };
    view->OnInitEdit = [&](TcxCustomGridView*, TcxCustomGridTableItem*, editors::TcxCustomEdit* edit) {
        heard.push_back(edit ? "init" : "init without editor");
    };
    view->OnEditKeyDown = [&](TcxCustomGridView*, TcxCustomGridTableItem*, editors::TcxCustomEdit*,
                              std::uint16_t& key, platform::TShiftState) {
        if (key == platform::VK_RETURN) {
            heard.push_back("enter taken");
            key = 0;
        }
    };
    int presses = 0, releases = 0;
    view->OnEditKeyPress = [&](TcxCustomGridView*, TcxCustomGridTableItem*, editors::TcxCustomEdit*, char16_t&) {
        ++presses;
    };
    view->OnEditKeyUp = [&](TcxCustomGridView*, TcxCustomGridTableItem*, editors::TcxCustomEdit*, std::uint16_t&,
                            platform::TShiftState) { ++releases; };
    view->Site()->SetFocus();
    Ctl(view)->FocusRecordIndex(0);
    view->ColumnAt(1)->Focus();
    Pump();
    screen->PressKey(platform::VK_F2);
    Pump();
    ASSERT_NE(Ctl(view)->EditingController()->Edit(), nullptr);
    EXPECT_EQ(Ctl(view)->EditingController()->Edit()->EditValue().ToString(), "Рынок 2");
    screen->PressKey(platform::VK_END);
    screen->PressKey('X');
    Pump();
    EXPECT_GE(presses, 1);
    EXPECT_GE(releases, 2);
    screen->PressKey(platform::VK_RETURN);
    Pump();
    EXPECT_NE(Ctl(view)->EditingController()->Edit(), nullptr);
    ASSERT_GE(heard.size(), 3u);
    // Placed over its cell first (and again with every new layout), loaded
    // once.
    EXPECT_EQ(heard[0], "init");
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "value Название"), 1);
    EXPECT_EQ(heard.back(), "enter taken");
}

// A view handing the focus to another keeps what was typed: the editor
// closes with its value and the record is posted.
TEST_F(GridTableControllerTest, LosingTheFocusPostsTheEditedRecord) {
    TcxGridTableView* view = StopsTable({"Рынок", "Школа"});
    view->ColumnAt(0)->Options()->SetFocusing(false);
    Settle(view);
    view->Site()->SetFocus();
    Ctl(view)->FocusRecordIndex(0);
    view->ColumnAt(1)->Focus();
    Pump();
    screen->PressKey(platform::VK_F2);
    Pump();
    ASSERT_TRUE(screen->TypeText("Vokzal"));
    Pump();
    ASSERT_NE(Ctl(view)->EditingController()->Edit(), nullptr);
    view->FocusChanged(false);
    Pump();
    EXPECT_EQ(Ctl(view)->EditingController()->Edit(), nullptr);
    EXPECT_FALSE(view->GridDataController()->IsEditing());
    EXPECT_EQ(view->GridDataController()->GetValue(0, 1).ToString(), "Vokzal");
}

// A calculator editor opened by a click, typed into and left by Enter
// leaves its cell showing the posted value, while the editor opens on the
// next row: the cell under the mouse draws no drop-down button, the rows
// are repainted as they are now, and the screen shows what a full repaint
// draws.
TEST_F(GridTableControllerTest, EditorOpenedByAClickLeavesNoTraceAfterEnter) {
    TcxGridTableView* view = DistanceGrid(5);
    view->ColumnAt(0)->Options()->SetFocusing(false);
    view->OptionsBehavior()->SetGoToNextCellOnEnter(true);
    view->OptionsBehavior()->SetFocusCellOnCycle(true);
    // As the route window does: the checked value is written into the
    // record while the editor posts.
    view->ColumnAt(1)->Properties()->OnValidate = [view](platform::TObject*, platform::Variant& value, std::string&,
                                                         bool&) {
        data::TcxCustomDataController* data = view->DataController();
        data->SetValue(data->FocusedRecordIndex(), 1, value);
    };
    Settle(view);
    view->Site()->SetFocus();
    Pump();
    const TRect first = Row(view, 1)->Cells(1)->CellBounds;
    const TPoint p = Screen(view, {(first.Left + first.Right) / 2, (first.Top + first.Bottom) / 2});
    Run(platform::GetDoubleClickTime() + 50);
    screen->Click(p.X, p.Y);
    Pump();
    ASSERT_NE(Ctl(view)->EditingController()->Edit(), nullptr);
    ASSERT_TRUE(screen->TypeText("10"));
    Pump();
    screen->PressKey(platform::VK_RETURN);
    Pump();
    EXPECT_EQ(view->GridDataController()->GetValue(1, 1).ToString(), "10");
    EXPECT_EQ(view->GridDataController()->FocusedRowIndex(), 2);
    // The rows left and reached are laid out again for their repaint.
    EXPECT_FALSE(Row(view, 1)->Selected());
    EXPECT_TRUE(Row(view, 2)->Selected());
    ASSERT_NE(Ctl(view)->EditingController()->Edit(), nullptr);
    EXPECT_TRUE(Row(view, 1)->Cells(1)->EditViewInfo()->Buttons.empty());
    ASSERT_TRUE(screen->SaveWindowScreenshot(form->Handle(), OutputPath("grid_calc_editor_after_enter.png")));

    const std::vector<std::uint32_t> shown = screen->ComposeScreen();
    platform::RedrawWindow(form->Handle(), nullptr,
                           platform::RDW_INVALIDATE | platform::RDW_ERASE | platform::RDW_ALLCHILDREN);
    Pump();
    const std::vector<std::uint32_t> repainted = screen->ComposeScreen();
    const TPoint topLeft = Screen(view, {first.Left, first.Top});
    int differing = 0;
    for (int y = topLeft.Y; y < topLeft.Y + first.Height(); ++y)
        for (int x = topLeft.X; x < topLeft.X + first.Width(); ++x) {
            const std::size_t at = static_cast<std::size_t>(y * screen->width() + x);
            differing += shown[at] != repainted[at];
        }
    EXPECT_EQ(differing, 0);
}

// With edit buttons shown, the button under the mouse is drawn hot only
// while the mouse stays over its cell: moving off to another cell or out of
// the rows draws it plain again.
TEST_F(GridTableControllerTest, AnEditButtonIsHotOnlyUnderTheMouse) {
    TcxGridTableView* view = DistanceGrid(5);
    view->ColumnAt(1)->Options()->SetShowEditButtons(isebAlways);
    Settle(view);
    const auto button = [&](int row) {
        editors::TcxCustomEditViewInfo* info = Row(view, row)->Cells(1)->EditViewInfo();
        return info->Buttons.empty() ? TRect{} : info->Buttons[0]->Bounds;
    };
    const auto hotPart = [&](int row) { return Row(view, row)->Cells(1)->EditViewInfo()->SelectedButton; };
    const auto over = [&](int row) {
        const TRect r = button(row);
        return Screen(view, {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
    };
    ASSERT_FALSE(platform::IsRectEmpty(&Row(view, 3)->Cells(1)->EditViewInfo()->Buttons[0]->Bounds));
    const TPoint emptyPart = Screen(view, {60, Info(view)->ClientBounds().Bottom - 40});
    struct Step {
        TPoint to;
        int hotRow;  // -1: none
    };
    for (const Step& step : {Step{over(3), 3}, Step{over(1), 1}, Step{emptyPart, -1}, Step{over(2), 2},
                             Step{emptyPart, -1}}) {
        screen->MoveMouse(step.to.X, step.to.Y);
        Pump();
        Run(200);
        for (int row = 0; row < 5; ++row)
            EXPECT_EQ(hotPart(row) >= 0, row == step.hotRow) << "row " << row << ", hot " << step.hotRow;
    }
}

// A page scroll lays the rows scrolled in out with the mouse where it is at
// that scroll: the edit button under it is the hot one after each scroll,
// and none is when the mouse went to the column headers between them.
TEST_F(GridTableControllerTest, AnEditButtonScrolledUnderTheMouseIsHot) {
    TcxGridTableView* view = DistanceGrid(80);
    view->ColumnAt(1)->Options()->SetShowEditButtons(isebAlways);
    Settle(view);
    const auto hot = [&](int row) { return Row(view, row)->Cells(1)->EditViewInfo()->SelectedButton >= 0; };
    ASSERT_GT(Rows(view)->VisibleCount, 4);
    for (const int hotRow : {3, -1, 3, -1}) {
        TPoint to = Screen(view, HeaderMiddle(view, 1));
        if (hotRow >= 0) {
            const TRect r = Row(view, hotRow)->Cells(1)->EditViewInfo()->Buttons[0]->Bounds;
            to = Screen(view, {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
        }
        screen->MoveMouse(to.X, to.Y);
        Pump();
        const int top = Ctl(view)->TopRecordIndex();
        Ctl(view)->ScrollPageDown();
        ASSERT_GT(Ctl(view)->TopRecordIndex(), top);
        for (int row = 0; row < Rows(view)->VisibleCount; ++row)
            EXPECT_EQ(hot(row), row == hotRow) << "row " << row << ", mouse over row " << hotRow;
    }
}

// A column's properties changed between two page scrolls show in every row
// the second scroll brings in, as a whole layout shows them.
TEST_F(GridTableControllerTest, PropertiesChangedBetweenScrollsShowInTheRowsScrolledIn) {
    struct Case {
        const char* name;
        std::function<void(editors::TcxTextEditProperties*)> change;
    };
    const Case cases[] = {
        {"capitals", [](editors::TcxTextEditProperties* p) { p->SetCharCase(platform::ecUpperCase); }},
        {"to the right", [](editors::TcxTextEditProperties* p) { p->Alignment()->SetHorz(platform::taRightJustify); }},
        {"hidden", [](editors::TcxTextEditProperties* p) { p->SetEchoMode(editors::eemPassword); }},
    };
    grid->SetVisible(false);
    std::vector<std::string> names;
    for (int i = 0; i < 80; ++i) names.push_back("Остановка " + std::to_string(i + 1));
    for (const Case& c : cases) {
        TcxGridTableView* view = FocusedStops(names, [](TcxGridTableView* view) {
            view->ColumnAt(1)->AssignPropertiesClass(
                platform::ClassRef<editors::TcxCustomEditProperties>::Of<editors::TcxTextEditProperties>());
        });
        Ctl(view)->ScrollPageDown();
        Pump();
        c.change(static_cast<editors::TcxTextEditProperties*>(view->ColumnAt(1)->Properties()));
        Pump();
        const int top = Ctl(view)->TopRecordIndex();
        Ctl(view)->ScrollPageDown();
        Pump();
        ASSERT_GT(Ctl(view)->TopRecordIndex(), top) << c.name;
        ExpectWhatAWholeLayoutShows(view, c.name);
        view->GridControl()->SetVisible(false);
        Pump();
    }
}

// What is typed into the filter row filters and never reaches a record:
// at once with a wildcard added to text ("ab" finds what starts with it,
// Escape takes it back), or on leaving the cell without one (then the
// filter is remembered); a read-only view filters all the same, and on
// leaving the cell a text editor offers the column's values.
TEST_F(GridTableControllerTest, TypingIntoTheFilterRowFiltersAndLeavesTheRecordsAlone) {
    struct Case {
        const char* name;
        TcxGridFilterRowApplyChangesMode mode;
        bool editing;
        const char* typed;
        std::uint16_t then;
        const char* whileTyping;  // the condition before `then`, "" for none
        const char* after;        // the condition after it
        std::vector<std::string> rows;
        bool stillInTheFilterRow;
        int remembered;
    };
    const Case cases[] = {
        {"at once", fracImmediately, true, "ab", platform::VK_RETURN, "ab%", "ab%", {"abc", "abd"}, true, 1},
        {"at once, then Escape", fracImmediately, true, "ab", platform::VK_ESCAPE, "ab%", "",
         {"Рынок", "abc", "abd", "xab"}, true, 0},
        {"on leaving the cell", fracOnCellExit, true, "abd", platform::VK_DOWN, "", "abd", {"abd"}, false, 1},
        {"a read-only view", fracOnCellExit, false, "xab", platform::VK_RETURN, "", "xab", {"xab"}, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::string> names{"Рынок", "abc", "abd", "xab"};
        TcxGrid* target = NewGrid(10, 10, 360, 200, grid->LookAndFeel()->Kind());
        TcxGridTableView* view = StopsTable(names, target);
        view->FilterRow()->SetVisible(true);
        view->FilterRow()->SetApplyChanges(c.mode);
        view->TableOptionsData()->SetEditing(c.editing);
        Settle(view);
        view->Site()->SetFocus();
        Ctl(view)->FocusRecordIndex(0);
        view->ColumnAt(1)->Focus();
        Pump();
        screen->PressKey(platform::VK_UP);
        Pump();
        ASSERT_EQ(Ctl(view)->FocusedRecord(), Ctl(view)->FilterRowRecord());
        ASSERT_TRUE(screen->TypeText(c.typed));
        Pump();
        auto condition = [&]() -> std::string {
            data::TcxFilterCriteriaItem* item = view->ColumnAt(1)->DataBinding()->FilterCriteriaItem();
            return item ? item->ConditionValue().ToString() : std::string();
        };
        EXPECT_EQ(condition(), c.whileTyping);
        if (&c == &cases[0]) {
            Settle(view);
            ASSERT_TRUE(screen->SaveWindowScreenshot(form->Handle(), OutputPath("grid_filter_row_typing.png")));
        }
        auto* edit = dynamic_cast<editors::TcxCustomTextEdit*>(Ctl(view)->EditingController()->Edit());
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(edit->DisplayText(), c.typed);
        if (c.mode == fracOnCellExit) {
            auto* properties = dynamic_cast<editors::TcxCustomTextEditProperties*>(edit->Properties());
            ASSERT_NE(properties, nullptr);
            EXPECT_FALSE(properties->ReadOnly());
            EXPECT_EQ(properties->LookupItems()->Count(), 4);
        }
        screen->PressKey(c.then);
        Pump();
        Settle(view);
        EXPECT_EQ(condition(), c.after);
        EXPECT_EQ(Names(view), c.rows);
        EXPECT_EQ(Ctl(view)->FocusedRecord() == Ctl(view)->FilterRowRecord(), c.stillInTheFilterRow);
        EXPECT_EQ(view->Filtering()->MRUItems()->ItemCount(), c.remembered);
        for (int record = 0; record < 4; ++record)
            EXPECT_EQ(view->DataController()->GetValue(record, 1).ToString(), names[static_cast<std::size_t>(record)]);
        target->SetVisible(false);
        Pump();
    }
}

// Cells selected by columns: the focused cell alone, Shift with the arrows
// widening the columns from the anchor and the rows from theirs, a plain
// arrow back to one cell, an indicator press taking whole rows, a press
// extending with Shift, a right press on a selected cell changing nothing,
// Ctrl+A everything; the view hears once of a change of the columns alone.
// After each step the grid shows what a layout of the whole view shows.
TEST_F(GridTableControllerTest, CellsAreSelectedByColumns) {
    TcxGridTableView* view = StopsTable({"Рынок", "Автовокзал", "Школа", "Больница"});
    view->OptionsView()->SetIndicator(true);
    view->OptionsSelection()->SetCellMultiSelect(true);
    view->TableOptionsData()->SetEditing(false);
    Settle(view);
    view->Site()->SetFocus();
    Pump();
    int changes = 0;
    view->OnSelectionChanged = [&](TcxCustomGridView*) { ++changes; };
    auto selection = [&]() {
        std::string columns;
        for (int i = 0; i < view->VisibleColumnTotal(); ++i)
            if (view->VisibleColumnAt(i)->Selected()) columns += std::to_string(i);
        return SelectedRows(view) + "/" + columns;
    };
    auto key = [this](std::uint16_t k, std::uint16_t modifier) { return [=, this] { PressWith(k, modifier); }; };
    auto press = [this, view](int row, int column, std::uint16_t modifier, bool right) {
        return [=, this] {
            PressRow(view, row, column, modifier, right ? platform::MouseButton::Right : platform::MouseButton::Left);
        };
    };
    struct Step {
        const char* name;
        std::function<void()> act;
        const char* selection;
        int changes;  // of the view's selection; -1: rows change too
    };
    const Step steps[] = {
        {"a cell", press(0, 1, 0, false), "0/1", -1},
        {"Shift+Right", key(platform::VK_RIGHT, platform::VK_SHIFT), "0/12", 1},
        {"Shift+Right again", key(platform::VK_RIGHT, platform::VK_SHIFT), "0/123", 1},
        {"Shift+Down", key(platform::VK_DOWN, platform::VK_SHIFT), "01/123", -1},
        {"Left", key(platform::VK_LEFT, 0), "1/2", -1},
        {"a row's indicator", press(2, -1, 0, false), "2/0123", -1},
        {"a cell", press(3, 1, 0, false), "3/1", -1},
        {"Shift and a cell", press(3, 3, platform::VK_SHIFT, false), "3/123", -1},
        {"a right press on a selected cell", press(3, 2, 0, true), "3/123", 0},
        {"Ctrl+A", key('A', platform::VK_CONTROL), "0123/0123", -1},
    };
    for (const Step& step : steps) {
        changes = 0;
        step.act();
        EXPECT_EQ(selection(), step.selection) << step.name;
        if (step.changes >= 0) { EXPECT_EQ(changes, step.changes) << step.name; }
        Pump();
        const std::vector<std::uint32_t> shown = screen->ComposeScreen();
        view->LayoutChanged(true);
        Pump();
        EXPECT_TRUE(shown == screen->ComposeScreen()) << step.name;
        if (std::string(step.name) == "Shift and a cell") {
            Settle(view);
            // Drawn in the selection's colours, as "Название" was already.
            auto colour = [&](int i) {
                return Row(view, 3)->GetCellViewInfoOfColumn(view->VisibleColumnAt(i))->ViewParams.Color;
            };
            std::string drawn;
            for (int i = 0; i < view->VisibleColumnTotal(); ++i) drawn += colour(i) == colour(1) ? "+" : "-";
            EXPECT_EQ(drawn, "-+++");
            ASSERT_TRUE(screen->SaveWindowScreenshot(form->Handle(), OutputPath("grid_cell_multi_selection.png")));
        }
    }
    Ctl(view)->ClearSelection();
    EXPECT_EQ(selection(), "/");
}

// The focus moved row by row past either end of the page, by a page and to
// the last row: the grid shows what a new layout of the whole view shows.
// So it does on rows selected with Shift, on grouped rows, with editors that
// keep their own drawing (a label, a progress bar, whose bar follows the
// value of a row first laid out by the move), and when the row the focus
// leaves has a new value.
TEST_F(GridTableControllerTest, MovingTheFocusShowsWhatAWholeLayoutShows) {
    struct Setup {
        const char* name;
        std::function<void(TcxGridTableView*)> prepare;
        bool shift = false;
        // Before each key: the focused record takes a new name.
        bool renaming = false;
    };
    const Setup setups[] = {
        {"plain rows", [](TcxGridTableView*) {}},
        {"rows selected with Shift",
         [](TcxGridTableView* view) { view->OptionsSelection()->SetMultiSelect(true); }, true},
        {"grouped rows",
         [](TcxGridTableView* view) {
             view->ColumnAt(1)->SetGroupIndex(0);
             view->TableViewData()->ExpandAll(true);
         }},
        {"a label and a progress bar",
         [](TcxGridTableView* view) {
             view->ColumnAt(0)->AssignPropertiesClass(
                 platform::ClassRef<editors::TcxCustomEditProperties>::Of<editors::TcxLabelProperties>());
             view->ColumnAt(2)->AssignPropertiesClass(
                 platform::ClassRef<editors::TcxCustomEditProperties>::Of<ui::TcxProgressBarProperties>());
         }},
        {"a new name on the row left", [](TcxGridTableView*) {}, false, true},
        {"a row with a preview", [this](TcxGridTableView* view) { ShowNotesAsPreview(view, 2); }},
    };
    grid->SetVisible(false);
    for (const Setup& setup : setups) {
        std::vector<std::string> names;
        for (int i = 0; i < 30; ++i) names.push_back("Остановка " + std::to_string(i / 3 + 1));
        TcxGridTableView* view = FocusedStops(names, setup.prepare);
        const int page = Rows(view)->VisibleCount;
        ASSERT_GT(page, 2) << setup.name;
        ASSERT_LT(page, 20) << setup.name;
        const int last = view->GridDataController()->RowTotal() - 1;
        struct Step {
            std::uint16_t key, modifier;
            int times;
            int focus;
        };
        // Onto the first row, one row on, on past the page's last row, one
        // row back, back past the page's new first row; then a page, the
        // last row and one row back. The grid is compared after each step's
        // last key.
        const Step steps[] = {{platform::VK_DOWN, 0, 1, 0},
                              {platform::VK_DOWN, 0, 1, 1},
                              {platform::VK_DOWN, 0, page - 1, page},
                              {platform::VK_UP, 0, 1, page - 1},
                              {platform::VK_UP, 0, page - 1, 0},
                              {platform::VK_NEXT, 0, 1, page - 1},
                              {platform::VK_END, platform::VK_CONTROL, 1, last},
                              {platform::VK_UP, 0, 1, last - 1}};
        int renamed = 0;
        for (const Step& step : steps) {
            if (setup.shift) screen->KeyDown(platform::VK_SHIFT);
            for (int i = 0; i < step.times; ++i) {
                const int record = view->DataController()->FocusedRecordIndex();
                if (setup.renaming && record >= 0)
                    view->DataController()->SetValue(record, 1, Variant("Новая " + std::to_string(++renamed)));
                PressWith(step.key, step.modifier);
            }
            if (setup.shift) screen->KeyUp(platform::VK_SHIFT);
            Pump();
            ASSERT_EQ(view->DataController()->FocusedRowIndex(), step.focus) << setup.name;
            ExpectWhatAWholeLayoutShows(view, std::string(setup.name) + ", focus on " + std::to_string(step.focus));
        }
        if (setup.shift) { EXPECT_GT(view->GridDataController()->SelectedRowCount(), 1) << setup.name; }
        view->GridControl()->SetVisible(false);
        Pump();
    }
}

// The row the focus leaves shows and holds what a new layout of the whole
// view gives it: its cells' colours, fonts and editors' colours, and no
// incremental search's mark. So it does when it showed a search, among
// selected rows, with the focus rectangle hidden on exit or drawn around
// the row, under styles a handler gives the focused record (another colour,
// another font) and beside the indicator; by Down on the page and past its
// last row, and by Ctrl+Down to the next found record.
TEST_F(GridTableControllerTest, TheRowTheFocusLeavesHoldsWhatAWholeLayoutGives) {
    auto* repository = new foundation::TcxStyleRepository(form);
    foundation::TcxStyle* red = repository->CreateStyle();
    red->SetColor(platform::clRed);
    red->SetTextColor(platform::clYellow);
    foundation::TcxStyle* bold = BoldStyle(repository);
    const auto focusedStyle = [](foundation::TcxStyle* style) {
        return [style](TcxGridTableView* view) {
            view->Styles()->SetOnGetContentStyle([style](TcxCustomGridView*, TcxCustomGridRecord* record,
                                                         TcxCustomGridTableItem*, foundation::TcxStyle*& given) {
                if (record && record->Focused()) given = style;
            });
        };
    };
    struct Setup {
        const char* name;
        std::function<void(TcxGridTableView*)> prepare;
        // Before each key, on the focused record.
        std::function<void(TcxGridTableView*)> beforeKey = nullptr;
        std::uint16_t modifier = 0;
    };
    // The pixels of a record's row on the screen.
    const auto rowPixels = [this](TcxGridTableView* view, int row) {
        const TRect r = view->TableViewData()->Records(row)->RecordViewInfo()->CellBounds;
        const TPoint origin = Screen(view, {0, 0});
        const std::vector<std::uint32_t> all = screen->ComposeScreen();
        std::vector<std::uint32_t> pixels;
        for (int y = r.Top; y < r.Bottom; ++y)
            for (int x = r.Left; x < r.Right; ++x)
                pixels.push_back(all[static_cast<std::size_t>((origin.Y + y) * screen->width() + origin.X + x)]);
        return pixels;
    };
    const auto search = [this](TcxGridTableView* view) {
        Ctl(view)->SetFocusedItem(view->ColumnAt(1));
        Ctl(view)->SetIncSearchingText("Ост");
        Pump();
        ASSERT_TRUE(Ctl(view)->IsIncSearching());
    };
    const auto searching = [](TcxGridTableView* view) { view->TableOptionsBehavior()->SetIncSearch(true); };
    const Setup setups[] = {
        {"an incremental search, Down", searching, search},
        {"an incremental search, Ctrl+Down", searching, search, platform::VK_CONTROL},
        {"selected rows",
         [](TcxGridTableView* view) {
             view->OptionsSelection()->SetMultiSelect(true);
             for (int i = 0; i < view->GridDataController()->RowTotal(); i += 2)
                 view->TableViewData()->Records(i)->SetSelected(true);
         }},
        {"the focus rectangle hidden on exit",
         [](TcxGridTableView* view) { view->OptionsSelection()->SetHideFocusRectOnExit(true); }},
        {"the focus rectangle around the row",
         [](TcxGridTableView* view) {
             view->OptionsSelection()->SetCellSelect(false);
             view->OptionsSelection()->SetInvertSelect(false);
         }},
        {"a colour for the focused record", focusedStyle(red)},
        {"a font for the focused record", focusedStyle(bold)},
        {"the indicator", [](TcxGridTableView* view) { view->OptionsView()->SetIndicator(true); }},
    };
    grid->SetVisible(false);
    for (const Setup& setup : setups) {
        std::vector<std::string> names;
        for (int i = 0; i < 30; ++i) names.push_back("Остановка " + std::to_string(i + 1));
        TcxGridTableView* view = FocusedStops(names, setup.prepare);
        const int page = Rows(view)->VisibleCount;
        ASSERT_GT(page, 3) << setup.name;
        PressWith(platform::VK_DOWN, 0);
        // One row on within the page, then on past its last row.
        for (int step = 0; step < page + 1; ++step) {
            const int left = view->DataController()->FocusedRowIndex();
            if (setup.beforeKey) setup.beforeKey(view);
            PressWith(platform::VK_DOWN, setup.modifier);
            Pump();
            ASSERT_EQ(view->DataController()->FocusedRowIndex(), left + 1) << setup.name;
            if (step != 1 && step != page - 1) continue;
            const std::string what = std::string(setup.name) + ", row " + std::to_string(left) + " left";
            const std::vector<std::string> kept = Held(view, left);
            const std::vector<std::uint32_t> shown = rowPixels(view, left);
            ASSERT_FALSE(kept.empty()) << what;
            // With a search, only the row left is compared: the row found
            // shows the search as it goes on.
            if (setup.beforeKey) {
                view->Changed(vcLayout);
                Pump();
            } else {
                ExpectWhatAWholeLayoutShows(view, what);
            }
            EXPECT_EQ(kept, Held(view, left)) << what;
            EXPECT_TRUE(shown == rowPixels(view, left)) << what << ": its pixels";
        }
        view->GridControl()->SetVisible(false);
        Pump();
    }
}

// Down held past the page's last row takes the row scrolled out up again for
// the record scrolled in: that row shows and holds what a new layout of the
// whole view gives it, whatever the kinds of its values (numbers, money,
// dates, texts), the colours a handler gives the focused record or every
// other record, the font it gives every fourth record or a style gives odd
// records (which the selected cells take), a selection style set on the
// way, and in rows as high as their texts.
TEST_F(GridTableControllerTest, TheRowScrolledInHoldsWhatAWholeLayoutGives) {
    auto* repository = new foundation::TcxStyleRepository(form);
    foundation::TcxStyle* red = repository->CreateStyle();
    red->SetColor(platform::clRed);
    red->SetTextColor(platform::clYellow);
    foundation::TcxStyle* bold = BoldStyle(repository);
    const auto styled = [](foundation::TcxStyle* style, std::function<bool(TcxCustomGridRecord*)> which) {
        return [style, which](TcxGridTableView* view) {
            view->Styles()->SetOnGetContentStyle([style, which](TcxCustomGridView*, TcxCustomGridRecord* record,
                                                                TcxCustomGridTableItem*, foundation::TcxStyle*& given) {
                if (record && which(record)) given = style;
            });
        };
    };
    struct Setup {
        const char* name;
        std::function<void(TcxGridTableView*)> prepare;
        // The selection takes the red style before the fourth step.
        bool restyled = false;
    };
    const Setup setups[] = {
        {"plain rows", [](TcxGridTableView*) {}},
        {"a colour for the focused record", styled(red, [](TcxCustomGridRecord* r) { return r->Focused(); })},
        {"a colour for every other record", styled(red, [](TcxCustomGridRecord* r) { return r->Index() % 2 == 1; })},
        {"a bold font for every fourth record",
         styled(bold, [](TcxCustomGridRecord* r) { return r->Index() % 4 == 0; })},
        {"a bold font for odd records", [bold](TcxGridTableView* view) { view->Styles()->SetContentOdd(bold); }},
        {"a selection style set on the way", [](TcxGridTableView*) {}, true},
        {"rows as high as their text",
         [](TcxGridTableView* view) {
             view->OptionsView()->SetCellAutoHeight(true);
             view->OptionsView()->SetCellTextMaxLineCount(2);
             for (int i = 0; i < view->DataController()->RecordCount(); i += 3)
                 view->DataController()->SetValue(i, 1, Variant("Остановка по требованию у рынка и у школы"));
         }},
    };
    grid->SetVisible(false);
    const platform::TDateTime first = platform::EncodeDate(2024, 3, 1);
    for (const Setup& setup : setups) {
        std::vector<std::string> names;
        for (int i = 0; i < 40; ++i)
            names.push_back(i % 4 == 2 ? "Остановка " + std::to_string(i * 37) : "Рынок " + std::to_string(i));
        TcxGridTableView* view = FocusedStops(names, [&](TcxGridTableView* v) {
            AddTextColumn(v, "DateTime", "Дата", 70);
            data::TcxCustomDataController* data = v->DataController();
            for (int i = 0; i < 40; ++i) {
                data->SetValue(i, 2, Variant(i % 5 == 0 ? 12.125 * i : 0.5 * i));
                data->SetValue(i, 4, i % 6 == 5 ? Variant::Null() : Variant::FromDate(first + i * 11.5));
            }
            setup.prepare(v);
        });
        for (int row = 0; row < 40 && Ctl(view)->TopRecordIndex() == 0; ++row) PressWith(platform::VK_DOWN, 0);
        // One step, then two without the whole layout between them that the
        // comparison makes: the second takes the row of the first's parity.
        for (int step = 0; step < 8; ++step) {
            if (step == 3 && setup.restyled) view->Styles()->SetSelection(red);
            const int top = Ctl(view)->TopRecordIndex();
            for (int press = 0; press <= step % 2; ++press) PressWith(platform::VK_DOWN, 0);
            Pump();
            ASSERT_GT(Ctl(view)->TopRecordIndex(), top) << setup.name;
            const int focused = view->DataController()->FocusedRowIndex();
            const std::string what = std::string(setup.name) + ", row " + std::to_string(focused) + " scrolled in";
            const std::vector<std::string> held = Held(view, focused);
            ASSERT_FALSE(held.empty()) << what;
            ExpectWhatAWholeLayoutShows(view, what);
            EXPECT_EQ(held, Held(view, focused)) << what;
            if (setup.restyled && step >= 3) {
                const std::string selected = std::to_string(platform::clRed) + " " + std::to_string(platform::clYellow);
                EXPECT_TRUE(std::any_of(held.begin(), held.end(),
                                        [&](const std::string& cell) { return cell.starts_with(selected); }))
                    << what << ": the selection's style";
            }
        }
        view->GridControl()->SetVisible(false);
        Pump();
    }
}

// An incremental search typed into the stop names and ended each way the
// grid allows (Esc, Backspace past its first letter, the call, the option
// turned off, a click on another row's or the same row's other cell, Up or
// Down) leaves the row found showing and holding what a new layout of the
// whole view gives: no mark of the search. While it runs, the row shows
// the mark as a new layout does.
TEST_F(GridTableControllerTest, AnEndedSearchLeavesNoMark) {
    struct Ending {
        const char* name;
        std::function<void(TcxGridTableView*)> end;
        // The row focused after it.
        int focus = 2;
    };
    const Ending endings[] = {
        {"Esc", [this](TcxGridTableView*) { PressWith(platform::VK_ESCAPE, 0); }},
        {"Backspace past the first letter",
         [this](TcxGridTableView*) {
             PressWith(platform::VK_BACK, 0);
             PressWith(platform::VK_BACK, 0);
         }},
        {"the call", [this](TcxGridTableView* view) { Ctl(view)->CancelIncSearching(); }},
        {"the option turned off",
         [](TcxGridTableView* view) { view->TableOptionsBehavior()->SetIncSearch(false); }},
        {"a click on another row's cell", [this](TcxGridTableView* view) { PressRow(view, 4, 1, 0); }, 4},
        {"a click on the same row's other cell", [this](TcxGridTableView* view) { PressRow(view, 2, 2, 0); }},
        {"Up", [this](TcxGridTableView*) { PressWith(platform::VK_UP, 0); }, 1},
        {"Down", [this](TcxGridTableView*) { PressWith(platform::VK_DOWN, 0); }, 3},
    };
    platform::SetKeyboardLayout(platform::KeyboardLayout::Russian);
    grid->SetVisible(false);
    // More rows than a page, as the whole layout's comparison needs.
    std::vector<std::string> names{"Автовокзал", "Рынок", "Остановка 1", "Школа", "Остановка 2", "Больница"};
    for (int i = 0; i < 24; ++i) names.push_back("Почта " + std::to_string(i + 1));
    for (const Ending& ending : endings) {
        // Editable, as the route window's stops are: typed letters search
        // all the same while no editor is open.
        TcxGridTableView* view = FocusedStops(names, [](TcxGridTableView* view) {
            view->TableOptionsData()->SetEditing(true);
            view->TableOptionsBehavior()->SetIncSearch(true);
        });
        Ctl(view)->FocusRecordIndex(0);
        view->ColumnAt(1)->Focus();
        Pump();
        // The second letter finds the row the first one focused.
        ASSERT_TRUE(screen->TypeText("Ос"));
        Pump();
        ASSERT_EQ(view->DataController()->FocusedRowIndex(), 2) << ending.name;
        ASSERT_EQ(Ctl(view)->IncSearchingText(), "Ос") << ending.name;
        const std::vector<std::string> searched = Held(view, 2);
        ExpectWhatAWholeLayoutShows(view, std::string(ending.name) + ", searching");
        EXPECT_EQ(searched, Held(view, 2)) << ending.name << ", searching";
        ending.end(view);
        Pump();
        EXPECT_FALSE(Ctl(view)->IsIncSearching()) << ending.name;
        ASSERT_EQ(view->DataController()->FocusedRowIndex(), ending.focus) << ending.name;
        const std::vector<std::string> kept = Held(view, 2);
        EXPECT_NE(kept, searched) << ending.name << ": the search was held";
        ExpectWhatAWholeLayoutShows(view, ending.name);
        EXPECT_EQ(kept, Held(view, 2)) << ending.name;
        view->GridControl()->SetVisible(false);
        Pump();
    }
    platform::SetKeyboardLayout(platform::KeyboardLayout::UsEnglish);
}

// Scrolled row by row by Down past the page's last row, every cell stands
// where a new layout puts it: a hit test at the middle of a row's cell
// finds that cell, and a cell something keeps (the mouse resting on it, a
// hot state, the mouse capture) shows, read straight from the cell, the
// bounds a new layout gives it.
TEST_F(GridTableControllerTest, CellsStandWhereANewLayoutPutsThemAfterAScroll) {
    struct Keeper {
        const char* name;
        std::function<void(TcxGridTableView*, TcxGridTableDataCellViewInfo*)> keep;
        bool keeps = true;
    };
    const Keeper keepers[] = {
        {"nothing", [](TcxGridTableView*, TcxGridTableDataCellViewInfo*) {}, false},
        {"the mouse resting on it",
         [this](TcxGridTableView* view, TcxGridTableDataCellViewInfo* cell) {
             const TRect& r = cell->CellBounds;
             const TPoint p = Screen(view, {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
             screen->MoveMouse(p.X, p.Y);
             Pump();
         }},
        {"a hot state", [](TcxGridTableView*, TcxGridTableDataCellViewInfo* cell) { cell->SetState(gcsHot); }},
        {"the mouse capture",
         [](TcxGridTableView*, TcxGridTableDataCellViewInfo* cell) { cell->SetMouseCapture(true); }},
    };
    grid->SetVisible(false);
    for (const Keeper& keeper : keepers) {
        std::vector<std::string> names;
        for (int i = 0; i < 30; ++i) names.push_back("Остановка " + std::to_string(i + 1));
        TcxGridTableView* view = FocusedStops(names, [](TcxGridTableView*) {});
        const int page = Rows(view)->VisibleCount;
        ASSERT_GT(page, 3) << keeper.name;
        PressWith(platform::VK_DOWN, 0);
        TcxGridColumn* column = view->VisibleColumnAt(1);
        TcxCustomGridRecord* record = view->TableViewData()->Records(page - 1);
        TcxGridTableDataCellViewInfo* kept = record->RecordViewInfo()->GetCellViewInfoOfColumn(column);
        ASSERT_NE(kept, nullptr) << keeper.name;
        keeper.keep(view, kept);
        const TRect before = kept->CellBounds;
        for (int i = 0; i < page + 1; ++i) PressWith(platform::VK_DOWN, 0);
        ASSERT_EQ(Ctl(view)->TopRecordIndex(), 2) << keeper.name;
        ASSERT_EQ(record->RecordViewInfo(), kept->RecordViewInfo()) << keeper.name << ": the row stays";
        const TRect read = kept->CellBounds;
        EXPECT_NE(read.Top, before.Top) << keeper.name << ": the rows moved";
        for (int r = 0; r < Rows(view)->Count(); ++r) {
            TcxGridDataRowViewInfo* row = Row(view, r);
            ASSERT_NE(row, nullptr) << keeper.name;
            for (int c = 0; c < view->VisibleColumnTotal(); ++c) {
                const TRect& h = Header(view, c)->CellBounds;
                const TPoint p{(h.Left + h.Right) / 2, (row->CellBounds.Top + row->CellBounds.Bottom) / 2};
                if (p.Y >= Rows(view)->ContentBounds.Bottom) continue;
                TcxCustomGridHitTest* hit = Info(view)->GetHitTest(p);
                ASSERT_NE(hit, nullptr);
                EXPECT_EQ(hit->HitCell(), row->GetCellViewInfoOfColumn(view->VisibleColumnAt(c)))
                    << keeper.name << ", row " << r << ", column " << c;
                if (hit->HitCell()) {
                    EXPECT_TRUE(platform::PtInRect(&hit->HitCell()->CellBounds, p))
                        << keeper.name << ", row " << r << ", column " << c;
                }
            }
        }
        if (kept->HasMouseCapture()) kept->SetMouseCapture(false);
        view->Changed(vcLayout);
        Pump();
        const TRect fresh = record->RecordViewInfo()->GetCellViewInfoOfColumn(column)->CellBounds;
        // A cell nothing keeps moves when its row is next asked for it:
        // read straight, it may not have moved yet.
        if (keeper.keeps) { EXPECT_EQ(read, fresh) << keeper.name; }
        view->GridControl()->SetVisible(false);
        Pump();
    }
}

// Down held past the page's last row counts, at every step, the rows that
// fit from the last record up: that makes none of the records it passes nor
// their cached layout. The top still stops where the last record shows at
// the bottom, with records of one height and of their text's.
TEST_F(GridTableControllerTest, CountingTheRowsThatFitMakesNothing) {
    grid->SetVisible(false);
    for (const bool textHeight : {false, true}) {
        std::vector<std::string> names;
        for (int i = 0; i < 200; ++i)
            names.push_back(i % 7 == 0 && textHeight ? "Остановка по требованию у рынка" : "Остановка");
        TcxGridTableView* view = FocusedStops(names, [textHeight](TcxGridTableView* v) {
            v->OptionsView()->SetCellAutoHeight(textHeight);
        });
        const int page = Rows(view)->VisibleCount;
        ASSERT_GT(page, 3);
        for (int i = 0; i < page + 3; ++i) PressWith(platform::VK_DOWN, 0);
        ASSERT_GT(Ctl(view)->TopRecordIndex(), 0) << textHeight;
        TcxCustomGridTableViewData* data = view->TableViewData();
        const int last = data->RecordCount() - 1;
        for (int row = last - page; row <= last; ++row) {
            EXPECT_EQ(data->MadeRecord(row), nullptr) << textHeight << ", row " << row;
            EXPECT_EQ(view->ViewInfoCache()->MadeItem(row), nullptr) << textHeight << ", row " << row;
        }
        PressWith(platform::VK_END, platform::VK_CONTROL);
        PressWith(platform::VK_DOWN, 0);
        const int top = Ctl(view)->TopRecordIndex();
        const TcxCustomGridRecordViewInfo* lastRow = data->Records(last)->RecordViewInfo();
        ASSERT_NE(lastRow, nullptr) << textHeight;
        EXPECT_LE(lastRow->CellBounds.Bottom, Rows(view)->ContentBounds.Bottom) << textHeight;
        Ctl(view)->SetTopRecordIndex(top + 1);
        EXPECT_EQ(Ctl(view)->TopRecordIndex(), top) << textHeight << ": no top past the last one";
        view->GridControl()->SetVisible(false);
        Pump();
    }
}

// Scrolled by a page, with the focus or without it, down and back up, the
// grid shows what a new layout of the whole view shows: the rows scrolled
// in take the objects of those scrolled out, and nothing of the records
// those showed stays in them; rows of other heights than those scrolled
// out leave room for more rows, or for fewer. So it does with an editor
// kind per record, a content style per record, odd records in their own
// colour or font, selected rows, rows as high as their text, a preview
// under some rows and the indicator.
TEST_F(GridTableControllerTest, ScrollingByAPageShowsWhatAWholeLayoutShows) {
    auto* repository = new foundation::TcxStyleRepository(form);
    foundation::TcxStyle* red = repository->CreateStyle();
    red->SetColor(platform::clRed);
    foundation::TcxStyle* yellow = repository->CreateStyle();
    yellow->SetColor(platform::clYellow);
    foundation::TcxStyle* bold = BoldStyle(repository);
    struct Setup {
        const char* name;
        std::function<void(TcxGridTableView*)> prepare;
    };
    const Setup setups[] = {
        {"plain rows", [](TcxGridTableView*) {}},
        {"a bar on every third record",
         [](TcxGridTableView* view) {
             // The bar's properties held by a hidden column of the view.
             TcxGridColumn* hidden = view->AddColumn();
             hidden->AssignPropertiesClass(
                 platform::ClassRef<editors::TcxCustomEditProperties>::Of<ui::TcxProgressBarProperties>());
             hidden->SetVisible(false);
             editors::TcxCustomEditProperties* bar = hidden->Properties();
             view->ColumnAt(2)->OnGetProperties = [bar](TcxCustomGridTableItem*, TcxCustomGridRecord* record,
                                                        editors::TcxCustomEditProperties*& properties) {
                 if (record && record->Index() % 3 == 0) properties = bar;
             };
         }},
        {"red records",
         [&](TcxGridTableView* view) {
             view->Styles()->SetOnGetContentStyle([&](TcxCustomGridView*, TcxCustomGridRecord* record,
                                                      TcxCustomGridTableItem*, foundation::TcxStyle*& style) {
                 if (record && record->Index() % 4 == 1) style = red;
             });
         }},
        {"yellow odd records", [yellow](TcxGridTableView* view) { view->Styles()->SetContentOdd(yellow); }},
        {"a bold font for even records", [bold](TcxGridTableView* view) { view->Styles()->SetContentEven(bold); }},
        {"selected rows",
         [](TcxGridTableView* view) {
             view->OptionsSelection()->SetMultiSelect(true);
             for (int i = 1; i < view->GridDataController()->RowTotal(); i += 3)
                 view->TableViewData()->Records(i)->SetSelected(true);
         }},
        {"rows as high as their text",
         [](TcxGridTableView* view) {
             view->OptionsView()->SetCellAutoHeight(true);
             for (int i = 0; i < view->DataController()->RecordCount(); i += 5)
                 view->DataController()->SetValue(i, 1, Variant("Остановка по требованию у рынка"));
         }},
        {"a preview under some rows", [this](TcxGridTableView* view) { ShowNotesAsPreview(view, 3); }},
        {"the indicator", [](TcxGridTableView* view) { view->OptionsView()->SetIndicator(true); }},
    };
    grid->SetVisible(false);
    for (const Setup& setup : setups) {
        std::vector<std::string> names;
        for (int i = 0; i < 40; ++i) names.push_back("Остановка " + std::to_string(i + 1));
        TcxGridTableView* view = FocusedStops(names, setup.prepare);
        ASSERT_GT(Rows(view)->VisibleCount, 2) << setup.name;
        const std::function<void()> steps[] = {
            [&] { Ctl(view)->ScrollPageDown(); }, [&] { PressWith(platform::VK_NEXT, 0); },
            [&] { PressWith(platform::VK_NEXT, 0); }, [&] { Ctl(view)->ScrollPageUp(); },
            [&] { PressWith(platform::VK_PRIOR, 0); }, [&] { Ctl(view)->ScrollPageDown(); }};
        for (std::size_t step = 0; step < std::size(steps); ++step) {
            steps[step]();
            Pump();
            ExpectWhatAWholeLayoutShows(view, std::string(setup.name) + ", step " + std::to_string(step));
        }
        view->GridControl()->SetVisible(false);
        Pump();
    }
}

// A page scrolled in shows its records' texts as they are now (those
// changed while they were out of view, one made the same as the text the
// row showed before, and a record's text changed while its row shows), in
// the colour of odd records where the row showed an even one.
TEST_F(GridTableControllerTest, APageScrolledInShowsTheTextsItsRecordsHoldNow) {
    auto* repository = new foundation::TcxStyleRepository(form);
    foundation::TcxStyle* yellow = repository->CreateStyle();
    yellow->SetColor(platform::clYellow);
    std::vector<std::string> names;
    for (int i = 0; i < 61; ++i) names.push_back("Остановка " + std::to_string(i + 1));
    TcxGridTableView* view =
        FocusedStops(names, [yellow](TcxGridTableView* v) { v->Styles()->SetContentOdd(yellow); });
    ASSERT_GT(Rows(view)->VisibleCount, 3);
    data::TcxCustomDataController* data = view->DataController();
    const auto shownName = [&](int record) {
        const std::vector<std::string> held = Held(view, record);
        return held.size() > 1 ? held[1] : std::string();
    };
    // The first press of a page key may only move the focus to the page's
    // edge.
    const auto scroll = [&](std::uint16_t key) {
        const int was = Ctl(view)->TopRecordIndex();
        for (int press = 0; press < 3 && Ctl(view)->TopRecordIndex() == was; ++press) PressWith(key, 0);
        return Ctl(view)->TopRecordIndex();
    };
    scroll(platform::VK_NEXT);
    const int top = scroll(platform::VK_NEXT);
    const int back = scroll(platform::VK_PRIOR);
    ASSERT_LT(back, top);
    ASSERT_GT(top, back + 3);
    data->SetValue(top, 1, Variant("Рынок"));
    data->SetValue(top + 1, 1, Variant(names[static_cast<std::size_t>(back + 1)]));
    data->SetValue(top + 2, 1, Variant(""));
    Pump();
    ASSERT_EQ(scroll(platform::VK_NEXT), top);
    EXPECT_NE(shownName(top).find(" Рынок "), std::string::npos) << shownName(top);
    EXPECT_NE(shownName(top + 1).find(" " + names[static_cast<std::size_t>(back + 1)] + " "), std::string::npos);
    ExpectWhatAWholeLayoutShows(view, "changed out of view");
    data->SetValue(top + 3, 1, Variant("Вокзал"));
    Pump();
    EXPECT_NE(shownName(top + 3).find(" Вокзал "), std::string::npos) << shownName(top + 3);
    ExpectWhatAWholeLayoutShows(view, "changed in view");
    scroll(platform::VK_PRIOR);
    ASSERT_EQ(scroll(platform::VK_NEXT), top);
    ExpectWhatAWholeLayoutShows(view, "scrolled away and back");
    PressWith(platform::VK_END, platform::VK_CONTROL);
    ExpectWhatAWholeLayoutShows(view, "at the end");
    PressWith(platform::VK_HOME, platform::VK_CONTROL);
    ExpectWhatAWholeLayoutShows(view, "back at the start");
}

// A row scrolled out is taken up by a record of the other parity where no
// row of the same one is free (a few records wheeled in, a page of an odd
// count): its cells show that record's odd or even colour and font.
// The grid is as high as an even and an odd count of rows.
TEST_F(GridTableControllerTest, ARowTakenUpByARecordOfTheOtherParityShowsItsColours) {
    auto* repository = new foundation::TcxStyleRepository(form);
    foundation::TcxStyle* yellow = repository->CreateStyle();
    yellow->SetColor(platform::clYellow);
    foundation::TcxStyle* bold = BoldStyle(repository);
    std::vector<std::string> names;
    for (int i = 0; i < 60; ++i) names.push_back("Остановка " + std::to_string(i + 1));
    grid->SetVisible(false);
    for (const int extraRows : {0, 1}) {
        TcxGridTableView* view = FocusedStops(names, [&](TcxGridTableView* v) {
            v->Styles()->SetContentOdd(yellow);
            v->Styles()->SetContentEven(bold);
        });
        TcxGrid* control = static_cast<TcxGrid*>(view->GridControl());
        control->SetBounds(control->Left(), control->Top(), control->Width(),
                           control->Height() + extraRows * Rows(view)->DataRowHeight);
        Settle(view);
        const int page = Rows(view)->VisibleCount;
        ASSERT_GT(page, 3);
        const std::string rows = std::to_string(Rows(view)->Count()) + " rows";
        // The wheel scrolls by a few records, the focus staying where it is.
        const TRect& content = Rows(view)->ContentBounds;
        const TPoint middle = Screen(view, {(content.Left + content.Right) / 2, (content.Top + content.Bottom) / 2});
        for (int notch = 0; notch < 4; ++notch) {
            screen->Wheel(middle.X, middle.Y, -120);
            Pump();
            ExpectWhatAWholeLayoutShows(view, rows + ", wheeled to " + std::to_string(Ctl(view)->TopRecordIndex()));
        }
        EXPECT_GT(Ctl(view)->TopRecordIndex(), 1) << rows;
        ASSERT_TRUE(screen->SaveWindowScreenshot(
            form->Handle(), OutputPath("grid_rows_wheeled_" + std::to_string(Rows(view)->Count()) + ".png")));
        for (const std::uint16_t key : {platform::VK_NEXT, platform::VK_NEXT, platform::VK_PRIOR}) {
            PressWith(key, 0);
            ExpectWhatAWholeLayoutShows(view, rows + ", a page to " + std::to_string(Ctl(view)->TopRecordIndex()));
        }
        control->SetVisible(false);
        Pump();
    }
}

// What the moved cells read of a column holds for the rows a page lays
// out: a column's edit buttons shown by a handler inside the page's layout
// are in what every cell laid out after it reads; shown or hidden between
// two pages, or the column moved among the view's items, the next page
// shows it as a new layout does.
TEST_F(GridTableControllerTest, AColumnChangedInsideOrBetweenPagesShowsAsInANewLayout) {
    std::vector<std::string> names;
    for (int i = 0; i < 80; ++i) names.push_back("Остановка " + std::to_string(i + 1));
    {
        SCOPED_TRACE("inside a page");
        TcxGridTableView* view = FocusedStops(names, [](TcxGridTableView*) {});
        TcxGridColumn* changed = view->ColumnAt(2);
        int asked = 0, seen = 0;
        bool watching = false;
        view->Styles()->SetOnGetContentStyle(
            [&](TcxCustomGridView*, TcxCustomGridRecord*, TcxCustomGridTableItem*, foundation::TcxStyle*&) {
                const TcxGridColumnFacts* facts =
                    watching ? Rows(view)->ColumnFactsOf(changed->VisibleIndex()) : nullptr;
                if (!facts) return;
                if (asked++ == 0) {
                    EXPECT_EQ(facts->editButtons, isebDefault);
                    changed->Options()->SetShowEditButtons(isebAlways);
                    return;
                }
                seen += facts->editButtons == isebAlways ? 1 : 0;
                EXPECT_EQ(*facts, TcxGridColumnFacts::Of(changed)) << "ask " << asked;
            });
        Pump();
        watching = true;
        PressWith(platform::VK_NEXT, 0);
        PressWith(platform::VK_NEXT, 0);
        watching = false;
        EXPECT_GT(asked, 10);
        EXPECT_EQ(seen, asked - 1);
        view->GridControl()->SetVisible(false);
        Pump();
    }
    TcxGridTableView* view = FocusedStops(names, [](TcxGridTableView*) {});
    ASSERT_GT(Rows(view)->VisibleCount, 3);
    TcxGridColumn* changed = view->ColumnAt(2);
    PressWith(platform::VK_NEXT, 0);
    PressWith(platform::VK_NEXT, 0);
    changed->Options()->SetShowEditButtons(isebAlways);
    PressWith(platform::VK_NEXT, 0);
    ExpectWhatAWholeLayoutShows(view, "buttons shown between pages");
    changed->Options()->SetShowEditButtons(isebDefault);
    PressWith(platform::VK_PRIOR, 0);
    ExpectWhatAWholeLayoutShows(view, "buttons hidden between pages");
    // The moved column reads its values at its new index.
    view->ChangeItemIndex(view->ColumnAt(3), 0);
    PressWith(platform::VK_NEXT, 0);
    ExpectWhatAWholeLayoutShows(view, "a column moved between pages");
}

// The rows that fit are counted from the heights the rows keep while laid
// out: a larger font, a longer value or a narrower column in rows as high as
// their text, a separator under each row, and a record appended under the
// row that alone drew the closing grid line leave no row counting with its
// old height.
TEST_F(GridTableControllerTest, RowHeightsFollowWhatTheyAreMadeOf) {
    auto* repository = new foundation::TcxStyleRepository(form);
    platform::TFont larger;
    larger.Assign(grid->Font());
    larger.SetSize(grid->Font()->Size() * 2);
    const std::string longName = "Остановка по требованию у центрального рынка";
    struct Case {
        const char* name;
        std::function<void(TcxGridTableView*)> prepare, change;
    };
    const Case cases[] = {
        {"a larger font", [](TcxGridTableView*) {},
         [&](TcxGridTableView* view) {
             foundation::TcxStyle* content = repository->CreateStyle();
             content->SetFont(&larger);
             view->Styles()->SetContent(content);
         }},
        {"a longer value in rows as high as their text",
         [](TcxGridTableView* view) { view->OptionsView()->SetCellAutoHeight(true); },
         [&](TcxGridTableView* view) { view->DataController()->SetValue(1, 1, Variant(longName)); }},
        {"a narrower column in rows as high as their text",
         [&](TcxGridTableView* view) {
             view->OptionsView()->SetCellAutoHeight(true);
             view->DataController()->SetValue(2, 1, Variant(longName));
         },
         [](TcxGridTableView* view) { view->ColumnAt(1)->SetWidth(60); }},
        {"a separator under each row", [](TcxGridTableView*) {},
         [](TcxGridTableView* view) { view->OptionsView()->SetRowSeparatorWidth(3); }},
        {"a record appended under the last row",
         [](TcxGridTableView* view) { view->OptionsView()->SetGridLines(glVertical); },
         [](TcxGridTableView* view) {
             data::TcxCustomDataController* data = view->DataController();
             const int record = data->AppendRecord();
             data->SetValue(record, 1, Variant("Конечная"));
         }},
    };
    grid->SetVisible(false);
    for (const Case& c : cases) {
        TcxGrid* target = NewGrid(10, 10, 360, 260, foundation::lfStandard);
        TcxGridTableView* view = StopsTable({"Рынок", "Автовокзал", "Школа", "Больница"}, target);
        c.prepare(view);
        Settle(view);
        auto heights = [&] {
            std::vector<int> kept;
            for (int i = 0; i < Rows(view)->VisibleCount; ++i) kept.push_back(Row(view, i)->GetHeight());
            return kept;
        };
        const std::vector<int> before = heights();
        Ctl(view)->FocusRecordIndex(0);
        Pump();
        c.change(view);
        Settle(view);
        const std::vector<int> after = heights();
        EXPECT_NE(before, after) << c.name;
        for (int i = 0; i < Rows(view)->VisibleCount; ++i) {
            TcxGridDataRowViewInfo* row = Row(view, i);
            EXPECT_EQ(row->GetHeight(), row->CalculateRecordHeight()) << c.name << ", row " << i;
            EXPECT_EQ(row->GetHeight(), row->CellBounds.Height()) << c.name << ", row " << i;
        }
        target->SetVisible(false);
        Pump();
    }
}

// A text cell shows the text its row makes: a data row its stored text, or
// what a data text handler makes of it, the filter row its condition; a new
// value shows after the next layout.
TEST_F(GridTableControllerTest, TextCellsShowTheTextsTheirRowsMake) {
    struct Case {
        const char* name;
        std::function<void(TcxGridTableView*)> prepare;
        // The record shown, -1 for the filter row.
        int record;
        const char* shown;
    };
    const Case cases[] = {
        {"a data row", [](TcxGridTableView*) {}, 1, "Автовокзал"},
        {"a data text handler",
         [](TcxGridTableView* view) {
             view->ColumnAt(1)->OnGetDataText = [](TcxCustomGridTableItem*, int record, std::string& text) {
                 text += " (" + std::to_string(record) + ")";
             };
         },
         1, "Автовокзал (1)"},
        {"the filter row",
         [](TcxGridTableView* view) {
             view->FilterRow()->SetVisible(true);
             data::TcxDataFilterCriteria& filter = view->GridDataController()->Filter();
             filter.AddCondition(filter.TopGroup(), view->ColumnAt(1), "%а%", Variant(std::string("%а%")),
                                 data::foLike);
             filter.SetActive(true);
         },
         -1, "%а%"},
        {"a new value",
         [](TcxGridTableView* view) {
             view->DataController()->SetValue(1, 1, Variant("Новая"));
         },
         1, "Новая"},
    };
    grid->SetVisible(false);
    for (const Case& c : cases) {
        TcxGrid* target = NewGrid(10, 10, 360, 260, foundation::lfStandard);
        TcxGridTableView* view = StopsTable({"Рынок", "Автовокзал", "Школа"}, target);
        Settle(view);
        c.prepare(view);
        view->LayoutChanged(true);
        Settle(view);
        TcxCustomGridRecord* record = c.record < 0 ? Ctl(view)->FilterRowRecord()
                                                   : view->TableViewData()->Records(c.record);
        ASSERT_NE(record, nullptr) << c.name;
        ASSERT_NE(record->RecordViewInfo(), nullptr) << c.name;
        TcxGridTableDataCellViewInfo* cell = record->RecordViewInfo()->GetCellViewInfoOfColumn(view->ColumnAt(1));
        ASSERT_NE(cell, nullptr) << c.name;
        EXPECT_EQ(cell->DisplayText, c.shown) << c.name;
        target->SetVisible(false);
        Pump();
    }
}

// Shift extends the selection of rows from where it was last set, by keys
// and by presses alike, however far the focus moves.
TEST_F(GridTableControllerTest, ShiftSelectsRowsFromTheAnchor) {
    TcxGridTableView* view = StopsTable({"Рынок", "Автовокзал", "Школа", "Больница"});
    view->OptionsSelection()->SetMultiSelect(true);
    view->TableOptionsData()->SetEditing(false);
    Settle(view);
    view->Site()->SetFocus();
    Pump();
    PressRow(view, 1, 1, 0);
    ASSERT_EQ(SelectedRows(view), "1");
    struct Step {
        std::uint16_t key;  // 0: a press on the row with Shift
        int row;
        const char* rows;
    };
    const Step steps[] = {
        {platform::VK_DOWN, 0, "12"}, {platform::VK_DOWN, 0, "123"}, {platform::VK_UP, 0, "12"},
        {platform::VK_UP, 0, "1"},    {platform::VK_UP, 0, "01"},    {0, 3, "123"},
    };
    for (const Step& step : steps) {
        if (step.key)
            PressWith(step.key, platform::VK_SHIFT);
        else
            PressRow(view, step.row, 1, platform::VK_SHIFT);
        EXPECT_EQ(SelectedRows(view), step.rows) << "then " << step.rows;
    }
}

// At design time the designer takes presses on headers and on footer
// cells that show a summary; a data cell and an empty footer cell stay the
// grid's.
TEST_F(GridTableControllerTest, TheDesignerTakesHeadersAndSummaryCells) {
    TcxGridTableView* view = DistanceGrid(3);
    view->OptionsView()->SetIndicator(true);
    Settle(view);
    auto middle = [](const TRect& r) { return TPoint{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2}; };
    TcxGridFooterViewInfo* footer = Info(view)->FooterViewInfo();
    ASSERT_NE(footer, nullptr);
    struct Case {
        const char* name;
        TPoint p;
        bool designer;
    };
    const Case cases[] = {
        {"a header", HeaderMiddle(view, 1), true},
        {"the indicator's header", middle(Info(view)->IndicatorViewInfo()->Items(0)->CellBounds), true},
        {"a footer cell with its sum", middle(footer->Items(1)->CellBounds), true},
        {"a data cell", {Header(view, 1)->CellBounds.Left + 5, middle(Row(view, 0)->CellBounds).Y}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Ctl(view)->IsDesignHitTest(view->ViewInfo()->GetHitTest(c.p.X, c.p.Y)), c.designer) << c.name;
    const TPoint sum = middle(footer->Items(1)->CellBounds);
    auto* empty = dynamic_cast<TcxGridFooterCellHitTest*>(view->ViewInfo()->GetHitTest(sum.X, sum.Y));
    ASSERT_NE(empty, nullptr);
    empty->SummaryItem = nullptr;
    EXPECT_FALSE(Ctl(view)->IsDesignHitTest(empty));
}

// Scrolls by a few records move the rows they keep: the edit button that
// comes under the still mouse is hot at once, whether its row was kept or
// brought in, and the one that moved away is plain again once its tracking
// looks.
TEST_F(GridTableControllerTest, AnEditButtonAShortScrollMovesUnderTheMouseIsHot) {
    TcxGridTableView* view = DistanceGrid(80);
    view->ColumnAt(1)->Options()->SetShowEditButtons(isebAlways);
    Settle(view);
    const auto hotRows = [&] {
        std::vector<int> rows;
        for (int row = 0; row < Rows(view)->VisibleCount; ++row)
            if (Row(view, row)->Cells(1)->EditViewInfo()->SelectedButton >= 0) rows.push_back(row);
        return rows;
    };
    const int last = Rows(view)->VisibleCount - 1;
    struct Step {
        int overRow;
        int scrollBy;
    };
    for (const Step& step : {Step{last, 1}, Step{4, 1}, Step{4, -2}, Step{2, 3}}) {
        const TRect r = Row(view, step.overRow)->Cells(1)->EditViewInfo()->Buttons[0]->Bounds;
        const TPoint to = Screen(view, {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
        screen->MoveMouse(to.X, to.Y);
        Pump();
        Run(50);
        ASSERT_EQ(hotRows(), std::vector<int>{step.overRow});
        Ctl(view)->SetTopRecordIndex(Ctl(view)->TopRecordIndex() + step.scrollBy);
        const std::vector<int> atOnce = hotRows();
        EXPECT_NE(std::find(atOnce.begin(), atOnce.end(), step.overRow), atOnce.end())
            << "over row " << step.overRow << ", scrolled by " << step.scrollBy;
        Pump();
        Run(50);
        EXPECT_EQ(hotRows(), std::vector<int>{step.overRow})
            << "over row " << step.overRow << ", scrolled by " << step.scrollBy;
    }
}

}  // namespace
}  // namespace grid::testing
