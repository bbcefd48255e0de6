// Opening a link with the desktop's default application: http, https and
// mailto links only, handed to xdg-open as one argument of a program
// started without a shell; the call never waits for the program.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// A link that may be opened: it begins, in any case, with "http://",
// "https://" or "mailto:", something follows, and it holds no control
// character.
bool IsOpenableLink(std::string_view link);
// The text begins, in any case, with one of those schemes.
bool HasOpenableScheme(std::string_view text);

// Starts a program from its argument vector; true when it started.
using TProgramSpawner = std::function<bool(const std::vector<std::string>& argv)>;
// Replaces the spawner (tests record the program instead of running it);
// an empty one restores the real start.
void SetProgramSpawner(TProgramSpawner spawner);

// Starts the program through the spawner. Unless a replaced spawner takes
// it, `ended` (when given) later runs on the main thread with whether the
// program ended with status 0. False when it could not start.
bool StartProgram(const std::vector<std::string>& argv, std::function<void(bool succeeded)> ended = {});

// Starts xdg-open with the link; false when the link is refused or the
// program could not start.
bool OpenLink(std::string_view link);

}  // namespace platform
