// The window system's private state: window records, classes, the handle
// table and the per-process globals shared by the implementation files.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/gdi/gdi_types.h"
#include "platform/gdi/region_impl.h"
#include "platform/user/backend.h"
#include "platform/user/handle_table.h"
#include "platform/user/input.h"
#include "platform/user/store_memory.h"
#include "platform/user/window.h"

namespace platform::user_internal {

// Update regions, window regions and visible regions are the graphics
// layer's region values.
using gdi::Region;

struct WindowScrollBars;

struct WindowClass {
  ATOM atom = 0;
  WNDCLASS wc;
  std::vector<unsigned char> extra;
  int windows = 0;
};

struct Window {
  HWND handle = nullptr;
  std::shared_ptr<WindowClass> cls;
  WNDPROC proc = nullptr;
  DWORD style = 0;
  DWORD exStyle = 0;
  std::string text;
  Window* parent = nullptr;  // null for top-level windows
  Window* owner = nullptr;   // top-level windows only
  std::vector<Window*> children;  // top-most first
  RECT rect;        // window rectangle in the parent's client coordinates (screen for top-levels)
  RECT client;      // client rectangle in window coordinates
  std::intptr_t id = 0;
  HINSTANCE instance = nullptr;
  LPARAM userData = 0;
  std::vector<unsigned char> extra;
  // A window has a few properties at most: a list compared by length first
  // finds one without a string comparison per tree level.
  std::vector<std::pair<std::string, void*>> props;
  bool destroying = false;
  bool created = false;
  bool messageOnly = false;  // created under HWND_MESSAGE: never shown
  bool minimized = false;
  bool maximized = false;
  RECT restoreRect;

  // Painting, in window coordinates.
  Region update;
  bool erasePending = false;
  bool framePending = false;
  bool internalPaint = false;
  bool redrawOff = false;
  unsigned beginPaints = 0;  // BeginPaint calls so far
  bool ncActive = false;
  std::unique_ptr<Region> windowRegion;
  std::shared_ptr<WindowScrollBars> scrollBars;  // made on first use
  // Set by WM_SETICON; the window does not own them.
  HICON smallIcon = nullptr;
  HICON bigIcon = nullptr;

