// Values the items, their links and their controls share: paint styles,
// placement on a bar row, view levels, glyph layout, alignment and the
// display options of a list of links.
#pragma once

#include <cstdint>

#include "ui/bars/layout/bar_layout_records.h"

namespace bars {

class TCustomdxBarSubItem;
class TdxBarButton;
class TdxBarItemActionLink;
class TdxBarItemOptions;
class TdxBarSeparator;
class TdxBarSubMenuControlItemLinks;
class TdxCustomBarEdit;
class IdxBarLinksOwner;

enum TdxBarButtonGroupPosition : std::uint8_t { bgpNone, bgpStart, bgpMember };
enum TdxBarItemPosition : std::uint8_t { ipBeginsNewRow, ipBeginsNewColumn, ipContinuesRow };
enum TdxBarPaintStyle : std::uint8_t { psStandard, psCaption, psCaptionInMenu, psCaptionGlyph };
enum TdxBarItemAlign : std::uint8_t { iaLeft, iaCenter, iaRight, iaClient };
enum TdxBarGlyphLayout : std::uint8_t { glLeft, glRight, glTop, glBottom };

// The per-place overrides a link applies: bits udCaption, udGlyph,
// udPaintStyle, udWidth (bar_layout_records.h).
using TdxBarUserDefines = TdxBarUserDefine;

enum TdxBarItemViewLevel : std::uint8_t {
    ivlLargeIconWithText,
    ivlSmallIconWithText,
    ivlSmallIcon,
    ivlControlOnly,
    ivlDefault,
};
// Bit n for level n.
using TdxBarItemViewLevels = std::uint8_t;
constexpr TdxBarItemViewLevels AllItemViewLevels = 0x0F;

enum TdxBarItemOptionValue : std::uint8_t { ioShowDescriptions, ioShowShortCuts, ioSize };
enum TdxBarMenuItemSize : std::uint8_t { misNormal, misLarge };

// Where a link may stand: on a bar or in a submenu.
enum TdxBarItemPlace : std::uint8_t { bipBar = 0, bipSubMenu = 1 };

}  // namespace bars
