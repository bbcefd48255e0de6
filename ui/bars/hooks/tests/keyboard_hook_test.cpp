// The keyboard hook on the main road's forms: Alt and F10 select the main
// menu, a key after Alt runs a shortcut or an accelerator, Ctrl+S reaches
// the manager the focus belongs to, eaten keys lose their key-up, and
// handlers that open a dialog or free the form run inside the hook.
#include <gtest/gtest.h>

#include "platform/forms/application.h"
#include "platform/forms/form.h"
#include "platform/user/input.h"
#include "platform/user/keys.h"
#include "platform/user/messages.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/core/bar_manager_list.h"
#include "ui/bars/hooks/bar_hooks.h"
#include "ui/bars/hooks/tests/hooks_test_support.h"

namespace bars::testing {
namespace {

using namespace platform;
using Calls = std::vector<std::string>;

// A shortcut is the modifier's value plus the key: 16384 + 83 = 16467, which the records show as
// "Ctrl+S".
constexpr int CtrlS = 16384 + 'S';
constexpr UINT VK_PROCESSKEY = 229;

struct KeyStep {
    UINT vk;
    bool down;
};

// One row of the table: the steps, the setting they run under, and what they must cause. The calls
// are compared in exact order, so an extra or a missing one fails the row.
struct KeyCase {
    const char* name;
    std::vector<KeyStep> keys;
    bool useF10;
    Calls calls;
    int keyMessages;  // the key messages the focused edit received
};

// A row that takes a key shows fewer key messages than steps. Ctrl+S has four steps and three
// messages, as the press of S is eaten. A modifier pressed alone is also asked about as a
// shortcut; its text is empty, which is why some entries end in a blank after the manager's name.
TEST_F(HooksTest, MenuKeysAndShortCutsOnTheMainForm) {
    seams.shortCuts = {CtrlS};
    seams.acceleratorKeys = {'C'};
    const std::vector<KeyCase> cases = {
        {"lone Alt selects the menu",
         {{VK_MENU, true}, {VK_MENU, false}},
         true,
         {"WaitForKeyTips", "SelectDefault 0", "ShowKeyTips"},
         1},
        {"Alt then a key runs the accelerator and the release does nothing",
         {{VK_MENU, true}, {'C', true}, {'C', false}, {VK_MENU, false}},
         true,
         {"WaitForKeyTips", "StopWaiting", "ShortCut main Alt+C", "Accelerator main 67", "ClickLink", "StopWaiting"},
         3},
        {"Alt then a key without an accelerator passes",
         {{VK_MENU, true}, {'Q', true}, {'Q', false}, {VK_MENU, false}},
         true,
         {"WaitForKeyTips", "StopWaiting", "ShortCut main Alt+Q", "Accelerator main 81", "StopWaiting"},
         4},
        {"F10 opens the menu", {{VK_F10, true}, {VK_F10, false}}, true,
         {"WaitForKeyTips", "SelectDefault 0", "ShowKeyTips"}, 1},
        {"F10 without UseF10ForMenu passes",
         {{VK_F10, true}, {VK_F10, false}},
         false,
         {"StopWaiting", "ShortCut main F10", "StopWaiting"},
         2},
        {"Shift+F10 passes",
         {{VK_SHIFT, true}, {VK_F10, true}, {VK_F10, false}, {VK_SHIFT, false}},
         true,
         {"StopWaiting", "ShortCut main ", "StopWaiting", "ShortCut main Shift+F10", "StopWaiting"},
         4},
        {"Ctrl+S runs once from a window without a manager",
         {{VK_CONTROL, true}, {'S', true}, {'S', false}, {VK_CONTROL, false}},
         true,
         {"StopWaiting", "ShortCut main ", "StopWaiting", "ShortCut main Ctrl+S"},
         3},
        {"a key released after Alt ends the wait",
         {{VK_MENU, true}, {'C', false}, {VK_MENU, false}},
         true,
         {"WaitForKeyTips", "StopWaiting", "StopWaiting"},
         3},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        mainManager->SetUseF10ForMenu(c.useF10);
        // The rows share one window, so the messages of the row before are dropped before
        // counting.
        ReceivedMessages(routeEdit).clear();
        // Each step is pumped before the next one, so the hook has finished with a key before
        // another arrives.
        for (const KeyStep& step : c.keys) step.down ? Down(step.vk) : Up(step.vk);
        EXPECT_EQ(TakeCalls(), c.calls);
        EXPECT_EQ(KeyMessages(routeEdit), c.keyMessages);
        // A lone Alt left over would carry into the next row.
        EXPECT_FALSE(BarHookFlags().LoneAlt);
    }
}

// The focus lies in the child's form, so its own manager is asked about the shortcut and the
// frame's is not. For Alt the choice goes the other way, because the child has no root to select.
TEST_F(HooksTest, ShortCutsGoToTheManagerOfTheFocusedForm) {
    seams.shortCuts = {CtrlS};
    SetFocus(routeListButton);
    Pump();
    Down(VK_CONTROL);
    // Drops what the press of Ctrl recorded, so the check below sees S alone.
    TakeCalls();
    Press('S');
    EXPECT_EQ(TakeCalls(), (Calls{"StopWaiting", "ShortCut child Ctrl+S"}));
    // Alt from the child's form selects the frame's main menu: the child's
    // manager has no menu bar.
    Up(VK_CONTROL);
    TakeCalls();
    Press(VK_MENU);
    EXPECT_EQ(TakeCalls(), (Calls{"WaitForKeyTips", "SelectDefault 0", "ShowKeyTips"}));
}

TEST_F(HooksTest, ACustomizingManagerTakesNoKeys) {
    mainManager->SetCustomizing(true);
    TakeCalls();
    Press(VK_MENU);
    Down(VK_CONTROL);
    Press('S');
    Up(VK_CONTROL);
    EXPECT_EQ(TakeCalls(), Calls{});
    // Alt, S and Ctrl each go down and up, and all six messages arrive: a customizing manager
    // neither acts on the keys nor eats them.
    EXPECT_EQ(KeyMessages(routeEdit), 6);
    mainManager->SetCustomizing(false);
}

// The dialog has no manager of its own. The test counts one entry instead of comparing the whole
// list, so it does not depend on what the other keys record.
TEST_F(HooksTest, AnotherFormReachesTheMainFormsManagerOnlyWhenItAllows) {
    seams.shortCuts = {CtrlS};
    auto* dialog = new TForm(Application);
    dialog->SetBounds(100, 100, 200, 150);
    dialog->Show();
    Pump();
    HWND field = CreateRecordingWindow(dialog->Handle(), {5, 5, 100, 25});
    SetActiveWindow(dialog->Handle());
    // The focus must lie inside the dialog; from routeEdit the shortcut would reach the main
    // manager whatever the setting.
    SetFocus(field);
    Pump();
    for (bool allow : {false, true}) {
        SCOPED_TRACE(allow);
        mainManager->SetAllowCallFromAnotherForm(allow);
        Down(VK_CONTROL);
        TakeCalls();
        Press('S');
        Up(VK_CONTROL);
        const Calls calls = TakeCalls();
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "ShortCut main Ctrl+S"), allow ? 1 : 0);
    }
    delete dialog;
}

