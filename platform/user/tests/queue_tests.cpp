// Message queue tests: posting and peeking with ranges, re-entrant sends in
// a local loop, WM_QUIT, cross-thread posts, the four hooks and timers
// under the virtual clock.
#include <thread>

#include "platform/rtl/thread.h"

#include "platform/user/keys.h"
#include "platform/user/tests/test_support.h"

namespace platform::testing {
namespace {

using Strings = std::vector<std::string>;

// The tests drive one message queue through the fixture: Make creates a window whose messages go
// to a log, SetHandler puts a lambda in front of it, and Pump empties the queue. A handler returns
// true for a message it has answered and leaves the answer in its last parameter, which is what
// SendMessage then returns.
class QueueTest : public WindowTest {};

// The wParam numbers 1 to 4 mark the posting order. WM_KEYDOWN and WM_CHAR lie between WM_KEYFIRST
// and WM_KEYLAST, WM_USER and above do not, so the filtered loop takes 2 and 4 and leaves 1 and 3
// in their old order.
TEST_F(QueueTest, PeekRemovesOnlyTheRequestedRangeInOrder) {
  HWND w = Make("W", WS_POPUP, 0, 0, 10, 10);
  PostMessage(w, WM_USER + 5, 1, 0);
  PostMessage(w, WM_KEYDOWN, 2, 0);
  PostMessage(w, WM_USER + 6, 3, 0);
  PostMessage(w, WM_CHAR, 4, 0);
  MSG msg;
  // Look without removing.
  ASSERT_TRUE(PeekMessage(&msg, w, WM_KEYFIRST, WM_KEYLAST, PM_NOREMOVE));
  // Number 1 was posted earlier but lies outside the range, so the search has to walk past it
  // without disturbing it.
  EXPECT_EQ(msg.wParam, 2u);
  // Remove the key range only, without dispatching.
  while (PeekMessage(&msg, w, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE)) {
  }
  ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.wParam, 1u);
  ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.wParam, 3u);
  EXPECT_FALSE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
}

// Three posts wait: 1 for an unrelated window, 2 for no window, 3 for the child. The filter on the
// frame passes over the two older ones and finds 3, because a window filter covers the window's
// children too.
TEST_F(QueueTest, WindowFilterTakesChildrenAndThreadFilterTakesOnlyThreadMessages) {
  HWND frame = Make("F", WS_POPUP, 0, 0, 100, 100);
  HWND child = Make("C", WS_CHILD, 0, 0, 10, 10, frame);
  HWND other = Make("O", WS_POPUP, 0, 0, 10, 10);
  PostMessage(other, WM_USER, 1, 0);
  PostMessage(nullptr, WM_USER, 2, 0);
  PostMessage(child, WM_USER, 3, 0);
  MSG msg;
  ASSERT_TRUE(PeekMessage(&msg, frame, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.wParam, 3u);
  EXPECT_FALSE(PeekMessage(&msg, frame, 0, 0, PM_REMOVE));
  // The window value -1 asks for messages posted with a null window. It must step over number 1,
  // which is older but belongs to a window.
  ASSERT_TRUE(PeekMessage(&msg, reinterpret_cast<HWND>(-1), 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.wParam, 2u);
}

// The direct send runs before the pending post and records 1. Pump then enters the outer handler,
// whose loop fetches the posted 2 but sends 3 before dispatching it: the inner handler records 3,
// its result 30 follows, and then the dispatch records 2.
TEST_F(QueueTest, SendDuringALocalLoopIsHandledReEntrantly) {
  HWND outer = Make("Outer", WS_POPUP, 0, 0, 10, 10);
  HWND inner = Make("Inner", WS_POPUP, 0, 0, 10, 10);
  std::vector<int> order;
  SetHandler(inner, [&](HWND, UINT m, WPARAM wp, LPARAM, LRESULT& r) {
    if (m != WM_USER) return false;
    order.push_back(static_cast<int>(wp));
    r = static_cast<LRESULT>(wp) * 10;
    return true;
  });
  SetHandler(outer, [&](HWND h, UINT m, WPARAM, LPARAM, LRESULT&) {
    if (m != WM_USER + 1) return false;
    // A local modal loop, as a popup runs it: it ends on a posted message.
    PostMessage(inner, WM_USER, 2, 0);
    // Posted after the message for the inner window, so the loop handles that one before it meets
    // its end signal.
    PostMessage(h, WM_USER + 2, 0, 0);
    MSG msg;
    while (GetMessage(&msg, nullptr, 0, 0)) {
      if (msg.message == WM_USER + 2) break;
      // The send is evaluated before push_back runs, so the inner handler has already added 3 to
      // the same vector when 30 is appended.
      order.push_back(static_cast<int>(SendMessage(inner, WM_USER, 3, 0)));
      DispatchMessage(&msg);
    }
    return true;
  });
  PostMessage(outer, WM_USER + 1, 0, 0);
  // A send on the window's own thread calls the handler at once and does not wait for the earlier
  // post to the outer window.
  EXPECT_EQ(SendMessage(inner, WM_USER, 1, 0), 10);
  Pump();
  EXPECT_EQ(order, (std::vector<int>{1, 3, 30, 2}));
}

// WM_QUIT ranks behind posted messages: WM_USER is retrieved first, and then GetMessage returns
// false while still filling in the message with the exit code 7.
TEST_F(QueueTest, QuitComesAfterPostedMessagesAndCanBePostedAgain) {
  HWND w = Make("W", WS_POPUP, 0, 0, 10, 10);
  PostMessage(w, WM_USER, 0, 0);
  PostQuitMessage(7);
  MSG msg;
  ASSERT_TRUE(GetMessage(&msg, nullptr, 0, 0));
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_USER));
  EXPECT_FALSE(GetMessage(&msg, nullptr, 0, 0));
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
  EXPECT_EQ(msg.wParam, 7u);
  // A local loop that sees WM_QUIT posts it again for the outer loop.
  PostQuitMessage(static_cast<int>(msg.wParam));
  // Retrieving WM_QUIT uses it up, so one repost yields one more quit and the unfiltered peek
  // after it finds nothing.
  EXPECT_TRUE(PeekMessage(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
  EXPECT_FALSE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
}

// The worker may post before or after the main thread starts to wait; GetMessage has to return the
// message in both cases.
TEST_F(QueueTest, PostFromAnotherThreadWakesAWaitingLoop) {
  HWND w = Make("W", WS_POPUP, 0, 0, 10, 10);
  std::thread worker([w] { PostMessage(w, WM_USER + 9, 5, 0); });
  MSG msg;
  ASSERT_TRUE(GetMessage(&msg, nullptr, 0, 0));
  worker.join();
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_USER + 9));
  EXPECT_EQ(msg.wParam, 5u);
}

