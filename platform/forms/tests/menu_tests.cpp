// Popup menus: the item tree and the window system's menu built from it,
// showing by the right button and from the keyboard, a chosen item clicked
// once, the status line following the selected item, shortcuts taken by
// the menu before the control, and a picture of an open menu.
#include <gtest/gtest.h>

#include <functional>

#include "platform/forms/bitmap.h"
#include "platform/forms/canvas.h"
#include "platform/forms/drag_image_list.h"
#include "platform/forms/graphics_objects.h"
#include "platform/forms/menus.h"
#include "platform/forms/tests/forms_test_support.h"
#include "platform/gdi/gdi.h"
#include "platform/user/input.h"
#include "platform/user/keys.h"
#include "platform/user/window.h"

namespace platform::testing {
namespace {

// Builds a popup menu on a form, opens it on a headless screen and checks the item tree, the drawn
// pixels and the order of events. The fixture gives a panel a menu of four entries; a test alters
// the items, queues its actions with Steps and then sends a click or key that opens the menu. The
// queued actions run from the screen's idle handler while the menu waits, so they must be queued
// before the input is sent. Handlers append to the log shared through FormsTest, which SetUp
// empties last so that a test compares its own events.
void LogMenuEvent(const std::string& entry) { FormsTest::log.push_back(entry); }

// A colour as the screen's pixels hold it (0xRRGGBB).
std::uint32_t ScreenRgb(TColor color) {
    // ColorToRGB also resolves system colours such as clHighlight. A COLORREF keeps red in its low
    // byte and the screen keeps it in the high one, so pure red goes from 0x0000FF to 0xFF0000.
    const COLORREF c = ColorToRGB(color);
    return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
}

// A 16 x 16 square of the colour framed in black on a fuchsia ground.
std::unique_ptr<TBitmap> Picture(TColor color) {
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->SetSize(16, 16);
    bitmap->Canvas()->Brush()->SetColor(clFuchsia);
    bitmap->Canvas()->FillRect(Rect(0, 0, 16, 16));
    bitmap->Canvas()->Brush()->SetColor(color);
    bitmap->Canvas()->Pen()->SetColor(clBlack);
    // The rectangle from 2 to 14 leaves a fuchsia margin round the frame, while the middle of the
    // square has the given colour; the tests sample that middle.
    bitmap->Canvas()->Rectangle(2, 2, 14, 14);
    bitmap->SetTransparent(true);
    return bitmap;
}

// The menu starts with Open at index 0, a line at 1, a disabled Save at 2 and Exit at 3. Tests
// rely on these positions, so an entry added in SetUp shifts their expectations.
class MenuTest : public FormsTest {
protected:
    void SetUp() override {
        FormsTest::SetUp();
        form = Application->CreateForm<TForm>();
        form->SetBorderStyle(bsNone);
        form->SetBounds(40, 40, 400, 300);
        panel = new TTestPanel(form);
        panel->SetName("panel");
        panel->SetBounds(20, 20, 200, 120);
        panel->SetTabStop(true);
        panel->SetParent(form);
        menu = new TPopupMenu(form);
        menu->OnPopup = [](TObject*) { LogMenuEvent("popup"); };
        open = AddItem(menu->Items(), "&Open", ShortCut('O', scCtrl));
        open->SetHint("Open|Opens a route file");
        AddItem(menu->Items(), "-");
        save = AddItem(menu->Items(), "&Save", ShortCut('S', scCtrl));
        save->SetEnabled(false);
        exit = AddItem(menu->Items(), "E&xit");
        panel->SetPopupMenu(menu);
        form->Show();
        // Focus is set after the form is shown, because the keyboard tests send their keys to
        // whatever control has it.
        panel->SetFocus();
        Pump();
        log.clear();
    }
    void TearDown() override {
        // The handler holds this fixture and steps that may refer to a test's locals, so it is
        // removed before the base class tears down.
        screen->SetIdleHandler(nullptr);
        FormsTest::TearDown();
    }

    TMenuItem* AddItem(TMenuItem* parent, const std::string& caption, TShortCut shortCut = 0) {
        // The form is the owner and the parent item is a separate link, so an item taken out of
        // the tree still belongs to the form.
        auto* item = new TMenuItem(form);
        item->SetCaption(caption);
        item->SetShortCut(shortCut);
        // The caption is captured by value because the handler runs long after this call. The log
        // gets it without the hotkey mark: "E&xit" is logged as "click Exit".
        item->OnClick = [caption](TObject*) { LogMenuEvent("click " + StripHotkey(caption)); };
        parent->Add(item);
        return item;
    }

