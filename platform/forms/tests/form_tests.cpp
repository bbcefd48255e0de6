// Forms and the application: the order of a form's notifications, modal
// showing, tab order, and exceptions that reach the loop.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/gdi/codecs.h"
#include "platform/gdi/gdi.h"
#include "platform/user/backend.h"
#include "platform/user/dialog_messages.h"
#include "platform/user/input.h"
#include "platform/user/keys.h"
#include "platform/user/message_loop.h"
#include "platform/user/paint.h"
#include "platform/user/scrollbar.h"
#include "platform/user/window.h"
#include "platform/user/window_icon.h"
#include "platform/forms/icon.h"
#include "platform/forms/tests/forms_test_support.h"

namespace platform::testing {
namespace {

// Drives real forms on the headless screen and checks what they do and in what order. Handlers
// append entries to the fixture's shared log through Record, and tests compare that log as a
// whole, so a missing, extra or misplaced notification fails. The usual path is to build a form,
// show it, call Pump so that queued messages are handled, and then read focus, visibility or
// pixels. The fixture empties the log before each test, and tests clear it again just before the
// step they examine. Modal tests post a message from the dialog's own OnActivate, because
// ShowModal blocks until a modal result is set.
void Record(const std::string& entry) { FormsTest::log.push_back(entry); }

// Logs the notifications of a form under `name`.
void Watch(TCustomForm* form, const std::string& name) {
    // The handlers hold a copy of name, so they stay valid after Watch returns. Assigning a
    // handler later replaces the one set here, so a test that overrides OnClose or OnActivate has
    // to call Record itself to keep the entry.
    form->OnCreate = [name](TObject*) { Record(name + ".Create"); };
    form->OnShow = [name](TObject*) { Record(name + ".Show"); };
    form->OnHide = [name](TObject*) { Record(name + ".Hide"); };
    form->OnActivate = [name](TObject*) { Record(name + ".Activate"); };
    form->OnDeactivate = [name](TObject*) { Record(name + ".Deactivate"); };
    form->OnCloseQuery = [name](TObject*, bool&) { Record(name + ".CloseQuery"); };
    form->OnClose = [name](TObject*, TCloseAction&) { Record(name + ".Close"); };
    form->OnDestroy = [name](TObject*) { Record(name + ".Destroy"); };
}

// Makes a focusable control that logs its own focus changes. The height of 24 matters to the
// scrolling test: a field at top 300 ends at 324.
TTestPanel* AddField(TCustomForm* form, const std::string& name, int top) {
    auto* field = new TTestPanel(form);
    field->SetName(name);
    field->SetBounds(10, top, 120, 24);
    field->SetTabStop(true);
    field->OnEnter = [name](TObject*) { Record(name + ".Enter"); };
    field->OnExit = [name](TObject*) { Record(name + ".Exit"); };
    // Parenting comes last, so the control joins the form with its handlers and tab stop already
    // set. Fields enter the tab order in the order they are added.
    field->SetParent(form);
    return field;
}

class FormTest : public FormsTest {};

TEST_F(FormTest, NotificationsOfCreatingShowingFocusingAndClosing) {
    auto* form = new TForm(Application);
    Watch(form, "form");
    // The form is made with new, so this call is made by hand. It comes after Watch, otherwise the
    // OnCreate handler would not be in place to log the entry.
    form->AfterConstruction();
    AddField(form, "first", 10);
    TTestPanel* second = AddField(form, "second", 40);
    EXPECT_EQ(log, (std::vector<std::string>{"form.Create"}));

    log.clear();
    form->Show();
    Pump();
    // The form is activated before its first tab stop gets the focus; nothing here focuses a field
    // explicitly.
    EXPECT_EQ(log, (std::vector<std::string>{"form.Show", "form.Activate", "first.Enter"}));
    EXPECT_TRUE(form->Active());
    EXPECT_EQ(Screen->ActiveForm(), form);

    log.clear();
    second->SetFocus();
    // There is no Pump before this check: the exit and enter handlers have run by the time
    // SetFocus returns.
    EXPECT_EQ(log, (std::vector<std::string>{"first.Exit", "second.Enter"}));
    EXPECT_EQ(Screen->ActiveControl(), second);
    EXPECT_EQ(GetFocus(), second->Handle());

    log.clear();
    // Replaces the handler from Watch, hence its own Record. With caFree the form is destroyed,
    // not just hidden, so the pointer must not be used after the Pump below.
    form->OnClose = [](TObject*, TCloseAction& action) {
        Record("form.Close");
        action = caFree;
    };
    form->Close();
    Pump();
    EXPECT_EQ(log, (std::vector<std::string>{"form.CloseQuery", "form.Close", "form.Hide", "form.Destroy"}));
    EXPECT_EQ(Screen->FormCount(), 0);
}

TEST_F(FormTest, TheFormsIconIsItsWindowsBigIconFromTheWindowsMakingOnAndFollowsItsChanges) {
    auto* form = new TForm(Application);
    // Four pixel values for a 2 by 2 image, set while no window exists. The check after Show
    // therefore covers a window that picks up its icon as it is made.
    form->Icon()->SetPixels(2, 2, std::vector<std::uint32_t>(4, 0xFF00A000u));
    EXPECT_FALSE(form->HandleAllocated());
    form->Show();
    Pump();
    // Asks the window itself on each call, so a form that changed its icon without telling its
    // window would be caught.
    auto big = [form] { return reinterpret_cast<HICON>(SendMessage(form->Handle(), WM_GETICON, ICON_BIG)); };
    EXPECT_EQ(big(), form->Icon()->Handle());
    TIcon other;
    other.SetPixels(1, 1, {0xFF0000C0u});
    form->SetIcon(&other);
    EXPECT_EQ(big(), form->Icon()->Handle());
    // Without this, the equality above would also hold if both handles were null.
    EXPECT_NE(big(), nullptr);
    form->SetIcon(nullptr);
    EXPECT_EQ(big(), nullptr);
    EXPECT_EQ(SendMessage(form->Handle(), WM_GETICON, ICON_SMALL), 0);
    delete form;
}

TEST_F(FormTest, CloseQueryCanRefuseAndCloseActionsDecideWhatHappens) {
    // Made with new, not with Application->CreateForm, whose first form becomes the main form.
    // Closing a main form ends the application, which would hide the differences between the close
    // actions.
    auto* form = new TForm(Application);
    form->Show();
    Pump();
    // Setting canClose to false stops the close even when it arrives as a window message.
    form->OnCloseQuery = [](TObject*, bool& canClose) { canClose = false; };
    SendMessage(form->Handle(), WM_CLOSE, 0, 0);
    EXPECT_TRUE(form->Visible());
    form->OnCloseQuery = nullptr;
    // The query no longer refuses, so this close gets as far as OnClose, and caNone alone keeps
    // the form visible.
    form->OnClose = [](TObject*, TCloseAction& action) { action = caNone; };
    form->Close();
    EXPECT_TRUE(form->Visible());
    form->OnClose = [](TObject*, TCloseAction& action) { action = caMinimize; };
    form->Close();
    EXPECT_EQ(form->WindowState(), wsMinimized);
    EXPECT_TRUE(IsIconic(form->Handle()));
    // With no handler left the default action applies, which hides the form. The window itself
    // still exists, as the visibility check on its handle needs.
    form->OnClose = nullptr;
    form->Close();
    EXPECT_FALSE(form->Visible());
    EXPECT_FALSE(IsWindowVisible(form->Handle()));
}

TEST_F(FormTest, ClosingTheMainFormEndsTheApplication) {
    TForm* main = Application->CreateForm<TForm>();
    EXPECT_EQ(Application->MainForm(), main);
    // Posted, not sent, so the message waits in the queue and the close happens inside Run.
    PostMessage(main->Handle(), WM_CLOSE, 0, 0);
    Application->Run();
    EXPECT_TRUE(Application->Terminated());
}

TEST_F(FormTest, AModalDialogRunsItsOwnLoopWithTheOtherWindowsDisabled) {
    TForm* main = Application->CreateForm<TForm>();
    Watch(main, "main");
    main->Show();
    Pump();
    auto* dialog = new TForm(Application);
    Watch(dialog, "dialog");
    dialog->SetPosition(poScreenCenter);
    dialog->SetBorderStyle(bsDialog);
    // Starts as true so that the check fails if the activation handler never runs.
    bool mainEnabledInside = true;
    // Takes the place of the handler from Watch and records the same entry. The enabled state has
    // to be read here, while the modal loop runs, because the main window is enabled again once
    // ShowModal returns.
    dialog->OnActivate = [&](TObject*) {
        Record("dialog.Activate");
        mainEnabledInside = IsWindowEnabled(main->Handle());
        // What a button would do: a posted click ends the dialog.
        PostMessage(dialog->Handle(), WM_APP, 0, 0);
    };
    // The previous procedure is copied into the lambda and called for every message, WM_APP
    // included, so the form's normal handling stays intact. Setting the modal result is what lets
    // ShowModal return.
    dialog->WindowProc = [dialog, old = dialog->WindowProc](TMessage& m) {
        if (m.Msg == WM_APP) dialog->SetModalResult(mrOk);
        old(m);
    };
    log.clear();
    EXPECT_EQ(dialog->ShowModal(), mrOk);
    EXPECT_FALSE(mainEnabledInside);
    EXPECT_TRUE(IsWindowEnabled(main->Handle()));
    EXPECT_FALSE(dialog->Visible());
    // The fixture's screen is 800 pixels wide, so a dialog 300 wide would have its left edge at
    // 250.
    EXPECT_EQ(dialog->Left(), (800 - dialog->Width()) / 2);
    // A modal end still goes through CloseQuery and Close before the dialog is deactivated and
    // hidden. The main form is watched too, yet adds no entry, although it is the active form
    // again afterwards.
    EXPECT_EQ(log, (std::vector<std::string>{"dialog.Show", "dialog.Activate", "dialog.CloseQuery",
                                             "dialog.Close", "dialog.Deactivate", "dialog.Hide"}));
    EXPECT_EQ(Screen->ActiveForm(), main);
}

// A dialog that ends when a message posted to it arrives, as a button's
// click would end it.
TForm* DialogEndingOnItsMessage() {
    // Application is the owner, so the tests using this dialog do not delete it.
    auto* dialog = new TForm(Application);
    dialog->WindowProc = [dialog, old = dialog->WindowProc](TMessage& m) {
        if (m.Msg == WM_APP) dialog->SetModalResult(mrOk);
        old(m);
    };
    return dialog;
}

// The desktop offers to close a window while a dialog has it disabled (its
// task bar knows nothing of the dialog): the window stays, as it does for
// its own close button, and the dialog goes on.
TEST_F(FormTest, TheDesktopClosingAWindowADialogDisabledLeavesItOpen) {
    TForm* main = Application->CreateForm<TForm>();
    Watch(main, "main");
    main->Show();
    Pump();
    TForm* dialog = DialogEndingOnItsMessage();
    dialog->OnActivate = [&](TObject*) {
        // The close request comes while the main window is disabled, and the message that ends the
        // dialog is posted only after it, so the request is made while the dialog is still
        // running.
        InputClose(main->Handle());
        PostMessage(dialog->Handle(), WM_APP, 0, 0);
    };
    log.clear();
    EXPECT_EQ(dialog->ShowModal(), mrOk);
    Pump();
    // The dialog is not watched, so an entry here could only come from the main form, and even a
    // CloseQuery would show up.
    EXPECT_TRUE(log.empty()) << "not even asked";
    EXPECT_FALSE(Application->Terminated());
    EXPECT_TRUE(main->Visible());
    EXPECT_EQ(Screen->ActiveForm(), main);
    // Enabled again, it closes when the desktop asks.
    InputClose(main->Handle());
    Pump();
    EXPECT_TRUE(Application->Terminated());
}

// A form released while a dialog is up (a window the program closes from a
// timer, say) is gone when the dialog ends: the focus must not go back to
// it, then or when a click moves the focus later.
TEST_F(FormTest, AFormReleasedWhileADialogIsUpIsForgottenWhenTheDialogEnds) {
    TForm* main = Application->CreateForm<TForm>();
    main->SetBounds(0, 0, 300, 200);
    main->Show();
    // Shown last, so it is the active form when the dialog opens and the one the focus would
    // otherwise return to.
    auto* other = new TForm(Application);
    other->SetBounds(400, 0, 300, 200);
    other->Show();
    Pump();
    ASSERT_EQ(Screen->ActiveForm(), other);
    // A weak reference to the form's life token tells whether the form is gone without touching
    // the form pointer, which may be dangling by then.
    const std::weak_ptr<void> otherAlive = other->LifeToken();
    TForm* dialog = DialogEndingOnItsMessage();
    dialog->OnActivate = [&](TObject*) {
        other->Release();
        PostMessage(dialog->Handle(), WM_APP, 0, 0);
    };
    EXPECT_EQ(dialog->ShowModal(), mrOk);
    EXPECT_TRUE(otherAlive.expired());
    // The main form covers x from 0 to 300 and the other form started at 400, so this click can
    // only be meant for the main form.
    const TPoint inside = main->ClientToScreen(TPoint{50, 50});
    screen->Click(inside.X, inside.Y);
    Pump();
    EXPECT_EQ(Screen->ActiveForm(), main);
    EXPECT_EQ(GetActiveWindow(), main->Handle());
}

TEST_F(FormTest, ShowModalRefusesVisibleAndDisabledForms) {
    auto* form = new TForm(Application);
    form->Show();
    EXPECT_THROW(form->ShowModal(), EInvalidOperation);
    // Hidden first, so that being disabled is the only reason left for the second refusal.
    form->Hide();
    form->SetEnabled(false);
    EXPECT_THROW(form->ShowModal(), EInvalidOperation);
}

TEST_F(FormTest, TabMovesThroughTheTabOrderAndWrapsBothWays) {
    auto* form = new TForm(Application);
    AddField(form, "a", 10);
    TTestPanel* b = AddField(form, "b", 40);
    TTestPanel* c = AddField(form, "c", 70);
    TTestPanel* skipped = AddField(form, "skipped", 100);
    skipped->SetTabStop(false);
    c->SetTabOrder(0);  // c, a, b, skipped
    form->Show();
    Pump();
    EXPECT_EQ(form->ActiveControl(), c);
    std::vector<std::string> order;
    // Four steps from c give a, b, c and a: the third passes over the control that is not a tab
    // stop and wraps to the start.
    for (int i = 0; i < 4; ++i) {
        screen->PressKey(VK_TAB);
        Pump();
        order.push_back(form->ActiveControl()->Name());
    }
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "c", "a"}));
    // Shift stays down for both presses. From a, the first step back reaches c, and the second
    // wraps to b, again passing over the skipped control.
    screen->KeyDown(VK_SHIFT);
    screen->PressKey(VK_TAB);
    screen->PressKey(VK_TAB);
    screen->KeyUp(VK_SHIFT);
    Pump();
    EXPECT_EQ(form->ActiveControl(), b);
    EXPECT_EQ(GetFocus(), b->Handle());
    // The next control after b is the skipped one, so with tab stops respected the move wraps to
    // c.
    form->SelectNext(b, true, true);
    EXPECT_EQ(form->ActiveControl(), c);
}

