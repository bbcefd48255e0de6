// The main window: the port and its survival across a
// restart, the commands with and without a route window, the new-route
// dialog, opening files whatever the case of their extension, the list of
// child windows, closing with changed routes, and the About box.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>

#include "app/city_editors.h"
#include "app/form_about.h"
#include "app/form_manager.h"
#include "app/form_sel_type_march.h"
#include "app/main_form.h"
#include "app/march_forms.h"
#include "app/startup.h"
#include "app/tests/app_fixture.h"
#include "platform/forms/actions.h"
#include "platform/forms/application.h"
#include "platform/forms/screen.h"
#include "platform/user/keys.h"
#include "platform/user/window.h"
#include "routes/march_data.h"
#include "ui/bars/items/bar_item.h"
#include "ui/bars/items/bar_sub_items.h"
#include "ui/bars/items/item_links.h"
#include "ui/controls/buttons/button.h"
#include "platform/forms/label.h"
#include "ui/editors/text_edit.h"

namespace app_test {
namespace {

using namespace platform;

class MainFormTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        StartMain();
    }
    void StartMain() {
        main = Application->CreateForm<app::TMainForm>();
        main->Show();
        Pump();
    }
    // A kind 3 route with a changed number.
    app::TFormGorodM* Changed(const std::string& number) {
        auto* form = static_cast<app::TFormGorodM*>(app::CreateMarchForm(routes::mkGorodM));
        Pump();
        form->EditNumMarch->SetFocus();
        Pump();
        Type(number);
        Pump();
        return form;
    }
    // A route file of kind 3 under the name.
    std::string RouteFile(const std::string& name) {
        app::TFormGorodM* form = Changed("5");
        const std::string path = Path(name);
        form->MarchData->FileName = path;
        form->MarchData->Source = 1;
        EXPECT_TRUE(form->FormToData());
        EXPECT_TRUE(form->MarchData->SaveToFile());
        form->SetModified(false);
        TObject::Free(form);
        Pump();
        return path;
    }
    int Forms() { return Screen->CustomFormCount(); }
};

// The main window starts maximised; restored it takes three quarters of
// the work area, in the middle of it.
TEST_F(MainFormTest, RestoredTheMainWindowIsCentredOnTheWorkArea) {
    EXPECT_EQ(main->WindowState(), wsMaximized);
    main->SetWindowState(wsNormal);
    Pump();
    EXPECT_EQ(main->WindowState(), wsNormal);
    const TRect work = Screen->WorkAreaRect();
    const TRect bounds = main->BoundsRect();
    EXPECT_EQ(bounds.Width(), work.Width() * 3 / 4);
    EXPECT_EQ(bounds.Height(), work.Height() * 3 / 4);
    EXPECT_EQ(bounds.Left - work.Left, work.Right - bounds.Right);
    EXPECT_EQ(bounds.Top - work.Top, work.Bottom - bounds.Bottom);
}

TEST_F(MainFormTest, OnePortAtMostIsCheckedAndItSurvivesARestart) {
    EXPECT_EQ(main->Caption(), "Trevanto");
    EXPECT_EQ(main->GetPortNum(), 1);
    EXPECT_EQ(main->PortCOM[2]->Caption(), "Порт СОМ3");
    struct Case {
        int number;
        int expected;
    };
    for (const Case& c : {Case{3, 3}, Case{0, 0}, Case{10, 0}, Case{9, 9}}) {
        main->SetPortNum(static_cast<std::uint8_t>(c.number));
        EXPECT_EQ(main->GetPortNum(), c.expected) << c.number;
        int checked = 0;
        for (TAction* port : main->PortCOM) checked += port->Checked();
        EXPECT_EQ(checked, c.expected ? 1 : 0) << c.number;
    }
    main->PortCOM[6]->Execute();
    main->PortCOM[6]->Execute();
    EXPECT_EQ(main->GetPortNum(), 7);

    program.reset();
    program = std::make_unique<app::TProgram>();
    StartMain();
    EXPECT_EQ(main->GetPortNum(), 7);
}

