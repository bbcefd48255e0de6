// The program's own managers: the MDI frame's (bmsXP, the system font,
// CanCustomize off, 16 x 16 images) beside the route-list child's. Without
// a theme the frame paints enhanced and keeps the XP options; the child's
// manager finds the frame's as its parent; forms are found by kind.
#include <gtest/gtest.h>

#include "platform/forms/application.h"
#include "platform/forms/form.h"
#include "platform/forms/graphics_objects.h"
#include "platform/forms/image_list.h"
#include "platform/forms/panel.h"
#include "platform/user/system.h"
#include "platform/user/theme.h"
#include "ui/bars/core/bar_lookup.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/core/bar_options.h"
#include "ui/bars/core/tests/bars_test_support.h"
#include "ui/foundation/theme/tests/recording_theme_provider.h"
#include "ui/foundation/theme/theme_binding.h"
#include "ui/foundation/theme/theme_manager.h"

namespace bars {
namespace {

using namespace platform;

// Puts one manager on an MDI frame and one on its MDI child, then checks which style each paints
// with and which form or manager the lookups find. SetUp installs no theme provider, so a test
// starts without themes and calls UseThemes when it wants them. The managers exist by then, so the
// test tells them of the change itself. Deleting the child frees the panel and the manager it
// owns, and the theme parts are taken down before the provider, a member of the fixture, goes
// away.
class MainRoadTest : public testing::BarsTest {
protected:
    void SetUp() override {
        BarsTest::SetUp();
        // Made through Application, which takes the first form created this way as its main form;
        // the lookups for the main form rely on that.
        frame = Application->CreateForm<TForm>();
        frame->SetBounds(0, 0, 640, 480);
        frame->SetFormStyle(fsMDIForm);
        frame->Show();
        Pump();
        images = new TCustomImageList(frame);
        images->SetWidth(16);
        images->SetHeight(16);
        mainManager = new TdxBarManager(frame);
        mainManager->SetStyle(bmsXP);
        mainManager->SetCanCustomize(false);
        mainManager->SetImages(images);
        child = new TForm(Application);
        child->SetBounds(10, 10, 400, 300);
        child->SetFormStyle(fsMDIChild);
        panel = new TPanel(child);
        panel->SetParent(child);
        panel->SetBounds(0, 0, 200, 100);
        Pump();
        childManager = new TdxBarManager(child);
        childManager->SetStyle(bmsXP);
    }
    void TearDown() override {
        // The child goes first, while the frame and its manager still stand.
        delete child;
        foundation::FinalizeThemeManager();
        foundation::UnbindThemeLibrary();
        InstallThemeProvider(nullptr);
        SetOptionalFunctionPresent("uxtheme", false);
        BarsTest::TearDown();
    }
    // The provider has to be in place before the library is bound, and the manager state left from
    // the start without themes is dropped before it is built again.
    void UseThemes() {
        SetOptionalFunctionPresent("uxtheme", true);
        InstallThemeProvider(&provider);
        foundation::FinalizeThemeManager();
        foundation::BindThemeLibrary();
        foundation::InitThemeManager();
    }

