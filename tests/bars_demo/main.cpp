// A program that shows the bars at work: a form with a menu bar of four
// entries whose drop-down menus open by mouse, a port menu whose check
// buttons keep it open, and commands that close every menu. With
// --self-test it drives itself and saves a screenshot of every menu open;
// --xvfb runs it on a private X server of its own.
#include <string>
#include <vector>

#include "platform/forms/application.h"
#include "platform/forms/form.h"
#include "platform/rtl/units.h"
#include "platform/user/window.h"
#include "tests/demo_support/demo_main.h"
#include "tests/demo_support/foundation_units.h"
#include "tests/forms_demo/script.h"
#include "ui/bars/controls/button_controls.h"
#include "ui/bars/controls/static_controls.h"
#include "ui/bars/core/bar.h"
#include "ui/bars/core/bar_item_registry.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/core/units.h"
#include "ui/bars/items/bar_buttons.h"
#include "ui/bars/items/bar_static_items.h"
#include "ui/bars/items/bar_sub_items.h"
#include "ui/bars/items/item_links.h"
#include "ui/bars/menus/menu_item_kinds.h"
#include "ui/bars/menus/sub_item_control.h"
#include "ui/bars/menus/sub_menu_control.h"

using namespace platform;
using namespace bars;

namespace {

struct DemoBars {
    TdxBar* menuBar = nullptr;
    std::vector<TdxBarSubItem*> menus;
    std::vector<TdxBarButton*> ports;
};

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
        port->SetCloseSubMenuOnClick(false);
        bars.ports.push_back(port);
    }
    for (const char* caption : {"&Каскадом", "&Мозаикой горизонтально", "Мозаикой &вертикально", "&Упорядочить значки"})
        AddCommand(form, bars.menus[2]->ItemLinks(), caption);
    AddCommand(form, bars.menus[3]->ItemLinks(), "&О программе...");
    bars.menuBar->SetVisible(true);
    return bars;
}

bool IsOpen(TdxBarSubItem* menu) {
    auto* window = dynamic_cast<TdxBarSubMenuControl*>(RealBarControl(menu->ItemLinks()->BarControl()));
    return window && window->HandleAllocated() && IsWindowVisible(window->WindowHandle());
}

TPoint EntryPoint(const DemoBars& bars, int index) {
    TdxBarItemLink* link = bars.menuBar->ItemLinks()->ShownLink(index);
    const TRect r = link->ItemRect();
    return RealBarControl(bars.menuBar->Control())->ClientToScreen(TPoint{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
}

// Nowhere when the menu is closed.
TPoint RowPoint(TdxBarSubItem* menu, int index) {
    TCustomdxBarControl* window = RealBarControl(menu->ItemLinks()->BarControl());
    if (!window || index >= menu->ItemLinks()->ShownCount()) return {-1, -1};
    const TRect r = menu->ItemLinks()->ShownLink(index)->ItemRect();
    return window->ClientToScreen(TPoint{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
}

int RunSelfTest(const DemoBars& bars, const demo::ScreenShooter& shoot, const std::string& prefix) {
    demo::Script s("bars demo");
    const auto shot = s.Screenshots(shoot, prefix);
    const std::vector<TdxBarSubItem*>& menus = bars.menus;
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
    const char* names[] = {"", "menu_port", "menu_window", "menu_help"};
    for (int i = 1; i < 4; ++i) {
        s.Do("move to the next menu entry", [&bars, i] { InputMouseMove(EntryPoint(bars, i)); });
        s.WaitFor("that menu opens at once", only(i));
        s.Do("screenshot", [=] { shot(names[i]); });
    }
    s.Do("back to the port menu", [&bars] { InputMouseMove(EntryPoint(bars, 1)); });
    s.WaitFor("the port menu is open", only(1));
    s.Do("click the third port", [&menus] { demo::ClickAt(RowPoint(menus[1], 2)); });
    s.WaitFor("the port is checked and its menu stays open", [&bars, only] { return bars.ports[2]->Down() && only(1)(); });
    s.Do("move to the first menu", [&bars] { InputMouseMove(EntryPoint(bars, 0)); });
    s.WaitFor("the first menu opens", only(0));
    s.Do("click its first command", [&menus] { demo::ClickAt(RowPoint(menus[0], 0)); });
    s.WaitFor("the command closes every menu", only(-1));
    s.Do("open the window menu", [&bars] { demo::ClickAt(EntryPoint(bars, 2)); });
    s.WaitFor("it opens", only(2));
    s.Do("click its first command", [&menus] { demo::ClickAt(RowPoint(menus[2], 0)); });
    s.WaitFor("the command closes it", only(-1));
    s.Do("last screenshot", [=] { shot("end"); });
    s.Start([] { Application->Terminate(); });
    Application->Run();
    return s.Report();
}

int Run(bool selfTest, const demo::ScreenShooter& shoot, const std::string& prefix) {
    SetBarItemKindsRegistration(&RegisterMenuItemKinds);
    AddBarsUnits();
    demo::StartFoundation(true);
    Application->SetTitle("Trevanto: меню");
    auto* form = new TForm(Application);
    form->SetCaption("Trevanto");
    form->SetBounds(40, 40, 560, 360);
    form->Show();
    const DemoBars bars = MakeBars(form);
    int code = 0;
    if (selfTest) code = RunSelfTest(bars, shoot, prefix);
    else Application->Run();
    delete form;
    demo::StopFoundation();
    return code;
}

}  // namespace

int main(int argc, char** argv) {
    return demo::RunDemoProgram(argc, argv, {"bars demo", "bars_demo", 800, 600, Run});
}
