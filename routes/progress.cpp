// The polling thread of the progress window and the wait for a job.
#include "routes/progress.h"

#include <chrono>
#include <thread>

#include "platform/forms/application.h"
#include "routes/exchange_jobs.h"
#include "routes/progress_form.h"
#include "ui/editors_ext/progress_bar.h"

namespace routes {

using namespace std::chrono_literals;

// Polls on its own thread and draws on the main one: Execute stores the callbacks' values in
// atomics, and Synchronize has UpdateBar pass them to the window. The constructor completes the
// window before Start, because the thread may use it at once.
TProgress::TProgress(const std::string& caption, std::function<void()> stop, std::function<int()> position,
                     std::function<int()> maximum)
    : position_(std::move(position)), maximum_(std::move(maximum))
{
    window_ = platform::Application->CreateForm<TFormProgress>();
    window_->SetCaption(caption);
    window_->ProgressBar->Properties()->SetMin(0);
    window_->ProgressBar->Properties()->SetMax(0);
    window_->ProgressBar->SetPosition(0);
    window_->Stop = std::move(stop);
    window_->Show();
    Start();
}

TProgress::~TProgress()
{
    {
        // Setting the flag under the lock keeps it from falling between the thread's check and its
        // sleep, where the wake-up would be lost.
        std::lock_guard lock(sleepLock_);
        Terminate();
    }
    wake_.notify_all();
    // The thread must have ended before the window it updates is freed.
    WaitFor();
    platform::TObject::Free(window_);
}

void TProgress::Execute()
{
    while (!Terminated()) {
        max_ = maximum_();
        pos_ = position_();
        // Runs without sleepLock_, which the destructor needs on the main thread; holding it here
        // could block both.
        Synchronize([this] { UpdateBar(); });
        // The pause ends early when the window is being closed.
        std::unique_lock lock(sleepLock_);
        wake_.wait_for(lock, 250ms, [this] { return Terminated(); });
    }
}

void TProgress::UpdateBar()
{
    window_->ProgressBar->Properties()->SetMax(max_);
    window_->ProgressBar->SetPosition(pos_);
}

void WaitForJob(const TExchangeJob& job)
{
    while (!job.Done()) {
        platform::Application->ProcessMessages();
        std::this_thread::sleep_for(100ms);
    }
}

} // namespace routes
