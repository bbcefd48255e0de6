// The route converter through its buttons and dialogs: the targets every
// source kind offers, a source of kind 1 that has none, a file that is not a
// route keeping the previous source, a conversion refreshing an open
// route-list manager, and a picture.
#include <gtest/gtest.h>

#include <fstream>

#include "app/form_convert.h"
#include "app/form_manager.h"
#include "app/tests/app_fixture.h"
#include "platform/forms/application.h"
#include "platform/forms/screen.h"
#include "platform/user/keys.h"
#include "routes/march_data.h"
#include "routes/march_file.h"
#include "ui/editors/button_edit.h"
#include "ui/editors/combo_box.h"
#include "ui/editors/combo_box_properties.h"
#include "ui/editors/text_edit.h"

namespace app_test {
namespace {

using namespace platform;

// The converter runs as a modal dialog, so each test builds its whole list of steps first and
// hands it to Play together with the call that shows the dialog. Choose supplies the steps for
// picking a file through an edit's button, and the tests append their clicks and answers after it.
// Choosing a source fixes its kind and fills the list of targets, and the convert button then acts
// on the source, target and file name the dialog holds. Where the test owns the form, the dialog's
// state is read after it closes.
const char* const Caption = "Конвертор маршрутов";

class FormConvertTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        StartWithFrame();
    }
    void TearDown() override {
        // Owned by the application as well: freed while it still exists.
        form.reset();
        AppTest::TearDown();
    }
    // Clicks the ellipsis button at the right end of the converter's edit.
    Step ClickButtonOf(const std::string& edit) {
        // The edit's name is captured by value because the step runs later, inside Play, when the
        // argument may be gone.
        return [this, edit] {
            if (ActiveCaption() != Caption) return false;
            auto* control = dynamic_cast<TControl*>(platform::Screen->ActiveForm()->FindComponent(edit));
            // Aims 6 pixels in from the right edge at half height, where the button is drawn. An
            // edit 200 wide and 21 high is clicked at (194, 10), converted to screen coordinates
            // because the click goes through the screen.
            const TPoint p = control->ClientToScreen({control->Width() - 6, control->Height() / 2});
            screen->Click(p.X, p.Y);
            return true;
        };
    }
    // The steps that choose `path` in the dialog of `edit`'s button.
    std::vector<Step> Choose(const std::string& edit, const std::string& dialog, const std::string& path) {
        // The button opens the file dialog, the path is typed there and Enter accepts it. The
        // three steps must stay together and in this order.
        return {ClickButtonOf(edit), TypeInto(dialog, path), Keys(dialog, {VK_RETURN})};
    }
    static std::vector<std::string> Targets(app::TFormConvert* form) {
        return form->ComboDTyp->Properties()->Items()->ToVector();
    }

    std::unique_ptr<app::TFormConvert> form;
};

TEST_F(FormConvertTest, EverySourceKindOffersItsTargets) {
    // One row of expectations per source kind. The value 255 stands for "no kind" and is what
    // DestTyp gives when there are no targets.
    struct Case {
        std::uint8_t kind;
        const char* kindName;
        std::vector<std::string> targets;
        std::uint8_t firstTarget;
    };
    const Case cases[] = {
        {0, "Городской", {"Городской расширенный"}, 3},
        {1, "Пригородный-ручной", {}, 255},
        {2, "Междугородный", {"Пригородный расширенный", "Междугородный расширенный"}, 4},
        {3, "Городской расширенный", {"Городской"}, 0},
        {4, "Пригородный расширенный", {"Междугородный", "Междугородный расширенный"}, 2},
        {5, "Междугородный расширенный", {"Междугородный", "Пригородный расширенный"}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kindName);
        const std::string path = RouteFile("k" + std::to_string(c.kind) + ".mrc", c.kind, "1", "", "", 3);
        // A fresh form for each kind, so nothing chosen in one pass carries over to the next. The
        // checks for 255 below confirm that it starts with neither a source nor a target.
        form.reset(new app::TFormConvert(Application));
        EXPECT_EQ(form->SourceTyp(), 255);
        EXPECT_EQ(form->DestTyp(), 255);
        std::vector<Step> steps = Choose("EditSFileName", "Выбрать", path);
        // Closes the dialog, without which ShowModal would not return. The form object outlives
        // the call, so its fields can still be read below.
        steps.push_back(Keys(Caption, {VK_ESCAPE}));
        Play(steps, [this] { form->ShowModal(); });
        EXPECT_EQ(form->EditSFileName->EditValue().ToString(), path);
        EXPECT_EQ(form->EditSTyp->EditValue().ToString(), c.kindName);
        EXPECT_EQ(Targets(form.get()), c.targets);
        // The first target is selected by itself as soon as a source is chosen. With an empty list
        // nothing is selected, which is index -1.
        EXPECT_EQ(form->ComboDTyp->ItemIndex(), c.targets.empty() ? -1 : 0);
        EXPECT_EQ(form->DestTyp(), c.firstTarget);
        // Only kinds 2, 4 and 5 have a second target. For kind 4, selecting item 1 must move
        // DestTyp from 2 to 5, which shows that it follows the combo box.
        if (c.targets.size() > 1) {
            form->ComboDTyp->SetItemIndex(1);
            EXPECT_EQ(form->DestTyp(), app::ConvertTargets(c.kind)[1]);
        }
    }
}

