// Choosing the backend at start-up: X11 when a display is available,
// headless when TREVANTO_BACKEND=headless.
#pragma once

#include <memory>
#include <string>

#include "platform/user/backend.h"

namespace platform {

// Opens and installs the backend the environment asks for; null with a
// message for the user in `error` when none can run.
std::unique_ptr<Backend> StartBackend(std::string* error);
// As StartBackend, but prints the message and ends the program with exit
// code 2 when no backend can run. The backend lives until the program ends.
Backend& StartBackendOrExit(const char* programName);

}  // namespace platform
