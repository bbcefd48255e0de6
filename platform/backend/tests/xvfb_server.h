// A private Xvfb server for the X11 tests, on a free display number.
#pragma once

#include <sys/types.h>

#include <string>

namespace platform::testing {

class XvfbServer {
 public:
  // Starts Xvfb when it is installed; Display() is empty otherwise, with
  // the reason in Problem().
  XvfbServer(int width, int height);
  ~XvfbServer();
  XvfbServer(const XvfbServer&) = delete;
  XvfbServer& operator=(const XvfbServer&) = delete;

  const std::string& Display() const { return display_; }
  const std::string& Problem() const { return problem_; }
  // Whether the binary is missing (the only reason to skip).
  bool Missing() const { return missing_; }
  // Ends the server now: its clients lose their connection.
  void Stop();

 private:
  pid_t pid_ = -1;
  std::string display_;
  std::string problem_;
  bool missing_ = false;
};

}  // namespace platform::testing
