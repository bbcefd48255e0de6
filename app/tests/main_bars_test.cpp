// The main window's bars: the manager's settings, the main menu and the
// toolbar bound to the commands, clicks on the toolbar and the shortcuts
// running them once, the port buttons, the bars staying where they are, and
// the picture of the window with a maximised route.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/city_editors.h"
#include "app/form_manager.h"
#include "app/form_march.h"
#include "app/form_tarifs.h"
#include "app/main_form.h"
#include "app/march_forms.h"
#include "app/tests/app_fixture.h"
#include "platform/forms/actions.h"
#include "platform/forms/application.h"
#include "platform/forms/image_list.h"
#include "platform/forms/status_bar.h"
#include "platform/rtl/shortcut.h"
#include "platform/rtl/streams.h"
#include "platform/rtl/stringlist.h"
#include "platform/user/keys.h"
#include "platform/user/window.h"
#include "routes/march_data.h"
#include "ui/bars/core/bar.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/items/bar_buttons.h"
#include "ui/bars/items/bar_sub_items.h"
#include "ui/bars/items/item_links.h"
#include "ui/bars/manager/system_menu_item.h"
#include "ui/bars/manager/system_menu_item_control.h"
#include "ui/bars/menus/popup_menu.h"
#include "ui/bars/menus/sub_menu_control.h"
#include "ui/bars/windows/toolbar_control.h"
#include "ui/editors_ext/calc_edit.h"