// A post or key press marks the queue as having something new, and WaitMessage returns at once as
// long as the mark stands. Waiting does not clear it, which is why two waits in a row both return
// without a sleep; retrieving messages does.
TEST_F(QueueTest, APostOrKeyOnTheMainThreadEndsTheNextWaitUntilTheQueueIsLookedAt) {
  HWND w = Make("W", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10);
  SetFocus(w);
  Pump();
  // Without a timer the headless wait would sleep: the idle handler counts
  // the sleeps instead.
  int sleeps = 0;
  screen->SetIdleHandler([&] { return ++sleeps, true; });
  MSG msg;
  PostMessage(w, WM_USER + 3, 7, 0);
  WaitMessage();
  WaitMessage();
  EXPECT_EQ(sleeps, 0);
  ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.wParam, 7u);
  screen->PressKey(VK_SPACE);
  WaitMessage();
  EXPECT_EQ(sleeps, 0);
  ASSERT_TRUE(GetMessage(&msg, nullptr, 0, 0));
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_KEYDOWN));
  // Empties what else the key press left behind, such as its release, so that the following wait
  // has nothing new to return for.
  Pump();
  // Having looked, the next wait sleeps again.
  WaitMessage();
  EXPECT_EQ(sleeps, 1);
  // The handler refers to the local counter, so it is taken out before the test ends, and before
  // the pause below, which must run on the virtual clock.
  screen->SetIdleHandler(nullptr);
  // A pause waits out its time, posted messages or not (the virtual clock
  // stood still, and the pause never ended, when a post cut its waits short).
  PostMessage(w, WM_USER + 5, 9, 0);
  // The difference of two unsigned tick counts stays right even if the counter wraps in between.
  const DWORD before = GetTickCount();
  Sleep(40);
  EXPECT_GE(GetTickCount() - before, 40u);
  // The pause neither handled nor dropped the post: number 9 is still there to be retrieved.
  ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.wParam, 9u);
}

