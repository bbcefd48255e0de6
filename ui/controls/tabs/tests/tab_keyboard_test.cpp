// The tab control's keys as the user presses them, with the real painters:
// the arrows on the focused control turn the tabs (button-like tabs move
// their mark, and Space takes it), Ctrl+Tab turns them from a control inside
// the tab area, and plain Tab still leaves for the next control. A sheet
// shows each style after two presses of Right.
#include <gtest/gtest.h>

#include "platform/forms/std_edit.h"
#include "platform/user/input.h"
#include "platform/user/keys.h"
#include "platform/user/window.h"
#include "ui/controls/tabs/tests/painter_fixture.h"

namespace controls::testing {
namespace {

class TabKeyboardTest : public PainterTest {
protected:
    void Press(platform::UINT vk, bool ctrl = false, bool shift = false) {
        if (ctrl) screen->KeyDown(platform::VK_CONTROL);
        if (shift) screen->KeyDown(platform::VK_SHIFT);
        screen->PressKey(vk);
        if (shift) screen->KeyUp(platform::VK_SHIFT);
        if (ctrl) screen->KeyUp(platform::VK_CONTROL);
        Pump();
    }
};

TEST_F(TabKeyboardTest, ArrowsOnTheFocusedControlTurnTheTabsInEveryStyle) {
    auto* after = new platform::TEdit(form);
    after->SetParent(form);
    after->SetBounds(10, 260, 80, 22);
    Sheet sheet(1, 11, 400, 120);
    for (int style = 0; style <= 10; ++style) {
        SCOPED_TRACE(style);
        auto* c = MakeTabs(style, 400, 120, 4);
        c->SetTabOrder(0);
        c->SetFocus();
        Pump();
        ASSERT_EQ(platform::GetFocus(), c->Handle());
        const bool buttons = c->TabPainter()->TabsAreButtons();
        Press(platform::VK_RIGHT);
        Press(platform::VK_RIGHT);
        Paint();
        sheet.Capture(c, 0, style);
        if (buttons) {
            EXPECT_EQ(c->TabIndex(), 0) << "the arrows only move the mark over button-like tabs";
            EXPECT_EQ(c->FocusedTab(), 2);
            Press(platform::VK_SPACE);
        }
        EXPECT_EQ(c->TabIndex(), 2);
        Press(platform::VK_LEFT);
        if (buttons) Press(platform::VK_SPACE);
        EXPECT_EQ(c->TabIndex(), 1);
        EXPECT_EQ(platform::GetFocus(), c->Handle()) << "the arrows keep the focus on the tabs";
        Press(platform::VK_TAB);
        EXPECT_EQ(platform::GetFocus(), after->Handle()) << "Tab still leaves the control";
        delete c;
    }
    EXPECT_TRUE(sheet.Save(OutputPath("tab_keyboard.png")));
}

TEST_F(TabKeyboardTest, CtrlTabTurnsTheTabsFromAControlInsideThem) {
    auto* c = MakeTabs(0, 400, 200, 3);
    auto* inside = new platform::TEdit(form);
    inside->SetParent(c);
    inside->SetBounds(10, 10, 120, 22);
    inside->SetFocus();
    Pump();
    ASSERT_EQ(platform::GetFocus(), inside->Handle());
    struct Step {
        bool shift;
        int tab;
    };
    const Step steps[] = {{false, 1}, {false, 2}, {false, 0}, {true, 2}, {true, 1}};
    for (const Step& s : steps) {
        Press(platform::VK_TAB, true, s.shift);
        EXPECT_EQ(c->TabIndex(), s.tab) << s.shift;
        EXPECT_EQ(platform::GetFocus(), inside->Handle());
    }
    // A control outside the tabs leaves them alone.
    auto* outside = new platform::TEdit(form);
    outside->SetParent(form);
    outside->SetBounds(10, 260, 80, 22);
    outside->SetFocus();
    Pump();
    Press(platform::VK_TAB, true);
    EXPECT_EQ(c->TabIndex(), 1);
}

}  // namespace
}  // namespace controls::testing
