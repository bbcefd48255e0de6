// The control base on injected input: focus on click, the wheel, the
// keyboard context menu, coordinates of very wide controls, dialog codes,
// and the library drag and drop.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "platform/forms/application.h"
#include "platform/forms/control_messages.h"
#include "platform/user/paint.h"
#include "platform/forms/screen.h"
#include "platform/rtl/message.h"
#include "platform/user/input.h"
#include "platform/user/keys.h"
#include "platform/user/message_loop.h"
#include "platform/user/messages.h"
#include "platform/user/system.h"
#include "ui/foundation/controls/control.h"
#include "ui/foundation/controls/control_utils.h"
#include "ui/foundation/controls/tests/control_test_support.h"
#include "ui/foundation/controls/tests/controls_test_support.h"
#include "ui/foundation/graphics/canvas.h"

namespace foundation::testing {
namespace {

using namespace platform;

// Drives live controls with injected mouse, wheel and keyboard input, or with messages performed
// straight on a control, and checks how the control base reacts. The fixtures stand on
// ControlsTest, which supplies the form and the screen that takes the input, and the larger ones
// add their own controls in SetUp. Injected input arrives through the message queue, so Pump has
// to run between an action and its check, while Perform acts at once. Test controls log hooks,
// scrolls and drag steps in vectors that the tests compare; the drag log is static and has to be
// cleared by hand.
class ControlTest : public ControlsTest {
protected:
    void SetUp() override {
        ControlsTest::SetUp();
        form = MakeForm();
        other = new TTestContentControl(form);
        other->SetBounds(250, 10, 100, 100);
        other->SetParent(form);
        control = new TTestContentControl(form);
        control->SetBounds(10, 10, 200, 150);
        control->SetParent(form);
        control->OnMouseDown = [this](TObject*, TMouseButton, TShiftState, int, int) { ++mouseDowns; };
        Pump();
        // Parks the focus on the second control, so that a test can tell whether a click on the
        // first one moved it.
        other->SetFocus();
        Pump();
    }
    // Injected input takes screen coordinates, so points given in a control's client area are
    // converted here first.
    TPoint At(TcxControl* c, int x, int y) { return c->ClientToScreen({x, y}); }
    TForm* form = nullptr;
    TTestContentControl* control = nullptr;
    TTestContentControl* other = nullptr;
    int mouseDowns = 0;
};

TEST_F(ControlTest, ClickFocusesUnlessFocusOnClickIsOff) {
    control->SetFocusOnClick(false);
    TPoint p = At(control, 20, 20);
    screen->Click(p.X, p.Y);
    Pump();
    // The focus stays where SetUp put it, yet the press still reaches OnMouseDown: the setting
    // governs the focus, not the mouse event.
    EXPECT_TRUE(other->Focused());
    EXPECT_EQ(mouseDowns, 1);
    control->SetFocusOnClick(true);
    screen->Advance(1000);  // not a double click
    screen->Click(p.X, p.Y);
    Pump();
    EXPECT_TRUE(control->Focused());
    EXPECT_EQ(mouseDowns, 2);
}

TEST_F(ControlTest, ClickWhoseFocusingFailsReleasesTheCaptureAndStops) {
    // Makes CountsAsFocused answer false, so the press finds that the control did not get the
    // focus even though focusing on click is still on.
    control->refuseFocus = true;
    const TPoint p = At(control, 20, 20);
    screen->MouseDown(p.X, p.Y);
    Pump();
    // The failed focusing ends the handling of the press before OnMouseDown, and the capture must
    // be gone too, or later mouse input would still go to this control.
    EXPECT_EQ(mouseDowns, 0);
    EXPECT_FALSE(control->MouseCapture());
    // Balances the press, so that the injected button is not left down.
    screen->MouseUp(p.X, p.Y);
    Pump();
}

TEST_F(ControlTest, KeyboardContextMenuShowsAtTheClientOrigin) {
    auto* menu = new TTestLibraryMenu(form);
    control->SetPopupMenu(menu);
    EXPECT_EQ(control->PopupMenu(), menu);
    // Both coordinates as -1 are how Windows marks a context menu asked for from the keyboard.
    // There is no mouse point to use, so the client origin, in screen coordinates, takes its
    // place.
    control->Perform(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(control->Handle()), MAKELPARAM(-1, -1));
    ASSERT_EQ(menu->shownAt.size(), 1u);
    EXPECT_EQ(menu->shownAt[0], control->ClientOrigin());
    const TPoint p = At(control, 30, 40);
    // A real point is already in screen coordinates and must reach the menu unchanged.
    control->Perform(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(control->Handle()), MAKELPARAM(p.X, p.Y));
    ASSERT_EQ(menu->shownAt.size(), 2u);
    EXPECT_EQ(menu->shownAt[1], p);
    // A component that is no menu is stored as none.
    TComponent plain(nullptr);
    control->SetPopupMenu(&plain);
    EXPECT_EQ(control->PopupMenu(), nullptr);
    control->SetPopupMenu(menu);
    // The menu is deleted while the control still refers to it; the control has to drop the
    // reference by itself, so PopupMenu is null afterwards and not a stale pointer.
    delete menu;
    EXPECT_EQ(control->PopupMenu(), nullptr);
}

TEST_F(ControlTest, VeryWideControlGetsTheTruePointAfterAPress) {
    // With the left edge at -33900, client x 34000 lies at x 100 of the form, so a point beyond
    // the signed 16-bit range can still be under the cursor.
    control->SetBounds(-33900, 10, 40000, 100);
    Pump();
    const TPoint screenPoint = At(control, 34000, 20);
    // The message cannot carry this x, so the cursor is placed on the true point as the other
    // source for it.
    SetCursorPos(screenPoint.X, screenPoint.Y);
    // Only 16 bits travel in the message: 34000 read back as a signed value is 34000 - 65536 =
    // -31536. The control has to hand AfterMouseDown 34000 all the same.
    control->Perform(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(34000 & 0xFFFF, 20));
    ASSERT_FALSE(control->pressesAfter.empty());
    EXPECT_EQ(control->pressesAfter.back(), (TPoint{34000, 20}));
    control->Perform(WM_LBUTTONUP, 0, MAKELPARAM(34000 & 0xFFFF, 20));
}

TEST_F(ControlTest, DialogCodesOfTheKeys) {
    // Pairs the keys a control asks for with the state of Ctrl and the dialog code expected. Ctrl
    // takes away only the wish for Tab: kArrows with kTab still yields DLGC_WANTARROWS.
    struct Case {
        TcxKeys keys;
        bool ctrl;
        LRESULT expected;
    } cases[] = {
        {0, false, 0},
        {kAll | kArrows | kChars, false, DLGC_WANTALLKEYS + DLGC_WANTARROWS + DLGC_WANTCHARS},
        {kTab, false, DLGC_WANTTAB},
        {kTab, true, 0},
        {kArrows | kTab, true, DLGC_WANTARROWS},
    };
    for (const Case& c : cases) {
        unsigned char state[256] = {};
        // The high bit of a key's byte means that the key is down.
        if (c.ctrl) state[VK_CONTROL] = 0x80;
        SetKeyboardState(state);
        control->SetKeys(c.keys);
        EXPECT_EQ(control->Perform(WM_GETDLGCODE), c.expected) << c.keys << " " << c.ctrl;
    }
    // The last case leaves Ctrl down, so the keyboard state is cleared before the test ends.
    unsigned char none[256] = {};
    SetKeyboardState(none);
}

TEST_F(ControlTest, WheelScrollsTheConfiguredLinesOrOnePage) {
    // The content is far taller than the control's 150 pixels, which is what makes the vertical
    // bar appear; the assertion guards the wheel steps that follow.
    control->SetContent(1000, 2000);
    ASSERT_TRUE(control->VScrollBarVisible());
    const TPoint p = At(control, 20, 20);
    // SetUp left the focus on the other control, and Windows sends the wheel to the focused
    // window.
    control->SetFocus();
    SetSystemParameter(SPI_GETWHEELSCROLLLINES, 3);
    screen->Wheel(p.X, p.Y, -WHEEL_DELTA);
    Pump();
    // One notch towards the user becomes as many single line scrolls as the setting says, three
    // here, and not one scroll of three lines.
    EXPECT_EQ(control->scrolls, (std::vector<ScrollCall>{{sbVertical, scLineDown}, {sbVertical, scLineDown},
                                                         {sbVertical, scLineDown}}));
    control->scrolls.clear();
    // This value is the system's way to ask for a whole page per notch, so it must not be taken as
    // a count of lines.
    SetSystemParameter(SPI_GETWHEELSCROLLLINES, 0xFFFFFFFFu);
    screen->Wheel(p.X, p.Y, WHEEL_DELTA);
    Pump();
    EXPECT_EQ(control->scrolls, (std::vector<ScrollCall>{{sbVertical, scPageUp}}));
    control->scrolls.clear();
    SetSystemParameter(SPI_GETWHEELSCROLLLINES, 3);
    // The content is still larger than the control, but without bars the wheel has nothing to
    // scroll and Scroll must not be called.
    control->SetScrollBars(ssNone);
    EXPECT_FALSE(control->VScrollBarVisible());
    EXPECT_FALSE(control->HScrollBarVisible());
    screen->Wheel(p.X, p.Y, -WHEEL_DELTA);
    Pump();
    EXPECT_TRUE(control->scrolls.empty());
}

// A control that logs its change hooks and may want its children
// invalidated with it.
class THookedControl : public Derive<THookedControl, TcxControl> {
public:
    using Derive::Derive;
    bool NeedsFullInvalidate() override { return fullInvalidate; }
    bool fullInvalidate = false;
    std::vector<std::string> log;

protected:
    void ColorChanged() override { log.push_back("color"); }
    // Reads the caption inside the hook, so the log also proves that the new text is in place
    // before the hook runs.
    void TextChanged() override { log.push_back("text " + Caption()); }
    // The entry depends on Visible at the time of the call, so the hook has to come after the
    // change.
    void VisibleChanged() override { log.push_back(Visible() ? "shown" : "hidden"); }
    // Logs first and then calls the inherited method, so that the control's normal handling of the
    // enter still takes place.
    void FireMouseEnter(TControl* c) override {
        log.push_back("enter " + c->Name());
        TcxControl::FireMouseEnter(c);
    }
    void FireMouseLeave(TControl* c) override {
        log.push_back("leave " + c->Name());
        TcxControl::FireMouseLeave(c);
    }
};

// Puts a logging control with three children on the form. The children differ only in position,
// name and the styles that decide whether they must be repainted with their parent.
class HookTest : public ControlsTest {
protected:
    void SetUp() override {
        ControlsTest::SetUp();
        form = MakeForm();
        control = new THookedControl(form);
        control->SetName("control");
        control->SetScrollBars(ssNone);
        control->SetBounds(10, 10, 200, 150);
        control->SetParent(form);
        // Walks over the addresses of the members, so that the loop fills the fixture's own
        // pointers.
        for (TCustomControl** child : {&plain, &opaque, &opaqueOnParent}) {
            *child = new TCustomControl(form);
            (*child)->SetParent(control);
        }
        plain->SetName("plain");
        plain->SetBounds(10, 10, 40, 40);
        opaque->SetBounds(60, 10, 40, 40);
        // Opaque and not showing the parent's background: what the parent paints cannot be seen
        // through this child.
        opaque->SetControlStyle((opaque->ControlStyle() | csOpaque) & ~csParentBackground);
        opaqueOnParent->SetBounds(110, 10, 40, 40);
        // Opaque as well, but drawn on the parent's background, so it depends on what the parent
        // paints.
        opaqueOnParent->SetControlStyle(opaqueOnParent->ControlStyle() | csOpaque | csParentBackground);
        control->OnMouseEnter = [this](TObject* sender) { events.push_back("OnMouseEnter " + Named(sender)); };
        control->OnMouseLeave = [this](TObject* sender) { events.push_back("OnMouseLeave " + Named(sender)); };
        Pump();
    }
    // The cast is unchecked and holds because the senders here are controls, which are components.
    static std::string Named(TObject* sender) { return static_cast<TComponent*>(sender)->Name(); }
    // Which windows wait to be painted.
    std::vector<bool> Invalid() {
        std::vector<bool> out;
        // The order of this list fixes the meaning of each flag in the expected vectors: form,
        // control, then the three children.
        for (TWinControl* c : std::initializer_list<TWinControl*>{form, control, plain, opaque, opaqueOnParent}) {
            RECT r;
            // Only asks for the update region; false keeps the background from being erased, and
            // the region stays pending for the next Pump.
            out.push_back(GetUpdateRect(c->Handle(), &r, false));
        }
        return out;
    }
    TForm* form = nullptr;
    THookedControl* control = nullptr;
    TCustomControl* plain = nullptr;
    TCustomControl* opaque = nullptr;
    TCustomControl* opaqueOnParent = nullptr;
    std::vector<std::string> events;
};

TEST_F(HookTest, ColourTextAndVisibilityChangesReachTheirHooks) {
    control->SetColor(clRed);
    control->SetCaption("Маршрут");
    control->Hide();
    control->Show();
    // The log is compared whole and was not cleared after SetUp, so creating and placing the
    // control must not run these hooks.
    EXPECT_EQ(control->log, (std::vector<std::string>{"color", "text Маршрут", "hidden", "shown"}));
}

// The events fire once for the control's own enter and leave, and for its
// children's with the child as the sender.
TEST_F(HookTest, MouseEnterAndLeaveFireOnceNamingTheControl) {
    // Inside the control but clear of its children, which end at x 150 and y 50, so that the
    // control itself is entered.
    const TPoint inside = control->ClientToScreen({180, 120});
    const TPoint outside = form->ClientToScreen({300, 250});
    // Starts the pointer from outside, so that the next move is a true entry.
    screen->MoveMouse(outside.X, outside.Y);
    Pump();
    screen->MoveMouse(inside.X, inside.Y);
    Pump();
    screen->MoveMouse(outside.X, outside.Y);
    Pump();
    // The child gets its messages directly, without moving the pointer, so the only new entries
    // are those that name the child.
    plain->Perform(CM_MOUSEENTER, 0, 0);
    plain->Perform(CM_MOUSELEAVE, 0, 0);
    EXPECT_EQ(control->log, (std::vector<std::string>{"enter control", "leave control", "enter plain", "leave plain"}));
    EXPECT_EQ(events, (std::vector<std::string>{"OnMouseEnter control", "OnMouseLeave control", "OnMouseEnter plain",
                                                "OnMouseLeave plain"}));
}

TEST_F(HookTest, InvalidatingTakesTheChildrenThatNeedItOnlyWhenAsked) {
    struct Case {
        bool full;
        std::vector<bool> invalid;  // form, control, plain, opaque, opaque on the parent's background
    };
    // With the full request the plain child and the one on the parent's background are invalidated
    // too; the opaque child without that background is left alone in both cases.
    for (const Case& c : {Case{false, {false, true, false, false, false}}, Case{true, {false, true, true, false, true}}}) {
        SCOPED_TRACE(c.full);
        control->fullInvalidate = c.full;
        // Paints whatever the previous case left pending. Without this the flags could come from
        // the earlier round.
        Pump();
        ASSERT_EQ(Invalid(), (std::vector<bool>{false, false, false, false, false}));
        control->Invalidate();
        EXPECT_EQ(Invalid(), c.invalid);
    }
    // A child's own request only tells the control, which invalidates nothing.
    Pump();
    plain->Invalidate();
    EXPECT_EQ(Invalid(), (std::vector<bool>{false, false, true, false, false}));
}

// Turns the control of ControlTest into a drag source whose operation is a TTestDragObject. The
// inherited SetUp has to run first, as it creates the control.
class DragTest : public ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        control->startsDrag = true;
        control->SetDragAndDropObjectClass(&TTestDragObject::Make);
        // The log is shared by all drag objects and would otherwise still hold the steps of an
        // earlier test.
        TTestDragObject::log.clear();
        control->OnKeyDown = [this](TObject*, std::uint16_t&, TShiftState) { ++keyDowns; };
    }
    int keyDowns = 0;
};

