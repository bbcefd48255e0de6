// What the hooks and the bars ask of the customization dialog, the design
// controller, the combo controls and the painters, answered by those classes
// themselves: a real manager with its own dock sites and services, the real
// hooks, and injected input.
#include <gtest/gtest.h>

#include "platform/forms/form.h"
#include "platform/rtl/stringlist.h"
#include "platform/user/input.h"
#include "platform/user/keys.h"
#include "platform/user/messages.h"
#include "platform/user/window.h"
#include "ui/bars/controls/combo_controls.h"
#include "ui/bars/core/bar.h"
#include "ui/bars/core/bar_item_registry.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/core/bar_seams.h"
#include "ui/bars/core/bar_component.h"
#include "ui/bars/customize/customization_form_base.h"
#include "ui/bars/design/quick_customization.h"
#include "ui/bars/hooks/bar_hooks.h"
#include "ui/bars/items/bar_buttons.h"
#include "ui/bars/items/bar_combo_items.h"
#include "ui/bars/items/drop_down_list_box.h"
#include "ui/bars/items/item_links.h"
#include "ui/bars/windows/tests/windows_test_support.h"
#include "ui/bars/windows/toolbar_control.h"

namespace bars::testing {
namespace {

using namespace platform;

// A button that notes whether the manager's update lock held each time its
// enabled state changed.
class LockNotingButton : public TdxBarButton {
public:
    using TdxBarButton::TdxBarButton;
    // The lock is read before the base class reacts, so an entry shows the state in which the
    // change arrived. A button without a manager notes false.
    void EnabledChanged() override {
        locked.push_back(BarManager() && BarManager()->LockUpdateCount() > 0);
        TdxBarButton::EnabledChanged();
    }
    std::vector<bool> locked;
};

// Swaps the manager of the base fixture for one built on the default seams, and gives the tests
// helpers that work through injected mouse and key input. The helpers pump messages after the
// input, so a test can check the result as soon as they return.
class HookAnswersTest : public WindowsTest {
protected:
    void SetUp() override {
        WindowsTest::SetUp();
        // The old manager has to go before the seams change: a manager made under one set of seams
        // would otherwise be taken down under another.
        delete manager;
        // The seams the program runs on.
        SetBarSeams(nullptr);
        services = nullptr;
        // The registration ties the combo item to its control class. Without it the combo test
        // could not count on link->Control() being a TdxBarComboControl.
        BarItemList()->Register(TdxBarCombo::StaticClass(), TdxBarComboControl::StaticClass(), true);
        manager = new TdxBarManager(form);
        manager->SetImages(images.get());
    }
    void TearDown() override {
        // A test may end with customizing still on. Its dialog is closed and the messages pumped
        // while the manager and its form still exist, and only then does the base fixture take
        // them down.
        if (TdxBarCustomCustomizationForm* dialog = CustomizationForm()) dialog->Close();
        Pump();
        WindowsTest::TearDown();
    }

