// The editor with the real driver library against the simulated register:
// a new city route composed, saved, written with both questions answered by
// keys and read back; a route priced by distance composed, its fares
// compared with the route data's own, saved, reopened, written and read back;
// and what the program refuses while an exchange runs
// (erasing, closing the route, closing the program) and how the program
// closes when the user stops the exchange.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <optional>

#include "app/city_editors.h"
#include "app/form_prigorod_m.h"
#include "app/form_sel_type_march.h"
#include "app/main_form.h"
#include "app/march_forms.h"
#include "app/startup.h"
#include "app/tests/app_fixture.h"
#include "platform/forms/actions.h"
#include "platform/forms/application.h"
#include "platform/forms/screen.h"
#include "platform/user/keys.h"
#include "register_simulator.h"
#include "routes/default_tariffs.h"
#include "routes/kkm_commands.h"
#include "routes/march_data.h"
#include "routes/vemtar9_dll.h"
#include "ui/controls/buttons/radio_group.h"
#include "ui/controls/tabs/tab_control.h"
#include "ui/controls/tabs/tabs.h"
#include "ui/data/controller/data_controller.h"
#include "ui/editors/edit_properties.h"
#include "ui/editors/mask_edit.h"
#include "ui/editors/text_edit.h"
#include "ui/editors_ext/currency_edit.h"
#include "ui/grid/table/grid_column.h"
#include "ui/grid/table/table_view.h"

namespace app_test {
namespace {

using namespace platform;

// Each test drives the real program through a script: Play starts a command and feeds its list of
// steps to the dialogs that command opens, so a step's place in the list must match the order in
// which the windows appear. The fixture starts the program with a register simulator, and Compose
// fills one city route for two of the tests. Routes are then reopened from disk or from the
// simulator in second editor windows and compared by raw header bytes, displayed text and fares.
// HeaderBytes and ExpectRouteFares work on a form's MarchData, so what was typed must reach it
// through FormToData first.
const char* const Busy = "ККМ занята: дождитесь окончания обмена";

// The route header in hexadecimal, for a readable difference.
std::string HeaderBytes(app::TFormMarch* form) {
    // Unsigned bytes keep both halves within 0 to 15 when they index the digits. With a signed
    // char, a byte of 0x80 or more would shift to a negative index. Byte 0x4d becomes "4d ".
    const auto* bytes = reinterpret_cast<const unsigned char*>(&form->MarchData->Header);
    std::string hex;
    for (std::size_t i = 0; i < sizeof(routes::TMarchHeader); ++i) {
        static const char digits[] = "0123456789abcdef";
        hex += digits[bytes[i] >> 4];
        hex += digits[bytes[i] & 15];
        hex += ' ';
    }
    return hex;
}

// Every fare the matrix shows on each tab equals the route data's own
// computation; `empty` cells (row, column) show none.
void ExpectRouteFares(app::TFormPrigorodM* form, const std::vector<std::pair<int, int>>& empty = {}) {
    // Brings the typed values into MarchData, which the computation below reads. A failed ASSERT
    // leaves only this helper, not the test that called it, so the test goes on after the failure
    // is recorded.
    ASSERT_TRUE(form->FormToData());
    // The fares are recomputed in a separate object, so the expected values do not come from what
    // the grid already shows.
    routes::TMarchData march = *form->MarchData;
    march.CalcTarifs();
    const int n = form->GetOstRowCount();
    const int tabs = form->TabControlStoim->Tabs()->Count();
    for (int tab = 0; tab < tabs; ++tab) {
        form->TabControlStoim->SetTabIndex(tab);
        // Numbers the pairs with r < c row by row, in the order Tarifs stores them. With 5 stops,
        // (0,1) to (0,4) are 0 to 3 and (1,3) is 5. The increment sits in the loop header, so a
        // cell skipped by `continue` is still counted and later cells keep their index.
        std::size_t cell = 0;
        for (int r = 0; r + 1 < n; ++r)
            for (int c = r + 1; c < n; ++c, ++cell) {
                SCOPED_TRACE(std::to_string(tab) + ": " + std::to_string(r) + "," + std::to_string(c));
                const std::optional<routes::Currency> shown = app::TStopGridForm::FareCell(form->ViewTarifs, r, c);
                if (std::find(empty.begin(), empty.end(), std::pair{r, c}) != empty.end()) {
                    EXPECT_EQ(shown, std::nullopt);
                    continue;
                }
                ASSERT_TRUE(shown.has_value());
                // The fares of one pair lie side by side, one for each tab. With 2 tabs, cell 5 on
                // tab 1 is at 5 * 2 + 1 = 11.
                const long double fare = march.Tarifs[cell * tabs + tab];
                // Currency holds an amount as a whole number of ten-thousandths, so 32.5 is
                // 325000. Rounding to the nearest rather than cutting off keeps a fare stored just
                // below its exact value from coming out one unit low.
                EXPECT_EQ(*shown, static_cast<routes::Currency>(std::llround(fare * 10000.0L)));
            }
    }
    // The form goes back to its first tab, so a later call or typing does not depend on which tab
    // was checked last.
    form->TabControlStoim->SetTabIndex(0);
}


class ExchangeTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        StartWithRegister(4);
        // These are program-wide variables. Setting them after the start, and again for each test,
        // makes the rounding independent of what the start or an earlier test left in them.
        routes::Rounds2_2Sep = 100;
        routes::Rounds2_2 = 2;
        routes::Rounds2_2Vec = 1;
    }

