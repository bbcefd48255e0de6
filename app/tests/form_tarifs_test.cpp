// The default tariff editor without a register: the input check of the
// values, saving into the defaults and the settings file (also when the file
// cannot be written), the route windows following the new defaults, the
// question on closing, Enter moving on, and a picture.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/city_editors.h"
#include "app/form_tarifs.h"
#include "app/tests/app_fixture.h"
#include "platform/forms/application.h"
#include "platform/user/keys.h"
#include "routes/default_tariffs.h"
#include "routes/settings_file.h"
#include "ui/editors/combo_box.h"
#include "ui/editors_ext/calc_edit.h"

namespace app_test {
namespace {

using namespace platform;

const char* const Saved = "Тарифы и округление сохранены";

// A route window that counts how often it followed the defaults.
class TCountingForm : public Derive<TCountingForm, app::TFormGorod> {
public:
    using Derive::Derive;
    void RefreshTarifs() override { ++refreshes; }
    int refreshes = 0;
};

class FormTarifsTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        StartWithFrame();
        // No settings file yet: the program's defaults, names included.
        routes::LoadSettings();
    }
    void TearDown() override {
        if (app::TFormTarifs* form = app::FormTarifs()) {
            // Unsaved changes are asked about; "Нет" closes.
            if (form->IsModified())
                Play({Click("Подтверждение", "No")}, [form] { form->Close(); });
            else
                form->Close();
        }
        Pump();
        AppTest::TearDown();
    }

    // Replaces the edit's text by typing and leaves it with Tab, answering
    // an error box with Enter; the box's text, "" when none came up.
    std::string Retype(editors::TcxCustomEdit* edit, const std::string& text) {
        edit->SetFocus();
        Pump();
        screen->PressKey(VK_END);
        screen->KeyDown(VK_SHIFT);
        screen->PressKey(VK_HOME);
        screen->KeyUp(VK_SHIFT);
        screen->PressKey(VK_DELETE);
        Pump();
        Type(text);
        return LeaveWithTab();
    }

    // "Сохранить" as the main window runs it; the messages shown.
    std::vector<std::string> Save(app::TFormTarifs* form, bool expectInfo = true) {
        std::vector<std::string> said(1);
        Play({expectInfo ? Answer("Информация", VK_RETURN, &said[0]) : Answer("Ошибка", VK_RETURN, &said[0])},
             [form] { form->SaveTarifs(); });
        return said;
    }
};

TEST_F(FormTarifsTest, ValuesAcceptZeroToTheRegistersLargestAmount) {
    struct Case {
        const char* typed;
        bool accepted;
        double stored;
    };
    const Case cases[] = {
        // A refused value leaves the one before, 7.
        {"167772,15", true, 167772.15}, {"167772,16", false, 7}, {"-0,01", false, 7},
        {"999999999999999", false, 7},  {"-2", false, 7},       {"", true, 0},
        {"12,5", true, 12.5},           {"0", true, 0},
    };
    routes::DefTarifs.Tarifs[0].Tarif = 7;
    routes::DefBagagTarifs.Bagag[5] = 7;
    app::TFormTarifs* form = app::ShowTarifs();
    Pump();
    EXPECT_EQ(form->EditTarif[0]->DisplayText(), "7");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        for (editors::TcxCalcEdit* edit : {form->EditTarif[0], form->EditMejK}) {
            edit->SetValue(7);
            const std::string message = Retype(edit, c.typed);
            EXPECT_EQ(message, c.accepted ? "" : "Ошибка ввода: Значение поля формы \"Тарифы...\" вышло за диапазон");
            if (!c.accepted) {
                EXPECT_EQ(edit->DisplayText(), "7");
            }
            EXPECT_TRUE(form->IsModified());
        }
        EXPECT_EQ(Save(form)[0], Saved);
        // The tables are packed: compare copies, not references into them.
        EXPECT_EQ(static_cast<double>(routes::DefTarifs.Tarifs[0].Tarif), c.stored);
        EXPECT_EQ(static_cast<double>(routes::DefBagagTarifs.Bagag[5]), c.stored);
        EXPECT_FALSE(form->IsModified());
    }
}