TEST_F(FormTest, APostedDialogMessageMovesTheFocusWhenItArrives) {
    auto* form = new TForm(Application);
    TTestPanel* a = AddField(form, "a", 10);
    TTestPanel* b = AddField(form, "b", 40);
    TTestPanel* c = AddField(form, "c", 70);
    form->Show();
    Pump();
    ASSERT_EQ(form->ActiveControl(), a);
    // lParam decides how wParam is read: zero makes it a direction, with 0 for next and 1 for
    // previous, while nonzero makes it the handle of the control to focus.
    struct Case {
        WPARAM wParam;
        LPARAM lParam;
        TTestPanel* expected;
    };
    // The steps depend on their order, since each starts from the focus the one before left
    // behind: a, then b, c, a, c and b.
    const Case cases[] = {
        {0, 0, b},                                    // next
        {0, 0, c},                                    // next again
        {0, 0, a},                                    // wraps
        {1, 0, c},                                    // previous, wrapping back
        {reinterpret_cast<WPARAM>(b->Handle()), 1, b},  // a named control
    };
    for (const Case& step : cases) {
        PostMessage(form->Handle(), WM_NEXTDLGCTL, step.wParam, step.lParam);
        Pump();
        EXPECT_EQ(form->ActiveControl(), step.expected);
        EXPECT_EQ(GetFocus(), step.expected->Handle());
    }
    // A window that is not a control of ours moves nothing.
    PostMessage(form->Handle(), WM_NEXTDLGCTL, 0x7fff0001, 1);
    Pump();
    // Still b, where the last step of the table left the focus.
    EXPECT_EQ(form->ActiveControl(), b);
}

