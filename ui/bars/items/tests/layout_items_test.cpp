// The links in a stored layout: written and read back through a settings
// file and the registry, items added since the layout was stored, names of
// items that are gone, damaged counts, and names read with a form.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "platform/rtl/inifiles.h"
#include "ui/bars/core/bar.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/items/bar_buttons.h"
#include "ui/bars/items/bar_static_items.h"
#include "ui/bars/items/bar_sub_items.h"
#include "ui/bars/items/tests/items_test_support.h"
#include "ui/bars/layout/bar_layout_file.h"

namespace bars {
namespace {

namespace fs = std::filesystem;

// SetUp builds a bar of four links and a submenu of two. A typical test stores that layout,
// changes the links by hand or with Disturb, reads the layout back and compares the text of State
// or Describe with the text taken before. The form and the manager come from ItemsTest.
class LayoutItemsTest : public testing::ItemsTest {
protected:
    void SetUp() override {
        ItemsTest::SetUp();
        scratch = std::make_unique<testing::ScratchSettingsDir>("bars_items");
        dir = scratch->Path();
        form->SetName("MainForm");
        manager->SetName("BarManager1");
        manager->SetStyle(bmsXP);
        // Named looks the buttons up by these names later, also after Disturb has cleared the
        // links that pointed to them.
        for (const char* name : {"Open", "Save", "Exit", "New"}) Item(name);
        fileMenu = new TdxBarSubItem(form);
        fileMenu->SetName("FileMenu");
        fileMenu->SetCaption("&Маршрут");
        bar = manager->Bars()->Add();
        bar->SetCaption("Menu");
        bar->ItemLinks()->AddItem(fileMenu);
        bar->ItemLinks()->AddItem(Named("Open"));
        TdxBarItemLink* save = bar->ItemLinks()->AddItem(Named("Save"));
        // Group start, user caption and visibility belong to the link, not to the item. In the
        // compared text '|' marks a group start, '=' a user caption and '~' a hidden link, so
        // these two links read "Save|=Записать" and "Exit~".
        save->SetBeginGroup(true);
        save->SetUserCaption("Записать");
        bar->ItemLinks()->AddItem(Named("Exit"))->SetVisible(false);
        fileMenu->ItemLinks()->AddItem(Named("New"));
        // Open now has a link in both lists, so reading a layout has to bind two links to one
        // item.
        fileMenu->ItemLinks()->AddItem(Named("Open"));
    }
    void TearDown() override {
        // The base is torn down while the scratch directory object still exists.
        ItemsTest::TearDown();
        scratch.reset();
    }
    TdxBarButton* Item(const std::string& name) {
        auto* button = new TdxBarButton(form);
        button->SetName(name);
        button->SetCaption(name);
        return button;
    }
    TdxBarItem* Named(const std::string& name) { return FindItemByName(manager, name); }
    static std::string Describe(TdxBarItemLinks* links) { return testing::LinksText(links); }
    std::string State() { return Describe(bar->ItemLinks()) + " / " + Describe(fileMenu->ItemLinks()); }
    // Leaves one visible link to Exit on the bar and an empty submenu, so a reading that restored
    // nothing could not pass. The items outlive their links: Exit is found by name after Clear.
    void Disturb() {
        bar->ItemLinks()->Clear();
        bar->ItemLinks()->AddItem(Named("Exit"));
        fileMenu->ItemLinks()->Clear();
    }

