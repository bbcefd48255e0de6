// Printing a route window: the city kinds printed from route files in their
// real editors and read back from the saved package, the progress and its
// abort, the window kept busy while its report is built, the failures to
// save and to open, the report's file name, and the tables and fare
// matrices laid out from a stand-in grid.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>

#include "app/city_editors.h"
#include "app/form_mejdugorod.h"
#include "app/form_prigorod.h"
#include "app/form_prigorod_m.h"
#include "app/main_form.h"
#include "app/march_forms.h"
#include "app/march_print.h"
#include "app/odt/document.h"
#include "app/odt/writer.h"
#include "app/print_grid.h"
#include "app/print_module.h"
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
#include "routes/default_tariffs.h"
#include "routes/march_data.h"
#include "routes/progress.h"
#include "routes/progress_form.h"
#include "routes/vemtar9_dll.h"
#include "ui/controls/tabs/tab_control.h"
#include "ui/data/controller/data_controller.h"
#include "ui/grid/core/grid_control.h"
#include "ui/editors/text_edit.h"
#include "ui/editors_ext/progress_bar.h"
#include "ui/grid/data/grid_data_controller.h"
#include "ui/grid/table/grid_column.h"
#include "ui/grid/table/table_controller.h"
#include "ui/grid/table/table_view.h"

namespace app_test {
namespace {

using namespace platform;
namespace fs = std::filesystem;

// Fixture for the tests that print from real editor windows. It shows the main form, points TMPDIR
// at a private folder so that reports land where the test can look, and replaces the program
// spawner, so opening a report only records its command line.
class MarchPrintTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        main = Application->CreateForm<app::TMainForm>();
        main->Show();
        Pump();
        const char* tmp = std::getenv("TMPDIR");
        // The old value is copied at once because the setenv below may invalidate the pointer that
        // getenv returned.
        oldTmp = tmp ? tmp : "";
        // Kept apart from the text so that TearDown can tell a variable that was unset from one
        // that was set but empty.
        hadTmp = tmp != nullptr;
        reports = dir / "reports";
        fs::create_directory(reports);
        setenv("TMPDIR", reports.c_str(), 1);
        // Stands in for starting a program. The command line is recorded before the answer is
        // given, so a start that is made to fail is still counted in `started`.
        SetProgramSpawner([this](const std::vector<std::string>& argv) {
            started.push_back(argv);
            return spawnStarts;
        });
    }
    void TearDown() override {
        // The lambda holds a pointer to this fixture, so it has to go before the fixture is
        // destroyed.
        SetProgramSpawner(nullptr);
        if (hadTmp)
            setenv("TMPDIR", oldTmp.c_str(), 1);
        else
            unsetenv("TMPDIR");
        AppTest::TearDown();
    }

