// Clicks and drop-downs of button controls: a submenu click closes the menu
// chain before the item runs and survives what the closing frees; a
// drop-down survives the popup freeing its toolbar; checked buttons toggle
// before their event; the arrow part opens without running; drop-downs in a
// submenu open and close after 400 ms on the virtual clock.
#include <gtest/gtest.h>

#include "platform/forms/form.h"
#include "ui/bars/controls/button_controls.h"
#include "ui/bars/controls/tests/controls_test_support.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/core/tests/bars_test_support.h"
#include "ui/bars/items/bar_buttons.h"
#include "ui/bars/items/item_links.h"

namespace bars {
namespace {

using testing::TestBarWindow;

// Popping a menu up runs the test's handler in place of the menu's loop, and
// the menu's links are the test's.
class PopupServices : public testing::ControlWindowSeams {
public:
    // The rows for whatever menu is asked about. NewDropDownButton fills it, and a second call
    // there replaces the rows of the first.
    TdxBarItemLinks* popupLinks = nullptr;
    TdxBarItemLinks* PopupMenuItemLinks(platform::TComponent*) override { return popupLinks; }
    // Stores the arguments before PopupMenuAt is called, so they are already there for whatever
    // runs during the popup. Only the latest popup's values are kept.
    void PopupMenuFrom(platform::TComponent* menu, TdxBarItemControl* owner, int x, int y,
                       const platform::RECT* ownerBounds, bool showAnimation, int ownerHeight, int ownerWidth) override {
        opener = owner;
        // A popup without owner bounds is stored as -1 on every side, which differs from the
        // zeroes that mean no popup has come yet.
        clear = ownerBounds ? *ownerBounds : platform::RECT{-1, -1, -1, -1};
        animated = showAnimation;
        // The parameters come height first, while SIZE takes the width first.
        extent = {ownerWidth, ownerHeight};
        PopupMenuAt(menu, x, y);
    }
    TdxBarItemControl* opener = nullptr;
    platform::RECT clear{};
    bool animated = false;
    platform::SIZE extent{};
};

class ButtonControlsTest : public testing::ItemControlsTest {
protected:
    // One object is installed both as the services and as the bar seams, so calls arriving by
    // either way land in the same record.
    void SetUp() override {
        ItemControlsTest::SetUp();
        popup = &popups;
        services = popup;
        SetBarSeams(popup);
    }
    // The handler captures the caption by value: the parameter is a reference that may be gone
    // when the click comes.
    TdxBarButton* NewButton(TdxBarItemLinks* links, const std::string& caption, int image = 0) {
        auto* button = new TdxBarButton(form);
        Place(links, button, caption, image);
        button->OnClick = [this, caption](platform::TObject*) { log.push_back("Click " + caption); };
        return button;
    }
    // A button whose drop-down menu is a window of its own.
    TdxBarButton* NewDropDownButton(TdxBarItemLinks* links, const std::string& caption) {
        // The menu component gets no rows itself; they come from popupLinks. The fixture's menu,
        // menuWindow and popupLinks describe only the latest button made here, so a test that
        // makes several has to finish with one before the next.
        TdxBarButton* button = NewButton(links, caption);
        button->SetButtonStyle(bsDropDown);
        menu = new platform::TComponent(form);
        menu->SetName("Menu");
        popup->popupLinks = MakeLinks();
        NewButton(popup->popupLinks, "Пункт");
        menuWindow = MakeWindow(popup->popupLinks, wkSubMenu);
        button->SetDropDownMenu(menu);
        return button;
    }
    int Popups() const {
        int count = 0;
        // Searching backwards from position 0 can match only at the start of the record, and the
        // space keeps out longer words that merely begin with Popup.
        for (const std::string& call : popup->calls) count += call.rfind("Popup ", 0) == 0;
        return count;
    }

