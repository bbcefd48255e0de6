// The customization dialog's operations at design time: which actions the
// selection enables, moving gapped selections among interleaved
// categories, what is selected after a deletion, and the toolbar, command
// and category operations with their questions.
#include <gtest/gtest.h>

#include <set>

#include "platform/forms/actions.h"
#include "platform/forms/std_listbox.h"
#include "platform/user/keys.h"
#include "platform/user/message_box.h"
#include "ui/bars/core/bar.h"
#include "ui/bars/core/bar_categories.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/customize/customization_form.h"
#include "ui/bars/customize/tests/customize_test_support.h"
#include "ui/bars/items/bar_buttons.h"

namespace bars::testing {
namespace {

// Runs the dialog's editing operations, mostly with the manager in design mode, and compares the
// dialog's rows with the manager's own lists. Tests set a selection through Select, execute an
// action or call a click handler, then look at the rows, the recorded questions and the designer's
// selection. Message boxes are answered by RecordedBoxes::answer, so it has to be set before an
// action that asks. Loops that delete refill the lists before each case, because the manager keeps
// its changes from one opening of the dialog to the next.
class CustomizationOperationsTest : public CustomizeTest {
protected:
    // Design comes before Open, so the dialog already finds the manager in design mode and the
    // designer in place when it is created.
    TdxBarCustomizationForm* OpenDesigning() {
        Design();
        TdxBarCustomizationForm* dialog = Open();
        EXPECT_NE(dialog, nullptr);
        return dialog;
    }

    // Sets every row explicitly, so nothing of an earlier selection remains. A `current` of -1
    // leaves the current row alone, and the closing Click lets the dialog update its actions for
    // the new selection.
    static void Select(platform::TCustomListBox* list, const std::set<int>& rows, int current = -1) {
        for (int row = 0; row < list->Count(); ++row) list->SetSelected(row, rows.count(row) != 0);
        if (current >= 0) list->SetItemIndex(current);
        list->Click();
    }

    // Category "Файл" gets back to eight commands.
    void RefillFirstCategory() {
        // Adds only what is missing: with six commands left it creates two. The captions are
        // numbered from `added`, so no two refills use the same one and rows can be identified by
        // caption.
        for (int n = static_cast<int>(CategoryCaptions(0).size()); n < 8; ++n) {
            auto* button = new TdxBarButton(form);
            button->SetCaption("Команда " + std::to_string(++added));
            button->SetCategory(0);
        }
    }

    // The bars removed by the cases before are replaced at the end, so row 2 is again called
    // "Рисование", the name that the question is expected to contain.
    void RefillBars() {
        while (manager->Bars()->Count() < 3) manager->Bars()->Add()->SetCaption("Рисование");
    }

    int added = 0;

