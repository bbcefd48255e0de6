// The manager test fixture.
#include "ui/bars/manager/tests/manager_test_support.h"

#include "platform/forms/application.h"
#include "platform/forms/form.h"
#include "platform/user/input.h"
#include "ui/bars/controls/item_control.h"
#include "ui/bars/core/bar.h"
#include "ui/bars/core/bar_item_registry.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/core/bar_windows.h"
#include "ui/bars/hooks/bar_hooks.h"
#include "ui/bars/items/bar_buttons.h"
#include "ui/bars/items/bar_sub_items.h"
#include "ui/bars/items/item_links.h"
#include "ui/bars/manager/manager_walks.h"
#include "ui/bars/manager/system_menu_item_control.h"
#include "ui/bars/menus/sub_item_control.h"
#include "ui/bars/windows/toolbar_control.h"

namespace bars::testing {

// Builds the frame's bars for the manager tests and drives them with simulated keys. SetUp puts a
// menu bar and a toolbar on the main form, and CountingButton gives a button a handler that adds
// to the shared clicks map, so a test presses keys or clicks and then reads the counts. AddChild
// makes MDI children with managers of their own. Press and Chord pump messages after each key
// event, so the results can be checked as soon as they return.
void ManagerRoadTest::SetUp() {
    WindowsTest::SetUp();
    // The real hooks, hint window and hints.
    seams.realHooks = true;
    // Both flags are set before the hooks are installed and the hint window is created.
    seams.realHints = true;
    InstallBarHooks();
    CreateSharedHintWindow();
    platform::SetKeyboardLayout(platform::KeyboardLayout::UsEnglish);
    // Ties the sub-item class to its control class before the first TdxBarSubItem is made below.
    BarItemList()->Register(TdxBarSubItem::StaticClass(), TdxBarSubItemControl::StaticClass(), true);
    RegisterSystemMenuItem();
    menuBar = AddBar("Menu", dsTop, 0);
    menuBar->SetIsMainMenu(true);
    // "Маршрут" opens a menu; the other entries run at once.
    auto* route = new TdxBarSubItem(form);
    route->SetCaption("&Маршрут");
    menuBar->ItemLinks()->AddItem(route);
    for (const char* caption : {"&Новый", "&Сохранить"}) {
        auto* button = new TdxBarButton(form);
        button->SetCaption(caption);
        // Capturing the pointer by value is enough, as it points to a string literal that outlives
        // the loop. The prefix keeps these counts apart: the entry counts as "menu &Новый", the
        // toolbar button as "Новый".
        button->OnClick = [this, caption](platform::TObject*) { ++clicks[std::string("menu ") + caption]; };
        route->ItemLinks()->AddItem(button);
    }
    for (const char* caption : {"&Порт", "&Окно", "&Помощь"}) CountingButton(menuBar, caption)->SetPaintStyle(psCaption);
    toolBar = AddBar("Bar", dsTop, 1);
    CountingButton(toolBar, "Новый", platform::ShortCut('N', platform::scCtrl))->SetHint("Новый|Новый маршрут");
    CountingButton(toolBar, "Открыть", platform::ShortCut('O', platform::scCtrl))->SetHint("Открыть|Открыть маршрут");
    TdxBarButton* save = CountingButton(toolBar, "Сохранить", platform::ShortCut('S', platform::scCtrl));
    save->SetHint("Сохранить|Сохранить маршрут");
    save->SetPaintStyle(psCaptionGlyph);
    menuBar->SetVisible(true);
    toolBar->SetVisible(true);
    Pump();
    // Focus goes to the frame last, once the bars are shown, so a test's first key starts from the
    // frame.
    platform::SetFocus(form->Handle());
    Pump();
}

void ManagerRoadTest::TearDown() {
    // Clears a menu that a test left active, before the base class tears down.
    SetActiveBarWindow(nullptr, nullptr);
    platform::SetKeyboardLayout(platform::KeyboardLayout::UsEnglish);
    WindowsTest::TearDown();
}

TdxBarButton* ManagerRoadTest::CountingButton(TdxBar* bar, const std::string& caption, platform::TShortCut shortCut) {
    TdxBarButton* button = AddButton(bar, caption);
    button->SetShortCut(shortCut);
    // The count is kept by caption, so two buttons with the same caption would share one counter.
    button->OnClick = [this, caption](platform::TObject*) { ++clicks[caption]; };
    return button;
}

RouteChild ManagerRoadTest::AddChild(const std::string& caption, bool withMenu) {
    RouteChild child;
    // Application is the owner, not the frame, so a test that is done with the child deletes the
    // form itself.
    child.form = new platform::TForm(platform::Application);
    child.form->SetBounds(10, 10, 300, 200);
    child.form->SetFormStyle(platform::fsMDIChild);
    child.form->SetCaption(caption);
    Pump();
    child.manager = new TdxBarManager(child.form);
    child.manager->SetImages(images.get());
    if (withMenu) {
        child.menuBar = child.manager->Bars()->Add();
        child.menuBar->SetCaption(caption + " menu");
        child.menuBar->SetDockingStyle(dsTop);
        child.menuBar->SetIsMainMenu(true);
        CountingButton(child.menuBar, caption + " &Записи")->SetPaintStyle(psCaption);
        child.menuBar->SetVisible(true);
    }
    child.toolBar = child.manager->Bars()->Add();
    child.toolBar->SetCaption(caption + " bar");
    child.toolBar->SetDockingStyle(dsTop);
    child.toolBar->SetRow(1);
    // The caption is part of the key: a child "Маршруты" counts its Ctrl+R under "Маршруты
    // Обновить".
    CountingButton(child.toolBar, caption + " Обновить", platform::ShortCut('R', platform::scCtrl));
    child.toolBar->SetVisible(true);
    Pump();
    // The child became active before its manager existed: the frame's
    // manager hears of the activation again, as it would have with the
    // manager made first.
    if (withMenu && ActiveMDIChildHandle() == child.form->Handle()) manager->MDIStateChanged(0, child.form->Handle());
    return child;
}

void ManagerRoadTest::Press(platform::UINT vk) {
    screen->KeyDown(vk);
    Pump();
    screen->KeyUp(vk);
    Pump();
}

// The modifier stays down for the whole of Press and is released last, so the key arrives as a
// combination.
void ManagerRoadTest::Chord(platform::UINT modifier, platform::UINT vk) {
    screen->KeyDown(modifier);
    Pump();
    Press(vk);
    screen->KeyUp(modifier);
    Pump();
}

// ItemRect is relative to the bar's window, while the simulated mouse takes screen coordinates.
platform::TPoint ManagerRoadTest::Centre(TCustomdxBarControl* window, TdxBarItemLink* link) {
    const platform::TRect& rect = link->ItemRect();
    return window->ClientToScreen({(rect.Left + rect.Right) / 2, (rect.Top + rect.Bottom) / 2});
}

// Gives null both when the bar has no window and when nothing in it is selected.
TdxBarItemControl* ManagerRoadTest::Selected(TdxBar* bar) {
    TCustomdxBarControl* window = RealBarControl(bar->Control());
    return window ? window->SelectedControl() : nullptr;
}

}  // namespace bars::testing
