// The demo's self-test: types Cyrillic through the Russian layout, tabs,
// clicks, uses the popup menu, shortcuts, hints and the modal dialog, then
// tiles, minimises and closes MDI children (one refuses), saving screenshots
// on the way. Each check that fails is named on standard error.
#pragma once

#include <functional>
#include <string>

namespace demo {

// Saves the screen as a PNG at the path; false when it could not.
using ScreenShooter = std::function<bool(const std::string& path)>;

// Runs the application with the self-test driving it; `prefix` starts the
// screenshots' paths (empty: none saved). Returns the program's exit code.
int RunSelfTest(const ScreenShooter& shoot, const std::string& prefix);

}  // namespace demo
