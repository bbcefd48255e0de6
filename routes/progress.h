// The progress of a register exchange: a thread that polls the driver's
// progress every 250 ms and shows it in the progress window, and the wait on
// the main thread that keeps the user interface alive until the job ends.
#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>

#include "platform/rtl/thread.h"

namespace routes {

class TExchangeJob;
class TFormProgress;

class TProgress : public platform::Derive<TProgress, platform::TThread> {
public:
    // Shows the window (not modal) with `caption` and an empty bar, hands it
    // `stop` for its abort button, and starts polling.
    TProgress(const std::string& caption, std::function<void()> stop, std::function<int()> position,
              std::function<int()> maximum);
    // Ends the polling, serving its pending update of the bar, then frees the window.
    ~TProgress() override;

    TFormProgress* Window() const { return window_; }

protected:
    void Execute() override;

private:
    // Main thread: the bar takes the last polled values.
    void UpdateBar();

    TFormProgress* window_;
    std::function<int()> position_;
    std::function<int()> maximum_;
    std::atomic<int> max_{0};
    std::atomic<int> pos_{0};
    std::mutex sleepLock_;
    std::condition_variable wake_;
};

// Main thread: handles the pending messages and sleeps 100 ms, over and over,
// until the job is done.
void WaitForJob(const TExchangeJob& job);

} // namespace routes
