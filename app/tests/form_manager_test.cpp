// The route-list manager window: one window from the main window's command,
// its toolbar, rows of every kind with their "Тип", moves, saving and
// reopening through the main window's commands, the refresh after a route
// is saved, the closing question, a list whose route fails its checks, and
// the register's catalogue read and deleted against the simulator.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/city_editors.h"
#include "app/form_manager.h"
#include "app/form_march.h"
#include "app/form_sel_march.h"
#include "app/main_form.h"
#include "app/tests/app_fixture.h"
#include "platform/forms/actions.h"
#include "platform/forms/application.h"
#include "platform/forms/screen.h"
#include "platform/user/keys.h"
#include "register_simulator.h"
#include "routes/march_data.h"
#include "routes/vemtar9_dll.h"
#include "ui/bars/core/bar.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/items/bar_buttons.h"
#include "ui/bars/items/item_links.h"
#include "ui/data/controller/data_controller.h"
#include "ui/editors_ext/progress_bar.h"
#include "ui/editors_ext/progress_bar_properties.h"
#include "ui/foundation/painters/painter_drawing.h"
#include "ui/grid/core/grid_control.h"
#include "ui/grid/table/column_headers.h"
#include "ui/grid/table/grid_column.h"
#include "ui/grid/table/grid_table_view_info.h"
#include "ui/grid/table/table_view.h"
#include "ui/editors/label.h"
#include "ui/editors/text_edit.h"

namespace app_test {
namespace {

using namespace platform;

class FormManagerTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        main = Application->CreateForm<app::TMainForm>();
        main->Show();
        Pump();
    }
    app::TFormManager* Open() {
        main->Manager->Execute();
        Pump();
        return app::FormManager();
    }
    // Adds the file through "Добавить" and its open dialog.
    void Add(app::TFormManager* manager, const std::string& path) {
        Play({TypeInto("Добавить", path), Keys("Добавить", {VK_RETURN})}, [manager] { manager->AddClick(); });
        Pump();
    }
    // What the grid shows, row by row: the cells' texts joined by " | ".
    static std::vector<std::string> Shown(grid::TcxGridTableView* view) {
        data::TcxCustomDataController* data = view->DataController();
        std::vector<std::string> rows;
        for (int r = 0; r < data->RecordCount(); ++r) {
            std::string text;
            for (int c = 0; c < view->ColumnTotal(); ++c) {
                if (c) text += " | ";
                text += data->GetDisplayText(r, c);
            }
            rows.push_back(text);
        }
        return rows;
    }
    // Every kind's name fits the "Тип" column and every caption its header.
    static void ExpectTextsFit(grid::TcxGridTableView* view, grid::TcxGridColumn* kind) {
        auto* info = static_cast<grid::TcxGridTableViewInfo*>(view->ViewInfo());
        grid::TcxCustomGrid* control = view->GridControl();
        auto width = [control](const std::string& text) {
            return foundation::TextWidth(control->Canvas(), text, control->Font());
        };
        grid::TcxGridHeaderViewInfo* headers = info->HeaderViewInfo();
        ASSERT_EQ(headers->Count(), view->ColumnTotal());
        for (int i = 0; i < headers->Count(); ++i) {
            grid::TcxGridColumnHeaderViewInfo* header = headers->Items(i);
            const int room = header->CellBounds.Width() - 6;
            EXPECT_LE(width(header->Column()->Caption()), room) << header->Column()->Caption();
            if (header->Column() != kind) continue;
            EXPECT_LE(width("Не определен"), room);
            for (const char* name : routes::MarchKindNames) EXPECT_LE(width(name), room) << name;
        }
    }
    // Ctrl+S to the active window, the script's steps given time to answer.
    void PressCtrlS() {
        screen->KeyDown(VK_CONTROL);
        screen->PressKey('S');
        screen->KeyUp(VK_CONTROL);
        for (int i = 0; i < 20 && !steps.empty(); ++i) {
            screen->Advance(60);
            Pump();
        }
    }
    std::vector<std::string> Files(app::TFormManager* manager) {
        std::vector<std::string> files;
        for (const app::TMarchListRow& row : manager->List().Rows()) files.push_back(std::filesystem::path(row.FileName).filename().string());
        return files;
    }
};

