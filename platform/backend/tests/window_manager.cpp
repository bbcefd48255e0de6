// Starting openbox on a private X server and waiting until it manages the
// windows mapped on it.
#include "platform/backend/tests/window_manager.h"

#include <X11/Xlib.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

namespace platform::testing {

namespace {

// Whether the manager has taken a window in: it reparents it into a frame.
bool Managed(Display* display, ::Window window) {
  ::Window root = 0, parent = 0, *children = nullptr;
  unsigned count = 0;
  if (!XQueryTree(display, window, &root, &parent, &children, &count)) return false;
  if (children) XFree(children);
  return parent != root;
}

}  // namespace

WindowManager::WindowManager(const std::string& display) {
  if (access("/usr/bin/openbox", X_OK) != 0) {
    missing_ = true;
    problem_ = "openbox is not installed (scripts/setup installs it)";
    return;
  }
  Display* peer = XOpenDisplay(display.c_str());
  if (!peer) {
    problem_ = "cannot open the display " + display + " to wait for openbox";
    return;
  }
  pid_ = fork();
  if (pid_ == 0) {
    setenv("DISPLAY", display.c_str(), 1);
    execl("/usr/bin/openbox", "openbox", "--sm-disable", static_cast<char*>(nullptr));
    _exit(127);
  }
  if (pid_ < 0) {
    XCloseDisplay(peer);
    problem_ = "cannot start openbox";
    return;
  }
  // Openbox announces itself before it is ready: it is ready once it has
  // taken in a window of its own.
  ::Window probe = XCreateSimpleWindow(peer, DefaultRootWindow(peer), 0, 0, 10, 10, 0, 0, 0);
  XMapWindow(peer, probe);
  XSync(peer, False);
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!Managed(peer, probe)) {
    if (std::chrono::steady_clock::now() > until || waitpid(pid_, nullptr, WNOHANG) == pid_) {
      problem_ = "openbox did not take the screen";
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  XDestroyWindow(peer, probe);
  XSync(peer, False);
  XCloseDisplay(peer);
}

WindowManager::~WindowManager() {
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  waitpid(pid_, nullptr, 0);
}

}  // namespace platform::testing
