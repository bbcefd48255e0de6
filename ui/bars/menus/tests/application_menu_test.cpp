// The application menu window: the commands on the left, the extra pane of
// recent files beside them, the bottom row of buttons right-aligned, the
// pane's width from pixels or from a ratio, and accelerators over all
// three areas.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "platform/base/intmath.h"
#include "platform/user/keys.h"
#include "platform/user/window.h"
#include "ui/bars/controls/button_controls.h"
#include "ui/bars/controls/item_control.h"
#include "ui/bars/controls/static_controls.h"
#include "ui/bars/core/bar.h"
#include "ui/bars/core/bar_item_registry.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/core/bar_windows.h"
#include "ui/bars/items/bar_buttons.h"
#include "ui/bars/items/bar_container_items.h"
#include "ui/bars/items/bar_static_items.h"
#include "ui/bars/menus/application_menu.h"
#include "ui/bars/menus/application_menu_helpers.h"
#include "ui/bars/menus/container_item_control.h"
#include "ui/bars/menus/extra_pane.h"
#include "ui/bars/menus/tests/menus_test_support.h"
#include "ui/bars/painters/bar_painter.h"
#include "ui/bars/painters/standard_painter.h"

namespace bars::testing {
namespace {

using platform::TPoint;
using platform::TRect;

// The component that owns an application menu, as a host program makes it.
class TestApplicationMenu : public platform::Derive<TestApplicationMenu, platform::TComponent>,
                            public IdxBarLinksOwner,
                            public IdxBarApplicationMenu {
public:
    TestApplicationMenu(platform::TComponent* owner, TdxBarManager* manager)
        : Derive(owner),
          links(std::make_unique<TdxBarSubMenuControlItemLinks>(manager, this)),
          buttons(std::make_unique<TdxBarApplicationMenuButtons>(this)) {}
    // Members would otherwise go in reverse order of declaration, the entries and the pane first.
    // The explicit resets let the buttons and the links go while the pane and its entries still
    // exist.
    ~TestApplicationMenu() override {
        buttons.reset();
        links.reset();
    }

    bool AllowsItem(TdxBarItem*, std::string&) override { return true; }
    // The window is tied to this menu's links before it is handed out as a raw pointer; nothing in
    // this class deletes it.
    TCustomdxBarControl* MakeBarControl() override {
        auto* window = new TdxBarApplicationMenuControl(nullptr, links->BarManager());
        window->SetItemLinks(links.get());
        return window;
    }
    platform::TComponent* OwnerInstance() override { return this; }
    TdxBarItemLinks* OwnedLinks() override { return links.get(); }
    TdxBarApplicationMenuButtons* ApplicationMenuButtons() override { return buttons.get(); }
    TdxBarApplicationMenuExtraPane* ApplicationMenuExtraPane() override { return &pane; }

    std::unique_ptr<TdxBarSubMenuControlItemLinks> links;
    std::unique_ptr<TdxBarApplicationMenuButtons> buttons;
    TdxBarApplicationMenuExtraPane pane;
    // Owns what pane.Entries only points to. Holding the entries by unique_ptr keeps their
    // addresses valid when this vector grows.
    std::vector<std::unique_ptr<TdxBarExtraPaneEntry>> entries;
};

class ApplicationMenuTest : public MenusTest {
protected:
    // The base fixture goes first because the form and the manager used below come from it. The
    // item classes are registered before any item of the menu is made, and TearDown takes the same
    // three off again.
    void SetUp() override {
        MenusTest::SetUp();
        TdxBarItemList* list = BarItemList();
        list->Register(TdxBarApplicationMenuButtonItem::StaticClass(), TdxBarApplicationMenuButtonControl::StaticClass(),
                       true);
        list->Register(TdxBarExtraPaneListItem::StaticClass(), TdxBarContainerItemControl::StaticClass(), true);
        list->Register(TdxBarLabel::StaticClass(), TdxBarCustomStaticControl::StaticClass(), true);
        menu = new TestApplicationMenu(form, manager);
        // The captions mark Cyrillic letters as accelerators, which leaves the digits to the
        // pane's files and the bottom buttons. The last argument is true for the closing command
        // alone.
        for (const char* caption : {"&Новый маршрут", "&Открыть...", "&Сохранить", "&Печать...", "&Закрыть"})
            AddCommand(menu->links.get(), caption, std::string(caption) == "&Закрыть");
        recent = new TdxBarExtraPaneListItem(form);
        recent->SetCaption("Последние файлы");
        menu->pane.Item = recent;
        for (const char* text : {"Городские.ktr", "Пригород.ktr", "Межгород.ktr"}) {
            auto entry = std::make_unique<TdxBarExtraPaneEntry>();
            entry->DisplayText = text;
            entry->FileName = std::string("/routes/") + text;
            // The raw pointer has to be taken before the move below, which leaves the local
            // unique_ptr null.
            menu->pane.Entries.push_back(entry.get());
            menu->entries.push_back(std::move(entry));
        }
    }
    // The order matters: a window that is still alive is hidden while its menu exists, then the
    // menu is deleted, and the base fixture takes down the rest last.
    void TearDown() override {
        if (window && !windowAlive.expired()) window->HideWindow();
        delete menu;
        // The list is fetched anew and may be null. Walking it from the end means that removing
        // entry i does not shift the entries still to be visited.
        if (TdxBarItemList* list = BarItemList())
            for (int i = list->Count() - 1; i >= 0; --i) {
                const platform::TClassInfo* item = list->ItemClass(i);
                if (item == &TdxBarApplicationMenuButtonItem::StaticClass() ||
                    item == &TdxBarExtraPaneListItem::StaticClass() || item == &TdxBarLabel::StaticClass())
                    list->Unregister(i);
            }
        MenusTest::TearDown();
    }

