// The quick-customization popup: every link of the toolbar with a check,
// unchecking hides the link and keeps the popup open; its frame neither
// moves nor sizes it, a right click shows no bar menu, and it hides 200 ms
// after an item of another bar window is selected.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/user/messages.h"
#include "platform/user/message_loop.h"
#include "platform/user/window.h"
#include "ui/bars/core/bar.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/core/bar_windows.h"
#include "ui/bars/design/quick_customization.h"
#include "ui/bars/design/tests/design_test_support.h"
#include "ui/bars/items/item_links.h"
#include "ui/bars/windows/toolbar_control.h"

namespace bars::testing {
namespace {

using platform::TPoint;

class QuickCustomizationTest : public DesignTest {
protected:
    void SetUp() override {
        DesignTest::SetUp();
        route = AddBar("Маршрут", dsTop, 0);
        for (const char* caption : {"Открыть", "Сохранить", "Печать"}) AddButton(route, caption);
        port = AddBar("Порт", dsTop, 1);
        AddButton(port, "COM1");
        for (TdxBar* bar : {route, port}) bar->SetVisible(true);
        Pump();
    }
    TdxBarQuickControl* Open() {
        const platform::TRect bounds = WindowOf(route)->WindowRect();
        return ShowQuickCustomizationPopup(WindowOf(route), {bounds.Right - 12, bounds.Top, bounds.Right, bounds.Bottom});
    }
    TPoint RowCentre(TdxBarQuickControl* popup, int index) {
        const platform::TRect rect = popup->OwnLinks()->LinkAt(index)->ItemRect();
        return popup->ClientToScreen(TPoint{(rect.Left + rect.Right) / 2, (rect.Top + rect.Bottom) / 2});
    }
    TdxBar* route = nullptr;
    TdxBar* port = nullptr;
};

TEST_F(QuickCustomizationTest, UncheckingAnEntryHidesItsLinkAndThePopupStays) {
    TdxBarQuickControl* popup = Open();
    ASSERT_TRUE(popup);
    std::weak_ptr<void> alive = popup->LifeToken();
    ASSERT_EQ(popup->OwnLinks()->Count(), 3);
    Pump();
    SaveScreen("design_quick_popup.png");
    const TPoint second = RowCentre(popup, 1);
    screen->MoveMouse(second.X, second.Y);
    Pump();
    screen->Click(second.X, second.Y);
    Pump();
    EXPECT_FALSE(route->ItemLinks()->LinkAt(1)->Visible());
    ASSERT_FALSE(alive.expired()) << "the popup stays open";
    EXPECT_TRUE(platform::IsWindowVisible(popup->WindowHandle()));
    auto* entry = dynamic_cast<TdxBarQuickCustItem*>(popup->OwnLinks()->LinkAt(1)->Item());
    ASSERT_TRUE(entry);
    EXPECT_FALSE(entry->Down());
    screen->Advance(1000);
    screen->Click(second.X, second.Y);
    Pump();
    EXPECT_TRUE(route->ItemLinks()->LinkAt(1)->Visible());
    ASSERT_FALSE(alive.expired());
    popup->CloseByEscape();
    Pump();
}

TEST_F(QuickCustomizationTest, TheFrameNeitherMovesNorSizesAndARightClickShowsNoMenu) {
    TdxBarQuickControl* popup = Open();
    ASSERT_TRUE(popup);
    std::weak_ptr<void> alive = popup->LifeToken();
    const platform::TRect bounds = popup->WindowRect();
    for (const TPoint& p : {TPoint{bounds.Left, bounds.Top}, TPoint{bounds.Right - 1, bounds.Bottom - 1}}) {
        const auto hit = platform::SendMessage(popup->WindowHandle(), platform::WM_NCHITTEST, 0,
                                               platform::MAKELPARAM(p.X, p.Y));
        EXPECT_TRUE(hit == platform::HTBORDER || hit == platform::HTCLIENT) << hit;
    }
    const TPoint row = RowCentre(popup, 0);
    screen->Click(row.X, row.Y, platform::MouseButton::Right);
    Pump();
    ASSERT_FALSE(alive.expired());
    EXPECT_EQ(RealBarControl(ActiveBarWindow()), popup) << "no bar menu over the popup";
    popup->CloseByEscape();
    Pump();
}

// The hiding timer closes the popup after 200 ms when the selected item
// lies elsewhere, by a posted message outside the timer's own handler.
TEST_F(QuickCustomizationTest, ItHides200MsAfterAnotherBarsItemIsSelected) {
    struct Case {
        bool elsewhere;
        bool closes;
    };
    for (const Case& c : {Case{false, false}, Case{true, true}}) {
        SCOPED_TRACE(c.elsewhere);
        TdxBarQuickControl* popup = Open();
        ASSERT_TRUE(popup);
        std::weak_ptr<void> alive = popup->LifeToken();
        manager->SetSelectedItem(c.elsewhere ? port->ItemLinks()->LinkAt(0)->Control()
                                             : popup->OwnLinks()->LinkAt(0)->Control());
        popup->StartHiding();
        screen->Advance(150);
        Pump();
        EXPECT_FALSE(alive.expired()) << "not before 200 ms";
        screen->Advance(100);
        Pump();
        Pump();
        EXPECT_EQ(alive.expired(), c.closes);
        if (!alive.expired()) {
            EXPECT_FALSE(popup->HidingStarted());
            popup->CloseByEscape();
            Pump();
        }
        manager->SetSelectedItem(nullptr);
    }
}

// The toolbar's mark opens the popup; a popup that closes gives the mark
// its normal state back, and the mark opens it again.
TEST_F(QuickCustomizationTest, TheMarkOpensAndClosesThePopup) {
    TdxBarControl* toolbar = WindowOf(route);
    ASSERT_TRUE(toolbar->CanDropMark());
    const platform::TRect mark = toolbar->MarkRect();
    const TPoint point = toolbar->ClientToScreen(TPoint{(mark.Left + mark.Right) / 2, (mark.Top + mark.Bottom) / 2});
    screen->MoveMouse(point.X, point.Y);
    Pump();
    screen->Click(point.X, point.Y);
    Pump();
    TdxBarQuickControl* popup = QuickCustomizationPopup();
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->Toolbar(), toolbar);
    EXPECT_EQ(toolbar->MarkStateValue(), 2);
    for (int opening = 1; opening <= 2; ++opening) {
        SCOPED_TRACE(opening);
        popup->CloseByEscape();
        Pump();
        EXPECT_FALSE(QuickCustomizationPopup());
        EXPECT_EQ(toolbar->MarkStateValue(), 0);
        if (opening == 2) break;
        screen->Advance(1000);
        screen->Click(point.X, point.Y);
        Pump();
        popup = QuickCustomizationPopup();
        ASSERT_TRUE(popup);
    }
}

// A toolbar cut by its site lists the links it has no room for first;
// a bar that does not allow quick customizing lists only those.
TEST_F(QuickCustomizationTest, ACutToolbarListsTheLinksItHasNoRoomFor) {
    for (int i = 0; i < 12; ++i) AddButton(route, "Остановка " + std::to_string(i + 1));
    form->SetClientWidth(260);
    seams.UpdateDockSiteLayout(manager->Bars()->AutomaticDockSite(dsTop));
    Pump();
    TdxBarControl* toolbar = WindowOf(route);
    ASSERT_TRUE(toolbar->MarkVisible());
    for (const bool allows : {true, false}) {
        SCOPED_TRACE(allows);
        route->SetAllowQuickCustomizing(allows);
        Pump();
        TdxBarQuickControl* popup = Open();
        ASSERT_TRUE(popup);
        const int count = popup->OwnLinks()->Count();
        const int cut = allows ? count - route->ItemLinks()->Count() : count;
        EXPECT_GT(cut, 0);
        EXPECT_EQ(popup->OwnLinks()->LinkAt(cut - 1)->Item()->Caption(), "Остановка 12");
        if (allows) {
            EXPECT_TRUE(popup->OwnLinks()->LinkAt(cut)->BeginGroup());
            EXPECT_TRUE(dynamic_cast<TdxBarQuickCustItem*>(popup->OwnLinks()->LinkAt(cut)->Item()));
            SaveScreen("design_quick_popup_cut.png");
        }
        FreeQuickCustomizationPopup();
        Pump();
    }
}

}  // namespace
}  // namespace bars::testing
