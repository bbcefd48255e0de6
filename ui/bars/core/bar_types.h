// Values and forward declarations shared by every part of the bars: the
// manager's styles, docking styles, item visibility, menu animations, the
// form search kinds, and the classes the parts name before they meet.
#pragma once

#include <cstdint>

namespace platform {
class TBitmap;
class TComponent;
class TControl;
class TCustomForm;
class TCustomImageList;
class TFont;
class TObject;
class TWinControl;
}  // namespace platform

namespace bars {

class TdxBar;
class TdxBarComponent;
class TdxBarComponentList;
class TdxBarDragInfo;
class TdxBarGroup;
class TdxBarItem;
class TdxBarItemControl;
class TdxBarItemLink;
class TdxBarItemLinks;
class TdxBarManager;
class TdxBarManagerCategories;
class TdxBarPainter;
class TdxBarPopupMenu;
class TdxBars;
class TdxDockControl;
class TCustomdxBarControl;

enum TdxBarManagerStyle : std::uint8_t {
    bmsStandard,
    bmsEnhanced,
    bmsFlat,
    bmsXP,
    bmsOffice11,
    bmsUseLookAndFeel,
};

// The real style of a manager: one of the styles above, or the skin value
// when a skin painter draws.
enum TdxBarRealStyle : std::uint8_t {
    brsStandard = bmsStandard,
    brsEnhanced = bmsEnhanced,
    brsFlat = bmsFlat,
    brsXP = bmsXP,
    brsOffice11 = bmsOffice11,
    brsSkin = 6,
};

enum TdxBarDockingStyle : std::uint8_t { dsNone, dsLeft, dsTop, dsRight, dsBottom };
// Bit n for docking style n.
using TdxBarDockingStyles = std::uint8_t;
constexpr TdxBarDockingStyles DockingStyleBit(TdxBarDockingStyle style) {
    return static_cast<TdxBarDockingStyles>(1u << style);
}

enum TdxBarItemVisible : std::uint8_t { ivNever, ivInCustomizing, ivAlways };

// The kinds of image list of a manager: small (and disabled), large (and
// disabled large), hot.
enum class TdxBarImageKind { Small, Large, Hot };

enum TdxBarMenuAnimations : std::uint8_t { maNone, maRandom, maUnfold, maSlide, maFade };

enum TdxBarItemMergeKind : std::uint8_t { mkAdd, mkMergeByCaption, mkNone };

// A category's settings, kept with its name in the manager's categories:
// whether its items show and whether it is listed, and what the form stream
// gave for them while the manager was loading (applied after loading).
struct TdxBarCategoryData {
    TdxBarItemVisible ItemsVisible = ivAlways;
    bool Visible = true;
    bool HasLoadedItemsVisible = false;
    TdxBarItemVisible LoadedItemsVisible = ivAlways;
    bool HasLoadedVisible = false;
    bool LoadedVisible = true;
};

// Which form a search from a control stops at.
enum TdxBarFormSearchKind : std::uint8_t { fskMainForm, fskMainOrMDIChild, fskAnyForm };

}  // namespace bars
