// The open, save and picture dialogs run over the window system's file
// dialog, answered by keys typed while it waits: the chosen file, the
// chosen type, the options read back, and a cancelled dialog.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/forms/dialogs.h"
#include "platform/forms/form.h"
#include "platform/forms/image_formats.h"
#include "platform/forms/picture.h"
#include "platform/forms/tests/forms_test_support.h"
#include "platform/user/combobox.h"
#include "platform/user/input.h"
#include "platform/user/keys.h"
#include "platform/user/message_loop.h"

namespace platform::testing {
namespace {

namespace fs = std::filesystem;

// The type list of the window system's file dialog.
constexpr int kTypeList = 107;

// Drives modal file dialogs from inside their own message loop. A test sets up a dialog and passes
// Run a list of steps; Execute blocks while a timer plays one step per tick against the active
// window, and the test then checks what the dialog reports. SetUp gives each test a fresh
// directory with three sample files and a visible owner form, and TearDown restores the working
// directory, which a dialog may have changed. The timer callback finds the running test through
// the static current, so one Run can be active at a time.
class DialogsTest : public FormsTest {
protected:
    void SetUp() override {
        FormsTest::SetUp();
        // The name must be in a writable array because mkdtemp replaces the X characters in place.
        // The files hold a single letter, as the tests look at names and not at contents.
        char pattern[] = "/tmp/forms-dialogs-XXXXXX";
        ASSERT_TRUE(mkdtemp(pattern));
        root = pattern;
        for (const char* name : {"Город.mrc", "Список.mrl", "Схема.png"}) std::ofstream(root + "/" + name) << "x";
        startDir = fs::current_path();
        owner = new TForm(Application);
        owner->SetBounds(20, 20, 400, 300);
        owner->Show();
        Pump();
    }
    // The working directory is moved back before root is removed, since a dialog may have left the
    // process inside it.
    void TearDown() override {
        fs::current_path(startDir);
        fs::remove_all(root);
        FormsTest::TearDown();
    }

    // Runs the dialog, playing one step on each tick of a timer while it
    // waits; a dialog still open after the steps is ended by Escape.
    bool Run(TOpenDialog& dialog, std::vector<std::function<void(HWND)>> steps) {
        playing = std::move(steps);
        current = this;
        // The callback has to be a plain function pointer, so the lambda captures nothing. The
        // timer belongs to no window, and its ticks are delivered by the message loop that the
        // dialog runs.
        const std::uintptr_t timer = SetTimer(nullptr, 0, 50, [](HWND, UINT, std::uintptr_t, DWORD) {
            DialogsTest* t = current;
            const HWND active = GetActiveWindow();
            if (t->playing.empty()) {
                t->screen->PressKey(VK_ESCAPE);
                return;
            }
            // The step is taken off the list before it runs. If it pumps messages and another tick
            // arrives, the same step is not played twice.
            auto step = std::move(t->playing.front());
            t->playing.erase(t->playing.begin());
            step(active);
        });
        const bool result = dialog.Execute();
        KillTimer(nullptr, timer);
        return result;
    }
    // Builds a step to be played later, so the text is captured by value.
    std::function<void(HWND)> TypeAndEnter(const std::string& utf8) {
        return [this, utf8](HWND) {
            // Each run of Cyrillic or Latin characters on its own layout.
            for (std::size_t i = 0, end = 0; i < utf8.size(); i = end) {
                // In UTF-8 the bytes of a Cyrillic letter have the top bit set and ASCII bytes do
                // not, so a run ends where that bit changes. "Новая схема" is typed in three runs,
                // with the space on the Latin layout.
                const bool cyrillic = (static_cast<unsigned char>(utf8[i]) & 0x80) != 0;
                while (end < utf8.size() && ((static_cast<unsigned char>(utf8[end]) & 0x80) != 0) == cyrillic) ++end;
                SetKeyboardLayout(cyrillic ? KeyboardLayout::Russian : KeyboardLayout::UsEnglish);
                EXPECT_TRUE(screen->TypeText(utf8.substr(i, end - i)));
            }
            screen->PressKey(VK_RETURN);
        };
    }