    // The item's rectangle is in the client coordinates of its bar window, while injected mouse
    // input takes screen coordinates. A link from 10 to 40 across gives 25, which is then moved by
    // the window's origin.
    TPoint Centre(TdxBarItemLink* link) {
        const TRect rect = link->ItemRect();
        return link->BarControl()->ClientToScreen({(rect.Left + rect.Right) / 2, (rect.Top + rect.Bottom) / 2});
    }
    // A customizable toolbar of three buttons, shown.
    TdxBar* CustomizableBar() {
        // Customizing is switched on both for the manager and for the bar, before the bar is
        // shown.
        manager->SetCanCustomize(true);
        TdxBar* bar = AddBar("Стандартная", dsTop);
        bar->SetAllowCustomizing(true);
        for (const char* caption : {"Создать", "Открыть", "Сохранить"}) AddButton(bar, caption);
        bar->SetVisible(true);
        Pump();
        return bar;
    }
    // Customizing through the manager's switch: the dialog it opened.
    TdxBarCustomCustomizationForm* Customize() {
        // Returns null when the switch opened no dialog, so callers assert the result before they
        // use it.
        manager->SetCustomizing(true);
        Pump();
        return CustomizationForm();
    }
    // The move is pumped before the click, so the bar has handled the pointer's arrival over the
    // link by the time the button goes down.
    void ClickLink(TdxBarItemLink* link) {
        const TPoint point = Centre(link);
        screen->MoveMouse(point.X, point.Y);
        Pump();
        screen->Click(point.X, point.Y);
        Pump();
    }
    void Press(UINT key) {
        screen->KeyDown(key);
        screen->KeyUp(key);
        Pump();
    }
};

// The dialog has disabled the form, and a disabled window gets no mouse input of its own. The
// selection therefore has to come about through the hooks, and it must not cost the dialog its
// activation.
TEST_F(HookAnswersTest, WhileTheDialogIsActiveAClickOnACustomizedBarSelectsItsLink) {
    TdxBar* bar = CustomizableBar();
    TdxBarCustomCustomizationForm* dialog = Customize();
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(GetActiveWindow(), dialog->Handle());
    ASSERT_FALSE(IsWindowEnabled(form->Handle())) << "the dialog disables the bars' form";
    EXPECT_TRUE(BarHookSeams().IsCustomizationFormActive());
    TdxBarItemLink* second = bar->ItemLinks()->LinkAt(1);
    ClickLink(second);
    EXPECT_EQ(manager->SelectedLinkOfThisManager(), second);
    EXPECT_EQ(GetActiveWindow(), dialog->Handle()) << "the click leaves the dialog in front";
}

// A press routed to a customized bar brings the dialog to the front.
TEST_F(HookAnswersTest, TheDialogComesToTheFrontWhenAClickIsRoutedToABar) {
    CustomizableBar();
    TdxBarCustomCustomizationForm* dialog = Customize();
    ASSERT_NE(dialog, nullptr);
    // The new form takes the activation, as the next line asserts. Without it the dialog would be
    // in front already and the call below would prove nothing.
    TForm* other = MakeForm();
    ASSERT_EQ(GetActiveWindow(), other->Handle());
    EXPECT_FALSE(BarHookSeams().IsCustomizationFormActive());
    BarHookSeams().BringCustomizationFormToFront();
    Pump();
    EXPECT_EQ(GetActiveWindow(), dialog->Handle());
    EXPECT_TRUE(BarHookSeams().IsCustomizationFormActive());
    delete other;
}

// WM_ACTIVATEAPP is sent straight to the dialog, with 1 for the application becoming active and 0
// for its losing the focus. The order 1, 0, 1 shows that the selection survives the first, is
// dropped by the second and is not restored by the third.
TEST_F(HookAnswersTest, TheApplicationLosingTheFocusLetsTheSelectedLinkGo) {
    TdxBar* bar = CustomizableBar();
    TdxBarCustomCustomizationForm* dialog = Customize();
    ASSERT_NE(dialog, nullptr);
    TdxBarItemLink* second = bar->ItemLinks()->LinkAt(1);
    ClickLink(second);
    ASSERT_EQ(manager->SelectedLinkOfThisManager(), second);
    // Coming back active keeps a selection the link still reports.
    SendMessage(dialog->Handle(), WM_ACTIVATEAPP, 1, 0);
    EXPECT_EQ(manager->SelectedLinkOfThisManager(), second);
    SendMessage(dialog->Handle(), WM_ACTIVATEAPP, 0, 0);
    EXPECT_EQ(manager->SelectedLinkOfThisManager(), nullptr);
    SendMessage(dialog->Handle(), WM_ACTIVATEAPP, 1, 0);
    EXPECT_EQ(manager->SelectedLinkOfThisManager(), nullptr);
}

// Runs the whole path of a choice: a click on the drop-down part opens the list, two Down keys
// move it from entry 0 to entry 2, and Return closes it and hands the index and its text to the
// combo.
TEST_F(HookAnswersTest, AnEntryChosenFromAComboListByKeysBecomesItsIndex) {
    TdxBar* bar = AddBar("Поиск", dsTop);
    auto* combo = new TdxBarCombo(form);
    combo->SetWidth(150);
    for (const char* kind : {"Городской", "Пригородный", "Междугородный"}) combo->Items()->Add(kind);
    combo->SetItemIndex(0);
    TdxBarItemLink* link = bar->ItemLinks()->AddItem(combo);
    bar->SetVisible(true);
    Pump();
    auto* control = dynamic_cast<TdxBarComboControl*>(link->Control());
    ASSERT_NE(control, nullptr);
    // The rectangles of the control's parts are in the bar window's client coordinates, hence the
    // conversion through the link's bar and not through the combo.
    const TRect& button = control->Parts()[epDropDown];
    const TPoint point = link->BarControl()->ClientToScreen({(button.Left + button.Right) / 2, (button.Top + button.Bottom) / 2});
    screen->MoveMouse(point.X, point.Y);
    Pump();
    screen->Click(point.X, point.Y);
    Pump();
    ASSERT_TRUE(combo->IsDroppedDown());
    Press(VK_DOWN);
    Press(VK_DOWN);
    // The list's own index is checked before Return, so a failure tells whether the moving or the
    // accepting went wrong.
    EXPECT_EQ(combo->ListBox()->ItemIndex(), 2);
    Press(VK_RETURN);
    EXPECT_FALSE(combo->IsDroppedDown());
    EXPECT_EQ(combo->ItemIndex(), 2);
    EXPECT_EQ(combo->Text(), "Междугородный");
}

// What a floating bar's frame takes is what its window's frame takes: the
// manager keeps windowless floating bars on the screen by it.
TEST_F(HookAnswersTest, AFloatingBarsBorderIsThePaintersFrame) {
    TdxBar* bar = AddBar("Плавающая", dsNone);
    AddButton(bar, "Создать");
    bar->SetVisible(true);
    Pump();
    TdxBarControl* window = WindowOf(bar);
    ASSERT_NE(window, nullptr);
    // Guards the comparison below: for a window without a frame both sides could be 0 and agree
    // without proving anything.
    ASSERT_GT(window->Width() - window->ClientWidth(), 0);
    // The border counts both sides together: a window 120 wide with a client area of 112 has a
    // border of 8.
    EXPECT_EQ(bar->FloatBorderWidth(), window->Width() - window->ClientWidth());
    EXPECT_EQ(bar->FloatBorderHeight(), window->Height() - window->ClientHeight());
}

// The user is changing the toolbar in the open quick-customization popup:
// a group's members change at once rather than under the manager's lock.
TEST_F(HookAnswersTest, AGroupChangesItsMembersUnlockedWhileTheQuickCustomizationPopupIsOpen) {
    TdxBar* bar = AddBar("Маршрут", dsTop);
    for (const char* caption : {"Открыть", "Сохранить"}) AddButton(bar, caption);
    bar->SetVisible(true);
    Pump();
    auto* member = new LockNotingButton(form);
    auto* group = new TdxBarGroup(form);
    group->SetParentComponent(manager);
    group->AddMember(member);
    // The first change is made with no popup open and is expected under the lock. It gives the
    // first entry of the list checked at the end, and leaves the group disabled so that enabling
    // it later is a real change.
    group->SetEnabled(false);
    const TRect bounds = WindowOf(bar)->WindowRect();
    // The popup is anchored to a strip 12 wide at the right end of the bar's window, given in
    // screen coordinates.
    ASSERT_NE(ShowQuickCustomizationPopup(WindowOf(bar), {bounds.Right - 12, bounds.Top, bounds.Right, bounds.Bottom}),
              nullptr);
    EXPECT_TRUE(BarSeams().IsQuickCustomizationOpen());
    group->SetEnabled(true);
    FreeQuickCustomizationPopup();
    EXPECT_FALSE(BarSeams().IsQuickCustomizationOpen());
    // Two changes make two entries: true for the disabling before the popup opened, false for the
    // enabling while it was open. A further entry would mean that the member was told more than
    // once.
    EXPECT_EQ(member->locked, (std::vector<bool>{true, false}));
}

class HookAnswersOnFrameTest : public HookAnswersTest {
protected:
    // Set in the constructor because the test framework runs SetUp after it, so the flag is
    // already in place when the base fixtures do their work.
    HookAnswersOnFrameTest() { mdiFrame = true; }
};

// The test acts on the frame alone. The dialog is a window of its own, so its hiding and its
// return both have to follow from the frame's change.
TEST_F(HookAnswersOnFrameTest, TheDialogHidesAndShowsWithTheFrame) {
    CustomizableBar();
    TdxBarCustomCustomizationForm* dialog = Customize();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(IsWindowVisible(dialog->Handle()));
    ShowWindow(form->Handle(), SW_HIDE);
    Pump();
    EXPECT_FALSE(IsWindowVisible(dialog->Handle()));
    ShowWindow(form->Handle(), SW_SHOW);
    Pump();
    EXPECT_TRUE(IsWindowVisible(dialog->Handle()));
}

}  // namespace
}  // namespace bars::testing
