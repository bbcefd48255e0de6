// The built-in skin's start-up and shut-down.
#include "ui/skins/user_skin.h"

#include "platform/rtl/units.h"
#include "ui/foundation/graphics/gdiplus_binding.h"
#include "ui/foundation/graphics/units_loader.h"
#include "ui/foundation/painters/skin_painters.h"
#include "ui/skins/skin_bar_painter.h"
#include "ui/skins/skin_info.h"
#include "ui/skins/skin_painter.h"
#include "ui/skins/skin_tab_painter.h"

namespace skins {

namespace {

TdxSkinUserLookAndFeelPainterInfo* userSkinInfo = nullptr;
// Whether "UserSkin" in the registry is ours.
bool registered = false;

}  // namespace

TdxSkinUserLookAndFeelPainterInfo* UserSkinInfo() { return userSkinInfo; }

void RegisterUserSkinPainter() {
    if (!foundation::CheckGdiPlus() || userSkinInfo) return;
    auto* skin = new TdxSkin();
    skin->SetName("DefaultUserSkinData");
    try {
        skin->ReadSkinResource();
    } catch (...) {
        delete skin;
        throw;
    }
    auto* info = new TdxSkinUserLookAndFeelPainterInfo(skin);
    foundation::TcxExtendedStylePainters* registry = foundation::SkinPainterRegistry();
    if (!registry || !registry->Register("UserSkin", TdxSkinsUserSkinPainter::Class(), info)) {
        delete info;
        return;
    }
    userSkinInfo = info;
    registered = true;
}

void UnregisterUserSkinPainter() {
    if (registered)
        if (foundation::TcxExtendedStylePainters* registry = foundation::SkinPainterRegistry())
            registry->Unregister("UserSkin");
    registered = false;
    userSkinInfo = nullptr;
}

void AddSkinUnits() {
    platform::AddUnit("dxSkinsCore", &RegisterSkinClasses, &UnregisterSkinClasses);
    platform::AddUnit(
        "dxSkinsDefaultPainters",
        [] {
            RegisterUserSkinResource();
            foundation::dxUnitsLoader().AddUnit(&RegisterUserSkinPainter, &UnregisterUserSkinPainter);
        },
        [] { foundation::dxUnitsLoader().RemoveUnit(&UnregisterUserSkinPainter); });
    platform::AddUnit("dxSkinscxPCPainter", &RegisterSkinTabPainter, &UnregisterSkinTabPainter);
    platform::AddUnit("dxSkinsdxBarPainter", &RegisterSkinBarPainter, &UnregisterSkinBarPainter);
}

}  // namespace skins