    // "Создать" with the first kind, which starts checked, and the fields typed.
    app::TFormGorodM* Compose() {
        Play({Keys("Создать новый маршрут", {VK_RETURN})}, [this] { main->FileNew->Execute(); });
        auto* form = dynamic_cast<app::TFormGorodM*>(main->ActiveMDIChild());
        // ASSERT macros need a function returning void, so failure is reported as nullptr and each
        // caller asserts on the result before using it.
        if (!form) return nullptr;
        auto field = [&](editors::TcxCustomEdit* edit, const std::string& text) {
            // Keys go to whichever control has the focus. Pump lets the focus change take effect
            // before the text is typed.
            edit->SetFocus();
            Pump();
            Type(text);
        };
        field(form->EditNumMarch, "77");
        field(form->EditNameMarch1, "Вокзал");
        field(form->EditNameMarch2, "Аэропорт");
        field(form->EditGroup, "2");
        field(form->EditStrahSbor, "2");
        field(form->EditStoim, "32");
        // Leaving the last field ends its edit, so no typed value is still pending when the test
        // goes on to save or write the route.
        form->EditNumMarch->SetFocus();
        Pump();
        return form;
    }

};

TEST_F(ExchangeTest, ANewRouteIsSavedWrittenAndReadBackTheSame) {
    app::TFormGorodM* form = Compose();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->Caption(), "Новый городской расширенный маршрут");
    const std::string path = Path("route77.mrc");
    Play({TypeInto("Сохранить как", path), Keys("Сохранить как", {VK_RETURN}), Keys("Информация", {VK_RETURN})},
         [this] { main->FileSave->Execute(); });
    ASSERT_TRUE(std::filesystem::exists(path));

    // Sized in advance because the steps keep pointers to the elements. Growing the vector later
    // would leave those pointers dangling.
    std::vector<std::string> said(5);
    // Enter accepts both questions, so the rounding and then the tariffs are written, each with
    // its own confirmation, before the route itself. A step out of this order would wait for a
    // window that is not there.
    Play({Answer("Подтверждение", VK_RETURN, &said[0]), Answer("Информация", VK_RETURN, &said[1]),
          Answer("Подтверждение", VK_RETURN, &said[2]), Answer("Информация", VK_RETURN, &said[3]),
          Answer("Информация", VK_RETURN, &said[4])},
         [this] { main->SaveToPort->Execute(); });
    EXPECT_EQ(said, (std::vector<std::string>{
                        "Округление в ККМ не идентично округлению в маршруте. Записать округление в ККМ?",
                        "Округление успешно записано в ККМ",
                        "Тарифы в ККМ не идентичны тарифам по умолчанию. Записать тарифы по умолчанию в ККМ?",
                        "Тарифы успешно записаны в ККМ", "Маршрут успешно записан в ККМ"}));
    EXPECT_EQ(simulator->MarchCount(), 1);

    // The cast relies on CreateMarchForm returning the editor class that belongs to the kind
    // passed in.
    auto* back = static_cast<app::TFormGorodM*>(app::CreateMarchForm(routes::mkGorodM));
    ASSERT_TRUE(back->OpenFromKKM("123456", 0));
    EXPECT_EQ(back->Caption(), "Городской расширенный маршрут - ККМ №123456");
    EXPECT_FALSE(back->IsModified());
    // HeaderBytes reads MarchData, not the editors. Filling it from the editors first means the
    // comparison also covers the way from the data into the fields and back.
    ASSERT_TRUE(back->FormToData());
    EXPECT_EQ(HeaderBytes(back), HeaderBytes(form));
    EXPECT_EQ(back->EditNameMarch2->DisplayText(), "Аэропорт");
    EXPECT_EQ(back->EditStoim->DisplayText(), "32,00р");

    // The file is compared with the copy from the register, which already equals the composed
    // route, so all three headers must agree.
    auto* file = static_cast<app::TFormGorodM*>(app::CreateMarchForm(routes::mkGorodM));
    ASSERT_TRUE(file->OpenFile(path));
    ASSERT_TRUE(file->FormToData());
    EXPECT_EQ(HeaderBytes(file), HeaderBytes(back));
}