    // A city route saved to "12.mrc" and opened from there in its editor.
    app::TFormMarch* Route(std::uint8_t kind) {
        // The route is written by one form and read by a second one, so the window under test
        // shows what the file gives back and its caption carries the path. The first form is freed
        // before the file is opened again.
        app::TFormMarch* form = app::CreateMarchForm(kind);
        form->MarchData->SetNumMarchText("12А");
        form->MarchData->SetNameMarch1Text(kind == 3 ? "Вокзал" : "");
        form->MarchData->SetNameMarch2Text(kind == 3 ? "Рынок" : "");
        form->MarchData->Header.Group = kind == 3 ? 3 : 0;
        // Only kind 0 prints the stiffness line, where the value 1 comes out as "Мягкий".
        form->MarchData->Header.TypJest = kind == 0 ? 1 : routes::NotSetByte;
        // Money is held in ten-thousandths of a rouble: 5000 prints as "0,50р" and 26800 as
        // "2,68р".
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

    // A route with stops saved to "104.mrc" and opened from there: stops
    // "Остановка 1", ..., distances 4.5 km and up, kind 1's fares typed as
    // 20 roubles a stop for passengers and 10 for baggage.
    app::TStopGridForm* StopRoute(std::uint8_t kind, int stops) {
        // The data object is filled and saved without a form, which allows stop counts and fares
        // that would be slow to type. The finished file is then opened in the editor for its kind.
        routes::TMarchData march(kind);
        routes::TMarchHeader& h = march.Header;
        march.SetNumMarchText("104");
        // The two extended kinds carry a name, a group and an insurance fee, while the plain ones
        // carry a district and a stiffness. The fields a kind does not use get their NotSet
        // values.
        const bool extended = kind == routes::mkPrigorodM || kind == routes::mkMejdugorodM;
        march.SetNameMarch1Text(extended ? "Вокзал" : "");
        march.SetNameMarch2Text(extended ? "Аэропорт" : "");
        h.Group = extended ? 2 : 0;
        h.Okrug = extended ? routes::NotSetByte : 1;
        h.TypJest = extended ? routes::NotSetByte : 0;
        h.StrahSbor = extended ? 5000 : routes::NotSetMoney;
        h.Stoim = routes::NotSetMoney;
        // The two tariffs belong to kind mkMejdugorod alone and print as "1,25" and "0,5", without
        // trailing zeros.
        h.TarifProezd = kind == routes::mkMejdugorod ? 1.25 : routes::NotSetFloat;
        h.TarifBagag = kind == routes::mkMejdugorod ? 0.5 : routes::NotSetFloat;
        // A route without stops stores the NotSet mark and not a zero. The count is cast to a
        // signed byte, so callers must stay at 127 stops or fewer.
        h.KolOst = stops ? static_cast<std::int8_t>(stops) : routes::NotSetCount;
        march.Osts.resize(static_cast<std::size_t>(stops));
        for (int i = 0; i < stops; ++i)
            march.SetOstName(static_cast<std::size_t>(i), "Остановка " + std::to_string(i + 1));
        // There is one distance between neighbouring stops, so n stops give n - 1 of them: 4 stops
        // give 4.5, 5.5 and 6.5. With no stops the loop does not run.
        for (int i = 0; i + 1 < stops; ++i) march.Rasts.push_back(4.5 + i);
        // Fares are stored as pairs, passenger then baggage, row by row above the diagonal. For 4
        // stops that is 6 pairs; the one from the first stop to the last is 60 and 30 roubles.
        if (kind == routes::mkPrigorod)
            for (int r = 0; r < stops; ++r)
                for (int c = r + 1; c < stops; ++c) {
                    march.Tarifs.push_back(20.0L * (c - r));
                    march.Tarifs.push_back(10.0L * (c - r));
                }
        march.FileName = Path("104.mrc");
        EXPECT_TRUE(march.SaveToFile());
        // The cast is unchecked, so `kind` must be one whose form is a TStopGridForm. Kinds 0 and
        // 3 go through Route instead.
        auto* form = static_cast<app::TStopGridForm*>(app::CreateMarchForm(kind));
        EXPECT_TRUE(form->OpenFile(Path("104.mrc")));
        Pump();
        return form;
    }

    // Flattens a document body to one string per block, with a marker for a table, so that a
    // single comparison checks the order of titles, lines and tables together.
    static std::vector<std::string> Paragraphs(const std::vector<TReadBlock>& body) {
        std::vector<std::string> texts;
        for (const TReadBlock& block : body) texts.push_back(block.IsTable ? "<table>" : block.Text);
        return texts;
    }

    // The saved package read back; fails the test unless it keeps the rules.
    static std::vector<TReadBlock> ReadReport(const std::string& path) {
        // The expectations here do not stop the test, so the empty package is returned early,
        // before parts[0] is touched.
        const std::vector<TPackagePart> parts = ReadPackage(FileBytes(path));
        EXPECT_EQ(parts.size(), 5u) << path;
        if (parts.empty()) return {};
        EXPECT_EQ(parts[0].Name, "mimetype");
        // OpenDocument wants the mimetype entry first and uncompressed, so that a reader can tell
        // the file type from the leading bytes.
        EXPECT_TRUE(parts[0].Stored);
        // Starts at 1 because the mimetype entry is plain text; the other parts must be
        // well-formed XML.
        for (std::size_t i = 1; i < parts.size(); ++i) EXPECT_TRUE(ParsesAsXml(parts[i].Bytes)) << parts[i].Name;
        const TPackagePart* content = FindPart(parts, "content.xml");
        return content ? ReadBody(content->Bytes) : std::vector<TReadBlock>{};
    }

    // Handles the main thread's work until the bar shows `position`.
    static void WaitForBar(routes::TProgress* progress, int position) {
        // Gives up after 200 rounds without failing, so the caller's own checks have to notice a
        // bar that did not arrive. Both calls are needed: one runs work handed over by other
        // threads, the other handles window messages.
        for (int i = 0; i < 200 && progress->Window()->ProgressBar->Position() != position; ++i) {
            CheckSynchronize(20);
            Application->ProcessMessages();
        }
    }

    // Clicks the middle of the button in screen coordinates, so the press takes the same way
    // through the message queue as a user's. The abort therefore takes effect when a later step
    // handles messages, not on return from here.
    void ClickAbort(routes::TProgress* progress) {
        TControl* button = progress->Window()->btnAbort;
        const TPoint p = button->ClientToScreen({button->Width() / 2, button->Height() / 2});
        screen->Click(p.X, p.Y);
    }

    fs::path reports;
    std::string oldTmp;
    bool hadTmp = false;
    // One entry for each attempt to start a program, holding its whole argument list. Tests that
    // print several times clear it between reports.
    std::vector<std::vector<std::string>> started;
    bool spawnStarts = true;
};

// The default tariffs, their names and the rounding that kinds 4 and 5
// print, set for a test and put back after it.
class StopRoutePrintTest : public MarchPrintTest {
protected:
    void SetUp() override {
        MarchPrintTest::SetUp();
        // These tables are globals shared by the whole process, so the originals are saved before
        // anything is overwritten.
        savedTarifs = routes::DefTarifs;
        savedBagag = routes::DefBagagTarifs;
        // The names are blanked so that the report falls back to its built-in ones. Each tariff
        // gets its own value, 1.5 for index 0, 2.5 for index 1 and so on, which makes a line
        // printed from the wrong index show up.
        for (int t = 0; t < routes::TarifCountTotal; ++t) {
            savedNames[t] = routes::DefTarifNames[t];
            routes::DefTarifNames[t] = "";
            routes::DefTarifs.Tarifs[t].Tarif = 1.5 + t;
        }
        // One named tariff for each extended kind: index 0 is the first that kind 4 prints, with
        // 1,5, and index 6 the first that kind 5 prints, with 7,5.
        routes::DefTarifNames[0] = "Льготный";
        routes::DefTarifNames[6] = "Ночной";
        // Kind 4 prints the baggage values from index 0, 0,25 to 2,25, and kind 5 those from index
        // 3, 3,25 to 5,25.
        for (int b = 0; b < routes::BagagCountTotal; ++b) routes::DefBagagTarifs.Bagag[b] = 0.25 + b;
        // TearDown reads this array back by position, so the order here and there must stay the
        // same.
        savedRounding = {routes::Rounds2, routes::Rounds2Vec, routes::Rounds2_2, routes::Rounds2_2Vec};
        savedSep = routes::Rounds2_2Sep;
        // Value 1 prints as "До 10коп." and direction 0 as "Меньшую".
        routes::Rounds2 = 1;
        routes::Rounds2Vec = 0;
        // No boundary, as the tariff editor stores it: the second rounding
        // prints but prices nothing.
        routes::Rounds2_2Sep = 0;
        // Value 2 prints as "До 1р."; the direction that is not set leaves the text after its
        // colon empty.
        routes::Rounds2_2 = 2;
        routes::Rounds2_2Vec = routes::NotSetByte;
    }
    // Puts the globals back so that tests run later in the same process do not see these tariffs,
    // then lets the base fixture finish.
    void TearDown() override {
        routes::DefTarifs = savedTarifs;
        routes::DefBagagTarifs = savedBagag;
        for (int t = 0; t < routes::TarifCountTotal; ++t) routes::DefTarifNames[t] = savedNames[t];
        routes::Rounds2 = savedRounding[0];
        routes::Rounds2Vec = savedRounding[1];
        routes::Rounds2_2 = savedRounding[2];
        routes::Rounds2_2Vec = savedRounding[3];
        routes::Rounds2_2Sep = savedSep;
        MarchPrintTest::TearDown();
    }

    TVemtar9TarifTable savedTarifs{};
    TVemtar9BagagTable savedBagag{};
    std::string savedNames[routes::TarifCountTotal];
    std::array<std::uint8_t, 4> savedRounding{};
    std::uint16_t savedSep = 0;
};

// Runs a whole report for both city kinds and checks it from three sides: the state during the
// steps, the file and its folder, and the text and fonts read back from the package.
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
        // The caption holds the path of the route file, and the report's file name is made from
        // that caption. The slashes in it are what the name has to replace.
        EXPECT_NE(caption.find(Path("12.mrc")), std::string::npos);

