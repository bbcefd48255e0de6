// Key tips shown in their windows over the main frame's menu bar: a lone
// Alt shows a tip over each entry, typing narrows them, a complete tip runs
// its entry or opens its menu with the menu's own tips, and Escape takes
// every window away. The bars of the program show no key tips: here the
// menu bar's windows are given a set of key-tip windows.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/user/input.h"
#include "platform/user/keys.h"
#include "platform/user/window.h"
#include "ui/bars/access/access_seams.h"
#include "ui/bars/access/key_tip_windows.h"
#include "ui/bars/core/bar.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/core/bar_windows.h"
#include "ui/bars/items/bar_buttons.h"
#include "ui/bars/items/bar_item.h"
#include "ui/bars/items/bar_sub_items.h"
#include "ui/bars/items/item_links.h"
#include "ui/bars/manager/tests/manager_test_support.h"
#include "ui/bars/navigation/navigation_controller.h"
#include "ui/bars/windows/bar_control.h"
#include "ui/bars/windows/toolbar_control.h"

namespace bars::testing {
namespace {

using namespace platform;

// Every bar window of the frame's manager shows its tips in these windows.
class TipShowingSeams : public TdxBarAccessSeams {
public:
    explicit TipShowingSeams(TdxBarManager* manager) : manager_(manager) {}
    IdxBarKeyTipWindowsManager* KeyTipWindows(TCustomdxBarControl* control) override {
        return control && control->BarManager() == manager_ ? &windows : nullptr;
    }
    TdxBarKeyTipWindowsManager windows;

private:
    TdxBarManager* manager_;
};

class KeyTipWindowsTest : public ManagerRoadTest {
protected:
    void SetUp() override {
        ManagerRoadTest::SetUp();
        seams = std::make_unique<TipShowingSeams>(manager);
        SetBarAccessSeams(seams.get());
        SetKeyboardLayout(KeyboardLayout::Russian);
    }
    void TearDown() override {
        BarNavigationController().StopKeyboardHandling();
        SetBarAccessSeams(nullptr);
        seams.reset();
        ManagerRoadTest::TearDown();
    }
    // The texts of the shown tips, in order.
    std::vector<std::string> Shown() {
        std::vector<std::string> texts;
        for (TdxBarKeyTipWindow* window : seams->windows.Windows()) {
            EXPECT_TRUE(window->HandleAllocated() && IsWindowVisible(window->WindowHandle())) << window->Text();
            texts.push_back(window->Text());
        }
        return texts;
    }
    TdxBarKeyTipWindow* Tip(const std::string& text) {
        for (TdxBarKeyTipWindow* window : seams->windows.Windows())
            if (window->Text() == text) return window;
        return nullptr;
    }
    void LoneAlt() {
        Press(VK_MENU);
        Pump();
    }