    // Each time the menu loop waits for input the next step runs; a menu
    // still open after the last one is a failure and is closed.
    void Steps(std::vector<std::function<void()>> steps) {
        // The counter is shared so that it survives between calls and stays common to copies of
        // the handler.
        auto next = std::make_shared<std::size_t>(0);
        screen->SetIdleHandler([this, steps, next] {
            if (*next < steps.size()) {
                // The index moves on before the step runs, so a step that makes the screen idle
                // again gets the next step and not itself a second time.
                steps[(*next)++]();
            } else {
                ADD_FAILURE() << "the menu is still open after the last step";
                screen->PressKey(VK_ESCAPE);
                // Escape is tried first. With two steps the counter is 2 at the first failure, and
                // Terminate is called once it reaches 6, on the fifth call past the end, so a menu
                // that ignores Escape cannot hang the run.
                if (*next > steps.size() + 3) Application->Terminate();
                ++*next;
            }
            return true;
        });
    }

    // The popup window of the open menu (null when none is shown).
    static HWND OpenMenuWindow() {
        HWND tops[64];
        const int n = GetTopLevelWindows(tops, 64);
        // Both limits are needed: n may be larger than the array. The first visible topmost window
        // is taken for the menu, so a test that shows another such window could get the wrong one.
        for (int i = 0; i < n && i < 64; ++i) {
            if (IsWindowVisible(tops[i]) && (GetWindowLongPtr(tops[i], GWL_EXSTYLE) & WS_EX_TOPMOST)) return tops[i];
        }
        return nullptr;
    }

