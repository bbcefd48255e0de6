// The call-window-procedure hook: owner messages reach the manager of their
// window (also one a handler frees, or frees and replaces), activation by
// another application is remembered, the frame's manager hears of its MDI
// children, and the customization dialog follows the frame.
#include <gtest/gtest.h>

#include "platform/forms/application.h"
#include "platform/forms/form.h"
#include "platform/user/message_loop.h"
#include "platform/user/messages.h"
#include "platform/user/window.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/core/bar_windows.h"
#include "ui/bars/hooks/bar_hooks.h"
#include "ui/bars/hooks/tests/hooks_test_support.h"

namespace bars::testing {
namespace {

using namespace platform;
using Calls = std::vector<std::string>;

TEST_F(HooksTest, OwnerMessagesReachTheManagerOfTheirWindow) {
    seams.recordOwnerMessages = true;
    SendMessage(frame->Handle(), WM_SYSCOLORCHANGE, 0, 0);
    SendMessage(routeList->Handle(), WM_SYSCOLORCHANGE, 0, 0);
    SendMessage(routeEdit, WM_SYSCOLORCHANGE, 0, 0);
    const std::string message = std::to_string(WM_SYSCOLORCHANGE);
    EXPECT_EQ(TakeCalls(), (Calls{"Owner main " + message, "Children of main " + message, "Owner child " + message,
                                  "Children of child " + message}));
}

// Only the messages a manager does something with are looked up for it;
// every message sent still goes on down the hook chain.
TEST_F(HooksTest, TheMessagesAManagerHandlesReachItAndEveryMessageGoesDownTheChain) {
    static std::vector<UINT> passedOn;
    passedOn.clear();
    RemoveBarHooks();
    HHOOK older = SetWindowsHookEx(WH_CALLWNDPROC, [](int code, WPARAM flag, LPARAM data) -> LRESULT {
        passedOn.push_back(reinterpret_cast<const CWPSTRUCT*>(data)->message);
        return CallNextHookEx(nullptr, code, flag, data);
    });
    InstallBarHooks();
    seams.recordOwnerMessages = true;
    TakeCalls();
    struct Case {
        UINT message;
        bool handled;
    };
    const Case cases[] = {
        {WM_SYSCOLORCHANGE, true}, {WM_SETTINGCHANGE, true}, {WM_CANCELMODE, true},    {WM_DISPLAYCHANGE, true},
        {WM_HELP, true},           {WM_NCHITTEST, false},    {WM_SETCURSOR, false},    {WM_USER + 1, false},
    };
    for (const Case& c : cases) {
        passedOn.clear();
        SendMessage(frame->Handle(), c.message, 0, 0);
        const Calls calls = TakeCalls();
        const std::string owner = "Owner main " + std::to_string(c.message);
        EXPECT_EQ(std::count(calls.begin(), calls.end(), owner), c.handled ? 1 : 0) << c.message;
        EXPECT_EQ(std::count(passedOn.begin(), passedOn.end(), c.message), 1) << c.message;
    }
    UnhookWindowsHookEx(older);
}

TEST_F(HooksTest, AManagerFreedByItsOwnHandlingIsNotPassedOn) {
    seams.recordOwnerMessages = true;
    seams.onOwnerMessage = [this](TdxBarManager* manager, UINT message) {
        if (manager == childManager && message == WM_SYSCOLORCHANGE) {
            delete childManager;
            childManager = nullptr;
        }
    };
    SendMessage(routeList->Handle(), WM_SYSCOLORCHANGE, 0, 0);
    const std::string message = std::to_string(WM_SYSCOLORCHANGE);
    // The freed manager's dock sites tell their form they go: only the
    // colour change is followed here.
    Calls calls = TakeCalls();
    std::erase_if(calls, [&](const std::string& call) { return !call.ends_with(" " + message); });
    EXPECT_EQ(calls, (Calls{"Owner child " + message, "Children of none " + message}));
}

// The handling frees the manager and makes another for the same form, which
// the allocator is free to place where the freed one lay: the other managers
// are told of the message without either.
TEST_F(HooksTest, AManagerFreedAndReplacedByItsOwnHandlingIsNotPassedOn) {
    seams.recordOwnerMessages = true;
    seams.onOwnerMessage = [this](TdxBarManager* manager, UINT message) {
        if (manager == childManager && message == WM_SYSCOLORCHANGE) {
            delete childManager;
            childManager = nullptr;
            new TdxBarManager(routeList);
        }
    };
    SendMessage(routeList->Handle(), WM_SYSCOLORCHANGE, 0, 0);
    const std::string message = std::to_string(WM_SYSCOLORCHANGE);
    Calls calls = TakeCalls();
    std::erase_if(calls, [&](const std::string& call) { return !call.ends_with(" " + message); });
    EXPECT_EQ(calls, (Calls{"Owner child " + message, "Children of none " + message}));
}

TEST_F(HooksTest, ActivationFlagsFollowTheApplication) {
    SendMessage(frame->Handle(), WM_ACTIVATE, WA_INACTIVE, 0);
    EXPECT_TRUE(BarHookFlags().AnotherApplicationActivated);
    SendMessage(frame->Handle(), WM_ACTIVATEAPP, 0, 0);
    EXPECT_FALSE(BarHookFlags().AnotherApplicationActivated);
    EXPECT_FALSE(BarHookFlags().ApplicationActive);
    SendMessage(frame->Handle(), WM_ACTIVATEAPP, 1, 0);
    EXPECT_TRUE(BarHookFlags().ApplicationActive);
    // Activation between a window and its own child is nobody's business.
    seams.recordOwnerMessages = true;
    TakeCalls();
    SendMessage(routeList->Handle(), WM_ACTIVATE, WA_ACTIVE, reinterpret_cast<LPARAM>(routeListButton));
    const Calls calls = TakeCalls();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "Owner child " + std::to_string(WM_ACTIVATE)), 0);
    SendMessage(routeList->Handle(), WM_ACTIVATE, WA_ACTIVE, 0);
    EXPECT_EQ(TakeCalls().front(), "Owner child " + std::to_string(WM_ACTIVATE));
}

TEST_F(HooksTest, TheFramesManagerHearsOfItsChildren) {
    SendMessage(routeWindow->Handle(), WM_CHILDACTIVATE, 0, 0);
    Calls calls = TakeCalls();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "MDIState main"), 1);
    delete routeWindow;
    routeWindow = nullptr;
    calls = TakeCalls();
    EXPECT_GE(std::count(calls.begin(), calls.end(), "MDIState main"), 1);
    // Windows of the frame that are not MDI children say nothing.
    SendMessage(routeEdit == nullptr ? frame->Handle() : frame->Handle(), WM_CHILDACTIVATE, 0, 0);
    calls = TakeCalls();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "MDIState main"), 0);
}

TEST_F(HooksTest, TheCustomizationDialogFollowsTheFrameOnly) {
    SetActiveBarWindow(nullptr, nullptr);
    seams.customizationFormOpen = true;
    TakeCalls();
    frame->SetBounds(20, 30, 640, 480);
    Calls calls = TakeCalls();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "Follow 20,30"), 1);
    routeList->SetBounds(15, 25, 300, 200);
    calls = TakeCalls();
    EXPECT_EQ(std::count_if(calls.begin(), calls.end(), [](const std::string& call) { return call.rfind("Follow", 0) == 0; }),
              0);
}

}  // namespace
}  // namespace bars::testing
