// Printing a route window: the city kinds printed from route files in their
// real editors and read back from the saved package, the progress and its
// abort, the window kept busy while its report is built, the failures to
// save and to open, the report's file name, and the tables and fare
// matrices laid out from a stand-in grid.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "app/city_editors.h"
#include "app/main_form.h"
#include "app/march_forms.h"
#include "app/march_print.h"
#include "app/odt/document.h"
#include "app/odt/writer.h"
#include "app/print_grid.h"
#include "app/report_file.h"
#include "app/tests/app_fixture.h"
#include "app/tests/odt_reader.h"
#include "platform/forms/actions.h"
#include "platform/forms/application.h"
#include "platform/forms/screen.h"
#include "platform/forms/std_buttons.h"
#include "platform/rtl/thread.h"
#include "platform/user/keys.h"
#include "platform/user/message_loop.h"
#include "platform/user/messages.h"
#include "platform/user/open_link.h"
#include "routes/march_data.h"
#include "routes/progress.h"
#include "routes/progress_form.h"
#include "ui/editors/text_edit.h"
#include "ui/editors_ext/progress_bar.h"

namespace app_test {
namespace {

using namespace platform;
namespace fs = std::filesystem;

class MarchPrintTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        main = Application->CreateForm<app::TMainForm>();
        main->Show();
        Pump();
        const char* tmp = std::getenv("TMPDIR");
        oldTmp = tmp ? tmp : "";
        hadTmp = tmp != nullptr;
        reports = dir / "reports";
        fs::create_directory(reports);
        setenv("TMPDIR", reports.c_str(), 1);
        SetProgramSpawner([this](const std::vector<std::string>& argv) {
            started.push_back(argv);
            return spawnStarts;
        });
    }
    void TearDown() override {
        SetProgramSpawner(nullptr);
        if (hadTmp)
            setenv("TMPDIR", oldTmp.c_str(), 1);
        else
            unsetenv("TMPDIR");
        AppTest::TearDown();
    }

    // A city route saved to "12.mrc" and opened from there in its editor.
    app::TFormMarch* Route(std::uint8_t kind) {
        app::TFormMarch* form = app::CreateMarchForm(kind);
        form->MarchData->SetNumMarchText("12А");
        form->MarchData->SetNameMarch1Text(kind == 3 ? "Вокзал" : "");
        form->MarchData->SetNameMarch2Text(kind == 3 ? "Рынок" : "");
        form->MarchData->Header.Group = kind == 3 ? 3 : 0;
        form->MarchData->Header.TypJest = kind == 0 ? 1 : routes::NotSetByte;
        form->MarchData->Header.StrahSbor = 5000;
        form->MarchData->Header.Stoim = 26800;
        form->MarchData->FileName = Path("12.mrc");
        EXPECT_TRUE(form->MarchData->SaveToFile());
        TObject::Free(form);
        form = app::CreateMarchForm(kind);
        EXPECT_TRUE(form->OpenFile(Path("12.mrc")));
        Pump();
        return form;
    }

    static std::vector<std::string> Paragraphs(const std::vector<TReadBlock>& body) {
        std::vector<std::string> texts;
        for (const TReadBlock& block : body) texts.push_back(block.IsTable ? "<table>" : block.Text);
        return texts;
    }

    // The saved package read back; fails the test unless it keeps the rules.
    static std::vector<TReadBlock> ReadReport(const std::string& path) {
        const std::vector<TPackagePart> parts = ReadPackage(FileBytes(path));
        EXPECT_EQ(parts.size(), 5u) << path;
        if (parts.empty()) return {};
        EXPECT_EQ(parts[0].Name, "mimetype");
        EXPECT_TRUE(parts[0].Stored);
        for (std::size_t i = 1; i < parts.size(); ++i) EXPECT_TRUE(ParsesAsXml(parts[i].Bytes)) << parts[i].Name;
        const TPackagePart* content = FindPart(parts, "content.xml");
        return content ? ReadBody(content->Bytes) : std::vector<TReadBlock>{};
    }

