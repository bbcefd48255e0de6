// The table controller on a stops grid: keys moving the focus between cells
// and records, in-place editing with real editors (open, post, discard,
// invalid values), deleting, keyboard selection and the top record.
#include <gtest/gtest.h>

#include "platform/forms/message_dialog.h"
#include "platform/forms/screen.h"
#include "platform/forms/std_edit.h"
#include "platform/rtl/exceptions.h"
#include "platform/user/input.h"
#include "platform/user/keys.h"
#include "ui/editors/edit_control.h"
#include "ui/editors/edit_properties.h"
#include "ui/editors/text_edit_properties.h"
#include "ui/grid/core/grid_level.h"
#include "ui/grid/data/grid_data_controller.h"
#include "ui/grid/table/custom_table_options.h"
#include "ui/grid/table/editing_controller.h"
#include "ui/grid/table/grid_table_controller.h"
#include "ui/grid/table/tests/records_test_support.h"
#include "ui/foundation/controls/control_scroll_bar.h"
#include "ui/data/rows/sorting_lists.h"
#include "ui/grid/view/grid_site.h"

namespace grid::testing {
namespace {

using platform::Variant;

// The records fixture's view with the table view's own controller.
class TControlledView : public platform::Derive<TControlledView, TRecordsTableView> {
public:
    using Derive::Derive;
    TcxGridTableController* Ctl() { return static_cast<TcxGridTableController*>(Controller()); }

protected:
    TcxGridControllerClass GetControllerClass() override {
        return &CreateViewHandler<TcxCustomGridController, TcxGridTableController>;
    }
};

class TableControllerTest : public RecordsTest {
public:
    void SetUp() override {
        RecordsTest::SetUp();
        platform::SetKeyboardLayout(platform::KeyboardLayout::Russian);
        view = new TControlledView(form);
        view->AfterConstruction();
        view->SetControl(grid);
        grid->AddLevel()->SetGridView(view);
        number = AddItem(view, "Integer", "№", 30);
        number->Options()->SetFocusing(false);
        name = AddItem(view, "String", "Название", 140);
        name->SetPropertiesClassName("TcxTextEditProperties");
        static_cast<editors::TcxCustomTextEditProperties*>(name->Properties())->SetMaxLength(18);
        distance = AddItem(view, "Float", "Км", 60);
        distance->SetPropertiesClassName("TcxCalcEditProperties");
        fare = AddItem(view, "Currency", "Тариф", 70);
        fare->SetPropertiesClassName("TcxCurrencyEditProperties");
        Fill(view, {{Variant(1), Variant("Автовокзал"), Variant(0.0), Variant::FromCurrency(0)},
                    {Variant(2), Variant("Рынок"), Variant(2.5), Variant::FromCurrency(26800)},
                    {Variant(3), Variant("Школа"), Variant(4.0), Variant::FromCurrency(38000)},
                    {Variant(4), Variant("Больница"), Variant(6.5), Variant::FromCurrency(51000)}});
        other = new platform::TEdit(form);
        other->SetParent(form);
        other->SetBounds(10, 280, 100, 20);
        Settle(view);
        view->Site()->SetFocus();
        Pump();
        view->Ctl()->FocusRecordIndex(0);
        name->Focus();
        Pump();
    }
    void TearDown() override {
        platform::SetKeyboardLayout(platform::KeyboardLayout::UsEnglish);
        RecordsTest::TearDown();
    }
    TcxGridTableController* Ctl() { return view->Ctl(); }
    TcxGridDataController* Data() { return view->GridDataController(); }
    int Row() { return Ctl()->FocusedRowPosition(); }
    std::string Value(int row, TcxCustomGridTableItem* item) {
        return Data()->ResolveRowValue(row, item->Index()).ToString();
    }
    editors::TcxCustomEdit* Editor() { return Ctl()->EditingController()->Edit(); }
    TcxGridTableDataCellViewInfo* CellOf(int row, TcxCustomGridTableItem* item) {
        auto* record = static_cast<TTestRowViewInfo*>(view->Records()->ExistingItem(row - Ctl()->TopRecordIndex()));
        if (!record) return nullptr;
        for (TcxGridTableDataCellViewInfo* cell : record->cells)
            if (cell->Item() == item) return cell;
        return nullptr;
    }
    void Press(std::uint16_t key) {
        screen->PressKey(key);
        Pump();
    }
    void Type(const std::string& text) {
        ASSERT_TRUE(screen->TypeText(text));
        Pump();
    }
    void PressWith(std::uint16_t modifier, std::uint16_t key) {
        screen->KeyDown(modifier);
        screen->PressKey(key);
        screen->KeyUp(modifier);
        Pump();
    }

