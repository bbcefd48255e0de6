// The main thread's message queue: posted messages (from any thread, woken
// through an eventfd), sent messages, WM_QUIT, the thread hooks, timers and
// the wait on the backend, the wake-up descriptor and the next deadline.
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <deque>
#include <condition_variable>
#include <mutex>

#include "platform/user/input.h"
#include "platform/user/internal.h"
#include "platform/user/message_loop.h"
#include "platform/rtl/thread.h"

namespace platform {

using namespace user_internal;

namespace {

struct HookEntry {
  HHOOK handle;
  HOOKPROC proc;
  // A hook unhooked while it runs stays in the chain, skipped, until its
  // call returns, so that it can still pass the message on.
  int running = 0;
  bool removed = false;
};

// A hook that is running, with where its chain held it when it started:
// the place is checked before use, as the chain may have changed since.
struct RunningPlace {
  HHOOK handle;
  std::vector<HookEntry>* chain;
  std::size_t index;
};

struct TimerEntry {
  HWND hwnd;
  std::uintptr_t id;
  UINT interval;
  std::uint64_t due;
  TIMERPROC proc;
};

// A message another thread sends: it waits until the main thread ran it.
struct CrossThreadSend {
  MSG msg;
  LRESULT result = 0;
  bool done = false;
};

struct Queue {
  std::mutex lock;
  std::condition_variable sendDone;
  std::deque<MSG> incoming;                  // guarded by lock
  std::deque<CrossThreadSend*> sentIncoming;  // guarded by lock
  std::deque<MSG> posted;
  bool quitPending = false;
  int quitCode = 0;
  // A chain for each kind of hook, newest first; a hook's handle names its
  // chain, so that finding a hook searches that short chain alone.
  std::vector<HookEntry> hooks[4];
  std::vector<RunningPlace> runningHooks;  // innermost last
  std::uintptr_t nextHook = 1;
  std::vector<TimerEntry> timers;
  std::uintptr_t nextThreadTimer = 0x7FF0;
  int depth = 0;
  MSG current;
};

// The descriptor a waiting loop polls; any thread may write to it.
int WakeFd() {
  static const int fd = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  return fd;
}

// Set after each write to the wake-up counter: looking for new work reads
// the counter only when there is something to clear, so a loop that peeks
// often makes no system call for nothing.
std::atomic<bool>& WakePending() {
  static std::atomic<bool> pending{false};
  return pending;
}

// Set when the main thread posts to itself: it is not waiting then, so no
// system call is needed, only that its next wait does not sleep.
bool& PostedOnMainThread() {
  static bool posted = false;
  return posted;
}

Queue& Q() {
  static Queue* q = [] {
    auto* queue = new Queue;
    // Work handed to the main thread by worker threads wakes the loop.
    SetMainThreadWakeup(&WakeMainThread);
    return queue;
  }();
  return *q;
}

std::chrono::steady_clock::time_point StartTime() {
  static const auto start = std::chrono::steady_clock::now();
  return start;
}

bool MatchesWindow(HWND msgHwnd, HWND filter) {
  if (!filter) return true;
  if (filter == reinterpret_cast<HWND>(-1)) return msgHwnd == nullptr;
  return msgHwnd == filter || IsChild(filter, msgHwnd);
}

bool InRange(UINT msg, UINT first, UINT last) {
  if (first == 0 && last == 0) return true;
  return msg >= first && msg <= last;
}

// Runs on every look for messages: with nothing posted from other threads it
// makes no queue, as even an empty deque allocates.
void DrainIncoming() {
  Queue& q = Q();
  std::unique_lock<std::mutex> guard(q.lock);
  if (q.incoming.empty()) return;
  std::deque<MSG> batch;
  batch.swap(q.incoming);
  guard.unlock();
  for (MSG& m : batch) {
    // Stamped on the main thread: the clock belongs to it.
    m.time = static_cast<DWORD>(Now());
    GetCursorPos(&m.pt);
    q.posted.push_back(m);
  }
}

// The chain of a kind of hook, or -1 for a kind the platform does not call.
int ChainOfKind(int kind) {
  switch (kind) {
    case WH_KEYBOARD: return 0;
    case WH_GETMESSAGE: return 1;
    case WH_CALLWNDPROC: return 2;
    case WH_MOUSE: return 3;
    default: return -1;
  }
}

// A hook's chain and its place there, past the chain's end for no hook.
struct HookPlace {
  std::vector<HookEntry>* chain;
  std::size_t index;
  bool Found() const { return index < chain->size(); }
  HookEntry& Entry() const { return (*chain)[index]; }
  void Erase() const { chain->erase(chain->begin() + static_cast<std::ptrdiff_t>(index)); }
};

HookPlace FindHook(HHOOK hook) {
  auto& chain = Q().hooks[reinterpret_cast<std::uintptr_t>(hook) & 3];
  std::size_t index = 0;
  while (index < chain.size() && chain[index].handle != hook) ++index;
  return HookPlace{&chain, index};
}

HookPlace PlaceOf(const RunningPlace& running) {
  if (running.index < running.chain->size() && (*running.chain)[running.index].handle == running.handle)
    return HookPlace{running.chain, running.index};
  return FindHook(running.handle);
}

// Marks a hook as running for the length of its call; a hook unhooked
// meanwhile leaves the chain when the call ends.
class RunningHook {
 public:
  RunningHook(std::vector<HookEntry>& chain, std::size_t index) {
    ++chain[index].running;
    Q().runningHooks.push_back(RunningPlace{chain[index].handle, &chain, index});
  }
  ~RunningHook() {
    auto& running = Q().runningHooks;
    HookPlace place = PlaceOf(running.back());
    running.pop_back();
    if (place.Found() && --place.Entry().running == 0 && place.Entry().removed) place.Erase();
  }
  RunningHook(const RunningHook&) = delete;
  RunningHook& operator=(const RunningHook&) = delete;
};

LRESULT CallHookChain(std::vector<HookEntry>& chain, std::size_t from, int code, WPARAM wParam, LPARAM lParam) {
  for (std::size_t i = from; i < chain.size(); ++i) {
    if (chain[i].removed) continue;
    HOOKPROC proc = chain[i].proc;
    RunningHook running(chain, i);
    return proc(code, wParam, lParam);
  }
  return 0;
}

// The chain of the kind if a hook in it is still hooked, else null.
std::vector<HookEntry>* LiveChain(int kind) {
  auto& chain = Q().hooks[ChainOfKind(kind)];
  for (const HookEntry& h : chain) {
    if (!h.removed) return &chain;
  }
  return nullptr;
}

bool TakeDueTimer(MSG& out, HWND filter, bool remove) {
  Queue& q = Q();
  std::uint64_t now = Now();
  TimerEntry* best = nullptr;
  for (TimerEntry& t : q.timers) {
    if (t.due <= now && MatchesWindow(t.hwnd, filter) && (!best || t.due < best->due)) best = &t;
  }
  if (!best) return false;
  out = MSG{};
  out.hwnd = best->hwnd;
  out.message = WM_TIMER;
  out.wParam = best->id;
  out.lParam = reinterpret_cast<LPARAM>(best->proc);
  out.time = static_cast<DWORD>(now);
  GetCursorPos(&out.pt);
  if (remove) best->due = now + best->interval;
  return true;
}

// Runs the messages other threads sent, as the platform does whenever the
// receiving thread looks at its queue.
void RunCrossThreadSends() {
  Queue& q = Q();
  for (;;) {
    CrossThreadSend* send = nullptr;
    {
      std::lock_guard<std::mutex> guard(q.lock);
      if (q.sentIncoming.empty()) return;
      send = q.sentIncoming.front();
      q.sentIncoming.pop_front();
    }
    LRESULT result = SendMessage(send->msg.hwnd, send->msg.message, send->msg.wParam, send->msg.lParam);
    {
      std::lock_guard<std::mutex> guard(q.lock);
      send->result = result;
      send->done = true;
    }
    q.sendDone.notify_all();
  }
}

void Prepare() {
  Queue& q = Q();
  if (q.depth == 0) FreeDestroyedWindows();
  // The wake-up is cleared before the sources are looked at: whatever
  // arrives later wakes the next wait again.
  PostedOnMainThread() = false;
  if (WakePending().exchange(false, std::memory_order_acq_rel)) {
    std::uint64_t counter;
    while (read(WakeFd(), &counter, sizeof counter) > 0) {
    }
  }
  RunCrossThreadSends();
  DrainIncoming();
  if (Backend* b = Globals().backend) b->DispatchEvents();
  CheckSynchronize(0);
  DrainIncoming();
}

struct DepthGuard {
  DepthGuard() { ++Q().depth; }
  ~DepthGuard() { --Q().depth; }
};

}  // namespace

namespace user_internal {

std::uint64_t Now() {
  if (Backend* b = Globals().backend) return b->Now();
  return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                        std::chrono::steady_clock::now() - StartTime())
                                        .count());
}

