// File dialog tests, driven by keys and clicks on a temporary folder with
// Cyrillic names: opening, browsing into folders and up, filtering by type
// and by a typed pattern, the must-exist and overwrite questions, the
// current directory, a buffer too small, an owner that dies, and a picture.
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/user/combobox.h"
#include "platform/user/file_dialog.h"
#include "platform/user/keys.h"
#include "platform/user/listbox.h"
#include "platform/user/message_box.h"
#include "platform/user/tests/test_support.h"
#include "platform/user/ui_text.h"

namespace platform::testing {
namespace {

namespace fs = std::filesystem;

// Control ids of the dialog, as a user finds them by their place.
constexpr int kFolderLabel = 100, kFolder = 101, kUp = 102, kList = 103, kNameLabel = 104, kName = 105,
              kTypeLabel = 106, kType = 107;

// One thing the user does while a dialog or a box waits; the active window
// is passed in.
using Step = std::function<void(HeadlessBackend&, HWND)>;

Step Key(UINT vk) {
  return [vk](HeadlessBackend& s, HWND) { s.PressKey(vk); };
}

// Types text switching between the Latin and the Russian layout as the
// characters need.
Step Type(std::string utf8) {
  return [utf8](HeadlessBackend& s, HWND) {
    std::size_t i = 0;
    while (i < utf8.size()) {
      bool cyrillic = (static_cast<unsigned char>(utf8[i]) & 0x80) != 0;
      std::size_t end = i;
      while (end < utf8.size() && ((static_cast<unsigned char>(utf8[end]) & 0x80) != 0) == cyrillic) ++end;
      SetKeyboardLayout(cyrillic ? KeyboardLayout::Russian : KeyboardLayout::UsEnglish);
      EXPECT_TRUE(s.TypeText(utf8.substr(i, end - i))) << utf8.substr(i, end - i);
      i = end;
    }
    SetKeyboardLayout(KeyboardLayout::UsEnglish);
  };
}

Step TypeAndEnter(std::string utf8) {
  return [utf8](HeadlessBackend& s, HWND w) {
    Type(utf8)(s, w);
    s.PressKey(VK_RETURN);
  };
}

POINT CentreOf(HWND hwnd) {
  RECT r;
  GetWindowRect(hwnd, &r);
  return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
}

Step ClickOn(int id) {
  return [id](HeadlessBackend& s, HWND dialog) {
    POINT p = CentreOf(GetDlgItem(dialog, id));
    s.Click(p.X, p.Y);
  };
}

std::vector<std::string> ListTexts(HWND dialog) {
  HWND list = GetDlgItem(dialog, kList);
  std::vector<std::string> out;
  LRESULT n = SendMessage(list, LB_GETCOUNT);
  for (LRESULT i = 0; i < n; ++i) {
    std::string text(static_cast<std::size_t>(SendMessage(list, LB_GETTEXTLEN, static_cast<WPARAM>(i))), '\0');
    SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text.data()));
    out.push_back(text);
  }
  return out;
}

// Double-clicks the list item with this text.
Step DoubleClickItem(std::string text) {
  return [text](HeadlessBackend& s, HWND dialog) {
    std::vector<std::string> texts = ListTexts(dialog);
    auto it = std::find(texts.begin(), texts.end(), text);
    ASSERT_NE(it, texts.end()) << text;
    HWND list = GetDlgItem(dialog, kList);
    RECT r;
    SendMessage(list, LB_GETITEMRECT, static_cast<WPARAM>(it - texts.begin()), reinterpret_cast<LPARAM>(&r));
    POINT p{r.Left + 10, (r.Top + r.Bottom) / 2};
    ClientToScreen(list, &p);
    s.DoubleClick(p.X, p.Y);
  };
}

class FileDialogTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    // The program's users read these dialogs in Russian.
    SetUiLanguage(UiLanguage::Russian);
    startDir = fs::current_path();
    char pattern[] = "/tmp/filedlg-XXXXXX";
    ASSERT_TRUE(mkdtemp(pattern));
    root = std::string(pattern) + "/Маршруты";
    for (const char* name : {"Город.mrc", "Пригород.MRC", "Список.mrl", "readme.txt", ".скрытый.mrc",
                             "Архив/Старый.mrc"}) {
      fs::create_directories(fs::path(root + "/" + name).parent_path());
      std::ofstream(root + "/" + name) << "x";
    }
    fs::create_directory(root + "/Бумаги");
    fs::current_path(startDir);
    owner = Make("O", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 60, 40, 700, 500);
    screen->ActivateApplication(owner);
    Pump();
  }
  void TearDown() override {
    fs::current_path(startDir);
    fs::remove_all(fs::path(root).parent_path());
    WindowTest::TearDown();
  }

  // Runs a dialog playing the steps, one on each tick of a thread timer
  // (the edit's blinking caret keeps the idle handler from running), in the
  // dialog or a box over it; a dialog still open after the last step is
  // ended by WM_QUIT.
  bool Run(bool save, std::vector<Step> steps) {
    playing = std::move(steps);
    next = 0;
    dialog = lastActive = nullptr;
    boxTexts.clear();
    leftOpen = false;
    current = this;
    std::uintptr_t timer = SetTimer(nullptr, 0, 50, [](HWND, UINT, std::uintptr_t, DWORD) { current->Tick(); });
    ofn.lpstrFile = buffer;
    bool result = save ? GetSaveFileName(&ofn) : GetOpenFileName(&ofn);
    KillTimer(nullptr, timer);
    MSG msg;
    PeekMessage(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
    Pump();
    return result;
  }

  void Tick() {
    if (leftOpen) return;
    HWND active = GetActiveWindow();
    if (!dialog) {
      dialog = active;
      ownerEnabledWhileOpen = IsWindowEnabled(owner);
    }
    // Each box is recorded once, when it first waits.
    if (active != lastActive && active != dialog && GetClassName(active) == "MessageBoxWindow") {
      boxTexts.push_back(GetWindowText(GetDlgItem(active, 0xFFFF)));
    }
    lastActive = active;
    if (next < playing.size()) {
      playing[next++](*screen, active);
    } else {
      leftOpen = true;
      PostQuitMessage(99);
    }
  }

  // The route dialogs of the program: routes and lists, "mrc" by default.
  void RouteFilter() {
    ofn.hwndOwner = owner;
    ofn.lpstrFilter =
        "Файлы маршрутов и списков маршрутов\0*.mrc;*.mrl\0Файлы маршрутов\0*.mrc\0Файлы списков "
        "маршрутов\0*.mrl\0";
    ofn.lpstrDefExt = "mrc";
    ofn.lpstrInitialDir = initialDir.c_str();
    ofn.nMaxFile = sizeof buffer;
  }

  fs::path startDir;
  std::string root, initialDir;
  HWND owner = nullptr, dialog = nullptr;
  OPENFILENAME ofn;
  char buffer[512] = "";
  std::vector<std::string> boxTexts;
  std::vector<Step> playing;
  std::size_t next = 0;
  HWND lastActive = nullptr;
  static inline FileDialogTest* current = nullptr;
  bool leftOpen = false, ownerEnabledWhileOpen = true;
};

TEST_F(FileDialogTest, OpensAFileTypedOrDoubleClickedAndShowsFoldersFirst) {
  initialDir = root;
  RouteFilter();
  std::vector<std::string> shown;
  std::string caption, folderShown;
  EXPECT_TRUE(Run(false, {[&](HeadlessBackend& s, HWND d) {
                            shown = ListTexts(d);
                            caption = GetWindowText(d);
                            folderShown = GetWindowText(GetDlgItem(d, kFolder));
                            TypeAndEnter("Город")(s, d);
                          }}));
  EXPECT_FALSE(leftOpen);
  EXPECT_FALSE(ownerEnabledWhileOpen);
  EXPECT_TRUE(IsWindowEnabled(owner));
  EXPECT_EQ(caption, "Открыть");
  EXPECT_EQ(folderShown, root);
  EXPECT_EQ(shown, (std::vector<std::string>{"[Архив]", "[Бумаги]", "Город.mrc", "Пригород.MRC", "Список.mrl"}));
  std::string chosen = root + "/Город.mrc";
  EXPECT_EQ(std::string(buffer), chosen);
  EXPECT_EQ(ofn.nFileOffset, root.size() + 1);
  EXPECT_EQ(ofn.nFileExtension, chosen.size() - 3);
  EXPECT_EQ(ofn.nFilterIndex, 1u);

  // Into a folder by a double click, then the file by another.
  buffer[0] = '\0';
  EXPECT_TRUE(Run(false, {DoubleClickItem("[Архив]"), DoubleClickItem("Старый.mrc")}));
  EXPECT_EQ(std::string(buffer), root + "/Архив/Старый.mrc");
  EXPECT_TRUE(boxTexts.empty());
}

