// The headless backend: a virtual screen composed from the top-level
// stores, input injection for tests, a virtual clock and PNG screenshots.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/user/backend.h"
#include "platform/user/cursor.h"

namespace platform {

class HeadlessBackend : public Backend {
 public:
  explicit HeadlessBackend(int screenWidth = 1024, int screenHeight = 768);
  ~HeadlessBackend() override;

  const char* Name() const override { return "headless"; }
  std::uint64_t Now() override { return now_; }
  // Waiting for a timer moves the virtual clock to its deadline at once;
  // with no timer, the idle handler (when set) or a cross-thread post ends it.
  void Wait(int wakeFd, std::uint64_t deadline) override;
  void DispatchEvents() override {}
  void TopLevelCreated(HWND) override {}
  void TopLevelDestroyed(HWND hwnd) override;
  void TopLevelChanged(HWND, unsigned) override {}
  void Present(HWND hwnd, const RECT& damage) override;
  void SetCursorShape(HCURSOR cursor) override { cursor_ = cursor; }
  void SetCursorPosition(POINT) override {}
  void GrabPointer(HWND hwnd, bool grab) override { grab_ = grab ? hwnd : nullptr; }
  void ActivateTopLevel(HWND hwnd) override { activated_ = hwnd; }
  void SetClipboardText(const std::string& utf8) override { clipboard_ = utf8; }
  bool GetClipboardText(std::string& utf8) override;
  void Beep() override { ++beeps_; }
  // Moving and sizing by the mouse is the desktop's; the virtual screen only
  // counts the requests.
  void BeginMoveResize(HWND, int, POINT) override { ++moveResizes_; }

  // The virtual clock.
  void Advance(std::uint32_t ms) { now_ += ms; }
  void SetIdleHandler(std::function<bool()> handler) { idle_ = std::move(handler); }

  // Input injection, in screen coordinates. Events queue up; call
  // ProcessMessages (or run a loop) to deliver them.
  void MoveMouse(int x, int y);
  void MouseDown(int x, int y, MouseButton button = MouseButton::Left);
  void MouseUp(int x, int y, MouseButton button = MouseButton::Left);
  void Click(int x, int y, MouseButton button = MouseButton::Left);
  void DoubleClick(int x, int y, MouseButton button = MouseButton::Left);
  void Drag(POINT from, POINT to, int steps = 4, MouseButton button = MouseButton::Left);
  void Wheel(int x, int y, int delta);
  void KeyDown(UINT vk);
  void KeyUp(UINT vk);
  void PressKey(UINT vk);
  // Types UTF-8 text on the active layout, with Shift where a character
  // needs it; false (nothing typed) when a character has no key.
  bool TypeText(const std::string& utf8);
  void ActivateApplication(HWND topLevel) { InputActivate(topLevel); }
  void DeactivateApplication() { InputActivate(nullptr); }

  // Retrieves, translates and dispatches every message ready now.
  static void ProcessMessages();

  // The composed screen (BGRA, opaque) and its pixels.
  std::vector<std::uint32_t> ComposeScreen() const;
  std::uint32_t ScreenPixel(int x, int y) const;
  bool SaveScreenshot(const std::string& path) const;
  bool SaveWindowScreenshot(HWND hwnd, const std::string& path) const;

  HCURSOR cursor() const { return cursor_; }
  HWND grab() const { return grab_; }
  int beeps() const { return beeps_; }
  int presents() const { return presents_; }
  int moveResizes() const { return moveResizes_; }
  const RECT& lastDamage() const { return lastDamage_; }
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  int width_;
  int height_;
  std::uint64_t now_ = 1000;
  std::function<bool()> idle_;
  HCURSOR cursor_ = nullptr;
  HWND grab_ = nullptr;
  HWND activated_ = nullptr;
  std::string clipboard_;
  int beeps_ = 0;
  int presents_ = 0;
  int moveResizes_ = 0;
  RECT lastDamage_;
};

// Writes 0xAARRGGBB pixels as a PNG file through the graphics layer's writer.
bool WritePng(const std::string& path, const std::uint32_t* pixels, int width, int height,
              bool keepAlpha);

}  // namespace platform