bool CallGetMessageHook(MSG& msg, bool removed) {
  auto* chain = LiveChain(WH_GETMESSAGE);
  if (!chain) return false;
  CallHookChain(*chain, 0, HC_ACTION, removed ? PM_REMOVE : PM_NOREMOVE, reinterpret_cast<LPARAM>(&msg));
  return true;
}

bool CallMouseHook(UINT msg, const MOUSEHOOKSTRUCT& info, bool removed) {
  auto* chain = LiveChain(WH_MOUSE);
  if (!chain) return false;
  MOUSEHOOKSTRUCT copy = info;
  return CallHookChain(*chain, 0, removed ? HC_ACTION : HC_NOREMOVE, msg, reinterpret_cast<LPARAM>(&copy)) != 0;
}

bool CallKeyboardHook(UINT vk, LPARAM flags, bool removed) {
  auto* chain = LiveChain(WH_KEYBOARD);
  if (!chain) return false;
  return CallHookChain(*chain, 0, removed ? HC_ACTION : HC_NOREMOVE, vk, flags) != 0;
}

void CallSendHook(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto* chain = LiveChain(WH_CALLWNDPROC);
  if (!chain) return;
  CWPSTRUCT cwp;
  cwp.hwnd = hwnd;
  cwp.message = msg;
  cwp.wParam = wParam;
  cwp.lParam = lParam;
  CallHookChain(*chain, 0, HC_ACTION, 1, reinterpret_cast<LPARAM>(&cwp));
}

