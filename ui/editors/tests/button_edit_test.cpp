// The button editor: one default ellipsis button when made in code, the
// buttons of a form being built replacing it, Ctrl+Enter clicking the
// default button; its buttons pressed, hot and clicked with the mouse, and
// repainted alone when only they change; pictures of button editors.
#include "ui/editors/button_edit.h"

#include <functional>
#include <vector>

#include "platform/forms/application.h"
#include "platform/forms/control_messages.h"
#include "platform/forms/form.h"
#include "platform/forms/hint_window.h"
#include "platform/rtl/component.h"
#include "platform/user/input.h"
#include "platform/user/keys.h"
#include "platform/user/message_loop.h"
#include "ui/editors/check_box.h"
#include "ui/editors/drop_down_edit.h"
#include "ui/editors/edit_buttons.h"
#include "ui/editors/edit_style.h"
#include "ui/editors/edit_view.h"
#include "ui/foundation/containers/container.h"
#include "ui/foundation/lookandfeel/look_and_feel.h"
#include "platform/gdi/gdi.h"
#include "platform/user/paint.h"
#include "platform/user/window.h"
#include "ui/editors/tests/editors_test_support.h"

namespace editors::testing {
namespace {

using namespace platform;

// Tests button editors by sending keys, mouse input and messages to them and reading back their
// buttons, view info and recorded clicks. The base fixture makes a new form for each test and
// deletes it afterwards; the mouse fixture builds on it with a shown editor that has one hidden
// button among three. Input has to be processed before its effect is checked, so most steps are
// followed by a call that runs the waiting messages. Two tests also save pictures of the form,
// which are for viewing and are not compared with anything.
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

// No button is added here, so the one counted must come from the editor's own construction outside
// any loading bracket.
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
        // The bracket lasts until the end of this inner block, and the counts are read after it,
        // when the form counts as built.
        TLoadingBracket building(form);
        two = new TcxButtonEdit(form);
        TcxEditButton* first = two->Properties()->Buttons()->NewButton();
        first->SetKind(bkEllipsis);
        first->SetDefault(true);
        two->Properties()->Buttons()->NewButton()->SetKind(bkDown);
        none = new TcxButtonEdit(form);
    }
    // Two and not three: the default button must not be added to those that were given.
    ASSERT_EQ(two->Properties()->Buttons()->Count(), 2);
    EXPECT_EQ(two->Properties()->Buttons()->ButtonAt(1)->Kind(), bkDown);
    // Nothing was given to this editor while the form was being built, so it must still end up
    // with the one default button.
    EXPECT_EQ(none->Properties()->Buttons()->Count(), 1);
}

// Which style values each kind leaves out (of the edit style's 10 to 15;
// the check box also the edges); their properties count as not assigned
// however the style holds them.
TEST_F(ButtonEditTest, EachKindLeavesOutTheStyleValuesItDoesNotDraw) {
    // `excluded` has one bit per style value, tested below with StyleValueBit.
    struct Case {
        const char* kind;
        std::function<foundation::TcxContainer*()> make;
        foundation::TcxContainerStyleValues excluded;
    };
    // For the button editor 0xD000 has bits 12, 14 and 15 set, so of the values 10 to 15 it keeps
    // 10, 11 and 13. The check box's 0xFC08 has all of 10 to 15 and also bit 3. The controls are
    // made by functions so that each exists only while its own row runs.
    const Case cases[] = {
        {"container", [&] { return new foundation::TcxContainer(form); }, 0},
        {"mask editor", [&] { return new TcxMaskEdit(form); }, 0xFC00},
        {"button editor", [&] { return new TcxButtonEdit(form); }, 0xD000},
        {"drop-down editor", [&] { return new TcxCustomDropDownEdit(form); }, 0xC000},
        {"check box, without edges", [&] { return new TcxCheckBox(form); }, 0xFC08},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        foundation::TcxContainer* control = c.make();
        EXPECT_EQ(control->ExcludedStyleValues(), c.excluded);
        foundation::TcxContainerStyle* style = control->GetStyle();
        // The count comes from the control's own style, since the style classes differ in how many
        // values they have. Values whose bit is clear are checked as well: those must count as
        // assigned.
        for (int value = 0; value < style->StyleValueCount(); ++value) {
            const std::string name = style->StyleValueName(value);
            SCOPED_TRACE(name);
            EXPECT_EQ(control->IsStylePropertyAssigned(name, false),
                      (c.excluded & foundation::StyleValueBit(value)) == 0);
        }
        delete control;
    }
}