// A control whose window, as it goes, hands the focus back to itself (as
// a popup it owns does when it closes).
class TRefocusingPanel : public Derive<TRefocusingPanel, TTestPanel> {
public:
    using Derive::Derive;

protected:
    void DestroyWnd() override {
        // The focus is taken before the inherited call, while the window still exists. The
        // condition skips this when the control has no parent or cannot take the focus.
        if (Parent() && CanFocus()) SetFocus();
        TTestPanel::DestroyWnd();
    }
};

// A control leaving its form never stays the form's active control, also
// when its window going focuses it again.
TEST_F(FormTest, AControlLeavingTheFormIsNeverLeftActive) {
    auto* form = new TForm(Application);
    TTestPanel* a = AddField(form, "a", 10);
    auto* leaving = new TRefocusingPanel(form);
    leaving->SetBounds(10, 40, 120, 24);
    leaving->SetTabStop(true);
    leaving->SetParent(form);
    form->Show();
    Pump();
    leaving->SetFocus();
    Pump();
    ASSERT_EQ(form->ActiveControl(), leaving);
    // Leaving the form destroys the control's window, which runs the refocusing DestroyWnd in the
    // middle of the removal.
    leaving->SetParent(nullptr);
    Pump();
    EXPECT_EQ(form->ActiveControl(), nullptr);
    EXPECT_FALSE(leaving->HandleAllocated());
    // Another control must still be able to take the focus normally after the removal.
    a->SetFocus();
    Pump();
    EXPECT_EQ(form->ActiveControl(), a);
    EXPECT_EQ(GetFocus(), a->Handle());
    TObject::Free(leaving);
}