    std::string root;
    fs::path startDir;
    TForm* owner = nullptr;
    std::vector<std::function<void(HWND)>> playing;
    // Static because the timer callback has no other way to reach the test.
    static inline DialogsTest* current = nullptr;
};

TEST_F(DialogsTest, TheOpenDialogReturnsTheChosenFileWithTheDefaultExtension) {
    TOpenDialog dialog(nullptr);
    dialog.SetFilter("Файлы маршрутов и списков маршрутов|*.mrc;*.mrl|Файлы маршрутов|*.mrc");
    dialog.SetDefaultExt("mrc");
    dialog.SetInitialDir(root);
    dialog.SetTitle("Выбрать");
    dialog.SetOptions(dialog.Options() | ofFileMustExist);
    std::vector<std::string> events;
    dialog.OnShow = [&](TObject*) { events.push_back("show"); };
    dialog.OnClose = [&](TObject*) { events.push_back("close"); };
    std::string caption;
    bool ownerEnabled = true;
    // The first step reads the caption and the owner's state while the dialog is open, as neither
    // could be seen after Execute returns. The second types the name in lower case without its
    // extension, and the result must be the existing "Город.mrc" with its full path.
    ASSERT_TRUE(Run(dialog, {[&](HWND d) {
                                 caption = GetWindowText(d);
                                 ownerEnabled = IsWindowEnabled(owner->Handle());
                             },
                             TypeAndEnter("город")}));
    EXPECT_EQ(caption, "Выбрать");
    EXPECT_FALSE(ownerEnabled);
    EXPECT_EQ(dialog.FileName(), root + "/Город.mrc");
    EXPECT_EQ(dialog.Files()->ToVector(), (std::vector<std::string>{root + "/Город.mrc"}));
    EXPECT_EQ(dialog.FilterIndex(), 1);
    EXPECT_FALSE(dialog.Options() & ofExtensionDifferent);
    EXPECT_EQ(events, (std::vector<std::string>{"show", "close"}));
    // Without ofNoChangeDir the chosen file's directory becomes the current one.
    EXPECT_EQ(fs::current_path(), fs::path(root));
}

TEST_F(DialogsTest, ACancelledDialogKeepsItsFileName) {
    TSaveDialog dialog(nullptr);
    dialog.SetFilter("Файлы списков маршрутов|*.mrl");
    dialog.SetInitialDir(root);
    dialog.SetFileName("Прежний.mrl");
    // With no steps, the first tick already presses Escape. The name set beforehand stays, while
    // the list of chosen files is empty.
    EXPECT_FALSE(Run(dialog, {}));
    EXPECT_EQ(dialog.FileName(), "Прежний.mrl");
    EXPECT_EQ(dialog.Files()->Count(), 0);
}

TEST_F(DialogsTest, TheSaveDialogTellsAnExtensionOtherThanTheDefault) {
    TSaveDialog dialog(nullptr);
    dialog.SetFilter("Файлы маршрутов|*.mrc|Все файлы|*.*");
    dialog.SetFilterIndex(2);
    // The default extension is given with a leading dot here, and without one in the open dialog
    // test. Typing .mrl against it must set ofExtensionDifferent.
    dialog.SetDefaultExt(".mrc");
    dialog.SetInitialDir(root);
    dialog.SetOptions(dialog.Options() | ofNoChangeDir);
    ASSERT_TRUE(Run(dialog, {TypeAndEnter("Новый.mrl")}));
    EXPECT_EQ(dialog.FileName(), root + "/Новый.mrl");
    EXPECT_EQ(dialog.FilterIndex(), 2);
    EXPECT_TRUE(dialog.Options() & ofExtensionDifferent);
    EXPECT_EQ(fs::current_path(), startDir);
}

TEST_F(DialogsTest, ThePictureDialogOffersTheRegisteredPictureFormats) {
    TOpenPictureDialog dialog(nullptr);
    EXPECT_EQ(dialog.Filter(), TPicture::GraphicFilter(ClassRef<TGraphic>::Of<TGraphic>()));
    dialog.SetInitialDir(root);
    std::vector<std::string> types;
    ASSERT_TRUE(Run(dialog, {[&](HWND d) {
                                 const HWND list = GetDlgItem(d, kTypeList);
                                 for (LRESULT i = 0, n = SendMessage(list, CB_GETCOUNT, 0, 0); i < n; ++i) {
                                     // CB_GETLBTEXTLEN does not count the terminating null. The
                                     // string is made to that length, and the null written by
                                     // CB_GETLBTEXT falls on the string's own terminator.
                                     std::string text(static_cast<std::size_t>(SendMessage(list, CB_GETLBTEXTLEN, i, 0)), '\0');
                                     SendMessage(list, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text.data()));
                                     types.push_back(text);
                                 }
                             },
                             TypeAndEnter("Схема.png")}));
    ASSERT_FALSE(types.empty());
    EXPECT_EQ(types.front().substr(0, 4), "All ");
    EXPECT_NE(std::find_if(types.begin(), types.end(), [](const std::string& t) { return t.find("*.png") != std::string::npos; }),
              types.end());
    EXPECT_EQ(dialog.FileName(), root + "/Схема.png");
}

TEST_F(DialogsTest, ThePictureSaveDialogTakesTheGraphicsExtension) {
    TSavePictureDialog dialog(nullptr);
    dialog.SetDefaultExt(TPicture::GraphicExtension(ClassRef<TGraphic>::Of<TPngImage>()));
    dialog.SetInitialDir(root);
    // The typed name has no extension, so the dialog adds the one registered for TPngImage. The
    // file need not exist, as this dialog saves.
    ASSERT_TRUE(Run(dialog, {TypeAndEnter("Новая схема")}));
    EXPECT_EQ(dialog.FileName(), root + "/Новая схема.png");
    // The abstract base class stands for no single format, so its extension is empty.
    EXPECT_EQ(TPicture::GraphicExtension(ClassRef<TGraphic>::Of<TGraphic>()), "");
}

}  // namespace
}  // namespace platform::testing