TEST_F(DragTest, PressAndReleaseWithoutMovingNeverEnds) {
    const TPoint p = At(control, 50, 50);
    screen->MouseDown(p.X, p.Y);
    Pump();
    EXPECT_EQ(control->DragAndDropState(), ddsStarting);
    screen->MouseUp(p.X, p.Y);
    Pump();
    EXPECT_EQ(control->DragAndDropState(), ddsNone);
    // The operation never got past ddsStarting, so there is neither a begin nor an end to log.
    EXPECT_EQ(TTestDragObject::log, (std::vector<std::string>{}));
}

TEST_F(DragTest, MovingBeyondTheThresholdBeginsAndReleaseDrops) {
    const TPoint p = At(control, 50, 50);
    screen->MouseDown(p.X, p.Y);
    Pump();
    // One pixel short of the threshold must not begin the drag, and the exact threshold must. With
    // a threshold of 5, moving 4 pixels keeps ddsStarting and 5 gives ddsInProcess.
    screen->MoveMouse(p.X + Mouse->DragThreshold() - 1, p.Y);
    Pump();
    EXPECT_EQ(control->DragAndDropState(), ddsStarting);
    screen->MoveMouse(p.X + Mouse->DragThreshold(), p.Y);
    Pump();
    EXPECT_EQ(control->DragAndDropState(), ddsInProcess);
    EXPECT_TRUE(control->MouseCapture());
    screen->MoveMouse(p.X + 30, p.Y);
    Pump();
    EXPECT_EQ(Screen->Cursor(), crNoDrop);
    screen->MouseUp(p.X + 30, p.Y);
    Pump();
    EXPECT_EQ(control->DragAndDropState(), ddsNone);
    const std::vector<std::string>& log = TTestDragObject::log;
    // Guards the index below. The number of moves is left open; only the first two steps and the
    // last are fixed.
    ASSERT_GE(log.size(), 3u);
    EXPECT_EQ(log.front(), "begin");
    EXPECT_EQ(log[1], "move");
    // The flag is true because the button was released, even though the cursor had just shown
    // crNoDrop; a cancelled drag logs "end 0".
    EXPECT_EQ(log.back(), "end 1");
    EXPECT_EQ(Screen->Cursor(), crDefault);
}