namespace app_test {
namespace {

using namespace platform;
using bars::TdxBarButton;
using bars::TdxBarItemLink;
using bars::TdxBarItemLinks;

// Shows the program's real main window on the emulated screen and drives its bars there, with
// mouse and keys or by calling the bar objects directly. SetUp creates and shows the form and
// pumps messages, so the bars have windows and laid-out links before a test body starts. The
// helpers turn a link into a screen point through its bar's window, and the tests click or point
// there, pump, then read the forms and bars for the outcome. Dialogs are answered by a script
// handed to Play together with the action that raises them.
class MainBarsTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        main = Application->CreateForm<app::TMainForm>();
        main->Show();
        Pump();
    }
    // The result is null when the bar's control is of some other class; Middle and most tests use
    // it unchecked, so the bar needs its window by then.
    bars::TdxBarControl* WindowOf(bars::TdxBar* bar) {
        return dynamic_cast<bars::TdxBarControl*>(bars::RealBarControl(bar->Control()));
    }
    // The screen point at the middle of a shown link of the bar.
    TPoint Middle(bars::TdxBar* bar, TdxBarItemLink* link) {
        // ItemRect is in the client coordinates of the bar's window, hence the conversion: a link
        // from 10 to 33 gives x = 21 there, which ClientToScreen then shifts to the screen.
        const TRect& r = link->ItemRect();
        return WindowOf(bar)->ClientToScreen({(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
    }
    // A new city route, maximised: its system-menu item leads the menu bar.
    app::TFormGorodM* MaximisedRoute() {
        // The static_cast is unchecked and holds only while mkGorodM makes a TFormGorodM.
        auto* route = static_cast<app::TFormGorodM*>(app::CreateMarchForm(routes::mkGorodM));
        Pump();
        route->SetWindowState(wsMaximized);
        // The system-menu entry joins the menu bar as a result of maximising, so messages are
        // pumped before the caller looks at the bar.
        Pump();
        return route;
    }
    // Compares whole captions, accelerator mark included: the save button is found as
    // "&Сохранить", not "Сохранить". The first match wins.
    TdxBarItemLink* ToolLink(const std::string& caption) {
        TdxBarItemLinks* links = main->ToolBar->ItemLinks();
        for (int i = 0; i < links->Count(); ++i)
            if (links->LinkAt(i)->Item()->Caption() == caption) return links->LinkAt(i);
        // Callers hand the result straight to Middle or dereference it, so a caption that is
        // changed in the form has to be changed in the tests too.
        return nullptr;
    }
};

TEST_F(MainBarsTest, TheManagerKeepsItsBarsAtTheTopWithNoCustomizing) {
    bars::TdxBarManager* manager = main->BarManager;
    EXPECT_EQ(manager->Style(), bars::bmsXP);
    // No theme on this screen: the enhanced look draws.
    EXPECT_EQ(manager->RealStyle(), bars::brsEnhanced);
    EXPECT_FALSE(manager->CanCustomize());
    // Text ends each line with CR LF, the last one as well, so four categories give four line
    // ends.
    EXPECT_EQ(manager->Categories()->Text(), "File\r\nPort\r\nWindow\r\nHelp\r\n");
    EXPECT_EQ(manager->Images(), main->ImageList);
    // Ten pictures serve the image indexes 0 to 9 that the toolbar's commands use in the next
    // test.
    EXPECT_EQ(main->ImageList->Count(), 10);
    EXPECT_EQ(manager->MainMenuBar(), main->MenuBar);
    struct Case {
        bars::TdxBar* bar;
        const char* caption;
        int row;
        bool wholeRow;
    };
    for (const Case& c : {Case{main->MenuBar, "Menu", 0, true}, Case{main->ToolBar, "Bar", 1, false}}) {
        SCOPED_TRACE(c.caption);
        EXPECT_EQ(c.bar->Caption(), c.caption);
        EXPECT_TRUE(c.bar->Visible());
        EXPECT_EQ(c.bar->DockingStyle(), bars::dsTop);
        EXPECT_EQ(c.bar->Row(), c.row);
        EXPECT_EQ(c.bar->WholeRow(), c.wholeRow);
        EXPECT_FALSE(c.bar->AllowClose());
        EXPECT_FALSE(c.bar->AllowCustomizing());
        EXPECT_FALSE(c.bar->AllowQuickCustomizing());
        EXPECT_FALSE(c.bar->AllowReset());
        // Fatal, because the comparison of the two Top values after the loop dereferences both
        // windows.
        ASSERT_NE(WindowOf(c.bar), nullptr);
        // Asked to dock anywhere, the program says no.
        for (auto side : {bars::dsLeft, bars::dsTop, bars::dsRight, bars::dsBottom})
            EXPECT_FALSE(manager->BarCanDock(c.bar, side, nullptr)) << side;
    }
    EXPECT_TRUE(main->MenuBar->MultiLine());
    EXPECT_LT(WindowOf(main->MenuBar)->Top(), WindowOf(main->ToolBar)->Top());

}

TEST_F(MainBarsTest, TheMenusAndTheToolbarShowTheCommandsAsTheActionsDescribeThem) {
    struct Entry {
        const char* caption;
        bool groupStart;
    };
    // Puts order, captions and separators into one list that can be compared whole: a link that
    // begins a group gets "| " before its caption, so the separator above "&Сохранить" shows as "|
    // &Сохранить".
    auto captions = [](TdxBarItemLinks* links) {
        std::vector<std::string> result;
        for (int i = 0; i < links->Count(); ++i)
            result.push_back(std::string(links->LinkAt(i)->BeginGroup() ? "| " : "") + links->LinkAt(i)->Item()->Caption());
        return result;
    };
    EXPECT_EQ(captions(main->MenuBar->ItemLinks()), (std::vector<std::string>{"Маршрут", "Порт", "Окно", "Справка"}));
    // Other tests address these fourteen rows by position: 4 is "Сохранить как...", 6 the route
    // manager and 13 the exit. Inserting a row here shifts those indexes.
    EXPECT_EQ(captions(main->MenuMarch->ItemLinks()),
              (std::vector<std::string>{"Создать", "Открыть", "Закрыть", "| &Сохранить", "Сохранить как...",
                                        "| Тарифы и округление по умолчанию", "Менеджер маршрутов",
                                        "Конвертор маршрутов", "| Распечатать...", "| Прочитать из ККМ",
                                        "Записать в ККМ", "Удалить из ККМ", "Стереть все из ККМ", "| Выход"}));
    EXPECT_EQ(captions(main->MenuWindow->ItemLinks()),
              (std::vector<std::string>{"Каскад", "По горизонтали", "По вертикали", "Минимизировать все"}));
    EXPECT_EQ(captions(main->MenuHelp->ItemLinks()), std::vector<std::string>{"О программе"});
    EXPECT_EQ(captions(main->ToolBar->ItemLinks()),
              (std::vector<std::string>{"Создать", "Открыть", "&Сохранить", "| Тарифы и округление по умолчанию",
                                        "Менеджер маршрутов", "| Распечатать...", "| Прочитать из ККМ",
                                        "| Записать в ККМ", "| Удалить из ККМ", "| Стереть все из ККМ"}));

    // Every button shows what its action says; the register's commands
    // carry their captions on the toolbar.
    struct Case {
        TCustomAction* action;
        // Index into the main image list; -1 stands for a command without a picture.
        int image;
        bool captionOnToolbar;
    };
    const Case cases[] = {{main->FileNew, 0, false},     {main->FileOpen, 1, false},   {main->FileSave, 2, false},
                          {main->Tarifs, 3, false},      {main->Manager, 4, false},    {main->PrintMarch, 5, false},
                          {main->ReadInPort, 6, true},   {main->SaveToPort, 7, true},  {main->DeleteMarch, 8, true},
                          {main->ClearMarch, 9, true},   {main->FileClose, -1, false}, {main->FileExit, -1, false}};
    // The March menu is searched rather than the toolbar because it holds all twelve actions;
    // closing a route and leaving the program have no toolbar button.
    TdxBarItemLinks* march = main->MenuMarch->ItemLinks();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action->Caption());
        TdxBarItemLink* link = nullptr;
        for (int i = 0; i < march->Count(); ++i)
            if (march->LinkAt(i)->Item()->Action() == c.action) link = march->LinkAt(i);
        // The row is found by its action, not its caption, so a wrong caption shows up as a failed
        // comparison below and not as a missing row.
        ASSERT_NE(link, nullptr);
        bars::TdxBarItem* item = link->Item();
        EXPECT_EQ(item->Caption(), c.action->Caption());
        EXPECT_EQ(item->Hint(), c.action->Hint());
        EXPECT_EQ(item->ShortCut(), c.action->ShortCut());
        EXPECT_EQ(item->ImageIndex(), c.image);
        EXPECT_EQ(item->Enabled(), c.action->Enabled());
        // Checks both directions: a command with the flag must have psCaptionGlyph, and one
        // without it must have some other paint style.
        EXPECT_EQ(item->PaintStyle() == bars::psCaptionGlyph, c.captionOnToolbar);
    }
    EXPECT_EQ(ToolLink("Создать")->Item()->ShortCut(), ShortCut('N', scCtrl));
    // The part before the bar is the short hint, the part after it the long one; the status line
    // test expects just the long part.
    EXPECT_EQ(ToolLink("Создать")->Item()->Hint(), "Создать|Создать новый маршрут");
    // The window commands follow their actions: closing needs a window.
    TdxBarItemLinks* window = main->MenuWindow->ItemLinks();
    // Update re-evaluates the action now, so the Enabled value read next does not depend on when
    // the application last went idle.
    main->WindowCascade->Update();
    EXPECT_FALSE(window->LinkAt(0)->Item()->Enabled());
    auto* route = app::CreateMarchForm(routes::mkGorodM);
    Pump();
    main->WindowCascade->Update();
    EXPECT_TRUE(window->LinkAt(0)->Item()->Enabled());
    // Four fixed commands and one row for the open window. That row, at index 4, starts a group of
    // its own and carries the window's caption.
    EXPECT_EQ(window->Count(), 5);
    EXPECT_TRUE(window->LinkAt(4)->BeginGroup());
    EXPECT_EQ(window->LinkAt(4)->Item()->Caption(), route->Caption());
}

// Opened from the tool bar, the tariff editor takes a value typed at once
// into its first field.
TEST_F(MainBarsTest, TheTariffEditorFromTheToolbarTakesTypingAtOnce) {
    const TPoint p = Middle(main->ToolBar, ToolLink("Тарифы и округление по умолчанию"));
    screen->Click(p.X, p.Y);
    Pump();
    app::TFormTarifs* form = app::FormTarifs();
    ASSERT_NE(form, nullptr);
    Type("7.7");
    EXPECT_EQ(LeaveWithTab(), "");
    // Read after Tab has moved the focus on, so the typed text has already been left behind as the
    // field's value.
    EXPECT_DOUBLE_EQ(form->EditTarif[0]->Value(), 7.7);
    EXPECT_TRUE(form->IsModified());
    // The editor holds a change, so closing it raises a question. The answer is scripted before
    // Close is called, and "No" drops the typed 7.7 and lets the window go.
    Play({Click("Подтверждение", "No")}, [form] { form->Close(); });
    Pump();
    EXPECT_EQ(app::FormTarifs(), nullptr);
}

TEST_F(MainBarsTest, ClickingToolbarButtonsRunsTheirCommands) {
    // "Тарифы..." opens the tariff editor, once.
    for (int i = 0; i < 2; ++i) {
        const TPoint p = Middle(main->ToolBar, ToolLink("Тарифы и округление по умолчанию"));
        screen->Click(p.X, p.Y);
        Pump();
    }
    EXPECT_NE(dynamic_cast<app::TFormTarifs*>(main->ActiveMDIChild()), nullptr);
    // Two clicks, one child window: the second click has to come back to the editor that the first
    // one opened.
    EXPECT_EQ(main->MDIChildCount(), 1);

    // "Создать" asks for the kind; Escape makes nothing.
    bool asked = false;
    // The step returns false while another window is active and true once it has dealt with the
    // dialog. The asked flag records that it really ran, since the unchanged window count alone
    // would also hold if no dialog had appeared.
    Play({[&] {
              if (ActiveCaption() != "Создать новый маршрут") return false;
              asked = true;
              screen->PressKey(VK_ESCAPE);
              return true;
          }},
         [this] {
             const TPoint p = Middle(main->ToolBar, ToolLink("Создать"));
             screen->Click(p.X, p.Y);
             Pump();
         });
    EXPECT_TRUE(asked);
    EXPECT_EQ(main->MDIChildCount(), 1);

    // "Стереть все из ККМ" reports the driver's answer: no register here.
    std::string message;
    // Enter dismisses the error box and its text lands in message. The wording belongs to the
    // driver, so the test below asks only that there is some.
    Play({Answer("Ошибка", VK_RETURN, &message)}, [this] {
        const TPoint p = Middle(main->ToolBar, ToolLink("Стереть все из ККМ"));
        screen->Click(p.X, p.Y);
        Pump();
    });
    EXPECT_FALSE(message.empty());
}

TEST_F(MainBarsTest, PointingAtACommandShowsItsLongHintInTheStatusLine) {
    auto moveTo = [this](TPoint p) {
        screen->MoveMouse(p.X, p.Y);
        Pump();
    };
    // Does for an open menu what Middle does for a bar. The menu's window is reached through its
    // links, so the menu must be open before a row is asked for.
    auto menuRow = [](bars::TdxBarSubItem* menu, int row) {
        TdxBarItemLink* link = menu->ItemLinks()->LinkAt(row);
        const TRect& r = link->ItemRect();
        return bars::RealBarControl(menu->ItemLinks()->BarControl())
            ->ClientToScreen({(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
    };
    // The middle of the client area, away from the bars at the top, so no command lies under the
    // mouse there.
    const TPoint free = main->ClientToScreen({main->ClientWidth() / 2, main->ClientHeight() / 2});
    // Kept as a reference, so each comparison below reads the status bar's current text; a copy
    // would stay at the text it had here.
    const std::string& status = main->StatusBar->SimpleText();

    // Along the toolbar the line follows the button under the mouse; a
    // separator and the rest of the window clear it.
    struct Case {
        const char* button;
        const char* hint;
    };
    for (const Case& c : {Case{"Создать", "Создать новый маршрут"},
                          Case{"Менеджер маршрутов", "Менеджер маршрутов"},
                          Case{"Записать в ККМ", "Записать маршрут, список маршрутов или тарифы и округление в ККМ"}}) {
        moveTo(Middle(main->ToolBar, ToolLink(c.button)));
        EXPECT_EQ(status, c.hint) << c.button;
    }
    moveTo(free);
    EXPECT_EQ(status, "");
    // Fills the status line again first; without this, the empty text expected over the separator
    // would prove nothing.
    moveTo(Middle(main->ToolBar, ToolLink("Открыть")));
    EXPECT_EQ(status, "Открыть маршрут или список маршрутов");
    // The separator between "Сохранить" and the tariffs' button.
    const TRect& save = ToolLink("&Сохранить")->ItemRect();
    const TRect& tarifs = ToolLink("Тарифы и округление по умолчанию")->ItemRect();
    // The two buttons must leave a gap, or the point halfway between them would fall on a button.
    // With one ending at 75 and the next starting at 81, the mouse goes to x = 78.
    ASSERT_LT(save.Right, tarifs.Left);
    moveTo(WindowOf(main->ToolBar)->ClientToScreen({(save.Right + tarifs.Left) / 2, (save.Top + save.Bottom) / 2}));
    EXPECT_EQ(status, "");

    // The rows of an open menu, then back to the menu bar's own entry.
    const TPoint entry = Middle(main->MenuBar, main->MenuBar->ItemLinks()->LinkAt(0));
    screen->Click(entry.X, entry.Y);
    Pump();
    // The mouse only rests on row 4, "Сохранить как...", and then on row 13, the exit, so neither
    // command runs.
    moveTo(menuRow(main->MenuMarch, 4));
    EXPECT_EQ(status, "Сохранить текущий маршрут или список маршрутов под другим именем");
    moveTo(menuRow(main->MenuMarch, 13));
    EXPECT_EQ(status, "Выход из программы");
    // Pressed twice to leave both the open menu and the menu bar itself, so that no menu entry
    // still supplies a hint when the mouse moves away.
    screen->PressKey(VK_ESCAPE);
    screen->PressKey(VK_ESCAPE);
    Pump();
    moveTo(free);
    EXPECT_EQ(status, "");
}

TEST_F(MainBarsTest, TheBarsFollowTheManagersFontAndStyle) {
    bars::TdxBarManager* manager = main->BarManager;
    // Both windows are held by pointer through the font changes, so the later heights are measured
    // on the same windows as the starting ones.
    bars::TdxBarControl* menu = WindowOf(main->MenuBar);
    bars::TdxBarControl* tools = WindowOf(main->ToolBar);
    const int menuHeight = menu->Height();
    const int toolsHeight = tools->Height();
    const int entryWidth = main->MenuBar->ItemLinks()->LinkAt(0)->ItemRect().Width();

    // A larger font (not scaled to the system's) reaches both bars: their
    // windows measure again.
    manager->SetScaled(false);
    manager->Font()->SetSize(manager->Font()->Size() * 2);
    // Nothing above sets this property; giving the manager's font a size of its own is enough to
    // turn the system font off.
    EXPECT_FALSE(manager->UseSystemFont());
    Pump();
    EXPECT_EQ(main->MenuBar->Font()->Size(), manager->Font()->Size());
    EXPECT_EQ(menu->Font()->Size(), manager->Font()->Size());
    EXPECT_GT(menu->Height(), menuHeight);
    EXPECT_GT(tools->Height(), toolsHeight);
    EXPECT_GT(main->MenuBar->ItemLinks()->LinkAt(0)->ItemRect().Width(), entryWidth);
    EXPECT_LT(WindowOf(main->MenuBar)->Top(), WindowOf(main->ToolBar)->Top());
    Screenshot("main_window_large_font.png");

    // Back to the system font, then another style: the windows take the
    // new painter's measures and stay where they are.
    manager->SetScaled(true);
    manager->SetUseSystemFont(true);
    Pump();
    // Exact equality, not just smaller: going back to the system font must undo the doubling
    // completely.
    EXPECT_EQ(menu->Height(), menuHeight);
    manager->SetStyle(bars::bmsFlat);
    Pump();
    EXPECT_EQ(manager->RealStyle(), bars::brsFlat);
    EXPECT_GT(menu->Height(), 0);
    EXPECT_LT(WindowOf(main->MenuBar)->Top(), WindowOf(main->ToolBar)->Top());
    // A click after the restyle shows that the link rectangles and the windows' own hit testing
    // still agree under the new painter.
    const TPoint p = Middle(main->ToolBar, ToolLink("Менеджер маршрутов"));
    screen->Click(p.X, p.Y);
    Pump();
    EXPECT_NE(app::FormManager(), nullptr);
    Screenshot("main_window_flat_style.png");
}

TEST_F(MainBarsTest, TheWindowMenuOpenedByKeysWithNoWindowsFramesItsDisabledFirstRowWithoutTheSelectionBar) {
    // F10 puts the keyboard on the first entry, two steps right lead past "Порт" to "Окно", and
    // Down opens that menu.
    for (UINT key : {static_cast<UINT>(VK_F10), static_cast<UINT>(VK_RIGHT), static_cast<UINT>(VK_RIGHT),
                     static_cast<UINT>(VK_DOWN)}) {
        screen->PressKey(key);
        Pump();
    }
    auto* opened =
        dynamic_cast<bars::TdxBarSubMenuControl*>(bars::RealBarControl(main->MenuWindow->ItemLinks()->BarControl()));
    ASSERT_NE(opened, nullptr);
    ASSERT_TRUE(IsWindowVisible(opened->WindowHandle()));
    Screenshot("window_menu_by_keys_no_windows.png");
    TdxBarItemLink* cascade = main->MenuWindow->ItemLinks()->LinkAt(0);
    // With no child window open there is nothing to cascade, which makes the first row the
    // disabled one this test needs.
    EXPECT_FALSE(cascade->Item()->Enabled());
    ASSERT_NE(cascade->Control(), nullptr);
    EXPECT_TRUE(cascade->Control()->IsSelected()) << "the keyboard stands on the first row";
    const TRect& r = cascade->ItemRect();
    const TPoint topLeft = opened->ClientToScreen({r.Left, r.Top});
    // The whole screen as one array, row after row, so the pixel at x, y is at y * width + x.
    const std::vector<std::uint32_t> shown = screen->ComposeScreen();
    const COLORREF bar = GetSysColor(COLOR_HIGHLIGHT);
    // A COLORREF keeps red in its lowest byte, while the screen's pixels keep blue there, so the
    // bytes are swapped. A system colour of 0x00D77800 becomes 0x0078D7.
    const std::uint32_t highlight = (GetRValue(bar) << 16) | (GetGValue(bar) << 8) | GetBValue(bar);
    int selected = 0;
    // Counts the pixels of the row that have exactly the highlight colour; the mask drops the top
    // byte, which holds no colour. A frame in another colour adds nothing, while a filled
    // selection bar would add most of the row.
    for (int y = topLeft.Y; y < topLeft.Y + r.Height(); ++y)
        for (int x = topLeft.X; x < topLeft.X + r.Width(); ++x)
            selected += (shown[static_cast<std::size_t>(y * screen->width() + x)] & 0xFFFFFF) == highlight;
    EXPECT_EQ(selected, 0);
    // Leaves the menu and the menu bar again, so the test does not end with a menu open.
    for (int i = 0; i < 3; ++i) screen->PressKey(VK_ESCAPE);
    Pump();
}

TEST_F(MainBarsTest, AMaximisedRouteShowsItsSystemMenuOnTheMenuBar) {
    app::TFormGorodM* route = MaximisedRoute();
    TdxBarItemLink* first = main->MenuBar->ItemLinks()->LinkAt(0);
    ASSERT_NE(dynamic_cast<bars::TSystemMenuSubItem*>(first->Item()), nullptr);
    EXPECT_NE(dynamic_cast<bars::TSystemMenuSubItemControl*>(first->Control()), nullptr);
    EXPECT_GT(first->ItemRect().Width(), 0);
    Screenshot("main_menu_system_item.png");

    // A click opens the route window's own menu; its "Закрыть" row closes
    // the window, and the entry leaves the bar with it.
    const TPoint p = Middle(main->MenuBar, first);
    screen->Click(p.X, p.Y);
    Pump();
    auto* item = static_cast<bars::TSystemMenuSubItem*>(first->Item());
    // Asked for after the click, because the links have a visible menu window only once the menu
    // is open.
    auto* opened = dynamic_cast<bars::TdxBarSubMenuControl*>(bars::RealBarControl(item->ItemLinks()->BarControl()));
    ASSERT_NE(opened, nullptr);
    EXPECT_TRUE(IsWindowVisible(opened->WindowHandle()));
    Screenshot("main_menu_system_item_open.png");
    TdxBarItemLink* close = nullptr;
    for (int i = 0; i < item->ItemLinks()->Count(); ++i)
        if (item->ItemLinks()->LinkAt(i)->Item()->Caption() == "&Закрыть") close = item->ItemLinks()->LinkAt(i);
    ASSERT_NE(close, nullptr);
    // A modified route asks before it closes, and no answer is scripted here.
    route->SetModified(false);
    const TRect& r = close->ItemRect();
    const TPoint row = opened->ClientToScreen({(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
    screen->MoveMouse(row.X, row.Y);
    Pump();
    screen->Click(row.X, row.Y);
    Pump();
    // The route is gone from here on, so the route pointer must not be used any more.
    EXPECT_EQ(main->MDIChildCount(), 0);
    EXPECT_EQ(dynamic_cast<bars::TSystemMenuSubItem*>(main->MenuBar->ItemLinks()->LinkAt(0)->Item()), nullptr);
}

// F10 with a maximised route stands on "Маршрут", not on the route's icon
// that leads the bar: Down opens the program's first menu.
TEST_F(MainBarsTest, F10WithAMaximisedRouteStandsOnTheFirstMenuNotTheRoutesIcon) {
    app::TFormGorodM* route = MaximisedRoute();
    ASSERT_NE(dynamic_cast<bars::TSystemMenuSubItem*>(main->MenuBar->ItemLinks()->LinkAt(0)->Item()), nullptr);
    screen->PressKey(VK_F10);
    Pump();
    bars::TdxBarItemLinks* links = main->MenuBar->ItemLinks();
    // Looked up by item because the route's icon moves the program's menus along: "Маршрут" is at
    // index 1 here, not 0.
    TdxBarItemLink* march = nullptr;
    for (int i = 0; i < links->Count(); ++i)
        if (links->LinkAt(i)->Item() == main->MenuMarch) march = links->LinkAt(i);
    ASSERT_NE(march, nullptr);
    ASSERT_NE(march->Control(), nullptr);
    EXPECT_TRUE(march->Control()->IsSelected());
    // A link may have no control at all, which counts as not selected.
    EXPECT_FALSE(links->LinkAt(0)->Control() && links->LinkAt(0)->Control()->IsSelected());
    screen->PressKey(VK_DOWN);
    Pump();
    auto* opened =
        dynamic_cast<bars::TdxBarSubMenuControl*>(bars::RealBarControl(main->MenuMarch->ItemLinks()->BarControl()));
    ASSERT_NE(opened, nullptr);
    EXPECT_TRUE(IsWindowVisible(opened->WindowHandle()));
    for (int i = 0; i < 3; ++i) screen->PressKey(VK_ESCAPE);
    Pump();
    // Keeps the route from asking whether to save when it is closed at the end.
    route->SetModified(false);
}

// Double-clicking the maximised route's icon closes the route, asking
// first when it holds changes.
TEST_F(MainBarsTest, DoubleClickingAMaximisedRoutesIconClosesItAskingWhenModified) {
    struct Case {
        const char* name;
        bool modified;
        const char* button;  // the answer to the question; none when not asked
        bool closes;
    };
    for (const Case& c : {Case{"unchanged", false, nullptr, true}, Case{"changes dropped", true, "No", true},
                          Case{"kept open", true, "Cancel", false}}) {
        SCOPED_TRACE(c.name);
        // Each case makes its own route and so depends on the one before having left no child
        // window behind.
        app::TFormGorodM* route = MaximisedRoute();
        TdxBarItemLink* first = main->MenuBar->ItemLinks()->LinkAt(0);
        ASSERT_NE(dynamic_cast<bars::TSystemMenuSubItem*>(first->Item()), nullptr);
        route->SetModified(c.modified);
        const TPoint p = Middle(main->MenuBar, first);
        screen->MoveMouse(p.X, p.Y);
        Pump();
        std::string question;
        std::vector<Step> script;
        // With no question expected the script stays empty.
        if (c.button) script.push_back(Click("Подтверждение", c.button, &question));
        Play(script, [&] {
            screen->DoubleClick(p.X, p.Y);
            Pump();
        });
        // The text stays empty if no question came, so one comparison covers both the wording and
        // the silence of the unchanged case.
        EXPECT_EQ(question, c.button ? "Маршрут был изменен. Сохранить маршрут?" : "");
        EXPECT_EQ(main->MDIChildCount(), c.closes ? 0 : 1);
        // "Cancel" leaves the route open, so it is removed by hand before the next case. Freeing
        // it must also take its entry off the menu bar, as the check below expects in all three
        // cases.
        if (!c.closes) {
            route->SetModified(false);
            TObject::Free(route);
            Pump();
        }
        EXPECT_EQ(dynamic_cast<bars::TSystemMenuSubItem*>(main->MenuBar->ItemLinks()->LinkAt(0)->Item()), nullptr);
    }
}

TEST_F(MainBarsTest, ThePortButtonsFollowTheCheckedPortAndStayCheckedWhenChosenAgain) {
    TdxBarItemLinks* ports = main->MenuPort->ItemLinks();
    ASSERT_EQ(ports->Count(), 9);
    // One character for each port row, in order: "000100000" means that COM4 alone is down. This
    // shows in one comparison that choosing a port released the previous one.
    auto down = [ports] {
        std::string result;
        for (int i = 0; i < ports->Count(); ++i)
            result += static_cast<TdxBarButton*>(ports->LinkAt(i)->Item())->Down() ? '1' : '0';
        return result;
    };
    for (int i = 0; i < 9; ++i) {
        auto* button = static_cast<TdxBarButton*>(ports->LinkAt(i)->Item());
        EXPECT_EQ(button->Caption(), "Порт СОМ" + std::to_string(i + 1));
        EXPECT_EQ(button->ButtonStyle(), bars::bsChecked);
        // Lets a port be chosen with the menu staying open; a later test checks this with real
        // clicks.
        EXPECT_FALSE(button->CloseSubMenuOnClick());
    }
    EXPECT_EQ(down(), "100000000");
    struct Case {
        int clicked;
        const char* expected;
        int port;
    };
    // Row 3 is clicked twice in a row: a plain check button would come up on the second click, but
    // a port must stay chosen. Ports count from 1, so row 3 is port 4 and row 8 is port 9.
    for (const Case& c : {Case{3, "000100000", 4}, Case{3, "000100000", 4}, Case{8, "000000001", 9}}) {
        ports->LinkAt(c.clicked)->Item()->Click();
        EXPECT_EQ(down(), c.expected) << c.clicked;
        EXPECT_EQ(main->GetPortNum(), c.port);
    }
    // The other direction: setting the number in code must move the mark, here to row 1 for port
    // 2.
    main->SetPortNum(2);
    EXPECT_EQ(down(), "010000000");
}

TEST_F(MainBarsTest, PictureOfTheMainWindowWithAMaximisedRoute) {
    auto* route = static_cast<app::TFormGorodM*>(app::CreateMarchForm(routes::mkGorodM));
    Pump();
    route->SetWindowState(wsMaximized);
    Pump();
    Screenshot("main_window_bars.png");
    EXPECT_EQ(main->ActiveMDIChild(), route);
}

TEST_F(MainBarsTest, ShortcutsRunTheirCommandOnce) {
    // Ctrl+S saves the active route, which has no file yet: it asks for one.
    app::CreateMarchForm(routes::mkGorodM);
    Pump();
    struct Case {
        std::uint16_t key;
        const char* window;
    };
    // The virtual key codes of letters are their capital characters, so 'N' serves directly as the
    // key.
    for (const Case& c : {Case{'N', "Создать новый маршрут"}, Case{'O', "Открыть"}, Case{'S', "Сохранить как"}}) {
        int shown = 0;
        Play({[&] {
                  if (ActiveCaption() != c.window) return false;
                  ++shown;
                  screen->PressKey(VK_ESCAPE);
                  return true;
              }},
             [this, &c] {
                 // Ctrl is held around the letter and released before the pump, so it is not left
                 // down for the next case.
                 screen->KeyDown(VK_CONTROL);
                 screen->PressKey(c.key);
                 screen->KeyUp(VK_CONTROL);
                 Pump();
             });
        EXPECT_EQ(shown, 1) << c.window;
    }
    // Escape turned down all three dialogs, so the route made at the start is still the only child
    // window.
    EXPECT_EQ(main->MDIChildCount(), 1);
    static_cast<app::TFormMarch*>(main->MDIChildren(0))->SetModified(false);
}

TEST_F(MainBarsTest, EachMenuOpensFromTheMenuBarAndItsRowsRunTheCommands) {
    auto* route = static_cast<app::TFormGorodM*>(app::CreateMarchForm(routes::mkGorodM));
    Pump();
    route->SetWindowState(wsMaximized);
    Pump();
    // In the order of the menu bar, which is also the order of the pictures below.
    bars::TdxBarSubItem* const menus[] = {main->MenuMarch, main->MenuPort, main->MenuWindow, main->MenuHelp};
    // Lists the menus that are on screen right now. HandleAllocated comes before WindowHandle
    // because asking a control for its handle can create the window, and a mere look should not do
    // that.
    auto open = [&menus] {
        std::vector<std::string> captions;
        for (bars::TdxBarSubItem* item : menus) {
            auto* menu = dynamic_cast<bars::TdxBarSubMenuControl*>(bars::RealBarControl(item->ItemLinks()->BarControl()));
            if (menu && menu->HandleAllocated() && IsWindowVisible(menu->WindowHandle()))
                captions.push_back(item->Caption());
        }
        return captions;
    };
    // The middle of a shown link of a bar or an open menu.
    auto point = [](TdxBarItemLink* link) {
        // Goes from the link to its owning list and from there to the window, so the same code
        // serves entries of the bar and rows of a menu.
        bars::TCustomdxBarControl* window = bars::RealBarControl(link->Owner()->BarControl());
        const TRect& r = link->ItemRect();
        return window->ClientToScreen({(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
    };
    auto moveTo = [&](TdxBarItemLink* link) {
        const TPoint p = point(link);
        screen->MoveMouse(p.X, p.Y);
        Pump();
    };
    // The point is worked out again after the move, since moving along the bar can switch menus
    // before the click.
    auto click = [&](TdxBarItemLink* link) {
        moveTo(link);
        const TPoint p = point(link);
        screen->Click(p.X, p.Y);
        Pump();
    };
    // A maximised route's system-menu entry may lead the bar.
    auto entry = [this](bars::TdxBarSubItem* item) {
        TdxBarItemLinks* links = main->MenuBar->ItemLinks();
        for (int i = 0; i < links->Count(); ++i)
            if (links->LinkAt(i)->Item() == item) return links->LinkAt(i);
        // The cast gives both returns the same type, which a lambda without a declared return type
        // requires.
        return static_cast<TdxBarItemLink*>(nullptr);
    };

    // A click opens the first menu; moving along the bar switches at once.
    const char* const pictures[] = {"main_menu_march.png", "main_menu_port.png", "main_menu_window.png",
                                    "main_menu_help.png"};
    for (int i = 0; i < 4; ++i) {
        ASSERT_NE(entry(menus[i]), nullptr);
        if (i == 0)
            click(entry(menus[i]));
        else
            moveTo(entry(menus[i]));
        // The list must hold this one menu and nothing else, which also proves that the menu
        // opened before it has closed.
        EXPECT_EQ(open(), std::vector<std::string>{menus[i]->Caption()});
        Screenshot(pictures[i]);
    }

    // A port row checks its port and leaves the menu open.
    moveTo(entry(main->MenuPort));
    // Row 2 is the third port. The menu bar was on "Справка" after the loop, so the move above
    // first brings the port menu back.
    click(main->MenuPort->ItemLinks()->LinkAt(2));
    EXPECT_EQ(main->GetPortNum(), 3);
    EXPECT_EQ(open(), std::vector<std::string>{"Порт"});

    // A command row runs its command and closes the menus.
    moveTo(entry(main->MenuMarch));
    // Row 6 is the route manager, a command that leaves a window behind as proof that it ran.
    click(main->MenuMarch->ItemLinks()->LinkAt(6));
    EXPECT_TRUE(open().empty());
    EXPECT_NE(app::FormManager(), nullptr);
    route->SetModified(false);
}

// What the program's bar services bring beyond its own bars: a bar popup
// menu runs its commands' shortcuts, drops down from a toolbar button and
// follows the manager's font unless it has its own; a bar whose items are
// all hidden goes while the manager hides empty bars, and comes back.
TEST_F(MainBarsTest, BarPopupMenusAndEmptyBarsWorkThroughTheProgramsBarServices) {
    bars::TdxBarManager* manager = main->BarManager;
    auto* menu = new bars::TdxBarPopupMenu(main);
    auto* refresh = new TdxBarButton(main);
    refresh->SetCaption("&Обновить");
    refresh->SetShortCut(TextToShortCut("Ctrl+Shift+K"));
    int refreshes = 0;
    // The handler refers to a counter local to this test, so the button must not be clicked after
    // the test body has ended.
    refresh->OnClick = [&](TObject*) { ++refreshes; };
    menu->ItemLinks()->AddItem(refresh);
    // The menu has not been shown at this point, so the single refresh counted below comes from
    // the shortcut alone.
    screen->KeyDown(VK_CONTROL);
    screen->KeyDown(VK_SHIFT);
    screen->PressKey('K');
    screen->KeyUp(VK_SHIFT);
    screen->KeyUp(VK_CONTROL);
    Pump();
    EXPECT_EQ(refreshes, 1);

    auto* more = new TdxBarButton(main);
    more->SetCaption("Ещё");
    more->SetButtonStyle(bars::bsDropDown);
    more->SetDropDownMenu(menu);
    TdxBarItemLink* link = main->ToolBar->ItemLinks()->AddItem(more);
    Pump();
    const TRect& r = link->ItemRect();
    // Four pixels in from the right edge is on the button's drop-down arrow; the middle of the
    // link would hit the button proper.
    const TPoint arrow = WindowOf(main->ToolBar)->ClientToScreen({r.Right - 4, (r.Top + r.Bottom) / 2});
    // The menu opens under the button without a loop of its own.
    screen->MoveMouse(arrow.X, arrow.Y);
    Pump();
    // Press and release are sent apart, with a pump between them, so the menu that opens must also
    // survive the button being let go.
    screen->MouseDown(arrow.X, arrow.Y);
    Pump();
    screen->MouseUp(arrow.X, arrow.Y);
    Pump();
    ASSERT_NE(menu->Control(), nullptr);
    EXPECT_TRUE(IsWindowVisible(menu->Control()->WindowHandle()));
    EXPECT_TRUE(menu->MenuVisible());
    screen->SaveScreenshot(OutputPath("toolbar_drop_down_menu.png"));
    screen->PressKey(VK_ESCAPE);
    Pump();
    EXPECT_FALSE(menu->MenuVisible());

    auto* own = new bars::TdxBarPopupMenu(main);
    TFont font;
    font.SetSize(14);
    own->SetFont(&font);
    // Changed after both menus exist: the one without a font has to follow to the new size, while
    // the one given size 14 has to keep it.
    manager->Font()->SetSize(manager->Font()->Size() + 3);
    EXPECT_EQ(menu->Font()->Size(), manager->Font()->Size());
    EXPECT_EQ(own->Font()->Size(), 14);

    bars::TdxBar* extra = manager->Bars()->Add();
    extra->SetCaption("Дополнительно");
    extra->SetDockingStyle(bars::dsTop);
    // Rows 0 and 1 belong to the menu bar and the toolbar, so the extra bar gets the next one.
    extra->SetRow(2);
    // Add returns the new category's index, which ties the button to the calls below that hide and
    // show the whole category.
    const int category = manager->Categories()->Add("Дополнительно");
    auto* tool = new TdxBarButton(main);
    tool->SetCaption("Справочник");
    tool->SetCategory(category);
    extra->ItemLinks()->AddItem(tool);
    extra->SetVisible(true);
    Pump();
    // Hidden inside the manager's update: its window goes before the site
    // lays its rows out again.
    manager->SetAutoHideEmptyBars(true);
    manager->SetCategoryItemsVisible(category, bars::ivNever);
    Pump();
    EXPECT_FALSE(extra->Visible());
    // The toolbar still has visible buttons, so hiding empty bars must not touch it.
    EXPECT_TRUE(main->ToolBar->Visible());
    manager->SetCategoryItemsVisible(category, bars::ivAlways);
    Pump();
    EXPECT_TRUE(extra->Visible());
    Screenshot("main_window_extra_bar.png");
}

// The program's own layout with the toolbar turned floating, its float
// sizes those of a bar that never floated: the toolbar floats at the size it
// would have floating, and the layout written after reading reads back to
// the same text.
TEST_F(MainBarsTest, AToolbarStoredFloatingWithoutItsSizesReadsBackAsWritten) {
    bars::TdxBarManager* manager = main->BarManager;
    // Writes the layout into a stream in memory and returns it as text. The stream is local, so
    // the manager is detached from it before the function returns.
    auto save = [&] {
        TMemoryStream stream;
        manager->SetLayoutStream(&stream);
        manager->SaveLayoutToIni("");
        manager->SetLayoutStream(nullptr);
        return std::string(static_cast<const char*>(stream.Memory()), static_cast<std::size_t>(stream.Size()));
    };
    auto load = [&](const std::string& text) {
        TMemoryStream stream;
        stream.WriteBuffer(text.data(), static_cast<std::int64_t>(text.size()));
        // Writing leaves the position at the end, and reading from there would find nothing.
        stream.SetPosition(0);
        manager->SetLayoutStream(&stream);
        manager->LoadLayoutFromIni("");
        manager->SetLayoutStream(nullptr);
        Pump();
    };
    // Where the key's line starts in the toolbar's section.
    auto line = [](const std::string& text, const std::string& key) {
        // The search for a key starts at the toolbar's section, because other bars' sections hold
        // keys of the same names.
        const std::size_t section = text.find("Bar1]");
        EXPECT_NE(section, std::string::npos);
        // The line break before the key and the "=" after it keep a longer key from matching;
        // adding 1 steps over the break to the line's first character. A key that is not found
        // gives npos + 1, which wraps to 0.
        return text.find("\n" + key + "=", section) + 1;
    };
    const std::string own = save();
    // The starting point the test relies on: a toolbar that has not floated yet stores no width.
    ASSERT_EQ(main->ToolBar->FloatClientWidth(), 0);
    // Fifteen characters: the key's 12, "=2" and the carriage return, which rules out a longer
    // number such as 20. The value 2 is the top dock.
    ASSERT_EQ(own.compare(line(own, "DockingStyle"), 15, "DockingStyle=2\r"), 0) << own;
    std::string floating = own;
    // Replaces 14 characters with 14, so the line end and the rest of the text stay in place.
    floating.replace(line(floating, "DockingStyle"), 14, "DockingStyle=0");
    std::string noWidth = floating;
    // Removes the line with its line break. For a line starting at 300 with its break at 319 that
    // is 319 + 1 - 300 = 20 characters.
    const std::size_t width = line(noWidth, "FloatClientWidth");
    noWidth.erase(width, noWidth.find('\n', width) + 1 - width);
    // One text stores the width as 0, the other has no such line at all; both must lead to a
    // usable floating size.
    for (const std::string& stored : {floating, noWidth}) {
        SCOPED_TRACE(stored);
        load(stored);
        EXPECT_EQ(main->ToolBar->DockingStyle(), bars::dsNone);
        EXPECT_GT(main->ToolBar->FloatClientWidth(), 0);
        EXPECT_GT(main->ToolBar->FloatClientHeight(), 0);
        // The text saved after the first reading is the reference, because the sizes filled in
        // make it differ from the stored one. Reading it and saving again must change nothing
        // more.
        const std::string first = save();
        load(first);
        EXPECT_EQ(save(), first);
        // Docks the toolbar again, so the second text is also read from the original state.
        load(own);
    }
}

}  // namespace
}  // namespace app_test

