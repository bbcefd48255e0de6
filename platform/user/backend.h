// The seam between the window system and a screen: what a backend shows and
// how it feeds input back. Only top-level windows reach a backend.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/user/types.h"

namespace platform {

// What changed about a top-level window since the backend last heard of it.
enum TopLevelChange : unsigned {
  ChangeShown = 0x01,
  ChangeBounds = 0x02,
  ChangeZOrder = 0x04,
  ChangeRegion = 0x08,
  ChangeLayered = 0x10,
  ChangeText = 0x20,
  ChangeStyle = 0x40,
};

// The 32-bit BGRA backing store of a top-level window, covering its whole
// window rectangle.
struct Surface {
  std::uint32_t* pixels = nullptr;
  int width = 0;
  int height = 0;
  int stride = 0;  // in bytes
};

// Memory a backend gives for the store of a top-level window, shared with
// the screen so that the store is shown without a copy of it. `release`
// takes it back, whether or not that backend is still installed.
struct StoreMemory {
  void* pixels = nullptr;
  void (*release)(void* pixels) = nullptr;
};

class Backend {
 public:
  virtual ~Backend() = default;
  virtual const char* Name() const = 0;
  // Milliseconds of a monotonic clock.
  virtual std::uint64_t Now() = 0;
  // Waits until input arrives, `wakeFd` becomes readable or the clock reaches
  // `deadline` (UINT64_MAX: no deadline).
  virtual void Wait(int wakeFd, std::uint64_t deadline) = 0;
  // Reads pending events and feeds them to the input functions below.
  virtual void DispatchEvents() = 0;

  virtual void TopLevelCreated(HWND hwnd) = 0;
  virtual void TopLevelDestroyed(HWND hwnd) = 0;
  virtual void TopLevelChanged(HWND hwnd, unsigned changes) = 0;
  // Pixels of the store inside `damage` (window coordinates) changed.
  virtual void Present(HWND hwnd, const RECT& damage) = 0;
  // Zero-filled memory of `bytes` bytes for a store; none (null pixels):
  // the window system takes the store from the heap.
  virtual StoreMemory AllocateStore(std::size_t bytes) {
    (void)bytes;
    return {};
  }

  virtual void SetCursorShape(HCURSOR cursor) = 0;
  virtual void SetCursorPosition(POINT screen) = 0;
  // The window system took the capture for `hwnd` (grab) or released it.
  // The pointer is grabbed while the capture is held or, on the backend's
  // own account, while a popup is shown in the active application; a press
  // outside all of our windows then deactivates the application.
  virtual void GrabPointer(HWND hwnd, bool grab) = 0;
  // Makes the window the one that takes keyboard focus on the screen.
  virtual void ActivateTopLevel(HWND hwnd) = 0;
  virtual void SetClipboardText(const std::string& utf8) = 0;
  virtual bool GetClipboardText(std::string& utf8) = 0;
  virtual void Beep() = 0;
  // The user pressed the caption (HTCAPTION) or a sizing border (HTLEFT to
  // HTBOTTOMRIGHT) of a top-level window: the screen moves or sizes it with
  // the mouse and reports the new bounds through InputMoved.
  virtual void BeginMoveResize(HWND hwnd, int hitTest, POINT screen) = 0;
};

// Installs the backend the window system shows through (null: none). The
// caller keeps ownership. Call on the main thread before creating windows.
void SetBackend(Backend* backend);
Backend* GetBackend();

// Input as a backend delivers it, in screen coordinates.
enum class MouseButton { Left, Right, Middle };
void InputMouseMove(POINT screen);
void InputMouseButton(MouseButton button, bool down, POINT screen);
void InputMouseWheel(int delta, POINT screen);
// The pointer left every window of the process.
void InputMouseLeft();
// `scan` is the hardware code (0 when unknown); `character` is what the
// screen's keyboard layout types with the key in its state (0: none known,
// the built-in layout decides).
void InputKey(UINT vk, bool down, UINT scan = 0, char16_t character = 0);
// The screen's own state of the modifier keys, taken when the focus comes
// back: their releases may have gone elsewhere meanwhile.
void InputModifiers(bool shift, bool control, bool alt);
// The screen activated one of our windows (null: another application).
void InputActivate(HWND topLevel);
void InputClose(HWND topLevel);
void InputMoved(HWND topLevel, const RECT& windowRect);

// Top-level windows, the top-most first, for composition.
int GetTopLevelWindows(HWND* out, int capacity);
bool GetTopLevelSurface(HWND hwnd, Surface& out);
// Layered attributes of a top-level window.
struct LayeredInfo {
  bool layered = false;
  bool perPixelAlpha = false;
  std::uint8_t alpha = 255;
  bool useColorKey = false;
  std::uint32_t colorKey = 0;  // COLORREF
};
LayeredInfo GetLayeredInfo(HWND hwnd);
// A layered window's premultiplied BGRA pixel over an opaque one beneath,
// the whole pixel scaled by the window's constant alpha first.
std::uint32_t BlendLayeredPixel(std::uint32_t src, std::uint32_t dst, unsigned alpha);
// The window region of a top-level in window coordinates as rectangles;
// false when it has none.
bool GetWindowRegionRects(HWND hwnd, std::vector<RECT>& out);

}  // namespace platform