void PurgeWindowMessages(HWND hwnd) {
  Queue& q = Q();
  auto& p = q.posted;
  p.erase(std::remove_if(p.begin(), p.end(), [hwnd](const MSG& m) { return m.hwnd == hwnd; }),
          p.end());
  std::lock_guard<std::mutex> guard(q.lock);
  auto& in = q.incoming;
  in.erase(std::remove_if(in.begin(), in.end(), [hwnd](const MSG& m) { return m.hwnd == hwnd; }),
           in.end());
}

void KillWindowTimers(HWND hwnd) {
  auto& t = Q().timers;
  t.erase(std::remove_if(t.begin(), t.end(), [hwnd](const TimerEntry& e) { return e.hwnd == hwnd; }),
          t.end());
}

bool NextTimerDeadline(std::uint64_t& deadline) {
  const auto& t = Q().timers;
  if (t.empty()) return false;
  deadline = std::min_element(t.begin(), t.end(), [](const TimerEntry& a, const TimerEntry& b) {
               return a.due < b.due;
             })->due;
  return true;
}

}  // namespace user_internal

LRESULT SendMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (!IsMainThread()) {
    // Windows belong to the main thread: the message runs there, and this
    // thread waits for its result.
    Queue& q = Q();
    CrossThreadSend send;
    send.msg.hwnd = hwnd;
    send.msg.message = msg;
    send.msg.wParam = wParam;
    send.msg.lParam = lParam;
    std::unique_lock<std::mutex> guard(q.lock);
    q.sentIncoming.push_back(&send);
    WakeMainThread();
    q.sendDone.wait(guard, [&] { return send.done; });
    return send.result;
  }
  if (!FromHandle(hwnd)) return 0;
  DepthGuard depth;
  CallSendHook(hwnd, msg, wParam, lParam);
  // The hook may have replaced the procedure for this one message.
  Window* w = FromHandle(hwnd);
  if (!w || !w->proc) return 0;
  return w->proc(hwnd, msg, wParam, lParam);
}

bool PostMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  Queue& q = Q();
  // On the main thread a stale window is refused at once; other threads
  // cannot look, and the message is dropped with the window later.
  if (hwnd && IsMainThread() && !FromHandle(hwnd)) return false;
  MSG m;
  m.hwnd = hwnd;
  m.message = msg;
  m.wParam = wParam;
  m.lParam = lParam;
  {
    std::lock_guard<std::mutex> guard(q.lock);
    q.incoming.push_back(m);
  }
  WakeMainThread();
  return true;
}