        app::TMarchPrint print(form);
        EXPECT_EQ(print.Kind(), c.kind);
        int maximum = 0;
        bool disabled = true;
        // OnStep is called from inside BuildReport, which makes it the place to see the state
        // while the report is being built.
        print.OnStep = [&] {
            maximum = static_cast<int>(print.Progress()->Window()->ProgressBar->Properties()->Max());
            // Gathered with "and" over the steps, so a single step with the window enabled or the
            // flag down fails the test.
            disabled = disabled && !form->Enabled() && form->ReportRunning;
            if (print.StepsDone() == 1) WaitForBar(print.Progress(), 1);
        };
        print.BuildReport();
        // The two steps beyond the parameter lines are the caption and the "Параметры" heading: 4
        // + 2 = 6 for kind 0 and 5 + 2 = 7 for kind 3.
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
        // The file's grandparent is compared, because the report sits one level down, in the
        // folder made for it alone.
        EXPECT_EQ(file.parent_path().parent_path(), reports);
        struct stat info;
        ASSERT_EQ(stat(file.parent_path().c_str(), &info), 0);
        // The mask leaves out the file type bits, so that only the permissions are compared.
        EXPECT_EQ(info.st_mode & 0777, 0700u);
        ASSERT_EQ(started.size(), 1u);
        EXPECT_EQ(started[0], (std::vector<std::string>{"xdg-open", file.string()}));

        const std::vector<TReadBlock> body = ReadReport(file);
        std::vector<std::string> expected = {caption, "Параметры"};
        expected.insert(expected.end(), c.lines.begin(), c.lines.end());
        EXPECT_EQ(Paragraphs(body), expected);
        // Stops the test before the blocks are indexed below if their number is wrong.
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
        // Both cases use the same route file, so the window is closed before the next one writes
        // it.
        TObject::Free(form);
        Pump();
    }
}

// An abort does not throw the work away: what has been printed so far is saved and opened like a
// finished report.
TEST_F(MarchPrintTest, StopAtAStepWritesAndOpensThePartialReport) {
    app::TFormMarch* form = Route(routes::mkGorod);
    app::TMarchPrint print(form);
    print.OnStep = [&] {
        // Step 3 is the route number, after the caption and the heading. The stiffness line is
        // step 4, so two of the six steps are left unprinted.
        if (print.StepsDone() != 3) return;
        // The progress window has to have caught up before it is photographed and clicked.
        WaitForBar(print.Progress(), 3);
        Screenshot("march_print_progress.png");
        EXPECT_EQ(ActiveCaption(), "Формирование отчета");
        ClickAbort(print.Progress());
    };
    print.BuildReport();
    // The click is handled during the next step; the one after it stops.
    EXPECT_EQ(print.StepsDone(), 4);
    // The window must be given back after an aborted report too, not just after a complete one.
    EXPECT_TRUE(form->Enabled());
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(Paragraphs(ReadReport(print.FileName())),
              (std::vector<std::string>{form->Caption(), "Параметры", "Номер маршрута: 12А", "Тип жесткости: Мягкий"}));
}

// Tries, in the middle of a report, the ways a user could close the window or print it again, and
// checks that none of them gets through. Losing the form then would leave the printer reading a
// destroyed window.
TEST_F(MarchPrintTest, WhileItsReportIsBuiltTheWindowStaysAndIsNotPrintedAgain) {
    auto* form = static_cast<app::TFormGorodM*>(Route(routes::mkGorodM));
    form->EditNumMarch->SetFocus();
    Pump();
    // Typing marks the window as modified. The mark is taken off again before the normal close at
    // the end.
    Type("7");
    EXPECT_TRUE(form->IsModified());
    app::TMarchPrint print(form);
    // Starts at -1 so that a step handler that was not reached cannot pass for the expected 0.
    int nestedSteps = -1;
    // The attempts come at steps 2 to 4 of 7. The posted closes need later steps to be handled in;
    // if they were still waiting when the report ended, the window would be free to close.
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
    // A second report would have been handed to the opener as well, so one start shows that there
    // was one report.
    EXPECT_EQ(started.size(), 1u);
    // Stops the test if the child window is gone, since the next line takes it by index.
    ASSERT_EQ(main->MDIChildCount(), 1);
    EXPECT_EQ(main->MDIChildren(0), form);
    // The main window refused its close too, otherwise the application would be terminating by
    // now.
    EXPECT_FALSE(Application->Terminated());
    EXPECT_TRUE(form->Enabled());
    // Once the report is done the window closes as usual.
    form->SetModified(false);
    form->Close();
    Pump();
    EXPECT_EQ(main->MDIChildCount(), 0);
}

// Prints through the main window's action and not by building a TMarchPrint directly. Without a
// route window the action starts nothing; with one it prints the active window.
TEST_F(MarchPrintTest, TheMainWindowPrintsTheActiveRouteWindow) {
    Play({}, [&] { main->PrintMarch->Execute(); });
    EXPECT_TRUE(started.empty());
    Route(routes::mkGorodM);
    Play({}, [&] { main->PrintMarch->Execute(); });
    ASSERT_EQ(started.size(), 1u);
    // The command is the opener and a path, so the size is checked before the second argument is
    // read.
    ASSERT_EQ(started[0].size(), 2u);
    EXPECT_EQ(fs::path(started[0][1]).filename().string(),
              app::ReportFileName("Городской расширенный маршрут - " + Path("12.mrc")));
    EXPECT_TRUE(fs::is_regular_file(started[0][1]));
}

// Two separate failures: nothing could be saved, and the file was saved but could not be opened.
// Both end in a message and an enabled window, but only the second leaves a file behind.
TEST_F(MarchPrintTest, FailuresToSaveOrToOpenAreReportedAndTheWindowComesBack) {
    app::TFormMarch* form = Route(routes::mkGorod);
    const std::string name = app::ReportFileName(form->Caption());

    // No temporary directory to save in.
    setenv("TMPDIR", (dir / "missing").c_str(), 1);
    std::string message;
    // The message names the temporary directory and the file directly under it, without a folder
    // of the report's own, because that folder could not be made.
    Play({Answer("Ошибка", VK_RETURN, &message)}, [&] { app::TMarchPrint(form).BuildReport(); });
    EXPECT_EQ(message, "Не могу сохранить файл " + (dir / "missing").string() + "/" + name +
                           ": нет такого файла или папки");
    EXPECT_TRUE(started.empty());
    EXPECT_TRUE(form->Enabled());

    // Saved, but no program to open it.
    setenv("TMPDIR", reports.c_str(), 1);
    // The spawner now reports failure, though TMPDIR is valid again and the save itself succeeds.
    spawnStarts = false;
    std::string path;
    Play({Answer("Информация", VK_RETURN, &message)}, [&] {
        app::TMarchPrint print(form);
        print.BuildReport();
        // The printer lives only inside this lambda, so its path is copied out for the comparison
        // with the message.
        path = print.FileName();
    });
    EXPECT_EQ(message, "Не найдена программа для открытия отчета. Отчет сохранен в файле " + path);
    EXPECT_TRUE(fs::is_regular_file(path));
    EXPECT_TRUE(form->Enabled());
}

