// A program that shows the bars at work: a form with a menu bar of four
// entries whose drop-down menus open by mouse, a port menu whose check
// buttons keep it open, and commands that close every menu. With
// --self-test it drives itself: every menu open by mouse, the menu keys,
// and a maximised child window's buttons on the menu bar, saving
// screenshots; --xvfb runs it on a private X server of its own.
#include <memory>
#include <string>
#include <vector>

#include "platform/forms/application.h"
#include "platform/forms/form.h"
#include "platform/rtl/units.h"
#include "platform/user/input.h"
#include "platform/user/keys.h"
#include "platform/user/window.h"
#include "tests/demo_support/demo_main.h"
#include "tests/demo_support/foundation_units.h"
#include "tests/forms_demo/script.h"
#include "ui/bars/controls/button_controls.h"
#include "ui/bars/controls/static_controls.h"
#include "ui/bars/core/bar.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/core/bar_seams.h"
#include "ui/bars/core/bar_windows.h"
#include "ui/bars/core/units.h"
#include "ui/bars/items/bar_buttons.h"
#include "ui/bars/items/bar_static_items.h"
#include "ui/bars/items/bar_sub_items.h"
#include "ui/bars/items/item_links.h"
#include "ui/bars/menus/sub_item_control.h"
#include "ui/bars/menus/sub_menu_control.h"
#include "ui/bars/windows/toolbar_control.h"

using namespace platform;
using namespace bars;