    std::unique_ptr<TipShowingSeams> seams;
};

TEST_F(KeyTipWindowsTest, ALoneAltShowsATipOverEachEntryAndTypingNarrowsThem) {
    menuBar->ItemLinks()->LinkAt(2)->Item()->SetEnabled(false);  // "Окно"
    const HWND focus = GetFocus();
    LoneAlt();
    // "Порт" and "Помощь" share their letter: they are numbered.
    EXPECT_EQ(Shown(), (std::vector<std::string>{"М", "П1", "О", "П2"}));
    // Each tip stands centred on its entry, in front of every window; the
    // disabled entry's tip is greyed.
    TdxBarControl* bar = WindowOf(menuBar);
    for (int i = 0; i < 4; ++i) {
        const std::string text = std::vector<std::string>{"М", "П1", "О", "П2"}[static_cast<std::size_t>(i)];
        SCOPED_TRACE(text);
        TdxBarKeyTipWindow* tip = Tip(text);
        ASSERT_NE(tip, nullptr);
        const TRect& item = menuBar->ItemLinks()->LinkAt(i)->ItemRect();
        const TPoint centre = bar->ClientToScreen({(item.Left + item.Right) / 2, (item.Top + item.Bottom) / 2});
        TRect place{};
        GetWindowRect(tip->WindowHandle(), &place);
        EXPECT_LE(std::abs((place.Left + place.Right) / 2 - centre.X), 1);
        EXPECT_LE(std::abs((place.Top + place.Bottom) / 2 - centre.Y), 1);
        EXPECT_GE(place.Width(), place.Height());
        EXPECT_TRUE((GetWindowLongPtr(tip->WindowHandle(), GWL_EXSTYLE) & WS_EX_TOPMOST) != 0);
        EXPECT_EQ(tip->Enabled(), text != "О");
    }
    // The tips take no focus.
    EXPECT_EQ(GetFocus(), focus);
    SaveScreen("key_tips_menu_bar.png");
    // "П" leaves the two tips that begin with it; "2" runs "Помощь".
    Press('G');
    EXPECT_EQ(Shown(), (std::vector<std::string>{"П1", "П2"}));
    SaveScreen("key_tips_narrowed.png");
    Press('2');
    EXPECT_EQ(clicks["&Помощь"], 1);
    EXPECT_EQ(clicks["&Порт"], 0);
    EXPECT_TRUE(Shown().empty());
    EXPECT_FALSE(BarNavigationController().InKeyTipMode());
}

TEST_F(KeyTipWindowsTest, AnEntryWithAMenuOpensItWithTheMenusOwnTipsAndEscapeTakesThemAway) {
    LoneAlt();
    Press('V');  // "М"
    TCustomdxBarControl* menu = RealBarControl(ActiveBarWindow());
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(menu->IsPopup());
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Н", "С"}));
    SaveScreen("key_tips_submenu.png");
    // A letter no tip begins with changes nothing.
    Press('Z');
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Н", "С"}));
    Press(VK_ESCAPE);
    EXPECT_TRUE(Shown().empty());
    // The entry that opened the menu holds no tips of its own: the tips
    // end rather than leave a key-tip mode with nothing to type.
    EXPECT_FALSE(BarNavigationController().InKeyTipMode());
    EXPECT_EQ(clicks["menu &Сохранить"], 0);
    // The menu closed with its tips; the next Escape leaves the menu bar.
    EXPECT_EQ(RealBarControl(ActiveBarWindow()), WindowOf(menuBar));
    Press(VK_ESCAPE);
    EXPECT_EQ(ActiveBarWindow(), nullptr);
    // Tips again, and "С" in the menu runs "Сохранить".
    LoneAlt();
    Press('V');
    Press('C');
    EXPECT_EQ(clicks["menu &Сохранить"], 1);
    EXPECT_TRUE(Shown().empty());
}

TEST_F(KeyTipWindowsTest, EscapeInAnInnerMenusTipsClosesItAndShowsTheOuterMenusTipsAgain) {
    auto* route = static_cast<TdxBarSubItem*>(menuBar->ItemLinks()->ShownLink(0)->Item());
    auto* recent = new TdxBarSubItem(form);
    recent->SetCaption("&Последние");
    route->ItemLinks()->AddItem(recent);
    auto* file = new TdxBarButton(form);
    file->SetCaption("&Файл 1");
    file->OnClick = [this](TObject*) { ++clicks["file"]; };
    recent->ItemLinks()->AddItem(file);
    Pump();
    LoneAlt();
    Press('V');  // "М"
    TCustomdxBarControl* outer = RealBarControl(ActiveBarWindow());
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Н", "С", "П"}));
    Press('G');  // "П"
    TCustomdxBarControl* inner = RealBarControl(ActiveBarWindow());
    ASSERT_NE(inner, nullptr);
    ASSERT_NE(inner, outer);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Ф"}));
    SaveScreen("key_tips_inner_menu.png");
    Press(VK_ESCAPE);
    EXPECT_EQ(RealBarControl(ActiveBarWindow()), outer);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Н", "С", "П"}));
    EXPECT_TRUE(BarNavigationController().InKeyTipMode());
    // The outer menu's tips work again: "П" opens the inner menu, "Ф" runs
    // its file.
    Press('G');
    Press('A');
    EXPECT_EQ(clicks["file"], 1);
    EXPECT_TRUE(Shown().empty());
}

TEST(KeyTipWindowPlaceTest, TheAlignmentCodesPlaceTheTipAgainstItsBasePoint) {
    struct Case {
        int horz, vert;
        TRect place;
    };
    const TSize size{20, 16};
    for (const Case& c : {Case{0, 0, {100, 50, 120, 66}}, Case{1, 1, {100, 50, 120, 66}}, Case{2, 2, {90, 42, 110, 58}},
                          Case{3, 3, {80, 34, 100, 50}}, Case{2, 1, {90, 50, 110, 66}}}) {
        const TRect place = TdxBarKeyTipWindow::PlaceTip(size, {100, 50}, c.horz, c.vert);
        EXPECT_TRUE(EqualRect(&place, &c.place)) << c.horz << c.vert;
    }
}

}  // namespace
}  // namespace bars::testing