// Covers the replacement of characters, the trimming of the ends, the fallback name and the cut to
// length, with ".odt" added after the cut.
TEST(ReportFileTest, CaptionsBecomeNamesAFileSystemTakes) {
    struct Case {
        std::string caption;
        std::string name;
    };
    // 300 one-byte letters, to be cut to 200.
    const std::string longCaption(150 * 2, 'x');
    std::string cyrillic;
    // "ж" takes two bytes in UTF-8, so this is 300 bytes long though it has 150 letters.
    for (int i = 0; i < 150; ++i) cyrillic += "ж";
    // The limit is 200 bytes and must not split a letter. The Cyrillic name keeps exactly 200
    // bytes, or 100 letters; with an "x" in front it keeps 1 + 198 = 199, since the 200th byte
    // would be half a letter. A leading dot becomes "_", trailing dots and spaces go, and a name
    // with nothing left becomes "Отчет".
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
    // mkdtemp writes the final name over the XXXXXX, so this must be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/trevanto-report-test-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    std::string error;
    // Two calls with the same parent must give different folders, so reports with the same file
    // name do not meet.
    const std::string a = app::MakeReportDir(pattern, error), b = app::MakeReportDir(pattern, error);
    ASSERT_FALSE(a.empty());
    EXPECT_NE(a, b);
    const std::string file = a + "/r.odt";
    EXPECT_EQ(app::WriteNewFile(file, "first"), "");
    // WriteNewFile returns an empty string on success and the reason on failure. The second write
    // has to be refused, and the read below shows that the first contents stayed.
    EXPECT_NE(app::WriteNewFile(file, "second"), "");
    EXPECT_EQ(FileBytes(file), "first");
    // The parent does not exist, so no folder can be made; the result is empty and the reason is
    // in `error`.
    EXPECT_TRUE(app::MakeReportDir(std::string(pattern) + "/none", error).empty());
    EXPECT_FALSE(error.empty());
    fs::remove_all(pattern);
}

// Runs OpenPrintModule over lists of candidate paths and compares what it says. A file that is
// simply absent adds its directory to the list of places searched, while one that exists but will
// not do also adds a reason. The last check shows that a relative library directory is resolved
// against the program's own.
TEST(PrintModuleTest, TheFirstCandidateThatIsTheModuleLoadsAndAFailureSaysWhereAndWhy) {
    char pattern[] = "/tmp/trevanto-print-module-test-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const fs::path scratch = pattern;
    const std::string here = routes::ExecutableDir();
    // Not a shared object at all.
    const std::string text = (scratch / "trevanto-print.so").string();
    // This file has the module's name but not its contents, so the loader itself must turn it
    // down.
    ASSERT_EQ(app::WriteNewFile(text, "not a library"), "");
    // A shared object without the entry of this version: the driver library.
    const std::string driver = here + "/libvemtar9.so";
    const std::string missing = (scratch / "none" / "trevanto-print.so").string();
    // The real module is expected beside the test program, so it must be built before this test
    // runs.
    const std::string module = here + "/trevanto-print.so";
    const std::string cannot = "Не могу загрузить модуль печати trevanto-print.so\nИскал в каталогах ";
    struct Case {
        std::vector<std::string> candidates;
        // "" when it loads; else the message, or its start when the
        // loader's reason follows.
        std::string said;
        std::string reason;
    };
    // The directories are joined by ", " in the order tried. The fourth case shows that an absent
    // first candidate does not stop the search, and the empty list leaves out the sentence about
    // directories.
    const Case cases[] = {
        {{missing}, cannot + (scratch / "none").string(), ""},
        {{missing, text}, cannot + (scratch / "none").string() + ", " + scratch.string() + "\n", text},
        {{driver, missing}, cannot + here + ", " + (scratch / "none").string() + "\n" + driver,
         "модуль печати не той версии, что программа"},
        {{missing, module}, "", ""},
        {{}, "Не могу загрузить модуль печати trevanto-print.so", ""},
    };
    for (const Case& c : cases) {
        // Declared inside the loop so that an entry found in one case cannot carry over to the
        // next.
        TPackageDocumentEntry entry = nullptr;
        const std::string said = app::OpenPrintModule(c.candidates, entry);
        // With no reason expected the message must match exactly. Otherwise its start is compared
        // and the reason is looked for after that start, because the loader's wording around it is
        // not fixed here.
        if (c.reason.empty()) {
            EXPECT_EQ(said, c.said);
        } else {
            EXPECT_EQ(said.substr(0, c.said.size()), c.said);
            EXPECT_NE(said.find(c.reason, c.said.size()), std::string::npos) << said;
        }
        // An entry and an error message exclude each other: a case that expects an empty message
        // must yield an entry, and the rest must leave it null.
        EXPECT_EQ(entry != nullptr, c.said.empty()) << said;
    }
    // Built beside the program, installed under its library directory.
    EXPECT_EQ(app::PrintModuleCandidates("/usr/bin", "../lib/x86_64-linux-gnu/trevanto"),
              (std::vector<std::string>{"/usr/bin/trevanto-print.so",
                                        "/usr/lib/x86_64-linux-gnu/trevanto/trevanto-print.so"}));
    fs::remove_all(scratch);
}

// A stop grid or a fare matrix as the route editors show them: the matrix
// of n stops has n - 1 rows, its column 0 the "от" labels and column c the
// fares to stop c + 1, shown only above the diagonal.
class TFakeGrid : public app::TPrintGrid {
public:
    // `matrix` chooses between the two shapes: numbered stops in two columns, or labels followed
    // by fares.
    TFakeGrid(int rows, int columns, bool matrix) : rows_(rows), columns_(columns), matrix_(matrix) {}
    int RowCount() const override { return rows_; }
    int ColumnCount() const override { return columns_; }
    std::string ColumnCaption(int c) const override {
        if (!matrix_) return c == 0 ? "№" : "Название";
        return c == 0 ? "" : "до " + std::to_string(c + 1);
    }
    // The table test expects 30 and 150 back as column widths. The 60 of a matrix must not appear,
    // since matrices print with a fixed width of 50pt.
    int ColumnWidth(int c) const override { return matrix_ ? 60 : (c == 0 ? 30 : 150); }
    std::string DisplayText(int r, int c) const override {
        if (!matrix_) return c == 0 ? std::to_string(r + 1) : "Остановка " + std::to_string(r + 1);
        if (c == 0) return "от " + std::to_string(r + 1);
        // The text names its own cell, so a fare printed in the wrong place is noticed: row 0,
        // column 1 gives "1,20р" and row 1, column 3 gives "2,40р". On and below the diagonal it
        // is empty.
        return c > r ? std::to_string(r + 1) + "," + std::to_string(c + 1) + "0р" : "";
    }

private:
    int rows_, columns_;
    bool matrix_;
};

