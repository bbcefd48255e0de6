// Starting and stopping a private Xvfb server; -displayfd lets the server
// pick a free display number and report it.
#include "platform/backend/tests/xvfb_server.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <sstream>

namespace platform::testing {

namespace {

// Tries the directories in PATH order and returns the first executable match; an empty result is
// what the constructor reports as missing.
std::string FindInPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path ? path : "/usr/bin:/bin");
  std::string dir;
  while (std::getline(dirs, dir, ':')) {
    std::string candidate = dir + "/" + name;
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return {};
}

}  // namespace

XvfbServer::XvfbServer(int width, int height) {
  std::string binary = FindInPath("Xvfb");
  if (binary.empty()) {
    missing_ = true;
    problem_ = "Xvfb is not installed (scripts/setup installs it)";
    return;
  }
  int fds[2];
  if (pipe(fds) != 0) {
    problem_ = "cannot make a pipe for Xvfb";
    return;
  }
  std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
  // The write end keeps its number across fork and exec, so the server can be given it as text.
  std::string fd = std::to_string(fds[1]);
  pid_ = fork();
  if (pid_ == 0) {
    close(fds[0]);
    execl(binary.c_str(), "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp",
          "-ac", static_cast<char*>(nullptr));
    // Reached only when execl fails; _exit skips the exit handlers and stdio buffers copied from
    // the parent.
    _exit(127);
  }
  // With the parent's copy closed, a child that dies gives end of file below instead of a wait to
  // the deadline.
  close(fds[1]);
  if (pid_ < 0) {
    close(fds[0]);
    problem_ = "cannot start Xvfb";
    return;
  }
  std::string number;
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(15);
  while (std::chrono::steady_clock::now() < until) {
    pollfd p{fds[0], POLLIN, 0};
    // Short polls let the loop check its 15-second limit again.
    if (poll(&p, 1, 200) <= 0) continue;
    char c;
    if (read(fds[0], &c, 1) != 1) break;
    if (c == '\n') break;
    number.push_back(c);
  }
  close(fds[0]);
  if (number.empty()) {
    problem_ = "Xvfb did not report its display";
    return;
  }
  // A reported "99" and newline become ":99".
  display_ = ":" + number;
}

XvfbServer::~XvfbServer() { Stop(); }

void XvfbServer::Stop() {
  // Also keeps kill from getting -1, which would signal every process it may, after a failed fork
  // or an earlier Stop.
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  int status = 0;
  waitpid(pid_, &status, 0);
  pid_ = -1;
}

}  // namespace platform::testing
