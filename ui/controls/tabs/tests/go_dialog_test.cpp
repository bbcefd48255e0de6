// The go-to-tab menu: selectable tabs only, sorted by their captions
// without marks while the items keep them, a chosen item selecting its tab,
// and the click that closed the menu not opening it again.
#include <gtest/gtest.h>

#include "platform/user/message_loop.h"
#include "platform/user/messages.h"
#include "platform/user/window.h"
#include "ui/controls/tabs/go_dialog.h"
#include "ui/controls/tabs/tests/tab_fixture.h"

namespace controls::testing {
namespace {

std::vector<std::string> Captions(platform::TPopupMenu* menu) {
    std::vector<std::string> out;
    for (int i = 0; i < menu->Items()->Count(); ++i) out.push_back(menu->Items()->Items(i)->Caption());
    return out;
}

TEST_F(TabTest, GoMenuListsSelectableTabsSortedWithTheirMarks) {
    auto* c = MakeTabs(400, 200, 0);
    for (const char* s : {"&Charlie", "b&Ravo", "Alpha", "Delta", "Echo"}) c->Tabs()->Add(s);
    c->Tabs()->GetTab(3)->SetEnabled(false);
    c->Tabs()->GetTab(4)->SetVisible(false);
    c->SetTabIndex(1);
    TcxPCGoDialog* menu = c->GoDialog();
    ASSERT_NE(menu, nullptr);
    menu->Fill(c, false);
    EXPECT_EQ(Captions(menu), (std::vector<std::string>{"&Charlie", "b&Ravo", "Alpha"}));
    menu->Fill(c, true);
    EXPECT_EQ(Captions(menu), (std::vector<std::string>{"Alpha", "b&Ravo", "&Charlie"}));
    EXPECT_EQ(menu->Items()->Items(0)->Tag(), 2);
    EXPECT_TRUE(menu->Items()->Items(1)->Checked());
    EXPECT_TRUE(menu->Items()->Items(1)->Default());
    EXPECT_FALSE(menu->Items()->Items(2)->Checked());
    menu->Items()->Items(0)->Click();
    EXPECT_EQ(c->TabIndex(), 2);
}

TEST_F(TabTest, TheClickThatClosedTheGoMenuDoesNotOpenItAgain) {
    auto* c = MakeTabs(400, 200, 3);
    c->SetOptions(c->Options() | pcoGoDialog);
    ASSERT_TRUE(c->VisibleNavigatorButtons() & NavButton(nbGoDialog));
    const int goX = c->FrameInfo().stripLength + 8;
    auto press = [&] { c->Perform(platform::WM_LBUTTONDOWN, platform::MK_LBUTTON, goX | (5 << 16)); };
    press();
    EXPECT_EQ(c->NavigatorButtonState(nbGoDialog), nbsPressed);
    // A press waits in the queue while the menu closes with a chosen tab.
    platform::PostMessage(c->Handle(), platform::WM_LBUTTONDOWN, platform::MK_LBUTTON, goX | (5 << 16));
    c->GoDialog()->Fill(c, false);
    c->GoDialog()->Items()->Items(2)->Click();
    EXPECT_EQ(c->TabIndex(), 2);
    EXPECT_EQ(c->NavigatorButtonState(nbGoDialog), nbsNormal);
    platform::MSG msg;
    while (platform::PeekMessage(&msg, c->Handle(), platform::WM_MOUSEFIRST, platform::WM_LBUTTONDBLCLK,
                                 platform::PM_REMOVE)) {
    }
    press();
    EXPECT_EQ(c->NavigatorButtonState(nbGoDialog), nbsNormal);
    c->Perform(platform::WM_LBUTTONUP, 0, goX | (5 << 16));
    press();
    EXPECT_EQ(c->NavigatorButtonState(nbGoDialog), nbsPressed);
    // Releasing it pops the menu up; closed without a choice, nothing moves.
    c->Perform(platform::WM_LBUTTONUP, 0, goX | (5 << 16));
    EXPECT_FALSE(c->GoDialogOpen());
    EXPECT_EQ(c->NavigatorButtonState(nbGoDialog), nbsNormal);
    EXPECT_EQ(c->GoDialog()->Items()->Count(), 3);
    EXPECT_EQ(c->TabIndex(), 2);
}

}  // namespace
}  // namespace controls::testing