TEST_F(MainFormTest, CommandsActOnTheActiveRouteWindowOnly) {
    const int before = Forms();
    for (TAction* action : {main->FileSave, main->FileSaveAs, main->SaveToPort, main->PrintMarch}) {
        EXPECT_TRUE(action->Enabled()) << action->Name();
        Play({}, [action] { action->Execute(); });
        EXPECT_EQ(Forms(), before) << action->Name();
    }
    app::TFormGorodM* form = Changed("12");
    // "Сохранить" on a new route asks for a file.
    bool asked = false;
    Play({[&] {
              if (ActiveCaption() != "Сохранить как") return false;
              asked = true;
              screen->PressKey(VK_ESCAPE);
              return true;
          }},
         [this] { main->FileSave->Execute(); });
    EXPECT_TRUE(asked);
    form->SetModified(false);
}

TEST_F(MainFormTest, NewRouteDialogStartsAtTheFirstKind) {
    Play({Shot("Создать новый маршрут", "new_route_dialog.png"), Keys("Создать новый маршрут", {VK_RETURN})},
         [this] { main->FileNew->Execute(); });
    auto* form = dynamic_cast<app::TFormGorodM*>(main->ActiveMDIChild());
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->MarchData->Kind(), routes::mkGorodM);
    Play({Keys("Создать новый маршрут", {VK_ESCAPE})}, [this] { main->FileNew->Execute(); });
    EXPECT_EQ(main->MDIChildCount(), 1);
}

TEST_F(MainFormTest, TheNewRouteDialogFocusesTheCheckedKindAndTheArrowsChooseAnother) {
    // The dialog's kinds, and where the focus is at each step.
    std::vector<HWND> kinds, focus;
    int chosen = -1;
    Play({[&] {
              auto* dialog = dynamic_cast<app::TFormSelTypeMarch*>(Screen->ActiveCustomForm());
              if (ActiveCaption() != "Создать новый маршрут" || !dialog) return false;
              for (int i = 0; i < 3; ++i) kinds.push_back(dialog->RadioGroup->Button(i)->WindowHandle());
              focus.push_back(GetFocus());
              screen->PressKey(VK_DOWN);
              return true;
          },
          [&] {
              focus.push_back(GetFocus());
              chosen = static_cast<app::TFormSelTypeMarch*>(Screen->ActiveCustomForm())->RadioGroup->ItemIndex();
              // OK, "Отмена", and round to the kind again.
              for (int i = 0; i < 3; ++i) screen->PressKey(VK_TAB);
              return true;
          },
          [&] {
              focus.push_back(GetFocus());
              screen->PressKey(VK_RETURN);
              return true;
          }},
         [this] { main->FileNew->Execute(); });
    ASSERT_EQ(kinds.size(), 3u);
    EXPECT_EQ(focus, (std::vector<HWND>{kinds[0], kinds[1], kinds[1]}));
    EXPECT_EQ(chosen, 1);
    auto* form = dynamic_cast<app::TFormMarch*>(main->ActiveMDIChild());
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->MarchData->Kind(), routes::mkPrigorodM);
}

TEST_F(MainFormTest, TheDialogAKeyOpensTakesThatKeyWhenTypedAgain) {
    const std::string route = RouteFile("route.mrc");
    std::filesystem::copy_file(route, Path("oops.mrc"));
    auto press = [this](std::initializer_list<UINT> keys) {
        for (UINT key : keys) {
            screen->PressKey(key);
            Pump();
        }
    };
    // "Открыть..." chosen in the menu with Enter: Enter then opens the file.
    Play({TypeInto("Открыть", route), Keys("Открыть", {VK_RETURN})}, [&] { press({VK_F10, VK_DOWN, VK_DOWN, VK_RETURN}); });
    EXPECT_EQ(main->MDIChildCount(), 1);
    // Ctrl+O, then a name with O in it, typed as it stands.
    Play({TypeInto("Открыть", Path("oops.mrc")), Keys("Открыть", {VK_RETURN})}, [&] {
        screen->KeyDown(VK_CONTROL);
        screen->PressKey('O');
        screen->KeyUp(VK_CONTROL);
        Pump();
    });
    ASSERT_EQ(main->MDIChildCount(), 2);
    EXPECT_NE(main->ActiveMDIChild()->Caption().find("oops.mrc"), std::string::npos) << main->ActiveMDIChild()->Caption();
}

