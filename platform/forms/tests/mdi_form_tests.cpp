// MDI frames and children as forms: the order of activation notifications,
// the active control kept across activations, closing, arranging, the
// window actions enabling themselves when the application goes idle, and a
// picture of a frame with two children.
#include <gtest/gtest.h>

#include "platform/forms/action_list.h"
#include "platform/forms/standard_actions.h"
#include "platform/forms/tests/forms_test_support.h"
#include "platform/user/input.h"
#include "platform/user/keys.h"
#include "platform/user/message_loop.h"
#include "platform/user/window.h"

namespace platform::testing {
namespace {

// Exercises MDI frames and their child forms through activation, closing, arranging, shortcuts and
// window recreation. MakeFrame() has to come before MakeChild(), because a form can become a child
// only while an MDI frame exists. The children's handlers write to the fixture's shared log
// through this function, and tests clear that log before a step whose exact order of notifications
// they compare. Pump() lets the pending messages run before the results are read.
void Record(const std::string& entry) { FormsTest::log.push_back(entry); }

class MdiFormTest : public FormsTest {
protected:
    TForm* MakeFrame() {
        frame = Application->CreateForm<TForm>();
        frame->SetCaption("Frame");
        frame->SetBounds(0, 0, 640, 480);
        frame->SetFormStyle(fsMDIForm);
        frame->Show();
        Pump();
        return frame;
    }

    // A child with one field, its notifications logged under `name`.
    TForm* MakeChild(const std::string& name) {
        // The application owns the child, and the handlers capture `name` by value because they
        // run long after this function has returned.
        auto* child = new TForm(Application);
        child->SetCaption(name);
        child->SetBounds(0, 0, 300, 200);
        child->OnActivate = [name](TObject*) { Record(name + ".Activate"); };
        child->OnDeactivate = [name](TObject*) { Record(name + ".Deactivate"); };
        child->OnShow = [name](TObject*) { Record(name + ".Show"); };
        child->OnCloseQuery = [name](TObject*, bool&) { Record(name + ".CloseQuery"); };
        child->OnClose = [name](TObject*, TCloseAction& action) {
            Record(name + ".Close");
            // Without this the default for a child is to minimise, so tests that expect a closed
            // child to disappear depend on it.
            action = caFree;
        };
        child->OnDestroy = [name](TObject*) { Record(name + ".Destroy"); };
        auto* field = new TTestPanel(child);
        field->SetName(name + "Field");
        field->SetBounds(10, 10, 120, 24);
        field->SetTabStop(true);
        // This is the child's only control, which is what lets Field() fetch it as control 0.
        field->SetParent(child);
        field->OnEnter = [name](TObject*) { Record(name + "Field.Enter"); };
        // Becoming an MDI child shows and activates the form, so the style is set last, once the
        // handlers and the field are in place. Set earlier, the first Show, Activate and Enter
        // would be missing from the log.
        child->SetFormStyle(fsMDIChild);
        Pump();
        return child;
    }

    // The cast is unchecked and holds only for forms built by MakeChild(), whose first control is
    // the field.
    static TWinControl* Field(TForm* child) { return static_cast<TWinControl*>(child->Controls(0)); }

