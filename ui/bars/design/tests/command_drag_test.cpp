// A command dragged out of the customization dialog's list lands on a
// toolbar as a new link of the command; dropped outside the bars it adds
// nothing; at design time dropped on a category it moves there, and over
// the submenu editor the editor's menu opens.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/forms/std_listbox.h"
#include "platform/user/system.h"
#include "ui/bars/core/bar.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/customize/customization_form.h"
#include "ui/bars/customize/design_dialogs.h"
#include "ui/bars/customize/tests/customize_test_support.h"
#include "ui/bars/items/bar_buttons.h"
#include "ui/bars/items/bar_sub_items.h"
#include "ui/bars/items/item_links.h"
#include "ui/bars/windows/toolbar_control.h"

namespace bars::testing {
namespace {

using platform::TPoint;

class CommandDragTest : public CustomizeTest {
protected:
    std::vector<std::string> Links(TdxBar* bar) {
        std::vector<std::string> result;
        for (int i = 0; i < bar->ItemLinks()->Count(); ++i) result.push_back(bar->ItemLinks()->LinkAt(i)->Item()->Caption());
        return result;
    }
};

TEST_F(CommandDragTest, ACommandDraggedFromTheDialogLandsOnTheToolbar) {
    TdxBar* bar = bars[0];
    bar->SetDockingStyle(dsTop);
    for (int i = 0; i < 3; ++i) bar->ItemLinks()->AddItem(items[static_cast<std::size_t>(i)]);
    bar->SetVisible(true);
    Pump();
    TdxBarCustomizationForm* dialog = Open();
    ASSERT_TRUE(dialog);
    dialog->ActivateCommandsPage();
    Pump();
    struct Case {
        const char* what;
        bool onBar;
        std::vector<std::string> links;
    };
    for (const Case& c : {Case{"outside the bars", false, {"Создать", "Открыть", "Сохранить"}},
                          Case{"onto the second half of a link", true, {"Создать", "Открыть", "Вырезать", "Сохранить"}}}) {
        SCOPED_TRACE(c.what);
        const platform::TRect row = dialog->lbItems->ItemRect(1);
        const TPoint start = dialog->lbItems->ClientToScreen({row.Left + 40, (row.Top + row.Bottom) / 2});
        const platform::TRect link = bar->ItemLinks()->LinkAt(1)->ItemRect();
        const TPoint to = c.onBar ? ScreenPoint(WindowOf(bar), {link.Right - 3, (link.Top + link.Bottom) / 2})
                                  : TPoint{start.X, start.Y + 200};
        // The whole gesture is queued first: the drag runs its own loop. The
        // clock moves on so that the presses make no double click.
        screen->Advance(1000);
        screen->MouseDown(start.X, start.Y);
        screen->MoveMouse(start.X + platform::GetSystemMetrics(platform::SM_CXDRAG) + 1, start.Y);
        screen->MoveMouse(to.X, to.Y);
        screen->MouseUp(to.X, to.Y);
        Pump();
        EXPECT_EQ(Links(bar), c.links);
        EXPECT_FALSE(manager->IsDragging());
    }
}

// At design time the dialog's category list takes part: a command dropped
// on a category moves to it; dropped below the rows it stays.
TEST_F(CommandDragTest, AtDesignTimeACommandDroppedOnACategoryMovesToIt) {
    Design();
    TdxBarCustomizationForm* dialog = Open();
    ASSERT_TRUE(dialog);
    dialog->ActivateCommandsPage();
    Pump();
    struct Case {
        const char* what;
        int categoryRow;  // -1: below the rows
        int category;
    };
    for (const Case& c : {Case{"below the rows", -1, 0}, Case{"on the third category", 2, 2}}) {
        SCOPED_TRACE(c.what);
        const platform::TRect row = dialog->lbItems->ItemRect(1);
        const TPoint start = dialog->lbItems->ClientToScreen({row.Left + 40, (row.Top + row.Bottom) / 2});
        const platform::TRect target =
            dialog->lbCategories->ItemRect(c.categoryRow >= 0 ? c.categoryRow : dialog->lbCategories->Count() - 1);
        const int y = c.categoryRow >= 0 ? (target.Top + target.Bottom) / 2 : target.Bottom + 20;
        const TPoint to = dialog->lbCategories->ClientToScreen({target.Left + 20, y});
        screen->Advance(1000);
        screen->MouseDown(start.X, start.Y);
        screen->MoveMouse(start.X + platform::GetSystemMetrics(platform::SM_CXDRAG) + 1, start.Y);
        screen->MoveMouse(to.X, to.Y);
        screen->MouseUp(to.X, to.Y);
        Pump();
        EXPECT_EQ(items[4]->Category(), c.category);
        EXPECT_FALSE(manager->IsDragging());
    }
}

// Over the submenu editor its menu opens for the command dragged in.
TEST_F(CommandDragTest, OverTheSubMenuEditorItsMenuOpens) {
    Design();
    auto* sub = new TdxBarSubItem(form);
    sub->SetCaption("Файл");
    sub->ItemLinks()->AddItem(items[1]);
    ShowSubMenuEditor(sub->ItemLinks());
    Pump();
    TdxBarSubMenuEditor* editor = SubMenuEditor();
    ASSERT_TRUE(editor);
    sub->ItemLinks()->FreeBarControl();
    Pump();
    auto* dialog = dynamic_cast<TdxBarCustomizationForm*>(CustomizationForm());
    ASSERT_TRUE(dialog);
    dialog->ActivateCommandsPage();
    Pump();
    const platform::TRect row = dialog->lbItems->ItemRect(1);
    const TPoint start = dialog->lbItems->ClientToScreen({row.Left + 40, (row.Top + row.Bottom) / 2});
    const TPoint over = editor->ClientToScreen({editor->ClientWidth() / 2, editor->ClientHeight() / 2});
    screen->Advance(1000);
    screen->MouseDown(start.X, start.Y);
    screen->MoveMouse(start.X + platform::GetSystemMetrics(platform::SM_CXDRAG) + 1, start.Y);
    screen->MoveMouse(over.X, over.Y);
    screen->MouseUp(over.X, over.Y);
    Pump();
    EXPECT_TRUE(sub->ItemLinks()->BarControl()) << "the menu opened under the drag";
    EXPECT_EQ(sub->ItemLinks()->Count(), 1) << "dropped on the editor itself: nothing added";
    delete sub;
    Pump();
}

}  // namespace
}  // namespace bars::testing
