// The headless backend: virtual clock, injected input and the composed
// virtual screen.
#include "platform/backend/headless/headless_backend.h"

#include <poll.h>

#include <algorithm>

#include "platform/backend/input_text.h"
#include "platform/gdi/codecs.h"
#include "platform/user/input.h"
#include "platform/user/message_loop.h"
#include "platform/user/system.h"
#include "platform/user/window.h"

namespace platform {

namespace {

// Runs the windowing layer without a display. Injected mouse and key calls go to the input layer,
// and ProcessMessages or a message loop delivers the resulting messages to the windows. Time moves
// only through Advance or a Wait with a deadline. Present draws nothing; ComposeScreen builds the
// screen from the window stores on demand for ScreenPixel and SaveScreenshot, while
// SaveWindowScreenshot reads a single store directly. COLORREF keeps red in the low byte, so
// colours are swapped first: 0x000000FF becomes 0xFFFF0000.
std::uint32_t ToBgra(COLORREF c) {
  return 0xFF000000u | ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}

}  // namespace

HeadlessBackend::HeadlessBackend(int screenWidth, int screenHeight)
    : width_(screenWidth), height_(screenHeight) {
  SetScreenSize(screenWidth, screenHeight);
}

HeadlessBackend::~HeadlessBackend() {
  // Uninstalls itself only while still installed, so a backend set in the meantime stays in place.
  if (GetBackend() == this) SetBackend(nullptr);
}

void HeadlessBackend::Wait(int wakeFd, std::uint64_t deadline) {
  // UINT64_MAX stands for no timer. For a real deadline, max keeps the clock from running
  // backwards: at 1000, a deadline of 900 leaves it at 1000.
  if (deadline != UINT64_MAX) {
    now_ = std::max(now_, deadline);
    return;
  }
  // A true result means the idle handler made progress, so the caller looks for work again.
  // Otherwise poll blocks without a timeout until wakeFd has something to read.
  if (idle_ && idle_()) return;
  pollfd fd{wakeFd, POLLIN, 0};
  poll(&fd, 1, -1);
}

void HeadlessBackend::TopLevelDestroyed(HWND hwnd) {
  if (grab_ == hwnd) grab_ = nullptr;
  if (activated_ == hwnd) activated_ = nullptr;
}

void HeadlessBackend::Present(HWND, const RECT& damage) {
  ++presents_;
  lastDamage_ = damage;
}

bool HeadlessBackend::GetClipboardText(std::string& utf8) {
  utf8 = clipboard_;
  return true;
}

void HeadlessBackend::MoveMouse(int x, int y) { InputMouseMove(POINT{x, y}); }

void HeadlessBackend::MouseDown(int x, int y, MouseButton button) {
  // The move goes first so that the pointer is already at the point when the button changes.
  InputMouseMove(POINT{x, y});
  InputMouseButton(button, true, POINT{x, y});
}

void HeadlessBackend::MouseUp(int x, int y, MouseButton button) {
  InputMouseMove(POINT{x, y});
  InputMouseButton(button, false, POINT{x, y});
}

void HeadlessBackend::Click(int x, int y, MouseButton button) {
  MouseDown(x, y, button);
  MouseUp(x, y, button);
}

void HeadlessBackend::DoubleClick(int x, int y, MouseButton button) {
  Click(x, y, button);
  Click(x, y, button);
}

void HeadlessBackend::Drag(POINT from, POINT to, int steps, MouseButton button) {
  MouseDown(from.X, from.Y, button);
  // At least one step, since the loop divides by steps. From X 10 to 50 in 4 steps the moves land
  // on 20, 30, 40 and 50, so the last one is exactly the target.
  steps = std::max(1, steps);
  for (int i = 1; i <= steps; ++i) {
    // Each step is delivered on its own so moves are not merged away.
    InputMouseMove(POINT{from.X + (to.X - from.X) * i / steps, from.Y + (to.Y - from.Y) * i / steps});
    ProcessMessages();
  }
  // The release is only queued; the caller still has to process messages to complete the drag.
  InputMouseButton(button, false, to);
}

void HeadlessBackend::Wheel(int x, int y, int delta) { InputMouseWheel(delta, POINT{x, y}); }

void HeadlessBackend::KeyDown(UINT vk) { InputKey(vk, true); }
void HeadlessBackend::KeyUp(UINT vk) { InputKey(vk, false); }

void HeadlessBackend::PressKey(UINT vk) {
  KeyDown(vk);
  KeyUp(vk);
}

bool HeadlessBackend::TypeText(const std::string& utf8) { return InputText(utf8); }

void HeadlessBackend::ProcessMessages() {
  MSG msg;
  while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      // PeekMessage has removed the quit message, so it is posted again with its exit code for the
      // loop that runs outside this call.
      PostQuitMessage(static_cast<int>(msg.wParam));
      return;
    }
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
}

