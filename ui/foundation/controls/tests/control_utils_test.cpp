// The shared control helpers: drag-start detection on injected input, the
// accelerator, side and key tables, the hourglass, the cursor table, the
// height of a popup menu and the centred message dialog.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/forms/application.h"
#include "platform/base/intmath.h"
#include "platform/forms/control_canvas.h"
#include "platform/forms/custom_control.h"
#include "platform/forms/graphics_objects.h"
#include "platform/forms/menus.h"
#include "platform/forms/message_dialog.h"
#include "platform/forms/screen.h"
#include "platform/user/cursor.h"
#include "platform/user/input.h"
#include "platform/user/keys.h"
#include "platform/user/message_loop.h"
#include "platform/user/messages.h"
#include "platform/user/system.h"
#include "ui/foundation/controls/control_utils.h"
#include "ui/foundation/controls/tests/controls_test_support.h"

namespace foundation::testing {
namespace {

using namespace platform;
using UtilsTest = ControlsTest;

// Checks the shared helpers, mostly by running tables of inputs against expected results.
// DetectDragStart and the message dialog do not return until input arrives, so their tests install
// an idle handler first and feed the input from inside the wait. Tests that need a form, a screen
// or cursors stand on ControlsTest, while the helpers that only compute use plain tests. Expected
// sizes are worked out from measured text, the monitor's work area or the screen size, and so do
// not depend on one font or resolution.
TEST_F(UtilsTest, DetectDragStartTellsReleaseDragAndEscape) {
    TForm* form = MakeForm();
    HWND window = form->Handle();
    const TPoint origin = form->ClientOrigin();
    const int threshold = Mouse->DragThreshold();
    struct Case {
        const char* name;
        std::function<void(HeadlessBackend&)> input;
        int expected;
    } cases[] = {
        {"release", [&](HeadlessBackend& s) { s.MouseUp(origin.X + 50, origin.Y + 50); }, dsrReleased},
        {"right release", [&](HeadlessBackend& s) { s.MouseUp(origin.X + 50, origin.Y + 50, MouseButton::Right); },
         dsrReleased},
        {"small move then release",
         [&](HeadlessBackend& s) {
             // The pointer may move almost twice the threshold from the press without starting a
             // drag. With a threshold of 5, 9 pixels stay inside the square and 10 leave it.
             s.MoveMouse(origin.X + 50 + 2 * threshold - 1, origin.Y + 50);
             s.MouseUp(origin.X + 50, origin.Y + 50);
         },
         dsrReleased},
        {"move out of the square",
         [&](HeadlessBackend& s) { s.MoveMouse(origin.X + 50 + 2 * threshold, origin.Y + 50); }, dsrDrag},
        {"escape before moving",
         [&](HeadlessBackend& s) {
             // Escape comes first, so the long move after it must no longer count as a drag.
             s.KeyDown(VK_ESCAPE);
             s.MoveMouse(origin.X + 150, origin.Y + 50);
         },
         dsrCancelled},
    };
    for (const Case& c : cases) {
        // The detection expects the button to be down already, so the press is delivered before it
        // is called.
        screen->MouseDown(origin.X + 50, origin.Y + 50);
        Pump();
        // The input comes while the detection waits, as the user's would.
        bool given = false;
        screen->SetIdleHandler([&] {
            // A second idle call means that the input did not end the wait; the quit message then
            // gets the detection to return instead of hanging the test.
            if (given) PostQuitMessage(0);
            given = true;
            c.input(*screen);
            return true;
        });
        EXPECT_EQ(DetectDragStart(window), c.expected) << c.name;
        QuitWhenIdle();
        // Whatever the outcome, the detection must not keep the mouse captured.
        EXPECT_EQ(GetCapture(), nullptr) << c.name;
        // Some cases leave Escape or the button down, so both are released before the next press.
        screen->KeyUp(VK_ESCAPE);
        screen->MouseUp(origin.X + 50, origin.Y + 50);
        Pump();
    }
}

TEST_F(UtilsTest, DetectDragStartPostsQuitAgain) {
    TForm* form = MakeForm();
    // The quit message is waiting before the detection starts, so it is the first thing its loop
    // meets.
    PostQuitMessage(7);
    EXPECT_EQ(DetectDragStart(form->Handle()), dsrCancelled);
    MSG msg;
    // The detection took the message off the queue and has to post it again, or the application's
    // own loop would never learn that it should end. The exit code 7 must survive the round trip.
    ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
    EXPECT_EQ(msg.wParam, 7u);
}

TEST(ControlUtils, RemoveAccelChars) {
    // A doubled ampersand stands for one real ampersand, and a single one is dropped. So "&&&x"
    // gives "&" from the pair and "x" from the rest. A lone ampersand at the end becomes an
    // underscore only if markTrailing is set, whereas the pair ending "a&&" is not a lone one.
    struct Case {
        const char* text;
        bool markTrailing;
        const char* expected;
    } cases[] = {
        {"&File", true, "File"},   {"A&&B", true, "A&B"},  {"Save&", true, "Save_"}, {"Save&", false, "Save"},
        {"&&&x", true, "&x"},      {"", true, ""},         {"&", true, "_"},         {"Пр&авка", true, "Правка"},
        {"a&&", false, "a&"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RemoveAccelChars(std::string_view(c.text), c.markTrailing), c.expected) << c.text;
    }
    // The UTF-16 overload has to follow the same rules.
    EXPECT_EQ(RemoveAccelChars(std::u16string_view(u"Save&"), true), u"Save_");
    EXPECT_EQ(RemoveAccelChars(std::u16string_view(u"A&&B"), false), u"A&B");
}

TEST(ControlUtils, NearestSideOfRect) {
    const TRect r = Rect(0, 0, 100, 50);
    // The results are 0 for no side, 1 left, 2 right, 3 top and 4 bottom. With one direction
    // allowed the middle decides and itself belongs to the far side: x 49 is left and 50 is right.
    // With both allowed the diagonals decide, so {50, 3} is top although it is in the middle
    // horizontally.
    struct Case {
        TPoint p;
        bool horizontal, vertical;
        int expected;
    } cases[] = {
        {{10, 10}, false, false, 0}, {{49, 40}, true, false, 1}, {{50, 40}, true, false, 2},
        {{90, 24}, false, true, 3},  {{90, 25}, false, true, 4}, {{5, 25}, true, true, 1},
        {{95, 25}, true, true, 2},   {{50, 3}, true, true, 3},   {{50, 47}, true, true, 4},
        // Beyond the rectangle the diagonals still decide.
        {{-30, 25}, true, true, 1},  {{50, 200}, true, true, 4},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NearestSideOfRect(r, c.p, c.horizontal, c.vertical), c.expected)
            << c.p.X << "," << c.p.Y << " " << c.horizontal << c.vertical;
}

TEST(ControlUtils, IsSystemKey) {
    const unsigned system[] = {3, 8, 9, 12, 13, 16, 20, 27, 33, 47, 91, 95, 96, 145, 160, 165, 229, 246, 254};
    // Many of these sit right beside a system key, such as 159 and 166 around 160 to 165, to pin
    // the ends of the ranges. 0x10D has the low byte 13, which is a system key, so the value must
    // not be cut to a byte.
    const unsigned plain[] = {0, 1, 10, 15, 21, 32, 48, 65, 90, 146, 159, 166, 186, 228, 230, 245, 255, 256, 0x10D};
    for (unsigned key : system) EXPECT_TRUE(IsSystemKey(key)) << key;
    for (unsigned key : plain) EXPECT_FALSE(IsSystemKey(key)) << key;
}

TEST(ControlUtils, CharacterTests) {
    EXPECT_TRUE(IsEditChar(22));
    EXPECT_TRUE(IsEditChar(24));
    EXPECT_FALSE(IsTextChar(22));
    // The groups overlap: 8 is accepted as text and is still a control character.
    EXPECT_TRUE(IsTextChar(8));
    EXPECT_FALSE(IsNotControlChar(8));
    // The second argument decides for the same character: the separator passes with 1 but not with
    // 0, and the exponent letter with 2 but not with 1.
    EXPECT_FALSE(IsNumberInputChar(u',', 0, u','));
    EXPECT_TRUE(IsNumberInputChar(u',', 1, u','));
    EXPECT_FALSE(IsNumberInputChar(u'e', 1));
    EXPECT_TRUE(IsNumberInputChar(u'E', 2));
    EXPECT_TRUE(IsPlainLeftClick(ssLeft, false));
    EXPECT_FALSE(IsPlainLeftClick(ssLeft | ssDouble, false));
    EXPECT_TRUE(IsPlainLeftClick(ssLeft | ssDouble, true));
    // The last argument only lets a double click through; a held Shift still rules the click out.
    EXPECT_FALSE(IsPlainLeftClick(ssLeft | ssShift, true));
    EXPECT_TRUE(IsShiftStateEmpty(ssDouble));
    EXPECT_FALSE(IsShiftStateEmpty(ssMiddle));
}

TEST_F(UtilsTest, HourglassRestoresOnlyAtTheOutermostEnd) {
    Screen->SetCursor(crHandPoint);
    EndHourglass();  // without a begin: ignored
    EXPECT_EQ(Screen->Cursor(), crHandPoint);
    BeginHourglass();
    EXPECT_EQ(Screen->Cursor(), crHourGlass);
    // Changes the cursor in the middle of the hourglass, to show which cursor each end leaves
    // behind.
    Screen->SetCursor(crCross);
    BeginHourglass();
    EndHourglass();
    // The inner end leaves the cursor that was set before the inner begin.
    EXPECT_EQ(Screen->Cursor(), crCross);
    EndHourglass();
    // The outermost end brings back the cursor from before the first begin, not the one set in
    // between.
    EXPECT_EQ(Screen->Cursor(), crHandPoint);
    EndHourglass();
    EXPECT_EQ(Screen->Cursor(), crHandPoint);
}

TEST_F(UtilsTest, LibraryCursorsAreInTheScreenTable) {
    // Handles can be compared because LoadCursor returns the same handle for a cursor that is
    // already loaded.
    EXPECT_EQ(Screen->Cursors(crcxDragCopy), LoadCursor(nullptr, "CX_DRAGCOPYCURSOR"));
    EXPECT_EQ(Screen->Cursors(crcxMultiDragCopy), LoadCursor(nullptr, "CX_MULTIDRAGCOPYCURSOR"));
    EXPECT_EQ(Screen->Cursors(crdxHandPoint), LoadCursor(nullptr, IDC_HAND));
    EXPECT_NE(Screen->Cursors(crcxUpScroll), Screen->Cursors(crcxDownScroll));
}

TEST_F(UtilsTest, FitRectToMonitorKeepsTheTopLeftInside) {
    const TRect work = MonitorAreaAtPoint({10, 10});
    // The rectangle is 100 by 40 and sticks out by 50 on the right and 30 at the bottom. It is
    // shifted back by just that much and keeps its size.
    EXPECT_EQ(FitRectToMonitor(Rect(work.Right - 50, work.Bottom - 10, work.Right + 50, work.Bottom + 30), {10, 10}),
              Rect(work.Right - 100, work.Bottom - 40, work.Right, work.Bottom));
    // Larger than the area: the top-left wins.
    EXPECT_EQ(FitRectToMonitor(Rect(-5, -5, work.Right + 100, 20), {10, 10}).TopLeft(), work.TopLeft());
}

}  // namespace
}  // namespace foundation::testing