TEST_F(MarchPrintTest, AStopGridPrintsAsATableOfItsRows) {
    app::TFormMarch* form = app::CreateMarchForm(routes::mkGorod);
    app::TMarchPrint print(form);
    // A grid without rows adds no title, no table and no steps.
    print.PrintTable(TFakeGrid(0, 2, false), "Остановки");
    EXPECT_EQ(print.Document().Blocks().size(), 0u);
    EXPECT_EQ(print.StepsDone(), 0);

    print.PrintTable(TFakeGrid(21, 2, false), "Остановки");
    // One step for each row of the grid; the title and the heading row are not counted.
    EXPECT_EQ(print.StepsDone(), 21);
    const std::vector<TReadBlock> body = ReadBody(odt::ContentXml(print.Document()));
    // An empty paragraph follows the table and separates it from whatever is printed next.
    ASSERT_EQ(Paragraphs(body), (std::vector<std::string>{"Остановки", "<table>", ""}));
    EXPECT_TRUE(body[0].Look.Bold && body[0].Look.Italic);
    const TReadBlock& table = body[1];
    EXPECT_EQ(table.Widths, (std::vector<std::string>{"30pt", "150pt"}));
    // 21 rows of the grid and the row of captions, so grid row r is found at index r + 1.
    ASSERT_EQ(table.Rows.size(), 22u);
    EXPECT_EQ(table.Rows[0][0].Text, "№");
    EXPECT_EQ(table.Rows[0][1].Text, "Название");
    EXPECT_TRUE(table.Rows[0][1].Look.Bold);
    EXPECT_EQ(table.Rows[0][1].Look.Size, 10);
    EXPECT_EQ(table.Rows[0][1].Look.Align, "center");
    EXPECT_EQ(table.Rows[21][0].Text, "21");
    EXPECT_EQ(table.Rows[21][1].Text, "Остановка 21");
    // Data cells are smaller than the captions, 8 against 10, and not bold.
    EXPECT_EQ(table.Rows[21][1].Look.Size, 8);
    EXPECT_FALSE(table.Rows[21][1].Look.Bold);
    for (const auto& row : table.Rows)
        for (const TReadCell& cell : row) EXPECT_EQ(cell.Border, "0.5pt solid #000000");
}

