// The inner list box in a container, driven by typed keys on the virtual
// clock: two letters within the delay, a new search after a pause,
// Cyrillic, Backspace back to the first item, an empty list, clicks and Tab
// passed to the container, and Ctrl+Tab left to the dialog.
#include <gtest/gtest.h>

#include "platform/forms/form.h"
#include "platform/forms/std_edit.h"
#include "platform/forms/tests/forms_test_support.h"
#include "platform/rtl/stringlist.h"
#include "platform/rtl/units.h"
#include "platform/user/input.h"
#include "platform/user/keys.h"
#include "platform/user/message_loop.h"
#include "ui/foundation/containers/inner_list_box.h"
#include "ui/foundation/controls/message_windows.h"
#include "ui/foundation/lookandfeel/look_and_feel.h"
#include "ui/foundation/painters/painter_resources.h"

namespace foundation {
namespace {

using namespace platform;

class TListContainer : public TcxContainer {
public:
    explicit TListContainer(TComponent* owner) : TcxContainer(owner) {
        list = new TcxCustomInnerListBox(this);
        list->SetContainer(this);
        list->SetParent(this);
        SetInnerControl(list);
    }
    TcxCustomInnerListBox* list;
};

class InnerListBoxTest : public platform::testing::FormsTest {
protected:
    void SetUp() override {
        FormsTest::SetUp();
        AddPainterUnits();
        AddLookAndFeelUnits();
        AddControlsUnits();
        InitializeUnits();
        form = new TForm(Application);
        form->SetBounds(20, 20, 300, 220);
        container = new TListContainer(form);
        container->SetParent(form);
        container->SetBounds(10, 10, 160, 150);
        after = new TEdit(form);
        after->SetParent(form);
        after->SetBounds(180, 10, 80, 22);
        form->Show();
        container->list->SetFocus();
        Pump();
    }
    void TearDown() override {
        delete form;
        FinalizeUnits();
        FormsTest::TearDown();
    }
    void Fill() {
        for (const char* item : {"Автовокзал", "Бор", "Березовка", "Station", "Stop"}) container->list->Items()->Add(item);
    }
    void Type(const std::string& text) {
        ASSERT_TRUE(screen->TypeText(text));
        Pump();
    }
    TForm* form = nullptr;
    TListContainer* container = nullptr;
    TEdit* after = nullptr;
};

TEST_F(InnerListBoxTest, LettersWithinTheDelaySearchTogether) {
    Fill();
    int clicks = 0;
    container->OnClick = [&](TObject*) { ++clicks; };
    Type("s");
    EXPECT_EQ(container->list->ItemIndex(), 3);
    screen->Advance(300);
    Type("t");
    screen->Advance(300);
    Type("o");
    EXPECT_EQ(container->list->SearchText(), "sto");
    EXPECT_EQ(container->list->ItemIndex(), 4);
    EXPECT_EQ(clicks, 3);
    // After a pause of the delay the next key starts again.
    screen->Advance(500);
    Type("s");
    EXPECT_EQ(container->list->SearchText(), "s");
    EXPECT_EQ(container->list->ItemIndex(), 3);
}

TEST_F(InnerListBoxTest, CyrillicAndBackspace) {
    Fill();
    TypeRussian("бе");
    EXPECT_EQ(container->list->SearchText(), "бе");
    EXPECT_EQ(container->list->ItemIndex(), 2);
    screen->PressKey(VK_BACK);
    Pump();
    EXPECT_EQ(container->list->SearchText(), "б");
    EXPECT_EQ(container->list->ItemIndex(), 1);
    screen->PressKey(VK_BACK);
    Pump();
    EXPECT_EQ(container->list->SearchText(), "");
    EXPECT_EQ(container->list->ItemIndex(), 0);
}

TEST_F(InnerListBoxTest, AnEmptyListMakesNothingCurrent) {
    int clicks = 0;
    container->OnClick = [&](TObject*) { ++clicks; };
    Type("a");
    screen->PressKey(VK_BACK);
    Pump();
    screen->PressKey(VK_BACK);
    Pump();
    EXPECT_EQ(container->list->ItemIndex(), -1);
    EXPECT_EQ(clicks, 0);
}

TEST_F(InnerListBoxTest, TabIsWantedCtrlTabIsNot) {
    HWND list = container->list->Handle();
    EXPECT_TRUE(SendMessage(list, WM_GETDLGCODE, 0, 0) & DLGC_WANTTAB);
    EXPECT_TRUE(SendMessage(list, WM_GETDLGCODE, 0, 0) & DLGC_WANTCHARS);
    unsigned char keys[256] = {};
    keys[VK_CONTROL] = 0x80;
    SetKeyboardState(keys);
    EXPECT_FALSE(SendMessage(list, WM_GETDLGCODE, 0, 0) & DLGC_WANTTAB);
    unsigned char none[256] = {};
    SetKeyboardState(none);
    // Tab moves the focus on through the container.
    EXPECT_TRUE(container->Focused());
    screen->PressKey(VK_TAB);
    Pump();
    EXPECT_EQ(GetFocus(), after->Handle());
    EXPECT_FALSE(container->Focused());
}

}  // namespace
}  // namespace foundation
