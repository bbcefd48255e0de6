// Threads handing work to the main thread while it pumps, and the ordered
// unit start-up.
#include "platform/rtl/thread.h"
#include "platform/rtl/units.h"

#include <atomic>
#include <gtest/gtest.h>
#include <stdexcept>
#include <vector>

#include "platform/rtl/exceptions.h"

namespace platform {
namespace {

// Runs small worker threads against the main thread's queue and checks where each piece of work
// runs and in what order. Every thread test first makes its own thread the main one, starts a
// worker, and then pumps with CheckSynchronize or lets WaitFor do so. Workers hand work over by
// Synchronize, which blocks until it has run, or by Queue, which does not wait. The wake-up
// callbacks refer to locals, so they are removed before the test returns. The unit test at the end
// works on a list shared by the process and finalizes it between its two halves.
class TCounterThread : public Derive<TCounterThread, TThread> {
public:
    explicit TCounterThread(std::vector<int>* seen) : seen_(seen) {}
    std::atomic<int> queued{0};

protected:
    void Execute() override {
        for (int i = 0; i < 5 && !Terminated(); ++i) {
            // Blocking hand-over: the main thread appends, the worker waits.
            Synchronize([&, i] {
                EXPECT_TRUE(IsMainThread());
                // The vector needs no lock: it is touched on the main thread only, while the
                // worker waits.
                seen_->push_back(i);
            });
            Queue([this] { ++queued; });
        }
        SetReturnValue(42);
    }

private:
    std::vector<int>* seen_;
};

TEST(Thread, WorkerHandsWorkToThePumpingMainThread) {
    SetMainThread();
    std::atomic<int> wakeups{0};
    // The wake-up can come from the worker's thread, so the counter is atomic.
    SetMainThreadWakeup([&] { ++wakeups; });
    std::vector<int> seen;
    TCounterThread worker(&seen);
    bool terminated = false;
    worker.OnTerminate = TNotifyEvent([&](TObject* sender) {
        EXPECT_TRUE(IsMainThread());
        EXPECT_EQ(sender, &worker);
        terminated = true;
    });
    worker.Start();
    // The main loop: pump until the worker has finished.
    while (!worker.Finished()) CheckSynchronize(10);
    // A finished worker may leave queued calls behind; this runs them until CheckSynchronize
    // reports nothing more to do.
    while (CheckSynchronize()) {
    }
    EXPECT_EQ(worker.WaitFor(), 42);
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(worker.queued.load(), 5);
    EXPECT_TRUE(terminated);
    EXPECT_GE(wakeups.load(), 5);
    SetMainThreadWakeup(nullptr);
}

TEST(Thread, WaitForOnTheMainThreadRunsSynchronizedWork) {
    SetMainThread();
    std::vector<int> seen;
    TCounterThread worker(&seen);
    worker.Start();
    EXPECT_EQ(worker.WaitFor(), 42);  // would deadlock if WaitFor did not pump
    EXPECT_EQ(seen.size(), 5u);
}

// Queues a piece of work, then hands over a blocking one behind it.
class TQueueThenSyncThread : public Derive<TQueueThenSyncThread, TThread> {
public:
    TThreadMethod queued;
    std::atomic<bool> synced{false};

protected:
    void Execute() override {
        // Queue returns at once, so the blocking request lands in the queue behind this work.
        Queue(queued);
        Synchronize([this] { synced = true; });
    }
};

TEST(Thread, WorkThatWaitsOnTheMainThreadFindsTheRequestsBehindIt) {
    SetMainThread();
    std::atomic<int> posted{0};
    SetMainThreadWakeup([&] { ++posted; });
    TQueueThenSyncThread worker;
    bool sawSync = false;
    // As WaitFor does on the main thread: pump until the worker got through.
    worker.queued = [&] {
        // This runs inside a CheckSynchronize call and pumps again from there. The limit of 500
        // rounds lets the test fail on sawSync instead of looping here for good.
        for (int i = 0; i < 500 && !worker.synced; ++i) CheckSynchronize(10);
        sawSync = worker.synced;
    };
    worker.Start();
    while (posted < 2) std::this_thread::yield();
    // Both requests have been announced by now, so this single call finds them waiting, and the
    // second has to be run from within the first.
    CheckSynchronize();
    EXPECT_TRUE(sawSync);
    worker.WaitFor();
    SetMainThreadWakeup(nullptr);
}

// Queues one piece of work as its own and one for nobody, then ends.
class TQueueingThread : public Derive<TQueueingThread, TThread> {
public:
    TThreadMethod own, detached;

protected:
    void Execute() override {
        Queue(own);
        TThread::Queue(nullptr, detached);
    }
};

TEST(Thread, QueuedWorkOfAFreedThreadIsDropped) {
    SetMainThread();
    int ownRan = 0, detachedRan = 0;
    auto* worker = new TQueueingThread;
    worker->own = [&ownRan] { ++ownRan; };
    worker->detached = [&detachedRan] { ++detachedRan; };
    // The loop below yields without pumping, so both pieces of work are still waiting when the
    // worker is freed.
    worker->Start();
    while (!worker->Finished()) std::this_thread::yield();
    TObject::Free(worker);
    while (CheckSynchronize()) {
    }
    EXPECT_EQ(ownRan, 0);
    EXPECT_EQ(detachedRan, 1);
}

class TFailingThread : public Derive<TFailingThread, TThread> {
public:
    std::atomic<bool> caughtInWorker{false};

protected:
    void Execute() override {
        try {
            // The exception is thrown on the main thread but comes out of Synchronize in the
            // worker, which catches it there.
            Synchronize([] { throw EInvalidOperation("from the main thread"); });
        } catch (const EInvalidOperation&) {
            caughtInWorker = true;
        }
        throw std::runtime_error("worker failed");
    }
};

TEST(Thread, ExceptionsGoWhereTheyBelong) {
    SetMainThread();
    TFailingThread worker;
    worker.Start();
    worker.WaitFor();
    EXPECT_TRUE(worker.caughtInWorker);
    // An ASSERT, because rethrowing a null exception pointer is undefined.
    ASSERT_TRUE(worker.FatalException());
    EXPECT_THROW(std::rethrow_exception(worker.FatalException()), std::runtime_error);
}

class TSpinningThread : public Derive<TSpinningThread, TThread> {
public:
    explicit TSpinningThread(std::atomic<bool>* destroyed) : destroyed_(destroyed) {}
    ~TSpinningThread() override { *destroyed_ = true; }

protected:
    void Execute() override {
        while (!Terminated()) std::this_thread::yield();
    }

private:
    std::atomic<bool>* destroyed_;
};

TEST(Thread, TerminateAndFreeOnTerminate) {
    SetMainThread();
    std::atomic<bool> destroyed{false};
    {
        TSpinningThread running(&destroyed);
        running.Start();
        running.Terminate();
        running.WaitFor();
        EXPECT_TRUE(running.Terminated());
    }
    // The destructor of the first thread set the flag; without this reset the last loop would end
    // at once.
    destroyed = false;
    auto* self = new TSpinningThread(&destroyed);
    self->SetFreeOnTerminate(true);
    // Terminated before its start, the thread leaves Execute at the first check. After Start it
    // may delete itself at any moment, so only the outside flag is watched.
    self->Terminate();
    self->Start();
    while (!destroyed) CheckSynchronize(1);
}

TEST(Units, StartInOrderStopInReverse) {
    std::vector<std::string> log;
    auto unit = [&](const std::string& name, bool fail = false) {
        AddUnit(
            name,
            [&log, name, fail] {
                if (fail) throw std::runtime_error(name);
                log.push_back("+" + name);
            },
            [&log, name] { log.push_back("-" + name); });
    };
    unit("base");
    unit("rtl");
    unit("rtl");  // twice: ignored
    unit("broken", true);
    // "broken" throws before it logs, so it leaves neither a "+" nor a "-", and the two units
    // already started are stopped in reverse.
    EXPECT_THROW(InitializeUnits(), std::runtime_error);
    EXPECT_EQ(log, (std::vector<std::string>{"+base", "+rtl", "-rtl", "-base"}));
    EXPECT_FALSE(UnitsInitialized());
    // This clears the first half's names: "base" can be added again below, and "rtl" and "broken"
    // do not come back.
    FinalizeUnits();

    log.clear();
    unit("base");
    unit("forms");
    InitializeUnits();
    // Added while the units are running, it starts at once, without another InitializeUnits.
    unit("late");
    EXPECT_EQ(StartedUnits(), (std::vector<std::string>{"base", "forms", "late"}));
    FinalizeUnits();
    EXPECT_EQ(log, (std::vector<std::string>{"+base", "+forms", "+late", "-late", "-forms", "-base"}));
    EXPECT_FALSE(UnitsInitialized());
}

}  // namespace
}  // namespace platform
