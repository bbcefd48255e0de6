// The skinned bar painter's test fixture.
#include "ui/skins/tests/skin_bar_painter_fixture.h"

#include "platform/user/system.h"
#include "ui/bars/core/bar.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/foundation/graphics/png_image.h"
#include "ui/foundation/painters/skin_painters.h"
#include "ui/skins/user_skin.h"

namespace skins::testing {

// The resource and its painter are registered last, after the picture format, the skin classes and
// the painter registry. The registry is created only when there is none, because TearDown leaves
// it standing for the next test.
void RegisterBuiltInSkin() {
    platform::SetOptionalFunctionPresent("gdiplus", true);
    foundation::RegisterPNGGraphic();
    RegisterSkinClasses();
    if (!foundation::SkinPainterRegistry()) foundation::CreateSkinPainterRegistry();
    RegisterUserSkinResource();
    RegisterUserSkinPainter();
}

// If the skin's table is missing, the assertion leaves SetUp before a painter is made. TearDown
// copes with that, since it resets an empty pointer.
void SkinBarPainterTest::SetUp() {
    PainterTest::SetUp();
    RegisterBuiltInSkin();
    ASSERT_NE(UserSkinInfo(), nullptr);
    painter = std::make_unique<TdxBarSkinPainter>(TdxSkinsUserSkinPainter::Class());
    window.painter = painter.get();
}

// The window lets go of the painter before it is destroyed, and the base fixture is torn down
// last.
void SkinBarPainterTest::TearDown() {
    window.painter = nullptr;
    painter.reset();
    UnregisterUserSkinPainter();
    UnregisterSkinClasses();
    foundation::UnregisterPNGGraphic();
    PainterTest::TearDown();
}

TdxSkinInfo& SkinBarPainterTest::Table() const { return *UserSkinInfo(); }

bars::TdxBar* SkinBarPainterTest::NewBar(bars::TdxBarBorderStyle borderStyle, bool mainMenu) {
    bars::TdxBar* bar = manager->Bars()->Add();
    bar->SetBorderStyle(borderStyle);
    bar->SetIsMainMenu(mainMenu);
    bar->SetDockingStyle(bars::dsTop);
    return bar;
}

// The pixel at index i lies at x = i % width and y = i / width.
std::vector<platform::COLORREF> SkinBarPainterTest::Snapshot() {
    std::vector<platform::COLORREF> pixels;
    for (int y = 0; y < sheet->Height(); ++y)
        for (int x = 0; x < sheet->Width(); ++x) pixels.push_back(At(x, y));
    return pixels;
}

}  // namespace skins::testing
