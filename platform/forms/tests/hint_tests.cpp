// Hints on the virtual clock: the status line taking the long part on mouse
// enter, the tool tip showing the short part after the pause and hiding
// after the hide pause, CM_HINTSHOW and OnShowHint changing or refusing it,
// keys and buttons cancelling it, the short pause between neighbours, the
// shortcut of a control's action after its tool tip, and a picture of a
// tool tip in the hint font.
#include <gtest/gtest.h>

#include "platform/forms/action_list.h"
#include "platform/forms/screen.h"
#include "platform/forms/status_bar.h"
#include "platform/forms/tests/forms_test_support.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/text.h"
#include "platform/user/input.h"
#include "platform/user/keys.h"
#include "platform/user/window.h"

namespace platform::testing {
namespace {

class HintTest : public FormsTest {
protected:
    void SetUp() override {
        FormsTest::SetUp();
        form = Application->CreateForm<TForm>();
        form->SetBorderStyle(bsNone);
        form->SetBounds(40, 40, 400, 300);
        save = AddPanel("save", 20, "Save|Saves the route file");
        print = AddPanel("print", 100, "Print|Prints the tickets");
        form->Show();
        Pump();
        Application->OnHint = [this](TObject*) { hints.push_back(Application->Hint()); };
    }

    TTestPanel* AddPanel(const std::string& name, int top, const std::string& hint) {
        auto* panel = new TTestPanel(form);
        panel->SetName(name);
        panel->SetBounds(20, top, 160, 50);
        panel->SetHint(hint);
        panel->SetShowHint(true);
        panel->SetParent(form);
        return panel;
    }

    void MoveTo(TControl* control, int x = 30, int y = 20) {
        const TPoint p = control->ClientToScreen({x, y});
        screen->MoveMouse(p.X, p.Y);
        Pump();
    }
    void Wait(int ms) {
        screen->Advance(static_cast<std::uint32_t>(ms));
        Pump();
    }
    bool Showing() const { return Application->HintWindow() && Application->HintWindow()->IsHintShowing(); }

