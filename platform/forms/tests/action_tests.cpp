// Actions: a control following its action through the link, executing and
// updating through the list, the action and the forms, the list's shortcut
// test, and lifetimes of actions, lists and linked controls.
#include <gtest/gtest.h>

#include "platform/forms/action_list.h"
#include "platform/forms/control_action_link.h"
#include "platform/forms/std_buttons.h"
#include "platform/forms/tests/forms_test_support.h"
#include "platform/user/button.h"
#include "platform/user/keys.h"
#include "platform/user/message_loop.h"
#include "platform/user/messages.h"

namespace platform::testing {
namespace {

class ActionTest : public FormsTest {
protected:
    void SetUp() override {
        FormsTest::SetUp();
        form = Application->CreateForm<TForm>();
        list = new TActionList(form);
        action = new TAction(form);
        action->SetActionList(list);
        action->SetCaption("Open");
        action->SetHint("Open|Open a route");
        action->SetOnExecute([](TObject* sender) {
            // A control that took this handler as its OnClick calls it with itself.
            auto* a = dynamic_cast<TBasicAction*>(sender);
            if (!a) return log.push_back("click");
            log.push_back("execute by " + (a->ActionComponent() ? a->ActionComponent()->Name() : "none"));
        });
        panel = new TTestPanel(form);
        panel->SetName("panel");
        panel->SetParent(form);
    }