// The worker blocks in SendMessage until the main thread's loop lets the handler run. The handler
// returns 41 + 1, so the worker must receive 42, and the recorded thread id must be that of the
// main thread.
TEST_F(QueueTest, ASendFromAnotherThreadRunsOnTheMainThreadAndReturnsItsResult) {
  HWND w = Make("W", WS_POPUP, 0, 0, 10, 10);
  std::thread::id ranOn;
  SetHandler(w, [&](HWND, UINT m, WPARAM wp, LPARAM, LRESULT& r) {
    if (m != WM_USER) return false;
    ranOn = std::this_thread::get_id();
    r = static_cast<LRESULT>(wp) + 1;
    // Posted from the handler, on the main thread, so that the loop below ends once the send has
    // been answered.
    PostQuitMessage(0);
    return true;
  });
  LRESULT result = 0;
  std::thread worker([&] { result = SendMessage(w, WM_USER, 41, 0); });
  MSG msg;
  while (GetMessage(&msg, nullptr, 0, 0)) DispatchMessage(&msg);
  // Joining before the loop would deadlock, since the worker waits for this thread to handle its
  // send. Joining before the check makes the worker's write to the result visible here.
  worker.join();
  EXPECT_EQ(result, 42);
  EXPECT_EQ(ranOn, std::this_thread::get_id());
}

// Four workers post 2000 messages each, with the worker's number in wParam and a running count in
// lParam. Messages of different workers may mix freely, but those of one worker must arrive as 0,
// 1, 2 and so on, 8000 in total.
TEST_F(QueueTest, ManyThreadsPostingAtOnceLoseNothing) {
  HWND w = Make("W", WS_POPUP, 0, 0, 10, 10);
  constexpr int kThreads = 4, kEach = 2000;
  std::vector<std::thread> workers;
  for (int t = 0; t < kThreads; ++t) {
    workers.emplace_back([w, t] {
      for (int i = 0; i < kEach; ++i) PostMessage(w, WM_USER, static_cast<WPARAM>(t), i);
    });
  }
  std::vector<int> next(kThreads, 0);
  int received = 0;
  bool ordered = true;
  MSG msg;
  // The count is tested first, so the loop does not ask for another message after the last one and
  // wait for a post that will not come.
  while (received < kThreads * kEach && GetMessage(&msg, nullptr, 0, 0)) {
    // Other messages are skipped because wParam is used as an index into the counters just below.
    if (msg.message != WM_USER) continue;
    ordered = ordered && msg.lParam == next[msg.wParam];
    ++next[msg.wParam];
    ++received;
  }
  for (std::thread& t : workers) t.join();
  EXPECT_EQ(received, kThreads * kEach);
  EXPECT_TRUE(ordered) << "each thread's posts arrive in order";
}

// The worker hands a closure to TThread::Queue, and the main thread's message loop runs it. The
// closure posts the quit that ends this loop; if it did not run there, the loop would have no end.
TEST_F(QueueTest, WorkQueuedForTheMainThreadRunsInTheLoop) {
  int ran = 0;
  std::thread worker([&] {
    TThread::Queue(nullptr, [&] {
      ++ran;
      PostQuitMessage(0);
    });
  });
  MSG msg;
  while (GetMessage(&msg, nullptr, 0, 0)) DispatchMessage(&msg);
  worker.join();
  EXPECT_EQ(ran, 1);
}

// Hooks are plain functions; the test state lives here.
struct HookState {
  // Kept here so that the hook procedure, which captures nothing, can pass its own handle to
  // CallNextHookEx.
  HHOOK hook = nullptr;
  // Messages or virtual keys in the order the hook met them, depending on the test. Each test that
  // uses it resets the whole state first.
  std::vector<UINT> seen;
  HWND mouseWindow = nullptr;
};
HookState hookState;