    std::unique_ptr<testing::ScratchSettingsDir> scratch;
    fs::path dir;
    TdxBarSubItem* fileMenu = nullptr;
    TdxBar* bar = nullptr;
};

TEST_F(LayoutItemsTest, TheLinksComeBackFromASettingsFileAndTheRegistry) {
    const std::string before = State();
    // The literal pins the text before anything is stored. Without it, a fault in building the
    // links would appear on both sides of the later comparison and go unnoticed.
    ASSERT_EQ("FileMenu Open Save|=Записать Exit~ / New Open", before);
    platform::TMemIniFile ini((dir / "bars.ini").string());
    const struct {
        const char* name;
        platform::TCustomIniFile* file;
        bool registry;
    } stores[] = {{"settings file", &ini, false}, {"registry", nullptr, true}};
    for (const auto& store : stores) {
        SCOPED_TRACE(store.name);
        // Declared outside the if because file points to this object until the reading below is
        // done.
        std::unique_ptr<platform::TRegistryIniFile> registry;
        platform::TCustomIniFile* file = store.file;
        if (store.registry) {
            registry = std::make_unique<platform::TRegistryIniFile>("\\Software\\Trevanto\\Bars\\");
            file = registry.get();
        }
        // For the registry the prefix is the whole key path the file object was opened with, for
        // the settings file the manager's own prefix. Writing and reading must use the same prefix
        // and flag to meet the same entries.
        const std::string prefix = store.registry ? "\\Software\\Trevanto\\Bars\\" : manager->LayoutPrefix();
        manager->WriteLayout(*file, prefix, store.registry);
        Disturb();
        ASSERT_NE(before, State());
        manager->ReadLayout(*file, prefix, store.registry);
        EXPECT_EQ(before, State());
    }
}

TEST_F(LayoutItemsTest, TheRecentOrderComesBackAsStored) {
    const auto recentOf = [](TdxBarItemLinks* links) {
        std::string text;
        for (int i = 0; i < links->RecentCount(); ++i)
            text += (i ? " " : "") + links->RecentLink(i)->Item()->Name();
        return text;
    };
    // The three moves depend on their order. From FileMenu Open Save Exit, Save to 0 gives Save
    // FileMenu Open Exit, FileMenu to 3 gives Save Open Exit FileMenu, and Exit to 1 gives Save
    // Exit Open FileMenu. The places of the links on the bar do not change.
    bar->ItemLinks()->LinkAt(2)->SetRecentIndex(0);
    bar->ItemLinks()->LinkAt(0)->SetRecentIndex(3);
    bar->ItemLinks()->LinkAt(3)->SetRecentIndex(1);
    fileMenu->ItemLinks()->LinkAt(1)->SetRecentIndex(0);
    const std::string before = recentOf(bar->ItemLinks()) + " / " + recentOf(fileMenu->ItemLinks());
    ASSERT_EQ("Save Exit Open FileMenu / Open New", before);
    platform::TMemIniFile ini((dir / "bars.ini").string());
    manager->WriteLayout(ini, manager->LayoutPrefix(), false);
    Disturb();
    manager->ReadLayout(ini, manager->LayoutPrefix(), false);
    EXPECT_EQ(before, recentOf(bar->ItemLinks()) + " / " + recentOf(fileMenu->ItemLinks()));
    // Read again over the same links, whose order is then already right.
    manager->ReadLayout(ini, manager->LayoutPrefix(), false);
    EXPECT_EQ(before, recentOf(bar->ItemLinks()) + " / " + recentOf(fileMenu->ItemLinks()));
}

TEST_F(LayoutItemsTest, AnItemAddedSinceTheLayoutWasStoredKeepsItsPlace) {
    platform::TMemIniFile ini((dir / "bars.ini").string());
    manager->WriteLayout(ini, manager->LayoutPrefix(), false);
    TdxBarButton* print = Item("Print");
    // Print goes in after Save, then moving link 1 to place 2 swaps Open and Save, so Print ends
    // up behind Open. Reading puts Open back before Save and Print goes with Open, to place 2,
    // rather than staying at place 3.
    bar->ItemLinks()->InsertLink(3)->SetItem(print);
    bar->ItemLinks()->MoveLink(1, 2);
    ASSERT_EQ("FileMenu Save|=Записать Open Print Exit~", Describe(bar->ItemLinks()));
    manager->ReadLayout(ini, manager->LayoutPrefix(), false);
    EXPECT_EQ("FileMenu Open Print Save|=Записать Exit~", Describe(bar->ItemLinks())) << "after the item it followed";
}

TEST_F(LayoutItemsTest, ManyItemsAddedBetweenStoredLinksEachFollowTheLinkTheyFollowed) {
    TdxBarItemLinks* links = bar->ItemLinks();
    links->Clear();
    for (int i = 1; i <= 6; ++i) links->AddItem(Item("S" + std::to_string(i)));
    platform::TMemIniFile ini((dir / "bars.ini").string());
    manager->WriteLayout(ini, manager->LayoutPrefix(), false);
    // These items are made after the layout was written, so it holds none of their names.
    for (int i = 0; i <= 7; ++i) Item("N" + std::to_string(i));
    links->Clear();
    // N0 has no link before it and must stay in front. N7 follows N6, which is not stored either,
    // so both must end up behind S6 in this order.
    for (const char* name : {"N0", "S4", "N4", "S2", "N2", "S6", "N6", "N7", "S1", "N1", "S5", "N5", "S3", "N3"})
        links->AddItem(Named(name));
    manager->ReadLayout(ini, manager->LayoutPrefix(), false);
    EXPECT_EQ("N0 S1 N1 S2 N2 S3 N3 S4 N4 S5 N5 S6 N6 N7", Describe(links));
    // The links were reordered, so the index they report is checked against the place where they
    // now stand.
    for (int i = 0; i < links->Count(); ++i) EXPECT_EQ(i, links->LinkAt(i)->Index());
}

TEST_F(LayoutItemsTest, StoredLinksOfUnknownItemsOrWithoutANameAreDropped) {
    platform::TMemIniFile ini((dir / "bars.ini").string());
    const std::string section = "Menu";
    bar->ItemLinks()->WriteLayout(ini, section, false);
    // Link 1 was Open and link 2 was Save. One now names an item that does not exist and the other
    // has no name, so only links 0 and 3 can be bound. The bar still holds Open and Save when the
    // reading starts, and they must go as well.
    ini.WriteString("Menu.ItemLink1", "ItemName", "Gone");
    ini.DeleteKey("Menu.ItemLink2", "ItemName");
    bar->ItemLinks()->ReadLayout(ini, section, false);
    EXPECT_EQ("FileMenu Exit~", Describe(bar->ItemLinks()));
}

TEST_F(LayoutItemsTest, ADamagedCountChangesNoLink) {
    platform::TMemIniFile ini((dir / "bars.ini").string());
    bar->ItemLinks()->WriteLayout(ini, "Menu", false);
    const std::string before = Describe(bar->ItemLinks());
    for (const char* count : {"1000000", "-3", "many"}) {
        SCOPED_TRACE(count);
        ini.WriteString("Menu", "ItemLinkCount", count);
        // The list is set to a known single link before each damaged count. If the reading changed
        // it before throwing, the text would no longer be "Exit".
        bar->ItemLinks()->Clear();
        bar->ItemLinks()->AddItem(Named("Exit"));
        EXPECT_THROW(bar->ItemLinks()->ReadLayout(ini, "Menu", false), EdxBarLayoutError);
        EXPECT_EQ("Exit", Describe(bar->ItemLinks()));
    }
    // Only the count was damaged. With the right number back, the untouched entries of the four
    // links restore the first text.
    ini.WriteInteger("Menu", "ItemLinkCount", 4);
    bar->ItemLinks()->ReadLayout(ini, "Menu", false);
    EXPECT_EQ(before, Describe(bar->ItemLinks()));
}

TEST_F(LayoutItemsTest, NamesReadWithAFormBindAndARefusedOneIsDroppedAlone) {
    auto* separator = new TdxBarSeparator(form);
    separator->SetName("Line");
    TdxBarItemLinks* links = bar->ItemLinks();
    links->Clear();
    // The names are only noted here. ResolveLoadedItems looks the items up and binds them.
    for (const char* name : {"Open", "Line", "Nothing", "Save"}) links->AddLink()->SetPendingItemName(name);
    EXPECT_NO_THROW(links->ResolveLoadedItems());
    ASSERT_EQ(3, links->Count()) << "the separator a bar refuses goes; a name of no item stays empty";
    EXPECT_EQ("Open", links->LinkAt(0)->Item()->Name());
    // The link named "Nothing" moved up from place 2 when the separator's link was removed, and it
    // remains without an item.
    EXPECT_EQ(nullptr, links->LinkAt(1)->Item());
    EXPECT_EQ("Save", links->LinkAt(2)->Item()->Name());
}

}  // namespace
}  // namespace bars