// A wide matrix is split into tables of at most eight fare columns, each repeating the label
// column. The checks compute the shape of each piece and compare it cell by cell with the grid.
TEST_F(MarchPrintTest, AFareMatrixPrintsInTablesOfEightFareColumns) {
    // 21 stops: 20 rows, 20 fare columns.
    const TFakeGrid matrix(20, 21, true);
    app::TFormMarch* form = app::CreateMarchForm(routes::mkGorod);
    app::TMarchPrint print(form);
    // An empty matrix must leave no trace, so that the next title comes out without
    // "(продолжение)".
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
    // First fare column and number of columns of each table: 20 columns split into 8, 8 and 4.
    const Chunk chunks[] = {{1, 8}, {9, 8}, {17, 4}};
    for (int t = 0; t < 3; ++t) {
        SCOPED_TRACE(t);
        const auto [b, c] = chunks[t];
        // Each piece takes three blocks, title, table and empty paragraph, so the tables are at 1,
        // 4 and 7.
        const TReadBlock& table = body[static_cast<std::size_t>(t) * 3 + 1];
        // Rows without a fare in this piece are left out. The last column is b + c - 1 and a fare
        // needs a row below that number, so the tables have 8, 16 and 20 rows.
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
                // Column b + k holds fares for rows with a smaller number. In the second table
                // column 9 shows rows 0 to 8 and is grey from row 9 on.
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
    // Walks the directories of PATH in order and returns the first executable match.
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "";
    // The condition is "<=" so that the last directory, which has no colon after it, is still
    // taken. After it `start` is one past the end and the loop stops; an unset PATH makes one
    // empty round.
    for (std::size_t start = 0; start <= dirs.size();) {
        std::size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        const fs::path candidate = fs::path(dirs.substr(start, end - start)) / name;
        // Empty entries are skipped and not taken as the current directory.
        if (end > start && access(candidate.c_str(), X_OK) == 0) return candidate.string();
        start = end + 1;
    }
    return {};
}

// An office suite opens what printing writes: a city route and a document
// of a stop table and a fare matrix become PDF pages (and pictures of them
// for a person to look at) in the build tree.
TEST_F(StopRoutePrintTest, AnOfficeSuiteConvertsReportsToPdf) {
    const std::string office = FindProgram("soffice");
    // The suite is optional on a build machine, so its absence skips the test and does not fail
    // it.
    if (office.empty()) GTEST_SKIP() << "soffice is not installed";
    std::vector<std::string> documents;
    // A route of every kind in its editor, those with stops long enough for
    // matrices continued over several tables.
    const auto print = [&](app::TFormMarch* form, std::uint8_t kind) {
        // Builds the report, copies it into the build tree and frees the form, so the form passed
        // in may not be used afterwards.
        app::TMarchPrint report(form);
        report.BuildReport();
        documents.push_back(OutputPath("march_print_kind" + std::to_string(kind) + ".odt"));
        // The report itself lies in the test's temporary folder. The copy has a fixed name for
        // each kind and replaces that of an earlier run.
        fs::copy_file(report.FileName(), documents.back(), fs::copy_options::overwrite_existing);
        form->SetModified(false);
        TObject::Free(form);
        Pump();
    };
    for (std::uint8_t kind : {routes::mkGorod, routes::mkGorodM}) print(Route(kind), kind);
    // 21 stops give 20 fare columns and three tables for a matrix; 10 and 12 stops give 9 and 11
    // columns and two tables; 6 stops give 5 columns and a single table.
    const std::pair<std::uint8_t, int> withStops[] = {
        {routes::mkPrigorod, 21}, {routes::mkMejdugorod, 10}, {routes::mkPrigorodM, 6}, {routes::mkMejdugorodM, 12}};
    for (const auto& [kind, stops] : withStops) print(StopRoute(kind, stops), kind);

    app::TFormMarch* form = Route(routes::mkGorodM);
    app::TMarchPrint grids(form);
    grids.PrintTable(TFakeGrid(21, 2, false), "Остановки");
    grids.PrintMatrix(TFakeGrid(20, 21, true), "Стоимость проезда пассажира");
    documents.push_back(OutputPath("march_print_grids.odt"));
    // WriteNewFile refuses to replace a file, so the one from an earlier run has to be removed
    // first.
    fs::remove(documents.back());
    ASSERT_EQ(app::WriteNewFile(documents.back(), odt::Package(grids.Document())), "");

    // One start of the suite converts them all.
    const std::string profile = "file://" + (dir / "office-profile").string();
    const fs::path out = fs::path(documents.back()).parent_path();
    // The suite gets a profile of its own, so it neither touches the user's settings nor hands the
    // work to a copy that is already running. After 300 seconds timeout ends it with a non-zero
    // status, which fails the check below. The quotes keep paths with spaces together.
    std::string command = "timeout 300 '" + office + "' --headless -env:UserInstallation=" + profile +
                          " --convert-to pdf --outdir '" + out.string() + "'";
    for (const std::string& odtPath : documents) {
        // Old PDFs are deleted so that the files found afterwards must come from this run.
        fs::remove(fs::path(odtPath).replace_extension(".pdf"));
        command += " '" + odtPath + "'";
    }
    command += " >/dev/null 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    const std::string pictures = FindProgram("pdftoppm");
    for (const std::string& odtPath : documents) {
        const fs::path pdf = fs::path(odtPath).replace_extension(".pdf");
        ASSERT_TRUE(fs::exists(pdf)) << pdf;
        EXPECT_GT(fs::file_size(pdf), 1000u);
        // The pictures are an extra for a person; without the tool the PDFs alone are checked.
        if (pictures.empty()) continue;
        const std::string render = "'" + pictures + "' -png -r 60 '" + pdf.string() + "' '" +
                                   fs::path(pdf).replace_extension("").string() + "'";
        EXPECT_EQ(std::system(render.c_str()), 0) << render;
    }
}

// The printed table holds the grid's captions, widths and every cell as the
// window shows it.
void ExpectGridTable(const TReadBlock& table, grid::TcxGridTableView* view) {
    // A fatal assertion in a helper leaves only the helper, so the calling test goes on to its
    // next table.
    ASSERT_TRUE(table.IsTable);
    const int rows = view->DataController()->RecordCount(), columns = view->ColumnTotal();
    ASSERT_EQ(static_cast<int>(table.Rows.size()), rows + 1);
    for (int c = 0; c < columns; ++c) {
        const auto column = static_cast<std::size_t>(c);
        // The width shown in the window is taken over as points, number for number.
        EXPECT_EQ(table.Widths[column], std::to_string(view->ColumnAt(c)->Width()) + "pt");
        EXPECT_EQ(table.Rows[0][column].Text, view->ColumnAt(c)->Caption());
        for (int r = 0; r < rows; ++r) {
            const TReadCell& cell = table.Rows[static_cast<std::size_t>(r) + 1][column];
            EXPECT_EQ(cell.Text, view->GridDataController()->GetDisplayText(r, c)) << r << "," << c;
            EXPECT_EQ(cell.Border, "0.5pt solid #000000");
        }
    }
}

// A matrix of one chunk (at most 8 fare columns): the "до" captions, the
// "от" labels, the fares shown above the diagonal and grey cells below it.
void ExpectMatrixTable(const TReadBlock& table, grid::TcxGridTableView* view) {
    ASSERT_TRUE(table.IsTable);
    // Column 0 holds the labels, so it is not counted as a fare. A matrix has as many rows as fare
    // columns, which is why one number serves for both.
    const int fares = view->ColumnTotal() - 1;
    grid::TcxGridDataController* data = view->GridDataController();
    ASSERT_EQ(static_cast<int>(table.Rows.size()), fares + 1);
    EXPECT_EQ(table.Widths, std::vector<std::string>(static_cast<std::size_t>(fares) + 1, "50pt"));
    for (int k = 0; k < fares; ++k)
        EXPECT_EQ(table.Rows[0][static_cast<std::size_t>(k) + 1].Text, view->ColumnAt(k + 1)->Caption());
    for (int i = 0; i < fares; ++i) {
        const auto& row = table.Rows[static_cast<std::size_t>(i) + 1];
        EXPECT_EQ(row[0].Text, data->GetDisplayText(i, 0));
        for (int k = 0; k < fares; ++k) {
            const TReadCell& cell = row[static_cast<std::size_t>(k) + 1];
            // The same diagonal rule as in a split matrix, with its first fare column at 1.
            const bool grey = i >= k + 1;
            EXPECT_EQ(cell.Background, grey ? "#d9d9d9" : "") << i << "," << k;
            EXPECT_EQ(cell.Text, grey ? "" : data->GetDisplayText(i, k + 1)) << i << "," << k;
            if (!grey) {
                // The comparison above would also pass if window and report were both blank, so a
                // cell above the diagonal must hold some text.
                EXPECT_NE(cell.Text, "") << i << "," << k;
            }
            EXPECT_EQ(cell.Look.Align, "end");
        }
    }
}

// Prints the four kinds with stops from real editors and compares the reports with what the grids
// show. The order expected is parameters, stops, distances where the kind has them, then the
// matrices, one for each tab on the extended kinds.
TEST_F(StopRoutePrintTest, RoutesWithStopsPrintTheirParametersAndGridsInOrder) {
    const std::vector<std::string> rounding = {"Округление до границы: До 10коп.", "Округл. в сторону: Меньшую",
                                               "Граница округления: 0", "Округление после границы: До 1р.",
                                               "Округл. в сторону: "};
    // The extended kinds share their first ten lines, five of the route and five of the rounding,
    // and differ in the tariffs that follow.
    const auto extended = [&](std::vector<std::string> tarifs) {
        std::vector<std::string> lines = {"Номер маршрута: 104", "Наим. маршрута: Вокзал-Аэропорт",
                                          "Группа маршрута: 2", "Кол-во остановок: 4", "Страховой сбор: 0,50р"};
        lines.insert(lines.end(), rounding.begin(), rounding.end());
        lines.insert(lines.end(), tarifs.begin(), tarifs.end());
        return lines;
    };
    struct Case {
        std::uint8_t kind;
        std::vector<std::string> lines;
        // 4 stops, 3 distances, a matrix of 3 fare columns: 4 × 4 + 1 steps.
        int total;
    };
    // Each total adds the stop rows, the distance rows, 17 for each matrix, and the parameter
    // lines with caption and heading. Kind mkPrigorodM has 6 tariffs and 3 baggage sizes, hence 9
    // matrices, and 19 lines + 2 = 21. Kind mkMejdugorodM has 10 and 3, hence 13 matrices and 23 +
    // 2 = 25.
    const Case cases[] = {
        {routes::mkPrigorod,
         {"Округление: До 10р", "Номер маршрута: 104", "Кол-во остановок: 4", "Тип жесткости: Жесткий"},
         4 + 2 * 17 + 6},
        {routes::mkMejdugorod,
         {"Округление: До 10р", "Номер маршрута: 104", "Кол-во остановок: 4", "Тип жесткости: Жесткий",
          "Тариф проезда пассажира: 1,25", "Тариф провоза багажа: 0,5"},
         4 + 3 + 2 * 17 + 8},
        {routes::mkPrigorodM,
         extended({"Тариф Льготный: 1,5", "Тариф Скоростной: 2,5", "Тариф Экспресс: 3,5", "Тариф Дополнительный: 4,5",
                   "Тариф Резервный 1: 5,5", "Тариф Резервный 2: 6,5", "Тариф Малом. багаж: 0,25",
                   "Тариф Среднем. багаж: 1,25", "Тариф Крупном. багаж: 2,25"}),
         4 + 3 + 9 * 17 + 21},
        {routes::mkMejdugorodM,
         extended({"Тариф Ночной: 7,5", "Тариф Обычный мягк.: 8,5", "Тариф Скоростной жест.: 9,5",
                   "Тариф Скоростной мягк.: 10,5", "Тариф Экспресс жест.: 11,5", "Тариф Экспресс мягк.: 12,5",
                   "Тариф Дополн. жест.: 13,5", "Тариф Дополн. мягк.: 14,5", "Тариф Резервный 3: 15,5",
                   "Тариф Резервный 4: 16,5", "Тариф Малом. багаж: 3,25", "Тариф Среднем. багаж: 4,25",
                   "Тариф Крупном. багаж: 5,25"}),
         4 + 3 + 13 * 17 + 25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.kind));
        started.clear();
        app::TStopGridForm* form = StopRoute(c.kind, 4);
        // Null for the two kinds without tabs; the checks below use it to tell the two layouts
        // apart.
        auto* tabbed = dynamic_cast<app::TFormPrigorodM*>(form);
        // A tab other than the first is chosen, because the report walks through the tabs and must
        // come back to this one.
        if (tabbed) tabbed->TabControlStoim->SetTabIndex(2);

        app::TMarchPrint print(form);
        EXPECT_EQ(print.Kind(), c.kind);
        int maximum = 0;
        print.OnStep = [&] {
            // The wait comes before the maximum is read, so the progress window has had time to
            // take it over.
            if (print.StepsDone() == 1) WaitForBar(print.Progress(), 1);
            maximum = static_cast<int>(print.Progress()->Window()->ProgressBar->Properties()->Max());
        };
        print.BuildReport();
        EXPECT_EQ(print.TotalSteps(), c.total);
        EXPECT_EQ(print.StepsDone(), c.total);
        EXPECT_EQ(maximum, c.total);
        EXPECT_TRUE(form->Enabled());
        ASSERT_EQ(started.size(), 1u);

        const std::vector<TReadBlock> body = ReadReport(print.FileName());
        std::vector<std::string> expected = {form->Caption(), "Параметры"};
        expected.insert(expected.end(), c.lines.begin(), c.lines.end());
        std::vector<grid::TcxGridTableView*> tables = {form->ViewNameOst};
        for (const char* title : {"Остановки", "<table>", ""}) expected.push_back(title);
        // Kind mkPrigorod has no distance grid, so the cast gives null and no such table is
        // expected.
        if (auto* distances = dynamic_cast<app::TDistanceGridForm*>(form)) {
            for (const char* title : {"Расстояния", "<table>", ""}) expected.push_back(title);
            tables.push_back(distances->ViewRast);
        }
        std::vector<grid::TcxGridTableView*> matrices;
        if (auto* prigorod = dynamic_cast<app::TFormPrigorod*>(form))
            matrices = {prigorod->ViewTarif, prigorod->ViewBagag};
        if (auto* mej = dynamic_cast<app::TFormMejdugorod*>(form)) matrices = {mej->ViewTarif, mej->ViewBagag};
        if (tabbed) {
            const int tabs = tabbed->TabControlStoim->Tabs()->Count();
            for (int t = 0; t < tabs; ++t)
                expected.insert(expected.end(),
                                {"Стоимость по тарифу " + tabbed->TabControlStoim->Tabs()->Get(t), "<table>", ""});
            // The tab selected before the report is selected again, its
            // matrix computed for it.
            EXPECT_EQ(tabbed->TabControlStoim->TabIndex(), 2);
        } else {
            expected.insert(expected.end(), {"Стоимость проезда пассажира", "<table>", "",
                                             "Стоимость провоза багажа", "<table>", ""});
        }
        EXPECT_EQ(Paragraphs(body), expected);
        // With a different layout the block numbers below would point at the wrong blocks, so the
        // cell checks are skipped for this kind.
        if (Paragraphs(body) != expected) continue;

        // Past the caption, the heading, the parameter lines and the stop table's title; with 4
        // lines that is block 7. Later tables follow every three blocks.
        std::size_t block = 2 + c.lines.size() + 1;
        for (grid::TcxGridTableView* view : tables) {
            ExpectGridTable(body[block], view);
            block += 3;
        }
        const std::size_t stopTable = 2 + c.lines.size() + 1;
        EXPECT_EQ(body[stopTable].Rows[1][1].Text, "Остановка 1");
        EXPECT_EQ(body[stopTable].Rows[4][1].Text, "Остановка 4");
        if (tables.size() == 2) {
            // The third distance, 4.5 + 2, in the row after the captions and the first two.
            EXPECT_EQ(body[stopTable + 3].Rows[3][1].Text, "6,5");
        }
        for (grid::TcxGridTableView* view : matrices) {
            ExpectMatrixTable(body[block], view);
            block += 3;
        }
        // `block` is now three past the baggage matrix, so the passenger matrix is at -6 and the
        // baggage one at -3. One stop costs a passenger 20 roubles, and three stops of baggage
        // cost 3 × 10 = 30.
        if (c.kind == routes::mkPrigorod) {
            EXPECT_EQ(body[block - 3 - 3].Rows[1][1].Text, "20,00р");
            EXPECT_EQ(body[block - 3].Rows[1][3].Text, "30,00р");
        }
        if (tabbed) {
            // Each tab's matrix as the window shows it on that tab; the
            // tariffs differ, so do the fares.
            std::vector<std::string> firstFares;
            // Switching tabs makes the one shared grid show each tariff in turn, and the printed
            // matrix is compared with it while that tab is selected.
            for (int t = 0; t < tabbed->TabControlStoim->Tabs()->Count(); ++t) {
                tabbed->TabControlStoim->SetTabIndex(t);
                ExpectMatrixTable(body[block], tabbed->ViewTarifs);
                firstFares.push_back(body[block].Rows[1][1].Text);
                block += 3;
            }
            // Equal fares would mean that the report had printed one tab's matrix twice.
            EXPECT_NE(firstFares[0], firstFares[1]);
        }
        form->SetModified(false);
        TObject::Free(form);
        Pump();
    }
}