    // The item belongs to the form, while the button in the menu refers to it and carries the
    // width. A click adds the caption, ampersand included, to clicks, so a test can tell which
    // button ran.
    TdxBarButton* AddMenuButton(const std::string& caption, int width) {
        auto* item = new TdxBarButton(form);
        item->SetCaption(caption);
        item->OnClick = [this, caption](platform::TObject*) { clicks.push_back(caption); };
        TdxBarApplicationMenuButton* button = menu->buttons->AddButton();
        button->SetItem(item);
        button->SetWidth(width);
        return item;
    }

    // Creates the window, then sets its position, then shows it, and pumps the messages so that
    // the layout is settled when the caller measures. It gives null when the created control is
    // not an application menu window, which is why callers wrap it in ASSERT_TRUE.
    TdxBarApplicationMenuControl* Open(int x = 40, int y = 60) {
        menu->links->CreateBarControl();
        window = dynamic_cast<TdxBarApplicationMenuControl*>(RealBarControl(menu->links->BarControl()));
        if (!window) return nullptr;
        // Taken before the window is shown, so that a window which closes itself later can be
        // recognised without touching its pointer.
        windowAlive = window->LifeToken();
        window->SetShowPosition(x, y);
        window->ShowPopupWindow();
        Pump();
        return window;
    }

