// The default tariff editor against the simulated register through the main
// window's commands: the rounding, then the tariffs as shown; a model
// without tariff tables refused before anything is written; and the window
// refusing to close, alone or with the program, while its command runs;
// the main window's other commands on it.
#include <gtest/gtest.h>

#include <cstring>

#include "app/form_tarifs.h"
#include "app/main_form.h"
#include "app/tests/app_fixture.h"
#include "platform/forms/actions.h"
#include "platform/forms/application.h"
#include "platform/user/keys.h"
#include "register_simulator.h"
#include "routes/default_tariffs.h"
#include "routes/kkm_commands.h"
#include "routes/settings_file.h"
#include "routes/vemtar9_dll.h"
#include "ui/editors_ext/calc_edit.h"

namespace app_test {
namespace {

using namespace platform;

// Drives the tariff editor's write to a simulated register and checks both the messages shown and
// the data the register ends up holding. The fixture sets the global defaults, opens the editor
// through the main window's command and keeps it in `form`. Each test then gives Play a list of
// steps that answer the message boxes raised while SaveToPort runs. Afterwards the tables are read
// back from the simulator or its recorded frames are searched for writes.
const char* const Busy = "ККМ занята: дождитесь окончания обмена";
const char* const OkrugWritten = "Округление успешно записано в ККМ";
const char* const TarifsWritten = "Тарифы успешно записаны в ККМ";

class TarifsExchangeTest : public AppTest {
protected:
    // The defaults are set before Tarifs->Execute so that the editor opens on them. Baggage entry
    // i gets 0.5 + i, so entry 5 is 5.5, the value the first test reads back from the register.
    void Start(int model) {
        StartWithRegister(model);
        if (HasFatalFailure()) return;
        for (int i = 0; i < routes::BagagCountTotal; ++i) routes::DefBagagTarifs.Bagag[i] = 0.5 + i;
        routes::Rounds2 = 0;
        routes::Rounds2Vec = 1;
        routes::Rounds2_2Sep = 100;
        routes::Rounds2_2 = 1;
        routes::Rounds2_2Vec = 0;
        main->Tarifs->Execute();
        Pump();
        form = app::FormTarifs();
        ASSERT_NE(form, nullptr);
        ASSERT_EQ(main->ActiveMDIChild(), form);
    }
    // Types a value the editor shows but has not saved.
    void Show(editors::TcxCalcEdit* edit, const std::string& text) {
        // Four backspaces from the end clear a text of up to four characters, enough for "4,25". A
        // longer starting value would leave its first characters in front of the new text.
        edit->SetFocus();
        Pump();
        screen->PressKey(VK_END);
        screen->PressKey(VK_BACK);
        screen->PressKey(VK_BACK);
        screen->PressKey(VK_BACK);
        screen->PressKey(VK_BACK);
        Type(text);
        // Moving the focus makes the edit give up its typed text before the command runs, so the
        // edit passed in must not be EditTarif[0] itself.
        form->EditTarif[0]->SetFocus();
        Pump();
    }
    bool AnyWrite() const {
        // Looks at what the simulator has recorded since the last ClearFrames; a nonzero direction
        // counts as a write, so reads alone leave the result false.
        for (const vemtar9::sim::Frame& frame : simulator->Frames())
            if (frame.Direction() != 0) return true;
        return false;
    }

