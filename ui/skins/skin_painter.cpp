// The skinned look-and-feel painter classes and how they find their table.
#include "ui/skins/skin_painter.h"

#include "ui/foundation/painters/skin_painters.h"
#include "ui/skins/skin_info.h"
#include "ui/skins/user_skin.h"

namespace skins {

foundation::TcxLookAndFeelPainterClass TdxSkinLookAndFeelPainter::Class() {
    static const TdxSkinLookAndFeelPainter instance;
    return &instance;
}

TdxSkinLookAndFeelPainterInfo* TdxSkinLookAndFeelPainter::SkinInfo() const {
    foundation::TcxExtendedStylePainters* registry = foundation::SkinPainterRegistry();
    platform::TObject* data = nullptr;
    if (!registry || !registry->DataOfPainter(this, data)) return nullptr;
    return dynamic_cast<TdxSkinLookAndFeelPainterInfo*>(data);
}

foundation::TcxLookAndFeelPainterClass TdxSkinsUserSkinPainter::Class() {
    static const TdxSkinsUserSkinPainter instance;
    return &instance;
}

TdxSkinLookAndFeelPainterInfo* TdxSkinsUserSkinPainter::SkinInfo() const { return UserSkinInfo(); }

}  // namespace skins