TEST_F(FileDialogTest, UpTypedFoldersPatternsAndTheTypeListChangeWhatIsShown) {
  initialDir = root + "/Архив";
  RouteFilter();
  ofn.lpstrTitle = "Добавить";
  std::vector<std::vector<std::string>> shown;
  auto look = [&](HeadlessBackend&, HWND d) { shown.push_back(ListTexts(d)); };
  bool result = Run(false, {ClickOn(kUp), look, TypeAndEnter("*.txt"), look, TypeAndEnter("Бумаги"), look,
                            TypeAndEnter(".."), look,
                            [](HeadlessBackend& s, HWND d) {
                              SetFocus(GetDlgItem(d, kType));
                              s.PressKey(VK_DOWN);
                              s.PressKey(VK_DOWN);
                            },
                            look, Key(VK_ESCAPE)});
  EXPECT_FALSE(result);
  EXPECT_EQ(CommDlgExtendedError(), 0u);
  ASSERT_EQ(shown.size(), 5u);
  EXPECT_EQ(shown[0], (std::vector<std::string>{"[Архив]", "[Бумаги]", "Город.mrc", "Пригород.MRC", "Список.mrl"}));
  EXPECT_EQ(shown[1], (std::vector<std::string>{"[Архив]", "[Бумаги]", "readme.txt"}));
  EXPECT_TRUE(shown[2].empty());
  EXPECT_EQ(shown[3], (std::vector<std::string>{"[Архив]", "[Бумаги]", "readme.txt"}));
  EXPECT_EQ(shown[4], (std::vector<std::string>{"[Архив]", "[Бумаги]", "Список.mrl"}));
}

TEST_F(FileDialogTest, MissingFilesAndFoldersAreReportedAndTheDialogStays) {
  initialDir = root;
  RouteFilter();
  ofn.Flags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY;
  std::vector<std::string> stillShown;
  EXPECT_TRUE(Run(false, {TypeAndEnter("Нет"), Key(VK_RETURN), TypeAndEnter("нет/"), Key(VK_RETURN),
                          TypeAndEnter("нет/Город"), Key(VK_RETURN),
                          [&](HeadlessBackend& s, HWND d) {
                            stillShown = ListTexts(d);
                            TypeAndEnter("Пригород.mrc")(s, d);
                          }}));
  ASSERT_EQ(boxTexts.size(), 3u) << ::testing::PrintToString(boxTexts);
  EXPECT_EQ(boxTexts[0], "Нет.mrc\nФайл не найден. Проверьте правильность имени файла.");
  EXPECT_EQ(boxTexts[1], root + "/нет\nНет доступа к папке.");
  EXPECT_EQ(boxTexts[2], root + "/нет\nПуть не найден. Проверьте правильность пути.");
  EXPECT_EQ(stillShown.size(), 5u);
  // A name typed in another case finds the file, as the listing does.
  EXPECT_EQ(std::string(buffer), root + "/Пригород.MRC");

  // Without the flag a missing file is the caller's to deal with.
  ofn.Flags = 0;
  EXPECT_TRUE(Run(false, {TypeAndEnter("Новый")}));
  EXPECT_EQ(std::string(buffer), root + "/Новый.mrc");
  EXPECT_TRUE(boxTexts.empty());
}

