// Choosing and installing the backend from the environment.
#include "platform/backend/startup.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "platform/backend/headless/headless_backend.h"
#include "platform/backend/x11/x11_backend.h"
#include "platform/user/ui_text.h"

namespace platform {

// Picks a backend by environment variable, opens it and installs it for the windowing layer. An
// unset variable and an empty one both lead to X11, which needs DISPLAY; an unknown name is an
// error and does not fall back. Failures return null before anything is installed, with the reason
// in the error string if one was passed.
std::unique_ptr<Backend> StartBackend(std::string* error) {
  const char* chosen = std::getenv("TREVANTO_BACKEND");
  std::string_view name = chosen ? chosen : "";
  std::unique_ptr<Backend> backend;
  if (name == "headless") {
    backend = std::make_unique<HeadlessBackend>();
  } else if (name.empty() || name == "x11") {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
      if (error) {
        *error = "no display is available (DISPLAY is not set). Run it on an X11 desktop, "
                 "or set TREVANTO_BACKEND=headless to run without a screen.";
      }
      return nullptr;
    }
    std::string why;
    backend = X11Backend::Open(nullptr, &why);
    if (!backend) {
      if (error) *error = why + ". Check DISPLAY, or set TREVANTO_BACKEND=headless to run without a screen.";
      return nullptr;
    }
  } else {
    if (error) *error = "TREVANTO_BACKEND=" + std::string(name) + " is not known; use x11 or headless.";
    return nullptr;
  }
  // Only a raw pointer is installed; the caller must keep the returned owner alive while the
  // backend is in use.
  SetBackend(backend.get());
  return backend;
}

Backend& StartBackendOrExit(const char* programName) {
  // Static, so the returned reference stays valid until the program exits.
  static std::unique_ptr<Backend> backend;
  SetUiLanguage(UiLanguageFromEnvironment());
  std::string error;
  backend = StartBackend(&error);
  if (!backend) {
    std::fprintf(stderr, "%s: %s\n", programName, error.c_str());
    std::exit(2);
  }
  return *backend;
}

}  // namespace platform