    foundation::testing::RecordingThemeProvider provider;
    TForm* frame = nullptr;
    TCustomImageList* images = nullptr;
    TdxBarManager* mainManager = nullptr;
    TForm* child = nullptr;
    TPanel* panel = nullptr;
    TdxBarManager* childManager = nullptr;
};

TEST_F(MainRoadTest, XPWithoutThemesPaintsEnhancedAndKeepsRecentItems) {
    ASSERT_FALSE(foundation::AreVisualStylesAvailable());
    EXPECT_EQ(mainManager->RealStyle(), brsEnhanced);
    // The style that paints falls back to enhanced, but the style to be stored stays the one that
    // was set, so saving on a machine without themes does not lose bmsXP.
    EXPECT_EQ(mainManager->RealStyleForStore(), bmsXP);
    EXPECT_TRUE(mainManager->HasRecentItemsStyle());
    EXPECT_TRUE(mainManager->ShowsRecentItemsFirst());
    EXPECT_TRUE(mainManager->IsStyleStored());
    EXPECT_FALSE(mainManager->IsThemeAvailable());
    EXPECT_EQ(mainManager->ThemedToolbarBrush(), nullptr);
    EXPECT_EQ(mainManager->GlyphSize(), 16);
    EXPECT_EQ(mainManager->Images(), images);
    EXPECT_FALSE(mainManager->CanCustomize());
    EXPECT_EQ(mainManager->MenuAnimations(), maNone);
    EXPECT_TRUE(mainManager->UseSystemFont());
    // The font is compared with the metrics read at run time, so the test does not depend on a
    // particular menu font.
    NONCLIENTMETRICS metrics;
    SystemParametersInfo(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    EXPECT_EQ(mainManager->Font()->Name(), metrics.lfMenuFont.lfFaceName);
    EXPECT_EQ(mainManager->Font()->Height(), metrics.lfMenuFont.lfHeight);

    UseThemes();
    ASSERT_TRUE(foundation::AreVisualStylesAvailable());
    // The real style follows the themes at once, before the manager is told; the brush is checked
    // only after both notifications below.
    EXPECT_EQ(mainManager->RealStyle(), brsXP);
    mainManager->StyleChanged();
    mainManager->SystemColorsChanged();
    EXPECT_TRUE(mainManager->IsThemeAvailable());
    EXPECT_NE(mainManager->ThemedToolbarBrush(), nullptr);
    EXPECT_EQ(mainManager->RealStyleForStore(), bmsXP);
}

TEST_F(MainRoadTest, FormsByKindAndTheParentManager) {
    EXPECT_EQ(FormOfControl(panel, fskAnyForm), child);
    // The child counts as an MDI child, so this search stops there; asking for fskMainForm from
    // the same panel goes on to the frame.
    EXPECT_EQ(FormOfControl(panel, fskMainOrMDIChild), child);
    EXPECT_EQ(FormOfControl(panel, fskMainForm), frame);
    EXPECT_EQ(FormOfControl(nullptr, fskAnyForm), nullptr);
    EXPECT_EQ(childManager->AnyForm(), child);
    EXPECT_EQ(childManager->MainOrMDIChildForm(), child);
    EXPECT_EQ(childManager->MainForm(), frame);
    EXPECT_EQ(mainManager->MainForm(), frame);
    EXPECT_EQ(FormOfComponent(childManager), child);

    EXPECT_EQ(BarManagerOfComponent(child), childManager);
    EXPECT_EQ(BarManagerOfComponent(childManager), childManager);
    // This lookup does not climb from the panel to its form, whereas LocateBarManager, called
    // below with the same panel, does reach the child's manager.
    EXPECT_EQ(BarManagerOfComponent(panel), nullptr);
    EXPECT_EQ(BarManagerOfWindow(frame->Handle()), mainManager);
    EXPECT_EQ(LocateBarManager(panel), childManager);
    EXPECT_EQ(childManager->ParentBarManager(), mainManager);
    EXPECT_EQ(mainManager->ParentBarManager(), nullptr);
    // The window passed is the outer one: the child's form lies inside the frame, so this holds,
    // and the reversed pair does not.
    EXPECT_TRUE(IsWithinManagerOwner(childManager, frame->Handle()));
    EXPECT_FALSE(IsWithinManagerOwner(mainManager, child->Handle()));
    EXPECT_TRUE(HasAncestorWindow(panel->Handle(), frame->Handle()));
    EXPECT_FALSE(HasAncestorWindow(panel->Handle(), nullptr));
    // The container comes first and the control second; swapping them gives false.
    EXPECT_TRUE(IsControlWithin(child, panel));
    EXPECT_FALSE(IsControlWithin(panel, child));
}

}  // namespace
}  // namespace bars
