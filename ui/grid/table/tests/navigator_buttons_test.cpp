// The view's navigator clicked with the mouse: its buttons move and change
// the records as the keys do, asking what the keys ask.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/forms/message_dialog.h"
#include "platform/forms/screen.h"
#include "platform/user/input.h"
#include "platform/user/keys.h"
#include "ui/controls/lists/navigator_buttons.h"
#include "ui/controls/lists/navigator_view_info.h"
#include "ui/grid/data/grid_data_controller.h"
#include "ui/grid/table/custom_table_options.h"
#include "ui/grid/table/grid_table_controller.h"
#include "ui/grid/table/tests/grid_layout_support.h"
#include "ui/grid/view/grid_site.h"

namespace grid::testing {
namespace {

using platform::TPoint;
using platform::TRect;

class NavigatorButtonsTest : public GridLayoutTest {
protected:
    // Eight stops with the navigator under them, the name of the first
    // focused.
    void SetUp() override {
        GridLayoutTest::SetUp();
        view = StopsTable({"Автовокзал", "Рынок", "Школа", "Больница", "Парк", "Завод", "Вокзал", "Депо"},
                          NewGrid(10, 10, 380, 270, foundation::lfStandard));
        view->OptionsView()->SetNavigator(true);
        FocusFirstName(view);
    }
    TcxGridTableController* Ctl() { return static_cast<TcxGridTableController*>(view->Controller()); }
    TcxGridDataController* Data() { return view->GridDataController(); }
    int Row() { return Ctl()->FocusedRowPosition(); }
    void Click(int buttonIndex) {
        controls::TcxNavigatorViewInfo* navigator = Info(view)->Navigator();
        for (int i = 0; i < navigator->ButtonCount(); ++i) {
            controls::TcxNavigatorButtonViewInfo* button = navigator->ButtonInfo(i);
            if (button->Button->Index() != buttonIndex) continue;
            const TRect& r = button->Bounds;
            const TPoint p = view->Site()->ClientToScreen({(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
            Run(platform::GetDoubleClickTime() + 50);
            screen->MoveMouse(p.X, p.Y);
            Pump();
            screen->Click(p.X, p.Y);
            Pump();
            return;
        }
        ADD_FAILURE() << "no navigator button " << buttonIndex;
    }

    TcxGridTableView* view = nullptr;
};

// "Delete" asks as the Delete key does: Cancel keeps the record, OK deletes
// it; with the confirmation off it deletes at once.
TEST_F(NavigatorButtonsTest, DeleteAsksForConfirmation) {
    struct Case {
        const char* name;
        bool confirmation;
        std::uint16_t answer;
        const char* asked;
        int rows;
    };
    const Case cases[] = {
        {"cancelled", true, platform::VK_ESCAPE, "Confirm", 8},
        {"confirmed", true, platform::VK_RETURN, "Confirm", 7},
        {"not asked", false, 0, "", 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        view->TableOptionsData()->SetDeletingConfirmation(c.confirmation);
        std::string asked;
        screen->SetIdleHandler([&] {
            auto* dialog = dynamic_cast<platform::TMessageForm*>(platform::Screen->ActiveForm());
            if (dialog && dialog->Visible() && asked.empty()) {
                asked = dialog->Caption();
                screen->PressKey(c.answer);
            }
            return true;
        });
        Click(controls::NBDI_DELETE);
        screen->SetIdleHandler(nullptr);
        EXPECT_EQ(asked, c.asked);
        EXPECT_EQ(Data()->RowTotal(), c.rows);
    }
}

// "Next" and "Prior" pass over a record OnCanFocusRecord refuses, as Down
// and Up do.
TEST_F(NavigatorButtonsTest, NextAndPriorPassOverARefusedRecord) {
    view->OnCanFocusRecord = [](TcxCustomGridView*, TcxCustomGridRecord* record, bool& allow) {
        allow = record->Index() != 1;
    };
    screen->PressKey(platform::VK_DOWN);
    Pump();
    ASSERT_EQ(Row(), 2);
    screen->PressKey(platform::VK_UP);
    Pump();
    ASSERT_EQ(Row(), 0);
    Click(controls::NBDI_NEXT);
    EXPECT_EQ(Row(), 2);
    Click(controls::NBDI_PRIOR);
    EXPECT_EQ(Row(), 0);
    EXPECT_TRUE(screen->SaveWindowScreenshot(form->Handle(), OutputPath("grid_navigator_next.png")));
}

// A record inserted by "Insert" focuses the first cell when the options ask
// for it; otherwise the column focused before stays focused.
TEST_F(NavigatorButtonsTest, InsertFocusesTheFirstCellWhenAsked) {
    for (const bool first : {false, true}) {
        SCOPED_TRACE(first);
        view->TableOptionsBehavior()->SetFocusFirstCellOnNewRecord(first);
        Ctl()->FocusRecordIndex(2);
        view->ColumnAt(2)->Focus();
        Pump();
        Click(controls::NBDI_INSERT);
        ASSERT_TRUE(Data()->EditState() & data::dceInsert);
        EXPECT_EQ(view->FocusedItem(), first ? view->ColumnAt(1) : view->ColumnAt(2));
        Click(controls::NBDI_CANCEL);
        ASSERT_FALSE(Data()->IsEditing());
    }
}

}  // namespace
}  // namespace grid::testing