TEST_F(FileDialogTest, InEnglishTheDialogItsFieldsAndItsBoxesSpeakEnglish) {
  SetUiLanguage(UiLanguage::English);
  initialDir = root;
  RouteFilter();
  ofn.Flags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY;
  std::vector<std::string> texts;
  auto read = [&](HeadlessBackend& s, HWND d) {
    if (texts.empty()) {
      EXPECT_TRUE(s.SaveWindowScreenshot(d, std::string(FILEDIALOG_PNG_DIR) + "/file_dialog_english.png"));
    }
    texts.push_back(GetWindowText(d));
    for (int id : {kFolderLabel, kUp, kNameLabel, int{IDOK}, kTypeLabel, int{IDCANCEL}})
      texts.push_back(GetWindowText(GetDlgItem(d, id)));
  };
  EXPECT_TRUE(Run(false, {read, TypeAndEnter("Нет"), Key(VK_RETURN), TypeAndEnter("Город")}));
  EXPECT_EQ(texts, (std::vector<std::string>{"Open", "Folder:", "&Up", "File &name:", "&Open", "Files of &type:",
                                             "Cancel"}));
  EXPECT_EQ(boxTexts,
            (std::vector<std::string>{"Нет.mrc\nThe file was not found. Check that the file name is right."}));
  // Saving over a file is asked in English, and Y answers it.
  texts.clear();
  EXPECT_TRUE(Run(true, {read, TypeAndEnter("Город"), Type("y")}));
  ASSERT_EQ(texts.size(), 7u);
  EXPECT_EQ(texts[0], "Save As");
  EXPECT_EQ(texts[4], "&Save");
  EXPECT_EQ(boxTexts, (std::vector<std::string>{"Город.mrc already exists.\nDo you want to replace it?"}));
  EXPECT_EQ(std::string(buffer), root + "/Город.mrc");
}

TEST_F(FileDialogTest, OverwriteIsAskedWhenFlaggedAndNoKeepsTheDialogOpen) {
  initialDir = root;
  RouteFilter();
  ofn.lpstrFilter = "Файлы маршрутов\0*.mrc\0";
  ofn.Flags = OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_PATHMUSTEXIST;
  std::string caption;
  EXPECT_TRUE(Run(true, {[&](HeadlessBackend& s, HWND d) {
                           caption = GetWindowText(d);
                           TypeAndEnter("Город")(s, d);
                         },
                         Type("н"), Key(VK_RETURN), Type("д")}));
  EXPECT_EQ(caption, "Сохранить как");
  // No left the dialog open for the second try.
  ASSERT_EQ(boxTexts.size(), 2u);
  EXPECT_EQ(boxTexts[0], "Город.mrc уже существует.\nЗаменить его?");
  EXPECT_EQ(boxTexts[1], boxTexts[0]);
  EXPECT_EQ(std::string(buffer), root + "/Город.mrc");
  // Without the flag an existing file is taken at once.
  ofn.Flags = OFN_HIDEREADONLY;
  boxTexts.clear();
  EXPECT_TRUE(Run(true, {TypeAndEnter("Пригород.MRC")}));
  EXPECT_TRUE(boxTexts.empty());
  EXPECT_EQ(std::string(buffer), root + "/Пригород.MRC");
}

TEST_F(FileDialogTest, CurrentDirectoryFollowsTheChosenFolderUnlessAskedNotTo) {
  initialDir = root;
  RouteFilter();
  ofn.Flags = OFN_NOCHANGEDIR;
  EXPECT_TRUE(Run(false, {TypeAndEnter("Архив/Старый.mrc")}));
  EXPECT_EQ(fs::current_path(), startDir);
  ofn.Flags = 0;
  EXPECT_TRUE(Run(false, {TypeAndEnter("Архив/Старый.mrc")}));
  EXPECT_EQ(fs::current_path(), fs::path(root + "/Архив"));
  // Without an initial folder the dialog starts in the current directory.
  initialDir.clear();
  RouteFilter();
  ofn.lpstrInitialDir = nullptr;
  std::string folderShown;
  EXPECT_FALSE(Run(false, {[&](HeadlessBackend& s, HWND d) {
                             folderShown = GetWindowText(GetDlgItem(d, kFolder));
                             s.PressKey(VK_ESCAPE);
                           }}));
  EXPECT_EQ(folderShown, root + "/Архив");
}

TEST_F(FileDialogTest, APathTooLongForTheBufferFailsWithTheSizeNeeded) {
  initialDir = root;
  RouteFilter();
  ofn.nMaxFile = 10;
  EXPECT_FALSE(Run(false, {TypeAndEnter("Город")}));
  EXPECT_EQ(CommDlgExtendedError(), FNERR_BUFFERTOOSMALL);
  std::size_t need = (root + "/Город.mrc").size() + 1;
  EXPECT_EQ(static_cast<unsigned char>(buffer[0]) | static_cast<unsigned char>(buffer[1]) << 8, need);
  EXPECT_EQ(fs::current_path(), startDir);
  // A buffer of exactly the size takes it.
  ofn.nMaxFile = static_cast<DWORD>(need);
  buffer[0] = '\0';
  EXPECT_TRUE(Run(false, {TypeAndEnter("Город")}));
  EXPECT_EQ(CommDlgExtendedError(), 0u);
}

