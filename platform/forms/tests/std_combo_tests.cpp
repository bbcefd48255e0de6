// Combo boxes: items, selection and text before and in the window, the
// user's choice by keys and by the dropped list, the dropped height, and
// what survives a re-created window.
#include <gtest/gtest.h>

#include "platform/forms/form.h"
#include "platform/forms/std_combo.h"
#include "platform/forms/tests/forms_test_support.h"
#include "platform/user/combobox.h"
#include "platform/user/keys.h"
#include "platform/user/message_loop.h"

namespace platform::testing {
namespace {

// Checks that a combo box gives the same items, selection and text whether or not it has a window
// yet. Each test first calls MakeCombo, which also sets the form that ShowForm later shows; what
// happens between the two calls works on the control before the form is shown. Handlers append to
// one list of strings, so the tests check the order of events as well as their number. Keys reach
// the combo box without a click, as it is the only control on the form.
class StdComboTest : public FormsTest {
protected:
    TComboBox* MakeCombo() {
        form = new TForm(Application);
        form->SetBounds(50, 50, 300, 250);
        auto* combo = new TComboBox(form);
        combo->SetBounds(10, 10, 150, 21);
        combo->SetParent(form);
        for (const char* s : {"(Нет)", "Случайно", "Развернуть", "Сдвинуть", "Проявить"}) combo->Items()->Add(s);
        return combo;
    }
    void ShowForm() {
        form->Show();
        Pump();
    }
    TForm* form = nullptr;
};

TEST_F(StdComboTest, SelectionAndTextWorkWithAndWithoutAWindow) {
    TComboBox* combo = MakeCombo();
    combo->SetItemIndex(2);
    EXPECT_EQ(combo->Text(), "Развернуть");
    // The text is matched without regard to case and selects "Сдвинуть" at index 3. Text that
    // matches no item leaves that selection as it was.
    combo->SetText("сдвинуть");
    EXPECT_EQ(combo->ItemIndex(), 3);
    combo->SetText("Нет такого");
    EXPECT_EQ(combo->ItemIndex(), 3);
    ShowForm();
    EXPECT_EQ(combo->ItemIndex(), 3);
    // The text now has the spelling of the item, not the lower-case one that was set.
    EXPECT_EQ(combo->Text(), "Сдвинуть");
    combo->SetText("Проявить");
    EXPECT_EQ(combo->ItemIndex(), 4);
    // The list has five items, 0 to 4; an index beyond them clears both selection and text.
    combo->SetItemIndex(9);
    EXPECT_EQ(combo->ItemIndex(), -1);
    EXPECT_EQ(combo->Text(), "");
}

TEST_F(StdComboTest, TheUsersChoiceCallsOnClickAndOnChangeButCodeDoesNot) {
    TComboBox* combo = MakeCombo();
    std::vector<std::string> events;
    combo->OnClick = [&](TObject*) { events.push_back("click " + std::to_string(combo->ItemIndex())); };
    combo->OnChange = [&](TObject*) { events.push_back("change " + combo->Text()); };
    ShowForm();
    // Adds nothing to the list: the first event expected below is the click on item 1, made by the
    // key.
    combo->SetItemIndex(0);
    screen->PressKey(VK_DOWN);
    Pump();
    EXPECT_EQ(events, (std::vector<std::string>{"click 1", "change Случайно"}));
    // With OnSelect the choice goes there instead of OnChange.
    events.clear();
    // OnChange stays assigned, so its absence from the next list shows that OnSelect replaces it.
    combo->OnSelect = [&](TObject*) { events.push_back("select"); };
    screen->PressKey(VK_DOWN);
    Pump();
    EXPECT_EQ(events, (std::vector<std::string>{"click 2", "select"}));
}

TEST_F(StdComboTest, TheListDropsDownToDropDownCountRowsAndAClickChooses) {
    TComboBox* combo = MakeCombo();
    combo->SetDropDownCount(3);
    std::vector<std::string> events;
    combo->OnDropDown = [&](TObject*) { events.push_back("drop"); };
    combo->OnCloseUp = [&](TObject*) { events.push_back("close"); };
    combo->OnChange = [&](TObject*) { events.push_back("change " + combo->Text()); };
    ShowForm();
    // A point near the right end of the face, halfway down; it is also the base for the row
    // position computed below.
    const TPoint face = combo->ClientToScreen({combo->Width() - 5, combo->Height() / 2});
    screen->Click(face.X, face.Y);
    Pump();
    ASSERT_TRUE(combo->DroppedDown());
    RECT dropped;
    SendMessage(combo->Handle(), CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&dropped));
    // The rectangle covers the face as well as the list: the control's height, three rows although
    // there are five items, and 2 pixels more.
    EXPECT_EQ(dropped.Height(), combo->Height() + 3 * combo->ItemHeight() + 2);
    EXPECT_EQ(combo->Height(), SendMessage(combo->Handle(), CB_GETITEMHEIGHT, 0, 0) + 8);
    // The second row of the list below the face.
    const int rowY = face.Y + combo->Height() / 2 + 1 + combo->ItemHeight() + combo->ItemHeight() / 2;
    // From the middle of the face, half its height and 1 pixel lead into the list, one row skips
    // the first item, and half a row reaches the middle of the second, index 1.
    screen->Click(face.X - 40, rowY);
    Pump();
    EXPECT_FALSE(combo->DroppedDown());
    EXPECT_EQ(combo->ItemIndex(), 1);
    // The list has closed before the change is reported, so a handler of OnChange already sees it
    // closed.
    EXPECT_EQ(events, (std::vector<std::string>{"drop", "close", "change Случайно"}));
}

TEST_F(StdComboTest, ARecreatedWindowKeepsItemsSelectionAndText) {
    TComboBox* combo = MakeCombo();
    TObject tag;
    // Added last, at index 5, with an object that must stay attached to this item when sorting
    // moves it.
    combo->Items()->AddObject("Анимация", &tag);
    ShowForm();
    combo->SetItemIndex(4);
    combo->SetSorted(true);  // makes the window again, sorted
    EXPECT_EQ(combo->Text(), "Проявить");
    EXPECT_EQ(combo->Items()->ToVector(),
              (std::vector<std::string>{"(Нет)", "Анимация", "Проявить", "Развернуть", "Сдвинуть", "Случайно"}));
    // The item went from index 5 to 1 and took its object along.
    EXPECT_EQ(combo->Items()->GetObject(1), &tag);
    // The selection follows the item and not the number: "Проявить" was at index 4 and is at 2
    // once sorted.
    EXPECT_EQ(combo->ItemIndex(), 2);
}

}  // namespace
}  // namespace platform::testing
