// The skin engine's shared values: the two special colours, element states
// and their set, image layout, stretch and gradient modes, and the skin
// exception.
#pragma once

#include <cstdint>

#include "platform/base/colors.h"
#include "ui/foundation/core/exception.h"

namespace skins {

using platform::TColor;

// No colour: draw nothing.
inline constexpr TColor clNone = 0x1FFFFFFF;
// Not set.
inline constexpr TColor clDefault = 0x20000000;

inline bool IsColorAssigned(TColor color) { return color != clNone && color != clDefault; }

enum TdxSkinElementState : int {
    esNormal = 0, esHot = 1, esPressed = 2, esDisabled = 3, esActive = 4, esFocused = 5,
    esDroppedDown = 6, esChecked = 7, esHotCheck = 8, esActiveDisabled = 9, esCheckPressed = 10,
};
inline constexpr int SkinStateCount = 11;

// Bit n for state n.
using TdxSkinElementStates = std::uint16_t;
inline constexpr TdxSkinElementStates StateBit(TdxSkinElementState state) {
    return static_cast<TdxSkinElementStates>(1u << state);
}
inline constexpr bool HasState(TdxSkinElementStates states, int state) {
    return state >= 0 && state < SkinStateCount && (states >> state) & 1u;
}

enum TdxSkinImageLayout : std::uint8_t { ilHorizontal = 0, ilVertical = 1 };
enum TdxSkinStretchMode : std::uint8_t { smStretch = 0, smTile = 1, smNoResize = 2 };
enum TdxSkinGradientMode : std::uint8_t {
    gmHorizontal = 0, gmVertical = 1, gmForwardDiagonal = 2, gmBackwardDiagonal = 3,
};

// Skin loading errors.
class EdxSkin : public foundation::EdxException {
public:
    using foundation::EdxException::EdxException;
};

}  // namespace skins