TEST_F(FormManagerTest, OneManagerShowsTheRoutesOfEveryKindAndKeepsTheListInAFile) {
    app::TFormManager* manager = Open();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(Open(), manager);
    EXPECT_EQ(main->MDIChildCount(), 1);
    EXPECT_EQ(manager->Caption(), "Менеджер маршрутов - Новый список маршрутов");
    EXPECT_EQ(main->WindowMenuForms(), std::vector<TCustomForm*>{manager});

    // The toolbar: its own manager, six buttons in order, docking refused.
    EXPECT_EQ(manager->BarManager->Style(), bars::bmsXP);
    EXPECT_FALSE(manager->BarManager->CanCustomize());
    EXPECT_FALSE(manager->BarManager->BarCanDock(manager->Bar, bars::dsLeft, nullptr));
    EXPECT_EQ(manager->Bar->DockingStyle(), bars::dsTop);
    const std::vector<std::pair<std::string, std::string>> buttons = {
        {"Редактировать", "Редактировать маршрут"},   {"Добавить", "Добавить маршрут в список"},
        {"Удалить", "Удалить маршрут из списка"},     {"Удалить все", "Удалить все маршруты из списка"},
        {"Переместить вверх", "Переместить маршрут вверх"}, {"Переместить вниз", "Переместить маршрут вниз"}};
    bars::TdxBarItemLinks* links = manager->Bar->ItemLinks();
    ASSERT_EQ(links->Count(), 6);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(links->LinkAt(i)->Item()->Caption(), buttons[static_cast<std::size_t>(i)].first);
        EXPECT_EQ(links->LinkAt(i)->Item()->Hint(), buttons[static_cast<std::size_t>(i)].second);
    }

    Add(manager, RouteFile("m5.mrc", routes::mkMejdugorodM, "105", "Москва", "Тверь", 4));
    Add(manager, RouteFile("m1.mrc", routes::mkPrigorod, "101", "", "", 3));
    Add(manager, RouteFile("m3.mrc", routes::mkGorodM, "3", "Центральный рынок и вокзал", "Северный посёлок"));
    Add(manager, RouteFile("m0.mrc", routes::mkGorod, "7"));
    Add(manager, RouteFile("m2.mrc", routes::mkMejdugorod, "202", "", "", 3));
    Add(manager, RouteFile("m4.mrc", routes::mkPrigorodM, "104", "Вокзал", "Дачи", 3));
    EXPECT_TRUE(manager->GetModified());
    EXPECT_EQ(manager->FocusedRow(), 5);
    const std::vector<std::string> shown = Shown(manager->View);
    ASSERT_EQ(shown.size(), 6u);
    EXPECT_EQ(shown[0], "1 | 105 | Москва-Тверь | " + Path("m5.mrc") + " | Междугородный расширенный | 4 | 108");
    EXPECT_EQ(shown[1], "2 | 101 |  | " + Path("m1.mrc") + " | Пригородный-ручной | 3 | 84");
    EXPECT_EQ(shown[2], "3 | 3 | Центральный рынок-Северный посёлок | " + Path("m3.mrc") + " | Городской расширенный | 0 | 48");
    EXPECT_EQ(shown[3], "4 | 7 |  | " + Path("m0.mrc") + " | Городской | 0 | 13");
    EXPECT_NE(shown[4].find("| Междугородный |"), std::string::npos) << shown[4];
    EXPECT_NE(shown[5].find("| Пригородный расширенный |"), std::string::npos) << shown[5];
    ExpectTextsFit(manager->View, manager->ColTyp);
    Screenshot("route_list_manager.png");

    // Moves: the focused row goes, the numbers stay in order; none past the
    // ends.
    manager->FocusRow(0);
    manager->UpClick();
    manager->DownClick();
    EXPECT_EQ(manager->FocusedRow(), 1);
    manager->FocusRow(5);
    manager->DownClick();
    manager->UpClick();
    manager->DeleteClick();
    EXPECT_EQ(Files(manager), (std::vector<std::string>{"m1.mrc", "m5.mrc", "m3.mrc", "m0.mrc", "m2.mrc"}));
    EXPECT_EQ(Shown(manager->View)[4].substr(0, 4), "5 | ");

    // "Сохранить" of the main window saves the list under a name it asks for.
    const std::string list = Path("routes.mrl");
    std::string said;
    Play({TypeInto("Сохранить как", list), Keys("Сохранить как", {VK_RETURN}), Answer("Информация", VK_RETURN, &said)},
         [this] { main->FileSave->Execute(); });
    EXPECT_EQ(said, "Список маршрутов сохранен");
    EXPECT_FALSE(manager->GetModified());
    EXPECT_EQ(manager->Caption(), "Менеджер маршрутов - " + list);

    // Emptied without asking; opening the file through the main window asks
    // about the change first and brings the same rows back.
    manager->DeleteAllClick();
    EXPECT_TRUE(Shown(manager->View).empty());
    Play({TypeInto("Открыть", list), Keys("Открыть", {VK_RETURN}), Click("Подтверждение", "No", &said)},
         [this] { main->FileOpen->Execute(); });
    EXPECT_EQ(said, "Список маршрутов был изменен. Сохранить список?");
    EXPECT_EQ(Files(manager), (std::vector<std::string>{"m1.mrc", "m5.mrc", "m3.mrc", "m0.mrc", "m2.mrc"}));
    EXPECT_FALSE(manager->GetModified());
}