// WM_USER + 3 meets the hook, which swaps the window procedure, so the send gets 1 and the window
// logs nothing. WM_USER + 4 passes through both hook and window. WM_USER + 5 comes after unhooking
// and reaches the window alone, hence the log of 0x0404 and 0x0405.
TEST_F(QueueTest, SendHookSeesMessagesFirstAndMaySwallowOneBySubclassing) {
  HWND w = Make("W", WS_POPUP, 0, 0, 10, 10);
  // Static because both lambdas convert to plain function pointers and cannot capture: the hook
  // stores the procedure here and the replacement puts it back.
  static WNDPROC saved = nullptr;
  hookState = HookState{};
  hookState.hook = SetWindowsHookEx(WH_CALLWNDPROC, [](int code, WPARAM wp, LPARAM lp) -> LRESULT {
    auto* cwp = reinterpret_cast<CWPSTRUCT*>(lp);
    hookState.seen.push_back(cwp->message);
    if (cwp->message == WM_USER + 3) {
      // Swallow exactly this message: the procedure is replaced for one call.
      saved = reinterpret_cast<WNDPROC>(GetWindowLongPtr(cwp->hwnd, GWLP_WNDPROC));
      // This works because the send looks up the window procedure after the hook has run; a
      // procedure read beforehand would still receive the message.
      SetWindowLongPtr(cwp->hwnd, GWLP_WNDPROC,
                       reinterpret_cast<LPARAM>(+[](HWND h, UINT, WPARAM, LPARAM) -> LRESULT {
                         // Restoring before returning limits the swap to one call, so the next
                         // send reaches the window's own procedure again.
                         SetWindowLongPtr(h, GWLP_WNDPROC, reinterpret_cast<LPARAM>(saved));
                         return 1;
                       }));
    }
    return CallNextHookEx(hookState.hook, code, wp, lp);
  });
  ClearLog();
  EXPECT_EQ(SendMessage(w, WM_USER + 3), 1);
  SendMessage(w, WM_USER + 4);
  UnhookWindowsHookEx(hookState.hook);
  SendMessage(w, WM_USER + 5);
  EXPECT_EQ(hookState.seen, (std::vector<UINT>{WM_USER + 3, WM_USER + 4}));
  EXPECT_EQ(Log(), (Strings{"W:0x0404", "W:0x0405"}));
}

// Holding Alt turns F and Down into WM_SYSKEYDOWN. The hook changes the one for F to WM_NULL
// before it is translated, so the window logs 0x0000 in its place and no WM_SYSCHAR follows, while
// Alt and Down arrive unchanged.
TEST_F(QueueTest, GetMessageHookMayRewriteAMessageToNull) {
  HWND w = Make("W", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10);
  hookState = HookState{};
  hookState.hook = SetWindowsHookEx(WH_GETMESSAGE, [](int code, WPARAM wp, LPARAM lp) -> LRESULT {
    auto* msg = reinterpret_cast<MSG*>(lp);
    // wParam tells whether the message is being removed or merely looked at; the rewrite is
    // limited to the removal.
    if (wp == PM_REMOVE && msg->message == WM_SYSKEYDOWN && msg->wParam == 'F')
      msg->message = WM_NULL;
    return CallNextHookEx(hookState.hook, code, wp, lp);
  });
  // Keys go to the window with the focus, so the test stops here if showing the window did not
  // give it the focus.
  ASSERT_EQ(GetFocus(), w);
  screen->KeyDown(VK_MENU);
  screen->PressKey('F');
  screen->PressKey(VK_DOWN);
  screen->KeyUp(VK_MENU);
  ClearLog();
  Pump();
  UnhookWindowsHookEx(hookState.hook);
  EXPECT_EQ(Log({WM_SYSKEYDOWN, WM_SYSCHAR, WM_NULL}),
            (Strings{"W:SYSKEYDOWN", "W:0x0000", "W:SYSKEYDOWN"}));
}

// The child covers 50 to 100 in both directions, so a click at 60, 60 belongs to it and not to the
// frame. The hook discards the press, but the release still arrives at the child.
TEST_F(QueueTest, MouseHookMaySwallowAPressAndSeesTheWindowUnderTheMouse) {
  HWND frame = Make("F", WS_POPUP | WS_VISIBLE, 0, 0, 200, 200);
  HWND child = Make("C", WS_CHILD | WS_VISIBLE, 50, 50, 50, 50, frame);
  hookState = HookState{};
  hookState.hook = SetWindowsHookEx(WH_MOUSE, [](int code, WPARAM wp, LPARAM lp) -> LRESULT {
    auto* info = reinterpret_cast<MOUSEHOOKSTRUCT*>(lp);
    if (code == HC_ACTION && wp == WM_LBUTTONDOWN) {
      hookState.mouseWindow = info->hwnd;
      // A nonzero result discards the press; returning without CallNextHookEx also keeps it from
      // older hooks.
      return 1;
    }
    return CallNextHookEx(hookState.hook, code, wp, lp);
  });
  ClearLog();
  screen->Click(60, 60);
  Pump();
  UnhookWindowsHookEx(hookState.hook);
  EXPECT_EQ(hookState.mouseWindow, child);
  EXPECT_EQ(Log({WM_LBUTTONDOWN, WM_LBUTTONUP}), (Strings{"C:LBUTTONUP"}));
}

