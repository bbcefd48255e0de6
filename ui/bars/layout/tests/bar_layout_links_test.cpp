// A stored layout with real links and a dock control placed on a panel:
// the dock controls' paths, merged links, a stream round trip and every
// truncation of a stored settings file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/forms/form.h"
#include "platform/forms/panel.h"
#include "platform/rtl/inifiles.h"
#include "platform/rtl/streams.h"
#include "ui/bars/core/bar.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/docking/dock_control.h"
#include "ui/bars/items/bar_buttons.h"
#include "ui/bars/items/bar_sub_items.h"
#include "ui/bars/items/item_links.h"
#include "ui/bars/items/tests/items_test_support.h"
#include "ui/bars/layout/bar_layout_file.h"

namespace bars {
namespace {

namespace fs = std::filesystem;

// Each test builds a form with a manager, four buttons, a submenu and two bars, one of them docked
// on a control that sits on a panel. The usual path is to take State() as text, save, call
// Disturb() so that the bars differ, load, and compare State() again. Key() reads single stored
// values back from the file, and some tests edit that file between save and load to see what a
// read does with it. The tests share path and the pointers that SetUp fills.
class StoredLinksTest : public testing::ItemsTest {
protected:
    void SetUp() override {
        ItemsTest::SetUp();
        path = scratch.Path() / "bars.ini";
        form->SetName("MainForm");
        manager->SetName("BarManager1");
        manager->SetStyle(bmsXP);
        panel = new platform::TPanel(form);
        panel->SetName("Panel");
        panel->SetParent(form);
        // The panel is both owner and parent of the dock control, so its stored path has three
        // parts: MainForm.Panel.Dock.
        dock = new TdxBarDockControl(panel);
        dock->SetName("Dock");
        dock->SetParent(panel);
        dock->SetBarManager(manager);
        // Named() finds items by name, so the buttons need their names before the first link to
        // them is added below.
        for (const char* name : {"Open", "Save", "Exit", "New"}) {
            auto* button = new TdxBarButton(form);
            button->SetName(name);
            button->SetCaption(name);
        }
        fileMenu = new TdxBarSubItem(form);
        fileMenu->SetName("FileMenu");
        fileMenu->SetCaption("&Маршрут");
        fileMenu->ItemLinks()->AddItem(Named("New"));
        fileMenu->ItemLinks()->AddItem(Named("Open"));
        // The order of Add gives the stored index: this bar is read back as Bar0 and tools as
        // Bar1.
        menu = manager->Bars()->Add();
        menu->SetCaption("Меню");
        menu->SetDockControl(dock);
        menu->ItemLinks()->AddItem(fileMenu);
        menu->ItemLinks()->AddItem(Named("Open"));
        // This is link 2, after the submenu and Open. The UserDefine test edits it as ItemLink2,
        // so a link added before it would break that test.
        TdxBarItemLink* save = menu->ItemLinks()->AddItem(Named("Save"));
        save->SetBeginGroup(true);
        save->SetUserCaption("Записать");
        menu->ItemLinks()->AddItem(Named("Exit"))->SetVisible(false);
        tools = manager->Bars()->Add();
        tools->SetCaption("Инструменты");
        // This bar has a side but no dock control of its own, only one to go back to, so the two
        // references can be checked apart from each other.
        tools->SetDockingStyle(dsLeft);
        tools->SetDockedDockControl(dock);
        tools->ItemLinks()->AddItem(Named("Save"));
    }
    TdxBarItem* Named(const std::string& name) { return FindItemByName(manager, name); }
    std::string SiteName(TdxDockControl* site) { return site ? site->Name() : std::string("none"); }
    // Everything the layout holds of the bars and links, as text.
    std::string State() {
        std::string text;
        for (int i = 0; i < manager->Bars()->Count(); ++i) {
            TdxBar* bar = manager->Bars()->Items(i);
            text += bar->Caption() + " in " + SiteName(bar->DockControl()) + " back to " +
                    SiteName(bar->DockedDockControl()) + " side " + std::to_string(bar->DockingStyle()) + " row " +
                    std::to_string(bar->Row()) + " float " + std::to_string(bar->FloatLeft()) + "," +
                    std::to_string(bar->FloatTop()) + (bar->Visible() ? " shown" : " hidden") + ": " +
                    testing::LinksText(bar->ItemLinks()) + "\n";
        }
        // The submenu's links and the menu animations belong to no bar, so the loop above misses
        // them; Disturb changes both.
        return text + "submenu: " + testing::LinksText(fileMenu->ItemLinks()) + " animations " +
               std::to_string(manager->MenuAnimations()) + "\n";
    }
    // Changes values that State prints, so a load that does nothing shows up as a difference. The
    // buttons stay, because stored links find their items by name.
    void Disturb() {
        menu->SetDockControl(nullptr);
        menu->SetDockingStyle(dsBottom);
        menu->ItemLinks()->Clear();
        menu->ItemLinks()->AddItem(Named("Exit"));
        tools->SetDockedDockControl(nullptr);
        tools->SetFloatLeft(77);
        fileMenu->ItemLinks()->Clear();
        manager->SetMenuAnimations(maFade);
    }
    // Opens the file anew on each call, so it sees what was last written to disk. The default
    // "(none)" tells a key that is absent from one stored empty.
    std::string Key(const std::string& section, const std::string& key) {
        platform::TMemIniFile ini(path.string());
        return ini.ReadString("MainForm.BarManager1." + section, key, "(none)");
    }

