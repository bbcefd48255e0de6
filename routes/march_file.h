// Route files (".mrc"): the probes of a file's first byte. Reading and
// writing are TMarchData::LoadFromFile and TMarchData::SaveToFile.
#pragma once

#include <cstdint>
#include <string>

namespace routes {

// Route kind 0..5 from the low four bits of the file's first byte; 255 (after
// "Не могу определить тип маршрута") when unreadable or out of range.
std::uint8_t GetMarchFileTyp(const std::string& path);
// Format version 0 or 1 from the high four bits; 255 (after "Не могу
// определить формат маршрута") when unreadable or another version.
std::uint8_t GetMarchFileVersion(const std::string& path);

} // namespace routes