TEST_F(DragTest, AnyKeyCancelsAndGoesNoFurther) {
    for (UINT key : {UINT(VK_ESCAPE), UINT('A')}) {
        TTestDragObject::log.clear();
        screen->Advance(1000);  // each press a single click
        const TPoint p = At(control, 50, 50);
        screen->MouseDown(p.X, p.Y);
        Pump();
        screen->MoveMouse(p.X + 20, p.Y);
        Pump();
        ASSERT_EQ(control->DragAndDropState(), ddsInProcess);
        // The count is compared before and after the key, since the drag must consume it before
        // OnKeyDown sees it.
        const int before = keyDowns;
        screen->PressKey(key);
        Pump();
        EXPECT_EQ(control->DragAndDropState(), ddsNone) << key;
        EXPECT_EQ(keyDowns, before) << key;
        EXPECT_EQ(TTestDragObject::log.back(), "end 0") << key;
        // The key ended the drag but the button is still down; releasing it lets the next round
        // begin with a fresh press.
        screen->MouseUp(p.X + 20, p.Y);
        Pump();
    }
}

TEST_F(DragTest, CancelModeFinishesWithoutADrop) {
    const TPoint p = At(control, 50, 50);
    screen->MouseDown(p.X, p.Y);
    Pump();
    screen->MoveMouse(p.X + 20, p.Y);
    Pump();
    ASSERT_EQ(control->DragAndDropState(), ddsInProcess);
    // Windows sends this message when a window has to give up modes such as the mouse capture.
    // Perform handles it at once, so no Pump is needed before the checks.
    control->Perform(WM_CANCELMODE);
    EXPECT_EQ(control->DragAndDropState(), ddsNone);
    EXPECT_EQ(TTestDragObject::log.back(), "end 0");
    EXPECT_FALSE(control->MouseCapture());
    screen->MouseUp(p.X + 20, p.Y);
    Pump();
}