    testing::ScratchSettingsDir scratch{"bars_stored"};
    fs::path path;
    platform::TPanel* panel = nullptr;
    TdxBarDockControl* dock = nullptr;
    TdxBarSubItem* fileMenu = nullptr;
    TdxBar* menu = nullptr;
    TdxBar* tools = nullptr;
};

TEST_F(StoredLinksTest, DockControlsAreStoredByPathAndAPathToNoneReadsAsNone) {
    ASSERT_EQ(menu->DockControl(), dock);
    manager->SaveLayoutToIni(path.string());
    EXPECT_EQ(Key("Bar0", "DockControl"), "MainForm.Panel.Dock");
    EXPECT_EQ(Key("Bar1", "DockedDockControl"), "MainForm.Panel.Dock");
    EXPECT_EQ(Key("Bar1", "DockControl"), "(none)");
    const std::string saved = State();
    Disturb();
    manager->LoadLayoutFromIni(path.string());
    EXPECT_EQ(State(), saved);

    // A path may fail at different steps: a missing last part, a component that is no dock control
    // (the panel itself), another form, a name without its form, or nothing after the dot.
    for (const char* nowhere : {"MainForm.Panel.Gone", "MainForm.Panel", "OtherForm.Panel.Dock", "Dock", "MainForm."}) {
        SCOPED_TRACE(nowhere);
        {
            platform::TMemIniFile ini(path.string());
            ini.WriteString("MainForm.BarManager1.Bar0", "DockControl", nowhere);
            ini.WriteString("MainForm.BarManager1.Bar1", "DockedDockControl", nowhere);
            // TMemIniFile holds edits in memory; without UpdateFile the load below would still
            // read the old paths.
            ini.UpdateFile();
        }
        // Both references are set again on each pass, so a null afterwards comes from this read
        // and not from the one before.
        menu->SetDockControl(dock);
        tools->SetDockedDockControl(dock);
        ASSERT_NO_THROW(manager->LoadLayoutFromIni(path.string()));
        EXPECT_EQ(menu->DockControl(), nullptr);
        EXPECT_EQ(menu->DockingStyle(), dsTop) << "the side stored with it";
        EXPECT_EQ(tools->DockedDockControl(), nullptr);
    }
}

// Links another bar lent this one while merged belong to that bar.
TEST_F(StoredLinksTest, MergedLinksAreNeverWritten) {
    menu->ItemLinks()->AddItem(Named("New"))->SetMergedWith(tools);
    menu->ItemLinks()->AddItem(Named("Open"))->SetMergedWith(tools);
    manager->SaveLayoutToIni(path.string());
    // The bar has six links by now, and the merged ones stand at 4 and 5. The count stays at the
    // bar's own four, and the last stored link is ItemLink3.
    EXPECT_EQ(Key("Bar0", "ItemLinkCount"), "4");
    EXPECT_EQ(Key("Bar0.ItemLink3", "ItemName"), "Exit");
    EXPECT_EQ(Key("Bar0.ItemLink4", "ItemName"), "(none)");
    EXPECT_EQ(Key("Bar1", "ItemLinkCount"), "1");
}

TEST_F(StoredLinksTest, AStreamGivesTheLayoutBack) {
    const std::string saved = State();
    platform::TMemoryStream stream;
    // The stream stays set through both save and load, and is taken off before it goes out of
    // scope.
    manager->SetLayoutStream(&stream);
    manager->SaveLayoutToIni("");
    Disturb();
    ASSERT_NE(State(), saved);
    // Saving leaves the position at the end, so the load would find nothing to read without this.
    stream.SetPosition(0);
    manager->LoadLayoutFromIni("");
    manager->SetLayoutStream(nullptr);
    EXPECT_EQ(State(), saved);
}

// A settings file may hold a link's own settings as one digit; the registry
// holds them as a byte only.
TEST_F(StoredLinksTest, AOneDigitUserDefineIsReadFromAFileAndRefusedFromTheRegistry) {
    manager->SaveLayoutToIni(path.string());
    {
        platform::TMemIniFile ini(path.string());
        // 5 is 1 + 4, the bits of udCaption and udPaintStyle, which is what the read link must
        // show.
        ini.WriteString("MainForm.BarManager1.Bar0.ItemLink2", "UserDefine", "5");
        ini.UpdateFile();
    }
    Disturb();
    manager->LoadLayoutFromIni(path.string());
    TdxBarItemLink* save = menu->ItemLinks()->LinkAt(2);
    ASSERT_EQ(save->Item()->Name(), "Save");
    EXPECT_EQ(save->UserDefine(), udCaption | udPaintStyle);
    EXPECT_EQ(save->UserCaption(), "Записать");

    manager->SaveLayoutToRegistry("Software\\Trevanto\\Bars");
    // Registry sections are relative to the given path and nest by backslash, so the link is
    // Bar0\ItemLink2 without the form and manager names used in the file.
    platform::TRegistryIniFile("\\Software\\Trevanto\\Bars\\").WriteString("Bar0\\ItemLink2", "UserDefine", "5");
    Disturb();
    const std::string before = State();
    try {
        manager->LoadLayoutFromRegistry("Software\\Trevanto\\Bars");
        ADD_FAILURE() << "read without error";
    } catch (const EdxBarLayoutError& error) {
        EXPECT_NE(std::string(error.what()).find("ItemLink2] UserDefine"), std::string::npos) << error.what();
    }
    // The bad value sits on one link of the first bar, yet the rest of the layout is not applied
    // either.
    EXPECT_EQ(State(), before);
}

// Cut anywhere, even inside a letter, a stored file is refused whole (and
// nothing changes) or read.
TEST_F(StoredLinksTest, EveryTruncationOfAStoredFileIsRefusedWholeOrRead) {
    const std::string saved = State();
    manager->SaveLayoutToIni(path.string());
    std::string text;
    {
        // Binary mode keeps the bytes as stored, so a cut can fall between the two UTF-8 bytes of
        // a Cyrillic letter.
        std::ifstream in(path, std::ios::binary);
        text.assign(std::istreambuf_iterator<char>(in), {});
    }
    ASSERT_GT(text.size(), 500u);
    const fs::path cut = scratch.Path() / "cut.ini";
    int refused = 0;
    // The last pass, with length equal to the size, writes the whole file; the final comparison
    // with the saved state depends on it.
    for (std::size_t length = 0; length <= text.size(); ++length) {
        {
            std::ofstream out(cut, std::ios::binary | std::ios::trunc);
            out.write(text.data(), static_cast<std::streamsize>(length));
        }
        // A shorter file that was read may have restored part of the layout, so the bars are
        // disturbed again before each attempt.
        Disturb();
        const std::string before = State();
        try {
            manager->LoadLayoutFromIni(cut.string());
        } catch (const EdxBarLayoutError&) {
            ++refused;
            ASSERT_EQ(State(), before) << "cut after " << length << " bytes";
        }
    }
    // Shows that at least one cut took the refusing path; otherwise the check inside the catch
    // might never have run.
    EXPECT_GT(refused, 0);
    EXPECT_EQ(State(), saved) << "the whole file is read";
}

}  // namespace
}  // namespace bars
