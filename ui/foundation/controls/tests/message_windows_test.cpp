// Hidden windows and controllers: the settings controller's list, window and
// forwarding of metric changes, the design controller's lock, and the
// unit's shut-down.
#include <gtest/gtest.h>

#include "platform/forms/application.h"
#include "platform/forms/custom_control.h"
#include <thread>

#include "platform/rtl/message.h"
#include "platform/rtl/thread.h"
#include "platform/rtl/units.h"
#include "platform/user/message_loop.h"
#include "platform/user/messages.h"
#include "platform/user/system.h"
#include "platform/user/window.h"
#include "ui/foundation/controls/message_windows.h"
#include "ui/foundation/controls/tests/controls_test_support.h"

namespace foundation::testing {
namespace {

using namespace platform;
using MessageWindowsTest = ControlsTest;

// Counts the scroll-bar size requests it receives.
class TMetricsListener : public Derive<TMetricsListener, TCustomControl> {
public:
    using Derive::Derive;
    int requests = 0;
    void WndProc(TMessage& m) override {
        if (m.Msg == DXM_NCSIZECHANGED) ++requests;
        // Counting only observes the message; the base class still handles it.
        TCustomControl::WndProc(m);
    }
};

TEST_F(MessageWindowsTest, SettingsControllerListsOnceAndFreesItsWindowWithTheLast) {
    TForm* form = MakeForm();
    auto* a = new TMetricsListener(form);
    auto* b = new TMetricsListener(form);
    a->SetParent(form);
    b->SetParent(form);
    TcxSettingsController* controller = SettingsController();
    controller->Add(a);
    // The first Add has already created the window. The handle is kept to show that later calls
    // reuse it and that it is really destroyed at the end.
    HWND window = controller->Window();
    ASSERT_TRUE(IsWindow(window));
    controller->Add(a);
    controller->Add(b);
    EXPECT_EQ(controller->Count(), 2);
    EXPECT_EQ(controller->Window(), window);

    NONCLIENTMETRICS metrics{};
    // SystemParametersInfo needs the structure's size filled in before the call.
    metrics.cbSize = sizeof(metrics);
    ASSERT_TRUE(SystemParametersInfo(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0));
    // Reading the metrics first and changing one field leaves the others as they were; the same 3
    // is taken off at the end to restore the setting.
    metrics.iScrollWidth += 3;
    ASSERT_TRUE(SystemParametersInfo(SPI_SETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0));
    Pump();
    // One request each, although a was added twice: a duplicate entry would have made this 2.
    EXPECT_EQ(a->requests, 1);
    EXPECT_EQ(b->requests, 1);
    // Other settings are not forwarded.
    SendMessage(window, WM_SETTINGCHANGE, SPI_SETWORKAREA, 0);
    Pump();
    EXPECT_EQ(a->requests, 1);

    controller->Remove(a);
    // One control is still listed, so the window has to stay; only removing the last one frees it.
    EXPECT_EQ(controller->Window(), window);
    controller->Remove(b);
    EXPECT_EQ(controller->Window(), nullptr);
    EXPECT_FALSE(IsWindow(window));
    metrics.iScrollWidth -= 3;
    SystemParametersInfo(SPI_SETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
}

TEST_F(MessageWindowsTest, DesignControllerSwallowsNoticesWhileLocked) {
    int notices = 0;
    // The notifier holds a reference to the local counter, so it has to be cleared before the test
    // returns.
    SetDesignerNotifier([&](TComponent*) { ++notices; });
    TComponent root(nullptr);
    root.SetDesigning(true);
    TcxDesignController* controller = DesignController();
    controller->NotifyDesignerModified(&root);
    EXPECT_EQ(notices, 1);
    controller->Lock();
    controller->NotifyDesignerModified(&root);
    controller->Unlock();
    EXPECT_EQ(notices, 1);  // not replayed
    controller->Unlock();   // at 0: nothing
    EXPECT_FALSE(controller->IsLocked());
    // Counting again here shows that the surplus Unlock did not leave the lock count below 0 or
    // the controller locked.
    controller->NotifyDesignerModified(&root);
    EXPECT_EQ(notices, 2);
    // A component not being designed is never reported.
    TComponent plain(nullptr);
    controller->NotifyDesignerModified(&plain);
    EXPECT_EQ(notices, 2);
    SetDesignerNotifier(nullptr);
}

TEST_F(MessageWindowsTest, GettersGiveNothingAfterShutDown) {
    ASSERT_NE(GlobalMessageWindow(), nullptr);
    // The handle is taken before the shut-down because the getter returns null afterwards, and the
    // test still has to ask whether the window is gone.
    HWND window = GlobalMessageWindow()->Handle();
    EXPECT_NE(LibraryMessage1(), 0u);
    EXPECT_NE(LibraryMessage1(), LibraryMessage2());
    FinalizeUnits();
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(GlobalMessageWindow(), nullptr);
    EXPECT_EQ(SettingsController(), nullptr);
    // Registers and starts the controls units again, which shows that the getters recover and
    // leaves running units for the FinalizeUnits call in TearDown.
    AddControlsUnits();
    InitializeUnits();
    EXPECT_NE(GlobalMessageWindow(), nullptr);
}

}  // namespace
}  // namespace foundation::testing

namespace foundation::testing {
namespace {

using SystemControllerTest = ControlsTest;

TEST_F(SystemControllerTest, InALibraryQueuedWorkRunsThroughItsWindow) {
    int ran = 0;
    {
        // The inner scope ends the controller's life before the second half of the test, which
        // needs the program without it.
        TcxSystemController controller(true);
        std::thread worker([&] { platform::TThread::Queue(nullptr, [&] { ++ran; }); });
        // Joining first makes sure the work is queued before the message is sent. The worker only
        // queues it; the increment runs on the test's thread, so a plain int is enough.
        worker.join();
        // The controller's message to its window runs the waiting work
        // (sent, no loop runs in between).
        SendMessage(controller.Handle(), DXM_SYNCHRONIZETHREADS);
        // Checked before Pump, so that the message loop cannot be what ran the work.
        EXPECT_EQ(ran, 1);
        Pump();
    }
    // Afterwards the program's own loop runs such work again.
    std::thread worker([&] { platform::TThread::Queue(nullptr, [&] { ++ran; }); });
    worker.join();
    Pump();
    // One run from each half: 2 also shows that the Pump inside the scope did not run the first
    // piece of work again.
    EXPECT_EQ(ran, 2);
}

}  // namespace
}  // namespace foundation::testing