    // These pointers do not own anything. The form owns the panel, the menu and the items, and a
    // test that frees the panel or the menu sets its pointer to null as well.
    TForm* form = nullptr;
    TTestPanel* panel = nullptr;
    TPopupMenu* menu = nullptr;
    TMenuItem* open = nullptr;
    TMenuItem* save = nullptr;
    TMenuItem* exit = nullptr;
};

TEST_F(MenuTest, TheWindowSystemMenuFollowsTheItems) {
    exit->SetVisible(false);
    // Recent has index 4 in the item tree but position 3 in the built menu, because the hidden
    // Exit before it is left out.
    auto* sub = AddItem(menu->Items(), "&Recent");
    TMenuItem* first = AddItem(sub, "route1.mrt");
    TMenuItem* second = AddItem(sub, "route2.mrt");
    first->SetRadioItem(true);
    second->SetRadioItem(true);
    first->SetChecked(true);
    second->SetChecked(true);
    open->SetDefault(true);
    HMENU h = menu->Handle();
    ASSERT_EQ(GetMenuItemCount(h), 4);  // Exit is hidden
    char text[64];
    GetMenuString(h, 0, text, sizeof text, MF_BYPOSITION);
    // The tab parts the caption from the shortcut's text, which is made from ShortCut('O',
    // scCtrl).
    EXPECT_STREQ(text, "&Open\tCtrl+O");
    EXPECT_TRUE(GetMenuState(h, 1, MF_BYPOSITION) & MF_SEPARATOR);
    EXPECT_TRUE(GetMenuState(h, 2, MF_BYPOSITION) & MF_GRAYED);
    // Passing true asks for a position and not a command number, so 0 means Open.
    EXPECT_EQ(GetMenuDefaultItem(h, true, 0), 0u);
    HMENU recent = GetSubMenu(h, 3);
    ASSERT_EQ(recent, sub->Handle());
    // Checking a radio item clears the others of its group.
    EXPECT_FALSE(first->Checked());
    EXPECT_FALSE(GetMenuState(recent, 0, MF_BYPOSITION) & MF_CHECKED);
    EXPECT_TRUE(GetMenuState(recent, 1, MF_BYPOSITION) & MF_CHECKED);
    // A change builds the menus again.
    save->SetEnabled(true);
    // The handle is asked for again instead of reusing h, since h may no longer be valid after the
    // rebuild.
    EXPECT_FALSE(GetMenuState(menu->Handle(), 2, MF_BYPOSITION) & MF_GRAYED);
}

TEST_F(MenuTest, TheItemTreeRefusesLoopsAndFreesSubItemsWithTheirParent) {
    auto* sub = AddItem(menu->Items(), "Sub");
    TMenuItem* child = AddItem(sub, "Child");
    // The child already has a parent and must be taken out before it can be added elsewhere. In
    // the next check sub is also the child's ancestor, so adding it would close a loop.
    EXPECT_THROW(menu->Items()->Add(child), EMenuError);
    EXPECT_THROW(child->Add(sub), EMenuError);
    EXPECT_THROW(menu->Items()->Items(99), EMenuError);
    sub->Delete(0);  // taken out, not freed
    EXPECT_EQ(child->Parent(), nullptr);
    EXPECT_EQ(sub->Count(), 0);
    // The child goes back under sub so that deleting sub frees both, which is why the form's
    // component count falls by two.
    sub->Add(child);
    const int before = form->ComponentCount();
    delete sub;
    EXPECT_EQ(form->ComponentCount(), before - 2);
    EXPECT_EQ(menu->Items()->IndexOf(sub), -1);
    EXPECT_EQ(menu->Items()->Count(), 4);
    // A freed menu is no longer the panel's.
    delete menu;
    EXPECT_EQ(panel->PopupMenu(), nullptr);
    menu = nullptr;
}

TEST_F(MenuTest, TheRightButtonOpensTheMenuAndAChosenItemIsClickedOnce) {
    // The menu opens with its top left corner at this point, so the steps find the first item by
    // small offsets from it.
    const TPoint at = panel->ClientToScreen({30, 40});
    TComponent* shownFor = nullptr;
    std::string hintWhileSelected;
    Steps({[&] {
               shownFor = menu->PopupComponent();
               // The first item lies at the top of the menu, below its border.
               screen->MoveMouse(at.X + 20, at.Y + 10);
           },
           [&] {
               // The hint is read one step after the mouse moved, when the selection has taken
               // effect. It is the part of "Open|Opens a route file" after the bar, and it is
               // empty again once the menu has closed.
               hintWhileSelected = Application->Hint();
               screen->Click(at.X + 20, at.Y + 10);
           }});
    screen->Click(at.X, at.Y, MouseButton::Right);
    Pump();
    EXPECT_EQ(shownFor, panel);
    EXPECT_EQ(menu->PopupPoint(), at);
    EXPECT_EQ(hintWhileSelected, "Opens a route file");
    EXPECT_EQ(Application->Hint(), "");
    EXPECT_EQ(log, (std::vector<std::string>{"popup", "click Open"}));
}

TEST_F(MenuTest, AHandledContextPopupShowsNoMenu) {
    panel->OnContextPopup = [](TObject*, TPoint, bool& handled) {
        LogMenuEvent("context");
        // Setting handled stops the menu before its OnPopup runs, so "popup" is missing from the
        // log. No steps are queued because no menu loop should start.
        handled = true;
    };
    screen->Click(panel->ClientToScreen({5, 5}).X, panel->ClientToScreen({5, 5}).Y, MouseButton::Right);
    Pump();
    EXPECT_EQ(log, (std::vector<std::string>{"context"}));
}

TEST_F(MenuTest, HandlersMayFreeTheMenuOrTheControl) {
    const TPoint at = panel->ClientToScreen({5, 5});
    // This replaces the handler from SetUp, so "popup" is not logged here. The menu goes away
    // while it is being opened, and the panel must then have no menu left.
    menu->OnPopup = [this](TObject*) {
        delete menu;
        menu = nullptr;
    };
    screen->Click(at.X, at.Y, MouseButton::Right);
    Pump();
    EXPECT_EQ(panel->PopupMenu(), nullptr);

    auto* second = new TPopupMenu(form);
    TMenuItem* close = AddItem(second->Items(), "&Close");
    // The control the menu was opened for is freed by the chosen item, so the menu has to drop its
    // PopupComponent too.
    close->OnClick = [this](TObject*) {
        LogMenuEvent("close");
        delete panel;
        panel = nullptr;
    };
    panel->SetPopupMenu(second);
    // Down from no selection picks the first item and Return chooses it.
    Steps({[this] { screen->PressKey(VK_DOWN); }, [this] { screen->PressKey(VK_RETURN); }});
    screen->Click(at.X, at.Y, MouseButton::Right);
    Pump();
    EXPECT_EQ(panel, nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"close"}));
    EXPECT_EQ(second->PopupComponent(), nullptr);
}

