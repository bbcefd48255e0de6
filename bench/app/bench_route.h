// A route of many stops with Russian stop names and distances, saved where
// a bench opens it in its editor.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "routes/march_data.h"

namespace bench_app {

// A route of `kind` with `stops` stops saved as `name` in `dir`; its path.
inline std::string SaveRoute(const std::filesystem::path& dir, std::uint8_t kind, int stops, const char* name) {
    routes::TMarchData march(kind);
    march.SetNumMarchText("512");
    march.SetNameMarch1Text("Вокзал");
    march.SetNameMarch2Text("Аэропорт");
    march.Header.Group = 1;
    march.Header.KolOst = static_cast<std::uint8_t>(stops);
    march.Osts.resize(static_cast<std::size_t>(stops));
    for (int i = 0; i < stops; ++i) march.SetOstName(i, "Остановка " + std::to_string(i + 1));
    march.Rasts.resize(static_cast<std::size_t>(stops - 1));
    for (int i = 0; i + 1 < stops; ++i) march.Rasts[static_cast<std::size_t>(i)] = 2.5 + i % 7;
    march.FileName = (dir / name).string();
    march.SaveToFile();
    return march.FileName;
}

}  // namespace bench_app
