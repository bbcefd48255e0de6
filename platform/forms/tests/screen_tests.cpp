// The screen, the mouse, cursors and the application's idle step.
#include <gtest/gtest.h>

#include <memory>

#include "platform/forms/form.h"
#include "platform/forms/utility_window.h"
#include "platform/user/message_loop.h"
#include "platform/user/window.h"
#include "platform/user/cursor.h"
#include "platform/user/input.h"
#include "platform/user/system.h"
#include "platform/forms/tests/forms_test_support.h"

namespace platform::testing {
namespace {

// Checks the global screen, mouse and application objects from both sides: input enters through
// the fixture's lower-case screen object, and results are read back there or from the forms
// layer's Screen, Mouse and Application. Mouse moves and timer ticks take effect once Pump has
// handled the queued messages, while a cursor set through Screen shows at once. Two tests work
// with hidden windows that belong to no form and follow how a message reaches its handler and when
// that handler is released. The last one runs the real application loop, which its own idle
// handler has to end.
class ScreenTest : public FormsTest {};

TEST_F(ScreenTest, ControlsShowTheirCursorUnlessTheScreenSetsOne) {
    auto* form = new TForm(Application);
    form->SetBounds(0, 0, 300, 200);
    auto* panel = new TTestPanel(form);
    panel->SetBounds(10, 10, 80, 40);
    panel->SetCursor(crHandPoint);
    panel->SetParent(form);
    auto* shape = new TTestShape(form);
    shape->SetBounds(120, 10, 40, 40);
    shape->SetCursor(crIBeam);
    shape->SetParent(form);
    form->Show();
    Pump();
    // MoveMouse takes screen coordinates, so the client point is converted first. The point is
    // kept because the mouse returns to the panel further down.
    const TPoint p = panel->ClientToScreen({5, 5});
    screen->MoveMouse(p.X, p.Y);
    Pump();
    EXPECT_EQ(screen->cursor(), LoadCursor(nullptr, IDC_HAND));
    const TPoint s = shape->ClientToScreen({5, 5});
    screen->MoveMouse(s.X, s.Y);
    Pump();
    EXPECT_EQ(screen->cursor(), LoadCursor(nullptr, IDC_IBEAM));
    // The mouse still rests on the shape, yet the hourglass replaces its I-beam without a move or
    // a Pump.
    Screen->SetCursor(crHourGlass);
    EXPECT_EQ(screen->cursor(), LoadCursor(nullptr, IDC_WAIT));
    screen->MoveMouse(p.X, p.Y);
    Pump();
    EXPECT_EQ(screen->cursor(), LoadCursor(nullptr, IDC_WAIT));
    // crDefault gives the choice back to the control under the mouse. That is the panel by now, so
    // the hand appears and not the I-beam that was showing when the hourglass was set.
    Screen->SetCursor(crDefault);
    EXPECT_EQ(screen->cursor(), LoadCursor(nullptr, IDC_HAND));
}

TEST_F(ScreenTest, SizesWorkAreaAndTheCursorTable) {
    EXPECT_EQ(Screen->Width(), 800);
    EXPECT_EQ(Screen->Height(), 600);
    SetWorkArea(Rect(0, 0, 800, 570));
    EXPECT_EQ(Screen->WorkAreaHeight(), 570);
    SetWorkArea(Rect(0, 0, 800, 600));
    EXPECT_EQ(Screen->PixelsPerInch(), 96);
    const std::uint32_t pixels[4] = {0xFF000000, 0xFF000000, 0xFF000000, 0xFF000000};
    // The array has four entries because the cursor is 2 by 2.
    HCURSOR own = CreateCursorFromPixels(0, 0, 2, 2, pixels);
    Screen->SetCursors(2100, own);
    EXPECT_EQ(Screen->Cursors(2100), own);
    // An index that was never set falls back to the arrow instead of giving a null handle.
    EXPECT_EQ(Screen->Cursors(12345), LoadCursor(nullptr, IDC_ARROW));
    Mouse->SetCursorPos({40, 50});
    EXPECT_EQ(Mouse->CursorPos(), Point(40, 50));
}

TEST_F(ScreenTest, HintsSplitIntoTheirShortAndLongParts) {
    EXPECT_EQ(GetShortHint("Сохранить|Сохраняет маршрут в файл"), "Сохранить");
    EXPECT_EQ(GetLongHint("Сохранить|Сохраняет маршрут в файл"), "Сохраняет маршрут в файл");
    // Without a bar the whole text serves as both the short and the long hint.
    EXPECT_EQ(GetShortHint("Открыть"), "Открыть");
    EXPECT_EQ(GetLongHint("Открыть"), "Открыть");
}

// A plain object that counts its timer ticks through its message table.
class TTicker : public Derive<TTicker, TObject> {
public:
    // The window's method is bound to this object, so the window must not outlive it; the
    // destructor frees it for that reason.
    TTicker() { window = AllocateHWnd(TWndMethod(this, &TTicker::WndProc)); }
    ~TTicker() override { DeallocateHWnd(window); }
    static void DeclareMessages(TMessageMap<TTicker>& map) { map.On<&TTicker::WMTimer>(WM_TIMER); }
    // Receives what the message table does not list. The window text set and read in the test
    // below depends on these messages reaching DefWindowProc.
    void DefaultHandler(TMessage& m) override { m.Result = DefWindowProc(window, m.Msg, m.WParam, m.LParam); }
    HWND window = nullptr;
    int ticks = 0;

private:
    void WndProc(TMessage& m) { Dispatch(m); }
    void WMTimer(TMessage&) {
        // The count goes up before the throw, so the failing tick is counted too and the third one
        // passes quietly.
        if (++ticks == 2) throw EInvalidOperation("Таймер");
    }
};

TEST_F(ScreenTest, APlainObjectGetsTheMessagesOfItsHiddenWindow) {
    TTicker ticker;
    SetTimer(ticker.window, 1, 100);
    for (int i = 0; i < 3; ++i) {
        screen->Advance(100);
        Pump();
    }
    // An exception in a handler ends in one error box and does not stop the timer: three advances
    // of 100 ms still give three ticks.
    EXPECT_EQ(ticker.ticks, 3);
    ASSERT_EQ(errorBoxes.size(), 1u);
    EXPECT_EQ(errorBoxes[0].text, "Таймер.");
    SetWindowText(ticker.window, "скрытое");
    EXPECT_EQ(GetWindowText(ticker.window), "скрытое");
}

TEST_F(ScreenTest, AHiddenWindowFreesItsMethodHoweverItIsDestroyed) {
    struct Case {
        const char* how;
        void (*destroy)(HWND);
    };
    const Case cases[] = {
        {"DeallocateHWnd", [](HWND window) { DeallocateHWnd(window); }},
        {"DestroyWindow", [](HWND window) { DestroyWindow(window); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        auto state = std::make_shared<int>(0);
        const std::weak_ptr<int> watched = state;
        HWND window = AllocateHWnd([state](TMessage& m) { ++*state; m.Result = 0; });
        // Leaves the copy captured by the window's method as the sole owner, so the weak pointer
        // expires exactly when that method is destroyed.
        state.reset();
        ASSERT_TRUE(window);
        SendMessage(window, WM_USER, 0, 0);
        EXPECT_EQ(*watched.lock(), 1);
        c.destroy(window);
        EXPECT_FALSE(IsWindow(window));
        EXPECT_TRUE(watched.expired());
    }
}

TEST_F(ScreenTest, TheIdleStepRunsWhenTheQueueIsEmpty) {
    int idles = 0;
    Application->OnIdle = [&](TObject*, bool& done) {
        ++idles;
        done = false;  // asks to be called again without waiting
        // Run returns only after Terminate, so without this line the test would never end.
        if (idles == 3) Application->Terminate();
    };
    Application->Run();
    EXPECT_EQ(idles, 3);
}

}  // namespace
}  // namespace platform::testing
