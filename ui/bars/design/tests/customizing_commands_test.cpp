// The customizing popup of a link: the commands each kind of window offers
// at run time and in design mode, what is enabled, checked and begins a
// group, the command numbers in the entries' tags, what the switches do,
// a blank name refused, and the name edit's text drawn whole in its row.
#include <gtest/gtest.h>

#include "platform/user/styles.h"
#include "platform/user/window.h"

#include <functional>
#include <string>
#include <vector>

#include "platform/forms/application.h"
#include "platform/forms/graphics_objects.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/text.h"
#include "platform/user/keys.h"
#include "ui/bars/controls/edit_controls.h"
#include "ui/bars/core/bar.h"
#include "ui/bars/core/bar_item_registry.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/core/design_controller.h"
#include "ui/bars/design/customizing_commands.h"
#include "ui/bars/design/customizing_popup.h"
#include "ui/bars/design/design_editors.h"
#include "ui/bars/design/design_helpers.h"
#include "ui/bars/design/design_selection.h"
#include "ui/bars/items/bar_buttons.h"
#include "ui/bars/items/bar_edit_items.h"
#include "ui/bars/items/bar_sub_items.h"
#include "ui/bars/items/item_links.h"
#include "ui/bars/menus/application_menu.h"
#include "ui/bars/menus/internal_sub_menu.h"
#include "ui/bars/menus/sub_menu_control.h"
#include "ui/bars/customize/tests/customize_test_support.h"
#include "ui/bars/design/tests/design_test_support.h"
#include "ui/bars/windows/toolbar_control.h"

namespace bars::testing {
namespace {

// Kept at namespace scope because the message box hook is a plain function and cannot reach the
// fixture. SetUp empties it, and the rename cases empty it again before each case.
std::vector<std::string> messages;

// Answers at once, so a message raised inside a test does not wait for a user. Just the text is
// kept; window, title and flags are dropped.
int RecordMessage(platform::HWND, const std::string& text, const std::string&, platform::UINT) {
    messages.push_back(text);
    return 1;
}

// One entry as a person reads it: '+' begins a group, '-' disabled, '*'
// checked.
std::string Describe(TdxBarItemLink* link) {
    TdxBarItem* item = link->Item();
    std::string text = (link->BeginGroup() ? "+" : "") + item->Caption();
    if (!item->Enabled()) text += " -";
    // The pressed state counts for buttons of the checked style alone. The marks add up in a fixed
    // order, so a disabled, checked group start would read "+Caption - *".
    if (auto* button = dynamic_cast<TdxBarButton*>(item); button && button->ButtonStyle() == bsChecked && button->Down())
        text += " *";
    return text;
}

// The tests work on a docked toolbar whose links are 0 "Открыть", 1 "Сохранить" and 2 "Печать".
// Most fill `popup`, a bare collection of links with no popup window shown, through Build and then
// pick entries with Entry. Tests that need the real window call the Show functions instead.
class CustomizingCommandsTest : public DesignTest {
protected:
    void SetUp() override {
        DesignTest::SetUp();
        // The hook is set for the whole application, so TearDown has to take it out again or later
        // tests would go on writing to `messages`.
        platform::TApplication::SetMessageBoxProc(&RecordMessage);
        messages.clear();
        bar = AddBar("Маршрут", dsTop, 0);
        for (const char* caption : {"Открыть", "Сохранить", "Печать"}) AddButton(bar, caption);
        bar->SetVisible(true);
        Pump();
        popup = std::make_unique<TdxBarSubMenuControlItemLinks>(manager, nullptr);
    }
    void TearDown() override {
        // The collection was made for `manager`, so it goes before the base fixture is taken down.
        popup.reset();
        platform::TApplication::SetMessageBoxProc(nullptr);
        DesignTest::TearDown();
    }
    // Starts from an empty collection and a fresh context on each call, so values a test has put
    // into `context` are lost by the next Build. A test that needs other fields fills the context
    // itself and calls AddCustomizingCommands. Link 1 is the default because it has a neighbour
    // before it and can therefore begin a group.
    std::vector<std::string> Build(TCustomdxBarControlDesignHelper* helper, bool designing, int linkIndex = 1) {
        popup->Clear();
        context = {};
        context.Manager = manager;
        context.Link = bar->ItemLinks()->LinkAt(linkIndex);
        context.Helper = helper;
        context.Designing = designing;
        // Records the request instead of deleting: false for the links, true for the items. The
        // link under test thus outlives a click on a delete entry.
        context.DeleteSelection = [this](bool items) { deletions.push_back(items); };
        context.ClosePopup = [this] { ++closes; };
        AddCustomizingCommands(popup.get(), context);
        std::vector<std::string> entries;
        for (int i = 0; i < popup->Count(); ++i) entries.push_back(Describe(popup->LinkAt(i)));
        return entries;
    }
    // Looks entries up by tag, since captions are not unique: at run time both the first delete
    // entry and the one for the link read "&Delete". Only the top level is searched, not the
    // submenus, and the answer is null when the command was not offered.
    TdxBarItem* Entry(int command, int subValue = 0) {
        for (int i = 0; i < popup->Count(); ++i)
            if (popup->LinkAt(i)->Item()->Tag() == CommandTag(command, subValue)) return popup->LinkAt(i)->Item();
        return nullptr;
    }

