// The skinned look-and-feel painters: the painter of any registered skin,
// which reaches its lookup table through the painter registry, and the
// painter of the built-in skin.
#pragma once

#include <string>

#include "ui/foundation/painters/office11_painter.h"

namespace skins {

class TdxSkinLookAndFeelPainterInfo;

class TdxSkinLookAndFeelPainter
    : public platform::Derive<TdxSkinLookAndFeelPainter, foundation::TcxOffice11LookAndFeelPainter> {
public:
    static foundation::TcxLookAndFeelPainterClass Class();

    // The lookup table registered for this painter class; null when the
    // class is not registered.
    virtual TdxSkinLookAndFeelPainterInfo* SkinInfo() const;
    virtual std::string UnitName() const { return "dxSkinsLookAndFeelPainter"; }
};

class TdxSkinsUserSkinPainter : public platform::Derive<TdxSkinsUserSkinPainter, TdxSkinLookAndFeelPainter> {
public:
    static foundation::TcxLookAndFeelPainterClass Class();

    // The built-in skin's table, without a registry search.
    TdxSkinLookAndFeelPainterInfo* SkinInfo() const override;
    std::string UnitName() const override { return "dxSkinsDefaultPainters"; }
};

}  // namespace skins