TEST_F(MenuTest, TheKeyboardOpensTheMenuAtTheControlsCorner) {
    struct Case {
        const char* name;
        std::function<void(HeadlessBackend&)> keys;
    } cases[] = {
        {"Shift+F10", [](HeadlessBackend& s) { s.KeyDown(VK_SHIFT); s.PressKey(VK_F10); s.KeyUp(VK_SHIFT); }},
        {"Apps", [](HeadlessBackend& s) { s.PressKey(VK_APPS); }},
    };
    for (const Case& c : cases) {
        log.clear();
        // The steps are queued again for each case because the earlier case has used them up. The
        // first one presses nothing and shows that "popup" is logged before the menu begins to
        // wait.
        Steps({[] { ::platform::testing::FormsTest::log.push_back("open"); },
               [this] { screen->PressKey(VK_UP); },
               [this] { screen->PressKey(VK_RETURN); }});
        c.keys(*screen);
        Pump();
        EXPECT_EQ(menu->PopupPoint(), panel->ClientToScreen({0, 0})) << c.name;
        // Up from no selection goes round to the last item.
        EXPECT_EQ(log, (std::vector<std::string>{"popup", "open", "click Exit"})) << c.name;
    }
}

TEST_F(MenuTest, AShortCutOfTheMenuIsTakenBeforeTheControlSeesTheKey) {
    panel->OnKeyDown = [](TObject*, std::uint16_t& key, TShiftState) {
        LogMenuEvent("key " + std::to_string(key));
    };
    form->OnShortCut = [](TMessage& m, bool& handled) {
        if (m.WParam == VK_F5) {
            LogMenuEvent("form F5");
            // Marking the key as handled keeps it from the panel, so no "key" entry follows "form
            // F5".
            handled = true;
        }
    };
    screen->KeyDown(VK_CONTROL);
    screen->PressKey('O');
    screen->PressKey('S');  // the grayed item keeps its key but is not clicked
    screen->KeyUp(VK_CONTROL);
    screen->PressKey(VK_F5);
    screen->PressKey('O');
    Pump();
    // The Control key itself reaches the panel as 17. Ctrl+O becomes a click, Ctrl+S leaves no
    // entry, F5 stops at the form, and the last O, pressed without Control, arrives as 79.
    EXPECT_EQ(log, (std::vector<std::string>{"key 17", "click Open", "form F5", "key 79"}));
}

TEST_F(MenuTest, AnOpenMenuWithPictures) {
    // The bitmap is freed at the end of this statement and the menu is drawn later, so the item
    // must not depend on the caller's object.
    open->SetBitmap(Picture(clYellow).get());
    save->SetBitmap(Picture(clBlue).get());
    exit->SetChecked(true);
    save->SetEnabled(true);
    save->SetChecked(true);
    const TPoint at = panel->ClientToScreen({10, 10});
    // Both samples start at 0, so the colour checks on them fail if no menu window is found.
    std::uint32_t cornerOfOpen = 0, glyphOfOpen = 0;
    Steps({[&] { screen->MoveMouse(at.X + 40, at.Y + 12); },
           [&] {
               screen->SaveScreenshot(OutputPath("popup_menu_pictures.png"));
               HWND w = OpenMenuWindow();
               RECT r;
               if (w && GetWindowRect(w, &r)) {
                   cornerOfOpen = screen->ScreenPixel(r.Left + 4, r.Top + 4) & 0xFFFFFF;
                   glyphOfOpen = screen->ScreenPixel(r.Left + 3 + 3 + 8, r.Top + 3 + 10) & 0xFFFFFF;
               }
               // Escape closes the menu without choosing an item, which leaves "popup" alone in
               // the log.
               screen->PressKey(VK_ESCAPE);
           }});
    screen->Click(at.X, at.Y, MouseButton::Right);
    Pump();
    // The selected first item is highlighted; its picture is drawn without
    // the transparent colour round it.
    EXPECT_EQ(cornerOfOpen, ScreenRgb(clHighlight));
    EXPECT_NE(cornerOfOpen, 0xFF00FFu);
    EXPECT_EQ(glyphOfOpen, 0xFFFF00u);
    EXPECT_EQ(log, (std::vector<std::string>{"popup"}));
}