    TControlledView* view = nullptr;
    TcxCustomGridTableItem* number = nullptr;
    TcxCustomGridTableItem* name = nullptr;
    TcxCustomGridTableItem* distance = nullptr;
    TcxCustomGridTableItem* fare = nullptr;
    platform::TEdit* other = nullptr;
};

// The stops grid's road: Enter opens the name's editor, Enter again posts
// the typed name and opens the editor of the next stop's name, and so on;
// at the last stop Enter stays in the grid. "№" is never focused.
TEST_F(TableControllerTest, EnterWalksTheNamesPostingEachAndNeverLeavesTheGrid) {
    distance->Options()->SetFocusing(false);
    fare->Options()->SetFocusing(false);
    view->TableOptionsBehavior()->SetGoToNextCellOnEnter(true);
    view->TableOptionsBehavior()->SetFocusCellOnCycle(true);
    Press(platform::VK_RETURN);
    ASSERT_EQ(Ctl()->ItemInEdit(), name);
    const std::vector<std::string> names = {"Вокзал", "Площадь", "Парк", "Завод"};
    for (int row = 0; row < 4; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(Row(), row);
        Type(names[static_cast<std::size_t>(row)]);
        Press(platform::VK_RETURN);
        EXPECT_EQ(Value(row, name), names[static_cast<std::size_t>(row)]);
        EXPECT_NE(Ctl()->FocusedItem(), number);
    }
    EXPECT_EQ(Row(), 3);
    EXPECT_EQ(Ctl()->ItemInEdit(), name);
    EXPECT_FALSE(other->Focused());
}

// Tab within a record, off its last cell, and over whole rows.
TEST_F(TableControllerTest, TabMovesByCellsOrRecordsOrLeavesTheGrid) {
    struct Case {
        const char* name;
        bool cellSelect;
        bool focusCellOnCycle;
        TcxCustomGridTableItem* TableControllerTest::*start;
        int row;
        TcxCustomGridTableItem* TableControllerTest::*item;
        bool leftGrid;
    };
    const Case cases[] = {
        {"next cell", true, false, &TableControllerTest::name, 0, &TableControllerTest::distance, false},
        {"last cell leaves", true, true, &TableControllerTest::fare, 0, &TableControllerTest::fare, true},
        {"rows cycle", false, true, &TableControllerTest::name, 1, nullptr, false},
        {"rows without cycling leave", false, false, &TableControllerTest::name, 0, nullptr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        view->TableOptionsSelection()->SetCellSelect(true);
        view->Ctl()->FocusRecordIndex(0);
        (this->*c.start)->Focus();
        view->TableOptionsSelection()->SetCellSelect(c.cellSelect);
        view->TableOptionsBehavior()->SetFocusCellOnTab(true);
        view->TableOptionsBehavior()->SetFocusCellOnCycle(c.focusCellOnCycle);
        view->Site()->SetFocus();
        Pump();
        Press(platform::VK_TAB);
        EXPECT_EQ(Row(), c.row);
        if (c.item) {
            EXPECT_EQ(Ctl()->FocusedItem(), this->*c.item);
        }
        EXPECT_EQ(other->Focused(), c.leftGrid);
    }
}

// Esc in a modified editor drops the typing only; Esc with the record in
// edit (its value posted into it) cancels the record.
TEST_F(TableControllerTest, EscDiscardsTheEditorThenTheRecord) {
    Press(platform::VK_F2);
    ASSERT_EQ(Ctl()->ItemInEdit(), name);
    Type("Тест");
    Press(platform::VK_ESCAPE);
    EXPECT_EQ(Ctl()->ItemInEdit(), nullptr);
    EXPECT_EQ(Value(0, name), "Автовокзал");
    Press(platform::VK_ESCAPE);
    EXPECT_FALSE(Data()->IsEditing());

    Press(platform::VK_F2);
    Type("Тест");
    Press(platform::VK_RETURN);
    EXPECT_EQ(Ctl()->ItemInEdit(), nullptr);
    EXPECT_TRUE(Data()->IsEditing());
    EXPECT_EQ(Value(0, name), "Тест");
    Press(platform::VK_ESCAPE);
    EXPECT_FALSE(Data()->IsEditing());
    EXPECT_EQ(Value(0, name), "Автовокзал");
}

// A value the validation event refuses keeps the editor and the row when
// Down tries to leave; a good value then goes in and the focus moves.
TEST_F(TableControllerTest, AnInvalidValueKeepsTheEditorAndTheRow) {
    int validations = 0;
    name->Properties()->OnValidate = [&](platform::TObject*, Variant& value, std::string& text, bool& error) {
        ++validations;
        if (value.ToString().size() > 12) {
            error = true;
            text = "Не более 12 символов";
        }
    };
    // The error is shown in a message box, which the test closes.
    int boxes = 0;
    bool closing = false;
    screen->SetIdleHandler([&] {
        if (!closing && platform::GetActiveWindow() != form->Handle()) {
            ++boxes;
            closing = true;
            screen->PressKey(platform::VK_RETURN);
        } else if (platform::GetActiveWindow() == form->Handle()) {
            closing = false;
        }
        return true;
    });
    Press(platform::VK_F2);
    ASSERT_EQ(Ctl()->ItemInEdit(), name);
    Type("Очень длинное название");
    Press(platform::VK_DOWN);
    screen->SetIdleHandler(nullptr);
    EXPECT_GT(validations, 0);
    EXPECT_EQ(boxes, 1);
    EXPECT_EQ(Row(), 0);
    EXPECT_EQ(Ctl()->ItemInEdit(), name);
    EXPECT_EQ(Value(0, name), "Автовокзал");
    Press(platform::VK_ESCAPE);
    Press(platform::VK_F2);
    Type("Вокзал");
    Press(platform::VK_DOWN);
    EXPECT_EQ(Row(), 1);
    EXPECT_EQ(Value(0, name), "Вокзал");
}

// A record OnCanFocusRecord refuses is skipped by Down and not focused
// directly.
TEST_F(TableControllerTest, ARefusedRecordIsNeverFocused) {
    view->OnCanFocusRecord = [](TcxCustomGridView*, TcxCustomGridRecord* record, bool& allow) {
        allow = record->Index() != 1;
    };
    Ctl()->FocusRecordIndex(1);
    EXPECT_EQ(Row(), 0);
    Press(platform::VK_DOWN);
    EXPECT_EQ(Row(), 2);
    Press(platform::VK_UP);
    EXPECT_EQ(Row(), 0);
}

// Ctrl+Space toggles the focused record's selection and its space starts
// no incremental search.
TEST_F(TableControllerTest, CtrlSpaceTogglesTheSelectionWithoutSearching) {
    view->TableOptionsSelection()->SetMultiSelect(true);
    view->TableOptionsBehavior()->SetIncSearch(true);
    grid->SetFocusedView(view);
    Press(platform::VK_DOWN);
    ASSERT_EQ(Row(), 1);
    const bool before = Data()->IsRowSelected(1);
    PressWith(platform::VK_CONTROL, platform::VK_SPACE);
    EXPECT_NE(Data()->IsRowSelected(1), before);
    EXPECT_FALSE(Ctl()->IsIncSearching());
    EXPECT_EQ(Ctl()->ItemInEdit(), nullptr);
}

// Deleting asks "Confirm"; Cancel keeps the record, OK deletes it.
TEST_F(TableControllerTest, DeleteAsksAndDeletesOnlyOnOk) {
    view->TableOptionsData()->SetDeleting(true);
    view->TableOptionsData()->SetDeletingConfirmation(true);
    for (std::uint16_t answer : {platform::VK_ESCAPE, platform::VK_RETURN}) {
        std::string caption;
        screen->SetIdleHandler([&] {
            auto* dialog = dynamic_cast<platform::TMessageForm*>(platform::Screen->ActiveForm());
            if (dialog && dialog->Visible() && caption.empty()) {
                caption = dialog->Caption();
                screen->PressKey(answer);
            }
            return true;
        });
        const int before = Data()->RowTotal();
        Press(platform::VK_DELETE);
        screen->SetIdleHandler(nullptr);
        EXPECT_EQ(caption, "Confirm");
        EXPECT_EQ(Data()->RowTotal(), answer == platform::VK_RETURN ? before - 1 : before);
    }
}

// The largest top record leaves a page of records below it; nothing goes
// below 0.
TEST_F(TableControllerTest, TheTopRecordIsCheckedAgainstThePage) {
    std::vector<std::vector<Variant>> rows;
    for (int i = 0; i < 100; ++i)
        rows.push_back({Variant(i + 1), Variant("Остановка"), Variant(i * 1.0), Variant::FromCurrency(i * 100)});
    Fill(view, rows);
    Settle(view);
    const int page = Ctl()->VisibleRecordCount();
    ASSERT_GT(page, 1);
    ASSERT_LT(page, 100);
    struct Case {
        int asked;
        int expected;
    };
    for (const Case& c : {Case{200, 100 - page}, Case{-5, 0}, Case{10, 10}}) {
        int index = c.asked;
        Ctl()->CheckTopRecordIndex(index);
        EXPECT_EQ(index, c.expected) << c.asked;
    }
    // Page Down focuses the last row shown, then scrolls by a page less one
    // row; Page Up comes back the same way.
    Press(platform::VK_NEXT);
    EXPECT_EQ(Row(), page - 1);
    Press(platform::VK_NEXT);
    EXPECT_EQ(Ctl()->TopRecordIndex(), page - 1);
    EXPECT_EQ(Row(), 2 * page - 2);
    Press(platform::VK_PRIOR);
    EXPECT_EQ(Row(), page - 1);
    Press(platform::VK_PRIOR);
    EXPECT_EQ(Ctl()->TopRecordIndex(), 0);
    EXPECT_EQ(Row(), 0);
}

// A column freed while its editor holds a typed value, or while the click
// that opens its editor waits for the double-click time: nothing is
// posted, nothing opens, nothing is left pointing at it.
TEST_F(TableControllerTest, FreeingTheEditedColumnPostsNothingAndStopsItsTimer) {
    int changed = 0;
    view->OnEditValueChanged = [&](TcxCustomGridView*, TcxCustomGridTableItem*) { ++changed; };
    Press(platform::VK_F2);
    ASSERT_EQ(Ctl()->ItemInEdit(), name);
    Type("Тест");
    changed = 0;
    delete name;
    name = nullptr;
    Pump();
    EXPECT_EQ(Ctl()->ItemInEdit(), nullptr);
    EXPECT_EQ(changed, 0);
    EXPECT_EQ(Value(0, number), "1");

    view->TableOptionsBehavior()->SetImmediateEditor(false);
    Settle(view);
    distance->Focus();
    TcxGridTableDataCellViewInfo* cell = CellOf(0, distance);
    ASSERT_NE(cell, nullptr);
    ClickAt(view, Middle(cell));
    ASSERT_EQ(Ctl()->EditingController()->EditShowingItem(), distance);
    delete distance;
    distance = nullptr;
    EXPECT_EQ(Ctl()->EditingController()->EditShowingItem(), nullptr);
    Run(platform::GetDoubleClickTime() * 2);
    EXPECT_EQ(Ctl()->ItemInEdit(), nullptr);
}

// Ctrl+click on a selected record unselects it only on mouse up, so that a
// drag from it keeps the selection; a plain click selects the record only.
TEST_F(TableControllerTest, CtrlClickUnselectsOnMouseUp) {
    view->TableOptionsSelection()->SetMultiSelect(true);
    grid->SetFocusedView(view);
    Data()->SelectAll();
    ASSERT_EQ(Data()->SelectedRowCount(), 4);
    const platform::TPoint p = view->Site()->ClientToScreen(Middle(CellOf(2, number)));
    screen->KeyDown(platform::VK_CONTROL);
    screen->MouseDown(p.X, p.Y);
    Pump();
    EXPECT_EQ(Row(), 2);
    EXPECT_TRUE(Data()->IsRowSelected(2));
    screen->MouseUp(p.X, p.Y);
    Pump();
    screen->KeyUp(platform::VK_CONTROL);
    Pump();
    EXPECT_FALSE(Data()->IsRowSelected(2));
    EXPECT_EQ(Data()->SelectedRowCount(), 3);
    ClickAt(view, Middle(CellOf(1, number)));
    EXPECT_EQ(Data()->SelectedRowCount(), 1);
    EXPECT_TRUE(Data()->IsRowSelected(1));
}

// Holding the left button below the records focuses the record after the
// last one shown every 50 ms, scrolling, and stops at the last record:
// nothing is appended.
TEST_F(TableControllerTest, PullingBelowTheRecordsFocusesOnAndNeverAppends) {
    std::vector<std::vector<Variant>> rows;
    for (int i = 0; i < 30; ++i)
        rows.push_back({Variant(i + 1), Variant("Остановка"), Variant(i * 1.0), Variant::FromCurrency(i * 100)});
    Fill(view, rows);
    Settle(view);
    view->TableOptionsBehavior()->SetPullFocusing(true);
    view->TableOptionsData()->SetAppending(true);
    const int page = Ctl()->VisibleRecordCount();
    ASSERT_LT(page, 20);
    const platform::TPoint down = view->Site()->ClientToScreen(Middle(CellOf(0, number)));
    const platform::TRect area = view->Records()->Bounds;
    const platform::TPoint below = view->Site()->ClientToScreen({area.Left + 20, area.Bottom + 5});
    screen->MouseDown(down.X, down.Y);
    Pump();
    screen->MoveMouse(below.X, below.Y);
    Pump();
    Run(50);
    EXPECT_EQ(Row(), page);
    Run(100);
    EXPECT_EQ(Row(), page + 2);
    EXPECT_EQ(Ctl()->TopRecordIndex(), page + 2 - (page - 1));
    Run(2000);
    EXPECT_EQ(Row(), 29);
    EXPECT_EQ(Data()->RowTotal(), 30);
    screen->MouseUp(below.X, below.Y);
    Pump();
    EXPECT_FALSE(Ctl()->IsPullFocusing());
}

// The vertical bar spans the records with a page of the records shown;
// its messages move the top record; an empty view hides it.
TEST_F(TableControllerTest, TheVerticalBarFollowsAndMovesTheTopRecord) {
    std::vector<std::vector<Variant>> rows;
    for (int i = 0; i < 30; ++i)
        rows.push_back({Variant(i + 1), Variant("Остановка"), Variant(i * 1.0), Variant::FromCurrency(i * 100)});
    Fill(view, rows);
    Settle(view);
    TcxGridSite* site = view->Site();
    const int page = Ctl()->VisibleRecordCount();
    const foundation::TcxScrollBarData& bar = site->VScrollBar()->Data;
    EXPECT_TRUE(bar.visible);
    EXPECT_EQ(bar.max, 29);
    EXPECT_EQ(bar.pageSize, page);
    struct Case {
        foundation::TScrollCode code;
        int position;
        int top;
    };
    for (const Case& c : {Case{foundation::scLineDown, 0, 1}, Case{foundation::scPageDown, 0, page},
                          Case{foundation::scTrack, 7, 7}, Case{foundation::scBottom, 0, 30 - page},
                          Case{foundation::scTrack, 1000, 30 - page}, Case{foundation::scLineUp, 0, 29 - page},
                          Case{foundation::scTop, 0, 0}}) {
        int position = c.position;
        site->Scroll(foundation::sbVertical, c.code, position);
        Pump();
        EXPECT_EQ(Ctl()->TopRecordIndex(), c.top) << c.code;
        EXPECT_EQ(position, c.top);
        EXPECT_EQ(bar.position, c.top);
    }
    Fill(view, {});
    Settle(view);
    EXPECT_FALSE(bar.visible);
    EXPECT_EQ(Ctl()->TopRecordIndex(), 0);
}

// Sizing a column keeps its width and those of the columns before it; the
// last column sized keeps only its own.
TEST_F(TableControllerTest, SizingKeepsTheWidthsUpToTheSizedColumn) {
    TcxCustomGridTableItem* TableControllerTest::*columns[] = {
        &TableControllerTest::number, &TableControllerTest::name, &TableControllerTest::distance,
        &TableControllerTest::fare};
    struct Case {
        int sized;
        std::vector<bool> kept;
    };
    for (const Case& c : {Case{1, {true, true, false, false}}, Case{3, {false, false, false, true}},
                          Case{0, {true, false, false, false}}, Case{-1, {false, false, false, false}}}) {
        SCOPED_TRACE(c.sized);
        view->SetItemBeingSized(c.sized < 0 ? nullptr : this->*columns[c.sized]);
        std::vector<bool> kept;
        for (auto column : columns) kept.push_back((this->*column)->IsBeingSized());
        EXPECT_EQ(kept, c.kept);
    }
    view->SetItemBeingSized(nullptr);
}

// Handlers that change the data under the editor: the post that the move
// down makes re-sorts and deletes the posted record; a value-changed
// handler writes into the record being edited.
TEST_F(TableControllerTest, HandlersChangingTheDataUnderTheEditorLoseNothing) {
    Data()->OnAfterPost = [&](data::TcxCustomDataController* controller) {
        controller->OnAfterPost = nullptr;
        name->ChangeSortOrder(data::TcxDataSortOrder::soAscending);
        controller->ChangeFocusedRowIndex(0);
        controller->DeleteFocused();
    };
    Press(platform::VK_F2);
    Type("Яблоневая");
    Press(platform::VK_DOWN);
    EXPECT_EQ(Data()->RowTotal(), 3);
    EXPECT_EQ(Ctl()->ItemInEdit(), nullptr);
    EXPECT_GE(Row(), 0);
    EXPECT_EQ(Value(Data()->RowTotal() - 1, name), "Яблоневая");

    Ctl()->FocusRecordIndex(0);
    view->OnEditValueChanged = [&](TcxCustomGridView*, TcxCustomGridTableItem*) {
        Data()->SetEditValue(distance->Index(), Variant(9.5));
    };
    name->Focus();
    Press(platform::VK_F2);
    Type("Вокзал");
    Press(platform::VK_RETURN);
    const int row = Row();
    EXPECT_EQ(Value(row, name), "Вокзал");
    EXPECT_EQ(Data()->ResolveRowValue(row, distance->Index()).ToDouble(), 9.5);
}

// With the editor always shown, an editor that stays open while the program
// moves the focus takes the newly focused record's value.
TEST_F(TableControllerTest, AnEditorLeftOpenAcrossAFocusMoveShowsTheNewRecordsValue) {
    view->TableOptionsBehavior()->SetAlwaysShowEditor(true);
    Ctl()->CheckEdit();
    Pump();
    ASSERT_NE(Editor(), nullptr);
    ASSERT_EQ(Editor()->EditValue().ToString(), "Автовокзал");
    grid->BeginUpdate();
    Data()->ChangeFocusedRowIndex(1);
    Data()->ChangeFocusedRowIndex(2);
    grid->EndUpdate();
    Pump();
    ASSERT_NE(Editor(), nullptr);
    EXPECT_EQ(Ctl()->ItemInEdit(), name);
    EXPECT_EQ(Editor()->EditValue().ToString(), "Школа");
    EXPECT_FALSE(Data()->IsEditing());
}

TEST_F(TableControllerTest, SheetOfAnOpenEditor) {
    Ctl()->FocusRecordIndex(1);
    Press(platform::VK_F2);
    Type("Рыночная");
    ASSERT_NE(Editor(), nullptr);
    Settle(view);
    ASSERT_TRUE(screen->SaveWindowScreenshot(form->Handle(), OutputPath("grid_open_editor.png")));
}

}  // namespace
}  // namespace grid::testing
