// The drop-down editor on the headless screen: the popup opens only when
// the posted show arrives, closes with the reason of the key or click,
// prepares and finalises once per opening, keeps Escape from the form,
// accepts on Tab when asked, sits above the editor without room below, and
// takes its size from the settings and from the user's resizing.
#include "ui/editors/drop_down_edit.h"

#include "platform/forms/std_buttons.h"
#include "platform/user/keys.h"
#include "platform/user/message_loop.h"
#include "platform/user/messages.h"
#include "platform/user/window.h"
#include "ui/editors/edit_popup_window.h"
#include "ui/editors/tests/drop_down_test_support.h"

namespace editors::testing {
namespace {

using namespace platform;

// Tests open the popup by key, typing or click, let the message queue run, then check the editor's
// state together with what its handlers recorded. The order matters throughout: the popup is
// created by the key press but shown later by a posted message, so nothing about an open popup can
// be checked until the queue has been processed.
class DropDownEditTest : public DropDownTest {
protected:
    // Wires the four popup events to the fixture's members, so a test with several editors sees
    // their events mixed together. In-place editors are built by hand in the tests that need them,
    // and their events are not recorded here.
    TFixedContentEdit* AddEdit(int top = 10) {
        auto* edit = new TFixedContentEdit(form);
        edit->SetParent(form);
        edit->SetBounds(10, top, 160, 21);
        TcxCustomDropDownEditProperties* props = edit->Properties();
        props->OnInitPopup = [this](TObject*) { ++inits; };
        props->OnFinalizePopup = [this](TObject*) { ++finalizes; };
        props->OnPopup = [this](TObject*) { ++popups; };
        // The reason is read from the editor while its close-up event runs, giving one entry per
        // closing in the order they happened.
        props->OnCloseUp = [this, edit](TObject*) { reasons.push_back(edit->CloseReason()); };
        return edit;
    }