TEST_F(FormConvertTest, ASourceWithoutTargetsAndAFileThatIsNoRoute) {
    const std::string manual = RouteFile("manual.mrc", routes::mkPrigorod, "5", "", "", 3);
    {
        // The inner block closes the stream, so the text is on disk before the converter opens the
        // file. The letter x is 0x78, whose low four bits are the 8 named in the expected message.
        std::ofstream notes(Path("notes.mrc"), std::ios::binary);
        notes << "x, not a route";
    }
    form.reset(new app::TFormConvert(Application));
    std::vector<std::string> said(3);
    // The script first tries to convert the source without targets, for one error, and then
    // chooses the file that is no route, which brings two errors in a row. Escape comes last
    // because a failed conversion leaves the dialog open.
    std::vector<Step> steps = Choose("EditSFileName", "Выбрать", manual);
    for (const Step& step : Choose("EditDFileName", "Сохранить как", Path("out.mrc"))) steps.push_back(step);
    steps.push_back(Click(Caption, "btnConvert"));
    steps.push_back(Answer("Ошибка", VK_RETURN, &said[0]));
    for (const Step& step : Choose("EditSFileName", "Выбрать", Path("notes.mrc"))) steps.push_back(step);
    steps.push_back(Answer("Ошибка", VK_RETURN, &said[1]));
    steps.push_back(Answer("Ошибка", VK_RETURN, &said[2]));
    steps.push_back(Keys(Caption, {VK_ESCAPE}));
    Play(steps, [this] { form->ShowModal(); });
    EXPECT_EQ(said, (std::vector<std::string>{"Не могу сконвертировать маршрут",
                                              "Не могу определить тип маршрута\n" + Path("notes.mrc") +
                                                  ": неизвестный тип маршрута 8",
                                              "Тип маршрута не определен"}));
    // The target name was already chosen when the conversion was refused, so this checks that not
    // even an empty file was left behind.
    EXPECT_FALSE(std::filesystem::exists(Path("out.mrc")));
    // The previous source stays.
    EXPECT_EQ(form->EditSFileName->EditValue().ToString(), manual);
    EXPECT_EQ(form->EditSTyp->EditValue().ToString(), "Пригородный-ручной");
    EXPECT_EQ(form->SourceTyp(), routes::mkPrigorod);
    EXPECT_TRUE(Targets(form.get()).empty());
}

TEST_F(FormConvertTest, AConversionWritesTheTargetAndClosesTheDialog) {
    const std::string source = RouteFile("city.mrc", routes::mkGorodM, "12", "Вокзал", "Рынок");
    // An open route-list manager lists the target's older content.
    RouteFile("city0.mrc", routes::mkGorodM, "99", "Старый", "Маршрут");
    app::TFormManager* manager = app::ShowManager();
    Play({TypeInto("Добавить", Path("city0.mrc")), Keys("Добавить", {VK_RETURN})}, [manager] { manager->AddClick(); });
    // Confirms the old content is listed first. Without it, the check for "12" at the end would
    // not prove that the row changed.
    ASSERT_EQ(manager->List().Row(0).NumMarch, "99");
    std::string said;
    // No step picks a target kind: a source of this kind has a single target, which is already
    // selected. There is no Escape at the end either, since a successful conversion closes the
    // dialog.
    std::vector<Step> steps = Choose("EditSFileName", "Выбрать", source);
    for (const Step& step : Choose("EditDFileName", "Сохранить как", Path("city0.mrc"))) steps.push_back(step);
    steps.push_back(Shot(Caption, "converter.png"));
    steps.push_back(Click(Caption, "btnConvert"));
    steps.push_back(Answer("Информация", VK_RETURN, &said));
    // As the main window's "Конвертор маршрутов" opens it.
    Play(steps, [] { app::ShowConvert(); });
    EXPECT_EQ(said, "Маршрут успешно сконвертирован");
    // The kind is read from the file itself. The file held an extended city route before, so this
    // proves it was replaced.
    EXPECT_EQ(routes::GetMarchFileTyp(Path("city0.mrc")), routes::mkGorod);
    routes::TMarchData converted(routes::mkGorod);
    converted.FileName = Path("city0.mrc");
    ASSERT_TRUE(converted.LoadFromFile());
    // The number must survive the change of kind, so it is read back through the route data and
    // not from the dialog.
    EXPECT_EQ(converted.NumMarchText(), "12");
    // The manager shows what the file holds now.
    EXPECT_EQ(manager->List().Row(0).NumMarch, "12");
    EXPECT_EQ(manager->List().Row(0).Typ, routes::mkGorod);
    // Adding the route marked the list as changed, and closing a changed list asks a question.
    // Clearing the mark lets the window close at the end of the test, when no step is left to
    // answer.
    manager->SetModified(false);
}

}  // namespace
}  // namespace app_test