// A client area smaller than the controls gets scroll bars over their
// extent; the bars move the controls, and a client large enough again
// hides them with nothing scrolled. Off, the form never scrolls.
TEST_F(FormTest, AFormSmallerThanItsControlsScrollsToThem) {
    auto* form = new TForm(Application);
    form->SetClientSize(200, 150);
    TTestPanel* near = AddField(form, "near", 10);
    TTestPanel* far = AddField(form, "far", 300);
    form->Show();
    Pump();
    HWND window = form->Handle();
    // Reads the style anew on each call, because the scroll bar bits come and go as the client
    // area changes.
    auto style = [window] { return GetWindowLongPtr(window, GWL_STYLE); };
    ASSERT_TRUE(style() & WS_VSCROLL);
    // The fields end at 10 + 120 = 130 across, well within a client width of 200.
    EXPECT_FALSE(style() & WS_HSCROLL);
    SCROLLINFO info;
    info.cbSize = sizeof info;
    info.fMask = SIF_ALL;
    ASSERT_TRUE(GetScrollInfo(window, SB_VERT, &info));
    // nMax is the last position, not a count, so an extent of 300 + 24 = 324 is reported as 323.
    EXPECT_EQ(info.nMax + 1, 324);
    EXPECT_EQ(static_cast<int>(info.nPage), form->ClientHeight());

    // A click on the bar below its thumb scrolls a page.
    SCROLLBARINFO bar;
    bar.cbSize = sizeof bar;
    ASSERT_TRUE(GetScrollBarInfo(window, OBJID_VSCROLL, &bar));
    // The point is in the middle of the bar and just above its lower arrow button. With the form
    // still at the top, that lies in the track below the thumb.
    screen->Click((bar.rcScrollBar.Left + bar.rcScrollBar.Right) / 2, bar.rcScrollBar.Bottom - bar.dxyLineButton - 2);
    Pump();
    const int page = form->ClientHeight();
    // The furthest scroll position is 324 - 150 = 174, so a full page of 150 is not cut short. It
    // puts near at -140 and far at 150.
    EXPECT_EQ(form->ScrollPosition(), (TPoint{0, page}));
    EXPECT_EQ(near->Top(), 10 - page);
    EXPECT_EQ(far->Top(), 300 - page);

    // A height of 400 holds the whole extent of 324, so the bar goes and the controls return to
    // their original places.
    form->SetClientSize(200, 400);
    Pump();
    EXPECT_FALSE(style() & WS_VSCROLL);
    EXPECT_EQ(form->ScrollPosition(), (TPoint{0, 0}));
    EXPECT_EQ(far->Top(), 300);

    // The same small size that produced a bar at the start must now leave the controls where they
    // are.
    form->SetAutoScroll(false);
    form->SetClientSize(200, 150);
    Pump();
    EXPECT_FALSE(style() & WS_VSCROLL);
    EXPECT_EQ(far->Top(), 300);
    TObject::Free(form);
}