    // Handles the main thread's work until the bar shows `position`.
    static void WaitForBar(routes::TProgress* progress, int position) {
        for (int i = 0; i < 200 && progress->Window()->ProgressBar->Position() != position; ++i) {
            CheckSynchronize(20);
            Application->ProcessMessages();
        }
    }

    void ClickAbort(routes::TProgress* progress) {
        TControl* button = progress->Window()->btnAbort;
        const TPoint p = button->ClientToScreen({button->Width() / 2, button->Height() / 2});
        screen->Click(p.X, p.Y);
    }

    app::TMainForm* main = nullptr;
    fs::path reports;
    std::string oldTmp;
    bool hadTmp = false;
    std::vector<std::vector<std::string>> started;
    bool spawnStarts = true;
};

TEST_F(MarchPrintTest, CityRoutesPrintTheirCaptionAndParametersInOrder) {
    struct Case {
        std::uint8_t kind;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {routes::mkGorod,
         {"Номер маршрута: 12А", "Тип жесткости: Мягкий", "Страховой сбор: 0,50р",
          // Ends like the other lines: no character that XML cannot hold.
          "Стоимость проезда пассажира: 2,68р"}},
        {routes::mkGorodM,
         {"Номер маршрута: 12А", "Наим. маршрута: Вокзал-Рынок", "Группа маршрута: 3", "Страховой сбор: 0,50р",
          "Стоимость проезда пассажира: 2,68р"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.kind));
        started.clear();
        app::TFormMarch* form = Route(c.kind);
        const std::string caption = form->Caption();
        EXPECT_NE(caption.find(Path("12.mrc")), std::string::npos);

        app::TMarchPrint print(form);
        EXPECT_EQ(print.Kind(), c.kind);
        int maximum = 0;
        bool disabled = true;
        print.OnStep = [&] {
            maximum = static_cast<int>(print.Progress()->Window()->ProgressBar->Properties()->Max());
            disabled = disabled && !form->Enabled() && form->ReportRunning;
            if (print.StepsDone() == 1) WaitForBar(print.Progress(), 1);
        };
        print.BuildReport();
        EXPECT_EQ(print.TotalSteps(), static_cast<int>(c.lines.size()) + 2);
        EXPECT_EQ(print.StepsDone(), print.TotalSteps());
        EXPECT_EQ(maximum, print.TotalSteps());
        EXPECT_TRUE(disabled);
        EXPECT_TRUE(form->Enabled());
        EXPECT_FALSE(form->ReportRunning);

        // Saved under the temporary directory, in a directory of its own
        // that only the user may enter, and handed to the opener.
        const fs::path file = print.FileName();
        EXPECT_EQ(file.filename().string(), app::ReportFileName(caption));
        EXPECT_EQ(file.parent_path().parent_path(), reports);
        struct stat info;
        ASSERT_EQ(stat(file.parent_path().c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0700u);
        ASSERT_EQ(started.size(), 1u);
        EXPECT_EQ(started[0], (std::vector<std::string>{"xdg-open", file.string()}));

        const std::vector<TReadBlock> body = ReadReport(file);
        std::vector<std::string> expected = {caption, "Параметры"};
        expected.insert(expected.end(), c.lines.begin(), c.lines.end());
        EXPECT_EQ(Paragraphs(body), expected);
        ASSERT_EQ(body.size(), expected.size());
        EXPECT_EQ(body[0].Look.Font, "Times New Roman");
        EXPECT_EQ(body[0].Look.Size, 14);
        EXPECT_TRUE(body[0].Look.Bold);
        EXPECT_TRUE(body[1].Look.Bold && body[1].Look.Italic);
        EXPECT_EQ(body[1].Look.Size, 12);
        for (std::size_t i = 2; i < body.size(); ++i) {
            EXPECT_EQ(body[i].Look.Size, 10);
            EXPECT_FALSE(body[i].Look.Bold || body[i].Look.Italic);
        }
        TObject::Free(form);
        Pump();
    }
}

TEST_F(MarchPrintTest, StopAtAStepWritesAndOpensThePartialReport) {
    app::TFormMarch* form = Route(routes::mkGorod);
    app::TMarchPrint print(form);
    print.OnStep = [&] {
        if (print.StepsDone() != 3) return;
        WaitForBar(print.Progress(), 3);
        Screenshot("march_print_progress.png");
        EXPECT_EQ(ActiveCaption(), "Формирование отчета");
        ClickAbort(print.Progress());
    };
    print.BuildReport();
    // The click is handled during the next step; the one after it stops.
    EXPECT_EQ(print.StepsDone(), 4);
    EXPECT_TRUE(form->Enabled());
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(Paragraphs(ReadReport(print.FileName())),
              (std::vector<std::string>{form->Caption(), "Параметры", "Номер маршрута: 12А", "Тип жесткости: Мягкий"}));
}

TEST_F(MarchPrintTest, WhileItsReportIsBuiltTheWindowStaysAndIsNotPrintedAgain) {
    auto* form = static_cast<app::TFormGorodM*>(Route(routes::mkGorodM));
    form->EditNumMarch->SetFocus();
    Pump();
    Type("7");
    EXPECT_TRUE(form->IsModified());
    app::TMarchPrint print(form);
    int nestedSteps = -1;
    print.OnStep = [&] {
        switch (print.StepsDone()) {
        case 2:
            // The window's own close and the main window's "Закрыть".
            PostMessage(form->Handle(), WM_CLOSE);
            break;
        case 3:
            main->FileClose->Execute();
            break;
        case 4: {
            // "Распечатать..." again, and the main window's close.
            const int before = print.StepsDone();
            main->PrintMarch->Execute();
            nestedSteps = print.StepsDone() - before;
            PostMessage(main->Handle(), WM_CLOSE);
            break;
        }
        default: break;
        }
    };
    print.BuildReport();
    Pump();
    EXPECT_EQ(nestedSteps, 0);
    EXPECT_EQ(print.StepsDone(), print.TotalSteps());
    EXPECT_EQ(started.size(), 1u);
    ASSERT_EQ(main->MDIChildCount(), 1);
    EXPECT_EQ(main->MDIChildren(0), form);
    EXPECT_FALSE(Application->Terminated());
    EXPECT_TRUE(form->Enabled());
    // Once the report is done the window closes as usual.
    form->SetModified(false);
    form->Close();
    Pump();
    EXPECT_EQ(main->MDIChildCount(), 0);
}

TEST_F(MarchPrintTest, TheMainWindowPrintsTheActiveRouteWindow) {
    Play({}, [&] { main->PrintMarch->Execute(); });
    EXPECT_TRUE(started.empty());
    Route(routes::mkGorodM);
    Play({}, [&] { main->PrintMarch->Execute(); });
    ASSERT_EQ(started.size(), 1u);
    ASSERT_EQ(started[0].size(), 2u);
    EXPECT_EQ(fs::path(started[0][1]).filename().string(),
              app::ReportFileName("Городской расширенный маршрут - " + Path("12.mrc")));
    EXPECT_TRUE(fs::is_regular_file(started[0][1]));
}

TEST_F(MarchPrintTest, FailuresToSaveOrToOpenAreReportedAndTheWindowComesBack) {
    app::TFormMarch* form = Route(routes::mkGorod);
    const std::string name = app::ReportFileName(form->Caption());

    // No temporary directory to save in.
    setenv("TMPDIR", (dir / "missing").c_str(), 1);
    std::string message;
    Play({Answer("Ошибка", VK_RETURN, &message)}, [&] { app::TMarchPrint(form).BuildReport(); });
    EXPECT_EQ(message, "Не могу сохранить файл " + (dir / "missing").string() + "/" + name);
    EXPECT_TRUE(started.empty());
    EXPECT_TRUE(form->Enabled());

    // Saved, but no program to open it.
    setenv("TMPDIR", reports.c_str(), 1);
    spawnStarts = false;
    std::string path;
    Play({Answer("Информация", VK_RETURN, &message)}, [&] {
        app::TMarchPrint print(form);
        print.BuildReport();
        path = print.FileName();
    });
    EXPECT_EQ(message, "Не найдена программа для открытия отчета. Отчет сохранен в файле " + path);
    EXPECT_TRUE(fs::is_regular_file(path));
    EXPECT_TRUE(form->Enabled());
}

TEST(ReportFileTest, CaptionsBecomeNamesAFileSystemTakes) {
    struct Case {
        std::string caption;
        std::string name;
    };
    const std::string longCaption(150 * 2, 'x');
    std::string cyrillic;
    for (int i = 0; i < 150; ++i) cyrillic += "ж";
    const Case cases[] = {
        {"Городской маршрут - /home/u/12.mrc", "Городской маршрут - _home_u_12.mrc.odt"},
        {"Пригородный маршрут - ККМ №00012345", "Пригородный маршрут - ККМ №00012345.odt"},
        {"a\\b:c*d?e\"f<g>h|i\x01j\x7f", "a_b_c_d_e_f_g_h_i_j_.odt"},
        {".hidden", "_hidden.odt"},
        {"name. ", "name.odt"},
        {"", "Отчет.odt"},
        {"..", "Отчет.odt"},
        {longCaption, std::string(200, 'x') + ".odt"},
        {cyrillic, cyrillic.substr(0, 200) + ".odt"},
        {"x" + cyrillic, "x" + cyrillic.substr(0, 198) + ".odt"},
    };
    for (const Case& c : cases) EXPECT_EQ(app::ReportFileName(c.caption), c.name) << c.caption;
}

TEST(ReportFileTest, ReportsGetTheirOwnDirectoryAndNeverReplaceAFile) {
    char pattern[] = "/tmp/trevanto-report-test-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    std::string error;
    const std::string a = app::MakeReportDir(pattern, error), b = app::MakeReportDir(pattern, error);
    ASSERT_FALSE(a.empty());
    EXPECT_NE(a, b);
    const std::string file = a + "/r.odt";
    EXPECT_EQ(app::WriteNewFile(file, "first"), "");
    EXPECT_NE(app::WriteNewFile(file, "second"), "");
    EXPECT_EQ(FileBytes(file), "first");
    EXPECT_TRUE(app::MakeReportDir(std::string(pattern) + "/none", error).empty());
    EXPECT_FALSE(error.empty());
    fs::remove_all(pattern);
}

// A stop grid or a fare matrix as the route editors show them: the matrix
// of n stops has n - 1 rows, its column 0 the "от" labels and column c the
// fares to stop c + 1, shown only above the diagonal.
class TFakeGrid : public app::TPrintGrid {
public:
    TFakeGrid(int rows, int columns, bool matrix) : rows_(rows), columns_(columns), matrix_(matrix) {}
    int RowCount() const override { return rows_; }
    int ColumnCount() const override { return columns_; }
    std::string ColumnCaption(int c) const override {
        if (!matrix_) return c == 0 ? "№" : "Название";
        return c == 0 ? "" : "до " + std::to_string(c + 1);
    }
    int ColumnWidth(int c) const override { return matrix_ ? 60 : (c == 0 ? 30 : 150); }
    std::string DisplayText(int r, int c) const override {
        if (!matrix_) return c == 0 ? std::to_string(r + 1) : "Остановка " + std::to_string(r + 1);
        if (c == 0) return "от " + std::to_string(r + 1);
        return c > r ? std::to_string(r + 1) + "," + std::to_string(c + 1) + "0р" : "";
    }

private:
    int rows_, columns_;
    bool matrix_;
};

TEST_F(MarchPrintTest, AStopGridPrintsAsATableOfItsRows) {
    app::TFormMarch* form = app::CreateMarchForm(routes::mkGorod);
    app::TMarchPrint print(form);
    print.PrintTable(TFakeGrid(0, 2, false), "Остановки");
    EXPECT_EQ(print.Document().Blocks().size(), 0u);
    EXPECT_EQ(print.StepsDone(), 0);

    print.PrintTable(TFakeGrid(21, 2, false), "Остановки");
    EXPECT_EQ(print.StepsDone(), 21);
    const std::vector<TReadBlock> body = ReadBody(odt::ContentXml(print.Document()));
    ASSERT_EQ(Paragraphs(body), (std::vector<std::string>{"Остановки", "<table>", ""}));
    EXPECT_TRUE(body[0].Look.Bold && body[0].Look.Italic);
    const TReadBlock& table = body[1];
    EXPECT_EQ(table.Widths, (std::vector<std::string>{"30pt", "150pt"}));
    ASSERT_EQ(table.Rows.size(), 22u);
    EXPECT_EQ(table.Rows[0][0].Text, "№");
    EXPECT_EQ(table.Rows[0][1].Text, "Название");
    EXPECT_TRUE(table.Rows[0][1].Look.Bold);
    EXPECT_EQ(table.Rows[0][1].Look.Size, 10);
    EXPECT_EQ(table.Rows[0][1].Look.Align, "center");
    EXPECT_EQ(table.Rows[21][0].Text, "21");
    EXPECT_EQ(table.Rows[21][1].Text, "Остановка 21");
    EXPECT_EQ(table.Rows[21][1].Look.Size, 8);
    EXPECT_FALSE(table.Rows[21][1].Look.Bold);
    for (const auto& row : table.Rows)
        for (const TReadCell& cell : row) EXPECT_EQ(cell.Border, "0.5pt solid #000000");
}

TEST_F(MarchPrintTest, AFareMatrixPrintsInTablesOfEightFareColumns) {
    // 21 stops: 20 rows, 20 fare columns.
    const TFakeGrid matrix(20, 21, true);
    app::TFormMarch* form = app::CreateMarchForm(routes::mkGorod);
    app::TMarchPrint print(form);
    print.PrintMatrix(TFakeGrid(0, 0, true), "Стоимость проезда пассажира");
    EXPECT_EQ(print.StepsDone(), 0);
    print.PrintMatrix(matrix, "Стоимость проезда пассажира");
    EXPECT_EQ(print.StepsDone(), app::TMarchPrint::MatrixSteps(20, 20));

    const std::vector<TReadBlock> body = ReadBody(odt::ContentXml(print.Document()));
    ASSERT_EQ(Paragraphs(body),
              (std::vector<std::string>{"Стоимость проезда пассажира", "<table>", "",
                                        "Стоимость проезда пассажира (продолжение)", "<table>", "",
                                        "Стоимость проезда пассажира (продолжение)", "<table>", ""}));
    struct Chunk {
        int b, c;
    };
    const Chunk chunks[] = {{1, 8}, {9, 8}, {17, 4}};
    for (int t = 0; t < 3; ++t) {
        SCOPED_TRACE(t);
        const auto [b, c] = chunks[t];
        const TReadBlock& table = body[static_cast<std::size_t>(t) * 3 + 1];
        const int h = b + c - 1;
        EXPECT_EQ(table.Widths, std::vector<std::string>(static_cast<std::size_t>(c) + 1, "50pt"));
        ASSERT_EQ(static_cast<int>(table.Rows.size()), h + 1);
        EXPECT_EQ(table.Rows[0][0].Text, "");
        for (int k = 0; k < c; ++k) {
            const TReadCell& head = table.Rows[0][static_cast<std::size_t>(k) + 1];
            EXPECT_EQ(head.Text, "до " + std::to_string(b + k + 1));
            EXPECT_TRUE(head.Look.Bold);
            EXPECT_EQ(head.Look.Align, "center");
        }
        for (int i = 0; i < h; ++i) {
            const auto& row = table.Rows[static_cast<std::size_t>(i) + 1];
            ASSERT_EQ(static_cast<int>(row.size()), c + 1);
            EXPECT_EQ(row[0].Text, "от " + std::to_string(i + 1));
            EXPECT_EQ(row[0].Look.Size, 10);
            for (int k = 0; k < c; ++k) {
                const TReadCell& cell = row[static_cast<std::size_t>(k) + 1];
                const bool grey = i >= b + k;
                EXPECT_EQ(cell.Background, grey ? "#d9d9d9" : "") << i << "," << k;
                EXPECT_EQ(cell.Text, grey ? "" : matrix.DisplayText(i, b + k)) << i << "," << k;
                EXPECT_EQ(cell.Look.Align, "end");
                EXPECT_EQ(cell.Look.Size, 8);
                EXPECT_EQ(cell.Vertical, "middle");
            }
        }
    }
}

// Where the program is found on the search path; "" when it is not.
std::string FindProgram(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "";
    for (std::size_t start = 0; start <= dirs.size();) {
        std::size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        const fs::path candidate = fs::path(dirs.substr(start, end - start)) / name;
        if (end > start && access(candidate.c_str(), X_OK) == 0) return candidate.string();
        start = end + 1;
    }
    return {};
}

// An office suite opens what printing writes: a city route and a document
// of a stop table and a fare matrix become PDF pages (and pictures of them
// for a person to look at) in the build tree.
TEST_F(MarchPrintTest, AnOfficeSuiteConvertsReportsToPdf) {
    const std::string office = FindProgram("soffice");
    if (office.empty()) GTEST_SKIP() << "soffice is not installed";
    app::TFormMarch* form = Route(routes::mkGorodM);
    app::TMarchPrint city(form);
    city.BuildReport();
    const std::string cityOdt = OutputPath("march_print_city.odt");
    fs::copy_file(city.FileName(), cityOdt, fs::copy_options::overwrite_existing);

    app::TMarchPrint grids(form);
    grids.PrintTable(TFakeGrid(21, 2, false), "Остановки");
    grids.PrintMatrix(TFakeGrid(20, 21, true), "Стоимость проезда пассажира");
    const std::string gridsOdt = OutputPath("march_print_grids.odt");
    fs::remove(gridsOdt);
    ASSERT_EQ(app::WriteNewFile(gridsOdt, odt::Package(grids.Document())), "");

    // One start of the suite converts both.
    const std::string profile = "file://" + (dir / "office-profile").string();
    const fs::path out = fs::path(cityOdt).parent_path();
    for (const std::string& odtPath : {cityOdt, gridsOdt}) fs::remove(fs::path(odtPath).replace_extension(".pdf"));
    const std::string command = "timeout 300 '" + office + "' --headless -env:UserInstallation=" + profile +
                                " --convert-to pdf --outdir '" + out.string() + "' '" + cityOdt + "' '" + gridsOdt +
                                "' >/dev/null 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    const std::string pictures = FindProgram("pdftoppm");
    for (const std::string& odtPath : {cityOdt, gridsOdt}) {
        const fs::path pdf = fs::path(odtPath).replace_extension(".pdf");
        ASSERT_TRUE(fs::exists(pdf)) << pdf;
        EXPECT_GT(fs::file_size(pdf), 1000u);
        if (pictures.empty()) continue;
        const std::string render = "'" + pictures + "' -png -r 60 '" + pdf.string() + "' '" +
                                   fs::path(pdf).replace_extension("").string() + "'";
        EXPECT_EQ(std::system(render.c_str()), 0) << render;
    }
}

TEST(MarchPrintStepsTest, TheProgressMaximumFollowsTheKindAndTheGrids) {
    struct Case {
        std::uint8_t kind;
        int stops, distances, matrixSteps, total;
    };
    // A matrix of 20 fare columns takes 9 × 9 + 1, 17 × 9 + 1 and 21 × 5 + 1
    // steps; one of 62 takes 2528 (2520 cells and 8 titles).
    const Case cases[] = {
        {0, 0, 0, 0, 6},
        {3, 0, 0, 0, 7},
        {1, 21, 0, app::TMarchPrint::MatrixSteps(20, 20), 21 + 2 * 342 + 6},
        {1, 0, 0, app::TMarchPrint::MatrixSteps(0, 0), 6},
        {2, 21, 20, 342, 21 + 20 + 2 * 342 + 8},
        {4, 21, 20, 342, 21 + 20 + 9 * 342 + 21},
        {5, 63, 62, app::TMarchPrint::MatrixSteps(62, 62), 33014},
        {255, 5, 5, 5, -1},
    };
    EXPECT_EQ(app::TMarchPrint::MatrixSteps(20, 20), 342);
    EXPECT_EQ(app::TMarchPrint::MatrixSteps(62, 62), 2528);
    for (const Case& c : cases)
        EXPECT_EQ(app::TMarchPrint::ReportSteps(c.kind, c.stops, c.distances, c.matrixSteps), c.total) << int(c.kind);
}

}  // namespace
}  // namespace app_test
