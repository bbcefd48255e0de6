// The quick-customization popup: "Add or Remove Buttons" lists every link
// of the toolbar with a check, unchecking hides the link and keeps the
// menus open; its frame neither moves nor sizes it, a right click shows no
// bar menu, it hides 200 ms after an item of another bar window is
// selected, and Alt or a click outside close it while it is not active.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/user/keys.h"
#include "platform/user/messages.h"
#include "platform/user/message_loop.h"
#include "platform/user/window.h"
#include "ui/bars/core/bar.h"
#include "ui/bars/core/bar_item_registry.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/core/bar_windows.h"
#include "ui/bars/design/customizing_popup.h"
#include "ui/bars/design/quick_customization.h"
#include "ui/bars/design/tests/design_test_support.h"
#include "ui/bars/hooks/bar_hook_seams.h"
#include "ui/bars/hooks/bar_hooks.h"
#include "ui/bars/items/item_links.h"
#include "ui/bars/menus/sub_item_control.h"
#include "ui/bars/painters/flat_painter.h"
#include "ui/bars/painters/office11_painter.h"
#include "ui/bars/painters/standard_painter.h"
#include "ui/bars/windows/toolbar_control.h"

namespace bars::testing {
namespace {

using platform::TPoint;
using platform::UINT;

// Two toolbars: one whose links the popup lists, and another whose items can be selected to make
// it hide. Tests open the popup, work it with the mouse and watch its life token.
class QuickCustomizationTest : public DesignTest {
protected:
    void SetUp() override {
        DesignTest::SetUp();
        // The entry that opens the list is worked through a sub-item control, so that class is
        // registered before any popup is built.
        BarItemList()->Register(TdxBarSubItem::StaticClass(), TdxBarSubItemControl::StaticClass(), true);
        route = AddBar("Маршрут", dsTop, 0);
        for (const char* caption : {"Открыть", "Сохранить", "Печать"}) AddButton(route, caption);
        port = AddBar("Порт", dsTop, 1);
        AddButton(port, "COM1");
        for (TdxBar* bar : {route, port}) bar->SetVisible(true);
        Pump();
    }
    // Opens the popup without going through the toolbar's mark. The 12 pixels at the right end of
    // the toolbar's window serve as the rectangle it drops from.
    TdxBarQuickControl* Open() {
        const platform::TRect bounds = WindowOf(route)->WindowRect();
        return ShowQuickCustomizationPopup(WindowOf(route), {bounds.Right - 12, bounds.Top, bounds.Right, bounds.Bottom});
    }
    void TearDown() override {
        // The sub-item registration goes before the base teardown, counting down so that removals
        // leave the lower indexes valid.
        if (TdxBarItemList* list = BarItemList())
            for (int i = list->Count() - 1; i >= 0; --i)
                if (list->ItemClass(i) == &TdxBarSubItem::StaticClass()) list->Unregister(i);
        DesignTest::TearDown();
    }
    // Item rectangles are in the menu's client coordinates, while the mouse works in screen
    // coordinates.
    TPoint RowCentre(TCustomdxBarControl* menu, TdxBarItemLink* link) {
        const platform::TRect rect = link->ItemRect();
        return menu->ClientToScreen(TPoint{(rect.Left + rect.Right) / 2, (rect.Top + rect.Bottom) / 2});
    }
    TPoint RowCentre(TdxBarQuickControl* popup, int index) { return RowCentre(popup, popup->OwnLinks()->LinkAt(index)); }
    // Opens "Add or Remove Buttons" by a click: its menu.
    TdxBarSubMenuControl* OpenList(TdxBarQuickControl* popup) {
        // The entry is looked for at the end because links cut off the toolbar come before it.
        // When the last link is something else, the popup has no list and the result is null.
        TdxBarItemLink* last = popup->OwnLinks()->LinkAt(popup->OwnLinks()->Count() - 1);
        if (!dynamic_cast<TdxBarQuickAccessItem*>(last->Item())) return nullptr;
        const TPoint point = RowCentre(popup, last);
        // The pointer moves first and the messages are pumped, so the row is already under the
        // mouse when the click comes.
        screen->MoveMouse(point.X, point.Y);
        Pump();
        screen->Click(point.X, point.Y);
        Pump();
        auto* control = dynamic_cast<TdxBarSubItemControl*>(last->Control());
        return control ? control->ChildMenu() : nullptr;
    }
    // Gives the links behind the list, one for each row, whereas OpenList gives the window that
    // shows them.
    static TdxBarItemLinks* ListOf(TdxBarQuickControl* popup) {
        TdxBarItemLink* last = popup->OwnLinks()->LinkAt(popup->OwnLinks()->Count() - 1);
        auto* access = dynamic_cast<TdxBarQuickAccessItem*>(last->Item());
        return access ? access->ItemLinks() : nullptr;
    }
    TdxBar* route = nullptr;
    TdxBar* port = nullptr;
};

TEST_F(QuickCustomizationTest, UncheckingAnEntryHidesItsLinkAndThePopupStays) {
    TdxBarQuickControl* popup = Open();
    ASSERT_TRUE(popup);
    // The popup can be freed by the very input a test sends. The token expires with it, so its
    // life can be checked without touching a pointer that may be dead.
    std::weak_ptr<void> alive = popup->LifeToken();
    // The toolbar has room for its three links, so none of them is repeated in the popup itself.
    ASSERT_EQ(popup->OwnLinks()->Count(), 1) << "only \"Add or Remove Buttons\"";
    EXPECT_EQ(popup->OwnLinks()->LinkAt(0)->Item()->Caption(), "&Add or Remove Buttons");
    TdxBarSubMenuControl* list = OpenList(popup);
    ASSERT_TRUE(list);
    EXPECT_TRUE(dynamic_cast<TdxBarQuickAccessSubControl*>(list));
    EXPECT_FALSE(list->IsCustomizing());
    ASSERT_EQ(ListOf(popup)->Count(), 3);
    SaveScreen("design_quick_popup.png");
    // The list keeps the toolbar's order, so row 1 stands for the toolbar's link 1, the one whose
    // visibility is checked below.
    TdxBarItemLink* secondRow = ListOf(popup)->LinkAt(1);
    const TPoint second = RowCentre(list, secondRow);
    screen->MoveMouse(second.X, second.Y);
    Pump();
    screen->Click(second.X, second.Y);
    Pump();
    EXPECT_FALSE(route->ItemLinks()->LinkAt(1)->Visible());
    ASSERT_FALSE(alive.expired()) << "the popup stays open";
    EXPECT_TRUE(platform::IsWindowVisible(popup->WindowHandle()));
    EXPECT_TRUE(platform::IsWindowVisible(list->WindowHandle())) << "and its list";
    auto* entry = dynamic_cast<TdxBarQuickCustItemControl*>(secondRow->Control());
    ASSERT_TRUE(entry);
    EXPECT_FALSE(entry->IsChecked());
    SaveScreen("design_quick_popup_unchecked.png");
    // The check column shows a mark on the shown links' rows only.
    const auto marked = [&](int row) {
        const platform::TRect rect = ListOf(popup)->LinkAt(row)->ItemRect();
        const TPoint origin = list->ClientToScreen(TPoint{rect.Left, rect.Top});
        const std::uint32_t background = screen->ScreenPixel(origin.X + 1, origin.Y + 1);
        int differing = 0;
        for (int y = 0; y < rect.Height(); ++y)
            for (int x = 0; x < rect.Height(); ++x) differing += screen->ScreenPixel(origin.X + x, origin.Y + y) != background;
        return differing;
    };
    EXPECT_GT(marked(0), 0);
    EXPECT_EQ(marked(1), 0);
    EXPECT_GT(marked(2), 0);
    // Keeps the second click on the same row from being taken as a double click; it must check the
    // entry and show the link again.
    screen->Advance(1000);
    screen->Click(second.X, second.Y);
    Pump();
    EXPECT_TRUE(route->ItemLinks()->LinkAt(1)->Visible());
    ASSERT_FALSE(alive.expired());
    popup->CloseByEscape();
    Pump();
}

// Each look draws the check column on the menu's own background, a mark
// on the shown links' rows only.
TEST_F(QuickCustomizationTest, EachLookMarksTheShownLinksRowsOnly) {
    // The style is what the manager is set to, the real style is the key its painter class is
    // registered under.
    struct Look {
        const char* name;
        TdxBarManagerStyle style;
        TdxBarRealStyle realStyle;
        TdxBarPainterClass painter;
    };
    const Look looks[] = {
        {"standard", bmsStandard, brsStandard, BarPainterClassOf<TdxBarStandardPainter>()},
        {"enhanced", bmsEnhanced, brsEnhanced, BarPainterClassOf<TdxBarEnhancedPainter>()},
        {"flat", bmsFlat, brsFlat, BarPainterClassOf<TdxBarFlatPainter>()},
        {"office11", bmsOffice11, brsOffice11, BarPainterClassOf<TdxBarOffice11Painter>()},
    };
    // Hidden before any popup opens, so here the missing mark comes from the link's state when the
    // list is built, not from a click.
    route->ItemLinks()->LinkAt(1)->SetVisible(false);
    for (const Look& look : looks) {
        SCOPED_TRACE(look.name);
        // The painter class has to be known before the manager switches to the style that uses it.
        RegisterBarPainterClass(look.realStyle, look.painter);
        manager->SetStyle(look.style);
        Pump();
        TdxBarQuickControl* popup = Open();
        ASSERT_TRUE(popup);
        TdxBarSubMenuControl* list = OpenList(popup);
        ASSERT_TRUE(list);
        SaveScreen(std::string("design_quick_popup_") + look.name + ".png");
        // The dark pixels of a row's check column; the row's far end shows
        // the menu's background.
        const auto darkInColumn = [&](int row) {
            const platform::TRect rect = ListOf(popup)->LinkAt(row)->ItemRect();
            const TPoint origin = list->ClientToScreen(TPoint{rect.Left, rect.Top});
            // The top byte is masked off so that only the three colour channels count. The sample
            // lies 3 pixels from the row's right end, well away from the check column.
            const std::uint32_t background = screen->ScreenPixel(origin.X + rect.Width() - 3, origin.Y + 2) & 0xFFFFFFu;
            // The three channels must add up to more than 384, an average above half brightness;
            // on a dark background the count below would prove nothing.
            EXPECT_GT((background & 0xFF) + ((background >> 8) & 0xFF) + ((background >> 16) & 0xFF), 3u * 0x80)
                << "row " << row << " lies on a light background";
            int dark = 0;
            // Leaves out 3 pixels on each side so that frames and row edges are not counted as
            // part of a mark.
            for (int y = 3; y < rect.Height() - 3; ++y)
                for (int x = 3; x < rect.Height() - 3; ++x) {
                    const std::uint32_t pixel = screen->ScreenPixel(origin.X + x, origin.Y + y) & 0xFFFFFFu;
                    // Dark means that each of the three channels is below 0x50, that is 80 of 255.
                    dark += (pixel & 0xFF) < 0x50 && ((pixel >> 8) & 0xFF) < 0x50 && ((pixel >> 16) & 0xFF) < 0x50;
                }
            return dark;
        };
        const int size = ListOf(popup)->LinkAt(0)->ItemRect().Height() - 6;
        EXPECT_GT(darkInColumn(0), 0) << "a shown link's row is marked";
        // Less than a third of the examined square may be dark. For a row 22 pixels high the side
        // is 16, so the limit is 256 / 3 = 85 pixels; a filled square would reach 256.
        EXPECT_LT(darkInColumn(0), size * size / 3) << "by a mark, not a filled square";
        EXPECT_EQ(darkInColumn(1), 0) << "the hidden link's row has no mark";
        EXPECT_GT(darkInColumn(2), 0);
        popup->CloseByEscape();
        Pump();
        // Done after the popup has closed, so no open menu is still drawn with the painter class
        // being removed.
        UnregisterBarPainterClass(look.realStyle);
    }
    // The loop has unregistered the standard style's class, so one is put back for the tests that
    // follow.
    RegisterBarPainterClass(brsStandard, BarPainterClassOf<TdxBarPainter>());
}

TEST_F(QuickCustomizationTest, TheFrameNeitherMovesNorSizesAndARightClickShowsNoMenu) {
    TdxBarQuickControl* popup = Open();
    ASSERT_TRUE(popup);
    std::weak_ptr<void> alive = popup->LifeToken();
    const platform::TRect bounds = popup->WindowRect();
    // Two opposite corners of the frame; one is taken off the right and bottom because those edges
    // lie just outside the window.
    for (const TPoint& p : {TPoint{bounds.Left, bounds.Top}, TPoint{bounds.Right - 1, bounds.Bottom - 1}}) {
        // Asks the window what lies at a screen point. An answer naming a caption or a sizing edge
        // would let the system move or size the popup on a press.
        const auto hit = platform::SendMessage(popup->WindowHandle(), platform::WM_NCHITTEST, 0,
                                               platform::MAKELPARAM(p.X, p.Y));
        EXPECT_TRUE(hit == platform::HTBORDER || hit == platform::HTCLIENT) << hit;
    }
    const TPoint row = RowCentre(popup, 0);
    screen->Click(row.X, row.Y, platform::MouseButton::Right);
    Pump();
    ASSERT_FALSE(alive.expired());
    // A bar menu would have become the active bar window in place of the popup.
    EXPECT_EQ(RealBarControl(ActiveBarWindow()), popup) << "no bar menu over the popup";
    popup->CloseByEscape();
    Pump();
}

// The hiding timer closes the popup after 200 ms when the selected item
// lies elsewhere, by a posted message outside the timer's own handler.
TEST_F(QuickCustomizationTest, ItHides200MsAfterAnotherBarsItemIsSelected) {
    // An item of the popup's own list leaves it open, an item of the other toolbar closes it.
    struct Case {
        bool elsewhere;
        bool closes;
    };
    for (const Case& c : {Case{false, false}, Case{true, true}}) {
        SCOPED_TRACE(c.elsewhere);
        TdxBarQuickControl* popup = Open();
        ASSERT_TRUE(popup);
        std::weak_ptr<void> alive = popup->LifeToken();
        TdxBarSubMenuControl* list = OpenList(popup);
        ASSERT_TRUE(list);
        manager->SetSelectedItem(c.elsewhere ? port->ItemLinks()->LinkAt(0)->Control()
                                             : ListOf(popup)->LinkAt(0)->Control());
        // Hiding is started by hand, so the two cases differ in nothing but the selected item.
        popup->StartHiding();
        screen->Advance(150);
        Pump();
        EXPECT_FALSE(alive.expired()) << "not before 200 ms";
        // 150 ms and then 100 make 250, which puts the 200 ms limit between the two checks.
        screen->Advance(100);
        // The first pump lets the timer run and post its closing message, the second delivers it.
        Pump();
        Pump();
        EXPECT_EQ(alive.expired(), c.closes);
        if (!alive.expired()) {
            // The timer has fired and found nothing to close, so hiding has to be over rather than
            // tried again.
            EXPECT_FALSE(popup->HidingStarted());
            popup->CloseByEscape();
            Pump();
        }
        // The selection is cleared so that the next case does not begin with this one's item
        // selected.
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
    // 2 is the mark's state while its popup is open; 0, checked after closing, is the normal one.
    EXPECT_EQ(toolbar->MarkStateValue(), 2);
    // The first round closes the popup and opens it again with the mark; the second closes that
    // one and stops. A mark stuck in its open state would fail before the second click.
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

// While the popup is not active, the hooks close it on Alt, on a right
// click anywhere outside it and on a left click outside it and the mark.
TEST_F(QuickCustomizationTest, AltOrAClickOutsideClosesItWhileItIsNotActive) {
    InstallBarHooks();
    // Removes the hooks when the test is left, also when a fatal check returns early.
    struct Hooks {
        ~Hooks() { RemoveBarHooks(); }
    } hooks;
    enum Action { Alt, LeftOnForm, RightOnForm, LeftOnMark, RightOnMark, LeftOnPopup };
    struct Case {
        Action action;
        bool closes;
    };
    TdxBarControl* toolbar = WindowOf(route);
    const platform::TRect mark = toolbar->MarkRect();
    const TPoint onMark = toolbar->ClientToScreen(TPoint{(mark.Left + mark.Right) / 2, (mark.Top + mark.Bottom) / 2});
    const platform::TRect frame = form->BoundsRect();
    // 30 pixels in from the form's lower right corner, away from the toolbars docked at the top.
    const TPoint onForm{frame.Right - 30, frame.Bottom - 30};
    for (const Case& c : {Case{Alt, true}, Case{LeftOnForm, true}, Case{RightOnForm, true}, Case{LeftOnMark, false},
                          Case{RightOnMark, true}, Case{LeftOnPopup, false}}) {
        SCOPED_TRACE(c.action);
        TdxBarQuickControl* popup = Open();
        ASSERT_TRUE(popup);
        std::weak_ptr<void> alive = popup->LifeToken();
        // These closing rules hold for an inactive popup, so it is made inactive before each
        // action.
        popup->Deactivate();
        ASSERT_FALSE(popup->Active());
        // What the mouse hook does with a press.
        const auto press = [&](TPoint point, UINT message) {
            const platform::POINT at{point.X, point.Y};
            // Puts the question to the seam with the window under the point, and closes the popup
            // only on a yes. This separates the decision from the delivery of a real press.
            const bool closes = BarHookSeams().QuickPopupClosesFor(message, platform::WindowFromPoint(at), at);
            EXPECT_EQ(closes, c.closes);
            if (closes) BarHookSeams().CloseQuickCustomizationPopup();
        };
        switch (c.action) {
        case Alt:
            // Unlike the presses, Alt goes through the simulated keyboard, so the installed hooks
            // themselves have to react.
            screen->KeyDown(platform::VK_MENU);
            screen->KeyUp(platform::VK_MENU);
            break;
        case LeftOnForm: press(onForm, platform::WM_LBUTTONDOWN); break;
        case RightOnForm: press(onForm, platform::WM_RBUTTONDOWN); break;
        case LeftOnMark: press(onMark, platform::WM_LBUTTONDOWN); break;
        case RightOnMark: press(onMark, platform::WM_RBUTTONDOWN); break;
        case LeftOnPopup: press(RowCentre(popup, 0), platform::WM_LBUTTONDOWN); break;
        }
        Pump();
        EXPECT_EQ(alive.expired(), c.closes);
        EXPECT_EQ(QuickCustomizationPopup() == nullptr, c.closes);
        // Popups that rightly stayed open are closed here, so the next case finds none and the
        // mark is normal in either event.
        if (!alive.expired()) {
            popup->ClosePopup();
            Pump();
        }
        EXPECT_FALSE(QuickCustomizationPopup());
        EXPECT_EQ(toolbar->MarkStateValue(), 0) << "the mark is normal again";
    }
    // Active, the popup is the menus' to close.
    TdxBarQuickControl* popup = Open();
    ASSERT_TRUE(popup);
    ASSERT_TRUE(popup->Active());
    // The same right click that closed an inactive popup is turned down now, because an active one
    // is left to the menus.
    EXPECT_FALSE(BarHookSeams().QuickPopupClosesFor(platform::WM_RBUTTONDOWN, form->Handle(), {onForm.X, onForm.Y}));
    popup->ClosePopup();
    Pump();
}

// While a link of the popup is being customized, clicks outside leave the
// popup; once the customizing popup is gone they close it again.
TEST_F(QuickCustomizationTest, APopupWhoseLinkIsBeingCustomizedStaysOnAnOutsideClick) {
    // Fifteen links in a form 260 wide do not fit, so the popup also holds toolbar links. The test
    // needs one of those, as the popup's own entry cannot be customized.
    for (int i = 0; i < 12; ++i) AddButton(route, "Остановка " + std::to_string(i + 1));
    form->SetClientWidth(260);
    seams.UpdateDockSiteLayout(manager->Bars()->AutomaticDockSite(dsTop));
    Pump();
    TdxBarQuickControl* popup = Open();
    ASSERT_TRUE(popup);
    std::weak_ptr<void> alive = popup->LifeToken();
    popup->Deactivate();
    const platform::TRect frame = form->BoundsRect();
    const platform::POINT onForm{frame.Right - 30, frame.Bottom - 30};
    // "Add or Remove Buttons" is the bars' own item, freed before a
    // customizing popup is built: it gets none.
    TdxBarItemLinks* links = popup->OwnLinks();
    // The popup's links are counted again afterwards, because this call frees the entry it was
    // given even though it returns null.
    EXPECT_EQ(ShowCustomizingPopupFor(popup, links->LinkAt(links->Count() - 1)), nullptr);
    ASSERT_GT(links->Count(), 0);
    TdxBarCustomizingPopup* shown = ShowCustomizingPopupFor(popup, links->LinkAt(0));
    ASSERT_TRUE(shown);
    // This is what holds the popup open: it is now the bar control being customized.
    ASSERT_EQ(CustomizingBarControl(), popup);
    // Both buttons are tried, though either would close an inactive popup otherwise.
    for (UINT message : {platform::WM_LBUTTONDOWN, platform::WM_RBUTTONDOWN}) {
        SCOPED_TRACE(message);
        EXPECT_FALSE(popup->ClosesFor(message, form->Handle(), onForm));
    }
    shown->CloseByEscape();
    Pump();
    ASSERT_FALSE(alive.expired());
    EXPECT_EQ(CustomizingBarControl(), nullptr);
    // Made inactive once more before asking, because an active popup does not close for outside
    // clicks, and the answer would then say nothing about customizing having ended.
    popup->Deactivate();
    EXPECT_TRUE(popup->ClosesFor(platform::WM_LBUTTONDOWN, form->Handle(), onForm));
    popup->ClosePopup();
    Pump();
}

// Hovering an item of another toolbar selects it there, which starts the
// hiding of an inactive popup; its own list's items do not.
TEST_F(QuickCustomizationTest, AnItemSelectedOnAnotherToolbarHidesAnInactivePopup) {
    TdxBarQuickControl* popup = Open();
    ASSERT_TRUE(popup);
    std::weak_ptr<void> alive = popup->LifeToken();
    popup->Deactivate();
    const platform::TRect button = port->ItemLinks()->LinkAt(0)->ItemRect();
    // A point 5 pixels inside the other toolbar's button; hovering there is all that happens, with
    // no click and no direct call to StartHiding.
    const TPoint over = ScreenPoint(WindowOf(port), TPoint{button.Left + 5, button.Top + 5});
    screen->MoveMouse(over.X, over.Y);
    Pump();
    EXPECT_TRUE(popup->HidingStarted());
    screen->Advance(250);
    // Pumped twice, once for the timer and once for the closing message it posts.
    Pump();
    Pump();
    EXPECT_TRUE(alive.expired());
    EXPECT_FALSE(QuickCustomizationPopup());
}

// An entry outlives the link it stands for (a reset frees the toolbar's
// links): its click then does nothing. "Reset Toolbar" ends the list where
// the toolbar may be reset.
TEST_F(QuickCustomizationTest, AnEntryWhoseLinkWentDoesNothingAndResetEndsTheList) {
    // The reset entry needs both this permission and a predefined toolbar; the loop changes only
    // the second.
    manager->SetAllowReset(true);
    for (const bool predefined : {false, true}) {
        SCOPED_TRACE(predefined);
        route->SetPredefined(predefined);
        TdxBarQuickControl* popup = Open();
        ASSERT_TRUE(popup);
        ASSERT_TRUE(OpenList(popup));
        TdxBarItemLinks* list = ListOf(popup);
        // Three entries for the toolbar's links, and on a predefined toolbar the reset entry as a
        // fourth.
        ASSERT_EQ(list->Count(), predefined ? 4 : 3);
        if (predefined) {
            EXPECT_EQ(list->LinkAt(3)->Item()->Caption(), "&Reset Toolbar");
            EXPECT_TRUE(list->LinkAt(3)->BeginGroup());
            EXPECT_TRUE(dynamic_cast<TdxBarQuickCustExtButton*>(list->LinkAt(3)->Item()));
        }
        auto* entry = dynamic_cast<TdxBarQuickCustItem*>(list->LinkAt(2)->Item());
        ASSERT_TRUE(entry);
        ASSERT_EQ(entry->RepresentedLink(), route->ItemLinks()->LinkAt(2));
        // Frees the link behind the entry's back while the list is open. The entry has to let go
        // of it, so RepresentedLink is null and the click below has no freed link to reach.
        delete route->ItemLinks()->LinkAt(2);
        Pump();
        EXPECT_EQ(entry->RepresentedLink(), nullptr);
        entry->Click();
        EXPECT_EQ(route->ItemLinks()->Count(), 2);
        // Puts a third link back, so the second round again finds one at index 2.
        AddButton(route, "Печать");
        FreeQuickCustomizationPopup();
        Pump();
    }
}

// A toolbar cut by its site lists the links it has no room for first;
// a bar that does not allow quick customizing lists only those.
TEST_F(QuickCustomizationTest, ACutToolbarListsTheLinksItHasNoRoomFor) {
    // With the three from SetUp that makes fifteen links, too many for a form 260 wide, so the
    // toolbar is cut when its site is laid out again.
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
        // Where quick customizing is allowed, the popup's last link is its own entry and does not
        // count as cut. The entry's index is then also equal to this number.
        const int cut = allows ? count - 1 : count;
        EXPECT_GT(cut, 0);
        // Links are cut from the end of the toolbar, so the last one added is the last of those
        // listed.
        EXPECT_EQ(popup->OwnLinks()->LinkAt(cut - 1)->Item()->Caption(), "Остановка 12");
        if (allows) {
            EXPECT_TRUE(popup->OwnLinks()->LinkAt(cut)->BeginGroup());
            ASSERT_TRUE(OpenList(popup));
            // The list covers the whole toolbar, shown and cut links alike, not just the ones
            // repeated in the popup.
            EXPECT_EQ(ListOf(popup)->Count(), route->ItemLinks()->Count());
            SaveScreen("design_quick_popup_cut.png");
        }
        FreeQuickCustomizationPopup();
        Pump();
    }
}

}  // namespace
}  // namespace bars::testing