TEST_F(FormTest, KeyPreviewShowsKeysToTheFormFirst) {
    auto* form = new TForm(Application);
    TTestPanel* field = AddField(form, "field", 10);
    form->SetKeyPreview(true);
    form->OnKeyDown = [](TObject*, std::uint16_t& key, TShiftState) {
        Record("form key");
        // Setting the key to zero swallows it, so the field never hears of F2, while other keys go
        // on to it.
        if (key == VK_F2) key = 0;
    };
    field->OnKeyDown = [](TObject*, std::uint16_t&, TShiftState) { Record("field key"); };
    field->OnKeyPress = [](TObject*, char16_t& ch) { Record(ch == u'ж' ? "field ж" : "field ?"); };
    form->Show();
    Pump();
    log.clear();
    screen->PressKey(VK_F2);
    screen->PressKey(VK_F3);
    SetKeyboardLayout(KeyboardLayout::Russian);
    screen->TypeText("ж");
    SetKeyboardLayout(KeyboardLayout::UsEnglish);
    Pump();
    // F2 gives the first entry alone, F3 the next two, and the typed letter the last three: its
    // key goes to the form and the field, then the character reaches the field.
    EXPECT_EQ(log, (std::vector<std::string>{"form key", "form key", "field key", "form key", "field key",
                                             "field ж"}));
}

