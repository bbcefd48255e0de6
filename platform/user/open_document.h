// Opening a saved document with the desktop's default application: its
// absolute path handed to xdg-open as one argument, through the same
// program start as links; the call never waits for the program.
#pragma once

#include <functional>
#include <string_view>

namespace platform {

// A path that may be opened: absolute, without control characters, naming
// an existing regular file.
bool IsOpenableDocument(std::string_view path);

// Starts xdg-open with the document; false when the path is refused or the
// program could not start. `failed` runs later on the main thread when the
// program ends with a failure status (no application for the type).
bool OpenDocument(std::string_view path, std::function<void()> failed);

}  // namespace platform
