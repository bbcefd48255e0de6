// The register commands when the register cannot finish or cannot take what
// is written: a route write cut off with the line gone tells that the
// register may keep the route incomplete and what to do, reading it then says
// it is damaged, writing it again makes it whole; a route list for a register
// that cannot take it is refused before the register changes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/form_manager.h"
#include "app/form_march.h"
#include "app/main_form.h"
#include "app/march_forms.h"
#include "app/tests/app_fixture.h"
#include "platform/forms/actions.h"
#include "platform/forms/application.h"
#include "platform/user/keys.h"
#include "register_simulator.h"
#include "routes/default_tariffs.h"
#include "routes/march_data.h"
#include "routes/vemtar9_dll.h"

namespace app_test {
namespace {

using namespace platform;
using vemtar9::sim::Fault;

class RegisterFaultsTest : public AppTest {
protected:
    // Answers every question about the register's rounding and tariffs with
    // "No", then records the box captioned `caption`, pictured in `png`.
    Step Outcome(const std::string& caption, std::string* said, const std::string& png = "") {
        return [this, caption, said, png] {
            if (ActiveCaption() == "Подтверждение") {
                screen->PressKey(VK_ESCAPE);
                return false;
            }
            if (ActiveCaption() != caption) return false;
            if (!png.empty()) Screenshot(png);
            *said = ActiveMessage();
            screen->PressKey(VK_RETURN);
            return true;
        };
    }

    // Memory writes and route-list changes the program sent.
    std::size_t Writes() const {
        std::size_t n = 0;
        for (const vemtar9::sim::Frame& f : simulator->Frames()) n += f.Direction() == 1;
        return n;
    }

};

struct CutOffCase {
    int model;
    std::uint8_t kind;
    std::uint16_t body;  // where the body of the register's first route starts
    const char* title;
    const char* advice;
};

class CutOffWriteTest : public RegisterFaultsTest, public ::testing::WithParamInterface<CutOffCase> {};

TEST_P(CutOffWriteTest, TheBoxSaysTheRouteMayBeIncompleteReadingSaysItIsDamagedAndWritingAgainMendsIt) {
    const CutOffCase& c = GetParam();
    StartWithRegister(c.model);
    const std::string path = RouteFile("r63.mrc", c.kind, "63", "Вокзал", "Аэропорт", 20);
    app::TFormMarch* form = app::CreateMarchForm(c.kind);
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(form->OpenFile(path));
    Pump();

    // The line goes for good at the body's second block, after the register
    // placed the route.
    simulator->RunAt(c.body + 64, [this] { simulator->InjectFault(Fault::Silence, {}, 1000); });
    std::string said;
    Play({Outcome("Ошибка", &said, "register_cut_off_write_model" + std::to_string(c.model) + ".png")},
         [this] { main->SaveToPort->Execute(); });
    EXPECT_EQ(said, std::string("Ошибка работы порта: Неправильное чтение из порта\nККМ может теперь хранить маршрут ") +
                        c.title + " не полностью: запишите его в ККМ снова" + c.advice + ".");
    EXPECT_EQ(simulator->MarchCount(), 1);

    // The line is back. The catalogue lists the route; reading it says it is
    // damaged and opens no window.
    simulator->InjectFault(Fault::None);
    const int windows = main->MDIChildCount();
    Play({Keys("Прочитать маршрут", {VK_RETURN}), Outcome("Ошибка", &said)},
         [this] { main->ReadInPort->Execute(); });
    Pump();
    EXPECT_EQ(said, std::string("Ошибка ККМ: Маршрут в ККМ поврежден: контрольная сумма не совпадает\nМаршрут ") +
                        c.title + " записан в ККМ не полностью: запишите его в ККМ снова" + c.advice + ".");
    EXPECT_EQ(main->MDIChildCount(), windows);

    // Written again, it is whole and reads back.
    Play({Outcome("Информация", &said)}, [this] { main->SaveToPort->Execute(); });
    EXPECT_EQ(said, "Маршрут успешно записан в ККМ");
    EXPECT_EQ(simulator->MarchCount(), 1);
    app::TFormMarch* back = app::CreateMarchForm(c.kind);
    ASSERT_TRUE(back->OpenFromKKM("123456", 0));
    ASSERT_TRUE(back->FormToData());
    EXPECT_EQ(back->MarchData->OstName(19), "Остановка 20");
}

INSTANTIATE_TEST_SUITE_P(
    Models, CutOffWriteTest,
    ::testing::Values(CutOffCase{2, routes::mkPrigorod, 0x241A + 13, "№63", " или удалите его из ККМ командой \"Удалить из ККМ\""},
                      CutOffCase{4, routes::mkPrigorodM, 0x280A + 48, "№63 \"Вокзал-Аэропорт\"", ""},
                      CutOffCase{5, routes::mkPrigorodM, 0x280A + 48, "№63 \"Вокзал-Аэропорт\"",
                                 " или удалите его из ККМ командой \"Удалить из ККМ\""}),
    [](const auto& info) { return "Model" + std::to_string(info.param.model); });

struct ListCase {
    int model;
    std::uint8_t kind;
    const char* refusal;
};

class ListRefusalTest : public RegisterFaultsTest, public ::testing::WithParamInterface<ListCase> {};

TEST_P(ListRefusalTest, AListTheRegisterCannotTakeIsRefusedBeforeItsRoundingOrTariffsChange) {
    const ListCase& c = GetParam();
    StartWithRegister(c.model);
    main->Manager->Execute();
    Pump();
    app::TFormManager* manager = app::FormManager();
    ASSERT_NE(manager, nullptr);
    for (const char* number : {"7", "8"}) {
        const std::string path = RouteFile(std::string("l") + number + ".mrc", c.kind, number, "Центр", "Парк", 3);
        Play({TypeInto("Добавить", path), Keys("Добавить", {VK_RETURN})}, [manager] { manager->AddClick(); });
        Pump();
    }
    simulator->ClearFrames();
    // No question comes: the register would change by its answer.
    std::vector<std::string> said;
    Play({[this, &said] {
             const std::string caption = ActiveCaption();
             if (caption != "Ошибка" && caption != "Подтверждение") return false;
             said.push_back(ActiveMessage());
             screen->PressKey(caption == "Ошибка" ? VK_RETURN : VK_ESCAPE);
             return caption == "Ошибка";
         }},
         [this] { main->SaveToPort->Execute(); });
    EXPECT_EQ(said, std::vector<std::string>{c.refusal});
    EXPECT_EQ(Writes(), 0u);
    EXPECT_EQ(simulator->MarchCount(), 0);
    manager->SetModified(false);
}

INSTANTIATE_TEST_SUITE_P(
    Registers, ListRefusalTest,
    ::testing::Values(ListCase{4, routes::mkPrigorodM, "Ошибка ККМ: Данная ККМ не поддерживает эту комманду"},
                      ListCase{2, routes::mkPrigorodM, "Ошибка ККМ: Данная ККМ не поддерживает этот тип маршрута"},
                      ListCase{5, routes::mkPrigorod, "Ошибка ККМ: Данная ККМ не поддерживает этот тип маршрута"}),
    [](const auto& info) { return "Model" + std::to_string(info.param.model); });

}  // namespace
}  // namespace app_test