namespace {

// Builds an MDI main form with a menu bar and, in a self-test, plays a script of mouse and key
// input against it. MakeBars fills this struct, whose plain pointers let the test steps find the
// bar, its menus and the port buttons by index. The steps are lambdas that look up positions when
// they run, since menu windows and their rectangles change as the script goes on. Most input steps
// are followed by a wait for the state they should lead to, and later steps start from that state,
// so their order matters.
struct DemoBars {
    TdxBar* menuBar = nullptr;
    std::vector<TdxBarSubItem*> menus;
    std::vector<TdxBarButton*> ports;
};

// The group flag is set on the link and not on the button, so the separator belongs to this place
// in this menu. The button is returned for callers that adjust it further, as the port loop does.
TdxBarButton* AddCommand(TForm* form, TdxBarItemLinks* links, const std::string& caption, bool beginGroup = false) {
    auto* button = new TdxBarButton(form);
    button->SetCaption(caption);
    links->AddItem(button)->SetBeginGroup(beginGroup);
    return button;
}

DemoBars MakeBars(TForm* form) {
    auto* manager = new TdxBarManager(form);
    manager->SetStyle(bmsXP);
    DemoBars bars;
    bars.menuBar = manager->Bars()->Add();
    bars.menuBar->SetCaption("Menu");
    bars.menuBar->SetDockingStyle(dsTop);
    bars.menuBar->SetIsMainMenu(true);
    // The order here fixes the indexes the self-test uses: 0 route, 1 ports, 2 window, 3 help.
    // Moving an entry means changing the test's numbers and its caption comparisons too.
    for (const char* caption : {"&Маршрут", "&Порт", "&Окно", "&Помощь"}) {
        auto* menu = new TdxBarSubItem(form);
        menu->SetCaption(caption);
        bars.menuBar->ItemLinks()->AddItem(menu);
        bars.menus.push_back(menu);
    }
    for (const char* caption : {"&Новый", "&Открыть...", "&Сохранить", "Сохранить &как..."})
        AddCommand(form, bars.menus[0]->ItemLinks(), caption);
    AddCommand(form, bars.menus[0]->ItemLinks(), "&Выход", true);
    for (int i = 1; i <= 9; ++i) {
        TdxBarButton* port = AddCommand(form, bars.menus[1]->ItemLinks(), "COM" + std::to_string(i));
        port->SetButtonStyle(bsChecked);
        // Keeps the menu open after a click, which the self-test checks together with the button's
        // checked state.
        port->SetCloseSubMenuOnClick(false);
        // COM1 lands at index 0, so the third port is ports[2].
        bars.ports.push_back(port);
    }
    for (const char* caption : {"&Каскадом", "&Мозаикой горизонтально", "Мозаикой &вертикально", "&Упорядочить значки"})
        AddCommand(form, bars.menus[2]->ItemLinks(), caption);
    AddCommand(form, bars.menus[3]->ItemLinks(), "&О программе...");
    // The bar is shown last, when its entries and their commands are in place.
    bars.menuBar->SetVisible(true);
    return bars;
}

// A menu counts as open only if the control behind its links is a drop-down window that has a
// handle and is visible. A null control simply gives false, because dynamic_cast passes null
// through.
bool IsOpen(TdxBarSubItem* menu) {
    auto* window = dynamic_cast<TdxBarSubMenuControl*>(RealBarControl(menu->ItemLinks()->BarControl()));
    return window && window->HandleAllocated() && IsWindowVisible(window->WindowHandle());
}

// The centre of an entry in screen coordinates, as the input functions need. The rectangle is
// relative to the bar's window, so this works only once that window exists; the script waits for
// it first.
TPoint EntryPoint(const DemoBars& bars, int index) {
    TdxBarItemLink* link = bars.menuBar->ItemLinks()->ShownLink(index);
    const TRect r = link->ItemRect();
    return RealBarControl(bars.menuBar->Control())->ClientToScreen(TPoint{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
}

// Nowhere when the menu is closed.
TPoint RowPoint(TdxBarSubItem* menu, int index) {
    TCustomdxBarControl* window = RealBarControl(menu->ItemLinks()->BarControl());
    // A row past the last shown one also gives this point, so a wrong index makes the click miss
    // and the next wait notice it.
    if (!window || index >= menu->ItemLinks()->ShownCount()) return {-1, -1};
    const TRect r = menu->ItemLinks()->ShownLink(index)->ItemRect();
    return window->ClientToScreen(TPoint{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
}

// The caption of the menu bar's selected entry; empty outside menu mode.
std::string SelectedEntry(const DemoBars& bars) {
    TCustomdxBarControl* window = RealBarControl(bars.menuBar->Control());
    TdxBarItemControl* control = window ? window->SelectedControl() : nullptr;
    // The caption keeps its access-key mark, so comparisons must include it, as in "&Порт".
    return control && control->Item() ? control->Item()->Caption() : std::string();
}

void Press(UINT vk) {
    InputKey(vk, true);
    InputKey(vk, false);
}

// Narrows the bar's window to the type that knows about MDI buttons; null when there is no such
// window.
TdxBarControl* MenuBarWindow(const DemoBars& bars) {
    return dynamic_cast<TdxBarControl*>(RealBarControl(bars.menuBar->Control()));
}

// The steps are only queued here; they run inside Application->Run, which returns after the last
// one calls Terminate. That is why the lambdas may hold references to bars and menus, which
// outlive the loop.
int RunSelfTest(TForm* form, const DemoBars& bars, const demo::ScreenShooter& shoot, const std::string& prefix) {
    demo::Script s("bars demo");
    const auto shot = s.Screenshots(shoot, prefix);
    const std::vector<TdxBarSubItem*>& menus = bars.menus;
    // Makes a condition that holds when the menu at this index is open and all the others are
    // closed. With only(1), an open menu 0 gives true != false and fails. The index -1 matches no
    // menu, so only(-1) asks for all to be closed.
    auto only = [menus](int index) {
        return [menus, index] {
            for (int i = 0; i < static_cast<int>(menus.size()); ++i)
                if (IsOpen(menus[static_cast<std::size_t>(i)]) != (i == index)) return false;
            return true;
        };
    };
    s.WaitFor("the menu bar is shown", [&bars] {
        TCustomdxBarControl* window = RealBarControl(bars.menuBar->Control());
        return window && window->HandleAllocated() && IsWindowVisible(window->WindowHandle());
    });
    s.Do("click the first menu", [&bars] { demo::ClickAt(EntryPoint(bars, 0)); });
    s.WaitFor("the first menu is open", only(0));
    s.Do("screenshot", [=] { shot("menu_march"); });
    // The first name is a filler for the menu already open, so that names[i] lines up with the
    // menu index; the loop starts at 1.
    const char* names[] = {"", "menu_port", "menu_window", "menu_help"};
    for (int i = 1; i < 4; ++i) {
        // No click is needed here: with one menu open, pointing at another entry is expected to
        // switch to it.
        s.Do("move to the next menu entry", [&bars, i] { InputMouseMove(EntryPoint(bars, i)); });
        s.WaitFor("that menu opens at once", only(i));
        s.Do("screenshot", [=] { shot(names[i]); });
    }
    s.Do("back to the port menu", [&bars] { InputMouseMove(EntryPoint(bars, 1)); });
    s.WaitFor("the port menu is open", only(1));
    // Rows count from 0, so row 2 is COM3, the button at ports[2].
    s.Do("click the third port", [&menus] { demo::ClickAt(RowPoint(menus[1], 2)); });
    s.WaitFor("the port is checked and its menu stays open", [&bars, only] { return bars.ports[2]->Down() && only(1)(); });
    s.Do("move to the first menu", [&bars] { InputMouseMove(EntryPoint(bars, 0)); });
    s.WaitFor("the first menu opens", only(0));
    s.Do("click its first command", [&menus] { demo::ClickAt(RowPoint(menus[0], 0)); });
    s.WaitFor("the command closes every menu", only(-1));
    // The last command closed the menus, so this one is opened by a click again and not by moving
    // the pointer.
    s.Do("open the window menu", [&bars] { demo::ClickAt(EntryPoint(bars, 2)); });
    s.WaitFor("it opens", only(2));
    s.Do("click its first command", [&menus] { demo::ClickAt(RowPoint(menus[2], 0)); });
    s.WaitFor("the command closes it", only(-1));
    // The menu keys: F10 selects the first entry, the arrows walk and open,
    // Escape closes the menu, then leaves menu mode.
    s.Do("focus the form", [form] { SetFocus(form->Handle()); });
    s.Do("F10", [] { Press(VK_F10); });
    // Both halves are needed: the caption shows which entry is selected, and only(-1) tells
    // selecting it from opening its menu.
    s.WaitFor("the first entry is selected, its menu closed",
              [&bars, only] { return SelectedEntry(bars) == "&Маршрут" && only(-1)(); });
    s.Do("Right", [] { Press(VK_RIGHT); });
    s.WaitFor("the next entry is selected", [&bars, only] { return SelectedEntry(bars) == "&Порт" && only(-1)(); });
    s.Do("Down", [] { Press(VK_DOWN); });
    s.WaitFor("the port menu opens", only(1));
    s.Do("screenshot", [=] { shot("menu_port_by_keys"); });
    s.Do("Escape", [] { Press(VK_ESCAPE); });
    s.WaitFor("the menu closes and its entry stays selected",
              [&bars, only] { return SelectedEntry(bars) == "&Порт" && only(-1)(); });
    s.Do("Escape again", [] { Press(VK_ESCAPE); });
    // An empty caption alone could also mean a selected control without an item, so the active bar
    // window is checked as well.
    s.WaitFor("menu mode ends", [&bars] { return SelectedEntry(bars).empty() && ActiveBarWindow() == nullptr; });
    // A maximised child puts its buttons on the menu bar; its restore
    // button gives the child back its own window and takes them away.
    auto child = std::make_shared<TForm*>(nullptr);
    // The form is created when this step runs, long after the lambdas were made. They share one
    // slot through the shared pointer; a plain pointer copied into them would stay null.
    s.Do("open a maximised child", [child] {
        *child = new TForm(Application);
        (*child)->SetBounds(10, 10, 300, 200);
        (*child)->SetFormStyle(fsMDIChild);
        (*child)->SetCaption("Маршрут 1");
        (*child)->SetWindowState(wsMaximized);
    });
    s.WaitFor("the menu bar shows the child's buttons", [&bars] {
        TdxBarControl* window = MenuBarWindow(bars);
        return window && window->ShowsMDIButtons();
    });
    s.Do("screenshot", [=] { shot("maximised_child"); });
    s.Do("click the restore button", [&bars] {
        TdxBarControl* window = MenuBarWindow(bars);
        // The button's rectangle is relative to the bar's window, so its centre is converted to a
        // screen point before the click.
        const TRect r = window->MDIButtonRect(mdibRestore);
        demo::ClickAt(window->ClientToScreen(TPoint{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2}));
    });
    s.WaitFor("the child is restored and the buttons are gone", [&bars, child] {
        return (*child)->WindowState() == wsNormal && !MenuBarWindow(bars)->ShowsMDIButtons();
    });
    s.Do("last screenshot", [=] { shot("end"); });
    // No later step may read *child, as the form is gone after this one.
    s.Do("close the child", [child] { delete *child; });
    s.Start([] { Application->Terminate(); });
    Application->Run();
    return s.Report();
}

// The form is deleted before StopFoundation, so its controls are destroyed while the foundation is
// still running. Without the self-test the result stays 0.
int Run(bool selfTest, const demo::ScreenShooter& shoot, const std::string& prefix) {
    AddBarsUnits();
    demo::StartFoundation(true);
    Application->SetTitle("Trevanto: меню");
    // The main form, so its children can find it.
    auto* form = Application->CreateForm<TForm>();
    form->SetCaption("Trevanto");
    form->SetBounds(40, 40, 560, 360);
    form->SetFormStyle(fsMDIForm);
    form->Show();
    const DemoBars bars = MakeBars(form);
    int code = 0;
    if (selfTest) code = RunSelfTest(form, bars, shoot, prefix);
    else Application->Run();
    delete form;
    demo::StopFoundation();
    return code;
}

}  // namespace

// Run is handed over as a callback, so its self-test flag, screenshot function and file prefix
// come from the shared demo code.
int main(int argc, char** argv) {
    return demo::RunDemoProgram(argc, argv, {"bars demo", "bars_demo", 800, 600, Run});
}