TEST_F(ExchangeTest, WhileAnExchangeRunsErasingAndClosingAreRefusedUntilTheUserStopsIt) {
    app::TFormGorodM* form = Compose();
    ASSERT_NE(form, nullptr);
    std::vector<std::string> said;
    std::string routeQuestion;
    // Builds a step that returns false until the expected window is active, then records its
    // message and presses the key. The message is read first because the key closes the window.
    // The caption is captured by value, since the step runs after the argument passed here is
    // gone.
    auto note = [&](const std::string& caption, std::uint16_t key) {
        return [this, &said, caption, key] {
            if (ActiveCaption() != caption) return false;
            said.push_back(ActiveMessage());
            screen->PressKey(key);
            return true;
        };
    };
    // The first question holds the command between its exchanges.
    Play({[this] {
              // The command is now waiting inside its own question, so the register counts as busy
              // while the steps below try other commands. The steps that call Close check no
              // caption. They rely on the note before them having dismissed its message.
              if (ActiveCaption() != "Подтверждение") return false;
              main->ClearMarch->Execute();
              return true;
          },
          note("Ошибка", VK_RETURN),
          [this, form] {
              form->Close();
              return true;
          },
          note("Ошибка", VK_RETURN),
          [this] {
              main->Close();
              return true;
          },
          note("Подтверждение", VK_ESCAPE),
          [this] {
              main->Close();
              return true;
          },
          note("Подтверждение", VK_RETURN),
          // The rounding and tariff questions, then the command's own result.
          note("Подтверждение", VK_ESCAPE), note("Подтверждение", VK_ESCAPE), note("Информация", VK_RETURN),
          // The close goes on: the changed route asks its question.
          Click("Подтверждение", "No", &routeQuestion)},
         [this] {
             // Agreeing to stop does not cut the command short: its two questions still come, are
             // declined with Escape, and the route is written. The close follows after Execute
             // returns, so the loop gives it up to 20 turns. The limit turns a close that never
             // comes into a failed check instead of a hang.
             main->SaveToPort->Execute();
             for (int i = 0; i < 20 && !Application->Terminated(); ++i) {
                 screen->Advance(100);
                 Pump();
             }
         });
    const std::string stop = "Идет обмен с ККМ. Прервать обмен и закрыть программу?";
    // Stops here on a wrong count, because the lines below index up to said[6]. Entries 4 and 5
    // are the rounding and tariff questions, which are counted but not compared.
    ASSERT_EQ(said.size(), 7u);
    EXPECT_EQ(said[0], Busy);
    EXPECT_EQ(said[1], Busy);
    EXPECT_EQ(said[2], stop);
    EXPECT_EQ(said[3], stop);
    EXPECT_EQ(said[6], "Маршрут успешно записан в ККМ");
    EXPECT_EQ(routeQuestion, "Маршрут был изменен. Сохранить маршрут?");
    EXPECT_EQ(simulator->MarchCount(), 1);
    EXPECT_TRUE(Application->Terminated());
    EXPECT_FALSE(routes::KKMBusy());
    // The program ends: binding freed, settings saved.
    program.reset();
    EXPECT_EQ(routes::Vemtar9Dll, nullptr);
    EXPECT_TRUE(std::filesystem::exists(Path("Trevanto.ini")));
}