std::vector<std::uint32_t> HeadlessBackend::ComposeScreen() const {
  std::vector<std::uint32_t> screen(static_cast<std::size_t>(width_) * height_,
                                    ToBgra(GetSysColor(COLOR_BACKGROUND)));
  HWND tops[512];
  // The count is capped at the array size before it is used as an index bound.
  int count = std::min(GetTopLevelWindows(tops, 512), 512);
  // The list runs from the topmost window down, so it is walked backwards and upper windows paint
  // over lower ones.
  for (int i = count - 1; i >= 0; --i) {
    HWND h = tops[i];
    Surface s;
    RECT r;
    if (!IsWindowVisible(h) || IsIconic(h) || !GetTopLevelSurface(h, s) || !GetWindowRect(h, &r)) continue;
    LayeredInfo layered = GetLayeredInfo(h);
    std::vector<RECT> regionRects;
    bool hasRegion = GetWindowRegionRects(h, regionRects);
    // The key is compared on its colour bits alone; the alpha byte of a stored pixel must not
    // affect the match.
    std::uint32_t key = ToBgra(layered.colorKey) & 0xFFFFFF;
    for (int y = 0; y < s.height; ++y) {
      int sy = r.Top + y;
      if (sy < 0 || sy >= height_) continue;
      for (int x = 0; x < s.width; ++x) {
        int sx = r.Left + x;
        if (sx < 0 || sx >= width_) continue;
        // Region rectangles are relative to the window, hence x and y and not sx and sy. A region
        // without rectangles hides the whole window.
        if (hasRegion && std::none_of(regionRects.begin(), regionRects.end(), [&](const RECT& rr) {
              return PtInRect(&rr, POINT{x, y});
            }))
          continue;
        std::uint32_t px = s.pixels[static_cast<std::size_t>(y) * s.width + x];
        std::uint32_t& dst = screen[static_cast<std::size_t>(sy) * width_ + sx];
        if (!layered.layered) {
          // The alpha byte in the store of an ordinary window carries no meaning on screen, so it
          // is forced to opaque.
          dst = px | 0xFF000000u;
          continue;
        }
        if (layered.useColorKey && (px & 0xFFFFFF) == key) continue;
        if (layered.perPixelAlpha) {
          dst = BlendLayeredPixel(px, dst, layered.alpha);
        } else {
          // Without per-pixel alpha the source counts as opaque, which leaves the constant alpha
          // alone to set the mix.
          dst = BlendLayeredPixel(px | 0xFF000000u, dst, layered.alpha);
        }
      }
    }
  }
  return screen;
}

std::uint32_t HeadlessBackend::ScreenPixel(int x, int y) const {
  // Outside the screen the result is 0. Each call inside composes the whole screen, so to read
  // many pixels call ComposeScreen once and index its result.
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  return ComposeScreen()[static_cast<std::size_t>(y) * width_ + x];
}

bool HeadlessBackend::SaveScreenshot(const std::string& path) const {
  std::vector<std::uint32_t> screen = ComposeScreen();
  return WritePng(path, screen.data(), width_, height_, false);
}

bool HeadlessBackend::SaveWindowScreenshot(HWND hwnd, const std::string& path) const {
  Surface s;
  // Child windows draw into the store of their top-level window, so the picture is cut from there.
  // Windows lying above, regions and layered blending therefore don't show in it.
  if (!GetTopLevelSurface(GetAncestor(hwnd, GA_ROOT), s)) return false;
  RECT wr, tr;
  GetWindowRect(hwnd, &wr);
  GetWindowRect(GetAncestor(hwnd, GA_ROOT), &tr);
  int w = wr.Right - wr.Left, h = wr.Bottom - wr.Top;
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(std::max(0, w)) * std::max(0, h));
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // Maps a window pixel to the store: with the window at 110 and its root at 100, column 0
      // reads store column 10. Pixels beyond the store keep their initial 0.
      int tx = wr.Left - tr.Left + x, ty = wr.Top - tr.Top + y;
      if (tx >= 0 && ty >= 0 && tx < s.width && ty < s.height)
        pixels[static_cast<std::size_t>(y) * w + x] = s.pixels[static_cast<std::size_t>(ty) * s.width + tx];
    }
  }
  return WritePng(path, pixels.data(), w, h, false);
}

bool WritePng(const std::string& path, const std::uint32_t* pixels, int width, int height,
              bool keepAlpha) {
  return SavePixelsPNG(pixels, width, height, keepAlpha, path);
}

}  // namespace platform
