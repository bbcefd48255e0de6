// Dialog keyboard tests: Tab order, arrows within a group selecting
// automatic radio buttons, Enter on the focused or the default button with
// the default look following the focus, Escape, and mnemonics of buttons
// and labels typed on the Russian layout.
#include "platform/user/button.h"
#include "platform/user/dialog_manager.h"
#include "platform/user/keys.h"
#include "platform/user/static_control.h"
#include "platform/user/tests/test_support.h"

namespace platform::testing {
namespace {

using Strings = std::vector<std::string>;

// Checks keyboard navigation in a dialog of labels, push buttons, radio buttons and a check box,
// whose ids are these values plus IDOK and IDCANCEL. Keys are queued on the screen and then run
// through a message loop that offers each message to the dialog manager before normal dispatch.
// The results are read from the focused control's id, the check states, the button styles and the
// list of clicked ids.
enum : int { kLabel = 10, kOpen = 11, kFirst = 12, kSecond = 13, kThird = 14, kCheck = 15 };

class DialogTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    dialog = Make("D", WS_POPUP | WS_VISIBLE, 100, 100, 400, 300);
    SetHandler(dialog, [this](HWND, UINT m, WPARAM w, LPARAM, LRESULT& r) {
      if (m == DM_GETDEFID) {
        // The low word is the default button's id and the high word marks the answer as valid.
        r = MAKELPARAM(IDOK, DC_HASDEFID);
        return true;
      }
      if (m == WM_COMMAND && HIWORD(w) == BN_CLICKED) commands.push_back(std::to_string(LOWORD(w)));
      return false;
    });
    struct Item {
      const char* cls;
      DWORD style;
      int id;
      const char* text;
    };
    // Creation order is both the Tab order and the extent of the groups. The second and third
    // radio buttons have neither WS_TABSTOP nor WS_GROUP, so they belong to the first one's group
    // and Tab passes them by.
    const Item items[] = {
        {"STATIC", SS_LEFT, kLabel, "&Имя:"},
        {"BUTTON", DWORD{BS_PUSHBUTTON} | WS_TABSTOP | WS_GROUP, kOpen, "&Открыть"},
        {"BUTTON", DWORD{BS_AUTORADIOBUTTON} | WS_TABSTOP | WS_GROUP, kFirst, "&Первый"},
        {"BUTTON", BS_AUTORADIOBUTTON, kSecond, "Второй"},
        {"BUTTON", BS_AUTORADIOBUTTON, kThird, "Третий"},
        {"BUTTON", DWORD{BS_AUTOCHECKBOX} | WS_TABSTOP | WS_GROUP, kCheck, "&Флажок"},
        {"BUTTON", DWORD{BS_DEFPUSHBUTTON} | WS_TABSTOP | WS_GROUP, IDOK, "OK"},
        {"BUTTON", DWORD{BS_PUSHBUTTON} | WS_TABSTOP, IDCANCEL, "Отмена"},
    };
    int y = 5;
    for (const Item& i : items) {
      CreateWindowEx(0, i.cls, i.text, WS_CHILD | WS_VISIBLE | i.style, 10, y, 150, 20, dialog, i.id);
      y += 25;
    }
    screen->ActivateApplication(dialog);
    Pump();
    // Sets the focus through the dialog manager and not with SetFocus, so that the default look
    // moves to the focused push button as well.
    SetDialogFocus(dialog, GetDlgItem(dialog, kOpen));
  }

