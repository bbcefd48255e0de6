// The data navigator in a small host control on the virtual clock: the
// buttons shown by default, availability per data state, the delete
// confirmation, auto-repeat of Next only, a release outside the pressed
// button, hints, the spread of extra width, a navigator without buttons,
// and the sixteen buttons in every look and state.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/forms/application.h"
#include "platform/forms/form.h"
#include "platform/forms/hint_window.h"
#include "platform/user/keys.h"
#include "platform/user/message_loop.h"
#include "ui/controls/lists/navigator_buttons.h"
#include "ui/controls/lists/navigator_view_info.h"
#include "ui/foundation/controls/control.h"
#include "ui/foundation/controls/tests/controls_test_support.h"
#include "ui/foundation/graphics/canvas.h"
#include "ui/foundation/lookandfeel/look_and_feel.h"

namespace controls {
namespace {

using namespace platform;
using namespace foundation;

// The defaults describe browsing in the middle of the data with every edit allowed, so a test
// changes just the flags it is about. Performed actions are kept as button indices in the order
// they arrive.
struct FakeData : IcxNavigator {
    bool active = true, atFirst = false, atLast = false, insertAllowed = true, appendAllowed = true,
         deleteAllowed = true, editAllowed = true, editing = false, bookmark = false;
    std::vector<int> actions;
    int drops = 0;
    bool AppendAllowed() override { return appendAllowed; }
    bool DeleteAllowed() override { return deleteAllowed; }
    bool EditAllowed() override { return editAllowed; }
    bool InsertAllowed() override { return insertAllowed; }
    bool DataActive() override { return active; }
    bool AtFirstRecord() override { return atFirst; }
    bool BookmarkSaved() override { return bookmark; }
    bool InEditState() override { return editing; }
    bool AtLastRecord() override { return atLast; }
    void DropBookmark() override { ++drops; }
    void PerformButtonAction(int index) override { actions.push_back(index); }
};

// Joins the three parts under test: the button collection, the view info that lays out and paints
// it, and the data behind it. Mouse events go from the control to the view info, a click that is
// carried out ends in data.actions, and afterActions counts what the host hears about.
class TNavigatorHost : public TcxControl, public IcxNavigatorOwner {
public:
    explicit TNavigatorHost(TComponent* owner) : TcxControl(owner) {
        buttons = std::make_unique<TcxNavigatorControlButtons>(this);
        // Returns the address of the member itself. Tests replace its contents by assignment, so
        // this address stays right, and resetting the callback to null is how they take the data
        // away.
        buttons->OnGetNavigator = [this] { return static_cast<IcxNavigator*>(&data); };
        viewInfo = std::make_unique<TcxNavigatorViewInfo>(this, false);
    }
    ~TNavigatorHost() override {
        // The view info goes first because its entries point at the buttons.
        viewInfo.reset();
        buttons.reset();
    }

    void ButtonSettingChanged(TcxNavigatorChangeType) override { Relayout(); }
    TRect HostBounds() override { return ClientRect(); }
    TcxCustomNavigatorButtons* HostButtons() override { return buttons.get(); }
    TcxCanvas* HostCanvas() override { return Canvas(); }
    TWinControl* HostControl() override { return this; }
    bool HostFocused() override { return focused; }
    TcxLookAndFeel* HostLookAndFeel() override { return LookAndFeel(); }
    TComponent* HostOwner() override { return Owner(); }
    bool HostShowsHints() override { return ShowHint(); }
    bool HostTabStop() override { return true; }
    void AfterButtonAction() override { ++afterActions; }
    void RelayoutButtons() override { Relayout(); }

