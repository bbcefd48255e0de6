// The settings file "Trevanto.ini": the register's COM port, the rounding
// settings and the default tariffs with their names.
#pragma once

#include <string>

namespace routes {

// The current directory at start-up followed by "/"; the settings file lives here.
extern std::string IniDir;

extern const char* const SettingsFileName;

// Sets IniDir to the current directory and reads the settings file into the
// default tariffs and rounding (a missing key or file gives the defaults);
// hands the port to the application.
void LoadSettings();
// Writes the settings into IniDir's settings file, the port taken from the
// application. Shows "Не могу сохранить файл" and returns false when the file
// cannot be written, or exists but cannot be read; the previous file then
// stays as it was.
bool SaveSettings();

} // namespace routes