  // The dialog's own loop: navigation keys go through the dialog manager.
  void Run() {
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (!IsDialogMessage(dialog, &msg)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
      }
    }
  }
  // Queues the whole key sequence, including the release of the modifier, before running the loop.
  // A modifier of 0 means none.
  void Press(UINT vk, UINT modifier = 0) {
    if (modifier) screen->KeyDown(modifier);
    screen->PressKey(vk);
    if (modifier) screen->KeyUp(modifier);
    Run();
  }
  int Focused() { return GetDlgCtrlID(GetFocus()); }
  bool Checked(int id) { return SendMessage(GetDlgItem(dialog, id), BM_GETCHECK) == BST_CHECKED; }
  bool LooksDefault(int id) {
    return (GetWindowLongPtr(GetDlgItem(dialog, id), GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
  }

  HWND dialog = nullptr;
  Strings commands;
};

TEST_F(DialogTest, TabVisitsTheTabStopsInOrderAndSkipsDisabledOnes) {
  std::vector<int> visited;
  for (int i = 0; i < 5; ++i) {
    Press(VK_TAB);
    visited.push_back(Focused());
  }
  // The order wraps from the last control to the first.
  EXPECT_EQ(visited, (std::vector<int>{kFirst, kCheck, IDOK, IDCANCEL, kOpen}));
  Press(VK_TAB, VK_SHIFT);
  EXPECT_EQ(Focused(), IDCANCEL);
  EnableWindow(GetDlgItem(dialog, kFirst), false);
  SetDialogFocus(dialog, GetDlgItem(dialog, kOpen));
  Press(VK_TAB);
  // The disabled radio button was its group's only tab stop, so Tab goes past the whole group.
  EXPECT_EQ(Focused(), kCheck);
  EXPECT_EQ(commands, Strings{});
}

TEST_F(DialogTest, ArrowsMoveWithinTheGroupAndSelectAutomaticRadioButtons) {
  SetDialogFocus(dialog, GetDlgItem(dialog, kFirst));
  Press(VK_DOWN);
  EXPECT_EQ(Focused(), kSecond);
  EXPECT_TRUE(Checked(kSecond));
  Press(VK_DOWN);
  Press(VK_DOWN);
  // Down from the third button wraps to the first and stays within the group.
  EXPECT_EQ(Focused(), kFirst);
  EXPECT_TRUE(Checked(kFirst));
  EXPECT_FALSE(Checked(kSecond) || Checked(kThird));
  Press(VK_UP);
  EXPECT_EQ(Focused(), kThird);
  // Tab now enters the group at the checked button only.
  SetDialogFocus(dialog, GetDlgItem(dialog, kOpen));
  Press(VK_TAB);
  // The check has carried the tab stop from the first button to the third.
  EXPECT_EQ(Focused(), kThird);
}

TEST_F(DialogTest, EnterClicksTheFocusedPushButtonOrTheDefaultOneAndEscapeCancels) {
  EXPECT_TRUE(LooksDefault(kOpen));
  EXPECT_FALSE(LooksDefault(IDOK));
  Press(VK_RETURN);
  SetDialogFocus(dialog, GetDlgItem(dialog, kCheck));
  EXPECT_TRUE(LooksDefault(IDOK));
  EXPECT_FALSE(LooksDefault(kOpen));
  Press(VK_RETURN);
  Press(VK_ESCAPE);
  // Enter on the check box clicks the default button, so IDOK (1) follows kOpen (11); Escape then
  // gives IDCANCEL (2).
  EXPECT_EQ(commands, (Strings{"11", "1", "2"}));
}

TEST_F(DialogTest, MnemonicsClickButtonsAndLabelsPassTheFocusOn) {
  SetKeyboardLayout(KeyboardLayout::Russian);
  // No Alt is needed here, because the focused push button does not take typed characters.
  screen->TypeText("ф");
  Run();
  EXPECT_EQ(Focused(), kCheck);
  EXPECT_TRUE(Checked(kCheck));
  screen->KeyDown(VK_MENU);
  // The letter belongs to the label, which cannot take the focus and passes it to the next
  // control, kOpen, without a click.
  screen->TypeText("и");
  screen->KeyUp(VK_MENU);
  Run();
  EXPECT_EQ(Focused(), kOpen);
  screen->TypeText("О");
  Run();
  EXPECT_EQ(commands, (Strings{"15", "11"}));
  // A doubled ampersand is a literal character and marks no mnemonic. The letter found is returned
  // in lower case, and 0 means there is none.
  EXPECT_EQ(MnemonicOf("Это && не &Мнемоника"), u'м');
  EXPECT_EQ(MnemonicOf("A && B"), 0);
}

}  // namespace
}  // namespace platform::testing