// Escape leaves no message at all, while the press, character and release of A come through in
// their usual order.
TEST_F(QueueTest, KeyboardHookMayDiscardAKey) {
  HWND w = Make("W", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10);
  SetFocus(w);
  hookState = HookState{};
  hookState.hook = SetWindowsHookEx(WH_KEYBOARD, [](int code, WPARAM wp, LPARAM lp) -> LRESULT {
    hookState.seen.push_back(static_cast<UINT>(wp));
    // wParam is the virtual key for press and release alike, so this discards both halves of the
    // Escape key.
    if (code == HC_ACTION && wp == VK_ESCAPE) return 1;
    return CallNextHookEx(hookState.hook, code, wp, lp);
  });
  ClearLog();
  screen->PressKey(VK_ESCAPE);
  screen->PressKey('A');
  Pump();
  UnhookWindowsHookEx(hookState.hook);
  EXPECT_EQ(Log({WM_KEYDOWN, WM_KEYUP, WM_CHAR}), (Strings{"W:KEYDOWN", "W:CHAR", "W:KEYUP"}));
  // The high bit means the key is held; it must not stay set for a key whose messages were
  // discarded.
  EXPECT_EQ(GetKeyState(VK_ESCAPE) & 0x8000, 0);
}

// Both keys are queued before the first retrieval. The hook's loop takes the release of A, then
// the press of A is delivered, then B goes down and up, which gives the log its unusual first
// KEYUP.
TEST_F(QueueTest, AKeyTakenByALoopTheKeyboardHookRunsIsDeliveredOnceAndNothingIsLost) {
  HWND w = Make("W", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10);
  SetFocus(w);
  hookState = HookState{};
  // A shortcut run from the hook opens a modal window: its loop handles the
  // key the hook is looking at before the hook returns.
  hookState.hook = SetWindowsHookEx(WH_KEYBOARD, [](int code, WPARAM wp, LPARAM lp) -> LRESULT {
    if (code == HC_ACTION && wp == 'A' && hookState.seen.empty()) {
      // Recorded before the nested retrieval, because that retrieval calls this hook again for the
      // release of A and must not start another loop.
      hookState.seen.push_back(static_cast<UINT>(wp));
      MSG msg;
      if (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
    }
    return CallNextHookEx(hookState.hook, code, wp, lp);
  });
  ClearLog();
  screen->PressKey('A');
  screen->PressKey('B');
  MSG msg;
  while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
  UnhookWindowsHookEx(hookState.hook);
  // The key is off the queue while its hook runs, as the platform takes it
  // off before the hook sees it: the loop meets the release, and the press
  // comes back to the retrieval that called the hook.
  EXPECT_EQ(Log({WM_KEYDOWN, WM_KEYUP}), (Strings{"W:KEYUP", "W:KEYDOWN", "W:KEYDOWN", "W:KEYUP"}));
}

// The queue holds press and release of O, O, P and O. The hook stops at the first press and its
// loop drains the seven events behind it, starting with that key's release. The first press is
// then discarded, so the list opens with "up O" and has no "down O" before it.
TEST_F(QueueTest, ALoopAKeyboardHookRunsTakesTheLaterPressesOfItsKeyButNeverTheKeyItself) {
  HWND w = Make("W", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10);
  SetFocus(w);
  Strings keys;
  SetHandler(w, [&](HWND, UINT m, WPARAM wp, LPARAM, LRESULT&) {
    // Virtual key codes of letters equal their upper-case characters, so the code itself serves as
    // text; WM_CHAR brings the lower-case letter since Shift is not held.
    if (m == WM_KEYDOWN || m == WM_KEYUP) keys.push_back((m == WM_KEYDOWN ? "down " : "up ") + std::string(1, char(wp)));
    if (m == WM_CHAR) keys.push_back("char " + std::string(1, char(wp)));
    return false;
  });
  hookState = HookState{};
  // The first O runs a shortcut that opens a modal window; the user types
  // into it, the same key among others.
  hookState.hook = SetWindowsHookEx(WH_KEYBOARD, [](int code, WPARAM wp, LPARAM lp) -> LRESULT {
    // Bit 31 of lParam is set for a release, so the test lets presses through and counts three of
    // them.
    if (code == HC_ACTION && wp == 'O' && !(lp & 0x80000000)) {
      hookState.seen.push_back(static_cast<UINT>(wp));
      // Later presses of O reach this hook from inside the loop; the count keeps them from
      // starting loops of their own.
      if (hookState.seen.size() == 1) {
        MSG msg;
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
          TranslateMessage(&msg);
          DispatchMessage(&msg);
        }
        return 1;
      }
    }
    return CallNextHookEx(hookState.hook, code, wp, lp);
  });
  for (UINT key : {'O', 'O', 'P', 'O'}) screen->PressKey(key);
  Pump();
  UnhookWindowsHookEx(hookState.hook);
  EXPECT_EQ(keys, (Strings{"up O", "down O", "char o", "up O", "down P", "char p", "up P", "down O", "char o", "up O"}));
  EXPECT_EQ(hookState.seen.size(), 3u) << "each press of O is a key of its own to the hook";
  EXPECT_EQ(GetKeyState('O') & 0x8000, 0);
}