TEST_F(MainFormTest, RouteFilesOpenWhateverTheCaseOfTheirExtension) {
    const std::string lower = RouteFile("route.mrc");
    std::filesystem::copy_file(lower, Path("ROUTE2.MRC"));
    std::filesystem::copy_file(lower, Path("route.txt"));
    struct Case {
        std::string name;
        int windows;
    };
    const Case cases[] = {{"route.mrc", 1}, {"ROUTE2.MRC", 2}, {"route.txt", 2}};
    for (const Case& c : cases) {
        Play({TypeInto("Открыть", Path(c.name)), Keys("Открыть", {VK_RETURN})}, [this] { main->FileOpen->Execute(); });
        EXPECT_EQ(main->MDIChildCount(), c.windows) << c.name;
    }
    EXPECT_EQ(main->ActiveMDIChild()->Caption(), "Городской расширенный маршрут - " + Path("ROUTE2.MRC"));
}

// A mistyped name is refused by the dialog itself, which says so and stays
// open for another try: no box about the route's kind comes after it.
TEST_F(MainFormTest, AMistypedRouteNameIsRefusedByTheOpenDialog) {
    RouteFile("route.mrc");
    Play({TypeInto("Открыть", Path("rute.mrc")), Keys("Открыть", {VK_RETURN}), Keys("Открыть", {VK_RETURN}),
          Keys("Открыть", {VK_ESCAPE})},
         [this] { main->FileOpen->Execute(); });
    EXPECT_EQ(main->MDIChildCount(), 0);
}

TEST_F(MainFormTest, TheWindowMenuFollowsTheChildrenAndEachEntryKeepsItsWindow) {
    bars::TdxBarItemLinks* links = main->MenuWindow->ItemLinks();
    auto entries = [links] {
        std::vector<std::string> captions;
        for (int i = 4; i < links->Count(); ++i) captions.push_back(links->LinkAt(i)->Item()->Caption());
        return captions;
    };
    const std::vector<std::string> fixed = {"Каскад", "По горизонтали", "По вертикали", "Минимизировать все"};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(links->LinkAt(i)->Item()->Caption(), fixed[static_cast<std::size_t>(i)]);
    EXPECT_TRUE(entries().empty());
    app::TFormGorodM* first = Changed("1");
    app::TFormGorodM* second = Changed("2");
    // Two new routes share their caption; each entry keeps its own window.
    ASSERT_EQ(entries(), std::vector<std::string>(2, first->Caption()));
    EXPECT_TRUE(links->LinkAt(4)->BeginGroup());
    EXPECT_FALSE(links->LinkAt(5)->BeginGroup());
    // The last child of the frame's list comes first.
    ASSERT_EQ(main->WindowMenuForms(), (std::vector<TCustomForm*>{main->MDIChildren(1), main->MDIChildren(0)}));
    auto entryOf = [&](TCustomForm* form) {
        const auto& forms = main->WindowMenuForms();
        return links->LinkAt(4 + static_cast<int>(std::find(forms.begin(), forms.end(), form) - forms.begin()))->Item();
    };
    for (app::TFormGorodM* form : {first, second, first}) {
        entryOf(form)->Click();
        Pump();
        EXPECT_EQ(main->ActiveMDIChild(), form);
    }
    first->SetWindowState(wsMinimized);
    Pump();
    entryOf(first)->Click();
    Pump();
    EXPECT_NE(first->WindowState(), wsMinimized);

    // Saving under a new name renames the entry.
    const std::string path = Path("renamed.mrc");
    Play({TypeInto("Сохранить как", path), Keys("Сохранить как", {VK_RETURN}), Keys("Информация", {VK_RETURN})},
         [second] { second->SaveMarch(true); });
    const std::vector<std::string> captions = entries();
    EXPECT_NE(std::find(captions.begin(), captions.end(), "Городской расширенный маршрут - " + path), captions.end());

    // A closed window leaves the menu at once.
    second->Close();
    Pump();
    EXPECT_EQ(entries(), std::vector<std::string>{first->Caption()});
    ASSERT_EQ(main->WindowMenuForms(), std::vector<TCustomForm*>{first});
    first->SetModified(false);
}