// Two separate reasons to eat a key. A navigation key is handed on once, for its press, and its
// release is swallowed through EatKeyUp, which must be clear again afterward. While a caption
// button is held, keys vanish without the seams being asked.
TEST_F(HooksTest, EatenKeysLoseTheirKeyUpAndHeldCaptionButtonsEatEverything) {
    seams.navigationKeys = {VK_DOWN};
    Press(VK_DOWN);
    EXPECT_EQ(TakeCalls(), Calls{"Navigate 40"});
    EXPECT_EQ(KeyMessages(routeEdit), 0);
    EXPECT_FALSE(BarHookFlags().EatKeyUp);

    BarHookFlags().CaptionButtonHeld = true;
    Press('X');
    Press(VK_MENU);
    EXPECT_EQ(TakeCalls(), Calls{});
    EXPECT_EQ(KeyMessages(routeEdit), 0);
    BarHookFlags().CaptionButtonHeld = false;

    // A key the input method processes is left alone.
    EXPECT_EQ(BarKeyboardHookProc(HC_ACTION, VK_PROCESSKEY, 0), 0);
    EXPECT_EQ(TakeCalls(), Calls{});
}

TEST_F(HooksTest, TheActiveBarWindowTakesTheKeysUnlessItsEditHasTheFocus) {
    FakeBarControl menu;
    menu.window = CreateRecordingWindow(nullptr, {0, 490, 640, 512}, false);
    menu.manager = mainManager;
    menu.name = "menu";
    seams.barControls = {&menu};
    // The focus is put back into the edit after the new window was made, so keys counted at the
    // menu can only have been redirected there.
    SetFocus(routeEdit);
    Pump();
    SetActiveBarWindow(menu.AsControl(), mainManager);
    ReceivedMessages(routeEdit).clear();
    Press(VK_DOWN);
    EXPECT_EQ(KeyMessages(menu.window), 2);
    EXPECT_EQ(KeyMessages(routeEdit), 0);

    menu.focusedEdit = true;
    Press(VK_DOWN);
    // The count stays at the 2 of the first press, so the second went entirely to the edit.
    EXPECT_EQ(KeyMessages(menu.window), 2);
    EXPECT_EQ(KeyMessages(routeEdit), 2);
    SetActiveBarWindow(nullptr, nullptr);
    DestroyWindow(menu.window);
}

// The hook is called directly, as a question: 1 means that the bars want the key, 0 that the edit
// may keep it. The flag survives both questions, so the one who asks has to clear it.
TEST_F(HooksTest, AnEditItemLearnsWhetherTheBarsTakeAKey) {
    seams.navigationKeys = {VK_DOWN};
    BarHookFlags().EditAsksHook = true;
    EXPECT_EQ(BarKeyboardHookProc(HC_ACTION, VK_DOWN, 0), 1);
    EXPECT_EQ(BarKeyboardHookProc(HC_ACTION, 'A', 0), 0);
    EXPECT_TRUE(BarHookFlags().EditAsksHook);
    BarHookFlags().EditAsksHook = false;
}