bool PostThreadMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
  return PostMessage(nullptr, msg, wParam, lParam);
}

void PostQuitMessage(int exitCode) {
  Queue& q = Q();
  q.quitPending = true;
  q.quitCode = exitCode;
}

bool PeekMessage(MSG* outPtr, HWND hwnd, UINT first, UINT last, UINT remove) {
  MSG& out = *outPtr;
  Queue& q = Q();
  bool removing = (remove & PM_REMOVE) != 0;
  Prepare();
  for (auto it = q.posted.begin(); it != q.posted.end(); ++it) {
    if (!MatchesWindow(it->hwnd, hwnd) || !InRange(it->message, first, last)) continue;
    out = *it;
    if (removing) q.posted.erase(it);
    CallGetMessageHook(out, removing);
    if (removing) q.current = out;
    return true;
  }
  // The platform hands out WM_QUIT whatever the window and range filters.
  if (q.quitPending) {
    out = MSG{};
    out.message = WM_QUIT;
    out.wParam = static_cast<WPARAM>(q.quitCode);
    out.time = static_cast<DWORD>(Now());
    if (removing) q.quitPending = false;
    return true;
  }
  if (NextInputMessage(out, hwnd, first, last, removing)) {
    CallGetMessageHook(out, removing);
    if (removing) q.current = out;
    return true;
  }
  HWND paint = nullptr;
  if (InRange(WM_PAINT, first, last) && FindPaintWindow(hwnd, paint)) {
    out = MSG{};
    out.hwnd = paint;
    out.message = WM_PAINT;
    out.time = static_cast<DWORD>(Now());
    CallGetMessageHook(out, removing);
    if (removing) q.current = out;
    return true;
  }
  if (InRange(WM_TIMER, first, last) && TakeDueTimer(out, hwnd, removing)) {
    CallGetMessageHook(out, removing);
    if (removing) q.current = out;
    return true;
  }
  return false;
}

namespace {

// A wait for messages ends at once after the main thread posted one; a wait
// for time alone goes on to its deadline.
void WaitUntil(std::uint64_t deadline, bool forMessages = true) {
  if (forMessages && PostedOnMainThread()) return;
  if (Backend* b = Globals().backend) {
    b->Wait(WakeFd(), deadline);
    return;
  }
  int timeout = -1;
  if (deadline != UINT64_MAX) {
    std::uint64_t now = Now();
    timeout = deadline <= now ? 0 : static_cast<int>(std::min<std::uint64_t>(deadline - now, 1 << 30));
  }
  pollfd fd{WakeFd(), POLLIN, 0};
  poll(&fd, 1, timeout);
}

// Waits for something new, or until the next timer a loop with these
// filters could take falls due: a due timer it cannot take must not end the
// wait again and again.
void WaitFor(HWND filter, UINT first, UINT last) {
  std::uint64_t deadline = UINT64_MAX;
  if (InRange(WM_TIMER, first, last)) {
    for (const TimerEntry& t : Q().timers) {
      if (MatchesWindow(t.hwnd, filter)) deadline = std::min(deadline, t.due);
    }
  }
  WaitUntil(deadline);
}

}  // namespace

void Sleep(DWORD ms) {
  const std::uint64_t deadline = Now() + ms;
  while (Now() < deadline) WaitUntil(deadline, false);
}

bool WaitMessage() {
  std::uint64_t deadline = UINT64_MAX;
  NextTimerDeadline(deadline);
  WaitUntil(deadline);
  return true;
}

bool GetMessage(MSG* out, HWND hwnd, UINT first, UINT last) {
  while (!PeekMessage(out, hwnd, first, last, PM_REMOVE)) WaitFor(hwnd, first, last);
  return out->message != WM_QUIT;
}