TEST_F(MainFormTest, ClosingAsksTheChangedRoutesLastFirstAndCancelKeepsTheProgram) {
    app::TFormGorodM* back = Changed("1");
    app::TFormGorodM* front = Changed("2");
    ASSERT_EQ(main->MDIChildren(1), back);
    std::string first, second;
    // The last child of the list is asked first: "&Нет" would let it close;
    // the front one answers "Отмена": the program stays with both windows.
    Play({Click("Подтверждение", "No", &first), Click("Подтверждение", "Cancel", &second)}, [this] { main->Close(); });
    Pump();
    EXPECT_EQ(first, "Маршрут был изменен. Сохранить маршрут?");
    EXPECT_EQ(second, first);
    EXPECT_FALSE(Application->Terminated());
    ASSERT_EQ(main->MDIChildCount(), 2);
    EXPECT_TRUE(back->IsModified());

    back->SetModified(false);
    front->SetModified(false);
    EXPECT_FALSE(front->IsModified());
    Play({}, [this] { main->Close(); });
    Pump();
    EXPECT_TRUE(Application->Terminated());
}

// Each question on exit is asked with its route in front, a minimised one
// restored; "Отмена" keeps every window, the unchanged ones and the manager
// too.
TEST_F(MainFormTest, OnExitEachChangedRouteIsShownBeforeItsQuestionAndCancelKeepsEveryWindow) {
    main->Manager->Execute();
    Pump();
    app::TFormGorodM* changed = Changed("7");
    changed->SetWindowState(wsMinimized);
    Pump();
    auto* unchanged = static_cast<app::TFormGorodM*>(app::CreateMarchForm(routes::mkGorodM));
    Pump();
    ASSERT_EQ(main->ActiveMDIChild(), unchanged);
    ASSERT_EQ(main->MDIChildCount(), 3);

    TCustomForm* shown = nullptr;
    TWindowState stateShown = wsMinimized;
    std::string question;
    const auto look = [&] {
        if (ActiveCaption() != "Подтверждение") return false;
        shown = main->ActiveMDIChild();
        stateShown = changed->WindowState();
        return true;
    };
    Play({look, Click("Подтверждение", "Cancel", &question)}, [this] { main->Close(); });
    Pump();
    EXPECT_EQ(question, "Маршрут был изменен. Сохранить маршрут?");
    EXPECT_EQ(shown, changed);
    EXPECT_NE(stateShown, wsMinimized);
    EXPECT_FALSE(Application->Terminated());
    EXPECT_EQ(main->MDIChildCount(), 3);
    EXPECT_NE(app::FormManager(), nullptr);

    // "&Нет" lets them all close.
    Play({Click("Подтверждение", "No")}, [this] { main->Close(); });
    Pump();
    EXPECT_TRUE(Application->Terminated());
}

// "Сохранить как..." of the main window: a folder that does not exist is
// refused in the dialog, which stays open, and the route keeps its name.
TEST_F(MainFormTest, TheSaveDialogRefusesAFolderThatDoesNotExist) {
    app::TFormGorodM* form = Changed("8");
    std::string warning;
    const auto box = [this, &warning] {
        HWND active = GetActiveWindow();
        if (!active || GetClassName(active) != "MessageBoxWindow") return false;
        warning = GetWindowText(GetDlgItem(active, 0xFFFF));
        screen->PressKey(VK_RETURN);
        return true;
    };
    const std::string path = Path("nodir") + "/x.mrc";
    Play({TypeInto("Сохранить как", path), Keys("Сохранить как", {VK_RETURN}), box, Keys("Сохранить как", {VK_ESCAPE})},
         [this] { main->FileSaveAs->Execute(); });
    EXPECT_NE(warning.find(Path("nodir")), std::string::npos) << warning;
    EXPECT_EQ(form->MarchData->Source, 0);
    EXPECT_EQ(form->Caption(), "Новый городской расширенный маршрут");
    EXPECT_FALSE(std::filesystem::exists(Path("nodir")));
    form->SetModified(false);
}

TEST_F(MainFormTest, TheAboutBoxNamesTheProgramItsVersionAndTheDriver) {
    Play({Shot("О программе", "about_box.png"), Keys("О программе", {VK_RETURN})},
         [this] { main->HelpAbout->Execute(); });
    std::unique_ptr<app::TFormAbout> about(new app::TFormAbout(Application));
    EXPECT_EQ(about->LabelProduct->Caption(), "Trevanto");
    EXPECT_EQ(about->LabelVersion->Caption().rfind("Версия ", 0), 0u);
    EXPECT_NE(about->LabelDriver->Caption().find("libvemtar9.so"), std::string::npos) << about->LabelDriver->Caption();
    EXPECT_EQ(about->btnOK->Caption(), "OK");
}

}  // namespace
}  // namespace app_test
