// The private X server fixture of the X11 tests.
#include "platform/backend/tests/x11_screen.h"

#include <chrono>

#include "platform/gdi/codecs.h"
#include "platform/user/message_loop.h"

// Xlib's macros come last: they would clash with names above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace platform::testing {

X11Screen::X11Screen() : X11Screen(kWidth, kHeight) {}

X11Screen::X11Screen(int width, int height) : width_(width), height_(height), server_(width, height) {
  if (server_.Display().empty()) {
    problem_ = server_.Problem();
    return;
  }
  backend_ = X11Backend::Open(server_.Display().c_str(), &problem_);
  if (!backend_) return;
  SetBackend(backend_.get());
  peer_ = XOpenDisplay(server_.Display().c_str());
  if (!peer_) problem_ = "cannot open a second connection to " + server_.Display();
}

X11Screen::~X11Screen() {
  if (peer_) XCloseDisplay(peer_);
  if (backend_) SetBackend(nullptr);
}

bool X11Screen::Reopen(bool sharedMemory, bool sharedStores) {
  SetBackend(nullptr);
  backend_ = X11Backend::Open(server_.Display().c_str(), &problem_, sharedMemory, sharedStores);
  if (backend_) SetBackend(backend_.get());
  return backend_ != nullptr;
}

bool X11Screen::RunUntil(const std::function<bool()>& done) {
  // The server and the desktop are other processes on a possibly busy
  // machine: a test run beside others has seen them take over five seconds.
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  // The wait for a message wakes at least this often, so that the twenty
  // seconds end even when the server sends nothing (a pointer moved onto
  // the desktop's frame rather than into one of our windows).
  const std::uintptr_t ticker = SetTimer(nullptr, 0, 50, [](HWND, UINT, std::uintptr_t, DWORD) {});
  struct StopTicker {
    std::uintptr_t id;
    ~StopTicker() { KillTimer(nullptr, id); }
  } stop{ticker};
  MSG msg;
  while (std::chrono::steady_clock::now() < until) {
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessage(&msg);
    }
    backend_->Sync();
    if (done()) return true;
    WaitMessage();
  }
  return done();
}

std::vector<std::uint32_t> X11Screen::Grab() const {
  std::vector<std::uint32_t> pixels;
  XImage* image = XGetImage(peer_, DefaultRootWindow(peer_), 0, 0, static_cast<unsigned>(width_),
                            static_cast<unsigned>(height_), AllPlanes, ZPixmap);
  if (!image) return pixels;
  pixels.reserve(static_cast<std::size_t>(width_) * height_);
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x)
      pixels.push_back(0xFF000000u | static_cast<std::uint32_t>(XGetPixel(image, x, y) & 0xFFFFFF));
  XDestroyImage(image);
  return pixels;
}

std::uint32_t X11Screen::PixelAt(int x, int y) const {
  XImage* image = XGetImage(peer_, DefaultRootWindow(peer_), x, y, 1, 1, AllPlanes, ZPixmap);
  if (!image) return ~0u;
  auto pixel = static_cast<std::uint32_t>(XGetPixel(image, 0, 0) & 0xFFFFFF);
  XDestroyImage(image);
  return pixel;
}

bool X11Screen::Save(const std::vector<std::uint32_t>& pixels, const std::string& path) {
  if (pixels.size() != static_cast<std::size_t>(kWidth) * kHeight) return false;
  return SavePixelsPNG(pixels.data(), kWidth, kHeight, false, path);
}

bool X11Screen::SaveScreen(const std::string& path) const {
  const std::vector<std::uint32_t> pixels = Grab();
  if (pixels.size() != static_cast<std::size_t>(width_) * height_) return false;
  return SavePixelsPNG(pixels.data(), width_, height_, false, path);
}

}  // namespace platform::testing
