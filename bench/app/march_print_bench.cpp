// Printing a 63-stop extended intercity route through its window (the stop
// and distance tables and 13 tariff tabs, each selected and its matrix of
// 62 fare columns printed: 33 014 steps) against writing the very same
// document parts and packing them with libzip alone; and how the time grows
// from 20 stops to 63. Built, never run as a test.
#include <zip.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/form_march.h"
#include "app/march_forms.h"
#include "app/march_print.h"
#include "app/odt/document.h"
#include "app/odt/writer.h"
#include "app/report_file.h"
#include "app/startup.h"
#include "bench/app/bench_route.h"
#include "bench/common/bench_timing.h"
#include "platform/backend/headless/headless_backend.h"
#include "platform/forms/application.h"
#include "platform/forms/form.h"
#include "platform/user/backend.h"
#include "platform/user/open_link.h"
#include "routes/march_data.h"

namespace {

namespace fs = std::filesystem;

std::string Zip(const std::string parts[5]) {
    static const char* const names[] = {"mimetype", "content.xml", "styles.xml", "meta.xml", "META-INF/manifest.xml"};
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* memory = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_t* archive = zip_open_from_source(memory, ZIP_TRUNCATE, &error);
    zip_source_keep(memory);
    for (int i = 0; i < 5; ++i) {
        zip_source_t* s = zip_source_buffer(archive, parts[i].data(), parts[i].size(), 0);
        const zip_int64_t index = zip_file_add(archive, names[i], s, ZIP_FL_ENC_UTF_8);
        zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), i == 0 ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 0);
    }
    zip_close(archive);
    zip_stat_t stat;
    zip_source_stat(memory, &stat);
    zip_source_open(memory);
    std::string bytes(static_cast<std::size_t>(stat.size), '\0');
    zip_source_read(memory, bytes.data(), stat.size);
    zip_source_close(memory);
    zip_source_free(memory);
    return bytes;
}

// Prints the window as "Распечатать..." does: the report saved in a
// directory of its own under TMPDIR and handed to the opener, which the
// bench only records. The directory goes again.
int Print(app::TFormMarch* form, std::string* content = nullptr, std::string* meta = nullptr) {
    app::TMarchPrint print(form);
    print.BuildReport();
    if (content) *content = odt::ContentXml(print.Document());
    if (meta) *meta = odt::MetaXml(print.Document());
    if (!print.FileName().empty()) fs::remove_all(fs::path(print.FileName()).parent_path());
    return print.StepsDone();
}

}  // namespace

int main() {
    platform::HeadlessBackend screen(1024, 768);
    platform::SetBackend(&screen);
    const fs::path dir = fs::temp_directory_path() / "trevanto-print-bench";
    fs::remove_all(dir);
    fs::create_directories(dir / "reports");
    setenv("TMPDIR", (dir / "reports").c_str(), 1);
    int opened = 0;
    platform::SetProgramSpawner([&](const std::vector<std::string>&) { return ++opened > 0; });
    {
        app::TProgram program;
        // A bare frame for the route windows: the main window would load
        // the driver, which a bench does without.
        auto* frame = platform::Application->CreateForm<platform::TForm>();
        frame->SetFormStyle(platform::fsMDIForm);
        frame->Show();
        const auto open = [&](int stops, const char* name) {
            app::TFormMarch* form = app::CreateMarchForm(routes::mkMejdugorodM);
            form->OpenFile(bench_app::SaveRoute(dir, routes::mkMejdugorodM, stops, name));
            platform::Application->ProcessMessages();
            return form;
        };
        app::TFormMarch* long_ = open(63, "long.mrc");
        app::TFormMarch* short_ = open(20, "short.mrc");

        std::string parts[5];
        const int steps = Print(long_, &parts[1], &parts[3]);
        parts[0] = odt::MediaType;
        parts[2] = odt::StylesXml();
        parts[4] = odt::ManifestXml();
        std::printf("63 stops: %d steps, content.xml %zu bytes\n", steps, parts[1].size());

        // The reference writes the same parts, packed, into a new file as
        // the report is.
        int written = 0;
        const auto reference = [&] {
            const fs::path path = dir / ("ref" + std::to_string(++written) + ".odt");
            app::WriteNewFile(path.string(), Zip(parts));
            fs::remove(path);
        };
        // Best of alternating rounds, so that load on the machine falls on
        // both sides alike.
        double ours = 1e30, ref = 1e30, small = 1e30;
        for (int round = 0; round < 8; ++round) {
            ours = std::min(ours, bench::BestMilliseconds(1, [&] { Print(long_); }, false));
            ref = std::min(ref, bench::BestMilliseconds(1, reference, false));
            small = std::min(small, bench::BestMilliseconds(1, [&] { Print(short_); }, false));
        }
        bench::ReportRatio("print 63 stops", ours, "zip the same parts", ref, 1.5);
        bench::ReportRatio("print 63 stops", ours, "print 20 stops", small, 12);
        long_->SetModified(false);
        short_->SetModified(false);
    }
    platform::SetProgramSpawner(nullptr);
    platform::SetBackend(nullptr);
    fs::remove_all(dir);
    return 0;
}