namespace foundation::testing {
namespace {

using namespace platform;
using ScaleTest = ControlsTest;

TEST_F(ScaleTest, ScaleFormToFontByTheHeightOfItsText) {
    TForm* form = MakeForm();
    form->Font()->SetSize(8);
    auto* child = new TCustomControl(form);
    child->SetParent(form);
    child->SetBounds(10, 10, 100, 20);
    // Measures the text apart from the form, to get the ratio that the form should be scaled by.
    TScreenCanvas canvas;
    canvas.Font()->Assign(form->Font());
    const int before = canvas.TextHeight("Qq");
    TFont larger;
    larger.Assign(form->Font());
    larger.SetSize(16);
    canvas.Font()->Assign(&larger);
    const int after = canvas.TextHeight("Qq");
    // The old height is the divisor below, and a larger new one makes sure that there is a change
    // to see.
    ASSERT_GT(before, 0);
    ASSERT_GT(after, before);
    ScaleFormToFont(form, &larger);
    EXPECT_EQ(form->Font()->Size(), 16);
    // The ratio comes from the text heights and not the point sizes: with heights of 13 and 26 the
    // child grows from 100 to 200.
    EXPECT_EQ(child->Width(), MulDiv(100, after, before));
    EXPECT_EQ(form->ClientWidth(), MulDiv(400, after, before));
}

using MenuHeightTest = ControlsTest;

// Items' heights go down a column; a break starts the next one; items of
// an owner-drawn menu (or with pictures) measure themselves.
TEST_F(MenuHeightTest, PopupMenuHeightIsTheTallestColumnWithTheFrame) {
    TScreenCanvas canvas;
    canvas.SetFont(Screen->MenuFont());
    // An item is as high as a line of menu text plus 4; the separate 4 in the expected heights is
    // the menu's frame.
    const int line = canvas.TextHeight("Qg") + 4;
    struct Case {
        const char* name;
        bool ownerDraw;
        std::vector<TMenuBreak> breaks;
        std::vector<bool> visible;
        int measured;  // OnMeasureItem's height for the first item (20 for the others); 0 for none
        int expected;
    };
    // A break leaves columns of different length and the tallest counts. Of three items, a break
    // at the third gives columns of 2 and 1, so 2 lines. Owner-drawn items of 50 and 20 give 74 in
    // one column, but 54 when a break parts them.
    const Case cases[] = {
        {"one column", false, {mbNone, mbNone, mbNone}, {true, true, true}, 0, 3 * line + 4},
        {"hidden item", false, {mbNone, mbNone, mbNone}, {true, false, true}, 0, 2 * line + 4},
        {"break", false, {mbNone, mbNone, mbBreak}, {true, true, true}, 0, 2 * line + 4},
        {"bar break", false, {mbNone, mbBarBreak, mbNone}, {true, true, true}, 0, 2 * line + 4},
        {"not drawn: no measuring", false, {mbNone, mbNone}, {true, true}, 50, 2 * line + 4},
        {"owner-drawn", true, {mbNone, mbNone}, {true, true}, 50, 50 + 20 + 4},
        {"owner-drawn, measured alone", true, {mbNone, mbBreak}, {true, true}, 50, 50 + 4},
        {"empty", false, {}, {}, 0, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TPopupMenu menu(nullptr);
        menu.SetOwnerDraw(c.ownerDraw);
        for (std::size_t i = 0; i < c.breaks.size(); ++i) {
            auto* item = new TMenuItem(&menu);
            item->SetCaption("Item");
            item->SetBreak(c.breaks[i]);
            item->SetVisible(c.visible[i]);
            // The handler is also attached in the case that is not owner-drawn, where its 50 must
            // be ignored. The index is captured by value, as the handler runs after the loop has
            // moved on.
            if (c.measured)
                item->OnMeasureItem = [&c, i](TObject*, TCanvas*, int&, int& height) { height = i == 0 ? c.measured : 20; };
            menu.Items()->Add(item);
        }
        EXPECT_EQ(PopupMenuHeight(&menu), c.expected);
    }
}

using CenteredDialogTest = ControlsTest;

TEST_F(CenteredDialogTest, ShowsThePlatformDialogWithCaptionAndHelpContextInTheMiddle) {
    struct Seen {
        std::string caption;
        // A negative value marks that the dialog has not been seen yet.
        int helpContext = -1;
        TRect bounds;
    };
    auto show = [this](const std::string& caption, Seen& seen) {
        // The call below returns only when the dialog closes, so the dialog has to be inspected
        // and dismissed from the idle handler.
        screen->SetIdleHandler([this, &seen] {
            auto* dialog = dynamic_cast<TMessageForm*>(Screen->ActiveForm());
            // Waits until the dialog is really on the screen, and records it only once: the stored
            // help context is no longer negative, so Escape is not pressed again.
            if (dialog && dialog->Visible() && seen.helpContext < 0) {
                seen = {dialog->Caption(), dialog->HelpContext(), dialog->BoundsRect()};
                screen->PressKey(VK_ESCAPE);
            }
            return true;
        });
        const int result = ShowCenteredMessageDialog("Delete the stop?", caption, mtConfirmation, mbYesNo, 12);
        // The handler refers to the caller's result by reference, so it must not stay installed
        // after the call.
        screen->SetIdleHandler(nullptr);
        return result;
    };
    Seen named, plain;
    EXPECT_EQ(show("Routes", named), mrNo);
    EXPECT_EQ(named.caption, "Routes");
    EXPECT_EQ(named.helpContext, 12);
    // Left plus Right is twice the centre, which should equal the screen width. An odd remainder
    // cannot be split evenly, so a difference of 1 is allowed: 301 pixels on 1920 may run from 809
    // to 1110, which adds up to 1919.
    EXPECT_LE(std::abs(named.bounds.Left + named.bounds.Right - GetSystemMetrics(SM_CXSCREEN)), 1);
    EXPECT_LE(std::abs(named.bounds.Top + named.bounds.Bottom - GetSystemMetrics(SM_CYSCREEN)), 1);
    EXPECT_EQ(show("", plain), mrNo);
    EXPECT_EQ(plain.caption, "Confirmation");
}

}  // namespace
}  // namespace foundation::testing
