// Push buttons, check boxes, radio buttons and group boxes: clicks by mouse,
// Return, Escape and accelerators, modal results, check states and radio
// groups.
#include <gtest/gtest.h>

#include <ostream>

#include "platform/forms/form.h"
#include "platform/forms/std_buttons.h"
#include "platform/forms/tests/forms_test_support.h"
#include "platform/user/button.h"
#include "platform/user/input.h"
#include "platform/user/keys.h"
#include "platform/user/message_loop.h"

namespace platform::testing {
namespace {

// Clicks buttons, check boxes and radio buttons as a user would and checks the events, states and
// modal results that follow. Modal tests share one pattern: ShowModal does not return until the
// form ends, so the input is issued from OnActivate, inside the modal loop, and the returned value
// is the result. Tests with an ordinary form call Show and pump the messages themselves. Window
// styles and check states are also asked from the window directly, to show that it agrees with the
// control object.
class StdButtonsTest : public FormsTest {
protected:
    void ClickOn(TControl* control) {
        // Aims at the middle of the control in screen coordinates. There is no Pump here, so
        // handlers running inside a modal loop can call it and leave the message to that loop;
        // other callers pump afterwards.
        const TPoint p = control->ClientToScreen({control->Width() / 2, control->Height() / 2});
        screen->Click(p.X, p.Y);
    }
};

template <class T>
T* Place(TWinControl* parent, const std::string& caption, int left, int top) {
    // The parent is also the owner. The size stays at the control's default, and the parent is set
    // last, when caption and position are known.
    auto* control = new T(parent);
    control->SetCaption(caption);
    control->SetLeft(left);
    control->SetTop(top);
    control->SetParent(parent);
    return control;
}

TEST_F(StdButtonsTest, AMouseClickCallsOnClickOnce) {
    auto* form = new TForm(Application);
    form->SetBounds(10, 10, 300, 200);
    auto* button = Place<TButton>(form, "Go", 20, 20);
    int clicks = 0;
    button->OnClick = [&](TObject* sender) {
        EXPECT_EQ(sender, button);
        ++clicks;
    };
    form->Show();
    Pump();
    ClickOn(button);
    Pump();
    EXPECT_EQ(clicks, 1);
    // A press dragged off the button before release is no click.
    const TPoint inside = button->ClientToScreen({5, 5});
    screen->MouseDown(inside.X, inside.Y);
    // The release is 200 pixels to the right of the press, beyond the button's edge.
    screen->MouseUp(inside.X + 200, inside.Y);
    Pump();
    EXPECT_EQ(clicks, 1);
}

// A dialog with a check box (focused first), an OK button (default) and a
// Cancel button; `act` runs once the dialog is active.
struct Dialog {
    // Plain pointers that free nothing: Application owns the form, and the form owns the three
    // controls.
    TForm* form;
    TCheckBox* check;
    TButton* ok;
    TButton* cancel;
};

Dialog MakeDialog() {
    Dialog d;
    d.form = new TForm(Application);
    d.form->SetBounds(100, 100, 300, 150);
    // Created first, so it is the first control in the tab order. The letter after the ampersand
    // is the accelerator used in a later test.
    d.check = Place<TCheckBox>(d.form, "&Запомнить", 10, 10);
    d.ok = Place<TButton>(d.form, "OK", 60, 80);
    // Default and Cancel decide which button a key presses; the modal result decides what the form
    // returns after that press. Each button needs both.
    d.ok->SetDefault(true);
    d.ok->SetModalResult(mrOk);
    d.cancel = Place<TButton>(d.form, "Cancel", 150, 80);
    d.cancel->SetCancel(true);
    d.cancel->SetModalResult(mrCancel);
    return d;
}

TEST_F(StdButtonsTest, ClickingAButtonEndsTheModalFormWithItsResult) {
    Dialog d = MakeDialog();
    int okClicks = 0;
    d.ok->OnClick = [&](TObject*) { ++okClicks; };
    // The click has to come from here: nothing after ShowModal runs until the form has ended.
    d.form->OnActivate = [&](TObject*) { ClickOn(d.ok); };
    EXPECT_EQ(d.form->ShowModal(), mrOk);
    EXPECT_EQ(okClicks, 1);
    // The form is hidden when the modal loop ends, but the object still exists and can be asked.
    EXPECT_FALSE(d.form->Visible());
}

TEST_F(StdButtonsTest, AClickHandlerMayKeepTheModalFormOpen) {
    Dialog d = MakeDialog();
    int okClicks = 0;
    d.ok->OnClick = [&](TObject*) {
        if (++okClicks == 1) {
            // The button has already given the form its result when OnClick runs, so setting
            // mrNone here takes it back and the form stays open. The second click leaves the
            // result alone and ends the form with mrOk.
            d.form->SetModalResult(mrNone);
            ClickOn(d.ok);
        }
    };
    d.form->OnActivate = [&](TObject*) { ClickOn(d.ok); };
    EXPECT_EQ(d.form->ShowModal(), mrOk);
    EXPECT_EQ(okClicks, 2);
}

struct DialogKeyCase {
    const char* name;
    UINT key;
    int focus;  // 0 the check box, 1 OK, 2 Cancel
    // What ShowModal must return, and thereby which button the key pressed.
    TModalResult expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// DialogKeyCase. It makes failures show the case name.
void PrintTo(const DialogKeyCase& c, std::ostream* os) { *os << c.name; }

// Adds the parameter to the existing fixture, so ClickOn and the forms setup remain available to
// TEST_P.
class DialogKeyTest : public StdButtonsTest, public ::testing::WithParamInterface<DialogKeyCase> {};

TEST_P(DialogKeyTest, ReturnPressesTheDefaultOrFocusedButtonAndEscapeTheCancelOne) {
    const DialogKeyCase& c = GetParam();
    Dialog d = MakeDialog();
    // The order must match the numbers used in DialogKeyCase::focus.
    TWinControl* focus[] = {d.check, d.ok, d.cancel};
    d.form->SetActiveControl(focus[c.focus]);
    d.form->OnActivate = [&](TObject*) { screen->PressKey(c.key); };
    EXPECT_EQ(d.form->ShowModal(), c.expected);
    // Return goes to the default button even with the focus on the check box, and must not toggle
    // the box on the way.
    EXPECT_FALSE(d.check->Checked());
}

// ReturnOnCancel is the case that separates focus from default: OK is the default button, yet the
// focused Cancel wins. The names also become test names, so they must be unique and consist of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Keys, DialogKeyTest,
                         ::testing::Values(DialogKeyCase{"ReturnOnCheckBox", VK_RETURN, 0, mrOk},
                                           DialogKeyCase{"EscapeOnCheckBox", VK_ESCAPE, 0, mrCancel},
                                           DialogKeyCase{"ReturnOnCancel", VK_RETURN, 2, mrCancel},
                                           DialogKeyCase{"EscapeOnOk", VK_ESCAPE, 1, mrCancel},
                                           DialogKeyCase{"ReturnOnOk", VK_RETURN, 1, mrOk}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StdButtonsTest, TheDefaultButtonLooksDefaultOnlyWhileNoOtherButtonHasTheFocus) {
    Dialog d = MakeDialog();
    d.form->Show();
    Pump();
    // The button type occupies the low bits of the style; the mask removes the others so that the
    // values can be compared directly.
    auto kind = [](TButton* b) { return GetWindowLongPtr(b->Handle(), GWL_STYLE) & BS_TYPEMASK; };
    EXPECT_EQ(kind(d.ok), BS_DEFPUSHBUTTON);
    // A focused push button takes over the default look, and OK gets it back once the focus is on
    // a control that is not a push button.
    d.cancel->SetFocus();
    EXPECT_EQ(kind(d.ok), BS_PUSHBUTTON);
    EXPECT_EQ(kind(d.cancel), BS_DEFPUSHBUTTON);
    d.check->SetFocus();
    EXPECT_EQ(kind(d.ok), BS_DEFPUSHBUTTON);
    EXPECT_EQ(kind(d.cancel), BS_PUSHBUTTON);
    d.ok->SetDefault(false);
    EXPECT_EQ(kind(d.ok), BS_PUSHBUTTON);
    // The check box has the focus and no button is the default any more, so Return finds nothing
    // to press and the modal result stays mrNone.
    screen->PressKey(VK_RETURN);
    Pump();
    EXPECT_EQ(d.form->ModalResult(), mrNone);
}

TEST_F(StdButtonsTest, CheckBoxClicksCycleThroughTheStatesItAllows) {
    auto* form = new TForm(Application);
    form->SetBounds(10, 10, 300, 200);
    auto* box = Place<TCheckBox>(form, "Large icons", 10, 10);
    std::vector<TCheckBoxState> seen;
    box->OnClick = [&](TObject*) { seen.push_back(box->State()); };
    form->Show();
    Pump();
    for (int i = 0; i < 2; ++i) {
        ClickOn(box);
        Pump();
    }
    // The box is unchecked at this point. With the third state allowed, the next clicks go to
    // grayed, checked and unchecked, which gives the last three entries of the list below.
    box->SetAllowGrayed(true);
    for (int i = 0; i < 3; ++i) {
        ClickOn(box);
        Pump();
    }
    EXPECT_EQ(seen, (std::vector<TCheckBoxState>{cbChecked, cbUnchecked, cbGrayed, cbChecked, cbUnchecked}));
    // Setting the state in code calls OnClick as well; the window shows it.
    box->SetState(cbGrayed);
    EXPECT_EQ(seen.back(), cbGrayed);
    EXPECT_EQ(SendMessage(box->Handle(), BM_GETCHECK, 0, 0), BST_INDETERMINATE);
    box->SetChecked(true);
    // The check state must be carried over to the new window, which the next line asks for
    // directly.
    box->SetAlignment(taLeftJustify);  // makes the window again
    EXPECT_EQ(SendMessage(box->Handle(), BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_TRUE(GetWindowLongPtr(box->Handle(), GWL_STYLE) & BS_LEFTTEXT);
}

TEST_F(StdButtonsTest, AnAcceleratorTogglesTheCheckBoxAndPressesTheButton) {
    Dialog d = MakeDialog();
    d.ok->SetCaption("&Применить");
    // The focus is on Cancel and not on an edit, so plain letters act as accelerators without Alt.
    d.form->SetActiveControl(d.cancel);
    SetKeyboardLayout(KeyboardLayout::Russian);
    // The first letter toggles the check box, the second presses OK and ends the form, so the
    // order matters. One is lower and one upper case, and both match their captions.
    d.form->OnActivate = [&](TObject*) { screen->TypeText("зП"); };
    EXPECT_EQ(d.form->ShowModal(), mrOk);
    EXPECT_TRUE(d.check->Checked());
}

TEST_F(StdButtonsTest, CheckingARadioButtonUnchecksOnlyItsSiblings) {
    auto* form = new TForm(Application);
    form->SetBounds(10, 10, 400, 300);
    auto* group = Place<TGroupBox>(form, "Animation", 10, 10);
    group->SetBounds(10, 10, 200, 120);
    TRadioButton* inGroup[3];
    for (int i = 0; i < 3; ++i) inGroup[i] = Place<TRadioButton>(group, "Option " + std::to_string(i), 10, 20 + 25 * i);
    auto* outside = Place<TRadioButton>(form, "Elsewhere", 220, 20);
    outside->SetChecked(true);
    std::vector<std::string> clicks;
    // Captures r by value because it changes with each pass; clicks outlives the handlers' use and
    // is captured by reference.
    for (TRadioButton* r : inGroup) r->OnClick = [&clicks, r](TObject*) { clicks.push_back(r->Caption()); };
    form->Show();
    Pump();
    inGroup[0]->SetChecked(true);
    ClickOn(inGroup[2]);
    Pump();
    // Checking in code reports a click just as the mouse does, but the button that loses its mark
    // reports nothing: Option 0 appears once.
    EXPECT_EQ(clicks, (std::vector<std::string>{"Option 0", "Option 2"}));
    std::vector<bool> checked;
    for (TRadioButton* r : inGroup) checked.push_back(r->Checked());
    EXPECT_EQ(checked, (std::vector<bool>{false, false, true}));
    EXPECT_EQ(SendMessage(inGroup[0]->Handle(), BM_GETCHECK, 0, 0), BST_UNCHECKED);
    // It has the form as its parent, not the group box, so the choice in the group does not affect
    // it.
    EXPECT_TRUE(outside->Checked());
    // Only the checked button of the group is a tab stop.
    EXPECT_FALSE(inGroup[0]->TabStop());
    EXPECT_TRUE(inGroup[2]->TabStop());
}

TEST_F(StdButtonsTest, ArrowKeysMoveTheChoiceThroughARadioGroup) {
    auto* form = new TForm(Application);
    form->SetBounds(10, 10, 400, 300);
    auto* group = Place<TGroupBox>(form, "Стиль", 10, 10);
    TRadioButton* radios[3];
    for (int i = 0; i < 3; ++i) radios[i] = Place<TRadioButton>(group, "Вариант " + std::to_string(i), 10, 20 + 25 * i);
    auto* after = Place<TButton>(form, "Далее", 10, 150);
    // Checked before the form is shown, which makes this button the group's tab stop and so the
    // first active control.
    radios[1]->SetChecked(true);
    int clicks = 0;
    radios[2]->OnClick = [&](TObject*) { ++clicks; };
    form->Show();
    Pump();
    // Tab reaches the group at its checked button only.
    EXPECT_EQ(form->ActiveControl(), radios[1]);
    // An arrow key moves the focus and the mark together and calls OnClick once on the button it
    // reaches.
    screen->PressKey(VK_DOWN);
    Pump();
    EXPECT_EQ(form->ActiveControl(), radios[2]);
    EXPECT_TRUE(radios[2]->Checked());
    EXPECT_FALSE(radios[1]->Checked());
    EXPECT_EQ(clicks, 1);
    screen->PressKey(VK_TAB);
    Pump();
    EXPECT_EQ(form->ActiveControl(), after);
    // Tab wraps from the last control to the start and enters the group at the button checked now,
    // radios[2], not the one checked at first.
    screen->PressKey(VK_TAB);
    Pump();
    EXPECT_EQ(form->ActiveControl(), radios[2]);
}

TEST_F(StdButtonsTest, TheGroupBoxKeepsItsChildrenBelowTheCaption) {
    auto* form = new TForm(Application);
    form->SetBounds(10, 10, 400, 300);
    auto* group = Place<TGroupBox>(form, "Items", 10, 10);
    auto* child = new TButton(group);
    child->SetAlign(alClient);
    child->SetParent(group);
    form->Show();
    Pump();
    // With alClient the child fills what the group box leaves free, so its bounds show the space
    // kept for the caption on top and for the frame at the left and the bottom.
    EXPECT_GT(child->Top(), 8);
    EXPECT_LT(child->Top() + child->Height(), group->Height());
    EXPECT_GT(child->Left(), 0);
}

}  // namespace
}  // namespace platform::testing