TEST_F(DragTest, ImmediateStartBeginsOnThePress) {
    // The flag is static, so it is set just for the press and put back right after it; otherwise
    // later drags would skip the threshold as well.
    TTestDragObject::immediate = true;
    const TPoint p = At(control, 50, 50);
    screen->MouseDown(p.X, p.Y);
    Pump();
    TTestDragObject::immediate = false;
    EXPECT_EQ(control->DragAndDropState(), ddsInProcess);
    EXPECT_EQ(TTestDragObject::log, (std::vector<std::string>{"begin"}));
    screen->MouseUp(p.X, p.Y);
    Pump();
}

TEST_F(DragTest, PlatformDragShowsTheCopyCursorWithCtrlOverAnAcceptingTarget) {
    // Asked for its cursor directly, without a running drag, so that only the accepted argument
    // and the keyboard state vary.
    TcxDragControlObject object(control);
    unsigned char state[256] = {};
    SetKeyboardState(state);
    EXPECT_NE(object.GetDragCursor(true, 0, 0), crcxDragCopy);
    state[VK_CONTROL] = 0x80;
    SetKeyboardState(state);
    EXPECT_EQ(object.GetDragCursor(true, 0, 0), crcxDragCopy);
    // Ctrl is still down here: without acceptance it is not enough for the copy cursor.
    EXPECT_NE(object.GetDragCursor(false, 0, 0), crcxDragCopy);
    unsigned char none[256] = {};
    SetKeyboardState(none);
}

}  // namespace
}  // namespace foundation::testing

