// The route window base: saving a new route, a route from a file and one
// from the register; reopening gives the same bytes; a failed save keeps the
// window's name and says where and why; the question on closing with unsaved
// changes; Enter moving to the next control; a failed open.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <fstream>

#include "app/city_editors.h"
#include "app/march_forms.h"
#include "app/tests/app_fixture.h"
#include "platform/forms/application.h"
#include "platform/rtl/variant.h"
#include "platform/user/keys.h"
#include "platform/user/window.h"
#include "routes/march_data.h"
#include "ui/editors/mask_edit.h"
#include "ui/editors/text_edit.h"
#include "ui/editors_ext/currency_edit.h"

namespace app_test {
namespace {

using namespace platform;

class FormMarchTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        StartWithFrame();
    }
    app::TFormGorodM* NewRoute() {
        auto* form = static_cast<app::TFormGorodM*>(app::CreateMarchForm(routes::mkGorodM));
        Pump();
        form->EditNumMarch->SetFocus();
        Pump();
        Type("101");
        form->EditGroup->SetFocus();
        Pump();
        Type("4");
        form->EditStoim->SetFocus();
        Pump();
        Type("25");
        form->EditNumMarch->SetFocus();
        Pump();
        return form;
    }
    // Saves, answering the save dialog with `path` ("" cancels it) when it
    // comes up, and the information box; what the box said.
    bool Save(app::TFormMarch* form, bool saveAs, const std::string& path, bool expectDialog, std::string* info) {
        std::vector<Step> script;
        if (expectDialog) {
            if (path.empty()) {
                script.push_back(Keys("Сохранить как", {VK_ESCAPE}));
            } else {
                script.push_back(TypeInto("Сохранить как", path));
                script.push_back(Keys("Сохранить как", {VK_RETURN}));
            }
        }
        if (!path.empty() || !expectDialog) script.push_back(Answer("Информация", VK_RETURN, info));
        bool saved = false;
        Play(script, [&] { saved = form->SaveMarch(saveAs); });
        return saved;
    }
    int Children() {
        Pump();
        return frame->MDIChildCount();
    }
    // The platform's own box inside a file dialog: its text, then Enter.
    Step DialogBox(std::string* text) {
        return [this, text] {
            HWND active = GetActiveWindow();
            if (!active || GetClassName(active) != "MessageBoxWindow") return false;
            *text = GetWindowText(GetDlgItem(active, 0xFFFF));
            screen->PressKey(VK_RETURN);
            return true;
        };
    }
};

TEST_F(FormMarchTest, ANewRouteIsSavedWhereTheUserSaysAndReopensTheSame) {
    app::TFormGorodM* form = NewRoute();
    EXPECT_TRUE(form->IsModified());
    EXPECT_FALSE(Save(form, false, "", true, nullptr));
    EXPECT_EQ(form->MarchData->Source, 0);
    EXPECT_EQ(form->Caption(), "Новый городской расширенный маршрут");
    EXPECT_TRUE(form->IsModified());

    const std::string path = Path("route101.mrc");
    std::string info;
    EXPECT_TRUE(Save(form, false, path, true, &info));
    EXPECT_EQ(info, "Маршрут сохранен");
    EXPECT_EQ(form->MarchData->Source, 1);
    EXPECT_EQ(form->Caption(), "Городской расширенный маршрут - " + path);
    EXPECT_FALSE(form->IsModified());
    const std::string bytes = FileBytes(path);
    ASSERT_FALSE(bytes.empty());

    // From a file: "Сохранить" keeps the file, "Сохранить как..." asks.
    form->EditStoim->SetFocus();
    Pump();
    Type("30");
    form->EditNumMarch->SetFocus();
    Pump();
    EXPECT_TRUE(Save(form, false, "", false, &info));
    EXPECT_NE(FileBytes(path), bytes);
    const std::string copy = Path("copy.mrc");
    EXPECT_TRUE(Save(form, true, copy, true, &info));
    EXPECT_EQ(form->Caption(), "Городской расширенный маршрут - " + copy);

    // Opened again and saved under a third name: the same bytes.
    auto* again = static_cast<app::TFormGorodM*>(app::CreateMarchForm(routes::mkGorodM));
    ASSERT_TRUE(again->OpenFile(copy));
    EXPECT_FALSE(again->IsModified());
    EXPECT_EQ(again->EditNumMarch->DisplayText(), "101");
    EXPECT_EQ(again->EditGroup->DisplayText(), "4");
    const std::string third = Path("third.mrc");
    EXPECT_TRUE(Save(again, true, third, true, &info));
    EXPECT_EQ(FileBytes(third), FileBytes(copy));
}