TEST_F(FormManagerTest, ASavedRouteRefreshesItsRowAndEditOpensTheFocusedRoute) {
    app::TFormManager* manager = Open();
    Add(manager, RouteFile("m3.mrc", routes::mkGorodM, "3", "Центр", "Парк"));
    Add(manager, RouteFile("m4.mrc", routes::mkPrigorodM, "104", "Вокзал", "Дачи", 3));
    manager->FocusRow(0);
    manager->EditClick();
    Pump();
    auto* route = dynamic_cast<app::TFormGorodM*>(main->ActiveMDIChild());
    ASSERT_NE(route, nullptr);
    EXPECT_EQ(route->MarchData->FileName, Path("m3.mrc"));
    route->EditNumMarch->SetFocus();
    Pump();
    Press(VK_END);
    Type("3");
    Pump();
    Play({Answer("Информация", VK_RETURN)}, [route] { route->SaveMarch(false); });
    EXPECT_EQ(manager->List().Row(0).NumMarch, "33");
    EXPECT_EQ(manager->View->DataController()->GetDisplayText(0, manager->ColNumMarch->Index()), "33");
}

TEST_F(FormManagerTest, ClosingAChangedListAsksAndCancelKeepsTheWindow) {
    app::TFormManager* manager = Open();
    Add(manager, RouteFile("m3.mrc", routes::mkGorodM, "3", "Центр", "Парк"));
    std::string said;
    Play({Click("Подтверждение", "Cancel", &said)}, [manager] { manager->Close(); });
    Pump();
    EXPECT_EQ(said, "Список маршрутов был изменен. Сохранить список?");
    EXPECT_EQ(app::FormManager(), manager);
    Play({Click("Подтверждение", "No")}, [manager] { manager->Close(); });
    Pump();
    EXPECT_EQ(app::FormManager(), nullptr);
    EXPECT_EQ(main->MDIChildCount(), 0);
    EXPECT_TRUE(main->WindowMenuForms().empty());
}

