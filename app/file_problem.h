// What the program finds out by itself about a route file it cannot write
// or read: the path and why the system will refuse it, as one more line
// under the program's own message, as a port that cannot be opened is told.
#pragma once

#include <string>

namespace app {

// "<path>: <cause>" when a file cannot be written at the path (no such
// folder, not a folder, a folder in its place, no permission, a read-only
// file system); "" when nothing is found wrong. Writing replaces the file
// through a new one beside it, so the folder must take new files.
std::string SaveProblem(const std::string& path);

// "<path>: <cause>" when there is no file to read at the path (no such file,
// not a file, no permission); "" when nothing is found wrong.
std::string OpenProblem(const std::string& path);

}  // namespace app