    TestApplicationMenu* menu = nullptr;
    TdxBarExtraPaneListItem* recent = nullptr;
    // Not an owning pointer. Tests that have closed the window set it back to null, which makes
    // TearDown leave it alone.
    TdxBarApplicationMenuControl* window = nullptr;
    // Expires with the window, and so tells whether the plain pointer above may still be used.
    std::weak_ptr<void> windowAlive;
};

TEST_F(ApplicationMenuTest, ShowsTheCommandsBesideTheExtraPaneOfRecentFiles) {
    // A pixel width of 0 hands the decision to the ratio, and a ratio of 1.0 makes the pane
    // exactly as wide as the commands.
    menu->pane.Width = 0;
    menu->pane.WidthRatio = 1.0;
    ASSERT_TRUE(Open());
    ASSERT_TRUE(window->HandleAllocated());
    EXPECT_TRUE(platform::IsWindowVisible(window->WindowHandle()));
    const TRect items = window->ItemsRect();
    const TRect pane = window->ExtraPaneRect();
    EXPECT_EQ(pane.Left, items.Right);
    EXPECT_EQ(window->ExtraPaneWidth(), pane.Width());
    EXPECT_EQ(window->ExtraPaneWidth(), items.Width());
    TdxBarExtraPaneDockControl* site = window->ExtraPaneDockControl();
    ASSERT_TRUE(site);
    ASSERT_TRUE(site->HandleAllocated());
    EXPECT_TRUE(platform::IsWindowVisible(site->WindowHandle()));
    // The site is a child of the menu window, so its bounds and the pane's rectangle are in the
    // same coordinates and can be compared directly.
    EXPECT_EQ(site->BoundsRect(), pane);
    TdxBarExtraPaneControl* paneWindow = site->PaneControl();
    ASSERT_TRUE(paneWindow);
    EXPECT_EQ(paneWindow->ClientRect().Width(), pane.Width());
    // The label and one row per entry, as a column.
    TdxBarItemLinks* paneLinks = paneWindow->ItemLinks();
    ASSERT_EQ(paneLinks->Count(), 4);
    // Link 0 is the label, so the first file stands at link 1 and gets the number 1 as its
    // accelerator in front of its display text.
    EXPECT_EQ(paneLinks->LinkAt(1)->Item()->Caption(), "&1 Городские.ktr");
    EXPECT_EQ(paneLinks->LinkAt(1)->ItemRect().Left, paneLinks->LinkAt(2)->ItemRect().Left);
    EXPECT_LT(paneLinks->LinkAt(1)->ItemRect().Top, paneLinks->LinkAt(2)->ItemRect().Top);
    EXPECT_EQ(recent->Items()->Count(), 3);
    // Compares addresses: the item must give back the very entry the menu owns, not a copy of it.
    EXPECT_EQ(recent->Entry(2), menu->entries[2].get());
    SaveScreen("menus_application_menu.png");
}

// A pixel width follows the text size; a ratio outside 0..1 or a pane
// wider than the screen leaves the commands their room on the screen.
TEST_F(ApplicationMenuTest, ThePaneWidthComesFromPixelsOrTheRatioAndKeepsToTheScreen) {
    // This first opening only takes measurements. The expected widths below are built from them,
    // so the test does not depend on the font or the painter's borders.
    ASSERT_TRUE(Open());
    const int items = window->ItemsRect().Width();
    const int text = window->TextSizeValue();
    const int base = window->ActivePainter()->BaseTextSize();
    // What is left of the window's width after the commands and the pane, that is, its borders. It
    // does not depend on the pane's width, so it holds for the cases below too.
    const int frame = window->Width() - items - window->ExtraPaneWidth();
    const int screenWidth = WorkAreaAtPoint({0, 0}).Width();
    window->HideWindow();
    Pump();
    window = nullptr;
    struct Case {
        int width;
        double ratio;
        int expected;
    };
    // A pixel width other than 0 wins over the ratio and is scaled by the text size: 150 at text
    // size 12 over a base of 8 gives 225. Without one, the ratio is held to 0..1, so 1.5 counts as
    // 1 and -2.0 as 0. By default nearbyint rounds halves to even, so commands 101 wide give 50 at
    // ratio 0.5. The 100000 case gets just what the screen has left beside the commands and the
    // borders.
    for (const Case& c : {Case{0, 0.5, static_cast<int>(std::nearbyint(0.5 * items))}, Case{0, 0.0, 0},
                          Case{0, 1.5, items}, Case{0, -2.0, 0}, Case{150, 0.5, platform::MulDiv(150, text, base)},
                          Case{100000, 0.5, screenWidth - items - frame}}) {
        menu->pane.Width = c.width;
        menu->pane.WidthRatio = c.ratio;
        // Opened at x = 0, so that the widest pane can use the full width of the work area without
        // the window being moved.
        ASSERT_TRUE(Open(0, 60));
        EXPECT_EQ(window->ExtraPaneWidth(), c.expected) << c.width << " " << c.ratio;
        // The limit is taken from the pane alone; the commands keep the width measured at the
        // start.
        EXPECT_EQ(window->ItemsRect().Width(), items) << c.width << " " << c.ratio;
        EXPECT_LE(window->WindowRect().Right, screenWidth) << c.width << " " << c.ratio;
        window->HideWindow();
        Pump();
        window = nullptr;
    }
}

// A skin gives the buttons their room below the commands.
class ButtonRowPainter : public TdxBarEnhancedPainter {
public:
    // The fourth value is the room at the bottom: 30 pixels kept free under the commands, where
    // the button row goes.
    void AppMenuContentOffsets(TRect& offsets) override { offsets = {0, 0, 0, 30}; }
};

TEST_F(ApplicationMenuTest, TheButtonsThatFitStandRightAlignedAndTheRestAreHidden) {
    // The window keeps using this local object, so each pass hides its window before the test can
    // return.
    ButtonRowPainter painter;
    // With no pane beside them, the row has only the width of the commands to share out.
    menu->pane.WidthRatio = 0.0;
    struct Case {
        std::vector<int> widths;
        int shown;
    };
    // Two buttons of 60 need 126 with the gap of 6 and are expected to fit; a third would need 192
    // and is dropped. In the last case the button of 500 has no room, and the one of 20 after it
    // is hidden as well: the first that does not fit ends the row.
    for (const Case& c : {Case{{40}, 1}, Case{{50, 50}, 2}, Case{{60, 60, 60}, 2}, Case{{500, 20}, 0}}) {
        menu->buttons->Clear();
        for (std::size_t i = 0; i < c.widths.size(); ++i)
            AddMenuButton("Кнопка " + std::to_string(i + 1), c.widths[i]);
        // The steps of Open are written out here because the painter has to be set between making
        // the window and showing it.
        menu->links->CreateBarControl();
        window = dynamic_cast<TdxBarApplicationMenuControl*>(RealBarControl(menu->links->BarControl()));
        ASSERT_TRUE(window);
        windowAlive = window->LifeToken();
        window->SetOwnPainter(&painter);
        window->SetShowPosition(40, 60);
        window->ShowPopupWindow();
        Pump();
        const TRect row = window->ButtonsRect();
        EXPECT_EQ(row.Top, window->ItemsRect().Bottom + 4);
        TdxBarItemLinks* links = window->ButtonLinks();
        // Hidden buttons keep their links, so the count matches the widths given; only an empty
        // rectangle marks a button as not shown.
        ASSERT_EQ(links->Count(), static_cast<int>(c.widths.size()));
        int shown = 0;
        for (int i = 0; i < links->Count(); ++i) {
            const TRect& rect = links->LinkAt(i)->ItemRect();
            if (platform::IsRectEmpty(&rect)) continue;
            ++shown;
            EXPECT_EQ(rect.Width(), c.widths[i]);
            EXPECT_EQ(rect.Top, row.Top);
            EXPECT_EQ(rect.Bottom, row.Bottom);
            // Shown buttons come without holes from index 0, so the previous link is always a
            // shown one and its right edge is a valid start for the gap of 6.
            if (i > 0) { EXPECT_EQ(links->LinkAt(i - 1)->ItemRect().Right + 6, rect.Left); }
        }
        EXPECT_EQ(shown, c.shown) << c.widths.size();
        // For the same reason shown - 1 is the index of the last visible button, the one that must
        // touch the right end of the row.
        if (shown > 0) { EXPECT_EQ(links->LinkAt(shown - 1)->ItemRect().Right, row.Right); }
        // A click on a shown button runs its item.
        if (shown > 0) {
            clicks.clear();
            ClickOn(links->LinkAt(0));
            EXPECT_EQ(clicks, std::vector<std::string>{"Кнопка 1"});
        }
        // The click above may already have closed the window, so its life token is asked before
        // the pointer is used.
        if (!windowAlive.expired()) window->HideWindow();
        Pump();
        window = nullptr;
    }
}

TEST_F(ApplicationMenuTest, AcceleratorsReachTheCommandsThePaneAndTheButtons) {
    AddMenuButton("&9 Параметры", 80);
    ASSERT_TRUE(Open());
    TdxBarItemLinks* paneLinks = window->ExtraPaneDockControl()->PaneControl()->ItemLinks();
    struct Case {
        std::uint16_t key;
        TdxBarItemLink* expected;
    };
    // In the pane the digit equals the link index, because the label takes index 0. No caption
    // uses 7, so that key must find nothing.
    for (const Case& c : {Case{'1', paneLinks->LinkAt(1)}, Case{'3', paneLinks->LinkAt(3)},
                          Case{'9', window->ButtonLinks()->LinkAt(0)}, Case{'7', nullptr}}) {
        // Starts as true so that a call which finds a link has to clear it. For the key without a
        // match the flag is not checked.
        bool ambiguous = true;
        EXPECT_EQ(window->FindUniqueAccelLink(c.key, {}, ambiguous, nullptr), c.expected) << char(c.key);
        EXPECT_FALSE(ambiguous && c.expected) << char(c.key);
    }
}

// An accelerator of a file in the pane selects it there; one of a button in
// the bottom row clicks the button, through the window that holds it.
TEST_F(ApplicationMenuTest, AnAcceleratorSelectsInThePaneAndClicksAButtonOfTheRow) {
    AddMenuButton("&9 Параметры", 80);
    ASSERT_TRUE(Open());
    TdxBarExtraPaneControl* paneWindow = window->ExtraPaneDockControl()->PaneControl();
    TdxBarItemLinks* paneLinks = paneWindow->ItemLinks();
    // Link 2 is the second file. Being selected must not run anything, so clicks stays empty until
    // the button's turn.
    window->SelectByAccelerator(paneLinks->LinkAt(2)->Control(), true);
    Pump();
    ASSERT_TRUE(paneWindow->SelectedControl());
    EXPECT_EQ(paneWindow->SelectedControl()->ItemLink(), paneLinks->LinkAt(2));
    EXPECT_TRUE(clicks.empty());
    window->SelectByAccelerator(window->ButtonLinks()->LinkAt(0)->Control(), false);
    Pump();
    // The logged text is the whole caption, with its ampersand and digit. Exactly one entry also
    // shows that the button ran once.
    EXPECT_EQ(clicks, (std::vector<std::string>{"&9 Параметры"}));
    // The pointer is dropped after the click, so TearDown does not try to hide this window.
    window = nullptr;
}

// The keys walk the commands, the pane's files and the buttons as one
// cycle; Left and Right move between the commands and the pane. The pane's
// site answers as the last child of the menu.
TEST_F(ApplicationMenuTest, TheKeysWalkTheCommandsThePaneAndTheButtonsAsOneCycle) {
    ButtonRowPainter painter;
    AddMenuButton("&9 Параметры", 80);
    // At 500 pixels this button is too wide for the row, and it comes last so that it does not
    // push out the one before it.
    AddMenuButton("&0 Выход", 500);
    menu->links->CreateBarControl();
    window = dynamic_cast<TdxBarApplicationMenuControl*>(RealBarControl(menu->links->BarControl()));
    ASSERT_TRUE(window);
    windowAlive = window->LifeToken();
    // As in the button row test, the painter is set before the window is shown, so the first
    // layout already leaves room for the buttons.
    window->SetOwnPainter(&painter);
    window->SetShowPosition(40, 60);
    window->ShowPopupWindow();
    Pump();
    auto* helper = dynamic_cast<TdxBarApplicationMenuControlAccessibilityHelper*>(window->AccessibilityHelper());
    ASSERT_TRUE(helper);
    TdxBarExtraPaneDockControl* site = window->ExtraPaneDockControl();
    TdxBarAccessibilityHelper* siteHelper = site->AccessibilityHelper();
    ASSERT_TRUE(dynamic_cast<TdxBarExtraPaneDockControlAccessibilityHelper*>(siteHelper));
    EXPECT_EQ(siteHelper->BarParent(), helper);
    long children = 0;
    // The call reports success as 0 and delivers the count through its argument.
    ASSERT_EQ(helper->get_accChildCount(&children), 0);
    EXPECT_EQ(children, window->ItemLinks()->ShownCount() + 1);

    TdxBarItemLinks* pane = site->PaneControl()->ItemLinks();
    // The expected order of the walk: five commands, three files and one button, nine links in
    // all. The pane is taken from index 1 because its label cannot be a stop.
    std::vector<TdxBarItemLink*> cycle;
    for (int i = 0; i < window->ItemLinks()->Count(); ++i) cycle.push_back(window->ItemLinks()->LinkAt(i));
    for (int i = 1; i < pane->Count(); ++i) cycle.push_back(pane->LinkAt(i));
    // The second button has no room: it is not in the cycle.
    cycle.push_back(window->ButtonLinks()->LinkAt(0));
    ASSERT_TRUE(platform::IsRectEmpty(&window->ButtonLinks()->LinkAt(1)->ItemRect()));
    // Without a starting link, a step forward begins at the first command.
    EXPECT_EQ(helper->AdjacentLink(nullptr, true), cycle.front());
    // Each neighbouring pair is tried in both directions. The remainder closes the ring: from
    // index 8 the next is 9 % 9 = 0, so the button leads back to the first command and the first
    // command back to the button.
    for (std::size_t i = 0; i < cycle.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(helper->AdjacentLink(cycle[i], true), cycle[(i + 1) % cycle.size()]);
        EXPECT_EQ(helper->AdjacentLink(cycle[(i + 1) % cycle.size()], false), cycle[i]);
    }

    // Right from a command goes into the pane, Left comes back to the
    // first command; Down walks on from where the selection is.
    window->FocusControl(window->ItemLinks()->LinkAt(2)->Control());
    // False means to the right here, true to the left. The selection must land on the first file,
    // past the label at index 0.
    helper->NavigateHorizontally(false);
    Pump();
    TdxBarItemControl* inPane = site->PaneControl()->SelectedControl();
    ASSERT_TRUE(inPane);
    EXPECT_EQ(inPane->ItemLink(), pane->LinkAt(1));
    helper->NavigateVertically(false, false);
    Pump();
    ASSERT_TRUE(site->PaneControl()->SelectedControl());
    EXPECT_EQ(site->PaneControl()->SelectedControl()->ItemLink(), pane->LinkAt(2));
    // The walk started from the command at index 2, but coming back does not restore it: the first
    // command is selected.
    helper->NavigateHorizontally(true);
    Pump();
    ASSERT_TRUE(window->SelectedControl());
    EXPECT_EQ(window->SelectedControl()->ItemLink(), window->ItemLinks()->LinkAt(0));
    SaveScreen("menus_application_menu_keys.png");
    // The painter goes with the test.
    window->HideWindow();
    Pump();
    window = nullptr;
}

// More recent files than commands: the menu grows so that every entry shows.
TEST_F(ApplicationMenuTest, ALongPaneMakesTheMenuTaller) {
    // Adds numbers 4 to 12 to the three files from SetUp, twelve entries in all. As there, the
    // pane gets the pointer before the menu takes ownership.
    for (int i = 0; i < 9; ++i) {
        auto entry = std::make_unique<TdxBarExtraPaneEntry>();
        entry->DisplayText = "Маршрут " + std::to_string(i + 4) + ".ktr";
        menu->pane.Entries.push_back(entry.get());
        menu->entries.push_back(std::move(entry));
    }
    menu->pane.WidthRatio = 1.0;
    ASSERT_TRUE(Open());
    TdxBarExtraPaneControl* pane = window->ExtraPaneDockControl()->PaneControl();
    TdxBarItemLinks* links = pane->ItemLinks();
    // Twelve files and the label.
    ASSERT_EQ(links->Count(), 13);
    EXPECT_GE(window->ExtraPaneRect().Height(), pane->ContentHeight());
    for (int i = 0; i < links->Count(); ++i) {
        const TRect& rect = links->LinkAt(i)->ItemRect();
        EXPECT_FALSE(platform::IsRectEmpty(&rect)) << i;
        // Together with the check for empty rectangles this proves that each row lies within the
        // pane's visible height, with nothing left to scroll to.
        EXPECT_LE(rect.Bottom, pane->ClientHeight()) << i;
    }
    SaveScreen("menus_application_menu_long_pane.png");
}

TEST_F(ApplicationMenuTest, WhileCustomizingTheMenuMakesNoPaneNorInternalBar) {
    // Taken before any menu window exists, as the base for both counts below.
    const int bars = manager->Bars()->Count();
    manager->SetCustomizing(true);
    {
        // The inner scope destroys this window before customizing is switched off, so it cannot
        // affect the second half of the test.
        TdxBarApplicationMenuControl customizing(nullptr, manager);
        EXPECT_FALSE(customizing.ExtraPaneDockControl());
        EXPECT_FALSE(customizing.InternalBar());
        EXPECT_EQ(manager->Bars()->Count(), bars);
        // The links for the bottom buttons are made even now; only the pane and the internal bar
        // are left out.
        EXPECT_TRUE(customizing.ButtonLinks());
    }
    manager->SetCustomizing(false);
    // Made the same way but with customizing off, and never shown, so the internal bar must come
    // from the constructor itself.
    TdxBarApplicationMenuControl shown(nullptr, manager);
    ASSERT_TRUE(shown.InternalBar());
    // The internal bar is counted among the manager's bars, which is why it has to be hidden and
    // closed to both kinds of customizing.
    EXPECT_EQ(manager->Bars()->Count(), bars + 1);
    EXPECT_TRUE(shown.InternalBar()->Hidden());
    EXPECT_FALSE(shown.InternalBar()->AllowCustomizing());
    EXPECT_FALSE(shown.InternalBar()->AllowQuickCustomizing());
}

}  // namespace
}  // namespace bars::testing
