// The button editor: one default ellipsis button when made in code, the
// buttons of a form being built replacing it, Ctrl+Enter clicking the
// default button, and a picture of button editors.
#include "ui/editors/button_edit.h"

#include "platform/forms/application.h"
#include "platform/forms/form.h"
#include "platform/rtl/component.h"
#include "platform/user/input.h"
#include "platform/user/keys.h"
#include "platform/user/message_loop.h"
#include "ui/editors/edit_buttons.h"
#include "ui/editors/tests/editors_test_support.h"

namespace editors::testing {
namespace {

using namespace platform;

class ButtonEditTest : public EditorsTest {
protected:
    void SetUp() override {
        EditorsTest::SetUp();
        StartControlUnits();
        form = new TForm(Application);
        form->SetBounds(20, 20, 260, 140);
    }
    void TearDown() override {
        delete form;
        EditorsTest::TearDown();
    }
    TForm* form = nullptr;
};

TEST_F(ButtonEditTest, MadeInCodeItHasOneDefaultEllipsisButton) {
    auto* edit = new TcxButtonEdit(form);
    ASSERT_EQ(edit->Properties()->Buttons()->Count(), 1);
    EXPECT_EQ(edit->Properties()->Buttons()->ButtonAt(0)->Kind(), bkEllipsis);
    EXPECT_TRUE(edit->Properties()->Buttons()->ButtonAt(0)->Default());
    EXPECT_EQ(edit->Properties()->ClickKey(), 16397);
    EXPECT_TRUE(edit->Properties()->GetContainerClass().InheritsFrom(TcxButtonEdit::StaticClass()));
}

TEST_F(ButtonEditTest, ButtonsGivenWhileTheFormIsBuiltReplaceTheDefaultOne) {
    TcxButtonEdit* two = nullptr;
    TcxButtonEdit* none = nullptr;
    {
        TLoadingBracket building(form);
        two = new TcxButtonEdit(form);
        TcxEditButton* first = two->Properties()->Buttons()->NewButton();
        first->SetKind(bkEllipsis);
        first->SetDefault(true);
        two->Properties()->Buttons()->NewButton()->SetKind(bkDown);
        none = new TcxButtonEdit(form);
    }
    ASSERT_EQ(two->Properties()->Buttons()->Count(), 2);
    EXPECT_EQ(two->Properties()->Buttons()->ButtonAt(1)->Kind(), bkDown);
    EXPECT_EQ(none->Properties()->Buttons()->Count(), 1);
}

TEST_F(ButtonEditTest, CtrlEnterClicksTheDefaultButton) {
    auto* edit = new TcxButtonEdit(form);
    edit->SetParent(form);
    edit->SetBounds(10, 10, 200, 21);
    int clicked = -1;
    edit->Properties()->OnButtonClick = [&](TObject*, int index) { clicked = index; };
    form->Show();
    edit->SetFocus();
    HeadlessBackend::ProcessMessages();
    screen->KeyDown(VK_CONTROL);
    screen->PressKey(VK_RETURN);
    screen->KeyUp(VK_CONTROL);
    HeadlessBackend::ProcessMessages();
    EXPECT_EQ(clicked, 0);
}

TEST_F(ButtonEditTest, PictureOfButtonEditors) {
    auto* plain = new TcxButtonEdit(form);
    plain->SetParent(form);
    plain->SetBounds(10, 10, 220, 21);
    plain->SetEditValue(Variant(std::string("C:\\routes\\march.mrc")));
    auto* masked = new TcxButtonEdit(form);
    masked->SetParent(form);
    masked->SetBounds(10, 40, 220, 21);
    masked->Properties()->SetMaskKind(emkRegExpr);
    masked->Properties()->SetEditMask("\\d{1,2}");
    masked->Properties()->Buttons()->NewButton()->SetKind(bkDown);
    masked->SetEditValue(Variant(std::string("12")));
    form->Show();
    HeadlessBackend::ProcessMessages();
    ASSERT_TRUE(screen->SaveWindowScreenshot(form->Handle(), std::string(EDITORS_TEST_OUTPUT_DIR) + "/button_edit_form.png"));
    EXPECT_EQ(masked->DisplayText(), "12");
}

}  // namespace
}  // namespace editors::testing
