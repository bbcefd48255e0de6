// The value types shared by the tab control, its layout and its painters,
// and the geometry helpers that map layouts between the four tab sides.
#pragma once

#include <cstdint>

#include "platform/base/geometry.h"

namespace controls {

enum TcxTabPosition { tpTop, tpBottom, tpLeft, tpRight };

enum TcxPCOption : std::uint16_t {
    pcoAlwaysShowGoDialogButton = 1 << 0,
    pcoCloseButton = 1 << 1,
    pcoFixedTabWidthWhenRotated = 1 << 2,
    pcoGoDialog = 1 << 3,
    pcoGradient = 1 << 4,
    pcoGradientClientArea = 1 << 5,
    pcoNoArrows = 1 << 6,
    pcoRedrawOnResize = 1 << 7,
    pcoSort = 1 << 8,
    pcoTopToBottomText = 1 << 9,
    pcoUsePageColorForTab = 1 << 10,
};
using TcxPCOptions = std::uint16_t;
constexpr TcxPCOptions kDefaultPCOptions =
    pcoAlwaysShowGoDialogButton | pcoGradient | pcoGradientClientArea | pcoRedrawOnResize;

enum TcxPCNavigatorButton { nbTopLeft, nbBottomRight, nbGoDialog, nbClose };
using TcxPCNavigatorButtons = std::uint8_t;
constexpr TcxPCNavigatorButtons NavButton(TcxPCNavigatorButton b) { return static_cast<TcxPCNavigatorButtons>(1u << b); }

enum TcxPCNavigatorPosition { npLeftTop, npLeftBottom, npRightTop, npRightBottom };

enum TcxPCNavigatorButtonState : std::uint8_t { nbsNormal, nbsPressed, nbsHot, nbsDisabled };

using TcxPCStyleID = int;

// What changed about a tab when the painter is told to redraw it.
enum TcxPCTabChange {
    tcGeneral = 0, tcColor = 1, tcEnabled = 2, tcFocus = 3, tcHighlighted = 4, tcHot = 5,
    tcMainTab = 6, tcSize = 7, tcPressed = 8, tcSelection = 9, tcKeyboardFocus = 10,
};

constexpr std::uint32_t kTabDefaultColor = 0x20000000;

// The strip layout record the painter fills for a set of shown navigator
// buttons: where the rows may lie, and the room along the strip.
struct TcxPCFrameInfo {
    platform::TRect rowsRect;
    int nearRowsAdjustment = 0;
    int farRowsAdjustment = 0;
    int rowSpacing = 0;
    int stripLength = 0;
    platform::TRect tabsRect;
};

// Maps a rectangle laid out for top tabs onto the given side, and back.
platform::TRect TurnRectToTabSide(const platform::TRect& r, TcxTabPosition position);
platform::TRect TurnRectFromTabSide(const platform::TRect& r, TcxTabPosition position);
// A rectangle whose right is at least its left and bottom at least its top.
platform::TRect NormalizedRect(const platform::TRect& r);
// The edges of a rectangle grown by a correction (left, top, right, bottom deltas).
platform::TRect AddCorrection(const platform::TRect& r, const platform::TRect& correction);
// How many buttons the set holds.
int CountNavigatorButtons(TcxPCNavigatorButtons buttons);
bool IsVerticalPosition(TcxTabPosition position);

}  // namespace controls
