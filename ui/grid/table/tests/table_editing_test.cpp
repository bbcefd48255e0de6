// The table view's in-place editor around the rest of the view: clicks with
// the editor always shown, the records scrolled under an open editor, the
// view giving up its input, a value posted from the editor, the editor
// placed when the view paints, and the wheel.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/user/input.h"
#include "platform/user/keys.h"
#include "ui/data/controller/data_controller.h"
#include "ui/editors/edit_control.h"
#include "ui/editors/text_edit.h"
#include "ui/editors/text_edit_properties.h"
#include "ui/editors_ext/repository_items.h"
#include "ui/grid/data/grid_data_controller.h"
#include "ui/grid/table/custom_table_options.h"
#include "ui/grid/table/editing_controller.h"
#include "ui/grid/table/grid_table_controller.h"
#include "ui/grid/table/tests/grid_layout_support.h"
#include "ui/grid/view/grid_site.h"

namespace grid::testing {
namespace {

using platform::TPoint;
using platform::TRect;
using platform::Variant;

// More stops than the grid shows at once.
std::vector<std::string> Names() {
    std::vector<std::string> names = {"Автовокзал", "Рынок", "Школа", "Больница"};
    while (names.size() < 30) names.push_back("Остановка " + std::to_string(names.size() + 1));
    return names;
}

class TableEditingTest : public GridLayoutTest {
protected:
    // The stops on a grid of their own, "№" never focused, the name of the
    // first stop focused.
    void SetUp() override {
        GridLayoutTest::SetUp();
        platform::SetKeyboardLayout(platform::KeyboardLayout::Russian);
        view = StopsTable(Names(), NewGrid(10, 10, 360, 200, foundation::lfStandard));
        FocusFirstName(view);
    }
    void TearDown() override {
        platform::SetKeyboardLayout(platform::KeyboardLayout::UsEnglish);
        GridLayoutTest::TearDown();
    }
    TcxGridTableController* Ctl() { return static_cast<TcxGridTableController*>(view->Controller()); }
    TcxGridDataController* Data() { return view->GridDataController(); }
    editors::TcxCustomEdit* Editor() { return Ctl()->EditingController()->Edit(); }
    std::string InEdit() {
        TcxCustomGridTableItem* item = Ctl()->ItemInEdit();
        return item ? std::to_string(Ctl()->FocusedRowPosition()) + " " + item->Caption() : "none";
    }
    TPoint CellPoint(int row, int column) {
        const TRect& r = Row(view, row - Ctl()->TopRecordIndex())->CellBounds;
        const TRect& header = Info(view)->HeaderViewInfo()->Items(column)->CellBounds;
        return view->Site()->ClientToScreen({(header.Left + header.Right) / 2, (r.Top + r.Bottom) / 2});
    }
    void ClickCell(int row, int column) {
        const TPoint p = CellPoint(row, column);
        Run(platform::GetDoubleClickTime() + 50);
        screen->Click(p.X, p.Y);
        Pump();
    }
    void Press(std::uint16_t key) {
        screen->PressKey(key);
        Pump();
    }
    std::string Shown() {
        auto* edit = dynamic_cast<editors::TcxCustomTextEdit*>(Editor());
        return edit ? edit->DisplayText() : "no editor";
    }

