// A private X server (Xvfb) with the X11 backend on it, for tests that look
// at what reaches a real screen and save it as a PNG.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend/tests/xvfb_server.h"
#include "platform/backend/x11/x11_backend.h"

struct _XDisplay;

namespace platform::testing {

class X11Screen {
 public:
  static constexpr int kWidth = 640, kHeight = 480;

  // Starts the server (a screen of kWidth x kHeight unless given) and puts
  // the backend in place; Ready() says whether that worked, Skip() whether
  // the server is simply not installed.
  X11Screen();
  X11Screen(int width, int height);
  ~X11Screen();
  X11Screen(const X11Screen&) = delete;
  X11Screen& operator=(const X11Screen&) = delete;

  bool Skip() const { return server_.Missing(); }
  bool Ready() const { return backend_ && peer_; }
  const std::string& Problem() const { return problem_; }
  X11Backend& Backend() { return *backend_; }
  // A second client of the server, for reading the screen and sending input.
  _XDisplay* Peer() const { return peer_; }
  // The server's display name (":N").
  const std::string& DisplayName() const { return server_.Display(); }

  // Puts a new backend in place, drawing through shared memory or not, and
  // sharing the stores themselves or not.
  bool Reopen(bool sharedMemory, bool sharedStores = true);
  // Runs the message loop until the condition holds or twenty seconds pass.
  bool RunUntil(const std::function<bool()>& done);
  // The whole screen as opaque BGRA pixels (empty when it cannot be read).
  std::vector<std::uint32_t> Grab() const;
  // The pixel at a screen point as 0x00RRGGBB; ~0 when it cannot be read.
  std::uint32_t PixelAt(int x, int y) const;
  // Saves pixels of a default-sized screen as a PNG.
  static bool Save(const std::vector<std::uint32_t>& pixels, const std::string& path);
  // Grabs the screen, whatever its size, and saves it as a PNG.
  bool SaveScreen(const std::string& path) const;
  int Width() const { return width_; }
  int Height() const { return height_; }

 private:
  int width_, height_;
  XvfbServer server_;
  std::unique_ptr<X11Backend> backend_;
  _XDisplay* peer_ = nullptr;
  std::string problem_;
};

}  // namespace platform::testing
