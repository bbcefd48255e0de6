// The customization dialog: opening and closing with customizing mode,
// the manager's handlers it chains, its lists and their notices, and the
// toolbar list's clicks and keys.
#include <gtest/gtest.h>

#include "platform/forms/form.h"
#include "platform/forms/label.h"
#include "platform/forms/page_control.h"
#include "platform/forms/std_buttons.h"
#include "platform/forms/std_listbox.h"
#include "platform/user/input.h"
#include "platform/user/keys.h"
#include "platform/user/messages.h"
#include "platform/user/system.h"
#include "platform/user/window.h"
#include "ui/bars/core/bar.h"
#include "ui/bars/core/bar_categories.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/customize/customization_form.h"
#include "ui/bars/customize/list_helpers.h"
#include "ui/bars/customize/tests/customize_test_support.h"
#include "ui/bars/items/bar_buttons.h"
#include "ui/bars/windows/bar_control.h"

namespace bars::testing {
namespace {

using platform::TPoint;
using platform::TRect;

// Drives the customization dialog the way a user would and checks both what its lists show and
// what the manager holds. A test usually opens the dialog by switching the manager to customizing,
// then works through list clicks, simulated mouse and key input or direct calls, and closes it
// through its button, the fixture or the manager. Input goes through the fixture's screen in
// screen coordinates, and Pump runs between the input and the checks. Handlers and hooks that a
// test installs are taken out again before it ends.
class CustomizationDialogTest : public CustomizeTest {
protected:
    // Gives the screen point `x` pixels from the row's left edge and halfway down the row, because
    // the simulated mouse works in screen coordinates while ItemRect answers in the list's own.
    TPoint RowPoint(platform::TCustomListBox* list, int row, int x) {
        const TRect rect = list->ItemRect(row);
        return list->ClientToScreen({rect.Left + x, (rect.Top + rect.Bottom) / 2});
    }
};

TEST_F(CustomizationDialogTest, OpensWithCustomizingAndShowsTheManagersLists) {
    TdxBarCustomizationForm* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(Rows(dialog->lbBarsList), (std::vector<std::string>{"Стандартная", "Форматирование", "Рисование"}));
    EXPECT_EQ(Rows(dialog->lbCategories), (std::vector<std::string>{"Файл", "Правка", "Вид", "Сервис"}));
    // The first category is current on opening, so the command list holds items 0, 4, 8 and so on
    // up to 28, eight rows in all.
    EXPECT_EQ(Rows(dialog->lbItems), CategoryCaptions(0));
    // At run time the first toolbar is selected and only one row at a time.
    EXPECT_FALSE(dialog->lbBarsList->MultiSelect());
    EXPECT_EQ(dialog->lbBarsList->ItemIndex(), 0);
    EXPECT_FALSE(dialog->tsCommands->TabVisible());
    EXPECT_FALSE(dialog->tsGroups->TabVisible());
    dialog->PageControl->SetActivePage(dialog->tsToolbars);
    // SaveWindow pumps before it takes the picture, so the page just made active is painted by
    // then.
    SaveWindow(dialog, "customize_runtime_toolbars.png");
    dialog->PageControl->SetActivePage(dialog->tsItems);
    dialog->lbItems->SetItemIndex(1);
    SaveWindow(dialog, "customize_runtime_commands.png");
    dialog->PageControl->SetActivePage(dialog->tsOptions);
    SaveWindow(dialog, "customize_runtime_options_enhanced.png");
}

TEST_F(CustomizationDialogTest, OpeningAndClosingFollowCustomizingOnce) {
    int shown = 0, hidden = 0;
    manager->OnShowCustomizingForm = [&](platform::TObject*) { ++shown; };
    manager->OnHideCustomizingForm = [&](platform::TObject*) { ++hidden; };
    TdxBarCustomizationForm* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(shown, 1);
    // The manager's form waits while the dialog is open.
    EXPECT_FALSE(platform::IsWindowEnabled(form->Handle()));

    // A second manager cannot open a second dialog.
    platform::TForm* other = MakeForm();
    auto* otherManager = new TdxBarManager(other);
    otherManager->SetCustomizing(true);
    Pump();
    // The second manager's request does not last: after the Pump it is out of customizing mode,
    // and the first dialog is still the current one.
    EXPECT_FALSE(otherManager->IsCustomizing());
    EXPECT_EQ(CustomizationForm(), dialog);

    // Closing from the dialog's side must also end the manager's customizing mode. The opposite
    // direction, from the manager to the dialog, is covered by LeavingCustomizingFreesTheDialog.
    dialog->BClose->Click();
    Pump();
    EXPECT_EQ(CustomizationForm(), nullptr);
    EXPECT_FALSE(manager->IsCustomizing());
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(platform::IsWindowEnabled(form->Handle()));
    // Exactly one, because closing the dialog and leaving customizing mode lead to each other; a
    // second pass through the hiding code would show up here and in `hidden`.
    EXPECT_EQ(services->Count("CustomizationForm hidden"), 1);
    delete other;
    // The lambdas hold references to this function's locals, while TearDown goes on using the
    // manager, so they must be gone before the counters are.
    manager->OnShowCustomizingForm = nullptr;
    manager->OnHideCustomizingForm = nullptr;
}

TEST_F(CustomizationDialogTest, OtherManagersFloatingBarsWaitWhileTheDialogIsOpen) {
    platform::TForm* other = MakeForm();
    auto* otherManager = new TdxBarManager(other);
    TdxBar* otherFloating = otherManager->Bars()->Add();
    otherFloating->SetCaption("Чужая");
    otherFloating->SetDockingStyle(dsNone);
    otherFloating->SetVisible(true);
    TdxBar* ownFloating = AddBar("Своя", dsNone);
    ownFloating->SetVisible(true);
    Pump();
    ASSERT_TRUE(otherFloating->IsFloatingShown());
    ASSERT_TRUE(ownFloating->IsFloatingShown());
    // The handles are taken before the dialog opens, so the checks during and after customizing
    // look at the same windows. A bar window recreated in between would fail the last checks.
    const platform::HWND otherWindow = otherFloating->Control()->Handle();
    const platform::HWND ownWindow = ownFloating->Control()->Handle();

    TdxBarCustomizationForm* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(platform::IsWindowEnabled(other->Handle()));
    EXPECT_FALSE(platform::IsWindowEnabled(otherWindow));
    // The customized manager's own floating bar stays usable.
    EXPECT_TRUE(platform::IsWindowEnabled(ownWindow));

    dialog->BClose->Click();
    Pump();
    EXPECT_TRUE(platform::IsWindowEnabled(other->Handle()));
    EXPECT_TRUE(platform::IsWindowEnabled(otherWindow));
    EXPECT_TRUE(platform::IsWindowEnabled(ownWindow));
    delete other;
}

TEST_F(CustomizationDialogTest, MergedToolbarsComeApartWhileCustomizing) {
    for (TdxBar* bar : {bars[0], bars[1]}) {
        bar->SetDockingStyle(dsTop);
        bar->SetVisible(true);
    }
    // One link for each bar, so that the merged bar's links can be told apart from its own by
    // count.
    bars[0]->ItemLinks()->AddItem(items[0]);
    bars[1]->ItemLinks()->AddItem(items[1]);
    bars[0]->Merge(bars[1]);
    Pump();
    ASSERT_EQ(bars[1]->MergedInto(), bars[0]);
    ASSERT_FALSE(bars[1]->Visible());
    // The merged count is recorded rather than written out. Opening has to bring it down to the
    // bar's own single link, and closing has to bring this same number back.
    const int mergedLinks = bars[0]->ItemLinks()->Count();

    TdxBarCustomizationForm* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(bars[1]->MergedInto(), nullptr);
    EXPECT_TRUE(bars[1]->Visible());
    EXPECT_EQ(bars[0]->ItemLinks()->Count(), 1);

    dialog->BClose->Click();
    Pump();
    EXPECT_EQ(bars[1]->MergedInto(), bars[0]);
    EXPECT_FALSE(bars[1]->Visible());
    EXPECT_EQ(bars[0]->ItemLinks()->Count(), mergedLinks);
}

TEST_F(CustomizationDialogTest, LeavingCustomizingFreesTheDialog) {
    Open();
    manager->SetCustomizing(false);
    // There is no Pump before this check: the dialog has to be gone by the time SetCustomizing
    // returns.
    EXPECT_EQ(CustomizationForm(), nullptr);
    EXPECT_EQ(services->Count("CustomizationForm hidden"), 1);
    EXPECT_TRUE(platform::IsWindowEnabled(form->Handle()));
}

TEST_F(CustomizationDialogTest, ChainsInFrontOfTheManagersHandlersAndGivesThemBack) {
    int barsChanges = 0, itemChanges = 0;
    // The handlers are kept in variables because the test later compares the manager's handlers
    // with these very objects, which shows that closing gave back the originals and not a wrapper.
    const foundation::TcxComponentCollection::TChangeEvent barsHandler =
        [&](platform::TObject*, foundation::TcxComponentCollectionItem*, foundation::TcxComponentCollectionNotification) {
            ++barsChanges;
        };
    const foundation::TcxComponentList::TChangeEvent itemsHandler =
        [&](platform::TObject*, platform::TComponent*, foundation::TcxComponentListChangeType) { ++itemChanges; };
    manager->Bars()->OnChange = barsHandler;
    manager->ItemList()->OnChange = itemsHandler;
    TdxBarCustomizationForm* dialog = Open();

    bars[1]->SetCaption("Таблица");
    // The bar handler must run exactly once for one caption change, while the item handler below
    // only has a lower bound and may run more often.
    EXPECT_EQ(barsChanges, 1);
    EXPECT_EQ(Rows(dialog->lbBarsList)[1], "Таблица");
    // Item 4 stands in row 1: the fixture gives item i the category i % 4, so category 0 shows
    // items 0, 4, 8 and so on.
    items[4]->SetCaption("Вырезать всё");
    EXPECT_GE(itemChanges, 1);
    EXPECT_EQ(Rows(dialog->lbItems)[1], "Вырезать всё");

    CloseDialog();
    EXPECT_TRUE(manager->Bars()->OnChange == barsHandler);
    EXPECT_TRUE(manager->ItemList()->OnChange == itemsHandler);
    bars[0]->SetCaption("Главная");
    // One call while the dialog was open and one after it closed make two. A larger number would
    // mean that the old handler is still reached twice.
    EXPECT_EQ(barsChanges, 2);
    manager->Bars()->OnChange = nullptr;
    manager->ItemList()->OnChange = nullptr;
}

TEST_F(CustomizationDialogTest, NoticesRefreshARowOrRebuildTheList) {
    TdxBarCustomizationForm* dialog = Open();
    dialog->lbItems->SetItemIndex(2);
    // The row is set in code, and the Click after it runs the dialog's own handling of a new
    // choice.
    dialog->lbItems->Click();
    const std::vector<std::string> before = Rows(dialog->lbItems);

    // A changed caption rewrites its row; the selection stays.
    items[8]->SetCaption("Найти далее");
    // The expected rows are the old ones with only row 2 replaced, which is item 8, so a refresh
    // that touched another row would fail as well.
    std::vector<std::string> expected = before;
    expected[2] = "Найти далее";
    EXPECT_EQ(Rows(dialog->lbItems), expected);
    EXPECT_EQ(dialog->lbItems->ItemIndex(), 2);

    // A new command of the category rebuilds the list with it.
    auto* added = new TdxBarButton(form);
    added->SetCaption("Отправить");
    // Joining the category is what should bring the button into the list. It was created last, so
    // it is expected in the last row, and without a Pump in between.
    added->SetCategory(0);
    expected.push_back("Отправить");
    EXPECT_EQ(Rows(dialog->lbItems), expected);

    // Choosing another category shows its commands.
    dialog->lbCategories->SetItemIndex(2);
    dialog->lbCategories->Click();
    EXPECT_EQ(Rows(dialog->lbItems), CategoryCaptions(2));
}

TEST_F(CustomizationDialogTest, AtRunTimeHiddenCategoriesAreLeftOut) {
    // With category 1 hidden, rows 0, 1 and 2 stand for categories 0, 2 and 3.
    manager->SetCategoryVisible(1, false);
    manager->CategoryList()->Put(3, "Вид");  // a name twice: rows map by position
    TdxBarCustomizationForm* dialog = Open();
    EXPECT_EQ(Rows(dialog->lbCategories), (std::vector<std::string>{"Файл", "Вид", "Вид"}));
    // Rows 1 and 2 carry the same name but must show different commands. A lookup by name could
    // not tell them apart and would give one category's commands for both rows.
    for (const auto& [row, category] : {std::pair{1, 2}, std::pair{2, 3}}) {
        dialog->lbCategories->SetItemIndex(row);
        dialog->lbCategories->Click();
        EXPECT_EQ(Rows(dialog->lbItems), CategoryCaptions(category)) << row;
    }
}

TEST_F(CustomizationDialogTest, ToolbarListClicksAndKeysToggleVisibility) {
    // One action on the second toolbar's row and its outcome. `x` plays no part when `space` is
    // set, and `beeps` counts only the beeps of that case.
    struct Case {
        const char* name;
        int x;          // from the row's left
        bool doubleClick;
        bool space;
        bool canClose;
        bool toggled;
        int beeps;
    };
    const Case cases[] = {
        {"single click on the check square", 6, false, false, true, true, 0},
        {"single click on the caption only selects", 60, false, false, true, false, 0},
        {"double click on the caption toggles once", 60, true, false, true, true, 0},
        {"space toggles the current row", 0, false, true, true, true, 0},
        {"a bar that cannot be hidden beeps", 6, false, false, false, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TdxBarCustomizationForm* dialog = Open();
        ASSERT_NE(dialog, nullptr);
        TdxBar* bar = bars[1];
        bar->SetAllowClose(c.canClose);
        // The result is judged as a change from this state, so a case does not depend on whether
        // the bar starts out shown or hidden.
        const bool wasVisible = bar->Visible();
        // The screen's beep counter keeps running over the cases, so each one compares against its
        // own starting value.
        const int beeps = screen->beeps();
        const TPoint point = RowPoint(dialog->lbBarsList, 1, c.x);
        if (c.space) {
            // The key goes to the focused control and acts on the current row, so both are set
            // before it is pressed.
            dialog->lbBarsList->SetItemIndex(1);
            dialog->lbBarsList->SetFocus();
            screen->PressKey(platform::VK_SPACE);
        } else if (c.doubleClick) {
            screen->DoubleClick(point.X, point.Y);
        } else {
            screen->Click(point.X, point.Y);
        }
        Pump();
        EXPECT_EQ(bar->Visible() != wasVisible, c.toggled);
        EXPECT_EQ(screen->beeps() - beeps, c.beeps);
        // The bar is put back to hidden and closable, so what one case did to it does not carry
        // over into the next.
        bar->SetVisible(false);
        bar->SetAllowClose(true);
        CloseDialog();
    }
}

TEST_F(CustomizationDialogTest, ListsShowTheStateOfTheirRows) {
    // The three rows end up in different states for one picture: the first bar visible, the second
    // row current, the third bar not closable.
    bars[0]->SetVisible(true);
    bars[2]->SetAllowClose(false);
    TdxBarCustomizationForm* dialog = Open();
    dialog->lbBarsList->SetItemIndex(1);
    SaveWindow(dialog->lbBarsList, "customize_toolbar_checks.png");
    // The helper sizes the rows to the text ("Zg" + 2), not the designed 13.
    EXPECT_GT(dialog->lbBarsList->ItemHeight(), 13);
}

TEST_F(CustomizationDialogTest, ListsScrollUnderTheWheelWithoutTakingTheFocus) {
    // Twenty more commands bring the first category to 28 rows, so that the list has something to
    // scroll.
    for (int i = 0; i < 20; ++i) {
        auto* button = new TdxBarButton(form);
        button->SetCaption("Маршрут " + std::to_string(i + 1));
        button->SetCategory(0);
    }
    TdxBarCustomizationForm* dialog = Open();
    dialog->ActivateCommandsPage();
    // The focus is placed outside the list first. The list must then scroll because the pointer is
    // over it, and the focus must still be on the button afterwards.
    dialog->BClose->SetFocus();
    Pump();
    const TPoint over = dialog->lbItems->ClientToScreen({40, 40});
    // 120 is one notch of the wheel. A negative delta scrolls towards the end of the list, so
    // TopIndex rises from 0, and the positive one below must lower it again.
    screen->Wheel(over.X, over.Y, -120);
    Pump();
    EXPECT_GT(dialog->lbItems->TopIndex(), 0);
    EXPECT_TRUE(dialog->BClose->Focused());
    const int top = dialog->lbItems->TopIndex();
    screen->Wheel(over.X, over.Y, 120);
    Pump();
    EXPECT_LT(dialog->lbItems->TopIndex(), top);
}

TEST_F(CustomizationDialogTest, ACommandDragStartsPastTheDragThreshold) {
    // The lambda given to SetStartItemDragProc captures nothing, so it can reach the list only if
    // that is static. Being static it outlives the test, hence the clear before use.
    static std::vector<platform::TComponent*> dragged;
    dragged.clear();
    SetStartItemDragProc([](TdxBarManager*, platform::TComponent* item) { dragged.push_back(item); });
    TdxBarCustomizationForm* dialog = Open();
    dialog->ActivateCommandsPage();
    Pump();
    // The commands page was made active first, since a press can reach only a list that is
    // showing. Row 1 of category 0 is item 4, which the drag must report.
    const TPoint start = RowPoint(dialog->lbItems, 1, 40);
    const int threshold = platform::GetSystemMetrics(platform::SM_CXDRAG);
    screen->MouseDown(start.X, start.Y);
    Pump();
    // Moving by exactly the threshold is not a drag yet; one pixel more is. With a threshold of 4
    // and a press at x = 100, 104 starts nothing and 105 starts the drag.
    screen->MoveMouse(start.X + threshold, start.Y);
    Pump();
    EXPECT_TRUE(dragged.empty());
    screen->MoveMouse(start.X + threshold + 1, start.Y);
    Pump();
    screen->MouseUp(start.X + threshold + 1, start.Y);
    Pump();
    // A single entry is expected, so the further pumping and the release must not start the drag a
    // second time.
    EXPECT_EQ(dragged, std::vector<platform::TComponent*>{items[4]});
    SetStartItemDragProc(nullptr);
}

TEST_F(CustomizationDialogTest, CategoriesAreDraggedIntoPlaceWhileDesigning) {
    Design();
    TdxBarCustomizationForm* dialog = Open();
    dialog->ActivateCommandsPage();
    Pump();
    const TPoint from = RowPoint(dialog->lbCategories, 0, 20);
    const TPoint to = RowPoint(dialog->lbCategories, 2, 20);
    screen->MouseDown(from.X, from.Y);
    Pump();
    // The pointer travels in steps of 4 pixels with a Pump after each, so the drag sees moves
    // along the way. The steps can stop up to 3 pixels short, so a last move goes to the exact
    // target.
    for (int y = from.Y; y <= to.Y; y += 4) {
        screen->MoveMouse(from.X, y);
        Pump();
    }
    screen->MoveMouse(to.X, to.Y);
    Pump();
    screen->MouseUp(to.X, to.Y);
    Pump();
    // Row 0 dropped on row 2 takes that position, and the two rows it passed move up by one.
    EXPECT_EQ(Rows(dialog->lbCategories), (std::vector<std::string>{"Правка", "Вид", "Файл", "Сервис"}));
    EXPECT_EQ(manager->CategoryList()->Get(2), "Файл");
    // Commands refer to their category by number, so the move has to renumber them: item 0
    // belonged to category 0 and must now name 2, where its category went.
    EXPECT_EQ(items[0]->Category(), 2);
    EXPECT_EQ(dialog->lbCategories->DragMode(), platform::dmManual);
}

TEST_F(CustomizationDialogTest, RightClickingACategorySelectsItBeforeItsMenuOpens) {
    Design();
    TdxBarCustomizationForm* dialog = Open();
    dialog->ActivateCommandsPage();
    Pump();
    const TPoint point = RowPoint(dialog->lbCategories, 2, 20);
    screen->Click(point.X, point.Y, platform::MouseButton::Right);
    Pump();
    EXPECT_EQ(dialog->lbCategories->ItemIndex(), 2);
    EXPECT_EQ(Rows(dialog->lbItems), CategoryCaptions(2));
    // The services log must hold one popup at exactly the clicked point, in screen coordinates,
    // besides the selection already having moved to the clicked row.
    EXPECT_EQ(services->Count("Popup CategoriesPopupMenu at " + std::to_string(point.X) + "," +
                              std::to_string(point.Y)),
              1);
}

TEST_F(CustomizationDialogTest, GrowsOnlyTaller) {
    TdxBarCustomizationForm* dialog = Open();
    const TRect bounds = dialog->BoundsRect();
    struct Case {
        int x, y;
        platform::LRESULT expected;
    };
    // The side edges answer as client area, so they offer no sizing. Corners answer as plain top
    // or bottom, so dragging one changes the height alone.
    const Case cases[] = {
        {bounds.Left + 1, bounds.Top + 100, platform::HTCLIENT},
        {bounds.Right - 1, bounds.Top + 100, platform::HTCLIENT},
        {bounds.Left + 1, bounds.Bottom - 1, platform::HTBOTTOM},
        {bounds.Right - 1, bounds.Top + 1, platform::HTTOP},
    };
    for (const Case& c : cases) {
        // The message carries y in the high word and x in the low one. The mask keeps a negative x
        // from spilling its sign bits into y.
        const platform::LRESULT hit =
            dialog->Perform(platform::WM_NCHITTEST, 0, static_cast<platform::LPARAM>((c.y << 16) | (c.x & 0xFFFF)));
        EXPECT_EQ(hit, c.expected) << c.x << "," << c.y;
    }
    // The height on opening is the smallest one allowed. A dialog 400 pixels tall stays at 400
    // when asked for 350 but accepts 450.
    dialog->SetHeight(bounds.Height() - 50);
    EXPECT_EQ(dialog->Height(), bounds.Height());
    dialog->SetHeight(bounds.Height() + 50);
    EXPECT_EQ(dialog->Height(), bounds.Height() + 50);
}

TEST_F(CustomizationDialogTest, TheClickThatClosesACheckableButtonsMenuDoesNotReopenIt) {
    auto* label = new platform::TLabel(form);
    label->SetParent(form);
    label->SetBounds(10, 10, 60, 16);
    auto* button = new TCheckableButton(form);
    button->SetParent(form);
    button->SetBounds(40, 8, 120, 20);
    button->PlaceRightOf(label);
    // The label ends at 10 + 60 = 70 and the button starts 5 pixels further on. Its right edge
    // stays at 40 + 120 = 160, so the width shrinks from 120 to 85.
    EXPECT_EQ(button->Left(), 75);
    EXPECT_EQ(button->Left() + button->Width(), 160);
    const TPoint inside = button->ClientToScreen({10, 10});
    screen->Click(inside.X, inside.Y);
    Pump();
    EXPECT_TRUE(button->IsDown());
    // The menu closes under a press on the button: that press is swallowed.
    unsigned char keys[256] = {};
    // The high bit of an entry marks the key as held down. Together with the cursor over the
    // button it makes MenuCloseUp see a press on the button itself.
    keys[platform::VK_LBUTTON] = 0x80;
    platform::SetKeyboardState(keys);
    platform::SetCursorPos(inside.X, inside.Y);
    button->MenuCloseUp(nullptr);
    EXPECT_FALSE(button->IsDown());
    keys[platform::VK_LBUTTON] = 0;
    platform::SetKeyboardState(keys);
    // This is the click that closed the menu, so the button stays up. Only one click is swallowed:
    // the next one presses it again.
    screen->Click(inside.X, inside.Y);
    Pump();
    EXPECT_FALSE(button->IsDown());
    screen->Click(inside.X, inside.Y);
    Pump();
    EXPECT_TRUE(button->IsDown());
}

}  // namespace
}  // namespace bars::testing