// A timer of 100 stays silent at 99 and fires at 100. The next step of 350 passes the deadlines at
// 200, 300 and 400 yet brings one message, so the count goes from 1 to 2.
TEST_F(QueueTest, WindowTimersFollowTheVirtualClock) {
  HWND w = Make("W", WS_POPUP, 0, 0, 10, 10);
  std::vector<DWORD> ticks;
  SetHandler(w, [&](HWND, UINT m, WPARAM id, LPARAM, LRESULT&) {
    if (m == WM_TIMER && id == 7) ticks.push_back(GetTickCount());
    return m == WM_TIMER;
  });
  DWORD start = GetTickCount();
  SetTimer(w, 7, 100);
  // Pump handles what is due and does not move the clock to the deadline, so nothing has fired
  // yet.
  Pump();
  EXPECT_TRUE(ticks.empty());
  screen->Advance(99);
  Pump();
  EXPECT_TRUE(ticks.empty());
  screen->Advance(1);
  Pump();
  ASSERT_EQ(ticks.size(), 1u);
  EXPECT_EQ(ticks[0] - start, 100u);
  // Missed intervals collapse into one WM_TIMER, as the platform does.
  screen->Advance(350);
  Pump();
  EXPECT_EQ(ticks.size(), 2u);
  // The clock then moves ten further intervals, and the count must stay where it is.
  KillTimer(w, 7);
  screen->Advance(1000);
  Pump();
  EXPECT_EQ(ticks.size(), 2u);
}

// With no other messages, GetMessage moves the virtual clock straight to the deadline at 500.
// DispatchMessage then calls the timer's procedure, which posts the quit that ends the loop after
// one call.
TEST_F(QueueTest, ThreadTimersCallTheirProcedureAndAWaitingLoopJumpsToTheDeadline) {
  static int calls = 0;
  static std::uintptr_t firedId = 0;
  // The static counter outlives the test, so it starts from zero again if the test is repeated in
  // one process.
  calls = 0;
  // Without a window the requested id 0 is not used; the returned id is the one the procedure
  // receives and KillTimer needs.
  std::uintptr_t id = SetTimer(nullptr, 0, 500, [](HWND, UINT, std::uintptr_t tid, DWORD) {
    ++calls;
    firedId = tid;
    PostQuitMessage(0);
  });
  ASSERT_NE(id, 0u);
  DWORD start = GetTickCount();
  MSG msg;
  while (GetMessage(&msg, nullptr, 0, 0)) DispatchMessage(&msg);
  KillTimer(nullptr, id);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(firedId, id);
  EXPECT_EQ(GetTickCount() - start, 500u);
}

TEST_F(QueueTest, AWindowTimerMessageCallsOnlyTheProcedureOfItsTimer) {
  HWND w = Make("W", WS_POPUP, 0, 0, 10, 10);
  static int strayCalls = 0;
  strayCalls = 0;
  // The timer is set without a procedure, so the pointer posted below cannot match one registered
  // for id 9.
  SetTimer(w, 9, 100);
  // A WM_TIMER posted by hand whose parameter is not the timer's procedure
  // is not taken for a callback.
  TIMERPROC stray = [](HWND, UINT, std::uintptr_t, DWORD) { ++strayCalls; };
  PostMessage(w, WM_TIMER, 9, reinterpret_cast<LPARAM>(stray));
  Pump();
  EXPECT_EQ(strayCalls, 0);
  KillTimer(w, 9);
}

