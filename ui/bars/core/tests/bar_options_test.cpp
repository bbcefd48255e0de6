// The manager's option objects: the glyph size, image lists freed under the
// options, assignment; the popup-menu links with their control checks,
// children, keyboard menus, shortcut order up to the parent manager, a menu
// freed with the item owning it, and links on one control freed in either
// order.
#include <gtest/gtest.h>

#include "platform/forms/application.h"
#include "platform/forms/form.h"
#include "platform/forms/image_list.h"
#include "platform/forms/panel.h"
#include "platform/user/messages.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/core/bar_options.h"
#include "ui/bars/core/tests/bars_test_support.h"
#include "ui/bars/items/bar_buttons.h"

namespace bars {
namespace {

using namespace platform;

// The base class supplies the services object that logs what the bars ask of the application, and
// tests compare that log as strings. Each test starts with a fresh form and a manager built on it.
// Menus, lists and panels are mostly owned by the form too, so deleting it cleans up whatever a
// test has not freed itself.
class BarOptionsTest : public testing::BarsTest {
protected:
    void SetUp() override {
        BarsTest::SetUp();
        form = MakeForm();
        manager = new TdxBarManager(form);
    }
    void TearDown() override {
        // The form goes first, while what the base class set up still stands, because freeing the
        // manager and its links may still reach it. A test that deletes the form itself must leave
        // a valid form or null here.
        delete form;
        BarsTest::TearDown();
    }
    TCustomImageList* MakeList(int width) {
        auto* list = new TCustomImageList(form);
        list->SetWidth(width);
        list->SetHeight(width);
        return list;
    }
    // A plain component stands for a popup menu, since the links only need something with a name
    // and an owner. Putting it on the popupMenus list is what makes the services treat it as a
    // menu. Without an owner argument the form owns it.
    TComponent* MakeMenu(const std::string& name, TComponent* owner = nullptr) {
        auto* menu = new TComponent(owner ? owner : form);
        menu->SetName(name);
        services->popupMenus.push_back(menu);
        return menu;
    }
    // A right click at the client point of the control, or the menu key
    // for (-1, -1).
    void ContextMenu(TControl* control, TPoint client) {
        // All bits set reads as -1 in both 16-bit halves, which is how Windows marks a context
        // menu asked for by keyboard.
        LPARAM lParam = static_cast<LPARAM>(0xFFFFFFFFu);
        // Only both coordinates at -1 mean the keyboard; a point such as (-1, 5) is still sent as
        // a mouse position.
        if (client.X != -1 || client.Y != -1) {
            const TPoint screen = control->ClientToScreen(client);
            // The message carries screen coordinates, y in the high half and x in the low one.
            // Masking x keeps a negative value out of the y half: x = -1, y = 5 packs to
            // 0x0005FFFF, where an unmasked x would turn the whole value into the keyboard mark.
            lParam = static_cast<LPARAM>((static_cast<unsigned>(screen.Y) << 16) | (static_cast<unsigned>(screen.X) & 0xFFFF));
        }
        // Perform hands the message straight to the control and returns when it is handled, so
        // tests can look at the log at once without pumping.
        control->Perform(WM_CONTEXTMENU, 0, lParam);
    }

