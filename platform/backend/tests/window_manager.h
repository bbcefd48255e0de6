// A window manager (openbox) on a test's private X server, for tests of what
// a desktop does with the program's windows: stacking, placing, focus.
#pragma once

#include <sys/types.h>

#include <string>

namespace platform::testing {

class WindowManager {
 public:
  // Starts openbox on the display and waits until it manages the screen;
  // Running() is false otherwise, with the reason in Problem().
  explicit WindowManager(const std::string& display);
  ~WindowManager();
  WindowManager(const WindowManager&) = delete;
  WindowManager& operator=(const WindowManager&) = delete;

  bool Running() const { return pid_ > 0 && problem_.empty(); }
  // Whether openbox is not installed (the only reason to skip).
  bool Missing() const { return missing_; }
  const std::string& Problem() const { return problem_; }

 private:
  pid_t pid_ = -1;
  std::string problem_;
  bool missing_ = false;
};

}  // namespace platform::testing