    // The manager's item list as category numbers and captions.
    std::vector<std::string> ItemOrder() {
        // An entry is the category number directly followed by the caption, such as "0Создать".
        // Callers read the category from the first character, which works while the numbers have
        // one digit.
        std::vector<std::string> order;
        for (int i = 0; i < manager->ItemCount(); ++i)
            order.push_back(std::to_string(manager->Items(i)->Category()) + manager->Items(i)->Caption());
        return order;
    }
};

TEST_F(CustomizationOperationsTest, SelectionEnablesTheCommandActions) {
    // The selected rows and the expected state of the three actions. Up and down depend on whether
    // a move would change anything: {6, 7} already sits at the end, but {5, 7} can still close its
    // gap, so down stays enabled.
    struct Case {
        std::set<int> rows;
        bool up, down, del;
        bool undeletable = false;
    };
    // Category "Файл" has eight commands, rows 0 to 7.
    const Case cases[] = {
        {{}, false, false, false},         {{0}, false, true, true},          {{0, 1}, false, true, true},
        {{1}, true, true, true},           {{7}, true, false, true},          {{6, 7}, true, false, true},
        {{5, 7}, true, true, true},        {{0, 7}, true, true, true},        {{3}, true, true, false, true},
    };
    TdxBarCustomizationForm* dialog = OpenDesigning();
    for (const Case& c : cases) {
        // An empty set has no first element to read, so -1 stands for it in the trace.
        SCOPED_TRACE(::testing::Message() << "rows " << c.rows.size() << " first " << (c.rows.empty() ? -1 : *c.rows.begin()));
        designer.undeletable.clear();
        // Item 12 is row 3 of category 0, since 12 / 4 = 3. The designer's refusal must disable
        // only the deletion, while both moves stay enabled.
        if (c.undeletable) designer.undeletable.push_back(items[12]);
        Select(dialog->lbItems, c.rows);
        EXPECT_EQ(dialog->aMoveUpItem->Enabled(), c.up);
        EXPECT_EQ(dialog->aMoveDownItem->Enabled(), c.down);
        EXPECT_EQ(dialog->aDeleteItem->Enabled(), c.del);
        EXPECT_TRUE(dialog->aAddItem->Enabled());
    }
    // A frame designed inside another form adds no commands.
    form->SetDesigning(true, false);
    // The manager remains in design mode here; the owning form's inline state alone has to switch
    // off adding.
    form->SetInline(true);
    Select(dialog->lbItems, {1});
    EXPECT_FALSE(dialog->aAddItem->Enabled());
    form->SetInline(false);
    form->SetDesigning(false, false);
}

TEST_F(CustomizationOperationsTest, MovesGatherTheSelectionAndLeaveOtherCategoriesInPlace) {
    struct Case {
        std::set<int> rows;
        int direction;
        std::vector<int> order;  // the old rows in their new order
    };
    // Moving up puts the gathered rows one place before the first selected one: {1, 3} gives 1, 3,
    // 0, 2. Moving down puts them after the row that follows the last one: {2, 5} passes row 6.
    // Where there is no such row the selection only closes its gaps, so {5, 7} ends as 6, 5, 7,
    // and a block already at the edge stays as it is.
    const Case cases[] = {
        {{1, 3}, -1, {1, 3, 0, 2, 4, 5, 6, 7}},
        {{2}, -1, {0, 2, 1, 3, 4, 5, 6, 7}},
        {{0, 1}, -1, {0, 1, 2, 3, 4, 5, 6, 7}},
        {{5, 7}, 1, {0, 1, 2, 3, 4, 6, 5, 7}},
        {{2, 5}, 1, {0, 1, 3, 4, 6, 2, 5, 7}},
        {{2}, 1, {0, 1, 3, 2, 4, 5, 6, 7}},
        {{6, 7}, 1, {0, 1, 2, 3, 4, 5, 6, 7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "first row " << *c.rows.begin() << " direction " << c.direction);
        TdxBarCustomizationForm* dialog = OpenDesigning();
        // The order left by one case is the start of the next, so expected rows are built from the
        // captions read here and not from the fixture's.
        const std::vector<std::string> rows = Rows(dialog->lbItems);
        std::vector<std::string> others;
        for (const std::string& entry : ItemOrder())
            if (entry[0] != '0') others.push_back(entry);
        // The positions in the manager's whole list that category 0 occupies, at first 0, 4, 8 up
        // to 28. A move may only exchange commands among these positions, which is what keeps the
        // other categories' commands in place.
        std::vector<int> placesBefore;
        for (int i = 0; i < manager->ItemCount(); ++i)
            if (manager->Items(i)->Category() == 0) placesBefore.push_back(i);

        Select(dialog->lbItems, c.rows);
        (c.direction < 0 ? dialog->aMoveUpItem : dialog->aMoveDownItem)->Execute();

        std::vector<std::string> expected;
        for (int row : c.order) expected.push_back(rows[static_cast<std::size_t>(row)]);
        EXPECT_EQ(Rows(dialog->lbItems), expected);
        // The same order is checked in the manager, since the dialog's rows alone would not show
        // that the move reached the item list.
        EXPECT_EQ(CategoryCaptions(0), expected);
        std::vector<std::string> othersAfter;
        std::vector<int> placesAfter;
        for (int i = 0; i < manager->ItemCount(); ++i) {
            if (manager->Items(i)->Category() == 0)
                placesAfter.push_back(i);
            else
                othersAfter.push_back(ItemOrder()[static_cast<std::size_t>(i)]);
        }
        EXPECT_EQ(othersAfter, others);
        EXPECT_EQ(placesAfter, placesBefore);
        CloseDialog();
    }
}

TEST_F(CustomizationOperationsTest, DeletionSelectsTheNearestRemainingRow) {
    struct Case {
        std::set<int> rows;
        int current;
        int expected;  // old row selected afterwards, -1 for none
    };
    // The row after the current one is preferred, counted among those that remain: deleting 2 and
    // 3 selects 4, and deleting 2 and 4 from row 2 selects 3. With nothing left behind it the
    // choice goes backwards, so 6 and 7 lead to 5.
    const Case cases[] = {
        {{2, 3}, 3, 4}, {{6, 7}, 7, 5}, {{3}, 3, 4}, {{2, 4}, 2, 3}, {{0, 1, 2, 3, 4, 5, 6, 7}, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "current " << c.current);
        RefillFirstCategory();
        TdxBarCustomizationForm* dialog = OpenDesigning();
        const std::vector<std::string> rows = Rows(dialog->lbItems);
        Select(dialog->lbItems, c.rows, c.current);
        // The rows are selected once more because Select also moves the current row and clicks,
        // and the deletion must start from the whole set.
        for (int row : c.rows) dialog->lbItems->SetSelected(row, true);
        dialog->aDeleteItem->Execute();
        EXPECT_EQ(dialog->lbItems->Count(), 8 - static_cast<int>(c.rows.size()));
        TdxComponentVector selected;
        dialog->CollectSelectedObjects(dialog->lbItems, selected);
        if (c.expected < 0) {
            EXPECT_TRUE(selected.empty());
        } else {
            ASSERT_EQ(selected.size(), 1u);
            // `rows` was read before the deletion, so `expected` is an old row number and the
            // caption is what identifies the command.
            EXPECT_EQ(static_cast<TdxBarItem*>(selected[0])->Caption(), rows[static_cast<std::size_t>(c.expected)]);
            // The designer must have been given the same new selection that the list shows.
            EXPECT_EQ(designer.selection, selected);
        }
        CloseDialog();
        // `items` may still point to commands that were deleted here, so it is emptied before
        // anything can use it.
        items.clear();
    }
}

TEST_F(CustomizationOperationsTest, DeletingToolbarsAsksFirst) {
    struct Case {
        std::set<int> rows;
        int answer;
        std::string question;
        int left;
    };
    // A single toolbar is asked about by name, several with a general question. Cancelling keeps
    // all three bars; confirming leaves 3 - 1 = 2 and 3 - 2 = 1.
    const Case cases[] = {
        {{2}, platform::IDCANCEL, "Are you sure you want to delete the 'Рисование' toolbar?", 3},
        {{2}, platform::IDOK, "Are you sure you want to delete the 'Рисование' toolbar?", 2},
        {{0, 1}, platform::IDOK, "Are you sure you want to delete selected toolbars?", 1},
    };
    for (const Case& c : cases) {
        RefillBars();
        TdxBarCustomizationForm* dialog = OpenDesigning();
        // Cleared for each case, so the comparison below also proves that exactly one question was
        // asked.
        RecordedBoxes::texts.clear();
        RecordedBoxes::answer = c.answer;
        Select(dialog->lbBarsList, c.rows);
        dialog->aDeleteToolBar->Execute();
        EXPECT_EQ(RecordedBoxes::texts, std::vector<std::string>{c.question});
        EXPECT_EQ(manager->Bars()->Count(), c.left);
        EXPECT_EQ(dialog->lbBarsList->Count(), c.left);
        CloseDialog();
    }
}

TEST_F(CustomizationOperationsTest, ToolbarActionsFollowThePredefinedBars) {
    bars[0]->SetPredefined(true);
    bars[0]->SetAllowReset(false);
    bars[1]->SetPredefined(true);
    TdxBarCustomizationForm* dialog = Open();
    struct Case {
        int row;
        bool rename, reset;
    };
    // A predefined bar cannot be renamed, and resetting needs a bar that is both predefined and
    // allows it. Row 0 fails the second condition and row 2 the first, so only row 1 can be reset.
    for (const Case& c : {Case{0, false, false}, Case{1, false, true}, Case{2, true, false}}) {
        dialog->lbBarsList->SetItemIndex(c.row);
        dialog->lbBarsList->Click();
        EXPECT_EQ(dialog->aRenameToolBar->Enabled(), c.rename) << c.row;
        EXPECT_EQ(dialog->aResetToolBar->Enabled(), c.reset) << c.row;
    }
}

TEST_F(CustomizationOperationsTest, CategoriesAreDeletedOnlyWhileAnotherOneStays) {
    TdxBarCustomizationForm* dialog = OpenDesigning();
    RecordedBoxes::answer = platform::IDOK;
    dialog->lbCategories->SetItemIndex(3);
    dialog->CategoriesDeleteClick(nullptr);
    EXPECT_EQ(RecordedBoxes::texts.back(), "Are you sure you want to delete the 'Сервис' category?");
    // The last row went: the row before it is selected.
    EXPECT_EQ(Rows(dialog->lbCategories), (std::vector<std::string>{"Файл", "Правка", "Вид"}));
    EXPECT_EQ(dialog->lbCategories->ItemIndex(), 2);
    EXPECT_EQ(Rows(dialog->lbItems), CategoryCaptions(2));
    // Deletes from the front until a single category is left, which is the state where deleting
    // must be refused.
    while (manager->CategoryList()->Count() > 1) {
        dialog->lbCategories->SetItemIndex(0);
        dialog->CategoriesDeleteClick(nullptr);
    }
    // The refusal has to come before the question, so the number of recorded questions must stay
    // the same and not just the number of categories.
    const std::size_t asked = RecordedBoxes::texts.size();
    dialog->lbCategories->SetItemIndex(0);
    EXPECT_FALSE(dialog->CanDeleteSelectedCategory());
    dialog->CategoriesDeleteClick(nullptr);
    EXPECT_EQ(RecordedBoxes::texts.size(), asked);
    EXPECT_EQ(manager->CategoryList()->Count(), 1);
}

TEST_F(CustomizationOperationsTest, AtRunTimeTheCategoryListTakesNoEdits) {
    TdxBarCustomizationForm* dialog = Open();
    dialog->ActivateCommandsPage();
    dialog->lbCategories->SetItemIndex(1);
    dialog->lbCategories->SetFocus();
    // The list has the focus and a current row, so only the run-time state can keep Delete from
    // removing a category and Insert from adding one.
    screen->PressKey(platform::VK_DELETE);
    screen->PressKey(platform::VK_INSERT);
    Pump();
    EXPECT_EQ(manager->CategoryList()->Count(), 4);
    EXPECT_TRUE(RecordedBoxes::texts.empty());
    dialog->PopupCategoriesMenu({10, 10});
    // The search reaching the end means that no popup was logged at all, whatever its menu or
    // position.
    EXPECT_EQ(services->calls.end(),
              std::find_if(services->calls.begin(), services->calls.end(),
                           [](const std::string& call) { return call.starts_with("Popup"); }));
}

TEST_F(CustomizationOperationsTest, ClearingACategoryAsksWithItsName) {
    TdxBarCustomizationForm* dialog = OpenDesigning();
    dialog->lbCategories->SetItemIndex(1);
    dialog->lbCategories->Click();
    // The cancelled attempt comes first: it must leave all eight commands, items 1, 5, 9 up to 29,
    // for the confirmed one to delete.
    RecordedBoxes::answer = platform::IDCANCEL;
    dialog->aClearItemList->Execute();
    EXPECT_EQ(RecordedBoxes::texts.back(), "Are you sure you want to delete all commands in the 'Правка' category?");
    EXPECT_EQ(dialog->lbItems->Count(), 8);
    RecordedBoxes::answer = platform::IDOK;
    dialog->aClearItemList->Execute();
    EXPECT_EQ(dialog->lbItems->Count(), 0);
    EXPECT_TRUE(CategoryCaptions(1).empty());
    EXPECT_EQ(CategoryCaptions(0).size(), 8u);
    items.clear();
}

TEST_F(CustomizationOperationsTest, PopupMenusFollowTheActionsAndTheCategory) {
    TdxBarCustomizationForm* dialog = OpenDesigning();
    // Unlike at run time, the hidden category keeps its row, so row 1 is still "Правка" below and
    // its Visible entry must be up.
    manager->SetCategoryVisible(1, false);
    Select(dialog->lbItems, {0});
    dialog->CommandsPopupMenuPopup(nullptr);
    const std::pair<TdxBarItem*, platform::TCustomAction*> pairs[] = {
        {dialog->CommandsMoveUp, dialog->aMoveUpItem}, {dialog->CommandsMoveDown, dialog->aMoveDownItem},
        {dialog->CommandsDelete, dialog->aDeleteItem}, {dialog->CommandsSubMenuEditor, dialog->aSubMenuEditor}};
    for (const auto& [button, action] : pairs) EXPECT_EQ(button->Enabled(), action->Enabled()) << button->Name();
    // Matching the actions would also hold if both sides were wrong, so two states are checked by
    // value: row 0 cannot move up but can move down.
    EXPECT_FALSE(dialog->CommandsMoveUp->Enabled());
    EXPECT_TRUE(dialog->CommandsMoveDown->Enabled());

    dialog->lbCategories->SetItemIndex(1);
    dialog->CategoriesPopupMenuPopup(nullptr);
    EXPECT_TRUE(dialog->CategoriesRename->Enabled());
    EXPECT_FALSE(static_cast<TdxBarButton*>(dialog->CategoriesVisible)->Down());
    EXPECT_TRUE(dialog->CategoriesDelete->Enabled());
    // With no category chosen, the entries that work on one have to be disabled.
    dialog->lbCategories->SetItemIndex(-1);
    dialog->CategoriesPopupMenuPopup(nullptr);
    EXPECT_FALSE(dialog->CategoriesRename->Enabled());
    EXPECT_FALSE(dialog->CategoriesItemsVisible->Enabled());
    EXPECT_FALSE(dialog->CategoriesDelete->Enabled());
}

}  // namespace
}  // namespace bars::testing