    PopupServices popups;
    PopupServices* popup = nullptr;
    platform::TComponent* menu = nullptr;
    TestBarWindow* menuWindow = nullptr;
    // Click handlers and the closing of menus write to the same list, so one comparison checks
    // both what happened and in which order.
    std::vector<std::string> log;
};

// Comparing the whole log also fails if the chain closes twice or the item runs twice.
TEST_F(ButtonControlsTest, ASubMenuClickClosesTheChainBeforeTheItemRuns) {
    TdxBarItemLinks* links = MakeLinks();
    NewButton(links, "Создать");
    TestBarWindow* submenu = MakeWindow(links, wkSubMenu);
    submenu->Layout();
    submenu->onCloseMenus = [this] { log.push_back("CloseMenus"); };
    submenu->ControlAt(0)->MouseEnter(0, 2, 2);
    submenu->ControlAt(0)->ControlClick(true, false);
    EXPECT_EQ((std::vector<std::string>{"CloseMenus", "Click Создать"}), log);
}

// What closing the chain frees, and what still runs.
struct ClosingCase {
    const char* name;
    bool freesWindow;  // the submenu with its controls
    bool freesCopy;    // the clicked link, a copy a container made
    bool freesItem;    // the item, made for the window
    // Whether the item's handler is expected, exactly once. In the cases below it is false only
    // where the item itself is freed.
    bool runs;
};

// Gives the test framework a readable name for a failing case in place of a dump of its bytes.
void PrintTo(const ClosingCase& c, std::ostream* os) { *os << c.name; }

class ClosingFreesTest : public ButtonControlsTest, public ::testing::WithParamInterface<ClosingCase> {};

// The window shows a second link to the same button, and that link names the container's link as
// its original. The handler notes which link the item reports while it runs, and the case decides
// whether that has to be the copy or the original.
TEST_P(ClosingFreesTest, TheClickRunsTheItemThroughWhatSurvives) {
    const ClosingCase& c = GetParam();
    TdxBarItemLinks* container = MakeLinks();
    TdxBarButton* button = NewButton(container, "Каскадом");
    TdxBarItemLink* original = container->LinkAt(0);
    TdxBarItemLinks* shown = MakeLinks();
    TdxBarItemLink* copy = shown->AddItem(button);
    copy->SetOriginalLink(original);
    TestBarWindow* submenu = MakeWindow(shown, wkSubMenu);
    submenu->Layout();
    TdxBarItemLink* runningLink = nullptr;
    button->OnClick = [&](platform::TObject*) {
        runningLink = button->ClickItemLink();
        log.push_back("Click");
    };
    submenu->onCloseMenus = [&] {
        if (c.freesWindow) FreeWindow(submenu);
        if (c.freesCopy) delete copy;
        if (c.freesItem) delete button;
    };
    TdxBarItemControl* control = submenu->ControlAt(0);
    control->MouseEnter(0, 2, 2);
    control->Click(true);

    EXPECT_EQ(c.runs, log == std::vector<std::string>{"Click"});
    if (c.runs) {
        // Only addresses are compared, so a freed copy is not read. With the window alone freed
        // the link is still the copy; with the copy freed too it is the original.
        EXPECT_EQ(c.freesCopy ? original : copy, runningLink) << "a freed copy hands over its original";
    }
    // The link is known only during the click and is cleared afterwards; the item can be asked
    // only if it still exists.
    if (!c.freesItem) { EXPECT_EQ(nullptr, button->ClickItemLink()); }
    // The control may be read only in the case where nothing was freed.
    if (!c.freesWindow && !c.freesItem && !c.freesCopy) { EXPECT_FALSE(control->Pressed()); }
}

// The last argument names each test after its case. The framework does not accept spaces in such
// names, hence the run-together words.
INSTANTIATE_TEST_SUITE_P(Closing, ClosingFreesTest,
                         ::testing::Values(ClosingCase{"nothing", false, false, false, true},
                                           ClosingCase{"window", true, false, false, true},
                                           ClosingCase{"windowAndCopy", true, true, false, true},
                                           ClosingCase{"item", true, false, true, false}),
                         [](const ::testing::TestParamInfo<ClosingCase>& info) { return info.param.name; });

// The handler replaces the control in the middle of that control's own click. Afterwards the test
// asks the window for the control again instead of using the pointer it clicked through.
TEST_F(ButtonControlsTest, AHandlerThatRebuildsTheToolbarLeavesThePressedFlagAlone) {
    TdxBarItemLinks* links = MakeLinks();
    TdxBarButton* button = NewButton(links, "Окно");
    TestBarWindow* toolbar = MakeWindow(links, wkToolbar);
    toolbar->Layout();
    int runs = 0;
    button->OnClick = [&](platform::TObject*) {
        ++runs;
        links->LinkAt(0)->RecreateControl();
    };
    TdxBarItemControl* control = toolbar->ControlAt(0);
    control->MouseEnter(0, 2, 2);
    control->ControlClick(true, false);
    EXPECT_EQ(1, runs);
    ASSERT_NE(nullptr, toolbar->ControlAt(0)) << "a new control";
    EXPECT_FALSE(toolbar->ControlAt(0)->Pressed());
}

// The popup frees the toolbar while DropDown is still running on one of its controls. After the
// call the control pointer is dead, so only the flag and the popup count are checked.
TEST_F(ButtonControlsTest, ADropDownWhoseToolbarIsFreedDuringThePopupTouchesNothing) {
    TdxBarItemLinks* links = MakeLinks();
    NewDropDownButton(links, "Открыть");
    TestBarWindow* toolbar = MakeWindow(links, wkToolbar);
    toolbar->Layout();
    bool freed = false;
    popup->onPopup = [&] {
        FreeWindow(toolbar);
        freed = true;
    };
    auto* control = static_cast<TdxBarButtonControl*>(toolbar->ControlAt(0));
    control->DropDown(true);
    EXPECT_TRUE(freed);
    EXPECT_EQ(1, Popups());
}

TEST_F(ButtonControlsTest, ADropDownMenuOpensBesideItsButtonAndFromTheKeyboardFocusesItsFirstCommand) {
    struct Case {
        const char* name;
        int kind;
        bool byMouse;
    };
    const Case cases[] = {
        {"toolbar, keyboard", wkToolbar, false},
        {"toolbar, mouse", wkToolbar, true},
        {"submenu, keyboard", wkSubMenu, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TdxBarItemLinks* links = MakeLinks();
        NewDropDownButton(links, "Открыть");
        TestBarWindow* window = MakeWindow(links, c.kind);
        window->Layout(10, 20);
        // Laying the menu out during the popup gives it the row that the keyboard cases expect to
        // be focused when DropDown returns.
        popup->onPopup = [&] { menuWindow->Layout(); };
        auto* control = static_cast<TdxBarButtonControl*>(window->ControlAt(0));
        control->SetShowAnimation(true);
        control->DropDown(c.byMouse);
        EXPECT_EQ(control, popup->opener);
        const platform::RECT item = control->ItemBounds();
        EXPECT_EQ(item, popup->clear) << "the button stays uncovered";
        EXPECT_TRUE(popup->animated);
        const bool beside = c.kind == wkSubMenu;
        // A submenu passes the item's width, a toolbar its height, and the other measure is 0. An
        // item 60 wide and 22 high gives {60, 0} in a submenu and {0, 22} on a toolbar.
        EXPECT_EQ(beside ? item.Right - item.Left : 0, popup->extent.cx);
        EXPECT_EQ(beside ? 0 : item.Bottom - item.Top, popup->extent.cy);
        EXPECT_EQ(c.byMouse ? nullptr : menuWindow->ControlAt(0), menuWindow->focused);
        // The item knows its owner control only while the menu is open; once DropDown returns it
        // is null again.
        EXPECT_EQ(nullptr, static_cast<TdxBarButton*>(control->Item())->DropDownOwnerControl());
        // Each round builds its own windows and menu, so these go before the next round overwrites
        // the fixture's pointers.
        FreeWindow(window);
        FreeWindow(menuWindow);
        delete menu;
    }
}

TEST_F(ButtonControlsTest, ACheckedButtonTogglesBeforeItsEvent) {
    TdxBarItemLinks* links = MakeLinks();
    TdxBarButton* button = NewButton(links, "Порт СОМ1");
    button->SetButtonStyle(bsChecked);
    // Replaces the logging handler of NewButton. It reads the state during the event, so "down" on
    // the first click shows that the toggle came first.
    button->OnClick = [&](platform::TObject*) { log.push_back(button->Down() ? "down" : "up"); };
    TestBarWindow* toolbar = MakeWindow(links, wkToolbar);
    toolbar->Layout();
    toolbar->ControlAt(0)->ControlClick(false, false);
    toolbar->ControlAt(0)->ControlClick(false, false);
    EXPECT_EQ((std::vector<std::string>{"down", "up"}), log);
}

TEST_F(ButtonControlsTest, TheArrowPartOpensTheMenuAndDoesNotRunTheItem) {
    TdxBarItemLinks* links = MakeLinks();
    NewDropDownButton(links, "Открыть");
    TestBarWindow* toolbar = MakeWindow(links, wkToolbar);
    toolbar->Layout();
    TdxBarItemControl* control = toolbar->ControlAt(0);
    const platform::TRect arrow = control->Parts()[1];
    // One pixel inside the arrow part's left edge; the assertion makes sure the arrow is hot
    // before anything is pressed.
    control->MouseEnter(0, arrow.Left + 1, 2);
    ASSERT_EQ(1, control->HotPartIndex());
    // The window's mouse down: the control becomes selected, the window goes
    // down, the control is pressed; the mouse up clicks it.
    bool handled = false;
    control->ParentMouseDown(false, handled);
    toolbar->downed = true;
    toolbar->leftButtonDown = true;
    control->Press(true, false);
    toolbar->leftButtonDown = false;
    control->Click(true);
    // The press and the release together make one popup: the click that ends the press must not
    // open the menu again.
    EXPECT_EQ(1, Popups());
    EXPECT_TRUE(log.empty()) << "the item did not run";

    // Moving back to x = 2 makes the main part hot, so the same Click call now runs the item.
    control->MouseMove(0, 2, 2);
    control->Click(true);
    EXPECT_EQ((std::vector<std::string>{"Click Открыть"}), log) << "the main part runs it";
}

TEST_F(ButtonControlsTest, HoveringAToolbarDoesNotOpenButWithAMenuOpenTheNextOpensAtOnce) {
    TdxBarItemLinks* links = MakeLinks();
    NewDropDownButton(links, "Открыть");
    TestBarWindow* toolbar = MakeWindow(links, wkToolbar);
    toolbar->Layout();
    TdxBarItemControl* control = toolbar->ControlAt(0);
    control->ControlActivate(false, true);
    // Well past the 400 ms that a submenu waits, so a merely delayed opening would show up here
    // too.
    Run(1000);
    EXPECT_EQ(0, Popups());
    control->ControlInactivate(false);

    // A window that is down stands for a menu already open. The clock does not advance before the
    // check, so the popup has to come from the activation itself.
    toolbar->downed = true;
    control->ControlActivate(false, true);
    EXPECT_EQ(1, Popups());
}

TEST_F(ButtonControlsTest, InASubMenuADropDownOpensAndClosesAfter400Ms) {
    TdxBarItemLinks* links = MakeLinks();
    NewDropDownButton(links, "Открыть");
    NewButton(links, "Закрыть");
    TestBarWindow* submenu = MakeWindow(links, wkSubMenu);
    submenu->Layout();
    auto* control = static_cast<TdxBarButtonControl*>(submenu->ControlAt(0));

    control->ControlActivate(false, true);
    // Checks on both sides of the limit: nothing at 390 ms, open at 390 + 20 = 410 ms.
    Run(390);
    EXPECT_EQ(0, Popups());
    Run(20);
    EXPECT_EQ(1, Popups());
    EXPECT_TRUE(control->IsDroppedDown());

    control->ControlInactivate(false);
    Run(390);
    EXPECT_TRUE(control->IsDroppedDown()) << "still open before 400 ms";
    // The close was due 10 ms later. Entering again has to cancel it, and the 500 ms that follow
    // would reveal a close still waiting. The popup count stays 1, so the open menu is not opened
    // a second time.
    control->ControlActivate(false, true);
    Run(500);
    EXPECT_TRUE(control->IsDroppedDown()) << "re-entering cancelled the close";
    EXPECT_EQ(1, Popups());

    control->ControlInactivate(false);
    Run(410);
    EXPECT_FALSE(control->IsDroppedDown());
    // Only the last leaving may hide the menu, and only once.
    EXPECT_EQ(1, std::count(menuWindow->calls.begin(), menuWindow->calls.end(), "HideWindow"));
}

// The control goes before its 400 ms are over, and the clock then runs past them. An opening still
// waiting would reach a freed control.
TEST_F(ButtonControlsTest, AControlFreedWhileItsOpenWaitsIsForgotten) {
    TdxBarItemLinks* links = MakeLinks();
    NewDropDownButton(links, "Открыть");
    TestBarWindow* submenu = MakeWindow(links, wkSubMenu);
    submenu->Layout();
    submenu->ControlAt(0)->ControlActivate(false, true);
    links->LinkAt(0)->FreeControl();
    Run(500);
    EXPECT_EQ(0, Popups());
}

}  // namespace
}  // namespace bars