    int inits = 0, finalizes = 0, popups = 0;
    // Comparing the whole vector checks the number of closings as well as their reasons; an extra
    // or missing close fails the test too.
    std::vector<int> reasons;
};

TEST_F(DropDownEditTest, F4OpensWhenThePostedShowArrivesAndClosesWithReasonTwo) {
    TFixedContentEdit* edit = AddEdit();
    Focus(edit);
    screen->KeyDown(VK_F4);
    // Processes messages just through the key press, which leaves the posted show waiting in the
    // queue. Running the queue dry here would open the popup and hide the state the next checks
    // are about.
    DispatchThrough(WM_KEYDOWN);
    ASSERT_NE(edit->PopupWindow(), nullptr);
    EXPECT_FALSE(edit->DroppedDown()) << "the show waits for the key to finish";
    EXPECT_TRUE(edit->PopupWindow()->ShowPending());
    screen->KeyUp(VK_F4);
    Run();
    ASSERT_TRUE(edit->DroppedDown());
    EXPECT_TRUE(IsWindowVisible(edit->PopupWindow()->Handle()));
    EXPECT_EQ(popups, 1);
    Press(VK_F4);
    EXPECT_FALSE(edit->DroppedDown());
    EXPECT_EQ(reasons, std::vector<int>{crToggled});
    // Two F4 presses make one opening and one closing, so each count must be exactly one;
    // preparing again on the closing press would give two.
    EXPECT_EQ(inits, 1);
    EXPECT_EQ(finalizes, 1);
}

TEST_F(DropDownEditTest, AltDownOpensAndAltUpCloses) {
    TFixedContentEdit* edit = AddEdit();
    Focus(edit);
    PressWith(VK_MENU, VK_DOWN);
    ASSERT_TRUE(edit->DroppedDown());
    PressWith(VK_MENU, VK_UP);
    EXPECT_FALSE(edit->DroppedDown());
    EXPECT_EQ(reasons, std::vector<int>{crToggled});
}

TEST_F(DropDownEditTest, EscapeClosesWithReasonThreeAndNeverReachesTheForm) {
    TFixedContentEdit* edit = AddEdit();
    auto* cancel = new TButton(form);
    cancel->SetParent(form);
    cancel->SetBounds(10, 200, 80, 25);
    // Makes this the button that answers Escape on the form, so a click counted here means the key
    // got past the editor.
    cancel->SetCancel(true);
    int cancelClicks = 0;
    cancel->OnClick = [&](TObject*) { ++cancelClicks; };
    Focus(edit);
    Press(VK_F4);
    ASSERT_TRUE(edit->DroppedDown());
    Press(VK_ESCAPE);
    EXPECT_FALSE(edit->DroppedDown());
    EXPECT_EQ(reasons, std::vector<int>{crCancelled});
    EXPECT_EQ(cancelClicks, 0);
    EXPECT_TRUE(edit->Focused());
}

TEST_F(DropDownEditTest, EnterAcceptsAndTabAcceptsOnlyWhenAsked) {
    TFixedContentEdit* edit = AddEdit();
    // Gives Tab somewhere to go. At top 40 it clears the first editor, which ends at 10 + 21 = 31.
    TFixedContentEdit* next = AddEdit(40);
    Focus(edit);
    Press(VK_F4);
    // Enter accepts before the Tab option is set, so the first recorded reason does not depend on
    // that option.
    Press(VK_RETURN);
    EXPECT_FALSE(edit->DroppedDown());
    edit->Properties()->SetPostPopupValueOnTab(true);
    Press(VK_F4);
    ASSERT_TRUE(edit->DroppedDown());
    Press(VK_TAB);
    EXPECT_FALSE(edit->DroppedDown());
    EXPECT_EQ(reasons, (std::vector<int>{crAccepted, crTab}));
    EXPECT_TRUE(next->Focused()) << "Tab still moves the focus after accepting";
}

TEST_F(DropDownEditTest, ReadOnlyEnterCancels) {
    TFixedContentEdit* edit = AddEdit();
    // Read-only does not stop the popup from opening. It changes how Enter closes it: the reason
    // becomes cancelled instead of accepted.
    edit->Properties()->SetReadOnly(true);
    Focus(edit);
    Press(VK_F4);
    Press(VK_RETURN);
    EXPECT_EQ(reasons, std::vector<int>{crCancelled});
}

TEST_F(DropDownEditTest, TypingWithImmediateDropDownOpens) {
    TFixedContentEdit* edit = AddEdit();
    Focus(edit);
    // The option is not set beforehand, so this also checks that opening on typing is on by
    // default.
    Type("a");
    EXPECT_TRUE(edit->DroppedDown());
    // Closes the popup first, otherwise the check after the second typing would see the one left
    // open by the first.
    Press(VK_ESCAPE);
    edit->Properties()->SetImmediateDropDown(false);
    Type("b");
    EXPECT_FALSE(edit->DroppedDown());
}

TEST_F(DropDownEditTest, TheButtonTogglesAndAClickElsewhereClosesWithReasonZero) {
    TFixedContentEdit* edit = AddEdit();
    Focus(edit);
    const TRect button = edit->DropDownButtonRect();
    // An empty rectangle would put the computed centre somewhere that is not the button, and the
    // clicks below would test nothing.
    ASSERT_FALSE(IsRectEmpty(&button));
    const TPoint center{(button.Left + button.Right) / 2, (button.Top + button.Bottom) / 2};
    ClickAt(edit, center);
    ASSERT_TRUE(edit->DroppedDown());
    // The press closes the popup, and the rest of the same click must not be taken as a new
    // request to open. The third click shows that the button works again afterwards.
    ClickAt(edit, center);
    EXPECT_FALSE(edit->DroppedDown()) << "the press that closed the popup does not open it again";
    ClickAt(edit, center);
    ASSERT_TRUE(edit->DroppedDown());
    // This point lies on the form well outside the editor, which covers 10 to 170 across and 10 to
    // 31 down.
    ClickAt(form, {300, 250});
    EXPECT_FALSE(edit->DroppedDown());
    EXPECT_EQ(reasons, (std::vector<int>{crToggled, crOther}));
}

TEST_F(DropDownEditTest, APendingShowIsCancelledWhenTheEditorIsFreed) {
    TFixedContentEdit* edit = AddEdit();
    Focus(edit);
    screen->KeyDown(VK_F4);
    DispatchThrough(WM_KEYDOWN);
    // Proves the show is still waiting; without that the deletion below would not exercise the
    // case.
    ASSERT_TRUE(edit->PopupWindow() && edit->PopupWindow()->ShowPending());
    // The editor goes away while its show message may still be queued. Running the queue
    // afterwards must not reach the freed editor, and getting to the end of the test is the whole
    // result.
    delete edit;
    screen->KeyUp(VK_F4);
    Run();
    SUCCEED();
}

TEST_F(DropDownEditTest, WithoutRoomBelowThePopupOpensAboveWithTheGripAtTheTop) {
    // Puts the bottom of the form at 380 + 90 = 470, low enough on the screen that the popup does
    // not fit under the editor.
    form->SetBounds(20, 380, 400, 90);
    TFixedContentEdit* edit = AddEdit(30);
    edit->Properties()->SetPopupSizeable(true);
    edit->Properties()->SetPopupSysPanelStyle(true);
    Focus(edit);
    Press(VK_F4);
    ASSERT_TRUE(edit->DroppedDown());
    TcxCustomEditPopupWindow* popup = edit->PopupWindow();
    const TRect editor = edit->BoundsRect();
    // The editor's bounds are relative to the form while the popup's are in screen coordinates, so
    // the corner is converted before the two are compared.
    const TPoint editorTop = ScreenOf(form, {editor.Left, editor.Top});
    EXPECT_EQ(popup->Top() + popup->Height(), editorTop.Y);
    EXPECT_EQ(popup->EditViewInfo()->GripCorner, foundation::gcTopRight);
    // The extra 1 lets the panel touch the client area without overlapping it: with the client top
    // at 20, a panel bottom of 20 passes and 21 fails.
    EXPECT_LT(popup->EditViewInfo()->SysPanelRect.Bottom, popup->EditViewInfo()->ClientRect.Top + 1);
    Press(VK_ESCAPE);

    edit->GetStyle()->SetShadow(true);
    // Taken before the popup opens again, while it still has the position from the first opening,
    // when its bottom edge met the editor's top.
    const int withoutShadow = popup->Top() + popup->Height();
    Press(VK_F4);
    ASSERT_TRUE(edit->DroppedDown());
    EXPECT_TRUE(popup->Shadow);
    // With a shadow the window's bottom edge lies 3 pixels lower, so its bounds reach past the
    // editor's top edge.
    EXPECT_EQ(popup->Top() + popup->Height(), withoutShadow + 3);
}

TEST_F(DropDownEditTest, BelowTheEditorTheLeftEdgeNeverSizes) {
    TFixedContentEdit* edit = AddEdit();
    edit->Properties()->SetPopupSizeable(true);
    Focus(edit);
    Press(VK_F4);
    ASSERT_TRUE(edit->DroppedDown());
    TcxCustomEditPopupWindow* popup = edit->PopupWindow();
    EXPECT_EQ(popup->EditViewInfo()->GripCorner, foundation::gcBottomRight);
    // An empty direction means that the point does not size the popup at all.
    EXPECT_EQ(popup->SizingDirectionAt({0, popup->Height() / 2}), TcxSizingDirection{});
    const TPoint s = ScreenOf(popup, {0, popup->Height() / 2});
    // Repeats the check with a real press, since the mouse path could start sizing even when the
    // query above answers correctly.
    screen->MouseDown(s.X, s.Y);
    Run();
    EXPECT_FALSE(popup->Sizing());
    EXPECT_EQ(popup->Cursor(), crDefault);
    screen->MouseUp(s.X, s.Y);
    // The last pixel inside the window is at width - 1 and height - 1. The corner sizes both ways,
    // while the middle of the right edge sizes the width alone.
    EXPECT_EQ(popup->SizingDirectionAt({popup->Width() - 1, popup->Height() - 1}), (TcxSizingDirection{1, 1}));
    EXPECT_EQ(popup->SizingDirectionAt({popup->Width() - 1, popup->Height() / 2}), (TcxSizingDirection{1, 0}));
}

TEST_F(DropDownEditTest, PopupSizeFollowsTheSettings) {
    // A width of 0 without automatic sizing takes the editor's width, hence 160 in the third case.
    // In the last two cases the minimum wins over a smaller size: 122 x 62 grows to 150 x 100, and
    // 100 x 50 to 130 x 70.
    struct Case {
        const char* name;
        bool autoSize, sizeable;
        int width, height, minWidth, minHeight;
        TSize expected;
    };
    // Content 120 x 60 in the single 1-pixel border of the standard look.
    const Case cases[] = {
        {"auto", true, false, 0, 0, 0, 0, {122, 62}},
        {"fixed", false, false, 200, 90, 0, 0, {200, 90}},
        {"fixed, editor width", false, false, 0, 90, 0, 0, {160, 90}},
        {"minimum of a sizeable auto popup", true, true, 0, 0, 150, 100, {150, 100}},
        {"sizeable fixed below minimum", false, true, 100, 50, 130, 70, {130, 70}},
    };
    TFixedContentEdit* edit = AddEdit();
    Focus(edit);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TcxCustomDropDownEditProperties* props = edit->Properties();
        // The minimums are cleared first because the size setters clamp against them. Left at 150
        // from the fourth case, the minimum would turn the last case's width of 100 into 150, and
        // the expected 130 would never appear.
        props->SetPopupMinWidth(0);
        props->SetPopupMinHeight(0);
        props->SetPopupAutoSize(c.autoSize);
        props->SetPopupSizeable(c.sizeable);
        props->SetPopupWidth(c.width);
        props->SetPopupHeight(c.height);
        props->SetPopupMinWidth(c.minWidth);
        props->SetPopupMinHeight(c.minHeight);
        Press(VK_F4);
        ASSERT_TRUE(edit->DroppedDown());
        EXPECT_EQ(edit->PopupWindow()->Width(), c.expected.cx);
        EXPECT_EQ(edit->PopupWindow()->Height(), c.expected.cy);
        // The popup must be closed before the next case, or that case's F4 would close it instead
        // of opening it.
        Press(VK_F4);
    }
}

TEST_F(DropDownEditTest, PopupWidthSettersClamp) {
    TFixedContentEdit* edit = AddEdit();
    TcxCustomDropDownEditProperties* props = edit->Properties();
    props->SetPopupMinWidth(100);
    props->SetPopupWidth(50);
    EXPECT_EQ(props->PopupWidth(), 100);
    // A negative width becomes 0 and is not raised to the minimum of 100, so 0 stays available as
    // the setting that follows the editor's width.
    props->SetPopupWidth(-5);
    EXPECT_EQ(props->PopupWidth(), 0);
    props->SetPopupMinHeight(-3);
    EXPECT_EQ(props->PopupMinHeight(), 0);
    // Raising a minimum also lifts a stored size below it; no height is set in this test, yet it
    // reads 40 afterwards.
    props->SetPopupMinHeight(40);
    EXPECT_EQ(props->PopupHeight(), 40);
}

TEST_F(DropDownEditTest, ResizingStopsAtTheMinimumAndIsRemembered) {
    TFixedContentEdit* edit = AddEdit();
    TcxCustomDropDownEditProperties* props = edit->Properties();
    props->SetPopupSizeable(true);
    props->SetPopupSysPanelStyle(true);
    props->SetPopupAutoSize(false);
    props->SetPopupWidth(200);
    props->SetPopupHeight(120);
    props->SetPopupMinWidth(150);
    props->SetPopupMinHeight(80);
    Focus(edit);
    Press(VK_F4);
    TcxCustomEditPopupWindow* popup = edit->PopupWindow();
    ASSERT_TRUE(edit->DroppedDown());
    const TRect grip = popup->EditViewInfo()->GripHitRect;
    ASSERT_FALSE(IsRectEmpty(&grip));
    // Starts 3 pixels inside the grip's hit area, clear of its edge.
    const TPoint from = ScreenOf(popup, {grip.Left + 3, grip.Top + 3});
    // The popup follows the pointer one to one: 200 + 40 = 240 wide and 120 + 30 = 150 high. The
    // result is also written back to the properties.
    screen->Drag({from.X, from.Y}, {from.X + 40, from.Y + 30});
    Run();
    EXPECT_EQ(popup->Width(), 240);
    EXPECT_EQ(popup->Height(), 150);
    EXPECT_EQ(props->PopupWidth(), 240);
    EXPECT_EQ(props->PopupHeight(), 150);
    EXPECT_TRUE(edit->PopupWasSized());

    // The grip moved with the corner during the first drag, so its position is read again.
    const TPoint from2 = ScreenOf(popup, {popup->EditViewInfo()->GripHitRect.Left + 3,
                                          popup->EditViewInfo()->GripHitRect.Top + 3});
    // Unclamped, this would give 240 - 200 = 40 by 150 - 200 = -50; the minimums hold it at 150 x
    // 80, and the clamped size is what gets remembered.
    screen->Drag({from2.X, from2.Y}, {from2.X - 200, from2.Y - 200});
    Run();
    EXPECT_EQ(popup->Width(), 150);
    EXPECT_EQ(popup->Height(), 80);
    EXPECT_EQ(props->PopupWidth(), 150);
    EXPECT_EQ(props->PopupHeight(), 80);
}

TEST_F(DropDownEditTest, InPlaceTheUserSizeGoesToTheEditData) {
    auto* edit = new TFixedContentEdit(form, true);
    edit->SetParent(form);
    edit->SetBounds(10, 10, 160, 21);
    TcxDropDownEditData data;
    edit->SetEditData(&data);
    TcxCustomDropDownEditProperties* props = edit->Properties();
    props->SetPopupSizeable(true);
    props->SetPopupSysPanelStyle(true);
    // This width is checked again at the end: a resize that wrote to the properties, as it does
    // for an editor that is not in place, would change it.
    props->SetPopupWidth(180);
    Focus(edit);
    Press(VK_F4);
    ASSERT_TRUE(edit->DroppedDown());
    TcxCustomEditPopupWindow* popup = edit->PopupWindow();
    const TRect grip = popup->EditViewInfo()->GripHitRect;
    const TPoint from = ScreenOf(popup, {grip.Left + 3, grip.Top + 3});
    // The starting size has to be read before the drag, because the expected data is this size
    // plus the distance dragged.
    const int width = popup->Width(), height = popup->Height();
    screen->Drag({from.X, from.Y}, {from.X + 20, from.Y + 10});
    Run();
    EXPECT_TRUE(data.PopupWasSized);
    EXPECT_EQ(data.PopupWidth, width + 20);
    EXPECT_EQ(data.PopupHeight, height + 10);
    EXPECT_EQ(props->PopupWidth(), 180) << "the properties keep their own size";
}

TEST_F(DropDownEditTest, PictureOfAnOpenPopupWithItsPanel) {
    TFixedContentEdit* edit = AddEdit();
    edit->Properties()->SetPopupSizeable(true);
    edit->Properties()->SetPopupSysPanelStyle(true);
    edit->Properties()->SetPopupClientEdge(true);
    Focus(edit);
    Press(VK_F4);
    ASSERT_TRUE(edit->DroppedDown());
    // The picture is not compared with anything; the test checks just that it could be saved while
    // the popup is open.
    EXPECT_TRUE(screen->SaveScreenshot(std::string(EDITORS_TEST_OUTPUT_DIR) + "/drop_down_open.png"));
}

// In place with the popup open, keys with Ctrl or Alt stay with the editor
// and never reach its key handler; closed, they do.
TEST_F(DropDownEditTest, InPlaceWithThePopupOpenCtrlAndAltKeysStayWithTheEditor) {
    auto* edit = new TFixedContentEdit(form, true);
    edit->SetParent(form);
    edit->SetBounds(10, 10, 160, 21);
    std::vector<unsigned> keys;
    edit->OnKeyDown = [&](TObject*, std::uint16_t& key, TShiftState) { keys.push_back(key); };
    Focus(edit);
    EXPECT_FALSE(edit->IsClickKey('C', ssCtrl));
    PressWith(VK_CONTROL, 'C');
    // Shows that the handler is connected and receives keys while the popup is closed, without
    // which the empty list later would prove nothing.
    const std::size_t closed = keys.size();
    EXPECT_GT(closed, 0u);
    Press(VK_F4);
    ASSERT_TRUE(edit->DroppedDown());
    // Drops the keys recorded so far, including any from the F4 that opened the popup.
    keys.clear();
    EXPECT_TRUE(edit->IsClickKey('C', ssCtrl));
    // The Alt key counts by itself, even with no modifier in the shift state, while a plain C does
    // not.
    EXPECT_TRUE(edit->IsClickKey(VK_MENU, 0));
    EXPECT_FALSE(edit->IsClickKey('C', 0));
    PressWith(VK_CONTROL, 'C');
    EXPECT_TRUE(keys.empty());
    EXPECT_TRUE(edit->DroppedDown());
}

}  // namespace
}  // namespace editors::testing
