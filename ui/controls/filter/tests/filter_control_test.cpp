// The filter control on screen: the first rows, adding and removing rows
// and values, the focus walk with Tab and the arrows, operator changes,
// the in-place value editor with an invalid value, and pictures of the
// control in its states.
#include <gtest/gtest.h>

#include "platform/forms/menus.h"
#include "platform/forms/std_combo.h"
#include "platform/user/keys.h"
#include "platform/user/message_loop.h"
#include "platform/user/messages.h"
#include "ui/controls/filter/filter_view_info.h"
#include "ui/foundation/controls/scroll_bar_view_info.h"
#include "ui/controls/filter/tests/filter_fixture.h"
#include "ui/data/filter/filter_criteria.h"
#include "ui/editors/edit_control.h"
#include "ui/editors/filter_operators.h"

namespace controls::testing {
namespace {

using platform::Variant;

// Drives a filter control in a headless window with clicks, keys and drop-down choices, then
// checks the rows, the focus position and the open list. The helpers turn a client rectangle into
// a screen point for the mouse and pump messages before returning, so a test can check the result
// at once. Rows are mostly compared through the fixture's Dump text, one line per row. Row
// pointers stay usable only while the row exists, so tests that remove or rebuild rows compare the
// text again instead of an old pointer.
class FilterControlTest : public FilterTest {
protected:
    static platform::TPoint Centre(TcxCustomFilterControl* c, const platform::TRect& r) {
        return c->ClientToScreen(platform::TPoint{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
    }
    void Click(TcxCustomFilterControl* c, const platform::TRect& r) {
        const platform::TPoint p = Centre(c, r);
        screen->Click(p.X, p.Y);
        Pump();
        // Far enough apart not to make a double click.
        screen->Advance(1000);
    }
    void Hover(TcxCustomFilterControl* c, const platform::TRect& r) {
        const platform::TPoint p = Centre(c, r);
        screen->MoveMouse(p.X, p.Y);
        Pump();
    }
    // Calls KeyDown directly, so the key reaches the control even when the form's focus is
    // elsewhere.
    void Key(TcxCustomFilterControl* c, std::uint16_t key, platform::TShiftState shift = 0) { c->KeyDown(key, shift); }
    // Picks `text` in the open drop-down list as a user would.
    void Choose(TcxCustomFilterControl* c, const std::string& text) {
        // The list must already be open. The two handlers are called by hand, selection before
        // close-up, and IndexOf gives -1 for a text the list lacks.
        platform::TComboBox* list = c->ListBox();
        list->SetItemIndex(list->Items()->IndexOf(text));
        list->OnSelect(list);
        list->OnCloseUp(list);
    }
    void Shot(const std::string& png) {
        form->Repaint();
        Pump();
        EXPECT_TRUE(screen->SaveWindowScreenshot(form->Handle(), OutputPath(png)));
    }
    TcxConditionViewInfo* Condition(TcxCustomFilterControl* c, int row) {
        // The cast is unchecked, so `row` must be the index of a condition and not of a group. Row
        // 0 is the root, which makes 1 the earliest possible condition.
        return static_cast<TcxConditionViewInfo*>(c->Rows()[static_cast<std::size_t>(row)]);
    }
};

TEST_F(FilterControlTest, ANewControlShowsTheRootAndTheAddButton) {
    auto* c = MakeControl();
    Pump();
    // A group line holds the level, G and the operator's index, here 0 for AND. A condition line
    // holds the level, C, the item, the operator and the values in brackets, separated by a bar.
    EXPECT_EQ(Dump(c), "0 G 0\n");
    EXPECT_EQ(c->Root()->buttonText, "Filter");
    EXPECT_EQ(c->Root()->operatorText, "AND");
    EXPECT_EQ(c->Root()->caption, "<root>");
    TcxFilterControlViewInfo* info = c->ViewInfo();
    EXPECT_EQ(info->addConditionCaption, "press the button to add a new condition");
    EXPECT_GT(info->addConditionRect.Top, c->Root()->bounds.Top);
    EXPECT_EQ(c->FocusPosition().part, fcpBoolOperator);
    Shot("filter_empty.png");
}

TEST_F(FilterControlTest, TheAddButtonTakesTheFirstItemWithLikeForTexts) {
    auto* c = MakeControl();
    Pump();
    Click(c, c->ViewInfo()->addConditionRect);
    EXPECT_EQ(Dump(c), "0 G 0\n1 C Name like [<empty>]\n");
    EXPECT_EQ(c->FocusPosition().part, fcpItem);
    // The default item follows the list order: unsorted it was Name, sorted it is City, ahead of
    // Count and Name. The condition added earlier keeps its item at row 1.
    c->SetSortItems(true);
    Click(c, c->ViewInfo()->addConditionRect);
    EXPECT_EQ(Condition(c, 2)->itemText, "City");
    // A number column is not offered "like".
    c->SetFocusedPart(fcpItem);
    c->ShowItemList();
    ASSERT_EQ(c->OpenList(), folItemList);
    EXPECT_EQ(c->ListBox()->Items()->Get(0), "City");
    // Moving from a text column to a number column cannot keep "like", so the operator falls back
    // to "equals" and the focus goes on to the operator part.
    Choose(c, "Count");
    EXPECT_EQ(c->OpenList(), folNone);
    EXPECT_EQ(Condition(c, 2)->itemText, "Count");
    EXPECT_EQ(Condition(c, 2)->operatorText, "equals");
    EXPECT_EQ(c->FocusPosition().part, fcpOperator);
    c->ShowOperatorList();
    EXPECT_EQ(c->ListBox()->Items()->IndexOf("like"), -1);
    EXPECT_EQ(c->ListBox()->Items()->Count(), 12);
    Choose(c, "between");
}

TEST_F(FilterControlTest, OperatorChangesFitTheValues) {
    auto* c = MakeControl();
    Pump();
    c->AddCondition(nullptr);
    auto* condition = Condition(c, 1);
    // Item indexes follow the fixture's order: 0 is Name, 1 is Count and 2 is City.
    condition->SetItem(1);
    condition->values->values[0] = TcxValueInfo{Variant(4), "4", {}, false, {}, {}};
    c->SetFocusedPart(fcpOperator);
    c->ShowOperatorList();
    // A two-value operator keeps the 4 in the first slot and adds an empty second one, and the
    // focus lands on the first value.
    Choose(c, "between");
    EXPECT_EQ(Dump(c), "0 G 0\n1 C Count between [4|<empty>]\n");
    EXPECT_EQ(c->FocusPosition().part, fcpValue);
    EXPECT_EQ(c->FocusPosition().valueIndex, 0);
    c->SetFocusedPart(fcpOperator);
    c->ShowOperatorList();
    // Going back to a one-value operator drops the second slot and keeps the first.
    Choose(c, "equals");
    EXPECT_EQ(Dump(c), "0 G 0\n1 C Count equals [4]\n");
    c->SetFocusedPart(fcpOperator);
    c->ShowOperatorList();
    // An operator without values discards the 4. Dump still prints <empty> for it, so HasValues is
    // what tells this row from one waiting for a value, and the focus stays on the operator
    // because there is no value part to move to.
    Choose(c, "is blank");
    EXPECT_EQ(Dump(c), "0 G 0\n1 C Count is blank [<empty>]\n");
    EXPECT_FALSE(condition->HasValues());
    EXPECT_EQ(c->FocusPosition().part, fcpOperator);
    // The group operator from its list.
    c->SetFocusedRow(c->Root());
    c->SetFocusedPart(fcpBoolOperator);
    c->ShowBoolOperatorList();
    EXPECT_EQ(c->ListBox()->Items()->Count(), 4);
    Choose(c, "NOT OR");
    // The operator is stored as its index from 0 in the order AND, OR, NOT AND, NOT OR, hence 3.
    EXPECT_EQ(c->Root()->boolOperator, 3);
}

TEST_F(FilterControlTest, RemovingTheOnlyConditionOfNestedGroupsRemovesThemToo) {
    view->criteria.AddCondition(nullptr, name, "Ann", Variant(std::string("Ann")), data::foLike);
    auto* outer = view->criteria.TopGroup()->AddGroup(data::TcxFilterGroupOperator::Or);
    // Equality with a null value is shown as "is blank". The outer group holds nothing but the
    // inner one, and the inner one nothing but this condition.
    view->criteria.AddCondition(outer->AddGroup(data::TcxFilterGroupOperator::And), city, "", Variant::Null(),
                                data::foEqual);
    auto* c = MakeControl();
    Pump();
    EXPECT_EQ(Dump(c), "0 G 0\n1 C Name like [Ann]\n1 G 1\n2 G 0\n3 C City is blank [<empty>]\n");
    c->SetFocusedRow(c->Rows().back());
    // Removing City empties the inner group, whose removal empties the outer one, so three rows go
    // at once. The focus moves to the last row left.
    Key(c, platform::VK_DELETE, platform::ssCtrl);
    EXPECT_EQ(Dump(c), "0 G 0\n1 C Name like [Ann]\n");
    EXPECT_EQ(c->FocusPosition().row, c->Rows().back());
    EXPECT_EQ(c->FocusPosition().part, fcpItem);
    // A group added from a condition nests in that condition's group.
    c->AddGroup();
    c->AddGroup();
    EXPECT_EQ(Dump(c),
              "0 G 0\n1 C Name like [Ann]\n1 G 0\n2 C Name like [<empty>]\n2 G 0\n3 C Name like [<empty>]\n");
    // This takes the level 3 condition and its emptied group. The level 1 group stays because it
    // still holds a condition.
    Key(c, platform::VK_DELETE, platform::ssCtrl);
    EXPECT_EQ(Dump(c), "0 G 0\n1 C Name like [Ann]\n1 G 0\n2 C Name like [<empty>]\n");
    // The root is never removed.
    c->SetFocusedRow(c->Root());
    c->RemoveRow();
    // The root, Name, the level 1 group and its condition are all still there.
    EXPECT_EQ(c->Rows().size(), 4u);
}

TEST_F(FilterControlTest, CtrlDeleteRemovesOneValueOfAListAndTheRowWithItsLast) {
    auto* c = MakeControl();
    Pump();
    c->AddCondition(nullptr);
    auto* condition = Condition(c, 1);
    condition->SetOperator(editors::fcoInList);
    // The add button's place depends on the new operator, so a layout is requested before its
    // rectangle is read.
    c->RequestLayout();
    Click(c, condition->values->addButtonRect);
    // The rectangle is read again for the second click, since the layout may have moved the button
    // after a value was added.
    Click(c, condition->values->addButtonRect);
    // A list starts with one value, and two clicks make three, with the focus on the newest at
    // index 2.
    ASSERT_EQ(condition->values->Count(), 3);
    EXPECT_EQ(c->FocusPosition().part, fcpValue);
    EXPECT_EQ(c->FocusPosition().valueIndex, 2);
    c->HideValueEditor(false);
    c->SetFocusedPart(fcpValue, 1);
    // Removing index 1 of three leaves two values and moves the focus back to index 0. The next
    // removal leaves one, and the last takes the whole row with it.
    Key(c, platform::VK_DELETE, platform::ssCtrl);
    EXPECT_EQ(condition->values->Count(), 2);
    EXPECT_EQ(c->FocusPosition().valueIndex, 0);
    Key(c, platform::VK_DELETE, platform::ssCtrl);
    Key(c, platform::VK_DELETE, platform::ssCtrl);
    EXPECT_EQ(Dump(c), "0 G 0\n");
}

// The timer callback is a plain function that cannot capture the fixture, so it finds the screen
// through this pointer. A test sets it before starting a timer.
platform::HeadlessBackend* menuScreen = nullptr;

void DismissMenu(platform::HWND, platform::UINT, std::uintptr_t id, platform::DWORD) {
    // A timer repeats until it is killed, and without this it would go on pressing Escape after
    // the menu has closed.
    platform::KillTimer(nullptr, id);
    menuScreen->PressKey(platform::VK_ESCAPE);
}

TEST_F(FilterControlTest, TheRowMenuOffersWhatTheRowAllows) {
    auto* c = MakeControl();
    Pump();
    menuScreen = screen.get();
    platform::TMenuItem* items = c->RowMenu()->Items();
    c->SetFocusedRow(c->Root());
    // ShowRowMenu returns only when the menu has closed, so the timer that dismisses it has to be
    // started first and fires while the menu is open.
    platform::SetTimer(nullptr, 0, 50, DismissMenu);
    c->ShowRowMenu();
    EXPECT_EQ(c->OpenList(), folNone);
    EXPECT_EQ(items->Items(0)->Caption(), "Add &Condition");
    EXPECT_EQ(items->Items(1)->Caption(), "Add &Group");
    // Item 3 serves two purposes: it is hidden for a root without conditions, reads "Remove Row"
    // on a condition and "Clear All" on a root that has rows below it.
    EXPECT_FALSE(items->Items(3)->Visible());
    // The menu is already closed here. The items act on the focused row, so the group is added
    // beside the condition that the previous click created and focused.
    items->Items(0)->Click();
    items->Items(1)->Click();
    EXPECT_EQ(Dump(c), "0 G 0\n1 C Name like [<empty>]\n1 G 0\n2 C Name like [<empty>]\n");
    platform::SetTimer(nullptr, 0, 50, DismissMenu);
    c->ShowRowMenu();
    EXPECT_TRUE(items->Items(3)->Visible());
    EXPECT_EQ(items->Items(3)->Caption(), "&Remove Row");
    // The focus is on the condition inside the new group, so removing it also removes the group.
    items->Items(3)->Click();
    EXPECT_EQ(Dump(c), "0 G 0\n1 C Name like [<empty>]\n");
    c->SetFocusedRow(c->Root());
    platform::SetTimer(nullptr, 0, 50, DismissMenu);
    c->ShowRowMenu();
    EXPECT_EQ(items->Items(3)->Caption(), "Clear &All");
    items->Items(3)->Click();
    EXPECT_EQ(Dump(c), "0 G 0\n");
}

TEST_F(FilterControlTest, TabWalksThePartsAndStopsAtTheAddButton) {
    auto* c = MakeControl();
    Pump();
    c->AddCondition(nullptr);
    Condition(c, 1)->SetItem(1);
    c->SetFocusedRow(c->Root());
    c->SetFocusedPart(fcpButton);
    // The root's button is the first stop, so going back from it changes nothing.
    Key(c, platform::VK_TAB, platform::ssShift);
    EXPECT_EQ(c->FocusPosition().row, c->Root());
    EXPECT_EQ(c->FocusPosition().part, fcpButton);
    // The second fcpButton belongs to the condition row, where the walk goes on after the root's
    // operator. The add button is listed twice because a further Tab stays there and does not wrap
    // round to the root.
    const TcxFilterControlPart walk[] = {fcpBoolOperator, fcpButton, fcpItem, fcpOperator, fcpValue,
                                         fcpAddCondition, fcpAddCondition};
    for (TcxFilterControlPart part : walk) {
        Key(c, platform::VK_TAB);
        EXPECT_EQ(c->FocusPosition().part, part);
    }
    Key(c, platform::VK_TAB, platform::ssShift);
    EXPECT_EQ(c->FocusPosition().part, fcpValue);
    Key(c, platform::VK_LEFT);
    EXPECT_EQ(c->FocusPosition().part, fcpOperator);
    Key(c, platform::VK_UP);
    EXPECT_EQ(c->FocusPosition().row, c->Root());
    // The first Down goes from the root to the condition and the second goes past the last row to
    // the add button. Insert from there adds a row, giving the root and two conditions.
    Key(c, platform::VK_DOWN);
    Key(c, platform::VK_DOWN);
    EXPECT_EQ(c->FocusPosition().part, fcpAddCondition);
    Key(c, platform::VK_INSERT);
    EXPECT_EQ(c->Rows().size(), 3u);
}

TEST_F(FilterControlTest, AnInvalidValueKeepsTheEditorAndBlocksClicksUntilEscape) {
    auto* c = MakeControl();
    Pump();
    c->AddCondition(nullptr);
    auto* condition = Condition(c, 1);
    // Count is a number column, which is what makes the typed "x" impossible to convert.
    condition->SetItem(1);
    condition->values->values[0] = TcxValueInfo{Variant(7), "7", {}, false, {}, {}};
    c->SetFocus();
    c->SetFocusedPart(fcpValue, 0);
    char16_t typed = u'x';
    // A character typed on a focused value opens the editor with that character in place of the
    // old "7".
    c->KeyPress(typed);
    Pump();
    ASSERT_EQ(c->OpenList(), folValueEditor);
    ASSERT_NE(c->ValueEditor(), nullptr);
    EXPECT_EQ(EditorText(c), "x");
    // Passing true tries to take the text into the row. The failure is raised to the caller, and
    // both the editor and the row must come through it unchanged.
    EXPECT_THROW(c->HideValueEditor(true), editors::EcxFilterControlError);
    EXPECT_TRUE(c->ValueError());
    ASSERT_NE(c->ValueEditor(), nullptr) << "the editor stays open";
    EXPECT_TRUE(c->ValueEditor()->Visible());
    EXPECT_EQ(EditorText(c), "x") << "what was typed is kept";
    EXPECT_EQ(condition->values->values[0].value.ToInteger(), 7) << "the row keeps its value";
    // The click would take the focus from the editor, which tries to store "x" again. The button's
    // action must not run, so there are still only the root and one condition.
    Click(c, c->ViewInfo()->addConditionRect);
    EXPECT_EQ(c->Rows().size(), 2u);
    EXPECT_TRUE(c->ValueEditor()->Focused()) << "leaving refused the value and gave the focus back";
    EXPECT_EQ(condition->values->values[0].value.ToInteger(), 7);
    // Escape drops the text without checking it, so the control leaves the error state with 7
    // still in the row.
    Press(platform::VK_ESCAPE);
    EXPECT_EQ(c->ValueEditor(), nullptr);
    EXPECT_EQ(c->OpenList(), folNone);
    EXPECT_TRUE(c->Focused());
    EXPECT_EQ(Dump(c), "0 G 0\n1 C Count equals [7]\n");
    // A valid number typed over the selected value is taken as a number.
    c->ShowValueEditor(0, 0);
    ASSERT_NE(c->ValueEditor(), nullptr);
    EXPECT_EQ(EditorText(c), "7") << "the editor opens on the row's value";
    Type("12");
    Press(platform::VK_RETURN);
    EXPECT_EQ(c->ValueEditor(), nullptr);
    EXPECT_EQ(condition->values->values[0].value.ToInteger(), 12);
    EXPECT_EQ(Dump(c), "0 G 0\n1 C Count equals [12]\n");
}

TEST_F(FilterControlTest, RebuildingTheRowsClosesAnOpenEditor) {
    auto* c = MakeControl();
    Pump();
    c->AddCondition(nullptr);
    c->SetFocus();
    c->SetFocusedPart(fcpValue, 0);
    c->ShowValueEditor(0, 0);
    ASSERT_EQ(c->OpenList(), folValueEditor);
    Type("Ann");
    // The condition was never applied to the criteria, so rebuilding from them removes its row
    // while the editor is still open on it.
    c->RowsFromCriteria();
    EXPECT_EQ(c->OpenList(), folNone);
    EXPECT_EQ(c->ValueEditor(), nullptr);
    // With no editor open this must do nothing. Storing "Ann" now would write to a row that no
    // longer exists.
    c->HideValueEditor(true);
    EXPECT_EQ(Dump(c), "0 G 0\n");
}

TEST_F(FilterControlTest, TheFocusedRowIsScrolledIntoView) {
    auto* c = MakeControl(300, 120);
    Pump();
    // Twelve conditions and the root make 13 rows, more than fit in a height of 120. Each new
    // condition takes the focus, so the view follows it down, and the add button below the last
    // row must fit as well.
    for (int i = 0; i < 12; ++i) c->AddCondition(nullptr);
    const int rowHeight = c->ViewInfo()->rowHeight;
    const platform::TRect client = c->GetClientBounds();
    EXPECT_GT(c->FirstVisibleRow(), 0);
    EXPECT_LE(c->ViewInfo()->addConditionRect.Bottom, client.Bottom);
    EXPECT_EQ(c->FocusPosition().row, c->Rows().back());
    EXPECT_LE(c->Rows().back()->bounds.Bottom, client.Bottom);
    c->SetFocusedRow(c->Root());
    c->SetFocusedPart(fcpBoolOperator);
    EXPECT_EQ(c->FirstVisibleRow(), 0);
    EXPECT_EQ(c->Root()->bounds.Top, client.Top);
    int position = 0;
    // The position counts rows, not pixels, and is handed back corrected: one line down gives 1
    // and moves the root up by one row height.
    c->Scroll(foundation::sbVertical, foundation::scLineDown, position);
    EXPECT_EQ(position, 1);
    EXPECT_EQ(c->Root()->bounds.Top, client.Top - rowHeight);
    c->Scroll(foundation::sbVertical, foundation::scLineUp, position);
    // The second line up starts at 0 and must stay there instead of going to -1.
    c->Scroll(foundation::sbVertical, foundation::scLineUp, position);
    EXPECT_EQ(position, 0);
    EXPECT_TRUE(c->VScrollBarVisible());
    Shot("filter_scrolled.png");
}

TEST_F(FilterControlTest, PicturesOfTheControl) {
    auto* root = view->criteria.TopGroup();
    view->criteria.AddCondition(nullptr, name, "Ann", Variant(std::string("Ann")), data::foLike);
    auto* group = root->AddGroup(data::TcxFilterGroupOperator::Or);
    view->criteria.AddCondition(group, count, "3;9", Variant::ArrayOf({Variant(3), Variant(9)}), data::foBetween);
    view->criteria.AddCondition(group, city, "blank", Variant::Null(), data::foEqual);
    auto* inner = group->AddGroup(data::TcxFilterGroupOperator::NotAnd);
    view->criteria.AddCondition(inner, count, "5", Variant(5), data::foLess);
    view->criteria.AddCondition(nullptr, city, "Omsk;Tver;Orel",
                                Variant::ArrayOf({Variant(std::string("Omsk")), Variant(std::string("Tver")),
                                                  Variant(std::string("Orel"))}),
                                data::foInList);
    auto* c = MakeControl(400, 260);
    Pump();
    Shot("filter_rows.png");
    // Focused on the second value of the range, with the mouse over the
    // list's add button.
    c->SetFocus();
    // The rows run depth first: root, Name, the OR group, the range at 3, City is blank, the NOT
    // AND group, its condition, and the list at 7.
    c->SetFocusedRow(c->Rows()[3]);
    c->SetFocusedPart(fcpValue, 1);
    auto* in = Condition(c, 7);
    const platform::TRect& add = in->values->addButtonRect;
    Hover(c, add);
    EXPECT_EQ(c->HotPosition().part, fcpAddValue);
    EXPECT_EQ(in->values->addButtonState, foundation::cxbsHot);
    Shot("filter_focused_hot.png");
    // Disabling must reach the state of each row's buttons, since the painter draws from those
    // states.
    c->SetEnabled(false);
    Pump();
    EXPECT_EQ(c->Root()->buttonState, foundation::cxbsDisabled);
    Shot("filter_disabled.png");
}

}  // namespace
}  // namespace controls::testing