TEST_F(FormTest, AnExceptionInAClickHandlerShowsTheErrorBoxAndTheLoopGoesOn) {
    TForm* form = Application->CreateForm<TForm>();
    Application->SetTitle("Редактор");
    auto* button = new TTestPanel(form);
    button->SetBounds(10, 10, 80, 30);
    button->SetParent(form);
    int clicks = 0;
    // Each click tests another outcome: an ordinary exception, a silent Abort, and a normal return
    // that ends the loop. The third is reached only if the loop survived the first two.
    button->OnClick = [&](TObject*) {
        ++clicks;
        if (clicks == 1) throw EInvalidOperation("Маршрут не найден");
        if (clicks == 2) Abort();
        Application->Terminate();
    };
    form->Show();
    Pump();
    const TPoint p = button->ClientToScreen({5, 5});
    for (int i = 0; i < 3; ++i) {
        screen->Click(p.X, p.Y);
        screen->Advance(1000);  // no double click
    }
    Application->Run();
    EXPECT_EQ(clicks, 3);
    // Abort shows no box, so only the first click leaves one.
    ASSERT_EQ(errorBoxes.size(), 1u);
    // The message was thrown without a full stop; the application adds it before showing the text.
    EXPECT_EQ(errorBoxes[0].text, "Маршрут не найден.");
    EXPECT_EQ(errorBoxes[0].caption, "Редактор");
}