LRESULT DispatchMessage(const MSG* msgPtr) {
  const MSG& msg = *msgPtr;
  Queue& q = Q();
  if (msg.message == WM_TIMER && msg.lParam) {
    // Only the procedure of a live timer is called: the parameter of any
    // other WM_TIMER is no code to run.
    bool alive = std::any_of(q.timers.begin(), q.timers.end(), [&](const TimerEntry& t) {
      return t.hwnd == msg.hwnd && t.id == msg.wParam && reinterpret_cast<LPARAM>(t.proc) == msg.lParam;
    });
    if (!alive) return 0;
    DepthGuard depth;
    reinterpret_cast<TIMERPROC>(msg.lParam)(msg.hwnd, WM_TIMER, msg.wParam,
                                            static_cast<DWORD>(Now()));
    return 0;
  }
  Window* w = FromHandle(msg.hwnd);
  if (!w || !w->proc) return 0;
  DepthGuard depth;
  unsigned painted = w->beginPaints;
  LRESULT result = w->proc(msg.hwnd, msg.message, msg.wParam, msg.lParam);
  if (msg.message == WM_PAINT && (w = FromHandle(msg.hwnd)) && w->beginPaints == painted) {
    // A procedure that ignored WM_PAINT must not get it forever; one that
    // painted keeps what was invalidated while it painted.
    w->update.clear();
    w->erasePending = w->framePending = w->internalPaint = false;
  }
  return result;
}

DWORD GetMessageTime() { return Q().current.time; }

DWORD GetMessagePos() {
  const MSG& m = Q().current;
  return static_cast<DWORD>(MAKELPARAM(m.pt.X, m.pt.Y));
}

HHOOK SetWindowsHookEx(int kind, HOOKPROC proc, HINSTANCE, DWORD) {
  const int chain = ChainOfKind(kind);
  if (!proc || chain < 0) return nullptr;
  Queue& q = Q();
  HHOOK h = reinterpret_cast<HHOOK>(q.nextHook++ << 2 | static_cast<std::uintptr_t>(chain));
  q.hooks[chain].insert(q.hooks[chain].begin(), HookEntry{h, proc});
  return h;
}

bool UnhookWindowsHookEx(HHOOK hook) {
  HookPlace place = FindHook(hook);
  if (!place.Found() || place.Entry().removed) return false;
  if (place.Entry().running > 0) {
    place.Entry().removed = true;
  } else {
    place.Erase();
  }
  return true;
}

LRESULT CallNextHookEx(HHOOK hook, int code, WPARAM wParam, LPARAM lParam) {
  Queue& q = Q();
  // Mostly the hook passing on is the one running.
  const bool fromRunning = !q.runningHooks.empty() && q.runningHooks.back().handle == hook;
  HookPlace place = fromRunning ? PlaceOf(q.runningHooks.back()) : FindHook(hook);
  // The platform goes on from the running hook when the handle given is no
  // longer one (a hook that unhooked itself and cleared its handle).
  if (!place.Found() && !q.runningHooks.empty()) place = PlaceOf(q.runningHooks.back());
  if (!place.Found()) return 0;
  return CallHookChain(*place.chain, place.index + 1, code, wParam, lParam);
}

std::uintptr_t SetTimer(HWND hwnd, std::uintptr_t id, UINT elapseMs, TIMERPROC proc) {
  Queue& q = Q();
  if (hwnd && !FromHandle(hwnd)) return 0;
  UINT interval = std::clamp<UINT>(elapseMs, 10, 0x7FFFFFFF);
  if (!hwnd) {
    bool known = id && std::any_of(q.timers.begin(), q.timers.end(), [&](const TimerEntry& t) {
      return !t.hwnd && t.id == id;
    });
    if (!known) id = q.nextThreadTimer++;
  }
  std::uint64_t due = Now() + interval;
  for (TimerEntry& t : q.timers) {
    if (t.hwnd == hwnd && t.id == id) {
      t.interval = interval;
      t.due = due;
      t.proc = proc;
      return id ? id : 1;
    }
  }
  q.timers.push_back(TimerEntry{hwnd, id, interval, due, proc});
  return id ? id : 1;
}

bool KillTimer(HWND hwnd, std::uintptr_t id) {
  auto& t = Q().timers;
  auto it = std::find_if(t.begin(), t.end(), [&](const TimerEntry& e) { return e.hwnd == hwnd && e.id == id; });
  if (it == t.end()) return false;
  t.erase(it);
  return true;
}

DWORD GetTickCount() { return static_cast<DWORD>(Now()); }

void WakeMainThread() {
  if (IsMainThread()) {
    PostedOnMainThread() = true;
    return;
  }
  std::uint64_t one = 1;
  ssize_t written = write(WakeFd(), &one, sizeof one);
  (void)written;
  WakePending().store(true, std::memory_order_release);
}

}  // namespace platform