TEST_F(FormTarifsTest, SavingWritesTheSettingsFileAtOnceAndRouteWindowsFollow) {
    // A boundary from the settings file: this editor always stores none.
    {
        std::ofstream ini(Path("Trevanto.ini"));
        ini << "[Rounds]\r\nRounds2=0\r\nRounds2Vec=0\r\nRounds2_2Sep=100\r\nRounds2_2=1\r\nRounds2_2Vec=1\r\n";
    }
    routes::LoadSettings();
    ASSERT_EQ(routes::Rounds2_2Sep, 100);
    auto* one = Application->CreateForm<TCountingForm>();
    auto* two = Application->CreateForm<TCountingForm>();
    app::TFormTarifs* form = app::ShowTarifs();
    Pump();
    EXPECT_EQ(form->Caption(), "Тарифы и округление по умолчанию");
    EXPECT_EQ(form->ComboBoxOkrug->DisplayText(), "До 1коп.");
    EXPECT_EQ(app::ShowTarifs(), form);

    Retype(form->EditTarif[15], "3,5");
    form->ComboBoxOkrug->SetFocus();
    Pump();
    // The fixed list steps to the next entry with the arrow key.
    Press(VK_DOWN);
    EXPECT_EQ(form->ComboBoxOkrug->DisplayText(), "До 10коп.");
    EXPECT_TRUE(form->IsModified());
    EXPECT_EQ(Save(form)[0], Saved);
    EXPECT_EQ(one->refreshes, 1);
    EXPECT_EQ(two->refreshes, 1);
    EXPECT_EQ(routes::Rounds2, 1);
    EXPECT_EQ(routes::Rounds2_2Sep, 0);
    EXPECT_EQ(routes::Rounds2_2, 1);
    EXPECT_EQ(static_cast<double>(routes::DefTarifs.Tarifs[15].Tarif), 3.5);
    const std::string ini = FileBytes(Path("Trevanto.ini"));
    EXPECT_NE(ini.find("Rounds2_2Sep=0"), std::string::npos) << ini;
    EXPECT_NE(ini.find("Rounds2=1"), std::string::npos) << ini;
    EXPECT_NE(ini.find("Tarif15=3,5"), std::string::npos) << ini;

    // A settings file that cannot be written: its own message instead of
    // the success, and the window still has unsaved changes.
    std::filesystem::remove(Path("Trevanto.ini"));
    std::filesystem::create_directory(Path("Trevanto.ini"));
    Retype(form->EditTarif[15], "4");
    const std::string cannotSave = "Не могу сохранить файл\n" + Path("Trevanto.ini") + ": это папка";
    EXPECT_EQ(Save(form, false)[0], cannotSave);
    EXPECT_TRUE(form->IsModified());
    EXPECT_EQ(static_cast<double>(routes::DefTarifs.Tarifs[15].Tarif), 4);
    EXPECT_EQ(one->refreshes, 2);

    // Closing asks; "Да" saves, and a failed save keeps the window.
    std::string question, error;
    Play({Click("Подтверждение", "Yes", &question), Answer("Ошибка", VK_RETURN, &error)}, [form] { form->Close(); });
    EXPECT_EQ(question, "Тарифы или округление были изменены. Сохранить изменения?");
    EXPECT_EQ(error, cannotSave);
    EXPECT_EQ(app::FormTarifs(), form);
    Play({Answer("Подтверждение", VK_ESCAPE)}, [form] { form->Close(); });
    EXPECT_EQ(app::FormTarifs(), form);
    Play({Click("Подтверждение", "No")}, [form] { form->Close(); });
    EXPECT_EQ(app::FormTarifs(), nullptr);
    Pump();
    for (TCountingForm* f : {one, two}) {
        f->SetModified(false);
        TObject::Free(f);
    }
}

TEST_F(FormTarifsTest, EnterMovesOnAndAPictureOfTheEditor) {
    for (int i = 0; i < routes::TarifCountTotal; ++i) routes::DefTarifs.Tarifs[i].Tarif = 0.25 + i * 1.5;
    for (int i = 0; i < routes::BagagCountTotal; ++i) routes::DefBagagTarifs.Bagag[i] = 0.1 * (i + 1);
    routes::DefTarifs.Tarifs[7].Tarif = 167772.15;
    routes::Rounds2 = 2;
    routes::Rounds2Vec = 1;
    app::TFormTarifs* form = app::ShowTarifs();
    Pump();
    form->EditTarif[0]->SetFocus();
    Pump();
    Press(VK_RETURN);
    TControl* focused = form->ActiveControl();
    while (focused && focused != form->EditTarif[1]) focused = focused->Parent();
    EXPECT_NE(focused, nullptr);
    Screenshot("tariff_editor.png");
    EXPECT_FALSE(form->IsModified());
}

// Tab walks the fields forwards and Shift+Tab back, in the value fields and
// in the rounding lists.
TEST_F(FormTarifsTest, TabAndShiftTabWalkTheFieldsBothWays) {
    app::TFormTarifs* form = app::ShowTarifs();
    Pump();
    form->EditTarif[2]->SetFocus();
    Pump();
    auto tab = [this](bool back) {
        if (back) screen->KeyDown(VK_SHIFT);
        screen->PressKey(VK_TAB);
        if (back) screen->KeyUp(VK_SHIFT);
        Pump();
    };
    struct Step {
        bool back;
        editors::TcxCustomEdit* focused;
    };
    for (const Step step : {Step{false, form->EditTarif[3]}, Step{true, form->EditTarif[2]},
                            Step{true, form->EditTarif[1]}, Step{false, form->EditTarif[2]}}) {
        tab(step.back);
        EXPECT_TRUE(step.focused->Focused()) << step.focused->Name() << (step.back ? " by Shift+Tab" : " by Tab");
    }
    form->ComboBoxOkrugVec->SetFocus();
    Pump();
    tab(true);
    EXPECT_TRUE(form->ComboBoxOkrug->Focused());
    tab(false);
    EXPECT_TRUE(form->ComboBoxOkrugVec->Focused());
}

}  // namespace
}  // namespace app_test
