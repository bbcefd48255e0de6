// Deleting the selection with the Delete key: at run time the selected link
// goes, only while customizing, and the key still reaches the focused
// control; in design mode the selected items go, after a question when
// links would go of an item that has several.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/forms/application.h"
#include "platform/forms/form.h"
#include "platform/forms/panel.h"
#include "platform/rtl/exceptions.h"
#include "platform/forms/std_edit.h"
#include "platform/user/keys.h"
#include "platform/user/message_box.h"
#include "ui/bars/core/bar.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/core/design_controller.h"
#include "ui/bars/customize/bar_designer.h"
#include "ui/bars/design/selection_commands.h"
#include "ui/bars/design/tests/design_test_support.h"
#include "ui/bars/hooks/bar_hooks.h"
#include "ui/bars/items/bar_buttons.h"
#include "ui/bars/items/item_links.h"

namespace bars::testing {
namespace {

// The form designer: its selection, and every component may go.
class SelectionDesigner : public IdxBarDesigner {
public:
    bool CanDeleteComponent(platform::TComponent*) override { return true; }
    // Appends to the list and leaves what the caller already put there.
    void FillSelection(TdxComponentVector& list) override { list.insert(list.end(), selection.begin(), selection.end()); }
    bool SelectedState(platform::TComponent* component) override { return HasInSelection(component); }
    bool HasInSelection(platform::TComponent* component) override {
        return std::find(selection.begin(), selection.end(), component) != selection.end();
    }
    // Replaces the whole selection with the one component, whatever the second argument says.
    void ChangeSelection(platform::TComponent* component, int) override { selection = {component}; }
    void ReplaceSelection(const TdxComponentVector& list) override { selection = list; }
    void DesignerRequest(platform::TComponent*) override {}
    std::string UniqueComponentName(const std::string& base) override { return base + "1"; }
    TdxComponentVector selection;
};

// Answer is a free function and can't reach the fixture, so the texts asked and the reply to give
// pass through these two variables.
std::vector<std::string> questions;
// SetUp clears the questions but not this reply, so a test that expects a question sets it first.
int answer = platform::IDNO;

// Stands in for the real message box: records the text and returns at once, so a test never waits
// for a user.
int Answer(platform::HWND, const std::string& text, const std::string&, platform::UINT) {
    questions.push_back(text);
    return answer;
}

// Shares a visible bar with three buttons, a focused edit and a designer that a test attaches only
// when it needs design mode.
class SelectionCommandsTest : public DesignTest {
protected:
    // The base set-up runs first because the form and the manager used below come from it.
    void SetUp() override {
        DesignTest::SetUp();
        platform::TApplication::SetMessageBoxProc(&Answer);
        questions.clear();
        InstallBarHooks();
        bar = AddBar("Маршрут", dsTop, 0);
        for (const char* caption : {"Открыть", "Сохранить", "Печать"}) buttons.push_back(AddButton(bar, caption));
        bar->SetVisible(true);
        edit = new platform::TEdit(form);
        edit->SetParent(form);
        edit->SetBounds(10, 100, 120, 22);
        edit->SetText("абв");
        Pump();
        // The edit has the focus and its caret stands before the first letter, so one Delete that
        // reaches it turns "абв" into "бв". That makes the key's arrival visible in the text.
        edit->SetFocus();
        edit->SetSelStart(0);
        Pump();
    }
    // Undoes the set-up before the base class takes its part down: the manager lets go of the
    // designer, which is a member of this fixture, and Answer is no longer called for message
    // boxes.
    void TearDown() override {
        SetBarDesigner(manager, nullptr);
        RemoveBarHooks();
        platform::TApplication::SetMessageBoxProc(nullptr);
        DesignTest::TearDown();
    }
    // Goes through the links, not the items, so an item with two links gives its caption twice.
    // Each link must have an item, since the item is used without a check.
    std::vector<std::string> Captions() {
        std::vector<std::string> result;
        for (int i = 0; i < bar->ItemLinks()->Count(); ++i) result.push_back(bar->ItemLinks()->LinkAt(i)->Item()->Caption());
        return result;
    }