// The timer would have been due at 10 and the post was already waiting. Neither may surface after
// the window is gone, even with the clock at 100.
TEST_F(QueueTest, DestroyingAWindowDropsItsTimersAndPostedMessages) {
  HWND w = Make("W", WS_POPUP, 0, 0, 10, 10);
  SetTimer(w, 1, 10);
  PostMessage(w, WM_USER, 0, 0);
  DestroyWindow(w);
  screen->Advance(100);
  MSG msg;
  EXPECT_FALSE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_FALSE(PostMessage(w, WM_USER, 0, 0)) << "a destroyed window takes no messages";
}

TEST_F(QueueTest, QuitIsRetrievedWhateverTheWindowAndRangeFilters) {
  HWND w = Make("W", WS_POPUP, 0, 0, 10, 10);
  PostMessage(w, WM_CHAR, 1, 0);
  PostQuitMessage(4);
  MSG msg;
  // Removing pending characters of a window meets the quit message once the
  // characters are gone.
  ASSERT_TRUE(PeekMessage(&msg, w, WM_CHAR, WM_CHAR, PM_REMOVE));
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_CHAR));
  // Both filters ask for characters of this window, and still WM_QUIT is returned. A loop that
  // drains characters therefore has to check what it got, or it would swallow the quit.
  ASSERT_TRUE(PeekMessage(&msg, w, WM_CHAR, WM_CHAR, PM_REMOVE));
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
  EXPECT_EQ(msg.wParam, 4u);
  EXPECT_FALSE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
}

// The thread timer is due at 100 and the window's timer at 300. A wait that stopped at the
// earliest deadline would stay at 100 with nothing it may return; the clock must move on to 300.
TEST_F(QueueTest, AFilteredGetMessageWaitsForItsOwnTimerPastADueTimerItCannotTake) {
  HWND w = Make("W", WS_POPUP, 0, 0, 10, 10);
  std::uintptr_t other = SetTimer(nullptr, 0, 100, [](HWND, UINT, std::uintptr_t, DWORD) {});
  DWORD start = GetTickCount();
  SetTimer(w, 3, 300);
  MSG msg;
  // The thread timer falls due first; a loop filtered on the window must
  // still reach the window's own timer.
  ASSERT_TRUE(GetMessage(&msg, w, 0, 0));
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_TIMER));
  EXPECT_EQ(msg.hwnd, w);
  EXPECT_EQ(GetTickCount() - start, 300u);
  KillTimer(nullptr, other);
}

// Hook procedures that unhook themselves while they run, as a hook that
// frees its last user does; the older hook must still be reached.
struct ChainState {
  HHOOK older = nullptr;
  HHOOK newer = nullptr;
  // Chooses what the newer hook passes to CallNextHookEx: null, or its own handle after it has
  // been unhooked.
  bool passNull = false;
  std::vector<std::string> calls;
};
ChainState chain;

// The first send calls the newer hook, which removes itself and passes on to the older one; the
// second send meets the older one alone. This gives newer, older, older in both rounds.
TEST_F(QueueTest, AHookThatUnhooksItselfStillPassesTheMessageDownTheChain) {
  HWND w = Make("W", WS_POPUP, 0, 0, 10, 10);
  for (bool passNull : {false, true}) {
    chain = ChainState{};
    chain.passNull = passNull;
    chain.older = SetWindowsHookEx(WH_CALLWNDPROC, [](int code, WPARAM wp, LPARAM lp) -> LRESULT {
      chain.calls.push_back("older");
      return CallNextHookEx(chain.older, code, wp, lp);
    });
    chain.newer = SetWindowsHookEx(WH_CALLWNDPROC, [](int code, WPARAM wp, LPARAM lp) -> LRESULT {
      chain.calls.push_back("newer");
      // Copied first, because the shared field is cleared before the handle is used for the last
      // time.
      HHOOK self = chain.newer;
      UnhookWindowsHookEx(self);
      chain.newer = nullptr;
      return CallNextHookEx(chain.passNull ? nullptr : self, code, wp, lp);
    });
    SendMessage(w, WM_USER);
    SendMessage(w, WM_USER);
    UnhookWindowsHookEx(chain.older);
    EXPECT_EQ(chain.calls, (Strings{"newer", "older", "older"})) << passNull;
    EXPECT_FALSE(UnhookWindowsHookEx(chain.older)) << "gone once unhooked";
  }
}

