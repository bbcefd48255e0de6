// The editor brought up once for the fuzz targets that go through its
// windows: a headless screen, the program and its main window, with a
// scratch directory; a box that comes up is dismissed with Escape.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace app {
class TMainForm;
}

namespace fuzz {

app::TMainForm* Editor();
void Pump();
// A file of the scratch directory; bytes written to it, bytes read from it
// ("" when it cannot be read).
std::string ScratchPath(const std::string& name);
void WriteBytes(const std::string& path, const std::uint8_t* data, std::size_t size);
std::string ReadBytes(const std::string& path);

}  // namespace fuzz
