// The built-in skin's start-up and shut-down.
#include "ui/skins/user_skin.h"

#include <memory>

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

// Offers the built-in skin to the look-and-feel registry and takes it back at shut-down.
// RegisterUserSkinPainter() hands over an empty table, UserSkinInfo() fills it on first use, and
// UnregisterUserSkinPainter() resets the three variables here, so that registration can run again.
// The registry owns the table once it is registered; the pointer kept here is only borrowed.
TdxSkinUserLookAndFeelPainterInfo* userSkinInfo = nullptr;
// Whether "UserSkin" in the registry is ours.
bool registered = false;
// The skin is read when its table is first asked for: a program whose look
// uses no skin never decodes its pictures.
bool skinRead = false;

}  // namespace

TdxSkinUserLookAndFeelPainterInfo* UserSkinInfo() {
    if (userSkinInfo && !skinRead) {
        // Set before the reading, so that a call coming back here meanwhile returns the table as
        // it stands instead of reading again.
        skinRead = true;
        auto skin = std::make_unique<TdxSkin>();
        skin->SetName("DefaultUserSkinData");
        skin->ReadSkinResource();
        userSkinInfo->SetSkin(skin.release());
    }
    return userSkinInfo;
}

void RegisterUserSkinPainter() {
    if (!foundation::CheckGdiPlus() || userSkinInfo) return;
    auto* info = new TdxSkinUserLookAndFeelPainterInfo(nullptr);
    foundation::TcxExtendedStylePainters* registry = foundation::SkinPainterRegistry();
    if (!registry || !registry->Register("UserSkin", TdxSkinsUserSkinPainter::Class(), info)) {
        // A refused table was not taken over by the registry, so it is still ours to free.
        delete info;
        return;
    }
    userSkinInfo = info;
    registered = true;
}

void UnregisterUserSkinPainter() {
    // Unregister() goes by name and would remove another painter's entry, so the flag is asked
    // first.
    if (registered)
        if (foundation::TcxExtendedStylePainters* registry = foundation::SkinPainterRegistry())
            registry->Unregister("UserSkin");
    registered = false;
    userSkinInfo = nullptr;
    skinRead = false;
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