TEST_F(MenuTest, PicturesFromTheMenusImageListWinOverBitmaps) {
    auto* images = new TImageList(form);
    images->SetSize(16, 16);
    images->AddMasked(Picture(clYellow).get(), clFuchsia);
    images->AddMasked(Picture(clBlue).get(), clFuchsia);
    menu->SetImages(images);
    open->SetBitmap(Picture(clRed).get());
    // Index 1 is the blue picture, as the list counts from 0. The item's own bitmap is red, so the
    // sampled 0x0000FF shows that the list was used.
    open->SetImageIndex(1);
    // The list holds two pictures, so 7 is out of range; Exit's picture column must then show the
    // plain menu colour.
    exit->SetImageIndex(7);
    EXPECT_TRUE(open->HasListImage());
    EXPECT_FALSE(exit->HasListImage()) << "an index past the list's end has no picture";
    const TPoint at = panel->ClientToScreen({10, 10});
    std::uint32_t glyphOfOpen = 0, columnOfExit = 0;
    Steps({[&] {
        HWND w = OpenMenuWindow();
        RECT r;
        if (w && GetWindowRect(w, &r)) {
            glyphOfOpen = screen->ScreenPixel(r.Left + 3 + 3 + 8, r.Top + 3 + 10) & 0xFFFFFF;
            // The last item's picture column.
            columnOfExit = screen->ScreenPixel(r.Left + 3 + 3 + 8, r.Bottom - 3 - 10) & 0xFFFFFF;
        }
        screen->SaveScreenshot(OutputPath("popup_menu_image_list.png"));
        screen->PressKey(VK_ESCAPE);
    }});
    screen->Click(at.X, at.Y, MouseButton::Right);
    Pump();
    EXPECT_EQ(glyphOfOpen, 0x0000FFu);
    EXPECT_EQ(columnOfExit, ScreenRgb(clMenu));

    // Freeing the list must clear the menu's link to it, after which index 1 no longer gives Open
    // a picture.
    delete images;
    EXPECT_EQ(menu->Images(), nullptr);
    EXPECT_FALSE(open->HasListImage());
}

TEST_F(MenuTest, AnOwnerDrawnMenuMeasuresItsItemsAndBreaksIntoColumns) {
    menu->SetOwnerDraw(true);
    exit->SetBreak(mbBarBreak);
    open->OnMeasureItem = [this](TObject* sender, TCanvas* canvas, int& width, int& height) {
        EXPECT_EQ(sender, open);
        EXPECT_NE(canvas, nullptr);
        // The width is added to the value handed in, while the height is replaced outright.
        width += 30;
        height = 40;
    };
    MENUITEMINFO info;
    info.fMask = MIIM_FTYPE;
    // With false the item is looked up by its command number, so the lookup does not depend on
    // where the item stands.
    ASSERT_TRUE(GetMenuItemInfo(menu->Handle(), exit->Command(), false, &info));
    EXPECT_EQ(info.fType & (MFT_OWNERDRAW | MFT_MENUBARBREAK), UINT{MFT_OWNERDRAW | MFT_MENUBARBREAK});
    ASSERT_TRUE(GetMenuItemInfo(menu->Handle(), save->Command(), false, &info));
    EXPECT_EQ(info.fType & (MFT_MENUBREAK | MFT_MENUBARBREAK), 0u);

    TCanvas canvas;
    HDC dc = CreateCompatibleDC(nullptr);
    canvas.SetHandle(dc);
    int saveWidth = 0, saveHeight = 0;
    // Save has no measuring handler, so this gives its default size, which the expected height of
    // the menu needs below.
    save->MeasureItem(&canvas, saveWidth, saveHeight);
    // The canvas lets go of the device context before it is deleted, so it is not left holding a
    // dead handle.
    canvas.SetHandle(nullptr);
    DeleteDC(dc);

    const TPoint at = panel->ClientToScreen({10, 10});
    // The first step fills this while the menu is open; the second step and the checks after the
    // menu has closed use it.
    RECT r{};
    Steps({[&] {
               HWND w = OpenMenuWindow();
               if (w) GetWindowRect(w, &r);
               // Onto the second column, which holds Exit alone.
               screen->MoveMouse(r.Right - 12, r.Top + 8);
           },
           [&] {
               screen->SaveScreenshot(OutputPath("popup_menu_owner_drawn_columns.png"));
               screen->Click(r.Right - 12, r.Top + 8);
           }});
    screen->Click(at.X, at.Y, MouseButton::Right);
    Pump();
    // Open (measured by its handler), the line and Save make the first
    // column; the menu is as tall as that column and its frame.
    EXPECT_EQ(r.Bottom - r.Top, 40 + 9 + saveHeight + 4);
    EXPECT_GT(r.Right - r.Left, 2 * saveWidth);
    EXPECT_EQ(log, (std::vector<std::string>{"popup", "click Exit"}));

    menu->SetOwnerDraw(false);
    ASSERT_TRUE(GetMenuItemInfo(menu->Handle(), exit->Command(), false, &info));
    EXPECT_EQ(info.fType & MFT_OWNERDRAW, 0u);
}

}  // namespace
}  // namespace platform::testing