    TdxBar* bar = nullptr;
    std::vector<TdxBarButton*> buttons;
    platform::TEdit* edit = nullptr;
    SelectionDesigner designer;
};

// The rounds share one edit and one bar, and nothing is reset between them. The text therefore
// goes from "абв" to "бв" to "в", and the order of the cases matters.
TEST_F(SelectionCommandsTest, AtRunTimeDeleteFreesTheSelectedLinkWhileCustomizingOnlyAndTheEditGetsTheKey) {
    struct Case {
        bool customizing;
        std::vector<std::string> links;
        std::string text;
    };
    for (const Case& c : {Case{false, {"Открыть", "Сохранить", "Печать"}, "бв"},
                          Case{true, {"Открыть", "Печать"}, "в"}}) {
        SCOPED_TRACE(c.customizing);
        manager->SetCustomizing(c.customizing);
        Pump();
        // Focus is set again after the customizing mode changes, so that the key press starts from
        // the same place in both rounds.
        edit->SetFocus();
        Pump();
        // Index 1 is "Сохранить". It is the selected link in both rounds, but only the customizing
        // round loses it.
        BarDesignController()->SetLastSelectedLink(bar->ItemLinks()->LinkAt(1), manager);
        screen->PressKey(platform::VK_DELETE);
        Pump();
        EXPECT_EQ(Captions(), c.links);
        EXPECT_EQ(edit->Text(), c.text);
    }
    manager->SetCustomizing(false);
}

// The steps build on each other: four links, still four after No, two after Yes, and one after the
// item "Открыть" is deleted.
TEST_F(SelectionCommandsTest, InDesignModeTheSelectedItemsGoAfterTheQuestionWhenOneHasSeveralLinks) {
    manager->SetDesigning(true, false);
    SetBarDesigner(manager, &designer);
    // "Печать" shows twice: deleting links asks first.
    bar->ItemLinks()->AddItem(buttons[2]);
    Pump();
    designer.selection = {buttons[2]};
    answer = platform::IDNO;
    // True means that the command was handled, not that something was deleted.
    EXPECT_TRUE(DeleteSelectedObjects(false, false)) << "handled, though declined";
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0],
              "One of the selected objects is an item which has several links. Are you sure you want to delete these "
              "links?");
    EXPECT_EQ(Captions(), (std::vector<std::string>{"Открыть", "Сохранить", "Печать", "Печать"}));
    answer = platform::IDYES;
    // The same call with Yes removes both links of "Печать", the original one and the one added
    // above.
    EXPECT_TRUE(DeleteSelectedObjects(false, false));
    EXPECT_EQ(Captions(), (std::vector<std::string>{"Открыть", "Сохранить"}));
    // Deleting items asks nothing; the selection moves to an object that
    // stays.
    questions.clear();
    designer.selection = {buttons[0]};
    // The first argument switches from deleting links to deleting the items themselves, and the
    // link of "Открыть" goes with its item.
    EXPECT_TRUE(DeleteSelectedObjects(true, false));
    EXPECT_TRUE(questions.empty());
    EXPECT_EQ(Captions(), std::vector<std::string>{"Сохранить"});
    // Nothing selected: nothing to delete.
    designer.selection.clear();
    // Here the result is false, unlike after a declined question: with an empty selection there
    // was nothing to handle.
    EXPECT_FALSE(DeleteSelectedObjects(true, false));
    manager->SetDesigning(false, false);
}

// Two records of the selection must agree after a deletion: the designer's own list and the last
// selected object that the design controller keeps.
TEST_F(SelectionCommandsTest, TheObjectSelectedAfterADeletionBecomesTheLastSelected) {
    manager->SetDesigning(true, false);
    SetBarDesigner(manager, &designer);
    designer.selection = {buttons[0]};
    ASSERT_TRUE(DeleteSelectedObjects(true, false));
    // Checked with an assertion that stops the test, because the next lines read element 0.
    ASSERT_EQ(designer.selection.size(), 1u);
    auto* next = dynamic_cast<IdxBarSelectableItem*>(designer.selection[0]);
    ASSERT_NE(next, nullptr);
    // Only the address is compared. The button was just deleted, so it must not be used as an
    // object here.
    EXPECT_NE(designer.selection[0], buttons[0]);
    EXPECT_TRUE(BarDesignController()->IsLastSelectedObject(next));
    manager->SetDesigning(false, false);
}

}  // namespace
}  // namespace bars::testing

