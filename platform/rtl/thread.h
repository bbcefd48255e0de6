// Threads of the class library: a thread object with terminate, wait and
// free-on-terminate, and the hand-over of work to the main thread, blocking
// (Synchronize) or not (Queue).
//
// The main loop's side: the window system registers a wake-up callback with
// SetMainThreadWakeup; it is called, from any thread, whenever work is handed
// to the main thread. The loop then calls CheckSynchronize(), which runs the
// waiting work on the main thread. Code that waits on the main thread for a
// thread (WaitFor) runs that work itself, so it cannot deadlock.
#pragma once

#include <atomic>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/rtl/event.h"
#include "platform/rtl/object.h"

namespace platform {

using TThreadMethod = std::function<void()>;

// The thread that runs the user interface: the one that started the
// program, unless SetMainThread named another.
bool IsMainThread();
void SetMainThread();

// `wake` may be called from any thread; an empty callable removes it.
void SetMainThreadWakeup(std::function<void()> wake);
// Main thread only (elsewhere it does nothing and returns false): waits up
// to `timeoutMs` for work to arrive, then runs every waiting piece. True when
// something ran. An exception from queued work propagates after the rest has
// run; one from synchronized work goes back to the thread that waits for it.
bool CheckSynchronize(int timeoutMs = 0);

class TThread : public Derive<TThread, TObject> {
public:
    // Created suspended: the thread runs from Start() on, never before the
    // derived object is complete. Make and start one with Started<T>(...).
    TThread() = default;
    // A running thread is told to terminate and awaited (unless the thread
    // itself is freeing its object). This happens after the derived parts are
    // destroyed: a derived class whose Execute uses its own members ends the
    // thread (Terminate, WaitFor) in its own destructor. Work the thread
    // queued that has not run yet is dropped; hand work that must outlive
    // the object to Queue(nullptr, ...).
    ~TThread() override;

    void Start();
    void Resume() { Start(); }
    void Terminate() { terminated_ = true; }
    bool Terminated() const { return terminated_; }
    bool Finished() const { return finished_; }
    bool Started() const { return started_; }
    // Waits for the end of Execute (running the main thread's waiting work
    // meanwhile when called on the main thread); the return value.
    int WaitFor();
    // The object frees itself after Execute and OnTerminate; do not touch
    // it after Start then.
    void SetFreeOnTerminate(bool value) { freeOnTerminate_ = value; }
    bool FreeOnTerminate() const { return freeOnTerminate_; }
    int ReturnValue() const { return returnValue_; }
    // What escaped Execute, if anything.
    std::exception_ptr FatalException() const { return fatalException_; }

    // Runs on the main thread after Execute, through Synchronize.
    TNotifyEvent OnTerminate;

    // Runs `method` on the main thread and waits for it; on the main thread
    // it runs at once. An exception from `method` is raised here.
    static void Synchronize(TThread* thread, const TThreadMethod& method);
    // Hands `method` to the main thread without waiting; on the main thread
    // it runs at once.
    static void Queue(TThread* thread, const TThreadMethod& method);
    // Drops the queued work of `thread` that has not run yet.
    static void RemoveQueuedEvents(TThread* thread);

    template <class T, class... Args>
    static T* Started(Args&&... args) {
        T* thread = new T(std::forward<Args>(args)...);
        thread->Start();
        return thread;
    }

protected:
    virtual void Execute() = 0;
    virtual void DoTerminate();
    void Synchronize(const TThreadMethod& method) { Synchronize(this, method); }
    void Queue(const TThreadMethod& method) { Queue(this, method); }
    void SetReturnValue(int value) { returnValue_ = value; }

private:
    void Run();
    std::thread thread_;
    // Held by Start until thread_ is set, so a thread that frees itself
    // never races its own start.
    std::mutex startGate_;
    std::atomic<bool> terminated_{false};
    std::atomic<bool> finished_{false};
    std::atomic<bool> started_{false};
    std::atomic<bool> freeOnTerminate_{false};
    int returnValue_ = 0;
    std::exception_ptr fatalException_;
};

}  // namespace platform