TEST_F(FormManagerTest, ARouteFailingItsChecksStopsTheWriteAndOpensInAnEditor) {
    app::TFormManager* manager = Open();
    Add(manager, RouteFile("m3.mrc", routes::mkGorodM, "3", "Центр", "Парк"));
    Add(manager, RouteFile("m4.mrc", routes::mkPrigorodM, "104", "Вокзал", "Дачи", 3));
    Add(manager, RouteFile("bad.mrc", routes::mkGorodM, "", "Без", "номера"));
    std::string said;
    // The main window's "Записать в ККМ" reaches the active manager.
    Play({Answer("Ошибка", VK_RETURN, &said)}, [this] { main->SaveToPort->Execute(); });
    Pump();
    EXPECT_EQ(said, "Ошибка формирования: Поле \"Номер маршрута\" не может быть пустым");
    auto* route = dynamic_cast<app::TFormMarch*>(main->ActiveMDIChild());
    ASSERT_NE(route, nullptr);
    EXPECT_EQ(route->MarchData->FileName, Path("bad.mrc"));
    EXPECT_EQ(manager->FocusedRow(), 2);
}

// A row whose route file was deleted or spoilt since it was added: writing
// the list names the file in every message and stops at that row; a row
// whose file is gone shows it is missing, not what the file held.
TEST_F(FormManagerTest, ARowWhoseFileIsGoneOrSpoiltIsNamedAndShownMissing) {
    app::TFormManager* manager = Open();
    Add(manager, RouteFile("m3.mrc", routes::mkGorodM, "3", "Центр", "Парк"));
    const std::string gone = RouteFile("m4.mrc", routes::mkPrigorodM, "104", "Вокзал", "Дачи", 3);
    Add(manager, gone);
    ASSERT_EQ(Shown(manager->View)[1], "2 | 104 | Вокзал-Дачи | " + gone + " | Пригородный расширенный | 3 | 93");
    std::filesystem::remove(gone);

    std::string said;
    Play({Answer("Ошибка", VK_RETURN, &said)}, [this] { main->SaveToPort->Execute(); });
    Pump();
    EXPECT_EQ(said, "Не могу открыть файл\n" + gone + ": нет такого файла");
    EXPECT_EQ(Shown(manager->View)[1], "2 |  | Файл не найден | " + gone + " | Не определен | 0 | 0");
    EXPECT_EQ(manager->FocusedRow(), 1);
    EXPECT_EQ(main->MDIChildCount(), 1);
    Screenshot("manager_missing_file.png");

    // "Редактировать" on it says the same and opens nothing.
    said.clear();
    Play({Answer("Ошибка", VK_RETURN, &said)}, [manager] { manager->EditClick(); });
    EXPECT_EQ(said, "Не могу открыть файл\n" + gone + ": нет такого файла");
    EXPECT_EQ(main->MDIChildCount(), 1);

    // Back again, the row shows the route once more.
    RouteFile("m4.mrc", routes::mkPrigorodM, "104", "Вокзал", "Дачи", 3);
    manager->RefreshRows();
    EXPECT_EQ(Shown(manager->View)[1], "2 | 104 | Вокзал-Дачи | " + gone + " | Пригородный расширенный | 3 | 93");

    // Spoilt: the route data's messages name the file.
    std::ofstream(gone, std::ios::binary | std::ios::trunc) << "x";
    std::vector<std::string> messages(2);
    Play({Answer("Ошибка", VK_RETURN, &messages[0]), Answer("Ошибка", VK_RETURN, &messages[1])},
         [this] { main->SaveToPort->Execute(); });
    Pump();
    const std::string version = "\n" + gone + ": неизвестная версия формата 7";
    EXPECT_EQ(messages, (std::vector<std::string>{"Не могу определить формат маршрута" + version,
                                                  "Не могу открыть файл" + version}));
    EXPECT_EQ(manager->FocusedRow(), 1);

    // A route saved elsewhere refreshes the rows: a file gone meanwhile shows
    // missing at once.
    std::filesystem::remove(gone);
    manager->RefreshRows();
    EXPECT_EQ(Shown(manager->View)[1], "2 |  | Файл не найден | " + gone + " | Не определен | 0 | 0");
    manager->SetModified(false);
}