// Stops the report while it has switched to another tab, to show that the user's tab comes back on
// this way out too.
TEST_F(StopRoutePrintTest, StopAmongTheTabsWritesThePartialReportAndSelectsTheFormerTab) {
    auto* form = static_cast<app::TFormMejdugorodM*>(StopRoute(routes::mkMejdugorodM, 4));
    form->TabControlStoim->SetTabIndex(1);
    app::TMarchPrint print(form);
    // 25 steps of title and parameters, 7 of the stop and distance rows and
    // 17 for each matrix: step 70 falls in the third tab's.
    print.OnStep = [&] {
        // 70 - 25 - 7 - 2 × 17 = 4, so the click comes at the fourth of the third matrix's 17
        // steps.
        if (print.StepsDone() != 70) return;
        WaitForBar(print.Progress(), 70);
        ClickAbort(print.Progress());
    };
    print.BuildReport();
    // The click is handled during step 71, which is still printed, and the report stops there.
    EXPECT_EQ(print.StepsDone(), 71);
    EXPECT_EQ(form->TabControlStoim->TabIndex(), 1);
    EXPECT_TRUE(form->Enabled());
    ASSERT_EQ(started.size(), 1u);
    const std::vector<std::string> texts = Paragraphs(ReadReport(print.FileName()));
    ASSERT_GE(texts.size(), 3u);
    // The report ends with the title, the unfinished table and its empty paragraph, so the title
    // is third from the end. It belongs to tab 2, though tab 1 is selected again.
    EXPECT_EQ(texts[texts.size() - 3], "Стоимость по тарифу " + form->TabControlStoim->Tabs()->Get(2));
    EXPECT_EQ(texts[texts.size() - 2], "<table>");
    form->SetModified(false);
    TObject::Free(form);
    Pump();
}