  // Top-level windows only.
  StorePixels store;
  int storeWidth = 0;
  int storeHeight = 0;
  LayeredInfo layered;
};

// Globals of the window system (main thread).
struct State {
  std::map<std::uintptr_t, std::unique_ptr<Window>> windows;  // in creation order
  // The same windows by handle, for the lookup every call makes.
  HandleTable byHandle;
  std::uintptr_t nextHandle = 0x10010;
  std::vector<Window*> topLevels;  // top-most first
  std::map<std::string, std::shared_ptr<WindowClass>, std::less<>> classes;
  ATOM nextAtom = 0xC000;
  std::map<std::string, UINT, std::less<>> registeredMessages;
  UINT nextMessage = 0xC000;
  Window desktop;
  HWND capture = nullptr;
  HWND focus = nullptr;
  HWND active = nullptr;
  bool appActive = false;
  Backend* backend = nullptr;
  // False once a search over every window found none to paint; set by
  // whatever may give a window something to paint or let a held-back
  // window be painted (invalidation, showing, styles, redraw switched on,
  // a new parent, layering).
  bool paintPending = true;
};

// Made on first use. Globals() is inline, down to the one test of whether
// it was made: every call into the window system asks for it, most of them
// several times.
State& MakeGlobals();
inline State& Globals() {
  static State& state = MakeGlobals();
  return state;
}
// Null for stale or foreign handles.
inline Window* FromHandle(HWND hwnd) {
  if (!hwnd) return nullptr;
  State& g = Globals();
  if (hwnd == g.desktop.handle) return &g.desktop;
  return g.byHandle.Find(reinterpret_cast<std::uintptr_t>(hwnd));
}
Window* TopLevelOf(Window* w);
bool IsTopLevel(const Window* w);
bool IsVisibleChain(const Window* w);  // the window and all its parents are visible
// Origin of the window's rectangle in its top-level window's coordinates.
POINT OriginInTopLevel(const Window* w);
// Window rectangle in screen coordinates.
RECT ScreenRect(const Window* w);
// Client rectangle in screen coordinates.
RECT ScreenClientRect(const Window* w);
// Never takes activation: parentless child-style windows and no-activate ones.
bool NeverActivates(const Window* w);
void NotifyBackend(Window* w, unsigned changes);
void RecalcClient(Window* w, const RECT& oldRect);
void PlaceInZOrder(Window* w, HWND after);
void FreeDestroyedWindows();
void RemoveFromZOrder(Window* w);

// Hooks used by the other files.
bool CallGetMessageHook(MSG& msg, bool removed);
bool CallMouseHook(UINT msg, const MOUSEHOOKSTRUCT& info, bool removed);  // true: swallow
bool CallKeyboardHook(UINT vk, LPARAM flags, bool removed);             // true: discard
void CallSendHook(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// Input as delivered by the backend, turned into messages when it reaches
// the front of the queue.
struct RawInput {
  // Modifiers: the state of Shift, Ctrl and Alt on the screen, whatever
  // presses and releases were seen.
  enum Kind { Move, Button, Wheel, Key, Leave, Modifiers } kind = Move;
  POINT pt;
  MouseButton button = MouseButton::Left;
  bool down = false;
  int delta = 0;
  UINT vk = 0;
  UINT scan = 0;
  DWORD time = 0;
  std::uint64_t serial = 0;  // tells this event from the others in the queue
  // The layout active when the key was pressed gives its characters.
  KeyboardLayout layout = KeyboardLayout::UsEnglish;
  // The character the screen's own layout gives the key; 0 leaves it to
  // the layout.
  char16_t character = 0;
  // A keyboard hook is looking at this key as it is removed.
  bool inHook = false;
  bool shift = false, control = false, alt = false;
};
void QueueRawInput(const RawInput& input);
bool NextInputMessage(MSG& out, HWND filter, UINT first, UINT last, bool remove);
// Keyboard side of the input queue.
bool ResolveKey(const RawInput& in, MSG& out);
LPARAM KeyFlags(const RawInput& in);
void ApplyKeyState(UINT vk, bool down, bool sync);
void ApplyModifiers(const RawInput& in, bool sync);
// A key message retrieved: its layout and character are the ones
// TranslateMessage uses.
void TakeKeyCharacter(const RawInput& in, const MSG& msg);
// Keys held when another application takes the focus are released there:
// their state here is cleared (toggles and mouse buttons stay).
void ReleaseHeldKeys();
unsigned MouseKeyFlags();
void SetCursorPosInternal(POINT p);

// Queue housekeeping.
void PurgeWindowMessages(HWND hwnd);
void KillWindowTimers(HWND hwnd);
void WindowDestroyedInput(Window* w);
bool NextTimerDeadline(std::uint64_t& deadline);
std::uint64_t Now();

// Painting.
void InvalidateWindowArea(Window* w, const Region* area, bool erase, bool frame, bool children);
bool FindPaintWindow(HWND filter, HWND& out);
void ResizeStore(Window* top);
// Window DCs of a top-level window follow its store when it changes.
void RetargetDCs(Window* top);
// The part of a window (or of its client area) that shows, in its top-level
// window's coordinates.
Region VisibleRegion(Window* w, bool wholeWindow, bool clipChildren, bool clipSiblings);
// Sends the pending WM_NCPAINT and WM_ERASEBKGND of a window at once.
void EraseNow(Window* w);
void DrawNonClient(Window* w, HDC dc);
LRESULT DefaultPaintMessage(Window* w, UINT msg, WPARAM wParam, LPARAM lParam);
RECT NonClientInsets(DWORD style, DWORD exStyle);
// WM_SETICON and WM_GETICON.
LRESULT DefaultIconMessage(Window* w, UINT msg, WPARAM wParam, LPARAM lParam);
// A minimised child window is an icon title with a thin fixed frame.
bool MinimizedChild(DWORD style);

// The caret steps aside while its window paints.
void HideCaretWhilePainting(HWND hwnd);
void ShowCaretAfterPainting(HWND hwnd);
void WindowDestroyedCaret(HWND hwnd);

// Focus and activation used by the window code.
void ActivateWindow(Window* w, int how, bool fromBackend = false);
void WindowHiddenOrDestroyed(Window* w);

}  // namespace platform::user_internal