// A list file some of whose lines cannot become rows: opening it says which
// and why; saving over it asks first, "Нет" leaving the file whole.
TEST_F(FormManagerTest, LinesLeftOutOfAListAreToldAndSavingOverThemAsks) {
    const std::string a = RouteFile("a.mrc", routes::mkGorod, "1");
    const std::string gone = Path("gone.mrc");
    std::string bytes = a + "\r\n" + gone + "\r\n\r\n";
    for (int i = 0; i < 259; ++i) bytes += a + "\r\n";
    const std::string list = Path("big.mrl");
    std::ofstream(list, std::ios::binary) << bytes;

    std::string told;
    Play({TypeInto("Открыть", list), Keys("Открыть", {VK_RETURN}), Answer("Предупреждение", VK_RETURN, &told)},
         [this] { main->FileOpen->Execute(); });
    app::TFormManager* manager = app::FormManager();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->List().Count(), 255);
    EXPECT_EQ(told, "Не все строки файла " + list + " вошли в список:\n" + "строка 2: " + gone +
                        ": нет такого файла\nстроки 258–262: в списке не больше 255 маршрутов");
    EXPECT_FALSE(manager->GetModified());

    // Ctrl+S asks; "Нет" writes nothing.
    auto save = [this] { PressCtrlS(); };
    std::string asked;
    Play({Click("Подтверждение", "No", &asked)}, save);
    EXPECT_EQ(asked, "Не все строки файла " + list + " вошли в список:\n" + "строка 2: " + gone +
                         ": нет такого файла\nстроки 258–262: в списке не больше 255 маршрутов\n"
                         "Записать список поверх файла? Этих строк в нем не останется.");
    EXPECT_EQ(FileBytes(list), bytes);

    // "Да" writes the rows; the next save asks no more.
    std::string said;
    Play({Click("Подтверждение", "Yes"), Answer("Информация", VK_RETURN, &said)}, save);
    EXPECT_EQ(said, "Список маршрутов сохранен");
    std::string rows;
    for (int i = 0; i < 255; ++i) rows += a + "\r\n";
    EXPECT_EQ(FileBytes(list), rows);
    Play({Answer("Информация", VK_RETURN)}, save);
}

// A list file that cannot be read or written is named with the cause; a
// failed save leaves the dialogs in the folder they were in.
TEST_F(FormManagerTest, ListFileErrorsNameTheFileAndWhy) {
    app::TFormManager* manager = Open();
    Add(manager, RouteFile("m0.mrc", routes::mkGorod, "7"));
    const std::filesystem::path before = std::filesystem::current_path();
    std::string said;
    Play({TypeInto("Сохранить как", "/proc/x.mrl"), Keys("Сохранить как", {VK_RETURN}),
          Answer("Ошибка", VK_RETURN, &said)},
         [this] { main->FileSave->Execute(); });
    EXPECT_EQ(said.substr(0, said.find('\n')), "Не могу сохранить файл");
    EXPECT_EQ(said.substr(said.find('\n') + 1, std::string("/proc/x.mrl: ").size()), "/proc/x.mrl: ");
    EXPECT_GT(said.size(), std::string("Не могу сохранить файл\n/proc/x.mrl: ").size());
    EXPECT_EQ(std::filesystem::current_path(), before);
    EXPECT_TRUE(manager->GetModified());

    std::filesystem::create_directory(Path("folder.mrl"));
    said.clear();
    manager->SetModified(false);
    Play({Answer("Ошибка", VK_RETURN, &said)}, [manager, this] { manager->OpenList(Path("folder.mrl")); });
    EXPECT_EQ(said, "Не могу открыть файл\n" + Path("folder.mrl") + ": это не файл");
}