TEST_F(StopRoutePrintTest, AFareBeingTypedIsPrintedAsTheWindowWillKeepIt) {
    auto* form = static_cast<app::TFormPrigorod*>(StopRoute(routes::mkPrigorod, 3));
    grid::TcxGridTableView* view = form->ViewTarif;
    view->GridControl()->SetFocus();
    // Row 0 and column 1 are the fare from the first stop to the second, which is 20 roubles in
    // the file.
    view->DataController()->ChangeFocusedRowIndex(0);
    view->SetFocusedItem(view->ColumnAt(1));
    Pump();
    Type("34");
    // The editor has to be open still, otherwise the test would print a value that was already
    // stored.
    ASSERT_TRUE(view->TableController()->IsEditing());
    // Called on the form, as the window does it, so that the open editor is dealt with before the
    // grid is read.
    form->PrintMarch();
    ASSERT_EQ(started.size(), 1u);
    const std::vector<TReadBlock> body = ReadReport(started[0][1]);
    const std::vector<std::string> texts = Paragraphs(body);
    const auto title = std::find(texts.begin(), texts.end(), "Стоимость проезда пассажира");
    // Checked before the position is used, since the table is found as the block right after this
    // title.
    ASSERT_NE(title, texts.end());
    // Rounded to 10 roubles as the cell keeps it; 20 before.
    EXPECT_EQ(body[static_cast<std::size_t>(title - texts.begin()) + 1].Rows[1][1].Text, "30,00р");
    form->SetModified(false);
    TObject::Free(form);
    Pump();
}

// A route without stops prints its parameters and neither table titles nor matrices, for all four
// kinds that can have them.
TEST_F(StopRoutePrintTest, RoutesWithoutStopsPrintNoTables) {
    for (std::uint8_t kind : {routes::mkPrigorod, routes::mkMejdugorod, routes::mkPrigorodM, routes::mkMejdugorodM}) {
        SCOPED_TRACE(int(kind));
        app::TStopGridForm* form = StopRoute(kind, 0);
        app::TMarchPrint print(form);
        print.BuildReport();
        // With no rows only the fixed steps remain: 6, 8, 21 and 25 for the four kinds in this
        // order.
        EXPECT_EQ(print.TotalSteps(), app::TMarchPrint::ReportSteps(kind, 0, 0, 0));
        EXPECT_EQ(print.StepsDone(), print.TotalSteps());
        for (const std::string& text : Paragraphs(ReadReport(print.FileName()))) {
            EXPECT_NE(text, "<table>");
            EXPECT_NE(text, "Остановки");
        }
        form->SetModified(false);
        TObject::Free(form);
        Pump();
    }
}

// Checks the step formula alone, with no window. The progress bar's maximum is fixed from it, so
// it has to agree with the steps that printing really takes.
TEST(MarchPrintStepsTest, TheProgressMaximumFollowsTheKindAndTheGrids) {
    struct Case {
        std::uint8_t kind;
        // `matrixSteps` is for one matrix; the formula multiplies it by the number that the kind
        // prints: 2, 2, 9 or 13.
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
    // Eight tables, seven with 8 fare columns and one with 6. The first seven take 9 × (9 + 17 +
    // ... + 57) = 2079 cells and the last 63 × 7 = 441, which makes 2520, and each table adds one
    // step for its title.
    EXPECT_EQ(app::TMarchPrint::MatrixSteps(62, 62), 2528);
    // For kind 5 this gives 63 + 62 + 13 × 2528 + 25 = 33014. A kind that does not exist yields -1
    // and not a count.
    for (const Case& c : cases)
        EXPECT_EQ(app::TMarchPrint::ReportSteps(c.kind, c.stops, c.distances, c.matrixSteps), c.total) << int(c.kind);
}

}  // namespace
}  // namespace app_test
