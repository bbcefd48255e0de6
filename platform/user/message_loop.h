// The main thread's message queue: send, post, peek, get, translate and
// dispatch, the thread hooks and the timers.
#pragma once

#include "platform/user/messages.h"

namespace platform {

enum : UINT { PM_NOREMOVE = 0x0000, PM_REMOVE = 0x0001, PM_NOYIELD = 0x0002 };

// Sending runs the receiver's procedure at once, re-entrantly; the thread
// hook for sent messages sees it first. From another thread the message runs
// on the main thread when its loop next looks at the queue, and the sender
// waits for the result.
LRESULT SendMessage(HWND hwnd, UINT msg, WPARAM wParam = 0, LPARAM lParam = 0);
// Posting works from any thread and wakes a waiting loop. A null window
// posts a message of the thread.
bool PostMessage(HWND hwnd, UINT msg, WPARAM wParam = 0, LPARAM lParam = 0);
bool PostThreadMessage(UINT msg, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int exitCode);

// Filters: a null window takes every message of the thread; HWND(-1) only
// thread messages. A range 0..0 takes every message.
bool PeekMessage(MSG* out, HWND hwnd, UINT first, UINT last, UINT remove);
// False when WM_QUIT is retrieved. Waits while nothing matches.
bool GetMessage(MSG* out, HWND hwnd, UINT first, UINT last);
bool TranslateMessage(const MSG* msg);
LRESULT DispatchMessage(const MSG* msg);
bool WaitMessage();
// Waits on the clock (the virtual one under the headless screen) without
// taking any message.
void Sleep(DWORD ms);
DWORD GetMessageTime();
DWORD GetMessagePos();

// Hooks of the main thread, newest called first.
HHOOK SetWindowsHookEx(int kind, HOOKPROC proc, HINSTANCE module = nullptr, DWORD threadId = 0);
bool UnhookWindowsHookEx(HHOOK hook);
LRESULT CallNextHookEx(HHOOK hook, int code, WPARAM wParam, LPARAM lParam);

// Timers. A window timer posts WM_TIMER to its window; a timer without a
// window gets a fresh id and calls its procedure on dispatch.
std::uintptr_t SetTimer(HWND hwnd, std::uintptr_t id, UINT elapseMs, TIMERPROC proc = nullptr);
bool KillTimer(HWND hwnd, std::uintptr_t id);
DWORD GetTickCount();

// Wakes a waiting loop; any thread. Work queued for the main thread through
// the runtime library's threads wakes the loop this way and runs in it.
void WakeMainThread();

}  // namespace platform
