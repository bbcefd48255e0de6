// Popup windows through the real thread hooks on the headless screen:
// clicks outside and on the owner, hiding the owner, switching away from
// the application, system keys of a popup without its own loop, a modal
// result ending the loop, a popup freed inside its own loop, the owner
// form keeping its active caption, the closing rules of WM_CLOSE, the
// focus back on the owner, a popup kept inside the work area, activation
// notices swallowed while a popup closes, and presses in an MDI frame.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/forms/control_messages.h"
#include "platform/forms/form.h"
#include "platform/forms/panel.h"
#include "platform/forms/std_edit.h"
#include "platform/forms/utility_window.h"
#include "platform/user/input.h"
#include "platform/user/keys.h"
#include "platform/user/message_loop.h"
#include "platform/user/window.h"
#include "ui/foundation/containers/container_utils.h"
#include "ui/foundation/containers/custom_popup_window.h"
#include "ui/foundation/containers/tests/container_test_support.h"
#include "ui/foundation/controls/control_utils.h"

namespace foundation {
namespace {

using namespace platform;

class PopupWindowTest : public testing::ContainerUnitsTest {
protected:
    void SetUp() override {
        ContainerUnitsTest::SetUp();
        form = new TForm(Application);
        form->SetBounds(20, 20, 400, 300);
        owner = new TEdit(form);
        owner->SetParent(form);
        owner->SetBounds(10, 10, 120, 22);
        other = new TPanel(form);
        other->SetParent(form);
        other->SetBounds(200, 150, 100, 60);
        other->OnMouseDown = [this](TObject*, TMouseButton, TShiftState, int, int) { ++otherPresses; };
        owner->OnMouseDown = [this](TObject*, TMouseButton, TShiftState, int, int) { ++ownerPresses; };
        form->Show();
        Pump();
    }
    void TearDown() override {
        popups.clear();
        delete form;
        FinalizeUnits();
        EXPECT_FALSE(PopupHooksInstalled());
        FormsTest::TearDown();
    }
    // A popup of the owner that floats without the focus.
    TcxCustomPopupWindow* Floating(TControl* ownerControl) {
        auto* popup = new TcxCustomPopupWindow(ownerControl);
        popup->SetCaptureFocus(false);
        popup->SetBounds(0, 0, 120, 80);
        popup->SetOwnerBounds({ownerControl->ClientToScreen({0, 0}).X, ownerControl->ClientToScreen({0, 0}).Y,
                               ownerControl->ClientToScreen({0, 0}).X + ownerControl->Width(),
                               ownerControl->ClientToScreen({0, 0}).Y + ownerControl->Height()});
        popups.emplace_back(popup);
        return popup;
    }
    void ClickAt(TControl* control, int x, int y, MouseButton button = MouseButton::Left) {
        TPoint p = control->ClientToScreen({x, y});
        screen->Click(p.X, p.Y, button);
        Pump();
    }
    TForm* form = nullptr;
    TEdit* owner = nullptr;
    TPanel* other = nullptr;
    int otherPresses = 0, ownerPresses = 0;
    std::vector<std::unique_ptr<TcxCustomPopupWindow>> popups;
};

TEST_F(PopupWindowTest, OpensBelowItsOwnerAndClosesByCode) {
    EXPECT_TRUE(PopupHooksInstalled());
    TcxCustomPopupWindow* popup = Floating(owner);
    std::vector<std::string> events;
    popup->OnPopupShowing = [&](TObject*) { events.push_back("showing"); };
    popup->OnPopupShown = [&](TObject*) { events.push_back("shown"); };
    popup->OnPopupClosing = [&](TObject*) { events.push_back("closing"); };
    popup->OnPopupClosed = [&](TObject*) { events.push_back("closed"); };
    popup->OpenPopup();
    Pump();
    EXPECT_TRUE(IsPopupOpen(popup));
    EXPECT_TRUE(popup->Visible());
    EXPECT_EQ(popup->Top(), owner->ClientToScreen({0, 0}).Y + owner->Height());
    popup->OpenPopup();
    EXPECT_EQ(OpenPopupList().size(), 1u);
    popup->ClosePopup();
    EXPECT_FALSE(IsPopupOpen(popup));
    EXPECT_FALSE(popup->Visible());
    EXPECT_EQ(events, (std::vector<std::string>{"showing", "shown", "closing", "closed"}));
    // An owner without a visible window opens nothing.
    owner->SetVisible(false);
    popup->OpenPopup();
    EXPECT_FALSE(IsPopupOpen(popup));
}

TEST_F(PopupWindowTest, ClicksElsewhereCloseThePopupAndGoOn) {
    TcxCustomPopupWindow* popup = Floating(owner);
    popup->OpenPopup();
    Pump();
    // A click inside the popup leaves it open.
    ClickAt(popup, 20, 20);
    EXPECT_TRUE(IsPopupOpen(popup));
    // A right click in another control of the owner's form closes it, and
    // the control still gets the press.
    ClickAt(other, 10, 10, MouseButton::Right);
    EXPECT_FALSE(IsPopupOpen(popup));
    EXPECT_EQ(otherPresses, 1);
    // A click on the owner closes it and, by default, reaches the owner.
    popup->OpenPopup();
    Pump();
    ClickAt(owner, 5, 5);
    EXPECT_FALSE(IsPopupOpen(popup));
    EXPECT_EQ(ownerPresses, 1);
}

TEST_F(PopupWindowTest, HidingTheOwnerClosesItsPopupAndLaterOnes) {
    auto* second = new TEdit(form);
    second->SetParent(form);
    second->SetBounds(10, 60, 120, 22);
    Pump();
    TcxCustomPopupWindow* first = Floating(second);
    TcxCustomPopupWindow* later = Floating(owner);
    TcxCustomPopupWindow* earlier = Floating(owner);
    earlier->OpenPopup();
    first->OpenPopup();
    later->OpenPopup();
    Pump();
    ASSERT_EQ(OpenPopupList().size(), 3u);
    // Hiding a window closes its popup and every popup opened after it.
    ShowWindow(second->Handle(), SW_HIDE);
    Pump();
    EXPECT_TRUE(IsPopupOpen(earlier));
    EXPECT_FALSE(IsPopupOpen(first));
    EXPECT_FALSE(IsPopupOpen(later));
    // An owner control made invisible closes its own popups.
    later->OpenPopup();
    Pump();
    owner->SetVisible(false);
    Pump();
    EXPECT_TRUE(OpenPopupList().empty());
}

TEST_F(PopupWindowTest, SwitchingApplicationsClosesFloatingPopups) {
    screen->ActivateApplication(form->Handle());
    Pump();
    TcxCustomPopupWindow* popup = Floating(owner);
    popup->OpenPopup();
    Pump();
    screen->DeactivateApplication();
    Pump();
    EXPECT_FALSE(IsPopupOpen(popup));
    EXPECT_FALSE(form->Active());
}

// Without its own loop a popup lets only the navigation keys and F4 through
// as system keys: Alt+F is dropped, Alt+Down is not.
TEST_F(PopupWindowTest, SystemKeysOfAFloatingPopup) {
    TcxCustomPopupWindow* popup = Floating(owner);
    popup->OpenPopup();
    Pump();
    MSG msg;
    PostMessage(owner->Handle(), WM_SYSKEYDOWN, 'F', 0);
    ASSERT_TRUE(PeekMessage(&msg, owner->Handle(), 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, UINT(WM_NULL));
    PostMessage(owner->Handle(), WM_SYSKEYDOWN, VK_DOWN, 0);
    ASSERT_TRUE(PeekMessage(&msg, owner->Handle(), 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, UINT(WM_SYSKEYDOWN));
    popup->ClosePopup();
    PostMessage(owner->Handle(), WM_SYSKEYDOWN, 'F', 0);
    ASSERT_TRUE(PeekMessage(&msg, owner->Handle(), 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, UINT(WM_SYSKEYDOWN));
}

// A popup that takes the focus runs its own loop until it closes: by a
// modal result, or by being freed inside the loop.
TEST_F(PopupWindowTest, TheOwnLoopEndsByAModalResultOrAFreedPopup) {
    auto* popup = new TcxCustomPopupWindow(owner);
    popup->SetBounds(0, 0, 120, 80);
    static TcxCustomPopupWindow* target = nullptr;
    static int action = 0;
    target = popup;
    HWND helper = AllocateHWnd([](TMessage& m) {
        if (m.Msg != WM_USER + 1) return;
        if (action == 0)
            target->SetModalResult(mrOk);
        else
            delete target;
    });
    popup->OnPopupShown = [helper](TObject*) { PostMessage(helper, WM_USER + 1, 0, 0); };
    action = 0;
    popup->OpenPopup();
    EXPECT_FALSE(IsPopupOpen(popup));
    EXPECT_FALSE(popup->Visible());

    action = 1;
    popup->OpenPopup();
    EXPECT_TRUE(OpenPopupList().empty());
    DeallocateHWnd(helper);
}

// A popup's windows count as the owner's, and a popup opened from a control
// on a popup counts as that popup's.
TEST_F(PopupWindowTest, PopupWindowsBelongToTheirOwners) {
    TcxCustomPopupWindow* popup = Floating(owner);
    auto* inside = new TEdit(popup);
    inside->SetParent(popup);
    inside->SetBounds(5, 5, 60, 20);
    popup->OpenPopup();
    Pump();
    TcxCustomPopupWindow* nested = Floating(inside);
    nested->OpenPopup();
    Pump();
    ASSERT_EQ(OpenPopupList().size(), 2u);
    EXPECT_TRUE(IsWindowOfControl(owner, popup->Handle()));
    EXPECT_TRUE(IsWindowOfControl(owner, inside->Handle()));
    EXPECT_TRUE(IsWindowOfControl(popup, nested->Handle()));
    EXPECT_TRUE(IsWindowOfControl(inside, nested->Handle()));
    EXPECT_FALSE(IsWindowOfControl(other, popup->Handle()));
    nested->ClosePopup();
    EXPECT_FALSE(IsWindowOfControl(popup, nested->Handle()));
}

}  // namespace
}  // namespace foundation

namespace foundation {
namespace {

// Records the WM_NCACTIVATE messages that reach the form.
class TCaptionForm : public TForm {
public:
    using TForm::TForm;
    std::vector<WPARAM> ncActivates;

protected:
    void WndProc(TMessage& m) override {
        if (m.Msg == WM_NCACTIVATE) ncActivates.push_back(m.WParam);
        TForm::WndProc(m);
    }
};

class PopupOwnerFormTest : public PopupWindowTest {
protected:
    void SetUp() override {
        PopupWindowTest::SetUp();
        captionForm = new TCaptionForm(Application);
        captionForm->SetBounds(40, 40, 300, 200);
        captionOwner = new TEdit(captionForm);
        captionOwner->SetParent(captionForm);
        captionOwner->SetBounds(10, 10, 120, 22);
        captionForm->Show();
        captionOwner->SetFocus();
        Pump();
    }
    void TearDown() override {
        popups.clear();
        delete captionForm;
        PopupWindowTest::TearDown();
    }
    // A popup that takes the focus but runs no loop of its own.
    TcxCustomPopupWindow* Focusing() {
        TcxCustomPopupWindow* popup = Floating(captionOwner);
        popup->SetCaptureFocus(true);
        popup->SetModalLoop(false);
        auto* edit = new TEdit(popup);
        edit->SetParent(popup);
        edit->SetBounds(4, 4, 100, 22);
        return popup;
    }
    TCaptionForm* captionForm = nullptr;
    TEdit* captionOwner = nullptr;
};

// While its popup has the focus the owner's form keeps its active caption;
// once the popup is closed the form learns its real state.
TEST_F(PopupOwnerFormTest, OwnerFormKeepsItsActiveCaption) {
    TcxCustomPopupWindow* popup = Focusing();
    captionForm->ncActivates.clear();
    popup->OpenPopup();
    Pump();
    ASSERT_TRUE(IsPopupOpen(popup));
    ASSERT_NE(GetActiveWindow(), captionForm->Handle());
    EXPECT_EQ(std::count(captionForm->ncActivates.begin(), captionForm->ncActivates.end(), 0u), 0);
    // Any other window still learns it is inactive.
    std::size_t before = captionForm->ncActivates.size();
    SendMessage(form->Handle(), WM_NCACTIVATE, 0, 0);
    popup->ClosePopup();
    Pump();
    EXPECT_GT(captionForm->ncActivates.size(), before);
}

// Closing a focus-taking popup's window closes its owner's form; closing
// an owner's form closes the floating popup it owns.
TEST_F(PopupOwnerFormTest, ClosingRules) {
    TcxCustomPopupWindow* floating = Floating(owner);
    floating->OpenPopup();
    Pump();
    ASSERT_TRUE(IsPopupOpen(floating));
    SendMessage(captionForm->Handle(), WM_CLOSE, 0, 0);
    Pump();
    EXPECT_TRUE(IsPopupOpen(floating)) << "another form closing";
    captionForm->Show();
    SendMessage(form->Handle(), WM_CLOSE, 0, 0);
    Pump();
    EXPECT_FALSE(IsPopupOpen(floating));

    TcxCustomPopupWindow* popup = Focusing();
    popup->OpenPopup();
    Pump();
    ASSERT_TRUE(IsPopupOpen(popup));
    ASSERT_TRUE(captionForm->Visible());
    SendMessage(popup->Handle(), WM_CLOSE, 0, 0);
    Pump();
    EXPECT_FALSE(IsPopupOpen(popup));
    EXPECT_FALSE(captionForm->Visible());
}

// A focus-taking popup that hides gives the focus back to its owner, not
// to the owner's form window.
TEST_F(PopupOwnerFormTest, FocusReturnsToTheOwnerWhenThePopupHides) {
    TcxCustomPopupWindow* popup = Focusing();
    platform::SetFocus(captionForm->Handle());
    Pump();
    popup->OpenPopup();
    Pump();
    ASSERT_TRUE(IsPopupOpen(popup));
    ASSERT_TRUE(GetFocus() == popup->Handle() || IsChild(popup->Handle(), GetFocus()));
    popup->ClosePopup();
    Pump();
    EXPECT_EQ(GetFocus(), captionOwner->Handle());
}

class TLimitedPopup : public TcxCustomPopupWindow {
public:
    using TcxCustomPopupWindow::TcxCustomPopupWindow;

protected:
    bool LimitToWorkArea() override { return true; }
};

// A popup wider than the work area is cut to it; without the limit it
// keeps its width.
TEST_F(PopupWindowTest, LimitedToTheWorkArea) {
    const TRect area = MonitorAreaAtPoint({0, 0});
    const TRect ownerBounds{area.Left + 10, area.Top + 10, area.Left + 130, area.Top + 32};
    for (bool limited : {true, false}) {
        SCOPED_TRACE(limited);
        TcxCustomPopupWindow* popup = limited ? new TLimitedPopup(owner) : new TcxCustomPopupWindow(owner);
        popups.emplace_back(popup);
        popup->SetCaptureFocus(false);
        popup->SetBounds(0, 0, area.Width() + 100, 100);
        popup->SetOwnerBounds(ownerBounds);
        popup->OpenPopup();
        Pump();
        EXPECT_GE(popup->Left(), area.Left);
        if (limited)
            EXPECT_LE(popup->BoundsRect().Right, area.Right);
        else
            EXPECT_EQ(popup->Width(), area.Width() + 100);
        EXPECT_EQ(popup->Height(), 100);
        popup->ClosePopup();
    }
}

// Records the activation notices sent to the form's window.
class TActivationForm : public TForm {
public:
    using TForm::TForm;
    std::vector<UINT> notices;

protected:
    void WndProc(TMessage& m) override {
        if (m.Msg == CM_ACTIVATE || m.Msg == CM_DEACTIVATE) notices.push_back(m.Msg);
        TForm::WndProc(m);
    }
};

// While a popup is closing, activation notices sent to windows are answered
// without reaching them; afterwards they reach them again.
TEST_F(PopupWindowTest, ActivationNoticesAreSwallowedWhileAPopupCloses) {
    auto* target = new TActivationForm(Application);
    target->SetBounds(300, 300, 100, 80);
    target->Show();
    Pump();
    TcxCustomPopupWindow* stays = Floating(owner);
    TcxCustomPopupWindow* closing = Floating(owner);
    stays->OpenPopup();
    closing->OpenPopup();
    Pump();
    target->notices.clear();
    std::vector<LRESULT> answers;
    closing->OnPopupClosing = [&](TObject*) {
        answers.push_back(SendMessage(target->Handle(), CM_ACTIVATE, 0, 0));
        answers.push_back(SendMessage(target->Handle(), CM_DEACTIVATE, 0, 0));
    };
    closing->ClosePopup();
    EXPECT_EQ(answers, (std::vector<LRESULT>{1, 1}));
    EXPECT_TRUE(target->notices.empty());
    SendMessage(target->Handle(), CM_ACTIVATE, 0, 0);
    SendMessage(target->Handle(), CM_DEACTIVATE, 0, 0);
    EXPECT_EQ(target->notices, (std::vector<UINT>{CM_ACTIVATE, CM_DEACTIVATE}));
    stays->ClosePopup();
    delete target;
}

// A popup that takes the owner's clicks for itself: they close it and go
// no further.
class TClickTakingPopup : public TcxCustomPopupWindow {
public:
    using TcxCustomPopupWindow::TcxCustomPopupWindow;
    bool takesClicks = false;

protected:
    bool ConsumesOwnerClick(HWND, UINT, const TPoint&) override { return takesClicks; }
};

// A popup of a control on an MDI child closes on a press anywhere in the
// frame: in another child, or in the frame's client area.
TEST_F(PopupWindowTest, APressElsewhereInTheMDIFrameClosesAChildsPopup) {
    auto* frame = Application->CreateForm<TForm>();
    frame->SetBounds(0, 0, 600, 440);
    frame->SetFormStyle(fsMDIForm);
    frame->Show();
    Pump();
    auto makeChild = [&](int left) {
        auto* child = new TForm(Application);
        child->SetBounds(left, 0, 250, 180);
        child->SetFormStyle(fsMDIChild);
        Pump();
        return child;
    };
    TForm* ownerChild = makeChild(0);
    auto* childOwner = new TEdit(ownerChild);
    childOwner->SetParent(ownerChild);
    childOwner->SetBounds(10, 10, 120, 22);
    TForm* otherChild = makeChild(300);
    auto* field = new TPanel(otherChild);
    field->SetParent(otherChild);
    field->SetBounds(10, 10, 100, 60);
    int fieldPresses = 0;
    field->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) { ++fieldPresses; };
    Pump();
    for (bool takesClicks : {false, true}) {
        SCOPED_TRACE(takesClicks ? "the popup takes the click" : "the click goes on");
        auto* popup = new TClickTakingPopup(childOwner);
        popups.emplace_back(popup);
        popup->takesClicks = takesClicks;
        popup->SetCaptureFocus(false);
        popup->SetBounds(0, 0, 120, 80);
        popup->OpenPopup();
        Pump();
        ASSERT_TRUE(IsPopupOpen(popup));
        const int before = fieldPresses;
        ClickAt(field, 20, 20);
        EXPECT_FALSE(IsPopupOpen(popup)) << "a press in another child";
        EXPECT_EQ(fieldPresses, before + (takesClicks ? 0 : 1));
        popup->OpenPopup();
        Pump();
        ASSERT_TRUE(IsPopupOpen(popup));
        const TPoint empty = frame->ClientToScreen({560, 400});
        screen->Click(empty.X, empty.Y);
        Pump();
        EXPECT_FALSE(IsPopupOpen(popup)) << "a press in the frame's client area";
    }
    // A popup of a control on an ordinary form stays open on a press in
    // the frame.
    TcxCustomPopupWindow* plain = Floating(owner);
    plain->OpenPopup();
    Pump();
    ClickAt(field, 20, 20);
    EXPECT_TRUE(IsPopupOpen(plain));
    plain->ClosePopup();
    popups.clear();
    delete frame;
}

}  // namespace
}  // namespace foundation