    TdxBar* bar = nullptr;
    std::unique_ptr<TdxBarSubMenuControlItemLinks> popup;
    TdxBarCustomizingContext context;
    // One value per delete request, in the order of the clicks. Build does not empty it.
    std::vector<bool> deletions;
    // How often a command asked for the popup to be closed; Build leaves the count alone, so a
    // test that compares it resets it first.
    int closes = 0;
};

// The same link is offered to different helpers, and the whole list is compared, so a missing
// entry, a changed order or a lost group start fails alike.
TEST_F(CustomizingCommandsTest, EachKindOfWindowOffersItsCommands) {
    TdxBarControlDesignHelper toolbar;
    TdxBarSubMenuControlDesignHelper menu;
    struct Case {
        const char* what;
        TCustomdxBarControlDesignHelper* helper;
        bool designing;
        std::vector<std::string> entries;
    };
    // The mark on "Text Only (Always)" comes from the psCaption style that the loop gives the link
    // before each build.
    const std::vector<std::string> styles{"+Defa&ult style", "&Text Only (Always) *", "Text &Only (in Menus)",
                                          "Image &and Text"};
    // A toolbar has 11 entries: reset, three deletes and the name, then four paint styles, then
    // the group and visible switches. Design mode changes two captions and no positions, so these
    // two are the parameters.
    auto toolbarEntries = [&](const char* deleteLink, const char* name) {
        std::vector<std::string> e{"&Reset", "+&Delete", "Delete Item", deleteLink, std::string("+") + name};
        e.insert(e.end(), styles.begin(), styles.end());
        e.insert(e.end(), {"+Begin a &Group", "&Visible *"});
        return e;
    };
    // The design mode case shows no "add item" entries because Build does not set SingleSelection.
    const std::vector<Case> cases = {
        {"toolbar at run time", &toolbar, false, toolbarEntries("&Delete", "&Name:")},
        {"toolbar in design mode", &toolbar, true, toolbarEntries("Delete Link", "&Caption:")},
        {"menu at run time", &menu, false,
         {"&Reset", "+&Delete", "Delete Item", "&Delete", "+&Name:", "+Begin a &Group", "&Visible *",
          "&Most recently used *"}},
    };
    for (const Case& c : cases) {
        bar->ItemLinks()->LinkAt(1)->SetUserPaintStyle(psCaption);
        EXPECT_EQ(Build(c.helper, c.designing), c.entries) << c.what;
    }
    // The base helper leaves out the paint styles too.
    TCustomdxBarControlDesignHelper base;
    // The seven left are reset, three deletes, name, group and visible: the toolbar's 11 without
    // the four styles, or the menu's 8 without "Most recently used".
    EXPECT_EQ(Build(&base, false).size(), 7u);
}

TEST_F(CustomizingCommandsTest, TheCommandSetAndTheLinkDecideWhatIsEnabled) {
    TdxBarControlDesignHelper toolbar;
    // The first link cannot begin a group.
    Build(&toolbar, false, 0);
    // Entry answers null for a command that is not offered, so the pointer is checked before it is
    // used. The entry has to be there but disabled, not left out.
    ASSERT_TRUE(Entry(ccBeginGroup));
    EXPECT_FALSE(Entry(ccBeginGroup)->Enabled());
    // Only what the selected objects support.
    popup->Clear();
    // Three commands are allowed here, yet two entries follow: the toolbar helper, still in
    // `context` from the Build above, leaves out "Most recently used". The context is changed by
    // hand because another Build would reset it.
    context.Operations = CommandBit(ccDelete) | CommandBit(ccVisible) | CommandBit(ccMostRecentlyUsed);
    // A selection that may not go keeps its delete entry in the list, but disabled.
    context.SelectionDeletable = false;
    AddCustomizingCommands(popup.get(), context);
    ASSERT_EQ(popup->Count(), 2);
    // No '+' here, unlike in the full list: the entry is now the first of the popup, and a first
    // link cannot begin a group.
    EXPECT_EQ(Describe(popup->LinkAt(0)), "&Delete -");
    // Without "Begin a group" the visible switch begins one.
    EXPECT_EQ(Describe(popup->LinkAt(1)), "+&Visible *");
}

TEST_F(CustomizingCommandsTest, TheEntriesChangeTheLink) {
    TdxBarSubMenuControlDesignHelper menu;
    TdxBarItemLink* link = bar->ItemLinks()->LinkAt(1);
    // The menu helper is used first because it offers "Most recently used", which the toolbar
    // helper leaves out.
    Build(&menu, false);
    Entry(ccBeginGroup)->Click();
    EXPECT_TRUE(link->BeginGroup());
    Entry(ccMostRecentlyUsed)->Click();
    EXPECT_EQ(link->MostRecentlyUsed(), false);
    Entry(ccDelete)->Click();
    Entry(ccDeleteItem)->Click();
    // Clicked in this order, "Delete" asks for the links (false) and "Delete Item" for the items
    // (true).
    EXPECT_EQ(deletions, (std::vector<bool>{false, true}));
    EXPECT_EQ(Entry(ccDeleteItem)->ShortCut(), platform::ShortCut(platform::VK_DELETE, platform::scCtrl));
    Entry(ccVisible)->Click();
    EXPECT_FALSE(link->Visible());
    TdxBarControlDesignHelper toolbar;
    // The paint styles need the toolbar helper, so the entries are built anew. The link keeps the
    // changes made through the menu's entries.
    Build(&toolbar, false);
    Entry(ccPaintStyle, 3)->Click();
    EXPECT_EQ(link->UserPaintStyle(), psCaptionGlyph);
    // Command and sub value both come back out of the tag, so one number is enough to tell the
    // entries of a command apart.
    EXPECT_EQ(CommandOfTag(Entry(ccPaintStyle, 3)->Tag()), ccPaintStyle);
    EXPECT_EQ(SubValueOfTag(Entry(ccPaintStyle, 3)->Tag()), 3);
}

// At run time a new name belongs to the link and the item keeps its caption; in design mode the
// item itself is renamed and the link shows it. A blank name changes neither, gives one message
// and asks for the popup to be closed.
TEST_F(CustomizingCommandsTest, TheNameEditRenamesAndRefusesABlankName) {
    TdxBarControlDesignHelper toolbar;
    TdxBarItemLink* link = bar->ItemLinks()->LinkAt(1);
    struct Case {
        bool designing;
        std::string text;
        std::string shown, itemCaption;
        int closes;
    };
    for (const Case& c : {Case{false, "Записать", "Записать", "Сохранить", 0}, Case{false, "", "Сохранить", "Сохранить", 1},
                          Case{true, "Сохранить всё", "Сохранить всё", "Сохранить всё", 0}}) {
        // Drops what the case before stored on the link; otherwise "Записать" from the first case
        // would still hide the item's caption in the next.
        link->SetUserDefine(0);
        link->Item()->SetCaption("Сохранить");
        closes = 0;
        messages.clear();
        Build(&toolbar, c.designing);
        auto* edit = dynamic_cast<TdxBarEdit*>(Entry(ccName));
        ASSERT_TRUE(edit);
        EXPECT_EQ(edit->Text(), "Сохранить");
        // Setting the text is enough to run the rename; no click on the entry is needed.
        edit->SetText(c.text);
        EXPECT_EQ(link->EffectiveCaption(), c.shown) << c.text;
        EXPECT_EQ(link->Item()->Caption(), c.itemCaption) << c.text;
        EXPECT_EQ(closes, c.closes) << c.text;
        // The expected number of closes also serves as the flag for the message: 1 goes with the
        // one refusal text, 0 with none.
        EXPECT_EQ(messages, c.closes ? std::vector<std::string>{"A command name cannot be blank. Please enter a name."}
                                     : std::vector<std::string>{})
            << c.text;
    }
}

// The name edit shows the link's caption in the edit font within the edit's
// row: the painter's colour change had left the larger system font in the
// device context, and the row cut the descenders of "р" and "у".
TEST_F(CustomizingCommandsTest, TheNameEditDrawsTheCaptionWholeInTheEditFont) {
    const std::string caption = "Маршрут";
    TdxBarItemLink* link = bar->ItemLinks()->LinkAt(1);
    link->Item()->SetCaption(caption);
    manager->SetCustomizing(true);
    Pump();
    TdxBarCustomizingPopup* shown = ShowCustomizingPopupFor(WindowOf(bar), link);
    ASSERT_TRUE(shown);
    Pump();
    // The edit is found by the type of its control. Other entries fail the cast and leave null, so
    // the loop goes on until the first match.
    TdxBarCustomEditControl* edit = nullptr;
    for (int i = 0; i < shown->OwnLinks()->Count() && !edit; ++i)
        edit = dynamic_cast<TdxBarCustomEditControl*>(shown->OwnLinks()->LinkAt(i)->Control());
    ASSERT_TRUE(edit);
    // Parts is indexed by epEdit below, so an empty list has to stop the test here.
    ASSERT_FALSE(edit->Parts().empty());
    platform::TFont* font = shown->EditFont();
    ASSERT_TRUE(font);
    // Measures the caption in the popup's own edit font, apart from the painted window, to get the
    // limits for the ink found on the screen.
    platform::HDC dc = platform::CreateCompatibleDC(nullptr);
    const platform::HGDIOBJ old = platform::SelectObject(dc, font->Handle());
    platform::TEXTMETRIC metrics{};
    platform::GetTextMetrics(dc, &metrics);
    platform::TSize extent{};
    platform::GetTextExtentPoint32(dc, caption.c_str(), static_cast<int>(caption.size()), &extent);
    // The previous object goes back in before the context is deleted, so that the popup's font is
    // not still selected there.
    platform::SelectObject(dc, old);
    platform::DeleteDC(dc);
    // The part is in client coordinates and the screen image in screen coordinates; `origin` is
    // what has to be added to go from one to the other.
    const platform::TRect part = edit->Parts()[epEdit];
    const platform::TPoint origin = shown->ClientToScreen(platform::TPoint{0, 0});
    const std::vector<std::uint32_t> pixels = screen->ComposeScreen();
    // Starts inside out, with Left at the right edge and Right at the left one, so the first dark
    // pixel sets all four sides. If none is found Left stays beyond Right, and the check for
    // missing text fails.
    platform::TRect ink{part.Right, part.Bottom, part.Left, part.Top};
    for (int y = part.Top; y < part.Bottom; ++y)
        for (int x = part.Left; x < part.Right; ++x) {
            // The image is stored row by row, hence y times the width plus x. The mask drops the
            // top byte, which is why the shift by 16 below needs no mask of its own.
            const std::uint32_t pixel =
                pixels[static_cast<std::size_t>(origin.Y + y) * screen->width() + origin.X + x] & 0xFFFFFFu;
            // A pixel counts as ink when all three channels are below 0x60: 0x5F5F5F counts, while
            // 0x5F5F60 does not. The background and the paler edges of the letters stay out of the
            // box.
            if ((pixel & 0xFFu) >= 0x60u || ((pixel >> 8) & 0xFFu) >= 0x60u || (pixel >> 16) >= 0x60u) continue;
            // Right and Bottom lie one past the last dark pixel, so a single pixel at x = 10 gives
            // Left 10, Right 11 and a width of 1.
            ink = {std::min(ink.Left, x), std::min(ink.Top, y), std::max(ink.Right, x + 1), std::max(ink.Bottom, y + 1)};
        }
    SaveScreen("design_customizing_name_edit.png");
    // All figures are taken by now, so the popup is closed before the checks. ASSERT_LT leaves the
    // test at once and would otherwise leave the popup open.
    shown->CloseByEscape();
    Pump();
    manager->SetCustomizing(false);
    ASSERT_LT(ink.Left, ink.Right) << "no text drawn";
    // The two bounds work together: text in a larger font would be wider than the measured extent,
    // and text drawn only in part would fall below half of it.
    EXPECT_LE(ink.Width(), extent.cx);
    EXPECT_GT(ink.Width(), extent.cx / 2);
    EXPECT_LE(ink.Height(), metrics.tmHeight);
    // The descenders end above the row's bottom edge.
    EXPECT_LT(ink.Bottom, part.Bottom);
}

TEST_F(CustomizingCommandsTest, EachWindowClassFindsItsNearestHelper) {
    // The helpers come with the bars' start-up.
    TdxBarSubMenuControl menu(nullptr, manager);
    // No mask of its own is expected for this window: it gets the menu's, found through its base
    // class.
    TdxBarApplicationMenuControl applicationMenu(nullptr, manager);
    struct Case {
        const char* what;
        TCustomdxBarControl* window;
        // One bit per operation left out. The base mask 0x13E0 is the union of the other two,
        // 0x13C0 | 0x03E0: the toolbar gives back 0x0020 and the menu 0x1000. A null window gets
        // the base mask.
        unsigned excluded;
    };
    for (const Case& c : {Case{"toolbar", WindowOf(bar), 0x13C0u}, Case{"menu", &menu, 0x03E0u},
                          Case{"a kind of menu", &applicationMenu, 0x03E0u}, Case{"none", nullptr, 0x13E0u}})
        EXPECT_EQ(DesignHelperOf(c.window)->ExcludedOperations(), c.excluded) << c.what;
    UnregisterDesignHelpers();
    // With no helper registered even a toolbar falls back to the base mask.
    EXPECT_EQ(DesignHelperOf(WindowOf(bar))->ExcludedOperations(), 0x13E0u);
    // The registration is shared by the whole process, so it is put back for the tests that
    // follow.
    RegisterBarDesignHelpers();
}

TEST_F(CustomizingCommandsTest, ThePopupOfAToolbarLinkShowsItsCommandsAtTheCursor) {
    TdxBarControlDesignHelper toolbar;
    // The context is filled directly, without Build, because the popup brings its own collection
    // and passes it to the callback. The callbacks for deleting and closing stay unset, and no
    // entry is clicked here.
    context.Manager = manager;
    context.Link = bar->ItemLinks()->LinkAt(1);
    context.Helper = &toolbar;
    // The popup takes its place from the mouse, not from an argument, so the cursor is moved over
    // the toolbar first.
    const platform::TPoint cursor = ScreenPoint(WindowOf(bar), {40, 10});
    screen->MoveMouse(cursor.X, cursor.Y);
    Pump();
    TdxBarCustomizingPopup* shown = ShowBarCustomizingPopup(
        manager, WindowOf(bar), [this](TdxBarItemLinks* links) { AddCustomizingCommands(links, context); });
    ASSERT_TRUE(shown);
    Pump();
    EXPECT_EQ(shown->WindowRect().Left, cursor.X);
    EXPECT_EQ(shown->WindowRect().Top, cursor.Y);
    // The same 11 entries as the toolbar's list at run time: 1 reset, 3 deletes, 1 name, 4 styles
    // and 2 switches.
    EXPECT_EQ(shown->OwnLinks()->Count(), 11);
    SaveScreen("design_toolbar_customizing_popup.png");
    shown->CloseByEscape();
    Pump();
}

// Brought to the front, the popup and the floating bar of its link stay
// above every other window, the popup on top; sent back, neither is
// topmost. Once the popup is gone nothing is moved.
TEST_F(CustomizingCommandsTest, ThePopupComesToTheFrontWithTheBarOfItsLink) {
    // A bar with the style dsNone floats in a window of its own, which can be raised apart from
    // the form.
    TdxBar* floating = AddBar("Порт", dsNone);
    AddButton(floating, "COM1");
    floating->SetVisible(true);
    manager->SetCustomizing(true);
    Pump();
    TdxBarControl* window = WindowOf(floating);
    ASSERT_TRUE(window);
    TdxBarCustomizingPopup* shown = ShowCustomizingPopupFor(window, floating->ItemLinks()->LinkAt(0));
    ASSERT_TRUE(shown);
    EXPECT_EQ(OpenCustomizingPopup(), shown);
    EXPECT_EQ(CustomizingLink(), floating->ItemLinks()->LinkAt(0));
    const auto topmost = [](platform::HWND handle) {
        return (platform::GetWindowLongPtr(handle, platform::GWL_EXSTYLE) & platform::WS_EX_TOPMOST) != 0;
    };
    // The order matters: the second pass starts with both windows topmost and so shows that the
    // flag is really taken away.
    for (const bool front : {true, false}) {
        SCOPED_TRACE(front);
        BringCustomizingPopupToFront(front);
        EXPECT_EQ(topmost(shown->WindowHandle()), front);
        EXPECT_EQ(topmost(window->WindowHandle()), front);
        EXPECT_EQ(topmost(form->Handle()), false);
        if (front) {
            // GW_HWNDNEXT gives the window directly below, so no other window may stand between
            // the popup and the bar.
            EXPECT_EQ(platform::GetWindow(shown->WindowHandle(), platform::GW_HWNDNEXT), window->WindowHandle());
        }
    }
    shown->CloseByEscape();
    Pump();
    EXPECT_FALSE(OpenCustomizingPopup());
    EXPECT_FALSE(CustomizingLink());
    // The bar was sent back in the last pass. If this call still acted on it without a popup, the
    // flag would return.
    BringCustomizingPopupToFront(true);
    EXPECT_FALSE(topmost(window->WindowHandle()));
    manager->SetCustomizing(false);
    Pump();
}

// In design mode with one object selected the "add item" editors come
// first; a new button stands right after the right-clicked link, in the
// "Default" category, named after its class with the next free number.
TEST_F(CustomizingCommandsTest, AddingAButtonPlacesItAfterTheLinkAndNamesItAfterItsClass) {
    // The editors come with the bars' start-up.
    ASSERT_EQ(RegisteredEditors().size(), 4u);
    // "Default" is no longer the first category.
    manager->Categories()->Insert(0, "Маршруты");
    // With "Default" at index 1, the category check below tells a search by name from simply
    // taking the first category.
    ASSERT_EQ(manager->Categories()->IndexOf("Default"), 1);
    auto* taken = new TdxBarButton(form);
    // Takes the first number for this class, so the new button has to be called "dxBarButton2".
    taken->SetName("dxBarButton1");
    TdxBarControlDesignHelper toolbar;
    TdxBarSubMenuControlDesignHelper menu;
    struct Case {
        TCustomdxBarControlDesignHelper* helper;
        std::vector<std::string> editors;
    };
    for (const Case& c : {Case{&toolbar, {"Add &SubItem", "Add &Button", "Add L&argeButton", "Add &Item"}},
                          Case{&menu, {"Add &SubItem", "Add &Button", "Add L&argeButton", "Add &Item", "Add &Separator"}}}) {
        // Written out instead of calling Build, which would leave SingleSelection unset and with
        // it the editors out.
        popup->Clear();
        context = {};
        context.Manager = manager;
        context.Link = bar->ItemLinks()->LinkAt(1);
        context.Helper = c.helper;
        context.Designing = true;
        context.SingleSelection = true;
        AddCustomizingCommands(popup.get(), context);
        std::vector<std::string> first;
        for (std::size_t i = 0; i < c.editors.size(); ++i) first.push_back(popup->LinkAt(static_cast<int>(i))->Item()->Caption());
        EXPECT_EQ(first, c.editors);
        // "Reset" must follow directly after the expected editors, which proves that there are no
        // more of them: four for a toolbar, five for a menu, where the separator is added.
        EXPECT_EQ(popup->LinkAt(static_cast<int>(c.editors.size()))->Item()->Caption(), "&Reset");
    }
    const int before = bar->ItemLinks()->Count();
    // The popup still holds the entries of the last case, the menu's, where index 1 is "Add
    // Button". The context's link is number 1, so the new link is expected at 2.
    popup->LinkAt(1)->Item()->Click();
    ASSERT_EQ(bar->ItemLinks()->Count(), before + 1);
    TdxBarItem* added = bar->ItemLinks()->LinkAt(2)->Item();
    EXPECT_TRUE(dynamic_cast<TdxBarButton*>(added));
    EXPECT_EQ(added->Name(), "dxBarButton2");
    EXPECT_EQ(added->Category(), 1);
    EXPECT_EQ(added->Caption(), added->GetNewItemCaption());
    // The items submenu lists the classes offered to the user.
    auto* items = dynamic_cast<TdxBarSubItem*>(popup->LinkAt(3)->Item());
    ASSERT_TRUE(items);
    ASSERT_GT(items->ItemLinks()->Count(), 0);
    // The entries follow the registry's order of visible classes, so the first of each must carry
    // the same name.
    EXPECT_EQ(items->ItemLinks()->LinkAt(0)->Item()->Caption(), BarItemList()->VisibleItemClass(0)->name);
}

// The popup offers what the right-clicked link's item supports; while
// designing, only what every selected object supports too.
TEST_F(CustomizingCommandsTest, ThePopupOffersOnlyWhatTheSelectionSupports) {
    TdxBarItemLink* link = bar->ItemLinks()->LinkAt(1);
    // Added as the fourth link. It supports fewer commands than a plain button, which is what
    // narrows the shared list below.
    auto* large = new TdxBarLargeButton(form);
    large->SetCaption("Маршруты");
    bar->ItemLinks()->AddItem(large);
    Pump();
    // Opens the real popup each time, since the limits of the selection are worked out there and
    // not in Build. Without a popup the list stays empty and the comparison fails instead of using
    // a null pointer.
    const auto shown = [&] {
        std::vector<std::string> entries;
        TdxBarCustomizingPopup* popup = ShowCustomizingPopupFor(WindowOf(bar), link);
        if (!popup) return entries;
        for (int i = 0; i < popup->OwnLinks()->Count(); ++i) entries.push_back(Describe(popup->OwnLinks()->LinkAt(i)));
        popup->CloseByEscape();
        Pump();
        return entries;
    };
    // No paint style has been set on the link here, so the mark stands on the default entry.
    const std::vector<std::string> styles{"+Defa&ult style *", "&Text Only (Always)", "Text &Only (in Menus)",
                                          "Image &and Text"};
    const auto with = [](std::vector<std::string> entries, const std::vector<std::string>& more) {
        entries.insert(entries.end(), more.begin(), more.end());
        return entries;
    };
    manager->SetCustomizing(true);
    Pump();
    EXPECT_EQ(shown(), with(with({"&Reset", "&Delete", "+&Name:"}, styles), {"+Begin a &Group"})) << "run time";
    manager->SetCustomizing(false);
    Pump();
    FakeDesigner designer;
    manager->SetDesigning(true, false);
    SetBarDesigner(manager, &designer);
    // The popup is opened for this link in both cases below; just the designer's selection changes
    // between them.
    BarDesignController()->SetLastSelectedLink(link, manager);
    const std::vector<std::string> editors{"Add &SubItem", "Add &Button", "Add L&argeButton", "Add &Item"};
    const std::vector<std::string> deletion{"+&Reset", "+&Delete", "Delete Item", "Delete Link", "+&Caption:"};
    // One selected object gives 15 entries: 4 editors, 5 from reset to caption, 4 styles and 2
    // switches.
    designer.selection = {link->Item()};
    EXPECT_EQ(shown(), with(with(with(editors, deletion), styles), {"+Begin a &Group", "&Visible *"}))
        << "one button";
    // A large button has no paint styles: neither has the selection. The
    // "add item" editors are for one selected object.
    designer.selection = {link->Item(), large};
    // Of the 15 entries 7 remain, without the 4 editors and the 4 styles. "Reset" loses its '+'
    // because it now comes first.
    EXPECT_EQ(shown(), with({"&Reset", "+&Delete", "Delete Item", "Delete Link", "+&Caption:"},
                            {"+Begin a &Group", "&Visible *"}))
        << "with a large button";
    // The designer is a local object, so the manager has to let go of it before the test returns.
    SetBarDesigner(manager, nullptr);
    manager->SetDesigning(false, false);
}

// While designing, a command run on the right-clicked link changes the link
// of every other selected item alike; an item left out of the selection
// keeps its link as it was.
TEST_F(CustomizingCommandsTest, ACommandChangesEverySelectedItemAlike) {
    TdxBarItemLink* link = bar->ItemLinks()->LinkAt(1);
    TdxBarItemLink* selected = bar->ItemLinks()->LinkAt(2);
    TdxBarItemLink* unselected = bar->ItemLinks()->LinkAt(0);
    FakeDesigner designer;
    manager->SetDesigning(true, false);
    SetBarDesigner(manager, &designer);
    BarDesignController()->SetLastSelectedLink(link, manager);
    designer.selection = {link->Item(), selected->Item()};
    TdxBarControlDesignHelper toolbar;
    // Turns enums, flags and booleans into text, so that one type of reader serves all four cases.
    const auto number = [](auto value) { return std::to_string(static_cast<int>(value)); };
    struct Case {
        const char* what;
        int command, subValue;
        std::function<std::string(TdxBarItemLink*)> read;
    };
    // Reset comes last on purpose: it needs the changes stored by the cases before it, or
    // UserDefine would have nothing to lose and the check for a change would fail.
    const Case cases[] = {
        {"paint style", ccPaintStyle, 3, [&](TdxBarItemLink* l) { return number(l->UserPaintStyle()); }},
        {"group start", ccBeginGroup, 0, [&](TdxBarItemLink* l) { return number(l->StoredBeginGroup()); }},
        {"visible", ccVisible, 0, [&](TdxBarItemLink* l) { return number(l->Visible()); }},
        {"reset", ccReset, 0, [&](TdxBarItemLink* l) { return number(l->UserDefine()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string before = c.read(link), untouched = c.read(unselected);
        // Built anew for each case, so that the entries show the link as the command before left
        // it.
        Build(&toolbar, true);
        ASSERT_TRUE(Entry(c.command, c.subValue));
        Entry(c.command, c.subValue)->Click();
        // Without this a command that did nothing would pass, since both links would stay equal.
        ASSERT_NE(c.read(link), before) << "the command changes nothing";
        EXPECT_EQ(c.read(selected), c.read(link));
        EXPECT_EQ(c.read(unselected), untouched);
    }
    Build(&toolbar, true);
    auto* edit = dynamic_cast<TdxBarEdit*>(Entry(ccName));
    ASSERT_TRUE(edit);
    // In design mode the name goes to the item, so it is the items' captions that are compared.
    edit->SetText("Записать");
    EXPECT_EQ(selected->Item()->Caption(), "Записать");
    EXPECT_EQ(unselected->Item()->Caption(), "Открыть");
    SetBarDesigner(manager, nullptr);
    manager->SetDesigning(false, false);
}

// While designing, "Delete" takes the links of every selected item that may
// go, and "Delete Item" the items themselves; an item left out of the
// selection keeps its link.
TEST_F(CustomizingCommandsTest, DeletingWhileDesigningTakesTheWholeSelection) {
    FakeDesigner designer;
    manager->SetDesigning(true, false);
    SetBarDesigner(manager, &designer);
    const auto captions = [&] {
        std::vector<std::string> shown;
        for (int i = 0; i < bar->ItemLinks()->Count(); ++i) shown.push_back(bar->ItemLinks()->LinkAt(i)->Item()->Caption());
        return shown;
    };
    // Fetches link 1 and the selection anew on each run, because the run before has removed links.
    // The real popup is opened since Build's callback would only record the request. A failed
    // ASSERT in here leaves the lambda, not the test.
    const auto runEntry = [&](int command) {
        TdxBarItemLink* link = bar->ItemLinks()->LinkAt(1);
        BarDesignController()->SetLastSelectedLink(link, manager);
        designer.selection = {link->Item(), bar->ItemLinks()->LinkAt(2)->Item()};
        TdxBarCustomizingPopup* shown = ShowCustomizingPopupFor(WindowOf(bar), link);
        ASSERT_TRUE(shown);
        TdxBarItem* entry = nullptr;
        for (int i = 0; i < shown->OwnLinks()->Count(); ++i)
            if (shown->OwnLinks()->LinkAt(i)->Item()->Tag() == CommandTag(command, 0)) entry = shown->OwnLinks()->LinkAt(i)->Item();
        ASSERT_TRUE(entry);
        EXPECT_TRUE(entry->Enabled());
        entry->Click();
        // The click may already have closed the popup, so it is asked for again instead of using
        // `shown`, which may be gone.
        if (TdxBarCustomizingPopup* open = OpenCustomizingPopup()) open->CloseByEscape();
        Pump();
    };
    AddButton(bar, "Закрыть");
    Pump();
    int items = manager->ItemCount();
    runEntry(ccDelete);
    // Of the four links, numbers 1 and 2, "Сохранить" and "Печать", go, which leaves "Открыть" and
    // "Закрыть".
    EXPECT_EQ(captions(), (std::vector<std::string>{"Открыть", "Закрыть"}));
    EXPECT_EQ(manager->ItemCount(), items) << "the items stay";
    AddButton(bar, "Выход");
    Pump();
    // Counted again because "Выход" has just been added; the two items that lost their links above
    // are still part of the number.
    items = manager->ItemCount();
    runEntry(ccDeleteItem);
    EXPECT_EQ(captions(), (std::vector<std::string>{"Открыть"}));
    // This time "Закрыть" and "Выход" stand at 1 and 2, and they go as items, not just as links.
    EXPECT_EQ(manager->ItemCount(), items - 2);
    SetBarDesigner(manager, nullptr);
    manager->SetDesigning(false, false);
}

// "Group" makes every selected link of the collection a member, the first
// of them the start; "Ungroup" takes each out again. Others stay as they are.
TEST_F(CustomizingCommandsTest, GroupAndUngroupTakeEverySelectedLinkOfTheCollection) {
    AddButton(bar, "Выход");
    FakeDesigner designer;
    manager->SetDesigning(true, false);
    SetBarDesigner(manager, &designer);
    TdxBarItemLinks* links = bar->ItemLinks();
    designer.selection = {links->LinkAt(0)->Item(), links->LinkAt(2)->Item()};
    const auto groups = [&] {
        std::vector<int> result;
        for (int i = 0; i < links->Count(); ++i) result.push_back(static_cast<int>(links->LinkAt(i)->ButtonGroup()));
        return result;
    };
    // The entries of the "ButtonGroup" menu.
    const auto menuEntry = [&](int subValue) -> TdxBarItem* {
        // The submenu and its entries share one command and differ in the sub value: 0 for the
        // menu itself. Entry does not look inside submenus, hence the second search; if the menu
        // is missing, the cast gives null and the loop is skipped.
        auto* menu = dynamic_cast<TdxBarSubItem*>(Entry(ccButtonGroup, 0));
        for (int i = 0; menu && i < menu->ItemLinks()->Count(); ++i)
            if (menu->ItemLinks()->LinkAt(i)->Item()->Tag() == CommandTag(ccButtonGroup, subValue))
                return menu->ItemLinks()->LinkAt(i)->Item();
        return nullptr;
    };
    // No helper is given, and the "ButtonGroup" menu is offered; the lists expected for the
    // toolbar and menu helpers do not have it. Link 3 is the one acted on, though its item is not
    // in the selection.
    Build(nullptr, true, 3);
    ASSERT_TRUE(menuEntry(3));
    menuEntry(3)->Click();
    // Links 0 and 2 join as selected and link 3 as the one acted on. The lowest of them, 0,
    // becomes the start, and link 1 between them stays out.
    EXPECT_EQ(groups(), (std::vector<int>{bgpStart, bgpNone, bgpMember, bgpMember}));
    Build(nullptr, true, 2);
    ASSERT_TRUE(menuEntry(4));
    menuEntry(4)->Click();
    // Now link 2 is acted on, so 0 and 2 leave the group. Link 3 is neither selected nor acted on
    // and stays a member.
    EXPECT_EQ(groups(), (std::vector<int>{bgpNone, bgpNone, bgpNone, bgpMember}));
    SetBarDesigner(manager, nullptr);
    manager->SetDesigning(false, false);
}

// Which selected object the bar windows draw plainly: at run time the last
// selected link; while designing the one object of a single selection.
TEST_F(CustomizingCommandsTest, TheLastOrOnlySelectedObjectWantsThePlainSelectionLook) {
    TdxBarItemLinks* links = bar->ItemLinks();
    TdxBarItemLink* first = links->LinkAt(0);
    TdxBarItemLink* second = links->LinkAt(1);
    manager->SetCustomizing(true);
    Pump();
    // Set at run time and not cleared later, so `second` is still the last selected link in the
    // design mode checks below.
    BarDesignController()->SetLastSelectedLink(second, manager);
    EXPECT_TRUE(WantsDefaultSelectionLook(second));
    EXPECT_FALSE(WantsDefaultSelectionLook(first));
    manager->SetCustomizing(false);
    FakeDesigner designer;
    manager->SetDesigning(true, false);
    SetBarDesigner(manager, &designer);
    designer.selection = {first->Item()};
    EXPECT_TRUE(HasSingleSelection(manager));
    EXPECT_FALSE(HasComplexSelection(manager));
    // While designing the question is put for the item, because the designer's selection holds
    // items and not links.
    EXPECT_TRUE(WantsDefaultSelectionLook(first->Item()));
    designer.selection = {first->Item(), second->Item()};
    EXPECT_FALSE(HasSingleSelection(manager));
    EXPECT_FALSE(WantsDefaultSelectionLook(first->Item()));
    EXPECT_FALSE(WantsDefaultSelectionLook(second)) << "the last selected link draws as the designer selects";
    SetBarDesigner(manager, nullptr);
    manager->SetDesigning(false, false);
}

// The answer lasts exactly as long as the popup is open, so it is checked before, during and
// after.
TEST_F(CustomizingCommandsTest, TheLinkOfTheOpenPopupIsTheOneBeingCustomized) {
    TdxBarItemLink* link = bar->ItemLinks()->LinkAt(1);
    EXPECT_FALSE(HasCustomizedLink());
    manager->SetCustomizing(true);
    Pump();
    TdxBarCustomizingPopup* shown = ShowCustomizingPopupFor(WindowOf(bar), link);
    ASSERT_TRUE(shown);
    Pump();
    EXPECT_TRUE(HasCustomizedLink());
    // The link is compared by identity: neither a neighbour on the same bar nor the link's own
    // item counts as being customized.
    EXPECT_TRUE(IsObjectBeingCustomized(link));
    EXPECT_FALSE(IsObjectBeingCustomized(bar->ItemLinks()->LinkAt(0)));
    EXPECT_FALSE(IsObjectBeingCustomized(link->Item())) << "the link, not its item";
    shown->CloseByEscape();
    Pump();
    EXPECT_FALSE(HasCustomizedLink());
    EXPECT_FALSE(IsObjectBeingCustomized(link));
    manager->SetCustomizing(false);
}

}  // namespace
}  // namespace bars::testing