TEST_F(FormTest, TheErrorBoxIsTheWindowSystemsMessageBoxOverADisabledForm) {
    // Takes out the fixture's recorder, so the error appears as a real window with its own loop.
    TApplication::SetMessageBoxProc(nullptr);
    TForm* form = Application->CreateForm<TForm>();
    form->SetBounds(100, 100, 300, 200);
    Application->SetTitle("Редактор");
    auto* button = new TTestPanel(form);
    button->SetBounds(10, 10, 80, 30);
    button->SetParent(form);
    button->OnClick = [](TObject*) { throw EConvertError("Неверное число"); };
    form->Show();
    Pump();
    std::string boxCaption;
    bool formEnabled = true;
    bool saved = false;
    // Replaces the fixture's idle handler. The first time the loop runs dry with the box active,
    // it notes the state and presses Return to dismiss the box; the filled caption keeps that from
    // happening twice, and the next idle call ends the application.
    screen->SetIdleHandler([&] {
        HWND active = GetActiveWindow();
        if (active && active != form->Handle() && boxCaption.empty()) {
            boxCaption = GetWindowText(active);
            formEnabled = IsWindowEnabled(form->Handle());
            saved = screen->SaveScreenshot(OutputPath("error_box.png"));
            screen->PressKey(VK_RETURN);
            return true;
        }
        Application->Terminate();
        return true;
    });
    const TPoint p = button->ClientToScreen({5, 5});
    screen->Click(p.X, p.Y);
    Application->Run();
    EXPECT_EQ(boxCaption, "Редактор");
    EXPECT_FALSE(formEnabled);
    EXPECT_TRUE(saved);
    EXPECT_TRUE(IsWindowEnabled(form->Handle()));
}

TEST_F(FormTest, AFormWithAlignedPanelsLooksRight) {
    auto* form = new TForm(Application);
    form->SetCaption("Маршруты");
    form->SetBounds(20, 20, 420, 300);
    // The size is given for both directions, and the alignment then stretches the one it controls.
    // For alTop with 40, only the height of 40 survives.
    auto panel = [&](const char* caption, TAlign align, TColor color, int size, TWinControl* parent) {
        auto* p = new TTestPanel(form);
        p->SetCaption(caption);
        p->SetColor(color);
        p->SetBounds(0, 0, size, size);
        p->SetAlign(align);
        p->SetParent(parent);
        return p;
    };
    // Top and bottom take the full width, left and right share the height between them, and the
    // client panel gets what remains. This gives the edges 110, 40, 90 and 30 checked below.
    panel("Верх", alTop, clSkyBlue, 40, form);
    panel("Низ", alBottom, clMoneyGreen, 30, form);
    TTestPanel* left = panel("Слева", alLeft, clCream, 110, form);
    panel("Справа", alRight, clSilver, 90, form);
    TTestPanel* client = panel("Остальное", alClient, clWhite, 200, form);
    panel("Внутри", alBottom, clYellow, 24, left);
    auto* shape = new TTestShape(form);
    shape->SetColor(clRed);
    shape->SetBounds(150, 160, 30, 20);  // 20 from the right and bottom of the panel as made
    // Anchored only to the right and bottom, the shape moves with those edges and keeps its size.
    shape->SetAnchors(akRight | akBottom);
    shape->SetParent(client);
    form->Show();
    Pump();
    // Resizing after the form is shown tests the layout again, not just its first pass.
    form->SetBounds(20, 20, 480, 340);
    Pump();
    const std::string path = OutputPath("aligned_panels.png");
    ASSERT_TRUE(screen->SaveWindowScreenshot(form->Handle(), path));
    const TRect c = client->BoundsRect();
    EXPECT_EQ(c.Left, 110);
    EXPECT_EQ(c.Top, 40);
    EXPECT_EQ(c.Right, form->ClientWidth() - 90);
    EXPECT_EQ(c.Bottom, form->ClientHeight() - 30);
    // The shape's width of 30 plus the gap of 20 makes 50; below, its height of 20 plus the same
    // gap makes 40.
    EXPECT_EQ(c.Width() - shape->Left(), 50);
    EXPECT_EQ(c.Height() - shape->Top(), 40);
}

}  // namespace
}  // namespace platform::testing
