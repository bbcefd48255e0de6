// The route-list manager: opening a list of 255 routes into its window and
// refreshing its rows, each against loading the same files with the route
// data alone; and how opening grows from 25 routes to 255 (nothing worse
// than linear in rows). Built, never run as a test.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/form_manager.h"
#include "app/march_list.h"
#include "app/startup.h"
#include "bench/common/bench_timing.h"
#include "platform/backend/headless/headless_backend.h"
#include "platform/forms/application.h"
#include "platform/forms/form.h"
#include "platform/user/backend.h"
#include "routes/march_data.h"
#include "routes/march_file.h"

namespace {

// Routes of the kinds a list holds, with Russian names and 5 to 40 stops.
std::vector<std::string> RouteFiles(const std::filesystem::path& dir, int count) {
    const std::uint8_t kinds[] = {routes::mkGorodM, routes::mkPrigorodM, routes::mkMejdugorodM};
    std::vector<std::string> files;
    for (int i = 0; i < count; ++i) {
        const std::uint8_t kind = kinds[i % 3];
        routes::TMarchData march(kind);
        march.SetNumMarchText(std::to_string(100 + i));
        march.SetNameMarch1Text("Вокзал");
        march.SetNameMarch2Text("Посёлок " + std::to_string(i));
        march.Header.Group = 1;
        if (kind != routes::mkGorodM) {
            const int stops = 5 + i % 36;
            march.Header.KolOst = static_cast<std::uint8_t>(stops);
            march.Osts.resize(static_cast<std::size_t>(stops));
            for (int s = 0; s < stops; ++s) march.SetOstName(s, "Остановка " + std::to_string(s + 1));
            march.Rasts.assign(static_cast<std::size_t>(stops - 1), 2.5);
        }
        march.FileName = (dir / ("route" + std::to_string(i) + ".mrc")).string();
        march.SaveToFile();
        files.push_back(march.FileName);
    }
    return files;
}

std::string ListFile(const std::filesystem::path& dir, const std::vector<std::string>& files, int count) {
    app::TMarchList list;
    for (int i = 0; i < count; ++i) list.Add(files[static_cast<std::size_t>(i)]);
    const std::string path = (dir / ("list" + std::to_string(count) + ".mrl")).string();
    list.SaveToFile(path);
    return path;
}

// Every route loaded by the route data alone, its kind read first as the
// list reads it.
void LoadAlone(const std::vector<std::string>& files, int count) {
    for (int i = 0; i < count; ++i) {
        const std::string& file = files[static_cast<std::size_t>(i)];
        routes::TMarchData march(routes::GetMarchFileTyp(file));
        march.FileName = file;
        march.LoadFromFile();
    }
}

}  // namespace

int main() {
    platform::HeadlessBackend screen(1024, 768);
    platform::SetBackend(&screen);
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "trevanto-list-bench";
    std::filesystem::create_directories(dir);
    {
        app::TProgram program;
        // A bare frame for the manager: the main window would load the
        // driver, which a bench does without.
        auto* frame = platform::Application->CreateForm<platform::TForm>();
        frame->SetFormStyle(platform::fsMDIForm);
        frame->Show();
        const std::vector<std::string> files = RouteFiles(dir, app::MaxMarchListRows);
        const std::string list255 = ListFile(dir, files, 255), list25 = ListFile(dir, files, 25);
        app::TFormManager* manager = app::ShowManager();
        platform::Application->ProcessMessages();

        // Best of alternating rounds, so that load on the machine falls on
        // both sides alike.
        double open255 = 1e30, open25 = 1e30, refresh = 1e30, alone255 = 1e30;
        for (int round = 0; round < 12; ++round) {
            open25 = std::min(open25, bench::BestMilliseconds(1, [&] {
                manager->OpenList(list25);
                platform::Application->ProcessMessages();
            }, false));
            open255 = std::min(open255, bench::BestMilliseconds(1, [&] {
                manager->OpenList(list255);
                platform::Application->ProcessMessages();
            }, false));
            refresh = std::min(refresh, bench::BestMilliseconds(1, [&] {
                manager->RefreshRows();
                platform::Application->ProcessMessages();
            }, false));
            alone255 = std::min(alone255, bench::BestMilliseconds(1, [&] { LoadAlone(files, 255); }, false));
        }
        bench::ReportRatio("open a 255-route list", open255, "load the files alone", alone255, 1.5);
        bench::ReportRatio("refresh 255 rows", refresh, "load the files alone", alone255, 1.5);
        bench::ReportRatio("open 255 routes", open255, "open 25 routes", open25, 12);
        manager->SetModified(false);
    }
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
    return 0;
}