    TcxGridTableView* view = nullptr;
};

// With the editor always shown, a click opens the editor of the cell
// clicked only, not first that of the column focused before in the record
// clicked; a click on a cell that cannot take the focus moves to its record
// and opens the editor of the focused column there once the click is over.
TEST_F(TableEditingTest, AClickWithTheEditorAlwaysShownOpensOneEditor) {
    struct Case {
        const char* name;
        int column;
        std::vector<std::string> asked;
        const char* inEdit;
    };
    const Case cases[] = {
        {"a name's neighbour", 2, {"2 Км"}, "2 Км"},
        {"a stop's number", 0, {"2 Название"}, "2 Название"},
    };
    view->TableOptionsBehavior()->SetAlwaysShowEditor(true);
    std::vector<std::string> asked;
    view->OnEditing = [&](TcxCustomGridView*, TcxCustomGridTableItem* item, bool&) {
        asked.push_back(std::to_string(Ctl()->FocusedRowPosition()) + " " + item->Caption());
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ctl()->FocusRecordIndex(0);
        view->ColumnAt(1)->Focus();
        Ctl()->CheckEdit();
        Pump();
        ASSERT_EQ(InEdit(), "0 Название");
        asked.clear();
        ClickCell(2, c.column);
        EXPECT_EQ(asked, c.asked);
        EXPECT_EQ(InEdit(), c.inEdit);
    }
}

// With the editor always shown, a check asked for while the grid is locked
// opens the editor once the grid's update ends.
TEST_F(TableEditingTest, AnEditorCheckUnderTheGridsLockRunsWhenTheLockEnds) {
    view->TableOptionsBehavior()->SetAlwaysShowEditor(true);
    Pump();
    ASSERT_EQ(InEdit(), "none");
    view->GridControl()->BeginUpdate();
    Ctl()->CheckEdit();
    EXPECT_EQ(InEdit(), "none");
    view->GridControl()->EndUpdate();
    Pump();
    EXPECT_EQ(InEdit(), "0 Название");
}

// Records scrolled under an open editor take it along with its cell; one
// scrolled out of sight parks it and one scrolled back shows it again.
TEST_F(TableEditingTest, AnOpenEditorFollowsItsCellWhenTheRecordsScroll) {
    Ctl()->FocusRecordIndex(2);
    Press(platform::VK_F2);
    ASSERT_NE(Editor(), nullptr);
    auto cellTop = [&] {
        return Row(view, 2 - Ctl()->TopRecordIndex())->CellBounds.Top + 1;
    };
    ASSERT_EQ(Editor()->Top(), cellTop());
    ASSERT_TRUE(screen->TypeText("Вокзал"));
    Ctl()->SetTopRecordIndex(1);
    Pump();
    EXPECT_EQ(Editor()->Top(), cellTop());
    ASSERT_TRUE(screen->SaveWindowScreenshot(form->Handle(), OutputPath("grid_editor_scrolled.png")));
    Ctl()->SetTopRecordIndex(3);
    Pump();
    EXPECT_EQ(Editor()->Left(), kParkedSiteLeft);
    Ctl()->SetTopRecordIndex(0);
    Pump();
    EXPECT_EQ(Editor()->Top(), cellTop());
    EXPECT_NE(Editor()->Left(), kParkedSiteLeft);
}

// The view giving up its input closes the editor keeping what was typed and
// posts the record, as when another view of the grid takes the focus.
TEST_F(TableEditingTest, EndingTheInputClosesTheEditorAndPostsTheRecord) {
    Press(platform::VK_F2);
    ASSERT_TRUE(screen->TypeText("Вокзал"));
    Pump();
    ASSERT_NE(Editor(), nullptr);
    Ctl()->EndInput();
    EXPECT_EQ(Ctl()->ItemInEdit(), nullptr);
    EXPECT_FALSE(Data()->IsEditing());
    EXPECT_EQ(Data()->ResolveRowValue(0, 1).ToString(), "Вокзал");
}

// A key that asked to edit the record but changed nothing leaves no value
// of the record counted as changing once the editor posts and closes.
TEST_F(TableEditingTest, ClosingTheEditorLeavesNoValueChanging) {
    Data()->Edit();
    Press(platform::VK_F2);
    Press(platform::VK_END);
    Press(platform::VK_DELETE);
    ASSERT_TRUE(Data()->EditState() & data::dceChanging);
    Press(platform::VK_RETURN);
    EXPECT_EQ(Ctl()->ItemInEdit(), nullptr);
    EXPECT_TRUE(Data()->IsEditing());
    EXPECT_FALSE(Data()->EditState() & data::dceChanging);
}

// The editor takes the bounds and style of a cell laid out anew when the
// view is painted next, once however often the layout was made meanwhile:
// the view hears it placed once.
TEST_F(TableEditingTest, AnEditorIsPlacedOverItsMovedCellOnceWhenTheViewPaints) {
    int placed = 0;
    view->OnInitEdit = [&](TcxCustomGridView*, TcxCustomGridTableItem*, editors::TcxCustomEdit*) { ++placed; };
    Press(platform::VK_F2);
    ASSERT_NE(Editor(), nullptr);
    placed = 0;
    for (const int width : {40, 50, 60}) view->ColumnAt(0)->SetWidth(width);
    EXPECT_EQ(placed, 0);
    Pump();
    EXPECT_EQ(placed, 1);
    const TRect& cell = Row(view, 0)->Cells(1)->CellBounds;
    EXPECT_EQ(Editor()->Left(), cell.Left + 1);
    EXPECT_EQ(Editor()->BoundsRect().Right, cell.Right - 1);
    EXPECT_TRUE(screen->SaveWindowScreenshot(form->Handle(), OutputPath("grid_editor_moved_cell.png")));
}

// A cell whose hot button changes under the mouse repaints itself only: a
// layout that moved no cell then leaves the open editor as it was.
TEST_F(TableEditingTest, AButtonHotTrackedInAnotherCellLeavesTheOpenEditorAlone) {
    view->ColumnAt(2)->SetPropertiesClassName("TcxCalcEditProperties");
    view->OptionsView()->SetShowEditButtons(gsebAlways);
    Settle(view);
    int placed = 0;
    view->OnInitEdit = [&](TcxCustomGridView*, TcxCustomGridTableItem*, editors::TcxCustomEdit*) { ++placed; };
    Press(platform::VK_F2);
    ASSERT_NE(Editor(), nullptr);
    const TRect shown = Editor()->BoundsRect();
    struct Case {
        const char* name;
        bool hotTracked;
        int placedAgain;
    };
    const Case cases[] = {
        {"the mouse still", false, 1},
        {"the mouse onto a button of another row", true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TcxGridDataCellViewInfo* km = Row(view, 2)->Cells(2);
        const TPoint text = view->Site()->ClientToScreen({km->CellBounds.Left + 3, km->CellBounds.Top + 3});
        screen->MoveMouse(text.X, text.Y);
        Pump();
        placed = 0;
        view->LayoutChanged();
        if (c.hotTracked) {
            const TRect& button = Row(view, 2)->Cells(2)->EditViewInfo()->Buttons.at(0)->Bounds;
            const TPoint p = view->Site()->ClientToScreen({(button.Left + button.Right) / 2, (button.Top + button.Bottom) / 2});
            screen->MoveMouse(p.X, p.Y);
        }
        Pump();
        EXPECT_EQ(Row(view, 2)->Cells(2)->EditViewInfo()->SelectedButton, c.hotTracked ? 0 : -1);
        EXPECT_EQ(placed, c.placedAgain);
        EXPECT_TRUE(Editor()->BoundsRect() == shown);
    }
}

// The value posted may choose other properties for the record: the editor
// it was typed in takes them on as it closes.
TEST_F(TableEditingTest, ClosingTheEditorGivesItThePropertiesThePostedValueChooses) {
    view->ColumnAt(1)->SetPropertiesClassName("TcxTextEditProperties");
    auto* own = dynamic_cast<editors::TcxTextEditProperties*>(view->ColumnAt(1)->Properties());
    ASSERT_NE(own, nullptr);
    own->SetMaxLength(18);
    editors::TcxTextEditProperties terminus(nullptr);
    terminus.SetMaxLength(12);
    view->ColumnAt(1)->OnGetPropertiesForEdit = [&](TcxCustomGridTableItem*, TcxCustomGridRecord*,
                                                    editors::TcxCustomEditProperties*& properties) {
        if (Data()->GetEditValue(1).ToString() == "Вокзал") properties = &terminus;
    };
    Press(platform::VK_F2);
    editors::TcxCustomEdit* edit = Editor();
    ASSERT_NE(edit, nullptr);
    ASSERT_EQ(static_cast<editors::TcxTextEditProperties*>(edit->ActiveProperties())->MaxLength(), 18);
    Press(platform::VK_END);
    for (int i = 0; i < 10; ++i) Press(platform::VK_BACK);
    ASSERT_TRUE(screen->TypeText("Вокзал"));
    Pump();
    Press(platform::VK_RETURN);
    EXPECT_EQ(Ctl()->ItemInEdit(), nullptr);
    EXPECT_EQ(Data()->ResolveRowValue(0, 1).ToString(), "Вокзал");
    EXPECT_EQ(static_cast<editors::TcxTextEditProperties*>(edit->ActiveProperties())->MaxLength(), 12);
}

// A turn of the wheel goes to OnMouseWheel, then to the handler of its
// direction; what none handles scrolls the records.
TEST_F(TableEditingTest, TheWheelAsksTheHandlerOfItsDirectionBeforeScrolling) {
    struct Case {
        const char* name;
        int delta;
        bool wheelHandles, directionHandles;
        const char* asked;
        bool scrolls;
    };
    const Case cases[] = {
        {"down, handled by its handler", -120, false, true, "wheel down", false},
        {"up, handled by its handler", 120, false, true, "wheel up", false},
        {"down, unhandled", -120, false, false, "wheel down", true},
        {"down, handled by OnMouseWheel", -120, true, true, "wheel", false},
    };
    std::string asked;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const bool up = c.delta > 0;
        Ctl()->SetTopRecordIndex(up ? 4 : 0);
        Pump();
        asked.clear();
        view->SetOnMouseWheel([&](platform::TObject*, platform::TShiftState, int, TPoint, bool& handled) {
            asked += "wheel";
            handled = c.wheelHandles;
        });
        auto byDirection = [&](const char* name) {
            return [&, name](platform::TObject* sender, platform::TShiftState, TPoint, bool& handled) {
                EXPECT_EQ(sender, view);
                asked += std::string(" ") + name;
                handled = c.directionHandles;
            };
        };
        view->OnMouseWheelDown = byDirection("down");
        view->OnMouseWheelUp = byDirection("up");
        const TPoint p = CellPoint(Ctl()->TopRecordIndex(), 1);
        screen->Wheel(p.X, p.Y, c.delta);
        Pump();
        EXPECT_EQ(asked, c.asked);
        EXPECT_EQ(Ctl()->TopRecordIndex() != (up ? 4 : 0), c.scrolls);
    }
}

// A value written into the cell under an open editor shows in it, however
// the data controller reports it, unless the user has typed there: what is
// typed stays until it is posted or dropped.
TEST_F(TableEditingTest, AnOpenEditorShowsAValueWrittenUnderItButKeepsTypedText) {
    struct Case {
        const char* name;
        const char* typed;
        std::function<void()> write;
        const char* shown;
    };
    const Case cases[] = {
        {"one value", "", [&] { Data()->SetValue(0, 1, Variant("Новое")); }, "Новое"},
        {"in an update", "",
         [&] {
             Data()->BeginUpdate();
             Data()->SetValue(0, 1, Variant("Новое"));
             Data()->SetValue(1, 1, Variant("Базар"));
             Data()->EndUpdate();
         },
         "Новое"},
        {"typed in", "Вокзал", [&] { Data()->SetValue(0, 1, Variant("Новое")); }, "Вокзал"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Data()->SetValue(0, 1, Variant("Автовокзал"));
        Press(platform::VK_F2);
        ASSERT_EQ(Shown(), "Автовокзал");
        if (*c.typed) {
            ASSERT_TRUE(screen->TypeText(c.typed));
        }
        Pump();
        c.write();
        Pump();
        EXPECT_EQ(Data()->ResolveRowValue(0, 1).ToString(), "Новое");
        EXPECT_EQ(Shown(), c.shown);
        Press(platform::VK_ESCAPE);
        Press(platform::VK_ESCAPE);
        ASSERT_EQ(InEdit(), "none");
    }
}

// A column bound to a repository item opens an editor that follows the
// item: made read-only there, the open editor takes no more typing. The
// editor leaves the item when it closes.
TEST_F(TableEditingTest, AnEditorOfARepositoryItemFollowsTheItem) {
    editors::TcxEditRepositoryItem* shared = editors::cxSharedEditRepository()->MakeItem(
        platform::ClassRef<editors::TcxEditRepositoryItem>::Of<editors::TcxEditRepositoryTextItem>());
    view->ColumnAt(1)->SetRepositoryItem(shared);
    Settle(view);
    Press(platform::VK_F2);
    editors::TcxCustomEdit* edit = Editor();
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->RepositoryItem(), shared);
    EXPECT_EQ(view->ColumnAt(1)->DisplayProperties(), shared->Properties());
    Press(platform::VK_END);
    ASSERT_TRUE(screen->TypeText("1"));
    Pump();
    ASSERT_EQ(Shown(), "Автовокзал1");
    shared->Properties()->SetReadOnly(true);
    Pump();
    ASSERT_TRUE(screen->TypeText("2"));
    Press(platform::VK_BACK);
    EXPECT_EQ(Shown(), "Автовокзал1");
    EXPECT_TRUE(screen->SaveWindowScreenshot(form->Handle(), OutputPath("grid_editor_read_only_item.png")));
    Press(platform::VK_ESCAPE);
    Press(platform::VK_ESCAPE);
    ASSERT_EQ(InEdit(), "none");
    EXPECT_EQ(edit->RepositoryItem(), nullptr);
    EXPECT_EQ(view->ColumnAt(1)->DisplayProperties(), shared->Properties());
    view->ColumnAt(1)->SetRepositoryItem(nullptr);
    platform::TObject::Free(shared);
}

// An item started editing by its index opens its editor when it can be
// edited; "№", never focused, cannot.
TEST_F(TableEditingTest, AnItemStartsEditingByItsIndexWhenItCan) {
    struct Case {
        int index;
        bool editing;
        const char* inEdit;
    };
    for (const Case& c : {Case{1, true, "0 Название"}, Case{0, false, "none"}}) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(view->StartItemEditing(c.index), c.editing);
        EXPECT_EQ(InEdit(), c.inEdit);
        Press(platform::VK_ESCAPE);
    }
}

}  // namespace
}  // namespace grid::testing