    TForm* form = nullptr;
    TTestPanel* save = nullptr;
    TTestPanel* print = nullptr;
    std::vector<std::string> hints;
};

TEST_F(HintTest, TheToolTipShowsAfterThePauseAndHidesAfterTheHidePause) {
    Application->SetHintPause(500);
    Application->SetHintHidePause(2500);
    MoveTo(save);
    EXPECT_EQ(Application->Hint(), "Saves the route file");
    Wait(499);
    EXPECT_FALSE(Showing());
    Wait(1);
    ASSERT_TRUE(Showing());
    THintWindow* tip = Application->HintWindow();
    EXPECT_EQ(tip->Caption(), "Save");
    EXPECT_EQ(tip->Color(), Application->HintColor());
    const TPoint cursor = save->ClientToScreen({30, 20});
    RECT r;
    GetWindowRect(tip->Handle(), &r);
    EXPECT_EQ(r.Left, cursor.X);
    EXPECT_GT(r.Top, cursor.Y);
    EXPECT_NE(GetActiveWindow(), tip->Handle());
    Wait(2499);
    EXPECT_TRUE(Showing());
    Wait(1);
    EXPECT_FALSE(Showing());
    // Resting on the same control does not bring it back.
    MoveTo(save, 40, 25);
    Wait(3000);
    EXPECT_FALSE(Showing());
    // Off every control with a hint the status line empties.
    MoveTo(form, 300, 250);
    EXPECT_EQ(hints, (std::vector<std::string>{"Saves the route file", ""}));
}

TEST_F(HintTest, WithoutOnHintTheStatusBarShowsTheLongPart) {
    Application->OnHint = nullptr;
    auto* bar = new TStatusBar(form);
    bar->SetAlign(alBottom);
    bar->SetSimplePanel(true);
    bar->SetAutoHint(true);
    bar->SetParent(form);
    Pump();
    MoveTo(print);
    EXPECT_EQ(bar->SimpleText(), "Prints the tickets");
    Wait(Application->HintPause());
    EXPECT_TRUE(Showing());
    EXPECT_EQ(Application->HintWindow()->Caption(), "Print");
    MoveTo(form, 300, 20);
    EXPECT_EQ(bar->SimpleText(), "");
}

TEST_F(HintTest, TheControlAndOnShowHintMayChangeOrRefuseTheToolTip) {
    // The handler outlives the test's locals: it lives as long as the panel.
    struct Watch {
        THintInfo seen;
        bool refuse = true;
    };
    auto watch = std::make_shared<Watch>();
    THintInfo& seen = watch->seen;
    bool& refuse = watch->refuse;
    save->WindowProc = [watch, old = save->WindowProc](TMessage& m) {
        if (m.Msg == CM_HINTSHOW) {
            watch->seen = *reinterpret_cast<THintInfo*>(m.LParam);
            m.Result = watch->refuse ? 1 : 0;
            return;
        }
        old(m);
    };
    MoveTo(save);
    Wait(Application->HintPause());
    EXPECT_FALSE(Showing());
    EXPECT_EQ(seen.HintControl, save);
    EXPECT_EQ(seen.HintStr, "Save");
    EXPECT_EQ(seen.CursorPos, (TPoint{30, 20}));
    EXPECT_EQ(seen.HideTimeout, Application->HintHidePause());

    refuse = false;
    Application->OnShowHint = [](std::string& text, bool&, THintInfo& info) {
        text = "Сохранить маршрут";
        info.HintColor = clYellow;
    };
    MoveTo(print);
    MoveTo(save);
    Wait(Application->HintPause());
    ASSERT_TRUE(Showing());
    EXPECT_EQ(Application->HintWindow()->Caption(), "Сохранить маршрут");
    EXPECT_EQ(Application->HintWindow()->Color(), clYellow);

    Application->OnShowHint = [](std::string&, bool& canShow, THintInfo&) { canShow = false; };
    MoveTo(print);
    Wait(Application->HintPause());
    EXPECT_FALSE(Showing());
}

TEST_F(HintTest, TheToolTipOfAControlWithAnActionNamesItsShortcut) {
    auto* list = new TActionList(form);
    auto* action = new TAction(form);
    action->SetActionList(list);
    action->SetHint("Сохранить|Сохраняет маршрут");
    action->SetShortCut(ShortCut('S', scCtrl));
    save->SetAction(action);
    bool refuse = false;
    action->OnHint = [&](std::string&, bool& canShow) { canShow = !refuse; };
    struct Case {
        bool shortCuts;
        bool refuse;
        const char* shown;  // null: no tool tip
    };
    for (const Case& c : {Case{true, false, "Сохранить (Ctrl+S)"}, Case{false, false, "Сохранить"},
                          Case{true, true, nullptr}}) {
        Application->SetHintShortCuts(c.shortCuts);
        refuse = c.refuse;
        MoveTo(print);
        MoveTo(save);
        Wait(Application->HintPause());
        if (c.shown) {
            ASSERT_TRUE(Showing()) << c.shown;
            EXPECT_EQ(Application->HintWindow()->Caption(), c.shown);
        } else {
            EXPECT_FALSE(Showing()) << "the action's OnHint refused the tool tip";
        }
        Application->CancelHint();
    }
}

TEST_F(HintTest, KeysAndButtonsCancelTheToolTipAndNeighboursFollowQuickly) {
    Application->SetHintPause(500);
    Application->SetHintShortPause(50);
    MoveTo(save);
    Wait(500);
    ASSERT_TRUE(Showing());
    // Shown once, the next control's tool tip follows after the short pause.
    MoveTo(print);
    EXPECT_FALSE(Showing());
    Wait(50);
    ASSERT_TRUE(Showing());
    EXPECT_EQ(Application->HintWindow()->Caption(), "Print");
    EXPECT_EQ(Application->Hint(), "Prints the tickets");
    screen->PressKey(VK_SHIFT);
    Pump();
    EXPECT_FALSE(Showing());
    // After a cancel the full pause applies again.
    MoveTo(save);
    Wait(50);
    EXPECT_FALSE(Showing());
    Wait(450);
    ASSERT_TRUE(Showing());
    const TPoint p = save->ClientToScreen({30, 20});
    screen->MouseDown(p.X, p.Y);
    Pump();
    EXPECT_FALSE(Showing());
    screen->MouseUp(p.X, p.Y);
    Pump();
    Application->SetShowHint(false);
    MoveTo(print);
    Wait(1000);
    EXPECT_FALSE(Showing());
}

TEST_F(HintTest, AToolTipOnTheScreen) {
    save->SetHint("Save the route|Saves the route file");
    MoveTo(save, 100, 30);
    Wait(Application->HintPause());
    ASSERT_TRUE(Showing());
    screen->SaveScreenshot(OutputPath("hint_window.png"));
    RECT r;
    GetWindowRect(Application->HintWindow()->Handle(), &r);
    // A black frame round the hint colour, with the text inside.
    const COLORREF info = ColorToRGB(clInfoBk);
    const std::uint32_t paper = (GetRValue(info) << 16) | (GetGValue(info) << 8) | GetBValue(info);
    const std::vector<std::uint32_t> pixels = screen->ComposeScreen();
    auto at = [&](int x, int y) { return pixels[static_cast<std::size_t>(y * screen->width() + x)] & 0xFFFFFF; };
    EXPECT_EQ(at(r.Left, r.Top), 0u);
    EXPECT_EQ(at(r.Left + 1, r.Top + 1), paper);
    int ink = 0;
    for (int y = r.Top + 2; y < r.Bottom - 2; ++y)
        for (int x = r.Left + 2; x < r.Right - 2; ++x)
            if (at(x, y) != paper) ++ink;
    EXPECT_GT(ink, 20);
    // The text fits: the window is as wide as the text plus its margins.
    EXPECT_LT(r.Right - r.Left, 200);
}

// The tool tip is as large as its text in the hint font and its ink stays
// within that font's line: the window's DC alone holds the larger system font.
TEST_F(HintTest, TheToolTipIsMeasuredAndDrawnInTheHintFont) {
    const std::string text = "Маршрут";
    save->SetHint(text + "|Saves the route file");
    MoveTo(save, 100, 30);
    Wait(Application->HintPause());
    ASSERT_TRUE(Showing());
    screen->SaveScreenshot(OutputPath("hint_window_route.png"));
    HDC dc = CreateCompatibleDC(nullptr);
    const HGDIOBJ old = SelectObject(dc, Screen->HintFont()->Handle());
    TEXTMETRIC metrics{};
    GetTextMetrics(dc, &metrics);
    TSize extent{};
    GetTextExtentPoint32(dc, text.c_str(), static_cast<int>(text.size()), &extent);
    SelectObject(dc, old);
    DeleteDC(dc);
    ASSERT_EQ(Screen->HintFont()->Height(), -11);
    RECT r;
    GetWindowRect(Application->HintWindow()->Handle(), &r);
    // Two-pixel margins above and to the left, the frame and a margin round
    // the rest.
    EXPECT_EQ(r.Bottom - r.Top, metrics.tmHeight + 4);
    EXPECT_EQ(r.Right - r.Left, extent.cx + 6);
    const COLORREF info = ColorToRGB(clInfoBk);
    const std::uint32_t paper = (GetRValue(info) << 16) | (GetGValue(info) << 8) | GetBValue(info);
    const std::vector<std::uint32_t> pixels = screen->ComposeScreen();
    int top = r.Bottom, bottom = r.Top;
    for (int y = r.Top + 1; y < r.Bottom - 1; ++y)
        for (int x = r.Left + 1; x < r.Right - 1; ++x)
            if ((pixels[static_cast<std::size_t>(y * screen->width() + x)] & 0xFFFFFF) != paper) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    ASSERT_LE(top, bottom) << "no text drawn";
    EXPECT_GE(top, r.Top + 2);
    EXPECT_LE(bottom - top + 1, metrics.tmHeight);
}

}  // namespace
}  // namespace platform::testing
