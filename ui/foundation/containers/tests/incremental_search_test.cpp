// The incremental search of list boxes on the virtual clock: two letters
// within the delay, a new start after it, Cyrillic and characters beyond
// the basic plane kept whole, Backspace back to the first item and on an
// empty text, and an empty list where nothing becomes current.
#include <gtest/gtest.h>

#include "platform/forms/form.h"
#include "platform/forms/std_listbox.h"
#include "platform/forms/tests/forms_test_support.h"
#include "platform/rtl/stringlist.h"
#include "platform/user/message_loop.h"
#include "ui/foundation/containers/incremental_search.h"

namespace foundation {
namespace {

using namespace platform;

class IncrementalSearchTest : public platform::testing::FormsTest {
protected:
    // Types one character now and answers whether it is searched; the key
    // left afterwards goes to `left`.
    bool Type(char16_t key, char16_t* left = nullptr) {
        char16_t k = key;
        bool result = search.TakeKey(k, GetTickCount());
        if (left) *left = k;
        return result;
    }
    TcxIncrementalSearch search;
};

TEST_F(IncrementalSearchTest, LettersWithinTheDelayAddUpAndAPauseStartsAgain) {
    EXPECT_TRUE(Type(u'b'));
    screen->Advance(499);
    EXPECT_TRUE(Type(u'a'));
    EXPECT_EQ(search.Text(), "ba");
    screen->Advance(500);
    EXPECT_TRUE(Type(u'c'));
    EXPECT_EQ(search.Text(), "c");
    search.SetDelay(1000);
    screen->Advance(999);
    Type(u'd');
    EXPECT_EQ(search.Text(), "cd");
}

TEST_F(IncrementalSearchTest, WholeCharactersAndBackspace) {
    Type(u'Ж');
    Type(u'у');
    EXPECT_EQ(search.Text(), "Жу");
    char16_t left = 0;
    EXPECT_TRUE(Type(8, &left));
    EXPECT_EQ(left, 8);
    EXPECT_EQ(search.Text(), "Ж");
    EXPECT_TRUE(Type(8));
    EXPECT_EQ(search.Text(), "");
    // Backspace on an empty text changes nothing and searches nothing.
    EXPECT_FALSE(Type(8));
    EXPECT_EQ(search.Text(), "");
    // A character beyond the basic plane comes in two halves.
    EXPECT_FALSE(Type(u"\U0001F68C"[0]));
    EXPECT_TRUE(Type(u"\U0001F68C"[1]));
    EXPECT_EQ(search.Text(), "\U0001F68C");
    EXPECT_TRUE(Type(8));
    EXPECT_EQ(search.Text(), "");
    // A lone second half adds nothing.
    EXPECT_FALSE(Type(u"\U0001F68C"[1]));
    EXPECT_EQ(search.Text(), "");
    // Typed keys are taken; Enter and Esc go on.
    Type(u'x', &left);
    EXPECT_EQ(left, 0);
    Type(13, &left);
    EXPECT_EQ(left, 13);
    Type(27, &left);
    EXPECT_EQ(left, 27);
}

TEST_F(IncrementalSearchTest, TheItemMadeCurrent) {
    auto* form = new TForm(Application);
    auto* list = new TListBox(form);
    list->SetParent(form);
    form->Show();
    EXPECT_EQ(IncrementalSearchTarget(list, ""), -1);
    EXPECT_EQ(IncrementalSearchTarget(list, "a"), -1);
    for (const char* item : {"Автовокзал", "Березовка", "Бор", "Station"}) list->Items()->Add(item);
    EXPECT_EQ(IncrementalSearchTarget(list, ""), 0);
    EXPECT_EQ(IncrementalSearchTarget(list, "Б"), 1);
    EXPECT_EQ(IncrementalSearchTarget(list, "бо"), 2);
    EXPECT_EQ(IncrementalSearchTarget(list, "st"), 3);
    EXPECT_EQ(IncrementalSearchTarget(list, "Бу"), -1);
    delete form;
}

}  // namespace
}  // namespace foundation