    TForm* form = nullptr;
    TActionList* list = nullptr;
    TAction* action = nullptr;
    TTestPanel* panel = nullptr;
};

TEST_F(ActionTest, AControlFollowsItsActionUntilItsOwnValueDiffers) {
    panel->SetAction(action);
    EXPECT_EQ(panel->Caption(), "Open");
    EXPECT_EQ(panel->Hint(), "Open|Open a route");
    EXPECT_TRUE(panel->ControlStyle() & csActionClient);

    action->SetEnabled(false);
    action->SetVisible(false);
    action->SetCaption("Open file");
    EXPECT_FALSE(panel->Enabled());
    EXPECT_FALSE(panel->Visible());
    EXPECT_EQ(panel->Caption(), "Open file");

    // A caption changed by other means stops following the action; the
    // other properties still do.
    panel->SetCaption("Mine");
    action->SetCaption("Open again");
    action->SetEnabled(true);
    EXPECT_EQ(panel->Caption(), "Mine");
    EXPECT_TRUE(panel->Enabled());

    // Binding again takes every value of the action.
    panel->SetAction(nullptr);
    panel->SetAction(action);
    EXPECT_EQ(panel->Caption(), "Open again");
}

// A check box that shows its action link.
class TProbeCheckBox : public Derive<TProbeCheckBox, TCheckBox> {
public:
    using Derive::Derive;
    using TControl::ActionLink;
};

TEST_F(ActionTest, ACheckBoxFollowsTheCheckedStateWithoutRunningTheAction) {
    form->SetBounds(0, 0, 300, 200);
    auto* box = new TProbeCheckBox(form);
    box->SetName("box");
    box->SetBounds(10, 10, 120, 20);
    box->SetParent(form);
    form->Show();
    Pump();
    action->SetChecked(true);
    box->SetAction(action);
    ASSERT_NE(box->ActionLink(), nullptr);
    EXPECT_TRUE(box->ActionLink()->Is<TButtonActionLink>());
    EXPECT_TRUE(box->Checked());
    action->SetChecked(false);
    EXPECT_FALSE(box->Checked());
    EXPECT_EQ(SendMessage(box->Handle(), BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_TRUE(log.empty()) << "the action set the box without running itself";

    // The user's click runs the action once; the box, now checked while the
    // action is not, no longer follows it.
    const TPoint p = box->ClientToScreen(TPoint{8, 10});
    screen->Click(p.X, p.Y);
    Pump();
    EXPECT_TRUE(box->Checked());
    EXPECT_EQ(log, (std::vector<std::string>{"execute by box"}));
    EXPECT_FALSE(box->ActionLink()->IsCheckedLinked());
}

TEST_F(ActionTest, AClickRunsTheActionWithTheControlAsItsComponentUnlessTheControlHasItsOwnHandler) {
    panel->SetAction(action);
    panel->Click();
    EXPECT_EQ(log, (std::vector<std::string>{"execute by panel"}));
    EXPECT_EQ(action->ActionComponent(), nullptr);

    log.clear();
    panel->OnClick = [](TObject*) { log.push_back("own click"); };
    panel->Click();
    EXPECT_EQ(log, (std::vector<std::string>{"own click"}));

    // A new OnExecute of the action does not replace the control's own handler.
    action->SetOnExecute([](TObject*) { log.push_back("new execute"); });
    log.clear();
    panel->Click();
    EXPECT_EQ(log, (std::vector<std::string>{"own click"}));
}

TEST_F(ActionTest, TheListsHandlerComesFirstAndADisabledActionDoesNotRun) {
    std::vector<std::string> seen;
    list->OnExecute = [&](TBasicAction* a, bool& handled) {
        seen.push_back("list " + static_cast<TAction*>(a)->Caption());
        handled = seen.size() == 1;
    };
    EXPECT_TRUE(action->Execute());
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(action->Execute());
    EXPECT_EQ(log, (std::vector<std::string>{"execute by none"}));
    EXPECT_EQ(seen.size(), 2u);

    action->OnUpdate = [](TObject* sender) { static_cast<TAction*>(sender)->SetEnabled(false); };
    log.clear();
    EXPECT_FALSE(action->Execute());
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(ActionTest, AnUpdateNothingAnswersDisablesOnlyAnActionWithoutOnExecute) {
    form->Show();
    Pump();
    auto* idle = new TAction(form);
    idle->SetActionList(list);
    EXPECT_FALSE(action->Update());
    EXPECT_TRUE(action->Enabled());
    EXPECT_FALSE(idle->Update());
    EXPECT_FALSE(idle->Enabled());
    idle->SetDisableIfNoHandler(false);
    idle->SetEnabled(true);
    idle->Update();
    EXPECT_TRUE(idle->Enabled());
}

TEST_F(ActionTest, TheListRunsTheActionWhoseShortcutAKeyIs) {
    action->SetShortCut(ShortCut('O', scCtrl));
    auto* save = new TAction(form);
    save->SetActionList(list);
    save->SetShortCut(ShortCut('S', scCtrl | scShift));
    save->SetOnExecute([](TObject*) { log.push_back("save"); });
    struct Case {
        std::vector<UINT> held;
        WPARAM key;
        bool enabled;
        bool handled;
        const char* ran;
    };
    const Case cases[] = {
        {{VK_CONTROL}, 'O', true, true, "execute by none"},
        {{VK_CONTROL, VK_SHIFT}, 'S', true, true, "save"},
        {{VK_CONTROL}, 'S', true, false, nullptr},
        {{}, 'O', true, false, nullptr},
        {{VK_CONTROL}, 'O', false, false, nullptr},
    };
    for (const Case& c : cases) {
        log.clear();
        action->SetEnabled(c.enabled);
        // The keyboard state follows the key messages as they are handled.
        for (UINT vk : c.held) screen->KeyDown(vk);
        Pump();
        EXPECT_EQ(list->IsShortCut(TMessage{WM_KEYDOWN, c.key, 0, 0}), c.handled) << static_cast<char>(c.key);
        for (UINT vk : c.held) screen->KeyUp(vk);
        Pump();
        if (c.ran)
            EXPECT_EQ(log, (std::vector<std::string>{c.ran}));
        else
            EXPECT_TRUE(log.empty());
    }
}

// A key pressed in a control goes to the form's lists, among the other
// components the form owns (actions, the panel), before the control: a
// shortcut of any list runs its action; other keys reach the control.
TEST_F(ActionTest, AKeyPressedInAControlRunsTheActionOfAnyListOfTheForm) {
    action->SetShortCut(ShortCut('O', scCtrl));
    auto* second = new TActionList(form);
    auto* print = new TAction(form);
    print->SetActionList(second);
    print->SetShortCut(VK_F9);
    print->SetOnExecute([](TObject*) { log.push_back("print"); });
    panel->SetTabStop(true);
    panel->OnKeyDown = [](TObject*, std::uint16_t& key, TShiftState) {
        log.push_back("panel key " + std::to_string(key));
    };
    form->Show();
    panel->SetFocus();
    Pump();
    log.clear();
    screen->KeyDown(VK_CONTROL);
    screen->PressKey('O');
    screen->KeyUp(VK_CONTROL);
    screen->PressKey(VK_F9);
    screen->PressKey(VK_F8);
    Pump();
    EXPECT_EQ(log, (std::vector<std::string>{"panel key " + std::to_string(VK_CONTROL), "execute by none", "print",
                                             "panel key " + std::to_string(VK_F8)}));
}

TEST_F(ActionTest, FreeingTheActionUnlinksItsControlsAndFreeingTheListFreesItsActions) {
    panel->SetAction(action);
    TObject::Free(action);
    EXPECT_EQ(panel->Action(), nullptr);
    EXPECT_FALSE(panel->ControlStyle() & csActionClient);
    EXPECT_EQ(list->ActionCount(), 0);
    panel->Click();

    auto* first = new TAction(form);
    auto* second = new TAction(form);
    first->SetActionList(list);
    second->SetActionList(list);
    second->SetIndex(0);
    EXPECT_EQ(list->Actions(0), second);
    EXPECT_EQ(first->Index(), 1);
    panel->SetAction(first);
    const int owned = form->ComponentCount();
    TObject::Free(list);
    EXPECT_EQ(form->ComponentCount(), owned - 3);
    EXPECT_EQ(panel->Action(), nullptr);
}

}  // namespace
}  // namespace platform::testing
