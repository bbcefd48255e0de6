// The drop-down editor's view data: when its drop-down button may be
// pressed and shows pressed, and the popup closing when the editor shows a
// press that no button under the pointer explains.
#include "ui/editors/drop_down_edit_view.h"

#include <memory>

#include "platform/user/keys.h"
#include "ui/editors/edit_style.h"
#include "ui/editors/tests/drop_down_test_support.h"

namespace editors::testing {
namespace {

using namespace platform;

class DropDownEditViewTest : public DropDownTest {
protected:
    TFixedContentEdit* AddEdit() {
        auto* edit = new TFixedContentEdit(form);
        edit->SetParent(form);
        edit->SetBounds(10, 10, 160, 21);
        edit->Properties()->OnCloseUp = [this, edit](TObject*) { reasons.push_back(edit->CloseReason()); };
        return edit;
    }
    // An editor whose drop-down button stays pressed while open, opened by F4.
    TFixedContentEdit* OpenKeptPressed() {
        TFixedContentEdit* edit = AddEdit();
        edit->Properties()->SetKeepArrowButtonPressedWhenDroppedDown(true);
        Focus(edit);
        Press(VK_F4);
        return edit;
    }
    std::vector<int> reasons;
};

TEST_F(DropDownEditViewTest, TheDropDownButtonPressAnswers) {
    TFixedContentEdit* edit = AddEdit();
    std::unique_ptr<TcxCustomEditViewData> base = edit->CreateViewData();
    auto* viewData = dynamic_cast<TcxCustomDropDownEditViewData*>(base.get());
    ASSERT_NE(viewData, nullptr) << "the drop-down properties make the drop-down view data";
    const int dropDown = edit->Properties()->GetDefaultGlyphButtonIndex();
    struct Case {
        bool editor, hasPopup, hotAndPopup, drawPressed;
        int index, pressedByCode;
        bool canPress, pressed;
    };
    const Case cases[] = {
        {true, false, false, false, dropDown, -1, true, false},
        {true, false, false, true, dropDown, -1, true, false},
        {true, true, false, true, dropDown, -1, true, true},
        {true, true, false, false, dropDown, -1, true, false},
        {true, false, true, true, dropDown, -1, false, true},
        {true, true, true, false, dropDown, -1, false, false},
        {false, true, true, true, dropDown, -1, false, false},
        {true, true, true, true, dropDown + 1, -1, true, false},
        {true, false, false, false, dropDown + 1, dropDown + 1, true, true},
    };
    int row = 0;
    for (const Case& c : cases) {
        viewData->Editor = c.editor ? edit : nullptr;
        viewData->HasPopupWindow = c.hasPopup;
        viewData->IsHotAndPopup = c.hotAndPopup;
        viewData->DrawButtonPressed = c.drawPressed;
        viewData->ButtonPressedByCode = c.pressedByCode;
        EXPECT_EQ(viewData->CanPressButton(edit->CurrentViewInfo(), c.index), c.canPress) << "row " << row;
        EXPECT_EQ(viewData->IsButtonPressedAt(edit->CurrentViewInfo(), c.index), c.pressed) << "row " << row;
        ++row;
    }
    // Without themes a fixed list keeps the editor's own native states.
    viewData->HasPopupWindow = true;
    EXPECT_EQ(viewData->GetNativeState(foundation::csNormalState), 1);
    EXPECT_EQ(viewData->GetNativeState(foundation::csDisabledState), 4);
}

TEST_F(DropDownEditViewTest, TheKeptPressedButtonShowsPressedOnlyWhileOpen) {
    TFixedContentEdit* edit = OpenKeptPressed();
    ASSERT_TRUE(edit->DroppedDown());
    const TcxCustomEditViewInfo* info = edit->CurrentViewInfo();
    ASSERT_FALSE(info->Buttons.empty());
    EXPECT_EQ(info->Buttons[0]->State, ebsPressed);
    Press(VK_F4);
    ASSERT_FALSE(edit->DroppedDown());
    EXPECT_NE(edit->CurrentViewInfo()->Buttons[0]->State, ebsPressed);
}

// The popup open with its button shown pressed: a mouse refresh over the
// text closes it with reason 0; over the button or outside the editor (a
// drag into the popup) it stays open.
TEST_F(DropDownEditViewTest, APressShownWithNoButtonUnderThePointerCloses) {
    TFixedContentEdit* edit = OpenKeptPressed();
    ASSERT_TRUE(edit->DroppedDown());
    TcxCustomEdit* container = edit;
    const TRect button = edit->DropDownButtonRect();
    const TPoint onButton{(button.Left + button.Right) / 2, (button.Top + button.Bottom) / 2};
    container->RefreshContainer(onButton, 0, ssLeft, true);
    EXPECT_TRUE(edit->DroppedDown());
    container->RefreshContainer({40, 200}, 0, ssLeft, true);
    EXPECT_TRUE(edit->DroppedDown());
    container->RefreshContainer({20, 10}, 0, {}, false);
    EXPECT_TRUE(edit->DroppedDown()) << "only a refresh by the mouse";
    container->RefreshContainer({20, 10}, 0, {}, true);
    EXPECT_FALSE(edit->DroppedDown());
    EXPECT_EQ(reasons, std::vector<int>{crOther});
}

}  // namespace
}  // namespace editors::testing