TEST_F(FormMarchTest, ARouteFromTheRegisterAsksForAFileOnceAndKeepsItsCaption) {
    app::TFormGorodM* form = NewRoute();
    form->MarchData->Source = 2;
    form->MarchData->NumKKM = "123456";
    form->UpdateCaption();
    EXPECT_EQ(form->Caption(), "Городской расширенный маршрут - ККМ №123456");
    const std::string path = Path("from_register.mrc");
    std::string info;
    EXPECT_TRUE(Save(form, false, path, true, &info));
    EXPECT_EQ(form->MarchData->FileName, path);
    EXPECT_EQ(form->MarchData->Source, 2);
    EXPECT_EQ(form->Caption(), "Городской расширенный маршрут - ККМ №123456");
    EXPECT_TRUE(Save(form, false, "", false, &info));
}

TEST_F(FormMarchTest, AFailedSaveKeepsTheWindowsNameAndSaysWhereAndWhy) {
    std::filesystem::create_directory(Path("sub"));
    const std::string path = Path("sub") + "/kept.mrc";
    app::TFormGorodM* form = NewRoute();
    std::string info;
    ASSERT_TRUE(Save(form, false, path, true, &info));
    const std::string caption = "Городской расширенный маршрут - " + path;
    ASSERT_EQ(form->Caption(), caption);
    form->EditStoim->SetFocus();
    Pump();
    Type("3");
    form->EditNumMarch->SetFocus();
    Pump();
    const std::string bytes = FileBytes(path);

    // The save dialog refuses a folder that does not exist and stays open.
    std::string warning;
    bool saved = true;
    Play({TypeInto("Сохранить как", Path("nodir") + "/x.mrc"), Keys("Сохранить как", {VK_RETURN}), DialogBox(&warning),
          Keys("Сохранить как", {VK_ESCAPE})},
         [&] { saved = form->SaveMarch(true); });
    EXPECT_FALSE(saved);
    EXPECT_NE(warning.find(Path("nodir")), std::string::npos) << warning;

    // The file cannot be written under the new name: the window keeps its
    // name and its changes.
    const std::string other = Path("other.mrc");
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    rlimit tiny = limit;
    tiny.rlim_cur = 16;
    auto oldHandler = ::signal(SIGXFSZ, SIG_IGN);
    ::setrlimit(RLIMIT_FSIZE, &tiny);
    std::string error;
    Play({TypeInto("Сохранить как", other), Keys("Сохранить как", {VK_RETURN}), Answer("Ошибка", VK_RETURN, &error)},
         [&] { saved = form->SaveMarch(true); });
    ::setrlimit(RLIMIT_FSIZE, &limit);
    ::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(saved);
    EXPECT_EQ(error, "Не могу сохранить файл\n" + other + ": файл слишком велик");
    EXPECT_EQ(form->Caption(), caption);
    EXPECT_EQ(form->MarchData->FileName, path);
    EXPECT_EQ(form->MarchData->Source, 1);
    EXPECT_TRUE(form->IsModified());
    EXPECT_FALSE(std::filesystem::exists(other));

    // Its folder gone, "Сохранить" names the file and the cause.
    std::filesystem::remove_all(Path("sub"));
    Play({Answer("Ошибка", VK_RETURN, &error)}, [&] { saved = form->SaveMarch(false); });
    EXPECT_FALSE(saved);
    EXPECT_EQ(error, "Не могу сохранить файл\n" + path + ": нет такой папки");
    EXPECT_EQ(form->Caption(), caption);

    // Back in place, "Сохранить" goes where the route was before.
    std::filesystem::create_directory(Path("sub"));
    EXPECT_TRUE(Save(form, false, "", false, &info));
    EXPECT_EQ(info, "Маршрут сохранен");
    EXPECT_NE(FileBytes(path), bytes);
    EXPECT_FALSE(form->IsModified());

    // A new route keeps its caption and stays new after a failed save.
    app::TFormGorodM* fresh = NewRoute();
    Play({TypeInto("Сохранить как", Path("gone") + "/y.mrc"), Keys("Сохранить как", {VK_RETURN}),
          DialogBox(&warning), Keys("Сохранить как", {VK_ESCAPE})},
         [&] { saved = fresh->SaveMarch(false); });
    EXPECT_FALSE(saved);
    EXPECT_EQ(fresh->MarchData->Source, 0);
    EXPECT_EQ(fresh->Caption(), "Новый городской расширенный маршрут");
    fresh->SetModified(false);
}