namespace foundation::testing {
namespace {

using namespace platform;

// Supplies one drag image of 40 by 20 pixels filled with red, and can withdraw it through
// withImages.
class TImageControl : public Derive<TImageControl, TTestContentControl> {
public:
    using Derive::Derive;
    bool withImages = true;
    bool HasDragImages() override { return withImages; }
    TPoint GetDragImagesSize() override { return {40, 20}; }
    void DrawDragImage(TcxCanvas* canvas, const TRect& rect) override {
        canvas->Canvas()->Brush()->SetColor(clRed);
        canvas->Canvas()->FillRect(rect);
    }
};

using PlatformDragTest = ControlsTest;

TEST_F(PlatformDragTest, DragImagesAreDrawnOnFirstUseAndTheDragObjectIsTheLibrarys) {
    TForm* form = MakeForm();
    auto* control = new TImageControl(form);
    control->SetParent(form);
    control->SetBounds(10, 10, 100, 100);
    auto* target = new TTestContentControl(form);
    target->SetParent(form);
    target->SetBounds(200, 10, 100, 100);
    TObject* seenSource = nullptr;
    // The handler writes to a local of the test by reference, which holds because the drag is
    // ended before the test returns.
    target->OnDragOver = [&](TObject*, TObject* source, int, int, TDragState, bool& accept) {
        seenSource = source;
        accept = true;
    };
    Pump();
    TDragImageList* images = control->GetDragImages();
    ASSERT_NE(images, nullptr);
    EXPECT_EQ(images->Count(), 1);
    EXPECT_EQ(images->Width(), 40);
    EXPECT_EQ(images->Height(), 20);
    control->withImages = false;
    // A list was already made above, but the control's present answer decides, so the earlier one
    // is not handed out.
    EXPECT_EQ(control->GetDragImages(), nullptr);
    control->withImages = true;

    // Starts at once, without waiting for the drag threshold.
    control->BeginDrag(true);
    const TPoint over = target->ClientToScreen({50, 50});
    screen->MoveMouse(over.X, over.Y);
    Pump();
    // The target is given the library's drag object as the source, and not the dragged control
    // itself.
    EXPECT_NE(dynamic_cast<TcxDragControlObject*>(seenSource), nullptr);
    EXPECT_EQ(CurrentDragObject(), seenSource);
    control->EndDrag(false);
    Pump();
    EXPECT_EQ(CurrentDragObject(), nullptr);
}

}  // namespace
}  // namespace foundation::testing

namespace foundation::testing {
namespace {

using ListenerTest = ControlsTest;

TEST_F(ListenerTest, ControlsListenToTheResourceStringsWhileTheyLive) {
    // Counts relative to the start, since others may already be listening.
    const int before = ResourceStringsRepository()->ListenerCount();
    // Has no owner, so the test alone decides when it is destroyed. Construction adds exactly one
    // listener and destruction takes it away.
    auto* control = new TTestContentControl(nullptr);
    EXPECT_EQ(ResourceStringsRepository()->ListenerCount(), before + 1);
    delete control;
    EXPECT_EQ(ResourceStringsRepository()->ListenerCount(), before);
}

}  // namespace
}  // namespace foundation::testing
