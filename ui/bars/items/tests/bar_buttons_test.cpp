// Buttons: radio groups, drop-down menus, large buttons' images, and which
// links take an accelerator.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "ui/bars/core/bar.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/items/bar_buttons.h"
#include "ui/bars/items/bar_sub_items.h"
#include "ui/bars/items/tests/items_test_support.h"
#include "ui/foundation/core/exception.h"

namespace bars {
namespace {

// A popup menu component as the buttons see it: a component with links.
class FakePopupMenu : public platform::Derive<FakePopupMenu, platform::TComponent>, public IdxBarLinksOwner {
public:
    // Runs real buttons, sub items and links against the fixture's manager and checks their state
    // after each change. The fake popup menu owns a list of links, and the fixture's menuLinks
    // seam leads from the menu component to that list. The tests cover group state, loops of
    // menus, freed partners, image indexes and accelerators, and several depend on the order in
    // which properties are set.
    FakePopupMenu(platform::TComponent* owner, TdxBarManager* manager)
        : Derive(owner), links(std::make_unique<TdxBarSubMenuControlItemLinks>(manager, this)) {}
    // Takes whatever is added, so the refusal in the recursion test cannot come from the menu.
    bool AllowsItem(TdxBarItem*, std::string&) override { return true; }
    TCustomdxBarControl* MakeBarControl() override { return nullptr; }
    platform::TComponent* OwnerInstance() override { return this; }
    TdxBarItemLinks* OwnedLinks() override { return links.get(); }
    std::unique_ptr<TdxBarSubMenuControlItemLinks> links;
};

class BarButtonsTest : public testing::ItemsTest {
protected:
    void SetUp() override {
        ItemsTest::SetUp();
        // Any component other than the fake popup, null included, counts as having no links.
        seams.menuLinks = [](platform::TComponent* menu) -> TdxBarItemLinks* {
            auto* popup = dynamic_cast<FakePopupMenu*>(menu);
            return popup ? popup->links.get() : nullptr;
        };
    }
    // The style is set before the group because a plain button refuses a group index; the other
    // way round the index would stay 0 and the group tests would have no group.
    TdxBarButton* CheckButton(int group) {
        auto* button = new TdxBarButton(form);
        button->SetButtonStyle(bsChecked);
        button->SetGroupIndex(group);
        return button;
    }
};

TEST_F(BarButtonsTest, OneButtonOfAGroupIsDownAndTheLastStaysDownUnlessAllMayBeUp) {
    TdxBarButton* a = CheckButton(1);
    TdxBarButton* b = CheckButton(1);
    TdxBarButton* c = CheckButton(1);
    TdxBarButton* other = CheckButton(2);
    // Group 2 goes down first, so the later check shows that changes in group 1 did not reach it.
    other->SetDown(true);
    a->SetDown(true);
    b->SetDown(true);
    EXPECT_FALSE(a->Down());
    EXPECT_TRUE(b->Down());
    EXPECT_FALSE(c->Down());
    EXPECT_TRUE(other->Down()) << "another group is left alone";
    // At this point b alone is down in group 1 and all-up is not yet allowed, so the request has
    // no effect.
    b->SetDown(false);
    EXPECT_TRUE(b->Down()) << "the only button down stays down";
    c->SetAllowAllUp(true);
    EXPECT_TRUE(a->AllowAllUp()) << "the whole group takes the setting";
    b->SetDown(false);
    EXPECT_FALSE(b->Down());
    // The whole group is up here, so the toggle brings c down.
    c->ClickByKey();
    EXPECT_TRUE(c->Down()) << "a key press toggles a checked button";
}

TEST_F(BarButtonsTest, APlainButtonNeverStaysDownNorJoinsAGroup) {
    auto* button = new TdxBarButton(form);
    button->SetDown(true);
    EXPECT_FALSE(button->Down());
    // The request for group 3 is dropped, not kept for a later change of style.
    button->SetGroupIndex(3);
    EXPECT_EQ(0, button->GroupIndex());
    button->SetButtonStyle(bsCheckedDropDown);
    EXPECT_TRUE(button->IsCheckedStyle());
    EXPECT_TRUE(button->IsDropDownStyle());
}

TEST_F(BarButtonsTest, ADropDownMenuThatWouldHoldItsButtonIsRefused) {
    auto* button = new TdxBarButton(form);
    auto* sub = new TdxBarSubItem(form);
    // Builds the loop one level deep: the menu holds the sub item, which holds the button. A check
    // of the menu's direct links alone would miss it.
    sub->ItemLinks()->AddItem(button);
    auto* menu = new FakePopupMenu(form, manager);
    menu->links->AddItem(sub);
    try {
        button->SetDropDownMenu(menu);
        // FAIL returns from the test, so the checks below run only once the exception has been
        // caught.
        FAIL() << "the menu was taken";
    } catch (const foundation::EdxException& error) {
        EXPECT_STREQ("You cannot create recursive menus", error.what());
    }
    EXPECT_EQ(nullptr, button->DropDownMenu());
    auto* plain = new FakePopupMenu(form, manager);
    button->SetDropDownMenu(plain);
    EXPECT_EQ(plain, button->DropDownMenu());
    delete plain;
    EXPECT_EQ(nullptr, button->DropDownMenu()) << "a freed menu is forgotten";
}

TEST_F(BarButtonsTest, WhatTheManagersOwnItemsHoldIsForgottenWhenFreed) {
    // Items made and freed with the manager as their owner, as a window
    // list rebuilt at run time makes them.
    auto* application = new TdxBarApplicationMenuButtonItem(manager);
    auto* external = new TdxBarButton(manager);
    auto* button = new TdxBarButton(manager);
    auto* menu = new FakePopupMenu(manager, manager);
    application->SetExternalItem(external);
    button->SetDropDownMenu(menu);
    // Counted while the external item is still alive, so its deletion must lower the count by
    // exactly one.
    const int items = manager->ItemCount();
    delete external;
    EXPECT_EQ(nullptr, application->ExternalItem());
    EXPECT_EQ(items - 1, manager->ItemCount());
    delete menu;
    EXPECT_EQ(nullptr, button->DropDownMenu());
    // An item made after the deletions must still be registered, in last place, even if the
    // allocator hands back a freed address.
    auto* added = new TdxBarButton(manager);
    EXPECT_EQ(added, manager->Items(manager->ItemCount() - 1));
    EXPECT_EQ(manager, added->Owner());
    // The result is not checked; the call only has to work with the external item gone.
    application->Caption();
}

TEST_F(BarButtonsTest, AMenuHandlerMayFreeTheButtonItDroppedDownFrom) {
    auto* button = new TdxBarButton(form);
    auto* menu = new FakePopupMenu(form, manager);
    button->SetDropDownMenu(menu);
    // The handler deletes the button while its DropDown is still running, so DropDown must not
    // touch the button once the popup call returns.
    services->onPopup = [&] { delete button; };
    button->DropDown(nullptr, {10, 20}, true);
    EXPECT_EQ(1, services->Count("Popup  at 10,20"));
}

TEST_F(BarButtonsTest, ALargeButtonsSmallImageFollowsTheLargeOneUntilSetItself) {
    auto* owner = new platform::TComponent(nullptr);
    TdxBarLargeButton* loaded = nullptr;
    {
        // The bracket covers only the creation and the large index; the checks run after loading
        // has ended.
        platform::TLoadingBracket loading(owner);
        loaded = new TdxBarLargeButton(form);
        loaded->SetLargeImageIndex(5);
    }
    EXPECT_EQ(5, loaded->ImageIndex());
    EXPECT_TRUE(loaded->SyncImageIndex());
    // An index of its own, 7, ends the syncing and leaves the large index at 5; turning syncing on
    // again below replaces the 7 with 5.
    loaded->SetImageIndex(7);
    EXPECT_FALSE(loaded->SyncImageIndex());
    EXPECT_EQ(5, loaded->LargeImageIndex());
    loaded->SetSyncImageIndex(true);
    EXPECT_EQ(5, loaded->ImageIndex());
    delete owner;
}

TEST_F(BarButtonsTest, OnABarOnlyCaptionedButtonsTakeTheirAccelerator) {
    TdxBar* bar = manager->Bars()->Add();
    auto* menu = new TdxBarSubItem(form);
    auto* button = new TdxBarButton(form);
    // The ampersand marks the letter after it as the accelerator.
    button->SetCaption("&Сохранить");
    TdxBarItemLink* onBar = bar->ItemLinks()->AddItem(button);
    TdxBarItemLink* inMenu = menu->ItemLinks()->AddItem(button);
    // The bar gets its window before the link creates its control; the link in the menu is tested
    // without either.
    seams.MakeWindow(bar->ItemLinks(), 0);
    onBar->CreateControl();
    EXPECT_FALSE(button->AcceleratorActive(onBar)) << "a glyph-only button";
    EXPECT_TRUE(button->AcceleratorActive(inMenu));
    // The style is overridden on this link alone, so the same button now answers through its place
    // on the bar too.
    onBar->SetUserPaintStyle(psCaptionGlyph);
    EXPECT_TRUE(button->AcceleratorActive(onBar));
    // Detaches the window made above before the fixture is torn down.
    bar->ItemLinks()->SetBarControl(nullptr);
}

}  // namespace
}  // namespace bars