TEST_F(ButtonEditTest, CtrlEnterClicksTheDefaultButton) {
    auto* edit = new TcxButtonEdit(form);
    edit->SetParent(form);
    edit->SetBounds(10, 10, 200, 21);
    // Starts at -1 because 0 is the index expected; a click that never came would otherwise pass.
    int clicked = -1;
    edit->Properties()->OnButtonClick = [&](TObject*, int index) { clicked = index; };
    form->Show();
    // The focus is set once the form is shown, because the key presses below go to the focused
    // window.
    edit->SetFocus();
    HeadlessBackend::ProcessMessages();
    // Control stays down around the Return press, so that the editor sees the two together, and is
    // released so that the key state is left as it was.
    screen->KeyDown(VK_CONTROL);
    screen->PressKey(VK_RETURN);
    screen->KeyUp(VK_CONTROL);
    HeadlessBackend::ProcessMessages();
    EXPECT_EQ(clicked, 0);
}

// A button edit on the shown form with an ellipsis (default), an invisible
// button and a text button; clicks are recorded by collection index.
class ButtonEditMouseTest : public ButtonEditTest {
protected:
    void SetUp() override {
        ButtonEditTest::SetUp();
        edit = new TcxButtonEdit(form);
        edit->SetParent(form);
        edit->SetBounds(10, 10, 200, 21);
        // The list already holds the default ellipsis as item 0, so the two buttons made here
        // become items 1 and 2. The hidden item 1 is not laid out, which makes view-info place 1
        // the text button with collection index 2. The tests depend on this difference.
        TcxEditButtons* buttons = edit->Properties()->Buttons();
        buttons->NewButton()->SetVisible(false);
        TcxEditButton* text = buttons->NewButton();
        text->SetKind(bkText);
        text->SetCaption("&Go");
        edit->Properties()->OnButtonClick = [this](TObject*, int index) { clicks.push_back(index); };
        form->Show();
        HeadlessBackend::ProcessMessages();
    }
    TPoint ScreenAt(TPoint p) { return edit->ClientToScreen(p); }
    // The centre of the laid-out button at view-info place `v`.
    TPoint Centre(int v) {
        // `v` counts laid-out buttons, not collection items, and is not checked; it must be 0 or 1
        // with the buttons of this fixture.
        const TRect r = edit->CurrentViewInfo()->Buttons[v]->Bounds;
        return ScreenAt({(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
    }
    TcxEditButtonState State(int v) { return edit->CurrentViewInfo()->Buttons[v]->State; }
    // Called after input and after property changes, so that the states, bounds and clicks read
    // next are up to date.
    void Settle() {
        HeadlessBackend::ProcessMessages();
        RunPostedMessages();
    }

    TcxButtonEdit* edit = nullptr;
    std::vector<int> clicks;
};

TEST_F(ButtonEditMouseTest, AClickOnAButtonReportsItsIndexInTheCollection) {
    // Stops the test here if the hidden button was laid out or one is missing, since the places
    // used below would then mean other buttons.
    ASSERT_EQ(edit->CurrentViewInfo()->Buttons.size(), 2u);
    screen->Click(Centre(0).X, Centre(0).Y);
    Settle();
    // Place 1 has to be reported as 2, its index in the collection, which is why the expected list
    // is 0 and 2 and not 0 and 1.
    screen->Click(Centre(1).X, Centre(1).Y);
    Settle();
    // This click falls on the text and must add nothing to the list. It also leaves the focus in
    // the editor, which the check of the inner edit below needs.
    screen->Click(ScreenAt({20, 10}).X, ScreenAt({20, 10}).Y);
    Settle();
    EXPECT_EQ(clicks, (std::vector<int>{0, 2}));
    // The buttons take their places out of the text's client area; the text
    // area is the inner edit's window, which shows while focused.
    const TRect client = edit->ViewInfo()->ClientRect;
    for (const auto& b : edit->CurrentViewInfo()->Buttons) EXPECT_LE(client.Right, b->Bounds.Left);
    TcxCustomEditViewInfo* info = edit->CurrentViewInfo();
    EXPECT_TRUE(info->HasInnerControl);
    EXPECT_EQ(info->WindowHandle, edit->Handle());
    ASSERT_TRUE(info->InnerEditVisible);
    TWinControl* inner = edit->InnerControl();
    EXPECT_EQ(info->TextArea,
              (TRect{inner->Left(), inner->Top(), inner->Left() + inner->Width(), inner->Top() + inner->Height()}));
}

TEST_F(ButtonEditMouseTest, AnAcceleratorClicksTheFirstEnabledButtonWithIt) {
    // A result of 1 means the character was taken. "g" fits the caption "&Go" although the cases
    // differ, and "x" fits no button.
    EXPECT_EQ(edit->Perform(CM_DIALOGCHAR, u'g', 0), 1);
    EXPECT_EQ(edit->Perform(CM_DIALOGCHAR, u'x', 0), 0);
    // With its only match disabled the same character must go unanswered, so the list still holds
    // the single click from the first call.
    edit->Properties()->Buttons()->ButtonAt(2)->SetEnabled(false);
    EXPECT_EQ(edit->Perform(CM_DIALOGCHAR, u'g', 0), 0);
    EXPECT_EQ(clicks, (std::vector<int>{2}));
}

TEST_F(ButtonEditMouseTest, HintsOfTheButtonsThenTheEditorsOwnAndNoneOnTheFrame) {
    edit->Properties()->Buttons()->ButtonAt(0)->SetHint("&Browse");
    edit->SetHint("File name");
    Settle();
    // Asks for a hint as the application would: the record goes in with the editor's own hint and
    // whole client area, and the editor may replace either. A zero result means that the hint may
    // be shown.
    auto ask = [&](TPoint p, std::string& text, TRect& stays) {
        THintInfo info;
        info.HintStr = edit->Hint();
        info.CursorPos = p;
        info.CursorRect = edit->ClientRect();
        const bool shown = edit->Perform(CM_HINTSHOW, 0, reinterpret_cast<LPARAM>(&info)) == 0;
        text = info.HintStr;
        stays = info.CursorRect;
        return shown;
    };
    std::string text;
    TRect stays{};
    const TRect first = edit->CurrentViewInfo()->Buttons[0]->Bounds;
    // The points are in client coordinates. This one lies just inside the ellipsis button, whose
    // hint must come back without its "&" and with the button's bounds as the area it holds for.
    ASSERT_TRUE(ask({first.Left + 2, 8}, text, stays));
    EXPECT_EQ(text, "Browse");
    EXPECT_EQ(stays, first);
    ASSERT_TRUE(ask({edit->CurrentViewInfo()->Buttons[1]->Bounds.Left + 2, 8}, text, stays));
    EXPECT_EQ(text, "File name") << "a button without a hint of its own";
    ASSERT_TRUE(ask({20, 8}, text, stays));
    EXPECT_EQ(text, "File name");
    // Part -1 stands for the text here, so the hint holds for the text part alone and not for the
    // whole client area that was passed in.
    EXPECT_EQ(stays, edit->CurrentViewInfo()->GetPartRect(-1));
    EXPECT_FALSE(ask({0, 0}, text, stays)) << "on the border";
}

TEST_F(ButtonEditMouseTest, APressShowsPressedOnlyOverItsButtonAndClicksOnlyWhenReleasedThere) {
    const TPoint on = Centre(0);
    const TPoint text = ScreenAt({20, 10});
    screen->MoveMouse(on.X, on.Y);
    Settle();
    // The mouse is over the button but nothing is held down yet, so it is hot and not pressed.
    EXPECT_EQ(State(0), ebsSelected) << "hot under the mouse";
    screen->MouseDown(on.X, on.Y);
    Settle();
    EXPECT_EQ(State(0), ebsPressed);
    EXPECT_EQ(edit->PressedButtonIndex(), 0);
    // The mouse button is still down during this move. The first button drops its pressed look but
    // the press itself is remembered, as the return to it below shows.
    screen->MoveMouse(Centre(1).X, Centre(1).Y);
    Settle();
    EXPECT_EQ(State(0), ebsNormal);
    EXPECT_EQ(State(1), ebsNormal) << "another button never shows the press";
    screen->MoveMouse(on.X, on.Y);
    Settle();
    EXPECT_EQ(State(0), ebsPressed) << "back over the button it took";
    screen->MoveMouse(text.X, text.Y);
    // Releasing away from the button ends the press without a click, and the pressed index goes
    // back to -1.
    screen->MouseUp(text.X, text.Y);
    Settle();
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(edit->PressedButtonIndex(), -1);
    // A press on the text does not press a button it is dragged over.
    screen->MouseDown(text.X, text.Y);
    screen->MoveMouse(on.X, on.Y);
    Settle();
    // Not even hot: while a press that began on the text is held, the button under the mouse stays
    // normal.
    EXPECT_EQ(State(0), ebsNormal);
    screen->MouseUp(on.X, on.Y);
    Settle();
    EXPECT_TRUE(clicks.empty());
}

TEST_F(ButtonEditMouseTest, DisabledButtonsAndDisabledEditorsNeitherPressNorClick) {
    // Only this button is disabled at first, while the editor still works, so the refusal must
    // come from the button's own setting.
    edit->Properties()->Buttons()->ButtonAt(0)->SetEnabled(false);
    Settle();
    screen->MouseDown(Centre(0).X, Centre(0).Y);
    Settle();
    EXPECT_EQ(State(0), ebsDisabled);
    EXPECT_EQ(edit->PressedButtonIndex(), -1);
    screen->MouseUp(Centre(0).X, Centre(0).Y);
    // Now the whole editor is disabled. The text button was never disabled itself, yet it must
    // show as disabled and ignore the click.
    edit->SetEnabled(false);
    Settle();
    screen->Click(Centre(1).X, Centre(1).Y);
    Settle();
    EXPECT_EQ(State(1), ebsDisabled);
    EXPECT_TRUE(clicks.empty());
}

TEST_F(ButtonEditMouseTest, ADoubleClickOnAButtonClicksItTwiceAndIsNoDoubleClick) {
    int doubleClicks = 0;
    edit->OnDblClick = [&](TObject*) { ++doubleClicks; };
    // Both presses have to count, so that fast clicking on a button loses none, while the editor's
    // double-click event stays silent.
    screen->DoubleClick(Centre(0).X, Centre(0).Y);
    Settle();
    EXPECT_EQ(clicks, (std::vector<int>{0, 0}));
    EXPECT_EQ(doubleClicks, 0);
    // The same gesture on the text does raise the event, which shows that the zero above is due to
    // the button and not to an event that never fires.
    screen->DoubleClick(ScreenAt({20, 10}).X, ScreenAt({20, 10}).Y);
    Settle();
    EXPECT_EQ(doubleClicks, 1);
}

TEST_F(ButtonEditMouseTest, MovingFromButtonToButtonRepaintsOnlyThoseTwo) {
    screen->MoveMouse(Centre(0).X, Centre(0).Y);
    Settle();
    // Paints what is waiting and then clears what may be left, so that whatever is found in the
    // update region later comes from the move alone.
    UpdateWindow(edit->Handle());
    ValidateRect(edit->Handle(), nullptr);
    screen->MoveMouse(Centre(1).X, Centre(1).Y);
    // The move alone, without the paint that would follow.
    MSG m;
    while (PeekMessage(&m, nullptr, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE)) DispatchMessage(&m);
    EXPECT_EQ(State(0), ebsNormal);
    EXPECT_EQ(State(1), ebsSelected);
    HRGN dirty = CreateRectRgn(0, 0, 0, 0);
    // GetUpdateRgn fills a region that must already exist, hence the empty one made first. The
    // test owns that region and deletes it at the end.
    GetUpdateRgn(edit->Handle(), dirty, false);
    for (const auto& b : edit->CurrentViewInfo()->Buttons) {
        const TRect& r = b->Bounds;
        // The button that was left and the one that was entered must both be due for repainting,
        // as both changed state.
        EXPECT_TRUE(PtInRegion(dirty, (r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2));
    }
    // The text area stays as it was (the container redraws only its frame).
    const TRect text = edit->ViewInfo()->ClientRect;
    EXPECT_FALSE(PtInRegion(dirty, (text.Left + text.Right) / 2, (text.Top + text.Bottom) / 2));
    DeleteObject(dirty);
}

// Rows: the four looks; columns: normal, hot, pressed, disabled. The hot
// and pressed states are given through the view info's button-state event,
// as a host would.
TEST_F(ButtonEditTest, PictureOfButtonEditorsInEveryLookAndState) {
    // Cells are 150 by 30 and start at 10, so the last editor ends at 600 across and 121 down,
    // inside a form of 630 by 170.
    form->SetBounds(20, 20, 4 * 150 + 30, 4 * 30 + 50);
    const foundation::TcxLookAndFeelKind looks[] = {foundation::lfStandard, foundation::lfFlat,
                                                    foundation::lfUltraFlat, foundation::lfOffice11};
    const TcxEditButtonState states[] = {ebsNormal, ebsSelected, ebsPressed, ebsDisabled};
    // Filled row by row, so the editor at a given row and column is found at row * 4 + column.
    std::vector<TcxButtonEdit*> edits;
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column) {
            auto* edit = new TcxButtonEdit(form);
            edit->SetParent(form);
            edit->SetBounds(10 + column * 150, 10 + row * 30, 140, 21);
            edit->GetStyle()->GetLookAndFeel()->SetKind(looks[row]);
            // Added after the default ellipsis, so each editor has three buttons: ellipsis, down
            // and text.
            edit->Properties()->Buttons()->NewButton()->SetKind(bkDown);
            TcxEditButton* text = edit->Properties()->Buttons()->NewButton();
            text->SetKind(bkText);
            text->SetCaption("Go");
            edit->SetEditValue(Variant(std::string("march.mrc")));
            // The disabled column gets its state in the ordinary way, by disabling the editor;
            // only the hot and pressed columns need the event.
            if (states[column] == ebsDisabled) edit->SetEnabled(false);
            edits.push_back(edit);
        }
    form->Show();
    HeadlessBackend::ProcessMessages();
    // Columns 1 and 2 are the hot and pressed ones. One mouse could not put eight editors into
    // these states at once, so they are forced.
    for (int row = 0; row < 4; ++row)
        for (int column = 1; column < 3; ++column) {
            TcxButtonEdit* edit = edits[row * 4 + column];
            const TcxEditButtonState state = states[column];
            // The state is captured by value because the handler stays in use after this pass of
            // the loop has ended. The refresh follows it so that the editor takes up the forced
            // state.
            edit->CurrentViewInfo()->OnButtonState = [state](TObject*, int, TcxEditButtonState& s) { s = state; };
            foundation::RefreshContainerAtMouse(edit, false);
        }
    HeadlessBackend::ProcessMessages();
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column) {
            TcxButtonEdit* edit = edits[row * 4 + column];
            ASSERT_EQ(edit->CurrentViewInfo()->Buttons.size(), 3u);
            // Each of the three buttons must show the column's state, not just the first, since
            // the handler ignores the index it is given.
            for (const auto& b : edit->CurrentViewInfo()->Buttons) EXPECT_EQ(b->State, states[column]);
            // Each look sets the buttons' style through the border it implies.
            EXPECT_EQ(edit->CurrentViewInfo()->Buttons[0]->ButtonStyle,
                      ButtonStyleOfBorder(edit->GetStyle()->GetBorderStyle()));
        }
    // Checks only that the picture could be written.
    ASSERT_TRUE(screen->SaveWindowScreenshot(form->Handle(),
                                             std::string(EDITORS_TEST_OUTPUT_DIR) + "/button_edit_looks.png"));
}

TEST_F(ButtonEditTest, PictureOfButtonEditors) {
    auto* plain = new TcxButtonEdit(form);
    plain->SetParent(form);
    plain->SetBounds(10, 10, 220, 21);
    plain->SetEditValue(Variant(std::string("C:\\routes\\march.mrc")));
    auto* masked = new TcxButtonEdit(form);
    masked->SetParent(form);
    masked->SetBounds(10, 40, 220, 21);
    // The kind is set before the mask text, so that the text is read as a regular expression. It
    // allows one or two digits, which "12" fills.
    masked->Properties()->SetMaskKind(emkRegExpr);
    masked->Properties()->SetEditMask("\\d{1,2}");
    masked->Properties()->Buttons()->NewButton()->SetKind(bkDown);
    masked->SetEditValue(Variant(std::string("12")));
    form->Show();
    HeadlessBackend::ProcessMessages();
    ASSERT_TRUE(screen->SaveWindowScreenshot(form->Handle(), std::string(EDITORS_TEST_OUTPUT_DIR) + "/button_edit_form.png"));
    // The value has to come through the mask unchanged, with no blank characters added.
    EXPECT_EQ(masked->DisplayText(), "12");
}

}  // namespace
}  // namespace editors::testing