    TForm* form = nullptr;
    TdxBarManager* manager = nullptr;
};

// Glyphs are 16 wide, or 32 with large icons. The large list's own width counts only when large
// icons are on, its use is asked for and a list is set: the last row gives 24, while the row
// before it has no list and falls back to 32.
TEST_F(BarOptionsTest, GlyphSizeFromLargeIconsAndTheLargeList) {
    TdxBarImageOptions* options = manager->ImageOptions();
    struct Case {
        bool largeIcons;
        bool useLargeImages;
        int largeWidth;  // 0: no large list
        int size;
    };
    const Case cases[] = {
        {false, false, 0, 16}, {false, true, 24, 16}, {true, false, 0, 32},
        {true, false, 24, 32}, {true, true, 0, 32},   {true, true, 24, 24},
    };
    for (const Case& c : cases) {
        TCustomImageList* large = c.largeWidth ? MakeList(c.largeWidth) : nullptr;
        options->SetLargeImages(large);
        options->SetUseLargeImagesForLargeIcons(c.useLargeImages);
        options->SetLargeIcons(c.largeIcons);
        // Going to the opposite value first makes the next call a real change whatever the
        // previous row left behind, so the size is worked out with this row's options.
        manager->SetLargeIcons(!c.largeIcons);
        manager->SetLargeIcons(c.largeIcons);
        EXPECT_EQ(manager->GlyphSize(), c.size) << c.largeIcons << c.useLargeImages << c.largeWidth;
        // The property is cleared before the list is freed, so this test does not lean on the free
        // notice, which the next test covers. Rows without a list delete a null pointer, which
        // does nothing.
        options->SetLargeImages(nullptr);
        delete large;
    }
}

TEST_F(BarOptionsTest, AFreedImageListBecomesNone) {
    TdxBarImageOptions* options = manager->ImageOptions();
    using Setter = void (TdxBarImageOptions::*)(TCustomImageList*);
    using Getter = TCustomImageList* (TdxBarImageOptions::*)() const;
    // Setter and getter pairs let one loop put every list property through the same steps. A new
    // list property needs a row here to be covered.
    const std::pair<Setter, Getter> properties[] = {
        {&TdxBarImageOptions::SetImages, &TdxBarImageOptions::Images},
        {&TdxBarImageOptions::SetLargeImages, &TdxBarImageOptions::LargeImages},
        {&TdxBarImageOptions::SetHotImages, &TdxBarImageOptions::HotImages},
        {&TdxBarImageOptions::SetDisabledImages, &TdxBarImageOptions::DisabledImages},
        {&TdxBarImageOptions::SetDisabledLargeImages, &TdxBarImageOptions::DisabledLargeImages},
    };
    for (const auto& [set, get] : properties) {
        // Two lists show that a property follows only its current one. The first is replaced
        // before it is freed, so its notice must leave the property alone; freeing the second must
        // clear it.
        TCustomImageList* kept = MakeList(16);
        TCustomImageList* freed = MakeList(16);
        (options->*set)(kept);
        (options->*set)(freed);
        EXPECT_EQ((options->*get)(), freed);
        delete kept;
        EXPECT_EQ((options->*get)(), freed);
        delete freed;
        EXPECT_EQ((options->*get)(), nullptr);
    }
}

// The source belongs to a manager on another form, so the values have to cross between two
// managers.
TEST_F(BarOptionsTest, AssignCopiesEverythingButCacheGlyphs) {
    TdxBarManager* source = new TdxBarManager(MakeForm());
    TCustomImageList* images = MakeList(16);
    TdxBarImageOptions* from = source->ImageOptions();
    from->SetImages(images);
    from->SetImageListBkColor(clLime);
    from->SetMakeDisabledImagesFaded(true);
    from->SetSmoothGlyphs(true);
    from->SetStretchGlyphs(false);
    from->SetUseLeftBottomPixelAsTransparent(false);
    // The source is set to false while the target is expected to stay true, so a copied value
    // would show up at once.
    from->SetCacheGlyphs(false);
    manager->ImageOptions()->Assign(from);
    TdxBarImageOptions* to = manager->ImageOptions();
    EXPECT_EQ(to->Images(), images);
    EXPECT_EQ(to->ImageListBkColor(), clLime);
    EXPECT_TRUE(to->MakeDisabledImagesFaded());
    EXPECT_TRUE(to->SmoothGlyphs());
    EXPECT_FALSE(to->StretchGlyphs());
    EXPECT_FALSE(to->UseLeftBottomPixelAsTransparent());
    EXPECT_TRUE(to->CacheGlyphs());
    // One delete must clear both sides. The target therefore has to watch the list on its own
    // account after Assign; a bare pointer copy would leave it dangling.
    delete images;
    EXPECT_EQ(to->Images(), nullptr);
    EXPECT_EQ(from->Images(), nullptr);
}

TEST_F(BarOptionsTest, LinksTakeOnlyControlsOfTheirOwnForm) {
    auto* panel = new TPanel(form);
    panel->SetParent(form);
    TForm* other = MakeForm();
    auto* foreign = new TPanel(other);
    foreign->SetParent(other);
    TdxBarPopupMenuLink* link = manager->PopupMenuLinks()->Add();
    // A control of another form is refused without an error: the link simply stays empty.
    link->SetControl(foreign);
    EXPECT_EQ(link->Control(), nullptr);
    link->SetControl(panel);
    EXPECT_EQ(link->Control(), panel);
    // The form itself counts as one of its own controls, and it replaces the panel set before.
    link->SetControl(form);
    EXPECT_EQ(link->Control(), form);
    // The form is freed while a link still names it as its control, so the link must survive its
    // control going away during the manager's own teardown. The member is then nulled and given a
    // new form for TearDown.
    delete form;
    form = nullptr;
    delete other;
    form = MakeForm();
}

TEST_F(BarOptionsTest, ContextMenusOfTheControlAndItsChildren) {
    auto* panel = new TPanel(form);
    panel->SetParent(form);
    panel->SetBounds(0, 0, 200, 150);
    auto* inner = new TPanel(form);
    inner->SetParent(panel);
    // The inner panel covers 100 to 150 across and 100 to 140 down in the outer one, so the points
    // (110, 110) and (111, 111) used below fall on the child and (20, 20) does not.
    inner->SetBounds(100, 100, 50, 40);
    Pump();
    TComponent* menu = MakeMenu("PanelMenu");
    TdxBarPopupMenuLink* link = manager->PopupMenuLinks()->Add();
    link->SetControl(panel);
    link->SetPopupMenu(menu);
    std::vector<std::string> actions;
    // The handler gets client coordinates by reference and leaves them and the allow flag as they
    // are, so the menu still opens at the point it was told.
    link->OnAction = [&](TdxBarPopupMenuLink*, int& x, int& y, bool byMouse, bool& allow) {
        actions.push_back(std::to_string(x) + "," + std::to_string(y) + (byMouse ? " mouse" : " keys"));
        (void)allow;
    };
    // The services log screen coordinates while the handler sees client ones, so expected texts
    // add the panel's screen origin.
    const TPoint origin = panel->ClientToScreen({0, 0});
    const auto popup = [&](int x, int y) {
        return "Popup PanelMenu at " + std::to_string(origin.X + x) + "," + std::to_string(origin.Y + y);
    };
    ContextMenu(panel, {10, 20});
    ContextMenu(panel, {-1, -1});
    EXPECT_EQ(actions, (std::vector<std::string>{"10,20 mouse", "-1,-1 keys"}));
    EXPECT_EQ(services->Count(popup(10, 20)), 1);
    // The keyboard point is not replaced by a default place when the handler leaves it: with an
    // origin of (300, 200) the logged position is 299,199.
    EXPECT_EQ(services->Count(popup(-1, -1)), 1);

    services->calls.clear();
    ContextMenu(panel, {110, 110});
    EXPECT_EQ(services->Count(popup(110, 110)), 1);
    // The log is not cleared after this, so the next points differ from (110, 110) to keep the
    // counts apart. With children off, the click over the inner panel opens nothing, while one on
    // bare panel still does.
    link->SetProcessChildren(false);
    ContextMenu(panel, {111, 111});
    ContextMenu(panel, {20, 20});
    EXPECT_EQ(services->Count(popup(111, 111)), 0);
    EXPECT_EQ(services->Count(popup(20, 20)), 1);

    // A refusing action keeps the menu away; freeing the menu clears the link.
    link->OnAction = [](TdxBarPopupMenuLink*, int&, int&, bool, bool& allow) { allow = false; };
    services->calls.clear();
    ContextMenu(panel, {30, 30});
    EXPECT_TRUE(services->calls.empty());
    delete menu;
    EXPECT_EQ(link->PopupMenu(), nullptr);
    delete panel;
    EXPECT_EQ(link->Control(), nullptr);
}

// Each link asks its menu in turn, starting at the focused control and moving out through its
// parents, then on to the manager of the MDI frame. The first menu that takes the shortcut ends
// the search.
TEST_F(BarOptionsTest, ShortCutsRunFromTheControlOutwardsToTheParentManager) {
    TForm* frame = Application->CreateForm<TForm>();
    frame->SetFormStyle(fsMDIForm);
    frame->Show();
    Pump();
    auto* frameManager = new TdxBarManager(frame);
    // Being an MDI child of the frame shown above is what ties this form's manager to the frame's,
    // so the frame has to be up first.
    auto* child = new TForm(Application);
    child->SetFormStyle(fsMDIChild);
    auto* panel = new TPanel(child);
    panel->SetParent(child);
    auto* edit = new TPanel(child);
    edit->SetParent(panel);
    Pump();
    auto* childManager = new TdxBarManager(child);
    TdxBarPopupMenuLink* onPanel = childManager->PopupMenuLinks()->Add();
    onPanel->SetControl(panel);
    onPanel->SetPopupMenu(MakeMenu("PanelMenu", child));
    TdxBarPopupMenuLink* onEdit = childManager->PopupMenuLinks()->Add();
    onEdit->SetControl(edit);
    onEdit->SetPopupMenu(MakeMenu("EditMenu", child));
    TdxBarPopupMenuLink* onFrame = frameManager->PopupMenuLinks()->Add();
    onFrame->SetControl(frame);
    onFrame->SetPopupMenu(MakeMenu("FrameMenu", frame));
    services->calls.clear();

    // No menu knows the shortcut yet, so all three are asked and the result is false.
    EXPECT_FALSE(childManager->PopupMenuLinks()->ExecuteShortCutFor(edit, 'S' | scCtrl));
    EXPECT_EQ(services->calls, (std::vector<std::string>{"ShortCut EditMenu", "ShortCut PanelMenu", "ShortCut FrameMenu"}));
    // Now the panel's menu takes it: the edit's menu is still asked first, and the frame's is no
    // longer reached.
    services->menusWithShortCut.push_back(onPanel->PopupMenu());
    services->calls.clear();
    EXPECT_TRUE(childManager->PopupMenuLinks()->ExecuteShortCutFor(edit, 'S' | scCtrl));
    EXPECT_EQ(services->calls, (std::vector<std::string>{"ShortCut EditMenu", "ShortCut PanelMenu"}));
    // The panel's link now serves only the panel itself. Its menu would take the shortcut, but it
    // is passed over for the edit, and the search goes on to the frame and fails.
    onPanel->SetProcessChildren(false);
    services->calls.clear();
    EXPECT_FALSE(childManager->PopupMenuLinks()->ExecuteShortCutFor(edit, 'S' | scCtrl));
    EXPECT_EQ(services->calls, (std::vector<std::string>{"ShortCut EditMenu", "ShortCut FrameMenu"}));
    delete child;
}

// The manager hears of the menu while the item that owns it is being freed:
// the notice is the menu's, not the item's.
TEST_F(BarOptionsTest, AMenuFreedWithTheItemOwningItLeavesItsLink) {
    auto* item = new TdxBarButton(manager);
    TdxBarPopupMenuLink* link = manager->PopupMenuLinks()->Add();
    // Making the item the menu's owner is what frees the menu in the middle of the item's own
    // destruction.
    link->SetPopupMenu(MakeMenu("ItemMenu", item));
    delete item;
    EXPECT_EQ(link->PopupMenu(), nullptr);
}

TEST_F(BarOptionsTest, TwoLinksOnOneControlFreedInEitherOrder) {
    auto* panel = new TPanel(form);
    panel->SetParent(form);
    panel->SetBounds(0, 0, 100, 100);
    Pump();
    TComponent* first = MakeMenu("First");
    TComponent* second = MakeMenu("Second");
    // The first round removes the older link, which waits behind the newer one; the second removes
    // the newer one and must bring the older back into play. Both menus live through both rounds,
    // while the links are made anew.
    for (bool firstGoesFirst : {true, false}) {
        TdxBarPopupMenuLink* a = manager->PopupMenuLinks()->Add();
        a->SetControl(panel);
        a->SetPopupMenu(first);
        TdxBarPopupMenuLink* b = manager->PopupMenuLinks()->Add();
        b->SetControl(panel);
        b->SetPopupMenu(second);
        services->calls.clear();
        ContextMenu(panel, {5, 5});
        // The link added last hears the message first and handles it.
        ASSERT_EQ(services->calls.size(), 1u);
        // Searching backwards from position 0 matches only at the start, so this is a prefix test
        // and leaves the coordinates unchecked.
        EXPECT_EQ(services->calls[0].rfind("Popup Second", 0), 0u);
        delete (firstGoesFirst ? a : b);
        services->calls.clear();
        ContextMenu(panel, {5, 5});
        ASSERT_EQ(services->calls.size(), 1u);
        EXPECT_EQ(services->calls[0].rfind(firstGoesFirst ? "Popup Second" : "Popup First", 0), 0u);
        delete (firstGoesFirst ? b : a);
        services->calls.clear();
        // With both links gone the panel must be back to its plain handling, with no menu opened.
        ContextMenu(panel, {5, 5});
        EXPECT_TRUE(services->calls.empty());
    }
}

}  // namespace
}  // namespace bars