TEST_F(FileDialogTest, DialogEndsWithoutChoiceWhenItsOwnerDiesOrTheProgramQuits) {
  initialDir = root;
  RouteFilter();
  EXPECT_FALSE(Run(false, {[this](HeadlessBackend&, HWND) { DestroyWindow(owner); }}));
  EXPECT_FALSE(leftOpen);
  EXPECT_FALSE(IsWindow(dialog));
  owner = Make("O2", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 60, 40, 700, 500);
  RouteFilter();
  EXPECT_FALSE(Run(false, {}));
  EXPECT_TRUE(leftOpen);
  EXPECT_FALSE(IsWindow(dialog));
  EXPECT_TRUE(IsWindowEnabled(owner));
  ofn.hwndOwner = reinterpret_cast<HWND>(std::uintptr_t{0x1234});
  EXPECT_FALSE(GetOpenFileName(&ofn));
  EXPECT_EQ(CommDlgExtendedError(), CDERR_DIALOGFAILURE);
}

// Where a field's first dark pixel stands from its client area's corner:
// the column of the text's left edge and the row of its top.
POINT TextOffset(const HeadlessBackend& s, HWND field) {
  const std::vector<std::uint32_t> pixels = s.ComposeScreen();
  RECT client;
  GetClientRect(field, &client);
  POINT origin{0, 0};
  ClientToScreen(field, &origin);
  POINT first{client.Right, client.Bottom};
  for (int y = 0; y < client.Bottom; ++y)
    for (int x = 0; x < client.Right; ++x) {
      const std::uint32_t p = pixels[static_cast<std::size_t>((origin.Y + y) * s.width() + origin.X + x)];
      if ((p & 0xFF) + ((p >> 8) & 0xFF) + ((p >> 16) & 0xFF) < 3 * 96) {
        first.X = std::min(first.X, x);
        first.Y = std::min(first.Y, y);
      }
    }
  return first;
}

TEST_F(FileDialogTest, TheFolderFieldReadsAsTheNameFieldBelowIt) {
  initialDir = root;
  RouteFilter();
  // The name field holds the folder's text too, and gives up the focus so
  // that no caret stands beside its text.
  const Step sameText = [](HeadlessBackend&, HWND d) {
    SetWindowText(GetDlgItem(d, kName), GetWindowText(GetDlgItem(d, kFolder)));
    SetFocus(GetDlgItem(d, kList));
  };
  EXPECT_FALSE(Run(false, {sameText, [&](HeadlessBackend& s, HWND d) {
    HWND folder = GetDlgItem(d, kFolder), name = GetDlgItem(d, kName);
    RECT f, n;
    GetWindowRect(folder, &f);
    GetWindowRect(name, &n);
    EXPECT_EQ(f.Left, n.Left);
    EXPECT_EQ(f.Right, n.Right);
    EXPECT_EQ(f.Bottom - f.Top, n.Bottom - n.Top);
    // The same text stands as far from the border in both: off the left
    // edge, and as high in the field.
    const POINT inFolder = TextOffset(s, folder), inName = TextOffset(s, name);
    EXPECT_GE(inFolder.X, 1);
    EXPECT_EQ(inFolder.X, inName.X);
    EXPECT_EQ(inFolder.Y, inName.Y);
    s.PressKey(VK_ESCAPE);
  }}));
}

TEST_F(FileDialogTest, PictureOfTheOpenDialogOnCyrillicNames) {
  initialDir = root;
  RouteFilter();
  ofn.lpstrTitle = "Открыть маршрут";
  std::string path = std::string(FILEDIALOG_PNG_DIR) + "/file_dialog_open.png";
  EXPECT_FALSE(Run(false, {Type("Приг"), [&](HeadlessBackend& s, HWND d) {
                             EXPECT_TRUE(s.SaveWindowScreenshot(d, path));
                             s.PressKey(VK_ESCAPE);
                           }}));
}

}  // namespace
}  // namespace platform::testing