namespace bars::testing {
namespace {

// The controller forgets the last selected link when its item goes and
// when its manager goes, links left in place or not.
TEST_F(SelectionCommandsTest, TheLastSelectedLinkIsForgottenWithItsItemOrItsManager) {
    // Each round builds a second manager with one bar and one link, then deletes either the item
    // or the manager and asks the controller what it still remembers.
    TdxBarDesignController* controller = BarDesignController();
    ASSERT_TRUE(controller);
    for (const bool freeManager : {false, true}) {
        SCOPED_TRACE(freeManager);
        // Owns both the second manager and the button, so either can be deleted while the other
        // stays. Leaving the round destroys the panel and the remaining one with it.
        platform::TPanel holder(form);
        holder.SetParent(form);
        auto* other = new TdxBarManager(&holder);
        TdxBar* otherBar = other->Bars()->Add();
        auto* item = new TdxBarButton(&holder);
        item->SetBarManager(other);
        otherBar->ItemLinks()->AddItem(item);
        controller->SetLastSelectedLink(otherBar->ItemLinks()->LinkAt(0), other);
        // Makes sure the link was remembered at all; without this the null expected below would
        // prove nothing.
        ASSERT_EQ(controller->SelectedLinkOf(other), otherBar->ItemLinks()->LinkAt(0));
        // The panel frees what is left.
        if (freeManager) delete other;
        else delete item;
        EXPECT_EQ(controller->SelectedLinkOf(other), nullptr);
        // The fixture's manager never had a selected link in this test, and the deletion must not
        // give it one.
        EXPECT_EQ(manager->SelectedLinkOfThisManager(), nullptr);
    }
}

}  // namespace
}  // namespace bars::testing

namespace bars::testing {
namespace {

// After loading, read links find their items by name; while designing,
// links that found none are offered for deletion: No keeps them, Yes
// deletes them, Cancel aborts the loading.
TEST_F(SelectionCommandsTest, LoadedLinksFindTheirItemsAndBrokenOnesAreOfferedForDeletion) {
    // The saved layout names every item.
    buttons[0]->SetName("OpenButton");
    buttons[1]->SetName("SaveButton");
    buttons[2]->SetName("PrintButton");
    // Puts a link in the state that reading a layout leaves it in: it knows the name of its item
    // but has no item yet.
    const auto readLink = [this](const std::string& name) {
        TdxBarItemLink* link = bar->ItemLinks()->AddLink();
        link->SetPendingItemName(name);
        return link;
    };
    // Written in lower case on purpose, while the button is named "PrintButton".
    TdxBarItemLink* found = readLink("printbutton");
    // No component bears this name, so this link stays without an item and is the broken one in
    // the rest of the test.
    readLink("GoneButton");
    // Three links come from the set-up and two from readLink, which gives the count of 5 below.
    manager->Loaded();
    EXPECT_EQ(found->Item(), buttons[2]) << "names match in any case";
    EXPECT_EQ(bar->ItemLinks()->Count(), 5) << "the broken link stays while not designing";
    EXPECT_TRUE(questions.empty());

    manager->SetDesigning(true, false);
    SetBarDesigner(manager, &designer);
    struct Case {
        int answer;
        int links;
        bool aborts;
    };
    // The order matters: No and Cancel leave the broken link in place for the next round to ask
    // about again, while Yes removes it and so comes last.
    for (const Case& c : {Case{platform::IDNO, 5, false}, Case{platform::IDCANCEL, 5, true}, Case{platform::IDYES, 4, false}}) {
        SCOPED_TRACE(c.answer);
        questions.clear();
        answer = c.answer;
        if (c.aborts) EXPECT_THROW(manager->Loaded(), platform::EAbort);
        else EXPECT_NO_THROW(manager->Loaded());
        // One question for each loading; the list is cleared at the start of the round, so an
        // earlier question can't be counted.
        ASSERT_EQ(questions.size(), 1u);
        EXPECT_NE(questions[0].find(" has broken bar item links."), std::string::npos);
        EXPECT_EQ(bar->ItemLinks()->Count(), c.links);
    }
    // Captions can be used only now, since it needs an item behind each link and the broken link
    // had none. The second "Печать" is the link found by name.
    EXPECT_EQ(Captions(), (std::vector<std::string>{"Открыть", "Сохранить", "Печать", "Печать"}));
}

}  // namespace
}  // namespace bars::testing
