// The in-place editor as it is made and laid over its cell: its text lies
// where the cell drew the value, and the focus moving while the grid makes
// it is not the grid's leaving.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/user/keys.h"
#include "ui/editors/edit_control.h"
#include "ui/editors/text_edit.h"
#include "ui/editors/text_edit_properties.h"
#include "ui/grid/table/editing_controller.h"
#include "ui/grid/table/grid_table_controller.h"
#include "ui/grid/table/tests/grid_layout_support.h"
#include "ui/grid/view/grid_site.h"

namespace grid::testing {
namespace {

using platform::TPoint;
using platform::TRect;

// Editors of this kind take the input focus as they are made, as one that
// builds and focuses a window of its own does.
class TFocusTakingProperties : public platform::Derive<TFocusTakingProperties, editors::TcxTextEditProperties> {
public:
    using Derive::Derive;
    editors::TcxCustomEdit* CreateContainer(platform::TComponent* owner, bool isInplace) override {
        editors::TcxCustomEdit* edit = Derive::CreateContainer(owner, isInplace);
        if (taker) taker->SetFocus();
        return edit;
    }
    platform::TWinControl* taker = nullptr;
};

int Luminance(std::uint32_t p) { return (30 * ((p >> 16) & 0xFF) + 59 * ((p >> 8) & 0xFF) + 11 * (p & 0xFF)) / 100; }

class InplaceEditorTest : public GridLayoutTest {
protected:
    void SetUp() override {
        GridLayoutTest::SetUp();
        view = StopsTable({"Автовокзал", "Рынок", "Школа", "Больница"}, NewGrid(10, 10, 360, 200, foundation::lfStandard));
        FocusFirstName(view);
    }
    TcxGridTableController* Ctl() { return static_cast<TcxGridTableController*>(view->Controller()); }
    editors::TcxCustomEdit* Editor() { return Ctl()->EditingController()->Edit(); }
    std::string InEdit() {
        TcxCustomGridTableItem* item = Ctl()->ItemInEdit();
        return item ? std::to_string(Ctl()->FocusedRowPosition()) + " " + item->Caption() : "none";
    }
    std::string Shown() {
        auto* edit = dynamic_cast<editors::TcxCustomTextEdit*>(Editor());
        return edit ? edit->DisplayText() : "no editor";
    }
    void Press(std::uint16_t key) {
        screen->PressKey(key);
        Pump();
    }
    // The box of the dark pixels (text) inside a rectangle of the site, in
    // the site's coordinates; empty when there are none.
    TRect InkBox(const TRect& r) {
        const std::vector<std::uint32_t> shot = screen->ComposeScreen();
        const TPoint origin = view->Site()->ClientToScreen({0, 0});
        TRect box{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
        for (int y = r.Top; y < r.Bottom; ++y)
            for (int x = r.Left; x < r.Right; ++x) {
                const std::uint32_t p = shot.at(static_cast<std::size_t>((origin.Y + y) * screen->width() + origin.X + x));
                if (Luminance(p) >= 0x80) continue;
                box.Left = std::min(box.Left, x);
                box.Top = std::min(box.Top, y);
                box.Right = std::max(box.Right, x + 1);
                box.Bottom = std::max(box.Bottom, y + 1);
            }
        return box.Left == INT_MAX ? TRect{} : box;
    }

    TcxGridTableView* view = nullptr;
};

// The editor shows its text where the cell drew the value: opened over a
// name, the first letters stay where they were.
TEST_F(InplaceEditorTest, TheEditorsTextLiesWhereTheCellDrewIt) {
    const TRect bounds = Row(view, 1)->Cells(1)->CellBounds;
    // The first letters only, inside the cell's focus rectangle: the caret
    // stands after the last.
    const TRect letters{bounds.Left + 3, bounds.Top + 3, bounds.Left + 30, bounds.Bottom - 3};
    const TRect drawn = InkBox(letters);
    ASSERT_FALSE(platform::IsRectEmpty(&drawn));
    ASSERT_TRUE(screen->SaveWindowScreenshot(form->Handle(), OutputPath("grid_editor_text_before.png")));
    Ctl()->FocusRecordIndex(1);
    Pump();
    Press(platform::VK_F2);
    ASSERT_NE(Editor(), nullptr);
    Press(platform::VK_END);
    ASSERT_TRUE(screen->SaveWindowScreenshot(form->Handle(), OutputPath("grid_editor_text_after.png")));
    const TRect shown = InkBox(letters);
    EXPECT_EQ(shown.Left, drawn.Left);
    EXPECT_EQ(shown.Top, drawn.Top);
    EXPECT_EQ(shown.Bottom, drawn.Bottom);
}

// The focus moving while the grid makes the editor is the editor's coming,
// not the grid's leaving: the grid counts as focused while the editor is
// open in it, the editor takes what is typed, and moving on to another
// control closes it with its value kept.
TEST_F(InplaceEditorTest, TheFocusMovingWhileTheEditorIsMadeIsNotTheGridsLeaving) {
    auto* other = new editors::TcxTextEdit(form);
    other->SetParent(form);
    other->SetBounds(10, 230, 100, 21);
    TFocusTakingProperties properties(nullptr);
    properties.taker = other;
    view->ColumnAt(1)->OnGetPropertiesForEdit = [&](TcxCustomGridTableItem*, TcxCustomGridRecord*,
                                                    editors::TcxCustomEditProperties*& chosen) {
        chosen = &properties;
    };
    view->OptionsSelection()->SetMultiSelect(true);
    view->TableViewData()->Records(2)->SetSelected(true);
    Pump();
    Press(platform::VK_F2);
    ASSERT_EQ(InEdit(), "0 Название");
    ASSERT_NE(Editor(), nullptr);
    EXPECT_TRUE(Editor()->Visible());
    EXPECT_TRUE(Editor()->Focused());
    EXPECT_TRUE(view->GridControl()->ControlFocusState()) << "the grid's editor has the focus";
    Press(platform::VK_END);
    ASSERT_TRUE(screen->TypeText("1"));
    Pump();
    EXPECT_EQ(Shown(), "Автовокзал1");
    const TPoint p = other->ClientToScreen({20, 10});
    screen->Click(p.X, p.Y);
    Pump();
    EXPECT_TRUE(other->Focused());
    EXPECT_EQ(InEdit(), "none");
    EXPECT_EQ(view->GridDataController()->ResolveRowValue(0, 1).ToString(), "Автовокзал1");
    // The rows show their selection as one without the focus, as a repaint
    // does.
    const std::vector<std::uint32_t> shown = screen->ComposeScreen();
    ASSERT_TRUE(screen->SaveWindowScreenshot(form->Handle(), OutputPath("grid_editor_focus_taken_left.png")));
    view->Site()->Invalidate();
    Pump();
    EXPECT_TRUE(shown == screen->ComposeScreen());
}

// The user leaves the grid with a value typed into a cell: a click on
// another field and Tab (the grid being last in the tab order) close the
// editor with the value in the record; another window taking the input
// leaves the editor open with its text. Either way the grid gives up its
// focus state and its rows show a selection without the focus, as a
// repaint does, and takes the state back with the focus.
TEST_F(InplaceEditorTest, LeavingTheGridGivesUpItsFocusStateAndKeepsTheTypedValue) {
    auto* other = new editors::TcxTextEdit(form);
    other->SetParent(form);
    other->SetBounds(10, 230, 100, 21);
    other->SetTabOrder(0);
    view->OptionsSelection()->SetMultiSelect(true);
    struct Case {
        const char* name;
        std::function<void()> leave;
        bool editorStays;
    };
    const Case cases[] = {
        {"a click on another field",
         [&] {
             const TPoint p = other->ClientToScreen({20, 10});
             screen->Click(p.X, p.Y);
             Pump();
         },
         false},
        {"Tab", [&] { Press(platform::VK_TAB); }, false},
        {"another window active",
         [&] {
             screen->DeactivateApplication();
             Pump();
         },
         true},
    };
    int row = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        view->Site()->SetFocus();
        Pump();
        Ctl()->FocusRecordIndex(row);
        view->ColumnAt(1)->Focus();
        view->TableViewData()->Records(3)->SetSelected(true);
        Pump();
        ASSERT_TRUE(screen->TypeText("Depo"));
        Pump();
        ASSERT_EQ(InEdit(), std::to_string(row) + " Название");
        const std::string typed = Shown();
        ASSERT_TRUE(view->GridControl()->ControlFocusState());

        c.leave();
        EXPECT_FALSE(view->HasInputFocus());
        EXPECT_FALSE(view->GridControl()->ControlFocusState()) << "the focus is elsewhere";
        if (c.editorStays) {
            EXPECT_EQ(InEdit(), std::to_string(row) + " Название");
            EXPECT_EQ(Shown(), typed);
        } else {
            EXPECT_TRUE(other->Focused());
            EXPECT_EQ(InEdit(), "none");
            EXPECT_EQ(view->GridDataController()->ResolveRowValue(row, 1).ToString(), typed);
        }
        const std::vector<std::uint32_t> shown = screen->ComposeScreen();
        ASSERT_TRUE(screen->SaveWindowScreenshot(
            form->Handle(), OutputPath("grid_editor_left_" + std::to_string(row) + ".png")));
        view->Site()->Invalidate();
        Pump();
        EXPECT_TRUE(shown == screen->ComposeScreen()) << "the rows show the focus as a repaint does";

        if (c.editorStays) {
            screen->ActivateApplication(form->Handle());
            Pump();
            EXPECT_TRUE(view->GridControl()->ControlFocusState()) << "the focus is back";
            Press(platform::VK_RETURN);
            EXPECT_EQ(view->GridDataController()->ResolveRowValue(row, 1).ToString(), typed);
        }
        ++row;
    }
}

}  // namespace
}  // namespace grid::testing
