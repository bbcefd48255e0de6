// Bar layouts in a settings file, a stream and the registry: what is
// written, what comes back, and damaged layouts that change nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>

#include "platform/forms/application.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/inifiles.h"
#include "platform/rtl/streams.h"
#include "platform/user/message_box.h"
#include "ui/bars/core/bar.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/core/tests/bars_test_support.h"
#include "ui/bars/core/tests/recording_bar_seams.h"
#include "ui/bars/layout/bar_layout_file.h"
#include "ui/bars/layout/bar_layout_records.h"
#include "ui/foundation/core/object_lists.h"

namespace bars::testing {
namespace {

namespace fs = std::filesystem;

// The first tests check merging and UserDefine parsing as plain functions, without a manager. The
// others use a real manager whose links are plain records held by the recording seams, so a test
// can set and read them directly. Most of those save a layout, change the bars or the stored text,
// load, and compare the text from State(). Later tests cover the initial layout kept in memory,
// resets from it, and a second form that reads its stored layout when loading ends. The seams must
// be installed before the manager is made and outlive it.
TEST(LinkMergeTest, NewItemsKeepTheirPlaceAmongTheReadLinks) {
    struct Case {
        const char* name;
        std::vector<TdxBarExistingLink> existing;
        std::vector<std::string> read;
        bool haveNewItems;
        // The flag tells which list the index belongs to: {true, 1} is read[1], while {false, 1}
        // is existing[1], a link kept from before the read.
        std::vector<TdxBarLinkOrigin> expected;
    };
    // The last case shows that links are placed one after another. With Open, Save read, the first
    // Print goes after Open and the second after the first Print, giving Open, Print, Print, Save.
    // Preview followed the second Print but is placed after the first one, so it ends up between
    // the two.
    const Case cases[] = {
        {"no list: only the read links", {{"Open", false}, {"Print", true}}, {"Save", "Open"}, false,
         {{true, 0}, {true, 1}}},
        {"a new item after Open", {{"Open", false}, {"Print", true}, {"Save", false}}, {"Save", "Open"}, true,
         {{true, 0}, {true, 1}, {false, 1}}},
        {"a new first item goes first", {{"Print", true}, {"Open", false}}, {"Save", "Open"}, true,
         {{false, 0}, {true, 0}, {true, 1}}},
        {"its neighbour gone: at the end", {{"Gone", false}, {"Print", true}}, {"Save", "Open"}, true,
         {{true, 0}, {true, 1}, {false, 1}}},
        {"two new items in a row", {{"Open", false}, {"Print", true}, {"Preview", true}}, {"Open", "Save"}, true,
         {{true, 0}, {false, 1}, {false, 2}, {true, 1}}},
        {"names compare ignoring case", {{"OPEN", false}, {"Print", true}}, {"open", "Save"}, true,
         {{true, 0}, {false, 1}, {true, 1}}},
        {"after the first of two links of an item", {{"Open", false}, {"Print", true}}, {"Open", "Save", "Open"}, true,
         {{true, 0}, {false, 1}, {true, 1}, {true, 2}}},
        {"after the first of two new links of an item, as they stand by then",
         {{"Open", false}, {"Print", true}, {"Print", true}, {"Preview", true}}, {"Open", "Save"}, true,
         {{true, 0}, {false, 1}, {false, 3}, {false, 2}, {true, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MergeReadLinks(c.existing, c.read, c.haveNewItems), c.expected);
    }
}

TEST(LinkMergeTest, UserDefineReadsBothForms) {
    struct Case {
        const char* text;
        bool registry;
        std::optional<TdxBarUserDefine> expected;
    };
    // "05" is the two-digit form of 5, which is 1 + 4. "0F" sets the four known bits, and "FF"
    // gives the same set because the upper four bits are dropped. A single digit passes for a file
    // but not for the registry, and "0G" is refused although its first digit is valid.
    const Case cases[] = {
        {"5", false, udCaption | udPaintStyle},
        {"05", false, udCaption | udPaintStyle},
        {"0F", true, udCaption | udGlyph | udPaintStyle | udWidth},
        {"FF", false, udCaption | udGlyph | udPaintStyle | udWidth},
        {"", false, 0},
        {"x", false, std::nullopt},
        {"5", true, std::nullopt},
        {"0G", false, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseUserDefine(c.text, c.registry), c.expected);
    }
}

// Holds a manager with four items and three bars: a main menu, a docked toolbar with customised
// links, and a floating bar. Links live in seams as TdxBarLayoutLink records, so what a save
// writes and a load sets can be seen without real link objects.
class BarLayoutTest : public BarsTest {
protected:
    void SetUp() override {
        BarsTest::SetUp();
        // Installed before the form and manager exist, so the bars made below already work with
        // these seams.
        SetBarSeams(&seams);
        form = MakeForm();
        form->SetName("MainForm");
        manager = new TdxBarManager(form);
        manager->SetName("BarManager1");
        manager->SetStyle(bmsXP);
        // This order is also the order of the item keys in the stored Items section, which the
        // tests compare as a list.
        for (const char* name : {"Open", "Save", "Print", "Exit"}) {
            auto* item = new TTestItem(form);
            item->SetName(name);
            item->SetBarManager(manager);
            manager->ItemList()->Add(item);
        }
        // The bars are stored by position: menu is Bar0, tools is Bar1 and floating is Bar2. Tests
        // name these sections directly.
        menu = AddBar("Menu", dsTop, 0);
        menu->SetIsMainMenu(true);
        tools = AddBar("Инструменты", dsTop, 1);
        floating = AddBar("Floating", dsNone, 0);
        floating->SetFloatLeft(300);
        // A negative position checks that the sign survives the stores.
        floating->SetFloatTop(-20);
        floating->SetFloatClientWidth(120);
        seams.LinksOf(menu).links = {Link("Open"), Link("Save"), Link("Exit")};
        seams.LinksOf(tools).links = {Link("Open"), Link("Print")};
        seams.LinksOf(tools).links[1].BeginGroup = true;
        // The bits are 1 + 8 = 9, stored as "09". The caption and width set below belong to these
        // bits; glyph and paint style stay unmarked, so no key for them is expected.
        seams.LinksOf(tools).links[1].UserDefine = udCaption | udWidth;
        seams.LinksOf(tools).links[1].UserCaption = "Печать…";
        seams.LinksOf(tools).links[1].UserWidth = 140;
        seams.LinksOf(tools).links[1].Visible = false;
        seams.LinksOf(tools).links[0].UseCount = 7;
        seams.LinksOf(tools).links[0].RecentIndex = 0;
    }
    void TearDown() override {
        // The form takes the manager and bars with it while the seams are still installed;
        // removing the seams first would leave the bars to be destroyed without them.
        platform::TObject::Free(form);
        SetBarSeams(nullptr);
        BarsTest::TearDown();
    }
    // Makes a plain link that carries usage data, with the record's defaults for the rest. Tests
    // use it both to build bars and to replace their links.
    static TdxBarLayoutLink Link(const std::string& item) {
        TdxBarLayoutLink link;
        link.ItemName = item;
        link.HasUsage = true;
        return link;
    }
    // Appends a visible bar, so the order of calls decides its index in the layout.
    TdxBar* AddBar(const std::string& caption, TdxBarDockingStyle side, int row) {
        TdxBar* bar = manager->Bars()->Add();
        bar->SetCaption(caption);
        bar->SetDockingStyle(side);
        bar->SetRow(row);
        bar->SetVisible(true);
        return bar;
    }
    // Everything a layout holds of the bars, as text.
    std::string State() {
        // Two states are equal when their texts are, so a value missing here goes unchecked in the
        // tests that compare them.
        std::string text;
        for (int i = 0; i < manager->Bars()->Count(); ++i) {
            TdxBar* b = manager->Bars()->Items(i);
            text += b->Caption() + " side " + std::to_string(b->DockingStyle()) + " row " + std::to_string(b->Row()) +
                    " docked " + std::to_string(b->DockedLeft()) + "," + std::to_string(b->DockedTop()) + " float " +
                    std::to_string(b->FloatLeft()) + "," + std::to_string(b->FloatTop()) + "," +
                    std::to_string(b->FloatClientWidth()) + "," + std::to_string(b->FloatClientHeight()) +
                    (b->Visible() ? " shown" : " hidden") + (b->OneOnRow() ? " alone" : "") + " links";
            // "|" marks the start of a group, "~" a hidden link, "=" a user caption and "#" the
            // use count. The tools bar starts out as " Open#7 Print|~=Печать…#0". The caption is
            // printed only when its bit is set.
            for (const TdxBarLayoutLink& link : seams.LinksOf(b).links)
                text += " " + link.ItemName + (link.BeginGroup ? "|" : "") + (link.Visible ? "" : "~") +
                        (link.UserDefine & udCaption ? "=" + link.UserCaption : "") + "#" + std::to_string(link.UseCount);
            text += "\n";
        }
        return text + "animations " + std::to_string(manager->MenuAnimations()) + " hint " +
               std::to_string(manager->ShowHint()) + "\n";
    }
    // Moves the bars about so that a read has something to undo.
    void Disturb() {
        // The values changed from here on are ones State prints, so the text differs until a load
        // puts them back.
        tools->SetDockingStyle(dsLeft);
        tools->SetDockedTop(44);
        floating->SetFloatLeft(5);
        floating->SetVisible(false);
        menu->SetOneOnRow(true);
        // Replacing the list also drops Print's user settings and the use count of Open, which a
        // load must then restore from the store.
        seams.LinksOf(tools).links = {Link("Exit")};
        manager->SetMenuAnimations(maFade);
        manager->SetShowHint(false);
    }
    // Returns the raw bytes for comparison; a file that cannot be opened gives an empty string.
    std::string FileText(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    RecordingBarSeams seams;
    ScratchSettingsDir scratch{"bars_layout"};
    // Initialised from scratch, so it has to be declared after it.
    const fs::path dir = scratch.Path();
    platform::TForm* form = nullptr;
    TdxBarManager* manager = nullptr;
    TdxBar* menu = nullptr;
    TdxBar* tools = nullptr;
    TdxBar* floating = nullptr;
};

TEST_F(BarLayoutTest, ASettingsFileHoldsTheKeysInTheirOrder) {
    const fs::path path = dir / "bars.ini";
    manager->SaveLayoutToIni(path.string());
    platform::TMemIniFile ini(path.string());
    EXPECT_EQ(ini.ReadSection("MainForm.BarManager1.Main"),
              (std::vector<std::string>{"Version", "MenusShowRecentItemsFirst", "ShowFullMenusAfterDelay", "LargeIcons",
                                        "MenuAnimations", "ShowHint", "ShowShortCutInHint", "BarCount"}));
    EXPECT_EQ(ini.ReadInteger("MainForm.BarManager1.Main", "Version", 0), 53);
    EXPECT_EQ(ini.ReadSection("MainForm.BarManager1.Items"),
              (std::vector<std::string>{"ItemCount", "Open", "Save", "Print", "Exit"}));
    // The bar has no dock controls, and no keys for them appear in the list.
    EXPECT_EQ(ini.ReadSection("MainForm.BarManager1.Bar1"),
              (std::vector<std::string>{"Caption", "DockedDockingStyle", "DockedLeft", "DockedTop", "DockingStyle",
                                        "FloatClientHeight", "FloatClientWidth", "FloatLeft", "FloatTop", "OneOnRow",
                                        "Row", "Visible", "ItemLinkCount"}));
    EXPECT_EQ(ini.ReadString("MainForm.BarManager1.Bar1", "Caption", ""), "Инструменты");
    // UserPaintStyle and UserGlyph are missing because their bits are not set in UserDefine,
    // whereas the usage keys are there because the manager runs in the XP style.
    EXPECT_EQ(ini.ReadSection("MainForm.BarManager1.Bar1.ItemLink1"),
              (std::vector<std::string>{"ItemName", "BeginGroup", "UserDefine", "UserCaption", "UserWidth", "ButtonGroup",
                                        "Position", "ViewLevels", "Visible", "UseCount", "RecentIndex"}));
    // Written as two hexadecimal digits, the form that both the file and the registry accept on
    // reading.
    EXPECT_EQ(ini.ReadString("MainForm.BarManager1.Bar1.ItemLink1", "UserDefine", ""), "09");
    EXPECT_FALSE(ini.ValueExists("MainForm.BarManager1.Bar1.ItemLink1", "MostRecentlyUsed"))
        << "only the saved initial layout keeps it";
}

TEST_F(BarLayoutTest, EveryStoreGivesTheLayoutBack) {
    const std::string before = State();
    const fs::path path = dir / "bars.ini";
    platform::TMemoryStream stream;
    // Each store is a pair of actions, so the same save, disturb, load and compare steps run for
    // all three. The registry is saved to a path without outer backslashes and read with them;
    // both forms must mean the same key.
    const struct {
        const char* name;
        std::function<void()> save, load;
    } stores[] = {
        {"settings file", [&] { manager->SaveLayoutToIni(path.string()); }, [&] { manager->LoadLayoutFromIni(path.string()); }},
        {"stream",
         [&] {
             // Clearing, attaching and rewinding happen on save. The stream stays attached until
             // the load is done, and is then detached so that the next store does not use it.
             stream.Clear();
             manager->SetLayoutStream(&stream);
             manager->SaveLayoutToIni("");
             stream.SetPosition(0);
         },
         [&] {
             manager->LoadLayoutFromIni("");
             manager->SetLayoutStream(nullptr);
         }},
        {"registry", [&] { manager->SaveLayoutToRegistry("Software\\Trevanto\\Bars"); },
         [&] { manager->LoadLayoutFromRegistry("\\Software\\Trevanto\\Bars\\"); }},
    };
    for (const auto& store : stores) {
        SCOPED_TRACE(store.name);
        store.save();
        Disturb();
        // Without a real difference here, a load that did nothing would pass the check below.
        ASSERT_NE(State(), before);
        store.load();
        EXPECT_EQ(State(), before);
    }
}

TEST_F(BarLayoutTest, ARegistrySaveWritesTheStoreOnceAndDropsOldKeys) {
    {
        platform::TRegistryIniFile registry("\\Software\\Trevanto\\Bars\\");
        // Stands for what an older layout with more bars left behind. The new one has three bars,
        // so nothing would overwrite Bar7; it has to be erased.
        registry.WriteString("Bar7", "Caption", "Old");
        // The leading backslash takes this section out of the layout's path, so the erasing must
        // not reach it.
        registry.WriteString("\\Software\\Other", "Kept", "1");
    }
    // The counter runs across ini objects, so the test compares the difference around the save and
    // not the value itself.
    const int writes = platform::TIniFile::FileWriteCount();
    manager->SaveLayoutToRegistry("Software\\Trevanto\\Bars");
    // Erasing the old layout and writing many keys must end in a single write of the store.
    EXPECT_EQ(platform::TIniFile::FileWriteCount() - writes, 1);
    platform::TRegistryIniFile registry("\\Software\\Trevanto\\Bars\\");
    EXPECT_FALSE(registry.SectionExists("Bar7"));
    // In the registry the general values sit directly under the given path, not in a Main section
    // as in the file.
    EXPECT_EQ(registry.ReadInteger("", "BarCount", 0), 3);
    EXPECT_EQ(registry.ReadString("\\Software\\Other", "Kept", ""), "1");
}

// The old layout is erased and the new one written in memory; the failure
// comes before the store is written, which keeps what it held.
TEST_F(BarLayoutTest, ARegistrySaveThatFailsMidwayLeavesTheStoreAsItWas) {
    manager->SaveLayoutToRegistry("Software\\Trevanto\\Bars");
    // Maps each file below the scratch directory to its bytes, so a changed, added or removed file
    // shows up. The registry store lies there too, which the ASSERT_FALSE below confirms.
    const auto files = [this] {
        std::map<std::string, std::string> contents;
        for (const auto& entry : fs::recursive_directory_iterator(dir))
            if (entry.is_regular_file()) contents[entry.path().string()] = FileText(entry.path());
        return contents;
    };
    const std::map<std::string, std::string> before = files();
    ASSERT_FALSE(before.empty());
    const int writes = platform::TIniFile::FileWriteCount();
    // The new caption makes the failed layout differ from the stored one, so a store that was
    // written after all would be noticed.
    tools->SetCaption("Другие");
    // The handler runs inside the save. It first writes a key of its own and then throws, so there
    // is unsaved data in memory at the moment of failure.
    manager->WriteIniFileHandlers()->Add(foundation::TcxEventHandler([](platform::TObject*, const void* data) {
        static_cast<const TdxBarIniFileEventData*>(data)->IniFile->WriteString("Extra", "Key", "1");
        throw platform::Exception("the disk is full");
    }));
    EXPECT_THROW(manager->SaveLayoutToRegistry("Software\\Trevanto\\Bars"), platform::Exception);
    EXPECT_EQ(platform::TIniFile::FileWriteCount(), writes);
    EXPECT_EQ(files(), before);
    // A newly opened registry still gives the caption from the first save, not the one set before
    // the failed save.
    platform::TRegistryIniFile registry("\\Software\\Trevanto\\Bars\\");
    EXPECT_EQ(registry.ReadString("Bar1", "Caption", ""), "Инструменты");
}

TEST_F(BarLayoutTest, ADamagedLayoutChangesNothingAndSaysWhere) {
    const fs::path path = dir / "bars.ini";
    manager->SaveLayoutToIni(path.string());
    // The bars now differ from the stored layout, so a partly applied read would be visible even
    // where the damage comes late.
    Disturb();
    const std::string disturbed = State();
    // The values fail in different ways: text where a number is needed, a form such as 1e9,
    // numbers outside a range such as docking style 5 or recent index -2, and counts that do not
    // fit the data, such as 1000000 links on a bar that stores two.
    const struct {
        const char* section;
        const char* key;
        const char* value;
    } damages[] = {
        {"MainForm.BarManager1.Main", "BarCount", "2147483647"},
        {"MainForm.BarManager1.Main", "BarCount", "three"},
        {"MainForm.BarManager1.Main", "MenuAnimations", "9"},
        {"MainForm.BarManager1.Main", "ShowHint", "yes"},
        {"MainForm.BarManager1.Bar2", "DockingStyle", "5"},
        {"MainForm.BarManager1.Bar2", "Row", "1e9"},
        {"MainForm.BarManager1.Bar2", "FloatLeft", ""},
        {"MainForm.BarManager1.Bar1", "ItemLinkCount", "1000000"},
        {"MainForm.BarManager1.Bar1", "ItemLinkCount", "-1"},
        {"MainForm.BarManager1.Bar1.ItemLink1", "UserDefine", "Z"},
        {"MainForm.BarManager1.Bar1.ItemLink1", "UserWidth", "wide"},
        {"MainForm.BarManager1.Bar1.ItemLink1", "Position", "7"},
        {"MainForm.BarManager1.Bar1.ItemLink0", "RecentIndex", "-2"},
        {"MainForm.BarManager1.Items", "ItemCount", "x"},
    };
    for (const auto& damage : damages) {
        SCOPED_TRACE(std::string(damage.section) + " " + damage.key + "=" + damage.value);
        const fs::path damaged = dir / "damaged.ini";
        // Each pass starts from a fresh copy, so a layout holds exactly one fault and the message
        // can be matched to it.
        fs::copy_file(path, damaged, fs::copy_options::overwrite_existing);
        {
            platform::TMemIniFile ini(damaged.string());
            ini.WriteString(damage.section, damage.key, damage.value);
            ini.UpdateFile();
        }
        try {
            manager->LoadLayoutFromIni(damaged.string());
            ADD_FAILURE() << "read without error";
        } catch (const EdxBarLayoutError& error) {
            const std::string message = error.what();
            // The error must name the place as "[section] key", for example
            // "[MainForm.BarManager1.Bar2] Row".
            EXPECT_NE(message.find(std::string("[") + damage.section + "] " + damage.key), std::string::npos) << message;
        }
        // Damage in Bar1 comes after a valid Main section and Bar0. A reader that applied values
        // as it went would already have changed the menu animations here.
        EXPECT_EQ(State(), disturbed);
    }
}

// An empty value is a value: a caption stored empty empties the bar's, and
// one not stored leaves the bar's as it is.
TEST_F(BarLayoutTest, AnEmptyValueIsReadAndAMissingKeyKeepsTheBarsOwn) {
    const fs::path path = dir / "bars.ini";
    manager->SaveLayoutToIni(path.string());
    {
        platform::TMemIniFile ini(path.string());
        // The two bars get the two cases: Bar1 keeps its key with an empty value, while Bar0 loses
        // the key entirely.
        ini.WriteString("MainForm.BarManager1.Bar1", "Caption", "");
        ini.DeleteKey("MainForm.BarManager1.Bar0", "Caption");
        ini.UpdateFile();
    }
    // Changed after the save, so the caption found after the load can only be the bar's own and
    // not the stored "Menu".
    menu->SetCaption("Главное меню");
    manager->LoadLayoutFromIni(path.string());
    EXPECT_EQ(tools->Caption(), "");
    EXPECT_EQ(menu->Caption(), "Главное меню");
}

TEST_F(BarLayoutTest, ALayoutWithMoreBarsAddsThem) {
    const fs::path path = dir / "bars.ini";
    manager->SaveLayoutToIni(path.string());
    // Freeing the bar also takes it out of the manager, so the layout now has a Bar2 with no bar
    // to receive it.
    platform::TObject::Free(floating);
    ASSERT_EQ(manager->Bars()->Count(), 2);
    manager->LoadLayoutFromIni(path.string());
    ASSERT_EQ(manager->Bars()->Count(), 3);
    // The added bar stands at the stored index and takes its caption and position from Bar2,
    // including the negative top.
    TdxBar* added = manager->Bars()->Items(2);
    EXPECT_EQ(added->Caption(), "Floating");
    EXPECT_EQ(added->FloatLeft(), 300);
    EXPECT_EQ(added->FloatTop(), -20);
}

TEST_F(BarLayoutTest, ItemsTheLayoutDidNotKnowKeepTheirLinks) {
    const fs::path path = dir / "bars.ini";
    manager->SaveLayoutToIni(path.string());
    // Made after the save, so its name is missing from the stored Items section; that is what
    // makes it a new item for the load.
    auto* preview = new TTestItem(form);
    preview->SetName("Preview");
    preview->SetBarManager(manager);
    manager->ItemList()->Add(preview);
    // Preview stands first, and a new link that was first goes first again. The stored bar lists
    // only Open and Print, so Preview would vanish if the load did not treat it as new.
    seams.LinksOf(tools).links = {Link("Preview"), Link("Open"), Link("Print")};
    manager->LoadLayoutFromIni(path.string());
    std::vector<std::string> names;
    for (const TdxBarLayoutLink& link : seams.LinksOf(tools).links) names.push_back(link.ItemName);
    EXPECT_EQ(names, (std::vector<std::string>{"Preview", "Open", "Print"}));
}

TEST_F(BarLayoutTest, TheStandardStyleKeepsNoUsage) {
    // The links still carry usage data from SetUp; the manager's style alone must keep it out of
    // the file.
    manager->SetStyle(bmsStandard);
    const fs::path path = dir / "bars.ini";
    manager->SaveLayoutToIni(path.string());
    platform::TMemIniFile ini(path.string());
    EXPECT_FALSE(ini.ValueExists("MainForm.BarManager1.Main", "MenusShowRecentItemsFirst"));
    EXPECT_FALSE(ini.ValueExists("MainForm.BarManager1.Bar1.ItemLink0", "UseCount"));
    EXPECT_FALSE(ini.ValueExists("MainForm.BarManager1.Bar1.ItemLink0", "RecentIndex"));
}

// Items made in code need no name (a window list's entries have none); such
// an item cannot be a key, nor be found again by one.
TEST_F(BarLayoutTest, AnUnnamedItemIsLeftOutOfTheLayoutAndReadsBackAsNew) {
    auto* unnamed = new TTestItem(form);
    unnamed->SetBarManager(manager);
    manager->ItemList()->Add(unnamed);
    ASSERT_NO_THROW(manager->SaveInitialLayout());
    const std::vector<std::string> named{"ItemCount", "Open", "Save", "Print", "Exit"};
    EXPECT_EQ(manager->SavedLayout()->ReadSection("MainForm.BarManager1.Items"), named);
    // The manager holds five items, but the count covers the four named ones and so agrees with
    // the number of keys after it.
    EXPECT_EQ(manager->SavedLayout()->ReadInteger("MainForm.BarManager1.Items", "ItemCount", 0), 4);

    const fs::path path = dir / "bars.ini";
    const std::string saved = State();
    ASSERT_NO_THROW(manager->SaveLayoutToIni(path.string()));
    // No bar links to the unnamed item, so the state after the load must equal the saved one
    // exactly.
    Disturb();
    ASSERT_NO_THROW(manager->LoadLayoutFromIni(path.string()));
    EXPECT_EQ(State(), saved);
}

TEST_F(BarLayoutTest, AFormWhoseManagerHoldsAnUnnamedItemLoads) {
    platform::TForm* second = MakeForm();
    second->SetName("SecondForm");
    // Declared outside the block because the checks need the manager after loading has ended.
    TdxBarManager* loaded = nullptr;
    {
        // The form counts as loading while this object lives. The initial layout is looked at
        // after the block, when loading is finished.
        platform::TLoadingBracket loading(second);
        loaded = new TdxBarManager(second);
        loaded->SetName("BarManager1");
        auto* unnamed = new TTestItem(second);
        unnamed->SetBarManager(loaded);
        loaded->ItemList()->Add(unnamed);
        loaded->Bars()->Add()->SetCaption("Menu");
    }
    ASSERT_NE(loaded->SavedLayout(), nullptr);
    // The default of -1 tells a missing count from a stored 0, which is right here because the one
    // item has no name.
    EXPECT_EQ(loaded->SavedLayout()->ReadInteger("SecondForm.BarManager1.Items", "ItemCount", -1), 0);
    EXPECT_EQ(loaded->BarIndexInSavedState("Menu"), 0);
    // TearDown frees only the fixture's own form, so a second form is freed by the test that made
    // it.
    platform::TObject::Free(second);
}

TEST_F(BarLayoutTest, TheInitialLayoutIsKeptInMemoryForResets) {
    manager->SaveInitialLayout();
    platform::TMemIniFile* saved = manager->SavedLayout();
    ASSERT_NE(saved, nullptr);
    // This key marks the difference from a settings file, where the same link is written without
    // it.
    EXPECT_TRUE(saved->ValueExists("MainForm.BarManager1.Bar1.ItemLink0", "MostRecentlyUsed"));
    EXPECT_EQ(manager->BarIndexInSavedState("Инструменты"), 1);
    // Captions are matched with their case, unlike the item names in the merge above; a different
    // first letter finds nothing.
    EXPECT_EQ(manager->BarIndexInSavedState("инструменты"), -1);
    // The bar is marked predefined and full reset is switched on before Reset, which must then
    // take side, row and links from the saved initial layout.
    tools->SetPredefined(true);
    manager->SetUseFullReset(true);
    Disturb();
    tools->Reset();
    EXPECT_EQ(tools->DockingStyle(), dsTop);
    EXPECT_EQ(tools->Row(), 1);
    // Disturb left a single link to Exit, so two links show that the list itself was restored.
    ASSERT_EQ(seams.LinksOf(tools).links.size(), 2u);
    EXPECT_EQ(seams.usage, (std::vector<bool>{true, true}));
}

// The question names the bar; Cancel keeps the bar as the user left it.
TEST_F(BarLayoutTest, AResetAsksFirstAndOnlyOKResets) {
    manager->SaveInitialLayout();
    tools->SetPredefined(true);
    manager->SetUseFullReset(true);
    // Static, so that the message box function below can use them without capturing anything.
    static std::vector<std::pair<std::string, platform::UINT>> asked;
    static int answer = 0;
    // A static list survives the test body, so a repeated run in the same process would otherwise
    // count old questions.
    asked.clear();
    platform::TApplication::SetMessageBoxProc(
        [](platform::HWND, const std::string& text, const std::string&, platform::UINT flags) -> int {
            asked.emplace_back(text, flags);
            return answer;
        });
    for (const int reply : {platform::IDCANCEL, platform::IDOK}) {
        SCOPED_TRACE(reply);
        answer = reply;
        // Puts the bar on the left before each answer. After Cancel it must still be there, and
        // after OK it must be back at the top.
        Disturb();
        tools->ResetWithConfirmation();
        EXPECT_EQ(tools->DockingStyle(), reply == platform::IDOK ? dsTop : dsLeft);
    }
    // The hook is set for the whole application and would otherwise stay in place for later tests.
    platform::TApplication::SetMessageBoxProc(nullptr);
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0].first, "Are you sure you want to reset the changes made to the 'Инструменты' toolbar?");
    // Both passes must have asked, and the flags offer a Cancel button along with the warning
    // icon.
    EXPECT_EQ(asked[0].second, platform::MB_OKCANCEL | platform::MB_ICONEXCLAMATION);
}

// The form read again: a manager that stores its layout in both places.
class StoredLayoutLoadTest : public BarLayoutTest {
protected:
    // Sets up a manager the way a form file would, inside the loading bracket. The stores are read
    // once the bracket ends, as this function returns, so they must be filled and the form named
    // before the call. The bars start docked at the top and visible, which lets callers tell
    // stored values from the form's own.
    TdxBarManager* LoadForm(platform::TForm* second) {
        platform::TLoadingBracket loading(second);
        auto* loaded = new TdxBarManager(second);
        loaded->SetName("BarManager1");
        loaded->SetStyle(bmsXP);
        loaded->SetRegistryPath("Software\\Trevanto\\Bars");
        loaded->SetIniFileName((dir / "bars.ini").string());
        loaded->SetStoreInRegistry(true);
        loaded->SetStoreInIniFile(true);
        for (const char* caption : {"Menu", "Инструменты", "Floating"}) {
            TdxBar* bar = loaded->Bars()->Add();
            bar->SetCaption(caption);
            bar->SetDockingStyle(dsTop);
            bar->SetVisible(true);
        }
        return loaded;
    }
};

TEST_F(StoredLayoutLoadTest, TheRegistryIsReadFirstAndTheFileSecond) {
    // Saved to the registry as 11 and then to the file as 22, so the value found after loading
    // shows which store was applied last.
    tools->SetFloatLeft(11);
    manager->SaveLayoutToRegistry("Software\\Trevanto\\Bars");
    tools->SetFloatLeft(22);
    floating->SetFloatTop(33);
    manager->SaveLayoutToIni((dir / "bars.ini").string());
    {
        // Only the registry holds this bar's side.
        platform::TRegistryIniFile registry("\\Software\\Trevanto\\Bars\\");
        // The fixture's floating bar was saved with dsNone, and LoadForm gives its bars dsTop.
        // Finding dsRight therefore proves that the value came from the registry.
        registry.WriteInteger("Bar2", "DockingStyle", dsRight);
        platform::TMemIniFile ini((dir / "bars.ini").string());
        ini.DeleteKey("MainForm.BarManager1.Bar2", "DockingStyle");
        ini.UpdateFile();
    }
    platform::TForm* second = MakeForm();
    // Stored sections begin with the form's name, so the second form has to be called MainForm to
    // find the layout. The first form gives up that name beforehand.
    form->SetName("OtherForm");
    second->SetName("MainForm");
    TdxBarManager* loaded = LoadForm(second);
    EXPECT_EQ(loaded->Bars()->Items(1)->FloatLeft(), 22) << "the file wins where both hold a value";
    EXPECT_EQ(loaded->Bars()->Items(2)->FloatTop(), 33);
    EXPECT_EQ(loaded->Bars()->Items(2)->DockingStyle(), dsRight) << "the registry's value stays where the file has none";
    platform::TObject::Free(second);
}

TEST_F(StoredLayoutLoadTest, ADamagedStoredLayoutIsReportedAndTheFormKeepsItsBars) {
    manager->SaveLayoutToIni((dir / "bars.ini").string());
    {
        platform::TMemIniFile ini((dir / "bars.ini").string());
        ini.WriteString("MainForm.BarManager1.Bar1", "DockingStyle", "left");
        ini.UpdateFile();
    }
    std::vector<std::string> reported;
    // The handler refers to a local list, so it is removed again once the form has loaded.
    platform::Application->OnException = [&](platform::TObject*, platform::Exception* e) { reported.push_back(e->what()); };
    platform::TForm* second = MakeForm();
    form->SetName("OtherForm");
    second->SetName("MainForm");
    TdxBarManager* loaded = LoadForm(second);
    platform::Application->OnException = nullptr;
    // Nothing was saved to the registry here, although the manager reads it too. An absent layout
    // is no error, so the file's fault is the one report.
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_NE(reported[0].find("[MainForm.BarManager1.Bar1] DockingStyle"), std::string::npos) << reported[0];
    for (int i = 0; i < loaded->Bars()->Count(); ++i) {
        // Bar2 is stored without damage and with dsNone, yet it stays at dsTop like the others:
        // one bad value in Bar1 keeps the whole file from being applied.
        EXPECT_EQ(loaded->Bars()->Items(i)->DockingStyle(), dsTop);
        EXPECT_TRUE(loaded->Bars()->Items(i)->Visible());
    }
    EXPECT_EQ(loaded->Bars()->Items(1)->Caption(), "Инструменты");
    platform::TObject::Free(second);
}

}  // namespace
}  // namespace bars::testing