// Hooks of two kinds installed in turns; the newest keyboard hook unhooks
// the oldest and installs another while it runs.
struct KindsState {
  // The keyboard hooks in order of installation; the third is installed by the second while that
  // one runs.
  HHOOK firstKey = nullptr, secondKey = nullptr, thirdKey = nullptr;
  HHOOK firstSend = nullptr, secondSend = nullptr;
  std::vector<std::string> calls;
};
KindsState kinds;

// Pressing A runs the second key hook, whose nested send runs both send hooks, newest first. That
// hook removes the first key hook, so nothing older is left for A. Pressing B starts at the newly
// installed third hook and goes on to the second.
TEST_F(QueueTest, EachKindOfHookPassesOnToTheOlderHooksOfItsKindOnly) {
  HWND w = Make("W", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10);
  SetFocus(w);
  kinds = KindsState{};
  kinds.firstKey = SetWindowsHookEx(WH_KEYBOARD, [](int code, WPARAM wp, LPARAM lp) -> LRESULT {
    if (code == HC_ACTION) kinds.calls.push_back("first key");
    return CallNextHookEx(kinds.firstKey, code, wp, lp);
  });
  kinds.firstSend = SetWindowsHookEx(WH_CALLWNDPROC, [](int code, WPARAM wp, LPARAM lp) -> LRESULT {
    if (reinterpret_cast<CWPSTRUCT*>(lp)->message == WM_USER) kinds.calls.push_back("first send");
    return CallNextHookEx(kinds.firstSend, code, wp, lp);
  });
  kinds.secondKey = SetWindowsHookEx(WH_KEYBOARD, [](int code, WPARAM wp, LPARAM lp) -> LRESULT {
    // Releases are passed on without a record, so the expected list holds presses alone.
    if (code != HC_ACTION || (lp & 0x80000000)) return CallNextHookEx(kinds.secondKey, code, wp, lp);
    kinds.calls.push_back("second key");
    if (wp == 'A') {
      // A send from within a keyboard hook starts the chain of the other kind and must not disturb
      // the position in the keyboard chain.
      SendMessage(GetFocus(), WM_USER);
      EXPECT_TRUE(UnhookWindowsHookEx(kinds.firstKey));
      // Newer than the hook that is running, so it takes no part in the current key and is first
      // called for B.
      kinds.thirdKey = SetWindowsHookEx(WH_KEYBOARD, [](int c, WPARAM w2, LPARAM l2) -> LRESULT {
        if (c == HC_ACTION && !(l2 & 0x80000000)) kinds.calls.push_back("third key");
        return CallNextHookEx(kinds.thirdKey, c, w2, l2);
      });
    }
    return CallNextHookEx(kinds.secondKey, code, wp, lp);
  });
  kinds.secondSend = SetWindowsHookEx(WH_CALLWNDPROC, [](int code, WPARAM wp, LPARAM lp) -> LRESULT {
    // Filtered on WM_USER because handling the keys brings other sends that would clutter the
    // record.
    if (reinterpret_cast<CWPSTRUCT*>(lp)->message == WM_USER) kinds.calls.push_back("second send");
    return CallNextHookEx(kinds.secondSend, code, wp, lp);
  });
  // Hooks of the other kinds in between, which the keys and sends pass by.
  HHOOK message = SetWindowsHookEx(WH_GETMESSAGE, [](int code, WPARAM wp, LPARAM lp) -> LRESULT {
    return CallNextHookEx(nullptr, code, wp, lp);
  });
  HHOOK mouse = SetWindowsHookEx(WH_MOUSE, [](int code, WPARAM wp, LPARAM lp) -> LRESULT {
    return CallNextHookEx(nullptr, code, wp, lp);
  });
  screen->KeyDown('A');
  Pump();
  screen->KeyDown('B');
  Pump();
  EXPECT_EQ(kinds.calls, (Strings{"second key", "second send", "first send", "third key", "second key"}));
  EXPECT_FALSE(UnhookWindowsHookEx(kinds.firstKey)) << "gone once unhooked";
  // The first key hook is missing here because it was removed during the press of A. For the
  // others, unhooking succeeds once and fails the second time.
  for (HHOOK hook : {kinds.secondKey, kinds.thirdKey, kinds.firstSend, kinds.secondSend, message, mouse}) {
    EXPECT_TRUE(UnhookWindowsHookEx(hook));
    EXPECT_FALSE(UnhookWindowsHookEx(hook));
  }
  // The releases come after the hooks are gone, so they leave no key held and add nothing to the
  // record.
  screen->KeyUp('A');
  screen->KeyUp('B');
  Pump();
}

}  // namespace
}  // namespace platform::testing
