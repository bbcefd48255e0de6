// Threads and the main thread's queue of handed-over work.
#include "platform/rtl/thread.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>

#include "platform/rtl/exceptions.h"

namespace platform {

namespace {

struct Request {
    TThreadMethod method;
    TThread* thread = nullptr;
    bool waited = false;  // Synchronize: a thread waits for `done`
    bool done = false;
    std::exception_ptr failure;
};

struct MainQueue {
    std::mutex mutex;
    std::condition_variable arrived;  // work queued or a thread finished
    std::condition_variable completed;
    std::deque<std::shared_ptr<Request>> pending;
    std::function<void()> wake;
    std::thread::id mainThread = std::this_thread::get_id();
};

// Never destroyed: a thread left to await a program the user started may
// still hand its end over while the process exits and runs its destructors.
MainQueue& TheQueue() {
    static MainQueue& queue = *new MainQueue;
    return queue;
}

// Makes sure the queue exists before any worker starts.
const bool queueReady = (TheQueue(), true);

void Post(const std::shared_ptr<Request>& request) {
    MainQueue& q = TheQueue();
    std::function<void()> wake;
    {
        std::lock_guard lock(q.mutex);
        q.pending.push_back(request);
        wake = q.wake;
    }
    q.arrived.notify_all();
    if (wake) wake();
}

void NotifyArrived() {
    MainQueue& q = TheQueue();
    { std::lock_guard lock(q.mutex); }
    q.arrived.notify_all();
}

}  // namespace

bool IsMainThread() {
    MainQueue& q = TheQueue();
    std::lock_guard lock(q.mutex);
    return std::this_thread::get_id() == q.mainThread;
}

void SetMainThread() {
    MainQueue& q = TheQueue();
    std::lock_guard lock(q.mutex);
    q.mainThread = std::this_thread::get_id();
}

void SetMainThreadWakeup(std::function<void()> wake) {
    MainQueue& q = TheQueue();
    std::lock_guard lock(q.mutex);
    q.wake = std::move(wake);
}

bool CheckSynchronize(int timeoutMs) {
    (void)queueReady;
    if (!IsMainThread()) return false;
    MainQueue& q = TheQueue();
    std::size_t count;
    {
        std::unique_lock lock(q.mutex);
        if (q.pending.empty() && timeoutMs > 0)
            q.arrived.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return !q.pending.empty(); });
        count = q.pending.size();
    }
    // Taken one at a time: work run here may wait for a thread (WaitFor)
    // whose own request is behind it, and must still find that request.
    std::exception_ptr queuedFailure;
    bool ran = false;
    for (; count > 0; --count) {
        std::shared_ptr<Request> request;
        {
            std::lock_guard lock(q.mutex);
            if (q.pending.empty()) break;
            request = std::move(q.pending.front());
            q.pending.pop_front();
        }
        ran = true;
        std::exception_ptr failure;
        try {
            request->method();
        } catch (...) {
            failure = std::current_exception();
        }
        if (request->waited) {
            {
                std::lock_guard lock(q.mutex);
                request->failure = failure;
                request->done = true;
            }
            q.completed.notify_all();
        } else if (failure && !queuedFailure) {
            queuedFailure = failure;
        }
    }
    if (queuedFailure) std::rethrow_exception(queuedFailure);
    return ran;
}

TThread::~TThread() {
    if (thread_.joinable()) {
        if (thread_.get_id() == std::this_thread::get_id()) {
            thread_.detach();
        } else {
            Terminate();
            WaitFor();
            thread_.join();
        }
    }
    // Work it queued that has not run yet would find the object gone.
    RemoveQueuedEvents(this);
}

void TThread::Start() {
    if (started_.exchange(true)) return;
    std::lock_guard gate(startGate_);
    thread_ = std::thread([this] {
        { std::lock_guard started(startGate_); }
        Run();
    });
}

void TThread::Run() {
    try {
        Execute();
    } catch (...) {
        fatalException_ = std::current_exception();
    }
    try {
        DoTerminate();
    } catch (...) {
        if (!fatalException_) fatalException_ = std::current_exception();
    }
    const bool freeSelf = freeOnTerminate_;
    finished_ = true;
    NotifyArrived();
    if (freeSelf) delete this;
}

void TThread::DoTerminate() {
    if (OnTerminate) Synchronize([this] { OnTerminate(this); });
}

int TThread::WaitFor() {
    if (!started_) throw EThread("Cannot wait for a thread that was never started");
    if (thread_.joinable() && thread_.get_id() == std::this_thread::get_id())
        throw EThread("A thread cannot wait for itself");
    MainQueue& q = TheQueue();
    if (IsMainThread()) {
        while (!finished_) {
            CheckSynchronize();
            std::unique_lock lock(q.mutex);
            q.arrived.wait(lock, [&] { return finished_ || !q.pending.empty(); });
        }
    } else {
        std::unique_lock lock(q.mutex);
        q.arrived.wait(lock, [&] { return finished_.load(); });
    }
    return returnValue_;
}

namespace {

// Hands `method` to the main thread; null when it ran at once because this
// is the main thread.
std::shared_ptr<Request> HandOver(TThread* thread, const TThreadMethod& method, bool waited) {
    if (IsMainThread()) {
        method();
        return nullptr;
    }
    auto request = std::make_shared<Request>();
    request->method = method;
    request->thread = thread;
    request->waited = waited;
    Post(request);
    return request;
}

}  // namespace

void TThread::Synchronize(TThread* thread, const TThreadMethod& method) {
    const std::shared_ptr<Request> request = HandOver(thread, method, true);
    if (!request) return;
    MainQueue& q = TheQueue();
    std::unique_lock lock(q.mutex);
    q.completed.wait(lock, [&] { return request->done; });
    if (request->failure) std::rethrow_exception(request->failure);
}

void TThread::Queue(TThread* thread, const TThreadMethod& method) { HandOver(thread, method, false); }

void TThread::RemoveQueuedEvents(TThread* thread) {
    MainQueue& q = TheQueue();
    std::lock_guard lock(q.mutex);
    std::erase_if(q.pending, [&](const std::shared_ptr<Request>& r) { return !r->waited && r->thread == thread; });
}

}  // namespace platform
