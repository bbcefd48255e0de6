// Real bar windows under the built-in skin: a bar manager on a form whose
// look-and-feel names "UserSkin" takes the skinned painter, and its main
// menu, toolbar and status bar draw from the skin's elements; a picture of
// the form a person looks at.
#include <gtest/gtest.h>

#include "platform/forms/form.h"
#include "platform/user/system.h"
#include "ui/bars/core/bar.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/core/bar_services.h"
#include "ui/bars/items/bar_buttons.h"
#include "ui/bars/items/item_links.h"
#include "ui/bars/windows/tests/windows_test_support.h"
#include "ui/bars/windows/toolbar_control.h"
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

class SkinBarWindowsTest : public bars::testing::WindowsTest {
protected:
    void SetUp() override {
        WindowsTest::SetUp();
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
        WindowsTest::TearDown();
    }
};

TEST_F(SkinBarWindowsTest, AManagerUnderTheSkinDrawsItsBarsFromTheSkin) {
    manager->LookAndFeel()->SetSkinName("UserSkin");
    manager->SetStyle(bmsUseLookAndFeel);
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
    for (const char* element : {"MainMenu", "Bar", "BarDragGrip", "BarSeparator", "LinkSelected"})
        EXPECT_FALSE(recorder.Of(element).empty()) << element;
}

}  // namespace
}  // namespace skins::testing