    TForm* frame = nullptr;
};

TEST_F(MdiFormTest, ActivatingAndClosingChildren) {
    MakeFrame();
    TForm* a = MakeChild("A");
    EXPECT_EQ(log, (std::vector<std::string>{"A.Show", "A.Activate", "AField.Enter"}));
    log.clear();
    TForm* b = MakeChild("B");
    // The old child is told it is losing activation after the new one is shown but before the new
    // one is activated.
    EXPECT_EQ(log, (std::vector<std::string>{"B.Show", "A.Deactivate", "B.Activate", "BField.Enter"}));
    EXPECT_EQ(frame->ActiveMDIChild(), b);
    EXPECT_EQ(frame->MDIChildCount(), 2);
    // The list runs from the front: the active child has index 0.
    EXPECT_EQ(frame->MDIChildren(0), b);
    EXPECT_EQ(frame->MDIChildren(1), a);

    // A comes back with the focus in the field it had.
    log.clear();
    a->Show();
    Pump();
    // No Enter is logged for A's field, since it remained A's active control while B was in front;
    // only the window focus returns to it.
    EXPECT_EQ(log, (std::vector<std::string>{"B.Deactivate", "A.Activate"}));
    EXPECT_EQ(GetFocus(), Field(a)->Handle());
    EXPECT_EQ(Screen->ActiveCustomForm(), a);
    EXPECT_TRUE(a->Active());
    EXPECT_FALSE(b->Active());

    log.clear();
    a->Close();
    Pump();
    // A is destroyed before B is activated, and it gets no Deactivate on the way. The pointer `a`
    // must not be used after this.
    EXPECT_EQ(log, (std::vector<std::string>{"A.CloseQuery", "A.Close", "A.Destroy", "B.Activate"}));
    EXPECT_EQ(frame->MDIChildCount(), 1);
    EXPECT_EQ(frame->ActiveMDIChild(), b);
    EXPECT_EQ(GetFocus(), Field(b)->Handle());
}

TEST_F(MdiFormTest, AChildMinimisesOnCloseByDefaultAndCannotBeHidden) {
    MakeFrame();
    TForm* a = MakeChild("A");
    TForm* b = MakeChild("B");
    // Removing the handler that asks for caFree leaves the default close action in force.
    b->OnClose = nullptr;
    b->Close();
    EXPECT_EQ(b->WindowState(), wsMinimized);
    EXPECT_TRUE(IsIconic(b->Handle()));
    EXPECT_EQ(frame->ActiveMDIChild(), a);
    // Hiding an MDI child is refused with an exception, and the form must stay visible afterwards.
    EXPECT_THROW(b->Hide(), EInvalidOperation);
    EXPECT_TRUE(b->Visible());

    // Ctrl+F4 goes to the active child through the application's loop.
    log.clear();
    screen->KeyDown(VK_CONTROL);
    screen->PressKey(VK_F4);
    screen->KeyUp(VK_CONTROL);
    Pump();
    // The minimised child is the one left to activate.
    EXPECT_EQ(log, (std::vector<std::string>{"A.CloseQuery", "A.Close", "A.Destroy", "B.Activate"}));
    EXPECT_EQ(frame->MDIChildCount(), 1);
    EXPECT_EQ(frame->ActiveMDIChild(), b);
}

TEST_F(MdiFormTest, AChildNeedsAnMdiFrame) {
    // An ordinary form is present, which shows that any form will not do: it has to be an MDI
    // frame.
    Application->CreateForm<TForm>();
    auto* child = new TForm(Application);
    try {
        child->SetFormStyle(fsMDIChild);
        // Reached only if the style was accepted without an exception.
        FAIL() << "a child without a frame";
    } catch (const EInvalidOperation& e) {
        EXPECT_STREQ(e.what(), "Cannot create form. No MDI forms are currently active");
    }
}

TEST_F(MdiFormTest, CascadeAndTileThroughTheForm) {
    MakeFrame();
    TForm* a = MakeChild("A");
    TForm* b = MakeChild("B");
    // Children are laid out in the frame's client window, so the expected bounds come from that
    // window and not from the form.
    RECT area;
    GetClientRect(frame->ClientHandle(), &area);

    frame->SetTileMode(tbHorizontal);
    frame->Tile();
    // One above the other, the active child on top; the forms know their bounds.
    EXPECT_EQ(b->BoundsRect(), Rect(0, 0, area.Right, area.Bottom / 2));
    EXPECT_EQ(a->BoundsRect(), Rect(0, area.Bottom / 2, area.Right, area.Bottom));

    frame->SetTileMode(tbVertical);
    frame->Tile();
    EXPECT_EQ(b->BoundsRect(), Rect(0, 0, area.Right / 2, area.Bottom));
    EXPECT_EQ(a->BoundsRect(), Rect(area.Right / 2, 0, area.Right, area.Bottom));

    frame->Cascade();
    // The active child last, one step further down and right.
    EXPECT_EQ(a->Left(), 0);
    EXPECT_GT(b->Left(), a->Left());
    EXPECT_GT(b->Top(), a->Top());
    EXPECT_EQ(frame->ActiveMDIChild(), b);

    frame->Next();
    // With two children a step in either direction changes the active one, so Next and Previous
    // undo each other here.
    EXPECT_EQ(frame->ActiveMDIChild(), a);
    frame->Previous();
    EXPECT_EQ(frame->ActiveMDIChild(), b);
}

TEST_F(MdiFormTest, WindowActionsEnableThemselvesWhenTheApplicationGoesIdle) {
    MakeFrame();
    auto* list = new TActionList(frame);
    auto* close = new TWindowClose(frame);
    auto* cascade = new TWindowCascade(frame);
    auto* minimize = new TWindowMinimizeAll(frame);
    auto* exit = new TFileExit(frame);
    for (TCustomAction* action : std::initializer_list<TCustomAction*>{close, cascade, minimize, exit})
        action->SetActionList(list);
    // ProcessMessages() empties the queue first, so that HandleMessage() finds nothing waiting and
    // the application goes idle, which is when the actions update themselves.
    auto idle = [] {
        Application->ProcessMessages();
        Application->HandleMessage();
    };
    auto states = [&] {
        return std::vector<bool>{close->Enabled(), cascade->Enabled(), minimize->Enabled(), exit->Enabled()};
    };
    idle();
    // Exit does not depend on children, while the three window actions need at least one.
    EXPECT_EQ(states(), (std::vector<bool>{false, false, false, true}));

    TForm* a = MakeChild("A");
    MakeChild("B");
    idle();
    EXPECT_EQ(states(), (std::vector<bool>{true, true, true, true}));

    // Minimised, the children still count, and one of them is active.
    minimize->Execute();
    EXPECT_TRUE(IsIconic(a->Handle()));
    idle();
    EXPECT_EQ(states(), (std::vector<bool>{true, true, true, true}));

    // Close frees the children, whose close handlers say so.
    a->Show();
    close->Execute();
    Pump();
    EXPECT_EQ(frame->MDIChildCount(), 1);
    // The remaining child is shown before the action runs again, so that it is the active one.
    frame->MDIChildren(0)->Show();
    close->Execute();
    Pump();
    idle();
    EXPECT_EQ(frame->MDIChildCount(), 0);
    EXPECT_EQ(states(), (std::vector<bool>{false, false, false, true}));
}

TEST_F(MdiFormTest, AKeyInAChildRunsTheFramesActionByItsShortcut) {
    MakeFrame();
    auto* list = new TActionList(frame);
    auto* create = new TAction(frame);
    create->SetActionList(list);
    create->SetShortCut(ShortCut('N', scCtrl));
    int runs = 0;
    create->SetOnExecute([&](TObject*) { ++runs; });
    TForm* a = MakeChild("A");
    // The shortcut belongs to the frame's list, so the test is only meaningful if the focus is
    // really inside the child.
    ASSERT_EQ(GetFocus(), Field(a)->Handle());
    screen->KeyDown(VK_CONTROL);
    screen->PressKey('N');
    screen->KeyUp(VK_CONTROL);
    Pump();
    EXPECT_EQ(runs, 1);
    // Without Ctrl the key is the field's.
    screen->PressKey('N');
    Pump();
    EXPECT_EQ(runs, 1);
}

TEST_F(MdiFormTest, RecreatingTheFramesWindowRecreatesItsChildren) {
    MakeFrame();
    TForm* a = MakeChild("A");
    TForm* b = MakeChild("B");
    // One child is minimised and the other active, so that both states can be checked after the
    // windows have been rebuilt.
    a->SetWindowState(wsMinimized);
    b->Show();
    // The caption is a marker: finding it later shows that the control kept its state when its
    // window was replaced.
    Field(b)->SetCaption("kept");
    Pump();
    const HWND oldClient = frame->ClientHandle();
    log.clear();

    // A new border style needs a new window for the frame.
    frame->SetBorderStyle(bsSingle);
    Pump();

    ASSERT_NE(frame->ClientHandle(), nullptr);
    EXPECT_NE(frame->ClientHandle(), oldClient);
    ASSERT_EQ(frame->MDIChildCount(), 2);
    // The form objects are the same as before; what has to be new and properly nested is their
    // windows, down to the field in each child.
    for (TForm* child : {a, b}) {
        ASSERT_TRUE(child->HandleAllocated()) << child->Caption();
        EXPECT_EQ(GetParent(child->Handle()), frame->ClientHandle()) << child->Caption();
        EXPECT_TRUE(IsWindowVisible(child->Handle())) << child->Caption();
        ASSERT_TRUE(Field(child)->HandleAllocated()) << child->Caption();
        EXPECT_TRUE(IsChild(child->Handle(), Field(child)->Handle())) << child->Caption();
    }
    EXPECT_EQ(frame->ActiveMDIChild(), b);
    // The order of the children must survive as well, not only which one is active.
    EXPECT_EQ(frame->MDIChildren(0), b);
    EXPECT_TRUE(IsIconic(a->Handle()));
    EXPECT_EQ(a->WindowState(), wsMinimized);
    EXPECT_EQ(Field(b)->Caption(), "kept");
    EXPECT_EQ(GetFocus(), Field(b)->Handle());
}

TEST_F(MdiFormTest, PictureOfAFrameWithTwoChildren) {
    MakeFrame();
    TForm* a = MakeChild("First");
    TForm* b = MakeChild("Second");
    // The children overlap from 160 to 320 across and from 120 to 220 down, so the picture also
    // shows which one lies in front.
    a->SetBounds(20, 20, 300, 200);
    b->SetBounds(160, 120, 300, 200);
    Pump();
    const std::string path = OutputPath("mdi_frame.png");
    ASSERT_TRUE(screen->SaveWindowScreenshot(frame->Handle(), path));
    EXPECT_EQ(GetWindowText(frame->Handle()), "Frame");
}

}  // namespace
}  // namespace platform::testing
