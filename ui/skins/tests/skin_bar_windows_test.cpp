// Real bar windows on real dock sites under the built-in skin: a bar
// manager on a form whose look-and-feel names "UserSkin" takes the skinned
// painter, and its dock site, main menu and toolbar draw from the skin's
// elements; a picture of the form a person looks at. A toolbar button's
// fading images hold its frame alone, the glyph and text drawn over them;
// a toolbar's mark fades in and out through its own helper.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>

#include "platform/forms/bitmap.h"
#include "platform/forms/form.h"
#include "platform/user/system.h"
#include "ui/bars/core/bar.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/controls/item_control.h"
#include "ui/bars/items/bar_buttons.h"
#include "ui/bars/items/item_links.h"
#include "ui/bars/docking/tests/real_sites_test_support.h"
#include "ui/bars/windows/toolbar_control.h"
#include "ui/foundation/fading/fader.h"
#include "ui/foundation/core/bitmap_pixels.h"
#include "ui/foundation/graphics/png_image.h"
#include "ui/foundation/lookandfeel/look_and_feel.h"
#include "ui/foundation/painters/skin_painters.h"
#include "ui/skins/skin_bar_painter.h"
#include "ui/skins/skin_painter.h"
#include "ui/skins/tests/skin_bar_painter_fixture.h"
#include "ui/skins/tests/skin_painter_support.h"
#include "ui/skins/user_skin.h"

namespace skins::testing {
namespace {

using namespace bars;

class SkinBarWindowsTest : public bars::testing::RealSitesTest {
protected:
    void SetUp() override {
        RealSitesTest::SetUp();
        RegisterBuiltInSkin();
        ASSERT_NE(UserSkinInfo(), nullptr);
        RegisterSkinBarPainter();
    }
    void TearDown() override {
        delete form;
        form = nullptr;
        manager = nullptr;
        UnregisterSkinBarPainter();
        UnregisterUserSkinPainter();
        UnregisterSkinClasses();
        foundation::UnregisterPNGGraphic();
        RealSitesTest::TearDown();
    }

    void UseSkin() {
        manager->LookAndFeel()->SetSkinName("UserSkin");
        manager->SetStyle(bmsUseLookAndFeel);
    }
};

TEST_F(SkinBarWindowsTest, AManagerUnderTheSkinDrawsItsBarsFromTheSkin) {
    UseSkin();
    ASSERT_NE(dynamic_cast<TdxBarSkinPainter*>(manager->DefaultPainter()), nullptr);
    TdxBar* menu = AddBar("Меню", dsTop);
    menu->SetIsMainMenu(true);
    for (const char* caption : {"Маршрут", "Порт", "Окно", "Справка"}) AddButton(menu, caption);
    TdxBar* tools = AddBar("Кнопки", dsTop, 1);
    for (int i = 0; i < 6; ++i) AddButton(tools, "", i, i == 3);
    TdxBarButton* checked = AddButton(tools, "Записать в ККМ", 7, true);
    checked->SetPaintStyle(psCaptionGlyph);
    checked->SetButtonStyle(bsChecked);
    checked->SetDown(true);
    PaintRecorder recorder;
    menu->SetVisible(true);
    tools->SetVisible(true);
    Pump();
    SaveScreen("skin_bars_windows.png");
    for (const char* element : {"Dock", "MainMenu", "Bar", "BarDragGrip", "BarSeparator", "LinkSelected"})
        EXPECT_FALSE(recorder.Of(element).empty()) << element;
}

// The fade blends the frames only: an image with the glyph in it would
// show the glyph twice, shifted, while the fade runs.
TEST_F(SkinBarWindowsTest, AButtonsFadingImagesHoldItsFrameWithoutGlyphOrText) {
    UseSkin();
    TdxBar* tools = AddBar("Кнопки", dsTop);
    TdxBarButton* button = AddButton(tools, "Маршрут", 0);
    button->SetPaintStyle(psCaptionGlyph);
    tools->SetVisible(true);
    Pump();
    TdxBarItemControl* control = tools->ItemLinks()->LinkAt(0)->Control();
    ASSERT_NE(control, nullptr);
    std::unique_ptr<foundation::TdxGPImage> cold, hot;
    int inFrames = 0, inDelay = 0, outFrames = 0, outDelay = 0;
    control->GetFadingImages(cold, hot, inFrames, inDelay, outFrames, outDelay);
    ASSERT_TRUE(cold && hot);
    const platform::TRect bounds = control->ItemBounds();
    EXPECT_EQ(hot->Width(), bounds.Width());
    EXPECT_EQ(hot->Height(), bounds.Height());
    foundation::TRGBColors coldBits, hotBits;
    cold->GetBits(coldBits);
    hot->GetBits(hotBits);
    const std::uint32_t page = 0x005AC8u;  // image 0's page
    for (const auto* bits : {&coldBits, &hotBits}) {
        const bool glyph = std::any_of(bits->begin(), bits->end(),
                                       [page](std::uint32_t pixel) { return (pixel & 0xFFFFFFu) == page; });
        EXPECT_FALSE(glyph) << (bits == &coldBits ? "cold" : "hot");
        EXPECT_TRUE(std::all_of(bits->begin(), bits->end(), [](std::uint32_t pixel) { return pixel >> 24 == 0xFF; }))
            << "the skinned painter asks for opaque images";
    }
    EXPECT_NE(coldBits, hotBits) << "the hot image shows the selected frame";
}

// The mark turning hot fades in, turning normal again fades out; while the
// fade runs the mark shows the fade's frame instead of its skin element.
TEST_F(SkinBarWindowsTest, TheMarkFadesInAndOutThroughItsHelper) {
    const bool ownFader = foundation::dxFader() == nullptr;
    if (ownFader) foundation::CreateFader();
    foundation::TdxFader* fader = foundation::dxFader();
    fader->SetMode(1);
    if (!fader->CanFade()) {
        if (ownFader) foundation::FreeFader();
        GTEST_SKIP() << "no fading on this screen";
    }
    UseSkin();
    TdxBar* tools = AddBar("Кнопки", dsTop);
    for (int i = 0; i < 4; ++i) AddButton(tools, "", i);
    tools->SetVisible(true);
    Pump();
    TdxBarControl* window = WindowOf(tools);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->MarkVisible());
    ASSERT_TRUE(window->CanFade());
    TdxBarControlMarkFadingHelper* helper = window->MarkFadingHelper();
    platform::TBitmap sheet;
    sheet.SetSize(200, 60);
    const platform::TRect mark = window->MarkRect();
    EXPECT_FALSE(window->PaintMarkFadeFrame(sheet.Canvas(), mark));
    window->SetMarkState(1);
    foundation::TdxFadingElement* fade = fader->Find(helper);
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(fade->Direction(), foundation::fdIn);
    EXPECT_TRUE(window->PaintMarkFadeFrame(sheet.Canvas(), mark));
    window->SetMarkState(0);
    fade = fader->Find(helper);
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(fade->Direction(), foundation::fdOut);
    fader->StopFading(helper);
    EXPECT_FALSE(window->PaintMarkFadeFrame(sheet.Canvas(), mark));
    // A window that goes takes its fades with it.
    window->SetMarkState(1);
    ASSERT_NE(fader->Find(helper), nullptr);
    delete tools;
    Pump();
    EXPECT_EQ(fader->Find(helper), nullptr);
    if (ownFader) foundation::FreeFader();
}

}  // namespace
}  // namespace skins::testing