    void Relayout() {
        // The buttons exist before the view info is created and for a moment after it is released,
        // so a change reported then finds no view info to mark. Marking it dirty only notes the
        // need; the layout is worked out later.
        if (viewInfo) viewInfo->MarkDirty();
        Invalidate();
    }
    // The centre of a visible button, in screen coordinates.
    TPoint ScreenPointOf(int buttonIndex) {
        // Bounds from a dirty layout may be out of date, so it is rebuilt before the centre is
        // taken. A hidden button has no entry and must not be asked for.
        if (viewInfo->Dirty()) viewInfo->Recalculate();
        const TRect r = viewInfo->FindViewInfo(buttons->Button(buttonIndex))->Bounds;
        return ClientToScreen(TPoint{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
    }

    FakeData data;
    std::unique_ptr<TcxNavigatorControlButtons> buttons;
    std::unique_ptr<TcxNavigatorViewInfo> viewInfo;
    int afterActions = 0;
    // HostFocused answers from this flag, so a test can have the focused look without moving the
    // real focus.
    bool focused = false;

protected:
    void Paint() override {
        // The background must be laid down before the buttons, or it would cover them.
        Canvas()->FillWithColor(ClientRect(), clBtnFace);
        viewInfo->Paint();
    }
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override {
        TcxControl::MouseDown(button, shift, x, y);
        // Other mouse buttons still reach the base control but can neither press nor release a
        // navigator button.
        if (button == mbLeft) viewInfo->MouseDown(x, y);
    }
    void MouseMove(TShiftState shift, int x, int y) override {
        TcxControl::MouseMove(shift, x, y);
        viewInfo->TrackMouseMove(x, y);
    }
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override {
        TcxControl::MouseUp(button, shift, x, y);
        if (button == mbLeft) viewInfo->MouseUp(x, y);
    }
};

class NavigatorTest : public foundation::testing::ControlsTest {
protected:
    void SetUp() override {
        ControlsTest::SetUp();
        form = MakeForm();
        host = MakeHost(10, 10, 300, 24);
    }
    void TearDown() override {
        delete form;
        // Comes after the form is deleted, so no navigator is left that could still paint with the
        // shared images.
        FreeNavigatorImages();
        ControlsTest::TearDown();
    }
    TNavigatorHost* MakeHost(int left, int top, int width, int height) {
        auto* h = new TNavigatorHost(form);
        h->SetParent(form);
        h->SetBounds(left, top, width, height);
        return h;
    }
    std::vector<int> Clicks() const { return host->data.actions; }
    // Answers the modal confirmation with a key once it waits for input.
    void AnswerNextBoxWith(UINT key) {
        // The pressed flag lives inside the handler, so each call starts anew: the first idle
        // moment sends the key, and a later one posts a quit, which ends a loop that would
        // otherwise wait forever.
        screen->SetIdleHandler([this, key, pressed = false]() mutable {
            if (!pressed) {
                pressed = true;
                screen->PressKey(key);
            } else {
                PostQuitMessage(0);
            }
            return true;
        });
    }
    TForm* form = nullptr;
    TNavigatorHost* host = nullptr;
};

TEST_F(NavigatorTest, FifteenButtonsShowAndAppendOnlyWhenMadeVisible) {
    host->viewInfo->Recalculate();
    ASSERT_EQ(host->viewInfo->ButtonCount(), 15);
    EXPECT_EQ(host->viewInfo->FindViewInfo(host->buttons->Append()), nullptr);
    // Append is hidden by default, so its visibility counts as stored only once it has been
    // changed to shown.
    EXPECT_FALSE(host->buttons->Append()->IsVisibleStored());
    host->buttons->Append()->SetVisible(true);
    EXPECT_TRUE(host->buttons->Append()->IsVisibleStored());
    host->viewInfo->Recalculate();
    ASSERT_EQ(host->viewInfo->ButtonCount(), 16);
    // With all sixteen shown, Append takes position 7 in the layout instead of being added at the
    // end.
    EXPECT_EQ(host->viewInfo->ButtonInfo(7)->Button, host->buttons->Append());
}

TEST_F(NavigatorTest, AvailabilityFollowsTheDataState) {
    for (int i = 0; i < NavigatorButtonCount; ++i) host->buttons->Button(i)->SetVisible(true);
    struct Case {
        const char* name;
        void (*prepare)(FakeData&);
        // Position in the string is the button index. The first record switches off 0 to 2 and the
        // last record 3 to 5; editing turns 9 off and 10 and 11 on; a saved bookmark turns on 14;
        // and withdrawing the four permissions switches off 6 to 9.
        std::string enabled;  // one character per button, '1' available
    };
    const Case cases[] = {
        {"browsing", [](FakeData&) {}, "1111111111001101"},
        {"at the first record", [](FakeData& d) { d.atFirst = true; }, "0001111111001101"},
        {"at the last record", [](FakeData& d) { d.atLast = true; }, "1110001111001101"},
        {"editing", [](FakeData& d) { d.editing = true; }, "1111111110111101"},
        {"bookmark saved", [](FakeData& d) { d.bookmark = true; }, "1111111111001111"},
        {"nothing allowed", [](FakeData& d) { d.insertAllowed = d.appendAllowed = d.deleteAllowed = d.editAllowed = false; },
         "1111110000001101"},
        {"inactive: only Filter", [](FakeData& d) { d.active = false; }, "0000000000000001"},
    };
    for (const Case& c : cases) {
        // Starts each case from the defaults, so flags set by the case before do not carry over.
        host->data = FakeData{};
        c.prepare(host->data);
        std::string got;
        for (int i = 0; i < NavigatorButtonCount; ++i) got += host->buttons->Button(i)->EffectiveEnabled() ? '1' : '0';
        EXPECT_EQ(got, c.enabled) << c.name;
    }
    host->data = FakeData{};
    // The data would allow Next here, so the button's own setting alone makes it unavailable.
    host->buttons->Next()->SetEnabled(false);
    EXPECT_FALSE(host->buttons->Next()->EffectiveEnabled());
    // Filter is the button that stays available without active data, yet a disabled host switches
    // it off too.
    host->SetEnabled(false);
    EXPECT_FALSE(host->buttons->Filter()->EffectiveEnabled());
    host->buttons->OnGetNavigator = nullptr;
    // The host is enabled again so that the missing data is the one remaining reason for First to
    // be unavailable.
    host->SetEnabled(true);
    EXPECT_FALSE(host->buttons->First()->EffectiveEnabled());
}

TEST_F(NavigatorTest, EnabledStatesFollowTheDataWhenAsked) {
    host->viewInfo->Recalculate();
    // This pointer belongs to the current layout. The test does not recalculate after this point,
    // so it can go on using the same entry.
    TcxNavigatorButtonViewInfo* next = host->viewInfo->FindViewInfo(host->buttons->Next());
    EXPECT_TRUE(next->Enabled);
    host->data.atLast = true;
    // Enabled is a copy taken when the layout was made. A change in the data does not show until
    // UpdateEnabledStates is called.
    EXPECT_TRUE(next->Enabled);
    host->viewInfo->UpdateEnabledStates();
    EXPECT_FALSE(next->Enabled);
    EXPECT_EQ(host->viewInfo->ButtonState(next), cxbsDisabled);
    // A disabled button takes no press.
    const TRect r = next->Bounds;
    host->viewInfo->MouseDown((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
    EXPECT_EQ(host->viewInfo->PressedButton(), nullptr);
}

TEST_F(NavigatorTest, TheNotifierRefreshesEveryRegisteredNavigator) {
    struct Counter : IcxNavigatorListener {
        int refreshes = 0;
        void RefreshNavigator() override { ++refreshes; }
    } a, b;
    TcxNavigatorControlNotifier notifier;
    notifier.AddNavigator(&a);
    notifier.AddNavigator(&b);
    // Registering the same listener twice does not double its calls: after two notifications a has
    // 2 refreshes, while b, removed in between, has 1.
    notifier.AddNavigator(&a);
    notifier.NotifyAll();
    notifier.RemoveNavigator(&b);
    notifier.NotifyAll();
    EXPECT_EQ(a.refreshes, 2);
    EXPECT_EQ(b.refreshes, 1);
}

TEST_F(NavigatorTest, DeleteAsksAndTheHostHearsOfEveryAction) {
    // The handler has to be in place before Click, because Click does not return until the
    // confirmation has been answered.
    AnswerNextBoxWith(VK_ESCAPE);
    host->buttons->Delete()->Click();
    EXPECT_TRUE(Clicks().empty());
    // The host is told even when the user declines, although no action reached the data.
    EXPECT_EQ(host->afterActions, 1);

    AnswerNextBoxWith(VK_RETURN);
    host->buttons->Delete()->Click();
    EXPECT_EQ(Clicks(), std::vector<int>{NBDI_DELETE});
    EXPECT_EQ(host->afterActions, 2);
    // Puts the idle handling back to the fixture's own before clicks that open no box.
    QuitWhenIdle();

    host->buttons->SetConfirmDelete(false);
    host->buttons->Delete()->Click();
    EXPECT_EQ(Clicks(), (std::vector<int>{NBDI_DELETE, NBDI_DELETE}));

    // Without data only the host is told.
    host->buttons->OnGetNavigator = nullptr;
    host->buttons->Next()->Click();
    EXPECT_EQ(Clicks().size(), 2u);
    // Four clicks, four calls: the declined delete, the confirmed one, the one without a question,
    // and Next without data.
    EXPECT_EQ(host->afterActions, 4);
}

TEST_F(NavigatorTest, ButtonClickHandlerMayTakeOverTheAction) {
    std::vector<int> seen;
    host->buttons->SetOnButtonClick([&](TObject*, int index, bool& done) {
        seen.push_back(index);
        // Setting done tells the button that the handler has dealt with the click. First is
        // therefore seen but never reaches the data, while Last is both seen and performed.
        done = index == NBDI_FIRST;
    });
    host->buttons->First()->Click();
    host->buttons->Last()->Click();
    EXPECT_EQ(seen, (std::vector<int>{NBDI_FIRST, NBDI_LAST}));
    EXPECT_EQ(Clicks(), std::vector<int>{NBDI_LAST});
    int own = 0;
    // A handler on the button itself takes the place of the shared one, so seen stays at two
    // entries.
    host->buttons->Prior()->SetOnClick([&](TObject*) { ++own; });
    host->buttons->Prior()->Click();
    EXPECT_EQ(own, 1);
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(NavigatorTest, NextRepeatsAfter400ThenEvery100AndLastDoesNot) {
    Pump();
    const TPoint next = host->ScreenPointOf(NBDI_NEXT);
    screen->MoveMouse(next.X, next.Y);
    screen->MouseDown(next.X, next.Y);
    Pump();
    // Time since the press decides the counts: nothing at 390, one click at 410 (due at 400), two
    // at 510 (500), and four at 710 (600 and 700).
    Run(390);
    EXPECT_TRUE(Clicks().empty());
    Run(20);
    EXPECT_EQ(Clicks().size(), 1u);
    Run(100);
    EXPECT_EQ(Clicks().size(), 2u);
    Run(200);
    EXPECT_EQ(Clicks().size(), 4u);
    screen->MouseUp(next.X, next.Y);
    Pump();
    // The release over the button adds a click of its own to the four repeats, and the 500 that
    // follow show that the repeating has stopped.
    EXPECT_EQ(Clicks().size(), 5u);
    Run(500);
    EXPECT_EQ(Clicks().size(), 5u);

    host->data.actions.clear();
    const TPoint last = host->ScreenPointOf(NBDI_LAST);
    screen->MoveMouse(last.X, last.Y);
    screen->MouseDown(last.X, last.Y);
    Pump();
    // Long enough for several repeats had this been Next. Last waits for the release and then acts
    // once.
    Run(1000);
    EXPECT_TRUE(Clicks().empty());
    screen->MouseUp(last.X, last.Y);
    Pump();
    EXPECT_EQ(Clicks(), std::vector<int>{NBDI_LAST});
}

TEST_F(NavigatorTest, AReleaseOutsideThePressedButtonClicksNothing) {
    Pump();
    const TPoint next = host->ScreenPointOf(NBDI_NEXT);
    const TPoint insert = host->ScreenPointOf(NBDI_INSERT);
    screen->MoveMouse(next.X, next.Y);
    screen->MouseDown(next.X, next.Y);
    Pump();
    EXPECT_EQ(host->viewInfo->ButtonState(host->viewInfo->FindViewInfo(host->buttons->Next())), cxbsPressed);
    screen->MoveMouse(insert.X, insert.Y);
    Pump();
    // Dragging off the button makes it look normal again while the mouse button is still down.
    EXPECT_EQ(host->viewInfo->ButtonState(host->viewInfo->FindViewInfo(host->buttons->Next())), cxbsNormal);
    screen->MouseUp(insert.X, insert.Y);
    Pump();
    // Neither button acts: Next was pressed but not released on, and Insert was released on but
    // not pressed.
    EXPECT_TRUE(Clicks().empty());
    EXPECT_EQ(host->viewInfo->PressedButton(), nullptr);
}

TEST_F(NavigatorTest, HintShowsTheDefaultTextOrTheShortPart) {
    // The view info learns through HostShowsHints whether hints are wanted, and that reads this
    // property.
    host->SetShowHint(true);
    screen->ActivateApplication(form->Handle());
    Pump();
    const TPoint next = host->ScreenPointOf(NBDI_NEXT);
    screen->MoveMouse(next.X, next.Y);
    Pump();
    Run(400);
    // The hint has a delay: nothing after 400, but it is there by 550.
    EXPECT_EQ(host->viewInfo->HintWindow(), nullptr);
    Run(150);
    ASSERT_NE(host->viewInfo->HintWindow(), nullptr);
    EXPECT_EQ(host->viewInfo->HintWindow()->Caption(), "Next record");

    // The bar splits the hint in two, and the window shows the part in front of it.
    host->buttons->Last()->SetHint("В конец|Переход к последней записи");
    host->viewInfo->Recalculate();
    const TPoint last = host->ScreenPointOf(NBDI_LAST);
    screen->MoveMouse(last.X, last.Y);
    Pump();
    // No time is run after this move. While one hint is up, going to another button shows the next
    // without a new delay.
    ASSERT_NE(host->viewInfo->HintWindow(), nullptr);
    EXPECT_EQ(host->viewInfo->HintWindow()->Caption(), "В конец");

    // A press hides it.
    screen->MouseDown(last.X, last.Y);
    Pump();
    EXPECT_EQ(host->viewInfo->HintWindow(), nullptr);
    screen->MouseUp(last.X, last.Y);
    Pump();
}

TEST_F(NavigatorTest, ExtraWidthIsSharedEquallyAndTheRemainderDropped) {
    int width = 0, height = 0;
    // Width and height go in as the wish and come back as the result. Asking for 0 therefore
    // yields the least the fifteen buttons need, which is the base for the sums below.
    host->viewInfo->Arrange(width, height, true);
    const int sum = width;
    const int buttonWidth = host->viewInfo->ButtonInfo(0)->Bounds.Width();
    EXPECT_EQ(sum, 15 * buttonWidth);
    EXPECT_GE(height, 11);

    // The surplus is 52. Shared among 15 buttons that is 3 each, and the remaining 7 are given up,
    // so the width comes back as sum + 45.
    width = sum + 15 * 3 + 7;
    host->viewInfo->Arrange(width, height, true);
    EXPECT_EQ(width, sum + 15 * 3);
    for (int i = 0; i < host->viewInfo->ButtonCount(); ++i)
        EXPECT_EQ(host->viewInfo->ButtonInfo(i)->Bounds.Width(), buttonWidth + 3) << i;
    EXPECT_EQ(host->viewInfo->ButtonInfo(14)->Bounds.Right, width);

    // Buttons do not shrink below their least width; a request that is too narrow is raised to the
    // full sum.
    width = sum - 20;
    host->viewInfo->Arrange(width, height, true);
    EXPECT_EQ(width, sum);
}

TEST_F(NavigatorTest, WithoutButtonsTheLayoutIsEmptyAndNothingIsFocused) {
    // An empty row is a valid layout: the width of 120 comes back as 0, and there is no button to
    // divide by, focus or press.
    for (int i = 0; i < NavigatorButtonCount; ++i) host->buttons->Button(i)->SetVisible(false);
    int width = 120, height = 20;
    host->viewInfo->Arrange(width, height, true);
    EXPECT_EQ(host->viewInfo->ButtonCount(), 0);
    EXPECT_EQ(width, 0);
    EXPECT_EQ(host->viewInfo->FocusedButton(), nullptr);
    // Makes the next paint take the focused path with no button to draw the focus on.
    host->focused = true;
    host->Invalidate();
    Pump();
    host->viewInfo->MouseDown(5, 5);
    host->viewInfo->MouseUp(5, 5);
    EXPECT_TRUE(Clicks().empty());
}

TEST_F(NavigatorTest, SixteenButtonsInEveryLookAndState) {
    form->SetClientSize(330, 4 * 96 + 10);
    // The fixture's host would lie under the first row. The pointer is cleared because it no
    // longer refers to anything.
    delete host;
    host = nullptr;
    const TcxLookAndFeelKind kinds[] = {lfFlat, lfStandard, lfUltraFlat, lfOffice11};
    for (int k = 0; k < 4; ++k) {
        for (int row = 0; row < 3; ++row) {
            // Each look takes a block 96 high with three rows 28 apart, so the last host starts at
            // 10 + 288 + 56 = 354 and ends at 378, inside the client height of 394.
            TNavigatorHost* h = MakeHost(10, 10 + k * 96 + row * 28, 310, 24);
            h->LookAndFeel()->SetKind(kinds[k]);
            // Native style is turned off so that the look set above decides how the buttons are
            // drawn.
            h->LookAndFeel()->SetNativeStyle(false);
            for (int i = 0; i < NavigatorButtonCount; ++i) h->buttons->Button(i)->SetVisible(true);
            h->viewInfo->Recalculate();
            auto centre = [&](int index) {
                const TRect r = h->viewInfo->FindViewInfo(h->buttons->Button(index))->Bounds;
                // Stays in client coordinates because the point goes straight to the view info.
                // Twelve navigators can then hold their hot or pressed states at once, which a
                // single real pointer could not do.
                return TPoint{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
            };
            if (row == 0) {
                const TPoint p = centre(NBDI_NEXT);
                h->viewInfo->TrackMouseMove(p.X, p.Y);
            } else if (row == 1) {
                const TPoint p = centre(NBDI_PRIOR);
                h->viewInfo->TrackMouseMove(p.X, p.Y);
                h->viewInfo->MouseDown(p.X, p.Y);
                h->focused = true;
            } else {
                h->data.active = false;
                // Takes over the changed data into the entries, whose enabled flags are copies; of
                // these buttons Filter alone stays available.
                h->viewInfo->Recalculate();
            }
        }
    }
    // Lets the pending paints run, so the picture shows the states set above.
    Pump();
    ASSERT_TRUE(screen->SaveWindowScreenshot(form->Handle(), OutputPath("navigator_looks.png")));
}

}  // namespace
}  // namespace controls
