// The bar manager: owner checks, defaults and setters, the registry path,
// the dock colour, fonts, style resolution, the update lock, hints, and a
// construction that fails after registering.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/forms/application.h"
#include "platform/forms/bitmap.h"
#include "platform/forms/form.h"
#include "platform/forms/graphics_objects.h"
#include "platform/forms/panel.h"
#include "platform/forms/screen.h"
#include "platform/rtl/filer.h"
#include "platform/rtl/streams.h"
#include "platform/base/colors.h"
#include "ui/foundation/theme/color_math.h"
#include "platform/user/system.h"
#include "ui/bars/core/bar.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/core/bar_seams.h"
#include "ui/bars/core/bar_manager_list.h"
#include "ui/bars/core/bar_options.h"
#include "ui/bars/core/bar_painter_classes.h"
#include "ui/bars/core/design_controller.h"
#include "ui/bars/painters/office11_painter.h"
#include "platform/rtl/lists.h"
#include "ui/foundation/lookandfeel/look_and_feel.h"
#include "ui/bars/core/tests/bars_test_support.h"
#include "ui/foundation/core/exception.h"

namespace bars {
namespace {

using testing::BarsTest;

// Follows a bar manager from construction through its setters and update lock to its destruction,
// on a form made anew for each test. The services object records the calls the manager makes as
// strings; tests clear the record after the set-up and then compare what follows, often in exact
// order. A manager on the stack dies before TearDown deletes the form, while one left on the heap
// is freed by the form that owns it. The manager list, system colours, metrics and painter classes
// are shared by the whole process, so a test that changes them has to put them back.
class BarManagerTest : public BarsTest {
protected:
    void SetUp() override {
        BarsTest::SetUp();
        form = MakeForm();
    }
    void TearDown() override {
        delete form;
        BarsTest::TearDown();
    }
    platform::TForm* form = nullptr;
};

TEST_F(BarManagerTest, OwnerChecksRaiseBeforeAnythingIsMade) {
    auto* manager = new TdxBarManager(form);
    EXPECT_EQ(TdxBarManagerList::Count(), 1);
    try {
        // The refusal comes as an exception out of the constructor, so there is no pointer to keep
        // or delete.
        new TdxBarManager(form);
        FAIL() << "a second manager on one form";
    } catch (const foundation::EdxException& e) {
        EXPECT_STREQ(e.what(), "A control should contain only a single TdxBarManager");
    }
    try {
        // A manager is a component but not a window control, so it fails the owner check with a
        // different message.
        new TdxBarManager(manager);
        FAIL() << "a manager owned by a manager";
    } catch (const foundation::EdxException& e) {
        EXPECT_STREQ(e.what(), "TdxBarManager should have TWinControl as its Owner");
    }
    // Neither refused construction left an entry: the list still holds just the first manager.
    EXPECT_EQ(TdxBarManagerList::Count(), 1);
    EXPECT_EQ(TdxBarManagerList::Items(0), manager);
    EXPECT_EQ(manager->Owner(), form);
    EXPECT_EQ(manager->Font()->Name(), "Tahoma");
    delete manager;
    EXPECT_EQ(TdxBarManagerList::Count(), 0);
}

TEST_F(BarManagerTest, ManagerWithoutOwnerBelongsToTheMainForm) {
    auto* mainForm = platform::Application->CreateForm<platform::TForm>();
    // The fixture's form was made earlier but is not the main form; without this check the next
    // expectation could compare with the wrong owner.
    ASSERT_EQ(platform::Application->MainForm(), mainForm);
    auto* manager = new TdxBarManager(nullptr);
    EXPECT_EQ(manager->Owner(), mainForm);
    delete manager;
}

TEST_F(BarManagerTest, ConstructionFailingAfterRegistrationLeavesNoManagerBehind) {
    // Makes the hook installation throw, a step that comes after the manager has entered itself in
    // the list and in its owner.
    services->throwOnInstallHooks = true;
    EXPECT_THROW(new TdxBarManager(form), std::runtime_error);
    EXPECT_EQ(TdxBarManagerList::Count(), 0);
    // The owner's side is undone too; a leftover entry would make the form free a dead manager
    // later.
    EXPECT_EQ(form->ComponentCount(), 0);
    // The switch must be off again before the next construction, which shows that the failed one
    // does not block the form for a new manager.
    services->throwOnInstallHooks = false;
    auto* manager = new TdxBarManager(form);
    EXPECT_EQ(TdxBarManagerList::Count(), 1);
    delete manager;
}

// A registration stays with its manager while the others come and go, and
// is never given again: a manager made where a freed one lay has its own.
TEST_F(BarManagerTest, RegistrationsFollowTheirManagersAndAreNeverGivenAgain) {
    // Zero means "not registered", so no live manager may have it.
    EXPECT_EQ(TdxBarManagerList::RegistrationOf(nullptr), 0u);
    std::vector<platform::TForm*> forms;
    std::vector<TdxBarManager*> managers;
    std::vector<std::uint64_t> given;
    for (int i = 0; i < 6; ++i) {
        forms.push_back(MakeForm());
        managers.push_back(new TdxBarManager(forms.back()));
        given.push_back(TdxBarManagerList::RegistrationOf(managers.back()));
    }
    // Freed from the middle and the end, then made again.
    for (std::size_t i : {std::size_t{1}, std::size_t{5}, std::size_t{3}}) {
        // Kept only as a key for the lookup; the object behind it is gone after the next line.
        const TdxBarManager* freed = managers[i];
        delete managers[i];
        EXPECT_EQ(TdxBarManagerList::RegistrationOf(freed), 0u);
        for (std::size_t j = 0; j < managers.size(); ++j) {
            if (j == i) continue;
            EXPECT_EQ(TdxBarManagerList::RegistrationOf(managers[j]), given[j]);
        }
        managers[i] = new TdxBarManager(forms[i]);
        const std::uint64_t registration = TdxBarManagerList::RegistrationOf(managers[i]);
        EXPECT_NE(registration, 0u);
        // The old number of the freed manager is still in the list here, as it is replaced only on
        // the next line, so giving it out again would be counted.
        EXPECT_EQ(std::count(given.begin(), given.end(), registration), 0);
        given[i] = registration;
    }
    // Each form frees the manager it owns, which empties the list without deleting the managers
    // one by one.
    for (platform::TForm* each : forms) delete each;
    EXPECT_EQ(TdxBarManagerList::Count(), 0);
}

// The stored form of "DockControlHeights", read back as a plain list.
class TStoredHeights : public platform::Derive<TStoredHeights, platform::TPersistent> {
public:
    explicit TStoredHeights(std::vector<std::int64_t> values = {}) : values(std::move(values)) {}
    // Uses the same property name and list layout as the manager, so either can read a stream
    // written by the other. It reads to the end marker and accepts any number of values, which
    // lets a test write lists the manager itself would not.
    void DefineProperties(platform::TFiler* filer) override {
        filer->DefineProperty(
            "DockControlHeights",
            [this](platform::TReader& reader) {
                values.clear();
                reader.ReadListBegin();
                while (!reader.EndOfList()) values.push_back(reader.ReadInteger());
                reader.ReadListEnd();
            },
            [this](platform::TWriter& writer) {
                writer.WriteListBegin();
                for (std::int64_t value : values) writer.WriteInteger(value);
                writer.WriteListEnd();
            },
            true);
    }
    std::vector<std::int64_t> values;
};

// The automatic sites' extents go with the form in their order: the left
// and right widths, then the top and bottom heights.
TEST_F(BarManagerTest, DockControlHeightsAreStoredInTheirOrder) {
    auto* manager = new TdxBarManager(form);
    std::vector<std::int64_t> extents;
    // The order of this loop is the order expected in the stream; changing it would pair widths
    // with heights.
    for (TdxBarDockingStyle side : {dsLeft, dsRight, dsTop, dsBottom}) {
        auto* control =
            dynamic_cast<platform::TControl*>(BarSeams().DockSiteComponent(manager->Bars()->AutomaticDockSite(side)));
        // The cast gives null for a site that is not a control, and the extent below could not be
        // read then.
        ASSERT_NE(control, nullptr) << side;
        // A site at the left or right is measured across, by its width; one at the top or bottom
        // by its height.
        extents.push_back(side == dsLeft || side == dsRight ? control->Width() : control->Height());
    }
    platform::TMemoryStream stream;
    platform::TWriter(stream).WriteProperties(manager);
    stream.SetPosition(0);
    TStoredHeights stored;
    platform::TReader(stream).ReadProperties(&stored);
    EXPECT_EQ(stored.values, extents);
    stream.SetPosition(0);
    // The manager must also accept its own output, read from the start of the same stream.
    EXPECT_NO_THROW(platform::TReader(stream).ReadProperties(manager));
    delete manager;
}

// A damaged list (a negative extent, one beyond any size, a fifth value)
// reads without an error and leaves the stream after the property.
TEST_F(BarManagerTest, StoredDockControlHeightsOutsideTheirRangeAreSkipped) {
    auto* manager = new TdxBarManager(form);
    platform::TMemoryStream stream;
    // Taken in side order, 25 is a plain left width, -4 is negative, 0x100000000 is 2 to the 32nd
    // and does not fit a 32-bit integer, 27 is a plain bottom height, and 99 has no side left to
    // go to.
    TStoredHeights stored({25, -4, 0x100000000LL, 27, 99});
    platform::TWriter(stream).WriteProperties(&stored);
    stream.SetPosition(0);
    EXPECT_NO_THROW(platform::TReader(stream).ReadProperties(manager));
    // Reaching the end shows that the skipped values were still consumed; stopping early would
    // make the reader take the rest of the list for the next property.
    EXPECT_EQ(stream.Position(), stream.Size());
    delete manager;
}

TEST_F(BarManagerTest, DefaultsOfEveryPublishedProperty) {
    // Lives on the stack and so is destroyed before TearDown deletes the form that owns it; the
    // other way round it would be freed twice.
    TdxBarManager manager(form);
    EXPECT_FALSE(manager.AllowCallFromAnotherForm());
    EXPECT_TRUE(manager.AllowReset());
    EXPECT_FALSE(manager.AlwaysMerge());
    EXPECT_FALSE(manager.AlwaysSaveText());
    EXPECT_FALSE(manager.AutoAlignBars());
    EXPECT_TRUE(manager.AutoDockColor());
    EXPECT_FALSE(manager.AutoHideEmptyBars());
    EXPECT_TRUE(manager.Scaled());
    EXPECT_EQ(manager.ButtonArrowWidth(), 11);
    EXPECT_TRUE(manager.CanCustomize());
    EXPECT_FALSE(manager.FlatCloseButton());
    EXPECT_EQ(manager.HelpContext(), 0);
    EXPECT_TRUE(manager.HideFloatingBarsWhenInactive());
    EXPECT_EQ(manager.Images(), nullptr);
    EXPECT_EQ(manager.ImageListBkColor(), platform::clFuchsia);
    EXPECT_FALSE(manager.LargeIcons());
    EXPECT_TRUE(manager.StretchGlyphs());
    EXPECT_TRUE(manager.IniFileName().empty());
    EXPECT_EQ(manager.LargeButtonArrowWidth(), 13);
    EXPECT_EQ(manager.MenuAnimations(), maNone);
    EXPECT_TRUE(manager.MenusShowRecentItemsFirst());
    EXPECT_EQ(manager.MostRecentItemsPercents(), 95);
    // Follows from the 95 percent above: 100 / (100 - 95) = 20.
    EXPECT_EQ(manager.RecentUseCount(), 20);
    EXPECT_EQ(manager.NotDocking(), 0);
    EXPECT_EQ(manager.PopupMenuLinks()->Count(), 0);
    EXPECT_TRUE(manager.RegistryPath().empty());
    EXPECT_FALSE(manager.ShowCloseButton());
    EXPECT_TRUE(manager.ShowFullMenusAfterDelay());
    EXPECT_FALSE(manager.ShowHelpButton());
    EXPECT_TRUE(manager.ShowHint());
    EXPECT_TRUE(manager.ShowHintForDisabledItems());
    EXPECT_FALSE(manager.ShowShortCutInHint());
    EXPECT_FALSE(manager.StoreInIniFile());
    EXPECT_FALSE(manager.StoreInRegistry());
    EXPECT_EQ(manager.Style(), bmsEnhanced);
    // Enhanced is the default style, so there is nothing to write for it; setting bmsXP makes it
    // stored.
    EXPECT_FALSE(manager.IsStyleStored());
    EXPECT_FALSE(manager.SunkenBorder());
    EXPECT_TRUE(manager.UseF10ForMenu());
    EXPECT_FALSE(manager.UseFullReset());
    EXPECT_TRUE(manager.UseSystemFont());
    EXPECT_EQ(manager.WaitForDockingTime(), 21);
    EXPECT_EQ(manager.GlyphSize(), 16);
    EXPECT_TRUE(manager.HelpButtonGlyph()->Empty());
    // While the colour follows the owner there is no value of the manager's own to store.
    EXPECT_FALSE(manager.IsDockColorStored());
}

TEST_F(BarManagerTest, SettersIgnoreBadValuesAndNormaliseTheRest) {
    TdxBarManager manager(form);
    // One step of the table: the setter to run, the condition that must hold right after it, and
    // the name printed on failure.
    struct Case {
        const char* name;
        std::function<void()> set;
        std::function<bool()> holds;
    };
    // The cases share one manager and run in order. The ignored values are checked against the
    // defaults 11, 13 and 21, so each must come before the case that really changes that property.
    const Case cases[] = {
        {"ButtonArrowWidth 1 ignored", [&] { manager.SetButtonArrowWidth(1); }, [&] { return manager.ButtonArrowWidth() == 11; }},
        {"ButtonArrowWidth 2 taken", [&] { manager.SetButtonArrowWidth(2); }, [&] { return manager.ButtonArrowWidth() == 2; }},
        {"LargeButtonArrowWidth 1 ignored", [&] { manager.SetLargeButtonArrowWidth(1); },
         [&] { return manager.LargeButtonArrowWidth() == 13; }},
        {"MostRecentItemsPercents 200 stores 100", [&] { manager.SetMostRecentItemsPercents(200); },
         [&] { return manager.MostRecentItemsPercents() == 100 && manager.RecentUseCount() == 0; }},
        {"WaitForDockingTime -5 ignored", [&] { manager.SetWaitForDockingTime(-5); },
         [&] { return manager.WaitForDockingTime() == 21; }},
        {"WaitForDockingTime 0 taken", [&] { manager.SetWaitForDockingTime(0); },
         [&] { return manager.WaitForDockingTime() == 0; }},
        {"RegistryPath gets both backslashes", [&] { manager.SetRegistryPath("Software\\Trevanto"); },
         [&] { return manager.RegistryPath() == "\\Software\\Trevanto\\"; }},
        {"RegistryPath keeps its backslashes", [&] { manager.SetRegistryPath("\\Bars\\"); },
         [&] { return manager.RegistryPath() == "\\Bars\\"; }},
        {"empty RegistryPath stays empty", [&] { manager.SetRegistryPath(""); },
         [&] { return manager.RegistryPath().empty(); }},
        {"Style XP is stored", [&] { manager.SetStyle(bmsXP); }, [&] { return manager.IsStyleStored(); }},
        {"StretchGlyphs goes to the image options", [&] { manager.SetStretchGlyphs(false); },
         [&] { return !manager.ImageOptions()->StretchGlyphs(); }},
    };
    for (const Case& c : cases) {
        c.set();
        EXPECT_TRUE(c.holds()) << c.name;
    }
}

TEST_F(BarManagerTest, RecentUseCountFromThePercentage) {
    TdxBarManager manager(form);
    // The count is 100 / (100 - percentage): 95 gives 100 / 5 = 20 and 50 gives 100 / 50 = 2. At
    // 100 the divisor would be zero, and the count is 0 instead.
    const std::pair<int, int> cases[] = {{95, 20}, {90, 10}, {99, 100}, {100, 0}, {0, 1}, {50, 2}};
    for (const auto& [percents, count] : cases) {
        manager.SetMostRecentItemsPercents(percents);
        EXPECT_EQ(manager.RecentUseCount(), count) << percents;
    }
}

TEST_F(BarManagerTest, DockColorFollowsTheOwnerUntilSet) {
    TdxBarManager manager(form);
    // The manager is not told by the test; asking for the dock colour must give the owner's new
    // one.
    form->SetColor(platform::clTeal);
    EXPECT_EQ(manager.DockColor(), platform::clTeal);
    EXPECT_FALSE(manager.IsDockColorStored());
    // Setting a colour also turns the automatic one off, which is what makes the value stored.
    manager.SetDockColor(platform::clMaroon);
    EXPECT_FALSE(manager.AutoDockColor());
    EXPECT_TRUE(manager.IsDockColorStored());
    EXPECT_EQ(manager.DockColor(), platform::clMaroon);
    // Going back to automatic brings the owner's teal again, although maroon had been set.
    manager.SetAutoDockColor(true);
    EXPECT_EQ(manager.DockColor(), platform::clTeal);
}

TEST_F(BarManagerTest, FontInCodeLeavesTheSystemFontAndBackAgain) {
    TdxBarManager manager(form);
    platform::NONCLIENTMETRICS metrics;
    platform::SystemParametersInfo(platform::SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    platform::TFont font;
    font.SetName("Courier New");
    // A negative height is the height of the characters in pixels, without the internal leading.
    font.SetHeight(-20);
    // Giving a font switches UseSystemFont off. The name is taken over, but with Scaled on by
    // default the -20 is not.
    manager.SetFont(&font);
    EXPECT_FALSE(manager.UseSystemFont());
    EXPECT_EQ(manager.Font()->Name(), "Courier New");
    // Scaled keeps the menu font's height.
    EXPECT_EQ(manager.Font()->Height(), metrics.lfMenuFont.lfHeight);
    EXPECT_EQ(manager.EditFont()->Name(), "Courier New");
    manager.SetScaled(false);
    // The font is given a second time because the first call had replaced its height; with Scaled
    // off the -20 now stays.
    manager.SetFont(&font);
    EXPECT_EQ(manager.Font()->Height(), -20);
    EXPECT_EQ(manager.EditFont()->Height(), -20);
    manager.SetUseSystemFont(true);
    EXPECT_TRUE(manager.UseSystemFont());
    EXPECT_EQ(manager.Font()->Name(), metrics.lfMenuFont.lfFaceName);
}

TEST_F(BarManagerTest, DerivedFontsAreNeverSmallerThanElevenPixels) {
    platform::NONCLIENTMETRICS saved;
    platform::SystemParametersInfo(platform::SPI_GETNONCLIENTMETRICS, sizeof saved, &saved, 0);
    platform::NONCLIENTMETRICS small = saved;
    // Both heights lie below the limit of eleven pixels, so a font taken over unchanged can be
    // told from one raised to the limit.
    small.lfMenuFont.lfHeight = -8;
    small.lfSmCaptionFont.lfHeight = -7;
    // The metrics must be changed before the manager is made, and they are shared, so the saved
    // ones go back at the end.
    platform::SystemParametersInfo(platform::SPI_SETNONCLIENTMETRICS, sizeof small, &small, 0);
    platform::Screen->IconFont()->SetHeight(-9);
    {
        TdxBarManager manager(form);
        // The menu font is used as the system gives it, at -8; the edit font is derived and raised
        // to -11. The caption font still comes straight from the metrics, at -7.
        EXPECT_EQ(manager.Font()->Height(), -8);
        EXPECT_EQ(manager.EditFont()->Height(), -11);
        EXPECT_EQ(manager.CaptionFont()->Height(), -7);
        platform::TFont font;
        font.SetName("A face name longer than thirty-one bytes");
        manager.SetFont(&font);
        // Once a font is set in code the caption font is derived as well, so the limit now applies
        // to it and -7 gives way to -11.
        EXPECT_EQ(manager.CaptionFont()->Height(), -11);
        // A LOGFONT face name has room for 32 characters with the terminator, so the first 31
        // remain.
        EXPECT_EQ(manager.CaptionFont()->Name(), "A face name longer than thirty-");
    }
    platform::Screen->IconFont()->SetHeight(-11);
    platform::SystemParametersInfo(platform::SPI_SETNONCLIENTMETRICS, sizeof saved, &saved, 0);
}

TEST_F(BarManagerTest, FlatToolbarColoursForTwoPalettes) {
    TdxBarManager manager(form);
    struct Palette {
        platform::COLORREF face, shadow;
        platform::TColor border, toolbarFace;
    };
    // The borders are four fifths of the shadow in each channel: 128 gives 102, 255 gives 204. The
    // toolbar faces lie about 16 percent of the way from the face to 255: 100 + 0.16 x 155 is
    // 124.8, rounded to 125.
    const Palette palettes[] = {
        {platform::RGB(212, 208, 200), platform::RGB(128, 128, 128), platform::RGB(102, 102, 102),
         platform::RGB(219, 216, 209)},
        {platform::RGB(100, 150, 200), platform::RGB(10, 20, 255), platform::RGB(8, 16, 204),
         platform::RGB(125, 167, 209)},
    };
    for (const Palette& p : palettes) {
        const int indexes[] = {platform::COLOR_BTNFACE, platform::COLOR_BTNSHADOW};
        const platform::COLORREF values[] = {p.face, p.shadow};
        platform::SetSysColors(2, indexes, values);
        EXPECT_EQ(manager.FlatToolbarBorderColor(), p.border);
        EXPECT_EQ(manager.FlatToolbarFaceColor(), p.toolbarFace);
        // The mixed colours are compared with the helper's result under the same system colours,
        // so this checks the three parameters passed, not the mixing itself.
        EXPECT_EQ(manager.FlatToolbarMixColor1(), static_cast<platform::TColor>(foundation::MixSystemLightColor(11, 9, 73)));
        EXPECT_EQ(manager.FlatToolbarMixColor3(), static_cast<platform::TColor>(foundation::MixSystemLightColor(-2, 30, 72)));
    }
    // The system colours outlive the test; left changed they would reach the tests that run after
    // it.
    platform::ResetSysColors();
}

TEST_F(BarManagerTest, UpdateLockSuspendsOnceAndAppliesAtTheLastUnlock) {
    TdxBarManager manager(form);
    // An address with no object behind it. It is enough because the manager only keeps it and
    // hands it to the recording services; it is taken out again at the end.
    auto* dock = reinterpret_cast<TdxDockControl*>(0x10);
    manager.AddDockControl(dock);
    // Each dock control of the manager (its four automatic sites and this
    // one) is told once per step.
    auto each = [&](std::vector<std::string> calls, const std::string& call) {
        // Appends the call once for each dock control, asking the manager for the number instead
        // of fixing it at five.
        calls.insert(calls.end(), manager.DockControlCount(), call);
        return calls;
    };
    services->calls.clear();
    manager.BeginUpdate();
    manager.BeginUpdate();
    EXPECT_TRUE(manager.IsUpdateLocked());
    // Two locks are open, so this one only lowers the count. The record still holds a single
    // "Redraw off" for each control, from the first lock.
    manager.EndUpdate();
    EXPECT_EQ(services->calls, each({}, "Redraw off"));
    manager.EndUpdate();
    // The last unlock turns redrawing on before the bars are applied, then tells the dock
    // controls, and drops the deferred repaints at the end.
    std::vector<std::string> expected = each(each({}, "Redraw off"), "Redraw on");
    expected.push_back("Apply full");
    expected = each(expected, "DockControlChanged 3");
    expected.push_back("ClearDeferredRepaints");
    EXPECT_EQ(services->calls, expected);
    services->calls.clear();
    // A lock and unlock with false leave no trace in the record.
    manager.LockUpdate(false);
    manager.UnlockUpdate(false);
    // No lock is open here; the extra call must be ignored, since a count below zero would upset
    // the next lock.
    manager.EndUpdate();
    EXPECT_TRUE(services->calls.empty());
    manager.LockUpdate(true);
    // With both arguments false the sequence has no "Redraw on", and "Apply" takes the place of
    // "Apply full"; the notifications after it stay the same.
    manager.UnlockUpdateEx(false, false);
    expected = each({}, "Redraw off");
    expected.push_back("Apply");
    expected = each(expected, "DockControlChanged 3");
    expected.push_back("ClearDeferredRepaints");
    EXPECT_EQ(services->calls, expected);
    manager.RemoveDockControl(dock);
}

TEST_F(BarManagerTest, HintsHideTheShownOneFirstAndStayOffWhileCustomizing) {
    TdxBarManager manager(form);
    services->calls.clear();
    manager.ActivateHint(true, "Открыть", nullptr);
    // The first hint is still up, so its window must be hidden before the second text is shown.
    manager.ActivateHint(true, "Сохранить", nullptr);
    manager.HideHint();
    EXPECT_EQ(services->calls, (std::vector<std::string>{"ShowHint Открыть", "HideHintWindow",
                                                          "ShowHint Сохранить", "HideHint "}));
    services->calls.clear();
    manager.SetShowHint(false);
    manager.ActivateHint(true, "Открыть", nullptr);
    // Hints are allowed again first, so that customizing alone has to stop the next one.
    manager.SetShowHint(true);
    manager.SetCustomizing(true);
    manager.ActivateHint(true, "Открыть", nullptr);
    // Covers both attempts: the one with hints off and the one while customizing.
    EXPECT_EQ(services->Count("ShowHint Открыть"), 0);
    manager.SetCustomizing(false);
}

TEST_F(BarManagerTest, DestroyingWhileCustomizingLeavesCustomizingBeforeFreeing) {
    auto* manager = new TdxBarManager(form);
    manager->SetCustomizing(true);
    EXPECT_TRUE(manager->IsCustomizing());
    EXPECT_EQ(TdxBarManagerList::FirstCustomizingManager(), manager);
    // Only the calls made by the destructor are of interest from here on.
    services->calls.clear();
    delete manager;
    // Gives the position of the first such call, or the size of the record when there is none.
    const auto at = [&](const std::string& call) {
        return std::find(services->calls.begin(), services->calls.end(), call) - services->calls.begin();
    };
    // Being below the size proves that the call was made; only then do the comparisons of its
    // position mean something.
    ASSERT_LT(at("CustomizationForm hidden"), static_cast<long>(services->calls.size()));
    EXPECT_LT(at("StopHintTimers"), at("CustomizationForm hidden"));
    EXPECT_LT(at("CustomizationForm hidden"), at("FreeHintWindow"));
    // The hooks go last, when nothing else of the manager remains to be taken down.
    EXPECT_EQ(services->calls.back(), "RemoveHooks");
    EXPECT_EQ(TdxBarManagerList::Count(), 0);
}

TEST_F(BarManagerTest, LastManagerOutFreesTheHintWindowAndHooks) {
    auto* first = new TdxBarManager(form);
    platform::TForm* other = MakeForm();
    auto* second = new TdxBarManager(other);
    // The second manager shares the hooks and the hint window made for the first.
    EXPECT_EQ(services->Count("InstallHooks"), 1);
    EXPECT_EQ(services->Count("CreateHintWindow"), 1);
    delete first;
    // One manager is still alive and needs the hooks.
    EXPECT_EQ(services->Count("RemoveHooks"), 0);
    // Frees the second manager through its owner, so the clean-up must also work when no one
    // deletes the manager directly.
    delete other;
    EXPECT_EQ(TdxBarManagerList::Count(), 0);
    EXPECT_EQ(services->Count("FreeHintWindow"), 1);
    EXPECT_EQ(services->Count("RemoveHooks"), 1);
    (void)second;
}

}  // namespace
}  // namespace bars

namespace bars {
namespace {

// The controller goes with the bars' shut-down, none is made until they
// start again, and then a new one answers.
TEST_F(BarManagerTest, TheDesignControllerGoesWithTheBarsAndComesBackWithThem) {
    TdxBarDesignController* before = BarDesignController();
    ASSERT_NE(before, nullptr);
    EXPECT_EQ(BarDesignController(), before);
    // Marks the old controller. A new one may be given the same address, so comparing pointers
    // could not tell them apart.
    before->SetTracking(true);
    FreeBarDesignController();
    EXPECT_EQ(BarDesignController(), nullptr);
    // Asking again must not make a controller either; that stays barred until
    // AllowBarDesignController is called.
    EXPECT_EQ(BarDesignController(), nullptr);
    AllowBarDesignController();
    TdxBarDesignController* after = BarDesignController();
    ASSERT_NE(after, nullptr);
    EXPECT_FALSE(after->IsTracking()) << "a new controller";
    EXPECT_EQ(BarDesignController(), after);
}

TEST_F(BarManagerTest, InternalItemsAreFreedByTheControllerAlsoAfterTheirManager) {
    TdxBarDesignController* controller = BarDesignController();
    ASSERT_NE(controller, nullptr);
    auto* manager = new TdxBarManager(form);
    // Both components belong to the form, not to the manager, and so survive the manager's
    // deletion.
    auto* item = new platform::TComponent(form);
    auto* gone = new platform::TComponent(form);
    controller->AddInternalItem(item, nullptr);
    controller->AddInternalItem(gone, nullptr);
    EXPECT_EQ(controller->InternalItemCount(), 2);
    // A component freed elsewhere must drop out of the controller's list, or clearing the list
    // later would free it again.
    delete gone;
    EXPECT_EQ(controller->InternalItemCount(), 1);
    delete manager;
    // Counted after the manager is gone, because the manager was one of the form's components too;
    // the difference below is then the item alone.
    const int owned = form->ComponentCount();
    controller->ClearInternalItems();
    EXPECT_EQ(controller->InternalItemCount(), 0);
    EXPECT_EQ(form->ComponentCount(), owned - 1);

    // A list of the caller's own keeps its items.
    platform::TComponentList own(true);
    // With a list passed in, the item goes there and the controller's own count stays at zero. The
    // list owns its items and frees this one at the end of the test, before the form goes.
    controller->AddInternalItem(new platform::TComponent(form), &own);
    EXPECT_EQ(own.Count(), 1);
    EXPECT_EQ(controller->InternalItemCount(), 0);
}

TEST_F(BarManagerTest, LookAndFeelFollowsTheRealStyle) {
    TdxBarManager manager(form);
    foundation::TcxLookAndFeel target;
    struct Case {
        TdxBarManagerStyle style;
        bool native;
        foundation::TcxLookAndFeelKind kind;
    };
    const Case cases[] = {
        {bmsFlat, false, foundation::lfUltraFlat},
        {bmsOffice11, false, foundation::lfOffice11},
        {bmsStandard, false, foundation::lfFlat},
        {bmsEnhanced, false, foundation::lfFlat},
        {bmsXP, false, foundation::lfFlat},
    };
    for (const Case& c : cases) {
        manager.SetStyle(c.style);
        // The target starts with the opposite native setting and with a kind no case expects, so a
        // call that changes nothing would fail.
        target.SetNativeStyle(!c.native);
        target.SetKind(foundation::lfStandard);
        manager.SyncLookAndFeel(&target);
        EXPECT_EQ(target.NativeStyle(), c.native) << c.style;
        EXPECT_EQ(target.Kind(), c.kind) << c.style;
    }
    // Now the dependence runs the other way: the manager takes its real style from its own look
    // and feel, and the stored style follows that result.
    manager.SetStyle(bmsUseLookAndFeel);
    manager.LookAndFeel()->SetKind(foundation::lfUltraFlat);
    EXPECT_EQ(manager.RealStyle(), brsFlat);
    EXPECT_EQ(manager.RealStyleForStore(), bmsFlat);
    manager.LookAndFeel()->SetKind(foundation::lfStandard);
    EXPECT_EQ(manager.RealStyle(), brsStandard);
    EXPECT_FALSE(manager.HasRecentItemsStyle());
}

// Counts the painters made and released through the functions registered below.
struct FakePainter {
    static int made;
    static int freed;
};
int FakePainter::made = 0;
int FakePainter::freed = 0;

TEST_F(BarManagerTest, ThePainterIsMadeByTheClassOfTheRealStyle) {
    // The expectations compare addresses, so each class needs an object of its own that lives as
    // long as its registration.
    static platform::TClassInfo standard{"TdxBarStandardPainter"};
    static platform::TClassInfo enhanced{"TdxBarEnhancedPainter"};
    static platform::TClassInfo flat{"TdxBarFlatPainter"};
    // A plain integer passes as the painter, so nothing may call a method on it; the release
    // function casts it back so that delete matches new.
    const auto make = [](foundation::TcxLookAndFeelPainterClass) {
        ++FakePainter::made;
        return reinterpret_cast<TdxBarPainter*>(new int(0));
    };
    const auto release = [](TdxBarPainter* painter) {
        ++FakePainter::freed;
        delete reinterpret_cast<int*>(painter);
    };
    RegisterBarPainterClass(brsStandard, {&standard, make, release});
    RegisterBarPainterClass(brsEnhanced, {&enhanced, make, release});
    RegisterBarPainterClass(brsFlat, {&flat, make, release});
    {
        TdxBarManager manager(form);
        EXPECT_EQ(manager.DefaultPainterClass(), &enhanced);
        manager.SetStyle(bmsFlat);
        EXPECT_EQ(manager.DefaultPainterClass(), &flat);
        EXPECT_EQ(manager.PainterClassForStyle(), &flat);
        // No class of its own: the standard one draws.
        UnregisterOffice11Painter();
        // With the Office 11 class taken out of the registry, the style resolves to the standard
        // painter and not to the flat or enhanced one.
        manager.SetStyle(bmsOffice11);
        EXPECT_EQ(manager.DefaultPainterClass(), &standard);
        // The registry is shared, so the class goes back for the tests that follow.
        RegisterOffice11Painter();
        // Without themes bmsXP paints as enhanced, and its painter class is therefore the enhanced
        // one.
        manager.SetStyle(bmsXP);
        EXPECT_EQ(manager.DefaultPainterClass(), &enhanced);
        // Asks for the painter itself, not just its class, so that the make function runs at least
        // once.
        EXPECT_NE(manager.DefaultPainter(), nullptr);
    }
    // Compared after the manager's scope has closed: every painter it had made must have been
    // released by then.
    EXPECT_EQ(FakePainter::made, FakePainter::freed);
    // The functions registered here make false painters, which a later test must not be given.
    UnregisterBarPainterClass(brsStandard);
    UnregisterBarPainterClass(brsEnhanced);
    UnregisterBarPainterClass(brsFlat);
}

}  // namespace
}  // namespace bars
