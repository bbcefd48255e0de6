// The progress window and its polling thread: a bar that follows the driver
// during a write, an abort button that may be pressed again, and a
// window the user cannot close.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <utility>
#include <mutex>
#include <thread>

#include "exchange_fixture.h"
#include "platform/forms/application.h"
#include "platform/forms/std_buttons.h"
#include "platform/user/keys.h"
#include "platform/user/message_loop.h"
#include "platform/user/window.h"
#include "routes/progress.h"
#include "routes/progress_form.h"
#include "routes/vemtar9_dll.h"
#include "ui/editors_ext/progress_bar.h"

namespace routes_test {
namespace {

using namespace routes;
using namespace std::chrono_literals;

// Drives a live TProgress from the test's own thread. Window messages are handled only when Pump
// runs, so each test creates the window or sends it input, pumps, and only then looks at it. Three
// tests pass callbacks that answer 0, which leaves the bar nothing to follow. The last one hands
// the window the callbacks of a running save job and samples the bar until the job is done.
class ProgressTest : public ExchangeTest {
protected:
    void Pump() { platform::Application->ProcessMessages(); }
    void ClickAbort(TFormProgress* window)
    {
        // Clicks take desktop coordinates, so the button's own origin is added. The button is 75
        // by 25 (134 to 209, 60 to 85), which puts 37, 12 at its middle.
        const platform::TPoint o = window->btnAbort->ClientOrigin();
        screen->Click(o.X + 37, o.Y + 12);
        Pump();
    }
};

TEST_F(ProgressTest, TheWindowHasItsLayoutAndAnEmptyBar)
{
    TProgress progress("Запись маршрута", [] {}, [] { return 0; }, [] { return 0; });
    TFormProgress* window = progress.Window();
    Pump();
    EXPECT_EQ(window->Caption(), "Запись маршрута");
    EXPECT_EQ(window->ClientWidth(), 342);
    EXPECT_EQ(window->ClientHeight(), 100);
    EXPECT_EQ(window->ProgressBar->BoundsRect(), (platform::TRect{10, 20, 331, 41}));
    EXPECT_EQ(window->btnAbort->BoundsRect(), (platform::TRect{134, 60, 209, 85}));
    EXPECT_EQ(window->btnAbort->Caption(), "Прервать");
    EXPECT_EQ(window->ProgressBar->Properties()->Max(), 0);
    EXPECT_EQ(window->ProgressBar->Position(), 0);
    // Centred on the desktop.
    const platform::TRect frame = window->BoundsRect();
    // For a centred frame Left + Right equals the desktop width. One pixel of slack covers an odd
    // remainder: a frame 343 wide would run from 228 to 571, a sum of 799.
    EXPECT_LE(std::abs(frame.Left + frame.Right - 800), 1);
    EXPECT_LE(std::abs(frame.Top + frame.Bottom - 600), 1);
}

TEST_F(ProgressTest, TheUserCannotCloseTheWindow)
{
    TProgress progress("Считывание маршрута", [] {}, [] { return 0; }, [] { return 0; });
    TFormProgress* window = progress.Window();
    Pump();
    // Each way is tried in turn on the same window, so one that did close it would spoil the ones
    // after it as well; the name in the message tells which failed first.
    const std::pair<const char*, std::function<void()>> ways[] = {
        {"Alt+F4",
         [&] {
             screen->ActivateApplication(window->Handle());
             screen->KeyDown(platform::VK_MENU);
             screen->PressKey(platform::VK_F4);
             screen->KeyUp(platform::VK_MENU);
         }},
        {"system menu", [&] { platform::PostMessage(window->Handle(), platform::WM_SYSCOMMAND, platform::SC_CLOSE, 0); }},
        {"Close", [&] { window->Close(); }},
    };
    for (const auto& [name, close] : ways) {
        close();
        // The posted system command only sits in the queue until this call handles it, so checking
        // earlier would prove nothing.
        Pump();
        EXPECT_EQ(ProgressWindow(), window) << name;
        EXPECT_TRUE(window->Visible()) << name;
        EXPECT_TRUE(platform::IsWindowVisible(window->Handle())) << name;
    }
}

TEST_F(ProgressTest, PressingAbortAgainAsksAgainAndKeepsTheWindow)
{
    int stops = 0;
    TProgress progress("Запись тарифов", [&] { ++stops; }, [] { return 0; }, [] { return 0; });
    TFormProgress* window = progress.Window();
    Pump();
    ClickAbort(window);
    ClickAbort(window);
    EXPECT_EQ(stops, 2);
    EXPECT_TRUE(window->Visible());
    EXPECT_TRUE(window->btnAbort->Enabled());
}

TEST_F(ProgressTest, TheBarFollowsTheDriverDuringAWrite)
{
    Start(2);
    TMarchSaveToKKM job(Port, DriverCopy(SampleRoute(mkPrigorod, "12", 20)));
    // The position callback appends to polled on the polling thread, so both that and the final
    // read take this lock. shown is touched by the test's thread alone and needs none.
    std::mutex lock;
    std::vector<int> polled;
    std::vector<double> shown;
    bool pictured = false;
    {
        // Declared after the job, the lock and the list because its callbacks refer to them. The
        // inner block ends it before the results are read.
        TProgress progress(
            "Запись маршрута", [&] { job.Stop(); },
            [&] {
                const int position = job.CurrentPosition();
                std::lock_guard guard(lock);
                polled.push_back(position);
                return position;
            },
            [&] { return job.CurrentMax(); });
        ui::TcxProgressBar* bar = progress.Window()->ProgressBar;
        while (!job.Done()) {
            Pump();
            // Only changes are stored: readings 0, 0, 5, 5, 9 leave 0, 5, 9. Neighbours therefore
            // always differ, and the strict comparison at the end can fail only on a step back.
            if (shown.empty() || bar->Position() != shown.back())
                shown.push_back(bar->Position());
            const double max = bar->Properties()->Max();
            // Takes one picture of a partly filled bar; with a maximum of 30 that means a position
            // above 10 and below 30. A maximum of 0 is passed over, and a false result leaves the
            // flag clear, so the next round tries again.
            if (!pictured && max > 0 && bar->Position() > max / 3 && bar->Position() < max) {
                pictured = screen->SaveWindowScreenshot(progress.Window()->Handle(),
                                                         OutputPath("progress_window_mid_write.png"));
            }
            std::this_thread::sleep_for(20ms);
        }
    }
    ASSERT_TRUE(job.Result()) << Vemtar9Dll->GetErrorDesc();
    EXPECT_TRUE(pictured);
    // The bar moved forward in several steps and never went back.
    EXPECT_GE(shown.size(), 3u);
    for (std::size_t i = 1; i < shown.size(); ++i)
        EXPECT_GT(shown[i], shown[i - 1]);
    std::lock_guard guard(lock);
    EXPECT_GE(polled.size(), 3u);
}

} // namespace
} // namespace routes_test