// The handler runs while the hook is still inside the outer press of S, so the hook is entered
// again. The inner Alt must select the menu exactly once, and its state must not be left behind
// when the outer call returns.
TEST_F(HooksTest, AShortCutsHandlerMayRunAMenuKeyInsideTheHook) {
    seams.shortCuts = {CtrlS};
    int runs = 0;
    seams.onShortCut = [&] {
        ++runs;
        // A dialog's loop meets Alt pressed alone while the hook is inside
        // the shortcut.
        Up(VK_CONTROL);
        Press(VK_MENU);
    };
    Down(VK_CONTROL);
    TakeCalls();
    ReceivedMessages(routeEdit).clear();
    Press('S');
    EXPECT_EQ(runs, 1);
    const Calls calls = TakeCalls();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "SelectDefault 0"), 1);
    EXPECT_FALSE(BarHookFlags().LoneAlt);
    EXPECT_FALSE(BarHookFlags().EatKeyUp);
    // The press of S was eaten, and Alt arrives as WM_SYSKEYDOWN, so no plain WM_KEYDOWN remains.
    EXPECT_EQ(CountReceived(routeEdit, WM_KEYDOWN), 0);
}

TEST_F(HooksTest, TheDialogAShortCutOpensTakesEveryLaterPressOfTheShortCutsKey) {
    seams.shortCuts = {CtrlS};
    int runs = 0;
    seams.onShortCut = [&] {
        ++runs;
        // The file name typed into the dialog the shortcut opened.
        Up(VK_CONTROL);
        Press('S');
        Press('O');
        Press('S');
    };
    Down(VK_CONTROL);
    ReceivedMessages(routeEdit).clear();
    Press('S');
    EXPECT_EQ(runs, 1);
    // The presses are S, O and S from the handler, which makes 3. The releases are Ctrl, those
    // three keys and the outer S, which makes 5. Eating by key code instead of by press would lose
    // some of them.
    EXPECT_EQ(CountReceived(routeEdit, WM_KEYDOWN), 3) << "the shortcut's own press reaches no window";
    EXPECT_EQ(CountReceived(routeEdit, WM_KEYUP), 5) << "the releases of Ctrl and of every key";
}

TEST_F(HooksTest, AShortCutsHandlerMayFreeTheLastManagerAndTheHooksGoAfterward) {
    seams.shortCuts = {CtrlS};
    // The child's manager goes with its form, which leaves the main manager as the last one.
    delete routeList;
    routeList = nullptr;
    childManager = nullptr;
    ASSERT_EQ(TdxBarManagerList::Count(), 1);
    ASSERT_EQ(BarHookCount(), 3);
    // Starts at a value no count can have, so a handler that never ran fails the check.
    int hooksDuringHandler = -1;
    seams.onShortCut = [&] {
        delete mainManager;
        mainManager = nullptr;
        hooksDuringHandler = BarHookCount();
    };
    Down(VK_CONTROL);
    Press('S');
    Up(VK_CONTROL);
    // The hooks stay while one of them is still running, although the last manager is already
    // gone, and are removed once the key has been dealt with.
    EXPECT_EQ(hooksDuringHandler, 3);
    EXPECT_EQ(BarHookCount(), 0);
    EXPECT_EQ(SharedHintWindow(), nullptr);
    // With the hooks gone the keys reach the edit untouched.
    TakeCalls();
    ReceivedMessages(routeEdit).clear();
    Press(VK_MENU);
    EXPECT_EQ(TakeCalls(), Calls{});
    EXPECT_EQ(KeyMessages(routeEdit), 2);
}

// The hooks belong to the managers together, not to each one: a further manager adds none, and
// removing any but the last takes none away.
TEST_F(HooksTest, HooksLiveFromTheFirstManagerToTheLast) {
    EXPECT_EQ(BarHookCount(), 3);
    EXPECT_EQ(services->Count("CreateHintWindow"), 1);
    EXPECT_NE(SharedHintWindow(), nullptr);
    auto* third = new TdxBarManager(routeWindow);
    EXPECT_EQ(BarHookCount(), 3);
    delete childManager;
    childManager = nullptr;
    delete third;
    EXPECT_EQ(BarHookCount(), 3);
    delete mainManager;
    mainManager = nullptr;
    EXPECT_EQ(BarHookCount(), 0);
    EXPECT_EQ(SharedHintWindow(), nullptr);
    auto* again = new TdxBarManager(frame);
    EXPECT_EQ(BarHookCount(), 3);
    // The count runs over the whole test: one hint window for the first set of managers and a
    // second for the manager made after all had gone.
    EXPECT_EQ(services->Count("CreateHintWindow"), 2);
    delete again;
    EXPECT_EQ(BarHookCount(), 0);
}

}  // namespace
}  // namespace bars::testing