TEST_F(FormManagerTest, TheCatalogueIsReadAndARouteReadOrDeleted) {
    auto simulator = std::make_unique<vemtar9::sim::RegisterSimulator>(5, 123456);
    simulator->AttachTo(1);
    ASSERT_NE(routes::Vemtar9Dll, nullptr);

    // An empty register: no rows, nothing taken, OK does nothing.
    {
        app::TFormSelMarch dialog(Application, app::smRead);
        ASSERT_TRUE(dialog.FillFromKKM());
        EXPECT_EQ(dialog.Caption(), "Прочитать маршрут");
        EXPECT_TRUE(Shown(dialog.View).empty());
        EXPECT_EQ(dialog.ProgressSize->Position(), 0);
        EXPECT_GT(dialog.ProgressSize->Properties()->Max(), 0);
        EXPECT_NE(dialog.LabelTypKKMDesc->Caption().find(" №123456"), std::string::npos) << dialog.LabelTypKKMDesc->Caption();
        dialog.btnOKClick(nullptr);
        EXPECT_EQ(main->MDIChildCount(), 0);
    }

    // Two routes written from a list, the questions on the register's
    // rounding and tariffs answered yes.
    app::TFormManager* manager = Open();
    Add(manager, RouteFile("m3.mrc", routes::mkGorodM, "3", "Центр", "Парк"));
    Add(manager, RouteFile("m4.mrc", routes::mkPrigorodM, "104", "Вокзал", "Дачи", 3));
    // The window waits inside its command: it refuses to close meanwhile.
    std::string said, closing;
    Play({[manager] {
              if (ActiveCaption() != "Подтверждение") return false;
              manager->Close();
              return true;
          },
          Answer("Ошибка", VK_RETURN, &closing), Answer("Подтверждение", VK_RETURN), Answer("Информация", VK_RETURN),
          Answer("Подтверждение", VK_RETURN), Answer("Информация", VK_RETURN), Answer("Информация", VK_RETURN, &said)},
         [manager] { manager->WriteListToKKM(); });
    EXPECT_EQ(closing, "ККМ занята: дождитесь окончания обмена");
    EXPECT_EQ(app::FormManager(), manager);
    EXPECT_EQ(said, "Список маршрутов успешно записан в ККМ");
    ASSERT_EQ(simulator->MarchCount(), 2);

    {
        app::TFormSelMarch dialog(Application, app::smRead);
        ASSERT_TRUE(dialog.FillFromKKM());
        const std::vector<std::string> shown = Shown(dialog.View);
        ASSERT_EQ(shown.size(), 2u);
        EXPECT_EQ(shown[0], "1 | 3 | Центр-Парк | Городской расширенный | 0 | 48");
        EXPECT_EQ(shown[1], "2 | 104 | Вокзал-Дачи | Пригородный расширенный | 3 | 93");
        EXPECT_EQ(dialog.ProgressSize->Position(), 48 + 15 * 3 + 48);
        dialog.Show();
        Pump();
        ExpectTextsFit(dialog.View, dialog.ColTyp);
        Screenshot("route_catalogue_read.png");
    }
    // The first route read through the main window's command: its window
    // comes up active and the user's next key is its own.
    Play({Keys("Прочитать маршрут", {VK_RETURN})}, [this] { main->ReadInPort->Execute(); });
    Pump();
    auto* route = dynamic_cast<app::TFormGorodM*>(main->ActiveMDIChild());
    ASSERT_NE(route, nullptr);
    EXPECT_EQ(route->MarchData->NumMarchText(), "3");
    EXPECT_EQ(ActiveCaption(), "Trevanto - [Городской расширенный маршрут - ККМ №123456]");
    EXPECT_EQ(Screen->ActiveForm(), route);
    bool asked = false;
    Play({[&] {
              if (ActiveCaption() != "Сохранить как") return false;
              asked = true;
              screen->PressKey(VK_ESCAPE);
              return true;
          }},
         [this] { PressCtrlS(); });
    EXPECT_TRUE(asked) << "Ctrl+S did not reach the route window";

    std::string deleted;
    Play({Shot("Удалить маршрут", "route_catalogue_delete.png"), Keys("Удалить маршрут", {VK_RETURN}),
          Answer("Информация", VK_RETURN, &deleted)},
         [this] { main->DeleteMarch->Execute(); });
    EXPECT_EQ(deleted, "Маршрут успешно удален");
    EXPECT_EQ(simulator->MarchCount(), 1);
    routes::FreeVemtar9Dll();
    simulator.reset();
}

}  // namespace
}  // namespace app_test
