// Memos: the lines bound to the window's text both ways, update brackets,
// and Return and Tab typed into the memo or left to the form.
#include <gtest/gtest.h>

#include "platform/forms/form.h"
#include "platform/forms/std_buttons.h"
#include "platform/forms/std_memo.h"
#include "platform/forms/tests/forms_test_support.h"
#include "platform/rtl/exceptions.h"
#include "platform/user/keys.h"
#include "platform/user/message_loop.h"

namespace platform::testing {
namespace {

// Checks that a memo's lines and its window's text hold the same content whichever side is
// changed, and where Return and Tab go. MakeForm shows a memo and a default button, both owned by
// the form; the memo gets the focus first, so tests can type at once. OnChange is used to count
// how often the text is written.
class StdMemoTest : public FormsTest {
protected:
    void MakeForm() {
        form = new TForm(Application);
        form->SetBounds(50, 50, 300, 250);
        memo = new TMemo(form);
        memo->SetBounds(10, 10, 200, 100);
        memo->SetParent(form);
        button = new TButton(form);
        button->SetBounds(10, 150, 75, 25);
        button->SetDefault(true);
        button->SetParent(form);
        form->Show();
        Pump();
    }
    TForm* form = nullptr;
    TMemo* memo = nullptr;
    TButton* button = nullptr;
};

TEST_F(StdMemoTest, LinesAndTextFollowEachOther) {
    MakeForm();
    TStrings* lines = memo->Lines();
    lines->Add("первая");
    lines->Add("вторая");
    // Each added line brings its own line break, so the text ends with one. The lines do not count
    // an empty line after it: after the insertion there are three, and deleting index 2 leaves
    // two.
    EXPECT_EQ(memo->Text(), "первая\r\nвторая\r\n");
    lines->Insert(1, "средняя");
    lines->Put(0, "начало");
    lines->Delete(2);
    EXPECT_EQ(lines->ToVector(), (std::vector<std::string>{"начало", "средняя"}));
    EXPECT_THROW(lines->Get(2), EStringListError);
    memo->SetText("a\r\n\r\nb");
    // Two breaks in a row enclose an empty line, which keeps its own index.
    EXPECT_EQ(lines->ToVector(), (std::vector<std::string>{"a", "", "b"}));
    // A word-wrapped memo still counts the text's lines, not the screen's.
    memo->SetText(std::string(200, 'x'));
    EXPECT_EQ(lines->Count(), 1);
    lines->Clear();
    EXPECT_EQ(memo->Text(), "");
}

TEST_F(StdMemoTest, TypedLinesReachTheLines) {
    MakeForm();
    TypeRussian("Рейс");
    screen->PressKey(VK_RETURN);
    screen->TypeText("12");
    Pump();
    EXPECT_EQ(memo->Lines()->ToVector(), (std::vector<std::string>{"Рейс", "12"}));
}

TEST_F(StdMemoTest, AnUpdateBracketWritesTheTextOnce) {
    MakeForm();
    int changes = 0;
    memo->OnChange = [&](TObject*) { ++changes; };
    TStringList source;
    source.SetText("один\nдва\nтри");
    memo->SetLines(&source);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(memo->Text(), "один\r\nдва\r\nтри\r\n");
    memo->Lines()->BeginUpdate();
    memo->Lines()->Add("четыре");
    // The lines already show the addition, 3 + 1 = 4, while the bracket is open. The text is
    // written at EndUpdate, once for the addition and the deletion together, which takes changes
    // from 1 to 2.
    EXPECT_EQ(memo->Lines()->Count(), 4);
    memo->Lines()->Delete(0);
    memo->Lines()->EndUpdate();
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(memo->Text(), "два\r\nтри\r\nчетыре\r\n");
}

TEST_F(StdMemoTest, ARecreatedWindowKeepsTheLines) {
    MakeForm();
    memo->Lines()->SetText("x\ny");
    memo->SetWordWrap(false);
    memo->SetScrollBars(ssBoth);
    // The style is read from the live window, so the scroll bar must really be there and not only
    // in the memo's property.
    EXPECT_TRUE(GetWindowLongPtr(memo->Handle(), GWL_STYLE) & WS_VSCROLL);
    EXPECT_EQ(memo->Lines()->ToVector(), (std::vector<std::string>{"x", "y"}));
}

TEST_F(StdMemoTest, ReturnAndTabGoToTheFormUnlessTheMemoWantsThem) {
    MakeForm();
    int clicks = 0;
    button->OnClick = [&](TObject*) { ++clicks; };
    screen->PressKey(VK_RETURN);
    Pump();
    EXPECT_EQ(clicks, 0);
    // Return went into the empty memo: its text is now a single line break, which counts as one
    // empty line.
    EXPECT_EQ(memo->Lines()->Count(), 1);
    memo->Clear();
    memo->SetWantReturns(false);
    memo->SetWantTabs(true);
    // With both settings reversed, Return passes the memo by and clicks the default button, while
    // Tab is typed as a character and leaves the focus alone.
    screen->PressKey(VK_RETURN);
    screen->PressKey(VK_TAB);
    Pump();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(memo->Text(), "\t");
    EXPECT_EQ(form->ActiveControl(), memo);
    memo->SetWantTabs(false);
    screen->PressKey(VK_TAB);
    Pump();
    EXPECT_EQ(form->ActiveControl(), button);
}

}  // namespace
}  // namespace platform::testing
