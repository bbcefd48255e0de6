// Where a printed route is kept: a directory made for each report (mode
// 0700) under the user's temporary directory, and a file in it named after
// the route window's caption, never replacing another.
#pragma once

#include <string>
#include <string_view>

namespace app {

// The caption as a file name plus ".odt": characters a file name cannot
// hold, here or on the systems the file may be copied to, become "_"; a
// long caption is cut at a character's start.
std::string ReportFileName(const std::string& caption);

// The user's temporary directory: TMPDIR when set, else the system's.
std::string TempDir();

// Makes a new directory for one report under `parent`; its path, or "" with
// the system's reason in `error`.
std::string MakeReportDir(const std::string& parent, std::string& error);

// Writes the bytes into a file that must not exist yet; "" on success, else
// the system's reason (a partly written file is removed).
std::string WriteNewFile(const std::string& path, std::string_view bytes);

}  // namespace app