    app::TFormTarifs* form = nullptr;
};

TEST_F(TarifsExchangeTest, TheRoundingThenTheTariffsAsShownEvenWhenTheRoundingFails) {
    struct Case {
        int model;
        bool roundingFails;
    };
    for (const Case c : {Case{4, false}, Case{5, true}}) {
        SCOPED_TRACE(std::to_string(c.model) + (c.roundingFails ? " rounding fails" : ""));
        Start(c.model);
        Show(form->EditTarif[3], "2,5");
        // The property block is read before the fault is injected, so it serves as the baseline
        // for the comparison after the command.
        TVemtar9Properties before{};
        ASSERT_TRUE(routes::ReadPropFromKKM(1, before));
        simulator->ClearFrames();
        if (c.roundingFails) simulator->InjectFaultOn(vemtar9::sim::Fault::WriteRefused, 0x01, 1);

        std::vector<std::string> said(2);
        std::string closing;
        // The first box holds the command: the window refuses to close.
        const char* first = c.roundingFails ? "Ошибка" : "Информация";
        // A step returning false is not done yet and the script stays on it. Once the first box is
        // up, the first step calls Close, which raises the busy message on top; that one is
        // answered first, then the box beneath, then the report on the tariffs. With the rounding
        // failing, the first two boxes share the caption "Ошибка", so only the order tells them
        // apart.
        Play({[this, &said, first] {
                  if (ActiveCaption() != first) return false;
                  said[0] = ActiveMessage();
                  form->Close();
                  return true;
              },
              Answer("Ошибка", VK_RETURN, &closing), Keys(first, {VK_RETURN}),
              Answer("Информация", VK_RETURN, &said[1])},
             [this] { main->SaveToPort->Execute(); });
        EXPECT_EQ(closing, Busy);
        EXPECT_EQ(app::FormTarifs(), form);
        if (c.roundingFails)
            EXPECT_NE(said[0], OkrugWritten);
        else
            EXPECT_EQ(said[0], OkrugWritten);
        EXPECT_EQ(said[1], TarifsWritten);

        TVemtar9TarifTable tarifs{};
        TVemtar9BagagTable bagag{};
        ASSERT_TRUE(routes::ReadTarifsFromKKM(1, tarifs, bagag));
        // Entry 3 must come back as the typed 2.5 and not as its saved 4.25; the others keep 1.25
        // + i, for example 6.25 at i = 5.
        for (int i = 0; i < routes::TarifCountTotal; ++i)
            EXPECT_EQ(double(tarifs.Tarifs[i].Tarif), i == 3 ? 2.5 : 1.25 + i) << i;
        EXPECT_EQ(double(bagag.Bagag[5]), 5.5);
        // Shown is not saved.
        EXPECT_EQ(double(routes::DefTarifs.Tarifs[3].Tarif), 4.25);

        TVemtar9Properties after{};
        ASSERT_TRUE(routes::ReadPropFromKKM(1, after));
        // The expected block is the old one with only the rounding put in, or left untouched when
        // that write was refused. Comparing all bytes also catches a change to any other property.
        TVemtar9Properties expected = before;
        if (!c.roundingFails) routes::PutOkrugToProp(std::uint8_t(c.model), expected, 0, 1, 0, 1, 0);
        EXPECT_EQ(std::memcmp(&after, &expected, sizeof after), 0);
        // The typed tariff is still unsaved, so closing asks for confirmation; "No" lets the
        // window go without storing it.
        Play({Click("Подтверждение", "No")}, [this] { form->Close(); });
        Pump();
        // The next case needs a fresh program and register; the program is destroyed first, while
        // the simulator it talks to still exists.
        program.reset();
        simulator.reset();
        program = std::make_unique<app::TProgram>();
    }
}

TEST_F(TarifsExchangeTest, AModelWithoutTariffTablesGetsNothingAndTheWindowStaysWhileAsked) {
    Start(2);
    std::vector<std::string> said;
    // Builds a step that records the text of an error box and then presses the key. The key is
    // captured by value because the step runs after this call has returned.
    auto note = [&](std::uint16_t key) {
        return [this, &said, key] {
            if (ActiveCaption() != "Ошибка") return false;
            said.push_back(ActiveMessage());
            screen->PressKey(key);
            return true;
        };
    };
    Play({[this] {
              if (ActiveCaption() != "Ошибка") return false;
              form->Close();
              return true;
          },
          note(VK_RETURN),
          [this] {
              main->Close();
              return true;
          },
          note(VK_RETURN), note(VK_RETURN)},
         [this] { main->SaveToPort->Execute(); });
    // The boxes are answered from the top down: the editor's refusal, the main window's refusal,
    // and last the command's own error, which was raised first and lay beneath both.
    EXPECT_EQ(said, (std::vector<std::string>{Busy, Busy, "Ошибка ККМ: Данная ККМ не поддерживает эту комманду"}));
    EXPECT_FALSE(AnyWrite());
    EXPECT_FALSE(Application->Terminated());
    EXPECT_EQ(app::FormTarifs(), form);

    // The main window's other commands on the editor: "Сохранить" saves,
    // "Сохранить как..." and "Распечатать..." do nothing.
    Show(form->EditTarif[3], "2,5");
    main->FileSaveAs->Execute();
    main->PrintMarch->Execute();
    // Still modified, which shows that neither command saved the typed value.
    EXPECT_TRUE(form->IsModified());
    std::string saved;
    Play({Answer("Информация", VK_RETURN, &saved)}, [this] { main->FileSave->Execute(); });
    EXPECT_EQ(saved, "Тарифы и округление сохранены");
    EXPECT_EQ(double(routes::DefTarifs.Tarifs[3].Tarif), 2.5);
    // The command over, the window closes.
    form->Close();
    // Saving cleared the modified state, so no confirmation has to be answered here.
    EXPECT_EQ(app::FormTarifs(), nullptr);
}

}  // namespace
}  // namespace app_test
