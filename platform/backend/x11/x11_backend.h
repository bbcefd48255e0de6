// The X11 backend: one X window per top-level window, presentation of the
// stores through MIT-SHM (or XPutImage), window shapes, pointer grabs, key
// translation through the active layout, focus, closing and the clipboard.
#pragma once

#include <memory>
#include <string>

#include "platform/user/backend.h"

namespace platform {

class X11Backend : public Backend {
 public:
  // Null when the display cannot be opened; `error` then says why. Shared
  // memory is used when the server offers it, unless `sharedMemory` is false;
  // without `sharedStores` the stores are copied into segments of the
  // windows' own instead of being shared themselves.
  static std::unique_ptr<X11Backend> Open(const char* displayName, std::string* error, bool sharedMemory = true,
                                          bool sharedStores = true);
  ~X11Backend() override;

  const char* Name() const override { return "x11"; }
  std::uint64_t Now() override;
  void Wait(int wakeFd, std::uint64_t deadline) override;
  void DispatchEvents() override;
  void TopLevelCreated(HWND hwnd) override;
  void TopLevelDestroyed(HWND hwnd) override;
  void TopLevelChanged(HWND hwnd, unsigned changes) override;
  void Present(HWND hwnd, const RECT& damage) override;
  // Stores live in segments shared with the server, which reads them from
  // there: the pixels are held once.
  StoreMemory AllocateStore(std::size_t bytes) override;
  void SetCursorShape(HCURSOR cursor) override;
  void SetCursorPosition(POINT screen) override;
  void GrabPointer(HWND hwnd, bool grab) override;
  void ActivateTopLevel(HWND hwnd) override;
  void SetClipboardText(const std::string& utf8) override;
  bool GetClipboardText(std::string& utf8) override;
  void Beep() override;
  void BeginMoveResize(HWND hwnd, int hitTest, POINT screen) override;

  // The X window showing a top-level window (0 when none), for tests.
  unsigned long XWindowOf(HWND hwnd) const;
  // Sends every pending drawing to the server and waits until it is done.
  void Sync();
  // Whether damaged areas go through shared memory.
  bool UsesSharedMemory() const;
  // Windows whose last upload from shared memory the server has not yet
  // confirmed; their segments are not written until it does.
  int UnconfirmedUploads() const;

  struct Impl;

 private:
  explicit X11Backend(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

// X key symbols to virtual keys: the key's symbol in the first (Latin)
// group picks the virtual key, so shortcuts work under any layout.
UINT VirtualKeyFromKeysym(unsigned long keysym);
// The virtual key of a Russian letter's key symbol: its key in the Russian
// layout; 0 for any other symbol.
UINT VirtualKeyFromCyrillicKeysym(unsigned long keysym);
// Whether a symbol of the active group belongs to the Cyrillic block.
bool IsCyrillicKeysym(unsigned long keysym);

}  // namespace platform
