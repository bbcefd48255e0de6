// Printing a 63-stop route of the intercity kind (a stop table, a distance
// table and 13 fare matrices of 62 fare columns, 33 014 steps) against
// packing the very same document parts with libzip alone; and how the time
// grows from 20 stops to 63. Built, never run as a test.
#include <zip.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include "app/march_forms.h"
#include "app/march_print.h"
#include "app/odt/document.h"
#include "app/odt/writer.h"
#include "app/print_grid.h"
#include "app/startup.h"
#include "bench/common/bench_timing.h"
#include "platform/backend/headless/headless_backend.h"
#include "platform/forms/application.h"
#include "platform/forms/form.h"
#include "platform/user/backend.h"
#include "routes/march_data.h"

namespace {

// The grids of a route of n stops as the editor shows them, with Russian
// stop names and money texts.
class TGrid : public app::TPrintGrid {
public:
    enum Kind { Stops, Distances, Fares };
    TGrid(Kind kind, int stops) : kind_(kind), stops_(stops) {}
    int RowCount() const override { return kind_ == Fares ? stops_ - 1 : stops_; }
    int ColumnCount() const override { return kind_ == Fares ? stops_ : 2; }
    std::string ColumnCaption(int c) const override {
        if (kind_ == Fares) return c == 0 ? "" : "до " + std::to_string(c + 1);
        return c == 0 ? "№" : (kind_ == Stops ? "Название" : "Расстояние, км");
    }
    int ColumnWidth(int c) const override { return c == 0 ? 30 : 150; }
    std::string DisplayText(int r, int c) const override {
        if (kind_ == Fares) {
            if (c == 0) return "от " + std::to_string(r + 1);
            return c > r ? std::to_string(12 * (c - r)) + ",50р" : "";
        }
        if (c == 0) return std::to_string(r + 1);
        return kind_ == Stops ? "Остановка Вокзальная " + std::to_string(r + 1) : std::to_string(r * 7) + ",5";
    }

private:
    Kind kind_;
    int stops_;
};

// Prints the grids of a route of n stops as the route window would and
// hands the document over while the printout still holds it.
void Print(app::TFormMarch* form, int stops, const std::function<void(const app::TMarchPrint&)>& done) {
    app::TMarchPrint print(form);
    print.PrintTable(TGrid(TGrid::Stops, stops), "Остановки");
    print.PrintTable(TGrid(TGrid::Distances, stops - 1), "Расстояния");
    for (int tab = 0; tab < 13; ++tab)
        print.PrintMatrix(TGrid(TGrid::Fares, stops), "Стоимость по тарифу " + std::to_string(tab + 6));
    done(print);
}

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

}  // namespace

int main() {
    platform::HeadlessBackend screen(1024, 768);
    platform::SetBackend(&screen);
    {
        app::TProgram program;
        // A bare frame for the route window: the main window would load
        // the driver, which a bench does without.
        auto* frame = platform::Application->CreateForm<platform::TForm>();
        frame->SetFormStyle(platform::fsMDIForm);
        frame->Show();
        app::TFormMarch* form = app::CreateMarchForm(routes::mkGorodM);
        platform::Application->ProcessMessages();

        int steps = 0;
        std::string parts[5];
        Print(form, 63, [&](const app::TMarchPrint& print) {
            steps = print.StepsDone();
            parts[1] = odt::ContentXml(print.Document());
            parts[3] = odt::MetaXml(print.Document());
        });
        parts[0] = odt::MediaType;
        parts[2] = odt::StylesXml();
        parts[4] = odt::ManifestXml();
        // The 25 steps of the title and the parameter lines come on top.
        std::printf("63 stops: %d steps of tables and matrices\n", steps);
        std::size_t size = 0;
        const auto package = [&](const app::TMarchPrint& print) { size += odt::Package(print.Document()).size(); };
        // Best of alternating rounds, so that load on the machine falls on
        // both sides alike.
        double ours = 1e30, ref = 1e30, small = 1e30;
        for (int round = 0; round < 10; ++round) {
            ours = std::min(ours, bench::BestMilliseconds(1, [&] { Print(form, 63, package); }, false));
            ref = std::min(ref, bench::BestMilliseconds(1, [&] { size += Zip(parts).size(); }, false));
            small = std::min(small, bench::BestMilliseconds(1, [&] { Print(form, 20, package); }, false));
        }
        bench::ReportRatio("print 63 stops", ours, "zip the same parts", ref, 1.5);
        bench::ReportRatio("print 63 stops", ours, "print 20 stops", small, 12);
        // Where the time goes: the steps with their message handling and the
        // model, the XML of the content, the whole package.
        const double steps63 = bench::BestMilliseconds(5, [&] { Print(form, 63, [](const app::TMarchPrint&) {}); });
        double content = 0, whole = 0;
        Print(form, 63, [&](const app::TMarchPrint& print) {
            content = bench::BestMilliseconds(5, [&] { size += odt::ContentXml(print.Document()).size(); });
            whole = bench::BestMilliseconds(5, [&] { size += odt::Package(print.Document()).size(); });
        });
        std::printf("steps and model %.1f ms, content.xml %.1f ms, package %.1f ms (%zu bytes made)\n", steps63,
                    content, whole, size);
    }
    platform::SetBackend(nullptr);
    return 0;
}
