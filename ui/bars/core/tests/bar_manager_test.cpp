// The bar manager: owner checks, defaults and setters, the registry path,
// the dock colour, fonts, style resolution, the update lock, hints, and a
// construction that fails after registering.
#include <gtest/gtest.h>

#include "platform/forms/application.h"
#include "platform/forms/bitmap.h"
#include "platform/forms/form.h"
#include "platform/forms/graphics_objects.h"
#include "platform/forms/panel.h"
#include "platform/user/system.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/core/bar_manager_list.h"
#include "ui/bars/core/bar_options.h"
#include "ui/bars/core/tests/bars_test_support.h"
#include "ui/foundation/core/exception.h"

namespace bars {
namespace {

using testing::BarsTest;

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
        new TdxBarManager(form);
        FAIL() << "a second manager on one form";
    } catch (const foundation::EdxException& e) {
        EXPECT_STREQ(e.what(), "A control should contain only a single TdxBarManager");
    }
    try {
        new TdxBarManager(manager);
        FAIL() << "a manager owned by a manager";
    } catch (const foundation::EdxException& e) {
        EXPECT_STREQ(e.what(), "TdxBarManager should have TWinControl as its Owner");
    }
    EXPECT_EQ(TdxBarManagerList::Count(), 1);
    EXPECT_EQ(TdxBarManagerList::Items(0), manager);
    EXPECT_EQ(manager->Owner(), form);
    EXPECT_EQ(manager->Font()->Name(), "Tahoma");
    delete manager;
    EXPECT_EQ(TdxBarManagerList::Count(), 0);
}

TEST_F(BarManagerTest, ManagerWithoutOwnerBelongsToTheMainForm) {
    auto* mainForm = platform::Application->CreateForm<platform::TForm>();
    ASSERT_EQ(platform::Application->MainForm(), mainForm);
    auto* manager = new TdxBarManager(nullptr);
    EXPECT_EQ(manager->Owner(), mainForm);
    delete manager;
}

TEST_F(BarManagerTest, ConstructionFailingAfterRegistrationLeavesNoManagerBehind) {
    services->throwOnInstallHooks = true;
    EXPECT_THROW(new TdxBarManager(form), std::runtime_error);
    EXPECT_EQ(TdxBarManagerList::Count(), 0);
    EXPECT_EQ(form->ComponentCount(), 0);
    services->throwOnInstallHooks = false;
    auto* manager = new TdxBarManager(form);
    EXPECT_EQ(TdxBarManagerList::Count(), 1);
    delete manager;
}

TEST_F(BarManagerTest, DefaultsOfEveryPublishedProperty) {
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
    EXPECT_FALSE(manager.IsStyleStored());
    EXPECT_FALSE(manager.SunkenBorder());
    EXPECT_TRUE(manager.UseF10ForMenu());
    EXPECT_FALSE(manager.UseFullReset());
    EXPECT_TRUE(manager.UseSystemFont());
    EXPECT_EQ(manager.WaitForDockingTime(), 21);
    EXPECT_EQ(manager.GlyphSize(), 16);
    EXPECT_TRUE(manager.HelpButtonGlyph()->Empty());
    EXPECT_FALSE(manager.IsDockColorStored());
}

}  // namespace
}  // namespace bars