TEST_F(FormMarchTest, ClosingAsksOnlyWithChangesAndFollowsTheAnswer) {
    const std::string path = Path("closing.mrc");
    {
        app::TFormGorodM* form = NewRoute();
        std::string info;
        ASSERT_TRUE(Save(form, false, path, true, &info));
        TObject::Free(form);
    }
    struct Case {
        const char* name;
        bool modified;
        std::uint16_t key;  // answer to the question; 0: none expected
        bool closes;
        bool saved;
    };
    const Case cases[] = {
        {"unchanged", false, 0, true, false},
        {"Escape keeps it", true, VK_ESCAPE, false, false},
        {"No drops the changes", true, 'N', true, false},
        {"Yes saves first", true, 'Y', true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* form = static_cast<app::TFormGorodM*>(app::CreateMarchForm(routes::mkGorodM));
        ASSERT_TRUE(form->OpenFile(path));
        const std::string before = FileBytes(path);
        if (c.modified) {
            form->EditGroup->SetFocus();
            Pump();
            Type(c.key == 'Y' ? "7" : "6");
            form->EditNumMarch->SetFocus();
            Pump();
        }
        std::string question;
        std::vector<Step> script;
        if (c.key == 'Y' || c.key == 'N') {
            script.push_back(Click("Подтверждение", c.key == 'Y' ? "Yes" : "No", &question));
        } else if (c.key) {
            script.push_back(Answer("Подтверждение", c.key, &question));
        }
        if (c.saved) script.push_back(Answer("Информация", VK_RETURN));
        Play(script, [&] { form->Close(); });
        EXPECT_EQ(question, c.key ? "Маршрут был изменен. Сохранить маршрут?" : "");
        EXPECT_EQ(Children(), c.closes ? 0 : 1);
        EXPECT_EQ(FileBytes(path) != before, c.saved);
        if (!c.closes) {
            form->SetModified(false);
            TObject::Free(form);
        }
    }
}

TEST_F(FormMarchTest, EnterMovesToTheNextControl) {
    app::TFormGorodM* form = NewRoute();
    form->EditNameMarch2->SetFocus();
    Pump();
    Press(VK_RETURN);
    EXPECT_TRUE(form->EditGroup->Focused());
    EXPECT_EQ(screen->beeps(), 0);
    form->EditStoim->SetFocus();
    Pump();
    Press(VK_RETURN);
    EXPECT_TRUE(form->EditNumMarch->Focused());
    form->SetModified(false);
}

// Escape after a key typed into the field a route file opens in brings back
// the file's value, not the blank the new window held.
TEST_F(FormMarchTest, EscapeInTheFieldARouteOpensInBringsBackTheRoutesValue) {
    app::TFormGorodM* form = NewRoute();
    const std::string path = Path("escape.mrc");
    std::string info;
    ASSERT_TRUE(Save(form, false, path, true, &info));
    auto* again = static_cast<app::TFormGorodM*>(app::CreateMarchForm(routes::mkGorodM));
    ASSERT_TRUE(again->OpenFile(path));
    Pump();
    ASSERT_TRUE(again->EditNumMarch->Focused());
    Press(VK_END);
    Type("7");
    EXPECT_EQ(again->EditNumMarch->DisplayText(), "1017");
    Press(VK_ESCAPE);
    EXPECT_EQ(again->EditNumMarch->DisplayText(), "101");
    again->SetModified(false);
}

TEST_F(FormMarchTest, AFileThatCannotBeReadOpensNothingAndSaysWhy) {
    std::ofstream(Path("broken.mrc"), std::ios::binary) << "\x13";
    auto* form = static_cast<app::TFormGorodM*>(app::CreateMarchForm(routes::mkGorodM));
    std::string error;
    bool opened = true;
    Play({Answer("Ошибка", VK_RETURN, &error)}, [&] { opened = form->OpenFile(Path("broken.mrc")); });
    EXPECT_FALSE(opened);
    EXPECT_EQ(error, "Не могу открыть файл\n" + Path("broken.mrc") + ": файл обрезан: в нем 1 байт, а нужно 79");
    TObject::Free(form);
}

// Save As where nothing can be written: the file and the system's reason,
// and the dialogs start again in the folder they started in.
TEST_F(FormMarchTest, SaveAsWhereNothingCanBeWrittenSaysWhyAndLeavesTheFolder) {
    app::TFormGorodM* form = NewRoute();
    const std::filesystem::path before = std::filesystem::current_path();
    std::string error;
    bool saved = true;
    Play({TypeInto("Сохранить как", "/proc/x.mrc"), Keys("Сохранить как", {VK_RETURN}),
          Answer("Ошибка", VK_RETURN, &error)},
         [&] { saved = form->SaveMarch(true); });
    EXPECT_FALSE(saved);
    const std::string head = "Не могу сохранить файл\n/proc/x.mrc: ";
    EXPECT_EQ(error.substr(0, head.size()), head);
    EXPECT_GT(error.size(), head.size());
    EXPECT_EQ(std::filesystem::current_path(), before);
    form->SetModified(false);
    TObject::Free(form);
}

}  // namespace
}  // namespace app_test