TEST_F(ExchangeTest, ADistanceRouteIsComposedPricedSavedWrittenAndReadBackTheSame) {
    // The second kind of the dialog's list, chosen with the mouse's stand-in.
    Play({[] {
              // The dialog is recognised by its class. The choice must be made before the next
              // step presses Enter, or the first kind would be created.
              auto* dialog = dynamic_cast<app::TFormSelTypeMarch*>(Screen->ActiveForm());
              if (!dialog) return false;
              dialog->RadioGroup->SetItemIndex(1);
              return true;
          },
          Keys("Создать новый маршрут", {VK_RETURN})},
         [this] { main->FileNew->Execute(); });
    auto* form = dynamic_cast<app::TFormPrigorodM*>(main->ActiveMDIChild());
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->Caption(), "Новый пригородный расширенный маршрут");
    auto field = [&](editors::TcxCustomEdit* edit, const std::string& text) {
        edit->SetFocus();
        Pump();
        Type(text);
    };
    field(form->EditNumMarch, "512");
    field(form->EditNameMarch1, "Вокзал");
    field(form->EditNameMarch2, "Аэропорт");
    field(form->EditGroup, "4");
    field(form->EditStrahSbor, "3");
    field(form->EditKolOst, "5");
    form->EditNumMarch->SetFocus();
    Pump();
    // The number of stops typed above sets the number of grid rows, and the cells below are filled
    // by row index.
    ASSERT_EQ(form->GetOstRowCount(), 5);
    // A cell typed into and left by Enter, as a user fills the grids.
    auto cell = [&](grid::TcxGridTableView* view, grid::TcxGridColumn* column, int row, const std::string& text) {
        // The focus goes to the grid first, then to the row, then to the column, so that the typed
        // text lands in the intended cell.
        view->Site()->SetFocus();
        view->DataController()->ChangeFocusedRowIndex(row);
        view->SetFocusedItem(column);
        Pump();
        Type(text);
        screen->PressKey(VK_RETURN);
        Pump();
    };
    const char* names[] = {"Вокзал", "Рынок", "Завод", "Поселок", "Аэропорт"};
    for (int i = 0; i < 5; ++i) cell(form->ViewNameOst, form->ColNameOstName, i, names[i]);
    // Checked in a second loop, after all five names are in, so a later entry that disturbed an
    // earlier row would show.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(form->ViewNameOst->DataController()->GetValue(i, form->ColNameOstName->Index()).ToString(),
                  names[i]);
    // Row i holds the distance from stop i to stop i + 1. Row 1 is left out on purpose, so only
    // pairs that do not cross from stop 1 to stop 2 have a fare: (0,1), (2,3), (2,4) and (3,4).
    cell(form->ViewRast, form->ColRastKm, 0, "10");
    cell(form->ViewRast, form->ColRastKm, 2, "5");
    cell(form->ViewRast, form->ColRastKm, 3, "2,5");
    // The rows that cross the missing distance stay empty from there on.
    ExpectRouteFares(form, {{0, 2}, {0, 3}, {0, 4}, {1, 2}, {1, 3}, {1, 4}});
    // Fills the gap, so all 10 pairs must now show a fare. The whole way (0,4) is 10 + 7.25 + 5 +
    // 2.5 = 24.75.
    cell(form->ViewRast, form->ColRastKm, 1, "7,25");
    ExpectRouteFares(form);
    EXPECT_TRUE(form->IsModified());

    const std::string path = Path("route512.mrc");
    Play({TypeInto("Сохранить как", path), Keys("Сохранить как", {VK_RETURN}), Keys("Информация", {VK_RETURN})},
         [this] { main->FileSave->Execute(); });
    ASSERT_TRUE(std::filesystem::exists(path));
    EXPECT_FALSE(form->IsModified());
    const std::string saved = FileBytes(path);

    auto* file = static_cast<app::TFormPrigorodM*>(app::CreateMarchForm(routes::mkPrigorodM));
    ASSERT_TRUE(file->OpenFile(path));
    ExpectRouteFares(file);
    ASSERT_TRUE(file->FormToData());
    // Writes the reopened route over the same file. Equal bytes then mean that loading into the
    // editors and collecting the data again changed nothing that is stored.
    ASSERT_TRUE(file->MarchData->SaveToFile());
    EXPECT_EQ(FileBytes(path), saved);

    std::vector<std::string> said(5);
    Play({Answer("Подтверждение", VK_RETURN, &said[0]), Answer("Информация", VK_RETURN, &said[1]),
          Answer("Подтверждение", VK_RETURN, &said[2]), Answer("Информация", VK_RETURN, &said[3]),
          Answer("Информация", VK_RETURN, &said[4])},
         [this] { main->SaveToPort->Execute(); });
    EXPECT_EQ(said[4], "Маршрут успешно записан в ККМ");
    EXPECT_EQ(simulator->MarchCount(), 1);

    auto* back = static_cast<app::TFormPrigorodM*>(app::CreateMarchForm(routes::mkPrigorodM));
    ASSERT_TRUE(back->OpenFromKKM("123456", 0));
    ASSERT_TRUE(back->FormToData());
    ASSERT_TRUE(form->FormToData());
    EXPECT_EQ(HeaderBytes(back), HeaderBytes(form));
    // The header bytes do not cover the distances between stops or the stop names, so these are
    // compared separately.
    EXPECT_EQ(back->MarchData->Rasts, form->MarchData->Rasts);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(back->MarchData->OstName(i), names[i]);
    ExpectRouteFares(back);
}

}  // namespace
}  // namespace app_test
