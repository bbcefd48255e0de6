// Key tips: the default key tip of an item by its shortcut and caption,
// the three-character cut and the record that keeps one window per shown
// tip; a dock site's bars as its children.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/rtl/object.h"
#include "ui/bars/access/bar_accessibility_helper.h"
#include "ui/bars/access/item_control_helpers.h"
#include "ui/bars/access/key_tip_data.h"
#include "ui/bars/access/access_seams.h"
#include "ui/bars/access/dock_control_helper.h"
#include "ui/bars/core/bar_seams.h"
#include "ui/bars/core/tests/bars_test_support.h"

namespace bars {
namespace {

// The Ctrl bit of a shortcut value; the cases add the key's code to it, and 0x2000 for Shift.
constexpr int Ctrl = 0x4000;

TEST(KeyTipTest, AnItemWithoutItsOwnKeyTipTakesItsShortCutsLetterOrItsAccelerator) {
    struct Case {
        int shortCut;
        const char* caption;
        const char* keyTip;
    };
    // The shortcut wins only when it is Ctrl with a plain letter; otherwise the caption's last
    // single mark decides, and "Y" remains when there is none. In "Save && &exit" the doubled mark
    // is passed over and the e gives "E". Shift+S with "Plain" has neither source and ends at "Y".
    const std::vector<Case> cases = {
        {Ctrl + 'S', "&Сохранить", "S"},  // the shortcut's letter first
        {0, "&Open", "O"},
        {0, "&сохранить", "С"},           // upper-cased by whole character
        {0, "Сохранить &как...", "К"},
        {0, "&Файл &правка", "П"},        // the last single mark
        {0, "Save && &exit", "E"},
        {0, "Tom && Jerry", "Y"},          // a doubled mark is no accelerator
        {0, "Файл&", "Y"},                 // a trailing mark has no letter
        {0, "", "Y"},
        {Ctrl + 0x2000 + 'S', "&Open", "O"},  // Ctrl+Shift+S is no Ctrl+letter
        {Ctrl + 0x70, "&Open", "O"},       // Ctrl+F1 is no Ctrl+letter
        {0x2000 + 'S', "Plain", "Y"},
    };
    for (const Case& c : cases) EXPECT_EQ(DefaultItemKeyTip(c.shortCut, c.caption), c.keyTip) << c.caption;
}

// Fixes both sources of a key tip, so the inherited choice between them and the cut can be checked
// without a control.
class TipHelper : public platform::Derive<TipHelper, TdxBarAccessibilityHelper> {
public:
    TipHelper(std::string explicitTip, std::string defaultTip)
        : Derive(nullptr), explicit_(std::move(explicitTip)), default_(std::move(defaultTip)) {}
    std::string ExplicitKeyTip() override { return explicit_; }
    std::string DefaultKeyTip() override { return default_; }

private:
    std::string explicit_, default_;
};

TEST(KeyTipTest, TheKeyTipIsTheExplicitOneElseTheDefaultCutToThreeCharacters) {
    struct Case {
        const char* explicitTip;
        const char* defaultTip;
        const char* text;
    };
    // The cut counts characters, not bytes: in UTF-8 "ФАЙЛ" takes eight bytes, and its first three
    // letters take six. Two empty sources give an empty text, as the fallback letter belongs to
    // the item's default and is not added here.
    for (const Case& c : std::vector<Case>{{"", "S", "S"}, {"FX", "S", "FX"}, {"ФАЙЛ", "S", "ФАЙ"},
                                           {"", "ABCD", "ABC"}, {"", "", ""}}) {
        auto* helper = new TipHelper(c.explicitTip, c.defaultTip);
        helper->_AddRef();
        EXPECT_EQ(helper->KeyTipText(), c.text);
        TdxBarKeyTipInfo info;
        helper->GetKeyTipInfo(info);
        EXPECT_EQ(info.KeyTip, c.text);
        // The record points back at its helper, so it is checked before the release below.
        EXPECT_EQ(info.Helper, helper);
        helper->_Release();
    }
}

class RecordingTipWindows : public IdxBarKeyTipWindowsManager {
public:
    platform::TObject* CreateKeyTipWindow(const std::string& text, const platform::TPoint& point, int horz, int vert,
                                          bool enabled) override {
        // The two alignments are written without a separator, so 2 and 1 appear as "21".
        calls.push_back("Create " + text + " " + std::to_string(point.X) + "," + std::to_string(point.Y) + " " +
                        std::to_string(horz) + std::to_string(vert) + (enabled ? " enabled" : " disabled"));
        // Each creation returns the same member object, which the log owner keeps; destroying a
        // tip is merely logged and frees nothing.
        return &window;
    }
    void DestroyKeyTipWindow(platform::TObject* shown) override {
        // Tells whether the window handed back is the one that was given out.
        calls.push_back(shown == &window ? "Destroy" : "Destroy another");
    }
    std::vector<std::string> calls;
    platform::TObject window;
};

TEST(KeyTipTest, AShownTipHasOneWindowWithItsTextInUpperCase) {
    TdxBarKeyTipInfo info;
    info.KeyTip = "сх";
    info.BasePoint = {40, 12};
    info.HorzAlign = 2;
    info.VertAlign = 1;
    info.Enabled = true;
    TdxBarKeyTipData data(info);
    EXPECT_EQ(data.KeyTipText(), "СХ");
    RecordingTipWindows windows;
    data.ShowKeyTipWindow(windows);
    // The second call must find the window already there and create no other; likewise the second
    // hide below must destroy nothing.
    data.ShowKeyTipWindow(windows);
    data.HideKeyTipWindow(windows);
    data.HideKeyTipWindow(windows);
    EXPECT_EQ(windows.calls, (std::vector<std::string>{"Create СХ 40,12 21 enabled", "Destroy"}));
    EXPECT_EQ(data.KeyTipWindow(), nullptr);
}

// A dock site with rows of 2 and 3 bars; each bar's helper is a stand-in.
class DockSeams : public TdxBarSeams, public TdxBarAccessSeams {
public:
    std::vector<int> rows = {2, 3};
    // Only the addresses matter: each element's address identifies one bar, and its offset in the
    // array is the index of that bar's helper.
    char bars[5] = {};
    TipHelper* helpers[5] = {};
    int RowCount(TdxDockControl*) override { return static_cast<int>(rows.size()); }
    int DockRowBarCount(TdxDockControl*, int row) override { return rows[static_cast<std::size_t>(row)]; }
    TCustomdxBarControl* DockRowBarControl(TdxDockControl*, int row, int index) override {
        // Row 0 takes elements 0 and 1, row 1 elements 2 to 4. The formula fits because the first
        // row has two bars and there are just two rows; changing `rows` means changing it and the
        // array sizes too.
        return reinterpret_cast<TCustomdxBarControl*>(&bars[row * 2 + index]);
    }
    TdxBarAccessibilityHelper* BarControlHelper(TCustomdxBarControl* control) override {
        return helpers[reinterpret_cast<char*>(control) - bars];
    }
};

TEST(DockControlHelperTest, TheBarsOfEveryRowAreItsChildren) {
    DockSeams seams;
    for (auto& helper : seams.helpers) {
        helper = new TipHelper("", "");
        helper->_AddRef();
    }
    // One object answers both sets of questions: the rows through the bar seams, the helpers
    // through the access seams.
    SetBarSeams(&seams);
    SetBarAccessSeams(&seams);
    // The dock control is known by address alone; the seams ignore the pointer they receive.
    auto* site = new TdxDockControlAccessibilityHelper(reinterpret_cast<TdxDockControl*>(&seams));
    site->_AddRef();
    EXPECT_EQ(site->Children(), 5);
    // Children are numbered through the rows: index 3 passes the two bars of row 0 and is the
    // second bar of row 1.
    EXPECT_EQ(site->BarChild(3), seams.helpers[3]);
    EXPECT_EQ(site->IndexOf(seams.helpers[4]), 4);
    EXPECT_EQ(site->BarChild(5), nullptr);
    EXPECT_EQ(site->BarChild(-1), nullptr);
    // A helper that is not among the bars, here the site itself, has no index.
    EXPECT_EQ(site->IndexOf(site), -1);
    // Without a window the site is hidden.
    EXPECT_EQ(site->State(), StateInvisible);
    EXPECT_EQ(site->Bounds(), platform::TRect{});
    // The site goes before the bar helpers and before the seams are removed.
    site->_Release();
    for (auto* helper : seams.helpers) helper->_Release();
    SetBarAccessSeams(nullptr);
    SetBarSeams(nullptr);
}

}  // namespace
}  // namespace bars
