// The demo's self-test: types Cyrillic through the Russian layout, tabs,
// clicks, uses the popup menu, shortcuts, hints and the modal dialog, then
// tiles, minimises and closes MDI children (one refuses), saving screenshots
// on the way. Each check that fails is named on standard error.
#pragma once

#include <string>

#include "tests/demo_support/demo_main.h"

namespace demo {

// Runs the application with the self-test driving it; `prefix` starts the
// screenshots' paths (empty: none saved). Returns the program's exit code.
int RunSelfTest(const ScreenShooter& shoot, const std::string& prefix);

}  // namespace demo
